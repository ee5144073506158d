// The change case and transfer field dialogs worked as a user works them: the scope combo, the
// remembered options, the fields offered, a required source that cannot be transferred, and
// the pass they start.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/registers/ids/BulkChangeDialogs.h"
#include "resources/storage/ids/CriteriaDialogs.h"
#include "resources/storage/ids/FieldEditors.h"

#include "database/RegDocBatch.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/TextFieldSettings.h"
#include "registers/window/BulkChangeDlgs.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindSheet.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
// nID must be that of a combo box in d; the cast does not check it.
CComboBox& Combo(CWnd& d, UINT nID)
{
    return *static_cast<CComboBox*>(d.GetDlgItem(nID));
}

// Picks the item by its data, not its text or position. Setting the selection from code does not
// make a combo box notify its parent, so CBN_SELCHANGE is sent by hand; without it the dialog
// would not react to the choice. If no item has the data, the selection stays and the notification
// is still sent.
void Choose(CWnd& d, UINT nID, DWORD_PTR data)
{
    CComboBox& c = Combo(d, nID);
    for (int i = 0; i < c.GetCount(); ++i)
        if (c.GetItemData(i) == data)
            c.SetCurSel(i);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), LPARAM(c.m_hWnd));
}

void Click(CWnd& d, UINT nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, int(nID)));
}

// Saves an image of the dialog only when the environment variable names a folder; otherwise it
// does nothing. The dialog must be a CMyDialog.
void Picture(CWnd& d, const char* name)
{
    if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
        static_cast<CMyDialog&>(d).RenderToPng(CString(folder) + "/" + name);
}

// Starts each test with three lower-case names, which the first index holds as bramble, hazel,
// holly. Only hazel has a cage, so a transfer from that field can change one record at most.
class BulkChangeDlgsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFieldEditors();
        doc.SetSettings(new CRegDocSettings);
        for (const char* name : {"bramble", "hazel", "holly"})
            AddSheetRecord(reg, name);
        CRegDocBatch batch(&doc);
        // The edit is made between BeginEditEnt and StoreEditedEnt, and the batch is committed
        // once the record is stored.
        CEnt* e = reg.BeginEditEnt(nHazel());
        e->SetTextFieldVal(TK_CAGE, "pen a");
        reg.StoreEditedEnt(e);
        batch.Commit();
    }
    // Looks the number up by position on each call, so it holds only while hazel is second in the
    // index. The changes of case made in these tests leave it there.
    int nHazel() { return reg.GetIndex(0)->GetEntryAt(1); }

    CTestSheetDoc doc;
    CReg& reg = doc.Reg();
};
}  // namespace

TEST_F(BulkChangeDlgsTest, ChangeCaseRunsOverTheChosenScopeAndRemembersItsOptions)
{
    CMessageBoxScript boxes({IDOK});
    CDialogSteps steps({[&](CWnd& d) {
        Picture(d, "ChangeCase.png");
        CString caption;
        d.GetWindowText(caption);
        EXPECT_STREQ(caption, "Change Case");
        // The selected record, the index and the register.
        ASSERT_EQ(Combo(d, IDC_MULTIPLE_ENTRY_SCOPE).GetCount(), 3);
        // The index is the scope chosen at first, even though a selected record was passed in.
        EXPECT_EQ(Combo(d, IDC_MULTIPLE_ENTRY_SCOPE).GetCurSel(), 1);
        Choose(d, IDC_CHANGE_CASE_FIELD, TK_NAME);
        Click(d, IDC_CHANGE_CASE_TITLE);
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    // The steps above run inside this call, while the dialog is up. The scope is the whole index
    // and each name starts in lower case, so all three records are reported as changed.
    const std::vector<int> changed = RegChangeCase(nullptr, reg, reg.GetIndex(0), nHazel(), doc.GetSettings());
    EXPECT_EQ(changed.size(), 3u);
    EXPECT_STREQ(reg.GetEnt(nHazel())->GetTextFieldVal(TK_NAME), "Hazel");
    EXPECT_STREQ(boxes.GetAsked().back().text, "3 records were changed.");

    SChangeCaseOptions remembered;
    // The options are kept in the document's settings as text, under the register's number, here
    // 0. Reading them back this way checks what the next run will start from.
    remembered.FromText(doc.GetSettings()->GetChangeCaseData(0));
    EXPECT_EQ(remembered.m_nField, TK_NAME);
    EXPECT_EQ(remembered.m_nCase, 4);

    // The next run starts from them; the selected record only.
    CDialogSteps again({[&](CWnd& d) {
        // Compares the item data of the current selection, so the test does not depend on where
        // the field stands in the list.
        EXPECT_EQ(Combo(d, IDC_CHANGE_CASE_FIELD).GetItemData(Combo(d, IDC_CHANGE_CASE_FIELD).GetCurSel()),
                  DWORD_PTR(TK_NAME));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_CHANGE_CASE_TITLE), BST_CHECKED);
        Click(d, IDC_CHANGE_CASE_UPPER);
        Choose(d, IDC_MULTIPLE_ENTRY_SCOPE, CMultipleEntryScope::scopeSelected);
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    EXPECT_EQ(RegChangeCase(nullptr, reg, reg.GetIndex(0), nHazel(), doc.GetSettings()), (std::vector<int>{nHazel()}));
    EXPECT_STREQ(reg.GetEnt(nHazel())->GetTextFieldVal(TK_NAME), "HAZEL");
    // The first record keeps its title case, which shows that the narrower scope was used.
    EXPECT_STREQ(reg.GetEnt(reg.GetIndex(0)->GetEntryAt(0))->GetTextFieldVal(TK_NAME), "Bramble");

    // Cancel in the dialog changes nothing.
    CDialogSteps cancel({[](CWnd&) {}});
    // The step presses nothing, so the dialog ends without OK and the list of changed records is
    // empty.
    EXPECT_TRUE(RegChangeCase(nullptr, reg, reg.GetIndex(0), nHazel(), doc.GetSettings()).empty());
}

TEST_F(BulkChangeDlgsTest, TransferOffersFieldsOfTheSourceKindAndCopiesARequiredSource)
{
    CMessageBoxScript boxes({IDOK});
    CDialogSteps steps({[&](CWnd& d) {
        Picture(d, "TransferField.png");
        Choose(d, IDC_TRANSFER_SOURCE, TK_CAGE);
        CComboBox& dest = Combo(d, IDC_TRANSFER_DESTINATION);
        // The source field must not be offered as its own destination.
        for (int i = 0; i < dest.GetCount(); ++i)
            EXPECT_NE(dest.GetItemData(i), DWORD_PTR(TK_CAGE));
        EXPECT_TRUE(d.GetDlgItem(IDC_TRANSFER_MOVE)->IsWindowEnabled());
        Choose(d, IDC_TRANSFER_DESTINATION, g_str_u1);
        Click(d, IDC_TRANSFER_MOVE);

        // The name is required: it can only be copied.
        Choose(d, IDC_TRANSFER_SOURCE, TK_NAME);
        // Choosing a required source both disables Move and switches the option to Copy, although
        // Move had just been clicked.
        EXPECT_FALSE(d.GetDlgItem(IDC_TRANSFER_MOVE)->IsWindowEnabled());
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_TRANSFER_COPY), BST_CHECKED);
        // Back to the cage: the destination chosen before stays.
        Choose(d, IDC_TRANSFER_SOURCE, TK_CAGE);
        EXPECT_EQ(dest.GetItemData(dest.GetCurSel()), DWORD_PTR(g_str_u1));
        // Move has to be clicked again, because the visit to the name field left the option on
        // Copy.
        Click(d, IDC_TRANSFER_MOVE);
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    // The pass covers the index, but only hazel has a cage to move, so it is the one record
    // returned.
    EXPECT_EQ(RegTransferField(nullptr, reg, reg.GetIndex(0), nHazel(), doc.GetSettings()),
              (std::vector<int>{nHazel()}));
    // A move fills the destination and then leaves the source empty; a copy would have kept "pen
    // a" in both.
    EXPECT_STREQ(reg.GetEnt(nHazel())->GetTextFieldVal(g_str_u1), "pen a");
    EXPECT_TRUE(reg.GetEnt(nHazel())->IsFieldEmpty(TK_CAGE));
    STransferOptions remembered;
    remembered.FromText(doc.GetSettings()->GetTransferFieldData(0));
    EXPECT_EQ(remembered.m_nSource, TK_CAGE);
    EXPECT_FALSE(remembered.m_bCopy);
}

TEST_F(BulkChangeDlgsTest, FindReplaceOverTaggedRecordsChangesTheMatchesAndWarnsOfDuplicateDetection)
{
    // Sorts after holly, so willow is at position 3 and the other positions stay as they were.
    AddSheetRecord(reg, "willow");
    CRegIndex* pIndex = reg.GetIndex(0);
    pIndex->m_bTagCachesEnabled = TRUE;
    // Tags hazel and willow and then matches on that tag. With a tag pattern set, the dialog
    // starts on the tagged records of the index, as checked in the step below.
    reg.UpdateEntTagBits(nHazel(), 1, 0, TRUE);
    reg.UpdateEntTagBits(pIndex->GetEntryAt(3), 1, 0, TRUE);  // willow
    reg.SetTagMatchPattern(1, 0);

    CMessageBoxScript boxes({IDOK});
    CDialogSteps steps({[&](CWnd& d) {
        Picture(d, "FindReplace.png");
        CComboBox& scope = Combo(d, IDC_MULTIPLE_ENTRY_SCOPE);
        EXPECT_EQ(scope.GetItemData(scope.GetCurSel()), DWORD_PTR(CMultipleEntryScope::scopeIndexTagged));
        // A click toggles the box, so it is clicked only when checked; the starting state then
        // does not matter.
        if (d.IsDlgButtonChecked(IDC_REPLACE_COMMON_ONLY) == BST_CHECKED)
            Click(d, IDC_REPLACE_COMMON_ONLY);
        Choose(d, IDC_REPLACE_FIELD, TK_NAME);
        Click(d, IDC_FIELD_FIND_SPECIFIC);
        // Replaces each "l" within the name and leaves the rest: "willow" becomes "wiLLow" with
        // both letters changed. holly has two as well, but is outside the scope.
        d.SetDlgItemText(IDC_TEXT_FIND_TEXT, "l");
        Click(d, IDC_TEXT_FIND_KIND_CONTAINS);
        Click(d, IDC_TEXT_REPLACE_PART);
        AfxPumpFor(10);  // the enabling follows the click
        d.SetDlgItemText(IDC_TEXT_REPLACEMENT, "L");
        Click(d, IDC_TEXT_ALL_OCCURRENCES);
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    // Taken before the pass, so the record is followed by its number and not by its place in the
    // index.
    const int nWillow = pIndex->GetEntryAt(3);
    std::vector<int> changed = RegFindReplace(nullptr, reg, pIndex, nHazel(), doc.GetSettings());
    // Both lists are sorted because the order in which records are changed is not what is tested.
    std::sort(changed.begin(), changed.end());
    std::vector<int> expected{nHazel(), nWillow};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed, expected);
    EXPECT_STREQ(reg.GetEnt(nWillow)->GetTextFieldVal(TK_NAME), "wiLLow");
    EXPECT_STREQ(reg.GetEnt(pIndex->GetEntryAt(2))->GetTextFieldVal(TK_NAME), "holly");  // not tagged
    EXPECT_FALSE(doc.GetSettings()->GetQuickReplaceData(0).IsEmpty());

    // With duplicate detection on the cage, No to the warning ends it before any record.
    CTextFieldSettings settings = reg.GetTextFieldSettings(TK_CAGE);
    // The settings are a local copy, so the change takes effect only when they are set back on the
    // field.
    settings.m_bDupDetection = TRUE;
    reg.SetTextFieldSettings(TK_CAGE, settings);
    // This script takes the question while it is in scope, ahead of the one declared earlier in
    // the test.
    CMessageBoxScript no({IDNO});
    CDialogSteps again({[&](CWnd& d) {
        if (d.IsDlgButtonChecked(IDC_REPLACE_COMMON_ONLY) == BST_CHECKED)
            Click(d, IDC_REPLACE_COMMON_ONLY);
        Choose(d, IDC_REPLACE_FIELD, TK_CAGE);
        Click(d, IDC_FIELD_FIND_ANY);
        d.SetDlgItemText(IDC_TEXT_NEW_VALUE, "run");
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    EXPECT_TRUE(RegFindReplace(nullptr, reg, pIndex, nHazel(), doc.GetSettings()).empty());
    ASSERT_EQ(no.GetAsked().size(), 1u);
    EXPECT_NE(no.GetAsked()[0].text.Find("carry out a Find+Replace operation on this field"), -1);
    // The replacement "run" was entered for any value, so an unchanged cage shows that the pass
    // stopped at the warning.
    EXPECT_STREQ(reg.GetEnt(nHazel())->GetTextFieldVal(TK_CAGE), "pen a");
}

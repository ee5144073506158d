// Find and replace on a link as the user works it: the record to find and the record to put in
// its place picked from record lists of the linked register, and a list left without a record.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "resources/storage/ids/CriteriaDialogs.h"
#include "resources/storage/ids/FieldEditors.h"

#include "fields/RefFieldVal.h"
#include "fields/window/CriteriaDlgs.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/window/RefReplaceEditor.h"
#include "registers/window/RegIndexListWnd.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/support/window/RunWhenUp.h"

#include <cstdlib>

namespace {
// Finds the field by the item data of the combo box, so the test does not depend on the displayed
// names. A failed ASSERT here returns to the caller, which then goes on.
void ChooseField(CWnd& d, EField field)
{
    auto* c = static_cast<CComboBox*>(d.GetDlgItem(IDC_REPLACE_FIELD));
    // Unticked before the search, so that fields outside the common ones are in the list when it
    // is scanned.
    if (d.IsDlgButtonChecked(IDC_REPLACE_COMMON_ONLY) == BST_CHECKED)
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_REPLACE_COMMON_ONLY));
    int k = -1;
    for (int i = 0; i < c->GetCount(); ++i)
        if (c->GetItemData(i) == DWORD_PTR(field))
            k = i;
    ASSERT_GE(k, 0) << "field not offered";
    c->SetCurSel(k);
    // SetCurSel sends no notification to the parent, so the change is announced by hand; otherwise
    // the dialog would not learn of the new field.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REPLACE_FIELD, CBN_SELCHANGE), LPARAM(c->m_hWnd));
}

CString Text(CWnd& d, UINT nID)
{
    CString s;
    d.GetDlgItemText(int(nID), s);
    return s;
}

// Null when the control does not exist or is of another class, so tests check the pointer first.
CRegIndexListWnd* List(CWnd& d, UINT nID)
{
    return dynamic_cast<CRegIndexListWnd*>(d.GetDlgItem(int(nID)));
}

class RefReplaceEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFieldEditors();
        InstallRefFieldReplaceEditor();
    }
    // The maker is global and outlives the test, so it is reset here for the tests that follow.
    void TearDown() override { SetRefReplaceEditorMaker(nullptr); }
    CNamedRecordsDoc m_doc;
};
}  // namespace

TEST_F(RefReplaceEditorTest, FindAndReplacementRecordsArePickedFromTheLinkedRegistersLists)
{
    // The entries keep the order of adding: 0 is Bramble, 1 Apricot, 2 Clover. By name Apricot
    // comes first, so the two orders cannot be confused.
    const std::vector<int> entries = m_doc.AddNames({"Bramble", "Apricot", "Clover"});
    m_doc.AddNameIndex("d-uniq", {TK_NAME});
    CRunWhenUp<CFieldReplaceDlg> dlg(IDD_QUICK_REPLACE, nullptr, &m_doc.Reg());
    dlg.body = [&](CFieldReplaceDlg& d) {
        ChooseField(d, TK_PARENT);
        // Draws a picture of the dialog only when the environment variable names a folder; the
        // checks do not depend on it.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/QuickReplaceLink.png");
        EXPECT_STREQ(Text(d, IDC_FIELD_FIND_ANY), "set to any Cavy");
        EXPECT_STREQ(Text(d, IDC_FIELD_REPLACE_VALUE), "this Cavy:");
        EXPECT_STREQ(Text(d, IDC_FIELD_REPLACE_NOTHING), "no Cavy");
        CRegIndexListWnd* pFind = List(d, IDC_REF_REPLACE_FIND_LIST);
        CRegIndexListWnd* pReplacement = List(d, IDC_REF_REPLACE_REPLACEMENT_LIST);
        ASSERT_TRUE(pFind && pReplacement);
        EXPECT_EQ(pFind->GetSelectedEnt(), entries[1]);  // the first by name
        pFind->FindText("Bra");
        pReplacement->FindText("Clo");
        // Any father found: the find list is off, the replacement list stays on.
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_FIELD_FIND_ANY));
        EXPECT_FALSE(pFind->IsWindowEnabled());
        EXPECT_TRUE(pReplacement->IsWindowEnabled());
        // Going to "any" and back must not lose the record picked in the find list: Bramble is
        // still expected after OK.
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_FIELD_FIND_SPECIFIC));
        EXPECT_TRUE(pFind->IsWindowEnabled());
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The data is read after the dialog has closed. The cast gives null if the dialog made data
    // for another kind of field.
    auto* pRef = dynamic_cast<CRefFieldReplaceData*>(dlg.m_pData.get());
    ASSERT_TRUE(pRef);
    EXPECT_EQ(pRef->GetField(), TK_PARENT);
    EXPECT_EQ(pRef->m_nFindCondition, fcond_specific);
    EXPECT_EQ(pRef->m_nFindEntry, entries[0]);
    EXPECT_EQ(pRef->m_nReplacementEntry, entries[2]);
}

TEST_F(RefReplaceEditorTest, WithoutRecordsOkAsksForARecordAndTheDialogStays)
{
    // The index exists but the register is empty, so the lists appear with nothing to select.
    m_doc.AddNameIndex("d-uniq", {TK_NAME});
    CMessageBoxScript boxes({IDOK});
    CRunWhenUp<CFieldReplaceDlg> dlg(IDD_QUICK_REPLACE, nullptr, &m_doc.Reg());
    dlg.body = [&](CFieldReplaceDlg& d) {
        ChooseField(d, TK_PARENT);
        ASSERT_TRUE(List(d, IDC_REF_REPLACE_FIND_LIST));
        EXPECT_EQ(List(d, IDC_REF_REPLACE_FIND_LIST)->GetSelectedEnt(), ENTRY_NONE);
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
        // The message was answered, yet the dialog must still be running.
        EXPECT_TRUE(d.ContinueModal());
    };
    // The body never closes the dialog, so the run ends as a cancel.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("You need to select a record here."), -1);
}

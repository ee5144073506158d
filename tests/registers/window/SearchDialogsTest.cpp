// The simple word search and the text field settings dialogs, worked as a user works them.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/registers/ids/EntCriteriaEditors.h"
#include "resources/registers/ids/SearchDialogs.h"
#include "resources/storage/ids/FieldEditors.h"

#include "database/Ent.h"
#include "fields/FieldVal.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/Reg.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/SearchDialogs.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindSheet.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
// Finds the control among the direct children of the window, so the id must belong to the dialog
// itself and not to a window nested in it.
void Click(CWnd& d, UINT nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, int(nID)));
}

CString Text(CWnd& d, UINT nID)
{
    CString text;
    d.GetDlgItemText(int(nID), text);
    return text;
}

// Writes a picture only when the environment variable names a folder, so an ordinary run leaves no
// files. The cast is unchecked: the window must be a CMyDialog.
void Picture(CWnd& d, const char* name)
{
    if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
        static_cast<CMyDialog&>(d).RenderToPng(CString(folder) + "/" + name);
}

class SearchDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallFieldEditors(); }
    CTestSheetDoc doc;
    // Refers into doc, so it must stay declared after it: members are initialised in the order of
    // declaration.
    CReg& reg = doc.Reg();
};
}  // namespace

// Follows one search from refused words, through a change of fields made in a second dialog, to
// accepted words. The second step runs inside the click on Configure, so the first one can check
// the renewed note on the very next line.
TEST_F(SearchDialogsTest, SimpleSearchRefusesWordsThatAreNoQueryAndConfigureRenewsTheNote)
{
    CDWordArray pairs;
    // The field goes in the high word of the entry; the low word stays 0.
    pairs.Add(DWORD(TK_NAME) << 16);
    reg.SetSimpleSearchFields(pairs);
    // One answer for each refusal: the empty words, the lone star and the empty field list.
    CMessageBoxScript boxes({IDOK, IDOK, IDOK});
    CRegSimpleSearchDlg dlg(reg);
    CDialogSteps steps({[&](CWnd& d) {
                            Picture(d, "SimpleSearch.png");
                            EXPECT_NE(Text(d, IDC_SIMPLE_SEARCH_NOTE).Find("the Name field"), -1);
                            // A star with no letters is refused just like no text at all, and a
                            // refusal must leave the modal loop running.
                            for (const char* words : {"", " * "}) {
                                d.SetDlgItemText(IDC_SIMPLE_SEARCH_WORDS, words);
                                d.SendMessage(WM_COMMAND, IDOK);
                                EXPECT_TRUE(d.ContinueModal()) << words;
                            }
                            Click(d, IDC_SIMPLE_SEARCH_CONFIGURE);
                            EXPECT_NE(Text(d, IDC_SIMPLE_SEARCH_NOTE).Find("Name and Cage"), -1);
                            d.SetDlgItemText(IDC_SIMPLE_SEARCH_WORDS, "Haz* bramble");
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [&](CWnd& d) {
                            // The fields: an empty list is refused, then the cage is added.
                            CListBox& left = *static_cast<CListBox*>(d.GetDlgItem(IDC_CRITERIA_LEFT));
                            CListBox& right = *static_cast<CListBox*>(d.GetDlgItem(IDC_CRITERIA_RIGHT));
                            // A real click near the top left corner selects the first row, which
                            // is the only one as the register was given just the name.
                            AfxSimulateClick(right.m_hWnd, POINT{5, 5});
                            Click(d, IDC_CRITERIA_REMOVE);
                            // Gives waiting messages a turn before the list is counted.
                            AfxPumpFor(10);
                            EXPECT_EQ(right.GetCount(), 0);
                            d.SendMessage(WM_COMMAND, IDOK);
                            EXPECT_TRUE(d.ContinueModal());
                            // The removed name is on offer at the left again, and adding it before
                            // the cage gives the note its "Name and Cage".
                            for (const char* field : {"Name", "Cage"}) {
                                left.SetCurSel(left.FindStringExact(-1, field));
                                Click(d, IDC_CRITERIA_ADD);
                            }
                            d.SendMessage(WM_COMMAND, IDOK);
                        }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.m_strWords, "Haz* bramble");
    ASSERT_EQ(boxes.GetAsked().size(), 3u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("valid search query"), -1);
    EXPECT_NE(boxes.GetAsked()[2].text.Find("at least one field"), -1);
    // The array still holds the single entry from the start; a size of 2, not 3, shows that it is
    // refilled and not added to.
    reg.GetSimpleSearchFields(pairs);
    EXPECT_EQ(pairs.GetSize(), 2);
}

namespace {
CComboBox& Combo(CWnd& d, UINT nID)
{
    return *static_cast<CComboBox*>(d.GetDlgItem(int(nID)));
}

BOOL Enabled(CWnd& d, UINT nID)
{
    // The control is used without a null check, so the id must exist in the dialog.
    return d.GetDlgItem(int(nID))->IsWindowEnabled();
}

// Picks the entry as the user does, with the notification the dialog acts on.
void ChooseField(CWnd& d, EField field)
{
    // Entries are matched by their item data, so the labels and their order don't matter. A field
    // that is not listed leaves the selection alone, but the notification is still sent.
    CComboBox& combo = Combo(d, IDC_TFS_FIELD);
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == DWORD_PTR(field))
            combo.SetCurSel(i);
    // SetCurSel sends no CBN_SELCHANGE of its own, so without this message the dialog would not
    // learn of the change.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TFS_FIELD, CBN_SELCHANGE), LPARAM(combo.m_hWnd));
}
}  // namespace

// Walks two fields through one dialog. Each change of field is a point where the settings on
// screen are checked, and a refusal there must bring the old field back.
TEST_F(SearchDialogsTest, TextFieldSettingsEnableByTheirBoxesAndCheckEachFieldBeforeLeavingIt)
{
    // The first answer is for the missing star, the second for the empty text.
    CMessageBoxScript boxes({IDOK, IDOK});
    CRunWhenUp<CTextFieldSettingsDlg> dlg(reg);
    dlg.body = [&](CTextFieldSettingsDlg& d) {
        Picture(d, "TextFieldSettings.png");
        // Showing every text field offers the cage as well as the name.
        if (Enabled(d, IDC_TFS_COMMON_ONLY) && d.IsDlgButtonChecked(IDC_TFS_COMMON_ONLY))
            Click(d, IDC_TFS_COMMON_ONLY);
        ChooseField(d, TK_NAME);
        EXPECT_FALSE(Enabled(d, IDC_TFS_TEXT));
        EXPECT_FALSE(Enabled(d, IDC_TFS_USE_SEQ));
        Click(d, IDC_TFS_ON_INSERT);
        EXPECT_TRUE(Enabled(d, IDC_TFS_TEXT));
        EXPECT_TRUE(Enabled(d, IDC_TFS_USE_SEQ));
        // The next number depends on two boxes: it stays disabled with only the insert box ticked
        // and opens once auto-numbering is ticked as well.
        EXPECT_FALSE(Enabled(d, IDC_TFS_NEXT_NUMBER));
        Click(d, IDC_TFS_USE_SEQ);
        EXPECT_TRUE(Enabled(d, IDC_TFS_NEXT_NUMBER));
        EXPECT_TRUE(Enabled(d, IDC_TFS_PADDING));

        // With auto-numbering the text needs a '*': the name stays chosen until it has one.
        d.SetDlgItemText(IDC_TFS_TEXT, "GP-");
        ChooseField(d, TK_CAGE);
        // ChooseField had already moved the combo box to the cage, so finding the name here shows
        // that the dialog put the selection back.
        EXPECT_EQ(Combo(d, IDC_TFS_FIELD).GetItemData(Combo(d, IDC_TFS_FIELD).GetCurSel()), DWORD_PTR(TK_NAME));
        d.SetDlgItemText(IDC_TFS_TEXT, "GP-*");
        d.SetDlgItemText(IDC_TFS_PADDING, "4");
        ChooseField(d, TK_CAGE);
        EXPECT_FALSE(Enabled(d, IDC_TFS_TEXT));  // the cage's own settings shown

        // Without auto-numbering an empty text is refused on OK.
        Click(d, IDC_TFS_ON_UPDATE);
        // The cage now has its update box ticked and no text. Clearing the box again removes the
        // need for a text, so the second OK passes.
        d.SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(d.ContinueModal());
        Click(d, IDC_TFS_ON_UPDATE);
        d.SendMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("contain a '*'"), -1);
    EXPECT_NE(boxes.GetAsked()[1].text.Find("Initial value text not given"), -1);
    EXPECT_TRUE(dlg.m_bChanged);
    // The cage was on screen at OK, so the name's values can only have come from the moment its
    // page of settings was left.
    const CTextFieldSettings& name = reg.GetTextFieldSettings(TK_NAME);
    EXPECT_TRUE(name.m_bSetOnInsert && name.m_bUseSeq);
    EXPECT_STREQ(name.m_strValue, "GP-*");
    EXPECT_EQ(name.m_nSeqPadding, 4);
    EXPECT_FALSE(reg.GetTextFieldSettings(TK_CAGE).m_bSetOnUpdate);
}

TEST_F(SearchDialogsTest, AdvancedFindOpensAtTheTopAndNeedsACondition)
{
    CEntMatchData match;
    // Starts the dialog with one condition on the name, so that its removal leaves none and brings
    // on the refusal.
    match.AddCondition(reg.GetSampleEnt()->GetFieldVal(TK_NAME)->NewMatchData(TK_NAME, &reg, nullptr));
    CMessageBoxScript boxes({IDOK});
    CPowerFindDlg dlg(&reg, match);
    CDialogSteps steps({[&](CWnd& d) {
                            Picture(d, "AdvancedFind.png");
                            EXPECT_EQ(d.IsDlgButtonChecked(IDC_POWER_FIND_START_AT_TOP), BST_CHECKED);
                            CListBox& right = *static_cast<CListBox*>(d.GetDlgItem(IDC_CRITERIA_RIGHT));
                            AfxSimulateClick(right.m_hWnd, POINT{5, 5});
                            Click(d, IDC_CRITERIA_REMOVE);
                            Click(d, IDOK);  // no condition: refused
                            EXPECT_TRUE(d.ContinueModal());
                            CListBox& left = *static_cast<CListBox*>(d.GetDlgItem(IDC_CRITERIA_LEFT));
                            // "Male" is the label of the field TK_FLAG, which the last check
                            // expects in the condition.
                            left.SetCurSel(left.FindStringExact(-1, "Male"));
                            // Adding a field opens the editor of its condition, which the second
                            // step answers before this click returns.
                            Click(d, IDC_CRITERIA_ADD);
                            // The box was ticked at the start, so this click clears it.
                            Click(d, IDC_POWER_FIND_START_AT_TOP);
                            Click(d, IDOK);
                        },
                        [](CWnd& d) {
                            Click(d, IDC_FIELD_MATCH_SPECIFIC);
                            Click(d, IDOK);
                        }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.m_bStartAtTop);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("at least one match condition"), -1);
    // The dialog works on the caller's match data: the name condition is gone and only the new one
    // is left.
    ASSERT_EQ(match.GetConditionCount(), 1);
    EXPECT_EQ(match.GetCondition(0).GetField(), TK_FLAG);
}

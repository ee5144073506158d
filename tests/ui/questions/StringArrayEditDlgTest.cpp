// The string-array editor: adding, changing and deleting entries, duplicates by either rule,
// the buttons that follow the selection, and Cancel.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "ui/GetTextDlg.h"
#include "ui/ToolkitDialogs.h"
#include "ui/questions/StringArrayEditDlg.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using CEditor = CScripted<CStringArrayEditDlg>;

// Drives the string-array editor through its buttons and checks the list, the selection and the
// entries handed back. Adding and changing open a second dialog for the text, so a test first
// queues the answers in CDialogSteps and then clicks; the answers are used in the order in which
// those dialogs open. Small helpers read the list and imitate a user's selection. Refusals show up
// as message boxes, which are counted at the end.
std::vector<std::string> ListOf(CWnd& d)
{
    std::vector<std::string> out;
    auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_STRING_ARRAY_LIST));
    for (int i = 0; i < list->GetCount(); ++i) {
        CString s;
        list->GetText(i, s);
        out.push_back(LPCTSTR(s));
    }
    return out;
}

int Selected(CWnd& d)
{
    // Gives -1 when nothing is selected.
    return int(d.SendDlgItemMessage(IDC_STRING_ARRAY_LIST, LB_GETCURSEL));
}

// Selects the entry as a click does: the list tells the dialog.
void Select(CWnd& d, int nIndex)
{
    // LB_SETCURSEL sends no notification to the parent, so LBN_SELCHANGE is sent by hand next;
    // without it the buttons would not follow the selection.
    d.SendDlgItemMessage(IDC_STRING_ARRAY_LIST, LB_SETCURSEL, WPARAM(nIndex));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STRING_ARRAY_LIST, LBN_SELCHANGE),
                  LPARAM(d.GetDlgItem(IDC_STRING_ARRAY_LIST)->GetSafeHwnd()));
}

BOOL Enabled(CWnd& d, int id)
{
    // The control has to exist in the template, since the result of GetDlgItem is used at once.
    return d.GetDlgItem(id)->IsWindowEnabled();
}

// The next text-entry dialog gets the text and OK.
CDialogSteps::Step Answer(LPCTSTR text, CString* caption = nullptr, CString* prompt = nullptr)
{
    // Captured by value, because the step runs long after Answer has returned. The text is kept as
    // a pointer only, so it must outlive the step, as the literals passed here do.
    return [=](CMyDialog& d) {
        // Caption and prompt are copied out before OnOK, while the window is still up.
        if (caption)
            d.GetWindowText(*caption);
        if (prompt)
            d.GetDlgItemText(IDC_GET_TEXT_PROMPT, *prompt);
        TypeInto(d, IDC_GET_TEXT_EDIT, text);
        d.OnOK();
    };
}

// Returns a new editor that the caller owns; each test puts it into a unique_ptr at once.
CEditor* MakeEditor(UINT id, std::initializer_list<const char*> entries)
{
    auto* dlg = new CEditor(id);
    for (const char* e : entries)
        dlg->m_entries.Add(e);
    // Given in small letters: the title capitalises the words ("New Field List Value"), the prompt
    // uses them as they are.
    dlg->m_strSingular = "field list value";
    dlg->m_strPlural = "field list values";
    return dlg;
}

TEST(StringArrayEditDlgTest, AddsInOrderAndRefusesDuplicatesIgnoringCase)
{
    std::unique_ptr<CEditor> dlg(MakeEditor(IDD_STRING_ARRAY_EDIT, {"Cream", "Agouti"}));
    CDialogSteps steps;
    CString caption, prompt;
    steps.Add(Answer("Dalmatian", &caption, &prompt));
    steps.Add(Answer("cream"));   // differs only in letter case
    steps.Add(Answer("AGOUTI"));  // changing only the letter case of an entry
    CMessageBoxScript boxes;
    dlg->script = [&](CEditor& d) {
        // The entries were given as "Cream", "Agouti", so this shows the list in sorted order.
        EXPECT_EQ(ListOf(d), (std::vector<std::string>{"Agouti", "Cream"}));
        d.ClickItem(IDC_STRING_ARRAY_ADD);
        EXPECT_EQ(ListOf(d), (std::vector<std::string>{"Agouti", "Cream", "Dalmatian"}));
        // The entry just added becomes the selected one, at its sorted place.
        EXPECT_EQ(Selected(d), 2);
        d.ClickItem(IDC_STRING_ARRAY_ADD);
        EXPECT_EQ(ListOf(d).size(), 3u);
        Select(d, 0);
        d.ClickItem(IDC_STRING_ARRAY_UPDATE);
        // Under the case-blind rule "AGOUTI" matches the very entry being changed and is refused,
        // so "Agouti" keeps its letters.
        EXPECT_EQ(ListOf(d), (std::vector<std::string>{"Agouti", "Cream", "Dalmatian"}));
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(caption, "New Field List Value");
    EXPECT_EQ(prompt, "Enter the new field list value below:");
    // One box for "cream" and one for "AGOUTI".
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "Sorry, but there is an existing field list value that matches 'cream'.");
    EXPECT_EQ(dlg->m_entries.GetSize(), 3);
    EXPECT_EQ(dlg->m_entries[2], "Dalmatian");
}

TEST(StringArrayEditDlgTest, CaseRespectingCheckKeepsTheChangedEntryInPlace)
{
    std::unique_ptr<CEditor> dlg(MakeEditor(IDD_STRING_ARRAY_EDIT, {"Cream", "Agouti", "Satin"}));
    dlg->m_bCaseBlindDuplicates = FALSE;
    CDialogSteps steps;
    steps.Add(Answer("cream"));   // accepted beside "Cream"
    steps.Add(Answer("zATIN"));   // a new text: in order
    steps.Add(Answer("aGOUTI"));  // only its case: stays where it was
    steps.Add(Answer("Cream"));   // exactly an entry: refused
    CMessageBoxScript boxes;
    dlg->script = [&](CEditor& d) {
        d.ClickItem(IDC_STRING_ARRAY_ADD);
        EXPECT_EQ(ListOf(d).size(), 4u);
        // The rows are now Agouti, Cream, cream, Satin, which puts "Satin" at 3.
        Select(d, 3);  // Satin
        d.ClickItem(IDC_STRING_ARRAY_UPDATE);
        // A double click changes the entry too.
        CListBox* list = static_cast<CListBox*>(d.GetDlgItem(IDC_STRING_ARRAY_LIST));
        CRect agouti;
        // "Agouti" is still row 0, as "zATIN" sorts last.
        list->GetItemRect(0, &agouti);
        AfxSimulateClick(list->m_hWnd, agouti.CenterPoint(), FALSE, TRUE);
        EXPECT_EQ(ListOf(d)[0], "aGOUTI");
        // Uses the fourth answer on the selected "aGOUTI": "Cream" equals another entry letter for
        // letter and brings the only message box of this test.
        d.ClickItem(IDC_STRING_ARRAY_UPDATE);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(boxes.GetAsked().size(), 1u);
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < dlg->m_entries.GetSize(); ++i)
        got.push_back(LPCTSTR(dlg->m_entries[i]));
    EXPECT_EQ(got, (std::vector<std::string>{"aGOUTI", "Cream", "cream", "zATIN"}));
}

TEST(StringArrayEditDlgTest, DeletingSelectsTheNextAndButtonsFollowTheSelection)
{
    // This template has the move buttons, and the entries keep the order given instead of being
    // sorted.
    std::unique_ptr<CEditor> dlg(MakeEditor(IDD_STRING_ARRAY_EDIT_ORDERED, {"one", "two", "three"}));
    dlg->script = [&](CEditor& d) {
        EXPECT_TRUE(d.HasMoveButtons());
        for (int id : {IDC_STRING_ARRAY_UPDATE, IDC_STRING_ARRAY_DELETE})
            EXPECT_FALSE(Enabled(d, id)) << id;  // nothing selected yet
        // With row 0 selected there is nothing above, so Up is off and Down is on.
        Select(d, 0);
        EXPECT_TRUE(Enabled(d, IDC_STRING_ARRAY_DELETE));
        EXPECT_FALSE(Enabled(d, IDC_STRING_ARRAY_UP));
        EXPECT_TRUE(Enabled(d, IDC_STRING_ARRAY_DOWN));
        d.ClickItem(IDC_STRING_ARRAY_DOWN);
        EXPECT_EQ(ListOf(d), (std::vector<std::string>{"two", "one", "three"}));
        // The selection moves along with the entry, so a second click on a move button would act
        // on "one" again.
        EXPECT_EQ(Selected(d), 1);
        EXPECT_TRUE(Enabled(d, IDC_STRING_ARRAY_UP));  // no longer the first
        d.ClickItem(IDC_STRING_ARRAY_DELETE);          // "one": "three" takes its place
        EXPECT_EQ(Selected(d), 1);
        // Leaves "two" alone in the list, so the selection drops from 1 to 0.
        d.ClickItem(IDC_STRING_ARRAY_DELETE);  // the last: the new last
        EXPECT_EQ(Selected(d), 0);
        EXPECT_TRUE(Enabled(d, IDC_STRING_ARRAY_DELETE_ALL));
        d.ClickItem(IDC_STRING_ARRAY_DELETE_ALL);
        EXPECT_TRUE(ListOf(d).empty());
        EXPECT_FALSE(Enabled(d, IDC_STRING_ARRAY_DELETE_ALL));
        EXPECT_FALSE(Enabled(d, IDC_STRING_ARRAY_DELETE));
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    // The list had been emptied, yet the array still holds three: the dialog works on its list and
    // writes the array back only on OK.
    EXPECT_EQ(dlg->m_entries.GetSize(), 3);  // Cancel leaves the caller's entries
    EXPECT_EQ(dlg->m_entries[0], "one");
}

}  // namespace

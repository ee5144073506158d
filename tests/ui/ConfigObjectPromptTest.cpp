// Naming a new configurable object, and the check of a name typed into a dialog.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"

#include "ui/ConfigObjectPrompt.h"
#include "ui/GetTextDlg.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Works the name dialogs in turn: each step sees the dialog as it comes up and closes it.
struct NameDialogScript {
    std::vector<std::function<void(CGetTextDlg&)>> steps;
    // Counts up by one for each dialog worked, so after a run it tells how many dialogs came up.
    size_t next = 0;
    ConfigNameDlgHook before;
    NameDialogScript()
    {
        // The hook keeps a pointer to this script, so the script has to outlive the prompt it
        // works. When no step is left, ASSERT_LT records the failure and leaves the lambda before
        // the vector is indexed past its end.
        before = SetConfigNameDlgHook([this](CGetTextDlg& d) {
            ASSERT_LT(next, steps.size());
            // The index moves on before the step runs, so a dialog that came up during a step
            // would get the step after it.
            steps[next++](d);
        });
    }
    ~NameDialogScript() { SetConfigNameDlgHook(before); }
};

CString Text(CWnd& d, int id)
{
    CString s;
    d.GetDlgItemText(id, s);
    return s;
}

// Sends the change notification to the dialog itself, with the edit's id in the low word and
// EN_CHANGE in the high word. SendMessage returns only when the dialog has handled it, so a
// following OnOK sees the dialog up to date.
void Type(CGetTextDlg& d, LPCTSTR text)
{
    HWND edit = ::GetDlgItem(d.m_hWnd, IDC_GET_TEXT_EDIT);
    ::SetWindowText(edit, text);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GET_TEXT_EDIT, EN_CHANGE), LPARAM(edit));
}
}  // namespace

TEST(ConfigObjectPromptTest, RefusesEmptyForeignAndTakenNamesUntilANewOne)
{
    CNamedStringMap definitions;
    definitions.SetAt("Red", "a");
    // The suggested name is already a key of the map, so the first dialog is refused without any
    // typing.
    CString name = "Red";
    CMessageBoxScript boxes;
    NameDialogScript script;
    script.steps.push_back([](CGetTextDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_STREQ(caption, "New Text Style");
        EXPECT_STREQ(Text(d, IDC_GET_TEXT_PROMPT), "Enter a name for the new text style:");
        EXPECT_STREQ(Text(d, IDC_GET_TEXT_EDIT), "Red");
        d.OnOK();  // taken: a warning, then a fresh dialog
    });
    script.steps.push_back([](CGetTextDlg& d) {
        EXPECT_STREQ(Text(d, IDC_GET_TEXT_EDIT), "Red");  // the entered name again
        Type(d, "");
        d.OnOK();  // refused, the dialog stays
        EXPECT_TRUE(d.ContinueModal());
        Type(d, "Red,Brown");
        d.OnOK();
        EXPECT_TRUE(d.ContinueModal());
        Type(d, "red");  // the check is case-sensitive
        d.OnOK();
    });
    EXPECT_TRUE(PromptForNewConfigObjectName(name, nullptr, "Text Style", definitions));
    EXPECT_STREQ(name, "red");
    // Four attempts need only two dialogs: the taken name brings up a fresh one, while the empty
    // text and the comma are refused inside the second.
    EXPECT_EQ(script.next, 2u);
    const auto& asked = boxes.GetAsked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_STREQ(asked[0].text,
                 "There is already a text style with the name 'Red'.\n\nPlease choose a different name.");
    EXPECT_STREQ(asked[1].text, "You must enter some text in the box.");
    EXPECT_STREQ(asked[2].text, "You may not use the , character here.");
}

TEST(ConfigObjectPromptTest, CancelKeepsTheName)
{
    CNamedStringMap definitions;
    CString name = "Blue";
    NameDialogScript script;
    script.steps.push_back([](CGetTextDlg& d) {
        // Text is typed before the cancel to show that it does not reach the caller's name.
        Type(d, "Green");
        d.OnCancel();
    });
    EXPECT_FALSE(PromptForNewConfigObjectName(name, nullptr, "Colour", definitions));
    EXPECT_STREQ(name, "Blue");
}

namespace {
// AddStyle cannot see the test's locals, so these globals steer and count it; the loop sets both
// anew for each case.
BOOL g_addSucceeds = TRUE;
int g_adds = 0;
// A refused add returns before either map is touched, so the name stays unknown and can be asked
// about again. A successful one enters the name in both maps, and the id 7 is looked for in the
// combo box at the end.
BOOL AddStyle(const CString& name, CWnd*, CNamedStringMap& definitions, CNamedIntMap& ids,
              ConfigObjectDefaultDefinitionFn, void*, LPARAM)
{
    ++g_adds;
    if (!g_addSucceeds)
        return FALSE;
    definitions.SetAt(name, "a");
    ids.SetAt(name, 7);
    return TRUE;
}
}  // namespace

TEST(ConfigObjectPromptTest, TypedNameIsCheckedAndAddedWhileDataAreSaved)
{
    CWnd dlg;
    ASSERT_TRUE(dlg.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN, CRect(0, 0, 150, 80), &dlg, 100));
    CNamedStringMap definitions;
    CNamedIntMap ids;
    definitions.SetAt("Plain", "a");
    ids.SetAt("Plain", 1);

    // The cases share the two maps, so their order matters: the add that succeeds must come last,
    // because from then on 'Bold' is known and would raise no question.
    struct Case {
        const char* name;
        int answer;  // 0: no question expected
        BOOL addSucceeds;
        const char* outcome;  // "false", "true" or "fail"
    } cases[] = {
        {"Plain", 0, TRUE, "false"},
        {"Bold", IDNO, TRUE, "fail"},
        {"Bold", IDYES, FALSE, "fail"},
        {"Bold", IDYES, TRUE, "true"},
    };
    for (const Case& c : cases) {
        CMessageBoxScript boxes;
        if (c.answer)
            boxes.Answer(c.answer);
        g_addSucceeds = c.addSucceeds;
        g_adds = 0;
        CDataExchange dx(&dlg, TRUE);
        CString name = c.name;
        CString outcome;
        try {
            outcome =
                DDV_ConfigObjectName(name, &dx, 100, "Text Style", AddStyle, definitions, ids, nullptr, nullptr, 0)
                    ? "true"
                    : "false";
        } catch (CUserException&) {
            // The exchange is built by hand and not run through UpdateData, so the test has to
            // catch the refusal itself.
            outcome = "fail";
            EXPECT_EQ(dx.m_idLastControl, 100);
        }
        EXPECT_STREQ(outcome, c.outcome) << c.name << " " << c.answer;
        // Only a yes leads to the add: no calls for 'Plain' and for IDNO, one call for each IDYES
        // case, even the one where the add fails.
        EXPECT_EQ(g_adds, c.answer == IDYES ? 1 : 0);
        if (c.answer) {
            ASSERT_EQ(boxes.GetAsked().size(), 1u);
            EXPECT_STREQ(boxes.GetAsked()[0].text,
                         "The text style 'Bold' is not known.\n\nDid you mean to add a text style?");
        } else
            EXPECT_TRUE(boxes.GetAsked().empty());
    }
    // After the add the combo box lists both names with their ids.
    ASSERT_EQ(combo.GetCount(), 2);
    // The order of the list is left open: each item's data is matched by its text, 7 for 'Bold'
    // and 1 for 'Plain'.
    for (int i = 0; i < 2; ++i) {
        CString s;
        combo.GetLBText(i, s);
        EXPECT_EQ(int(combo.GetItemData(i)), s == "Bold" ? 7 : 1) << s;
    }
    dlg.DestroyWindow();
}

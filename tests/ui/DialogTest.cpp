// The dialog base and the text-entry dialogs.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "ui/GetTextDlg.h"
#include "ui/MyDialog.h"
#include "ui/PopupWnd.h"
#include "ui/SettingsSheet.h"

#include "tests/ui/DialogScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A text dialog driven from its initialisation.
class CScriptedGetTextDlg : public CGetTextDlg {
public:
    using CGetTextDlg::CGetTextDlg;
    // Runs inside DoModal, once the base class has filled in the controls, so a test can work the
    // dialog while its window exists. Left empty, the dialog behaves as its base.
    std::function<void(CScriptedGetTextDlg&)> onInit;
    BOOL OnInitDialog() override
    {
        BOOL r = CGetTextDlg::OnInitDialog();
        if (onInit)
            onInit(*this);
        // The script may already have ended the dialog through OnOK; the base's result is returned
        // all the same.
        return r;
    }
    BOOL OKEnabled() { return GetDlgItem(IDOK)->IsWindowEnabled(); }
    // The edit's text changed as typing changes it, with the edit's change notification.
    void Type(LPCTSTR text)
    {
        HWND edit = ::GetDlgItem(m_hWnd, IDC_GET_TEXT_EDIT);
        ::SetWindowText(edit, text);
        // Sent by hand because on Windows a multi-line edit gives no EN_CHANGE when its text is
        // replaced by WM_SETTEXT, and these tests run on the multi-line template too.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GET_TEXT_EDIT, EN_CHANGE), LPARAM(edit));
    }
};

TEST(GetTextDlgTest, AcceptableTextsOnly)
{
    for (UINT id : {IDD_GET_TEXT, IDD_GET_TEXT_MULTILINE}) {
        CScriptedGetTextDlg dlg(id);
        dlg.SetCaptionF("New %s", "Colour");
        EXPECT_STREQ(dlg.GetCaption(), "New Colour");  // readable before the window exists
        dlg.SetPrompt("Please enter the name:");
        dlg.SetForbiddenChars("/\\:");
        dlg.SetOKCaption("Create");
        // Has to be alive while DoModal runs: it takes the message box that a refused OK puts up
        // and keeps its text for the checks below.
        CMessageBoxScript script;
        // Shows that the script ran to its last step; if it never ran, its expectations would be
        // skipped without a failure.
        bool checked = false;
        dlg.onInit = [&](CScriptedGetTextDlg& d) {
            CString s;
            d.GetWindowText(s);
            EXPECT_STREQ(s, "New Colour");
            d.GetDlgItemText(IDC_GET_TEXT_PROMPT, s);
            EXPECT_STREQ(s, "Please enter the name:");
            d.GetDlgItemText(IDOK, s);
            EXPECT_STREQ(s, "Create");
            EXPECT_FALSE(d.OKEnabled());  // empty is refused by default
            d.Type("Red/Brown");
            EXPECT_FALSE(d.OKEnabled());
            d.Type("Red");
            EXPECT_TRUE(d.OKEnabled());
            d.Type("Red/Brown");
            // Calling OnOK directly goes past the disabled button, so OnOK has to check the text
            // again itself.
            d.OnOK();  // refused: the dialog stays
            EXPECT_TRUE(d.ContinueModal());
            d.Type("Golden Agouti");
            EXPECT_TRUE(d.OKEnabled());
            checked = true;
            // Ends the modal loop with IDOK, so it comes after the checks that need the open
            // dialog.
            d.OnOK();
        };
        EXPECT_EQ(dlg.DoModal(), IDOK) << id;
        EXPECT_TRUE(checked);
        // The window is gone by now; the text comes from the dialog object.
        EXPECT_STREQ(dlg.GetText(), "Golden Agouti");
        // Typing a bad text only disables the button. Of the two times "Red/Brown" is typed, only
        // the one followed by OnOK asks.
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_STREQ(script.GetAsked()[0].text, "You may not use the / character here.");
    }
}

TEST(GetTextDlgTest, RulesOfTheText)
{
    CGetTextDlg dlg;
    // CheckText needs no window. It returns the reason for a refusal, or an empty string for an
    // acceptable text.
    EXPECT_STREQ(dlg.CheckText(""), "You must enter some text in the box");
    dlg.SetAllowEmpty(TRUE);
    EXPECT_STREQ(dlg.CheckText(""), "");
    // The allowed set wins over the forbidden one; characters, not bytes.
    dlg.SetForbiddenChars("x");
    dlg.SetAllowedChars("0123456789\xC3\xA9");
    EXPECT_STREQ(dlg.CheckText("12\xC3\xA9"), "");
    // The two letters are C3 A9 and C3 A8 in UTF-8. Compared byte by byte, C3 would pass and the
    // message would name half a character.
    EXPECT_STREQ(dlg.CheckText("1\xC3\xA8"), "You may not use the \xC3\xA8 character here");
    EXPECT_STREQ(dlg.CheckText("12 "), "You may not use the   character here");
    CGetTextDlg forbidden;
    forbidden.SetForbiddenChars("\xC3\xA9");
    EXPECT_STREQ(forbidden.CheckText("caf\xC3\xA9"), "You may not use the \xC3\xA9 character here");
    EXPECT_STREQ(forbidden.CheckText("cafe"), "");
}

TEST(MyDialogTest, ClosesPopupsFirstAndRefusesWhileClosingAll)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    auto* popup = new CPopupWnd;
    ASSERT_TRUE(popup->CreatePopup(&owner, CRect(0, 0, 50, 50)));
    // Only the handle is used after DoModal: IsWindow can test it without touching the popup
    // object.
    HWND hPopup = popup->GetSafeHwnd();

    ClosingAllDialogsFlag = TRUE;
    CScriptedGetTextDlg dlg;
    bool ran = false;
    dlg.onInit = [&](CScriptedGetTextDlg&) { ran = true; };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The flag is global, so it is put back at once; left set, it would make later dialogs in this
    // process return IDCANCEL too.
    ClosingAllDialogsFlag = FALSE;
    EXPECT_FALSE(ran);
    EXPECT_FALSE(::IsWindow(hPopup));  // closed before anything else
    owner.DestroyWindow();
}

TEST(MyDialogTest, MultilineTextEditor)
{
    class CScripted : public CMultilineTextEditDlg {
    public:
        using CMultilineTextEditDlg::CMultilineTextEditDlg;
        BOOL OnInitDialog() override
        {
            BOOL r = CMultilineTextEditDlg::OnInitDialog();
            CString s;
            GetDlgItemText(IDC_MULTILINE_TEXT_EDIT, s);
            // Kept in a member because the edit control no longer exists once DoModal has
            // returned.
            seen = s;
            SetDlgItemText(IDC_MULTILINE_TEXT_EDIT, "Line one\r\nLine two");
            OnOK();
            return r;
        }
        CString seen;
    };
    CScripted dlg("Notes");
    dlg.m_strText = "Old notes";
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.seen, "Old notes");
    // Looks for the second line only, so the test does not depend on how the line break is stored.
    EXPECT_NE(dlg.m_strText.Find("Line two"), -1);
    EXPECT_STREQ(dlg.GetCaption(), "Notes");
}

// A settings dialog loads its settings (with no page) before it shows them, and saves them
// after OK only.
TEST(SettingsDlgTest, LoadsBeforeItOpensAndSavesAfterOKOnly)
{
    for (const int nEnd : {IDOK, IDCANCEL}) {
        std::vector<std::string> calls;
        CScripted<CSettingsDlg> dlg(IDD_GET_TEXT, nullptr, [&](CPropertyPage* pPage, BOOL bLoad) {
            EXPECT_EQ(pPage, nullptr);
            calls.push_back(bLoad ? "load" : "save");
            // FALSE from the callback does not stop the dialog: it still opens, and still saves
            // after OK.
            return FALSE;
        });
        std::vector<std::string> whileOpen;
        dlg.script = [&](CScripted<CSettingsDlg>& d) {
            // A copy taken while the dialog is open. It must hold "load" alone, which shows both
            // that loading came first and that nothing was saved early.
            whileOpen = calls;
            d.EndDialog(nEnd);
        };
        EXPECT_EQ(dlg.DoModal(), nEnd);
        EXPECT_EQ(whileOpen, std::vector<std::string>{"load"});
        const std::vector<std::string> expected =
            nEnd == IDOK ? std::vector<std::string>{"load", "save"} : std::vector<std::string>{"load"};
        EXPECT_EQ(calls, expected) << nEnd;
    }
}

}  // namespace

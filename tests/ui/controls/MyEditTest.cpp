// The toolkit's edit box driven as a user would: inline completion, dragging its text, its
// colours, notices, context menu and word collection; the preview edit; enabling with buddies.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/AutocompleteData.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/ImageWnd.h"
#include "ui/MyDialog.h"
#include "ui/controls/Buddies.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyMenu.h"

#include "tests/ui/controls/DrivenDialog.h"
#include "tests/ui/controls/Pixels.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

enum { IDC_LABEL = 100, IDC_EDIT, IDC_OTHER, IDC_BUTTON, ID_CONTEXT_COMMAND = 39850 };

class CEditDlg : public CMyDialog {
public:
    CMyEdit edit;
    CMyEdit other;
    std::vector<UINT> commands;
    int changes = 0;
    int cancels = 0;
    void OnCancel() override { ++cancels; }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_EDIT, edit);
        DDX_Control(pDX, IDC_OTHER, other);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
            commands.push_back(LOWORD(wParam));
        else if (LOWORD(wParam) == IDC_EDIT && HIWORD(wParam) == EN_CHANGE)
            ++changes;
        return CMyDialog::OnCommand(wParam, lParam);
    }
};

CDialogTemplateData& Template()
{
    static CDialogTemplateData t = [] {
        CDialogTemplateData d("Edits", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 220, 80);
        d.AddItem("STATIC", "Name:", IDC_LABEL, 7, 9, 30, 8, WS_VISIBLE);
        d.AddItem("EDIT", "", IDC_EDIT, 40, 7, 120, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
        d.AddItem("EDIT", "", IDC_OTHER, 40, 27, 120, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
        d.AddItem("BUTTON", "...", IDC_BUTTON, 165, 27, 20, 14, WS_VISIBLE | WS_TABSTOP);
        d.AddItem("BUTTON", "OK", IDOK, 163, 60, 50, 14, WS_VISIBLE | BS_DEFPUSHBUTTON);
        return d;
    }();
    return t;
}

void RunDialog(const std::function<void(CEditDlg&)>& body)
{
    InitToolkitGlobals();
    CDrivenDialog<CEditDlg> dlg;
    dlg.InitModalIndirect(Template().Get());
    dlg.body = body;
    dlg.DoModal();
}

CString Selected(CMyEdit& e)
{
    CString s;
    e.GetSelection(&s, nullptr, nullptr, nullptr, nullptr);
    return s;
}

struct CWords : CAutocompleteData {
    CWords()
    {
        for (const char* w : {"breeder", "breeding", "brother", "Himalayan"})
            AddWord(w);
    }
};

TEST(MyEdit, TypingCompletesKnownWords)
{
    CWords words;
    RunDialog([&](CEditDlg& d) {
        d.edit.SetWordList(&words, FALSE);
        d.edit.SetFocus();
        AfxSimulateTyping(d.edit, "a bree");
        EXPECT_STREQ(WindowText(d.edit), "a breeder");
        EXPECT_STREQ(Selected(d.edit), "der");
        EXPECT_TRUE(d.edit.IsCompletionShown());
        // The next letter of the suggestion keeps the rest suggested, in either case.
        AfxSimulateTyping(d.edit, "D");
        EXPECT_STREQ(WindowText(d.edit), "a breeder");
        EXPECT_STREQ(Selected(d.edit), "er");
        // Esc takes the suggestion away; the dialog stays open.
        AfxSimulateKey(d.edit, VK_ESCAPE);
        EXPECT_STREQ(WindowText(d.edit), "a breed");
        EXPECT_FALSE(d.edit.IsCompletionShown());
        EXPECT_EQ(d.cancels, 0);
        EXPECT_GT(d.changes, 0);  // the dialog heard every change
    });
}

TEST(MyEdit, SpaceTakesTheSuggestionAndOtherCharactersReplaceIt)
{
    CWords words;
    RunDialog([&](CEditDlg& d) {
        d.edit.SetWordList(&words, FALSE);
        d.edit.SetFocus();
        AfxSimulateTyping(d.edit, "brot");
        AfxSimulateKey(d.edit, VK_SPACE);
        EXPECT_STREQ(WindowText(d.edit), "brother ");
        AfxSimulateTyping(d.edit, "bree");
        AfxSimulateKey(d.edit, VK_SPACE, FALSE, TRUE);  // Ctrl+Space drops it
        EXPECT_STREQ(WindowText(d.edit), "brother bree ");

        // A character that is not the suggestion's next goes in as typed.
        d.edit.SetWindowText("");
        AfxSimulateTyping(d.edit, "Hima");
        EXPECT_STREQ(Selected(d.edit), "layan");
        AfxSimulateTyping(d.edit, "x");
        EXPECT_STREQ(WindowText(d.edit), "Himax");  // the typed character, lower case as typed
        d.edit.SetWindowText("");
        AfxSimulateTyping(d.edit, "bree.");
        EXPECT_STREQ(WindowText(d.edit), "bree.");
        // Backspace removes the suggestion and does not bring it back.
        d.edit.SetWindowText("");
        AfxSimulateTyping(d.edit, "bree");
        AfxSimulateKey(d.edit, VK_BACK);
        EXPECT_STREQ(WindowText(d.edit), "bree");
    });
}

TEST(MyEdit, WordsAreCollectedWhenTheEditIsLeft)
{
    CAutocompleteData words;
    RunDialog([&](CEditDlg& d) {
        d.edit.SetWordList(&words, TRUE);
        d.edit.SetFocus();
        AfxSimulateTyping(d.edit, "Agouti and Satin, self-coloured");
        d.other.SetFocus();
        EXPECT_EQ(words.GetSize(), 3);  // "and" is too short; hyphens join words
        EXPECT_STREQ(words[2], "self-coloured");
    });
}

TEST(MyEdit, DraggingTheTextToAnotherEdit)
{
    RunDialog([](CEditDlg& d) {
        d.edit.SetWindowText("Dutch");
        d.other.SetWindowText("Rex ");
        d.other.SetSel(4, 4);
        CRect from, to;
        d.edit.GetWindowRect(&from);
        d.other.GetWindowRect(&to);
        d.edit.ScreenToClient(&to);
        const CPoint start(5, 5), end(to.left + 30, to.top + 5);
        d.edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(start.x, start.y));
        d.edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(start.x + 6, start.y + 6));
        EXPECT_TRUE(d.edit.IsDragging());  // 12 pixels by |dx| + |dy|
        d.edit.SendMessage(WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(WORD(short(end.x)), WORD(short(end.y))));
        EXPECT_STREQ(WindowText(d.other), "Rex Dutch");
        EXPECT_STREQ(WindowText(d.edit), "");  // moved: the whole text goes

        // No drags from a password edit; no drops on a read-only one.
        d.edit.SetWindowText("secret");
        d.edit.ModifyStyle(0, ES_PASSWORD);
        EXPECT_EQ(d.edit.GetAllowedEffects(), DWORD(DROPEFFECT_NONE));
        d.edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 5));
        d.edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(30, 5));
        EXPECT_FALSE(d.edit.IsDragging());
        d.other.SetReadOnly(TRUE);
        EXPECT_FALSE(d.other.AcceptsDrops());
        // Deleting without a selection empties the whole edit.
        d.edit.SetSel(-1, 0);
        d.edit.InsertText(nullptr);
        EXPECT_STREQ(WindowText(d.edit), "");
    });
}

TEST(MyEdit, ColoursNoticesAndBuddies)
{
    RunDialog([](CEditDlg& d) {
        d.edit.SetWindowText("coloured");
        d.edit.SetBackgroundColour(RGB(255, 255, 0));
        d.edit.SetTextColour(RGB(0, 0, 255));
        CShot shot(d.edit);
        CRect r;
        d.edit.GetClientRect(&r);
        EXPECT_EQ(shot.Pixel(r.right - 4, r.Height() / 2), RGB(255, 255, 0));

        const int before = d.changes;
        d.edit.m_bNotifyOnSetText = TRUE;
        d.edit.SetWindowText("by code");
        EXPECT_GT(d.changes, before);

        // The button after the other edit brings the edit along; the label before the first
        // edit is no edit's buddy here.
        CWnd* button = d.GetDlgItem(IDC_BUTTON);
        EnableWithBuddies(button, FALSE);
        EXPECT_FALSE(d.other.IsWindowEnabled());
        EXPECT_TRUE(d.edit.IsWindowEnabled());
        EnableWithBuddies(button, TRUE);
        EXPECT_TRUE(d.other.IsWindowEnabled());
        EnableWithBuddies(&d.edit, FALSE);  // before the first edit is the label, no edit
        EXPECT_TRUE(d.GetDlgItem(IDC_LABEL)->IsWindowEnabled());
        EXPECT_TRUE(EnableDlgItemWithLabel(&d, IDC_EDIT, FALSE));
        EXPECT_FALSE(d.GetDlgItem(IDC_LABEL)->IsWindowEnabled());
        EXPECT_FALSE(EnableWithLabel(nullptr, TRUE));
    });
}

// An edit with a context menu of one command.
class CMenuEdit : public CMyEdit {
public:
    CMyMenu* GetContextMenu(CMyMenu& menu, UINT) override
    {
        menu.AppendItem(0, ID_CONTEXT_COMMAND, 0, "Insert a name");
        return &menu;
    }
};

TEST(MyEdit, TheContextMenuCommandGoesToTheParent)
{
    RunDialog([](CEditDlg& d) {
        CMenuEdit edit;
        edit.SubclassWindow(d.GetDlgItem(IDC_OTHER)->Detach());
        AfxPopupMenuHook old = AfxSetPopupMenuHook([](CMenu* m) { return m->GetMenuItemID(0); });
        AfxSimulateClick(edit, CPoint(5, 5), TRUE);
        AfxSetPopupMenuHook(old);
        AfxPumpMessages();
        ASSERT_EQ(d.commands.size(), 1u);
        EXPECT_EQ(d.commands[0], UINT(ID_CONTEXT_COMMAND));
        edit.UnsubclassWindow();
    });
}

class CPreviewEdit : public CMyEditWithImagePreview {
public:
    double LastScale() const { return m_dLastScale; }
};

TEST(MyEdit, ThePreviewFollowsNameScaleAndColour)
{
    RunDialog([](CEditDlg& d) {
        CPreviewEdit edit;
        edit.SubclassWindow(d.GetDlgItem(IDC_OTHER)->Detach());
        edit.UpdatePreview(TRUE);  // no preview window: nothing happens
        EXPECT_EQ(edit.LastScale(), -1.0);
        CImageWnd preview;
        ASSERT_TRUE(preview.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), &d, 0));
        edit.m_pPreview = &preview;
        edit.m_dScale = 0.5;
        edit.SetWindowText("picture.png");  // a change shows the file
        EXPECT_EQ(edit.LastScale(), 0.5);
        edit.m_dScale = 0.504;
        edit.UpdatePreview(FALSE);
        EXPECT_EQ(edit.LastScale(), 0.5);
        edit.m_dScale = 0.506;
        edit.UpdatePreview(FALSE);
        EXPECT_EQ(edit.LastScale(), 0.506);
        edit.UnsubclassWindow();
    });
}

}  // namespace

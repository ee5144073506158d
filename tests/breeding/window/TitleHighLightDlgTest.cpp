// The title highlight style dialog, as the styles' editor: effects ticked, a colour chosen.
#include "platform/window/WinApp.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "breeding/window/LookupWindowServices.h"
#include "breeding/window/TitleHighLightDlg.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(TitleHighLightDlg, EditsTheEffectsAndColour)
{
    // Puts the dialog in as the styles' editor, which EditProperties reaches below; it is taken
    // out again after the call.
    InstallTitleHighLightEditor();
    CTitleHighLight style;
    style.FromString("Bold FixedWidth Red");
    CString caption;
    BOOL boldShown = FALSE;
    // Called with the open dialog, it plays the user: it reads the state first and then changes
    // it. Its references to locals are why the driver is emptied once the call has returned.
    LookupWindowServices().dialogDriver = [&](CWnd& w) {
        auto& dlg = dynamic_cast<CTitleHighLightDlg&>(w);
        dlg.GetWindowText(caption);
        boldShown = dlg.IsDlgButtonChecked(IDC_HIGHLIGHT_BOLD) == BST_CHECKED;
        // The picture is taken only when the variable is set, and before the boxes are changed, so
        // it shows the style as loaded.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES")) {
            dlg.ShowWindow(SW_SHOW);
            AfxPumpFor(20);
            dlg.RenderToPng(CString(folder) + "/TitleHighlightStyle.png");
        }
        dlg.CheckDlgButton(IDC_HIGHLIGHT_BOLD, BST_UNCHECKED);
        dlg.CheckDlgButton(IDC_HIGHLIGHT_ITALIC, BST_CHECKED);
        dlg.CheckDlgButton(IDC_HIGHLIGHT_BIGGER, BST_CHECKED);
        // A COLORREF holds red in its low byte: 0x123456 is red 56, green 34, blue 12, written by
        // ToString as #563412.
        dlg.m_ctrls.m_colourButton.SetColour(0x123456);
        dlg.OnOK();
    };
    // Through the style's properties, as the list window's Update reaches it.
    EXPECT_TRUE(
        style.EditProperties(nullptr, "'Champions' ~AnimalTitle~ Highlight Style Properties", FALSE, nullptr, 0));
    LookupWindowServices().dialogDriver = nullptr;
    SetTitleHighLightEditor(nullptr);
    EXPECT_TRUE(boldShown);
    EXPECT_EQ(CString("'Champions' AnimalTitle Highlight Style Properties"), caption);
    // Fixed width has no box and passes through.
    EXPECT_EQ(CString("Italic Bigger FixedWidth #563412"), style.ToString());
}

TEST(TitleHighLightDlg, CancelKeepsTheStyle)
{
    CTitleHighLight style;
    style.FromString("Blue");
    LookupWindowServices().dialogDriver = [](CWnd& w) {
        auto& dlg = dynamic_cast<CDialog&>(w);
        dlg.CheckDlgButton(IDC_HIGHLIGHT_BOLD, BST_CHECKED);
        dlg.EndDialog(IDCANCEL);
    };
    // The dialog is called directly, so no editor is installed here. The Bold tick is lost with
    // the Cancel and the text stays Blue.
    EXPECT_FALSE(EditTitleHighLightInDialog(style, nullptr, CString()));
    LookupWindowServices().dialogDriver = nullptr;
    EXPECT_EQ(CString("Blue"), style.ToString());
}

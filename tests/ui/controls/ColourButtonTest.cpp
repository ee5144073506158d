// Colour fields: names and custom colours, the button and its popup driven by mouse and keys,
// the colour dialog behind "Other Colours...", and text-style controls.
#include "platform/base/Settings.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/ColourText.h"
#include "foundation/NamedColours.h"
#include "foundation/PackedArray.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDialog.h"
#include "ui/controls/ColourButton.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "tests/ui/controls/DrivenDialog.h"
#include "tests/ui/controls/Pixels.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The ids count up from 100, so IDC_STYLE_BUTTON is 106. The template and the dialog class both
// use them, and each must stay distinct for GetDlgItem to find the right control.
enum { IDC_LABEL = 100, IDC_COLOUR, IDC_COLOUR_BUTTON, IDC_BOLD, IDC_ITALIC, IDC_STYLE_COLOUR, IDC_STYLE_BUTTON };
// Palette index of pure red. With 11 cells to a row, 33 is 3 * 11: the first cell of the fourth
// row.
constexpr int kRedIndex = 33;

TEST(ColourNames, NamesTextsAndCustomColours)
{
    EXPECT_STREQ(GetColourName(RGB(255, 0, 0)), "Red");
    EXPECT_STREQ(GetColourName(RGB(128, 0, 128)), "Dark magenta");  // entries 6 and 39 share it
    EXPECT_STREQ(GetColourName(RGB(1, 2, 3)), "Custom Colour");
    // The setting is read again on each lookup, so the spelling changes at once. It outlives this
    // test and must go back to 0, or the later test that expects "Custom Colour" would fail. The
    // checks in between are EXPECT, not ASSERT, so a failure there still reaches the line that
    // restores it.
    CProfile::Get().WriteProfileInt("Preferences", "AmericanEnglish", 1);
    EXPECT_STREQ(GetColourName(RGB(1, 2, 3)), "Custom Color");
    EXPECT_STREQ(GetOtherColoursText(), "Other Colors...");
    CProfile::Get().WriteProfileInt("Preferences", "AmericanEnglish", 0);
    // The text is in red, green, blue order, while the COLORREF itself holds the same colour as
    // 0x030201.
    EXPECT_STREQ(GetColourNameOrText(RGB(1, 2, 3)), "#010203");
    EXPECT_STREQ(GetColourNameOrText(CLR_AUTOMATIC), AutoColourName);

    COLORREF colours[CUSTOM_COLOUR_COUNT];
    // The entries and their channels differ, so a swapped entry or a swapped red and blue would
    // show. Entry 5, for instance, is RGB(5, 10, 250).
    for (int i = 0; i < CUSTOM_COLOUR_COUNT; ++i)
        colours[i] = RGB(i, 2 * i, 255 - i);
    const CString text = SaveCustomColours(colours);
    // Starts as all zeros, which matches none of the saved colours, so equality proves that
    // loading filled each entry.
    COLORREF back[CUSTOM_COLOUR_COUNT] = {};
    ASSERT_TRUE(LoadCustomColours(back, text));
    EXPECT_TRUE(std::equal(colours, colours + CUSTOM_COLOUR_COUNT, back));
    // A damaged list resets the colours and says so.
    EXPECT_FALSE(LoadCustomColours(back, "nonsense"));
    // This entry held RGB(5, 10, 250) from the round trip, so white here shows a real reset and
    // not a leftover.
    EXPECT_EQ(back[5], COLORREF(0xFFFFFF));
    // One entry more than there are colours, led by a text that is not a colour. The list must be
    // refused although the entries after the first are well-formed colours.
    CStringArray seventeen;
    seventeen.Add("b");
    for (int i = 0; i < CUSTOM_COLOUR_COUNT; ++i)
        seventeen.Add("#000000");
    EXPECT_FALSE(LoadCustomColours(back, PackStringArray(seventeen)));
}

// The dialog under test, with one colour field and one group of text-style controls. A test sets
// the value members before the dialog runs; the first exchange shows them in the controls, and
// UpdateData(TRUE) brings the user's choices back.
class CColourDlg : public CMyDialog {
public:
    CColourButton button;
    COLORREF colour = RGB(255, 0, 0);
    CString autoText;
    BOOL withCustom = FALSE;
    CTextStyleFlagsCtrls style;
    CTextStyleFlags styleValue;
    void DoDataExchange(CDataExchange* pDX) override
    {
        // DoDataExchange runs on each UpdateData, in both directions. The handle check limits
        // Create to the first exchange of a window; later ones find the button already attached.
        if (!button.GetSafeHwnd()) {
            HWND b = ::GetDlgItem(m_hWnd, IDC_COLOUR_BUTTON);
            // With neither automatic text nor custom colours, the popup holds just the palette
            // grid. With both, it also has ENTRY_AUTO and ENTRY_OTHER.
            button.Create(GetExchangeToolTip(pDX), "The colour of the pen.", b,
                          withCustom ? GetProgramCustomColours() : nullptr, autoText);
        }
        DDX_Colour(pDX, IDC_COLOUR, colour);
        DDX_TextStyleFlags(pDX, style, styleValue);
    }
    BOOL OnInitDialog() override
    {
        // The ids must be set before the base call, because that runs the first exchange, which
        // already hands these controls to DDX_TextStyleFlags.
        style.m_nBoldId = IDC_BOLD;
        style.m_nItalicId = IDC_ITALIC;
        style.m_nColourId = IDC_STYLE_COLOUR;
        return CMyDialog::OnInitDialog();
    }
};

// Built once, on the first call, and shared by the tests. Static storage keeps the template data
// alive for as long as a modal dialog uses it.
CDialogTemplateData& Template()
{
    static CDialogTemplateData t = [] {
        CDialogTemplateData d("Colours", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 220, 90);
        d.AddItem("STATIC", "Pen:", IDC_LABEL, 7, 9, 30, 8, WS_VISIBLE);
        d.AddItem("EDIT", "", IDC_COLOUR, 40, 7, 100, 14, WS_VISIBLE | WS_BORDER | ES_READONLY);
        d.AddItem("BUTTON", "", IDC_COLOUR_BUTTON, 142, 7, 16, 14, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW);
        d.AddItem("BUTTON", "Bold", IDC_BOLD, 7, 30, 60, 10, WS_VISIBLE | BS_AUTOCHECKBOX);
        d.AddItem("BUTTON", "Italic", IDC_ITALIC, 7, 42, 60, 10, WS_VISIBLE | BS_AUTOCHECKBOX);
        d.AddItem("EDIT", "", IDC_STYLE_COLOUR, 70, 30, 80, 14, WS_VISIBLE | WS_BORDER | ES_READONLY);
        d.AddItem("BUTTON", "", IDC_STYLE_BUTTON, 152, 30, 16, 14, WS_VISIBLE | BS_OWNERDRAW);
        return d;
    }();
    return t;
}

using CDrivenColourDlg = CDrivenDialog<CColourDlg>;

// Runs the body against a live dialog: DoModal does not return until the dialog has closed, so the
// body has to be stored first. A failed ASSERT in a body leaves just that lambda, and the code
// after RunDialog still runs.
void RunDialog(CDrivenColourDlg& dlg, const std::function<void(CColourDlg&)>& body)
{
    InitToolkitGlobals();
    dlg.InitModalIndirect(Template().Get());
    dlg.body = body;
    dlg.DoModal();
}

TEST(ColourButton, TheEditShowsTheColourAndItsName)
{
    CDrivenColourDlg dlg;
    RunDialog(dlg, [](CColourDlg& d) {
        EXPECT_STREQ(WindowText(d.button.GetEdit()), "Red");
        EXPECT_EQ(d.button.GetEdit().GetBackgroundColour(), RGB(255, 0, 0));
        EXPECT_EQ(d.button.GetEdit().GetTextColour(), GetToolkitSysColor(COLOR_WINDOW));  // dark: light text
        CShot shot(d.button.GetEdit());
        CRect r;
        d.button.GetEdit().GetClientRect(&r);
        // Four pixels in from the right edge and halfway down, clear of the short text, so the
        // pixel is the background and not a letter.
        EXPECT_EQ(shot.Pixel(r.right - 4, r.Height() / 2), RGB(255, 0, 0));
        // SetColour repaints the edit's text and colours directly, with no data exchange. This
        // colour is light, so the text must turn dark.
        d.button.SetColour(RGB(255, 255, 224));
        EXPECT_STREQ(WindowText(d.button.GetEdit()), "Light yellow");
        EXPECT_EQ(d.button.GetEdit().GetTextColour(), GetToolkitSysColor(COLOR_WINDOWTEXT));
        d.button.SetColour(CLR_AUTOMATIC);
        // autoText is empty in this test, so the automatic colour shows the standard word.
        EXPECT_STREQ(WindowText(d.button.GetEdit()), "Default");
        // The tips of the edit and of the button.
        CString tip = d.m_pToolTip->GetTipText(&d.button.GetEdit());
        // Find gives 0 when the tip begins with the text and -1 when it is missing, so these
        // checks pin the start of each tip and leave the rest free.
        EXPECT_EQ(tip.Find("The colour of the pen.\r\n\r\nClick the button on the right"), 0);
        EXPECT_EQ(d.m_pToolTip->GetTipText(&d.button).Find("Click here to select a "), 0);
    });
}

TEST(ColourButton, ThePopupIsChosenFromWithMouseAndKeys)
{
    CDrivenColourDlg dlg;
    RunDialog(dlg, [](CColourDlg& d) {
        // The click returns with the popup still open, so the test can go on to drive it.
        AfxSimulateClick(d.button);
        CColourPopupWnd* popup = d.button.GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        // While the popup is open, the button, its edit and the label beside them are disabled;
        // all must be enabled again however it closes.
        EXPECT_FALSE(d.button.IsWindowEnabled());
        EXPECT_FALSE(d.button.GetEdit().IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_LABEL)->IsWindowEnabled());
        // No automatic or other entry: the grid and its edges, nothing more.
        CRect client;
        popup->GetClientRect(&client);
        const int ex = ::GetSystemMetrics(SM_CXEDGE), ey = ::GetSystemMetrics(SM_CYEDGE);
        const CRect cell = popup->GetEntryRect(0);
        // Five rows of 11 give 55 places, but the entries end at 48, so the last row holds five
        // cells and six empty places.
        EXPECT_EQ(client.Width(), 11 * cell.Width() + 2 * ex);
        EXPECT_EQ(client.Height(), 5 * cell.Height() + 2 * ey);
        EXPECT_EQ(popup->GetSelected(), kRedIndex);
        // The arrow keys wrap from the last cell to the first and back.
        AfxSimulateKey(*popup, VK_RIGHT);
        // Hovering starts from the selected entry, so one step right of 33 is 34.
        EXPECT_EQ(popup->GetHover(), kRedIndex + 1);
        // From 34 the first step down gives 45, in the last row; the second would give 56, beyond
        // 48, and so wraps to 0.
        popup->MoveHover(VK_DOWN);
        popup->MoveHover(VK_DOWN);
        EXPECT_EQ(popup->GetHover(), 0);  // past the last row: the first entry
        popup->MoveHover(VK_LEFT);
        EXPECT_EQ(popup->GetHover(), 48);
        popup->MoveHover(VK_RIGHT);
        EXPECT_EQ(popup->GetHover(), 0);
        // Up from the first cell goes to the last entry, 48, and not to 44, the cell at the foot
        // of the same column.
        popup->MoveHover(VK_UP);
        EXPECT_EQ(popup->GetHover(), 48);
        // The swatches show their colours.
        {
            // The hover is at 48 by now, so the red cell is not drawn as hovered. The centre pixel
            // also keeps clear of any frame round the selected cell.
            CShot shot(*popup);
            const CRect red = popup->GetEntryRect(kRedIndex);
            EXPECT_EQ(shot.Pixel(red.CenterPoint().x, red.CenterPoint().y), RGB(255, 0, 0));
        }
        // Hovering and clicking a cell chooses its colour.
        const CRect gold = popup->GetEntryRect(26);
        AfxSimulateClick(*popup, gold.CenterPoint());
        // Handles whatever the click has posted before the checks look at the button and the
        // popup.
        AfxPumpMessages();
        EXPECT_EQ(d.button.GetOpenPopup(), nullptr);
        EXPECT_EQ(d.button.GetColour(), RGB(255, 215, 0));
        EXPECT_STREQ(WindowText(d.button.GetEdit()), "Gold");
        EXPECT_TRUE(d.button.IsWindowEnabled());
        EXPECT_TRUE(d.button.GetEdit().IsWindowEnabled());

        // Esc leaves the colour as it was.
        AfxSimulateClick(d.button);
        // Each opening has to be asked for its popup again; the earlier pointer belongs to a
        // window that has closed.
        popup = d.button.GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        // Moves the hover off gold first, so that Esc has a different colour to discard.
        popup->MoveHover(VK_RIGHT);
        AfxSimulateKey(*popup, VK_ESCAPE);
        AfxPumpMessages();
        EXPECT_EQ(d.button.GetColour(), RGB(255, 215, 0));
        EXPECT_TRUE(d.GetDlgItem(IDC_LABEL)->IsWindowEnabled());
        // The chosen colour reaches the dialog's member through DDX_Colour in this saving
        // exchange.
        EXPECT_TRUE(d.UpdateData(TRUE));
        EXPECT_EQ(d.colour, RGB(255, 215, 0));
    });
}

TEST(ColourButton, AutomaticAndOtherEntries)
{
    CDrivenColourDlg dlg;
    dlg.colour = RGB(1, 2, 3);  // not in the palette: the other entry is the current one
    dlg.autoText = "Same as the text";
    dlg.withCustom = TRUE;
    // The flag is shared by the whole program. Clearing it first means that the TRUE checked below
    // was set by this test.
    CustomColoursChanged() = FALSE;
    RunDialog(dlg, [](CColourDlg& d) {
        EXPECT_STREQ(WindowText(d.button.GetEdit()), "Custom Colour");
        AfxSimulateClick(d.button);
        CColourPopupWnd* popup = d.button.GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetSelected(), int(CColourPopupWnd::ENTRY_OTHER));
        EXPECT_GT(popup->GetEntryRect(CColourPopupWnd::ENTRY_AUTO).Height(), 0);
        // Right from the other entry wraps to the first entry, the automatic one; up from the
        // first row comes back to it too.
        popup->MoveHover(VK_RIGHT);
        EXPECT_EQ(popup->GetHover(), int(CColourPopupWnd::ENTRY_AUTO));
        popup->MoveHover(VK_DOWN);
        EXPECT_EQ(popup->GetHover(), 0);
        popup->MoveHover(VK_UP);
        EXPECT_EQ(popup->GetHover(), int(CColourPopupWnd::ENTRY_AUTO));
        EXPECT_EQ(popup->GetChosenColour(), CLR_AUTOMATIC);
        // Hovering the other entry keeps the chosen colour until the dialog answers.
        const CRect other = popup->GetEntryRect(CColourPopupWnd::ENTRY_OTHER);
        // Sent, not posted, so the hover has changed by the next line. The low word carries x and
        // the high word y, in the popup's client coordinates.
        popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(other.CenterPoint().x, other.CenterPoint().y));
        EXPECT_EQ(popup->GetHover(), int(CColourPopupWnd::ENTRY_OTHER));
        EXPECT_EQ(popup->GetChosenColour(), CLR_AUTOMATIC);
        // The hook must be in place before Return is pressed, because that key opens a modal
        // colour dialog and the hook is what answers it. The previous hook is kept and put back
        // straight afterwards.
        AfxDialogDriverHook old = AfxSetDialogDriverHook([](CDialogDriver& driver) {
            ASSERT_EQ(driver.GetKind(), CDialogDriver::Color);
            driver.SetCustomColor(3, RGB(9, 9, 9));
            driver.SetColor(RGB(10, 20, 30));
            driver.Click(IDOK);
        });
        AfxSimulateKey(*popup, VK_RETURN);
        AfxSetDialogDriverHook(old);
        AfxPumpMessages();
        // The two answers go separate ways: the picked colour to the button, the edited custom
        // slot 3 to the program's array, which also raises the changed flag.
        EXPECT_EQ(d.button.GetColour(), RGB(10, 20, 30));
        EXPECT_TRUE(CustomColoursChanged());
        EXPECT_EQ(GetProgramCustomColours()[3], RGB(9, 9, 9));

        // A cancelled colour dialog cancels the popup.
        AfxSimulateClick(d.button);
        popup = d.button.GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        // The rectangle was measured on the first popup. It still fits because the second one has
        // the same entries and so the same layout.
        popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(other.CenterPoint().x, other.CenterPoint().y));
        old = AfxSetDialogDriverHook([](CDialogDriver& driver) { driver.Click(IDCANCEL); });
        AfxSimulateKey(*popup, VK_RETURN);
        AfxSetDialogDriverHook(old);
        AfxPumpMessages();
        EXPECT_EQ(d.button.GetOpenPopup(), nullptr);
        EXPECT_EQ(d.button.GetColour(), RGB(10, 20, 30));
        EXPECT_TRUE(d.button.IsWindowEnabled());
    });
    // The custom colours and the flag outlive the dialog, so slot 3 is made white again and the
    // flag cleared for the tests that follow.
    GetProgramCustomColours()[3] = 0xFFFFFF;
    CustomColoursChanged() = FALSE;
}

TEST(ColourButton, TextStyleControls)
{
    CDrivenColourDlg dlg;
    // Underline is set on purpose although the dialog has no box for it, to see whether a save
    // keeps a bit it cannot show.
    dlg.styleValue.m_wFlags = tsf_bold | tsf_underline;
    dlg.styleValue.m_colour = RGB(0, 0, 255);
    RunDialog(dlg, [](CColourDlg& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_BOLD), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_ITALIC), 0u);
        EXPECT_STREQ(WindowText(d.style.m_colourButton.GetEdit()), "Blue");
        EXPECT_EQ(d.m_pToolTip->GetTipText(&d.style.m_colourButton.GetEdit()).Find("This is the text "), 0);
        d.CheckDlgButton(IDC_BOLD, 0);
        d.CheckDlgButton(IDC_ITALIC, 1);
        d.style.m_colourButton.SetColour(RGB(255, 0, 0));
        ASSERT_TRUE(d.UpdateData(TRUE));
        // Underline has no box here: its bit stays as it was.
        EXPECT_EQ(d.styleValue.m_wFlags, WORD(tsf_italic | tsf_underline));
        EXPECT_EQ(d.styleValue.m_colour, RGB(255, 0, 0));
    });
}

}  // namespace

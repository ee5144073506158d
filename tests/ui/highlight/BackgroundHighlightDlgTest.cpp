// Background highlights on screen: the preview's bands and the dialog whose
// preview follows its controls.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "ui/highlight/BackgroundHighlightDlg.h"

#include "tests/ui/DialogScript.h"
#include "tests/ui/lists/ListWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the highlight preview by its band heights and by pixels read from its window. First the
// preview stands alone over a placeholder control, then inside the dialog, where a script changes
// the hatch and the fill colour and looks at the preview after the changes. The chosen highlight
// is read from the dialog's member once DoModal has returned.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST(BackgroundHighlightDlgTest, ThreeHighlightsShareTheHeightTheLastTakingTheRest)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300),
                               nullptr, 0));
    CStatic placeholder;
    ASSERT_TRUE(placeholder.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 110), &frame, 77));
    CBackgroundHighlightWnd preview;
    // The preview takes the place of control 77, which is 100 high, and stays hidden until it is
    // given highlights.
    ASSERT_TRUE(preview.CreateOverControl(&frame, 77));
    EXPECT_FALSE(preview.IsWindowVisible());
    // A COLORREF has red in its lowest byte, so 0x00FF00 is green and 0xFF0000 blue.
    const CBackgroundHighlight three[3] = {CBackgroundHighlight(kRed, 0, 0), CBackgroundHighlight(0x00FF00, 1, 0),
                                           CBackgroundHighlight(0xFF0000, 2, 0)};
    preview.SetHighlights(three, 3);
    EXPECT_TRUE(preview.IsWindowVisible());
    EXPECT_EQ(preview.GetBandRect(0).Height(), 33);
    EXPECT_EQ(preview.GetBandRect(1).Height(), 33);
    // 100 / 3 gives 33 for each of the first two bands; the last takes the remaining 34.
    EXPECT_EQ(preview.GetBandRect(2).Height(), 34);
    EXPECT_EQ(WindowPixel(preview, 25, 5), kRed);
    preview.Hide();
    EXPECT_FALSE(preview.IsWindowVisible());
    frame.DestroyWindow();
}

TEST(BackgroundHighlightDlgTest, NoHatchDisablesTheLineColourAndThePreviewFollows)
{
    CScripted<CBackgroundHighlightDlg> dlg(IDD_BACKGROUND_HIGHLIGHT);
    // It starts with a hatch, so that the line colour controls are enabled at first and their
    // disabling can be seen.
    dlg.m_highlight = CBackgroundHighlight(kRed, 1, 0);
    COLORREF picked = 0;
    dlg.script = [&](CScripted<CBackgroundHighlightDlg>& d) {
        CBackgroundHighlightWnd& preview = d.GetPreview();
        ASSERT_TRUE(preview.IsWindowVisible());
        EXPECT_EQ(WindowPixel(preview, 2, 1), kRed);
        for (int id : {IDC_HIGHLIGHT_LINE_COLOUR, IDC_HIGHLIGHT_LINE_COLOUR_BUTTON})
            EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        // "None": the line colour field goes grey.
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(IDC_HIGHLIGHT_HATCH));
        combo->SetCurSel(0);
        // SetCurSel does not notify the parent, so the message a user's choice would cause is sent
        // by hand.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HIGHLIGHT_HATCH, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
        for (int id : {IDC_HIGHLIGHT_LINE_COLOUR, IDC_HIGHLIGHT_LINE_COLOUR_BUTTON})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        // A fill colour picked in the palette shows at once.
        d.ClickItem(IDC_HIGHLIGHT_FILL_COLOUR_BUTTON);
        CColourPopupWnd* popup = d.GetFillButton().GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        // Read before the click, while the palette is still open.
        picked = popup->GetEntryColour(26);
        AfxSimulateClick(*popup, popup->GetEntryRect(26).CenterPoint());
        AfxPumpMessages();
        EXPECT_EQ(WindowPixel(preview, 10, 10), picked);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Were the picked colour red too, the pixel check would pass without any change.
    EXPECT_NE(picked, kRed);
    EXPECT_EQ(dlg.m_highlight, CBackgroundHighlight(picked, 0, 0));
}

}  // namespace

// A text laid out at printer resolution keeps its line breaks when a window draws it on screen.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "typeset/Typesetter.h"

#include <gtest/gtest.h>

namespace {

// Draws the layout at the screen's resolution when it paints.
class CLayoutWnd : public CWnd {
public:
    explicit CLayoutWnd(CTypesetter& ts) : m_ts(ts) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        // The window class is registered without a background brush, so the window paints its own
        // white. The test takes every pixel that is not white for ink.
        dc.FillSolidRect(client, RGB(255, 255, 255));
        const int ppiX = dc.GetDeviceCaps(LOGPIXELSX), ppiY = dc.GetDeviceCaps(LOGPIXELSY);
        // Scales from layout units to screen pixels: at 600 units per inch, a width of 1800
        // becomes 288 pixels on a 96 dpi screen, so the target runs from 10 to 298. Width and
        // height are scaled separately, as the two resolutions may differ.
        m_target = RECT{10, 10, 10 + MulDiv(m_ts.GetWidth(), ppiX, m_ts.GetPPIX()),
                        10 + MulDiv(m_ts.GetHeight(), ppiY, m_ts.GetPPIY())};
        m_ts.Draw(&dc, m_target, m_target);
        return 0;
    }
    // Held by reference, so the typesetter must outlive the window.
    CTypesetter& m_ts;
    // Kept from the last paint so that the test can tell ink inside it from ink outside. It is
    // empty until the window has painted.
    RECT m_target{};
};

TEST(TypesetScreen, LinesLaidOutAt600DpiStayOnScreen)
{
    CMapStringToString styles;
    styles.SetAt("Default", "Times New Roman,10");
    // A memory DC that reports 600 dpi, so the text is measured as for a printer without needing
    // one.
    CDCWithPPIOverride printer;
    printer.CreateCompatibleDC(nullptr);
    printer.SetPPI(600, 600);
    CTypesetter ts;
    // The line width is 1800 units, three inches at this resolution, narrow enough for the text to
    // wrap.
    ts.Typeset(&styles, &printer, 3 * 600, -1, 2,
               "{b+}Sire{b-} and {i+}Dam{i-} of the litter, born on the farm in spring of the year, with their "
               "grand-parents listed below and the breeder's name under them.",
               "Default");
    const int lines = int(ts.GetLines().size());
    ASSERT_GE(lines, 3);

    CLayoutWnd wnd(ts);
    // A popup without a border, so the client area is the full 400 by 200 pixels that the loops
    // below scan.
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), "Layout", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
    // Paints at once instead of waiting for a message loop, which this test does not run.
    wnd.UpdateWindow();
    CDib shown;
    // The caller owns this bitmap. The CDib keeps its own pixels, which is why the handle can be
    // deleted before they are read.
    HBITMAP bitmap = wnd.RenderToBitmap();
    ASSERT_TRUE(shown.FromBitmap(bitmap));
    ::DeleteObject(bitmap);
    ASSERT_GT(wnd.m_target.bottom, wnd.m_target.top);
    // One band of ink per line, and none outside the target.
    int bands = 0, outside = 0;
    bool inBand = false;
    for (int y = 0; y < 200; ++y) {
        bool ink = false;
        for (int x = 0; x < 400; ++x) {
            const bool dark = shown.GetPixel(x, y) != RGB(255, 255, 255);
            const bool in =
                x >= wnd.m_target.left && x < wnd.m_target.right && y >= wnd.m_target.top && y < wnd.m_target.bottom;
            ink = ink || (dark && in);
            outside += dark && !in;
        }
        // A band starts on a row with ink that follows a row without: rows of no, yes, yes, no,
        // yes make two bands. A line that wrapped again on screen would add a band and break the
        // match with the layout.
        bands += ink && !inBand;
        inBand = ink;
    }
    EXPECT_EQ(bands, lines);
    EXPECT_EQ(outside, 0);
    wnd.DestroyWindow();
}

}  // namespace

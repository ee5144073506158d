// The scrolling window: scroll sizes, bars that come and go with the surface, keys, wheel and
// the panning drag.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "ui/lists/ScrollWnd.h"
#include "ui/lists/ToolkitCursors.h"

#include "tests/support/GeometryPrint.h"

#include <gtest/gtest.h>

namespace {

// Tests a CScrollWnd subclass in a real 200 by 100 child window of a visible frame, both created
// anew for each test. A test sets the surface size, sends simulated keys, wheel messages or a
// mouse drag, and reads back the scroll position and window styles. Expected positions come from
// the page and line sizes, which follow from the surface size.
class CSurfaceWnd : public CScrollWnd {
public:
    int draws = 0;
    void OnDraw(CDC*) override { ++draws; }
};

class ScrollWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_BORDER,
                                   CRect(0, 0, 200, 100), &m_frame, 1));
    }
    // Destroying the frame destroys its child too, so m_wnd needs no call of its own.
    void TearDown() override { m_frame.DestroyWindow(); }
    CWnd m_frame;
    CSurfaceWnd m_wnd;
};

TEST_F(ScrollWndTest, PageAndLineSizesDefaultToTenths)
{
    m_wnd.SetScrollSizes(1000, 500);
    // A page is a tenth of the surface and a line a tenth of a page: 1000 gives 100, then 10.
    EXPECT_EQ(SizeText(m_wnd.GetPageSize()), SizeText(CSize(100, 50)));
    EXPECT_EQ(SizeText(m_wnd.GetLineSize()), SizeText(CSize(10, 5)));
    // The thin border became the sunken edge.
    EXPECT_FALSE(m_wnd.GetStyle() & WS_BORDER);
    EXPECT_TRUE(m_wnd.GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(ScrollWndTest, BarsComeWithALargerSurfaceOnly)
{
    m_wnd.SetScrollSizes(100, 50);
    EXPECT_FALSE(m_wnd.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    // With the whole surface in view there is nothing to pan, so no drag starts and no cursor is
    // offered.
    EXPECT_FALSE(m_wnd.CanStartDrag(10, 10, 0));
    EXPECT_EQ(m_wnd.GetDragCursor(10, 10, 0), 0u);

    m_wnd.SetScrollSizes(1000, 500);
    EXPECT_TRUE(m_wnd.GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(m_wnd.GetStyle() & WS_VSCROLL);
    EXPECT_TRUE(m_wnd.CanStartDrag(10, 10, 0));
    EXPECT_EQ(m_wnd.GetDragCursor(10, 10, 0), IDC_TOOLKIT_OPEN_HAND);

    // Keys: a page down, a line right, then the far end with Shift.
    m_wnd.SetFocus();
    AfxSimulateKey(m_wnd.m_hWnd, VK_NEXT);
    AfxSimulateKey(m_wnd.m_hWnd, VK_RIGHT);
    EXPECT_EQ(PointText(m_wnd.GetScrollPosition()), PointText(CPoint(10, 50)));
    AfxSimulateKey(m_wnd.m_hWnd, VK_END, TRUE);
    EXPECT_EQ(m_wnd.GetScrollPosition().x, m_wnd.GetScrollLimit(SB_HORZ));
    // Home without Shift works on the vertical axis, where y still stood at 50 from the page down.
    AfxSimulateKey(m_wnd.m_hWnd, VK_HOME);
    EXPECT_EQ(m_wnd.GetScrollPosition().y, 0);
}

TEST_F(ScrollWndTest, TheWheelScrollsTheBarThatShows)
{
    m_wnd.SetScrollSizes(1000, 500);
    // Control held: left to others.
    EXPECT_FALSE(m_wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(short(-120))), 0));
    m_wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-120))), 0);
    // Being 15 and not 30 also shows that the wheel turn with Control moved nothing.
    EXPECT_EQ(m_wnd.GetScrollPosition().y, 3 * 5);  // three lines down
    // Only a horizontal bar: the wheel goes sideways.
    m_wnd.SetScrollSizes(1000, 50);
    ASSERT_FALSE(m_wnd.GetStyle() & WS_VSCROLL);
    m_wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-120))), 0);
    EXPECT_EQ(m_wnd.GetScrollPosition().x, 3 * 10);
}

TEST_F(ScrollWndTest, ScrollByStaysWithinTheSurfaceAndCanOnlyAsk)
{
    m_wnd.SetScrollSizes(1000, 5000);
    CRect client;
    m_wnd.GetClientRect(&client);
    // The step is larger than the client area, so nothing of the old view stays on screen.
    ASSERT_TRUE(m_wnd.ScrollBy(0, client.Height() + 10, TRUE));
    EXPECT_EQ(m_wnd.GetScrollPosition().y, client.Height() + 10);
    // Asking moves nothing; past the end stops at the end.
    EXPECT_TRUE(m_wnd.ScrollBy(0, -100000, FALSE));
    EXPECT_EQ(m_wnd.GetScrollPosition().y, client.Height() + 10);
    EXPECT_TRUE(m_wnd.ScrollBy(0, 100000, TRUE));
    EXPECT_EQ(m_wnd.GetScrollPosition().y, m_wnd.GetScrollLimit(SB_VERT));
    // Already at the end, so no movement is possible and the answer is FALSE.
    EXPECT_FALSE(m_wnd.ScrollBy(0, 10, TRUE));
}

TEST_F(ScrollWndTest, DraggingPansTheSurface)
{
    m_wnd.SetScrollSizes(1000, 500);
    m_wnd.ScrollToPosition(100, 100);
    // The surface follows the pointer, so moving it by (-20, -30) raises the position from (100,
    // 100) to (120, 130).
    AfxSimulateDrag(m_wnd.m_hWnd, CPoint(50, 50), CPoint(30, 20));
    EXPECT_EQ(PointText(m_wnd.GetScrollPosition()), PointText(CPoint(120, 130)));
    EXPECT_FALSE(m_wnd.IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

}  // namespace

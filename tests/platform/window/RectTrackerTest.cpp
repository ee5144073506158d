// The selection mark: what it covers when drawn, its handles on small rectangles, and the
// part under a point.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/RectTracker.h"

#include <gtest/gtest.h>

TEST(RectTracker, HatchedBorderWithOutsideHandlesCoversOnlyTheBand)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(100, 100, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 100, 100, RGB(0, 255, 0));
    const RECT box{20, 20, 80, 70};
    CRectTracker tracker(&box, CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
    tracker.m_nHandleSize = 6;
    tracker.m_crHatch = RGB(255, 255, 0);
    tracker.m_crHatchBack = RGB(0, 0, 255);
    tracker.Draw(&dc);
    auto isMark = [&](int x, int y) {
        const COLORREF c = dc.GetPixel(x, y);
        return c == RGB(255, 255, 0) || c == RGB(0, 0, 255) || c == RGB(0, 0, 0);
    };
    int band = 0;
    for (int x = 20; x < 80; ++x)
        band += isMark(x, 16);
    EXPECT_EQ(band, 60);                             // the top strip is hatched all along
    EXPECT_EQ(dc.GetPixel(50, 45), RGB(0, 255, 0));  // the inside stays as it was
    EXPECT_EQ(dc.GetPixel(50, 10), RGB(0, 255, 0));  // and so does what lies beyond the band
    EXPECT_TRUE(isMark(15, 15));                     // a corner handle
    dc.SelectObject(old);

    RECT whole;
    tracker.GetTrueRect(&whole);
    EXPECT_EQ(CRect(whole), CRect(14, 14, 86, 76));
    EXPECT_EQ(tracker.HitTest(CPoint(15, 15)), CRectTracker::hitTopLeft);
    EXPECT_EQ(tracker.HitTest(CPoint(82, 72)), CRectTracker::hitBottomRight);
    EXPECT_EQ(tracker.HitTest(CPoint(50, 16)), CRectTracker::hitTop);
    EXPECT_EQ(tracker.HitTest(CPoint(50, 45)), CRectTracker::hitMiddle);
    EXPECT_EQ(tracker.HitTest(CPoint(5, 5)), CRectTracker::hitNothing);
}

TEST(RectTracker, SmallRectanglesKeepOnlyTheCornerHandles)
{
    const RECT tiny{0, 0, 10, 40};
    CRectTracker tracker(&tiny, CRectTracker::resizeInside);
    tracker.m_nHandleSize = 6;
    EXPECT_EQ(tracker.GetHandleMask(), 0x0Fu | 0xA0u);  // no top or bottom middle
    EXPECT_EQ(CRectTracker::GetStandardHandleSize(96), 5);
    EXPECT_EQ(CRectTracker::GetStandardHandleSize(48), 4);
}

#include "platform/window/Simulate.h"
#include "platform/window/Wnd.h"

namespace {

// A window that moves, sizes or draws its rectangle with the mouse, as a designer does.
class CTrackingWnd : public CWnd {
public:
    CRectTracker tracker;
    BOOL rubberBand = FALSE;
    BOOL result = FALSE;
    UINT pressFlags = 0;
    int presses = 0, releases = 0;

    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        ++presses;
        pressFlags = nFlags;
        result = rubberBand ? tracker.TrackRubberBand(this, point, FALSE) : tracker.Track(this, point);
    }
    void OnLButtonUp(UINT, CPoint) { ++releases; }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTrackingWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

}  // namespace

TEST(RectTracker, DraggingTheMiddleMovesAHandleSizesAndAClickChangesNothing)
{
    CTrackingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    const RECT box{40, 40, 100, 80};
    wnd.tracker = CRectTracker(&box, CRectTracker::resizeInside);
    wnd.tracker.m_nHandleSize = 6;

    struct Case {
        POINT from, to;
        CRect expected;
    } cases[] = {
        {{70, 60}, {90, 50}, CRect(60, 30, 120, 70)},      // the middle: moved by (20, -10)
        {{117, 67}, {137, 87}, CRect(60, 30, 140, 90)},    // the bottom-right handle: sized
        {{62, 32}, {160, 120}, CRect(140, 90, 158, 118)},  // past the far corner: normalised
    };
    for (const Case& c : cases) {
        AfxSimulateQueuedDrag(wnd.GetSafeHwnd(), c.from, c.to);
        EXPECT_TRUE(wnd.result);
        EXPECT_EQ(wnd.tracker.m_rect, c.expected);
    }
    // The tracker took the moves and the release; the window saw only the presses.
    EXPECT_EQ(wnd.presses, 3);
    EXPECT_EQ(wnd.releases, 0);

    // A click whose release came already, or a press on nothing, tracks nothing.
    const CRect before = wnd.tracker.m_rect;
    AfxSimulateClick(wnd.GetSafeHwnd(), POINT{150, 100});
    EXPECT_FALSE(wnd.result);
    AfxSimulateQueuedDrag(wnd.GetSafeHwnd(), POINT{10, 10}, POINT{30, 30});
    EXPECT_FALSE(wnd.result);
    EXPECT_EQ(wnd.tracker.m_rect, before);
    // The release of a drag nobody tracked reaches the window.
    EXPECT_EQ(wnd.releases, 2);
    wnd.DestroyWindow();
}

TEST(RectTracker, RubberBandDrawsANewRectangleWithTheKeysOfThePress)
{
    CTrackingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    wnd.rubberBand = TRUE;
    AfxSimulateQueuedDrag(wnd.GetSafeHwnd(), POINT{120, 90}, POINT{50, 30}, FALSE, TRUE);
    EXPECT_TRUE(wnd.result);
    EXPECT_EQ(wnd.tracker.m_rect, CRect(50, 30, 120, 90));
    EXPECT_TRUE(wnd.pressFlags & MK_CONTROL);
    // Released where it started: no rectangle.
    AfxSimulateQueuedDrag(wnd.GetSafeHwnd(), POINT{60, 60}, POINT{60, 60});
    EXPECT_FALSE(wnd.result);
    wnd.DestroyWindow();
}

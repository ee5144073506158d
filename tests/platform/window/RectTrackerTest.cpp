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

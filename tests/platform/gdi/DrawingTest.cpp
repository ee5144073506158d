// Shapes, pens, brushes, mapping, clipping and blits drawn into memory bitmaps, with the
// pixels checked where position and colour are what the call promises.
#include "platform/gdi/DC.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory context over a white bitmap.
struct Canvas {
    // Destroyed after bitmap, which is declared later; the destructor therefore selects old back
    // first, so that the bitmap is free of the context when it goes.
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int w = 40, int h = 40)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, kWhite);
    }
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    // Counts within 40 by 40 unless told otherwise, the default size of the canvas; another canvas
    // needs its own size passed.
    int Count(COLORREF c, int w = 40, int h = 40)
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += dc.GetPixel(x, y) == c;
        return n;
    }
};

TEST(Drawing, RectangleOutlineCoversLeftTopAndInsideRightBottom)
{
    Canvas c;
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    c.dc.SelectObject(&pen);
    c.dc.SelectObject(&brush);
    c.dc.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(c.At(10, 10), kRed);
    EXPECT_EQ(c.At(19, 19), kRed);
    EXPECT_EQ(c.At(19, 10), kRed);
    EXPECT_EQ(c.At(20, 20), kWhite);
    EXPECT_EQ(c.At(20, 15), kWhite);
    EXPECT_EQ(c.At(9, 15), kWhite);
    EXPECT_EQ(c.At(15, 15), kBlue);
    // A 10 by 10 square has 4 * 10 - 4 = 36 border pixels, and the brush fills the 8 by 8 inside.
    EXPECT_EQ(c.Count(kRed), 36);
    EXPECT_EQ(c.Count(kBlue), 64);
    c.dc.SelectStockObject(BLACK_PEN);
    c.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(Drawing, NullPenRectangleIsOnePixelSmaller)
{
    Canvas c;
    CBrush brush(kBlue);
    c.dc.SelectStockObject(NULL_PEN);
    CBrush* old = c.dc.SelectObject(&brush);
    c.dc.Rectangle(10, 10, 20, 20);
    // With no border drawn, the fill covers 9 by 9 pixels, 10 to 18 each way: the row and column
    // next to the right and bottom edges stay empty.
    EXPECT_EQ(c.Count(kBlue), 81);
    EXPECT_EQ(c.At(18, 18), kBlue);
    EXPECT_EQ(c.At(19, 19), kWhite);
    c.dc.SelectObject(old);
}

TEST(Drawing, LineLeavesOutItsLastPoint)
{
    Canvas c;
    CPen pen(PS_SOLID, 1, kRed);
    c.dc.SelectObject(&pen);
    c.dc.MoveTo(5, 5);
    c.dc.LineTo(15, 5);
    EXPECT_EQ(c.At(5, 5), kRed);
    EXPECT_EQ(c.At(14, 5), kRed);
    EXPECT_EQ(c.At(15, 5), kWhite);
    EXPECT_EQ(c.Count(kRed), 10);
    // The position still moves to the end point that was not painted, so a following LineTo would
    // start there and leave no gap.
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(15, 5));
    c.dc.SelectStockObject(BLACK_PEN);
}

TEST(Drawing, FillSolidRectExcludesRightAndBottom)
{
    Canvas c;
    c.dc.FillSolidRect(CRect(2, 3, 7, 9), kRed);
    // 5 columns by 6 rows: 7 - 2 and 9 - 3.
    EXPECT_EQ(c.Count(kRed), 30);
    EXPECT_EQ(c.At(2, 3), kRed);
    EXPECT_EQ(c.At(6, 8), kRed);
    EXPECT_EQ(c.At(7, 8), kWhite);
    // The background colour is left as it was: opaque text drawn after the fill sits on white.
    EXPECT_EQ(c.dc.GetBkColor(), kWhite);
    c.dc.SetBkMode(OPAQUE);
    c.dc.TextOut(10, 10, "Wide");
    EXPECT_EQ(c.Count(kRed), 30);
}

TEST(Drawing, EllipseAndPolygonFillTheirInside)
{
    Canvas c;
    CBrush brush(kBlue);
    // Without an outline, only the brush can colour the pixels read below.
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.SelectObject(&brush);
    c.dc.Ellipse(0, 0, 40, 40);
    EXPECT_EQ(c.At(20, 20), kBlue);
    // Corners of the bounding box lie outside the curve.
    EXPECT_EQ(c.At(1, 1), kWhite);
    EXPECT_EQ(c.At(38, 38), kWhite);
    c.dc.FillSolidRect(0, 0, 40, 40, kWhite);
    POINT tri[] = {{0, 0}, {30, 0}, {0, 30}};
    c.dc.Polygon(tri, 3);
    // The slanted side runs along x + y = 30: (5, 5) adds up to 10 and is inside, (25, 25) to 50
    // and is not.
    EXPECT_EQ(c.At(5, 5), kBlue);
    EXPECT_EQ(c.At(25, 25), kWhite);
    c.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(Drawing, SaveAndRestoreBringBackObjectsAndColours)
{
    Canvas c;
    CPen pen(PS_SOLID, 1, kRed);
    // The returned number names this saved state, and RestoreDC takes it to go back to the state
    // before the changes below.
    int saved = c.dc.SaveDC();
    c.dc.SelectObject(&pen);
    c.dc.SetTextColor(kBlue);
    c.dc.SetMapMode(MM_LOMETRIC);
    EXPECT_TRUE(c.dc.RestoreDC(saved));
    EXPECT_EQ(c.dc.GetTextColor(), kBlack);
    EXPECT_EQ(c.dc.GetMapMode(), MM_TEXT);
    LOGPEN lp{};
    c.dc.GetCurrentPen()->GetLogPen(&lp);
    // The pen selected after SaveDC is gone again and the context's default black one is back.
    EXPECT_EQ(lp.lopnColor, kBlack);
    // Restoring removed the saved state, so its number cannot be used twice.
    EXPECT_FALSE(c.dc.RestoreDC(saved));
}

TEST(Drawing, DeletingASelectedPenKeepsTheContextWorking)
{
    Canvas c;
    auto* pen = new CPen(PS_SOLID, 1, kRed);
    c.dc.SelectObject(pen);
    delete pen;
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(5, 0);
    // The line is red although its CPen is already deleted: a selected pen must remain usable by
    // the context until another one replaces it.
    EXPECT_EQ(c.At(0, 0), kRed);
    c.dc.SelectStockObject(BLACK_PEN);
}

TEST(Drawing, MappingModesConvertBetweenLogicalAndDevice)
{
    Canvas c;
    CDCWithPPIOverride dummy;
    int ppi = c.dc.GetDeviceCaps(LOGPIXELSX);
    // A unit is a hundredth of an inch and y grows upwards, so 100 units are one inch, ppi pixels,
    // and -100 lies below the origin at a positive device y.
    c.dc.SetMapMode(MM_LOENGLISH);
    POINT p{100, -100};
    c.dc.LPtoDP(&p);
    EXPECT_EQ(p.x, ppi);
    EXPECT_EQ(p.y, ppi);
    c.dc.DPtoLP(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, -100);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(100, 100);
    c.dc.SetViewportExt(50, 25);
    c.dc.SetViewportOrg(10, 10);
    POINT q{100, 100};
    c.dc.LPtoDP(&q);
    // Scaled by viewport over window extent, then moved by the viewport origin: 100 * 50 / 100 +
    // 10 = 60, and 100 * 25 / 100 + 10 = 35.
    EXPECT_EQ(q.x, 60);
    EXPECT_EQ(q.y, 35);
    c.dc.SetMapMode(MM_TEXT);
}

// Coordinates a recorded picture may hold anywhere in 32 bits: sums and scalings are worked in
// 64 bits and kept within the device range, +-2^27, never wrapped round.
TEST(Drawing, CoordinatesBeyondTheDeviceRangeAreClampedNotWrapped)
{
    constexpr LONG kLimit = 1 << 27;
    Canvas c;
    c.dc.SetViewportOrg(10, -10);
    // 10 + INT_MAX and -10 + INT_MIN both leave the range of int. Wrapped round they would change
    // sign; clamped, each keeps its direction.
    c.dc.OffsetViewportOrg(INT_MAX, INT_MIN);
    EXPECT_EQ(c.dc.GetViewportOrg(), CPoint(kLimit, -kLimit));
    // Each origin goes back to zero before the scaling is tested, as it would otherwise shift the
    // points converted there.
    c.dc.SetViewportOrg(0, 0);
    c.dc.SetWindowOrg(-5, 5);
    c.dc.OffsetWindowOrg(INT_MIN, INT_MAX);
    EXPECT_EQ(c.dc.GetWindowOrg(), CPoint(-kLimit, kLimit));
    c.dc.SetWindowOrg(0, 0);

    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1, 1);
    c.dc.SetViewportExt(1000000, 1000000);
    POINT p{100000, -100000};
    c.dc.LPtoDP(&p);
    // 100000 * 1000000 is 10^11, far beyond 2^27 = 134217728.
    EXPECT_EQ(p.x, kLimit);
    EXPECT_EQ(p.y, -kLimit);
    SIZE s{INT_MAX, 3};
    c.dc.LPtoDP(&s);
    EXPECT_EQ(s.cx, kLimit);
    // Each member is clamped by itself: 3 * 1000000 is within range and stays exact beside the
    // clamped width.
    EXPECT_EQ(s.cy, 3000000);
    // Drawing there draws nothing and breaks nothing.
    c.dc.Rectangle(-INT_MAX, -INT_MAX, INT_MAX, INT_MAX);
    c.dc.OffsetClipRgn(INT_MIN, INT_MIN);
    // Text mode and no clip region again, so the fills below count in pixels and only their own
    // position can keep them off the canvas.
    c.dc.SetMapMode(MM_TEXT);
    c.dc.SelectClipRgn(nullptr);
    // A block fill whose position and extent a picture gives near the ends of 32 bits: the sum
    // is worked beyond int and the block stays where it is, off the canvas.
    c.dc.PatBlt(INT_MAX, INT_MAX, INT_MAX, INT_MAX, BLACKNESS);
    c.dc.PatBlt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, BLACKNESS);
    EXPECT_EQ(c.Count(kBlack), 0);
    // The rows are on the canvas this time, but INT_MIN + INT_MAX = -1, so the block ends left of
    // column 0.
    c.dc.PatBlt(INT_MIN, 0, INT_MAX, 5, BLACKNESS);
    EXPECT_EQ(c.Count(kBlack), 0);
    // An ordinary block as a counter-check: of its columns -5 to 4 only 0 to 4 are on the canvas,
    // 5 by 5 pixels.
    c.dc.PatBlt(-5, 0, 10, 5, BLACKNESS);
    EXPECT_EQ(c.Count(kBlack), 5 * 5);
}

TEST(Drawing, ClippingLimitsDrawing)
{
    Canvas c;
    // Each call narrows the clip further: a 10 by 10 square, then less a 2 by 2 hole, leaves 96
    // pixels.
    c.dc.IntersectClipRect(10, 10, 20, 20);
    c.dc.ExcludeClipRect(12, 12, 14, 14);
    c.dc.FillSolidRect(0, 0, 40, 40, kRed);
    // Removed before reading, since GetPixel returns CLR_INVALID for a pixel outside the clip, and
    // (13, 13) lies in the hole.
    c.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(c.Count(kRed), 100 - 4);
    EXPECT_EQ(c.At(13, 13), kWhite);
    CRgn rgn;
    rgn.CreateEllipticRgn(0, 0, 40, 40);
    c.dc.SelectClipRgn(&rgn);
    CRect box;
    // An ellipse is no single rectangle, hence COMPLEXREGION; the box is the rectangle around it.
    EXPECT_EQ(c.dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 40, 40));
    c.dc.FillSolidRect(0, 0, 40, 40, kBlue);
    c.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(c.At(20, 20), kBlue);
    EXPECT_EQ(c.At(0, 0), kWhite);
}

TEST(Drawing, BitBltCopiesAndStretchBltScales)
{
    Canvas src(10, 10), dst(40, 40);
    src.dc.FillSolidRect(0, 0, 5, 10, kRed);
    src.dc.FillSolidRect(5, 0, 5, 10, kBlue);
    dst.dc.BitBlt(20, 20, 10, 10, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(20, 20), kRed);
    EXPECT_EQ(dst.At(29, 29), kBlue);
    EXPECT_EQ(dst.At(30, 30), kWhite);
    dst.dc.StretchBlt(0, 0, 20, 10, &src.dc, 0, 0, 10, 10, SRCCOPY);
    // Every source column becomes two, so the change from red to blue at column 5 moves to column
    // 10.
    EXPECT_EQ(dst.At(9, 5), kRed);
    EXPECT_EQ(dst.At(10, 5), kBlue);
    // Mirrored by a negative width.
    dst.dc.StretchBlt(19, 11, -20, 5, &src.dc, 0, 0, 10, 10, SRCCOPY);
    // Starting at 19 and running 20 pixels to the left covers columns 0 to 19, with the source's
    // red left edge at 19.
    EXPECT_EQ(dst.At(0, 12), kBlue);
    EXPECT_EQ(dst.At(19, 12), kRed);
}

TEST(Drawing, RasterOperationsCombineWithTheDestination)
{
    Canvas c;
    c.dc.FillSolidRect(0, 0, 10, 10, RGB(0xF0, 0x0F, 0x00));
    c.dc.PatBlt(0, 0, 10, 10, DSTINVERT);
    // Each channel is inverted by itself: F0 becomes 0F, 0F becomes F0 and 00 becomes FF.
    EXPECT_EQ(c.At(5, 5), RGB(0x0F, 0xF0, 0xFF));
    CPen pen(PS_SOLID, 1, RGB(0xFF, 0xFF, 0xFF));
    c.dc.SelectObject(&pen);
    // Exclusive or with a white pen flips every bit, so the line brings back the colour from
    // before the inversion.
    c.dc.SetROP2(R2_XORPEN);
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(10, 0);
    EXPECT_EQ(c.At(3, 0), RGB(0xF0, 0x0F, 0x00));
    c.dc.SetROP2(R2_COPYPEN);
    c.dc.SelectStockObject(BLACK_PEN);
}

TEST(Drawing, TwoColourBitmapsTakeTheTextAndBackgroundColours)
{
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(4, 1, 1, 1, nullptr));
    CBitmap* old = mono.SelectObject(&mask);
    mono.PatBlt(0, 0, 2, 1, WHITENESS);
    mono.PatBlt(2, 0, 2, 1, BLACKNESS);
    Canvas c;
    c.dc.SetTextColor(kRed);
    c.dc.SetBkColor(kBlue);
    c.dc.BitBlt(0, 0, 4, 1, &mono, 0, 0, SRCCOPY);
    // Copied to a colour bitmap, a white pixel of the mask takes the destination's background
    // colour and a black one its text colour.
    EXPECT_EQ(c.At(0, 0), kBlue);
    EXPECT_EQ(c.At(3, 0), kRed);
    mono.SelectObject(old);
}

TEST(Drawing, BrushThroughAOneBitMaskKeepsTheRestOfTheDestination)
{
    // The embossing of disabled pictures: the brush lands where the mask is black only.
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(4, 1, 1, 1, nullptr));
    CBitmap* old = mono.SelectObject(&mask);
    mono.PatBlt(0, 0, 2, 1, WHITENESS);
    mono.PatBlt(2, 0, 2, 1, BLACKNESS);
    Canvas c;
    c.dc.FillSolidRect(0, 0, 4, 1, kBlue);
    // White and black here turn the mask into all ones and all zeros, so each pixel comes wholly
    // from the destination or wholly from the brush.
    c.dc.SetBkColor(kWhite);
    c.dc.SetTextColor(kBlack);
    CBrush brush(kRed);
    CBrush* oldBrush = c.dc.SelectObject(&brush);
    ASSERT_TRUE(c.dc.BitBlt(0, 0, 4, 1, &mono, 0, 0, 0x00B8074A));
    EXPECT_EQ(c.At(1, 0), kBlue);
    EXPECT_EQ(c.At(2, 0), kRed);
    // Bit by bit: a mask of other colours mixes brush and destination.
    c.dc.SetBkColor(RGB(0, 0, 255));
    ASSERT_TRUE(c.dc.BitBlt(0, 0, 4, 1, &mono, 0, 0, 0x00B8074A));
    // The white half of the mask now counts as pure blue: where its bits are set, the
    // destination's blue stays, and where they are clear, red and green come from the brush.
    // Together 255, 0, 255.
    EXPECT_EQ(c.At(0, 0), RGB(255, 0, 255));
    c.dc.SelectObject(oldBrush);
    mono.SelectObject(old);
}

TEST(Drawing, StockObjectsAndSystemColours)
{
    LOGBRUSH lb{};
    // On success GetObject returns the number of bytes it wrote.
    ASSERT_EQ(GetObject(GetStockObject(BLACK_BRUSH), sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, kBlack);
    // An index that names no stock object gives null.
    EXPECT_EQ(GetStockObject(99), nullptr);
    EXPECT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
    // An index without a system colour gives 0, which is also the value of black, so the result
    // alone does not tell the two apart.
    EXPECT_EQ(GetSysColor(31), 0u);
    COLORREF c = 0;
    ASSERT_NE(GetSysColorBrush(COLOR_BTNFACE), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));
    (void)c;
}

}  // namespace

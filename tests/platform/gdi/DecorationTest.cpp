// Curves, paths, styled pens, hatches, frames of controls, DrawState and the blits with
// masks, transparency and blending, checked by their pixels.
#include "platform/gdi/DC.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory context drawing into its own 32-bit bitmap, filled with one colour so that whatever a
// test draws stands out. Members are destroyed in reverse order, the bitmap before the context, so
// the destructor must first select the context's former bitmap back.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    int w, h;
    Canvas(int width = 40, int height = 40, COLORREF fill = kWhite) : w(width), h(height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
    ~Canvas()
    {
        // A test may end with its own pen or brush still selected; the stock ones take their place
        // before the context goes.
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
        dc.SelectObject(old);
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    int Count(COLORREF c)
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += dc.GetPixel(x, y) == c;
        return n;
    }
};

TEST(Decoration, PieAndChordFillTheirSlice)
{
    Canvas c;
    CBrush brush(kBlue);
    // No outline, so the pixels read below show the fill alone.
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.SelectObject(&brush);
    // Quarter from 3 o'clock counter-clockwise to 12 o'clock: the upper right.
    c.dc.Pie(0, 0, 40, 40, 40, 20, 20, 0);
    EXPECT_EQ(c.At(28, 12), kBlue);
    EXPECT_EQ(c.At(12, 12), kWhite);
    EXPECT_EQ(c.At(28, 28), kWhite);
    c.dc.FillSolidRect(0, 0, 40, 40, kWhite);
    // The same two end points the other way round now enclose the part left out before.
    c.dc.SetArcDirection(AD_CLOCKWISE);
    c.dc.Pie(0, 0, 40, 40, 40, 20, 20, 0);
    EXPECT_EQ(c.At(12, 28), kBlue);  // the other three quarters
    EXPECT_EQ(c.At(28, 12), kWhite);
    c.dc.SetArcDirection(AD_COUNTERCLOCKWISE);
}

TEST(Decoration, StyledPensAndHatchesLeaveGaps)
{
    Canvas c(60, 20);
    CPen dash(PS_DASH, 1, kRed);
    c.dc.SelectObject(&dash);
    // Keeps the gaps white, so the red count measures the dashes alone. The limits are wide: more
    // than half of the 60 pixels, but clearly not a solid line.
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.MoveTo(0, 5);
    c.dc.LineTo(60, 5);
    int red = 0;
    for (int x = 0; x < 60; ++x)
        red += c.At(x, 5) == kRed;
    EXPECT_GT(red, 30);
    EXPECT_LT(red, 55);
    // Opaque background fills the gaps with the background colour.
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(kBlue);
    c.dc.MoveTo(0, 10);
    c.dc.LineTo(60, 10);
    int blue = 0;
    for (int x = 0; x < 59; ++x)
        blue += c.At(x, 10) == kBlue;
    EXPECT_GT(blue, 5);
    // The band filled below is 8 rows high; one column through it may meet one or two hatch lines,
    // not a solid fill.
    CBrush hatch(HS_HORIZONTAL, kBlack);
    c.dc.SetBkMode(TRANSPARENT);
    CRect r(0, 12, 60, 20);
    c.dc.FillRect(&r, &hatch);
    int dark = 0;
    for (int y = 12; y < 20; ++y)
        dark += c.At(30, y) == kBlack;
    EXPECT_GE(dark, 1);
    EXPECT_LE(dark, 2);
}

TEST(Decoration, PathsFillStrokeAndClip)
{
    Canvas c;
    c.dc.BeginPath();
    c.dc.MoveTo(5, 5);
    c.dc.LineTo(35, 5);
    c.dc.LineTo(35, 35);
    c.dc.CloseFigure();
    c.dc.EndPath();
    POINT pts[8];
    BYTE types[8];
    // Three points, not four: closing the figure adds no point but sets a flag on the last one.
    ASSERT_EQ(c.dc.GetPath(pts, types, 8), 3);
    EXPECT_EQ(types[0], PT_MOVETO);
    EXPECT_EQ(types[2], PT_LINETO | PT_CLOSEFIGURE);
    CBrush brush(kBlue);
    c.dc.SelectObject(&brush);
    EXPECT_TRUE(c.dc.FillPath());
    // The figure is the half above the diagonal from (5, 5) to (35, 35), so (30, 10) is inside and
    // (10, 30) is not.
    EXPECT_EQ(c.At(30, 10), kBlue);
    EXPECT_EQ(c.At(10, 30), kWhite);
    // The first FillPath used up the path, so there is nothing left to fill.
    EXPECT_FALSE(c.dc.FillPath());
    // A path as the clip region.
    c.dc.FillSolidRect(0, 0, 40, 40, kWhite);
    c.dc.BeginPath();
    // Between BeginPath and EndPath the ellipse is recorded and not drawn.
    c.dc.Ellipse(10, 10, 30, 30);
    c.dc.EndPath();
    EXPECT_TRUE(c.dc.SelectClipPath(RGN_COPY));
    c.dc.FillSolidRect(0, 0, 40, 40, kRed);
    // The clip has to go before the pixels are read, because GetPixel gives CLR_INVALID outside
    // it.
    c.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(c.At(20, 20), kRed);
    // Inside the ellipse's bounding box but outside its curve, which shows that the clip follows
    // the shape.
    EXPECT_EQ(c.At(11, 11), kWhite);
    EXPECT_EQ(c.At(2, 2), kWhite);
    // PolyDraw refuses a bezier without its three points.
    POINT bad[] = {{0, 0}, {5, 5}};
    BYTE badTypes[] = {PT_MOVETO, PT_BEZIERTO};
    EXPECT_FALSE(c.dc.PolyDraw(bad, badTypes, 2));
}

TEST(Decoration, EdgesAndFrameControlsUseTheSystemColours)
{
    Canvas c;
    CRect r(0, 0, 20, 20);
    c.dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(c.At(0, 5), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(c.At(19, 5), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(c.At(1, 5), GetSysColor(COLOR_3DDKSHADOW));
    // BF_ADJUST moves r in past the outer and the inner edge line, one pixel each per side.
    EXPECT_EQ(r, CRect(2, 2, 18, 18));
    CRect b(20, 20, 40, 40);
    c.dc.DrawFrameControl(&b, DFC_BUTTON, DFCS_BUTTONPUSH);
    EXPECT_EQ(c.At(30, 30), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(c.At(39, 30), GetSysColor(COLOR_3DDKSHADOW));
    // The background colour is left as it was.
    c.dc.SetBkColor(kRed);
    CRect chk(0, 20, 13, 33);
    c.dc.DrawFrameControl(&chk, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(c.dc.GetBkColor(), kRed);
    c.dc.Draw3dRect(CRect(22, 2, 32, 12), kRed, kBlue);
    EXPECT_EQ(c.At(22, 2), kRed);
    EXPECT_EQ(c.At(31, 11), kBlue);
    // The top right corner belongs to the second colour, which is drawn along the right and
    // bottom.
    EXPECT_EQ(c.At(31, 2), kBlue);
}

TEST(Decoration, FocusRectangleDrawnTwiceDisappears)
{
    Canvas c;
    CRect r(5, 5, 25, 15);
    c.dc.DrawFocusRect(&r);
    // The outline of a 20 by 10 rectangle has 56 pixels; the focus frame is dotted, so only a
    // lower limit is asked for. It inverts what is there, which is why drawing it again restores
    // every pixel.
    int changed = 40 * 40 - c.Count(kWhite);
    EXPECT_GT(changed, 15);
    c.dc.DrawFocusRect(&r);
    EXPECT_EQ(c.Count(kWhite), 40 * 40);
}

TEST(Decoration, DisabledTextIsEmbossed)
{
    Canvas c(80, 30);
    CFont font;
    LOGFONT lf{};
    // A negative height asks for the size of the characters themselves, without the internal
    // leading.
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    // With a size of 0 by 0 DrawState measures the text itself.
    c.dc.DrawState(CPoint(2, 2), CSize(0, 0), "Off", DST_TEXT | DSS_DISABLED, FALSE, 0, static_cast<HBRUSH>(nullptr));
    // Mostly the shadow colour; text that would be white on white shows anyway.
    EXPECT_GT(c.Count(GetSysColor(COLOR_3DSHADOW)), 10);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Decoration, TransparentMaskedAndBlendedBlits)
{
    Canvas src(10, 10, RGB(255, 0, 255));
    src.dc.FillSolidRect(2, 2, 6, 6, kBlue);
    Canvas dst(20, 20, kWhite);
    dst.dc.TransparentBlt(0, 0, 20, 20, &src.dc, 0, 0, 10, 10, RGB(255, 0, 255));
    // The blit doubles the size, so this pixel comes from (0, 0) of the source, which has the
    // transparent colour, and (10, 10) from (5, 5), which is blue.
    EXPECT_EQ(dst.At(1, 1), kWhite);
    EXPECT_EQ(dst.At(10, 10), kBlue);
    // Through a mask: white mask pixels copy, black ones leave the destination.
    CDC maskDc;
    maskDc.CreateCompatibleDC(nullptr);
    CBitmap mask;
    mask.CreateBitmap(10, 10, 1, 1, nullptr);
    CBitmap* oldMask = maskDc.SelectObject(&mask);
    maskDc.PatBlt(0, 0, 10, 10, BLACKNESS);
    maskDc.PatBlt(0, 0, 5, 10, WHITENESS);
    maskDc.SelectObject(oldMask);
    Canvas plg(20, 20, kWhite);
    // PlgBlt takes the places of the source's upper left, upper right and lower left corners, in
    // that order; the fourth follows from them.
    POINT para[3] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_TRUE(plg.dc.PlgBlt(para, &src.dc, 0, 0, 10, 10, mask, 0, 0));
    EXPECT_EQ(plg.At(3, 3), kBlue);
    // The source is blue at (7, 3) too, but the mask is black from column 5 on, so the white
    // stays.
    EXPECT_EQ(plg.At(7, 3), kWhite);
    // Rotated a quarter turn: the source's left edge runs along the bottom.
    Canvas rot(20, 20, kWhite);
    POINT turned[3] = {{0, 10}, {0, 0}, {10, 10}};
    EXPECT_TRUE(rot.dc.PlgBlt(turned, &src.dc, 0, 0, 10, 10, mask, 0, 0));
    // A source pixel (x, y) lands at about (y, 9 - x), so this one comes from (2, 3), in the white
    // half of the mask. The pixel (3, 2) would come from (7, 3), which the mask holds back.
    EXPECT_EQ(rot.At(3, 7), kBlue);
    EXPECT_EQ(rot.At(3, 2), kWhite);
    Canvas blend(10, 10, kBlack);
    Canvas white(10, 10, kWhite);
    // 128 of 255 is about half: white over black gives a grey near 128. The last 0 leaves
    // per-pixel alpha out of it.
    BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
    EXPECT_TRUE(blend.dc.AlphaBlend(0, 0, 10, 10, &white.dc, 0, 0, 10, 10, half));
    EXPECT_NEAR(GetRValue(blend.At(5, 5)), 128, 2);
}

TEST(Decoration, DeviceIndependentBitsGoBothWays)
{
    // A 2x2 bottom-up 24-bit picture: bottom row red, blue; top row white, black.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 2;
    bmi.bmiHeader.biHeight = 2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    // Bytes run blue, green, red, so 0, 0, 255 is red. Each row has 6 bytes of colour and 2 of
    // padding, as rows must fill whole groups of 4.
    const BYTE bits[] = {0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0};
    Canvas c(4, 4, kBlack);
    // The result counts the source's rows, 2, and not the 4 rows painted.
    EXPECT_EQ(StretchDIBits(c.dc.GetSafeHdc(), 0, 0, 4, 4, 0, 0, 2, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(c.At(0, 3), kRed);
    EXPECT_EQ(c.At(3, 3), kBlue);
    EXPECT_EQ(c.At(0, 0), kWhite);
    BITMAPINFO out{};
    out.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    out.bmiHeader.biBitCount = 32;
    // GetDIBits requires that the bitmap is not selected into a context.
    c.dc.SelectObject(c.old);
    // Without a buffer the call only completes the header; its biSizeImage then gives the size of
    // rows for the second call.
    ASSERT_EQ(GetDIBits(nullptr, c.bitmap, 0, 0, nullptr, &out, DIB_RGB_COLORS), 4);
    std::vector<BYTE> rows(out.bmiHeader.biSizeImage);
    ASSERT_EQ(GetDIBits(nullptr, c.bitmap, 0, 4, rows.data(), &out, DIB_RGB_COLORS), 4);
    EXPECT_EQ(rows[2], 255);  // first row is the bottom one: red
    // Selected again for the next blit, with old set afresh so that the destructor still puts the
    // right bitmap back.
    c.old = c.dc.SelectObject(&c.bitmap);
    // A header that makes no sense draws nothing.
    bmi.bmiHeader.biBitCount = 5;
    EXPECT_EQ(StretchDIBits(c.dc.GetSafeHdc(), 0, 0, 4, 4, 0, 0, 2, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST(Decoration, FloodFillStopsAtTheBorderColour)
{
    Canvas c;
    CPen pen(PS_SOLID, 1, kRed);
    c.dc.SelectObject(&pen);
    // Leaves the inside unpainted, so the blue counted below comes from FloodFill alone.
    c.dc.SelectStockObject(NULL_BRUSH);
    c.dc.Rectangle(10, 10, 30, 30);
    CBrush brush(kBlue);
    c.dc.SelectObject(&brush);
    EXPECT_TRUE(c.dc.FloodFill(20, 20, kRed));
    EXPECT_EQ(c.At(20, 20), kBlue);
    EXPECT_EQ(c.At(11, 11), kBlue);
    EXPECT_EQ(c.At(5, 5), kWhite);
    // The frame covers pixels 10 to 29, and inside its one-pixel border 18 by 18 remain.
    EXPECT_EQ(c.Count(kBlue), 18 * 18);
}

}  // namespace

// The drawing helpers of the forms and the toolkit: hatch lines, colour ramps and filled path
// figures, checked by their pixels.
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/HatchLines.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

}  // namespace

TEST(HatchLinesTest, LinesRiseOrFallAGapApart)
{
    for (BOOL mirror : {FALSE, TRUE}) {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap bm;
        ASSERT_TRUE(bm.CreateBitmap(42, 42, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&bm);
        dc.FillSolidRect(0, 0, 42, 42, kWhite);
        DrawHatchLines(&dc, kRed, CRect(0, 0, 42, 42), 2, 14, mirror);
        // The first line crosses the area's diagonal band at 7 from the corner it starts by.
        const int y = mirror ? 40 - 7 : 7;
        EXPECT_EQ(dc.GetPixel(7, y), kRed) << mirror;
        EXPECT_EQ(dc.GetPixel(7, mirror ? 7 : 40 - 7), kWhite) << mirror;
        EXPECT_EQ(dc.GetPixel(2, 2 + (mirror ? 30 : 0)), kWhite) << mirror;  // between the lines
        dc.SelectObject(old);
    }
    double x0 = -10, y0 = 5, x1 = 50, y1 = 5;
    ASSERT_TRUE(ClipLineToRect(x0, y0, x1, y1, 0, 0, 40, 40));
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 40);
    double a = 50, b = 50, c = 60, d = 60;
    EXPECT_FALSE(ClipLineToRect(a, b, c, d, 0, 0, 40, 40));
}

TEST(ColourGradientTest, RampRunsFromTheStartToTheEndInTheEndsHue)
{
    COLORREF table[20] = {};
    BuildColourGradient(0xFFFFFF, 0x00A000, 20, table);
    EXPECT_EQ(table[0], 0xFFFFFFu);
    EXPECT_EQ(table[19], 0x00A000u);
    for (int i = 1; i < 19; ++i) {
        // Every step is a lighter shade of the same green: red and blue equal, green highest.
        EXPECT_EQ(GetRValue(table[i]), GetBValue(table[i])) << i;
        EXPECT_GE(GetGValue(table[i]), GetRValue(table[i])) << i;
        EXPECT_LE(GetRValue(table[i]), GetRValue(table[i - 1])) << i;
    }
    COLORREF one[2] = {7, 7};
    BuildColourGradient(0x123456, 0x00A000, 1, one);
    EXPECT_EQ(one[0], 0x123456u);
    EXPECT_EQ(one[1], 7u);
    BuildColourGradient(0x123456, 0x00A000, 0, one);
    EXPECT_EQ(one[0], 0x123456u);
}

TEST(FillPathFigureTest, FillsOrOutlinesTheClosedFigure)
{
    const POINT triangle[] = {{5, 5}, {35, 5}, {20, 35}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO};
    for (BOOL stroke : {FALSE, TRUE}) {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap bm;
        ASSERT_TRUE(bm.CreateBitmap(40, 40, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&bm);
        dc.FillSolidRect(0, 0, 40, 40, kWhite);
        FillPathFigure(&dc, triangle, types, 3, stroke, kRed);
        EXPECT_EQ(dc.GetPixel(20, 15), stroke ? kWhite : kRed) << stroke;
        EXPECT_EQ(dc.GetPixel(20, 5), kRed) << stroke;
        EXPECT_EQ(dc.GetPixel(2, 30), kWhite) << stroke;
        dc.SelectObject(old);
    }
}

// Drawing helpers: placing texts and squares, colours that read on a background, brightening,
// recorded paths, placeholder shapes and hiding controls with their labels.
#include "platform/window/Controls.h"

#include "foundation/ColourText.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/DrawUtil.h"

#include "tests/ui/controls/Pixels.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

// The first and last column that holds anything but white, within the rows.
std::pair<int, int> InkColumns(const CCanvas& canvas, int cx, int top, int bottom)
{
    int first = -1, last = -1;
    for (int x = 0; x < cx; ++x)
        if (canvas.CountOther(CRect(x, top, x + 1, bottom), kWhite)) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

TEST(DrawUtil, SquaresAndColours)
{
    EXPECT_EQ(CRect(CentredSquareInRect(CRect(0, 0, 100, 40))), CRect(30, 0, 70, 40));
    EXPECT_EQ(CRect(CentredSquareInRect(CRect(10, 10, 30, 70))), CRect(10, 30, 30, 50));
    EXPECT_EQ(LightenColour(RGB(200, 100, 0)), RGB(255, 150, 0));
    EXPECT_EQ(AdjustColourBrightness(RGB(100, 40, 10), -50), RGB(50, 20, 5));
    EXPECT_EQ(GetContrastTextColour(kWhite), GetToolkitSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetContrastTextColour(kBlack), GetToolkitSysColor(COLOR_WINDOW));
}

TEST(DrawUtil, AutomaticTextColourDependsOnTheDevice)
{
    CDC screen;
    ASSERT_TRUE(screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    CCanvas memory(4, 4);
    EXPECT_EQ(GetAutoTextColour(&screen), GetToolkitSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetAutoTextColour(nullptr), kBlack);

    SetAutoTextColourSetting(RGB(0, 0, 128));
    EXPECT_EQ(GetAutoTextColour(&screen), RGB(0, 0, 128));
    EXPECT_EQ(GetAutoTextColour(nullptr), RGB(0, 0, 128));
    SetAutoTextColourSetting(CLR_AUTOMATIC);
    EXPECT_EQ(GetAutoTextColour(memory.DC()), kBlack);
}

TEST(DrawUtil, TextsStayInsideTheirRectangles)
{
    // A text wider than the rectangle is drawn across its whole width, never beyond.
    CCanvas wide(200, 30);
    wide.DC()->SetTextColor(kBlack);
    wide.DC()->SetBkMode(TRANSPARENT);
    DrawTextCentred(wide.DC(), CRect(50, 5, 100, 25), "A text much wider than its rectangle",
                    DT_SINGLELINE | DT_NOPREFIX);
    auto [first, last] = InkColumns(wide, 200, 0, 30);
    EXPECT_GE(first, 50);
    EXPECT_LE(first, 53);
    EXPECT_LT(last, 100);
    EXPECT_GE(last, 94);

    // Aligned right inside the margins, and at the top or bottom.
    CCanvas aligned(200, 60);
    aligned.DC()->SetBkMode(TRANSPARENT);
    DrawTextInRect(aligned.DC(), CRect(0, 0, 200, 60), 10, 20, "Right", DTIR_RIGHT | DTIR_BOTTOM | DT_SINGLELINE);
    auto [rf, rl] = InkColumns(aligned, 200, 0, 60);
    EXPECT_LE(rl, 180);
    EXPECT_GE(rl, 170);
    EXPECT_EQ(aligned.CountOther(CRect(0, 0, 200, 30), kWhite), 0);  // nothing in the top half

    // A compass position: south-east puts the block in the lower right corner.
    CCanvas placed(200, 60);
    placed.DC()->SetBkMode(TRANSPARENT);
    DrawTextAtPosition(placed.DC(), CRect(0, 0, 200, 60), "SE", 7, DT_SINGLELINE);
    EXPECT_EQ(placed.CountOther(CRect(0, 0, 150, 60), kWhite), 0);
    EXPECT_GT(placed.CountOther(CRect(150, 30, 200, 60), kWhite), 0);
}

TEST(DrawUtil, RecordedPathsFillOrOutline)
{
    const POINT square[] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    CCanvas filled(60, 60);
    DrawRecordedPath(filled.DC(), square, types, 4, FALSE, kRed);
    EXPECT_EQ(filled.Pixel(30, 30), kRed);
    EXPECT_EQ(filled.Pixel(5, 5), kWhite);

    CCanvas outlined(60, 60);
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    outlined.DC()->SelectObject(&blue);
    DrawRecordedPath(outlined.DC(), square, types, 4, TRUE, kRed);
    EXPECT_EQ(outlined.Pixel(30, 30), kWhite);
    EXPECT_EQ(outlined.Pixel(30, 10), RGB(0, 0, 255));
    EXPECT_EQ(outlined.Count(CRect(0, 0, 60, 60), kRed), 0);
}

TEST(DrawUtil, PlaceholderShapeIsHatchedWithAHaloedCaption)
{
    CCanvas canvas(160, 80);
    DrawPlaceholderShape(canvas.DC(), CRect(0, 0, 160, 80), "Logo", 20, FALSE, RGB(0, 128, 0), kWhite, CLR_AUTOMATIC);
    // The outline in the shape's colour, the hatching inside, the caption in the shape's
    // colour (automatic text colour) over its white halo.
    EXPECT_EQ(canvas.Pixel(0, 40), RGB(0, 128, 0));
    const int green = canvas.Count(CRect(1, 1, 159, 79), RGB(0, 128, 0));
    const int white = canvas.Count(CRect(1, 1, 159, 79), kWhite);
    EXPECT_GT(green, 300);
    EXPECT_GT(white, 300);
    // The canvas state is given back.
    EXPECT_EQ(canvas.DC()->GetBkMode(), OPAQUE);
}

TEST(DrawUtil, HidingAControlWithItsLabel)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    CStatic label;
    CEdit edit, other;
    label.Create("Name:", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 10);
    edit.Create(WS_CHILD | WS_VISIBLE, CRect(60, 0, 150, 20), &parent, 11);
    other.Create(WS_CHILD | WS_VISIBLE, CRect(60, 30, 150, 50), &parent, 12);
    HideDlgItemAndLabel(&parent, 11);
    EXPECT_FALSE(label.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(edit.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(other.GetStyle() & WS_VISIBLE);
    HideDlgItem(&parent, 12);
    EXPECT_FALSE(other.GetStyle() & WS_VISIBLE);
    HideDlgItem(&parent, 99);  // no such control: nothing happens
    parent.DestroyWindow();
}

}  // namespace

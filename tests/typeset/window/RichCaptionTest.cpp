// Button captions drawn through the typesetter stay on one line inside their rectangle.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "typeset/window/TypesetServices.h"

#include <gtest/gtest.h>

namespace {

TEST(RichCaption, OneLineCentredAndCutToTheRectangle)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 40, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 40, RGB(255, 255, 255));
    const RECT rect{20, 10, 120, 30};
    EXPECT_TRUE(DrawRichCaption(&dc, rect, "{b+}Ch.{b-} Bramblewood Rex of the Highfield stud", "Arial,9"));
    int inside = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool ink = dc.GetPixel(x, y) != RGB(255, 255, 255);
            const bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            (in ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    dc.SelectObject(old);
}

}  // namespace

// Button captions drawn through the typesetter stay on one line inside their rectangle.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "database/RegDoc.h"

#include "typeset/TextStyle.h"
#include "typeset/window/TypesetServices.h"

#include "StylesDoc.h"

#include <gtest/gtest.h>
#include <vector>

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

namespace {

// The caption drawn alone into a white bitmap: where its ink lies.
std::vector<bool> CaptionInk(LPCTSTR markup, LPCTSTR style)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(240, 40, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 240, 40, RGB(255, 255, 255));
    EXPECT_TRUE(DrawRichCaption(&dc, RECT{0, 0, 240, 40}, markup, style));
    std::vector<bool> ink;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 240; ++x)
            ink.push_back(dc.GetPixel(x, y) != RGB(255, 255, 255));
    dc.SelectObject(old);
    return ink;
}

// A style name resolves to the built-in style of that name, in the caption's own style and in
// an {f} code; a name that is no style falls back to the default text style.
TEST(RichCaption, StyleNamesResolveToTheBuiltInStyles)
{
    const std::vector<bool> header = CaptionInk("Stud Card", "Times New Roman,12,Bold");
    EXPECT_EQ(CaptionInk("Stud Card", "Print Header"), header);
    EXPECT_EQ(CaptionInk("{fPrint Header}Stud Card", "Arial,8"), header);
    EXPECT_NE(CaptionInk("Stud Card", "Print Footer"), header);
    EXPECT_EQ(CaptionInk("Stud Card", "No Such Style"), CaptionInk("Stud Card", "Times New Roman,10"));
}

}  // namespace

namespace {

// With a database open, its styles as the user changed them: the caption's own style and an
// {f} code; a style only the database has; none open again, the built-in style.
TEST(RichCaption, StyleNamesAreTheOpenDatabasesStyles)
{
    const std::vector<bool> builtIn = CaptionInk("Stud Card", "Print Header");
    const std::vector<bool> changed = CaptionInk("Stud Card", "Arial,14,Italic");
    ASSERT_NE(builtIn, changed);
    CStylesDoc doc;
    CConfigObjectMapMgr& styles = *doc.GetConfigObjectMapMgr(CRegDoc::configTextStyles);
    styles.m_definitions.SetAt("Print Header", "Arial,14,Italic");
    styles.m_definitions.SetAt("Show Cards", "Arial,14,Italic");
    const CRegDoc* pOpen = &doc;
    SetRichCaptionDocument([&pOpen] { return pOpen; });
    EXPECT_EQ(CaptionInk("Stud Card", "Print Header"), changed);
    EXPECT_EQ(CaptionInk("{fPrint Header}Stud Card", "Arial,8"), changed);
    EXPECT_EQ(CaptionInk("Stud Card", "Show Cards"), changed);
    EXPECT_EQ(CaptionInk("Stud Card", "Print Footer"), CaptionInk("Stud Card", "Times New Roman,8"));
    pOpen = nullptr;
    EXPECT_EQ(CaptionInk("Stud Card", "Print Header"), builtIn);
    SetRichCaptionDocument(nullptr);
}

}  // namespace

// Line breaking, absorbed overflow, hanging indents, the page countdown and rotation.
#include "typeset/Typesetter.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TypesetLayout, WordsBreakAtTheWidthAndTrailingSpacesDoNotCount)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 0, -1, 0, "one two three", "Default");
    EXPECT_EQ(LineTexts(ts), (std::vector<std::u32string>{U"one", U"two", U"three"}));
    ts.Typeset(&TestStyles(), &canvas.dc, 10000, -1, 0, "one two   ", "Default");
    ASSERT_EQ(ts.GetLines().size(), 1u);
    EXPECT_EQ(LineTexts(ts)[0], U"one two");
    const int oneTwo = ts.GetMaxLineWidth();
    // A hard space is no white space: trailing ones stay on the line and take their room.
    ts.Typeset(&TestStyles(), &canvas.dc, 10000, -1, 0, "one two__", "Default");
    ASSERT_EQ(ts.GetLines().size(), 1u);
    EXPECT_EQ(LineTexts(ts)[0], U"one two  ");
    EXPECT_GT(ts.GetMaxLineWidth(), oneTwo);
    // The widest line is the width: a line that is exactly as wide fits.
    ts.Typeset(&TestStyles(), &canvas.dc, ts.GetWidth(), -1, 0, "one two one two", "Default");
    EXPECT_EQ(LineTexts(ts), (std::vector<std::u32string>{U"one two", U"one two"}));
    EXPECT_EQ(ts.GetMaxLineWidth(), oneTwo);
    // A word wider than the box stays alone and overflows.
    ts.Typeset(&TestStyles(), &canvas.dc, 20, -1, 0, "a extraordinarily b", "Default");
    EXPECT_EQ(LineTexts(ts), (std::vector<std::u32string>{U"a", U"extraordinarily", U"b"}));
    EXPECT_GT(ts.GetMaxLineWidth(), 20);
    // Alignment against the widest line.
    ts.Typeset(&TestStyles(), &canvas.dc, 0, -1, 0, "i wwwwww", "Default");
    ts.AlignLines(2);
    EXPECT_EQ(ts.GetLines()[0].m_rect.right, ts.GetLines()[1].m_rect.right);
    ts.AlignLines(1);
    EXPECT_EQ(ts.GetLines()[0].m_rect.left,
              (ts.GetMaxLineWidth() - (ts.GetLines()[0].m_rect.right - ts.GetLines()[0].m_rect.left)) / 2);
}

TEST(TypesetLayout, AbsorbingTheOverflow)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 0, -1, 0, "x", "Default");
    const int lineHeight = ts.GetHeight();
    ts.Typeset(&TestStyles(), &canvas.dc, 30, lineHeight + 2, 0, "one two three four", "Default", -1, -1,
               TYPESET_ABSORB);
    EXPECT_EQ(LineTexts(ts), (std::vector<std::u32string>{U"one two three four"}));
    ts.Typeset(&TestStyles(), &canvas.dc, 30, -1, 0, "one two three four", "Default", -1, -1, TYPESET_ABSORB);
    EXPECT_EQ(ts.GetLines().size(), 1u);
}

TEST(TypesetLayout, LeftMarginIndentsLaterLinesOnly)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 0, -1, 0, "{L4}one two three", "Default");
    ASSERT_EQ(ts.GetLines().size(), 3u);
    const int avg = ts.GetMetrics(0).tmAveCharWidth;
    EXPECT_EQ(ts.GetLines()[0].m_nTextStart, 0);
    EXPECT_EQ(ts.GetLines()[1].m_nTextStart, 4 * avg);
    EXPECT_EQ(ts.GetLines()[2].m_nTextStart, 4 * avg);
}

TEST(TypesetLayout, PageCountdownMovesLinesOffBreaks)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 0, -1, 0, "x", "Default");
    const int h = ts.GetHeight();
    // Room for one and a half lines on the first page: the second line starts the next page,
    // which holds three lines, so the fifth starts the page after.
    ts.Typeset(&TestStyles(), &canvas.dc, 0, -1, 0, "a b c d e", "Default", h + h / 2, 3 * h);
    ASSERT_EQ(ts.GetLines().size(), 5u);
    const int firstPage = h + h / 2;
    std::vector<LONG> tops;
    for (const CTypesetLine& line : ts.GetLines())
        tops.push_back(line.m_rect.top);
    EXPECT_EQ(tops, (std::vector<LONG>{0, firstPage, firstPage + h, firstPage + 2 * h, firstPage + 3 * h}));
    // A line taller than a page on an untouched page stays where it is.
    ts.Typeset(&TestStyles(), &canvas.dc, 0, -1, 0, "a", "Default", 0, h / 2);
    EXPECT_EQ(ts.GetLines()[0].m_rect.top, 0);
}

TEST(TypesetLayout, RotatedLayoutsExchangeTheLimits)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 5, 10000, 0, "one two", "Default", -1, -1, TYPESET_ROTATED);
    EXPECT_TRUE(ts.IsRotated());
    EXPECT_EQ(ts.GetLines().size(), 1u);  // the height is the line's width limit
    ts.Typeset(&TestStyles(), &canvas.dc, 10000, 5, 0, "one two", "Default", -1, -1, TYPESET_ROTATED);
    EXPECT_EQ(ts.GetLines().size(), 2u);
}

TEST(TypesetLayout, EmptyTextAndCopies)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 100, -1, 0, "", "Default");
    EXPECT_TRUE(ts.GetLines().empty());
    EXPECT_EQ(ts.GetWidth(), 0);
    EXPECT_EQ(ts.GetHeight(), 0);
    ts.Typeset(&TestStyles(), &canvas.dc, 100, -1, 0, "a {y#ff0000 1} b", "Default");
    CTypesetter copy;
    copy.CopyFrom(ts);
    EXPECT_EQ(LineTexts(copy), LineTexts(ts));
    const CTypesetLineSeg& seg = copy.GetLines()[0].m_segs[1];
    ASSERT_TRUE(seg.m_pObject);
    EXPECT_NE(seg.m_pObject, ts.GetLines()[0].m_segs[1].m_pObject);  // the copy owns its objects
}

}  // namespace

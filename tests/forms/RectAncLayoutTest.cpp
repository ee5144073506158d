// The geometry of the rectangular ancestor chart: columns, separators, insets, heights, cell
// paths and colours, and the sizes that leave no chart.
#include "forms/RectAncBoxLayout.h"

#include <gtest/gtest.h>

namespace {

CRectAncBoxData Settings(int n, int grid)
{
    CRectAncBoxData s;
    s.m_nGenerations = n;
    s.ResetWidths();
    s.m_nGridStyle = grid;
    return s;
}

CRectAncBoxLayout::CInput Input(int w, int h, int line = 2, int title = 20)
{
    CRectAncBoxLayout::CInput in;
    in.width = in.nominalWidth = w;
    in.height = in.nominalHeight = h;
    in.lineX = in.lineY = line;
    in.titleHeight = title;
    in.lineColour = 0x123456;
    return in;
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

}  // namespace

TEST(RectAncLayoutTest, TableColumnsFollowTheWidthsAndTheLastEndsAtTheRightEdge)
{
    for (int w : {600, 601, 777, 1003}) {
        CRectAncBoxLayout layout;
        ASSERT_TRUE(layout.Compute(TRUE, Settings(3, rag_table), Input(w, 800))) << w;
        const int inner = w - 2 * 2;
        EXPECT_EQ(layout.m_colWidth[0], inner * 20 / 100) << w;
        EXPECT_EQ(layout.m_colLeft[2] + layout.m_colWidth[2], w - 2) << w;
        EXPECT_EQ(layout.m_totalWidth, w);
        // The parents' cells span their column; the father above the mother.
        EXPECT_EQ(layout.m_cellRects[0].left, 2);
        EXPECT_EQ(Width(layout.m_cellRects[0]), layout.m_colWidth[0]);
        EXPECT_LT(layout.m_cellRects[0].bottom, layout.m_cellRects[1].top);
    }
}

TEST(RectAncLayoutTest, CellsCarryTheirRelationPathsAndGenderColours)
{
    CRectAncBoxData s = Settings(3, rag_table);
    s.m_nGenderCoded = 1;
    s.m_crMale = 0x0000ff;
    s.m_crFemale = 0x00ff00;
    CRectAncBoxLayout::CInput in = Input(600, 800);
    in.fatherPrefix = "Father";
    in.motherPrefix = "Father";
    CRectAncBoxLayout layout;
    ASSERT_TRUE(layout.Compute(FALSE, s, in));
    ASSERT_EQ(layout.m_cellRects.size(), 14u);
    EXPECT_EQ(layout.GetCellPath(0), "FatherFather");
    EXPECT_EQ(layout.GetCellPath(1), "FatherMother");
    EXPECT_EQ(layout.GetCellPath(3), "FatherFatherMother");
    EXPECT_EQ(layout.GetCellPath(13), "FatherMotherMotherMother");
    EXPECT_EQ(layout.m_cellColours[2], 0x0000ff);
    EXPECT_EQ(layout.m_cellColours[5], 0x00ff00);
    // The measuring layout collects no lines.
    EXPECT_TRUE(layout.m_lineRects.empty());

    // Without gender colours an automatic uniform colour falls back to the box's background,
    // and without one the cells are not filled.
    s.m_nGenderCoded = 0;
    in.boxBackground = 0xabcdef;
    ASSERT_TRUE(layout.Compute(FALSE, s, in));
    EXPECT_EQ(layout.m_cellColours[4], 0xabcdef);
    in.boxBackground = 0xff000000;
    ASSERT_TRUE(layout.Compute(FALSE, s, in));
    EXPECT_EQ(layout.m_cellColours[4], -1);
    EXPECT_EQ(layout.m_titleColours[0], -1);
}

TEST(RectAncLayoutTest, BoxesAreInsetByFewerLineWidthsTheMoreGenerations)
{
    // m = max(1, 8 - max(4, n)): 4, 4, 3, 2, 1, 1 for 3 to 8 generations.
    const int expected[] = {4, 4, 3, 2, 1, 1};
    for (int n = 3; n <= 8; ++n) {
        CRectAncBoxLayout layout;
        ASSERT_TRUE(layout.Compute(TRUE, Settings(n, rag_boxes), Input(4000, 8000, 1, 20))) << n;
        EXPECT_EQ(layout.m_insetX, expected[n - 3]) << n;
        EXPECT_EQ(layout.m_insetY, expected[n - 3]) << n;
    }
    CRectAncBoxLayout bracketed;
    ASSERT_TRUE(bracketed.Compute(TRUE, Settings(3, rag_bracketed), Input(4000, 8000, 1, 20)));
    // Bracketed lines are twice as thick and the inset four times as wide.
    EXPECT_EQ(bracketed.m_insetY, 4 * 2);
    EXPECT_EQ(bracketed.m_insetX, 4 * 2 * 4);
}

TEST(RectAncLayoutTest, VariableTableLinesThinOutwards)
{
    CRectAncBoxLayout layout;
    ASSERT_TRUE(layout.Compute(TRUE, Settings(5, rag_variable_table), Input(2000, 3000, 2)));
    EXPECT_EQ(layout.m_sepY[4], 2);
    EXPECT_EQ(layout.m_sepY[0], 10);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(layout.m_sepY[i], layout.m_sepY[i + 1] + 1) << i;
        EXPECT_GE(layout.m_sepX[i], layout.m_sepX[i + 1] + 1) << i;
    }
}

TEST(RectAncLayoutTest, HeightIsUsedDownToLessThanOneRowPerLastCell)
{
    for (int h : {700, 701, 715, 999}) {
        CRectAncBoxLayout layout;
        ASSERT_TRUE(layout.Compute(TRUE, Settings(4, rag_table), Input(600, h))) << h;
        EXPECT_LE(layout.m_totalHeight, h);
        EXPECT_LT(h - layout.m_totalHeight, 16) << h;
        // Each cell is two parent cells and the line between them.
        EXPECT_EQ(layout.m_cellHeight[0], 2 * layout.m_cellHeight[1] + layout.m_sepY[1]);
    }
}

TEST(RectAncLayoutTest, SizesWithoutRoomGiveNoChart)
{
    struct Case {
        const char* what;
        int w, h;
        double firstWidth;
    } cases[] = {
        {"zero width", 0, 800, 20},
        {"zero height", 600, 0, 20},
        {"negative size", -5, -5, 20},
        {"height below one unit per last cell", 600, 30, 20},
        {"a column truncated to nothing", 600, 800, 0.1},
    };
    for (const Case& c : cases) {
        CRectAncBoxData s = Settings(3, rag_table);
        s.m_widths[0].SetFromDouble(c.firstWidth);
        CRectAncBoxLayout layout;
        EXPECT_FALSE(layout.Compute(TRUE, s, Input(c.w, c.h))) << c.what;
        EXPECT_FALSE(layout.IsValid()) << c.what;
    }
    // A count the chart has no tables for is never laid out.
    for (int n : {0, 2, 9, 32}) {
        CRectAncBoxLayout layout;
        EXPECT_FALSE(layout.Compute(TRUE, Settings(n, rag_table), Input(600, 800))) << n;
    }
}

TEST(RectAncLayoutTest, ThicknessZeroDrawsNoLines)
{
    CRectAncBoxLayout layout;
    ASSERT_TRUE(layout.Compute(TRUE, Settings(3, rag_table), Input(600, 800, 0)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(layout.m_sepY[i], 0);
    EXPECT_TRUE(layout.m_lineRects.empty());
    // With lines every separator, the frame and the line under the titles are collected, in
    // the line colour.
    ASSERT_TRUE(layout.Compute(TRUE, Settings(3, rag_table), Input(600, 800, 2)));
    EXPECT_FALSE(layout.m_lineRects.empty());
    for (COLORREF c : layout.m_lineColours)
        EXPECT_EQ(c, 0x123456u);
}

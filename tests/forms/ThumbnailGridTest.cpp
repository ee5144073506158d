// The thumbnail grid of the decorative-text browser: cell sizes, hit tests, keys, scrolling.
#include "forms/ThumbnailGrid.h"

#include <gtest/gtest.h>

TEST(ThumbnailGridTest, CellsFromFixedColumnsOrTheStoredSize)
{
    CThumbnailGrid grid;
    grid.SetContent(7, 0, 2, 6.0);
    grid.Layout(600, 120);
    EXPECT_EQ(grid.m_cellWidth, 300);
    EXPECT_EQ(grid.m_cellHeight, 50);
    EXPECT_EQ(grid.m_nFullRows, 2);
    EXPECT_EQ(grid.m_nVisibleRows, 3);  // a partial row shows
    EXPECT_EQ(grid.m_nScrollMax, 2);    // four rows, two full ones shown

    // Too narrow for the fixed columns: the stored size stays (120 by 120 when too small).
    CThumbnailGrid narrow;
    narrow.SetDefaultCellSize(20, 200);
    narrow.SetContent(3, -1, 4, 2.0);
    narrow.Layout(190, 240);
    EXPECT_EQ(narrow.m_cellWidth, 120);
    EXPECT_EQ(narrow.m_nColumns, 1);
    EXPECT_EQ(narrow.m_nScrollMax, 1);

    RECT r = grid.GetCellRect(3);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(grid.HitTest(310, 60), 3);
    EXPECT_EQ(grid.HitTest(610, 10), -1);   // right of the last column
    EXPECT_EQ(grid.HitTest(310, 160), -1);  // cell 7 does not exist
}

TEST(ThumbnailGridTest, KeysStayInsideThePictures)
{
    CThumbnailGrid grid;
    grid.SetContent(5, 4, 3, 1.0);
    grid.Layout(300, 100);  // 3 columns of 100, one full row
    using K = CThumbnailGrid;
    struct {
        int from;
        CThumbnailGrid::EKey key;
        BOOL ctrl;
        int to;
    } cases[] = {
        {4, K::keyEnd, FALSE, 4},  // the row's end lies beyond the last picture
        {4, K::keyDown, FALSE, 4},     {4, K::keyUp, FALSE, 1},       {1, K::keyUp, FALSE, 1},
        {4, K::keyHome, FALSE, 3},     {4, K::keyHome, TRUE, 0},      {0, K::keyEnd, TRUE, 4},
        {0, K::keyLeft, FALSE, 0},     {4, K::keyRight, FALSE, 4},    {2, K::keyRight, FALSE, 3},
        {1, K::keyPageDown, FALSE, 4}, {2, K::keyPageDown, FALSE, 2}, {4, K::keyPageUp, FALSE, 1},
        {1, K::keyPageUp, FALSE, 1},
    };
    for (const auto& c : cases) {
        grid.m_nSelected = c.from;
        EXPECT_EQ(grid.MoveByKey(c.key, c.ctrl), c.to) << c.from << " key " << int(c.key);
    }
    grid.m_nSelected = -1;
    EXPECT_EQ(grid.MoveByKey(K::keyDown, FALSE), -1);  // keys act only on a selection

    grid.ScrollIntoView(4, FALSE);
    EXPECT_EQ(grid.m_nFirstRow, 1);
    grid.ScrollIntoView(0, FALSE);
    EXPECT_EQ(grid.m_nFirstRow, 0);
}

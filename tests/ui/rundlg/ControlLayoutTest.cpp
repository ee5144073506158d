// The flow layout of run-time dialogs: lines and columns across, columns and bands down, and
// separators in the gaps of the breaks that ask for them.
#include "ui/rundlg/ControlLayout.h"

#include "tests/support/GeometryPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlLayoutTest, AcrossLinesAndColumns)
{
    CControlLayout l;
    l.SetMargins(10, 5, 10, 5);
    l.SetGaps(6, 3);
    l.SetDirection(CControlLayout::across);
    EXPECT_EQ(SizeText(l.GetExtent()), SizeText(CSize(0, 0)));
    EXPECT_EQ(PointText(l.Place(40, 20, FALSE, FALSE, FALSE)), PointText(CPoint(10, 5)));
    EXPECT_EQ(PointText(l.Place(30, 10, FALSE, FALSE, FALSE)), PointText(CPoint(56, 5)));  // beside it
    EXPECT_EQ(PointText(l.Place(30, 10, TRUE, FALSE, FALSE)), PointText(CPoint(10, 28)));  // a line below
    // A column to the right of everything, from the top margin.
    EXPECT_EQ(PointText(l.Place(20, 20, FALSE, TRUE, FALSE)), PointText(CPoint(92, 5)));
    EXPECT_EQ(SizeText(l.GetExtent()), SizeText(CSize(112 + 10, 38 + 5)));
}

TEST(ControlLayoutTest, DownColumnsAndBands)
{
    CControlLayout l;
    l.SetMargins(10, 5, 10, 5);
    l.SetGaps(6, 3);
    l.SetDirection(CControlLayout::down);
    EXPECT_EQ(PointText(l.Place(40, 20, FALSE, FALSE, FALSE)), PointText(CPoint(10, 5)));
    EXPECT_EQ(PointText(l.Place(60, 10, FALSE, FALSE, FALSE)), PointText(CPoint(10, 28)));  // below
    EXPECT_EQ(PointText(l.Place(20, 50, FALSE, TRUE, FALSE)), PointText(CPoint(76, 5)));    // a column
    // A band below everything placed so far.
    EXPECT_EQ(PointText(l.Place(20, 10, TRUE, FALSE, FALSE)), PointText(CPoint(10, 58)));
}

TEST(ControlLayoutTest, SeparatorsLieInTheGapsOfTheirBreaks)
{
    // Down: a column break's separator between the columns, a band break's between the bands,
    // and the first placement counts as a band break.
    CControlLayout down;
    down.SetMargins(10, 5, 10, 5);
    down.SetGaps(6, 3);
    down.SetDirection(CControlLayout::down);
    EXPECT_EQ(PointText(down.Place(40, 20, FALSE, FALSE, TRUE)), PointText(CPoint(10, 10)));
    ASSERT_EQ(down.GetHorzSeparators().size(), 1u);
    EXPECT_EQ(down.GetHorzSeparators()[0], 5);
    const CPoint column = down.Place(40, 20, FALSE, TRUE, TRUE);
    ASSERT_EQ(down.GetVertSeparators().size(), 1u);
    const int sep = down.GetVertSeparators()[0];
    EXPECT_GT(sep, 50);            // right of the first column
    EXPECT_LT(sep + 2, column.x);  // left of the second, with the separator's room
    const CPoint band = down.Place(40, 20, TRUE, FALSE, TRUE);
    ASSERT_EQ(down.GetHorzSeparators().size(), 2u);
    EXPECT_GT(down.GetHorzSeparators()[1], 30);
    EXPECT_LT(down.GetHorzSeparators()[1] + 2, band.y);
    EXPECT_EQ(down.GetVertSeparators().size(), 1u);  // a band break adds no column separator

    // Across: a column break's separator between the columns only.
    CControlLayout across;
    across.SetGaps(6, 3);
    across.Place(40, 20, FALSE, FALSE, FALSE);
    const CPoint line = across.Place(40, 20, TRUE, FALSE, TRUE);
    ASSERT_EQ(across.GetHorzSeparators().size(), 1u);
    EXPECT_LT(across.GetHorzSeparators()[0] + 2, line.y);
    across.Place(40, 20, FALSE, TRUE, TRUE);
    EXPECT_EQ(across.GetVertSeparators().size(), 1u);
    EXPECT_EQ(across.GetHorzSeparators().size(), 1u);
}

}  // namespace

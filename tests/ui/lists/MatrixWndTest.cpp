// The matrix window: its size rules, keys, mouse, cell events, resize drags and kept sizes.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/ProfileExchange.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/lists/MatrixWnd.h"

#include "tests/ui/lists/ListWindowFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Stands in for the matrix's owner and keeps a copy of each notification in the order of arrival,
// so heard.back() is the latest.
class CMatrixParent : public CWnd {
public:
    std::vector<NMMATRIX> heard;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        heard.push_back(*reinterpret_cast<const NMMATRIX*>(lParam));
        *pResult = 0;
        return TRUE;
    }
    int Count(UINT code) const
    {
        int n = 0;
        for (const auto& h : heard)
            n += h.hdr.code == code;
        return n;
    }
};

// Supplies cell texts on request from the row and column alone. The values are symmetric: both
// (0,1) and (1,0) give 1 / 3, shown as "0.333", and the diagonal gives "0.500".
class CKinship : public CMatrixWnd {
public:
    CString GetCellText(int nRow, int nColumn) override
    {
        CString s;
        s.Format("%.3f", nRow == nColumn ? 0.5 : 1.0 / (2 + nRow + nColumn));
        return s;
    }
};

class MatrixWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 600, 500), nullptr, 0));
        ASSERT_TRUE(m_matrix.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE,
                                      CRect(0, 0, 400, 300), &m_parent, 9));
        // Known sizes for the checks below: the headers take 40 pixels at the left and 20 at the
        // top, and a cell is 50 by 20.
        m_matrix.SetRowHeaderWidth(40, FALSE);
        m_matrix.SetColumnHeaderHeight(20, FALSE);
        m_matrix.SetCellSize(50, 20, FALSE);
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    // The centre stays clear of the cell's borders, where a press would start a resize drag.
    CPoint CellPoint(int row, int column) { return m_matrix.GetCellRect(row, column).CenterPoint(); }
    CMatrixParent m_parent;
    CKinship m_matrix;
};

TEST_F(MatrixWndTest, NoDataTooSmallAndSquare)
{
    m_matrix.Layout();
    EXPECT_EQ(m_matrix.GetRows(), 0);
    // Having no data is a state of its own and does not count as too small.
    EXPECT_FALSE(m_matrix.IsTooSmall());
    m_matrix.SetSquare(TRUE, FALSE);
    m_matrix.SetRowsAndColumns(5, 7);
    EXPECT_EQ(m_matrix.GetRows(), 5);
    // In a square matrix the row count wins: 5 by 7 becomes 5 by 5.
    EXPECT_EQ(m_matrix.GetColumns(), 5);
    // A window smaller than one cell.
    m_matrix.MoveWindow(0, 0, 60, 30);
    // The headers leave 60 - 40 = 20 by 30 - 20 = 10 pixels, less than one cell of 50 by 20.
    EXPECT_TRUE(m_matrix.IsTooSmall());
    EXPECT_EQ(m_matrix.GetVisibleRows(), 0);
    EXPECT_FALSE(m_matrix.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    m_matrix.MoveWindow(0, 0, 400, 300);
    EXPECT_FALSE(m_matrix.IsTooSmall());
    // Symmetric: square, and the rows are headed like the columns.
    m_matrix.SetSquare(FALSE, FALSE);
    // The square rule was switched off just before, so the drop from 4 columns to 3 below comes
    // from the symmetric setting alone.
    m_matrix.SetRowsAndColumns(3, 4);
    m_matrix.SetSymmetric(TRUE);
    EXPECT_EQ(m_matrix.GetColumns(), 3);
}

TEST_F(MatrixWndTest, CellEventsOnlyInCellModeAndEnterCarriesTheModifiers)
{
    m_matrix.SetRowsAndColumns(30, 30);
    EXPECT_EQ(m_matrix.GetCurrentRow(), 0);  // the first selectable row became current
    m_matrix.SetFocus();
    // Row mode: no current column, so Enter and double clicks send no cell event.
    AfxSimulateKey(m_matrix.m_hWnd, VK_RETURN);
    AfxSimulateClick(m_matrix.m_hWnd, CellPoint(2, 2), FALSE, TRUE);
    EXPECT_EQ(m_parent.Count(MXN_CELLEVENT), 0);
    // The double click sent no cell event but still made its row current.
    EXPECT_EQ(m_matrix.GetCurrentRow(), 2);

    m_matrix.m_nSelectionMode = CMatrixWnd::selectCells;
    // Gives the matrix a current column, without which Enter would again send nothing.
    m_matrix.SetCurrentCell(3, 4);
    AfxSimulateKey(m_matrix.m_hWnd, VK_RETURN, TRUE, TRUE);
    ASSERT_EQ(m_parent.Count(MXN_CELLEVENT), 1);
    // The modifiers are added to the event's code, so one number tells both the key and what was
    // held with it.
    EXPECT_EQ(m_parent.heard.back().nEvent, MXE_ENTER + MXE_SHIFT + MXE_CONTROL);
    EXPECT_EQ(m_parent.heard.back().nRow, 3);
    EXPECT_EQ(m_parent.heard.back().nColumn, 4);
    AfxSimulateClick(m_matrix.m_hWnd, CellPoint(1, 2), FALSE, TRUE);
    // Without Shift or Control the code is the bare event.
    EXPECT_EQ(m_parent.heard.back().nEvent, MXE_DOUBLECLICK);
    EXPECT_EQ(m_parent.heard.back().nColumn, 2);
    // Suppressed: nothing.
    m_matrix.m_bNotificationsSuppressed = TRUE;
    const size_t before = m_parent.heard.size();
    AfxSimulateKey(m_matrix.m_hWnd, VK_RETURN);
    AfxSimulateKey(m_matrix.m_hWnd, VK_DOWN);
    // Suppression covers both kinds: the cell event from Enter and the change from Down.
    EXPECT_EQ(m_parent.heard.size(), before);
}

TEST_F(MatrixWndTest, PageDownMovesByTheVisibleRowsAndStopsAtTheLast)
{
    m_matrix.SetRowsAndColumns(30, 5);
    m_matrix.SetFocus();
    const int visible = m_matrix.GetVisibleRows();
    ASSERT_GT(visible, 2);
    // Starting from the bottom of the view makes the sum simple: with 12 rows visible, row 11 plus
    // a page of 12 is 23, which is 2 * 12 - 1.
    m_matrix.SetCurrentRow(visible - 1);  // the last visible row
    AfxSimulateKey(m_matrix.m_hWnd, VK_NEXT);
    EXPECT_EQ(m_matrix.GetCurrentRow(), 2 * visible - 1);
    EXPECT_GE(m_matrix.GetCurrentRow(), m_matrix.GetFirstVisibleRow());
    // Ten pages are enough from anywhere: more than 2 rows are visible, so they cover at least 30
    // rows.
    for (int i = 0; i < 10; ++i)
        AfxSimulateKey(m_matrix.m_hWnd, VK_NEXT);
    EXPECT_EQ(m_matrix.GetCurrentRow(), 29);
    // Counted here so that the next key press is judged by itself.
    const int changes = m_parent.Count(MXN_CHANGE);
    AfxSimulateKey(m_matrix.m_hWnd, VK_NEXT);  // at the last row: no change, no notification
    EXPECT_EQ(m_parent.Count(MXN_CHANGE), changes);
    // Shift with Up only scrolls.
    const int current = m_matrix.GetCurrentRow();
    const int first = m_matrix.GetFirstVisibleRow();
    AfxSimulateKey(m_matrix.m_hWnd, VK_UP, TRUE);
    EXPECT_EQ(m_matrix.GetCurrentRow(), current);
    EXPECT_EQ(m_matrix.GetFirstVisibleRow(), first - 1);
    // A notch of the wheel scrolls a quarter of the visible rows.
    m_matrix.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(120))), 0);
    // The quarter is rounded down. With 13 rows visible and first at 17, Shift with Up leads to 16
    // and the wheel to 16 - 3 = 13.
    EXPECT_EQ(m_matrix.GetFirstVisibleRow(), first - 1 - visible / 4);
}

TEST_F(MatrixWndTest, ResizeDragsStopAtTheirLimits)
{
    m_matrix.SetRowsAndColumns(10, 10);
    const CRect cell = m_matrix.GetCellRect(0, 0);
    // The first column's right edge dragged 20 pixels right.
    const CPoint edge(cell.right, cell.CenterPoint().y);
    // Makes sure that the point really is on the handle; otherwise the drag would do nothing and
    // the size check would fail for an unclear reason.
    ASSERT_EQ(m_matrix.DragHandleAt(edge), CMatrixWnd::dragCellWidth);
    AfxSimulateDrag(m_matrix.m_hWnd, edge, CPoint(edge.x + 20, edge.y));
    EXPECT_EQ(m_matrix.GetCellSize().cx, cell.Width() + 20);
    // Dragged far to the left: the smallest cell, never less.
    const CPoint edge2(m_matrix.GetCellRect(0, 0).right, edge.y);
    AfxSimulateDrag(m_matrix.m_hWnd, edge2, CPoint(-200, edge.y));
    // The limit applies to the cell's content, whose width cannot go below the height of a text
    // line.
    EXPECT_EQ(m_matrix.GetCellContentSize().cx, int(GetDefaultGuiTextMetrics().tmHeight));
    // The row headers dragged past the window's left: width 0.
    const CPoint header(40, m_matrix.GetCellRect(1, 0).CenterPoint().y);
    // The row headers are 40 wide, so x = 40 is their right edge.
    ASSERT_EQ(m_matrix.DragHandleAt(header), CMatrixWnd::dragRowHeader);
    AfxSimulateDrag(m_matrix.m_hWnd, header, CPoint(-50, header.y));
    // 40 less the 90 pixels dragged would be -50; the width stops at 0.
    EXPECT_EQ(m_matrix.GetRowHeaderWidth(), 0);
}

TEST(MatrixExtentsTest, UnknownNamesAreZeroAndSameValuesChangeNothing)
{
    EXPECT_EQ(GetMatrixWindowExtent("Test_Unknown"), 0);
    SetMatrixWindowExtent("Test_CellWidth", 60);
    // Setting a new value marks the settings as changed, so the flag is cleared before the same
    // value is set again.
    SetSettingsChangedFlag(FALSE);
    SetMatrixWindowExtent("Test_CellWidth", 60);
    EXPECT_FALSE(GetSettingsChangedFlag());
    SetMatrixWindowExtent("Test_CellWidth", 61);
    EXPECT_TRUE(GetSettingsChangedFlag());
    ExchangeMatrixWindowSettings(FALSE);
    // Overwrites the value in memory only. Getting 61 back afterwards proves that it was written
    // out by the call with FALSE and read in by the one with TRUE.
    SetMatrixWindowExtent("Test_CellWidth", 1);
    ExchangeMatrixWindowSettings(TRUE);
    EXPECT_EQ(GetMatrixWindowExtent("Test_CellWidth"), 61);
}

}  // namespace

/*
 * Lays a number of pictures out in rows and columns of equal cells and maps between picture
 * indexes, rectangles, points and keys. SetContent stores what is shown; Layout must run after it,
 * because scrolling, hit testing and key moves use the columns and rows it works out. SetFirstRow
 * keeps the first visible row between 0 and the scroll maximum.
 */
#include "forms/ThumbnailGrid.h"

#include <algorithm>

namespace {
constexpr int MIN_STORED_CELL = 30;
constexpr int DEFAULT_CELL = 120;
constexpr int MIN_FIXED_CELL_WIDTH = 50;  // narrower cells keep the stored size instead
}  // namespace

void CThumbnailGrid::SetDefaultCellSize(int cx, int cy)
{
    if (cx < MIN_STORED_CELL || cy < MIN_STORED_CELL)
        cx = cy = DEFAULT_CELL;
    m_cellWidth = cx;
    m_cellHeight = cy;
}

void CThumbnailGrid::SetContent(int count, int selected, int fixedColumns, double aspect)
{
    m_nCount = std::max(0, count);
    // The selection is cut to the last picture; an empty grid or a negative index gives -1.
    m_nSelected = m_nCount > 0 ? std::min(selected, m_nCount - 1) : -1;
    if (m_nSelected < 0)
        m_nSelected = -1;
    m_nFixedColumns = std::max(0, fixedColumns);
    m_aspect = aspect > 0 ? aspect : 1.0;
}

void CThumbnailGrid::Layout(int clientWidth, int clientHeight)
{
    if (m_nFixedColumns > 0 && clientWidth / m_nFixedColumns >= MIN_FIXED_CELL_WIDTH) {
        m_cellWidth = clientWidth / m_nFixedColumns;
        m_cellHeight = std::max(1, int(m_cellWidth / m_aspect));
    }
    m_nFullRows = std::max(1, clientHeight / m_cellHeight);
    m_nVisibleRows = m_nFullRows + (clientHeight % m_cellHeight != 0 ? 1 : 0);
    m_nColumns = std::max(1, clientWidth / m_cellWidth);
    // Rounds up, so 10 pictures in 4 columns take 3 rows; with 2 full rows the scroll maximum is
    // 1.
    const int rows = (m_nCount + m_nColumns - 1) / m_nColumns;
    m_nScrollMax = std::max(0, rows - m_nFullRows);
    // A new size or count can lower the maximum, so the old first row is clamped again.
    SetFirstRow(m_nFirstRow);
}

void CThumbnailGrid::SetFirstRow(int row)
{
    m_nFirstRow = std::clamp(row, 0, m_nScrollMax);
}

RECT CThumbnailGrid::GetCellRect(int index) const
{
    const int left = (index % m_nColumns) * m_cellWidth;
    const int top = (index / m_nColumns - m_nFirstRow) * m_cellHeight;
    return RECT{left, top, left + m_cellWidth, top + m_cellHeight};
}

int CThumbnailGrid::HitTest(int x, int y) const
{
    if (x < 0 || y < 0)
        return -1;
    const int column = x / m_cellWidth;
    // Without this, a point right of the last column would count as a cell of the next row.
    if (column >= m_nColumns)
        return -1;
    const int index = column + (y / m_cellHeight + m_nFirstRow) * m_nColumns;
    return index < m_nCount ? index : -1;
}

int CThumbnailGrid::MoveByKey(EKey key, BOOL ctrl) const
{
    if (m_nSelected < 0 || m_nCount <= 0)
        return m_nSelected;
    const int page = m_nColumns * m_nFullRows;
    int i = m_nSelected;
    switch (key) {
    case keyPageUp:
        i -= page;
        // Steps by whole rows to keep the column: with 4 columns and a page of 12, index 5 goes to
        // -7, -3, then 1.
        while (i < 0)
            i += m_nColumns;
        break;
    case keyPageDown:
        i += page;
        while (i >= m_nCount)
            i -= m_nColumns;
        break;
    case keyHome:
        i = ctrl ? 0 : i - i % m_nColumns;
        break;
    case keyEnd:
        i = ctrl ? m_nCount - 1 : i - i % m_nColumns + m_nColumns - 1;
        break;
    case keyLeft:
        --i;
        break;
    case keyRight:
        ++i;
        break;
    case keyUp:
        if (i - m_nColumns >= 0)
            i -= m_nColumns;
        break;
    case keyDown:
        if (i + m_nColumns < m_nCount)
            i += m_nColumns;
        break;
    }
    return std::clamp(i, 0, m_nCount - 1);
}

void CThumbnailGrid::ScrollIntoView(int index, BOOL countPartialRows)
{
    if (index < 0)
        return;
    const int rows = countPartialRows ? m_nVisibleRows : m_nFullRows;
    const int row = index / m_nColumns;
    // The row becomes the last one counted: with 3 rows, row 7 makes row 5 the first.
    if (row > m_nFirstRow + rows - 1)
        SetFirstRow(row - rows + 1);
    else if (row < m_nFirstRow)
        SetFirstRow(row);
}

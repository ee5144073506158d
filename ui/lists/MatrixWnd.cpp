// The matrix window. Map: kept sizes, settings, layout and scrolling, painting. Keys, mouse
// and resize drags are in MatrixWndInput.cpp.
#include "ui/lists/MatrixWnd.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/NumberText.h"
#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include "ui/lists/NamedExtents.h"

#include <algorithm>

namespace {

// The object is built on the first call, so code that runs during static initialisation can use it
// too.
CNamedExtents& matrixExtents()
{
    static CNamedExtents e("MatrixWindows");
    return e;
}

// The shades of the headers: the window's colours made 8 percent darker or lighter.
COLORREF Shade(COLORREF c, int percent)
{
    // A negative percentage scales a channel towards 0, a positive one moves it towards 255. With
    // -8, 255 becomes 255 - 20 = 235; with 8, 0 becomes 20 and 255 stays. Integer division drops
    // the fraction, and percentages from -100 to 100 keep the result within a byte.
    auto f = [percent](int v) { return percent >= 0 ? v + (255 - v) * percent / 100 : v + v * percent / 100; };
    return RGB(f(GetRValue(c)), f(GetGValue(c)), f(GetBValue(c)));
}

}  // namespace

int GetMatrixWindowExtent(LPCTSTR lpszName)
{
    return matrixExtents().Get(lpszName);
}

void SetMatrixWindowExtent(LPCTSTR lpszName, int nValue)
{
    matrixExtents().Set(lpszName, nValue);
}

BOOL ExchangeMatrixWindowSettings(BOOL bLoad)
{
    return matrixExtents().Exchange(bLoad);
}

// ---- Settings -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMatrixWnd, CWnd)

BEGIN_MESSAGE_MAP(CMatrixWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CMatrixWnd::CMatrixWnd()
{
    m_pFont = GetDefaultGuiFont();
    const TEXTMETRIC& tm = GetDefaultGuiTextMetrics();
    // The floor of 1 keeps the sizes counted in lines and characters above zero whatever the
    // metrics say.
    m_cyFont = std::max(1, int(tm.tmHeight));
    m_cxAvgChar = std::max(1, int(tm.tmAveCharWidth));
    m_cxMinCell = m_cyMinCell = m_cyFont;
    // CellExtra reads the gap and frame members, so these need their initial values before the
    // constructor body runs. The content starts as six average characters by one line plus 4
    // pixels.
    m_cxCell = m_cxAvgChar * 6 + CellExtra();
    m_cyCell = m_cyFont + 4 + CellExtra();
}

CMatrixWnd::~CMatrixWnd() = default;

// The part of a cell that is not content. Frames count twice because they run along both sides,
// the gap once because it lies only at the right and bottom. With a gap of 1, a focus frame of 1
// and a selection frame of 2 this gives 1 + 2 + 4 = 7.
int CMatrixWnd::CellExtra() const
{
    return m_nGridGap + (m_bFocusFrame ? 2 * m_nFocusFrameWidth : 0) +
           (m_bSelectionFrame ? 2 * m_nSelectionFrameWidth : 0);
}

// Takes the size of the content, while m_cxCell and m_cyCell hold the full step from one cell to
// the next. The minimum applies to the content, before the extra is added. As in the other
// setters, FALSE for bLayout lets several changes share one Layout at the end.
void CMatrixWnd::SetCellSize(int cx, int cy, BOOL bLayout)
{
    m_cxCell = std::max(cx, m_cxMinCell) + CellExtra();
    m_cyCell = std::max(cy, m_cyMinCell) + CellExtra();
    if (bLayout)
        Layout();
}

// Lines come before characters here, whereas SetCellSize takes the width first.
void CMatrixWnd::SetCellSizeInChars(int nLines, int nChars, BOOL bLayout)
{
    SetCellSize(nChars * m_cxAvgChar, nLines * m_cyFont, bLayout);
}

// A negative width counts as 0. The band then has an empty rectangle and is not drawn, but
// CellOrigin still adds the grid gap while left headers are on.
void CMatrixWnd::SetRowHeaderWidth(int cx, BOOL bLayout)
{
    m_cxRowHeader = std::max(0, cx);
    if (bLayout)
        Layout();
}

void CMatrixWnd::SetRowHeaderWidthInChars(int nChars, BOOL bLayout)
{
    SetRowHeaderWidth(nChars * m_cxAvgChar, bLayout);
}

void CMatrixWnd::SetColumnHeaderHeight(int cy, BOOL bLayout)
{
    m_cyColumnHeader = std::max(0, cy);
    if (bLayout)
        Layout();
}

void CMatrixWnd::SetColumnHeaderHeightInLines(int nLines, BOOL bLayout)
{
    SetColumnHeaderHeight(nLines * m_cyFont, bLayout);
}

// Changes only the flags. A hidden band keeps its stored size and takes no room, because
// CellOrigin and CellSpace count a band only when its flag is set.
void CMatrixWnd::ShowHeaders(BOOL bLeft, BOOL bTop, BOOL bRight, BOOL bBottom, BOOL bLayout)
{
    m_bLeftHeaders = bLeft;
    m_bTopHeaders = bTop;
    m_bRightHeaders = bRight;
    m_bBottomHeaders = bBottom;
    if (bLayout)
        Layout();
}

void CMatrixWnd::SetHeaderStyles(int nColumnStyle, int nRowStyle, BOOL bLayout)
{
    m_nColumnHeaderStyle = nColumnStyle;
    // In a symmetric matrix the column style serves both directions and nRowStyle is ignored.
    m_nRowHeaderStyle = m_bSymmetric ? nColumnStyle : nRowStyle;
    if (bLayout)
        Layout();
}

// Symmetric implies square. Switching it off leaves the square setting and the copied row header
// style as they are.
void CMatrixWnd::SetSymmetric(BOOL bSymmetric, BOOL bLayout)
{
    m_bSymmetric = bSymmetric;
    if (bSymmetric) {
        m_nRowHeaderStyle = m_nColumnHeaderStyle;
        // FALSE here, so that the layout runs once, below, after both changes.
        SetSquare(TRUE, FALSE);
    }
    if (bLayout)
        Layout();
}

// Cuts the larger count down to the smaller, so 5 rows by 8 columns become 5 by 5. Switching it
// off does not bring the old counts back.
void CMatrixWnd::SetSquare(BOOL bSquare, BOOL bLayout)
{
    m_bSquare = bSquare;
    if (bSquare)
        m_nRows = m_nColumns = std::min(m_nRows, m_nColumns);
    if (bLayout)
        Layout();
}

void CMatrixWnd::SetRowsAndColumns(int nRows, int nColumns, BOOL bLayout)
{
    nRows = std::max(0, nRows);
    nColumns = std::max(0, nColumns);
    if (m_bSquare)
        nRows = nColumns = std::min(nRows, nColumns);
    m_nRows = nRows;
    m_nColumns = nColumns;
    // A current row beyond the new count is dropped rather than moved to the last row; the next
    // Layout picks the first selectable one. With row 9 current and 5 rows left, it becomes -1.
    if (m_nCurRow >= m_nRows)
        m_nCurRow = -1;
    if (m_nCurColumn >= m_nColumns)
        m_nCurColumn = -1;
    if (bLayout)
        Layout();
}

void CMatrixWnd::ShowFrame(BOOL& bFrame, BOOL bShow, BOOL bLayout)
{
    // The content keeps its size; the cell grows or shrinks by the frame.
    const CSize content = GetCellContentSize();
    // bFrame refers to one of the window's own flags, which CellExtra reads. The content size must
    // be taken before this assignment and the cell size computed after it. With a content of 20, a
    // gap of 1 and a frame 2 wide, showing the frame takes the cell from 21 to 25.
    bFrame = bShow;
    m_cxCell = content.cx + CellExtra();
    m_cyCell = content.cy + CellExtra();
    if (bLayout)
        Layout();
}

void CMatrixWnd::ShowFocusFrame(BOOL bShow, BOOL bLayout)
{
    ShowFrame(m_bFocusFrame, bShow, bLayout);
}

void CMatrixWnd::ShowSelectionFrame(BOOL bShow, BOOL bLayout)
{
    ShowFrame(m_bSelectionFrame, bShow, bLayout);
}

void CMatrixWnd::SetMargins(int left, int top, int right, int bottom, BOOL bLayout)
{
    m_nMarginLeft = left;
    m_nMarginTop = top;
    m_nMarginRight = right;
    m_nMarginBottom = bottom;
    if (bLayout)
        Layout();
}

// ---- Layout and scrolling -----------------------------------------------------------------

int CMatrixWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Layout returns at once while there is no window, so settings made before creation take
    // effect here.
    Layout();
    return 0;
}

void CMatrixWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Layout();
}

// Top left corner of the first visible cell. The left band is followed by a grid gap, the top band
// is not; CellSpace and the header rectangles count the gaps the same way and must change together
// with this. With a margin of 2, a header of 40 and a gap of 1, the cells start at x = 43.
CPoint CMatrixWnd::CellOrigin() const
{
    return CPoint(m_nMarginLeft + (m_bLeftHeaders ? m_cxRowHeader + m_nGridGap : 0),
                  m_nMarginTop + (m_bTopHeaders ? m_cyColumnHeader : 0));
}

// Room left for cells under an assumed set of scroll bars, so Layout can try an arrangement before
// showing it. The result can be negative in a small window; Layout's division then gives less than
// 1 and it reports the window as too small.
CSize CMatrixWnd::CellSpace(BOOL bHorzBar, BOOL bVertBar) const
{
    auto* self = const_cast<CMatrixWnd*>(this);
    CSize client = GetTrueClientSize(self);
    const CSize bars = GetScrollBarSizes(self);
    if (bVertBar)
        client.cx -= bars.cx;
    if (bHorzBar)
        client.cy -= bars.cy;
    const int cx = int(client.cx) - m_nMarginLeft - m_nMarginRight - (m_bLeftHeaders ? m_cxRowHeader + m_nGridGap : 0) -
                   (m_bRightHeaders ? m_cxRowHeader : 0);
    const int cy = int(client.cy) - m_nMarginTop - m_nMarginBottom - (m_bTopHeaders ? m_cyColumnHeader : 0) -
                   (m_bBottomHeaders ? m_cyColumnHeader + m_nGridGap : 0);
    return CSize(cx, cy);
}

// Decides the scroll bars, the visible range and, when nothing is current, the selection.
// Painting, scrolling and the rectangle methods rely on the range it leaves behind, so a change of
// sizes or counts must be followed by it.
void CMatrixWnd::Layout()
{
    if (!GetSafeHwnd() || m_bLayoutBusy)
        return;
    // Showing or hiding a scroll bar resizes the client area, which sends WM_SIZE and brings
    // OnSize back here. The flag ends that nested call.
    m_bLayoutBusy = TRUE;
    m_bTooSmall = FALSE;
    if (m_cxCell > 0 && m_cyCell > 0) {
        // Each bar takes room from the other direction, so the need for one can create the need
        // for the other. Take cells of 50 by 20, a space of 400 by 200, bars 17 thick, and 10 rows
        // by 9 columns. Only 8 columns fit, so the horizontal bar is needed; that leaves 183 / 20
        // = 9 rows, so the vertical bar is needed too, and 383 / 50 = 7 columns remain.
        CSize space = CellSpace(FALSE, FALSE);
        int rows = space.cy / m_cyCell, cols = space.cx / m_cxCell;
        bool vert = m_nRows > rows, horz = m_nColumns > cols;
        if (vert) {
            cols = CellSpace(FALSE, TRUE).cx / m_cxCell;
            horz = m_nColumns > cols;
        }
        if (horz) {
            rows = CellSpace(TRUE, vert).cy / m_cyCell;
            if (!vert && m_nRows > rows) {
                vert = true;
                cols = CellSpace(TRUE, TRUE).cx / m_cxCell;
            }
        }
        if (rows < 1 || cols < 1) {
            m_bTooSmall = TRUE;
            ShowScrollBar(SB_BOTH, FALSE);
            // With no visible rows ScrollToFirst does nothing, and the rectangle methods return
            // empty ones. The scroll position is given up: once the window is large enough again,
            // it starts from row 0 and column 0.
            m_nFirstRow = m_nLastRow = m_nFirstColumn = m_nLastColumn = -1;
            m_nVisibleRows = m_nVisibleColumns = 0;
        } else {
            // This is how many whole rows fit, which can be more than there are.
            m_nVisibleRows = rows;
            m_nVisibleColumns = cols;
            ShowScrollBar(SB_VERT, vert);
            // The range ends at the highest first row, not the last row: 100 rows with 10 visible
            // give 0 to 90. A bar is on only when the count exceeds what fits, so the upper end is
            // at least 1.
            if (vert)
                SetScrollRange(SB_VERT, 0, m_nRows - rows, FALSE);
            ShowScrollBar(SB_HORZ, horz);
            if (horz)
                SetScrollRange(SB_HORZ, 0, m_nColumns - cols, FALSE);
            // Applies the old position again, so that it is clamped to the new sizes and the last
            // visible row and column are worked out anew.
            ScrollToFirst(std::max(0, m_nFirstRow), std::max(0, m_nFirstColumn));
            // Something is current as soon as there is something to choose.
            BOOL changed = FALSE;
            if (m_nRows > 0 && m_nColumns > 0) {
                // In a mode that selects whole columns a missing current row is no lack, and
                // likewise for columns when rows are selected.
                const bool needRow = m_nSelectionMode != selectColumns && m_nCurRow < 0;
                const bool needColumn = m_nSelectionMode != selectRows && m_nCurColumn < 0;
                if (needRow || needColumn) {
                    int row = m_nCurRow, column = m_nCurColumn;
                    // Ends at m_nRows when no row can be selected; the test before SetCurrentRow
                    // then leaves the row unset.
                    if (needRow)
                        for (row = 0; row < m_nRows && !IsRowSelectable(row); ++row) {}
                    if (needColumn)
                        for (column = 0; column < m_nColumns && !IsColumnSelectable(column); ++column) {}
                    // Row and column were found independently, so the cell where they meet may
                    // still be one that cannot be selected.
                    if (m_nSelectionMode == selectCells && row < m_nRows && column < m_nColumns &&
                        !IsCellSelectable(row, column)) {
                        // The first selectable cell, row by row.
                        bool found = false;
                        for (int r = 0; r < m_nRows && !found; ++r)
                            for (int c = 0; c < m_nColumns && !found; ++c)
                                if (IsCellSelectable(r, c)) {
                                    row = r;
                                    column = c;
                                    found = true;
                                }
                    }
                    if (needRow && row < m_nRows)
                        changed |= SetCurrentRow(row);
                    if (needColumn && column < m_nColumns)
                        changed |= SetCurrentColumn(column);
                }
            }
            // One notification covers a change of both row and column. The busy flag is still set
            // here, so a Layout called from within it returns at once.
            if (changed)
                NotifyChange();
        }
    }
    m_bLayoutBusy = FALSE;
    // No erasing is needed because OnPaint fills the whole client area.
    Invalidate(FALSE);
}

// Callers may pass positions out of range, since the clamping is done here. With 100 rows and 10
// visible, 95 becomes 90 and -1 becomes 0. A position is ignored while scrolling is suppressed or
// nothing is visible.
void CMatrixWnd::ScrollToFirst(int nFirstRow, int nFirstColumn)
{
    if (m_bScrollSuppressed || m_nVisibleRows < 1 || m_nVisibleColumns < 1)
        return;
    // The inner max keeps the upper bound from falling below the lower one when all rows fit,
    // which std::clamp requires.
    nFirstRow = std::clamp(nFirstRow, 0, std::max(0, m_nRows - m_nVisibleRows));
    nFirstColumn = std::clamp(nFirstColumn, 0, std::max(0, m_nColumns - m_nVisibleColumns));
    // Must be compared before the members are overwritten below.
    const bool moved = nFirstRow != m_nFirstRow || nFirstColumn != m_nFirstColumn;
    m_nFirstRow = nFirstRow;
    m_nFirstColumn = nFirstColumn;
    // The last row is inclusive. With 3 rows and room for 10 it is 2; with no rows it is -1 while
    // the first is 0, so loops from first to last do not run.
    m_nLastRow = std::min(m_nRows, m_nFirstRow + m_nVisibleRows) - 1;
    m_nLastColumn = std::min(m_nColumns, m_nFirstColumn + m_nVisibleColumns) - 1;
    if (GetSafeHwnd()) {
        // Only a bar that is showing gets a position. It is set even when nothing moved, which
        // puts the thumb back after a request that was clamped.
        if (GetStyle() & WS_VSCROLL)
            SetScrollPos(SB_VERT, m_nFirstRow);
        if (GetStyle() & WS_HSCROLL)
            SetScrollPos(SB_HORZ, m_nFirstColumn);
        if (moved)
            Invalidate(FALSE);
    }
}

void CMatrixWnd::EnsureRowVisible(int nRow, BOOL bCentre)
{
    if (nRow < 0 || nRow >= m_nRows || m_nVisibleRows < 1)
        return;
    if (nRow >= m_nFirstRow && nRow <= m_nLastRow)
        return;
    // With 10 visible rows, going to row 40 from above makes 35 the first row when centred.
    // Otherwise it scrolls just far enough: 31 becomes the first row and 40 the last.
    if (bCentre && m_nVisibleRows > 2)
        ScrollToFirst(std::max(0, nRow - m_nVisibleRows / 2), m_nFirstColumn);
    else if (nRow < m_nFirstRow)
        ScrollToFirst(nRow, m_nFirstColumn);
    else
        ScrollToFirst(nRow - m_nVisibleRows + 1, m_nFirstColumn);
}

// The same rules as for rows; the first visible row is passed on unchanged.
void CMatrixWnd::EnsureColumnVisible(int nColumn, BOOL bCentre)
{
    if (nColumn < 0 || nColumn >= m_nColumns || m_nVisibleColumns < 1)
        return;
    if (nColumn >= m_nFirstColumn && nColumn <= m_nLastColumn)
        return;
    if (bCentre && m_nVisibleColumns > 2)
        ScrollToFirst(m_nFirstRow, std::max(0, nColumn - m_nVisibleColumns / 2));
    else if (nColumn < m_nFirstColumn)
        ScrollToFirst(m_nFirstRow, nColumn);
    else
        ScrollToFirst(m_nFirstRow, nColumn - m_nVisibleColumns + 1);
}

// Turns a scroll code into a wished-for first row or column without checking its range.
// ScrollToFirst does that, so SB_BOTTOM may answer nCount and end on the last full page.
int CMatrixWnd::ScrollTarget(UINT nSBCode, UINT nPos, int nFirst, int nVisible, int nCount)
{
    switch (nSBCode) {
    case SB_LINEUP:
        return nFirst - 1;
    case SB_LINEDOWN:
        return nFirst + 1;
    case SB_PAGEUP:
        return nFirst - nVisible;
    case SB_PAGEDOWN:
        return nFirst + nVisible;
    case SB_THUMBTRACK:
        return int(nPos);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return nCount;
    // Includes the end of a thumb drag, where the tracking messages have already moved the window.
    default:
        return nFirst;
    }
}

void CMatrixWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    ScrollToFirst(m_nFirstRow, ScrollTarget(nSBCode, nPos, m_nFirstColumn, m_nVisibleColumns, m_nColumns));
}

void CMatrixWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    ScrollToFirst(ScrollTarget(nSBCode, nPos, m_nFirstRow, m_nVisibleRows, m_nRows), m_nFirstColumn);
}

// ---- Places -------------------------------------------------------------------------------

CRect CMatrixWnd::GetCellRect(int nRow, int nColumn) const
{
    // The tests for a negative first row or column matter before a layout and in a window that is
    // too small, when a request for -1 could otherwise match the range.
    if (m_bTooSmall || nRow < m_nFirstRow || nRow > m_nLastRow || nColumn < m_nFirstColumn || nColumn > m_nLastColumn ||
        m_nFirstRow < 0 || m_nFirstColumn < 0)
        return CRect();
    const CPoint o = CellOrigin();
    // Counted from the first visible column: with the origin at 43, cells 50 wide and column 4
    // first, column 6 starts at 143. The rectangle includes the grid gap, which OnPaint takes off.
    const int x = o.x + (nColumn - m_nFirstColumn) * m_cxCell;
    const int y = o.y + (nRow - m_nFirstRow) * m_cyCell;
    return CRect(x, y, x + m_cxCell, y + m_cyCell);
}

// Does not look at whether the band is shown; DrawHeaders tests that. The right band follows the
// last visible column rather than the window's edge, and the height leaves out the gap to line up
// with the painted cell.
CRect CMatrixWnd::GetRowHeaderRect(int nRow, BOOL bRight) const
{
    if (m_bTooSmall || nRow < m_nFirstRow || nRow > m_nLastRow || m_nFirstRow < 0)
        return CRect();
    const CPoint o = CellOrigin();
    const int y = o.y + (nRow - m_nFirstRow) * m_cyCell;
    int x = m_nMarginLeft;
    if (bRight)
        x = o.x + (m_nLastColumn - m_nFirstColumn + 1) * m_cxCell;
    return CRect(x, y, x + m_cxRowHeader, y + m_cyCell - m_nGridGap);
}

CRect CMatrixWnd::GetColumnHeaderRect(int nColumn, BOOL bBottom) const
{
    if (m_bTooSmall || nColumn < m_nFirstColumn || nColumn > m_nLastColumn || m_nFirstColumn < 0)
        return CRect();
    const CPoint o = CellOrigin();
    const int x = o.x + (nColumn - m_nFirstColumn) * m_cxCell;
    int y = m_nMarginTop;
    // The bottom band stands one extra gap below the last row, which CellSpace has set aside.
    if (bBottom)
        y = o.y + (m_nLastRow - m_nFirstRow + 1) * m_cyCell + m_nGridGap;
    return CRect(x, y, x + m_cxCell - m_nGridGap, y + m_cyColumnHeader);
}

// ---- Painting -----------------------------------------------------------------------------

BOOL CMatrixWnd::OnEraseBkgnd(CDC*)
{
    // Claims the erasing as done. OnPaint covers the whole client area, so erasing first would
    // only make it flicker.
    return TRUE;
}

// In row mode this holds for each cell of the current row, in column mode for the whole column. A
// current index of -1 matches no visible cell.
BOOL CMatrixWnd::IsSelectedCell(int nRow, int nColumn) const
{
    switch (m_nSelectionMode) {
    case selectRows:
        return nRow == m_nCurRow;
    case selectColumns:
        return nColumn == m_nCurColumn;
    default:
        return nRow == m_nCurRow && nColumn == m_nCurColumn;
    }
}

void CMatrixWnd::OnPaint()
{
    // Needed even when only a message is drawn: it validates the window, and without that WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetToolkitSysColor(COLOR_3DFACE);
    dc.FillSolidRect(&client, face);
    CFont* oldFont = dc.SelectObject(m_pFont);
    dc.SetBkMode(TRANSPARENT);
    if (m_nRows <= 0 || m_nColumns <= 0 || m_bTooSmall) {
        const CString message = m_bTooSmall ? "too small\r\nplease resize" : "No data";
        CRect measure = client;
        // Only measures. DrawText centres vertically for single lines alone, so the two-line
        // message is placed by its measured height.
        dc.DrawText(message, &measure, DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
        CRect r = client;
        r.top += (client.Height() - measure.Height()) / 2;
        dc.SetTextColor(GetToolkitSysColor(COLOR_BTNTEXT));
        dc.DrawText(message, &r, DT_CENTER | DT_NOPREFIX);
        dc.SelectObject(oldFont);
        return;
    }
    DrawHeaders(&dc);
    const bool focused = GetFocus() == this;
    for (int row = m_nFirstRow; row <= m_nLastRow; ++row) {
        for (int column = m_nFirstColumn; column <= m_nLastColumn; ++column) {
            CRect r = GetCellRect(row, column);
            // The strip left out keeps the face colour and forms the grid lines.
            r.right -= m_nGridGap;
            r.bottom -= m_nGridGap;
            const bool selected = IsSelectedCell(row, column);
            COLORREF text = GetToolkitSysColor(COLOR_WINDOWTEXT);
            COLORREF back = GetToolkitSysColor(COLOR_WINDOW);
            // With a selection frame the cell keeps its normal colours and the frame narrows the
            // rectangle left for the content. Without one, the highlight colours mark the
            // selection.
            if (selected && m_bSelectionFrame) {
                for (int i = 0; i < m_nSelectionFrameWidth; ++i) {
                    dc.Draw3dRect(&r, m_crSelectionFrame, m_crSelectionFrame);
                    r.DeflateRect(1, 1);
                }
            } else if (selected) {
                text = GetToolkitSysColor(COLOR_HIGHLIGHTTEXT);
                back = GetToolkitSysColor(COLOR_HIGHLIGHT);
            }
            // Remembers the area before the focus frame's room is taken off, so the frame can be
            // drawn into that room after the cell.
            const CRect frameArea = r;
            if (m_bFocusFrame) {
                // The focus frame's room takes the cell's colour while the frame is not drawn.
                dc.FillSolidRect(&r, GetCellBackground(row, column, back));
                r.DeflateRect(m_nFocusFrameWidth, m_nFocusFrameWidth);
            }
            // DrawCell takes its default colours from the device context, so both must be set
            // before each call; the previous cell or header may have changed them.
            dc.SetTextColor(text);
            dc.SetBkColor(back);
            DrawCell(&dc, row, column, r);
            if (focused && m_bFocusFrame && selected) {
                CRect f = frameArea;
                for (int i = 0; i < m_nFocusFrameWidth; ++i) {
                    dc.Draw3dRect(&f, m_crFocusFrame, m_crFocusFrame);
                    f.DeflateRect(1, 1);
                }
            }
        }
    }
    dc.SelectObject(oldFont);
}

void CMatrixWnd::DrawHeaders(CDC* pDC)
{
    const COLORREF window = GetToolkitSysColor(COLOR_WINDOW);
    const COLORREF headerBack = Shade(window, -8);
    const COLORREF currentBack = Shade(GetToolkitSysColor(COLOR_HIGHLIGHT), 8);
    const COLORREF text = GetToolkitSysColor(COLOR_WINDOWTEXT);
    const int pad = m_cxAvgChar / 2;
    // The current header's highlight overrides the colours that derived windows answer. The
    // padding is taken off after the fill, so it insets the text but not the background.
    auto drawHeader = [&](CRect r, const CString& s, COLORREF back, bool current, COLORREF fore) {
        if (r.IsRectEmpty())
            return;
        pDC->FillSolidRect(&r, current ? currentBack : back);
        pDC->SetTextColor(current ? GetToolkitSysColor(COLOR_HIGHLIGHTTEXT) : fore);
        r.DeflateRect(pad, 0);
        pDC->DrawText(s, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    };
    const int rowStyle = m_bSymmetric ? m_nColumnHeaderStyle : m_nRowHeaderStyle;
    for (int row = m_nFirstRow; row <= m_nLastRow; ++row) {
        const CString s = GetHeaderText(TRUE, row, rowStyle);
        const COLORREF back = GetRowHeaderColour(row, headerBack);
        const COLORREF fore = GetHeaderTextColour(TRUE, row, text);
        const bool current = m_nSelectionMode != selectColumns && row == m_nCurRow;
        if (m_bLeftHeaders)
            drawHeader(GetRowHeaderRect(row, FALSE), s, back, current, fore);
        if (m_bRightHeaders)
            drawHeader(GetRowHeaderRect(row, TRUE), GetFarHeaderText(TRUE, row, rowStyle), back, current, fore);
    }
    for (int column = m_nFirstColumn; column <= m_nLastColumn; ++column) {
        const CString s = GetHeaderText(FALSE, column, m_nColumnHeaderStyle);
        const COLORREF back = GetColumnHeaderColour(column, headerBack);
        const COLORREF fore = GetHeaderTextColour(FALSE, column, text);
        const bool current = m_nSelectionMode != selectRows && column == m_nCurColumn;
        if (m_bTopHeaders)
            drawHeader(GetColumnHeaderRect(column, FALSE), s, back, current, fore);
        if (m_bBottomHeaders)
            drawHeader(GetColumnHeaderRect(column, TRUE), GetFarHeaderText(FALSE, column, m_nColumnHeaderStyle), back,
                       current, fore);
    }
    // The corners where headers meet.
    const CPoint o = CellOrigin();
    const int right = o.x + (m_nLastColumn - m_nFirstColumn + 1) * m_cxCell;
    const int bottom = o.y + (m_nLastRow - m_nFirstRow + 1) * m_cyCell + m_nGridGap;
    // The order is top left, top right, bottom left, bottom right. The shown array below must keep
    // it, and GetCornerText receives the same index from 0 to 3.
    const CRect corners[4] = {
        CRect(m_nMarginLeft, m_nMarginTop, m_nMarginLeft + m_cxRowHeader, m_nMarginTop + m_cyColumnHeader),
        CRect(right, m_nMarginTop, right + m_cxRowHeader, m_nMarginTop + m_cyColumnHeader),
        CRect(m_nMarginLeft, bottom, m_nMarginLeft + m_cxRowHeader, bottom + m_cyColumnHeader),
        CRect(right, bottom, right + m_cxRowHeader, bottom + m_cyColumnHeader)};
    const bool shown[4] = {m_bLeftHeaders && m_bTopHeaders, m_bRightHeaders && m_bTopHeaders,
                           m_bLeftHeaders && m_bBottomHeaders, m_bRightHeaders && m_bBottomHeaders};
    for (int i = 0; i < 4; ++i)
        if (shown[i] && !corners[i].IsRectEmpty())
            drawHeader(corners[i], GetCornerText(i), headerBack, false, text);
}

void CMatrixWnd::DrawCell(CDC* pDC, int nRow, int nColumn, const CRect& rect)
{
    // The context's background colour is the highlight for a selected cell, so it is offered as
    // the default. With a focus frame OnPaint asks GetCellBackground as well, so an override
    // should give the same answer both times.
    pDC->FillSolidRect(&rect, GetCellBackground(nRow, nColumn, pDC->GetBkColor()));
    const CString text = GetCellText(nRow, nColumn);
    if (text.IsEmpty())
        return;
    pDC->SetTextColor(GetCellTextColour(nRow, nColumn, pDC->GetTextColor()));
    CRect measure = rect;
    // Wraps the text at the cell's width to learn its height.
    pDC->DrawText(text, &measure, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    CRect r = rect;
    // Text of 26 in a cell of 40 moves down by 7. Text taller than the cell starts at the top, so
    // its first lines are the ones that show.
    r.top += std::max(0, (rect.Height() - measure.Height()) / 2);
    pDC->DrawText(text, &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

// ---- Defaults of what derived windows answer ------------------------------------------------

BOOL CMatrixWnd::IsRowSelectable(int)
{
    return TRUE;
}
BOOL CMatrixWnd::IsColumnSelectable(int)
{
    return TRUE;
}
BOOL CMatrixWnd::IsCellSelectable(int, int)
{
    return TRUE;
}
// An override can refuse a move by returning FALSE.
BOOL CMatrixWnd::CanMoveCurrent(CString&)
{
    return TRUE;
}

CString CMatrixWnd::GetHeaderText(BOOL, int nIndex, int nStyle)
{
    switch (nStyle) {
    case headerNumbers: {
        CString s;
        // Indices count from 0, the numbers shown from 1.
        s.Format("%d", nIndex + 1);
        return s;
    }
    case headerCountNumbers:
        return FormatCountText(0, nIndex + 1);
    case headerEmpty:
        return CString();
    // A style not handled here shows a question mark, so a derived window with styles of its own
    // has to override this.
    default:
        return "?";
    }
}

// As in the other colour methods, an override can return crDefault for the items it does not want
// to colour.
COLORREF CMatrixWnd::GetRowHeaderColour(int, COLORREF crDefault)
{
    return crDefault;
}
COLORREF CMatrixWnd::GetColumnHeaderColour(int, COLORREF crDefault)
{
    return crDefault;
}
COLORREF CMatrixWnd::GetHeaderTextColour(BOOL, int, COLORREF crDefault)
{
    return crDefault;
}
CString CMatrixWnd::GetCornerText(int)
{
    return CString();
}
CString CMatrixWnd::GetCellText(int, int)
{
    return CString();
}
// For a selected cell without a selection frame, crDefault is the highlight text colour; an
// override that ignores it loses that contrast.
COLORREF CMatrixWnd::GetCellTextColour(int, int, COLORREF crDefault)
{
    return crDefault;
}
COLORREF CMatrixWnd::GetCellBackground(int, int, COLORREF crDefault)
{
    return crDefault;
}

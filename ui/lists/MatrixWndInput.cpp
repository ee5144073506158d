// The matrix window's current position, keys, mouse and resize drags.
#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/MsgBox.h"
#include "foundation/window/WindowUtil.h"

#include "ui/lists/MatrixWnd.h"
#include "ui/lists/ToolkitCursors.h"

#include <algorithm>

namespace {

// Half the width of a drag handle on each side of its boundary, the grid gap added.
int HandleHalf(int gap)
{
    // With the usual gap of 1 this is (4 + 1) / 2 = 2, so a handle reaches two pixels to each side
    // of its boundary.
    return (4 + gap) / 2;
}

}  // namespace

// ---- The current position ------------------------------------------------------------------

BOOL CMatrixWnd::SetCurrentRow(int nRow)
{
    // Any row outside the matrix means "no current row", so with zero rows every value clears it.
    // No selectability check, scrolling or notification happens here; callers such as MoveRowTo
    // and SelectAtPoint see to those.
    if (nRow < 0 || nRow >= m_nRows)
        nRow = -1;
    // Two different out-of-range values both count as -1, so clearing an already cleared row
    // reports no change.
    if (nRow == m_nCurRow)
        return FALSE;
    m_nCurRow = nRow;
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return TRUE;
}

BOOL CMatrixWnd::SetCurrentColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= m_nColumns)
        nColumn = -1;
    if (nColumn == m_nCurColumn)
        return FALSE;
    m_nCurColumn = nColumn;
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return TRUE;
}

BOOL CMatrixWnd::SetCurrentCell(int nRow, int nColumn)
{
    // Both setters run before the results are joined: writing them straight into the || would skip
    // the column whenever the row had changed.
    const BOOL a = SetCurrentRow(nRow);
    const BOOL b = SetCurrentColumn(nColumn);
    return a || b;
}

// Sends one WM_NOTIFY to the parent and returns after the parent has handled it. The structure
// lives on the stack, so the parent must copy whatever it wants to keep.
void CMatrixWnd::SendNotify(UINT nCode, int nEvent, int nRow, int nColumn)
{
    if (m_bNotificationsSuppressed || !GetSafeHwnd() || !GetParent())
        return;
    NMMATRIX nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = nCode;
    nm.nEvent = nEvent;
    nm.nRow = nRow;
    nm.nColumn = nColumn;
    GetParent()->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&nm));
}

void CMatrixWnd::NotifyCellEvent(int nEvent, int nRow, int nColumn)
{
    SendNotify(MXN_CELLEVENT, nEvent, nRow, nColumn);
}

void CMatrixWnd::NotifyChange()
{
    // The event and position fields are fillers here; a parent that wants the new position reads
    // it from the window.
    SendNotify(MXN_CHANGE, 0, -1, -1);
}

// Gate for moves made by keys and mouse. It must be called before the position changes, as nothing
// is rolled back. A refusal without a message is silent, and a message set along with TRUE is not
// shown.
BOOL CMatrixWnd::AskMove()
{
    CString message;
    if (CanMoveCurrent(message))
        return TRUE;
    if (!message.IsEmpty())
        InfoMsg(nullptr, "%s", message);
    return FALSE;
}

// Looks for a selectable row from nRow onwards in the given direction, then, if there is none,
// from nRow back towards the current row. With 10 rows, current row 2 and target 7 going down, it
// tries 7, 8, 9 and then 6, 5, 4, 3. Nothing found leaves the position and the view alone.
BOOL CMatrixWnd::MoveRowTo(int nRow, int nDirection)
{
    if (m_nRows <= 0)
        return FALSE;
    // Targets may overshoot: a page down from row 8 by 5 asks for 13 and starts at row 9 of 10.
    nRow = std::clamp(nRow, 0, m_nRows - 1);
    // In cell mode a row also has to offer a selectable cell in the current column, provided there
    // is one; otherwise a vertical key could land on a forbidden cell.
    auto usable = [&](int r) {
        return IsRowSelectable(r) &&
               (m_nSelectionMode != selectCells || m_nCurColumn < 0 || IsCellSelectable(r, m_nCurColumn));
    };
    const int step = nDirection < 0 ? -1 : 1;
    int found = -1;
    for (int r = nRow; r >= 0 && r < m_nRows && found < 0; r += step)
        if (usable(r))
            found = r;
    // Past the end: the nearest one back towards the current row.
    for (int r = nRow - step; found < 0 && r >= 0 && r < m_nRows && r != m_nCurRow; r -= step)
        if (usable(r))
            found = r;
    if (found < 0)
        return FALSE;
    // The view follows even when the row found is already the current one, for example Down on the
    // last row. The result is then FALSE, so no change is notified.
    EnsureRowVisible(found, FALSE);
    return SetCurrentRow(found);
}

// The column counterpart of MoveRowTo, with the same two passes; in cell mode it is the current
// row that restricts which columns qualify.
BOOL CMatrixWnd::MoveColumnTo(int nColumn, int nDirection)
{
    if (m_nColumns <= 0)
        return FALSE;
    nColumn = std::clamp(nColumn, 0, m_nColumns - 1);
    auto usable = [&](int c) {
        return IsColumnSelectable(c) &&
               (m_nSelectionMode != selectCells || m_nCurRow < 0 || IsCellSelectable(m_nCurRow, c));
    };
    const int step = nDirection < 0 ? -1 : 1;
    int found = -1;
    for (int c = nColumn; c >= 0 && c < m_nColumns && found < 0; c += step)
        if (usable(c))
            found = c;
    for (int c = nColumn - step; found < 0 && c >= 0 && c < m_nColumns && c != m_nCurColumn; c -= step)
        if (usable(c))
            found = c;
    if (found < 0)
        return FALSE;
    EnsureColumnVisible(found, FALSE);
    return SetCurrentColumn(found);
}

// ---- Keys -----------------------------------------------------------------------------------

UINT CMatrixWnd::OnGetDlgCode()
{
    // Inside a dialog this keeps the arrow keys for OnKeyDown; the dialog manager would otherwise
    // use them to move between controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// Turns a key into either a relative step or an absolute end on one axis, then scrolls or moves
// the current position along that axis. Keys without a meaning here, and any key in an empty
// matrix, go to the base class.
void CMatrixWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_nRows <= 0 || m_nColumns <= 0) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // GetKeyState sets the high bit while a key is held, which makes the short value negative.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (nChar == VK_RETURN) {
        // Enter reports a cell only when both a row and a column are current. Ctrl+Enter gives 0 +
        // 8 = 8, and with Shift as well 12.
        if (m_nCurRow >= 0 && m_nCurColumn >= 0)
            NotifyCellEvent(MXE_ENTER + (shift ? MXE_SHIFT : 0) + (ctrl ? MXE_CONTROL : 0), m_nCurRow, m_nCurColumn);
        return;
    }
    // Cell mode passes both tests, so there both axes move the position.
    const bool rowsMove = m_nSelectionMode != selectColumns;
    const bool columnsMove = m_nSelectionMode != selectRows;
    bool vertical = true;
    int delta = 0;      // a step, or
    int absolute = -1;  // a place: 0 the first, 1 the last
    switch (nChar) {
    case VK_UP:
        delta = -1;
        vertical = true;
        break;
    case VK_DOWN:
        delta = 1;
        vertical = true;
        break;
    case VK_LEFT:
        delta = -1;
        vertical = false;
        break;
    case VK_RIGHT:
        delta = 1;
        vertical = false;
        break;
    case VK_PRIOR:
        // Shift turns the paging keys, and Home and End below, from rows to columns. The axis must
        // be settled first, because the step is the number of rows or columns visible along it.
        vertical = !shift;
        delta = -(vertical ? m_nVisibleRows : m_nVisibleColumns);
        break;
    case VK_NEXT:
        vertical = !shift;
        delta = vertical ? m_nVisibleRows : m_nVisibleColumns;
        break;
    case VK_HOME:
        vertical = !shift;
        absolute = 0;
        break;
    case VK_END:
        vertical = !shift;
        absolute = 1;
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Shift with the arrows, or a direction the mode does not use, only scrolls.
    const bool arrows = nChar == VK_UP || nChar == VK_DOWN || nChar == VK_LEFT || nChar == VK_RIGHT;
    const bool moves = vertical ? rowsMove && !(arrows && shift) : columnsMove;
    if (!moves) {
        // Scrolling keeps the current position and so does not ask CanMoveCurrent. The values are
        // not limited here: End passes the full count, and Up at first row 0 passes -1.
        if (vertical)
            ScrollToFirst(absolute == 0 ? 0 : absolute == 1 ? m_nRows : m_nFirstRow + delta, m_nFirstColumn);
        else
            ScrollToFirst(m_nFirstRow, absolute == 0 ? 0 : absolute == 1 ? m_nColumns : m_nFirstColumn + delta);
        return;
    }
    if (!AskMove())
        return;
    BOOL changed;
    if (vertical) {
        // No current row counts as row 0 for a relative step. From row 2 with 5 visible rows, page
        // down aims at row 7.
        const int target = absolute == 0 ? 0 : absolute == 1 ? m_nRows - 1 : std::max(0, m_nCurRow) + delta;
        // The direction decides on which side MoveRowTo looks first. End uses 1 and Home -1, so
        // the first pass tries just the outermost row and the second walks inwards from it.
        changed = MoveRowTo(target, absolute == 1 || (absolute < 0 && delta > 0) ? 1 : -1);
    } else {
        const int target = absolute == 0 ? 0 : absolute == 1 ? m_nColumns - 1 : std::max(0, m_nCurColumn) + delta;
        changed = MoveColumnTo(target, absolute == 1 || (absolute < 0 && delta > 0) ? 1 : -1);
    }
    if (changed) {
        // Paints the new position at once, so that it is on screen before the parent starts to
        // handle the notification.
        UpdateWindow();
        NotifyChange();
    }
}

// ---- Mouse ----------------------------------------------------------------------------------

void CMatrixWnd::HitTest(CPoint point, int& nRow, int& nColumn, BOOL& bRowHeader, BOOL& bColumnHeader) const
{
    // Row and column are found independently of each other: over a row header nRow is set while
    // nColumn stays -1. Callers must therefore check the header flags or both indexes before they
    // treat the point as a cell.
    nRow = nColumn = -1;
    bRowHeader = bColumnHeader = FALSE;
    // Without a first visible row and column there is no cell grid to measure from.
    if (m_bTooSmall || m_nFirstRow < 0 || m_nFirstColumn < 0)
        return;
    const CPoint o = CellOrigin();
    const int cellsRight = o.x + (m_nLastColumn - m_nFirstColumn + 1) * m_cxCell;
    const int cellsBottom = o.y + (m_nLastRow - m_nFirstRow + 1) * m_cyCell;
    // With the cells starting at x = 50, a cell width of 20 and first visible column 3, x = 95
    // gives 3 + 45 / 20 = column 5.
    if (point.x >= o.x && point.x < cellsRight)
        nColumn = m_nFirstColumn + (point.x - o.x) / m_cxCell;
    if (point.y >= o.y && point.y < cellsBottom)
        nRow = m_nFirstRow + (point.y - o.y) / m_cyCell;
    const bool inLeft = m_bLeftHeaders && point.x >= m_nMarginLeft && point.x < m_nMarginLeft + m_cxRowHeader;
    const bool inRight = m_bRightHeaders && point.x >= cellsRight && point.x < cellsRight + m_cxRowHeader;
    const bool inTop = m_bTopHeaders && point.y >= m_nMarginTop && point.y < m_nMarginTop + m_cyColumnHeader;
    const bool inBottom = m_bBottomHeaders && point.y >= cellsBottom + m_nGridGap &&
                          point.y < cellsBottom + m_nGridGap + m_cyColumnHeader;
    // A header counts only alongside a visible row or column, so the corners where the bands meet
    // yield neither flag.
    bRowHeader = (inLeft || inRight) && nRow >= 0;
    bColumnHeader = (inTop || inBottom) && nColumn >= 0;
}

// Moves the current position to what lies under the point, as far as the selection mode and the
// selectable checks allow, and notifies on a change. It does not call AskMove; the caller must
// have done so.
BOOL CMatrixWnd::SelectAtPoint(CPoint point, int* pRow, int* pColumn)
{
    int row, column;
    BOOL rowHeader, columnHeader;
    HitTest(point, row, column, rowHeader, columnHeader);
    // Headers report -1 so that a double click on one raises no cell event. Over a cell the
    // indexes are handed out whether or not the cell may be selected.
    if (pRow)
        *pRow = rowHeader || columnHeader ? -1 : row;
    if (pColumn)
        *pColumn = rowHeader || columnHeader ? -1 : column;
    BOOL changed = FALSE;
    if (rowHeader) {
        // In cell mode a click on a row header changes the row alone and keeps the current column.
        if (m_nSelectionMode != selectColumns && IsRowSelectable(row))
            changed = SetCurrentRow(row);
    } else if (columnHeader) {
        if (m_nSelectionMode != selectRows && IsColumnSelectable(column))
            changed = SetCurrentColumn(column);
    } else if (row >= 0 && column >= 0) {
        switch (m_nSelectionMode) {
        case selectRows:
            if (IsRowSelectable(row))
                changed = SetCurrentRow(row);
            break;
        case selectColumns:
            if (IsColumnSelectable(column))
                changed = SetCurrentColumn(column);
            break;
        default:
            // A cell needs all three permissions, and both coordinates change together, with a
            // single notification afterwards.
            if (IsRowSelectable(row) && IsColumnSelectable(column) && IsCellSelectable(row, column))
                changed = SetCurrentCell(row, column);
            break;
        }
    }
    if (changed) {
        UpdateWindow();
        NotifyChange();
    }
    return changed;
}

void CMatrixWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Handles take precedence over selection: a press on one starts a drag without moving the
    // focus or asking CanMoveCurrent.
    const int kind = DragHandleAt(point);
    if (kind != dragNone) {
        CRect client;
        GetClientRect(&client);
        const CPoint o = CellOrigin();
        const int minCell = CellExtra();
        switch (kind) {
        case dragRowHeader:
            // The start is the edge from which EndDrag measures the new size. For a header it is
            // also the minimum, so a header can be dragged down to size 0.
            m_nDragStart = m_nMarginLeft;
            m_nDragMin = m_nMarginLeft;
            m_nDragMax = client.right;
            break;
        case dragCellWidth:
            m_nDragStart = o.x;
            // A cell cannot be dragged below its minimum content size plus the extra space around
            // the content. With an origin of 50, a minimum of 12 and 3 extra, the line stops at
            // 65.
            m_nDragMin = o.x + m_cxMinCell + minCell;
            m_nDragMax = client.right;
            break;
        case dragColumnHeader:
            m_nDragStart = m_nMarginTop;
            m_nDragMin = m_nMarginTop;
            m_nDragMax = client.bottom;
            break;
        default:
            m_nDragStart = o.y;
            m_nDragMin = o.y + m_cyMinCell + minCell;
            m_nDragMax = client.bottom;
            break;
        }
        // The kind must be stored before DragPos and InvertDragLine run, since both read it to
        // choose the axis.
        m_nDragKind = kind;
        // Capture keeps the moves and the button release coming while the pointer is outside the
        // window.
        SetCapture();
        m_nDragPos = DragPos(point);
        InvertDragLine(m_nDragPos);
        return;
    }
    SetFocus();
    if (AskMove())
        SelectAtPoint(point, nullptr, nullptr);
    CWnd::OnLButtonDown(nFlags, point);
}

void CMatrixWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click on a handle is ignored altogether, as is one when the current position may
    // not move.
    if (DragHandleAt(point) != dragNone || !AskMove())
        return;
    int row = -1, column = -1;
    SelectAtPoint(point, &row, &column);
    // The mouse flags MK_LBUTTON, MK_SHIFT and MK_CONTROL have the values 1, 4 and 8 of the
    // matching MXE_ constants, so masking is enough: Ctrl with a double click gives 9.
    if (m_nSelectionMode == selectCells && row >= 0 && column >= 0)
        NotifyCellEvent(int(nFlags & (MK_LBUTTON | MK_SHIFT | MK_CONTROL)), row, column);
}

void CMatrixWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    // A right click selects like a left one; when the move is refused, the press does not reach
    // the base class either.
    if (!AskMove())
        return;
    int row = -1, column = -1;
    SelectAtPoint(point, &row, &column);
    if (m_nSelectionMode == selectCells && row >= 0 && column >= 0)
        IsRowSelectable(row);
    CWnd::OnRButtonDown(nFlags, point);
}

BOOL CMatrixWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    if (m_nRows <= 0 || m_nColumns <= 0)
        return FALSE;
    // One wheel notch is 120, so it scrolls a quarter of the visible extent: with 20 visible rows,
    // 120 * 20 / 480 = 5 rows. Turning away from the user gives a positive delta and goes towards
    // row 0. The current position stays where it is.
    if (nFlags & MK_SHIFT)
        ScrollToFirst(m_nFirstRow, m_nFirstColumn - int(zDelta) * m_nVisibleColumns / 480);
    else
        ScrollToFirst(m_nFirstRow - int(zDelta) * m_nVisibleRows / 480, m_nFirstColumn);
    return TRUE;
}

void CMatrixWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    Invalidate(FALSE);
}

void CMatrixWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    Invalidate(FALSE);
}

// ---- Resize drags -------------------------------------------------------------------------

int CMatrixWnd::DragHandleAt(CPoint point) const
{
    // Handles are placed relative to the first visible cell, so there are none until cells are
    // laid out.
    if (m_bTooSmall || m_nFirstRow < 0 || m_nFirstColumn < 0)
        return dragNone;
    const int half = HandleHalf(m_nGridGap);
    const CPoint o = CellOrigin();
    // The range is half open: with half = 2 and an edge at 100, positions 98 to 101 hit.
    auto near = [half](int v, int edge) { return v >= edge - half && v < edge + half; };
    // The order settles overlaps: where a vertical and a horizontal boundary cross, the width
    // handle wins. Cells are sized only at the right and bottom edges of the first visible cell,
    // not at every grid line.
    if (m_bLeftHeaders && m_bRowHeaderResizable && near(point.x, m_nMarginLeft + m_cxRowHeader))
        return dragRowHeader;
    if (m_bCellWidthResizable && near(point.x, o.x + m_cxCell))
        return dragCellWidth;
    if (m_bTopHeaders && m_bColumnHeaderResizable && near(point.y, m_nMarginTop + m_cyColumnHeader))
        return dragColumnHeader;
    if (m_bCellHeightResizable && near(point.y, o.y + m_cyCell))
        return dragCellHeight;
    return dragNone;
}

int CMatrixWnd::DragPos(CPoint point) const
{
    const bool horizontal = m_nDragKind == dragRowHeader || m_nDragKind == dragCellWidth;
    // In a narrow window the minimum can exceed the client edge, and std::clamp requires its low
    // bound not to be above the high one; the line then stays at the minimum.
    return std::clamp(int(horizontal ? point.x : point.y), m_nDragMin, std::max(m_nDragMin, m_nDragMax));
}

// Inverting the same strip twice restores it, so each line drawn has to be removed by a second
// call with the same position and the same drag kind.
void CMatrixWnd::InvertDragLine(int pos)
{
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool horizontal = m_nDragKind == dragRowHeader || m_nDragKind == dragCellWidth;
    const CRect r = horizontal ? CRect(pos - 1, 0, pos + 1, client.bottom) : CRect(0, pos - 1, client.right, pos + 1);
    dc.InvertRect(&r);
}

void CMatrixWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nDragKind == dragNone) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    const int pos = DragPos(point);
    if (pos == m_nDragPos)
        return;
    // The old line must be erased while m_nDragPos still holds its position.
    InvertDragLine(m_nDragPos);
    m_nDragPos = pos;
    InvertDragLine(m_nDragPos);
}

// Finishes a drag, whether applied or cancelled: removes the line, gives up the capture and, if
// bApply is set, turns the final position into a size.
void CMatrixWnd::EndDrag(BOOL bApply, CPoint point)
{
    const int kind = m_nDragKind;
    // Needs the kind still in place, or the strip would be inverted along the wrong axis and the
    // line left on screen.
    InvertDragLine(m_nDragPos);
    // Cleared before the capture is released, so that messages sent by ReleaseCapture find no drag
    // in progress.
    m_nDragKind = dragNone;
    if (GetCapture() == this)
        ReleaseCapture();
    if (!bApply)
        return;
    // DragPos reads the kind from the member, so it is put back for this one call; with dragNone
    // it would take y even for a width.
    m_nDragKind = kind;
    const int size = std::max(0, DragPos(point) - m_nDragStart);
    m_nDragKind = dragNone;
    switch (kind) {
    case dragRowHeader:
        SetRowHeaderWidth(size, FALSE);
        break;
    case dragColumnHeader:
        SetColumnHeaderHeight(size, FALSE);
        break;
    case dragCellWidth:
        // The drag measures the outer cell, while SetCellSize expects the content. From a start of
        // 50 to 90 with 3 extra, the content becomes 37 wide; the height is passed back unchanged.
        SetCellSize(size - CellExtra(), GetCellContentSize().cy, FALSE);
        break;
    case dragCellHeight:
        SetCellSize(GetCellContentSize().cx, size - CellExtra(), FALSE);
        break;
    default:
        break;
    }
    // The setters above were told not to lay out, so the layout runs once here, after the new size
    // is stored.
    Layout();
    Invalidate(FALSE);
}

void CMatrixWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nDragKind == dragNone) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    EndDrag(TRUE, point);
}

void CMatrixWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    // A cancelled drag keeps the old sizes, so the point passed is not used.
    if (m_nDragKind != dragNone)
        EndDrag(FALSE, CPoint());
}

BOOL CMatrixWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        // WM_SETCURSOR carries no position, so the pointer is read in screen coordinates and
        // converted.
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const int kind = m_nDragKind != dragNone ? m_nDragKind : DragHandleAt(pt);
        if (kind != dragNone) {
            const bool horizontal = kind == dragRowHeader || kind == dragCellWidth;
            ::SetCursor(LoadToolkitCursor(horizontal ? IDC_TOOLKIT_SIZE_COLUMN : IDC_TOOLKIT_SIZE_ROW));
            // TRUE ends the processing; passing on to the base class could replace the resize
            // cursor.
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

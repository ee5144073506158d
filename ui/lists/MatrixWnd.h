// A rows-by-columns matrix of cells in a child window: row headers left and/or right,
// column headers above and/or below, scroll bars, a current row, column or cell moved by keys
// and mouse, drag handles that size the headers and the cells, and notifications to the
// parent. It holds no data: derived windows answer the header and cell texts and colours and
// which rows and columns may be chosen. Sizes chosen by the user can be kept by name in the
// settings group "MatrixWindows".
#pragma once

#include "platform/gdi/GdiObject.h"
#include "platform/window/Wnd.h"

class CDC;

// Notifications (WM_NOTIFY, the control id as wParam).
enum : UINT {
    MXN_CELLEVENT = 1,  // Enter or a double click on a cell: event, row, column
    MXN_CHANGE = 2,     // the current position changed: the header only
};
// Cell events: Enter 0, a left-button double click 1; plus 4 with Shift and 8 with Ctrl.
enum : int { MXE_ENTER = 0, MXE_DOUBLECLICK = 1, MXE_SHIFT = 4, MXE_CONTROL = 8 };

struct NMMATRIX {
    NMHDR hdr;
    int nEvent;
    int nRow;
    int nColumn;
};

class CMatrixWnd : public CWnd {
    DECLARE_DYNAMIC(CMatrixWnd)
public:
    enum ESelectionMode { selectRows = 0, selectColumns = 1, selectCells = 2 };
    enum EHeaderStyle { headerNumbers = 0, headerCountNumbers = 1, headerEmpty = 2 };
    enum EDragKind { dragNone = 0, dragRowHeader = 1, dragColumnHeader = 2, dragCellWidth = 3, dragCellHeight = 4 };

    CMatrixWnd();
    ~CMatrixWnd() override;

    // ---- Settings (each lays the window out again unless bLayout is FALSE) ----
    // The content size of a cell (at least the font height each way).
    void SetCellSize(int cx, int cy, BOOL bLayout = TRUE);
    void SetCellSizeInChars(int nLines, int nChars, BOOL bLayout = TRUE);
    void SetRowHeaderWidth(int cx, BOOL bLayout = TRUE);
    void SetRowHeaderWidthInChars(int nChars, BOOL bLayout = TRUE);
    void SetColumnHeaderHeight(int cy, BOOL bLayout = TRUE);
    void SetColumnHeaderHeightInLines(int nLines, BOOL bLayout = TRUE);
    void ShowHeaders(BOOL bLeft, BOOL bTop, BOOL bRight, BOOL bBottom, BOOL bLayout = TRUE);
    void SetHeaderStyles(int nColumnStyle, int nRowStyle, BOOL bLayout = TRUE);
    // Symmetric: square, and the row headers look like the column headers.
    void SetSymmetric(BOOL bSymmetric, BOOL bLayout = TRUE);
    void SetSquare(BOOL bSquare, BOOL bLayout = TRUE);
    // A square matrix takes the smaller of the two.
    void SetRowsAndColumns(int nRows, int nColumns, BOOL bLayout = TRUE);
    void ShowFocusFrame(BOOL bShow, BOOL bLayout = TRUE);
    void ShowSelectionFrame(BOOL bShow, BOOL bLayout = TRUE);
    void SetMargins(int left, int top, int right, int bottom, BOOL bLayout = TRUE);
    void Layout();

    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    CSize GetCellSize() const { return CSize(m_cxCell, m_cyCell); }
    CSize GetCellContentSize() const { return CSize(m_cxCell - CellExtra(), m_cyCell - CellExtra()); }
    int GetRowHeaderWidth() const { return m_cxRowHeader; }
    int GetColumnHeaderHeight() const { return m_cyColumnHeader; }
    int GetCurrentRow() const { return m_nCurRow; }
    int GetCurrentColumn() const { return m_nCurColumn; }
    int GetFirstVisibleRow() const { return m_nFirstRow; }
    int GetFirstVisibleColumn() const { return m_nFirstColumn; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetVisibleColumns() const { return m_nVisibleColumns; }
    BOOL IsTooSmall() const { return m_bTooSmall; }

    // ---- Current position (a negative value clears it); TRUE when something changed ----
    BOOL SetCurrentRow(int nRow);
    BOOL SetCurrentColumn(int nColumn);
    BOOL SetCurrentCell(int nRow, int nColumn);
    void EnsureRowVisible(int nRow, BOOL bCentre);
    void EnsureColumnVisible(int nColumn, BOOL bCentre);

    // ---- Places on the screen ----
    // A cell's outer rectangle in client coordinates (empty when not visible).
    CRect GetCellRect(int nRow, int nColumn) const;
    CRect GetRowHeaderRect(int nRow, BOOL bRight = FALSE) const;
    CRect GetColumnHeaderRect(int nColumn, BOOL bBottom = FALSE) const;
    // The kind of drag handle under the point (dragNone for none).
    int DragHandleAt(CPoint point) const;

    int m_nSelectionMode = selectRows;
    BOOL m_bNotificationsSuppressed = FALSE;
    BOOL m_bRowHeaderResizable = TRUE;
    BOOL m_bColumnHeaderResizable = TRUE;
    BOOL m_bCellWidthResizable = TRUE;
    BOOL m_bCellHeightResizable = TRUE;
    int m_nFocusFrameWidth = 1;
    COLORREF m_crFocusFrame = 0xFF0000;
    int m_nSelectionFrameWidth = 2;
    COLORREF m_crSelectionFrame = 0xFF0000;
    int m_nGridGap = 1;

    // ---- What derived windows answer ----
    virtual BOOL IsRowSelectable(int nRow);
    virtual BOOL IsColumnSelectable(int nColumn);
    virtual BOOL IsCellSelectable(int nRow, int nColumn);
    // FALSE stops any change of the current position; a message, when given, is shown.
    virtual BOOL CanMoveCurrent(CString& strMessage);
    virtual void NotifyCellEvent(int nEvent, int nRow, int nColumn);
    virtual void NotifyChange();
    virtual void DrawCell(CDC* pDC, int nRow, int nColumn, const CRect& rect);
    virtual CString GetHeaderText(BOOL bRow, int nIndex, int nStyle);
    // The far bands (row headers on the right, column headers below): the near text unless a
    // derived window shows something else there.
    virtual CString GetFarHeaderText(BOOL bRow, int nIndex, int nStyle) { return GetHeaderText(bRow, nIndex, nStyle); }
    virtual COLORREF GetRowHeaderColour(int nRow, COLORREF crDefault);
    virtual COLORREF GetColumnHeaderColour(int nColumn, COLORREF crDefault);
    // The text colour of a row's or column's headers (its background is the two above).
    virtual COLORREF GetHeaderTextColour(BOOL bRow, int nIndex, COLORREF crDefault);
    // The corners where row and column headers meet: 0 top left, 1 top right, 2 bottom left,
    // 3 bottom right.
    virtual CString GetCornerText(int nCorner);
    virtual CString GetCellText(int nRow, int nColumn);
    virtual COLORREF GetCellTextColour(int nRow, int nColumn, COLORREF crDefault);
    virtual COLORREF GetCellBackground(int nRow, int nColumn, COLORREF crDefault);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnCancelMode();
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);

protected:
    DECLARE_MESSAGE_MAP()

    int CellExtra() const;
    void ShowFrame(BOOL& bFrame, BOOL bShow, BOOL bLayout);
    // Where a scroll-bar command puts the first visible row or column.
    static int ScrollTarget(UINT nSBCode, UINT nPos, int nFirst, int nVisible, int nCount);
    // The cells' area: where the first visible cell starts, and how far cells may reach.
    CPoint CellOrigin() const;
    CSize CellSpace(BOOL bHorzBar, BOOL bVertBar) const;
    void ScrollToFirst(int nFirstRow, int nFirstColumn);
    BOOL AskMove();
    BOOL IsSelectedCell(int nRow, int nColumn) const;
    // Moves the current row or column by the keys' rules; TRUE when it changed.
    BOOL MoveRowTo(int nRow, int nDirection);
    BOOL MoveColumnTo(int nColumn, int nDirection);
    // Where a client point lies: a cell (row and column), a header, or nothing.
    void HitTest(CPoint point, int& nRow, int& nColumn, BOOL& bRowHeader, BOOL& bColumnHeader) const;
    BOOL SelectAtPoint(CPoint point, int* pRow, int* pColumn);
    void SendNotify(UINT nCode, int nEvent, int nRow, int nColumn);
    void DrawHeaders(CDC* pDC);
    void InvertDragLine(int pos);
    void EndDrag(BOOL bApply, CPoint point);
    int DragPos(CPoint point) const;

    int m_nMarginLeft = 0, m_nMarginTop = 0, m_nMarginRight = 0, m_nMarginBottom = 0;
    int m_cxRowHeader = 0;
    int m_cyColumnHeader = 0;
    BOOL m_bLeftHeaders = TRUE, m_bTopHeaders = TRUE, m_bRightHeaders = FALSE, m_bBottomHeaders = FALSE;
    BOOL m_bSymmetric = FALSE;
    int m_nColumnHeaderStyle = headerCountNumbers;
    int m_nRowHeaderStyle = headerCountNumbers;
    int m_cxCell = 0;
    int m_cyCell = 0;
    int m_nRows = 0;
    int m_nColumns = 0;
    BOOL m_bSquare = FALSE;
    BOOL m_bFocusFrame = TRUE;
    BOOL m_bSelectionFrame = FALSE;
    CFont* m_pFont = nullptr;
    int m_cyFont = 0;
    int m_cxAvgChar = 0;
    int m_cxMinCell = 0;
    int m_cyMinCell = 0;
    int m_nCurRow = -1;
    int m_nCurColumn = -1;
    int m_nFirstRow = -1, m_nLastRow = -1, m_nFirstColumn = -1, m_nLastColumn = -1;
    int m_nVisibleRows = 0;
    int m_nVisibleColumns = 0;
    // A resize drag: its kind, the limits and the line shown.
    int m_nDragKind = dragNone;
    int m_nDragMin = 0, m_nDragMax = 0, m_nDragStart = 0, m_nDragPos = 0;
    BOOL m_bLayoutBusy = FALSE;
    BOOL m_bTooSmall = FALSE;
    BOOL m_bScrollSuppressed = FALSE;
};

// The sizes kept by name ("Extents" of the settings group "MatrixWindows"); 0 for a name not
// kept. Setting a different value marks the settings as changed.
int GetMatrixWindowExtent(LPCTSTR lpszName);
void SetMatrixWindowExtent(LPCTSTR lpszName, int nValue);
BOOL ExchangeMatrixWindowSettings(BOOL bLoad);

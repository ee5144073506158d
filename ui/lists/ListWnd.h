// An owner-drawn, virtual list: it knows only how many rows there are and which one is
// selected; derived windows draw each row and say which rows may be selected. A band at the
// top (the header, empty here), a scrolling area of equal rows, a band at the bottom. The
// selection follows the mouse, the keys and the wheel; the parent hears of activations,
// selection changes and right clicks through WM_NOTIFY. A dialog template may hold one as a
// control of class "LISTWND", claimed by the object registered for its control id.
#pragma once

#include "platform/window/Wnd.h"

class CDC;

// Notification codes to the parent (WM_NOTIFY, the control id as wParam).
enum : UINT {
    LWN_ACTIVATE = 1,    // a double click on a selectable row, or Enter: row, key flags
    LWN_SELCHANGE = 2,   // the user changed the selection: the header only
    LWN_RIGHTCLICK = 3,  // right button or the context-menu key: row (-1 none), key flags, x, y
    LWN_DRAWCELL = 4,    // a cell to draw (column lists)
    LWN_EDITCELL = 5,    // a cell to edit (column lists)
};

struct NMLISTWND {
    NMHDR hdr;
    int nRow;
    UINT nKeyFlags;
    int x;
    int y;
};

// The colours a row is drawn in.
struct CListRowColours {
    COLORREF text = 0;
    COLORREF background = 0;
};

class CListWnd : public CWnd {
    DECLARE_DYNAMIC(CListWnd)
public:
    static constexpr const char* CLASS_NAME = "LISTWND";

    CListWnd();
    ~CListWnd() override;

    // Sets the rows; with no selection and rows, selects the nearest selectable row from the
    // first; lays the window out again.
    void SetItemCount(int nCount);
    int GetItemCount() const { return m_nRowCount; }
    // A negative row clears the selection (not repainted); no notification.
    void SetCurSel(int nRow);
    int GetCurSel() const { return m_nSel; }
    void SetExtents(int cxContent, int cyRow);
    int GetRowHeight() const { return m_cyRow; }
    int GetContentWidth() const { return m_cxContent; }
    // Scrolls the selection into view, in the middle with bCentre when more than two rows fit.
    void EnsureSelVisible(BOOL bCentre);
    void InvalidateAll(BOOL bErase = TRUE);
    // The row's rectangle (row -1 allowed with bAllowNone, placed as row 0); empty when the
    // row is not among the visible ones.
    CRect GetRowRect(int nRow, BOOL bAllowNone = FALSE) const;
    void RepaintRow(int nRow, BOOL bAllowNone = FALSE);
    int FindNextSelectable(int nFrom) const;
    int FindPrevSelectable(int nFrom) const;

    int GetTopRow() const { return m_nTopRow; }
    int GetWholeRows() const { return m_nWholeRows; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    BOOL HasPartialRow() const { return m_bPartialRow; }
    int GetHorzOffset() const { return m_nHorzOffset; }
    int GetHeaderTop() const { return m_nHeaderHeight; }
    int GetRowsBottom() const { return m_nRowsBottom; }

    // Claims the next "LISTWND" window made with this control id (in a dialog template).
    BOOL RegisterWndClass(UINT nID);
    void RemoveFromWindowTable();

    // The colours of a row drawn selected or not.
    CListRowColours GetRowColours(int nRow, BOOL bSelected);

    // The scroll step (vertical positions are rows, horizontal ones pixels).
    void OnScroll(int nBar, UINT nSBCode, UINT nPos);
    void Layout();
    static CSize GetClientSize(CWnd* pWnd);

    // Behaviour that derived windows change.
    virtual void OnBeginPaint(CDC* pDC);
    virtual void OnEndPaint(CDC* pDC);
    virtual void DrawRow(CDC* pDC, const CRect& rect, int nRow, BOOL bSelected) = 0;
    virtual void DrawFocus(CDC* pDC, const CRect& rect);
    virtual void EraseBelowRows(CDC* pDC, const CRect& rect);
    virtual void OnActivate(UINT nKeyFlags, int nRow);
    virtual void OnRightClick(UINT nKeyFlags, int nRow, int x, int y);
    virtual void NotifyParent();
    virtual void ScrollTo(int nHorzOffset, int nTopRow);
    virtual void OnRowClicked(int x, int y, int nRow);
    virtual void OnHorzKey(UINT nVirtKey);
    virtual void OnEditRequest();
    virtual BOOL IsRowSelectable(int nRow);
    // FALSE refuses a change of the selection, with an optional reason to show.
    virtual BOOL CanChangeSelection(CString& strReason);
    virtual int GetHeaderHeight();

    // Whether the row colours come from the window colour scheme (else the list preferences),
    // whether even rows may be shaded, whether rows paint from the last upwards, and whether
    // the parent is told nothing.
    BOOL m_bWindowColours = TRUE;
    BOOL m_bAlternateShading = TRUE;
    BOOL m_bPaintUpwards = FALSE;
    BOOL m_bQuiet = FALSE;
    int m_nBottomMargin = 0;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();

protected:
    // Sends a notification with the fields after the header.
    LRESULT SendNotify(UINT nCode, NMLISTWND* pNotify);
    // Asks CanChangeSelection and shows the reason of a refusal (unless bSilent).
    BOOL AskChangeSelection(BOOL bSilent = FALSE);
    // The row under a client point, -1 outside the rows.
    int RowAtPoint(CPoint point) const;
    // Selects the row at the point as a click does; FALSE when the change was refused.
    BOOL SelectAtPoint(UINT nFlags, CPoint point, int* pRow);
    // Makes the row the selection, repainting the old and the new row.
    void ChangeSelection(int nRow);
    void ScrollRowToTop(int nRow);
    void ScrollRowToBottom(int nRow);

    DECLARE_MESSAGE_MAP()

    int m_nRowCount = 0;
    int m_nLastRow = -1;
    int m_cxContent = 0;
    int m_cyRow = 0;
    int m_cxHorzLine = 0;
    int m_cxHorzPage = 0;
    int m_nVisibleRows = 0;
    int m_nWholeRows = 0;
    BOOL m_bPartialRow = FALSE;
    int m_nTopRow = 0;
    int m_nHeaderHeight = 0;
    int m_nRowsBottom = 0;
    int m_nRowsHeight = 0;
    int m_cxClient = 0;
    int m_cyClient = 0;
    BYTE m_bInLayout = 0;
    int m_nHorzOffset = 0;
    int m_nHorzMin = 0;
    int m_nHorzMax = 0;
    int m_nVertMin = 0;
    int m_nVertMax = 0;
    int m_nSel = -1;
    BOOL m_bRepaintAll = TRUE;
};

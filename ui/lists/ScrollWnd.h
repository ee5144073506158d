// A child window that draws a surface larger than its client area and scrolls over it with
// its own scroll bars, the keys and the wheel. A drag with the left button (under mouse
// capture, with a closed hand while it lasts and an open hand where one can start) pans the
// surface unless a derived window does something else with it. The form windows derive from
// it and draw the surface themselves.
#pragma once

#include "platform/window/Wnd.h"

class CDC;

class CScrollWnd : public CWnd {
    DECLARE_DYNAMIC(CScrollWnd)
public:
    // The drag mode of panning.
    static constexpr int DRAG_PAN = -1;

    CScrollWnd();
    ~CScrollWnd() override;

    // A zero page is a tenth of the total, then a zero line a tenth of the page.
    void SetScrollSizes(int cxTotal, int cyTotal, CSize sizePage = CSize(0, 0), CSize sizeLine = CSize(0, 0));
    CSize GetTotalSize() const { return m_sizeTotal; }
    CSize GetPageSize() const { return m_sizePage; }
    CSize GetLineSize() const { return m_sizeLine; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(int x, int y);
    // The common step of scrolling: FALSE when nothing would move; with bDoScroll FALSE
    // only asks.
    BOOL ScrollBy(int dx, int dy, BOOL bDoScroll);
    // Starts a drag (mode not 0) under mouse capture.
    void BeginDrag(UINT nFlags, int x, int y, int nMode, const CRect& rectClip);
    BOOL IsDragging() const { return m_bDragging; }
    int GetDragMode() const { return m_nDragMode; }

    virtual void OnPrepareDC(CDC* pDC);
    virtual void OnDraw(CDC* pDC) = 0;
    // The cursor resource over the point (0: the arrow).
    virtual UINT GetDragCursor(int x, int y, UINT nFlags);
    virtual BOOL CanStartDrag(int x, int y, UINT nFlags);
    virtual void OnDragStart(UINT nFlags, int x, int y);
    virtual void OnDragMove(UINT nFlags, int x, int y, int xPrev, int yPrev);
    virtual void OnDragEnd(UINT nFlags, int x, int y);
    virtual void OnDragCancel();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnCancelMode();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();

protected:
    void UpdateBars();
    void EndDrag();
    // A scroll-bar message of the window's own bar in one direction.
    void OnScrollMessage(int nBar, UINT nSBCode, UINT nPos);

    DECLARE_MESSAGE_MAP()

    CSize m_sizeTotal{0, 0};
    CSize m_sizePage{0, 0};
    CSize m_sizeLine{0, 0};
    BOOL m_bUpdatingBars = FALSE;
    BOOL m_bDragging = FALSE;
    CPoint m_ptDragStart{0, 0};
    CPoint m_ptLast{0, 0};
    int m_nDragMode = 0;
};

/*
 * Scrolls and pans a surface larger than the window, with the position held in the window's own
 * scroll bars. SetScrollSizes and OnSize lead to UpdateBars, which decides which bars show and
 * sets their ranges. Bar messages and keys go through OnScrollMessage to ScrollBy, and the wheel
 * calls ScrollBy directly. A left drag runs from BeginDrag through OnDragMove, which pans with
 * ScrollToPosition, to EndDrag and then OnDragEnd or OnDragCancel. Where it can, moving shifts the
 * pixels already drawn and leaves the uncovered strip to OnPaint.
 */
#include "ui/lists/ScrollWnd.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include "ui/lists/ToolkitCursors.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CScrollWnd, CWnd)

BEGIN_MESSAGE_MAP(CScrollWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CScrollWnd::CScrollWnd() = default;
CScrollWnd::~CScrollWnd() = default;

BOOL CScrollWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A thin border becomes the sunken client edge.
    if (cs.style & WS_BORDER) {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return CWnd::PreCreateWindow(cs);
}

// Null makes the base class's scroll functions work on the window's own bars instead of a separate
// scroll bar control.
CScrollBar* CScrollWnd::GetScrollBarCtrl(int) const
{
    return nullptr;
}

int CScrollWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct);
}

// The page is settled before the line, because a zero line is derived from it: a total of 1000
// with both left at zero gives a page of 100 and a line of 10. Before the window exists the sizes
// are only stored.
void CScrollWnd::SetScrollSizes(int cxTotal, int cyTotal, CSize sizePage, CSize sizeLine)
{
    m_sizeTotal = CSize(cxTotal, cyTotal);
    m_sizePage = sizePage;
    if (m_sizePage.cx == 0)
        m_sizePage.cx = m_sizeTotal.cx / 10;
    if (m_sizePage.cy == 0)
        m_sizePage.cy = m_sizeTotal.cy / 10;
    m_sizeLine = sizeLine;
    if (m_sizeLine.cx == 0)
        m_sizeLine.cx = m_sizePage.cx / 10;
    if (m_sizeLine.cy == 0)
        m_sizeLine.cy = m_sizePage.cy / 10;
    if (GetSafeHwnd()) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

CPoint CScrollWnd::GetScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CScrollWnd::ScrollToPosition(int x, int y)
{
    x = std::clamp(x, 0, std::max(0, GetScrollLimit(SB_HORZ)));
    y = std::clamp(y, 0, std::max(0, GetScrollLimit(SB_VERT)));
    const CPoint old = GetScrollPosition();
    SetScrollPos(SB_HORZ, x);
    SetScrollPos(SB_VERT, y);
    // Read back after setting, so that the pixels shift by the distance the bars really moved.
    const CPoint now = GetScrollPosition();
    if (now != old)
        ScrollWindow(old.x - now.x, old.y - now.y);
}

void CScrollWnd::UpdateBars()
{
    if (m_bUpdatingBars || !GetSafeHwnd())
        return;
    // Showing a bar changes the client area, which sends WM_SIZE and comes back here through
    // OnSize; the flag stops that inner call.
    m_bUpdatingBars = TRUE;
    const CSize client = GetTrueClientSize(this);
    const CSize bars = GetScrollBarSizes(this);
    if (bars.cx < client.cx && bars.cy < client.cy) {
        // What does not fit is the scroll range, and each shown bar takes room from the other
        // direction. With a total of 500 by 300, a client of 400 by 310 and bars 17 thick, the
        // range starts as 100 by -10; the horizontal bar makes the second 7, so the vertical bar
        // is needed too and the first becomes 117.
        CSize range(m_sizeTotal.cx - client.cx, m_sizeTotal.cy - client.cy);
        bool horz = range.cx > 0;
        if (horz)
            range.cy += bars.cy;
        const bool vert = range.cy > 0;
        if (vert)
            range.cx += bars.cx;
        // The vertical bar alone can make the width too small: a total 390 wide in a client of 400
        // has a range of -10, but of 7 beside a bar 17 wide.
        if (vert && !horz && range.cx > 0) {
            horz = true;
            range.cy += bars.cy;
        }
        // The position is brought into the new range before the bars get that range, so that
        // ScrollToPosition moves the drawn pixels too. A direction without a bar goes back to 0.
        CPoint target = GetScrollPosition();
        target.x = horz ? std::min(int(target.x), std::max(0, int(range.cx))) : 0;
        target.y = vert ? std::min(int(target.y), std::max(0, int(range.cy))) : 0;
        ScrollToPosition(target.x, target.y);
        const struct {
            int bar;
            bool shown;
            int total;
            int page;
            int range;
        } sides[] = {{SB_HORZ, horz, int(m_sizeTotal.cx), int(client.cx) - (vert ? int(bars.cx) : 0), int(range.cx)},
                     {SB_VERT, vert, int(m_sizeTotal.cy), int(client.cy) - (horz ? int(bars.cy) : 0), int(range.cy)}};
        for (const auto& s : sides) {
            if (s.shown) {
                // The last position a bar reaches is its maximum - page + 1, which equals the
                // range: in the example above, 499 - 383 + 1 = 117. The plain range is the
                // fallback when SetScrollInfo fails.
                SCROLLINFO si{
                    sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, s.total - 1, UINT(std::max(0, s.page)), 0, 0};
                if (!SetScrollInfo(s.bar, &si))
                    SetScrollRange(s.bar, 0, s.range);
            }
            ShowScrollBar(UINT(s.bar), s.shown);
        }
    } else if (client.cx > 0 && client.cy > 0) {
        // A client no larger than the bars in one direction has no room for them, so both are
        // hidden; an empty client leaves them as they are.
        ShowScrollBar(SB_BOTH, FALSE);
    }
    m_bUpdatingBars = FALSE;
}

void CScrollWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    UpdateBars();
}

// Ignores a direction whose bar style is off, clamps the target to the bar limits and reports
// whether that differs from the current position. Painting is left to the caller's UpdateWindow.
BOOL CScrollWnd::ScrollBy(int dx, int dy, BOOL bDoScroll)
{
    const DWORD style = GetStyle();
    if (!(style & WS_HSCROLL))
        dx = 0;
    if (!(style & WS_VSCROLL))
        dy = 0;
    const CPoint old = GetScrollPosition();
    const int x = std::clamp(long(old.x) + dx, 0L, long(std::max(0, GetScrollLimit(SB_HORZ))));
    const int y = std::clamp(long(old.y) + dy, 0L, long(std::max(0, GetScrollLimit(SB_VERT))));
    if (x == old.x && y == old.y)
        return FALSE;
    if (!bDoScroll)
        return TRUE;
    CRect client;
    GetClientRect(&client);
    // The content moves against the position: going from 40 to 60 shifts the pixels by -20. A
    // shift as large as the client area leaves none of them in view, so everything is invalidated
    // instead.
    const int mx = old.x - x, my = old.y - y;
    if (std::abs(mx) < client.Width() && std::abs(my) < client.Height())
        ScrollWindow(mx, my);
    else
        Invalidate(TRUE);
    if (x != old.x)
        SetScrollPos(SB_HORZ, x);
    if (y != old.y)
        SetScrollPos(SB_VERT, y);
    return TRUE;
}

void CScrollWnd::OnScrollMessage(int nBar, UINT nSBCode, UINT nPos)
{
    const bool horz = nBar == SB_HORZ;
    const int cur = GetScrollPos(nBar);
    const int line = horz ? m_sizeLine.cx : m_sizeLine.cy;
    const int page = horz ? m_sizePage.cx : m_sizePage.cy;
    long target = cur;
    switch (nSBCode) {
    case SB_LINEUP:
        target = long(cur) - line;
        break;
    case SB_LINEDOWN:
        target = long(cur) + line;
        break;
    case SB_PAGEUP:
        target = long(cur) - page;
        break;
    case SB_PAGEDOWN:
        target = long(cur) + page;
        break;
    case SB_THUMBTRACK: {
        // The message carries only 16 bits of thumb position, so the full value is asked from the
        // bar; nPos serves if that fails.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        target = GetScrollInfo(nBar, &si, SIF_TRACKPOS) ? si.nTrackPos : int(nPos);
        break;
    }
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        target = INT_MAX;
        break;
    default:
        return;
    }
    // Half the int range leaves room for the subtraction here and the addition in ScrollBy, which
    // then clamps SB_BOTTOM to the true end.
    target = std::clamp(target, long(INT_MIN) / 2, long(INT_MAX) / 2);
    const int delta = int(target - cur);
    if (ScrollBy(horz ? delta : 0, horz ? 0 : delta, TRUE))
        UpdateWindow();
}

void CScrollWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar) {
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScrollMessage(SB_HORZ, nSBCode, nPos);
}

void CScrollWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar) {
        CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScrollMessage(SB_VERT, nSBCode, nPos);
}

void CScrollWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Shift turns the paging keys, Home and End to the horizontal direction; the arrows keep their
    // own.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (nChar) {
    case VK_PRIOR:
        OnScrollMessage(shift ? SB_HORZ : SB_VERT, SB_PAGEUP, 0);
        break;
    case VK_NEXT:
        OnScrollMessage(shift ? SB_HORZ : SB_VERT, SB_PAGEDOWN, 0);
        break;
    case VK_HOME:
        OnScrollMessage(shift ? SB_HORZ : SB_VERT, SB_TOP, 0);
        break;
    case VK_END:
        OnScrollMessage(shift ? SB_HORZ : SB_VERT, SB_BOTTOM, 0);
        break;
    case VK_UP:
        OnScrollMessage(SB_VERT, SB_LINEUP, 0);
        break;
    case VK_DOWN:
        OnScrollMessage(SB_VERT, SB_LINEDOWN, 0);
        break;
    case VK_LEFT:
        OnScrollMessage(SB_HORZ, SB_LINEUP, 0);
        break;
    case VK_RIGHT:
        OnScrollMessage(SB_HORZ, SB_LINEDOWN, 0);
        break;
    default:
        break;
    }
}

// Asks a surrounding dialog to send the arrow keys here instead of moving the focus with them.
UINT CScrollWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}

BOOL CScrollWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    const DWORD style = GetStyle();
    int bar;
    if (style & WS_VSCROLL)
        bar = SB_VERT;
    else if (style & WS_HSCROLL)
        bar = SB_HORZ;
    else
        return FALSE;
    const bool horz = bar == SB_HORZ;
    const int setting = GetWheelScrollLines();
    const int page = horz ? m_sizePage.cx : m_sizePage.cy;
    int step;
    if (setting < 0) {
        // The desktop asks for a page per notch.
        step = zDelta > 0 ? -page : page;
    } else {
        // A wheel notch is 120 and positive away from the user, so the sign turns: 120 with a
        // setting of 3 gives -3 lines, towards the start.
        const int lines = -int(zDelta) * setting / 120;
        step = lines * (horz ? m_sizeLine.cx : m_sizeLine.cy);
        if (step > page)
            step = page;
    }
    const BOOL moved = ScrollBy(horz ? step : 0, horz ? 0 : step, TRUE);
    if (moved)
        UpdateWindow();
    return moved;
}

void CScrollWnd::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

// Runs before OnDraw. The origin is not moved here, so drawing has to allow for the scroll
// position itself unless an override moves it.
void CScrollWnd::OnPrepareDC(CDC* pDC)
{
    pDC->SetMapMode(MM_TEXT);
}

// ---- Dragging -----------------------------------------------------------------------------

UINT CScrollWnd::GetDragCursor(int x, int y, UINT nFlags)
{
    return CanStartDrag(x, y, nFlags) ? IDC_TOOLKIT_OPEN_HAND : 0;
}

BOOL CScrollWnd::CanStartDrag(int, int, UINT)
{
    CRect client;
    GetClientRect(&client);
    return client.Width() < m_sizeTotal.cx || client.Height() < m_sizeTotal.cy;
}

void CScrollWnd::OnDragStart(UINT, int, int) {}

void CScrollWnd::OnDragMove(UINT, int x, int y, int xPrev, int yPrev)
{
    if (m_nDragMode != DRAG_PAN)
        return;
    CRect client;
    GetClientRect(&client);
    const CPoint pos = GetScrollPosition();
    // The surface follows the pointer, so the position goes the other way: 10 pixels to the right
    // take it from 50 to 40.
    const int nx = std::clamp(int(pos.x) - (x - xPrev), 0, std::max(0, int(m_sizeTotal.cx) - client.Width()));
    const int ny = std::clamp(int(pos.y) - (y - yPrev), 0, std::max(0, int(m_sizeTotal.cy) - client.Height()));
    ScrollToPosition(nx, ny);
    UpdateWindow();
}

void CScrollWnd::OnDragEnd(UINT, int, int) {}

void CScrollWnd::OnDragCancel() {}

// The start point, flag and mode are set before OnDragStart, so an override can read them. Mode 0
// starts nothing.
void CScrollWnd::BeginDrag(UINT nFlags, int x, int y, int nMode, const CRect&)
{
    if (nMode == 0)
        return;
    // The desktop cannot hold the pointer inside a rectangle; the drag limits itself.
    SetCapture();
    m_ptDragStart = m_ptLast = CPoint(x, y);
    m_bDragging = TRUE;
    m_nDragMode = nMode;
    ::SetCursor(LoadToolkitCursor(IDC_TOOLKIT_CLOSED_HAND));
    OnDragStart(nFlags, x, y);
}

// m_nDragMode keeps its value, so OnDragEnd and OnDragCancel, which run after this, can still tell
// which drag ended. The capture may already be gone, hence the check.
void CScrollWnd::EndDrag()
{
    if (GetCapture() == this)
        ReleaseCapture();
    m_bDragging = FALSE;
    ::SetCursor(LoadToolkitCursor(IDC_TOOLKIT_OPEN_HAND));
}

void CScrollWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bDragging)
        return;
    SetFocus();
    if (CanStartDrag(point.x, point.y, nFlags)) {
        CRect client;
        GetClientRect(&client);
        BeginDrag(nFlags, point.x, point.y, DRAG_PAN, client);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CScrollWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    OnDragMove(nFlags, point.x, point.y, m_ptLast.x, m_ptLast.y);
    // Moved on after the call, so that OnDragMove gets the step since the last move and not since
    // the start.
    m_ptLast = point;
}

void CScrollWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    EndDrag();
    OnDragEnd(nFlags, point.x, point.y);
}

void CScrollWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    if (!m_bDragging)
        return;
    EndDrag();
    OnDragCancel();
}

BOOL CScrollWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    if (m_bDragging) {
        ::SetCursor(LoadToolkitCursor(IDC_TOOLKIT_CLOSED_HAND));
        return TRUE;
    }
    // WM_SETCURSOR carries no position, so the pointer is read and brought into client coordinates
    // for GetDragCursor.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    const UINT id = GetDragCursor(pt.x, pt.y, GetKeyFlags());
    HCURSOR cursor = id ? LoadToolkitCursor(id) : nullptr;
    ::SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

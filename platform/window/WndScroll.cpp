// A window's own scroll bars: plain windows keep their scroll state here and show it in
// scroll bar controls at their edges, outside the client area; ScrollWindow moves the
// client area's pixels. Scroll bar controls keep their own state (ScrollBar.cpp).
#include "platform/gdi/GdiTypes.h"
#include "platform/window/WndPrivate.h"

#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <map>
#include <utility>

namespace pvwin {

namespace {
// Keeps a scroll state for each pair of window and bar direction in one function-local map, shared
// by the free functions and the CWnd methods. Setters change that state first, then pass it to the
// bar control as a SCROLLINFO and, where visibility changes, call layoutWindowScrollBars to place
// the controls. Readers answer from the map, except for the tracking position, which is asked of a
// live control. A control's handle can go stale while its entry remains, so it is tested with
// IsWindow before use. clientSizeOf takes shown bars off the client area, and ScrollWindowEx
// limits its work to what remains.
struct ScrollState {
    int nMin = 0, nMax = 0, nPos = 0;
    UINT nPage = 0;
    bool shown = false;
    HWND bar = nullptr;
};
std::map<std::pair<HWND, int>, ScrollState>& scrollStates()
{
    static std::map<std::pair<HWND, int>, ScrollState> m;
    return m;
}
}  // namespace

// Places both bars from the current widget size and shown flags, so it has to run again after
// either changes. With a 200 by 100 widget, an extent of 16 and both bars shown, the vertical bar
// gets x 184 and height 84, the horizontal one y 84 and width 184, which leaves the corner free.
void layoutWindowScrollBars(HWND hWnd)
{
    QWidget* w = clientOf(hWnd);
    if (!w)
        return;
    // An entry whose control is gone counts as no bar, so the code below may use the control's
    // widget.
    auto find = [&](int bar) -> ScrollState* {
        auto it = scrollStates().find({hWnd, bar});
        return it == scrollStates().end() || !::IsWindow(it->second.bar) ? nullptr : &it->second;
    };
    ScrollState* v = find(SB_VERT);
    ScrollState* h = find(SB_HORZ);
    int extent = GetSystemMetrics(SM_CXVSCROLL);
    bool vs = v && v->shown, hs = h && h->shown;
    if (v) {
        QWidget* b = widgetOf(v->bar);
        b->setGeometry(w->width() - extent, 0, extent, std::max(0, w->height() - (hs ? extent : 0)));
        b->setVisible(vs);
        // Raising keeps the bar above sibling widgets that overlap the edge.
        b->raise();
    }
    if (h) {
        QWidget* b = widgetOf(h->bar);
        b->setGeometry(0, w->height() - extent, std::max(0, w->width() - (vs ? extent : 0)), extent);
        b->setVisible(hs);
        b->raise();
    }
}

// The scroll styles of a window with bars of its own tell whether each bar shows.
DWORD barStyles(HWND h, DWORD style)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        auto it = scrollStates().find({h, bar});
        // Without a live control the style bit passes through as the caller gave it.
        if (it == scrollStates().end() || !::IsWindow(it->second.bar))
            continue;
        DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        style = it->second.shown ? (style | bit) : (style & ~bit);
    }
    return style;
}

// Gives each bar named in the style the range 0 to 100 and marks it shown; page and position stay
// as the entry has them. Layout runs once at the end, when both flags are settled, since each
// bar's length depends on the other.
void showCreatedBars(HWND h, DWORD style)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (!(style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)))
            continue;
        ScrollState& s = scrollStates()[{h, bar}];
        s.nMin = 0;
        s.nMax = 100;
        if (!s.bar || !::IsWindow(s.bar))
            s.bar = createWindowScrollBar(h, bar);
        if (s.bar) {
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, s.nMin, s.nMax, s.nPage, s.nPos, 0};
            ::SendMessage(s.bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
        }
        s.shown = true;
    }
    layoutWindowScrollBars(h);
}

void destroyWindowBars(HWND h)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        auto it = scrollStates().find({h, bar});
        if (it == scrollStates().end())
            continue;
        HWND b = it->second.bar;
        // The handle is copied out and the entry erased before the control is destroyed, so code
        // running during the destruction finds no state for this bar.
        scrollStates().erase(it);
        if (::IsWindow(b))
            destroyWindow(b);
    }
}

// The widget's size includes the strips under the bars, so each shown bar with a live control
// takes its extent off: 200 by 100 with both bars at 16 gives 184 by 84. A window smaller than its
// bars yields 0, not a negative size.
QSize clientSizeOf(HWND hWnd)
{
    QWidget* w = clientOf(hWnd);
    if (!w)
        return QSize(0, 0);
    int width = w->width(), height = w->height();
    int extent = GetSystemMetrics(SM_CXVSCROLL);
    for (int bar : {SB_HORZ, SB_VERT}) {
        auto it = scrollStates().find({hWnd, bar});
        if (it != scrollStates().end() && it->second.shown && ::IsWindow(it->second.bar)) {
            if (bar == SB_VERT)
                width -= extent;
            else
                height -= extent;
        }
    }
    return QSize(std::max(0, width), std::max(0, height));
}

}  // namespace pvwin

using namespace pvwin;

// Null here sends SetScrollInfo and GetScrollInfo on to the state kept in the map.
CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    return nullptr;
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL)
{
    if (!lpScrollInfo)
        return FALSE;
    if (nBar == SB_CTL)
        return BOOL(SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(lpScrollInfo)));
    if (CScrollBar* sb = GetScrollBarCtrl(nBar))
        return BOOL(
            reinterpret_cast<CWnd*>(sb)->SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(lpScrollInfo)));
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return FALSE;
    // The map creates a missing entry with zeros, and the reference stays valid if other entries
    // are inserted during the calls below.
    ScrollState& s = scrollStates()[{m_hWnd, nBar}];
    if (lpScrollInfo->fMask & SIF_RANGE) {
        s.nMin = lpScrollInfo->nMin;
        s.nMax = lpScrollInfo->nMax;
    }
    if (lpScrollInfo->fMask & SIF_PAGE)
        s.nPage = lpScrollInfo->nPage;
    if (lpScrollInfo->fMask & SIF_POS)
        s.nPos = lpScrollInfo->nPos;
    // The last position is the one that puts the page's end at nMax: range 0 to 100 with page 11
    // gives 90, so a position of 95 becomes 90. A page of 0 takes nothing off. The clamp runs on
    // every call, so a new range or page can also move the position.
    int limit = s.nMax - std::max<int>(int(s.nPage) - 1, 0);
    s.nPos = std::max(s.nMin, std::min(s.nPos, std::max(limit, s.nMin)));
    // A new range or page shows the bar while there is something to scroll (or keeps it,
    // disabled, when asked to); a new position alone leaves it shown or hidden as it was, so
    // that a bar hidden by ShowScrollBar does not come back over the client area with the
    // range it had before.
    const bool bReshape = (lpScrollInfo->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) != 0;
    if (!s.bar || !::IsWindow(s.bar))
        s.bar = createWindowScrollBar(m_hWnd, nBar);
    if (s.bar) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, s.nMin, s.nMax, s.nPage, s.nPos, 0};
        ::SendMessage(s.bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
        // With range 0 to 99, a page of 100 covers everything and needs no bar, while a page of 99
        // still leaves one step.
        bool needed = s.nMax > s.nMin && (s.nPage == 0 || int(s.nPage) <= s.nMax - s.nMin);
        bool keep = (lpScrollInfo->fMask & SIF_DISABLENOSCROLL) != 0;
        bool show = needed || keep;
        ::EnableWindow(s.bar, needed);
        if (bReshape && show != s.shown) {
            s.shown = show;
            layoutWindowScrollBars(m_hWnd);
        }
    }
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->fMask = nMask;
    if (nBar == SB_CTL)
        return BOOL(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
    if (CScrollBar* sb = GetScrollBarCtrl(nBar))
        return BOOL(
            reinterpret_cast<CWnd*>(sb)->SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
    auto it = scrollStates().find({m_hWnd, nBar});
    // A bar never set reads as zeros, and working on a copy avoids adding an entry for it.
    ScrollState s = it == scrollStates().end() ? ScrollState{} : it->second;
    lpScrollInfo->nMin = s.nMin;
    lpScrollInfo->nMax = s.nMax;
    lpScrollInfo->nPage = s.nPage;
    lpScrollInfo->nPos = s.nPos;
    // The stored position stands in for the tracking position unless the live control answers
    // below.
    lpScrollInfo->nTrackPos = s.nPos;
    // While the thumb is dragged only the bar knows where it is.
    if ((nMask & SIF_TRACKPOS) && s.bar && ::IsWindow(s.bar)) {
        SCROLLINFO bar{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        if (::SendMessage(s.bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&bar)))
            lpScrollInfo->nTrackPos = bar.nTrackPos;
    }
    return TRUE;
}

int CWnd::GetScrollPos(int nBar) const
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    const_cast<CWnd*>(this)->GetScrollInfo(nBar, &si, SIF_POS);
    return si.nPos;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    // Read before the set, because the return value is the previous position.
    int old = GetScrollPos(nBar);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(nBar, &si, bRedraw);
    return old;
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    const_cast<CWnd*>(this)->GetScrollInfo(nBar, &si, SIF_RANGE);
    if (lpMinPos)
        *lpMinPos = si.nMin;
    if (lpMaxPos)
        *lpMaxPos = si.nMax;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(nBar, &si, bRedraw);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(nBar, &si, SIF_ALL);
    // Same upper limit as the clamp in SetScrollInfo, never below nMin.
    return std::max(si.nMin, si.nMax - std::max<int>(int(si.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (int(nBar) != bar && nBar != UINT(SB_BOTH))
            continue;
        ScrollState& s = scrollStates()[{m_hWnd, bar}];
        // Only showing creates a control; hiding merely records the flag.
        if (bShow && (!s.bar || !::IsWindow(s.bar)))
            s.bar = createWindowScrollBar(m_hWnd, bar);
        s.shown = bShow != 0;
    }
    layoutWindowScrollBars(m_hWnd);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    // Without a rectangle the whole client area moves, children included.
    ScrollWindowEx(xAmount, yAmount, lpRect, lpClipRect, nullptr, nullptr,
                   (lpRect ? 0 : SW_SCROLLCHILDREN) | SW_INVALIDATE);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, void*, LPRECT lpRectUpdate,
                         UINT flags)
{
    QWidget* w = clientOf(m_hWnd);
    // Emptied first, so the early returns also leave the caller a defined rectangle.
    if (lpRectUpdate)
        SetRectEmpty(lpRectUpdate);
    if (!w)
        return ERROR;
    QSize cs = clientSizeOf(m_hWnd);
    QRect client(0, 0, cs.width(), cs.height());
    auto toRect = [](const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); };
    QRect area = lpRectScroll ? toRect(*lpRectScroll).intersected(client) : client;
    if (lpRectClip)
        area = area.intersected(toRect(*lpRectClip));
    if (area.isEmpty() || (dx == 0 && dy == 0))
        return NULLREGION;
    // What the moved pixels no longer cover within the area: for 100 by 80 and dy -10, the strip
    // from y 70 to 80. Moving on both axes leaves an L shape of two rectangles, reported as
    // COMPLEXREGION.
    QRegion uncovered = QRegion(area).subtracted(QRegion(area.translated(dx, dy).intersected(area)));
    scrollBacking(m_hWnd, dx, dy, area);
    WndRecord* r = record(m_hWnd);
    if ((flags & SW_SCROLLCHILDREN) && !lpRectScroll && !lpRectClip) {
        // Qt moves the children with the pixels; the window's own bars go back to the edges.
        w->scroll(dx, dy);
        layoutWindowScrollBars(m_hWnd);
    } else {
        w->scroll(dx, dy, area);
        if ((flags & SW_SCROLLCHILDREN) && r) {
            // Qt's scroll with a rectangle leaves child widgets in place, so those touching the
            // area are moved here. The loop runs over a copy of the child list, so changes to the
            // list during a move cannot upset it.
            for (HWND c : std::vector<HWND>(r->children)) {
                QWidget* cw = widgetOf(c);
                if (cw && cw->parentWidget() == w && cw->geometry().intersects(area))
                    cw->move(cw->pos() + QPoint(dx, dy));
            }
        }
    }
    QRect bounds = uncovered.boundingRect();
    if (lpRectUpdate)
        *lpRectUpdate =
            RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    if (uncovered.isEmpty())
        return NULLREGION;
    return uncovered.rectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
}

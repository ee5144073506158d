// The list window. Map: the window class and its table, layout and scrolling, painting and
// row colours, keys, mouse and wheel, notifications.
#include "ui/lists/ListWnd.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/ColourText.h"
#include "foundation/MsgBox.h"
#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include "ui/lists/ListWndPrefs.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

// List windows waiting for their "LISTWND" window, by control id. It grows as needed.
std::vector<std::pair<UINT, CListWnd*>>& windowTable()
{
    static std::vector<std::pair<UINT, CListWnd*>> t;
    return t;
}

// The first message of a "LISTWND" window attaches the object registered for its id; a
// window nobody claimed stays a plain window.
LRESULT ListWndStartProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& table = windowTable();
    const UINT id = UINT(::GetDlgCtrlID(hWnd));
    auto it = std::find_if(table.begin(), table.end(), [id](const auto& e) { return e.first == id; });
    if (it == table.end())
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    CListWnd* wnd = it->second;
    table.erase(it);
    wnd->SubclassWindow(hWnd);
    return wnd->WindowProc(message, wParam, lParam);
}

COLORREF Lighten(COLORREF c, int percent)
{
    auto up = [percent](int v) { return v + (255 - v) * percent / 100; };
    return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
}

}  // namespace

IMPLEMENT_DYNAMIC(CListWnd, CWnd)

BEGIN_MESSAGE_MAP(CListWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CListWnd::CListWnd() = default;

CListWnd::~CListWnd()
{
    RemoveFromWindowTable();
}

// ---- The window class ---------------------------------------------------------------------

BOOL CListWnd::RegisterWndClass(UINT nID)
{
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, CLASS_NAME, &wc)) {
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = ListWndStartProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = GetToolkitBrush(COLOR_3DFACE) ? HBRUSH(GetToolkitBrush(COLOR_3DFACE)->m_hObject) : nullptr;
        wc.lpszClassName = CLASS_NAME;
        if (!AfxRegisterClass(&wc))
            return FALSE;
    }
    RemoveFromWindowTable();
    windowTable().emplace_back(nID, this);
    return TRUE;
}

void CListWnd::RemoveFromWindowTable()
{
    auto& t = windowTable();
    t.erase(std::remove_if(t.begin(), t.end(), [this](const auto& e) { return e.second == this; }), t.end());
}

void CListWnd::OnDestroy()
{
    RemoveFromWindowTable();
    CWnd::OnDestroy();
}

// ---- Rows, selection and layout -----------------------------------------------------------

void CListWnd::SetItemCount(int nCount)
{
    m_nRowCount = std::max(0, nCount);
    m_nLastRow = m_nRowCount - 1;
    if (m_nSel < 0 && m_nRowCount > 0) {
        int row = FindNextSelectable(0);
        if (row < 0)
            row = FindPrevSelectable(0);
        m_nSel = row;
    }
    Layout();
}

void CListWnd::SetCurSel(int nRow)
{
    if (nRow < 0) {
        m_nSel = -1;
        return;
    }
    if (nRow == m_nSel)
        return;
    const int old = m_nSel;
    m_nSel = nRow;
    RepaintRow(old);
    RepaintRow(nRow);
}

void CListWnd::SetExtents(int cxContent, int cyRow)
{
    m_cxContent = cxContent;
    m_cyRow = cyRow;
    m_cxHorzPage = cxContent / 10;
    m_cxHorzLine = cxContent / 100;
    Layout();
}

CSize CListWnd::GetClientSize(CWnd* pWnd)
{
    CRect r;
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->GetClientRect(&r);
    return r.Size();
}

void CListWnd::InvalidateAll(BOOL bErase)
{
    if (!GetSafeHwnd())
        return;
    m_bRepaintAll = TRUE;
    Invalidate(bErase);
}

void CListWnd::Layout()
{
    m_nHeaderHeight = GetHeaderHeight();
    m_nRowsBottom = m_cyClient - m_nBottomMargin;
    if (!GetSafeHwnd() || m_bInLayout)
        return;
    if (m_cxContent < 1 || m_cyRow < 1) {
        InvalidateAll();
        return;
    }
    m_bInLayout = 1;
    const CSize client = GetTrueClientSize(this);
    const CSize bars = GetScrollBarSizes(this);
    int horzRange = m_cxContent - int(client.cx);
    int rowsArea = std::max(0, int(client.cy) - m_nHeaderHeight - m_nBottomMargin);
    int vertRange = m_nRowCount - rowsArea / m_cyRow;
    bool horz = horzRange >= 1;
    if (horz) {
        rowsArea = std::max(0, rowsArea - int(bars.cy));
        vertRange = m_nRowCount - rowsArea / m_cyRow;
    }
    const bool vert = vertRange >= 1;
    if (vert) {
        horzRange += int(bars.cx);
        if (!horz && horzRange >= 1) {
            horz = true;
            rowsArea = std::max(0, rowsArea - int(bars.cy));
            vertRange = m_nRowCount - rowsArea / m_cyRow;
        }
    }
    if (bars.cx > client.cx || bars.cy > client.cy)
        InvalidateAll();

    ShowScrollBar(SB_HORZ, horz);
    if (horz)
        SetScrollRange(SB_HORZ, 0, horzRange, FALSE);
    ShowScrollBar(SB_VERT, vert);
    if (vert)
        SetScrollRange(SB_VERT, 0, vertRange, FALSE);
    m_nHorzMin = m_nVertMin = 0;
    m_nHorzMax = horz ? horzRange : 0;
    m_nVertMax = vert ? vertRange : 0;
    m_nHorzOffset = horz ? std::clamp(m_nHorzOffset, 0, m_nHorzMax) : 0;

    // The bars shown, the client area is what remains.
    const CSize now = GetClientSize(this);
    m_cxClient = now.cx;
    m_cyClient = now.cy;
    m_nRowsBottom = m_cyClient - m_nBottomMargin;
    m_nRowsHeight = rowsArea;
    m_nWholeRows = m_nRowsHeight / m_cyRow;
    m_nVisibleRows = (m_nRowsHeight + m_cyRow - 1) / m_cyRow;
    m_bPartialRow = m_nWholeRows != m_nVisibleRows;

    ScrollTo(m_nHorzOffset, std::min(m_nTopRow, m_nVertMax));

    if (m_nSel >= 0) {
        const int moved = FindPrevSelectable(std::min(m_nSel, m_nLastRow));
        if (moved != m_nSel) {
            const int old = m_nSel;
            m_nSel = moved;
            RepaintRow(old);
            RepaintRow(moved);
        }
    }
    m_bInLayout = 0;
}

void CListWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_cxClient = cx;
    m_cyClient = cy;
    Layout();
}

void CListWnd::ScrollTo(int nHorzOffset, int nTopRow)
{
    nHorzOffset = std::clamp(nHorzOffset, 0, std::max(0, m_nHorzMax));
    nTopRow = std::clamp(nTopRow, 0, std::max(0, m_nVertMax));
    if (GetSafeHwnd()) {
        SetScrollPos(SB_HORZ, nHorzOffset);
        SetScrollPos(SB_VERT, nTopRow);
    }
    const int dx = m_nHorzOffset - nHorzOffset;
    const int dRows = nTopRow - m_nTopRow;
    if (GetSafeHwnd()) {
        const CRect rows(0, m_nHeaderHeight, m_cxClient, m_nRowsBottom);
        if (std::abs(dRows) >= m_nWholeRows && dRows != 0) {
            InvalidateRect(&rows, FALSE);
        } else if ((dRows != 0 || dx != 0) && !m_bRepaintAll) {
            if (dx != 0) {
                const CRect header(0, 0, m_cxClient, m_nHeaderHeight);
                ScrollWindowEx(dx, 0, &header, &header, nullptr, nullptr, SW_INVALIDATE);
                const CRect bottom(0, m_nRowsBottom, m_cxClient, m_cyClient);
                ScrollWindowEx(dx, 0, &bottom, &bottom, nullptr, nullptr, SW_INVALIDATE);
            }
            ScrollWindowEx(dx, -dRows * m_cyRow, &rows, &rows, nullptr, nullptr, SW_INVALIDATE);
            if (m_bPartialRow && dRows > 0) {
                m_nTopRow = nTopRow;
                RepaintRow(nTopRow + m_nWholeRows);
            }
        }
    }
    m_nHorzOffset = nHorzOffset;
    m_nTopRow = nTopRow;
}

void CListWnd::EnsureSelVisible(BOOL bCentre)
{
    if (m_nSel < 0)
        return;
    if (bCentre && m_nWholeRows > 2) {
        ScrollTo(m_nHorzOffset, std::max(0, m_nSel - m_nWholeRows / 2));
        return;
    }
    if (m_nSel < m_nTopRow)
        ScrollRowToTop(m_nSel);
    else if (m_nSel >= m_nTopRow + m_nWholeRows)
        ScrollRowToBottom(m_nSel);
}

void CListWnd::ScrollRowToTop(int nRow)
{
    ScrollTo(m_nHorzOffset, nRow);
}

void CListWnd::ScrollRowToBottom(int nRow)
{
    ScrollTo(m_nHorzOffset, nRow - std::max(1, m_nWholeRows) + 1);
}

CRect CListWnd::GetRowRect(int nRow, BOOL bAllowNone) const
{
    if (nRow == -1 && bAllowNone)
        nRow = m_nTopRow;
    if (nRow < m_nTopRow || nRow >= m_nTopRow + m_nVisibleRows || nRow < 0)
        return CRect();
    const int top = (nRow - m_nTopRow) * m_cyRow + m_nHeaderHeight;
    return CRect(-m_nHorzOffset, top, m_cxClient, std::min(top + m_cyRow, m_nRowsBottom));
}

void CListWnd::RepaintRow(int nRow, BOOL bAllowNone)
{
    if (!GetSafeHwnd())
        return;
    const CRect r = GetRowRect(nRow, bAllowNone);
    if (!r.IsRectEmpty())
        InvalidateRect(&r, FALSE);
}

int CListWnd::FindNextSelectable(int nFrom) const
{
    auto* self = const_cast<CListWnd*>(this);
    for (int row = std::max(0, nFrom); row <= m_nLastRow; ++row)
        if (self->IsRowSelectable(row))
            return row;
    return -1;
}

int CListWnd::FindPrevSelectable(int nFrom) const
{
    auto* self = const_cast<CListWnd*>(this);
    for (int row = std::min(nFrom, m_nLastRow); row >= 0; --row)
        if (self->IsRowSelectable(row))
            return row;
    return -1;
}

void CListWnd::OnScroll(int nBar, UINT nSBCode, UINT nPos)
{
    const bool vert = nBar == SB_VERT;
    const int cur = vert ? m_nTopRow : m_nHorzOffset;
    const int max = vert ? m_nVertMax : m_nHorzMax;
    long target = cur;
    switch (nSBCode) {
    case SB_LINEUP:
        target -= vert ? 1 : m_cxHorzLine;
        break;
    case SB_LINEDOWN:
        target += vert ? 1 : m_cxHorzLine;
        break;
    case SB_PAGEUP:
        target -= vert ? m_nWholeRows : m_cxHorzPage;
        break;
    case SB_PAGEDOWN:
        target += vert ? m_nWholeRows : m_cxHorzPage;
        break;
    case SB_THUMBTRACK:
        if (vert) {
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            target = GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS) ? si.nTrackPos : int(nPos);
        } else {
            target = int(nPos);
        }
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        target = max;
        break;
    default:
        return;
    }
    target = std::clamp(target, 0L, long(std::max(0, max)));
    if (target == cur)
        return;
    if (vert)
        ScrollTo(m_nHorzOffset, int(target));
    else
        ScrollTo(int(target), m_nTopRow);
    InvalidateAll(FALSE);
    UpdateWindow();
}

void CListWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(SB_HORZ, nSBCode, nPos);
    RepaintRow(m_nSel);
}

void CListWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(SB_VERT, nSBCode, nPos);
    RepaintRow(m_nSel);
}

// ---- Painting -----------------------------------------------------------------------------

BOOL CListWnd::OnEraseBkgnd(CDC*)
{
    // Every pixel is painted by the rows and the bands.
    return TRUE;
}

void CListWnd::OnPaint()
{
    CPaintDC dc(this);
    const int savedMode = dc.GetBkMode();
    const COLORREF savedBk = dc.GetBkColor();
    const COLORREF savedText = dc.GetTextColor();
    CRect paint = dc.m_ps.rcPaint;
    if (m_nVisibleRows <= 0 || m_cyRow < 1) {
        dc.FillSolidRect(&paint, GetToolkitSysColor(COLOR_WINDOW));
    } else {
        m_bRepaintAll = FALSE;
        OnBeginPaint(&dc);
        const int last = std::min(m_nTopRow + m_nVisibleRows - 1, m_nLastRow);
        int drawnBottom = m_nHeaderHeight;
        auto drawOne = [&](int row) {
            const CRect r = GetRowRect(row);
            drawnBottom = std::max(drawnBottom, int(r.bottom));
            CRect meet;
            if (meet.IntersectRect(&r, &paint))
                DrawRow(&dc, r, row, row == m_nSel);
        };
        if (m_bPaintUpwards) {
            for (int row = last; row >= m_nTopRow; --row)
                drawOne(row);
        } else {
            for (int row = m_nTopRow; row <= last; ++row)
                drawOne(row);
        }
        const int top = std::max(drawnBottom, int(paint.top));
        if (top < m_nRowsBottom) {
            const CRect below(-m_nHorzOffset, top, paint.right, m_nRowsBottom);
            EraseBelowRows(&dc, below);
        }
        if (GetFocus() == this)
            DrawFocus(&dc, GetRowRect(m_nSel >= 0 ? m_nSel : -1, TRUE));
        OnEndPaint(&dc);
    }
    dc.SetBkMode(savedMode);
    dc.SetBkColor(savedBk);
    dc.SetTextColor(savedText);
}

void CListWnd::OnBeginPaint(CDC*) {}
void CListWnd::OnEndPaint(CDC*) {}

void CListWnd::DrawFocus(CDC* pDC, const CRect& rect)
{
    if (!rect.IsRectEmpty())
        pDC->DrawFocusRect(&rect);
}

void CListWnd::EraseBelowRows(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, GetToolkitSysColor(COLOR_WINDOW));
}

CListRowColours CListWnd::GetRowColours(int nRow, BOOL bSelected)
{
    COLORREF text, background, selText, selBackground, dimmed;
    COLORREF alternate = CLR_AUTOMATIC;
    if (m_bWindowColours) {
        text = GetToolkitSysColor(COLOR_WINDOWTEXT);
        background = GetToolkitSysColor(COLOR_WINDOW);
        selText = GetToolkitSysColor(COLOR_HIGHLIGHTTEXT);
        selBackground = GetToolkitSysColor(COLOR_HIGHLIGHT);
        dimmed = GetToolkitSysColor(COLOR_GRAYTEXT);
    } else {
        const CListWndPreferences& p = GetListWndPreferences();
        auto pick = [](COLORREF pref, COLORREF dflt) { return pref == CLR_AUTOMATIC ? dflt : pref; };
        text = pick(p.text, GetToolkitSysColor(COLOR_BTNTEXT));
        background = pick(p.background, GetToolkitSysColor(COLOR_3DFACE));
        selBackground = pick(p.selectedBackground, GetToolkitSysColor(COLOR_BTNSHADOW));
        alternate = pick(p.alternateBackground, Lighten(GetToolkitSysColor(COLOR_3DFACE), 10));
        selText = GetToolkitSysColor(COLOR_3DHILIGHT);
        dimmed = GetToolkitSysColor(COLOR_BTNSHADOW);
        if (m_bAlternateShading && p.alternating && !bSelected && nRow % 2 == 0)
            background = alternate;
    }
    CListRowColours c;
    if (GetSafeHwnd() && !IsWindowEnabled()) {
        c.text = dimmed;
        c.background = background;
    } else if (nRow >= 0 && nRow <= m_nLastRow && !IsRowSelectable(nRow)) {
        c.text = bSelected ? background : dimmed;
        c.background = bSelected ? selBackground : background;
    } else {
        c.text = bSelected ? selText : text;
        c.background = bSelected ? selBackground : background;
    }
    // Never text that cannot be read.
    if (c.text == c.background)
        c.text = selText;
    if (c.text == c.background) {
        c.text = RGB(0xC0, 0xC0, 0xC0);
        c.background = RGB(0xFF, 0xFF, 0xFF);
    }
    return c;
}

// ---- Notifications ------------------------------------------------------------------------

LRESULT CListWnd::SendNotify(UINT nCode, NMLISTWND* pNotify)
{
    if (m_bQuiet || !GetSafeHwnd())
        return 0;
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    NMLISTWND local{};
    NMLISTWND* nm = pNotify ? pNotify : &local;
    nm->hdr.hwndFrom = m_hWnd;
    nm->hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm->hdr.code = nCode;
    return parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(nm));
}

void CListWnd::OnActivate(UINT nKeyFlags, int nRow)
{
    NMLISTWND nm{};
    nm.nRow = nRow;
    nm.nKeyFlags = nKeyFlags;
    SendNotify(LWN_ACTIVATE, &nm);
}

void CListWnd::OnRightClick(UINT nKeyFlags, int nRow, int x, int y)
{
    NMLISTWND nm{};
    nm.nRow = nRow;
    nm.nKeyFlags = nKeyFlags;
    nm.x = x;
    nm.y = y;
    SendNotify(LWN_RIGHTCLICK, &nm);
}

void CListWnd::NotifyParent()
{
    SendNotify(LWN_SELCHANGE, nullptr);
}

void CListWnd::OnRowClicked(int, int, int nRow)
{
    if (nRow == m_nSel)
        OnEditRequest();
}

void CListWnd::OnHorzKey(UINT nVirtKey)
{
    if (nVirtKey == VK_LEFT && m_nHorzOffset > 0)
        ScrollTo(m_nHorzOffset - m_cxHorzPage, m_nTopRow);
    else if (nVirtKey == VK_RIGHT && m_nHorzOffset < m_nHorzMax)
        ScrollTo(m_nHorzOffset + m_cxHorzPage, m_nTopRow);
    else
        return;
    InvalidateAll(FALSE);
    RepaintRow(m_nSel);
}

void CListWnd::OnEditRequest() {}

BOOL CListWnd::IsRowSelectable(int)
{
    return TRUE;
}

BOOL CListWnd::CanChangeSelection(CString&)
{
    return TRUE;
}

int CListWnd::GetHeaderHeight()
{
    return int(GetToolkitBoldTextMetrics().tmHeight) + 6;
}

// ---- Keys ---------------------------------------------------------------------------------

BOOL CListWnd::AskChangeSelection(BOOL bSilent)
{
    CString reason;
    if (CanChangeSelection(reason))
        return TRUE;
    if (!bSilent && !reason.IsEmpty())
        InfoMsg(nullptr, "%s", reason);
    return FALSE;
}

void CListWnd::ChangeSelection(int nRow)
{
    const int old = m_nSel;
    m_nSel = nRow;
    RepaintRow(old);
    RepaintRow(nRow);
}

UINT CListWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CListWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_nRowCount <= 0)
        return;
    const int before = m_nSel;
    switch (nChar) {
    case VK_RETURN:
        if (m_nSel >= 0 && m_nSel <= m_nLastRow)
            OnActivate(GetKeyFlags(), m_nSel);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        OnHorzKey(nChar);
        return;
    case VK_F2:
        OnEditRequest();
        return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
        if (!AskChangeSelection())
            return;
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const bool wholeVisible = m_nSel >= m_nTopRow && m_nSel < m_nTopRow + m_nWholeRows;
    switch (nChar) {
    case VK_PRIOR: {
        const int target = FindPrevSelectable(std::max(0, m_nSel - m_nWholeRows));
        if (target >= 0 && target != m_nSel) {
            m_nSel = target;
            ScrollRowToTop(target);
            InvalidateAll(FALSE);
        }
        break;
    }
    case VK_NEXT: {
        const int target = FindNextSelectable(std::min(m_nSel + m_nWholeRows, m_nLastRow));
        if (target >= 0 && target != m_nSel) {
            m_nSel = target;
            ScrollRowToBottom(target);
            InvalidateAll(FALSE);
        }
        break;
    }
    case VK_HOME: {
        const int target = FindNextSelectable(0);
        if (target >= 0) {
            m_nSel = target;
            ScrollRowToTop(target);
            InvalidateAll(FALSE);
        } else if (m_nSel >= 0 && !wholeVisible) {
            ScrollRowToTop(m_nSel);
            InvalidateAll(FALSE);
        } else if (m_nSel < 0) {
            ScrollRowToTop(0);
            InvalidateAll(FALSE);
        }
        break;
    }
    case VK_END: {
        const int target = FindPrevSelectable(m_nLastRow);
        if (target >= 0) {
            m_nSel = target;
            ScrollRowToBottom(target);
            InvalidateAll(FALSE);
        } else if (m_nSel >= 0 && !wholeVisible) {
            ScrollRowToBottom(m_nSel);
            InvalidateAll(FALSE);
        } else if (m_nSel < 0) {
            ScrollRowToBottom(m_nLastRow);
            InvalidateAll(FALSE);
        }
        break;
    }
    case VK_UP: {
        const int target = FindPrevSelectable(m_nSel - 1);
        if (target >= 0) {
            ChangeSelection(target);
            if (target < m_nTopRow || target >= m_nTopRow + m_nWholeRows) {
                ScrollRowToTop(target);
                InvalidateAll(FALSE);
            }
        } else if (m_nSel >= 0 && (m_nSel < m_nTopRow || m_nSel >= m_nTopRow + m_nVisibleRows)) {
            ScrollRowToTop(m_nSel);
            InvalidateAll(FALSE);
        }
        break;
    }
    case VK_DOWN: {
        const int target = FindNextSelectable(m_nSel + 1);
        if (target >= 0) {
            ChangeSelection(target);
            if (target < m_nTopRow || target >= m_nTopRow + m_nWholeRows) {
                ScrollRowToBottom(target);
                InvalidateAll(FALSE);
            }
        } else if (m_nTopRow < m_nVertMax) {
            ScrollTo(m_nHorzOffset, m_nTopRow + 1);
            InvalidateAll(FALSE);
        }
        break;
    }
    default:
        break;
    }
    if (m_nSel != before)
        NotifyParent();
}

// ---- Mouse --------------------------------------------------------------------------------

int CListWnd::RowAtPoint(CPoint point) const
{
    if (point.y < m_nHeaderHeight || point.y >= m_nRowsBottom || m_cyRow < 1)
        return -1;
    const int row = m_nTopRow + (point.y - m_nHeaderHeight) / m_cyRow;
    return row <= m_nLastRow ? row : -1;
}

BOOL CListWnd::SelectAtPoint(UINT, CPoint point, int* pRow)
{
    if (IsWindowEnabled() && GetFocus() != this)
        SetFocus();
    const int row = RowAtPoint(point);
    if (pRow)
        *pRow = row;
    if (!AskChangeSelection())
        return FALSE;
    if (row >= 0 && IsRowSelectable(row)) {
        OnRowClicked(point.x, point.y, row);
        if (!GetSafeHwnd())
            return FALSE;
        ChangeSelection(row);
        if (row >= m_nTopRow + m_nWholeRows) {
            ScrollRowToBottom(row);
            InvalidateAll(FALSE);
        }
        UpdateWindow();
    }
    return TRUE;
}

void CListWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (SelectAtPoint(nFlags, point, nullptr))
        NotifyParent();
}

void CListWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int row = -1;
    if (!SelectAtPoint(nFlags, point, &row))
        return;
    if (row >= 0 && IsRowSelectable(row))
        OnActivate(nFlags, row);
}

void CListWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    int row = -1;
    const int old = m_nSel;
    if (!SelectAtPoint(nFlags, point, &row))
        return;
    // The row clicked is the selection the popup menu acts on: the parent hears of it first.
    if (m_nSel != old)
        NotifyParent();
    OnRightClick(nFlags, row, point.x, point.y);
}

void CListWnd::OnContextMenu(CWnd*, CPoint pos)
{
    // The key only: a right click has spoken through its button already.
    if (pos.x != -1 || pos.y != -1)
        return;
    if (m_nSel >= 0 && m_nSel <= m_nLastRow)
        OnRightClick(GetKeyFlags(), m_nSel, -1, -1);
}

BOOL CListWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) || m_nRowCount <= 0 || m_nSel < 0 || m_nSel > m_nLastRow)
        return FALSE;
    if (!AskChangeSelection(TRUE))
        return FALSE;
    const int steps = std::clamp(-int(zDelta) / 120, -std::max(1, m_nWholeRows), std::max(1, m_nWholeRows));
    if (steps == 0)
        return FALSE;
    const int before = m_nSel;
    if (steps < 0) {
        const int target = FindPrevSelectable(m_nSel + steps);
        if (target >= 0) {
            ChangeSelection(target);
            if (target < m_nTopRow)
                ScrollRowToTop(target);
        } else if (m_nSel < m_nTopRow || m_nSel >= m_nTopRow + m_nVisibleRows) {
            ScrollRowToTop(m_nSel);
        }
    } else {
        const int target = FindNextSelectable(m_nSel + steps);
        if (target >= 0) {
            ChangeSelection(target);
            if (target >= m_nTopRow + m_nWholeRows)
                ScrollRowToBottom(target);
        } else if (m_nTopRow < m_nVertMax) {
            ScrollTo(m_nHorzOffset, m_nTopRow + 1);
        }
    }
    InvalidateAll(FALSE);
    if (m_nSel != before)
        NotifyParent();
    return TRUE;
}

void CListWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    RepaintRow(m_nSel, TRUE);
}

void CListWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    RepaintRow(m_nSel, TRUE);
}

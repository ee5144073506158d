// CWnd's members: the object and its window, timers, state and styles, relatives, text and
// dialog items, geometry, painting, capture, menus, the modal loop, dropped files, icons and
// the update of dialog controls. The window procedure and default handlers are in
// WndProc.cpp, scrolling in WndScroll.cpp, the handle table in WndHandles.cpp, making and
// ending windows in WndCreate.cpp, functions on handles in WndApi.cpp.
#include "platform/window/Wnd.h"

#include "platform/gdi/DCInternal.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"
#include "platform/window/WndPrivate.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

using namespace pvwin;

// Implements window objects as a layer over Qt widgets. A window's WndRecord holds its style, id,
// parent, owner and child list, while visibility, enabled state and geometry are read from the
// widget. Methods find these through record() or widgetOf() on m_hWnd, or pass the handle on to a
// global function or a message. The record's pWnd points back to the object, and FromHandle
// follows that link, so m_hWnd and pWnd have to change together, as they do in Attach, Detach and
// the destructor.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd) {
        // The object goes before its window: the window goes with it, without this object.
        HWND h = m_hWnd;
        // The window is destroyed only when its record still names this object. If another object
        // has taken the handle since, the window stays and just this object's handle is cleared.
        if (WndRecord* r = record(h); r && r->pWnd == this) {
            r->pWnd = standInOf(*r);
            m_hWnd = nullptr;
            destroyWindow(h);
        }
        m_hWnd = nullptr;
    }
}

HWND CWnd::GetSafeHwnd() const
{
    const CWnd* self = this;
    return self ? m_hWnd : nullptr;
}

BOOL CWnd::IsWindow() const
{
    // A non-null m_hWnd is not enough: the handle must still have a record, so the handle of a
    // window that has ended gives FALSE.
    return record(m_hWnd) != nullptr;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext)
{
    // WS_CHILD is added whatever the caller passes, so a popup or top-level window has to be made
    // with CreateEx.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = rect.left;
    cs.y = rect.top;
    // The rectangle becomes position and size here and is turned back below: left 10 and right 110
    // give cx 100, then 10 + 100 = 110 again.
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // The child id travels in the hMenu field, as in Win32, and is cast back to a UINT for
    // createWindow.
    cs.hMenu = reinterpret_cast<HMENU>(UINT_PTR(nID));
    cs.lpCreateParams = lpParam;
    // An override may change any field of cs, so from here on only cs is read and not the
    // parameters. Returning FALSE ends the call before a window is made.
    if (!PreCreateWindow(cs))
        return FALSE;
    CString cls = cs.lpszClass ? CString(cs.lpszClass) : CString();
    CString name = cs.lpszName ? CString(cs.lpszName) : CString();
    RECT r{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    // An empty class name is passed as null. The object itself goes along as the first argument,
    // because this method does not set m_hWnd.
    HWND h = createWindow(this, cs.dwExStyle, cls.IsEmpty() ? nullptr : cls.GetString(), name, DWORD(cs.style), r,
                          cs.hwndParent, UINT(UINT_PTR(cs.hMenu)), cs.lpCreateParams);
    return h != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CRect r(x, y, x + nWidth, y + nHeight);
    // A parent handle without a record becomes a null CWnd here, so the window is then requested
    // without a parent.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, r, FromHandle(hWndParent),
                    UINT(UINT_PTR(nIDorHMenu)), lpParam);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow()
{
    if (!record(m_hWnd))
        return FALSE;
    // Nothing reads the object after this call. Keep it so, since it is common for a PostNcDestroy
    // override to delete the object.
    destroyWindow(m_hWnd);
    return TRUE;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    WndRecord* r = record(hWndNew);
    // An object holds one window at a time: Attach fails when it already has one, and also when
    // the handle has no record. On success this object replaces whichever one the record named
    // before.
    if (!r || m_hWnd)
        return FALSE;
    m_hWnd = hWndNew;
    r->pWnd = this;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (WndRecord* r = record(h); r && r->pWnd == this)
        r->pWnd = standInOf(*r);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // The hook runs after Attach, so an override can already use m_hWnd and send messages to the
    // window.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent)
        return FALSE;
    HWND h = ::GetDlgItem(pParent->m_hWnd, int(nID));
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    return Detach();
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    if (!r)
        return nullptr;
    return r->pWnd;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    if (!r || r->pWnd == r->standIn.get())
        return nullptr;
    return r->pWnd;
}

// ---- Timers ---------------------------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

// ---- State ----------------------------------------------------------------------------------

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsIconic() const
{
    QWidget* w = widgetOf(m_hWnd);
    return w && w->isMinimized();
}

BOOL CWnd::IsZoomed() const
{
    QWidget* w = widgetOf(m_hWnd);
    return w && w->isMaximized();
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetActiveWindow()
{
    // The earlier active window is read first, because activation may change the answer.
    CWnd* old = GetActiveWindow();
    if (QWidget* w = widgetOf(m_hWnd))
        w->window()->activateWindow();
    return old;
}

BOOL CWnd::SetForegroundWindow()
{
    if (QWidget* w = widgetOf(m_hWnd)) {
        // Qt raises and activates top-level windows, hence window(). TRUE means that the request
        // was made, not that the system brought the window to the front.
        w->window()->raise();
        w->window()->activateWindow();
        return TRUE;
    }
    return FALSE;
}

CWnd* CWnd::GetForegroundWindow()
{
    return GetActiveWindow();
}

void CWnd::BringWindowToTop()
{
    // The widget itself is raised, not its top-level window, so a child only moves above its
    // siblings.
    if (QWidget* w = widgetOf(m_hWnd))
        w->raise();
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    SendMessage(WM_SETREDRAW, WPARAM(bRedraw), 0);
}

DWORD CWnd::GetStyle() const
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return 0;
    // The stored visible and disabled bits are dropped, because the widget may have changed since
    // they were written. Both are worked out again below.
    DWORD s = barStyles(m_hWnd, r->style & ~(WS_VISIBLE | WS_DISABLED));
    // WS_VISIBLE describes the window's own state, whereas Qt's isVisible() also depends on the
    // parents. A check box that is shown in a dialog not yet on screen has isVisible() false and
    // isHidden() false, and still reports WS_VISIBLE.
    if (r->widget && r->widget->isVisible())
        s |= WS_VISIBLE;
    else if (r->widget && !r->widget->isHidden() && r->widget->parentWidget() &&
             !r->widget->parentWidget()->isVisible())
        s |= WS_VISIBLE;  // shown but inside a hidden parent
    // Qt disables children along with their parent. A disabled widget therefore counts as disabled
    // in its own right only when its parent is enabled; under a disabled parent the stored bit
    // decides.
    if (r->widget && !r->widget->isEnabled() && !(r->widget->parentWidget() && !r->widget->parentWidget()->isEnabled()))
        s |= WS_DISABLED;
    else if (r->style & WS_DISABLED)
        s |= WS_DISABLED;
    return s;
}

DWORD CWnd::GetExStyle() const
{
    WndRecord* r = record(m_hWnd);
    return r ? r->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return FALSE;
    DWORD old = GetStyle();
    // Removal comes before adding, so a bit in both masks ends up set. With WS_CHILD and
    // WS_TABSTOP set, removing WS_TABSTOP and adding WS_GROUP leaves WS_CHILD and WS_GROUP. FALSE
    // is returned when nothing changes, which is not an error.
    DWORD now = (old & ~dwRemove) | dwAdd;
    if (now == old)
        return FALSE;
    SetWindowLongPtr(GWL_STYLE, LONG_PTR(now));
    // Size, position and order are held fixed, so this call serves only to apply the caller's
    // extra SWP_ flags.
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return FALSE;
    // Starts from the stored value, as no extended bit is worked out from the widget here. The
    // flags parameter has no effect.
    DWORD now = (r->exStyle & ~dwRemove) | dwAdd;
    if (now == r->exStyle)
        return FALSE;
    SetWindowLongPtr(GWL_EXSTYLE, LONG_PTR(now));
    return TRUE;
}

LONG_PTR CWnd::GetWindowLongPtr(int nIndex) const
{
    return ::GetWindowLongPtr(m_hWnd, nIndex);
}

LONG_PTR CWnd::SetWindowLongPtr(int nIndex, LONG_PTR dwNewLong)
{
    return ::SetWindowLongPtr(m_hWnd, nIndex, dwNewLong);
}

// ---- Relatives ------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return nullptr;
    // The parent wins over the owner, so a popup without a parent reports its owner. GetOwner
    // looks in the opposite order.
    return FromHandle(r->parent ? r->parent : r->owner);
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return nullptr;
    // Read before the links change, since it is the return value.
    CWnd* old = GetParent();
    HWND np = pWndNewParent ? pWndNewParent->m_hWnd : nullptr;
    if (WndRecord* p = record(r->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), m_hWnd), c.end());
    }
    // Only a WS_CHILD window with an existing new parent is moved into that parent. In the other
    // cases the given window becomes the owner, and a null argument clears both links.
    if (WndRecord* p = record(np); p && (r->style & WS_CHILD)) {
        r->parent = np;
        // The window goes to the end of the new parent's list, which also makes it last in the
        // order that GetNextDlgTabItem follows.
        p->children.push_back(m_hWnd);
        if (r->widget) {
            // QWidget::setParent hides the widget, so its own visibility is saved first and put
            // back afterwards. isVisibleTo gives the right answer even while the old parent is
            // hidden.
            bool vis = r->widget->isVisibleTo(r->widget->parentWidget());
            r->widget->setParent(clientOf(np));
            r->widget->setVisible(vis);
        }
    } else {
        r->parent = nullptr;
        r->owner = np;
    }
    return old;
}

CWnd* CWnd::GetOwner() const
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return nullptr;
    return FromHandle(r->owner ? r->owner : r->parent);
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    if (WndRecord* r = record(m_hWnd))
        r->owner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
}

// Picks an owner for a dialog: the given parent or else the main window, moved up until it is not
// a child. If pWndTop is given, the window at the top of the owner chain may be disabled and
// returned there, and the caller must enable it again afterwards.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND h = pParent ? pParent->GetSafeHwnd() : nullptr;
    if (!h) {
        CWnd* main = AfxGetMainWnd();
        h = main ? main->GetSafeHwnd() : nullptr;
    }
    // A popup cannot belong to a child window.
    while (h && (::GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    HWND top = h;
    for (HWND o = top ? ::GetWindow(top, GW_OWNER) : nullptr; o; o = ::GetWindow(o, GW_OWNER))
        top = o;
    if (!pParent && h) {
        // The dialog the user works in, when the owner has one open.
        HWND active = ::GetActiveWindow();
        // The active window replaces h only if h is in its owner chain. With main window F and an
        // active dialog D owned by F, the walk goes from D to F, finds h and returns D, so a new
        // dialog opens above D.
        for (HWND o = active; o; o = ::GetWindow(o, GW_OWNER))
            if (o == h) {
                h = active;
                break;
            }
    }
    if (pWndTop) {
        *pWndTop = nullptr;
        // In the same example top is F and h is D, so F is disabled and reported. When top and h
        // are the same window, or top is already disabled, *pWndTop stays null and there is
        // nothing to restore.
        if (top && top != h && ::IsWindowEnabled(top)) {
            *pWndTop = top;
            ::EnableWindow(top, FALSE);
        }
    }
    return h ? FromHandle(h) : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return nullptr;
    HWND h = m_hWnd;
    for (;;) {
        WndRecord* rr = record(h);
        // Owners are followed as well as parents. For a button in a dialog owned by a frame this
        // gives the frame, whereas GetParentOwner gives the dialog.
        HWND up = rr->parent ? rr->parent : rr->owner;
        if (!up)
            break;
        h = up;
    }
    return FromHandle(h);
}

CWnd* CWnd::GetParentOwner() const
{
    HWND h = m_hWnd;
    WndRecord* r = record(h);
    // Only parent links are followed, so the walk stops at the first window without a parent even
    // if that window has an owner.
    while (r && r->parent) {
        h = r->parent;
        r = record(h);
    }
    return FromHandle(h);
}

CWnd* CWnd::GetParentFrame() const
{
    WndRecord* r = record(m_hWnd);
    // The search starts one level up, so a frame window does not find itself.
    HWND h = r ? (r->parent ? r->parent : r->owner) : nullptr;
    // The class is looked up by name at run time. If no such class is registered, the walk still
    // ends, with null.
    CRuntimeClass* frameClass = CRuntimeClass::FromName("CFrameWnd");
    while (WndRecord* p = record(h)) {
        if (frameClass && p->pWnd && p->pWnd->IsKindOf(frameClass))
            return p->pWnd;
        h = p->parent ? p->parent : p->owner;
    }
    return nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    return GetWindow(nFlag);
}

CWnd* CWnd::GetTopWindow() const
{
    return GetWindow(GW_CHILD);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return 0;
    int old = int(r->id);
    r->id = UINT(nID);
    return old;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    if (!pWnd)
        return FALSE;
    WndRecord* r = record(pWnd->m_hWnd);
    // Only parent links count: grandchildren are children too, but an owned popup is not, nor is
    // the window itself.
    while (r && r->parent) {
        if (r->parent == m_hWnd)
            return TRUE;
        r = record(r->parent);
    }
    return FALSE;
}

namespace {

bool isTabStop(WndRecord* r)
{
    // Visibility is tested relative to the top-level window, so the first tab stop can be found
    // before the dialog is shown.
    return r && (r->style & WS_TABSTOP) && r->widget && r->widget->isVisibleTo(r->widget->window()) &&
           r->widget->isEnabled();
}

}  // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    WndRecord* dlg = record(m_hWnd);
    if (!dlg || dlg->children.empty())
        return nullptr;
    const auto& kids = dlg->children;
    int n = int(kids.size());
    int start = -1;
    if (pWndCtl)
        for (int i = 0; i < n; ++i)
            if (kids[size_t(i)] == pWndCtl->m_hWnd)
                start = i;
    for (int step = 1; step <= n; ++step) {
        // The search wraps around in both directions. With 4 children, forward from index 3 gives
        // 4 % 4 = 0, and backward from 0 gives (-1 + 4) % 4 = 3; the added n keeps the index from
        // being negative. Without a start item it runs from the first child, or from the last when
        // going back. The start item itself is tried last, at step n.
        int i = start < 0 ? (bPrevious ? n - step : step - 1) : ((start + (bPrevious ? -step : step)) % n + n) % n;
        if (isTabStop(record(kids[size_t(i)])))
            return FromHandle(kids[size_t(i)]);
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    WndRecord* dlg = record(m_hWnd);
    if (!dlg || !pWndCtl)
        return nullptr;
    const auto& kids = dlg->children;
    auto it = std::find(kids.begin(), kids.end(), pWndCtl->m_hWnd);
    if (it == kids.end())
        return nullptr;
    size_t idx = size_t(it - kids.begin());
    // The group runs from the item with WS_GROUP to the item before the next WS_GROUP.
    size_t first = idx;
    // If no earlier item has WS_GROUP, the group starts at the first child.
    while (first > 0 && !(record(kids[first])->style & WS_GROUP))
        --first;
    // last is one past the end of the group, so count is at least 1 and the divisions below cannot
    // be by zero.
    size_t last = idx + 1;
    while (last < kids.size() && !(record(kids[last])->style & WS_GROUP))
        ++last;
    size_t count = last - first;
    for (size_t step = 1; step <= count; ++step) {
        size_t rel = idx - first;
        // Positions are relative to the group and unsigned, so count is added before subtracting.
        // For a group at 2 to 4 and item 3, rel is 1 and count is 3: the next is (1 + 1) % 3 = 2,
        // item 4, and the previous is (1 + 3 - 1) % 3 = 0, item 2. The last step comes back to the
        // item itself.
        rel = bPrevious ? (rel + count - step % count) % count : (rel + step) % count;
        WndRecord* rr = record(kids[first + rel]);
        if (rr->widget && rr->widget->isEnabled() && rr->widget->isVisibleTo(rr->widget->window()))
            return FromHandle(kids[first + rel]);
    }
    return nullptr;
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return nullptr;
    // Children are tested in list order and the first hit wins where they overlap. Hidden ones are
    // passed over, disabled ones are not. A point that hits no child gives this window.
    for (HWND k : r->children) {
        WndRecord* c = record(k);
        if (c && c->widget && c->widget->isVisibleTo(r->widget) &&
            c->widget->geometry().contains(QPoint(point.x, point.y)))
            return FromHandle(k);
    }
    return const_cast<CWnd*>(this);
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    QWidget* w = QApplication::widgetAt(QPoint(point.x, point.y));
    // The widget under the point may be an inner part with no handle of its own, so the walk goes
    // up to the nearest widget that has one.
    while (w) {
        if (HWND h = hwndOfWidget(w))
            return FromHandle(h);
        w = w->parentWidget();
    }
    return nullptr;
}

CString CWnd::GetClassName() const
{
    WndRecord* r = record(m_hWnd);
    return r ? r->className : CString();
}

// ---- Text and font --------------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    // A null string is sent as empty text, so the receiver gets a valid pointer.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return int(SendMessage(WM_GETTEXT, WPARAM(nMaxCount), reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const
{
    int n = GetWindowTextLength();
    if (n <= 0) {
        rString.Empty();
        return;
    }
    // One more than the length leaves room for the terminator: "Hello" has length 5 and gets a
    // buffer of 6. ReleaseBuffer then sets the length to what was really copied.
    char* buf = rString.GetBuffer(n + 1);
    int got = GetWindowText(buf, n + 1);
    rString.ReleaseBuffer(got);
}

int CWnd::GetWindowTextLength() const
{
    return int(SendMessage(WM_GETTEXTLENGTH));
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fontHandleOf(pFont)), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return fontFromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetWindowText(::GetDlgItem(m_hWnd, nID), lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing item gives an empty string and length 0 rather than the caller's
    // old text.
    rString.Empty();
    if (CWnd* w = GetDlgItem(nID))
        w->GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return ::GetWindowText(::GetDlgItem(m_hWnd, nID), lpStr, nMaxCount);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString s;
    // The same bits print differently: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
    // not.
    if (bSigned)
        s.Format("%d", int(nValue));
    else
        s.Format("%u", nValue);
    SetDlgItemText(nID, s);
}

// Accepts digits with blanks around them and, if signed, a leading minus. Anything else, such as
// "12a" or "+5", gives 0. Only *lpTrans tells such a failure from a real 0.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString s;
    GetDlgItemText(nID, s);
    s.Trim();
    // Set to FALSE up front so that each early return below reports failure without further work.
    if (lpTrans)
        *lpTrans = FALSE;
    if (s.IsEmpty())
        return 0;
    const char* p = s.GetString();
    bool neg = false;
    if (*p == '-' && bSigned) {
        neg = true;
        ++p;
    }
    if (!*p)
        return 0;
    unsigned long long v = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
        v = v * 10 + unsigned(*p - '0');
        // Checking after each digit keeps v within 32 bits before the next multiplication, so a
        // very long number cannot overflow the 64-bit value.
        if (v > (bSigned ? 0x80000000ull : 0xFFFFFFFFull))
            return 0;
    }
    // The loop lets 0x80000000 through for the sake of the lowest negative number: "-2147483648"
    // is accepted, while "2147483648" is refused here.
    if (bSigned && !neg && v > 0x7FFFFFFFull)
        return 0;
    if (lpTrans)
        *lpTrans = TRUE;
    // A negative result is returned as its 32-bit pattern, so "-5" gives 0xFFFFFFFB and the caller
    // casts it to int.
    return neg ? UINT(-static_cast<long long>(v)) : UINT(v);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return UINT(SendDlgItemMessage(nIDButton, BM_GETCHECK));
}

// The buttons must have consecutive ids. An nIDCheckButton outside the range clears the whole
// group.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        SendDlgItemMessage(id, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (IsDlgButtonChecked(id))
            return id;
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

// ---- Geometry -------------------------------------------------------------------------------

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

// Converts the two corners as separate points. This relies on left and top, and likewise right and
// bottom, lying side by side in RECT.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

// The rectangle is passed as an array of 2 points. A null pwndTo maps to screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // Null means the top of the order, not "leave as it is". A caller that does not want to
    // restack the window must pass SWP_NOZORDER.
    HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    WndRecord* r = record(m_hWnd);
    if (!r || !r->widget)
        return;
    CRect area;
    CWnd* against = pAlternateOwner ? pAlternateOwner : GetOwner();
    // A child is centred in its parent's client area, whatever pAlternateOwner says, because its
    // position is relative to that parent. Other windows use the given window or the owner if it
    // is visible, else the work area.
    if (r->style & WS_CHILD) {
        ::GetClientRect(r->parent, &area);
    } else if (against && against->IsWindow() && against->IsWindowVisible()) {
        against->GetWindowRect(&area);
    } else {
        GetWorkArea(&area);
    }
    CRect mine;
    GetWindowRect(&mine);
    // With an area from 0 to 800 and a width of 300 this gives (800 - 300) / 2 = 250. The result
    // is negative when the window is larger than the area.
    int x = area.left + (area.Width() - mine.Width()) / 2;
    int y = area.top + (area.Height() - mine.Height()) / 2;
    if (!(r->style & WS_CHILD)) {
        CRect work;
        GetWorkArea(&work);
        // The left and top limits are applied last, so they win when the window does not fit. With
        // a work area of 0 to 1000 and a width of 1200, min gives at most -200 and max brings it
        // back to 0, which keeps the upper left corner in view.
        x = std::max<int>(work.left, std::min<int>(x, work.right - mine.Width()));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - mine.Height()));
    }
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    QWidget* w = widgetOf(m_hWnd);
    if (!w || !lpwndpl)
        return FALSE;
    lpwndpl->flags = 0;
    lpwndpl->showCmd = w->isMaximized() ? SW_SHOWMAXIMIZED : w->isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = POINT{-1, -1};
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    // normalGeometry() is the size to return to from a maximized or minimized state, and Qt keeps
    // it for top-level widgets only. The plain geometry is used for children and when no valid
    // normal one is known.
    QRect g = w->isWindow() ? w->normalGeometry() : w->geometry();
    if (!g.isValid())
        g = w->geometry();
    // Right and bottom are computed because QRect::right() is one less than the RECT edge: left 10
    // and width 100 need 110, where right() gives 109.
    lpwndpl->rcNormalPosition = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    QWidget* w = widgetOf(m_hWnd);
    if (!w || !lpwndpl)
        return FALSE;
    const RECT& r = lpwndpl->rcNormalPosition;
    // The normal rectangle is set before the show command, so a window that is then maximized has
    // it to return to. Width and height are raised to at least 1.
    w->setGeometry(r.left, r.top, std::max<LONG>(1, r.right - r.left), std::max<LONG>(1, r.bottom - r.top));
    ShowWindow(int(lpwndpl->showCmd));
    return TRUE;
}

void CWnd::CalcWindowRect(LPRECT, UINT) {}

// ---- Painting -------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

// Has no effect: painting that is already pending still takes place.
void CWnd::ValidateRect(LPCRECT) {}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    QWidget* w = widgetOf(m_hWnd);
    if (!w)
        return FALSE;
    // Invalidation comes before the immediate repaint. repaint() paints the whole widget at once,
    // not just lpRectUpdate, and the region parameter is not used.
    if (flags & RDW_INVALIDATE)
        InvalidateRect(lpRectUpdate, flags & RDW_ERASE);
    if (flags & RDW_UPDATENOW)
        w->repaint();
    return TRUE;
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL)
{
    // The answer is the same for every window: an empty rectangle and FALSE. It cannot be used to
    // find out whether painting is pending.
    if (lpRect)
        SetRectEmpty(lpRect);
    return FALSE;
}

BOOL CWnd::RenderToPng(LPCTSTR lpszPath)
{
    QWidget* w = widgetOf(m_hWnd);
    if (!w || !lpszPath)
        return FALSE;
    // Style and fonts are applied to a widget that has not been shown yet, so the picture matches
    // its later look.
    if (!w->testAttribute(Qt::WA_WState_Polished))
        w->ensurePolished();
    QPixmap pm = w->grab();
    return pm.save(QString::fromUtf8(lpszPath), "PNG") ? TRUE : FALSE;
}

HBITMAP CWnd::RenderToBitmap()
{
    QWidget* w = widgetOf(m_hWnd);
    if (!w)
        return nullptr;
    // grab() draws the widget and its children afresh, so this also works for a hidden or covered
    // window. CaptureAsShown reads the screen instead.
    QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return pvgdi::BitmapFromImage(img);
}

HBITMAP CWnd::CaptureAsShown()
{
    QWidget* w = widgetOf(m_hWnd);
    QWidget* top = w ? w->window() : nullptr;
    QScreen* screen = top ? top->screen() : nullptr;
    // Reading from the screen needs a top-level window that is shown, so a hidden one gives null.
    if (!screen || !top->isVisible())
        return nullptr;
    // grabWindow takes its offsets relative to the window whose id it gets, so the widget's corner
    // is mapped to the top-level window.
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    const QImage img = screen->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
    // The platform may refuse to hand out screen contents. The image is then null, and so is the
    // result.
    return img.isNull() ? nullptr : pvgdi::BitmapFromImage(img);
}

// ---- Mouse ----------------------------------------------------------------------------------

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

// ---- Menus ----------------------------------------------------------------------------------

CMenu* CWnd::GetMenu() const
{
    WndRecord* r = record(m_hWnd);
    return r ? CMenu::FromHandle(r->menu) : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return FALSE;
    // The record is updated before the bar is attached, since DrawMenuBar later builds the bar
    // from the stored handle. The previous menu is not destroyed here.
    r->menu = pMenu ? pMenu->m_hMenu : nullptr;
    attachMenuBar(m_hWnd, r->menu);
    return TRUE;
}

void CWnd::DrawMenuBar()
{
    WndRecord* r = record(m_hWnd);
    if (r)
        attachMenuBar(m_hWnd, r->menu);
}

CMenu* CWnd::GetSystemMenu(BOOL) const
{
    // No window has a system menu object here, so callers must be ready for null.
    return nullptr;
}

// ---- Modal loops ------------------------------------------------------------------------------

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored before the flag is cleared, so RunModalLoop finds it when it stops. A
    // call made when no loop is running only stores the result.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop may be waiting for events inside runModalStep; without waking it, it would
        // notice the cleared flag only at the next event.
        wakeModalLoop();
    }
}

int CWnd::RunModalLoop(DWORD)
{
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    // The handle is copied because m_hWnd may be cleared while the loop runs. The test below then
    // still concerns the window the loop began with.
    HWND h = m_hWnd;
    enterModal();
    // Three things end the loop: EndModalLoop clearing the flag, the window's record going away,
    // and a pending quit. The object's members are read afterwards, so the object must outlive the
    // loop.
    while (ContinueModal() && record(h) && !AfxIsQuitPending())
        runModalStep();
    leaveModal();
    m_nFlags &= ~WF_MODALLOOP;
    // WM_QUIT ends the loop too (it stays queued for the program's own loop).
    if (ContinueModal()) {
        // The flag is still set only if the loop ended without EndModalLoop. It is cleared so that
        // the next run starts fresh, and -1 replaces any result left from earlier.
        m_nFlags &= ~WF_CONTINUEMODAL;
        m_nModalResult = -1;
    }
    return m_nModalResult;
}

// ---- Dialog data --------------------------------------------------------------------------

void CWnd::DoDataExchange(CDataExchange*) {}

// ---- Misc -----------------------------------------------------------------------------------

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return;
    if (bAccept)
        r->exStyle |= WS_EX_ACCEPTFILES;
    else
        r->exStyle &= ~WS_EX_ACCEPTFILES;
    // The style bit alone would not let drops through; Qt delivers them only to widgets that
    // accept them.
    if (r->widget)
        r->widget->setAcceptDrops(bAccept != 0);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return showMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

BOOL CWnd::FlashWindow(BOOL)
{
    // The whole top-level window is marked for attention. The parameter is not used, and the
    // result is TRUE even without a widget.
    if (QWidget* w = widgetOf(m_hWnd))
        QApplication::alert(w->window());
    return TRUE;
}

void CWnd::SetIcon(HICON hIcon, BOOL)
{
    setWindowIcon(m_hWnd, hIcon);
}

void CWnd::OnFinalRelease() {}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    WndRecord* r = record(m_hWnd);
    if (!r || !pTarget)
        return;
    // Works on a copy, because an update handler may create or destroy children, which would upset
    // a loop over the live list.
    std::vector<HWND> kids = r->children;
    for (HWND k : kids) {
        WndRecord* c = record(k);
        // The record is looked up again for each child, since an earlier handler may have ended
        // it. Items with these ids are not offered to the target, so labels sharing IDC_STATIC are
        // left alone.
        if (!c || c->id == 0 || c->id == UINT(IDC_STATIC) || c->id == 0xFFFF)
            continue;
        // A new CCmdUI for each control keeps the state of one update from carrying over to the
        // next.
        CCmdUI ui;
        ui.m_nID = c->id;
        ui.m_pOther = FromHandle(k);
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

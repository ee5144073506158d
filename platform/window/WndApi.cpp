// Functions on window handles: sending and posting messages, relatives and dialog items, focus,
// enabling and showing, geometry, window longs, text, painting, timers, capture, keys, system
// metrics and the work area. They act on the records of WndHandles.cpp; CWnd's members that
// wrap them are in Wnd.cpp.
#include "platform/window/WndPrivate.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cstring>

using namespace pvwin;

// A handle counts as a window while the table holds a record for it, even when the record has no
// widget. Functions that need the widget test for it separately.
BOOL IsWindow(HWND hWnd)
{
    return record(hWnd) != nullptr;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return deliver(hWnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hWnd) {
        postThreadMessage(message, wParam, lParam);
        return TRUE;
    }
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return FALSE;
    // Qt takes ownership of the event and discards it if the widget is deleted first, so a posted
    // message can't outlive its window's widget.
    QCoreApplication::postEvent(w, new PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

// The owner is answered only when there is no parent, so a non-null result doesn't prove that the
// window is a child. GetWindow with GW_OWNER asks for the owner alone.
HWND GetParent(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    return r ? (r->parent ? r->parent : r->owner) : nullptr;
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    WndRecord* r = record(hWnd);
    if (!r)
        return nullptr;
    if (uCmd == GW_CHILD)
        return r->children.empty() ? nullptr : r->children.front();
    if (uCmd == GW_OWNER)
        return r->owner;
    // The remaining requests concern siblings, whose order is kept in the parent's child list. A
    // window without a parent record therefore gets null for them.
    WndRecord* p = record(r->parent);
    if (!p)
        return nullptr;
    const auto& kids = p->children;
    auto it = std::find(kids.begin(), kids.end(), hWnd);
    if (it == kids.end())
        return nullptr;
    // The list runs from the top of the stacking order to the bottom and doesn't wrap. With
    // children A, B, C, the next of B is C, the previous is A, and the next of C is null.
    switch (uCmd) {
    case GW_HWNDFIRST:
        return kids.front();
    case GW_HWNDLAST:
        return kids.back();
    case GW_HWNDNEXT:
        return it + 1 == kids.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == kids.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetDlgItem(HWND hDlg, int nID)
{
    WndRecord* r = record(hDlg);
    if (!r)
        return nullptr;
    // Direct children win over nested ones, and among equal ids the first in stacking order is
    // found, so SetWindowPos can change which one that is. Id 0 never matches here.
    for (HWND k : r->children)
        if (WndRecord* c = record(k); c && c->id == UINT(nID) && nID != 0)
            return k;
    // Controls inside child dialogs (pages, form views) are found there too.
    for (HWND k : r->children) {
        WndRecord* c = record(k);
        if (c && (c->exStyle & WS_EX_CONTROLPARENT))
            if (HWND h = GetDlgItem(k, nID))
                return h;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    return r ? int(r->id) : 0;
}

// Asks three sources in turn: Qt's focus widget, the focus remembered by the active window, and
// the widget that SetFocus last recorded.
HWND GetFocus()
{
    // The focus may sit on an inner widget that has no handle of its own, so the walk goes up to
    // the nearest ancestor that has one. A null start gives null.
    auto owner = [](QWidget* f) -> HWND {
        for (; f; f = f->parentWidget())
            if (HWND h = hwndOfWidget(f))
                return h;
        return nullptr;
    };
    // A window destroyed but not yet deleted by the toolkit can still count as active, with
    // the focus on what is left of its controls: that is nobody's focus, look further.
    QWidget* f = QApplication::focusWidget();
    // Focus inside a visible window that belongs to no handle is a real answer, namely null. Only
    // a missing focus widget or one in an invisible window leads on to the next source.
    if (HWND h = owner(f); h || (f && f->window()->isVisible()))
        return h;
    if (QWidget* a = QApplication::activeWindow()) {
        f = a->focusWidget();
        if (HWND h = owner(f); h || (f && a->isVisible()))
            return h;
    }
    return owner(table().lastFocus.data());
}

HWND SetFocus(HWND hWnd)
{
    HWND old = GetFocus();
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return old;
    // From here on the proxy is the widget that counts: its policy is changed and it is the one
    // recorded. GetFocus gets back to the handle by walking up from it.
    if (w->focusProxy())
        w = w->focusProxy();
    // This change lasts: afterwards the widget also takes the focus by Tab and by click.
    if (w->focusPolicy() == Qt::NoFocus)
        w->setFocusPolicy(Qt::StrongFocus);
    // While its window isn't active, Qt doesn't make the widget the application's focus widget.
    // This record lets GetFocus name it all the same.
    table().lastFocus = w;
    w->setFocus(Qt::OtherFocusReason);
    return old;
}

// The result tells whether the window was disabled before, not whether the call worked. FALSE
// therefore means either that it was enabled or that there is no such window.
BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    WndRecord* r = record(hWnd);
    if (!r)
        return FALSE;
    BOOL wasDisabled = (r->style & WS_DISABLED) != 0;
    // A window being disabled first gives up what it was doing with the mouse.
    if (!bEnable && !wasDisabled) {
        SendMessage(hWnd, WM_CANCELMODE, 0, 0);
        // The handler of WM_CANCELMODE may destroy the window, which would leave the earlier
        // record pointer dangling, so it is looked up again.
        r = record(hWnd);
        if (!r)
            return FALSE;
    }
    // The style bit changes before the widget does, because setEnabled sends its change events at
    // once and IsWindowEnabled, called from a handler, reads the bit.
    if (bEnable)
        r->style &= ~WS_DISABLED;
    else
        r->style |= WS_DISABLED;
    if (r->widget)
        r->widget->setEnabled(bEnable != 0);
    return wasDisabled;
}

// Looks at the window's own bit only. A control under a disabled parent still counts as enabled
// here, though Qt treats it as disabled.
BOOL IsWindowEnabled(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    return r && !(r->style & WS_DISABLED);
}

// Asks the widget and not WS_VISIBLE, so a shown control inside a hidden dialog counts as
// invisible.
BOOL IsWindowVisible(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    return r && r->widget && r->widget->isVisible();
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->widget)
        return FALSE;
    QWidget* w = r->widget;
    // A child that wasn't explicitly hidden counts as shown even while its parent is still
    // invisible. Top-level windows count only when really visible.
    BOOL was = w->isVisible() || (!w->isHidden() && !w->isWindow());
    switch (nCmdShow) {
    case SW_HIDE:
        w->hide();
        r->style &= ~WS_VISIBLE;
        break;
    case SW_SHOWMAXIMIZED:
        w->showMaximized();
        r->style |= WS_VISIBLE;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        w->showMinimized();
        r->style |= WS_VISIBLE;
        break;
    case SW_RESTORE:
        w->showNormal();
        r->style |= WS_VISIBLE;
        break;
    default:
        // Only SW_SHOWNORMAL brings a minimized or maximized window back to normal size. Other
        // commands that end up here, such as SW_SHOWNA, keep its state.
        if (w->isWindow() && (w->isMinimized() || w->isMaximized()) && nCmdShow == SW_SHOWNORMAL)
            w->showNormal();
        else
            w->show();
        r->style |= WS_VISIBLE;
        break;
    }
    return was;
}

BOOL DestroyWindow(HWND hWnd)
{
    if (!record(hWnd))
        return FALSE;
    destroyWindow(hWnd);
    return TRUE;
}

// Gives screen coordinates, for children too. Right and bottom are computed from the size because
// QRect::right() is one less: a window at 20 that is 100 wide reports right 120, not 119.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    QWidget* w = widgetOf(hWnd);
    if (!w || !lpRect)
        return FALSE;
    // A top-level window is its widget: the desktop's frame lies outside it, as AdjustWindowRectEx,
    // creation and MoveWindow take it, so a window moved to where it reports stays there.
    QRect g = w->isWindow() ? w->geometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *lpRect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    QWidget* w = widgetOf(hWnd);
    if (!w || !lpRect)
        return FALSE;
    // Frames leave out their bars: the client area is their client widget.
    QSize c = clientSizeOf(hWnd);
    *lpRect = RECT{0, 0, c.width(), c.height()};
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD, BOOL, DWORD)
{
    return lpRect ? TRUE : FALSE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu)
{
    return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount)
{
    WndRecord* r = record(hWnd);
    if (!r || !lpClassName || nMaxCount <= 0)
        return 0;
    // nMaxCount includes the terminating zero. For "BUTTON" and a count of 4, n is min(6, 3) = 3,
    // so the buffer gets "BUT" and 3 is returned.
    int n = std::min(r->className.GetLength(), nMaxCount - 1);
    std::memcpy(lpClassName, r->className.GetString(), size_t(n));
    lpClassName[n] = 0;
    return n;
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
    WndRecord* r = record(hWnd);
    if (!r)
        return 0;
    switch (nIndex) {
    case GWL_STYLE: {
        CWnd* w = CWnd::FromHandle(hWnd);
        return LONG_PTR(w ? w->GetStyle() : r->style);
    }
    case GWL_EXSTYLE:
        return LONG_PTR(r->exStyle);
    case GWL_ID:
        return LONG_PTR(r->id);
    case GWLP_USERDATA:
        return r->userData;
    // An unknown index gives 0, which can't be told apart from a stored value of 0.
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WndRecord* r = record(hWnd);
    if (!r)
        return 0;
    // Read before anything changes, since this is the value returned at the end.
    LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex) {
    case GWL_STYLE: {
        DWORD now = DWORD(dwNewLong);
        r->style = now;
        if (r->widget) {
            r->widget->setEnabled(!(now & WS_DISABLED));
            // isVisibleTo ignores hidden ancestors, so a control in a dialog not yet shown isn't
            // shown a second time. Clearing WS_VISIBLE hides child windows only; a top-level
            // window stays on the screen.
            if ((now & WS_VISIBLE) && !r->widget->isVisibleTo(r->widget->parentWidget()))
                r->widget->show();
            else if (!(now & WS_VISIBLE) && r->widget->isVisibleTo(r->widget->parentWidget()) && (r->style & WS_CHILD))
                r->widget->hide();
        }
        r->kind->styleChanged(*r);
        // Sent last, when record, widget and kind already follow the new style. No style structure
        // goes along, lParam is 0, so a handler has to ask the window for its style.
        deliver(hWnd, WM_STYLECHANGED, WPARAM(GWL_STYLE), 0);
        break;
    }
    case GWL_EXSTYLE:
        r->exStyle = DWORD(dwNewLong);
        // Accepting dropped files is a property of the widget, so it has to follow the style bit.
        // Unlike GWL_STYLE, this case sends no WM_STYLECHANGED.
        if (r->widget)
            r->widget->setAcceptDrops((r->exStyle & WS_EX_ACCEPTFILES) != 0);
        r->kind->styleChanged(*r);
        break;
    case GWL_ID:
        r->id = UINT(dwNewLong);
        break;
    case GWLP_USERDATA:
        r->userData = dwNewLong;
        break;
    default:
        return 0;
    }
    return old;
}

int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    return int(SendMessage(hWnd, WM_GETTEXT, WPARAM(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

BOOL SetWindowText(HWND hWnd, LPCTSTR lpString)
{
    if (!record(hWnd))
        return FALSE;
    // A null text is sent as an empty one, so whoever handles WM_SETTEXT gets a valid pointer from
    // here.
    return BOOL(SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")));
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->widget)
        return FALSE;
    // The window's image and the widget are both told of the area; a null rectangle means the
    // whole window. update() only queues the painting, which happens in the event loop or in
    // UpdateWindow.
    invalidateBacking(hWnd, lpRect);
    if (lpRect)
        r->widget->update(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top);
    else
        r->widget->update();
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->widget)
        return FALSE;
    // Nothing is painted while the window is invisible or its redraw flag is off, yet this counts
    // as success.
    if (!r->widget->isVisible() || !r->redraw)
        return TRUE;
    // A window shown from its image paints what is pending, not the whole window again.
    if (hasBacking(hWnd))
        QCoreApplication::sendPostedEvents(r->widget->window(), QEvent::UpdateRequest);
    else
        r->widget->repaint();
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->widget)
        return FALSE;
    // Negative sizes become 0: with x = 10 and a width of -5, left and right are both 10.
    RECT rc{x, y, x + std::max(0, nWidth), y + std::max(0, nHeight)};
    // The window's kind may alter the rectangle before it is applied, so the final size can differ
    // from the one asked for. GetWindowRect tells the real one.
    r->kind->adjustRect(*r, rc);
    r->widget->setGeometry(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->widget)
        return FALSE;
    QWidget* w = r->widget;
    // Positions are the widget's own, not its desktop frame's (QWidget::move places a
    // window's frame), as GetWindowRect reports them.
    QRect g = w->geometry();
    if (!(uFlags & SWP_NOMOVE))
        g.moveTo(x, y);
    if (!(uFlags & SWP_NOSIZE)) {
        // The kind sees the size at origin 0,0 here, and only the adjusted size is used; the
        // position stays as set above.
        RECT rc{0, 0, std::max(0, cx), std::max(0, cy)};
        r->kind->adjustRect(*r, rc);
        g.setSize(QSize(rc.right - rc.left, rc.bottom - rc.top));
    }
    if ((uFlags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        w->setGeometry(g);
    if (!(uFlags & SWP_NOZORDER)) {
        if (WndRecord* p = record(r->parent)) {
            auto& kids = p->children;
            // The child list and Qt's stacking are changed together, as GetWindow reads the one
            // and the screen shows the other. Removing the handle first keeps it from being listed
            // twice.
            kids.erase(std::remove(kids.begin(), kids.end(), hWnd), kids.end());
            if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST) {
                kids.insert(kids.begin(), hWnd);
                w->raise();
            } else if (hWndInsertAfter == HWND_BOTTOM || hWndInsertAfter == HWND_NOTOPMOST) {
                kids.push_back(hWnd);
                w->lower();
            } else {
                // With children A, B, C, placing C after A first leaves A, B and then gives A, C,
                // B. A handle that isn't a sibling puts the window at the end of the list.
                auto at = std::find(kids.begin(), kids.end(), hWndInsertAfter);
                if (at == kids.end())
                    kids.push_back(hWnd);
                else
                    kids.insert(at + 1, hWnd);
                if (QWidget* a = widgetOf(hWndInsertAfter))
                    w->stackUnder(a);
            }
        } else if (hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_TOP) {
            // A window without a parent record has no list to keep, so it is only raised or
            // lowered. Being placed behind a particular window has no effect on it.
            w->raise();
        } else if (hWndInsertAfter == HWND_BOTTOM) {
            w->lower();
        }
    }
    // Showing comes after the geometry and order are set, so the window appears in its new place.
    // With both flags given, hiding runs last and wins.
    if (uFlags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, SW_SHOWNA);
    if (uFlags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    QWidget* w = widgetOf(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    // Goes through the client widget, which for a frame isn't the window's own widget, so the
    // result fits the area GetClientRect measures.
    QPoint p = clientOf(hWnd)->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    QWidget* w = widgetOf(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    QPoint p = clientOf(hWnd)->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    QWidget* from = clientOf(hWndFrom);
    QWidget* to = clientOf(hWndTo);
    if (!lpPoints)
        return 0;
    int dx = 0, dy = 0;
    QPoint origin(0, 0);
    // A side without a client widget counts as the screen, with origin 0,0. With "from" at 100,50
    // and "to" at 30,20 the shift is 70,30, so the point 5,5 becomes 75,35.
    QPoint a = from ? from->mapToGlobal(origin) : origin;
    QPoint b = to ? to->mapToGlobal(origin) : origin;
    dx = a.x() - b.x();
    dy = a.y() - b.y();
    for (UINT i = 0; i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // The shift is packed as two signed 16-bit halves, x in the low one. 0 can mean either no
    // shift or no points given.
    return MAKELONG(WORD(short(dx)), WORD(short(dy)));
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, void*)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->widget)
        return 0;
    auto it = r->timers.find(nIDEvent);
    // Setting an id again replaces its timer. Without killing the old one first, it would go on
    // firing with no entry left for KillTimer to find.
    if (it != r->timers.end()) {
        r->widget->killTimer(it->second);
        r->timers.erase(it);
    }
    // An interval of 0 is raised to 1 ms, because Qt fires a zero timer on every pass of its event
    // loop.
    int qtId = r->widget->startTimer(int(std::max<UINT>(uElapse, 1)));
    if (!qtId)
        return 0;
    r->timers[nIDEvent] = qtId;
    return nIDEvent ? nIDEvent : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    WndRecord* r = record(hWnd);
    if (!r)
        return FALSE;
    auto it = r->timers.find(uIDEvent);
    if (it == r->timers.end())
        return FALSE;
    if (r->widget)
        r->widget->killTimer(it->second);
    r->timers.erase(it);
    return TRUE;
}

HWND SetCapture(HWND hWnd)
{
    Table& t = table();
    HWND old = t.capture;
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return old;
    // The previous holder lets go of the mouse and learns the new window from lParam. The table
    // still names the old window at this moment, so GetCapture in that handler returns it.
    if (old && old != hWnd) {
        if (QWidget* ow = widgetOf(old))
            ow->releaseMouse();
        deliver(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    }
    t.capture = hWnd;
    // Qt lets only visible widgets grab the mouse. The capture is recorded either way.
    if (w->isVisible())
        w->grabMouse();
    return old;
}

BOOL ReleaseCapture()
{
    Table& t = table();
    HWND old = t.capture;
    if (!old)
        return TRUE;
    // Cleared before the message goes out, so a handler that calls ReleaseCapture again returns at
    // once instead of recursing.
    t.capture = nullptr;
    if (QWidget* w = widgetOf(old))
        w->releaseMouse();
    deliver(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    return table().capture;
}

// Unlike GetFocus, this doesn't walk upwards: an active Qt window without a handle gives null.
HWND GetActiveWindow()
{
    QWidget* a = QApplication::activeWindow();
    return a ? hwndOfWidget(a) : nullptr;
}

HWND GetDesktopWindow()
{
    return nullptr;
}

// Knows only Shift, Control, Alt and three mouse buttons; other keys count as up. Left and right
// modifiers aren't told apart, and the low toggle bit is never set.
SHORT GetKeyState(int nVirtKey)
{
    // Modifiers are queried from the system at this moment, whereas the mouse buttons are as Qt's
    // last processed events left them.
    Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons b = QGuiApplication::mouseButtons();
    bool down = false;
    switch (nVirtKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        down = m & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        down = m & Qt::ControlModifier;
        break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        down = m & Qt::AltModifier;
        break;
    case VK_LBUTTON:
        down = b & Qt::LeftButton;
        break;
    case VK_RBUTTON:
        down = b & Qt::RightButton;
        break;
    case VK_MBUTTON:
        down = b & Qt::MiddleButton;
        break;
    default:
        break;
    }
    // The high bit makes the SHORT negative, so both a test for < 0 and one with 0x8000 work.
    return down ? SHORT(0x8000) : 0;
}

SHORT GetAsyncKeyState(int vKey)
{
    return GetKeyState(vKey);
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    QPoint p = QCursor::pos();
    lpPoint->x = p.x();
    lpPoint->y = p.y();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return TRUE;
}

BOOL MessageBeep(UINT)
{
    // Without a QApplication, as in a program that runs only a QCoreApplication, there is no beep,
    // but the call still succeeds.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
    return TRUE;
}

DWORD GetTickCount()
{
    // The clock starts at the first call, so only differences between two values mean anything.
    // The 32-bit count wraps after about 49.7 days; unsigned subtraction still gives the right
    // interval across one wrap.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return DWORD(t.elapsed());
}

// Gives the pointer's position now, not when the message arose. Each half is a signed 16-bit
// value: -5,300 packs as 0xFFFB low and 0x012C high, so callers must read the halves as short.
DWORD GetMessagePos()
{
    QPoint p = QCursor::pos();
    return DWORD(MAKELONG(WORD(short(p.x())), WORD(short(p.y()))));
}

LONG GetMessageTime()
{
    return LONG(GetTickCount());
}

UINT GetDoubleClickTime()
{
    return UINT(QApplication::doubleClickInterval());
}

int GetSystemMetrics(int nIndex)
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Sizes describe the primary screen only, the virtual-screen metrics included. Without a
    // screen, 1024 by 768 is assumed.
    QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
    QStyle* st = QApplication::style();
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
        return g.width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN:
        return g.height();
    case SM_CXVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return st ? st->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    case SM_CYCAPTION:
        return st ? st->pixelMetric(QStyle::PM_TitleBarHeight) : 20;
    case SM_CYMENU:
        // The style's spacing is added to a base of 19, and a negative spacing can't push the
        // result below that: 4 gives 23, -2 gives 19.
        return st ? std::max(st->pixelMetric(QStyle::PM_MenuBarItemSpacing) + 19, 19) : 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        // The double-click tolerance and the drag threshold share Qt's single drag distance.
        return QApplication::startDragDistance();
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CMONITORS:
        return int(QGuiApplication::screens().size());
    // An unsupported metric reads as 0, so callers that divide by the result or size things with
    // it must allow for that.
    default:
        return 0;
    }
}

BOOL GetWorkArea(LPRECT lpRect)
{
    if (!lpRect)
        return FALSE;
    QScreen* s = QGuiApplication::primaryScreen();
    QRect g = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    *lpRect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return TRUE;
}

BOOL GetMonitorWorkAreaFromRect(const RECT& rect, LPRECT lpWorkArea)
{
    if (!lpWorkArea)
        return FALSE;
    // The centre of the rectangle picks the screen. On two 1920-wide screens side by side, one
    // from 1800 to 2200 has its centre at 2000 and belongs to the second. A centre outside all
    // screens falls back to the primary one.
    QScreen* s = QGuiApplication::screenAt(QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    if (!s)
        s = QGuiApplication::primaryScreen();
    QRect g = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    *lpWorkArea = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return TRUE;
}

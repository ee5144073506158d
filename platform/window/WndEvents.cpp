// Messages reaching a window: delivery to its object with the current message, controls'
// notifications to their parent, and the toolkit's events (mouse, keys, focus, paint, size,
// timers, dropped files ...) turned into messages whose default runs Qt's own handling.
// SendMessage and PostMessage are in WndApi.cpp, the window procedure that receives the
// messages (CWnd::WindowProc, DefWindowProc) in WndProc.cpp.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/window/WindowDC.h"
#include "platform/window/WndPrivate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace pvwin {

namespace {

CurrentMessage* g_current = nullptr;

}  // namespace

int postedEventType()
{
    static int type = QEvent::registerEventType();
    return type;
}

CurrentMessage* currentMessage()
{
    return g_current;
}

LRESULT deliver(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, QEvent* e, WidgetHost* host)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->pWnd)
        return 0;
    CurrentMessage cur;
    cur.msg.hwnd = hWnd;
    cur.msg.message = msg;
    cur.msg.wParam = wParam;
    cur.msg.lParam = lParam;
    cur.event = e;
    cur.host = host;
    cur.prev = g_current;
    g_current = &cur;
    struct Pop {
        CurrentMessage* prev;
        ~Pop() { g_current = prev; }
    } pop{cur.prev};
    return r->pWnd->WindowProc(msg, wParam, lParam);
}

void notifyParent(HWND hCtrl, UINT code)
{
    WndRecord* r = record(hCtrl);
    if (!r || !r->parent)
        return;
    SendMessage(r->parent, WM_COMMAND, MAKEWPARAM(r->id, code), reinterpret_cast<LPARAM>(hCtrl));
}

LRESULT notifyParent(HWND hCtrl, NMHDR& hdr)
{
    WndRecord* r = record(hCtrl);
    if (!r || !r->parent)
        return 0;
    hdr.hwndFrom = hCtrl;
    hdr.idFrom = r->id;
    return SendMessage(r->parent, WM_NOTIFY, r->id, reinterpret_cast<LPARAM>(&hdr));
}

namespace {

UINT vkFromQtKeyImpl(int key, bool keypad)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return UINT('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return UINT((keypad ? VK_NUMPAD0 : '0') + (key - Qt::Key_0));
    if (keypad) {
        switch (key) {
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        default:
            break;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + UINT(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Cancel:
        return VK_CANCEL;
    // The main keyboard's signs are not the keypad's (a layout may type them unshifted).
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Minus:
        return VK_OEM_MINUS;
    case Qt::Key_Comma:
        return VK_OEM_COMMA;
    case Qt::Key_Period:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
        return VK_OEM_2;
    default:
        break;
    }
    return 0;
}

UINT mouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    UINT f = 0;
    if (b & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (b & Qt::RightButton)
        f |= MK_RBUTTON;
    if (b & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (m & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (m & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

LPARAM pointParam(int x, int y)
{
    return MAKELPARAM(WORD(short(x)), WORD(short(y)));
}

UINT mouseMessage(QEvent::Type type, Qt::MouseButton button)
{
    int base = 0;
    switch (button) {
    case Qt::LeftButton:
        base = WM_LBUTTONDOWN;
        break;
    case Qt::RightButton:
        base = WM_RBUTTONDOWN;
        break;
    case Qt::MiddleButton:
        base = WM_MBUTTONDOWN;
        break;
    default:
        return 0;
    }
    if (type == QEvent::MouseButtonRelease)
        return UINT(base + 1);
    if (type == QEvent::MouseButtonDblClick)
        return UINT(base + 2);
    return UINT(base);
}

// The files dropped on a window, kept until DragFinish.
struct DropList {
    std::vector<std::string> files;
};

// The local files among dropped items (UTF-8 paths).
std::vector<std::string> droppedFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (data && data->hasUrls())
        for (const QUrl& u : data->urls())
            if (u.isLocalFile() && !u.toLocalFile().isEmpty())
                files.push_back(u.toLocalFile().toStdString());
    return files;
}

// Before a control paints, its parent may choose its colours (WM_CTLCOLOR...): the text and
// background colours set on the device context and the brush returned; a dialog asks itself.
void askColours(WndRecord& r)
{
    int type = r.kind ? r.kind->ctlColorType(r) : -1;
    if (type < 0 || !r.widget)
        return;
    HWND target = type == int(CTLCOLOR_DLG) ? r.hwnd : r.parent;
    if (!target)
        return;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    HDC dc = pvgdi::CreateImageDC(&scratch);
    HWND h = r.hwnd;
    LRESULT brush =
        SendMessage(target, WM_CTLCOLORMSGBOX + UINT(type), reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h));
    COLORREF text = CDC::FromHandle(dc)->GetTextColor();
    pvgdi::ReleasePainterDC(dc);
    WndRecord* rr = record(h);
    if (!rr || !rr->widget)
        return;
    QWidget* w = rr->widget;
    COLORREF back = 0;
    bool coloured = brush && pvgdi::BrushColor(reinterpret_cast<HBRUSH>(brush), &back);
    bool was = w->property("pvColoured").toBool();
    if (!coloured) {
        if (was) {
            w->setPalette(QPalette());
            w->setProperty("pvColoured", false);
        }
        return;
    }
    QPalette pal = w->palette();
    QColor bg(GetRValue(back), GetGValue(back), GetBValue(back));
    QColor fg(GetRValue(text), GetGValue(text), GetBValue(text));
    if (pal.color(QPalette::Base) == bg && pal.color(QPalette::Text) == fg && was)
        return;
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        pal.setColor(role, bg);
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        pal.setColor(role, fg);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    w->setProperty("pvColoured", true);
}

}  // namespace

bool hookEvent(QWidget* widget, WidgetHost& host, QEvent* e)
{
    HWND h = hwndOfWidget(widget);
    WndRecord* r = record(h);
    if (!r || r->destroying)
        return host.baseEvent(e);

    auto send = [&](UINT msg, WPARAM w, LPARAM l) -> LRESULT { return deliver(h, msg, w, l, e, &host); };

    const QEvent::Type type = e->type();
    if (int(type) == postedEventType()) {
        auto* pe = static_cast<PostedMessageEvent*>(e);
        MSG m{h, pe->msg, pe->wParam, pe->lParam, GetTickCount(), {0, 0}};
        noteMessage(m);
        if (preTranslate(m))
            return true;
        deliver(h, pe->msg, pe->wParam, pe->lParam);
        return true;
    }

    // Events that become a message: deliver it; the default handling (Qt's own) runs only
    // when the window procedure calls DefWindowProc for it.
    // qtLater: the default of this message leaves the event to a later message (a typed
    // character is Qt's to insert once, when WM_CHAR reaches its default, not at WM_KEYDOWN).
    auto viaMessage = [&](UINT msg, WPARAM w, LPARAM l, bool qtLater = false) -> bool {
        CurrentMessage cur;
        cur.msg = MSG{h, msg, w, l, GetTickCount(), {0, 0}};
        cur.event = e;
        cur.host = &host;
        cur.defaultRan = qtLater;
        cur.prev = g_current;
        g_current = &cur;
        struct Pop {
            CurrentMessage* prev;
            ~Pop() { g_current = prev; }
        } pop{cur.prev};
        if (WndRecord* rr = record(h); rr && rr->pWnd)
            rr->pWnd->WindowProc(msg, w, l);
        // A paint that opened no context leaves the erasing to the default painting: the
        // class brush still covers the window.
        if (msg == WM_PAINT && !cur.erased && record(h) && eraseBrushOf(h)) {
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            EndPaint(h, &ps);
        }
        if (!cur.defaultRan)
            e->accept();
        return true;
    };

    // A menu or a combo box's list opening keeps the keyboard where it was: the control does
    // not lose its focus to it, and is not given it again when it closes.
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        QWidget* popup = QApplication::activePopupWidget();
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason ||
            (type == QEvent::FocusOut && popup && popup != widget && !popup->isAncestorOf(widget)))
            return host.baseEvent(e);
    }

    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        UINT msg = mouseMessage(type, me->button());
        if (!msg)
            return host.baseEvent(e);
        if (type == QEvent::MouseButtonDblClick && !classWantsDoubleClicks(r->className))
            msg -= 2;  // the button's down message
        noteInputForIdle();
        QPoint p = me->position().toPoint();
        return viaMessage(msg, mouseFlags(me->buttons() | me->button(), me->modifiers()), pointParam(p.x(), p.y()));
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        QPoint p = me->position().toPoint();
        return viaMessage(WM_MOUSEMOVE, mouseFlags(me->buttons(), me->modifiers()), pointParam(p.x(), p.y()));
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        QPoint g = we->globalPosition().toPoint();
        int delta = we->angleDelta().y();
        noteInputForIdle();
        return viaMessage(WM_MOUSEWHEEL, MAKEWPARAM(mouseFlags(we->buttons(), we->modifiers()), WORD(short(delta))),
                          pointParam(g.x(), g.y()));
    }
    case QEvent::Leave:
        send(WM_MOUSELEAVE, 0, 0);
        return host.baseEvent(e);
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        UINT vk = vkFromKey(ke->key(), int(ke->modifiers()));
        noteInputForIdle();
        bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
        UINT msg = type == QEvent::KeyPress ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        LPARAM l = MAKELPARAM(1, ke->isAutoRepeat() ? 0x4000 : 0);
        if (vk == 0) {
            // Keys without a virtual key still type their text.
            if (type == QEvent::KeyPress && !ke->text().isEmpty()) {
                return viaMessage(WM_CHAR, WPARAM(ke->text().at(0).unicode()), l);
            }
            return host.baseEvent(e);
        }
        // The character follows its key, as the desktop's translation does. A printable one
        // is typed by Qt when WM_CHAR reaches its default (so a map that swallows the
        // character stops it, and it is typed once); Return, Backspace, Esc and Tab act when
        // their key reaches its default, and their WM_CHAR only informs. With Alt (and no
        // Ctrl) a character is a system character: it types nothing, and its default is the
        // menu bar's mnemonic.
        const QChar ch = (type == QEvent::KeyPress && !ke->text().isEmpty()) ? ke->text().at(0) : QChar();
        const bool sysChar = ch.isPrint() && alt && !(ke->modifiers() & Qt::ControlModifier);
        const bool typed = ch.isPrint() && !sysChar;
        viaMessage(msg, vk, l, typed);
        if (sysChar && record(h))
            deliver(h, WM_SYSCHAR, WPARAM(ch.unicode()), l);
        else if (typed && record(h))
            send(WM_CHAR, WPARAM(ch.unicode()), l);
        else if ((ch == QChar('\r') || ch == QChar('\b') || ch == QChar(27) || ch == QChar('\t')) && record(h))
            deliver(h, WM_CHAR, WPARAM(ch.unicode()), l);
        // A key belongs to the window with the focus; it does not travel on to the parents.
        e->accept();
        return true;
    }
    case QEvent::FocusIn: {
        HWND old = hwndOfWidget(QApplication::focusWidget() == widget ? nullptr : QApplication::focusWidget());
        table().lastFocus = widget;
        return viaMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    case QEvent::FocusOut: {
        HWND now = hwndOfWidget(QApplication::focusWidget());
        return viaMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(now), 0);
    }
    case QEvent::Paint:
        askColours(*r);
        if (paintFromBacking(h, widget, static_cast<QPaintEvent*>(e), [&] { viaMessage(WM_PAINT, 0, 0); }))
            return true;
        return viaMessage(WM_PAINT, 0, 0);
    case QEvent::Resize: {
        host.baseEvent(e);
        invalidateBacking(h, nullptr);
        (void)static_cast<QResizeEvent*>(e);
        layoutWindowScrollBars(h);
        UINT kind = widget->isMaximized() ? SIZE_MAXIMIZED : widget->isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED;
        QSize client = clientSizeOf(h);
        send(WM_SIZE, kind, MAKELPARAM(client.width(), client.height()));
        return true;
    }
    case QEvent::Move: {
        host.baseEvent(e);
        QPoint p = widget->pos();
        send(WM_MOVE, 0, pointParam(p.x(), p.y()));
        return true;
    }
    case QEvent::Timer: {
        auto* te = static_cast<QTimerEvent*>(e);
        for (auto& [id, qtId] : r->timers)
            if (qtId == te->timerId()) {
                UINT_PTR ourId = id;
                MSG m{h, WM_TIMER, ourId, 0, GetTickCount(), {0, 0}};
                noteMessage(m);
                if (!preTranslate(m))
                    send(WM_TIMER, ourId, 0);
                return true;
            }
        return host.baseEvent(e);
    }
    case QEvent::Close: {
        // Closing asks the window (WM_CLOSE); its default destroys it.
        e->ignore();
        send(WM_CLOSE, 0, 0);
        return true;
    }
    case QEvent::QueryWhatsThis:
        // Every window can be asked about in context-help mode.
        e->accept();
        return true;
    case QEvent::WhatsThis: {
        // A click in context-help mode (after the title bar's "?"): help on this window.
        auto* he = static_cast<QHelpEvent*>(e);
        HELPINFO hi{
            sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(h), h, 0, {he->globalPos().x(), he->globalPos().y()}};
        ::SendMessage(h, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
        e->accept();
        return true;
    }
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        QPoint g = ce->globalPos();
        LPARAM l = ce->reason() == QContextMenuEvent::Keyboard ? LPARAM(-1) : pointParam(g.x(), g.y());
        return viaMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), l);
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Only local files are dropped on a window that accepts files; links and other
        // addresses are not.
        auto* de = static_cast<QDropEvent*>(e);
        if ((r->exStyle & WS_EX_ACCEPTFILES) && !droppedFiles(de->mimeData()).empty()) {
            de->acceptProposedAction();
            return true;
        }
        return host.baseEvent(e);
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(e);
        if (r->exStyle & WS_EX_ACCEPTFILES) {
            std::vector<std::string> files = droppedFiles(de->mimeData());
            if (files.empty())
                return host.baseEvent(e);
            auto* list = new DropList;
            list->files = std::move(files);
            de->acceptProposedAction();
            send(WM_DROPFILES, reinterpret_cast<WPARAM>(list), 0);
            return true;
        }
        return host.baseEvent(e);
    }
    case QEvent::Show:
        // A window that comes into view paints afresh.
        invalidateBacking(h, nullptr);
        host.baseEvent(e);
        send(WM_SHOWWINDOW, TRUE, 0);
        return true;
    case QEvent::Hide:
        host.baseEvent(e);
        if (record(h))
            send(WM_SHOWWINDOW, FALSE, 0);
        return true;
    case QEvent::EnabledChange:
        host.baseEvent(e);
        send(WM_ENABLE, widget->isEnabled(), 0);
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        host.baseEvent(e);
        if (widget->isWindow())
            send(WM_ACTIVATE, type == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
        return true;
    default:
        break;
    }
    return host.baseEvent(e);
}

UINT vkFromKey(int qtKey, int qtModifiers)
{
    return vkFromQtKeyImpl(qtKey, (qtModifiers & Qt::KeypadModifier) != 0);
}

}  // namespace pvwin

using namespace pvwin;

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch)
{
    auto* list = reinterpret_cast<DropList*>(hDrop);
    if (!list)
        return 0;
    if (iFile == 0xFFFFFFFF)
        return UINT(list->files.size());
    if (iFile >= list->files.size())
        return 0;
    // Without a buffer: the length the name needs (without its end). A short buffer takes
    // what fits, never half a character, and is always terminated.
    const std::string& f = list->files[iFile];
    if (!lpszFile || cch == 0)
        return UINT(f.size());
    return UINT(Utf8CopyCut(lpszFile, cch, f.data(), f.size()));
}

void DragFinish(HDROP hDrop)
{
    delete reinterpret_cast<DropList*>(hDrop);
}

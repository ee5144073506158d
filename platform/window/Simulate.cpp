/*
 * Builds Qt mouse, key, close and drop events and delivers them to the widget behind a window
 * handle, or to an open popup or the window holding the capture where a real device's input would
 * go there. Most events are sent directly, so their handlers have run when the function returns.
 * The system key goes through Qt's window system entry instead, and the watched drag queues its
 * moves and release before it sends the press. A handle without a widget makes the functions that
 * take one do nothing.
 */
#include "platform/window/Simulate.h"

#include "platform/window/WatchedDrag.h"
#include "platform/window/WindowInternal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <algorithm>

// The toolkit's own entry for key events as the window system delivers them (its test library
// uses it): the shortcut step, then the key, to the window given.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using namespace pvwin;

namespace {

// Gives the Qt key for a virtual key, or 0 for one not known here, which the callers take as "send
// nothing".
int qtKeyFromVk(UINT vk)
{
    // Virtual keys for letters and digits equal their ASCII codes, so 'C' gives Key_A + 2, which
    // is Key_C.
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + int(vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + int(vk - '0');
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + int(vk - VK_F1);
    switch (vk) {
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_DELETE:
        return Qt::Key_Delete;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_END:
        return Qt::Key_End;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_UP:
        return Qt::Key_Up;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_CANCEL:
        return Qt::Key_Cancel;
    case VK_MENU:
        return Qt::Key_Alt;
    // The keypad's key and the main one share a Qt key; keyModifiers tells them apart with
    // KeypadModifier.
    case VK_ADD:
    case VK_OEM_PLUS:
        return Qt::Key_Plus;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        return Qt::Key_Minus;
    case VK_MULTIPLY:
        return Qt::Key_Asterisk;
    case VK_DIVIDE:
    case VK_OEM_2:
        return Qt::Key_Slash;
    case VK_DECIMAL:
    case VK_OEM_PERIOD:
        return Qt::Key_Period;
    case VK_OEM_COMMA:
        return Qt::Key_Comma;
    default:
        if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
            return Qt::Key_0 + int(vk - VK_NUMPAD0);
        return 0;
    }
}

// Must list the same keypad keys that qtKeyFromVk maps, or a keypad key would look like one of the
// main keyboard.
bool isKeypadVk(UINT vk)
{
    return (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) || vk == VK_ADD || vk == VK_SUBTRACT || vk == VK_MULTIPLY ||
           vk == VK_DIVIDE || vk == VK_DECIMAL;
}

Qt::KeyboardModifiers keyModifiers(UINT vk, BOOL bShift, BOOL bCtrl, BOOL bAlt)
{
    Qt::KeyboardModifiers mods;
    if (bShift)
        mods |= Qt::ShiftModifier;
    if (bCtrl)
        mods |= Qt::ControlModifier;
    if (bAlt)
        mods |= Qt::AltModifier;
    if (isKeypadVk(vk))
        mods |= Qt::KeypadModifier;
    return mods;
}

// The text a key types, which Qt's edit widgets insert from the event. Keys that type nothing,
// such as arrows and function keys, give an empty string.
QString keyText(int key, Qt::KeyboardModifiers mods)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Key_C is 2 above Key_A, so it gives 'c', or 'C' with Shift.
        QChar c(char16_t('a' + (key - Qt::Key_A)));
        return (mods & Qt::ShiftModifier) ? c.toUpper() : c;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QChar(char16_t('0' + (key - Qt::Key_0)));
    switch (key) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Plus:
        return QStringLiteral("+");
    case Qt::Key_Minus:
        return QStringLiteral("-");
    case Qt::Key_Asterisk:
        return QStringLiteral("*");
    case Qt::Key_Slash:
        return QStringLiteral("/");
    case Qt::Key_Period:
        return QStringLiteral(".");
    case Qt::Key_Comma:
        return QStringLiteral(",");
    default:
        return QString();
    }
}

// Keys go where the toolkit would send them: the focus widget inside the window, if any.
QWidget* keyTarget(HWND hWnd)
{
    // The window is looked up first, so a handle without a widget gets no key even while a popup
    // is open.
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return nullptr;
    // An open popup (a menu, a list dropped down) has the keyboard to itself: its focus widget
    // when it has one (the list of a combo box).
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* f = w->focusProxy() ? w->focusProxy() : w;
    // The focus widget counts only if it is this window or lies inside it; otherwise the key would
    // go to some other window that has the focus.
    if (QWidget* inner = QApplication::focusWidget(); inner && (inner == w || w->isAncestorOf(inner)))
        f = inner;
    return f;
}

}  // namespace

void AfxSimulateClick(HWND hWnd, POINT pt, BOOL bRight, BOOL bDouble)
{
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return;
    QPointF local(pt.x, pt.y);
    // An open popup (a list dropped down, a menu) has the mouse to itself, as it has a real
    // one: a click elsewhere reaches the popup, which closes.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup != w && !popup->isAncestorOf(w)) {
        // The point is carried over in screen coordinates, as the popup and the window have
        // different origins.
        const QPointF global = w->mapToGlobal(local);
        QWidget* inner = popup->childAt(popup->mapFromGlobal(global).toPoint());
        QWidget* target = inner ? inner : popup;
        const QPointF at = target->mapFromGlobal(global);
        const Qt::MouseButton b = bRight ? Qt::RightButton : Qt::LeftButton;
        // The press may close and delete the popup, so the release is sent only if the target
        // still exists.
        QPointer<QWidget> alive(target);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, b, b, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        if (alive) {
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, b, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &release);
        }
        return;
    }
    // Clicks land on the child widget under the point (the inner parts of composite controls).
    QWidget* target = w->childAt(local.toPoint());
    // The click goes to whatever child childAt finds, with or without a handle of its own, and to
    // the window itself when there is none.
    if (!target || hwndOfWidget(target) != nullptr)
        target = target && hwndOfWidget(target) ? target : w;
    // The target gets the point in its own coordinates, while the global point is the same for all
    // the events of the click.
    QPointF tl = target == w ? local : QPointF(target->mapFrom(w, local.toPoint()));
    QPointF global = w->mapToGlobal(local);
    Qt::MouseButton b = bRight ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, tl, global, b, b, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The button state is that after the event: the press carries the button as held, the release
    // carries none.
    QMouseEvent release(QEvent::MouseButtonRelease, tl, global, b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    if (bDouble) {
        // Qt reports the second press of a double click as MouseButtonDblClick, so the order is
        // press, release, double click, release.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, tl, global, b, b, Qt::NoModifier);
        QApplication::sendEvent(target, &dbl);
        QMouseEvent release2(QEvent::MouseButtonRelease, tl, global, b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release2);
    }
}

void AfxSimulateClick(HWND hWnd)
{
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return;
    // Whole-number halves: a window of 101 by 40 is clicked at (50, 20).
    AfxSimulateClick(hWnd, POINT{w->width() / 2, w->height() / 2});
}

void AfxSimulateKey(HWND hWnd, UINT nVirtKey, BOOL bShift, BOOL bCtrl, BOOL bAlt)
{
    simulateKeyOn(keyTarget(hWnd), nVirtKey, bShift, bCtrl, bAlt);
}

// Returns true once the press has been sent, whether or not the widget used it; false for a null
// widget or an unknown key.
bool pvwin::simulateKeyOn(QWidget* t, UINT nVirtKey, BOOL bShift, BOOL bCtrl, BOOL bAlt)
{
    int key = qtKeyFromVk(nVirtKey);
    if (!t || !key)
        return false;
    const Qt::KeyboardModifiers mods = keyModifiers(nVirtKey, bShift, bCtrl, bAlt);
    // Alt keeps the character (the desktop types it as a system character); Ctrl has none.
    QString text = bCtrl ? QString() : keyText(key, mods);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    // A key such as Escape may close and delete the widget during the press; the release is then
    // left out.
    QPointer<QWidget> alive(t);
    QApplication::sendEvent(t, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    if (alive)
        QApplication::sendEvent(t, &release);
    return true;
}

void AfxSimulateSystemKey(UINT nVirtKey, BOOL bShift, BOOL bCtrl, BOOL bAlt)
{
    const int key = qtKeyFromVk(nVirtKey);
    QWidget* popup = QApplication::activePopupWidget();
    // An open popup comes before the focus window. With neither, or with an unknown key, nothing
    // is sent.
    QWindow* window = popup ? popup->windowHandle() : QGuiApplication::focusWindow();
    if (!key || !window)
        return;
    const Qt::KeyboardModifiers mods = keyModifiers(nVirtKey, bShift, bCtrl, bAlt);
    const QString text = bCtrl ? QString() : keyText(key, mods);
    // Unlike simulateKeyOn, this names only the native window; Qt picks the widget, after
    // shortcuts have had their chance at the key.
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text);
    // The release goes where the keyboard is then: the window the press closed gives it back.
    popup = QApplication::activePopupWidget();
    window = popup ? popup->windowHandle() : QGuiApplication::focusWindow();
    if (window)
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text);
}

void AfxSimulateTyping(HWND hWnd, LPCTSTR lpszText)
{
    // Chosen once for the whole text, so typing stays with this widget even if a character moves
    // the focus.
    QWidget* t = keyTarget(hWnd);
    if (!t || !lpszText)
        return;
    const QString s = QString::fromUtf8(lpszText);
    for (QChar c : s) {
        // Characters without a case below keep key 0 and travel only as the event's text, such as
        // an accented letter.
        int key = 0;
        // Both cases give the same key: 'b' and 'B' are Key_A + 1, and only the Shift modifier set
        // below differs.
        if (c.isLetter() && c.unicode() < 128)
            key = Qt::Key_A + (c.toUpper().unicode() - 'A');
        else if (c.isDigit() && c.unicode() < 128)
            key = Qt::Key_0 + (c.unicode() - '0');
        else if (c == QChar(' '))
            key = Qt::Key_Space;
        else if (c == QChar('+'))
            key = Qt::Key_Plus;  // the main keyboard's, never the keypad's
        else if (c == QChar('-'))
            key = Qt::Key_Minus;
        else if (c == QChar('*'))
            key = Qt::Key_Asterisk;
        else if (c == QChar('/'))
            key = Qt::Key_Slash;
        Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(c));
        QApplication::sendEvent(t, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, QString(c));
        QApplication::sendEvent(t, &release);
    }
}

void AfxSimulateClose(HWND hWnd)
{
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return;
    // Only the event is delivered, without QWidget::close(), so what happens to the window is up
    // to its handler.
    QCloseEvent e;
    QApplication::sendEvent(w, &e);
}

namespace {

// Plays the enter and drop steps of a drag at the middle of the window and tells whether the drop
// was accepted.
BOOL dropUrls(HWND hWnd, const QList<QUrl>& urls)
{
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return FALSE;
    // The events only point to this data; it can live on the stack because both are handled before
    // the function returns.
    QMimeData data;
    data.setUrls(urls);
    QPointF p(w->width() / 2.0, w->height() / 2.0);
    QDragEnterEvent enter(p.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    // A window that refuses the drag on entry is never offered the drop, as in a real drag.
    if (!enter.isAccepted())
        return FALSE;
    QDropEvent drop(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    return drop.isAccepted() ? TRUE : FALSE;
}

}  // namespace

BOOL AfxSimulateDropFiles(HWND hWnd, const char* const* paths, int count)
{
    if (!paths)
        return FALSE;
    QList<QUrl> urls;
    for (int i = 0; i < count; ++i)
        urls.push_back(QUrl::fromLocalFile(QString::fromUtf8(paths[i])));
    return dropUrls(hWnd, urls);
}

BOOL AfxSimulateDropUrls(HWND hWnd, const char* const* urls, int count)
{
    if (!urls)
        return FALSE;
    QList<QUrl> list;
    // The strings are parsed as whole addresses; unlike in AfxSimulateDropFiles, a bare path gets
    // no "file:" scheme here.
    for (int i = 0; i < count; ++i)
        list.push_back(QUrl(QString::fromUtf8(urls[i])));
    return dropUrls(hWnd, list);
}

void AfxSimulateHover(POINT ptScreen)
{
    const QPoint global(ptScreen.x, ptScreen.y);
    // An open popup gets the moves even when the point lies outside it.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::widgetAt(global);
    if (!target)
        return;
    // A few steps on the way there: a menu follows the mouse only once it has moved a little.
    for (int step = 4; step >= 0; --step) {
        // Comes in from the left in steps of 3 pixels: for x = 200 the moves are at 188, 191, 194,
        // 197 and 200, so the last one is on the point itself.
        const QPointF at(global.x() - step * 3, global.y());
        QMouseEvent e(QEvent::MouseMove, target->mapFromGlobal(at), at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
}

void AfxSimulateDrag(HWND hWnd, POINT ptFrom, POINT ptTo, int nSteps)
{
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return;
    QPoint from(ptFrom.x, ptFrom.y);
    QWidget* target = w->childAt(from);
    // Only a child with a handle of its own takes the press; for an inner part of a composite
    // control it goes to the window, unlike in AfxSimulateClick.
    if (!target || !hwndOfWidget(target))
        target = w;
    // Takes points in the coordinates of w and maps them through the screen to the receiver. The
    // capture is asked for at each event, since the press or a move may set or release it.
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        // While a window holds the capture, the mouse goes to it.
        QWidget* to = widgetOf(GetCapture());
        if (!to)
            to = target;
        QPointF global = w->mapToGlobal(QPointF(local));
        QPointF at = to->mapFromGlobal(global);
        // A move has no button that caused it; the held one shows only in the button state.
        QMouseEvent e(type, at, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // At least one step, which also keeps the division below from dividing by zero.
    nSteps = std::max(nSteps, 1);
    for (int i = 1; i <= nSteps; ++i) {
        // Multiplying before dividing keeps the rounding from adding up: from 0 to 10 in 4 steps
        // gives 2, 5, 7 and 10, and the last step always lands on ptTo.
        QPoint p(ptFrom.x + (ptTo.x - ptFrom.x) * i / nSteps, ptFrom.y + (ptTo.y - ptFrom.y) * i / nSteps);
        send(QEvent::MouseMove, p, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, QPoint(ptTo.x, ptTo.y), Qt::NoButton);
}

// One flag for the whole program, returned by reference. AfxSimulateWatchedDrag sets it while its
// press is being handled, as events sent this way do not change the real button state.
bool& pvwin::SimulatedLeftButtonHeld()
{
    static bool held = false;
    return held;
}

void AfxSimulateQueuedDrag(HWND hWnd, POINT ptFrom, POINT ptTo, BOOL bShift, BOOL bCtrl, int nSteps)
{
    AfxSimulateWatchedDrag(hWnd, ptFrom, ptTo, nSteps, nullptr, bShift, bCtrl);
}

// The moves and the release are queued before the press is sent. If the press handler runs a
// message loop of its own, that loop finds them waiting; if it returns at once, they are delivered
// at the end. afterMove, when given, is called with the step number, from 1 to nSteps, after each
// move.
void AfxSimulateWatchedDrag(HWND hWnd, POINT ptFrom, POINT ptTo, int nSteps, std::function<void(int)> afterMove,
                            BOOL bShift, BOOL bCtrl)
{
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return;
    Qt::KeyboardModifiers mods;
    if (bShift)
        mods |= Qt::ShiftModifier;
    if (bCtrl)
        mods |= Qt::ControlModifier;
    QPoint from(ptFrom.x, ptFrom.y);
    QWidget* target = w->childAt(from);
    if (!target || !hwndOfWidget(target))
        target = w;
    // Each event is made when its turn comes: the toolkit keeps one point per pointing device,
    // which an event made ahead of time would share with the ones made after it.
    QPointer<QWidget> pressed(target);
    auto queue = [w, pressed, mods](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        // Tied to w, so Qt discards the calls still waiting if that window is destroyed.
        QMetaObject::invokeMethod(
            w,
            [=] {
                // Asked when the event is delivered, not when it is queued: the capture is usually
                // taken during the press, which comes later than the queueing.
                QWidget* to = widgetOf(GetCapture());
                if (!to)
                    to = pressed;
                if (!to)
                    return;
                QPointF global = w->mapToGlobal(QPointF(local));
                QMouseEvent e(type, to->mapFromGlobal(global), global,
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, mods);
                QApplication::sendEvent(to, &e);
            },
            Qt::QueuedConnection);
    };
    nSteps = std::max(nSteps, 1);
    for (int i = 1; i <= nSteps; ++i) {
        QPoint p(ptFrom.x + (ptTo.x - ptFrom.x) * i / nSteps, ptFrom.y + (ptTo.y - ptFrom.y) * i / nSteps);
        queue(QEvent::MouseMove, p, Qt::LeftButton);
        // Queued right behind its move, so it runs when that move has been handled and before the
        // next one.
        if (afterMove)
            QMetaObject::invokeMethod(
                w, [afterMove, i] { afterMove(i); }, Qt::QueuedConnection);
    }
    queue(QEvent::MouseButtonRelease, QPoint(ptTo.x, ptTo.y), Qt::NoButton);
    // Set just before the press, so that a loop inside the handler sees the button as held.
    SimulatedLeftButtonHeld() = true;
    QMouseEvent press(QEvent::MouseButtonPress, target->mapFrom(w, QPointF(from)), w->mapToGlobal(QPointF(from)),
                      Qt::LeftButton, Qt::LeftButton, mods);
    // Sent directly and last, with the rest of the drag already in the queue; this call returns
    // only when the handler, with any loop it runs, is done.
    QApplication::sendEvent(target, &press);
    // Cleared before the leftover events are delivered, so the flag covers the press handler
    // alone.
    SimulatedLeftButtonHeld() = false;
    // What the press did not take goes where the toolkit sends it.
    QCoreApplication::sendPostedEvents();
}

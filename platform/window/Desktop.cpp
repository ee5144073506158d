// Desktop settings and the desktop's change and session messages.
#include "platform/window/Desktop.h"

#include "platform/window/WindowInternal.h"
#include "platform/window/Wnd.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace pvwin {
namespace {

// The program's top-level windows, in the toolkit's order.
std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (HWND h = hwndOfWidget(w); h && IsWindow(h) && !::GetParent(h))
            out.push_back(h);
    return out;
}

void broadcast(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (HWND h : topLevelWindows())
        if (IsWindow(h))
            SendMessage(h, message, wParam, lParam);
}

// Turns the toolkit's application-wide change events into the desktop's messages.
class DesktopWatcher : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj == QCoreApplication::instance()) {
            if (e->type() == QEvent::ApplicationPaletteChange)
                broadcast(WM_SYSCOLORCHANGE, 0, 0);
            else if (e->type() == QEvent::ApplicationFontChange)
                broadcast(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
        }
        return false;
    }
};

// A request to end from outside (SIGTERM when the desktop logs out or the system shuts down,
// SIGHUP when the session goes) ends the session as the desktop's session manager does: the
// windows hear WM_ENDSESSION, so unsaved work is copied, then the program ends. The handler
// only wakes the event loop through a socket; everything else runs there.
int g_endSignalSockets[2] = {-1, -1};

void onEndSignal(int)
{
    const int saved = errno;
    const char c = 1;
    (void)!write(g_endSignalSockets[0], &c, 1);
    errno = saved;
}

void installEndSignals(QObject* parent)
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_endSignalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_endSignalSockets[1], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char c;
        while (read(g_endSignalSockets[1], &c, 1) > 0) {}
        notifier->setEnabled(false);
        AfxEndSession();
        std::fflush(nullptr);
        std::_Exit(0);
    });
    struct sigaction sa {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

LOGFONT classicFont(LONG height, LONG weight)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = 0;
    lf.lfPitchAndFamily = 0x20;  // variable pitch, Swiss
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    return lf;
}

}  // namespace

void installDesktopWatcher()
{
    static DesktopWatcher* watcher = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (watcher || !app)
        return;
    watcher = new DesktopWatcher;
    watcher->setParent(app);
    app->installEventFilter(watcher);
    installEndSignals(watcher);
#ifndef QT_NO_SESSIONMANAGER
    if (auto* gui = qobject_cast<QGuiApplication*>(app))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, watcher, [](QSessionManager& manager) {
            // Without interaction the session ends whatever the windows answer: they are told
            // so at once, so that unsaved work is put somewhere safe before the program goes.
            if (!manager.allowsInteraction())
                AfxEndSession();
            else if (!AfxQueryEndSession())
                manager.cancel();
        });
#endif
}

}  // namespace pvwin

using namespace pvwin;

BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT)
{
    if (!pvParam)
        return FALSE;
    switch (uiAction) {
    case SPI_GETWORKAREA:
        return GetWorkArea(static_cast<RECT*>(pvParam));
    case SPI_GETFLATMENU:
        // The desktop's menus are flat.
        *static_cast<BOOL*>(pvParam) = TRUE;
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* m = static_cast<NONCLIENTMETRICS*>(pvParam);
        if (m->cbSize != sizeof(NONCLIENTMETRICS))
            return FALSE;
        m->iBorderWidth = 1;
        m->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
        m->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        m->iCaptionWidth = m->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
        m->iSmCaptionWidth = m->iSmCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 3;
        m->iMenuWidth = m->iMenuHeight = GetSystemMetrics(SM_CYMENU);
        m->iPaddedBorderWidth = 0;
        // The classic dialog face, which the drawing layer shows with a metric-compatible one.
        m->lfCaptionFont = classicFont(-11, 700);
        m->lfSmCaptionFont = classicFont(-11, 700);
        m->lfMenuFont = classicFont(-11, 400);
        m->lfStatusFont = classicFont(-11, 400);
        m->lfMessageFont = classicFont(-11, 400);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL AfxQueryEndSession()
{
    std::vector<HWND> windows = topLevelWindows();
    BOOL ending = TRUE;
    std::vector<HWND> asked;
    for (HWND h : windows) {
        if (!IsWindow(h))
            continue;
        asked.push_back(h);
        if (!SendMessage(h, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF)) {
            ending = FALSE;
            break;
        }
    }
    // A refusal is told to those that were asked; an end to everyone.
    for (HWND h : ending ? windows : asked)
        if (IsWindow(h))
            SendMessage(h, WM_ENDSESSION, WPARAM(ending), ENDSESSION_LOGOFF);
    return ending;
}

void AfxEndSession()
{
    for (HWND h : topLevelWindows())
        if (IsWindow(h))
            SendMessage(h, WM_ENDSESSION, WPARAM(TRUE), ENDSESSION_LOGOFF);
}

void AfxSimulateDesktopChange(BOOL bColours)
{
    installDesktopWatcher();
    if (bColours) {
        QPalette old = QApplication::palette();
        QPalette changed = old;
        changed.setColor(QPalette::Window, old.color(QPalette::Window).darker(110));
        QApplication::setPalette(changed);
        QApplication::setPalette(old);
    } else {
        QFont old = QApplication::font();
        QFont changed = old;
        changed.setPointSizeF(old.pointSizeF() > 0 ? old.pointSizeF() + 1 : 10);
        QApplication::setFont(changed);
        QApplication::setFont(old);
    }
}

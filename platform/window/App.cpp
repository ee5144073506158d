// The application object and the loop: Qt's event loop runs everything; idle processing,
// pre-translation of keys and the quit message are added around it.
#include "platform/gdi/DCInternal.h"
#include "platform/window/DocView.h"
#include "platform/window/SystemMessageBox.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <vector>

namespace pvwin {
namespace {

CWinApp* g_app = nullptr;
bool g_ownApplication = false;
QApplication* g_qapp = nullptr;

struct LoopState {
    bool idlePending = true;
    bool idleScheduled = false;
    bool inIdle = false;
    LONG idleCount = 0;
    int modalDepth = 0;
    bool quit = false;
    int quitCode = 0;
    bool inRun = false;
    std::vector<QEventLoop*> modalLoops;
    POINT lastMouse{-1, -1};
    const QEvent* lastPreTranslated = nullptr;
    ulong lastPreTimestamp = 0;
    QPointer<QWidget> lastPreReceiver;
    // The key whose shortcut step found a popup open (see KeyFilter).
    bool popupKeyPending = false;
    int popupKey = 0;
    ulong popupKeyTimestamp = 0;
};

LoopState& loop()
{
    static LoopState s;
    return s;
}

// Thread messages (PostMessage to no window) go to the application's message map.
class ThreadMessageEvent : public QEvent {
public:
    ThreadMessageEvent(UINT m, WPARAM w, LPARAM l)
        : QEvent(QEvent::Type(threadEventType())), msg(m), wParam(w), lParam(l)
    {}
    static int threadEventType()
    {
        static int t = QEvent::registerEventType();
        return t;
    }
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

void runIdle();
}  // namespace
const AFX_MSGMAP* AfxMessageMapOf(CCmdTarget* target);
namespace {

void scheduleIdle()
{
    LoopState& s = loop();
    if (s.idleScheduled || s.inIdle || !s.idlePending || s.quit)
        return;
    s.idleScheduled = true;
    QTimer::singleShot(0, [] {
        loop().idleScheduled = false;
        runIdle();
    });
}

void runIdle()
{
    LoopState& s = loop();
    if (!s.idlePending || s.inIdle)
        return;
    s.inIdle = true;
    BOOL more = FALSE;
    if (s.modalDepth > 0) {
        // Modal loops kick the active modal window instead of the application's idle.
        HWND h = GetActiveWindow();
        if (h)
            more = BOOL(SendMessage(h, WM_KICKIDLE, 0, s.idleCount));
        ++s.idleCount;
    } else if (g_app) {
        more = g_app->OnIdle(s.idleCount++);
    }
    s.inIdle = false;
    if (!more)
        s.idlePending = false;
}

// Whether the widget's window waits behind the open modal window: every window but the modal
// one and the windows it owns itself (its popups, the dialogs it opens).
bool blockedByModal(QWidget* w)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !w)
        return false;
    QWidget* top = w->window();
    if (top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
        return false;  // a menu or list open on top of everything
    for (QWidget* p = top; p; p = p->parentWidget())
        if (p == modal)
            return false;
    return true;
}

bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Keys are offered to PreTranslateMessage before any widget sees them. An open modal window
// (a dialog, a message box) takes all input: keys and clicks meant for the windows behind it are
// dropped however they come, and its own keys are translated only within its own window.
class KeyFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        QEvent::Type t = e->type();
        if (isUserInput(t) && blockedByModal(qobject_cast<QWidget*>(obj)))
            return true;
        LoopState& s = loop();
        // A key comes first as the shortcut step, then as itself. A key that found a popup open
        // at its shortcut step stays the popup's though the popup closed on it meanwhile (a
        // combo box's list closes on Return, Escape or F4 there): the window behind never takes
        // it as its own, so that Return in the list does not press the dialog's default button
        // nor Escape close the dialog.
        if (t == QEvent::ShortcutOverride) {
            auto* so = static_cast<QKeyEvent*>(e);
            const bool same = so->key() == s.popupKey && so->timestamp() == s.popupKeyTimestamp;
            if (QApplication::activePopupWidget()) {
                s.popupKeyPending = true;
                s.popupKey = so->key();
                s.popupKeyTimestamp = so->timestamp();
            } else if (!same) {
                s.popupKeyPending = false;  // offered again further on, after the popup closed
            }
            return false;
        }
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        auto* w = qobject_cast<QWidget*>(obj);
        if (s.popupKeyPending) {
            // The press comes to the window, then to the widget and its parents; its release
            // ends it.
            const bool same = ke->key() == s.popupKey;
            if (t == QEvent::KeyPress && same && ke->timestamp() == s.popupKeyTimestamp)
                return false;
            if (t == QEvent::KeyPress || same)
                s.popupKeyPending = false;
        }
        // An open popup (a menu, a combo box's list) has the keys to itself.
        if (QApplication::activePopupWidget())
            return false;
        // A key that propagates to parents comes through here again: offer it once. The same
        // event only comes back at a parent of the widget it was offered at; a later key made
        // at the same address (a synthesised one on the stack) is a new key.
        if (s.lastPreTranslated == e && s.lastPreTimestamp == ke->timestamp() && w && s.lastPreReceiver &&
            w->isAncestorOf(s.lastPreReceiver))
            return false;
        s.lastPreTranslated = e;
        s.lastPreTimestamp = ke->timestamp();
        s.lastPreReceiver = w;
        // A dialog of the toolkit's own (a message box, a file dialog) works its keys itself;
        // they never reach the accelerators of the window that owns it.
        HWND h = nullptr;
        for (QWidget* p = w; p && !h; p = p->parentWidget()) {
            h = hwndOfWidget(p);
            if (!h && p->isWindow() && p->isModal())
                return false;
        }
        if (!h)
            return false;
        UINT vk = vkFromKey(ke->key(), int(ke->modifiers()));
        if (!vk)
            return false;
        bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
        MSG m{};
        m.hwnd = h;
        m.message = t == QEvent::KeyPress ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        m.wParam = vk;
        m.lParam = MAKELPARAM(1, ke->isAutoRepeat() ? 0x4000 : 0);
        m.time = GetTickCount();
        noteMessage(m);
        return preTranslate(m);
    }
};

class AppEvents : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (int(e->type()) == ThreadMessageEvent::threadEventType()) {
            auto* te = static_cast<ThreadMessageEvent*>(e);
            MSG m{nullptr, te->msg, te->wParam, te->lParam, GetTickCount(), {0, 0}};
            noteMessage(m);
            if (g_app && !g_app->PreTranslateMessage(&m)) {
                // Thread messages go to the application's map (ON_THREAD_MESSAGE).
                for (const AFX_MSGMAP* map = AfxMessageMapOf(g_app); map;
                     map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
                    for (const AFX_MSGMAP_ENTRY* en = map->lpEntries; en->pfn; ++en)
                        if (en->nMessage == te->msg && en->nCode == 0) {
                            AFX_MSGCALL call{te->msg, te->wParam, te->lParam, 0, 0, nullptr, 0};
                            en->pfn(g_app, call);
                            return true;
                        }
            }
            return true;
        }
        return QObject::event(e);
    }
};

AppEvents* g_appEvents = nullptr;
KeyFilter* g_keyFilter = nullptr;

}  // namespace

void noteMessage(const MSG& m)
{
    MSG copy = m;
    LoopState& s = loop();
    bool nonIdle = g_app ? g_app->IsIdleMessage(&copy) != FALSE : true;
    if (nonIdle) {
        s.idlePending = true;
        s.idleCount = 0;
    }
}

void noteInputForIdle()
{
    LoopState& s = loop();
    s.idlePending = true;
    s.idleCount = 0;
}

bool preTranslate(MSG& msg)
{
    if (g_app)
        return g_app->PreTranslateMessage(&msg) != FALSE;
    return CWnd::WalkPreTranslateTree(nullptr, &msg) != FALSE;
}

int modalDepth()
{
    return loop().modalDepth;
}

void enterModal()
{
    ++loop().modalDepth;
}

void leaveModal()
{
    LoopState& s = loop();
    if (s.modalDepth > 0)
        --s.modalDepth;
    s.idlePending = true;
    s.idleCount = 0;
}

void runModalStep()
{
    LoopState& s = loop();
    if (s.quit) {
        // WM_QUIT ends modal loops too; the caller sees the window still running and the
        // quit pending, and gives up.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return;
    }
    QEventLoop ev;
    s.modalLoops.push_back(&ev);
    ev.exec(QEventLoop::AllEvents);
    auto& v = s.modalLoops;
    v.erase(std::remove(v.begin(), v.end(), &ev), v.end());
}

void wakeModalLoop()
{
    for (QEventLoop* l : loop().modalLoops)
        l->quit();
}

void postThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUIT) {
        PostQuitMessage(int(wParam));
        return;
    }
    if (g_appEvents)
        QCoreApplication::postEvent(g_appEvents, new ThreadMessageEvent(message, wParam, lParam));
}

const AFX_MSGMAP* AfxMessageMapOf(CCmdTarget* target);

}  // namespace pvwin

using namespace pvwin;

// ==== CWinApp ==================================================================================

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace pvwin {
// Friend-free access to a target's map for thread messages.
struct MapAccess : CCmdTarget {
    static const AFX_MSGMAP* of(CCmdTarget* t) { return (t->*(&MapAccess::GetMessageMap))(); }
};
const AFX_MSGMAP* AfxMessageMapOf(CCmdTarget* target)
{
    return MapAccess::of(target);
}
}  // namespace pvwin

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
    g_app = this;
    // A new application starts with an empty queue (no WM_QUIT left from an earlier one) and
    // its idle processing due from the first count, whatever an earlier one left.
    LoopState& s = loop();
    s.quit = false;
    s.idlePending = true;
    s.idleCount = 0;
}

CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    delete m_pDocTemplate;
    if (g_app == this) {
        g_app = nullptr;
        // A WM_QUIT nobody took (the main window closed with no loop running) ended this
        // application's loop; it must not end the loops of whatever runs after it.
        loop().quit = false;
    }
}

void CWinApp::SetCommandLine(int argc, char** argv)
{
    // The program's name without folder, and the arguments after it as one line.
    if (argc > 0 && argv && argv[0]) {
        CString exe = argv[0];
        int slash = exe.ReverseFind('/');
        m_strExeName = slash >= 0 ? exe.Mid(slash + 1) : exe;
        m_pszExeName = m_strExeName;
    }
    m_strCmdLine.Empty();
    for (int i = 1; i < argc && argv; ++i) {
        if (i > 1)
            m_strCmdLine += ' ';
        m_strCmdLine += argv[i];
    }
    m_lpCmdLine = m_strCmdLine.GetBuffer();
    m_strCmdLine.ReleaseBuffer();
    m_lpCmdLine = const_cast<LPTSTR>(m_strCmdLine.GetString());
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    LoopState& s = loop();
    if (!g_qapp)
        return ExitInstance();
    if (!s.quit) {
        s.idlePending = true;
        s.idleCount = 0;
        s.inRun = true;
        QApplication::exec();
        s.inRun = false;
    }
    m_msgCur.message = WM_QUIT;
    m_msgCur.wParam = WPARAM(s.quitCode);
    s.quit = false;  // the loop took WM_QUIT
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return int(m_msgCur.wParam);
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // Tool bars, status bars and dialog bars bring their buttons and panes up to date.
        if (CWnd* main = GetMainWnd(); main && main->IsWindow()) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    CWnd* main = GetMainWnd();
    HWND stop = main ? main->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(stop, pMsg))
        return TRUE;
    // A window outside the main window's tree (a modeless popup owned elsewhere) still lets
    // the main window translate accelerators.
    if (main && main->IsWindow() && pMsg->hwnd) {
        HWND h = pMsg->hwnd;
        bool inside = false;
        for (HWND p = h; p; p = ::GetParent(p))
            if (p == stop)
                inside = true;
        if (!inside && main->IsWindowEnabled() && main->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

BOOL CWinApp::IsIdleMessage(MSG* pMsg)
{
    LoopState& s = loop();
    if (pMsg->message == WM_MOUSEMOVE) {
        POINT pt{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        if (pt.x == s.lastMouse.x && pt.y == s.lastMouse.y)
            return FALSE;
        s.lastMouse = pt;
        return TRUE;
    }
    return pMsg->message != WM_PAINT;
}

CWnd* CWinApp::GetMainWnd()
{
    return m_pMainWnd;
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    CWnd* main = GetMainWnd();
    return showMessageBox(main ? main->m_hWnd : nullptr, lpszPrompt, m_pszAppName, nType);
}

void CWinApp::WinHelp(DWORD_PTR, UINT) {}

void CWinApp::EnableModeless(BOOL) {}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CWinApp::OnAppExit()
{
    if (CWnd* main = GetMainWnd(); main && main->IsWindow())
        main->SendMessage(WM_CLOSE);
    else
        PostQuitMessage(0);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return AfxGetStandardCursor(lpszCursorName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return AfxGetStandardCursor(MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursor(nullptr, lpszResourceName);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return nullptr;
}

HINSTANCE AfxGetResourceHandle()
{
    return nullptr;
}

LPCTSTR AfxGetAppName()
{
    return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : "";
}

// ==== Start and end ==========================================================================

void AfxUseOffscreenWithoutDesktop()
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

BOOL AfxWinInit(int argc, char** argv)
{
    if (g_qapp)
        return TRUE;
    if (!QCoreApplication::instance()) {
        // Qt keeps the argument count by reference for the life of the application.
        static int s_argc = 0;
        static std::vector<char*> s_argv;
        static char s_name[] = "pedivar";
        s_argv.clear();
        if (argc > 0 && argv) {
            for (int i = 0; i < argc; ++i)
                s_argv.push_back(argv[i]);
        } else {
            s_argv.push_back(s_name);
        }
        s_argv.push_back(nullptr);
        s_argc = int(s_argv.size()) - 1;
        pvgdi::PrepareTextRendering();
        g_qapp = new QApplication(s_argc, s_argv.data());
        g_ownApplication = true;
        // What the toolkit left of the words once it took its own options out of them.
        AfxSetCommandLineArguments(s_argc, s_argv.data());
    } else {
        g_qapp = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!g_qapp)
            return FALSE;
    }
    pvgdi::ApplicationObjectMade();
    QApplication::setQuitOnLastWindowClosed(false);
    AfxInstallSystemDialogs();
    g_appEvents = new AppEvents;
    g_keyFilter = new KeyFilter;
    g_qapp->installEventFilter(g_keyFilter);
    installDesktopWatcher();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [] { scheduleIdle(); });
    return TRUE;
}

void AfxWinTerm()
{
    delete g_keyFilter;
    g_keyFilter = nullptr;
    delete g_appEvents;
    g_appEvents = nullptr;
    if (g_ownApplication) {
        delete g_qapp;
        g_ownApplication = false;
    }
    g_qapp = nullptr;
}

int AfxWinMain(int argc, char** argv)
{
    if (!AfxWinInit(argc, argv))
        return 1;
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetCommandLine(argc, argv);
    int rc = 0;
    if (app->InitApplication() && app->InitInstance()) {
        rc = app->Run();
    } else {
        // A refused start still runs ExitInstance, and ends with its code (or failure).
        if (CWnd* main = app->m_pMainWnd; main && main->IsWindow())
            main->DestroyWindow();
        // The application's ExitInstance says how the refused start ends (0 after handing
        // the command line to a running copy, for example).
        rc = app->ExitInstance();
    }
    return rc;
}

void PostQuitMessage(int nExitCode)
{
    LoopState& s = loop();
    s.quit = true;
    s.quitCode = nExitCode;
    wakeModalLoop();
    // Qt's quit stays pending for every later event loop, so it is only asked for while the
    // program's loop runs; otherwise WM_QUIT waits in the queue for whoever takes it.
    if (s.inRun && QCoreApplication::instance())
        QCoreApplication::exit(nExitCode);
}

BOOL PostThreadMessage(DWORD, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    postThreadMessage(Msg, wParam, lParam);
    return TRUE;
}

BOOL AfxIsQuitPending()
{
    return loop().quit;
}

BOOL AfxPumpMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !loop().quit;
}

void AfxPumpFor(int nMilliseconds)
{
    if (!QCoreApplication::instance())
        return;
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        runIdle();
    } while (t.elapsed() < nMilliseconds && !loop().quit);
}

BOOL PeekMessage(LPMSG lpMsg, HWND, UINT, UINT, UINT wRemoveMsg)
{
    LoopState& s = loop();
    if (s.quit) {
        if (lpMsg) {
            *lpMsg = MSG{};
            lpMsg->message = WM_QUIT;
            lpMsg->wParam = WPARAM(s.quitCode);
        }
        // Taking WM_QUIT out of the queue ends the quitting.
        if (wRemoveMsg & PM_REMOVE)
            s.quit = false;
        return TRUE;
    }
    if ((wRemoveMsg & PM_REMOVE) && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (s.quit && lpMsg) {
        *lpMsg = MSG{};
        lpMsg->message = WM_QUIT;
        lpMsg->wParam = WPARAM(s.quitCode);
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*)
{
    return FALSE;
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (!lpMsg || !lpMsg->hwnd)
        return 0;
    return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

// ==== Accelerators ============================================================================

namespace {
struct AccelTable {
    std::vector<ACCEL> entries;
};
}  // namespace

HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel)
{
    if (!paccel || cAccel <= 0)
        return nullptr;
    auto* t = new AccelTable;
    t->entries.assign(paccel, paccel + cAccel);
    return reinterpret_cast<HACCEL>(t);
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    delete reinterpret_cast<AccelTable*>(hAccel);
    return TRUE;
}

int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries)
{
    auto* t = reinterpret_cast<AccelTable*>(hAccelSrc);
    if (!t)
        return 0;
    int n = int(t->entries.size());
    if (!lpAccelDst)
        return n;
    n = std::min(n, cAccelEntries);
    for (int i = 0; i < n; ++i)
        lpAccelDst[i] = t->entries[size_t(i)];
    return n;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    auto* t = reinterpret_cast<AccelTable*>(hAccTable);
    if (!t || !lpMsg || !IsWindow(hWnd))
        return 0;
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)
        return 0;
    if (!IsWindowEnabled(hWnd))
        return 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool alt = lpMsg->message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : t->entries) {
        if (!(a.fVirt & FVIRTKEY))
            continue;
        if (a.key != lpMsg->wParam)
            continue;
        if (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != ctrl || bool(a.fVirt & FALT) != alt)
            continue;
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

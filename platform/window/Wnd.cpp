// The window table, message delivery and CWnd.
#include "platform/window/Wnd.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimerEvent>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace pvwin {

// A window's own scroll bars (kept with the scrolling code below).
void showCreatedBars(HWND h, DWORD style);
DWORD barStyles(HWND h, DWORD style);

namespace {

struct Table {
    std::unordered_map<HWND, std::unique_ptr<WndRecord>> records;
    std::unordered_map<const QObject*, HWND> byWidget;
    std::map<std::string, KindFactory> kinds;  // lower-case class names
    UINT_PTR nextHandle = 0x10000;
    HWND capture = nullptr;
    QPointer<QWidget> lastFocus;
};

Table& table()
{
    static Table t;
    return t;
}

std::string lower(const char* s)
{
    std::string r = s ? s : "";
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}

CurrentMessage* g_current = nullptr;

// The messages with which the layer's own posted events travel.
class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(UINT m, WPARAM w, LPARAM l)
        : QEvent(QEvent::Type(postedEventType())), msg(m), wParam(w), lParam(l)
    {
    }
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Plain windows: classes that the program registers, and windows made without a class.
class PlainWidget : public QWidget, public WidgetHost {
public:
    explicit PlainWidget(QWidget* parent) : QWidget(parent) {}
    PVWIN_WIDGET_HOOK(QWidget)
};

class PlainKind : public WindowKind {
public:
    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* w = new PlainWidget(parent);
        rec.host = w;
        return w;
    }
};

}  // namespace

WidgetHost::~WidgetHost() = default;

bool paintedByMessagesOnly(HWND h)
{
    WndRecord* r = record(h);
    return r && r->kind && (dynamic_cast<PlainKind*>(r->kind.get()) || r->className.CompareNoCase("#32770") == 0);
}


std::unique_ptr<CWnd> WindowKind::makeStandIn() { return std::make_unique<CWnd>(); }

namespace {

// The record's stand-in object, made once, of the class its kind asks for.
CWnd* standInOf(WndRecord& r)
{
    if (!r.standIn)
        r.standIn = r.kind ? r.kind->makeStandIn() : std::make_unique<CWnd>();
    r.standIn->m_hWnd = r.hwnd;
    return r.standIn.get();
}

}  // namespace

CString WindowKind::getText(WndRecord& rec)
{
    return rec.widget ? CString(rec.widget->windowTitle().toUtf8().constData()) : CString();
}

void WindowKind::setText(WndRecord& rec, const CString& text)
{
    if (rec.widget)
        rec.widget->setWindowTitle(QString::fromUtf8(text.GetString()));
}

QWidget* WindowKind::clientWidget(WndRecord& rec)
{
    return rec.widget;
}

QWidget* clientOf(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->widget)
        return nullptr;
    return r->kind ? r->kind->clientWidget(*r) : r->widget;
}

void registerKind(const char* className, KindFactory factory)
{
    table().kinds[lower(className)] = std::move(factory);
}

int postedEventType()
{
    static int type = QEvent::registerEventType();
    return type;
}

WndRecord* record(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    auto& recs = table().records;
    auto it = recs.find(hWnd);
    return it == recs.end() ? nullptr : it->second.get();
}

WndRecord* recordOfWidget(const QObject* widget)
{
    auto& m = table().byWidget;
    auto it = m.find(widget);
    return it == m.end() ? nullptr : record(it->second);
}

QWidget* widgetOf(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    return r ? r->widget : nullptr;
}

HWND hwndOfWidget(const QObject* widget)
{
    auto& m = table().byWidget;
    auto it = m.find(widget);
    return it == m.end() ? nullptr : it->second;
}

CurrentMessage* currentMessage()
{
    return g_current;
}

namespace {

void ensureApplication()
{
    if (!QCoreApplication::instance())
        AfxWinInit(0, nullptr);
    registerStandardKinds();
}

QWidget* topLevelParentWidget(HWND owner)
{
    QWidget* w = widgetOf(owner);
    return w ? w->window() : nullptr;
}

void applyStyleToWidget(WndRecord& rec)
{
    if (!rec.widget)
        return;
    rec.widget->setEnabled(!(rec.style & WS_DISABLED));
}

}  // namespace

HWND createWindow(CWnd* pWnd, DWORD exStyle, const char* className, const char* text,
                  DWORD style, const RECT& rect, HWND parent, UINT id, void* param)
{
    ensureApplication();
    Table& t = table();
    std::string cls = lower(className && !IS_INTRESOURCE(className) ? className : "");
    std::unique_ptr<WindowKind> kind;
    auto it = t.kinds.find(cls);
    if (it != t.kinds.end())
        kind = it->second(style);
    if (!kind)
        kind = std::make_unique<PlainKind>();

    const bool child = (style & WS_CHILD) != 0;
    if (child && !record(parent))
        return nullptr;

    auto rec = std::make_unique<WndRecord>();
    HWND h = reinterpret_cast<HWND>(t.nextHandle);
    t.nextHandle += 4;
    rec->hwnd = h;
    rec->className = className && !IS_INTRESOURCE(className) ? className : "AfxWnd";
    rec->style = style;
    rec->exStyle = exStyle;
    rec->id = child ? id : 0;
    rec->parent = child ? parent : nullptr;
    rec->owner = child ? nullptr : parent;
    if (!child && parent) {
        // Owned windows belong to the top-level window of the named owner.
        WndRecord* o = record(parent);
        while (o && o->parent)
            o = record(o->parent);
        rec->owner = o ? o->hwnd : nullptr;
    }
    if (!pWnd) {
        rec->standIn = kind->makeStandIn();
        pWnd = rec->standIn.get();
    }
    rec->pWnd = pWnd;
    pWnd->m_hWnd = h;
    rec->kind = std::move(kind);
    WndRecord& r = *rec;
    t.records.emplace(h, std::move(rec));

    QWidget* parentWidget = child ? clientOf(parent) : topLevelParentWidget(r.owner);
    QWidget* w = r.kind->createWidget(r, parentWidget);
    if (!w) {
        t.records.erase(h);
        pWnd->m_hWnd = nullptr;
        return nullptr;
    }
    r.widget = w;
    if (r.host)
        r.host->hwnd = h;
    t.byWidget[w] = h;
    QObject::connect(w, &QObject::destroyed, [h](QObject* obj) {
        // Qt removed the widget with its parent; forget the window without messages.
        Table& tt = table();
        tt.byWidget.erase(obj);
        WndRecord* rr = record(h);
        if (rr && rr->widget == obj) {
            rr->widget = nullptr;
            rr->host = nullptr;
        }
    });
    if (!child) {
        Qt::WindowFlags flags = Qt::Window;
        if ((style & WS_POPUP) && !(style & WS_CAPTION))
            flags = Qt::Tool | Qt::FramelessWindowHint;
        else if ((exStyle & WS_EX_TOOLWINDOW))
            flags = Qt::Tool;
        else if (parentWidget)
            flags = Qt::Dialog;
        if (exStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
        w->setWindowFlags(flags);
    }
    if (child) {
        WndRecord* p = record(parent);
        p->children.push_back(h);
        p->kind->childCreated(*p, r);
    }
    if (exStyle & WS_EX_ACCEPTFILES)
        w->setAcceptDrops(true);
    RECT placed = rect;
    r.kind->adjustRect(r, placed);
    w->setGeometry(placed.left, placed.top, std::max<LONG>(0, placed.right - placed.left),
                   std::max<LONG>(0, placed.bottom - placed.top));
    applyStyleToWidget(r);
    if (text && *text)
        r.kind->setText(r, text);

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = LONG(style);
    cs.dwExStyle = exStyle;
    cs.lpszName = text;
    cs.lpszClass = r.className;
    cs.hMenu = reinterpret_cast<HMENU>(UINT_PTR(id));
    // A plain window made with scroll styles has its bars from the start, as on the desktop.
    if (dynamic_cast<PlainKind*>(r.kind.get()) && (style & (WS_HSCROLL | WS_VSCROLL)))
        showCreatedBars(h, style);
    pWnd->PreSubclassWindow();
    if (deliver(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == FALSE && record(h) &&
        false) {
        // WM_NCCREATE answers TRUE by default; kept for symmetry.
    }
    LRESULT created = deliver(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    if (!record(h))
        return nullptr;
    record(h)->created = true;
    if (created == -1) {
        destroyWindow(h);
        return nullptr;
    }
    if (style & WS_VISIBLE)
        w->show();
    return h;
}

HWND adoptWidget(QWidget* widget, HWND parent, UINT id, const char* className, std::unique_ptr<WindowKind> kind)
{
    Table& t = table();
    WndRecord* p = record(parent);
    if (!p || !widget || !kind)
        return nullptr;
    auto rec = std::make_unique<WndRecord>();
    HWND h = reinterpret_cast<HWND>(t.nextHandle);
    t.nextHandle += 4;
    rec->hwnd = h;
    rec->className = className;
    rec->style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    rec->id = id;
    rec->parent = parent;
    rec->standIn = std::make_unique<CWnd>();
    rec->pWnd = rec->standIn.get();
    rec->pWnd->m_hWnd = h;
    rec->kind = std::move(kind);
    rec->widget = widget;
    rec->created = true;
    rec->adopted = true;
    t.records.emplace(h, std::move(rec));
    t.byWidget[widget] = h;
    QObject::connect(widget, &QObject::destroyed, [h](QObject* obj) {
        table().byWidget.erase(obj);
        if (WndRecord* rr = record(h); rr && rr->widget == obj)
            rr->widget = nullptr;
    });
    p->children.push_back(h);
    return h;
}

void destroyWindowBars(HWND h);

void destroyWindow(HWND h)
{
    WndRecord* r = record(h);
    if (!r || r->destroying)
        return;
    r->destroying = true;
    Table& t = table();
    if (t.capture == h)
        ReleaseCapture();
    deliver(h, WM_DESTROY, 0, 0);
    // Children go first (after their parent was told), as the desktop does it.
    r = record(h);
    if (!r)
        return;
    std::vector<HWND> kids = r->children;
    for (HWND k : kids)
        destroyWindow(k);
    destroyWindowBars(h);
    dropBacking(h);
    // Owned popups go with their owner.
    std::vector<HWND> owned;
    for (auto& [hh, rr] : t.records)
        if (rr->owner == h)
            owned.push_back(hh);
    for (HWND o : owned)
        destroyWindow(o);
    r = record(h);
    if (!r)
        return;
    for (auto& [id, qtId] : r->timers)
        if (r->widget)
            r->widget->killTimer(qtId);
    r->timers.clear();
    if (WndRecord* p = record(r->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), h), c.end());
    }
    if (QWidget* w = r->widget; w && r->adopted) {
        // The inner widget goes with the widget it belongs to.
        t.byWidget.erase(w);
        r->widget = nullptr;
    } else if (QWidget* w = r->widget) {
        t.byWidget.erase(w);
        w->hide();
        // The widget may be the one whose event is being handled: delete it later.
        w->setParent(nullptr);
        w->deleteLater();
        r->widget = nullptr;
        r->host = nullptr;
    }
    deliver(h, WM_NCDESTROY, 0, 0);
    // The end of the main window is the end of the program's loop.
    if (CWinApp* app = AfxGetApp(); app && r->pWnd && app->m_pMainWnd == r->pWnd) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    // Take the record out before the object can go (PostNcDestroy may delete it).
    auto it = t.records.find(h);
    if (it == t.records.end())
        return;
    std::unique_ptr<WndRecord> gone = std::move(it->second);
    t.records.erase(it);
    CWnd* pWnd = gone->pWnd;
    if (pWnd && pWnd->m_hWnd == h) {
        pWnd->m_hWnd = nullptr;
        if (pWnd != gone->standIn.get()) {
            noteObjectGoing(pWnd);
            pWnd->PostNcDestroy();
        }
    }
}

namespace {
std::vector<DestroyWatch*>& destroyWatches()
{
    static std::vector<DestroyWatch*> watches;
    return watches;
}
}  // namespace

DestroyWatch::DestroyWatch(const CWnd* pWnd) : m_pWnd(pWnd) { destroyWatches().push_back(this); }

DestroyWatch::~DestroyWatch() { std::erase(destroyWatches(), this); }

void noteObjectGoing(const CWnd* pWnd)
{
    for (DestroyWatch* w : destroyWatches())
        if (w->m_pWnd == pWnd)
            w->m_went = true;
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
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Slash: return VK_DIVIDE;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        default: break;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + UINT(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Cancel: return VK_CANCEL;
    // The main keyboard's signs are not the keypad's (a layout may type them unshifted).
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Slash: return VK_OEM_2;
    default: break;
    }
    return 0;
}

UINT mouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    UINT f = 0;
    if (b & Qt::LeftButton) f |= MK_LBUTTON;
    if (b & Qt::RightButton) f |= MK_RBUTTON;
    if (b & Qt::MiddleButton) f |= MK_MBUTTON;
    if (m & Qt::ShiftModifier) f |= MK_SHIFT;
    if (m & Qt::ControlModifier) f |= MK_CONTROL;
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
    case Qt::LeftButton: base = WM_LBUTTONDOWN; break;
    case Qt::RightButton: base = WM_RBUTTONDOWN; break;
    case Qt::MiddleButton: base = WM_MBUTTONDOWN; break;
    default: return 0;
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
    HDC dc = pedivar::gdi::CreateImageDC(&scratch);
    HWND h = r.hwnd;
    LRESULT brush = SendMessage(target, WM_CTLCOLORMSGBOX + UINT(type), reinterpret_cast<WPARAM>(dc),
                                reinterpret_cast<LPARAM>(h));
    COLORREF text = CDC::FromHandle(dc)->GetTextColor();
    pedivar::gdi::ReleasePainterDC(dc);
    WndRecord* rr = record(h);
    if (!rr || !rr->widget)
        return;
    QWidget* w = rr->widget;
    COLORREF back = 0;
    bool coloured = brush && pedivar::gdi::BrushColor(reinterpret_cast<HBRUSH>(brush), &back);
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

    auto send = [&](UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        return deliver(h, msg, w, l, e, &host);
    };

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
        return viaMessage(msg, mouseFlags(me->buttons() | me->button(), me->modifiers()),
                          pointParam(p.x(), p.y()));
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        QPoint p = me->position().toPoint();
        return viaMessage(WM_MOUSEMOVE, mouseFlags(me->buttons(), me->modifiers()),
                          pointParam(p.x(), p.y()));
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        QPoint g = we->globalPosition().toPoint();
        int delta = we->angleDelta().y();
        noteInputForIdle();
        return viaMessage(WM_MOUSEWHEEL,
                          MAKEWPARAM(mouseFlags(we->buttons(), we->modifiers()), WORD(short(delta))),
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
        UINT msg = type == QEvent::KeyPress ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                            : (alt ? WM_SYSKEYUP : WM_KEYUP);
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
        HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(h), h, 0,
                    {he->globalPos().x(), he->globalPos().y()}};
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
    size_t n = std::min<size_t>(f.size(), cch - 1);
    while (n > 0 && n < f.size() && Utf8IsContinuation(f[n]))
        --n;
    std::memcpy(lpszFile, f.data(), n);
    lpszFile[n] = 0;
    return UINT(n);
}

void DragFinish(HDROP hDrop)
{
    delete reinterpret_cast<DropList*>(hDrop);
}

namespace afx_detail {
CWnd* wndFromHandle(HWND hWnd)
{
    return CWnd::FromHandle(hWnd);
}
CPoint pointFromLParam(LPARAM l)
{
    return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l));
}
CDC* dcFromHandle(WPARAM hDC)
{
    return hDC ? CDC::FromHandle(reinterpret_cast<HDC>(hDC)) : nullptr;
}
}  // namespace afx_detail

// ==== CWnd =====================================================================================

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_VKEYTOITEM()
    ON_WM_CHARTOITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd) {
        // The object goes before its window: the window goes with it, without this object.
        HWND h = m_hWnd;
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
    return record(m_hWnd) != nullptr;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.hMenu = reinterpret_cast<HMENU>(UINT_PTR(nID));
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
        return FALSE;
    CString cls = cs.lpszClass ? CString(cs.lpszClass) : CString();
    CString name = cs.lpszName ? CString(cs.lpszName) : CString();
    RECT r{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    HWND h = createWindow(this, cs.dwExStyle, cls.IsEmpty() ? nullptr : cls.GetString(), name,
                          DWORD(cs.style), r, cs.hwndParent, UINT(UINT_PTR(cs.hMenu)), cs.lpCreateParams);
    return h != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    CRect r(x, y, x + nWidth, y + nHeight);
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
    destroyWindow(m_hWnd);
    return TRUE;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    WndRecord* r = record(hWndNew);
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

// ---- Messages -------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return;
    std::vector<HWND> kids = r->children;
    for (HWND k : kids) {
        if (!record(k))
            continue;
        if (!bOnlyPerm || FromHandlePermanent(k))
            ::SendMessage(k, message, wParam, lParam);
        if (bDeep)
            if (CWnd* c = FromHandle(k))
                c->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr && hdr->code != 0 && OnNotify(wParam, lParam, &lResult)) {
            if (pResult)
                *pResult = lResult;
            return TRUE;
        }
        return FALSE;
    }
    UINT lookFor = message;
    UINT ctlColor = 0;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        lookFor = WM_CTLCOLOR;
        ctlColor = message - WM_CTLCOLORMSGBOX;
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(map->lpEntries, lookFor, 0, 0);
        if (!e)
            continue;
        AFX_MSGCALL call{message, wParam, lParam, 0, ctlColor, nullptr, 0};
        if (e->pfn(this, call)) {
            if (pResult)
                *pResult = call.lResult;
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl) {
        // The control gets the first look at its own notification.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        // Notifications carry the code in the high word; keep negative codes 16-bit.
    } else {
        // Menus and accelerators: a command that is disabled is not run.
        CCmdUIState state;
        state.m_nID = nID;
        if (nID != 0 && OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr) && !state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = hdr->hwndFrom;
    // The map matches the sender's own control id, as the class library does: a tooltip
    // asking for a control's text names the control's handle in idFrom, but is itself id 0.
    UINT nID = hWndCtrl && ::IsWindow(hWndCtrl) ? UINT(::GetDlgCtrlID(hWndCtrl)) : UINT(hdr->idFrom);
    if (hWndCtrl && ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, hdr};
    return OnCmdMsg(nID, CN_NOTIFY_CODE(hdr->code), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only objects the program made hear their own notifications; stand-ins leave them to
    // the parent's default.
    CWnd* child = FromHandlePermanent(hWndChild);
    const MSG* m = GetCurrentMessage();
    if (!child || !m)
        return FALSE;
    return child->OnChildNotify(m->message, m->wParam, m->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND: {
        // Reflected commands run through the control's own map; only the reflect entries
        // match because they use the reflected message number.
        for (const AFX_MSGMAP* map = GetMessageMap(); map;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
                if (e->nMessage == WM_COMMAND + WM_REFLECT_BASE &&
                    LOWORD(e->nCode) == HIWORD(wParam)) {
                    AFX_MSGCALL call{message, wParam, lParam, LOWORD(wParam), HIWORD(wParam), nullptr, 0};
                    return e->pfn(this, call);
                }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        for (const AFX_MSGMAP* map = GetMessageMap(); map;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
                if (e->nMessage == WM_NOTIFY + WM_REFLECT_BASE && LOWORD(e->nCode) == LOWORD(hdr->code)) {
                    AFX_MSGCALL call{message, wParam, lParam, UINT(hdr->idFrom), hdr->code, hdr,
                                     pResult ? *pResult : 0};
                    BOOL r = e->pfn(this, call);
                    if (pResult)
                        *pResult = call.lResult;
                    return r;
                }
        return FALSE;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL: {
        LRESULT r = 0;
        if (!OnWndMsg(message + WM_REFLECT_BASE, wParam, lParam, &r))
            return FALSE;
        if (pResult)
            *pResult = r;
        return TRUE;
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // Reflected colours: wParam the device context, lParam the kind.
            LRESULT r = 0;
            if (!OnWndMsg(WM_CTLCOLOR + WM_REFLECT_BASE, wParam, LPARAM(message - WM_CTLCOLORMSGBOX), &r))
                return FALSE;
            if (pResult)
                *pResult = r;
            return r != 0;
        }
        return FALSE;
    }
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* w = FromHandlePermanent(h))
            if (w->PreTranslateMessage(pMsg))
                return TRUE;
        if (h == hWndStop)
            break;
    }
    return FALSE;
}

const MSG* CWnd::GetCurrentMessage()
{
    return g_current ? &g_current->msg : nullptr;
}

LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentMessage();
    if (!m)
        return 0;
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return 0;
    // The Qt event behind this message runs Qt's own handling once.
    CurrentMessage* cm = g_current;
    if (cm && cm->event && cm->host && !cm->defaultRan && cm->msg.hwnd == m_hWnd &&
        cm->msg.message == message) {
        cm->defaultRan = true;
        cm->host->baseEvent(cm->event);
        if (WndRecord* rr = record(m_hWnd); rr && rr->kind)
            rr->kind->afterDefault(*rr, message, wParam, lParam);
        // F1 asks for help on the window that has the keyboard (WM_HELP goes up to a handler).
        if (message == WM_KEYDOWN && wParam == VK_F1 && record(m_hWnd)) {
            HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, int(GetDlgCtrlID()), m_hWnd, 0, {0, 0}};
            GetCursorPos(&hi.MousePos);
            ::SendMessage(m_hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
        }
        return 0;
    }
    LRESULT result = 0;
    if (r->kind && r->kind->defProc(*r, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        r->kind->setText(*r, lParam ? CString(reinterpret_cast<LPCTSTR>(lParam)) : CString());
        return TRUE;
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam)
            return 0;
        CString s = r->kind->getText(*r);
        auto* buf = reinterpret_cast<char*>(lParam);
        int n = std::min<int>(s.GetLength(), int(wParam) - 1);
        // Never end inside a character.
        while (n > 0 && n < s.GetLength() && Utf8IsContinuation(s.GetString()[n]))
            --n;
        std::memcpy(buf, s.GetString(), size_t(n));
        buf[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH:
        return r->kind->getText(*r).GetLength();
    case WM_SETFONT:
        r->font = reinterpret_cast<HFONT>(wParam);
        applyFont(m_hWnd, r->font);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(r->font);
    case WM_SETREDRAW:
        r->redraw = wParam != 0;
        if (r->widget)
            r->widget->setUpdatesEnabled(r->redraw);
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_CANCELMODE:
        // Whatever the window was tracking ends: it lets the mouse go.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return 0;
    case WM_GETDLGCODE:
        return r->kind->dlgCode(*r);
    case WM_CONTEXTMENU:
        // Children pass an unhandled context menu to their parent.
        if (r->parent)
            return ::SendMessage(r->parent, message, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_HELP:
        // Unhandled, these go to the parent.
        if (r->parent)
            return ::SendMessage(r->parent, message, wParam, lParam);
        return 0;
    case WM_DROPFILES:
        DragFinish(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_SYSCHAR:
        // Alt with a character opens the menu bar's item of that mnemonic.
        menuBarSysChar(m_hWnd, UINT(wParam));
        return 0;
    case WM_SETCURSOR:
        if (r->parent && ::SendMessage(r->parent, message, wParam, lParam))
            return TRUE;
        return FALSE;
    case WM_SETICON:
        return 0;
    default:
        break;
    }
    return 0;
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
    CWnd* old = GetActiveWindow();
    if (QWidget* w = widgetOf(m_hWnd))
        w->window()->activateWindow();
    return old;
}

BOOL CWnd::SetForegroundWindow()
{
    if (QWidget* w = widgetOf(m_hWnd)) {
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
    DWORD s = barStyles(m_hWnd, r->style & ~(WS_VISIBLE | WS_DISABLED));
    if (r->widget && r->widget->isVisible())
        s |= WS_VISIBLE;
    else if (r->widget && !r->widget->isHidden() && r->widget->parentWidget() && !r->widget->parentWidget()->isVisible())
        s |= WS_VISIBLE;  // shown but inside a hidden parent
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
    DWORD now = (old & ~dwRemove) | dwAdd;
    if (now == old)
        return FALSE;
    SetWindowLongPtr(GWL_STYLE, LONG_PTR(now));
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return FALSE;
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
    return FromHandle(r->parent ? r->parent : r->owner);
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    WndRecord* r = record(m_hWnd);
    if (!r)
        return nullptr;
    CWnd* old = GetParent();
    HWND np = pWndNewParent ? pWndNewParent->m_hWnd : nullptr;
    if (WndRecord* p = record(r->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), m_hWnd), c.end());
    }
    if (WndRecord* p = record(np); p && (r->style & WS_CHILD)) {
        r->parent = np;
        p->children.push_back(m_hWnd);
        if (r->widget) {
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
        for (HWND o = active; o; o = ::GetWindow(o, GW_OWNER))
            if (o == h) {
                h = active;
                break;
            }
    }
    if (pWndTop) {
        *pWndTop = nullptr;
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
    while (r && r->parent) {
        h = r->parent;
        r = record(h);
    }
    return FromHandle(h);
}

CWnd* CWnd::GetParentFrame() const
{
    WndRecord* r = record(m_hWnd);
    HWND h = r ? (r->parent ? r->parent : r->owner) : nullptr;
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
        int i = start < 0 ? (bPrevious ? n - step : step - 1)
                          : ((start + (bPrevious ? -step : step)) % n + n) % n;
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
    while (first > 0 && !(record(kids[first])->style & WS_GROUP))
        --first;
    size_t last = idx + 1;
    while (last < kids.size() && !(record(kids[last])->style & WS_GROUP))
        ++last;
    size_t count = last - first;
    for (size_t step = 1; step <= count; ++step) {
        size_t rel = idx - first;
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
    if (bSigned)
        s.Format("%d", int(nValue));
    else
        s.Format("%u", nValue);
    SetDlgItemText(nID, s);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString s;
    GetDlgItemText(nID, s);
    s.Trim();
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
        if (v > (bSigned ? 0x80000000ull : 0xFFFFFFFFull))
            return 0;
    }
    if (bSigned && !neg && v > 0x7FFFFFFFull)
        return 0;
    if (lpTrans)
        *lpTrans = TRUE;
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
    if (r->style & WS_CHILD) {
        ::GetClientRect(r->parent, &area);
    } else if (against && against->IsWindow() && against->IsWindowVisible()) {
        against->GetWindowRect(&area);
    } else {
        GetWorkArea(&area);
    }
    CRect mine;
    GetWindowRect(&mine);
    int x = area.left + (area.Width() - mine.Width()) / 2;
    int y = area.top + (area.Height() - mine.Height()) / 2;
    if (!(r->style & WS_CHILD)) {
        CRect work;
        GetWorkArea(&work);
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
    QRect g = w->isWindow() ? w->normalGeometry() : w->geometry();
    if (!g.isValid())
        g = w->geometry();
    lpwndpl->rcNormalPosition = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    QWidget* w = widgetOf(m_hWnd);
    if (!w || !lpwndpl)
        return FALSE;
    const RECT& r = lpwndpl->rcNormalPosition;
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
    if (flags & RDW_INVALIDATE)
        InvalidateRect(lpRectUpdate, flags & RDW_ERASE);
    if (flags & RDW_UPDATENOW)
        w->repaint();
    return TRUE;
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL)
{
    if (lpRect)
        SetRectEmpty(lpRect);
    return FALSE;
}

BOOL CWnd::RenderToPng(LPCTSTR lpszPath)
{
    QWidget* w = widgetOf(m_hWnd);
    if (!w || !lpszPath)
        return FALSE;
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
    QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return pedivar::gdi::BitmapFromImage(img);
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

// ---- Scrolling (plain windows keep their own scroll state; scroll bar controls their own) --

namespace {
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
        return BOOL(reinterpret_cast<CWnd*>(sb)->SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(lpScrollInfo)));
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return FALSE;
    ScrollState& s = scrollStates()[{m_hWnd, nBar}];
    if (lpScrollInfo->fMask & SIF_RANGE) {
        s.nMin = lpScrollInfo->nMin;
        s.nMax = lpScrollInfo->nMax;
    }
    if (lpScrollInfo->fMask & SIF_PAGE)
        s.nPage = lpScrollInfo->nPage;
    if (lpScrollInfo->fMask & SIF_POS)
        s.nPos = lpScrollInfo->nPos;
    int limit = s.nMax - std::max<int>(int(s.nPage) - 1, 0);
    s.nPos = std::max(s.nMin, std::min(s.nPos, std::max(limit, s.nMin)));
    // The bar shows while there is something to scroll (or stays, disabled, when asked to).
    if (!s.bar || !::IsWindow(s.bar))
        s.bar = createWindowScrollBar(m_hWnd, nBar);
    if (s.bar) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, s.nMin, s.nMax, s.nPage, s.nPos, 0};
        ::SendMessage(s.bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
        bool needed = s.nMax > s.nMin && (s.nPage == 0 || int(s.nPage) <= s.nMax - s.nMin);
        bool keep = (lpScrollInfo->fMask & SIF_DISABLENOSCROLL) != 0;
        bool show = needed || keep;
        ::EnableWindow(s.bar, needed);
        if (show != s.shown) {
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
        return BOOL(reinterpret_cast<CWnd*>(sb)->SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
    auto it = scrollStates().find({m_hWnd, nBar});
    ScrollState s = it == scrollStates().end() ? ScrollState{} : it->second;
    lpScrollInfo->nMin = s.nMin;
    lpScrollInfo->nMax = s.nMax;
    lpScrollInfo->nPage = s.nPage;
    lpScrollInfo->nPos = s.nPos;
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
    return std::max(si.nMin, si.nMax - std::max<int>(int(si.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (int(nBar) != bar && nBar != UINT(SB_BOTH))
            continue;
        ScrollState& s = scrollStates()[{m_hWnd, bar}];
        if (bShow && (!s.bar || !::IsWindow(s.bar)))
            s.bar = createWindowScrollBar(m_hWnd, bar);
        s.shown = bShow != 0;
    }
    layoutWindowScrollBars(m_hWnd);
}

void pvwin::layoutWindowScrollBars(HWND hWnd)
{
    QWidget* w = clientOf(hWnd);
    if (!w)
        return;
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
DWORD pvwin::barStyles(HWND h, DWORD style)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        auto it = scrollStates().find({h, bar});
        if (it == scrollStates().end() || !::IsWindow(it->second.bar))
            continue;
        DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        style = it->second.shown ? (style | bit) : (style & ~bit);
    }
    return style;
}

void pvwin::showCreatedBars(HWND h, DWORD style)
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

void pvwin::destroyWindowBars(HWND h)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        auto it = scrollStates().find({h, bar});
        if (it == scrollStates().end())
            continue;
        HWND b = it->second.bar;
        scrollStates().erase(it);
        if (::IsWindow(b))
            destroyWindow(b);
    }
}

QSize pvwin::clientSizeOf(HWND hWnd)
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
            for (HWND c : std::vector<HWND>(r->children)) {
                QWidget* cw = widgetOf(c);
                if (cw && cw->parentWidget() == w && cw->geometry().intersects(area))
                    cw->move(cw->pos() + QPoint(dx, dy));
            }
        }
    }
    QRect bounds = uncovered.boundingRect();
    if (lpRectUpdate)
        *lpRectUpdate = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    if (uncovered.isEmpty())
        return NULLREGION;
    return uncovered.rectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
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
    return nullptr;
}

// ---- Modal loops ------------------------------------------------------------------------------

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        wakeModalLoop();
    }
}

int CWnd::RunModalLoop(DWORD)
{
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    HWND h = m_hWnd;
    enterModal();
    while (ContinueModal() && record(h) && !AfxIsQuitPending())
        runModalStep();
    leaveModal();
    m_nFlags &= ~WF_MODALLOOP;
    // WM_QUIT ends the loop too (it stays queued for the program's own loop).
    if (ContinueModal()) {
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
    if (r->widget)
        r->widget->setAcceptDrops(bAccept != 0);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return showMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

BOOL CWnd::FlashWindow(BOOL)
{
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
    std::vector<HWND> kids = r->children;
    for (HWND k : kids) {
        WndRecord* c = record(k);
        if (!c || c->id == 0 || c->id == UINT(IDC_STATIC) || c->id == 0xFFFF)
            continue;
        CCmdUI ui;
        ui.m_nID = c->id;
        ui.m_pOther = FromHandle(k);
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// ---- Default handlers ---------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
BOOL CWnd::OnQueryEndSession() { return BOOL(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnCancelMode() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Menu items draw through their menu object; controls draw themselves when they want to.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType == ODT_MENU) {
        if (CMenu* menu = menuOfDrawItem(lpDrawItemStruct)) {
            menu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (lpDrawItemStruct && ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType == ODT_MENU) {
        if (CMenu* menu = menuBeingMeasured()) {
            menu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    } else if (lpMeasureItemStruct) {
        if (HWND h = ::GetDlgItem(m_hWnd, nIDCtl); h && ReflectLastMsg(h))
            return;
    }
    Default();
}

int CWnd::OnVKeyToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT r = 0;
    if (pListBox && ReflectLastMsg(reinterpret_cast<CWnd*>(pListBox)->m_hWnd, &r))
        return int(r);
    return -1;
}

int CWnd::OnCharToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT r = 0;
    if (pListBox && ReflectLastMsg(reinterpret_cast<CWnd*>(pListBox)->m_hWnd, &r))
        return int(r);
    return -1;
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT r = 0;
    if (lpCompareItemStruct && ReflectLastMsg(lpCompareItemStruct->hwndItem, &r))
        return int(r);
    return int(Default());
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (lpDeleteItemStruct && ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

BOOL CWnd::OnHelpInfo(HELPINFO*) { return BOOL(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnStyleChanged(int, void*) { Default(); }
UINT CWnd::OnGetDlgCode() { return UINT(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT r = 0;
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &r))
        return reinterpret_cast<HBRUSH>(r);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return BOOL(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDown(UINT, CPoint) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return BOOL(Default()); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }

// ==== Functions on handles =====================================================================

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
    QCoreApplication::postEvent(w, new PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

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
    WndRecord* p = record(r->parent);
    if (!p)
        return nullptr;
    const auto& kids = p->children;
    auto it = std::find(kids.begin(), kids.end(), hWnd);
    if (it == kids.end())
        return nullptr;
    switch (uCmd) {
    case GW_HWNDFIRST: return kids.front();
    case GW_HWNDLAST: return kids.back();
    case GW_HWNDNEXT: return it + 1 == kids.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == kids.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetDlgItem(HWND hDlg, int nID)
{
    WndRecord* r = record(hDlg);
    if (!r)
        return nullptr;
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

HWND GetFocus()
{
    auto owner = [](QWidget* f) -> HWND {
        for (; f; f = f->parentWidget())
            if (HWND h = hwndOfWidget(f))
                return h;
        return nullptr;
    };
    // A window destroyed but not yet deleted by the toolkit can still count as active, with
    // the focus on what is left of its controls: that is nobody's focus, look further.
    QWidget* f = QApplication::focusWidget();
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
    if (w->focusProxy())
        w = w->focusProxy();
    if (w->focusPolicy() == Qt::NoFocus)
        w->setFocusPolicy(Qt::StrongFocus);
    table().lastFocus = w;
    w->setFocus(Qt::OtherFocusReason);
    return old;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    WndRecord* r = record(hWnd);
    if (!r)
        return FALSE;
    BOOL wasDisabled = (r->style & WS_DISABLED) != 0;
    // A window being disabled first gives up what it was doing with the mouse.
    if (!bEnable && !wasDisabled) {
        SendMessage(hWnd, WM_CANCELMODE, 0, 0);
        r = record(hWnd);
        if (!r)
            return FALSE;
    }
    if (bEnable)
        r->style &= ~WS_DISABLED;
    else
        r->style |= WS_DISABLED;
    if (r->widget)
        r->widget->setEnabled(bEnable != 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    WndRecord* r = record(hWnd);
    return r && !(r->style & WS_DISABLED);
}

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

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    QWidget* w = widgetOf(hWnd);
    if (!w || !lpRect)
        return FALSE;
    QRect g = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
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
    case GWL_EXSTYLE: return LONG_PTR(r->exStyle);
    case GWL_ID: return LONG_PTR(r->id);
    case GWLP_USERDATA: return r->userData;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WndRecord* r = record(hWnd);
    if (!r)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex) {
    case GWL_STYLE: {
        DWORD now = DWORD(dwNewLong);
        r->style = now;
        if (r->widget) {
            r->widget->setEnabled(!(now & WS_DISABLED));
            if ((now & WS_VISIBLE) && !r->widget->isVisibleTo(r->widget->parentWidget()))
                r->widget->show();
            else if (!(now & WS_VISIBLE) && r->widget->isVisibleTo(r->widget->parentWidget()) && (r->style & WS_CHILD))
                r->widget->hide();
        }
        r->kind->styleChanged(*r);
        deliver(hWnd, WM_STYLECHANGED, WPARAM(GWL_STYLE), 0);
        break;
    }
    case GWL_EXSTYLE:
        r->exStyle = DWORD(dwNewLong);
        if (r->widget)
            r->widget->setAcceptDrops((r->exStyle & WS_EX_ACCEPTFILES) != 0);
        r->kind->styleChanged(*r);
        break;
    case GWL_ID: r->id = UINT(dwNewLong); break;
    case GWLP_USERDATA: r->userData = dwNewLong; break;
    default: return 0;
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
    return BOOL(SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")));
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->widget)
        return FALSE;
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
    RECT rc{x, y, x + std::max(0, nWidth), y + std::max(0, nHeight)};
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
    if (!(uFlags & SWP_NOMOVE))
        w->move(x, y);
    if (!(uFlags & SWP_NOSIZE)) {
        RECT rc{0, 0, std::max(0, cx), std::max(0, cy)};
        r->kind->adjustRect(*r, rc);
        w->resize(rc.right - rc.left, rc.bottom - rc.top);
    }
    if (!(uFlags & SWP_NOZORDER)) {
        if (WndRecord* p = record(r->parent)) {
            auto& kids = p->children;
            kids.erase(std::remove(kids.begin(), kids.end(), hWnd), kids.end());
            if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST) {
                kids.insert(kids.begin(), hWnd);
                w->raise();
            } else if (hWndInsertAfter == HWND_BOTTOM || hWndInsertAfter == HWND_NOTOPMOST) {
                kids.push_back(hWnd);
                w->lower();
            } else {
                auto at = std::find(kids.begin(), kids.end(), hWndInsertAfter);
                if (at == kids.end())
                    kids.push_back(hWnd);
                else
                    kids.insert(at + 1, hWnd);
                if (QWidget* a = widgetOf(hWndInsertAfter))
                    w->stackUnder(a);
            }
        } else if (hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_TOP) {
            w->raise();
        } else if (hWndInsertAfter == HWND_BOTTOM) {
            w->lower();
        }
    }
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
    QPoint a = from ? from->mapToGlobal(origin) : origin;
    QPoint b = to ? to->mapToGlobal(origin) : origin;
    dx = a.x() - b.x();
    dy = a.y() - b.y();
    for (UINT i = 0; i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    return MAKELONG(WORD(short(dx)), WORD(short(dy)));
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, void*)
{
    WndRecord* r = record(hWnd);
    if (!r || !r->widget)
        return 0;
    auto it = r->timers.find(nIDEvent);
    if (it != r->timers.end()) {
        r->widget->killTimer(it->second);
        r->timers.erase(it);
    }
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
    if (old && old != hWnd) {
        if (QWidget* ow = widgetOf(old))
            ow->releaseMouse();
        deliver(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    }
    t.capture = hWnd;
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

HWND GetActiveWindow()
{
    QWidget* a = QApplication::activeWindow();
    return a ? hwndOfWidget(a) : nullptr;
}

HWND GetDesktopWindow()
{
    return nullptr;
}

SHORT GetKeyState(int nVirtKey)
{
    Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons b = QGuiApplication::mouseButtons();
    bool down = false;
    switch (nVirtKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT: down = m & Qt::ShiftModifier; break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: down = m & Qt::ControlModifier; break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU: down = m & Qt::AltModifier; break;
    case VK_LBUTTON: down = b & Qt::LeftButton; break;
    case VK_RBUTTON: down = b & Qt::RightButton; break;
    case VK_MBUTTON: down = b & Qt::MiddleButton; break;
    default: break;
    }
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
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
    return TRUE;
}

DWORD GetTickCount()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return DWORD(t.elapsed());
}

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
    QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
    QStyle* st = QApplication::style();
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return g.width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN: return g.height();
    case SM_CXVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return st ? st->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    case SM_CYCAPTION: return st ? st->pixelMetric(QStyle::PM_TitleBarHeight) : 20;
    case SM_CYMENU: return st ? std::max(st->pixelMetric(QStyle::PM_MenuBarItemSpacing) + 19, 19) : 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return QApplication::startDragDistance();
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CMONITORS: return int(QGuiApplication::screens().size());
    default: return 0;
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
    QScreen* s = QGuiApplication::screenAt(QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    if (!s)
        s = QGuiApplication::primaryScreen();
    QRect g = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    *lpWorkArea = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return TRUE;
}

// ---- Cursors ----------------------------------------------------------------------------------

namespace {

struct CursorTable {
    std::map<UINT_PTR, std::unique_ptr<QCursor>> standard;
    std::vector<std::unique_ptr<QCursor>> own;
    HCURSOR current = nullptr;
};

CursorTable& cursors()
{
    static CursorTable c;
    return c;
}

QCursor* cursorOf(HCURSOR h)
{
    return reinterpret_cast<QCursor*>(h);
}

}  // namespace

HCURSOR AfxGetStandardCursor(LPCTSTR lpCursorName)
{
    UINT_PTR id = reinterpret_cast<UINT_PTR>(lpCursorName);
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (id) {
    case 32512: shape = Qt::ArrowCursor; break;
    case 32513: shape = Qt::IBeamCursor; break;
    case 32514: shape = Qt::WaitCursor; break;
    case 32515: shape = Qt::CrossCursor; break;
    case 32642: shape = Qt::SizeFDiagCursor; break;
    case 32643: shape = Qt::SizeBDiagCursor; break;
    case 32644: shape = Qt::SizeHorCursor; break;
    case 32645: shape = Qt::SizeVerCursor; break;
    case 32646: shape = Qt::SizeAllCursor; break;
    case 32648: shape = Qt::ForbiddenCursor; break;
    case 32649: shape = Qt::PointingHandCursor; break;
    case 32650: shape = Qt::BusyCursor; break;
    case 32651: shape = Qt::WhatsThisCursor; break;
    default: return nullptr;
    }
    auto& slot = cursors().standard[id];
    if (!slot)
        slot = std::make_unique<QCursor>(shape);
    return reinterpret_cast<HCURSOR>(slot.get());
}

HCURSOR LoadCursor(HINSTANCE, LPCTSTR lpCursorName)
{
    if (IS_INTRESOURCE(lpCursorName))
        return AfxGetStandardCursor(lpCursorName);
    return nullptr;
}

HCURSOR CreateCursorFromImage(LPCTSTR lpszPngPath, int xHotSpot, int yHotSpot)
{
    if (!lpszPngPath)
        return nullptr;
    QPixmap pm;
    if (!pm.load(QString::fromUtf8(lpszPngPath)))
        return nullptr;
    cursors().own.push_back(std::make_unique<QCursor>(pm, xHotSpot, yHotSpot));
    return reinterpret_cast<HCURSOR>(cursors().own.back().get());
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    CursorTable& c = cursors();
    HCURSOR old = c.current;
    c.current = hCursor;
    // The cursor shows over the window under the mouse (or the capture).
    QWidget* w = widgetOf(GetCapture());
    if (!w)
        w = QApplication::widgetAt(QCursor::pos());
    if (w) {
        if (hCursor)
            w->setCursor(*cursorOf(hCursor));
        else
            w->setCursor(Qt::BlankCursor);
    }
    return old;
}

HCURSOR GetCursor()
{
    return cursors().current;
}

// ---- Registered classes -----------------------------------------------------------------------

namespace {
struct RegisteredClass {
    WNDCLASS wc;
    CString name;
    bool ownKind = false;  // the class made its window kind (not a built-in control class)
};

// Stands in for the program's object in a window of a class with its own procedure: the
// procedure gets every message until an object is attached.
class CClassProcWnd : public CWnd {
public:
    explicit CClassProcWnd(WNDPROC proc) : m_proc(proc) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return m_proc(m_hWnd, message, wParam, lParam);
    }

private:
    WNDPROC m_proc;
};

class ClassProcKind : public PlainKind {
public:
    explicit ClassProcKind(WNDPROC proc) : m_proc(proc) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CClassProcWnd>(m_proc); }

private:
    WNDPROC m_proc;
};
std::map<std::string, RegisteredClass>& registeredClasses()
{
    static std::map<std::string, RegisteredClass> m;
    return m;
}
}  // namespace

BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    if (!lpWndClass || !lpWndClass->lpszClassName)
        return FALSE;
    std::string key = lower(lpWndClass->lpszClassName);
    auto& m = registeredClasses();
    if (m.count(key))
        return TRUE;
    RegisteredClass rc{*lpWndClass, lpWndClass->lpszClassName};
    rc.wc.lpszClassName = nullptr;
    if (!table().kinds.count(key)) {
        rc.ownKind = true;
        if (WNDPROC proc = lpWndClass->lpfnWndProc)
            registerKind(lpWndClass->lpszClassName, [proc](DWORD) { return std::make_unique<ClassProcKind>(proc); });
        else
            registerKind(lpWndClass->lpszClassName, [](DWORD) { return std::make_unique<PlainKind>(); });
    }
    m.emplace(key, rc);
    return TRUE;
}

bool pvwin::classWantsDoubleClicks(const char* className)
{
    if (!className || !*className)
        return true;
    auto& m = registeredClasses();
    auto it = m.find(lower(className));
    return it == m.end() || (it->second.wc.style & CS_DBLCLKS) != 0;
}

BOOL UnregisterClass(LPCTSTR lpClassName, HINSTANCE)
{
    if (!lpClassName || IS_INTRESOURCE(lpClassName))
        return FALSE;
    auto& m = registeredClasses();
    auto it = m.find(lower(lpClassName));
    if (it == m.end())
        return FALSE;
    if (it->second.ownKind)
        table().kinds.erase(it->first);
    m.erase(it);
    return TRUE;
}

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    return w ? w->DefWindowProc(message, wParam, lParam) : 0;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR lpClassName, WNDCLASS* lpWndClass)
{
    if (!lpClassName)
        return FALSE;
    auto& m = registeredClasses();
    auto it = m.find(lower(lpClassName));
    if (it == m.end())
        return FALSE;
    if (lpWndClass) {
        *lpWndClass = it->second.wc;
        lpWndClass->lpszClassName = it->second.name;
    }
    return TRUE;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    CString name;
    name.Format("Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                static_cast<void*>(hIcon));
    WNDCLASS wc{};
    wc.style = nClassStyle;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    AfxRegisterClass(&wc);
    return registeredClasses()[lower(name)].name.GetString();
}

UINT pvwin::vkFromKey(int qtKey, int qtModifiers)
{
    return vkFromQtKeyImpl(qtKey, (qtModifiers & Qt::KeypadModifier) != 0);
}

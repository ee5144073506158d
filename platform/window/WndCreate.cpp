// Making and ending windows: the record and widget of a new window, WM_NCCREATE/WM_CREATE,
// and destruction (children, owned popups, timers, WM_NCDESTROY, PostNcDestroy). The table
// itself is in WndHandles.cpp; the messages a window gets afterwards come from WndEvents.cpp.
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"
#include "platform/window/WndPrivate.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

namespace pvwin {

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

HWND createWindow(CWnd* pWnd, DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                  HWND parent, UINT id, void* param)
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
    // A frame made with a class the program registered (a name of its own, no procedure) is
    // still a frame: its bars and client area need the frame's widget.
    if (dynamic_cast<PlainKind*>(kind.get()) && dynamic_cast<CFrameWnd*>(pWnd) && !(style & WS_CHILD)) {
        auto frame = t.kinds.find("afxframeorview");
        if (frame != t.kinds.end())
            kind = frame->second(style);
    }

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
    if (deliver(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == FALSE && record(h) && false) {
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

DestroyWatch::DestroyWatch(const CWnd* pWnd) : m_pWnd(pWnd)
{
    destroyWatches().push_back(this);
}

DestroyWatch::~DestroyWatch()
{
    std::erase(destroyWatches(), this);
}

void noteObjectGoing(const CWnd* pWnd)
{
    for (DestroyWatch* w : destroyWatches())
        if (w->m_pWnd == pWnd)
            w->m_went = true;
}

}  // namespace pvwin

// The window table: handles, their records and widgets, and the kinds of window that make
// them. Making and ending windows is in WndCreate.cpp, events turned into messages in
// WndEvents.cpp, CWnd's members in Wnd.cpp and WndProc.cpp, functions on handles in WndApi.cpp.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/window/WndPrivate.h"

#include <QPalette>
#include <QWidget>

namespace pvwin {

namespace {

// The widget of a plain window.
class PlainWidget : public QWidget, public WidgetHost {
public:
    explicit PlainWidget(QWidget* parent) : QWidget(parent) {}
    PVWIN_WIDGET_HOOK(QWidget)
};

}  // namespace

Table& table()
{
    static Table t;
    return t;
}

Table::~Table()
{
    // The objects of windows still open at the end no longer reach back into the table that is
    // going: a stand-in goes with its record, and an object of the program may outlive it.
    for (auto& [h, r] : records) {
        if (r->pWnd)
            r->pWnd->m_hWnd = nullptr;
        if (r->standIn)
            r->standIn->m_hWnd = nullptr;
    }
}

std::string lower(const char* s)
{
    std::string r = s ? s : "";
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}

QWidget* PlainKind::createWidget(WndRecord& rec, QWidget* parent)
{
    auto* w = new PlainWidget(parent);
    rec.host = w;
    // A class with a background brush covers its window with it through the window's own
    // erasing (WM_ERASEBKGND, whose default fills with the brush) before each paint: what lies
    // beneath need not be drawn first, and a window that paints every pixel itself declines the
    // erasing and is not filled in vain.
    WNDCLASS wc{};
    COLORREF colour = 0;
    if (GetClassInfo(nullptr, rec.className, &wc) && wc.hbrBackground && pvgdi::BrushColor(wc.hbrBackground, &colour)) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
        w->setAttribute(Qt::WA_OpaquePaintEvent);
        eraseBrush = wc.hbrBackground;
    }
    return w;
}

bool PlainKind::defProc(WndRecord&, UINT msg, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (msg != WM_ERASEBKGND || !eraseBrush || !wParam)
        return false;
    // The context is clipped to what is painted now.
    const HDC hdc = reinterpret_cast<HDC>(wParam);
    RECT box{};
    if (::GetClipBox(hdc, &box) != NULLREGION)
        ::FillRect(hdc, &box, eraseBrush);
    result = TRUE;
    return true;
}

HBRUSH eraseBrushOf(HWND h)
{
    WndRecord* r = record(h);
    auto* plain = r ? dynamic_cast<PlainKind*>(r->kind.get()) : nullptr;
    return plain ? plain->eraseBrush : nullptr;
}

WidgetHost::~WidgetHost() = default;

bool paintedByMessagesOnly(HWND h)
{
    WndRecord* r = record(h);
    return r && r->kind && (dynamic_cast<PlainKind*>(r->kind.get()) || r->className.CompareNoCase("#32770") == 0);
}

std::unique_ptr<CWnd> WindowKind::makeStandIn()
{
    return std::make_unique<CWnd>();
}

// The record's stand-in object, made once, of the class its kind asks for.
CWnd* standInOf(WndRecord& r)
{
    if (!r.standIn)
        r.standIn = r.kind ? r.kind->makeStandIn() : std::make_unique<CWnd>();
    r.standIn->m_hWnd = r.hwnd;
    return r.standIn.get();
}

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

}  // namespace pvwin

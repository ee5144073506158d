// Tooltips ("tooltips_class32"): the tools of windows and rectangles, their texts (asked of
// the owner when it keeps them), when the tip shows, a tip's text wrapped to a width, and
// CToolTipCtrl; AfxSimulateToolTip asks a window for its tip as the toolkit does. The other
// controls are in their own files (see Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHelpEvent>
#include <QTextLayout>
#include <QToolTip>
#include <vector>

namespace pvwin {

namespace {

// The control's own widget, which createWidget hides and nothing here shows again: tips are drawn
// by QToolTip, so this one serves as the window behind the handle and the holder of the tips'
// font.
class PvToolTipHost : public QWidget, public WidgetHost {
public:
    using QWidget::QWidget;
    PVWIN_WIDGET_HOOK(QWidget)
};

// The pair of hwnd and id is the key: findTool compares both, and adding a tool with a key already
// present replaces the earlier entry.
struct Tool {
    HWND hwnd;    // window the tool belongs to
    UINT_PTR id;  // the control's handle (TTF_IDISHWND) or an id
    UINT flags;
    RECT rect;
    // Left empty for a callback tool, whose text is asked for at each use instead of being kept.
    CString text;
    bool callback;
};

class ToolTipKind;

// Watches the windows that have tools and shows the tip when the toolkit asks for one.
class ToolTipWatcher : public QObject {
public:
    // A plain pointer that owns nothing; eventFilter checks tipHwnd before following it.
    ToolTipKind* kind = nullptr;
    HWND tipHwnd = nullptr;
    bool eventFilter(QObject* obj, QEvent* e) override;
};

// Keeps the list of tools and answers the TTM_* messages that change it. The list is read in two
// ways: showFor walks it when a tool-tip event reaches a watched widget, and CToolTipCtrl::GetText
// looks up a single entry.
class ToolTipKind : public ControlKind {
public:
    explicit ToolTipKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CToolTipCtrl>(); }
    std::vector<Tool> tools;
    bool active = true;
    // In pixels; zero or less, as at the start, means that lines are not wrapped.
    int maxWidth = -1;
    // Milliseconds, indexed by the TTDT_* codes: automatic, reshow, autopop, initial. showFor
    // passes the autopop entry to QToolTip as the display time.
    int delays[4] = {500, 100, 5000, 500};
    ToolTipWatcher* watcher = nullptr;
    // Needed by textOf and showFor, which are called without a WndRecord.
    HWND self = nullptr;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* w = new PvToolTipHost(parent);
        rec.host = w;
        w->hide();
        self = rec.hwnd;
        watcher = new ToolTipWatcher;
        // As a child of the host widget the watcher is deleted with it, and Qt then drops it from
        // every widget it was filtering.
        watcher->setParent(w);
        watcher->kind = this;
        watcher->tipHwnd = rec.hwnd;
        return w;
    }
    // The control takes no room on screen, whatever rectangle it is created with.
    void adjustRect(WndRecord&, RECT& r) override { r = RECT{0, 0, 0, 0}; }

    Tool* findTool(HWND hwnd, UINT_PTR id)
    {
        for (Tool& t : tools)
            if (t.hwnd == hwnd && t.id == id)
                return &t;
        return nullptr;
    }

    QWidget* toolWidget(const Tool& t)
    {
        // With TTF_IDISHWND the id is itself the handle of the window to watch, and hwnd is merely
        // the owner to ask for text. Without it hwnd is the window and the tool is a rectangle
        // inside it.
        return widgetOf((t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd);
    }

    // The text of a tool, asking its window for callback texts.
    CString textOf(Tool& t)
    {
        if (!t.callback)
            return t.text;
        // The owner can answer in three ways: a string pointer in lpszText, a resource id in
        // lpszText, or text written into szText. The structure starts zeroed, so an owner that
        // does nothing yields an empty text, and showFor then shows no tip.
        NMTTDISPINFO info{};
        info.hdr.hwndFrom = self;
        info.hdr.idFrom = t.id;
        info.hdr.code = TTN_GETDISPINFO;
        info.uFlags = t.flags;
        SendMessage(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
        if (info.lpszText && !IS_INTRESOURCE(info.lpszText))
            return CString(info.lpszText);
        if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
            CString s;
            s.LoadString(UINT(reinterpret_cast<UINT_PTR>(info.lpszText)));
            return s;
        }
        // The owner may have filled the whole buffer, so the last byte is forced to zero before it
        // is read as a string.
        info.szText[sizeof(info.szText) - 1] = 0;
        return CString(info.szText);
    }

    // Returning true means the message is answered and result is set; false leaves it to the
    // caller.
    bool defProc(WndRecord&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
        switch (msg) {
        case TTM_ADDTOOL: {
            if (!ti) {
                result = FALSE;
                return true;
            }
            Tool t{ti->hwnd, ti->uId, ti->uFlags, ti->rect, CString(), ti->lpszText == LPSTR_TEXTCALLBACK};
            // The callback marker is no real address, so it has to be ruled out before lpszText is
            // read as a resource id or a string.
            if (!t.callback && ti->lpszText) {
                if (IS_INTRESOURCE(ti->lpszText))
                    t.text.LoadString(UINT(reinterpret_cast<UINT_PTR>(ti->lpszText)));
                else
                    t.text = ti->lpszText;
            }
            if (Tool* old = findTool(t.hwnd, t.id))
                *old = t;
            else
                tools.push_back(t);
            // Several tools may share one widget. Installing the same filter again does not make
            // Qt call it twice, so no check for an earlier tool is needed.
            if (QWidget* w = toolWidget(t)) {
                w->installEventFilter(watcher);
                // Without this attribute Qt shows tips only in the active window.
                w->setAttribute(Qt::WA_AlwaysShowToolTips, true);
            }
            result = TRUE;
            return true;
        }
        case TTM_DELTOOL:
            if (ti)
                tools.erase(std::remove_if(tools.begin(), tools.end(),
                                           [&](const Tool& t) { return t.hwnd == ti->hwnd && t.id == ti->uId; }),
                            tools.end());
            result = 0;
            return true;
        case TTM_UPDATETIPTEXT:
            if (ti)
                if (Tool* t = findTool(ti->hwnd, ti->uId)) {
                    t->callback = ti->lpszText == LPSTR_TEXTCALLBACK;
                    t->text = t->callback || !ti->lpszText ? CString() : CString(ti->lpszText);
                }
            result = 0;
            return true;
        case TTM_GETTOOLCOUNT:
            result = LRESULT(tools.size());
            return true;
        case TTM_ACTIVATE:
            active = wParam != 0;
            if (!active)
                QToolTip::hideText();
            result = 0;
            return true;
        case TTM_SETDELAYTIME:
            // One value sets all three times in fixed proportion, and a negative one stands for
            // 500. For example, 500 gives 500 to start, 100 to reshow and 5000 on display, the
            // same as the initial values; 1000 gives 1000, 200 and 10000.
            if (wParam == TTDT_AUTOMATIC) {
                int d = int(lParam) < 0 ? 500 : int(lParam);
                delays[TTDT_INITIAL] = d;
                delays[TTDT_RESHOW] = d / 5;
                delays[TTDT_AUTOPOP] = d * 10;
            } else if (wParam < 4) {
                delays[wParam] = int(lParam);
            }
            result = 0;
            return true;
        case TTM_SETMAXTIPWIDTH: {
            int old = maxWidth;
            maxWidth = int(lParam);
            // The caller gets the previous width back, so it can restore it later.
            result = old;
            return true;
        }
        case TTM_RELAYEVENT:
            result = 0;  // the toolkit sees the mouse itself
            return true;
        case TTM_POP:
            QToolTip::hideText();
            result = 0;
            return true;
        case TTM_WINDOWFROMPOINT: {
            auto* pt = reinterpret_cast<POINT*>(lParam);
            CWnd* w = pt ? CWnd::WindowFromPoint(*pt) : nullptr;
            result = reinterpret_cast<LRESULT>(w ? w->m_hWnd : nullptr);
            return true;
        }
        default:
            return false;
        }
    }

    // The toolkit asks for a tip over a widget: find the tool and show its text.
    bool showFor(QWidget* w, const QPoint& local, const QPoint& global)
    {
        if (!active)
            return true;  // eaten: no tip while deactivated
        HWND h = hwndOfWidget(w);
        // The first match in the order of adding wins, even if its text turns out empty. Returning
        // true ends the event here; false lets the widget handle it in its own way.
        for (Tool& t : tools) {
            bool match = false;
            if (t.flags & TTF_IDISHWND)
                match = reinterpret_cast<HWND>(t.id) == h;
            else
                match = t.hwnd == h && local.x() >= t.rect.left && local.x() < t.rect.right &&
                        local.y() >= t.rect.top && local.y() < t.rect.bottom;
            if (!match)
                continue;
            QString text = toQ(textOf(t));
            // Owners write Windows line ends, while wrapToolTipText splits at a plain newline.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (text.isEmpty())
                return true;
            // A font set on the tooltip control (WM_SETFONT) is the font of its tips.
            WndRecord* me = record(self);
            // The font is taken from the hidden host, and the same one is used to measure the
            // wrapped lines and to draw them; with two different fonts the lines could come out
            // wider than maxWidth.
            QWidget* host = widgetOf(self);
            const bool ownFont = me && me->font && host;
            const QFont before = QToolTip::font();
            const QFont font = ownFont ? host->font() : before;
            text = wrapToolTipText(text, maxWidth, font);
            if (ownFont)
                QToolTip::setFont(font);
            QToolTip::showText(global, text, w, QRect(), delays[TTDT_AUTOPOP]);
            // QToolTip has one font for the whole application, so it is put back for tips that do
            // not come from this control.
            if (ownFont)
                QToolTip::setFont(before);
            return true;
        }
        return false;
    }
};

bool ToolTipWatcher::eventFilter(QObject* obj, QEvent* e)
{
    // The IsWindow test comes before kind is used, since the watched widgets can outlive the
    // tooltip window.
    if (e->type() == QEvent::ToolTip && kind && IsWindow(tipHwnd)) {
        auto* he = static_cast<QHelpEvent*>(e);
        if (auto* w = qobject_cast<QWidget*>(obj))
            return kind->showFor(w, he->pos(), he->globalPos());
    }
    return false;
}

}  // namespace

std::unique_ptr<WindowKind> makeToolTipKind(DWORD style)
{
    return std::make_unique<ToolTipKind>(style);
}

QString wrapToolTipText(const QString& text, int maxWidth, const QFont& font)
{
    if (maxWidth <= 0)
        return text;
    QStringList lines;
    // Each paragraph is laid out by itself, so the breaks already in the text survive and blank
    // lines stay as empty ones.
    for (const QString& para : text.split(QLatin1Char('\n'))) {
        if (para.trimmed().isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(para, font);
        QTextOption option;
        // Breaks fall between words, so a single word wider than maxWidth stays whole and sticks
        // out.
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line's start and length are read, because it
            // decides how much text the line takes.
            line.setLineWidth(maxWidth);
            QString piece = para.mid(line.textStart(), line.textLength());
            // A wrapped line keeps the space at which it was broken. If "open the file" breaks
            // before "file", the first piece is "open the " and loses its last space here.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(0, "tooltips_class32", nullptr, WS_POPUP | dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    // A rectangle tool needs both a rectangle and a non-zero id; with either missing, the whole
    // window becomes the tool.
    if (lpRectTool && nIDTool) {
        ti.hwnd = pWnd->m_hWnd;
        ti.uId = nIDTool;
        ti.rect = *lpRectTool;
    } else {
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        // A whole-window tool belongs to the parent, which is asked for callback texts; a window
        // without a parent is its own owner. DelTool, UpdateTipText and GetText build the same
        // pair, and must go on doing so to find the tool.
        ti.hwnd = ::GetParent(pWnd->m_hWnd) ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    }
    return BOOL(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd)
        return;
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    if (nIDTool) {
        ti.hwnd = pWnd->m_hWnd;
        ti.uId = nIDTool;
    } else {
        ti.hwnd = ::GetParent(pWnd->m_hWnd) ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    }
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd)
        return;
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    if (nIDTool) {
        ti.hwnd = pWnd->m_hWnd;
        ti.uId = nIDTool;
    } else {
        ti.hwnd = ::GetParent(pWnd->m_hWnd) ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    }
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    str.Empty();
    WndRecord* r = record(m_hWnd);
    // Goes to the control's tools directly instead of by message. The cast gives null if the
    // handle is not one of these controls, and str then stays empty.
    auto* k = r ? dynamic_cast<ToolTipKind*>(r->kind.get()) : nullptr;
    if (!k || !pWnd)
        return;
    HWND owner = nIDTool ? pWnd->m_hWnd : (::GetParent(pWnd->m_hWnd) ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd);
    UINT_PTR id = nIDTool ? nIDTool : reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    if (Tool* t = k->findTool(owner, id))
        str = k->textOf(*t);
}

CString AfxSimulateToolTip(HWND hWnd, POINT pt)
{
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return CString();
    // A tip still on screen from before must go first, so that only a new one is reported.
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
        QElapsedTimer wait;
        wait.start();
        // Hiding is delayed by Qt's own timer, so events must run until the tip is gone, for two
        // seconds at most.
        while (QToolTip::isVisible() && wait.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QPoint local(pt.x, pt.y);
    QHelpEvent e(QEvent::ToolTip, local, w->mapToGlobal(local));
    // sendEvent returns only after the event is handled, passing the watcher's filter on the way,
    // so the tip's visibility can be tested straight after it.
    QCoreApplication::sendEvent(w, &e);
    if (!QToolTip::isVisible())
        return CString();
    QString text = QToolTip::text();
    // Turns line ends back to the Windows form, the reverse of showFor. Breaks added by wrapping
    // are included in the result.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return fromQ(text);
}

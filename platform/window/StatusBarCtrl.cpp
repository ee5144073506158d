// Status bar controls (CStatusBarCtrl): panes of text a window places at its own bottom edge.
// The bar draws its panes itself: a new text draws again only the pane it changed.
#include "platform/window/ControlsInternal.h"

#include <QAccessible>
#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <qdrawutil.h>
#include <vector>

namespace pvwin {

namespace {

class StatusBarCtrlKind;

class PvStatusBarCtrl : public QWidget, public WidgetHost {
public:
    PvStatusBarCtrl(QWidget* parent, StatusBarCtrlKind& kind) : QWidget(parent), m_kind(kind)
    {
        setAutoFillBackground(true);
        keepUnshaped();
    }
    PVWIN_WIDGET_HOOK(QWidget)

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            keepUnshaped();
    }

private:
    // Status texts need no shaping beyond the scripts that require it: ligatures and kerning
    // are left out, as the desktop's own status bars draw them. The bar's own font says so,
    // whatever font it is given, so that each paint draws with it as it is (a font set on the
    // painter would be looked up afresh every time).
    void keepUnshaped()
    {
        QFont f = font();
        if (f.styleStrategy() & QFont::PreferNoShaping)
            return;
        f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
        setFont(f);
    }

    StatusBarCtrlKind& m_kind;
};

struct CtrlPane {
    int right = -1;  // -1: the bar's right edge
    UINT type = 0;   // SBT_ flags
    CString text;
    QRect rect;     // where the pane shows, border included
    QString shown;  // the text as drawn
};

class StatusBarCtrlKind : public ControlKind {
public:
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CStatusBarCtrl>(); }
    std::vector<CtrlPane> parts;
    CtrlPane simple;
    bool bSimple = false;
    int minHeight = 0;
    PvStatusBarCtrl* bar = nullptr;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        bar = new PvStatusBarCtrl(parent, *this);
        rec.host = bar;
        parts.resize(1);
        layout();
        return bar;
    }
    // The bar's own height: a line of its font with a border, or the minimum set.
    int naturalHeight() const { return std::max(minHeight, bar ? QFontMetrics(bar->font()).height() + 6 : 0); }
    void adjustRect(WndRecord&, RECT& rect) override
    {
        if (rect.bottom - rect.top < naturalHeight())
            rect.bottom = rect.top + naturalHeight();
    }
    bool shows(const CtrlPane& p) const { return bSimple == (&p == &simple); }
    // The pane is drawn again where it shows.
    void redraw(const CtrlPane& p)
    {
        if (bar && shows(p) && !p.rect.isEmpty())
            bar->update(p.rect);
    }
    void setText(CtrlPane& p, const CString& text, UINT type)
    {
        if (p.text == text && p.type == type)
            return;
        if (p.text != text) {
            p.text = text;
            p.shown = toQ(text);
        }
        p.type = type;
        redraw(p);
        describe();
    }
    // Panes side by side up to their right edges, each inset by a pixel; the simple pane
    // spans the bar. A pane that moved is drawn again.
    void layout()
    {
        if (!bar)
            return;
        const int h = bar->height();
        auto place = [this](CtrlPane& p, const QRect& r) {
            if (p.rect == r)
                return;
            redraw(p);
            p.rect = r;
            redraw(p);
        };
        int left = 0;
        for (CtrlPane& p : parts) {
            const int right = p.right < 0 ? bar->width() : std::min(p.right, bar->width());
            place(p, QRect(left, 1, std::max(0, right - left - 2), std::max(0, h - 2)));
            left = std::max(left, right);
        }
        place(simple, QRect(0, 1, bar->width(), std::max(0, h - 2)));
    }
    // Screen readers read the texts that show (told while one listens: a text that changes
    // with every record costs nothing otherwise).
    void describe()
    {
        if (!bar || !QAccessible::isActive())
            return;
        QStringList texts;
        if (bSimple)
            texts << simple.shown;
        else
            for (const CtrlPane& p : parts)
                if (!p.text.IsEmpty())
                    texts << p.shown;
        const QString name = texts.join(QStringLiteral("  "));
        if (bar->accessibleName() != name)
            bar->setAccessibleName(name);
    }
    // A pane: its sunken border unless it has none, and its text from the left, centred
    // from top to bottom, indented within a border as a framed label's is.
    void paintPane(QPainter& painter, const CtrlPane& p, const QRect& area)
    {
        if (p.rect.isEmpty() || !p.rect.intersects(area))
            return;
        const bool border = !(p.type & SBT_NOBORDERS);
        QRect inner = p.rect;
        if (border) {
            qDrawShadePanel(&painter, p.rect, bar->palette(), true, 1);
            inner.adjust(1, 1, -1, -1);
        }
        if (p.text.IsEmpty() || inner.isEmpty())
            return;
        const QFontMetrics metrics = painter.fontMetrics();
        const int indent = border ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        painter.save();
        painter.setClipRect(inner, Qt::IntersectClip);
        const int top = inner.top() + (inner.height() - metrics.height()) / 2;
        painter.drawText(QPoint(inner.left() + indent, top + metrics.ascent()), p.shown);
        painter.restore();
    }
    void paint(const QRect& area)
    {
        QPainter painter(bar);
        painter.setPen(bar->palette().color(QPalette::WindowText));
        if (bSimple)
            paintPane(painter, simple, area);
        else
            for (const CtrlPane& p : parts)
                paintPane(painter, p, area);
    }
    CtrlPane* pane(WPARAM n)
    {
        if ((n & 0xFF) == UINT(SB_SIMPLEID))
            return &simple;
        return (n & 0xFF) < parts.size() ? &parts[n & 0xFF] : nullptr;
    }
    bool defProc(WndRecord&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (msg) {
        case SB_SETPARTS: {
            const int n = int(wParam);
            if (n < 1 || n > 256 || !lParam) {
                result = FALSE;
                return true;
            }
            const auto* edges = reinterpret_cast<const int*>(lParam);
            for (const CtrlPane& p : parts)
                redraw(p);
            parts.assign(size_t(n), CtrlPane());
            for (int i = 0; i < n; ++i)
                parts[size_t(i)].right = edges[i];
            layout();
            describe();
            result = TRUE;
            return true;
        }
        case SB_GETPARTS: {
            auto* edges = reinterpret_cast<int*>(lParam);
            for (size_t i = 0; edges && i < parts.size() && i < size_t(wParam); ++i)
                edges[i] = parts[i].right;
            result = LRESULT(parts.size());
            return true;
        }
        case SB_SETTEXT: {
            CtrlPane* p = pane(wParam);
            if (!p) {
                result = FALSE;
                return true;
            }
            setText(*p, lParam ? reinterpret_cast<LPCTSTR>(lParam) : "", UINT(wParam) & ~0xFFu);
            result = TRUE;
            return true;
        }
        case SB_GETTEXT:
        case SB_GETTEXTLENGTH: {
            const CtrlPane* p = pane(wParam);
            const CString text = p ? p->text : CString();
            const LRESULT len = msg == SB_GETTEXT ? copyOut(text, lParam) : text.GetLength();
            result = MAKELONG(WORD(len), WORD(p ? p->type : 0));
            return true;
        }
        case SB_SETMINHEIGHT:
            minHeight = std::max(0, int(wParam));
            if (bar && bar->height() < naturalHeight())
                bar->resize(bar->width(), naturalHeight());
            result = 0;
            return true;
        case SB_SIMPLE:
            if (bSimple != (wParam != 0)) {
                bSimple = wParam != 0;
                if (bar)
                    bar->update();
                describe();
            }
            result = 0;
            return true;
        case SB_ISSIMPLE:
            result = bSimple;
            return true;
        case SB_GETRECT: {
            const CtrlPane* p = pane(wParam);
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!p || !bar || !r) {
                result = FALSE;
                return true;
            }
            const QRect& g = p->rect;
            *r = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
            result = TRUE;
            return true;
        }
        default:
            return false;
        }
    }
};

void PvStatusBarCtrl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_kind.layout();
}

void PvStatusBarCtrl::paintEvent(QPaintEvent* e)
{
    m_kind.paint(e->rect());
}

}  // namespace

std::unique_ptr<WindowKind> makeStatusBarCtrlKind(DWORD)
{
    return std::make_unique<StatusBarCtrlKind>();
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("PvStatusBarCtrl", nullptr, dwStyle, rect, pParentWnd, nID);
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    const LRESULT info = SendMessage(SB_GETTEXTLENGTH, WPARAM(nPane));
    CString text;
    const int len = LOWORD(info);
    SendMessage(SB_GETTEXT, WPARAM(nPane), LPARAM(text.GetBuffer(len + 1)));
    text.ReleaseBuffer(len);
    if (pType)
        *pType = HIWORD(info);
    return text;
}

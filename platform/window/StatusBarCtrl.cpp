// Status bar controls (CStatusBarCtrl): panes of text a window places at its own bottom edge.
#include "platform/window/ControlsInternal.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>
#include <vector>

namespace pvwin {

namespace {

class StatusBarCtrlKind;

class PvStatusBarCtrl : public QFrame, public WidgetHost {
public:
    PvStatusBarCtrl(QWidget* parent, StatusBarCtrlKind& kind) : QFrame(parent), m_kind(kind)
    {
        setAutoFillBackground(true);
    }
    PVWIN_WIDGET_HOOK(QFrame)

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    StatusBarCtrlKind& m_kind;
};

struct CtrlPane {
    int right = -1;  // -1: the bar's right edge
    UINT type = 0;   // SBT_ flags
    CString text;
    QLabel* label = nullptr;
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
        relabel();
        return bar;
    }
    // The bar's own height: a line of its font with a border, or the minimum set.
    int naturalHeight() const { return std::max(minHeight, bar ? QFontMetrics(bar->font()).height() + 6 : 0); }
    void adjustRect(WndRecord&, RECT& rect) override
    {
        if (rect.bottom - rect.top < naturalHeight())
            rect.bottom = rect.top + naturalHeight();
    }
    void relabel()
    {
        if (!bar)
            return;
        // Only a pane whose text or border changed draws again.
        auto make = [this](CtrlPane& p) {
            if (!p.label) {
                p.label = new QLabel(bar);
                p.label->setTextFormat(Qt::PlainText);
            }
            const QString text = toQ(p.text);
            if (p.label->text() != text)
                p.label->setText(text);
            const int frame = (p.type & SBT_NOBORDERS) ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken);
            if (p.label->frameStyle() != frame)
                p.label->setFrameStyle(frame);
        };
        for (CtrlPane& p : parts)
            make(p);
        make(simple);
        layout();
    }
    void layout()
    {
        if (!bar)
            return;
        const int h = bar->height();
        int left = 0;
        for (CtrlPane& p : parts) {
            const int right = p.right < 0 ? bar->width() : std::min(p.right, bar->width());
            p.label->setGeometry(left, 1, std::max(0, right - left - 2), std::max(0, h - 2));
            p.label->setVisible(!bSimple);
            left = std::max(left, right);
        }
        simple.label->setGeometry(0, 1, bar->width(), std::max(0, h - 2));
        simple.label->setVisible(bSimple);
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
            for (CtrlPane& p : parts)
                delete p.label;
            parts.assign(size_t(n), CtrlPane());
            for (int i = 0; i < n; ++i)
                parts[size_t(i)].right = edges[i];
            relabel();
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
            p->text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
            p->type = UINT(wParam) & ~0xFFu;
            relabel();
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
            bSimple = wParam != 0;
            layout();
            result = 0;
            return true;
        case SB_ISSIMPLE:
            result = bSimple;
            return true;
        case SB_GETRECT: {
            const CtrlPane* p = pane(wParam);
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!p || !p->label || !r) {
                result = FALSE;
                return true;
            }
            const QRect g = p->label->geometry();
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
    QFrame::resizeEvent(e);
    m_kind.layout();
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

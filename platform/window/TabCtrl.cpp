// Tab controls ("SysTabControl32"): the tabs, their items and the display area below them,
// and CTabCtrl. The other controls are in their own files (see Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QEvent>
#include <QFrame>
#include <QTabBar>
#include <algorithm>
#include <cstring>

namespace pvwin {

namespace {

// Builds a tab control out of a Qt tab bar and a frame, and answers the TCM_ messages from that
// bar. The widget holds the two children and divides its area between them; the kind creates them
// and keeps no item list of its own, since texts, item data and selection live in the bar. A
// user's click travels from the bar's signals to the parent window as notifications, first
// TCN_SELCHANGING, then TCN_SELCHANGE. Changes made by messages raise the same signals, so they
// run under a flag that silences them.
class PvTabWidget : public QWidget, public WidgetHost {
public:
    using QWidget::QWidget;
    PVWIN_WIDGET_HOOK(QWidget)
    QTabBar* bar = nullptr;
    QFrame* frame = nullptr;
    bool bottom = false;
    int barHeight() const { return bar ? std::max(bar->sizeHint().height(), 20) : 20; }
    // The bar and the frame below it are placed here, not by a layout: a layout left its bar
    // without height when the tabs came before the window was first shown.
    void place()
    {
        // The widget exists before its children do, so a resize or font change may arrive while
        // these are still null; createWidget calls place() itself once both are set.
        if (!bar || !frame)
            return;
        // Capped at the widget's height so that the frame's height never goes negative: with a bar
        // of 24, a height of 100 leaves the frame 76, and a height of 10 gives the bar 10 and the
        // frame 0.
        int h = std::min(barHeight(), height());
        if (bottom) {
            frame->setGeometry(0, 0, width(), height() - h);
            bar->setGeometry(0, height() - h, width(), h);
        } else {
            bar->setGeometry(0, 0, width(), h);
            frame->setGeometry(0, h, width(), height() - h);
        }
        frame->lower();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        place();
    }
    // A new font (the dialog's) changes the bar's height.
    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            place();
    }
};

class TabKind : public ControlKind {
public:
    explicit TabKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CTabCtrl>(); }
    QTabBar* bar = nullptr;
    // True while code, not the user, changes the bar; both signal handlers then return without
    // telling the parent.
    bool quiet = false;
    // Carries the parent's refusal from the click handler to the currentChanged handler, which
    // clears it once the tab is switched back.
    bool vetoed = false;
    int previous = -1;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* w = new PvTabWidget(parent);
        rec.host = w;
        HWND h = rec.hwnd;
        bar = new QTabBar(w);
        bar->setDrawBase(true);
        bar->setExpanding(false);
        bar->setShape((rec.style & TCS_BOTTOM) ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
        auto* frame = new QFrame(w);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        w->bar = bar;
        w->frame = frame;
        w->bottom = (rec.style & TCS_BOTTOM) != 0;
        w->place();
        // Qt emits tabBarClicked before it switches tabs, so the parent is asked while the old tab
        // is still current. A click on the current tab or beside the tabs (index -1) asks nothing.
        QObject::connect(bar, &QTabBar::tabBarClicked, &life, [this, h](int index) {
            WndRecord* r = record(h);
            if (!r || quiet || index < 0 || index == bar->currentIndex())
                return;
            NMHDR hdr{h, r->id, TCN_SELCHANGING};
            vetoed = notifyParent(h, hdr) != 0;
            previous = bar->currentIndex();
        });
        QObject::connect(bar, &QTabBar::currentChanged, &life, [this, h](int) {
            WndRecord* r = record(h);
            if (!r || quiet)
                return;
            // The bar has switched by now, so a refusal is carried out by switching back. With tab
            // 0 current and a click on tab 2 that the parent answers with 1, previous is 0, the
            // bar goes to 2 and returns to 0, and no TCN_SELCHANGE is sent. Without quiet, the
            // switch back would enter this handler again and be reported as a selection.
            if (vetoed) {
                vetoed = false;
                quiet = true;
                bar->setCurrentIndex(previous);
                quiet = false;
                return;
            }
            NMHDR hdr{h, r->id, TCN_SELCHANGE};
            notifyParent(h, hdr);
        });
        return w;
    }

    // Must give the same height as PvTabWidget::barHeight, by which the frame is placed; otherwise
    // TCM_ADJUSTRECT would answer with an area that doesn't match the frame.
    int barHeight() const { return bar ? std::max(bar->sizeHint().height(), 20) : 20; }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (!bar)
            return false;
        // Counted before the message takes effect: the index checks below and the test for a first
        // tab rely on the old count.
        int n = bar->count();
        // The bar's height follows its tabs (none: no height).
        struct Place {
            // Null for messages that leave the tabs as they are. Otherwise the destructor places
            // the bar and frame as defProc returns, after the case has done its work and whichever
            // return it takes.
            PvTabWidget* w;
            ~Place()
            {
                if (w)
                    w->place();
            }
        } place{msg == TCM_INSERTITEM || msg == TCM_SETITEM || msg == TCM_DELETEITEM || msg == TCM_DELETEALLITEMS
                    ? dynamic_cast<PvTabWidget*>(rec.widget)
                    : nullptr};
        switch (msg) {
        case TCM_GETITEMCOUNT:
            result = n;
            return true;
        case TCM_INSERTITEM: {
            auto* item = reinterpret_cast<TCITEM*>(lParam);
            // An index past the end appends and a negative one inserts at the front: with 3 tabs,
            // 10 becomes 3 and -1 becomes 0. The result is the index the tab really got.
            int at = std::clamp(int(wParam), 0, n);
            quiet = true;
            // The bar reads "&" and "&&" as the classic control does: the text goes as given.
            int i =
                bar->insertTab(at, item && (item->mask & TCIF_TEXT) && item->pszText ? toQ(item->pszText) : QString());
            // The caller's lParam is kept as the tab's data, so it moves with the tab when others
            // are inserted or removed; without TCIF_PARAM it is 0.
            bar->setTabData(i, QVariant::fromValue<qlonglong>(item && (item->mask & TCIF_PARAM) ? item->lParam : 0));
            if (n == 0)
                bar->setCurrentIndex(0);
            quiet = false;
            result = i;
            return true;
        }
        case TCM_GETITEM:
        case TCM_SETITEM: {
            auto* item = reinterpret_cast<TCITEM*>(lParam);
            int i = int(wParam);
            if (!item || i < 0 || i >= n) {
                result = FALSE;
                return true;
            }
            if (msg == TCM_SETITEM) {
                if ((item->mask & TCIF_TEXT) && item->pszText)
                    bar->setTabText(i, toQ(item->pszText));
                if (item->mask & TCIF_PARAM)
                    bar->setTabData(i, QVariant::fromValue<qlonglong>(item->lParam));
            } else {
                // The text is copied out as UTF-8, so its length is counted in bytes, not
                // characters; cchTextMax is passed along as the buffer's limit.
                if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
                    const QByteArray t = bar->tabText(i).toUtf8();
                    Utf8CopyCut(item->pszText, size_t(item->cchTextMax), t.constData(), size_t(t.size()));
                }
                if (item->mask & TCIF_PARAM)
                    item->lParam = LPARAM(bar->tabData(i).toLongLong());
            }
            result = TRUE;
            return true;
        }
        case TCM_DELETEITEM:
            if (int(wParam) < 0 || int(wParam) >= n) {
                result = FALSE;
                return true;
            }
            // Removing the current tab makes Qt select another, which would otherwise reach the
            // parent as a user's selection.
            quiet = true;
            bar->removeTab(int(wParam));
            quiet = false;
            result = TRUE;
            return true;
        case TCM_DELETEALLITEMS:
            quiet = true;
            while (bar->count() > 0)
                bar->removeTab(0);
            quiet = false;
            result = TRUE;
            return true;
        case TCM_GETCURSEL:
            result = bar->currentIndex();
            return true;
        case TCM_SETCURSEL: {
            int i = int(wParam);
            // The answer is the tab that was current before the change. An index out of range
            // leaves the selection alone and answers -1.
            result = bar->currentIndex();
            if (i < 0 || i >= n) {
                result = -1;
                return true;
            }
            quiet = true;
            bar->setCurrentIndex(i);
            quiet = false;
            return true;
        }
        case TCM_ADJUSTRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r) {
                result = 0;
                return true;
            }
            // The bar takes its height from the top edge, or from the bottom with TCS_BOTTOM, and
            // a margin of 4 goes on every side. With a bar of 24 on top, the window rectangle (0,
            // 0, 200, 100) gives the display rectangle (4, 28, 196, 96); a nonzero wParam turns
            // the second back into the first.
            int top = (rec.style & TCS_BOTTOM) ? 0 : barHeight();
            int bottom = (rec.style & TCS_BOTTOM) ? barHeight() : 0;
            const int m = 4;
            if (wParam) {  // display rectangle -> window rectangle
                r->left -= m;
                r->right += m;
                r->top -= top + m;
                r->bottom += bottom + m;
            } else {
                r->left += m;
                r->right -= m;
                r->top += top + m;
                r->bottom -= bottom + m;
            }
            result = 0;
            return true;
        }
        default:
            return false;
        }
    }
};

}  // namespace

std::unique_ptr<WindowKind> makeTabKind(DWORD style)
{
    return std::make_unique<TabKind>(style);
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    TCITEM item{};
    item.mask = TCIF_TEXT;
    // The cast is needed because TCITEM also serves for reading text back and so holds a writable
    // pointer; TCM_INSERTITEM only reads from it.
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(nItem, &item);
}

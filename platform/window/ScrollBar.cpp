// Scroll bar controls ("SCROLLBAR"), the bars that windows show at their edges (their state
// is kept in WndScroll.cpp), and CScrollBar. The other controls are in their own files (see
// Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QScrollBar>
#include <algorithm>

namespace pvwin {

namespace {

class PvScrollBar : public QScrollBar, public WidgetHost {
public:
    using QScrollBar::QScrollBar;
    PVWIN_WIDGET_HOOK(QScrollBar)
};

// Keeps the scroll state (range, page, position) itself and uses the Qt bar only to show it and to
// pick up the user's actions. A user action is undone on the bar and turned into WM_HSCROLL or
// WM_VSCROLL for the parent; the bar moves for good when an SBM_ message changes nPos and show()
// copies it over.
class ScrollBarKind : public ControlKind {
public:
    explicit ScrollBarKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CScrollBar>(); }
    bool windowBar = false;  // a window's own bar: tells that window, with no bar handle
    int nMin = 0, nMax = 100, nPos = 0;
    UINT nPage = 0;
    // True while this class moves the Qt bar itself, so that onAction ignores the signals this
    // causes.
    bool quiet = false;

    QScrollBar* bar(WndRecord& rec) { return qobject_cast<QScrollBar*>(rec.widget); }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* b = new PvScrollBar((rec.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
        rec.host = b;
        HWND h = rec.hwnd;
        // The slots keep the handle, not the record, and look it up at each signal; without a
        // record or a bar they do nothing.
        QObject::connect(b, &QAbstractSlider::actionTriggered, &life, [this, h](int action) { onAction(h, action); });
        QObject::connect(b, &QAbstractSlider::sliderReleased, &life, [this, h] {
            WndRecord* r = record(h);
            QScrollBar* sb = r ? bar(*r) : nullptr;
            if (!r || !sb)
                return;
            int pos = trackPos;
            // The bar goes back to nPos first, so the thumb stays where it was dropped only if the
            // program answers SB_THUMBPOSITION by setting the position.
            show(*r);
            send(*r, SB_THUMBPOSITION, pos);
            send(*r, SB_ENDSCROLL, 0);
        });
        show(rec);
        return b;
    }

    // The position the user last asked for, which may differ from nPos until the program accepts
    // it.
    int trackPos = 0;

    void send(WndRecord& rec, UINT code, int pos)
    {
        UINT msg = (rec.style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        // The message has 16 bits for the position, so 70000 arrives as 4464; SBM_GETSCROLLINFO
        // with SIF_TRACKPOS gives the whole value.
        SendMessage(rec.parent, msg, MAKEWPARAM(code, WORD(short(pos))),
                    windowBar ? 0 : reinterpret_cast<LPARAM>(rec.hwnd));
    }

    // Qt emits actionTriggered after moving the slider position but before taking it over as the
    // value, so putting the position back here cancels Qt's own move. With nPos 20 and a page of
    // 10, a page down asks for 30: the slider returns to 20, then SB_PAGEDOWN and SB_ENDSCROLL go
    // out.
    void onAction(HWND h, int action)
    {
        WndRecord* r = record(h);
        QScrollBar* sb = r ? bar(*r) : nullptr;
        if (!r || !sb || quiet)
            return;
        // Read before the reset below, which overwrites it.
        int wanted = sb->sliderPosition();
        // The program moves the bar itself (SetScrollPos) in answer to the message.
        quiet = true;
        // Without quiet this call would come back here as a SliderMove and send a false
        // SB_THUMBTRACK.
        sb->setSliderPosition(toQt(nPos));
        quiet = false;
        UINT code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        default:
            return;
        }
        trackPos = fromQt(wanted);
        // The position travels only with the thumb's messages.
        send(*r, code, code == SB_THUMBTRACK ? trackPos : 0);
        // A thumb drag is still going on; its SB_ENDSCROLL comes from the sliderReleased slot.
        if (code != SB_THUMBTRACK)
            send(*r, SB_ENDSCROLL, 0);
    }

    // The highest position that can be reached: with a range of 0 to 100 and a page of 10 it is
    // 91, where the last page shows 91 to 100.
    int limit() const { return nPage > 0 ? std::max(nMin, nMax - int(nPage) + 1) : nMax; }
    int toQt(int v) const { return v; }
    int fromQt(int v) const { return v; }

    void show(WndRecord& rec)
    {
        QScrollBar* sb = bar(rec);
        if (!sb)
            return;
        quiet = true;
        // The range goes first, because Qt cuts a value to the range in force when it is set.
        sb->setRange(nMin, limit());
        sb->setPageStep(std::max<int>(1, int(nPage)));
        sb->setValue(nPos);
        sb->setSliderPosition(nPos);
        quiet = false;
    }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (msg) {
        case SBM_SETPOS: {
            int old = nPos;
            // std::clamp needs its upper bound not below the lower one; without a page, limit() is
            // nMax, which a caller may have set below nMin.
            nPos = std::clamp(int(wParam), nMin, std::max(nMin, limit()));
            show(rec);
            result = old;
            return true;
        }
        case SBM_GETPOS:
            result = nPos;
            return true;
        case SBM_SETRANGE:
            nMin = int(wParam);
            nMax = int(lParam);
            nPos = std::clamp(nPos, nMin, std::max(nMin, limit()));
            show(rec);
            result = nPos;
            return true;
        case SBM_GETRANGE:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = nMin;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = nMax;
            result = 0;
            return true;
        // Range, page and position are taken in this order, as each is limited by the ones before
        // it.
        case SBM_SETSCROLLINFO: {
            auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
            if (!si) {
                result = 0;
                return true;
            }
            if (si->fMask & SIF_RANGE) {
                nMin = si->nMin;
                nMax = si->nMax;
            }
            // A page is at most the whole range: 200 on 0 to 100 becomes 101, which leaves 0 as
            // the only position.
            if (si->fMask & SIF_PAGE)
                nPage = std::min<UINT>(si->nPage, UINT(std::max(0, nMax - nMin + 1)));
            if (si->fMask & SIF_POS)
                nPos = si->nPos;
            // Done even without SIF_POS, since a new range or page can push the old position out:
            // 95 becomes 91 when a page of 10 is set on 0 to 100.
            nPos = std::clamp(nPos, nMin, std::max(nMin, limit()));
            show(rec);
            result = nPos;
            return true;
        }
        case SBM_GETSCROLLINFO: {
            auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
            if (!si) {
                result = FALSE;
                return true;
            }
            if (si->fMask & SIF_RANGE) {
                si->nMin = nMin;
                si->nMax = nMax;
            }
            if (si->fMask & SIF_PAGE)
                si->nPage = nPage;
            if (si->fMask & SIF_POS)
                si->nPos = nPos;
            if (si->fMask & SIF_TRACKPOS)
                si->nTrackPos = trackPos;
            result = TRUE;
            return true;
        }
        default:
            return false;
        }
    }
};

}  // namespace

std::unique_ptr<WindowKind> makeScrollBarKind(DWORD style)
{
    return std::make_unique<ScrollBarKind>(style);
}

HWND createWindowScrollBar(HWND owner, int bar)
{
    auto kind = std::make_unique<ScrollBarKind>(0);
    kind->windowBar = true;
    DWORD style = WS_CHILD | (bar == SB_VERT ? SBS_VERT : SBS_HORZ);
    HWND h = createWindow(nullptr, 0, "SCROLLBAR", "", style, RECT{0, 0, 0, 0}, owner, 0, nullptr);
    WndRecord* r = record(h);
    if (!r)
        return nullptr;
    // From here on send() passes 0 instead of the bar's handle, which is how the owner tells its
    // own bar from a control.
    if (auto* k = dynamic_cast<ScrollBarKind*>(r->kind.get()))
        k->windowBar = true;
    // The window's own bars are not among its child windows.
    if (WndRecord* p = record(owner)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), h), c.end());
    }
    return h;
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    // A negative minimum survives the trip through WPARAM, as the receiver casts it back to int.
    // The bar is updated at once, whatever bRedraw says.
    SendMessage(SBM_SETRANGE, WPARAM(nMinPos), nMaxPos);
    (void)bRedraw;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    // The mask comes from nMask; what the caller left in fMask is overwritten.
    lpScrollInfo->fMask = nMask;
    return BOOL(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
}

int CScrollBar::GetScrollLimit()
{
    // The zeros remain if nothing fills the structure, and the result is then 0.
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(&si, SIF_ALL);
    return si.nPage > 0 ? std::max(si.nMin, si.nMax - int(si.nPage) + 1) : si.nMax;
}

// Progress bars ("msctls_progress32") and CProgressCtrl. The other controls are in their own
// files (see Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QProgressBar>
#include <algorithm>

namespace pvwin {

namespace {

class PvProgressBar : public QProgressBar, public WidgetHost {
public:
    using QProgressBar::QProgressBar;
    PVWIN_WIDGET_HOOK(QProgressBar)
};

// The fields hold the real state and the QProgressBar only displays it: a message that changes
// range or position updates the fields, then calls show(). Messages are answered from the fields,
// so they work even when the record has no widget and show() gets null.
class ProgressKind : public ControlKind {
public:
    explicit ProgressKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CProgressCtrl>(); }
    int lo = 0, hi = 100, pos = 0, stepSize = 10;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* p = new PvProgressBar(parent);
        rec.host = p;
        p->setTextVisible(false);
        p->setOrientation((rec.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        show(p);
        return p;
    }
    void show(QProgressBar* p)
    {
        if (!p)
            return;
        // std::clamp is undefined when its upper bound is below the lower one, hence std::max here
        // and in the message handlers. With lo = 50 and hi = 10 the bar gets the range 50..50,
        // while hi itself stays 10.
        p->setRange(lo, std::max(lo, hi));
        p->setValue(std::clamp(pos, lo, std::max(lo, hi)));
    }
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* p = qobject_cast<QProgressBar*>(rec.widget);
        switch (msg) {
        case PBM_SETRANGE:
            // The old range is packed before lo and hi are overwritten, 16 bits for each end:
            // 0..100 gives 0x00640000.
            result = MAKELONG(WORD(lo), WORD(hi));
            lo = int(WORD(LOWORD(lParam)));
            hi = int(WORD(HIWORD(lParam)));
            pos = std::clamp(pos, lo, std::max(lo, hi));
            show(p);
            return true;
        case PBM_SETRANGE32:
            result = MAKELONG(WORD(lo), WORD(hi));
            lo = int(wParam);
            hi = int(lParam);
            pos = std::clamp(pos, lo, std::max(lo, hi));
            show(p);
            return true;
        case PBM_GETRANGE: {
            struct PBRANGE {
                int iLow;
                int iHigh;
            };
            // The struct is optional. With lParam 0 the caller uses just the result, which is one
            // end of the range picked by wParam.
            if (lParam) {
                auto* r = reinterpret_cast<PBRANGE*>(lParam);
                r->iLow = lo;
                r->iHigh = hi;
            }
            result = wParam ? lo : hi;
            return true;
        }
        case PBM_SETPOS:
            result = pos;
            pos = std::clamp(int(wParam), lo, std::max(lo, hi));
            show(p);
            return true;
        case PBM_DELTAPOS:
            result = pos;
            // A delta stops at the ends instead of wrapping: in 0..100, 95 plus 10 gives 100,
            // where PBM_STEPIT would give 5.
            pos = std::clamp(pos + int(wParam), lo, std::max(lo, hi));
            show(p);
            return true;
        case PBM_SETSTEP:
            result = stepSize;
            stepSize = int(wParam);
            return true;
        case PBM_STEPIT:
            result = pos;
            pos += stepSize;
            // In 0..100 with step 10, 95 becomes 105 and wraps to 5, but 90 reaches 100 and stays
            // there. The clamp below catches a negative step that falls under lo and an overshoot
            // longer than the range.
            if (pos > hi)
                pos = lo + (pos - hi);  // wraps as the classic control does
            pos = std::clamp(pos, lo, std::max(lo, hi));
            show(p);
            return true;
        case PBM_GETPOS:
            result = pos;
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

std::unique_ptr<WindowKind> makeProgressKind(DWORD style)
{
    return std::make_unique<ProgressKind>(style);
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("msctls_progress32", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    nLower = int(SendMessage(PBM_GETRANGE, TRUE));
    nUpper = int(SendMessage(PBM_GETRANGE, FALSE));
}

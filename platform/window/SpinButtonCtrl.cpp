// Up-down controls ("msctls_updown32"): arrows that step a value, with a buddy window that
// shows it, and CSpinButtonCtrl. The other controls are in their own files (see Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pvwin {

namespace {

// Builds an up-down control from two arrow buttons and keeps its range, position, number base and
// buddy in UpDownKind. An arrow click runs step, which starts from the number in the buddy, asks
// the parent, limits the result to the range, writes it back to the buddy and reports it as scroll
// messages. Window messages reach the same fields through defProc. With UDS_SETBUDDYINT the
// buddy's text can change without the control being told, so step and the position queries read it
// before they rely on pos.
class PvUpDown : public QWidget, public WidgetHost {
public:
    using QWidget::QWidget;
    PVWIN_WIDGET_HOOK(QWidget)
};

// The range may run either way: lower greater than upper means that the up arrow counts down. Code
// that limits a value therefore takes the min and max of the two first.
class UpDownKind : public ControlKind {
public:
    explicit UpDownKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CSpinButtonCtrl>(); }
    int lower = 100, upper = 0;  // the control's classic default range runs downwards
    int pos = 0;
    int base = 10;
    // Null while there is no buddy; the number is then kept in pos alone.
    HWND buddy = nullptr;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* w = new PvUpDown(parent);
        rec.host = w;
        HWND h = rec.hwnd;
        bool horz = (rec.style & UDS_HORZ) != 0;
        auto* layout = horz ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* up = new QToolButton(w);
        auto* down = new QToolButton(w);
        up->setArrowType(horz ? Qt::RightArrow : Qt::UpArrow);
        down->setArrowType(horz ? Qt::LeftArrow : Qt::DownArrow);
        // A held arrow emits clicked again and again, and each repeat runs the whole of step, the
        // parent's veto included.
        up->setAutoRepeat(true);
        down->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it is, for example in an edit buddy.
        up->setFocusPolicy(Qt::NoFocus);
        down->setFocusPolicy(Qt::NoFocus);
        up->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        down->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        if (horz) {
            layout->addWidget(down);
            layout->addWidget(up);
        } else {
            layout->addWidget(up);
            layout->addWidget(down);
        }
        // The lambdas keep the handle, not the record, so that step looks the record up at the
        // time of the click. Using life as the context ends the connections when that object goes.
        QObject::connect(up, &QToolButton::clicked, &life, [this, h] { step(h, +1); });
        QObject::connect(down, &QToolButton::clicked, &life, [this, h] { step(h, -1); });
        w->setFocusPolicy(Qt::NoFocus);
        return w;
    }

    void afterCreate(WndRecord& rec)
    {
        // A buddy that is already set wins over UDS_AUTOBUDDY; otherwise the previous sibling in
        // the window order is taken.
        if ((rec.style & UDS_AUTOBUDDY) && !buddy)
            setBuddy(rec, GetWindow(rec.hwnd, GW_HWNDPREV));
    }

    void setBuddy(WndRecord& rec, HWND b)
    {
        buddy = b;
        // Without an alignment style the buddy is only remembered, and neither window moves.
        if (!b || !(rec.style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
            return;
        // The arrows sit against the buddy, which gives up their width.
        QWidget* bw = widgetOf(b);
        if (!bw || !rec.widget)
            return;
        QRect g = bw->geometry();
        // At least 16 pixels, so that a control created without a width still shows its arrows.
        int w = std::max(rec.widget->width(), 16);
        if (rec.style & UDS_ALIGNRIGHT) {
            // QRect::right() is the last pixel inside, hence the + 1. A buddy at x 10, 100 wide,
            // with 16 pixel arrows: they go to 109 + 1 - 16 = 94, and the buddy keeps 84.
            rec.widget->setGeometry(g.right() + 1 - w, g.top(), w, g.height());
            bw->setGeometry(g.left(), g.top(), g.width() - w, g.height());
        } else {
            rec.widget->setGeometry(g.left(), g.top(), w, g.height());
            bw->setGeometry(g.left() + w, g.top(), g.width() - w, g.height());
        }
    }

    void showInBuddy(WndRecord& rec)
    {
        if (!buddy || !(rec.style & UDS_SETBUDDYINT))
            return;
        CString s;
        // Hexadecimal has at least four digits and no grouping: 255 shows as 0x00FF.
        if (base == 16)
            s.Format("0x%04X", pos);
        else if (rec.style & UDS_NOTHOUSANDS || std::abs(pos) < 1000)
            s.Format("%d", pos);
        else {
            CString digits;
            // Grouped without the sign, which is put in front afterwards, so that it does not
            // count as a digit.
            digits.Format("%d", std::abs(pos));
            CString grouped;
            int n = digits.GetLength();
            for (int i = 0; i < n; ++i) {
                grouped += digits[i];
                // A comma follows a digit when the number of digits after it is a multiple of
                // three, except after the last. 1234567 has 6 digits after the 1 and 3 after the
                // 4, which gives 1,234,567.
                if ((n - i - 1) % 3 == 0 && i != n - 1)
                    grouped += ',';
            }
            s = pos < 0 ? "-" + grouped : grouped;
        }
        SetWindowText(buddy, s);
    }

    // Reads the buddy's number; false when it is not one.
    bool readBuddy(WndRecord& rec, int& value)
    {
        // Nothing to read counts as success and leaves value alone, so callers pass in pos and get
        // it back.
        if (!buddy || !(rec.style & UDS_SETBUDDYINT))
            return true;
        char buf[64] = {0};
        GetWindowText(buddy, buf, sizeof(buf));
        CString s(buf);
        // Takes out the grouping that showInBuddy puts in; strtol would stop at the first comma.
        s.Remove(',');
        s.Trim();
        if (s.IsEmpty())
            return false;
        char* end = nullptr;
        long v = std::strtol(s, &end, base == 16 ? 16 : 10);
        // The whole text must be a number: "12a" leaves end at the "a" and is refused.
        if (!end || *end)
            return false;
        value = int(v);
        return true;
    }

    void step(HWND h, int dir)
    {
        WndRecord* r = record(h);
        if (!r)
            return;
        int current = pos;
        // The result is ignored on purpose: when the text is not a number, current stays at pos
        // and the step starts there.
        readBuddy(*r, current);
        // The up arrow moves towards upper. With the default range of 100 to 0 it turns 40 into
        // 39.
        int delta = lower <= upper ? dir : -dir;
        NMUPDOWN nm{{h, r->id, UDN_DELTAPOS}, current, delta};
        if (notifyParent(h, nm.hdr))
            return;  // the parent refused the change
        // The notification ran the parent's code, which may have destroyed the window, so the
        // earlier pointer is not used again.
        r = record(h);
        if (!r)
            return;
        int lo = std::min(lower, upper), hi = std::max(lower, upper);
        // iDelta is read back from the structure, because the parent may have changed the step
        // while handling UDN_DELTAPOS.
        int next = current + nm.iDelta;
        if (next > hi)
            next = (r->style & UDS_WRAP) ? lo : hi;
        else if (next < lo)
            next = (r->style & UDS_WRAP) ? hi : lo;
        pos = next;
        showInBuddy(*r);
        UINT msg = (r->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        // The message has room for 16 bits of the position: 70000 arrives as 4464. UDM_GETPOS32
        // gives the whole number.
        SendMessage(r->parent, msg, MAKEWPARAM(SB_THUMBPOSITION, WORD(short(pos))), reinterpret_cast<LPARAM>(h));
        SendMessage(r->parent, msg, MAKEWPARAM(SB_ENDSCROLL, WORD(short(pos))), reinterpret_cast<LPARAM>(h));
    }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (msg) {
        case UDM_SETRANGE:
            // Both limits are signed 16-bit halves, upper in the low word. Setting a range, here
            // or with UDM_SETRANGE32, leaves pos and the buddy's text as they are.
            upper = short(LOWORD(lParam));
            lower = short(HIWORD(lParam));
            result = 0;
            return true;
        case UDM_SETRANGE32:
            lower = int(wParam);
            upper = int(lParam);
            result = 0;
            return true;
        case UDM_GETRANGE:
            result = MAKELONG(WORD(short(upper)), WORD(short(lower)));
            return true;
        case UDM_GETRANGE32:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = lower;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = upper;
            result = 0;
            return true;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            int old = pos;
            int v = msg == UDM_SETPOS ? short(LOWORD(lParam)) : int(lParam);
            // std::clamp needs its limits in ascending order, which a downward range does not
            // have.
            pos = std::clamp(v, std::min(lower, upper), std::max(lower, upper));
            showInBuddy(rec);
            result = old;
            return true;
        }
        case UDM_GETPOS:
        case UDM_GETPOS32: {
            int v = pos;
            bool ok = readBuddy(rec, v);
            // A number typed outside the range is reported as an error and not stored; pos keeps
            // its last value, and that is what the caller gets.
            if (ok && (v < std::min(lower, upper) || v > std::max(lower, upper)))
                ok = false;
            if (ok)
                pos = v;
            if (msg == UDM_GETPOS32) {
                if (lParam)
                    *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
                result = pos;
            } else {
                // The high word is the error flag: 0 for a good number, 1 when the buddy's text
                // could not be used.
                result = MAKELONG(WORD(short(pos)), WORD(ok ? 0 : 1));
            }
            return true;
        }
        case UDM_SETBUDDY: {
            HWND old = buddy;
            setBuddy(rec, reinterpret_cast<HWND>(wParam));
            result = reinterpret_cast<LRESULT>(old);
            return true;
        }
        case UDM_GETBUDDY:
            result = reinterpret_cast<LRESULT>(buddy);
            return true;
        case UDM_SETBASE: {
            int old = base;
            // Only the two bases that showInBuddy can write are accepted.
            if (wParam == 10 || wParam == 16)
                base = int(wParam);
            result = old;
            return true;
        }
        case WM_CREATE:
            afterCreate(rec);
            result = 0;
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

std::unique_ptr<WindowKind> makeUpDownKind(DWORD style)
{
    return std::make_unique<UpDownKind>(style);
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // No caption is passed, since the control shows its number in the buddy and not in itself.
    return CWnd::Create("msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}

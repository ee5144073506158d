// Buttons: push buttons, check boxes, radio buttons and group boxes ("BUTTON"), owner-drawn
// buttons and pictures on buttons, and CButton. The other controls are in their own files
// (see Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace pvwin {

namespace {

// A second click in quick succession on a button with BS_NOTIFY, an owner-drawn button or a
// plain (not automatic) radio button is a double click (BN_DOUBLECLICKED), not a further
// press; other buttons take it as another click.
bool doubleClickNotifies(HWND h)
{
    WndRecord* r = record(h);
    if (!r)
        return false;
    // The type is a number, not a set of flags, so it is masked out and compared whole:
    // BS_AUTORADIOBUTTON (9) contains the bit of BS_USERBUTTON (8) but must not match it.
    DWORD type = r->style & BS_TYPEMASK;
    return (r->style & BS_NOTIFY) || type == BS_RADIOBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON;
}

// Returns true when the event has been used up. The caller then skips Qt's handler, which would
// treat the double click as a new press and lead to a second BN_CLICKED. The button is not touched
// after notifyParent(), since the parent's handler may destroy it.
template <class Button> bool buttonDoubleClick(Button& b, HWND h, QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !doubleClickNotifies(h))
        return false;
    e->accept();
    if (b.isEnabled())
        notifyParent(h, BN_DOUBLECLICKED);
    return true;
}

class PvPushButton : public QPushButton, public WidgetHost {
public:
    using QPushButton::QPushButton;
    PVWIN_WIDGET_HOOK(QPushButton)
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (!buttonDoubleClick(*this, hwnd, e))
            QPushButton::mouseDoubleClickEvent(e);
    }
    // Set once by createWidget() for BS_OWNERDRAW; paintEvent() then leaves the whole face to the
    // program through sendDrawItem().
    bool ownerDraw = false;
    void paintEvent(QPaintEvent* e) override
    {
        if (!ownerDraw) {
            QPushButton::paintEvent(e);
            return;
        }
        QPainter p(this);
        // A checked button is reported as selected, just like one held down, so a push-like check
        // drawn by the program can show its state.
        UINT state = (isDown() || isChecked() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) |
                     (isEnabled() ? 0 : ODS_DISABLED) | (isDefault() ? ODS_DEFAULT : 0);
        sendDrawItem(hwnd, p, width(), height(), ODT_BUTTON, 0, state, rect(), 0);
    }
};
// A click anywhere on a check box or radio button counts, as on the desktop.
class PvCheckBox : public QCheckBox, public WidgetHost {
public:
    using QCheckBox::QCheckBox;
    PVWIN_WIDGET_HOOK(QCheckBox)
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (!buttonDoubleClick(*this, hwnd, e))
            QCheckBox::mouseDoubleClickEvent(e);
    }
};
class PvRadioButton : public QRadioButton, public WidgetHost {
public:
    using QRadioButton::QRadioButton;
    PVWIN_WIDGET_HOOK(QRadioButton)
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (!buttonDoubleClick(*this, hwnd, e))
            QRadioButton::mouseDoubleClickEvent(e);
    }
};
class PvGroupBox : public QGroupBox, public WidgetHost {
public:
    using QGroupBox::QGroupBox;
    PVWIN_WIDGET_HOOK(QGroupBox)
};

// Holds the state of one button and keeps the Qt widget in step with it. The check state here is
// the one that counts: Qt changes the widget by itself on a click, then clicked() works out the
// new state from check and type and showCheck() overwrites what Qt did. Messages from the program
// arrive in defProc() and use the same fields.
class ButtonKind : public ControlKind {
public:
    explicit ButtonKind(DWORD style) : type(style & BS_TYPEMASK) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CButton>(); }
    DWORD type;
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; the last is reached just by the two
    // three-state types.
    int check = BST_UNCHECKED;
    // The handle last given with BM_SETIMAGE, kept so it can be handed back. It is not freed here.
    HANDLE image = nullptr;
    bool quiet = false;

    bool isCheckType() const
    {
        return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
    }
    bool isRadioType() const { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
    // Whatever is not a check box, radio button or group box counts as a push button, including
    // owner-drawn ones. BS_PUSHLIKE plays no part: a push-like check box still behaves as a check
    // box.
    bool isPushType() const { return !isCheckType() && !isRadioType() && type != BS_GROUPBOX; }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        QWidget* w = nullptr;
        HWND h = rec.hwnd;
        // A QGroupBox is not a QAbstractButton, so it returns early and has no click connection.
        // For such a window button() gives null, which the methods below must allow for.
        if (type == BS_GROUPBOX) {
            auto* g = new PvGroupBox(parent);
            rec.host = g;
            g->setFocusPolicy(Qt::NoFocus);
            return g;
        }
        QAbstractButton* b = nullptr;
        // The push-like forms fall through to the last branch and become checkable push buttons.
        if (isCheckType() && !(rec.style & BS_PUSHLIKE)) {
            auto* c = new PvCheckBox(parent);
            c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            rec.host = c;
            b = c;
        } else if (isRadioType() && !(rec.style & BS_PUSHLIKE)) {
            auto* r = new PvRadioButton(parent);
            // Qt would otherwise group all radio buttons of one parent and refuse to uncheck the
            // checked one. Groups here follow WS_GROUP, see uncheckGroupSiblings().
            r->setAutoExclusive(false);
            rec.host = r;
            b = r;
        } else {
            auto* p = new PvPushButton(parent);
            p->ownerDraw = type == BS_OWNERDRAW;
            // Otherwise Qt makes a focused button in a QDialog the default one by itself, and
            // isDefault() would no longer follow the button's style.
            p->setAutoDefault(false);
            p->setDefault(type == BS_DEFPUSHBUTTON);
            if (!isPushType())
                p->setCheckable(true);
            rec.host = p;
            b = p;
        }
        if (rec.style & BS_LEFTTEXT)
            b->setLayoutDirection(Qt::RightToLeft);
        // The lambda keeps the handle, not the record, so clicked() can look it up again and stop
        // if the window is gone. Using life as the context ends the connection when life is
        // destroyed.
        QObject::connect(b, &QAbstractButton::clicked, &life, [this, h] { clicked(h); });
        w = b;
        return w;
    }

    QAbstractButton* button(WndRecord& rec) { return qobject_cast<QAbstractButton*>(rec.widget); }

    // Copies check to the widget. A push-like button has no third look, so indeterminate shows
    // there as checked.
    void showCheck(WndRecord& rec)
    {
        QAbstractButton* b = button(rec);
        if (!b)
            return;
        // While this is set clicked() does nothing, so showing a state is never taken for a user's
        // click.
        quiet = true;
        if (auto* c = qobject_cast<QCheckBox*>(b))
            c->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked : check ? Qt::Checked : Qt::Unchecked);
        else
            b->setChecked(check != BST_UNCHECKED);
        quiet = false;
    }

    // The new state is stored and shown before BN_CLICKED goes out, so a handler that asks for
    // BM_GETCHECK gets the new value. The notification comes last because its handler may destroy
    // the window, and this object with it.
    void clicked(HWND h)
    {
        WndRecord* rec = record(h);
        if (!rec || quiet)
            return;
        if (isCheckType()) {
            if (type == BS_AUTOCHECKBOX)
                check = check ? BST_UNCHECKED : BST_CHECKED;
            else if (type == BS_AUTO3STATE)
                check = check == BST_UNCHECKED ? BST_CHECKED : check == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED;
            showCheck(*rec);  // non-automatic boxes keep their state; the program sets it
        } else if (isRadioType()) {
            // Qt would uncheck a checked radio button on a second click; setting BST_CHECKED again
            // and showing it undoes that.
            if (type == BS_AUTORADIOBUTTON) {
                check = BST_CHECKED;
                uncheckGroupSiblings(*rec);
            }
            showCheck(*rec);
        }
        notify(*rec, BN_CLICKED);
    }

    // Automatic radio buttons uncheck the other radio buttons of their group.
    static void uncheckGroupSiblings(WndRecord& rec)
    {
        CWnd* parent = CWnd::FromHandle(rec.parent);
        CWnd* self = CWnd::FromHandle(rec.hwnd);
        if (!parent || !self)
            return;
        // The order of children decides the groups, so moving a child in this list can move it to
        // another group.
        WndRecord* p = record(rec.parent);
        const auto& kids = p->children;
        auto it = std::find(kids.begin(), kids.end(), rec.hwnd);
        if (it == kids.end())
            return;
        size_t idx = size_t(it - kids.begin());
        size_t first = idx;
        // A group runs from a child with WS_GROUP up to the next one that has it. With children A
        // (WS_GROUP), B, C, D (WS_GROUP) and a click on C, idx is 2, first goes back to 0 and last
        // stops at 3, so A and B are looked at and D is not.
        while (first > 0 && !(record(kids[first])->style & WS_GROUP))
            --first;
        size_t last = idx + 1;
        while (last < kids.size() && !(record(kids[last])->style & WS_GROUP))
            ++last;
        for (size_t i = first; i < last; ++i) {
            if (i == idx)
                continue;
            WndRecord* o = record(kids[i]);
            auto* k = o ? dynamic_cast<ButtonKind*>(o->kind.get()) : nullptr;
            // Other controls inside the group are passed over, and so are radio buttons already
            // unchecked. The change goes as a message, so that the sibling updates its own check
            // and widget; it sends no BN_CLICKED.
            if (k && k->isRadioType() && k->check)
                SendMessage(kids[i], BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }

    CString getText(WndRecord& rec) override
    {
        if (auto* g = qobject_cast<QGroupBox*>(rec.widget))
            return fromQ(g->title());
        if (QAbstractButton* b = button(rec))
            return fromQ(b->text());
        return CString();
    }
    void setText(WndRecord& rec, const CString& text) override
    {
        if (auto* g = qobject_cast<QGroupBox*>(rec.widget))
            g->setTitle(toQ(text));
        else if (QAbstractButton* b = button(rec))
            b->setText(toQ(text));
    }

    // Check boxes, radio buttons and group boxes take the colours of static text, as their labels
    // lie on the parent's background.
    int ctlColorType(WndRecord&) override { return isPushType() ? int(CTLCOLOR_BTN) : int(CTLCOLOR_STATIC); }

    UINT dlgCode(WndRecord& rec) override
    {
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        if (isRadioType())
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (isPushType()) {
            // Asks the widget rather than type, so the answer follows the default state Qt
            // currently holds.
            auto* p = qobject_cast<QPushButton*>(rec.widget);
            return DLGC_BUTTON | (p && p->isDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        }
        return DLGC_BUTTON;
    }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (msg) {
        case BM_GETCHECK:
            result = isCheckType() || isRadioType() ? check : 0;
            return true;
        case BM_SETCHECK:
            // Indeterminate is accepted for three-state types; elsewhere that value is merely
            // non-zero, so BST_INDETERMINATE sent to a BS_AUTOCHECKBOX gives BST_CHECKED. Radio
            // siblings are not touched here: a program that checks one by message must uncheck the
            // others itself.
            check = int(wParam) == BST_INDETERMINATE && (type == BS_3STATE || type == BS_AUTO3STATE)
                        ? BST_INDETERMINATE
                        : (wParam ? BST_CHECKED : BST_UNCHECKED);
            showCheck(rec);
            result = 0;
            return true;
        case BM_GETSTATE: {
            QAbstractButton* b = button(rec);
            // The check state fills the low bits and the pushed and focus flags lie above them, so
            // they can be joined with OR.
            result = (isCheckType() || isRadioType() ? check : 0) | (b && b->isDown() ? BST_PUSHED : 0) |
                     (rec.widget && rec.widget->hasFocus() ? BST_FOCUS : 0);
            return true;
        }
        case BM_SETSTATE:
            if (QAbstractButton* b = button(rec))
                b->setDown(wParam != 0);
            result = 0;
            return true;
        case BM_SETSTYLE: {
            DWORD newType = DWORD(wParam) & BS_TYPEMASK;
            rec.style = (rec.style & ~BS_TYPEMASK) | newType;
            // The widget class was chosen in createWidget() and cannot change, so type follows
            // just between plain and default push buttons. This is how the default mark moves from
            // one button to another.
            if (auto* p = qobject_cast<QPushButton*>(rec.widget))
                if (newType == BS_PUSHBUTTON || newType == BS_DEFPUSHBUTTON) {
                    p->setDefault(newType == BS_DEFPUSHBUTTON);
                    type = newType;
                }
            if (lParam && rec.widget)
                rec.widget->update();
            result = 0;
            return true;
        }
        case BM_CLICK:
            // click() raises the same Qt signal as the mouse, so the state changes and BN_CLICKED
            // is sent as for a user's click. A disabled button ignores it.
            if (QAbstractButton* b = button(rec); b && b->isEnabled())
                b->click();
            result = 0;
            return true;
        case BM_SETIMAGE: {
            // The previous handle is the result, so the caller can free it or put it back. A null
            // lParam removes the picture.
            HANDLE old = image;
            image = reinterpret_cast<HANDLE>(lParam);
            applyButtonImage(rec.hwnd, wParam == 0 ? reinterpret_cast<HBITMAP>(lParam) : nullptr,
                             wParam == 1 ? reinterpret_cast<HICON>(lParam) : nullptr);
            result = reinterpret_cast<LRESULT>(old);
            return true;
        }
        case BM_GETIMAGE:
            result = reinterpret_cast<LRESULT>(image);
            return true;
        case BCM_GETIDEALSIZE: {
            // What the desktop's style needs for the text, the picture and a check mark.
            auto* size = reinterpret_cast<SIZE*>(lParam);
            if (!size || !rec.widget) {
                result = FALSE;
                return true;
            }
            const QSize hint = rec.widget->sizeHint();
            *size = SIZE{hint.width(), hint.height()};
            result = TRUE;
            return true;
        }
        default:
            return false;
        }
    }

    void afterDefault(WndRecord& rec, UINT msg, WPARAM, LPARAM) override
    {
        // Focus changes are reported to the parent just for buttons that asked with BS_NOTIFY;
        // BN_CLICKED does not depend on it.
        if (!(rec.style & BS_NOTIFY))
            return;
        if (msg == WM_SETFOCUS)
            notify(rec, BN_SETFOCUS);
        else if (msg == WM_KILLFOCUS)
            notify(rec, BN_KILLFOCUS);
    }
};

}  // namespace

std::unique_ptr<WindowKind> makeButtonKind(DWORD style)
{
    return std::make_unique<ButtonKind>(style);
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CButton, CWnd)
BEGIN_MESSAGE_MAP(CButton, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The type bits in dwStyle decide whether this becomes a push button, check box, radio button
    // or group box.
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// Draws nothing by default; a derived class that paints its own BS_OWNERDRAW button overrides
// this.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

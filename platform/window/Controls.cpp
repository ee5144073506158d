// The standard controls as Qt widgets: each kind makes its widget, answers its messages in
// DefWindowProc and sends its notifications to the parent.
#include "platform/window/Controls.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/window/Dialog.h"
#include "platform/window/WindowInternal.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QKeyEvent>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace pvwin {

// ---- Text helpers ------------------------------------------------------------------------------

QString toQ(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

CString fromQ(const QString& s)
{
    QByteArray b = s.toUtf8();
    return CString(b.constData(), int(b.size()));
}

namespace {

// Multi-line edits keep "\n"; the program sees "\r\n".
QString fromCrlf(const char* s)
{
    QString q = toQ(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

QString toCrlf(const QString& s)
{
    QString q = s;
    q.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return q;
}

// Positions the program uses are byte offsets into the UTF-8 text it sees.
int byteOffset(const QString& programText, int qtIndex)
{
    return int(programText.left(std::max(0, qtIndex)).toUtf8().size());
}

int qtIndexOf(const QString& programText, int offset)
{
    if (offset < 0)
        return int(programText.size());
    int bytes = 0;
    for (int i = 0; i < programText.size(); ++i) {
        if (bytes >= offset)
            return i;
        QChar c = programText.at(i);
        if (c.isHighSurrogate() && i + 1 < programText.size()) {
            bytes += 4;
            ++i;
        } else if (c.unicode() < 0x80) {
            bytes += 1;
        } else if (c.unicode() < 0x800) {
            bytes += 2;
        } else {
            bytes += 3;
        }
    }
    return int(programText.size());
}

// "&File" shows "File" with its mnemonic; "&&" is one ampersand.
QString stripMnemonic(const QString& s)
{
    QString r;
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == QChar('&')) {
            if (i + 1 < s.size() && s.at(i + 1) == QChar('&')) {
                r += QChar('&');
                ++i;
            }
            continue;
        }
        r += s.at(i);
    }
    return r;
}

LRESULT copyOut(const CString& s, LPARAM lParam)
{
    if (lParam)
        std::memcpy(reinterpret_cast<char*>(lParam), s.GetString(), size_t(s.GetLength()) + 1);
    return s.GetLength();
}

// Case-insensitive comparisons by character, as list boxes sort and search.
int compareNoCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Owner-drawn controls: the parent draws the item through WM_DRAWITEM with a device context
// over the widget's painter (the message reaches the control itself by reflection).
void sendDrawItem(HWND h, QPainter& painter, int width, int height, UINT ctlType, UINT itemID, UINT state,
                  const QRect& r, ULONG_PTR data)
{
    WndRecord* rec = record(h);
    if (!rec || !rec->parent)
        return;
    HDC dc = pedivar::gdi::CreatePainterDC(&painter, width, height);
    if (HFONT f = rec->font)
        ::SelectObject(dc, f);
    DRAWITEMSTRUCT dis{ctlType, rec->id, itemID, ODA_DRAWENTIRE, state, h, dc,
                       RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, data};
    SendMessage(rec->parent, WM_DRAWITEM, rec->id, reinterpret_cast<LPARAM>(&dis));
    pedivar::gdi::ReleasePainterDC(dc);
}

// Items of owner-drawn list and combo boxes.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject* parent, HWND h, UINT type) : QStyledItemDelegate(parent), hwnd(h), ctlType(type) {}
    HWND hwnd;
    UINT ctlType;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        UINT state = 0;
        if (option.state & QStyle::State_Selected)
            state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            state |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled))
            state |= ODS_DISABLED;
        QPaintDevice* dev = p->device();
        ULONG_PTR data = ULONG_PTR(index.data(Qt::UserRole + 1).toULongLong());
        sendDrawItem(hwnd, *p, dev ? dev->width() : option.rect.width(), dev ? dev->height() : option.rect.height(),
                     ctlType, UINT(index.row()), state, option.rect, data);
    }
};

// Asks the parent for an item's height (WM_MEASUREITEM); 0 when it does not answer.
int measureItem(WndRecord& rec, UINT ctlType, UINT itemID, ULONG_PTR data)
{
    MEASUREITEMSTRUCT mis{ctlType, rec.id, itemID, 0, 0, data};
    SendMessage(rec.parent, WM_MEASUREITEM, rec.id, reinterpret_cast<LPARAM>(&mis));
    return int(mis.itemHeight);
}

// Base of the controls: the handle and the notifications.
class ControlKind : public WindowKind {
public:
    // The context of the widget's connections that use the kind: they end with the kind, so
    // a late signal from a widget that outlives its window (deleted later) reaches nothing.
    QObject life;
    HWND hwnd(WndRecord& rec) const { return rec.hwnd; }
    void notify(WndRecord& rec, UINT code) { notifyParent(rec.hwnd, code); }
};

// ==== Buttons ==================================================================================

// A second click in quick succession on a button with BS_NOTIFY, an owner-drawn button or a
// plain (not automatic) radio button is a double click (BN_DOUBLECLICKED), not a further
// press; other buttons take it as another click.
bool doubleClickNotifies(HWND h)
{
    WndRecord* r = record(h);
    if (!r)
        return false;
    DWORD type = r->style & BS_TYPEMASK;
    return (r->style & BS_NOTIFY) || type == BS_RADIOBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON;
}

template <class Button>
bool buttonDoubleClick(Button& b, HWND h, QMouseEvent* e)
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
    bool ownerDraw = false;
    void paintEvent(QPaintEvent* e) override
    {
        if (!ownerDraw) {
            QPushButton::paintEvent(e);
            return;
        }
        QPainter p(this);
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

class ButtonKind : public ControlKind {
public:
    explicit ButtonKind(DWORD style) : type(style & BS_TYPEMASK) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CButton>(); }
    DWORD type;
    int check = BST_UNCHECKED;
    HANDLE image = nullptr;
    bool quiet = false;

    bool isCheckType() const
    {
        return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
    }
    bool isRadioType() const { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
    bool isPushType() const { return !isCheckType() && !isRadioType() && type != BS_GROUPBOX; }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        QWidget* w = nullptr;
        HWND h = rec.hwnd;
        if (type == BS_GROUPBOX) {
            auto* g = new PvGroupBox(parent);
            rec.host = g;
            g->setFocusPolicy(Qt::NoFocus);
            return g;
        }
        QAbstractButton* b = nullptr;
        if (isCheckType() && !(rec.style & BS_PUSHLIKE)) {
            auto* c = new PvCheckBox(parent);
            c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            rec.host = c;
            b = c;
        } else if (isRadioType() && !(rec.style & BS_PUSHLIKE)) {
            auto* r = new PvRadioButton(parent);
            r->setAutoExclusive(false);
            rec.host = r;
            b = r;
        } else {
            auto* p = new PvPushButton(parent);
            p->ownerDraw = type == BS_OWNERDRAW;
            p->setAutoDefault(false);
            p->setDefault(type == BS_DEFPUSHBUTTON);
            if (!isPushType())
                p->setCheckable(true);
            rec.host = p;
            b = p;
        }
        if (rec.style & BS_LEFTTEXT)
            b->setLayoutDirection(Qt::RightToLeft);
        QObject::connect(b, &QAbstractButton::clicked, &life, [this, h] { clicked(h); });
        w = b;
        return w;
    }

    QAbstractButton* button(WndRecord& rec) { return qobject_cast<QAbstractButton*>(rec.widget); }

    void showCheck(WndRecord& rec)
    {
        QAbstractButton* b = button(rec);
        if (!b)
            return;
        quiet = true;
        if (auto* c = qobject_cast<QCheckBox*>(b))
            c->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked
                             : check ? Qt::Checked : Qt::Unchecked);
        else
            b->setChecked(check != BST_UNCHECKED);
        quiet = false;
    }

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
        WndRecord* p = record(rec.parent);
        const auto& kids = p->children;
        auto it = std::find(kids.begin(), kids.end(), rec.hwnd);
        if (it == kids.end())
            return;
        size_t idx = size_t(it - kids.begin());
        size_t first = idx;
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

    int ctlColorType(WndRecord&) override { return isPushType() ? int(CTLCOLOR_BTN) : int(CTLCOLOR_STATIC); }

    UINT dlgCode(WndRecord& rec) override
    {
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        if (isRadioType())
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (isPushType()) {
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
            check = int(wParam) == BST_INDETERMINATE && (type == BS_3STATE || type == BS_AUTO3STATE)
                        ? BST_INDETERMINATE
                        : (wParam ? BST_CHECKED : BST_UNCHECKED);
            showCheck(rec);
            result = 0;
            return true;
        case BM_GETSTATE: {
            QAbstractButton* b = button(rec);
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
            if (QAbstractButton* b = button(rec); b && b->isEnabled())
                b->click();
            result = 0;
            return true;
        case BM_SETIMAGE: {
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
        default:
            return false;
        }
    }

    void afterDefault(WndRecord& rec, UINT msg, WPARAM, LPARAM) override
    {
        if (!(rec.style & BS_NOTIFY))
            return;
        if (msg == WM_SETFOCUS)
            notify(rec, BN_SETFOCUS);
        else if (msg == WM_KILLFOCUS)
            notify(rec, BN_KILLFOCUS);
    }
};

// ==== Edits ===================================================================================

class PvLineEdit : public QLineEdit, public WidgetHost {
public:
    using QLineEdit::QLineEdit;
    PVWIN_WIDGET_HOOK(QLineEdit)
};
class PvPlainTextEdit : public QPlainTextEdit, public WidgetHost {
public:
    using QPlainTextEdit::QPlainTextEdit;
    PVWIN_WIDGET_HOOK(QPlainTextEdit)
};

// What the user may type: digits only (ES_NUMBER) and at most the text limit. Text set by
// the program is not limited, as with the classic edit.
class TypingValidator : public QValidator {
public:
    explicit TypingValidator(QLineEdit* e) : QValidator(e), before(e->text())
    {
        QObject::connect(e, &QLineEdit::textChanged, this, [this](const QString& t) { before = t; });
    }
    bool digitsOnly = false;
    int limit = 0;
    QString before;  // the text before the change being judged
    // Judged against the text before the change, so that what the program put there (letters
    // in a number edit, more than the limit) never stops the user from deleting it.
    State validate(QString& input, int&) const override
    {
        auto others = [](const QString& s) {
            return std::count_if(s.begin(), s.end(), [](QChar c) { return !c.isDigit(); });
        };
        if (digitsOnly && others(input) > others(before))
            return Invalid;
        if (limit > 0 && input.size() > limit && input.size() > before.size())
            return Invalid;
        return Acceptable;
    }
};

class EditKind : public ControlKind {
public:
    explicit EditKind(DWORD style) : multi((style & ES_MULTILINE) != 0) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CEdit>(); }
    bool multi;
    bool quiet = false;
    int limit = 0;  // characters; 0 = no limit of ours
    CString handleText;  // what EM_GETHANDLE hands out
    int lastChangeEnd = 0;  // multi-line: where the latest change of the text ended

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        HWND h = rec.hwnd;
        if (multi) {
            auto* e = new PvPlainTextEdit(parent);
            rec.host = e;
            e->setTabChangesFocus(!(rec.style & ES_WANTRETURN));
            e->setLineWrapMode((rec.style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                           : QPlainTextEdit::WidgetWidth);
            e->setVerticalScrollBarPolicy((rec.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((rec.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            QObject::connect(e->document(), &QTextDocument::contentsChange, &life, [this](int pos, int, int added) {
                lastChangeEnd = pos + added;
            });
            QObject::connect(e, &QPlainTextEdit::textChanged, &life, [this, h] {
                if (!quiet) {
                    if (WndRecord* r = record(h)) {
                        enforceLimit(*r);
                        notify(*r, EN_UPDATE);
                        notify(*r, EN_CHANGE);
                    }
                }
            });
        } else {
            auto* e = new PvLineEdit(parent);
            rec.host = e;
            e->setFrame((rec.style & WS_BORDER) || (rec.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)));
            QObject::connect(e, &QLineEdit::textChanged, &life, [this, h] {
                if (WndRecord* r = record(h); r && !quiet) {
                    notify(*r, EN_UPDATE);
                    notify(*r, EN_CHANGE);
                }
            });
        }
        applyStyle(rec);
        return rec.widget ? rec.widget : dynamic_cast<QWidget*>(rec.host);
    }

    void applyStyle(WndRecord& rec)
    {
        QWidget* w = rec.widget ? rec.widget : dynamic_cast<QWidget*>(rec.host);
        Qt::Alignment align = (rec.style & ES_RIGHT) ? Qt::AlignRight : (rec.style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(rec.style & ES_READONLY);
            e->setEchoMode((rec.style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
            e->setAlignment(align | Qt::AlignVCenter);
            auto* v = const_cast<TypingValidator*>(dynamic_cast<const TypingValidator*>(e->validator()));
            if (!v) {
                v = new TypingValidator(e);
                e->setValidator(v);
            }
            v->digitsOnly = (rec.style & ES_NUMBER) != 0;
            v->limit = limit;
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            p->setReadOnly(rec.style & ES_READONLY);
        }
    }

    void styleChanged(WndRecord& rec) override { applyStyle(rec); }

    QLineEdit* line(WndRecord& rec) { return qobject_cast<QLineEdit*>(rec.widget); }
    QPlainTextEdit* plain(WndRecord& rec) { return qobject_cast<QPlainTextEdit*>(rec.widget); }

    // The text as the program sees it ("\r\n" line ends in multi-line edits).
    QString programText(WndRecord& rec)
    {
        if (QLineEdit* e = line(rec))
            return e->text();
        if (QPlainTextEdit* p = plain(rec))
            return toCrlf(p->toPlainText());
        return QString();
    }

    void enforceLimit(WndRecord& rec)
    {
        QPlainTextEdit* p = plain(rec);
        if (!p || limit <= 0)
            return;
        QString t = p->toPlainText();
        if (t.size() <= limit)
            return;
        // What went over the limit is cut from the end of the text just added, so typing or
        // pasting in the middle of a full edit keeps what was there.
        int excess = int(t.size()) - limit;
        int end = std::clamp(lastChangeEnd, excess, int(t.size()));
        quiet = true;
        QTextCursor c(p->document());
        c.setPosition(end - excess);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        quiet = false;
    }

    CString getText(WndRecord& rec) override { return fromQ(programText(rec)); }

    void setText(WndRecord& rec, const CString& text) override
    {
        if (QLineEdit* e = line(rec)) {
            // Single-line edits tell the parent every time, even when the text stays the same.
            HWND h = rec.hwnd;
            quiet = true;
            e->setText(toQ(text));
            e->setModified(false);
            quiet = false;
            if (WndRecord* r = record(h)) {
                notify(*r, EN_UPDATE);
                if ((r = record(h)) != nullptr)
                    notify(*r, EN_CHANGE);
            }
        } else if (QPlainTextEdit* p = plain(rec)) {
            quiet = true;  // multi-line edits do not
            p->setPlainText(fromCrlf(text));
            p->document()->setModified(false);
            quiet = false;
        }
    }

    void getSel(WndRecord& rec, int& start, int& end)
    {
        QString t = programText(rec);
        int s = 0, e = 0;
        if (QLineEdit* l = line(rec)) {
            if (l->hasSelectedText()) {
                s = l->selectionStart();
                e = s + int(l->selectedText().size());
            } else {
                s = e = l->cursorPosition();
            }
            start = byteOffset(t, s);
            end = byteOffset(t, e);
        } else if (QPlainTextEdit* p = plain(rec)) {
            QTextCursor c = p->textCursor();
            QString plainText = p->toPlainText();
            start = byteOffset(toCrlf(plainText.left(c.selectionStart())), c.selectionStart() + int(plainText.left(c.selectionStart()).count(QChar('\n'))));
            end = byteOffset(toCrlf(plainText.left(c.selectionEnd())), c.selectionEnd() + int(plainText.left(c.selectionEnd()).count(QChar('\n'))));
        }
    }

    // Program byte offset -> index into the widget's own text.
    int widgetIndex(WndRecord& rec, int offset)
    {
        QString t = programText(rec);
        int idx = qtIndexOf(t, offset);
        if (plain(rec)) {
            // Each "\r\n" counts one in the widget.
            int crs = int(t.left(idx).count(QChar('\r')));
            idx -= crs;
        }
        return idx;
    }

    void setSel(WndRecord& rec, int start, int end)
    {
        if (start == -1) {
            // Removes the selection, keeping the caret.
            if (QLineEdit* l = line(rec))
                l->deselect();
            else if (QPlainTextEdit* p = plain(rec)) {
                QTextCursor c = p->textCursor();
                c.clearSelection();
                p->setTextCursor(c);
            }
            return;
        }
        int len = int(programText(rec).toUtf8().size());
        if (end < 0 || end > len)
            end = len;
        start = std::min(start, len);
        int s = widgetIndex(rec, start), e = widgetIndex(rec, end);
        if (QLineEdit* l = line(rec)) {
            if (s == e)
                l->setCursorPosition(s);
            else
                l->setSelection(s, e - s);  // the caret ends at e
        } else if (QPlainTextEdit* p = plain(rec)) {
            QTextCursor c = p->textCursor();
            c.setPosition(s);
            c.setPosition(e, QTextCursor::KeepAnchor);
            p->setTextCursor(c);
        }
    }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QLineEdit* l = line(rec);
        QPlainTextEdit* p = plain(rec);
        switch (msg) {
        case EM_GETSEL: {
            int s = 0, e = 0;
            getSel(rec, s, e);
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = DWORD(s);
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = DWORD(e);
            result = MAKELRESULT(std::min(s, 0xFFFF), std::min(e, 0xFFFF));
            return true;
        }
        case EM_SETSEL:
            setSel(rec, int(wParam), int(lParam));
            result = 0;
            return true;
        case EM_REPLACESEL: {
            QString text = p ? fromCrlf(reinterpret_cast<LPCTSTR>(lParam)) : toQ(reinterpret_cast<LPCTSTR>(lParam));
            if (l) {
                // The program's text is not held to digits; the text limit keeps what fits.
                auto* v = const_cast<TypingValidator*>(dynamic_cast<const TypingValidator*>(l->validator()));
                if (limit > 0) {
                    int room = limit - int(l->text().size()) + int(l->selectedText().size());
                    text.truncate(std::max(0, room));
                }
                bool digits = v && v->digitsOnly;
                if (v)
                    v->digitsOnly = false;
                l->insert(text);
                if (v)
                    v->digitsOnly = digits;
            } else if (p) {
                p->textCursor().insertText(text);
            }
            result = 0;
            return true;
        }
        case EM_LIMITTEXT: {
            limit = int(wParam);
            applyStyle(rec);
            result = 0;
            return true;
        }
        case EM_GETLIMITTEXT:
            result = limit > 0 ? limit : 0x7FFFFFFE;
            return true;
        case EM_SETREADONLY:
            if (wParam)
                rec.style |= ES_READONLY;
            else
                rec.style &= ~ES_READONLY;
            applyStyle(rec);
            result = TRUE;
            return true;
        case EM_GETMODIFY:
            result = l ? l->isModified() : (p ? p->document()->isModified() : 0);
            return true;
        case EM_SETMODIFY:
            if (l)
                l->setModified(wParam != 0);
            else if (p)
                p->document()->setModified(wParam != 0);
            result = 0;
            return true;
        case EM_GETLINECOUNT:
            result = p ? std::max(1, p->document()->blockCount()) : 1;
            return true;
        case EM_LINEINDEX: {
            if (!p) {
                result = int(wParam) <= 0 ? 0 : -1;
                return true;
            }
            int lineNo = int(wParam);
            if (lineNo < 0)
                lineNo = p->textCursor().blockNumber();
            QTextBlock b = p->document()->findBlockByNumber(lineNo);
            if (!b.isValid()) {
                result = -1;
                return true;
            }
            QString before = toCrlf(p->toPlainText().left(b.position()));
            result = before.toUtf8().size();
            return true;
        }
        case EM_LINELENGTH: {
            QString t = programText(rec);
            if (!p) {
                result = t.toUtf8().size();
                return true;
            }
            int offset = int(wParam);
            int idx = widgetIndex(rec, offset < 0 ? 0 : offset);
            QTextBlock b = offset < 0 ? p->textCursor().block() : p->document()->findBlock(idx);
            result = b.isValid() ? b.text().toUtf8().size() : 0;
            return true;
        }
        case EM_LINEFROMCHAR: {
            if (!p) {
                result = 0;
                return true;
            }
            int idx = int(wParam) < 0 ? p->textCursor().position() : widgetIndex(rec, int(wParam));
            result = p->document()->findBlock(idx).blockNumber();
            return true;
        }
        case EM_GETLINE: {
            // The first WORD of the buffer gives its size; the line is copied without an end.
            auto* buf = reinterpret_cast<char*>(lParam);
            if (!buf) {
                result = 0;
                return true;
            }
            WORD size = 0;
            std::memcpy(&size, buf, sizeof(size));
            QByteArray text;
            if (p) {
                QTextBlock b = p->document()->findBlockByNumber(int(wParam));
                text = b.isValid() ? b.text().toUtf8() : QByteArray();
            } else {
                text = programText(rec).toUtf8();
            }
            int n = std::min<int>(int(text.size()), size);
            std::memcpy(buf, text.constData(), size_t(n));
            result = n;
            return true;
        }
        case EM_SCROLLCARET:
            // A line edit keeps its caret in view by itself.
            if (p)
                p->ensureCursorVisible();
            result = TRUE;
            return true;
        case EM_LINESCROLL:
            if (p) {
                p->verticalScrollBar()->setValue(p->verticalScrollBar()->value() + int(lParam));
                p->horizontalScrollBar()->setValue(p->horizontalScrollBar()->value() + int(wParam));
            }
            result = TRUE;
            return true;
        case EM_GETFIRSTVISIBLELINE:
            result = p ? p->cursorForPosition(QPoint(0, 0)).blockNumber() : 0;
            return true;
        case EM_CANUNDO:
            result = l ? l->isUndoAvailable() : (p ? p->document()->isUndoAvailable() : 0);
            return true;
        case EM_UNDO:
        case WM_UNDO:
            if (l)
                l->undo();
            else if (p)
                p->undo();
            result = TRUE;
            return true;
        case EM_EMPTYUNDOBUFFER:
            if (p)
                p->document()->clearUndoRedoStacks();
            result = 0;
            return true;
        case EM_SETPASSWORDCHAR:
            if (l)
                l->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
            if (wParam)
                rec.style |= ES_PASSWORD;
            else
                rec.style &= ~ES_PASSWORD;
            result = 0;
            return true;
        case EM_SETTABSTOPS:
            result = TRUE;
            return true;
        case EM_SETMARGINS:
            if (l)
                l->setTextMargins(LOWORD(lParam), 0, HIWORD(lParam), 0);
            result = 0;
            return true;
        case EM_GETHANDLE:
            handleText = fromQ(programText(rec));
            result = reinterpret_cast<LRESULT>(handleText.GetString());
            return true;
        case WM_CUT:
            // A password is not copied, so it is not cut either (that would only delete it).
            if (l && !(rec.style & ES_PASSWORD))
                l->cut();
            else if (p)
                p->cut();
            result = 0;
            return true;
        case WM_COPY:
            if (l)
                l->copy();
            else if (p)
                p->copy();
            result = 0;
            return true;
        case WM_PASTE:
            if (l)
                l->paste();
            else if (p)
                p->paste();
            result = 0;
            return true;
        case WM_CLEAR:
            if (l)
                l->del();
            else if (p)
                p->textCursor().removeSelectedText();
            result = 0;
            return true;
        default:
            return false;
        }
    }

    // Read-only and disabled edits are coloured like labels.
    int ctlColorType(WndRecord& rec) override
    {
        bool grey = (rec.style & ES_READONLY) || (rec.widget && !rec.widget->isEnabled());
        return grey ? int(CTLCOLOR_STATIC) : int(CTLCOLOR_EDIT);
    }

    UINT dlgCode(WndRecord& rec) override
    {
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (multi && (rec.style & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }

    void afterDefault(WndRecord& rec, UINT msg, WPARAM, LPARAM) override
    {
        if (msg == WM_SETFOCUS)
            notify(rec, EN_SETFOCUS);
        else if (msg == WM_KILLFOCUS)
            notify(rec, EN_KILLFOCUS);
    }
};

// ==== Statics =================================================================================

class PvLabel : public QLabel, public WidgetHost {
public:
    using QLabel::QLabel;
    PVWIN_WIDGET_HOOK(QLabel)
    bool ownerDraw = false;
    void paintEvent(QPaintEvent* e) override
    {
        if (!ownerDraw) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        sendDrawItem(hwnd, p, width(), height(), ODT_STATIC, 0, isEnabled() ? 0 : ODS_DISABLED, rect(), 0);
    }
};

class StaticKind : public ControlKind {
public:
    explicit StaticKind(DWORD style) : type(style & SS_TYPEMASK) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CStatic>(); }
    DWORD type;
    CString text;
    HANDLE image = nullptr;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* l = new PvLabel(parent);
        rec.host = l;
        l->ownerDraw = type == SS_OWNERDRAW;
        switch (type) {
        case SS_ETCHEDHORZ: l->setFrameStyle(QFrame::HLine | QFrame::Sunken); break;
        case SS_ETCHEDVERT: l->setFrameStyle(QFrame::VLine | QFrame::Sunken); break;
        case SS_ETCHEDFRAME:
        case SS_GRAYFRAME:
        case SS_BLACKFRAME:
        case SS_WHITEFRAME: l->setFrameStyle(QFrame::Box | QFrame::Sunken); break;
        case SS_BLACKRECT:
        case SS_GRAYRECT:
        case SS_WHITERECT: {
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, type == SS_BLACKRECT ? Qt::black : type == SS_WHITERECT ? Qt::white : Qt::gray);
            l->setPalette(pal);
            break;
        }
        default: break;
        }
        if (rec.style & SS_SUNKEN)
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Qt::Alignment a = Qt::AlignTop;
        DWORD align = rec.style & 0x3;
        if (type == SS_CENTER || (type <= SS_RIGHT && align == SS_CENTER))
            a |= Qt::AlignHCenter;
        else if (type == SS_RIGHT)
            a |= Qt::AlignRight;
        else
            a |= Qt::AlignLeft;
        if (rec.style & SS_CENTERIMAGE)
            a = (a & ~Qt::AlignTop) | Qt::AlignVCenter;
        l->setAlignment(a);
        l->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
        l->setTextFormat(Qt::PlainText);
        return l;
    }

    void setText(WndRecord& rec, const CString& t) override
    {
        text = t;
        auto* l = qobject_cast<QLabel*>(rec.widget);
        if (!l || type == SS_ICON || type == SS_BITMAP || (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) ||
            type >= SS_ETCHEDHORZ)
            return;
        QString q = toQ(t);
        l->setText((rec.style & SS_NOPREFIX) ? q : stripMnemonic(q));
    }
    CString getText(WndRecord&) override { return text; }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (msg) {
        case STM_SETICON:
        case STM_SETIMAGE: {
            HANDLE old = image;
            image = msg == STM_SETICON ? reinterpret_cast<HANDLE>(wParam) : reinterpret_cast<HANDLE>(lParam);
            applyStaticImage(rec.hwnd, msg == STM_SETICON || wParam == 1 ? reinterpret_cast<HICON>(image) : nullptr,
                             msg == STM_SETIMAGE && wParam == 0 ? reinterpret_cast<HBITMAP>(image) : nullptr);
            result = reinterpret_cast<LRESULT>(old);
            return true;
        }
        case STM_GETICON:
        case STM_GETIMAGE:
            result = reinterpret_cast<LRESULT>(image);
            return true;
        default:
            return false;
        }
    }

    void afterDefault(WndRecord& rec, UINT msg, WPARAM, LPARAM) override
    {
        if (!(rec.style & SS_NOTIFY))
            return;
        if (msg == WM_LBUTTONDOWN)
            notify(rec, STN_CLICKED);
        else if (msg == WM_LBUTTONDBLCLK)
            notify(rec, STN_DBLCLK);
    }
    UINT dlgCode(WndRecord&) override { return DLGC_STATIC; }
    int ctlColorType(WndRecord&) override { return int(CTLCOLOR_STATIC); }
};

// ==== List boxes ===============================================================================

bool parentTakesListKey(QListWidget* l, HWND h, QKeyEvent* e);

class PvListWidget : public QListWidget, public WidgetHost {
public:
    using QListWidget::QListWidget;
    PVWIN_WIDGET_HOOK(QListWidget)

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!parentTakesListKey(this, hwnd, e))
            QListWidget::keyPressEvent(e);
    }
};

constexpr int kDataRole = Qt::UserRole + 1;

// Items of a list box with LBS_USETABSTOPS: text after a tab starts at the next tab stop.
// Stops are in quarters of the list font's average character width (dialog units); none
// set means one every 32, one value means one every that many, after the last listed stop
// they go on every 32.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::vector<int> stops;

    int nextStop(int x, int quarter) const
    {
        auto px = [&](int units) { return units * quarter / 4; };
        if (stops.size() == 1 && stops[0] > 0) {
            int step = std::max(1, px(stops[0]));
            return (x / step + 1) * step;
        }
        int last = 0;
        for (int s : stops) {
            last = px(s);
            if (last > x)
                return last;
        }
        int step = std::max(1, px(32));
        return x < last ? last : last + ((x - last) / step + 1) * step;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QString text = index.data(Qt::DisplayRole).toString();
        if (!text.contains(QLatin1Char('\t'))) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        o.text.clear();
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w);
        QFontMetrics fm(o.font);
        int quarter = std::max(1, (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2);
        p->save();
        p->setFont(o.font);
        p->setPen(o.palette.color((option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled,
                                  (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        int x = 0;
        const QStringList parts = text.split(QLatin1Char('\t'));
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                x = nextStop(x, quarter);
            QRect r(area.left() + x, area.top(), std::max(0, area.width() - x), area.height());
            p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
            x += fm.horizontalAdvance(parts[i]);
        }
        p->restore();
    }
};

// What list and combo boxes share: sorted insertion, searching, item data and deletion
// notifications for owner-drawn boxes.
struct ItemListHelper {
    static bool ownerData(DWORD style, bool combo)
    {
        bool ownerDraw = combo ? (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0
                               : (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
        bool hasStrings = combo ? (style & CBS_HASSTRINGS) != 0 : (style & LBS_HASSTRINGS) != 0;
        return ownerDraw && !hasStrings;
    }
    static bool ownerDraw(DWORD style, bool combo)
    {
        return combo ? (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0
                     : (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    }
};

class ListBoxKind : public ControlKind {
public:
    explicit ListBoxKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CListBox>(); }
    bool quiet = false;
    int fixedHeight = 0;
    int horizontalExtent = 0;
    TabStopDelegate* tabStops = nullptr;  // LBS_USETABSTOPS

    QListWidget* list(WndRecord& rec) { return qobject_cast<QListWidget*>(rec.widget); }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* l = new PvListWidget(parent);
        rec.host = l;
        HWND h = rec.hwnd;
        if (rec.style & LBS_NOSEL)
            l->setSelectionMode(QAbstractItemView::NoSelection);
        else if (rec.style & LBS_EXTENDEDSEL)
            l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        else if (rec.style & LBS_MULTIPLESEL)
            l->setSelectionMode(QAbstractItemView::MultiSelection);
        else
            l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setVerticalScrollBarPolicy((rec.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        l->setHorizontalScrollBarPolicy((rec.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        l->setUniformItemSizes(!(rec.style & LBS_OWNERDRAWVARIABLE));
        if (ItemListHelper::ownerDraw(rec.style, false))
            l->setItemDelegate(new OwnerDrawDelegate(l, h, ODT_LISTBOX));
        else if (rec.style & LBS_USETABSTOPS)
            l->setItemDelegate(tabStops = new TabStopDelegate(l));
        QObject::connect(l, &QListWidget::itemSelectionChanged, &life, [this, h] {
            WndRecord* r = record(h);
            if (r && !quiet && (r->style & LBS_NOTIFY))
                notify(*r, LBN_SELCHANGE);
        });
        QObject::connect(l, &QListWidget::itemDoubleClicked, &life, [this, h] {
            WndRecord* r = record(h);
            if (r && (r->style & LBS_NOTIFY))
                notify(*r, LBN_DBLCLK);
        });
        return l;
    }

    bool single(WndRecord& rec) { return !(rec.style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)); }

    ULONG_PTR data(QListWidgetItem* it) { return it ? ULONG_PTR(it->data(kDataRole).toULongLong()) : 0; }

    int sortedPosition(WndRecord& rec, QListWidget* l, const QString& text, ULONG_PTR itemData)
    {
        int n = l->count();
        bool byData = ItemListHelper::ownerData(rec.style, false);
        for (int i = 0; i < n; ++i) {
            int cmp = 0;
            if (byData) {
                COMPAREITEMSTRUCT cis{ODT_LISTBOX, rec.id, rec.hwnd, UINT(i), data(l->item(i)), UINT(-1), itemData, 0};
                cmp = -int(SendMessage(rec.parent, WM_COMPAREITEM, rec.id, reinterpret_cast<LPARAM>(&cis)));
            } else {
                cmp = compareNoCase(text, l->item(i)->text());
            }
            if (cmp < 0)
                return i;
        }
        return n;
    }

    void sendDelete(WndRecord& rec, int index, ULONG_PTR itemData)
    {
        if (!ItemListHelper::ownerDraw(rec.style, false))
            return;
        DELETEITEMSTRUCT dis{ODT_LISTBOX, rec.id, UINT(index), rec.hwnd, itemData};
        SendMessage(rec.parent, WM_DELETEITEM, rec.id, reinterpret_cast<LPARAM>(&dis));
    }

    int find(WndRecord& rec, QListWidget* l, int startAfter, LPCTSTR what, bool exact)
    {
        int n = l->count();
        if (n == 0 || !what)
            return LB_ERR;
        bool byData = ItemListHelper::ownerData(rec.style, false);
        // Items that are only data are looked for by their value, never read as text.
        QString q = byData ? QString() : toQ(what);
        int start = (startAfter < -1 || startAfter >= n) ? -1 : startAfter;
        for (int k = 1; k <= n; ++k) {
            int i = (start + k) % n;
            if (byData) {
                if (data(l->item(i)) == ULONG_PTR(what))
                    return i;
                continue;
            }
            const QString t = l->item(i)->text();
            if (exact ? compareNoCase(t, q) == 0 : t.startsWith(q, Qt::CaseInsensitive))
                return i;
        }
        return LB_ERR;
    }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QListWidget* l = list(rec);
        if (!l)
            return false;
        bool byData = ItemListHelper::ownerData(rec.style, false);
        auto itemText = [&](LPARAM lp) { return byData ? QString() : toQ(reinterpret_cast<LPCTSTR>(lp)); };
        int n = l->count();
        switch (msg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            QString t = itemText(lParam);
            ULONG_PTR d = byData ? ULONG_PTR(lParam) : 0;
            int pos;
            if (msg == LB_ADDSTRING)
                pos = (rec.style & LBS_SORT) ? sortedPosition(rec, l, t, d) : n;
            else
                pos = int(wParam) < 0 || int(wParam) > n ? n : int(wParam);
            auto* it = new QListWidgetItem(t);
            it->setData(kDataRole, qulonglong(d));
            if (ItemListHelper::ownerDraw(rec.style, false)) {
                // Fixed items are measured once, variable ones each.
                if ((rec.style & LBS_OWNERDRAWVARIABLE) || fixedHeight == 0)
                    fixedHeight = measureItem(rec, ODT_LISTBOX, UINT(pos), d);
                if (fixedHeight > 0)
                    it->setSizeHint(QSize(0, fixedHeight));
            }
            quiet = true;
            l->insertItem(pos, it);
            quiet = false;
            result = pos;
            return true;
        }
        case LB_DELETESTRING: {
            int i = int(wParam);
            if (i < 0 || i >= n) {
                result = LB_ERR;
                return true;
            }
            ULONG_PTR d = data(l->item(i));
            quiet = true;
            // A selected entry gone takes its selection with it; the toolkit would select
            // the entry that moves into its place.
            QList<QListWidgetItem*> kept;
            const bool wasSelected = l->item(i)->isSelected();
            if (wasSelected) {
                kept = l->selectedItems();
                kept.removeAll(l->item(i));
            }
            delete l->takeItem(i);
            if (wasSelected) {
                for (int k = 0; k < l->count(); ++k)
                    if (QListWidgetItem* it = l->item(k); it->isSelected() && !kept.contains(it))
                        it->setSelected(false);
            }
            quiet = false;
            sendDelete(rec, i, d);
            result = l->count();
            return true;
        }
        case LB_RESETCONTENT: {
            std::vector<ULONG_PTR> all;
            for (int i = 0; i < n; ++i)
                all.push_back(data(l->item(i)));
            quiet = true;
            l->clear();
            quiet = false;
            for (int i = 0; i < int(all.size()); ++i)
                sendDelete(rec, i, all[size_t(i)]);
            result = 0;
            return true;
        }
        case LB_GETCOUNT:
            result = n;
            return true;
        case LB_GETTEXT:
        case LB_GETTEXTLEN: {
            int i = int(wParam);
            if (i < 0 || i >= n) {
                result = LB_ERR;
                return true;
            }
            if (byData) {
                if (msg == LB_GETTEXT && lParam)
                    std::memcpy(reinterpret_cast<void*>(lParam), &(const ULONG_PTR&)data(l->item(i)), sizeof(ULONG_PTR));
                result = sizeof(ULONG_PTR);
                return true;
            }
            CString s = fromQ(l->item(i)->text());
            result = msg == LB_GETTEXT ? copyOut(s, lParam) : s.GetLength();
            return true;
        }
        case LB_GETCURSEL:
            if (single(rec)) {
                auto sel = l->selectedItems();
                result = sel.isEmpty() ? LB_ERR : l->row(sel.first());
            } else {
                result = l->currentRow() >= 0 ? l->currentRow() : LB_ERR;
            }
            return true;
        case LB_SETCURSEL: {
            if (!single(rec)) {
                result = LB_ERR;
                return true;
            }
            int i = int(wParam);
            quiet = true;
            if (i < 0 || i >= n) {
                l->clearSelection();
                l->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
                result = i == -1 ? LB_OKAY : LB_ERR;
                if (i == -1)
                    result = LB_ERR;  // the classic call answers LB_ERR when it clears
            } else {
                l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
                l->scrollToItem(l->item(i));
                result = i;
            }
            quiet = false;
            return true;
        }
        case LB_GETSEL: {
            int i = int(wParam);
            result = (i < 0 || i >= n) ? LB_ERR : (l->item(i)->isSelected() ? 1 : 0);
            return true;
        }
        case LB_SETSEL: {
            if (single(rec)) {
                result = LB_ERR;
                return true;
            }
            int i = int(lParam);
            quiet = true;
            if (i == -1) {
                for (int k = 0; k < n; ++k)
                    l->item(k)->setSelected(wParam != 0);
            } else if (i >= 0 && i < n) {
                l->item(i)->setSelected(wParam != 0);
            }
            quiet = false;
            result = (i >= -1 && i < n) ? LB_OKAY : LB_ERR;
            return true;
        }
        case LB_SELITEMRANGE:
        case LB_SELITEMRANGEEX: {
            int a = msg == LB_SELITEMRANGE ? LOWORD(lParam) : int(wParam);
            int b = msg == LB_SELITEMRANGE ? HIWORD(lParam) : int(lParam);
            bool sel = msg == LB_SELITEMRANGE ? wParam != 0 : a <= b;
            if (a > b)
                std::swap(a, b);
            quiet = true;
            for (int k = std::max(0, a); k <= b && k < n; ++k)
                l->item(k)->setSelected(sel);
            quiet = false;
            result = LB_OKAY;
            return true;
        }
        case LB_GETSELCOUNT:
            result = single(rec) ? LB_ERR : int(l->selectedItems().size());
            return true;
        case LB_GETSELITEMS: {
            if (single(rec)) {
                result = LB_ERR;
                return true;
            }
            auto* out = reinterpret_cast<int*>(lParam);
            int max = int(wParam), k = 0;
            for (int i = 0; i < n && k < max; ++i)
                if (l->item(i)->isSelected()) {
                    if (out)
                        out[k] = i;
                    ++k;
                }
            result = k;
            return true;
        }
        case LB_GETITEMDATA: {
            int i = int(wParam);
            result = (i < 0 || i >= n) ? LB_ERR : LRESULT(data(l->item(i)));
            return true;
        }
        case LB_SETITEMDATA: {
            int i = int(wParam);
            if (i < 0 || i >= n) {
                result = LB_ERR;
                return true;
            }
            l->item(i)->setData(kDataRole, qulonglong(ULONG_PTR(lParam)));
            result = LB_OKAY;
            return true;
        }
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            result = find(rec, l, int(wParam), reinterpret_cast<LPCTSTR>(lParam), msg == LB_FINDSTRINGEXACT);
            return true;
        case LB_SELECTSTRING: {
            int i = find(rec, l, int(wParam), reinterpret_cast<LPCTSTR>(lParam), false);
            if (i != LB_ERR && single(rec)) {
                quiet = true;
                l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
                quiet = false;
            }
            result = i;
            return true;
        }
        case LB_GETTOPINDEX: {
            QListWidgetItem* it = l->itemAt(QPoint(2, 2));
            result = it ? l->row(it) : 0;
            return true;
        }
        case LB_SETTOPINDEX: {
            int i = int(wParam);
            if (i < 0 || (i >= n && n > 0)) {
                result = LB_ERR;
                return true;
            }
            if (n > 0)
                l->scrollToItem(l->item(i), QAbstractItemView::PositionAtTop);
            result = LB_OKAY;
            return true;
        }
        case LB_GETCARETINDEX:
            result = l->currentRow();
            return true;
        case LB_SETCARETINDEX: {
            int i = int(wParam);
            if (i < 0 || i >= n) {
                result = LB_ERR;
                return true;
            }
            quiet = true;
            l->setCurrentRow(i, QItemSelectionModel::NoUpdate);
            quiet = false;
            result = LB_OKAY;
            return true;
        }
        case LB_GETITEMRECT: {
            int i = int(wParam);
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (i < 0 || i >= n || !r) {
                result = LB_ERR;
                return true;
            }
            QRect vr = l->visualItemRect(l->item(i));
            QPoint off = l->viewport()->mapTo(l, QPoint(0, 0));
            vr.translate(off);
            *r = RECT{vr.left(), vr.top(), vr.left() + vr.width(), vr.top() + vr.height()};
            result = LB_OKAY;
            return true;
        }
        case LB_GETITEMHEIGHT: {
            int h = n > 0 ? l->visualItemRect(l->item(std::clamp<int>(int(wParam), 0, n - 1))).height() : 0;
            if (h <= 0)
                h = l->fontMetrics().height() + 2;
            result = h;
            return true;
        }
        case LB_SETITEMHEIGHT: {
            int h = LOWORD(lParam);
            if (h <= 0 || h > 255) {
                result = LB_ERR;
                return true;
            }
            for (int i = 0; i < n; ++i)
                if ((rec.style & LBS_OWNERDRAWVARIABLE) == 0 || i == int(wParam))
                    l->item(i)->setSizeHint(QSize(l->item(i)->sizeHint().width(), h));
            result = LB_OKAY;
            return true;
        }
        case LB_SETTABSTOPS: {
            // Only boxes made with LBS_USETABSTOPS lay their text out at stops.
            auto* given = reinterpret_cast<const int*>(lParam);
            if (!tabStops || int(wParam) < 0 || (wParam > 0 && !given) || wParam > 1024) {
                result = FALSE;
                return true;
            }
            tabStops->stops.assign(given, given + wParam);
            l->viewport()->update();
            result = TRUE;
            return true;
        }
        case LB_GETHORIZONTALEXTENT:
            result = horizontalExtent;
            return true;
        case LB_SETHORIZONTALEXTENT:
            horizontalExtent = int(wParam);
            result = 0;
            return true;
        case LB_ITEMFROMPOINT: {
            QPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            QPoint vp = l->viewport()->mapFrom(l, pt);
            QListWidgetItem* it = l->itemAt(vp);
            int idx = it ? l->row(it) : std::max(0, n - 1);
            result = MAKELONG(WORD(idx), WORD(it ? 0 : 1));
            return true;
        }
        default:
            return false;
        }
    }

    UINT dlgCode(WndRecord&) override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    int ctlColorType(WndRecord&) override { return int(CTLCOLOR_LISTBOX); }

    // Focus changes are told whatever the style: LBS_NOTIFY is only about clicks.
    void afterDefault(WndRecord& rec, UINT msg, WPARAM, LPARAM) override
    {
        if (msg == WM_SETFOCUS)
            notify(rec, LBN_SETFOCUS);
        else if (msg == WM_KILLFOCUS)
            notify(rec, LBN_KILLFOCUS);
    }
};

// ==== Combo boxes ==============================================================================

class PvComboBox : public QComboBox, public WidgetHost {
public:
    using QComboBox::QComboBox;
    PVWIN_WIDGET_HOOK(QComboBox)
    bool ownerDraw = false;
    void paintEvent(QPaintEvent* e) override
    {
        if (!ownerDraw || isEditable()) {
            QComboBox::paintEvent(e);
            return;
        }
        // The frame and arrow come from the style; the current item is the parent's to draw.
        QStylePainter sp(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        opt.currentText.clear();
        sp.drawComplexControl(QStyle::CC_ComboBox, opt);
        QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        int cur = currentIndex();
        sendDrawItem(hwnd, sp, width(), height(), ODT_COMBOBOX, cur < 0 ? UINT(-1) : UINT(cur), state, edit,
                     cur < 0 ? 0 : ULONG_PTR(itemData(cur, Qt::UserRole + 1).toULongLong()));
    }
    std::function<void(bool)> onPopup;
    void showPopup() override
    {
        if (onPopup)
            onPopup(true);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (onPopup)
            onPopup(false);
    }
};

// The edit field of an editable combo box, as the window with id 1001 below the box.
class ComboEditKind : public ControlKind {
public:
    QWidget* createWidget(WndRecord&, QWidget*) override { return nullptr; }
    QLineEdit* line(WndRecord& rec) { return qobject_cast<QLineEdit*>(rec.widget); }
    CString getText(WndRecord& rec) override { return line(rec) ? fromQ(line(rec)->text()) : CString(); }
    void setText(WndRecord& rec, const CString& text) override
    {
        if (QLineEdit* l = line(rec))
            l->setText(toQ(text));
    }
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QLineEdit* l = line(rec);
        if (!l)
            return false;
        switch (msg) {
        case EM_SETSEL: {
            QString t = l->text();
            int s = int(wParam), e = int(lParam);
            if (s < 0) {
                l->deselect();
            } else {
                int a = qtIndexOf(t, s), b = e < 0 ? int(t.size()) : qtIndexOf(t, e);
                l->setSelection(a, b - a);
            }
            result = 0;
            return true;
        }
        case EM_GETSEL: {
            QString t = l->text();
            int a = l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
            int b = l->hasSelectedText() ? a + int(l->selectedText().size()) : a;
            int s = byteOffset(t, a), e = byteOffset(t, b);
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = DWORD(s);
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = DWORD(e);
            result = MAKELRESULT(s, e);
            return true;
        }
        case EM_REPLACESEL:
            l->insert(toQ(reinterpret_cast<LPCTSTR>(lParam)));
            result = 0;
            return true;
        case EM_LIMITTEXT:
            l->setMaxLength(wParam ? int(wParam) : 32767 * 1024);
            result = 0;
            return true;
        case EM_SETREADONLY:
            l->setReadOnly(wParam != 0);
            result = TRUE;
            return true;
        default:
            return false;
        }
    }
    UINT dlgCode(WndRecord&) override { return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; }
};

class ComboKind : public ControlKind {
public:
    explicit ComboKind(DWORD style) : editable((style & 0x3) != CBS_DROPDOWNLIST) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CComboBox>(); }
    bool editable;
    int fixedHeight = 0;
    bool quiet = false;
    bool dropped = false;
    int droppedHeight = 0;
    int droppedWidth = 0;
    int horizontalExtent = 0;

    QComboBox* combo(WndRecord& rec) { return qobject_cast<QComboBox*>(rec.widget); }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* c = new PvComboBox(parent);
        rec.host = c;
        HWND h = rec.hwnd;
        c->setEditable(editable);
        c->setInsertPolicy(QComboBox::NoInsert);
        if (ItemListHelper::ownerDraw(rec.style, true)) {
            c->ownerDraw = true;
            c->setItemDelegate(new OwnerDrawDelegate(c, h, ODT_COMBOBOX));
        }
        if (editable && c->lineEdit()) {
            c->setCompleter(nullptr);
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, &life, [this, h] {
                if (WndRecord* r = record(h)) {
                    notify(*r, CBN_EDITUPDATE);
                    notify(*r, CBN_EDITCHANGE);
                }
            });
        }
        QObject::connect(c, &QComboBox::currentIndexChanged, &life, [this, h](int) {
            WndRecord* r = record(h);
            if (r && !quiet)
                notify(*r, CBN_SELCHANGE);
        });
        // The widget may outlive the window (it is deleted later): the kind is found through
        // the window, so a list closing after the window went reaches nothing of it.
        c->onPopup = [h](bool open) {
            WndRecord* r = record(h);
            auto* kind = r ? dynamic_cast<ComboKind*>(r->kind.get()) : nullptr;
            if (!kind)
                return;
            kind->dropped = open;
            kind->notify(*r, open ? CBN_DROPDOWN : CBN_CLOSEUP);
        };
        return c;
    }

    void adjustRect(WndRecord& rec, RECT& rect) override
    {
        // The template's height includes the drop-down list; the control shows one line.
        QComboBox* c = combo(rec);
        int h = c ? c->sizeHint().height() : 22;
        int given = rect.bottom - rect.top;
        if (given > h) {
            droppedHeight = given;
            rect.bottom = rect.top + h;
        }
    }

    ULONG_PTR data(QComboBox* c, int i) { return ULONG_PTR(c->itemData(i, kDataRole).toULongLong()); }

    int find(WndRecord& rec, QComboBox* c, int startAfter, LPCTSTR what, bool exact)
    {
        int n = c->count();
        if (n == 0 || !what)
            return CB_ERR;
        bool byData = ItemListHelper::ownerData(rec.style, true);
        // Items that are only data are looked for by their value, never read as text.
        QString q = byData ? QString() : toQ(what);
        int start = (startAfter < -1 || startAfter >= n) ? -1 : startAfter;
        for (int k = 1; k <= n; ++k) {
            int i = (start + k) % n;
            if (byData) {
                if (data(c, i) == ULONG_PTR(what))
                    return i;
                continue;
            }
            const QString t = c->itemText(i);
            if (exact ? compareNoCase(t, q) == 0 : t.startsWith(q, Qt::CaseInsensitive))
                return i;
        }
        return CB_ERR;
    }

    void select(QComboBox* c, int i)
    {
        quiet = true;
        c->setCurrentIndex(i);
        if (i < 0 && c->isEditable())
            c->setEditText(QString());
        quiet = false;
    }

    void sendDelete(WndRecord& rec, int index, ULONG_PTR itemData)
    {
        if (!ItemListHelper::ownerDraw(rec.style, true))
            return;
        DELETEITEMSTRUCT dis{ODT_COMBOBOX, rec.id, UINT(index), rec.hwnd, itemData};
        SendMessage(rec.parent, WM_DELETEITEM, rec.id, reinterpret_cast<LPARAM>(&dis));
    }

    CString getText(WndRecord& rec) override
    {
        QComboBox* c = combo(rec);
        if (!c)
            return CString();
        return fromQ(c->isEditable() ? c->currentText() : (c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString()));
    }

    void setText(WndRecord& rec, const CString& text) override
    {
        QComboBox* c = combo(rec);
        if (!c)
            return;
        if (c->isEditable()) {
            quiet = true;
            c->setEditText(toQ(text));
            quiet = false;
        } else {
            int i = c->findText(toQ(text), Qt::MatchFixedString);
            if (i >= 0)
                select(c, i);
        }
    }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QComboBox* c = combo(rec);
        if (!c)
            return false;
        bool byData = ItemListHelper::ownerData(rec.style, true);
        int n = c->count();
        switch (msg) {
        case WM_CREATE:
            if (c->isEditable() && c->lineEdit())
                adoptWidget(c->lineEdit(), rec.hwnd, IDC_COMBOEDIT, "Edit", std::make_unique<ComboEditKind>());
            result = 0;
            return true;
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            QString t = byData ? QString() : toQ(reinterpret_cast<LPCTSTR>(lParam));
            ULONG_PTR d = byData ? ULONG_PTR(lParam) : 0;
            int pos = n;
            if (msg == CB_INSERTSTRING) {
                pos = int(wParam) < 0 || int(wParam) > n ? n : int(wParam);
            } else if (rec.style & CBS_SORT) {
                for (pos = 0; pos < n; ++pos) {
                    int cmp;
                    if (byData) {
                        COMPAREITEMSTRUCT cis{ODT_COMBOBOX, rec.id, rec.hwnd, UINT(pos), data(c, pos), UINT(-1), d, 0};
                        cmp = -int(SendMessage(rec.parent, WM_COMPAREITEM, rec.id, reinterpret_cast<LPARAM>(&cis)));
                    } else {
                        cmp = compareNoCase(t, c->itemText(pos));
                    }
                    if (cmp < 0)
                        break;
                }
            }
            quiet = true;
            int keep = c->currentIndex();
            c->insertItem(pos, t);
            c->setItemData(pos, qulonglong(d), kDataRole);
            if (ItemListHelper::ownerDraw(rec.style, true)) {
                if ((rec.style & CBS_OWNERDRAWVARIABLE) || fixedHeight == 0)
                    fixedHeight = measureItem(rec, ODT_COMBOBOX, UINT(pos), d);
                if (fixedHeight > 0)
                    c->setItemData(pos, QSize(0, fixedHeight), Qt::SizeHintRole);
            }
            // Adding an item to an empty box does not select it.
            if (keep < 0)
                c->setCurrentIndex(-1);
            quiet = false;
            result = pos;
            return true;
        }
        case CB_DELETESTRING: {
            int i = int(wParam);
            if (i < 0 || i >= n) {
                result = CB_ERR;
                return true;
            }
            ULONG_PTR d = data(c, i);
            quiet = true;
            // The selected entry gone leaves no selection (the toolkit would select its
            // neighbour); an editable box keeps its text.
            const bool wasCurrent = c->currentIndex() == i;
            const QString text = c->isEditable() ? c->currentText() : QString();
            c->removeItem(i);
            if (wasCurrent && c->currentIndex() != -1) {
                c->setCurrentIndex(-1);
                if (c->isEditable())
                    c->setEditText(text);
            }
            quiet = false;
            sendDelete(rec, i, d);
            result = c->count();
            return true;
        }
        case CB_RESETCONTENT: {
            std::vector<ULONG_PTR> all;
            for (int i = 0; i < n; ++i)
                all.push_back(data(c, i));
            quiet = true;
            c->clear();
            if (c->isEditable())
                c->setEditText(QString());
            quiet = false;
            for (int i = 0; i < int(all.size()); ++i)
                sendDelete(rec, i, all[size_t(i)]);
            result = CB_OKAY;
            return true;
        }
        case CB_GETCOUNT:
            result = n;
            return true;
        case CB_GETCURSEL:
            result = c->currentIndex() >= 0 ? c->currentIndex() : CB_ERR;
            return true;
        case CB_SETCURSEL: {
            int i = int(wParam);
            if (i < 0 || i >= n) {
                select(c, -1);
                result = CB_ERR;
            } else {
                select(c, i);
                result = i;
            }
            return true;
        }
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN: {
            int i = int(wParam);
            if (i < 0 || i >= n) {
                result = CB_ERR;
                return true;
            }
            if (byData) {
                ULONG_PTR d = data(c, i);
                if (msg == CB_GETLBTEXT && lParam)
                    std::memcpy(reinterpret_cast<void*>(lParam), &d, sizeof(d));
                result = sizeof(ULONG_PTR);
                return true;
            }
            CString s = fromQ(c->itemText(i));
            result = msg == CB_GETLBTEXT ? copyOut(s, lParam) : s.GetLength();
            return true;
        }
        case CB_GETITEMDATA: {
            int i = int(wParam);
            result = (i < 0 || i >= n) ? CB_ERR : LRESULT(data(c, i));
            return true;
        }
        case CB_SETITEMDATA: {
            int i = int(wParam);
            if (i < 0 || i >= n) {
                result = CB_ERR;
                return true;
            }
            c->setItemData(i, qulonglong(ULONG_PTR(lParam)), kDataRole);
            result = CB_OKAY;
            return true;
        }
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            result = find(rec, c, int(wParam), reinterpret_cast<LPCTSTR>(lParam), msg == CB_FINDSTRINGEXACT);
            return true;
        case CB_SELECTSTRING: {
            int i = find(rec, c, int(wParam), reinterpret_cast<LPCTSTR>(lParam), false);
            if (i != CB_ERR)
                select(c, i);
            result = i;
            return true;
        }
        case CB_GETEDITSEL: {
            int s = 0, e = 0;
            if (QLineEdit* le = c->lineEdit()) {
                QString t = le->text();
                int a = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
                int b = le->hasSelectedText() ? a + int(le->selectedText().size()) : a;
                s = byteOffset(t, a);
                e = byteOffset(t, b);
            }
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = DWORD(s);
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = DWORD(e);
            result = MAKELRESULT(s, e);
            return true;
        }
        case CB_SETEDITSEL: {
            QLineEdit* le = c->lineEdit();
            if (!le) {
                result = CB_ERR;
                return true;
            }
            QString t = le->text();
            int s = short(LOWORD(lParam)), e = short(HIWORD(lParam));
            if (s < 0) {
                le->deselect();
            } else {
                int a = qtIndexOf(t, s), b = e < 0 ? int(t.size()) : qtIndexOf(t, e);
                le->setSelection(a, b - a);
            }
            result = TRUE;
            return true;
        }
        case CB_LIMITTEXT:
            if (QLineEdit* le = c->lineEdit())
                le->setMaxLength(wParam ? int(wParam) : 32767 * 1024);
            result = TRUE;
            return true;
        case CB_SHOWDROPDOWN:
            if (wParam)
                c->showPopup();
            else
                c->hidePopup();
            result = TRUE;
            return true;
        case CB_GETDROPPEDSTATE:
            result = dropped;
            return true;
        case CB_GETDROPPEDCONTROLRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (r && rec.widget) {
                QPoint g = rec.widget->mapToGlobal(QPoint(0, 0));
                *r = RECT{g.x(), g.y(), g.x() + rec.widget->width(),
                          g.y() + std::max(droppedHeight, rec.widget->height())};
            }
            result = TRUE;
            return true;
        }
        case CB_GETDROPPEDWIDTH:
            result = droppedWidth > 0 ? droppedWidth : (rec.widget ? rec.widget->width() : 0);
            return true;
        case CB_SETDROPPEDWIDTH:
            droppedWidth = int(wParam);
            if (c->view())
                c->view()->setMinimumWidth(droppedWidth);
            result = droppedWidth;
            return true;
        case CB_GETITEMHEIGHT:
            result = c->fontMetrics().height() + 2;
            return true;
        case CB_SETITEMHEIGHT:
            result = 0;
            return true;
        case CB_GETTOPINDEX:
            result = 0;
            return true;
        case CB_SETTOPINDEX:
            result = (int(wParam) >= 0 && int(wParam) < n) ? 0 : CB_ERR;
            return true;
        case CB_GETHORIZONTALEXTENT:
            result = horizontalExtent;
            return true;
        case CB_SETHORIZONTALEXTENT:
            horizontalExtent = int(wParam);
            result = 0;
            return true;
        default:
            return false;
        }
    }

    // While its list is open, the box keeps Enter and Esc (they close the list).
    UINT dlgCode(WndRecord&) override { return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped ? DLGC_WANTALLKEYS : 0); }

    void afterDefault(WndRecord& rec, UINT msg, WPARAM, LPARAM) override
    {
        if (msg == WM_SETFOCUS)
            notify(rec, CBN_SETFOCUS);
        else if (msg == WM_KILLFOCUS)
            notify(rec, CBN_KILLFOCUS);
    }
};

// ==== Scroll bars ==============================================================================

class PvScrollBar : public QScrollBar, public WidgetHost {
public:
    using QScrollBar::QScrollBar;
    PVWIN_WIDGET_HOOK(QScrollBar)
};

class ScrollBarKind : public ControlKind {
public:
    explicit ScrollBarKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CScrollBar>(); }
    bool windowBar = false;  // a window's own bar: tells that window, with no bar handle
    int nMin = 0, nMax = 100, nPos = 0;
    UINT nPage = 0;
    bool quiet = false;

    QScrollBar* bar(WndRecord& rec) { return qobject_cast<QScrollBar*>(rec.widget); }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* b = new PvScrollBar((rec.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
        rec.host = b;
        HWND h = rec.hwnd;
        QObject::connect(b, &QAbstractSlider::actionTriggered, &life, [this, h](int action) { onAction(h, action); });
        QObject::connect(b, &QAbstractSlider::sliderReleased, &life, [this, h] {
            WndRecord* r = record(h);
            QScrollBar* sb = r ? bar(*r) : nullptr;
            if (!r || !sb)
                return;
            int pos = trackPos;
            show(*r);
            send(*r, SB_THUMBPOSITION, pos);
            send(*r, SB_ENDSCROLL, 0);
        });
        show(rec);
        return b;
    }

    int trackPos = 0;

    void send(WndRecord& rec, UINT code, int pos)
    {
        UINT msg = (rec.style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(rec.parent, msg, MAKEWPARAM(code, WORD(short(pos))),
                    windowBar ? 0 : reinterpret_cast<LPARAM>(rec.hwnd));
    }

    void onAction(HWND h, int action)
    {
        WndRecord* r = record(h);
        QScrollBar* sb = r ? bar(*r) : nullptr;
        if (!r || !sb || quiet)
            return;
        int wanted = sb->sliderPosition();
        // The program moves the bar itself (SetScrollPos) in answer to the message.
        quiet = true;
        sb->setSliderPosition(toQt(nPos));
        quiet = false;
        UINT code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: return;
        }
        trackPos = fromQt(wanted);
        // The position travels only with the thumb's messages.
        send(*r, code, code == SB_THUMBTRACK ? trackPos : 0);
        if (code != SB_THUMBTRACK)
            send(*r, SB_ENDSCROLL, 0);
    }

    int limit() const { return nPage > 0 ? std::max(nMin, nMax - int(nPage) + 1) : nMax; }
    int toQt(int v) const { return v; }
    int fromQt(int v) const { return v; }

    void show(WndRecord& rec)
    {
        QScrollBar* sb = bar(rec);
        if (!sb)
            return;
        quiet = true;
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
            if (si->fMask & SIF_PAGE)
                nPage = std::min<UINT>(si->nPage, UINT(std::max(0, nMax - nMin + 1)));
            if (si->fMask & SIF_POS)
                nPos = si->nPos;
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

// ==== Up-down ==================================================================================

class PvUpDown : public QWidget, public WidgetHost {
public:
    using QWidget::QWidget;
    PVWIN_WIDGET_HOOK(QWidget)
};

class UpDownKind : public ControlKind {
public:
    explicit UpDownKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CSpinButtonCtrl>(); }
    int lower = 100, upper = 0;  // the control's classic default range runs downwards
    int pos = 0;
    int base = 10;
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
        up->setAutoRepeat(true);
        down->setAutoRepeat(true);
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
        QObject::connect(up, &QToolButton::clicked, &life, [this, h] { step(h, +1); });
        QObject::connect(down, &QToolButton::clicked, &life, [this, h] { step(h, -1); });
        w->setFocusPolicy(Qt::NoFocus);
        return w;
    }

    void afterCreate(WndRecord& rec)
    {
        if ((rec.style & UDS_AUTOBUDDY) && !buddy)
            setBuddy(rec, GetWindow(rec.hwnd, GW_HWNDPREV));
    }

    void setBuddy(WndRecord& rec, HWND b)
    {
        buddy = b;
        if (!b || !(rec.style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
            return;
        // The arrows sit against the buddy, which gives up their width.
        QWidget* bw = widgetOf(b);
        if (!bw || !rec.widget)
            return;
        QRect g = bw->geometry();
        int w = std::max(rec.widget->width(), 16);
        if (rec.style & UDS_ALIGNRIGHT) {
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
        if (base == 16)
            s.Format("0x%04X", pos);
        else if (rec.style & UDS_NOTHOUSANDS || std::abs(pos) < 1000)
            s.Format("%d", pos);
        else {
            CString digits;
            digits.Format("%d", std::abs(pos));
            CString grouped;
            int n = digits.GetLength();
            for (int i = 0; i < n; ++i) {
                grouped += digits[i];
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
        if (!buddy || !(rec.style & UDS_SETBUDDYINT))
            return true;
        char buf[64] = {0};
        GetWindowText(buddy, buf, sizeof(buf));
        CString s(buf);
        s.Remove(',');
        s.Trim();
        if (s.IsEmpty())
            return false;
        char* end = nullptr;
        long v = std::strtol(s, &end, base == 16 ? 16 : 10);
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
        readBuddy(*r, current);
        int delta = lower <= upper ? dir : -dir;
        NMUPDOWN nm{{h, r->id, UDN_DELTAPOS}, current, delta};
        if (notifyParent(h, nm.hdr))
            return;  // the parent refused the change
        r = record(h);
        if (!r)
            return;
        int lo = std::min(lower, upper), hi = std::max(lower, upper);
        int next = current + nm.iDelta;
        if (next > hi)
            next = (r->style & UDS_WRAP) ? lo : hi;
        else if (next < lo)
            next = (r->style & UDS_WRAP) ? hi : lo;
        pos = next;
        showInBuddy(*r);
        UINT msg = (r->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        SendMessage(r->parent, msg, MAKEWPARAM(SB_THUMBPOSITION, WORD(short(pos))), reinterpret_cast<LPARAM>(h));
        SendMessage(r->parent, msg, MAKEWPARAM(SB_ENDSCROLL, WORD(short(pos))), reinterpret_cast<LPARAM>(h));
    }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (msg) {
        case UDM_SETRANGE:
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
            pos = std::clamp(v, std::min(lower, upper), std::max(lower, upper));
            showInBuddy(rec);
            result = old;
            return true;
        }
        case UDM_GETPOS:
        case UDM_GETPOS32: {
            int v = pos;
            bool ok = readBuddy(rec, v);
            if (ok && (v < std::min(lower, upper) || v > std::max(lower, upper)))
                ok = false;
            if (ok)
                pos = v;
            if (msg == UDM_GETPOS32) {
                if (lParam)
                    *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
                result = pos;
            } else {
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

// ==== Progress =================================================================================

class PvProgressBar : public QProgressBar, public WidgetHost {
public:
    using QProgressBar::QProgressBar;
    PVWIN_WIDGET_HOOK(QProgressBar)
};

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
        p->setRange(lo, std::max(lo, hi));
        p->setValue(std::clamp(pos, lo, std::max(lo, hi)));
    }
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* p = qobject_cast<QProgressBar*>(rec.widget);
        switch (msg) {
        case PBM_SETRANGE:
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

// ==== Tab control ==============================================================================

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
        if (!bar || !frame)
            return;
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
    bool quiet = false;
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

    int barHeight() const { return bar ? std::max(bar->sizeHint().height(), 20) : 20; }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (!bar)
            return false;
        int n = bar->count();
        // The bar's height follows its tabs (none: no height).
        struct Place {
            PvTabWidget* w;
            ~Place()
            {
                if (w)
                    w->place();
            }
        } place{msg == TCM_INSERTITEM || msg == TCM_SETITEM || msg == TCM_DELETEITEM || msg == TCM_DELETEALLITEMS
                    ? dynamic_cast<PvTabWidget*>(rec.widget) : nullptr};
        switch (msg) {
        case TCM_GETITEMCOUNT:
            result = n;
            return true;
        case TCM_INSERTITEM: {
            auto* item = reinterpret_cast<TCITEM*>(lParam);
            int at = std::clamp(int(wParam), 0, n);
            quiet = true;
            // The bar reads "&" and "&&" as the classic control does: the text goes as given.
            int i = bar->insertTab(at, item && (item->mask & TCIF_TEXT) && item->pszText
                                           ? toQ(item->pszText) : QString());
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
                if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
                    QByteArray t = bar->tabText(i).toUtf8();
                    int len = std::min<int>(int(t.size()), item->cchTextMax - 1);
                    std::memcpy(item->pszText, t.constData(), size_t(len));
                    item->pszText[len] = 0;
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

// ==== Tooltips =================================================================================

class PvToolTipHost : public QWidget, public WidgetHost {
public:
    using QWidget::QWidget;
    PVWIN_WIDGET_HOOK(QWidget)
};

struct Tool {
    HWND hwnd;      // window the tool belongs to
    UINT_PTR id;    // the control's handle (TTF_IDISHWND) or an id
    UINT flags;
    RECT rect;
    CString text;
    bool callback;
};

class ToolTipKind;

// Watches the windows that have tools and shows the tip when the toolkit asks for one.
class ToolTipWatcher : public QObject {
public:
    ToolTipKind* kind = nullptr;
    HWND tipHwnd = nullptr;
    bool eventFilter(QObject* obj, QEvent* e) override;
};

class ToolTipKind : public ControlKind {
public:
    explicit ToolTipKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CToolTipCtrl>(); }
    std::vector<Tool> tools;
    bool active = true;
    int maxWidth = -1;
    int delays[4] = {500, 100, 5000, 500};
    ToolTipWatcher* watcher = nullptr;
    HWND self = nullptr;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* w = new PvToolTipHost(parent);
        rec.host = w;
        w->hide();
        self = rec.hwnd;
        watcher = new ToolTipWatcher;
        watcher->setParent(w);
        watcher->kind = this;
        watcher->tipHwnd = rec.hwnd;
        return w;
    }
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
        return widgetOf((t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd);
    }

    // The text of a tool, asking its window for callback texts.
    CString textOf(Tool& t)
    {
        if (!t.callback)
            return t.text;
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
        info.szText[sizeof(info.szText) - 1] = 0;
        return CString(info.szText);
    }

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
            if (QWidget* w = toolWidget(t)) {
                w->installEventFilter(watcher);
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
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (text.isEmpty())
                return true;
            // A font set on the tooltip control (WM_SETFONT) is the font of its tips.
            WndRecord* me = record(self);
            QWidget* host = widgetOf(self);
            const bool ownFont = me && me->font && host;
            const QFont before = QToolTip::font();
            const QFont font = ownFont ? host->font() : before;
            text = wrapToolTipText(text, maxWidth, font);
            if (ownFont)
                QToolTip::setFont(font);
            QToolTip::showText(global, text, w, QRect(), delays[TTDT_AUTOPOP]);
            if (ownFont)
                QToolTip::setFont(before);
            return true;
        }
        return false;
    }
};

// A list box with LBS_WANTKEYBOARDINPUT lets its parent act on keys first (WM_VKEYTOITEM),
// and on typed characters when its items are data only (WM_CHARTOITEM). The answer -2 ends
// the key, -1 leaves it to the box, another value moves the caret (and a single selection)
// to that item as the user's own move does. True when the box's own handling must not run.
bool parentTakesListKey(QListWidget* l, HWND h, QKeyEvent* e)
{
    WndRecord* r = record(h);
    if (!r || !(r->style & LBS_WANTKEYBOARDINPUT) || !r->parent)
        return false;
    auto moveTo = [&](LRESULT index) {
        WndRecord* rr = record(h);
        if (!rr || index < 0 || index >= l->count())
            return;
        bool single = !(rr->style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL));
        l->setCurrentRow(int(index), single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
        l->scrollToItem(l->item(int(index)));
    };
    auto caret = [&] { return WORD(std::max(0, l->currentRow())); };
    bool done = false;
    if (UINT vk = vkFromKey(e->key(), int(e->modifiers()))) {
        LRESULT answer = SendMessage(r->parent, WM_VKEYTOITEM, MAKEWPARAM(WORD(vk), caret()), reinterpret_cast<LPARAM>(h));
        if (!IsWindow(h))
            return true;
        if (answer == -2 || answer >= 0)
            done = true;
        moveTo(answer);
    }
    r = record(h);
    QString text = e->text();
    if (r && r->parent && ItemListHelper::ownerData(r->style, false) && !text.isEmpty() && text.at(0).isPrint()) {
        LRESULT answer = SendMessage(r->parent, WM_CHARTOITEM, MAKEWPARAM(WORD(text.at(0).unicode()), caret()),
                                     reinterpret_cast<LPARAM>(h));
        if (!IsWindow(h))
            return true;
        done = done || answer != -1;
        moveTo(answer);
    }
    return done;
}

bool ToolTipWatcher::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::ToolTip && kind && IsWindow(tipHwnd)) {
        auto* he = static_cast<QHelpEvent*>(e);
        if (auto* w = qobject_cast<QWidget*>(obj))
            return kind->showFor(w, he->pos(), he->globalPos());
    }
    return false;
}

}  // namespace

HWND createWindowScrollBar(HWND owner, int bar)
{
    auto kind = std::make_unique<ScrollBarKind>(0);
    kind->windowBar = true;
    DWORD style = WS_CHILD | (bar == SB_VERT ? SBS_VERT : SBS_HORZ);
    HWND h = createWindow(nullptr, 0, "SCROLLBAR", "", style, RECT{0, 0, 0, 0}, owner, 0, nullptr);
    WndRecord* r = record(h);
    if (!r)
        return nullptr;
    if (auto* k = dynamic_cast<ScrollBarKind*>(r->kind.get()))
        k->windowBar = true;
    // The window's own bars are not among its child windows.
    if (WndRecord* p = record(owner)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), h), c.end());
    }
    return h;
}

void registerStandardKinds()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerKind("BUTTON", [](DWORD s) { return std::make_unique<ButtonKind>(s); });
    registerKind("EDIT", [](DWORD s) { return std::make_unique<EditKind>(s); });
    registerKind("STATIC", [](DWORD s) { return std::make_unique<StaticKind>(s); });
    registerKind("LISTBOX", [](DWORD s) { return std::make_unique<ListBoxKind>(s); });
    registerKind("COMBOBOX", [](DWORD s) { return std::make_unique<ComboKind>(s); });
    registerKind("SCROLLBAR", [](DWORD s) { return std::make_unique<ScrollBarKind>(s); });
    registerKind("msctls_updown32", [](DWORD s) { return std::make_unique<UpDownKind>(s); });
    registerKind("msctls_progress32", [](DWORD s) { return std::make_unique<ProgressKind>(s); });
    registerKind("SysTabControl32", [](DWORD s) { return std::make_unique<TabKind>(s); });
    registerKind("tooltips_class32", [](DWORD s) { return std::make_unique<ToolTipKind>(s); });
    registerMoreKinds();
}

}  // namespace pvwin

using namespace pvwin;

// ==== Control classes ==========================================================================

IMPLEMENT_DYNAMIC(CButton, CWnd)
BEGIN_MESSAGE_MAP(CButton, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

IMPLEMENT_DYNAMIC(CEdit, CWnd)
BEGIN_MESSAGE_MAP(CEdit, CWnd)
END_MESSAGE_MAP()

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    nStartChar = int(s);
    nEndChar = int(e);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, WPARAM(nStartChar), nEndChar);
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    if (!lpszBuffer || nMaxLength < int(sizeof(WORD)))
        return 0;
    WORD size = WORD(std::min(nMaxLength, 0xFFFF));
    std::memcpy(lpszBuffer, &size, sizeof(size));
    return int(SendMessage(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

IMPLEMENT_DYNAMIC(CStatic, CWnd)
BEGIN_MESSAGE_MAP(CStatic, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

IMPLEMENT_DYNAMIC(CListBox, CWnd)
BEGIN_MESSAGE_MAP(CListBox, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_COMPAREITEM_REFLECT()
    ON_WM_DELETEITEM_REFLECT()
    ON_WM_VKEYTOITEM_REFLECT()
    ON_WM_CHARTOITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    int n = GetTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    char* buf = rString.GetBuffer(n + 1);
    int got = GetText(nIndex, buf);
    rString.ReleaseBuffer(got < 0 ? 0 : got);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD r = DWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(short(pt.x)), WORD(short(pt.y)))));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
int CListBox::VKeyToItem(UINT, UINT) { return -1; }
int CListBox::CharToItem(UINT, UINT) { return -1; }

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
BEGIN_MESSAGE_MAP(CComboBox, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_COMPAREITEM_REFLECT()
    ON_WM_DELETEITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    int n = GetLBTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    char* buf = rString.GetBuffer(n + 1);
    int got = GetLBText(nIndex, buf);
    rString.ReleaseBuffer(got < 0 ? 0 : got);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SendMessage(SBM_SETRANGE, WPARAM(nMinPos), nMaxPos);
    (void)bRedraw;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->fMask = nMask;
    return BOOL(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
}

int CScrollBar::GetScrollLimit()
{
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(&si, SIF_ALL);
    return si.nPage > 0 ? std::max(si.nMin, si.nMax - int(si.nPage) + 1) : si.nMax;
}

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}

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

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(nItem, &item);
}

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
    if (lpRectTool && nIDTool) {
        ti.hwnd = pWnd->m_hWnd;
        ti.uId = nIDTool;
        ti.rect = *lpRectTool;
    } else {
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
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
    auto* k = r ? dynamic_cast<ToolTipKind*>(r->kind.get()) : nullptr;
    if (!k || !pWnd)
        return;
    HWND owner = nIDTool ? pWnd->m_hWnd : (::GetParent(pWnd->m_hWnd) ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd);
    UINT_PTR id = nIDTool ? nIDTool : reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    if (Tool* t = k->findTool(owner, id))
        str = k->textOf(*t);
}

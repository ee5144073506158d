// Combo boxes ("COMBOBOX"): simple, drop-down and drop-down list boxes, the edit field as a
// window of its own, owner drawing, and CComboBox. List boxes share the item helpers of
// ControlsInternal.h; the other controls are in their own files (see Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>
#include <cstring>
#include <vector>

namespace pvwin {

namespace {

// The Qt widget behind a combo box window. It leaves its work to QComboBox except in two places:
// the closed field of an owner-drawn box without an edit field, which the parent paints, and the
// opening and closing of the list, which onPopup reports to ComboKind.
class PvComboBox : public QComboBox, public WidgetHost {
public:
    using QComboBox::QComboBox;
    PVWIN_WIDGET_HOOK(QComboBox)
    bool ownerDraw = false;
    void paintEvent(QPaintEvent* e) override
    {
        // An editable owner-drawn box still paints through Qt, because its field is a line edit
        // showing text; the parent then draws just the list rows, through the delegate set in
        // createWidget.
        if (!ownerDraw || isEditable()) {
            QComboBox::paintEvent(e);
            return;
        }
        // The frame and arrow come from the style; the current item is the parent's to draw.
        QStylePainter sp(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // With the text cleared, a style that paints it together with the frame has nothing to put
        // under the parent's drawing.
        opt.currentText.clear();
        sp.drawComplexControl(QStyle::CC_ComboBox, opt);
        QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        // ODS_COMBOBOXEDIT tells the parent that it draws the closed field and not a list row.
        // Focus shows as a selected item, so both flags are set together.
        UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        // Without a selection the parent still gets the request, with item id UINT(-1) and data 0,
        // so that it can paint an empty field. Handlers must test the id before using the data.
        int cur = currentIndex();
        sendDrawItem(hwnd, sp, width(), height(), ODT_COMBOBOX, cur < 0 ? UINT(-1) : UINT(cur), state, edit,
                     cur < 0 ? 0 : ULONG_PTR(itemData(cur, Qt::UserRole + 1).toULongLong()));
    }
    // Empty until createWidget sets it, hence the tests before the calls. It gets true before the
    // list opens and false once it is closed or has failed to open.
    std::function<void(bool)> onPopup;
    void showPopup() override
    {
        // The report comes before the list is built, so a parent that fills the box on
        // CBN_DROPDOWN sees its new items in the list that opens.
        if (onPopup)
            onPopup(true);
        QComboBox::showPopup();
        // A list without items does not open: the box does not wait for it to close, keeping
        // the keys (Escape, Return, Tab) from its dialog.
        if (onPopup && !view()->window()->isVisible())
            onPopup(false);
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
    // Nothing to create: the line edit already belongs to the QComboBox, and ComboKind hands it
    // over with adoptWidget on WM_CREATE.
    QWidget* createWidget(WndRecord&, QWidget*) override { return nullptr; }
    QLineEdit* line(WndRecord& rec) { return qobject_cast<QLineEdit*>(rec.widget); }
    CString getText(WndRecord& rec) override { return line(rec) ? fromQ(line(rec)->text()) : CString(); }
    // QLineEdit::setText does not emit textEdited, the signal ComboKind listens to, so text set by
    // the program sends the parent no CBN_EDITUPDATE or CBN_EDITCHANGE.
    void setText(WndRecord& rec, const CString& text) override
    {
        if (QLineEdit* l = line(rec))
            l->setText(toQ(text));
    }
    // Answers the edit messages on the line edit. True means handled with result filled in; false
    // leaves the message to the caller, also when the line edit is missing.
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
                // The message counts in bytes and Qt in characters, so both ends are converted. A
                // negative end means the end of the text: 0 and -1 select everything, as a = 0 and
                // b = the text's size. setSelection takes a length, hence b - a.
                int a = qtIndexOf(t, s), b = e < 0 ? int(t.size()) : qtIndexOf(t, e);
                l->setSelection(a, b - a);
            }
            result = 0;
            return true;
        }
        case EM_GETSEL: {
            QString t = l->text();
            // Without a selection both ends are the cursor position, which is how callers read the
            // caret.
            int a = l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
            int b = l->hasSelectedText() ? a + int(l->selectedText().size()) : a;
            int s = byteOffset(t, a), e = byteOffset(t, b);
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = DWORD(s);
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = DWORD(e);
            // The packed result keeps 16 bits for each end: an offset of 70000 comes back as 4464.
            // The two pointers receive the full values.
            result = MAKELRESULT(s, e);
            return true;
        }
        case EM_REPLACESEL:
            // QLineEdit::insert first removes the selected text, so this replaces the selection,
            // or inserts at the cursor when there is none.
            l->insert(toQ(reinterpret_cast<LPCTSTR>(lParam)));
            result = 0;
            return true;
        case EM_LIMITTEXT:
            // Zero asks for the largest limit, here 32767 * 1024 = 33553408 characters, and must
            // not reach Qt as a limit of zero, which would block all typing.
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
    // DLGC_HASSETSEL lets a dialog select the whole text when the focus arrives by Tab. Tab itself
    // is not claimed, so it keeps moving between the controls.
    UINT dlgCode(WndRecord&) override { return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; }
};

// Translates the CB_ messages into calls on the Qt box, and the box's signals into CBN_
// notifications. Item text and data live in the QComboBox itself, the data under kDataRole; the
// fields here hold what Qt has no place for. Messages may arrive when the widget is gone, so the
// combo pointer is tested before use.
class ComboKind : public ControlKind {
public:
    // The two low style bits hold the box type as a number, not as separate flags: CBS_SIMPLE is
    // 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3. They are compared as a whole, since testing single
    // bits would take 1 or 2 for part of 3.
    explicit ComboKind(DWORD style) : editable((style & 0x3) != CBS_DROPDOWNLIST) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CComboBox>(); }
    bool editable;
    // Row height of an owner-drawn list as the parent measured it, 0 until the first item is
    // added.
    int fixedHeight = 0;
    // Set while the code itself changes the items or the index, so that the currentIndexChanged
    // handler sends no CBN_SELCHANGE; that notification is for the user's choice. It is a flag and
    // not a counter: an inner block that resets it would end the silence of the outer one, so such
    // blocks must not be nested.
    bool quiet = false;
    // Follows the onPopup reports. CB_GETDROPPEDSTATE returns it, and dlgCode uses it to claim all
    // keys while the list is open.
    bool dropped = false;
    // Full height asked for at creation, list included; 0 if it was no taller than the one line.
    int droppedHeight = 0;
    // Zero means not set; CB_GETDROPPEDWIDTH then answers with the width of the box.
    int droppedWidth = 0;
    int horizontalExtent = 0;

    QComboBox* combo(WndRecord& rec) { return qobject_cast<QComboBox*>(rec.widget); }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* c = new PvComboBox(parent);
        rec.host = c;
        HWND h = rec.hwnd;
        c->setEditable(editable);
        // By default Qt adds typed text to the list when Return is pressed; the items here change
        // by messages alone.
        c->setInsertPolicy(QComboBox::NoInsert);
        if (ItemListHelper::ownerDraw(rec.style, true)) {
            c->ownerDraw = true;
            // The delegate passes the drawing of the list rows on to the parent window. The
            // QComboBox takes ownership of it.
            c->setItemDelegate(new OwnerDrawDelegate(c, h, ODT_COMBOBOX));
        }
        if (editable && c->lineEdit()) {
            // Qt's own completer would finish words while the user types and so change the text
            // behind the parent's back.
            c->setCompleter(nullptr);
            // textEdited fires for the user's edits and not for setText. The lambda keeps the
            // handle and looks the record up again, as the window may have gone; the connection
            // ends with life, which guards the captured this.
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, &life, [this, h] {
                if (WndRecord* r = record(h)) {
                    notify(*r, CBN_EDITUPDATE);
                    notify(*r, CBN_EDITCHANGE);
                }
            });
        }
        // The signal comes for changes by the user and by code alike; quiet tells them apart.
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
            // Set before the notification, so a handler that asks for CB_GETDROPPEDSTATE gets the
            // new state.
            kind->dropped = open;
            kind->notify(*r, open ? CBN_DROPDOWN : CBN_CLOSEUP);
        };
        return c;
    }

    void adjustRect(WndRecord& rec, RECT& rect) override
    {
        // The template's height includes the drop-down list; the control shows one line.
        QComboBox* c = combo(rec);
        // With a one-line height of 22, a rectangle 100 high stores 100 in droppedHeight and
        // shrinks to 22, its top unchanged. A rectangle of 22 or less stays as it is.
        int h = c ? c->sizeHint().height() : 22;
        int given = rect.bottom - rect.top;
        if (given > h) {
            droppedHeight = given;
            rect.bottom = rect.top + h;
        }
    }

    ULONG_PTR data(QComboBox* c, int i) { return ULONG_PTR(c->itemData(i, kDataRole).toULongLong()); }

    // Looks through the whole list once, from the item after startAfter and round past the end, so
    // startAfter itself comes last. With 5 items and startAfter 3 the order is 4, 0, 1, 2, 3. A
    // start of -1, or one out of range, begins at item 0. Returns CB_ERR if nothing matches.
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
                // Here the pointer argument is the value itself and must not be dereferenced;
                // exact makes no difference.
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

    // Changes the selection without CBN_SELCHANGE. Index -1 removes it, and in an editable box
    // empties the edit field too.
    void select(QComboBox* c, int i)
    {
        quiet = true;
        c->setCurrentIndex(i);
        if (i < 0 && c->isEditable())
            c->setEditText(QString());
        quiet = false;
    }

    // Lets the parent of an owner-drawn box release what the item's data refers to. The data is
    // passed in because callers have already removed the item from the widget.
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
        return fromQ(c->isEditable() ? c->currentText()
                                     : (c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString()));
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
            // A box without an edit field can show nothing but its items, so the text picks the
            // item equal to it, ignoring case. Without such an item the selection stays.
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
        // The count before the message acts: valid indexes are 0 to n - 1, and n is the place to
        // append.
        int n = c->count();
        switch (msg) {
        case WM_CREATE:
            if (c->isEditable() && c->lineEdit())
                adoptWidget(c->lineEdit(), rec.hwnd, IDC_COMBOEDIT, "Edit", std::make_unique<ComboEditKind>());
            result = 0;
            return true;
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            // In a box whose items are only data, lParam is the value to store and not a string;
            // the item's text stays empty.
            QString t = byData ? QString() : toQ(reinterpret_cast<LPCTSTR>(lParam));
            ULONG_PTR d = byData ? ULONG_PTR(lParam) : 0;
            int pos = n;
            if (msg == CB_INSERTSTRING) {
                // An index of -1 or beyond the end appends: with 3 items, -1 and 7 both give 3. An
                // explicit insertion takes the place it is given even in a sorted box.
                pos = int(wParam) < 0 || int(wParam) > n ? n : int(wParam);
            } else if (rec.style & CBS_SORT) {
                // Stops at the first item that sorts after the new one, so equal items keep the
                // order they were added in: a second "b" in a, b, c gets position 2.
                for (pos = 0; pos < n; ++pos) {
                    int cmp;
                    if (byData) {
                        COMPAREITEMSTRUCT cis{ODT_COMBOBOX, rec.id, rec.hwnd, UINT(pos), data(c, pos), UINT(-1), d, 0};
                        // The parent compares the existing item, given first, with the new one;
                        // the loop needs the opposite, hence the minus. An answer of 1, existing
                        // after new, becomes -1 and the new item goes before it.
                        cmp = -int(SendMessage(rec.parent, WM_COMPAREITEM, rec.id, reinterpret_cast<LPARAM>(&cis)));
                    } else {
                        cmp = compareNoCase(t, c->itemText(pos));
                    }
                    if (cmp < 0)
                        break;
                }
            }
            // Qt may select the first item put into an empty box, which must not look like a
            // choice by the user.
            quiet = true;
            int keep = c->currentIndex();
            c->insertItem(pos, t);
            c->setItemData(pos, qulonglong(d), kDataRole);
            if (ItemListHelper::ownerDraw(rec.style, true)) {
                // With CBS_OWNERDRAWVARIABLE the parent measures each new item; otherwise the
                // height from the first one serves for the rest.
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
            // Read before the removal, since WM_DELETEITEM goes out afterwards and needs it.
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
            // clear() destroys the data, so it is copied first. The WM_DELETEITEM messages then
            // carry the old indexes while the box is already empty.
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
            // An index of -1 is the usual way to clear the selection; it returns CB_ERR as well,
            // so that result need not mean a failure.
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
                // For items that are only data the "text" is the raw value: the buffer must hold
                // sizeof(ULONG_PTR) bytes, and no terminator is written.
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
            // CB_ERR is -1, so an item whose data is -1 cannot be told from a bad index by the
            // result.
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
            // If nothing begins with the text, the selection stays as it was.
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
            // The casts to short restore the sign: a high word of 0xFFFF must become -1, meaning
            // the end of the text, and not 65535. So 0 and -1 select everything, and a start of -1
            // removes the selection.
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
            // These calls run the overrides of PvComboBox, so dropped and the notifications follow
            // as they do when the user opens the list.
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
                // The rectangle is in screen coordinates and covers box and list together. Its
                // height is the one asked for at creation, or the box's own if that is larger: 100
                // against 22 gives 100.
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
            // Set as a minimum, so the list can become wider than the box but is not held to this
            // width.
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

}  // namespace

// The style given here settles for good whether the box has an edit field; the sort and owner-draw
// bits are read from the record's style as they are needed.
std::unique_ptr<WindowKind> makeComboBoxKind(DWORD style)
{
    return std::make_unique<ComboKind>(style);
}

}  // namespace pvwin

using namespace pvwin;

// Owner-draw messages go to the parent window; the reflect entries take them when the parent hands
// them back, so a derived class can handle them by overriding DrawItem, MeasureItem, CompareItem
// and DeleteItem.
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

// Asks for the length first and makes room for one byte more, the terminator. A bad index gives a
// negative length and leaves the string empty. ReleaseBuffer gets the copied length, so the string
// does not depend on finding a terminator.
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

// Does nothing by default: the owner of an owner-drawn box overrides these handlers, and a plain
// box does not need them.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Zero calls any two items equal, so a sorted box of data items without an override keeps the
    // order in which they were added.
    return 0;
}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

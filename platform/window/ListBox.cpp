// List boxes ("LISTBOX"): items with data, sorting, single and multiple selection, tab stops,
// owner drawing, keys offered to the parent, and CListBox. Combo boxes share the item helpers
// of ControlsInternal.h; the other controls are in their own files (see Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstring>
#include <vector>

namespace pvwin {

namespace {

// Declared ahead because PvListWidget calls it, while its body, which needs the record and item
// helpers, follows ListBoxKind.
bool parentTakesListKey(QListWidget* l, HWND h, QKeyEvent* e);

// The widget behind a list box. It adds one thing to QListWidget: each key press is offered to the
// parent window before the toolkit moves the caret or the selection.
class PvListWidget : public QListWidget, public WidgetHost {
public:
    using QListWidget::QListWidget;
    PVWIN_WIDGET_HOOK(QListWidget)

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // After TRUE nothing here may touch the widget again, since the parent's handler may have
        // destroyed the window while it was being asked.
        if (!parentTakesListKey(this, hwnd, e))
            QListWidget::keyPressEvent(e);
    }
};

// Items of a list box with LBS_USETABSTOPS: text after a tab starts at the next tab stop.
// Stops are in quarters of the list font's average character width (dialog units); none
// set means one every 32, one value means one every that many, after the last listed stop
// they go on every 32.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Stops as given by LB_SETTABSTOPS, in dialog units and not in pixels, so they are scaled anew
    // for the font at each paint. The walk in nextStop expects them in ascending order.
    std::vector<int> stops;

    // Gives the first stop strictly right of x, so a text that ends exactly on a stop goes on to
    // the next one. x is in pixels from the left of the text area; quarter is the pixel width that
    // stands for four units.
    int nextStop(int x, int quarter) const
    {
        auto px = [&](int units) { return units * quarter / 4; };
        // A single value is a repeating distance. With quarter 8 and the one stop 40 the step is
        // 80 pixels: x = 79 gives 80, and x = 80 gives 160. The lower bound of 1 keeps the
        // division from failing on tiny stops.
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
        // Beyond the listed stops the default distance counts from the last one, not from 0. With
        // quarter 8 and stops 20 and 60 (40 and 120 pixels), x = 130 gives 120 + 64 = 184. With no
        // stops, last stays 0 and the multiples of 32 units remain.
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
        // The style first draws the item with its text emptied, which gives the background,
        // selection and focus marks; the pieces of text are then painted on top. Leaving the text
        // in would draw it twice, once without the stops.
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        o.text.clear();
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w);
        QFontMetrics fm(o.font);
        // Average width of the 52 letters, rounded: total / 26 is twice the average, and adding 1
        // before halving rounds to nearest. A total of 390 pixels gives 15, then 16 / 2 = 8.
        int quarter = std::max(
            1, (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) /
                   2);
        p->save();
        p->setFont(o.font);
        p->setPen(
            o.palette.color((option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled,
                            (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        int x = 0;
        const QStringList parts = text.split(QLatin1Char('\t'));
        // Each piece starts where the previous one ended, moved on to the next stop, so an
        // overlong column pushes the later ones right instead of being overprinted. Two tabs in a
        // row give an empty piece that still advances one stop.
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                x = nextStop(x, quarter);
            // The width is held at 0 or more, as a stop may lie beyond the right edge of the item.
            QRect r(area.left() + x, area.top(), std::max(0, area.width() - x), area.height());
            p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
            x += fm.horizontalAdvance(parts[i]);
        }
        p->restore();
    }
};

// Runs a list box on a QListWidget: defProc turns LB_ messages into calls on the widget, and the
// signals connected in createWidget become LBN_ notifications to the parent. The application's
// value for an item lives in the item itself under kDataRole, so it moves and goes with the item.
class ListBoxKind : public ControlKind {
public:
    // The style is not kept here; the methods read it from the window's record when they need it.
    // What createWidget sets up from it (selection mode, scroll bars, delegate) does not follow
    // later style changes.
    explicit ListBoxKind(DWORD) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CListBox>(); }
    // Set around changes made by messages, so that the selection signal they raise sends no
    // LBN_SELCHANGE. That notification is for the user's own changes; a parent that sets the
    // selection in its handler would otherwise call itself again.
    bool quiet = false;
    // Height the parent gave for an owner-drawn item; 0 means none has been measured yet. With
    // variable heights it merely holds the latest answer.
    int fixedHeight = 0;
    int horizontalExtent = 0;
    // Set only when the tab stop delegate is in use, and owned by the list widget. Null makes
    // LB_SETTABSTOPS answer FALSE.
    TabStopDelegate* tabStops = nullptr;  // LBS_USETABSTOPS

    // Null when the record has no list widget; defProc then leaves the message unanswered.
    QListWidget* list(WndRecord& rec) { return qobject_cast<QListWidget*>(rec.widget); }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* l = new PvListWidget(parent);
        rec.host = l;
        HWND h = rec.hwnd;
        // The order decides when several styles are set: LBS_NOSEL wins over both others, and
        // LBS_EXTENDEDSEL over LBS_MULTIPLESEL.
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
        // Uniform sizes let the view measure one item and use that for all, which would be wrong
        // where each item has its own height.
        l->setUniformItemSizes(!(rec.style & LBS_OWNERDRAWVARIABLE));
        // Owner drawing comes before tab stops: a box with both styles gets no TabStopDelegate,
        // since the parent draws the whole item.
        if (ItemListHelper::ownerDraw(rec.style, false))
            l->setItemDelegate(new OwnerDrawDelegate(l, h, ODT_LISTBOX));
        else if (rec.style & LBS_USETABSTOPS)
            l->setItemDelegate(tabStops = new TabStopDelegate(l));
        // The connection ends with the context object life, so the captured this is not used after
        // it. The record is looked up by handle at each signal rather than captured.
        QObject::connect(l, &QListWidget::itemSelectionChanged, &life, [this, h] {
            WndRecord* r = record(h);
            if (r && !quiet && (r->style & LBS_NOTIFY))
                notify(*r, LBN_SELCHANGE);
        });
        // Not subject to quiet, since a double click comes from the user and not from a message
        // handled here.
        QObject::connect(l, &QListWidget::itemDoubleClicked, &life, [this, h] {
            WndRecord* r = record(h);
            if (r && (r->style & LBS_NOTIFY))
                notify(*r, LBN_DBLCLK);
        });
        return l;
    }

    // Also true for a box with LBS_NOSEL alone, as only the two multiple-selection styles are
    // looked at.
    bool single(WndRecord& rec) { return !(rec.style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)); }

    ULONG_PTR data(QListWidgetItem* it) { return it ? ULONG_PTR(it->data(kDataRole).toULongLong()) : 0; }

    // Index at which a new item goes: before the first item that sorts after it, so equal items
    // keep the order they were added in. Adding "b" to "a", "c" passes "a" and stops at "c",
    // giving 1. The scan is linear and relies on the box being sorted already.
    int sortedPosition(WndRecord& rec, QListWidget* l, const QString& text, ULONG_PTR itemData)
    {
        int n = l->count();
        bool byData = ItemListHelper::ownerData(rec.style, false);
        for (int i = 0; i < n; ++i) {
            int cmp = 0;
            if (byData) {
                // The existing item is the first of the pair and the new one the second, with
                // index -1 as it has no place yet. The parent answers 1 when the existing item
                // sorts after the new one; negated, that is the negative value that stops the
                // scan.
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

    // Tells the parent of an owner-drawn box that an item is gone, so it can free what the data
    // refers to. The callers read the data before removing the item and send this afterwards,
    // outside the quiet section.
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
        // The search begins after the given item and wraps round, looking at that item last: with
        // 4 items and startAfter 2 the order is 3, 0, 1, 2. An index out of range starts at item
        // 0.
        int start = (startAfter < -1 || startAfter >= n) ? -1 : startAfter;
        for (int k = 1; k <= n; ++k) {
            int i = (start + k) % n;
            if (byData) {
                if (data(l->item(i)) == ULONG_PTR(what))
                    return i;
                continue;
            }
            const QString t = l->item(i)->text();
            // Both kinds of match ignore case; the inexact one accepts any item that begins with
            // the text.
            if (exact ? compareNoCase(t, q) == 0 : t.startsWith(q, Qt::CaseInsensitive))
                return i;
        }
        return LB_ERR;
    }

    // Returns true when the message is answered, with the answer in result, and false to leave it
    // to others. An index out of range is also an answer, mostly LB_ERR.
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QListWidget* l = list(rec);
        if (!l)
            return false;
        bool byData = ItemListHelper::ownerData(rec.style, false);
        // In a box whose items are only data, lParam is the value itself and not a pointer, so it
        // must not be read as a string.
        auto itemText = [&](LPARAM lp) { return byData ? QString() : toQ(reinterpret_cast<LPCTSTR>(lp)); };
        // Counted before the message acts; cases that remove items ask the widget again for the
        // new count.
        int n = l->count();
        switch (msg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            QString t = itemText(lParam);
            ULONG_PTR d = byData ? ULONG_PTR(lParam) : 0;
            int pos;
            // Only LB_ADDSTRING sorts. LB_INSERTSTRING puts the item where it is told even in a
            // sorted box, and an index of -1 or beyond the end appends.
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
                // The item is taken off the list before it is deleted, so kept holds only pointers
                // to items that live on.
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
            // Clearing deletes the items together with their data, so the values are copied first.
            // The parent then gets one WM_DELETEITEM for each, with its former index, when the box
            // is already empty.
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
            // For data-only items the "text" is the value itself: its raw bytes are copied without
            // a terminator, and the length is the size of the value.
            if (byData) {
                if (msg == LB_GETTEXT && lParam)
                    std::memcpy(reinterpret_cast<void*>(lParam), &(const ULONG_PTR&)data(l->item(i)),
                                sizeof(ULONG_PTR));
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
                // With multiple selection this is the item with the caret, whether selected or
                // not.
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
            // Any index outside the items, not only -1, takes away the selection and the caret.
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
            // Here the index is in lParam and the new state in wParam; index -1 means all items.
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
            // The extended form tells the state by the order of its ends, so this must be worked
            // out before they are swapped: 2 to 5 selects items 2, 3, 4 and 5, while 5 to 2
            // deselects the same four. Equal ends select the one item.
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
            // Stops when the caller's array is full, so the answer is the number written and may
            // be less than the number selected.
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
            // Item data equal to LB_ERR cannot be told from a failure by the answer alone.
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
            // With multiple selection the item is only found and reported; nothing is selected.
            if (i != LB_ERR && single(rec)) {
                quiet = true;
                l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
                quiet = false;
            }
            result = i;
            return true;
        }
        case LB_GETTOPINDEX: {
            // The item under a point just inside the top left corner of the viewport is the first
            // visible one; an empty box answers 0.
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
            // NoUpdate moves the caret alone; the selection stays as it is.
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
            // The toolkit gives the rectangle relative to the viewport, inside the border, while
            // callers expect the coordinates of the window, hence the offset. RECT's right and
            // bottom lie one past the last pixel, so they are built from width and height and not
            // from QRect::right(), which is one less.
            QRect vr = l->visualItemRect(l->item(i));
            QPoint off = l->viewport()->mapTo(l, QPoint(0, 0));
            vr.translate(off);
            *r = RECT{vr.left(), vr.top(), vr.left() + vr.width(), vr.top() + vr.height()};
            result = LB_OKAY;
            return true;
        }
        case LB_GETITEMHEIGHT: {
            // The index is clamped, so any value gives some item's height. An empty box, or an
            // item without a height, falls back to the font's height plus 2.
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
            // The index counts only for variable heights; otherwise all items take the new height.
            for (int i = 0; i < n; ++i)
                if ((rec.style & LBS_OWNERDRAWVARIABLE) == 0 || i == int(wParam))
                    l->item(i)->setSizeHint(QSize(l->item(i)->sizeHint().width(), h));
            result = LB_OKAY;
            return true;
        }
        case LB_SETTABSTOPS: {
            // Only boxes made with LBS_USETABSTOPS lay their text out at stops.
            auto* given = reinterpret_cast<const int*>(lParam);
            // A count of 0 needs no array and brings back the default stops. The count is bounded
            // before the array is read.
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
            // Outside the items the answer is the last one with the high word 1: below a box of 5
            // items that is index 4, outside. An empty box gives index 0, outside. The index has
            // 16 bits only.
            int idx = it ? l->row(it) : std::max(0, n - 1);
            result = MAKELONG(WORD(idx), WORD(it ? 0 : 1));
            return true;
        }
        default:
            return false;
        }
    }

    // Asks the dialog for arrow keys and characters, which it would otherwise use to move between
    // controls.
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

// A list box with LBS_WANTKEYBOARDINPUT lets its parent act on keys first (WM_VKEYTOITEM),
// and on typed characters when its items are data only (WM_CHARTOITEM). The answer -2 ends
// the key, -1 leaves it to the box, another value moves the caret (and a single selection)
// to that item as the user's own move does. True when the box's own handling must not run.
bool parentTakesListKey(QListWidget* l, HWND h, QKeyEvent* e)
{
    WndRecord* r = record(h);
    if (!r || !(r->style & LBS_WANTKEYBOARDINPUT) || !r->parent)
        return false;
    // Not done under quiet: if a single selection changes, the parent gets LBN_SELCHANGE as after
    // a key of the user. Negative answers and indexes past the end do nothing, so callers pass the
    // answer on unchecked.
    auto moveTo = [&](LRESULT index) {
        WndRecord* rr = record(h);
        if (!rr || index < 0 || index >= l->count())
            return;
        bool single = !(rr->style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL));
        l->setCurrentRow(int(index), single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
        l->scrollToItem(l->item(int(index)));
    };
    // The caret is read at each call, so WM_CHARTOITEM carries the place WM_VKEYTOITEM may just
    // have moved it to. No current item is reported as 0.
    auto caret = [&] { return WORD(std::max(0, l->currentRow())); };
    bool done = false;
    if (UINT vk = vkFromKey(e->key(), int(e->modifiers()))) {
        LRESULT answer =
            SendMessage(r->parent, WM_VKEYTOITEM, MAKEWPARAM(WORD(vk), caret()), reinterpret_cast<LPARAM>(h));
        // The handler may have destroyed the list box. TRUE then keeps the caller from passing the
        // key on to a widget that may be gone.
        if (!IsWindow(h))
            return true;
        if (answer == -2 || answer >= 0)
            done = true;
        moveTo(answer);
    }
    // The record is fetched again because the pointer from before the message may no longer hold.
    r = record(h);
    QString text = e->text();
    if (r && r->parent && ItemListHelper::ownerData(r->style, false) && !text.isEmpty() && text.at(0).isPrint()) {
        LRESULT answer = SendMessage(r->parent, WM_CHARTOITEM, MAKEWPARAM(WORD(text.at(0).unicode()), caret()),
                                     reinterpret_cast<LPARAM>(h));
        if (!IsWindow(h))
            return true;
        // Either answer can claim the key, so -1 here does not undo what WM_VKEYTOITEM decided.
        // One key press may send both messages.
        done = done || answer != -1;
        moveTo(answer);
    }
    return done;
}

}  // namespace

std::unique_ptr<WindowKind> makeListBoxKind(DWORD style)
{
    return std::make_unique<ListBoxKind>(style);
}

}  // namespace pvwin

using namespace pvwin;

// The messages a list box sends its parent for drawing, measuring, comparing, deleting and keys
// can be reflected back to the control, where they reach the virtual methods at the end of this
// file.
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
    // The first call gives the length and the second fills a buffer with room for the terminator.
    // A bad index gives a negative length and leaves the string empty.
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
    // The casts keep negative coordinates whole in 16 bits: -5 travels as 0xFFFB and is read back
    // as -5.
    DWORD r = DWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(short(pt.x)), WORD(short(pt.y)))));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

// The defaults do nothing, so an owner-drawn box without a derived class stays blank unless its
// parent draws it.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // 0 means equal, so with this default a sorted box of data-only items keeps them in the order
    // they were added.
    return 0;
}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
int CListBox::VKeyToItem(UINT, UINT)
{
    // -1 leaves the key to the box's own handling. A derived class returns -2 when it has dealt
    // with the key, or the index of the item to move to.
    return -1;
}
int CListBox::CharToItem(UINT, UINT)
{
    return -1;
}

// List views ("SysListView32") over Qt's tree widget: report, list and icon views, columns
// and their header, items with sub-items, pictures, states and data, selection, label editing
// and their notifications, and CListCtrl and CHeaderCtrl. Tree views are in TreeCtrl.cpp, what
// both share in CommonControls.cpp.
#include "platform/window/CommonControlsInternal.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <vector>

namespace pvwin {

namespace {

// Gives an inner widget a window of its own whose object is of the class the program expects.
template <class T>
HWND adoptAs(QWidget* widget, HWND parent, UINT id, const char* className, std::unique_ptr<WindowKind> kind)
{
    HWND h = adoptWidget(widget, parent, id, className, std::move(kind));
    if (WndRecord* r = record(h)) {
        r->standIn->m_hWnd = nullptr;
        r->standIn = std::make_unique<T>();
        // The record owns the object through standIn and pWnd only points at it, so both must
        // change together. GetHeaderCtrl, EditLabel and GetEditControl cast what they look up with
        // static_cast, which holds only if the object really is a T.
        r->pWnd = r->standIn.get();
        r->pWnd->m_hWnd = h;
    }
    return h;
}

// The header of a list view: its items are the list's columns.
class HeaderKind : public WindowKind {
public:
    // There is nothing to create: the tree made the header widget already, and adoptAs only gives
    // it a window.
    QWidget* createWidget(WndRecord&, QWidget*) override { return nullptr; }
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* hv = qobject_cast<QHeaderView*>(rec.widget);
        // The columns belong to the tree, so every message needs the header's parent widget.
        // Without a tree around it the header handles nothing here.
        auto* v = hv ? qobject_cast<QTreeWidget*>(hv->parentWidget()) : nullptr;
        if (!v)
            return false;
        int c = int(wParam);
        switch (msg) {
        case HDM_GETITEMCOUNT:
            result = v->columnCount();
            return true;
        case HDM_GETITEM: {
            auto* hd = reinterpret_cast<HDITEM*>(lParam);
            result = FALSE;
            if (!hd || c < 0 || c >= v->columnCount())
                return true;
            QTreeWidgetItem* head = v->headerItem();
            if (hd->mask & HDI_WIDTH)
                hd->cxy = v->columnWidth(c);
            if (hd->mask & HDI_TEXT)
                copyText(head->text(c), hd->pszText, hd->cchTextMax);
            // The program's value for a column lies in the header item under the same role that
            // holds a row's data in column 0.
            if (hd->mask & HDI_LPARAM)
                hd->lParam = LPARAM(head->data(c, kDataRole).toLongLong());
            if (hd->mask & HDI_FORMAT) {
                // Left is what remains when neither bit is set, so a column whose alignment was
                // never given reads as HDF_LEFT.
                int a = head->textAlignment(c);
                hd->fmt = (a & Qt::AlignRight) ? HDF_RIGHT : (a & Qt::AlignHCenter) ? HDF_CENTER : HDF_LEFT;
                if (hv->isSortIndicatorShown() && hv->sortIndicatorSection() == c)
                    hd->fmt |= hv->sortIndicatorOrder() == Qt::AscendingOrder ? HDF_SORTUP : HDF_SORTDOWN;
            }
            result = TRUE;
            return true;
        }
        case HDM_SETITEM: {
            auto* hd = reinterpret_cast<const HDITEM*>(lParam);
            result = FALSE;
            if (!hd || c < 0 || c >= v->columnCount())
                return true;
            QTreeWidgetItem* head = v->headerItem();
            if ((hd->mask & HDI_TEXT) && hd->pszText)
                head->setText(c, toQ(hd->pszText));
            if (hd->mask & HDI_LPARAM)
                head->setData(c, kDataRole, qlonglong(hd->lParam));
            if (hd->mask & HDI_FORMAT) {
                // The justification is a small number within fmt, so it is masked out and compared
                // whole, while the sort flags are tested as single bits.
                int j = hd->fmt & HDF_JUSTIFYMASK;
                head->setTextAlignment(c, (j == HDF_RIGHT    ? Qt::AlignRight
                                           : j == HDF_CENTER ? Qt::AlignHCenter
                                                             : Qt::AlignLeft) |
                                              Qt::AlignVCenter);
                // One column at a time shows the sort arrow, as the sorting is by one column.
                if (hd->fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
                    hv->setSortIndicatorShown(true);
                    // If both sort flags come at once, HDF_SORTUP wins. Only the arrow changes
                    // here; the rows are put in order by LVM_SORTITEMS.
                    hv->setSortIndicator(c, (hd->fmt & HDF_SORTUP) ? Qt::AscendingOrder : Qt::DescendingOrder);
                } else if (hv->sortIndicatorSection() == c) {
                    // The arrow goes only if this column carries it: setting a plain format on
                    // column 2 leaves an arrow on column 0 in place.
                    hv->setSortIndicatorShown(false);
                }
            }
            // A negative width is dropped here, because LVM_SETCOLUMNWIDTH would take -1 or -2 as
            // a request to size the column automatically.
            if ((hd->mask & HDI_WIDTH) && hd->cxy >= 0)  // the list tells of the change
                SendMessage(rec.parent, LVM_SETCOLUMNWIDTH, WPARAM(c), hd->cxy);
            result = TRUE;
            return true;
        }
        default:
            return false;
        }
    }
};

// The edit box of a label being edited.
class LabelEditKind : public WindowKind {
public:
    QWidget* createWidget(WndRecord&, QWidget*) override { return nullptr; }
    QLineEdit* line(WndRecord& rec) { return qobject_cast<QLineEdit*>(rec.widget); }
    CString getText(WndRecord& rec) override { return line(rec) ? fromQ(line(rec)->text()) : CString(); }
    void setText(WndRecord& rec, const CString& text) override
    {
        if (QLineEdit* l = line(rec))
            l->setText(toQ(text));
    }
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        QLineEdit* l = line(rec);
        if (!l || msg != EM_LIMITTEXT)
            return false;
        // Zero asks for the largest limit. The clamp comes before the cast to int, so that
        // 0xFFFFFFFF becomes 0x7FFFFFFF and not a negative length.
        l->setMaxLength(wParam ? int(std::min<WPARAM>(wParam, 0x7FFFFFFF)) : 0x7FFFFFFF);
        result = 0;
        return true;
    }
    // Asking for all keys keeps Enter and Escape with the edit box, where they end the label edit,
    // instead of letting a dialog act on them.
    UINT dlgCode(WndRecord&) override { return DLGC_WANTALLKEYS | DLGC_WANTCHARS; }
};

// The tree with the state of one label edit. beginEdit asks the parent and sets editRow; the view
// then has LabelDelegate create the edit box, which fills in editor. A commit arrives through
// setModelData in finish, a close through closeEditor in editorClosing. Both views share this
// state, so one label at most is edited per list.
class PvListView : public QTreeWidget, public WidgetHost {
public:
    using QTreeWidget::edit;
    using QTreeWidget::QTreeWidget;
    PVWIN_WIDGET_HOOK(QTreeWidget)

    HWND editor = nullptr;  // the edit box while a label is edited
    // The row whose edit still owes the parent an LVN_ENDLABELEDIT, or -1. finish resets it, so
    // each edit is answered once.
    int editRow = -1;
    // The icon, small-icon and list modes: a view of the same rows and selection laid over
    // the report view (null or hidden in report mode).
    QListView* icons = nullptr;

    // The icon view is a plain child outside any layout, so it has to be resized by hand to keep
    // covering the list.
    void resizeEvent(QResizeEvent* e) override
    {
        QTreeWidget::resizeEvent(e);
        if (icons)
            icons->setGeometry(rect());
    }

    // Asks the parent whether the label may be edited; the editor is on the first column.
    // Both the report and the icon view edit through here (base runs the view's own edit).
    template <class Base>
    bool beginEdit(QAbstractItemView* on, const QModelIndex& index, EditTrigger trigger, Base base)
    {
        // Other triggers only reach the delegate (check boxes); a click on the selected item
        // comes back as AllEditTriggers once the double-click time is over.
        if (trigger == SelectedClicked || (trigger != AllEditTriggers && !(trigger & on->editTriggers())))
            return base(index);
        // An edit is refused without the style, without a row, or while another edit box is open.
        WndRecord* r = record(hwnd);
        if (!r || !(r->style & LVS_EDITLABELS) || !index.isValid() || editor)
            return false;
        // The label is column 0, so an edit asked for on row 5, column 3 opens on row 5, column 0.
        QModelIndex first = index.sibling(index.row(), 0);
        NMLVDISPINFO nm{};
        nm.hdr.code = LVN_BEGINLABELEDIT;
        nm.item.mask = LVIF_TEXT | LVIF_PARAM;
        nm.item.iItem = first.row();
        // The notification points into this buffer, so it has to live until notifyParent has
        // returned.
        QByteArray text = first.data().toString().toUtf8();
        nm.item.pszText = text.data();
        nm.item.lParam = LPARAM(first.data(kDataRole).toLongLong());
        // The parent's handler may destroy the list. The handle is therefore copied to a local,
        // and the record is looked up again before a member is touched. A nonzero answer from the
        // parent forbids the edit.
        HWND self = hwnd;
        if (notifyParent(self, nm.hdr) != 0 || !record(self))
            return false;
        // The row is noted before the view opens the editor, so that an early close already finds
        // it. If the view declines, it is taken back, or a later close would report the end of an
        // edit that never began.
        editRow = first.row();
        if (!base(first)) {
            editRow = -1;
            return false;
        }
        return true;
    }

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        // The view's own edit gets the index that beginEdit passes back, which is the first
        // column's and not necessarily the one clicked.
        return beginEdit(this, index, trigger,
                         [&](const QModelIndex& at) { return QTreeWidget::edit(at, trigger, event); });
    }

    // The editor goes: without the text given, the edit was cancelled.
    void editorClosing()
    {
        // After a commit finish has already run and editRow is -1, so this reports only cancelled
        // edits, with a null text.
        if (editRow >= 0)
            finish(nullptr);
        // The member is cleared before the window is destroyed, so a message that comes in during
        // the destruction finds no editor and does not close it twice.
        if (HWND e = editor) {
            editor = nullptr;
            destroyWindow(e);
        }
    }

    // The user's answer: the parent decides whether the new text is kept.
    void finish(QLineEdit* line)
    {
        // editRow is reset before the parent is told. If its handler closes the editor,
        // editorClosing then finds nothing left to report.
        int row = editRow;
        editRow = -1;
        QTreeWidgetItem* it = row >= 0 && row < topLevelItemCount() ? topLevelItem(row) : nullptr;
        NMLVDISPINFO nm{};
        nm.hdr.code = LVN_ENDLABELEDIT;
        nm.item.mask = LVIF_TEXT | LVIF_PARAM;
        nm.item.iItem = row;
        // The text is copied out before the notification, so what gets stored does not depend on
        // the edit box still being there afterwards.
        QByteArray text = line ? line->text().toUtf8() : QByteArray();
        nm.item.pszText = line ? text.data() : nullptr;
        nm.item.lParam = it ? LPARAM(it->data(0, kDataRole).toLongLong()) : 0;
        if (row < 0)
            return;
        HWND self = hwnd;
        // A nonzero answer keeps the new text. For a cancelled edit the answer is ignored, as
        // there is no text to store.
        LRESULT keep = notifyParent(self, nm.hdr);
        if (line && keep && record(self)) {
            // The tree may have changed under the notification: find the item again.
            if (row < topLevelItemCount() && topLevelItem(row) == it)
                it->setText(0, QString::fromUtf8(text));
        }
    }

    void closeEditorNow(QWidget* w);

    void closeEditor(QWidget* w, QAbstractItemDelegate::EndEditHint hint) override
    {
        // The parent gets its answer and the window goes first, while the view still counts the
        // editor as open; the view's own clean-up follows.
        editorClosing();
        QTreeWidget::closeEditor(w, hint);
    }
};

// The icon, small-icon and list modes; labels are edited as in the report.
class PvIconView : public QListView {
public:
    PvIconView(PvListView* owner) : QListView(owner), owner_(owner) {}
    using QListView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        // Passing this view makes beginEdit test the icon view's triggers, while the checks and
        // the edit state remain those of the owner.
        return owner_->beginEdit(this, index, trigger,
                                 [&](const QModelIndex& at) { return QListView::edit(at, trigger, event); });
    }
    void closeEditor(QWidget* w, QAbstractItemDelegate::EndEditHint hint) override
    {
        owner_->editorClosing();
        QListView::closeEditor(w, hint);
    }
    void closeEditorNow(QWidget* w) { closeEditor(w, QAbstractItemDelegate::RevertModelCache); }

private:
    PvListView* owner_;
};

void PvListView::closeEditorNow(QWidget* w)
{
    // Each view keeps account of the editors it opened, so the close must go to the one that
    // contains the widget. The cast holds because applyMode, the one place that sets icons, puts a
    // PvIconView there.
    if (icons && !icons->isHidden() && icons->isAncestorOf(w))
        static_cast<PvIconView*>(icons)->closeEditorNow(w);
    else
        closeEditor(w, QAbstractItemDelegate::RevertModelCache);
}

// Makes the label editor a window, and hands the edited text to the list instead of the model.
class LabelDelegate : public QStyledItemDelegate {
public:
    explicit LabelDelegate(PvListView* view) : QStyledItemDelegate(view), view_(view) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // This runs inside the view's edit call, so the handle is already known when that call
        // returns; LVM_EDITLABEL relies on it for its result.
        if (auto* line = qobject_cast<QLineEdit*>(w))
            view_->editor = adoptAs<CEdit>(line, view_->hwnd, 0, "Edit", std::make_unique<LabelEditKind>());
        return w;
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override
    {
        // Nothing is written to the model here: finish sets the text, and only if the parent
        // agrees. A second commit of the same edit finds editRow at -1 and does nothing.
        if (view_->editRow >= 0)
            view_->finish(qobject_cast<QLineEdit*>(editor));
    }

private:
    PvListView* view_;
};

// Turns list view messages into calls on the tree, and the tree's signals into notifications to
// the parent. The tree holds the rows in every mode; the icon view shows the same model. Row data,
// state image and picture number are kept under roles of column 0.
class ListViewKind : public WindowKind {
public:
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CListCtrl>(); }
    HIMAGELIST smallImages = nullptr, normalImages = nullptr;
    // The extended style, which is kept here and not in the window record. Its check box bit
    // decides how new rows and state images are treated.
    DWORD exStyle = 0;
    // Set while the program changes the tree, so that the signals this raises are not reported as
    // the user's doing. It is a plain flag without nesting: whoever clears it ends it for the
    // callers too.
    bool quiet = false;
    HWND header = nullptr;
    // Set during LVM_SETCOLUMNWIDTH, so that sectionResized reports this change although no mouse
    // button is down.
    bool widthByProgram = false;

    // Follows the mouse on the header: a drag of a divider ends with HDN_ENDTRACK.
    struct Tracker : QObject {
        HWND header = nullptr;
        bool pressed = false;
        // The column last resized during the current press and its latest width. With -1 nothing
        // was dragged, so a plain click on a heading sends no HDN_ENDTRACK.
        int tracked = -1, width = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress) {
                pressed = true;
                tracked = -1;
            } else if (e->type() == QEvent::MouseButtonRelease && pressed) {
                pressed = false;
                if (tracked >= 0) {
                    HDITEM item{};
                    item.mask = HDI_WIDTH;
                    item.cxy = width;
                    NMHEADER nm{};
                    nm.hdr.code = HDN_ENDTRACK;
                    nm.iItem = tracked;
                    nm.pitem = &item;
                    // Cleared before the parent hears of it, so the finished drag is over whatever
                    // the handler does.
                    tracked = -1;
                    notifyParent(header, nm.hdr);
                }
            }
            // The event is only watched and always passed on; the header does the dragging and
            // clicking itself.
            return false;
        }
    } tracker;

    QTreeWidget* view(WndRecord& rec) { return qobject_cast<QTreeWidget*>(rec.widget); }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* v = new PvListView(parent);
        rec.host = v;
        // The handlers below capture the handle by value, and those needing the record look it up
        // when the signal comes, since it may be gone by then.
        HWND h = rec.hwnd;
        v->hwnd = h;
        v->setItemDelegate(new LabelDelegate(v));
        v->setEditTriggers((rec.style & LVS_EDITLABELS)
                               ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                               : QAbstractItemView::NoEditTriggers);
        // The widget is handed over directly, because this method has yet to return it and
        // view(rec) cannot find it through the record.
        if ((rec.style & LVS_TYPEMASK) != LVS_REPORT)
            applyMode(rec, v);
        header = adoptAs<CHeaderCtrl>(v->header(), h, 0, "SysHeader32", std::make_unique<HeaderKind>());
        HWND hh = header;
        // Two handlers listen to sectionClicked and Qt runs them in the order of connection: first
        // HDN_ITEMCLICK from the header, which reaches the list as WM_NOTIFY and is passed on,
        // then LVN_COLUMNCLICK from the list itself.
        QObject::connect(v->header(), &QHeaderView::sectionClicked, v, [hh](int col) {
            NMHEADER nm{};
            nm.hdr.code = HDN_ITEMCLICK;
            nm.iItem = col;
            notifyParent(hh, nm.hdr);
        });
        // A header view is a scroll area and gets its mouse events on its viewport, so the filter
        // has to sit there.
        v->header()->viewport()->installEventFilter(&tracker);
        tracker.header = hh;
        // The tracker is the context: the connection ends with this kind, before the widget goes.
        QObject::connect(v->header(), &QHeaderView::sectionResized, &tracker, [this, hh](int col, int, int now) {
            // Only the user's dragging and the program's widths are changes; the last column
            // following the list's width is layout.
            if (quiet || (!tracker.pressed && !widthByProgram))
                return;
            // Each step overwrites the last. Dragging column 1 from 100 over 110 to 130 sends
            // HDN_ITEMCHANGED with 110 and 130, then on release a single HDN_ENDTRACK with 130.
            if (tracker.pressed) {
                tracker.tracked = col;
                tracker.width = now;
            }
            HDITEM item{};
            item.mask = HDI_WIDTH;
            item.cxy = now;
            NMHEADER nm{};
            nm.hdr.code = HDN_ITEMCHANGED;
            nm.iItem = col;
            nm.pitem = &item;
            notifyParent(hh, nm.hdr);
        });
        v->setRootIsDecorated(false);
        v->setItemsExpandable(false);
        // A tree widget starts with one column, but a list has none until LVM_INSERTCOLUMN or the
        // first LVM_INSERTITEM brings one.
        v->setColumnCount(0);
        v->setHeaderHidden((rec.style & LVS_NOCOLUMNHEADER) != 0);
        v->setSelectionMode((rec.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
        // With whole rows selected, an item's selected flag speaks for its row, which the state
        // and count messages depend on.
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->header()->setSectionsClickable(!(rec.style & LVS_NOSORTHEADER));
        QObject::connect(v->header(), &QHeaderView::sectionClicked, v, [h](int col) {
            NMLISTVIEW nm{};
            nm.hdr.code = LVN_COLUMNCLICK;
            nm.iItem = -1;
            nm.iSubItem = col;
            notifyParent(h, nm.hdr);
        });
        // One notification covers a whole selection change and describes the current row only.
        // When a range is selected, the parent has to ask the list for the other rows. The handler
        // uses this object, so the tracker, which dies with it, is the context.
        QObject::connect(v, &QTreeWidget::itemSelectionChanged, &tracker, [this, h] {
            WndRecord* r = record(h);
            if (!r || quiet)
                return;
            NMLISTVIEW nm{};
            nm.hdr.code = LVN_ITEMCHANGED;
            QTreeWidget* tw = view(*r);
            QTreeWidgetItem* cur = tw ? tw->currentItem() : nullptr;
            // Without a current item the notification carries row -1, state 0 and data 0.
            nm.iItem = cur ? tw->indexOfTopLevelItem(cur) : -1;
            nm.uChanged = LVIF_STATE;
            nm.uNewState = cur && cur->isSelected() ? (LVIS_SELECTED | LVIS_FOCUSED) : 0;
            nm.lParam = cur ? LPARAM(cur->data(0, kDataRole).toLongLong()) : 0;
            notifyParent(h, nm.hdr);
        });
        QObject::connect(v, &QTreeWidget::itemDoubleClicked, v, [h](QTreeWidgetItem* it, int col) {
            WndRecord* r = record(h);
            if (!r)
                return;
            NMITEMACTIVATE nm{};
            nm.hdr.code = NM_DBLCLK;
            auto* tw = qobject_cast<QTreeWidget*>(r->widget);
            nm.iItem = tw ? tw->indexOfTopLevelItem(it) : -1;
            nm.iSubItem = col;
            notifyParent(h, nm.hdr);
        });
        return v;
    }

    // Gives null for an index out of range, including -1, so the message handlers test the pointer
    // instead of the bounds.
    QTreeWidgetItem* row(QTreeWidget* v, int i)
    {
        return i >= 0 && i < v->topLevelItemCount() ? v->topLevelItem(i) : nullptr;
    }

    UINT itemState(QTreeWidget* v, QTreeWidgetItem* it)
    {
        // Only the state image is stored; selection and focus are read from the tree each time and
        // so cannot go stale. A checked, selected row without the focus gives 0x2000 | 0x0002 =
        // 0x2002.
        UINT s = it->data(0, kStateRole).toUInt() & LVIS_STATEIMAGEMASK;
        if (it->isSelected())
            s |= LVIS_SELECTED;
        if (v->currentItem() == it)
            s |= LVIS_FOCUSED;
        return s;
    }

    // Applies just the bits named in mask. It ends by clearing quiet, so a caller must not count
    // on its own quiet still being set afterwards.
    void setState(QTreeWidget* v, QTreeWidgetItem* it, UINT st, UINT mask)
    {
        quiet = true;
        if (mask & LVIS_SELECTED)
            it->setSelected((st & LVIS_SELECTED) != 0);
        // Focus can be given here but not taken away: a state without LVIS_FOCUSED leaves the
        // current row as it is. NoUpdate keeps the move from altering the selection.
        if ((mask & LVIS_FOCUSED) && (st & LVIS_FOCUSED))
            v->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
        if (mask & LVIS_STATEIMAGEMASK) {
            UINT old = it->data(0, kStateRole).toUInt();
            // The old bits outside the state image are kept, and only the image number is
            // replaced.
            UINT now = (old & ~LVIS_STATEIMAGEMASK) | (st & LVIS_STATEIMAGEMASK);
            it->setData(0, kStateRole, now);
            // The image number sits in bits 12 to 15. With check boxes 1 is the empty box and 2
            // the ticked one, so 0x2000 >> 12 = 2 ticks it.
            UINT image = (now & LVIS_STATEIMAGEMASK) >> 12;
            if (exStyle & LVS_EX_CHECKBOXES)
                it->setCheckState(0, image == 2 ? Qt::Checked : Qt::Unchecked);
        }
        quiet = false;
    }

    void deleteRow(WndRecord& rec, QTreeWidget* v, int i)
    {
        QTreeWidgetItem* it = row(v, i);
        if (!it)
            return;
        NMLISTVIEW nm{};
        nm.hdr.code = LVN_DELETEITEM;
        nm.iItem = i;
        // The data is read while the item still exists; the notification sent after the deletion
        // needs it.
        nm.lParam = LPARAM(it->data(0, kDataRole).toLongLong());
        quiet = true;
        // Taking the item out hands its ownership to this code, so it must be deleted. Quiet
        // covers the move of selection and current row that the removal can cause.
        delete v->takeTopLevelItem(i);
        quiet = false;
        // The row has left the list by now and nm.iItem may already name its successor, so a
        // handler has to identify the row by lParam.
        notifyParent(rec.hwnd, nm.hdr);
    }

    // The picture list of the mode: the large pictures for icons, the small ones otherwise
    // (each falls back on the other when only one was given).
    HIMAGELIST listFor(DWORD style) const
    {
        bool large = (style & LVS_TYPEMASK) == LVS_ICON;
        // With only small pictures set, an icon mode list still gets them, and the other way
        // round. The result is null only if neither list was given.
        HIMAGELIST first = large ? normalImages : smallImages, second = large ? smallImages : normalImages;
        return first ? first : second;
    }

    void setImage(WndRecord& rec, QTreeWidgetItem* it, int sub, int image)
    {
        // The picture number is remembered for column 0 only, so that applyMode can fetch the icon
        // again when the mode or the picture list changes.
        if (sub == 0)
            it->setData(0, kImageRole, image);
        it->setIcon(sub, iconOf(listFor(rec.style), image));
    }

    // Shows the rows as the view style asks: the report, or the icon view laid over it.
    void applyMode(WndRecord& rec, PvListView* made = nullptr)
    {
        auto* v = made ? made : static_cast<PvListView*>(view(rec));
        if (!v)
            return;
        DWORD mode = rec.style & LVS_TYPEMASK;
        HIMAGELIST list = listFor(rec.style);
        // These sizes stand when there is no picture list; otherwise ImageList_GetIconSize puts in
        // the list's own.
        int cx = mode == LVS_ICON ? 32 : 16, cy = cx;
        if (list)
            ImageList_GetIconSize(list, &cx, &cy);
        // The items' pictures come from the mode's list.
        quiet = true;
        for (int i = 0; i < v->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = v->topLevelItem(i);
            // The role is unset on a row that never got a picture, and such a row is left without
            // an icon.
            QVariant image = it->data(0, kImageRole);
            if (image.isValid())
                it->setIcon(0, iconOf(list, image.toInt()));
        }
        quiet = false;
        if (mode == LVS_REPORT) {
            // The icon view is hidden, not deleted, so a later change of mode finds it ready.
            // iconView takes the hidden state to mean report mode.
            if (v->icons)
                v->icons->hide();
            v->setIconSize(QSize(cx, cy));
            return;
        }
        if (!v->icons) {
            auto* lv = new PvIconView(v);
            // Sharing the model and the selection model makes row numbers, selection and current
            // row the same in both views, so most messages can be answered from the tree in any
            // mode. The model must be set first: setModel installs a selection model of its own,
            // which the next line replaces.
            lv->setModel(v->model());
            lv->setSelectionModel(v->selectionModel());
            lv->setItemDelegate(new LabelDelegate(v));  // its own: a delegate's signals reach every view using it
            lv->setMovement(QListView::Static);
            lv->setResizeMode(QListView::Adjust);
            lv->setWrapping(true);
            HWND h = rec.hwnd;
            QObject::connect(lv, &QListView::doubleClicked, lv, [h](const QModelIndex& index) {
                NMITEMACTIVATE nm{};
                nm.hdr.code = NM_DBLCLK;
                nm.iItem = index.row();
                notifyParent(h, nm.hdr);
            });
            v->icons = lv;
        }
        QListView* lv = v->icons;
        // These settings are copied at each call, so a change on the tree reaches the icon view
        // only when applyMode runs again.
        lv->setSelectionMode(v->selectionMode());
        lv->setEditTriggers(v->editTriggers());
        lv->setViewMode(mode == LVS_ICON ? QListView::IconMode : QListView::ListMode);
        // List mode and small icons both use ListMode and differ in direction: a list fills
        // columns from the top down, small icons fill rows from the left.
        lv->setFlow(mode == LVS_LIST ? QListView::TopToBottom : QListView::LeftToRight);
        lv->setWordWrap(mode == LVS_ICON && !(rec.style & LVS_NOLABELWRAP));
        lv->setIconSize(QSize(cx, cy));
        // The grid leaves room for two lines of text below the picture. With 32 by 32 pictures and
        // a font 16 high, a cell is max(72, 72) = 72 wide and 32 + 32 + 8 = 72 high. The other
        // modes clear the grid, and items take their own size.
        if (mode == LVS_ICON)
            lv->setGridSize(QSize(std::max(cx + 40, 72), cy + 2 * v->fontMetrics().height() + 8));
        else
            lv->setGridSize(QSize());
        lv->setGeometry(v->rect());
        lv->show();
        lv->raise();
        // The layout is done at once instead of on the next event, so hit tests and item
        // rectangles asked for right afterwards are correct.
        lv->doItemsLayout();
    }

    void styleChanged(WndRecord& rec) override
    {
        if (QTreeWidget* v = view(rec)) {
            bool editable = (rec.style & LVS_EDITLABELS) != 0;
            v->setEditTriggers(editable ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
            quiet = true;
            for (int i = 0; i < v->topLevelItemCount(); ++i) {
                QTreeWidgetItem* it = v->topLevelItem(i);
                // Qt opens an editor only if the item itself is editable too, so existing rows
                // have to follow the style; LVM_INSERTITEM sets the flag on new ones.
                it->setFlags(editable ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
            }
            quiet = false;
            v->setSelectionMode((rec.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                            : QAbstractItemView::ExtendedSelection);
            v->setHeaderHidden((rec.style & LVS_NOCOLUMNHEADER) != 0);
        }
        // This comes last, because applyMode copies the triggers and selection mode set above to
        // the icon view.
        applyMode(rec);
    }

    // The icon view when it shows, else null (report mode).
    static QListView* iconView(QTreeWidget* v)
    {
        QListView* lv = static_cast<PvListView*>(v)->icons;
        // isHidden is false unless the view itself was hidden, so the icon view counts as showing
        // even while the list's window is not on screen.
        return lv && !lv->isHidden() ? lv : nullptr;
    }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QTreeWidget* v = view(rec);
        if (!v)
            return false;
        // The row count on entry. Cases that add or remove rows must not rely on it afterwards.
        int n = v->topLevelItemCount();
        switch (msg) {
        case LVM_INSERTCOLUMN: {
            auto* col = reinterpret_cast<LVCOLUMN*>(lParam);
            int cols = v->columnCount();
            // A position past the end appends: 99 in a list of three columns becomes 3. A negative
            // one becomes 0.
            int at = std::clamp(int(wParam), 0, cols);
            QTreeWidgetItem* header = v->headerItem();
            quiet = true;  // the new column's width is no change of the user's
            v->setColumnCount(cols + 1);
            // Shift the header texts and the rows' texts right of the new column.
            for (int c = cols; c > at; --c) {
                // Copying runs from the right so that no text is overwritten before it has moved.
                // With three columns and a new one at 1, column 3 takes the text of 2, then column
                // 2 that of 1.
                header->setText(c, header->text(c - 1));
                for (int i = 0; i < n; ++i)
                    v->topLevelItem(i)->setText(c, v->topLevelItem(i)->text(c - 1));
            }
            header->setText(at, col && (col->mask & LVCF_TEXT) && col->pszText ? toQ(col->pszText) : QString());
            for (int i = 0; i < n; ++i)
                if (at < cols)
                    v->topLevelItem(i)->setText(at, QString());
            if (col && (col->mask & LVCF_FMT)) {
                // The two lowest bits of fmt hold the justification; the other bits are ignored
                // here.
                Qt::Alignment a = (col->fmt & 0x3) == LVCFMT_RIGHT    ? Qt::AlignRight
                                  : (col->fmt & 0x3) == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
                header->setTextAlignment(at, a | Qt::AlignVCenter);
            }
            if (col && (col->mask & LVCF_WIDTH) && col->cx >= 0)
                v->setColumnWidth(at, col->cx);
            quiet = false;
            result = at;
            return true;
        }
        case LVM_DELETECOLUMN: {
            int c = int(wParam), cols = v->columnCount();
            if (c < 0 || c >= cols) {
                result = FALSE;
                return true;
            }
            QTreeWidgetItem* header = v->headerItem();
            for (int k = c; k < cols - 1; ++k) {
                // Here the copying runs from the left. Deleting column 1 of four moves 2 to 1 and
                // 3 to 2, and the last column, now a duplicate, is cut off below.
                header->setText(k, header->text(k + 1));
                for (int i = 0; i < n; ++i)
                    v->topLevelItem(i)->setText(k, v->topLevelItem(i)->text(k + 1));
            }
            quiet = true;
            v->setColumnCount(cols - 1);
            quiet = false;
            result = TRUE;
            return true;
        }
        case LVM_GETHEADER:
            result = reinterpret_cast<LRESULT>(header);
            return true;
        case WM_NOTIFY: {
            // The header's notifications go on to the list's parent, as they come.
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // Notifications from other windows are left unhandled, and so are the header's own if
            // the list has no parent.
            if (!hdr || !header || hdr->hwndFrom != header || !rec.parent)
                return false;
            result = SendMessage(rec.parent, WM_NOTIFY, wParam, lParam);
            return true;
        }
        case LVM_EDITLABEL: {
            auto* pv = static_cast<PvListView*>(v);
            if (HWND e = pv->editor)  // one label at a time: the one being edited is cancelled
                if (QWidget* w = widgetOf(e))
                    pv->closeEditorNow(w);
            // The row is looked up after the running edit was cancelled, since the parent is told
            // of that and may have changed the rows.
            QTreeWidgetItem* it = row(v, int(wParam));
            result = 0;
            // The edit must open in the view the user sees; an editor in the covered tree would
            // lie hidden beneath the icon view.
            QAbstractItemView* on = iconView(v) ? static_cast<QAbstractItemView*>(iconView(v)) : pv;
            if (it) {
                // This overload comes back through the virtual edit with AllEditTriggers, so
                // beginEdit still asks the parent. If the parent refuses, no editor is made and
                // the result is 0.
                on->edit(v->indexFromItem(it, 0));
                result = reinterpret_cast<LRESULT>(pv->editor);
            }
            return true;
        }
        case LVM_GETEDITCONTROL:
            result = reinterpret_cast<LRESULT>(static_cast<PvListView*>(v)->editor);
            return true;
        case LVM_CANCELEDITLABEL: {
            auto* pv = static_cast<PvListView*>(v);
            // The close reverts, so the parent gets LVN_ENDLABELEDIT with a null text. Without an
            // open editor nothing happens.
            if (HWND e = pv->editor)
                if (QWidget* w = widgetOf(e))
                    pv->closeEditorNow(w);
            result = 0;
            return true;
        }
        case LVM_GETCOLUMNCOUNT_:
            result = v->columnCount();
            return true;
        case LVM_GETCOLUMNWIDTH:
            result = int(wParam) >= 0 && int(wParam) < v->columnCount() ? v->columnWidth(int(wParam)) : 0;
            return true;
        case LVM_SETCOLUMNWIDTH: {
            int c = int(wParam);
            if (c < 0 || c >= v->columnCount()) {
                result = FALSE;
                return true;
            }
            int cx = int(lParam);
            widthByProgram = true;
            // Both automatic widths are treated alike: Qt's fit to contents takes the heading into
            // account as well as the cells.
            if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER)
                v->resizeColumnToContents(c);
            else
                v->setColumnWidth(c, cx);
            widthByProgram = false;
            result = TRUE;
            return true;
        }
        case LVM_INSERTITEM: {
            auto* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!item) {
                result = -1;
                return true;
            }
            // Icon and list modes are often used without any columns, but an item needs at least
            // one to hold its label.
            if (v->columnCount() == 0)
                v->setColumnCount(1);
            int at = std::clamp(item->iItem, 0, n);
            if (rec.style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
                QString t = item->pszText ? toQ(item->pszText) : QString();
                // A sorted list ignores the position asked for. The walk stops at the first row
                // that sorts after the new one, so equal texts keep their order of insertion:
                // "bee" passes "Ant", stops at "Cow" and goes in at 1.
                at = 0;
                bool desc = rec.style & LVS_SORTDESCENDING;
                while (at < n) {
                    int cmp = QString::compare(v->topLevelItem(at)->text(0), t, Qt::CaseInsensitive);
                    if (desc ? cmp < 0 : cmp > 0)
                        break;
                    ++at;
                }
            }
            auto* it = new QTreeWidgetItem;
            if (rec.style & LVS_EDITLABELS)
                it->setFlags(it->flags() | Qt::ItemIsEditable);
            if ((item->mask & LVIF_TEXT) && item->pszText)
                it->setText(0, toQ(item->pszText));
            // The data is set even if none was given, so reading it back yields 0.
            it->setData(0, kDataRole, qlonglong((item->mask & LVIF_PARAM) ? item->lParam : 0));
            if (item->mask & LVIF_IMAGE)
                setImage(rec, it, 0, item->iImage);
            if (exStyle & LVS_EX_CHECKBOXES) {
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(0, Qt::Unchecked);
                // A new row starts as state image 1, the empty box, which matches the check state
                // set above.
                it->setData(0, kStateRole, UINT(1) << 12);
            }
            quiet = true;
            v->insertTopLevelItem(at, it);
            quiet = false;
            // The state can be applied only now, because an item outside a tree can be neither
            // selected nor current. This also has to follow the end of quiet, which setState sets
            // and clears itself.
            if (item->mask & LVIF_STATE)
                setState(v, it, item->state, item->stateMask);
            // The caller gets the position really used, which clamping or sorting may have made
            // different from the one asked for.
            result = at;
            return true;
        }
        case LVM_SETITEM:
        case LVM_SETITEMTEXT:
        case LVM_GETITEM:
        case LVM_GETITEMTEXT: {
            auto* item = reinterpret_cast<LVITEM*>(lParam);
            // The two text messages carry the row in wParam, the other two in the structure
            // itself.
            int i = (msg == LVM_SETITEMTEXT || msg == LVM_GETITEMTEXT) ? int(wParam) : (item ? item->iItem : -1);
            QTreeWidgetItem* it = row(v, i);
            if (!item || !it) {
                result = msg == LVM_GETITEMTEXT ? 0 : FALSE;
                return true;
            }
            int sub = item->iSubItem;
            // Column 0 counts as present even in a list without columns.
            if (sub < 0 || sub >= std::max(1, v->columnCount())) {
                result = FALSE;
                return true;
            }
            if (msg == LVM_SETITEMTEXT) {
                it->setText(sub, toQ(item->pszText));
                result = TRUE;
            } else if (msg == LVM_GETITEMTEXT) {
                copyText(it->text(sub), item->pszText, item->cchTextMax);
                // The result is the length of the text as copied, which is shorter than the cell's
                // text if the buffer was too small.
                result = item->pszText ? LRESULT(std::strlen(item->pszText)) : 0;
            } else if (msg == LVM_SETITEM) {
                if ((item->mask & LVIF_TEXT) && item->pszText)
                    it->setText(sub, toQ(item->pszText));
                // The data belongs to the row and is kept in column 0, whichever sub-item the call
                // names.
                if (item->mask & LVIF_PARAM)
                    it->setData(0, kDataRole, qlonglong(item->lParam));
                if (item->mask & LVIF_IMAGE)
                    setImage(rec, it, sub, item->iImage);
                if (item->mask & LVIF_STATE)
                    setState(v, it, item->state, item->stateMask);
                result = TRUE;
            } else {
                if (item->mask & LVIF_TEXT)
                    copyText(it->text(sub), item->pszText, item->cchTextMax);
                if (item->mask & LVIF_PARAM)
                    item->lParam = LPARAM(it->data(0, kDataRole).toLongLong());
                // Only the bits asked for in stateMask come back; the others read as 0.
                if (item->mask & LVIF_STATE)
                    item->state = itemState(v, it) & item->stateMask;
                result = TRUE;
            }
            return true;
        }
        case LVM_DELETEITEM:
            if (int(wParam) < 0 || int(wParam) >= n) {
                result = FALSE;
                return true;
            }
            deleteRow(rec, v, int(wParam));
            result = TRUE;
            return true;
        case LVM_DELETEALLITEMS:
            // Rows go from the end, so no remaining row changes its number, and each sends its own
            // LVN_DELETEITEM. The count is read anew each time, as a handler may alter the list.
            while (v->topLevelItemCount() > 0)
                deleteRow(rec, v, v->topLevelItemCount() - 1);
            result = TRUE;
            return true;
        case LVM_GETITEMCOUNT:
            result = n;
            return true;
        case LVM_GETSELECTEDCOUNT:
            result = LRESULT(v->selectedItems().size());
            return true;
        case LVM_GETNEXTITEM: {
            int start = int(wParam);
            UINT flags = UINT(lParam);
            result = -1;
            // The search begins after the given row, so -1 starts at the top. With rows 1 and 3
            // selected, -1 gives 1, 1 gives 3 and 3 gives -1. If both flags are set, a row must
            // meet both.
            for (int i = start + 1; i < n; ++i) {
                QTreeWidgetItem* it = v->topLevelItem(i);
                bool ok = true;
                if ((flags & LVNI_SELECTED) && !it->isSelected())
                    ok = false;
                if ((flags & LVNI_FOCUSED) && v->currentItem() != it)
                    ok = false;
                if (ok) {
                    result = i;
                    break;
                }
            }
            return true;
        }
        case LVM_SETITEMSTATE: {
            auto* item = reinterpret_cast<LVITEM*>(lParam);
            if (!item) {
                result = FALSE;
                return true;
            }
            // Row -1 stands for every row in the list.
            if (int(wParam) == -1) {
                for (int i = 0; i < n; ++i)
                    setState(v, v->topLevelItem(i), item->state, item->stateMask);
            } else if (QTreeWidgetItem* it = row(v, int(wParam))) {
                setState(v, it, item->state, item->stateMask);
            } else {
                result = FALSE;
                return true;
            }
            result = TRUE;
            return true;
        }
        case LVM_GETITEMSTATE: {
            QTreeWidgetItem* it = row(v, int(wParam));
            result = it ? LRESULT(itemState(v, it) & UINT(lParam)) : 0;
            return true;
        }
        case LVM_ENSUREVISIBLE:
            if (QTreeWidgetItem* it = row(v, int(wParam))) {
                v->scrollToItem(it);
                // The tree scrolls in any mode, but the icon view has a scroll position of its own
                // and must be moved as well.
                if (QListView* lv = iconView(v))
                    lv->scrollTo(v->indexFromItem(it, 0));
            }
            result = TRUE;
            return true;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            DWORD old = exStyle;
            // A mask of 0 means that all bits are replaced. Otherwise only the masked ones change:
            // from 0x4, mask 0x20 with value 0x20 gives 0x24.
            DWORD mask = wParam ? DWORD(wParam) : 0xFFFFFFFF;
            exStyle = (exStyle & ~mask) | (DWORD(lParam) & mask);
            v->setAllColumnsShowFocus((exStyle & LVS_EX_FULLROWSELECT) != 0);
            result = old;
            return true;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            result = exStyle;
            return true;
        case LVM_SETIMAGELIST: {
            HIMAGELIST* slot = wParam == LVSIL_SMALL ? &smallImages : wParam == LVSIL_NORMAL ? &normalImages : nullptr;
            result = 0;
            if (!slot)
                return true;
            // The previous list goes back to the caller; nothing is freed here.
            result = reinterpret_cast<LRESULT>(*slot);
            *slot = reinterpret_cast<HIMAGELIST>(lParam);
            // Rows hold finished icons, not references to the picture list, so they have to be
            // made again from the new one.
            applyMode(rec);
            return true;
        }
        case LVM_SORTITEMS: {
            auto fn = reinterpret_cast<PFNLVCOMPARE>(lParam);
            if (!fn) {
                result = FALSE;
                return true;
            }
            std::vector<QTreeWidgetItem*> rows;
            quiet = true;
            // The rows leave the tree for the time of the sort. The program's comparison must
            // therefore work from the item data alone, as the list has no rows while it runs.
            while (v->topLevelItemCount() > 0)
                rows.push_back(v->takeTopLevelItem(0));
            // Being stable, the sort keeps rows that compare equal in their earlier order. Only a
            // negative answer from the callback counts as before; wParam is handed to it
            // unchanged.
            std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
                return fn(LPARAM(a->data(0, kDataRole).toLongLong()), LPARAM(b->data(0, kDataRole).toLongLong()),
                          LPARAM(wParam)) < 0;
            });
            for (QTreeWidgetItem* it : rows)
                v->addTopLevelItem(it);
            quiet = false;
            result = TRUE;
            return true;
        }
        case LVM_FINDITEM: {
            auto* fi = reinterpret_cast<LVFINDINFO*>(lParam);
            result = -1;
            if (!fi)
                return true;
            for (int i = int(wParam) + 1; i < n; ++i) {
                QTreeWidgetItem* it = v->topLevelItem(i);
                bool ok = false;
                // A search by data takes precedence over one by text if both flags are given.
                // Texts are compared in column 0 only and without regard to case.
                if (fi->flags & LVFI_PARAM)
                    ok = LPARAM(it->data(0, kDataRole).toLongLong()) == fi->lParam;
                else if ((fi->flags & (LVFI_STRING | LVFI_PARTIAL)) && fi->psz)
                    ok = (fi->flags & LVFI_PARTIAL)
                             ? it->text(0).startsWith(toQ(fi->psz), Qt::CaseInsensitive)
                             : QString::compare(it->text(0), toQ(fi->psz), Qt::CaseInsensitive) == 0;
                if (ok) {
                    result = i;
                    break;
                }
            }
            return true;
        }
        case LVM_HITTEST: {
            auto* ht = reinterpret_cast<LVHITTESTINFO*>(lParam);
            result = -1;
            if (!ht)
                return true;
            if (QListView* lv = iconView(v)) {
                // The point is relative to the list's window, while indexAt expects the icon
                // view's viewport, so it is converted first.
                QModelIndex index = lv->indexAt(lv->viewport()->mapFrom(v, QPoint(ht->pt.x, ht->pt.y)));
                ht->iItem = index.isValid() ? index.row() : -1;
                ht->iSubItem = 0;
                ht->flags = index.isValid() ? LVHT_ONITEM : LVHT_NOWHERE;
                result = ht->iItem;
                return true;
            }
            // The viewport begins below the header. With a header 20 high and no frame, a point at
            // y = 25 becomes 5 and hits the first row.
            QPoint p = v->viewport()->mapFrom(v, QPoint(ht->pt.x, ht->pt.y));
            QTreeWidgetItem* it = v->itemAt(p);
            ht->iItem = it ? v->indexOfTopLevelItem(it) : -1;
            ht->iSubItem = it ? v->columnAt(p.x()) : 0;
            ht->flags = it ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
            result = ht->iItem;
            return true;
        }
        case LVM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            QTreeWidgetItem* it = row(v, int(wParam));
            result = it && r;
            if (it && r) {
                QListView* lv = iconView(v);
                // Both views give the rectangle relative to their viewport, so it is moved back
                // into the list's coordinates, the reverse of the hit test. Right and bottom are
                // computed from width and height, because a RECT excludes its edge while
                // QRect::right() is one less.
                QRect vr =
                    lv ? lv->visualRect(v->indexFromItem(it, 0)).translated(lv->viewport()->mapTo(v, QPoint(0, 0)))
                       : v->visualItemRect(it).translated(v->viewport()->mapTo(v, QPoint(0, 0)));
                *r = RECT{vr.left(), vr.top(), vr.left() + vr.width(), vr.top() + vr.height()};
            }
            return true;
        }
        default:
            return false;
        }
    }
    // The arrow keys must reach the list to move between rows; otherwise a dialog would use them
    // to change the focus.
    UINT dlgCode(WndRecord&) override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
};

}  // namespace

// The style is not needed here, since the kind reads it from the window record each time.
std::unique_ptr<WindowKind> makeListViewKind(DWORD)
{
    return std::make_unique<ListViewKind>();
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    // The cast is valid because createWidget adopted the header with a CHeaderCtrl as its object.
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABEL, WPARAM(nItem)))));
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL))));
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN col{};
    // A negative width or sub-item means not given, so its mask bit is left out and the zeroed or
    // negative field is not looked at.
    col.mask = LVCF_TEXT | LVCF_FMT | (nWidth >= 0 ? LVCF_WIDTH : 0) | (nSubItem >= 0 ? LVCF_SUBITEM : 0);
    col.fmt = nFormat;
    col.cx = nWidth;
    col.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    col.iSubItem = nSubItem;
    return int(SendMessage(LVM_INSERTCOLUMN, WPARAM(nCol), LPARAM(&col)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return BOOL(SendMessage(LVM_SETITEMTEXT, WPARAM(nItem), LPARAM(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    char buf[2048];
    // The buffer starts as an empty string, so a row that does not exist yields an empty text. The
    // size passed below limits what is copied, so longer texts are cut to the buffer.
    buf[0] = 0;
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = buf;
    item.cchTextMax = sizeof(buf);
    SendMessage(LVM_GETITEMTEXT, WPARAM(nItem), LPARAM(&item));
    return CString(buf);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = LPARAM(dwData);
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    // The structure starts zeroed, so a missing row reads as 0 and cannot be told from a row whose
    // data is 0.
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    GetItem(&item);
    return DWORD_PTR(item.lParam);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item{};
    item.state = nState;
    item.stateMask = nMask;
    return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(nItem), LPARAM(&item)));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // The window receives only the handle, and its answer is dropped. The previous CImageList
    // object, which the caller expects back, comes from the separate exchange below.
    SendMessage(LVM_SETIMAGELIST, WPARAM(nImageListType), LPARAM(pImageList ? HIMAGELIST(*pImageList) : nullptr));
    return swapImageList(m_hWnd, nImageListType, pImageList);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    // The row starts at -1 and the flags at 0, so the caller's flags are defined even if the
    // message is not handled.
    LVHITTESTINFO ht{pt, 0, -1, 0};
    int i = int(SendMessage(LVM_HITTEST, 0, LPARAM(&ht)));
    if (pFlags)
        *pFlags = ht.flags;
    return i;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT) const
{
    return BOOL(SendMessage(LVM_GETITEMRECT, WPARAM(nItem), LPARAM(lpRect)));
}

void* CListCtrl::GetFirstSelectedItemPosition() const
{
    int i = GetNextItem(-1, LVNI_SELECTED);
    // A position is the row plus one, so that row 0 gives 1 and is not mistaken for null, which
    // means that nothing is selected.
    return i < 0 ? nullptr : reinterpret_cast<void*>(INT_PTR(i + 1));
}

int CListCtrl::GetNextSelectedItem(void*& pos) const
{
    // Returns the row that pos stands for and moves pos to the next selected one. With rows 1 and
    // 3 selected, pos 2 returns 1 and becomes 4; the next call returns 3 and leaves null, which
    // ends the loop. Callers have to test pos before each call.
    int i = int(reinterpret_cast<INT_PTR>(pos)) - 1;
    int next = GetNextItem(i, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<void*>(INT_PTR(next + 1));
    return i;
}

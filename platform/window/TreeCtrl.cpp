// Tree views ("SysTreeView32") over Qt's tree widget: items with text, pictures, states and
// data, expanding, selection and their notifications, and CTreeCtrl. List views are in
// ListCtrl.cpp, what both share in CommonControls.cpp.
#include "platform/window/CommonControlsInternal.h"

#include <QIcon>
#include <QTreeWidget>
#include <algorithm>
#include <unordered_set>

namespace pvwin {

namespace {

class PvTreeWidget : public QTreeWidget, public WidgetHost {
public:
    using QTreeWidget::QTreeWidget;
    PVWIN_WIDGET_HOOK(QTreeWidget)
};

// Each HTREEITEM is the address of a QTreeWidgetItem, and what Qt does not hold in the classic
// form (the caller's value, image numbers, state bits) is kept in the item's data roles. Messages
// come in through defProc, and user actions go out through the signals connected in createWidget.
class TreeKind : public WindowKind {
public:
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CTreeCtrl>(); }
    // Every item whose handle is valid, at all levels. Handles from callers are checked against
    // this set before use, so an item must enter it when inserted and leave it before it is
    // deleted.
    std::unordered_set<QTreeWidgetItem*> live;
    // Handles as the caller gave them; nothing in this class destroys the lists.
    HIMAGELIST images = nullptr;
    HIMAGELIST stateImages = nullptr;
    // Set while the program itself changes the tree. Qt emits its signals inside the changing
    // call, so raising the flag around that call is enough to keep them from being handled as user
    // actions.
    bool quiet = false;
    HWND self = nullptr;
    QObject life;  // context of the connections that use the kind: they end with it

    QTreeWidget* tree(WndRecord& rec) { return qobject_cast<QTreeWidget*>(rec.widget); }

    QTreeWidgetItem* item(HTREEITEM h) const
    {
        // The pointer is only compared here, not followed, so a stale handle or a constant such as
        // TVI_ROOT gives null.
        auto* it = reinterpret_cast<QTreeWidgetItem*>(h);
        return live.count(it) ? it : nullptr;
    }
    static HTREEITEM handle(QTreeWidgetItem* it) { return reinterpret_cast<HTREEITEM>(it); }

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* t = new PvTreeWidget(parent);
        rec.host = t;
        self = rec.hwnd;
        t->setHeaderHidden(true);
        t->setColumnCount(1);
        t->setRootIsDecorated((rec.style & TVS_LINESATROOT) != 0);
        t->setItemsExpandable(true);
        HWND h = rec.hwnd;
        QObject::connect(t, &QTreeWidget::currentItemChanged, &life,
                         [this, h](QTreeWidgetItem* now, QTreeWidgetItem* old) {
                             if (quiet)
                                 return;
                             // Either item can be null, for the first selection or when the
                             // selection is cleared; fill then leaves its half zeroed.
                             NMTREEVIEW nm{};
                             nm.hdr.code = TVN_SELCHANGED;
                             nm.action = TVC_BYMOUSE;
                             fill(nm.itemOld, old);
                             fill(nm.itemNew, now);
                             notifyParent(h, nm.hdr);
                         });
        QObject::connect(t, &QTreeWidget::itemExpanded, &life,
                         [this, h](QTreeWidgetItem* it) { expanded(h, it, TVE_EXPAND); });
        QObject::connect(t, &QTreeWidget::itemCollapsed, &life,
                         [this, h](QTreeWidgetItem* it) { expanded(h, it, TVE_COLLAPSE); });
        // This connection captures the window handle and not the kind, so the widget itself can be
        // its context.
        QObject::connect(t, &QTreeWidget::itemDoubleClicked, t, [h] {
            NMHDR hdr{h, 0, NM_DBLCLK};
            notifyParent(h, hdr);
        });
        QObject::connect(t, &QTreeWidget::itemChanged, &life, [this, h](QTreeWidgetItem* it, int) {
            // Check boxes: the state image follows the check.
            if (quiet || !it)
                return;
            (void)h;
            UINT state = it->data(0, kStateRole).toUInt() & ~TVIS_STATEIMAGEMASK;
            // State images are numbered from 1 in bits 12 to 15: 1 is unchecked (0x1000) and 2 is
            // checked (0x2000).
            state |= UINT(it->checkState(0) == Qt::Checked ? 2 : 1) << 12;
            // Storing the state raises itemChanged again. The second pass computes the same value,
            // which Qt does not report as a change, so the recursion ends there.
            it->setData(0, kStateRole, state);
        });
        return t;
    }

    void expanded(HWND h, QTreeWidgetItem* it, UINT action)
    {
        // Expanding through TVM_EXPAND or TVM_SETITEM raises the same Qt signals, but is not
        // reported.
        if (quiet)
            return;
        NMTREEVIEW nm{};
        nm.hdr.code = TVN_ITEMEXPANDED;
        nm.action = action;
        fill(nm.itemNew, it);
        notifyParent(h, nm.hdr);
    }

    void fill(TVITEM& tv, QTreeWidgetItem* it) const
    {
        tv = TVITEM{};
        if (!it)
            return;
        // The mask names the fields that are filled in. Text is not among them, so an owner that
        // needs it must ask by handle.
        tv.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
        tv.hItem = handle(it);
        tv.lParam = LPARAM(it->data(0, kDataRole).toLongLong());
        tv.state = state(it);
    }

    UINT state(QTreeWidgetItem* it) const
    {
        // Expanded and selected are read from the widget, since the user changes them without the
        // stored bits being updated. Any such bits left in the role by applyState are masked out.
        UINT s = it->data(0, kStateRole).toUInt() & (TVIS_STATEIMAGEMASK | TVIS_BOLD | TVIS_CUT | TVIS_DROPHILITED);
        if (it->isExpanded())
            s |= TVIS_EXPANDED;
        if (it->isSelected())
            s |= TVIS_SELECTED;
        return s;
    }

    // The normal picture, and the selected one for when the item is selected.
    void applyImage(QTreeWidgetItem* it)
    {
        int img = it->data(0, kImageRole).toInt();
        QVariant selected = it->data(0, kSelImageRole);
        QIcon icon = iconOf(images, img);
        // Without a selected picture, or with the same number for both, the plain icon serves in
        // both modes.
        if (selected.isValid() && selected.toInt() != img) {
            QIcon sel = iconOf(images, selected.toInt());
            QIcon both;
            // One QIcon can hold pixmaps for several modes, so the two pictures are merged and Qt
            // picks the right one as the selection moves.
            for (const QSize& size : icon.availableSizes())
                both.addPixmap(icon.pixmap(size), QIcon::Normal);
            for (const QSize& size : sel.availableSizes())
                both.addPixmap(sel.pixmap(size), QIcon::Selected);
            icon = both;
        }
        it->setIcon(0, icon);
    }

    void applyState(QTreeWidgetItem* it, UINT st, UINT mask)
    {
        UINT old = it->data(0, kStateRole).toUInt();
        // Bits outside the mask keep their value: old 0x1010 with st 0x2000 and mask 0xF000 gives
        // 0x2010. The steps below likewise touch only what the mask names.
        UINT now = (old & ~mask) | (st & mask);
        it->setData(0, kStateRole, now);
        if (mask & TVIS_BOLD) {
            QFont f = it->font(0);
            f.setBold((now & TVIS_BOLD) != 0);
            it->setFont(0, f);
        }
        if (mask & TVIS_EXPANDED)
            it->setExpanded((now & TVIS_EXPANDED) != 0);
        if (mask & TVIS_SELECTED)
            it->setSelected((now & TVIS_SELECTED) != 0);
        if (mask & TVIS_STATEIMAGEMASK) {
            UINT image = (now & TVIS_STATEIMAGEMASK) >> 12;
            // Only 1 and 2 correspond to a check; other state images are stored without changing
            // it.
            if (image == 1 || image == 2)
                it->setCheckState(0, image == 2 ? Qt::Checked : Qt::Unchecked);
        }
    }

    void forget(WndRecord& rec, QTreeWidgetItem* it)
    {
        // Children go first, so the parent window hears of a whole branch from the leaves up. The
        // items themselves are deleted by the caller afterwards.
        for (int i = 0; i < it->childCount(); ++i)
            forget(rec, it->child(i));
        NMTREEVIEW nm{};
        nm.hdr.code = TVN_DELETEITEM;
        fill(nm.itemOld, it);
        // The handle is withdrawn before the notification goes out, so a message sent back about
        // this item finds nothing. The item's memory is still there, and fill has already copied
        // the caller's value, which the owner may want to release.
        live.erase(it);
        // Sent whether or not quiet is set, since deletions are reported even when the program
        // makes them.
        notifyParent(rec.hwnd, nm.hdr);
    }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QTreeWidget* t = tree(rec);
        // The window has no tree widget, so every message is left to the caller.
        if (!t)
            return false;
        switch (msg) {
        case TVM_INSERTITEM: {
            auto* ins = reinterpret_cast<TVINSERTSTRUCT*>(lParam);
            result = 0;
            if (!ins)
                return true;
            QTreeWidgetItem* parent = ins->hParent == TVI_ROOT || !ins->hParent ? nullptr : item(ins->hParent);
            // A parent handle that is no longer valid refuses the insertion with a null result;
            // the item is not moved to the top level instead.
            if (ins->hParent && ins->hParent != TVI_ROOT && !parent)
                return true;
            const TVITEM& tv = ins->item;
            // The item belongs to no tree yet, so the settings up to the insertion raise no
            // signals.
            auto* it = new QTreeWidgetItem;
            it->setText(0, (tv.mask & TVIF_TEXT) && tv.pszText && tv.pszText != LPSTR_TEXTCALLBACK_TREE()
                               ? toQ(tv.pszText)
                               : QString());
            // Fields whose mask bit is missing must not be read from the structure; the item gets
            // zero for them.
            it->setData(0, kDataRole, qlonglong((tv.mask & TVIF_PARAM) ? tv.lParam : 0));
            it->setData(0, kImageRole, (tv.mask & TVIF_IMAGE) ? tv.iImage : 0);
            // Without a selected picture of its own the item keeps its picture when selected.
            if (tv.mask & TVIF_SELECTEDIMAGE)
                it->setData(0, kSelImageRole, tv.iSelectedImage);
            it->setData(0, kStateRole, 0u);
            if (rec.style & TVS_CHECKBOXES) {
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(0, Qt::Unchecked);
                // Image 1 is the unchecked box, matching the check state set just above.
                it->setData(0, kStateRole, UINT(1) << 12);
            }
            quiet = true;
            int count = parent ? parent->childCount() : t->topLevelItemCount();
            // The end is the default: it serves TVI_LAST, and also an hInsertAfter that is unknown
            // or lies under another parent.
            int pos = count;
            if (ins->hInsertAfter == TVI_FIRST) {
                pos = 0;
            } else if (ins->hInsertAfter == TVI_SORT) {
                pos = 0;
                while (pos < count) {
                    QTreeWidgetItem* sib = parent ? parent->child(pos) : t->topLevelItem(pos);
                    // Stops at the first sibling that sorts after the new text, ignoring case.
                    // With "Apple" and "pear" present, "Orange" gets position 1; a text equal to
                    // an existing one goes after it. This relies on the siblings being sorted
                    // already.
                    if (QString::compare(sib->text(0), it->text(0), Qt::CaseInsensitive) > 0)
                        break;
                    ++pos;
                }
            } else if (QTreeWidgetItem* after = item(ins->hInsertAfter)) {
                int i = parent ? parent->indexOfChild(after) : t->indexOfTopLevelItem(after);
                if (i >= 0)
                    pos = i + 1;
            }
            if (parent)
                parent->insertChild(pos, it);
            else
                t->insertTopLevelItem(pos, it);
            // Must follow the insertion, because expanding and selecting have no effect on an item
            // that is not in a tree.
            if (tv.mask & TVIF_STATE)
                applyState(it, tv.state, tv.stateMask);
            quiet = false;
            live.insert(it);
            applyImage(it);
            result = reinterpret_cast<LRESULT>(handle(it));
            return true;
        }
        case TVM_DELETEITEM: {
            auto h = reinterpret_cast<HTREEITEM>(lParam);
            quiet = true;
            // The root constant or a null handle empties the whole tree.
            if (h == TVI_ROOT || !h) {
                while (t->topLevelItemCount() > 0) {
                    // Taking the item out passes its ownership to this code, hence the delete
                    // below, which also deletes its children.
                    QTreeWidgetItem* it = t->takeTopLevelItem(0);
                    forget(rec, it);
                    delete it;
                }
                result = TRUE;
            } else if (QTreeWidgetItem* it = item(h)) {
                forget(rec, it);
                // Qt's destructor removes the item from its parent or tree and deletes the branch
                // under it. All of the branch has left the live set by now.
                delete it;
                result = TRUE;
            } else {
                result = FALSE;
            }
            quiet = false;
            return true;
        }
        case TVM_EXPAND: {
            QTreeWidgetItem* it = item(reinterpret_cast<HTREEITEM>(lParam));
            result = it != nullptr;
            if (it) {
                quiet = true;
                // The low two bits hold the action: 1 collapses, 2 expands, 3 toggles. Flags in
                // the higher bits are dropped.
                UINT code = UINT(wParam) & 0x3;
                it->setExpanded(code == TVE_EXPAND || (code == TVE_TOGGLE && !it->isExpanded()));
                quiet = false;
            }
            return true;
        }
        case TVM_GETCOUNT:
            result = LRESULT(live.size());
            return true;
        case TVM_GETVISIBLECOUNT: {
            // Rows are counted by the height of the first one, 16 when the tree is empty, and at
            // least 1 so that the division cannot fail. A view 200 high with rows of 18 gives 11,
            // leaving out the partly shown row.
            int rowH = t->topLevelItemCount() ? std::max(1, t->visualItemRect(t->topLevelItem(0)).height()) : 16;
            result = t->viewport()->height() / rowH;
            return true;
        }
        case TVM_SETIMAGELIST: {
            // The old handle is read before it is replaced, since it is the answer to the message.
            HIMAGELIST old = wParam == TVSIL_STATE ? stateImages : images;
            if (wParam == TVSIL_STATE) {
                stateImages = reinterpret_cast<HIMAGELIST>(lParam);
            } else {
                images = reinterpret_cast<HIMAGELIST>(lParam);
                int cx = 16, cy = 16;
                if (images && ImageList_GetIconSize(images, &cx, &cy))
                    t->setIconSize(QSize(cx, cy));
                // The items' icons were made from the previous list and must be built again. The
                // order of the set does not matter here.
                for (QTreeWidgetItem* it : live)
                    applyImage(it);
            }
            result = reinterpret_cast<LRESULT>(old);
            return true;
        }
        case TVM_GETIMAGELIST:
            result = reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? stateImages : images);
            return true;
        case TVM_GETNEXTITEM: {
            // Null for a null handle, for TVI_ROOT and for an unknown one; the cases below treat
            // it as no starting item.
            QTreeWidgetItem* it = item(reinterpret_cast<HTREEITEM>(lParam));
            QTreeWidgetItem* r = nullptr;
            switch (UINT(wParam)) {
            case TVGN_ROOT:
                r = t->topLevelItemCount() ? t->topLevelItem(0) : nullptr;
                break;
            case TVGN_CARET:
                r = t->currentItem();
                break;
            case TVGN_FIRSTVISIBLE:
                // A point just inside the top left corner of the viewport, so the answer is null
                // if no row lies there.
                r = t->itemAt(QPoint(2, 2));
                break;
            case TVGN_CHILD:
                // The children of the root are the top-level items. An unknown handle is not
                // treated as the root and gives null.
                if (!lParam || reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT)
                    r = t->topLevelItemCount() ? t->topLevelItem(0) : nullptr;
                else
                    r = it && it->childCount() ? it->child(0) : nullptr;
                break;
            case TVGN_PARENT:
                r = it ? it->parent() : nullptr;
                break;
            case TVGN_NEXT:
            case TVGN_PREVIOUS:
                if (it) {
                    QTreeWidgetItem* p = it->parent();
                    int i = p ? p->indexOfChild(it) : t->indexOfTopLevelItem(it);
                    int j = i + (wParam == TVGN_NEXT ? 1 : -1);
                    int n = p ? p->childCount() : t->topLevelItemCount();
                    // Past either end there is no sibling: with three items, the next after index
                    // 2 would be 3, and the answer is null.
                    if (j >= 0 && j < n)
                        r = p ? p->child(j) : t->topLevelItem(j);
                }
                break;
            case TVGN_NEXTVISIBLE:
                // Follows the rows as displayed, so it can move to another level and skips the
                // contents of collapsed items.
                r = it ? t->itemBelow(it) : nullptr;
                break;
            case TVGN_PREVIOUSVISIBLE:
                r = it ? t->itemAbove(it) : nullptr;
                break;
            default:
                break;
            }
            result = reinterpret_cast<LRESULT>(r ? handle(r) : nullptr);
            return true;
        }
        case TVM_SELECTITEM: {
            QTreeWidgetItem* it = item(reinterpret_cast<HTREEITEM>(lParam));
            if (UINT(wParam) == TVGN_CARET) {
                // Selecting by program tells the parent too (as the classic control does).
                t->setCurrentItem(it);
                if (it)
                    it->setSelected(true);
            }
            result = TRUE;
            return true;
        }
        case TVM_GETITEM:
        case TVM_SETITEM: {
            auto* tv = reinterpret_cast<TVITEM*>(lParam);
            QTreeWidgetItem* it = tv ? item(tv->hItem) : nullptr;
            // An unknown handle makes both messages fail, with the caller's structure and the tree
            // left as they were.
            result = it != nullptr;
            if (!it)
                return true;
            if (msg == TVM_GETITEM) {
                if (tv->mask & TVIF_TEXT)
                    copyText(it->text(0), tv->pszText, tv->cchTextMax);
                if (tv->mask & TVIF_PARAM)
                    tv->lParam = LPARAM(it->data(0, kDataRole).toLongLong());
                if (tv->mask & TVIF_IMAGE)
                    tv->iImage = it->data(0, kImageRole).toInt();
                if (tv->mask & TVIF_SELECTEDIMAGE)
                    tv->iSelectedImage = it->data(0, kSelImageRole).toInt();
                if (tv->mask & TVIF_STATE)
                    tv->state = state(it) & (tv->stateMask ? tv->stateMask : 0xFFFFFFFF);
                if (tv->mask & TVIF_CHILDREN)
                    tv->cChildren = it->childCount() > 0 ? 1 : 0;
            } else {
                // Keeps the itemChanged handler out while applyState works. It would otherwise
                // replace a state image such as 5 with 1 or 2, according to the check.
                quiet = true;
                // A null text with TVIF_TEXT set leaves the item's text alone.
                if ((tv->mask & TVIF_TEXT) && tv->pszText)
                    it->setText(0, toQ(tv->pszText));
                if (tv->mask & TVIF_PARAM)
                    it->setData(0, kDataRole, qlonglong(tv->lParam));
                if (tv->mask & TVIF_IMAGE) {
                    it->setData(0, kImageRole, tv->iImage);
                    applyImage(it);
                }
                if (tv->mask & TVIF_SELECTEDIMAGE) {
                    it->setData(0, kSelImageRole, tv->iSelectedImage);
                    applyImage(it);
                }
                if (tv->mask & TVIF_STATE)
                    applyState(it, tv->state, tv->stateMask);
                quiet = false;
            }
            return true;
        }
        case TVM_HITTEST: {
            auto* ht = reinterpret_cast<TVHITTESTINFO*>(lParam);
            result = 0;
            if (!ht)
                return true;
            // The caller's point counts from the control's corner, while itemAt expects it from
            // the viewport, which lies inside the frame.
            QPoint p = t->viewport()->mapFrom(t, QPoint(ht->pt.x, ht->pt.y));
            QTreeWidgetItem* it = t->itemAt(p);
            ht->hItem = it ? handle(it) : nullptr;
            ht->flags = it ? TVHT_ONITEM : TVHT_NOWHERE;
            result = reinterpret_cast<LRESULT>(ht->hItem);
            return true;
        }
        case TVM_ENSUREVISIBLE:
            if (QTreeWidgetItem* it = item(reinterpret_cast<HTREEITEM>(lParam)))
                t->scrollToItem(it);
            result = TRUE;
            return true;
        case TVM_SORTCHILDREN: {
            // A null handle or TVI_ROOT gives no item, and the sort then starts at the top level.
            QTreeWidgetItem* it = item(reinterpret_cast<HTREEITEM>(lParam));
            if (it)
                it->sortChildren(0, Qt::AscendingOrder);
            else
                t->sortItems(0, Qt::AscendingOrder);
            result = TRUE;
            return true;
        }
        case TVM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            // By the classic convention the caller puts the item's handle in the first bytes of
            // the rectangle. It has to be read before the result overwrites it, and an unknown
            // handle leaves the rectangle unchanged.
            QTreeWidgetItem* it = r ? item(*reinterpret_cast<HTREEITEM*>(lParam)) : nullptr;
            result = it != nullptr;
            if (it) {
                // The reverse of the shift in TVM_HITTEST, from the viewport to the control. Right
                // and bottom are computed from width and height because QRect::right() is one
                // less: left 10 and width 50 give 59 there, but a RECT needs 60.
                QRect vr = t->visualItemRect(it).translated(t->viewport()->mapTo(t, QPoint(0, 0)));
                *r = RECT{vr.left(), vr.top(), vr.left() + vr.width(), vr.top() + vr.height()};
            }
            return true;
        }
        default:
            return false;
        }
    }

    // A marker value, to be compared and not followed as a string. Items inserted with it get an
    // empty text.
    static LPTSTR LPSTR_TEXTCALLBACK_TREE() { return reinterpret_cast<LPTSTR>(-1); }
    // Claims the arrow keys and characters from the dialog's keyboard handling; Tab is not
    // claimed, so it still moves the focus.
    UINT dlgCode(WndRecord&) override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
};

}  // namespace

std::unique_ptr<WindowKind> makeTreeKind(DWORD)
{
    // The style is not needed here: createWidget and TVM_INSERTITEM read it from the window's
    // record.
    return std::make_unique<TreeKind>();
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysTreeView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(TVINSERTSTRUCT* lpInsertStruct)
{
    return HTREEITEM(SendMessage(TVM_INSERTITEM, 0, LPARAM(lpInsertStruct)));
}

// The other overloads end up here. Only arguments whose TVIF_* bit is in nMask count; the rest are
// carried along but ignored.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT ins{};
    ins.hParent = hParent;
    ins.hInsertAfter = hInsertAfter;
    ins.item.mask = nMask;
    ins.item.pszText = const_cast<LPTSTR>(lpszItem);
    ins.item.iImage = nImage;
    ins.item.iSelectedImage = nSelectedImage;
    ins.item.state = nState;
    ins.item.stateMask = nStateMask;
    ins.item.lParam = lParam;
    return InsertItem(&ins);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // Without the image bits the item gets picture 0 and no separate selected one.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    char buf[1024];
    TVITEM tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = hItem;
    tv.pszText = buf;
    tv.cchTextMax = sizeof(buf);
    // For an unknown handle the message writes nothing, so the buffer must already hold an empty
    // string.
    buf[0] = 0;
    GetItem(&tv);
    return CString(buf);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEM tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = hItem;
    tv.pszText = const_cast<LPTSTR>(lpszItem);
    return SetItem(&tv);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = hItem;
    GetItem(&tv);
    // The structure starts zeroed, so an unknown handle yields 0, which cannot be told from a
    // stored 0.
    return DWORD_PTR(tv.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEM tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = hItem;
    tv.lParam = LPARAM(dwData);
    return SetItem(&tv);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM tv{};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = hItem;
    BOOL ok = GetItem(&tv);
    // Assigned even on failure, when both become 0; the return value tells the two cases apart.
    nImage = tv.iImage;
    nSelectedImage = tv.iSelectedImage;
    return ok;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEM tv{};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = hItem;
    tv.iImage = nImage;
    tv.iSelectedImage = nSelectedImage;
    return SetItem(&tv);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TVITEM tv{};
    tv.mask = TVIF_STATE;
    tv.hItem = hItem;
    tv.stateMask = nStateMask;
    GetItem(&tv);
    // The second masking matters for a zero nStateMask: the message takes that as all bits, while
    // here the result must be 0.
    return tv.state & nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEM tv{};
    tv.mask = TVIF_STATE;
    tv.hItem = hItem;
    tv.state = nState;
    // State bits outside nStateMask keep their value; nState alone changes nothing.
    tv.stateMask = nStateMask;
    return SetItem(&tv);
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // The control gets the raw handle, null to remove the list, while the CImageList object to
    // return comes from swapImageList.
    SendMessage(TVM_SETIMAGELIST, WPARAM(nImageListType), LPARAM(pImageList ? HIMAGELIST(*pImageList) : nullptr));
    return swapImageList(m_hWnd, nImageListType, pImageList);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO ht{pt, 0, nullptr};
    HTREEITEM h = HTREEITEM(SendMessage(TVM_HITTEST, 0, LPARAM(&ht)));
    // The flags are optional; the message itself always gets a full structure to write them to.
    if (pFlags)
        *pFlags = ht.flags;
    return h;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL) const
{
    if (!lpRect)
        return FALSE;
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    // On failure the rectangle still holds the bytes of the handle, so callers must check the
    // result before using it. The unnamed last argument has no influence on the rectangle
    // returned.
    return BOOL(SendMessage(TVM_GETITEMRECT, 0, LPARAM(lpRect)));
}

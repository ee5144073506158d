/*
 * Walks the form hierarchy recursively and copies it into tree, list and menu controls. Node ids
 * travel with the items, as item data in a tree and as command ids in a menu, so a chosen item
 * leads back to its node. Menus are first built on their own by AppendFormHierarchyMenu and then
 * moved item by item into the target menu, and RebuildFormMenuList clears the old entries and
 * marks the current form before it starts that.
 */
#include "registers/window/FormHierarchyCtrls.h"

#include "platform/base/String.h"
#include "platform/window/Menu.h"

#include "registers/FormHierarchy.h"

namespace {

void InsertChildren(CFormHierarchyNode& node, CTreeCtrl& tree, HTREEITEM hParent)
{
    // The node passed in gets no item itself, only its children do, so the root of the hierarchy
    // never shows in the tree.
    for (auto& child : node.m_children) {
        if (child->m_kind == CFormHierarchyNode::kindReminder)
            continue;
        const HTREEITEM hItem = tree.InsertItem(child->m_strText, hParent);
        tree.SetItemData(hItem, DWORD_PTR(child->m_nId));
        InsertChildren(*child, tree, hItem);
    }
}

}  // namespace

void InsertFormHierarchyIntoTree(CFormHierarchy& hierarchy, CTreeCtrl& tree, HTREEITEM hParent)
{
    InsertChildren(hierarchy.GetRoot(), tree, hParent);
}

int InsertFormReminderIntoList(const CFormHierarchyNode& reminder, CListCtrl& list, int nPosition, UINT nFlags,
                               int nImage)
{
    if (!(nFlags & FORM_LIST_POSITION_RESOLVED)) {
        if (nPosition < -1 || nPosition >= list.GetItemCount())
            return -1;
        nFlags |= FORM_LIST_POSITION_RESOLVED;
    }
    CString text;
    text.Format("How To Add New %s...", reminder.m_strSingular.GetString());
    LVITEM item{};
    // The image bit is set only for a real image, because an iImage of -1 under that bit asks the
    // list's owner for the image by callback.
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE | (nImage >= 0 ? LVIF_IMAGE : 0);
    item.iItem = nPosition + 1;
    item.pszText = const_cast<LPTSTR>(text.GetString());
    item.iImage = nImage;
    item.lParam = LPARAM(FORM_REMINDER_ITEM_DATA);
    item.state = nFlags & 0xFF;
    item.stateMask = 0xFF;
    list.InsertItem(&item);
    return 2;
}

namespace {

// A name as a menu shows it: "&" is no mnemonic there.
CString MenuText(const CString& name)
{
    CString text = name;
    text.Replace("&", "&&");
    return text;
}

}  // namespace

void AppendFormHierarchyMenu(CFormHierarchyNode& node, CMenu& menu)
{
    for (auto& child : node.m_children) {
        if (child->m_kind == CFormHierarchyNode::kindGroup) {
            CMenu sub;
            if (!sub.CreatePopupMenu())
                continue;
            AppendFormHierarchyMenu(*child, sub);
            // Counted after the recursion, so a group whose whole subtree yields no entries is
            // left out too, not shown as an empty submenu.
            if (sub.GetMenuItemCount() == 0) {
                sub.DestroyMenu();
                continue;
            }
            // Detach gives the handle to the parent menu; otherwise the destructor of sub would
            // destroy the submenu just appended.
            menu.AppendMenu(MF_POPUP, UINT_PTR(sub.Detach()), MenuText(child->m_strText));
        } else if (!IsFormHierarchyCommandId(child->m_nId)) {
            // Past the ids the program keeps for forms: the entry would run another command.
            continue;
        } else if (child->m_kind == CFormHierarchyNode::kindForm)
            menu.AppendMenu(MF_STRING | (child->m_bMarked ? MF_CHECKED : 0), UINT_PTR(child->m_nId),
                            MenuText(child->m_strText));
        else {
            CString text;
            text.Format("How To Add New %s...", child->m_strSingular.GetString());
            menu.AppendMenu(MF_STRING, UINT_PTR(child->m_nId), MenuText(text));
        }
    }
}

int InsertFormHierarchyMenu(CFormHierarchyNode& node, CMenu& menu, UINT nBeforeId)
{
    auto position = [&menu](UINT nId) {
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            if (menu.GetMenuItemID(i) == nId)
                return i;
        return -1;
    };
    CMenu built;
    if (position(nBeforeId) < 0 || !built.CreatePopupMenu())
        return 0;
    AppendFormHierarchyMenu(node, built);
    int inserted = 0;
    while (built.GetMenuItemCount() > 0) {
        // Looked up anew each time, as every insertion pushes the anchor item down by one. With
        // the anchor at 3, the first item goes to 3 and the second to 4, which keeps their order.
        const int at = position(nBeforeId);
        CString text;
        built.GetMenuString(0, text, MF_BYPOSITION);
        if (CMenu* pSub = built.GetSubMenu(0)) {
            const HMENU hSub = pSub->GetSafeHmenu();
            built.RemoveMenu(0, MF_BYPOSITION);  // the submenu moves, it is not destroyed
            menu.InsertMenu(UINT(at), MF_BYPOSITION | MF_POPUP, UINT_PTR(hSub), text);
        } else {
            const UINT nId = built.GetMenuItemID(0);
            // The text, id and state are read before the item is removed, because afterwards
            // position 0 is the next item.
            const UINT state = built.GetMenuState(0, MF_BYPOSITION);
            built.RemoveMenu(0, MF_BYPOSITION);
            menu.InsertMenu(UINT(at), MF_BYPOSITION | MF_STRING | (state & MF_CHECKED), nId, text);
        }
        ++inserted;
    }
    built.DestroyMenu();
    return inserted;
}

void RebuildFormMenuList(CMenu& menu, CFormHierarchy* pTree, UINT nOrganiseId, UINT nNewFormId, int nFormType,
                         const CString& current)
{
    auto position = [&menu](UINT nId) {
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            if (menu.GetMenuItemID(i) == nId)
                return i;
        return -1;
    };
    if (position(nOrganiseId) < 0)
        return;
    // A separator reports the id 0, so this finds the first one.
    const int separator = position(0);
    if (separator < 0)
        return;
    // The position stays the same because each deletion moves the next item up. New Form must
    // stand after the separator, as it is what stops the loop short of the end of the menu.
    while (separator + 1 < menu.GetMenuItemCount() && menu.GetMenuItemID(separator + 1) != nNewFormId)
        menu.DeleteMenu(UINT(separator + 1), MF_BYPOSITION);
    if (!pTree)
        return;
    // Marked before the menu is built, since the check mark is read from the nodes while their
    // entries are appended.
    pTree->MarkForm(nFormType, current);
    // The separator is added only when entries were inserted. It lies after the first separator,
    // so the next rebuild deletes it with the old entries and separators do not pile up.
    if (InsertFormHierarchyMenu(pTree->GetRoot(), menu, nNewFormId) > 0)
        menu.InsertMenu(nNewFormId, MF_BYCOMMAND | MF_SEPARATOR);
}

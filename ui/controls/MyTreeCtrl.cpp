/*
 * Extends the tree control with item objects: the data of each tree item is read as a pointer to a
 * CMyTreeCtrlItem, which supplies its text, pictures and search. GetItemObject makes that step for
 * the other methods. ShowItemByText searches from the first root's object and passes the match to
 * ShowItem, while the two selection getters read the selected item's object. DDX_MyTreeSelection
 * ties these to a dialog's data exchange.
 */
#include "ui/controls/MyTreeCtrl.h"

#include "foundation/MsgBox.h"
#include "foundation/window/ToolkitGlobals.h"

// ---- CMyTreeCtrlItem ----------------------------------------------------------------------------

CMyTreeCtrlItem* CMyTreeCtrlItem::GetFirstLeaf()
{
    return IsLeaf() ? this : nullptr;
}

CString CMyTreeCtrlItem::GetText() const
{
    return CString();
}

int CMyTreeCtrlItem::GetId() const
{
    return -1;
}

// Looks at this item alone, not at any children. Null counts as empty text, so it matches an item
// whose text is empty.
CMyTreeCtrlItem* CMyTreeCtrlItem::FindByText(LPCTSTR text)
{
    return GetText() == CString(text ? text : "") ? this : nullptr;
}

CMyTreeCtrlItem* CMyTreeCtrlItem::FindById(int nId)
{
    return GetId() == nId ? this : nullptr;
}

// ---- CMyTreeCtrl --------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMyTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CMyTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDED, &CMyTreeCtrl::OnItemExpanded)
END_MESSAGE_MAP()

BOOL CMyTreeCtrl::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, void* pContext)
{
    const BOOL made = lpszClassName && *lpszClassName
                          ? CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)
                          : CTreeCtrl::Create(dwStyle, rect, pParentWnd, nID);
    // The list can only be attached once the window exists, so m_bFolderPictures has to be set
    // before Create to take effect here.
    if (made && m_bFolderPictures)
        AttachFolderPictures();
    return made;
}

void CMyTreeCtrl::AttachFolderPictures()
{
    SetImageList(&GetToolkitImageList(), TVSIL_NORMAL);
}

// The cast is unchecked: item data has to be null or a CMyTreeCtrlItem pointer that stays valid as
// long as the tree item.
CMyTreeCtrlItem* CMyTreeCtrl::GetItemObject(HTREEITEM hItem) const
{
    return hItem ? reinterpret_cast<CMyTreeCtrlItem*>(GetItemData(hItem)) : nullptr;
}

// Works on the children of the first root; the root itself stays open, and other roots are not
// touched.
void CMyTreeCtrl::CollapseTopLevel()
{
    HTREEITEM root = GetRootItem();
    for (HTREEITEM h = root ? GetChildItem(root) : nullptr; h; h = GetNextSiblingItem(h))
        Expand(h, TVE_COLLAPSE);
}

void CMyTreeCtrl::ExpandToItem(HTREEITEM hItem)
{
    if (!hItem)
        return;
    HTREEITEM parent = GetParentItem(hItem);
    if (parent && parent != GetRootItem()) {
        ExpandToItem(parent);
        Expand(hItem, TVE_EXPAND);
    }
}

// The collapse comes before the null test, so a null item still folds the tree and then gives
// FALSE.
BOOL CMyTreeCtrl::ShowItem(HTREEITEM hItem, UINT nFlags)
{
    if (!(nFlags & SHOW_KEEPEXPANDED))
        CollapseTopLevel();
    if (!hItem)
        return FALSE;
    if (nFlags & SHOW_COLLAPSEONLY)
        return TRUE;
    ExpandToItem(hItem);
    // Besides scrolling, EnsureVisible opens any ancestor that is still closed.
    if (!(nFlags & SHOW_NOSCROLL))
        EnsureVisible(hItem);
    return TRUE;
}

void CMyTreeCtrl::ShowItemByText(LPCTSTR text, UINT nFlags)
{
    HTREEITEM root = GetRootItem();
    if (!root)
        return;
    if (!(nFlags & SHOW_KEEPEXPANDED))
        CollapseTopLevel();
    CMyTreeCtrlItem* rootObject = GetItemObject(root);
    CMyTreeCtrlItem* found = rootObject ? rootObject->FindByText(text) : nullptr;
    if (found)
        ShowItem(found->m_hItem, nFlags & ~UINT(SHOW_KEEPEXPANDED));
}

CString CMyTreeCtrl::GetSelectedLeafText() const
{
    CMyTreeCtrlItem* item = GetItemObject(GetSelectedItem());
    return item && item->IsLeaf() ? item->GetText() : CString();
}

// Where GetSelectedLeafText gives nothing for a folder, this asks the selected object for its
// first leaf.
CString CMyTreeCtrl::GetSelectedFirstLeafText() const
{
    CMyTreeCtrlItem* item = GetItemObject(GetSelectedItem());
    CMyTreeCtrlItem* leaf = item ? item->GetFirstLeaf() : nullptr;
    return leaf ? leaf->GetText() : CString();
}

BOOL CMyTreeCtrl::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (m_bFolderPictures && pNMHDR) {
        const auto* nm = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
        if (CMyTreeCtrlItem* item = GetItemObject(nm->itemNew.hItem)) {
            // itemNew.state holds the state after the change. The same picture is set for normal
            // and selected, so selecting an item does not alter it.
            const int image = (nm->itemNew.state & TVIS_EXPANDED) ? item->m_nOpenImage : item->m_nClosedImage;
            SetItemImage(nm->itemNew.hItem, image, image);
        }
    }
    if (pResult)
        *pResult = 0;
    return TRUE;
}

void CMyTreeCtrl::PostNcDestroy()
{
    CTreeCtrl::PostNcDestroy();
    // Only a tree made with new may set m_bAutoDelete. The deletion comes last, as no member may
    // be touched after it.
    if (m_bAutoDelete)
        delete this;
}

void DDX_MyTreeSelection(CDataExchange* pDX, int nIDC, CMyTreeCtrl& tree, CString& value, LPCTSTR label, UINT nFlags)
{
    pDX->PrepareCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        tree.ShowItemByText(value, 0);
        return;
    }
    // Bit 1 of nFlags demands a selected leaf; without it a folder counts through its first leaf
    // and an empty result is accepted. The value is overwritten before the check, so it is empty
    // when the exchange fails. The label "a folder" gives "Please select a folder."
    value = (nFlags & 1) ? tree.GetSelectedLeafText() : tree.GetSelectedFirstLeafText();
    if ((nFlags & 1) && value.IsEmpty()) {
        WarningMsg(nullptr, 0, "Please select %s.", CString(label ? label : ""));
        pDX->Fail();
    }
}

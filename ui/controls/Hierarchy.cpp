/*
 * Turns flat names into a tree of nodes and shows it in a tree control or a menu. The builder owns
 * the root and each node owns its children. The expected order is AddLeaf for each name,
 * GroupOnce, then FillTree or AddToMenu; Reset starts over. Grouping rewrites the node texts,
 * leaving each node with only its own part of the name. Tree items keep the addresses of their
 * nodes, so the nodes must outlive them.
 */
#include "ui/controls/Hierarchy.h"

#include "ui/controls/MyMenu.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

const char* const HIERARCHY_SEPARATOR = " - ";

namespace {

HierarchyGroupDataFn& GroupDataHook()
{
    static HierarchyGroupDataFn hook;
    return hook;
}

HierarchyMenuImageFn& MenuImageHook()
{
    static HierarchyMenuImageFn hook;
    return hook;
}

}  // namespace

// Replaces both hooks for all hierarchies. Either may be empty, as the callers test before
// calling.
void SetHierarchyShellHooks(HierarchyGroupDataFn groupData, HierarchyMenuImageFn menuImage)
{
    GroupDataHook() = std::move(groupData);
    MenuImageHook() = std::move(menuImage);
}

// ---- CHierarchyNode ------------------------------------------------------------------------------

CHierarchyNode::CHierarchyNode(LPCTSTR text, DWORD_PTR data) : m_data(data)
{
    SetText(text);
    m_children.SetSize(0, 32);
}

CHierarchyNode::~CHierarchyNode() = default;

void CHierarchyNode::SetText(LPCTSTR text)
{
    m_strText = text ? text : "";
    // Only the first separator splits: "Pedigree - 4 generations - wide" gives the group
    // "Pedigree" and the rest "4 generations - wide". Without a separator the group is the whole
    // text and the rest is empty.
    const int sep = m_strText.Find(HIERARCHY_SEPARATOR);
    m_bHasSeparator = sep >= 0;
    m_strGroup = m_bHasSeparator ? m_strText.Left(sep) : m_strText;
    m_strRest = m_bHasSeparator ? m_strText.Mid(sep + int(std::strlen(HIERARCHY_SEPARATOR))) : CString();
}

void CHierarchyNode::AddChild(CHierarchyNode* pChild)
{
    if (pChild)
        m_children.Add(pChild);
}

void CHierarchyNode::GroupChildren()
{
    std::vector<CHierarchyNode*> kids;
    for (int i = 0; i < GetChildCount(); ++i)
        kids.push_back(GetChild(i));
    // The loop below merges only neighbours, so it relies on this order to bring members of a
    // group together. Children that compare equal keep the order in which they were added.
    std::stable_sort(kids.begin(), kids.end(), [](const CHierarchyNode* x, const CHierarchyNode* y) {
        return CompareNatural(x->m_strText, y->m_strText) < 0;
    });
    // The children are handed over to the new order (and to new group nodes) without
    // being deleted.
    m_children.RemoveAll();
    for (size_t i = 0; i < kids.size();) {
        CHierarchyNode* child = kids[i];
        // A child without a separator stays at this level, even beside a group of the same name.
        if (!child->m_bHasSeparator) {
            m_children.Add(child);
            ++i;
            continue;
        }
        // Finds the end of the run with the same group. A run of one still gets a group node.
        size_t end = i + 1;
        while (end < kids.size() && kids[end]->m_bHasSeparator &&
               CompareNatural(kids[end]->m_strGroup, child->m_strGroup) == 0)
            ++end;
        auto* group = new CHierarchyNode(child->m_strGroup, DWORD_PTR(-1));
        for (size_t k = i; k < end; ++k) {
            // Each level removes one part, which ends the recursion: "A - B - C" becomes "B - C"
            // under "A", then "C" under "B".
            kids[k]->SetText(kids[k]->m_strRest);
            group->AddChild(kids[k]);
        }
        // The hook sees the members while they are still a flat list, before they are grouped
        // further. A result of 0 leaves the group's data at -1.
        if (const HierarchyGroupDataFn& hook = GroupDataHook())
            if (DWORD_PTR data = hook(*group))
                group->m_data = data;
        m_children.Add(group);
        group->GroupChildren();
        i = end;
    }
}

void CHierarchyNode::InsertIntoTree(CTreeCtrl& tree, HTREEITEM hParent)
{
    // A leaf's data doubles as its image index.
    const int image = m_bIsLeaf ? int(m_data) : m_nClosedImage;
    m_hItem = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, m_strText, image, image, 0, 0, 0, hParent,
                              TVI_LAST);
    if (!m_hItem)
        return;
    // Stored as a base class pointer: code reading the item data must cast back to
    // CMyTreeCtrlItem, since the address may differ for another class.
    tree.SetItemData(m_hItem, reinterpret_cast<DWORD_PTR>(static_cast<CMyTreeCtrlItem*>(this)));
    for (int i = 0; i < GetChildCount(); ++i)
        GetChild(i)->InsertIntoTree(tree, m_hItem);
}

CMyTreeCtrlItem* CHierarchyNode::GetFirstLeaf()
{
    if (m_bIsLeaf)
        return this;
    return GetChildCount() > 0 ? GetChild(0)->GetFirstLeaf() : nullptr;
}

CMyTreeCtrlItem* CHierarchyNode::FindByText(LPCTSTR text)
{
    // The qualified call tests this node alone; the virtual one would recurse without end. The
    // node comes before its children, so the first match in display order wins.
    if (CMyTreeCtrlItem* self = CMyTreeCtrlItem::FindByText(text))
        return self;
    for (int i = 0; i < GetChildCount(); ++i)
        if (CMyTreeCtrlItem* found = GetChild(i)->FindByText(text))
            return found;
    return nullptr;
}

CMyTreeCtrlItem* CHierarchyNode::FindById(int nId)
{
    if (CMyTreeCtrlItem* self = CMyTreeCtrlItem::FindById(nId))
        return self;
    for (int i = 0; i < GetChildCount(); ++i)
        if (CMyTreeCtrlItem* found = GetChild(i)->FindById(nId))
            return found;
    return nullptr;
}

int CHierarchyNode::AddToMenu(CMyMenu* pMenu, int nPosition, UINT nFlags)
{
    if (!pMenu)
        return 0;
    // A negative position stands for the end of the menu, whatever the offset.
    auto at = [nPosition](int k) { return nPosition < 0 ? UINT(-1) : UINT(nPosition + k); };
    if (m_bIsLeaf) {
        CString text(m_strText);
        // Doubled so that the menu shows an ampersand instead of underlining the next letter.
        text.Replace("&", "&&");
        const int image = MenuImageHook() ? MenuImageHook()(m_data) : -1;
        return pMenu->InsertItem(at(0), nFlags | MF_BYPOSITION | (m_bChecked ? MF_CHECKED : 0), UINT_PTR(GetId()), text,
                                 -1, image)
                   ? 1
                   : 0;
    }
    if (m_strText.IsEmpty()) {
        int added = 0;
        // Moves on by what was really added, which keeps the order: from position 3, three single
        // items land at 3, 4 and 5.
        for (int i = 0; i < GetChildCount(); ++i)
            added += GetChild(i)->AddToMenu(pMenu, nPosition < 0 ? -1 : nPosition + added, nFlags);
        return added;
    }
    CMyMenu* sub = pMenu->NewSubMenu();
    int inside = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        inside += GetChild(i)->AddToMenu(sub, -1, nFlags & ~UINT(MF_BYCOMMAND));
    CString text(m_strText);
    text.Replace("&", "&&");
    // A popup that received no items is shown greyed.
    const UINT popup = nFlags | MF_BYPOSITION | MF_POPUP | (inside == 0 ? MF_GRAYED | MF_DISABLED : 0);
    if (!pMenu->InsertItem(at(0), popup, reinterpret_cast<UINT_PTR>(sub->m_hMenu), text)) {
        delete sub;
        return 0;
    }
    // A popup counts as one item, however many it holds.
    return 1;
}

CHierarchyLeafNode::CHierarchyLeafNode(LPCTSTR text, DWORD_PTR data, int nCommandId)
    : CHierarchyNode(text, data), m_nCommandId(nCommandId)
{
    m_bIsLeaf = TRUE;
}

// ---- CHierarchyBuilder -----------------------------------------------------------------------------

CHierarchyBuilder::~CHierarchyBuilder() = default;

void CHierarchyBuilder::AddLeaf(CHierarchyLeafNode* pLeaf, CHierarchyNode* pParent)
{
    if (!pLeaf)
        return;
    if (!pParent) {
        if (!m_pRoot)
            m_pRoot = std::make_unique<CHierarchyNode>("", DWORD_PTR(-1));
        pParent = m_pRoot.get();
    }
    // The parent takes ownership. A parent passed in is not linked to the root here, so it must
    // already hang below it to be shown.
    pParent->AddChild(pLeaf);
    // A second, non-owning list of the same leaves, which grouping leaves untouched.
    m_leaves.Add(pLeaf);
}

void CHierarchyBuilder::GroupOnce()
{
    // Leaves added after grouping stay ungrouped until Reset. A call before there is a root does
    // not count as the one grouping.
    if (m_pRoot && !m_bGrouped) {
        m_pRoot->GroupChildren();
        m_bGrouped = TRUE;
    }
}

int CHierarchyBuilder::AddToMenu(CMyMenu* pMenu, int nPosition, UINT nFlags)
{
    return m_pRoot ? m_pRoot->AddToMenu(pMenu, nPosition, nFlags) : 0;
}

int CHierarchyBuilder::AppendToMenu(CMyMenu* pMenu, UINT nFlags)
{
    return AddToMenu(pMenu, -1, nFlags | MF_BYPOSITION);
}

void CHierarchyBuilder::FillTree(CTreeCtrl& tree)
{
    // Done even without a root, so an empty builder clears the tree.
    tree.DeleteAllItems();
    if (!m_pRoot)
        return;
    for (int i = 0; i < m_pRoot->GetChildCount(); ++i)
        m_pRoot->GetChild(i)->InsertIntoTree(tree, TVI_ROOT);
}

void CHierarchyBuilder::Reset()
{
    // Deletes the nodes, leaving the pointers in m_leaves and in any filled tree dangling; the
    // list is cleared next, but the tree is the caller's concern. m_ownerValue is kept.
    m_pRoot.reset();
    m_leaves.RemoveAll();
    m_bGrouped = FALSE;
}

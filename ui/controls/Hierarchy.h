// Flat names made of parts joined by " - " turned into a hierarchy ("Pedigree - 4 generations"
// goes under "Pedigree"), shown in a tree control or as cascading popup menus.
#pragma once

#include "foundation/OwningArray.h"
#include "foundation/StringUtil.h"

#include "ui/controls/MyTreeCtrl.h"

#include <functional>
#include <memory>

class CMyMenu;

// The separator of the parts of a name.
extern const char* const HIERARCHY_SEPARATOR;

class CHierarchyNode : public CMyTreeCtrlItem {
public:
    CHierarchyNode(LPCTSTR text, DWORD_PTR data);
    ~CHierarchyNode() override;

    // The full name; the group is the part before the first separator, the rest after it.
    void SetText(LPCTSTR text);
    // Builds the levels of the children from their groups.
    void GroupChildren();
    // Adds the node to the menu at the position: a leaf as a command, a node as a popup of its
    // children (a node without a name adds its children directly). The number of items added.
    virtual int AddToMenu(CMyMenu* pMenu, int nPosition, UINT nFlags);

    void AddChild(CHierarchyNode* pChild);
    int GetChildCount() const { return int(m_children.GetSize()); }
    CHierarchyNode* GetChild(int i) const { return static_cast<CHierarchyNode*>(m_children[i]); }

    BOOL IsLeaf() const override { return m_bIsLeaf; }
    void InsertIntoTree(CTreeCtrl& tree, HTREEITEM hParent) override;
    CMyTreeCtrlItem* GetFirstLeaf() override;
    CString GetText() const override { return m_strText; }
    CMyTreeCtrlItem* FindByText(LPCTSTR text) override;
    CMyTreeCtrlItem* FindById(int nId) override;

    CString m_strText;
    CString m_strGroup;
    CString m_strRest;
    BOOL m_bIsLeaf = FALSE;
    BOOL m_bHasSeparator = FALSE;
    BOOL m_bChecked = FALSE;
    DWORD_PTR m_data;

protected:
    COwningObArray m_children;
};

class CHierarchyLeafNode : public CHierarchyNode {
public:
    CHierarchyLeafNode(LPCTSTR text, DWORD_PTR data, int nCommandId);
    int GetId() const override { return m_nCommandId; }
    int m_nCommandId;
};

// What the application gives the hierarchies: the data of a group made from its members' data
// (0: none), and the picture command a leaf's data shows in menus (-1: none).
using HierarchyGroupDataFn = std::function<DWORD_PTR(const CHierarchyNode& group)>;
using HierarchyMenuImageFn = std::function<int(DWORD_PTR data)>;
void SetHierarchyShellHooks(HierarchyGroupDataFn groupData, HierarchyMenuImageFn menuImage);

// Builds one hierarchy: leaves are added (under a node or the root), grouped once, and shown.
class CHierarchyBuilder {
public:
    explicit CHierarchyBuilder(DWORD_PTR ownerValue = 0) : m_ownerValue(ownerValue) {}
    ~CHierarchyBuilder();
    CHierarchyBuilder(const CHierarchyBuilder&) = delete;
    CHierarchyBuilder& operator=(const CHierarchyBuilder&) = delete;

    // Takes the leaf; without a parent it goes under the root (made on first use).
    void AddLeaf(CHierarchyLeafNode* pLeaf, CHierarchyNode* pParent = nullptr);
    void GroupOnce();
    int AddToMenu(CMyMenu* pMenu, int nPosition, UINT nFlags);
    int AppendToMenu(CMyMenu* pMenu, UINT nFlags);
    // Empties the tree and inserts the root's children at the top level.
    void FillTree(CTreeCtrl& tree);
    // Deletes the hierarchy; the builder can be filled anew.
    void Reset();

    CHierarchyNode* GetRoot() const { return m_pRoot.get(); }
    const CPtrArray& GetLeaves() const { return m_leaves; }

    DWORD_PTR m_ownerValue;

private:
    std::unique_ptr<CHierarchyNode> m_pRoot;
    BOOL m_bGrouped = FALSE;
    CPtrArray m_leaves;
};

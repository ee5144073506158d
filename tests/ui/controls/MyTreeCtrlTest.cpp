// The toolkit's tree: folder pictures that open and close with their branch, revealing an item
// by its text, and exchanging the selection with a dialog.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/MyTreeCtrl.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A named tree item with children, enough to build a tree in a test.
class CTestItem : public CMyTreeCtrlItem {
public:
    explicit CTestItem(LPCTSTR name) : m_name(name) {}
    // The parent owns the child. The returned pointer stays valid when more children are added,
    // because the vector moves only the unique_ptr and not the item.
    CTestItem* Add(LPCTSTR name)
    {
        m_children.push_back(std::make_unique<CTestItem>(name));
        return m_children.back().get();
    }
    BOOL IsLeaf() const override { return m_children.empty(); }
    void InsertIntoTree(CTreeCtrl& tree, HTREEITEM hParent) override
    {
        const int image = IsLeaf() ? 0 : m_nClosedImage;
        // The item goes in before its children, since they need its handle as their parent. Its
        // own address is stored as the item data, so the object must live as long as the tree can
        // still use it.
        m_hItem = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, m_name, image, image, 0, 0,
                                  LPARAM(this), hParent, TVI_LAST);
        for (auto& child : m_children)
            child->InsertIntoTree(tree, m_hItem);
    }
    // Follows the first child at every level down to a leaf; from A this goes through B to "item".
    CMyTreeCtrlItem* GetFirstLeaf() override { return IsLeaf() ? this : m_children.front()->GetFirstLeaf(); }
    CString GetText() const override { return m_name; }
    // Tests the item itself first and then each branch in order, so the first match from the top
    // wins.
    CMyTreeCtrlItem* FindByText(LPCTSTR text) override
    {
        if (CMyTreeCtrlItem* self = CMyTreeCtrlItem::FindByText(text))
            return self;
        for (auto& child : m_children)
            if (CMyTreeCtrlItem* found = child->FindByText(text))
                return found;
        return nullptr;
    }

private:
    CString m_name;
    std::vector<std::unique_ptr<CTestItem>> m_children;
};

class MyTreeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitToolkitGlobals();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(50, 50, 350, 450), nullptr, 0));
        m_tree.m_bFolderPictures = TRUE;
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 300, 400),
                                  &m_parent, 100));
        // root - A - B - item, and root - C - leaf
        m_a = m_root.Add("A");
        m_b = m_a->Add("B");
        m_item = m_b->Add("item");
        m_c = m_root.Add("C");
        m_leaf = m_c->Add("leaf");
        m_root.InsertIntoTree(m_tree, TVI_ROOT);
        // Only the root is open at the start, so A and C are visible and their own branches are
        // closed.
        m_tree.Expand(m_root.m_hItem, TVE_EXPAND);
    }
    // The windows go while the test items still exist, since the members are destroyed only after
    // TearDown.
    void TearDown() override { m_parent.DestroyWindow(); }
    bool Expanded(CMyTreeCtrlItem* item) { return m_tree.GetItemState(item->m_hItem, TVIS_EXPANDED) & TVIS_EXPANDED; }
    // The normal and the selected picture must change together, or a folder would look different
    // once selected.
    int Image(CMyTreeCtrlItem* item)
    {
        int image = -1, selected = -1;
        m_tree.GetItemImage(item->m_hItem, image, selected);
        EXPECT_EQ(image, selected);
        return image;
    }

    CWnd m_parent;
    CMyTreeCtrl m_tree;
    CTestItem m_root{"root"};
    CTestItem *m_a = nullptr, *m_b = nullptr, *m_item = nullptr, *m_c = nullptr, *m_leaf = nullptr;
};

TEST_F(MyTreeCtrlTest, FolderPicturesOpenAndCloseWithTheBranch)
{
    // The arrow keys act on the selected item, so C is selected before Right opens it and Left
    // closes it.
    m_tree.SelectItem(m_c->m_hItem);
    m_tree.SetFocus();
    EXPECT_EQ(Image(m_c), PIC_FOLDER_CLOSED);
    AfxSimulateKey(m_tree, VK_RIGHT);
    ASSERT_TRUE(Expanded(m_c));
    EXPECT_EQ(Image(m_c), PIC_FOLDER_OPEN);
    AfxSimulateKey(m_tree, VK_LEFT);
    EXPECT_FALSE(Expanded(m_c));
    EXPECT_EQ(Image(m_c), PIC_FOLDER_CLOSED);

    // Without the flag nothing changes.
    m_tree.m_bFolderPictures = FALSE;
    AfxSimulateKey(m_tree, VK_RIGHT);
    EXPECT_TRUE(Expanded(m_c));
    EXPECT_EQ(Image(m_c), PIC_FOLDER_CLOSED);
}

TEST_F(MyTreeCtrlTest, RevealingAnItem)
{
    // Only the direct parent B is opened. A stays closed, so this call alone does not make the
    // item visible.
    m_tree.ExpandToItem(m_item->m_hItem);
    EXPECT_FALSE(Expanded(m_a));
    EXPECT_TRUE(Expanded(m_b));
    m_tree.CollapseTopLevel();
    EXPECT_FALSE(Expanded(m_a));
    EXPECT_TRUE(Expanded(&m_root));

    m_tree.Expand(m_c->m_hItem, TVE_EXPAND);
    // With no flags the tree is collapsed before the search, so C closes even though nothing is
    // found. SHOW_KEEPEXPANDED leaves out that step.
    m_tree.ShowItemByText("no such item", 0);
    EXPECT_FALSE(Expanded(m_c));  // collapsed to the top level, nothing else
    m_tree.Expand(m_c->m_hItem, TVE_EXPAND);
    m_tree.ShowItemByText("no such item", CMyTreeCtrl::SHOW_KEEPEXPANDED);
    EXPECT_TRUE(Expanded(m_c));

    m_tree.ShowItemByText("item", 0);
    EXPECT_FALSE(Expanded(m_c));
    EXPECT_TRUE(Expanded(m_b));
    EXPECT_TRUE(Expanded(m_a));                    // made visible, which opens the way
    EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);  // the selection stays as it was
    EXPECT_FALSE(m_tree.ShowItem(nullptr, 0));
}

TEST_F(MyTreeCtrlTest, ExchangingTheSelection)
{
    // FALSE carries the value to the tree and TRUE reads it back from the tree.
    CDataExchange load(&m_parent, FALSE), save(&m_parent, TRUE);
    CString value = "leaf";
    DDX_MyTreeSelection(&load, 100, m_tree, value, "a breed", 1);
    EXPECT_TRUE(Expanded(m_c));

    m_tree.SelectItem(m_a->m_hItem);
    // With 0 as the last argument a branch is accepted and stands for its first leaf, so A gives
    // "item". With 1 the same selection is refused with a message and an exception.
    DDX_MyTreeSelection(&save, 100, m_tree, value, "a breed", 0);
    EXPECT_STREQ(value, "item");  // the first leaf below the selection

    // The script must exist before the failing save, because it answers the message box that would
    // otherwise wait for a user.
    CMessageBoxScript script;
    script.Answer(IDOK);
    EXPECT_THROW(DDX_MyTreeSelection(&save, 100, m_tree, value, "a breed", 1), CUserException);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    // The name passed to the exchange becomes part of the message: "a breed" gives "Please select
    // a breed."
    EXPECT_NE(script.GetAsked()[0].text.Find("Please select a breed."), -1);

    // A leaf is selected this time, so the strict form accepts it without asking.
    m_tree.SelectItem(m_leaf->m_hItem);
    DDX_MyTreeSelection(&save, 100, m_tree, value, "a breed", 1);
    EXPECT_STREQ(value, "leaf");
}

}  // namespace

// Tree views and list views: items, their data and state, and the parent's notifications.
#include "platform/window/CommonControls.h"
#include "platform/window/WinApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CNotified : public CWnd {
public:
    std::vector<UINT> codes;
    LPARAM lastNewParam = 0;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        codes.push_back(hdr->code);
        if (hdr->code == TVN_SELCHANGED)
            lastNewParam = reinterpret_cast<NMTREEVIEW*>(lParam)->itemNew.lParam;
        *pResult = 0;
        return TRUE;
    }
};

struct CommonControlsTest : testing::Test {
    CNotified parent;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override { parent.DestroyWindow(); }
};

TEST_F(CommonControlsTest, TreeItemsNavigateAndNotify)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 200), &parent, 7));
    HTREEITEM animals = tree.InsertItem("Animals");
    HTREEITEM contacts = tree.InsertItem("Contacts");
    HTREEITEM boar = tree.InsertItem("Boar", animals);
    HTREEITEM sow = tree.InsertItem("sow", animals, TVI_SORT);
    HTREEITEM agouti = tree.InsertItem("Agouti", animals, TVI_SORT);
    EXPECT_EQ(tree.GetCount(), 5u);
    EXPECT_EQ(tree.GetRootItem(), animals);
    EXPECT_EQ(tree.GetNextSiblingItem(animals), contacts);
    EXPECT_EQ(tree.GetChildItem(animals), agouti);  // sorted in front
    EXPECT_EQ(tree.GetNextSiblingItem(agouti), boar);
    EXPECT_EQ(tree.GetNextSiblingItem(boar), sow);
    EXPECT_EQ(tree.GetParentItem(sow), animals);
    EXPECT_TRUE(tree.ItemHasChildren(animals));
    EXPECT_FALSE(tree.ItemHasChildren(contacts));
    EXPECT_EQ(tree.GetItemText(boar), "Boar");
    tree.SetItemData(boar, 99);
    EXPECT_EQ(tree.GetItemData(boar), 99u);
    tree.SetItemState(boar, TVIS_BOLD, TVIS_BOLD);
    EXPECT_EQ(tree.GetItemState(boar, TVIS_BOLD), UINT(TVIS_BOLD));
    tree.Expand(animals, TVE_EXPAND);
    EXPECT_TRUE(tree.GetItemState(animals, TVIS_EXPANDED) & TVIS_EXPANDED);
    parent.codes.clear();
    tree.SelectItem(boar);
    EXPECT_EQ(tree.GetSelectedItem(), boar);
    ASSERT_FALSE(parent.codes.empty());
    EXPECT_EQ(parent.codes.back(), TVN_SELCHANGED);
    EXPECT_EQ(parent.lastNewParam, 99);
    // Deleting a branch tells the parent about each item and leaves the handles dead.
    parent.codes.clear();
    tree.DeleteItem(animals);
    EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), TVN_DELETEITEM), 4);
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_EQ(tree.GetItemText(boar), "");
    EXPECT_FALSE(tree.SetItemText(sow, "x"));
}

TEST_F(CommonControlsTest, ListViewColumnsItemsSelectionAndSorting)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 8));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 100), 0);
    EXPECT_EQ(list.InsertColumn(1, "Born", LVCFMT_RIGHT, 80), 1);
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(1), 80);
    const char* names[] = {"Toffee", "Biscuit", "Pepper"};
    for (int i = 0; i < 3; ++i) {
        int at = list.InsertItem(i, names[i]);
        list.SetItemText(at, 1, i == 0 ? "2021" : i == 1 ? "2019" : "2020");
        list.SetItemData(at, DWORD_PTR(i + 10));
    }
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), "Biscuit");
    EXPECT_EQ(list.GetItemText(1, 1), "2019");
    EXPECT_EQ(list.GetItemData(2), 12u);
    LVFINDINFO find{LVFI_PARAM, nullptr, 11};
    EXPECT_EQ(list.FindItem(&find), 1);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    void* pos = list.GetFirstSelectedItemPosition();
    std::vector<int> selected;
    while (pos)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
    // Sorting by the data: the callback sees the items' lParams.
    list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return int(b - a); }, 0);
    EXPECT_EQ(list.GetItemText(0, 0), "Pepper");
    EXPECT_EQ(list.GetItemText(2, 0), "Toffee");
    parent.codes.clear();
    list.DeleteItem(1);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(parent.codes, std::vector<UINT>{LVN_DELETEITEM});
    list.DeleteColumn(0);
    EXPECT_EQ(list.GetItemText(0, 0), "2020");
}

}  // namespace

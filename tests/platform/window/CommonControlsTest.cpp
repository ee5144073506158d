// Tree views and list views: items, their data and state, and the parent's notifications.
#include "platform/gdi/GdiObject.h"
#include "platform/window/CommonControls.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

class CNotified : public CWnd {
public:
    std::vector<UINT> codes;
    LPARAM lastNewParam = 0;
    HWND lastFrom = nullptr;
    int headerItem = -1, headerWidth = -1;
    // Label editing: what the parent answers, and what it was told.
    LRESULT refuseBegin = 0, keepEnd = TRUE;
    int editedItem = -1;
    bool endHadText = false;
    CString endText;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        codes.push_back(hdr->code);
        lastFrom = hdr->hwndFrom;
        *pResult = 0;
        if (hdr->code == TVN_SELCHANGED)
            lastNewParam = reinterpret_cast<NMTREEVIEW*>(lParam)->itemNew.lParam;
        if (hdr->code == HDN_ITEMCLICK || hdr->code == HDN_ITEMCHANGED) {
            auto* nm = reinterpret_cast<NMHEADER*>(lParam);
            headerItem = nm->iItem;
            if (nm->pitem && (nm->pitem->mask & HDI_WIDTH))
                headerWidth = nm->pitem->cxy;
        }
        if (hdr->code == LVN_BEGINLABELEDIT) {
            editedItem = reinterpret_cast<NMLVDISPINFO*>(lParam)->item.iItem;
            *pResult = refuseBegin;
        }
        if (hdr->code == LVN_ENDLABELEDIT) {
            auto* nm = reinterpret_cast<NMLVDISPINFO*>(lParam);
            editedItem = nm->item.iItem;
            endHadText = nm->item.pszText != nullptr;
            endText = nm->item.pszText ? nm->item.pszText : "";
            *pResult = keepEnd;
        }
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
    ASSERT_TRUE(
        tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 200), &parent, 7));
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

TEST_F(CommonControlsTest, ListViewHeaderIsAWindowWhoseNotificationsReachTheListsParent)
{
    parent.ShowWindow(SW_SHOW);  // the headings are laid out
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 8));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Born", LVCFMT_RIGHT, 80);
    list.InsertItem(0, "Toffee");
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
    EXPECT_EQ(header->GetParent(), &list);
    EXPECT_EQ(header->GetItemCount(), 2);
    char text[32] = {};
    HDITEM item{HDI_TEXT | HDI_WIDTH | HDI_FORMAT, 0, text, nullptr, int(sizeof text), 0, 0};
    ASSERT_TRUE(header->GetItem(1, &item));
    EXPECT_STREQ(text, "Born");
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
    ASSERT_TRUE(header->GetItem(0, &item));
    EXPECT_STREQ(text, "Name");
    EXPECT_EQ(item.cxy, 100);
    EXPECT_FALSE(header->GetItem(2, &item));
    // The sort arrow shows on one column only.
    HDITEM sort{HDI_FORMAT, 0, nullptr, nullptr, 0, HDF_LEFT | HDF_SORTUP, 0};
    header->SetItem(0, &sort);
    sort.fmt = HDF_RIGHT | HDF_SORTDOWN;
    header->SetItem(1, &sort);
    HDITEM got{HDI_FORMAT, 0, nullptr, nullptr, 0, 0, 0};
    header->GetItem(0, &got);
    EXPECT_EQ(got.fmt, HDF_LEFT);
    header->GetItem(1, &got);
    EXPECT_EQ(got.fmt, HDF_RIGHT | HDF_SORTDOWN);

    // A width set through the header is the column's; the change is told to the list's parent
    // as coming from the header.
    parent.codes.clear();
    HDITEM wide{HDI_WIDTH, 140, nullptr, nullptr, 0, 0, 0};
    ASSERT_TRUE(header->SetItem(0, &wide));
    EXPECT_EQ(list.GetColumnWidth(0), 140);
    EXPECT_EQ(parent.codes, std::vector<UINT>{HDN_ITEMCHANGED});
    EXPECT_EQ(parent.lastFrom, header->m_hWnd);
    EXPECT_EQ(parent.headerItem, 0);
    EXPECT_EQ(parent.headerWidth, 140);

    // A click on the second heading: the header's click, then the list's column click.
    parent.codes.clear();
    CRect hr;
    header->GetClientRect(&hr);
    AfxSimulateClick(header->m_hWnd, CPoint(150, hr.Height() / 2));
    EXPECT_EQ(parent.codes, (std::vector<UINT>{HDN_ITEMCLICK, LVN_COLUMNCLICK}));
    EXPECT_EQ(parent.headerItem, 1);
}

TEST_F(CommonControlsTest, ListViewLabelEditingAsksAndTellsTheParent)
{
    parent.ShowWindow(SW_SHOW);
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 300, 200), &parent, 8));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertItem(0, "Toffee");
    list.InsertItem(1, "Biscuit");

    struct Case {
        const char* what;
        LRESULT refuseBegin, keepEnd;
        UINT endKey;  // 0: no edit starts
        const char* expectText;
        bool expectEndText;
    };
    const Case cases[] = {
        {"kept", 0, TRUE, VK_RETURN, "Pepper", true},
        {"refused by the parent at the end", 0, FALSE, VK_RETURN, "Biscuit", true},
        {"cancelled with Escape", 0, TRUE, VK_ESCAPE, "Biscuit", false},
        {"refused by the parent at the start", 1, TRUE, 0, "Biscuit", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.SetItemText(1, 0, "Biscuit");
        parent.refuseBegin = c.refuseBegin;
        parent.keepEnd = c.keepEnd;
        parent.codes.clear();
        parent.editedItem = -1;
        CEdit* edit = list.EditLabel(1);
        EXPECT_EQ(parent.editedItem, 1);
        if (!c.endKey) {
            EXPECT_EQ(edit, nullptr);
            EXPECT_EQ(parent.codes, std::vector<UINT>{LVN_BEGINLABELEDIT});
            EXPECT_EQ(list.GetEditControl(), nullptr);
            continue;
        }
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(list.GetEditControl(), edit);
        CString shown;
        edit->GetWindowText(shown);
        EXPECT_EQ(shown, "Biscuit");
        edit->SetWindowText("");
        AfxSimulateTyping(edit->m_hWnd, "Pepper");
        AfxSimulateKey(edit->m_hWnd, c.endKey);
        AfxPumpFor(10);  // Return commits once the edit box has had the key
        EXPECT_EQ(parent.codes, (std::vector<UINT>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT}));
        EXPECT_EQ(parent.editedItem, 1);
        EXPECT_EQ(parent.endHadText, c.expectEndText);
        if (c.expectEndText) {
            EXPECT_EQ(parent.endText, "Pepper");
        }
        EXPECT_EQ(list.GetItemText(1, 0), c.expectText);
        EXPECT_EQ(list.GetEditControl(), nullptr);
    }

    // Cancelling from the program ends the edit with no text; a list without the style never edits.
    parent.codes.clear();
    parent.refuseBegin = 0;
    ASSERT_NE(list.EditLabel(0), nullptr);
    list.CancelEditLabel();
    EXPECT_EQ(parent.codes, (std::vector<UINT>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT}));
    EXPECT_FALSE(parent.endHadText);
    EXPECT_EQ(list.GetItemText(0, 0), "Toffee");
    // The icon modes edit the same way.
    list.ModifyStyle(LVS_TYPEMASK, LVS_ICON);
    parent.codes.clear();
    CEdit* edit = list.EditLabel(0);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("Fudge");
    AfxSimulateKey(edit->m_hWnd, VK_RETURN);
    AfxPumpFor(10);
    EXPECT_EQ(parent.codes, (std::vector<UINT>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT}));
    EXPECT_EQ(list.GetItemText(0, 0), "Fudge");
    EXPECT_EQ(list.GetEditControl(), nullptr);
    CListCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 9));
    plain.InsertItem(0, "Toffee");
    EXPECT_EQ(plain.EditLabel(0), nullptr);
    plain.ModifyStyle(0, LVS_EDITLABELS);  // given later, the style applies to the items there
    ASSERT_NE(plain.EditLabel(0), nullptr);
    plain.CancelEditLabel();
    EXPECT_EQ(plain.GetEditControl(), nullptr);
}

TEST_F(CommonControlsTest, ListViewModesLayTheSameItemsOutAsAsked)
{
    parent.ShowWindow(SW_SHOW);
    CImageList large, small;
    ASSERT_TRUE(large.Create(32, 32, ILC_COLOR32, 0, 1));
    ASSERT_TRUE(small.Create(16, 16, ILC_COLOR32, 0, 1));
    std::vector<DWORD> bits(32 * 32, 0xFF808080);
    CBitmap largePicture, smallPicture;
    ASSERT_TRUE(largePicture.CreateBitmap(32, 32, 1, 32, bits.data()));
    ASSERT_TRUE(smallPicture.CreateBitmap(16, 16, 1, 32, bits.data()));
    ASSERT_EQ(large.Add(&largePicture, nullptr), 0);
    ASSERT_EQ(small.Add(&smallPicture, nullptr), 0);
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 360, 240), &parent, 8));
    list.SetImageList(&large, LVSIL_NORMAL);
    list.SetImageList(&small, LVSIL_SMALL);
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    for (const char* name : {"Toffee", "Biscuit", "Pepper"})
        list.InsertItem(list.GetItemCount(), name, 0);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    struct Case {
        DWORD mode;
        bool across;  // the second item is right of the first (else below it)
        int minHeight;
    };
    const Case cases[] = {
        {LVS_ICON, true, 32},   {LVS_SMALLICON, true, 16}, {LVS_LIST, false, 16},
        {LVS_REPORT, false, 1}, {LVS_ICON, true, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        list.ModifyStyle(LVS_TYPEMASK, c.mode);
        CRect first, second;
        ASSERT_TRUE(list.GetItemRect(0, &first, LVIR_BOUNDS));
        ASSERT_TRUE(list.GetItemRect(1, &second, LVIR_BOUNDS));
        EXPECT_GE(first.Height(), c.minHeight);
        if (c.mode == LVS_ICON) {
            EXPECT_GT(first.Height(), 32);  // the label goes under the picture
        }
        if (c.across) {
            EXPECT_EQ(second.top, first.top);
            EXPECT_GE(second.left, first.right);
        } else {
            EXPECT_EQ(second.left, first.left);
            EXPECT_GE(second.top, first.bottom);
        }
        // Hit testing and the selection follow the mode's layout.
        EXPECT_EQ(list.HitTest(second.CenterPoint()), 1);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
        EXPECT_EQ(list.GetItemText(2, 0), "Pepper");
    }
}

// A tree that switches its items' pictures as branches open and close, from the reflected
// expansion notice, as the program's folder trees do.
class CFolderTree : public CTreeCtrl {
public:
    int expandedNotices = 0;
    BOOL OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
        ++expandedNotices;
        int image = (nm->itemNew.state & TVIS_EXPANDED) ? 13 : 12;
        TVITEM tv{};
        tv.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        tv.hItem = nm->itemNew.hItem;
        tv.iImage = tv.iSelectedImage = image;
        SetItem(&tv);
        *pResult = 0;
        return TRUE;  // the parent is not told
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFolderTree, CTreeCtrl)
    ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDED, &CFolderTree::OnItemExpanded)
END_MESSAGE_MAP()

// A parent that offers notifications to their controls first and counts what is left.
class CReflectingParent : public CWnd {
public:
    int told = 0;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (CWnd::OnNotify(wParam, lParam, pResult))
            return TRUE;
        if (reinterpret_cast<NMHDR*>(lParam)->code == TVN_ITEMEXPANDED)
            ++told;
        return FALSE;
    }
};

TEST(TreeFolders, ExpansionIsReflectedAndEnsureVisibleOpensTheAncestors)
{
    CReflectingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    CFolderTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, 8));
    CImageList pictures;
    ASSERT_TRUE(pictures.Create(16, 15, ILC_COLOR24 | ILC_MASK, 14, 0));
    tree.SetImageList(&pictures, TVSIL_NORMAL);
    HTREEITEM root = tree.InsertItem("Forms", 12, 12);
    HTREEITEM a = tree.InsertItem("A", 12, 12, root);
    HTREEITEM b = tree.InsertItem("B", 12, 12, a);
    HTREEITEM leaf = tree.InsertItem("Leaf", 1, 1, b);
    auto image = [&](HTREEITEM h) {
        int normal = -1, selected = -1;
        tree.GetItemImage(h, normal, selected);
        return normal;
    };
    tree.Expand(root, TVE_EXPAND);  // by message: no notice, as the desktop's tree does
    EXPECT_EQ(tree.expandedNotices, 0);
    // Making the leaf visible opens every closed branch above it, each with its notice.
    tree.EnsureVisible(leaf);
    EXPECT_TRUE(tree.GetItemState(a, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.GetItemState(b, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(tree.expandedNotices, 2);
    EXPECT_EQ(image(a), 13);
    EXPECT_EQ(image(b), 13);
    EXPECT_EQ(image(root), 12);
    EXPECT_EQ(parent.told, 0);
    // Collapsing by hand (as a click does) is reported and reverts the picture.
    tree.Expand(b, TVE_COLLAPSE);
    EXPECT_EQ(tree.expandedNotices, 2);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    tree.DestroyWindow();
    parent.DestroyWindow();
}

// A window that answers its tools' text requests.
class CTipAsker : public CWnd {
public:
    int asked = 0;
    BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
        ++asked;
        if (info->uFlags & TTF_IDISHWND)
            std::snprintf(info->szText, sizeof(info->szText), "Control %d",
                          ::GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom)));
        else if (info->hdr.idFrom == 1)
            info->lpszText = const_cast<LPTSTR>("Asked for");
        else
            std::snprintf(info->szText, sizeof(info->szText), "Copied %d", int(info->hdr.idFrom));
        *pResult = 0;
        return TRUE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTipAsker, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CTipAsker::OnNeedText)
END_MESSAGE_MAP()

TEST(ToolTips, TextsOnDemandWidthLimitAndDeactivation)
{
    CTipAsker owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&owner, TTS_NOPREFIX));
    // Tools over rectangles of the window whose texts the window gives when asked.
    ASSERT_TRUE(tips.AddTool(&owner, LPSTR_TEXTCALLBACK, CRect(0, 0, 100, 100), 1));
    ASSERT_TRUE(tips.AddTool(&owner, LPSTR_TEXTCALLBACK, CRect(100, 0, 200, 100), 2));
    EXPECT_EQ(AfxSimulateToolTip(owner, POINT{50, 50}), "Asked for");
    EXPECT_EQ(AfxSimulateToolTip(owner, POINT{150, 50}), "Copied 2");
    EXPECT_EQ(owner.asked, 2);
    EXPECT_EQ(AfxSimulateToolTip(owner, POINT{250, 50}), "");
    // A control's tool asks its parent too, naming the control's handle; the map entry for
    // the tooltip's range still matches (the sender is the tooltip, id 0).
    CWnd button;
    ASSERT_TRUE(button.CreateEx(0, "BUTTON", "Go", WS_CHILD | WS_VISIBLE, CRect(300, 0, 380, 30), &owner, 77));
    ASSERT_TRUE(tips.AddTool(&button));
    EXPECT_EQ(AfxSimulateToolTip(button, POINT{10, 10}), "Control 77");

    // A long tip keeps its lines and wraps within the maximum width.
    CString para = "The first line of help.\r\n\r\n";
    for (int i = 0; i < 12; ++i)
        para += "words that wrap ";
    tips.UpdateTipText(para, &owner, 1);
    CString wide = AfxSimulateToolTip(owner, POINT{50, 50});
    EXPECT_EQ(wide.Find("\r\n\r\nwords"), wide.Find("\r\n"));  // unwrapped: one line after the blank one
    EXPECT_EQ(tips.SetMaxTipWidth(120), -1);
    CString narrow = AfxSimulateToolTip(owner, POINT{50, 50});
    auto lineCount = [](const CString& t) {
        int n = 1;
        for (int at = t.Find("\r\n"); at >= 0; at = t.Find("\r\n", at + 2))
            ++n;
        return n;
    };
    EXPECT_EQ(lineCount(wide), 3);
    EXPECT_GT(lineCount(narrow), 6);
    // Only blanks became line breaks; the blank line stays.
    CString a = wide, b = narrow;
    a.Replace("\r\n", " ");
    b.Replace("\r\n", " ");
    a.TrimRight();
    b.TrimRight();
    EXPECT_EQ(b, a);
    EXPECT_NE(narrow.Find("\r\n\r\nwords"), -1);
    // The tooltip's own font (WM_SETFONT) measures the lines: a larger one wraps sooner.
    CFont large;
    ASSERT_TRUE(large.CreatePointFont(240, "Arial"));
    tips.SetFont(&large);
    CString bigger = AfxSimulateToolTip(owner, POINT{50, 50});
    EXPECT_GT(lineCount(bigger), lineCount(narrow));
    a = bigger;
    a.Replace("\r\n", " ");
    a.TrimRight();
    EXPECT_EQ(a, b);
    EXPECT_EQ(tips.SetMaxTipWidth(0), 120);

    // Deactivated, no tip shows; activated again, it does.
    tips.Activate(FALSE);
    EXPECT_EQ(AfxSimulateToolTip(owner, POINT{150, 50}), "");
    tips.Activate(TRUE);
    EXPECT_EQ(AfxSimulateToolTip(owner, POINT{150, 50}), "Copied 2");
    // The window under a point, as the tip's relay asks for it.
    CPoint screen(150, 50);
    owner.ClientToScreen(&screen);
    EXPECT_EQ(HWND(tips.SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&screen))), owner.m_hWnd);
    tips.DestroyWindow();
    owner.DestroyWindow();
}

// A parent that closes its tree on a double click: the tree's own handling of that click (it
// expands the item) goes on after the window is gone and must reach nothing of it (a memory
// checker run shows the fault when the connections outlive the tree's kind).
class CClosingParent : public CWnd {
public:
    CTreeCtrl* tree = nullptr;
    std::vector<UINT> codes;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        codes.push_back(hdr->code);
        *pResult = 0;
        if (hdr->code == NM_DBLCLK && tree)
            tree->DestroyWindow();
        return TRUE;
    }
};

TEST(TreeClosedByItsParent, LateExpansionAfterTheWindowIsGoneReachesNothing)
{
    CClosingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(
        tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 250, 150), &parent, 7));
    HTREEITEM herd = tree.InsertItem("Herd");
    tree.InsertItem("Biscuit", herd);
    AfxPumpFor(10);
    CRect r;
    ASSERT_TRUE(tree.GetItemRect(herd, &r, TRUE));
    parent.tree = &tree;
    AfxSimulateClick(tree.m_hWnd, r.CenterPoint(), FALSE, TRUE);
    EXPECT_FALSE(tree.IsWindow());
    ASSERT_FALSE(parent.codes.empty());
    EXPECT_EQ(parent.codes.back(), UINT(NM_DBLCLK));  // nothing after the window went
    AfxPumpFor(10);
    parent.DestroyWindow();
}

}  // namespace

// Tree views, list views and the common controls' set-up.
#pragma once

#include "platform/gdi/ImageList.h"
#include "platform/window/Controls.h"
#include "platform/window/Wnd.h"

// ---- Set-up ---------------------------------------------------------------------------------
// Every class is always there; these only check the request (dwSize must be the structure's).
struct INITCOMMONCONTROLSEX {
    // The test is exact equality. Two DWORDs make 8 bytes, so a zeroed or differently sized
    // request gets FALSE from InitCommonControlsEx before anything is registered.
    DWORD dwSize;
    // InitCommonControlsEx does not read these bits: any combination, zero included, leads to the
    // same registration.
    DWORD dwICC;
};
// ICC_WIN95_CLASSES is the union of the eight single bits before it, 0x1 to 0x80, which add up to
// 0xFF. The later values lie outside it.
constexpr DWORD ICC_LISTVIEW_CLASSES = 0x1, ICC_TREEVIEW_CLASSES = 0x2, ICC_BAR_CLASSES = 0x4, ICC_TAB_CLASSES = 0x8,
                ICC_UPDOWN_CLASS = 0x10, ICC_PROGRESS_CLASS = 0x20, ICC_HOTKEY_CLASS = 0x40, ICC_ANIMATE_CLASS = 0x80,
                ICC_WIN95_CLASSES = 0xFF, ICC_DATE_CLASSES = 0x100, ICC_USEREX_CLASSES = 0x200,
                ICC_COOL_CLASSES = 0x400, ICC_STANDARD_CLASSES = 0x4000;
// A null pointer gives FALSE too. An accepted request takes the same registerStandardKinds path as
// InitCommonControls.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
void InitCommonControls();

// Asks for the tip at a point of the window (client coordinates) as resting the mouse there
// does; the text shown ("\r\n" between lines), empty when no tip shows. For tests and tools.
CString AfxSimulateToolTip(HWND hWnd, POINT pt);

// ---- Tree view ----------------------------------------------------------------------------
struct TREEITEM_;
using HTREEITEM = TREEITEM_*;
// These four are marker values, not addresses: compare them, but never dereference them. The cast
// through INT_PTR widens the negative number with its sign, so in a 64-bit build TVI_ROOT is
// 0xFFFFFFFFFFFF0000. They are macros because an integer-to-pointer cast cannot initialise a
// constexpr.
#define TVI_ROOT ((HTREEITEM)(INT_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(INT_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(INT_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(INT_PTR)-0x0FFFD)

// Bits for TVITEM::mask, naming the fields of the structure that count in a request. A field whose
// bit is missing is not part of the exchange.
constexpr UINT TVIF_TEXT = 0x1, TVIF_IMAGE = 0x2, TVIF_PARAM = 0x4, TVIF_STATE = 0x8, TVIF_HANDLE = 0x10,
               TVIF_SELECTEDIMAGE = 0x20, TVIF_CHILDREN = 0x40;
// The low values are independent flags, but TVIS_STATEIMAGEMASK covers a four-bit number, 0 to 15,
// stored in bits 12 to 15. Shift by 12 to read it; do not test its bits one by one.
constexpr UINT TVIS_SELECTED = 0x2, TVIS_CUT = 0x4, TVIS_DROPHILITED = 0x8, TVIS_BOLD = 0x10, TVIS_EXPANDED = 0x20,
               TVIS_EXPANDEDONCE = 0x40, TVIS_STATEIMAGEMASK = 0xF000;
// TVE_TOGGLE has the bits of both other codes, so compare the whole value: a test of code &
// TVE_EXPAND would also be true for a toggle.
constexpr UINT TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2, TVE_TOGGLE = 0x3;
// TVGN_CARET serves in two directions: with TVM_GETNEXTITEM it reads the selected item, with
// TVM_SELECTITEM it sets it.
constexpr UINT TVGN_ROOT = 0x0, TVGN_NEXT = 0x1, TVGN_PREVIOUS = 0x2, TVGN_PARENT = 0x3, TVGN_CHILD = 0x4,
               TVGN_FIRSTVISIBLE = 0x5, TVGN_NEXTVISIBLE = 0x6, TVGN_PREVIOUSVISIBLE = 0x7, TVGN_DROPHILITE = 0x8,
               TVGN_CARET = 0x9;
constexpr UINT TVSIL_NORMAL = 0, TVSIL_STATE = 2;
// TVHT_ONITEM comes to 0x46 and leaves out the button's 0x10, so flags & TVHT_ONITEM is zero for a
// hit on the expand button alone.
constexpr UINT TVHT_NOWHERE = 0x1, TVHT_ONITEMICON = 0x2, TVHT_ONITEMLABEL = 0x4,
               TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | 0x40, TVHT_ONITEMBUTTON = 0x10;
constexpr UINT TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2;
constexpr UINT TV_FIRST = 0x1100;
// The three message ranges start 0x100 apart (list 0x1000, tree 0x1100, header 0x1200). Offsets
// have to stay below 256 to keep them from overlapping.
constexpr UINT TVM_INSERTITEM = TV_FIRST + 0, TVM_DELETEITEM = TV_FIRST + 1, TVM_EXPAND = TV_FIRST + 2,
               TVM_GETITEMRECT = TV_FIRST + 4, TVM_GETCOUNT = TV_FIRST + 5, TVM_GETIMAGELIST = TV_FIRST + 8,
               TVM_SETIMAGELIST = TV_FIRST + 9, TVM_GETNEXTITEM = TV_FIRST + 10, TVM_SELECTITEM = TV_FIRST + 11,
               TVM_GETITEM = TV_FIRST + 12, TVM_SETITEM = TV_FIRST + 13, TVM_HITTEST = TV_FIRST + 17,
               TVM_SORTCHILDREN = TV_FIRST + 19, TVM_ENSUREVISIBLE = TV_FIRST + 20, TVM_GETVISIBLECOUNT = TV_FIRST + 16;

// One structure serves for both setting and getting. The caller fills in mask and hItem first,
// then the fields to be set or, for text being read, a buffer.
struct TVITEM {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    // Names the bits of state that count. SetCheck depends on it to replace the state image number
    // and leave selection, bold and the rest alone.
    UINT stateMask;
    LPTSTR pszText;
    // Size of the pszText buffer when text is read. The shared copyText helper counts UTF-8 bytes,
    // not characters, so a letter such as é takes two; with a null buffer or a size of zero or
    // less it writes nothing.
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
struct TVINSERTSTRUCT {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEM item;
};
// hdr has to stay the first member: a notification arrives as a pointer to NMHDR and is cast to
// the full structure once the code is known. The same holds for the list and header notifications
// below.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
// pt goes in, in client coordinates; flags and hItem come back.
struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};

// A thin wrapper that declares no data of its own. The inline methods pack their arguments into a
// TVM_ message and cast the result back, so the items live behind the window, and a change to a
// message's arguments must be made on both sides.
class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    HTREEITEM InsertItem(TVINSERTSTRUCT* lpInsertStruct);
    // With the defaults the new item becomes the last one at the top level.
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // nMask takes TVIF_ bits and decides which of the other arguments count, so an image or lParam
    // passed without its bit has no effect.
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                         LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    BOOL DeleteItem(HTREEITEM hItem) { return BOOL(SendMessage(TVM_DELETEITEM, 0, LPARAM(hItem))); }
    // Sends the marker TVI_ROOT as the item, so whatever handles TVM_DELETEITEM must recognise it
    // before using the handle as a pointer.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    BOOL Expand(HTREEITEM hItem, UINT nCode) { return BOOL(SendMessage(TVM_EXPAND, nCode, LPARAM(hItem))); }
    // The code travels in WPARAM and the starting item in LPARAM. Codes that need no starting
    // item, such as TVGN_ROOT and TVGN_CARET, are sent with null. A null result means there is no
    // such item, which ends a walk made of GetChildItem followed by repeated GetNextSiblingItem.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const
    {
        return HTREEITEM(SendMessage(TVM_GETNEXTITEM, nCode, LPARAM(hItem)));
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    BOOL SelectItem(HTREEITEM hItem) { return BOOL(SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(hItem))); }
    BOOL GetItem(TVITEM* pItem) const { return BOOL(SendMessage(TVM_GETITEM, 0, LPARAM(pItem))); }
    BOOL SetItem(TVITEM* pItem) { return BOOL(SendMessage(TVM_SETITEM, 0, LPARAM(pItem))); }
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    // State image 2 is the ticked box, 1 the empty one and 0 no box. 0x2000 >> 12 is 2 and gives
    // TRUE; 0x1000 and 0 both give FALSE, so an item without a box reads as unticked.
    BOOL GetCheck(HTREEITEM hItem) const { return (GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) == 2; }
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE)
    {
        // The full mask makes the new number replace the old one. Unticking turns 0x2000 into
        // 0x1000; merely adding the bits would give 0x3000, which is image 3.
        return SetItemState(hItem, UINT(fCheck ? 2 : 1) << 12, TVIS_STATEIMAGEMASK);
    }
    // Looks for a real first child and ignores TVITEM::cChildren, so an item only marked as having
    // children, with none inserted yet, gives FALSE.
    BOOL ItemHasChildren(HTREEITEM hItem) const { return GetChildItem(hItem) != nullptr; }
    UINT GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }
    UINT GetVisibleCount() const { return UINT(SendMessage(TVM_GETVISIBLECOUNT)); }
    // The previous list comes from swapImageList, which remembers one pointer for each window and
    // type; the first call for a pair yields null. Only the pointer is kept there, so an object
    // destroyed in the meantime would come back dangling.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    BOOL EnsureVisible(HTREEITEM hItem) { return BOOL(SendMessage(TVM_ENSUREVISIBLE, 0, LPARAM(hItem))); }
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    BOOL SortChildren(HTREEITEM hItem) { return BOOL(SendMessage(TVM_SORTCHILDREN, 0, LPARAM(hItem))); }
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
};

// ---- List view ----------------------------------------------------------------------------
constexpr UINT LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8;
constexpr UINT LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2, LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT LVNI_ALL = 0x0, LVNI_FOCUSED = 0x1, LVNI_SELECTED = 0x2;
constexpr UINT LVCF_FMT = 0x1, LVCF_WIDTH = 0x2, LVCF_TEXT = 0x4, LVCF_SUBITEM = 0x8;
constexpr int LVCFMT_LEFT = 0x0, LVCFMT_RIGHT = 0x1, LVCFMT_CENTER = 0x2;
// Negative values that stand in for a width in SetColumnWidth. They survive the trip because int
// to LPARAM keeps the sign.
constexpr int LVSCW_AUTOSIZE = -1, LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr UINT LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2;
constexpr UINT LVFI_PARAM = 0x1, LVFI_STRING = 0x2, LVFI_PARTIAL = 0x8;
// LVHT_ONITEM is just icon plus label, 0x2 | 0x4; it has no extra bit as the tree's TVHT_ONITEM
// has.
constexpr UINT LVHT_NOWHERE = 0x1, LVHT_ONITEMICON = 0x2, LVHT_ONITEMLABEL = 0x4, LVHT_ONITEM = 0x6;
constexpr UINT LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2;
constexpr UINT LVM_FIRST = 0x1000;
// LVM_GETCOLUMNCOUNT_ has the highest offset: 0x1000 + 200 is 0x10C8, still below the tree's first
// message at 0x1100.
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4, LVM_DELETEITEM = LVM_FIRST + 8, LVM_DELETEALLITEMS = LVM_FIRST + 9,
               LVM_GETNEXTITEM = LVM_FIRST + 12, LVM_FINDITEM = LVM_FIRST + 13, LVM_GETITEMRECT = LVM_FIRST + 14,
               LVM_HITTEST = LVM_FIRST + 18, LVM_ENSUREVISIBLE = LVM_FIRST + 19, LVM_DELETECOLUMN = LVM_FIRST + 28,
               LVM_GETCOLUMNWIDTH = LVM_FIRST + 29, LVM_SETCOLUMNWIDTH = LVM_FIRST + 30, LVM_GETHEADER = LVM_FIRST + 31,
               LVM_SETITEMSTATE = LVM_FIRST + 43, LVM_GETITEMSTATE = LVM_FIRST + 44, LVM_SORTITEMS = LVM_FIRST + 48,
               LVM_GETSELECTEDCOUNT = LVM_FIRST + 50, LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54,
               LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55, LVM_GETITEM = LVM_FIRST + 75,
               LVM_SETITEM = LVM_FIRST + 76, LVM_INSERTITEM = LVM_FIRST + 77, LVM_INSERTCOLUMN = LVM_FIRST + 97,
               LVM_GETITEMTEXT = LVM_FIRST + 115, LVM_SETITEMTEXT = LVM_FIRST + 116, LVM_SETIMAGELIST = LVM_FIRST + 3,
               LVM_GETCOLUMNCOUNT_ = LVM_FIRST + 200, LVM_GETEDITCONTROL = LVM_FIRST + 24,
               LVM_EDITLABEL = LVM_FIRST + 118, LVM_CANCELEDITLABEL = LVM_FIRST + 179;

// Items are addressed by position, not by a lasting handle as in TVITEM. Inserting, deleting or
// sorting can make a stored iItem mean another row; lParam is what stays with the item.
struct LVITEM {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
struct LVCOLUMN {
    UINT mask;
    int fmt;
    int cx;
    LPTSTR pszText;
    int cchTextMax;
    int iSubItem;
};
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // Compare with uOldState to find what changed: an item has just been selected when
    // LVIS_SELECTED is set here and clear there.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
// Repeats the fields of NMLISTVIEW in the same order and adds uKeyFlags at the end. Keep the two
// in step, so that code reading the common part through either type finds the same layout.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
// flags chooses what is compared: LVFI_PARAM uses lParam, the string flags use psz.
struct LVFINDINFO {
    UINT flags;
    LPCTSTR psz;
    LPARAM lParam;
};
struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};
// LVN_BEGINLABELEDIT / LVN_ENDLABELEDIT: item.pszText is the new label at the end, or null
// when the edit was cancelled.
struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// ---- Header (the column headings of a report list view) -----------------------------------
constexpr UINT HDI_WIDTH = 0x1, HDI_TEXT = 0x2, HDI_FORMAT = 0x4, HDI_LPARAM = 0x8;
// Alignment is a two-bit number and HDF_LEFT is zero, so test (fmt & HDF_JUSTIFYMASK) == HDF_LEFT.
// The sort arrows are separate flags: 0x401 is right-aligned with the upward arrow.
constexpr int HDF_LEFT = 0x0, HDF_RIGHT = 0x1, HDF_CENTER = 0x2, HDF_JUSTIFYMASK = 0x3, HDF_SORTDOWN = 0x200,
              HDF_SORTUP = 0x400;
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0, HDM_GETITEM = HDM_FIRST + 11, HDM_SETITEM = HDM_FIRST + 12;

struct HDITEM {
    UINT mask;
    int cxy;
    LPTSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
};
// HDN_ITEMCLICK (iButton 0: left), HDN_ITEMCHANGED (pitem: what changed, HDI_WIDTH with cxy).
struct NMHEADER {
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEM* pitem;
};

// Declares no Create of its own; a list's header is reached through CListCtrl::GetHeaderCtrl.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    int GetItemCount() const { return int(SendMessage(HDM_GETITEMCOUNT)); }
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const
    {
        return BOOL(SendMessage(HDM_GETITEM, WPARAM(nPos), LPARAM(pHeaderItem)));
    }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem)
    {
        return BOOL(SendMessage(HDM_SETITEM, WPARAM(nPos), LPARAM(pHeaderItem)));
    }
};

// Works like CTreeCtrl, through messages, but with row numbers. Deleting row 2 moves row 3 into
// its place, so a loop that deletes several rows should run from the last to the first.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return BOOL(SendMessage(LVM_DELETECOLUMN, WPARAM(nCol))); }
    int GetColumnWidth(int nCol) const { return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(nCol))); }
    BOOL SetColumnWidth(int nCol, int cx) { return BOOL(SendMessage(LVM_SETCOLUMNWIDTH, WPARAM(nCol), cx)); }
    int GetColumnCount() const { return int(SendMessage(LVM_GETCOLUMNCOUNT_)); }
    int InsertItem(const LVITEM* pItem) { return int(SendMessage(LVM_INSERTITEM, 0, LPARAM(pItem))); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItem(const LVITEM* pItem) { return BOOL(SendMessage(LVM_SETITEM, 0, LPARAM(pItem))); }
    BOOL GetItem(LVITEM* pItem) const { return BOOL(SendMessage(LVM_GETITEM, 0, LPARAM(pItem))); }
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }
    int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
    // Start with -1 and pass each result back in until -1 is returned. The -1 travels as an
    // unsigned WPARAM, so the receiver has to turn it back into an int.
    int GetNextItem(int nItem, int nFlags) const { return int(SendMessage(LVM_GETNEXTITEM, WPARAM(nItem), nFlags)); }
    UINT GetSelectedCount() const { return UINT(SendMessage(LVM_GETSELECTEDCOUNT)); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const { return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(nItem), nMask)); }
    BOOL GetCheck(int nItem) const { return (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) == 2; }
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE)
    {
        // Same numbering as in the tree: 0x2000 ticked, 0x1000 unticked, with the mask clearing
        // the old number first.
        return SetItemState(nItem, UINT(fCheck ? 2 : 1) << 12, LVIS_STATEIMAGEMASK);
    }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK)
    {
        return BOOL(SendMessage(LVM_ENSUREVISIBLE, WPARAM(nItem), bPartialOK));
    }
    // The zero in WPARAM is the mask, and zero means that all extended styles are replaced. To add
    // one, pass GetExtendedStyle() combined with the new bit.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle)); }
    DWORD GetExtendedStyle() const { return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    // The comparison function receives the lParam values of two items, not their row numbers, and
    // dwData as its third argument. Items need distinct data set beforehand to be told apart.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
    {
        return BOOL(SendMessage(LVM_SORTITEMS, dwData, LPARAM(pfnCompare)));
    }
    // nStart is the row after which the search begins; the default -1 includes the first row.
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const
    {
        return int(SendMessage(LVM_FINDITEM, WPARAM(nStart), LPARAM(pFindInfo)));
    }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    // Gives a position to hand to GetNextSelectedItem, which returns a row and moves the position
    // on through its reference. Null means nothing is, or nothing more is, selected, so loop while
    // it is non-null and do not interpret its value.
    void* GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(void*& pos) const;
    // The column headings as a window of their own (a child of the list); its HDN_
    // notifications go to the list, which hands them on to its parent.
    CHeaderCtrl* GetHeaderCtrl() const;
    // Label editing (LVS_EDITLABELS): starts editing an item's label; the parent is asked
    // with LVN_BEGINLABELEDIT (non-zero refuses) and told the result with LVN_ENDLABELEDIT
    // (non-zero keeps the new text). Null when editing did not start.
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    void CancelEditLabel() { SendMessage(LVM_CANCELEDITLABEL); }
};

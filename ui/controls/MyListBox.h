// The toolkit's list and combo boxes. In plain mode a box keeps its texts and item data as a
// standard box does; in owner-stored mode (chosen before the window exists) the object keeps
// one item per entry (a picture of the toolkit's strip, the text and the item data), the
// window is owner-drawn and holds only the item's number, and each entry draws as its picture
// followed by its text.
#pragma once

#include "platform/window/Controls.h"

#include "foundation/OwningArray.h"

#include "ui/controls/ListBoxOrComboBox.h"

// One entry of an owner-stored box.
class CListOrComboItem : public CObject {
public:
    int m_nImage = -1;
    CString m_strText;
    DWORD_PTR m_dwData = 0;
};

// The message numbers of one kind of box, so that one piece of code serves both kinds.
struct CBoxMessages {
    UINT addString, insertString, deleteString, resetContent, getCount, getCurSel, setCurSel, getItemData, setItemData,
        getText, getTextLen, findString, findStringExact, selectString, setHorizontalExtent, getTopIndex, setTopIndex,
        getItemHeight;
    int err;
};

// The entries of a toolkit box in either mode: plain (the window keeps texts and data) or
// owner-stored (an item per entry here, its number in the window).
class COwnedBoxItems {
public:
    COwnedBoxItems(const CBoxMessages& messages, const int& bOwnsItems) : m_msg(messages), m_bOwnsItems(bOwnsItems) {}

    // Adds (or inserts at the index) an entry for the text and picture; the new entry's index,
    // -1 (and no trace of the item) when the box refuses it.
    int Add(CWnd& box, bool bInsert, int nIndex, LPCTSTR text, int nImage);
    // Owner-stored: -1 for an entry without an item.
    DWORD_PTR GetData(const CWnd& box, int nIndex) const;
    int SetData(CWnd& box, int nIndex, DWORD_PTR data);
    int GetText(const CWnd& box, int nIndex, LPTSTR lpszBuffer) const;
    void GetText(const CWnd& box, int nIndex, CString& text) const;
    int GetTextLen(const CWnd& box, int nIndex) const;
    // The first entry after nStart (going round) whose text begins with the key (or equals it).
    int Find(const CWnd& box, int nStart, LPCTSTR key, bool bExact) const;
    int Select(CWnd& box, int nStart, LPCTSTR key);
    void Reset(CWnd& box);
    CString GetCurSelText(const CWnd& box) const;

    // The item of the entry, null when the entry holds no valid number.
    CListOrComboItem* Find(const CWnd& box, int nIndex) const;
    int GetRawOwnedIndex(const CWnd& box, int nIndex) const;
    int GetSize() const { return int(m_items.GetSize()); }
    CListOrComboItem* At(int nOwned) const;

private:
    // The owner-stored search.
    int Search(const CWnd& box, int nStart, LPCTSTR key, bool bExact) const;

    const CBoxMessages& m_msg;
    const int& m_bOwnsItems;
    COwningObArray m_items;
};

class CMyListBox : public CListBox, public CListBoxOrComboBoxMixin {
    DECLARE_DYNCREATE(CMyListBox)
public:
    using CItem = CListOrComboItem;

    CMyListBox();
    ~CMyListBox() override;

    // Adds the owner-draw style (owner-stored mode) and sets the GUI font.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddItem(LPCTSTR text, int nImage = -1);
    int InsertItem(int nIndex, LPCTSTR text, int nImage = -1);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR data);
    int GetText(int nIndex, LPTSTR lpszBuffer) const;
    void GetText(int nIndex, CString& text) const;
    int GetTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCTSTR text) const;
    int FindStringExact(int nStartAfter, LPCTSTR text) const;
    int SelectString(int nStartAfter, LPCTSTR text);
    void ResetContent();
    CString GetCurSelText() const;
    int DeleteString(int nIndex) { return CListBox::DeleteString(UINT(nIndex)); }
    int GetCount() const { return CListBox::GetCount(); }
    int GetCurSel() const { return CListBox::GetCurSel(); }
    int SetCurSel(int nIndex) { return CListBox::SetCurSel(nIndex); }
    // The window's own forms of the shared names.
    using CListBox::GetSelCount;
    using CListBox::GetSelItems;
    using CListBox::SetHorizontalExtent;
    using CWnd::GetFont;
    using CWnd::Invalidate;
    using CWnd::SetRedraw;
    // The number the entry holds when it names an item, else -1.
    int GetRawOwnedIndex(int nIndex) const { return m_items.GetRawOwnedIndex(*this, nIndex); }
    const CItem* GetOwnedItem(int nIndex) const { return m_items.Find(*this, nIndex); }
    // Owner-stored boxes hold no texts in the window, so they keep the tab stops (in dialog
    // units, as LB_SETTABSTOPS takes them) and draw the tab-separated columns at them.
    void SetOwnedTabStops(const CArray<int, int>& stops);
    // The room every owner-stored entry leaves for its picture before the text.
    static constexpr int OWNED_PICTURE_ROOM = 20;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;
    int VKeyToItem(UINT nKey, UINT nIndex) override;
    int CharToItem(UINT nKey, UINT nIndex) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int m_bOwnsItems = 0;
    int m_bAutoDelete = 0;

    BOOL OnSelChange();
    BOOL OnDblClk();
    void OnEnable(BOOL bEnable);

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    void DrawOwnedColumns(CDC* pDC, const RECT& rect, const CItem& item, COLORREF crText, COLORREF crBack);
    COwnedBoxItems m_items;
    CArray<int, int> m_ownedTabStops;  // in pixels from the start of the first column
    DECLARE_MESSAGE_MAP()
};

// Message a toolkit combo box posts itself to select its drop-down default text.
constexpr UINT WM_SELECT_DROPDOWN_DEFAULT = 0x419;

class CMyComboBox : public CComboBox, public CListBoxOrComboBoxMixin {
    DECLARE_DYNCREATE(CMyComboBox)
public:
    using CItem = CListOrComboItem;

    CMyComboBox();
    ~CMyComboBox() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddItem(LPCTSTR text, int nImage = -1);
    int InsertItem(int nIndex, LPCTSTR text, int nImage = -1);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR data);
    int GetLBText(int nIndex, LPTSTR lpszBuffer) const;
    void GetLBText(int nIndex, CString& text) const;
    int GetLBTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCTSTR text) const;
    int FindStringExact(int nStartAfter, LPCTSTR text) const;
    int SelectString(int nStartAfter, LPCTSTR text);
    // SelectString from the top; the first entry when nothing matches.
    int SelectStringOrFirst(LPCTSTR text);
    void ResetContent();
    CString GetCurSelText() const;
    int DeleteString(int nIndex) { return CComboBox::DeleteString(UINT(nIndex)); }
    int GetCount() const { return CComboBox::GetCount(); }
    int GetCurSel() const { return CComboBox::GetCurSel(); }
    int SetCurSel(int nIndex) { return CComboBox::SetCurSel(nIndex); }
    using CComboBox::SetHorizontalExtent;
    using CWnd::GetFont;
    using CWnd::Invalidate;
    using CWnd::SetRedraw;
    int GetRawOwnedIndex(int nIndex) const { return m_items.GetRawOwnedIndex(*this, nIndex); }
    const CItem* GetOwnedItem(int nIndex) const { return m_items.Find(*this, nIndex); }

    // A text drawn after every entry (null or empty: none).
    void SetItemSuffix(LPCTSTR suffix);
    const CString& GetItemSuffix() const { return m_strItemSuffix; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

    int m_bOwnsItems = 0;
    int m_bAutoDelete = 0;
    // Selected when the user opens an editable box whose edit field is empty.
    CString m_strDropDownDefault;
    // The entries the drop-down list shows when the box is made again as owner-stored.
    int m_nDropDownItemCount = 25;

    BOOL OnSelChange();
    BOOL OnDblClk();
    BOOL OnDropDown();
    LRESULT OnSelectDropDownDefault(WPARAM, LPARAM);

protected:
    void PostNcDestroy() override;
    COwnedBoxItems m_items;
    CString m_strItemSuffix;
    DECLARE_MESSAGE_MAP()
};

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

// The message numbers and owner-stored styles of one kind of box, so that one piece of code
// serves both kinds.
struct CBoxMessages {
    UINT addString, insertString, deleteString, resetContent, getCount, getCurSel, setCurSel, getItemData, setItemData,
        getText, getTextLen, findString, findStringExact, selectString, setHorizontalExtent, getTopIndex, setTopIndex,
        getItemHeight;
    int err;
    DWORD ownerDrawStyle, hasStringsStyle;  // added and taken away in owner-stored mode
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
    const CBoxMessages& Messages() const { return m_msg; }
    // Whether an entry was added with a picture since the box was last emptied: a box of
    // pictureless entries leaves no room for one before the text.
    bool HasPictures() const { return m_nPictured > 0; }

private:
    // The owner-stored search.
    int Search(const CWnd& box, int nStart, LPCTSTR key, bool bExact) const;

    const CBoxMessages& m_msg;
    const int& m_bOwnsItems;
    COwningObArray m_items;
    int m_nPictured = 0;
};

// What the list and the combo box share: the entries in either mode, each call handed to the
// entries with the kind's own messages, and the operations on either kind of box. TBox is
// CListBox or CComboBox; MyListBox.cpp builds both.
template <class TBox> class CToolkitBox : public TBox, public CListBoxOrComboBoxMixin {
public:
    using CItem = CListOrComboItem;

    // Adds the owner-draw style (owner-stored mode) and sets the GUI font.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddItem(LPCTSTR text, int nImage = -1);
    int InsertItem(int nIndex, LPCTSTR text, int nImage = -1);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR data);
    int FindString(int nStartAfter, LPCTSTR text) const;
    int FindStringExact(int nStartAfter, LPCTSTR text) const;
    int SelectString(int nStartAfter, LPCTSTR text);
    void ResetContent();
    CString GetCurSelText() const;
    int DeleteString(int nIndex) { return TBox::DeleteString(UINT(nIndex)); }
    int GetCount() const { return TBox::GetCount(); }
    int GetCurSel() const { return TBox::GetCurSel(); }
    int SetCurSel(int nIndex) { return TBox::SetCurSel(nIndex); }
    // The number the entry holds when it names an item, else -1.
    int GetRawOwnedIndex(int nIndex) const { return m_items.GetRawOwnedIndex(*this, nIndex); }
    const CItem* GetOwnedItem(int nIndex) const { return m_items.Find(*this, nIndex); }
    // The window's own forms of the names the mixin shares.
    using CWnd::GetFont;
    using CWnd::Invalidate;
    using CWnd::SetRedraw;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

    int m_bOwnsItems = 0;
    int m_bAutoDelete = 0;

protected:
    // pSelf: the box being made (CMyListBox or CMyComboBox), for the mixin.
    template <class TSelf>
    CToolkitBox(const CBoxMessages& messages, TSelf* pSelf)
        : CListBoxOrComboBoxMixin(pSelf), m_items(messages, m_bOwnsItems)
    {}
    void PostNcDestroy() override;
    COwnedBoxItems m_items;
};

extern template class CToolkitBox<CListBox>;
extern template class CToolkitBox<CComboBox>;

class CMyListBox : public CToolkitBox<CListBox> {
    DECLARE_DYNCREATE(CMyListBox)
public:
    CMyListBox();
    ~CMyListBox() override;

    int GetText(int nIndex, LPTSTR lpszBuffer) const { return m_items.GetText(*this, nIndex, lpszBuffer); }
    void GetText(int nIndex, CString& text) const { m_items.GetText(*this, nIndex, text); }
    int GetTextLen(int nIndex) const { return m_items.GetTextLen(*this, nIndex); }
    // The window's own forms of the shared names.
    using CListBox::GetSelCount;
    using CListBox::GetSelItems;
    using CListBox::SetHorizontalExtent;
    // Owner-stored boxes hold no texts in the window, so they keep the tab stops (in dialog
    // units, as LB_SETTABSTOPS takes them) and draw the tab-separated columns at them.
    void SetOwnedTabStops(const CArray<int, int>& stops);
    // The room every owner-stored entry leaves for its picture before the text.
    static constexpr int OWNED_PICTURE_ROOM = 20;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    int VKeyToItem(UINT nKey, UINT nIndex) override;
    int CharToItem(UINT nKey, UINT nIndex) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    BOOL OnSelChange();
    BOOL OnDblClk();
    void OnEnable(BOOL bEnable);

protected:
    void PreSubclassWindow() override;
    void DrawOwnedColumns(CDC* pDC, const RECT& rect, const CItem& item, COLORREF crText, COLORREF crBack);
    CArray<int, int> m_ownedTabStops;  // in pixels from the start of the first column
    DECLARE_MESSAGE_MAP()
};

// Message a toolkit combo box posts itself to select its drop-down default text.
constexpr UINT WM_SELECT_DROPDOWN_DEFAULT = 0x419;

class CMyComboBox : public CToolkitBox<CComboBox> {
    DECLARE_DYNCREATE(CMyComboBox)
public:
    CMyComboBox();
    ~CMyComboBox() override;

    int GetLBText(int nIndex, LPTSTR lpszBuffer) const { return m_items.GetText(*this, nIndex, lpszBuffer); }
    void GetLBText(int nIndex, CString& text) const { m_items.GetText(*this, nIndex, text); }
    int GetLBTextLen(int nIndex) const { return m_items.GetTextLen(*this, nIndex); }
    // SelectString from the top; the first entry when nothing matches.
    int SelectStringOrFirst(LPCTSTR text);
    using CComboBox::SetHorizontalExtent;

    // A text drawn after every entry (null or empty: none).
    void SetItemSuffix(LPCTSTR suffix);
    const CString& GetItemSuffix() const { return m_strItemSuffix; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Selected when the user opens an editable box whose edit field is empty.
    CString m_strDropDownDefault;
    // The entries the drop-down list shows when the box is made again as owner-stored.
    int m_nDropDownItemCount = 25;

    BOOL OnSelChange();
    BOOL OnDblClk();
    BOOL OnDropDown();
    LRESULT OnSelectDropDownDefault(WPARAM, LPARAM);

protected:
    CString m_strItemSuffix;
    DECLARE_MESSAGE_MAP()
};

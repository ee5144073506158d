// What the toolkit's list and combo boxes share: one set of item operations that works on
// either kind of box, the rules by which a box enables the windows that depend on its
// selection (Edit, Delete, Move Up ... buttons), and the actions (handlers) that a button or a
// double click runs on the selected entries.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CDC;
class CFont;
class CWnd;
class CMyListBox;
class CMyComboBox;

// ---- Handlers ------------------------------------------------------------------------------
// What a handler asks the box to do with an entry it was given.
enum EListHandlerAction : UINT {
    LISTACTION_NONE = 0,
    LISTACTION_DELETE = 1,
    LISTACTION_DELETE_SELECT_NEXT = 2,  // then select the entry that takes its place (or the last)
    LISTACTION_DESELECT = 4,            // also: a moved entry does not stay selected
    LISTACTION_MOVE_UP = 8,
    LISTACTION_MOVE_DOWN = 16,
};

// An action run on every selected entry of a box; the answer says what the box does next.
class CListBoxOrComboBoxHandler {
public:
    virtual ~CListBoxOrComboBoxHandler() = default;
    // text: the entry's text when the box has texts; image: its picture when the box keeps
    // its own items (else -1); data: its item data.
    virtual UINT HandleItem(int nIndex, const CString& text, int nImage, DWORD_PTR data) = 0;
};

// A handler that answers the same for every entry (Move Up and Move Down buttons).
template <UINT N> class CSimpleListBoxOrComboBoxHandler : public CListBoxOrComboBoxHandler {
public:
    UINT HandleItem(int, const CString&, int, DWORD_PTR) override { return N; }
};
using CMoveUpHandler = CSimpleListBoxOrComboBoxHandler<LISTACTION_MOVE_UP>;
using CMoveDownHandler = CSimpleListBoxOrComboBoxHandler<LISTACTION_MOVE_DOWN>;

// ---- Dependent windows ---------------------------------------------------------------------
// When a dependent window is enabled; 0 alone: whenever the box has the least number of
// entries. The two exclusions need one of the first two bits to enable at all.
enum EDependentRule : UINT {
    DEPRULE_ALWAYS = 0,
    DEPRULE_ONE_SELECTED = 1,
    DEPRULE_MANY_SELECTED = 2,
    DEPRULE_NOT_FIRST = 4,  // disabled while the first entry is selected (Move Up)
    DEPRULE_NOT_LAST = 8,   // disabled while the last entry is selected (Move Down)
};

class CListBoxOrComboBoxDepCtrls {
public:
    struct CDatum {
        int nMinCount;
        UINT nFlags;
        HWND hWnd;
    };

    explicit CListBoxOrComboBoxDepCtrls(CMyListBox* pListBox) : m_pListBox(pListBox) {}
    explicit CListBoxOrComboBoxDepCtrls(CMyComboBox* pComboBox) : m_pComboBox(pComboBox) {}
    virtual ~CListBoxOrComboBoxDepCtrls() = default;
    CListBoxOrComboBoxDepCtrls(const CListBoxOrComboBoxDepCtrls&) = delete;
    CListBoxOrComboBoxDepCtrls& operator=(const CListBoxOrComboBoxDepCtrls&) = delete;

    // Adds the rule for the window and applies the rules at once; FALSE for no window.
    BOOL AddControl(HWND hWnd, UINT nFlags, int nMinCount);
    // Applies every rule to the box's current entries and selection.
    void Update();
    // Runs the handler on the selected entries and carries out its answers.
    void RunHandler(CListBoxOrComboBoxHandler* pHandler);
    int GetRuleCount() const { return int(m_rules.GetSize()); }

    // Run on a double click in the box; not owned.
    CListBoxOrComboBoxHandler* m_pDblClkHandler = nullptr;

protected:
    CMyListBox* m_pListBox = nullptr;
    CMyComboBox* m_pComboBox = nullptr;
    CArray<CDatum, const CDatum&> m_rules;
};

// ---- Filling a box -------------------------------------------------------------------------
using CMapStringToInt = CMap<CString, LPCTSTR, int, int>;
using CItemDataArray = CArray<DWORD_PTR, DWORD_PTR>;

// The entries to fill a box with; any member may be null.
struct CFillItemsDescriptor {
    const CStringArray* pStrings = nullptr;          // the texts, in order
    const CArray<int, int>* pImages = nullptr;       // a picture per text (-1 for none)
    const CMapStringToString* pStringMap = nullptr;  // without texts: the keys are the entries
    const CMapStringToInt* pImageMap = nullptr;      // the picture of a key
    const CUIntArray* pDataIndexes = nullptr;        // item data of text i
    const CItemDataArray* pData = nullptr;           // item data of text i (wins over the indexes)
    CFont* pFont = nullptr;                          // selected while the texts are measured
};

// ---- One set of operations on either kind of box ----------------------------------------------
// Refers to exactly one toolkit list or combo box (the boxes themselves, and references made
// on the stack by code that has only a box).
class CListBoxOrComboBoxMixin : public CListBoxOrComboBoxDepCtrls {
public:
    explicit CListBoxOrComboBoxMixin(CMyListBox* pListBox) : CListBoxOrComboBoxDepCtrls(pListBox) {}
    explicit CListBoxOrComboBoxMixin(CMyComboBox* pComboBox) : CListBoxOrComboBoxDepCtrls(pComboBox) {}

    CWnd* GetBoxWnd() const;
    BOOL IsListBox() const { return m_pListBox != nullptr; }

    int AddItem(LPCTSTR text, int nImage = -1);
    // AddItem, then the data; the entry is taken out again when the data cannot be set.
    int AddItemWithData(LPCTSTR text, int nImage, DWORD_PTR data);
    int InsertItem(int nIndex, LPCTSTR text, int nImage = -1);
    int InsertItemWithData(int nIndex, LPCTSTR text, int nImage, DWORD_PTR data);
    int DeleteString(int nIndex);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nIndex);
    void ResetContent();
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR data);
    void GetText(int nIndex, CString& text) const;
    int GetTextLen(int nIndex) const;
    int GetItemImage(int nIndex) const;

    BOOL IsOwnerStored() const;
    // Whether texts can be read: owner-stored, not owner-drawn, or owner-drawn with texts.
    BOOL HasStrings() const;
    BOOL IsOwnerDraw() const;
    // Only list boxes with multiple or extended selection.
    BOOL IsMultiSel() const;
    // For single selection: 1 when an entry is selected, else 0.
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    // The selected indexes in ascending order (sized to them); returns their number.
    int GetSelectedItems(CArray<int, int>& items) const;
    // Whether the selection includes the first and the last entry; both FALSE with none.
    void GetSelectionEdges(BOOL& bFirst, BOOL& bLast) const;
    // Multiple selection: adds or removes the entry; single selection: makes it the
    // selection (-1 leaves it), or clears the selection when the entry is the selected one
    // (or negative).
    int SelectIndex(int nIndex);
    void Deselect(int nIndex);
    // The first entry after nStart with the data, going on from the top; -1 when none.
    int FindItemData(int nStart, DWORD_PTR data) const;
    int SelectItem(int nStart, DWORD_PTR data);
    DWORD_PTR GetCurSelData(DWORD_PTR dwDefault) const;

    CDC* GetDC() const;
    void ReleaseDC(CDC* pDC) const;
    CFont* GetFont() const;
    void SetRedraw(BOOL bRedraw);
    void Invalidate();
    // The scrolling width; owner-stored boxes add room for the picture.
    void SetHorizontalExtent(int nWidth);
    // Scrolls as little as needed to show the entry; 0 for a negative index.
    int EnsureVisible(int nIndex);
    // Moves the entry by the distance with its text, picture and data; the new index or -1.
    int MoveItem(int nIndex, int nDelta, BOOL bSelect);
    // Refills the box; FALSE (and the box empty) when an entry cannot be added.
    BOOL FillItems(const CFillItemsDescriptor& items);
    // Tab stops that fit the widest text of each tab-separated column.
    void AutoSetTabStops();
};

// ---- Helpers -----------------------------------------------------------------------------------
// Editable (CBS_DROPDOWN) and list-only (CBS_DROPDOWNLIST) combo boxes.
BOOL IsDropDownCombo(CWnd* pWnd);
BOOL IsDropDownListCombo(CWnd* pWnd);
// The height of a toolkit box's entries: the picture cell (15) or the GUI font, the taller.
int GetToolkitItemHeight();
// Fits tab stops to the columns of the box's texts (works on plain list boxes too).
void AutoSetTabStops(CListBoxOrComboBoxMixin& box);

// Dialogs built at run time from typed items: texts, multi-line texts, whole numbers, dates,
// amounts, yes/no, choices, links to records and push buttons, each with its label, help text
// and limits. The controls copy the prototypes of dialog 438 and are sized from the dialog
// font; the layout places the items in lines, columns, bands and framed groups. What the
// dialog and the page share is this mixin; CDynDataDlg, CDynDataPage and CDynDataSheet
// (DynDataDlg.h) host it.
//
// Map: DynDataItems.cpp (the items' controls, exchange and geometry), DynDataMixin.cpp (adding
// items, results, creating the controls, exchange, changes), DynDataLayout.cpp (the layout).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/window/Controls.h"

#include "foundation/Currency.h"
#include "foundation/DateYMD.h"
#include "foundation/window/WindowUtil.h"

#include "fields/EntryNo.h"

#include "ui/DateButton.h"
#include "ui/DlgTemplate.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"
#include "ui/popups/CurrencyButton.h"
#include "ui/rundlg/DynDataRefLink.h"

#include <memory>
#include <vector>

class CDC;
class CMyToolTipCtrl;
class CReg;
class CRegIndex;
class CDynDataDlgOrPageMixin;

// The flags an item is added with.
enum : DWORD {
    DYN_LABEL_ABOVE = 0x1,
    DYN_NEW_COLUMN = 0x2,
    DYN_OPTIONAL = 0x4,  // the value may be empty; else it is required
    DYN_NEW_LINE = 0x8,  // a new line across, a new band down
    DYN_GROUP_START = 0x10,
    DYN_GROUP_END = 0x20,
    DYN_SEPARATOR = 0x40,  // a line in the gap of the break this item makes
    DYN_POSITIVE_ALLOWED = 0x80,
    DYN_NEGATIVE_ALLOWED = 0x100,
    DYN_YESNO_RADIO = 0x200,
    DYN_LEFT_TEXT = 0x400,
    DYN_RADIO_ACROSS = 0x800,
    DYN_LINK_WIDE = 0x1000,
    DYN_DIGITS_ONLY = 0x2000,
    DYN_LABEL_OFFSET = 0x4000,  // labels lower, so that their text lines up with an edit's
    DYN_FLOW_ACROSS = 0x8000,   // on the first item: the dialog flows in lines
    DYN_CHOICE_RADIO = 0x10000,
    DYN_CHOICE_BY_INDEX = 0x20000,
    DYN_CHOICE_SORTED = 0x40000,
    DYN_DISABLED = 0x80000,
    DYN_READ_ONLY = 0x100000,
    DYN_OWNER_DRAWN_BUTTON = 0x200000,
    DYN_STRETCH = 0x400000,  // to the right edge of the widest item
    DYN_GROUP_ACROSS = 0x800000,
    DYN_LINK_NARROW = 0x1000000,
    DYN_LINK_STYLE_112 = 0x2000000,
};

// The kinds of item.
enum EDynDataItemKind : int {
    dynText = 0,
    dynMultiText = 1,
    dynInt = 2,
    dynDate = 3,
    dynCurrency = 4,
    dynBOOL = 5,
    dynPushButton = 6,
    dynSelect = 7,
    dynRef = 8,
};

// Posted to the owner when an item changed; its handler tells OnItemChanged.
constexpr UINT WM_DYN_ITEM_CHANGED = 0x41B;

class CDynDataDlgOrPageMixinItem : public CObject {
public:
    explicit CDynDataDlgOrPageMixinItem(int nKind) : m_nKind(nKind) {}
    ~CDynDataDlgOrPageMixinItem() override = default;

    int m_nKind;
    DWORD m_dwFlags = 0;
    CString m_strLabel;
    CString m_strHelp;
    CString m_strGroupCaption;
    CHWndArray m_windows;  // in creation order, the label first where there is one
    int m_nLabelWidth = 0;
    BOOL m_bChangePending = FALSE;
    BOOL m_bEnabled = TRUE;

    BOOL IsRequired() const { return !(m_dwFlags & DYN_OPTIONAL); }

    // Makes the item's controls at the owner's origin, after the window given (which then
    // is the item's last); FALSE when one cannot be made.
    virtual BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) = 0;
    virtual void AfterLayout(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin);
    virtual void DestroyControls(CMyToolTipCtrl* pToolTip);
    virtual void Enable(BOOL bEnable);
    virtual void SetFocus();
    virtual void DoDataExchange(CDataExchange* pDX) = 0;
    // The union of the item's windows in the owner's client coordinates.
    virtual void GetRect(CRect& rect);
    virtual void MoveBy(int dx, int dy);
    virtual void Align(int nLabelColumn, int nControlsWidth);
    virtual BOOL IsChangeNotification(UINT nCode, UINT nID);
    virtual void OnChange(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL IsAlignControl(HWND hWnd);

protected:
    // The text as the tip of the window, or of the item's windows from the first given on.
    static void AddTip(CMyToolTipCtrl* pToolTip, HWND hWnd, const CString& text);
    void AddTips(CMyToolTipCtrl* pToolTip, int nFirstWindow) const;
    // The label (unless the item has none): where the next control goes.
    BOOL CreateLabel(CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter, CPoint& next);
    UINT IdOf(int nWindow) const;
};

class CDynDataDlgOrPageMixinTextItem : public CDynDataDlgOrPageMixinItem {
public:
    explicit CDynDataDlgOrPageMixinTextItem(int nKind = dynText) : CDynDataDlgOrPageMixinItem(nKind) {}
    int m_nWidthChars = 20;
    int m_nMinLength = 0;
    int m_nMaxLength = 0;  // 0 or less: 32767
    CString m_strValue;
    UINT m_nEditID = 0;

    BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL IsChangeNotification(UINT nCode, UINT nID) override;
    BOOL IsAlignControl(HWND hWnd) override;

protected:
    // The label and the edit (nLines high), from the prototype.
    BOOL CreateLabelAndEdit(CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter, UINT nPrototype, int nLines);
};

class CDynDataDlgOrPageMixinMultiTextItem : public CDynDataDlgOrPageMixinTextItem {
public:
    CDynDataDlgOrPageMixinMultiTextItem() : CDynDataDlgOrPageMixinTextItem(dynMultiText) {}
    int m_nVisibleLines = 3;
    int m_nMaxLines = -1;  // below 0: no limit; the text item's maximum length limits each line
    BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The text items with a companion control after the edit: a spin, a calendar, a calculator.
class CDynDataDlgOrPageMixinIntItem : public CDynDataDlgOrPageMixinTextItem {
public:
    CDynDataDlgOrPageMixinIntItem() : CDynDataDlgOrPageMixinTextItem(dynInt) { m_nWidthChars = 10; }
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nValue = 0;
    BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void MoveBy(int dx, int dy) override;
};

class CDynDataDlgOrPageMixinDateItem : public CDynDataDlgOrPageMixinTextItem {
public:
    CDynDataDlgOrPageMixinDateItem() : CDynDataDlgOrPageMixinTextItem(dynDate) { m_nWidthChars = 10; }
    CDateButton m_button;
    CDateYMD m_value;
    BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) override;
    void DestroyControls(CMyToolTipCtrl* pToolTip) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void MoveBy(int dx, int dy) override;
};

class CDynDataDlgOrPageMixinCurrencyItem : public CDynDataDlgOrPageMixinTextItem {
public:
    CDynDataDlgOrPageMixinCurrencyItem() : CDynDataDlgOrPageMixinTextItem(dynCurrency) { m_nWidthChars = 10; }
    CCurrencyButton m_button;
    CCurrencyAmount m_value;
    BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) override;
    void DestroyControls(CMyToolTipCtrl* pToolTip) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void MoveBy(int dx, int dy) override;
};

class CDynDataDlgOrPageMixinBOOLItem : public CDynDataDlgOrPageMixinItem {
public:
    CDynDataDlgOrPageMixinBOOLItem() : CDynDataDlgOrPageMixinItem(dynBOOL) {}
    int m_nValue = 0;  // 0, 1, or 2 for unknown
    CString m_strChoice[3];
    BOOL m_bHasLabel = FALSE;
    UINT m_nFirstID = 0;
    BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Align(int nLabelColumn, int nControlsWidth) override;
    BOOL IsChangeNotification(UINT nCode, UINT nID) override;
    BOOL IsAlignControl(HWND hWnd) override;
};

class CDynDataDlgOrPageMixinPushButtonItem : public CDynDataDlgOrPageMixinItem {
public:
    CDynDataDlgOrPageMixinPushButtonItem() : CDynDataDlgOrPageMixinItem(dynPushButton) {}
    UINT m_nID = 0;
    CMyButton m_button;
    BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) override;
    void DestroyControls(CMyToolTipCtrl* pToolTip) override;
    void DoDataExchange(CDataExchange*) override {}
    BOOL IsChangeNotification(UINT nCode, UINT nID) override;
    BOOL IsAlignControl(HWND hWnd) override;
};

class CDynDataDlgOrPageMixinSelectItem : public CDynDataDlgOrPageMixinItem {
public:
    CDynDataDlgOrPageMixinSelectItem() : CDynDataDlgOrPageMixinItem(dynSelect) {}
    CStringArray m_choices;
    CStringArray m_values;  // the choices when none are given
    CString m_strValue;
    int m_nWidthChars = 0;
    UINT m_nComboID = 0;
    UINT m_nFirstRadioID = 0;
    CMyComboBox m_combo;
    int m_nSelected = -1;
    BOOL m_bHasLabel = FALSE;
    CStringArray m_otherTexts;  // one per choice
    BOOL m_bHasOtherEdit = FALSE;
    int m_nOtherEditWidthChars = 5;
    UINT m_nOtherEditID = 0;
    CString m_strOtherEditHelp;

    BOOL IsRadio() const { return (m_dwFlags & DYN_CHOICE_RADIO) != 0; }
    BOOL IsByIndex() const { return (m_dwFlags & DYN_CHOICE_BY_INDEX) != 0; }
    BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) override;
    void DestroyControls(CMyToolTipCtrl* pToolTip) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL IsChangeNotification(UINT nCode, UINT nID) override;
    void OnChange(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL IsAlignControl(HWND hWnd) override;
    // The other-edit is enabled exactly when the last choice stands for a text not offered.
    void ShowOtherText(int nIndex, const CString* pNotFound);
    HWND GetOtherEdit() const;
};

class CDynDataDlgOrPageMixinRefItem : public CDynDataDlgOrPageMixinItem {
public:
    CDynDataDlgOrPageMixinRefItem() : CDynDataDlgOrPageMixinItem(dynRef) {}
    DWORD m_dwEntry = ENTRY_NONE;
    int m_nLinkOption = 0;
    CReg* m_pReg = nullptr;
    int m_nKey = 0;
    CString m_strIndexName;
    CRegIndex* m_pIndex = nullptr;
    UINT m_nLinkID = 0;
    std::unique_ptr<CDynDataRefLink> m_pLink;  // null until the record dialogs supply links
    CString m_strLinkText;

    BOOL CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter) override;
    void AfterLayout(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin) override;
    void DestroyControls(CMyToolTipCtrl* pToolTip) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void GetRect(CRect& rect) override;
    BOOL IsChangeNotification(UINT nCode, UINT nID) override;
    BOOL IsAlignControl(HWND hWnd) override;
};

class CDynDataDlgOrPageMixin {
public:
    explicit CDynDataDlgOrPageMixin(BOOL bIsPage);
    virtual ~CDynDataDlgOrPageMixin();
    CDynDataDlgOrPageMixin(const CDynDataDlgOrPageMixin&) = delete;
    CDynDataDlgOrPageMixin& operator=(const CDynDataDlgOrPageMixin&) = delete;

    // ---- Adding items (before the window exists); each returns the item's index ----
    int AddTextItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup, LPCTSTR lpszValue,
                    int nWidthChars, int nMinLength, int nMaxLength);
    int AddMultiTextItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup, LPCTSTR lpszValue,
                         int nWidthChars, int nVisibleLines, int nMaxLineLength, int nMaxLines);
    int AddIntItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup, int nValue, int nMin,
                   int nMax);
    int AddDateItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup, const CDateYMD& date);
    int AddCurrencyItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                        const CCurrencyAmount& value);
    int AddBOOLItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup, int nValue,
                    LPCTSTR lpszFirst = nullptr, LPCTSTR lpszSecond = nullptr, LPCTSTR lpszThird = nullptr);
    int AddPushButtonItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup);
    // A second request for the same register and key gives the first item (required when
    // either request was).
    int AddRefItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup, DWORD dwEntry,
                   int nLinkOption, CReg* pReg, int nKey, LPCTSTR lpszIndexName);
    int AddSelectItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                      const CStringArray& choices, const CStringArray* pValues, LPCTSTR lpszValue, int nWidthChars,
                      const CStringArray* pOtherTexts = nullptr, int nOtherEditWidthChars = 5,
                      LPCTSTR lpszOtherEditHelp = nullptr);
    int AddSelectItemByIndex(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                             const CStringArray& choices, const CStringArray* pValues, int nSelected, int nWidthChars,
                             const CStringArray* pOtherTexts = nullptr, int nOtherEditWidthChars = 5,
                             LPCTSTR lpszOtherEditHelp = nullptr);

    // ---- Results after OK (an index outside the items raises the invalid-argument exception) --
    CString GetTextValue(int i) const;
    int GetIntValue(int i) const;
    CDateYMD GetDateValue(int i) const;
    CCurrencyAmount GetCurrencyValue(int i) const;
    // A yes/no item's value, or a link item's entry number.
    DWORD GetBOOLValue(int i) const;
    CString GetSelectValue(int i) const;

    // ---- The controls while shown (the setters are not reported as changes) ----
    int GetBOOLState(int i);
    CString GetSelectState(int i);
    void SetBOOLState(int i, int nValue);
    void SetSelectState(int i, LPCTSTR lpszText);
    void SetTextState(int i, LPCTSTR lpszText);

    int GetItemCount() const { return int(m_items.size()); }
    CDynDataDlgOrPageMixinItem& GetItem(int i) const;

    // ---- Making, laying out and destroying the controls ----
    // FALSE when there are no items or a control cannot be made (the made ones are gone
    // again then); the owner ends with 3.
    BOOL CreateItemControls();
    void DestroyItemControls();
    void DoItemDataExchange(CDataExchange* pDX);
    void LayoutItems();
    void AlignLabels(int nStart, int nAvailable);
    void PlaceButtons();
    BOOL IsLaidOut() const { return m_bLaidOut; }
    CSize GetExtent() const { return m_sizeExtent; }

    // ---- Changes and painting ----
    // Looks at a WM_COMMAND: the item it changes is marked and WM_DYN_ITEM_CHANGED posted.
    void CheckForChange(WPARAM wParam, LPARAM lParam);
    // The pending items, told in order.
    void OnItemsChanged();
    virtual void OnMixinItemChanged(int nIndex) = 0;
    int FindChangedItem(UINT nCode, UINT nID) const;
    void PaintSeparators(CDC* pDC);
    void UpdateLinkButtonStates();

    // ---- What items use while they make their controls ----
    // A control from the prototype with the next id, as a child of the owner with its font,
    // after the window given; its handle is added to the item's windows. Null on failure.
    // dwRemoveStyle takes style bits of the prototype away.
    HWND CreateFromPrototype(CDynDataDlgOrPageMixinItem& item, UINT nPrototype, DWORD dwExtraStyle, LPCTSTR lpszText,
                             const CRect& rect, HWND& hInsertAfter, DWORD dwRemoveStyle = 0);
    // The same for a window that belongs to no item (a group's frame).
    HWND CreateFromPrototype(UINT nPrototype, DWORD dwExtraStyle, LPCTSTR lpszText, const CRect& rect,
                             HWND& hInsertAfter, DWORD dwRemoveStyle = 0);
    // The prototype's size in pixels (empty when it is not there).
    CSize GetPrototypeSize(UINT nPrototype) const;
    int GetTextWidth(LPCTSTR lpszText) const;
    int GetTextHeight() const { return m_tm.tmHeight; }
    int GetAverageCharWidth() const { return m_tm.tmAveCharWidth; }
    CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }

    // Fields the owners set or read.
    CWnd* m_pOwnerWnd = nullptr;
    CMyToolTipCtrl* m_pToolTip = nullptr;
    BOOL m_bIsPage;
    int m_nBaseUnit = 0;
    int m_nHalfBaseUnit = 0;
    CSize m_sizeButton{0, 0};
    CSize m_sizeExtent{0, 0};
    CButton m_okButton;
    CButton m_cancelButton;
    BOOL m_bButtonsPending = TRUE;
    CHWndArray m_groupBoxes;
    std::vector<CPoint> m_vertSepOrigins;
    std::vector<int> m_vertSepLengths;
    std::vector<CPoint> m_horzSepOrigins;
    std::vector<int> m_horzSepLengths;
    int m_nSuppressNotify = 0;
    CDlgTemplate m_prototypes;
    UINT m_nNextID = 0;
    CFont* m_pFont = nullptr;
    BOOL m_bLaidOut = FALSE;

protected:
    template <class T> T& ItemAs(int i, int nKind) const;
    int AddItem(std::unique_ptr<CDynDataDlgOrPageMixinItem> item, LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags,
                LPCTSTR lpszGroup);
    // Raises the suppression count while a setter changes a control.
    struct CSuppress {
        explicit CSuppress(CDynDataDlgOrPageMixin& m) : mixin(m) { ++mixin.m_nSuppressNotify; }
        ~CSuppress() { --mixin.m_nSuppressNotify; }
        CDynDataDlgOrPageMixin& mixin;
    };

    std::vector<std::unique_ptr<CDynDataDlgOrPageMixinItem>> m_items;
    TEXTMETRIC m_tm{};
};

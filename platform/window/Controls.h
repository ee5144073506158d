// The standard controls. Each class only talks to its window with messages; a window the
// program made no object for answers GetDlgItem with an object of its own control class, so
// that pointer may be cast to that class, as the program's code does.
#pragma once

#include "platform/window/Wnd.h"

// Turns C++ member calls into window messages sent to the control's own handle, then casts the
// LRESULT back to the type the caller expects. No control class here declares instance data of its
// own: text, selection, ranges and items live behind the window, so two objects on one handle see
// the same state. Create, or attaching to an existing window, has to come before the other calls.
// Pointers travel as WPARAM or LPARAM, and the control reads or fills the caller's memory during
// the send. Owner drawing runs the other way: the parent gets the message and reflects it to the
// virtual DrawItem and its companions.
class CBitmap;
class CImageList;

// ---- Buttons ----------------------------------------------------------------------------------
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
    UINT GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, WPARAM(bHighlight)); }
    // Read from the window style, not asked by message. The low 16 bits belong to the control
    // class and the WS_ bits lie above them, so a style of 0x50010003 gives 3.
    UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
    // The type in wParam, 0 here and 1 in SetIcon, tells the control how to read the handle in
    // lParam. The result is the picture set before; this wrapper deletes neither the old one nor
    // the new one, so their lifetime stays with the caller.
    HBITMAP SetBitmap(HBITMAP hBitmap)
    {
        return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, 0, LPARAM(hBitmap)));
    }
    // Asks for type 0 only, so it is the counterpart of SetBitmap and not of SetIcon.
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, 0)); }
    HICON SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, 1, LPARAM(hIcon))); }
    void Click() { SendMessage(BM_CLICK); }
    // Owner-drawn buttons (BS_OWNERDRAW) draw here when the parent reflects WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    DECLARE_MESSAGE_MAP()
};

// ---- Edits ------------------------------------------------------------------------------------
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Despite the parameter names, positions count bytes of the UTF-8 text: behind a leading "é"
    // the position is 2, not 1.
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Both ends come packed in one value, start in the low word and end in the high word: a
    // selection from 5 to 9 is 0x00090005. Each end has 16 bits, so long texts need the overload
    // with two ints.
    DWORD GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    // Takes the packed form that GetSel() returns, so a saved selection can be put back:
    // 0x00090005 becomes SetSel(5, 9).
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE)
    {
        SetSel(LOWORD(dwSelection), HIWORD(dwSelection), bNoScroll);
    }
    // With nothing selected the text goes in at the caret. Undo covers the change only when the
    // caller passes TRUE, since bCanUndo is off by default.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, WPARAM(bCanUndo), LPARAM(lpszNewText));
    }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    BOOL Undo() { return BOOL(SendMessage(EM_UNDO)); }
    BOOL CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    void SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }
    UINT GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(bReadOnly))); }
    BOOL GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, WPARAM(bModified)); }
    int GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    // The default -1 stands for the line that holds the caret. The result is the position of the
    // line's first character, the kind of value LineLength and LineFromChar take.
    int LineIndex(int nLine = -1) const { return int(SendMessage(EM_LINEINDEX, WPARAM(nLine))); }
    int LineLength(int nLine = -1) const { return int(SendMessage(EM_LINELENGTH, WPARAM(nLine))); }
    int LineFromChar(int nIndex = -1) const { return int(SendMessage(EM_LINEFROMCHAR, WPARAM(nIndex))); }
    // The message wants the two counts the other way round from this signature: characters in
    // wParam, lines in lParam.
    void LineScroll(int nLines, int nChars = 0) { SendMessage(EM_LINESCROLL, WPARAM(nChars), nLines); }
    int GetFirstVisibleLine() const { return int(SendMessage(EM_GETFIRSTVISIBLELINE)); }
    // The cast to BYTE comes before the widening because a plain char may be signed: 0xB7 would
    // otherwise reach the control as a huge sign-extended WPARAM instead of 0xB7.
    void SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, WPARAM(BYTE(ch))); }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops)
    {
        return BOOL(SendMessage(EM_SETTABSTOPS, WPARAM(nTabStops), LPARAM(rgTabStops)));
    }
    // The mask 3 joins the flags for the left margin (1) and the right margin (2), so both are set
    // at once. Margins of 4 and 6 travel as 0x00060004, 16 bits each.
    void SetMargins(UINT nLeft, UINT nRight) { SendMessage(EM_SETMARGINS, 3, MAKELONG(nLeft, nRight)); }
    void ScrollCaret() { SendMessage(EM_SCROLLCARET); }

protected:
    DECLARE_MESSAGE_MAP()
};

// ---- Statics ---------------------------------------------------------------------------------
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    // The default id is shared by all statics created without one, so an id lookup cannot tell
    // them apart. Give a static its own id when it has to be found later.
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    // STM_SETICON carries the handle in wParam and no type, whereas SetBitmap's STM_SETIMAGE has
    // the type in wParam and the handle in lParam.
    HICON SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, WPARAM(hIcon))); }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
    HBITMAP SetBitmap(HBITMAP hBitmap)
    {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, 0, LPARAM(hBitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, 0)); }
    // sendDrawItem always passes ODA_DRAWENTIRE, so an override paints the whole item each time.
    // The device context is released as soon as WM_DRAWITEM returns and must not be kept.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    DECLARE_MESSAGE_MAP()
};

// ---- List boxes ------------------------------------------------------------------------------
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
    // Use the returned index for SetItemData: in a sorted box the new item need not be the last.
    // In an owner-drawn box without LBS_HASSTRINGS the argument is not text but the item's data
    // value.
    int AddString(LPCTSTR lpszItem) { return int(SendMessage(LB_ADDSTRING, 0, LPARAM(lpszItem))); }
    // Puts the item exactly at nIndex, even in a sorted box, and -1 appends it. Mixing this with
    // AddString can leave a sorted box out of order.
    int InsertString(int nIndex, LPCTSTR lpszItem)
    {
        return int(SendMessage(LB_INSERTSTRING, WPARAM(nIndex), LPARAM(lpszItem)));
    }
    // Later items move up by one, so remove several items from the highest index down: deleting 2
    // and then 5 would take what used to be item 6.
    int DeleteString(UINT nIndex) { return int(SendMessage(LB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // The message carries no buffer size, so the caller must supply GetTextLen(nIndex) + 1 bytes,
    // the last for the terminating zero: "abc" needs 4. The CString overload avoids the sum.
    int GetText(int nIndex, LPTSTR lpszBuffer) const
    {
        return int(SendMessage(LB_GETTEXT, WPARAM(nIndex), LPARAM(lpszBuffer)));
    }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(nIndex))); }
    // Meant for single-selection boxes, with -1 when nothing is selected. Boxes with multiple
    // selection use GetSel, GetSelCount and GetSelItems.
    int GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int nSelect) { return int(SendMessage(LB_SETCURSEL, WPARAM(nSelect))); }
    int GetSel(int nIndex) const { return int(SendMessage(LB_GETSEL, WPARAM(nIndex))); }
    // For multiple-selection boxes. The flag goes in wParam and the index in lParam, the reverse
    // of this signature; index -1 applies the flag to all items.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return int(SendMessage(LB_SETSEL, WPARAM(bSelect), nIndex)); }
    int GetSelCount() const { return int(SendMessage(LB_GETSELCOUNT)); }
    // rgIndex must have room for nMaxItems ints. GetSelCount gives the size to allocate, and the
    // result is how many indexes were written.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const
    {
        return int(SendMessage(LB_GETSELITEMS, WPARAM(nMaxItems), LPARAM(rgIndex)));
    }
    // First and last share lParam, 16 bits each, and both ends are included: items 2 to 5 travel
    // as 0x00050002.
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
    {
        return int(SendMessage(LB_SELITEMRANGE, WPARAM(bSelect), MAKELONG(nFirstItem, nLastItem)));
    }
    // An error is reported as -1, which looks the same as a stored value of -1; avoid that value
    // as data if the two must be told apart.
    DWORD_PTR GetItemData(int nIndex) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return int(SendMessage(LB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
    }
    // Shares the one data slot of the item with GetItemData, so storing a pointer replaces a
    // number stored before. These wrappers never free what the pointer refers to.
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, DWORD_PTR(pData)); }
    // Matches the beginning of an item's text. The search starts behind nStartAfter and wraps
    // round to the top, so -1 looks through the box from its first item.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const
    {
        return int(SendMessage(LB_FINDSTRING, WPARAM(nStartAfter), LPARAM(lpszItem)));
    }
    // Needs the whole text to match, without regard to case: "item" finds "Item" but not "Item 2",
    // which FindString would accept.
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(nIndexStart), LPARAM(lpszFind)));
    }
    // Searches by prefix as FindString does and also selects the match; with no match the result
    // is -1 and the selection stays.
    int SelectString(int nStartAfter, LPCTSTR lpszItem)
    {
        return int(SendMessage(LB_SELECTSTRING, WPARAM(nStartAfter), LPARAM(lpszItem)));
    }
    int GetTopIndex() const { return int(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) { return int(SendMessage(LB_SETTOPINDEX, WPARAM(nIndex))); }
    int GetCaretIndex() const { return int(SendMessage(LB_GETCARETINDEX)); }
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE)
    {
        return int(SendMessage(LB_SETCARETINDEX, WPARAM(nIndex), bScroll));
    }
    int GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return int(SendMessage(LB_GETITEMRECT, WPARAM(nIndex), LPARAM(lpRect)));
    }
    int GetItemHeight(int nIndex) const { return int(SendMessage(LB_GETITEMHEIGHT, WPARAM(nIndex))); }
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return int(SendMessage(LB_SETITEMHEIGHT, WPARAM(nIndex), LPARAM(cyItemHeight)));
    }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops)
    {
        return BOOL(SendMessage(LB_SETTABSTOPS, WPARAM(nTabStops), LPARAM(rgTabStops)));
    }
    // A count of 0 with no array asks the box to go back to its default tab stops.
    void SetTabStops() { SendMessage(LB_SETTABSTOPS, 0, 0); }
    int GetHorizontalExtent() const { return int(SendMessage(LB_GETHORIZONTALEXTENT)); }
    void SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, WPARAM(cxExtent)); }
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

    // Owner-drawn list boxes.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // An override answers by writing itemHeight. measureItem starts the field at 0 and returns
    // whatever is there afterwards, so leaving it alone counts as no answer.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Gives the order of two items in a sorted owner-drawn box without strings: negative when item
    // 1 comes first, 0 when they are equal, positive when it comes later.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    // The place to free memory that the item's data points to, as the box knows the data only as a
    // number.
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    // LBS_WANTKEYBOARDINPUT: a key pressed (virtual key) or a character typed (only boxes
    // whose items are data without strings), with the caret's index. -2: done, nothing more
    // happens; -1: the box's own handling; another value: the item to move to.
    virtual int VKeyToItem(UINT nKey, UINT nIndex);
    virtual int CharToItem(UINT nKey, UINT nIndex);

protected:
    DECLARE_MESSAGE_MAP()
};

// ---- Combo boxes -----------------------------------------------------------------------------
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
    int AddString(LPCTSTR lpszString) { return int(SendMessage(CB_ADDSTRING, 0, LPARAM(lpszString))); }
    int InsertString(int nIndex, LPCTSTR lpszString)
    {
        return int(SendMessage(CB_INSERTSTRING, WPARAM(nIndex), LPARAM(lpszString)));
    }
    int DeleteString(UINT nIndex) { return int(SendMessage(CB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // As with CListBox::GetText, no size is passed: lpszText needs GetLBTextLen(nIndex) + 1 bytes.
    int GetLBText(int nIndex, LPTSTR lpszText) const
    {
        return int(SendMessage(CB_GETLBTEXT, WPARAM(nIndex), LPARAM(lpszText)));
    }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(nIndex))); }
    int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int nSelect) { return int(SendMessage(CB_SETCURSEL, WPARAM(nSelect))); }
    DWORD_PTR GetItemData(int nIndex) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return int(SendMessage(CB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
    }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, DWORD_PTR(pData)); }
    int FindString(int nStartAfter, LPCTSTR lpszString) const
    {
        return int(SendMessage(CB_FINDSTRING, WPARAM(nStartAfter), LPARAM(lpszString)));
    }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(nIndexStart), LPARAM(lpszFind)));
    }
    int SelectString(int nStartAfter, LPCTSTR lpszString)
    {
        return int(SendMessage(CB_SELECTSTRING, WPARAM(nStartAfter), LPARAM(lpszString)));
    }
    DWORD GetEditSel() const { return DWORD(SendMessage(CB_GETEDITSEL)); }
    // Both ends go in lParam, 16 bits each, and wParam stays 0. SetEditSel(0, -1) sends
    // 0xFFFF0000, which selects all the text.
    BOOL SetEditSel(int nStartChar, int nEndChar)
    {
        return BOOL(SendMessage(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)));
    }
    BOOL LimitText(int nMaxChars) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(nMaxChars))); }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, WPARAM(bShowIt)); }
    BOOL GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
    void GetDroppedControlRect(LPRECT lprect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, LPARAM(lprect)); }
    int GetDroppedWidth() const { return int(SendMessage(CB_GETDROPPEDWIDTH)); }
    int SetDroppedWidth(UINT nWidth) { return int(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
    // Index -1 means the selection field, not an item of the list; SetItemHeight follows the same
    // convention.
    int GetItemHeight(int nIndex) const { return int(SendMessage(CB_GETITEMHEIGHT, WPARAM(nIndex))); }
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(nIndex), LPARAM(cyItemHeight)));
    }
    int GetTopIndex() const { return int(SendMessage(CB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) { return int(SendMessage(CB_SETTOPINDEX, WPARAM(nIndex))); }
    UINT GetHorizontalExtent() const { return UINT(SendMessage(CB_GETHORIZONTALEXTENT)); }
    void SetHorizontalExtent(UINT nExtent) { SendMessage(CB_SETHORIZONTALEXTENT, nExtent); }

    // For items painted by OwnerDrawDelegate, itemID is the row and itemData the value stored
    // under kDataRole. The state holds only the selected, focus and disabled flags, and rcItem
    // lies in the coordinates of the whole painted widget.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    DECLARE_MESSAGE_MAP()
};

// ---- Scroll bars -----------------------------------------------------------------------------
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const { return int(SendMessage(SBM_GETPOS)); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return int(SendMessage(SBM_SETPOS, WPARAM(nPos), bRedraw)); }
    // Both results come back through pointers, one in wParam and one in lParam, so neither may be
    // null.
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
    {
        SendMessage(SBM_GETRANGE, WPARAM(lpMinPos), LPARAM(lpMaxPos));
    }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    // The caller fills in cbSize and fMask first; the mask decides which of range, page and
    // position change. The result is the position of the scroll box, not a success flag.
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE)
    {
        return BOOL(SendMessage(SBM_SETSCROLLINFO, WPARAM(bRedraw), LPARAM(lpScrollInfo)));
    }
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit();
};

// ---- Up-down ---------------------------------------------------------------------------------
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // A null argument sends a null handle, which leaves the control without a buddy. The result
    // wraps the buddy it had before.
    CWnd* SetBuddy(CWnd* pWndBuddy)
    {
        return CWnd::FromHandle(
            reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, WPARAM(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
    }
    CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    // The upper limit goes in the low word and the lower in the high word, the opposite of
    // CProgressCtrl::SetRange. The WORD casts keep a negative limit from spilling over: -5 to 10
    // travels as 0xFFFB000A.
    void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(WORD(nUpper), WORD(nLower))); }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, WPARAM(nLower), nUpper); }
    // Packed as SetRange sends it: upper limit in the low word, lower in the high word. GetRange32
    // needs no unpacking.
    DWORD GetRange() const { return DWORD(SendMessage(UDM_GETRANGE)); }
    void GetRange32(int& lower, int& upper) const { SendMessage(UDM_GETRANGE32, WPARAM(&lower), LPARAM(&upper)); }
    // The position is cut to 16 signed bits, so 70000 would arrive as 4464. Values outside -32768
    // to 32767 belong in SetPos32.
    int SetPos(int nPos) { return int(SendMessage(UDM_SETPOS, 0, MAKELPARAM(WORD(short(nPos)), 0))); }
    int GetPos() const { return int(SendMessage(UDM_GETPOS)); }
    int SetPos32(int nPos) { return int(SendMessage(UDM_SETPOS32, 0, nPos)); }
    int GetPos32(BOOL* lpbError = nullptr) const { return int(SendMessage(UDM_GETPOS32, 0, LPARAM(lpbError))); }
    int SetBase(int nBase) { return int(SendMessage(UDM_SETBASE, WPARAM(nBase))); }
};

// ---- Status bar control ----------------------------------------------------------------------
// A bar of text panes that a window places itself (a view's own status line); the frame's bar
// is CStatusBar. Panes end at the right edges SetParts gives (-1: the bar's right edge); in
// simple mode one pane fills the bar and the parts are kept for later.
constexpr UINT SB_SETTEXT = WM_USER + 1, SB_GETTEXT = WM_USER + 2, SB_GETTEXTLENGTH = WM_USER + 3,
               SB_SETPARTS = WM_USER + 4, SB_GETPARTS = WM_USER + 6, SB_SETMINHEIGHT = WM_USER + 8,
               SB_SIMPLE = WM_USER + 9, SB_GETRECT = WM_USER + 10, SB_ISSIMPLE = WM_USER + 14;
// These flags start above the low byte, which SetText keeps for the pane number, so both fit in
// one wParam.
constexpr UINT SBT_NOBORDERS = 0x0100, SBT_POPOUT = 0x0200;
// The largest number the low byte can hold; ordinary panes must stay below it.
constexpr int SB_SIMPLEID = 0xFF;

class CStatusBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Despite its name, pWidths holds right edges, not widths: {100, 250, -1} makes panes from 0
    // to 100, from 100 to 250 and from 250 to the end.
    BOOL SetParts(int nParts, const int* pWidths)
    {
        return BOOL(SendMessage(SB_SETPARTS, WPARAM(nParts), LPARAM(pWidths)));
    }
    int GetParts(int nParts, int* pParts) const
    {
        return int(SendMessage(SB_GETPARTS, WPARAM(nParts), LPARAM(pParts)));
    }
    // nPane SB_SIMPLEID: the simple-mode pane. nType: 0 or SBT_NOBORDERS / SBT_POPOUT.
    BOOL SetText(LPCTSTR lpszText, int nPane, int nType)
    {
        // The mask keeps the pane number out of the flag bits. Pane 1 with SBT_NOBORDERS gives
        // 0x0101.
        return BOOL(SendMessage(SB_SETTEXT, WPARAM(UINT(nPane & 0xFF) | UINT(nType)), LPARAM(lpszText)));
    }
    CString GetText(int nPane, int* pType = nullptr) const;
    void SetMinHeight(int nMin) { SendMessage(SB_SETMINHEIGHT, WPARAM(nMin)); }
    void SetSimple(BOOL bSimple = TRUE) { SendMessage(SB_SIMPLE, WPARAM(bSimple)); }
    BOOL IsSimple() const { return BOOL(SendMessage(SB_ISSIMPLE)); }
    BOOL GetRect(int nPane, LPRECT lpRect) const
    {
        return BOOL(SendMessage(SB_GETRECT, WPARAM(nPane), LPARAM(lpRect)));
    }
};

// ---- Progress --------------------------------------------------------------------------------
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Lower limit in the low word, upper in the high word: 0 to 100 travels as 0x00640000. Limits
    // beyond 16 bits need SetRange32.
    void SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(WORD(nLower), WORD(nUpper))); }
    void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, WPARAM(nLower), nUpper); }
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos) { return int(SendMessage(PBM_SETPOS, WPARAM(nPos))); }
    int GetPos() const { return int(SendMessage(PBM_GETPOS)); }
    int OffsetPos(int nPos) { return int(SendMessage(PBM_DELTAPOS, WPARAM(nPos))); }
    int SetStep(int nStep) { return int(SendMessage(PBM_SETSTEP, WPARAM(nStep))); }
    // Advances by the amount given to SetStep, while OffsetPos takes its distance with each call.
    // Both return the position before the move.
    int StepIt() { return int(SendMessage(PBM_STEPIT)); }
};

// ---- Tab control -----------------------------------------------------------------------------
constexpr UINT TCIF_TEXT = 0x1, TCIF_IMAGE = 0x2, TCIF_PARAM = 0x8;
// mask says which fields count: TCIF_TEXT for pszText, TCIF_IMAGE for iImage, TCIF_PARAM for
// lParam. Set it before each call, reading included, since fields without their flag are neither
// used nor filled.
struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPTSTR pszText;
    // Used only when text is read: the size of the buffer the caller placed in pszText.
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem)
    {
        return LONG(SendMessage(TCM_INSERTITEM, WPARAM(nItem), LPARAM(pTabCtrlItem)));
    }
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const
    {
        return BOOL(SendMessage(TCM_GETITEM, WPARAM(nItem), LPARAM(pTabCtrlItem)));
    }
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem)
    {
        return BOOL(SendMessage(TCM_SETITEM, WPARAM(nItem), LPARAM(pTabCtrlItem)));
    }
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }
    int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int nItem) { return int(SendMessage(TCM_SETCURSEL, WPARAM(nItem))); }
    // Converts the rectangle in place. TRUE turns a wanted page area into the control's rectangle
    // around it, and FALSE turns the control's rectangle into the area left for the page.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, WPARAM(bLarger), LPARAM(lpRect)); }
};

// ---- Tooltips --------------------------------------------------------------------------------
struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    // Either an id chosen by the program or a window handle, as uFlags tells, hence an integer as
    // wide as a pointer.
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPTSTR lpszText;
    LPARAM lParam;
};
// A marker that the text is to be asked for when the tip is about to show. It is no readable
// address: compare with it before treating lpszText as a string.
#define LPSTR_TEXTCALLBACK ((LPTSTR)-1)

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool is a control (the tip shows over it) or a rectangle of a window with an id.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    // The window and id together name the tool, so pass the same pair that AddTool was given;
    // UpdateTipText and GetText follow the same rule.
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    int GetToolCount() const { return int(SendMessage(TTM_GETTOOLCOUNT)); }
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, WPARAM(bActivate)); }
    void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, LPARAM(nDelay)); }
    // dwDuration is not a time but the TTDT_ code of the delay to change; iTime holds the
    // milliseconds. The overload above sets TTDT_AUTOMATIC, from which the separate delays are
    // derived.
    void SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, dwDuration, LPARAM(iTime)); }
    int SetMaxTipWidth(int iWidth) { return int(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth)); }
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, LPARAM(lpMsg)); }
    void Pop() { SendMessage(TTM_POP); }
};

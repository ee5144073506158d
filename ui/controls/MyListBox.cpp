// The toolkit's list and combo boxes: the owner-stored items both kinds share, what both boxes
// do alike, then the list box, then the combo box.
#include "ui/controls/MyListBox.h"

#include "platform/base/Assert.h"
#include "platform/gdi/DC.h"

#include "foundation/CharTables.h"
#include "foundation/ColourText.h"
#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/ImageTextContent.h"

#include <algorithm>
#include <cstring>

namespace {

const CBoxMessages kListMessages{
    LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING,    LB_RESETCONTENT, LB_GETCOUNT,
    LB_GETCURSEL,   LB_SETCURSEL,    LB_GETITEMDATA,     LB_SETITEMDATA,  LB_GETTEXT,
    LB_GETTEXTLEN,  LB_FINDSTRING,   LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_SETHORIZONTALEXTENT,
    LB_GETTOPINDEX, LB_SETTOPINDEX,  LB_GETITEMHEIGHT,   LB_ERR,          LBS_OWNERDRAWFIXED,
    LBS_HASSTRINGS};
const CBoxMessages kComboMessages{
    CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING,    CB_RESETCONTENT, CB_GETCOUNT,
    CB_GETCURSEL,    CB_SETCURSEL,    CB_GETITEMDATA,     CB_SETITEMDATA,  CB_GETLBTEXT,
    CB_GETLBTEXTLEN, CB_FINDSTRING,   CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_SETHORIZONTALEXTENT,
    CB_GETTOPINDEX,  CB_SETTOPINDEX,  CB_GETITEMHEIGHT,   CB_ERR,          CBS_OWNERDRAWVARIABLE,
    CBS_HASSTRINGS};

// Whether the text begins with the key (bExact: equals it), letters compared without case.
bool MatchesKey(const CString& text, const CString& key, bool bExact)
{
    const char* t = text.GetString();
    const char* tEnd = t + text.GetLength();
    const char* k = key.GetString();
    const char* kEnd = k + key.GetLength();
    while (k < kEnd) {
        if (t >= tEnd)
            return false;
        if (UpperChar(Utf8::Decode(t, tEnd)) != UpperChar(Utf8::Decode(k, kEnd)))
            return false;
    }
    return !bExact || t == tEnd;
}

// The item behind one side of a comparison: the item itself for the entry being inserted
// (id -1), else the item whose number the entry holds.
const CListOrComboItem* CompareSide(const COwnedBoxItems& items, UINT itemID, ULONG_PTR data)
{
    if (itemID == UINT(-1))
        return reinterpret_cast<const CListOrComboItem*>(data);
    return items.At(int(data));
}

int CompareOwnedItems(const COwnedBoxItems& items, const COMPAREITEMSTRUCT* cis)
{
    if (!cis)
        return 0;
    const CListOrComboItem* a = CompareSide(items, cis->itemID1, cis->itemData1);
    const CListOrComboItem* b = CompareSide(items, cis->itemID2, cis->itemData2);
    if (!a || !b)
        return 0;
    const int c = a->m_strText.CompareNoCase(b->m_strText);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void MeasureToolkitItem(MEASUREITEMSTRUCT* mis)
{
    if (mis)
        mis->itemHeight = UINT(GetToolkitItemHeight());
}

// An entry's picture and text as the boxes draw them.
// bPictureRoom: an entry without a picture keeps the room of one, so that its text lines up with
// the texts of the entries that have one.
void DrawOwnedEntry(CDC* pDC, const RECT& rect, int nImage, const CString& text, UINT flags, COLORREF crText,
                    COLORREF crBack, bool bPictureRoom = true)
{
    CImageTextContent content;
    const int code = nImage >= 0 ? ToolkitImageCode(nImage) : IMAGECODE_NONE;
    if (nImage >= 0 || bPictureRoom)
        content.SetImage(IDB_TOOLKIT_PICTURES, TOOLKIT_PICTURE_MASK, TOOLKIT_PICTURE_CX, TOOLKIT_PICTURE_CY, code,
                         code);
    content.m_nImageMarginX = 4;
    content.m_nImageMarginY = 0;
    content.m_nTextPosition = COMPASS_WEST;
    content.Draw(pDC, rect, 0, 0, flags, text, crText, crBack, CLR_AUTOMATIC, CLR_AUTOMATIC);
}

void FillEntry(CDC* pDC, const RECT& rect, COLORREF colour)
{
    pDC->FillSolidRect(&rect, colour);
}

}  // namespace

// ---- COwnedBoxItems ----------------------------------------------------------------------------

CListOrComboItem* COwnedBoxItems::At(int nOwned) const
{
    if (nOwned < 0 || nOwned >= GetSize())
        return nullptr;
    return static_cast<CListOrComboItem*>(m_items[nOwned]);
}

int COwnedBoxItems::GetRawOwnedIndex(const CWnd& box, int nIndex) const
{
    const int count = int(box.SendMessage(m_msg.getCount));
    if (nIndex < 0 || nIndex >= count)
        return -1;
    const INT_PTR raw = INT_PTR(box.SendMessage(m_msg.getItemData, WPARAM(nIndex)));
    return raw >= 0 && raw < GetSize() ? int(raw) : -1;
}

CListOrComboItem* COwnedBoxItems::Find(const CWnd& box, int nIndex) const
{
    return At(GetRawOwnedIndex(box, nIndex));
}

int COwnedBoxItems::Add(CWnd& box, bool bInsert, int nIndex, LPCTSTR text, int nImage)
{
    if (!m_bOwnsItems) {
        const LPARAM plain = LPARAM(text ? text : "");
        return int(bInsert ? box.SendMessage(m_msg.insertString, WPARAM(nIndex), plain)
                           : box.SendMessage(m_msg.addString, 0, plain));
    }
    auto* item = new CListOrComboItem;
    item->m_nImage = nImage;
    item->m_strText = text ? text : "";
    const INT_PTR owned = m_items.Add(item);
    const LRESULT index = bInsert ? box.SendMessage(m_msg.insertString, WPARAM(nIndex), LPARAM(item))
                                  : box.SendMessage(m_msg.addString, 0, LPARAM(item));
    if (index < 0 || box.SendMessage(m_msg.setItemData, WPARAM(index), LPARAM(owned)) == m_msg.err) {
        if (index >= 0)
            box.SendMessage(m_msg.deleteString, WPARAM(index));
        m_items.RemoveAndDeleteAt(owned);
        return -1;
    }
    if (nImage >= 0)
        ++m_nPictured;
    return int(index);
}

DWORD_PTR COwnedBoxItems::GetData(const CWnd& box, int nIndex) const
{
    if (!m_bOwnsItems)
        return DWORD_PTR(box.SendMessage(m_msg.getItemData, WPARAM(nIndex)));
    const CListOrComboItem* item = Find(box, nIndex);
    return item ? item->m_dwData : DWORD_PTR(-1);
}

int COwnedBoxItems::SetData(CWnd& box, int nIndex, DWORD_PTR data)
{
    if (!m_bOwnsItems)
        return int(box.SendMessage(m_msg.setItemData, WPARAM(nIndex), LPARAM(data)));
    CListOrComboItem* item = Find(box, nIndex);
    if (!item)
        return -1;
    item->m_dwData = data;
    return nIndex;
}

int COwnedBoxItems::GetText(const CWnd& box, int nIndex, LPTSTR lpszBuffer) const
{
    if (!m_bOwnsItems)
        return int(box.SendMessage(m_msg.getText, WPARAM(nIndex), LPARAM(lpszBuffer)));
    const CListOrComboItem* item = Find(box, nIndex);
    if (!item)
        return -1;
    if (lpszBuffer)
        std::memcpy(lpszBuffer, item->m_strText.GetString(), size_t(item->m_strText.GetLength()) + 1);
    return item->m_strText.GetLength();
}

void COwnedBoxItems::GetText(const CWnd& box, int nIndex, CString& text) const
{
    if (m_bOwnsItems) {
        const CListOrComboItem* item = Find(box, nIndex);
        text = item ? item->m_strText : CString();
        return;
    }
    const int length = GetTextLen(box, nIndex);
    if (length < 0) {
        text.Empty();
        return;
    }
    const int got = GetText(box, nIndex, text.GetBuffer(length + 1));
    text.ReleaseBuffer(got < 0 ? 0 : got);
}

int COwnedBoxItems::GetTextLen(const CWnd& box, int nIndex) const
{
    if (!m_bOwnsItems)
        return int(box.SendMessage(m_msg.getTextLen, WPARAM(nIndex)));
    const CListOrComboItem* item = Find(box, nIndex);
    return item ? item->m_strText.GetLength() : -1;
}

int COwnedBoxItems::Find(const CWnd& box, int nStart, LPCTSTR key, bool bExact) const
{
    if (!m_bOwnsItems)
        return int(box.SendMessage(bExact ? m_msg.findStringExact : m_msg.findString, WPARAM(nStart), LPARAM(key)));
    return Search(box, nStart, key, bExact);
}

int COwnedBoxItems::Select(CWnd& box, int nStart, LPCTSTR key)
{
    if (!m_bOwnsItems)
        return int(box.SendMessage(m_msg.selectString, WPARAM(nStart), LPARAM(key)));
    const int found = Search(box, nStart, key, false);
    if (found >= 0)
        box.SendMessage(m_msg.setCurSel, WPARAM(found));
    return found;
}

void COwnedBoxItems::Reset(CWnd& box)
{
    box.SendMessage(m_msg.resetContent);
    m_items.RemoveAndDeleteAll();
    m_nPictured = 0;
}

CString COwnedBoxItems::GetCurSelText(const CWnd& box) const
{
    CString text;
    const int sel = int(box.SendMessage(m_msg.getCurSel));
    if (sel >= 0)
        GetText(box, sel, text);
    return text;
}

int COwnedBoxItems::Search(const CWnd& box, int nStart, LPCTSTR key, bool bExact) const
{
    const int count = int(box.SendMessage(m_msg.getCount));
    if (!key || !*key || count <= 0)
        return -1;
    const CString k(key);
    const int start = nStart < 0 || nStart >= count ? -1 : nStart;
    for (int step = 1; step <= count; ++step) {
        const int i = (start + step) % count;
        const CListOrComboItem* item = Find(box, i);
        if (!item)
            return -1;
        if (MatchesKey(item->m_strText, k, bExact))
            return i;
    }
    return -1;
}

// ---- What both boxes share ----------------------------------------------------------------------

template <class TBox> BOOL CToolkitBox<TBox>::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const CBoxMessages& msg = m_items.Messages();
    if (m_bOwnsItems)
        dwStyle = (dwStyle | msg.ownerDrawStyle) & ~msg.hasStringsStyle;
    if (!TBox::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    if (CFont* font = GetDefaultGuiFont())
        this->SetFont(font, TRUE);
    return TRUE;
}

template <class TBox> int CToolkitBox<TBox>::AddItem(LPCTSTR text, int nImage)
{
    return m_items.Add(*this, false, -1, text, nImage);
}

template <class TBox> int CToolkitBox<TBox>::InsertItem(int nIndex, LPCTSTR text, int nImage)
{
    return m_items.Add(*this, true, nIndex, text, nImage);
}

template <class TBox> DWORD_PTR CToolkitBox<TBox>::GetItemData(int nIndex) const
{
    return m_items.GetData(*this, nIndex);
}

template <class TBox> int CToolkitBox<TBox>::SetItemData(int nIndex, DWORD_PTR data)
{
    return m_items.SetData(*this, nIndex, data);
}

template <class TBox> int CToolkitBox<TBox>::FindString(int nStartAfter, LPCTSTR text) const
{
    return m_items.Find(*this, nStartAfter, text, false);
}

template <class TBox> int CToolkitBox<TBox>::FindStringExact(int nStartAfter, LPCTSTR text) const
{
    return m_items.Find(*this, nStartAfter, text, true);
}

template <class TBox> int CToolkitBox<TBox>::SelectString(int nStartAfter, LPCTSTR text)
{
    return m_items.Select(*this, nStartAfter, text);
}

template <class TBox> void CToolkitBox<TBox>::ResetContent()
{
    m_items.Reset(*this);
}

template <class TBox> CString CToolkitBox<TBox>::GetCurSelText() const
{
    return m_items.GetCurSelText(*this);
}

template <class TBox> void CToolkitBox<TBox>::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureToolkitItem(lpMeasureItemStruct);
}

template <class TBox> int CToolkitBox<TBox>::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    return CompareOwnedItems(m_items, lpCompareItemStruct);
}

// The items belong to the object, not to the window's entries.
template <class TBox> void CToolkitBox<TBox>::DeleteItem(LPDELETEITEMSTRUCT) {}

template <class TBox> void CToolkitBox<TBox>::PostNcDestroy()
{
    TBox::PostNcDestroy();
    if (m_bAutoDelete)
        delete this;
}

template class CToolkitBox<CListBox>;
template class CToolkitBox<CComboBox>;

// ---- CMyListBox --------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMyListBox, CListBox)

BEGIN_MESSAGE_MAP(CMyListBox, CListBox)
    ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, &CMyListBox::OnSelChange)
    ON_CONTROL_REFLECT_EX(LBN_DBLCLK, &CMyListBox::OnDblClk)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CMyListBox::CMyListBox() : CToolkitBox(kListMessages, this) {}

CMyListBox::~CMyListBox() = default;

void CMyListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = lpDIS ? CDC::FromHandle(lpDIS->hDC) : nullptr;
    if (!pDC)
        return;
    const bool enabled = IsWindowEnabled();
    const bool selected = lpDIS->itemState & ODS_SELECTED;
    const COLORREF back = GetToolkitSysColor(!enabled ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF text = GetToolkitSysColor(!enabled   ? COLOR_GRAYTEXT
                                             : selected ? COLOR_HIGHLIGHTTEXT
                                                        : COLOR_WINDOWTEXT);
    FillEntry(pDC, lpDIS->rcItem, back);
    if (int(lpDIS->itemID) >= 0)
        if (const CItem* item = m_items.Find(*this, int(lpDIS->itemID)))
            DrawOwnedColumns(pDC, lpDIS->rcItem, *item, text, back);
    if (lpDIS->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(&lpDIS->rcItem);
}

void CMyListBox::SetOwnedTabStops(const CArray<int, int>& stops)
{
    const int unit = std::max<int>(1, LOWORD(GetWindowBaseUnits(this)));
    m_ownedTabStops.SetSize(stops.GetSize());
    for (int i = 0; i < stops.GetSize(); ++i)
        m_ownedTabStops[i] = stops[i] * unit / 4;
    CWnd::Invalidate();
}

void CMyListBox::DrawOwnedColumns(CDC* pDC, const RECT& rect, const CItem& item, COLORREF crText, COLORREF crBack)
{
    const UINT flags = CImageTextContent::DRAW_PLAINTEXT;
    if (m_ownedTabStops.GetSize() == 0 || item.m_strText.Find('\t') < 0) {
        DrawOwnedEntry(pDC, rect, item.m_nImage, item.m_strText, flags, crText, crBack, m_items.HasPictures());
        return;
    }
    // The first column keeps the picture; the others start at their stops, past the room
    // every entry leaves for a picture, so that the columns line up whatever the pictures.
    CStringArray columns;
    SplitString(item.m_strText, columns, '\t');
    for (int c = 0; c < columns.GetSize(); ++c) {
        CRect cell(rect);
        if (c > 0)
            cell.left =
                rect.left + OWNED_PICTURE_ROOM + m_ownedTabStops[std::min<int>(c, m_ownedTabStops.GetSize()) - 1];
        if (c < m_ownedTabStops.GetSize())
            cell.right = std::min<int>(rect.right, rect.left + OWNED_PICTURE_ROOM + m_ownedTabStops[c]);
        if (cell.left >= cell.right)
            break;
        DrawOwnedEntry(pDC, cell, c == 0 ? item.m_nImage : -1, columns[c], flags, crText, crBack);
    }
}

int CMyListBox::VKeyToItem(UINT nKey, UINT nIndex)
{
    return m_bOwnsItems ? -1 : CListBox::VKeyToItem(nKey, nIndex);
}

int CMyListBox::CharToItem(UINT nKey, UINT nIndex)
{
    if (!m_bOwnsItems)
        return CListBox::CharToItem(nKey, nIndex);
    const uint32_t typed = UpperChar(nKey);
    const int count = GetCount();
    for (int i = int(nIndex) + 1; i < count; ++i) {
        const CItem* item = m_items.Find(*this, i);
        if (!item || item->m_strText.IsEmpty())
            continue;
        const char* p = item->m_strText.GetString();
        if (UpperChar(Utf8::Decode(p, p + item->m_strText.GetLength())) == typed)
            return i;
    }
    return -2;
}

BOOL CMyListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CTLCOLORLISTBOX && IsOwnerDraw() && !IsWindowEnabled()) {
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            pDC->SetTextColor(GetToolkitSysColor(COLOR_GRAYTEXT));
            pDC->SetBkColor(GetToolkitSysColor(COLOR_BTNFACE));
        }
        CBrush* brush = GetToolkitBrush(COLOR_BTNFACE);
        if (pResult)
            *pResult = LRESULT(brush ? static_cast<HBRUSH>(*brush) : nullptr);
        return TRUE;
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CMyListBox::OnSelChange()
{
    Update();
    return FALSE;  // the parent hears of it too
}

BOOL CMyListBox::OnDblClk()
{
    if (!m_pDblClkHandler)
        return FALSE;
    RunHandler(m_pDblClkHandler);
    return TRUE;
}

void CMyListBox::OnEnable(BOOL bEnable)
{
    CListBox::OnEnable(bEnable);
    // The entries repaint in the colours of the new state.
    CWnd::Invalidate();
}

void CMyListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // An owner-stored box keeps item numbers, not texts, in its window: its template must make
    // it owner-drawn without texts.
    PV_ASSERT(!m_bOwnsItems ||
              ((GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(GetStyle() & LBS_HASSTRINGS)));
}

// ---- CMyComboBox -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMyComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CMyComboBox, CComboBox)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, &CMyComboBox::OnSelChange)
    ON_CONTROL_REFLECT_EX(CBN_DBLCLK, &CMyComboBox::OnDblClk)
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, &CMyComboBox::OnDropDown)
    ON_MESSAGE(WM_SELECT_DROPDOWN_DEFAULT, &CMyComboBox::OnSelectDropDownDefault)
END_MESSAGE_MAP()

CMyComboBox::CMyComboBox() : CToolkitBox(kComboMessages, this) {}

CMyComboBox::~CMyComboBox() = default;

int CMyComboBox::SelectStringOrFirst(LPCTSTR text)
{
    int found = SelectString(-1, text);
    if (found < 0 && GetCount() > 0)
        found = SetCurSel(0);
    return found;
}

void CMyComboBox::SetItemSuffix(LPCTSTR suffix)
{
    m_strItemSuffix = suffix ? suffix : "";
    if (GetSafeHwnd())
        CWnd::Invalidate();
}

void CMyComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = lpDIS ? CDC::FromHandle(lpDIS->hDC) : nullptr;
    if (!pDC)
        return;
    const bool enabled = IsWindowEnabled();
    const bool selected = lpDIS->itemState & ODS_SELECTED;
    const COLORREF back = GetToolkitSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF text = GetToolkitSysColor(!enabled   ? COLOR_GRAYTEXT
                                             : selected ? COLOR_HIGHLIGHTTEXT
                                                        : COLOR_WINDOWTEXT);
    FillEntry(pDC, lpDIS->rcItem, back);
    if (int(lpDIS->itemID) >= 0)
        if (const CItem* item = m_items.Find(*this, int(lpDIS->itemID)))
            DrawOwnedEntry(pDC, lpDIS->rcItem, item->m_nImage, item->m_strText + m_strItemSuffix,
                           CImageTextContent::DRAW_PLAINTEXT | (enabled ? 0u : UINT(CImageTextContent::DRAW_DISABLED)),
                           text, back, m_items.HasPictures());
    if (lpDIS->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(&lpDIS->rcItem);
}

BOOL CMyComboBox::OnSelChange()
{
    Update();
    return FALSE;
}

BOOL CMyComboBox::OnDblClk()
{
    if (!m_pDblClkHandler)
        return FALSE;
    RunHandler(m_pDblClkHandler);
    return TRUE;
}

BOOL CMyComboBox::OnDropDown()
{
    if (IsDropDownCombo(this) && !m_strDropDownDefault.IsEmpty()) {
        CString text;
        GetWindowText(text);
        text.Trim();
        if (text.IsEmpty())
            PostMessage(WM_SELECT_DROPDOWN_DEFAULT);
    }
    return TRUE;  // the parent never hears of the drop-down
}

LRESULT CMyComboBox::OnSelectDropDownDefault(WPARAM, LPARAM)
{
    SelectString(-1, m_strDropDownDefault);
    return 1;
}

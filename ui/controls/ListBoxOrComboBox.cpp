// The shared operations of the toolkit's boxes (each asks whichever box the reference names),
// the dependent-window rules and the running of handlers.
#include "ui/controls/ListBoxOrComboBox.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/MyListBox.h"

#include <algorithm>

namespace {

constexpr DWORD kOwnerDrawStyles = 0x30;  // LBS_/CBS_OWNERDRAWFIXED | ..._OWNERDRAWVARIABLE

}  // namespace

// ---- Reference to one box ----------------------------------------------------------------------

CWnd* CListBoxOrComboBoxMixin::GetBoxWnd() const
{
    if (m_pListBox)
        return m_pListBox;
    return m_pComboBox;
}

int CListBoxOrComboBoxMixin::AddItem(LPCTSTR text, int nImage)
{
    return m_pListBox ? m_pListBox->AddItem(text, nImage) : m_pComboBox->AddItem(text, nImage);
}

int CListBoxOrComboBoxMixin::AddItemWithData(LPCTSTR text, int nImage, DWORD_PTR data)
{
    const int index = AddItem(text, nImage);
    if (index >= 0 && SetItemData(index, data) < 0) {
        DeleteString(index);
        return -1;
    }
    return index;
}

int CListBoxOrComboBoxMixin::InsertItem(int nIndex, LPCTSTR text, int nImage)
{
    return m_pListBox ? m_pListBox->InsertItem(nIndex, text, nImage) : m_pComboBox->InsertItem(nIndex, text, nImage);
}

int CListBoxOrComboBoxMixin::InsertItemWithData(int nIndex, LPCTSTR text, int nImage, DWORD_PTR data)
{
    const int index = InsertItem(nIndex, text, nImage);
    if (index >= 0 && SetItemData(index, data) < 0) {
        DeleteString(index);
        return -1;
    }
    return index;
}

int CListBoxOrComboBoxMixin::DeleteString(int nIndex)
{
    return m_pListBox ? m_pListBox->DeleteString(nIndex) : m_pComboBox->DeleteString(nIndex);
}

int CListBoxOrComboBoxMixin::GetCount() const
{
    return m_pListBox ? m_pListBox->GetCount() : m_pComboBox->GetCount();
}

int CListBoxOrComboBoxMixin::GetCurSel() const
{
    return m_pListBox ? m_pListBox->GetCurSel() : m_pComboBox->GetCurSel();
}

int CListBoxOrComboBoxMixin::SetCurSel(int nIndex)
{
    return m_pListBox ? m_pListBox->SetCurSel(nIndex) : m_pComboBox->SetCurSel(nIndex);
}

void CListBoxOrComboBoxMixin::ResetContent()
{
    if (m_pListBox)
        m_pListBox->ResetContent();
    else
        m_pComboBox->ResetContent();
}

DWORD_PTR CListBoxOrComboBoxMixin::GetItemData(int nIndex) const
{
    return m_pListBox ? m_pListBox->GetItemData(nIndex) : m_pComboBox->GetItemData(nIndex);
}

int CListBoxOrComboBoxMixin::SetItemData(int nIndex, DWORD_PTR data)
{
    return m_pListBox ? m_pListBox->SetItemData(nIndex, data) : m_pComboBox->SetItemData(nIndex, data);
}

void CListBoxOrComboBoxMixin::GetText(int nIndex, CString& text) const
{
    if (m_pListBox)
        m_pListBox->GetText(nIndex, text);
    else
        m_pComboBox->GetLBText(nIndex, text);
}

int CListBoxOrComboBoxMixin::GetTextLen(int nIndex) const
{
    return m_pListBox ? m_pListBox->GetTextLen(nIndex) : m_pComboBox->GetLBTextLen(nIndex);
}

int CListBoxOrComboBoxMixin::GetItemImage(int nIndex) const
{
    if (!IsOwnerStored())
        return -1;
    const CListOrComboItem* item = m_pListBox ? m_pListBox->GetOwnedItem(nIndex) : m_pComboBox->GetOwnedItem(nIndex);
    return item ? item->m_nImage : -1;
}

BOOL CListBoxOrComboBoxMixin::IsOwnerStored() const
{
    return m_pListBox ? m_pListBox->m_bOwnsItems != 0 : m_pComboBox->m_bOwnsItems != 0;
}

BOOL CListBoxOrComboBoxMixin::IsOwnerDraw() const
{
    return (GetBoxWnd()->GetStyle() & kOwnerDrawStyles) != 0;
}

BOOL CListBoxOrComboBoxMixin::HasStrings() const
{
    if (IsOwnerStored() || !IsOwnerDraw())
        return TRUE;
    const DWORD style = GetBoxWnd()->GetStyle();
    return (style & (m_pListBox ? DWORD(LBS_HASSTRINGS) : DWORD(CBS_HASSTRINGS))) != 0;
}

BOOL CListBoxOrComboBoxMixin::IsMultiSel() const
{
    return m_pListBox && (m_pListBox->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int CListBoxOrComboBoxMixin::GetSelCount() const
{
    if (IsMultiSel())
        return m_pListBox->CListBox::GetSelCount();
    return GetCurSel() >= 0 ? 1 : 0;
}

int CListBoxOrComboBoxMixin::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    if (IsMultiSel())
        return m_pListBox->CListBox::GetSelItems(nMaxItems, rgIndex);
    const int sel = GetCurSel();
    if (nMaxItems <= 0 || sel < 0)
        return 0;
    if (rgIndex)
        rgIndex[0] = sel;
    return 1;
}

int CListBoxOrComboBoxMixin::GetSelectedItems(CArray<int, int>& items) const
{
    const int count = GetSelCount();
    items.SetSize(std::max(count, 0));
    const int got = count > 0 ? GetSelItems(count, items.GetData()) : 0;
    items.SetSize(std::max(got, 0));
    return int(items.GetSize());
}

void CListBoxOrComboBoxMixin::GetSelectionEdges(BOOL& bFirst, BOOL& bLast) const
{
    CArray<int, int> selected;
    bFirst = bLast = FALSE;
    if (GetSelectedItems(selected) == 0)
        return;
    bFirst = selected[0] == 0;
    bLast = selected[selected.GetSize() - 1] + 1 == GetCount();
}

int CListBoxOrComboBoxMixin::SelectIndex(int nIndex)
{
    if (IsMultiSel())
        return m_pListBox->SetSel(nIndex, TRUE);
    if (nIndex == -1)
        return -1;
    return SetCurSel(nIndex);
}

void CListBoxOrComboBoxMixin::Deselect(int nIndex)
{
    if (IsMultiSel()) {
        m_pListBox->SetSel(nIndex, FALSE);
        return;
    }
    if (nIndex < 0 || nIndex == GetCurSel())
        SetCurSel(-1);
}

int CListBoxOrComboBoxMixin::FindItemData(int nStart, DWORD_PTR data) const
{
    const int count = GetCount();
    const int start = nStart < 0 || nStart >= count ? -1 : nStart;
    for (int step = 1; step <= count; ++step) {
        const int i = (start + step) % count;
        if (GetItemData(i) == data)
            return i;
    }
    return -1;
}

int CListBoxOrComboBoxMixin::SelectItem(int nStart, DWORD_PTR data)
{
    const int found = FindItemData(nStart, data);
    if (found >= 0)
        SetCurSel(found);
    return found;
}

DWORD_PTR CListBoxOrComboBoxMixin::GetCurSelData(DWORD_PTR dwDefault) const
{
    const int sel = GetCurSel();
    return sel < 0 ? dwDefault : GetItemData(sel);
}

CDC* CListBoxOrComboBoxMixin::GetDC() const
{
    HDC hdc = ::GetDC(GetBoxWnd()->GetSafeHwnd());
    return hdc ? CDC::FromHandle(hdc) : nullptr;
}

void CListBoxOrComboBoxMixin::ReleaseDC(CDC* pDC) const
{
    if (pDC)
        ::ReleaseDC(GetBoxWnd()->GetSafeHwnd(), pDC->GetSafeHdc());
}

CFont* CListBoxOrComboBoxMixin::GetFont() const
{
    return GetBoxWnd()->GetFont();
}

void CListBoxOrComboBoxMixin::SetRedraw(BOOL bRedraw)
{
    GetBoxWnd()->SetRedraw(bRedraw);
}

void CListBoxOrComboBoxMixin::Invalidate()
{
    GetBoxWnd()->Invalidate();
}

void CListBoxOrComboBoxMixin::SetHorizontalExtent(int nWidth)
{
    // Owner-stored entries start with their picture.
    const int width = IsOwnerStored() ? nWidth + CMyListBox::OWNED_PICTURE_ROOM : nWidth;
    GetBoxWnd()->SendMessage(m_pListBox ? LB_SETHORIZONTALEXTENT : CB_SETHORIZONTALEXTENT, WPARAM(width));
}

int CListBoxOrComboBoxMixin::EnsureVisible(int nIndex)
{
    if (nIndex < 0)
        return 0;
    CWnd* box = GetBoxWnd();
    const int height = std::max(1, int(box->SendMessage(m_pListBox ? LB_GETITEMHEIGHT : CB_GETITEMHEIGHT)));
    CRect client;
    box->GetClientRect(&client);
    const int rows = std::max(1, client.Height() / height);
    const int top = int(box->SendMessage(m_pListBox ? LB_GETTOPINDEX : CB_GETTOPINDEX));
    const UINT setTop = m_pListBox ? LB_SETTOPINDEX : CB_SETTOPINDEX;
    if (nIndex < top)
        box->SendMessage(setTop, WPARAM(nIndex));
    else if (nIndex >= top + rows)
        box->SendMessage(setTop, WPARAM(nIndex - rows + 1));
    return 1;
}

int CListBoxOrComboBoxMixin::MoveItem(int nIndex, int nDelta, BOOL bSelect)
{
    CString text;
    if (HasStrings())
        GetText(nIndex, text);
    const int image = IsOwnerStored() ? GetItemImage(nIndex) : -1;
    const DWORD_PTR data = GetItemData(nIndex);
    if (DeleteString(nIndex) < 0)
        return -1;
    const int moved = InsertItemWithData(nIndex + nDelta, text, image, data);
    if (bSelect && moved >= 0)
        SelectIndex(moved);
    return moved;
}

BOOL CListBoxOrComboBoxMixin::FillItems(const CFillItemsDescriptor& items)
{
    const int oldSel = GetCurSel();
    ResetContent();
    SetRedraw(FALSE);
    CDC* pDC = GetDC();
    CFont* oldFont = pDC && items.pFont ? pDC->SelectObject(items.pFont) : nullptr;
    int widest = 0;
    auto finish = [&] {
        if (oldFont)
            pDC->SelectObject(oldFont);
        ReleaseDC(pDC);
    };
    auto add = [&](const CString& text, int image) {
        if (pDC)
            widest = std::max(widest, int(pDC->GetTextExtent(text).cx));
        return AddItem(text, image);
    };
    if (items.pStrings) {
        for (int i = 0; i < items.pStrings->GetSize(); ++i) {
            const int image = items.pImages && i < items.pImages->GetSize() ? items.pImages->GetAt(i) : -1;
            const int index = add(items.pStrings->GetAt(i), image);
            DWORD_PTR data = DWORD_PTR(i);
            if (items.pData && i < items.pData->GetSize())
                data = items.pData->GetAt(i);
            else if (items.pDataIndexes && i < items.pDataIndexes->GetSize())
                data = items.pDataIndexes->GetAt(i);
            if (index < 0 || SetItemData(index, data) < 0) {
                ResetContent();
                finish();
                SetRedraw(TRUE);
                return FALSE;
            }
        }
    } else if (items.pStringMap) {
        for (POSITION pos = items.pStringMap->GetStartPosition(); pos;) {
            CString key, value;
            items.pStringMap->GetNextAssoc(pos, key, value);
            int image = -1;
            if (items.pImageMap && !items.pImageMap->Lookup(key, image))
                image = -1;
            if (add(key, image) < 0) {
                ResetContent();
                finish();
                SetRedraw(TRUE);
                return FALSE;
            }
        }
    }
    finish();
    SetHorizontalExtent(widest + 4);
    Invalidate();
    const int sel = std::min(oldSel, GetCount() - 1);
    if (sel >= 0)
        SelectIndex(sel);
    SetRedraw(TRUE);
    return TRUE;
}

void CListBoxOrComboBoxMixin::AutoSetTabStops()
{
    ::AutoSetTabStops(*this);
}

// ---- Helpers -----------------------------------------------------------------------------------

BOOL IsDropDownCombo(CWnd* pWnd)
{
    return pWnd && pWnd->GetSafeHwnd() && (pWnd->GetStyle() & 3) == CBS_DROPDOWN;
}

BOOL IsDropDownListCombo(CWnd* pWnd)
{
    return pWnd && pWnd->GetSafeHwnd() && (pWnd->GetStyle() & 3) == CBS_DROPDOWNLIST;
}

int GetToolkitItemHeight()
{
    return std::max<int>(TOOLKIT_PICTURE_CY, GetDefaultGuiTextMetrics().tmHeight);
}

void AutoSetTabStops(CListBoxOrComboBoxMixin& box)
{
    CWnd* wnd = box.GetBoxWnd();
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    const int unit = std::max<int>(1, LOWORD(GetWindowBaseUnits(wnd)));
    CArray<int, int> widths;
    CDC* pDC = box.GetDC();
    CFont* oldFont = pDC ? pDC->SelectObject(box.GetFont()) : nullptr;
    if (pDC && box.HasStrings()) {
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetText(i, text);
            CStringArray columns;
            SplitString(text, columns, '\t', 0, 0, '(', ')');
            for (int c = 0; c < columns.GetSize(); ++c) {
                if (c >= widths.GetSize())
                    widths.Add(0);
                widths[c] = std::max(widths[c], int(pDC->GetTextExtent(columns[c]).cx));
            }
        }
    }
    CArray<int, int> stops;
    for (int c = 0; c < widths.GetSize(); ++c)
        stops.Add(widths[c] * 4 / unit + 4 + (c > 0 ? stops[c - 1] : 0));
    if (box.IsListBox() && box.IsOwnerStored())
        static_cast<CMyListBox*>(wnd)->SetOwnedTabStops(stops);
    else if (box.IsListBox() && stops.GetSize() > 0)
        wnd->SendMessage(LB_SETTABSTOPS, WPARAM(stops.GetSize()), LPARAM(stops.GetData()));
    const int last = stops.GetSize() > 0 ? stops[stops.GetSize() - 1] : 0;
    box.SetHorizontalExtent(last * unit / 4 + 2);
    if (oldFont)
        pDC->SelectObject(oldFont);
    box.ReleaseDC(pDC);
}

// ---- Dependent windows and handlers ------------------------------------------------------------

BOOL CListBoxOrComboBoxDepCtrls::AddControl(HWND hWnd, UINT nFlags, int nMinCount)
{
    if (!::IsWindow(hWnd))
        return FALSE;
    m_rules.Add(CDatum{nMinCount, nFlags, hWnd});
    Update();
    return TRUE;
}

void CListBoxOrComboBoxDepCtrls::Update()
{
    if (m_rules.GetSize() == 0)
        return;
    const CListBoxOrComboBoxMixin box =
        m_pListBox ? CListBoxOrComboBoxMixin(m_pListBox) : CListBoxOrComboBoxMixin(m_pComboBox);
    if (!box.GetBoxWnd() || !box.GetBoxWnd()->GetSafeHwnd())
        return;
    const int count = box.GetCount();
    const int selected = box.GetSelCount();
    BOOL first = FALSE, last = FALSE;
    box.GetSelectionEdges(first, last);
    for (int i = 0; i < m_rules.GetSize(); ++i) {
        const CDatum& rule = m_rules[i];
        BOOL enabled = FALSE;
        if (count >= rule.nMinCount)
            enabled = rule.nFlags == DEPRULE_ALWAYS || ((rule.nFlags & DEPRULE_ONE_SELECTED) && selected == 1) ||
                      ((rule.nFlags & DEPRULE_MANY_SELECTED) && selected > 1);
        if (((rule.nFlags & DEPRULE_NOT_FIRST) && first) || ((rule.nFlags & DEPRULE_NOT_LAST) && last))
            enabled = FALSE;
        if (::IsWindow(rule.hWnd))
            ::EnableWindow(rule.hWnd, enabled);
    }
}

void CListBoxOrComboBoxDepCtrls::RunHandler(CListBoxOrComboBoxHandler* pHandler)
{
    if (!pHandler)
        return;
    CListBoxOrComboBoxMixin box =
        m_pListBox ? CListBoxOrComboBoxMixin(m_pListBox) : CListBoxOrComboBoxMixin(m_pComboBox);
    CArray<int, int> selected;
    if (box.GetSelectedItems(selected) <= 0)
        return;
    const int n = int(selected.GetSize());
    CArray<UINT, UINT> results;
    results.SetSize(n);
    for (int k = 0; k < n; ++k) {
        const int index = selected[k];
        CString text;
        if (box.HasStrings())
            box.GetText(index, text);
        const int image = box.IsOwnerStored() ? box.GetItemImage(index) : -1;
        results[k] = pHandler->HandleItem(index, text, image, box.GetItemData(index));
    }
    // Deleting and moving down from the bottom keeps the lower indexes valid.
    for (int k = n - 1; k >= 0; --k) {
        const int index = selected[k];
        const UINT r = results[k];
        if (r == LISTACTION_DELETE) {
            box.DeleteString(index);
        } else if (r == LISTACTION_DELETE_SELECT_NEXT) {
            box.DeleteString(index);
            if (box.GetCount() > 0)
                box.SelectIndex(std::min(index, box.GetCount() - 1));
        } else if (r == LISTACTION_DESELECT) {
            box.Deselect(index);
        } else if (r & LISTACTION_MOVE_DOWN) {
            box.MoveItem(index, +1, !(r & LISTACTION_DESELECT));
        }
    }
    // Moving up from the top does the same for the higher ones.
    for (int k = 0; k < n; ++k)
        if (results[k] & LISTACTION_MOVE_UP)
            box.MoveItem(selected[k], -1, !(results[k] & LISTACTION_DESELECT));
    box.AutoSetTabStops();
    Update();
}

#include "breeding/window/LookupEntList.h"

#include "platform/gdi/DC.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "breeding/LookupDoc.h"

namespace {
constexpr COLORREF kDefaultRowColour = 0x0000FF;      // red
constexpr COLORREF kUserDefinedRowColour = 0xFF0000;  // blue
constexpr int kCellMargin = 3;
}  // namespace

COLORREF GetLookupRowColour(CLookupDoc& doc, int nEntry, COLORREF crNormal)
{
    if (nEntry >= ENTRY_NONE)
        return crNormal;
    if (nEntry == doc.GetDefaultEntNo())
        return kDefaultRowColour;
    CReg& reg = *doc.GetLookupReg();
    CEnt* pEnt = reg.IsEntAllocated(nEntry) ? reg.GetEnt(nEntry) : nullptr;
    if (pEnt && pEnt->GetBOOLOrDefault(l_flag_user, FALSE))
        return kUserDefinedRowColour;
    return crNormal;
}

CLookupEntListBox::~CLookupEntListBox() = default;

BOOL CLookupEntListBox::CreateOverPlaceholder(CWnd* pDialog, UINT nID)
{
    CWnd* pPlaceholder = pDialog ? pDialog->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!pPlaceholder)
        return FALSE;
    CRect rect;
    pPlaceholder->GetWindowRect(&rect);
    pDialog->ScreenToClient(&rect);
    // The list takes the placeholder's place in the tab order and its id.
    pPlaceholder->SetDlgCtrlID(0);
    pPlaceholder->ShowWindow(SW_HIDE);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                        LBS_NOINTEGRALHEIGHT;
    if (!CreateEx(0, "LISTBOX", nullptr, style, rect, pDialog, nID))
        return FALSE;
    SetFont(pDialog->GetFont());
    SetWindowPos(pPlaceholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

void CLookupEntListBox::SetIndex(CRegIndex* pIndex, const CString& caption)
{
    m_pIndex = pIndex;
    m_strCaption = caption;
    RefreshRows();
}

void CLookupEntListBox::RefreshRows()
{
    const int selected = GetSelectedEnt();
    SetRedraw(FALSE);
    ResetContent();
    for (int row = 0; m_pIndex && row < m_pIndex->GetCount(); ++row) {
        const int i = AddString("");
        SetItemData(i, static_cast<DWORD_PTR>(m_pIndex->GetEntryAt(row)));
    }
    SetRedraw(TRUE);
    SelectEnt(selected);
    Invalidate();
}

int CLookupEntListBox::GetSelectedEnt() const
{
    const int row = GetCurSel();
    return row >= 0 ? static_cast<int>(GetItemData(row)) : ENTRY_NONE;
}

BOOL CLookupEntListBox::SelectEnt(int nEntry)
{
    const int row = m_pIndex && nEntry < ENTRY_NONE ? m_pIndex->FindEnt(nEntry) : -1;
    SelectRow(row);
    return row >= 0;
}

void CLookupEntListBox::SelectRow(int nRow)
{
    // Selecting a row scrolls it into view.
    SetCurSel(nRow);
}

CString CLookupEntListBox::GetCellText(int nRow, int nColumn) const
{
    if (!m_pIndex || nRow < 0 || nRow >= GetCount() || nColumn < 0 || nColumn >= m_pIndex->m_columns.GetSize())
        return CString();
    return m_pIndex->m_columns[nColumn].GetText(m_doc.GetLookupReg(), static_cast<int>(GetItemData(nRow)));
}

void CLookupEntListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(GetDefaultGuiTextMetrics().tmHeight + 2);
}

void CLookupEntListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = lpDIS ? CDC::FromHandle(lpDIS->hDC) : nullptr;
    if (!pDC)
        return;
    const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const COLORREF back = GetToolkitSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    pDC->FillSolidRect(&lpDIS->rcItem, back);
    const int row = static_cast<int>(lpDIS->itemID);
    if (m_pIndex && row >= 0 && row < GetCount()) {
        const int entry = static_cast<int>(lpDIS->itemData);
        const COLORREF normal = GetToolkitSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        pDC->SetTextColor(selected ? normal : GetLookupRowColour(m_doc, entry, normal));
        pDC->SetBkMode(TRANSPARENT);
        const INT_PTR columns = m_pIndex->m_columns.GetSize();
        const int width = columns > 0 ? (lpDIS->rcItem.right - lpDIS->rcItem.left) / static_cast<int>(columns) : 0;
        for (INT_PTR c = 0; c < columns; ++c) {
            CRect cell(lpDIS->rcItem.left + static_cast<int>(c) * width + kCellMargin, lpDIS->rcItem.top,
                       lpDIS->rcItem.left + static_cast<int>(c + 1) * width - kCellMargin, lpDIS->rcItem.bottom);
            const CString text = m_pIndex->m_columns[c].GetText(m_doc.GetLookupReg(), entry);
            pDC->DrawText(text, -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    if (lpDIS->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(&lpDIS->rcItem);
}

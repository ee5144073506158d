#include "ui/lists/Grid.h"

#include "platform/base/Exceptions.h"
#include "platform/gdi/DC.h"

#include <cstring>

// ---- Rows ---------------------------------------------------------------------------------

CGridElt::CGridElt(const CGridElt& other) : CObject()
{
    m_cells.Copy(other.m_cells);
}

CGridElt& CGridElt::operator=(const CGridElt& other)
{
    if (this != &other)
        m_cells.Copy(other.m_cells);
    return *this;
}

void CGridElt::AddCell(LPCTSTR lpszText)
{
    m_cells.Add(lpszText ? lpszText : "");
}

CString CGridElt::GetCell(int i) const
{
    return i >= 0 && i < GetCellCount() ? m_cells[i] : CString();
}

BOOL CGridElt::IsSameFirstCell(const CGridElt& other) const
{
    return CompareFirstCell(other) == 0;
}

int CGridElt::CompareFirstCell(const CGridElt& other) const
{
    if (GetCellCount() < 1 || other.GetCellCount() < 1)
        AfxThrowInvalidArgException();
    return std::strcmp(m_cells[0], other.m_cells[0]);
}

// ---- The grid -----------------------------------------------------------------------------

CGridBase::~CGridBase() = default;

void CGridBase::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
}

void CGridBase::AddColumn(LPCTSTR lpszName, int nValue, int nWidth, LPCTSTR lpszKeyText)
{
    const CString key = lpszKeyText && *lpszKeyText ? m_strTitle + "_" + lpszKeyText : CString();
    m_names.Add(lpszName ? lpszName : "");
    m_keyTexts.Add(lpszKeyText ? lpszKeyText : "");
    m_list.AddColumn(lpszName, nWidth, 0, key.IsEmpty() ? nullptr : LPCTSTR(key));
    m_values.Add(nValue);
}

BOOL CGridBase::RegisterWindowClass(UINT nControlID, DWORD dwStyle)
{
    m_dwStyle = dwStyle;
    return m_list.RegisterWndClass(nControlID);
}

void CGridBase::SetRowCount()
{
    m_nRowCount = GetElementCount();
    m_list.SetItemCount(m_nRowCount);
    m_list.RecalcColumnWidths();
}

void CGridBase::RemoveAllColumns()
{
    m_list.RemoveAllColumns();
    m_names.RemoveAll();
    m_keyTexts.RemoveAll();
    m_values.RemoveAll();
    if (m_list.GetSafeHwnd())
        m_list.Layout();
}

void CGridBase::DrawCell(NMLISTWNDDRAWCELL* pDrawCell, LRESULT* pResult)
{
    if (pResult)
        *pResult = 0;
    if (!pDrawCell)
        return;
    CString text;
    GetCellText(pDrawCell->nRow, pDrawCell->nColumn, text);
    CDC dc;
    dc.Attach(pDrawCell->hDC);
    m_list.DrawCellText(&dc, pDrawCell->rect, pDrawCell->crText, pDrawCell->crBackground, text);
    dc.Detach();
}

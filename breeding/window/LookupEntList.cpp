/*
 * Colours the rows of a lookup entry list and lets code select a row. DrawCell maps the row to its
 * entry, asks GetLookupRowColour for the text colour and leaves the drawing to the base class.
 */
#include "breeding/window/LookupEntList.h"

#include "registers/Reg.h"

#include "breeding/LookupDoc.h"

namespace {
// A COLORREF is laid out as 0x00BBGGRR, so red sits in the lowest byte.
constexpr COLORREF kDefaultRowColour = 0x0000FF;      // red
constexpr COLORREF kUserDefinedRowColour = 0xFF0000;  // blue
}  // namespace

COLORREF GetLookupRowColour(CLookupDoc& doc, int nEntry, COLORREF crNormal)
{
    if (nEntry >= ENTRY_NONE)
        return crNormal;
    // Tested before the user flag, so a default entry that the user also changed shows red, not
    // blue.
    if (nEntry == doc.GetDefaultEntNo())
        return kDefaultRowColour;
    CReg& reg = *doc.GetLookupReg();
    CEnt* pEnt = reg.IsEntAllocated(nEntry) ? reg.GetEnt(nEntry) : nullptr;
    if (pEnt && pEnt->GetBOOLOrDefault(l_flag_user, FALSE))
        return kUserDefinedRowColour;
    return crNormal;
}

IMPLEMENT_DYNAMIC(CLookupDocIndexColumnListWnd, CRegIndexColumnListWnd)

void CLookupDocIndexColumnListWnd::SelectRow(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return;
    SetCurSel(nRow);
    EnsureSelVisible(FALSE);
    NotifyParent();
}

void CLookupDocIndexColumnListWnd::DrawCell(CDC* pDC, const CRect& rect, BOOL bSelected, COLORREF crText,
                                            COLORREF crBackground, int nRow, int nColumn, int nFlags)
{
    // A selected row keeps the colour passed in, as does every row until SetLookupDoc has supplied
    // a database.
    if (!bSelected && m_pDoc)
        crText = GetLookupRowColour(*m_pDoc, GetRowEnt(nRow), crText);
    CRegIndexColumnListWnd::DrawCell(pDC, rect, bSelected, crText, crBackground, nRow, nColumn, nFlags);
}

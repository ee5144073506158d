/*
 * Formats error and warning lines into a capped list, counting those that no longer fit, and keeps
 * a bitmap of involved entries per register.
 */
#include "database/InconsistencyReport.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include <cstdarg>

CInconsistencyReport::CInconsistencyReport(CRegDoc* pDoc)
{
    if (!pDoc)
        return;
    for (int r = 0; r < pDoc->GetRegCount() && r < nMaxRegs; ++r) {
        // Copying the allocation map gives the bitmap its size; the copied bits are then cleared.
        m_marked[r] = pDoc->GetReg(r)->m_allocMap;
        m_marked[r].Clear(FALSE);
    }
}

void CInconsistencyReport::AddError(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString text;
    text.FormatV(pszFormat, args);
    va_end(args);
    // AddLine reads this prefix to choose the overflow counter.
    AddLine("E" + text);
}

void AddWarningF(CInconsistencyReport& report, LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString text;
    text.FormatV(pszFormat, args);
    va_end(args);
    report.AddLine("W" + text);
}

void CInconsistencyReport::AddLine(const CString& line)
{
    if (GetSize() < nMaxLines) {
        Add(line);
        return;
    }
    // With 5000 lines held, another "E" line only raises m_nErrorOverflow; its text is dropped.
    if (!line.IsEmpty() && line[0] == 'E')
        ++m_nErrorOverflow;
    else if (!line.IsEmpty() && line[0] == 'W')
        ++m_nWarningOverflow;
}

void CInconsistencyReport::MarkEnt(int nRegNo, int nEntry)
{
    // Out-of-range numbers, ENTRY_NONE included, are ignored silently.
    if (nRegNo < 0 || nRegNo >= nMaxRegs || nEntry < 0 || nEntry >= ENTRY_NONE)
        return;
    m_marked[nRegNo].Set(nEntry);
}

BOOL CInconsistencyReport::IsMarked(int nRegNo, int nEntry) const
{
    // The register tests come first because they guard the array index.
    return nRegNo >= 0 && nRegNo < nMaxRegs && m_marked[nRegNo].IsSet(nEntry);
}

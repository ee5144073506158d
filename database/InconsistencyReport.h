// The lines of a consistency check or repair ("E" errors, "W" warnings), at most 5000, with
// the entries involved marked per register.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "database/RegMap.h"

class CRegDoc;

class CInconsistencyReport : public CStringArray {
public:
    enum { nMaxLines = 5000, nMaxRegs = 9 };

    // One empty bitmap per register of the document, sized like its allocation map.
    explicit CInconsistencyReport(CRegDoc* pDoc = nullptr);

    void AddError(LPCTSTR pszFormat, ...);
    // Appends while there is room; beyond 5000 lines an "E" or "W" line is only counted.
    void AddLine(const CString& line);
    void MarkEnt(int nRegNo, int nEntry);
    BOOL IsMarked(int nRegNo, int nEntry) const;

    int m_nErrorOverflow = 0;
    int m_nWarningOverflow = 0;
    CRegMap m_marked[nMaxRegs];
};

// A warning line ("W" and the formatted text) added to the report.
void AddWarningF(CInconsistencyReport& report, LPCTSTR pszFormat, ...);

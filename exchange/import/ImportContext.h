// What every import runs with besides its own settings and source: the database it imports
// into, the source's name (the place of the report's messages), who answers the import's
// questions, the lookup databases that complete its records, the report, the options of the
// run, and where the dialogs learn what it did. The formats' Run...Import functions take it
// first; the import dialogs and the tests make one per run.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/RegMap.h"
#include "fields/FieldId.h"

#include "exchange/ImportInput.h"

#include <vector>

class CRegDoc;
class CImportQuestions;
class CImportLookups;
class CImportReport;

// How the run goes: record by record for the user, or automatic; and the Add All warning.
struct CImportRunOptions {
    BOOL bAutomaticMode = TRUE;
    BOOL bWarnBeforeAddAll = TRUE;
    // The computer's memory in megabytes for the Add All warning (0: ask the system).
    int nMemoryMegabytes = 0;
};

// What the import did, for the dialogs: whether it was kept, the counts text, and the fields
// that received values per register (for the offer of list columns; empty unless kept).
struct CImportOutcome {
    BOOL bCompleted = FALSE;
    BOOL bSomethingImported = FALSE;
    BOOL bKept = FALSE;
    CString strCounts;
    int nRecordsProcessed = 0;
    std::vector<std::vector<EField>> importedFields;  // per register
    std::vector<BOOL> regWasEmpty;                    // per register: no records before the import
    // Per register (empty unless kept): the records added, and those updated that were there
    // before the import.
    std::vector<CRegMap> addedEnts, updatedEnts;
};

class CImportContext {
public:
    CImportContext(CRegDoc& doc, CImportQuestions& questions, CImportReport& report, LPCTSTR pszSourceName = nullptr,
                   CImportLookups* pLookups = nullptr)
        : m_doc(doc), m_questions(questions), m_report(report), m_strSourceName(pszSourceName ? pszSourceName : ""),
          m_pLookups(pLookups)
    {}

    // The place of a message about the source as a whole.
    CImportPlace GetPlace() const
    {
        CImportPlace place;
        place.m_strSource = m_strSourceName;
        return place;
    }
    // The place of a message about one line of the source.
    CImportPlace GetPlace(int nLine) const
    {
        CImportPlace place = GetPlace();
        place.m_nLine = nLine;
        return place;
    }

    CRegDoc& m_doc;
    CImportQuestions& m_questions;
    CImportReport& m_report;
    CString m_strSourceName;
    CImportLookups* m_pLookups = nullptr;  // none: nothing is completed from lookups
    CImportRunOptions m_options;
    CImportOutcome* m_pOutcome = nullptr;  // none: the caller wants only the report
};

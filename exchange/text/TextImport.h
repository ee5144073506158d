// Imports the records of one register from a delimited or fixed-width text through an import
// layout: the source side of the text import dialogs, run headless. The whole import is one
// change batch: a reading error, the user's Cancel, a link that cannot be completed or an
// import that brought nothing leave the database, its tags and the title database as they
// were.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/import/ImportQuestions.h"
#include "exchange/text/ImportTextItem.h"
#include "exchange/text/TextLayouts.h"

#include <functional>
#include <vector>

class CRegDoc;
class CReg;
class CImportReport;
class CImportEngine;
struct CImportPlace;

// The columns of a layout for the register; the error text ("Invalid import format '%s'")
// when a column is refused, else empty.
CString CreateImportColumns(const CImportTextFileLayout& layout, const CString& layoutName, const CReg& reg,
                            CImportTextItems& columns);

struct CTextImportOptions {
    BOOL bAutomaticMode = TRUE;
    BOOL bWarnBeforeAddAll = TRUE;
    // The computer's memory in megabytes for the Add All warning (0: ask the system).
    int nMemoryMegabytes = 0;
};

// What the import did, for the dialogs: whether it was kept, the counts text, and the fields
// that received values per register (for the offer of list columns; empty unless kept).
struct CTextImportOutcome {
    BOOL bCompleted = FALSE;
    BOOL bSomethingImported = FALSE;
    BOOL bKept = FALSE;
    CString strCounts;
    int nRecordsProcessed = 0;
    std::vector<std::vector<EField>> importedFields;  // per register
    std::vector<BOOL> regWasEmpty;                    // per register: no records before the import
};

// The Add All warning's threshold and chunk size for the memory in megabytes.
void GetAddAllThreshold(int nMegabytes, int& nThreshold, int& nChunk);
// The wait text of the final step for n records added and changed (empty up to 250).
CString GetImportWaitText(int n);

// Runs the import. TRUE when the changes were kept; the report has the messages and counts.
BOOL RunTextImport(CRegDoc& doc, int nReg, const CImportTextFileSettings& settings, const CImportTextFileLayout& layout,
                   const BYTE* pData, size_t nSize, LPCTSTR pszSourceName, CImportQuestions& questions,
                   CImportLookups* pLookups, CImportReport& report, const CTextImportOptions& options,
                   CTextImportOutcome* pOutcome = nullptr);

// One source record into the engine (ResetRecord was called): 1 when a record was read, 0 at
// the end of the source, -1 when the user cancelled the import. Damage throws.
using ImportRecordSource = std::function<int(CImportEngine& engine)>;

// The import of any source in one change batch: earlier import tags offered for clearing, the
// pass record by record (automatic or step by step), the deferred links, the tags and counts.
// What RunTextImport does after reading its layout; the other formats feed it too.
BOOL RunImportSource(CRegDoc& doc, int nReg, const CImportSettings& settings, const ImportRecordSource& source,
                     const std::function<BOOL(EField, EField)>& isExternalKey, CImportQuestions& questions,
                     CImportLookups* pLookups, CImportReport& report, const CTextImportOptions& options,
                     const CImportPlace& place, CTextImportOutcome* pOutcome = nullptr);

// Sources of several registers imported in one change batch, one pass each in order (the
// contacts of a file before the animals that link to them): all of them are kept, or none.
struct CImportSourcePass {
    int nReg = 0;
    ImportRecordSource source;
};
BOOL RunImportSources(CRegDoc& doc, const std::vector<CImportSourcePass>& passes, const CImportSettings& settings,
                      const std::function<BOOL(EField, EField)>& isExternalKey, CImportQuestions& questions,
                      CImportLookups* pLookups, CImportReport& report, const CTextImportOptions& options,
                      const CImportPlace& place, CTextImportOutcome* pOutcome = nullptr);

// Imports the records of one register from a delimited or fixed-width text through an import
// layout: the source side of the text import dialogs, run headless. The whole import is one
// change batch: a reading error, the user's Cancel, a link that cannot be completed or an
// import that brought nothing leave the database, its tags and the title database as they
// were.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/import/ImportContext.h"
#include "exchange/import/ImportQuestions.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/ImportTextItem.h"

#include <functional>
#include <vector>

class CReg;
class CImportEngine;

// The columns of a layout for the register; the error text ("Invalid import format '%s'")
// when a column is refused, else empty.
CString CreateImportColumns(const CImportTextFileLayout& layout, const CString& layoutName, const CReg& reg,
                            CImportTextItems& columns);

// The Add All warning's threshold and chunk size for the memory in megabytes.
void GetAddAllThreshold(int nMegabytes, int& nThreshold, int& nChunk);
// The wait text of the final step for n records added and changed (empty up to 250).
CString GetImportWaitText(int n);

// Runs the import into register nReg. TRUE when the changes were kept; the report has the
// messages and counts.
BOOL RunTextImport(const CImportContext& context, int nReg, const CImportTextFileSettings& settings,
                   const CImportTextFileLayout& layout, const BYTE* pData, size_t nSize);

// One source record into the engine (ResetRecord was called): 1 when a record was read, 0 at
// the end of the source, -1 when the user cancelled the import. Damage throws.
using ImportRecordSource = std::function<int(CImportEngine& engine)>;

// The import of any source in one change batch: earlier import tags offered for clearing, the
// pass record by record (automatic or step by step), the deferred links, the tags and counts.
// What RunTextImport does after reading its layout; the other formats feed it too. isExternalKey
// (none: no column is one) tells whether a linked record's field names it by its text.
using ImportExternalKeyTest = std::function<BOOL(EField linkField, EField field)>;
BOOL RunImportSource(const CImportContext& context, int nReg, const CImportSettings& settings,
                     const ImportRecordSource& source, const ImportExternalKeyTest& isExternalKey = nullptr);

// Sources of several registers imported in one change batch, one pass each in order (the
// contacts of a file before the animals that link to them): all of them are kept, or none.
// acceptLink is asked before a record is linked to another record of its own register (a sire,
// a dam); FALSE leaves the link out. None: every link is set. onMatchWritten is told of every
// source record written into a record that was there (CImportEngine::m_onMatchWritten).
struct CImportSourcePass {
    int nReg = 0;
    ImportRecordSource source;
    std::function<BOOL(int nEntry, EField linkField, int nTarget, int nRecordNumber)> acceptLink = nullptr;
    std::function<void(int nEntry, int nRecordNumber)> onMatchWritten = nullptr;
};
BOOL RunImportSources(const CImportContext& context, const std::vector<CImportSourcePass>& passes,
                      const CImportSettings& settings, const ImportExternalKeyTest& isExternalKey = nullptr);

// The run that every import takes, whatever its source: the records a source hands over one at a
// time go into the import engine pass by pass (the contacts of a file before the animals that link
// to them), step by step for the user or automatically, then the links the passes left for their
// end, the tags and the counts; all of it in one change batch, so that damage, an error in the
// report or the user's Cancel leave the database, its tags and the title database as they were.
// The text, XML exchange, GEDCOM, text pedigree imports and the import from another database all
// end here (exchange/README.md).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/import/ImportContext.h"
#include "exchange/import/ImportQuestions.h"
#include "exchange/layouts/TextLayouts.h"

#include <functional>
#include <vector>

class CImportEngine;

// The Add All warning's threshold and chunk size for the memory in megabytes.
void GetAddAllThreshold(int nMegabytes, int& nThreshold, int& nChunk);
// The wait text of the final step for n records added and changed (empty up to 250).
CString GetImportWaitText(int n);

// One source record into the engine (ResetRecord was called): 1 when a record was read, 0 at
// the end of the source, -1 when the user cancelled the import. Damage throws.
using ImportRecordSource = std::function<int(CImportEngine& engine)>;

// Whether a linked record's field names it by its text (an external key); none: no field does.
using ImportExternalKeyTest = std::function<BOOL(EField linkField, EField field)>;

// The import of one source into register nReg: earlier import tags offered for clearing, the
// pass record by record (automatic or step by step), the deferred links, the tags and counts.
BOOL RunImportSource(const CImportContext& context, int nReg, const CImportSettings& settings,
                     const ImportRecordSource& source, const ImportExternalKeyTest& isExternalKey = nullptr);

// Sources of several registers imported in one change batch, one pass each in order (the
// contacts of a file before the animals that link to them): all of them are kept, or none.
//
// No link that an import sets between two records of one register (a sire, a dam) makes a
// record its own ancestor: the engine leaves such a link out and the report names it, with the
// place placeOfLink gives for the source record and its link (none: the source and the record's
// number). acceptLink is asked besides before such a link is set; FALSE leaves it out too. None:
// every other link is set. onRecordWritten is told of every source record written, into a new
// record or one that was there (CImportEngine::m_onRecordWritten), onExistingChanged of the
// fields the import changed in one that was there (CImportEngine::m_onExistingChanged).
struct CImportSourcePass {
    int nReg = 0;
    ImportRecordSource source;
    std::function<BOOL(int nEntry, EField linkField, int nTarget, int nRecordNumber)> acceptLink = nullptr;
    std::function<void(int nEntry, int nRecordNumber, BOOL bNew)> onRecordWritten = nullptr;
    std::function<void(int nEntry, int nRecordNumber, const std::vector<EField>& fields)> onExistingChanged = nullptr;
    std::function<CImportPlace(int nRecordNumber, EField linkField)> placeOfLink = nullptr;
};
BOOL RunImportSources(const CImportContext& context, const std::vector<CImportSourcePass>& passes,
                      const CImportSettings& settings, const ImportExternalKeyTest& isExternalKey = nullptr);

// The line each record of a source began on, by record number from 1, for a pass's placeOfLink.
class CImportRecordLines {
public:
    // The number of the record just read, which began on the line.
    int Add(int nLine)
    {
        m_lines.push_back(nLine);
        return static_cast<int>(m_lines.size());
    }
    // The place of a record's messages: the source and its line (the source alone for a record
    // it does not know). The context and these lines must outlive the pass.
    std::function<CImportPlace(int nRecordNumber, EField linkField)> PlaceOf(const CImportContext& context) const;

private:
    std::vector<int> m_lines;
};

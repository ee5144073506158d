// What an import tells of the records of its main register that were there before it and that
// its source records were written into: the fields it changed in each (also the links set after
// the pass), and those the source gives otherwise and the record kept, the existing data having
// priority; nothing where it changed nothing, unless asked to name those too.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/FieldArray.h"

#include "exchange/ImportInput.h"

#include <functional>
#include <unordered_map>
#include <vector>

class CImportEngine;
class CImportReport;
class CReg;
struct CImportSourcePass;

class CImportExistingRecords {
public:
    // Follows the pass: its source, onRecordWritten and onExistingChanged, each wrapped.
    void Follow(CImportSourcePass& pass);
    // After a kept import: a note for each record that changed or kept what the source gives
    // otherwise, in the order the source wrote them, at the place placesOf gives each record
    // number (asked once for all). pszSource names a source record ("this individual").
    // bNameUnchanged: a record that the source gives as it is is named too.
    void Report(CImportReport& report, const CReg& reg,
                const std::function<std::vector<CImportPlace>(const std::vector<int>& recordNumbers)>& placesOf,
                LPCTSTR pszSource, BOOL bNameUnchanged) const;

private:
    struct CRecord {
        int nEntry = 0;
        int nRecordNumber = 0;
        CFieldArray changed, givenOtherwise;
    };
    CRecord& RecordOf(int nEntry, int nRecordNumber);

    const CImportEngine* m_pEngine = nullptr;
    std::vector<CRecord> m_records;
    std::unordered_map<int, size_t> m_byEntry;
};

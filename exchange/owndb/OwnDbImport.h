// The import from another database of this program: the records of the chosen kinds (or only
// those with chosen tags) of a source database, already open as an import source, become import
// records of the same registers of the open database. Contacts and animals are read first, so
// that the records of later kinds find what they link to; a linked record travels by the fields
// that identify it. All passes are one change batch.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/import/ImportRun.h"
#include "exchange/layouts/TextLayouts.h"

#include <functional>
#include <vector>

class CReg;
class CRegDoc;

struct CImportPvSettings : CImportSettings {
    DWORD m_dwRecordKinds = 2;  // bit n: register n (1 contacts, 2 animals, 4 matings ...)
    BOOL m_bTaggedOnly = FALSE;

    void SetDefaults() { *this = CImportPvSettings(); }
    // Version "b": "b", the common settings, the kinds mask, the tagged-only flag.
    CString ToString() const;
    // Versions "a" (3 items, no tagged-only flag) and "b" (4); anything else gives the defaults.
    void FromString(const CString& text);
};

// The registers read, in pass order, for the kinds mask.
std::vector<int> GetImportPvPasses(DWORD dwRecordKinds);

// With tagged-only set, asked once a pass for the tags whose records are read (a mask of the
// register's tag bits); FALSE ends the pass with nothing read.
using ImportPvTagChoice = std::function<BOOL(CReg& source, DWORD& dwTags)>;

// Imports from the source document (open, set as an import source). TRUE when kept.
BOOL RunImportPv(const CImportContext& context, CRegDoc& source, const CImportPvSettings& settings,
                 const ImportPvTagChoice& chooseTags);

// The GEDCOM import: the individuals (INDI records) of a GEDCOM file become animal records,
// with their names (titles split off when the names carry them), their sex, their sires and
// dams from the families (FAM records), and the fields the user mapped to tag paths
// ("BIRT|DATE": a DATE line under a BIRT line). Every individual is an animal of its own, and
// no link makes an animal its own ancestor (exchange/README.md, "GEDCOM"). Runs headless in one
// change batch through the import engine; the dialog only gathers the settings.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/TextImport.h"

#include <cstddef>
#include <vector>

class CImportInput;

struct CImportGedcomSettings : CImportSettings {
    // The mapped columns, each the string form of an import column with its tag path.
    CStringArray m_importFields;
    BOOL m_bNamesIncludeTitles = FALSE;

    void SetDefaults() { *this = CImportGedcomSettings(); }
    // "a", the common settings, the packed columns, the titles flag.
    CString ToString() const;
    // Anything but that form gives the defaults.
    void FromString(const CString& text);
};

// One logical line: CONT and CONC lines already joined to the line they continue.
struct CGedcomLine {
    int m_nLevel = 0;
    CString m_strToken;
    CString m_strValue;
    int m_nLine = 0;  // of the line's first physical line
};

// Splits one physical line into level (every digit of it), token and value; FALSE when it
// follows no rule of the format (such lines are dropped).
BOOL ParseGedcomLine(const CString& text, CGedcomLine& line);
// Every logical line of a file already converted to UTF-8; after a TRLR line nothing more is
// read. Damage (a line or a joined value over the input's line limit) throws.
void ReadGedcomLines(CImportInput& input, std::vector<CGedcomLine>& lines);

// Imports the file's bytes (in any of the GEDCOM character sets). TRUE when kept.
BOOL RunGedcomImport(const CImportContext& context, const CImportGedcomSettings& settings, const BYTE* pData,
                     size_t nSize);

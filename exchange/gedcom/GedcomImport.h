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

#include "exchange/ImportInput.h"
#include "exchange/import/ImportRun.h"
#include "exchange/layouts/TextLayouts.h"

#include <cstddef>
#include <string>
#include <string_view>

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

// One logical line: CONT and CONC lines already joined to the line they continue (the line one
// level above them; at another level such a line is a line of its own). The token
// and the value are views, valid until the next line is read.
struct CGedcomLine {
    int m_nLevel = 0;
    std::string_view m_token;
    std::string_view m_value;
    int m_nLine = 0;  // of the line's first physical line
};

// Splits one physical line into level (every digit of it), token and value (views of the text);
// FALSE when it follows no rule of the format (such lines are dropped).
BOOL ParseGedcomLine(std::string_view text, CGedcomLine& line);

// The logical lines of a file already converted to UTF-8, one at a time, read again from the
// text for every pass over it rather than kept: after a TRLR line nothing more is read. Damage
// (a line or a joined value over the input's line limit) throws.
class CGedcomLineReader {
public:
    // Over text that the caller keeps alive while the lines are read.
    CGedcomLineReader(std::string_view text, LPCTSTR pszName);
    // FALSE at the end of the lines.
    BOOL Next(CGedcomLine& line);

private:
    BOOL ReadParsed(CGedcomLine& line);

    CImportInput m_input;
    CGedcomLine m_ahead;  // the physical line read ahead, to see whether it continues the last
    BOOL m_bAhead = FALSE;
    BOOL m_bStarted = FALSE;
    std::string m_joined;  // the value of the line handed out last when continued lines built it
};

// Imports the file's bytes (in any of the GEDCOM character sets). TRUE when kept.
BOOL RunGedcomImport(const CImportContext& context, const CImportGedcomSettings& settings, const BYTE* pData,
                     size_t nSize);

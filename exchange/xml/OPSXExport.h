// The writer of the XML exchange file: the chosen animals and, when asked, the contacts that
// breed or own them, as an "opsg" document (format version 2) in ISO-8859-15, one element a
// line, CR LF line ends. The layout, the numbering of the fields and the value forms are on the
// page at the top of OPSXExport.cpp.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>
#include <vector>

class CExportOutput;
class CImportReport;
class CRegDoc;

struct CExportOPSXSettings {
    CString m_strFileName;
    CString m_strDescription;
    BOOL m_bIncludeContacts = TRUE;
    BOOL m_bIncludeUserFields = FALSE;

    void SetDefaults() { *this = CExportOPSXSettings(); }
    // "a", file name, description, contacts and user-fields flags ("t" or "f").
    CString ToString() const;
    // Anything but that form gives the defaults.
    void FromString(const CString& text);
};

// Between records: FALSE stops the export as cancelled (nothing is kept).
using OPSXProgress = std::function<BOOL(int nDone, int nTotal)>;

// Writes the animals (entry numbers of the animal register, written in ascending order) to the
// output. Errors and the user's Cancel go to the report, which then holds no written count.
void WriteOPSX(CRegDoc& doc, const std::vector<int>& animals, const CExportOPSXSettings& settings,
               CExportOutput& output, CImportReport& report, const OPSXProgress& progress = {});
// The same into a file that replaces the target only when complete. TRUE when written.
BOOL ExportOPSXToFile(CRegDoc& doc, const std::vector<int>& animals, const CExportOPSXSettings& settings,
                      LPCTSTR pszTarget, CImportReport& report, const OPSXProgress& progress = {});

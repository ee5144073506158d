// The gene configuration files as whole files: the standard configurations offered for
// installing, putting another file in place of the configuration in use (import, install), and
// reading and writing the text for the editor. A file in use is only ever replaced by a rename,
// so that a failed or cancelled copy leaves it as it was.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

// The folder of standard configurations: the "txt" and "gen" files of the program's
// resources/genetics folder.
CString GetStandardGeneConfigurationsFolder();
// The configuration files of a folder: every "txt" file, then every "gen" file (extensions in
// any case), each group by name.
void ListStandardGeneConfigurationFiles(LPCTSTR folder, CStringArray& names);

struct CStandardGeneConfiguration {
    CString fileName;
    CString description;
    CString notes;
    CString version;
};
// Reads and loads one standard configuration (without the user's extension file); the error
// text, "Error in standard gene configuration '%s', %s", empty when it loaded.
CString LoadStandardGeneConfiguration(LPCTSTR folder, LPCTSTR fileName, CStandardGeneConfiguration& out);

// Copies source into the data folder as "Genetics.Txt" (kind 15) or "Genetics.Gen" (kind 14):
// written under a temporary name, then renamed over the target. Only after that, when
// removeOther is set, the file of the other name goes. FALSE with the error text when the copy
// failed; nothing has changed then.
BOOL ReplaceGeneConfigurationFile(LPCTSTR source, int kind, BOOL removeOther, CString& error);

// The lines of a configuration text as they stand (line ends removed, nothing trimmed, any
// length); a missing file gives no lines. FALSE with the error text when it cannot be read.
BOOL ReadGeneConfigurationForEdit(LPCTSTR path, CStringArray& lines, CString& error);
// Writes the lines, each ended by "\n", to a temporary file renamed over path.
BOOL WriteGeneConfigurationText(LPCTSTR path, const CStringArray& lines, CString& error);

// "Export..." of a result dialog: asks for a CSV or text file name, starting from the last
// export of that kind of result, and writes what the result view shows.
#pragma once

#include "platform/base/String.h"

class CWnd;
class CPopExportTable;

// Asks for the file ("Export " + the dialog's caption), refuses other extensions, writes the
// table and says how many rows were saved, or why not. The path is remembered under the
// dialog key + "_ExportPath" once the file is written (not without a key). TRUE when a file
// was saved.
BOOL RunPopResultExport(CWnd* pParent, const CPopExportTable& table, LPCTSTR pszCaption, LPCTSTR pszDialogKey);

// "Export..." of a result dialog: asks for a CSV or text file name, starting from the last
// export of that kind of result, and writes what the result view shows.
#pragma once

#include "platform/base/String.h"

class CWnd;
class CPop;
class CPopExportTable;

// Asks for the file ("Export " + the dialog's caption), refuses other extensions, writes the
// table and says how many rows were saved, or why not. The path is remembered under the
// dialog key + "_ExportPath" once the file is written (not without a key). TRUE when a file
// was saved. The table shows results of the population.
BOOL RunPopResultExport(CWnd* pParent, const CPop& pop, const CPopExportTable& table, LPCTSTR pszCaption,
                        LPCTSTR pszDialogKey);

// Says that the rows were saved to the path; with a warning of the damaged records the
// results carry (WritePopResultsExport), as a warning that names them.
void ShowPopExportSaved(LPCTSTR pszTitle, int rows, LPCTSTR pszPath, const CString& warning);

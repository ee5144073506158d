/*
 * Takes one export from the choice of a file to the closing message. The result view is seen only
 * as a CPopExportTable, so lists and matrices share this path. The chosen path is stored after a
 * successful write, so a cancelled or failed export leaves the remembered one as it was.
 */
#include "population/window/PopResultExportCmd.h"

#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/window/CommonDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/ProgressDisplay.h"

#include "population/PopDisplayStrings.h"
#include "population/PopResultExport.h"

void ShowPopExportSaved(LPCTSTR pszTitle, int rows, LPCTSTR pszPath, const CString& warning)
{
    const CString text = FormatPopExportSaved(rows, pszPath, warning);
    if (warning.IsEmpty())
        InfoMsgCaption(pszTitle, nullptr, "%s", text);
    else
        WarningMsgCaption(pszTitle, "%s", text);
}

BOOL RunPopResultExport(CWnd* pParent, const CPop& pop, const CPopExportTable& table, LPCTSTR pszCaption,
                        LPCTSTR pszDialogKey)
{
    const CString documents = GetDocumentsFolder();
    if (!FolderExists(documents))
        CreateFolder(documents);
    // Without a dialog key the export starts in the documents folder and is not remembered.
    const CString pathKey = pszDialogKey && *pszDialogKey ? CString(pszDialogKey) + "_ExportPath" : CString();
    const CString start = ResolvePopExportPath(pathKey.IsEmpty() ? CString() : GetPopDisplayString(pathKey), documents);

    // A folder cannot be offered as a file name: it becomes the dialog's initial directory
    // instead, while a remembered file is offered by name.
    const bool startIsFolder = FolderExists(start) != FALSE;
    CFileDialog dlg(FALSE, nullptr, startIsFolder ? nullptr : static_cast<LPCTSTR>(start),
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt|All files|*||", pParent);
    // m_ofn keeps only a pointer to the characters, so this string must live until DoModal has
    // returned.
    const CString title = CString("Export ") + pszCaption;
    dlg.m_ofn.lpstrTitle = title;
    if (startIsFolder)
        dlg.m_ofn.lpstrInitialDir = start;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const CString path = dlg.GetPathName();

    // The typed name decides the format, not the filter picked in the dialog.
    const EPopExportFormat format = GetPopExportFormat(path);
    if (format == EPopExportFormat::none) {
        WarningMsgCaption(title,
                          "You need to enter either a text or CSV file name.\n\nE.g. 'export.csv' or 'export.txt'");
        return FALSE;
    }

    std::unique_ptr<CProgressDisplay> progress = NewProgressDisplay();
    if (progress) {
        progress->Start(pParent, 0, "Exporting...", 0);
        progress->SetRange(0, table.GetRowCount());
    }
    // True lets the writing go on. Without a progress display there is nothing to cancel with, so
    // the answer is then always true.
    auto onRow = [&progress](int) {
        if (!progress)
            return true;
        progress->Advance(1);
        return !progress->PumpMessages();
    };
    CString message, warning;
    const EPopExportResult result = WritePopResultsExport(pop, table, path, format, onRow, message, warning);
    // Closes the progress display before a message box can open.
    progress.reset();
    if (result == EPopExportResult::failed) {
        WarningMsgCaption(title, "%s", message);
        return FALSE;
    }
    // The user asked for the stop, so no message follows.
    if (result == EPopExportResult::cancelled)
        return FALSE;
    if (!pathKey.IsEmpty())
        SetPopDisplayString(pathKey, path);
    ShowPopExportSaved(title, table.GetRowCount(), path, warning);
    return TRUE;
}

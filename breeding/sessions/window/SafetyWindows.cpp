/*
 * Answers the questions of the backup, session recovery and session end code with dialogs and the
 * main window. Each backup command makes a host on the stack and hands it to the backup function,
 * which calls back through it whenever it needs the user. Start-up recovery works the same way
 * with its own host. The session end differs: its question and its end are two separate calls, so
 * they share one save object and one host that outlive the calls.
 */
#include "breeding/sessions/window/SafetyWindows.h"

#include "platform/base/Folders.h"
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"

#include "resources/safety/ids/SafetyCommands.h"
#include "resources/safety/ids/SafetyDialogs.h"

#include "foundation/FileKinds.h"

#include "ui/BrowseFile.h"
#include "ui/Cmd.h"
#include "ui/MyDialog.h"

#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "breeding/sessions/window/BackupDlgs.h"

#include <memory>

// ---- Backups --------------------------------------------------------------------------------

BOOL CBackupWndHost::ShowBackupDlg()
{
    CBackupDlg dlg(IDD_BACKUP_DATABASE);
    // Only the answer is returned; the folder and the options reach the caller through the
    // preferences, which the dialog's OnOK has stored by then.
    return dlg.DoModal() == IDOK;
}

BOOL CBackupWndHost::AskBackupFolders(LPCTSTR pszCaption, BOOL bRestoreFolder, CString& backupFolder,
                                      CString& restoreFolder)
{
    CRestoreBackupDlg dlg(pszCaption, bRestoreFolder, AfxGetMainWnd());
    // A folder supplied by the caller takes the place of the one the constructor read from the
    // preferences. It has to be set before DoModal, which copies the member into the edit.
    if (bRestoreFolder && !restoreFolder.IsEmpty())
        dlg.m_strRestoreFolder = restoreFolder;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Both results are set only after OK, and for a test restoreFolder is left as the caller
    // passed it.
    backupFolder = dlg.m_strBackupFolder;
    if (bRestoreFolder)
        restoreFolder = dlg.m_strRestoreFolder;
    return TRUE;
}

BOOL CBackupWndHost::SelectBackup(const CStringArray& titles, CString& chosen)
{
    CSelectBackupDbDlg dlg(AfxGetMainWnd());
    dlg.m_titles.Copy(titles);
    // OK with nothing selected leaves m_strChosen empty and counts as a cancel, so TRUE always
    // comes with a title.
    if (dlg.DoModal() != IDOK || dlg.m_strChosen.IsEmpty())
        return FALSE;
    chosen = dlg.m_strChosen;
    return TRUE;
}

BOOL CBackupWndHost::OpenDatabase(LPCTSTR pszPath)
{
    CWinApp* pApp = AfxGetApp();
    // A missing application object and a document that did not open both give FALSE.
    return pApp && pApp->OpenDocumentFile(pszPath) != nullptr;
}

CString CBackupWndHost::GetDocumentTitle(const CPvDoc& doc)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CDocument* pDocument = pFrame ? pFrame->GetActiveDocument() : nullptr;
    // The base class supplies the title when the main window is not a frame, has no active
    // document, or the document's title is empty. The doc argument is used only in that case.
    return pDocument && !pDocument->GetTitle().IsEmpty() ? pDocument->GetTitle() : CBackupHost::GetDocumentTitle(doc);
}

CWnd* CBackupWndHost::GetProgressOwner()
{
    return AfxGetMainWnd();
}

namespace {
using CDocCmd = CCmd<CPvDocument>;

class CPvDocBackupCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    // A database that was never saved has no file to back up.
    BOOL IsEnabled() override { return CDocCmd::IsEnabled() && CanBackupDatabase(GetOwner()->GetPvDoc()); }
    void Execute() override
    {
        CBackupWndHost host;
        BackupDatabase(GetOwner()->GetPvDoc(), host);
    }
};

// Adds no condition of its own to the base command's, unlike the backup command, which also needs
// a database that can be backed up.
class CPvDocRestoreCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override
    {
        CBackupWndHost host;
        RestoreBackup(GetOwner()->GetPvDoc(), host);
    }
};

class CPvDocTestBackupCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override
    {
        CBackupWndHost host;
        // A test is given no document: it works without the open database.
        TestBackup(host);
    }
};

// Database menu: the backups.
const SCmdRow<CPvDocument> kBackupCmds[] = {
    {ID_PVDOC_BACKUP, &Make<CPvDocBackupCmd>},
    {ID_PVDOC_RESTORE, &Make<CPvDocRestoreCmd>},
    {ID_PVDOC_TEST_BACKUP, &Make<CPvDocTestBackupCmd>},
};
}  // namespace

CCmdTable<CPvDocument> GetBackupCmds()
{
    return kBackupCmds;
}

void RegisterBackupCmds()
{
    RegisterPvDocCmds(kBackupCmds);
}

// ---- Session copies -------------------------------------------------------------------------

CRestoreSessionDlg::CRestoreSessionDlg(BOOL bDatabaseExists, const CString& note)
    : CRadioQuestionDlg(bDatabaseExists ? IDD_RESTORE_SESSION : IDD_RESTORE_SESSION_NO_DATABASE, nullptr),
      m_strNote(note)
{
    m_strMessage = "What do you want to do?";
}

BOOL CRestoreSessionDlg::OnInitDialog()
{
    const BOOL result = CRadioQuestionDlg::OnInitDialog();
    SetDlgItemText(IDC_RESTORE_SESSION_NOTE, m_strNote);
    return result;
}

int CSessionRecoveryWndHost::AskRestoreSession(BOOL bDatabaseExists, const CString& note)
{
    CRestoreSessionDlg dlg(bDatabaseExists, note);
    dlg.m_nSelection = 0;
    // The first option is preselected. Option numbers start at 0, so 0 is a real answer and only
    // -1 means that the question was cancelled.
    return dlg.DoModal() == IDOK ? dlg.m_nSelection : -1;
}

BOOL CSessionRecoveryWndHost::ChooseSavePath(CString& path)
{
    // FALSE makes this a save dialog, and it asks before an existing file is chosen.
    CBrowseFileDlg dlg(FALSE, "Restore Session", FILEKIND_DATABASE, nullptr, nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    path = dlg.GetChosenPath();
    // TRUE promises the caller a path that is not empty.
    return !path.IsEmpty();
}

BOOL CSessionRecoveryWndHost::IsClosingAllDialogs()
{
    return ClosingAllDialogsFlag;
}

BOOL RecoverSessionCopies()
{
    CSessionRecoveryWndHost host;
    return RecoverPreviousSession(GetDataFolder(), host);
}

void CSessionEndWndHost::SetShutdownBlockReason(LPCTSTR pszReason)
{
    // The desktop's session protocol carries no reason: the main window's status bar shows it.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        pFrame->SetMessageText(pszReason);
}

void CSessionEndWndHost::ClearShutdownBlockReason()
{
    // Puts the frame's idle text back in the status bar, where the reason was shown.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

namespace {
// The save object of the open database: it remembers the block reason between the question
// and the end.
std::unique_ptr<CPvDocSessionSave>& SessionSaveOf(CPvDocument& doc)
{
    static std::unique_ptr<CPvDocSessionSave> save;
    static CPvDocument* pFor = nullptr;
    // Static because the save object keeps a reference to its host; a local host would be gone by
    // the time of the second call.
    static CSessionEndWndHost host;
    // The object is made at the first call and replaced when a call comes for another document,
    // and a new object starts with no block reason set.
    if (!save || pFor != &doc) {
        save = std::make_unique<CPvDocSessionSave>(doc.GetPvDoc(), host, GetDataFolder());
        pFor = &doc;
    }
    return save;
}
}  // namespace

BOOL QueryEndSessionForDocument(CPvDocument& doc)
{
    return SessionSaveOf(doc)->QueryEndSession();
}

void EndSessionForDocument(CPvDocument& doc, BOOL bEnding)
{
    // Needed also when the session goes on after all, since SaveSession is what removes the block
    // reason set by the question. The path of the written session file is not used here.
    SessionSaveOf(doc)->SaveSession(bEnding);
}

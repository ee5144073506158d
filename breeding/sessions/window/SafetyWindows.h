// What backups and session copies ask of the windows, answered with the program's dialogs, and
// the backup commands of the database (Backup, Restore, Test Backup).
#pragma once

#include "ui/CmdTable.h"
#include "ui/questions/RadioQuestionDlg.h"

#include "breeding/sessions/Backup.h"
#include "breeding/sessions/SessionRecovery.h"
#include "breeding/sessions/SessionSave.h"

class CPvDocument;

class CBackupWndHost : public CBackupHost {
public:
    BOOL ShowBackupDlg() override;
    BOOL AskBackupFolders(LPCTSTR pszCaption, BOOL bRestoreFolder, CString& backupFolder,
                          CString& restoreFolder) override;
    BOOL SelectBackup(const CStringArray& titles, CString& chosen) override;
    BOOL OpenDatabase(LPCTSTR pszPath) override;
    CWnd* GetProgressOwner() override;
    // The main window's document's title, as its caption shows it.
    CString GetDocumentTitle(const CPvDoc& doc) override;
};

// The Restore Session question: the note above the options.
class CRestoreSessionDlg : public CRadioQuestionDlg {
public:
    CRestoreSessionDlg(BOOL bDatabaseExists, const CString& note);
    BOOL OnInitDialog() override;
    CString m_strNote;
};

class CSessionRecoveryWndHost : public CSessionRecoveryHost {
public:
    int AskRestoreSession(BOOL bDatabaseExists, const CString& note) override;
    BOOL ChooseSavePath(CString& path) override;
    BOOL IsClosingAllDialogs() override;
};

// The reason the program holds the session's end, shown in the main window's status bar.
class CSessionEndWndHost : public CSessionEndHost {
public:
    void SetShutdownBlockReason(LPCTSTR pszReason) override;
    void ClearShutdownBlockReason() override;
};

// Start-up: the session copies in the data folder offered one by one; FALSE when the user
// chose to leave the program.
BOOL RecoverSessionCopies();

// The desktop session's end for the open database: whether it may end now, and the copy of a
// changed database when it does (SessionSave.h). The main frame calls these.
BOOL QueryEndSessionForDocument(CPvDocument& doc);
void EndSessionForDocument(CPvDocument& doc, BOOL bEnding);

// The table of the Backup, Restore and Test Backup commands; registering adds it to the
// database's command tables (once).
CCmdTable<CPvDocument> GetBackupCmds();
void RegisterBackupCmds();

// Backups of the open database, and of the breed and animal-title data files, in a backup
// folder; their restore and their test.
//
// A backup folder holds "<database title>.bak" for each database backed up there and one pair
// "cavybreeds.bak", "cavytitles.bak". Every copy goes through the file copier, so a backup that
// fails (a full disk, a cancel) leaves the previous backup whole, and a restore that fails
// leaves the file it would have replaced in its place. A file a restore replaces is first kept
// under its numbered name (".da1", ".vd1" ...).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CPvDoc;
class CRegDoc;
class CWnd;

// What the backup commands ask of the windows.
class CBackupHost {
public:
    virtual ~CBackupHost() = default;
    // The Backup Database dialog; on OK it has stored the backup folder and the two options in
    // the preferences.
    virtual BOOL ShowBackupDlg() = 0;
    // The restore (bRestoreFolder) or test dialog with the caption: the backup folder and, for a
    // restore, the folder to restore into; stored in the preferences on OK.
    virtual BOOL AskBackupFolders(LPCTSTR pszCaption, BOOL bRestoreFolder, CString& backupFolder,
                                  CString& restoreFolder) = 0;
    // "Select Backup": one of the database titles (sorted); FALSE when cancelled.
    virtual BOOL SelectBackup(const CStringArray& titles, CString& chosen) = 0;
    // The application's open step for the restored database.
    virtual BOOL OpenDatabase(LPCTSTR pszPath) = 0;
    // The owner of the progress windows (null: no progress shown).
    virtual CWnd* GetProgressOwner() { return nullptr; }
    // The folder of the breed and title data files.
    virtual CString GetDataFolder();
    // The title the user knows the open database by: its file's name, "untitled" before its
    // first save.
    virtual CString GetDocumentTitle(const CPvDoc& doc);
};

// What a backup folder holds.
struct CBackupScan {
    CString m_strTitle;  // the database backup chosen
    BOOL m_bBreeds = FALSE;
    BOOL m_bTitles = FALSE;
};

// Reads a whole file into a scratch document as opening it would ("Testing <path>" in the
// progress window), without touching the open database; load errors are reported by the
// reading. TRUE when it could be read.
BOOL ReadWholeFile(CRegDoc& doc, LPCTSTR pszPath);

// Backup needs a database that has a file.
BOOL CanBackupDatabase(const CPvDoc& doc);
// The Backup command; TRUE when the backup was made.
BOOL BackupDatabase(CPvDoc& doc, CBackupHost& host);
// Looks at the backup folder: the lookup backups there and the database backup to use (asking
// when there are several). FALSE, after a message, when there is none or the user cancelled.
BOOL ScanBackupFolder(LPCTSTR pszFolder, CBackupHost& host, CBackupScan& scan);
// The Restore command; TRUE when the database was restored and opened.
BOOL RestoreBackup(CPvDoc& doc, CBackupHost& host);
// The Test Backup command: every file of the backup read as the program reads it; nothing on
// disk changes. TRUE when all could be read.
BOOL TestBackup(CBackupHost& host);

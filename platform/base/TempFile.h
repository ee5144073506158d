// Safe temporary files.
//
// CSecureTempFile: a scratch file in the program's private temporary folder (made once per
// process with mkdtemp under $TMPDIR, mode 0700, removed at exit). The file is made with
// mkstemp (mode 0600) and used through the descriptor that made it, never reopened by name;
// it is deleted when the object goes, whatever path the code takes.
//
// CSaveTempFile: a new file in the same folder as a target, for saving without ever leaving a
// half-written target behind: write everything, then CommitReplace(target) syncs the file,
// renames it over the target and syncs the folder. Until the commit succeeds the old target
// is untouched; a temporary file that is not committed is deleted. The file is locked (flock)
// from its creation until it is renamed or deleted, so that RemoveStale, run by the next open
// or save of the same target, can tell the file of a save that was killed from the file of a
// save that is still running.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/File.h"
#include "platform/base/String.h"

#include <sys/types.h>

// The private temporary folder, made on first use. Throws CFileException when it cannot be made.
CString GetPrivateTempFolder();

class CSecureTempFile {
public:
    CSecureTempFile() = default;
    CSecureTempFile(const CSecureTempFile&) = delete;
    CSecureTempFile& operator=(const CSecureTempFile&) = delete;
    ~CSecureTempFile();

    // Makes and opens (read-write) a new file "<prefix>XXXXXX<.extension>" in the private
    // folder. Throws CFileException.
    void Create(LPCTSTR pszPrefix = "pv", LPCTSTR pszExtension = nullptr);
    // Closes and deletes the file now.
    void Delete();

    BOOL IsOpen() const { return m_file.IsOpen(); }
    CFile& GetFile() { return m_file; }
    CString GetFilePath() const { return m_path; }

private:
    CFile m_file;
    CString m_path;
};

class CSaveTempFile {
public:
    CSaveTempFile() = default;
    CSaveTempFile(const CSaveTempFile&) = delete;
    CSaveTempFile& operator=(const CSaveTempFile&) = delete;
    ~CSaveTempFile();

    // Makes and opens (read-write, mode 0600 while written) a hidden new file beside the
    // target: "<folder>/.<name>.pv-unsaved~XXXXXX". Throws CFileException.
    void Create(LPCTSTR pszTarget);

    // Permissions the committed file gets. By default those of the existing target, else
    // 0666 less the umask.
    void SetMode(mode_t mode)
    {
        m_mode = mode;
        m_modeSet = true;
    }

    // Whether the commit syncs the file and the folder (by default it does). Output that the
    // program can make again (a page or a text saved from a form) is still written whole and
    // renamed into place, but needs no syncs: they would only guard it against a crash of the
    // system in the seconds after the save, and cost more than the writing.
    void SetSync(bool bSync) { m_sync = bSync; }

    // Syncs and closes the file, renames it over the target and syncs the folder. Throws
    // CFileException; on failure the target is as it was and the temporary file is gone.
    void CommitReplace(LPCTSTR pszTarget);
    // The same for a target that must not exist yet: fails with EEXIST, leaving it alone.
    void CommitNew(LPCTSTR pszTarget);
    // Closes and deletes the temporary file.
    void Discard();

    // Deletes what killed saves of the target left beside it: regular files of this user named
    // ".<name>.pv-unsaved~XXXXXX" (six letters or digits) that no running save holds locked
    // and that begin with the target's first two bytes (when it has them). Nothing else is
    // touched: files of the older naming ".<name>.XXXXXX" cannot be told from a user's own
    // ".<name>.backup" and are left alone. Returns how many were deleted.
    static int RemoveStale(LPCTSTR pszTarget);
    // The same files, listed and left in place (for a caller that asks before deleting).
    static void FindStale(LPCTSTR pszTarget, CStringArray& paths);

    BOOL IsOpen() const { return m_file.IsOpen(); }
    CFile& GetFile() { return m_file; }
    CString GetFilePath() const { return m_path; }

private:
    void PrepareCommit(LPCTSTR pszTarget);
    void Unlock();
    CFile m_file;
    CString m_path;
    int m_lockFd = -1;  // holds the lock after the file itself is closed, until the rename
    mode_t m_mode = 0;
    bool m_modeSet = false;
    bool m_sync = true;
};

// Syncs a folder, so that a rename in it survives a crash. FALSE when it cannot be synced.
BOOL SyncFolder(LPCTSTR pszFolder);

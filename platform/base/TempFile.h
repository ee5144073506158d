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
// from its creation until it is renamed or deleted, so that RemoveStale, run by the first write
// of the same target in a run (Create) and by an open of a database, can tell the file of a
// write that was killed from the file of one that is still running. A target that is a symbolic
// link is written where the link leads (ResolveLinkTarget): the temporary file is made beside
// the file the link names and takes its place; the link stays. A link in a shared folder that
// the system itself would not follow is refused (EACCES, naming the link).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/File.h"
#include "platform/base/String.h"

#include <sys/types.h>

// The names of the program's own files beside a target: ".<name><marker>XXXXXX", the last two
// of the six letters (A-Z, a-z, 0-9) a check of the first four with the target's name, so that
// they can be told from a person's files of like names. MakeOwnFileName gives a new name with
// four random letters; OwnFileTargetName gives the target name an entry was made for with the
// marker, or "" for any other name.
CString MakeOwnFileName(LPCTSTR pszTargetName, LPCTSTR pszMarker);
CString OwnFileTargetName(LPCTSTR pszEntry, LPCTSTR pszMarker);
// The marker of a save's new file, ".<name>.pv-unsaved~XXXXXX": a name no person gives a file.
inline constexpr char kSaveFileMarker[] = ".pv-unsaved~";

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
    // target: "<folder>/.<name>.pv-unsaved~XXXXXX", after removing what killed writes of the
    // target left there unless bRemoveStale is FALSE (a caller that offers them to the user
    // first). The folder is read for them once a run (at the first write into it), not at every
    // file: a kill ends its run, so what killed writes left is there at the next run's first
    // reading. Throws CFileException, at once for a target that is a folder.
    void Create(LPCTSTR pszTarget, BOOL bRemoveStale = TRUE);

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

    // Ends the writing before the commit: syncs (see SetSync) and closes the file, which stays
    // locked under its temporary name until it is committed or discarded (a job of several
    // files writes them all before it commits any). Throws CFileException, discarding the file.
    void Finish();
    // The same, and the file takes the permissions it would take at a commit to the target
    // (a set of files, CSaveFileSet, finishes every file so before it renames any).
    void FinishFor(LPCTSTR pszTarget);
    // Syncs and closes the file (unless finished), renames it over the target and syncs the
    // folder. Throws CFileException; on failure the target is as it was and the temporary
    // file is gone.
    void CommitReplace(LPCTSTR pszTarget);
    // The same for a target that must not exist yet: fails with EEXIST, leaving it alone.
    // pKeepLock, when given, receives the descriptor (read-write) that holds the file's lock,
    // which then goes on holding it under the target's name until the caller closes it.
    void CommitNew(LPCTSTR pszTarget, int* pKeepLock = nullptr);
    // Closes and deletes the temporary file.
    void Discard();

    // Deletes what killed writes of the target left beside it (beside the file a link names),
    // reading the folder now: regular files of this user named ".<name>.pv-unsaved~XXXXXX" that
    // no running write holds locked and that the program made for this target, as the six
    // letters tell: they end in a check of the first four with the target's name. Nothing else is
    // touched, whatever it holds: a person's own ".<name>.backup" or ".<name>.pv-unsaved~MYCOPY",
    // or a file of the random names of earlier versions, stays. Returns how many were deleted.
    static int RemoveStale(LPCTSTR pszTarget);
    // The same files, listed and left in place (for a caller that asks before deleting).
    static void FindStale(LPCTSTR pszTarget, CStringArray& paths);
    // Deletes the files of the program's naming ".<name><marker>XXXXXX" in the folder, made for
    // any name, that are regular files of this user and that no one holds locked, and what killed
    // writes of such names, or of the names given, left there (as RemoveStale): for files that
    // only killed runs leave behind (a set of files' second names and journals, FileSet.h), in one
    // reading of the folder. Returns how many were deleted.
    static int RemoveUnheldOwnFiles(LPCTSTR pszFolder, LPCTSTR pszMarker, const CStringArray& names);
    // Forgets the folders read for leftovers in this run, so that the next write into each reads
    // it again: for a test that plays the next start of the program in the same process.
    static void ForgetLeftoverReadings();

    BOOL IsOpen() const { return m_file.IsOpen(); }
    CFile& GetFile() { return m_file; }
    // The temporary file's path, until it is committed or discarded.
    CString GetFilePath() const { return m_path; }

    // The file a write of the target reaches. Throws CFileException for a loop of links or a
    // link that is not followed, naming it.
    static CString ResolveTarget(LPCTSTR pszTarget);

private:
    CString CommitTarget(LPCTSTR pszTarget);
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

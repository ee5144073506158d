// Several files replaced as one set: whoever reads the set (a web database's records beside the
// indexes of their byte offsets; a database beside its numbered previous versions) finds all old
// files or all new ones, never some of each, once the program has run again after a kill.
//
// Each new file is written beside its target through CSaveTempFile, or is an existing file under
// a second name (a hard link, a copy where the file system keeps none: a previous version that
// moves one number on), or is none (the target has no file once the set stands). Commit finishes
// them all (synced, closed, still locked), then writes and syncs a journal beside the first
// target, ".<name>.pv-set", that names each target, its new file and the second name under which
// the old file is kept meanwhile, ".<name>.pv-kept~XXXXXX", with the device and inode of both
// files. Then each old file gets its second name, each new file takes its target's name (the
// existing files' second names first, the written files last), the folders are synced, and the
// journal is marked done (one byte, synced): from that moment the new set stands, and the second
// names and the journal go. A failure before the mark puts the set back: each old file takes its
// name again, and a target that had no file loses the new one.
//
// A kill leaves the journal. The next replacement of the same set (its first Add), the next
// start of the program (RecoverNoted: while a replacement runs, a note of its journal's place is
// kept in a folder of the program's) and Recover (the next open of a database) finish a set
// marked done, or one whose every target already holds its new file, and put back any other, so
// that a set is mixed only while the program is down. A journal is taken only as the program
// wrote it: a regular file of this user, whole (its check), naming only files of the program's own
// naming beside each target; a file it names is touched only when it is the very file the
// replacement made or kept (same device and inode). A damaged journal is moved aside, and a file
// of that name that is not a journal of the program's is left alone while the journal takes the
// first free of ".<name>.pv-set-2" ... "-9"; either is told (CFileSetNotice), with the earlier
// files that replacements which did not finish kept in the folder.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/TempFile.h"
#include "platform/base/Types.h"

#include <memory>
#include <utility>
#include <vector>

// A file at a journal's name that a replacement could not use, and what its folder holds.
struct CFileSetNotice {
    enum EKind {
        damaged,  // the program's journal, not whole: moved aside
        notOurs,  // some other file: left as it is
    };
    EKind kind = damaged;
    CString journal;      // the file at the journal's name
    CString movedTo;      // damaged: where it was moved
    CString usedInstead;  // notOurs: the journal's name that the replacement took instead, if any
    // The earlier files that replacements which did not finish kept in the folder: each kept
    // file's path and the name of the target whose earlier file it is.
    std::vector<std::pair<CString, CString>> kept;
};

class CSaveFileSet {
public:
    CSaveFileSet() = default;
    CSaveFileSet(const CSaveFileSet&) = delete;
    CSaveFileSet& operator=(const CSaveFileSet&) = delete;
    ~CSaveFileSet();

    // Makes the new file of one more target of the set (CSaveTempFile::Create; bRemoveStale as
    // there) and gives it, to be written. The first target names the set: before its file is
    // made, what an interrupted replacement of the set left is finished or put back. Throws
    // CFileException; when that could not be done, IsLeftUnfinished() says so.
    CSaveTempFile& Add(LPCTSTR pszTarget, BOOL bRemoveStale = TRUE);
    // The same for a new file the caller made beside the target and keeps; the set commits it.
    void Add(LPCTSTR pszTarget, CSaveTempFile& file);
    // One more target whose new file is the file now at pszExisting under a second name; when no
    // file is there, the target has no file once the set stands. Needs a first target.
    void AddSecondName(LPCTSTR pszTarget, LPCTSTR pszExisting);
    // When a set that a kill cut short is put back later, its written files stay beside their
    // targets under their own names (where CSaveTempFile::FindStale finds them), instead of going:
    // for new files that hold what cannot be made again, such as a database's unsaved changes.
    void LeaveNewFilesIfPutBack() { m_bLeaveNew = true; }
    // Puts every new file in its target's place, or none. Throws CFileException with the step
    // that failed (the file it names is the target of the step, or the new file or journal that
    // failed to be written); every target is then as it was, unless IsLeftUnfinished(): the old
    // files could not all be put back, and the journal stays for the next replacement of the set,
    // Recover or the next start.
    void Commit();
    // Deletes the new files; the targets stay as they are.
    void Discard();
    // After a failure: the set may be mixed until the next replacement of it or the next start.
    bool IsLeftUnfinished() const { return m_bUnfinished; }
    // What the first Add found at the journal's names and could not use.
    const std::vector<CFileSetNotice>& GetNotices() const { return m_notices; }

    // Finishes or puts back what a killed replacement of the set whose first target is given
    // left, as the set's first Add does, and removes the second names that killed replacements
    // left in its folder. FALSE when a step failed: the journal stays for the next time. A
    // replacement that still runs in another copy of the program is left to it.
    static BOOL Recover(LPCTSTR pszFirstTarget, std::vector<CFileSetNotice>* pNotices = nullptr);

    // The folder where each replacement keeps a note of its journal while it runs (made when
    // needed, mode 0700); empty, as by default, for none.
    static void SetNoteFolder(LPCTSTR pszFolder);
    // At start: finishes or puts back each set whose note is in the folder. Gives how many could
    // not be and lists their journals (the notes stay for the next start); a set whose
    // replacement still runs in another copy of the program is left to it. A damaged journal is
    // moved aside and told in pNotices.
    static int RecoverNoted(CStringArray* pUnfinished = nullptr, std::vector<CFileSetNotice>* pNotices = nullptr);

private:
    struct SPending {
        CString target;
        CSaveTempFile* file = nullptr;  // a written new file, else a second name or none
        CString existing;               // the file whose second name is the new file
    };
    void Begin(LPCTSTR pszTarget);
    std::vector<SPending> m_pending;
    std::vector<std::unique_ptr<CSaveTempFile>> m_owned;
    std::vector<CFileSetNotice> m_notices;
    CString m_journal;
    bool m_bUnfinished = false;
    bool m_bLeaveNew = false;
};

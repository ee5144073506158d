// Several files replaced as one set: whoever reads the set (a web database's records beside the
// indexes of their byte offsets) finds all old files or all new ones, never some of each, once
// the program has run again after a kill.
//
// Each new file is written beside its target through CSaveTempFile. Commit finishes them all
// (synced, closed, still locked), then writes and syncs a journal beside the first target,
// ".<name>.pv-set", that names each target, its new file and the second name under which the
// old file is kept meanwhile, ".<name>.pv-kept~XXXXXX", with the device and inode of both files.
// Then each old file gets its second name, each new file takes its target's name, the folders
// are synced, and the journal is marked done (one byte, synced): from that moment the new set
// stands, and the second names and the journal go. A failure before the mark puts the set back:
// each old file takes its name again, and a target that had no file loses the new one.
//
// A kill leaves the journal. The next replacement of the same set (its first Add) and the next
// start of the program (RecoverNoted: while a replacement runs, a note of its journal's place is
// kept in a folder of the program's) finish a set marked done and put back any other, so that a
// set is mixed only while the program is down. A journal is taken only as the program wrote it:
// a regular file of this user, whole (its check), naming only files of the program's own naming
// beside each target; a file it names is touched only when it is the very file the replacement
// made or kept (same device and inode).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/TempFile.h"
#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CSaveFileSet {
public:
    CSaveFileSet() = default;
    CSaveFileSet(const CSaveFileSet&) = delete;
    CSaveFileSet& operator=(const CSaveFileSet&) = delete;
    ~CSaveFileSet();

    // Makes the new file of one more target of the set (CSaveTempFile::Create) and gives it, to
    // be written. The first target names the set: before its file is made, what an interrupted
    // replacement of the set left is finished or put back. Throws CFileException; when that could
    // not be done, IsLeftUnfinished() says so.
    CSaveTempFile& Add(LPCTSTR pszTarget);
    // Puts every new file in its target's place, or none. Throws CFileException with the step
    // that failed; every target is then as it was, unless IsLeftUnfinished(): the old files could
    // not all be put back, and the journal stays for the next replacement of the set or the next
    // start.
    void Commit();
    // Deletes the new files; the targets stay as they are.
    void Discard();
    // After a failure: the set may be mixed until the next replacement of it or the next start.
    bool IsLeftUnfinished() const { return m_bUnfinished; }

    // The folder where each replacement keeps a note of its journal while it runs (made when
    // needed, mode 0700); empty, as by default, for none.
    static void SetNoteFolder(LPCTSTR pszFolder);
    // At start: finishes or puts back each set whose note is in the folder. Gives how many could
    // not be and lists their journals (the notes stay for the next start); a set whose
    // replacement still runs in another copy of the program is left to it.
    static int RecoverNoted(CStringArray* pUnfinished = nullptr);

private:
    std::vector<CString> m_targets;
    std::vector<std::unique_ptr<CSaveTempFile>> m_files;
    CString m_journal;
    bool m_bUnfinished = false;
};

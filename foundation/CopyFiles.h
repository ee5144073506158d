// Copying a list of files, each to its own destination, as one operation: backups, restores,
// the recovery of session copies and the database locator's copies use it.
//
// Every pair is checked before anything is copied. Each destination is written to a new file
// beside it and renamed into place only when the whole copy is on disk, so a failure (a full
// disk, a cancel) never leaves half a file under the destination's name and never destroys the
// file that was there before, such as the previous backup.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>
#include <vector>

class CProgressDisplay;
class CSaveTempFile;
class CWnd;

// What failed, for the file-error text.
enum class EFileErrorOp {
    openRead,
    openWrite,
    read,
    write,
    close,
    setTime,
    rename,
    remove,
};

// "Unable to write the file /a/b.bak (No space left on device)." and the like, from the
// operation, the path and the system's error number.
CString FormatFileError(EFileErrorOp op, LPCTSTR pszPath, int nErrno);

// Both names lead to one file (links and ".." resolved); names that do not exist are compared
// as normalised text. A copy must never land on its own source.
BOOL IsSameFile(LPCTSTR pszA, LPCTSTR pszB);

// A file's time as the program shows it: the local date in the program's date format, ", " and
// the time of day.
CString FormatFileTime(LONGLONG nTime);

class CCopyFiles : public CObject {
public:
    // The block the copy reads and writes at a time.
    static constexpr UINT kBlockSize = 32768;
    // The style of the progress display.
    static constexpr DWORD kProgressStyle = 0x5C;

    // Both paths are normalised first.
    void AddFile(LPCTSTR pszSource, LPCTSTR pszDestination);
    int GetCount() const { return static_cast<int>(m_sources.GetSize()); }
    const CString& GetSource(int i) const { return m_sources[i]; }
    const CString& GetDestination(int i) const { return m_destinations[i]; }

    // Copies every pair; TRUE when all were copied (FALSE for an empty list). With a parent
    // window a progress display is shown with the heading and icon, else the copy is silent.
    BOOL CopyAll(CWnd* pParent, LPCTSTR pszHeading, UINT nIconId);
    // The same with a display the caller started (null: none).
    BOOL CopyAll(CProgressDisplay* pProgress);

    // Ask "... already exists. Do you want to overwrite it?" for an existing destination.
    BOOL m_bAskOverwrite = TRUE;
    // After a failure or a cancel, delete the destinations this call copied.
    BOOL m_bRemoveCopiesOnFailure = FALSE;
    // Puts a whole copy (written, its time set) in the destination's place; by default
    // CSaveTempFile::CommitReplace. One that keeps more of what was there (the previous versions
    // of a restored file) commits it with them. FALSE when it has told the user why it did not;
    // a CFileException is told as the copy's failure.
    std::function<BOOL(CSaveTempFile& copy, const CString& destination)> m_commit;

private:
    BOOL CheckPairs(ULONGLONG& nTotal, std::vector<ULONGLONG>& sizes);
    BOOL CopyOne(int i, ULONGLONG nSize, ULONGLONG nTotal, ULONGLONG& nDone, CProgressDisplay* pProgress,
                 BYTE* pBuffer);

    CStringArray m_sources;
    CStringArray m_destinations;
};

// File-system helpers: attributes, times, existence, listing with wildcards, folders, copying
// and free space. Paths are '/'-separated UTF-8; functions that return BOOL leave the reason
// for a failure in errno.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/base/Types.h"

#include <vector>

struct stat;

// Attribute bits, as CFile::Attribute. Read-only means the owner may not write; hidden means
// the name begins with '.'.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;  // returned for a plain file without other bits
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// Attributes of a path (symbolic links followed); INVALID_FILE_ATTRIBUTES when it does not exist.
DWORD GetFileAttributes(LPCTSTR pszPath);
DWORD FileAttributesFromStat(LPCTSTR pszPath, const struct stat& st);
// Only FILE_ATTRIBUTE_READONLY can be changed: it clears or restores the write permissions.
BOOL SetFileAttributes(LPCTSTR pszPath, DWORD dwAttributes);
BOOL IsFileReadOnly(LPCTSTR pszPath);
// TRUE for an existing file that is not read-only and that this user may write.
BOOL IsFileWritable(LPCTSTR pszPath);
BOOL SetFileReadOnly(LPCTSTR pszPath, BOOL bReadOnly);

// Times of a file; pointers may be null. Creation is the birth time where the file system
// keeps it, else the last write.
BOOL GetFileTimes(LPCTSTR pszPath, CTime* pCreated, CTime* pAccessed, CTime* pModified);
BOOL SetFileModifiedTime(LPCTSTR pszPath, const CTime& time);

// An existing ordinary file (not a folder) whose name is not hidden.
BOOL FileExists(LPCTSTR pszPath);
BOOL FolderExists(LPCTSTR pszPath);
// An existing ordinary file, hidden or not (no folder, device or pipe).
BOOL IsRegularFile(LPCTSTR pszPath);
// Any existing entry, file or folder, hidden or not.
BOOL PathExists(LPCTSTR pszPath);

// Creates the folder and every missing parent; TRUE when it exists afterwards.
BOOL CreateFolder(LPCTSTR pszPath, UINT nMode = 0777);
// Removes an empty folder.
BOOL RemoveFolder(LPCTSTR pszPath);
// Deletes a file (not a folder).
BOOL DeleteFile(LPCTSTR pszPath);

// Copies a file: the copy is written to a temporary file beside the target, synced and
// renamed into place, so a reader never sees half a copy. With bFailIfExists an existing
// target is left alone and the call fails with EEXIST. The copy keeps the source's
// permissions and modification time.
BOOL CopyFile(LPCTSTR pszSource, LPCTSTR pszTarget, BOOL bFailIfExists);
// Gives a file a second name, which must not exist yet (EEXIST): a hard link, or on file
// systems without links a copy as CopyFile makes it. The file keeps its own name throughout.
// Asks the fault seam as a rename of the source.
BOOL LinkOrCopyFile(LPCTSTR pszSource, LPCTSTR pszTarget);

// An existing file on a removable disk (a USB stick, a memory card) or a CD or DVD. The mount
// table and the block devices' folder may be given (tests); null for the system's.
BOOL IsOnRemovableMedia(LPCTSTR pszPath, LPCTSTR pszMountTable = nullptr, LPCTSTR pszSysBlock = nullptr);

// Bytes free for this user on the file system that holds the path.
BOOL GetFreeDiskSpace(LPCTSTR pszPath, ULONGLONG& nFreeBytes);

// Path helpers ('/' separators).
CString GetPathName(LPCTSTR pszPath);                  // "/a/b.txt" -> "b.txt"
CString GetPathFolder(LPCTSTR pszPath);                // "/a/b.txt" -> "/a"; "b.txt" -> ""; "/b" -> "/"
CString GetPathExtension(LPCTSTR pszPath);             // "/a/b.tar.gz" -> "gz"; "" when none; ".bashrc" -> ""
CString GetPathTitle(LPCTSTR pszPath);                 // "/a/b.tar.gz" -> "b.tar"
CString JoinPath(LPCTSTR pszFolder, LPCTSTR pszName);  // exactly one '/' between
CString MakeAbsolutePath(LPCTSTR pszPath);             // relative paths joined to the working folder
// The file a write of the path reaches: the path made absolute and, while its last part is a
// symbolic link, the link's target (a relative one from the link's folder), so that a file
// replaced through a link is replaced where it lives and the link stays. A link that leads
// nowhere gives the path it names. Empty, with errno ELOOP, after 40 links; empty, with errno
// EACCES, at a link in a sticky folder that everyone may write (mode 1777, as /tmp) that
// neither this user nor the folder's owner made, which the system itself would not follow.
// pStoppedAt, when given, receives the path refused (the link, or the path given for a loop).
CString ResolveLinkTarget(LPCTSTR pszPath, CString* pStoppedAt = nullptr);

// Wildcard match of one name: '*' any run of characters, '?' one character; letters match in
// either case (ASCII). "*.*" matches every name, as the program's patterns expect.
BOOL MatchWildcard(LPCTSTR pszPattern, LPCTSTR pszName);

// Lists the entries of a folder that match a pattern ("folder/*.txt"; a folder alone lists
// everything in it). Entries come in name order, "." and ".." included when the pattern
// matches them (IsDots tells them apart).
//   CFileFind find;
//   BOOL more = find.FindFile("/data/*.dat");
//   while (more) { more = find.FindNextFile(); ... find.GetFilePath() ... }
class CFileFind {
public:
    CFileFind() = default;
    ~CFileFind() = default;

    BOOL FindFile(LPCTSTR pszPattern = nullptr);  // nullptr: "*" in the working folder
    // Moves to the next entry; FALSE when it moved to the last one (which is still valid).
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const { return m_root; }
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(CTime& time) const;
    BOOL GetCreationTime(CTime& time) const;
    BOOL GetLastAccessTime(CTime& time) const;
    DWORD GetAttributes() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsDots() const;
    BOOL MatchesMask(DWORD dwMask) const;

private:
    struct Entry {
        CString name;
        DWORD attributes = 0;
        ULONGLONG size = 0;
        std::time_t created = 0, accessed = 0, modified = 0;
    };
    const Entry* Current() const;

    CString m_root;
    std::vector<Entry> m_entries;
    int m_index = -1;
};

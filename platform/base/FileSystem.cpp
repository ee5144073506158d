/*
 * Wraps POSIX file calls in an API of attribute flags, BOOL results and CString paths: tests on
 * paths, changes to files and folders, path splitting, link resolving, wildcard matching and
 * folder listing. Most functions take a path and ask the system afresh; many failures leave the
 * reason in errno. CFileFind is the stateful part: FindFile reads and sorts a whole listing,
 * FindNextFile moves an index along it, and the getters read the entry at that index, so
 * FindNextFile must run once before the first getter. Listing and single-path queries share one
 * mapping from stat data to attribute flags.
 */
#include "platform/base/FileSystem.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileFault.h"
#include "platform/base/TempFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Looks only at the part after the last slash, so "/home/.cache/a.txt" is not hidden though its
// folder is. A path that ends in a slash has an empty last part and is not hidden either.
bool IsHiddenName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    return name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

std::time_t BirthTime(const char* path, std::time_t fallback)
{
    struct statx sx;
    // statx can succeed on a file system that stores no birth time, so the returned mask must be
    // tested before stx_btime is used.
    if (statx(AT_FDCWD, path, 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        return static_cast<std::time_t>(sx.stx_btime.tv_sec);
    return fallback;
}

// Folds A to Z alone. Bytes of multi-byte UTF-8 characters pass unchanged, so no character is
// broken, and "É" does not match "é".
char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Length of the UTF-8 character at p (1 for stray bytes).
int CharLength(const char* p)
{
    unsigned char c = static_cast<unsigned char>(*p);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is 14, so 3;
    // 0xF0 >> 3 is 30, so 4.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // The terminating zero is no continuation byte, so a character cut off at the end of the
    // string counts as 1 and the caller never steps past the end.
    for (int i = 1; i < n; ++i)
        if (!Utf8IsContinuation(p[i]))
            return 1;
    return n;
}

// "*.txt" against "a.b.txt": the star first takes nothing, "." fails on "a", so the star grows by
// one character. Then "." matches but "t" fails on "b", and the star grows again until ".txt"
// meets the end of the name.
bool Match(const char* pat, const char* name)
{
    // Iterative matcher with one back-tracking point for the last '*'.
    const char* starPat = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pat == '*') {
            starPat = ++pat;
            starName = name;
            continue;
        }
        // Steps over a whole character, so one '?' stands for "é" although that is two bytes.
        if (*pat == '?') {
            ++pat;
            name += CharLength(name);
            continue;
        }
        if (*pat && FoldAscii(*pat) == FoldAscii(*name)) {
            ++pat;
            ++name;
            continue;
        }
        if (!starPat)
            return false;
        // Go back to just after the last star and let it swallow one more character. Earlier stars
        // need no second try: whatever they could give up, the last one can take.
        pat = starPat;
        starName += CharLength(starName);
        name = starName;
    }
    // The name is used up; what is left of the pattern fits only if it is all stars, which match
    // nothing.
    while (*pat == '*')
        ++pat;
    return *pat == '\0';
}

}  // namespace

// READONLY reflects the owner's write bit alone, whoever runs the program. NORMAL is given only
// when no other flag applies, so it never appears combined.
DWORD FileAttributesFromStat(LPCTSTR pszPath, const struct stat& st)
{
    DWORD a = 0;
    if (S_ISDIR(st.st_mode))
        a |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR))
        a |= FILE_ATTRIBUTE_READONLY;
    if (pszPath && IsHiddenName(pszPath))
        a |= FILE_ATTRIBUTE_HIDDEN;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
        a |= FILE_ATTRIBUTE_SYSTEM;  // devices, pipes, sockets
    return a == 0 ? FILE_ATTRIBUTE_NORMAL : a;
}

// Follows links: a link to a folder has the folder's attributes, though HIDDEN goes by the link's
// own name. A link whose target is gone gives INVALID_FILE_ATTRIBUTES.
DWORD GetFileAttributes(LPCTSTR pszPath)
{
    struct stat st;
    if (!pszPath || !*pszPath || stat(pszPath, &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    return FileAttributesFromStat(pszPath, st);
}

// Only the read-only flag is applied. HIDDEN, DIRECTORY and SYSTEM come from the name and file
// type, so they are ignored here.
BOOL SetFileAttributes(LPCTSTR pszPath, DWORD dwAttributes)
{
    return SetFileReadOnly(pszPath, (dwAttributes & FILE_ATTRIBUTE_READONLY) ? TRUE : FALSE);
}

BOOL IsFileReadOnly(LPCTSTR pszPath)
{
    DWORD a = GetFileAttributes(pszPath);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) ? TRUE : FALSE;
}

// Both tests are needed: access() lets root write to a file whose mode has no write bits, while
// the mode alone does not tell whether this user has the right.
BOOL IsFileWritable(LPCTSTR pszPath)
{
    return FileExists(pszPath) && !IsFileReadOnly(pszPath) && access(pszPath, W_OK) == 0;
}

BOOL SetFileReadOnly(LPCTSTR pszPath, BOOL bReadOnly)
{
    struct stat st;
    if (!pszPath || stat(pszPath, &st) != 0)
        return FALSE;
    mode_t mode = st.st_mode & 07777;
    if (bReadOnly) {
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    } else {
        // Give back write permission to those who may read, within the user's umask.
        mode_t mask = umask(0);
        // The umask can be read only by setting it, so the old value goes back at once.
        umask(mask);
        // Mode 0444 becomes 0644 under umask 022 and 0664 under umask 002. A file with mode 0400
        // becomes 0600, since group and others could not read it.
        mode |= S_IWUSR;
        if (mode & S_IRGRP)
            mode |= S_IWGRP & ~mask;
        if (mode & S_IROTH)
            mode |= S_IWOTH & ~mask;
    }
    return chmod(pszPath, mode) == 0 ? TRUE : FALSE;
}

// Each output pointer may be null. Where no birth time is to be had, the creation time given is
// the modification time.
BOOL GetFileTimes(LPCTSTR pszPath, CTime* pCreated, CTime* pAccessed, CTime* pModified)
{
    struct stat st;
    if (!pszPath || stat(pszPath, &st) != 0)
        return FALSE;
    if (pCreated)
        *pCreated = CTime(BirthTime(pszPath, st.st_mtim.tv_sec));
    if (pAccessed)
        *pAccessed = CTime(st.st_atim.tv_sec);
    if (pModified)
        *pModified = CTime(st.st_mtim.tv_sec);
    return TRUE;
}

BOOL SetFileModifiedTime(LPCTSTR pszPath, const CTime& time)
{
    if (!pszPath)
        return FALSE;
    struct timespec ts[2];
    ts[0].tv_sec = 0;
    // Leaves the access time as it is; only the second entry, the modification time, is set.
    ts[0].tv_nsec = UTIME_OMIT;
    ts[1].tv_sec = time.GetTime();
    ts[1].tv_nsec = 0;
    return utimensat(AT_FDCWD, pszPath, ts, 0) == 0 ? TRUE : FALSE;
}

BOOL FileExists(LPCTSTR pszPath)
{
    struct stat st;
    // A regular file with a dot name counts as absent here. Use IsRegularFile where such files
    // must be found.
    return pszPath && *pszPath && stat(pszPath, &st) == 0 && S_ISREG(st.st_mode) && !IsHiddenName(pszPath) ? TRUE
                                                                                                           : FALSE;
}

BOOL IsRegularFile(LPCTSTR pszPath)
{
    struct stat st;
    return pszPath && *pszPath && stat(pszPath, &st) == 0 && S_ISREG(st.st_mode) ? TRUE : FALSE;
}

BOOL FolderExists(LPCTSTR pszPath)
{
    struct stat st;
    return pszPath && *pszPath && stat(pszPath, &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

BOOL PathExists(LPCTSTR pszPath)
{
    struct stat st;
    return pszPath && *pszPath && stat(pszPath, &st) == 0 ? TRUE : FALSE;
}

// Makes missing parents first, by recursion, with the same mode (less the umask). For "/a/b/c/"
// the slash is dropped, then "/a", "/a/b" and "/a/b/c" are made in turn. Parents already made stay
// when a later step fails. A folder that exists is a success.
BOOL CreateFolder(LPCTSTR pszPath, UINT nMode)
{
    if (!pszPath || !*pszPath) {
        errno = ENOENT;
        return FALSE;
    }
    std::string path = pszPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (FolderExists(path.c_str()))
        return TRUE;
    size_t slash = path.rfind('/');
    // The recursion ends at a path directly under the root or a relative name without a slash,
    // which have no parent to make.
    if (slash != std::string::npos && slash > 0) {
        if (!CreateFolder(path.substr(0, slash).c_str(), nMode))
            return FALSE;
    }
    if (mkdir(path.c_str(), static_cast<mode_t>(nMode)) == 0)
        return TRUE;
    // Someone else may have made it meanwhile.
    return errno == EEXIST && FolderExists(path.c_str()) ? TRUE : FALSE;
}

BOOL RemoveFolder(LPCTSTR pszPath)
{
    return pszPath && rmdir(pszPath) == 0 ? TRUE : FALSE;
}

BOOL DeleteFile(LPCTSTR pszPath)
{
    // lstat, not stat: a link is deleted itself, even when it points to a folder or to nothing.
    struct stat st;
    if (!pszPath || lstat(pszPath, &st) != 0)
        return FALSE;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return FALSE;
    }
    return unlink(pszPath) == 0 ? TRUE : FALSE;
}

// The data goes to a CSaveTempFile and reaches the target's name only at the commit, after all of
// it has been read and written. The permission bits and modification time follow the source.
// CFileException does not leave the function; it becomes FALSE with errno set.
BOOL CopyFile(LPCTSTR pszSource, LPCTSTR pszTarget, BOOL bFailIfExists)
{
    if (!pszSource || !pszTarget) {
        errno = ENOENT;
        return FALSE;
    }
    // Spares the work of copying when the target is plainly there; the commit below chooses
    // CommitNew for the same flag.
    if (bFailIfExists && PathExists(pszTarget)) {
        errno = EEXIST;
        return FALSE;
    }
    try {
        CFile source(pszSource, CFile::modeRead | CFile::shareDenyNone);
        CFileStatus status;
        source.GetStatus(status);
        CSaveTempFile temp;
        temp.Create(pszTarget);
        std::vector<char> buf(1 << 16);
        for (;;) {
            UINT n = source.Read(buf.data(), static_cast<UINT>(buf.size()));
            if (n == 0)
                break;
            temp.GetFile().Write(buf.data(), n);
        }
        struct stat st;
        // Asks the open handle, so the mode belongs to the file that was read even if its path
        // names another by now.
        if (fstat(source.m_hFile, &st) == 0)
            temp.SetMode(st.st_mode & 07777);
        if (bFailIfExists)
            temp.CommitNew(pszTarget);
        else
            temp.CommitReplace(pszTarget);
        // Must follow the commit, as it works on the target's name. Its result does not count: the
        // copy succeeds even if the time cannot be set.
        SetFileModifiedTime(pszTarget, status.m_mtime);
        return TRUE;
    } catch (CFileException& e) {
        errno = e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : EIO;
        return FALSE;
    }
}

BOOL LinkOrCopyFile(LPCTSTR pszSource, LPCTSTR pszTarget)
{
    if (!pszSource || !pszTarget) {
        errno = ENOENT;
        return FALSE;
    }
    // A non-zero value is taken as the errno of a failed step, and nothing is linked or copied.
    if (int fault = FileFault(EFileOp::rename, pszSource)) {
        errno = fault;
        return FALSE;
    }
    // After a link, both names share one file, so a write through either shows in both; after the
    // fallback copy they are independent. An existing target makes link() fail with EEXIST, which
    // is not among the fallback errors.
    if (link(pszSource, pszTarget) == 0)
        return TRUE;
    // File systems that keep no links (or not across this pair) get a copy.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK &&
        errno != ENOSYS)
        return FALSE;
    // TRUE keeps the rule of link(): an existing target is not replaced.
    return CopyFile(pszSource, pszTarget, TRUE);
}

BOOL GetFreeDiskSpace(LPCTSTR pszPath, ULONGLONG& nFreeBytes)
{
    struct statvfs sv;
    if (!pszPath || statvfs(pszPath, &sv) != 0)
        return FALSE;
    // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
    // of f_frsize. Widening before the product avoids overflow on large disks.
    nFreeBytes = static_cast<ULONGLONG>(sv.f_bavail) * static_cast<ULONGLONG>(sv.f_frsize);
    return TRUE;
}

namespace {

// "\040" and the like in a mount table's fields.
std::string UnescapeMountField(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isdigit((unsigned char)field[i + 1])) {
            // Three octal digits: "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space. Unescaped, that
            // space would split the field.
            out += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

// Finds the mount that holds the file, then judges by file system type or the disk's own mark.
// Null for the last two arguments means the running system's tables. Any step that cannot be done
// gives FALSE, as does a file with a dot name, through FileExists.
BOOL IsOnRemovableMedia(LPCTSTR pszPath, LPCTSTR pszMountTable, LPCTSTR pszSysBlock)
{
    if (!pszPath || !FileExists(pszPath))
        return FALSE;
    char resolved[PATH_MAX];
    if (!realpath(pszPath, resolved))
        return FALSE;
    const std::string path = resolved;
    // The mount that holds the file: the longest mount point that is a folder of the path.
    FILE* f = fopen(pszMountTable ? pszMountTable : "/proc/self/mounts", "re");
    if (!f)
        return FALSE;
    std::string device, type, best;
    char line[4096];
    while (fgets(line, sizeof(line), f)) {
        char dev[1024], dir[2048], fs[256];
        if (sscanf(line, "%1023s %2047s %255s", dev, dir, fs) != 3)
            continue;
        const std::string mountPoint = UnescapeMountField(dir);
        // The character after the prefix must be a slash: "/media/usb" holds "/media/usb/a" but
        // not "/media/usb2/a".
        const bool inside = mountPoint == "/" || path == mountPoint ||
                            (path.compare(0, mountPoint.size(), mountPoint) == 0 && path[mountPoint.size()] == '/');
        // With >=, the later of two mounts on the same point wins, since it covers the earlier
        // one.
        if (inside && mountPoint.size() >= best.size()) {
            best = mountPoint;
            device = UnescapeMountField(dev);
            type = fs;
        }
    }
    fclose(f);
    if (type == "iso9660" || type == "udf")
        return TRUE;  // a CD or DVD
    // Sources without a device node, such as tmpfs or network shares, have no mark to read.
    if (device.compare(0, 5, "/dev/") != 0)
        return FALSE;
    // The block device's "removable" mark, on the disk that holds the partition.
    const std::string name = device.substr(5);
    const std::string sysBlock = pszSysBlock ? pszSysBlock : "/sys/class/block";
    // A whole disk has the mark in its own folder, a partition in the parent's. The entries are
    // links into the device tree, so ".." from sdb1 leads to sdb. The first mark that opens
    // decides.
    for (const std::string& mark : {sysBlock + "/" + name + "/removable", sysBlock + "/" + name + "/../removable"}) {
        FILE* r = fopen(mark.c_str(), "re");
        if (!r)
            continue;
        const int c = fgetc(r);
        fclose(r);
        return c == '1';
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Paths

CString GetPathName(LPCTSTR pszPath)
{
    if (!pszPath)
        return CString();
    const char* slash = std::strrchr(pszPath, '/');
    return CString(slash ? slash + 1 : pszPath);
}

// "/a/b" gives "/a", "/b" gives "/" and "b" gives an empty string, which JoinPath takes as no
// folder.
CString GetPathFolder(LPCTSTR pszPath)
{
    if (!pszPath)
        return CString();
    const char* slash = std::strrchr(pszPath, '/');
    if (!slash)
        return CString();
    if (slash == pszPath)
        return CString("/");
    return CString(pszPath, static_cast<int>(slash - pszPath));
}

CString GetPathExtension(LPCTSTR pszPath)
{
    CString name = GetPathName(pszPath);
    int dot = name.ReverseFind('.');
    // A dot at position 0 marks a hidden name, not an extension: ".profile" has none, while
    // "a.tar.gz" gives "gz". GetPathTitle uses the same test, so the two agree.
    if (dot <= 0)
        return CString();
    return name.Mid(dot + 1);
}

CString GetPathTitle(LPCTSTR pszPath)
{
    CString name = GetPathName(pszPath);
    int dot = name.ReverseFind('.');
    return dot <= 0 ? name : name.Left(dot);
}

// Leaves one slash at the join: "/a//" and "/b" give "/a/b". A name with a leading slash is thus
// still placed under the folder, except when the folder is empty: then the name comes back
// unchanged.
CString JoinPath(LPCTSTR pszFolder, LPCTSTR pszName)
{
    CString folder = pszFolder ? pszFolder : "";
    CString name = pszName ? pszName : "";
    if (folder.IsEmpty())
        return name;
    while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == '/')
        folder = folder.Left(folder.GetLength() - 1);
    int skip = 0;
    while (skip < name.GetLength() && name[skip] == '/')
        ++skip;
    if (folder == "/")
        return folder + name.Mid(skip);
    return folder + "/" + name.Mid(skip);
}

// Only puts the current folder in front; "." and ".." parts stay. If the current folder cannot be
// had, the path comes back relative.
CString MakeAbsolutePath(LPCTSTR pszPath)
{
    if (!pszPath || !*pszPath || pszPath[0] == '/')
        return CString(pszPath ? pszPath : "");
    char buf[4096];
    if (!getcwd(buf, sizeof buf))
        return CString(pszPath);
    return JoinPath(buf, pszPath);
}

// Follows links in the last part of the path and gives the first path that is not a link, even if
// nothing exists there. Links among the folders are left in place. An empty result for a non-empty
// path means a refusal (EACCES) or too many links (ELOOP), with the place in pStoppedAt.
CString ResolveLinkTarget(LPCTSTR pszPath, CString* pStoppedAt)
{
    CString path = MakeAbsolutePath(pszPath ? pszPath : "");
    if (pStoppedAt)
        pStoppedAt->Empty();
    constexpr int kMaxLinks = 40;  // as the system's own limit on a path's links
    // The last round only checks where link 40 led: a chain of 40 links resolves, one of 41 ends
    // in ELOOP.
    for (int n = 0; n <= kMaxLinks; ++n) {
        struct stat st;
        if (path.IsEmpty() || lstat(path, &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        // Anyone may make a link in a sticky folder that everyone may write (/tmp, a shared
        // folder), and one made by another user could lead a write onto any file this user may
        // write. The system follows such a link only for the link's owner or the folder's, and
        // so does this: the file is reached without the system's own walk of the path.
        struct stat folder;
        const CString folderPath = GetPathFolder(path);
        // In /tmp (mode 1777, owned by root) user 1000 follows links owned by 1000 or by root; one
        // owned by 1001 is refused.
        if (st.st_uid != geteuid() && stat(folderPath.IsEmpty() ? "/" : folderPath.GetString(), &folder) == 0 &&
            (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && st.st_uid != folder.st_uid) {
            if (pStoppedAt)
                *pStoppedAt = path;
            errno = EACCES;
            return CString();
        }
        std::string target(4096, '\0');
        const ssize_t len = readlink(path, target.data(), target.size());
        // readlink does not report truncation, so a full buffer has to count as too long.
        if (len <= 0 || size_t(len) >= target.size())
            return path;  // changed under us or too long: the path as it stands
        target.resize(size_t(len));
        // A relative target counts from the link's folder, not the current one: "/a/x" pointing to
        // "../b" becomes "/a/../b".
        path = target[0] == '/' ? CString(target.c_str()) : JoinPath(GetPathFolder(path), target.c_str());
    }
    if (pStoppedAt)
        *pStoppedAt = MakeAbsolutePath(pszPath ? pszPath : "");
    errno = ELOOP;
    return CString();
}

BOOL MatchWildcard(LPCTSTR pszPattern, LPCTSTR pszName)
{
    if (!pszPattern || !pszName)
        return FALSE;
    // By the old convention "*.*" means all files, including names without a dot, which Match
    // would turn down.
    if (std::strcmp(pszPattern, "*.*") == 0)
        return TRUE;
    return Match(pszPattern, pszName) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// CFileFind

BOOL CFileFind::FindFile(LPCTSTR pszPattern)
{
    Close();
    CString pattern = pszPattern && *pszPattern ? pszPattern : "*";
    CString folder, mask;
    // A plain folder path lists its contents. Otherwise the last part is the mask, so a path to a
    // single file finds that file.
    if (FolderExists(pattern) && pattern.FindOneOf("*?") < 0) {
        folder = pattern;
        mask = "*";
    } else {
        folder = GetPathFolder(pattern);
        mask = GetPathName(pattern);
    }
    m_root = folder;
    DIR* dir = opendir(folder.IsEmpty() ? "." : folder.GetString());
    if (!dir)
        return FALSE;
    while (struct dirent* d = readdir(dir)) {
        if (!MatchWildcard(mask, d->d_name))
            continue;
        Entry e;
        e.name = d->d_name;
        CString full = JoinPath(folder, d->d_name);
        struct stat st;
        // lstat is the second try, so a link whose target is gone is still listed, with the link's
        // own data.
        if (stat(full, &st) != 0 && lstat(full, &st) != 0)
            continue;  // gone meanwhile
        e.attributes = FileAttributesFromStat(d->d_name, st);
        e.size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
        e.modified = st.st_mtim.tv_sec;
        e.accessed = st.st_atim.tv_sec;
        e.created = BirthTime(full, e.modified);
        m_entries.push_back(std::move(e));
    }
    closedir(dir);
    // readdir gives no particular order; sorting makes the listing repeatable.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    if (m_entries.empty()) {
        errno = ENOENT;
        return FALSE;
    }
    return TRUE;
}

// Moves on first, then tells whether another entry follows. With two entries the first call gives
// TRUE and the second FALSE, yet the second entry is then current and must still be handled.
// Further calls stay on the last entry.
BOOL CFileFind::FindNextFile()
{
    if (m_index + 1 >= static_cast<int>(m_entries.size()))
        return FALSE;
    ++m_index;
    return m_index + 1 < static_cast<int>(m_entries.size()) ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_entries.clear();
    m_index = -1;
    m_root.Empty();
}

// Null before the first FindNextFile and after Close; the getters then give empty strings, 0 or
// FALSE. The pointer is into m_entries, so the next FindFile or Close ends its life.
const CFileFind::Entry* CFileFind::Current() const
{
    if (m_index < 0 || m_index >= static_cast<int>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<size_t>(m_index)];
}

CString CFileFind::GetFileName() const
{
    const Entry* e = Current();
    return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* e = Current();
    return e ? JoinPath(m_root, e->name) : CString();
}

CString CFileFind::GetFileTitle() const
{
    const Entry* e = Current();
    return e ? GetPathTitle(e->name) : CString();
}

ULONGLONG CFileFind::GetLength() const
{
    const Entry* e = Current();
    return e ? e->size : 0;
}

// Without a current entry the caller's time is left untouched.
BOOL CFileFind::GetLastWriteTime(CTime& time) const
{
    const Entry* e = Current();
    if (e)
        time = CTime(e->modified);
    return e ? TRUE : FALSE;
}

BOOL CFileFind::GetCreationTime(CTime& time) const
{
    const Entry* e = Current();
    if (e)
        time = CTime(e->created);
    return e ? TRUE : FALSE;
}

BOOL CFileFind::GetLastAccessTime(CTime& time) const
{
    const Entry* e = Current();
    if (e)
        time = CTime(e->accessed);
    return e ? TRUE : FALSE;
}

DWORD CFileFind::GetAttributes() const
{
    const Entry* e = Current();
    return e ? e->attributes : 0;
}

// FindFile keeps "." and ".." when the mask matches them, so a caller that walks into subfolders
// must skip them or it never ends.
BOOL CFileFind::IsDots() const
{
    const Entry* e = Current();
    return e && (e->name == "." || e->name == "..") ? TRUE : FALSE;
}

// One shared bit is enough; the mask need not match in full.
BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    return (GetAttributes() & dwMask) ? TRUE : FALSE;
}

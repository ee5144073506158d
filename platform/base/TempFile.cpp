#include "platform/base/TempFile.h"

#include "platform/base/Exceptions.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Guid.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string g_privateFolder;
pid_t g_owner = 0;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    remove(path);
    return 0;
}

void RemovePrivateFolder()
{
    // A forked child that calls exit() must not take the parent's files with it.
    if (!g_privateFolder.empty() && getpid() == g_owner)
        nftw(g_privateFolder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Opens a new unique file from a template ending in XXXXXX followed by suffixLength bytes.
int MakeUnique(std::string& templ, int suffixLength)
{
    int fd;
    do
        fd = mkostemps(templ.data(), suffixLength, O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The name part of a save's temporary file beside its target, ".<name>.pv-unsaved~XXXXXX": one
// no person gives a file, so that what killed saves left can be told from the user's own files
// (a ".<name>.backup" beside the database is the user's).
constexpr char kSaveMarker[] = ".pv-unsaved~";
constexpr char kNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kLetterCount = sizeof kNameLetters - 1;
static_assert(kLetterCount == 62);
constexpr size_t kRandomLetters = 4, kCheckLetters = 2;  // the six letters after the marker

// The last two of the six letters: a check of the first four with the target's name, which
// marks the file as one the program made for that target. A person's file named alike passes
// it by chance once in 3,844 names.
std::string NameCheck(const std::string& targetName, const char* letters)
{
    uint32_t h = 2166136261u;  // FNV-1a
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 16777619u;
    };
    for (char c : targetName)
        mix(static_cast<unsigned char>(c));
    mix(0);
    for (size_t i = 0; i < kRandomLetters; ++i)
        mix(static_cast<unsigned char>(letters[i]));
    return {kNameLetters[h % kLetterCount], kNameLetters[(h / kLetterCount) % kLetterCount]};
}

// Opens a new file "<stem><four random letters><their check>" exclusively, mode 0600, and gives
// its path; -1 with errno when it cannot.
int MakeSaveFile(const std::string& stem, const std::string& targetName, std::string& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        GUID random;
        CreateGuid(random);
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&random);
        char letters[kRandomLetters];
        for (size_t i = 0; i < kRandomLetters; ++i)
            letters[i] = kNameLetters[bytes[i] % kLetterCount];
        path = stem + std::string(letters, kRandomLetters) + NameCheck(targetName, letters);
        int fd;
        do
            fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

mode_t DefaultMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

CString GetPrivateTempFolder()
{
    if (!g_privateFolder.empty() && FolderExists(g_privateFolder.c_str()))
        return CString(g_privateFolder.c_str());
    const char* base = std::getenv("TMPDIR");
    std::string templ = (base && *base == '/') ? base : "/tmp";
    while (templ.size() > 1 && templ.back() == '/')
        templ.pop_back();
    templ += "/pedivar-XXXXXX";
    if (!mkdtemp(templ.data()))  // mode 0700
        AfxThrowFileException(CFileException::OsErrorToException(errno), errno, templ.c_str());
    bool first = g_privateFolder.empty();
    g_privateFolder = templ;
    g_owner = getpid();
    if (first)
        std::atexit(RemovePrivateFolder);
    return CString(templ.c_str());
}

// ---------------------------------------------------------------------------------------------
// CSecureTempFile

CSecureTempFile::~CSecureTempFile()
{
    Delete();
}

void CSecureTempFile::Create(LPCTSTR pszPrefix, LPCTSTR pszExtension)
{
    Delete();
    std::string name = std::string(GetPrivateTempFolder().GetString()) + "/";
    std::string prefix = pszPrefix ? pszPrefix : "";
    // The prefix names the file only; it cannot lead out of the folder.
    for (char& c : prefix)
        if (c == '/')
            c = '_';
    name += prefix + "XXXXXX";
    IgnoreFileSizeSignal();
    int suffix = 0;
    if (pszExtension && *pszExtension) {
        std::string ext = std::string(".") + pszExtension;
        for (char& c : ext)
            if (c == '/')
                c = '_';
        name += ext;
        suffix = static_cast<int>(ext.size());
    }
    int fd = MakeUnique(name, suffix);
    if (fd < 0)
        AfxThrowFileException(CFileException::OsErrorToException(errno), errno, name.c_str());
    m_path = name.c_str();
    m_file.m_hFile = fd;
    m_file.SetFilePath(m_path);
}

void CSecureTempFile::Delete()
{
    m_file.Abort();
    if (!m_path.IsEmpty()) {
        unlink(m_path);
        m_path.Empty();
    }
}

// ---------------------------------------------------------------------------------------------
// CSaveTempFile

CSaveTempFile::~CSaveTempFile()
{
    Discard();
}

void CSaveTempFile::Create(LPCTSTR pszTarget, BOOL bRemoveStale)
{
    Discard();
    const CString given = MakeAbsolutePath(pszTarget ? pszTarget : "");
    const CString target = ResolveLinkTarget(given);
    if (target.IsEmpty())
        AfxThrowFileException(CFileException::badPath, ELOOP, given);
    CString folder = GetPathFolder(target);
    CString name = GetPathName(target);
    if (name.IsEmpty())
        AfxThrowFileException(CFileException::badPath, ENOENT, given);
    // A folder can never be replaced by a file: said now, before anything is written.
    struct stat existing;
    if (stat(target, &existing) == 0 && S_ISDIR(existing.st_mode))
        AfxThrowFileException(CFileException::OsErrorToException(EISDIR), EISDIR, given);
    if (bRemoveStale)
        RemoveStale(target);
    if (int fault = FileFault(EFileOp::create, target))
        AfxThrowFileException(CFileException::OsErrorToException(fault), fault, given);
    IgnoreFileSizeSignal();
    const std::string stem = std::string(JoinPath(folder, "." + name).GetString()) + kSaveMarker;
    for (;;) {
        std::string templ;
        int fd = MakeSaveFile(stem, name.GetString(), templ);
        if (fd < 0)
            AfxThrowFileException(CFileException::OsErrorToException(errno), errno, given);
        // The lock says "a save is running". RemoveStale of another copy may have taken the
        // file between its creation and this lock; then it is gone and another name is made.
        int rc;
        do
            rc = flock(fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        struct stat st;
        if (rc == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) {
            m_path = templ.c_str();
            m_file.m_hFile = fd;
            m_file.SetFilePath(m_path);
            m_lockFd = dup(fd);
            return;
        }
        const int err = rc != 0 ? errno : 0;
        close(fd);
        if (err) {
            unlink(templ.c_str());
            AfxThrowFileException(CFileException::OsErrorToException(err), err, given);
        }
    }
}

void CSaveTempFile::Unlock()
{
    if (m_lockFd >= 0) {
        close(m_lockFd);
        m_lockFd = -1;
    }
}

namespace {
// The first bytes of a file (fewer when it is shorter), read through its descriptor.
std::string LeadingBytes(int fd, size_t n)
{
    std::string bytes(n, '\0');
    ssize_t got;
    do
        got = pread(fd, bytes.data(), n, 0);
    while (got < 0 && errno == EINTR);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
}

// Calls fn(path, fd) for each regular file of this user named ".<name>.pv-unsaved~XXXXXX"
// beside the target that no running save holds locked and that the program made for the
// target: its name carries the check (NameCheck), or, for the files of earlier versions that
// named them at random, it begins as the target does (a save of it writes the same kind of
// file; there must be a target of two bytes or more to tell). fd holds the file's lock while
// fn runs.
template <class Fn> void ForEachStale(LPCTSTR pszTarget, Fn fn)
{
    const CString target = ResolveLinkTarget(pszTarget ? pszTarget : "");
    const CString folder = GetPathFolder(target);
    const CString targetName = GetPathName(target);
    if (targetName.IsEmpty())
        return;
    const std::string prefix = std::string(".") + targetName.GetString() + kSaveMarker;
    // The file's marker: its first two bytes, when the target has them.
    constexpr size_t kHeaderBytes = 2;
    std::string header;
    const int targetFd = open(target, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (targetFd >= 0) {
        struct stat st;
        if (fstat(targetFd, &st) == 0 && S_ISREG(st.st_mode))
            header = LeadingBytes(targetFd, kHeaderBytes);
        close(targetFd);
    }
    DIR* dir = opendir(folder.IsEmpty() ? "." : folder.GetString());
    if (!dir)
        return;
    while (dirent* e = readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool unique = true;
        for (size_t i = prefix.size(); i < entry.size(); ++i)
            unique = unique && ((entry[i] >= 'A' && entry[i] <= 'Z') || (entry[i] >= 'a' && entry[i] <= 'z') ||
                                (entry[i] >= '0' && entry[i] <= '9'));
        if (!unique)
            continue;
        const char* letters = entry.c_str() + prefix.size();
        const bool marked =
            NameCheck(targetName.GetString(), letters) == std::string(letters + kRandomLetters, kCheckLetters);
        const CString path = JoinPath(folder, entry.c_str());
        const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held, named;
        // Only a regular file of this user that no save holds, and still the one by that name.
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path, &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino) {
            // A save killed early may have written fewer bytes than the marker.
            const std::string lead = header.size() == kHeaderBytes ? LeadingBytes(fd, kHeaderBytes) : std::string();
            if (marked || (header.size() == kHeaderBytes && lead == header.substr(0, lead.size())))
                fn(path, fd);
        }
        close(fd);
    }
    closedir(dir);
}
}  // namespace

int CSaveTempFile::RemoveStale(LPCTSTR pszTarget)
{
    int removed = 0;
    ForEachStale(pszTarget, [&](const CString& path, int) {
        if (unlink(path) == 0)
            ++removed;
    });
    return removed;
}

void CSaveTempFile::FindStale(LPCTSTR pszTarget, CStringArray& paths)
{
    paths.RemoveAll();
    ForEachStale(pszTarget, [&](const CString& path, int) { paths.Add(path); });
}

void CSaveTempFile::Finish()
{
    if (!m_file.IsOpen()) {
        if (m_path.IsEmpty())
            AfxThrowFileException(CFileException::genericException, EBADF, m_path);
        return;
    }
    try {
        if (m_sync)
            m_file.Flush();  // fsync: the data is on disk before the name points at it
        m_file.Close();
    } catch (...) {
        Discard();
        throw;
    }
}

void CSaveTempFile::PrepareCommit(LPCTSTR pszTarget)
{
    // A finished file is reached through its lock's descriptor, which shares its opening.
    const int fd = m_file.IsOpen() ? m_file.m_hFile : m_lockFd;
    if (m_path.IsEmpty() || fd < 0)
        AfxThrowFileException(CFileException::genericException, EBADF, pszTarget);
    try {
        mode_t mode = m_mode;
        if (!m_modeSet) {
            struct stat st;
            mode = stat(pszTarget, &st) == 0 ? (st.st_mode & 07777) : DefaultMode();
        }
        if (fchmod(fd, mode) != 0)
            AfxThrowFileException(CFileException::OsErrorToException(errno), errno, m_path);
    } catch (...) {
        Discard();
        throw;
    }
    Finish();
}

// The commits resolve the target's links as Create did, so that the file takes the place of the
// file a link names and the link stays.
CString CSaveTempFile::CommitTarget(LPCTSTR pszTarget)
{
    const CString given = MakeAbsolutePath(pszTarget ? pszTarget : "");
    const CString target = ResolveLinkTarget(given);
    if (target.IsEmpty()) {
        Discard();
        AfxThrowFileException(CFileException::badPath, ELOOP, given);
    }
    return target;
}

void CSaveTempFile::CommitReplace(LPCTSTR pszTarget)
{
    const CString target = CommitTarget(pszTarget);
    PrepareCommit(target);
    int err = FileFault(EFileOp::rename, m_path);
    if (err == 0 && rename(m_path, target) != 0)
        err = errno;
    if (err) {
        Discard();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, target);
    }
    m_path.Empty();
    Unlock();
    if (m_sync)
        SyncFolder(GetPathFolder(target));
}

void CSaveTempFile::CommitNew(LPCTSTR pszTarget)
{
    const CString target = CommitTarget(pszTarget);
    PrepareCommit(target);
    int err = FileFault(EFileOp::rename, m_path);
    if (err == 0) {
        if (link(m_path, target) == 0)
            unlink(m_path);
        else if (errno == EEXIST)
            err = EEXIST;
        else if (renameat2(AT_FDCWD, m_path, AT_FDCWD, target, RENAME_NOREPLACE) != 0)
            err = errno;  // file systems without hard links or the no-replace flag end here
    }
    if (err) {
        Discard();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, target);
    }
    m_path.Empty();
    Unlock();
    if (m_sync)
        SyncFolder(GetPathFolder(target));
}

void CSaveTempFile::Discard()
{
    m_file.Abort();
    if (!m_path.IsEmpty()) {
        unlink(m_path);
        m_path.Empty();
    }
    Unlock();
}

BOOL SyncFolder(LPCTSTR pszFolder)
{
    LPCTSTR folder = pszFolder && *pszFolder ? pszFolder : ".";
    if (int fault = FileFault(EFileOp::fsync, folder)) {
        errno = fault;
        return FALSE;
    }
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    BOOL ok = fsync(fd) == 0 ? TRUE : FALSE;
    close(fd);
    return ok;
}

#include "platform/base/TempFile.h"

#include "platform/base/Exceptions.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Guid.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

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

// Opens a new file "<folder>/" + MakeOwnFileName(name, save marker) exclusively, mode 0600, and
// gives its path; -1 with errno when it cannot.
int MakeSaveFile(const CString& folder, const CString& targetName, std::string& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = JoinPath(folder, MakeOwnFileName(targetName, kSaveFileMarker)).GetString();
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

namespace {

// The target name a leftover's name ".<name>.pv-unsaved~XXXXXX" was made for, when it is one the
// program made; else empty.
std::string LeftoverTarget(const char* entry)
{
    return OwnFileTargetName(entry, kSaveFileMarker).GetString();
}

// The leftovers in a folder, by the target name they were made for, from one reading of it.
using LeftoverNames = std::unordered_map<std::string, std::vector<std::string>>;

LeftoverNames ReadLeftoverNames(const CString& folder)
{
    LeftoverNames names;
    DIR* dir = opendir(folder.IsEmpty() ? "." : folder.GetString());
    if (!dir)
        return names;
    while (dirent* e = readdir(dir)) {
        std::string target = LeftoverTarget(e->d_name);
        if (!target.empty())
            names[std::move(target)].push_back(e->d_name);
    }
    closedir(dir);
    return names;
}

// Calls fn(path, fd) for the named leftover when it is a regular file of this user that no
// running save holds locked, still the file of that name. fd holds the file's lock while fn runs.
template <class Fn> void WithUnheldLeftover(const CString& folder, const std::string& entry, Fn fn)
{
    const CString path = JoinPath(folder, entry.c_str());
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held, named;
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path, &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
        fn(path, fd);
    close(fd);
}

// Calls fn(path, fd) for each file that killed writes of the target left beside it (beside the
// file a link names): named ".<name>.pv-unsaved~XXXXXX" with the name check, and not held.
template <class Fn> void ForEachStale(LPCTSTR pszTarget, Fn fn)
{
    const CString target = ResolveLinkTarget(pszTarget ? pszTarget : "");
    const CString folder = GetPathFolder(target);
    const CString targetName = GetPathName(target);
    if (targetName.IsEmpty())
        return;
    LeftoverNames names = ReadLeftoverNames(folder);
    for (const std::string& entry : names[targetName.GetString()])
        WithUnheldLeftover(folder, entry, fn);
}

// What the writes of this run know of the folders they have read for leftovers. A folder is read
// once a run: the leftovers of every target name in it are kept from that reading, and each is
// taken at the first write of its target. A kill ends the run it hits, so what a killed write
// left is there at the first reading of the next run; many files saved into one folder then cost
// one reading of it, not one a file.
struct CLeftoverReadings {
    std::mutex mutex;
    std::unordered_map<std::string, LeftoverNames> folders;
};

CLeftoverReadings& LeftoverReadings()
{
    static CLeftoverReadings readings;
    return readings;
}

// Removes what killed writes of the target left, from this run's reading of its folder.
void RemoveStaleOnce(const CString& target)
{
    const CString folder = GetPathFolder(target);
    const std::string name = GetPathName(target).GetString();
    std::vector<std::string> entries;
    {
        CLeftoverReadings& readings = LeftoverReadings();
        std::lock_guard<std::mutex> hold(readings.mutex);
        constexpr size_t kMaxFolders = 256;  // a run that writes into more folders reads them again
        auto it = readings.folders.find(folder.GetString());
        if (it == readings.folders.end()) {
            if (readings.folders.size() >= kMaxFolders)
                readings.folders.clear();
            it = readings.folders.emplace(folder.GetString(), ReadLeftoverNames(folder)).first;
        }
        const auto found = it->second.find(name);
        if (found == it->second.end())
            return;
        entries = std::move(found->second);
        it->second.erase(found);
    }
    for (const std::string& entry : entries)
        WithUnheldLeftover(folder, entry, [](const CString& path, int) { unlink(path); });
}

}  // namespace

CString MakeOwnFileName(LPCTSTR pszTargetName, LPCTSTR pszMarker)
{
    GUID random;
    CreateGuid(random);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&random);
    char letters[kRandomLetters];
    for (size_t i = 0; i < kRandomLetters; ++i)
        letters[i] = kNameLetters[bytes[i] % kLetterCount];
    const std::string name = pszTargetName ? pszTargetName : "";
    const std::string own =
        "." + name + (pszMarker ? pszMarker : "") + std::string(letters, kRandomLetters) + NameCheck(name, letters);
    return CString(own.c_str());
}

CString OwnFileTargetName(LPCTSTR pszEntry, LPCTSTR pszMarker)
{
    const std::string entry = pszEntry ? pszEntry : "";
    const std::string marker = pszMarker ? pszMarker : "";
    constexpr size_t kLetters = kRandomLetters + kCheckLetters;
    if (marker.empty() || entry.size() < 2 + marker.size() + kLetters || entry[0] != '.')
        return CString();
    const size_t at = entry.size() - kLetters - marker.size();
    if (entry.compare(at, marker.size(), marker) != 0)
        return CString();
    const char* letters = entry.c_str() + at + marker.size();
    for (size_t i = 0; i < kLetters; ++i)
        if (!std::isalnum(static_cast<unsigned char>(letters[i])))
            return CString();
    const std::string target = entry.substr(1, at - 1);
    if (NameCheck(target, letters) != std::string(letters + kRandomLetters, kCheckLetters))
        return CString();
    return CString(target.c_str());
}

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
    const CString target = ResolveTarget(pszTarget);
    const CString given = MakeAbsolutePath(pszTarget ? pszTarget : "");
    CString folder = GetPathFolder(target);
    CString name = GetPathName(target);
    if (name.IsEmpty())
        AfxThrowFileException(CFileException::badPath, ENOENT, given);
    // A folder can never be replaced by a file: said now, before anything is written.
    struct stat existing;
    if (stat(target, &existing) == 0 && S_ISDIR(existing.st_mode))
        AfxThrowFileException(CFileException::OsErrorToException(EISDIR), EISDIR, given);
    if (bRemoveStale)
        RemoveStaleOnce(target);
    if (int fault = FileFault(EFileOp::create, target))
        AfxThrowFileException(CFileException::OsErrorToException(fault), fault, given, EFileOp::create);
    IgnoreFileSizeSignal();
    for (;;) {
        std::string templ;
        int fd = MakeSaveFile(folder, name, templ);
        if (fd < 0)
            AfxThrowFileException(CFileException::OsErrorToException(errno), errno, given, EFileOp::create);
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
            m_lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);  // not handed to programs the program starts
            return;
        }
        const int err = rc != 0 ? errno : 0;
        close(fd);
        if (err) {
            unlink(templ.c_str());
            AfxThrowFileException(CFileException::OsErrorToException(err), err, given, EFileOp::create);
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

void CSaveTempFile::ForgetLeftoverReadings()
{
    CLeftoverReadings& readings = LeftoverReadings();
    std::lock_guard<std::mutex> hold(readings.mutex);
    readings.folders.clear();
}

int CSaveTempFile::RemoveUnheldOwnFiles(LPCTSTR pszFolder, LPCTSTR pszMarker, const CStringArray& names)
{
    const CString folder(pszFolder ? pszFolder : "");
    const auto isGiven = [&names](const CString& name) {
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i] == name)
                return true;
        return false;
    };
    std::vector<std::string> entries;
    if (DIR* dir = opendir(folder.IsEmpty() ? "." : folder.GetString())) {
        while (dirent* e = readdir(dir)) {
            const CString made = OwnFileTargetName(e->d_name, kSaveFileMarker);
            if (!OwnFileTargetName(e->d_name, pszMarker).IsEmpty() ||
                (!made.IsEmpty() && (!OwnFileTargetName(made, pszMarker).IsEmpty() || isGiven(made))))
                entries.push_back(e->d_name);
        }
        closedir(dir);
    }
    int removed = 0;
    for (const std::string& entry : entries)
        WithUnheldLeftover(folder, entry, [&](const CString& path, int) {
            if (unlink(path) == 0)
                ++removed;
        });
    return removed;
}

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

void CSaveTempFile::FinishFor(LPCTSTR pszTarget)
{
    PrepareCommit(CommitTarget(pszTarget));
}

// The commits resolve the target's links as Create did, so that the file takes the place of the
// file a link names and the link stays.
CString CSaveTempFile::CommitTarget(LPCTSTR pszTarget)
{
    try {
        return ResolveTarget(pszTarget);
    } catch (...) {
        Discard();
        throw;
    }
}

CString CSaveTempFile::ResolveTarget(LPCTSTR pszTarget)
{
    CString refused;
    const CString target = ResolveLinkTarget(pszTarget ? pszTarget : "", &refused);
    if (target.IsEmpty()) {
        // A loop of links, or a link that a shared folder's rule forbids to follow: named.
        if (errno == EACCES)
            AfxThrowFileException(CFileException::accessDenied, errorLinkOfAnotherUser, refused);
        AfxThrowFileException(CFileException::badPath, ELOOP, refused);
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
        AfxThrowFileException(CFileException::OsErrorToException(err), err, target, EFileOp::rename);
    }
    m_path.Empty();
    Unlock();
    if (m_sync)
        SyncFolder(GetPathFolder(target));
}

void CSaveTempFile::CommitNew(LPCTSTR pszTarget, int* pKeepLock)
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
        AfxThrowFileException(CFileException::OsErrorToException(err), err, target, EFileOp::rename);
    }
    m_path.Empty();
    if (pKeepLock) {
        *pKeepLock = m_lockFd;
        m_lockFd = -1;
    }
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

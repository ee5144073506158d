/*
 * Reads, writes, locks, renames and removes ordinary files over POSIX descriptors, with a stdio
 * stream on top for buffered text. CFile::Open gets a descriptor from OpenOrdinaryFile, locks it
 * and then truncates it; CStdioFile::Open wraps that descriptor in a stream, which owns it from
 * then on. Failures begin as an errno value, which CauseOf turns into a cause, and are either
 * filled into the caller's CFileException or thrown. A process-wide hook can inject such an errno
 * value into chosen operations.
 */
#include "platform/base/File.h"

#include "platform/base/Exceptions.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The cause for an errno value, with the sharing clash of our advisory locks added.
int CauseOf(int nError)
{
    // flock gives this value when another opener holds a clashing lock, and OpenOrdinaryFile gives
    // it when a lease outlasts its retries, so both are reported as a sharing clash.
    if (nError == EWOULDBLOCK)
        return CFileException::sharingViolation;
    return CFileException::OsErrorToException(nError);
}

[[noreturn]] void ThrowFile(int nError, const CString& name, EFileOp op = EFileOp::none)
{
    AfxThrowFileException(CauseOf(nError), nError, name, op);
}

void FillError(CFileException* pError, int nError, const CString& name)
{
    if (!pError)
        return;
    pError->m_cause = CauseOf(nError);
    pError->m_lOsError = nError;
    pError->m_strFileName = name;
}

// Whole transfers: a read or write may be cut short by signals or by the system.
ssize_t ReadAll(int fd, void* buf, size_t n)
{
    // Counts what has arrived, so that the next request continues behind it: with n = 100, a first
    // read of 60 is followed by one for 40 at offset 60. A result below n means the end came
    // first; -1 says nothing of bytes already placed in buf.
    size_t done = 0;
    while (done < n) {
        ssize_t r = read(fd, static_cast<char*>(buf) + done, n - done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        done += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(done);
}

// On failure some of the data may already be in the file, and the result does not tell how much.
// The reason is left in errno, so the caller must take it before making another system call.
bool WriteAll(int fd, const void* buf, size_t n)
{
    size_t done = 0;
    while (done < n) {
        ssize_t r = write(fd, static_cast<const char*>(buf) + done, n - done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(r);
    }
    return true;
}

void StatusFromStat(const struct stat& st, const CString& fullName, CFileStatus& rStatus)
{
    rStatus.m_mtime = CTime(st.st_mtim.tv_sec);
    rStatus.m_atime = CTime(st.st_atim.tv_sec);
    rStatus.m_ctime = CTime(st.st_mtim.tv_sec);
    // For a folder st_size is the file system's own bookkeeping, not the size of what it contains,
    // so 0 is reported.
    rStatus.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    rStatus.m_attribute = static_cast<BYTE>(FileAttributesFromStat(fullName, st) & 0xFF);
    rStatus.m_szFullName = fullName;
}

}  // namespace

namespace {

// What a name that is not an ordinary file is, as EFileKindError (EISDIR for a folder).
int KindError(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return EISDIR;
    case S_IFIFO:
        return errorNamedPipe;
    case S_IFCHR:
        return errorCharacterDevice;
    case S_IFBLK:
        return errorBlockDevice;
    case S_IFSOCK:
        return errorSocket;
    default:
        return errorNotOrdinaryFile;
    }
}

}  // namespace

int OpenOrdinaryFile(LPCTSTR pszPath, int nFlags, unsigned nMode)
{
    // A lease on the file (another reader's mapping of it, see FileImage.cpp) makes an open
    // that must wait for it say so (EWOULDBLOCK) instead of waiting; its holder is told at once
    // and lets it go, so the open is tried again, as long as the system would have waited
    // (it breaks a lease itself after lease-break-time, 45 seconds unless set otherwise).
    constexpr int kLeaseTries = 1000;
    int fd;
    for (int nTry = 0;; ++nTry) {
        // O_NOCTTY keeps a terminal from becoming the controlling terminal of the process before
        // the kind check below refuses it.
        fd = open(pszPath, nFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode_t(nMode));
        if (fd >= 0 || (errno != EINTR && (errno != EWOULDBLOCK || nTry == kLeaseTries)))
            break;
        // Tries 0 to 9 pause 100 microseconds each (1 ms in all) for a holder that lets go
        // quickly; tries 10 to 999 pause 50 ms each, 49.5 s in all, which outlasts the default
        // lease break time.
        if (errno == EWOULDBLOCK)
            usleep(nTry < 10 ? 100 : 50000);
    }
    if (fd < 0) {
        // A FIFO opened for writing with no reader, a socket and a device without its driver
        // refuse the open itself; the name is looked at only to say what it is.
        const int err = errno;
        struct stat st;
        errno = (err == ENXIO || err == ENODEV) && stat(pszPath, &st) == 0 && !S_ISREG(st.st_mode)
                    ? KindError(st.st_mode)
                    : err;
        return -1;
    }
    struct stat st;
    // The chain stops at its first failure. Its last step clears O_NONBLOCK, which was wanted for
    // the open alone, and keeps the other status flags.
    int err = 0;
    if (fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = KindError(st.st_mode);
    else if (const int status = fcntl(fd, F_GETFL); status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        err = errno;
    if (err != 0) {
        // close can change errno, so the saved reason is put back after it.
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// Shared by all file objects and read without a lock, so it must not be changed while another
// thread is working with files.
FileFaultHook g_pfnFileFault = nullptr;

// The returned hook lets the caller put the earlier one back when it is done.
FileFaultHook SetFileFaultHook(FileFaultHook hook)
{
    FileFaultHook previous = g_pfnFileFault;
    g_pfnFileFault = hook;
    return previous;
}

// ---------------------------------------------------------------------------------------------
// CFile

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() noexcept : m_hFile(hFileNull), m_bCloseOnDelete(FALSE), m_nOpenFlags(0) {}

// The descriptor is taken as it is, without the kind check and locking of Open. No name comes with
// it; SetFilePath can supply one for error reports.
CFile::CFile(int hFile) noexcept : m_hFile(hFile), m_bCloseOnDelete(TRUE), m_nOpenFlags(0) {}

// Because CFile() has already completed the object, the destructor runs when this body throws. A
// failed Open leaves m_hFile at hFileNull, so nothing is closed a second time.
CFile::CFile(LPCTSTR pszFileName, UINT nOpenFlags) : CFile()
{
    CFileException e;
    if (!Open(pszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// The derived part is already gone here, so this calls CFile's own Abort. A derived class with
// more to close must do it in its own destructor, as CStdioFile does.
CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

void IgnoreFileSizeSignal()
{
    // The first call only asks for the present action. The setting belongs to the whole process,
    // so it outlasts the file being opened.
    struct sigaction now = {};
    if (sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
        signal(SIGXFSZ, SIG_IGN);
}

// The descriptor is stored only after opening, locking and truncating have all succeeded. After a
// failure the object is closed but already carries the new name and flags.
BOOL CFile::Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = MakeAbsolutePath(pszFileName ? pszFileName : "");
    m_nOpenFlags = nOpenFlags;
    if (!pszFileName || !*pszFileName) {
        FillError(pError, ENOENT, m_strFileName);
        return FALSE;
    }

    UINT access = nOpenFlags & 3;
    if (access != modeRead)
        IgnoreFileSizeSignal();
    int flags = access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    // O_TRUNC is left out on purpose: emptying the file has to wait for the lock.
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT;
    const int fd = OpenOrdinaryFile(m_strFileName, flags);
    if (fd < 0) {
        FillError(pError, errno, m_strFileName);
        return FALSE;
    }

    // Lock before truncating, so that a file another opener holds is never emptied.
    UINT share = nOpenFlags & 0x70;
    bool writes = access != modeRead;
    int lock = 0;
    // shareDenyWrite with modeReadWrite takes LOCK_EX, while with modeRead it takes LOCK_SH, so
    // several such readers can hold the file together and a writer asking for the same sharing is
    // refused.
    if (share == shareExclusive || (share == shareDenyWrite && writes))
        lock = LOCK_EX;
    else if (share == shareDenyWrite || share == shareDenyRead)
        lock = LOCK_SH;
    // LOCK_NB makes a clash fail at once instead of waiting. The lock belongs to this opening of
    // the file and ends when its descriptor is closed, so there is no separate unlocking.
    if (lock && flock(fd, lock | LOCK_NB) != 0) {
        int err = errno;
        close(fd);
        FillError(pError, err, m_strFileName);
        return FALSE;
    }
    // modeCreate alone empties an existing file; together with modeNoTruncate, or when opened with
    // modeRead, it only creates a missing one.
    if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && writes && ftruncate(fd, 0) != 0) {
        int err = errno;
        close(fd);
        FillError(pError, err, m_strFileName);
        return FALSE;
    }
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::ThrowError(int nError, EFileOp op) const
{
    ThrowFile(nError, m_strFileName, op);
}

UINT CFile::Read(void* pBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (int fault = FileFault(EFileOp::read, m_strFileName))
        ThrowError(fault, EFileOp::read);
    ssize_t r = ReadAll(m_hFile, pBuf, nCount);
    if (r < 0)
        ThrowError(errno, EFileOp::read);
    return static_cast<UINT>(r);
}

void CFile::Write(const void* pBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (int fault = FileFault(EFileOp::write, m_strFileName))
        ThrowError(fault, EFileOp::write);
    if (!WriteAll(m_hFile, pBuf, nCount))
        ThrowError(errno, EFileOp::write);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // A value other than current or end counts from the beginning.
    int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    off_t r = lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (r < 0)
        ThrowError(errno);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    if (fstat(m_hFile, &st) != 0)
        ThrowError(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // off_t is signed: a length of 2^63 would turn negative in the cast below, so it is refused
    // first as too big.
    if (dwNewLen > static_cast<ULONGLONG>(LLONG_MAX))
        ThrowError(EFBIG);
    if (ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        ThrowError(errno);
}

ULONGLONG CFile::GetPosition() const
{
    off_t r = lseek(m_hFile, 0, SEEK_CUR);
    if (r < 0)
        ThrowError(errno);
    return static_cast<ULONGLONG>(r);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (int fault = FileFault(EFileOp::fsync, m_strFileName))
        ThrowError(fault, EFileOp::fsync);
    // Pipes and terminals cannot be synced; that is not a failure of the caller's data.
    if (fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowError(errno, EFileOp::fsync);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    int fd = m_hFile;
    // The object is marked closed before anything can throw, so after an error neither a second
    // Close nor the destructor touches a descriptor number that may by then belong to another
    // file.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // A failed close may mean lost writes (network file systems); report it, but the
    // descriptor is gone either way and must not be closed again.
    const int fault = FileFault(EFileOp::close, m_strFileName);
    if (close(fd) != 0 && errno != EINTR)
        ThrowError(errno, EFileOp::close);
    // An injected fault is reported only after the real close, and a real error takes precedence
    // over it.
    if (fault)
        ThrowError(fault, EFileOp::close);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull) {
        close(m_hFile);
        m_hFile = hFileNull;
    }
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const
{
    return GetPathName(m_strFileName);
}

CString CFile::GetFileTitle() const
{
    return GetPathTitle(m_strFileName);
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

// Changes only the recorded name, used for error reports and the name getters; the open descriptor
// and the file on disk stay as they are.
void CFile::SetFilePath(LPCTSTR pszNewName)
{
    m_strFileName = MakeAbsolutePath(pszNewName ? pszNewName : "");
}

// Asks the descriptor, so it still describes the open file after a rename on disk, but under the
// name recorded here.
BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    struct stat st;
    if (m_hFile == hFileNull || fstat(m_hFile, &st) != 0)
        return FALSE;
    StatusFromStat(st, m_strFileName, rStatus);
    return TRUE;
}

// Asks by name and follows symbolic links, so the result describes the target under the link's
// path.
BOOL CFile::GetStatus(LPCTSTR pszFileName, CFileStatus& rStatus)
{
    struct stat st;
    if (!pszFileName || !*pszFileName || stat(pszFileName, &st) != 0)
        return FALSE;
    StatusFromStat(st, MakeAbsolutePath(pszFileName), rStatus);
    return TRUE;
}

void CFile::Rename(LPCTSTR pszOldName, LPCTSTR pszNewName)
{
    if (!pszOldName || !pszNewName)
        ThrowFile(ENOENT, pszOldName ? pszOldName : "");
    if (int fault = FileFault(EFileOp::rename, pszOldName))
        ThrowFile(fault, pszOldName, EFileOp::rename);
    // RENAME_NOREPLACE makes the check for an existing name and the rename one atomic step.
    if (renameat2(AT_FDCWD, pszOldName, AT_FDCWD, pszNewName, RENAME_NOREPLACE) == 0)
        return;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // File systems without the no-replace flag: check, then rename.
        struct stat st;
        // lstat does not follow links, so a symbolic link whose target is missing also counts as
        // an existing name.
        if (lstat(pszNewName, &st) == 0)
            ThrowFile(EEXIST, pszNewName, EFileOp::rename);
        if (rename(pszOldName, pszNewName) == 0)
            return;
        err = errno;
    }
    // The exception names the path at fault: the new name when it is already taken, otherwise the
    // old one.
    ThrowFile(err, err == EEXIST ? pszNewName : pszOldName, EFileOp::rename);
}

void CFile::Remove(LPCTSTR pszFileName)
{
    if (!pszFileName || unlink(pszFileName) != 0)
        ThrowFile(pszFileName ? errno : ENOENT, pszFileName ? pszFileName : "");
}

// On any reported failure bytes is left empty, never partly filled. The local file closes itself
// on every way out.
BOOL ReadWholeFile(LPCTSTR pszPath, ULONGLONG nMaxBytes, std::vector<BYTE>& bytes, CFileException* pError)
{
    bytes.clear();
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead, pError))
        return FALSE;
    try {
        const ULONGLONG nLength = file.GetLength();
        // Refusing SIZE_MAX keeps the extra byte added below from wrapping the buffer size to 0.
        if (nLength > nMaxBytes || nLength >= SIZE_MAX)
            ThrowFile(EFBIG, file.GetFilePath());
        // Room for one byte more than the length, so that the end shows in the first read;
        // a file that grew meanwhile is read on up to the limit.
        bytes.resize(size_t(nLength) + 1);
        size_t nDone = 0;
        for (;;) {
            // With a limit of 100 and a length of 60 the buffer starts at 61 bytes. If the file
            // has grown, it becomes min(101, 122) = 101; filling that too proves the file exceeds
            // 100 bytes, and it is refused.
            if (nDone == bytes.size()) {
                if (nDone > nMaxBytes)
                    ThrowFile(EFBIG, file.GetFilePath());
                bytes.resize(size_t(std::min<ULONGLONG>(nMaxBytes + 1, ULONGLONG(nDone) * 2)));
            }
            // Requests are capped at 1 GiB so that the count fits in a UINT. The buffer was
            // enlarged if full, so the count is never 0 and a read of 0 can only mean the end.
            const size_t nChunk = std::min<size_t>(bytes.size() - nDone, size_t(1) << 30);
            const UINT nRead = file.Read(bytes.data() + nDone, UINT(nChunk));
            if (nRead == 0)
                break;
            nDone += nRead;
        }
        bytes.resize(nDone);
    } catch (CFileException& e) {
        bytes.clear();
        FillError(pError, int(e.m_lOsError), e.m_strFileName);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// CStdioFile

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() noexcept : m_pStream(nullptr) {}

CStdioFile::CStdioFile(LPCTSTR pszFileName, UINT nOpenFlags) : m_pStream(nullptr)
{
    CFileException e;
    if (!Open(pszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// Must run before the base destructor, which knows only the descriptor and would leave the stream
// open and its buffer unwritten.
CStdioFile::~CStdioFile()
{
    if (m_pStream)
        Abort();
}

BOOL CStdioFile::Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_pStream)
        Abort();
    if (!CFile::Open(pszFileName, nOpenFlags, pError))
        return FALSE;
    UINT access = nOpenFlags & 3;
    // The mode has to agree with the descriptor's access, or fdopen refuses it. On an "r+b" stream
    // C requires Flush or Seek between a write and a following read, and Seek between a read and a
    // following write unless the read met the end.
    const char* mode = access == modeWrite ? "wb" : access == modeReadWrite ? "r+b" : "rb";
    // "wb" through fdopen does not truncate; CFile::Open already did what the flags ask.
    m_pStream = fdopen(m_hFile, mode);
    if (!m_pStream) {
        int err = errno;
        // No stream owns the descriptor yet, so the base class closes it. err is saved first
        // because close may change errno.
        CFile::Abort();
        FillError(pError, err, m_strFileName);
        return FALSE;
    }
    return TRUE;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    if (!m_pStream)
        return FALSE;
    // Tells an empty line from the end of the file: "\n" gives TRUE with an empty string, while no
    // character at all gives FALSE. A last line without a line end still gives TRUE.
    bool any = false;
    char chunk[256];
    int n = 0;
    for (;;) {
        int c = getc_unlocked(m_pStream);
        if (c == EOF) {
            if (ferror(m_pStream))
                ThrowError(errno ? errno : EIO);
            break;
        }
        any = true;
        if (c == '\n')
            break;
        if (c == '\r') {
            // One character of lookahead separates CR LF from a lone CR: in "a\rb" the 'b' is
            // pushed back and begins the next line.
            int next = getc_unlocked(m_pStream);
            if (next != '\n' && next != EOF)
                ungetc(next, m_pStream);
            break;
        }
        chunk[n++] = static_cast<char>(c);
        // Characters collect in chunk and are appended 256 at a time, which spares the string an
        // append for each one; the rest follows after the loop.
        if (n == sizeof chunk) {
            rString.Append(chunk, n);
            n = 0;
        }
    }
    if (n)
        rString.Append(chunk, n);
    return any ? TRUE : FALSE;
}

void CStdioFile::WriteString(LPCTSTR psz)
{
    if (!psz || !*psz)
        return;
    if (!(m_nOpenFlags & typeTextCRLF)) {
        Write(psz, static_cast<UINT>(strlen(psz)));
        return;
    }
    // run marks the start of text not yet written. For "a\nb\r\n" the loop writes "a" and "\r\n",
    // and the final call writes "b\r\n" unchanged, since its '\n' already follows a '\r'.
    const char* run = psz;
    for (const char* p = psz; *p; ++p) {
        if (*p == '\n' && (p == psz || p[-1] != '\r')) {
            Write(run, static_cast<UINT>(p - run));
            Write("\r\n", 2);
            run = p + 1;
        }
    }
    Write(run, static_cast<UINT>(strlen(run)));
}

UINT CStdioFile::Read(void* pBuf, UINT nCount)
{
    size_t n = fread(pBuf, 1, nCount, m_pStream);
    // A short count alone is just the end of the file; only the stream's error flag makes it a
    // failure.
    if (n < nCount && ferror(m_pStream))
        ThrowError(errno ? errno : EIO, EFileOp::read);
    return static_cast<UINT>(n);
}

// Success means the stream accepted the bytes, which may still sit in its buffer. A full disk can
// therefore first show up in Flush, Seek, GetLength or Close.
void CStdioFile::Write(const void* pBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (int fault = FileFault(EFileOp::write, m_strFileName))
        ThrowError(fault, EFileOp::write);
    if (fwrite(pBuf, 1, nCount, m_pStream) != nCount)
        ThrowError(errno ? errno : EIO, EFileOp::write);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    if (fseeko(m_pStream, static_cast<off_t>(lOff), whence) != 0)
        ThrowError(errno);
    return GetPosition();
}

// Buffered bytes are not yet part of the file that fstat measures, so they are written out first.
ULONGLONG CStdioFile::GetLength() const
{
    if (fflush(m_pStream) != 0)
        ThrowError(errno);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    // Flushing first keeps bytes buffered earlier from being written after the resize and
    // lengthening the file again.
    if (fflush(m_pStream) != 0)
        ThrowError(errno);
    CFile::SetLength(dwNewLen);
}

// ftello takes the stream's buffer into account, whereas the descriptor's own offset may be ahead
// after buffered reading or behind after buffered writing.
ULONGLONG CStdioFile::GetPosition() const
{
    off_t r = ftello(m_pStream);
    if (r < 0)
        ThrowError(errno);
    return static_cast<ULONGLONG>(r);
}

void CStdioFile::Flush()
{
    if (m_pStream && fflush(m_pStream) != 0)
        ThrowError(errno, EFileOp::write);
}

void CStdioFile::FlushToDisk()
{
    // The order matters: fsync covers only what the system has received, so the stream's buffer
    // must be handed over first.
    Flush();
    CFile::Flush();
}

void CStdioFile::Close()
{
    // Without a stream only the base part can have anything to close.
    if (!m_pStream) {
        CFile::Close();
        return;
    }
    FILE* f = m_pStream;
    m_pStream = nullptr;
    m_hFile = hFileNull;  // fclose closes the descriptor
    m_bCloseOnDelete = FALSE;
    const int fault = FileFault(EFileOp::close, m_strFileName);
    if (fclose(f) != 0)
        ThrowError(errno, EFileOp::close);
    if (fault)
        ThrowError(fault, EFileOp::close);
}

// fclose still tries to write out what is buffered, so Abort does not discard pending text; it
// only ignores whether that succeeded.
void CStdioFile::Abort()
{
    if (m_pStream) {
        fclose(m_pStream);
        m_pStream = nullptr;
        // fclose has closed the descriptor, so this keeps CFile::Abort from closing the same
        // number again.
        m_hFile = hFileNull;
    }
    CFile::Abort();
}

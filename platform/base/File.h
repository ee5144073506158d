// CFile: a file over a POSIX file descriptor; CStdioFile: a buffered text file with line
// reading and writing. Paths are '/'-separated UTF-8. Errors throw CFileException with the
// cause worked out from errno and the system's error text.
#pragma once

#include "platform/base/FileOp.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/base/Types.h"

#include <cstdio>
#include <vector>

class CFileException;

struct CFileStatus {
    CTime m_ctime;  // creation (birth) time where the file system keeps it, else last change
    CTime m_mtime;  // last write
    CTime m_atime;  // last access
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;  // CFile::Attribute bits
    CString m_szFullName;  // absolute path
};

// A write beyond the process's file-size limit must fail with EFBIG, to be reported like a
// full disk, instead of ending the process with SIGXFSZ: every opening of a file for writing
// makes sure the signal is ignored (a signal left at its default is set to be ignored; a
// handler someone installed stays).
void IgnoreFileSizeSignal();

// Opens a file by the name a person or another program gave (open(2) flags; O_CLOEXEC is
// added): without waiting, since a FIFO without a writer or a device would hold the open and
// then every read, and only when what was opened is an ordinary file; then it is read and
// written as any file. The descriptor, or -1 with the reason in errno: a system error number
// (EISDIR for a folder) or the EFileKindError that says what the name is instead. The check is
// made on what was opened, so a name swapped for a FIFO after any earlier look never waits.
int OpenOrdinaryFile(LPCTSTR pszPath, int nFlags, unsigned nMode = 0666);

// Every CFile is opened through OpenOrdinaryFile: the program opens only ordinary files.
class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)

public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        // Sharing is advisory (flock) and so holds between openers that ask for it, such as
        // two copies of the program: shareExclusive, and deny-write when this opener writes,
        // take an exclusive lock; deny-write or deny-read for reading take a shared lock;
        // shareDenyNone and shareCompat take none. A clash fails with sharingViolation.
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,  // always so: descriptors are opened close-on-exec
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        // Our addition for CStdioFile: WriteString writes each "\n" as "\r\n" (a "\r\n" already
        // in the text stays as it is). Without it text is written as given.
        typeTextCRLF = 0x00010000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,  // a name beginning with '.'
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT {
        begin = 0,
        current = 1,
        end = 2,
    };
    static constexpr int hFileNull = -1;

    CFile() noexcept;
    explicit CFile(int hFile) noexcept;           // takes over an open descriptor
    CFile(LPCTSTR pszFileName, UINT nOpenFlags);  // throws CFileException
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() override;  // closes without throwing

    // FALSE on failure, with the reason in *pError when given.
    virtual BOOL Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    virtual UINT Read(void* pBuf, UINT nCount);  // bytes read; fewer only at the end
    virtual void Write(const void* pBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    // Writes what is buffered and has the system put the file on disk (fsync).
    virtual void Flush();
    virtual void Close();
    virtual void Abort();  // closes, ignoring errors; never throws

    BOOL IsOpen() const noexcept { return m_hFile != hFileNull; }
    virtual CString GetFileName() const;   // the name without its folder
    virtual CString GetFileTitle() const;  // the name without folder and extension
    virtual CString GetFilePath() const;   // the absolute path
    void SetFilePath(LPCTSTR pszNewName);
    UINT GetOpenFlags() const noexcept { return m_nOpenFlags; }

    BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL GetStatus(LPCTSTR pszFileName, CFileStatus& rStatus);
    // Like the system call it stands in for, Rename never replaces an existing file (the
    // atomic replace is CSaveTempFile::CommitReplace).
    static void Rename(LPCTSTR pszOldName, LPCTSTR pszNewName);
    static void Remove(LPCTSTR pszFileName);

    int m_hFile;

protected:
    // Throws the exception for errno value nError on this file, naming the operation that failed.
    [[noreturn]] void ThrowError(int nError, EFileOp op = EFileOp::none) const;
    BOOL m_bCloseOnDelete;
    CString m_strFileName;
    UINT m_nOpenFlags;
};

// The whole of the file at the path, for readers of a whole file (pictures): FALSE when it
// cannot be opened or read, or holds more than nMaxBytes (EFBIG), with the reason in *pError.
BOOL ReadWholeFile(LPCTSTR pszPath, ULONGLONG nMaxBytes, std::vector<BYTE>& bytes, CFileException* pError);

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)

public:
    CStdioFile() noexcept;
    CStdioFile(LPCTSTR pszFileName, UINT nOpenFlags);  // throws CFileException
    ~CStdioFile() override;

    BOOL Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its end (LF, CR LF or CR); FALSE at the end of the file.
    BOOL ReadString(CString& rString);
    void WriteString(LPCTSTR psz);

    UINT Read(void* pBuf, UINT nCount) override;
    void Write(const void* pBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;  // the stream's buffer only (cheap); FlushToDisk also syncs
    void FlushToDisk();
    void Close() override;
    void Abort() override;

    FILE* m_pStream;
};

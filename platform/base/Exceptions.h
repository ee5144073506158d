// Exceptions of the class library. They are C++ exceptions with one base, thrown by value and
// caught by reference:
//     try { ... } catch (CFileException& e) { ... } catch (CException& e) { e.ReportError(); }
// Delete() exists for code written for heap-allocated exceptions and does nothing.
#pragma once

#include "platform/base/FileOp.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <exception>

class CException : public std::exception {
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    ~CException() override;

    // The message for the user, for this exception.
    const char* what() const noexcept override;
    // Copies the message (truncated at a character boundary) into a buffer of nMaxError bytes.
    // FALSE when there is no message. Subclasses override this or MessageText(); the other
    // forms (what(), the CString form, ReportError) go through this one.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    BOOL GetErrorMessage(CString& strError) const;
    // Shows the message in a message box (nMessageID: string-table text to show when there is
    // no message). Returns the box's answer, 0 when nothing was shown.
    int ReportError(UINT nType = 0x30 /* MB_OK | MB_ICONEXCLAMATION */, UINT nMessageID = 0) const;
    void Delete() noexcept {}

protected:
    // The message text; empty when the exception has nothing to tell the user.
    virtual CString MessageText() const;

private:
    mutable CString m_whatCache;
};

class CMemoryException : public CException {
protected:
    CString MessageText() const override;
};

// What a name that had to be an ordinary file turned out to be, given where a system error
// number (errno) goes, above every one of them, so that the message can say it.
enum EFileKindError : LONG {
    errorNamedPipe = 0x10001,
    errorCharacterDevice,
    errorBlockDevice,
    errorSocket,
    errorNotOrdinaryFile,  // any other kind
    // A symbolic link that another user made in a shared folder (sticky, everyone may write),
    // which the program does not follow (ResolveLinkTarget).
    errorLinkOfAnotherUser,
};
// The error number in words: the system's text (strerror), or what a kind above is.
CString SystemErrorText(LONG nError);
// " (the reason)" for a file exception that carries an error number, else nothing: to follow
// the words of a message that names the file ("Failed to open file x (Is a named pipe ...)").
CString FileErrorReason(const CException& e);

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

    // The cause for a system error number (errno).
    static int OsErrorToException(LONG lOsError);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);
    [[noreturn]] static void ThrowErrno(LONG lOsError, LPCTSTR lpszFileName = nullptr)
    {
        ThrowOsError(lOsError, lpszFileName);
    }

    int m_cause;
    LONG m_lOsError;  // errno, or -1 when there is none
    CString m_strFileName;
    // The operation that failed, where the file layer knows it (a read, a write, a sync ...).
    EFileOp m_op = EFileOp::none;

protected:
    CString MessageText() const override;
};

class CArchiveException : public CException {
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, bufferFull };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

    int m_cause;
    CString m_strFileName;

protected:
    CString MessageText() const override;
};

// The user cancelled, or has already been told what went wrong: nothing more to show.
class CUserException : public CException {
protected:
    CString MessageText() const override;
};

class CInvalidArgException : public CException {
protected:
    CString MessageText() const override;
};

class CNotSupportedException : public CException {
protected:
    CString MessageText() const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr,
                                        EFileOp op = EFileOp::none);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowNotSupportedException();

/*
 * Turns the cause, error number and file name kept in an exception into the message a user reads,
 * and holds the functions that throw these exceptions. what() and the CString form of
 * GetErrorMessage both go through the virtual buffer form, which calls MessageText(), the step
 * that the subclasses here override. The text is built anew at each request, from the fields as
 * they stand then, not at the throw. For system errors, ThrowOsError picks the cause through
 * OsErrorToException; MessageText() later words that cause and adds the system's reason.
 */
#include "platform/base/Exceptions.h"

#include <cerrno>
#include <cstring>

CException::~CException() = default;

CString CException::MessageText() const
{
    return CString("An unexpected error occurred.");
}

const char* CException::what() const noexcept
{
    // Building the text may allocate and throw, and an exception leaving a noexcept function would
    // end the program. The literal returned instead needs no memory.
    try {
        GetErrorMessage(m_whatCache);
    } catch (...) {
        return "Out of memory.";
    }
    // Points into this object's cache, so it holds only until the next what() call or the end of
    // the exception. For a CUserException it is an empty string, as the FALSE result above is not
    // looked at.
    return m_whatCache.GetString();
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // Cleared before the buffer is checked, so that a caller who gets FALSE for a null or
    // zero-sized buffer still finds 0 here.
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    const CString text = MessageText();
    Utf8CopyCut(lpszError, nMaxError, text.GetString(), static_cast<size_t>(text.GetLength()));
    // Judged by the whole text, not by what fitted: a message that was cut still gives TRUE.
    return text.IsEmpty() ? FALSE : TRUE;
}

BOOL CException::GetErrorMessage(CString& strError) const
{
    // Through the virtual form, so that classes overriding either form are heard.
    constexpr int kMax = 4096;
    // GetBuffer counts characters without the terminator, while the buffer form counts it too,
    // hence 4096 and 4097. Longer messages are cut.
    const BOOL ok = GetErrorMessage(strError.GetBuffer(kMax), kMax + 1, nullptr);
    strError.ReleaseBuffer();
    return ok && !strError.IsEmpty() ? TRUE : FALSE;
}

CString CMemoryException::MessageText() const
{
    return CString("Out of memory.");
}

CString CUserException::MessageText() const
{
    // With no text GetErrorMessage returns FALSE, and ReportError then shows nothing unless it was
    // given an nMessageID.
    return CString();
}

CString CInvalidArgException::MessageText() const
{
    return CString("An invalid argument was encountered.");
}

CString CNotSupportedException::MessageText() const
{
    return CString("The operation is not supported.");
}

// ---------------------------------------------------------------------------------------------

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{}

// Many error numbers share one cause, but the exception keeps the number, so the message can still
// tell them apart. EEXIST, for example, becomes accessDenied, and its message says that access was
// denied, followed by the system's text for EEXIST in brackets.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EXDEV:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EMLINK:
        return directoryFull;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case EAGAIN:
    case ENOLCK:
    case EDEADLK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        // The EFileKindError values and -1 land here too. A thrower who wants another cause for
        // them must pass it to AfxThrowFileException.
        return genericException;
    }
}

namespace {

// The file's name in quotes for the messages, or words that say it has none.
CString FileNameForMessage(const CString& fileName)
{
    // Without quotes this starts with a small 'a', the letter that CArchiveException::MessageText
    // looks for to capitalise a sentence. A real name starts with a quotation mark and is left
    // alone.
    if (fileName.IsEmpty())
        return "an unnamed file";
    CString name;
    name.Format("\"%s\"", fileName.GetString());
    return name;
}

}  // namespace

CString SystemErrorText(LONG nError)
{
    switch (nError) {
    case errorNamedPipe:
        return "Is a named pipe (FIFO), not an ordinary file";
    case errorCharacterDevice:
        return "Is a device, not an ordinary file";
    case errorBlockDevice:
        return "Is a disk device, not an ordinary file";
    case errorSocket:
        return "Is a socket, not an ordinary file";
    case errorNotOrdinaryFile:
        return "Is not an ordinary file";
    case errorLinkOfAnotherUser:
        return "Is a link that another user made in a shared folder, which Pedivar does not follow";
    default:
        return std::strerror(static_cast<int>(nError));
    }
}

CString FileErrorReason(const CException& e)
{
    const auto* pFile = dynamic_cast<const CFileException*>(&e);
    // Leaves out other kinds of exception, and file exceptions whose number is -1 (none given) or
    // 0 (no error).
    if (!pFile || pFile->m_lOsError <= 0)
        return CString();
    return " (" + SystemErrorText(pFile->m_lOsError) + ")";
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    throw CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

CString CFileException::MessageText() const
{
    const CString name = FileNameForMessage(m_strFileName);
    CString text;
    switch (m_cause) {
    case none:
        text = "No error.";
        break;
    case fileNotFound:
        text.Format("The file %s could not be found.", name);
        break;
    case badPath:
        text.Format("The path of %s is not valid.", name);
        break;
    case tooManyOpenFiles:
        text.Format("Too many files are open to open %s.", name);
        break;
    case accessDenied:
        // Returns at once because this sentence already holds the reason; going on would add
        // SystemErrorText's words for the same number in brackets.
        if (m_lOsError == errorLinkOfAnotherUser)
            return name + " is a link that another user made in a shared folder, which Pedivar does not follow.";
        text.Format("Access to %s was denied.", name);
        break;
    case invalidFile:
        text.Format("The file %s is not open.", name);
        break;
    case removeCurrentDir:
        text.Format("The folder %s is in use and cannot be removed.", name);
        break;
    case directoryFull:
        text.Format("The folder cannot hold %s.", name);
        break;
    case badSeek:
        text.Format("Could not move to the position wanted in %s.", name);
        break;
    case hardIO:
        text.Format("A hardware error occurred while reading or writing %s.", name);
        break;
    case sharingViolation:
        text.Format("The file %s is in use by another program.", name);
        break;
    case lockViolation:
        text.Format("Part of the file %s is locked by another program.", name);
        break;
    case diskFull:
        text.Format("The disk is full; %s could not be written.", name);
        break;
    case endOfFile:
        text.Format("Reading went past the end of %s.", name);
        break;
    default:
        text.Format("An error occurred while accessing %s.", name);
        break;
    }
    // For cause fileNotFound with ENOENT and the name a.txt, the result is: The file "a.txt" could
    // not be found. (No such file or directory)
    if (m_lOsError > 0)
        text.AppendFormat(" (%s)", SystemErrorText(m_lOsError).GetString());
    return text;
}

// ---------------------------------------------------------------------------------------------

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{}

CString CArchiveException::MessageText() const
{
    const CString name = FileNameForMessage(m_strFileName);
    CString text;
    switch (m_cause) {
    case none:
        text = "No error.";
        break;
    case readOnly:
        text.Format("Tried to write to %s, which was opened for reading.", name);
        break;
    case endOfFile:
        text.Format("Unexpected end of %s.", name);
        break;
    case writeOnly:
        text.Format("Tried to read from %s, which was opened for writing.", name);
        break;
    case badIndex:
        text.Format("%s has an invalid format.", name);
        break;
    case badClass:
        text.Format("%s holds an object of an unexpected kind.", name);
        break;
    case badSchema:
        text.Format("%s holds an object of an unsupported version.", name);
        break;
    case bufferFull:
        text.Format("The buffer for %s is full.", name);
        break;
    default:
        text.Format("An error occurred while reading or writing %s.", name);
        break;
    }
    // Sentences that start with the file name get a capital first letter.
    if (!text.IsEmpty() && text[0] == 'a')
        text.SetAt(0, 'A');
    return text;
}

// ---------------------------------------------------------------------------------------------

void AfxThrowMemoryException()
{
    // This must not return: it is declared [[noreturn]], and CArray::Allocate has no return
    // statement after calling it.
    throw CMemoryException();
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName, EFileOp op)
{
    CFileException e(cause, lOsError, lpszFileName);
    // The constructor takes no operation, so it is set before the throw copies the object.
    // ThrowOsError leaves it at EFileOp::none.
    e.m_op = op;
    throw e;
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    // Carries no system error number, so FileErrorReason gives an empty string for it.
    throw CArchiveException(cause, lpszArchiveName);
}

void AfxThrowUserException()
{
    throw CUserException();
}

void AfxThrowInvalidArgException()
{
    throw CInvalidArgException();
}

void AfxThrowNotSupportedException()
{
    throw CNotSupportedException();
}

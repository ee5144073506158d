#include "foundation/CopyFiles.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include "foundation/DateFormats.h"
#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/StringUtil.h"
#include "foundation/TimeOfDay.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

CString FormatFileError(EFileErrorOp op, LPCTSTR pszPath, int nErrno)
{
    LPCTSTR what = "use";
    switch (op) {
    case EFileErrorOp::openRead:
        what = "open for reading";
        break;
    case EFileErrorOp::openWrite:
        what = "open for writing";
        break;
    case EFileErrorOp::read:
        what = "read";
        break;
    case EFileErrorOp::write:
        what = "write to";
        break;
    case EFileErrorOp::close:
        what = "finish writing";
        break;
    case EFileErrorOp::setTime:
        what = "set the time of";
        break;
    case EFileErrorOp::rename:
        what = "rename";
        break;
    case EFileErrorOp::remove:
        what = "delete";
        break;
    }
    CString text;
    text.Format("Unable to %s the file %s (%s)", what, pszPath ? pszPath : "",
                nErrno > 0 ? SystemErrorText(nErrno).GetString() : "unknown error");
    return text;
}

BOOL IsSameFile(LPCTSTR pszA, LPCTSTR pszB)
{
    char* a = realpath(pszA, nullptr);
    char* b = realpath(pszB, nullptr);
    const BOOL same = a && b ? CString(a) == CString(b) : NormalizePath(pszA) == NormalizePath(pszB);
    free(a);
    free(b);
    return same;
}

CString FormatFileTime(LONGLONG nTime)
{
    const CTime time(static_cast<std::time_t>(nTime));
    const CDateYMD date(time.GetYear(), time.GetMonth(), time.GetDay());
    return date.Format(GetLocaleDateFormat(TRUE)) + ", " + FormatTimeOfDay(time.GetHour() * 60 + time.GetMinute());
}

namespace {
int ErrnoOf(const CFileException& e)
{
    return e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : EIO;
}

// The progress range must fit an int: large totals are shown in coarser steps.
int ProgressUnits(ULONGLONG n, ULONGLONG nTotal)
{
    const ULONGLONG scale = nTotal / INT_MAX + 1;
    return static_cast<int>(n / scale);
}

void ReportFailure(EFileErrorOp op, LPCTSTR pszPath, int nErrno, BOOL bDiskFull)
{
    const CString text = FormatFileError(op, pszPath, nErrno);
    if (bDiskFull)
        WarningMsg(nullptr, 0, "%s - is this disk full?", text);
    else
        WarningMsg(nullptr, 0, "%s", text);
}
}  // namespace

void CCopyFiles::AddFile(LPCTSTR pszSource, LPCTSTR pszDestination)
{
    m_sources.Add(NormalizePath(pszSource));
    m_destinations.Add(NormalizePath(pszDestination));
}

BOOL CCopyFiles::CheckPairs(ULONGLONG& nTotal, std::vector<ULONGLONG>& sizes)
{
    nTotal = 0;
    for (int i = 0; i < GetCount(); ++i) {
        struct stat st;
        if (stat(m_sources[i], &st) != 0 || !S_ISREG(st.st_mode)) {
            WarningMsg(nullptr, 0, "Can't access source file %s - it either doesn't exist or is not a normal file.",
                       m_sources[i]);
            return FALSE;
        }
        sizes.push_back(static_cast<ULONGLONG>(st.st_size));
        nTotal += static_cast<ULONGLONG>(st.st_size);
        const CString& dst = m_destinations[i];
        // A link at the destination is followed, as every write of the program follows one: the
        // copy replaces the file it names, and the link stays. Not one that another user made in
        // a shared folder, nor a loop of links.
        CString refused;
        const CString reached = ResolveLinkTarget(dst, &refused);
        if (reached.IsEmpty()) {
            CString text;
            if (errno == EACCES)
                CFileException(CFileException::accessDenied, errorLinkOfAnotherUser, refused).GetErrorMessage(text);
            else
                text = FormatFileError(EFileErrorOp::openWrite, refused, ELOOP);
            WarningMsg(nullptr, 0, "%s", text);
            return FALSE;
        }
        if (lstat(reached, &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                WarningMsg(nullptr, 0, "%s exists but is not a normal file.", dst);
                return FALSE;
            }
            if (m_bAskOverwrite &&
                !YesNoMsgDefaultNo(nullptr, 0, "%s already exists.\n\nDo you want to overwrite it?", dst))
                return FALSE;
        }
    }
    return TRUE;
}

BOOL CCopyFiles::CopyOne(int i, ULONGLONG nSize, ULONGLONG nTotal, ULONGLONG& nDone, CProgressDisplay* pProgress,
                         BYTE* pBuffer)
{
    const CString& src = m_sources[i];
    const CString& dst = m_destinations[i];
    if (pProgress) {
        CString message;
        message.Format("Copying\n   %s\nto\n   %s", src, dst);
        pProgress->SetMessage(message);
    }
    CTime modified;
    if (!GetFileTimes(src, nullptr, nullptr, &modified)) {
        ReportFailure(EFileErrorOp::openRead, src, errno, FALSE);
        return FALSE;
    }
    CFile in;
    CFileException error;
    if (!in.Open(src, CFile::modeRead | CFile::typeBinary, &error)) {
        ReportFailure(EFileErrorOp::openRead, src, ErrnoOf(error), FALSE);
        return FALSE;
    }
    CSaveTempFile out;
    try {
        out.Create(dst);
    } catch (CFileException& e) {
        ReportFailure(EFileErrorOp::openWrite, dst, ErrnoOf(e), TRUE);
        return FALSE;
    }
    ULONGLONG nCopied = 0;
    while (nCopied < nSize) {
        if (pProgress && pProgress->PumpMessages())
            return FALSE;  // cancelled: the temporary file goes with `out`
        const UINT nBlock = static_cast<UINT>(nSize - nCopied < kBlockSize ? nSize - nCopied : kBlockSize);
        UINT nRead = 0;
        try {
            nRead = in.Read(pBuffer, nBlock);
        } catch (CFileException& e) {
            ReportFailure(EFileErrorOp::read, src, ErrnoOf(e), FALSE);
            return FALSE;
        }
        if (nRead != nBlock) {
            // The source shrank while it was copied: the copy would be short.
            ReportFailure(EFileErrorOp::read, src, EIO, FALSE);
            return FALSE;
        }
        try {
            out.GetFile().Write(pBuffer, nRead);
        } catch (CFileException& e) {
            ReportFailure(EFileErrorOp::write, dst, ErrnoOf(e), TRUE);
            return FALSE;
        }
        nCopied += nRead;
        nDone += nRead;
        if (pProgress)
            pProgress->SetRange(ProgressUnits(nDone, nTotal), ProgressUnits(nTotal, nTotal));
    }
    in.Abort();
    // The time is set before the copy takes the destination's name, so a copy that cannot
    // carry its time never replaces the file that was there.
    if (!SetFileModifiedTime(out.GetFilePath(), modified)) {
        ReportFailure(EFileErrorOp::setTime, dst, errno, FALSE);
        return FALSE;
    }
    try {
        if (!m_commit)
            out.CommitReplace(dst);
        else if (!m_commit(out, dst))
            return FALSE;
    } catch (CFileException& e) {
        // A rename names the file it could not rename; the rest is the copy's own end.
        if (e.m_op == EFileOp::rename && !e.m_strFileName.IsEmpty())
            ReportFailure(EFileErrorOp::rename, e.m_strFileName, ErrnoOf(e), FALSE);
        else
            ReportFailure(EFileErrorOp::close, dst, ErrnoOf(e), TRUE);
        return FALSE;
    }
    return TRUE;
}

BOOL CCopyFiles::CopyAll(CWnd* pParent, LPCTSTR pszHeading, UINT nIconId)
{
    std::unique_ptr<CProgressDisplay> pProgress;
    if (pParent) {
        pProgress = NewProgressDisplay();
        if (pProgress)
            pProgress->Start(pParent, nIconId, pszHeading, kProgressStyle);
    }
    return CopyAll(pProgress.get());
}

BOOL CCopyFiles::CopyAll(CProgressDisplay* pProgress)
{
    if (GetCount() == 0)
        return FALSE;
    ULONGLONG nTotal = 0;
    std::vector<ULONGLONG> sizes;
    if (!CheckPairs(nTotal, sizes))
        return FALSE;
    if (pProgress)
        pProgress->SetRange(0, ProgressUnits(nTotal, nTotal));
    auto pBuffer = std::make_unique<BYTE[]>(kBlockSize);
    ULONGLONG nDone = 0;
    int nCopied = 0;
    while (nCopied < GetCount() && CopyOne(nCopied, sizes[nCopied], nTotal, nDone, pProgress, pBuffer.get()))
        ++nCopied;
    if (nCopied == GetCount())
        return TRUE;
    if (m_bRemoveCopiesOnFailure) {
        for (int i = 0; i < nCopied; ++i)
            DeleteFile(m_destinations[i]);
    }
    return FALSE;
}

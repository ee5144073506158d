/*
 * Loads or saves an object through an archive while a display shows the progress, and turns a
 * failure into a message for the user. SerializeWithProgress leads: it opens the source or a
 * temporary save file, builds the archive, runs the object's Serialize, closes in a fixed order
 * and backs out on an exception. The archive's progress callbacks make, update and drop the
 * display, and a cancel there travels the same failure path as an error. The message is built in
 * layers, first the detail, then the header, then the box, and an empty text at one layer silences
 * those above it.
 */
#include "database/ArchiveWithProgress.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringTable.h"
#include "platform/base/TempFile.h"

#include "resources/storage/ids/RegisterLoadErrors.h"

#include "foundation/MsgBox.h"
#include "foundation/PromptException.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"

#include <cstdarg>

namespace {
// An id that cannot be loaded gives an empty text, which GetSaveLoadErrorDetail passes on as
// "nothing to show".
CString LoadPrompt(UINT nId)
{
    CString text;
    if (!AfxLoadString(nId, text))
        text.Empty();
    return text;
}
}  // namespace

CArchiveWithProgressDlg::CArchiveWithProgressDlg(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : CArchive(pFile, nMode, nBufSize, lpBuf)
{}

CArchiveWithProgressDlg::~CArchiveWithProgressDlg() = default;

void CArchiveWithProgressDlg::SetProgressMessageId(UINT nId)
{
    // The display exists only between OnBeginProgress and OnEndProgress, and not at all when
    // progress is off. A message set outside that time is dropped, not kept for later.
    if (m_pProgress)
        m_pProgress->SetMessageId(nId);
}

void CArchiveWithProgressDlg::SetProgressMessage(LPCTSTR lpszMessage)
{
    if (m_pProgress)
        m_pProgress->SetMessage(lpszMessage);
}

void CArchiveWithProgressDlg::OnBeginProgress(int nDone, int nTotal)
{
    // Without a display the later callbacks find a null pointer and only restore the wait cursor.
    if (nTotal < 1 || m_bNoProgress)
        return;
    m_pProgress = NewProgressDisplay();
    if (m_pProgress) {
        // The range goes in before Start, so the display already has its position when it is
        // started.
        m_pProgress->SetRange(nDone, nTotal);
        // An id set by the caller wins; 0 means choose by direction, so loading takes 1506 and
        // saving 1509.
        const UINT id = m_nProgressId ? m_nProgressId : static_cast<UINT>(IsLoading() ? idLoading : idSaving);
        m_pProgress->Start(m_pParent, id, m_strMessage, styleProgress);
    }
    if (m_restoreWaitCursor)
        m_restoreWaitCursor();
}

void CArchiveWithProgressDlg::OnProgress(int nDone, int nTotal)
{
    if (m_pProgress) {
        m_pProgress->SetRange(nDone, nTotal);
        // A nonzero result means that the user cancelled. The exception unwinds through the
        // object's Serialize to the handler in SerializeWithProgress, which discards a
        // half-written save file.
        if (m_pProgress->PumpMessages())
            AfxThrowUserException();
    }
    if (m_restoreWaitCursor)
        m_restoreWaitCursor();
}

void CArchiveWithProgressDlg::OnEndProgress()
{
    m_pProgress.reset();
}

// The text is only stored here and reaches the display in OnBeginProgress, so it must be set
// before the progress begins.
void CArchiveWithProgressDlg::SetMessageF(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    m_strMessage.FormatV(pszFormat, args);
    va_end(args);
}

void CArchiveWithProgressDlg::SetMessageF(UINT nFormatId, ...)
{
    // The format comes from the string table, so the arguments must match the placeholders of that
    // string.
    const CString format = LoadPrompt(nFormatId);
    va_list args;
    va_start(args, nFormatId);
    m_strMessage.FormatV(format, args);
    va_end(args);
}

// ---- Reporting -----------------------------------------------------------------------------------

UINT GetStandardErrorPrompt(CException* e, BOOL bSaving, UINT nDefaultId, UINT nOtherFileErrorId)
{
    // Only causes that say the bytes do not make sense become "invalid format"; the other archive
    // causes keep the caller's default prompt.
    if (auto* pArchive = dynamic_cast<CArchiveException*>(e)) {
        switch (pArchive->m_cause) {
        case CArchiveException::endOfFile:
        case CArchiveException::badIndex:
        case CArchiveException::badClass:
        case CArchiveException::badSchema:
            return AFX_IDP_FAILED_INVALID_FORMAT;
        default:
            return nDefaultId;
        }
    }
    if (auto* pFile = dynamic_cast<CFileException*>(e)) {
        switch (pFile->m_cause) {
        case CFileException::fileNotFound:
        case CFileException::badPath:
            return AFX_IDP_FAILED_INVALID_PATH;
        case CFileException::diskFull:
            return AFX_IDP_FAILED_DISK_FULL;
        case CFileException::accessDenied:
            // One cause, two prompts: the direction decides whether reading or writing was
            // refused.
            return bSaving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
        default:
            return nOtherFileErrorId;
        }
    }
    return nDefaultId;
}

namespace {
// The step of a file error, with its file and the system's reason: "Failed to write file ...
// to disk (Input/output error)"; "the file" where it is the one the message names already; the
// reason alone when the step or the file is not known.
CString DescribeFileError(const CFileException& e, const CString& path)
{
    const CString reason = SystemErrorText(e.m_lOsError);
    // Without a file name none of the sentences below could be filled, so the system's reason has
    // to stand alone.
    if (e.m_strFileName.IsEmpty())
        return reason;
    // Not a step that failed: the program does not write there (the exception says why).
    if (e.m_lOsError == errorLinkOfAnotherUser) {
        CString text;
        e.GetErrorMessage(text);
        return text;
    }
    const CString file = e.m_strFileName == path ? CString("the file") : "file " + e.m_strFileName;
    LPCTSTR format = nullptr;
    CString what = file;
    switch (e.m_op) {
    case EFileOp::read:
        format = "Failed to read from %s (%s)";
        break;
    case EFileOp::write:
        format = "Failed to write to %s (%s)";
        break;
    case EFileOp::fsync:
        format = "Failed to write %s to disk (%s)";
        break;
    case EFileOp::close:
        format = "Failed to close %s (%s)";
        break;
    case EFileOp::rename:
        format = "Failed to rename the new file to %s (%s)";
        // The bare name is used here and for create, because these sentences speak of the place
        // the new file was meant for, not of the file that failed.
        what = e.m_strFileName;
        break;
    case EFileOp::create:
        format = "Failed to make a new file beside %s (%s)";
        what = e.m_strFileName;
        break;
    case EFileOp::none:
        return reason;
    }
    CString text;
    // Terms are expanded in the format alone, before the name and reason go in, so those two are
    // shown as they are.
    text.Format(ExpandTerms(format), what.GetString(), reason.GetString());
    return text;
}

// What a file that could not be read is, after the prompt of its archive error.
CString DescribeArchiveError(const CArchiveException& e)
{
    // A whole file whose count says more than follows ends too soon as well as one cut short.
    return ExpandTerms(e.m_cause == CArchiveException::endOfFile
                           ? "The file ends before all that it says it holds: a count in it is wrong, it was cut "
                             "short, or it is not a file of this kind."
                           : "The file is damaged, or it is not a file of this kind.");
}
}  // namespace

CString GetSaveLoadErrorDetail(LPCTSTR pszPath, CException* e, BOOL bSaving, UINT nDefaultId)
{
    if (!e || dynamic_cast<CUserException*>(e))
        return CString();
    const CString path(pszPath ? pszPath : "");
    UINT nId = nDefaultId;
    CString detail;
    // The most specific source comes first: a prompt exception brings its own text, a file error
    // with a system code is described by its step, and the rest get a standard prompt.
    if (auto* pPrompt = dynamic_cast<CPromptException*>(e)) {
        // The path must be in the exception before its message is asked for on the next line.
        pPrompt->m_strFilePath = path;
        // A prompt exception without a text stays silent; it does not fall back to the default
        // prompt.
        if (!pPrompt->GetErrorMessage(detail) || detail.IsEmpty())
            return CString();
    } else if (auto* pFile = dynamic_cast<CFileException*>(e); pFile && pFile->m_lOsError > 0)
        detail = DescribeFileError(*pFile, path);
    else
        nId = GetStandardErrorPrompt(e, bSaving, nDefaultId, nDefaultId);
    // A file error whose description came out empty also lands here, with nId still the caller's
    // default.
    if (detail.IsEmpty()) {
        detail = LoadPrompt(nId);
        // The path is put in by replacement, not by Format, so a percent sign in a file name stays
        // plain text.
        detail.Replace("%1", path);
        // The extra sentence judges the content of a file that was read, so it is left out when
        // saving. An empty prompt stays empty, which keeps the box from appearing.
        if (auto* pArchive = dynamic_cast<CArchiveException*>(e); pArchive && !bSaving && !detail.IsEmpty())
            detail += " " + DescribeArchiveError(*pArchive);
    }
    return detail;
}

// For the path "a.dat" and a read error on that same file the result is "Error loading a.dat.
// Failed to read from the file (Input/output error)".
CString GetSaveLoadErrorText(LPCTSTR pszPath, CException* e, BOOL bSaving, UINT nDefaultId)
{
    const CString detail = GetSaveLoadErrorDetail(pszPath, e, bSaving, nDefaultId);
    if (detail.IsEmpty())
        return CString();
    CString header;
    header.Format(bSaving ? "Error saving %s." : "Error loading %s.", pszPath ? pszPath : "");
    return header + " " + detail;
}

void ReportSaveLoadError(LPCTSTR pszPath, CException* e, BOOL bSaving, UINT nDefaultId, LPCTSTR pszCaption)
{
    const CString text = GetSaveLoadErrorText(pszPath, e, bSaving, nDefaultId);
    if (text.IsEmpty())
        return;
    // SerializeWithProgress passes an empty caption when it has no document; it is made null here
    // so that both cases reach the box alike.
    DispatchMessageBox(text, pszCaption && *pszCaption ? pszCaption : nullptr, MB_OK | MB_ICONEXCLAMATION, nDefaultId,
                       0, 0, nullptr);
}

// ---- Serialising ---------------------------------------------------------------------------------

BOOL SerializeWithProgress(BOOL bSaving, LPCTSTR pszPath, CRegDoc* pDoc, CObject* pObject, CFile* pFile,
                           CArchive* pArchive, BOOL bNoProgress, LPCTSTR pszMessageFormat, UINT nProgressId)
{
    const CString path(pszPath ? pszPath : "");
    const CString caption = pDoc ? pDoc->GetFileTypeName() : CString();
    // At most one of these two is set, by direction. A file given by the caller sets neither, so
    // it is not closed, committed or aborted here. Both are declared before the archive, which is
    // therefore destroyed first, while its file still exists.
    std::unique_ptr<CFile> ownFile;
    std::unique_ptr<CSaveTempFile> saveFile;

    if (!pFile) {
        // What saves of this file that were killed left beside it goes first.
        if (pDoc)
            pDoc->HandleStaleSaveFiles(path);
        else
            CSaveTempFile::RemoveStale(path);
        // Opening has its own handler because no archive exists yet that would have to be aborted.
        try {
            if (bSaving) {
                saveFile = std::make_unique<CSaveTempFile>();
                saveFile->Create(path, FALSE);  // the stale files were handled just above
                pFile = &saveFile->GetFile();
            } else {
                ownFile = std::make_unique<CFile>();
                CFileException error;
                // Open reports through the error object instead of throwing; throwing it here
                // leads to the same handler as a failed Create.
                if (!ownFile->Open(path, CFile::modeRead | CFile::shareDenyWrite, &error))
                    throw error;
                pFile = ownFile.get();
            }
        } catch (CException& e) {
            ReportSaveLoadError(path, &e, bSaving, bSaving ? AFX_IDP_INVALID_FILENAME : AFX_IDP_FAILED_TO_OPEN_DOC,
                                caption);
            return FALSE;
        }
    }

    std::unique_ptr<CArchiveWithProgressDlg> ownArchive;
    CArchive* ar = pArchive;
    // An archive given by the caller keeps its own settings: the message format, the progress id
    // and bNoProgress apply only to one made here.
    if (!ar) {
        // With bNoFlushOnDelete the destructor writes nothing, so after a failure no buffered
        // bytes follow; on success the explicit Close below has to flush them.
        ownArchive = std::make_unique<CArchiveWithProgressDlg>(
            pFile, (bSaving ? CArchive::store : CArchive::load) | CArchive::bNoFlushOnDelete, 4096);
        // A caller's format gets the path as its single argument, so it may hold one %s and no
        // other placeholder.
        if (pszMessageFormat)
            ownArchive->m_strMessage.Format(pszMessageFormat, path.GetString());
        else
            ownArchive->SetMessageF(bSaving ? IDS_PROGRESS_SAVING : IDS_PROGRESS_LOADING, path.GetString());
        // Both must be set before BeginProgress, since OnBeginProgress reads them.
        ownArchive->m_nProgressId = nProgressId;
        ownArchive->m_bNoProgress = bNoProgress;
        ar = ownArchive.get();
    }

    try {
        ar->BeginProgress(pObject);
        // A file is taken into memory at once (a copy of its bytes) and read from there: the
        // records stay where they lie in it until they are used (a register's clusters point
        // into it).
        if (!bSaving && !pArchive)
            ar->ReadRestIntoImage();
        pObject->Serialize(*ar);
        // Close writes out the last buffered bytes, so it must come before CommitReplace;
        // otherwise the new file would take the old one's place without its end.
        ar->Close();
        if (saveFile)
            saveFile->CommitReplace(path);
        else if (ownFile)
            ownFile->Close();
    } catch (CException& e) {
        // The archive lets go first, so that it no longer works on a file that is then discarded
        // or aborted.
        ar->Abort();
        if (saveFile)
            saveFile->Discard();
        if (ownFile)
            ownFile->Abort();
        // An exception raised while reporting is swallowed, so the caller still gets FALSE.
        try {
            // What went wrong while a document was read is the document's report: the message
            // as it stands, without the path in front.
            if (pDoc && !bSaving)
                pDoc->ReportSaveLoadException(path, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
            else
                ReportSaveLoadError(path, &e, bSaving,
                                    bSaving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC, caption);
        } catch (...) {}
        return FALSE;
    }
    return TRUE;
}

BOOL LoadWithProgress(LPCTSTR pszPath, CRegDoc* pDoc, CObject* pObject, LPCTSTR pszMessageFormat, UINT nProgressId)
{
    return SerializeWithProgress(FALSE, pszPath, pDoc, pObject, nullptr, nullptr, FALSE, pszMessageFormat, nProgressId);
}

BOOL SaveWithProgress(LPCTSTR pszPath, CRegDoc* pDoc, CObject* pObject, CFile* pFile, CArchive* pArchive,
                      BOOL bNoProgress)
{
    // The null format and the id 0 select the standard saving text and idSaving.
    return SerializeWithProgress(TRUE, pszPath, pDoc, pObject, pFile, pArchive, bNoProgress, nullptr, 0);
}

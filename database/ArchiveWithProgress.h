// Reading or writing a whole database through an archive that drives a progress display, and
// the two entry points that open the file, run an object's Serialize and report failures.
//
// The display is a window of the window layer, known here only by its interface
// (foundation/ProgressDisplay.h).
#pragma once

#include "platform/base/Archive.h"
#include "platform/base/String.h"

#include "foundation/ProgressDisplay.h"

#include <functional>
#include <memory>

class CException;
class CFile;
class CObject;
class CRegDoc;
class CWnd;

class CArchiveWithProgressDlg : public CArchive {
public:
    enum { idLoading = 1506, idSaving = 1509, styleProgress = 0x5C };

    CArchiveWithProgressDlg(CFile* pFile, UINT nMode, int nBufSize = nDefaultBufSize, void* lpBuf = nullptr);
    ~CArchiveWithProgressDlg() override;

    void SetProgressMessageId(UINT nId) override;
    void SetProgressMessage(LPCTSTR lpszMessage) override;
    void OnBeginProgress(int nDone, int nTotal) override;
    // Raises the user exception when the user cancelled in the display.
    void OnProgress(int nDone, int nTotal) override;
    void OnEndProgress() override;

    void SetMessageF(LPCTSTR pszFormat, ...);
    void SetMessageF(UINT nFormatId, ...);

    // Restores the wait cursor after each update when set.
    std::function<void()> m_restoreWaitCursor;
    CWnd* m_pParent = nullptr;
    std::unique_ptr<CProgressDisplay> m_pProgress;
    CString m_strMessage;
    BOOL m_bNoProgress = FALSE;
    UINT m_nProgressId = 0;
};

// Opens the file (when none is given), makes an archive (when none is given), serialises the
// object and reports any failure (captioned with the document's file type name); TRUE on
// success. Saving without a given file writes a new
// file beside the path and puts it in the path's place only when everything was written, so
// a failure leaves the old file as it was (save rules 1 to 6, FileFormat.h).
BOOL SerializeWithProgress(BOOL bSaving, LPCTSTR pszPath, CRegDoc* pDoc, CObject* pObject, CFile* pFile,
                           CArchive* pArchive, BOOL bNoProgress, LPCTSTR pszMessageFormat, UINT nProgressId);
BOOL LoadWithProgress(LPCTSTR pszPath, CRegDoc* pDoc, CObject* pObject, LPCTSTR pszMessageFormat = nullptr,
                      UINT nProgressId = 0);
BOOL SaveWithProgress(LPCTSTR pszPath, CRegDoc* pDoc, CObject* pObject, CFile* pFile = nullptr,
                      CArchive* pArchive = nullptr, BOOL bNoProgress = FALSE);
// "Error saving %s." or "Error loading %s." and what went wrong, in a warning box with the
// caption (null or empty: the program's name); nothing for a user cancel or a load error whose
// text is empty.
void ReportSaveLoadError(LPCTSTR pszPath, CException* e, BOOL bSaving, UINT nDefaultId, LPCTSTR pszCaption = nullptr);
// The prompt of the class library's report of an archive or file error: the invalid format, a
// path, a full disk or access denied, nOtherFileErrorId for other file errors, else the default.
UINT GetStandardErrorPrompt(CException* e, BOOL bSaving, UINT nDefaultId, UINT nOtherFileErrorId);
// What went wrong, without the header (empty when nothing is shown).
CString GetSaveLoadErrorDetail(LPCTSTR pszPath, CException* e, BOOL bSaving, UINT nDefaultId);
// The text ReportSaveLoadError shows (empty when it shows nothing).
CString GetSaveLoadErrorText(LPCTSTR pszPath, CException* e, BOOL bSaving, UINT nDefaultId);

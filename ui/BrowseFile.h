// Choosing files: the program's file dialog for a kind of file, the browse button placed
// after a file-name edit, and the exchange and checks of such an edit.
#pragma once

#include "platform/window/CommonDialogs.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "foundation/FileKinds.h"

class CBrowseFileButton;

// "Pictures (*.jpg;*.bmp...)|*.jpg;*.bmp...|All files (*.*)|*.*||" for a kind (a group kind
// lists all its kinds; the kind "any file" only the last entry).
CString MakeFileKindFilter(int nFileKind);
// A short name of the kind ("Pictures", "Breeding databases" ...).
CString GetFileKindDescription(int nFileKind);

class CBrowseFileDlg : public CFileDialog {
    DECLARE_DYNAMIC(CBrowseFileDlg)
public:
    CBrowseFileDlg(BOOL bOpen, LPCTSTR lpszTitle, int nFileKind, LPCTSTR lpszInitialFolder, LPCTSTR lpszInitialFile,
                   DWORD dwFlags, CWnd* pParent = nullptr, CBrowseFileButton* pButton = nullptr);
    CString GetChosenPath() const { return GetPathName(); }

    CString m_strTitle;
    CString m_strInitialFile;
    CString m_strInitialFolder;
    CString m_strFilter;
    CString m_strDefExt;
    CBrowseFileButton* m_pButton;
};

class CBrowseFileButton : public CButton {
    DECLARE_DYNAMIC(CBrowseFileButton)
public:
    CBrowseFileButton();

    // Makes the button right after the edit, in the tab order too; FALSE when it cannot.
    BOOL CreateAfter(CWnd* pEdit, UINT nID);
    // The edit it belongs to.
    CWnd* GetEdit() const;

    // Opens the file dialog at the edit's name; a chosen file goes into the edit.
    void OnClicked();

    CString m_strTitle;
    CString m_strInitialFile;
    CString m_strInitialFolder;
    CString m_strHint;
    CArray<int, int> m_fileKinds;  // the first one gives the filter; none: any file
    DWORD m_dwFlags;
    BOOL m_bOpen = TRUE;

protected:
    DECLARE_MESSAGE_MAP()

private:
    HWND m_hEdit = nullptr;
};

// Creates the browse button after the edit once, with its hint, the dialog's title and the
// file kind; exchanges nothing else.
void DDX_BrowseFileButton(CDataExchange* pDX, int nIDEdit, CBrowseFileButton& button, DWORD dwFlags,
                          LPCTSTR lpszHint = nullptr, LPCTSTR lpszTitle = nullptr, int nFileKind = FILEKIND_ALL);

enum : UINT {
    DDVFN_REQUIRED = 0x01,      // an empty name is refused
    DDVFN_FORWRITING = 0x02,    // the file will be written: an existing one asks first
    DDVFN_ASKIFMISSING = 0x80,  // a name that does not exist asks whether to go on
};
// Exchanges a file name (at most 32767 characters) and, when saving, checks it; the
// messages name the description ("file" when none is given) and the name in quotes.
void DDV_FileName(CDataExchange* pDX, int nIDC, CString& name, int nFileKind, UINT nFlags,
                  LPCTSTR lpszDescription = nullptr);
template <typename... A>
void DDV_FileNameFmt(CDataExchange* pDX, int nIDC, CString& name, int nFileKind, UINT nFlags, LPCTSTR lpszFormat,
                     const A&... args)
{
    CString description;
    if (lpszFormat)
        description.Format(lpszFormat, args...);
    DDV_FileName(pDX, nIDC, name, nFileKind, nFlags, description);
}

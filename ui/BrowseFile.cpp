/*
 * Lets the user pick a file by kind and checks file names typed into dialogs. The kind numbers are
 * turned into descriptions and filter strings for the file dialog. DDX_BrowseFileButton sets up a
 * "..." button beside an edit, once per button; a click opens CBrowseFileDlg on the edit's present
 * text and writes the chosen path back. DDV_FileName exchanges the edit's text separately and
 * applies the rules in its flags.
 */
#include "ui/BrowseFile.h"

#include "platform/base/FileSystem.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/window/DestroyOnDlgOrMsgBox.h"

#include "ui/MyDialog.h"

#include <algorithm>

namespace {

const char* KindName(int kind)
{
    switch (kind) {
    case FILEKIND_DATABASE:
        return "Breeding databases";
    case FILEKIND_LOOKUP:
        return "Lookup data files";
    case FILEKIND_EMF:
        return "Enhanced metafiles";
    case FILEKIND_WMF:
        return "Metafiles";
    case FILEKIND_JPEG:
        return "JPEG pictures";
    case FILEKIND_PNG:
        return "PNG pictures";
    case FILEKIND_TGF:
        return "Protected pictures";
    case FILEKIND_BMP:
        return "Bitmaps";
    case FILEKIND_HTML:
        return "Web pages";
    case FILEKIND_CSV:
        return "Comma-separated files";
    case FILEKIND_GEDCOM:
        return "GEDCOM files";
    case FILEKIND_XML:
        return "Exchange files";
    case FILEKIND_ICON:
        return "Icons";
    case FILEKIND_GENETICS:
        return "Gene configurations";
    case FILEKIND_TEXT:
        return "Text files";
    case FILEKIND_ERRORLOG:
        return "Error logs";
    case FILEKIND_PDF:
        return "PDF documents";
    case FILEKIND_HELP:
        return "Help files";
    case FILEKIND_WEBDB:
        return "Web database files";
    case FILEKIND_BACKUP:
        return "Backups";
    case FILEKIND_PICTURES:
        return "Pictures";
    case FILEKIND_SAVEBITMAP:
        return "Pictures";
    // Takes in FILEKIND_ALL and any number without a case of its own.
    default:
        return "All files";
    }
}

// "*.jpg;*.jpe;*.jpeg" of one kind.
CString Patterns(int kind)
{
    CStringArray exts;
    SplitString(GetFileExtensionText(kind), exts, ',');
    CString out;
    for (INT_PTR i = 0; i < exts.GetSize(); ++i) {
        if (!out.IsEmpty())
            out += ";";
        out += "*." + exts[i];
    }
    return out;
}

}  // namespace

CString GetFileKindDescription(int nFileKind)
{
    return KindName(nFileKind);
}

// Builds pairs of description and patterns, parted by bars and closed by a double bar. JPEG
// patterns of "*.jpg;*.jpe;*.jpeg" give "JPEG pictures (*.jpg;*.jpe;*.jpeg)|*.jpg;*.jpe;*.jpeg|All
// files (*.*)|*.*||". A kind outside 1 to FILEKIND_ALL - 1 gets the "All files" pair alone.
CString MakeFileKindFilter(int nFileKind)
{
    CString filter;
    if (nFileKind >= 1 && nFileKind < FILEKIND_ALL) {
        CString patterns;
        CArray<EFileExtension, EFileExtension> kinds;
        GetFileKindExtensions(nFileKind, kinds);
        // A kind that yields no list of member kinds uses its own extensions; otherwise the
        // members' patterns are joined with semicolons.
        if (kinds.GetSize() == 0)
            patterns = Patterns(nFileKind);
        for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
            if (!patterns.IsEmpty())
                patterns += ";";
            patterns += Patterns(kinds[i]);
        }
        // A pattern with "?" names no definite extension, so it gets no entry of its own.
        if (!patterns.IsEmpty() && patterns.Find('?') < 0)
            filter = CString(KindName(nFileKind)) + " (" + patterns + ")|" + patterns + "|";
    }
    return filter + "All files (*.*)|*.*||";
}

// ---- CBrowseFileDlg ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBrowseFileDlg, CFileDialog)

CBrowseFileDlg::CBrowseFileDlg(BOOL bOpen, LPCTSTR lpszTitle, int nFileKind, LPCTSTR lpszInitialFolder,
                               LPCTSTR lpszInitialFile, DWORD dwFlags, CWnd* pParent, CBrowseFileButton* pButton)
    : CFileDialog(bOpen, nullptr, lpszInitialFile, dwFlags, MakeFileKindFilter(nFileKind),
                  pParent ? GetNonFloatingWindow(pParent) : nullptr),
      m_strTitle(lpszTitle ? lpszTitle : ""), m_strInitialFile(lpszInitialFile ? lpszInitialFile : ""),
      m_strInitialFolder(lpszInitialFolder ? lpszInitialFolder : ""), m_pButton(pButton)
{
    m_strFilter = MakeFileKindFilter(nFileKind);
    if (nFileKind >= 1 && nFileKind < FILEKIND_PICTURES)
        m_strDefExt = GetFileExtensionText(nFileKind, TRUE);
    if (!m_strDefExt.IsEmpty() && m_strDefExt != "???")
        SetDefExt(m_strDefExt);
    // m_ofn holds bare pointers into the member strings, so these must not change until the dialog
    // has closed.
    if (!m_strTitle.IsEmpty())
        m_ofn.lpstrTitle = m_strTitle;
    if (!m_strInitialFolder.IsEmpty())
        m_ofn.lpstrInitialDir = m_strInitialFolder;
}

// ---- CBrowseFileButton -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBrowseFileButton, CButton)

BEGIN_MESSAGE_MAP(CBrowseFileButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CBrowseFileButton::OnClicked)
END_MESSAGE_MAP()

CBrowseFileButton::CBrowseFileButton() : m_dwFlags(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY) {}

// Places the button beside the edit and returns TRUE at once if it already exists. Without an edit
// window or a parent nothing is made and the result is FALSE.
BOOL CBrowseFileButton::CreateAfter(CWnd* pEdit, UINT nID)
{
    if (GetSafeHwnd())
        return TRUE;
    if (!pEdit || !pEdit->GetSafeHwnd() || !pEdit->GetParent())
        return FALSE;
    CWnd* parent = pEdit->GetParent();
    CRect r;
    pEdit->GetWindowRect(&r);
    // Create takes the parent's client coordinates, while GetWindowRect gives screen ones.
    parent->ScreenToClient(&r);
    const int h = r.Height();
    // The button starts 2 pixels right of the edit and is 4 wider than it is high, but at least 20
    // wide: an edit 22 high gives 26, one 12 high gives 20.
    CRect button(r.right + 2, r.top, r.right + 2 + std::max(h + 4, 20), r.bottom);
    DWORD style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON;
    // Visibility here, and the enabled state below, are copied from the edit at this moment only;
    // later changes to the edit are not followed.
    if (pEdit->IsWindowVisible())
        style |= WS_VISIBLE;
    if (!Create("...", style, button, parent, nID))
        return FALSE;
    // A new child window starts with the system font, so it is given the parent's.
    SendMessage(WM_SETFONT, WPARAM(parent->SendMessage(WM_GETFONT)), FALSE);
    // Right after the edit in the tab order.
    SetWindowPos(pEdit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EnableWindow(pEdit->IsWindowEnabled());
    m_hEdit = pEdit->GetSafeHwnd();
    return TRUE;
}

CWnd* CBrowseFileButton::GetEdit() const
{
    // The handle is kept rather than a CWnd pointer, because FromHandle may return a temporary
    // object. IsWindow catches an edit that has been destroyed since.
    return m_hEdit && ::IsWindow(m_hEdit) ? CWnd::FromHandle(m_hEdit) : nullptr;
}

// Text in the edit takes precedence over m_strInitialFile, and only the first entry of m_fileKinds
// is used for the filter.
void CBrowseFileButton::OnClicked()
{
    CWnd* edit = GetEdit();
    CString current = m_strInitialFile;
    if (edit) {
        CString text;
        edit->GetWindowText(text);
        TrimString(text);
        if (!text.IsEmpty())
            current = text;
    }
    int kind = m_fileKinds.GetSize() > 0 ? m_fileKinds[0] : FILEKIND_ALL;
    CString folder = m_strInitialFolder;
    // A name with a "/" supplies its own folder, which replaces m_strInitialFolder, and the dialog
    // gets the bare file name. A name without one keeps the initial folder.
    if (!current.IsEmpty() && current.Find('/') >= 0) {
        folder = GetPathFolder(current);
        current = GetPathName(current);
    }
    CBrowseFileDlg dlg(m_bOpen, m_strTitle, kind, folder, current, m_dwFlags, GetParent(), this);
    if (dlg.DoModal() != IDOK)
        return;
    if (edit) {
        edit->SetWindowText(dlg.GetChosenPath());
        // Sends the parent the notification that typing would cause, so its EN_CHANGE handling
        // sees the new path.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(edit->GetDlgCtrlID(), EN_CHANGE), LPARAM(m_hEdit));
        edit->SetFocus();
    }
}

void DDX_BrowseFileButton(CDataExchange* pDX, int nIDEdit, CBrowseFileButton& button, DWORD dwFlags, LPCTSTR lpszHint,
                          LPCTSTR lpszTitle, int nFileKind)
{
    // The exchange runs again on every load and save. Once the button has a window the call does
    // nothing, so flags, hint, title and kind are those of the first call.
    if (button.GetSafeHwnd() || !pDX || !pDX->m_pDlgWnd)
        return;
    CWnd* edit = pDX->m_pDlgWnd->GetDlgItem(nIDEdit);
    button.m_dwFlags = dwFlags;
    if (lpszHint)
        button.m_strHint = lpszHint;
    if (lpszTitle)
        button.m_strTitle = lpszTitle;
    button.m_fileKinds.RemoveAll();
    button.m_fileKinds.Add(nFileKind);
    // The button takes an id that the dialog does not use.
    UINT id = 0xE000 + UINT(nIDEdit & 0x0FFF);
    // The search starts from the low twelve bits of the edit's id: 0x1234 begins at 0xE234 and
    // moves to 0xE235 if that is taken. Edits that share those bits are kept apart by this loop.
    while (pDX->m_pDlgWnd->GetDlgItem(int(id)))
        ++id;
    button.CreateAfter(edit, id);
}

// ---- DDV_FileName ----------------------------------------------------------------------------

void DDV_FileName(CDataExchange* pDX, int nIDC, CString& name, int, UINT nFlags, LPCTSTR lpszDescription)
{
    // Marks the edit as the current control, so that Fail() returns the focus to it.
    pDX->PrepareEditCtrl(nIDC);
    HWND h = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (!pDX->m_bSaveAndValidate) {
        if (h) {
            ::SendMessage(h, EM_LIMITTEXT, 32767, 0);
            ::SetWindowText(h, name);
        }
        return;
    }
    CString text;
    if (h)
        CWnd::FromHandle(h)->GetWindowText(text);
    TrimString(text);
    CString description = lpszDescription && *lpszDescription ? lpszDescription : "file";
    // An empty field is accepted and stored unless DDVFN_REQUIRED is set. Fail() leaves by an
    // exception, so after a refusal name keeps its old value.
    if (text.IsEmpty()) {
        if (nFlags & DDVFN_REQUIRED) {
            WarningMsg(nullptr, 0, "%s must be given", description);
            pDX->Fail();
        }
        name = text;
        return;
    }
    CString named = description + " '" + text + "'";
    DWORD attributes = ::GetFileAttributes(text);
    // A missing file passes without a question unless DDVFN_ASKIFMISSING is set; then the default
    // answer, No, refuses it.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if ((nFlags & DDVFN_ASKIFMISSING) &&
            !YesNoMsgDefaultNo(nullptr, 0, "%s does not exist.\n\nDo you wish to continue?", named))
            pDX->Fail();
    } else if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) {
        // Folders and hidden or system files are refused whatever the flags say.
        WarningMsg(nullptr, 0, "%s is not a file.", named);
        pDX->Fail();
    } else if ((nFlags & DDVFN_FORWRITING) &&
               !YesNoMsgDefaultNo(nullptr, 0, "%s already exists.\n\nAre you sure you want to overwrite it?", named)) {
        pDX->Fail();
    }
    // Reached only when no test has failed; the trimmed text is stored.
    name = text;
}

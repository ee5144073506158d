/*
 * Asks whether to save a changed document and writes it through a temporary file. SaveModified
 * decides between saving, dropping and cancelling, and its FALSE tells the caller not to go on.
 * OnSaveDocument clears the modified flag only after the file is in place, which also resets the
 * mark for extensive changes.
 */
#include "ui/MyDocument.h"

#include "platform/base/Archive.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringTable.h"
#include "platform/base/TempFile.h"

BOOL AutomaticSaveFlag = FALSE;
CString DeferredOpenPath;

IMPLEMENT_DYNAMIC(CMyDocument, CDocument)

namespace {

constexpr UINT AFX_IDS_UNTITLED = 0xF003;       // "Untitled"
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF103;    // "Save changes to %1?"
constexpr UINT IDP_ASK_TO_SAVE_AGAIN = 0xF104;  // the second question

CString LoadOr(UINT nID, LPCTSTR fallback)
{
    // The fallback covers a string that is absent from the resources as well as an empty one.
    CString s;
    return AfxLoadString(nID, s) && !s.IsEmpty() ? s : CString(fallback);
}

CString FormatOne(const CString& format, const CString& name)
{
    CString s = format;
    s.Replace("%1", name);
    return s;
}

}  // namespace

void CMyDocument::SetModifiedFlag(BOOL bModified)
{
    CDocument::SetModifiedFlag(bModified);
    // Only clearing resets the mark; setting the modified flag leaves it alone.
    if (!bModified)
        SetExtensiveChanges(FALSE);
}

CString CMyDocument::GetNameForPrompt() const
{
    CString name = m_strPathName.IsEmpty() ? CString() : GetPathTitle(m_strPathName);
    if (name.IsEmpty())
        name = m_strTitle;
    if (name.IsEmpty())
        name = LoadOr(AFX_IDS_UNTITLED, "Untitled");
    return name;
}

BOOL CMyDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    const CString name = GetNameForPrompt();
    int answer = IDYES;
    if (!SaveWithoutPrompt())
        answer = AfxMessageBox(FormatOne(LoadOr(AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"), name),
                               MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    // Asked only after a No. Its answer replaces the first, so Cancel in either box ends at the
    // same test below.
    if (answer == IDNO && HasExtensiveChanges())
        answer = AfxMessageBox(
            FormatOne(LoadOr(IDP_ASK_TO_SAVE_AGAIN,
                             "You appear to have made extensive changes. In case you just clicked 'No' by mistake, "
                             "please confirm your selection.\n\nDo you want to save the changes to %1?"),
                      name),
            MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL)
        return FALSE;
    // A save that fails returns FALSE too, so the caller does not go on and lose the changes.
    if (answer == IDYES)
        return DoFileSave();
    return TRUE;
}

BOOL CMyDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // Declared outside the try block so that the handler can still discard it.
    CSaveTempFile temp;
    try {
        temp.Create(lpszPathName);
        CArchive ar(&temp.GetFile(), CArchive::store);
        Serialize(ar);
        // Closing flushes the archive's buffer into the file, so it must come before
        // CommitReplace. A failure up to this point leaves the document's existing file untouched.
        ar.Close();
        temp.CommitReplace(lpszPathName);
    } catch (CException& e) {
        temp.Discard();
        ReportSaveLoadException(lpszPathName, &e, TRUE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

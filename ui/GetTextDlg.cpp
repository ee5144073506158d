#include "ui/GetTextDlg.h"

#include "platform/base/StringTable.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/CharTables.h"
#include "foundation/MsgBox.h"

#include <string>

IMPLEMENT_DYNAMIC(CGetTextDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CGetTextDlg, CMyDialog)
    ON_EN_CHANGE(IDC_GET_TEXT_EDIT, &CGetTextDlg::OnTextChanged)
END_MESSAGE_MAP()

namespace {

// Whether the character (UTF-8) occurs in the set.
bool InSet(uint32_t cp, const CString& set)
{
    const char* p = set.GetString();
    const char* end = p + set.GetLength();
    while (p < end)
        if (Utf8::Decode(p, end) == cp)
            return true;
    return false;
}

}  // namespace

CGetTextDlg::CGetTextDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent) {}

CString CGetTextDlg::CheckText(const CString& text) const
{
    if (text.IsEmpty()) {
        if (m_bAllowEmpty)
            return CString();
        CString message;
        if (!AfxLoadString(m_nIDEmptyMessage, message) || message.IsEmpty())
            message = "You must enter some text in the box";
        return message;
    }
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    while (p < end) {
        const char* start = p;
        uint32_t cp = Utf8::Decode(p, end);
        bool refused = !m_strAllowed.IsEmpty() ? !InSet(cp, m_strAllowed) : InSet(cp, m_strForbidden);
        if (refused) {
            // The character as typed (it may take several bytes).
            CString ch(start, int(p - start));
            CString message;
            message.Format("You may not use the %s character here", ch);
            return message;
        }
    }
    return CString();
}

BOOL CGetTextDlg::OnInitDialog()
{
    SetDlgItemText(IDC_GET_TEXT_PROMPT, m_strPrompt);
    if (!m_strOKCaption.IsEmpty())
        SetDlgItemText(IDOK, m_strOKCaption);
    SendDlgItemMessage(IDC_GET_TEXT_EDIT, EM_LIMITTEXT, MAX_TEXT);
    BOOL r = CMyDialog::OnInitDialog();
    UpdateOKButton();
    return r;
}

void CGetTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GET_TEXT_EDIT, m_strText);
    if (pDX->m_bSaveAndValidate) {
        CString error = CheckText(m_strText);
        if (!error.IsEmpty()) {
            pDX->PrepareEditCtrl(IDC_GET_TEXT_EDIT);
            WarningMsg(nullptr, 0, "%s", error);
            pDX->Fail();
        }
    }
}

void CGetTextDlg::OnTextChanged()
{
    UpdateOKButton();
}

void CGetTextDlg::UpdateOKButton()
{
    CString text;
    GetDlgItemText(IDC_GET_TEXT_EDIT, text);
    CWnd* ok = GetDlgItem(IDOK);
    if (ok)
        ok->EnableWindow(CheckText(text).IsEmpty());
}

// ---- CMultilineTextEditDlg -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMultilineTextEditDlg, CMyDialog)

CMultilineTextEditDlg::CMultilineTextEditDlg(LPCTSTR lpszTitle, CWnd* pParent)
    : CMyDialog(IDD_MULTILINE_TEXT_EDIT, pParent)
{
    SetCaption(lpszTitle);
    m_nHelpId = 0;
}

BOOL CMultilineTextEditDlg::OnInitDialog()
{
    if (m_pFont && m_pFont->m_hObject)
        SendDlgItemMessage(IDC_MULTILINE_TEXT_EDIT, WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->m_hObject), TRUE);
    return CMyDialog::OnInitDialog();
}

void CMultilineTextEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MULTILINE_TEXT_EDIT, m_strText);
}

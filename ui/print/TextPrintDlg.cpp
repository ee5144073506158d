#include "ui/print/TextPrintDlg.h"

#include "resources/toolkit/ids/TextPrintDialog.h"

#include "foundation/window/ShellOpen.h"

IMPLEMENT_DYNAMIC(CTextPrintDlg, CTextPrintJobBaseDlg)

CTextPrintDlg::CTextPrintDlg(CRegDoc* pDoc, UINT nIDTemplate, CWnd* pParent)
    : CTextPrintJobBaseDlg(pDoc, nIDTemplate ? nIDTemplate : ChooseTemplate(kDefaultFlags), pParent),
      m_bTemplateGiven(nIDTemplate != 0)
{
    m_nPrintButtonId = IDC_TEXT_PRINT_PRINT;
}

UINT CTextPrintDlg::ChooseTemplate(int nFlags)
{
    const bool inform = (nFlags & (flagInform | flagClose)) != 0;
    const bool wide = (nFlags & flagWide) != 0;
    const bool help = (nFlags & flagHelp) != 0;
    if (inform)
        return help ? (wide ? IDD_TEXT_PRINT_WIDE : IDD_TEXT_PRINT) : (wide ? IDD_TEXT_INFORM_WIDE : IDD_TEXT_INFORM);
    return help ? (wide ? IDD_TEXT_ASK_WIDE_HELP : IDD_TEXT_ASK_HELP) : (wide ? IDD_TEXT_ASK_WIDE : IDD_TEXT_ASK);
}

void CTextPrintDlg::SetDisplayFlags(int nFlags)
{
    m_nDisplayFlags = nFlags;
    if (!m_bTemplateGiven) {
        m_lpszTemplateName = MAKEINTRESOURCE(ChooseTemplate(nFlags));
        m_nHelpId = ChooseTemplate(nFlags);
    }
}

void CTextPrintDlg::SetCaptionText(const CString& text)
{
    m_strHeading = text;
    if (GetSafeHwnd())
        SetDlgItemText(IDC_TEXT_PRINT_HEADING, text);
}

void CTextPrintDlg::SetText(const CString& text)
{
    m_strText = text;
    if (GetSafeHwnd()) {
        SetDlgItemText(IDC_TEXT_PRINT_TEXT, text);
        UpdatePrintButton();
    }
}

CString CTextPrintDlg::GetPrintHeaderLeft()
{
    return m_bPrintTitleSet ? m_strPrintTitle : GetCaption();
}

void CTextPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CTextPrintJobBaseDlg::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        SetDlgItemText(IDC_TEXT_PRINT_TEXT, m_strText);
        if (!m_strHeading.IsEmpty())
            SetDlgItemText(IDC_TEXT_PRINT_HEADING, m_strHeading);
    }
}

BOOL CTextPrintDlg::OnInitDialog()
{
    if (m_nDisplayFlags & flagNoCopy)
        if (CWnd* pCopy = GetDlgItem(IDC_TEXT_PRINT_COPY)) {
            pCopy->EnableWindow(FALSE);
            pCopy->ShowWindow(SW_HIDE);
        }
    BOOL bResult = CTextPrintJobBaseDlg::OnInitDialog();
    CWnd* pEdit = GetDlgItem(IDC_TEXT_PRINT_TEXT);
    CWnd* pHeading = GetDlgItem(IDC_TEXT_PRINT_HEADING);
    if (m_strHeading.IsEmpty() && pEdit && pHeading && !m_bTemplateGiven) {
        // Without a caption text the edit takes the caption's place (in the dialog's own
        // templates; a template of a caller's keeps its layout).
        CRect edit, heading;
        pEdit->GetWindowRect(&edit);
        pHeading->GetWindowRect(&heading);
        ScreenToClient(&edit);
        ScreenToClient(&heading);
        if (heading.top < edit.top) {
            edit.top = heading.top;
            pEdit->MoveWindow(&edit);
        }
        pHeading->ShowWindow(SW_HIDE);
    }
    const bool asks = (m_nDisplayFlags & (flagInform | flagClose)) == 0;
    if (asks) {
        // The asking templates answer Enter through their hidden OK.
        if (CWnd* pOk = GetDlgItem(IDOK))
            pOk->ShowWindow(SW_HIDE);
        const int def = (m_nDisplayFlags & flagDefaultYes) ? IDC_TEXT_PRINT_YES : IDC_TEXT_PRINT_NO;
        if (CWnd* pDefault = GetDlgItem(def)) {
            SetDefID(def);
            GotoDlgCtrl(pDefault);
            bResult = FALSE;
        }
    }
    if ((m_nDisplayFlags & flagFixedPitch) && pEdit) {
        m_fixedFont.CreatePointFont(90, "Courier New");
        pEdit->SetFont(&m_fixedFont);
    }
    if (m_nDisplayFlags & flagClose)
        SetDlgItemText(IDOK, "&Close");
    UpdatePrintButton();
    return bResult;
}

void CTextPrintDlg::OnOK()
{
    if ((m_nDisplayFlags & (flagInform | flagClose)) == 0) {
        EndDialog((m_nDisplayFlags & flagDefaultYes) ? IDYES : IDNO);
        return;
    }
    CTextPrintJobBaseDlg::OnOK();
}

BOOL CTextPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_TEXT_PRINT_COPY) {
            CopyTextToClipboard(this, m_strText);
            return TRUE;
        }
        if (id == IDC_TEXT_PRINT_PRINT) {
            // Nothing to print for an empty text.
            if (m_strText.IsEmpty() || !IsPrinterReady())
                return TRUE;
            UpdateData(TRUE);
            Print();
            return TRUE;
        }
        if (id == UINT(IDC_TEXT_PRINT_YES) || id == UINT(IDC_TEXT_PRINT_NO)) {
            EndDialog(id == UINT(IDC_TEXT_PRINT_YES) ? IDYES : IDNO);
            return TRUE;
        }
    }
    return CTextPrintJobBaseDlg::OnCommand(wParam, lParam);
}

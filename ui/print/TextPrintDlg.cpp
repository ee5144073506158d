#include "ui/print/TextPrintDlg.h"

#include "resources/toolkit/ids/TextPrintDialog.h"

#include "foundation/window/ShellOpen.h"

IMPLEMENT_DYNAMIC(CTextPrintDlg, CTextPrintJobBaseDlg)

CTextPrintDlg::CTextPrintDlg(CRegDoc* pDoc, UINT nIDTemplate, CWnd* pParent)
    : CTextPrintJobBaseDlg(pDoc, nIDTemplate ? nIDTemplate : IDD_TEXT_PRINT, pParent)
{
    m_nPrintCommand = IDC_TEXT_PRINT_PRINT;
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
    if (GetSafeHwnd())
        SetDlgItemText(IDC_TEXT_PRINT_TEXT, text);
}

BOOL CTextPrintDlg::OnInitDialog()
{
    CTextPrintJobBaseDlg::OnInitDialog();
    SetDlgItemText(IDC_TEXT_PRINT_HEADING, m_strHeading);
    SetDlgItemText(IDC_TEXT_PRINT_TEXT, m_strText);
    return TRUE;
}

BOOL CTextPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TEXT_PRINT_COPY && HIWORD(wParam) == BN_CLICKED) {
        CopyTextToClipboard(this, m_strText);
        return TRUE;
    }
    return CTextPrintJobBaseDlg::OnCommand(wParam, lParam);
}

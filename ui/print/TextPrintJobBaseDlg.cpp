#include "ui/print/TextPrintJobBaseDlg.h"

#include "platform/window/WinApp.h"

#include "ui/print/TextPrintJob.h"

IMPLEMENT_DYNAMIC(CTextPrintJobBaseDlg, CMyDialog)

CTextPrintJobBaseDlg::CTextPrintJobBaseDlg(CRegDoc* pDoc, UINT nIDTemplate, CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), m_pDoc(pDoc)
{}

CString CTextPrintJobBaseDlg::GetJobTitle() const
{
    CString title = AfxGetAppName() ? AfxGetAppName() : "";
    if (!m_strExtraTitle.IsEmpty())
        title += " - " + m_strExtraTitle;
    return title;
}

CString CTextPrintJobBaseDlg::GetPrintHeading()
{
    return GetCaption();
}

BOOL CTextPrintJobBaseDlg::Print()
{
    return RunTextPrintJob(this, GetJobTitle(), GetPrintHeading(), GetPrintBody());
}

BOOL CTextPrintJobBaseDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_nPrintCommand && LOWORD(wParam) == m_nPrintCommand && HIWORD(wParam) == BN_CLICKED) {
        Print();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

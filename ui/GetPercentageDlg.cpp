#include "ui/GetPercentageDlg.h"

#include "foundation/MsgBox.h"

#include "ui/MyDDX.h"

IMPLEMENT_DYNAMIC(CGetPercentageDlg, CMyDialog)

CGetPercentageDlg::CGetPercentageDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent) {}

BOOL CGetPercentageDlg::OnInitDialog()
{
    SetDlgItemText(IDC_GET_TEXT_PROMPT, m_strPrompt);
    const BOOL r = CMyDialog::OnInitDialog();
    SendDlgItemMessage(IDC_GET_TEXT_EDIT, EM_SETSEL, 0, -1);
    return r;
}

void CGetPercentageDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Percentage(pDX, IDC_GET_TEXT_EDIT, m_value, 1);
    if (pDX->m_bSaveAndValidate && m_bHasMinimum && m_value.Compare(m_minimum) <= 0) {
        pDX->PrepareEditCtrl(IDC_GET_TEXT_EDIT);
        WarningMsg(nullptr, 0, "Please enter a percentage above %s", m_minimum.ToString());
        pDX->Fail();
    }
}

#include "ui/popups/TimeOfDayDlg.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "ui/popups/CurrencyEntry.h"

IMPLEMENT_DYNAMIC(CTimeOfDayDlg, CMyDialog)

CTimeOfDayDlg::CTimeOfDayDlg(CWnd* pParent) : CMyDialog(IDD_TIME_OF_DAY, pParent) {}

BOOL CTimeOfDayDlg::OnInitDialog()
{
    if (!m_strPrompt.IsEmpty())
        SetDlgItemText(IDC_TIME_OF_DAY_PROMPT, m_strPrompt);
    return CMyDialog::OnInitDialog();
}

void CTimeOfDayDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_TimeOfDay(pDX, IDC_TIME_OF_DAY_EDIT, m_nTime, 0);
}

// Show Info (ShowInfoDlg.h).
#include "records/showing/window/ShowInfoDlg.h"

#include "resources/showing/ids/ShowingDialogs.h"

#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"

#include "ui/MyDDX.h"

CShowInfoDlg::CShowInfoDlg(CWnd* pParent) : CMyDialog(IDD_SHOW_INFO, pParent) {}

BOOL CShowInfoDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    if (CWnd* pName = GetDlgItem(IDC_SHOWINFO_NAME))
        pName->SetFocus();
    return FALSE;
}

void CShowInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    CDateYMD date(m_show.m_nYear, m_show.m_nMonth, m_show.m_nDay);
    DDX_Date(pDX, IDC_SHOWINFO_DATE, date, DDXDATE_REQUIRED | DDXDATE_PARTIAL);
    CDateYMD closing(m_show.m_nClosingYear, m_show.m_nClosingMonth, m_show.m_nClosingDay);
    DDX_Date(pDX, IDC_SHOWINFO_CLOSINGDATE, closing, 0);
    DDV_TextLength(pDX, IDC_SHOWINFO_NAME, m_show.m_strName, 1, 32767);
    DDV_TextLength(pDX, IDC_SHOWINFO_LOCATION, m_show.m_strLocation, 0, 32767);
    DDX_CBString(pDX, IDC_SHOWINFO_STATUS, m_show.m_strStatus);
    DDX_CBString(pDX, IDC_SHOWINFO_KIND, m_show.m_strKind);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_show.m_strStatus.Trim();
    m_show.m_strKind.Trim();
    m_show.m_nYear = date.m_year, m_show.m_nMonth = date.m_month, m_show.m_nDay = date.m_day;
    m_show.m_nClosingYear = closing.m_year, m_show.m_nClosingMonth = closing.m_month;
    m_show.m_nClosingDay = closing.m_day;
    CString message;
    if (!m_show.Validate(&message)) {
        WarningMsg(nullptr, 0, "%s", message);
        pDX->PrepareEditCtrl(IDC_SHOWINFO_NAME);
        pDX->Fail();
    }
}

#include "ui/DateDlg.h"

#include "ui/MyDDX.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDateDlg, CMyDialog)

CDateDlg::CDateDlg(CWnd* pParent, BOOL bPartialDates) : CMyDialog(IDD_DATE, pParent), m_bPartialDates(bPartialDates) {}

void CDateDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_DateButton(pDX, IDC_DATE_CALENDAR, m_calendar);
    m_calendar.m_bPartialDates = m_bPartialDates;
    CDateYMD date(m_nYear, m_nMonth, m_nDay);
    DDX_Date(pDX, IDC_DATE_EDIT, date, m_bPartialDates ? UINT(DDXDATE_PARTIAL) : 0u);
    m_nYear = date.m_year;
    m_nMonth = date.m_month;
    m_nDay = date.m_day;
}

void DDX_DateFormatCombo(CDataExchange* pDX, int nIDC, CString& format, const CStringArray& formats,
                         const CStringArray& names)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(h));
    const INT_PTR n = std::min(formats.GetSize(), names.GetSize());
    if (combo->GetCount() == 0) {
        const CDateYMD today = CDateYMD::Today();
        for (INT_PTR i = 0; i < n; ++i) {
            int at = combo->AddString(names[i] + ", e.g. " + today.Format(formats[i]));
            combo->SetItemData(at, DWORD_PTR(i));
        }
    }
    if (!pDX->m_bSaveAndValidate) {
        int select = -1;
        for (int i = 0; i < combo->GetCount(); ++i) {
            INT_PTR k = INT_PTR(combo->GetItemData(i));
            if (k >= 0 && k < n && formats[k] == format)
                select = i;
        }
        combo->SetCurSel(select);
        return;
    }
    int cur = combo->GetCurSel();
    if (cur >= 0) {
        INT_PTR k = INT_PTR(combo->GetItemData(cur));
        if (k >= 0 && k < n)
            format = formats[k];
    }
}

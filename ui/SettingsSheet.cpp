#include "ui/SettingsSheet.h"

IMPLEMENT_DYNAMIC(CSettingsPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CSettingsSheet, CMyPropertySheet)
IMPLEMENT_DYNAMIC(CSettingsDlg, CMyDialog)

CSettingsSheet::CSettingsSheet(void* pOwner, LPCTSTR lpszCaption, CWnd* pParent)
    : CMyPropertySheet(pOwner, lpszCaption, pParent)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

BOOL CSettingsSheet::ExchangeAllPages(BOOL bLoad)
{
    BOOL bChanged = FALSE;
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CSettingsPage*>(GetPage(i)))
            if (page->Exchange(page, bLoad))
                bChanged = TRUE;
    return bChanged;
}

INT_PTR CSettingsSheet::DoModal()
{
    ExchangeAllPages(TRUE);
    const INT_PTR result = CMyPropertySheet::DoModal();
    if (result == IDOK)
        ExchangeAllPages(FALSE);
    return result;
}

INT_PTR CSettingsDlg::DoModal()
{
    Exchange(nullptr, TRUE);
    const INT_PTR result = CMyDialog::DoModal();
    if (result == IDOK)
        Exchange(nullptr, FALSE);
    return result;
}

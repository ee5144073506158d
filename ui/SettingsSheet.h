// Settings sheets: property sheets whose pages hold copies of program-wide settings. Each
// page's exchange routine copies the settings into the page before the sheet opens and back
// after OK; Cancel leaves every setting as it was.
#pragma once

#include "ui/MyDialog.h"
#include "ui/MyPropertySheet.h"

#include <functional>
#include <utility>

class CPropertyPage;

// The routine that exchanges a page's share of the settings: load TRUE into the page, FALSE
// back into the program; TRUE when saving changed anything. A settings dialog passes no page.
using SettingsPageExchange = std::function<BOOL(CPropertyPage* pPage, BOOL bLoad)>;

class CSettingsCtrls {
public:
    explicit CSettingsCtrls(SettingsPageExchange exchange = nullptr) : m_exchange(std::move(exchange)) {}
    virtual ~CSettingsCtrls() = default;
    virtual BOOL Exchange(CPropertyPage* pPage, BOOL bLoad) { return m_exchange ? m_exchange(pPage, bLoad) : FALSE; }
    SettingsPageExchange m_exchange;
};

class CSettingsPage : public CMyPropertyPage, public CSettingsCtrls {
    DECLARE_DYNAMIC(CSettingsPage)
public:
    CSettingsPage(UINT nIDTemplate, SettingsPageExchange exchange)
        : CMyPropertyPage(nIDTemplate), CSettingsCtrls(std::move(exchange))
    {}
};

class CSettingsSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CSettingsSheet)
public:
    CSettingsSheet(void* pOwner, LPCTSTR lpszCaption, CWnd* pParent = nullptr);
    // Every settings page's exchange; TRUE when any reported a change.
    BOOL ExchangeAllPages(BOOL bLoad);
    // Loads every page, runs the sheet, and saves every page only after OK.
    INT_PTR DoModal() override;
};

// A dialog whose settings are exchanged the same way (with no page): loaded before it opens,
// saved after OK.
class CSettingsDlg : public CMyDialog, public CSettingsCtrls {
    DECLARE_DYNAMIC(CSettingsDlg)
public:
    CSettingsDlg(UINT nIDTemplate, CWnd* pParent = nullptr, SettingsPageExchange exchange = nullptr)
        : CMyDialog(nIDTemplate, pParent), CSettingsCtrls(std::move(exchange))
    {}
    INT_PTR DoModal() override;
};

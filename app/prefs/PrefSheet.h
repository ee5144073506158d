// The Preferences sheet: seven settings pages over the program-wide preferences, with the
// Rarely Changed Options dialog of the Misc page and the Prospective Mating Weightings dialog of
// the population analysis page. Each page holds its own copy of its group of values from the
// sheet's opening to OK; Cancel changes nothing.
#pragma once

#include "foundation/Preferences.h"

#include "ui/SettingsSheet.h"

#include <memory>

class CBrowseFileButton;
class CColourButton;

// The exchange routine of every Preferences page: the page's group of values between the
// program and the page (load TRUE into the page). A page of another class exchanges nothing.
BOOL ExchangePreferences(CPropertyPage* pPage, BOOL bLoad);

// A page of the sheet: its copy of the values and a flag that holds its handlers off while it
// initialises.
class CPrefPage : public CSettingsPage {
    DECLARE_DYNAMIC(CPrefPage)
public:
    explicit CPrefPage(UINT nIDTemplate);
    BOOL OnInitDialog() override;

    CPreferences m_values;
    BOOL m_bInitialising = FALSE;

protected:
    // The enabling rules of the page, applied after the first exchange.
    virtual void ApplyEnabling() {}
};

class CPrefSettingsLogoPage : public CPrefPage {
    DECLARE_DYNAMIC(CPrefSettingsLogoPage)
public:
    CPrefSettingsLogoPage();
    ~CPrefSettingsLogoPage() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCheckClicked();
    void OnBrowse();
    void OnPathChanged();
    // Opens the text in a larger editing window.
    void EditTextInLargeWindow();

protected:
    void ApplyEnabling() override;
    void ShowPicture();
    class CImageWnd* m_pImage = nullptr;  // deletes itself with its window
    std::unique_ptr<CWnd> m_pTextEdit;
    std::unique_ptr<CBrowseFileButton> m_pBrowse;
    DECLARE_MESSAGE_MAP()
};

class CPrefSettingsDatePage : public CPrefPage {
    DECLARE_DYNAMIC(CPrefSettingsDatePage)
public:
    CPrefSettingsDatePage();
    void DoDataExchange(CDataExchange* pDX) override;
};

class CPrefSettingsCurrencyPage : public CPrefPage {
    DECLARE_DYNAMIC(CPrefSettingsCurrencyPage)
public:
    CPrefSettingsCurrencyPage();
    void DoDataExchange(CDataExchange* pDX) override;
};

class CPrefSettingsUIPage : public CPrefPage {
    DECLARE_DYNAMIC(CPrefSettingsUIPage)
public:
    CPrefSettingsUIPage();
    ~CPrefSettingsUIPage() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFontModeChange();
    void OnAlternateClicked();

    // The colour fields' buttons, in the order of the page.
    enum { colourFields = 7 };
    std::unique_ptr<CColourButton> m_colourButtons[colourFields];

protected:
    void ApplyEnabling() override;
    DECLARE_MESSAGE_MAP()
};

class CPrefSettingsMiscPage : public CPrefPage {
    DECLARE_DYNAMIC(CPrefSettingsMiscPage)
public:
    CPrefSettingsMiscPage();
    void DoDataExchange(CDataExchange* pDX) override;
    void OnRarelyChanged();
    void OnBrowseFolder();

protected:
    DECLARE_MESSAGE_MAP()
};

class CPrefSettingsMiscRarelyChangedDlg : public CMyDialog {
    DECLARE_DYNAMIC(CPrefSettingsMiscRarelyChangedDlg)
public:
    explicit CPrefSettingsMiscRarelyChangedDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // The Misc page's values it edits (the others are left alone).
    CPreferences m_values;
};

class CPrefSettingsInbreedingPage : public CPrefPage {
    DECLARE_DYNAMIC(CPrefSettingsInbreedingPage)
public:
    CPrefSettingsInbreedingPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    int m_nGensWhenOpened = 0;
};

class CPrefSettingsExtendedEdnPage : public CPrefPage {
    DECLARE_DYNAMIC(CPrefSettingsExtendedEdnPage)
public:
    CPrefSettingsExtendedEdnPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangeWeightings();
    // The weightings as the page's summary lists them.
    CString BuildWeightingsSummary() const;

    // The animal records of the open database, when the page is shown with one.
    void* m_pAnimalReg = nullptr;
    BOOL m_bHasDatabase = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};

class CPrefSettingsExtProspectiveMatingWeightingsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CPrefSettingsExtProspectiveMatingWeightingsDlg)
public:
    explicit CPrefSettingsExtProspectiveMatingWeightingsDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    // The seventeen weightings (the population page's copies).
    CPreferences m_values;
};

class CPrefSettingsSheet : public CSettingsSheet {
    DECLARE_DYNAMIC(CPrefSettingsSheet)
public:
    // pDocument: the open database (none: no database, the population page says so).
    CPrefSettingsSheet(CWnd* pParent, void* pDocument, void* pAnimalReg = nullptr);

    CPrefSettingsLogoPage m_logo;
    CPrefSettingsDatePage m_date;
    CPrefSettingsCurrencyPage m_currency;
    CPrefSettingsUIPage m_ui;
    CPrefSettingsMiscPage m_misc;
    CPrefSettingsInbreedingPage m_inbreeding;
    CPrefSettingsExtendedEdnPage m_population;
};

// The population analysis page alone, as the analyses' dialogs open it.
class CPrefSettingsSheetExtdPageOnly : public CSettingsSheet {
    DECLARE_DYNAMIC(CPrefSettingsSheetExtdPageOnly)
public:
    CPrefSettingsSheetExtdPageOnly(CWnd* pParent, void* pCreatorValue);
    CPrefSettingsExtendedEdnPage m_population;
    void* m_pCreatorValue;
};

// The reproductive values text, one rule a line (as the page shows it) and back ("; ").
CString ReproductiveValuesToLines(LPCTSTR stored);
CString ReproductiveValuesFromLines(LPCTSTR lines);

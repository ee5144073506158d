// "Import Options" of the text import: titles, registry, tags, ambiguities and diacritical marks
// of the import settings. The registering-body and title options apply to animal registers only.
#pragma once

#include "ui/BrowseFile.h"
#include "ui/MyDialog.h"

#include "exchange/layouts/TextLayouts.h"

class CTextImportOptionsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTextImportOptionsDlg)

public:
    // bAnimalOptions: the target register is not the contacts register.
    CTextImportOptionsDlg(const CImportSettings& settings, BOOL bAnimalOptions, CWnd* pParent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CImportSettings m_settings;

protected:
    // Another import kind's template with the same controls.
    CTextImportOptionsDlg(UINT nIDTemplate, const CImportSettings& settings, BOOL bAnimalOptions, CWnd* pParent);

private:
    BOOL m_bAnimalOptions;
    CBrowseFileButton m_lookupTableBrowse;
};

// Runs the options on a copy of the settings, copied back on OK.
BOOL EditTextImportOptions(CImportSettings& settings, BOOL bAnimalOptions, CWnd* pParent);

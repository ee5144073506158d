#include "exchange/window/TextImportOptionsDlg.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"

#include "ui/MyDDX.h"

IMPLEMENT_DYNAMIC(CTextImportOptionsDlg, CMyDialog)

CTextImportOptionsDlg::CTextImportOptionsDlg(const CImportSettings& settings, BOOL bAnimalOptions, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_TEXT_OPTIONS, pParent), m_settings(settings), m_bAnimalOptions(bAnimalOptions)
{}

BOOL CTextImportOptionsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    for (int id : {IDC_IMPORT_OPT_AUTO_ADD_TITLES, IDC_IMPORT_OPT_DEFAULT_REGISTRY_LABEL,
                   IDC_IMPORT_OPT_DEFAULT_REGISTRY, IDC_IMPORT_OPT_AUTO_DETECT_REGISTRY})
        GetDlgItem(id)->EnableWindow(m_bAnimalOptions);
    return TRUE;
}

void CTextImportOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // The animal options of a contacts import keep what they hold.
    if (m_bAnimalOptions) {
        DDX_Check(pDX, IDC_IMPORT_OPT_AUTO_ADD_TITLES, m_settings.m_bAutoAddTitles);
        DDV_TextLength(pDX, IDC_IMPORT_OPT_DEFAULT_REGISTRY, m_settings.m_strDefaultRegistry, 0, 32767);
        DDX_Check(pDX, IDC_IMPORT_OPT_AUTO_DETECT_REGISTRY, m_settings.m_bAutoDetectRegistry);
    }
    DDX_Check(pDX, IDC_IMPORT_OPT_TAG_UPDATED, m_settings.m_bTagUpdated);
    DDX_Check(pDX, IDC_IMPORT_OPT_TAG_INSERTED, m_settings.m_bTagInserted);
    DDX_Check(pDX, IDC_IMPORT_OPT_PROMPT_AMBIGUITIES, m_settings.m_bPromptToResolveAmbiguities);
    DDX_Check(pDX, IDC_IMPORT_OPT_REMOVE_DIACRITICS, m_settings.m_bRemoveDiacritics);
}

BOOL EditTextImportOptions(CImportSettings& settings, BOOL bAnimalOptions, CWnd* pParent)
{
    CTextImportOptionsDlg dlg(settings, bAnimalOptions, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    settings = dlg.m_settings;
    return TRUE;
}

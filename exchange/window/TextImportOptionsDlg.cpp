/*
 * Edits the text import's options on a private copy of the settings. The constructor copies them
 * into m_settings, DoDataExchange moves them to and from the controls, and EditTextImportOptions
 * hands them back after OK. m_bAnimalOptions decides both which controls are enabled and which
 * values are exchanged, so the id list in OnInitDialog and the conditional block in DoDataExchange
 * must stay in step.
 */
#include "exchange/window/TextImportOptionsDlg.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"

#include "foundation/Terms.h"

#include "ui/MyDDX.h"

IMPLEMENT_DYNAMIC(CTextImportOptionsDlg, CMyDialog)

CTextImportOptionsDlg::CTextImportOptionsDlg(const CImportSettings& settings, BOOL bAnimalOptions, CWnd* pParent)
    : CTextImportOptionsDlg(IDD_IMPORT_TEXT_OPTIONS, settings, bAnimalOptions, pParent)
{}

CTextImportOptionsDlg::CTextImportOptionsDlg(UINT nIDTemplate, const CImportSettings& settings, BOOL bAnimalOptions,
                                             CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), m_settings(settings), m_bAnimalOptions(bAnimalOptions)
{}

BOOL CTextImportOptionsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // The pointer from GetDlgItem is used directly, so each id here must exist in the template,
    // including one passed to the protected constructor.
    for (int id :
         {IDC_IMPORT_OPT_AUTO_ADD_TITLES, IDC_IMPORT_OPT_LOOKUP_TABLE_LABEL, IDC_IMPORT_OPT_LOOKUP_TABLE,
          IDC_IMPORT_OPT_DEFAULT_REGISTRY_LABEL, IDC_IMPORT_OPT_DEFAULT_REGISTRY, IDC_IMPORT_OPT_AUTO_DETECT_REGISTRY})
        GetDlgItem(id)->EnableWindow(m_bAnimalOptions);
    m_lookupTableBrowse.EnableWindow(m_bAnimalOptions);
    return TRUE;
}

void CTextImportOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Stays outside the condition below because OnInitDialog enables or disables
    // m_lookupTableBrowse for either kind of register.
    DDX_BrowseFileButton(pDX, IDC_IMPORT_OPT_LOOKUP_TABLE, m_lookupTableBrowse, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                         ExpandTerms("Optional name of a file containing a lookup table for converting a ~breed~ or "
                                     "~coatcolour~ to a ~fullbreed~."),
                         "Import File", FILEKIND_TEXT);
    // The animal options of a contacts import keep what they hold.
    if (m_bAnimalOptions) {
        DDX_Check(pDX, IDC_IMPORT_OPT_AUTO_ADD_TITLES, m_settings.m_bAutoAddTitles);
        // A table that cannot be read only finds nothing, so a missing file is not refused.
        DDV_FileName(pDX, IDC_IMPORT_OPT_LOOKUP_TABLE, m_settings.m_strLookupTableFile, FILEKIND_TEXT, 0,
                     "lookup table file");
        // The minimum of 0 lets the default registry stay empty.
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
    // Reached on OK alone; after Cancel the caller's settings are as they were.
    settings = dlg.m_settings;
    return TRUE;
}

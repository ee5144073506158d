/*
 * Gathers the user's choices for writing and reading the XML exchange file and hands them to the
 * code that does the work. Both main dialogs parse a stored settings string in the constructor and
 * write it back in OnOK through a CString reference, so the caller's string must outlive the
 * dialog. The export turns the scope picked in its base dialog into a list of record numbers. The
 * import passes a callback to RunFileImportFromDialog, and its options dialog edits a separate
 * copy of the settings that is taken over only on OK.
 */
#include "exchange/window/ExchangeFileDlgs.h"

#include "platform/base/MessageBox.h"

#include "resources/exchange/ids/ExchangeFileDialogs.h"

#include "foundation/LocaleSettings.h"
#include "foundation/ProgressDisplay.h"

#include "database/RegDoc.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/TextImportDlgs.h"

#include <memory>

// ---- Export To Lineovo ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CExportOPSXDlg, CMultipleEntryOpDlg)

CExportOPSXDlg::CExportOPSXDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, CString& storedSettings)
    : CMultipleEntryOpDlg(IDD_EXPORT_OPSX, pParent, pIndex, nSelected, CMultipleEntryScope::scopeIndexOrAll),
      m_strStored(storedSettings)
{
    // Parsed before the window exists, so that the first exchange already has values to show.
    m_settings.FromString(storedSettings);
}

BOOL CExportOPSXDlg::OnInitDialog()
{
    CMultipleEntryOpDlg::OnInitDialog();
    return TRUE;
}

void CExportOPSXDlg::DoDataExchange(CDataExchange* pDX)
{
    CMultipleEntryOpDlg::DoDataExchange(pDX);
    DDX_BrowseFileButton(pDX, IDC_OPSX_EXPORT_FILE_NAME, m_browse, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                         "This is the name of the output file to be generated.", "Export To Lineovo", FILEKIND_XML);
    // The path itself goes into m_settings here; the call above is given only the browse button.
    DDV_FileName(pDX, IDC_OPSX_EXPORT_FILE_NAME, m_settings.m_strFileName, FILEKIND_XML,
                 DDVFN_REQUIRED | DDVFN_FORWRITING);
    DDX_Check(pDX, IDC_OPSX_EXPORT_CONTACTS, m_settings.m_bIncludeContacts);
    DDX_Check(pDX, IDC_OPSX_EXPORT_USER_FIELDS, m_settings.m_bIncludeUserFields);
    DDX_Text(pDX, IDC_OPSX_EXPORT_DESCRIPTION, m_settings.m_strDescription);
    // DDV_MaxChars acts on the control exchanged last, so it must stay directly after the DDX_Text
    // of the description.
    DDV_MaxChars(pDX, m_settings.m_strDescription, 32767);
}

void CExportOPSXDlg::OnOK()
{
    // A failed check in DoDataExchange makes UpdateData return FALSE and the dialog stays open.
    if (!UpdateData(TRUE) || !m_pReg || !m_pDoc)
        return;
    // Kept before the work, so that they survive a failed or cancelled export.
    m_strStored = m_settings.ToString();
    // The export takes a plain list of numbers, so the scope is walked once up front. An empty
    // scope gives an empty list, which is still passed on.
    std::vector<int> entries;
    CEntIterator it = m_scope.MakeIterator();
    for (int e = it.First(); e != ENTRY_NONE; e = it.Next())
        entries.push_back(e);
    CImportReport report;
    // A progress window with Cancel where the program has one; the export asks it between records.
    CCountedProgress counted(this, "Exporting...");
    // Holds counted by reference, so the progress object must live until the export returns. Its
    // result goes back to the export, which stops on a cancel.
    const auto progress = [&counted](int nDone, int nTotal) { return counted(nDone, nTotal); };
    const BOOL bWritten = ExportOPSXToFile(*m_pDoc, entries, m_settings, m_settings.m_strFileName, report, progress);
    m_strLastReport = report.Format();
    // A cancelled export shows no message, a failed one shows its report as an error, and a
    // written one speaks up only when it has warnings.
    if (!bWritten && !report.IsCancelled())
        AfxMessageBox(m_strLastReport, MB_OK | MB_ICONEXCLAMATION);
    else if (bWritten && report.GetWarningCount() > 0)
        AfxMessageBox(m_strLastReport, MB_OK | MB_ICONINFORMATION);  // what the file could not carry
    EndDialog(IDOK);
}

BOOL RunExportOPSXDlg(CRegIndex* pIndex, int nSelected, CString& storedSettings, CWnd* pParent)
{
    CExportOPSXDlg dlg(pParent, pIndex, nSelected, storedSettings);
    return dlg.DoModal() == IDOK;
}

// ---- Import From Lineovo Options -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CImportOPSXOptionsDlg, CMyDialog)

CImportOPSXOptionsDlg::CImportOPSXOptionsDlg(const CImportOPSXSettings& settings, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_OPSX_OPTIONS, pParent), m_settings(settings)
{}

BOOL CImportOPSXOptionsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // The regional country is the one offered; any other may be typed.
    const CString regional = GetLocaleCountryName();
    if (!regional.IsEmpty())
        SendDlgItemMessage(IDC_OPSX_OPTIONS_DEFAULT_COUNTRY, CB_ADDSTRING, 0, LPARAM(regional.GetString()));
    // A second exchange, now that the list has its entry, lets DDX_CBString find the country
    // there.
    UpdateData(FALSE);
    return TRUE;
}

void CImportOPSXOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_OPSX_OPTIONS_CONTACTS, m_settings.m_bImportContacts);
    DDX_Check(pDX, IDC_OPSX_OPTIONS_COUNTRY_IN_ADDRESS, m_settings.m_bIncludeCountryInAddress);
    DDX_CBString(pDX, IDC_OPSX_OPTIONS_DEFAULT_COUNTRY, m_settings.m_strDefaultCountry);
    DDX_Check(pDX, IDC_OPSX_OPTIONS_AUTO_ADD_TITLES, m_settings.m_bAutoAddTitles);
    DDX_Check(pDX, IDC_OPSX_OPTIONS_PROMPT_AMBIGUITIES, m_settings.m_bPromptToResolveAmbiguities);
    DDX_Check(pDX, IDC_OPSX_OPTIONS_TAG_INSERTED, m_settings.m_bTagInserted);
    DDX_Check(pDX, IDC_OPSX_OPTIONS_TAG_UPDATED, m_settings.m_bTagUpdated);
    DDX_Check(pDX, IDC_OPSX_OPTIONS_REMOVE_ACCENTS, m_settings.m_bRemoveDiacritics);
    // Trimmed only on the way back from the controls, so a country of nothing but blanks is kept
    // as empty.
    if (pDX->m_bSaveAndValidate)
        m_settings.m_strDefaultCountry.Trim();
}

// ---- Import From Lineovo ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CImportOPSXDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CImportOPSXDlg, CMyDialog)
    ON_BN_CLICKED(IDC_OPSX_IMPORT_OPTIONS, &CImportOPSXDlg::OnOptions)
END_MESSAGE_MAP()

CImportOPSXDlg::CImportOPSXDlg(CRegDoc& doc, CString& storedSettings, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_OPSX, pParent), m_doc(doc), m_strStored(storedSettings)
{
    m_settings.FromString(storedSettings);
    // An empty string means that nothing has been stored yet, and the regional country is then the
    // starting value. Any other string keeps whatever country FromString took from it, even none.
    if (storedSettings.IsEmpty())
        m_settings.m_strDefaultCountry = GetLocaleCountryName();
}

INT_PTR CImportOPSXDlg::DoModal()
{
    ShowImportLegalWarningOnce();
    return CMyDialog::DoModal();
}

BOOL CImportOPSXDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    return TRUE;
}

void CImportOPSXDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_BrowseFileButton(pDX, IDC_OPSX_IMPORT_FILE_NAME, m_browse, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                         "Choose the exchange file", "Import From Lineovo", FILEKIND_XML);
    DDV_FileName(pDX, IDC_OPSX_IMPORT_FILE_NAME, m_settings.m_strFileName, FILEKIND_XML, DDVFN_REQUIRED);
    // DDX_Radio counts from the first button of the group: automatic gives 0, the next button 1.
    DDX_Radio(pDX, IDC_OPSX_IMPORT_AUTOMATIC, m_nMode);
}

void CImportOPSXDlg::OnOptions()
{
    CImportOPSXOptionsDlg dlg(m_settings, this);
    if (dlg.DoModal() != IDOK)
        return;
    // The file name and mode on this dialog stay as the user left them.
    CString name;
    // Read straight from the control, because a name just typed need not be in m_settings yet, and
    // UpdateData(TRUE) would refuse to go on without a file name.
    GetDlgItemText(IDC_OPSX_IMPORT_FILE_NAME, name);
    m_settings = dlg.m_settings;
    // Must follow the assignment above, which replaces the whole structure including the file
    // name.
    m_settings.m_strFileName = name;
}

void CImportOPSXDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Kept even when the import then fails, so that a second try starts from them.
    m_strStored = m_settings.ToString();
    // From the first attempt on the button reads Close, also when the import fails and the dialog
    // stays open.
    SetDlgItemText(IDCANCEL, "&Close");
    // Only this call is particular to the format; the shared helper supplies the context and the
    // bytes of the file. The lambda uses m_settings through this, so it must not be kept beyond
    // the dialog.
    const auto run = [this](const CImportContext& context, const BYTE* pData, size_t nSize) {
        return RunOPSXImport(context, m_settings, pData, nSize);
    };
    // On FALSE the dialog stays open with its settings for another try.
    if (RunFileImportFromDialog(*this, m_doc, m_settings.m_strFileName, m_nMode, m_strLastReport, run))
        EndDialog(IDOK);
}

// OnOK closes the dialog with IDOK only after a successful import, so leaving by Cancel or Close
// gives FALSE here, also after failed attempts.
BOOL RunImportOPSXDlg(CRegDoc& doc, CString& storedSettings, CWnd* pParent)
{
    CImportOPSXDlg dlg(doc, storedSettings, pParent);
    return dlg.DoModal() == IDOK;
}

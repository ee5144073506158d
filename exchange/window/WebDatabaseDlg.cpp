/*
 * Collects the options of a web database export, runs it over the chosen records and tells the
 * user how it went. The settings arrive as one string, live in m_settings while the dialog is
 * open, and become a string again in OnOK. DoDataExchange checks them, with some fields required
 * only under certain options, while OnOptionChanged greys out controls that the current choices
 * make irrelevant. OnOK must exchange the data first, since the export reads m_settings and not
 * the controls.
 */
#include "exchange/window/WebDatabaseDlg.h"

#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"

#include "resources/exchange/ids/WebDatabaseDialogs.h"

#include "foundation/ProgressDisplay.h"

#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"

#include "exchange/ImportReport.h"

#include <memory>

IMPLEMENT_DYNAMIC(CExportVelquaDlg, CMultipleEntryOpDlg)

BEGIN_MESSAGE_MAP(CExportVelquaDlg, CMultipleEntryOpDlg)
    ON_BN_CLICKED(IDC_VELQUA_URL_NONE, &CExportVelquaDlg::OnOptionChanged)
    ON_BN_CLICKED(IDC_VELQUA_URL_PICTURE, &CExportVelquaDlg::OnOptionChanged)
    ON_BN_CLICKED(IDC_VELQUA_URL_OTHER, &CExportVelquaDlg::OnOptionChanged)
    ON_BN_CLICKED(IDC_VELQUA_USE_URL_PREFIX, &CExportVelquaDlg::OnOptionChanged)
    ON_BN_CLICKED(IDC_VELQUA_BREEDINGS, &CExportVelquaDlg::OnOptionChanged)
    ON_BN_CLICKED(IDC_VELQUA_USE_LINE_TEMPLATE, &CExportVelquaDlg::OnOptionChanged)
    ON_BN_CLICKED(IDC_VELQUA_KEYWORDS, &CExportVelquaDlg::OnOptionChanged)
END_MESSAGE_MAP()

CExportVelquaDlg::CExportVelquaDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, CString& storedSettings)
    : CMultipleEntryOpDlg(IDD_EXPORT_VELQUA, pParent, pIndex, nSelected, CMultipleEntryScope::scopeIndexOrAll),
      m_strStored(storedSettings)
{
    m_settings.FromString(storedSettings);
}

BOOL CExportVelquaDlg::OnInitDialog()
{
    CMultipleEntryOpDlg::OnInitDialog();
    // The same 1 to 4 that DoDataExchange enforces on the typed picture number; change both
    // together.
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_VELQUA_PICTURE_SPIN)))
        pSpin->SetRange(1, 4);
    // OnOptionChanged returns at once while this flag is set, so it has to be cleared before the
    // call that gives the controls their first enabled state.
    m_bInitialising = FALSE;
    OnOptionChanged();
    return TRUE;
}

void CExportVelquaDlg::DoDataExchange(CDataExchange* pDX)
{
    CMultipleEntryOpDlg::DoDataExchange(pDX);
    DDX_BrowseFileButton(pDX, IDC_VELQUA_FILE_NAME, m_browse, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                         "This is the name of the .DBW file to be generated. This file will be overwritten if it "
                         "already exists. Note that this name will also be used as the basis for naming the other "
                         "output files (.BRW etc.)",
                         "Export Web Database", FILEKIND_ALL);
    DDV_FileName(pDX, IDC_VELQUA_FILE_NAME, m_settings.m_strDbwFileName, FILEKIND_ALL,
                 DDVFN_REQUIRED | DDVFN_FORWRITING, ".DBW file");
    DDX_Check(pDX, IDC_VELQUA_BREEDINGS, m_settings.m_bExportBreedings);
    DDX_Check(pDX, IDC_VELQUA_MISSING_PARENTS, m_settings.m_bIncludeMissingParents);
    DDX_Check(pDX, IDC_VELQUA_KEYWORDS, m_settings.m_bExportKeywords);
    // The radio pair works with an index, the setting with a flag: 0 is Windows, 1 is Linux. When
    // the controls are being filled, nPlatform comes back unchanged and the assignment after it
    // alters nothing.
    int nPlatform = m_settings.m_bLinux ? 1 : 0;
    DDX_Radio(pDX, IDC_VELQUA_WINDOWS, nPlatform);
    m_settings.m_bLinux = nPlatform == 1;
    DDX_Check(pDX, IDC_VELQUA_USE_LINE_TEMPLATE, m_settings.m_bUseTextExpansion);
    DDX_Text(pDX, IDC_VELQUA_LINE_TEMPLATE, m_settings.m_strLineTemplate);
    // The minimum length depends on the check box exchanged just above, so that exchange must come
    // first. With the box ticked an empty template is refused (minimum 1); without it, an empty
    // one passes (minimum 0).
    DDV_TextLength(pDX, IDC_VELQUA_LINE_TEMPLATE, m_settings.m_strLineTemplate, m_settings.m_bUseTextExpansion ? 1 : 0,
                   32767);
    // Exchanged ahead of the URL texts because their minimum lengths test it: mode 1 with the
    // prefix box ticked requires a prefix, mode 2 requires the other URL.
    DDX_Radio(pDX, IDC_VELQUA_URL_NONE, m_settings.m_nUrlMode);
    DDX_Text(pDX, IDC_VELQUA_PICTURE, m_settings.m_nPictureNumber);
    DDV_MinMaxInt(pDX, m_settings.m_nPictureNumber, 1, 4);
    DDX_Check(pDX, IDC_VELQUA_USE_URL_PREFIX, m_settings.m_bUseUrlPrefix);
    DDX_Text(pDX, IDC_VELQUA_URL_PREFIX, m_settings.m_strUrlPrefix);
    DDV_TextLength(pDX, IDC_VELQUA_URL_PREFIX, m_settings.m_strUrlPrefix,
                   m_settings.m_nUrlMode == 1 && m_settings.m_bUseUrlPrefix ? 1 : 0, 32767);
    DDX_Text(pDX, IDC_VELQUA_OTHER_URL, m_settings.m_strOtherUrl);
    DDV_TextLength(pDX, IDC_VELQUA_OTHER_URL, m_settings.m_strOtherUrl, m_settings.m_nUrlMode == 2 ? 1 : 0, 32767);
    // Each row ties an edit control to its string in m_settings and its minimum length. The name
    // template is the one that may not be empty.
    const struct {
        int id;
        CString* text;
        int nMin;
    } templates[] = {
        {IDC_VELQUA_NAME, &m_settings.m_strNameTemplate, 1},     {IDC_VELQUA_BREED, &m_settings.m_strBreedTemplate, 0},
        {IDC_VELQUA_AWARDS, &m_settings.m_strAwardsTemplate, 0}, {IDC_VELQUA_REG, &m_settings.m_strRegTemplate, 0},
        {IDC_VELQUA_DOB, &m_settings.m_strDobTemplate, 0},       {IDC_VELQUA_TITLE, &m_settings.m_strTitleTemplate, 0},
        {IDC_VELQUA_EMAIL, &m_settings.m_strEmailTemplate, 0},   {IDC_VELQUA_WEB, &m_settings.m_strWebTemplate, 0},
        {IDC_VELQUA_EXTRA, &m_settings.m_strExtraTemplate, 0},
    };
    for (const auto& t : templates) {
        DDX_Text(pDX, t.id, *t.text);
        DDV_TextLength(pDX, t.id, *t.text, t.nMin, 32767);
    }
    DDX_Check(pDX, IDC_VELQUA_DIACRITICS_RECORDS, m_settings.m_bRemoveDiacriticsFromRecords);
    DDX_Check(pDX, IDC_VELQUA_DIACRITICS_KEYWORDS, m_settings.m_bRemoveDiacriticsFromKeywords);
}

void CExportVelquaDlg::OnOptionChanged()
{
    if (m_bInitialising)
        return;
    // Reads the controls themselves, since m_settings still holds the values of the last exchange
    // when a button is clicked.
    auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    auto enable = [this](int id, BOOL b) { GetDlgItem(id)->EnableWindow(b); };
    enable(IDC_VELQUA_MISSING_PARENTS, checked(IDC_VELQUA_BREEDINGS));
    enable(IDC_VELQUA_DIACRITICS_KEYWORDS, checked(IDC_VELQUA_KEYWORDS));
    const BOOL bLine = checked(IDC_VELQUA_USE_LINE_TEMPLATE);
    enable(IDC_VELQUA_LINE_TEMPLATE, bLine);
    // The line template overrides the separate field templates and the URL choice. With the
    // picture option and the prefix box both ticked, the prefix edit is enabled; ticking the line
    // template then disables it along with the picture number, its spin button and the prefix box.
    const BOOL bPicture = !bLine && checked(IDC_VELQUA_URL_PICTURE);
    for (int id : {IDC_VELQUA_URL_NONE, IDC_VELQUA_URL_PICTURE, IDC_VELQUA_URL_OTHER, IDC_VELQUA_NAME, IDC_VELQUA_REG,
                   IDC_VELQUA_DOB, IDC_VELQUA_BREED, IDC_VELQUA_TITLE, IDC_VELQUA_AWARDS, IDC_VELQUA_EMAIL,
                   IDC_VELQUA_WEB, IDC_VELQUA_EXTRA})
        enable(id, !bLine);
    enable(IDC_VELQUA_PICTURE, bPicture);
    enable(IDC_VELQUA_PICTURE_SPIN, bPicture);
    enable(IDC_VELQUA_USE_URL_PREFIX, bPicture);
    enable(IDC_VELQUA_URL_PREFIX, bPicture && checked(IDC_VELQUA_USE_URL_PREFIX));
    enable(IDC_VELQUA_OTHER_URL, !bLine && checked(IDC_VELQUA_URL_OTHER));
}

void CExportVelquaDlg::OnOK()
{
    // A failed check in DoDataExchange makes UpdateData return FALSE, and the dialog stays open
    // for the user to correct the field.
    if (!UpdateData(TRUE) || !m_pReg)
        return;
    // Done before the export starts, so the choices are kept in m_strStored even when the export
    // fails or is cancelled.
    m_strStored = m_settings.ToString();
    std::vector<int> entries;
    // The scope is walked to ENTRY_NONE up front and the export gets the finished list; a scope
    // without records gives an empty one.
    CEntIterator it = m_scope.MakeIterator();
    for (int e = it.First(); e != ENTRY_NONE; e = it.Next())
        entries.push_back(e);
    CImportReport report;
    CVelquaOutcome outcome;
    // A progress window with Cancel where the program has one; the export asks it between records.
    CCountedProgress counted(this, "Exporting...");
    // Holds counted by reference, so it must not be used after this function returns.
    const auto progress = [&counted](int nDone, int nTotal) { return counted(nDone, nTotal); };
    const BOOL bWritten = ExportVelquaFiles(*m_pReg, entries, m_settings, report, &outcome, progress);
    m_strLastReport = report.Format();
    // At most one box appears. A cancelled export that wrote nothing stays silent, and warnings
    // take precedence over the ignored count: with 2 warnings and 3 ignored records only the
    // report is shown.
    if (!bWritten && !report.IsCancelled())
        AfxMessageBox(m_strLastReport, MB_OK | MB_ICONEXCLAMATION);
    else if (bWritten && report.GetWarningCount() > 0)
        AfxMessageBox(m_strLastReport, MB_OK | MB_ICONINFORMATION);  // what the files leave out, and why
    else if (bWritten && outcome.nIgnored > 0) {
        CString message;
        message.Format("%d record(s) ignored because the sex was not set.", outcome.nIgnored);
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
    }
    // Ends with IDOK whatever the export's outcome; m_strLastReport tells what happened.
    EndDialog(IDOK);
}

BOOL RunExportVelquaDlg(CRegIndex* pIndex, int nSelected, CString& storedSettings, CWnd* pParent)
{
    CExportVelquaDlg dlg(pParent, pIndex, nSelected, storedSettings);
    // TRUE means the user's settings were accepted and the export was run, not that files were
    // written.
    return dlg.DoModal() == IDOK;
}

/*
 * Imports one pedigree from plain text: the settings are gathered in a dialog, the text is read,
 * decoded, drawn back for the user to confirm and then written to the animals register. OnOK
 * drives it: the exchange in DoDataExchange brings m_settings and m_strFormatDefinition into line
 * with the controls, the settings are stored with the document, and RunImport works from those
 * members. RunImport therefore needs a successful UpdateData(TRUE) before it. Its string result
 * decides what follows: empty closes the dialog, any other text is shown and the dialog stays open
 * for another try.
 */
#include "exchange/window/ImportTextPedDlg.h"

#include "platform/base/Exceptions.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Clipboard.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/Controls.h"

#include "resources/exchange/ids/TextPedigreeDialogs.h"

#include "foundation/DateFormats.h"

#include "fields/TextFieldMask.h"
#include "registers/Reg.h"

#include "ui/DateDlg.h"
#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocSettings.h"
#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/TextImportDlgs.h"
#include "exchange/window/TextImportOptionsDlg.h"
#include "records/RegisterNumbers.h"

// ---- Verify Pedigree ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CVerifyTextPedigreeDlg, CMyDialog)

CVerifyTextPedigreeDlg::CVerifyTextPedigreeDlg(const CString& text, CWnd* pParent)
    : CMyDialog(IDD_VERIFY_TEXT_PEDIGREE, pParent), m_strText(text)
{}

BOOL CVerifyTextPedigreeDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    // The tree lines up only in a fixed-pitch font.
    m_fixedFont.CreatePointFont(90, "Courier New");
    auto* pText = static_cast<CEdit*>(GetDlgItem(IDC_TEXTPED_VERIFY_TEXT));
    if (!pText)
        return result;
    pText->SetFont(&m_fixedFont);
    CString shown = m_strText;
    // Two steps, so that mixed line ends come out alike: replacing "\n" directly would turn
    // "a\r\nb" into "a\r\r\nb". An edit control breaks lines at "\r\n".
    shown.Replace("\r\n", "\n");
    shown.Replace("\n", "\r\n");
    pText->SetWindowText(shown);
    // The box opens on the first line and the start of every line, nothing selected, the caret
    // there for the arrow keys.
    pText->SetFocus();
    pText->SetSel(0, 0);
    // EM_LINESCROLL does not move the caret. The negative amounts, all lines up and the whole
    // text's length to the left, are at least as far as the view can be scrolled, and the control
    // stops at the start.
    pText->LineScroll(-pText->GetLineCount(), -shown.GetLength());
    // FALSE tells the dialog manager that the focus has been set here; TRUE would give it to the
    // first control in tab order.
    return FALSE;
}

// ---- Import Text Pedigree ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CImportTextPedDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CImportTextPedDlg, CMyDialog)
    ON_BN_CLICKED(IDC_IMPORT_CLIPBOARD, &CImportTextPedDlg::OnSourceClicked)
    ON_BN_CLICKED(IDC_IMPORT_FILE, &CImportTextPedDlg::OnSourceClicked)
    ON_BN_CLICKED(IDC_IMPORT_BROWSE, &CImportTextPedDlg::OnBrowse)
    ON_BN_CLICKED(IDC_TEXTPED_AUTOMATIC, &CImportTextPedDlg::OnDecodeChoice)
    ON_BN_CLICKED(IDC_TEXTPED_SPECIFIC, &CImportTextPedDlg::OnDecodeChoice)
    ON_BN_CLICKED(IDC_TEXTPED_FORMAT_EDIT, &CImportTextPedDlg::OnFormats)
    ON_BN_CLICKED(IDC_TEXTPED_FORMATS, &CImportTextPedDlg::OnFormats)
    ON_BN_CLICKED(IDC_IMPORT_OPTIONS, &CImportTextPedDlg::OnOptions)
END_MESSAGE_MAP()

namespace {

// The document's list of text pedigree formats. It may be null, which the callers test for.
CRegDocConfigObjectMapMgr* Formats(CPvDoc& doc)
{
    return doc.GetPvList(pvlist_textpedformats);
}

}  // namespace

CImportTextPedDlg::CImportTextPedDlg(CPvDoc& doc, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_TEXT_PEDIGREE, pParent), m_doc(doc)
{
    m_settings.FromString(doc.GetPvSettings().m_strTextPedMask);
    // The radio members count from the first button of their group: 0 clipboard and 1 file, 0
    // automatic and 1 specific format. They are derived from m_settings, so the stored string has
    // to be parsed first.
    m_nSource = m_settings.m_bFromClipboard ? 0 : 1;
    m_nDecode = m_settings.m_bDecodeAutomatically ? 0 : 1;
    // One prefix a line for the edit box: "Unknown" and "None" become "Unknown\r\nNone".
    // DoDataExchange splits the text again on saving.
    for (INT_PTR i = 0; i < m_settings.m_ignorePrefixes.GetSize(); ++i)
        m_strIgnore += (i ? "\r\n" : "") + m_settings.m_ignorePrefixes[i];
    // The main window shows the animals, whom the pedigree is to bring, as the other text imports
    // show the records of their kind.
    doc.ActivateRegView(breg_animals);
}

INT_PTR CImportTextPedDlg::DoModal()
{
    ShowImportLegalWarningOnce();
    return CMyDialog::DoModal();
}

BOOL CImportTextPedDlg::OnInitDialog()
{
    m_bInitialising = TRUE;
    // The list is filled before the base initialisation, whose data exchange selects the stored
    // format by name and needs the names to be there.
    FillFormats(m_settings.m_strFormatName);
    CMyDialog::OnInitDialog();
    ExpandWindowTerms(this);
    m_bInitialising = FALSE;
    // The click handlers return at once while m_bInitialising is set, so both are called by hand
    // here to enable the controls that fit the stored choices.
    OnSourceClicked();
    OnDecodeChoice();
    return TRUE;
}

// Rebuilds the drop-down from the names in the document's map and selects the given one. An empty
// or unknown name falls back to the first entry; with no formats at all nothing is selected.
void CImportTextPedDlg::FillFormats(const CString& select)
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_TEXTPED_FORMAT));
    CRegDocConfigObjectMapMgr* pFormats = Formats(m_doc);
    if (!pCombo || !pFormats)
        return;
    pCombo->ResetContent();
    for (POSITION pos = pFormats->m_definitions.GetStartPosition(); pos;) {
        CString name, definition;
        pFormats->m_definitions.GetNextAssoc(pos, name, definition);
        pCombo->AddString(name);
    }
    // Looked up after the last AddString, because a sorted list may move entries as others are
    // added.
    const int at = select.IsEmpty() ? -1 : pCombo->FindStringExact(-1, select);
    pCombo->SetCurSel(at >= 0 ? at : 0);
}

void CImportTextPedDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_IMPORT_CLIPBOARD, m_nSource);
    DDX_Text(pDX, IDC_IMPORT_FILE_NAME, m_settings.m_strFileName);
    DDX_Radio(pDX, IDC_TEXTPED_AUTOMATIC, m_nDecode);
    DDX_SetSpinRange(pDX, IDC_TEXTPED_GENERATIONS, TEXTPED_IMPORT_MIN_GENERATIONS, TEXTPED_IMPORT_MAX_GENERATIONS);
    // m_nDecode has just been exchanged, so the test sees the new choice. A wrong number in the
    // disabled box must not stop an import with a specific format; on loading, the number is shown
    // for both choices.
    if (!pDX->m_bSaveAndValidate || m_nDecode == 0)
        DDX_IntRange(pDX, IDC_TEXTPED_GENERATIONS, m_settings.m_nGenerations, TEXTPED_IMPORT_MIN_GENERATIONS,
                     TEXTPED_IMPORT_MAX_GENERATIONS, DDXINT_REQUIRED);
    DDX_Text(pDX, IDC_TEXTPED_IGNORE, m_strIgnore);
    DDX_CBString(pDX, IDC_TEXTPED_FORMAT, m_settings.m_strFormatName);
    DDX_DateFormatCombo(pDX, IDC_TEXTPED_DATE_FORMAT, m_settings.m_strDateFormat, GetEntryDateFormats(),
                        GetEntryDateFormatNames());
    if (!pDX->m_bSaveAndValidate)
        return;
    m_settings.m_bFromClipboard = m_nSource == 0;
    m_settings.m_bDecodeAutomatically = m_nDecode == 0;
    m_settings.m_strFileName.Trim();
    if (!m_settings.m_bFromClipboard && m_settings.m_strFileName.IsEmpty()) {
        AfxMessageBox("The file must be given.", MB_OK | MB_ICONEXCLAMATION);
        // Fail throws, so nothing below it runs and UpdateData returns FALSE. The members
        // exchanged before it keep their new values.
        pDX->Fail();
    }
    m_settings.m_ignorePrefixes.RemoveAll();
    CString ignore = m_strIgnore;
    ignore.Replace("\r\n", "\n");
    int start = 0;
    // The end of the text counts as a line end, so that a last line without a break is taken too.
    // "Unknown\nN/A" has length 11: i = 7 gives Mid(0, 7), "Unknown", and i = 11 gives Mid(8, 3),
    // "N/A". Blank lines are dropped. The length test comes first so that the character at the end
    // is not read.
    for (int i = 0; i <= ignore.GetLength(); ++i)
        if (i == ignore.GetLength() || ignore[i] == '\n') {
            CString prefix = ignore.Mid(start, i - start);
            prefix.Trim();
            if (!prefix.IsEmpty())
                m_settings.m_ignorePrefixes.Add(prefix);
            start = i + 1;
        }
    // Emptied first, so that an automatic run does not carry the definition of an earlier try.
    m_strFormatDefinition.Empty();
    if (!m_settings.m_bDecodeAutomatically) {
        CRegDocConfigObjectMapMgr* pFormats = Formats(m_doc);
        CString stored;
        CTextFieldMask mask;
        if (!pFormats || !pFormats->m_definitions.Lookup(m_settings.m_strFormatName, stored) ||
            !mask.FromString(stored)) {
            AfxMessageBox("Unknown/invalid text pedigree import format '" + m_settings.m_strFormatName + "'",
                          MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        // What the map stores is a whole saved mask; the decoder gets the definition inside it. A
        // missing or unreadable format has already thrown in Fail.
        m_strFormatDefinition = mask.m_strDefinition;
    }
}

void CImportTextPedDlg::OnSourceClicked()
{
    if (m_bInitialising)
        return;
    const BOOL bFile = IsDlgButtonChecked(IDC_IMPORT_FILE);
    GetDlgItem(IDC_IMPORT_FILE_NAME)->EnableWindow(bFile);
    GetDlgItem(IDC_IMPORT_BROWSE)->EnableWindow(bFile);
}

void CImportTextPedDlg::OnDecodeChoice()
{
    if (m_bInitialising)
        return;
    const BOOL bAutomatic = IsDlgButtonChecked(IDC_TEXTPED_AUTOMATIC);
    for (int id : {IDC_TEXTPED_GENERATIONS, IDC_TEXTPED_GENERATIONS_SPIN})
        GetDlgItem(id)->EnableWindow(bAutomatic);
    for (int id : {IDC_TEXTPED_FORMAT, IDC_TEXTPED_FORMAT_EDIT, IDC_TEXTPED_FORMATS})
        GetDlgItem(id)->EnableWindow(!bAutomatic);
}

void CImportTextPedDlg::OnBrowse()
{
    CString name;
    // Starts from what the box shows, since m_settings holds an edited name only after the next
    // UpdateData. The picked path likewise goes to the control alone.
    GetDlgItemText(IDC_IMPORT_FILE_NAME, name);
    CFileDialog picker(TRUE, "txt", name, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Text files (*.txt)|*.txt|All files|*.*||", this);
    if (picker.DoModal() == IDOK)
        SetDlgItemText(IDC_IMPORT_FILE_NAME, picker.GetPathName());
}

// Serves both format buttons. The drop-down is refilled even when nothing was chosen, since the
// list itself may have been changed; a current format that is gone gives way to the first one.
void CImportTextPedDlg::OnFormats()
{
    CRegDocConfigObjectMapMgr* pFormats = Formats(m_doc);
    if (!pFormats)
        return;
    CString current, chosen;
    GetDlgItemText(IDC_TEXTPED_FORMAT, current);
    if (pFormats->ShowListDialog(&m_doc, &chosen, current) && !chosen.IsEmpty())
        current = chosen;
    FillFormats(current);
}

void CImportTextPedDlg::OnOptions()
{
    // Works on m_settings directly; OnOK writes the result to the document. TRUE because the
    // records are animals.
    EditTextImportOptions(m_settings, TRUE, this);
}

// Each early return comes before RunTextPedigreeImport is called, so it leaves the register as it
// was. Cancelling the verification also returns a text, which keeps the dialog open.
CString CImportTextPedDlg::RunImport()
{
    CString text, source;
    if (m_settings.m_bFromClipboard) {
        if (!AfxGetClipboardText(text) || text.IsEmpty())
            return "Could not find any text on the clipboard to import";
        source = "the clipboard";
    } else {
        CImportInput input;
        try {
            input.LoadFile(m_settings.m_strFileName);
        } catch (CException& e) {
            e.Delete();
            return "Failed to read from file " + m_settings.m_strFileName + FileErrorReason(e);
        }
        const size_t nSize = input.GetSize();
        // The length is passed explicitly, because file data has no terminating zero to stop at.
        text = CString(std::string_view(reinterpret_cast<const char*>(input.Take(nSize)), nSize));
        source = input.GetName();
    }
    CReg* pAnimals = m_doc.GetReg(breg_animals);
    if (!pAnimals)
        return "There is no such register.";
    CTextPedDecoded decoded;
    const CString error =
        DecodeTextPedigree(PrepareTextPedigree(text), m_settings, m_strFormatDefinition, *pAnimals, decoded);
    if (!error.IsEmpty())
        return error;
    CVerifyTextPedigreeDlg verify(BuildTextPedigreeVerifyText(decoded), this);
    if (verify.DoModal() != IDOK)
        return "Import cancelled";

    CWindowImportQuestions questions(this);
    CImportReport report;
    // Owns the lookups while the context gets just the raw pointer, so it is declared before the
    // context and outlives it.
    const std::unique_ptr<CImportLookups> pLookups = MakeImportLookups(m_doc);
    CImportContext context(m_doc, questions, report, source, pLookups.get());
    // No control of this dialog sets m_nMode: it stays 0, automatic, unless a caller changes it.
    context.m_options.bAutomaticMode = m_nMode == 0;
    // The run pumps messages for its progress window, so the dialog is disabled to keep a second
    // click on OK from starting another import within the first.
    EnableWindow(FALSE);
    int nSubject = ENTRY_NONE;
    const BOOL bKept = RunTextPedigreeImport(context, m_settings, decoded, &nSubject);
    EnableWindow(TRUE);
    m_strLastReport = report.Format();
    // A report without text still needs words here, because OnOK takes an empty string for
    // success.
    if (!bKept)
        return m_strLastReport.IsEmpty() ? CString("Nothing was imported.") : m_strLastReport;
    // The main window shows the imported subject, and then the report says what came in.
    m_doc.ActivateRegView(breg_animals);
    if (nSubject != ENTRY_NONE)
        m_doc.GotoEnt(pAnimals, nullptr, nSubject);
    m_doc.UpdateAllViewsAndHistory(4);
    ShowKeptImportReport(report, m_strLastReport);
    return CString();
}

void CImportTextPedDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The settings are kept even when the import then fails, so that a second try starts from them.
    m_doc.GetPvSettings().m_strTextPedMask = m_settings.ToString();
    SetDlgItemText(IDCANCEL, "&Close");
    const CString stopped = RunImport();
    if (!stopped.IsEmpty()) {
        AfxMessageBox(stopped, MB_OK | MB_ICONEXCLAMATION);
        // No EndDialog on this path: the dialog stays open with its entries.
        return;
    }
    EndDialog(IDOK);
}

BOOL RunImportTextPedDlg(CPvDoc& doc, CWnd* pParent)
{
    CImportTextPedDlg dlg(doc, pParent);
    // OnOK ends the dialog with IDOK only after records were kept, so the comparison doubles as
    // the import's result.
    return dlg.DoModal() == IDOK;
}

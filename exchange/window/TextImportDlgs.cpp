/*
 * Holds the windows of the text import and the code that runs it between them. An import dialog
 * gathers settings and a layout name; its OnOK stores the settings with the document, loads the
 * layout and calls ImportTextWithLayout, which reads the bytes, builds a context and hands over to
 * RunTextImport. During the run the importer asks its questions through CWindowImportQuestions,
 * which opens the stepping, clash and selection dialogs. A register's layouts are kept in two
 * parallel maps under the same names, definitions and ids, which have to be changed together.
 */
#include "exchange/window/TextImportDlgs.h"

#include "platform/base/Exceptions.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Clipboard.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/Controls.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/NamedMaps.h"
#include "foundation/NumberText.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"
#include "registers/window/EntNoSelectDlg.h"

#include "ui/ConfigObjectPrompt.h"
#include "ui/ProgressWnd.h"

#include "breeding/LookupDoc.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocImportLookups.h"
#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"
#include "exchange/import/ImportColumns.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportFields.h"
#include "exchange/text/TextImport.h"
#include "exchange/text/TextLayoutMapMgrs.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/ImportTextFileLayoutDlg.h"
#include "exchange/window/TextImportOptionsDlg.h"
#include "records/RegisterNumbers.h"

#include <algorithm>

// ---- CImportingDlg ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CImportingDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CImportingDlg, CMyDialog)
    ON_BN_CLICKED(IDC_IMPORTING_ADD_ALL, &CImportingDlg::OnAddAll)
    ON_BN_CLICKED(IDC_IMPORTING_ADD_RANGE, &CImportingDlg::OnAddRange)
    ON_BN_CLICKED(IDC_IMPORTING_SKIP, &CImportingDlg::OnSkip)
    ON_BN_CLICKED(IDC_IMPORTING_SKIP_ALL, &CImportingDlg::OnSkipAll)
    ON_BN_CLICKED(IDC_IMPORTING_EDIT, &CImportingDlg::OnEditField)
    ON_LBN_DBLCLK(IDC_IMPORTING_RECORD, &CImportingDlg::OnEditField)
END_MESSAGE_MAP()

CImportingDlg::CImportingDlg(CImportEngine& engine, CWnd* pParent) : CMyDialog(IDD_IMPORTING, pParent), m_engine(engine)
{}

BOOL CImportingDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    Fill();
    return TRUE;
}

// Rebuilds both lists from the engine's present state, at the start and after an edit. The record
// lines have to stay in the order of the engine's values, because OnEditField uses the position in
// the list box as the index of the value.
void CImportingDlg::Fill()
{
    CStringArray lines;
    m_engine.GetImportLines(lines);
    SendDlgItemMessage(IDC_IMPORTING_RECORD, LB_RESETCONTENT);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        SendDlgItemMessage(IDC_IMPORTING_RECORD, LB_ADDSTRING, 0, LPARAM(lines[i].GetString()));
    m_engine.GetExistingLines(lines);
    SendDlgItemMessage(IDC_IMPORTING_EXISTING, LB_RESETCONTENT);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        SendDlgItemMessage(IDC_IMPORTING_EXISTING, LB_ADDSTRING, 0, LPARAM(lines[i].GetString()));
    // The label of the existing record is greyed while the engine has no matching record.
    GetDlgItem(IDC_IMPORTING_EXISTING_LABEL)->EnableWindow(m_engine.GetMatchedEnt() != ENTRY_NONE);
    SetDlgItemText(IDC_IMPORTING_NUMBER, "Record Number " + FormatCountText(FCT_GROUPED, m_engine.m_nRecordNumber));
    SetDlgItemText(IDC_IMPORTING_COUNTS, m_engine.FormatCounts());
}

// Each button leaves its decision in m_step and ends the dialog; AskStep reads m_step once DoModal
// has returned. This one also answers the Enter key when no other button has the focus.
void CImportingDlg::OnOK()
{
    m_step.m_kind = CImportStep::Add;
    EndDialog(IDOK);
}

// Also reached by Esc and the close box, so those stop the import just as the button does.
void CImportingDlg::OnCancel()
{
    m_step.m_kind = CImportStep::Cancel;
    EndDialog(IDCANCEL);
}

void CImportingDlg::OnAddAll()
{
    m_step.m_kind = CImportStep::AddAll;
    EndDialog(IDOK);
}

void CImportingDlg::OnAddRange()
{
    CImportAddRangeDlg range(this);
    // Cancelling the range goes back to the same record with m_step untouched; the kind and both
    // bounds are set together after OK.
    if (range.DoModal() != IDOK)
        return;
    m_step.m_kind = CImportStep::AddRange;
    m_step.m_nRangeStart = range.m_nStart;
    m_step.m_nRangeEnd = range.m_nEnd;
    EndDialog(IDOK);
}

void CImportingDlg::OnSkip()
{
    m_step.m_kind = CImportStep::Skip;
    EndDialog(IDOK);
}

void CImportingDlg::OnSkipAll()
{
    m_step.m_kind = CImportStep::SkipAll;
    EndDialog(IDOK);
}

void CImportingDlg::OnEditField()
{
    // The value is edited in its own kind's editor (a date in the date editor, a flag as a flag)
    // and takes the place of the one shown; the line stays selected.
    const int nLine = static_cast<int>(SendDlgItemMessage(IDC_IMPORTING_RECORD, LB_GETCURSEL));
    // LB_GETCURSEL gives -1 when no line is selected. A line beyond the last value has nothing
    // behind it to edit.
    if (nLine < 0 || nLine >= m_engine.GetValueCount())
        return;
    // A value with a link belongs to the linked record, so its editor needs the register that the
    // link points to; without a link the main register serves.
    const EField link = m_engine.GetValueLink(nLine);
    CReg* pReg = link ? GetLinkTarget(m_engine.GetMainReg(), link) : &m_engine.GetMainReg();
    // A copy is edited, so that cancelling the editor leaves the engine's value as it was. On
    // acceptance the ownership of the copy moves to the engine.
    std::unique_ptr<CFieldVal> pValue(m_engine.GetValue(nLine).Clone());
    if (!pReg || !pValue->EditInDialog(pReg, this))
        return;
    m_engine.ReplaceValue(nLine, std::move(pValue));
    Fill();
    // Fill empties the list box and with it the selection, so the line is selected again.
    SendDlgItemMessage(IDC_IMPORTING_RECORD, LB_SETCURSEL, WPARAM(nLine));
}

// ---- CImportClashDlg -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CImportClashDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CImportClashDlg, CMyDialog)
    ON_BN_CLICKED(IDC_CLASH_MERGE_IMPORT, &CImportClashDlg::OnChoice)
    ON_BN_CLICKED(IDC_CLASH_MERGE_EXISTING, &CImportClashDlg::OnChoice)
    ON_BN_CLICKED(IDC_CLASH_IGNORE, &CImportClashDlg::OnChoice)
    ON_BN_CLICKED(IDC_CLASH_OVERWRITE, &CImportClashDlg::OnChoice)
    ON_BN_CLICKED(IDC_CLASH_EXAMINE, &CImportClashDlg::OnChoice)
END_MESSAGE_MAP()

CImportClashDlg::CImportClashDlg(const CString& message, EImportResolve choice, BOOL bSameForAll, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_CLASH, pParent), m_strMessage(message), m_choice(choice), m_bSameForAll(bSameForAll)
{
    // Radio button i stands for the enum value i + 2, which OnOK turns back. A preset of 3 gives
    // button 1, and button 1 gives 3 again. Values outside 2 to 6 select button 4. The order of
    // the buttons in the dialog and the numbers of EImportResolve therefore have to change
    // together.
    const int n = static_cast<int>(choice);
    m_nRadio = n >= 2 && n <= 6 ? n - 2 : 4;
}

BOOL CImportClashDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // Called once by hand, after the exchange has set the buttons, so that the check box fits the
    // preset choice before any click.
    OnChoice();
    return TRUE;
}

void CImportClashDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CLASH_MESSAGE, m_strMessage);
    DDX_Radio(pDX, IDC_CLASH_MERGE_IMPORT, m_nRadio);
    DDX_Check(pDX, IDC_CLASH_SAME_FOR_ALL, m_bSameForAll);
}

void CImportClashDlg::OnChoice()
{
    // "Same for all" makes no sense for "Examine", which always shows the record.
    const BOOL bExamine = IsDlgButtonChecked(IDC_CLASH_EXAMINE);
    GetDlgItem(IDC_CLASH_SAME_FOR_ALL)->EnableWindow(!bExamine);
}

void CImportClashDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_choice = static_cast<EImportResolve>(m_nRadio + 2);
    // Disabling the check box does not clear it, so a tick made before "Examine" was chosen is
    // dropped here.
    if (m_choice == EImportResolve::Examine)
        m_bSameForAll = FALSE;
    EndDialog(IDOK);
}

// ---- CImportAddRangeDlg ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CImportAddRangeDlg, CMyDialog)

CImportAddRangeDlg::CImportAddRangeDlg(CWnd* pParent) : CMyDialog(IDD_IMPORT_RANGE, pParent) {}

void CImportAddRangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RANGE_START, m_nStart);
    // Each range check follows the exchange of its own box, as MFC requires, so that a refused
    // number puts the focus in the box it came from. Start and end are checked separately, and the
    // end may be 0 while the start begins at 1.
    DDV_MinMaxInt(pDX, m_nStart, 1, 1048576);
    DDX_Text(pDX, IDC_RANGE_END, m_nEnd);
    DDV_MinMaxInt(pDX, m_nEnd, 0, 1048576);
}

// ---- CWindowImportQuestions ------------------------------------------------------------------

std::unique_ptr<CImportLookups> MakeImportLookups(CRegDoc& doc)
{
    // A breeding database gets lookups over itself, a lookup database gets the same class without
    // a document, and any other document gets null. The caller owns the result and passes a raw
    // pointer to the import context, so it has to keep the object until the import has ended.
    if (auto* pPvDoc = dynamic_cast<CPvDoc*>(&doc))
        return std::make_unique<CPvDocImportLookups>(pPvDoc);
    if (dynamic_cast<CLookupDoc*>(&doc))
        return std::make_unique<CPvDocImportLookups>(nullptr);
    return nullptr;
}

// Reads the file and tells the user itself when that fails, so callers return on FALSE without a
// message of their own.
BOOL LoadImportFile(CImportInput& input, const CString& fileName)
{
    try {
        input.LoadFile(fileName);
        return TRUE;
    } catch (CImportException& e) {
        // The only damage LoadFile finds is the size.
        CString message;
        // Shifting right by 20 divides by 1048576 and turns bytes into MB: 67108864 bytes would
        // read as 64 MB.
        message.Format("The file %s is too large to import: an import reads files of up to %d MB.",
                       fileName.GetString(), static_cast<int>(CImportInput::nDefaultMaxFileSize >> 20));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        e.Delete();
    } catch (CException& e) {
        AfxMessageBox("Failed to open file " + fileName + " for read access" + FileErrorReason(e),
                      MB_OK | MB_ICONEXCLAMATION);
        // Exceptions caught this way have to be deleted by the handler, and only after the message
        // has been made from them.
        e.Delete();
    }
    return FALSE;
}

// Shows the report of an import that was kept. An empty one shows nothing; one with errors or
// warnings gets a message box, and the plain summary goes through InfoMsg under the name
// "ImportSummaryMsg".
void ShowKeptImportReport(const CImportReport& report, const CString& text)
{
    if (text.IsEmpty())
        return;
    if (report.GetErrorCount() > 0 || report.GetWarningCount() > 0)
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    else
        InfoMsg("ImportSummaryMsg", "%s", text);
}

// The frame shared by imports from a file: it loads the bytes, sets up the context, lets the given
// function do the import and shows the report. FALSE means that nothing was kept; the user has
// been told, except when the report has no text. When the file cannot be loaded, lastReport keeps
// its former value.
BOOL RunFileImportFromDialog(CWnd& dlg, CRegDoc& doc, const CString& fileName, int nMode, CString& lastReport,
                             const FileImportRunner& run)
{
    CImportInput input;
    if (!LoadImportFile(input, fileName))
        return FALSE;
    const size_t nSize = input.GetSize();
    const BYTE* pData = input.Take(nSize);
    CWindowImportQuestions questions(&dlg);
    CImportReport report;
    const std::unique_ptr<CImportLookups> pLookups = MakeImportLookups(doc);
    CImportContext context(doc, questions, report, input.GetName(), pLookups.get());
    context.m_options.bAutomaticMode = nMode == 0;
    // The import pumps messages while it runs, so the dialog is disabled to keep its buttons from
    // starting a second import. It is enabled again before the report is shown.
    dlg.EnableWindow(FALSE);
    const BOOL bKept = run(context, pData, nSize);
    dlg.EnableWindow(TRUE);
    lastReport = report.Format();
    if (!bKept && !lastReport.IsEmpty())
        AfxMessageBox(lastReport, MB_OK | MB_ICONEXCLAMATION);
    if (bKept) {
        doc.UpdateAllViewsAndHistory(4);
        ShowKeptImportReport(report, lastReport);
    }
    return bKept;
}

namespace {
constexpr UINT kProgramPicture = 103;  // the progress window's background
// The window is brought up to date every so many records, so that a large import is not
// slowed by drawing.
constexpr int kProgressEvery = 25;

// A static inside the function is constructed on first use, so the hook does not depend on the
// order in which other files' globals are set up.
ImportProgressHook& ProgressHook()
{
    static ImportProgressHook hook;
    return hook;
}
}  // namespace

// Swaps the hook and returns the one before it, so that a caller can put that back when done. An
// empty hook switches the calls off.
ImportProgressHook SetImportProgressHook(ImportProgressHook hook)
{
    std::swap(ProgressHook(), hook);
    return hook;
}

CWindowImportQuestions::CWindowImportQuestions(CWnd* pParent) : m_pParent(pParent) {}

// Takes the progress window down with the object, also when the import is left by an exception.
CWindowImportQuestions::~CWindowImportQuestions()
{
    EndProgress();
}

// Called before each question and message, so that the progress window does not stand in the way
// of the box. It may be called with no window open. The next ContinueRun makes a new window.
void CWindowImportQuestions::EndProgress()
{
    if (m_pProgress && m_pProgress->GetSafeHwnd())
        m_pProgress->DestroyWindow();
    m_pProgress.reset();
}

// Called with the number of the record at hand; FALSE means that the user has cancelled and the
// run is to stop. The window is made on the first call and again on the first one after a
// question.
BOOL CWindowImportQuestions::ContinueRun(int nRecordNumber)
{
    if (!m_pProgress) {
        m_pProgress = std::make_unique<CProgressWnd>();
        if (!m_pProgress->Start(m_pParent, kProgramPicture, "", "Importing records",
                                PWS_MESSAGELINE | PWS_CANCEL | PWS_ESCCANCELS)) {
            // Without a progress window the import goes on all the same. The pointer is cleared,
            // so the next record tries to open it again.
            m_pProgress.reset();
            return TRUE;
        }
        // Cancelling is to be noticed by asking IsCancelled, here and below, so that the run ends
        // through the return value.
        m_pProgress->SetRaiseOnCancel(FALSE);
    } else if (nRecordNumber % kProgressEvery != 0) {
        // Records between two updates take this short way: after record 25, records 26 to 49 just
        // read the flag, and record 50 draws. A newly made window draws at once, whatever the
        // number.
        return !m_pProgress->IsCancelled();
    }
    m_pProgress->SetMessage("Record " + FormatCountText(FCT_GROUPED, nRecordNumber));
    if (ProgressHook())
        ProgressHook()(*m_pProgress, nRecordNumber);
    // The clicks on Cancel are handled while messages are pumped, so this has to come before the
    // flag is read.
    m_pProgress->PumpMessages();
    if (!m_pProgress->IsCancelled())
        return TRUE;
    EndProgress();
    return FALSE;
}

void CWindowImportQuestions::ShowMessage(const CString& text)
{
    EndProgress();
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// No value means that the user cancelled, and bSameForAll then keeps what the caller had in it.
// Only OK writes back the check box and the choice.
std::optional<EImportResolve> CWindowImportQuestions::AskClash(const CString& message, EImportResolve preset,
                                                               BOOL& bSameForAll)
{
    EndProgress();
    CImportClashDlg dlg(message, preset, bSameForAll, m_pParent);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    bSameForAll = dlg.m_bSameForAll;
    return dlg.m_choice;
}

namespace {
// Whatever is neither Yes nor No counts as Cancel, including the 0 a message box returns when it
// cannot be shown.
EImportAnswer YesNoCancel(int answer)
{
    return answer == IDYES ? EImportAnswer::Yes : answer == IDNO ? EImportAnswer::No : EImportAnswer::Cancel;
}
}  // namespace

EImportAnswer CWindowImportQuestions::AskNearMatch(const CString& message)
{
    EndProgress();
    const int answer = YesToAllNoToAllCancelMsgCaption("Resolve Ambiguity", "%s", message);
    // The two answers for all are tested first, because YesNoCancel does not know them and would
    // turn them into Cancel.
    return answer == IDYESTOALL  ? EImportAnswer::YesToAll
           : answer == IDNOTOALL ? EImportAnswer::NoToAll
                                 : YesNoCancel(answer);
}

EImportAnswer CWindowImportQuestions::AskAmbiguousLink(const CString& message)
{
    EndProgress();
    return YesNoCancel(YesNoCancelMsgCaptionDefaultCancel("Resolve Ambiguous Link", "%s", message));
}

// Lets the user pick a record through the given index, with nPreselect selected at first.
// ENTRY_NONE comes back when the dialog is cancelled or the number picked has no record.
int CWindowImportQuestions::SelectRecord(CReg& reg, CRegIndex& index, int nPreselect, int nExclude,
                                         const CString& caption, const CString& message)
{
    EndProgress();
    CDWordArray excluded;
    // One record can be barred from the choice. The array stays empty when there is none to bar;
    // the dialog gets its address, so it has to live until DoModal returns.
    if (nExclude != ENTRY_NONE)
        excluded.Add(static_cast<DWORD>(nExclude));
    CEntNoSelectDlg dlg(0, m_pParent);
    dlg.m_pIndex = &index;
    dlg.m_pExcluded = &excluded;
    dlg.m_nSelectedEnt = nPreselect;
    dlg.SetCaption(caption);
    dlg.SetMessage(message);
    // OK alone does not prove a choice: the number may be ENTRY_NONE or belong to no record, so
    // the register is asked as well.
    if (dlg.DoModal() != IDOK || !reg.IsEntAllocated(dlg.m_nSelectedEnt))
        return ENTRY_NONE;
    return dlg.m_nSelectedEnt;
}

// Like SelectRecord, but the choice is limited to the offered records, the first of which is
// selected at the start. With an empty list nothing is selected and the result is ENTRY_NONE.
int CWindowImportQuestions::SelectAmong(CReg& reg, CRegIndex& index, const std::vector<int>& offered,
                                        const CString& caption, const CString& message)
{
    EndProgress();
    CEntNoSelectDlg dlg(0, m_pParent);
    dlg.m_pIndex = &index;
    dlg.m_pOffered = &offered;
    dlg.m_nSelectedEnt = offered.empty() ? ENTRY_NONE : offered.front();
    dlg.SetCaption(caption);
    dlg.SetMessage(message);
    // The number must exist in the register and be one of those offered, so that the caller can
    // rely on getting one of its own candidates back.
    if (dlg.DoModal() != IDOK || !reg.IsEntAllocated(dlg.m_nSelectedEnt) ||
        std::find(offered.begin(), offered.end(), dlg.m_nSelectedEnt) == offered.end())
        return ENTRY_NONE;
    return dlg.m_nSelectedEnt;
}

BOOL CWindowImportQuestions::AskRememberLink()
{
    EndProgress();
    return AfxMessageBox("If the same ambiguous reference occurs again, do you want to resolve it in the same way (so "
                         "you don't get asked repeatedly)?",
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Returns 1 to examine the record, 2 to leave the field out and 0 to cancel the import. The box
// has a "No" button only when bRunning is set, so 2 cannot come back without it.
int CWindowImportQuestions::AskDecodeError(const CString& message, BOOL bRunning)
{
    EndProgress();
    // Yes (OK while records are stepped through, where there is no "No"): look at the record; No:
    // leave the field out (of this record); Cancel: the import. The text names the buttons the
    // box shows, also where the question names the choice of cancelling.
    const CString examine = bRunning ? "Yes" : "OK";
    CString question = message;
    question.Replace("Select 'Cancel the import entirely'", "Click 'Cancel'");
    const CString text = question + "\n\nClick '" + examine + "' to examine the data for this record, then decide" +
                         (bRunning ? ", 'No' to ignore this field for this record only" : CString()) +
                         ", or 'Cancel' to cancel the import entirely.";
    const int answer = AfxMessageBox(text, (bRunning ? MB_YESNOCANCEL : MB_OKCANCEL) | MB_ICONEXCLAMATION);
    // The box has either Yes or OK, depending on bRunning, and both mean the same here.
    if (answer == IDYES || answer == IDOK)
        return 1;
    if (answer == IDNO)
        return 2;
    return 0;
}

EImportAnswer CWindowImportQuestions::AskClearTags(const CString& message)
{
    EndProgress();
    return YesNoCancel(AfxMessageBox(message, MB_YESNOCANCEL | MB_ICONQUESTION));
}

BOOL CWindowImportQuestions::AskAddAll(const CString& message)
{
    EndProgress();
    return AfxMessageBox(message, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL CWindowImportQuestions::AskDisplayImportedColumns()
{
    EndProgress();
    return YesNoMsgCaption("PromptDisplayImportColumns", "Display Imported Columns",
                           "Would you like to include columns for the imported fields in the main window?");
}

// Shows one record and returns what the user decided about it. The engine is passed by reference,
// so values edited in the dialog are already replaced in it when the step comes back.
CImportStep CWindowImportQuestions::AskStep(CImportEngine& engine)
{
    EndProgress();
    CImportingDlg dlg(engine, m_pParent);
    // DoModal also fails to return IDOK when the window cannot be created, and then no button has
    // set the step. It is made Cancel, so that the initial value is not taken for a decision.
    if (dlg.DoModal() != IDOK && dlg.m_step.m_kind != CImportStep::Cancel)
        dlg.m_step.m_kind = CImportStep::Cancel;
    return dlg.m_step;
}

// Imports from the clipboard or a file into one register, with all messages shown on the way. TRUE
// when records were kept. The dialogs of this file call it once they have stored their settings
// and loaded the layout.
BOOL ImportTextWithLayout(CRegDoc& doc, int nReg, const CImportTextFileSettings& settings,
                          const CImportTextFileLayout& layout, const CImportRunOptions& options, CWnd* pParent,
                          CString& strReport)
{
    // Both sources are declared outside the branches, because pData points at bytes that one of
    // them holds and has to stay valid until RunTextImport returns.
    CImportInput input;
    CString clipboard;
    const BYTE* pData = nullptr;
    size_t nSize = 0;
    CString source;
    if (settings.m_bFromClipboard) {
        if (!AfxGetClipboardText(clipboard) || clipboard.IsEmpty()) {
            AfxMessageBox("Could not find any text on the clipboard to import", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        pData = reinterpret_cast<const BYTE*>(clipboard.GetString());
        nSize = static_cast<size_t>(clipboard.GetLength());
        source = "the clipboard";
    } else {
        if (!LoadImportFile(input, settings.m_strFileName))
            return FALSE;
        nSize = input.GetSize();
        pData = input.Take(nSize);
        source = input.GetName();
    }
    CWindowImportQuestions questions(pParent);
    CImportReport report;
    CImportOutcome outcome;
    const std::unique_ptr<CImportLookups> pLookups = MakeImportLookups(doc);
    CImportContext context(doc, questions, report, source, pLookups.get());
    context.m_options = options;
    // The run fills the outcome with the imported fields and whether the register was empty
    // before; the offer of columns below is made from it.
    context.m_pOutcome = &outcome;
    const BOOL bKept = RunTextImport(context, nReg, settings, layout, pData, nSize);
    strReport = report.Format();
    // What went wrong is shown; a kept import shows its report once its records are in view, with
    // what it left out (a link that would have closed a pedigree loop).
    if (!bKept) {
        // Without errors, as when the user cancelled, no box appears: FALSE alone tells the
        // caller, and strReport still holds the report.
        if (report.GetErrorCount() > 0)
            AfxMessageBox(strReport, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The lists of the breeding database may show what came in; a lookup database (one
    // register) has no such lists. The main window shows the records of the kind imported.
    if (doc.GetRegCount() > 1) {
        OfferImportedColumns(doc, {outcome.importedFields, outcome.regWasEmpty}, questions);
        doc.ActivateRegView(nReg);
    }
    doc.UpdateAllViewsAndHistory(4);
    ShowKeptImportReport(report, strReport);
    return TRUE;
}

// ---- CNewImportTextFileDlg -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CNewImportTextFileDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CNewImportTextFileDlg, CMyDialog)
    ON_BN_CLICKED(IDC_IMPORT_CLIPBOARD, &CNewImportTextFileDlg::OnSourceClicked)
    ON_BN_CLICKED(IDC_IMPORT_FILE, &CNewImportTextFileDlg::OnSourceClicked)
    ON_BN_CLICKED(IDC_IMPORT_BROWSE, &CNewImportTextFileDlg::OnBrowse)
    ON_BN_CLICKED(IDC_IMPORT_OPTIONS, &CNewImportTextFileDlg::OnOptions)
    ON_BN_CLICKED(IDC_IMPORT_LAYOUT_EDIT, &CNewImportTextFileDlg::OnEditLayout)
    ON_BN_CLICKED(IDC_IMPORT_LAYOUTS, &CNewImportTextFileDlg::OnImportLayouts)
END_MESSAGE_MAP()

namespace {
// The register's list of import layouts, or null when the document has no such register. Callers
// test for null, as the manager itself may be missing too.
CConfigObjectMapMgr* ImportLayouts(CRegDoc& doc, int nReg)
{
    CReg* pReg = doc.GetReg(nReg);
    return pReg ? pReg->GetListManager(CReg::listImportLayouts) : nullptr;
}

// Changes a register's import layouts through a manager that knows the layout dialog: the
// register's own, or, for a lookup database's register that keeps a plain list, one over a copy
// of it, taken back when changed. TRUE when the layouts changed (the register and the document
// are then marked as changed).
BOOL ChangeRegImportLayouts(CRegDoc& doc, int nReg, const std::function<void(CConfigObjectMapMgr& layouts)>& change)
{
    CReg* pReg = doc.GetReg(nReg);
    CConfigObjectMapMgr* pList = pReg ? pReg->GetListManager(CReg::listImportLayouts) : nullptr;
    if (!pList)
        return FALSE;
    CImportTextFileLayoutMapMgr layouts;
    // The cast tells whether the register's own manager already has the layout dialog. If so it is
    // edited in place; if not, pEdited points at the local manager, which works on copies of both
    // maps.
    CConfigObjectMapMgr* pEdited = dynamic_cast<CImportTextFileLayoutMapMgr*>(pList);
    if (!pEdited) {
        // The local manager belongs to no register of its own, so it is told which one its layouts
        // are for.
        layouts.m_pReg = pReg;
        CopyNamedMap(layouts.m_definitions, pList->m_definitions);
        CopyNamedMap(layouts.m_ids, pList->m_ids);
        pEdited = &layouts;
    }
    // Both maps are copied before the change and compared afterwards, so that opening the list and
    // closing it again does not mark the database as changed.
    CNamedStringMap definitions;
    CNamedIntMap ids;
    CopyNamedMap(definitions, pList->m_definitions);
    CopyNamedMap(ids, pList->m_ids);
    change(*pEdited);
    if (NamedMapsEqual<CNamedStringMap, CString>(pEdited->m_definitions, definitions) &&
        NamedMapsEqual<CNamedIntMap, int>(pEdited->m_ids, ids))
        return FALSE;
    // With the register's own manager the changes are already in place; the local copy has to be
    // written back before the function returns and the copy is gone.
    if (pEdited != pList) {
        CopyNamedMap(pList->m_definitions, layouts.m_definitions);
        CopyNamedMap(pList->m_ids, layouts.m_ids);
    }
    pReg->SetModified(TRUE);
    doc.SetModifiedFlag(TRUE);
    return TRUE;
}
}  // namespace

CNewImportTextFileDlg::CNewImportTextFileDlg(CRegDoc& doc, int nReg, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_TEXT_FILE, pParent), m_doc(doc), m_nReg(nReg)
{
    // A document without settings leaves the defaults of m_settings. The radio index below is
    // derived from them, so loading comes first: 0 clipboard, 1 file.
    if (const CRegDocSettings* pSettings = doc.GetSettings())
        m_settings.FromString(pSettings->GetImportTextData(nReg));
    m_nSource = m_settings.m_bFromClipboard ? 0 : 1;
    // The main window shows the records of the kind that is to come in.
    doc.ActivateRegView(nReg);
}

INT_PTR CNewImportTextFileDlg::DoModal()
{
    // Done here, before the window is created, so that whoever opens the dialog through DoModal
    // gets the reminder first.
    ShowImportLegalWarningOnce();
    return CMyDialog::DoModal();
}

BOOL CNewImportTextFileDlg::OnInitDialog()
{
    m_bInitialising = TRUE;
    // The names have to be in the list before the base initialisation, whose data exchange selects
    // the stored layout. The empty argument leaves the selection to that exchange.
    FillLayouts(CString());
    CMyDialog::OnInitDialog();
    m_bInitialising = FALSE;
    // The handler ignores calls while m_bInitialising is set, so the file controls get their state
    // from this call afterwards.
    OnSourceClicked();
    return TRUE;
}

void CNewImportTextFileDlg::FillLayouts(const CString& select)
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_IMPORT_LAYOUT));
    if (!pCombo)
        return;
    pCombo->ResetContent();
    if (CConfigObjectMapMgr* pMgr = ImportLayouts(m_doc, m_nReg)) {
        POSITION pos = pMgr->m_definitions.GetStartPosition();
        while (pos) {
            CString name, definition;
            pMgr->m_definitions.GetNextAssoc(pos, name, definition);
            pCombo->AddString(name);
        }
    }
    // An empty name leaves the selection alone. A name that is not in the list, such as a deleted
    // layout's, gives -1, and SetCurSel(-1) clears the selection, so that no other layout is used
    // in its place unnoticed.
    const int at = select.IsEmpty() ? -1 : pCombo->FindStringExact(-1, select);
    if (at >= 0 || !select.IsEmpty())
        pCombo->SetCurSel(at);
}

// Reads the list itself, because m_settings has the name only as of the last UpdateData. Empty
// when nothing is selected, which makes EditRegImportLayout ask for a new layout.
CString CNewImportTextFileDlg::GetChosenLayout()
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_IMPORT_LAYOUT));
    CString name;
    const int sel = pCombo ? pCombo->GetCurSel() : -1;
    if (sel >= 0)
        pCombo->GetLBText(sel, name);
    return name;
}

void CNewImportTextFileDlg::OnEditLayout()
{
    CString made;
    // Refilled only when the layouts changed; made is then the layout edited or the newly added
    // one. After a cancelled edit the list and its selection stay as they are.
    if (EditRegImportLayout(m_doc, m_nReg, GetChosenLayout(), this, made))
        FillLayouts(made);
}

void CNewImportTextFileDlg::OnImportLayouts()
{
    const CString current = GetChosenLayout();
    CString chosen;
    EditRegImportLayouts(m_doc, m_nReg, this, &current, &chosen);
    // The list may have renamed or deleted the layout chosen before.
    FillLayouts(chosen.IsEmpty() ? current : chosen);
}

// Loads and saves the controls; on saving, it also refuses a missing file name or layout. Fail
// throws, so the user gets one message at a time and UpdateData returns FALSE to OnOK.
void CNewImportTextFileDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_IMPORT_CLIPBOARD, m_nSource);
    DDX_Text(pDX, IDC_IMPORT_FILE_NAME, m_settings.m_strFileName);
    DDX_CBString(pDX, IDC_IMPORT_LAYOUT, m_settings.m_strLayoutName);
    DDX_Radio(pDX, IDC_IMPORT_AUTOMATIC, m_nMode);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_settings.m_bFromClipboard = m_nSource == 0;
    m_settings.m_strFileName.Trim();
    if (!m_settings.m_bFromClipboard && m_settings.m_strFileName.IsEmpty()) {
        AfxMessageBox("The file must be given.", MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    if (m_settings.m_strLayoutName.IsEmpty()) {
        const CConfigObjectMapMgr* pMgr = ImportLayouts(m_doc, m_nReg);
        // A register without layouts gets the advice to make one, since there is nothing to choose
        // from.
        AfxMessageBox(pMgr && pMgr->m_definitions.GetCount() > 0
                          ? "Choose the import layout of the data."
                          : "There is no import layout for these records yet.\n\nMake one with '...' or "
                            "'Import Layouts...': it says which field each column of the data goes to.",
                      MB_OK | MB_ICONEXCLAMATION);
        // The mode buttons were exchanged last, so without this Fail would put the focus there and
        // not on the layout list.
        pDX->PrepareCtrl(IDC_IMPORT_LAYOUT);
        pDX->Fail();
    }
}

void CNewImportTextFileDlg::OnSourceClicked()
{
    if (m_bInitialising)
        return;
    const BOOL bFile = IsDlgButtonChecked(IDC_IMPORT_FILE);
    GetDlgItem(IDC_IMPORT_FILE_NAME)->EnableWindow(bFile);
    GetDlgItem(IDC_IMPORT_BROWSE)->EnableWindow(bFile);
}

void CNewImportTextFileDlg::OnBrowse()
{
    CString name;
    // Starts from the text in the box, which may be newer than m_settings. The picked path goes to
    // the box and reaches m_settings with the next UpdateData.
    GetDlgItemText(IDC_IMPORT_FILE_NAME, name);
    CFileDialog picker(TRUE, "csv", name, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Text files (*.csv;*.txt)|*.csv;*.txt|All files|*.*||", this);
    if (picker.DoModal() == IDOK)
        SetDlgItemText(IDC_IMPORT_FILE_NAME, picker.GetPathName());
}

void CNewImportTextFileDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Stored before the layout is loaded and the import run, so that the entries are there next
    // time even if either fails.
    if (CRegDocSettings* pSettings = m_doc.GetSettings())
        pSettings->SetImportTextData(m_nReg, m_settings.ToString());
    SetDlgItemText(IDCANCEL, "&Close");

    CImportTextFileLayout layout;
    CConfigObjectMapMgr* pMgr = ImportLayouts(m_doc, m_nReg);
    CString definition;
    // The name came through the exchange, but the definition behind it may still be missing or
    // unreadable; nothing is imported then, and the dialog stays open.
    if (!pMgr || !pMgr->m_definitions.Lookup(m_settings.m_strLayoutName, definition) ||
        !layout.LoadFromString(definition)) {
        AfxMessageBox("Invalid import format '" + m_settings.m_strLayoutName + "'", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CImportRunOptions options;
    options.bAutomaticMode = m_nMode == 0;
    EnableWindow(FALSE);
    // Shows its own messages and fills m_strLastReport, so a failure needs nothing more here than
    // leaving the dialog open for another try.
    const BOOL bKept = ImportTextWithLayout(m_doc, m_nReg, m_settings, layout, options, this, m_strLastReport);
    EnableWindow(TRUE);
    if (!bKept)
        return;
    EndDialog(IDOK);
}

BOOL RunImportTextFileDlg(CRegDoc& doc, int nReg, CWnd* pParent)
{
    CNewImportTextFileDlg dlg(doc, nReg, pParent);
    // IDOK is given only by OnOK after a kept import, so TRUE means that records came in.
    return dlg.DoModal() == IDOK;
}

BOOL EditRegImportLayouts(CRegDoc& doc, int nReg, CWnd*, const CString* pPreselect, CString* pChosen)
{
    CImportTextFileSettings last;
    // A name from the caller is selected in the list first; without one, it is the layout used in
    // the last import, as kept in the document's settings. With neither, the name is empty.
    if (pPreselect)
        last.m_strLayoutName = *pPreselect;
    else if (const CRegDocSettings* pSettings = doc.GetSettings())
        last.FromString(pSettings->GetImportTextData(nReg));
    return ChangeRegImportLayouts(doc, nReg, [&](CConfigObjectMapMgr& layouts) {
        layouts.ShowListDialog(doc.GetReg(nReg), pChosen, last.m_strLayoutName);
    });
}

// Edits the named layout, or adds a new one when the name is empty or unknown. TRUE when the
// layouts changed. made is the given name unless a new layout was really added, so a caller can
// select it in its list.
BOOL EditRegImportLayout(CRegDoc& doc, int nReg, const CString& name, CWnd* pParent, CString& made)
{
    made = name;
    return ChangeRegImportLayouts(doc, nReg, [&](CConfigObjectMapMgr& layouts) {
        CReg* pReg = doc.GetReg(nReg);
        CString known;
        if (!name.IsEmpty() && layouts.m_definitions.Lookup(name, known)) {
            layouts.EditByName(name, pParent, pReg, 0);
            return;
        }
        CString fresh;
        // Cancelling the name prompt skips AddNew. In that case the maps are as before, and
        // ChangeRegImportLayouts finds them equal and returns FALSE.
        if (PromptForNewConfigObjectName(fresh, pParent, layouts.m_strKindName, layouts.m_definitions) &&
            layouts.AddNew(fresh, pParent, pReg, 0))
            made = fresh;
    });
}

// ---- CImportFromTextFileOnNewDatabaseDlg ----------------------------------------------------

IMPLEMENT_DYNAMIC(CImportFromTextFileOnNewDatabaseDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CImportFromTextFileOnNewDatabaseDlg, CMyDialog)
    ON_BN_CLICKED(IDC_NEW_IMPORT_SELECT_FILE, &CImportFromTextFileOnNewDatabaseDlg::OnSelectFile)
    ON_BN_CLICKED(IDC_NEW_IMPORT_DEFINE, &CImportFromTextFileOnNewDatabaseDlg::OnDefineColumns)
    ON_BN_CLICKED(IDC_IMPORT_OPTIONS, &CImportFromTextFileOnNewDatabaseDlg::OnOptions)
END_MESSAGE_MAP()

namespace {
// The name the columns are kept under until a file is chosen; SetFile then makes a longer name
// from it for that file.
const char kColumnsLayout[] = "Import Columns";
}

// The register also picks the dialog template: number 0 has the contacts' one, any other the
// animals'.
CImportFromTextFileOnNewDatabaseDlg::CImportFromTextFileOnNewDatabaseDlg(CRegDoc& doc, int nReg, CWnd* pParent)
    : CMyDialog(nReg == 0 ? IDD_IMPORT_NEW_CONTACTS : IDD_IMPORT_NEW_ANIMALS, pParent), m_doc(doc), m_nReg(nReg)
{
    if (const CRegDocSettings* pSettings = doc.GetSettings())
        m_settings.FromString(pSettings->GetImportTextData(nReg));
    // The stored settings are read first for their options; the layout name and the source are
    // then replaced, because this dialog keeps columns under its own name and reads files alone.
    m_settings.m_strLayoutName = kColumnsLayout;
    m_settings.m_bFromClipboard = FALSE;
    doc.ActivateRegView(nReg);
}

INT_PTR CImportFromTextFileOnNewDatabaseDlg::DoModal()
{
    ShowImportLegalWarningOnce();
    return CMyDialog::DoModal();
}

BOOL CImportFromTextFileOnNewDatabaseDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    return TRUE;
}

// The options are kept with the settings when the import runs.
// The registry, breed and title options belong to the animals alone.
void CImportFromTextFileOnNewDatabaseDlg::OnOptions()
{
    // The flag is TRUE for the animals register alone, and the dialog works on m_settings
    // directly.
    EditTextImportOptions(m_settings, m_nReg == breg_animals, this);
}

void CNewImportTextFileDlg::OnOptions()
{
    EditTextImportOptions(m_settings, m_nReg == breg_animals, this);
}

// Binds no controls: the buttons write the file name and the columns directly to m_settings and
// the layout maps. What is left is to refuse OK while either is missing, the file first.
void CImportFromTextFileOnNewDatabaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        return;
    CConfigObjectMapMgr* pMgr = ImportLayouts(m_doc, m_nReg);
    CString definition;
    if (m_settings.m_strFileName.IsEmpty()) {
        // The message names the button as it reads.
        CString button;
        GetDlgItemText(IDC_NEW_IMPORT_SELECT_FILE, button);
        // Takes out the mark of the access key: a caption "&Open" reads "Open" on the button.
        button.Remove('&');
        AfxMessageBox("You have not selected an import file.\n\nYou need to use the '" + button + "' button.",
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // This tests only that columns are stored under the name; OnOK loads the definition itself.
    if (!pMgr || !pMgr->m_definitions.Lookup(m_settings.m_strLayoutName, definition)) {
        AfxMessageBox("You have not specified the import columns.\n\nYou need to use the 'Define Import Columns...' "
                      "button.",
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void CImportFromTextFileOnNewDatabaseDlg::OnSelectFile()
{
    CFileDialog picker(TRUE, "csv", m_settings.m_strFileName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Text files (*.csv;*.txt)|*.csv;*.txt|All files|*.*||", this);
    if (picker.DoModal() == IDOK)
        SetFile(picker.GetPathName());
}

// Takes over the chosen file and gives the columns a name that goes with it. Choosing the same
// file again leaves the name, and so the columns, alone.
void CImportFromTextFileOnNewDatabaseDlg::SetFile(const CString& path)
{
    m_settings.m_strFileName = path;
    SetDlgItemText(IDC_NEW_IMPORT_FILE_NOTE, path);
    const int slash = path.ReverseFind('/');
    const CString name = CString(kColumnsLayout) + " - " + (slash >= 0 ? path.Mid(slash + 1) : path);
    if (name == m_settings.m_strLayoutName)
        return;
    // Columns defined before the file was chosen (or for another file) go with the new name.
    if (CConfigObjectMapMgr* pMgr = ImportLayouts(m_doc, m_nReg)) {
        CString definition;
        CImportTextFileLayout layout;
        // Moved only when the definition can be loaded, because the id for the new entry is read
        // from the layout. Both maps lose the old name and get the new one, which replaces an
        // entry already there.
        if (pMgr->m_definitions.Lookup(m_settings.m_strLayoutName, definition) && layout.LoadFromString(definition)) {
            pMgr->m_definitions.RemoveKey(m_settings.m_strLayoutName);
            pMgr->m_ids.RemoveKey(m_settings.m_strLayoutName);
            pMgr->m_definitions.SetAt(name, definition);
            pMgr->m_ids.SetAt(name, layout.m_nId);
        }
    }
    // Set last, since the move above still looks the columns up under the old name. It is set even
    // when nothing was moved; Define Columns then starts with an empty layout.
    m_settings.m_strLayoutName = name;
}

void CImportFromTextFileOnNewDatabaseDlg::OnDefineColumns()
{
    CConfigObjectMapMgr* pMgr = ImportLayouts(m_doc, m_nReg);
    CReg* pReg = m_doc.GetReg(m_nReg);
    if (!pMgr || !pReg)
        return;
    CImportTextFileLayout layout;
    CString definition;
    // Without stored columns, or with ones that do not load, the editor begins from a reset
    // layout. Reset also clears whatever a failed load may have left behind.
    if (!pMgr->m_definitions.Lookup(m_settings.m_strLayoutName, definition) || !layout.LoadFromString(definition))
        layout.Reset();
    CImportTextFileLayoutDlg dlg(*pReg, layout, "Import Columns", this);
    if (dlg.DoModal() != IDOK)
        return;
    // Written only after OK, definition and id under the same name. The column note is refreshed
    // afterwards, as ShowColumns reads the layout back from the map.
    pMgr->m_definitions.SetAt(m_settings.m_strLayoutName, dlg.m_layout.SaveToString());
    pMgr->m_ids.SetAt(m_settings.m_strLayoutName, dlg.m_layout.m_nId);
    ShowColumns();
}

// Lists the defined columns in the dialog's note, separated by commas. The note keeps its former
// text when no layout can be loaded.
void CImportFromTextFileOnNewDatabaseDlg::ShowColumns()
{
    CConfigObjectMapMgr* pMgr = ImportLayouts(m_doc, m_nReg);
    CReg* pReg = m_doc.GetReg(m_nReg);
    CString definition;
    CImportTextFileLayout layout;
    if (!pMgr || !pReg || !pMgr->m_definitions.Lookup(m_settings.m_strLayoutName, definition) ||
        !layout.LoadFromString(definition))
        return;
    CString names;
    for (INT_PTR i = 0; i < layout.m_columns.GetSize(); ++i)
        if (auto item = CImportTextItem::Create(layout.m_columns[i], *pReg)) {
            // Tests the text so far and not the index, because a column for which no item can be
            // created is skipped. If the first of three is skipped, the note reads "B, C" without
            // a leading comma.
            if (!names.IsEmpty())
                names += ", ";
            names += item->Describe(0, *pReg, TRUE);
        }
    SetDlgItemText(IDC_NEW_IMPORT_COLUMNS_NOTE, names);
}

void CImportFromTextFileOnNewDatabaseDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Stored before the run, so that the file name and options survive an import that fails or is
    // cancelled.
    if (CRegDocSettings* pSettings = m_doc.GetSettings())
        pSettings->SetImportTextData(m_nReg, m_settings.ToString());
    SetDlgItemText(IDCANCEL, "&Close");
    CImportTextFileLayout layout;
    CString definition;
    CConfigObjectMapMgr* pMgr = ImportLayouts(m_doc, m_nReg);
    if (!pMgr || !pMgr->m_definitions.Lookup(m_settings.m_strLayoutName, definition) ||
        !layout.LoadFromString(definition))
        return;
    // A new database's records are stepped through, without the warning before Add All.
    CImportRunOptions options;
    options.bAutomaticMode = FALSE;
    options.bWarnBeforeAddAll = FALSE;
    EnableWindow(FALSE);
    const BOOL bKept = ImportTextWithLayout(m_doc, m_nReg, m_settings, layout, options, this, m_strLastReport);
    EnableWindow(TRUE);
    // Otherwise the dialog stays open with its file and columns, and ImportTextWithLayout has
    // already shown any errors.
    if (bKept)
        EndDialog(IDOK);
}

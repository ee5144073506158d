/*
 * Prints a text form for a set of records, expanding the form's title and text for each record and
 * starting each on a new page or label. CheckFormData must have read the definition into m_form
 * and SetUpPrinter must have obtained the printer data before PrintForms starts a job; PrintCopy
 * then does the records of one copy. Shown as a dialog, the object takes these steps from
 * OnInitDialog and OnOK. Without a window the caller takes them in the same order, and the steps
 * that touch controls are skipped.
 */
#include "forms/window/TextFormPrintDlg.h"

#include "platform/gdi/DC.h"
#include "platform/window/WinApp.h"

#include "resources/forms/ids/TextFormDialogs.h"
#include "resources/registers/ids/BulkChangeDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/PrinterWarnings.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "forms/window/TextPrintRunner.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"
#include "typeset/TextStyle.h"

#include <algorithm>
#include <memory>

namespace {
// SetUpPrinter pairs these by position with its texts: description, bin, size, type. A change of
// order here needs the same change there.
constexpr int kStaticIds[] = {IDC_TEXT_FORM_PRINT_PRINTER, IDC_TEXT_FORM_PRINT_PAPER_BIN,
                              IDC_TEXT_FORM_PRINT_PAPER_SIZE, IDC_TEXT_FORM_PRINT_PAPER_TYPE};

// An empty line is measured as one space, as in PrintCopy's count of long lines. An empty list
// gives 0.
int WidestLine(CDC* pDC, const CStringArray& lines)
{
    int widest = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        widest = std::max(widest, int(pDC->GetTextExtent(lines[i].IsEmpty() ? CString(" ") : lines[i]).cx));
    return widest;
}

// The form's font in a size that sets the widest of a record's lines within the page's width,
// selected for as long as the object lives; nothing changes where every line fits.
class CFittedTextFont {
public:
    CFittedTextFont(CDC* pDC, const CRegDoc* pDoc, const CStringArray& lines, int width) : m_pDC(pDC)
    {
        // A width of zero or less is turned away too, since it would scale the font to nothing or
        // below.
        int widest = WidestLine(pDC, lines);
        if (widest <= width || width <= 0)
            return;
        CTextStyle style;
        GetTextFormStyle(pDoc, style);
        // Glyphs do not shrink in proportion at every size: a few tries at most.
        double scale = 1.0;
        for (int attempt = 0; attempt < 4 && widest > width; ++attempt) {
            // The scale builds up over the rounds, because each font is made from the full-size
            // style while the width measured is that of the last font. The 0.98 leaves a small
            // margin. With a width of 600 and a widest line of 800, the first scale is 0.75 * 0.98
            // = 0.735; if the line then still measures 610, the next is 0.735 * 600 / 610 * 0.98,
            // about 0.708.
            scale *= double(width) / widest * 0.98;
            // GDI does not delete a font that is selected into a device context, so the caller's
            // font goes back first. This also means that m_pOld holds the caller's font after
            // every round, not one of the trial fonts.
            Deselect();
            m_font.DeleteObject();
            LOGFONT lf{};
            style.CreateFont(pDC, lf, m_font, nullptr, scale);
            m_pOld = pDC->SelectObject(&m_font);
            widest = WidestLine(pDC, lines);
        }
    }
    // Runs before m_font is destroyed, so the font is out of the device context by the time it is
    // deleted.
    ~CFittedTextFont() { Deselect(); }
    CFittedTextFont(const CFittedTextFont&) = delete;
    CFittedTextFont& operator=(const CFittedTextFont&) = delete;

private:
    void Deselect()
    {
        if (m_pOld)
            m_pDC->SelectObject(m_pOld);
        // Cleared so that a further call does nothing.
        m_pOld = nullptr;
    }

    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOld = nullptr;
};
}  // namespace

CTextFormPrintDlg::CTextFormPrintDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nRequest,
                                     const CString& formName, const CString& formText)
    : CFormPrintDlg(IDD_TEXT_FORM_PRINT, pParent, pIndex, nSelected, nRequest, formName, formText),
      m_configCtrls(pReg ? pReg->GetDoc() : nullptr), m_strFormKey(formName), m_pRegister(pReg)
{
    if (pReg)
        m_settings.LoadForReg(*pReg);
    // Without an index the records come from the register itself.
    if (!pIndex && pReg)
        m_scope = CMultipleEntryScope(pReg, nullptr, nSelected, nRequest);
}

CTextFormPrintDlg::~CTextFormPrintDlg()
{
    ReleasePrinter();
}

void CTextFormPrintDlg::ReleasePrinter()
{
    // Clearing the pointer keeps the same data from being given back twice, as SetUpPrinter and
    // the destructor both come here. It also makes PrintForms refuse until a printer is set up
    // again.
    CPrinterData::Unregister(m_pHeldPrinterData);
    m_pHeldPrinterData = nullptr;
}

BOOL CTextFormPrintDlg::CheckFormData()
{
    // Fills m_form anew on each call. The title, text and line length that PrintCopy uses come
    // from here.
    return m_form.LoadFromString(m_strFormDefinition);
}

BOOL CTextFormPrintDlg::OnInitDialog()
{
    // While this is set, OnCommand and WindowProc do not react to changes in the configuration
    // list. The printer is set up once, at the end.
    m_bInitialising = TRUE;
    if (!m_pIndex && m_pRegister)
        FillScopeChoices(m_scope, this, IDC_MULTIPLE_ENTRY_SCOPE);
    BOOL bResult = CFormPrintDlg::OnInitDialog();
    // Replace puts the name in as plain text, so a percent sign in a form's name does no harm.
    if (CString caption = GetCaption(); caption.Find("%s") >= 0) {
        caption.Replace("%s", m_strFormName);
        SetCaption(caption);
    }
    if (!CheckFormData()) {
        WarningMsg(nullptr, 0, "Invalid form data for '%s'", m_strFormName);
        // Ending the dialog during its initialisation keeps it from being shown, and DoModal
        // returns IDABORT. No printer is set up on this path.
        EndDialog(IDABORT);
        return TRUE;
    }
    m_bInitialising = FALSE;
    SetUpPrinter();
    return bResult;
}

void CTextFormPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormPrintDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TEXT_FORM_PRINT_PAGE_NUMBERS, m_settings.m_bPageNumbers);
    DDX_Check(pDX, IDC_TEXT_FORM_PRINT_DATE_TIME, m_settings.m_bDateTime);
    CRegDoc* pDoc = m_pRegister ? m_pRegister->GetDoc() : nullptr;
    if (CRegDocConfigObjectMapMgr* pPrinters = pDoc ? pDoc->GetPrinterConfigMapMgr() : nullptr)
        m_configCtrls.SetupFromMgr(*pPrinters, pDX, IDC_TEXT_FORM_PRINT_CONFIG, IDC_TEXT_FORM_PRINT_CONFIG_EDIT,
                                   m_settings.m_strPrinter, pDoc);
}

BOOL CTextFormPrintDlg::SetUpPrinter()
{
    // Starts as not ready, so the paths that fail below need not reset anything.
    m_bPrinterReady = FALSE;
    m_printerInfo = CTextPrinterInfo();
    const BOOL bWindow = GetSafeHwnd() != nullptr;
    if (bWindow) {
        for (int id : kStaticIds)
            if (CWnd* pStatic = GetDlgItem(id))
                pStatic->SetWindowText("");
        // With nothing selected, the name already in the settings is used. Without a window it is
        // the only source.
        const CString selected = m_configCtrls.GetSelectedName();
        if (!selected.IsEmpty())
            m_settings.m_strPrinter = selected;
    }
    CRegDoc* pDoc = m_pRegister ? m_pRegister->GetDoc() : nullptr;
    const CRegDocConfigObjectMapMgr* pPrinters = pDoc ? pDoc->GetPrinterConfigMapMgr() : nullptr;
    CString stored;
    // The name is checked only where the document has a list of configurations to check it
    // against.
    if (pPrinters && !pPrinters->m_definitions.Lookup(m_settings.m_strPrinter, stored)) {
        WarningMsg(nullptr, 0, "Invalid printer '%s' ", m_settings.m_strPrinter);
    } else {
        // The data held for the previous choice is given back before the new data is requested.
        ReleasePrinter();
        CString error;
        m_pHeldPrinterData = GetPrinterDataForConfigName(pDoc, m_settings.m_strPrinter, error);
        if (m_pHeldPrinterData) {
            m_printerInfo.strDescription =
                FormatPrinterDescription(m_pHeldPrinterData->m_strDevice, m_pHeldPrinterData->m_strPort);
            m_printerInfo.strPaperBin = m_pHeldPrinterData->m_strPaperSource;
            m_printerInfo.strPaperSize = m_pHeldPrinterData->m_strPaperSize;
            m_printerInfo.strPaperType = m_pHeldPrinterData->m_strPaperType;
            m_bPrinterReady = TRUE;
        } else {
            PrinterInitErrorMsg(m_settings.m_strPrinter, error);
        }
    }
    if (bWindow) {
        if (m_bPrinterReady) {
            const CString texts[] = {m_printerInfo.strDescription, m_printerInfo.strPaperBin,
                                     m_printerInfo.strPaperSize, m_printerInfo.strPaperType};
            for (int i = 0; i < 4; ++i)
                if (CWnd* pStatic = GetDlgItem(kStaticIds[i]))
                    pStatic->SetWindowText(texts[i]);
        }
        // The button follows the result both ways: a failed choice disables it, and a later one
        // that succeeds enables it again.
        if (CWnd* pPrint = GetDlgItem(IDOK))
            pPrint->EnableWindow(m_bPrinterReady);
    }
    return m_bPrinterReady;
}

BOOL CTextFormPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TEXT_FORM_PRINT_CONFIG && HIWORD(wParam) == CBN_SELCHANGE && !m_bInitialising) {
        SetUpPrinter();
        return TRUE;
    }
    return CFormPrintDlg::OnCommand(wParam, lParam);
}

LRESULT CTextFormPrintDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A configuration edited or added through "..." may print elsewhere.
    if (message == WM_CONFIG_OBJECT_CHANGED && !m_bInitialising) {
        // The whole set-up is repeated, because a configuration can change while its name stays
        // the same.
        SetUpPrinter();
        return 0;
    }
    return CFormPrintDlg::WindowProc(message, wParam, lParam);
}

void CTextFormPrintDlg::OnOK()
{
    // When a field fails its check, the dialog stays open for correction.
    if (!UpdateData(TRUE))
        return;
    if (!CheckFormData())
        return;
    // Saved before printing, so the choices are kept even if the job fails or is cancelled.
    if (m_pRegister)
        m_settings.SaveForReg(*m_pRegister);
    if (!PrintForms())
        return;  // the dialog stays open
    // Reached only after PrintForms succeeds, so a failed job does not reorder the recent forms.
    AddToRecentForms();
    EndDialog(IDOK);
}

BOOL CTextFormPrintDlg::PrintForms()
{
    if (!m_pRegister || !m_pHeldPrinterData)
        return FALSE;
    CString docName;
    docName.Format("%s - %s", AfxGetAppName() ? AfxGetAppName() : "", LPCTSTR(m_strFormName));
    DWORD flags = PRINTJOB_LABELS_ALLOWED;
    if (m_settings.m_bPageNumbers)
        flags |= PRINTJOB_PAGE_NUMBERS;
    if (m_settings.m_bDateTime)
        flags |= PRINTJOB_DATE_TIME;
    // Reset here and not in PrintCopy, so that an answer holds for the rest of the job and the
    // next job asks again.
    m_bLongLinesAccepted = FALSE;
    m_strRecordTitle.Empty();
    CUnreliableEnts damaged;
    damaged.NoteEach(m_scope.MakeIterator());
    SetUnreliableEnts(damaged, m_pRegister->GetDoc());
    // The form's title reserves the header band: it is there exactly when the form has one.
    return RunPrintJob(GetTextStyleMap(m_pRegister->GetDoc()), GetSafeHwnd() ? static_cast<CWnd*>(this) : nullptr,
                       m_pHeldPrinterData, m_nCopies, docName, m_form.m_data.m_strTitle, nullptr, nullptr, nullptr,
                       flags, m_scope.MakeIterator().GetCount());
}

BOOL CTextFormPrintDlg::PrintCopy()
{
    // The loop itself works on a CTextPrintTarget, so it can run against other targets than the
    // print job wrapped here.
    CPrintJobTextTarget target(*this, m_pRegister ? m_pRegister->GetDoc() : nullptr);
    return PrintCopy(target);
}

BOOL CTextFormPrintDlg::PrintCopy(CTextPrintTarget& target)
{
    // A register is required from here on; PrintForms turns back without one before it starts a
    // job.
    CReg& reg = *m_pRegister;
    // Selected before anything is measured, since the widths depend on the font. The loop is left
    // only by break or at its end, so RestoreTextFont below is reached each time.
    target.SelectTextFont();
    CDC* pDC = target.GetPrinterDC();
    CEntIterator records = m_scope.MakeIterator();
    const int count = records.GetCount();
    const BOOL bStockForm = IsStockTextForm(reg, m_strFormKey);
    BOOL bComplete = TRUE;
    int position = 0, sinceTrim = 0;
    for (int entry = records.First(); entry != ENTRY_NONE && entry >= 0; entry = records.Next()) {
        // Waiting messages are handled first, so that a click on Cancel is noticed before the next
        // record is begun.
        target.PumpMessages();
        if (target.IsCancelRequested() || target.IsStopped()) {
            bComplete = FALSE;
            break;
        }
        ++position;
        // Several records get output titles "_1", "_2" and so on by position; a single one sets
        // none.
        if (count > 1) {
            CString title;
            title.Format("_%d", position);
            target.SetOutputTitle(title);
        }
        target.ShowStatus("Printing " + reg.GetEntName(entry));

        // The header text must be set before GetCurrentY opens the record's page, or that page
        // would carry the previous record's title.
        m_strRecordTitle = ExpandTextFormTemplate(reg, entry, m_form.m_data.m_strTitle);
        target.SetHeaderLeftText(m_strRecordTitle);
        CStringArray lines;
        MakeTextFormLines(ExpandTextFormTemplate(reg, entry, m_form.m_strText), m_form.m_data.m_nMaxLineLength, lines);
        target.GetCurrentY(nullptr);  // the record's first page or label, and its body
        // Opening the page may itself have stopped the job, so this is asked again before any
        // measuring.
        if (target.IsStopped()) {
            bComplete = FALSE;
            break;
        }
        const int bodyWidth = target.GetBodyRect().Width();
        // A stock form fits its paper in a smaller size of the font; a user's own form may ask.
        std::unique_ptr<CFittedTextFont> fitted;
        // The object lives until the end of this pass: the lines below are measured and printed in
        // its font, and the next record starts from the normal one.
        if (bStockForm)
            fitted = std::make_unique<CFittedTextFont>(pDC, reg.GetDoc(), lines, bodyWidth);
        // Counted after the fitting, so a stock form's lines count only if they are still too
        // wide. With a body 600 wide, lines of 580, 640 and 700 give 2.
        int tooLong = 0;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            if (pDC->GetTextExtent(lines[i].IsEmpty() ? CString(" ") : lines[i]).cx > bodyWidth)
                ++tooLong;
        if (tooLong > 0 && !m_bLongLinesAccepted) {
            if (!YesNoMsgDefaultNo(
                    nullptr, 0,
                    "%d line(s) are too long for the available page width. To correct this, you could\n"
                    "- reduce the size of the Form font;\n- reduce the line length for this type of "
                    "Form\n- possibly adjust the printer/paper settings\n\nDo you want to continue printing "
                    "the form anyway?",
                    tooLong)) {
                // A refusal ends this copy as incomplete, before any line of this record is
                // printed.
                bComplete = FALSE;
                break;
            }
            // Once a job: the other records' long lines print as they are.
            m_bLongLinesAccepted = TRUE;
        }
        PrintTextLines(target, lines);
        // Moving to the bottom uses up the rest of the page, so the next record's GetCurrentY
        // begins a new page or label.
        target.SetCurrentY(target.GetBodyRect().bottom);
        // The count must exceed kTrimEvery, so with 100 the first trim follows the 101st record
        // and the second the 202nd. A run of 250 records trims twice.
        if (++sinceTrim > kTrimEvery) {
            reg.TrimResidentEnts(FALSE);
            ++m_nTrims;
            sinceTrim = 0;
        }
    }
    target.RestoreTextFont();
    // The target may have stopped during the last record, after the checks in the loop, so it is
    // asked once more.
    return bComplete && !target.IsStopped();
}

void CTextFormPrintDlg::AddToRecentForms()
{
    if (m_pRegister)
        AddToRecentTextForms(*m_pRegister, m_strFormKey);
}

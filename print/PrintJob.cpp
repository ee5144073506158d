/*
 * Runs a print job from its set-up to its end, while the class that uses the mixin supplies the
 * content through PrintCopy. Plain paper is treated as a sheet with one label, so the same code
 * serves both. Content asks for its position with GetCurrentY, GetRemainingHeight or EnsureSpace,
 * and these open labels and sheets as needed through StartNewLabel. SelectLabel divides the label
 * into warning, header, body and footer. Failures along the way set m_bStopped, after which the
 * drawing and positioning calls do nothing and RunPrintJob aborts the document.
 */
#include "print/PrintJob.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"

#include "foundation/DateTimeText.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"

#include "registers/UnreliableEnts.h"

#include "print/PrinterConfig.h"
#include "print/PrinterData.h"

#include <algorithm>

namespace {

// Holds null until SetPrintJobWindows is called. RunPrintJob then prints without a start question,
// a status window or disabling the owner.
std::shared_ptr<CPrintJobWindows>& Windows()
{
    static std::shared_ptr<CPrintJobWindows> windows;
    return windows;
}

// At most one job runs at a time; the abort procedure reaches its status window here.
CPrintJobStatus* g_pCurrentStatus = nullptr;

// Anchors of the bands (compass codes of PositionRectInRect).
constexpr int ANCHOR_TOP_CENTRE = 1;
constexpr int ANCHOR_BOTTOM_CENTRE = 2;
constexpr int ANCHOR_TOP_RIGHT = 5;
constexpr int ANCHOR_TOP_LEFT = 6;
constexpr int ANCHOR_BOTTOM_RIGHT = 7;
constexpr int ANCHOR_BOTTOM_LEFT = 8;

// Style names looked up in the job's styles, each with the font text used when the lookup fails.
const char* const kHeaderStyle = "Print Header";
const char* const kHeaderDefault = "Times New Roman,12,Bold";
const char* const kFooterStyle = "Print Footer";
const char* const kFooterDefault = "Times New Roman,8";

void LoadBandStyle(const CMapStringToString* pStyles, const char* name, const char* fallback, CTextStyle& style)
{
    if (!CTextStyle::FromStringOrName(pStyles, name, style))
        style.LoadFromString(fallback);
}

}  // namespace

std::shared_ptr<CPrintJobWindows> SetPrintJobWindows(std::shared_ptr<CPrintJobWindows> windows)
{
    // The previous windows are handed back so that the caller can restore them. A running job
    // holds a plain pointer to the installed object, so that object must stay alive until the job
    // has ended.
    std::shared_ptr<CPrintJobWindows> old = std::move(Windows());
    Windows() = std::move(windows);
    return old;
}

CPrintJobStatus* GetCurrentPrintJobStatus()
{
    // Null except between a successful StartDoc and the end of the job.
    return g_pCurrentStatus;
}

BOOL PrintAbortProc(HDC, int)
{
    // For GDI, FALSE means stop printing, and that is also the answer when no job is current.
    if (!g_pCurrentStatus)
        return FALSE;
    // Handling messages is what lets a click on Cancel arrive while the printer is busy, so the
    // request is read again afterwards. Once cancelled, no more messages are handled here.
    if (!g_pCurrentStatus->IsCancelRequested())
        g_pCurrentStatus->PumpMessages();
    return !g_pCurrentStatus->IsCancelRequested();
}

void DrawTextAnchored(CDC* pDC, const CString& text, const RECT& rect, int anchor, UINT format)
{
    if (!pDC || text.IsEmpty())
        return;
    const CRect bounds(rect);
    // The rectangle starts with the full width and no height; DT_CALCRECT changes it to the size
    // the text needs without drawing.
    CRect measured(bounds.left, bounds.top, bounds.right, bounds.top);
    pDC->DrawText(text, &measured, format | DT_CALCRECT);
    // Text larger than the bounds is cut to them: a block measured 120 high in a band 90 high is
    // placed as 90 high.
    const int width = std::min(measured.Width(), bounds.Width());
    const int height = std::min(measured.Height(), bounds.Height());
    CRect placed = PositionRectInRect(width, height, bounds, 0, 0, anchor);
    // Right-anchored text keeps its lines flush right, centred text centred.
    UINT align = 0;
    // Codes 3 and 0 have no constant here but are accepted as right and centred. The remaining
    // codes leave align at 0, which is DT_LEFT.
    if (anchor == ANCHOR_TOP_RIGHT || anchor == ANCHOR_BOTTOM_RIGHT || anchor == 3)
        align = DT_RIGHT;
    else if (anchor == 0 || anchor == ANCHOR_TOP_CENTRE || anchor == ANCHOR_BOTTOM_CENTRE)
        align = DT_CENTER;
    pDC->DrawText(text, &placed, format | align);
}

CPrintJobMixin::CPrintJobMixin() = default;

CPrintJobMixin::~CPrintJobMixin()
{
    // An object destroyed in the middle of a job must not leave the abort procedure with a pointer
    // to its deleted status.
    if (g_pCurrentStatus == m_pStatus.get())
        g_pCurrentStatus = nullptr;
}

CDC* CPrintJobMixin::GetPrinterDC() const
{
    // Gives a context only during a job, because Finish clears the printer data.
    return m_pPrinterData ? m_pPrinterData->GetDC() : nullptr;
}

BOOL CPrintJobMixin::RunPrintJob(const CMapStringToString* pStyles, CWnd* pParent, CPrinterData* pPrinterData,
                                 int copies, LPCTSTR docName, LPCTSTR headerLeft, LPCTSTR headerCentre,
                                 LPCTSTR headerRight, LPCTSTR footer, DWORD flags, int itemCount)
{
    // TRUE is returned only for a job that reached EndDoc successfully. A refused label sheet, a
    // cancelled question, a failed start and a stopped job all give FALSE.
    if (!pPrinterData)
        return FALSE;
    // The printer's context is shared by every job on it: what the last one left selected or set
    // (a fill's background colour, white text, a pen, a font) is not this job's.
    pPrinterData->ResetDeviceState();
    m_pStyles = pStyles;
    m_pPrinterData = pPrinterData;
    // Picture files are one set of pages whatever was asked.
    m_nCopies = pPrinterData->IsImageOutput() ? 1 : std::max(copies, 1);
    // Counted over all copies: 20 items in 3 copies make 60 steps. A total of 0 makes ShowStatus
    // show text without progress.
    m_nProgressTotal = std::max(itemCount, 0) * m_nCopies;
    m_nProgressPos = 0;
    m_dwFlags = flags;
    m_strPrinter = FormatPrinterDescription(pPrinterData->m_strDevice, pPrinterData->m_strPort);
    m_strHeaderLeft = headerLeft ? headerLeft : "";
    m_strHeaderCentre = headerCentre ? headerCentre : "";
    m_strHeaderRight = headerRight ? headerRight : "";
    m_strFooter = footer ? footer : "";
    // Taken once, so every label of the job carries the same date and time however long printing
    // lasts.
    m_strDateTime = FormatCurrentDateTime(DATETIME_MONTH | DATETIME_DAY | DATETIME_YEAR | DATETIME_TIME);
    m_nStartRow = m_nStartColumn = 0;
    m_bStopped = FALSE;
    m_nSheetsStarted = m_nLabelsStarted = 0;
    m_bSheetOpen = FALSE;
    m_nCurCopy = 0;
    m_nNextLabel = 0;
    m_bWarningDue = FALSE;
    m_pReadWatch.reset();

    CPrintJobWindows* windows = Windows().get();
    // A sheet with a single label passes as plain paper: it needs no flag and asks for no starting
    // label.
    if (pPrinterData->GetLabelsPerSheet() > 1) {
        if (!(flags & PRINTJOB_LABELS_ALLOWED)) {
            WarningMsg(nullptr, 0,
                       "Printer '%s' is configured for use with label printing.\n\nPlease use a printer that is "
                       "configured for use with plain paper",
                       m_strPrinter);
            m_pPrinterData = nullptr;
            return FALSE;
        }
        int row = 0, column = 0;
        if (windows && !windows->AskLabelStart(pParent, pPrinterData->m_nRows, pPrinterData->m_nColumns, row, column)) {
            m_pPrinterData = nullptr;
            m_pStyles = nullptr;
            return FALSE;
        }
        // Row and column count from 0, so 8 rows allow 0 to 7. The inner max keeps the upper limit
        // from falling below 0, which std::clamp does not allow.
        m_nStartRow = std::clamp(row, 0, std::max(pPrinterData->m_nRows - 1, 0));
        m_nStartColumn = std::clamp(column, 0, std::max(pPrinterData->m_nColumns - 1, 0));
    }
    pPrinterData->SetAbortProc(PrintAbortProc);

    CDC* pDC = pPrinterData->GetDC();
    // The object can run several jobs, so the fonts of the last one are released before new ones
    // are made for this printer's context.
    m_headerFont.DeleteObject();
    m_footerFont.DeleteObject();
    LoadBandStyle(pStyles, kHeaderStyle, kHeaderDefault, m_headerStyle);
    m_headerStyle.CreateFont(pDC, m_headerLogFont, m_headerFont, &m_headerMetrics, 1.0);
    LoadBandStyle(pStyles, kFooterStyle, kFooterDefault, m_footerStyle);
    m_footerStyle.CreateFont(pDC, m_footerLogFont, m_footerFont, &m_footerMetrics, 1.0);
    // Needs the metrics of both fonts, so it comes after they are created.
    SelectLabel(0);
    if (docName && *docName)
        m_strDocName = docName;

    const BOOL labelMode = pPrinterData->GetLabelsPerSheet() > 1;
    m_pStatus =
        windows ? windows->CreateStatus(pParent, m_nProgressTotal > 0, labelMode, m_strDocName, m_strPrinter) : nullptr;
    // A plain status object takes the place of a missing window, so the rest of the job can use
    // m_pStatus without testing it.
    if (!m_pStatus)
        m_pStatus = std::make_unique<CPrintJobStatus>();
    if (windows)
        windows->EnableOwner(pParent, FALSE);

    if (!pPrinterData->StartDoc(m_strDocName)) {
        // The owner is enabled before the status goes, since Windows cannot give the activation
        // back to a disabled window.
        if (windows)
            windows->EnableOwner(pParent, TRUE);
        m_pStatus.reset();
        // The user declined to name the PDF printer's file: nothing to report. A file that
        // cannot be written is named, with the reason.
        if (!pPrinterData->WasStartCancelled()) {
            if (pPrinterData->GetLastError().IsEmpty())
                WarningMsg(nullptr, 0, "unable to start printing");
            else
                WarningMsg(nullptr, 0, "unable to start printing\n\n%s", pPrinterData->GetLastError());
        }
        m_pPrinterData = nullptr;
        return FALSE;
    }

    // What the job reads is watched from its first page to its end (Finish).
    if (m_pUnreliable && m_pWatchedDoc) {
        m_pReadWatch = std::make_unique<CUnreliableReadWatch>(m_pWatchedDoc, *m_pUnreliable);
        if (!m_pReadWatch->IsWatching())
            m_pReadWatch.reset();
        // The label is laid out again because an active watch reserves room for a warning even
        // when there is no warning text yet.
        SelectLabel(0);
    }
    g_pCurrentStatus = m_pStatus.get();
    bool aborted = false;
    for (m_nCurCopy = 0; m_nCurCopy < m_nCopies; ++m_nCurCopy) {
        // Reached when an earlier copy stopped the job. The aborted flag keeps the code after the
        // loop from aborting a second time; a stop in the last copy is dealt with there.
        if (m_bStopped) {
            pPrinterData->AbortDoc();
            aborted = true;
            break;
        }
        m_nNumberInCopy = 0;
        if (!PrintCopy())
            m_bStopped = TRUE;
        else if (!m_bStopped && m_bSheetOpen)
            m_nCurY = m_bodyRect.bottom;  // the next copy begins on a new label
    }
    if (!aborted) {
        // The last sheet is still open, since a sheet is otherwise closed only when the next label
        // does not fit on it. Its warning has to be drawn before EndPage. A job that asked for no
        // position has no open sheet.
        if (!m_bStopped && m_bSheetOpen) {
            DrawDueWarning();
            m_bSheetOpen = FALSE;
            if (!pPrinterData->EndPage() || m_pStatus->IsCancelRequested())
                m_bStopped = TRUE;
        }
        if (m_bStopped)
            pPrinterData->AbortDoc();
        else if (!pPrinterData->EndDoc())
            m_bStopped = TRUE;  // the file could not take its place: the job failed
    }
    // A page file that could not be written says so; a cancelled job says nothing.
    if (m_bStopped && !pPrinterData->GetLastError().IsEmpty() && !m_pStatus->IsCancelRequested())
        WarningMsg(nullptr, 0, "%s", pPrinterData->GetLastError());

    if (windows)
        windows->EnableOwner(pParent, TRUE);
    const BOOL result = !m_bStopped;
    Finish();
    return result;
}

void CPrintJobMixin::SetUnreliableEnts(const CUnreliableEnts& printed, CRegDoc* pDoc)
{
    // Call this before RunPrintJob, which builds the watch from this copy and the document. pDoc
    // is kept as a plain pointer, so the document must outlive the job. Finish leaves these values
    // in place for the next job.
    m_pUnreliable = std::make_unique<CUnreliableEnts>(printed);
    m_pWatchedDoc = pDoc;
    m_strWarning = printed.GetPrintedWarning();
}

void CPrintJobMixin::DrawDueWarning()
{
    if (!m_bWarningDue)
        return;
    // Cleared first, so a label gets its warning once. The text is fetched when the label is
    // finished, not when it is begun, and goes into the room SelectLabel kept for it.
    m_bWarningDue = FALSE;
    if (m_pUnreliable)
        DrawWarningText(m_pUnreliable->GetPrintedWarning());
}

void CPrintJobMixin::DrawWarningText(const CString& text)
{
    if (text.IsEmpty() || m_bStopped)
        return;
    CDC* pDC = m_pPrinterData->GetDC();
    CFont* pOld = pDC->SelectObject(&m_headerFont);
    CRect band = m_labelPrintRect;
    // The band ends where the header begins, so a long warning is cut off there and does not run
    // into the header.
    band.bottom = m_nWarningBottom;
    DrawTextAnchored(pDC, text, band, ANCHOR_TOP_LEFT, DT_WORDBREAK | DT_NOPREFIX);
    pDC->SelectObject(pOld);
}

void CPrintJobMixin::Finish()
{
    m_pReadWatch.reset();
    m_bWarningDue = FALSE;
    // The shared pointer is cleared before the status it points to is deleted.
    if (g_pCurrentStatus == m_pStatus.get())
        g_pCurrentStatus = nullptr;
    m_pStatus.reset();
    m_pPrinterData = nullptr;
    m_pStyles = nullptr;
}

BOOL CPrintJobMixin::IsCancelRequested() const
{
    return m_pStatus && m_pStatus->IsCancelRequested();
}

void CPrintJobMixin::PumpMessages()
{
    if (m_pStatus)
        m_pStatus->PumpMessages();
}

int CPrintJobMixin::GetCurrentY(BOOL* pNewLabel)
{
    if (pNewLabel)
        *pNewLabel = FALSE;
    if (m_bStopped)
        return 0;
    // Sheets are opened on demand, so the first call in a job starts the first label. pNewLabel
    // tells the caller that it is now at the top of a fresh body.
    if (!m_bSheetOpen || m_nCurY >= m_bodyRect.bottom) {
        StartNewLabel();
        if (pNewLabel)
            *pNewLabel = TRUE;
    }
    // Tested again because StartNewLabel can itself stop the job.
    return m_bStopped ? 0 : m_nCurY;
}

int CPrintJobMixin::GetRemainingHeight()
{
    if (m_bStopped)
        return 0;
    if (!m_bSheetOpen || m_nCurY >= m_bodyRect.bottom)
        StartNewLabel();
    return m_bStopped ? 0 : m_bodyRect.bottom - m_nCurY;
}

void CPrintJobMixin::EnsureSpace(int height)
{
    // A height equal to the remaining space still fits. One taller than a whole body gets a single
    // new label and no more, so the caller has to split such content.
    if (GetRemainingHeight() < height)
        StartNewLabel();
}

void CPrintJobMixin::StartNewLabel()
{
    if (m_bStopped || !m_pPrinterData)
        return;
    // Belongs to the label being left, so it must come before the page ends and before SelectLabel
    // moves the rectangles.
    DrawDueWarning();
    const int perSheet = m_pPrinterData->GetLabelsPerSheet();
    // Runs once if the open sheet has a free label. Otherwise it closes the full sheet and goes
    // round again to open the next.
    for (;;) {
        if (!m_bSheetOpen) {
            if (!m_pPrinterData->StartPage()) {
                m_bStopped = TRUE;
                return;
            }
            ++m_nSheetsStarted;
            m_bSheetOpen = TRUE;
            if (m_pStatus)
                m_pStatus->SetSheetCount(m_nSheetsStarted);
            // Only the first sheet of a job starts at the chosen label.
            m_nNextLabel = m_nStartRow * m_pPrinterData->m_nColumns + m_nStartColumn;
            m_nStartRow = m_nStartColumn = 0;
        }
        if (m_nNextLabel < perSheet)
            break;
        m_bSheetOpen = FALSE;
        if (!m_pPrinterData->EndPage()) {
            m_bStopped = TRUE;
            return;
        }
    }
    ++m_nLabelsStarted;
    ++m_nNumberInCopy;
    if (m_pStatus)
        m_pStatus->SetLabelCount(m_nLabelsStarted);
    SelectLabel(m_nNextLabel);
    ++m_nNextLabel;

    // With a watch the warning waits for DrawDueWarning; without one the text is already final and
    // is drawn at once.
    if (m_pReadWatch)
        m_bWarningDue = !m_bStopped;
    else
        DrawWarningText(m_strWarning);
    // The texts come from the getters, but SelectLabel reserves room by the m_str members. A
    // header whose members are all empty therefore has no height to be drawn in.
    DrawBandText(GetHeaderLeftText(), TRUE, ANCHOR_TOP_LEFT);
    DrawBandText(GetHeaderCentreText(), TRUE, ANCHOR_TOP_CENTRE);
    DrawBandText(GetHeaderRightText(), TRUE, ANCHOR_TOP_RIGHT);
    if (m_dwFlags & PRINTJOB_DATE_TIME)
        DrawBandText(m_strDateTime, FALSE, ANCHOR_BOTTOM_LEFT);
    DrawBandText(GetFooterText(), FALSE, ANCHOR_BOTTOM_CENTRE);
    // Counts labels, not sheets, and begins at 1 in each copy.
    if (m_dwFlags & PRINTJOB_PAGE_NUMBERS)
        DrawBandText(IntToStr(m_nNumberInCopy), FALSE, ANCHOR_BOTTOM_RIGHT);
}

void CPrintJobMixin::SelectLabel(int index)
{
    const auto& content = m_pPrinterData->m_contentRects;
    const auto& cells = m_pPrinterData->m_cellRects;
    // An index outside either list keeps the rectangles selected before.
    if (index >= 0 && size_t(index) < content.size() && size_t(index) < cells.size()) {
        m_labelRect = cells[size_t(index)];
        m_labelPrintRect = content[size_t(index)];
    }
    m_bodyRect = m_labelPrintRect;
    const int resY = m_pPrinterData->m_nResY;
    m_nWarningBottom = m_labelPrintRect.top;
    // The layout works inwards from the printable area, with the warning at the top and the header
    // below it. At 600 dots per inch the gaps are 600 / 16 = 37 for the warning, 600 / 8 = 75 for
    // the header and 600 / 12 = 50 for the footer, each added to the height of the font.
    if (!m_strWarning.IsEmpty() || m_pReadWatch) {
        m_nWarningBottom += nWarningLines * (m_headerMetrics.tmExternalLeading + m_headerMetrics.tmHeight) + resY / 16;
        m_bodyRect.top = m_nWarningBottom;
    }
    if (!m_strHeaderLeft.IsEmpty() || !m_strHeaderCentre.IsEmpty() || !m_strHeaderRight.IsEmpty())
        m_bodyRect.top += resY / 8 + m_headerMetrics.tmExternalLeading + m_headerMetrics.tmHeight;
    if (!m_strFooter.IsEmpty() || (m_dwFlags & (PRINTJOB_PAGE_NUMBERS | PRINTJOB_DATE_TIME)))
        m_bodyRect.bottom -= m_footerMetrics.tmExternalLeading + resY / 12 + m_footerMetrics.tmHeight;
    // Printing starts at the top of the body, so choosing a label also resets the position.
    m_nCurY = m_bodyRect.top;
}

void CPrintJobMixin::DrawBandText(const CString& text, BOOL bHeader, int anchor)
{
    if (text.IsEmpty() || m_bStopped)
        return;
    CDC* pDC = m_pPrinterData->GetDC();
    CFont* pOld = pDC->SelectObject(bHeader ? &m_headerFont : &m_footerFont);
    CRect band = m_labelPrintRect;
    // The header lies between the warning and the body, and the footer between the body and the
    // lower edge. Both depend on SelectLabel having been called for this label.
    if (bHeader) {
        band.top = m_nWarningBottom;
        band.bottom = m_bodyRect.top;
    } else
        band.top = m_bodyRect.bottom;
    DrawTextAnchored(pDC, text, band, anchor, DT_WORDBREAK | DT_NOPREFIX);
    pDC->SelectObject(pOld);
}

void CPrintJobMixin::ShowStatus(const CString& text)
{
    CString shown = text;
    if (m_nCopies > 1) {
        CString copy;
        // The copy index counts from 0, so the second of three copies shows "Copy 2/3".
        copy.Format(", Copy %d/%d", m_nCurCopy + 1, m_nCopies);
        shown += copy;
    }
    if (!m_pStatus)
        return;
    if (m_nProgressTotal <= 0) {
        m_pStatus->SetStatusText(shown);
        return;
    }
    // Each call counts as one step, so it should be made once per item. If there are more calls
    // than announced, the total grows with them: call 61 of a planned 60 reports 61 of 61.
    ++m_nProgressPos;
    m_pStatus->SetProgress(shown, m_nProgressPos, std::max(m_nProgressTotal, m_nProgressPos));
}

// Print jobs: the engine under every printing dialog. A job runs on one printer data object:
// it starts and ends the document, cuts each sheet into labels (plain paper is one label per
// sheet), draws the header and footer bands on every label, hands the body's height to the
// dialog's PrintCopy once per copy, keeps a status window with Cancel, and aborts the
// document when anything fails.
//
// A dialog derives from its dialog base and from CPrintJobMixin, implements PrintCopy and
// calls RunPrintJob. In PrintCopy it asks GetCurrentY (or EnsureSpace) before drawing each
// line, draws at the current y within GetBodyRect() and adds what it drew to m_nCurY; between
// records it calls ShowStatus, and stops when IsStopped() or IsCancelRequested() says so.
//
// The windows of a job (the status window, the first-label question, disabling the owner)
// belong to the window share, which installs them with SetPrintJobWindows; without them a
// job prints without showing anything and starts on the first label.
#pragma once

#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

#include "typeset/TextStyle.h"

#include <memory>

class CWnd;
class CDC;
class CPrinterData;
class CRegDoc;
class CUnreliableEnts;
class CUnreliableReadWatch;

// Option flags of RunPrintJob.
constexpr DWORD PRINTJOB_PAGE_NUMBERS = 0x1;    // the page (label) number bottom right
constexpr DWORD PRINTJOB_LABELS_ALLOWED = 0x2;  // may print on a label sheet; asks for the first label
constexpr DWORD PRINTJOB_DATE_TIME = 0x4;       // the date and time bottom left

// The status window of a running job. This base shows nothing and is never cancelled.
class CPrintJobStatus {
public:
    virtual ~CPrintJobStatus() = default;
    virtual void SetSheetCount(int count) { m_nSheets = count; }
    virtual void SetLabelCount(int count) { m_nLabels = count; }
    virtual void SetProgress(const CString& text, int position, int total)
    {
        m_strStatus = text;
        m_nPosition = position;
        m_nTotal = total;
    }
    virtual void SetStatusText(const CString& text) { m_strStatus = text; }
    // TRUE once the user pressed Cancel.
    virtual BOOL IsCancelRequested() const { return FALSE; }
    // Lets the window handle its messages (Cancel among them).
    virtual void PumpMessages() {}
    // The window, for questions a job asks while it runs; null when none is shown.
    virtual CWnd* GetWindow() const { return nullptr; }

    int m_nSheets = 0, m_nLabels = 0, m_nPosition = 0, m_nTotal = 0;
    CString m_strStatus;
};

// The windows of a job, installed by the window share.
class CPrintJobWindows {
public:
    virtual ~CPrintJobWindows() = default;
    // The status window, shown at once over the parent: with a progress bar when bProgress,
    // counting labels too in label mode.
    virtual std::unique_ptr<CPrintJobStatus> CreateStatus(CWnd* pParent, BOOL bProgress, BOOL bLabelMode,
                                                          const CString& docName, const CString& printer) = 0;
    // "Starting Row and Column": the first label (0-based in, 0-based out); FALSE on Cancel.
    virtual BOOL AskLabelStart(CWnd* pParent, int maxRows, int maxColumns, int& row, int& column) = 0;
    // Disables the owner (the parent when it is a window, else the main window) while the
    // job runs; enabling again brings the parent to the top.
    virtual void EnableOwner(CWnd* pParent, BOOL bEnable) = 0;
};
// Installs the windows of jobs (null: none); returns the ones installed before.
std::shared_ptr<CPrintJobWindows> SetPrintJobWindows(std::shared_ptr<CPrintJobWindows> windows);

// The status window of the job that runs now, null between jobs.
CPrintJobStatus* GetCurrentPrintJobStatus();
// The abort procedure of printer contexts: lets the status window handle Cancel; FALSE once
// it was pressed (or when no job runs).
BOOL PrintAbortProc(HDC hdc, int code);

// Draws the text word-wrapped in the rectangle, placed there by the compass code of
// PositionRectInRect (5 top-right ... 8 bottom-left, 1 top-centre, 2 bottom-centre).
void DrawTextAnchored(CDC* pDC, const CString& text, const RECT& rect, int anchor, UINT format);

class CPrintJobMixin {
public:
    CPrintJobMixin();
    virtual ~CPrintJobMixin();

    // Draws one copy; FALSE stops the job.
    virtual BOOL PrintCopy() = 0;
    virtual CString GetHeaderLeftText() { return m_strHeaderLeft; }
    virtual CString GetHeaderCentreText() { return m_strHeaderCentre; }
    virtual CString GetHeaderRightText() { return m_strHeaderRight; }
    virtual CString GetFooterText() { return m_strFooter; }

    // A warning printed at the top of every label, above the header band: what the job prints
    // may be wrong. It names the unreliable records among those the job prints (printed) and
    // each unreliable record of the document whose values the job reads on the way (a linked
    // record's fields, the ancestors of a pedigree), noted by a read watch
    // (CUnreliableReadWatch) while the job runs; a label's warning is drawn once the label is
    // done, naming every such record read up to then. A document without unreliable records is
    // not watched and its pages get no warning band. Set before RunPrintJob.
    void SetUnreliableEnts(const CUnreliableEnts& printed, CRegDoc* pDoc);
    // The records the last job warned of (printed and read).
    const CUnreliableEnts* GetUnreliableEnts() const { return m_pUnreliable.get(); }
    // The lines of the header font a warning has room for.
    enum { nWarningLines = 3 };

    // Runs the job; TRUE when every copy printed and the document ended normally. itemCount
    // is what one copy announces through ShowStatus (0: no progress bar).
    BOOL RunPrintJob(const CMapStringToString* pStyles, CWnd* pParent, CPrinterData* pPrinterData, int copies,
                     LPCTSTR docName, LPCTSTR headerLeft, LPCTSTR headerCentre, LPCTSTR headerRight, LPCTSTR footer,
                     DWORD flags, int itemCount);

    // The current y, starting a new label first when none is open or the body is full
    // (*pNewLabel says whether one was started); 0 once the job stopped.
    int GetCurrentY(BOOL* pNewLabel = nullptr);
    // The same: a page (label) is open afterwards.
    int EnsurePage(BOOL* pNewLabel = nullptr) { return GetCurrentY(pNewLabel); }
    // Body bottom minus the current y, after starting a label where needed; 0 once stopped.
    int GetRemainingHeight();
    // Starts a new label unless the height fits below the current y.
    void EnsureSpace(int height);
    void StartNewLabel();
    // One item done: the status line (", Copy %d/%d" added with several copies) and progress.
    void ShowStatus(const CString& text);

    BOOL IsStopped() const { return m_bStopped; }
    BOOL IsCancelRequested() const;
    void PumpMessages();
    // The body of the current label: the label's print rectangle less the bands.
    const CRect& GetBodyRect() const { return m_bodyRect; }
    const CRect& GetLabelRect() const { return m_labelRect; }
    const CRect& GetLabelPrintRect() const { return m_labelPrintRect; }
    CPrinterData* GetPrinterData() const { return m_pPrinterData; }
    CDC* GetPrinterDC() const;
    const CMapStringToString* GetStyles() const { return m_pStyles; }
    // The document name of the last job that gave one.
    const CString& GetDocumentName() const { return m_strDocName; }
    // Counts of the last job.
    int GetSheetsStarted() const { return m_nSheetsStarted; }
    int GetLabelsStarted() const { return m_nLabelsStarted; }

    int m_nCurY = 0;  // the next free y in the body, absolute on the sheet

protected:
    int m_nCopies = 1;
    int m_nCurCopy = 0;
    int m_nNumberInCopy = 0;  // labels started in this copy: the page number

private:
    void SelectLabel(int index);
    // Header (TRUE) or footer band.
    void DrawBandText(const CString& text, BOOL bHeader, int anchor);
    // The warning of the label that is done, when the job watches what it reads.
    void DrawDueWarning();
    void DrawWarningText(const CString& text);
    void Finish();

    CPrinterData* m_pPrinterData = nullptr;
    const CMapStringToString* m_pStyles = nullptr;
    DWORD m_dwFlags = 0;
    CString m_strDocName;
    BOOL m_bStopped = FALSE;
    CRect m_labelRect, m_labelPrintRect, m_bodyRect;
    std::unique_ptr<CPrintJobStatus> m_pStatus;
    BOOL m_bSheetOpen = FALSE;
    CTextStyle m_headerStyle, m_footerStyle;
    CFont m_headerFont, m_footerFont;
    TEXTMETRIC m_headerMetrics{}, m_footerMetrics{};
    LOGFONT m_headerLogFont{}, m_footerLogFont{};
    CString m_strHeaderLeft, m_strHeaderCentre, m_strHeaderRight, m_strFooter;
    CString m_strWarning;
    std::unique_ptr<CUnreliableEnts> m_pUnreliable;  // SetUnreliableEnts
    CRegDoc* m_pWatchedDoc = nullptr;
    std::unique_ptr<CUnreliableReadWatch> m_pReadWatch;  // while the job runs
    BOOL m_bWarningDue = FALSE;                          // the open label's warning is still to draw
    int m_nWarningBottom = 0;                            // the warning's band ends here, the header's begins
    int m_nSheetsStarted = 0;
    int m_nLabelsStarted = 0;
    int m_nProgressTotal = 0;
    int m_nProgressPos = 0;
    int m_nStartRow = 0, m_nStartColumn = 0;
    int m_nNextLabel = 0;
    CString m_strDateTime;
    CString m_strPrinter;  // the printer's description
};

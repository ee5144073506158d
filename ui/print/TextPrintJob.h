// Printing a text: a heading and lines of plain text, on as many pages or labels as they need.
//
// The dialogs that print texts (ui/print) describe a job as a CTextPrintJobRequest and draw
// their copies through CTextPrintTarget, the few services of a print job they use. The
// program's print jobs (printer/paper configurations, label sheets, header and footer bands,
// the status window with Cancel, text styles) live above the toolkit and take the jobs over
// through the runner and the printer set-up installed here. Without them a job runs as a
// plain job: the print dialog (on the printer used last), a file name for the PDF printer,
// then pages with the header-left text at the top and the page number and date below, in a
// fixed-pitch font.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <functional>

class CDC;
class CWnd;
class CRegDoc;

// The job flags: a page number in the footer, label sheets allowed, a date/time stamp.
enum : DWORD { TEXTPRINT_PAGE_NUMBERS = 0x1, TEXTPRINT_LABELS_ALLOWED = 0x2, TEXTPRINT_DATE_TIME = 0x4 };

// What a running job offers the code that draws one copy. Coordinates are device units of the
// printer context; the current y runs down the body of the current page or label.
class CTextPrintTarget {
public:
    virtual ~CTextPrintTarget() = default;
    virtual CDC* GetPrinterDC() = 0;
    // The current y; starts a new page or label first when none is open or the body is full
    // (*pNewLabel says so). 0 once the job is stopped.
    virtual int GetCurrentY(BOOL* pNewLabel = nullptr) = 0;
    // Starts a new page or label when less than the height is left.
    virtual void EnsureSpace(int nHeight) = 0;
    // The body bottom makes the next GetCurrentY start a new page or label.
    virtual void SetCurrentY(int y) = 0;
    virtual CRect GetBodyRect() const = 0;
    virtual BOOL IsStopped() const = 0;
    // Cancel pressed in the job's status window.
    virtual BOOL IsCancelRequested() { return FALSE; }
    // Lets the status window's Cancel be pressed between items.
    virtual void PumpMessages() {}
    // The status line for one item of the job.
    virtual void ShowStatus(LPCTSTR) {}
    // The title picture-file printers put into their file names ("_2": the second record).
    virtual void SetOutputTitle(LPCTSTR) {}
    // The header-left text of the pages or labels started from now on.
    virtual void SetHeaderLeftText(const CString& text) = 0;
    // Selects the font of printed texts (the "Text Form" style of the database, else a
    // fixed-pitch font) and its colour; RestoreTextFont puts back what was selected.
    virtual void SelectTextFont() = 0;
    virtual void RestoreTextFont() = 0;
};

struct CTextPrintJobRequest {
    CRegDoc* pDoc = nullptr;
    CWnd* pParent = nullptr;
    CString strPrinterConfig;  // the printer/paper configuration's name
    int nCopies = 1;
    CString strDocName;
    // Header and footer texts; a band is kept only for a text that is not empty (the footer
    // band also for page numbers or the date/time).
    CString strHeaderLeft, strHeaderCentre, strHeaderRight, strFooter;
    DWORD dwFlags = TEXTPRINT_LABELS_ALLOWED;
    int nItems = 0;  // items one copy announces, for the progress bar
    // Draws one copy; FALSE stops the job.
    std::function<BOOL(CTextPrintTarget& target)> printCopy;
};

// What the print dialogs show of a printer/paper configuration before printing.
struct CTextPrinterInfo {
    CString strDescription, strPaperBin, strPaperSize, strPaperType;
};

struct CTextPrintServices {
    // Runs the job; FALSE when it was cancelled or failed (the user has been told why).
    std::function<BOOL(const CTextPrintJobRequest& request)> runJob;
    // Readies the document's named configuration: TRUE with its description, FALSE with the
    // reason in strError (the default configuration's values stand in for a missing one).
    std::function<BOOL(CRegDoc* pDoc, const CString& config, CTextPrinterInfo& info, CString& strError)> setUpPrinter;
};
// Returns the services installed before; none installed: the plain job, whose printer is
// chosen when the job starts.
CTextPrintServices SetTextPrintServices(CTextPrintServices services);
const CTextPrintServices& GetTextPrintServices();

BOOL RunTextPrintJob(const CTextPrintJobRequest& request);
// A job of one text under a heading, in the program's name and the title.
BOOL RunTextPrintJob(CWnd* pParent, LPCTSTR lpszDocTitle, LPCTSTR lpszHeading, LPCTSTR lpszBody);

// The plain job (no configuration: the print dialog, the PDF printer asks for its file).
BOOL PrintPlainTextJob(const CTextPrintJobRequest& request);
// Runs the request's copies on a printer context whose document has started. FALSE when a
// copy failed or was stopped.
BOOL PrintPlainTextPages(CDC* pDC, const CTextPrintJobRequest& request);

// One copy of a text, line by line: the lines broken at word boundaries for the body width
// in average characters of the text font, each line on the page or label with room for it.
BOOL PrintTextCopy(CTextPrintTarget& target, const CString& text);
// The wrap width in characters of the body for the selected font: the body width divided by
// the average character width (by 1 when that is below 2), at least 1.
int GetTextWrapWidth(CDC* pDC, const CRect& body);
// Draws the lines at the current y, each clipped to its extent within the body, moving to a
// new page or label where the next one has no room.
void PrintTextLines(CTextPrintTarget& target, const CStringArray& lines);

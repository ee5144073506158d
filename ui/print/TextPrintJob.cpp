/*
 * Prints plain text on a printer, page by page. A request goes to the installed runJob if there is
 * one, otherwise to the plain job, which asks for a printer, starts a document and hands its
 * context to PrintPlainTextPages. There a page target is passed to the request's printCopy once
 * per copy; PrintTextCopy wraps the text, PrintTextLines draws it, and the target opens pages as
 * the current y runs down the body. A failed StartPage or EndPage sets a stopped flag that the
 * drawing code checks, and the document is then aborted instead of ended.
 */
#include "ui/print/TextPrintJob.h"

#include "platform/base/Settings.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Printing.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/WinApp.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/TextLines.h"

#include <algorithm>

namespace {

// Built on the first call, so installing services early does not depend on the order in which
// other statics are constructed.
CTextPrintServices& Services()
{
    static CTextPrintServices services;
    return services;
}

// Where the plain job keeps the printer used last.
constexpr const char* kSection = "Preferences";
constexpr const char* kPrinterEntry = "TextPrintDevice";
// The plain job's font of printed texts.
constexpr const char* kPlainTextFace = "Courier New";
// In tenths of a point: 100 is 10 points.
constexpr int kPlainTextPointsTenths = 100;

// The plain job's pages: the printable area less margins of 15 mm, the header-left text at the
// top, the date/time at the bottom left and the page number at the bottom right.
class CPlainTextTarget : public CTextPrintTarget {
public:
    // The request is kept by reference and must outlive the target.
    CPlainTextTarget(CDC* pDC, const CTextPrintJobRequest& request) : m_pDC(pDC), m_request(request)
    {
        m_strHeaderLeft = request.strHeaderLeft;
        const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
        const int width = pDC->GetDeviceCaps(HORZRES), height = pDC->GetDeviceCaps(VERTRES);
        // A context that reports no resolution or size makes IsStopped true from the start, so
        // PrintPlainTextPages gives up before opening a page.
        m_bUsable = dpiX > 0 && dpiY > 0 && width > 0 && height > 0;
        // Margins count from the paper's edge but the context's origin is the corner of the
        // printable area, so the physical offset is taken off. At 600 dpi, 15 mm is 600 * 150 /
        // 254 = 354 units; with an offset of 100 the margin is 254. An offset wider than 15 mm
        // gives 0.
        const int marginX = std::max(0, dpiX * 150 / 254 - pDC->GetDeviceCaps(PHYSICALOFFSETX));
        const int marginY = std::max(0, dpiY * 150 / 254 - pDC->GetDeviceCaps(PHYSICALOFFSETY));
        m_page = CRect(marginX, marginY, width - marginX, height - marginY);
        m_textFont.CreatePointFont(kPlainTextPointsTenths, kPlainTextFace, pDC);
        m_headerFont.CreatePointFont(120, "Times New Roman", pDC);
        LOGFONT lf{};
        m_headerFont.GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        // The regular font only served to fill lf; the CFont has to be emptied before it takes the
        // bold one.
        m_headerFont.DeleteObject();
        m_headerFont.CreateFontIndirect(&lf);
        m_footerFont.CreatePointFont(80, "Times New Roman", pDC);
        m_nHeaderBand = BandHeight(m_headerFont, dpiY / 8);
        m_nFooterBand = BandHeight(m_footerFont, dpiY / 12);
        // Taken once, so the pages of a long job carry the same time.
        m_strStamp = CTime::GetCurrentTime().Format("%b %d %Y, %H:%M");
        SelectBody();
    }
    // Ends the page a failed copy left open. EndJob clears the flag, so a finished job does not
    // end its page twice.
    ~CPlainTextTarget() override
    {
        if (m_bPageOpen)
            m_pDC->EndPage();
    }

    CDC* GetPrinterDC() override { return m_pDC; }
    int GetCurrentY(BOOL* pNewLabel) override
    {
        if (pNewLabel)
            *pNewLabel = FALSE;
        if (m_bStopped)
            return 0;
        // A y equal to the bottom already counts as full. Since the page is opened only when a
        // position is asked for, a text that exactly fills a page leaves no blank one behind it.
        if (!m_bPageOpen || m_y >= m_body.bottom) {
            StartNewPage();
            if (pNewLabel)
                *pNewLabel = TRUE;
        }
        return m_bStopped ? 0 : m_y;
    }
    void EnsureSpace(int nHeight) override
    {
        const int y = GetCurrentY(nullptr);
        if (!m_bStopped && m_body.bottom - y < nHeight)
            StartNewPage();
    }
    void SetCurrentY(int y) override { m_y = y; }
    CRect GetBodyRect() const override { return m_body; }
    BOOL IsStopped() const override { return m_bStopped || !m_bUsable; }
    void SetHeaderLeftText(const CString& text) override { m_strHeaderLeft = text; }
    // Only one earlier font is remembered, so calls must be paired with RestoreTextFont and not
    // nested.
    void SelectTextFont() override { m_pOldFont = m_pDC->SelectObject(&m_textFont); }
    void RestoreTextFont() override
    {
        if (m_pOldFont)
            m_pDC->SelectObject(m_pOldFont);
        m_pOldFont = nullptr;
    }

    // Ends the copy: the next one starts on a new page, with its page numbers from 1.
    void EndCopy()
    {
        // The page is not ended here: the next GetCurrentY finds the body full and does it, so the
        // last copy is not followed by an empty page.
        m_y = m_body.bottom;
        m_nPageInCopy = 0;
    }
    BOOL EndJob()
    {
        // Closes the last page, which no further GetCurrentY will do.
        if (m_bPageOpen) {
            m_bPageOpen = FALSE;
            if (m_pDC->EndPage() <= 0)
                m_bStopped = TRUE;
        }
        return !m_bStopped;
    }

private:
    // The gap keeps the band clear of the body; dpiY / 8 is 75 units at 600 dpi.
    int BandHeight(CFont& font, int gap)
    {
        CFont* old = m_pDC->SelectObject(&font);
        TEXTMETRIC tm{};
        m_pDC->GetTextMetrics(&tm);
        m_pDC->SelectObject(old);
        return int(tm.tmHeight + tm.tmExternalLeading) + gap;
    }
    // Depends only on the request and the band heights, so the pages of a job share one body and
    // lines wrapped for the first page suit the later ones.
    void SelectBody()
    {
        m_body = m_page;
        if (!m_request.strHeaderLeft.IsEmpty() || !m_request.strHeaderCentre.IsEmpty() ||
            !m_request.strHeaderRight.IsEmpty())
            m_body.top += m_nHeaderBand;
        if (!m_request.strFooter.IsEmpty() || (m_request.dwFlags & (TEXTPRINT_PAGE_NUMBERS | TEXTPRINT_DATE_TIME)) != 0)
            m_body.bottom -= m_nFooterBand;
        m_y = m_body.top;
    }
    void DrawBand(const CString& text, CFont& font, int x, int y, UINT align)
    {
        if (text.IsEmpty())
            return;
        // A page can start in the middle of a text, so the font and alignment its lines rely on
        // must be put back afterwards.
        CFont* old = m_pDC->SelectObject(&font);
        const UINT oldAlign = m_pDC->SetTextAlign(align);
        m_pDC->TextOut(x, y, text);
        m_pDC->SetTextAlign(oldAlign);
        m_pDC->SelectObject(old);
    }
    void StartNewPage()
    {
        if (m_bPageOpen) {
            // Cleared before the call so that the destructor does not repeat a failed EndPage.
            m_bPageOpen = FALSE;
            if (m_pDC->EndPage() <= 0) {
                m_bStopped = TRUE;
                return;
            }
        }
        if (m_pDC->StartPage() <= 0) {
            m_bStopped = TRUE;
            return;
        }
        m_bPageOpen = TRUE;
        ++m_nPageInCopy;
        SelectBody();
        // The font of the copy stays selected across the page break.
        DrawBand(m_strHeaderLeft, m_headerFont, m_page.left, m_page.top, TA_LEFT | TA_TOP);
        DrawBand(m_request.strHeaderCentre, m_headerFont, m_page.CenterPoint().x, m_page.top, TA_CENTER | TA_TOP);
        DrawBand(m_request.strHeaderRight, m_headerFont, m_page.right, m_page.top, TA_RIGHT | TA_TOP);
        if (m_request.dwFlags & TEXTPRINT_DATE_TIME)
            DrawBand(m_strStamp, m_footerFont, m_page.left, m_page.bottom, TA_LEFT | TA_BOTTOM);
        DrawBand(m_request.strFooter, m_footerFont, m_page.CenterPoint().x, m_page.bottom, TA_CENTER | TA_BOTTOM);
        if (m_request.dwFlags & TEXTPRINT_PAGE_NUMBERS)
            DrawBand(IntToStr(m_nPageInCopy), m_footerFont, m_page.right, m_page.bottom, TA_RIGHT | TA_BOTTOM);
    }

    CDC* m_pDC;
    const CTextPrintJobRequest& m_request;
    BOOL m_bUsable = FALSE;
    BOOL m_bStopped = FALSE;
    BOOL m_bPageOpen = FALSE;
    CRect m_page, m_body;
    int m_y = 0;
    int m_nHeaderBand = 0, m_nFooterBand = 0;
    int m_nPageInCopy = 0;
    CString m_strHeaderLeft, m_strStamp;
    CFont m_textFont, m_headerFont, m_footerFont;
    CFont* m_pOldFont = nullptr;
};

}  // namespace

// GetTextPrintServices returns a reference to this same object, so a reference taken earlier shows
// the new services. Passing the returned value back in restores the former ones.
CTextPrintServices SetTextPrintServices(CTextPrintServices services)
{
    CTextPrintServices before = std::move(Services());
    Services() = std::move(services);
    return before;
}

const CTextPrintServices& GetTextPrintServices()
{
    return Services();
}

BOOL RunTextPrintJob(const CTextPrintJobRequest& request)
{
    if (Services().runJob)
        return Services().runJob(request);
    return PrintPlainTextJob(request);
}

BOOL RunTextPrintJob(CWnd* pParent, LPCTSTR lpszDocTitle, LPCTSTR lpszHeading, LPCTSTR lpszBody)
{
    CTextPrintJobRequest request;
    request.pParent = pParent;
    request.strDocName = lpszDocTitle ? lpszDocTitle : "";
    request.strHeaderLeft = lpszHeading ? lpszHeading : "";
    request.dwFlags |= TEXTPRINT_PAGE_NUMBERS;
    // The text is copied into the lambda, so drawing does not depend on the caller's pointer.
    const CString body = lpszBody ? lpszBody : "";
    request.printCopy = [body](CTextPrintTarget& target) { return PrintTextCopy(target, body); };
    return RunTextPrintJob(request);
}

// Measures whatever font is selected, so the text font must be selected first. A body of 4000
// units and an average width of 60 give 66 characters.
int GetTextWrapWidth(CDC* pDC, const CRect& body)
{
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int average = tm.tmAveCharWidth < 2 ? 1 : int(tm.tmAveCharWidth);
    return std::max(1, body.Width() / average);
}

void PrintTextLines(CTextPrintTarget& target, const CStringArray& lines)
{
    CDC* pDC = target.GetPrinterDC();
    for (INT_PTR i = 0; i < lines.GetSize() && !target.IsStopped(); ++i) {
        // An empty line still takes a line's height.
        const CString line = lines[i].IsEmpty() ? CString(" ") : lines[i];
        const CSize extent = pDC->GetTextExtent(line);
        // The first line takes the y it is given: if it is taller than the body, asking for room
        // would only throw out an empty page.
        if (i > 0)
            target.EnsureSpace(int(extent.cy));
        const int y = target.GetCurrentY(nullptr);
        // GetCurrentY may have failed to open a page, and its 0 is then no place to draw.
        if (target.IsStopped())
            break;
        const CRect body = target.GetBodyRect();
        // Wrapping counts average characters, so a line of wide letters can exceed the body; it is
        // cut at the right edge.
        const CRect clip(body.left, y, std::min(int(body.right), int(body.left + extent.cx)), y + int(extent.cy));
        pDC->ExtTextOut(body.left, y, ETO_CLIPPED, &clip, line, nullptr);
        target.SetCurrentY(y + int(extent.cy));
    }
}

BOOL PrintTextCopy(CTextPrintTarget& target, const CString& text)
{
    // The font comes first because the wrap width is measured with it.
    target.SelectTextFont();
    target.GetCurrentY(nullptr);  // opens the first page or label, so that the body is known
    if (!target.IsStopped()) {
        CStringArray lines;
        SplitAndWrapLines(lines, text, GetTextWrapWidth(target.GetPrinterDC(), target.GetBodyRect()));
        PrintTextLines(target, lines);
    }
    target.RestoreTextFont();
    return !target.IsStopped();
}

// A count of 0 or less still prints one copy. On an early FALSE the target's destructor ends the
// open page before the caller aborts the document.
BOOL PrintPlainTextPages(CDC* pDC, const CTextPrintJobRequest& request)
{
    CPlainTextTarget target(pDC, request);
    if (target.IsStopped())
        return FALSE;
    const int copies = std::max(1, request.nCopies);
    for (int copy = 0; copy < copies; ++copy) {
        if (request.printCopy && !request.printCopy(target))
            return FALSE;
        target.EndCopy();
    }
    return target.EndJob();
}

BOOL PrintPlainTextJob(const CTextPrintJobRequest& request)
{
    CWnd* pParent = request.pParent;
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                     pParent);
    const CString last = CProfile::Get().GetProfileString(kSection, kPrinterEntry, "");
    // With no remembered printer, or one that SetPrinter refuses, the dialog starts from the
    // defaults.
    if (last.IsEmpty() || !dlg.SetPrinter(last))
        dlg.GetDefaults();
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const CString device = dlg.GetDeviceName();
    // Stored before the PDF file is chosen, so the printer is remembered even if that choice is
    // cancelled.
    CProfile::Get().WriteProfileString(kSection, kPrinterEntry, device);

    CString output;
    if (device == PdfPrinterName()) {
        // The document name becomes the proposed file name, without characters that Windows
        // forbids there; if nothing is left, Printout.pdf is proposed.
        CString name = request.strDocName;
        RemoveCharsInPlace(name, "/\\\\:*?\"<>|");
        CFileDialog file(FALSE, "pdf", name.IsEmpty() ? CString("Printout.pdf") : name + ".pdf",
                         OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "PDF files (*.pdf)|*.pdf||", pParent);
        if (file.DoModal() != IDOK)
            return FALSE;
        output = file.GetPathName();
    }

    CDC dc;
    if (!dc.CreateDC(nullptr, device, nullptr, dlg.GetDevMode())) {
        WarningMsg(nullptr, 0, "The printer '%s' could not be used", device);
        return FALSE;
    }
    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszDocName = request.strDocName;
    // Null prints to the device itself.
    di.lpszOutput = output.IsEmpty() ? nullptr : LPCTSTR(output);
    // On failure no document is open, so there is nothing to abort.
    if (dc.StartDoc(&di) <= 0) {
        // Printing into a file says which file and why.
        if (dc.GetPrintError().IsEmpty())
            WarningMsg(nullptr, 0, "Printing could not be started on '%s'", device);
        else
            WarningMsg(nullptr, 0, "Printing could not be started on '%s'\n\n%s", device, dc.GetPrintError());
        return FALSE;
    }
    // The target is gone when this returns, so its page and fonts are released before the document
    // is aborted or ended.
    if (!PrintPlainTextPages(&dc, request)) {
        dc.AbortDoc();
        return FALSE;
    }
    // Finishing the document can still fail after its pages were drawn, and the job then counts as
    // failed.
    if (dc.EndDoc() <= 0) {
        if (dc.GetPrintError().IsEmpty())
            WarningMsg(nullptr, 0, "Printing on '%s' failed", device);
        else
            WarningMsg(nullptr, 0, "Printing on '%s' failed\n\n%s", device, dc.GetPrintError());
        return FALSE;
    }
    return TRUE;
}

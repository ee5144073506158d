#include "ui/print/TextPrintJob.h"

#include "platform/base/Settings.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Printing.h"
#include "platform/window/CommonDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"

#include <algorithm>

namespace {

TextPrintRunner& runner()
{
    static TextPrintRunner r;
    return r;
}

// Where the printer used last is kept.
constexpr const char* kSection = "Preferences";
constexpr const char* kPrinterEntry = "TextPrintDevice";

// The first nChars characters of a UTF-8 text, as bytes.
int CharsToBytes(const CString& s, int nChars)
{
    const char* p = s;
    const int len = s.GetLength();
    int pos = 0;
    for (int n = 0; pos < len && n < nChars; ++n) {
        ++pos;
        while (pos < len && Utf8IsContinuation(p[pos]))
            ++pos;
    }
    return pos;
}

// The line broken into pieces of at most nChars characters.
void BreakLine(const CString& line, int nChars, CStringArray& out)
{
    CString rest = line;
    while (Utf8CharCount(rest) > nChars && nChars > 0) {
        const int bytes = CharsToBytes(rest, nChars);
        out.Add(rest.Left(bytes));
        rest = rest.Mid(bytes);
    }
    out.Add(rest);
}

}  // namespace

TextPrintRunner SetTextPrintRunner(TextPrintRunner r)
{
    TextPrintRunner before = std::move(runner());
    runner() = std::move(r);
    return before;
}

BOOL RunTextPrintJob(CWnd* pParent, LPCTSTR lpszDocTitle, LPCTSTR lpszHeading, LPCTSTR lpszBody)
{
    if (runner())
        return runner()(pParent, lpszDocTitle, lpszHeading, lpszBody);
    return PrintPlainTextJob(pParent, lpszDocTitle, lpszHeading, lpszBody);
}

int PrintPlainTextPages(CDC* pDC, LPCTSTR lpszHeading, LPCTSTR lpszBody)
{
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    const int width = pDC->GetDeviceCaps(HORZRES), height = pDC->GetDeviceCaps(VERTRES);
    if (dpiX <= 0 || dpiY <= 0 || width <= 0 || height <= 0)
        return 0;
    // Margins of 15 mm; the physical offset of the printable area counts towards them.
    const int marginX = std::max(0, dpiX * 15 * 10 / 254 - pDC->GetDeviceCaps(PHYSICALOFFSETX));
    const int marginY = std::max(0, dpiY * 15 * 10 / 254 - pDC->GetDeviceCaps(PHYSICALOFFSETY));
    const CRect area(marginX, marginY, width - marginX, height - marginY);

    CFont body, heading;
    body.CreatePointFont(100, "Courier New", pDC);
    heading.CreatePointFont(120, "Arial", pDC);
    LOGFONT lf{};
    heading.GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    heading.DeleteObject();
    heading.CreateFontIndirect(&lf);

    CFont* old = pDC->SelectObject(&body);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int lineHeight = std::max(1, int(tm.tmHeight + tm.tmExternalLeading));
    const int charsPerLine = std::max(10, area.Width() / std::max(1, int(tm.tmAveCharWidth)));

    CStringArray source, lines;
    SplitLinesAtAnyBreak(source, lpszBody ? lpszBody : "");
    for (INT_PTR i = 0; i < source.GetSize(); ++i)
        BreakLine(source[i], charsPerLine, lines);

    int pages = 0;
    INT_PTR next = 0;
    do {
        if (pDC->StartPage() <= 0)
            break;
        ++pages;
        int y = area.top;
        pDC->SelectObject(&heading);
        TEXTMETRIC htm{};
        pDC->GetTextMetrics(&htm);
        const CString title = lpszHeading ? lpszHeading : "";
        pDC->TextOut(area.left, y, title);
        y += int(htm.tmHeight) * 3 / 2;
        pDC->SelectObject(&body);
        const int footer = area.bottom - lineHeight;
        for (; next < lines.GetSize() && y + lineHeight <= footer - lineHeight; ++next, y += lineHeight)
            pDC->TextOut(area.left, y, lines[next]);
        CString number;
        number.Format("Page %d", pages);
        pDC->TextOut(area.right - int(pDC->GetTextExtent(number).cx), footer, number);
        if (pDC->EndPage() <= 0)
            break;
    } while (next < lines.GetSize());
    pDC->SelectObject(old);
    return next >= lines.GetSize() ? pages : 0;
}

BOOL PrintPlainTextJob(CWnd* pParent, LPCTSTR lpszDocTitle, LPCTSTR lpszHeading, LPCTSTR lpszBody)
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                     pParent);
    const CString last = CProfile::Get().GetProfileString(kSection, kPrinterEntry, "");
    if (last.IsEmpty() || !dlg.SetPrinter(last))
        dlg.GetDefaults();
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const CString device = dlg.GetDeviceName();
    CProfile::Get().WriteProfileString(kSection, kPrinterEntry, device);

    CString output;
    if (device == PdfPrinterName()) {
        CString name = lpszDocTitle ? lpszDocTitle : "";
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
    di.lpszDocName = lpszDocTitle;
    di.lpszOutput = output.IsEmpty() ? nullptr : LPCTSTR(output);
    if (dc.StartDoc(&di) <= 0) {
        WarningMsg(nullptr, 0, "Printing could not be started on '%s'", device);
        return FALSE;
    }
    if (PrintPlainTextPages(&dc, lpszHeading, lpszBody) <= 0) {
        dc.AbortDoc();
        WarningMsg(nullptr, 0, "Printing on '%s' failed", device);
        return FALSE;
    }
    if (dc.EndDoc() <= 0) {
        WarningMsg(nullptr, 0, "Printing on '%s' failed", device);
        return FALSE;
    }
    return TRUE;
}

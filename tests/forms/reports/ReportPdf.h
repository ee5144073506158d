// A PDF that a report printed, read back with poppler's tools (started with their arguments
// as a list), and a print job of the tests' own that draws the report straight onto the PDF
// printer's pages: the body is the page less half an inch all round.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/gdi/Printing.h"

#include "forms/ReportPrinter.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Prints a report to a PDF file through a real print job and reads the result back as text or as a
// page count. The job opens pages on demand as the report asks for its vertical position, and the
// file is complete only after Finish. The reading helpers all go through one function that runs a
// tool and loads the text file it wrote beside the PDF, so this check belongs before any of them.
inline bool HavePoppler()
{
    return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0;
}

// The child process becomes the tool and the parent waits for it, then reads the output file. If
// that file cannot be opened, the result is an empty string.
inline std::string RunTool(const char* tool, const std::string& pdf, bool bLayout = false)
{
    const std::string out = pdf + "." + tool + ".txt";
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::string(tool) == "pdfinfo") {
            // pdfinfo prints to standard output, so that is redirected to the file first;
            // pdftotext takes the file name as an argument.
            if (!freopen(out.c_str(), "w", stdout))
                _exit(126);
            execlp("pdfinfo", "pdfinfo", pdf.c_str(), static_cast<char*>(nullptr));
        } else if (bLayout)
            execlp("pdftotext", "pdftotext", "-layout", pdf.c_str(), out.c_str(), static_cast<char*>(nullptr));
        else
            execlp("pdftotext", "pdftotext", pdf.c_str(), out.c_str(), static_cast<char*>(nullptr));
        // Reached only if the tool could not be started. _exit ends the child without running the
        // exit handlers it inherited from the test program.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string PdfText(const std::string& pdf, bool bLayout = false)
{
    return RunTool("pdftotext", pdf, bLayout);
}

inline int PdfPageCount(const std::string& pdf)
{
    const std::string info = RunTool("pdfinfo", pdf);
    const size_t at = info.find("Pages:");
    // Skips the six characters of "Pages:", and atoi passes over the blanks that follow. Without
    // such a line the result is -1.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Matches do not overlap: "aa" counts once in "aaa". The text sought must not be empty, or the
// search would never advance.
inline int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

class CPdfReportJob : public CReportPrintJob {
public:
    CPdfReportJob(const std::string& path, const CMapStringToString* pStyles, BOOL bLandscape = TRUE, int dpi = 300)
        : m_pStyles(pStyles)
    {
        DEVMODE dm{};
        CreateDefaultDevMode(PdfPrinterName(), &dm);
        dm.dmPaperSize = DMPAPER_LETTER;
        dm.dmOrientation = bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        dm.dmPrintQuality = dm.dmYResolution = short(dpi);
        m_dc.CreateDC(nullptr, PdfPrinterName(), nullptr, &dm);
        DOCINFO di{};
        di.cbSize = sizeof di;
        di.lpszDocName = "Report";
        di.lpszOutput = path.c_str();
        m_bStarted = m_dc.StartDoc(&di) > 0;
        const int dots = m_dc.GetDeviceCaps(LOGPIXELSX);
        // Half an inch in dots, so 150 on each side at 300 dpi.
        m_body =
            RECT{dots / 2, dots / 2, m_dc.GetDeviceCaps(HORZRES) - dots / 2, m_dc.GetDeviceCaps(VERTRES) - dots / 2};
        m_y = m_body.bottom;
    }
    ~CPdfReportJob() override { Finish(); }
    BOOL Finish()
    {
        if (!m_bStarted)
            return FALSE;
        // Cleared first, so that a second call, such as the destructor's after an explicit one,
        // returns FALSE and does not end the document twice.
        m_bStarted = FALSE;
        if (m_bPageOpen)
            m_dc.EndPage();
        return m_dc.EndDoc() > 0;
    }

    CDC* GetPrintDC() override { return &m_dc; }
    const CMapStringToString* GetTextStyles() override { return m_pStyles; }
    RECT GetBodyRect() override { return m_body; }
    int GetCurrentY(BOOL* pbNewLabel) override
    {
        // A position exactly at the body's bottom already counts as full. The old page is closed
        // before the next begins, and the position returns to the top.
        const BOOL bNew = !m_bPageOpen || m_y >= m_body.bottom;
        if (bNew) {
            if (m_bPageOpen)
                m_dc.EndPage();
            m_dc.StartPage();
            m_bPageOpen = TRUE;
            ++m_nPages;
            m_y = m_body.top;
        }
        if (pbNewLabel)
            *pbNewLabel = bNew;
        return m_y;
    }
    void SetCurrentY(int y) override { m_y = y; }
    // A negative limit never stops the job; a limit of 2 stops it once two status texts have been
    // shown.
    BOOL IsStopped() override { return m_nStopAfter >= 0 && m_nStatus >= m_nStopAfter; }
    void ShowStatus(const CString& text) override
    {
        ++m_nStatus;
        m_lastStatus = text;
    }

    int m_nPages = 0;
    int m_nStatus = 0;
    int m_nStopAfter = -1;  // the user presses Cancel after this many records
    CString m_lastStatus;

private:
    CDC m_dc;
    const CMapStringToString* m_pStyles;
    RECT m_body{};
    int m_y = 0;
    BOOL m_bStarted = FALSE;
    BOOL m_bPageOpen = FALSE;
};

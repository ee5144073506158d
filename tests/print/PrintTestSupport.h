// Shared by the printing tests: the PDF printer's configuration, a document with the built-in
// label sheets, a job that prints lines or one label per record, scripted job windows, and
// poppler's view of a PDF.
#pragma once

#include "platform/base/Array.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Printing.h"

#include "database/RegDoc.h"

#include "print/LabelSheetType.h"
#include "print/PrintJob.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace printtest {

inline std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

inline bool FileExists(const std::string& path)
{
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

// Standard output of a shell command line.
inline std::string RunShell(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// Standard output of a program given its arguments as a list.
inline std::string RunTool(const std::vector<std::string>& args)
{
    std::string command;
    for (const std::string& a : args)
        command += "'" + a + "' ";
    return RunShell(command + "2>/dev/null");
}

// A copy of the file in the folder PEDIVAR_TEST_PICTURES names, to look at, when it is set.
inline void KeepForViewing(const std::string& path, const char* name)
{
    const char* dir = std::getenv("PEDIVAR_TEST_PICTURES");
    if (!dir || !*dir)
        return;
    FILE* in = std::fopen(path.c_str(), "rb");
    FILE* out = in ? std::fopen((std::string(dir) + "/" + name).c_str(), "wb") : nullptr;
    char buffer[65536];
    size_t n;
    while (in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        std::fwrite(buffer, 1, n, out);
    if (out)
        std::fclose(out);
    if (in)
        std::fclose(in);
}

// Has a print to PDF write this file without asking where; the answer it replaces, to set back.
inline PdfOutputFileAsker AnswerPdfOutputWith(const std::string& pdf)
{
    return SetPdfOutputFileAsker([pdf](const CString&, CString& path) {
        path = pdf.c_str();
        return TRUE;
    });
}

inline bool HavePoppler()
{
    return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0;
}

inline int PdfPageCount(const std::string& pdf)
{
    const std::string info = RunTool({"pdfinfo", pdf});
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

inline std::string PdfPageText(const std::string& pdf, int page)
{
    const std::string n = std::to_string(page);
    return RunTool({"pdftotext", "-layout", "-f", n, "-l", n, pdf, "-"});
}

// The page's words with every run of blanks and line ends made one blank, so that a value
// wrapped onto the next line, or set out in columns, is still found.
inline std::string Flat(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\f' || c == '\t';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

// Whether a picture has ink near a point: within the reach in each direction.
template <class DarkAt> bool DarkNear(const DarkAt& dark, int x, int y, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (dark(x + dx, y + dy))
                return true;
    return false;
}

// A page rendered by pdftoppm as a grey map.
struct CGreyPage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    bool Dark(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && pixels[size_t(y) * size_t(width) + size_t(x)] < 128;
    }
    bool DarkNear(int x, int y, int reach) const
    {
        return printtest::DarkNear([this](int px, int py) { return Dark(px, py); }, x, y, reach);
    }
};

// The first page of the PDF rendered in grey at the resolution; empty when it cannot be read.
inline CGreyPage RenderFirstPage(const std::string& pdf, int dpi)
{
    CGreyPage page;
    const std::string base = pdf.substr(0, pdf.size() - 4);
    RunTool({"pdftoppm", "-r", std::to_string(dpi), "-gray", "-singlefile", "-f", "1", "-l", "1", pdf, base});
    std::ifstream in(base + ".pgm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> page.width >> page.height >> maxValue;
    in.get();
    if (magic != "P5" || page.width <= 0 || page.height <= 0 || maxValue != 255)
        return CGreyPage{};
    page.pixels.resize(size_t(page.width) * size_t(page.height));
    in.read(reinterpret_cast<char*>(page.pixels.data()), std::streamsize(page.pixels.size()));
    return page;
}

// A page rendered by pdftoppm in colour: red, green and blue bytes a pixel, row by row.
struct CColourPage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    int Count(bool (*match)(int r, int g, int b)) const
    {
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            n += match(rgb[i], rgb[i + 1], rgb[i + 2]);
        return n;
    }
};

// Every page of the PDF rendered in colour at the resolution, first to last; none when it
// cannot be read. The rendered files are removed once read.
inline std::vector<CColourPage> RenderPagesInColour(const std::string& pdf, int dpi)
{
    const std::string base = pdf.substr(0, pdf.size() - 4) + "-colour";
    RunTool({"pdftoppm", "-r", std::to_string(dpi), pdf, base});
    std::vector<CColourPage> pages;
    for (int n = 1;; ++n) {
        // pdftoppm numbers the pages with as many digits as the last one has.
        std::ifstream in;
        std::string file;
        for (std::string number = std::to_string(n); number.size() <= 4 && !in.is_open(); number = "0" + number) {
            file = base + "-" + number + ".ppm";
            in.open(file, std::ios::binary);
        }
        if (!in.is_open())
            return pages;
        std::remove(file.c_str());
        CColourPage page;
        std::string magic;
        int maxValue = 0;
        in >> magic >> page.width >> page.height >> maxValue;
        in.get();
        if (magic != "P6" || page.width <= 0 || page.height <= 0 || maxValue != 255)
            return pages;
        page.rgb.resize(size_t(page.width) * size_t(page.height) * 3);
        in.read(reinterpret_cast<char*>(page.rgb.data()), std::streamsize(page.rgb.size()));
        pages.push_back(std::move(page));
    }
}

inline std::vector<BYTE> PdfSettings(short orientation = DMORIENT_PORTRAIT)
{
    DEVMODE dm;
    std::memset(&dm, 0, sizeof dm);
    CreateDefaultDevMode(PdfPrinterName(), &dm);
    dm.dmOrientation = orientation;
    std::vector<BYTE> bytes(sizeof dm);
    std::memcpy(bytes.data(), &dm, sizeof dm);
    return bytes;
}

// The PDF printer, named, with its settings (A4, 600 dots per inch), portrait unless asked.
inline CPrinterConfig PdfConfig(const char* labelSheet = "", short orientation = DMORIENT_PORTRAIT)
{
    CPrinterConfig config;
    config.SetDeviceName(PdfPrinterName());
    config.SetDriverName("PDF file");
    config.SetPortName("FILE:");
    config.SetDevMode(PdfSettings(orientation));
    config.m_bLandscape = orientation == DMORIENT_LANDSCAPE;
    config.SetLabelSheetTypeName(labelSheet);
    return config;
}

// A database with the built-in label sheets.
struct CLabelDoc {
    CRegDoc doc;
    CLabelDoc()
    {
        auto* sheets = new CLabelSheetTypeMapMgr;
        doc.ReplaceConfigObjectMapMgr(CRegDoc::configLabelSheets, sheets);
        sheets->CreateDefaults(0);
    }
    CRegDocConfigObjectMapMgr& Sheets() { return *doc.GetConfigObjectMapMgr(CRegDoc::configLabelSheets); }
};

// A status window that the test can cancel after a number of labels.
class CScriptedStatus : public CPrintJobStatus {
public:
    explicit CScriptedStatus(int cancelAtLabel) : m_nCancelAt(cancelAtLabel) {}
    BOOL IsCancelRequested() const override { return m_nCancelAt > 0 && m_nLabels >= m_nCancelAt; }
    int m_nCancelAt;
};

class CScriptedWindows : public CPrintJobWindows {
public:
    std::unique_ptr<CPrintJobStatus> CreateStatus(CWnd*, BOOL bProgress, BOOL bLabelMode, const CString& docName,
                                                  const CString& printer) override
    {
        m_bProgress = bProgress;
        m_bLabelMode = bLabelMode;
        m_strDocName = docName;
        m_strPrinter = printer;
        auto status = std::make_unique<CScriptedStatus>(m_nCancelAtLabel);
        m_pStatus = status.get();
        return status;
    }
    BOOL AskLabelStart(CWnd*, int maxRows, int maxColumns, int& row, int& column) override
    {
        ++m_nLabelQuestions;
        m_nMaxRows = maxRows;
        m_nMaxColumns = maxColumns;
        row = m_nStartRow;
        column = m_nStartColumn;
        return m_bAnswerOk;
    }
    void EnableOwner(CWnd*, BOOL bEnable) override { m_enables.push_back(bEnable); }

    int m_nStartRow = 0, m_nStartColumn = 0;
    BOOL m_bAnswerOk = TRUE;
    int m_nCancelAtLabel = 0;
    int m_nLabelQuestions = 0, m_nMaxRows = 0, m_nMaxColumns = 0;
    BOOL m_bProgress = FALSE, m_bLabelMode = FALSE;
    CString m_strDocName, m_strPrinter;
    std::vector<BOOL> m_enables;
    CScriptedStatus* m_pStatus = nullptr;  // valid during the job only
};

// Installs scripted windows for one test and takes them away again.
struct CWindowsScope {
    std::shared_ptr<CScriptedWindows> windows = std::make_shared<CScriptedWindows>();
    std::shared_ptr<CPrintJobWindows> previous;
    CWindowsScope() { previous = SetPrintJobWindows(windows); }
    ~CWindowsScope() { SetPrintJobWindows(previous); }
    CScriptedWindows* operator->() { return windows.get(); }
};

// Prints its lines one below the other, or one record per label, and notes every label it
// was given (its label rectangle) and the body it drew in.
class CLinesJob : public CPrintJobMixin {
public:
    BOOL PrintCopy() override
    {
        CDC* pDC = GetPrinterDC();
        CTextStyle style;
        style.LoadFromString("Times New Roman,10");
        LOGFONT lf;
        CFont font;
        TEXTMETRIC tm;
        style.CreateFont(pDC, lf, font, &tm);
        CFont* pOld = pDC->SelectObject(&font);
        const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
        ++m_nCopiesPrinted;
        for (const CString& line : m_lines) {
            if (m_bOnePerLabel)
                m_nCurY = GetBodyRect().bottom;
            EnsureSpace(lineHeight);
            const int y = GetCurrentY();
            if (IsStopped())
                break;
            if (GetLabelsStarted() != m_nLabelsSeen) {
                m_nLabelsSeen = GetLabelsStarted();
                m_labels.push_back(GetLabelRect());
                m_bodies.push_back(GetBodyRect());
            }
            pDC->TextOut(GetBodyRect().left, y, line);
            m_nCurY += lineHeight;
            ShowStatus(line);
            if (IsCancelRequested())
                break;
            PumpMessages();
        }
        pDC->SelectObject(pOld);
        return !IsStopped() && !IsCancelRequested();
    }

    std::vector<CString> m_lines;
    BOOL m_bOnePerLabel = FALSE;
    int m_nCopiesPrinted = 0;
    int m_nLabelsSeen = 0;
    std::vector<CRect> m_labels, m_bodies;
};

inline std::vector<CString> Lines(int count, const char* prefix = "Line")
{
    std::vector<CString> lines;
    for (int i = 1; i <= count; ++i) {
        CString s;
        s.Format("%s %d", prefix, i);
        lines.push_back(s);
    }
    return lines;
}

// Printer data from the cache for one test, given back at its end.
struct CPrinterDataScope {
    CPrinterData* data = nullptr;
    CString error;
    CPrinterDataScope(const CRegDoc* pDoc, const CPrinterConfig& config, DWORD flags = 0)
    {
        data = CPrinterData::GetForConfig(pDoc, config, flags, error);
    }
    ~CPrinterDataScope() { CPrinterData::Unregister(data); }
    CPrinterData* operator->() { return data; }
};

}  // namespace printtest

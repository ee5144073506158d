// Printing: settings checked before use, the PDF printer's capabilities, and a two-page
// document printed to a PDF file with the page size it was asked for.
#include "platform/gdi/DC.h"
#include "platform/gdi/Printing.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Needs TMPDIR to name an existing directory. The unnamed namespace keeps the function local to
// this source, so a function of the same name in another test source does not clash at link time.
std::string TempPath(const char* name)
{
    return std::string(std::getenv("TMPDIR")) + "/" + name;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened yields an empty string,
// which the caller's check for "%PDF" then catches.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Printing, ThePdfPrinterIsAlwaysThere)
{
    bool found = false;
    for (const PrinterEntry& e : EnumPrinterList())
        found = found || e.name == CString(PdfPrinterName());
    EXPECT_TRUE(found);
    HANDLE h = nullptr;
    EXPECT_TRUE(OpenPrinter(PdfPrinterName(), &h, nullptr));
    // With mode 0 the call returns the buffer size it needs. Exactly sizeof(DEVMODE) means no
    // private driver data follows, in line with the validation below refusing a nonzero
    // dmDriverExtra.
    EXPECT_EQ(DocumentProperties(nullptr, h, nullptr, nullptr, nullptr, 0), LONG(sizeof(DEVMODE)));
    EXPECT_TRUE(ClosePrinter(h));
    EXPECT_FALSE(OpenPrinter("No such printer 42", &h, nullptr));
    EXPECT_LT(DocumentProperties(nullptr, nullptr, "No such printer 42", nullptr, nullptr, 0), 0);
}

TEST(Printing, SettingsAreCheckedFieldByField)
{
    DEVMODE dm{};
    ASSERT_TRUE(CreateDefaultDevMode(PdfPrinterName(), &dm));
    EXPECT_TRUE(ValidateDevMode(&dm, sizeof dm));
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_A4);
    // The second argument is the size of the buffer held, and one byte less than the structure is
    // too little.
    EXPECT_FALSE(ValidateDevMode(&dm, sizeof dm - 1));
    struct Damage {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*apply)(DEVMODE&);
    } damages[] = {
        {"size", [](DEVMODE& d) { d.dmSize = 12; }},
        {"version", [](DEVMODE& d) { d.dmSpecVersion = 0x0300; }},
        {"driver extra", [](DEVMODE& d) { d.dmDriverExtra = 100; }},
        {"orientation", [](DEVMODE& d) { d.dmOrientation = 3; }},
        {"copies", [](DEVMODE& d) { d.dmCopies = 0; }},
        {"paper", [](DEVMODE& d) { d.dmPaperSize = -5; }},
        {"colour", [](DEVMODE& d) { d.dmColor = 9; }},
        {"unknown field", [](DEVMODE& d) { d.dmFields |= 0x80000000u; }},
        {"unterminated name", [](DEVMODE& d) { std::memset(d.dmDeviceName, 'x', sizeof d.dmDeviceName); }},
    };
    for (const Damage& d : damages) {
        // Each damage goes into a fresh copy of valid settings, so a refusal has one cause.
        DEVMODE bad = dm;
        d.apply(bad);
        EXPECT_FALSE(ValidateDevMode(&bad, sizeof bad)) << d.what;
    }
    // Valid input merges into the printer's defaults; damaged input is ignored.
    DEVMODE in = dm, out{};
    in.dmOrientation = DMORIENT_LANDSCAPE;
    EXPECT_EQ(DocumentProperties(nullptr, nullptr, PdfPrinterName(), &out, &in, DM_OUT_BUFFER | DM_IN_BUFFER), 1);
    EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
    // The orientation in the input is still landscape, but the wrong size makes the whole input
    // ignored. The output was landscape after the call before, so portrait shows that it was
    // filled again from the defaults.
    in.dmSize = 7;
    DocumentProperties(nullptr, nullptr, PdfPrinterName(), &out, &in, DM_OUT_BUFFER | DM_IN_BUFFER);
    EXPECT_EQ(out.dmOrientation, DMORIENT_PORTRAIT);
}

TEST(Printing, TheSettingsDialogEditsTheSettings)
{
    DEVMODE out{};
    SetPrinterSettingsDialog([](HWND, LPCTSTR, DEVMODE*) -> BOOL { return FALSE; });
    // A dialog that returns FALSE counts as cancelled, which DocumentProperties reports as 2
    // (IDCANCEL); TRUE gives 1 (IDOK).
    EXPECT_EQ(DocumentProperties(nullptr, nullptr, PdfPrinterName(), &out, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER), 2);
    SetPrinterSettingsDialog([](HWND, LPCTSTR, DEVMODE* dm) -> BOOL {
        dm->dmOrientation = DMORIENT_LANDSCAPE;
        return TRUE;
    });
    EXPECT_EQ(DocumentProperties(nullptr, nullptr, PdfPrinterName(), &out, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER), 1);
    EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
    // A dialog that leaves the settings broken is refused.
    SetPrinterSettingsDialog([](HWND, LPCTSTR, DEVMODE* dm) -> BOOL {
        dm->dmCopies = 0;
        return TRUE;
    });
    EXPECT_LT(DocumentProperties(nullptr, nullptr, PdfPrinterName(), &out, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER), 0);
    // The dialog is set through a free function and outlives this test, so one that merely cancels
    // replaces the one that breaks the settings.
    SetPrinterSettingsDialog([](HWND, LPCTSTR, DEVMODE*) -> BOOL { return FALSE; });
}

TEST(Printing, CapabilitiesListPapersAndResolutions)
{
    // Without an output buffer the call returns the number of entries, which sizes the buffers for
    // the calls that follow.
    int n = DeviceCapabilities(PdfPrinterName(), "FILE:", DC_PAPERS, nullptr, nullptr);
    ASSERT_GT(n, 3);
    std::vector<WORD> ids(static_cast<size_t>(n));
    ASSERT_EQ(DeviceCapabilities(PdfPrinterName(), "FILE:", DC_PAPERS, reinterpret_cast<LPTSTR>(ids.data()), nullptr),
              n);
    // Each name has a fixed slot of 64 characters. Numbers and names come in the same order, so
    // the paper ids[i] has its name at i * 64.
    std::vector<char> names(static_cast<size_t>(n) * 64);
    DeviceCapabilities(PdfPrinterName(), "FILE:", DC_PAPERNAMES, names.data(), nullptr);
    bool a4 = false;
    for (int i = 0; i < n; ++i)
        if (ids[size_t(i)] == DMPAPER_A4)
            a4 = std::strcmp(&names[size_t(i) * 64], "A4") == 0;
    EXPECT_TRUE(a4);
    EXPECT_GT(DeviceCapabilities(PdfPrinterName(), "FILE:", DC_BINS, nullptr, nullptr), 0);
    EXPECT_GT(DeviceCapabilities(PdfPrinterName(), "FILE:", DC_ENUMRESOLUTIONS, nullptr, nullptr), 0);
    EXPECT_EQ(DeviceCapabilities("No such printer 42", "", DC_PAPERS, nullptr, nullptr), -1);
}

TEST(Printing, TwoPagesPrintToPdfWithTheirPaperSize)
{
    DEVMODE dm{};
    ASSERT_TRUE(CreateDefaultDevMode(PdfPrinterName(), &dm));
    dm.dmPaperSize = DMPAPER_LETTER;
    // A positive print quality is the horizontal resolution in dots per inch. Letter paper is then
    // 8.5 * 300 = 2550 by 11 * 300 = 3300 pixels.
    dm.dmPrintQuality = dm.dmYResolution = 300;
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, PdfPrinterName(), nullptr, &dm));
    // True as soon as the context belongs to a printer, before any document starts.
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2550);   // 8.5 inches
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 3300);  // 11 inches
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
    // Equal to the physical width, with an offset of 0: the whole sheet can be drawn on, without
    // margins.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2550);
    EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 216, 1);
    std::string path = TempPath("two-pages.pdf");
    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszDocName = "Pedigree";
    di.lpszOutput = path.c_str();
    ASSERT_GT(dc.StartDoc(&di), 0);
    CFont font;
    // The size is in tenths of a point, so 120 is 12 points, or 50 pixels at this context's 300
    // dots per inch.
    font.CreatePointFont(120, "Arial", &dc);
    dc.SelectObject(&font);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        dc.TextOut(300, 300, page == 1 ? "Page one" : "Page two", 8);
        dc.Rectangle(300, 600, 1200, 900);
        ASSERT_GT(dc.EndPage(), 0);
    }
    // The font is declared after the context and destroyed before it, so it must be deselected
    // first.
    dc.SelectStockObject(SYSTEM_FONT);
    ASSERT_GT(dc.EndDoc(), 0);
    // Read only after EndDoc, when the document is finished.
    std::string pdf = ReadAll(path);
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    size_t pages = 0;
    // The line break after the name keeps the page tree's "/Type /Pages" out of the count.
    for (size_t pos = pdf.find("/Type /Page\n"); pos != std::string::npos; pos = pdf.find("/Type /Page\n", pos + 1))
        ++pages;
    // For a writer that puts something other than a line break after the name. Here the search
    // also finds the page tree, and comparing 12 characters, the length of "/Type /Pages", leaves
    // it out.
    if (pages == 0)
        for (size_t pos = pdf.find("/Type /Page"); pos != std::string::npos; pos = pdf.find("/Type /Page", pos + 1))
            pages += pdf.compare(pos, 12, "/Type /Pages") != 0;
    EXPECT_EQ(pages, 2u);
    // US letter is 612 by 792 points.
    size_t box = pdf.find("/MediaBox [0 0 612");
    ASSERT_NE(box, std::string::npos);
    // The text searched for is 18 characters long, so the search goes on just after 612. Looking
    // for the next space steps over decimals such as ".00" and reaches the height.
    EXPECT_EQ(pdf.compare(pdf.find(' ', box + 18) + 1, 3, "792"), 0);
}

TEST(Printing, AnAbortedDocumentLeavesNoFile)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, PdfPrinterName(), nullptr, nullptr));
    std::string path = TempPath("aborted.pdf");
    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszOutput = path.c_str();
    ASSERT_GT(dc.StartDoc(&di), 0);
    // The procedure answers FALSE, which asks for the job to be cancelled. StartPage still
    // succeeds, and the request takes effect in EndPage.
    dc.SetAbortProc([](HDC, int) -> BOOL { return FALSE; });
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_EQ(dc.EndPage(), SP_APPABORT);
    // The file must be gone when EndPage returns, without waiting for EndDoc, which then finds no
    // document to end and reports an error.
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    CDC none;
    EXPECT_FALSE(none.CreateDC(nullptr, "No such printer 42", nullptr, nullptr));
}

}  // namespace

// The printer's context is kept from one document to the next, as a program keeps its printer.
// A document that ends with white text, a red brush and a blue pen leaves nothing of them to the
// next: its black text and its box in the stock pen and brush print black on white.
TEST(Printing, TheNextDocumentOnTheSameContextDrawsInItsOwnColours)
{
    // The colours are judged on a rendered page, which needs this external program; without it the
    // test is skipped.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, PdfPrinterName(), nullptr, nullptr));
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    CFont font;
    font.CreatePointFont(480, "Arial", &dc);
    CBrush redBrush(RGB(255, 0, 0));
    // A twentieth of an inch is nearly two pixels at the 36 dots per inch used below, so a blue
    // pen left over would show clearly.
    CPen bluePen(PS_SOLID, dpi / 20, RGB(0, 0, 255));
    const std::string path = TempPath("second-document.pdf");
    // Both documents go to the same path, and the page rendered below is what the second one left
    // there.
    for (int document = 0; document < 2; ++document) {
        DOCINFO di{};
        di.cbSize = sizeof di;
        di.lpszOutput = path.c_str();
        ASSERT_GT(dc.StartDoc(&di), 0);
        ASSERT_GT(dc.StartPage(), 0);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        if (document == 0) {
            dc.SetTextColor(RGB(255, 255, 255));
            dc.SelectObject(&redBrush);
            dc.SelectObject(&bluePen);
        } else {
            dc.SetTextColor(RGB(0, 0, 0));
            dc.SelectStockObject(WHITE_BRUSH);
            dc.SelectStockObject(BLACK_PEN);
        }
        dc.TextOut(dpi, dpi, "HHHH", 4);
        // The box is two inches square, 72 by 72 pixels when rendered, so a leftover red brush
        // would colour thousands of pixels. It starts two inches down, clear of the 48-point text
        // one inch down.
        dc.Rectangle(dpi, 2 * dpi, 3 * dpi, 4 * dpi);
        // The first document ends as it drew: its pen, brush and colours are the engine's last.
        if (document == 1)
            dc.SelectStockObject(SYSTEM_FONT);
        ASSERT_GT(dc.EndPage(), 0);
        ASSERT_GT(dc.EndDoc(), 0);
    }
    // The font, brush and pen objects are destroyed before the context, so stock objects take
    // their places.
    dc.SelectStockObject(SYSTEM_FONT);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.SelectStockObject(BLACK_PEN);

    // The second document at 36 dots per inch: the text's rows and the box's edge and inside.
    const std::string base = TempPath("second-document");
    // With -singlefile the output is the base name plus ".ppm", without a page number. The quotes
    // keep a path with spaces in one piece for the shell.
    ASSERT_EQ(std::system(("pdftoppm -r 36 -singlefile '" + path + "' '" + base + "'").c_str()), 0);
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace in
    // general could swallow pixel bytes that happen to have such values.
    in.get();
    ASSERT_EQ(magic, "P6");
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    int dark = 0, red = 0, blue = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        // The limits leave out the greys of smoothed edges: a pixel counts as dark only when all
        // three channels are below 80.
        dark += r < 80 && g < 80 && b < 80;
        red += r > 150 && g < 90 && b < 90;
        blue += b > 150 && r < 90 && g < 90;
    }
    // Four capitals of 48 points and the box's one-pixel outline.
    EXPECT_GT(dark, 150);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(blue, 0);
}

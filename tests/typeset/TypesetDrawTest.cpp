// Drawing: a layout made at printer resolution keeps its lines in a bitmap and in a PDF,
// sideways text stays text, outlines come one path per colour and cover the drawn text, and
// the black and ellipsis flags.
#include "platform/base/FileSystem.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/Printing.h"

#include "typeset/Typesetter.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

const char kText[] = "{fBold}Sire{b-} and {i+}Dam{i-} of the litter, born on the farm {r#ff0000}in spring{rDefault} of "
                     "the year, with their grand-parents listed below.";

std::string TempPdf(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

// Standard output of a program given its arguments as a list; empty when it cannot run.
std::string RunTool(const std::vector<std::string>& args)
{
    std::string command;
    for (const std::string& a : args)
        command += "'" + a + "' ";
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

bool HavePoppler()
{
    return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfimages >/dev/null 2>&1") == 0;
}

std::string Utf8(const std::u32string& s)
{
    std::string out;
    char bytes[4];
    for (char32_t c : s)
        out.append(bytes, size_t(Utf8Encode(c, bytes)));
    return out;
}

// Prints the layout onto one PDF page at 300 dpi, stretched to its size at that resolution.
void PrintToPdf(CTypesetter& ts, const std::string& path, UINT flags = 0, int lineCount = -1)
{
    DEVMODE dm{};
    ASSERT_TRUE(CreateDefaultDevMode(PdfPrinterName(), &dm));
    dm.dmPrintQuality = dm.dmYResolution = 300;
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, PdfPrinterName(), nullptr, &dm));
    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszDocName = "Typeset";
    di.lpszOutput = path.c_str();
    ASSERT_GT(dc.StartDoc(&di), 0);
    ASSERT_GT(dc.StartPage(), 0);
    int w = MulDiv(ts.GetWidth(), 300, ts.GetPPIX()), h = MulDiv(ts.GetHeight(), 300, ts.GetPPIY());
    if (ts.IsRotated())
        std::swap(w, h);
    const RECT target{300, 300, 300 + w, 300 + h};
    ts.Draw(&dc, target, target, nullptr, flags, lineCount);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
}

// The rows of a bitmap that hold ink, as bands.
int CountInkBands(const CTypesetCanvas& canvas)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < canvas.h; ++y) {
        const bool ink = canvas.CountInk(RECT{0, y, canvas.w, y + 1}) > 0;
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

TEST(TypesetDraw, LinesLaidOutAt600DpiStayInABitmapAndInAPdf)
{
    CTypesetCanvas printer(1, 1, 600);
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &printer.dc, 3 * 600, -1, 2, kText, "Default");
    const auto lines = LineTexts(ts);
    ASSERT_GE(lines.size(), 3u);

    // A bitmap at 150 dpi: one band of ink per line.
    CTypesetCanvas bitmap(MulDiv(ts.GetWidth(), 150, 600) + 20, MulDiv(ts.GetHeight(), 150, 600) + 20, 150);
    const RECT target{10, 10, 10 + MulDiv(ts.GetWidth(), 150, 600), 10 + MulDiv(ts.GetHeight(), 150, 600)};
    ts.Draw(&bitmap.dc, target, target);
    EXPECT_EQ(CountInkBands(bitmap), int(lines.size()));
    EXPECT_EQ(bitmap.CountInk(RECT{0, 0, bitmap.w, target.top}), 0);  // nothing outside the target
    EXPECT_EQ(bitmap.CountInk(RECT{target.right + 1, 0, bitmap.w, bitmap.h}), 0);

    if (!HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    const std::string pdf = TempPdf("lines.pdf");
    PrintToPdf(ts, pdf);
    std::istringstream text(RunTool({"pdftotext", "-layout", pdf, "-"}));
    std::vector<std::string> printed;
    for (std::string line; std::getline(text, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\f'))
            line.pop_back();
        const size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos)
            printed.push_back(line.substr(start));
    }
    ASSERT_EQ(printed.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // pdftotext may widen spaces; compare the words.
        std::istringstream a(printed[i]), b(Utf8(lines[i]));
        std::vector<std::string> wa, wb;
        for (std::string w; a >> w;)
            wa.push_back(w);
        for (std::string w; b >> w;)
            wb.push_back(w);
        EXPECT_EQ(wa, wb) << i;
    }
}

TEST(TypesetDraw, SidewaysTextInAPdfIsText)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler is not installed";
    CTypesetCanvas printer(1, 1, 600);
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &printer.dc, 2 * 600, 3 * 600, 0, "Sideways pedigree", "Default", -1, -1,
               TYPESET_ROTATED);
    ASSERT_TRUE(ts.IsRotated());
    const std::string pdf = TempPdf("sideways.pdf");
    PrintToPdf(ts, pdf);
    const std::string images = RunTool({"pdfimages", "-list", pdf});
    std::istringstream list(images);
    int rows = 0;
    for (std::string line; std::getline(list, line);)
        ++rows;
    EXPECT_EQ(rows, 2) << images;  // the heading and its rule only: no pictures
    const std::string text = RunTool({"pdftotext", pdf, "-"});
    EXPECT_NE(text.find("Sideways"), std::string::npos) << text;
}

TEST(TypesetDraw, OutlinesComeOnePathPerColourAndCoverTheText)
{
    CTypesetCanvas drawn(300, 60);
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &drawn.dc, 280, -1, 0, "{h+8}Black {r#ff0000}red {r#0000ff}blue", "Default");
    const RECT target{5, 5, 5 + ts.GetWidth(), 5 + ts.GetHeight()};
    ts.Draw(&drawn.dc, target, target);

    CTypesetCanvas filled(300, 60);
    CPathBracketList paths;
    ts.Draw(&filled.dc, target, target, &paths);
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[1]->m_colour, RGB(255, 0, 0));
    EXPECT_EQ(paths[2]->m_colour, RGB(0, 0, 255));
    EXPECT_EQ(filled.CountInk(RECT{0, 0, filled.w, filled.h}), 0);  // recording draws nothing
    for (const auto& path : paths) {
        ASSERT_FALSE(path->m_points.empty());
        CBrush brush(path->m_colour);
        CBrush* old = filled.dc.SelectObject(&brush);
        filled.dc.BeginPath();
        filled.dc.PolyDraw(path->m_points.data(), path->m_types.data(), int(path->m_points.size()));
        filled.dc.EndPath();
        filled.dc.FillPath();
        filled.dc.SelectObject(old);
    }
    int ink = 0, covered = 0;
    for (int y = 0; y < drawn.h; ++y)
        for (int x = 0; x < drawn.w; ++x) {
            // Solid glyph pixels only: anti-aliased edges may fall either side.
            const COLORREF c = drawn.dc.GetPixel(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) > 300)
                continue;
            ++ink;
            covered += filled.dc.GetPixel(x, y) != RGB(255, 255, 255);
        }
    ASSERT_GT(ink, 100);
    EXPECT_GE(covered * 100, ink * 97);
}

TEST(TypesetDraw, BlackFlagAndEllipsis)
{
    CTypesetCanvas canvas(300, 60);
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 280, -1, 0, "{h+8}{r#ff0000}Red", "Default");
    const RECT target{5, 5, 5 + ts.GetWidth(), 5 + ts.GetHeight()};
    ts.Draw(&canvas.dc, target, target, nullptr, TSDRAW_BLACK);
    int red = 0;
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x) {
            const COLORREF c = canvas.dc.GetPixel(x, y);
            red += GetRValue(c) > 200 && GetGValue(c) < 100;
        }
    EXPECT_EQ(red, 0);
    // An ellipsis ends the one line drawn even when it fits, and a line cut by the clip.
    if (!HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    CTypesetCanvas printer(1, 1, 600);
    ts.Typeset(&TestStyles(), &printer.dc, 4 * 600, -1, 0, "First line\nSecond line", "Default");
    const std::string pdf = TempPdf("ellipsis.pdf");
    PrintToPdf(ts, pdf, TSDRAW_ELLIPSIS, 1);
    const std::string text = RunTool({"pdftotext", pdf, "-"});
    EXPECT_NE(text.find("First line..."), std::string::npos) << text;
    EXPECT_EQ(text.find("Second"), std::string::npos) << text;
}

}  // namespace

namespace {

// A sample of everything drawn at once: styles, a symbol row, a picture that cannot be read,
// and the same text sideways. With PEDIVAR_TEST_PICTURES set it is written as Typeset.png there.
TEST(TypesetDraw, SamplePageDrawsEveryKindOfContent)
{
    CTypesetCanvas canvas(500, 260);
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 300, -1, 2,
               "{fBold}Pedigree of {s+}Bramblewood Rex{s-}{fDefault}\n{T8,20}Sire{t}{i+}Champion{i-}{t}1st\n"
               "Marks {y#ff0000 0,#00a000 1,#0000ff 2}\n{pno-such-picture.png|2.5in|0.4in}",
               "Default");
    const RECT upright{10, 10, 10 + ts.GetWidth(), 10 + ts.GetHeight()};
    ts.Draw(&canvas.dc, upright, upright);
    EXPECT_GT(canvas.CountInk(upright), 500);
    CTypesetter side;
    side.Typeset(&TestStyles(), &canvas.dc, 200, 240, 0, "{h+4}Sideways{h-}\nreads upwards", "Default", -1, -1,
                 TYPESET_ROTATED);
    const RECT rotated{340, 10, 340 + side.GetHeight(), 10 + side.GetWidth()};
    side.Draw(&canvas.dc, rotated, rotated);
    EXPECT_GT(canvas.CountInk(rotated), 100);
    // The symbols keep their colours.
    int red = 0;
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < 320; ++x)
            red += canvas.dc.GetPixel(x, y) == RGB(255, 0, 0);
    EXPECT_GT(red, 20);  // the red square and the picture's error box
    if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES")) {
        CDib dib;
        ASSERT_TRUE(dib.FromBitmap(canvas.bitmap));
        CString error;
        EXPECT_TRUE(SavePictureFile((std::string(folder) + "/Typeset.png").c_str(), EPictureFormat::Png, dib, &error))
            << error.GetString();
    }
}

}  // namespace

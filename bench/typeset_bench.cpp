// The typesetter against Qt's own rich-text layout (QTextDocument) on the same texts and
// styles, laid out and drawn at 600 pixels per inch into a page bitmap: a five-generation
// pedigree's 62 ancestor cells, a certificate, and a report page of 200 lines. Each engine
// runs cold (a new device context: the typesetter has realised no font on it, Qt lays out in
// new documents) and warm (the same context again). One untimed pass of both engines first
// opens the font files, so that neither is charged for the process's first use of a face;
// the engines take turns in going first. Printed: the median of the rounds of each figure,
// their ratio (goal at most 1.0) and the load average. Figures of build/ include the
// PV_ASSERT checks.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/RichTextReference.h"

#include "typeset/Typesetter.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - a).count();
}

constexpr int kPPI = 600;

// One text in both forms: typesetter markup and Qt runs.
struct SText {
    std::string markup;
    std::vector<SRichTextRun> runs;
    int width;  // pixels
};

void Add(SText& t, const char* face, int points, bool bold, bool italic, const std::string& text, bool paragraph)
{
    char code[160];
    std::snprintf(code, sizeof code, "{f%s,%d,%s%s}", face, points, bold ? "Bold " : "", italic ? "Italic" : "Normal");
    if (paragraph && !t.runs.empty())
        t.markup += "\n";
    t.markup += code;
    t.markup += text;
    SRichTextRun run;
    run.face = face;
    run.points = points;
    run.bold = bold;
    run.italic = italic;
    run.paragraphBreak = paragraph;
    run.text = text;
    t.runs.push_back(run);
}

const char* const kNames[] = {"Bramblewood Rex", "Highfield Satin Dancer", "Coronet Blue Moon", "Tortoiseshell Tess",
                              "Abyssinian Ace",  "Himalayan Snowdrop",     "Dalmatian Domino",  "Cream Caramel"};

std::vector<SText> MakeTexts()
{
    std::vector<SText> texts;
    // The pedigree: generation g has 2^g cells, narrower and smaller further out.
    for (int g = 1; g <= 5; ++g)
        for (int c = 0; c < (1 << g); ++c) {
            SText t;
            t.width = kPPI * 2 - g * kPPI / 6;
            const int size = 14 - 2 * g;
            Add(t, "Times New Roman", size + 2, true, false, std::string("Ch. ") + kNames[(g + c) % 8], true);
            Add(t, "Times New Roman", std::max(5, size), false, false, "Agouti Satin, born 12/03/2024", true);
            Add(t, "Arial", std::max(5, size - 1), false, true, "Reg. ABC" + std::to_string(1000 + c), true);
            texts.push_back(t);
        }
    // The certificate.
    SText cert;
    cert.width = kPPI * 13 / 2;
    Add(cert, "Times New Roman", 24, true, false, "Certificate of Mating", true);
    for (int p = 0; p < 6; ++p) {
        Add(cert, "Times New Roman", 12, false, false,
            "This is to certify that the boar named below was mated with the sow named below on the date given, "
            "and that both animals are registered with the club under the numbers shown. ",
            true);
        Add(cert, "Times New Roman", 12, true, false, kNames[p], false);
        Add(cert, "Times New Roman", 12, false, true, " of the Bramblewood stud.", false);
    }
    texts.push_back(cert);
    // The report page: 200 lines of columns.
    SText report;
    report.width = kPPI * 7;
    for (int line = 0; line < 200; ++line)
        Add(report, "Arial", 8, line % 10 == 0, false,
            std::string(kNames[line % 8]) + "   Agouti   " + std::to_string(2000 + line) + "   Boar", true);
    texts.push_back(report);
    return texts;
}

struct SResult {
    double ms = 0;
    int lines = 0;
};

SResult RunTypesetter(CDCWithPPIOverride& dc, const std::vector<SText>& texts, bool draw)
{
    const auto start = Clock::now();
    SResult r;
    int y = 0;
    for (const SText& t : texts) {
        CTypesetter ts;
        ts.Typeset(nullptr, &dc, t.width, -1, 0, t.markup.c_str(), "Times New Roman,10");
        const RECT target{0, y % 6000, ts.GetWidth(), y % 6000 + ts.GetHeight()};
        if (draw)
            ts.Draw(&dc, target, target);
        y += ts.GetHeight();
        r.lines += int(ts.GetLines().size());
    }
    r.ms = Ms(start);
    return r;
}

SResult RunQt(CDCWithPPIOverride& dc, const std::vector<SText>& texts, bool draw)
{
    const auto start = Clock::now();
    SResult r;
    int y = 0;
    for (const SText& t : texts) {
        int lines = 0;
        const int avg = kPPI / 14;
        y += LayOutRichTextReference(draw ? &dc : nullptr, t.runs, t.width, kPPI, avg * (t.width / 120), 0, y % 6000,
                                     &lines);
        r.lines += lines;
    }
    r.ms = Ms(start);
    return r;
}

enum { kTypesetter = 0, kQt = 1 };

// Cold then warm on a new context over the page bitmap: the times and the lines laid out.
void RunEngine(int engine, CBitmap& page, const std::vector<SText>& texts, bool draw, double times[2], int& lines)
{
    CDCWithPPIOverride dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetPPI(kPPI, kPPI);
    CBitmap* old = dc.SelectObject(&page);
    for (int pass = 0; pass < 2; ++pass) {
        const SResult r = engine == kTypesetter ? RunTypesetter(dc, texts, draw) : RunQt(dc, texts, draw);
        times[pass] = r.ms;
        lines = r.lines;
    }
    dc.SelectObject(old);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pvgdi::EnsureGuiApplication();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<SText> texts = MakeTexts();
    benchfigures::PrintLoadAverage("at the start");
    std::printf("%zu texts (62 pedigree cells, a certificate, a 200-line report) at %d dpi, a page bitmap of "
                "4961 x 7016 pixels; median of %d rounds\n",
                texts.size(), kPPI, rounds);
    CBitmap page;
    page.CreateBitmap(4961, 7016, 1, 32, nullptr);
    {
        double times[2];
        int lines = 0;
        for (int engine : {kTypesetter, kQt})
            RunEngine(engine, page, texts, true, times, lines);
    }
    for (const bool draw : {false, true}) {
        // [engine][cold, warm] per round
        std::vector<double> figures[2][2];
        int lines[2] = {};
        for (int round = 0; round < rounds; ++round)
            for (int turn = 0; turn < 2; ++turn) {
                const int engine = (round + turn) % 2;
                double times[2];
                RunEngine(engine, page, texts, draw, times, lines[engine]);
                figures[engine][0].push_back(times[0]);
                figures[engine][1].push_back(times[1]);
            }
        const char* what = draw ? "layout + draw" : "layout only";
        for (int pass = 0; pass < 2; ++pass) {
            const double ours = benchfigures::Median(figures[kTypesetter][pass]),
                         qt = benchfigures::Median(figures[kQt][pass]);
            std::printf("  %-14s %s: typesetter %7.1f ms, Qt %7.1f ms, ratio %.2f (goal at most 1.0) %s\n", what,
                        pass == 0 ? "cold" : "warm", ours, qt, ours / qt, benchfigures::GoalMark(ours / qt <= 1.0));
        }
        std::printf("  %-14s lines: typesetter %d, Qt %d\n", what, lines[kTypesetter], lines[kQt]);
    }
    benchfigures::PrintLoadAverage("at the end");
    return 0;
}

// Pedigree forms of the animal kind, as the form window and the print job draw them:
// - a 5-generation rectangular chart printed to PDF through the Print Form job for 1,000
//   animals of a 100,000-animal database (each record bound, laid out, drawn, one page each),
//   beside the platform's printer drawing the same fills, lines and names into a PDF without
//   any layout or typesetting; goal at least 20 pages per second;
// - the chart's page redrawn at 100 % (96 ppi, a landscape Letter page), beside the platform
//   drawing the same cells and names; goal at most 30 ms per page;
// - records bound, laid out and drawn with and without the inbreeding highlight;
// - an 8-generation circular page (510 sectors, texts bent along their rings).
// Each figure is the median of its rounds; the machine's load is printed with them. Figures of
// build/ include the PV_ASSERT checks.
#include "platform/base/FileSystem.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Printing.h"

#include "resources/docforms/ids/DocForms.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegIndex.h"
#include "database/SmartEntNoArray.h"

#include "forms/CircAncBox.h"
#include "forms/DocForm.h"
#include "forms/RectAncBox.h"
#include "forms/window/DocFormPrintDlg.h"
#include "print/PrintJob.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"

#include "tests/print/PrintTestSupport.h"
#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/records/animal/PedigreeBuilder.h"

#include "bench/BenchFigures.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PPI = 96;
constexpr int PAGE_W = 11 * PPI, PAGE_H = 17 * PPI / 2;  // landscape Letter
constexpr int GENERATIONS = 5;
constexpr int ANIMALS_PER_GENERATION = 4000, ANIMAL_GENERATIONS = 25;  // 100,000 animals
constexpr int PRINTED = 1000;

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The median over the rounds of the time one run of the work takes, each round timing the
// runs given.
double MedianMs(int rounds, int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < runs; ++i)
            work();
        times.push_back(Ms(start) / runs);
    }
    return benchfigures::Median(times);
}

// A subject with every ancestor known for the generations, each with its own name.
int BuildPedigree(CAnimalTestDoc& doc, int generations)
{
    std::vector<SAnimal> animals;
    // Founders first, then each generation's children, pairing neighbours.
    const int founders = 1 << generations;
    for (int i = 0; i < founders; ++i) {
        SAnimal a;
        a.name.Format("Founder %d of Highfield", i);
        a.sex = (i % 2) ? sex_female : sex_male;
        animals.push_back(a);
    }
    int first = 0, count = founders;
    while (count > 1) {
        for (int i = 0; i < count / 2; ++i) {
            SAnimal a;
            a.name.Format("Apricot of Meadowbank %d", int(animals.size()));
            a.sex = (i % 2) ? sex_female : sex_male;
            a.father = -(first + 2 * i + 1);
            a.mother = -(first + 2 * i + 2);
            animals.push_back(a);
        }
        first += count;
        count /= 2;
    }
    const std::vector<int> entries = AddAnimals(doc, animals);
    return entries.back();
}

// A form of one 5-generation chart filling the page, in gender colours.
CString ChartForm(const char* printer)
{
    CDocForm form;
    form.m_data.SetPrinterConfigName(printer);
    auto box = std::make_unique<CRectAncBox>();
    box->m_data.m_name = "Ancestors";
    box->m_data.m_width = StandardBoxAmount(100);
    box->m_data.m_height = StandardBoxAmount(100);
    box->m_settings.m_nGenerations = GENERATIONS;
    box->m_settings.ResetWidths();
    box->m_settings.ApplyToAll(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
    box->m_settings.m_nGenderCoded = 1;
    form.AddBox(std::move(box));
    return form.SaveToString();
}

// The platform alone on the printer: per record a page with the chart's line and cell
// rectangles filled and each ancestor's name drawn centred in its cell, the ancestors found by
// following the parents, without layout or typesetting.
class CPlainChartJob : public CPrintJobMixin {
public:
    CPlainChartJob(CReg& reg, const std::vector<int>& records, const CRectAncBoxLayout& layout, POINT origin)
        : m_reg(reg), m_records(records), m_layout(layout), m_origin(origin)
    {}
    BOOL PrintCopy() override
    {
        CDC* pDC = GetPrinterDC();
        CFont font;
        font.CreatePointFont(100, "Times New Roman", pDC);
        std::vector<int> cells;
        for (int subject : m_records) {
            if (IsStopped())
                return FALSE;
            EnsurePage();
            const CRect body = GetBodyRect();
            const int dx = body.left + m_origin.x, dy = body.top + m_origin.y;
            // Generation by generation: the parents, then theirs.
            cells.clear();
            std::vector<int> row{subject};
            for (int g = 0; g < GENERATIONS; ++g) {
                std::vector<int> next;
                for (int e : row) {
                    CEnt* ent = e != ENTRY_NONE ? m_reg.GetEnt(e) : nullptr;
                    next.push_back(ent ? ent->GetRefOrDefault(a_refanimal_father, ENTRY_NONE) : ENTRY_NONE);
                    next.push_back(ent ? ent->GetRefOrDefault(a_refanimal_mother, ENTRY_NONE) : ENTRY_NONE);
                }
                cells.insert(cells.end(), next.begin(), next.end());
                row = next;
            }
            for (size_t i = 0; i < m_layout.m_lineRects.size(); ++i) {
                RECT r = m_layout.m_lineRects[i];
                ::OffsetRect(&r, dx, dy);
                pDC->FillSolidRect(&r, m_layout.m_lineColours[i]);
            }
            CFont* oldFont = pDC->SelectObject(&font);
            pDC->SetBkMode(TRANSPARENT);
            for (size_t i = 0; i < m_layout.m_cellRects.size() && i < cells.size(); ++i) {
                RECT cell = m_layout.m_cellRects[i];
                ::OffsetRect(&cell, dx, dy);
                if (m_layout.m_cellColours[i] != -1)
                    pDC->FillSolidRect(&cell, COLORREF(m_layout.m_cellColours[i]));
                if (cells[i] != ENTRY_NONE)
                    pDC->DrawText(m_reg.GetEntName(cells[i]), -1, &cell,
                                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
            pDC->SelectObject(oldFont);
            m_nCurY = body.bottom;
            ShowStatus("Printing");
        }
        return TRUE;
    }

private:
    CReg& m_reg;
    const std::vector<int>& m_records;
    const CRectAncBoxLayout& m_layout;
    POINT m_origin;
};

// Paging through animals of the large database on screen, each bound, laid out and drawn at
// 100 %, plain and with the inbreeding highlight (every ancestor's coefficient worked out for
// its colour).
void BenchHighlight(CDC& dc, CReg& animals, const std::vector<int>& records, const CString& definition)
{
    CDocForm form;
    if (!form.LoadFromString(definition))
        return;
    auto& chart = dynamic_cast<CRectAncBox&>(*form.GetBox(0));
    CBoxDrawRequest req;
    req.pDC = &dc;
    req.clip = RECT{0, 0, PAGE_W, PAGE_H};
    constexpr int ROUNDS = 5, RECORDS = 100;
    double figures[2] = {};
    for (const int mode : {int(rah_none), int(rah_inbreeding20)}) {
        size_t next = 0;
        figures[mode == rah_none ? 0 : 1] = MedianMs(ROUNDS, RECORDS, [&] {
            const int entry = records[next++ % records.size()];
            form.BindRecord(&animals, DWORD(entry));
            form.Layout(&animals, &dc, PAGE_W, PAGE_H, FALSE);
            chart.SetViewOption("AncHighlight", mode, nullptr);
            req.target = chart.m_rect;
            dc.FillSolidRect(0, 0, PAGE_W, PAGE_H, RGB(255, 255, 255));
            chart.DrawBox(req);
        });
    }
    std::printf("5-generation chart of the large database on screen, per record (medians of %d rounds of %d)\n", ROUNDS,
                RECORDS);
    std::printf("  bound, laid out, drawn    %8.3f ms\n", figures[0]);
    std::printf("  inbreeding highlight      %8.3f ms (ratio %.2f)\n", figures[1],
                figures[0] > 0 ? figures[1] / figures[0] : 0.0);
}

// 1,000 animals of a 100,000-animal database printed to PDF, one page each, through the
// Print Form job and through the platform alone.
void BenchPrinting(CDC& screen)
{
    CAnimalTestDoc doc;
    auto start = std::chrono::steady_clock::now();
    const std::vector<int> all = AddAnimals(doc, RandomPedigree(ANIMAL_GENERATIONS, ANIMALS_PER_GENERATION, 40, 2));
    std::printf("built %zu animals in %d generations: %.2f s\n", all.size(), ANIMAL_GENERATIONS, Ms(start) / 1000);
    CReg& animals = doc.Animals();
    // The youngest generation's animals, spread over it: most have five generations behind them.
    std::vector<int> printed;
    CSmartEntNoArray list;
    for (int i = 0; i < PRINTED; ++i) {
        printed.push_back(
            all[all.size() - size_t(ANIMALS_PER_GENERATION) + size_t(i * (ANIMALS_PER_GENERATION / PRINTED))]);
        list.Add(printed.back());
    }
    doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Landscape", printtest::PdfConfig().SaveToString());
    const CString definition = ChartForm("Default-Landscape");
    const std::string folder = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    const std::string formPdf = folder + "/pedigree_form_bench.pdf", plainPdf = folder + "/pedigree_form_plain.pdf";
    const PdfOutputFileAsker previous = SetPdfOutputFileAsker([&](const CString& title, CString& path) {
        path = title.Find("Plain") >= 0 ? plainPdf.c_str() : formPdf.c_str();
        return TRUE;
    });

    constexpr int ROUNDS = 3;
    std::vector<double> formTimes, plainTimes;
    int formPages = 0, plainPages = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &animals, nullptr, "Pedigree", definition, animals.FindIndex(""),
                             printed.front(), 2);
        dlg.m_scope.SetList(&list);
        start = std::chrono::steady_clock::now();
        if (!dlg.LoadFormAndPrinter() || !dlg.RunJob()) {
            std::printf("the Print Form job failed\n");
            break;
        }
        formTimes.push_back(Ms(start));
        formPages = printtest::PdfPageCount(formPdf);

        // The chart of the last page, as the job laid it out on the printer.
        const auto& chart = dynamic_cast<const CRectAncBox&>(*dlg.m_form.FindBox("Ancestors"));
        const CRectAncBoxLayout& layout = chart.GetDrawingLayout();
        const POINT origin{chart.m_rect.left + MulDiv(chart.m_insets.left, chart.m_targetWidth, chart.m_width) +
                               (layout.m_width - layout.m_totalWidth) / 2,
                           chart.m_rect.top + MulDiv(chart.m_insets.top, chart.m_targetHeight, chart.m_height) +
                               (layout.m_height - layout.m_totalHeight) / 2};
        CPlainChartJob plain(animals, printed, layout, origin);
        start = std::chrono::steady_clock::now();
        if (!plain.RunPrintJob(nullptr, nullptr, dlg.m_pPrinterData, 1, "Plain", "", "", "", "", 0, PRINTED)) {
            std::printf("the platform's job failed\n");
            break;
        }
        plainTimes.push_back(Ms(start));
        plainPages = printtest::PdfPageCount(plainPdf);
        animals.TrimResidentEnts(FALSE);
    }
    SetPdfOutputFileAsker(previous);
    const double formMs = benchfigures::Median(formTimes), plainMs = benchfigures::Median(plainTimes);
    std::printf("5-generation pedigree form printed to PDF, %d of %zu animals (median of %zu rounds)\n", PRINTED,
                all.size(), formTimes.size());
    const double pagesASecond = formMs > 0 ? PRINTED * 1000.0 / formMs : 0.0;
    std::printf("  Print Form job            %8.1f ms, %7.1f pages/s (goal >= 20) %s; %d pages\n", formMs, pagesASecond,
                benchfigures::GoalMark(pagesASecond >= 20), formPages);
    std::printf("  platform, same cells/names %7.1f ms, %7.1f pages/s (%d pages)\n", plainMs,
                plainMs > 0 ? PRINTED * 1000.0 / plainMs : 0.0, plainPages);
    std::printf("  ratio                     %8.2f\n", plainMs > 0 ? formMs / plainMs : 0.0);
    std::remove(formPdf.c_str());
    std::remove(plainPdf.c_str());
    BenchHighlight(screen, animals, printed, definition);
}

// An 8-generation circular chart filling a Letter page: 510 sectors, each text bent along its
// ring, redrawn at 100 %; beside it the platform drawing the same circles and each name
// straight at its sector's middle, without layout or outlines.
void BenchCircular(CDC& dc)
{
    constexpr int CIRC_GENERATIONS = 8;
    CAnimalTestDoc doc;
    const int subject = BuildPedigree(doc, CIRC_GENERATIONS);
    CReg& animals = doc.Animals();
    CDocForm form;
    {
        auto box = std::make_unique<CCircAncBox>();
        box->m_data.m_width = StandardBoxAmount(100);
        box->m_data.m_height = StandardBoxAmount(100);
        box->m_settings.m_nGenerations = CIRC_GENERATIONS;
        box->ApplyGenerationDefaults();
        box->m_settings.m_nGenderCoded = 1;
        form.AddBox(std::move(box));
    }
    const auto startLayout = std::chrono::steady_clock::now();
    form.BindRecord(&animals, DWORD(subject));
    if (!form.Layout(&animals, &dc, PAGE_W, PAGE_H, FALSE)) {
        std::printf("circular layout failed\n");
        return;
    }
    const double layoutMs = Ms(startLayout);
    auto& chart = dynamic_cast<CCircAncBox&>(*form.GetBox(0));
    CBoxDrawRequest req;
    req.pDC = &dc;
    req.target = chart.m_rect;
    req.clip = RECT{0, 0, PAGE_W, PAGE_H};
    chart.DrawBox(req);

    constexpr int CIRC_ROUNDS = 5, CIRC_PAGES = 4;
    const double redraw = MedianMs(CIRC_ROUNDS, CIRC_PAGES, [&] {
        dc.FillSolidRect(0, 0, PAGE_W, PAGE_H, RGB(255, 255, 255));
        chart.DrawBox(req);
    });

    const CCircAncRadii& radii = chart.GetRadii();
    const RECT sq = chart.ScaleRectToOutput(chart.GetChartSquare());
    const int cx = chart.m_rect.left + (sq.left + sq.right) / 2, cy = chart.m_rect.top + (sq.top + sq.bottom) / 2;
    const double s = radii.r[size_t(CIRC_GENERATIONS)] > 0
                         ? double(sq.right - sq.left) / (2.0 * radii.r[size_t(CIRC_GENERATIONS)])
                         : 0;
    const CStringArray& texts = chart.GetSectorTexts();
    CFont font;
    font.CreatePointFont(60, "Times New Roman", &dc);
    const double plain = MedianMs(CIRC_ROUNDS, CIRC_PAGES, [&] {
        dc.FillSolidRect(0, 0, PAGE_W, PAGE_H, RGB(255, 255, 255));
        CFont* oldFont = dc.SelectObject(&font);
        for (int g = CIRC_GENERATIONS; g >= 0; --g) {
            const int rr = int(radii.r[size_t(g)] * s);
            dc.Ellipse(cx - rr, cy - rr, cx + rr, cy + rr);
        }
        int k = 0;
        for (int g = CIRC_GENERATIONS; g >= 1; --g) {
            const double mid = (radii.r[size_t(g)] + radii.r[size_t(g - 1)]) * s / 2;
            for (int j = 0; j < (1 << g); ++j, ++k) {
                const double a = CircAncSectorStart(j, 1 << g) + 3.1415926535 / (1 << g);
                const POINT p = CircAncPointAt(cx, cy, a, mid);
                dc.TextOut(p.x, p.y, texts[k]);
            }
        }
        dc.SelectObject(oldFont);
    });
    std::printf("circular pedigree page, %d generations (%d sectors), %dx%d px at %d ppi\n", CIRC_GENERATIONS,
                CircAncSectorCount(CIRC_GENERATIONS), PAGE_W, PAGE_H, PPI);
    std::printf("  bound and laid out          %8.3f ms\n", layoutMs);
    std::printf("  page redrawn at 100 %%       %8.3f ms (median of %d rounds)\n", redraw, CIRC_ROUNDS);
    std::printf("  platform, same circles/texts %7.3f ms\n", plain);
    std::printf("  ratio                       %8.2f\n", plain > 0 ? redraw / plain : 0.0);
}

}  // namespace

int main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pvgdi::EnsureGuiApplication();
    benchfigures::PrintLoadAverage("at the start");
    CDCWithPPIOverride dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetPPI(PPI, PPI);
    CBitmap bitmap;
    bitmap.CreateBitmap(PAGE_W, PAGE_H, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);

    BenchPrinting(dc);

    CAnimalTestDoc doc;
    const int subject = BuildPedigree(doc, GENERATIONS);
    CReg& animals = doc.Animals();
    CDocForm form;
    if (!form.LoadFromString(ChartForm("Default-Landscape"))) {
        std::printf("form failed\n");
        return 1;
    }
    auto bindAndLayout = [&] {
        form.BindRecord(&animals, DWORD(subject));
        return form.Layout(&animals, &dc, PAGE_W, PAGE_H, FALSE);
    };
    if (!bindAndLayout()) {
        std::printf("layout failed\n");
        return 1;
    }
    auto& chart = dynamic_cast<CRectAncBox&>(*form.GetBox(0));
    CBoxDrawRequest req;
    req.pDC = &dc;
    req.target = chart.m_rect;
    req.clip = RECT{0, 0, PAGE_W, PAGE_H};
    chart.DrawBox(req);  // warm the fonts and the drawing layout

    constexpr int ROUNDS = 7, PAGES = 50;
    const double redraw = MedianMs(ROUNDS, PAGES, [&] {
        dc.FillSolidRect(0, 0, PAGE_W, PAGE_H, RGB(255, 255, 255));
        chart.DrawBox(req);
    });

    // The platform alone: the same rectangles filled, the lines, and each cell's name drawn
    // centred, without layout or typesetting.
    const CRectAncBoxLayout& layout = chart.GetDrawingLayout();
    std::vector<CString> names;
    for (size_t i = 0; i < layout.m_cellRects.size(); ++i) {
        const int e = chart.GetCellEntry(int(i));
        names.push_back(e == ENTRY_NONE ? CString() : doc.Ent(e).GetTextFieldVal(a_str_name));
    }
    CFont font;
    font.CreatePointFont(100, "Times New Roman", &dc);
    const double plain = MedianMs(ROUNDS, PAGES, [&] {
        dc.FillSolidRect(0, 0, PAGE_W, PAGE_H, RGB(255, 255, 255));
        CFont* oldFont = dc.SelectObject(&font);
        for (size_t i = 0; i < layout.m_lineRects.size(); ++i)
            dc.FillSolidRect(&layout.m_lineRects[i], layout.m_lineColours[i]);
        for (size_t i = 0; i < layout.m_cellRects.size(); ++i) {
            RECT cell = layout.m_cellRects[i];
            if (layout.m_cellColours[i] != -1)
                dc.FillSolidRect(&cell, COLORREF(layout.m_cellColours[i]));
            dc.DrawText(names[i], -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        dc.SelectObject(oldFont);
    });
    std::printf("rectangular pedigree page, %d generations (%d cells), %dx%d px at %d ppi (medians of %d rounds)\n",
                GENERATIONS, RectAncCellCount(GENERATIONS), PAGE_W, PAGE_H, PPI, ROUNDS);
    std::printf("  page redrawn at 100 %%       %8.3f ms (goal <= 30) %s\n", redraw,
                benchfigures::GoalMark(redraw <= 30));
    std::printf("  platform, same cells/texts  %8.3f ms\n", plain);
    std::printf("  ratio                       %8.2f\n", plain > 0 ? redraw / plain : 0.0);

    constexpr int RECORDS = 20;
    const double perRecord = MedianMs(ROUNDS, RECORDS, [&] {
        bindAndLayout();
        chart.DrawBox(req);
    });
    std::printf("  record bound, laid out, drawn %6.3f ms\n", perRecord);

    dc.SelectObject(&bitmap);
    BenchCircular(dc);
    dc.SelectObject(old);
    benchfigures::PrintLoadAverage("at the end");
    return 0;
}

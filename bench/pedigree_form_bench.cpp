// A page with a 5-generation rectangular pedigree chart redrawn at 100 % (96 ppi, a Letter
// page), as the form window repaints it: the chart's cached drawing layout, the fills, lines
// and typeset texts of its 62 cells. Beside it the platform drawing the same cells, lines
// and plain names without any layout or typesetting, and the ratio. Goal: at most 30 ms per
// page. Also a record bound, laid out and drawn, as paging through records does. Figures of
// build/ include the PV_ASSERT checks.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"

#include "forms/CircAncBox.h"
#include "forms/DocForm.h"
#include "forms/RectAncBox.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int PPI = 96;
constexpr int PAGE_W = 11 * PPI, PAGE_H = 17 * PPI / 2;  // landscape Letter
constexpr int GENERATIONS = 5;
constexpr int ROUNDS = 200;

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// A subject with every ancestor known for the generations, each with its own name.
int BuildPedigree(CAnimalTestDoc& doc, int generations = GENERATIONS)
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

    constexpr int CIRC_ROUNDS = 20;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < CIRC_ROUNDS; ++r) {
        dc.FillSolidRect(0, 0, PAGE_W, PAGE_H, RGB(255, 255, 255));
        chart.DrawBox(req);
    }
    const double redraw = Ms(start) / CIRC_ROUNDS;

    const CCircAncRadii& radii = chart.GetRadii();
    const RECT sq = chart.ScaleRectToOutput(chart.GetChartSquare());
    const int cx = chart.m_rect.left + (sq.left + sq.right) / 2, cy = chart.m_rect.top + (sq.top + sq.bottom) / 2;
    const double s = radii.r[size_t(CIRC_GENERATIONS)] > 0
                         ? double(sq.right - sq.left) / (2.0 * radii.r[size_t(CIRC_GENERATIONS)])
                         : 0;
    const CStringArray& texts = chart.GetSectorTexts();
    CFont font;
    font.CreatePointFont(60, "Times New Roman", &dc);
    start = std::chrono::steady_clock::now();
    for (int r = 0; r < CIRC_ROUNDS; ++r) {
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
    }
    const double plain = Ms(start) / CIRC_ROUNDS;
    std::printf("circular pedigree page, %d generations (%d sectors), %dx%d px at %d ppi\n", CIRC_GENERATIONS,
                CircAncSectorCount(CIRC_GENERATIONS), PAGE_W, PAGE_H, PPI);
    std::printf("  bound and laid out          %8.3f ms\n", layoutMs);
    std::printf("  page redrawn at 100 %%       %8.3f ms\n", redraw);
    std::printf("  platform, same circles/texts %7.3f ms\n", plain);
    std::printf("  ratio                       %8.2f\n", plain > 0 ? redraw / plain : 0.0);
}

}  // namespace

int main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pvgdi::EnsureGuiApplication();
    CAnimalTestDoc doc;
    const int subject = BuildPedigree(doc);
    CReg& animals = doc.Animals();

    CDCWithPPIOverride dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetPPI(PPI, PPI);
    CBitmap bitmap;
    bitmap.CreateBitmap(PAGE_W, PAGE_H, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);

    CDocForm form;
    {
        auto box = std::make_unique<CRectAncBox>();
        box->m_data.m_width = StandardBoxAmount(100);
        box->m_data.m_height = StandardBoxAmount(100);
        box->m_settings.m_nGenerations = GENERATIONS;
        box->m_settings.ResetWidths();
        box->m_settings.ApplyToAll(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
        box->m_settings.m_nGenderCoded = 1;
        form.AddBox(std::move(box));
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

    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < ROUNDS; ++r) {
        dc.FillSolidRect(0, 0, PAGE_W, PAGE_H, RGB(255, 255, 255));
        chart.DrawBox(req);
    }
    const double redraw = Ms(start) / ROUNDS;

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
    start = std::chrono::steady_clock::now();
    for (int r = 0; r < ROUNDS; ++r) {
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
    }
    const double plain = Ms(start) / ROUNDS;

    constexpr int RECORDS = 50;
    start = std::chrono::steady_clock::now();
    for (int r = 0; r < RECORDS; ++r) {
        bindAndLayout();
        chart.DrawBox(req);
    }
    const double perRecord = Ms(start) / RECORDS;

    dc.SelectObject(old);
    std::printf("rectangular pedigree page, %d generations (%d cells), %dx%d px at %d ppi\n", GENERATIONS,
                RectAncCellCount(GENERATIONS), PAGE_W, PAGE_H, PPI);
    std::printf("  page redrawn at 100 %%       %8.3f ms (goal <= 30)\n", redraw);
    std::printf("  platform, same cells/texts  %8.3f ms\n", plain);
    std::printf("  ratio                       %8.2f\n", plain > 0 ? redraw / plain : 0.0);
    std::printf("  record bound, laid out, drawn %6.3f ms\n", perRecord);

    dc.SelectObject(&bitmap);
    BenchCircular(dc);
    dc.SelectObject(old);
    return 0;
}

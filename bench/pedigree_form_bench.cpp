// A page with a 5-generation rectangular pedigree chart redrawn at 100 % (96 ppi, a Letter
// page), as the form window repaints it: the chart's cached drawing layout, the fills, lines
// and typeset texts of its 62 cells. Beside it the platform drawing the same cells, lines
// and plain names without any layout or typesetting, and the ratio. Goal: at most 30 ms per
// page. Also a record bound, laid out and drawn, as paging through records does. Figures of
// build/ include the PV_ASSERT checks.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"

#include "forms/DocForm.h"
#include "forms/RectAncBox.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <chrono>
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
int BuildPedigree(CAnimalTestDoc& doc)
{
    std::vector<SAnimal> animals;
    // Founders first, then each generation's children, pairing neighbours.
    const int founders = 1 << GENERATIONS;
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
    return 0;
}

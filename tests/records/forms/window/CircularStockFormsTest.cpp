// Each stock circular pedigree a new database with the sample records gives, for the sample
// animal with the most ancestors, as a user meets it: shown in the form pane and printed from
// there. On the screen and on the printed page rendered at 150 dots per inch every ring of the
// chart has its line and the dividers part the halves and the quarters; the lines of a ring are
// looked for all round it, between the names.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "database/RegDocSettings.h"
#include "database/RegIndex.h"

#include "forms/CircAncBox.h"
#include "forms/DocForm.h"
#include "forms/window/DocFormWnd.h"

#include "tests/typeset/TypesetTestSupport.h"

#include "SampleForms.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Ink at a point of a picture, and the picture's size.
struct SInk {
    int width = 0, height = 0;
    std::function<bool(int x, int y)> dark;
    bool DarkNear(int x, int y, int reach) const { return printtest::DarkNear(dark, x, y, reach); }
};

// What is missing of a chart's lines in the area of its box: the outer ring bounds the chart's
// ink, which gives its centre and radius; the rings' radii follow from the chart's sizes. Empty
// when every line is there.
std::vector<std::string> MissingLines(const SInk& ink, const CRect& area, const CCircAncBoxData& settings)
{
    int left = area.right, right = area.left - 1, top = area.bottom, bottom = area.top - 1;
    for (int y = std::max(0, int(area.top)); y < std::min(ink.height, int(area.bottom)); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(ink.width, int(area.right)); ++x)
            if (ink.dark(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right - left < 100)
        return {"a chart"};
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, R = (right - left) / 2.0;
    // The radii as fractions of the chart's: a chart of a thousand units' radius.
    CCircAncRadii radii;
    if (!ComputeCircAncRadii(settings, 2000, 2000, radii))
        return {"the chart's sizes"};
    auto fraction = [&](int i) { return radii.r[size_t(i)] / 1000.0; };
    auto at = [&](double degrees, double f) {
        const double a = degrees * 3.1415926535 / 180;
        return ink.DarkNear(int(cx + f * R * std::sin(a) + 0.5), int(cy - f * R * std::cos(a) + 0.5), 2);
    };
    std::vector<std::string> missing;
    // Every ring's line all round: names cross no line, so it is there at nearly every angle.
    // The outer ring's line is the edge of the ink: it is looked for a pixel inside it.
    for (int i = 0; i <= radii.n; ++i) {
        const double f = i == radii.n ? 1 - 1 / R : fraction(i);
        int found = 0;
        for (int k = 0; k < 72; ++k)
            found += at(k * 5 + 2.5, f) ? 1 : 0;
        if (found < 60)
            missing.push_back("the line of ring " + std::to_string(i) + " (" + std::to_string(found) + " of 72)");
    }
    // The dividers, in the middle of each ring: the halves at 3 and 9 o'clock from the parents
    // out, the quarters at 12 and 6 o'clock from the grandparents out.
    for (int g = 1; g <= radii.n; ++g) {
        const double mid = (fraction(g - 1) + fraction(g)) / 2;
        for (double degrees : {90.0, 270.0, 0.0, 180.0}) {
            if (g == 1 && (degrees == 0.0 || degrees == 180.0))
                continue;
            if (!at(degrees, mid))
                missing.push_back("the divider at " + std::to_string(int(degrees)) + " degrees in ring " +
                                  std::to_string(g));
        }
    }
    return missing;
}

// The database's circular pedigrees: each name with its definition.
std::vector<std::pair<CString, CString>> CircularCharts(CReg& animals)
{
    std::vector<std::pair<CString, CString>> charts;
    const auto& forms = animals.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions;
    for (POSITION pos = forms.GetStartPosition(); pos;) {
        CString name, definition;
        forms.GetNextAssoc(pos, name, definition);
        if (name.Find("Circular") >= 0)
            charts.emplace_back(name, definition);
    }
    return charts;
}

class CircularStockFormsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sampleforms::InstallOnce(); }

    sampleforms::CSampleDatabase m_db;
};

}  // namespace

TEST_F(CircularStockFormsTest, EveryStockCircularPedigreeDrawsItsRingsAndDividersOnScreenAndInPrint)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext, pdfinfo and pdftoppm are not installed";
    CReg& animals = m_db.Reg(breg_animals);
    // An animal with great-great-grandparents: every sector of a chart of five generations
    // has its name.
    const int entry =
        m_db.FindRecord(breg_animals, {"<FatherFatherFatherFatherName>", "<MotherMotherMotherMotherName>"});
    ASSERT_NE(entry, ENTRY_NONE);
    // The whole page in the pane, as the zoom box offers it.
    constexpr int kWholePage = 18;
    m_db.Doc().GetSettings()->SetZoom(breg_animals, kWholePage);
    const auto charts = CircularCharts(animals);
    for (const auto& [name, definition] : charts) {
        CDocFormView* pView = m_db.ShowDocForm(breg_animals, name, entry);
        CDocFormWnd& wnd = pView->GetFormWnd();
        ASSERT_TRUE(wnd.EnsureLaidOut()) << name.GetString();
        const auto* pChart = dynamic_cast<const CCircAncBox*>(wnd.GetForm().FindBox("Ancestors"));
        ASSERT_NE(pChart, nullptr) << name.GetString();

        // On screen, in the chart's box.
        {
            CRect client;
            wnd.GetClientRect(&client);
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CBitmap bitmap;
            bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
            CBitmap* pOld = dc.SelectObject(&bitmap);
            wnd.OnDraw(&dc);
            const SInk screen{client.Width(), client.Height(), [&](int x, int y) {
                                  if (x < 0 || y < 0 || x >= client.Width() || y >= client.Height())
                                      return false;
                                  const COLORREF c = dc.GetPixel(x, y);
                                  return GetRValue(c) + GetGValue(c) + GetBValue(c) < 450;
                              }};
            const CRect chart = wnd.GetBoxClientRect(*pChart);
            for (const std::string& m : MissingLines(screen, chart, pChart->m_settings))
                ADD_FAILURE() << name.GetString() << " on screen lacks " << m;
            // The champions among the ancestors in their title's red.
            int red = 0;
            for (int y = std::max(0, int(chart.top)); y < std::min(client.Height(), int(chart.bottom)); ++y)
                for (int x = std::max(0, int(chart.left)); x < std::min(client.Width(), int(chart.right)); ++x) {
                    const COLORREF c = dc.GetPixel(x, y);
                    red += GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90;
                }
            EXPECT_GT(red, 20) << name.GetString() << " on screen";
            dc.SelectObject(pOld);
        }

        // On the printed page: the box's place on the paper at 150 dots per inch.
        CString file = name;
        file.Remove(' ');
        file.Remove(',');
        const sampleforms::SPrinted printed =
            m_db.ShowAndPrint(breg_animals, FORMTYPE_DOCUMENT, name, entry, file.GetString());
        ASSERT_FALSE(printed.pdf.empty()) << name.GetString();
        const printtest::CGreyPage page = printtest::RenderFirstPage(printed.pdf, 150);
        ASSERT_GT(page.width, 0) << name.GetString();
        const CDocFormPageGeometry& g = wnd.GetPage().geometry;
        ASSERT_GT(g.ppiX, 0);
        const RECT& r = pChart->m_rect;
        auto x150 = [&](LONG x) { return int((g.margins.left + x) * 150.0 / g.ppiX); };
        auto y150 = [&](LONG y) { return int((g.margins.top + y) * 150.0 / g.ppiY); };
        const SInk paper{page.width, page.height, [&](int x, int y) { return page.Dark(x, y); }};
        for (const std::string& m :
             MissingLines(paper, CRect(x150(r.left), y150(r.top), x150(r.right), y150(r.bottom)), pChart->m_settings))
            ADD_FAILURE() << name.GetString() << " in print lacks " << m;
        pView->DestroyWindow();
    }
    EXPECT_EQ(charts.size(), 2u);
}

namespace {

// Where a chart's texts cross its lines: the chart is drawn with white lines, so that only the
// texts leave ink, and its ink is looked for where the ring lines and the dividers are.
struct SCrossings {
    int rings = 0, dividers = 0;
    std::string first;
};

SCrossings TextOnLines(CCircAncBox& chart, CDocForm& form, CReg& animals, int entry, int ppi)
{
    chart.m_settings.m_crLine = RGB(255, 255, 255);
    SCrossings out;
    const std::unique_ptr<CTypesetCanvas> drawn = sampleforms::LayOutAndDrawBox(form, animals, entry, chart, ppi);
    if (!drawn || chart.GetRadii().n < 3) {
        out.first = "no layout";
        return out;
    }
    CTypesetCanvas& canvas = *drawn;
    const CRect box(chart.m_rect);

    // The lines as the chart draws them: each ring's inside its circle, a line's width wide.
    const CCircAncRadii& radii = chart.GetRadii();
    const RECT sq = chart.ScaleRectToOutput(chart.GetChartSquare());
    const int D = std::min(sq.right - sq.left, sq.bottom - sq.top) / 2 * 2;
    const double s = D / (2.0 * radii.r[size_t(radii.n)]);
    const double cx = sq.left + D / 2, cy = sq.top + D / 2;
    const double w = std::max(1.0, std::floor(chart.m_settings.m_thickness.ToDouble() * ppi * s + 0.5));
    std::vector<double> sr;
    for (int i = 0; i <= radii.n; ++i)
        sr.push_back(std::floor(radii.r[size_t(i)] * s + 0.5));
    for (int y = 0; y < box.Height(); ++y)
        for (int x = 0; x < box.Width(); ++x) {
            const COLORREF c = canvas.dc.GetPixel(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 450)
                continue;
            const double vx = x + 0.5 - cx, vy = y + 0.5 - cy, d = std::hypot(vx, vy);
            for (int i = 0; i <= radii.n; ++i)
                if (d >= sr[size_t(i)] - w && d <= sr[size_t(i)]) {
                    ++out.rings;
                    if (out.first.empty())
                        out.first = "the line of ring " + std::to_string(i);
                }
            for (int g = 1; g <= radii.n; ++g)
                for (int j = 0; j < (1 << g); ++j) {
                    const double a = CircAncSectorStart(j, 1 << g);
                    const double along = vx * std::sin(a) - vy * std::cos(a);
                    const double across = std::abs(vx * std::cos(a) + vy * std::sin(a));
                    if (along >= sr[size_t(g - 1)] && along <= sr.back() && across <= w / 2) {
                        ++out.dividers;
                        if (out.first.empty())
                            out.first = "a divider of ring " + std::to_string(g);
                    }
                }
        }
    return out;
}

}  // namespace

// The texts of a chart keep to their places: the centre's inside the centre circle, where
// Kestrel's titled name and six details are set smaller, and every ancestor's inside its
// sector, off the ring lines and the dividers, also a word too long for its sector even at
// half its size.
TEST_F(CircularStockFormsTest, EveryStockCircularPedigreeKeepsItsTextsOffItsLines)
{
    CReg& animals = m_db.Reg(breg_animals);
    std::vector<int> entries;
    CRegIndex* pAll = animals.FindIndex("");
    for (int i = 0; pAll && i < pAll->GetCount(); ++i) {
        const CString name = animals.ExpandFieldTokens(pAll->GetEntryAt(i), "<Name>");
        if (name == "Bramblewick Kestrel" || name == "Bramblewick Hazel")
            entries.push_back(pAll->GetEntryAt(i));
    }
    ASSERT_EQ(entries.size(), 2u);
    const auto charts = CircularCharts(animals);
    for (const auto& [name, definition] : charts) {
        // The screen's resolution and a finer one set the words at other widths.
        for (int ppi : {96, 150})
            for (int entry : entries)
                for (bool longWord : {false, true}) {
                    const std::string what = std::string(name.GetString()) + " at " + std::to_string(ppi) +
                                             " units an inch for " +
                                             animals.ExpandFieldTokens(entry, "<Name>").GetString() +
                                             (longWord ? " with a long word outside" : "");
                    CDocForm form;
                    ASSERT_TRUE(form.LoadFromString(definition)) << what;
                    auto* pChart = dynamic_cast<CCircAncBox*>(form.FindBox("Ancestors"));
                    ASSERT_NE(pChart, nullptr) << what;
                    if (longWord) {
                        const int n = pChart->m_settings.GetGenerations();
                        pChart->GetGenerationTemplate(n, nullptr, &pChart->m_customStyles[size_t(n)]);
                        pChart->m_customTexts[size_t(n)] = CString('W', 80);
                        pChart->m_nCustomMask |= 1u << n;
                    }
                    const SCrossings crossed = TextOnLines(*pChart, form, animals, entry, ppi);
                    EXPECT_EQ(crossed.rings, 0) << what << ": text on a ring's line, first " << crossed.first;
                    EXPECT_EQ(crossed.dividers, 0) << what << ": text on a divider, first " << crossed.first;
                }
    }
    EXPECT_EQ(charts.size(), 2u);
}

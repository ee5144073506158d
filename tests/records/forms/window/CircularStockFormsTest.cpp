// Each stock circular pedigree a new database with the sample records gives, for the sample
// animal with the most ancestors, as a user meets it: shown in the form pane and printed from
// there. On the screen and on the printed page rendered at 150 dots per inch every ring of the
// chart has its line and the dividers part the halves and the quarters; the lines of a ring are
// looked for all round it, between the names.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "database/RegDocSettings.h"

#include "forms/CircAncBox.h"
#include "forms/window/DocFormWnd.h"

#include "SampleForms.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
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
    int charts = 0;
    const auto& forms = animals.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions;
    for (POSITION pos = forms.GetStartPosition(); pos;) {
        CString name, definition;
        forms.GetNextAssoc(pos, name, definition);
        if (name.Find("Circular") < 0)
            continue;
        ++charts;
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
    EXPECT_EQ(charts, 2);
}

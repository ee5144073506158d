// The circular chart drawn into memory bitmaps: rings, fills and dividers where the geometry
// puts them, nothing for a chart of no size, and sector texts that stay inside their ring.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"

#include "forms/CircAncBox.h"
#include "forms/CircAncLayout.h"
#include "forms/DocForm.h"
#include "typeset/Typesetter.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/typeset/TypesetTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override { pvgdi::EnsureGuiApplication(); }
};
const testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF MALE = RGB(0, 0, 255);
constexpr COLORREF FEMALE = RGB(255, 0, 0);

CCircAncBoxData Chart(int n)
{
    CCircAncBoxData d;
    d.SetDefaults();
    d.m_nGenerations = n;
    d.ResetSizes();
    return d;
}

// The pixel at angle a (0 up, clockwise) and radius r about the chart's centre.
COLORREF At(const CTypesetCanvas& c, const CCircAncDeviceRings& dev, double degrees, double r)
{
    const double a = degrees * 3.1415926535 / 180;
    return c.dc.GetPixel(int(dev.cx + r * std::sin(a) + 0.5), int(dev.cy - r * std::cos(a) + 0.5));
}

}  // namespace

TEST(CircAncDraw, GenderColoursAlternateAroundAWhiteCentreWithoutDividers)
{
    CCircAncBoxData d = Chart(3);
    d.m_nGenderCoded = 1;
    d.m_crMale = MALE;
    d.m_crFemale = FEMALE;
    d.m_crLine = RGB(0, 128, 0);
    CCircAncRadii radii;
    ASSERT_TRUE(ComputeCircAncRadii(d, 400, 400, radii));
    CTypesetCanvas c(420, 420);
    const auto dev = DrawCircAncRings(&c.dc, d, radii, RECT{10, 10, 410, 410}, 4, FALSE, 0);
    ASSERT_EQ(dev.side, 400);
    EXPECT_EQ(dev.cx, 210);
    EXPECT_EQ(dev.r[0], 94);
    EXPECT_EQ(dev.r[3], 200);

    EXPECT_EQ(At(c, dev, 0, 40), WHITE);  // the centre
    // The parents' ring: the father above, the mother below; then the grandparents' quarters
    // clockwise from 9 o'clock.
    EXPECT_EQ(At(c, dev, -45, 120), MALE);
    EXPECT_EQ(At(c, dev, 180, 120), FEMALE);
    EXPECT_EQ(At(c, dev, -45, 160), MALE);          // father's father
    EXPECT_EQ(At(c, dev, 45, 160), FEMALE);         // father's mother
    EXPECT_EQ(At(c, dev, 135, 160), MALE);          // mother's father
    EXPECT_EQ(At(c, dev, 225, 160), FEMALE);        // mother's mother
    EXPECT_EQ(At(c, dev, 0, 198), RGB(0, 128, 0));  // the outer line, inside its circle
    EXPECT_EQ(At(c, dev, 0, 92), RGB(0, 128, 0));   // the centre's line
    // Gender-coded rings have no radial dividers: the parents' boundary at 3 o'clock is filled.
    EXPECT_NE(At(c, dev, 90, 120), RGB(0, 128, 0));
    EXPECT_EQ(c.dc.GetPixel(5, 5), WHITE);
}

TEST(CircAncDraw, SingleColourHasDividersAndColourOffDrawsBlack)
{
    CCircAncBoxData d = Chart(3);
    d.m_crUniform = RGB(200, 200, 0);
    d.m_crLine = RGB(0, 128, 0);
    CCircAncRadii radii;
    ASSERT_TRUE(ComputeCircAncRadii(d, 400, 400, radii));
    CTypesetCanvas c(400, 400);
    const auto dev = DrawCircAncRings(&c.dc, d, radii, RECT{0, 0, 400, 400}, 4, TRUE, 0);
    EXPECT_EQ(At(c, dev, 0, 40), RGB(200, 200, 0));
    EXPECT_EQ(At(c, dev, -45, 120), RGB(200, 200, 0));
    // The divider between the father's and the mother's sides at 3 o'clock, in black.
    EXPECT_EQ(At(c, dev, 90, 120), RGB(0, 0, 0));
    EXPECT_EQ(At(c, dev, 0, 198), RGB(0, 0, 0));
}

// The default 0.005 in is half a unit at a screen's 96 units per inch: the rings and the
// dividers are still drawn one pixel wide; a thickness of nothing draws no lines.
TEST(CircAncDraw, AThinLineAtScreenResolutionStillDrawsTheRingsAndDividers)
{
    CCircAncBoxData d = Chart(3);
    d.m_crUniform = RGB(200, 200, 0);
    d.m_crLine = RGB(0, 128, 0);
    CCircAncRadii radii;
    ASSERT_TRUE(ComputeCircAncRadii(d, 400, 400, radii));
    struct Case {
        double layoutWidth;
        bool lines;
    };
    for (const Case& c : {Case{0.005 * 96, true}, Case{0.0, false}}) {
        CTypesetCanvas canvas(400, 400);
        const auto dev = DrawCircAncRings(&canvas.dc, d, radii, RECT{0, 0, 400, 400}, c.layoutWidth, FALSE, 0);
        EXPECT_EQ(dev.w, c.lines ? 1 : 0) << c.layoutWidth;
        const COLORREF expected = c.lines ? RGB(0, 128, 0) : RGB(200, 200, 0);
        EXPECT_EQ(At(canvas, dev, 0, dev.r[3] - 0.5), expected) << "the outer ring, " << c.layoutWidth;
        EXPECT_EQ(At(canvas, dev, 90, (dev.r[0] + dev.r[1]) / 2.0), expected) << "a divider, " << c.layoutWidth;
    }
}

TEST(CircAncDraw, NoFillDrawsOnlyLinesAndNoSizeDrawsNothing)
{
    CCircAncBoxData d = Chart(4);
    CCircAncRadii radii;
    ASSERT_TRUE(ComputeCircAncRadii(d, 300, 300, radii));
    CTypesetCanvas c(300, 300);
    const auto dev = DrawCircAncRings(&c.dc, d, radii, RECT{0, 0, 300, 300}, 2, FALSE, RGB(0, 0, 0));
    EXPECT_EQ(At(c, dev, -45, (dev.r[0] + dev.r[1]) / 2.0), WHITE);
    EXPECT_GT(c.CountInk(RECT{0, 0, 300, 300}), 0);

    CTypesetCanvas empty(50, 50);
    EXPECT_EQ(DrawCircAncRings(&empty.dc, d, radii, RECT{0, 0, 0, 40}, 2, FALSE, 0).side, 0);
    CCircAncRadii none;
    ASSERT_TRUE(ComputeCircAncRadii(d, 0, 0, none));
    EXPECT_EQ(DrawCircAncRings(&empty.dc, d, none, RECT{0, 0, 40, 40}, 2, FALSE, 0).side, 0);
    EXPECT_EQ(empty.CountInk(RECT{0, 0, 50, 50}), 0);
}

TEST(CircAncDraw, SectorTextFollowsItsRingAndANarrowRingDrawsNothing)
{
    CMapStringToString styles;
    styles.SetAt("Default", "Arial,24");
    CCircAncBoxData d = Chart(3);
    CCircAncRadii radii;
    ASSERT_TRUE(ComputeCircAncRadii(d, 400, 400, radii));
    CTypesetCanvas c(400, 400);
    CCircAncDeviceRings dev;
    dev.side = 400;
    dev.scale = 1;
    dev.cx = dev.cy = 200;
    dev.w = 0;
    for (int i = 0; i <= 3; ++i)
        dev.r[size_t(i)] = radii.r[size_t(i)];

    CTypesetter ts;
    ts.Typeset(&styles, &c.dc, 140, 50, 0, "Father", "Default");
    ts.AlignLines(1);
    ASSERT_GT(ts.GetWidth(), 0);
    DrawCircAncSectorText(&c.dc, ts, dev, 1, 0, 0);  // the father's half of the parents' ring
    int inside = 0, outside = 0, upper = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            if (c.dc.GetPixel(x, y) == WHITE)
                continue;
            const double r = std::hypot(x - 200.0, y - 200.0);
            (r >= dev.r[0] - 1 && r <= dev.r[1] + 1 ? inside : outside) += 1;
            upper += y < 200;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(upper, inside);  // the father's side is the upper half

    // A ring of no thickness leaves the scale undefined: nothing is drawn.
    CTypesetCanvas blank(400, 400);
    dev.r[1] = dev.r[0];
    DrawCircAncSectorText(&blank.dc, ts, dev, 1, 0, 0);
    EXPECT_EQ(blank.CountInk(RECT{0, 0, 400, 400}), 0);
}

// ---- the box on a form, bound to an animal ------------------------------------------------------

TEST(CircAncBoxDraw, EightGenerationsTypesetEverySectorAndDrawTheParentsOnTheirSides)
{
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    const int sire = AddTestAnimal(doc, "Sire", 1);
    const int dam = AddTestAnimal(doc, "Dam", 0);
    const int pup = AddTestAnimal(doc, "Pup", 2, sire, dam);

    auto made = std::make_unique<CCircAncBox>();
    made->m_data.m_width = StandardBoxAmount(100);
    made->m_data.m_height = StandardBoxAmount(100);
    made->m_settings.m_nGenerations = 8;
    made->ApplyGenerationDefaults();
    made->m_nCustomMask = 1u << 1;  // the parents: the name alone, large
    made->m_customTexts[1] = "<Name>";
    made->m_customStyles[1] = "Arial,20";
    CDocForm form;
    form.AddBox(std::move(made));
    CReg* pAnimals = doc.GetReg(breg_animals);
    form.BindRecord(pAnimals, DWORD(pup));
    CTypesetCanvas canvas(800, 800);
    ASSERT_TRUE(form.Layout(pAnimals, &canvas.dc, 800, 800, FALSE));
    auto& chart = dynamic_cast<CCircAncBox&>(*form.GetBox(0));
    EXPECT_EQ(chart.GetSectorTypesetterCount(), 510);
    const CStringArray& texts = chart.GetSectorTexts();
    ASSERT_EQ(texts.GetSize(), 510);
    EXPECT_EQ(texts[508], "Sire");  // the parents' ring comes last
    EXPECT_EQ(texts[509], "Dam");

    CBoxDrawRequest req;
    req.pDC = &canvas.dc;
    req.target = chart.m_rect;
    req.clip = RECT{0, 0, 800, 800};
    chart.DrawBox(req);
    // Ink of the parents' ring in the upper and the lower half, clear of the lines: the names.
    const CCircAncRadii& r = chart.GetRadii();
    ASSERT_EQ(r.n, 8);
    const RECT sq = chart.ScaleRectToOutput(chart.GetChartSquare());
    const double cx = chart.m_rect.left + sq.left + (sq.right - sq.left) / 2.0;
    const double cy = chart.m_rect.top + sq.top + (sq.bottom - sq.top) / 2.0;
    const double s = double(sq.right - sq.left) / (2.0 * r.r[8]);
    int upper = 0, lower = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d < r.r[0] * s + 3 || d > r.r[1] * s - 3 || std::abs(y - cy) < 6 || canvas.dc.GetPixel(x, y) == WHITE)
                continue;
            (y < cy ? upper : lower) += 1;
        }
    EXPECT_GT(upper, 50);
    EXPECT_GT(lower, 50);

    // A repaint at the same place reuses the bent outlines and gives the same picture; a new
    // record's texts are bent again (the sire has no parents: his ring stays empty).
    const int first = canvas.CountInk(RECT{0, 0, 800, 800});
    canvas.dc.FillSolidRect(0, 0, 800, 800, WHITE);
    chart.DrawBox(req);
    EXPECT_EQ(canvas.CountInk(RECT{0, 0, 800, 800}), first);
    form.BindRecord(pAnimals, DWORD(sire));
    ASSERT_TRUE(form.Layout(pAnimals, &canvas.dc, 800, 800, FALSE));
    canvas.dc.FillSolidRect(0, 0, 800, 800, WHITE);
    chart.DrawBox(req);
    EXPECT_LT(canvas.CountInk(RECT{0, 0, 800, 800}), first);
}

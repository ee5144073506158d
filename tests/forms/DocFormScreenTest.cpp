// A document form on screen: the zoom's scale and page cells, the design rulers' ticks, and the
// placement check that a design change goes through.
#include "platform/gdi/DC.h"

#include "forms/DocForm.h"
#include "forms/DocFormMapMgr.h"
#include "forms/DocFormPlacement.h"
#include "forms/DocFormZoom.h"
#include "forms/WatermarkMemory.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

CDocFormPageGeometry Letter600()
{
    CDocFormPageGeometry g;
    g.ppiX = g.ppiY = 600;
    g.printableWidth = 4800;   // 8 in
    g.printableHeight = 6000;  // 10 in
    g.margins = RECT{150, 300, 150, 300};
    return g;
}

CDocFormScreen Screen(int w, int h)
{
    CDocFormScreen s;
    s.clientWidth = w;
    s.clientHeight = h;
    s.barWidth = s.barHeight = 16;
    return s;
}

}  // namespace

TEST(DocFormZoom, FixedFactorsScaleByTheScreenOverThePrinter)
{
    const CDocFormZoom z = ComputeDocFormZoom(Letter600(), 1, 8, Screen(1000, 700));  // 100%
    ASSERT_TRUE(z.bValid);
    EXPECT_EQ(z.printableWidth, 768);  // 4800 px at 600 dpi on a 96 dpi screen
    EXPECT_EQ(z.gapX, 24);
    EXPECT_EQ(z.paperWidth, 24 + 768 + 24);
    EXPECT_EQ(z.cellWidth, z.paperWidth + 48);
    EXPECT_EQ(z.scrollHeight, z.cellHeight);
    const RECT printable = z.GetPrintable(1);
    EXPECT_EQ(printable.top, z.cellHeight + z.gapY + z.margins.top);
    // A form rectangle lands scaled at the printable corner's offset.
    const RECT r = z.FormToScreen(RECT{600, 0, 1200, 6000}, Letter600());
    EXPECT_EQ(r.left, 96);
    EXPECT_EQ(r.right, 192);
    EXPECT_EQ(r.bottom, z.printableHeight);
}

TEST(DocFormZoom, FitsAndTheirScrollBars)
{
    const CDocFormPageGeometry g = Letter600();
    // Page Width: the cell fills the width less the vertical bar, which the tall page needs.
    CDocFormZoom w = ComputeDocFormZoom(g, 1, DOCZOOM_PAGE_WIDTH, Screen(500, 300));
    ASSERT_TRUE(w.bValid);
    EXPECT_LE(w.cellWidth, 500 - 16);
    EXPECT_GE(w.cellWidth, 500 - 16 - 2);
    // All Pages: two cells in the height of the window, no horizontal bar.
    CDocFormZoom all = ComputeDocFormZoom(g, 2, DOCZOOM_ALL_PAGES, Screen(900, 700));
    ASSERT_TRUE(all.bValid);
    EXPECT_LE(2 * all.cellHeight, 700);
    EXPECT_LE(all.cellWidth, 900);
    EXPECT_EQ(all.scrollHeight, 2 * all.cellHeight);
    // Page Height ignores the width: a landscape page in a narrow window scrolls sideways.
    CDocFormPageGeometry landscape = g;
    std::swap(landscape.printableWidth, landscape.printableHeight);
    CDocFormZoom h = ComputeDocFormZoom(landscape, 1, DOCZOOM_PAGE_HEIGHT, Screen(300, 600));
    ASSERT_TRUE(h.bValid);
    EXPECT_GT(h.cellWidth, 300);
    EXPECT_LE(h.cellHeight, 600 - 16);
    // A choice outside the list is Page Width; a window smaller than the gaps is no zoom.
    EXPECT_EQ(ComputeDocFormZoom(g, 1, 25, Screen(500, 300)).cellWidth, w.cellWidth);
    EXPECT_FALSE(ComputeDocFormZoom(g, 1, 8, Screen(60, 300)).bValid);
    EXPECT_FALSE(ComputeDocFormZoom(g, 1, DOCZOOM_WHOLE_PAGE, Screen(300, 64)).bValid);
    CDocFormScreen sample = Screen(300, 64);
    sample.bSamplePreview = TRUE;  // no gaps
    EXPECT_TRUE(ComputeDocFormZoom(g, 1, DOCZOOM_WHOLE_PAGE, sample).bValid);
}

TEST(DocFormRuler, TicksCloserThanThreePixelsAndLabelsThatDoNotFitGo)
{
    struct Case {
        int units;
        double p;
        size_t levels;
        BOOL labels;
    } cases[] = {
        {0, 96, 4, TRUE},    // inches at 100 %: halves down to sixteenths (48 <= 96)
        {0, 24, 3, TRUE},    // 25 %: 16 x 3 > 24, eighths kept
        {0, 9.6, 1, FALSE},  // 10 %: only the halves, and "12" no longer fits
        {2, 38, 1, TRUE},    // centimetres: fifths only (50 x 3 > 38)
        {1, 3.8, 0, FALSE},  // millimetres: no tenths
    };
    for (const Case& c : cases) {
        const CDocFormRuler r = ComputeDocFormRuler(c.units, c.p, 12);
        EXPECT_EQ(r.subdivisions.size(), c.levels) << c.units << " " << c.p;
        EXPECT_EQ(r.bLabels, c.labels) << c.units << " " << c.p;
    }
}

namespace {

class CPlacedBox : public CBox {
public:
    CCloneableObject* Clone() const override { return new CPlacedBox(*this); }
    char GetKindLetter() const override { return 'z'; }
};

std::unique_ptr<CBox> Placed(const char* name, const char* horz, const char* vert, const char* width,
                             const char* height)
{
    auto box = std::make_unique<CPlacedBox>();
    box->m_data.m_name = name;
    EXPECT_TRUE(box->m_data.m_horz.FromString(horz));
    EXPECT_TRUE(box->m_data.m_vert.FromString(vert));
    EXPECT_TRUE(box->m_data.m_width.FromString(width));
    EXPECT_TRUE(box->m_data.m_height.FromString(height));
    return box;
}

struct CPPIContext : CDCWithPPIOverride {
    explicit CPPIContext(int ppi) { SetPPI(ppi, ppi); }
};

}  // namespace

TEST(DocFormPlacement, NamesTheBoxesOverTheMarginsAndThoseThatOverlap)
{
    CPPIContext dc(100);
    CDocForm form;
    form.AddBox(Placed("Title", "p0:aa0 in", "p0:aa0 in", "ap50%", "aa1 in"));
    form.AddBox(Placed("Logo", "p0:aa7 in", "p0:aa2 in", "aa2 in", "aa1 in"));  // 7-9 in on 8 in
    EXPECT_TRUE(CheckDocFormPlacement(form).IsEmpty());                         // not laid out
    ASSERT_TRUE(form.Layout(nullptr, &dc, 800, 1000, FALSE));
    EXPECT_EQ(CheckDocFormPlacement(form), "- 1 box overlaps the right page margin (Logo)");

    // Title widened over Logo's row, and a box running over the bottom of page 1.
    form.GetBox(0)->m_data.m_height.FromString("aa2.5 in");
    form.GetBox(0)->m_data.m_width.FromString("ap100%");
    form.AddBox(Placed("Notes", "p0:aa0 in", "p0:aa3 in", "aa1 in", "aa12 in"));  // taller than a page
    ASSERT_TRUE(form.Layout(nullptr, &dc, 800, 1000, FALSE));
    EXPECT_EQ(CheckDocFormPlacement(form), "- 1 box overlaps the right page margin (Logo)\n"
                                           "- 1 box overlaps the bottom page margin (Notes)\n"
                                           "- 2 boxes overlap with each other (Title, Logo)");
    // A box that may span pages is not reported under the bottom margin.
    form.GetBox(2)->m_data.m_allowPageSpan = 1;
    ASSERT_TRUE(form.Layout(nullptr, &dc, 800, 1000, FALSE));
    EXPECT_EQ(CheckDocFormPlacement(form).Find("bottom"), -1);
}

TEST(WatermarkMemory, AFullColourA4PageAt300DpiIsAskedAboutOnlyWithLittleMemory)
{
    // 2481 x 3507 pixels, 7443 bytes a row padded to 7444.
    EXPECT_EQ(WatermarkPageBytes(300, 24, FALSE), 7444ULL * 3507ULL);
    EXPECT_EQ(WatermarkMemoryLimit(64), 16ULL << 20);
    EXPECT_EQ(WatermarkMemoryLimit(16), 8ULL << 20);    // never below 8 MB
    EXPECT_EQ(WatermarkMemoryLimit(0), 1024ULL << 20);  // unknown: 4096 MB

    auto asked = CheckWatermarkMemory(300, 3, 3, TRUE, 24, FALSE, 64);
    ASSERT_EQ(asked.size(), 1u);  // screen as print: the printer only
    EXPECT_EQ(asked[0].caption, "Printer PDF Memory Overhead");
    EXPECT_EQ(asked[0].text.Left(58), "This would require 24.9Mb memory for a single A4 page. Unl");
    EXPECT_TRUE(CheckWatermarkMemory(300, 3, 3, TRUE, 24, FALSE, 256).empty());
    // Device depth names the printer's full colour; the screen is asked as well.
    asked = CheckWatermarkMemory(300, 4, 3, FALSE, 32, TRUE, 64);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text.Left(40), "On a printer with Full Color this would ");
    EXPECT_NE(asked[0].text.Find("single Letter page"), -1);
    EXPECT_EQ(asked[1].caption, "Display PDF Memory Overhead");
    // Black and white stays small.
    EXPECT_TRUE(CheckWatermarkMemory(300, 0, 0, FALSE, 24, FALSE, 64).empty());
}

TEST(WatermarkMemory, PagePicturesOfSaveFormAs)
{
    // A4 at 1200 dpi: 9924 x 14028 pixels, 29772 bytes a row.
    EXPECT_EQ(PagePictureBytes(8.27, 11.69, 1200, 0), 29772ULL * 14028ULL);
    EXPECT_GT(PagePictureBytes(8.27, 11.69, 1200, 0), WatermarkMemoryLimit(1024));  // refused with 1 GB
    EXPECT_LT(PagePictureBytes(8.27, 11.69, 75, 4), WatermarkMemoryLimit(64));      // 629 x 885 fits anywhere
    EXPECT_EQ(PagePictureBytes(8.27, 11.69, 0, 4), 0ULL);                           // the fitted sizes
}

TEST(WatermarkMemory, AutoDepthFollowsMemoryAndResolution)
{
    struct Case {
        BOOL printer;
        int dpi, deviceBits, memoryMB;
        BOOL option;
        int bits;
    } cases[] = {
        {TRUE, 300, 24, 1024, FALSE, 24},  // class 4: 300 dpi is below 600
        {TRUE, 700, 24, 1024, FALSE, 8},   // above the lower threshold
        {TRUE, 1300, 24, 1024, FALSE, 1},  // above the upper one
        {TRUE, 100, 24, 300, FALSE, 1},    // class 3 without the colour option
        {TRUE, 100, 24, 300, TRUE, 24},    // ... with it
        {FALSE, 100, 8, 1024, FALSE, 8},   // an 8-bit screen keeps its depth
        {TRUE, 100, 24, 48, TRUE, 1},      // little memory: black and white
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseColourDepth(c.printer, c.dpi, 5, c.option, c.deviceBits, c.memoryMB), c.bits)
            << c.dpi << " " << c.memoryMB;
    EXPECT_EQ(ChooseColourDepth(FALSE, 96, 4, FALSE, 32, 1024), 24);  // device 32 counts as 24
}

TEST(DocFormMapMgr, BothListsNameTheirKindAndTheTemplatesMakeDocumentForms)
{
    RegisterDocFormLists();
    std::unique_ptr<CFormMapMgr> forms(CFormMapMgr::Create(FORMTYPE_DOCUMENT, TRUE));
    std::unique_ptr<CFormMapMgr> templates(CFormMapMgr::Create(FORMTYPE_DOCUMENT, FALSE));
    CFormMapMgr::Factory(FORMTYPE_DOCUMENT) = nullptr;
    ASSERT_TRUE(dynamic_cast<CDocFormMapMgr*>(forms.get()));
    ASSERT_TRUE(dynamic_cast<CDocFormMapMgr*>(templates.get()));
    EXPECT_EQ(forms->m_strKindName, "Form");
    EXPECT_EQ(templates->m_strPluralName, "Templates");
    EXPECT_EQ(forms->m_strNote.Left(26), "A document form is a print");
    EXPECT_EQ(templates->m_listOptions.strCaptionFormat, "Document Form %s");
    EXPECT_EQ(forms->m_listOptions.pObjectClass, RUNTIME_CLASS(CDocForm));
    EXPECT_NE(forms->m_pfnAdd, nullptr);
    EXPECT_NE(forms->m_pfnEdit, nullptr);
    // The text forms keep a list of their own only where their lists are registered too (an
    // earlier test may have done so): without, they get the plain list, not the document one.
    CFormMapMgr::CFactory textFactory = std::exchange(CFormMapMgr::Factory(FORMTYPE_TEXT), nullptr);
    EXPECT_EQ(std::unique_ptr<CFormMapMgr>(CFormMapMgr::Create(FORMTYPE_TEXT, TRUE))->m_strNote, "");
    CFormMapMgr::Factory(FORMTYPE_TEXT) = textFactory;
}

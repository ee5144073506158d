// The rectangular ancestor chart drawn on a form into a memory bitmap: its lines and gender
// colours, the highlights that replace them, and the sizes that draw nothing or the
// placeholder.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "forms/DocForm.h"
#include "forms/RectAncBox.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLine = RGB(200, 0, 0);
constexpr COLORREF kMale = RGB(0, 0, 230);
constexpr COLORREF kFemale = RGB(0, 200, 0);
constexpr int kPage = 800;

struct CCanvas {
    CDCWithPPIOverride dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        dc.SetPPI(100, 100);
        bitmap.CreateBitmap(kPage, kPage, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, kPage, kPage, kWhite);
    }
    ~CCanvas() { dc.SelectObject(old); }
    int Count(const RECT& r, COLORREF c) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += dc.GetPixel(x, y) == c;
        return n;
    }
    int CountNot(const RECT& r, COLORREF c) const { return (r.right - r.left) * (r.bottom - r.top) - Count(r, c); }
};

class RectAncDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        // The grandsire is the father's sire and the mother's sire: a repeated, common
        // ancestor; the mother is his daughter by his own daughter, so she is inbred (F = 0.25).
        m_gs = AddTestAnimal(m_doc, "Grandsire", 1);
        const int gd = AddTestAnimal(m_doc, "Granddam", 0);
        m_father = AddTestAnimal(m_doc, "Sire", 1, m_gs, gd);
        const int daughter = AddTestAnimal(m_doc, "Daughter", 0, m_gs);
        m_mother = AddTestAnimal(m_doc, "Dam", 0, m_gs, daughter);
        m_subject = AddTestAnimal(m_doc, "Pup", 2, m_father, m_mother);
    }

    // A form of one chart filling the page, bound to the subject, laid out and drawn.
    CRectAncBox& Draw(CCanvas& canvas, int highlight = rah_none, int width = 100, int height = 100)
    {
        auto box = std::make_unique<CRectAncBox>();
        box->m_data.m_width = StandardBoxAmount(width);
        box->m_data.m_height = StandardBoxAmount(height);
        box->m_settings.m_nGenderCoded = 1;
        box->m_settings.m_crMale = kMale;
        box->m_settings.m_crFemale = kFemale;
        box->m_settings.m_crLine = kLine;
        box->m_settings.m_thickness.SetFromText("0.03");
        m_form.AddBox(std::move(box));
        CReg* pAnimals = m_doc.GetReg(breg_animals);
        m_form.BindRecord(pAnimals, DWORD(m_subject));
        EXPECT_TRUE(m_form.Layout(pAnimals, &canvas.dc, kPage, kPage, FALSE));
        auto& chart = dynamic_cast<CRectAncBox&>(*m_form.GetBox(0));
        chart.SetViewOption("AncHighlight", highlight, &m_doc);
        CBoxDrawRequest req;
        req.pDC = &canvas.dc;
        req.target = chart.m_rect;
        req.clip = RECT{0, 0, kPage, kPage};
        chart.DrawBox(req);
        return chart;
    }

    // A corner of the drawn cell, clear of its centred name.
    static RECT Corner(const CRectAncBox& chart, int index)
    {
        const CRectAncBoxLayout& l = chart.GetDrawingLayout();
        const RECT& c = l.m_cellRects[size_t(index)];
        const int dx = chart.m_rect.left + (l.m_width - l.m_totalWidth) / 2;
        const int dy = chart.m_rect.top + (l.m_height - l.m_totalHeight) / 2;
        return RECT{c.left + dx + 1, c.bottom + dy - 6, c.left + dx + 6, c.bottom + dy - 1};
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
    CDocForm m_form;
    int m_gs = 0, m_father = 0, m_mother = 0, m_subject = 0;
};

}  // namespace

TEST_F(RectAncDrawTest, LinesAndGenderColoursAndNames)
{
    CCanvas canvas;
    CRectAncBox& chart = Draw(canvas);
    ASSERT_TRUE(chart.GetDrawingLayout().IsValid());
    EXPECT_EQ(canvas.Count(Corner(chart, 0), kMale), 25);
    EXPECT_EQ(canvas.Count(Corner(chart, 1), kFemale), 25);
    EXPECT_EQ(canvas.Count(Corner(chart, 13), kFemale), 25);
    // The outer frame in the line colour.
    const RECT& r = chart.m_rect;
    EXPECT_EQ(canvas.dc.GetPixel(r.left + 1, r.top + 50), kLine);
    // The father's name is written across his cell.
    const RECT& c = chart.GetDrawingLayout().m_cellRects[0];
    const RECT middle{r.left + c.left + 5, r.top + c.top + (c.bottom - c.top) / 2 - 15, r.left + c.right - 5,
                      r.top + c.top + (c.bottom - c.top) / 2 + 15};
    EXPECT_GT(canvas.CountNot(middle, kMale), 20);
    CString path, text;
    UINT cursor = 0;
    EXPECT_TRUE(chart.SetCursorAt(c.left + 3, c.top + 3, 0, path, text, cursor));
    EXPECT_EQ(path, "Father");
    EXPECT_EQ(cursor, CRectAncBox::CURSOR_ANCESTOR);
    const RECT& grandmother = chart.GetDrawingLayout().m_cellRects[5];
    EXPECT_TRUE(chart.SetCursorAt(grandmother.left + 3, grandmother.bottom - 3, 0, path, text, cursor));
    EXPECT_EQ(path, "MotherMother");
}

TEST_F(RectAncDrawTest, RepeatHighlightReplacesTheGenderColours)
{
    CCanvas canvas;
    CRectAncBox& chart = Draw(canvas, rah_repeat);
    // The grandsire's cells (2 and 4) take the first code's fill; the others stay unfilled.
    const COLORREF fill = CRectAncBox::GetHighlightFill(0);
    EXPECT_EQ(canvas.Count(Corner(chart, 2), fill), 25);
    EXPECT_EQ(canvas.Count(Corner(chart, 4), fill), 25);
    EXPECT_EQ(canvas.Count(Corner(chart, 0), kWhite), 25);
    EXPECT_EQ(canvas.Count(Corner(chart, 1), kWhite), 25);
}

TEST_F(RectAncDrawTest, InbreedingHighlightColoursTheInbredAncestor)
{
    CCanvas canvas;
    CRectAncBox& chart = Draw(canvas, rah_inbreeding20);
    // The dam (F = 0.25) is past the 20 % ceiling: full colour. The sire is not inbred and
    // stays white.
    EXPECT_EQ(chart.GetInbreedingIndex(m_mother), 19);
    EXPECT_EQ(canvas.Count(Corner(chart, 1), 0x00A000), 25);
    EXPECT_EQ(canvas.Count(Corner(chart, 0), kWhite), 25);
    // Under the 40 % ceiling she is at 0.25 / 0.4 of the ramp.
    chart.PrepareInbreeding(rah_inbreeding40);
    EXPECT_EQ(chart.GetInbreedingIndex(m_mother), 12);
    EXPECT_EQ(chart.GetInbreedingIndex(m_father), 0);
}

TEST_F(RectAncDrawTest, TooSmallShowsThePlaceholderAndNoRoomDrawsNothing)
{
    CCanvas canvas;
    CRectAncBox& chart = Draw(canvas, rah_none, 100, 101);  // 101: 0 inches high
    EXPECT_FALSE(chart.GetDrawingLayout().IsValid());
    EXPECT_EQ(canvas.CountNot(RECT{0, 0, kPage, kPage}, kWhite), 0);

    CCanvas small;
    CRectAncBox box;
    box.m_data.m_width = StandardBoxAmount(100);
    box.m_data.m_height = StandardBoxAmount(100);
    box.SetRecord(m_doc.GetReg(breg_animals), DWORD(m_subject));
    box.m_ppiX = box.m_ppiY = 100;
    // Measured for a page but drawn into a strip of 10 by 10: no row for every ancestor.
    CDocForm host;
    box.LayoutContents(nullptr, host, &small.dc, 600, 600, 0, 0);
    box.Draw(nullptr, &small.dc, 0, 0, RECT{10, 10, 20, 20}, RECT{0, 0, kPage, kPage}, 0, 0, 0);
    EXPECT_FALSE(box.GetDrawingLayout().IsValid());
    EXPECT_GT(small.CountNot(RECT{10, 10, 20, 20}, kWhite), 0);
    EXPECT_EQ(small.CountNot(RECT{30, 30, 200, 200}, kWhite), 0);
}

TEST(RectAncHighlightDrawTest, CodesFillAndHatchTheirCells)
{
    CCanvas canvas;
    CRectAncBox box;
    const RECT a{0, 0, 60, 60}, b{100, 0, 160, 60}, c{200, 0, 260, 60};
    box.DrawHighlightCode(&canvas.dc, a, 4);
    box.DrawHighlightCode(&canvas.dc, b, 148);
    box.DrawHighlightCode(&canvas.dc, c, 256);
    EXPECT_EQ(canvas.Count(a, 0xF7FE5F), 3600);
    EXPECT_GT(canvas.Count(b, 0xF7FE5F), 1000);
    EXPECT_GT(canvas.Count(b, 0x009300), 100);
    EXPECT_EQ(canvas.Count(c, kWhite), 3600);
}

// Frames and boxes drawn into memory bitmaps: where the lines land, what stays blank, and
// that sizes follow the resolution.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"

#include "forms/Box.h"
#include "forms/Frame.h"

#include <gtest/gtest.h>

namespace {

class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override { pvgdi::EnsureGuiApplication(); }
};
const testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

constexpr COLORREF WHITE = RGB(255, 255, 255);

struct CCanvas {
    CDCWithPPIOverride dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CCanvas(int w, int h, int ppi)
    {
        dc.CreateCompatibleDC(nullptr);
        dc.SetPPI(ppi, ppi);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, WHITE);
    }
    ~CCanvas() { dc.SelectObject(old); }
    bool Ink(int x, int y) const { return dc.GetPixel(x, y) != WHITE; }
    int CountInk(const RECT& r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += Ink(x, y);
        return n;
    }
};

CDecimal In(double v)
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

void DrawFrame(CCanvas& c, const CFrame& f, const RECT& outer, int ppi)
{
    RECT insets = f.GetInsets(ppi, ppi);
    f.Draw(&c.dc, outer, outer, POINT{0, 0}, insets, ppi, ppi);
}

class CPlainBox : public CBox {
public:
    int m_draws = 0;
    RECT m_content{};
    char GetKindLetter() const override { return 't'; }
    void Draw(void*, CDC*, int, int, const RECT& content, const RECT&, UINT, LPARAM, LPARAM) override
    {
        ++m_draws;
        m_content = content;
    }
};

}  // namespace

TEST(FrameDrawTest, TopAndLeftLinesNestAsRectangles)
{
    CFrame f;
    f.m_top = f.m_left = 1;
    f.m_lines[0].width = In(0.05);  // 5 units at 100 ppi
    f.m_lines[0].colour = 0;
    f.m_lines[1].width = In(0.05);
    f.m_lines[1].colour = RGB(255, 0, 0);
    CCanvas c(200, 200, 100);
    DrawFrame(c, f, RECT{10, 10, 190, 190}, 100);
    // Line 0 runs along the top from the left edge; line 1 starts 5 units further in.
    EXPECT_EQ(c.dc.GetPixel(12, 12), RGB(0, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(12, 17), RGB(0, 0, 0));  // the left side's line 0
    EXPECT_EQ(c.dc.GetPixel(17, 17), RGB(255, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(100, 17), RGB(255, 0, 0));
    EXPECT_FALSE(c.Ink(100, 25));   // below the top band
    EXPECT_FALSE(c.Ink(185, 185));  // bottom and right are off
}

TEST(FrameDrawTest, WhiteTransparentLinesDrawNothing)
{
    for (int transparent : {1, 0}) {
        CFrame f;
        f.m_top = 1;
        f.m_lines[0].width = In(0.1);
        f.m_lines[0].colour = WHITE;
        f.m_lines[0].transparent = transparent;
        CCanvas c(100, 100, 100);
        c.dc.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 255));
        DrawFrame(c, f, RECT{0, 0, 100, 100}, 100);
        EXPECT_EQ(c.dc.GetPixel(50, 5) == WHITE, transparent == 0) << transparent;
    }
}

TEST(FrameDrawTest, RadusCornerGapsLeaveTheEndsFree)
{
    CFrame f;
    f.m_top = 1;
    f.m_lines[0].width = In(0.05);
    for (auto& k : f.m_corners)
        k.gapX = k.gapY = In(0.4);
    CCanvas c(300, 100, 100);
    DrawFrame(c, f, RECT{0, 0, 300, 100}, 100);
    EXPECT_FALSE(c.Ink(35, 2));
    EXPECT_TRUE(c.Ink(45, 2));
    EXPECT_FALSE(c.Ink(265, 2));
    EXPECT_TRUE(c.Ink(255, 2));
}

TEST(FrameDrawTest, BoxesScaleFrameAndInsetsWithTheOutput)
{
    // Laid out at 96 ppi, drawn at 96 and at 600: the content keeps its share of the box.
    for (int ppi : {96, 600}) {
        CPlainBox box;
        box.m_data.m_frame = GetBuiltInFrame(6);
        box.m_data.m_background = RGB(0, 200, 0);
        box.m_width = 192;
        box.m_height = 96;
        box.m_ppiX = box.m_ppiY = 96;
        box.m_insets = box.m_data.m_frame.GetInsets(96, 96);
        int w = 192 * ppi / 96, h = 96 * ppi / 96;
        CCanvas c(w + 20, h + 20, ppi);
        CBoxDrawRequest req;
        req.pDC = &c.dc;
        req.target = RECT{10, 10, 10 + w, 10 + h};
        req.clip = req.target;
        box.DrawBox(req);
        ASSERT_EQ(box.m_draws, 1);
        EXPECT_DOUBLE_EQ(box.m_outPPIX, ppi);
        int inset = MulDiv(box.m_insets.left, w, 192);
        EXPECT_EQ(box.m_content.left, 10 + inset);
        EXPECT_EQ(c.dc.GetPixel(10 + w / 2, 10 + h / 2), RGB(0, 200, 0));  // background
        EXPECT_TRUE(c.Ink(10 + inset / 10, 10 + h / 2));                   // the outer line
        EXPECT_FALSE(c.Ink(5, 5));
    }
}

TEST(FrameDrawTest, PlaceholderAndEmptyBoxes)
{
    CPlainBox box;
    box.m_data.m_name = "Details";
    box.m_width = box.m_height = 100;
    box.m_ppiX = box.m_ppiY = 96;
    CCanvas c(120, 120, 96);
    CBoxDrawRequest req;
    req.pDC = &c.dc;
    req.target = RECT{10, 10, 110, 110};
    req.clip = req.target;
    req.flags = BOXDRAW_PLACEHOLDER;
    box.DrawBox(req);
    EXPECT_EQ(box.m_draws, 0);
    EXPECT_GT(c.CountInk(RECT{10, 10, 110, 110}), 100);

    box.m_height = 0;  // laid out without height: nothing at all
    CCanvas blank(120, 120, 96);
    req.pDC = &blank.dc;
    req.flags = 0;
    box.DrawBox(req);
    EXPECT_EQ(box.m_draws, 0);
    EXPECT_EQ(blank.CountInk(RECT{0, 0, 120, 120}), 0);
}

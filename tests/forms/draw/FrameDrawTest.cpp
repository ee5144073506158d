// Frames and boxes drawn into memory bitmaps: where the lines land, what stays blank, and
// that sizes follow the resolution.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"

#include "foundation/StringUtil.h"

#include "forms/Box.h"
#include "forms/Frame.h"
#include "forms/FramePictures.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override { pvgdi::EnsureGuiApplication(); }
};
const testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

constexpr COLORREF WHITE = RGB(255, 255, 255);

CDecimal In(double v)
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

void DrawFrame(CTypesetCanvas& c, const CFrame& f, const RECT& outer, int ppi)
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
    CTypesetCanvas c(200, 200, 100);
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
        CTypesetCanvas c(100, 100, 100);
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
    CTypesetCanvas c(300, 100, 100);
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
        CTypesetCanvas c(w + 20, h + 20, ppi);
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
    CTypesetCanvas c(120, 120, 96);
    CBoxDrawRequest req;
    req.pDC = &c.dc;
    req.target = RECT{10, 10, 110, 110};
    req.clip = req.target;
    req.flags = BOXDRAW_PLACEHOLDER;
    box.DrawBox(req);
    EXPECT_EQ(box.m_draws, 0);
    EXPECT_GT(c.CountInk(RECT{10, 10, 110, 110}), 100);

    box.m_height = 0;  // laid out without height: nothing at all
    CTypesetCanvas blank(120, 120, 96);
    req.pDC = &blank.dc;
    req.flags = 0;
    box.DrawBox(req);
    EXPECT_EQ(box.m_draws, 0);
    EXPECT_EQ(blank.CountInk(RECT{0, 0, 120, 120}), 0);
}

namespace {
// A folder of style pictures for the tests: a two-colour striped border ("Vine"), its own green
// picture for the west side ("Vine_w"), a damaged file ("Broken") and a corner ("Rose").
class FramePicturesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = AppendPath(std::getenv("TMPDIR"), "styles");
        ::mkdir(m_folder, 0700);
        ::mkdir(AppendPath(m_folder, "BorderStyles"), 0700);
        ::mkdir(AppendPath(m_folder, "CornerStyles"), 0700);
        // 4 x 4 pixels: a black top half over white (two colours, as a 1-bit file).
        CDib stripes;
        ASSERT_TRUE(stripes.Create(4, 4, WHITE));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                stripes.GetRow(y)[x] = 0xff000000;
        Save("BorderStyles/Vine.bmp", stripes, 1);
        CDib green;
        ASSERT_TRUE(green.Create(4, 4, RGB(0, 160, 0)));
        Save("BorderStyles/Vine_w.bmp", green, 24);
        std::ofstream(std::string(AppendPath(m_folder, "BorderStyles/Broken.bmp"))) << "BM not a bitmap";
        CDib rose;
        ASSERT_TRUE(rose.Create(8, 4, RGB(0, 0, 200)));
        Save("CornerStyles/Rose_nw.bmp", rose, 24);
        SetFrameStyleFolder(m_folder);
    }
    void TearDown() override { SetFrameStyleFolder(nullptr); }
    void Save(const char* name, const CDib& dib, int bits)
    {
        CString error;
        ASSERT_TRUE(SavePictureFile(AppendPath(m_folder, name), EPictureFormat::Bmp, dib, &error, 90, bits))
            << (LPCTSTR)error;
    }
    // A frame with one line of the style on the top and left sides, 0.1 in wide.
    static CFrame StyledFrame(const char* style)
    {
        CFrame f;
        f.m_top = f.m_left = 1;
        f.m_lines[0].width = In(0.1);
        f.m_lines[0].style = style;
        f.m_lines[0].colour = RGB(255, 0, 0);
        f.m_lines[0].dpi = 40;  // a 4-pixel tile is 0.1 in: 10 units at 100 ppi
        f.m_lines[0].tiling = CFrame::tileAll;
        f.m_lines[0].stretch = 0;
        return f;
    }
    static int Count(const CTypesetCanvas& c, const RECT& r, COLORREF colour)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += c.dc.GetPixel(x, y) == colour;
        return n;
    }
    CString m_folder;
};
}  // namespace

TEST_F(FramePicturesTest, PictureStylesDrawTheirPicturesInTheLinesColour)
{
    EXPECT_EQ(GetBorderStylePicture("vine", gravNorth), AppendPath(m_folder, "BorderStyles/Vine.bmp"));
    EXPECT_EQ(GetBorderStylePicture("Vine", gravWest), AppendPath(m_folder, "BorderStyles/Vine_w.bmp"));
    EXPECT_EQ(GetBorderStylePicture("Solid", gravNorth), "");
    EXPECT_EQ(GetBorderStylePicture("../BorderStyles/Vine", gravNorth), "");  // only the folder's own files
    CStringArray styles;
    ListBorderStyles(styles);
    ASSERT_EQ(styles.GetSize(), 6);  // Broken, Ellipse, Hollow Ellipse, Rectangle, Solid, Vine
    EXPECT_EQ(styles[0], "Broken");
    EXPECT_EQ(styles[5], "Vine");
    EXPECT_TRUE(GetFrameStylePictureInfo(GetBorderStylePicture("Vine", gravNorth)).recolourable);
    EXPECT_FALSE(GetFrameStylePictureInfo(GetBorderStylePicture("Vine", gravWest)).recolourable);
    EXPECT_FALSE(GetFrameStylePictureInfo(GetBorderStylePicture("Broken", gravNorth)).loads);

    CTypesetCanvas c(200, 200, 100);
    const RECT outer{0, 0, 200, 200};
    DrawFrame(c, StyledFrame("Vine"), outer, 100);
    // The top line: the colour over white, half and half, tiled along the side (the rows
    // where the stretched picture changes colour are left out).
    const RECT top{20, 0, 200, 10};
    EXPECT_EQ(Count(c, RECT{20, 0, 200, 4}, RGB(255, 0, 0)), 180 * 4);
    EXPECT_EQ(Count(c, RECT{20, 6, 200, 10}, WHITE), 180 * 4);
    EXPECT_EQ(Count(c, top, RGB(0, 0, 0)), 0);
    // The left side takes its own picture.
    EXPECT_EQ(Count(c, RECT{0, 20, 10, 200}, RGB(0, 160, 0)), 180 * 10);
    EXPECT_EQ(c.CountInk(RECT{10, 10, 200, 200}), 0);

    // Faded half-way, the colour goes half towards white.
    CFrame faded = StyledFrame("Vine");
    faded.m_lines[0].fade.SetFromDouble(50);
    CTypesetCanvas f(200, 200, 100);
    DrawFrame(f, faded, outer, 100);
    EXPECT_EQ(f.dc.GetPixel(50, 2), RGB(255, 128, 128));

    // A damaged or missing picture draws nothing.
    for (const char* style : {"Broken", "Nowhere"}) {
        CTypesetCanvas d(200, 200, 100);
        DrawFrame(d, StyledFrame(style), outer, 100);
        EXPECT_EQ(d.CountInk(outer), 0) << style;
    }
}

TEST_F(FramePicturesTest, ACornerPictureIsFittedIntoItsBox)
{
    CFrame f;
    f.m_corners[CFrame::cornerNW].style = "Rose";
    f.m_corners[CFrame::cornerNW].size = In(0.4);
    f.m_top = 1;
    f.m_lines[0].width = In(0.05);
    f.m_lines[0].colour = RGB(0, 0, 0);
    CTypesetCanvas c(200, 200, 100);
    DrawFrame(c, f, RECT{0, 0, 200, 200}, 100);
    // The 0.4 in square takes the 2:1 picture at 40 by 20 units; the top line starts after it.
    EXPECT_EQ(Count(c, RECT{0, 0, 40, 20}, RGB(0, 0, 200)), 40 * 20);
    EXPECT_EQ(Count(c, RECT{0, 20, 40, 40}, RGB(0, 0, 200)), 0);
    EXPECT_EQ(c.dc.GetPixel(41, 2), RGB(0, 0, 0));
}

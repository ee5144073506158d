// Merge-field boxes drawn into memory bitmaps: where items land, frames, flag marks, the
// placeholder of asked values on screen, hidden items and the designer's tint.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"

#include "forms/GizmoBox.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <gtest/gtest.h>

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

BOOL g_design = FALSE;
BOOL DesignMode()
{
    return g_design;
}

struct DesignGuard {
    DesignGuard()
    {
        g_design = TRUE;
        SetFormDesignModeQuery(&DesignMode);
    }
    ~DesignGuard() { g_design = FALSE; }
};

// A box laid out at the resolution over the whole canvas and drawn there at zoom 1.
void DrawBox(CGizmoBox& box, CTypesetCanvas& c, int ppi, UINT flags, POINT at = POINT{0, 0})
{
    box.m_ppiX = box.m_ppiY = ppi;
    box.m_width = c.w - at.x;
    box.m_height = c.h - at.y;
    CBoxDrawRequest req;
    req.pDC = &c.dc;
    req.target = RECT{at.x, at.y, c.w, c.h};
    req.clip = req.target;
    req.flags = flags;
    box.DrawBox(req);
}

CGizmoBoxItem& AddItem(CGizmoBox& box, const char* id, double x, double y, double w, double h)
{
    auto item = std::make_unique<CGizmoBoxItem>();
    item->m_id = id;
    item->m_x = In(x);
    item->m_y = In(y);
    item->m_width = In(w);
    item->m_height = In(h);
    return *box.m_itemData.AddItem(std::move(item));
}

constexpr UINT SCREEN = 0x5, PRINT = 0x9;

}  // namespace

TEST(GizmoDrawTest, ItemsArePlacedFromTheDrawingOriginAndInverted)
{
    CTypesetCanvas c(400, 300, 96);
    CGizmoBox box;
    CGizmoBoxItem& item = AddItem(box, "A", 1, 0.5, 0.25, 0.25);
    CGizmoBoxItem& far = AddItem(box, "Far", 10, 10, 1, 1);
    DrawBox(box, c, 96, PRINT, POINT{10, 20});
    EXPECT_EQ(item.m_layoutRect.left, 96);
    EXPECT_EQ(item.m_layoutRect.right, 120);
    EXPECT_EQ(item.m_layoutRect.top, 48);
    EXPECT_EQ(item.m_pageRect.left, 106);
    EXPECT_EQ(item.m_pageRect.top, 68);
    // Wholly outside the box: not drawn, but placed all the same.
    EXPECT_EQ(far.m_layoutRect.left, 960);

    double x = 0, y = 0, w = 0, h = 0;
    box.DeviceRectToItemMeasures(item.m_pageRect, x, y, w, h);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 0.5);
    EXPECT_DOUBLE_EQ(w, 0.25);
    EXPECT_DOUBLE_EQ(h, 0.25);
}

TEST(GizmoDrawTest, FrameIsASixtiethOfAnInch)
{
    CTypesetCanvas c(600, 600, 600);
    CGizmoBox box;
    CGizmoBoxItem& item = AddItem(box, "F", 0.1, 0.1, 0.5, 0.5);
    item.m_sourceKind = GIZMOSRC_CUSTOM_TEXT;
    item.m_options = GIZMOITEM_FRAMED;
    DrawBox(box, c, 600, PRINT);
    // 60 .. 360 on both axes; the frame takes 10 units inside each edge.
    EXPECT_TRUE(c.Ink(60, 200));
    EXPECT_TRUE(c.Ink(69, 200));
    EXPECT_FALSE(c.Ink(70, 200));
    EXPECT_TRUE(c.Ink(350, 200));
    EXPECT_FALSE(c.Ink(349, 200));
    EXPECT_FALSE(c.Ink(59, 200));
}

TEST(GizmoDrawTest, FlagMarksAndTheirPens)
{
    const RECT r{10, 10, 70, 40};
    CGizmoBoxItemElt_Rendition_BOOL flag;
    auto draw = [&](int mark, COLORREF colour, int state = 1) {
        auto c = std::make_unique<CTypesetCanvas>(80, 50, 96);
        flag.m_trueMark = mark;
        flag.Draw(state, &c->dc, r, colour, 3);
        return c;
    };
    // Tick: pen 60 ... min 30 / 6 = 5; a 1-pixel line would cross a column in 1 or 2 pixels.
    EXPECT_GE(draw(GIZMOMARK_TICK, 0)->CountInk(RECT{52, 0, 53, 50}), 5);
    // Encircle: pen 30 / 12 = 2 at the top of the ellipse.
    const int ring = draw(GIZMOMARK_ENCIRCLE, 0)->CountInk(RECT{40, 0, 41, 18});
    EXPECT_GE(ring, 2);
    EXPECT_LE(ring, 3);
    // Blackout is black whatever the colour.
    EXPECT_EQ(draw(GIZMOMARK_BLACKOUT, RGB(255, 0, 0))->dc.GetPixel(40, 25), RGB(0, 0, 0));
    // The defaults show nothing for no and for a missing value.
    flag.ResetToDefaults();
    for (int state : {0, 2}) {
        CTypesetCanvas c(80, 50, 96);
        flag.Draw(state, &c.dc, r, 0, 3);
        EXPECT_EQ(c.CountInk(RECT{0, 0, 80, 50}), 0) << state;
    }
}

TEST(GizmoDrawTest, AskedValuesShowAPinkQuestionMarkOnScreenAndTheAnswerInPrint)
{
    CGizmoBox box;
    CGizmoBoxItem& item = AddItem(box, "A", 0.1, 0.1, 2, 0.5);
    item.m_valueText = "WWWW";
    item.m_styleColour = RGB(0, 0, 0);
    item.m_font.charHeight = 30;
    item.m_font.aveCharWidth = 14;
    auto pink = [](COLORREF p) { return GetRValue(p) > 200 && GetRValue(p) - GetGValue(p) > 30; };
    auto dark = [](COLORREF p) { return GetRValue(p) < 80 && GetGValue(p) < 80; };
    const RECT all{0, 0, 300, 100};
    CTypesetCanvas screen(300, 100, 96);
    DrawBox(box, screen, 96, SCREEN);
    EXPECT_GT(screen.Count(all, pink), 0);
    EXPECT_EQ(screen.Count(all, dark), 0);
    CTypesetCanvas paper(300, 100, 96);
    DrawBox(box, paper, 96, PRINT);
    EXPECT_GT(paper.Count(all, dark), 0);
    EXPECT_EQ(paper.Count(all, pink), 0);
}

TEST(GizmoDrawTest, HiddenItemsPrintNothingButShowTheirAreaInDesignMode)
{
    CGizmoBox box;
    CGizmoBoxItem& item = AddItem(box, "H", 0.1, 0.1, 1, 0.5);
    item.m_sourceKind = GIZMOSRC_CUSTOM_TEXT;
    item.m_valueText = "Value";
    item.m_options = GIZMOITEM_HIDDEN | GIZMOITEM_OPAQUE | GIZMOITEM_FRAMED;
    const RECT all{0, 0, 200, 100};
    CTypesetCanvas paper(200, 100, 96);
    DrawBox(box, paper, 96, PRINT);
    EXPECT_EQ(paper.CountInk(all), 0);

    DesignGuard design;
    CTypesetCanvas screen(200, 100, 96);
    DrawBox(box, screen, 96, SCREEN);
    // Pink tint inside, teal outline on the edge.
    EXPECT_EQ(screen.dc.GetPixel(50, 40), RGB(255, 192, 203));
    EXPECT_EQ(screen.dc.GetPixel(10, 40), RGB(0, 128, 128));
}

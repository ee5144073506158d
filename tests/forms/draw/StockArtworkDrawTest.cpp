// The pictures the stock forms name come with the program: every wording of the decorative text
// in every lettering, and the sample watermark. A stock form with a "Fancy" lettering draws its
// picture, not the box that stands for a missing one. The frames' border and corner styles
// come with it: every picture style a built-in frame or a stock form's page border names is
// found for every position it is drawn at, and draws.
#include "platform/base/Folders.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Picture.h"

#include "foundation/StringUtil.h"

#include "forms/DecorativeText.h"
#include "forms/DocForm.h"
#include "forms/Frame.h"
#include "forms/FramePictures.h"
#include "forms/LogoBox.h"
#include "records/animal/forms/AnimalStockForms.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace {

// Where the build draws the program's pictures: the program's folder.
const char* const kArtworkFolder = PEDIVAR_ARTWORK_FOLDER;

int FindStockForm(const char* name)
{
    for (int n = 0; n < STOCK_FORM_COUNT; ++n)
        if (std::string(GetStockFormEntry(n).m_pszName) == name)
            return n;
    return -1;
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) < 40 && std::abs(GetGValue(a) - GetGValue(b)) < 40 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 40;
}

// The picture styles a frame draws, each with the position it is drawn at.
using StylePositions = std::set<std::pair<std::string, int>>;

void CollectPictureStyles(const CFrame& f, StylePositions& lines, StylePositions& corners)
{
    const int sides[4][2] = {
        {f.m_top, gravNorth}, {f.m_right, gravEast}, {f.m_bottom, gravSouth}, {f.m_left, gravWest}};
    for (const CFrame::CLine& line : f.m_lines)
        if (line.width.ToDouble() > 0 && !IsFrameShapeStyle(line.style))
            for (const auto& side : sides)
                if (side[0])
                    lines.insert({line.style.GetString(), side[1]});
    const int gravities[CFrame::CORNER_COUNT] = {gravNorthWest, gravNorthEast, gravSouthWest, gravSouthEast};
    for (int c = 0; c < CFrame::CORNER_COUNT; ++c)
        if (f.m_corners[c].size.ToDouble() > 0 && !IsFrameShapeStyle(f.m_corners[c].style))
            corners.insert({f.m_corners[c].style.GetString(), gravities[c]});
}

CDocForm LoadStockForm(int n)
{
    CDocForm form;
    EXPECT_TRUE(form.LoadFromString(ResolveStockFormDefinition(BuildStockFormDefinition(n), kArtworkFolder)));
    return form;
}

// Frames drawn onto a white page at 100 units an inch, the style pictures taken from the
// program's folder (or from the one given).
class FrameStyleArtwork : public testing::Test {
protected:
    void SetUp() override { SetFrameStyleFolder(kArtworkFolder); }
    void TearDown() override { SetFrameStyleFolder(nullptr); }

    struct Page {
        static constexpr int kWidth = 850, kHeight = 1100;
        CDCWithPPIOverride dc;
        CBitmap bitmap;
        CBitmap* old = nullptr;
        Page()
        {
            dc.CreateCompatibleDC(nullptr);
            dc.SetPPI(100, 100);
            bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
            old = dc.SelectObject(&bitmap);
            dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        }
        ~Page() { dc.SelectObject(old); }
        // Keeps the page as a PNG where PEDIVAR_TEST_PICTURES asks for it, to be looked at.
        void Keep(const char* name)
        {
            const char* folder = std::getenv("PEDIVAR_TEST_PICTURES");
            CDib dib;
            if (folder && dib.FromBitmap(HBITMAP(bitmap.GetSafeHandle())))
                SavePictureFile(AppendPath(folder, name), EPictureFormat::Png, dib, nullptr);
        }
        void Draw(const CFrame& f, const RECT& outer = RECT{0, 0, kWidth, kHeight})
        {
            f.Draw(&dc, outer, outer, POINT{0, 0}, f.GetInsets(100, 100), 100, 100);
        }
        // Pixels of the rectangle that are not white, and those near the colour.
        int Ink(const RECT& r, COLORREF colour = CLR_INVALID, int* pNear = nullptr) const
        {
            int ink = 0, near = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const COLORREF c = dc.GetPixel(x, y);
                    ink += c != RGB(255, 255, 255);
                    near += colour != CLR_INVALID && Near(c, colour);
                }
            if (pNear)
                *pNear = near;
            return ink;
        }
    };
};

}  // namespace

TEST_F(FrameStyleArtwork, EveryPictureStyleNamedHasAPictureForEachPositionItIsDrawnAt)
{
    StylePositions lines, corners;
    for (int i = 0; i < GetBuiltInFrameCount(); ++i)
        CollectPictureStyles(GetBuiltInFrame(i), lines, corners);
    for (int n = 0; n < STOCK_FORM_COUNT; ++n)
        CollectPictureStyles(LoadStockForm(n).m_data.m_pageBorder, lines, corners);
    EXPECT_EQ(lines.size(), 18u);    // Ribbon, Swirl, TinyPawsWalking, Radu on four sides; RedPaw top and bottom
    EXPECT_EQ(corners.size(), 32u);  // four corner styles at four corners; scissors and stops at both ends
    for (const auto& [style, gravity] : lines) {
        const CString path = GetBorderStylePicture(style.c_str(), gravity);
        EXPECT_TRUE(GetFrameStylePictureInfo(path).loads) << style << " at " << gravity;
    }
    for (const auto& [style, gravity] : corners) {
        const CString path = GetCornerStylePicture(style.c_str(), gravity);
        EXPECT_TRUE(GetFrameStylePictureInfo(path).loads) << style << " at " << gravity;
    }
    // Patterns take the frame's colour; the red paws and the cavy keep their own.
    EXPECT_TRUE(GetFrameStylePictureInfo(GetBorderStylePicture("Std-Swirl", gravWest)).recolourable);
    EXPECT_TRUE(GetFrameStylePictureInfo(GetCornerStylePicture("Std-ScissorsPointingUp", gravSouthWest)).recolourable);
    EXPECT_FALSE(GetFrameStylePictureInfo(GetBorderStylePicture("Std-RedPaw", gravSouth)).recolourable);
    // The editing page offers each style once, without its position suffixes.
    CStringArray offered;
    ListBorderStyles(offered);
    std::set<std::string> names;
    for (INT_PTR i = 0; i < offered.GetSize(); ++i)
        names.insert(offered[i].GetString());
    EXPECT_EQ(names, (std::set<std::string>{"Ellipse", "Hollow Ellipse", "Rectangle", "Solid", "Std-RedPaw", "Std-Radu",
                                            "Std-Ribbon", "Std-Swirl", "Std-TinyPawsWalking"}));
    ListCornerStyles(offered);
    EXPECT_EQ(offered.GetSize(), 4 + 4 + 8);
}

TEST_F(FrameStyleArtwork, StockPageBordersDrawTheirPicturesNotJustTheirShapes)
{
    // The tiled cavy border of the watermark form: its 0.25 in line is the picture (the line
    // has no shape to draw), faded cavies round all four sides.
    CFrame border;
    for (int n = 0; n < STOCK_FORM_COUNT && border.m_lines[0].style != "Std-Radu"; ++n)
        border = LoadStockForm(n).m_data.m_pageBorder;
    ASSERT_EQ(border.m_lines[0].style, "Std-Radu");
    Page page;
    page.Draw(border);
    int coat = 0;
    const RECT top{0, 0, Page::kWidth, 25}, left{0, 25, 25, Page::kHeight - 25};
    EXPECT_GT(page.Ink(top, RGB(190, 120, 60), &coat), 2000);
    EXPECT_GT(coat, 500);
    EXPECT_GT(page.Ink(left), 2000);
    page.Keep("RaduBorder.png");
    EXPECT_EQ(page.Ink(RECT{35, 35, Page::kWidth - 35, Page::kHeight - 35}), 0);

    // Without the program's pictures the same border leaves the page white.
    SetFrameStyleFolder("/nonexistent");
    Page bare;
    bare.Draw(border);
    EXPECT_EQ(bare.Ink(RECT{0, 0, Page::kWidth, Page::kHeight}), 0);
}

TEST_F(FrameStyleArtwork, EveryBuiltInFrameWithPictureStylesDrawsMoreThanItsShapes)
{
    // Each such frame round a cell of its own, once with the program's pictures and once
    // without: the pictures add ink of their own in every cell.
    std::vector<int> rows;
    for (int i = 0; i < GetBuiltInFrameCount(); ++i) {
        StylePositions lines, corners;
        CollectPictureStyles(GetBuiltInFrame(i), lines, corners);
        if (!lines.empty() || !corners.empty())
            rows.push_back(i);
    }
    ASSERT_EQ(rows.size(), 36u);
    auto cell = [](size_t k) {
        const int x = int(k % 4) * 212, y = int(k / 4) * 122;
        return RECT{x + 4, y + 4, x + 208, y + 118};
    };
    Page pages[2];
    for (int pass = 0; pass < 2; ++pass) {
        SetFrameStyleFolder(pass == 0 ? kArtworkFolder : "/nonexistent");
        for (size_t k = 0; k < rows.size() && k < 36; ++k)
            pages[pass].Draw(GetBuiltInFrame(rows[k]), cell(k));
    }
    for (size_t k = 0; k < rows.size() && k < 36; ++k)
        EXPECT_GT(pages[0].Ink(cell(k)), pages[1].Ink(cell(k)) + 100) << GetBuiltInFrameName(rows[k]).GetString();
    pages[0].Keep("BuiltInFrames.png");
}

TEST_F(FrameStyleArtwork, BuiltInFramesDrawPatternsInTheFramesColourAndCornersInTheirBoxes)
{
    // "Frame - Swirl Top And Bottom" in red: the swirl band between the two thin rules is red.
    const int swirl = FindBuiltInFrame("Frame - Swirl Top And Bottom");
    ASSERT_GE(swirl, 0);
    CFrame red = GetBuiltInFrame(swirl);
    for (CFrame::CLine& line : red.m_lines)
        if (line.style == "Std-Swirl")
            line.colour = RGB(200, 0, 0);
    Page page;
    page.Draw(red);
    // Outermost: 0.03 in white, then the 0.3 in swirl; the band's middle rows are its own.
    int redInk = 0;
    const int ink = page.Ink(RECT{0, 8, Page::kWidth, 30}, RGB(200, 0, 0), &redInk);
    EXPECT_GT(ink, 1500);
    EXPECT_GT(redInk, ink * 3 / 4);  // the rest: the scaled picture's edges, blended into white
    page.Keep("SwirlFrame.png");

    // "Frame - Single Line With Curly Corners": each corner's 0.7 in box holds the curl, mirrored
    // to face into the page; the single line stops short of it.
    const int curly = FindBuiltInFrame("Frame - Single Line With Curly Corners");
    ASSERT_GE(curly, 0);
    Page corners;
    corners.Draw(GetBuiltInFrame(curly));
    corners.Keep("CurlyCorners.png");
    const RECT boxes[] = {{0, 0, 70, 70},
                          {Page::kWidth - 70, 0, Page::kWidth, 70},
                          {0, Page::kHeight - 70, 70, Page::kHeight},
                          {Page::kWidth - 70, Page::kHeight - 70, Page::kWidth, Page::kHeight}};
    int inks[4];
    for (int c = 0; c < 4; ++c) {
        inks[c] = corners.Ink(boxes[c]);
        EXPECT_GT(inks[c], 400) << c;
    }
    // Mirrored copies of one drawing carry the same ink.
    EXPECT_NEAR(inks[1], inks[0], inks[0] / 20);
    EXPECT_NEAR(inks[3], inks[0], inks[0] / 20);
    // The outer corner of the north-west box holds the diamond's ink near the corner; the far
    // corner of the box (towards the page) is empty.
    EXPECT_GT(corners.Ink(RECT{5, 5, 25, 25}), 50);
    EXPECT_EQ(corners.Ink(RECT{55, 55, 70, 70}), 0);
}

TEST(StockArtwork, EveryWordingHasEveryLetteringTheStockFormsName)
{
    CDecorativeTextCatalogue catalogue(AppendPath(kArtworkFolder, "DecorativeText"));
    ASSERT_EQ(catalogue.GetGroupCount(), 12);
    for (int g = 0; g < catalogue.GetGroupCount(); ++g) {
        const CDecorativeTextGroup& group = catalogue.GetGroup(g);
        std::set<std::string> names;
        for (INT_PTR i = 0; i < group.m_fileNames.GetSize(); ++i)
            names.insert(group.m_fileNames[i].GetString());
        EXPECT_EQ(names,
                  (std::set<std::string>{"Bold.tgf", "Classic.tgf", "Fancy-01.tgf", "Italic-01.tgf", "Modern.tgf"}))
            << group.m_strSubFolder.GetString();
    }
    // Every sample picture a stock form names.
    for (const char* name : {"SampleWatermark.tgf", "SampleWatermark2.tgf", "SampleWatermarkTile.tgf", "Radu.tgf"}) {
        CImage picture;
        CString error;
        EXPECT_TRUE(picture.LoadFromFile(AppendPath(kArtworkFolder, CString("SamplePictures/") + name), &error))
            << name << ": " << error.GetString();
    }
}

// Each lettering draws the wording itself, not only its ornaments: the middle of the first line,
// between the ornaments at its ends, holds the lettering's ink.
TEST(StockArtwork, EveryLetteringDrawsItsWords)
{
    const struct {
        const char* file;
        COLORREF ink;
    } letterings[] = {
        {"Classic.tgf", RGB(20, 30, 90)},   {"Bold.tgf", RGB(90, 20, 20)},      {"Modern.tgf", RGB(0, 0, 0)},
        {"Fancy-01.tgf", RGB(100, 25, 85)}, {"Italic-01.tgf", RGB(15, 75, 45)},
    };
    for (const char* group : {"SaleAgreement", "PedigreeCertificate/TwoLine"})
        for (const auto& l : letterings) {
            CImage picture;
            CString error;
            const CString path = AppendPath(kArtworkFolder, CString("DecorativeText/") + group + "/" + l.file);
            ASSERT_TRUE(picture.LoadFromFile(path, &error)) << path.GetString() << ": " << error.GetString();
            const CDib& dib = *picture.GetBitmap();
            const int lines = CString(group).Find("TwoLine") >= 0 ? 2 : 1;
            const int lineHeight = dib.GetHeight() * 4 / (5 * lines);
            int ink = 0;
            for (int y = lineHeight / 8; y < lineHeight * 7 / 8; ++y)
                for (int x = dib.GetWidth() * 2 / 5; x < dib.GetWidth() * 3 / 5; ++x)
                    ink += Near(dib.GetPixel(x, y), l.ink);
            EXPECT_GT(ink, lineHeight) << group << "/" << l.file;
        }
}

TEST(StockArtwork, TheFancySaleAgreementDrawsItsLettering)
{
    RegisterLogoBoxKind();
    const int n = FindStockForm("Agreement - Sale Agreement, Fancy Style");
    ASSERT_GE(n, 0);
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(ResolveStockFormDefinition(BuildStockFormDefinition(n), kArtworkFolder)));
    auto* pLogo = dynamic_cast<CLogoBox*>(form.FindBox("Logo"));
    ASSERT_NE(pLogo, nullptr);
    // A form finds the pictures in the running program's folder; this test program runs
    // elsewhere, so the picture is looked for where the program's own are drawn.
    CString& path = pLogo->m_logo.m_strPicturePath;
    const CString programFolder = AppendPath(GetProgramFolder(), "");
    ASSERT_EQ(path.Find(programFolder), 0) << path.GetString();
    path = AppendPath(kArtworkFolder, path.Mid(programFolder.GetLength()));
    ASSERT_NE(path.Find("DecorativeText/SaleAgreement/Fancy-01.tgf"), -1) << path.GetString();

    constexpr int kWidth = 850, kHeight = 1100;
    CDCWithPPIOverride dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SetPPI(100, 100);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    ASSERT_TRUE(form.Layout(nullptr, &dc, kWidth, kHeight, FALSE));
    CBoxDrawRequest req;
    req.pDC = &dc;
    req.target = pLogo->m_rect;
    req.clip = RECT{0, 0, kWidth, kHeight};
    req.flags = BOXDRAW_CONTENTS;
    pLogo->DrawBox(req);

    // The lettering's ink, and none of the missing picture's red.
    constexpr COLORREF kFancyInk = RGB(100, 25, 85);
    int ink = 0, missing = 0;
    const RECT r = pLogo->m_rect;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            ink += Near(c, kFancyInk);
            missing += c == RGB(255, 0, 0);
        }
    dc.SelectObject(old);
    EXPECT_GT(ink, 500);
    EXPECT_EQ(missing, 0);
}

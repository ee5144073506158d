// The pictures the stock forms name come with the program: every wording of the decorative text
// in every lettering, and the sample watermark. A stock form with a "Fancy" lettering draws its
// picture, not the box that stands for a missing one.
#include "platform/base/Folders.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Image.h"

#include "foundation/StringUtil.h"

#include "forms/DecorativeText.h"
#include "forms/DocForm.h"
#include "forms/LogoBox.h"
#include "forms/StockForms.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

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

}  // namespace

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

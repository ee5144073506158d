// The toolkit's picture strip, cached colours, shared brushes, pens and fonts.
#include "platform/gdi/DC.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Wnd.h"

#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/window/ToolkitGlobals.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Magenta, RGB(255, 0, 255), marks transparency in the strip, so a cell counts as empty when every
// pixel has that colour. Row 0 holds the normal pictures and row 1 the disabled ones.
bool CellIsEmpty(const CDib& strip, int number, int row)
{
    for (int y = 0; y < TOOLKIT_PICTURE_CY; ++y)
        for (int x = 0; x < TOOLKIT_PICTURE_CX; ++x)
            if (strip.GetPixel(number * TOOLKIT_PICTURE_CX + x, row * TOOLKIT_PICTURE_CY + y) != RGB(255, 0, 255))
                return false;
    return true;
}

TEST(ToolkitGlobalsTest, PictureStripHasTwoRowsOfTheNamedPictures)
{
    CDib strip;
    ASSERT_TRUE(ComposeToolkitPictureStrip(strip));
    // With cells of 16 by 15 pixels, 1968 is 123 pictures side by side and 30 is two rows.
    EXPECT_EQ(strip.GetWidth(), 1968);
    EXPECT_EQ(strip.GetHeight(), 30);
    // The folders of the tree, a theme icon, and a drawn picture; both rows.
    for (int number : {int(PIC_FOLDER_CLOSED), int(PIC_FOLDER_OPEN), int(PIC_POS_SOUTHEAST), int(PIC_FIELD_DATE),
                       int(PIC_TILING_NONE), int(PIC_TILING_WHOLE), int(PIC_TILING_ALL)}) {
        EXPECT_FALSE(CellIsEmpty(strip, number, 0)) << number;
        EXPECT_FALSE(CellIsEmpty(strip, number, 1)) << number;
    }
    // A number nobody uses stays transparent.
    EXPECT_TRUE(CellIsEmpty(strip, 0, 0));
    // The last cell of the strip, since 123 pictures are numbered 0 to 122.
    EXPECT_TRUE(CellIsEmpty(strip, 122, 1));
    // The disabled row is grey: every visible pixel has equal channels.
    for (int y = 0; y < TOOLKIT_PICTURE_CY; ++y)
        for (int x = 0; x < TOOLKIT_PICTURE_CX; ++x) {
            COLORREF c = strip.GetPixel(PIC_FOLDER_CLOSED * TOOLKIT_PICTURE_CX + x, TOOLKIT_PICTURE_CY + y);
            if (c != RGB(255, 0, 255)) {
                // Transparent pixels are left out above because magenta itself has unequal
                // channels.
                ASSERT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c));
            }
        }

    // Without the icon theme the theme pictures are left empty; the drawn ones remain.
    CStringArray none;
    none.Add("/nonexistent");
    SetToolkitIconFolders(none);
    CDib bare;
    // Composing still succeeds without the theme; a picture that isn't found is no error.
    ASSERT_TRUE(ComposeToolkitPictureStrip(bare));
    EXPECT_TRUE(CellIsEmpty(bare, PIC_FOLDER_CLOSED, 0));
    EXPECT_FALSE(CellIsEmpty(bare, PIC_POS_CENTRE, 0));
    // The folder list outlives this test, so the nonexistent folder must not stay in it.
    SetToolkitIconFolders(CStringArray());
}

TEST(ToolkitGlobalsTest, InitBuildsThePictureListsAndRegistersTheStrip)
{
    InitToolkitGlobals();
    // Each row of the strip becomes a list of its own, so one picture number serves both the
    // normal and the disabled list.
    EXPECT_EQ(GetToolkitImageList().GetImageCount(), TOOLKIT_PICTURE_COUNT);
    EXPECT_EQ(GetToolkitDisabledImageList().GetImageCount(), TOOLKIT_PICTURE_COUNT);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(GetToolkitImageList(), &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 15);
    CBitmap strip;
    EXPECT_TRUE(strip.LoadBitmap(IDB_TOOLKIT_PICTURES));  // controls find it by id
    EXPECT_GT(g_nScreenPPIX, 0);
    EXPECT_GT(g_nScreenPPIY, 0);
    EXPECT_GT(GetDefaultGuiTextMetrics().tmHeight, 0);
    EXPECT_NE(GetToolkitTipFont(), nullptr);
}

TEST(ToolkitGlobalsTest, BrushesAndPensAreSharedAndFollowTheCachedColours)
{
    CBrush* face = GetToolkitBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    // The same pointer comes back each time. The brush belongs to the toolkit, so callers must not
    // delete it.
    EXPECT_EQ(face, GetToolkitBrush(COLOR_BTNFACE));
    LOGBRUSH lb{};
    face->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, GetToolkitSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetToolkitSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE));
    CPen* shadow = GetToolkitPen(COLOR_BTNSHADOW);
    ASSERT_NE(shadow, nullptr);
    LOGPEN lp{};
    shadow->GetLogPen(&lp);
    EXPECT_EQ(lp.lopnColor, ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(lp.lopnWidth.x, 1);
    // Indexes outside the cached colours give null, so a computed index needs a check before the
    // result is used.
    EXPECT_EQ(GetToolkitBrush(-1), nullptr);
    EXPECT_EQ(GetToolkitBrush(31), nullptr);
    EXPECT_EQ(GetToolkitPen(31), nullptr);
    // Unchanged colours keep their brushes.
    RefreshToolkitSysColors();
    // A refresh must not replace a brush whose colour is the same, because callers may still hold
    // the pointer.
    EXPECT_EQ(GetToolkitBrush(COLOR_BTNFACE), face);
}

TEST(ToolkitGlobalsTest, DialogFontsAndBaseUnits)
{
    CFont* font = GetToolkitFont();
    CFont* bold = GetToolkitBoldFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, GetToolkitFont());
    LOGFONT lf{};
    bold->GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_GT(GetToolkitTextMetrics().tmHeight, 0);
    EXPECT_GT(GetToolkitTextMetrics().tmAveCharWidth, 0);
    // Equality is allowed, as some fonts have a bold face with the same average width.
    EXPECT_GE(GetToolkitBoldTextMetrics().tmAveCharWidth, GetToolkitTextMetrics().tmAveCharWidth);
    // The fixed font has one width for every character; the heading is bigger and bold.
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    // The font is shared, so the old one is selected back before the device context goes away.
    CFont* old = dc.SelectObject(GetToolkitFixedFont());
    // A narrow and a wide letter differ in any proportional font, so equal extents prove a fixed
    // pitch.
    EXPECT_EQ(dc.GetTextExtent("iiii").cx, dc.GetTextExtent("WWWW").cx);
    dc.SelectObject(old);
    LOGFONT heading{}, normal{};
    GetToolkitHeadingFont()->GetLogFont(&heading);
    font->GetLogFont(&normal);
    EXPECT_EQ(heading.lfWeight, FW_BOLD);
    // lfHeight is negative when it gives the character height, so only the magnitudes can be
    // compared.
    EXPECT_GT(std::abs(heading.lfHeight), std::abs(normal.lfHeight));

    // Without a window the system font's units; dialog units scale by them.
    DWORD units = GetWindowBaseUnits(static_cast<HWND>(nullptr));
    EXPECT_GE(LOWORD(units), 1);
    EXPECT_GE(HIWORD(units), 1);
    // Four horizontal units make one base width and eight vertical units one base height. With
    // base units of 7 and 13, for example, 8 by 16 becomes 14 by 26 pixels.
    CSize px = DialogUnitsToPixels(8, 16, nullptr);
    EXPECT_EQ(px.cx, MulDiv(8, LOWORD(units), 4));
    EXPECT_EQ(px.cy, MulDiv(16, HIWORD(units), 8));
    EXPECT_EQ(GetWheelScrollLines(), 3);
}

TEST(ToolkitGlobalsTest, MappedBitmapsTakeTheButtonColours)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 1, RGB(192, 192, 192)));
    // Rows store pixels as 0xAARRGGBB, while RGB() puts red in the lowest byte. That is why
    // 0xFF123456 is compared with RGB(0x12, 0x34, 0x56) below.
    dib.GetRow(0)[1] = 0xFF000000u;  // black
    dib.GetRow(0)[2] = 0xFF808080u;  // dark grey
    dib.GetRow(0)[3] = 0xFF123456u;  // other colours stay
    std::vector<BYTE> png;
    // The mapping replaces exact colours, so the picture goes through PNG, which is lossless.
    ASSERT_TRUE(SavePictureData(png, EPictureFormat::Png, dib, nullptr));
    ASSERT_TRUE(RegisterBitmapResource(64001, png.data(), png.size()));
    // The returned bitmap belongs to the caller, who deletes it after the pixels have been read.
    HBITMAP h = LoadMappedBitmap(64001);
    ASSERT_NE(h, nullptr);
    CDib mapped;
    ASSERT_TRUE(mapped.FromBitmap(h));
    EXPECT_EQ(mapped.GetPixel(0, 0), GetToolkitSysColor(COLOR_BTNFACE));
    EXPECT_EQ(mapped.GetPixel(1, 0), GetToolkitSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(mapped.GetPixel(2, 0), GetToolkitSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(mapped.GetPixel(3, 0), RGB(0x12, 0x34, 0x56));
    ::DeleteObject(h);
    // Nothing was registered under this number, so the result is null.
    EXPECT_EQ(LoadMappedBitmap(64002), nullptr);

    CImageList list;
    ASSERT_TRUE(list.Create(2, 1, ILC_COLOR32 | ILC_MASK, 0, 4));
    // The picture is 4 pixels wide and the list's cells are 2, so one call adds two images and
    // returns the index of the first.
    EXPECT_EQ(AddBitmapToImageList(nullptr, list, 64001, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
}

}  // namespace

// Picture files: round trips through BMP, PNG, JPEG and icons with their resolution,
// colour-depth reduction, and damaged files refused with a message instead of a crash.
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/Picture.h"

#include "tests/support/GuardedFifo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// The directory named by TMPDIR must be set and exist. File names are fixed, so two tests that
// write at the same time must not share one.
std::string TempPath(const char* name)
{
    return std::string(std::getenv("TMPDIR")) + "/" + name;
}

// The layout gives each test three colours at known places: red for x 0 to 15, white for x 16 to
// 31, and blue across rows 16 to 19. Moving an edge means moving the probes at (2, 2), (28, 2) and
// (28, 18) in the tests below.
CDib Sample()
{
    CDib dib;
    dib.Create(32, 20, RGB(255, 255, 255));
    // Row words are 0xAARRGGBB, while RGB() and GetPixel use COLORREF with red in the lowest byte,
    // so the two kinds of constant cannot be swapped.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x)
            dib.GetRow(y)[x] = 0xFFFF0000u;  // red left half
    // Runs after the red fill because it overwrites the red in the bottom four rows; in the other
    // order the lower left corner would be red.
    for (int y = 16; y < 20; ++y)
        for (int x = 0; x < 32; ++x)
            dib.GetRow(y)[x] = 0xFF0000FFu;  // blue bottom band
    // At 300 dots per inch, 32 pixels are 32 * 25.4 / 300 = 2.71 mm wide, the figure the round
    // trip checks.
    dib.m_dpiX = dib.m_dpiY = 300;
    return dib;
}

// Each channel is compared on its own. The byte values widen to int before the subtraction, so 0
// against 255 gives a difference of 255 and does not wrap.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST(Picture, RoundTripsKeepPixelsAndResolution)
{
    struct Case {
        const char* file;
        EPictureFormat format;
        int bits;
        // The largest difference allowed per channel. The palette depths can demand 0 because the
        // sample has three colours, which fit even the 16 entries of a 4-bit bitmap; JPEG is lossy
        // and gets 40.
        int tolerance;
    } cases[] = {{"p24.bmp", EPictureFormat::Bmp, 24, 0}, {"p32.bmp", EPictureFormat::Bmp, 32, 0},
                 {"p8.bmp", EPictureFormat::Bmp, 8, 0},   {"p4.bmp", EPictureFormat::Bmp, 4, 0},
                 {"p24.png", EPictureFormat::Png, 24, 0}, {"p8.png", EPictureFormat::Png, 8, 0},
                 {"p.jpg", EPictureFormat::Jpeg, 24, 40}, {"p.ico", EPictureFormat::Ico, 32, 0}};
    CDib dib = Sample();
    for (const Case& c : cases) {
        std::string path = TempPath(c.file);
        CString error;
        ASSERT_TRUE(SavePictureFile(path.c_str(), c.format, dib, &error, 95, c.bits))
            << c.file << " " << error.GetString();
        CDib back;
        ASSERT_TRUE(LoadPictureFile(path.c_str(), back, &error)) << c.file << " " << error.GetString();
        ASSERT_EQ(back.GetWidth(), 32) << c.file;
        ASSERT_EQ(back.GetHeight(), 20) << c.file;
        // The three probes keep clear of the colour edges at x = 16 and y = 16, where JPEG would
        // blend neighbours beyond its tolerance.
        EXPECT_TRUE(Near(back.GetPixel(2, 2), RGB(255, 0, 0), c.tolerance)) << c.file;
        EXPECT_TRUE(Near(back.GetPixel(28, 2), RGB(255, 255, 255), c.tolerance)) << c.file;
        EXPECT_TRUE(Near(back.GetPixel(28, 18), RGB(0, 0, 255), c.tolerance)) << c.file;
        // The BMP and PNG headers hold whole pixels per metre, so 300 dpi becomes 11811 and
        // returns as about 299.999; the margin of 1 admits a result cut down to 299. Icons are
        // left out of the resolution checks.
        if (c.format != EPictureFormat::Ico) {
            EXPECT_NEAR(back.m_dpiX, 300, 1) << c.file;
            EXPECT_NEAR(back.GetWidthMM(), 32 * 25.4 / 300, 0.1) << c.file;
        }
    }
}

TEST(Picture, TwoColourBitmapKeepsOnlyBlackAndWhite)
{
    CDib dib = Sample();
    std::vector<BYTE> bytes;
    ASSERT_TRUE(SavePictureData(bytes, EPictureFormat::Bmp, dib, nullptr, 90, 1));
    CDib back;
    ASSERT_TRUE(LoadPictureData(bytes.data(), bytes.size(), back, nullptr));
    // The depth shows that the file itself has one bit per pixel, which black and white pixels
    // alone would not prove.
    EXPECT_EQ(back.m_sourceBits, 1);
    EXPECT_EQ(back.GetPixel(28, 2), RGB(255, 255, 255));
    // This pixel is blue in the sample; reduced to two colours it must land on black, the nearer
    // of the two in brightness.
    EXPECT_EQ(back.GetPixel(2, 19), RGB(0, 0, 0));
}

TEST(Picture, DamagedFilesAreRefused)
{
    CDib dib = Sample();
    for (EPictureFormat format :
         {EPictureFormat::Bmp, EPictureFormat::Png, EPictureFormat::Jpeg, EPictureFormat::Ico}) {
        std::vector<BYTE> good;
        ASSERT_TRUE(SavePictureData(good, format, dib, nullptr, 90, 24));
        // Cut short at several places.
        for (size_t keep : {size_t(3), size_t(20), good.size() / 2, good.size() - 8}) {
            CDib back;
            CString error;
            EXPECT_FALSE(LoadPictureData(good.data(), keep, back, &error)) << int(format) << " " << keep;
            EXPECT_FALSE(error.IsEmpty());
            // A failed load must leave the target empty, with no partly decoded picture for a
            // caller to draw.
            EXPECT_TRUE(back.IsNull());
        }
    }
    // A bitmap header claiming a huge picture is refused before anything is allocated.
    std::vector<BYTE> bmp;
    ASSERT_TRUE(SavePictureData(bmp, EPictureFormat::Bmp, dib, nullptr, 90, 24));
    std::vector<BYTE> huge = bmp;
    // Bytes 18 to 21 are the width, low byte first: FF FF FF 0F reads as 0x0FFFFFFF, or 268435455
    // pixels.
    huge[18] = 0xFF;
    huge[19] = 0xFF;
    huge[20] = 0xFF;
    huge[21] = 0x0F;
    CDib back;
    CString error;
    EXPECT_FALSE(LoadPictureData(huge.data(), huge.size(), back, &error));
    std::vector<BYTE> depth = bmp;
    // Byte 28 is the low byte of the bits per pixel.
    depth[28] = 7;  // no such colour depth
    EXPECT_FALSE(LoadPictureData(depth.data(), depth.size(), back, &error));
    std::vector<BYTE> offset = bmp;
    // Bytes 10 to 13 say where the pixels start. With the top byte still 0 this gives 0x00FFFFFF,
    // some 16 million bytes into a file whose pixels take 20 rows of 96 bytes.
    offset[10] = 0xFF;
    offset[11] = 0xFF;
    offset[12] = 0xFF;
    EXPECT_FALSE(LoadPictureData(offset.data(), offset.size(), back, &error));
    // A PNG whose header claims a size beyond the limit.
    std::vector<BYTE> png;
    ASSERT_TRUE(SavePictureData(png, EPictureFormat::Png, dib, nullptr, 90, 24));
    // A PNG's width follows 8 bytes of signature, 4 of chunk length and 4 of chunk type, high byte
    // first. Changing byte 16 turns 32 into 0x7F000020, over two thousand million pixels.
    png[16] = 0x7F;
    EXPECT_FALSE(LoadPictureData(png.data(), png.size(), back, &error));
    // A few bytes of run-length data asking for 94 million pixels: refused before decoding.
    std::vector<BYTE> rle = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0};
    // Width and height are both 0x25E4, which is 9700, and 9700 * 9700 is 94090000 pixels. The
    // pixel offset of 62 in the file header is 14 + 40 + 8, the last part being two palette
    // entries of four bytes.
    const BYTE info[40] = {40, 0, 0, 0, 0xE4, 0x25, 0, 0, 0xE4, 0x25, 0, 0, 1, 0, 8, 0, 1 /*BI_RLE8*/, 0, 0, 0};
    rle.insert(rle.end(), info, info + 40);
    rle[14 + 32] = 2;  // two colours
    for (BYTE b : {0, 0, 0, 0, 255, 255, 255, 0, 0, 1})
        rle.push_back(b);  // the palette, then "end of picture"
    // Cleared so that the message compared below can only come from this load.
    error.Empty();
    EXPECT_FALSE(LoadPictureData(rle.data(), rle.size(), back, &error));
    EXPECT_EQ(error, CString("the picture's size is out of proportion to its file"));
    // The same picture at 64 by 64 pixels is a proper one.
    rle[18] = rle[22] = 64;
    rle[19] = rle[23] = 0;
    EXPECT_TRUE(LoadPictureData(rle.data(), rle.size(), back, &error)) << error.GetString();
    EXPECT_EQ(back.GetWidth(), 64);
    const char text[] = "just some text, not a picture";
    EXPECT_FALSE(LoadPictureData(text, sizeof text, back, &error));
    EXPECT_EQ(error, CString("not a picture file"));
    EXPECT_FALSE(LoadPictureFile(TempPath("missing.png").c_str(), back, &error));
}

// A picture named by a FIFO or a device is refused at once, by each reader and by the image that
// tries them in turn, with what the name is; a picture whose name is not UTF-8 is read.
TEST(Picture, OnlyOrdinaryFilesAreReadAndEveryNameAsItIs)
{
    // Opening a FIFO for reading normally blocks until a writer comes, and reading /dev/zero never
    // reaches an end, so a reader has to learn what the name is before it reads.
    CGuardedFifo fifo(TempPath("pipe.png"));
    ASSERT_TRUE(fifo.IsMade());
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {fifo.GetPath(), "(Is a named pipe (FIFO), not an ordinary file)"},
        {"/dev/zero", "(Is a device, not an ordinary file)"},
    };
    for (const auto& c : cases) {
        CDib dib;
        CString error;
        EXPECT_FALSE(LoadPictureFile(c.path, dib, &error));
        EXPECT_EQ(error, CString("the picture file cannot be opened ") + c.reason) << c.path;
        EXPECT_EQ(LoadMetafileFile(c.path, &error), nullptr);
        EXPECT_EQ(error, CString("the metafile cannot be opened ") + c.reason) << c.path;
        CImage image;
        // The image also tries the metafile reader, yet it must report the picture reader's
        // wording.
        EXPECT_FALSE(image.LoadFromFile(c.path, &error));
        EXPECT_EQ(error, CString("the picture file cannot be opened ") + c.reason) << c.path;
    }
    // Asked after the loop, so it covers all three readers.
    EXPECT_FALSE(fifo.ReaderWaited());

    // The bytes FF and FE occur nowhere in valid UTF-8. The file is saved under a plain name and
    // then renamed, so that only reading depends on the odd name.
    const std::string odd = TempPath("herd\xff\xfe pic.png");
    ASSERT_TRUE(SavePictureFile(TempPath("plain.png").c_str(), EPictureFormat::Png, Sample(), nullptr, 90, 24));
    ASSERT_EQ(rename(TempPath("plain.png").c_str(), odd.c_str()), 0);
    CDib back;
    CString error;
    EXPECT_TRUE(LoadPictureFile(odd.c_str(), back, &error)) << error;
    EXPECT_EQ(back.GetWidth(), 32);
    unlink(odd.c_str());
}

TEST(Picture, PictureDrawsAndComesBackFromABitmap)
{
    CDib dib = Sample();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(64, 40, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    // Green is not in the sample, so a pixel that Draw left alone cannot pass for red or white.
    dc.FillSolidRect(0, 0, 64, 40, RGB(0, 255, 0));
    EXPECT_TRUE(dib.Draw(&dc, CRect(0, 0, 64, 40)));
    // The picture is drawn at twice its size: (4, 4) shows source pixel (2, 2) and (60, 4) shows
    // (30, 2).
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(60, 4), RGB(255, 255, 255));
    // The bitmap has to leave the context before it is read back, and before it is destroyed,
    // which happens ahead of the context because it is declared later.
    dc.SelectObject(old);
    CDib back;
    ASSERT_TRUE(back.FromBitmap(bitmap));
    EXPECT_EQ(back.GetWidth(), 64);
    EXPECT_EQ(back.GetPixel(4, 4), RGB(255, 0, 0));
}

TEST(Picture, ImageListsDrawWithTransparencyAndDisabled)
{
    CDib strip;
    strip.Create(32, 16, RGB(255, 0, 255));  // magenta is the transparent colour
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) {
            // Image 0 gets a black square and image 1, sixteen pixels to the right, a blue one;
            // each covers 4 to 11 within its own cell.
            strip.GetRow(y)[x] = 0xFF000000u;
            strip.GetRow(y)[x + 16] = 0xFF0000FFu;
        }
    CBitmap bitmap;
    bitmap.Attach(strip.CreateBitmap());
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
    // Add cuts the 32-pixel strip into 16-pixel cells and returns the index of the first, so one
    // call gives index 0 and a count of 2.
    EXPECT_EQ(list.Add(&bitmap, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(40, 20, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
    EXPECT_TRUE(list.Draw(&dc, 1, CPoint(0, 0), ILD_NORMAL));
    EXPECT_EQ(dc.GetPixel(8, 8), RGB(0, 0, 255));
    // This cell pixel is magenta, so the white background must show through.
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 255, 255));
    EXPECT_TRUE(list.DrawDisabled(&dc, 0, CPoint(20, 0)));
    // Drawn at x = 20, target (28, 8) is pixel (8, 8) of image 0, inside the black square that
    // takes the shadow colour.
    EXPECT_EQ(dc.GetPixel(28, 8), GetSysColor(COLOR_3DSHADOW));
    EXPECT_FALSE(list.Draw(&dc, 5, CPoint(0, 0), ILD_NORMAL));
    dc.SelectObject(old);
}

TEST(Picture, RecordedPicturesPlayBackScaled)
{
    CMetaFileDC meta;
    CRect frame(0, 0, 2540, 2540);  // one inch square in hundredths of a millimetre
    CDC ref;
    ref.CreateCompatibleDC(nullptr);
    ASSERT_TRUE(meta.CreateEnhanced(&ref, nullptr, &frame, nullptr));
    int ppi = ref.GetDeviceCaps(LOGPIXELSX);
    meta.FillSolidRect(0, 0, ppi / 2, ppi, RGB(255, 0, 0));
    // The width is what the first half left over, so an odd resolution leaves no gap: 97 splits
    // into 48 and 49.
    meta.FillSolidRect(ppi / 2, 0, ppi - ppi / 2, ppi, RGB(0, 0, 255));
    // Text recorded in black on the red half.
    CFont font;
    LOGFONT lf{};
    // A quarter of an inch, about 25 rows once the inch is played into 100.
    lf.lfHeight = -ppi / 4;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    meta.SelectObject(&font);
    meta.SetBkMode(TRANSPARENT);
    meta.TextOut(2, ppi / 2, "III", 3);
    // Takes the font out of the recording context before the font object is destroyed.
    meta.SelectStockObject(SYSTEM_FONT);
    HENHMETAFILE picture = meta.CloseEnhanced();
    ASSERT_NE(picture, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(200, 100, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
    CRect where(0, 0, 200, 100);
    EXPECT_TRUE(dc.PlayMetaFile(picture, &where));
    EXPECT_EQ(dc.GetPixel(50, 50), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(150, 50), RGB(0, 0, 255));
    int dark = 0;
    for (int y = 50; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            dark += GetRValue(dc.GetPixel(x, y)) < 64;
    EXPECT_GT(dark, 20);
    dc.SelectObject(old);
    EXPECT_TRUE(DeleteEnhMetaFile(picture));
    // The first call ended the handle's life; a second one must report failure.
    EXPECT_FALSE(DeleteEnhMetaFile(picture));
}

TEST(Picture, RegionsCombineAndTest)
{
    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into a region that already exists, so an empty one is made first.
    c.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    c.GetRgnBox(&box);
    // Right and bottom edges are exclusive: a covers 0 to 9 and b covers 5 to 14, which share 5 to
    // 9.
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(c.PtInRegion(12, 12));
    // (12, 2) lies in the bounding box of the union but in neither square, so a test against the
    // box alone would fail here.
    EXPECT_FALSE(c.PtInRegion(12, 2));
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(c.PtInRegion(7, 7));
    EXPECT_EQ(c.CombineRgn(&a, &a, RGN_XOR), NULLREGION);
    POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
    CRgn poly;
    poly.CreatePolygonRgn(tri, 3, ALTERNATE);
    EXPECT_TRUE(poly.PtInRegion(2, 2));
    // The slanted side is x + y = 20. (18, 18) is inside the triangle's box but beyond that side.
    EXPECT_FALSE(poly.PtInRegion(18, 18));
    CRect r(1, 1, 3, 3);
    EXPECT_TRUE(poly.RectInRegion(&r));
}

}  // namespace

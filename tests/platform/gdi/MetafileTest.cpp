// Metafiles that users keep: a WMF and an EMF made here record by record are played into
// a bitmap; unknown records are skipped and damaged files never crash.
#include "platform/gdi/DC.h"
#include "platform/gdi/Metafile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Bytes {
    std::vector<BYTE> b;
    void W(uint16_t v)
    {
        b.push_back(BYTE(v));
        b.push_back(BYTE(v >> 8));
    }
    void D(uint32_t v)
    {
        W(uint16_t(v));
        W(uint16_t(v >> 16));
    }
    void SetD(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = BYTE(v >> (8 * i));
    }
};

// Left half red, drawn with a solid brush and no pen, plus a record nobody knows.
std::vector<BYTE> MakeWmf()
{
    Bytes f;
    f.D(0x9AC6CDD7u);
    f.W(0);
    f.W(0), f.W(0), f.W(100), f.W(100);  // bounds
    f.W(100);                            // units per inch
    f.D(0);
    f.W(0);
    f.W(1), f.W(9), f.W(0x0300), f.D(0), f.W(2), f.D(8), f.W(0);
    f.D(7), f.W(0x02FC), f.W(BS_SOLID), f.W(0x00FF), f.W(0x0000), f.W(0);  // red brush
    f.D(4), f.W(0x012D), f.W(0);
    f.D(8), f.W(0x02FA), f.W(PS_NULL), f.W(0), f.W(0), f.W(0), f.W(0);  // no pen
    f.D(4), f.W(0x012D), f.W(1);
    f.D(5), f.W(0x0999), f.W(1), f.W(2);                     // unknown
    f.D(7), f.W(0x041B), f.W(100), f.W(50), f.W(0), f.W(0);  // rectangle b r t l
    f.D(3), f.W(0);
    return f.b;
}

// Right half blue, one inch square at 96 pixels per inch.
std::vector<BYTE> MakeEmf()
{
    Bytes f;
    f.D(1), f.D(88);
    f.D(0), f.D(0), f.D(95), f.D(95);      // bounds
    f.D(0), f.D(0), f.D(2540), f.D(2540);  // frame, hundredths of a millimetre
    f.D(0x464D4520u), f.D(0x10000), f.D(0), f.D(0);
    f.W(2), f.W(0);
    f.D(0), f.D(0), f.D(0);
    f.D(960), f.D(960), f.D(254), f.D(254);  // device pixels and millimetres
    f.D(39), f.D(24), f.D(1), f.D(BS_SOLID), f.D(RGB(0, 0, 255)), f.D(0);
    f.D(37), f.D(12), f.D(1);
    f.D(37), f.D(12), f.D(0x80000000u | NULL_PEN);
    f.D(3), f.D(28 + 8), f.D(0), f.D(0), f.D(0), f.D(0), f.D(0xFFFFFFFFu), f.D(0), f.D(0);  // absurd count
    f.D(43), f.D(24), f.D(48), f.D(0), f.D(96), f.D(96);
    f.D(14), f.D(20), f.D(0), f.D(16), f.D(20);
    f.SetD(48, uint32_t(f.b.size()));
    return f.b;
}

struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(200, 200, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 200, 200, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(old); }
};

TEST(Metafile, WindowsMetafilePlaysScaled)
{
    std::vector<BYTE> wmf = MakeWmf();
    CString error;
    HENHMETAFILE picture = LoadMetafileData(wmf.data(), wmf.size(), &error);
    ASSERT_NE(picture, nullptr) << error.GetString();
    RECT frame{};
    ASSERT_TRUE(GetEnhMetaFileFrame(picture, &frame));
    EXPECT_NEAR(frame.right - frame.left, 2540, 30);
    Canvas c;
    CRect where(0, 0, 200, 200);
    ASSERT_TRUE(c.dc.PlayMetaFile(picture, &where));
    EXPECT_EQ(c.dc.GetPixel(50, 100), RGB(255, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(150, 100), RGB(255, 255, 255));
    DeleteEnhMetaFile(picture);
}

TEST(Metafile, EnhancedMetafilePlaysScaled)
{
    std::vector<BYTE> emf = MakeEmf();
    CString error;
    HENHMETAFILE picture = LoadMetafileData(emf.data(), emf.size(), &error);
    ASSERT_NE(picture, nullptr) << error.GetString();
    Canvas c;
    CRect where(0, 0, 200, 200);
    ASSERT_TRUE(c.dc.PlayMetaFile(picture, &where));
    EXPECT_EQ(c.dc.GetPixel(150, 100), RGB(0, 0, 255));
    EXPECT_EQ(c.dc.GetPixel(50, 100), RGB(255, 255, 255));
    DeleteEnhMetaFile(picture);
}

// An EMF with a polygon and a line of text written through a font it creates.
std::vector<BYTE> MakeEmfWithText()
{
    Bytes f;
    f.D(1), f.D(88);
    f.D(0), f.D(0), f.D(95), f.D(95);
    f.D(0), f.D(0), f.D(2540), f.D(2540);
    f.D(0x464D4520u), f.D(0x10000), f.D(0), f.D(0);
    f.W(3), f.W(0);
    f.D(0), f.D(0), f.D(0);
    f.D(960), f.D(960), f.D(254), f.D(254);
    // Font: LOGFONTW of 92 bytes after the index.
    size_t start = f.b.size();
    f.D(82), f.D(0), f.D(2);
    f.D(uint32_t(-30)), f.D(0), f.D(0), f.D(0), f.D(700);
    f.b.insert(f.b.end(), {0, 0, 0, 0, 0, 0, 0, 0});
    const char16_t face[32] = u"Arial";
    for (char16_t c : face)
        f.W(uint16_t(c));
    f.SetD(start + 4, uint32_t(f.b.size() - start));
    f.D(37), f.D(12), f.D(2);
    f.D(37), f.D(12), f.D(0x80000000u | BLACK_BRUSH);
    f.D(37), f.D(12), f.D(0x80000000u | NULL_PEN);
    f.D(86), f.D(28 + 12), f.D(0), f.D(0), f.D(0), f.D(0), f.D(3);  // POLYGON16
    f.W(0), f.W(60), f.W(20), f.W(60), f.W(0), f.W(95);
    f.D(18), f.D(12), f.D(TRANSPARENT);
    // EXTTEXTOUTW "Hi" at (10, 10).
    start = f.b.size();
    f.D(84), f.D(0);
    f.D(0), f.D(0), f.D(0), f.D(0);  // bounds
    f.D(1), f.D(0), f.D(0);          // graphics mode, scales
    f.D(10), f.D(10), f.D(2);        // reference, characters
    size_t offStringAt = f.b.size();
    f.D(0), f.D(0), f.D(0), f.D(0), f.D(0), f.D(0), f.D(0);  // offString, options, rectangle, offDx
    f.SetD(offStringAt, uint32_t(f.b.size() - start));
    f.W(u'H'), f.W(u'i');
    f.SetD(start + 4, uint32_t(f.b.size() - start));
    f.D(14), f.D(20), f.D(0), f.D(16), f.D(20);
    f.SetD(48, uint32_t(f.b.size()));
    return f.b;
}

TEST(Metafile, PolygonsAndTextPlay)
{
    std::vector<BYTE> emf = MakeEmfWithText();
    CString error;
    HENHMETAFILE picture = LoadMetafileData(emf.data(), emf.size(), &error);
    ASSERT_NE(picture, nullptr) << error.GetString();
    Canvas c;
    CRect where(0, 0, 192, 192);
    ASSERT_TRUE(c.dc.PlayMetaFile(picture, &where));
    EXPECT_EQ(c.dc.GetPixel(10, 170), RGB(0, 0, 0));  // inside the triangle
    EXPECT_EQ(c.dc.GetPixel(180, 170), RGB(255, 255, 255));
    int ink = 0;
    for (int y = 20; y < 90; ++y)
        for (int x = 20; x < 100; ++x)
            ink += c.dc.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(ink, 50);  // the text, drawn twice its recorded size
    DeleteEnhMetaFile(picture);
}

TEST(Metafile, WorldTransformsScaleAndTurnShapes)
{
    // The blue rectangle of the right half, drawn through a transform that halves it and
    // moves it to the bottom left.
    std::vector<BYTE> emf = MakeEmf();
    Bytes xf;
    xf.D(35), xf.D(32);
    float m[6] = {0.5f, 0, 0, 0.5f, -24, 48};
    for (float v : m) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        xf.D(bits);
    }
    // Inserted just before the rectangle record (the last two records are 24 and 20 bytes).
    emf.insert(emf.end() - 24 - 20, xf.b.begin(), xf.b.end());
    Bytes fix{emf};
    fix.SetD(48, uint32_t(emf.size()));
    HENHMETAFILE picture = LoadMetafileData(fix.b.data(), fix.b.size(), nullptr);
    ASSERT_NE(picture, nullptr);
    Canvas c;
    CRect where(0, 0, 192, 192);
    ASSERT_TRUE(c.dc.PlayMetaFile(picture, &where));
    EXPECT_EQ(c.dc.GetPixel(20, 150), RGB(0, 0, 255));
    EXPECT_EQ(c.dc.GetPixel(150, 50), RGB(255, 255, 255));
    EXPECT_EQ(c.dc.GetPixel(150, 150), RGB(255, 255, 255));
    DeleteEnhMetaFile(picture);
}

// An EMF header of 96 x 96 device pixels that the records after it draw on.
Bytes EmfHeader(uint16_t handles)
{
    Bytes f;
    f.D(1), f.D(88);
    f.D(0), f.D(0), f.D(95), f.D(95);
    f.D(0), f.D(0), f.D(2540), f.D(2540);
    f.D(0x464D4520u), f.D(0x10000), f.D(0), f.D(0);
    f.W(handles), f.W(0);
    f.D(0), f.D(0), f.D(0);
    f.D(960), f.D(960), f.D(254), f.D(254);
    return f;
}

std::vector<BYTE> EmfEnd(Bytes f)
{
    f.D(14), f.D(20), f.D(0), f.D(16), f.D(20);
    f.SetD(48, uint32_t(f.b.size()));
    return f.b;
}

// A blit without a source (a pattern fill) at a position and extent near the ends of the
// 32-bit range.
std::vector<BYTE> EmfPatternBlit(int32_t x, int32_t y, int32_t cx, int32_t cy)
{
    Bytes f = EmfHeader(1);
    f.D(76), f.D(100);
    f.D(0), f.D(0), f.D(0), f.D(0);  // bounds
    f.D(uint32_t(x)), f.D(uint32_t(y)), f.D(uint32_t(cx)), f.D(uint32_t(cy));
    f.D(BLACKNESS);
    f.D(0), f.D(0);              // source position
    for (int i = 0; i < 6; ++i)  // source transform
        f.D(0);
    f.D(0), f.D(0);                  // background colour, usage
    f.D(0), f.D(0), f.D(0), f.D(0);  // no bitmap
    return EmfEnd(f);
}

// Text whose character widths add up beyond the 32-bit range, centred on its reference.
std::vector<BYTE> EmfTextOfHugeWidths()
{
    Bytes f = EmfHeader(1);
    f.D(22), f.D(12), f.D(TA_CENTER);  // SETTEXTALIGN
    size_t start = f.b.size();
    f.D(84), f.D(0);
    f.D(0), f.D(0), f.D(0), f.D(0);
    f.D(1), f.D(0), f.D(0);
    f.D(10), f.D(10), f.D(3);
    size_t offsetsAt = f.b.size();
    f.D(0), f.D(0), f.D(0), f.D(0), f.D(0), f.D(0), f.D(0);
    f.SetD(offsetsAt, uint32_t(f.b.size() - start));
    f.W(u'a'), f.W(u'b'), f.W(u'c'), f.W(0);
    f.SetD(offsetsAt + 24, uint32_t(f.b.size() - start));
    for (int i = 0; i < 3; ++i)
        f.D(0x7FFFFFFFu);
    f.SetD(start + 4, uint32_t(f.b.size() - start));
    return EmfEnd(f);
}

// A pixel set through a mapping that puts it far beyond the range of an int, at device x
// 9.98e9 (and, for the check that the mapping is played, one at device x 100).
std::vector<BYTE> EmfPixelThroughAMapping(int32_t x)
{
    Bytes f = EmfHeader(1);
    f.D(17), f.D(12), f.D(MM_ANISOTROPIC);                           // SETMAPMODE
    f.D(9), f.D(16), f.D(1), f.D(1);                                 // SETWINDOWEXTEX
    f.D(11), f.D(16), f.D(5), f.D(5);                                // SETVIEWPORTEXTEX
    f.D(15), f.D(20), f.D(uint32_t(x)), f.D(10), f.D(RGB(0, 0, 0));  // SETPIXELV
    return EmfEnd(f);
}

// An arc about a centre whose distance to the radius passes the ends of the 32-bit range.
std::vector<BYTE> EmfAngleArc(int32_t x, int32_t y, uint32_t radius)
{
    Bytes f = EmfHeader(1);
    const float start = 0, sweep = 270;
    uint32_t startBits, sweepBits;
    std::memcpy(&startBits, &start, 4);
    std::memcpy(&sweepBits, &sweep, 4);
    f.D(41), f.D(28), f.D(uint32_t(x)), f.D(uint32_t(y)), f.D(radius), f.D(startBits), f.D(sweepBits);
    return EmfEnd(f);
}

// An arc drawn on from the current position, in a box as large as the 32-bit range.
std::vector<BYTE> EmfArcToOfTheWholeRange()
{
    Bytes f = EmfHeader(1);
    f.D(55), f.D(40);
    f.D(0x80000000u), f.D(0x80000000u), f.D(0x7FFFFFFFu), f.D(0x7FFFFFFFu);  // box
    f.D(0x7FFFFFFFu), f.D(0), f.D(0), f.D(0x7FFFFFFFu);                      // start, end
    return EmfEnd(f);
}

// Positions and widths from a crafted file are summed without overflow and kept within the
// device: a fill reaching past the end of the range still covers what lies inside it. Points,
// arcs and pixels beyond the range become device coordinates only within it (no int overflows,
// no double beyond an int; the sanitizer build checks both).
TEST(Metafile, CoordinatesAtTheEndsOfTheRangeStayInTheDevice)
{
    struct Case {
        const char* what;
        std::vector<BYTE> emf;
        COLORREF at100;  // the colour drawn in the middle of the canvas
    } cases[] = {
        {"fill from inside to past the range", EmfPatternBlit(10, 10, 0x7FFFFFFF, 0x7FFFFFFF), RGB(0, 0, 0)},
        {"fill from past the range to past the range", EmfPatternBlit(0x7FFFFF00, 0x7FFFFF00, 0x7FFFFF00, 0x7FFFFF00),
         RGB(255, 255, 255)},
        {"fill from below the range to inside",
         EmfPatternBlit(-0x7FFFFFFF - 1, -0x7FFFFFFF - 1, 0x7FFFFFFF, 0x7FFFFFFF), RGB(255, 255, 255)},
        {"text of huge widths", EmfTextOfHugeWidths(), RGB(255, 255, 255)},
        {"a pixel mapped to device x 100", EmfPixelThroughAMapping(10), RGB(0, 0, 0)},
        {"a pixel mapped to device x 9.98e9", EmfPixelThroughAMapping(998000000), RGB(255, 255, 255)},
        {"an arc whose centre less its radius passes the lowest int", EmfAngleArc(-0x7FFFFFFF, 50, 100),
         RGB(255, 255, 255)},
        {"an arc whose centre and radius pass the highest int", EmfAngleArc(0x7FFFFF00, -0x7FFFFF00, 0x7FFFFFFF),
         RGB(255, 255, 255)},
        {"an arc to, in a box of the whole range", EmfArcToOfTheWholeRange(), RGB(255, 255, 255)},
    };
    for (const Case& k : cases) {
        CString error;
        HENHMETAFILE picture = LoadMetafileData(k.emf.data(), k.emf.size(), &error);
        ASSERT_NE(picture, nullptr) << k.what << ": " << error.GetString();
        Canvas c;
        CRect where(0, 0, 192, 192);
        EXPECT_TRUE(c.dc.PlayMetaFile(picture, &where)) << k.what;
        EXPECT_EQ(c.dc.GetPixel(100, 100), k.at100) << k.what;
        DeleteEnhMetaFile(picture);
    }
}

TEST(Metafile, DamagedMetafilesNeverCrash)
{
    for (const std::vector<BYTE>& good : {MakeWmf(), MakeEmf(), MakeEmfWithText(), EmfTextOfHugeWidths()}) {
        for (size_t keep = 0; keep < good.size(); ++keep) {
            HENHMETAFILE picture = LoadMetafileData(good.data(), keep, nullptr);
            if (picture) {
                Canvas c;
                CRect where(0, 0, 200, 200);
                c.dc.PlayMetaFile(picture, &where);
                DeleteEnhMetaFile(picture);
            }
        }
        // Every byte in turn set to 0xFF.
        for (size_t i = 0; i < good.size(); ++i) {
            std::vector<BYTE> bad = good;
            bad[i] = 0xFF;
            HENHMETAFILE picture = LoadMetafileData(bad.data(), bad.size(), nullptr);
            if (picture)
                DeleteEnhMetaFile(picture);
        }
    }
    CString error;
    const char text[] = "not a metafile at all, just some words";
    EXPECT_EQ(LoadMetafileData(text, sizeof text, &error), nullptr);
    EXPECT_FALSE(error.IsEmpty());
}

}  // namespace

// Placing and tiling pictures, their sizes at a resolution, and window backgrounds.
#include "platform/gdi/DC.h"
#include "platform/gdi/Picture.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/Image.h"
#include "ui/ImageWnd.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

TEST(ImageTest, PositionRectInRectByCompassCode)
{
    struct Case {
        int position;
        RECT expected;
    };
    // A 20 x 10 rectangle in (0, 0, 100, 50) with margins 4 and 2.
    const Case cases[] = {
        {0, {42, 21, 62, 31}}, {1, {42, 2, 62, 12}},   {2, {42, 38, 62, 48}}, {3, {76, 21, 96, 31}},
        {4, {4, 21, 24, 31}},  {5, {76, 2, 96, 12}},   {6, {4, 2, 24, 12}},   {7, {76, 38, 96, 48}},
        {8, {4, 38, 24, 48}},  {99, {42, 21, 62, 31}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRect(PositionRectInRect(20, 10, 0, 0, 100, 50, 4, 2, c.position)), CRect(c.expected)) << c.position;
    // Too big: cut to the room there is.
    EXPECT_EQ(CRect(PositionRectInRect(500, 500, 0, 0, 100, 50, 0, 0, 0)), CRect(0, 0, 100, 50));
}

// Records where the picture was drawn instead of drawing it.
class CRecordingImage : public CImage {
public:
    mutable std::vector<CRect> drawn;
    void Draw(CDC*, const RECT& rect, const RECT*, POINT) const override { drawn.emplace_back(rect); }
    void MakePicture(int w, int h)
    {
        CDib dib;
        dib.Create(w, h);
        dib.m_dpiX = dib.m_dpiY = 96;
        SetBitmap(dib);
    }
};

TEST(ImageTest, SizesAtAResolution)
{
    CRecordingImage image;
    EXPECT_EQ(image.GetPixelSize(96, 96), CSize(1, 1));  // no picture
    image.MakePicture(96, 48);
    EXPECT_EQ(image.GetPixelSize(96, 96), CSize(96, 48));
    EXPECT_EQ(image.GetPixelSize(300, 150), CSize(300, 75));
    EXPECT_NEAR(image.GetWidthMM(), 25.4, 1e-9);
}

TEST(ImageTest, DrawPlacedOnceAndTiled)
{
    CRecordingImage image;
    image.MakePicture(10, 10);
    const RECT target{0, 0, 25, 25};
    // Once, at the south-east corner, moved by the offset.
    image.DrawPlaced(nullptr, target, nullptr, CSize(10, 10), 7, 0, FALSE, POINT{1, 2});
    ASSERT_EQ(image.drawn.size(), 1u);
    EXPECT_EQ(image.drawn[0], CRect(16, 17, 26, 27));

    // Whole tiles only: around the centred first tile (7, 7) every other copy sticks out.
    image.drawn.clear();
    image.DrawPlaced(nullptr, target, nullptr, CSize(10, 10), 0, 1, FALSE, POINT{0, 0});
    ASSERT_EQ(image.drawn.size(), 1u);
    EXPECT_EQ(image.drawn[0], CRect(7, 7, 17, 17));
    image.drawn.clear();
    image.DrawPlaced(nullptr, RECT{0, 0, 30, 30}, nullptr, CSize(10, 10), 0, 1, FALSE, POINT{0, 0});
    EXPECT_EQ(image.drawn.size(), 9u);
    // Every tile that meets the target, each whole.
    image.drawn.clear();
    image.DrawPlaced(nullptr, target, nullptr, CSize(10, 10), 0, 2, FALSE, POINT{0, 0});
    EXPECT_EQ(image.drawn.size(), 9u);
    EXPECT_EQ(image.drawn.front(), CRect(-3, -3, 7, 7));

    // The form's name for it: the origin and the extra offset add up.
    image.drawn.clear();
    image.DrawTiled(nullptr, target, target, POINT{1, 0}, CSize(10, 10), 7, 0, FALSE, POINT{0, 2});
    ASSERT_EQ(image.drawn.size(), 1u);
    EXPECT_EQ(image.drawn[0], CRect(16, 17, 26, 27));

    // Fitted: the largest that keeps the proportions; a size that is not positive draws nothing.
    image.MakePicture(20, 10);
    image.drawn.clear();
    image.DrawPlaced(nullptr, RECT{0, 0, 100, 100}, nullptr, CSize(20, 10), 0, 0, TRUE, POINT{0, 0});
    ASSERT_EQ(image.drawn.size(), 1u);
    EXPECT_EQ(image.drawn[0], CRect(0, 25, 100, 75));
    image.drawn.clear();
    image.DrawPlaced(nullptr, target, nullptr, CSize(0, 10), 0, 2, FALSE, POINT{0, 0});
    image.DrawPlaced(nullptr, target, nullptr, CSize(10, -1), 0, 0, FALSE, POINT{0, 0});
    EXPECT_TRUE(image.drawn.empty());
    // An empty picture that is fitted takes the target's size.
    CRecordingImage empty;
    empty.DrawPlaced(nullptr, target, nullptr, CSize(1, 1), 0, 0, TRUE, POINT{0, 0});
    ASSERT_EQ(empty.drawn.size(), 1u);
    EXPECT_EQ(empty.drawn[0], CRect(target));
}

TEST(ImageTest, BackgroundIsButtonFaceWithThePictureInItsCorner)
{
    CDib red;
    ASSERT_TRUE(red.Create(20, 20, RGB(200, 0, 0)));
    red.m_dpiX = red.m_dpiY = g_nScreenPPIX;
    CImage picture;
    picture.SetBitmap(red);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(100, 80, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    CBackgroundImageMixin background;
    // Position 7 (south-east), no tiling, not fitted, a quarter of the client size.
    ASSERT_TRUE(background.AddImage(&picture, 7, 0, 0, 0, 0, 0.25));
    EXPECT_TRUE(background.EraseBackground(&dc));
    EXPECT_EQ(dc.GetPixel(5, 5), GetToolkitSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dc.GetPixel(90, 70), RGB(200, 0, 0));
    EXPECT_EQ(dc.GetPixel(70, 70), GetToolkitSysColor(COLOR_BTNFACE));
    dc.SelectObject(old);

    for (int i = 1; i < CBackgroundImageMixin::MAX_IMAGES; ++i)
        EXPECT_TRUE(background.AddImage(&picture, 0));
    EXPECT_FALSE(background.AddImage(&picture, 0));
}

TEST(ImageTest, ImageWindowShowsAFileOnItsColour)
{
    CImageWnd wnd;
    EXPECT_FALSE(wnd.SetPicture("/no/such/picture.png", RGB(0, 0, 255)));
    EXPECT_TRUE(wnd.GetImage().IsEmpty());
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(40, 40, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    wnd.DrawPicture(&dc, RECT{0, 0, 40, 40});
    EXPECT_EQ(dc.GetPixel(20, 20), RGB(0, 0, 255));
    dc.SelectObject(old);
}

// A stored name is opened only when it names an ordinary file: a pipe or a folder is refused at
// once (a pipe would block the window), and backslash separators are read as slashes.
TEST(ImageTest, ImageWindowOpensOnlyOrdinaryFiles)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "imagewnd-test").string();
    std::filesystem::create_directories(folder);
    const std::string fifo = folder + "/pipe.png";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CImageWnd wnd;
    EXPECT_FALSE(wnd.SetPicture(fifo.c_str()));
    EXPECT_EQ(wnd.GetError(), "the picture file cannot be opened (Is a named pipe (FIFO), not an ordinary file)");
    EXPECT_FALSE(wnd.SetPicture(folder.c_str()));
    EXPECT_EQ(wnd.GetError(), "the picture file cannot be opened (Is a directory)");
    // A picture written here and named with backslashes is found.
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 4));
    CString error;
    ASSERT_TRUE(SavePictureFile((folder + "/pic.png").c_str(), EPictureFormat::Png, dib, &error, 95, 24))
        << error.GetString();
    std::string backslashed = folder + "/pic.png";
    for (char& c : backslashed)
        if (c == '/')
            c = '\\';
    EXPECT_TRUE(wnd.SetPicture(backslashed.c_str())) << wnd.GetError().GetString();
    std::filesystem::remove_all(folder);
}

}  // namespace

// Protected pictures: a wrapped picture file reads as the picture it holds, from memory and
// from a file; every damaged copy is refused with a reason.
#include "platform/gdi/Image.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/ProtectedPicture.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

std::vector<BYTE> ProtectedPng()
{
    CDib dib;
    EXPECT_TRUE(dib.Create(7, 5, RGB(10, 200, 30)));
    std::vector<BYTE> png;
    CString error;
    EXPECT_TRUE(SavePictureData(png, EPictureFormat::Png, dib, &error));
    std::vector<BYTE> wrapped;
    WrapProtectedPicture(png.data(), png.size(), wrapped);
    return wrapped;
}

}  // namespace

TEST(ProtectedPicture, ReadsAsThePictureInside)
{
    const std::vector<BYTE> tgf = ProtectedPng();
    EXPECT_EQ(PictureFormatFromData(tgf.data(), tgf.size()), EPictureFormat::Unknown);  // not plain PNG
    CDib dib;
    CString error;
    ASSERT_TRUE(LoadPictureData(tgf.data(), tgf.size(), dib, &error)) << (LPCTSTR)error;
    EXPECT_EQ(dib.GetWidth(), 7);
    EXPECT_EQ(dib.GetPixel(6, 4), RGB(10, 200, 30));

    const char* dir = std::getenv("TMPDIR");
    const std::string path = std::string(dir ? dir : "/tmp") + "/picture.tgf";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tgf.data()), std::streamsize(tgf.size()));
    CImage image;
    ASSERT_TRUE(image.LoadFromFile(path.c_str(), &error)) << (LPCTSTR)error;
    EXPECT_EQ(image.GetPixelSize(96, 96).cx, 7);
}

TEST(ProtectedPicture, DamagedCopiesAreRefused)
{
    const std::vector<BYTE> tgf = ProtectedPng();
    auto refused = [](const std::vector<BYTE>& bytes) {
        CDib dib;
        CString error;
        const BOOL ok = LoadPictureData(bytes.data(), bytes.size(), dib, &error);
        return !ok && !error.IsEmpty() && dib.IsNull();
    };
    for (size_t n = 1; n < tgf.size(); ++n)
        EXPECT_TRUE(refused(std::vector<BYTE>(tgf.begin(), tgf.begin() + std::ptrdiff_t(n)))) << "cut at " << n;
    for (size_t i = 0; i < tgf.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<BYTE> copy = tgf;
            copy[i] ^= BYTE(1 << bit);
            if (i < 8)
                continue;  // a broken signature is simply not a picture; checked below
            EXPECT_TRUE(refused(copy)) << "byte " << i << " bit " << bit;
        }
    std::vector<BYTE> longer = tgf;
    longer.push_back(0);
    EXPECT_TRUE(refused(longer));
    std::vector<BYTE> noSignature = tgf;
    noSignature[0] ^= 1;
    EXPECT_TRUE(refused(noSignature));

    // A protected picture wrapped once more is not read.
    std::vector<BYTE> twice;
    WrapProtectedPicture(tgf.data(), tgf.size(), twice);
    EXPECT_TRUE(refused(twice));
}

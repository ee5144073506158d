// The pictures forms show are read once for all who show them, also from a path written with
// Windows' backslashes between its folders.
#include "platform/base/FileSystem.h"
#include "platform/gdi/Picture.h"

#include "typeset/PictureCache.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(PictureCache, APathWithBackslashesBetweenItsFoldersIsRead)
{
    const CString folder = JoinPath(std::getenv("TMPDIR"), "SamplePictures");
    ASSERT_TRUE(CreateFolder(folder));
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 3, RGB(10, 20, 30)));
    const CString file = JoinPath(folder, "Radu.png");
    ASSERT_TRUE(SavePictureFile(file, EPictureFormat::Png, dib, nullptr));

    CPictureCacheRef plain, windows, missing;
    EXPECT_TRUE(plain.Load(file));
    EXPECT_TRUE(windows.Load(CString(std::getenv("TMPDIR")) + "\\SamplePictures\\Radu.png"));
    ASSERT_NE(windows.GetImage(), nullptr);
    EXPECT_FALSE(missing.Load(CString(std::getenv("TMPDIR")) + "\\SamplePictures\\Other.png"));
    EXPECT_EQ(missing.GetImage(), nullptr);
}

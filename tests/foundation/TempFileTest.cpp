/*
 * Checks that two live CTempFile objects have different files with the right extensions, and that
 * both files are gone once the objects leave their scope.
 */
#include "platform/base/FileSystem.h"

#include "foundation/TempFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(TempFile, UniqueFilesThatGoWithTheirObject)
{
    CString first, second;
    {
        CTempFile a;
        CTempFile b("pag");
        // Kept outside the block, because the deletion can be seen only after the destructors have
        // run.
        first = a.GetFilePath();
        second = b.GetFilePath();
        EXPECT_NE(first, second);
        EXPECT_EQ(GetPathExtension(first), "tmp");
        EXPECT_EQ(GetPathExtension(second), "pag");
        struct stat st;
        ASSERT_EQ(stat(first, &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        a.GetFile().Write("page", 4);  // through the descriptor that made it
        EXPECT_EQ(a.GetFile().GetLength(), 4u);
    }
    EXPECT_FALSE(PathExists(first));
    EXPECT_FALSE(PathExists(second));
}

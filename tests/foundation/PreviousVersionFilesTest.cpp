#include "platform/base/File.h"
#include "platform/base/FileSystem.h"

#include "foundation/PreviousVersionFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

CString Folder(LPCTSTR name)
{
    const CString path = JoinPath(getenv("TMPDIR"), name);
    CreateFolder(path);
    return path;
}

void Write(const CString& path, LPCTSTR text)
{
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    f.Write(text, UINT(strlen(text)));
}

CString Read(const CString& path)
{
    CFile f(path, CFile::modeRead);
    char buffer[64] = {};
    f.Read(buffer, sizeof(buffer) - 1);
    return buffer;
}

TEST(PreviousVersionFilesTest, TakenFromThePreviousVersionsFolder)
{
    const CString five = Folder("Pedivar for Cavies 5"), six = Folder("Pedivar for Cavies 6");
    Write(JoinPath(five, "cavybreeds.dat"), "breeds of 5");
    EXPECT_TRUE(ImportFileFromPreviousVersion(JoinPath(six, "cavybreeds.dat"), "/opt/none"));
    EXPECT_STREQ(Read(JoinPath(six, "cavybreeds.dat")), "breeds of 5");
    // A file that is there already stays as it is.
    Write(JoinPath(five, "cavybreeds.dat"), "changed");
    EXPECT_FALSE(ImportFileFromPreviousVersion(JoinPath(six, "cavybreeds.dat"), "/opt/none"));
    EXPECT_STREQ(Read(JoinPath(six, "cavybreeds.dat")), "breeds of 5");
    // Only a version's folder counts: "Data6" is no "... 6".
    const CString data5 = Folder("Data5"), data6 = Folder("Data6");
    Write(JoinPath(data5, "cavytitles.dat"), "titles");
    EXPECT_FALSE(ImportFileFromPreviousVersion(JoinPath(data6, "cavytitles.dat"), "/opt/none"));
    EXPECT_FALSE(FileExists(JoinPath(data6, "cavytitles.dat")));
}

TEST(PreviousVersionFilesTest, ThenBesideThePreviousPrograms)
{
    const CString program = Folder("Pedivar 6"), four = Folder("Pedivar 4"), data = Folder("plain data");
    Write(JoinPath(four, "Genetics.Txt"), "genes of 4");
    EXPECT_TRUE(ImportFileFromPreviousVersion(JoinPath(data, "Genetics.Txt"), program));
    EXPECT_STREQ(Read(JoinPath(data, "Genetics.Txt")), "genes of 4");
    const CString five = Folder("Pedivar 5");
    Write(JoinPath(five, "UserGenetics.Txt"), "genes of 5");
    Write(JoinPath(four, "UserGenetics.Txt"), "genes of 4");
    EXPECT_TRUE(ImportFileFromPreviousVersion(JoinPath(data, "UserGenetics.Txt"), program));
    EXPECT_STREQ(Read(JoinPath(data, "UserGenetics.Txt")), "genes of 5");  // the newer first
    EXPECT_FALSE(ImportFileFromPreviousVersion(JoinPath(data, "Missing.Txt"), program));
    EXPECT_FALSE(ImportFileFromPreviousVersion(JoinPath(data, "Missing.Txt"), Folder("Program6")));
}

}  // namespace

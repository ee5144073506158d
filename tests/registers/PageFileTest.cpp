/*
 * Writes page images through CPageFile to a real temporary file and reads them back by the
 * positions that Append returned. MakeImage builds images whose bytes follow from the entry
 * number, so ExpectSame can compare against a freshly built one. Besides the round trip, the tests
 * damage the file through a second handle and cap its size, to see which part Read reports and
 * what a failed Append leaves behind.
 */
#include "platform/base/TempFile.h"

#include "fields/EntryNo.h"
#include "registers/PageFile.h"

#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
CPagedEnt MakeImage(int entry, int nBackLinks, int nPacked)
{
    CPagedEnt e;
    e.nEntry = entry;
    e.nBackLinkCount = nBackLinks;
    // Each back link takes four bytes, so the array length always agrees with nBackLinkCount.
    for (int i = 0; i < nBackLinks * 4; ++i)
        e.backLinks.push_back(BYTE(entry + i));
    // The cast wraps the values: entry 77 starts at 539, stored as 27.
    for (int i = 0; i < nPacked; ++i)
        e.packed.push_back(BYTE(entry * 7 + i));
    e.dwFlags = 0x1234u + DWORD(entry);
    return e;
}

void ExpectSame(const CPagedEnt& a, const CPagedEnt& b)
{
    EXPECT_EQ(a.nEntry, b.nEntry);
    EXPECT_EQ(a.nBackLinkCount, b.nBackLinkCount);
    EXPECT_EQ(a.backLinks, b.backLinks);
    EXPECT_EQ(a.packed, b.packed);
    EXPECT_EQ(a.dwFlags, b.dwFlags);
}
}  // namespace

TEST(PageFileTest, ImagesComeBackAsWrittenAndTheFileIsPrivate)
{
    CPageFile file;
    EXPECT_FALSE(file.IsOpen());
    const CPagedEnt images[] = {MakeImage(5, 2, 40), MakeImage(ENTRY_MAX, 0, 0), MakeImage(77, 3, 1)};
    DWORD positions[3];
    CString error;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(file.Append(images[i], positions[i], error)) << error.GetString();
    EXPECT_EQ(positions[0], 0u);
    // The second image starts right after the first: a 20-byte header, two links of 4 bytes and 40
    // packed bytes make 68.
    EXPECT_EQ(positions[1], DWORD(20 + 8 + 40));
    const CString path = file.GetFilePath();
    EXPECT_TRUE(path.Find(GetPrivateTempFolder()) == 0);
    EXPECT_TRUE(path.Right(4) == ".tmp");
    struct stat st {};
    ASSERT_EQ(stat(path, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Reading backwards shows that Read goes by the given position, not by where the last access
    // ended.
    for (int i = 2; i >= 0; --i) {
        CPagedEnt back;
        CPageFile::EPart part;
        ASSERT_TRUE(file.Read(positions[i], back, part));
        EXPECT_EQ(part, CPageFile::partNone);
        ExpectSame(images[i], back);
    }
    // The path was taken beforehand because closing also removes the file, which the failing stat
    // confirms.
    file.Close();
    EXPECT_NE(stat(path, &st), 0);
}

TEST(PageFileTest, DamagedOrShortImagesAreRefusedWithThePart)
{
    CPageFile file;
    DWORD pos = 0;
    CString error;
    ASSERT_TRUE(file.Append(MakeImage(1, 1, 10), pos, error));
    CPagedEnt back;
    CPageFile::EPart part;
    // The file holds 20 + 4 + 10 = 34 bytes, so position 1000 has no header to read.
    EXPECT_FALSE(file.Read(pos + 1000, back, part));
    EXPECT_EQ(part, CPageFile::partHeader);
    // A header that claims more packed bytes than the file holds fails on them, not with a
    // huge allocation.
    CFile raw;
    ASSERT_TRUE(raw.Open(file.GetFilePath(), CFile::modeReadWrite));
    // Offset 12 of the header holds the packed size; the four bytes, low byte first, make it
    // 0x7FFFFFFF.
    raw.Seek(12, CFile::begin);
    const BYTE huge[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    raw.Write(huge, 4);
    raw.Close();
    EXPECT_FALSE(file.Read(pos, back, part));
    EXPECT_EQ(part, CPageFile::partPacked);
}

// Save rule 9 (database/FileFormat.h).
TEST(PageFileTest, AFullDiskFailsTheWriteAndKeepsEarlierImages)
{
    CPageFile file;
    DWORD first = 0;
    CString error;
    ASSERT_TRUE(file.Append(MakeImage(3, 1, 100), first, error));
    const ULONGLONG before = file.GetLength();
    {
        // The first image takes 20 + 4 + 100 = 124 bytes and the next needs as many, but the limit
        // leaves room for 30, so the write fails partway. The limit ends with this block.
        CFileSizeLimit limit(before + 30);
        DWORD pos = 0;
        EXPECT_FALSE(file.Append(MakeImage(4, 1, 100), pos, error));
        EXPECT_TRUE(error.Find("paging error[2]") == 0) << error.GetString();
    }
    EXPECT_EQ(file.GetLength(), before);
    CPagedEnt back;
    CPageFile::EPart part;
    ASSERT_TRUE(file.Read(first, back, part));
    ExpectSame(MakeImage(3, 1, 100), back);
    // Once there is room again the file goes on.
    DWORD next = 0;
    ASSERT_TRUE(file.Append(MakeImage(9, 0, 5), next, error));
    // The new image starts at the old end, so no bytes of the failed one remain in between.
    EXPECT_EQ(next, DWORD(before));
}

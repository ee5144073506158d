#include "platform/base/Exceptions.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadAll(const CString& path)
{
    CFile f(path, CFile::modeRead);
    std::string s(static_cast<size_t>(f.GetLength()), '\0');
    f.Read(s.data(), static_cast<UINT>(s.size()));
    return s;
}

int Mode(const CString& path)
{
    struct stat st;
    return stat(path, &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

TEST(TempFileTest, PrivateFolderAndFilesArePrivateAndGoAway)
{
    CString folder = GetPrivateTempFolder();
    EXPECT_EQ(folder.Find(std::getenv("TMPDIR")), 0);
    EXPECT_EQ(Mode(folder), 0700);
    EXPECT_EQ(GetPrivateTempFolder(), folder);  // one per process

    CString path;
    {
        CSecureTempFile a, b;
        a.Create("idx", "tmp");
        b.Create("idx", "tmp");
        path = a.GetFilePath();
        EXPECT_NE(path, b.GetFilePath());
        EXPECT_EQ(GetPathFolder(path), folder);
        EXPECT_EQ(GetPathExtension(path), "tmp");
        EXPECT_EQ(Mode(path), 0600);
        a.GetFile().Write("abc", 3);
        a.GetFile().SeekToBegin();
        char buf[4] = {};
        EXPECT_EQ(a.GetFile().Read(buf, 3), 3u);
        EXPECT_STREQ(buf, "abc");
    }
    EXPECT_FALSE(PathExists(path));

    // Deleted also when the code leaves by an exception.
    try {
        CSecureTempFile t;
        t.Create("../escape");
        path = t.GetFilePath();
        EXPECT_EQ(GetPathFolder(path), folder);
        throw std::runtime_error("leave");
    } catch (std::runtime_error&) {}
    EXPECT_FALSE(PathExists(path));
}

class SaveTempFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string t = std::string(std::getenv("TMPDIR")) + "/saveXXXXXX";
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        dir = t.c_str();
        target = JoinPath(dir, "cavies.pvd");
        CFile f(target, CFile::modeCreate | CFile::modeWrite);
        f.Write("old", 3);
    }
    int EntryCount()
    {
        int n = 0;
        CFileFind find;
        BOOL more = find.FindFile(JoinPath(dir, "*"));
        while (more) {
            more = find.FindNextFile();
            n += find.IsDots() ? 0 : 1;
        }
        return n;
    }
    CString dir, target;
};

// Save rules 1 and 3 (database/FileFormat.h).
TEST_F(SaveTempFileTest, CommitReplacesTheTargetKeepingItsMode)
{
    ASSERT_EQ(chmod(target, 0640), 0);
    CSaveTempFile temp;
    temp.Create(target);
    EXPECT_EQ(GetPathFolder(temp.GetFilePath()), dir);
    EXPECT_EQ(Mode(temp.GetFilePath()), 0600);
    temp.GetFile().Write("new", 3);
    EXPECT_EQ(ReadAll(target), "old");  // untouched until the commit
    temp.CommitReplace(target);
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(Mode(target), 0640);
    EXPECT_EQ(EntryCount(), 1);
}

int g_nSyncs = 0;
int CountSyncs(EFileOp op, LPCTSTR)
{
    g_nSyncs += op == EFileOp::fsync ? 1 : 0;
    return 0;
}

// Output that can be made again is renamed into place whole, without the two syncs.
TEST_F(SaveTempFileTest, ACommitWithoutSyncsStillReplacesTheTargetWhole)
{
    const FileFaultHook previous = SetFileFaultHook(&CountSyncs);
    for (const bool bSync : {true, false}) {
        g_nSyncs = 0;
        const std::string before = ReadAll(target);
        const std::string text = bSync ? "synced" : "unsynced";
        CSaveTempFile temp;
        temp.SetSync(bSync);
        temp.Create(target);
        temp.GetFile().Write(text.data(), UINT(text.size()));
        EXPECT_EQ(ReadAll(target), before);
        temp.CommitReplace(target);
        EXPECT_EQ(ReadAll(target), text);
        EXPECT_EQ(g_nSyncs, bSync ? 2 : 0) << "file and folder";
        EXPECT_EQ(EntryCount(), 1);
    }
    SetFileFaultHook(previous);
}

// Save rule 2 (database/FileFormat.h).
TEST_F(SaveTempFileTest, AFailedSaveLeavesTheOldFileIntact)
{
    try {
        CSaveTempFile temp;
        temp.Create(target);
        temp.GetFile().Write("half", 4);
        AfxThrowFileException(CFileException::diskFull, 28, target);  // as a full disk would
    } catch (CFileException&) {}
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(EntryCount(), 1);

    // A commit that cannot rename (the target is a folder) also leaves nothing behind.
    CString folderTarget = JoinPath(dir, "folder");
    ASSERT_TRUE(CreateFolder(JoinPath(folderTarget, "inside")));
    CSaveTempFile temp;
    temp.Create(folderTarget);
    temp.GetFile().Write("x", 1);
    EXPECT_THROW(temp.CommitReplace(folderTarget), CFileException);
    EXPECT_TRUE(FolderExists(JoinPath(folderTarget, "inside")));
    EXPECT_EQ(EntryCount(), 2);
}

// Save rule 8 (database/FileFormat.h).
TEST_F(SaveTempFileTest, CommitNewRefusesAnExistingTarget)
{
    CSaveTempFile temp;
    temp.Create(target);
    temp.GetFile().Write("new", 3);
    EXPECT_THROW(temp.CommitNew(target), CFileException);
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(EntryCount(), 1);

    CString other = JoinPath(dir, "other.pvd");
    CSaveTempFile second;
    second.Create(other);
    second.GetFile().Write("2", 1);
    second.CommitNew(other);
    EXPECT_EQ(ReadAll(other), "2");
    EXPECT_EQ(EntryCount(), 2);
}

}  // namespace

// What a save leaves when it cannot finish: the temporary files of killed saves are cleared by
// the next open or save, a file-size limit fails the save instead of ending the program, and a
// read-only database is never replaced.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/TempFile.h"

#include "resources/Resources.h"

#include "tests/registers/RegTestDoc.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class SaveSafetyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
};

bool Has(const std::vector<CString>& names, const char* name)
{
    return std::find(names.begin(), names.end(), CString(name)) != names.end();
}

void Touch(const CString& path)
{
    WriteFileBytes(path, {1, 2, 3});
}

// A save killed after it wrote part of its file, as by a signal: nothing of it is cleaned up.
// What earlier killed saves left stays, as when copies of the program were killed at once.
void KilledSave(const CString& path)
{
    const std::vector<BYTE> bytes = ReadFileBytes(path);
    const pid_t child = fork();
    if (child == 0) {
        CSaveTempFile temp;
        temp.Create(path, FALSE);
        temp.GetFile().Write(bytes.data(), static_cast<UINT>(bytes.size() / 2));
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(SaveSafetyTest, TheNextOpenOrSaveRemovesTheTemporaryFilesOfKilledSavesAndNothingElse)
{
    const CString folder = TempFolder("stale");
    const CString path = folder + "/cavies.pdb";
    CTestRegDoc doc;
    AddTestRecord(doc.Reg(0), 1);
    ASSERT_TRUE(doc.OnSaveDocument(path));

    KilledSave(path);
    KilledSave(path);
    ASSERT_EQ(FilesIn(folder).size(), 3u);
    // Look-alikes that are not this database's temporary files: other names, a file that is
    // not a database, and the user's own copy of the database under the older naming.
    const char* others[] = {".cavies.pdb.pv-unsaved~abc12",  ".cavies.pdb.pv-unsaved~abc1234",
                            ".cavies.pdb.pv-unsaved~abc12!", "cavies.pdb.pv-unsaved~abc123",
                            ".other.pdb.pv-unsaved~abc123",  ".cavies.pdb.pv-unsavedXabc123",
                            ".cavies.pdb.pv-unsaved~Notes1"};
    for (const char* name : others)
        Touch(folder + "/" + name);
    WriteFileBytes(folder + "/.cavies.pdb.backup", ReadFileBytes(path));
    CreateFolder(folder + "/.cavies.pdb.pv-unsaved~Dir123");
    ASSERT_EQ(symlink((folder + "/.other.pdb.pv-unsaved~abc123").GetString(),
                      (folder + "/.cavies.pdb.pv-unsaved~Lnk123").GetString()),
              0);
    // The file of a save that another copy of the program is running: held locked.
    CSaveTempFile running;
    running.Create(path);
    const CString runningName = GetPathName(running.GetFilePath());

    CTestRegDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    std::vector<CString> names = FilesIn(folder);
    EXPECT_EQ(names.size(), 1u + std::size(others) + 4u);
    EXPECT_TRUE(Has(names, "cavies.pdb"));
    EXPECT_TRUE(Has(names, runningName));
    for (const char* name : others)
        EXPECT_TRUE(Has(names, name)) << name;
    EXPECT_TRUE(Has(names, ".cavies.pdb.backup"));
    EXPECT_TRUE(Has(names, ".cavies.pdb.pv-unsaved~Dir123"));
    EXPECT_TRUE(Has(names, ".cavies.pdb.pv-unsaved~Lnk123"));

    // Once that save is gone too, a save clears its file as well.
    KilledSave(path);
    running.Discard();
    ASSERT_TRUE(back.OnSaveDocument(path));
    names = FilesIn(folder);
    EXPECT_EQ(names.size(), 1u + std::size(others) + 3u);
    for (const char* name : others)
        EXPECT_TRUE(Has(names, name)) << name;
    EXPECT_TRUE(Has(names, ".cavies.pdb.backup"));
}

// A database behind a symbolic link is saved where the link leads, and the link stays; what a
// killed save of it left beside the file goes with the next open.
TEST_F(SaveSafetyTest, ADatabaseBehindALinkIsSavedWhereTheLinkLeads)
{
    const CString folder = TempFolder("linked");
    const CString real = TempFolder("linked-real") + "/cavies.pdb";
    const CString link = folder + "/cavies.pdb";
    CTestRegDoc doc;
    AddTestRecord(doc.Reg(0), 1);
    ASSERT_TRUE(doc.OnSaveDocument(real));
    ASSERT_EQ(symlink(real.GetString(), link.GetString()), 0);
    AddTestRecord(doc.Reg(0), 2);
    ASSERT_TRUE(doc.OnSaveDocument(link));
    struct stat st;
    ASSERT_EQ(lstat(link, &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    KilledSave(link);
    EXPECT_EQ(FilesIn(GetPathFolder(real)).size(), 2u);
    CTestRegDoc back;
    ASSERT_TRUE(back.OnOpenDocument(link));
    EXPECT_EQ(back.Reg(0).GetEntCount(), 2);
    EXPECT_EQ(FilesIn(GetPathFolder(real)), std::vector<CString>{"cavies.pdb"});
    EXPECT_EQ(FilesIn(folder), std::vector<CString>{"cavies.pdb"});
}

// Run in a child: the process's file-size limit is lower than the file, and SIGXFSZ is at its
// default, as a user's shell may leave it.
TEST(SaveSafetyDeathTest, AFileSizeLimitFailsTheSaveLikeAFullDisk)
{
    PedivarRegisterResources();
    const CString folder = TempFolder("fsize");
    const CString path = folder + "/cavies.pdb";
    EXPECT_EXIT(
        {
            CTestRegDoc doc;
            AddTestRecord(doc.Reg(0), 1);
            bool ok = doc.OnSaveDocument(path);
            const std::vector<BYTE> before = ReadFileBytes(path);
            for (int i = 0; i < 200; ++i)
                AddTestRecord(doc.Reg(0), i);
            signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            CMessageBoxScript script;
            ok = ok && !doc.OnSaveDocument(path);
            ok = ok && script.GetAsked().size() == 1 &&
                 script.GetAsked()[0].text.Find("Error saving " + path + ". Failed to write to file ") == 0 &&
                 script.GetAsked()[0].text.Find(CString("(") + std::strerror(EFBIG) + ")") > 0;
            ok = ok && ReadFileBytes(path) == before && FilesIn(folder).size() == 1 && doc.IsModified();
            std::exit(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SaveSafetyTest, AReadOnlyDatabaseIsNeverReplacedAndSaysSoWhenOpened)
{
    const CString folder = TempFolder("readonly");
    const CString path = folder + "/cavies.pdb";
    CTestRegDoc doc;
    AddTestRecord(doc.Reg(0), 1);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_EQ(chmod(path, 0444), 0);
    const std::vector<BYTE> before = ReadFileBytes(path);

    CTestRegDoc back;
    {
        CMessageBoxScript script;
        ASSERT_TRUE(back.OnOpenDocument(path));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text.Find(path + " is a read only file, and so any changes you make cannot be "
                                                        "saved to this location."),
                  0);
    }
    AddTestRecord(back.Reg(0), 2);
    for (int answer : {IDNO, IDYES}) {
        CMessageBoxScript script({answer});
        EXPECT_FALSE(back.OnSaveDocument(path));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("'Save As'"), -1);
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_TRUE(back.IsModified());
        EXPECT_EQ(FilesIn(folder).size(), 1u);
    }

    // Writable again, the file opens without a word.
    ASSERT_EQ(chmod(path, 0644), 0);
    CMessageBoxScript script;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_TRUE(script.GetAsked().empty());
}
}  // namespace

// A set of files replaced whole: what a killed replacement leaves is put back from its journal,
// and a journal is believed only as the program wrote it.
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSet.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

struct FileSetTest : ::testing::Test {
    void SetUp() override
    {
        std::string t = std::string(std::getenv("TMPDIR")) + "/setXXXXXX";
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        dir = t;
        for (const char* name : {"a.txt", "b.txt"})
            WriteAll(dir + "/" + name, std::string("old ") + name);
    }
    std::string Path(const char* name) const { return dir + "/" + name; }
    std::string Journal() const { return Path(".a.txt.pv-set"); }

    // A replacement of a.txt and b.txt killed when b.txt's new file is about to take its name:
    // a.txt is new, b.txt old.
    void KilledReplacement()
    {
        const pid_t child = fork();
        if (child == 0) {
            SetFileFaultHook([](EFileOp op, LPCTSTR path) {
                if (op == EFileOp::rename && std::strstr(path, "/.b.txt.pv-unsaved~"))
                    kill(getpid(), SIGKILL);
                return 0;
            });
            CSaveFileSet set;
            for (const char* name : {"a.txt", "b.txt"}) {
                const std::string text = std::string("new ") + name;
                set.Add(Path(name).c_str()).GetFile().Write(text.data(), UINT(text.size()));
            }
            set.Commit();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        CSaveTempFile::ForgetLeftoverReadings();
        ASSERT_EQ(ReadAll(Path("a.txt")), "new a.txt");
        ASSERT_EQ(ReadAll(Path("b.txt")), "old b.txt");
        ASSERT_TRUE(PathExists(Journal().c_str()));
    }
    std::string dir;
};

// The next replacement of the set puts the killed one's old files back before it writes: given
// nothing to commit, it leaves the old set whole and nothing of the killed replacement's own.
TEST_F(FileSetTest, TheNextReplacementPutsBackWhatAKilledOneLeft)
{
    KilledReplacement();
    {
        CSaveFileSet set;
        set.Add(Path("a.txt").c_str());
        EXPECT_FALSE(set.IsLeftUnfinished());
    }
    EXPECT_EQ(ReadAll(Path("a.txt")), "old a.txt");
    EXPECT_EQ(ReadAll(Path("b.txt")), "old b.txt");
    CFileFind find;
    BOOL more = find.FindFile((dir + "/*").c_str());
    int n = 0;
    while (more) {
        more = find.FindNextFile();
        n += find.IsDots() ? 0 : 1;
    }
    EXPECT_EQ(n, 2) << "the journal, the old files' second names and the new files go";
}

// A journal that is not whole, or not the program's, is not believed: nothing is renamed or
// deleted by it, and the replacement is refused with the journal's name.
TEST_F(FileSetTest, AJournalIsBelievedOnlyAsTheProgramWroteIt)
{
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> change;
        bool unfinished;
    } cases[] = {
        {"a byte changed", [](std::string j) { return j.replace(j.find("b.txt"), 1, "c"); }, true},
        {"cut short", [](const std::string& j) { return j.substr(0, j.size() / 2); }, true},
        {"a person's file of that name", [](const std::string&) { return std::string("my notes\n"); }, false},
    };
    for (const auto& c : cases) {
        SetUp();
        KilledReplacement();
        const std::string changed = c.change(ReadAll(Journal()));
        WriteAll(Journal(), changed);
        CSaveFileSet set;
        try {
            set.Add(Path("a.txt").c_str());
            ADD_FAILURE() << c.what << ": taken";
        } catch (CFileException& e) {
            EXPECT_EQ(e.m_strFileName, Journal().c_str()) << c.what;
        }
        EXPECT_EQ(set.IsLeftUnfinished(), c.unfinished) << c.what;
        EXPECT_EQ(ReadAll(Path("a.txt")), "new a.txt") << c.what;
        EXPECT_EQ(ReadAll(Path("b.txt")), "old b.txt") << c.what;
        EXPECT_EQ(ReadAll(Journal()), changed) << c.what;
    }
}

}  // namespace

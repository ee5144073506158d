// A set of files replaced whole: what a killed replacement leaves is put back from its journal,
// and a journal is believed only as the program wrote it.
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSet.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include "tests/support/KilledAtRename.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
        ASSERT_TRUE(RunKilledAtRename("/.b.txt.pv-unsaved~", [this] {
            CSaveFileSet set;
            for (const char* name : {"a.txt", "b.txt"}) {
                const std::string text = std::string("new ") + name;
                set.Add(Path(name).c_str()).GetFile().Write(text.data(), UINT(text.size()));
            }
            set.Commit();
        }));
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
// deleted by it. A damaged one is moved aside, any other file of that name is left alone, the
// notice names it and the earlier files kept in the folder, and the replacement goes on.
TEST_F(FileSetTest, AJournalIsBelievedOnlyAsTheProgramWroteItAndNeverBlocksTheNextReplacement)
{
    const struct {
        const char* what;
        std::function<void(const std::string& journal)> change;
        CFileSetNotice::EKind kind;
        const char* aside;  // the journal's name it is moved to, or null: left in place
    } cases[] = {
        {"a byte changed",
         [](const std::string& j) {
             std::string text = ReadAll(j);
             WriteAll(j, text.replace(text.find("b.txt"), 1, "c"));
         },
         CFileSetNotice::damaged, ".a.txt.pv-set.damaged"},
        {"cut short",
         [](const std::string& j) {
             const std::string text = ReadAll(j);
             WriteAll(j, text.substr(0, text.size() / 2));
         },
         CFileSetNotice::damaged, ".a.txt.pv-set.damaged"},
        {"a person's file of that name", [](const std::string& j) { WriteAll(j, "my notes\n"); },
         CFileSetNotice::notOurs, nullptr},
        {"a link of that name",
         [](const std::string& j) {
             unlink(j.c_str());
             ASSERT_EQ(symlink("/etc/hostname", j.c_str()), 0);
         },
         CFileSetNotice::notOurs, nullptr},
    };
    for (const auto& c : cases) {
        SetUp();
        KilledReplacement();
        c.change(Journal());
        const std::string changed = ReadAll(Journal());
        {
            CSaveFileSet set;
            set.Add(Path("a.txt").c_str());
            EXPECT_FALSE(set.IsLeftUnfinished()) << c.what;
            // Nothing put back by it.
            EXPECT_EQ(ReadAll(Path("a.txt")), "new a.txt") << c.what;
            EXPECT_EQ(ReadAll(Path("b.txt")), "old b.txt") << c.what;
            ASSERT_EQ(set.GetNotices().size(), 1u) << c.what;
            const CFileSetNotice& notice = set.GetNotices()[0];
            EXPECT_EQ(notice.kind, c.kind) << c.what;
            EXPECT_EQ(notice.journal, Journal().c_str()) << c.what;
            if (c.aside) {
                EXPECT_EQ(notice.movedTo, Path(c.aside).c_str()) << c.what;
                EXPECT_EQ(ReadAll(Path(c.aside)), changed) << c.what;
                EXPECT_FALSE(PathExists(Journal().c_str())) << c.what;
            } else {
                EXPECT_TRUE(notice.movedTo.IsEmpty()) << c.what;
                EXPECT_EQ(notice.usedInstead, Path(".a.txt.pv-set-2").c_str()) << c.what;
                EXPECT_EQ(ReadAll(Journal()), changed) << c.what;
            }
            // The killed replacement kept both old files before it renamed any.
            ASSERT_EQ(notice.kept.size(), 2u) << c.what;
            for (size_t i = 0; i < 2; ++i) {
                const char* name = i == 0 ? "a.txt" : "b.txt";
                EXPECT_EQ(notice.kept[i].second, name) << c.what;
                EXPECT_EQ(ReadAll(notice.kept[i].first.GetString()), std::string("old ") + name) << c.what;
            }
        }
        // The next replacement goes on, beside what it was told about.
        CSaveFileSet set;
        for (const char* name : {"a.txt", "b.txt"})
            set.Add(Path(name).c_str()).GetFile().Write("next", 4);
        set.Commit();
        EXPECT_EQ(ReadAll(Path("a.txt")), "next") << c.what;
        EXPECT_EQ(ReadAll(Path("b.txt")), "next") << c.what;
        EXPECT_FALSE(PathExists(Path(".a.txt.pv-set-2").c_str())) << c.what;
    }
}

// At the next start a damaged journal is moved aside and told once, never taken for a set that
// will be put back.
TEST_F(FileSetTest, TheNextStartMovesADamagedJournalAsideAndTellsIt)
{
    const std::string notes = dir + "/notes";
    CSaveFileSet::SetNoteFolder(notes.c_str());
    KilledReplacement();
    std::string text = ReadAll(Journal());
    WriteAll(Journal(), text.replace(text.find("check ") + 6, 1, text[text.find("check ") + 6] == '0' ? "1" : "0"));
    for (int start = 0; start < 2; ++start) {
        CStringArray unfinished;
        std::vector<CFileSetNotice> notices;
        EXPECT_EQ(CSaveFileSet::RecoverNoted(&unfinished, &notices), 0) << start;
        EXPECT_EQ(unfinished.GetSize(), 0) << start;
        ASSERT_EQ(notices.size(), start == 0 ? 1u : 0u) << start;
        if (start == 0) {
            EXPECT_EQ(notices[0].kind, CFileSetNotice::damaged);
            EXPECT_EQ(notices[0].movedTo, Path(".a.txt.pv-set.damaged").c_str());
            EXPECT_EQ(notices[0].kept.size(), 2u);
        }
    }
    CSaveFileSet::SetNoteFolder(nullptr);
}

}  // namespace

// Saving a breeding database (FileFormat.h, save rules 14 to 19 on top of 1 to 8): names that
// are refused, numbered previous versions (also of a file that is itself numbered), the copy
// of an older version's file, saves after an automatic save, a failing disk and a killed
// program at every step, what a killed save left behind, and the backup reminder.
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include "foundation/DateYMD.h"

#include "breeding/document/PvDocSettings.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/FailingDisk.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class PvDocSaveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        m_folder = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        MakeEmptyDatabase(m_doc, m_host);
    }
    CString Path(LPCTSTR name) const { return m_folder + "/" + name; }
    // Saves with every question answered by its default; TRUE when saved.
    BOOL Save(LPCTSTR name)
    {
        CMessageBoxScript script;
        return m_doc.OnSaveDocument(Path(name));
    }
    // Founders of both sexes, named by their number.
    void AddFounders(int count)
    {
        for (int i = 0; i < count; ++i) {
            CString name;
            name.Format("Founder %d", i);
            AddTestAnimal(m_doc, name, i % 2);
        }
    }
    // A new generation: one more animal, then a save.
    std::vector<BYTE> SaveGeneration(LPCTSTR name)
    {
        CString animal;
        animal.Format("Generation %d", ++m_nGeneration);
        AddTestAnimal(m_doc, animal);
        EXPECT_TRUE(Save(name));
        return ReadFileBytes(Path(name));
    }
    std::vector<CString> Files() const
    {
        std::vector<CString> names = FilesIn(m_folder);
        std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
        return names;
    }

    CString m_folder;
    CPvDoc m_doc;
    CPvTestHost m_host;
    int m_nGeneration = 0;
};

TEST_F(PvDocSaveTest, NamesWithoutAnExtensionOrOfTheLookupDatabasesAreRefused)
{
    struct {
        LPCTSTR name;
        const char* message;
    } cases[] = {
        {"herd", "File name must have an extension"},
        {"cavybreeds.xyz", "File name may not be cavybreeds.xyz as this clashes with the "},
        {"CAVYTITLES.abc", "File name may not be CAVYTITLES.abc as this clashes with the "},
    };
    AddTestAnimal(m_doc, "Unsaved");
    for (const auto& c : cases) {
        CMessageBoxScript script;
        EXPECT_FALSE(m_doc.OnSaveDocument(Path(c.name))) << c.name;
        ASSERT_EQ(script.GetAsked().size(), 1u) << c.name;
        EXPECT_EQ(script.GetAsked()[0].text.Find(c.message), 0) << script.GetAsked()[0].text;
        EXPECT_TRUE(m_doc.IsModified());
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(PvDocSaveTest, EachSaveMovesThePreviousVersionsOneNumberOn)
{
    CPrefScope count("BackupCount", 2);
    std::vector<std::vector<BYTE>> generations;
    for (int i = 0; i < 4; ++i)
        generations.push_back(SaveGeneration("herd.cav"));
    EXPECT_EQ(Files(), (std::vector<CString>{"herd.ca1", "herd.ca2", "herd.cav"}));
    EXPECT_EQ(ReadFileBytes(Path("herd.cav")), generations[3]);
    EXPECT_EQ(ReadFileBytes(Path("herd.ca1")), generations[2]);
    EXPECT_EQ(ReadFileBytes(Path("herd.ca2")), generations[1]);
    EXPECT_FALSE(m_doc.IsModified());
}

// A database kept behind a symbolic link (the user opened "herd.cav", a link into another
// folder): each save replaces the file the link names, keeps the previous versions beside it as
// names of the old file, and the link stays a link that names the newest database.
TEST_F(PvDocSaveTest, ADatabaseBehindALinkIsSavedWhereTheLinkLeadsAndTheLinkStays)
{
    CPrefScope count("BackupCount", 1);
    ASSERT_TRUE(CreateFolder(Path("real")));
    const std::vector<BYTE> first = SaveGeneration("real/herd.cav");
    ASSERT_EQ(symlink("real/herd.cav", Path("herd.cav")), 0);
    const std::vector<BYTE> second = SaveGeneration("herd.cav");
    const std::vector<BYTE> third = SaveGeneration("herd.cav");
    struct stat st;
    ASSERT_EQ(lstat(Path("herd.cav"), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFileBytes(Path("real/herd.cav")), third);
    EXPECT_EQ(ReadFileBytes(Path("real/herd.ca1")), second);
    EXPECT_EQ(Files(), (std::vector<CString>{"herd.cav", "real"}));
    EXPECT_EQ(m_doc.GetPathName(), Path("herd.cav"));
    EXPECT_NE(first, third);
}

TEST_F(PvDocSaveTest, SavingANumberedCopyKeepsEveryGeneration)
{
    CPrefScope count("BackupCount", 2);
    std::vector<std::vector<BYTE>> generations;
    for (int i = 0; i < 3; ++i)
        generations.push_back(SaveGeneration("herd.vdb"));
    // herd.vdb, herd.vd1 and herd.vd2 hold the three generations; the user opens herd.vd1.
    CPvDoc doc;
    CPvTestHost host;
    doc.SetHost(&host);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnOpenDocument(Path("herd.vd1")));
    }
    AddTestAnimal(doc, "Branch");
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnSaveDocument(Path("herd.vd1")));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    EXPECT_EQ(Files(), (std::vector<CString>{"herd.vd1", "herd.vd2", "herd.vd3", "herd.vdb"}));
    EXPECT_EQ(ReadFileBytes(Path("herd.vdb")), generations[2]);
    EXPECT_EQ(ReadFileBytes(Path("herd.vd2")), generations[1]);
    EXPECT_EQ(ReadFileBytes(Path("herd.vd3")), generations[0]);

    // A copy whose name ends in 9 has no number left for its previous version.
    WriteFileBytes(Path("herd.vd9"), generations[0]);
    CMessageBoxScript script;
    EXPECT_FALSE(doc.OnSaveDocument(Path("herd.vd9")));
    EXPECT_EQ(ReadFileBytes(Path("herd.vd9")), generations[0]);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("highest number"), -1);
}

TEST_F(PvDocSaveTest, AfterAnAutomaticSaveTheFileIsReplacedWithoutNewPreviousVersions)
{
    CPrefScope count("BackupCount", 2);
    const std::vector<BYTE> first = SaveGeneration("herd.cav");
    AddTestAnimal(m_doc, "Changed");
    {
        CMessageBoxScript script;
        m_doc.RunAutoSave();
    }
    EXPECT_TRUE(m_doc.m_bAutoSaved);
    EXPECT_EQ(ReadFileBytes(Path("herd.ca1")), first);
    const std::vector<BYTE> last = SaveGeneration("herd.cav");
    EXPECT_EQ(Files(), (std::vector<CString>{"herd.ca1", "herd.cav"}));
    EXPECT_EQ(ReadFileBytes(Path("herd.ca1")), first);
    EXPECT_EQ(ReadFileBytes(Path("herd.cav")), last);
}

TEST_F(PvDocSaveTest, AnOlderVersionsFileIsKeptOnceUnderAFreeOfdNameAndNeverSavedAutomatically)
{
    CPrefScope count("BackupCount", 2);
    const std::vector<BYTE> original = SaveGeneration("herd.cav");
    WriteFileBytes(Path("herd.ofd"), {'t', 'a', 'k', 'e', 'n'});
    // As a file of writer version 5.20 would have been opened.
    m_doc.m_bOldVersion = TRUE;
    AddTestAnimal(m_doc, "Changed");
    {
        CMessageBoxScript script;
        m_doc.RunAutoSave();
        EXPECT_TRUE(script.GetAsked().empty());
    }
    EXPECT_EQ(ReadFileBytes(Path("herd.cav")), original);

    const std::vector<BYTE> saved = SaveGeneration("herd.cav");
    EXPECT_FALSE(m_doc.m_bOldVersion);
    EXPECT_EQ(Files(), (std::vector<CString>{"herd-2.ofd", "herd.cav", "herd.ofd"}));
    EXPECT_EQ(ReadFileBytes(Path("herd-2.ofd")), original);
    EXPECT_EQ(ReadFileBytes(Path("herd.ofd")), (std::vector<BYTE>{'t', 'a', 'k', 'e', 'n'}));
    // From then on the numbered route.
    SaveGeneration("herd.cav");
    EXPECT_EQ(ReadFileBytes(Path("herd.ca1")), saved);
}

// The folder as it was before each attempt: the database and one previous version.
void ResetFolder(const CString& folder, const std::vector<BYTE>& current, const std::vector<BYTE>& previous)
{
    for (const CString& name : FilesIn(folder))
        unlink(folder + "/" + name);
    WriteFileBytes(folder + "/herd.cav", current);
    WriteFileBytes(folder + "/herd.ca1", previous);
}

TEST_F(PvDocSaveTest, EveryFailingWriteSyncOrRenameLeavesTheOldFileOrTheNewOne)
{
    CPrefScope count("BackupCount", 2);
    AddFounders(200);
    const std::vector<BYTE> previous = SaveGeneration("herd.cav");
    const std::vector<BYTE> current = SaveGeneration("herd.cav");
    const std::vector<BYTE> next = SaveGeneration("reference.cav");
    int failures = 0, steps[3] = {};
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 500) << "the save never succeeded";
        ResetFolder(m_folder, current, previous);
        m_doc.SetModifiedFlag(TRUE);
        CMessageBoxScript script;
        CFailingDisk disk(m_folder, k);
        const BOOL saved = m_doc.OnSaveDocument(Path("herd.cav"));
        const std::vector<BYTE> now = ReadFileBytes(Path("herd.cav"));
        // The database's name holds a whole file at all times; no temporary file stays.
        EXPECT_TRUE(now == current || now == next) << "k = " << k;
        std::vector<CString> hidden;
        for (const CString& f : Files())
            if (f[0] == '.')
                hidden.push_back(f);
        EXPECT_TRUE(hidden.empty()) << "k = " << k;
        if (saved) {
            EXPECT_EQ(now, next);
            EXPECT_EQ(ReadFileBytes(Path("herd.ca1")), current);
            EXPECT_EQ(ReadFileBytes(Path("herd.ca2")), previous);
            break;
        }
        ++failures;
        ASSERT_TRUE(disk.Fired()) << "k = " << k;
        EXPECT_EQ(now, current) << "k = " << k;
        EXPECT_TRUE(m_doc.IsModified());
        ASSERT_EQ(script.GetAsked().size(), 1u) << "k = " << k;
        // The one message names the step that failed, its file and the system's reason.
        const CString& text = script.GetAsked()[0].text;
        const CString failed = disk.FailedPath();
        const CString step = disk.FailedOp() == EFileOp::write   ? "Failed to write to file " + failed
                             : disk.FailedOp() == EFileOp::fsync ? "Failed to write file " + failed + " to disk"
                                                                 : CString("Failed to rename ");
        EXPECT_NE(text.Find(step), -1) << text;
        EXPECT_NE(text.Find(CString("(") + std::strerror(CFailingDisk::ErrorFor(disk.FailedOp())) + ")"), -1) << text;
        ++steps[static_cast<int>(disk.FailedOp())];
    }
    EXPECT_GT(failures, 3);
    EXPECT_GT(steps[static_cast<int>(EFileOp::write)], 0);
    EXPECT_EQ(steps[static_cast<int>(EFileOp::fsync)], 1);
    EXPECT_GT(steps[static_cast<int>(EFileOp::rename)], 0);
}

// The hook of a child process that is killed at its k-th write, sync or rename in the folder.
CString g_killFolder;
int g_killAt = 0, g_killSeen = 0;
int KillAtK(EFileOp op, LPCTSTR pszPath)
{
    const CString path(pszPath ? pszPath : "");
    if (op != EFileOp::read && (path == g_killFolder || path.Find(g_killFolder + "/") == 0) && ++g_killSeen == g_killAt)
        kill(getpid(), SIGKILL);
    return 0;
}

TEST_F(PvDocSaveTest, AProgramKilledAtAnyMomentOfASaveLeavesTheOldFileOrTheNewOne)
{
    CPrefScope count("BackupCount", 2);
    AddFounders(200);
    const std::vector<BYTE> previous = SaveGeneration("herd.cav");
    const std::vector<BYTE> current = SaveGeneration("herd.cav");
    const std::vector<BYTE> next = SaveGeneration("reference.cav");
    int kills = 0, offered = 0, cut = 0;
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 500) << "the save never finished";
        ResetFolder(m_folder, current, previous);
        const pid_t child = fork();
        if (child == 0) {
            g_killFolder = m_folder;
            g_killAt = k;
            SetFileFaultHook(&KillAtK);
            CMessageBoxScript script;
            _exit(m_doc.OnSaveDocument(Path("herd.cav")) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const std::vector<BYTE> now = ReadFileBytes(Path("herd.cav"));
        EXPECT_TRUE(now == current || now == next) << "k = " << k;
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(now, next);
            EXPECT_EQ(ReadFileBytes(Path("herd.ca1")), current);
            break;
        }
        ++kills;
        // The next open finds what the killed save left: a whole new file is offered (and kept,
        // the question answered by its default), one cut short is deleted with one message.
        CPvDoc doc;
        CPvTestHost host;
        doc.SetHost(&host);
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnOpenDocument(Path("herd.cav"))) << "k = " << k;
        for (const CString& f : Files())
            EXPECT_NE(f[0], '.') << "k = " << k;
        const CString kept = Path("herd (unsaved changes).cav");
        if (FileExists(kept)) {
            ++offered;
            EXPECT_TRUE(ReadFileBytes(kept) == next) << "k = " << k;
            CPvDoc reopened;
            reopened.SetHost(&host);
            EXPECT_TRUE(reopened.OnOpenDocument(kept)) << "k = " << k;
        } else if (script.GetAsked().size() > 1) {
            ++cut;
            EXPECT_NE(script.GetAsked()[0].text.Find("cut short"), -1) << script.GetAsked()[0].text;
        }
    }
    EXPECT_GT(kills, 3);
    EXPECT_GT(offered, 0);
    EXPECT_GT(cut, 0);
}

// A left file is offered only when it opens whole and holds something the database does not: a
// file cut short by the kill is deleted with one message, an empty one or a whole copy of the
// database without any.
TEST_F(PvDocSaveTest, WhatAKilledSaveLeftIsKeptOrDeletedAsTheUserSays)
{
    const std::vector<BYTE> older = SaveGeneration("herd.cav");
    const std::vector<BYTE> newer = SaveGeneration("other.cav");
    const std::vector<BYTE> cut(newer.begin(), newer.begin() + static_cast<long>(newer.size() * 9 / 10));
    struct {
        const char* what;
        int answer;
        std::vector<BYTE> left;
        std::vector<CString> files;
        const char* said;  // the message about the left file, if any
    } cases[] = {
        {"kept", IDYES, newer, {"herd (unsaved changes).cav", "herd.cav", "other.cav"}, "It may hold changes"},
        {"deleted", IDNO, newer, {"herd.cav", "other.cav"}, "It may hold changes"},
        {"empty", IDYES, {}, {"herd.cav", "other.cav"}, nullptr},
        {"the database again", IDYES, older, {"herd.cav", "other.cav"}, nullptr},
        {"cut short", IDYES, cut, {"herd.cav", "other.cav"}, "cut short, so that it does not open"},
    };
    // Named as a killed save of herd.cav names its file.
    const CString left = MakeOwnFileName("herd.cav", kSaveFileMarker);
    for (const auto& c : cases) {
        unlink(Path("herd (unsaved changes).cav"));
        WriteFileBytes(Path(left), c.left);
        CPvDoc doc;
        CPvTestHost host;
        doc.SetHost(&host);
        CMessageBoxScript script({c.answer, IDOK});
        ASSERT_TRUE(doc.OnOpenDocument(Path("herd.cav"))) << c.what;
        EXPECT_EQ(Files(), c.files) << c.what;
        // The message about it, if any, and the note about automatic saving.
        ASSERT_EQ(script.GetAsked().size(), c.said ? 2u : 1u) << c.what;
        if (c.said) {
            const CString& text = script.GetAsked()[0].text;
            EXPECT_EQ(text.Find("A save of herd.cav that did not finish left"), 0) << text;
            EXPECT_NE(text.Find(c.said), -1) << text;
            EXPECT_NE(text.Find(left), -1) << text;
        }
    }
    // The kept file is the newer database.
    CPvDoc kept;
    CPvTestHost host;
    kept.SetHost(&host);
    WriteFileBytes(Path(left), newer);
    CMessageBoxScript script({IDYES, IDOK, IDOK});
    ASSERT_TRUE(kept.OnOpenDocument(Path("herd.cav")));
    ASSERT_TRUE(kept.OnOpenDocument(Path("herd (unsaved changes).cav")));
    EXPECT_EQ(kept.GetReg(breg_animals)->GetEntCount(), 2);
}

TEST_F(PvDocSaveTest, TheBackupReminderShowsAWeekAfterTheLastBackupAndThenEverySecondDay)
{
    CPvDocSettings& settings = m_doc.GetPvSettings();
    ASSERT_TRUE(settings.GetDateLastBackup().IsEmpty());
    SaveGeneration("herd.cav");
    EXPECT_EQ(settings.GetDateLastBackup(), CDateYMD::Today());

    struct {
        int daysAgo;
        bool shown;
        int movedTo;  // days ago afterwards
    } cases[] = {{8, false, 8}, {9, true, 7}, {30, true, 28}};
    for (const auto& c : cases) {
        CDateYMD last = CDateYMD::Today();
        last.AddDays(-c.daysAgo);
        settings.SetDateLastBackup(last);
        AddTestAnimal(m_doc, "More");
        CMessageBoxScript script;
        ASSERT_TRUE(m_doc.OnSaveDocument(Path("herd.cav")));
        EXPECT_EQ(script.GetAsked().size(), c.shown ? 1u : 0u) << c.daysAgo;
        CDateYMD expected = CDateYMD::Today();
        expected.AddDays(-c.movedTo);
        EXPECT_EQ(settings.GetDateLastBackup(), expected) << c.daysAgo;
    }
}
}  // namespace

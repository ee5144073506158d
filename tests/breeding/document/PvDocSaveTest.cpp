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
#include <functional>
#include <gtest/gtest.h>
#include <map>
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

// The database and its two previous versions (BackupCount 2), and what a save makes of them.
struct CGenerations {
    std::vector<BYTE> oldest, previous, current, next;
};

CGenerations SaveGenerations(std::function<std::vector<BYTE>(LPCTSTR)> saveGeneration)
{
    CGenerations g;
    g.oldest = saveGeneration("herd.cav");
    g.previous = saveGeneration("herd.cav");
    g.current = saveGeneration("herd.cav");
    g.next = saveGeneration("reference.cav");
    return g;
}

// The folder as it was before each attempt: nothing but the database and its two versions.
void ResetFolder(const CString& folder, const CGenerations& g)
{
    for (const CString& name : FilesIn(folder))
        unlink(folder + "/" + name);
    WriteFileBytes(folder + "/herd.cav", g.current);
    WriteFileBytes(folder + "/herd.ca1", g.previous);
    WriteFileBytes(folder + "/herd.ca2", g.oldest);
}

// Every file in the folder with its bytes.
std::map<CString, std::vector<BYTE>> FolderBytes(const CString& folder)
{
    std::map<CString, std::vector<BYTE>> files;
    for (const CString& name : FilesIn(folder))
        files[name] = ReadFileBytes(folder + "/" + name);
    return files;
}

std::map<CString, std::vector<BYTE>> AsBefore(const CGenerations& g)
{
    return {{"herd.ca1", g.previous}, {"herd.ca2", g.oldest}, {"herd.cav", g.current}};
}

std::map<CString, std::vector<BYTE>> Saved(const CGenerations& g)
{
    return {{"herd.ca1", g.current}, {"herd.ca2", g.previous}, {"herd.cav", g.next}};
}

// Each write, sync, close and rename of a save (and of an automatic save) failing in turn, as a
// failing disk reports it: the save is whole, or the database and every previous version are
// byte for byte as they were and nothing of the save's own is left; the one message names the
// step that failed and says that nothing was saved.
TEST_F(PvDocSaveTest, EveryFailingWriteSyncCloseOrRenameLeavesEveryPreviousVersionOrTheWholeSave)
{
    CPrefScope count("BackupCount", 2);
    AddFounders(200);
    const CGenerations g = SaveGenerations([this](LPCTSTR name) { return SaveGeneration(name); });
    const struct {
        const char* what;
        bool bAuto;
    } saves[] = {{"a save", false}, {"an automatic save", true}};
    for (const auto& save : saves) {
        int failures = 0, steps[int(EFileOp::none) + 1] = {}, versionSteps = 0;
        for (int k = 1;; ++k) {
            ASSERT_LT(k, 500) << save.what << ": the save never succeeded";
            ResetFolder(m_folder, g);
            m_doc.SetPathName(Path("herd.cav"));
            m_doc.SetModifiedFlag(TRUE);
            m_doc.m_bAutoSaved = FALSE;
            CMessageBoxScript script;
            CFailingDisk disk(m_folder, k, 0, CFailingDisk::withCloses);
            BOOL saved = FALSE;
            if (save.bAuto) {
                m_doc.RunAutoSave();
                saved = !m_doc.IsModified();
            } else {
                saved = m_doc.OnSaveDocument(Path("herd.cav"));
            }
            const std::map<CString, std::vector<BYTE>> now = FolderBytes(m_folder);
            if (saved) {
                EXPECT_TRUE(now == Saved(g)) << save.what << ", k = " << k;
                EXPECT_EQ(m_doc.m_bAutoSaved, save.bAuto);
                if (!disk.Fired())
                    break;
                continue;  // the folder's last sync, of which a save that stands says nothing
            }
            ++failures;
            ASSERT_TRUE(disk.Fired()) << save.what << ", k = " << k;
            EXPECT_TRUE(now == AsBefore(g)) << save.what << ", k = " << k;
            EXPECT_TRUE(m_doc.IsModified());
            EXPECT_FALSE(m_doc.m_bAutoSaved);
            ASSERT_EQ(script.GetAsked().size(), 1u) << save.what << ", k = " << k;
            // The one message names the step that failed, its file and the system's reason, and,
            // once the new file was written, what the save left.
            const CString& text = script.GetAsked()[0].text;
            const CString failed = disk.FailedPath();
            const EFileOp op = disk.FailedOp();
            EXPECT_EQ(text.Find("Error saving " + Path("herd.cav") + "."), 0) << text;
            // A rename, or a second name made, of one of the versions, or of the database's file.
            const bool bVersion = text.Find("Failed to move the previous versions of herd.cav on: ") != -1;
            const CString step = op == EFileOp::write   ? "Failed to write to file " + failed
                                 : op == EFileOp::fsync ? "Failed to write file " + failed + " to disk"
                                 : op == EFileOp::close ? "Failed to close file " + failed
                                 : bVersion             ? CString(" could not be renamed (")
                                                        : CString("Failed to rename the new file to ");
            EXPECT_NE(text.Find(step), -1) << text;
            EXPECT_TRUE(!bVersion || op == EFileOp::rename) << text;
            EXPECT_NE(text.Find(CString("(") + std::strerror(CFailingDisk::ErrorFor(op)) + ")"), -1) << text;
            const bool bWritingTheDatabase =
                op == EFileOp::write && OwnFileTargetName(GetPathName(failed), kSaveFileMarker) == "herd.cav";
            if (!bWritingTheDatabase) {
                EXPECT_NE(text.Find("The database was not saved: herd.cav and its previous versions are as they were."),
                          -1)
                    << text;
            }
            ++steps[static_cast<int>(op)];
            versionSteps += bVersion ? 1 : 0;
        }
        EXPECT_GT(failures, 10) << save.what;
        for (EFileOp op : {EFileOp::write, EFileOp::fsync, EFileOp::close, EFileOp::rename})
            EXPECT_GT(steps[static_cast<int>(op)], 0) << save.what << ", step " << static_cast<int>(op);
        EXPECT_GE(versionSteps, 4) << save.what;  // each version's second name and its rename
    }
}

// The hook of a child process that is killed at its k-th write, sync, close, rename or new file
// in the folder.
CString g_killFolder;
int g_killAt = 0, g_killSeen = 0;
int KillAtK(EFileOp op, LPCTSTR pszPath)
{
    const CString path(pszPath ? pszPath : "");
    if (op != EFileOp::read && (path == g_killFolder || path.Find(g_killFolder + "/") == 0) && ++g_killSeen == g_killAt)
        kill(getpid(), SIGKILL);
    return 0;
}

// Killed at each step of a save, the program leaves what the next open makes whole: the
// database and every previous version as they were, or the save complete; a whole new file that
// did not take the database's name is offered, one cut short deleted with one message.
TEST_F(PvDocSaveTest, AProgramKilledAtAnyMomentOfASaveLeavesEveryPreviousVersionOrTheWholeSave)
{
    CPrefScope count("BackupCount", 2);
    AddFounders(200);
    const CGenerations g = SaveGenerations([this](LPCTSTR name) { return SaveGeneration(name); });
    int kills = 0, offered = 0, cut = 0, finished = 0;
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 500) << "the save never finished";
        ResetFolder(m_folder, g);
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
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_TRUE(FolderBytes(m_folder) == Saved(g));
            break;
        }
        ++kills;
        // The next open finds what the killed save left: the versions are put back (or the save
        // finished), a whole new file is offered (and kept, the question answered by its
        // default), one cut short is deleted with one message.
        CPvDoc doc;
        CPvTestHost host;
        doc.SetHost(&host);
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnOpenDocument(Path("herd.cav"))) << "k = " << k;
        std::map<CString, std::vector<BYTE>> now = FolderBytes(m_folder);
        for (const auto& [name, bytes] : now)
            EXPECT_NE(name[0], '.') << "k = " << k << ": " << name.GetString();
        const CString kept = "herd (unsaved changes).cav";
        if (now.count(kept)) {
            ++offered;
            EXPECT_TRUE(now[kept] == g.next) << "k = " << k;
            CPvDoc reopened;
            reopened.SetHost(&host);
            EXPECT_TRUE(reopened.OnOpenDocument(Path(kept))) << "k = " << k;
            now.erase(kept);
        } else if (script.GetAsked().size() > 1) {
            ++cut;
            EXPECT_NE(script.GetAsked()[0].text.Find("cut short"), -1) << script.GetAsked()[0].text;
        }
        const bool bAsBefore = now == AsBefore(g), bSaved = now == Saved(g);
        EXPECT_TRUE(bAsBefore || bSaved) << "k = " << k;
        finished += bSaved ? 1 : 0;
    }
    EXPECT_GT(kills, 20);
    EXPECT_GT(offered, 0);
    EXPECT_GT(cut, 0);
    EXPECT_GT(finished, 0);  // killed once every file had its new name: the open finishes the save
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

// What a killed backup left beside the backup (a backup is written as a save is) is offered, or
// said to be deleted, as a backup's, and kept under a backup's name.
TEST_F(PvDocSaveTest, WhatAKilledBackupLeftIsCalledABackup)
{
    SaveGeneration("big.bak");
    const std::vector<BYTE> newer = SaveGeneration("other.cav");
    const struct {
        const char* what;
        std::vector<BYTE> left;
        std::vector<CString> files;
        const char* said;
    } cases[] = {
        {"whole",
         newer,
         {"big (unfinished backup).bak", "big.bak", "other.cav"},
         "A backup that was being written to big.bak did not finish and left the file "},
        {"cut short",
         std::vector<BYTE>(newer.begin(), newer.begin() + long(newer.size() / 2)),
         {"big.bak", "other.cav"},
         "A backup that was being written to big.bak did not finish and left what it had written behind, cut short"},
    };
    for (const auto& c : cases) {
        unlink(Path("big (unfinished backup).bak"));
        WriteFileBytes(Path(MakeOwnFileName("big.bak", kSaveFileMarker)), c.left);
        CPvDoc doc;
        CPvTestHost host;
        doc.SetHost(&host);
        CMessageBoxScript script({IDYES, IDOK});
        ASSERT_TRUE(doc.OnOpenDocument(Path("big.bak"))) << c.what;
        EXPECT_EQ(Files(), c.files) << c.what;
        ASSERT_FALSE(script.GetAsked().empty()) << c.what;
        EXPECT_EQ(script.GetAsked()[0].text.Find(c.said), 0) << script.GetAsked()[0].text;
        EXPECT_EQ(script.GetAsked()[0].text.Find("A save of"), -1) << script.GetAsked()[0].text;
        if (c.files.size() == 3) {
            EXPECT_TRUE(ReadFileBytes(Path("big (unfinished backup).bak")) == newer);
        }
    }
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

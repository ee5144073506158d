// Backup, restore and test of backups.
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"

#include "foundation/Preferences.h"

#include "breeding/BreedDoc.h"
#include "breeding/LookupDatabase.h"
#include "breeding/TitleDoc.h"
#include "breeding/document/PvDocSettings.h"
#include "breeding/sessions/Backup.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/breeding/sessions/FileBytes.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the names in a folder without the dot entries, in the order the search returns them. Tests
// compare it before and after a call to see that no extra file is left behind.
std::vector<CString> Listing(const CString& folder)
{
    std::vector<CString> names;
    CFileFind find;
    for (BOOL more = find.FindFile(folder + "/*"); more;) {
        // FindNextFile moves on to the entry and tells whether another follows. It has to come
        // before GetFileName, and the last entry is still read after it has returned FALSE.
        more = find.FindNextFile();
        if (!find.IsDots())
            names.push_back(find.GetFileName());
    }
    return names;
}

// Plays the user in a backup or restore: it answers from the fields a test has set and records
// what it was asked. It opens no dialog and no database.
class CTestBackupHost : public CBackupHost {
public:
    BOOL ShowBackupDlg() override
    {
        // The choices are handed over through the preferences, which the whole process shares. The
        // fixture puts them back after each test.
        Prefs().m_strBackupDeviceDir = m_backupFolder;
        Prefs().m_nBackupBreedsAndTitles = m_bLookups;
        Prefs().m_nWarnWhenOverwritingBackups = m_bWarn;
        return TRUE;
    }
    BOOL AskBackupFolders(LPCTSTR pszCaption, BOOL bRestoreFolder, CString& backupFolder,
                          CString& restoreFolder) override
    {
        m_captions.push_back(pszCaption);
        backupFolder = m_backupFolder;
        if (bRestoreFolder) {
            // On the way in, restoreFolder holds the folder the program proposes. It has to be
            // recorded before the next line replaces it with the test's answer.
            m_offeredRestore.push_back(restoreFolder);
            restoreFolder = m_restoreFolder;
        }
        return TRUE;
    }
    BOOL SelectBackup(const CStringArray& titles, CString& chosen) override
    {
        for (INT_PTR i = 0; i < titles.GetSize(); ++i)
            m_offered.push_back(titles[i]);
        chosen = m_choice;
        // An empty choice stands for cancelling. Tests with a single herd.bak leave m_choice unset
        // and still restore, so this question decides only where there are several backups.
        return !chosen.IsEmpty();
    }
    BOOL OpenDatabase(LPCTSTR pszPath) override
    {
        m_opened.push_back(pszPath);
        // The modified state is taken at the moment of opening, since looking after the restore
        // has returned could give another answer.
        m_bModifiedAtOpen = m_pDoc && m_pDoc->IsModified();
        return TRUE;
    }

    CString m_backupFolder, m_restoreFolder, m_choice;
    BOOL m_bLookups = FALSE, m_bWarn = FALSE;
    const CPvDoc* m_pDoc = nullptr;  // its state when the restored database is opened
    BOOL m_bModifiedAtOpen = FALSE;
    std::vector<CString> m_captions, m_offered, m_opened, m_offeredRestore;
};

// Gives each test separate folders for the database, the backups and the restored files, so a file
// written to the wrong one shows up in a listing.
class BackupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        const CString name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_docs = TempFolder(name + "-docs");
        m_host.m_backupFolder = TempFolder(name + "-stick");
        m_host.m_restoreFolder = TempFolder(name + "-restore");
        m_saved = Prefs();
    }
    // Runs even after a failed ASSERT has left the test early, so changed preferences do not reach
    // the next test.
    void TearDown() override { Prefs() = m_saved; }

    // Fills the caller's document and saves it as herd.vdb in the documents folder. The document
    // stays open, because the backup and restore calls take it as their argument.
    CString SaveHerd(CPvDoc& doc, int nAnimals)
    {
        MakeEmptyDatabase(doc, m_docHost);
        for (int i = 0; i < nAnimals; ++i)
            AddTestAnimal(doc, CString("Oakridge ") + char('A' + i));
        CMessageBoxScript script;
        EXPECT_TRUE(doc.OnSaveDocument(m_docs + "/herd.vdb"));
        // Gives the document its path after the save. The name of the backup, herd.bak, and the
        // title in the question about unsaved changes, herd.vdb, both follow from it.
        doc.SetPathName(m_docs + "/herd.vdb");
        return m_docs + "/herd.vdb";
    }

    CTestBackupHost m_host;
    CPvTestHost m_docHost;
    CString m_docs;
    CPreferences m_saved;
};

TEST_F(BackupTest, BackupTestAndRestoreRoundTripByteForByte)
{
    CPvDoc doc;
    const CString path = SaveHerd(doc, 3);
    EXPECT_TRUE(CanBackupDatabase(doc));
    // Read before the backup, so the comparisons below are with the file as the user saved it.
    const std::string original = ReadBytes(path);
    {
        CMessageBoxScript script{IDOK};
        ASSERT_TRUE(BackupDatabase(doc, m_host));
        EXPECT_EQ(script.GetAsked().back().text, "Backup completed.");
    }
    EXPECT_TRUE(ReadBytes(m_host.m_backupFolder + "/herd.bak") == original);
    EXPECT_EQ(doc.GetPvSettings().GetDateLastBackup(), CDateYMD::Today());

    // Testing a backup must leave its folder as it was: the same names and, below, the same bytes.
    const std::vector<CString> before = Listing(m_host.m_backupFolder);
    {
        CMessageBoxScript script;
        EXPECT_TRUE(TestBackup(m_host));
        EXPECT_EQ(script.GetAsked().back().text.Find("The backup appears to be OK."), 0);
    }
    EXPECT_EQ(Listing(m_host.m_backupFolder), before);
    EXPECT_TRUE(ReadBytes(m_host.m_backupFolder + "/herd.bak") == original);

    // A database of that name in the restore folder is kept under its numbered name.
    WriteBytes(m_host.m_restoreFolder + "/herd.vdb", "an older herd");
    CMessageBoxScript script{IDYES};
    ASSERT_TRUE(RestoreBackup(doc, m_host));
    EXPECT_TRUE(ReadBytes(m_host.m_restoreFolder + "/herd.vdb") == original);
    // The numbered name replaces the last letter of the extension: herd.vdb becomes herd.vd1.
    EXPECT_EQ(ReadBytes(m_host.m_restoreFolder + "/herd.vd1"), "an older herd");
    EXPECT_EQ(m_host.m_opened, (std::vector<CString>{m_host.m_restoreFolder + "/herd.vdb"}));
    // The first message is the question answered with Yes. This is the second, which tells the
    // user where the existing database went.
    EXPECT_EQ(script.GetAsked()[1].text, "The existing database, " + m_host.m_restoreFolder +
                                             "/herd.vdb, has been saved as " + m_host.m_restoreFolder +
                                             "/herd.vd1 should you need to recover it.");
}

// A restore proposes the open database's own folder (not a folder elsewhere, which would leave
// the database the user works on behind), and asks about unsaved changes by the title the user
// knows the database by.
TEST_F(BackupTest, RestoreProposesTheDatabasesFolderAndAsksByItsTitle)
{
    // The folder in the preferences is only the fallback. The unsaved document has no folder of
    // its own and gets this one, while the saved one is offered m_docs in spite of it.
    Prefs().m_strRestoreDir = m_host.m_restoreFolder;
    CPvDoc saved;
    SaveHerd(saved, 2);
    {
        CMessageBoxScript script{IDOK};
        ASSERT_TRUE(BackupDatabase(saved, m_host));
    }
    CPvDoc fresh;
    MakeEmptyDatabase(fresh, m_docHost);
    struct {
        CPvDoc& doc;
        CString folder;
        CString title;
    } cases[] = {{fresh, m_host.m_restoreFolder, "untitled"}, {saved, m_docs, "herd.vdb"}};
    for (auto& c : cases) {
        // The added animal marks the document as modified, which brings up the question. Cancel
        // then ends the restore, so exactly one message is expected in each round.
        AddTestAnimal(c.doc, "Unsaved");
        m_host.m_offeredRestore.clear();
        CMessageBoxScript script{IDCANCEL};
        EXPECT_FALSE(RestoreBackup(c.doc, m_host));
        ASSERT_EQ(m_host.m_offeredRestore.size(), 1u) << c.title;
        EXPECT_EQ(m_host.m_offeredRestore[0], c.folder);
        ASSERT_EQ(script.GetAsked().size(), 1u) << c.title;
        EXPECT_EQ(script.GetAsked()[0].text.Find("Changes have been made to the currently open database, " + c.title +
                                                 ".\n\n"),
                  0)
            << script.GetAsked()[0].text;
    }
    // No to saving: the changes are given up, and opening the restored database over them asks
    // about them no more.
    m_host.m_restoreFolder = m_docs;
    // Lets the host look at the document when the restored database is opened.
    m_host.m_pDoc = &saved;
    // No answers the question about unsaved changes. The two other answers are for the messages
    // that follow, because herd.vdb already exists in m_docs.
    CMessageBoxScript script{IDNO, IDYES, IDOK};
    ASSERT_TRUE(RestoreBackup(saved, m_host));
    EXPECT_EQ(m_host.m_opened.back(), m_docs + "/herd.vdb");
    EXPECT_FALSE(m_host.m_bModifiedAtOpen);
}

TEST_F(BackupTest, ABackupOnAFullDiskLeavesThePreviousBackupWhole)
{
    CPvDoc doc;
    const CString path = SaveHerd(doc, 1);
    WriteBytes(m_host.m_backupFolder + "/herd.bak", "the previous backup");
    const ULONGLONG size = ReadBytes(path).size();
    {
        // Half the database's size lets the backup begin and then run out of room midway. The
        // limit ends with the block, before the files are compared.
        CFileSizeLimit limit(size / 2);
        CMessageBoxScript script{IDOK};
        EXPECT_FALSE(BackupDatabase(doc, m_host));
        EXPECT_GE(script.GetAsked().back().text.Find(" - is this disk full?"), 0);
    }
    EXPECT_EQ(ReadBytes(m_host.m_backupFolder + "/herd.bak"), "the previous backup");
    // Nothing but the earlier backup may remain: an unfinished copy left in the folder would show
    // here.
    EXPECT_EQ(Listing(m_host.m_backupFolder), (std::vector<CString>{"herd.bak"}));
}

// A backup follows the user's own link at the backup's name, as every write of the program does:
// the file the link names takes the backup, and the link stays.
TEST_F(BackupTest, ABackupFollowsTheUsersOwnLinkAtTheBackupsName)
{
    CPvDoc doc;
    const CString path = SaveHerd(doc, 1);
    const CString real = TempFolder("elsewhere") + "/herd backup.bak";
    WriteBytes(real, "the previous backup");
    const CString link = m_host.m_backupFolder + "/herd.bak";
    ASSERT_EQ(symlink(real, link), 0);
    CMessageBoxScript script{IDOK};
    ASSERT_TRUE(BackupDatabase(doc, m_host)) << script.GetAsked().back().text.GetString();
    EXPECT_EQ(script.GetAsked().back().text, "Backup completed.");
    struct stat st;
    // lstat looks at the link itself, where stat would follow it and report on the file behind. A
    // backup that replaced the link with a plain file would fail here.
    EXPECT_TRUE(lstat(link, &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_TRUE(ReadBytes(real) == ReadBytes(path));
    // The backup was written through the link, and nothing else was left beside it.
    EXPECT_EQ(Listing(m_host.m_backupFolder), (std::vector<CString>{"herd.bak"}));
}

// A restore over a database fails at each write, sync, close and rename in the restore folder in
// turn: the database and each of its previous versions stay byte for byte as they were; the
// restore that succeeds moves each version one number on.
TEST_F(BackupTest, AFailingRestoreLeavesTheDatabaseAndEveryPreviousVersion)
{
    CPvDoc doc;
    SaveHerd(doc, 2);
    {
        CMessageBoxScript script{IDOK};
        ASSERT_TRUE(BackupDatabase(doc, m_host));
    }
    const std::string backup = ReadBytes(m_host.m_backupFolder + "/herd.bak");
    // Two numbered versions are kept, so a third restore step has nowhere to put the oldest one
    // and it drops out.
    CPrefScope count("BackupCount", 2);
    const CString target = m_host.m_restoreFolder + "/herd.vdb";
    // Replaces the last letter of the path with a digit: version(1) is herd.vd1 and version(2) is
    // herd.vd2. One character is added, so n has to be from 0 to 9.
    const auto version = [&target](int n) { return target.Left(target.GetLength() - 1) + char('0' + n); };
    int failures = 0;
    // k picks which disk operation fails: the first in round 1, the second in round 2 and so on.
    // The loop ends when a restore succeeds without the fault having been reached, as every
    // operation has then had its turn.
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 200) << "the restore never succeeded";
        // The folder is emptied and the three files written again in each round, because a restore
        // that succeeds moves the versions and would spoil the next comparison.
        for (const CString& name : Listing(m_host.m_restoreFolder))
            DeleteFile(m_host.m_restoreFolder + "/" + name);
        WriteBytes(target, "current");
        WriteBytes(version(1), "previous");
        WriteBytes(version(2), "oldest");
        BOOL ok = FALSE;
        bool bFired = false;
        {
            CFailingDisk disk(m_host.m_restoreFolder, k, 0, CFailingDisk::withCloses);
            CMessageBoxScript script{IDYES};
            ok = RestoreBackup(doc, m_host);
            // Has to be read before the block ends, as disk goes away with it.
            bFired = disk.Fired();
        }
        // Three files in either case. A fourth would be a leftover of the restore, and fewer would
        // mean a lost version.
        EXPECT_EQ(Listing(m_host.m_restoreFolder).size(), 3u) << "k = " << k;
        // After success the backup is in place, "current" has moved to number 1, "previous" to
        // number 2, and "oldest" is gone. If the fault fired all the same, the restore got over
        // it, and the loop goes on with the next operation.
        if (ok) {
            EXPECT_TRUE(ReadBytes(target) == backup) << "k = " << k;
            EXPECT_EQ(ReadBytes(version(1)), "current") << "k = " << k;
            EXPECT_EQ(ReadBytes(version(2)), "previous") << "k = " << k;
            if (!bFired)
                break;
            continue;
        }
        ++failures;
        // A failure without the fault having fired would have another cause, and the test would
        // prove nothing about the disk.
        EXPECT_TRUE(bFired) << "k = " << k;
        EXPECT_EQ(ReadBytes(target), "current") << "k = " << k;
        EXPECT_EQ(ReadBytes(version(1)), "previous") << "k = " << k;
        EXPECT_EQ(ReadBytes(version(2)), "oldest") << "k = " << k;
    }
    // Guards the test itself: if the faults did not reach the restore, the first round would
    // succeed and the checks after a failure would not run.
    EXPECT_GT(failures, 10);
}

TEST_F(BackupTest, BackupAndRestoreNeedFoldersThatAreThere)
{
    CPvDoc doc;
    SaveHerd(doc, 1);
    const struct {
        CString folder;
        CString message;
    } cases[] = {
        {"", "Please choose the backup device folder."},
        {"stick", "Please choose the backup device folder."},  // never the working folder
        {m_docs + "/unplugged", "The backup device folder " + m_docs + "/unplugged cannot be found."},
    };
    for (const auto& c : cases) {
        m_host.m_backupFolder = c.folder;
        CMessageBoxScript script{IDOK};
        EXPECT_FALSE(BackupDatabase(doc, m_host)) << c.folder.GetString();
        // Exactly one message: the backup stops at the folder and does not go on to fail a second
        // time at the copy.
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text, c.message);
    }
    // The refused backups wrote nothing beside the database, and the missing folder "unplugged"
    // was not created.
    EXPECT_EQ(Listing(m_docs), (std::vector<CString>{"herd.vdb"}));
    // A backup has to be there for the restore to get past the backup folder, so that the refusal
    // comes from the restore folder.
    WriteBytes(TempFolder("restore-stick") + "/herd.bak", "x");
    m_host.m_backupFolder = TempFolder("restore-stick");
    m_host.m_restoreFolder = "";
    CMessageBoxScript script;
    EXPECT_FALSE(RestoreBackup(doc, m_host));
    EXPECT_EQ(script.GetAsked().back().text, "Please choose the restore folder.");
}

TEST_F(BackupTest, WhatTheBackupFolderHolds)
{
    CBackupScan scan;
    {
        CMessageBoxScript script;
        EXPECT_FALSE(ScanBackupFolder(m_docs + "/none", m_host, scan));
        EXPECT_EQ(script.GetAsked()[0].text.Find("Could not find any files in"), 0);
    }
    // A backup of the breeds alone does not count as a database backup, so the scan still reports
    // that none were found.
    WriteBytes(m_host.m_backupFolder + "/cavybreeds.bak", "x");
    {
        CMessageBoxScript script;
        EXPECT_FALSE(ScanBackupFolder(m_host.m_backupFolder, m_host, scan));
        EXPECT_EQ(script.GetAsked()[0].text, "No backups were found in " + m_host.m_backupFolder + ".");
    }
    WriteBytes(m_host.m_backupFolder + "/Zoo.BAK", "x");
    WriteBytes(m_host.m_backupFolder + "/herd.bak", "x");
    WriteBytes(m_host.m_backupFolder + "/notes.txt", "x");
    m_host.m_choice = "herd";
    ASSERT_TRUE(ScanBackupFolder(m_host.m_backupFolder, m_host, scan));
    // Titles come without their extension and sorted regardless of case: herd before Zoo, where
    // plain character order would put the capital first. The upper-case .BAK is accepted;
    // notes.txt and the breeds are not offered.
    EXPECT_EQ(m_host.m_offered, (std::vector<CString>{"herd", "Zoo"}));
    EXPECT_EQ(scan.m_strTitle, "herd");
    // The breeds are reported by a flag of their own instead of among the titles. There is no
    // backup of the titles, so that flag stays off.
    EXPECT_TRUE(scan.m_bBreeds);
    EXPECT_FALSE(scan.m_bTitles);
}

TEST_F(BackupTest, RestoringTheBreedsKeepsNumberedVersions)
{
    {
        CMessageBoxScript script;
        // Both lookup databases are opened first, so that the breeds file read below is there to
        // be backed up.
        EnsureLookupDatabaseOpen<CBreedDoc>();
        EnsureLookupDatabaseOpen<CTitleDoc>();
    }
    const CString breeds = JoinPath(GetDataFolder(), CBreedDoc::FILE_NAME);
    const std::string current = ReadBytes(breeds);
    // A backup of the breeds: the current file as it was.
    CPvDoc doc;
    SaveHerd(doc, 1);
    // Makes the host's answer include the breeds and titles in the backup.
    m_host.m_bLookups = TRUE;
    {
        CMessageBoxScript script{IDOK};
        ASSERT_TRUE(BackupDatabase(doc, m_host));
    }
    {
        // The test reads the lookup backups as well.
        CMessageBoxScript script;
        EXPECT_TRUE(TestBackup(m_host));
        EXPECT_EQ(script.GetAsked().back().text.Find("The backup appears to be OK."), 0);
    }
    // The test of the backup asked for a folder too. Its caption is cleared so that the list
    // checked at the end holds only those of the restore.
    m_host.m_captions.clear();
    // Puts a version 1 in place beforehand, so the restore has to move it to number 2 before the
    // current file can take its name.
    WriteBytes(breeds.Left(breeds.GetLength() - 1) + "1", "the older da1");
    CPrefScope count("BackupCount", 2);
    // Yes to the breeds; No to the titles; the database still comes (its target is new).
    CMessageBoxScript script{IDYES, IDOK, IDOK, IDNO};
    ASSERT_TRUE(RestoreBackup(doc, m_host));
    // The backup was made from this same file, so equal bytes alone do not show a restore. The
    // moved versions below do: "the older da1" is now number 2 and the replaced file number 1.
    EXPECT_TRUE(ReadBytes(breeds) == current);
    EXPECT_EQ(ReadBytes(breeds.Left(breeds.GetLength() - 1) + "2"), "the older da1");
    EXPECT_TRUE(ReadBytes(breeds.Left(breeds.GetLength() - 1) + "1") == current);
    EXPECT_GE(script.GetAsked()[1].text.Find("has been saved as cavybreeds.da1"), 0);
    // The breeds database has to be open again once its file has been replaced.
    EXPECT_TRUE(LookupDatabaseInstance<CBreedDoc>() != nullptr);
    EXPECT_EQ(m_host.m_opened.size(), 1u);
    // The folders are asked for once, although both the breeds and the database are restored.
    EXPECT_EQ(m_host.m_captions, (std::vector<CString>{"Restore Database"}));
}

TEST_F(BackupTest, ADamagedBackupFailsItsTest)
{
    WriteBytes(m_host.m_backupFolder + "/herd.bak", "not a database");
    const std::vector<CString> before = Listing(m_host.m_backupFolder);
    CMessageBoxScript script;
    EXPECT_FALSE(TestBackup(m_host));
    EXPECT_EQ(script.GetAsked().back().text, "One or more errors occurred.");
    // A test that fails has to clean up as well: the folder lists the same files as before.
    EXPECT_EQ(Listing(m_host.m_backupFolder), before);
    // A damaged breeds backup asks whether to go on; No ends the test there.
    WriteBytes(m_host.m_backupFolder + "/cavybreeds.bak", "not a breed database");
    // Takes the messages from here on, so the answers to the second test are not mixed with those
    // of the first.
    CMessageBoxScript stop;
    EXPECT_FALSE(TestBackup(m_host));
    ASSERT_GE(stop.GetAsked().size(), 1u);
    EXPECT_EQ(stop.GetAsked().back().text, "Do you want to continue testing the backup?");
    // A document that has not been saved has no file to copy, so no backup is offered, unlike the
    // saved one in the round trip test.
    CPvDoc never;
    EXPECT_FALSE(CanBackupDatabase(never));
}

}  // namespace

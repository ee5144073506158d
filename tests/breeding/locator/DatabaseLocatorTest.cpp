/*
 * Exercises the database locator from its parts to a whole search. The fixture saves two databases
 * once for the suite, and each test copies them under chosen names and times into a folder of its
 * own, then runs a search over that folder. The other tests feed made-up mount tables, place lists
 * and sizes to the functions that supply the search's roots and the list's texts. Found files are
 * compared as ordered lists, so a wrong order fails a test just as a missing file does.
 */
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"

#include "foundation/ProgressDisplay.h"

#include "breeding/locator/DatabaseLocator.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds the two saved databases, shared by the tests through static members, and a root folder for
// each test. The tests copy the shared files and leave them unchanged, so they can run in any
// order.
class DatabaseLocatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        s_scratch = JoinPath(getenv("TMPDIR"), "locator-scratch");
        CreateFolder(s_scratch);
        // One animal against three: the different counts let a test tell the copies apart and
        // check the order of files that have the same time.
        s_small = SaveDatabase("small.vdb", 1);
        s_large = SaveDatabase("large.vdb", 3);
    }
    // Builds a document with nAnimals animals, named Oakridge A, Oakridge B and so on, and saves
    // it in the scratch folder. The message box script is in place before the save, so a message
    // raised by saving goes to the script.
    static CString SaveDatabase(LPCTSTR name, int nAnimals)
    {
        CPvDoc doc;
        CPvTestHost host;
        MakeEmptyDatabase(doc, host);
        for (int i = 0; i < nAnimals; ++i)
            AddTestAnimal(doc, CString("Oakridge ") + char('A' + i));
        CMessageBoxScript script;
        const CString path = JoinPath(s_scratch, name);
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }
    void SetUp() override
    {
        // The folder takes the running test's name, which keeps the tests' files apart. TMPDIR has
        // to be set in the environment.
        m_root = JoinPath(getenv("TMPDIR"), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        CreateFolder(m_root);
    }
    // Copies source to a path below the test's root, making the folders on the way:
    // "sub/deep/c.bak" gets both sub and deep. Files put without a time share the default one, and
    // so tie in the search's order.
    CString Put(LPCTSTR relative, const CString& source, std::time_t modified = 1'600'000'000)
    {
        const CString path = JoinPath(m_root, relative);
        CreateFolder(GetPathFolder(path));
        EXPECT_TRUE(CopyFile(source, path, FALSE));
        // The time is set after the copy, since writing the file would otherwise decide it.
        SetFileModifiedTime(path, CTime(modified));
        return path;
    }
    // Writes the text without its terminating zero. The length comes from strlen, so the text ends
    // at its first zero byte. The file is closed when f goes out of scope, before the caller uses
    // the path.
    CString PutText(LPCTSTR relative, LPCTSTR text)
    {
        const CString path = JoinPath(m_root, relative);
        CreateFolder(GetPathFolder(path));
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write(text, UINT(strlen(text)));
        return path;
    }
    // Gives the names without their folders, in the order the locator holds them, so one
    // comparison checks both what was found and its order.
    std::vector<CString> FoundFiles(const CDatabaseLocator& locator) const
    {
        std::vector<CString> files;
        for (const CLocatedDatabase& d : locator.GetFound())
            files.push_back(d.m_strFile);
        return files;
    }

    static inline CString s_scratch, s_small, s_large;
    CString m_root;
};

TEST_F(DatabaseLocatorTest, FindsDatabasesOldCopiesAndBackupsNewestFirst)
{
    // Each time is 100 seconds older than the one before: 300, 200, 100, then two files at 0. That
    // fixes the first three results, and the animal count decides between the last two.
    Put("a.vdb", s_large, 1'600'000'300);
    Put("sub/b.vd1", s_small, 1'600'000'200);
    Put("sub/deep/c.bak", s_small, 1'600'000'100);
    // The same time: the one with fewer animals comes first.
    Put("sub/same-large.vdb", s_large, 1'600'000'000);
    // The upper-case extension has to match too. With 1 animal against 3, this file comes before
    // same-large.vdb although it was put there later.
    Put("sub/same-small.VDB", s_small, 1'600'000'000);
    // Files that only look like databases.
    PutText("fake.vdb", "not a database at all");
    PutText("sub/empty.bak", "");
    // A real database under another extension is left out: good contents alone do not get a file
    // into the list.
    Put("sub/copy.txt", s_small);

    CDatabaseLocator locator;
    CStringArray roots;
    roots.Add(m_root);
    ASSERT_TRUE(locator.Search(roots, TRUE, nullptr));
    EXPECT_EQ(FoundFiles(locator),
              (std::vector<CString>{"a.vdb", "b.vd1", "c.bak", "same-small.VDB", "same-large.vdb"}));
    const CLocatedDatabase& a = locator.GetFound()[0];
    EXPECT_EQ(a.m_nType, CLocatedDatabase::typeDatabase);
    EXPECT_EQ(a.m_nAnimals, 3);
    EXPECT_EQ(a.m_strFolder, m_root);
    EXPECT_GE(a.m_strSummary.Find("3 animals"), 0) << a.m_strSummary.GetString();
    EXPECT_EQ(a.m_cells.GetSize(), CLocatedDatabase::colCount);
    EXPECT_STREQ(a.m_cells[CLocatedDatabase::colAnimals], "3");
    // The folder cell is relative to the root searched: a file in m_root itself shows "/", and one
    // in m_root/sub shows "/sub". m_strFolder above keeps the full path.
    EXPECT_STREQ(a.m_cells[CLocatedDatabase::colFolder], "/");
    EXPECT_EQ(locator.GetFound()[1].m_nType, CLocatedDatabase::typeOldDatabase);
    EXPECT_STREQ(locator.GetFound()[1].m_cells[CLocatedDatabase::colType], "Old Database");
    EXPECT_STREQ(locator.GetFound()[1].m_cells[CLocatedDatabase::colFolder], "/sub");
    EXPECT_STREQ(locator.GetFound()[2].m_cells[CLocatedDatabase::colType], "Backup");
}

TEST_F(DatabaseLocatorTest, FollowsNoLinkAndSkipsSpecialAndLockedFiles)
{
    // Lies outside m_root, so elsewhere.vdb can be reached only through the link made below.
    const CString outside = JoinPath(getenv("TMPDIR"), "locator-outside");
    CreateFolder(outside);
    EXPECT_TRUE(CopyFile(s_small, JoinPath(outside, "elsewhere.vdb"), FALSE));
    const CString inside = Put("inside.vdb", s_small);
    ASSERT_EQ(symlink(outside, JoinPath(m_root, "linked-folder")), 0);
    ASSERT_EQ(symlink(inside, JoinPath(m_root, "linked-file.vdb")), 0);
    // A link back to the root: a search that followed it would come round to the same folders
    // again.
    ASSERT_EQ(symlink(m_root, JoinPath(m_root, "loop")), 0);
    ASSERT_EQ(mkfifo(JoinPath(m_root, "pipe.vdb"), 0600), 0);  // opening it would wait forever
    const CString busy = Put("busy.vdb", s_small);
    // Stays open until the test ends, so the search meets the file while it is held.
    CFile open(busy, CFile::modeRead | CFile::shareDenyWrite);  // another copy has it open

    CDatabaseLocator locator;
    CStringArray roots;
    roots.Add(m_root);
    ASSERT_TRUE(locator.Search(roots, TRUE, nullptr));
    EXPECT_EQ(FoundFiles(locator), (std::vector<CString>{"inside.vdb"}));
    // Only m_root counts as a folder: neither linked-folder nor loop was entered.
    EXPECT_EQ(locator.GetFolderCount(), 1);
}

TEST_F(DatabaseLocatorTest, RecentFoldersAreSearchedWithoutTheirSubfolders)
{
    Put("top.vdb", s_small);
    Put("below/lower.vdb", s_small);
    CStringArray recent, roots;
    // The entry names a file with blanks around it. The blanks have to be trimmed and the file
    // name dropped to leave m_root as the folder.
    recent.Add(" " + JoinPath(m_root, "top.vdb") + " ");
    recent.Add(JoinPath(m_root, "other.vdb"));  // the same folder once
    // Starts as the opposite of the expected answer, which shows that GetLocatorRoots sets it.
    BOOL bSubfolders = TRUE;
    GetLocatorRoots({}, CLocatorListItem::codeRecentFolders, recent, roots, bSubfolders);
    ASSERT_EQ(roots.GetSize(), 1);
    EXPECT_FALSE(bSubfolders);
    CDatabaseLocator locator;
    ASSERT_TRUE(locator.Search(roots, bSubfolders, nullptr));
    EXPECT_EQ(FoundFiles(locator), (std::vector<CString>{"top.vdb"}));
}

// Cancels at the first chance it gets.
class CCancelDisplay : public CProgressDisplay {
public:
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override {}
    void SetRange(int, int) override {}
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR) override {}
    // Returning TRUE is the request to cancel. The counter shows how often the search asked.
    BOOL PumpMessages() override
    {
        ++m_nPumped;
        return TRUE;
    }
    int m_nPumped = 0;
};

TEST_F(DatabaseLocatorTest, CancelKeepsWhatWasFound)
{
    // Makes the folders fa to fy, 26 with the root. Asking at each tenth folder would come round
    // twice in a full search, so a count of 1 shows that the search stopped at the first request.
    for (int i = 0; i < 25; ++i)
        CreateFolder(JoinPath(m_root, CString("f") + char('a' + i)));
    Put("fa/one.vdb", s_small);
    CDatabaseLocator locator;
    CStringArray roots;
    roots.Add(m_root);
    CCancelDisplay display;
    EXPECT_FALSE(locator.Search(roots, TRUE, &display));
    EXPECT_EQ(display.m_nPumped, 1);  // asked at the tenth folder, never again
    EXPECT_TRUE(locator.GetFound().empty());
}

TEST_F(DatabaseLocatorTest, HeaderCheckForTheRecentList)
{
    CLocatedDatabase found;
    EXPECT_TRUE(CDatabaseLocator::CheckDatabaseHeader(s_large, found));
    EXPECT_EQ(found.m_nAnimals, 3);
    // Each round writes bad.vdb afresh, as modeCreate empties an existing file. The extension is
    // right each time, so only the contents can make the check fail.
    for (LPCTSTR bad : {"", "short", "a text file given the database's extension\n"}) {
        const CString path = PutText("bad.vdb", bad);
        EXPECT_FALSE(CDatabaseLocator::CheckDatabaseHeader(path, found)) << bad;
    }
    // A truncated database: its header is cut short.
    CFile whole(s_large, CFile::modeRead);
    // At most the first 40 bytes of a real database are used. PutText stops at a zero byte, so
    // cut.vdb may be shorter still.
    std::string bytes(40, '\0');
    whole.Read(bytes.data(), UINT(bytes.size()));
    EXPECT_FALSE(CDatabaseLocator::CheckDatabaseHeader(PutText("cut.vdb", bytes.c_str()), found));
    EXPECT_FALSE(CDatabaseLocator::CheckDatabaseHeader(JoinPath(m_root, "missing.vdb"), found));
}

TEST(DatabaseLocatorPlacesTest, HomeAndMountedVolumes)
{
    const CString table = JoinPath(getenv("TMPDIR"), "mounts");
    {
        CFile f(table, CFile::modeCreate | CFile::modeWrite);
        // In a mount table \040 is a space written in octal (32 in decimal), so MY\040STICK has to
        // come out as "MY STICK". The second backslash belongs to the C++ string.
        const char text[] = "/dev/sda1 / ext4 rw 0 0\n"
                            "proc /proc proc rw 0 0\n"
                            "/dev/sdb1 /media/kim/MY\\040STICK vfat rw 0 0\n"
                            "server:/pets /mnt/pets nfs4 rw 0 0\n"
                            "/dev/sdc1 /run/media/kim/CARD exfat rw 0 0\n"
                            "tmpfs /media tmpfs rw 0 0\n";
        // One less than sizeof leaves out the terminating zero. The block ends here so that the
        // table is closed before it is read.
        f.Write(text, UINT(sizeof(text) - 1));
    }
    std::vector<CLocatorPlace> places;
    GetLocatorPlaces(places, getenv("TMPDIR"), table);
    // The home folder comes first, then the stick, the network share and the card in table order.
    // The lines for /, proc and tmpfs add no place.
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].m_nKind, CLocatorPlace::kindFixed);
    EXPECT_EQ(places[1].m_strRoot, "/media/kim/MY STICK");
    EXPECT_EQ(places[1].m_nKind, CLocatorPlace::kindRemovable);
    EXPECT_EQ(places[1].m_strDescription.Find("Removable, Volume 'MY STICK'"), 0);
    EXPECT_EQ(places[2].m_nKind, CLocatorPlace::kindNetwork);
    EXPECT_EQ(places[3].m_strRoot, "/run/media/kim/CARD");
}

TEST(DatabaseLocatorPlacesTest, AggregatesOnlyWhenTheyAddSomething)
{
    auto place = [](LPCTSTR name, int kind) {
        CLocatorPlace p;
        p.m_strName = name;
        p.m_strRoot = name;
        p.m_nKind = kind;
        return p;
    };
    const int F = CLocatorPlace::kindFixed, R = CLocatorPlace::kindRemovable, N = CLocatorPlace::kindNetwork;
    // The expected codes are the places' own indexes followed by the aggregates. Two removable
    // places get an entry for all of them, a single one does not. Two fixed places get just
    // codeAll, and one place alone gets no aggregate.
    struct Case {
        std::vector<CLocatorPlace> places;
        int nRecent;
        std::vector<int> codes;
    } cases[] = {
        {{place("/h", F)}, 0, {0}},
        {{place("/h", F), place("/g", F)}, 0, {0, 1, CLocatorListItem::codeAll}},
        {{place("/h", F), place("/r1", R), place("/r2", R)},
         2,
         {0, 1, 2, CLocatorListItem::codeAllRemovable, CLocatorListItem::codeAll, CLocatorListItem::codeRecentFolders}},
        {{place("/h", F), place("/n1", N), place("/n2", N), place("/r", R)},
         0,
         {0, 1, 2, 3, CLocatorListItem::codeAllNetwork, CLocatorListItem::codeAll}},
    };
    for (const Case& c : cases) {
        std::vector<CLocatorListItem> items;
        BuildLocatorList(c.places, c.nRecent, items);
        std::vector<int> codes;
        for (const auto& item : items)
            codes.push_back(item.m_nCode);
        EXPECT_EQ(codes, c.codes) << c.places.size();
    }
    std::vector<CLocatorListItem> items;
    BuildLocatorList({place("/h", F), place("/r1", R), place("/r2", R)}, 0, items);
    // Indexes 0 to 2 are the places, so 3 is the first aggregate. Its text is the label, a tab,
    // and the roots separated by a space.
    EXPECT_STREQ(items[3].m_strText, "All Removable Drives\t/r1 /r2");
    CStringArray roots;
    BOOL bSubfolders = FALSE;
    GetLocatorRoots({place("/h", F), place("/r1", R), place("/r2", R)}, CLocatorListItem::codeAllRemovable, {}, roots,
                    bSubfolders);
    EXPECT_EQ(roots.GetSize(), 2);
    EXPECT_TRUE(bSubfolders);
    // roots still holds the two folders of the call before, so a size of 0 also shows that the
    // list is emptied when the code matches nothing.
    GetLocatorRoots({place("/h", F)}, 7, {}, roots, bSubfolders);  // a code past the places
    EXPECT_EQ(roots.GetSize(), 0);
}

TEST(DatabaseLocatorCellsTest, SizeText)
{
    // Kilobytes are rounded up: 1025 bytes give 2Kb. From 1048576 bytes on the text is in
    // megabytes with one decimal, also rounded up but held at 9: 1048577 gives 1.1Mb, while
    // 2097151, one byte short of two megabytes, gives 1.9Mb and not 2.0Mb.
    const struct {
        ULONGLONG bytes;
        const char* text;
    } cases[] = {{0, "0Kb"},         {1, "1Kb"},          {1024, "1Kb"},
                 {1025, "2Kb"},      {1048575, "1024Kb"}, {1048576, "1.0Mb"},
                 {1048577, "1.1Mb"}, {2097151, "1.9Mb"},  {5u * 1048576 + 524288, "5.5Mb"}};
    for (const auto& c : cases)
        EXPECT_STREQ(FormatLocatorSize(c.bytes), c.text) << c.bytes;
}

}  // namespace

#include "platform/base/Exceptions.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadAll(const CString& path)
{
    CFile f(path, CFile::modeRead);
    std::string s(static_cast<size_t>(f.GetLength()), '\0');
    f.Read(s.data(), static_cast<UINT>(s.size()));
    return s;
}

bool IsSymbolicLink(const CString& path)
{
    struct stat st;
    return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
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

    // A commit that cannot rename (the target became a folder) also leaves nothing behind.
    CString folderTarget = JoinPath(dir, "folder");
    CSaveTempFile temp;
    temp.Create(folderTarget);
    temp.GetFile().Write("x", 1);
    ASSERT_TRUE(CreateFolder(JoinPath(folderTarget, "inside")));
    EXPECT_THROW(temp.CommitReplace(folderTarget), CFileException);
    EXPECT_TRUE(FolderExists(JoinPath(folderTarget, "inside")));
    EXPECT_EQ(EntryCount(), 2);

    // A folder that is there already is refused before anything is made, with the reason.
    CSaveTempFile refused;
    try {
        refused.Create(folderTarget);
        ADD_FAILURE() << "a folder taken as a file";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_lOsError, EISDIR);
        EXPECT_EQ(e.m_strFileName, folderTarget);
    }
    EXPECT_EQ(EntryCount(), 2);
}

// A target that is a symbolic link is written where the link leads: the temporary file is
// made beside the file the link names and takes its place, and the link stays a link.
TEST_F(SaveTempFileTest, WritingThroughALinkReplacesTheFileItNamesAndKeepsTheLink)
{
    const CString real = JoinPath(dir, "real");
    ASSERT_TRUE(CreateFolder(real));
    const CString file = JoinPath(real, "herd.pvd");
    struct Case {
        const char* what;
        CString link;     // the path written
        CString pointed;  // what the link holds
        CString reached;  // the file that must hold the new text
    } cases[] = {
        {"absolute link", JoinPath(dir, "abs.pvd"), file, file},
        {"relative link", JoinPath(dir, "rel.pvd"), "real/herd.pvd", file},
        {"link to a link", JoinPath(dir, "chain.pvd"), "abs.pvd", file},
        {"link to no file yet", JoinPath(dir, "new.pvd"), "real/new.pvd", JoinPath(real, "new.pvd")},
    };
    for (const Case& c : cases) {
        CFile(file, CFile::modeCreate | CFile::modeWrite).Write("old", 3);
        if (!PathExists(c.link) && !IsSymbolicLink(c.link)) {
            ASSERT_EQ(symlink(c.pointed, c.link), 0) << c.what;
        }
        CSaveTempFile temp;
        temp.Create(c.link);
        EXPECT_EQ(GetPathFolder(temp.GetFilePath()), real) << c.what;
        temp.GetFile().Write(c.what, UINT(strlen(c.what)));
        temp.CommitReplace(c.link);
        EXPECT_TRUE(IsSymbolicLink(c.link)) << c.what;
        EXPECT_EQ(ReadAll(c.reached), c.what);
        EXPECT_EQ(ReadAll(c.link), c.what);
    }
    // A file that must be new is refused when the link names one.
    CSaveTempFile existing;
    existing.Create(cases[0].link);
    existing.GetFile().Write("new", 3);
    EXPECT_THROW(existing.CommitNew(cases[0].link), CFileException);
    EXPECT_EQ(ReadAll(file), "old");
    // A loop of links is refused with the reason, and nothing is made.
    const CString loop = JoinPath(dir, "loop.pvd");
    ASSERT_EQ(symlink("loop.pvd", loop), 0);
    CSaveTempFile temp;
    try {
        temp.Create(loop);
        ADD_FAILURE() << "a loop of links was written";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_lOsError, ELOOP);
    }
    EXPECT_EQ(EntryCount(), 2 + int(std::size(cases)) + 1);
}

// The temporary file of a write killed after it wrote part of its file; the files of earlier
// killed writes stay. A kill ends its run: the next write plays the next start of the program,
// unless bSameRun.
void KilledWrite(const CString& target, bool bSameRun = false)
{
    const pid_t child = fork();
    if (child == 0) {
        CSaveTempFile temp;
        temp.Create(target, FALSE);
        temp.GetFile().Write("ol", 2);  // begins as the target does
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (!bSameRun)
        CSaveTempFile::ForgetLeftoverReadings();
}

// The next write of a target removes what killed writes of it left, beside the file itself when
// the target is a link, and nothing a person made: other names, a folder, a link, and files
// named exactly as the program names its own (six letters) that lack its check, empty or
// beginning as the target does. A caller that offers them to the user first can keep them.
TEST_F(SaveTempFileTest, TheNextWriteRemovesWhatKilledWritesOfTheTargetLeft)
{
    const struct {
        const char* name;
        const char* text;
    } personsFiles[] = {
        {".cavies.pvd.backup", "old"},
        {".cavies.pvd.pv-unsaved~notes", "old"},
        {".cavies.pvd.pv-unsaved~Notes12", "old"},
        {".cavies.pvd.pv-unsaved~MYCOPY", "old, a copy"},
        {".cavies.pvd.pv-unsaved~EMPTY1", ""},
        {".cavies.pvd.pv-unsaved~a1b2c3", "o"},
    };
    std::vector<const char*> persons;
    for (const auto& f : personsFiles) {
        CFile(JoinPath(dir, f.name), CFile::modeCreate | CFile::modeWrite).Write(f.text, UINT(strlen(f.text)));
        persons.push_back(f.name);
    }
    ASSERT_EQ(symlink("cavies.pvd", JoinPath(dir, "link.pvd")), 0);
    for (const CString& written : {target, JoinPath(dir, "link.pvd")}) {
        KilledWrite(target);
        KilledWrite(written);
        ASSERT_EQ(EntryCount(), 2 + int(persons.size()) + 2) << written.GetString();
        {
            CSaveTempFile kept;
            kept.Create(written, FALSE);
            EXPECT_EQ(EntryCount(), 2 + int(persons.size()) + 3);
        }
        CSaveTempFile temp;
        temp.Create(written);
        EXPECT_EQ(EntryCount(), 2 + int(persons.size()) + 1) << written.GetString();
        temp.GetFile().Write("old", 3);
        temp.CommitReplace(written);
        EXPECT_EQ(EntryCount(), 2 + int(persons.size())) << written.GetString();
        for (const char* name : persons)
            EXPECT_TRUE(FileExists(JoinPath(dir, name)) || PathExists(JoinPath(dir, name))) << name;
    }
}

// Many files saved into one folder cost one reading of it a run: a write that a kill left behind
// in this run (another copy of the program, killed) stays until the next run's first write.
TEST_F(SaveTempFileTest, AFolderIsReadForLeftoversOnceARun)
{
    auto save = [&](const char* name) {
        CSaveTempFile temp;
        temp.Create(JoinPath(dir, name));
        temp.GetFile().Write("new", 3);
        temp.CommitReplace(JoinPath(dir, name));
    };
    KilledWrite(JoinPath(dir, "a.html"));
    save("a.html");  // the first write into the folder in this run reads it
    EXPECT_EQ(EntryCount(), 2);
    KilledWrite(JoinPath(dir, "b.html"), true);
    for (int i = 0; i < 3; ++i)
        save("b.html");
    EXPECT_EQ(EntryCount(), 4) << "read again at a write";
    CSaveTempFile::ForgetLeftoverReadings();  // the next run
    save("b.html");
    EXPECT_EQ(EntryCount(), 3);
}

// A symbolic link in a sticky folder that everyone may write (as /tmp) is followed only when
// this user or the folder's owner made it, as the system follows such links: anyone could have
// planted it there to lead a write onto a file of this user. Refused, it is named and nothing is
// written; the file it names stays as it was.
TEST_F(SaveTempFileTest, ALinkOfAnotherUserInASharedFolderIsNotFollowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "links and folders of another user are made with the rights of the administrator";
    const uid_t other = 4242;
    const CString precious = JoinPath(dir, "precious");
    struct Case {
        const char* what;
        mode_t folderMode;
        bool folderOfOther;
        bool linkOfOther;
        bool followed;
    } cases[] = {
        {"another user's link in a shared folder", 01777, false, true, false},
        {"the user's own link there", 01777, false, false, true},
        {"a link of the shared folder's owner", 01777, true, true, true},
        {"a folder everyone may write, not sticky", 0777, false, true, true},
        {"a sticky folder only its owner may write", 01755, false, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        CFile(precious, CFile::modeCreate | CFile::modeWrite).Write("old", 3);
        CString shared;
        shared.Format("%s/shared%d", dir.GetString(), n++);
        ASSERT_EQ(mkdir(shared, 0700), 0);
        ASSERT_EQ(chmod(shared, c.folderMode), 0);
        ASSERT_EQ(chown(shared, c.folderOfOther ? other : 0, 0), 0);
        const CString link = JoinPath(shared, "herd.xml");
        ASSERT_EQ(symlink(precious, link), 0);
        ASSERT_EQ(lchown(link, c.linkOfOther ? other : 0, 0), 0);
        // Reached directly, and through a link of the user's own that leads to it.
        const CString mine = JoinPath(dir, CString("mine") + char('0' + n));
        ASSERT_EQ(symlink(link, mine), 0);
        for (const CString& written : {link, mine}) {
            try {
                CSaveTempFile temp;
                temp.Create(written);
                temp.GetFile().Write("new", 3);
                temp.CommitReplace(written);
                EXPECT_TRUE(c.followed) << c.what;
                EXPECT_EQ(ReadAll(precious), "new") << c.what;
            } catch (CFileException& e) {
                EXPECT_FALSE(c.followed) << c.what;
                EXPECT_EQ(e.m_lOsError, errorLinkOfAnotherUser) << c.what;
                EXPECT_EQ(e.m_strFileName, link) << c.what;
                CString text;
                e.GetErrorMessage(text);
                EXPECT_EQ(text, "\"" + link +
                                    "\" is a link that another user made in a shared folder, which Pedivar does not "
                                    "follow.")
                    << text.GetString();
                EXPECT_EQ(ReadAll(precious), "old") << c.what;
            }
            EXPECT_TRUE(IsSymbolicLink(link)) << c.what;
            CFile(precious, CFile::modeCreate | CFile::modeWrite).Write("old", 3);
        }
        // A link of the user's own in such a folder: not refused because of the folder.
        EXPECT_EQ(ResolveLinkTarget(mine).IsEmpty(), !c.followed) << c.what;
    }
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

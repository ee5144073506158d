#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

#include "foundation/CopyFiles.h"
#include "foundation/ProgressDisplay.h"

#include "tests/support/FailingDisk.h"
#include "tests/support/FileSizeLimit.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

class CopyFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = JoinPath(getenv("TMPDIR"), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        CreateFolder(m_folder);
    }
    CString Path(LPCTSTR name) const { return JoinPath(m_folder, name); }
    CString Write(LPCTSTR name, const std::string& bytes, std::time_t modified = 1000000000)
    {
        const CString path = Path(name);
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write(bytes.data(), UINT(bytes.size()));
        f.Close();
        SetFileModifiedTime(path, CTime(modified));
        return path;
    }
    std::string Read(LPCTSTR name) const
    {
        CFile f(Path(name), CFile::modeRead);
        std::string bytes(size_t(f.GetLength()), '\0');
        if (!bytes.empty())
            f.Read(bytes.data(), UINT(bytes.size()));
        return bytes;
    }
    // Every name in the folder, hidden ones too: a partial copy must not stay anywhere.
    int EntryCount() const
    {
        CFileFind find;
        int n = 0;
        for (BOOL more = find.FindFile(Path("*")); more;) {
            more = find.FindNextFile();
            n += find.IsDots() ? 0 : 1;
        }
        return n;
    }
    CString m_folder;
};

template <typename... A> CString Fmt(LPCTSTR format, const A&... args)
{
    CString s;
    s.Format(format, args...);
    return s;
}

std::string Bytes(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = char(i * 7 + i / 251);
    return s;
}

// Cancels when asked for the nth time.
class CCancellingDisplay : public CProgressDisplay {
public:
    explicit CCancellingDisplay(int nCancelAt) : m_nCancelAt(nCancelAt) {}
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override {}
    void SetRange(int nPos, int nMax) override
    {
        m_nPos = nPos;
        m_nMax = nMax;
    }
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR pszText) override { m_messages.push_back(pszText); }
    BOOL PumpMessages() override { return ++m_nPumped == m_nCancelAt; }
    int m_nCancelAt, m_nPumped = 0, m_nPos = 0, m_nMax = 0;
    std::vector<CString> m_messages;
};

TEST_F(CopyFilesTest, CopiesEveryPairWholeWithItsTime)
{
    // Empty, one byte, exactly one block, a block and a bit, several blocks.
    const size_t sizes[] = {0, 1, CCopyFiles::kBlockSize, CCopyFiles::kBlockSize + 1, 3 * CCopyFiles::kBlockSize + 17};
    CCopyFiles copy;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const CString n = Fmt("%d", int(i));
        Write("src" + n, Bytes(sizes[i]), 1000000000 + std::time_t(i));
        copy.AddFile(Path("src" + n), Path("dst" + n));
    }
    CCancellingDisplay display(-1);
    CMessageBoxScript script;
    ASSERT_TRUE(copy.CopyAll(&display));
    EXPECT_TRUE(script.GetAsked().empty());
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const CString n = Fmt("%d", int(i));
        EXPECT_EQ(Read("dst" + n), Bytes(sizes[i])) << i;
        CTime t;
        ASSERT_TRUE(GetFileTimes(Path("dst" + n), nullptr, nullptr, &t));
        EXPECT_EQ(t.GetTime(), 1000000000 + std::time_t(i)) << i;
    }
    EXPECT_EQ(display.m_nPos, display.m_nMax);
    EXPECT_STREQ(display.m_messages.front(), "Copying\n   " + Path("src0") + "\nto\n   " + Path("dst0"));
    EXPECT_EQ(EntryCount(), 2 * int(std::size(sizes)));
}

TEST_F(CopyFilesTest, NothingIsCopiedWhenAPairFailsItsCheck)
{
    Write("a", "aaa");
    Write("old", "old backup");
    CreateFolder(Path("folder"));
    struct Case {
        const char* source;
        const char* destination;
        const char* message;
    } cases[] = {
        {"missing", "b", "Can't access source file %s - it either doesn't exist or is not a normal file."},
        {"folder", "b", "Can't access source file %s - it either doesn't exist or is not a normal file."},
        {"a", "folder", "%s exists but is not a normal file."},
        {"a", "old", "%s already exists.\n\nDo you want to overwrite it?"},  // answered No
    };
    for (const Case& c : cases) {
        CCopyFiles copy;
        copy.AddFile(Path("a"), Path("first"));  // checked fine, but must not be copied either
        copy.AddFile(Path(c.source), Path(c.destination));
        CMessageBoxScript script{IDNO};
        EXPECT_FALSE(copy.CopyAll(nullptr)) << c.source;
        ASSERT_EQ(script.GetAsked().size(), 1u) << c.source;
        const CString named = CString(c.message).Find("source") >= 0 ? Path(c.source) : Path(c.destination);
        EXPECT_EQ(script.GetAsked()[0].text.Find(Fmt(c.message, named)), 0) << c.source;
        EXPECT_FALSE(PathExists(Path("first"))) << c.source;
        EXPECT_EQ(Read("old"), "old backup");
    }
    EXPECT_FALSE(CCopyFiles().CopyAll(nullptr));  // an empty list copies nothing
}

TEST_F(CopyFilesTest, OverwritesAfterYesOrWithoutTheQuestion)
{
    Write("new", "new contents");
    Write("old", "old");
    CCopyFiles copy;
    copy.AddFile(Path("new"), Path("old"));
    {
        CMessageBoxScript script{IDYES};
        EXPECT_TRUE(copy.CopyAll(nullptr));
        EXPECT_EQ(script.GetAsked().size(), 1u);
    }
    Write("old", "old");
    copy.m_bAskOverwrite = FALSE;
    CMessageBoxScript script;
    EXPECT_TRUE(copy.CopyAll(nullptr));
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_EQ(Read("old"), "new contents");
}

TEST_F(CopyFilesTest, CancelInTheSecondFileKeepsOrRemovesTheFirst)
{
    for (BOOL bRemove : {FALSE, TRUE}) {
        Write("s1", Bytes(100));
        Write("s2", Bytes(3 * CCopyFiles::kBlockSize));
        Write("s3", Bytes(10));
        Write("d2", "previous");
        DeleteFile(Path("d1"));
        CCopyFiles copy;
        copy.m_bAskOverwrite = FALSE;
        copy.m_bRemoveCopiesOnFailure = bRemove;
        for (LPCTSTR n : {"1", "2", "3"})
            copy.AddFile(Path(CString("s") + n), Path(CString("d") + n));
        CCancellingDisplay display(3);  // the first file's block, then the second's first two
        CMessageBoxScript script;
        EXPECT_FALSE(copy.CopyAll(&display));
        EXPECT_TRUE(script.GetAsked().empty());  // no message for a cancel
        EXPECT_EQ(PathExists(Path("d1")), !bRemove);
        EXPECT_EQ(Read("d2"), "previous");
        EXPECT_FALSE(PathExists(Path("d3")));
        EXPECT_EQ(EntryCount(), 4 + (bRemove ? 0 : 1));
    }
}

TEST_F(CopyFilesTest, AFullDiskLeavesThePreviousBackupWhole)
{
    Write("database.vdb", Bytes(5 * CCopyFiles::kBlockSize));
    Write("database.bak", "the previous backup");
    CCopyFiles copy;
    copy.m_bAskOverwrite = FALSE;
    copy.AddFile(Path("database.vdb"), Path("database.bak"));
    {
        // A file system that takes no more than two blocks per file.
        CFileSizeLimit limit(2 * CCopyFiles::kBlockSize);
        CMessageBoxScript script;
        EXPECT_FALSE(copy.CopyAll(nullptr));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        const CString& text = script.GetAsked()[0].text;
        EXPECT_GE(text.Find(Path("database.bak")), 0) << text.GetString();
        EXPECT_GE(text.Find(" - is this disk full?"), 0) << text.GetString();
    }
    EXPECT_EQ(Read("database.bak"), "the previous backup");
    EXPECT_EQ(EntryCount(), 2);
    // Every failing write, sync or rename of the copy has the same outcome.
    for (int k = 1;; ++k) {
        CFailingDisk disk(m_folder, k);
        CMessageBoxScript script;
        const BOOL bCopied = copy.CopyAll(nullptr);
        if (!disk.Fired()) {
            EXPECT_TRUE(bCopied);
            break;
        }
        if (!bCopied) {
            EXPECT_EQ(Read("database.bak"), "the previous backup") << k;
            EXPECT_EQ(EntryCount(), 2) << k;
        } else {  // only the folder's sync after the rename failed: the copy is whole
            EXPECT_EQ(Read("database.bak"), Bytes(5 * CCopyFiles::kBlockSize)) << k;
            Write("database.bak", "the previous backup");
        }
    }
    EXPECT_EQ(Read("database.bak"), Bytes(5 * CCopyFiles::kBlockSize));
}

}  // namespace

/*
 * Checks how files are opened, read, written, shared, renamed and removed through CFile and its
 * text-reading kin CStdioFile, mostly by what is then on the disk. The fixture's helpers write and
 * read a file whole in a folder made for the test, each opening and closing it by itself, so a
 * test can look at the result independently of the object under test. Failures are checked in both
 * forms: Open returns FALSE and fills in an exception object, while the constructors and the other
 * operations throw. Tests close a file, often by an inner block, before its contents are read
 * back.
 */
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Settings.h"

#include "tests/support/GuardedFifo.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// A fresh folder below the test's private temporary folder.
class FileTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string t = std::string(std::getenv("TMPDIR")) + "/fileXXXXXX";
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty dir.
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        dir = t.c_str();
    }
    CString Path(const char* name) const { return JoinPath(dir, name); }
    // Opened without a text flag, and the length comes from the string, so the line ends under
    // test are passed on as given.
    void WriteText(const char* name, const std::string& text)
    {
        CFile f(Path(name), CFile::modeCreate | CFile::modeWrite);
        f.Write(text.data(), static_cast<UINT>(text.size()));
    }
    std::string ReadText(const char* name)
    {
        CFile f(Path(name), CFile::modeRead);
        std::string s(static_cast<size_t>(f.GetLength()), '\0');
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a string.
        EXPECT_EQ(f.Read(s.data(), static_cast<UINT>(s.size())), s.size());
        return s;
    }
    CString dir;
};

TEST_F(FileTest, OpenFailuresGiveTheCause)
{
    WriteText("plain", "x");
    ASSERT_TRUE(CreateFolder(Path("sub")));
    // A missing folder on the way counts as not found, but an ordinary file used as a folder
    // ("plain/file") is a bad path. "sub" exists, and is refused because a folder cannot be read
    // as a file.
    struct Case {
        const char* name;
        UINT flags;
        int cause;
    } cases[] = {
        {"missing", CFile::modeRead, CFileException::fileNotFound},
        {"nofolder/file", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        {"plain/file", CFile::modeRead, CFileException::badPath},
        {"sub", CFile::modeRead, CFileException::accessDenied},
    };
    for (const Case& c : cases) {
        // Both objects are new for each case, so a cause left by the case before cannot pass for
        // this one.
        CFile f;
        CFileException e;
        EXPECT_FALSE(f.Open(Path(c.name), c.flags, &e)) << c.name;
        EXPECT_EQ(e.m_cause, c.cause) << c.name;
        EXPECT_EQ(e.m_strFileName, Path(c.name)) << c.name;
        EXPECT_GT(e.m_lOsError, 0) << c.name;
        EXPECT_FALSE(f.IsOpen());
    }
    // The throwing constructor carries the same and the system's text.
    try {
        CFile f(Path("missing"), CFile::modeRead);
        // FAIL records the failure and returns; it throws nothing that the handler below could
        // catch.
        FAIL() << "no exception";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        CString msg;
        EXPECT_TRUE(e.GetErrorMessage(msg));
        EXPECT_GE(msg.Find("missing"), 0) << msg.GetString();
    }
}

// A name that is a FIFO, a device, a folder or a socket is refused at once by every way a named
// file is opened, and the reason says what the name is; nothing waits for a writer, and what
// the name is stays as it was.
TEST_F(FileTest, OnlyOrdinaryFilesAreOpenedAndTheReasonSaysWhatTheNameIs)
{
    CGuardedFifo fifo(Path("pipe").GetString());
    ASSERT_TRUE(fifo.IsMade());
    ASSERT_TRUE(CreateFolder(Path("folder")));
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const CString socketPath = Path("socket");
    // sun_path is a short fixed array and TMPDIR may be long. Strictly less leaves room for the
    // terminating zero that strcpy adds.
    ASSERT_LT(size_t(socketPath.GetLength()), sizeof address.sun_path);
    strcpy(address.sun_path, socketPath);
    // Binding is what makes the socket's name appear in the folder; nobody needs to listen on it.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    struct {
        CString path;
        LONG error;
        const char* words;
    } kinds[] = {
        {fifo.GetPath(), errorNamedPipe, "Is a named pipe (FIFO), not an ordinary file"},
        {"/dev/null", errorCharacterDevice, "Is a device, not an ordinary file"},
        {Path("folder"), EISDIR, "Is a directory"},
        {socketPath, errorSocket, "Is a socket, not an ordinary file"},
    };
    // Each way of opening gives the error number it met.
    auto openError = [](CFile& f, const CString& path, UINT flags) -> LONG {
        CFileException e;
        // 0 stands for an opening that succeeded, so a kind wrongly let through shows up as a
        // mismatch with its expected error.
        return f.Open(path, flags, &e) ? 0 : e.m_lOsError;
    };
    const std::vector<std::pair<const char*, std::function<LONG(const CString&)>>> openers = {
        {"CFile read",
         [&](const CString& path) {
             CFile f;
             return openError(f, path, CFile::modeRead | CFile::shareDenyWrite);
         }},
        {"CFile write",
         [&](const CString& path) {
             CFile f;
             // Asking to create must not replace or empty what already bears the name; the FIFO is
             // looked at again at the end of the test.
             return openError(f, path, CFile::modeCreate | CFile::modeWrite);
         }},
        {"CStdioFile",
         [&](const CString& path) {
             CStdioFile f;
             return openError(f, path, CFile::modeRead | CFile::typeText);
         }},
        {"ReadWholeFile",
         [](const CString& path) {
             std::vector<BYTE> bytes;
             CFileException e;
             return ReadWholeFile(path, 1024, bytes, &e) ? 0 : e.m_lOsError;
         }},
        {"settings",
         [](const CString& path) {
             CSettingsStore store;
             store.SetFilePath(path);
             // Loading settings reports its failure through the store, not through an exception
             // object, yet the number must be the same.
             return store.Load() ? 0 : LONG(store.GetLoadError());
         }},
    };
    for (const auto& kind : kinds) {
        // Every kind goes through every opener: four kinds by five openers, twenty refusals.
        for (const auto& [name, open] : openers)
            EXPECT_EQ(open(kind.path), kind.error) << name << " " << kind.path;
        EXPECT_STREQ(SystemErrorText(kind.error), kind.words);
        // An exception made from the bare error number must find the same words, so the reason
        // also reaches a message shown to the user.
        CFileException e(CFileException::OsErrorToException(kind.error), kind.error, kind.path);
        CString message;
        e.GetErrorMessage(message);
        EXPECT_NE(message.Find(kind.words), -1) << message;
    }
    // Asked only after all the openers have tried the pipe, so it answers for every one of them.
    EXPECT_FALSE(fifo.ReaderWaited());
    struct stat st;
    EXPECT_TRUE(stat(fifo.GetPath(), &st) == 0 && S_ISFIFO(st.st_mode));
    close(sock);
}

TEST_F(FileTest, AccessDeniedOnReadOnlyFileWhenNotRoot)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write anything";
    WriteText("locked", "x");
    // Only the owner's read bit is left. Root is not held back by it, hence the skip above.
    ASSERT_EQ(chmod(Path("locked"), 0400), 0);
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(Path("locked"), CFile::modeWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    WriteText("a", "hello world");
    {
        // modeNoTruncate keeps the 11 bytes that modeCreate alone would drop.
        CFile f(Path("a"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(f.GetLength(), 11u);
        // Writing starts at the beginning of the file; without this step the "!" would replace the
        // "h" instead of following the "d".
        f.SeekToEnd();
        f.Write("!", 1);
    }
    EXPECT_EQ(ReadText("a"), "hello world!");
    {
        // Nothing is written: opening with modeCreate alone is enough to empty the file.
        CFile f(Path("a"), CFile::modeCreate | CFile::modeWrite);
    }
    EXPECT_EQ(ReadText("a"), "");
}

TEST_F(FileTest, ReadWriteSeekAndLength)
{
    CFile f(Path("b"), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    f.Write("0123456789", 10);
    EXPECT_EQ(f.GetPosition(), 10u);
    // Three back from the end of ten bytes is position 7, so the read below gets "789", three
    // bytes of the eight asked for.
    EXPECT_EQ(f.Seek(-3, CFile::end), 7u);
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 3u);  // short only at the end
    EXPECT_STREQ(buf, "789");
    EXPECT_EQ(f.Seek(2, CFile::begin), 2u);
    EXPECT_EQ(f.Seek(3, CFile::current), 5u);
    // The position is 5 here, past the new end, so the test goes back to the beginning before it
    // reads the four bytes left.
    f.SetLength(4);
    EXPECT_EQ(f.GetLength(), 4u);
    f.SeekToBegin();
    EXPECT_EQ(f.Read(buf, 8), 4u);
    EXPECT_THROW(f.Seek(-1, CFile::begin), CFileException);
    f.Flush();
    EXPECT_EQ(f.GetFileName(), "b");
    EXPECT_EQ(f.GetFilePath(), Path("b"));
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    f.Abort();  // closing twice is harmless
}

TEST_F(FileTest, WritingToReadOnlyDescriptorThrows)
{
    WriteText("c", "x");
    // Opening succeeds; it is the write that must fail, and by an exception, since Write has no
    // result to check here.
    CFile f(Path("c"), CFile::modeRead);
    EXPECT_THROW(f.Write("y", 1), CFileException);
}

TEST_F(FileTest, ExclusiveSharingRefusesASecondOpener)
{
    WriteText("d", "keep me");
    CFile first(Path("d"), CFile::modeReadWrite | CFile::shareExclusive);
    CFile second;
    CFileException e;
    // This opener asks for modeCreate, so the sharing check has to come before the file is
    // emptied.
    EXPECT_FALSE(second.Open(Path("d"), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    // The refused opener did not truncate the file.
    EXPECT_EQ(first.GetLength(), 7u);
    // Two readers that only deny writing share the file.
    first.Close();
    // Opened by the throwing constructor: if the second reader were refused, its exception would
    // fail the test. Both stay open, so the writer below meets their locks.
    CFile r1(Path("d"), CFile::modeRead | CFile::shareDenyWrite);
    CFile r2(Path("d"), CFile::modeRead | CFile::shareDenyWrite);
    EXPECT_FALSE(CFile().Open(Path("d"), CFile::modeWrite | CFile::shareExclusive));
}

TEST_F(FileTest, StatusRenameAndRemove)
{
    WriteText("e", "12345");
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(Path("e"), st));
    EXPECT_EQ(st.m_size, 5u);
    EXPECT_EQ(st.m_szFullName, Path("e"));
    EXPECT_EQ(st.m_attribute & CFile::directory, 0);
    // The difference is taken without its sign and may be up to a minute, so small gaps between
    // the file's time and the clock do not matter.
    EXPECT_LE(std::abs(static_cast<long long>((CTime::GetCurrentTime() - st.m_mtime).GetTotalSeconds())), 60);
    EXPECT_FALSE(CFile::GetStatus(Path("nothing"), st));

    WriteText("f", "other");
    try {
        // The system's plain rename would silently replace the target, so Rename has to refuse by
        // itself. The refusal leaves "e" in place, which the next renaming relies on.
        CFile::Rename(Path("e"), Path("f"));
        FAIL() << "renamed over an existing file";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_lOsError, EEXIST);
    }
    EXPECT_EQ(ReadText("f"), "other");
    CFile::Rename(Path("e"), Path("g"));
    EXPECT_EQ(ReadText("g"), "12345");
    CFile::Remove(Path("g"));
    EXPECT_FALSE(PathExists(Path("g")));
    try {
        CFile::Remove(Path("g"));
        FAIL() << "removed a missing file";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

TEST_F(FileTest, ReadStringAcceptsEveryLineEnd)
{
    // LF, CR LF and a lone CR each end a line, and may be mixed. In "x\r\r\ny" the first CR ends
    // "x" and the CR LF after it ends an empty line. An end of line at the end of the file opens
    // no further line: "one\n" is one line, but "\r" is one empty line.
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\n\n", {"a", "", "b", ""}},
        {"\r", {""}},
        {"x\r\r\ny", {"x", "", "y"}},
        {"Z\xC3\xBCrich\r\n", {"Z\xC3\xBCrich"}},
        {std::string(1000, 'q') + "\n", {std::string(1000, 'q')}},
    };
    for (const Case& c : cases) {
        WriteText("lines", c.text);
        CStdioFile f(Path("lines"), CFile::modeRead | CFile::typeText);
        std::vector<std::string> got;
        CString line;
        while (f.ReadString(line))
            got.emplace_back(line.GetString(), static_cast<size_t>(line.GetLength()));
        EXPECT_EQ(got, c.lines) << testing::PrintToString(c.text);
        // The call that finds no more lines also clears the string, so the last line does not
        // linger in it.
        EXPECT_TRUE(line.IsEmpty());
    }
}

TEST_F(FileTest, WriteStringWritesCrLfOnlyWhenAsked)
{
    {
        CStdioFile f(Path("lf"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString("a\nb\r\n");
    }
    EXPECT_EQ(ReadText("lf"), "a\nb\r\n");
    {
        CStdioFile f(Path("crlf"), CFile::modeCreate | CFile::modeWrite | CFile::typeText | CFile::typeTextCRLF);
        // Only an LF without a CR before it gains one: "a\nb\r\n\n" becomes "a\r\nb\r\n\r\n", 8
        // bytes. The next call begins with an LF of its own and adds "\r\nc", 3 more, which makes
        // the 11 checked below.
        f.WriteString("a\nb\r\n\n");
        f.WriteString("\nc");
        EXPECT_EQ(f.GetLength(), 11u);
    }
    EXPECT_EQ(ReadText("crlf"), "a\r\nb\r\n\r\n\r\nc");
    CStdioFile text;
    // The run-time class covers the base classes too, and the object need not have a file open.
    EXPECT_TRUE(text.IsKindOf(RUNTIME_CLASS(CFile)));
}

}  // namespace

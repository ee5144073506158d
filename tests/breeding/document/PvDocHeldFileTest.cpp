// A database held open by a program that cannot answer anyone for a while (stopped with Ctrl-Z,
// held in a debugger): whatever another program does to the file meanwhile, the program reads
// the records it checked when it opened the file, saves them whole and never dies of it.
#include "registers/Cluster.h"
#include "registers/EntIterator.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Every value of every record of every register, as the record reads it.
std::string EveryValue(CPvDoc& doc)
{
    std::string all;
    for (int r = 0; r < doc.GetRegCount(); ++r) {
        CReg& reg = *doc.GetReg(r);
        const CFieldArray& fields = reg.GetConfig()->m_fields;
        CEntIterator it = CEntIterator::All(&reg);
        for (int e = it.First(); e != ENTRY_NONE; e = it.Next()) {
            CEnt* pEnt = reg.GetEnt(e);
            all += std::to_string(r) + ":" + std::to_string(e);
            for (INT_PTR f = 0; f < fields.GetSize(); ++f) {
                const CFieldVal* pVal = pEnt->GetFieldVal(fields[f]);
                all += "|";
                all += pVal ? pVal->GetText(&reg).GetString() : "-";
            }
            all += "\n";
        }
    }
    return all;
}

class PvDocHeldFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        m_folder = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        CPvDoc doc;
        CPvTestHost host;
        MakeEmptyDatabase(doc, host);
        doc.AddSampleData();
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnSaveDocument(Path("herd.cav")));
        m_original = ReadFileBytes(Path("herd.cav"));
        m_values = EveryValue(doc);
    }
    CString Path(LPCTSTR name) const { return m_folder + "/" + name; }

    CString m_folder;
    std::vector<BYTE> m_original;
    std::string m_values;
};

void WriteByte(int fd, char c)
{
    ASSERT_EQ(write(fd, &c, 1), 1);
}

char ReadByte(int fd)
{
    char c = 0;
    return read(fd, &c, 1) == 1 ? c : 0;
}

// The child's part: opens the database, says so, waits for the word, then reads every record
// (into values.txt) and saves the database to a new file. Exits 0 when the save succeeded.
[[noreturn]] void HoldAndSave(const CString& folder, int fdToParent, int fdFromParent)
{
    CPvDoc doc;
    CPvTestHost host;
    doc.SetHost(&host);
    CMessageBoxScript script;
    WriteByte(fdToParent, doc.OnOpenDocument(folder + "/herd.cav") ? 'o' : 'x');
    if (ReadByte(fdFromParent) != 'g')
        _exit(3);
    const std::string values = EveryValue(doc);
    WriteFileBytes(folder + "/values.txt", std::vector<BYTE>(values.begin(), values.end()));
    _exit(doc.OnSaveDocument(folder + "/saved.cav") ? 0 : 1);
}

// A child holds the database open and is stopped; another process writes into the file or cuts
// it short (at once: a program that holds the file must not hold other writers back, since it
// cannot answer them while it is stopped and the system lets them in after its lease-break
// time anyway); the child goes on, reads every record and saves to a new file.
TEST_F(PvDocHeldFileTest, AStoppedProgramReadsAndSavesTheRecordsItCheckedWhateverIsDoneToTheFile)
{
    const size_t size = m_original.size();
    struct Case {
        const char* name;
        std::function<void(int fd)> change;
    };
    const Case cases[] = {
        {"64 bytes overwritten every 997",
         [&](int fd) {
             const std::vector<BYTE> junk(64, 0xA5);
             for (size_t at = 0; at < size; at += 997)
                 ASSERT_EQ(pwrite(fd, junk.data(), junk.size(), off_t(at)), ssize_t(junk.size()));
         }},
        {"cut to nothing", [](int fd) { ASSERT_EQ(ftruncate(fd, 0), 0); }},
        {"overwritten, then cut to half its length",
         [&](int fd) {
             const std::vector<BYTE> junk(size, 0x5A);
             ASSERT_EQ(pwrite(fd, junk.data(), junk.size(), 0), ssize_t(junk.size()));
             ASSERT_EQ(ftruncate(fd, off_t(size / 2)), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(Path("herd.cav"), m_original);
        unlink(Path("saved.cav"));
        unlink(Path("values.txt"));
        int toParent[2], fromParent[2];
        ASSERT_EQ(pipe(toParent), 0);
        ASSERT_EQ(pipe(fromParent), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(toParent[0]);
            close(fromParent[1]);
            HoldAndSave(m_folder, toParent[1], fromParent[0]);
        }
        close(toParent[1]);
        close(fromParent[0]);
        ASSERT_EQ(ReadByte(toParent[0]), 'o');
        ASSERT_EQ(kill(child, SIGSTOP), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status));

        const int fd = open(Path("herd.cav"), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const int openError = fd < 0 ? errno : 0;
        EXPECT_GE(fd, 0) << "the writer is held back (" << std::strerror(openError)
                         << "): by a lease that the stopped program cannot answer";
        if (fd >= 0) {
            c.change(fd);
            close(fd);
        }

        ASSERT_EQ(kill(child, SIGCONT), 0);
        WriteByte(fromParent[1], fd >= 0 ? 'g' : 'q');
        close(fromParent[1]);
        close(toParent[0]);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (fd < 0)
            continue;
        ASSERT_FALSE(WIFSIGNALED(status)) << "the program died of signal " << WTERMSIG(status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save failed";
        const std::vector<BYTE> read = ReadFileBytes(Path("values.txt"));
        EXPECT_TRUE(std::string(read.begin(), read.end()) == m_values) << "the records read differently";
        // An unchanged database saves to the same bytes, and the saved file opens whole.
        EXPECT_TRUE(ReadFileBytes(Path("saved.cav")) == m_original);
        CPvDoc saved;
        CPvTestHost host;
        saved.SetHost(&host);
        CMessageBoxScript script;
        ASSERT_TRUE(saved.OnOpenDocument(Path("saved.cav")));
        EXPECT_TRUE(EveryValue(saved) == m_values);
    }
}

// A save copies the records that did not change from the file read into memory. Bytes there that
// are no longer what their checksum said when the file was opened (however that came about) are
// never saved as if they were right: the save stops with its message and replaces nothing.
TEST_F(PvDocHeldFileTest, RecordBytesThatNoLongerMatchTheirChecksumAreNeverSaved)
{
    CPvDoc doc;
    CPvTestHost host;
    doc.SetHost(&host);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnOpenDocument(Path("herd.cav")));
    }
    const CCluster* pCluster = doc.GetReg(breg_animals)->GetCluster(0);
    ASSERT_TRUE(pCluster && pCluster->GetData().IsBorrowed());
    const_cast<BYTE*>(pCluster->GetData().GetData())[pCluster->GetData().GetSize() / 2] ^= 0x10;
    for (LPCTSTR name : {"herd.cav", "saved.cav"}) {
        CMessageBoxScript script;
        EXPECT_FALSE(doc.OnSaveDocument(Path(name))) << name;
        ASSERT_EQ(script.GetAsked().size(), 1u) << name;
        const CString& text = script.GetAsked()[0].text;
        EXPECT_NE(text.Find(Path(name)), -1) << text;
        EXPECT_NE(text.Find("no longer as they were read"), -1) << text;
    }
    EXPECT_TRUE(ReadFileBytes(Path("herd.cav")) == m_original);
    EXPECT_EQ(FilesIn(m_folder), std::vector<CString>{"herd.cav"});
}
}  // namespace

#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

#include "app/startup/CrashHandler.h"
#include "app/startup/FatalError.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string ReadFile(const CString& path)
{
    std::ifstream in((LPCTSTR)path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A log of the test's own, the same in this test program and in the copy of it that dies
// (which runs the test from its start, with temporary folders of its own).
CString LogPath()
{
    if (!getenv("PEDIVAR_TEST_CRASH_FOLDER"))
        setenv("PEDIVAR_TEST_CRASH_FOLDER", getenv("TMPDIR"), 1);
    const CString test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return JoinPath(getenv("PEDIVAR_TEST_CRASH_FOLDER"), test + ".err");
}

void PrepareLog()
{
    SetFatalErrorLog(LogPath(), "/opt/pedivar", "pedivar", "6.20d");
    SetCrashProgramName("pedivar");
}

// A fault the compiler cannot see coming: a write to an address it does not know.
void WriteToBadAddress()
{
    volatile uintptr_t bad = 8;
    *reinterpret_cast<volatile int*>(bad) = 1;
}

class FatalErrorDeathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        PrepareLog();
    }
};

TEST_F(FatalErrorDeathTest, ACrashLeavesAReportAndEndsWithAnError)
{
    for (int run = 0; run < 2; ++run)
        EXPECT_EXIT(
            {
                PrepareLog();
                InstallCrashFilter(ReportFatalError);
                WriteToBadAddress();
            },
            ::testing::ExitedWithCode(1), "pedivar caused a EXCEPTION_ACCESS_VIOLATION at [0-9A-F]{4}:[0-9A-F]+");
    const std::string log = ReadFile(LogPath());
    // Two runs, two records, each on a line of its own beginning with "At ".
    size_t first = log.find("\nAt "), second = log.find("\nAt ", first + 1);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos) << log;
    EXPECT_NE(log.find("/opt/pedivar/pedivar v6.20d Built On: "), std::string::npos);
    EXPECT_NE(log.find("RIP="), std::string::npos);      // the registers
    EXPECT_NE(log.find("test_app"), std::string::npos);  // a stack line names its module

    // The next start shows the report once.
    CMessageBoxScript script;
    EXPECT_TRUE(ShowPendingFatalReport());
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].strCaption, "Fatal Application Error");
    EXPECT_EQ(script.GetAsked()[0].nType & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_NE(script.GetAsked()[0].text.Find("EXCEPTION_ACCESS_VIOLATION"), -1);
    EXPECT_FALSE(ShowPendingFatalReport());
}

TEST_F(FatalErrorDeathTest, AnExceptionNothingCaughtIsReported)
{
    EXPECT_EXIT(
        {
            PrepareLog();
            InstallCrashFilter(ReportFatalError);
            try {
                throw std::runtime_error("the herd book is damaged");
            } catch (...) {
                std::terminate();
            }
        },
        ::testing::ExitedWithCode(1), "exception that nothing handled.*the herd book is damaged");
}

TEST_F(FatalErrorDeathTest, WithoutALogOnlyTheMessageRemains)
{
    EXPECT_EXIT(
        {
            SetFatalErrorLog("", "/opt/pedivar", "pedivar", "6.20d");
            InstallCrashFilter(ReportFatalError);
            WriteToBadAddress();
        },
        ::testing::ExitedWithCode(1), "Fatal Application Error");
    EXPECT_FALSE(FileExists(LogPath()));
}

TEST(CrashFilterTest, RemovingTwiceDoesNothingTheSecondTime)
{
    EXPECT_TRUE(InstallCrashFilter(ReportFatalError));
    EXPECT_TRUE(IsCrashFilterInstalled());
    EXPECT_TRUE(InstallCrashFilter(nullptr));
    EXPECT_FALSE(IsCrashFilterInstalled());
    EXPECT_TRUE(InstallCrashFilter(nullptr));
    EXPECT_FALSE(IsCrashFilterInstalled());
}

TEST(CrashFilterTest, FaultNames)
{
    siginfo_t info{};
    CCrashInfo crash;
    crash.pInfo = &info;
    struct {
        int sig, code;
        const char* name;
    } cases[] = {
        {SIGFPE, FPE_INTDIV, "EXCEPTION_INT_DIVIDE_BY_ZERO"},    {SIGFPE, FPE_FLTOVF, "EXCEPTION_FLT_OVERFLOW"},
        {SIGILL, ILL_ILLOPC, "EXCEPTION_ILLEGAL_INSTRUCTION"},   {SIGILL, ILL_PRVOPC, "EXCEPTION_PRIV_INSTRUCTION"},
        {SIGBUS, BUS_ADRALN, "EXCEPTION_DATATYPE_MISALIGNMENT"}, {SIGTRAP, TRAP_BRKPT, "EXCEPTION_BREAKPOINT"},
        {SIGSEGV, SEGV_MAPERR, "EXCEPTION_ACCESS_VIOLATION"},
    };
    for (const auto& c : cases) {
        crash.nSignal = c.sig;
        info.si_code = c.code;
        EXPECT_STREQ(GetFaultName(crash), c.name) << c.sig;
    }
    crash.nSignal = SIGABRT;
    EXPECT_EQ(GetFaultName(crash), nullptr);
    SetCrashProgramName("pedivar");
    EXPECT_EQ(std::string(DescribeFault(crash)).rfind("pedivar caused a Aborted at ", 0), 0u);
}

// ==== The report's text =========================================================================

struct CPieces {
    std::vector<std::string> texts;
};

const char* FromList(int n, void* context)
{
    auto* p = static_cast<CPieces*>(context);
    return size_t(n) < p->texts.size() ? p->texts[size_t(n)].c_str() : nullptr;
}

TEST(FatalReportTest, WholePiecesOnlyWhileThereIsRoom)
{
    char buffer[64];
    CPieces pieces{{"REGS", std::string(30, 's'), "x1", "x2"}};
    // 20 of room: the 30-byte line is left out whole (its line break still fits); the shorter
    // lines after it fit.
    size_t n = BuildFatalReport(buffer, 20, "fault", FromList, &pieces);
    EXPECT_EQ(std::string(buffer, n), "fault\nREGS\n\nx1\nx2\n");
    EXPECT_LE(n, 20u);

    // A fault line longer than the buffer: the text starts with the line break alone.
    CPieces none{{"R"}};
    n = BuildFatalReport(buffer, 8, "a fault line far too long", FromList, &none);
    EXPECT_EQ(std::string(buffer, n), "\nR\n");

    // Thousands of stack lines fill the room with whole lines.
    static char big[FATAL_REPORT_ROOM + 1];
    CPieces deep;
    deep.texts.push_back("RAX=0");
    for (int i = 0; i < 5000; ++i)
        deep.texts.push_back("00007F0000001000 libdeep.so, recurse()+12 byte(s)");
    n = BuildFatalReport(big, FATAL_REPORT_ROOM, "pedivar caused a EXCEPTION_STACK_OVERFLOW at 0033:1", FromList,
                         &deep);
    EXPECT_LE(n, FATAL_REPORT_ROOM);
    const std::string text(big, n);
    EXPECT_EQ(text.find("pedivar caused a EXCEPTION_STACK_OVERFLOW"), 0u);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line, "RAX=0");
    // Whole stack lines while they fit; then only the line breaks that still do.
    int stackLines = 0;
    bool full = false;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            full = true;
            continue;
        }
        EXPECT_FALSE(full);
        EXPECT_EQ(line, deep.texts[1]);
        ++stackLines;
    }
    EXPECT_GT(stackLines, 500);
    EXPECT_LT(stackLines, 5000);
}

TEST(FatalReportTest, RecordHeading)
{
    setenv("TZ", "UTC", 1);
    tzset();
    SetFatalErrorLog("/tmp/x.err", "/opt/pedivar", "pedivar", "6.20d");
    char buffer[512];
    struct {
        long long time;
        const char* start;
    } cases[] = {
        {0, "\nAt Thu Jan  1 00:00:00 1970\n"},
        {1709210096, "\nAt Thu Feb 29 12:34:56 2024\n"},
        {951782400, "\nAt Tue Feb 29 00:00:00 2000\n"},
    };
    for (const auto& c : cases) {
        FormatFatalRecordHeading(buffer, sizeof(buffer), c.time);
        EXPECT_EQ(std::string(buffer).rfind(c.start, 0), 0u) << buffer;
    }
    const std::string heading = buffer;
    EXPECT_NE(heading.find("\n/opt/pedivar/pedivar v6.20d Built On: "), std::string::npos);
    EXPECT_EQ(heading.substr(heading.size() - 2), ":\n");
}

}  // namespace

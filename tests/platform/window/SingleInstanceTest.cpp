// One running copy per user: hand-over of a command line between copies, the socket's
// folder and modes, stale sockets, peers of other users and damaged messages.
#include "platform/window/SingleInstance.h"
#include "platform/window/WinApp.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string RuntimeFolder()
{
    return std::string(std::getenv("XDG_RUNTIME_DIR")) + "/pedivar";
}

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// Runs a later copy on another thread while this thread keeps the event loop going, as the
// running copy's own loop would.
BOOL HandOverFromThread(LPCTSTR name, const std::vector<CString>& args,
                        const std::vector<std::vector<CString>>& received, size_t expectReceived)
{
    std::atomic<bool> done{false};
    BOOL result = TRUE;
    std::thread later([&] {
        CSingleInstance copy(name);
        copy.SetHandOverTimeout(2000);
        result = copy.Check(args);
        done = true;
    });
    for (int i = 0; i < 400 && (!done || received.size() < expectReceived); ++i)
        AfxPumpFor(5);
    later.join();
    return result;
}

TEST(SingleInstance, SecondCopyHandsOverItsCommandLineAndEnds)
{
    std::vector<std::vector<CString>> received;
    CSingleInstance first("handover");
    ASSERT_TRUE(first.Check({CString("pedivar")}, [&](const std::vector<CString>& a) { received.push_back(a); }));
    ASSERT_TRUE(first.IsListening());
    EXPECT_STREQ(first.GetSocketPath(), (RuntimeFolder() + "/handover.socket").c_str());
    EXPECT_EQ(ModeOf(RuntimeFolder()), mode_t(0700));
    EXPECT_EQ(ModeOf(first.GetSocketPath().GetString()) & 0777, mode_t(0600));

    const std::vector<CString> args = {"pedivar", "/goto @/tmp/show me.txt", "", "Ré; $(id)"};
    EXPECT_FALSE(HandOverFromThread("handover", args, received, 1));
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].size(), args.size());
    for (size_t i = 0; i < args.size(); ++i)
        EXPECT_STREQ(received[0][i], args[i]);

    // A copy under another name is a program of its own.
    CSingleInstance other("other");
    EXPECT_TRUE(other.Check({CString("pedivar")}));
}

TEST(SingleInstance, ConnectionsFromAnotherUserAreRefused)
{
    std::vector<std::vector<CString>> received;
    CSingleInstance first("peer");
    ASSERT_TRUE(first.Check({}, [&](const std::vector<CString>& a) { received.push_back(a); }));
    first.SetExpectedPeerUid(::getuid() + 1);  // as though every caller were someone else
    // The later copy is told nothing and still ends: the hand-over never fails visibly.
    EXPECT_FALSE(HandOverFromThread("peer", {CString("pedivar"), CString("secret.pvd")}, received, 0));
    EXPECT_TRUE(received.empty());
}

// Sends raw bytes to the running copy, as a broken or hostile local program might.
void SendRaw(const CString& path, const std::string& bytes)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path, sizeof addr.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    AfxPumpFor(30);
    ::close(fd);
}

std::string U32(uint32_t v)
{
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

TEST(SingleInstance, DamagedMessagesAreDroppedAndTheCopyKeepsListening)
{
    std::vector<std::vector<CString>> received;
    CSingleInstance first("damaged");
    ASSERT_TRUE(first.Check({}, [&](const std::vector<CString>& a) { received.push_back(a); }));
    const std::string head = std::string("PVSI") + char(1);
    const std::string cases[] = {
        "GET / HTTP/1.0\r\n\r\n",                           // not ours
        std::string("PVSI") + char(9) + U32(0),             // another version
        head + U32(0x7FFFFFFF),                             // absurd count
        head + U32(1) + U32(0xFFFFFFF0) + "abc",            // length beyond every limit
        head + U32(2) + U32(3) + "abc",                     // ends early
        head + U32(1) + U32(3) + "abcEXTRA",                // more than announced
        head,                                               // header only
        std::string("PVSI") + char(2) + U32(0xFFFF) + "x",  // a display name beyond its limit
        std::string("PVSI") + char(2) + U32(3) + ":0",      // a display name cut short
    };
    for (const std::string& bytes : cases)
        SendRaw(first.GetSocketPath(), bytes);
    EXPECT_TRUE(received.empty());
    // A sound message still arrives afterwards.
    SendRaw(first.GetSocketPath(), head + U32(1) + U32(2) + "ok");
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].size(), 1u);
    EXPECT_STREQ(received[0][0], "ok");
}

TEST(SingleInstance, StaleSocketIsReplaced)
{
    const std::string path = RuntimeFolder() + "/stale.socket";
    ::mkdir(RuntimeFolder().c_str(), 0700);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);  // a copy that ended without cleaning up

    CSingleInstance first("stale");
    EXPECT_TRUE(first.Check({}));
    EXPECT_TRUE(first.IsListening());
}

TEST(SingleInstance, SocketFolderMustBeThisUsersOwn)
{
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime + "/saved-pedivar";
    const std::string elsewhere = runtime + "/elsewhere";
    ::rename(RuntimeFolder().c_str(), saved.c_str());
    // The other tests' folder comes back however this test ends, and nothing of this one stays
    // behind for the next run.
    struct Restore {
        const std::string& saved;
        const std::string& elsewhere;
        ~Restore()
        {
            std::error_code ec;
            std::filesystem::remove_all(RuntimeFolder(), ec);
            std::filesystem::remove_all(elsewhere, ec);
            ::rename(saved.c_str(), RuntimeFolder().c_str());
        }
    } restore{saved, elsewhere};

    // Found open to others: narrowed to 0700.
    ASSERT_EQ(::mkdir(RuntimeFolder().c_str(), 0755), 0);
    ::chmod(RuntimeFolder().c_str(), 0755);
    {
        CSingleInstance first("modes");
        EXPECT_TRUE(first.Check({}));
        EXPECT_TRUE(first.IsListening());
        EXPECT_EQ(ModeOf(RuntimeFolder()), mode_t(0700));
    }
    ::unlink((RuntimeFolder() + "/modes.lock").c_str());
    ASSERT_EQ(::rmdir(RuntimeFolder().c_str()), 0);

    // A link in its place is not followed: the socket goes to this user's folder in the
    // temporary folder instead, never through the link.
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), RuntimeFolder().c_str()), 0);
    {
        CSingleInstance first("modes");
        EXPECT_TRUE(first.Check({}));
        EXPECT_EQ(std::string(first.GetSocketPath()).find(runtime), std::string::npos);
        EXPECT_EQ(ModeOf(elsewhere + "/modes.socket"), mode_t(-1));
    }
}

// The later copy as a process of its own: this test program started again with only the
// child test selected, pointed at this process's runtime folder.
TEST(SingleInstance, HandOverBetweenProcesses)
{
    if (const char* child = std::getenv("PEDIVAR_SINGLE_INSTANCE_CHILD")) {
        ::setenv("XDG_RUNTIME_DIR", child, 1);
        CSingleInstance copy("process");
        std::_Exit(copy.Check({CString("pedivar"), CString("from another process")}) ? 1 : 0);
    }
    std::vector<std::vector<CString>> received;
    CSingleInstance first("process");
    ASSERT_TRUE(first.Check({}, [&](const std::vector<CString>& a) { received.push_back(a); }));

    const std::string env = std::string("PEDIVAR_SINGLE_INSTANCE_CHILD=") + std::getenv("XDG_RUNTIME_DIR");
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(const_cast<char*>(env.c_str()));
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=SingleInstance.HandOverBetweenProcesses";
    char* argv[] = {self, filter, nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()), 0);
    int status = -1;
    for (int i = 0; i < 600; ++i) {
        AfxPumpFor(10);
        if (::waitpid(pid, &status, WNOHANG) == pid)
            break;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);  // the child ended after handing over
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].size(), 2u);
    EXPECT_STREQ(received[0][1], "from another process");
}

}  // namespace

namespace {

TEST(SingleInstance, MainWindowComesForwardRestored)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200),
                             nullptr, 0));
    wnd.ShowWindow(SW_MINIMIZE);
    AfxPumpFor(10);
    ASSERT_TRUE(wnd.IsIconic());
    AfxBringWindowForward(&wnd);
    AfxPumpFor(10);
    EXPECT_FALSE(wnd.IsIconic());
    EXPECT_TRUE(wnd.IsWindowVisible());
    AfxBringWindowForward(nullptr);  // no window: nothing happens
    wnd.DestroyWindow();
}

// A later copy on another display hands its command line over all the same, but the running
// copy's window cannot come forward there: the later copy learns where it runs, to tell the user.
TEST(SingleInstance, ALaterCopyOnAnotherDisplayLearnsWhereTheRunningCopyIs)
{
    const struct {
        const char* running;
        const char* later;
        const char* elsewhere;
    } cases[] = {
        {"display :0", "display :0", ""},
        {"display :0", "display :1", "display :0"},
        {"Wayland display wayland-0", "display :0", "Wayland display wayland-0"},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<CString>> received;
        CSingleInstance first("displays");
        first.SetDisplayName(c.running);
        ASSERT_TRUE(first.Check({CString("pedivar")}, [&](const std::vector<CString>& a) { received.push_back(a); }));
        std::atomic<bool> done{false};
        BOOL result = TRUE;
        CString elsewhere;
        std::thread later([&] {
            CSingleInstance copy("displays");
            copy.SetDisplayName(c.later);
            copy.SetHandOverTimeout(2000);
            result = copy.Check({CString("pedivar"), CString("/goto Rex")});
            elsewhere = copy.GetRunningElsewhere();
            done = true;
        });
        for (int i = 0; i < 400 && (!done || received.empty()); ++i)
            AfxPumpFor(5);
        later.join();
        EXPECT_FALSE(result) << c.later;
        EXPECT_STREQ(elsewhere, c.elsewhere) << c.later;
        ASSERT_EQ(received.size(), 1u) << c.later;
        EXPECT_STREQ(received[0][1], "/goto Rex");
    }
}

// Where a process shows its windows, as the user names it: two names of one display are one.
TEST(SingleInstance, DisplayNamesOfOneDisplayAreTheSame)
{
    const struct {
        const char* platform;
        const char* x;
        const char* wayland;
        const char* name;
    } cases[] = {
        {"xcb", ":0", nullptr, "display :0"},
        {"xcb", ":0.0", nullptr, "display :0"},
        {"xcb", "unix:0", nullptr, "display :0"},
        {"xcb", "localhost:10.0", nullptr, "display :10"},
        {"xcb", "farm7:2.1", nullptr, "display farm7:2"},
        {"wayland", nullptr, "wayland-1", "Wayland display wayland-1"},
        {"", nullptr, "wayland-0", "Wayland display wayland-0"},
        {"offscreen", ":0", nullptr, "offscreen"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(AfxDisplayNameOf(c.platform, c.x, c.wayland), c.name) << c.platform << " " << (c.x ? c.x : "");
}

}  // namespace

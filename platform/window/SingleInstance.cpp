#include "platform/window/SingleInstance.h"

#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace pvwin;

namespace {

constexpr char kMagic[4] = {'P', 'V', 'S', 'I'};
// Version 2 carries the later copy's display before the arguments; version 1 had none.
constexpr char kVersion1 = 1;
constexpr char kVersion = 2;
// The receipt: brought forward on the later copy's display, or running on another display,
// whose name follows (a 32-bit length and the text).
constexpr char kReceipt = 'K';
constexpr char kReceiptElsewhere = 'E';
constexpr size_t kMaxDisplayBytes = 256;
constexpr int kReadDeadlineMs = 5000;

struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void reset(int f = -1)
    {
        if (fd >= 0)
            ::close(fd);
        fd = f;
    }
    int release()
    {
        int f = fd;
        fd = -1;
        return f;
    }
};

// The peer's user id, or false when it cannot be told.
bool PeerUid(int fd, uid_t* uid)
{
    struct ucred cred;
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    *uid = cred.uid;
    return true;
}

// A folder that only this user can enter: made with mode 0700, or found as a real folder
// (not a link) of this user, whose mode is then narrowed to 0700.
bool PrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    Fd guard(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::fchmod(fd, 0700) != 0)
        return false;
    return true;
}

// The folder for the socket: $XDG_RUNTIME_DIR/pedivar, else a folder of this user in the
// temporary folder. Empty when neither can be made safely.
std::string SocketFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        struct stat st;
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) {
            const std::string folder = std::string(runtime) + "/pedivar";
            if (PrivateFolder(folder))
                return folder;
        }
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    const std::string folder = base + "/pedivar-" + std::to_string(::getuid());
    return PrivateFolder(folder) ? folder : std::string();
}

bool FillAddress(const std::string& path, sockaddr_un* addr)
{
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (path.size() + 1 > sizeof addr->sun_path)
        return false;
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return true;
}

void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const std::string& in, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(static_cast<unsigned char>(in[at + size_t(i)])) << (8 * i);
    return v;
}

std::string Encode(const CString& display, const std::vector<CString>& args)
{
    std::string out(kMagic, sizeof kMagic);
    out.push_back(kVersion);
    const size_t displayBytes = size_t(Utf8CutLength(display.GetString(), display.GetLength(), int(kMaxDisplayBytes)));
    PutU32(out, uint32_t(displayBytes));
    out.append(display.GetString(), displayBytes);
    PutU32(out, uint32_t(args.size()));
    for (const CString& a : args) {
        PutU32(out, uint32_t(a.GetLength()));
        out.append(a.GetString(), size_t(a.GetLength()));
    }
    return out;
}

enum class Parse { Incomplete, Done, Bad };

// Reads a handed-over command line and the display it comes from (empty from a copy of the
// first version); every count and length is checked against the limits and against what has
// arrived before anything is taken.
Parse Decode(const std::string& in, CString& display, std::vector<CString>& args)
{
    args.clear();
    display.Empty();
    const size_t prefix = sizeof kMagic + 1;
    if (in.size() < prefix + 4)
        return std::memcmp(in.data(), kMagic, std::min(in.size(), sizeof kMagic)) == 0 ? Parse::Incomplete : Parse::Bad;
    if (std::memcmp(in.data(), kMagic, sizeof kMagic) != 0 ||
        (in[sizeof kMagic] != kVersion && in[sizeof kMagic] != kVersion1))
        return Parse::Bad;
    size_t at = prefix;
    if (in[sizeof kMagic] == kVersion) {
        const uint32_t length = GetU32(in, at);
        at += 4;
        if (length > kMaxDisplayBytes)
            return Parse::Bad;
        if (in.size() - at < size_t(length) + 4)
            return Parse::Incomplete;
        display = CString(in.data() + at, int(length));
        at += length;
    }
    const uint32_t count = GetU32(in, at);
    at += 4;
    if (count > CSingleInstance::kMaxArgs)
        return Parse::Bad;
    for (uint32_t i = 0; i < count; ++i) {
        if (in.size() - at < 4)
            return Parse::Incomplete;
        const uint32_t length = GetU32(in, at);
        at += 4;
        if (length > CSingleInstance::kMaxArgBytes || length > CSingleInstance::kMaxMessageBytes - at)
            return Parse::Bad;
        if (in.size() - at < length)
            return Parse::Incomplete;
        args.emplace_back(CString(in.data() + at, int(length)));
        at += length;
    }
    return at == in.size() ? Parse::Done : Parse::Bad;
}

}  // namespace

struct CSingleInstance::Impl {
    struct Connection {
        Fd fd;
        std::string data;
        std::unique_ptr<QSocketNotifier> notifier;
        std::unique_ptr<QTimer> deadline;
    };

    CString name;
    std::string folder;
    std::string socketPath;
    Fd listenFd;
    std::unique_ptr<QSocketNotifier> listenNotifier;
    std::list<Connection> connections;
    Handler handler;
    uid_t expectedUid = ::getuid();
    int timeoutMs = 3000;
    CString display;  // where this copy shows its windows
    bool displayGiven = false;
    CString elsewhere;  // a later copy: where the running copy is, when not here

    const CString& ownDisplay()
    {
        if (!displayGiven) {
            display = AfxGetDisplayName();
            displayGiven = true;
        }
        return display;
    }

    void drop(Connection* c)
    {
        for (auto it = connections.begin(); it != connections.end(); ++it)
            if (&*it == c) {
                it->notifier->setEnabled(false);
                // Deleting the notifier inside its own signal is not allowed: later.
                it->notifier.release()->deleteLater();
                it->deadline.release()->deleteLater();
                connections.erase(it);
                return;
            }
    }

    void accept()
    {
        for (;;) {
            const int fd = ::accept4(listenFd.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0)
                return;
            Fd conn(fd);
            uid_t uid;
            // Only this user's own processes may hand over a command line.
            if (!PeerUid(fd, &uid) || uid != expectedUid)
                continue;
            connections.emplace_back();
            Connection* c = &connections.back();
            c->fd.reset(conn.release());
            c->notifier = std::make_unique<QSocketNotifier>(c->fd.fd, QSocketNotifier::Read);
            QObject::connect(c->notifier.get(), &QSocketNotifier::activated, [this, c] { read(c); });
            c->deadline = std::make_unique<QTimer>();
            c->deadline->setSingleShot(true);
            QObject::connect(c->deadline.get(), &QTimer::timeout, [this, c] { drop(c); });
            c->deadline->start(kReadDeadlineMs);
        }
    }

    void read(Connection* c)
    {
        char buffer[8192];
        bool ended = false;
        for (;;) {
            const ssize_t n = ::recv(c->fd.fd, buffer, sizeof buffer, 0);
            if (n == 0) {
                ended = true;
                break;
            }
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    ended = true;
                break;
            }
            if (c->data.size() + size_t(n) > kMaxMessageBytes) {
                drop(c);
                return;
            }
            c->data.append(buffer, size_t(n));
        }
        std::vector<CString> args;
        CString from;
        switch (Decode(c->data, from, args)) {
        case Parse::Incomplete:
            if (ended)
                drop(c);  // ended before the whole command line came
            return;
        case Parse::Bad:
            drop(c);
            return;
        case Parse::Done:
            break;
        }
        // A copy of the first version did not say where it was: it is taken to be here.
        const bool here = from.IsEmpty() || from == ownDisplay();
        std::string receipt(1, here ? kReceipt : kReceiptElsewhere);
        if (!here) {
            const CString& where = ownDisplay();
            const size_t bytes = size_t(Utf8CutLength(where.GetString(), where.GetLength(), int(kMaxDisplayBytes)));
            PutU32(receipt, uint32_t(bytes));
            receipt.append(where.GetString(), bytes);
        }
        ::send(c->fd.fd, receipt.data(), receipt.size(), MSG_NOSIGNAL);
        drop(c);
        // The window comes forward only where the user who started the later copy is.
        if (here)
            AfxBringWindowForward(AfxGetMainWnd());
        if (handler)
            handler(args);
    }

    // Reads the rest of a receipt "elsewhere" (the running copy's display) until the deadline.
    void readElsewhere(int fd, std::chrono::steady_clock::time_point end)
    {
        std::string got;
        size_t want = 4;
        while (got.size() < want) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
                break;
            char buffer[kMaxDisplayBytes + 4];
            const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, want - got.size()), 0);
            if (n <= 0)
                break;
            got.append(buffer, size_t(n));
            if (want == 4 && got.size() == 4) {
                const uint32_t length = GetU32(got, 0);
                if (length > kMaxDisplayBytes)
                    break;
                want += length;
            }
        }
        // A receipt cut short still says the copy runs elsewhere; where is then not known.
        elsewhere =
            got.size() == want && want > 4 ? CString(got.data() + 4, int(want - 4)) : CString("another display");
    }

    // Hands the arguments to the copy listening on fd; true once it has them or when it
    // stays silent (the new copy ends either way), false when the peer is not this user.
    bool handOver(int fd, const std::vector<CString>& args)
    {
        uid_t uid;
        if (!PeerUid(fd, &uid) || uid != expectedUid)
            return false;
        const std::string message = Encode(ownDisplay(), args);
        size_t sent = 0;
        while (sent < message.size()) {
            const ssize_t n = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return true;
            sent += size_t(n);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return true;
            pollfd p{fd, POLLIN, 0};
            const int r = ::poll(&p, 1, int(left.count()));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return true;
            char receipt = 0;
            if (::recv(fd, &receipt, 1, 0) == 1 && receipt == kReceiptElsewhere)
                readElsewhere(fd, end);
            return true;
        }
    }

    bool listen()
    {
        if (!QCoreApplication::instance())
            return false;
        sockaddr_un addr;
        if (!FillAddress(socketPath, &addr))
            return false;
        Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (fd.fd < 0)
            return false;
        // The folder is this user's alone; the socket is made without rights for others too.
        const mode_t old = ::umask(0177);
        const int bound = ::bind(fd.fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
        ::umask(old);
        if (bound != 0 || ::chmod(socketPath.c_str(), 0600) != 0 || ::listen(fd.fd, 8) != 0)
            return false;
        listenFd.reset(fd.release());
        listenNotifier = std::make_unique<QSocketNotifier>(listenFd.fd, QSocketNotifier::Read);
        QObject::connect(listenNotifier.get(), &QSocketNotifier::activated, [this] { accept(); });
        return true;
    }
};

CSingleInstance::CSingleInstance(LPCTSTR lpszName) : m_impl(std::make_unique<Impl>())
{
    m_impl->name = lpszName && *lpszName ? lpszName : "pedivar";
}

CSingleInstance::~CSingleInstance()
{
    m_impl->connections.clear();
    if (m_impl->listenFd.fd >= 0) {
        m_impl->listenNotifier.reset();
        m_impl->listenFd.reset();
        ::unlink(m_impl->socketPath.c_str());
    }
}

BOOL CSingleInstance::IsListening() const
{
    return m_impl->listenFd.fd >= 0;
}
CString CSingleInstance::GetSocketPath() const
{
    return CString(m_impl->socketPath.c_str());
}
void CSingleInstance::SetHandOverTimeout(int nMilliseconds)
{
    m_impl->timeoutMs = std::max(0, nMilliseconds);
}
void CSingleInstance::SetExpectedPeerUid(unsigned uid)
{
    m_impl->expectedUid = uid_t(uid);
}
void CSingleInstance::SetDisplayName(LPCTSTR lpszDisplay)
{
    m_impl->display = lpszDisplay ? lpszDisplay : "";
    m_impl->displayGiven = true;
}
const CString& CSingleInstance::GetRunningElsewhere() const
{
    return m_impl->elsewhere;
}

BOOL CSingleInstance::Check(int argc, char** argv, Handler handler)
{
    std::vector<CString> args;
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        args.emplace_back(argv[i]);
    return Check(args, std::move(handler));
}

BOOL CSingleInstance::Check(const std::vector<CString>& args, Handler handler)
{
    Impl& d = *m_impl;
    if (d.listenFd.fd >= 0)
        return TRUE;
    d.handler = std::move(handler);
    // Names that could leave the folder are not used.
    std::string name = d.name.GetString();
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        return TRUE;
    d.folder = SocketFolder();
    if (d.folder.empty())
        return TRUE;  // no safe place: run on alone
    d.socketPath = d.folder + "/" + name + ".socket";
    sockaddr_un addr;
    if (!FillAddress(d.socketPath, &addr))
        return TRUE;

    // Two copies starting at once must not both take the socket: the check and the taking
    // happen under a lock.
    Fd lock(::open((d.folder + "/" + name + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lock.fd < 0 || ::flock(lock.fd, LOCK_EX) != 0)
        return TRUE;

    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.fd < 0)
        return TRUE;
    if (::connect(fd.fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
        ::flock(lock.fd, LOCK_UN);
        // Another copy runs. A peer of another user is never told anything; this copy then
        // runs on alone.
        return d.handOver(fd.fd, args) ? FALSE : TRUE;
    }
    if (errno == ECONNREFUSED) {
        // A copy that ended without removing its socket: take the place.
        struct stat st;
        if (::lstat(d.socketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid())
            ::unlink(d.socketPath.c_str());
        else
            return TRUE;
    } else if (errno != ENOENT) {
        return TRUE;
    }
    d.listen();
    return TRUE;
}

namespace {
// ":0", "host:10" from an X display name: the screen number dropped, and a host that is this
// machine ("unix", "localhost" or none) left out.
std::string NormalisedXDisplay(std::string name)
{
    const size_t colon = name.rfind(':');
    if (colon == std::string::npos)
        return name;
    std::string host = name.substr(0, colon);
    std::string number = name.substr(colon + 1);
    if (const size_t dot = number.find('.'); dot != std::string::npos)
        number.resize(dot);
    if (host == "unix" || host == "localhost" || host == "127.0.0.1")
        host.clear();
    return host + ":" + number;
}
}  // namespace

CString AfxGetDisplayName()
{
    std::string platform;
    if (QCoreApplication::instance() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        platform = QGuiApplication::platformName().toStdString();
    else if (const char* chosen = std::getenv("QT_QPA_PLATFORM"))
        platform = chosen;
    return AfxDisplayNameOf(platform.c_str(), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}

CString AfxDisplayNameOf(LPCTSTR lpszPlatform, LPCTSTR x, LPCTSTR wayland)
{
    std::string platform = lpszPlatform ? lpszPlatform : "";
    if (platform.empty())
        platform = wayland && *wayland ? "wayland" : "xcb";
    if (platform == "xcb")
        return CString(("display " + NormalisedXDisplay(x && *x ? x : ":0")).c_str());
    if (platform.rfind("wayland", 0) == 0)
        return CString((std::string("Wayland display ") + (wayland && *wayland ? wayland : "wayland-0")).c_str());
    return CString(platform.c_str());
}

void AfxBringWindowForward(CWnd* pWnd)
{
    QWidget* w = pWnd && pWnd->GetSafeHwnd() ? widgetOf(pWnd->GetSafeHwnd()) : nullptr;
    if (!w)
        return;
    w = w->window();
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
    // A modal dialog that is up is what the user must see first.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

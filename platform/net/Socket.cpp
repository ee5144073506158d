// Map of this file:
//   TLS state and the scope that keeps a broken connection from signalling the program
//   connecting and closing
//   sending, receiving, waiting
//   options and names
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

// Makes TCP connections on IPv4, optionally wrapped in TLS, and moves bytes and text lines over
// them. Connect resolves the host, bounds the wait by connecting without blocking, then puts the
// socket back to blocking and runs the handshake. From then on sending and receiving choose the
// TLS or the plain path by whether m_tls is set, and both rest on m_socket, where -1 means closed.
// ReceiveLine builds on peeking, waiting and receiving. The TLS state has to go before the
// descriptor is closed, because freeing it still writes a closing message to the socket.
struct CUT_WSClient::CTls {
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    ~CTls()
    {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        if (ctx)
            SSL_CTX_free(ctx);
    }
};

namespace {

// While it lives, a write to a connection the peer closed gives an error instead of ending the
// program with SIGPIPE (TLS writes go through write(), which has no flag for it).
class CNoSigPipe {
public:
    // Blocks SIGPIPE for the calling thread and notes whether one was already pending, so that the
    // destructor can tell an older signal from one raised inside the scope.
    CNoSigPipe()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigpending(&m_pending);
        m_wasPending = sigismember(&m_pending, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &m_old);
    }
    ~CNoSigPipe()
    {
        // Only a signal that arose during the scope is swallowed; one that was pending before
        // stays for the program. This has to come before the old mask returns, or the signal would
        // be delivered at that moment.
        if (!m_wasPending) {
            sigset_t pipe, now;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            sigpending(&now);
            if (sigismember(&now, SIGPIPE)) {
                // A zero time-limit makes this take the pending signal without ever waiting.
                const timespec zero{0, 0};
                sigtimedwait(&pipe, nullptr, &zero);
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_old, m_pending;
    bool m_wasPending = false;
};

// Changes only the O_NONBLOCK bit and keeps the descriptor's other status flags.
void SetBlocking(int fd, bool blocking)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

// Splits milliseconds into the two fields: 2500 gives 2 seconds and 500000 microseconds.
timeval ToTimeval(int milliseconds)
{
    timeval tv{};
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    return tv;
}

// Returns poll's result: 1 when ready, 0 when the time ran out, below 0 on an error. Negative
// seconds wait without limit. Parts of a millisecond are dropped, so 2 s and 1500 us wait 2001 ms.
// A wait interrupted by a signal starts again with the full time.
int PollOne(int fd, short events, long seconds, long microseconds)
{
    pollfd p{fd, events, 0};
    const long ms = seconds < 0 ? -1 : seconds * 1000 + microseconds / 1000;
    int r;
    do {
        r = poll(&p, 1, int(ms));
    } while (r < 0 && errno == EINTR);
    return r;
}

}  // namespace

CUT_WSClient::CUT_WSClient() = default;

CUT_WSClient::~CUT_WSClient()
{
    CloseConnection();
}

// ==== Connecting and closing ====================================================================

int CUT_WSClient::Connect(unsigned nPort, LPCTSTR lpszHost, int nTimeoutSeconds)
{
    if (m_socket >= 0)
        return OnError(UTE_ALREADY_CONNECTED);
    const CString host = lpszHost ? lpszHost : "";
    char address[64] = {};
    // A dotted address is used as it stands, without asking the resolver.
    if (IsIPAddress(host)) {
        strncpy(address, host, sizeof(address) - 1);
    } else if (GetAddressFromName(host, address, sizeof(address)) != UTE_SUCCESS) {
        return OnError(UTE_CONNECT_RESOLVE);
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(uint16_t(nPort));
    inet_pton(AF_INET, address, &peer.sin_addr);

    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return OnError(UTE_SOCK_CREATE_FAILED);
    // The connection is made without blocking, so that the wait has a limit.
    SetBlocking(fd, false);
    if (connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof(peer)) != 0) {
        // EINPROGRESS only means that the attempt is under way; any other error is final. A
        // connect that succeeds at once skips the wait.
        if (errno != EINPROGRESS) {
            close(fd);
            return OnError(UTE_CONNECT_FAILED);
        }
        const int ready = PollOne(fd, POLLOUT, nTimeoutSeconds, 0);
        if (ready <= 0) {
            close(fd);
            return OnError(UTE_CONNECT_TIMEOUT);
        }
        // Writable is also what a refused connection looks like: the socket's error says which.
        int error = 0;
        socklen_t len = sizeof(error);
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
            close(fd);
            return OnError(UTE_CONNECT_FAILED);
        }
    }
    // Send and Receive count on a blocking socket, whose calls wait up to the send and receive
    // time-limits.
    SetBlocking(fd, true);
    // From here the object owns the descriptor and failures go through CloseConnection; the
    // earlier ones had to close fd themselves.
    m_socket = fd;
    m_strAddress = address;
    m_nRemotePort = nPort;
    // The setters reach the socket only once m_socket is set. Done before the handshake, they also
    // limit each read and write made during it.
    SetReceiveTimeout(m_nReceiveTimeout);
    SetSendTimeout(m_nSendTimeout);
    sockaddr_in local{};
    socklen_t len = sizeof(local);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0)
        m_nLocalPort = ntohs(local.sin_port);

    if (m_bSecure) {
        auto tls = std::make_unique<CTls>();
        tls->ctx = SSL_CTX_new(TLS_client_method());
        bool ok = tls->ctx != nullptr;
        if (ok) {
            SSL_CTX_set_min_proto_version(tls->ctx, TLS1_2_VERSION);
            // With SSL_VERIFY_PEER a certificate that does not chain to a trusted authority makes
            // the handshake itself fail.
            SSL_CTX_set_verify(tls->ctx, SSL_VERIFY_PEER, nullptr);
            ok = m_strCAFile.IsEmpty() ? SSL_CTX_set_default_verify_paths(tls->ctx) == 1
                                       : SSL_CTX_load_verify_locations(tls->ctx, m_strCAFile, nullptr) == 1;
        }
        if (ok)
            ok = (tls->ssl = SSL_new(tls->ctx)) != nullptr && SSL_set_fd(tls->ssl, fd) == 1;
        if (ok) {
            // The certificate must name the host asked for (or hold its address).
            if (IsIPAddress(host)) {
                ok = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls->ssl), host) == 1;
            } else {
                // Tells the server which name is wanted, so that one serving several hosts can
                // pick the matching certificate. This extension carries names only, hence not in
                // the address branch.
                SSL_set_tlsext_host_name(tls->ssl, host.GetString());
                ok = SSL_set1_host(tls->ssl, host) == 1;
            }
        }
        if (ok) {
            CNoSigPipe guard;
            ok = SSL_connect(tls->ssl) == 1 && SSL_get_verify_result(tls->ssl) == X509_V_OK;
        }
        // OpenSSL's error queue belongs to the thread, and entries left in it could mislead a
        // later SSL_get_error.
        ERR_clear_error();
        if (!ok) {
            // The state is still local here, so CloseConnection would not free it; it goes first,
            // while the descriptor is open.
            tls.reset();
            CloseConnection();
            return OnError(UTE_SECURE_FAILED);
        }
        m_tls = std::move(tls);
    }
    // The hook runs with the connection complete, TLS included, so it may already send and
    // receive. Its own code is returned without passing through OnError.
    const int rc = OnConnect(host);
    if (rc != UTE_SUCCESS) {
        CloseConnection();
        return rc;
    }
    return UTE_SUCCESS;
}

// May be called again or with nothing open: each part is released only if present, and the fields
// return to their unconnected values.
int CUT_WSClient::CloseConnection()
{
    int rc = UTE_SUCCESS;
    if (m_tls) {
        CNoSigPipe guard;
        m_tls.reset();
    }
    if (m_socket >= 0) {
        shutdown(m_socket, SHUT_RDWR);
        if (close(m_socket) != 0)
            rc = UTE_ERROR;
        m_socket = -1;
    }
    m_nRemotePort = m_nLocalPort = 0;
    m_strAddress.Empty();
    return rc;
}

// Tells only that a socket is held; a peer that has closed its end goes unnoticed until a call
// fails and CloseConnection runs.
BOOL CUT_WSClient::IsConnected() const
{
    return m_socket >= 0;
}

// ==== Sending and receiving =======================================================================

int CUT_WSClient::Send(LPCTSTR lpszData, int nLength)
{
    if (m_socket < 0 || !lpszData)
        return 0;
    if (nLength <= 0)
        nLength = int(strlen(lpszData));
    if (m_tls) {
        CNoSigPipe guard;
        const int n = SSL_write(m_tls->ssl, lpszData, nLength);
        return n > 0 ? n : 0;
    }
    ssize_t n;
    do {
        n = send(m_socket, lpszData, size_t(nLength), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n > 0 ? int(n) : 0;
}

int CUT_WSClient::SendAll(const char* pData, int nLength)
{
    int sent = 0;
    // The loop ends before the rest reaches 0, which Send would take as a request to measure the
    // text. If 4 of 10 bytes are accepted, the next call sends 6 from offset 4.
    while (sent < nLength) {
        const int n = Send(pData + sent, nLength - sent);
        if (n <= 0)
            break;
        sent += n;
    }
    return sent;
}

// Bytes that TLS has already decrypted sit in its own buffer, where poll on the socket cannot see
// them. Without this check WaitForReceive could time out with data at hand.
BOOL CUT_WSClient::IsDataPending() const
{
    return m_tls && SSL_pending(m_tls->ssl) > 0;
}

int CUT_WSClient::WaitForReceive(long nSeconds, long nMicroseconds)
{
    if (m_socket < 0)
        return 1;
    if (IsDataPending())
        return 0;
    return PollOne(m_socket, POLLIN, nSeconds, nMicroseconds) == 1 ? 0 : 1;
}

int CUT_WSClient::WaitForSend(long nSeconds, long nMicroseconds)
{
    if (m_socket < 0)
        return 1;
    return PollOne(m_socket, POLLOUT, nSeconds, nMicroseconds) == 1 ? 0 : 1;
}

int CUT_WSClient::Receive(char* pBuffer, int nSize, int nTimeoutSeconds)
{
    if (m_socket < 0 || nSize <= 0)
        return -1;
    // Without a time-limit here the call still ends with -1 on a plain socket once the socket's
    // own receive time-limit passes.
    if (nTimeoutSeconds > 0 && WaitForReceive(nTimeoutSeconds, 0) != 0)
        return 0;
    if (m_tls) {
        const int n = SSL_read(m_tls->ssl, pBuffer, nSize);
        if (n > 0)
            return n;
        const int error = SSL_get_error(m_tls->ssl, n);
        ERR_clear_error();
        // An orderly TLS close counts as 0, like the end of a plain stream, so 0 can mean either a
        // time-out or a finished peer.
        return error == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    }
    ssize_t n;
    do {
        n = recv(m_socket, pBuffer, size_t(nSize), 0);
    } while (n < 0 && errno == EINTR);
    return n >= 0 ? int(n) : -1;
}

// Copies waiting bytes without consuming them. The raw result is passed on, and ReceiveLine stops
// on anything not above 0.
int CUT_WSClient::ReceivePeek(char* pBuffer, int nSize)
{
    if (m_tls) {
        const int n = SSL_peek(m_tls->ssl, pBuffer, nSize);
        ERR_clear_error();
        return n;
    }
    ssize_t n;
    do {
        n = recv(m_socket, pBuffer, size_t(nSize), MSG_PEEK);
    } while (n < 0 && errno == EINTR);
    return int(n);
}

int CUT_WSClient::ReceiveLine(char* pBuffer, int nSize, int nTimeoutSeconds)
{
    if (!pBuffer || nSize <= 0)
        return 0;
    pBuffer[0] = '\0';
    if (m_socket < 0)
        return 0;
    // One byte is kept back for the terminator, so a buffer of 100 holds at most 99 bytes of a
    // line.
    int room = nSize - 1, total = 0;
    std::unique_ptr<char[]> peek(new char[size_t(nSize)]);
    // The time-limit applies to each piece, not to the whole line.
    while (room > 0 && !IsAborted() && (nTimeoutSeconds < 1 || WaitForReceive(nTimeoutSeconds, 0) == 0)) {
        const int k = ReceivePeek(peek.get(), room);
        if (k <= 0)
            break;
        const char* lf = static_cast<const char*>(memchr(peek.get(), '\n', size_t(k)));
        // Exactly up to and with the line feed, or all that came.
        const int take = lf ? int(lf - peek.get()) + 1 : k;
        const int got = Receive(pBuffer + total, take, 0);
        if (got <= 0)
            break;
        total += got;
        room -= got;
        pBuffer[total] = '\0';
        if (lf && got == take)
            return total;
    }
    // Reached without a full line: the buffer is full, or the wait, the peer or an abort ended it.
    // What came so far is returned, so a caller should look for the line feed.
    return total;
}

int CUT_WSClient::ClearReceiveBuffer()
{
    char buffer[256];
    // Zero waits keep this from blocking. A closed peer also looks readable, but Receive then
    // gives 0 and ends the loop.
    while (WaitForReceive(0, 0) == 0 && Receive(buffer, sizeof(buffer), 0) > 0) {}
    return UTE_SUCCESS;
}

// ==== Options and names =========================================================================

int CUT_WSClient::SetReceiveTimeout(int nMilliseconds)
{
    // Stored even with no socket open, since Connect applies the stored value to each new socket.
    m_nReceiveTimeout = nMilliseconds;
    if (m_socket < 0)
        return UTE_SUCCESS;
    const timeval tv = ToTimeval(nMilliseconds);
    return setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) == 0 ? UTE_SUCCESS : UTE_ERROR;
}

int CUT_WSClient::SetSendTimeout(int nMilliseconds)
{
    m_nSendTimeout = nMilliseconds;
    if (m_socket < 0)
        return UTE_SUCCESS;
    const timeval tv = ToTimeval(nMilliseconds);
    return setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv)) == 0 ? UTE_SUCCESS : UTE_ERROR;
}

BOOL CUT_WSClient::IsIPAddress(LPCTSTR lpszText)
{
    in_addr a{};
    return lpszText && inet_pton(AF_INET, lpszText, &a) == 1;
}

int CUT_WSClient::GetAddressFromName(LPCTSTR lpszName, char* pAddress, int nSize)
{
    if (!lpszName || !pAddress || nSize <= 0)
        return UTE_INVALID_ADDRESS;
    // Anything up to the last '@' is skipped, so "user@host" looks up "host".
    const char* at = strrchr(lpszName, '@');
    const char* name = at ? at + 1 : lpszName;
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (!*name || getaddrinfo(name, nullptr, &hints, &found) != 0 || !found)
        return UTE_INVALID_ADDRESS;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof(text));
    freeaddrinfo(found);
    if (int(strlen(text)) + 1 > nSize)
        return UTE_BUFFER_TOO_SHORT;
    memcpy(pAddress, text, strlen(text) + 1);
    return UTE_SUCCESS;
}

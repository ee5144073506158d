/*
 * Runs a one-connection-at-a-time server on a background thread, and builds throwaway certificates
 * for its TLS mode. The constructor binds and listens before it starts the thread, so clients can
 * connect as soon as it returns. Run then accepts, reads a request, stores it under m_lock and
 * sends the fixed answer. The owner's thread steers it through the atomic flags and reads the
 * stored request through Received.
 */
#include "LocalServer.h"

#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Captureless lambdas at the call sites adapt the typed PEM writers to this one signature.
std::string ToPem(int (*write)(BIO*, void*), void* object)
{
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio, object);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The copy must come before BIO_free, because data points into the BIO's own memory.
    std::string pem(data, size_t(n));
    BIO_free(bio);
    return pem;
}

}  // namespace

void MakeSelfSignedCertificate(const std::string& host, std::string& certPem, std::string& keyPem)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago to an hour ahead, which tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1,
                               0);
    // Issuer equals subject, and the signature below uses the certificate's own key: that makes it
    // self-signed.
    X509_set_issuer_name(cert, name);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, ("DNS:" + host).c_str());
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    X509_EXTENSION* ca = X509V3_EXT_conf_nid(nullptr, nullptr, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(cert, ca, -1);
    X509_EXTENSION_free(ca);
    // Signing comes last because the signature covers the fields and extensions set above.
    X509_sign(cert, key, EVP_sha256());
    certPem = ToPem([](BIO* b, void* o) { return PEM_write_bio_X509(b, static_cast<X509*>(o)); }, cert);
    keyPem = ToPem(
        [](BIO* b, void* o) {
            return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY*>(o), nullptr, nullptr, 0, nullptr, nullptr);
        },
        key);
    X509_free(cert);
    EVP_PKEY_free(key);
}

CLocalServer::CLocalServer(std::string answer, std::string certPem, std::string keyPem) : m_answer(std::move(answer))
{
    m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed sin_port makes the system pick a free port; getsockname then reads back which
    // one.
    bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    listen(m_listen, 4);
    socklen_t len = sizeof(a);
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    if (!certPem.empty()) {
        m_ctx = SSL_CTX_new(TLS_server_method());
        BIO* c = BIO_new_mem_buf(certPem.data(), int(certPem.size()));
        X509* cert = PEM_read_bio_X509(c, nullptr, nullptr, nullptr);
        BIO* k = BIO_new_mem_buf(keyPem.data(), int(keyPem.size()));
        EVP_PKEY* key = PEM_read_bio_PrivateKey(k, nullptr, nullptr, nullptr);
        SSL_CTX_use_certificate(m_ctx, cert);
        SSL_CTX_use_PrivateKey(m_ctx, key);
        // The context holds its own references, so the local ones can go.
        X509_free(cert);
        EVP_PKEY_free(key);
        BIO_free(c);
        BIO_free(k);
    }
    // Started last, since Run reads m_listen and m_ctx without a lock.
    m_thread = std::thread([this] { Run(); });
}

CLocalServer::~CLocalServer()
{
    // Run must have ended before the socket and context it uses are released.
    m_stop = true;
    m_thread.join();
    close(m_listen);
    if (m_ctx)
        SSL_CTX_free(m_ctx);
}

std::string CLocalServer::Received()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_received;
}

void CLocalServer::Run()
{
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // The 50 ms timeout lets the loop notice m_stop when no client comes.
        if (poll(&p, 1, 50) != 1)
            continue;
        const int fd = accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        // Once held, a connection is released only by m_stop; clearing m_silent affects later
        // ones.
        if (m_silent) {
            // Holds the connection without a word until the test ends.
            while (!m_stop)
                usleep(10000);
            close(fd);
            continue;
        }
        SSL* ssl = nullptr;
        if (m_ctx) {
            ssl = SSL_new(m_ctx);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) != 1) {
                SSL_free(ssl);
                close(fd);
                continue;
            }
        }
        std::string request;
        char buffer[1024];
        // Searching the whole text finds a terminator split across two reads. Bytes after it in
        // the same read are kept too.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int n = ssl ? SSL_read(ssl, buffer, sizeof(buffer)) : int(read(fd, buffer, sizeof(buffer)));
            if (n <= 0)
                break;
            request.append(buffer, size_t(n));
        }
        {
            // Stored before answering, so a client that has its answer can rely on Received.
            std::lock_guard<std::mutex> guard(m_lock);
            m_received = request;
        }
        if (ssl) {
            SSL_write(ssl, m_answer.data(), int(m_answer.size()));
            SSL_shutdown(ssl);
            SSL_free(ssl);
        } else {
            size_t sent = 0;
            while (sent < m_answer.size()) {
                // send may take only part of the answer, hence the offset. MSG_NOSIGNAL turns a
                // vanished client into an error instead of a SIGPIPE.
                const ssize_t n = send(fd, m_answer.data() + sent, m_answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += size_t(n);
            }
        }
        shutdown(fd, SHUT_WR);
        close(fd);
    }
}

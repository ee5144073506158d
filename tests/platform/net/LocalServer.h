// A server on this machine for the client tests: it takes one connection at a time, notes
// what the client sent (up to the empty line that ends a request) and answers with the given
// bytes, over TLS when it has a certificate.
#pragma once

#include <atomic>
#include <mutex>
#include <openssl/ssl.h>
#include <string>
#include <thread>

class CLocalServer {
public:
    // With a certificate and key (PEM), the server speaks TLS.
    explicit CLocalServer(std::string answer, std::string certPem = {}, std::string keyPem = {});
    ~CLocalServer();
    unsigned Port() const { return m_port; }
    // What the last client sent.
    std::string Received();
    // Answers to the next connections: nothing at all (the server only listens) when set.
    void SetSilent(bool silent) { m_silent = silent; }

private:
    void Run();
    int m_listen = -1;
    unsigned m_port = 0;
    std::string m_answer;
    std::string m_received;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};
    SSL_CTX* m_ctx = nullptr;
    std::thread m_thread;
    std::mutex m_lock;
};

// A key and a self-signed certificate for the host name (PEM texts).
void MakeSelfSignedCertificate(const std::string& host, std::string& certPem, std::string& keyPem);

/*
 * Runs the socket and HTTP clients against small servers on the local machine, each set up with a
 * canned answer, and checks both what the client makes of the answer and, through Received(), what
 * it sent. The lower tests drive CUT_WSClient directly: connect, send, read line by line, close.
 * The others mostly go through DownloadTextLines, which reports success or failure and fills an
 * array of lines, and turn to CUT_HTTPClient where a status or error code matters. Url() joins the
 * server's port to a host and a path.
 */
#include "platform/net/HttpClient.h"

#include "LocalServer.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

CString Url(const CLocalServer& server, const char* host, const char* path)
{
    CString url;
    url.Format("http://%s:%u%s", host, server.Port(), path);
    return url;
}

TEST(SocketClientTest, ALineAtATimeAndWhatIsLeft)
{
    CLocalServer server("abc\r\ndef");
    CUT_WSClient client;
    ASSERT_EQ(client.Connect(server.Port(), "127.0.0.1", 5), UTE_SUCCESS);
    EXPECT_STREQ(client.GetAddress(), "127.0.0.1");
    EXPECT_EQ(client.GetRemotePort(), server.Port());
    // A second Connect is turned down without harm to the open connection, which the lines below
    // go on using.
    EXPECT_EQ(client.Connect(server.Port(), "127.0.0.1", 5), UTE_ALREADY_CONNECTED);
    client.Send("hello\r\n\r\n");
    char buffer[521];
    // The count includes the line break: three letters plus CR and LF make 5. The remainder, which
    // has no break, comes back as it is, with a count of 3.
    EXPECT_EQ(client.ReceiveLine(buffer, sizeof(buffer), 5), 5);
    EXPECT_STREQ(buffer, "abc\r\n");
    EXPECT_EQ(client.ReceiveLine(buffer, sizeof(buffer), 5), 3);
    EXPECT_STREQ(buffer, "def");
    EXPECT_EQ(client.CloseConnection(), UTE_SUCCESS);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.CloseConnection(), UTE_SUCCESS);  // never connected: nothing to do
}

TEST(SocketClientTest, RefusedUnknownAndSilentPeers)
{
    unsigned closedPort = 0;
    {
        // The server lives for this block alone; afterwards its port number is known but nobody
        // listens there.
        CLocalServer gone("");
        closedPort = gone.Port();
    }
    CUT_WSClient client;
    // A refused connection also makes the socket writable: it must not pass for a connection.
    EXPECT_EQ(client.Connect(closedPort, "127.0.0.1", 5), UTE_CONNECT_FAILED);
    EXPECT_FALSE(client.IsConnected());
    // The top-level name "invalid" is reserved and never resolves, so the lookup itself has to
    // fail.
    EXPECT_EQ(client.Connect(80, "no-such-host.invalid", 5), UTE_CONNECT_RESOLVE);
    EXPECT_FALSE(client.IsConnected());
    char address[4];
    EXPECT_EQ(CUT_WSClient::GetAddressFromName("localhost", address, sizeof(address)), UTE_BUFFER_TOO_SHORT);

    // A peer that says nothing: each wait ends at its time-limit.
    CLocalServer silent("");
    silent.SetSilent(true);
    client.SetReceiveTimeout(1000);
    ASSERT_EQ(client.Connect(silent.Port(), "127.0.0.1", 5), UTE_SUCCESS);
    char buffer[64];
    const auto begun = Clock::now();
    // The connection stands but nothing arrives, so the count is 0. The bound of three seconds
    // leaves slack for a busy machine.
    EXPECT_EQ(client.ReceiveLine(buffer, sizeof(buffer), 1), 0);
    EXPECT_LT(Clock::now() - begun, std::chrono::seconds(3));
}

TEST(HttpClientTest, TheRequestAndTheBodyLines)
{
    const std::string longLine(1000, 'x');
    CLocalServer server("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nDEDIROVERUDIDAZUZA 1\r\n\r\nsecond\n" +
                        longLine + "\r\nlast without break");
    CStringArray lines;
    ASSERT_TRUE(DownloadTextLines(Url(server, "127.0.0.1", ""), lines));
    // Exactly the request line and the host, without its port.
    EXPECT_EQ(server.Received(), "GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    // A bare LF ends a line just as CR LF does, the empty line is kept, and the last line counts
    // without a break.
    ASSERT_EQ(lines.GetSize(), 5);
    EXPECT_STREQ(lines[0], "DEDIROVERUDIDAZUZA 1");
    EXPECT_STREQ(lines[1], "");
    EXPECT_STREQ(lines[2], "second");
    EXPECT_STREQ(lines[3], longLine.c_str());  // read in pieces, kept as one line
    EXPECT_STREQ(lines[4], "last without break");

    // Backslashes are sent as slashes, the query stays and the fragment after "#" is dropped.
    ASSERT_TRUE(DownloadTextLines(Url(server, "127.0.0.1", "\\notes\\new.txt?v=1#top"), lines));
    EXPECT_EQ(server.Received(), "GET /notes/new.txt?v=1 HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
}

TEST(HttpClientTest, StatusesAreNoFailures)
{
    // Each of these answers counts as a successful download. The 404 and 301 pages hand over their
    // body, while the 302 and 401 answers yield no lines, even though a body was sent.
    struct {
        const char* answer;
        std::vector<const char*> lines;
    } cases[] = {
        {"HTTP/1.0 404 Not Found\r\n\r\nno such page", {"no such page"}},
        {"HTTP/1.0 301 Moved\r\nLocation: /elsewhere\r\n\r\nmoved away", {"moved away"}},  // not followed
        {"HTTP/1.0 302 Found\r\n\r\nlost", {}},
        {"HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n\r\nsecret", {}},
    };
    for (const auto& c : cases) {
        CLocalServer server(c.answer);
        CStringArray lines;
        EXPECT_TRUE(DownloadTextLines(Url(server, "127.0.0.1", "/notice.txt"), lines)) << c.answer;
        // An assertion, because the loop below indexes the array by the expected count.
        ASSERT_EQ(size_t(lines.GetSize()), c.lines.size()) << c.answer;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_STREQ(lines[int(i)], c.lines[i]);
    }
    CLocalServer moved("HTTP/1.0 301 Moved\r\nLocation: /elsewhere\r\n\r\n");
    CUT_HTTPClient client;
    ASSERT_EQ(client.Get(Url(moved, "127.0.0.1", "/")), UTE_SUCCESS);
    EXPECT_EQ(client.GetStatusCode(), 301);
    // A location that is only a path is completed with the host, without scheme or port.
    EXPECT_STREQ(client.GetLocation(), "127.0.0.1/elsewhere");
}

TEST(HttpClientTest, FailuresAndTheLimits)
{
    CStringArray lines;
    // The old entry shows that a failed download empties the array and leaves nothing stale
    // behind.
    lines.Add("old");
    // In turn: another scheme, no host, a port above 65535, a space in the path, and a user name
    // before the host.
    for (const char* url : {"ftp://example.org/x", "http://", "http://example.org:99999/", "http://example.org/a b",
                            "http://user@example.org/"}) {
        EXPECT_FALSE(DownloadTextLines(url, lines)) << url;
        EXPECT_TRUE(lines.IsEmpty());
    }
    EXPECT_FALSE(DownloadTextLines("http://no-such-host.invalid/notice.txt", lines));
    // More than 64 KiB of body is refused, not cut short.
    CLocalServer big("HTTP/1.0 200 OK\r\n\r\n" + std::string(70 * 1024, 'y'));
    // The body is 70 * 1024 = 71,680 bytes against a limit of 65,536.
    EXPECT_FALSE(DownloadTextLines(Url(big, "127.0.0.1", "/"), lines));
    EXPECT_TRUE(lines.IsEmpty());
}

TEST(HttpClientTest, SecureConnectionsCheckTheCertificateAndTheHost)
{
    std::string cert, key;
    MakeSelfSignedCertificate("localhost", cert, key);
    const std::string trusted = std::string(getenv("TMPDIR")) + "/trusted.pem";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the client reads it.
    std::ofstream(trusted) << cert;
    CLocalServer server("HTTP/1.0 200 OK\r\n\r\nDEDIROVERUDIDAZUZA 1\r\nA new version is out.", cert, key);
    CString url;
    url.Format("https://localhost:%u/notice.txt", server.Port());
    CStringArray lines;
    // Not signed by an authority the client trusts: refused.
    EXPECT_FALSE(DownloadTextLines(url, lines));
    // Trusted, and naming the host asked for: read.
    ASSERT_TRUE(DownloadTextLines(url, lines, trusted.c_str()));
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_STREQ(lines[1], "A new version is out.");
    // Trusted, but made out to another host: refused.
    std::string otherCert, otherKey;
    MakeSelfSignedCertificate("elsewhere.example", otherCert, otherKey);
    const std::string trustedOther = std::string(getenv("TMPDIR")) + "/trusted-other.pem";
    std::ofstream(trustedOther) << otherCert;
    // This certificate is in the file handed to the client, so the name, "elsewhere.example" where
    // "localhost" was asked for, is the only ground for refusal.
    CLocalServer impostor("HTTP/1.0 200 OK\r\n\r\nforged", otherCert, otherKey);
    url.Format("https://localhost:%u/notice.txt", impostor.Port());
    EXPECT_FALSE(DownloadTextLines(url, lines, trustedOther.c_str()));
    CUT_HTTPClient client;
    client.SetTrustedCertificates(trustedOther.c_str());
    // DownloadTextLines reports just a failure; the client's own code shows that it came from the
    // secure connection.
    EXPECT_EQ(client.Get(url), UTE_SECURE_FAILED);
}

}  // namespace

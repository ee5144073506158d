// An HTTP/1.0 client on the blocking socket client: one GET request with a Host header, the
// status line and headers, and the body as text lines. "https" URLs go over TLS (certificate
// and host name checked). Redirects are not followed and no credentials are sent; an error
// status is no failure (its page comes back as the body).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/net/Socket.h"

class CUT_HTTPClient : public CUT_WSClient {
public:
    CUT_HTTPClient() = default;

    // GET the URL, keeping the body as lines: UTE_SUCCESS whatever the status.
    int Get(LPCTSTR lpszUrl);
    // With no file name (the only form the program uses) the same as Get.
    int GetToFile(LPCTSTR lpszUrl, LPCTSTR lpszFileName);

    int SetPort(int nPort);
    int GetPort() const { return m_nServerPort; }
    // Lines sent with every request ("\r\n" added unless the line ends with one).
    void AddSendHeader(LPCTSTR lpszLine);
    void ClearSendHeaders() { m_sendHeaders.RemoveAll(); }
    void ClearReceivedData();

    int GetStatusCode() const { return m_nStatus; }
    int GetHeaderLineCount() const { return int(m_headers.GetSize()); }
    LPCTSTR GetHeaderLine(int i) const
    {
        return i >= 0 && i < m_headers.GetSize() ? m_headers[i].GetString() : nullptr;
    }
    int GetBodyLineCount() const { return int(m_body.GetSize()); }
    LPCTSTR GetBodyLine(int i) const { return i >= 0 && i < m_body.GetSize() ? m_body[i].GetString() : nullptr; }
    CString GetHost() const { return m_strHost; }
    // The value of the "Location" header of a redirect, with the host in front of a path.
    CString GetLocation() const;

    // The most the client takes of a response's headers and of its body, in bytes; beyond it
    // the request ends with UTE_TOO_MUCH_DATA.
    void SetMaxBodyBytes(size_t nBytes) { m_nMaxBody = nBytes; }
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;

    // The path a URL asks for ("/" for none; the fragment left out); its host and port are kept.
    // FALSE for a URL that cannot be read.
    BOOL ParseURL(LPCTSTR lpszUrl, CString& path);

protected:
    int SendRequest(const CString& path);
    int ReceiveHeaders();
    int ReceiveBodyLines();

    int m_nServerPort = 80;
    CString m_strHost;
    CStringArray m_sendHeaders;
    CStringArray m_headers;
    CStringArray m_body;
    int m_nStatus = 0;
    size_t m_nMaxBody = 64 * 1024;
};

// Fetches a text file from the web: an http or https URL, a GET on port 80 (443 for https)
// unless the URL names another, 2 seconds to send and 5 to wait for each piece of the answer,
// at most 64 KiB of body. The body's lines go into the array; FALSE (the array empty) when the
// request failed.
BOOL DownloadTextLines(LPCTSTR lpszUrl, CStringArray& lines, LPCTSTR lpszTrustedCertificates = nullptr);

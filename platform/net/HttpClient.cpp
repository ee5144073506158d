/*
 * Fetches a URL with an HTTP/1.0 GET and keeps the headers and the body as arrays of text lines.
 * Get drives the exchange: it drops the previous result, splits the URL, connects, sends the
 * request, reads headers up to the empty line, then the body, and closes the connection. The steps
 * hand over through members: ParseURL sets the host and port that the connection uses, and the
 * stored status and headers decide whether a body is read. Request headers have to be added before
 * Get is called.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Not a limit on line length: a longer line arrives in pieces, which both receive loops join
// again.
constexpr int kLineBuffer = 521;

// A line without its final line break (a carriage return before a line feed too).
void TrimLineEnd(CString& line)
{
    // Two rounds at most, enough for a carriage return and line feed; a bare line break leaves an
    // empty string, which ends the headers.
    for (int k = 0; k < 2 && !line.IsEmpty(); ++k) {
        const char c = line[line.GetLength() - 1];
        if (c != '\r' && c != '\n')
            break;
        line = line.Left(line.GetLength() - 1);
    }
}

bool EndsWithLineBreak(const char* text, int length)
{
    return length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r');
}

}  // namespace

int CUT_HTTPClient::SetPort(int nPort)
{
    if (nPort < 0)
        return UTE_ERROR;
    // Counts only for a URL with neither scheme nor port, since ParseURL overwrites it for the
    // others.
    m_nServerPort = nPort;
    return UTE_SUCCESS;
}

void CUT_HTTPClient::AddSendHeader(LPCTSTR lpszLine)
{
    CString line = lpszLine ? lpszLine : "";
    if (line.Right(1) != "\n" && !(line.GetLength() >= 2 && line[line.GetLength() - 2] == '\r'))
        line += "\r\n";
    m_sendHeaders.Add(line);
}

void CUT_HTTPClient::ClearReceivedData()
{
    m_headers.RemoveAll();
    m_body.RemoveAll();
    m_nStatus = 0;
}

// Splits the URL into m_strHost, m_nServerPort and the path to request. For example
// "host:8080/a?b#c" gives host "host", port 8080 and path "/a?b". An explicit port is read after
// the scheme and so replaces its 80 or 443. On FALSE the path is empty.
BOOL CUT_HTTPClient::ParseURL(LPCTSTR lpszUrl, CString& path)
{
    CString url = lpszUrl ? lpszUrl : "";
    url.Replace('\\', '/');
    path.Empty();
    // The scheme: http (port 80) or https (port 443, over TLS); none means http.
    int rest = 0;
    const int scheme = url.Find("://");
    if (scheme >= 0) {
        const CString name = url.Left(scheme);
        if (name.CompareNoCase("https") == 0) {
            SetSecure(TRUE);
            m_nServerPort = 443;
        } else if (name.CompareNoCase("http") == 0) {
            SetSecure(FALSE);
            m_nServerPort = 80;
        } else {
            return FALSE;
        }
        rest = scheme + 3;
    }
    // The host (and port) up to the path, a query or a fragment.
    int end = rest;
    while (end < url.GetLength() && !strchr("/?#%", url[end]))
        ++end;
    CString host = url.Mid(rest, end - rest);
    const int colon = host.Find(':');
    if (colon >= 0) {
        const CString port = host.Mid(colon + 1);
        char* stop = nullptr;
        const long n = strtol(port, &stop, 10);
        // strtol stops at the first character that is no digit, so "80x" leaves *stop at 'x' and
        // is refused, as are an empty port, 0 and 65536.
        if (port.IsEmpty() || *stop || n <= 0 || n > 65535)
            return FALSE;
        m_nServerPort = int(n);
        host = host.Left(colon);
    }
    // The host is copied into the request's Host line, so blanks and line breaks are refused;
    // refusing '@' rules out a user name before the host.
    if (host.IsEmpty() || host.GetLength() >= 256 || host.FindOneOf(" \t\r\n@") >= 0)
        return FALSE;
    m_strHost = host;
    // The path, without the fragment.
    CString tail = url.Mid(end);
    const int hash = tail.Find('#');
    if (hash >= 0)
        tail = tail.Left(hash);
    if (tail.FindOneOf(" \t\r\n") >= 0)
        return FALSE;  // nothing that could change the request's lines
    // A request needs a path even if the URL has none: an empty tail becomes "/" and "?q=1"
    // becomes "/?q=1".
    if (tail.IsEmpty() || (tail[0] != '/' && tail[0] != '%'))
        tail = "/" + tail;
    path = tail;
    return TRUE;
}

int CUT_HTTPClient::SendRequest(const CString& path)
{
    CString request;
    request.Format("GET %s HTTP/1.0\r\n", (LPCTSTR)path);
    // A stored header containing "Host: " takes the place of the default one below.
    bool hostGiven = false;
    for (int i = 0; i < m_sendHeaders.GetSize(); ++i) {
        request += m_sendHeaders[i];
        if (m_sendHeaders[i].Find("Host: ") >= 0)
            hostGiven = true;
    }
    if (!hostGiven) {
        // The host's name without the port.
        request += "Host: " + m_strHost + "\r\n";
    }
    request += "\r\n";
    if (SendAll(request, request.GetLength()) != request.GetLength())
        return UTE_SEND_FAILED;
    return IsAborted() ? UTE_ABORTED : UTE_SUCCESS;
}

int CUT_HTTPClient::ReceiveHeaders()
{
    char buffer[kLineBuffer];
    // The timeout is divided by 1000 but kept at 1 or more: 5000 gives 5, and 500 gives 1 instead
    // of 0.
    const int wait = std::max(1, GetReceiveTimeout() / 1000);
    size_t bytes = 0;
    bool statusLine = true;
    CString pending;
    for (;;) {
        if (IsAborted())
            return UTE_ABORTED;
        const int n = ReceiveLine(buffer, sizeof(buffer), wait);
        if (n <= 0)
            break;
        // Counted before the piece is stored, so a line that never ends cannot grow pending past
        // the limit.
        bytes += size_t(n);
        if (bytes > kMaxHeaderBytes)
            return UTE_TOO_MUCH_DATA;
        pending += CString(buffer, n);
        if (!EndsWithLineBreak(buffer, n))
            continue;  // a long header line comes in pieces
        CString line = pending;
        pending.Empty();
        TrimLineEnd(line);
        if (line.IsEmpty())
            break;  // the empty line ends the headers
        if (statusLine) {
            // "HTTP/1.0 200 OK": the number after the first blank.
            const int blank = line.Find(' ');
            // atoi stops after the digits, so "HTTP/1.0 404 Not Found" gives 404. The status line
            // is also kept as the first entry of m_headers.
            m_nStatus = blank >= 0 ? atoi(line.Mid(blank + 1)) : 0;
            statusLine = false;
        }
        m_headers.Add(line);
    }
    return UTE_SUCCESS;
}

int CUT_HTTPClient::ReceiveBodyLines()
{
    char buffer[kLineBuffer];
    const int wait = std::max(1, GetReceiveTimeout() / 1000);
    size_t bytes = 0;
    bool joinNext = false;
    for (;;) {
        if (IsAborted())
            return UTE_ABORTED;
        const int n = ReceiveLine(buffer, sizeof(buffer), wait);
        // In HTTP/1.0 the server may mark the end of the body by closing the connection, so
        // nothing more to read is the normal way out; a Content-Length header is not consulted.
        if (n <= 0)
            break;
        bytes += size_t(n);
        if (bytes > m_nMaxBody)
            return UTE_TOO_MUCH_DATA;
        const bool ended = EndsWithLineBreak(buffer, n);
        CString piece(buffer, n);
        TrimLineEnd(piece);
        if (joinNext && !m_body.IsEmpty())
            m_body[m_body.GetSize() - 1] += piece;
        else
            m_body.Add(piece);
        // A piece without a line break is unfinished, so the next one is appended to the same
        // entry instead of starting a new line.
        joinNext = !ended;
    }
    return UTE_SUCCESS;
}

CString CUT_HTTPClient::GetLocation() const
{
    for (int i = 0; i < m_headers.GetSize(); ++i) {
        const CString& line = m_headers[i];
        const int colon = line.Find(':');
        if (colon < 0 || line.Left(colon).CompareNoCase("Location") != 0)
            continue;
        CString value = line.Mid(colon + 1);
        value.Trim();
        // A target on the same server gets the host put in front, without scheme or port: "/x"
        // becomes "host/x".
        return value.Left(1) == "/" ? m_strHost + value : value;
    }
    return CString();
}

int CUT_HTTPClient::Get(LPCTSTR lpszUrl)
{
    ClearReceivedData();
    CString path;
    if (!lpszUrl || !ParseURL(lpszUrl, path))
        return OnError(UTE_BAD_URL);
    int rc = Connect(unsigned(m_nServerPort), m_strHost, 5);
    if (rc != UTE_SUCCESS)
        return OnError(rc);
    rc = SendRequest(path);
    if (rc == UTE_SUCCESS)
        rc = ReceiveHeaders();
    // Without credentials to give and redirects not followed, a 401 and a redirect without its
    // target have no body worth reading.
    const bool noBody =
        m_nStatus == 401 ||
        ((m_nStatus == 301 || m_nStatus == 302 || m_nStatus == 303 || m_nStatus == 307) && GetLocation().IsEmpty());
    if (rc == UTE_SUCCESS && !noBody)
        rc = ReceiveBodyLines();
    // Runs before rc is examined, so a failed send or receive closes the connection too.
    CloseConnection();
    if (rc != UTE_SUCCESS) {
        // A partly received body is dropped, while the status and headers stay readable.
        m_body.RemoveAll();
        return OnError(rc);
    }
    // Success means that the exchange completed, whatever the status: a page sent with a 404 is
    // kept as body lines as well.
    return UTE_SUCCESS;
}

int CUT_HTTPClient::GetToFile(LPCTSTR lpszUrl, LPCTSTR lpszFileName)
{
    if (lpszFileName && *lpszFileName)
        return OnError(UTE_ERROR);  // not used by the program: bodies are kept as lines
    return Get(lpszUrl);
}

BOOL DownloadTextLines(LPCTSTR lpszUrl, CStringArray& lines, LPCTSTR lpszTrustedCertificates)
{
    // Emptied first, so the caller finds no old lines after FALSE.
    lines.RemoveAll();
    CUT_HTTPClient client;
    client.ClearSendHeaders();
    client.SetSendTimeout(2000);
    client.SetReceiveTimeout(5000);
    client.SetTrustedCertificates(lpszTrustedCertificates);
    if (client.GetToFile(lpszUrl, nullptr) != UTE_SUCCESS)
        return FALSE;
    for (int i = 0; i < client.GetBodyLineCount(); ++i)
        lines.Add(client.GetBodyLine(i));
    return TRUE;
}

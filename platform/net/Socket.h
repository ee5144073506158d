// A blocking TCP client: it resolves a host, connects with a time-limit, sends, and receives
// data line by line with time-limits, all on the calling thread. A connection may be secured
// with TLS: the peer's certificate must chain to a trusted authority and name the host.
//
// Every operation returns one of the result codes below (through OnError, which a derived
// client may use to note them).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <memory>

enum EUTResult : int {
    UTE_SUCCESS = 0,
    UTE_ERROR = 1,            // an option or close call failed
    UTE_SEND_FAILED = 4,      // a request could not be sent
    UTE_CONNECT_TIMEOUT = 5,  // no connection within the time-limit
    UTE_INVALID_ADDRESS = 7,  // the host name is not known
    UTE_NOCONNECTION = 15,    // no connection to work on
    UTE_ALREADY_CONNECTED = 16,
    UTE_SOCK_CREATE_FAILED = 17,
    UTE_BIND_FAILED = 18,
    UTE_CONNECT_FAILED = 19,  // refused or unreachable
    UTE_SOCK_TIMEOUT = 20,    // no data within the time-limit
    UTE_SOCK_RECEIVE_ERROR = 21,
    UTE_SOCK_SEND_ERROR = 22,
    UTE_BUFFER_TOO_SHORT = 35,
    UTE_BAD_URL = 45,  // a URL that cannot be read, or whose host is not known
    UTE_ABORTED = 98,
    UTE_CONNECT_RESOLVE = 100,  // the host could not be resolved while connecting
    UTE_URL_PARSE_FAILED = 104,
    UTE_HOST_NAME_TOO_LONG = 105,
    UTE_SECURE_FAILED = 120,  // TLS: no handshake, an untrusted certificate or another host's
    UTE_TOO_MUCH_DATA = 121,  // more data than the client takes
};

class CUT_Socket {
public:
    virtual ~CUT_Socket() = default;
    // After a connection is made; a non-zero result closes it again and is returned.
    virtual int OnConnect(LPCTSTR /*lpszHost*/) { return UTE_SUCCESS; }
    virtual int OnError(int nCode) { return nCode; }
    virtual BOOL IsAborted() { return FALSE; }
};

class CUT_WSClient : public CUT_Socket {
public:
    CUT_WSClient();
    ~CUT_WSClient() override;
    CUT_WSClient(const CUT_WSClient&) = delete;
    CUT_WSClient& operator=(const CUT_WSClient&) = delete;

    // Connects to the host (a name or a dotted address) at the port, waiting at most the
    // time-limit in seconds (below 0: as long as the system waits). A refused or unreachable
    // peer gives UTE_CONNECT_FAILED; nothing is left open after a failure.
    int Connect(unsigned nPort, LPCTSTR lpszHost, int nTimeoutSeconds = 5);
    int CloseConnection();
    BOOL IsConnected() const;

    // TLS for the next Connect: the handshake with the host's name, the certificate checked
    // against the trusted authorities (the system's, or the file given) and the host name.
    void SetSecure(BOOL bSecure) { m_bSecure = bSecure; }
    BOOL IsSecure() const { return m_bSecure; }
    // A PEM file of trusted certificates in place of the system's (empty: the system's).
    void SetTrustedCertificates(LPCTSTR lpszPemFile) { m_strCAFile = lpszPemFile ? lpszPemFile : ""; }

    // Bytes one send accepted (0 on error); a length of 0 or less sends the text's length.
    int Send(LPCTSTR lpszData, int nLength = -1);
    // Bytes sent, repeating sends until all are sent or one sends nothing.
    int SendAll(const char* pData, int nLength);
    // Bytes one receive took, 0 when nothing came within the time-limit (seconds, 0: no
    // wait limit), -1 on an error.
    int Receive(char* pBuffer, int nSize, int nTimeoutSeconds);
    // Bytes of one line (with its line end) stored in the buffer and terminated; a line longer
    // than the buffer comes in pieces; 0 when nothing came in time.
    int ReceiveLine(char* pBuffer, int nSize, int nTimeoutSeconds);
    // Throws away what is waiting.
    int ClearReceiveBuffer();
    // 0 when data can be read (written) within the time, else non-zero.
    int WaitForReceive(long nSeconds, long nMicroseconds);
    int WaitForSend(long nSeconds, long nMicroseconds);

    // Time-limits of each send and receive call in milliseconds (30000 at first); one given
    // while no socket is open takes effect at the next Connect.
    int SetReceiveTimeout(int nMilliseconds);
    int SetSendTimeout(int nMilliseconds);
    int GetReceiveTimeout() const { return m_nReceiveTimeout; }

    // The first IPv4 address of a name as dotted text; UTE_INVALID_ADDRESS when not found,
    // UTE_BUFFER_TOO_SHORT when it does not fit.
    static int GetAddressFromName(LPCTSTR lpszName, char* pAddress, int nSize);
    static BOOL IsIPAddress(LPCTSTR lpszText);

    CString GetAddress() const { return m_strAddress; }
    unsigned GetRemotePort() const { return m_nRemotePort; }
    unsigned GetLocalPort() const { return m_nLocalPort; }

    struct CTls;

protected:
    int ReceivePeek(char* pBuffer, int nSize);
    BOOL IsDataPending() const;

    int m_socket = -1;
    unsigned m_nRemotePort = 0;
    unsigned m_nLocalPort = 0;
    CString m_strAddress;
    int m_nSendTimeout = 30000;
    int m_nReceiveTimeout = 30000;
    BOOL m_bSecure = FALSE;
    CString m_strCAFile;
    std::unique_ptr<CTls> m_tls;
};

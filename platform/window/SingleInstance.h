// One running copy of the program per user. The first copy listens on a local socket in the
// user's runtime folder ($XDG_RUNTIME_DIR/pedivar, mode 0700; the socket 0600); a later copy
// connects, hands over its command line and ends. The running copy accepts command lines
// only from processes of the same user (the peer's credentials are checked) and hands each
// one to its handler on the UI thread, which brings its main window forward.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>
#include <memory>
#include <vector>

class CWnd;

class CSingleInstance {
public:
    using Handler = std::function<void(const std::vector<CString>& args)>;

    // lpszName names the socket within the runtime folder.
    explicit CSingleInstance(LPCTSTR lpszName = "pedivar");
    ~CSingleInstance();  // stops listening and removes the socket
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // TRUE when no other copy runs: this copy then listens (when it can; without a usable
    // runtime folder it runs on alone) and gives every command line it receives to the
    // handler (none: the main window is brought forward). FALSE when another copy runs:
    // the arguments have been handed to it, or it did not answer in time; this copy ends.
    BOOL Check(const std::vector<CString>& args, Handler handler = nullptr);
    BOOL Check(int argc, char** argv, Handler handler = nullptr);

    BOOL IsListening() const;
    CString GetSocketPath() const;
    // How long a later copy waits for the running copy's receipt.
    void SetHandOverTimeout(int nMilliseconds);
    // Tests: the user id that peers must have (normally this process's own).
    void SetExpectedPeerUid(unsigned uid);

    // Limits of a handed-over command line; a longer one is refused.
    static constexpr size_t kMaxArgs = 1024;
    static constexpr size_t kMaxArgBytes = 64 * 1024;
    static constexpr size_t kMaxMessageBytes = 256 * 1024;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Brings a top-level window forward: restored when minimised, then it (or the modal dialog
// it shows) raised and activated.
void AfxBringWindowForward(CWnd* pWnd);

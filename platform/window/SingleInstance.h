// One running copy of the program per user. The first copy listens on a local socket in the
// user's runtime folder ($XDG_RUNTIME_DIR/pedivar, mode 0700; the socket 0600); a later copy
// connects, hands over its command line and the display it was started on, and ends. The
// running copy accepts command lines only from processes of the same user (the peer's
// credentials are checked), brings its main window forward when the later copy was started on
// its own display, and hands each command line to its handler on the UI thread. A later copy on
// another display learns where the running copy is, so that it can tell the user.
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
    // runtime folder it runs on alone), brings its main window forward for every command line
    // it receives from its own display and gives each to the handler. FALSE when another copy
    // runs: the arguments have been handed to it, or it did not answer in time; this copy ends.
    BOOL Check(const std::vector<CString>& args, Handler handler = nullptr);
    BOOL Check(int argc, char** argv, Handler handler = nullptr);
    // After Check gave FALSE: the display the running copy shows its windows on when that is
    // not this copy's, so that its window could not come forward here ("display :0"); empty
    // when it came forward (or did not say).
    const CString& GetRunningElsewhere() const;

    BOOL IsListening() const;
    CString GetSocketPath() const;
    // How long a later copy waits for the running copy's receipt.
    void SetHandOverTimeout(int nMilliseconds);
    // Tests: the user id that peers must have (normally this process's own).
    void SetExpectedPeerUid(unsigned uid);
    // Tests: the display this copy counts as being shown on (normally AfxGetDisplayName).
    void SetDisplayName(LPCTSTR lpszDisplay);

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

// Where this process shows its windows, as the user names it: "display :0" (an X display, its
// host and screen left out where they are this machine's and the first), "Wayland display
// wayland-0", or the toolkit's platform ("offscreen"). Two processes on one display give the
// same name.
CString AfxGetDisplayName();
// The same from the toolkit's platform and the values of DISPLAY and WAYLAND_DISPLAY (null when
// not set).
CString AfxDisplayNameOf(LPCTSTR lpszPlatform, LPCTSTR lpszXDisplay, LPCTSTR lpszWaylandDisplay);

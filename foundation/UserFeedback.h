// The small signs long or refused headless work gives the user: the wait cursor and the beep.
// The window layer installs the real ones (InstallWindowFeedback, foundation/window/WindowUtil.h);
// without them (tests, tools) nothing is shown.
#pragma once

#include <functional>

struct CUserFeedbackHooks {
    std::function<void()> beginWait;  // shows the wait cursor (calls nest)
    std::function<void()> endWait;    // ends one beginWait
    std::function<void()> beep;
};

// Installs the hooks; returns the ones before.
CUserFeedbackHooks SetUserFeedbackHooks(CUserFeedbackHooks hooks);

// The default beep of a refused action.
void UserBeep();

// Shows the wait cursor while it lives.
class CWaitCursorScope {
public:
    CWaitCursorScope();
    ~CWaitCursorScope();
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;
};

/*
 * Keeps one process-wide set of feedback hooks that is swapped as a whole; the beep and the wait
 * scope look it up at each call and skip an empty hook.
 */
#include "foundation/UserFeedback.h"

namespace {
CUserFeedbackHooks& Hooks()
{
    static CUserFeedbackHooks hooks;
    return hooks;
}
}  // namespace

CUserFeedbackHooks SetUserFeedbackHooks(CUserFeedbackHooks hooks)
{
    CUserFeedbackHooks old = std::move(Hooks());
    Hooks() = std::move(hooks);
    return old;
}

void UserBeep()
{
    if (Hooks().beep)
        Hooks().beep();
}

CWaitCursorScope::CWaitCursorScope()
{
    if (Hooks().beginWait)
        Hooks().beginWait();
}

CWaitCursorScope::~CWaitCursorScope()
{
    if (Hooks().endWait)
        Hooks().endWait();
}

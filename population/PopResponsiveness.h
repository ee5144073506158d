// Progress and cancellation of the population analyses. Every engine routine reports its
// stages and steps to a handler and polls it for cancellation every fixed number of steps;
// a non-empty text from the poll ends the routine with that text.
#pragma once

#include "platform/base/String.h"

#include <memory>

class CPop;
class CProgressDisplay;
class CWnd;

class CPopResponsivenessHandler {
public:
    virtual ~CPopResponsivenessHandler() = default;
    // A new stage: the text becomes the message line, the bar runs from 0 to nSteps.
    virtual void Begin(LPCTSTR text, long long nSteps) = 0;
    virtual void SetPos(long long nPos) = 0;
    virtual void StepBy(long long n) = 0;
    // Lets the window handle its messages; "cancelled" when the user cancelled a window
    // that allows it, else empty.
    virtual void CheckCancel(CString& text) = 0;
};

// The poll of a long loop: at every step whose number is a multiple of the interval (step 0
// included) the cancellation check runs; true, with its text, when it cancelled.
inline bool PopCancelledAt(CPopResponsivenessHandler& handler, long long step, int interval, CString& text)
{
    if (step % interval != 0)
        return false;
    handler.CheckCancel(text);
    return !text.IsEmpty();
}

// No progress shown and never cancelled: for work that has no window (tests, tools).
class CPopQuietHandler : public CPopResponsivenessHandler {
public:
    void Begin(LPCTSTR, long long) override {}
    void SetPos(long long) override {}
    void StepBy(long long) override {}
    void CheckCancel(CString& text) override { text.Empty(); }
};

// The handler over a progress display, for the population it serves. Without a display
// (no window layer installed) it still counts positions and never cancels.
class CPopResponsivenessHandlerWithProgressWnd : public CPopResponsivenessHandler {
public:
    // Opens the display over the parent with the first text line ("Please wait..."); with
    // bAllowCancel the display has its Cancel button and Esc.
    CPopResponsivenessHandlerWithProgressWnd(CPop* pPop, CWnd* pParent, LPCTSTR firstLine, BOOL bAllowCancel);
    // Uses the given display (tests).
    CPopResponsivenessHandlerWithProgressWnd(CPop* pPop, std::unique_ptr<CProgressDisplay> pDisplay, BOOL bAllowCancel);
    ~CPopResponsivenessHandlerWithProgressWnd() override;

    void Begin(LPCTSTR text, long long nSteps) override;
    void SetPos(long long nPos) override;
    void StepBy(long long n) override;
    void CheckCancel(CString& text) override;

    CPop* GetPop() const { return m_pPop; }
    long long GetPos() const { return m_nPos; }
    long long GetStepCount() const { return m_nSteps; }

private:
    void Show();

    CPop* m_pPop = nullptr;
    std::unique_ptr<CProgressDisplay> m_pDisplay;
    BOOL m_bAllowCancel = FALSE;
    BOOL m_bCancelled = FALSE;
    long long m_nPos = 0;
    long long m_nSteps = 0;
    long long m_nShownPos = -1;  // the position last shown; -1 when none of this stage
};

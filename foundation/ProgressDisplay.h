// A progress display as long headless work sees it: a window with a bar, a title and Cancel.
// The window layer supplies the real one by installing a factory; without one (tests, tools)
// no progress is shown.
#pragma once

#include "platform/base/Types.h"

#include <functional>
#include <memory>

class CWnd;

class CProgressDisplay {
public:
    virtual ~CProgressDisplay() = default;
    // Opens the display.
    virtual void Start(CWnd* pParent, UINT nProgressId, LPCTSTR pszTitle, DWORD dwStyle) = 0;
    virtual void SetRange(int nPos, int nMax) = 0;
    // Moves the position on by the steps done.
    virtual void Advance(int nSteps) { (void)nSteps; }
    virtual void SetMessageId(UINT nId) = 0;
    virtual void SetMessage(LPCTSTR pszText) = 0;
    // Lets the display handle its messages; TRUE when the user cancelled.
    virtual BOOL PumpMessages() = 0;
};

using ProgressDisplayFactory = std::function<std::unique_ptr<CProgressDisplay>()>;
// Installs the factory of progress displays (an empty one: none); returns the one before.
ProgressDisplayFactory SetProgressDisplayFactory(ProgressDisplayFactory factory);
// A new display from the installed factory; null when there is none.
std::unique_ptr<CProgressDisplay> NewProgressDisplay();

// The progress of work that reports itself as "done of total" records (an export): opens a
// display where the program has one, follows the total as it grows and lets the user cancel,
// asked every 50 records. Called as the work's progress function: FALSE stops the work.
class CCountedProgress {
public:
    CCountedProgress(CWnd* pParent, LPCTSTR pszTitle);
    BOOL operator()(int nDone, int nTotal);

private:
    std::unique_ptr<CProgressDisplay> m_pDisplay;
    int m_nLastTotal = -1;
};

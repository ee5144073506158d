// The progress window as the progress display of headless work (saving and opening a database,
// clearing history fields ...).
#pragma once

#include "foundation/ProgressDisplay.h"

#include "ui/ProgressWnd.h"

class CProgressWndDisplay : public CProgressDisplay {
public:
    CProgressWndDisplay();
    ~CProgressWndDisplay() override;

    // The title is the window's heading; the message line starts empty.
    void Start(CWnd* pParent, UINT nProgressId, LPCTSTR pszTitle, DWORD dwStyle) override;
    void SetRange(int nPos, int nMax) override;
    void Advance(int nSteps) override;
    void SetMessageId(UINT nId) override { m_wnd.SetMessageId(nId); }
    void SetMessage(LPCTSTR pszText) override { m_wnd.SetMessage(pszText); }
    BOOL PumpMessages() override;

    CProgressWnd& GetWnd() { return m_wnd; }

private:
    CProgressWnd m_wnd;
    BOOL m_bStarted = FALSE;
};

// Makes every progress display of headless work a progress window.
void InstallProgressWndDisplay();

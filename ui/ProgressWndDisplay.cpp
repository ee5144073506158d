#include "ui/ProgressWndDisplay.h"

CProgressWndDisplay::CProgressWndDisplay()
{
    // The work asks whether the user cancelled and unwinds in its own way.
    m_wnd.SetRaiseOnCancel(FALSE);
}

CProgressWndDisplay::~CProgressWndDisplay()
{
    if (m_bStarted)
        m_wnd.DestroyWindow();
}

void CProgressWndDisplay::Start(CWnd* pParent, UINT nProgressId, LPCTSTR pszTitle, DWORD dwStyle)
{
    m_bStarted = m_wnd.Start(pParent, nProgressId, "", pszTitle, dwStyle);
}

void CProgressWndDisplay::SetRange(int nPos, int nMax)
{
    if (m_bStarted)
        m_wnd.SetRangeMax(nPos, nMax);
}

void CProgressWndDisplay::Advance(int nSteps)
{
    if (m_bStarted)
        m_wnd.StepPos(nSteps);
}

BOOL CProgressWndDisplay::PumpMessages()
{
    return m_bStarted && !m_wnd.PumpMessages();
}

void InstallProgressWndDisplay()
{
    SetProgressDisplayFactory([] { return std::make_unique<CProgressWndDisplay>(); });
}

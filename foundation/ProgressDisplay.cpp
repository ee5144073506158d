#include "foundation/ProgressDisplay.h"

namespace {
ProgressDisplayFactory& Factory()
{
    static ProgressDisplayFactory factory;
    return factory;
}
}  // namespace

ProgressDisplayFactory SetProgressDisplayFactory(ProgressDisplayFactory factory)
{
    ProgressDisplayFactory old = std::move(Factory());
    Factory() = std::move(factory);
    return old;
}

std::unique_ptr<CProgressDisplay> NewProgressDisplay()
{
    return Factory() ? Factory()() : nullptr;
}

CCountedProgress::CCountedProgress(CWnd* pParent, LPCTSTR pszTitle) : m_pDisplay(NewProgressDisplay())
{
    if (m_pDisplay) {
        m_pDisplay->Start(pParent, 0, pszTitle, 0);
        m_pDisplay->SetRange(0, 1);
    }
}

BOOL CCountedProgress::operator()(int nDone, int nTotal)
{
    if (!m_pDisplay)
        return TRUE;
    if (nTotal != m_nLastTotal) {
        m_pDisplay->SetRange(0, nTotal);
        m_nLastTotal = nTotal;
    }
    m_pDisplay->Advance(1);
    return nDone % 50 != 0 || !m_pDisplay->PumpMessages();
}

#include "population/PopResponsiveness.h"

#include "foundation/ProgressDisplay.h"

#include "population/PopText.h"

#include <climits>
#include <cstdlib>

namespace {
// The progress display's style bits: 0x2 allows cancelling, 0x40 shows the message line.
constexpr DWORD PROGRESS_ALLOW_CANCEL = 0x2;
constexpr DWORD PROGRESS_STYLE = 0x5C;  // message line, no wait cursor
constexpr UINT PROGRESS_ICON = 1505;

int ToBarUnits(long long n)
{
    return n > INT_MAX ? INT_MAX : (n < 0 ? 0 : static_cast<int>(n));
}
}  // namespace

CPopResponsivenessHandlerWithProgressWnd::CPopResponsivenessHandlerWithProgressWnd(CPop* pPop, CWnd* pParent,
                                                                                   LPCTSTR firstLine, BOOL bAllowCancel)
    : m_pPop(pPop), m_pDisplay(NewProgressDisplay()), m_bAllowCancel(bAllowCancel)
{
    if (m_pDisplay)
        m_pDisplay->Start(pParent, PROGRESS_ICON, firstLine,
                          PROGRESS_STYLE | (bAllowCancel ? PROGRESS_ALLOW_CANCEL : 0));
}

CPopResponsivenessHandlerWithProgressWnd::CPopResponsivenessHandlerWithProgressWnd(
    CPop* pPop, std::unique_ptr<CProgressDisplay> pDisplay, BOOL bAllowCancel)
    : m_pPop(pPop), m_pDisplay(std::move(pDisplay)), m_bAllowCancel(bAllowCancel)
{
    if (m_pDisplay)
        m_pDisplay->Start(nullptr, PROGRESS_ICON, "Please wait...",
                          PROGRESS_STYLE | (bAllowCancel ? PROGRESS_ALLOW_CANCEL : 0));
}

CPopResponsivenessHandlerWithProgressWnd::~CPopResponsivenessHandlerWithProgressWnd() = default;

void CPopResponsivenessHandlerWithProgressWnd::Show()
{
    if (!m_pDisplay)
        return;
    // The bar moves visibly only every thousandth of the stage; drawing and pumping on every
    // step of a million-step loop would cost more than the step.
    if (m_nShownPos >= 0 && std::llabs(m_nPos - m_nShownPos) * 1000 < m_nSteps && m_nPos < m_nSteps)
        return;
    m_nShownPos = m_nPos;
    m_pDisplay->SetRange(ToBarUnits(m_nPos < m_nSteps ? m_nPos : m_nSteps), ToBarUnits(m_nSteps));
    // Setting the position pumps messages too, so every step keeps the program responsive.
    if (m_pDisplay->PumpMessages())
        m_bCancelled = TRUE;
}

void CPopResponsivenessHandlerWithProgressWnd::Begin(LPCTSTR text, long long nSteps)
{
    m_nSteps = nSteps < 0 ? 0 : nSteps;
    m_nPos = 0;
    m_nShownPos = -1;
    if (m_pDisplay)
        m_pDisplay->SetMessage(text);
    Show();
}

void CPopResponsivenessHandlerWithProgressWnd::SetPos(long long nPos)
{
    m_nPos = nPos < 0 ? 0 : nPos;
    Show();
}

void CPopResponsivenessHandlerWithProgressWnd::StepBy(long long n)
{
    SetPos(m_nPos + n);
}

void CPopResponsivenessHandlerWithProgressWnd::CheckCancel(CString& text)
{
    text.Empty();
    if (m_pDisplay && m_pDisplay->PumpMessages())
        m_bCancelled = TRUE;
    if (m_bCancelled && m_bAllowCancel)
        text = POP_CANCELLED;
}

/*
 * Carries a popup from creation to a single answer, and works out where it fits on the screen.
 * Keys, the Cancel command and loss of focus lead to OnPopupAccept or OnPopupCancel, which first
 * post the outcome to the owner and then destroy the window. Destruction passes through
 * PopupDestroyed and ends with the CPopupWnd object deleting itself. Two members keep the paths
 * apart: m_bNotified limits the owner to one message, and m_nAnswer stops focus changes during
 * closing from answering again.
 */
#include "ui/PopupWnd.h"

#include <algorithm>

// ---- CPopupMixin ---------------------------------------------------------------------------

BOOL CPopupMixin::NotifyOwner(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bNotified)
        return FALSE;
    // Set even when the owner is gone, so the first outcome is final and no later call tries
    // again.
    m_bNotified = TRUE;
    if (!m_hOwner || !::IsWindow(m_hOwner))
        return FALSE;
    // Posted, not sent: the owner handles it from its message loop and not in the middle of the
    // popup's closing.
    return ::PostMessage(m_hOwner, message, wParam, lParam);
}

void CPopupMixin::Accept()
{
    // Recorded before the window is destroyed, because destruction moves the focus and
    // HandleFocusMovedTo must then find the popup answered.
    if (m_nAnswer == answerNone)
        m_nAnswer = answerAccepted;
    CWnd* pWnd = GetPopupWnd();
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->DestroyWindow();
}

void CPopupMixin::Cancel()
{
    if (m_nAnswer == answerNone)
        m_nAnswer = answerCancelled;
    CWnd* pWnd = GetPopupWnd();
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->DestroyWindow();
}

void CPopupMixin::OnPopupAccept()
{
    // The owner must hear first: destruction would otherwise find it not notified and post a
    // cancellation.
    NotifyOwnerAccepted(0, 0);
    Accept();
}

void CPopupMixin::OnPopupCancel()
{
    NotifyOwnerCancelled();
    Cancel();
}

BOOL CPopupMixin::HandlePopupKey(UINT nChar)
{
    if (nChar == VK_RETURN) {
        OnPopupAccept();
        return TRUE;
    }
    if (nChar == VK_ESCAPE || (nChar == VK_CANCEL && ::GetKeyState(VK_CONTROL) < 0)) {
        OnPopupCancel();
        return TRUE;
    }
    return FALSE;
}

void CPopupMixin::HandleFocusMovedTo(HWND hNewFocus)
{
    if (m_nAnswer != answerNone)
        return;
    CWnd* pWnd = GetPopupWnd();
    HWND hPopup = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!hPopup)
        return;
    // Focus inside the popup, its own windows or the owner keeps it open.
    for (HWND h = hNewFocus; h; h = ::GetParent(h)) {
        if (h == hPopup || h == m_hOwner || m_ownWindows.Find(h) >= 0)
            return;
    }
    if (m_bAcceptOnFocusLoss)
        OnPopupAccept();
    else
        OnPopupCancel();
}

void CPopupMixin::PopupDestroyed()
{
    // A popup closed without an answer (a dialog opened, the program closes) must still let
    // its button come back to life.
    if (!m_bNotified)
        NotifyOwnerCancelled();
    if (m_nAnswer == answerNone)
        m_nAnswer = answerCancelled;
    m_ownWindows.DestroyWindows();
}

// ---- CPopupWnd -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPopupWnd, CMyWnd)

BEGIN_MESSAGE_MAP(CPopupWnd, CMyWnd)
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_DESTROY()
    ON_COMMAND(IDCANCEL, &CPopupWnd::OnCancelCommand)
END_MESSAGE_MAP()

CPopupWnd::CPopupWnd()
{
    // The object deletes itself after its window is gone, so it must be created with new.
    m_bDeleteOnDestroy = TRUE;
}

CPopupWnd::~CPopupWnd() = default;

LPCTSTR CPopupWnd::GetPopupClassName()
{
    static CString name;
    // The class is registered at the first call; the filled name marks that as done.
    if (name.IsEmpty()) {
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS;
        wc.lpszClassName = "PedivarPopup";
        AfxRegisterClass(&wc);
        name = "PedivarPopup";
    }
    return name;
}

BOOL CPopupWnd::CreatePopup(CWnd* pOwner, const RECT& rect, DWORD dwStyle)
{
    m_hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    if (!CreateEx(WS_EX_TOOLWINDOW, GetPopupClassName(), "", dwStyle, rect, pOwner, 0))
        return FALSE;
    Register();
    ShowWindow(SW_SHOW);
    SetFocus();
    return TRUE;
}

void CPopupWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A key that was taken may already have destroyed the popup and this object, so the base class
    // is called only for the others.
    if (!HandlePopupKey(nChar))
        CMyWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPopupWnd::OnKillFocus(CWnd* pNewWnd)
{
    CMyWnd::OnKillFocus(pNewWnd);
    // Comes last because it may delete this object.
    HandleFocusMovedTo(pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr);
}

void CPopupWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CMyWnd::OnActivate(nState, pWndOther, bMinimized);
    // The other window is null when another program becomes active; the current focus is used
    // instead.
    if (nState == WA_INACTIVE)
        HandleFocusMovedTo(pWndOther ? pWndOther->GetSafeHwnd() : ::GetFocus());
}

void CPopupWnd::OnDestroy()
{
    PopupDestroyed();
    CMyWnd::OnDestroy();
}

void CPopupWnd::OnCancelCommand()
{
    OnPopupCancel();
}

void CPopupWnd::PostNcDestroy()
{
    CMyWnd::PostNcDestroy();  // deletes the popup
}

// ---- Placement -----------------------------------------------------------------------------

void PlacePopupRectOnScreen(RECT& out, int xBelow, int yBelow, int xAbove, int yAbove, int cx, int cy)
{
    // At least one pixel each way, so an empty size still gives a rectangle that can find its
    // monitor.
    RECT probe{xBelow, yBelow, xBelow + std::max(cx, 1), yBelow + std::max(cy, 1)};
    RECT work{};
    if (!GetMonitorWorkAreaFromRect(probe, &work))
        GetWorkArea(&work);
    int x = xBelow;
    int y = yBelow;
    // The right edge is corrected first and the left last, so a popup wider than the work area
    // shows its left side. With a work area from 0 to 1920, a popup 200 wide at 1800 moves to
    // 1720.
    if (x + cx > work.right)
        x = work.right - cx;
    if (x < work.left)
        x = work.left;
    if (y + cy > work.bottom) {
        x = xAbove;
        if (x + cx > work.right)
            x = work.right - cx;
        if (x < work.left)
            x = work.left;
        // With the work area ending at 1040, a popup 200 high at 900 would reach 1100; with yAbove
        // 870 it starts at 670. If there is too little room above, it is held at the top edge and
        // may cover the control.
        y = yAbove - cy;
        if (y < work.top)
            y = work.top;
    }
    out = RECT{x, y, x + cx, y + cy};
}

// Popups (colour, currency, calculator, date): a window that a button opens below itself.
// The button disables itself and waits; the popup tells it the outcome once, by posting
// WM_POPUP_ACCEPTED (the result in the two parameters) or WM_POPUP_CANCELLED, and the button
// takes the value, enables itself and takes the focus.
#pragma once

#include "foundation/window/WindowUtil.h"

#include "ui/MyWnd.h"

constexpr UINT WM_POPUP_ACCEPTED = 0x40E;
constexpr UINT WM_POPUP_CANCELLED = 0x40F;

class CPopupMixin {
public:
    enum EAnswer { answerNone = 0, answerAccepted = 1, answerCancelled = 2 };

    CPopupMixin() = default;
    virtual ~CPopupMixin() = default;

    // Posts the message to the owner once; later calls, and calls when the owner window is
    // gone, do nothing. TRUE when it was posted.
    BOOL NotifyOwner(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL NotifyOwnerAccepted(WPARAM wParam, LPARAM lParam) { return NotifyOwner(WM_POPUP_ACCEPTED, wParam, lParam); }
    BOOL NotifyOwnerCancelled() { return NotifyOwner(WM_POPUP_CANCELLED, 0, 0); }

    // Mark the popup answered and destroy its window.
    void Accept();
    void Cancel();

    // The popup's accept and cancel operations (Enter; Esc, Ctrl+Break and Cancel). By
    // default they tell the owner (accepted with 0, 0) and close the popup.
    virtual void OnPopupAccept();
    virtual void OnPopupCancel();

    // The keys of a popup: Enter accepts, Esc and Ctrl+Break cancel; TRUE when taken.
    BOOL HandlePopupKey(UINT nChar);
    // The focus moved to the window: when it is neither the popup, one of its own windows nor
    // the owner, the popup cancels (or accepts, when set to accept on focus loss).
    void HandleFocusMovedTo(HWND hNewFocus);

    HWND GetOwnerHwnd() const { return m_hOwner; }
    int GetAnswer() const { return m_nAnswer; }
    BOOL IsOwnerNotified() const { return m_bNotified; }

    HWND m_hOwner = nullptr;
    BOOL m_bAcceptOnFocusLoss = FALSE;
    CHWndArray m_ownWindows;  // windows the popup made besides its children

protected:
    // The popup's own window.
    virtual CWnd* GetPopupWnd() = 0;
    // Final destruction: the owner hears of a popup that closes unanswered as cancelled.
    void PopupDestroyed();

private:
    BOOL m_bNotified = FALSE;
    int m_nAnswer = answerNone;
};

// A popup window: own window class, owner control, self-deletion after its window is gone.
class CPopupWnd : public CMyWnd, public CPopupMixin {
    DECLARE_DYNAMIC(CPopupWnd)
public:
    CPopupWnd();
    ~CPopupWnd() override;

    // Creates the popup at the rectangle (screen coordinates) for the owner control, shows it
    // and gives it the focus.
    BOOL CreatePopup(CWnd* pOwner, const RECT& rect, DWORD dwStyle = WS_POPUP | WS_BORDER);

    static LPCTSTR GetPopupClassName();

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnDestroy();
    void OnCancelCommand();

protected:
    CWnd* GetPopupWnd() override { return this; }
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};

// Places a popup of the size at the anchor below the control (xBelow, yBelow), shifted left
// or right to stay inside the work area, and above the control (its bottom at yAbove) when it
// would run off the bottom.
void PlacePopupRectOnScreen(RECT& out, int xBelow, int yBelow, int xAbove, int yAbove, int cx, int cy);

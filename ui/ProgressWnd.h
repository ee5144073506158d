// The progress window of long operations: a heading, a message line, a bar and a Cancel
// button. The owner is disabled while it runs. The operation calls PumpMessages (or SetPos)
// between steps; once the user cancels (Esc or the button), the pump raises the class
// library's user exception inside the operation, or only reports it when the window is set
// not to raise.
#pragma once

#include "platform/base/String.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/Image.h"
#include "ui/MyWnd.h"

// Start styles.
enum : DWORD {
    PWS_NOWAITCURSOR = 0x0002,  // no wait cursor while it runs
    PWS_MESSAGELINE = 0x0004,   // a message line under the heading
    PWS_PROGRESSBAR = 0x0008,   // the bar
    PWS_CANCEL = 0x0010,        // the Cancel button
    PWS_ESCCANCELS = 0x0040,    // Esc cancels as the button does
    PWS_NOPROGRESS = 0x0100,    // information only: no bar even with PWS_PROGRESSBAR
    PWS_DATABASE = 0x005C,      // database-wide operations
};

// Ids of its controls.
enum : UINT { IDC_PROGRESS_HEADING = 1001, IDC_PROGRESS_MESSAGE = 1002, IDC_PROGRESS_BAR = 1003 };

class CProgressWnd : public CMyWnd, public CBackgroundImageMixin {
    DECLARE_DYNAMIC(CProgressWnd)
public:
    CProgressWnd();
    ~CProgressWnd() override;

    // Creates and shows the window, disables the owner (the parent's top-level window, else
    // the main window) and starts a wait cursor unless the style says otherwise. nID names
    // the window's picture (kept for the icon). FALSE when the window cannot be made.
    BOOL Start(CWnd* pParent, UINT nID, LPCTSTR lpszMessage, LPCTSTR lpszTitle, DWORD dwStyle = PWS_DATABASE);

    // The bar runs from 0 to the maximum; the position is set too.
    void SetRangeMax(int nPos, int nMax);
    // Clamps the position to the range, shows it and pumps messages.
    void SetPos(int nPos);
    void StepPos(int nDelta = 1) { SetPos(m_nPos + nDelta); }
    int GetPos() const { return m_nPos; }
    int GetRangeMax() const { return m_nMax; }

    void SetHeading(LPCTSTR lpszText);
    void SetMessage(LPCTSTR lpszText);
    void SetMessageId(UINT nIDString);
    template <typename... A> void SetMessageF(LPCTSTR lpszFormat, const A&... args)
    {
        CString s;
        s.Format(lpszFormat, args...);
        SetMessage(s);
    }
    template <typename... A> void SetHeadingF(LPCTSTR lpszFormat, const A&... args)
    {
        CString s;
        s.Format(lpszFormat, args...);
        SetHeading(s);
    }
    CString GetMessage() const { return m_strMessage; }
    CString GetHeading() const { return m_strHeading; }

    // Runs the pending messages; TRUE while not cancelled. Once cancelled it raises the user
    // exception, unless raising is switched off.
    BOOL PumpMessages();
    void SetRaiseOnCancel(BOOL bRaise) { m_bRaiseOnCancel = bRaise; }
    BOOL IsCancelled() const { return m_bCancelled; }
    // What Esc and the Cancel button do.
    void Cancel();

    BOOL DestroyWindow() override;

    BOOL m_bCancelled = FALSE;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCancelCommand();
    void OnDestroy();
    void OnClose();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();

protected:
    void Finish();
    DECLARE_MESSAGE_MAP()

private:
    HWND m_hDisabledOwner = nullptr;
    BOOL m_bWaitCursor = FALSE;
    BOOL m_bRaiseOnCancel = TRUE;
    DWORD m_dwStyle = 0;
    UINT m_nID = 0;
    int m_nPos = 0;
    int m_nMax = 100;
    CString m_strHeading;
    CString m_strMessage;
};

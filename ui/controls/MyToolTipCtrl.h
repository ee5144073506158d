// The tooltip control every dialog carries: a tip per control, written with ~terms~; the tip
// shows the first line and a short hint, and the whole text is shown on demand (the "?"
// button, WM_HELP) in a small help popup with an "OK" button.
#pragma once

#include "platform/window/Controls.h"

#include "ui/DateButton.h"
#include "ui/PopupWnd.h"

#include <map>

// The "Enable popup help" preference: tips show in dialogs and "?" shows their full text (on
// until the preferences say otherwise).
BOOL IsPopupHelpEnabled();
void SetPopupHelpEnabled(BOOL bEnabled);

class CMyToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNAMIC(CMyToolTipCtrl)
public:
    CMyToolTipCtrl();
    ~CMyToolTipCtrl() override;

    // The base creation, then the toolkit's font.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0) override;
    // Makes the window for the parent when there is none yet (tips a third of the work area
    // wide, shown for 30 seconds); TRUE when a window exists.
    BOOL EnsureCreated();

    // Adds the tip of a window (terms expanded, the full text kept for help); nothing for no
    // text. The text LPSTR_TEXTCALLBACK adds a tool whose text is asked for when it shows.
    void AddWindowTip(CWnd* pWnd, LPCTSTR text);
    void AddHwndTip(HWND hWnd, LPCTSTR text);
    void AddControlTip(CWnd* pDialog, int nID, LPCTSTR text);
    // Adds the text after the window's tip, a blank line between; a window without a tip gets
    // the text alone.
    void AppendTip(CWnd* pWnd, LPCTSTR text);
    void AppendHwndTip(HWND hWnd, LPCTSTR text);
    void AppendControlTip(CWnd* pDialog, int nID, LPCTSTR text);
    // The full text of a window's tip; empty without one.
    CString GetTipText(HWND hWnd) const;
    CString GetTipText(CWnd* pWnd) const { return GetTipText(pWnd ? pWnd->GetSafeHwnd() : nullptr); }
    void RemoveTip(CWnd* pWnd, UINT_PTR nIDTool = 0);
    // Gives the control's tip to the other radio buttons of its group.
    void CopyTipToRadioGroup(CWnd* pDialog, int nID);
    void Deactivate();
    // Passes a mouse message on, as over the window under the mouse.
    void RelayEvent(LPMSG lpMsg);
    // The full tip of the control asked about, in a help popup at the mouse; a beep when it
    // has none.
    void ShowHelpFor(const HELPINFO* pHelpInfo);

    // The text a tool shows: the whole text and how to turn the hints off.
    static CString MakeShortTip(const CString& text);
    // Every tooltip control of the program.
    static const CPtrArray& GetAll();

    CWnd* m_pParent = nullptr;
    BOOL m_bActive = TRUE;

private:
    std::map<HWND, CString> m_texts;
};

// A small popup with a text and an "OK" button, placed centred on a point.
class CHelpPopupWnd : public CPopupWnd {
    DECLARE_DYNAMIC(CHelpPopupWnd)
public:
    enum { IDC_HELP_OK = IDOK };

    BOOL Create(CWnd* pOwner, LPCTSTR text, POINT ptCentre);
    const CString& GetText() const { return m_strText; }
    const CRect& GetTextRect() const { return m_rectText; }
    CPopupWndButton& GetOkButton() { return m_ok; }

    // Closing either way tells the owner once (accepted, 0, 0).
    void OnPopupAccept() override;
    void OnPopupCancel() override;
    void OnPaint();
    void OnClose();
    void OnOk();

private:
    CRect m_rectText;
    CString m_strText;
    CPopupWndButton m_ok;
    int m_cxEdge = 0;
    int m_cyEdge = 0;

    DECLARE_MESSAGE_MAP()
};

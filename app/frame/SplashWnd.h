// Three small windows of the shell: the program-information window (About), the splash window
// shown at start-up, and the Tip of the Day dialog with its built-in tips.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "ui/MyDialog.h"
#include "ui/ProgressWnd.h"
#include "ui/SettingsSheet.h"

// Half the width of the desktop's work area, at least 500 and at most 600 pixels.
int GetInfoWindowWidth();

// A progress-style window used only to show the program's information text over its picture;
// it closes at Esc, Enter or its close button, and when a dialog or a message box opens.
class CAppInfoDlg : public CProgressWnd {
    DECLARE_DYNAMIC(CAppInfoDlg)
public:
    CAppInfoDlg();
    ~CAppInfoDlg() override;
    // Shows the window without a parent (a caption only when one is given) with the text; FALSE
    // when it cannot be made. m_bDeleteOnDestroy makes it delete itself once it is gone.
    BOOL Show(LPCTSTR lpszTitle, LPCTSTR lpszText);
    CString GetText() const { return m_strText; }

    void OnClose();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    CImage m_picture;
    CString m_strText;
    DECLARE_MESSAGE_MAP()
};

class CSplashDlg : public CAppInfoDlg {
    DECLARE_DYNAMIC(CSplashDlg)
public:
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()
};

void SetSplashEnabled(BOOL bEnabled);
// Shows the splash once per run, closed after 5 seconds or at a key or a mouse click.
void ShowSplash(LPCTSTR lpszText);
void HideSplash();
BOOL IsSplashShown();
// Whether a splash was shown in this run (a message box closes it early).
BOOL WasSplashShown();
// A key or mouse press closes the splash and is consumed: TRUE.
BOOL SplashPreTranslate(const MSG* pMsg);
// For tests: the splash may be shown again.
void ResetSplash();

// ---- Tip of the Day ---------------------------------------------------------------------------
// The tips: title, body and footer of each (the body's single line breaks become blanks; terms
// expanded). FALSE when the tip data cannot be read.
int GetTipCount();
BOOL ReadTip(int nIndex, CString& title, CString& body, CString& footer);
// The settings "ShowAtStartup" and "TipNext" (section "TipOfTheDay"); a settings exchanger.
struct CTipSettings {
    int m_nShowAtStartup = 1;
    int m_nTipNext = -1;  // the tip shown last; below 0 none yet, so that the first is tip 1
};
CTipSettings& TipSettings();
BOOL ExchangeTipSettings(BOOL bLoad);

// "ShowAtStartup" is loaded into the check box as the dialog opens and saved after Close (OK)
// only; "TipNext" follows every tip shown.
class CTipOfTheDayDlg : public CSettingsDlg {
    DECLARE_DYNAMIC(CTipOfTheDayDlg)
public:
    explicit CTipOfTheDayDlg(CWnd* pParent = nullptr);

    // One tip forwards (+1) or back (-1), kept in "TipNext".
    void ShowTip(int nStep);
    BOOL Exchange(CPropertyPage* pPage, BOOL bLoad) override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnNextTip();
    void OnPreviousTip();
    void OnPaint();

    CString m_strTitle, m_strBody, m_strFooter, m_strCounter;
    int m_nIndex = 0;
    BOOL m_bShowAtStartup = TRUE;
    CRect m_rectTip;

protected:
    void Refresh();
    CFont m_headerFont;
    DECLARE_MESSAGE_MAP()
};

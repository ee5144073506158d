// The main frame: the program's main window with its menu bar, tool bar and status bar. It
// carries the main window class that a second start looks for.
#pragma once

#include "platform/window/Frame.h"
#include "platform/window/ToolBar.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);

    // The menu and title again, with the terms as they are now.
    void RefreshTermTexts();

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

protected:
    DECLARE_MESSAGE_MAP()
};

// The program's start: the application object, the main frame with its menu bar, tool bar
// and status bar, and the document and view that it shows until a database is open.
#pragma once

#include "platform/window/DocView.h"
#include "platform/window/SingleInstance.h"

#include <memory>

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

protected:
    DECLARE_MESSAGE_MAP()
};

class CStartDoc : public CDocument {
    DECLARE_DYNCREATE(CStartDoc)
};

class CStartView : public CView {
    DECLARE_DYNCREATE(CStartView)
public:
    void OnDraw(CDC* pDC) override;
};

class CPedivarApp : public CWinApp {
public:
    CPedivarApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
    void OnAppAbout();

protected:
    DECLARE_MESSAGE_MAP()
    std::unique_ptr<CSingleInstance> m_singleInstance;
};

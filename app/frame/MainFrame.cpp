#include "app/frame/MainFrame.h"

#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"

#include "resources/app/ids/MainFrame.h"

#include "foundation/ProfileExchange.h"
#include "foundation/Terms.h"

#include "app/startup/AppGlobals.h"
#include "app/startup/ShellServices.h"

namespace {

const UINT kButtons[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_APP_ABOUT};
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

// The menu's texts with their terms expanded, sub-menus included.
void ExpandMenuTerms(CMenu* pMenu)
{
    if (!pMenu)
        return;
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        CString text;
        pMenu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        CMenu* sub = pMenu->GetSubMenu(i);
        if (!text.IsEmpty() && text.Find('~') >= 0) {
            const CString expanded = ExpandTerms(text);
            if (sub)
                pMenu->ModifyMenu(UINT(i), MF_BYPOSITION | MF_POPUP, UINT_PTR(sub->GetSafeHmenu()), expanded);
            else
                pMenu->ModifyMenu(UINT(i), MF_BYPOSITION | MF_STRING, pMenu->GetMenuItemID(i), expanded);
            sub = pMenu->GetSubMenu(i);
        }
        ExpandMenuTerms(sub);
    }
}

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The class a second start looks for (registered at start-up).
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, MAIN_WINDOW_CLASS_NAME, &wc))
        cs.lpszClass = MAIN_WINDOW_CLASS_NAME;
    return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The title, menu and accelerators come from the resource scripts (IDR_MAINFRAME).
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    RefreshTermTexts();
    if (!AppGlobals().m_bForceMainWindowSize)
        AfxRestoreWindowPlacement(this, "Settings", "MainWindow", SW_HIDE);
    return TRUE;
}

BOOL CMainFrame::OnQueryEndSession()
{
    // The open database answers: its changes are copied at the end instead of asked about.
    return ShellServices().QueryEndSession();
}

void CMainFrame::OnEndSession(BOOL bEnding)
{
    // The copy is written before the documents close, which leaves their files as they were.
    ShellServices().EndSession(bEnding);
    if (bEnding)
        SaveSettingsIfChanged(FALSE);
    CFrameWnd::OnEndSession(bEnding);
}

void CMainFrame::RefreshTermTexts()
{
    CString title;
    if (AfxLoadString(IDR_MAINFRAME, title) && title.Find('\n') >= 0)
        title = title.Left(title.Find('\n'));
    SetTitle(ExpandTerms(title));
    CMenu menu;
    if (menu.LoadMenu(IDR_MAINFRAME)) {
        ExpandMenuTerms(&menu);
        ShellServices().CompleteMainMenu(&menu);
        HMENU old = ::GetMenu(m_hWnd);
        SetMenu(&menu);
        m_hMenuDefault = menu.Detach();
        if (old && old != m_hMenuDefault)
            ::DestroyMenu(old);
        DrawMenuBar();
    }
    OnUpdateFrameTitle(TRUE);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this) || !m_wndToolBar.SetButtons(kButtons, int(std::size(kButtons))))
        return -1;
    for (int i = 0; i < m_wndToolBar.GetCount(); ++i) {
        // Without pictures the buttons show their short names (the tool tips' text).
        CString tip;
        if (AfxLoadString(m_wndToolBar.GetItemID(i), tip) && tip.Find('\n') >= 0)
            m_wndToolBar.SetButtonText(i, tip.Mid(tip.Find('\n') + 1));
    }
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, int(std::size(kIndicators))))
        return -1;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    DragAcceptFiles(TRUE);
    return 0;
}

void CMainFrame::OnClose()
{
    AfxSaveWindowPlacement(this, "Settings", "MainWindow");
    // Settings are kept without a question when the main window closes.
    SaveSettingsIfChanged(FALSE);
    CFrameWnd::OnClose();
}

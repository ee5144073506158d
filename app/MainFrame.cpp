#include "app/MainFrame.h"

#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/window/Frame.h"
#include "resources/ids/MainFrame.h"

namespace {

const UINT kButtons[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_APP_ABOUT};
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

}  // namespace

void BuildMainMenu(CMenu& menu)
{
    menu.CreateMenu();
    CMenu file, view, help;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, ID_FILE_NEW, "&New\tCtrl+N");
    file.AppendMenu(MF_STRING, ID_FILE_OPEN, "&Open...\tCtrl+O");
    file.AppendMenu(MF_STRING, ID_FILE_SAVE, "&Save\tCtrl+S");
    file.AppendMenu(MF_STRING, ID_FILE_SAVE_AS, "Save &As...");
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_STRING, ID_APP_EXIT, "E&xit");
    view.CreatePopupMenu();
    view.AppendMenu(MF_STRING, ID_VIEW_TOOLBAR, "&Tool Bar");
    view.AppendMenu(MF_STRING, ID_VIEW_STATUS_BAR, "&Status Bar");
    help.CreatePopupMenu();
    help.AppendMenu(MF_STRING, ID_APP_ABOUT, "&About Pedivar...");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(view.Detach()), "&View");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(help.Detach()), "&Help");
}

// ==== CMainFrame ===============================================================================

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    if (!GetMenu()) {
        BuildMainMenu(m_menu);
        SetMenu(&m_menu);
    }
    if (!m_hAccelTable) {
        const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', WORD(ID_FILE_NEW)},
                              {FVIRTKEY | FCONTROL, 'O', WORD(ID_FILE_OPEN)},
                              {FVIRTKEY | FCONTROL, 'S', WORD(ID_FILE_SAVE)}};
        m_hAccelTable = CreateAcceleratorTable(keys, 3);
    }
    AfxRestoreWindowPlacement(this, "Settings", "MainWindow", SW_HIDE);
    return TRUE;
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
    CFrameWnd::OnClose();
}

// ==== Document and view ========================================================================

IMPLEMENT_DYNCREATE(CStartDoc, CDocument)
IMPLEMENT_DYNCREATE(CStartView, CView)

void CStartView::OnDraw(CDC*) {}

// ==== Application ==============================================================================

BEGIN_MESSAGE_MAP(CPedivarApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_APP_ABOUT, &CPedivarApp::OnAppAbout)
END_MESSAGE_MAP()

CPedivarApp::CPedivarApp() : CWinApp("Pedivar") {}

BOOL CPedivarApp::InitInstance()
{
    CSettingsStore& store = CSettingsStore::Get();
    store.SetFilePath(CSettingsStore::DefaultFilePath("Quorel Technologies Ltd", "Pedivar"));
    store.Load();
    CSettingsStore::SaveAtExit();
    SetRegistryKey("Quorel Technologies Ltd");
    LoadStdProfileSettings(10);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CStartDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CStartView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    if (!m_pMainWnd)
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CPedivarApp::ExitInstance()
{
    SaveStdProfileSettings();
    CSettingsStore::Get().Flush();
    return CWinApp::ExitInstance();
}

void CPedivarApp::OnAppAbout()
{
    CString text;
    text.Format("Pedivar %s", PEDIVAR_VERSION);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

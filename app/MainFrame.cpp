/*
 * Starts a document/view application whose window is put together in stages. InitInstance loads
 * the settings, yields to a copy already running, then registers a document template and lets the
 * command line open the first document. That makes the template create the frame, so
 * CMainFrame::LoadFrame runs, and OnCreate runs inside its base call to build the bars. The
 * window's placement is restored in LoadFrame and stored in OnClose under the same two names.
 */
#include "app/MainFrame.h"

#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/window/Frame.h"

#include "resources/app/ids/MainFrame.h"

namespace {

const UINT kButtons[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_APP_ABOUT};
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

}  // namespace

// ==== CMainFrame ===============================================================================

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The title, menu and accelerators come from the resource scripts (IDR_MAINFRAME).
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // SW_HIDE fits the start sequence: InitInstance shows the window itself once the command line
    // has been processed.
    AfxRestoreWindowPlacement(this, "Settings", "MainWindow", SW_HIDE);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class goes first, and -1 from here makes window creation fail, which in turn fails
    // LoadFrame.
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this) || !m_wndToolBar.SetButtons(kButtons, int(std::size(kButtons))))
        return -1;
    for (int i = 0; i < m_wndToolBar.GetCount(); ++i) {
        // Without pictures the buttons show their short names (the tool tips' text).
        CString tip;
        // The string holds the status text, a newline, then the tip: for "Open a file\nOpen", Find
        // gives 11 and Mid(12) leaves "Open". Strings without a newline leave the button's text
        // alone.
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
    // Stored before the base call, which may destroy the window whose placement is read.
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
    // A second start hands its command line to the running copy and ends; the running copy
    // comes forward and opens the file it was given.
    m_singleInstance = std::make_unique<CSingleInstance>();
    if (!m_singleInstance->Check(AfxGetCommandLineArguments(), [this](const std::vector<CString>& args) {
            AfxBringWindowForward(m_pMainWnd);
            for (const CString& a : args)
                if (!a.IsEmpty() && a[0] != '-') {
                    // The first argument that is neither empty nor an option is opened and the
                    // rest are ignored: "-x a b" opens a.
                    OpenDocumentFile(a);
                    break;
                }
        }))
        return FALSE;
    // The registry key comes before the profile settings are loaded, since it decides where they
    // are read from; up to 10 recent files are kept.
    SetRegistryKey("Quorel Technologies Ltd");
    LoadStdProfileSettings(10);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CStartDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CStartView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo) || !m_pMainWnd) {
        // CWinApp::ExitInstance returns this value as the exit code.
        m_msgCur.wParam = 1;  // a start that failed ends with an error code
        return FALSE;
    }
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CPedivarApp::ExitInstance()
{
    // Also reached when InitInstance returned FALSE, so the pointer may be empty, which reset
    // allows.
    m_singleInstance.reset();
    SaveStdProfileSettings();
    CSettingsStore::Get().Flush();
    return CWinApp::ExitInstance();
}

namespace {

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CString version;
        version.Format("Version %s", PEDIVAR_VERSION);
        SetDlgItemText(IDC_ABOUT_VERSION, version);
        return TRUE;
    }
};

}  // namespace

void CPedivarApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

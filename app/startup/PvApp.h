// The application object: the program's start-up in its fixed order, the overrides of the
// class library where the program behaves otherwise (opening a database, message boxes, idle
// time, exit), and the application's own commands.
#pragma once

#include "platform/base/String.h"
#include "platform/window/DocView.h"
#include "platform/window/SingleInstance.h"

#include <memory>
#include <vector>

class CPvDoc;

class CPvApp : public CWinApp {
public:
    CPvApp();
    ~CPvApp() override;

    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnIdle(LONG lCount) override;
    // The recent list reaches the disk at once: a program killed afterwards still opens the
    // last database at its next start.
    void AddToRecentFileList(LPCTSTR lpszPathName) override;
    // Opens the database at the place of the recent-file list (the Database menu's entries).
    BOOL OpenRecentFile(int nIndex);
    // A database that failed to open leaves the recent-file list when the failure will last:
    // nothing is there any more, or a folder, a pipe or a file that is not a database. One that
    // may open another time (locked, not readable for now, an open the user cancelled) stays.
    void ForgetUnopenableRecentFile(const CString& path);
    BOOL IsIdleMessage(MSG* pMsg) override;
    int ExitInstance() override;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate) override;
    // The program's keyed message box: every message of the program comes through here.
    int DoMessageBoxEx(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, UINT nIDHelp, UINT nExtButtons, LPARAM extra,
                       LPCTSTR lpszKey);

    // The program's name as message boxes show it.
    CString GetAppName() const { return m_strAppTitle; }

    // The command line to start with (without the program's name); the program's own when
    // none was given.
    void SetArguments(const std::vector<CString>& args)
    {
        m_args = args;
        m_bArgsGiven = TRUE;
    }

    CString m_strVersionText;
    CString m_strInfoText;  // shown by the splash and the About window
    BOOL m_bWindowClassRegistered = FALSE;
    int m_nScreenHeight = 0;

    // The commands of the application, from its command tables (AppCommands.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // Start-up steps with a name of their own.
    void SetUpRegistryRoot();
    BOOL CheckScreenSize();
    void LoadSettings();
    BOOL RunInstallSteps();
    BOOL OpenInitialDatabase();
    void MakeFirstUseOffers();
    BOOL CheckSingleInstance();

private:
    std::unique_ptr<CSingleInstance> m_singleInstance;
    std::vector<CString> m_args;
    BOOL m_bArgsGiven = FALSE;
    CString m_strAppTitle;
    UINT m_nDesignModeManager = 0;
};

// The application object (null when the program's application is of another class).
CPvApp* GetPvApp();

// The placeholder view that the main frame shows until the record views take over the
// document template.
class CStartView : public CView {
    DECLARE_DYNCREATE(CStartView)
public:
    void OnDraw(CDC* pDC) override;
};

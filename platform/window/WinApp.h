// The application object, the message loop, idle processing and message pumps.
#pragma once

#include "platform/window/Wnd.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CCommandLineInfo;

// Commands of WinHelp, and the bases of the help ids of resources (frames, dialogs) and commands.
constexpr UINT HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_INDEX = 0x0003, HELP_CONTENTS = 0x0003,
               HELP_FINDER = 0x000B;
constexpr DWORD HID_BASE_COMMAND = 0x00010000, HID_BASE_RESOURCE = 0x00020000;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // ---- The life of the program ------------------------------------------------------------
    virtual BOOL InitApplication();
    // Takes the program's name and command line (AfxWinMain does it before InitInstance).
    void SetCommandLine(int argc, char** argv);
    virtual BOOL InitInstance();
    // Runs the message loop until WM_QUIT; returns ExitInstance's result.
    virtual int Run();
    virtual int ExitInstance();
    // Called while the queue is empty: with 0, 1, 2 ... until it returns FALSE; any message
    // that IsIdleMessage accepts starts the count again.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Around a modal box: the layer has no modeless windows of its own (floating bars) to
    // switch off, so this only keeps the call's shape; the program's own windows do their part.
    virtual void EnableModeless(BOOL bEnable);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = 0);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- Documents (single-document shape) ---------------------------------------------------
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const { return m_pDocTemplate; }
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // Asks for a file name with the file dialog of the template's filter.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // Loads the recently-used file list from the settings (nMaxMRU entries).
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();

    // ---- Standard commands ------------------------------------------------------------------
    void OnAppExit();
    void OnFileNew();
    void OnFileOpen();
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // ---- Settings (the profile of the settings store) ------------------------------------------
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // ---- Cursors --------------------------------------------------------------------------
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPTSTR m_lpCmdLine = nullptr;
    MSG m_msgCur{};
    CRecentFileList* m_pRecentFileList = nullptr;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
    CString m_strExeName;
    CString m_strCmdLine;
    CString m_strRegistryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCTSTR AfxGetAppName();

// Without a desktop session (neither DISPLAY nor WAYLAND_DISPLAY set) and no platform chosen
// already, windows are made on the offscreen platform. Called before AfxWinInit.
void AfxUseOffscreenWithoutDesktop();
// Makes the toolkit's application object once (tests call it from their set-up; the program's
// start does it in AfxWinMain). Returns FALSE when there is no display to run on.
BOOL AfxWinInit(int argc, char** argv);
// The program's start: AfxWinInit, the application's InitInstance, Run.
int AfxWinMain(int argc, char** argv);
// Ends the whole toolkit (tests, at their end).
void AfxWinTerm();

// Queues WM_QUIT: the message loop (and every modal loop) ends with the code.
void PostQuitMessage(int nExitCode);
inline void AfxPostQuitMessage(int nExitCode)
{
    PostQuitMessage(nExitCode);
}
BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL AfxIsQuitPending();

// Runs what is waiting in the queue without waiting for more, so that a long operation keeps
// its windows painted and its Cancel button alive. Returns FALSE once WM_QUIT was posted.
BOOL AfxPumpMessages();
// Runs the queue until nMilliseconds passed (tests use it to let timers fire).
void AfxPumpFor(int nMilliseconds);

// PeekMessage-style pumping: with PM_REMOVE the waiting messages are dispatched; the result
// is TRUE only for WM_QUIT (which is then in *lpMsg), so the usual loop
//   while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) { if (msg.message == WM_QUIT) ... }
// ends at once unless the program is quitting.
constexpr UINT PM_NOREMOVE = 0x0, PM_REMOVE = 0x1, PM_NOYIELD = 0x2;
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessage(const MSG* lpMsg);

// Accelerator tables: made from entries (resource scripts give them) and applied by frames.
HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries);

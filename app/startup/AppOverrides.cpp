// The overrides of the class library where the program behaves otherwise: opening a database
// (with its warnings and the offer to keep a copy of a file of an older version), the file
// prompt, the message boxes, help, message pre-translation, idle time and exit.
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/window/CommonDialogs.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/ProfileExchange.h"
#include "foundation/StringUtil.h"
#include "foundation/window/DestroyOnDlgOrMsgBox.h"
#include "foundation/window/ShellOpen.h"

#include "ui/MyDialog.h"
#include "ui/MyDocument.h"

#include "breeding/document/PvDoc.h"

#include "app/frame/SplashWnd.h"
#include "app/startup/AppGlobals.h"
#include "app/startup/HelpFiles.h"
#include "app/startup/PvApp.h"
#include "app/startup/ShellServices.h"

#include <cstdio>

namespace {

constexpr UINT AFX_IDS_SAVEFILE = 0xF001;

// Where no icon was asked for, the questions and warnings get the exclamation mark.
UINT WithDefaultIcon(UINT nType)
{
    if ((nType & MB_ICONMASK) == 0) {
        const UINT buttons = nType & MB_TYPEMASK;
        if (buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_YESNO)
            nType |= MB_ICONEXCLAMATION;
    }
    return nType;
}

// The first dialog, sheet or frame above the window (or the first window that is no child).
HWND GetOwningDialogOrFrame(HWND hWnd)
{
    for (HWND h = hWnd; h; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd && (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))))
            return h;
        if (!(::GetWindowLong(h, GWL_STYLE) & WS_CHILD))
            return h;
    }
    return nullptr;
}

// The file as messages name it.
CString DisplayName(LPCTSTR lpszPath)
{
    CString name;
    name.Format("'%s'", lpszPath);
    return name;
}

// Offers to keep a copy of a database that an older version wrote, until a copy is made or the
// user gives up.
void OfferOldVersionCopy(CPvApp* app, CDocument* pDoc, const CString& path, const CString& oldVersion)
{
    if (!YesNoMsg("WarnOpenFileWrittenByOldVersion", 0,
                  "%s was last written by an earlier version of ~AppName~ (%s).\n\nIf you save this file with the "
                  "current version (%s), you won't be able to re-open it again with the old version.\n\nWould you like "
                  "to save a copy of this file, should you ever want to re-open it with the old version?",
                  path, oldVersion, app->m_strVersionText))
        return;
    for (;;) {
        CString copy;
        if (!app->DoPromptFileName(copy, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE,
                                   pDoc->GetDocTemplate()))
            return;
        if (copy.CompareNoCase(path) == 0) {
            WarningMsg(nullptr, 0,
                       "Source and destination file paths are the same.\n\nYou need to save it using a different "
                       "file name.");
            continue;
        }
        if (PathExists(copy) &&
            !YesNoMsg(nullptr, 0, "%s already exists.\n\nDo you want to replace it?", DisplayName(copy)))
            continue;
        // The copy is written beside its target and renamed into place: a failure leaves none.
        if (CopyFile(path, copy, FALSE))
            return;
        WarningMsg(nullptr, 0, "Failed to copy %s to %s.", DisplayName(path), DisplayName(copy));
    }
}

}  // namespace

CDocument* CPvApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    const CString path = lpszFileName ? lpszFileName : "";
    CDocument* pDoc = CWinApp::OpenDocumentFile(path);
    if (!pDoc)
        return nullptr;
    const BOOL bExists = !path.IsEmpty() && FileExists(path);
    const BOOL bReadOnly = bExists && IsFileReadOnly(path);
    const BOOL bRemovable = bExists && IsOnRemovableMedia(path);
    // A read-only file has been reported by the database's own open.
    if (!bReadOnly && bRemovable && Prefs().m_nLoadLastFile)
        InfoMsg("WarnOpenRemovableFile",
                "%s is stored on removable media.\n\nPlease be aware that because you have the 'Load most recently "
                "used ~animal~ database at startup' preference setting enabled, you should ensure that you keep this "
                "media accessible in the computer next time you run ~AppName~ if you want the file to be "
                "automatically re-opened.\n\nAlternatively you might want to use 'Save As' on the Database menu to "
                "save the database to a fixed drive.",
                DisplayName(path));
    const CString oldVersion = ShellServices().GetOldProgramVersion(pDoc);
    if (!oldVersion.IsEmpty())
        OfferOldVersionCopy(this, pDoc, path, oldVersion);
    return pDoc;
}

BOOL CPvApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                              CDocTemplate* pTemplate)
{
    if (!bOpenFileDialog && (nIDSTitle == AFX_IDS_SAVEFILE || nIDSTitle == 0) && AutomaticSaveFlag)
        nIDSTitle = IDS_AUTOSAVE_AS_TITLE;
    // A name without a folder starts in the folder of the last database opened or saved, else in
    // the user's documents, never in the program's working folder.
    CString folder;
    if (fileName.Find('/') < 0) {
        CString start = CProfile::Get().GetProfileString("Settings", "LastDatabaseFolder", "");
        if (start.IsEmpty() || !FolderExists(start))
            start = GetDocumentsFolder();
        if (!fileName.IsEmpty())
            fileName = JoinPath(start, fileName);
        else
            fileName = start.Right(1) == "/" ? start : start + "/";
    }
    if (!CWinApp::DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate))
        return FALSE;
    if (SplitPath(fileName, &folder, nullptr) && !folder.IsEmpty())
        CProfile::Get().WriteProfileString("Settings", "LastDatabaseFolder", folder);
    return TRUE;
}

int CPvApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    EnableModeless(FALSE);
    CloseWindowsForMessageBox();
    const int answer = CWinApp::DoMessageBox(lpszPrompt, WithDefaultIcon(nType), nIDPrompt);
    EnableModeless(TRUE);
    return answer;
}

int CPvApp::DoMessageBoxEx(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, UINT nIDHelp, UINT nExtButtons,
                           LPARAM extra, LPCTSTR lpszKey)
{
    EnableModeless(FALSE);
    if (!lpszKey || !*lpszKey || GetMessageBoxSetting(lpszKey))
        CloseWindowsForMessageBox();
    const CString caption = lpszCaption && *lpszCaption ? CString(lpszCaption) : GetAppName();
    const int answer =
        ShowNamedMessageBox(lpszText, caption, WithDefaultIcon(nType), nExtButtons, extra, lpszKey, nIDHelp);
    EnableModeless(TRUE);
    return answer;
}

void CPvApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    const CHelpFiles& h = HelpFiles();
    if (!FileExists(h.m_strHelpPath)) {
        CString name = GetPathName(h.m_strHelpPath);
        WarningMsg(nullptr, 0, "~AppName~ cannot locate the help file:\n- %s.",
                   name.IsEmpty() ? h.m_strHelpPath : name);
        return;
    }
    const DWORD context = nCmd == HELP_FINDER ? 0 : MapHelpId(DWORD(dwData));
    if (nCmd != HELP_CONTEXT && nCmd != HELP_FINDER)
        return;
    const CString page = GetHelpTopicPage(context);
    const CString path = page.IsEmpty() ? CString() : JoinPath(GetPathFolder(h.m_strHelpPath), page);
    if (!path.IsEmpty() && FileExists(path) && ShellOpen(path))
        return;
    // No page for this help: the main window's own context says nothing more, another
    // window's points to the pages the Help menu lists.
    if (context == HELPCTX_MAIN_WINDOW)
        return;
    if (context != 0) {
        InfoMsg(nullptr, "There is no help page for this window. The help pages are listed under Reference on the "
                         "Help menu.");
        return;
    }
    CString failed;
    if (!AfxLoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP, failed))
        failed = "Failed to launch help.";
    AfxMessageBox(failed, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CPvApp::PreTranslateMessage(MSG* pMsg)
{
    // The Delete key in the main window deletes records; in a dialog and in the find box it
    // keeps its usual meaning.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && m_pMainWnd && m_pMainWnd->IsWindow()) {
        HWND focus = ::GetFocus();
        if (focus && GetOwningDialogOrFrame(focus) == m_pMainWnd->m_hWnd &&
            ::GetDlgCtrlID(focus) != IDC_MAIN_FIND_BOX) {
            const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
            m_pMainWnd->PostMessage(WM_COMMAND, bShift ? ID_REGVIEW_EDIT_DELETE_MULTI : ID_REGVIEW_EDIT_DELETE_RECORD);
            return TRUE;
        }
    }
    if (SplashPreTranslate(pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CPvApp::IsIdleMessage(MSG* pMsg)
{
    if (!CWinApp::IsIdleMessage(pMsg))
        return FALSE;
    // Moving or clicking the mouse does not start idle processing again.
    if ((pMsg->message >= 0x200 && pMsg->message <= 0x20E) || (pMsg->message >= 0xA0 && pMsg->message <= 0xA9))
        return FALSE;
    return TRUE;
}

BOOL CPvApp::OnIdle(LONG lCount)
{
    BOOL bMore = CWinApp::OnIdle(lCount);
    // What was written to the settings store directly (a database's own settings, the frame's
    // state) reaches the disk before the program waits for the user again.
    if (lCount == 0 && CSettingsStore::Get().IsModified())
        CSettingsStore::Get().Flush();
    ClosingAllDialogsFlag = FALSE;
    if (ShellServices().RunDocumentIdle(lCount))
        bMore = TRUE;
    return bMore;
}

void CPvApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    CWinApp::AddToRecentFileList(lpszPathName);
    CSettingsStore::Get().Flush();
}

namespace {
// Whether no open of the path can succeed however often it is tried: nothing, a folder or a pipe
// is there, or a file of another kind (a damaged database may yet be repaired or restored).
BOOL NeverOpens(const CString& path)
{
    if (!IsRegularFile(path))
        return TRUE;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return FALSE;  // not readable now: the rights may change
    BYTE head[CPvDoc::nKindHeadBytes] = {};
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return CPvDoc::IsFileOfAnotherKind(head, n);
}
}  // namespace

BOOL CPvApp::OpenRecentFile(int nIndex)
{
    if (!m_pRecentFileList || nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return FALSE;
    const CString path = (*m_pRecentFileList)[nIndex];
    if (OpenDocumentFile(path))
        return TRUE;
    ForgetUnopenableRecentFile(path);
    return FALSE;
}

void CPvApp::ForgetUnopenableRecentFile(const CString& path)
{
    if (!m_pRecentFileList || path.IsEmpty() || !NeverOpens(path))
        return;
    for (int i = m_pRecentFileList->GetCount() - 1; i >= 0; --i)
        if ((*m_pRecentFileList)[i] == path)
            m_pRecentFileList->Remove(i);
    m_pRecentFileList->WriteList();
    CSettingsStore::Get().Flush();
}

int CPvApp::ExitInstance()
{
    ShellServices().ReleaseGlobals();
    if (m_bWindowClassRegistered) {
        UnregisterClass(MAIN_WINDOW_CLASS_NAME, nullptr);
        m_bWindowClassRegistered = FALSE;
    }
    m_singleInstance.reset();
    SaveStdProfileSettings();
    SaveSettingsIfChanged(FALSE);
    CSettingsStore::Get().Flush();
    SaveSettingsWhenChanged(FALSE);
    return CWinApp::ExitInstance();
}

// Floating windows (popups, progress and information windows) that must not stay open behind
// a dialog or a message box: the program keeps them in lists and closes them when a dialog or
// a message box opens.
#pragma once

#include "platform/base/Types.h"

class CWnd;

class CDestroyOnDlgOrMsgBoxMixin {
public:
    CDestroyOnDlgOrMsgBoxMixin() = default;
    virtual ~CDestroyOnDlgOrMsgBoxMixin();
    CDestroyOnDlgOrMsgBoxMixin(const CDestroyOnDlgOrMsgBoxMixin&) = delete;
    CDestroyOnDlgOrMsgBoxMixin& operator=(const CDestroyOnDlgOrMsgBoxMixin&) = delete;

    // Once per window (later calls do nothing): adds the window to the lists of windows
    // closed when a dialog or a message box opens, and to the floating windows.
    void Register();
    // Takes it out of the lists (its window is being destroyed).
    void Unregister();
    BOOL IsRegistered() const { return m_bRegistered; }

    CWnd* m_pMixinWnd = nullptr;  // the window this mixin belongs to
    BOOL m_bRegistered = FALSE;
};

// Destroys every registered window that closes when a dialog (or a message box) opens.
void CloseWindowsForDialog();
void CloseWindowsForMessageBox();
// Destroys every floating window.
void CloseFloatingWindows();
// The window itself, or null when it is a floating window (a floating window never becomes
// a dialog's parent).
CWnd* GetNonFloatingWindow(CWnd* pWnd);
// How many windows the lists hold (for checks).
int GetFloatingWindowCount();

// Makes every program message box close the registered windows before it shows (the hook
// installed before, if any, then shows the box).
void InstallMessageBoxWindowClosing();

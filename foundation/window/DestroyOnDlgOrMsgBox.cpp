/*
 * Keeps three process-wide lists of registered mixins and destroys the windows behind them on
 * request. Register and Unregister change all three lists together, and the destructor
 * unregisters, so no list keeps a pointer to a mixin that is gone. Each closing function walks one
 * list through DestroyAll, and the message box hook runs one of them before it passes the box on.
 */
#include "foundation/window/DestroyOnDlgOrMsgBox.h"

#include "platform/window/Wnd.h"

#include "foundation/MsgBox.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Lists {
    std::vector<CDestroyOnDlgOrMsgBoxMixin*> onDialog;
    std::vector<CDestroyOnDlgOrMsgBoxMixin*> onMessageBox;
    std::vector<CDestroyOnDlgOrMsgBoxMixin*> floating;
};

Lists& TheLists()
{
    static Lists lists;
    return lists;
}

void Remove(std::vector<CDestroyOnDlgOrMsgBoxMixin*>& list, CDestroyOnDlgOrMsgBoxMixin* p)
{
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

// Destroying a window may delete its object, which takes it out of the list: work on a copy
// and check each entry is still listed before touching it.
void DestroyAll(std::vector<CDestroyOnDlgOrMsgBoxMixin*>& list)
{
    std::vector<CDestroyOnDlgOrMsgBoxMixin*> copy = list;
    for (CDestroyOnDlgOrMsgBoxMixin* p : copy) {
        if (std::find(list.begin(), list.end(), p) == list.end())
            continue;
        CWnd* pWnd = p->m_pMixinWnd;
        // A mixin without a live window skips the destroy call and is only unregistered below.
        HWND h = pWnd ? pWnd->GetSafeHwnd() : nullptr;
        if (h && ::IsWindow(h))
            ::DestroyWindow(h);
        // Still listed: the object outlives its window, and a closed window leaves the lists.
        if (std::find(list.begin(), list.end(), p) != list.end())
            p->Unregister();
    }
}

}  // namespace

CDestroyOnDlgOrMsgBoxMixin::~CDestroyOnDlgOrMsgBoxMixin()
{
    Unregister();
}

void CDestroyOnDlgOrMsgBoxMixin::Register()
{
    // A second entry would make GetFloatingWindowCount count the same window twice.
    if (m_bRegistered)
        return;
    m_bRegistered = TRUE;
    Lists& l = TheLists();
    l.onDialog.push_back(this);
    l.onMessageBox.push_back(this);
    l.floating.push_back(this);
}

void CDestroyOnDlgOrMsgBoxMixin::Unregister()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = FALSE;
    Lists& l = TheLists();
    Remove(l.onDialog, this);
    Remove(l.onMessageBox, this);
    Remove(l.floating, this);
}

void CloseWindowsForDialog()
{
    DestroyAll(TheLists().onDialog);
}

void CloseWindowsForMessageBox()
{
    DestroyAll(TheLists().onMessageBox);
}

void CloseFloatingWindows()
{
    DestroyAll(TheLists().floating);
}

CWnd* GetNonFloatingWindow(CWnd* pWnd)
{
    if (!pWnd)
        return nullptr;
    for (CDestroyOnDlgOrMsgBoxMixin* p : TheLists().floating)
        if (p->m_pMixinWnd == pWnd)
            return nullptr;
    return pWnd;
}

int GetFloatingWindowCount()
{
    return int(TheLists().floating.size());
}

void InstallMessageBoxWindowClosing()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The earlier hook is known only when SetMessageBoxExHook returns, after the lambda has been
    // handed over. Both therefore share this heap slot, which the assignment fills. An empty slot
    // means there was no earlier hook, and the box is shown directly.
    auto previous = std::make_shared<MessageBoxExHook>();
    *previous = SetMessageBoxExHook([previous](LPCTSTR text, LPCTSTR caption, UINT nType, UINT nIDHelp,
                                               UINT nExtButtons, LPARAM extra, LPCTSTR key) {
        CloseWindowsForMessageBox();
        if (*previous)
            return (*previous)(text, caption, nType, nIDHelp, nExtButtons, extra, key);
        return ShowNamedMessageBox(text, caption, nType, nExtButtons, extra, key, nIDHelp);
    });
}

/*
 * Finds companion controls purely by z-order, so an edit box or label must directly precede the
 * control it belongs to.
 */
#include "ui/controls/Buddies.h"

#include "platform/window/Wnd.h"

namespace {

bool IsOfClass(HWND hWnd, const char* name)
{
    CWnd* wnd = hWnd ? CWnd::FromHandle(hWnd) : nullptr;
    return wnd && wnd->GetClassName().CompareNoCase(name) == 0;
}

}  // namespace

void EnableWithBuddies(CWnd* pWnd, BOOL bEnable)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    pWnd->EnableWindow(bEnable);
    HWND edit = ::GetWindow(pWnd->GetSafeHwnd(), GW_HWNDPREV);
    // Without an edit box directly before, no label is looked for either.
    if (!IsOfClass(edit, "EDIT"))
        return;
    ::EnableWindow(edit, bEnable);
    HWND label = ::GetWindow(edit, GW_HWNDPREV);
    if (IsOfClass(label, "STATIC"))
        ::EnableWindow(label, bEnable);
}

BOOL EnableWithLabel(CWnd* pWnd, BOOL bEnable)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    pWnd->EnableWindow(bEnable);
    // Whatever window comes before counts as the label; unlike in EnableWithBuddies, its class is
    // not checked.
    if (HWND label = ::GetWindow(pWnd->GetSafeHwnd(), GW_HWNDPREV))
        ::EnableWindow(label, bEnable);
    return TRUE;
}

BOOL EnableDlgItemWithLabel(CWnd* pDialog, int nID, BOOL bEnable)
{
    return pDialog ? EnableWithLabel(pDialog->GetDlgItem(nID), bEnable) : FALSE;
}

/*
 * Wraps the window calls that dialogs repeat: switching sets of controls, finding the window that
 * owns a new dialog, and measuring windows, client areas and scroll bars. CHWndArray applies such
 * steps to stored handles; its union and its moves both go through GetWindowRectInParent, so for
 * child windows they work in the parent's client coordinates. It tests handles with IsWindow
 * before acting on them, because a window can be gone while its handle is still stored.
 * InstallWindowFeedback passes the wait cursor and the beep on to the feedback hooks.
 */
#include "foundation/window/WindowUtil.h"

#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Wnd.h"

#include "foundation/StringUtil.h"
#include "foundation/UserFeedback.h"

#include <cstdarg>

void EnableControlList(CWnd* pParent, BOOL bEnable, ...)
{
    va_list args;
    va_start(args, bEnable);
    // The arguments carry no count, so the closing 0 is what ends the loop; without it va_arg
    // would read past the last argument. Ids with no control in the parent are skipped.
    for (int id = va_arg(args, int); id != 0; id = va_arg(args, int)) {
        if (!pParent)
            continue;
        HWND hCtrl = ::GetDlgItem(pParent->GetSafeHwnd(), id);
        if (hCtrl)
            ::EnableWindow(hCtrl, bEnable);
    }
    va_end(args);
}

void EnableRadioGroup(CWnd* pDialog, int nFirstID, BOOL bEnable)
{
    if (!pDialog)
        return;
    HWND h = ::GetDlgItem(pDialog->GetSafeHwnd(), nFirstID);
    for (bool first = true; h; h = ::GetWindow(h, GW_HWNDNEXT), first = false) {
        LONG style = ::GetWindowLong(h, GWL_STYLE);
        // The first control normally carries WS_GROUP itself, so only a later one with that style
        // ends the walk.
        if (!first && (style & WS_GROUP))
            break;
        DWORD kind = DWORD(style) & 0x0F;
        CString cls;
        char buf[64] = {};
        ::GetClassName(h, buf, int(sizeof buf));
        cls = buf;
        // The low four style bits name a button type only for the BUTTON class and mean other
        // things elsewhere, so the class is compared too. Other controls inside the group are
        // passed over without ending it.
        if (cls.CompareNoCase("BUTTON") == 0 && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON))
            ::EnableWindow(h, bEnable);
    }
}

CWnd* GetOwningDialogOrFrame(CWnd* pWnd)
{
    // A property page is a dialog too, but a child one: its sheet owns what it opens.
    for (CWnd* p = pWnd; p && p->GetSafeHwnd(); p = p->GetParent()) {
        const BOOL bChild = (p->GetStyle() & WS_CHILD) != 0;
        if (p->IsKindOf(RUNTIME_CLASS(CPropertySheet)) || p->IsKindOf(RUNTIME_CLASS(CFrameWnd)) || !bChild)
            return p;
        if (p->IsKindOf(RUNTIME_CLASS(CDialog)) && !p->IsKindOf(RUNTIME_CLASS(CPropertyPage)))
            return p;
    }
    // No ancestor fitted, so the window itself is returned, which may be null.
    return pWnd;
}

CString GetTrimmedWindowText(CWnd* pWnd)
{
    CString text;
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->GetWindowText(text);
    TrimString(text);
    return text;
}

CRect GetWindowRectInParent(HWND hWnd)
{
    CRect rect;
    if (!hWnd || !::GetWindowRect(hWnd, &rect))
        return CRect(0, 0, 0, 0);
    HWND hParent = ::GetParent(hWnd);
    // GetParent also returns the owner of a popup, whose position is not relative to that owner,
    // so only WS_CHILD windows are mapped.
    if (hParent && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD)) {
        POINT pts[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ::MapWindowPoints(nullptr, hParent, pts, 2);
        rect.SetRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
    }
    return rect;
}

CRect GetWindowRectInParent(CWnd* pWnd)
{
    return GetWindowRectInParent(pWnd ? pWnd->GetSafeHwnd() : nullptr);
}

CRect DeflateRectByFrame(const RECT& rect)
{
    CRect r(rect);
    r.DeflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    return r;
}

UINT GetKeyFlags()
{
    UINT flags = 0;
    // A negative value means that the high bit is set, that is, the key is down.
    if (::GetKeyState(VK_SHIFT) < 0)
        flags |= MK_SHIFT;
    if (::GetKeyState(VK_CONTROL) < 0)
        flags |= MK_CONTROL;
    return flags;
}

CSize GetTrueClientSize(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return CSize(0, 0);
    CRect client;
    pWnd->GetClientRect(&client);
    CSize size(client.Width(), client.Height());
    DWORD style = pWnd->GetStyle();
    CSize bars = GetScrollBarSizes(pWnd);
    // GetClientRect leaves out the scroll bars. A 200 x 100 client area with a 17-pixel vertical
    // bar and no border gives 218 x 100.
    if (style & WS_VSCROLL)
        size.cx += bars.cx;
    if (style & WS_HSCROLL)
        size.cy += bars.cy;
    return size;
}

CSize GetScrollBarSizes(CWnd* pWnd)
{
    CSize size(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    if (pWnd && pWnd->GetSafeHwnd() && !(pWnd->GetStyle() & WS_BORDER)) {
        size.cx += 1;
        size.cy += 1;
    }
    return size;
}

void DefaultBeep()
{
    ::MessageBeep(0xFFFFFFFF);
}

void InstallWindowFeedback()
{
    // Static, because the hooks run long after this function has returned and use the object
    // without capturing it.
    static CCmdTarget cursorOwner;
    SetUserFeedbackHooks({[] { cursorOwner.BeginWaitCursor(); }, [] { cursorOwner.EndWaitCursor(); }, DefaultBeep});
}

// ---- CHWndArray ---------------------------------------------------------------------------

int CHWndArray::Add(HWND hWnd)
{
    return int(m_handles.Add(hWnd));
}

void CHWndArray::DestroyWindows()
{
    for (INT_PTR i = 0; i < m_handles.GetSize(); ++i)
        if (::IsWindow(m_handles[i]))
            ::DestroyWindow(m_handles[i]);
    m_handles.RemoveAll();
}

void CHWndArray::EnableWindows(BOOL bEnable)
{
    for (INT_PTR i = 0; i < m_handles.GetSize(); ++i)
        if (::IsWindow(m_handles[i]))
            ::EnableWindow(m_handles[i], bEnable);
}

void CHWndArray::ShowWindows(int nCmdShow)
{
    for (INT_PTR i = 0; i < m_handles.GetSize(); ++i)
        if (::IsWindow(m_handles[i]))
            ::ShowWindow(m_handles[i], nCmdShow);
}

CRect CHWndArray::GetUnionRect() const
{
    CRect result(0, 0, 0, 0);
    bool any = false;
    for (INT_PTR i = 0; i < m_handles.GetSize(); ++i) {
        if (!::IsWindow(m_handles[i]))
            continue;
        CRect r = GetWindowRectInParent(m_handles[i]);
        // The first live window sets the rectangle and later ones extend it. The result has a
        // meaning only when the windows share one parent.
        if (!any)
            result = r;
        else
            ::UnionRect(&result, &result, &r);
        any = true;
    }
    return result;
}

void CHWndArray::OffsetWindows(int dx, int dy)
{
    for (INT_PTR i = 0; i < m_handles.GetSize(); ++i) {
        if (!::IsWindow(m_handles[i]))
            continue;
        CRect r = GetWindowRectInParent(m_handles[i]);
        ::SetWindowPos(m_handles[i], nullptr, r.left + dx, r.top + dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int CHWndArray::Find(HWND hWnd) const
{
    // Compares handle values only, so a destroyed window is still found; of duplicates the first
    // counts.
    for (INT_PTR i = 0; i < m_handles.GetSize(); ++i)
        if (m_handles[i] == hWnd)
            return int(i);
    return -1;
}

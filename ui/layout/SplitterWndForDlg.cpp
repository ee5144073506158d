/*
 * Passes a splitter's commands and notifications on to the parent dialog and keeps the first
 * column's width in the profile. SetProfileEntry reads the kept width and applies it to an
 * existing window; after that RecalcLayout compares the column's real width with m_nWidth and
 * writes it back through ExchangeWidth when it differs. Without both a section and an entry name
 * nothing is read or written.
 */
#include "ui/layout/SplitterWndForDlg.h"

#include "platform/base/Settings.h"

IMPLEMENT_DYNAMIC(CSplitterWndForDlg, CSplitterWnd)

int CSplitterWndForDlg::SetProfileEntry(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefaultWidth)
{
    // One name without the other counts as none, so both strings are cleared together.
    const BOOL both = lpszSection && *lpszSection && lpszEntry && *lpszEntry;
    m_strSection = both ? lpszSection : "";
    m_strEntry = both ? lpszEntry : "";
    m_nDefaultWidth = nDefaultWidth > 0 ? nDefaultWidth : 20;
    ExchangeWidth(FALSE);
    if (GetSafeHwnd() && GetColumnCount() > 0) {
        SetColumnInfo(0, m_nWidth, m_nDefaultWidth);
        RecalcLayout();
    }
    return m_nWidth;
}

void CSplitterWndForDlg::ExchangeWidth(BOOL bSave)
{
    if (!HasProfileEntry()) {
        if (!bSave)
            m_nWidth = m_nDefaultWidth;
        return;
    }
    if (bSave) {
        CProfile::Get().WriteProfileInt(m_strSection, m_strEntry, m_nWidth);
        return;
    }
    // The -1 stands for a missing entry; like a stored 0 it leads to the default width.
    const int stored = int(CProfile::Get().GetProfileInt(m_strSection, m_strEntry, -1));
    m_nWidth = stored > 0 ? stored : m_nDefaultWidth;
}

BOOL CSplitterWndForDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Calls CWnd directly, skipping CSplitterWnd's own handler, before the parent is asked.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* parent = GetParent();
    return parent && parent->IsWindow() ? BOOL(parent->SendMessage(WM_COMMAND, wParam, lParam)) : FALSE;
}

BOOL CSplitterWndForDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CWnd* parent = GetParent();
    if (!parent || !parent->IsWindow())
        return FALSE;
    const LRESULT r = parent->SendMessage(WM_NOTIFY, wParam, lParam);
    if (pResult)
        *pResult = r;
    // Reports the notification as handled even when the parent answered 0; the answer itself
    // travels in pResult.
    return TRUE;
}

CWnd* CSplitterWndForDlg::GetActivePane(int* pRow, int* pCol)
{
    // A dialog has no active view: the pane is the focus window itself.
    CWnd* focus = GetFocus();
    if (focus && IsChildPane(focus, pRow, pCol))
        return focus;
    return nullptr;
}

void CSplitterWndForDlg::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pane = pWnd ? pWnd : GetPane(row, col);
    if (pane)
        pane->SetFocus();
}

void CSplitterWndForDlg::StartTracking(int ht)
{
    CSplitterWnd::StartTracking(ht);
    if (IsTracking())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CSplitterWndForDlg::RecalcLayout()
{
    CSplitterWnd::RecalcLayout();
    if (!HasProfileEntry() || GetColumnCount() < 1)
        return;
    int cur = 0, min = 0;
    GetColumnInfo(0, cur, min);
    // A layout also runs when no width has changed, so the profile is written only for a new
    // value.
    if (cur != m_nWidth) {
        m_nWidth = cur;
        ExchangeWidth(TRUE);
    }
}

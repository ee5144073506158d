/*
 * Runs a property sheet as a child window laid over a placeholder control. CreateInside must
 * succeed first, since it stores the placeholder that ShowPage fits to. FitToWindow then sizes the
 * sheet, the tab control and the active page in turn, and is repeated after each page change
 * because it sizes just the page that is active.
 */
#include "ui/MyPropertySheetControl.h"

#include "platform/window/Controls.h"

IMPLEMENT_DYNAMIC(CMyPropertySheetControl, CMyPropertySheet)

CMyPropertySheetControl::CMyPropertySheetControl() : CMyPropertySheet(nullptr, "") {}

BOOL CMyPropertySheetControl::CreateInside(CWnd* pPlaceholder, BOOL bHideTabs)
{
    if (!pPlaceholder || !pPlaceholder->GetSafeHwnd() || !pPlaceholder->GetParent())
        return FALSE;
    m_pPlaceholder = pPlaceholder;
    // WS_EX_CONTROLPARENT lets the dialog's Tab key step into the controls of the pages.
    if (!Create(pPlaceholder->GetParent(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT))
        return FALSE;
    // Set before the fit, which reads it to decide how much room the tabs take.
    m_bTabsHidden = bHideTabs;
    if (bHideTabs)
        if (CTabCtrl* tab = GetTabControl())
            tab->ShowWindow(SW_HIDE);
    FitToWindow(pPlaceholder);
    return TRUE;
}

void CMyPropertySheetControl::FitToWindow(CWnd* pPlaceholder)
{
    if (!pPlaceholder || !GetSafeHwnd())
        return;
    CRect area;
    pPlaceholder->GetWindowRect(&area);
    // A child window is positioned in its parent's client coordinates, not in screen coordinates.
    GetParent()->ScreenToClient(&area);
    area.DeflateRect(m_margins.left, m_margins.top, m_margins.right, m_margins.bottom);
    MoveWindow(&area);
    CRect client(0, 0, area.Width(), area.Height());
    if (CTabCtrl* tab = GetTabControl()) {
        tab->MoveWindow(&client);
        // Reduces the rectangle to the display area below the tabs; with hidden tabs the page gets
        // all of it.
        if (!m_bTabsHidden)
            tab->AdjustRect(FALSE, &client);
    }
    m_pageRect = client;
    if (CPropertyPage* page = GetActivePage())
        if (page->GetSafeHwnd())
            page->MoveWindow(&m_pageRect);
}

BOOL CMyPropertySheetControl::ShowPage(int nPage)
{
    if (!SetActivePage(nPage))
        return FALSE;
    FitToWindow(m_pPlaceholder);
    return TRUE;
}

BOOL CMyPropertySheetControl::PreTranslateMessage(MSG* pMsg)
{
    // The active page sees keys before the sheet does; one that it takes goes no further.
    if (pMsg && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        if (CPropertyPage* page = GetActivePage())
            if (page->GetSafeHwnd() && page->PreTranslateMessage(pMsg))
                return TRUE;
    return CMyPropertySheet::PreTranslateMessage(pMsg);
}

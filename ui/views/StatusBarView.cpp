#include "ui/views/StatusBarView.h"

#include "platform/base/Assert.h"
#include "platform/base/StringTable.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBarView, CView)

BEGIN_MESSAGE_MAP(CStatusBarView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(CStatusBarView::WM_DEFERRED_LAYOUT, &CStatusBarView::OnDeferredLayout)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CStatusBarView::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CStatusBarView::CStatusBarView() = default;
CStatusBarView::~CStatusBarView() = default;

void CStatusBarView::AddPaneKey(UINT nKey)
{
    PV_ASSERT(!m_statusBar.GetSafeHwnd() && int(m_paneKeys.size()) < kMaxPaneKeys);
    if (!m_statusBar.GetSafeHwnd() && int(m_paneKeys.size()) < kMaxPaneKeys)
        m_paneKeys.push_back(nKey);
}

int CStatusBarView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateStatusBar();
    return 0;
}

void CStatusBarView::CreateStatusBar()
{
    if (!m_bWantStatusBar || m_statusBar.GetSafeHwnd())
        return;
    if (m_statusBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kStatusBarID)) {
        if (m_paneKeys.empty()) {
            m_statusBar.SetSimple(TRUE);
        } else {
            // Each key pane is as wide as its prototype text; the last part takes the rest.
            CClientDC dc(&m_statusBar);
            CFont* old = dc.SelectObject(m_statusBar.GetFont());
            std::vector<int> edges;
            int right = 0, cyText = 0;
            for (UINT key : m_paneKeys) {
                CString proto;
                AfxLoadString(key, proto);
                const CSize size = dc.GetTextExtent(proto);
                right += size.cx + 4;
                cyText = std::max(cyText, int(size.cy));
                edges.push_back(right);
            }
            dc.SelectObject(old);
            edges.push_back(-1);
            m_statusBar.SetParts(int(edges.size()), edges.data());
            m_statusBar.SetSimple(FALSE);
            m_statusBar.SetMinHeight(cyText + 6);
        }
    }
    PostMessage(WM_DEFERRED_LAYOUT);
}

int CStatusBarView::SetPaneText(UINT nKey, LPCTSTR lpszText)
{
    if (!m_statusBar.GetSafeHwnd())
        return 0;
    const auto it = std::find(m_paneKeys.begin(), m_paneKeys.end(), nKey);
    const int nPane = int(it - m_paneKeys.begin());
    if (it != m_paneKeys.end())
        m_statusBar.SetText(lpszText, nPane, 0);
    return nPane;
}

void CStatusBarView::SetStatusText(LPCTSTR lpszText)
{
    if (!m_statusBar.GetSafeHwnd())
        return;
    if (m_paneKeys.empty())
        m_statusBar.SetText(lpszText, SB_SIMPLEID, 0);
    else
        m_statusBar.SetText(lpszText, int(m_paneKeys.size()), SBT_NOBORDERS);
}

CString CStatusBarView::GetStatusText() const
{
    if (!m_statusBar.GetSafeHwnd())
        return CString();
    return m_statusBar.GetText(m_paneKeys.empty() ? SB_SIMPLEID : int(m_paneKeys.size()));
}

// ---- Layout ----------------------------------------------------------------------------------

void CStatusBarView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    m_cxPending = cx;
    m_cyPending = cy;
    RunPendingLayout();
}

void CStatusBarView::RecalcLayout()
{
    CRect client;
    GetClientRect(&client);
    m_cxPending = client.Width();
    m_cyPending = client.Height();
    RunPendingLayout();
}

BOOL CStatusBarView::RunPendingLayout()
{
    if (m_cxPending <= 0 || m_cyPending <= 0)
        return FALSE;
    CRect rect(0, 0, m_cxPending, m_cyPending);
    if (!AdjustClientRect(rect) || !ApplyLayout(rect.left, rect.top, rect.right, std::max(rect.top, rect.bottom)))
        return FALSE;
    m_cxPending = m_cyPending = 0;
    return TRUE;
}

LRESULT CStatusBarView::OnDeferredLayout(WPARAM, LPARAM)
{
    // A size that came before the controls existed is laid out now; the views show it.
    if (RunPendingLayout())
        if (CDocument* pDoc = GetDocument())
            pDoc->UpdateAllViews(nullptr);
    return 0;
}

LRESULT CStatusBarView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Controls without a handler keep their state: the view's boxes and lists are not commands.
    UpdateDialogControls(this, FALSE);
    return 0;
}

BOOL CStatusBarView::AdjustClientRect(CRect& rect)
{
    if (!m_bWantStatusBar)
        return TRUE;
    if (!m_statusBar.GetSafeHwnd())
        return FALSE;
    CRect bar;
    m_statusBar.GetWindowRect(&bar);
    const int cy = bar.Height();
    m_statusBar.MoveWindow(rect.left, rect.bottom - cy, rect.Width(), cy, TRUE);
    rect.bottom -= cy;
    return TRUE;
}

BOOL CStatusBarView::ApplyLayout(int, int, int, int)
{
    return TRUE;
}

#include "ui/views/ViewManager.h"

#include "platform/gdi/DC.h"
#include "platform/window/DocView.h"
#include "platform/window/WindowDC.h"

// The id of a manager's first view; later ones count up.
constexpr UINT kFirstViewID = 0x3508;

CViewManagerItem::CViewManagerItem(CWnd* pView, LPCTSTR lpszLabel, int nValue)
    : m_pView(pView), m_strLabel(lpszLabel ? lpszLabel : ""), m_nValue(nValue)
{}

CViewManagerItem::~CViewManagerItem()
{
    // Views delete themselves with their windows; splitters do not.
    if (auto* splitter = dynamic_cast<CSplitterWnd*>(m_pView)) {
        if (splitter->GetSafeHwnd())
            splitter->DestroyWindow();
        delete splitter;
    }
}

IMPLEMENT_DYNCREATE(CViewManager, CWnd)

BEGIN_MESSAGE_MAP(CViewManager, CWnd)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SIZEPARENT, &CViewManager::OnSizeParent)
END_MESSAGE_MAP()

CViewManager::CViewManager() = default;
CViewManager::~CViewManager() = default;

BOOL CViewManager::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, void* pContext)
{
    if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle & ~WS_BORDER, rect, pParentWnd, nID, pContext))
        return FALSE;
    m_toolTip.m_pParent = this;
    if (!CreateChildControls())
        return FALSE;
    RecalcLayout();
    CreateViews(static_cast<CCreateContext*>(pContext));
    return TRUE;
}

CViewManagerItem* CViewManager::AddView(int nValue, LPCTSTR lpszLabel, CRuntimeClass* pViewClass,
                                        CCreateContext* pContext)
{
    if (!pViewClass || !GetSafeHwnd())
        return nullptr;
    CObject* made = pViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(made);
    if (!view) {
        delete made;
        return nullptr;
    }
    CRect rect;
    GetViewRect(&rect);
    CWnd* parent = GetParent();
    const BOOL inSplitter = parent && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd));
    const DWORD style = WS_CHILD | WS_VISIBLE | (inSplitter ? 0 : WS_BORDER);
    if (!view->Create(nullptr, nullptr, style, rect, this, kFirstViewID + UINT(m_items.size()), pContext)) {
        if (!view->GetSafeHwnd())
            delete view;  // a view without a window is still ours
        return nullptr;
    }
    m_items.push_back(std::make_unique<CViewManagerItem>(view, lpszLabel, nValue));
    if (m_items.size() == 1) {
        m_nCurrent = 0;
        // In a frame, or as a splitter's pane, the first view is the one the frame works with.
        auto* frame = dynamic_cast<CFrameWnd*>(inSplitter ? GetParentFrame() : parent);
        if (auto* v = dynamic_cast<CView*>(view); v && frame)
            frame->SetActiveView(v, FALSE);
    } else {
        view->EnableWindow(FALSE);
        view->ShowWindow(SW_HIDE);
    }
    return m_items.back().get();
}

int CViewManager::FindView(const CWnd* pWnd) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_pView == pWnd)
            return int(i);
    return GetCount();
}

CViewManagerItem* CViewManager::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_items[size_t(nIndex)].get() : nullptr;
}

CWnd* CViewManager::GetViewWnd(int nIndex) const
{
    CViewManagerItem* item = GetItem(nIndex);
    return item ? item->m_pView : nullptr;
}

BOOL CViewManager::SelectView(int nIndex)
{
    CWnd* view = GetViewWnd(nIndex);
    if (!view)
        return FALSE;
    const int old = m_nCurrent;
    if (nIndex != old) {
        if (!CanSwitchView(old, nIndex))
            return FALSE;
        if (CWnd* before = GetViewWnd(old)) {
            before->EnableWindow(FALSE);
            before->ShowWindow(SW_HIDE);
        }
        m_nCurrent = nIndex;
        view->EnableWindow(TRUE);
        view->ShowWindow(SW_SHOW);
    }
    view->SetFocus();
    // The frame's active view is the innermost one: through splitters and nested managers.
    CWnd* inner = view;
    for (int depth = 0; depth < 16 && inner && !dynamic_cast<CView*>(inner); ++depth) {
        if (auto* splitter = dynamic_cast<CSplitterWnd*>(inner)) {
            CWnd* pane = splitter->GetActivePane();
            inner = pane ? pane : splitter->GetPane(0, 0);
        } else if (auto* manager = dynamic_cast<CViewManager*>(inner)) {
            if (!manager->GetCurrentViewWnd() && manager->GetCount() > 0)
                manager->SelectView(0);
            inner = manager->GetCurrentViewWnd();
        } else
            inner = nullptr;
    }
    if (auto* v = dynamic_cast<CView*>(inner))
        if (auto* frame = dynamic_cast<CFrameWnd*>(GetParentFrame()))
            frame->SetActiveView(v, FALSE);
    OnViewSelected(old, nIndex);
    return TRUE;
}

void CViewManager::GetViewRect(LPRECT lpRect) const
{
    GetClientRect(lpRect);
}

BOOL CViewManager::CreateChildControls()
{
    return TRUE;
}

void CViewManager::RecalcLayout()
{
    CRect rect;
    GetViewRect(&rect);
    m_bLayoutBusy = TRUE;
    for (auto& item : m_items)
        if (item->m_pView && item->m_pView->GetSafeHwnd())
            item->m_pView->MoveWindow(rect, TRUE);
    m_bLayoutBusy = FALSE;
}

void CViewManager::CreateViews(CCreateContext*) {}

BOOL CViewManager::CanSwitchView(int, int)
{
    return TRUE;
}

void CViewManager::OnViewSelected(int, int) {}

BOOL CViewManager::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The shown view has the first say.
    if (CWnd* view = GetCurrentViewWnd(); view && view->GetSafeHwnd())
        if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CViewManager::PreTranslateMessage(MSG* pMsg)
{
    m_toolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

void CViewManager::PostNcDestroy()
{
    if (m_bDeleteOnDestroy)
        delete this;
}

void CViewManager::OnDestroy()
{
    m_items.clear();
    m_nCurrent = -1;
    CWnd::OnDestroy();
}

void CViewManager::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
}

void CViewManager::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (cx > 0 && cy > 0)
        RecalcLayout();
}

LRESULT CViewManager::OnSizeParent(WPARAM, LPARAM)
{
    if (!m_bLayoutBusy)
        RecalcLayout();
    return 0;
}

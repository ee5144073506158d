/*
 * Keeps one child view per register of a database, plus a placeholder view that takes their place
 * while there are none. CreateViews makes the placeholder; WM_INITIALUPDATE then looks up the
 * document's database through an installed function and builds the register views, with the item
 * index doubling as the register number. While those views are in use the pane is linked to the
 * database as its source of record views, and RemoveRegViews undoes that link together with the
 * windows. The class-wide settings are static locals returned by reference, so they can be
 * assigned directly.
 */
#include "database/window/RegDocViewManager.h"

#include "platform/window/DocView.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

IMPLEMENT_DYNCREATE(CRegDocViewManager, CComboViewManager)

BEGIN_MESSAGE_MAP(CRegDocViewManager, CComboViewManager)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_INITIALUPDATE, &CRegDocViewManager::OnInitialUpdate)
END_MESSAGE_MAP()

namespace {

constexpr UINT kPlaceholderID = 0x3507;

}  // namespace

CRegDocViewManager::CRegDocViewManager()
{
    m_strLabelText = "View:";
}

CRegDocViewManager::~CRegDocViewManager()
{
    // The document may have been given another source since, and only this pane's own link may be
    // cleared. After OnDestroy m_pDoc is null and nothing happens here.
    if (m_pDoc && m_pDoc->GetRegViewSource() == this)
        m_pDoc->SetRegViewSource(nullptr);
}

CRuntimeClass*& CRegDocViewManager::RecordViewClass()
{
    static CRuntimeClass* viewClass = nullptr;
    return viewClass;
}

CRegDocViewManager::CDesignModeHooks& CRegDocViewManager::DesignModeHooks()
{
    static CDesignModeHooks hooks;
    return hooks;
}

int& CRegDocViewManager::SwitchComboLeft()
{
    static int left = 0;
    return left;
}

std::function<CRegDoc*(CDocument*)>& CRegDocViewManager::DocumentDatabase()
{
    static std::function<CRegDoc*(CDocument*)> lookup;
    return lookup;
}

void CRegDocViewManager::CreateViews(CCreateContext* pContext)
{
    if (!pContext)
        return;
    m_pDocument = pContext->m_pCurrentDoc;
    CRuntimeClass* pClass = pContext->m_pNewViewClass;
    // Naming the pane's own class would put a pane inside the pane, so it counts as no
    // placeholder.
    if (!pClass || pClass->IsDerivedFrom(RUNTIME_CLASS(CRegDocViewManager)))
        return;
    CObject* made = pClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(made);
    if (!view) {
        delete made;
        return;
    }
    CRect rect;
    GetViewRect(&rect);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, kPlaceholderID, pContext)) {
        if (!view->GetSafeHwnd())
            delete view;
        return;
    }
    m_pPlaceholder = view;
    if (auto* v = dynamic_cast<CView*>(view))
        if (auto* frame = dynamic_cast<CFrameWnd*>(GetParentFrame()))
            frame->SetActiveView(v, FALSE);
}

void CRegDocViewManager::ShowPlaceholder(BOOL bShow)
{
    if (!m_pPlaceholder || !m_pPlaceholder->GetSafeHwnd())
        return;
    m_pPlaceholder->EnableWindow(bShow);
    m_pPlaceholder->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CRegDocViewManager::RecalcLayout()
{
    CComboViewManager::RecalcLayout();
    if (m_pPlaceholder && m_pPlaceholder->GetSafeHwnd()) {
        CRect rect;
        GetViewRect(&rect);
        m_pPlaceholder->MoveWindow(rect, TRUE);
    }
}

LRESULT CRegDocViewManager::OnInitialUpdate(WPARAM, LPARAM)
{
    CRegDoc* pDoc = DocumentDatabase() ? DocumentDatabase()(m_pDocument) : nullptr;
    if (!pDoc)
        return 0;
    CCreateContext context;
    context.m_pCurrentDoc = m_pDocument;
    context.m_pCurrentFrame = dynamic_cast<CFrameWnd*>(GetParentFrame());
    CreateRegViews(pDoc, &context);
    return 0;
}

void CRegDocViewManager::RemoveRegViews()
{
    // Unlinked before the windows go, so that the document cannot ask for a view that is being
    // destroyed.
    if (m_pDoc && m_pDoc->GetRegViewSource() == this)
        m_pDoc->SetRegViewSource(nullptr);
    m_pDoc = nullptr;
    // A view deletes itself with its window.
    for (auto& item : m_items) {
        if (item->m_pView && item->m_pView->GetSafeHwnd())
            item->m_pView->DestroyWindow();
        item->m_pView = nullptr;
    }
    m_items.clear();
    m_nCurrent = -1;
    if (m_combo.GetSafeHwnd())
        m_combo.ResetContent();
    ShowPlaceholder(TRUE);
}

BOOL CRegDocViewManager::CreateRegViews(CRegDoc* pDoc, CCreateContext* pContext)
{
    PV_ASSERT(GetSafeHwnd());
    RemoveRegViews();
    if (!pDoc || !RecordViewClass())
        return FALSE;
    m_pDoc = pDoc;
    for (int n = 0; n < pDoc->GetRegCount(); ++n) {
        CReg* pReg = pDoc->GetReg(n);
        // Index n goes to both AddView and AttachRegister, so GetRegView(2) later finds the view
        // of GetReg(2).
        CViewManagerItem* item = AddView(n, pReg->GetTitle(), RecordViewClass(), pContext);
        auto* view = item ? dynamic_cast<CRegDocView*>(item->m_pView) : nullptr;
        if (!view) {
            // One failed view discards those already made: the placeholder returns and m_pDoc is
            // null again.
            RemoveRegViews();
            return FALSE;
        }
        view->AttachRegister(pReg, this, n);
    }
    // Linked only once each view has its register, since FindRegView answers from here on. A
    // database without registers also gets here and keeps the placeholder.
    pDoc->SetRegViewSource(this);
    if (GetCount() > 0) {
        ShowPlaceholder(FALSE);
        SelectView(0);
    }
    return TRUE;
}

CRegDocView* CRegDocViewManager::GetRegView(int nRegNo) const
{
    return dynamic_cast<CRegDocView*>(GetViewWnd(nRegNo));
}

CRegViewSite* CRegDocViewManager::FindRegView(int nRegNo)
{
    return GetRegView(nRegNo);
}

BOOL CRegDocViewManager::CanSwitchView(int, int)
{
    // Another register's records would take the designed form's record away.
    const CDesignModeHooks& hooks = DesignModeHooks();
    // Both hooks start empty, and calling an empty std::function throws, hence the test before
    // each call.
    if (hooks.isDesigning && hooks.isDesigning()) {
        if (hooks.focusDesignWindow)
            hooks.focusDesignWindow();
        return FALSE;
    }
    return TRUE;
}

void CRegDocViewManager::OnViewSelected(int nOld, int nNew)
{
    CComboViewManager::OnViewSelected(nOld, nNew);
    if (CRegDocView* pView = GetRegView(nNew))
        pView->OnTabShown();
}

void CRegDocViewManager::OnDestroy()
{
    // WM_DESTROY reaches the parent before its children, so the views still have their windows and
    // can be taken down in order.
    RemoveRegViews();
    m_pPlaceholder = nullptr;  // deleted with its window
    CComboViewManager::OnDestroy();
}

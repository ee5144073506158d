#include "database/window/RegDocViewManager.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

IMPLEMENT_DYNCREATE(CRegDocViewManager, CComboViewManager)

BEGIN_MESSAGE_MAP(CRegDocViewManager, CComboViewManager)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRegDocViewManager::CRegDocViewManager()
{
    m_strLabelText = "View:";
}

CRegDocViewManager::~CRegDocViewManager()
{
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

void CRegDocViewManager::RemoveRegViews()
{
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
        CViewManagerItem* item = AddView(n, pReg->GetTitle(), RecordViewClass(), pContext);
        auto* view = item ? dynamic_cast<CRegDocView*>(item->m_pView) : nullptr;
        if (!view) {
            RemoveRegViews();
            return FALSE;
        }
        view->AttachRegister(pReg, this, n);
    }
    pDoc->SetRegViewSource(this);
    if (GetCount() > 0)
        SelectView(0);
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
    if (hooks.isDesigning && hooks.isDesigning()) {
        if (hooks.focusDesignWindow)
            hooks.focusDesignWindow();
        return FALSE;
    }
    return TRUE;
}

void CRegDocViewManager::OnDestroy()
{
    RemoveRegViews();
    CComboViewManager::OnDestroy();
}

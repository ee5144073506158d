#include "ui/views/ViewManager.h"

#include "platform/window/Wnd.h"

IMPLEMENT_DYNAMIC(CViewManager, CObject)

CViewManager::CViewManager() = default;
CViewManager::~CViewManager() = default;

void CViewManager::SetParentWnd(CWnd* pParent, UINT nFirstID)
{
    m_pParent = pParent;
    m_nNextID = nFirstID;
}

CWnd* CViewManager::AddView(int nPosition, LPCTSTR lpszLabel, CRuntimeClass* pViewClass, CCreateContext* pContext)
{
    if (!pViewClass || !m_pParent || !m_pParent->GetSafeHwnd())
        return nullptr;
    CObject* made = pViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(made);
    if (!view) {
        delete made;
        return nullptr;
    }
    CRect client;
    m_pParent->GetClientRect(&client);
    const DWORD style = WS_CHILD | (m_items.empty() ? WS_VISIBLE : 0);
    if (!view->Create(nullptr, "", style, client, m_pParent, m_nNextID++, pContext)) {
        // A view is deleted by its window; without one it is still ours.
        if (!view->GetSafeHwnd())
            delete view;
        return nullptr;
    }
    return AddView(nPosition, lpszLabel, view);
}

CWnd* CViewManager::AddView(int nPosition, LPCTSTR lpszLabel, CWnd* pView)
{
    if (!pView)
        return nullptr;
    CItem item{lpszLabel ? lpszLabel : "", pView};
    if (nPosition < 0 || nPosition >= GetCount())
        m_items.push_back(item);
    else
        m_items.insert(m_items.begin() + nPosition, item);
    if (m_nCurSel < 0)
        m_nCurSel = 0;
    return pView;
}

CWnd* CViewManager::GetView(int i) const
{
    return i >= 0 && i < GetCount() ? m_items[size_t(i)].view : nullptr;
}

CString CViewManager::GetLabel(int i) const
{
    return i >= 0 && i < GetCount() ? m_items[size_t(i)].label : CString();
}

BOOL CViewManager::CanSwitch(int, int)
{
    return TRUE;
}

BOOL CViewManager::SelectView(int nPosition)
{
    if (nPosition < 0 || nPosition >= GetCount() || nPosition == m_nCurSel)
        return nPosition == m_nCurSel;
    if (!CanSwitch(m_nCurSel, nPosition))
        return FALSE;
    for (int i = 0; i < GetCount(); ++i)
        if (CWnd* v = m_items[size_t(i)].view; v && v->GetSafeHwnd())
            v->ShowWindow(i == nPosition ? SW_SHOW : SW_HIDE);
    m_nCurSel = nPosition;
    return TRUE;
}

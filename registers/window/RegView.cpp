#include "registers/window/RegView.h"

#include "database/RegIndex.h"
#include "registers/Reg.h"

IMPLEMENT_DYNCREATE(CRegView, CView)

BEGIN_MESSAGE_MAP(CRegView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

void InstallRecordViews()
{
    CRegDocViewManager::RecordViewClass() = RUNTIME_CLASS(CRegView);
}

CRegView::CRegView()
{
    // No other record while a form is designed; the index keeps the selected record.
    m_list.m_bDesignGuard = TRUE;
    m_list.m_bRememberSelection = TRUE;
}

CRegView::~CRegView() = default;

int CRegView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    if (!m_list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "list", WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, this,
                         kListID))
        return -1;
    return 0;
}

void CRegView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(0, 0, cx, cy, TRUE);
}

void CRegView::OnDraw(CDC*) {}

void CRegView::AttachRegister(CReg* pReg, CViewManager* pManager, int nItem)
{
    m_pReg = pReg;
    m_pManager = pManager;
    m_nItem = nItem;
    m_list.SetSettingsName(kSettingsName);
    SetCurrentIndex(pReg ? pReg->GetDocSettingsString() : CString());
}

void CRegView::SetCurrentIndex(const CString& name)
{
    m_strCurIndex = name;
    m_bRefreshNeeded = TRUE;
    CRegIndex* pIndex = m_pReg ? m_pReg->FindIndex(name) : nullptr;
    if (!pIndex && m_pReg) {
        pIndex = m_pReg->FindIndex("");
        m_strCurIndex = "";
    }
    if (m_list.GetSafeHwnd())
        m_list.SetIndex(pIndex, kSettingsName);
    m_bRefreshNeeded = FALSE;
}

BOOL CRegView::GetCurIndexName(CString& name) const
{
    if (!m_pReg || !m_pReg->FindIndex(m_strCurIndex))
        return FALSE;
    name = m_strCurIndex;
    return TRUE;
}

void CRegView::SetCurIndex(const CString& name)
{
    SetCurrentIndex(name);
}

BOOL CRegView::IsActiveTab() const
{
    return m_pManager && m_pManager->GetCurrentIndex() == m_nItem;
}

void CRegView::ActivateTab()
{
    if (m_pManager)
        m_pManager->SelectView(m_nItem);
}

void CRegView::Refresh()
{
    if (!m_list.GetSafeHwnd())
        return;
    // Rebinding fills the rows again and selects the index's remembered record; a list that
    // selects nothing and has no record to show keeps selecting nothing.
    // The index is looked up again: it may have been made or replaced since it was shown.
    CRegIndex* pIndex = m_pReg ? m_pReg->FindIndex(m_strCurIndex) : nullptr;
    const BOOL keepNone = m_list.GetSelectedRow() < 0 && pIndex && !IsEntryNo(pIndex->GetRememberedEnt());
    m_list.SetIndex(pIndex, kSettingsName);
    if (keepNone)
        m_list.ClearSelection();
    m_list.Invalidate();
}

void CRegView::ClearSelection()
{
    m_list.ClearSelection();
}

BOOL CRegView::DeleteSelectedRecord()
{
    const int nEntry = m_list.GetSelectedEnt();
    if (!m_pReg || !IsEntryNo(nEntry) || !m_pReg->DeleteEntInteractive(nEntry))
        return FALSE;
    m_list.ClearSelection();
    Refresh();
    return TRUE;
}

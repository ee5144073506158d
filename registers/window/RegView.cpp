#include "registers/window/RegView.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/IndexFind.h"
#include "registers/Reg.h"
#include "registers/window/RegViewCmd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CRegView, CView)

BEGIN_MESSAGE_MAP(CRegView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_EN_CHANGE(CRegView::kFindBoxID, &CRegView::OnFindChange)
    ON_MESSAGE(CRegView::kFindMessage, &CRegView::OnFind)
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
    if (!m_findLabel.Create(" Find:", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(), this, 0xFFFF) ||
        !m_findBox.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, CRect(), this, kFindBoxID))
        return -1;
    Layout(client.Width(), client.Height());
    return 0;
}

void CRegView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    Layout(cx, cy);
}

void CRegView::Layout(int cx, int cy)
{
    if (!m_list.GetSafeHwnd() || !m_findBox.GetSafeHwnd())
        return;
    // The Find label and box in a row at the top; the list fills the rest.
    const CSize unit = DialogUnitsToPixels(28, 12, this);
    const int labelTop = (unit.cy - DialogUnitsToPixels(0, 8, this).cy) / 2;
    m_findLabel.MoveWindow(0, labelTop, unit.cx, unit.cy - labelTop, TRUE);
    m_findBox.MoveWindow(unit.cx, 0, std::max(0, cx - unit.cx), unit.cy, TRUE);
    m_list.MoveWindow(0, unit.cy, cx, std::max(0, cy - unit.cy), TRUE);
}

void CRegView::ClearFindBox()
{
    m_strFindText.Empty();
    if (!m_findBox.GetSafeHwnd())
        return;
    ++m_nFillingFindBox;
    m_findBox.SetWindowText("");
    --m_nFillingFindBox;
}

void CRegView::OnFindChange()
{
    if (m_nFillingFindBox > 0)
        return;
    CString text;
    m_findBox.GetWindowText(text);
    if (text == m_strFindText)
        return;
    m_strFindText = text;
    PostMessage(kFindMessage);
}

LRESULT CRegView::OnFind(WPARAM, LPARAM)
{
    CRegIndex* pIndex = m_list.GetIndex();
    const int nRows = m_list.GetRowCount();
    if (m_strFindText.IsEmpty() || !m_pReg || !pIndex || nRows < 2 || pIndex->m_compareData.GetKeyCount() < 1)
        return 0;
    const int row = FindIndexRow(
        m_pReg, pIndex->m_compareData, nRows, [this](int n) { return m_list.GetRowEnt(n); }, m_strFindText);
    if (row == FIND_UNREADABLE)
        return 0;
    if (row < 0 || !m_list.SelectEnt(m_list.GetRowEnt(row)))
        MessageBeep(0);
    return 0;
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
    ClearFindBox();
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
    if (CRegDoc* pDoc = GetRegDoc())
        pDoc->RecordHistory();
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

CRegDoc* CRegView::GetRegDoc() const
{
    return m_pReg ? m_pReg->GetDoc() : nullptr;
}

BOOL CRegView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader && pHeader->idFrom == kListID && pHeader->code == LWN_SELCHANGE)
        if (CRegDoc* pDoc = GetRegDoc())
            pDoc->RecordHistory();
    return CView::OnNotify(wParam, lParam, pResult);
}

BOOL CRegView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (RouteCmdObject(NewRegViewCmd(*this, nID).get(), nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The record view. Map:
//   creation and layout: the View box (ComboSelView), the Find box and the list below
//   updates: OnInitialUpdate, OnUpdate, the View box filled and the current index shown
//   the Find box: its change, the find message
//   the list: its notifications, the popup menu
//   what the database asks (CRegViewSite), deleting, command routing
#include "registers/window/RegView.h"

#include "platform/window/Frame.h"
#include "platform/window/Menu.h"

#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/window/EntMenus.h"
#include "registers/IndexFind.h"
#include "registers/Reg.h"
#include "registers/window/EntViewManager.h"
#include "registers/window/RegViewCmd.h"

#include "ui/lists/ListWnd.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CRegView, CComboSelView)

BEGIN_MESSAGE_MAP(CRegView, CComboSelView)
    ON_WM_CREATE()
    ON_CBN_SELCHANGE(CRegView::kViewBoxID, &CRegView::OnViewBoxChange)
    ON_EN_CHANGE(CRegView::kFindBoxID, &CRegView::OnFindChange)
    ON_MESSAGE(CRegView::kFindMessage, &CRegView::OnFind)
    ON_NOTIFY(LWN_ACTIVATE, CRegView::kListID, &CRegView::OnListNotify)
    ON_NOTIFY(LWN_SELCHANGE, CRegView::kListID, &CRegView::OnListNotify)
    ON_NOTIFY(RLN_CONTEXTCLICK, CRegView::kListID, &CRegView::OnListNotify)
END_MESSAGE_MAP()

namespace {
constexpr LPCTSTR kTagMatchedSuffix = " (tag matched only)";
constexpr LPCTSTR kDesignModePrompt = "You need to finish designing the form before you can do this";

// A form designed on screen holds its record: the list's guard and the register pane ask the
// same.
BOOL IsDesigningForm()
{
    const auto& hooks = CRegDocViewManager::DesignModeHooks();
    return DocFormDesignModeFlag || (hooks.isDesigning && hooks.isDesigning());
}
}  // namespace

void InstallRecordViews()
{
    CRegDocViewManager::RecordViewClass() = RUNTIME_CLASS(CRegView);
}

CRegView::CRegView()
{
    // One simple pane: the tag status text.
    m_bWantStatusBar = TRUE;
    // No other record while a form is designed; the index keeps the selected record.
    m_list.m_bDesignGuard = TRUE;
    m_list.m_bRememberSelection = TRUE;
}

CRegView::~CRegView() = default;

// ---- Creation and layout -------------------------------------------------------------------

int CRegView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboSelView::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_findLabel.Create(" Find:", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(), this, 0xFFFF) ||
        !m_findBox.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, CRect(), this, kFindBoxID))
        return -1;
    m_findLabel.SetFont(GetSelCombo().GetFont());
    FirstShow();
    RecalcLayout();
    return 0;
}

void CRegView::FirstShow()
{
    if (!m_list.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        if (!m_list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "list", WS_CHILD | WS_VISIBLE | WS_VSCROLL, client,
                             this, kListID))
            return;
        m_list.SetSettingsName(kSettingsName);
        if (m_tips.m_pParent == nullptr)
            m_tips.m_pParent = this;
        if (m_tips.EnsureCreated()) {
            m_tips.AddWindowTip(&GetSelCombo(), "Click here to order the records differently. To ~customise~ the "
                                                "ordering, select 'Sort Order' from the Index menu.");
            m_tips.AddWindowTip(&m_findBox,
                                "Use this box to quickly search for records by name. Just start typing the name here "
                                "and ~AppName~ will select the first record starting with that name.");
        }
    }
}

void CRegView::FitComboToRect(const CRect& client, CRect& combo)
{
    CComboSelView::FitComboToRect(client, combo);
    // The box starts where the register pane's own box does, so the two line up.
    if (auto* pPane = dynamic_cast<CComboViewManager*>(m_pManager)) {
        const int left = pPane->GetComboRect().left;
        if (left > 0 && left < combo.right)
            combo.left = left;
    }
}

BOOL CRegView::ApplyLayout(int left, int top, int right, int bottom)
{
    if (!m_list.GetSafeHwnd() || !m_findBox.GetSafeHwnd())
        return FALSE;
    // The Find label and box in a row below the View box, level with it; the list fills the
    // rest.
    CRect combo;
    GetSelCombo().GetWindowRect(&combo);
    ScreenToClient(&combo);
    const int boxLeft = std::max(int(left), int(combo.left));
    const int cyEdit = std::max(DialogUnitsToPixels(0, 12, this).cy, 1);
    const int cyLabel = DialogUnitsToPixels(0, 8, this).cy;
    m_findLabel.MoveWindow(left, top + (cyEdit - cyLabel) / 2, std::max(0, boxLeft - 1 - left), cyLabel, TRUE);
    m_findBox.MoveWindow(boxLeft, top, std::max(0, right - boxLeft), cyEdit, TRUE);
    const int listTop = top + cyEdit + 2;
    m_list.MoveWindow(left, listTop, std::max(0, right - left), std::max(0, bottom - listTop), TRUE);
    return TRUE;
}

void CRegView::OnDraw(CDC*) {}

// ---- Updates -------------------------------------------------------------------------------

void CRegView::OnInitialUpdate()
{
    // The update takes the first-show step while it is still due.
    OnUpdate(nullptr, 0, nullptr);
}

void CRegView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (m_bFirstShow) {
        m_bFirstShow = FALSE;
        FirstShow();
        if (m_pReg)
            m_pReg->SetRebuildView();
    }
    if (m_pReg && (lHint & kHintReselectIndex))
        if (const CRegIndex* pIndex = m_pReg->FindIndex(m_pReg->GetDocSettingsString()))
            SelectIndexInViewBox(pIndex);
    if (m_pReg && !(lHint & kHintKeepFormTree))
        m_pReg->ResetFormHierarchy();
    if (m_list.GetSafeHwnd() && m_pReg && (m_pReg->GetRebuildView() || !ViewBoxMatchesIndexes())) {
        m_pReg->SetRebuildView(FALSE);
        if (!FillViewBox()) {
            m_pReg->SetRebuildView();
            m_strCurIndex.Empty();
            m_list.SetIndex(nullptr, kSettingsName);
            return;
        }
    }
    ShowCurrentIndex();
    RefreshListAndRecordPane();
    CComboSelView::OnUpdate(pSender, lHint, pHint);
}

std::vector<CRegIndex*> CRegView::GetOfferedIndexes() const
{
    std::vector<CRegIndex*> indexes;
    for (int i = 0; m_pReg && i < m_pReg->GetIndexCount(); ++i) {
        CRegIndex* pIndex = m_pReg->GetIndex(i);
        // Pick lists and other indexes the program keeps for itself are not offered.
        if (pIndex->m_nSortKind != sortkind_immediate && !pIndex->GetTitle().IsEmpty())
            indexes.push_back(pIndex);
    }
    return indexes;
}

BOOL CRegView::ViewBoxMatchesIndexes()
{
    // A change that did not ask for a new box (an index made, renamed or deleted) still gets
    // one: the box never keeps an index the register no longer has.
    CMyComboBox& box = GetSelCombo();
    const std::vector<CRegIndex*> indexes = GetOfferedIndexes();
    if (box.GetCount() != int(indexes.size()))
        return FALSE;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetLBText(i, text);
        if (box.GetItemData(i) != DWORD_PTR(indexes[size_t(i)]) || text != ExpandTerms(indexes[size_t(i)]->GetTitle()))
            return FALSE;
    }
    return TRUE;
}

BOOL CRegView::FillViewBox()
{
    CMyComboBox& box = GetSelCombo();
    ++m_nFillingViewBox;
    box.ResetContent();
    for (CRegIndex* pIndex : GetOfferedIndexes()) {
        const int item = box.AddItem(ExpandTerms(pIndex->GetTitle()));
        box.SetItemData(item, DWORD_PTR(pIndex));
    }
    --m_nFillingViewBox;
    CString name = m_pReg->GetDocSettingsString();
    const CRegIndex* pCurrent = nullptr;
    for (int i = 0; i < m_pReg->GetIndexCount() && !pCurrent; ++i)
        if (m_pReg->GetIndex(i)->GetName().CompareNoCase(name) == 0)
            pCurrent = m_pReg->GetIndex(i);
    if (!pCurrent)
        pCurrent = m_pReg->FindIndex("");
    if (!pCurrent)
        return FALSE;
    if (pCurrent->GetName() != name)
        m_pReg->SetDocSettingsString(pCurrent->GetName());
    m_strCurIndex = pCurrent->GetName();
    SelectIndexInViewBox(pCurrent);
    ClearFindBox();
    return TRUE;
}

void CRegView::SelectIndexInViewBox(const CRegIndex* pIndex)
{
    CMyComboBox& box = GetSelCombo();
    if (!box.GetSafeHwnd())
        return;
    ++m_nFillingViewBox;
    int found = -1;
    for (int i = 0; i < box.GetCount() && found < 0; ++i)
        if (box.GetItemData(i) == DWORD_PTR(pIndex))
            found = i;
    box.SetCurSel(found);
    --m_nFillingViewBox;
}

BOOL CRegView::ListsTagMatchedOnly() const
{
    const CRegDoc* pDoc = GetRegDoc();
    const CRegDocSettings* pSettings = pDoc ? pDoc->GetSettings() : nullptr;
    return pSettings && pSettings->GetListTagPatternMatchingOnly(m_pReg->GetRegNo()) != 0;
}

void CRegView::ShowCurrentIndex()
{
    if (!m_pReg || !m_list.GetSafeHwnd())
        return;
    const CString stored = m_pReg->GetDocSettingsString();
    if (m_pReg->FindIndex(stored))
        m_strCurIndex = stored;
    CRegIndex* pIndex = m_pReg->FindIndex(m_strCurIndex);
    const BOOL bTagged = ListsTagMatchedOnly();
    GetSelCombo().SetItemSuffix(bTagged ? kTagMatchedSuffix : "");
    m_list.m_bRememberSelection = TRUE;
    // A new tags-column mode lays the columns out again: the tags column comes first.
    const int mode = m_pReg->GetShowTagColumn();
    const BOOL bNewMode = m_list.m_nTagColumnMode != (mode >= 0 && mode <= 3 ? mode : 0);
    if (m_list.GetIndex() != pIndex || m_list.IsTaggedOnly() != bTagged) {
        m_list.SetIndex(pIndex, bTagged, kSettingsName);
        ClearFindBox();
    } else if (bNewMode) {
        m_list.SetIndex(pIndex, bTagged, kSettingsName);
    }
    GetTagStatusText();
}

CString CRegView::GetTagStatusText()
{
    CString text;
    CRegIndex* pIndex = m_pReg ? m_pReg->FindIndex(m_strCurIndex) : nullptr;
    if (pIndex) {
        const int nTotal = m_pReg->GetEntCount();
        const int nInIndex = pIndex->GetCount();
        const CEntConfig* pConfig = m_pReg->GetConfig();
        const CString kind = pConfig ? ExpandTerms(nTotal == 1 ? pConfig->m_strSingularName : pConfig->m_strPluralName)
                                     : CString(nTotal == 1 ? "record" : "records");
        text.Format("%d", nInIndex);
        if (nInIndex != nTotal)
            text.AppendFormat("/%d", nTotal);
        text += " " + kind;
        const int nRegTagged = m_pReg->m_tagMatched.GetCount();
        const int nIndexTagged = nRegTagged > 0 ? pIndex->CountTagged() : 0;
        const int nHidden = m_list.IsTaggedOnly() ? nInIndex - nIndexTagged : 0;
        if (nRegTagged > 0 || nHidden > 0) {
            text += " (";
            if (nRegTagged > 0) {
                text.AppendFormat("%d", nIndexTagged);
                if (nIndexTagged != nRegTagged)
                    text.AppendFormat("/%d", nRegTagged);
                text += " tag matched";
            }
            if (nHidden > 0) {
                if (nRegTagged > 0)
                    text += "; ";
                text.AppendFormat("%d hidden", nHidden);
            }
            text += ")";
        }
        if (!pIndex->m_strDescription.IsEmpty())
            text += ": " + pIndex->m_strDescription;
    }
    SetStatusText(text);
    return text;
}

void CRegView::RefreshListAndRecordPane()
{
    if (!m_list.GetSafeHwnd())
        return;
    // Rebinding fills the rows again and selects the index's remembered record; a list that
    // selects nothing and has no record to show keeps selecting nothing. The index is looked
    // up again: it may have been made or replaced since it was shown.
    CRegIndex* pIndex = m_pReg ? m_pReg->FindIndex(m_strCurIndex) : nullptr;
    const BOOL keepNone = m_list.GetSelectedRow() < 0 && pIndex && !IsEntryNo(pIndex->GetRememberedEnt());
    m_list.SetIndex(pIndex, m_list.IsTaggedOnly(), kSettingsName);
    if (keepNone)
        m_list.ClearSelection();
    m_list.Invalidate();
    RefreshRecordPane();
    GetTagStatusText();
    if (CRegDoc* pDoc = GetRegDoc())
        pDoc->RecordHistory();
}

void CRegView::RefreshRecordPane()
{
    if (!IsActiveTab() || !m_pManager)
        return;
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(m_pManager->GetParent());
    if (!pSplitter || !pSplitter->GetSafeHwnd())
        return;
    for (int row = 0; row < pSplitter->GetRowCount(); ++row)
        for (int col = 0; col < pSplitter->GetColumnCount(); ++col)
            if (auto* pPane = dynamic_cast<CEntViewManager*>(pSplitter->GetPane(row, col)))
                pPane->RefreshCaption();
}

void CRegView::OnViewBoxChange()
{
    if (m_nFillingViewBox > 0 || !m_pReg)
        return;
    if (IsDesigningForm()) {
        InfoMsg(nullptr, kDesignModePrompt);
        SelectIndexInViewBox(m_pReg->FindIndex(m_strCurIndex));
        return;
    }
    CMyComboBox& box = GetSelCombo();
    const int sel = box.GetCurSel();
    const DWORD_PTR data = sel >= 0 ? box.GetItemData(sel) : 0;
    // Only an index the register still has.
    const std::vector<CRegIndex*> indexes = GetOfferedIndexes();
    const auto it = std::find(indexes.begin(), indexes.end(), reinterpret_cast<CRegIndex*>(data));
    if (it == indexes.end()) {
        Refresh();
        return;
    }
    const CRegIndex* pIndex = *it;
    m_pReg->SetDocSettingsString(pIndex->GetName());
    m_strCurIndex = pIndex->GetName();
    OnUpdate(nullptr, kHintKeepFormTree, nullptr);
    ClearFindBox();
}

// ---- The Find box --------------------------------------------------------------------------

void CRegView::ClearFindBox()
{
    m_strFindText.Empty();
    if (!m_findBox.GetSafeHwnd())
        return;
    ++m_nFillingFindBox;
    m_findBox.SetWindowText("");
    --m_nFillingFindBox;
}

BOOL CRegView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ADD || pMsg->wParam == VK_MULTIPLY) &&
        m_findBox.GetSafeHwnd() && ::GetFocus() == m_findBox.m_hWnd && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_SHIFT) >= 0) {
        m_findBox.ReplaceSel(pMsg->wParam == VK_ADD ? "+" : "*", TRUE);
        return TRUE;
    }
    return CComboSelView::PreTranslateMessage(pMsg);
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
    ++m_nFillingFindBox;
    const BOOL bFound = row >= 0 && m_list.SelectEnt(m_list.GetRowEnt(row));
    if (bFound) {
        RefreshRecordPane();
        if (CRegDoc* pDoc = GetRegDoc())
            pDoc->RecordHistory();
    }
    --m_nFillingFindBox;
    if (!bFound)
        MessageBeep(0);
    return 0;
}

// ---- The list ------------------------------------------------------------------------------

void CRegView::OnListNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    switch (pNMHDR->code) {
    case LWN_ACTIVATE:
        // A double click opens the record as Enter does.
        PostMessage(WM_COMMAND, ID_REGVIEW_EDIT_UPDATE_RECORD);
        break;
    case LWN_SELCHANGE:
        // The record pane follows, and the new selection is a place of the history.
        RefreshRecordPane();
        if (CRegDoc* pDoc = GetRegDoc())
            pDoc->RecordHistory();
        break;
    case RLN_CONTEXTCLICK: {
        const auto* pClick = reinterpret_cast<const NMREGLISTCONTEXT*>(pNMHDR);
        ShowListPopupMenu(pClick->list.nRow, pClick->nEntry, CPoint(pClick->list.x, pClick->list.y));
        break;
    }
    default:
        break;
    }
}

BOOL CRegView::ShowListPopupMenu(int nRow, int nEntry, CPoint ptList)
{
    if (!m_pReg || !m_list.GetSafeHwnd())
        return FALSE;
    CPoint pt = ptList;
    if (pt.x < 0 || pt.y < 0) {
        CRect rect = m_list.GetRowRect(nRow);
        if (rect.IsRectEmpty())
            m_list.GetClientRect(&rect);
        pt = rect.CenterPoint();
    }
    m_list.ClientToScreen(&pt);
    CEnt* pEnt = IsEntryNo(nEntry) && m_pReg->IsEntAllocated(nEntry) ? m_pReg->GetEnt(nEntry) : nullptr;
    m_popupTable.Empty();
    m_popupTable.m_pDoc = GetRegDoc();
    CMenu menu;
    menu.CreatePopupMenu();
    // The record's entries (none: the register's own), then the kind's; an entry bound to a
    // record (its links' Go To, Tag, Update) goes to that record through the table.
    const std::unique_ptr<CEntMenuBuilder> pBuilder = NewEntMenuBuilder(m_pReg->GetConfig());
    if (pEnt)
        pBuilder->BuildPopupMenu(*pEnt, menu);
    if (CEnt* pSample = m_pReg->GetSampleEnt())
        pBuilder->AddKindPopupItems(*pSample, menu);
    if (menu.GetMenuItemCount() == 0)
        return FALSE;
    BindEntPopupItems(menu, pBuilder->GetBindings(), m_popupTable);
    CWnd* pMain = AfxGetMainWnd();
    CWnd* pTarget = pMain ? pMain : this;
    const UINT nChosen = UINT(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y, pTarget));
    // The normal routing brings the command back here, to the record it was chosen for.
    if (nChosen != 0)
        pTarget->SendMessage(WM_COMMAND, nChosen);
    m_popupTable.Empty();
    return TRUE;
}

// ---- What the database asks ----------------------------------------------------------------

void CRegView::AttachRegister(CReg* pReg, CViewManager* pManager, int nItem)
{
    m_pReg = pReg;
    m_pManager = pManager;
    m_nItem = nItem;
    m_list.SetSettingsName(kSettingsName);
    if (m_pReg)
        m_pReg->SetRebuildView();
    OnUpdate(nullptr, 0, nullptr);
    RecalcLayout();
}

void CRegView::SetCurrentIndex(const CString& name)
{
    if (!m_pReg)
        return;
    m_pReg->SetDocSettingsString(m_pReg->FindIndex(name) ? name : CString());
    OnUpdate(nullptr, kHintKeepFormTree | kHintReselectIndex, nullptr);
    ClearFindBox();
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
    if (m_pReg && !ViewBoxMatchesIndexes())
        OnUpdate(nullptr, kHintKeepFormTree, nullptr);
    else
        RefreshListAndRecordPane();
}

void CRegView::OnTabShown()
{
    Refresh();
    if (m_list.GetSafeHwnd() && IsWindowVisible())
        m_list.SetFocus();
}

void CRegView::ClearSelection()
{
    m_list.ClearSelection();
}

void CRegView::Repaint()
{
    if (!GetSafeHwnd())
        return;
    Invalidate(TRUE);
    m_list.InvalidateAll(TRUE);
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

// ---- Command routing -----------------------------------------------------------------------

BOOL CRegView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const BOOL bCommand = UINT(nCode) == CN_COMMAND || UINT(nCode) == CN_UPDATE_COMMAND_UI;
    if (bCommand && m_pReg) {
        if (m_popupTable.Route(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        const int nEntry = m_list.GetSafeHwnd() ? m_list.GetSelectedEnt() : ENTRY_NONE;
        if (IsEntryNo(nEntry) && RouteCmdToEnt(*m_pReg, nEntry, nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        if (RouteCmdToSampleEnt(*m_pReg, nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    if (RouteCmdTables(GetRegViewCmdTables(), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CComboSelView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

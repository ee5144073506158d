/*
 * Switches between views through a drop-down list in a header strip above them. List positions and
 * view indexes run in parallel: AddView appends to both, a choice in the list goes to SelectView
 * by position, and OnViewSelected sets the list from the current index. While the code itself
 * changes the list, m_bComboBusy makes OnComboSelChange return at once.
 */
#include "ui/views/ComboViewManager.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

namespace {

// The list drops down this many lines.
constexpr int kDropLines = 20;
// Space between the label and the list.
constexpr int kLabelGap = 4;

// Sets a flag for the length of a scope.
struct CBusy {
    // The destructor clears the flag instead of restoring it, so two scopes on one flag must not
    // nest.
    BOOL& flag;
    explicit CBusy(BOOL& f) : flag(f) { flag = TRUE; }
    ~CBusy() { flag = FALSE; }
};

}  // namespace

IMPLEMENT_DYNCREATE(CComboViewManager, CViewManager)

BEGIN_MESSAGE_MAP(CComboViewManager, CViewManager)
    ON_CBN_SELCHANGE(CComboViewManager::kComboID, &CComboViewManager::OnComboSelChange)
END_MESSAGE_MAP()

CComboViewManager::CComboViewManager() = default;
CComboViewManager::~CComboViewManager() = default;

BOOL CComboViewManager::CreateChildControls()
{
    if (!m_label.Create(m_strLabelText, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 10), this, kLabelID))
        return FALSE;
    if (!m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), this, kComboID))
        return FALSE;
    m_label.SetFont(m_combo.GetFont());
    CRect label, combo;
    m_label.GetWindowRect(&label);
    m_combo.GetWindowRect(&combo);
    // Measured once here; GetViewRect and RecalcLayout both take the strip's height from this
    // value.
    m_nHeaderHeight = std::max(label.Height(), combo.Height());
    CClientDC dc(this);
    CFont* old = dc.SelectObject(m_combo.GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    m_nLineHeight = std::max<int>(tm.tmHeight, m_combo.GetItemHeight(0));
    return TRUE;
}

CViewManagerItem* CComboViewManager::AddView(int nValue, LPCTSTR lpszLabel, CRuntimeClass* pViewClass,
                                             CCreateContext* pContext)
{
    // The base class goes first because the list entry needs the finished item's label and view
    // pointer; when it fails, the list stays unchanged.
    CViewManagerItem* item = CViewManager::AddView(nValue, lpszLabel, pViewClass, pContext);
    if (!item)
        return nullptr;
    CBusy busy(m_bComboBusy);
    m_combo.AddItemWithData(item->m_strLabel, ViewManagerIcon(nValue), DWORD_PTR(item->m_pView));
    // A new list has no selection, so the first entry is selected to keep the box from showing
    // blank.
    if (m_combo.GetCount() == 1)
        m_combo.SetCurSel(0);
    return item;
}

void CComboViewManager::GetViewRect(LPRECT lpRect) const
{
    GetClientRect(lpRect);
    lpRect->top = m_nHeaderHeight;
    // In a client area lower than the strip, the result is an empty rectangle, not an inverted
    // one: strip 24 and client height 10 give top and bottom 24.
    if (lpRect->bottom < lpRect->top)
        lpRect->bottom = lpRect->top;
}

void CComboViewManager::RecalcLayout()
{
    if (m_label.GetSafeHwnd() && m_combo.GetSafeHwnd()) {
        CRect view;
        GetViewRect(&view);
        CClientDC dc(this);
        CFont* old = dc.SelectObject(m_label.GetFont());
        const CSize text = dc.GetTextExtent(m_strLabelText);
        const CSize fallback = dc.GetTextExtent(" View:");
        dc.SelectObject(old);
        // A short or empty label still gets the room of " View:", so the list's left edge does not
        // move below that minimum.
        const int cx = std::max(text.cx, fallback.cx), cy = std::max(text.cy, fallback.cy);
        m_label.MoveWindow(view.left, (m_nHeaderHeight - cy) / 2, cx, cy, TRUE);
        CRect combo;
        m_combo.GetWindowRect(&combo);
        const int left = view.left + cx + kLabelGap;
        // The window rectangle gives the closed height, and the open list is added to it: 24 + 20
        // * 16 = 344 for lines of 16. Centring uses the closed height alone.
        m_combo.MoveWindow(left, (m_nHeaderHeight - combo.Height()) / 2, std::max(0, int(view.right) - left),
                           combo.Height() + kDropLines * m_nLineHeight, TRUE);
    }
    CViewManager::RecalcLayout();
}

void CComboViewManager::OnViewSelected(int, int nNew)
{
    CBusy busy(m_bComboBusy);
    m_combo.SetCurSel(nNew);
}

CRect CComboViewManager::GetComboRect() const
{
    CRect rect;
    if (m_combo.GetSafeHwnd()) {
        m_combo.GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

void CComboViewManager::OnComboSelChange()
{
    if (m_bComboBusy)
        return;
    // By now the list already shows the user's choice, so when SelectView refuses it, the entry of
    // the view still current is put back.
    if (!SelectView(m_combo.GetCurSel())) {
        CBusy busy(m_bComboBusy);
        m_combo.SetCurSel(m_nCurrent);
    }
}

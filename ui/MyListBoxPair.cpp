/*
 * Moves items between the two lists and keeps the button states in step with the selection. Clicks
 * and double clicks arrive through OnCommand, which does nothing until DoDataExchange has stored
 * the dialog and the control ids. Add and Remove share Transfer: it offers each selected item to a
 * handler and deletes from the source the ones the handler reports as moved. The item's text and
 * data value travel together, and every path that changes a list or its selection ends in
 * UpdateButtons.
 */
#include "ui/MyListBoxPair.h"

#include <vector>

namespace {

// The selected items of a list, single or multiple selection, in ascending order.
std::vector<int> SelectedItems(CListBox& list)
{
    std::vector<int> items;
    if (!list.GetSafeHwnd())
        return items;
    // The style decides which messages apply: LB_GETSELCOUNT and LB_GETSELITEMS return an error on
    // a single-selection list.
    if (list.GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        int n = list.GetSelCount();
        if (n > 0) {
            items.resize(size_t(n));
            n = list.GetSelItems(n, items.data());
            // Shrinks to the number actually copied; an error result (negative) gives an empty
            // list.
            items.resize(size_t(n > 0 ? n : 0));
        }
    } else {
        int cur = list.GetCurSel();
        if (cur >= 0)
            items.push_back(cur);
    }
    return items;
}

void SelectOnly(CListBox& list, int nIndex)
{
    if (list.GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        // Index -1 addresses every item, so this clears the whole selection before the one item is
        // selected.
        list.SendMessage(LB_SETSEL, FALSE, -1);
        list.SendMessage(LB_SETSEL, TRUE, nIndex);
    } else {
        list.SetCurSel(nIndex);
    }
}

}  // namespace

int CMyListBoxPairTransferHandler::MoveItem(int, const CString& text, DWORD_PTR data)
{
    if (!m_pTarget || !m_pTarget->GetSafeHwnd())
        return 0;
    // A sorted list chooses the place itself, so only the returned index is valid for the data and
    // the selection. LB_ERR and LB_ERRSPACE are both negative and count as refused, which leaves
    // the item in the source list.
    int at = m_pTarget->AddString(text);
    if (at < 0)
        return 0;
    m_pTarget->SetItemData(at, data);
    SelectOnly(*m_pTarget, at);
    if (m_pPair)
        m_pPair->UpdateButtons();
    return 2;
}

CMyListBoxPair::CMyListBoxPair() = default;

void CMyListBoxPair::DoDataExchange(CDataExchange* pDX, UINT nIDLeft, UINT nIDRight, UINT nIDAdd, UINT nIDRemove,
                                    UINT nIDUp, UINT nIDDown)
{
    // The stored dialog pointer marks the pair as attached, so a later exchange, such as the one
    // on OK, neither attaches again nor refills the left list.
    if (m_pDlg || !pDX || !pDX->m_pDlgWnd)
        return;
    m_pDlg = pDX->m_pDlgWnd;
    m_nIDLeft = nIDLeft;
    m_nIDRight = nIDRight;
    m_nIDAdd = nIDAdd;
    m_nIDRemove = nIDRemove;
    m_nIDUp = nIDUp;
    m_nIDDown = nIDDown;
    DDX_Control(pDX, int(nIDLeft), m_left);
    DDX_Control(pDX, int(nIDRight), m_right);
    if (m_fillLeft)
        m_fillLeft(m_left);
    UpdateButtons();
}

BOOL CMyListBoxPair::OnCommand(WPARAM wParam, LPARAM)
{
    if (!m_pDlg)
        return FALSE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        if (id == m_nIDAdd) {
            AddSelected();
            return TRUE;
        }
        if (id == m_nIDRemove) {
            RemoveSelected();
            return TRUE;
        }
        if (id == m_nIDUp || id == m_nIDDown) {
            MoveSelected(id == m_nIDUp ? -1 : 1);
            return TRUE;
        }
    }
    if (id == m_nIDLeft || id == m_nIDRight) {
        if (code == LBN_SELCHANGE) {
            UpdateButtons();
            return TRUE;
        }
        if (code == LBN_DBLCLK) {
            // A double click on the left adds; on the right it edits the parameters when a
            // callback is set and an item is current, and otherwise removes.
            if (id == m_nIDLeft)
                AddSelected();
            else if (m_editParameters && m_right.GetCurSel() >= 0)
                m_editParameters(m_right, m_right.GetCurSel());
            else
                RemoveSelected();
            return TRUE;
        }
    }
    return FALSE;
}

void CMyListBoxPair::Transfer(CListBox& source, CListBox& target, CMyListBoxPairTransferHandler* pHandler)
{
    CMyListBoxPairTransferHandler plain(this, &target);
    CMyListBoxPairTransferHandler* handler = pHandler ? pHandler : &plain;
    std::vector<int> items = SelectedItems(source);
    // From the last, so that the indexes of the ones still to move stay right.
    int lowest = -1;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        CString text;
        source.GetText(*it, text);
        DWORD_PTR data = source.GetItemData(*it);
        if (handler->MoveItem(*it, text, data) == 2) {
            source.DeleteString(UINT(*it));
            // Indexes run downwards, so the last one moved is the lowest. The selection then falls
            // on the item that took its place, or on the new last item: moving 1 and 3 out of five
            // selects 1, moving only 4 selects 3.
            lowest = *it;
        }
    }
    if (lowest >= 0 && source.GetCount() > 0)
        SelectOnly(source, std::min(lowest, source.GetCount() - 1));
    UpdateButtons();
}

void CMyListBoxPair::AddSelected()
{
    Transfer(m_left, m_right, m_pLeftToRight);
}

void CMyListBoxPair::RemoveSelected()
{
    Transfer(m_right, m_left, m_pRightToLeft);
}

void CMyListBoxPair::MoveSelected(int nDelta)
{
    std::vector<int> items = SelectedItems(m_right);
    if (items.size() != 1)
        return;
    int from = items[0], to = from + nDelta;
    if (to < 0 || to >= m_right.GetCount())
        return;
    CString text;
    m_right.GetText(from, text);
    DWORD_PTR data = m_right.GetItemData(from);
    m_right.DeleteString(UINT(from));
    // The target index needs no correction for the deletion: moving 2 down in a list of five
    // leaves four items, and inserting at 3 puts it just behind the item that was at 3.
    int at = m_right.InsertString(to, text);
    m_right.SetItemData(at, data);
    SelectOnly(m_right, at);
    UpdateButtons();
}

void CMyListBoxPair::UpdateButtons()
{
    if (!m_pDlg || !m_pDlg->GetSafeHwnd())
        return;
    auto enable = [&](UINT id, bool on) {
        // A dialog may lack some of the buttons; an id without a control is skipped.
        if (HWND h = ::GetDlgItem(m_pDlg->GetSafeHwnd(), int(id)))
            ::EnableWindow(h, on);
    };
    std::vector<int> right = SelectedItems(m_right);
    enable(m_nIDAdd, !SelectedItems(m_left).empty());
    enable(m_nIDRemove, !right.empty());
    // Moving needs exactly one selected item with a neighbour on that side, the same limits that
    // MoveSelected checks.
    enable(m_nIDUp, right.size() == 1 && right[0] > 0);
    enable(m_nIDDown, right.size() == 1 && right[0] + 1 < m_right.GetCount());
}

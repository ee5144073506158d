#include "registers/window/RegIndexPopup.h"

#include "platform/window/Controls.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/RegIndex.h"
#include "registers/Reg.h"

#include <algorithm>

namespace {
RegIndexPopupOpener& Opener()
{
    static RegIndexPopupOpener opener;
    return opener;
}

BOOL IsExcluded(const CDWordArray* pExcluded, int nEntry)
{
    if (!pExcluded)
        return FALSE;
    for (INT_PTR i = 0; i < pExcluded->GetSize(); ++i)
        if (static_cast<int>(pExcluded->GetAt(i)) == nEntry)
            return TRUE;
    return FALSE;
}
}  // namespace

RegIndexPopupOpener SetRegIndexPopupOpener(RegIndexPopupOpener opener)
{
    RegIndexPopupOpener before = std::move(Opener());
    Opener() = std::move(opener);
    return before;
}

HWND OpenRegIndexPopup(const CRegIndexPopupRequest& request)
{
    if (Opener())
        return Opener()(request);
    auto* pPopup = new CRegIndexPlainPopup;
    if (!pPopup->Open(request)) {
        // A popup whose window was never made deletes nothing by itself.
        if (!pPopup->GetSafeHwnd())
            delete pPopup;
        return nullptr;
    }
    return pPopup->GetSafeHwnd();
}

// ---- The plain list ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRegIndexPlainPopup, CPopupWnd)

BEGIN_MESSAGE_MAP(CRegIndexPlainPopup::CList, CListBox)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CRegIndexPlainPopup::Open(const CRegIndexPopupRequest& request)
{
    CRegIndex* pIndex = request.pIndex;
    if (!pIndex || !request.pOwner)
        return FALSE;
    CReg* pReg = pIndex->m_pReg;
    CStringArray names;
    for (int i = 0; i < pIndex->GetCount(); ++i) {
        const int nEntry = pIndex->GetEntryAt(i);
        if (IsExcluded(request.pExcluded, nEntry))
            continue;
        m_entries.push_back(nEntry);
        names.Add(pReg ? pReg->GetEntName(nEntry) : CString());
    }
    if (m_entries.empty())
        return FALSE;

    constexpr int kBorder = 2, kRowFallback = 16;
    const int cx = std::max(request.nWidth, 80);
    RECT place{};
    PlacePopupRectOnScreen(place, request.ptAnchor.x, request.ptAnchor.y, request.ptAnchor.x, request.ptAnchor.y, cx,
                           std::max(request.nMaxHeight, 40));
    if (!CreatePopup(request.pOwner, place, WS_POPUP | WS_BORDER))
        return FALSE;
    m_list.m_pPopup = this;
    CRect client;
    GetClientRect(&client);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, client, this,
                       IDC_POPUP_LIST))
        return FALSE;
    if (CFont* pFont = GetToolkitFont())
        m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->m_hObject), FALSE);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_list.AddString(names[i]);

    // As tall as the rows need, no taller than asked.
    int rowHeight = static_cast<int>(m_list.SendMessage(LB_GETITEMHEIGHT, 0));
    if (rowHeight <= 0)
        rowHeight = kRowFallback;
    const int cy = std::min(std::max(request.nMaxHeight, 40), rowHeight * GetRowCount() + 2 * kBorder + 2);
    PlacePopupRectOnScreen(place, request.ptAnchor.x, request.ptAnchor.y, request.ptAnchor.x, request.ptAnchor.y, cx,
                           cy);
    MoveWindow(&place);
    GetClientRect(&client);
    m_list.MoveWindow(&client);

    int nRow = 0;
    for (int i = 0; i < GetRowCount(); ++i)
        if (m_entries[static_cast<size_t>(i)] == request.nInitialEntry)
            nRow = i;
    SelectRow(nRow);
    m_list.SetFocus();
    if (request.nFirstChar)
        AppendFindChar(request.nFirstChar);
    return TRUE;
}

int CRegIndexPlainPopup::GetSelectedEntry() const
{
    const int nRow = m_list.GetSafeHwnd() ? m_list.GetCurSel() : -1;
    return nRow >= 0 && nRow < GetRowCount() ? m_entries[static_cast<size_t>(nRow)] : ENTRY_NONE;
}

void CRegIndexPlainPopup::SelectRow(int nRow)
{
    if (m_list.GetSafeHwnd() && nRow >= 0 && nRow < GetRowCount())
        m_list.SetCurSel(nRow);
}

void CRegIndexPlainPopup::AppendFindChar(UINT nChar)
{
    if (nChar < ' ')
        return;
    const CString find = m_strFind + static_cast<char>(nChar);
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString text;
        m_list.GetText(i, text);
        if (text.Left(find.GetLength()).CompareNoCase(find) == 0) {
            m_strFind = find;
            SelectRow(i);
            return;
        }
    }
    ::MessageBeep(0);
}

void CRegIndexPlainPopup::OnPopupAccept()
{
    const int nEntry = GetSelectedEntry();
    if (nEntry == ENTRY_NONE) {
        OnPopupCancel();
        return;
    }
    NotifyOwnerAccepted(0, nEntry);
    Accept();
}

BOOL CRegIndexPlainPopup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_POPUP_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnPopupAccept();
        return TRUE;
    }
    return CPopupWnd::OnCommand(wParam, lParam);
}

void CRegIndexPlainPopup::CList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pPopup && m_pPopup->HandlePopupKey(nChar))
        return;
    if ((nChar == VK_BACK || nChar == VK_DELETE) && m_pPopup && !m_pPopup->m_strFind.IsEmpty()) {
        m_pPopup->m_strFind.Delete(m_pPopup->m_strFind.GetLength() - 1);
        return;
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CRegIndexPlainPopup::CList::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pPopup && nChar >= ' ') {
        m_pPopup->AppendFindChar(nChar);
        return;
    }
    CListBox::OnChar(nChar, nRepCnt, nFlags);
}

void CRegIndexPlainPopup::CList::OnLButtonUp(UINT nFlags, CPoint point)
{
    CListBox::OnLButtonUp(nFlags, point);
    if (m_pPopup && GetCurSel() >= 0)
        m_pPopup->OnPopupAccept();
}

void CRegIndexPlainPopup::CList::OnKillFocus(CWnd* pNewWnd)
{
    CListBox::OnKillFocus(pNewWnd);
    if (m_pPopup)
        m_pPopup->HandleFocusMovedTo(pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr);
}

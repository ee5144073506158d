/*
 * Lists the records of an index as formatted lines of text, with type-ahead search on the index's
 * first sort key, and offers the same list as a popup for picking one record. The base list knows
 * the selected row while m_nSelectedEnt holds the selected record: Refresh goes from record to
 * row, SyncSelectedEnt from row to record. SetIndex prepares the data only, so LayoutRows or
 * Refresh must follow before the window shows it. Drawing also measures: a row that needs wider
 * columns or a wider window posts a message, and the handler makes the change after the paint.
 */
#include "registers/window/RegIndexListWnd.h"

#include "platform/gdi/DC.h"
#include "platform/window/Clipboard.h"

#include "foundation/CharTables.h"
#include "foundation/UserFeedback.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "ui/Cmd.h"

#include <algorithm>

namespace {

// Marks a line without a colour of its own. RGB values have a zero top byte, so no real colour
// equals it.
constexpr COLORREF kAutomatic = 0xFF000000u;

int TextWidth(CDC* pDC, const CString& text)
{
    return text.IsEmpty() ? 0 : int(pDC->GetTextExtent(text).cx);
}

// Draws runs of text opaque from left to right; the highlighted run swaps the colours.
class CRunPainter {
public:
    CRunPainter(CDC* pDC, const CRect& row, COLORREF crText, COLORREF crBackground)
        : m_pDC(pDC), m_row(row), m_crText(crText), m_crBackground(crBackground), m_x(row.left)
    {
        TEXTMETRIC tm{};
        pDC->GetTextMetrics(&tm);
        // Centres the text in the row: a 20 pixel row with 16 pixel text starts it 2 pixels down.
        m_y = row.top + (row.Height() - int(tm.tmHeight)) / 2;
    }
    // The part's text from nOffset of the line, with the line's highlight range.
    void DrawPart(const CString& line, int nOffset, int nLength, int nHighStart, int nHighLength)
    {
        // Clamping the highlight to the part lets one range serve a line drawn in several parts.
        // For a part at 5 of length 6 and a highlight at 3 of length 4, hiFrom is 5 and hiTo is 7:
        // 5 to 7 is drawn inverse and 7 to 11 plain. A negative start gives an empty highlight,
        // and the last run draws the whole part.
        const int end = nOffset + nLength;
        const int hiFrom = std::clamp(nHighStart, nOffset, end);
        const int hiTo = nHighStart < 0 ? hiFrom : std::clamp(nHighStart + nHighLength, nOffset, end);
        Run(line.Mid(nOffset, hiFrom - nOffset), FALSE);
        Run(line.Mid(hiFrom, hiTo - hiFrom), TRUE);
        Run(line.Mid(hiTo, end - hiTo), FALSE);
    }
    void Fill(int cx)
    {
        if (cx <= 0)
            return;
        m_pDC->FillSolidRect(m_x, m_row.top, cx, m_row.Height(), m_crBackground);
        m_x += cx;
    }
    // The rest of the row in the background.
    void FillToEnd()
    {
        if (m_x < m_row.right)
            m_pDC->FillSolidRect(m_x, m_row.top, m_row.right - m_x, m_row.Height(), m_crBackground);
    }
    int GetX() const { return m_x; }

private:
    void Run(const CString& text, BOOL bInverse)
    {
        if (text.IsEmpty())
            return;
        const int cx = TextWidth(m_pDC, text);
        m_pDC->SetTextColor(bInverse ? m_crBackground : m_crText);
        m_pDC->SetBkColor(bInverse ? m_crText : m_crBackground);
        // The opaque rectangle paints the run's background over the full row height, so the row
        // needs no erasing first. The position advances even past the right edge, which is how
        // DrawRow learns the width a line needs.
        const CRect r(m_x, m_row.top, m_x + cx, m_row.bottom);
        m_pDC->ExtTextOut(m_x, m_y, ETO_OPAQUE | ETO_CLIPPED, &r, text, UINT(text.GetLength()), nullptr);
        m_x += cx;
    }

    CDC* m_pDC;
    CRect m_row;
    COLORREF m_crText;
    COLORREF m_crBackground;
    int m_x;
    int m_y = 0;
};

}  // namespace

// ---- The list window ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRegIndexListWnd, CListWnd)

BEGIN_MESSAGE_MAP(CRegIndexListWnd, CListWnd)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(CRegIndexListWnd::WM_WIDEN_NOW, &CRegIndexListWnd::OnWidenNow)
    ON_MESSAGE(CRegIndexListWnd::WM_REDRAW_COLUMNS, &CRegIndexListWnd::OnRedrawColumns)
END_MESSAGE_MAP()

CRegIndexListWnd::CRegIndexListWnd() = default;
CRegIndexListWnd::~CRegIndexListWnd() = default;

// Returns TRUE when a record could be selected, FALSE without an index or when it has no record
// outside the excluded ones. It doesn't touch the window, so it can run before the window exists,
// as the popup's constructor does.
BOOL CRegIndexListWnd::SetIndex(CRegIndex* pIndex, int nInitialEntry, const CDWordArray* pExcluded)
{
    m_pIndex = pIndex;
    m_bUseOwnColumns = FALSE;
    m_ownColumns.RemoveAll();
    m_excluded.clear();
    m_nSelectedEnt = ENTRY_NONE;
    if (pExcluded) {
        for (INT_PTR i = 0; i < pExcluded->GetSize(); ++i)
            m_excluded.push_back(static_cast<int>(pExcluded->GetAt(i)));
        // IsExcluded uses a binary search, which needs this order.
        std::sort(m_excluded.begin(), m_excluded.end());
    }
    if (!pIndex)
        return FALSE;
    // An index named in the register's popup list, compared without regard to case, shows the
    // register's popup columns less those the index excludes. Other indexes show their own
    // columns.
    if (CReg* pReg = pIndex->m_pReg) {
        for (INT_PTR i = 0; i < pReg->m_popupIndexNames.GetSize(); ++i) {
            if (pReg->m_popupIndexNames[i].CompareNoCase(pIndex->GetName()) == 0) {
                m_bUseOwnColumns = TRUE;
                m_ownColumns.Copy(pReg->m_popupColumns);
                m_ownColumns.RemoveItems(pIndex->m_excludedColumns);
                break;
            }
        }
    }
    m_format.Build(*pIndex, m_bUseOwnColumns ? m_ownColumns : pIndex->m_columns, m_bFirstColumnOnly);

    // The wanted record wins if it is in the index and not excluded, otherwise the first record
    // not excluded. With records 7, 3, 9 and 7 both wanted and excluded, 3 is selected.
    const int nInitialRow = IsExcluded(nInitialEntry) ? -1 : RowOfEntry(nInitialEntry);
    if (nInitialRow >= 0) {
        m_nSelectedEnt = nInitialEntry;
    } else {
        for (int row = 0; row < pIndex->GetCount(); ++row) {
            if (!IsExcluded(pIndex->GetEntryAt(row))) {
                m_nSelectedEnt = pIndex->GetEntryAt(row);
                break;
            }
        }
    }
    return m_nSelectedEnt != ENTRY_NONE;
}

BOOL CRegIndexListWnd::IsExcluded(int nEntry) const
{
    return std::binary_search(m_excluded.begin(), m_excluded.end(), nEntry);
}

// Gives ENTRY_NONE for a row outside the index, including the -1 of an empty selection, so callers
// can pass GetCurSel unchecked.
int CRegIndexListWnd::EntryAtRow(int nRow) const
{
    return m_pIndex && nRow >= 0 && nRow < m_pIndex->GetCount() ? m_pIndex->GetEntryAt(nRow) : ENTRY_NONE;
}

int CRegIndexListWnd::RowOfEntry(int nEntry) const
{
    return m_pIndex && IsEntryNo(nEntry) ? m_pIndex->FindEnt(nEntry) : -1;
}

// The count is set before the selection, which must refer to an existing row. Finding the row
// again from the record keeps the same record selected when its row has moved; a record no longer
// in the index leaves no row selected.
void CRegIndexListWnd::Refresh()
{
    SetItemCount(m_pIndex ? m_pIndex->GetCount() : 0);
    SetCurSel(RowOfEntry(m_nSelectedEnt));
    if (GetCurSel() >= 0)
        EnsureSelVisible(FALSE);
    InvalidateAll();
}

void CRegIndexListWnd::LayoutRows()
{
    CRect client;
    GetClientRect(&client);
    // The row height is kept at 1 or more even if the font reports no height.
    SetExtents(client.Width(), std::max(1, int(GetToolkitTextMetrics().tmHeight)));
    Refresh();
}

void CRegIndexListWnd::SyncSelectedEnt()
{
    m_nSelectedEnt = EntryAtRow(GetCurSel());
}

// The record is updated first, so a parent that asks for the selected record while being notified
// gets the new one.
void CRegIndexListWnd::NotifyParent()
{
    SyncSelectedEnt();
    CListWnd::NotifyParent();
}

// Checks the exclusion list only, not whether the row exists.
BOOL CRegIndexListWnd::IsRowSelectable(int nRow)
{
    return !IsExcluded(EntryAtRow(nRow));
}

BOOL CRegIndexListWnd::CanChangeSelection(CString& strReason)
{
    if (m_bDesignLock && DocFormDesignModeFlag) {
        strReason = "You need to finish designing the form before you can change the selected record";
        return FALSE;
    }
    return TRUE;
}

// ---- Type-ahead ------------------------------------------------------------------------------------

void CRegIndexListWnd::FindText(const CString& text)
{
    // Type-ahead works only when the index is sorted first by a text field. Otherwise the call
    // returns without a beep and leaves the search text as it was.
    if (!m_pIndex || !m_pIndex->m_pReg || m_pIndex->m_compareData.GetKeyCount() == 0)
        return;
    const EField field = m_pIndex->m_compareData.GetKey(0).GetField();
    const CFieldArray& textFields = m_pIndex->m_pReg->GetConfig()->m_textFields;
    if (std::find(textFields.GetData(), textFields.GetData() + textFields.GetSize(), field) ==
        textFields.GetData() + textFields.GetSize())
        return;
    CEntMatchData search;
    auto* pCondition = new CTextFieldMatchData(field, fcond_specific);
    pCondition->m_nFlags = MT_LEFT | MT_NOCASE;
    pCondition->m_strPattern = text;
    search.AddCondition(pCondition);
    // Excluded rows are passed over by searching again from the row after each: with matches in
    // rows 4 and 6 and row 4 excluded, the second search starts at 5 and finds 6.
    int row = m_pIndex->FindMatch(search, 0, ENTRY_NONE);
    while (row >= 0 && !IsRowSelectable(row))
        row = m_pIndex->FindMatch(search, row + 1, ENTRY_NONE);
    // The user is asked only once a row has been found. On failure m_strFind keeps its old value,
    // so a mistyped character is not added to it.
    if (row < 0 || !AskChangeSelection()) {
        UserBeep();
        return;
    }
    // GetRowLine highlights this text in the selected row, so it is stored before the redraw.
    // NotifyParent then brings m_nSelectedEnt in line with the new row.
    m_strFind = text;
    SetCurSel(row);
    EnsureSelVisible(FALSE);
    InvalidateAll(FALSE);
    NotifyParent();
}

void CRegIndexListWnd::AppendFindChar(UINT nChar)
{
    // Extends a copy, because FindText takes the longer text over only if it finds a record.
    CString text = m_strFind;
    if (nChar < 0x80) {
        text += static_cast<char>(nChar);
    } else {
        // The character as UTF-8.
        char buf[5] = {};
        // The lead byte carries the top bits and each following byte six more: 0xE9 becomes 0xC3
        // 0xA9. The longest form takes four bytes, and the fifth element of buf stays zero to end
        // the string.
        if (nChar < 0x800) {
            buf[0] = char(0xC0 | (nChar >> 6));
            buf[1] = char(0x80 | (nChar & 0x3F));
        } else if (nChar < 0x10000) {
            buf[0] = char(0xE0 | (nChar >> 12));
            buf[1] = char(0x80 | ((nChar >> 6) & 0x3F));
            buf[2] = char(0x80 | (nChar & 0x3F));
        } else {
            buf[0] = char(0xF0 | (nChar >> 18));
            buf[1] = char(0x80 | ((nChar >> 12) & 0x3F));
            buf[2] = char(0x80 | ((nChar >> 6) & 0x3F));
            buf[3] = char(0x80 | (nChar & 0x3F));
        }
        text += buf;
    }
    FindText(text);
}

void CRegIndexListWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Control characters and 0x7F go to the base list. Backspace shortens the search text in
    // OnKeyDown, so it must not be added here as a character.
    if (nChar >= ' ' && nChar != 0x7F)
        AppendFindChar(nChar);
    else
        CListWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CRegIndexListWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Pasted text replaces the search text instead of extending it.
    if (nChar == 'V' && ::GetKeyState(VK_CONTROL) < 0) {
        CString text;
        if (AfxGetClipboardText(text) && !text.IsEmpty())
            FindText(text);
        else
            UserBeep();
        return;
    }
    // Both keys shorten the search text without searching again: the selection stays and only the
    // highlight shrinks. The key then still goes to the base list.
    if (nChar == VK_BACK || nChar == VK_DELETE) {
        if (!m_strFind.IsEmpty()) {
            // The last character, not the last byte.
            int cut = m_strFind.GetLength() - 1;
            // UTF-8 continuation bytes have the form 10xxxxxx. For the bytes 61 C3 A9 cut starts
            // at 2, steps back over A9 to C3 and leaves just 61.
            while (cut > 0 && (static_cast<unsigned char>(m_strFind[cut]) & 0xC0) == 0x80)
                --cut;
            m_strFind = m_strFind.Left(cut);
            InvalidateAll(FALSE);
        }
    }
    CListWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---- Drawing ---------------------------------------------------------------------------------------

void CRegIndexListWnd::GetRowLine(int nRow, BOOL bSelected, CRegIndexRowLine& out) const
{
    const int nEntry = EntryAtRow(nRow);
    // This test also covers a null index, for which EntryAtRow gives ENTRY_NONE, so m_pIndex can
    // be used after it.
    if (nEntry == ENTRY_NONE || !m_pIndex->m_pReg) {
        out = CRegIndexRowLine();
        return;
    }
    m_format.FormatLine(*m_pIndex->m_pReg, nEntry, m_bTabbedColumns, bSelected ? m_strFind : CString(), out);
}

void CRegIndexListWnd::OnBeginPaint(CDC* pDC)
{
    // Text is measured as well as drawn during the paint, so the font has to be in place before
    // the first row. OnEndPaint puts the old one back.
    m_pSavedFont = pDC->SelectObject(GetToolkitFont());
}

void CRegIndexListWnd::OnEndPaint(CDC* pDC)
{
    if (m_pSavedFont)
        pDC->SelectObject(m_pSavedFont);
    m_pSavedFont = nullptr;
}

void CRegIndexListWnd::DrawRow(CDC* pDC, const CRect& rect, int nRow, BOOL bSelected)
{
    CListRowColours colours = GetRowColours(nRow, bSelected);
    CRegIndexRowLine line;
    GetRowLine(nRow, bSelected, line);
    // The line's own colour applies only where the row can be chosen. Excluded rows and a disabled
    // window keep the text colour from GetRowColours.
    if (line.crText != kAutomatic && IsRowSelectable(nRow) && IsWindowEnabled())
        colours.text = line.crText;
    CRunPainter painter(pDC, rect, colours.text, colours.background);

    if (!m_bTabbedColumns) {
        painter.DrawPart(line.text, 0, line.text.GetLength(), line.nHighlightStart, line.nHighlightLength);
    } else {
        // At most ten parts: a tenth tab and what follows it are dropped.
        std::vector<std::pair<int, int>> parts;  // offset, length
        int start = 0;
        // Splits at the tabs: "12", a tab and "Smith" give the parts (0, 2) and (3, 5). A line
        // without tabs is a single part.
        while (static_cast<int>(parts.size()) < nMaxTabbedColumns) {
            const int tab = line.text.Find('\t', start);
            const int end = tab < 0 ? line.text.GetLength() : tab;
            parts.emplace_back(start, end - start);
            if (tab < 0)
                break;
            start = tab + 1;
        }
        const int cxGap = TextWidth(pDC, "M");
        for (size_t i = 0; i < parts.size(); ++i) {
            const int xStart = painter.GetX();
            painter.DrawPart(line.text, parts[i].first, parts[i].second, line.nHighlightStart, line.nHighlightLength);
            if (i + 1 == parts.size())
                break;
            const int cx = painter.GetX() - xStart;
            // DrawRow only ever widens a column. With a stored width of 40, a cell of 30 is padded
            // by 10, while one of 55 raises the width to 55. Rows painted earlier then no longer
            // line up, so one posted message redraws them all; the flag stops further rows from
            // posting more. The last part needs no width, as nothing follows it.
            if (cx > m_columnWidths[i]) {
                m_columnWidths[i] = cx;
                if (!m_bRedrawPending) {
                    m_bRedrawPending = TRUE;
                    PostMessage(WM_REDRAW_COLUMNS);
                }
            } else {
                painter.Fill(m_columnWidths[i] - cx);
            }
            painter.Fill(cxGap);
        }
    }
    const int cxDrawn = painter.GetX() - rect.left;
    painter.FillToEnd();
    if (m_bWidenToFit && cxDrawn > rect.Width()) {
        // Only the first row that is too wide posts the message, and later ones just raise the
        // amount: rows 12 and 30 pixels too wide lead to one widening by 30.
        const bool bNone = m_nPendingWidening == 0;
        m_nPendingWidening = std::max(m_nPendingWidening, cxDrawn - rect.Width());
        if (bNone)
            PostMessage(WM_WIDEN_NOW);
    }
}

LRESULT CRegIndexListWnd::OnWidenNow(WPARAM, LPARAM)
{
    const int cx = m_nPendingWidening;
    // Cleared before the resize, so that the repaint can ask for more width.
    m_nPendingWidening = 0;
    if (cx <= 0 || !GetSafeHwnd())
        return 0;
    const BOOL bChild = (GetStyle() & WS_CHILD) != 0;
    // A popup grows from the rectangle it was last given, a child window from where it is now.
    CRect window = m_rcPlaced;
    if (bChild || window.IsRectEmpty())
        GetWindowRect(&window);
    window.right += cx;
    RECT work{};
    if (!GetMonitorWorkAreaFromRect(window, &work))
        GetWorkArea(&work);
    // Past the right edge of the work area the window moves left at its full width: 900 to 1300
    // with an edge at 1200 becomes 800 to 1200. The right side is adjusted first because it needs
    // the old left. Left stops at 0, even if the window then still passes the edge.
    if (window.right > work.right) {
        const int left = std::max(0, int(window.left) - int(window.right - work.right));
        window.right -= window.left - left;
        window.left = left;
    }
    // MoveWindow takes screen coordinates for a popup but the parent's client coordinates for a
    // child.
    if (!bChild)
        m_rcPlaced = window;
    else if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&window);
    MoveWindow(&window);
    CRect client;
    GetClientRect(&client);
    SetExtents(client.Width(), GetRowHeight());
    InvalidateAll();
    return 0;
}

LRESULT CRegIndexListWnd::OnRedrawColumns(WPARAM, LPARAM)
{
    // Cleared before the redraw, so a still wider cell found there can post again.
    m_bRedrawPending = FALSE;
    InvalidateAll();
    return 0;
}

// ---- The popup -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRegIndexPopupWnd, CRegIndexListWnd)

BEGIN_MESSAGE_MAP(CRegIndexPopupWnd, CRegIndexListWnd)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRegIndexPopupWnd::CRegIndexPopupWnd(CWnd* pOwner, POINT ptAnchor, int nAnchorWidth, int nMaxHeight, CRegIndex* pIndex,
                                     int nInitialEntry, const CDWordArray* pExcluded, UINT nFirstChar,
                                     BOOL bFirstColumnOnly)
{
    // These settings come before SetIndex, which builds the line format from m_bFirstColumnOnly.
    m_bWidenToFit = TRUE;
    m_bTabbedColumns = TRUE;
    m_bFirstColumnOnly = bFirstColumnOnly;
    m_bAlternateShading = FALSE;
    m_hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    SetIndex(pIndex, nInitialEntry, pExcluded);

    const int cyRow = std::max(1, int(GetToolkitTextMetrics().tmHeight));
    // Only whole rows count: a limit of 100 with 16 pixel rows allows 6, or fewer if the index is
    // shorter. The window is still one row high when there are none.
    const int nRows = std::min(std::max(nMaxHeight, 0) / cyRow, pIndex ? pIndex->GetCount() : 0);
    const DWORD dwStyle = WS_POPUP | WS_VISIBLE | WS_BORDER;
    CRect window(0, 0, std::max(nAnchorWidth, 1), std::max(nRows, 1) * cyRow);
    // Adds the border, so that the client area keeps the full height of its rows.
    AdjustWindowRectEx(&window, dwStyle, FALSE, WS_EX_TOOLWINDOW);
    RECT place{};
    PlacePopupRectOnScreen(place, ptAnchor.x, ptAnchor.y, ptAnchor.x, ptAnchor.y, std::max(nAnchorWidth, 1),
                           window.Height());
    if (!CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_DBLCLKS | CS_SAVEBITS), "", dwStyle, place, pOwner, 0))
        return;
    // OnWidenNow widens from this rectangle.
    m_rcPlaced = place;
    LayoutRows();
    UpdateWindow();
    SetFocus();
    // The search selects and scrolls to a row, so the rows must have been laid out by now.
    if (nFirstChar)
        AppendFindChar(nFirstChar);
}

CRegIndexPopupWnd::~CRegIndexPopupWnd() = default;

void CRegIndexPopupWnd::OnPopupAccept()
{
    // The owner gets the record number before Accept, because this object and its selection go
    // when the window is destroyed.
    NotifyOwnerAccepted(0, static_cast<LPARAM>(GetSelectedEnt()));
    Accept();
}

void CRegIndexPopupWnd::OnActivate(UINT, int)
{
    OnPopupAccept();
}

BOOL CRegIndexPopupWnd::PreTranslateMessage(MSG* pMsg)
{
    // Enter, Esc and Ctrl+Break belong to the popup, not to a dialog below it.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && HandlePopupKey(UINT(pMsg->wParam)))
        return TRUE;
    return CRegIndexListWnd::PreTranslateMessage(pMsg);
}

void CRegIndexPopupWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Also catches popup keys that arrive without passing through PreTranslateMessage; the rest go
    // on to type-ahead and the list.
    if (!HandlePopupKey(nChar))
        CRegIndexListWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CRegIndexPopupWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRegIndexListWnd::OnLButtonDown(nFlags, point);
    // Read after the base class has handled the press, so it is the row selected by it.
    m_nRowAtButtonDown = GetCurSel();
}

void CRegIndexPopupWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRegIndexListWnd::OnLButtonUp(nFlags, point);
    // A click accepts only if the selection is the same at press and release; if it has moved in
    // between, the popup stays open. The row is reset before accepting, so a stray second release
    // does nothing.
    if (m_nRowAtButtonDown >= 0 && GetCurSel() == m_nRowAtButtonDown) {
        m_nRowAtButtonDown = -1;
        OnPopupAccept();
    }
}

void CRegIndexPopupWnd::OnKillFocus(CWnd* pNewWnd)
{
    CRegIndexListWnd::OnKillFocus(pNewWnd);
    // Passes null when no window is reported as taking the focus.
    HandleFocusMovedTo(pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr);
}

void CRegIndexPopupWnd::OnDestroy()
{
    PopupDestroyed();
    CRegIndexListWnd::OnDestroy();
}

void CRegIndexPopupWnd::PostNcDestroy()
{
    // The popup owns itself, so it must be created with new, and no pointer to it may be used once
    // its window is gone.
    delete this;
}

// The column list. Map: the remembered extents, columns and their widths, the header and
// bottom bands, rows and cells, cell text with "...", resizing a column, cell mode.
#include "ui/lists/ColumnListWnd.h"

#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include "ui/lists/ListWndPrefs.h"
#include "ui/lists/NamedExtents.h"
#include "ui/lists/ToolkitCursors.h"

#include <algorithm>

namespace {

// Created on first use and shared by the column lists of the process, so lists that use the same
// key share one remembered value.
CNamedExtents& listExtents()
{
    static CNamedExtents e("ListWindows");
    return e;
}

// The byte length of the first n characters of a UTF-8 text.
int PrefixBytes(const CString& text, int nChars)
{
    return Utf8PrefixBytes(text.GetString(), text.GetLength(), nChars);
}

// A prefix of no bytes has width 0 and is not measured, which the shortening loop in DrawCellText
// relies on when it gets down to no characters.
int TextWidth(CDC* pDC, const CString& text, int bytes)
{
    return bytes > 0 ? int(pDC->GetTextExtent(text, bytes).cx) : 0;
}

}  // namespace

// ---- Remembered extents -------------------------------------------------------------------

int GetListWindowExtent(LPCTSTR lpszKey)
{
    return listExtents().Get(lpszKey);
}

void SetListWindowExtent(LPCTSTR lpszKey, int nValue)
{
    listExtents().Set(lpszKey, nValue);
}

BOOL ExchangeListWindowSettings(BOOL bLoad)
{
    return listExtents().Exchange(bLoad);
}

// ---- Columns ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CColumnListWnd, CListWnd)

BEGIN_MESSAGE_MAP(CColumnListWnd, CListWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CColumnListWnd::CColumnListWnd() = default;
CColumnListWnd::~CColumnListWnd() = default;

// Only records the column and returns its index; RecalcColumnWidths must run afterwards to give it
// a place and a width. A positive nWidthSpec counts average characters, a negative one is a width
// in pixels, and 0 asks for no minimum.
int CColumnListWnd::AddColumn(LPCTSTR lpszCaption, int nWidthSpec, int nLineHeight, LPCTSTR lpszKey, int nFlags)
{
    auto c = std::make_unique<CColumnListWndElt>();
    c->m_strCaption = lpszCaption ? lpszCaption : "";
    c->m_nWidthSpec = nWidthSpec;
    c->m_strKey = lpszKey ? lpszKey : "";
    c->m_nFlags = nFlags;
    // A line height of 0 is derived from the toolkit font: a text height of 16 with an internal
    // leading of 3 gives 16 + 1 = 17.
    if (nLineHeight == 0) {
        const TEXTMETRIC& tm = GetToolkitTextMetrics();
        nLineHeight = std::max(1, int(tm.tmHeight + tm.tmInternalLeading / 2));
    }
    c->m_nLineHeight = nLineHeight;
    m_columns.push_back(std::move(c));
    return int(m_columns.size()) - 1;
}

void CColumnListWnd::RemoveAllColumns()
{
    m_columns.clear();
    m_nHeaderHeight = 0;
    m_nBottomMargin = 2;
    m_nCurColumn = m_bCellMode ? 0 : -1;
}

// Measures in the normal toolkit font on a memory DC, so no window is needed. The old font goes
// back in before the DC is destroyed, since a font must not stay selected there. A width of 0 in
// m_cxEllipsis means that this has not run yet.
int CColumnListWnd::MeasureEllipsis()
{
    m_strEllipsis = "...";
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(GetToolkitFont());
    m_cxEllipsis = int(dc.GetTextExtent(m_strEllipsis).cx);
    dc.SelectObject(old);
    return m_cxEllipsis;
}

// Lays out the columns from left to right. A remembered width is taken as it is; other columns get
// a width from their caption and spec, and then a part of the room left over. The current column
// and the horizontal scroll position start afresh, because the old ones belong to the old layout.
void CColumnListWnd::RecalcColumnWidths()
{
    MeasureEllipsis();
    const int n = GetColumnCount();
    const int avgChar = std::max(1, int(GetToolkitTextMetrics().tmAveCharWidth));
    // 0 stands for no remembered width, which is also the case for a column without a key. Only
    // these columns take part in sharing out spare room below.
    std::vector<int> remembered(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        remembered[size_t(i)] =
            m_columns[size_t(i)]->m_strKey.IsEmpty() ? 0 : GetListWindowExtent(m_columns[size_t(i)]->m_strKey);

    // The width the rows will have: without the vertical bar's room when they need the bar.
    int clientWidth = 0;
    if (GetSafeHwnd()) {
        const CSize client = GetTrueClientSize(this);
        int lineHeight = 15;
        for (const auto& c : m_columns)
            lineHeight = std::max(lineHeight, c->m_nLineHeight);
        const int rowsArea = int(client.cy) - GetHeaderHeight() - m_nBottomMargin;
        clientWidth = int(client.cx);
        // 20 rows of 17 pixels need 340; in an area of 300 the vertical bar will appear, so its
        // width is taken off now. The product is formed in 64 bits because a large row count could
        // overflow an int.
        if (static_cast<long long>(m_nRowCount) * lineHeight > rowsArea)
            clientWidth -= int(GetScrollBarSizes(this).cx);
    }
    // The share limits what a caption may claim, so that one long caption cannot push the other
    // columns out of view. Without a window there is no client width to divide, and ten average
    // characters are used.
    int share = 10 * avgChar;
    if (clientWidth > 0)
        share = n >= 2 ? clientWidth / n : clientWidth;

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Captions are painted in the bold font, so they must be measured in it as well.
    CFont* old = dc.SelectObject(GetToolkitBoldFont());
    int x = 0;
    int rowHeight = 0;
    for (int i = 0; i < n; ++i) {
        CColumnListWndElt& c = *m_columns[size_t(i)];
        c.m_nLeftPad = i == 0 ? 1 : 2;
        c.m_nRightPad = i == n - 1 ? 2 : 1;
        if (remembered[size_t(i)] > 0) {
            c.m_nWidth = remembered[size_t(i)];
        } else {
            const int caption = int(dc.GetTextExtent(c.m_strCaption).cx);
            // With an average character of 6 pixels, a spec of 12 asks for 72 pixels, while -80
            // asks for 80 pixels whatever the font.
            const int spec = c.m_nWidthSpec > 0 ? c.m_nWidthSpec * avgChar : (c.m_nWidthSpec < 0 ? -c.m_nWidthSpec : 0);
            // The spec is a minimum: a caption of 50 within a share of 100 gives 60, which a spec
            // of 72 raises to 72.
            c.m_nWidth = std::max(std::min(caption, share) + 10, spec);
        }
        // m_nLeft is where the content starts, after the left pad and without scrolling. If the
        // first of several columns is 60 wide, it starts at 1 and ends with its right pad at 62,
        // so the next one, with a left pad of 2, starts at 64.
        c.m_nLeft = x + c.m_nLeftPad;
        x += c.m_nLeftPad + c.m_nWidth + c.m_nRightPad;
        rowHeight = std::max(rowHeight, c.m_nLineHeight);
    }
    dc.SelectObject(old);
    // A row height remembered under the list's key can raise the height but not lower it below
    // what the columns need.
    if (!m_strListKey.IsEmpty())
        rowHeight = std::max(rowHeight, GetListWindowExtent(m_strListKey));

    // The spare room goes to the columns without a remembered width, by their width specs.
    if (GetSafeHwnd() && x < clientWidth) {
        const int spare = clientWidth - x;
        int k = 0, withSpec = 0;
        long long c = 0;
        for (int i = 0; i < n; ++i) {
            if (remembered[size_t(i)] > 0)
                continue;
            ++k;
            if (m_columns[size_t(i)]->m_nWidthSpec > 0) {
                ++withSpec;
                c += m_columns[size_t(i)]->m_nWidthSpec;
            }
        }
        if (k > 0) {
            if (withSpec < k) {
                // Columns without a positive spec count with the average weight of the others.
                // Specs of 10 and 20 and one column without a spec give c = 30 + 30 * 1 / 2 = 45,
                // and c / k = 15 is the weight of the third.
                if (withSpec > 0)
                    c += c * (k - withSpec) / withSpec;
                else
                    c = k;
            }
            // 100 spare pixels over a weight of 45 make 2 pixels per unit, so those columns grow
            // by 20, 40 and 30 and 10 pixels stay unused. If the weights exceed the spare pixels
            // the unit is still 1, and the columns on the left are served first until nothing is
            // left.
            const long long unit = std::max(1LL, spare / std::max(1LL, c));
            int left = spare;
            int shift = 0;
            for (int i = 0; i < n; ++i) {
                CColumnListWndElt& col = *m_columns[size_t(i)];
                // Done before the test below, because a column with a remembered width does not
                // grow but must still move along with the growth to its left.
                col.m_nLeft += shift;
                if (remembered[size_t(i)] > 0 || left <= 0)
                    continue;
                const long long weight = col.m_nWidthSpec > 0 ? col.m_nWidthSpec : c / k;
                const int add = int(std::min<long long>(unit * weight, left));
                if (add <= 0)
                    continue;
                col.m_nWidth += add;
                shift += add;
                left -= add;
            }
            x += shift;
        }
    }
    m_nCurColumn = m_bCellMode ? 0 : -1;
    m_cyRowHeight = rowHeight;
    // The list gets rows of at least 15 pixels, while m_cyRowHeight keeps the plain value;
    // EndResize applies the same minimum when it sets the extents again.
    SetExtents(x, std::max(rowHeight, 15));
    if (GetSafeHwnd()) {
        InvalidateAll();
        SetScrollPos(SB_HORZ, 0);
    }
}

// Narrows rect from a whole row to one column. On entry rect.left must be the row's scrolled left
// edge and rect.right its right end, which only the last column uses, as it stretches to there.
// With left at -30, a column at 64 that is 72 wide becomes 34 to 106. An index out of range leaves
// rect unchanged.
void CColumnListWnd::GetColumnExtent(int nColumn, CRect& rect) const
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return;
    const CColumnListWndElt& c = *m_columns[size_t(nColumn)];
    rect.left += c.m_nLeft;
    if (nColumn == GetColumnCount() - 1)
        rect.right -= c.m_nRightPad;
    else
        rect.right = rect.left + c.m_nWidth;
}

// Takes x without scrolling, so callers add m_nHorzOffset to a client position. The pads belong to
// their column, so neighbouring columns meet without a gap; a position past the last column's own
// width gives -1.
int CColumnListWnd::ColumnAtX(int x) const
{
    for (int i = 0; i < GetColumnCount(); ++i) {
        const CColumnListWndElt& c = *m_columns[size_t(i)];
        if (x >= c.m_nLeft - c.m_nLeftPad && x < c.m_nLeft + c.m_nWidth + c.m_nRightPad)
            return i;
    }
    return -1;
}

int CColumnListWnd::ColumnEdgeAt(CPoint point) const
{
    const int x = point.x + m_nHorzOffset;
    for (int i = 0; i < GetColumnCount(); ++i) {
        const CColumnListWndElt& c = *m_columns[size_t(i)];
        // A column without a key has nowhere to keep a width, so its edge cannot be dragged.
        if (c.m_strKey.IsEmpty())
            continue;
        // The edge is where the right pad ends. For an edge at 62 the positions 60 to 64 count,
        // and where two edges lie close together the left one wins.
        if (std::abs(x - (c.m_nLeft + c.m_nWidth + c.m_nRightPad)) <= 2)
            return i;
    }
    return -1;
}

// ---- The bands ----------------------------------------------------------------------------

int CColumnListWnd::GetHeaderHeight()
{
    const int plain = int(GetToolkitBoldTextMetrics().tmHeight) + 6;
    if (!GetListWndPreferences().multilineHeadings || !m_bMultiLineHeadings || !GetSafeHwnd())
        return plain;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(GetToolkitBoldFont());
    const int clientRight = int(GetClientSize(this).cx);
    int tallest = 0;
    for (int i = 0; i < GetColumnCount(); ++i) {
        CColumnListWndElt& c = *m_columns[size_t(i)];
        // The last caption may use the room up to the client's right edge, as GetColumnExtent also
        // stretches that column.
        const int width = i == GetColumnCount() - 1 ? clientRight - c.m_nRightPad - c.m_nLeft : c.m_nWidth;
        CRect r(0, 0, std::max(1, width), 0);
        dc.DrawText(c.m_strCaption, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        // Kept for OnBeginPaint, which needs the height of each wrapped caption to stand it on the
        // bottom of the band.
        c.m_nCaptionHeight = r.Height();
        tallest = std::max(tallest, c.m_nCaptionHeight);
    }
    dc.SelectObject(old);
    return tallest > 0 ? tallest + 6 : plain;
}

void CColumnListWnd::OnBeginPaint(CDC* pDC)
{
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF face = GetToolkitSysColor(COLOR_3DFACE);
    const COLORREF shadow = GetToolkitSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetToolkitSysColor(COLOR_3DHILIGHT);
    // OnEndPaint puts this font back, so the two calls must come in pairs on the same DC.
    m_pSavedFont = pDC->SelectObject(GetToolkitBoldFont());
    const int band = m_nHeaderHeight;
    if (band > 0) {
        // Starts at minus the scroll offset, so that GetColumnExtent returns scrolled positions
        // and the captions stay above their columns.
        const CRect header(-m_nHorzOffset, 0, m_cxClient, band);
        pDC->FillSolidRect(0, 0, m_cxClient, band, face);
        const COLORREF lines[4] = {shadow, light, shadow, light};
        for (int i = 0; i < 4; ++i)
            pDC->FillSolidRect(0, band - 4 + i, m_cxClient, 1, lines[i]);
        const COLORREF text = GetRowColours(-1, FALSE).text;
        const int boldHeight = int(GetToolkitBoldTextMetrics().tmHeight);
        const bool wrapped = GetListWndPreferences().multilineHeadings && m_bMultiLineHeadings;
        for (int i = 0; i < GetColumnCount(); ++i) {
            const CColumnListWndElt& c = *m_columns[size_t(i)];
            CRect r = header;
            GetColumnExtent(i, r);
            if (c.m_nLeftPad == 2)
                pDC->FillSolidRect(r.left - 2, band - 1, 1, 1, shadow);
            r.bottom = band - 5;
            r.top = r.bottom - (wrapped && c.m_nCaptionHeight > 0 ? c.m_nCaptionHeight : boldHeight);
            const UINT format = wrapped ? (DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS)
                                        : (DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            // The light copy lies one pixel lower and to the right and is drawn first, so that the
            // real text covers it and only a raised rim shows.
            CRect raised = r;
            raised.OffsetRect(1, 1);
            pDC->SetTextColor(light);
            pDC->DrawText(c.m_strCaption, &raised, format);
            pDC->SetTextColor(text);
            pDC->DrawText(c.m_strCaption, &r, format);
        }
    }
    // The captions are bold; the cells are in the toolkit's normal font.
    pDC->SelectObject(GetToolkitFont());
    if (m_nRowsBottom < m_cyClient) {
        pDC->FillSolidRect(0, m_nRowsBottom, m_cxClient, m_cyClient - m_nRowsBottom, face);
        pDC->FillSolidRect(0, m_nRowsBottom, m_cxClient, 1, shadow);
        if (m_cyClient - m_nRowsBottom > 1)
            pDC->FillSolidRect(0, m_nRowsBottom + 1, m_cxClient, 1, light);
        for (int i = 0; i < GetColumnCount(); ++i)
            pDC->FillSolidRect(m_columns[size_t(i)]->m_nLeft - m_nHorzOffset - 1, m_nRowsBottom, 1, 1, light);
    }
}

void CColumnListWnd::OnEndPaint(CDC* pDC)
{
    if (m_pSavedFont)
        pDC->SelectObject(m_pSavedFont);
    m_pSavedFont = nullptr;
}

// ---- Rows and cells -----------------------------------------------------------------------

namespace {

// The line at a column's left edge: a highlight, with a shadow before it for a double pad.
void DrawLeftEdge(CDC* pDC, const CColumnListWndElt& column, int x, int top, int height)
{
    if (column.m_nLeftPad == 2)
        pDC->FillSolidRect(x - 2, top, 1, height, GetToolkitSysColor(COLOR_BTNSHADOW));
    pDC->FillSolidRect(x - 1, top, 1, height, GetToolkitSysColor(COLOR_3DHILIGHT));
}

}  // namespace

void CColumnListWnd::DrawRow(CDC* pDC, const CRect& rect, int nRow, BOOL bSelected)
{
    const CListRowColours own = GetRowColours(nRow, bSelected);
    const CListRowColours plain = GetRowColours(nRow, FALSE);
    // In cell mode the row keeps its plain colours, and only the current cell is drawn as selected
    // further down.
    const CListRowColours fill = m_bCellMode ? plain : own;
    pDC->FillSolidRect(&rect, fill.background);
    const COLORREF face = GetToolkitSysColor(COLOR_3DFACE);
    const COLORREF shadow = GetToolkitSysColor(COLOR_BTNSHADOW);
    const int height = rect.Height();
    for (int i = 0; i < GetColumnCount(); ++i) {
        const CColumnListWndElt& c = *m_columns[size_t(i)];
        CRect cell = rect;
        GetColumnExtent(i, cell);
        DrawLeftEdge(pDC, c, cell.left, rect.top, height);
        // The parent is not asked to draw cells that are scrolled out of view or have no width;
        // the lines beside them are still drawn.
        if (cell.right > 0 && cell.left < m_cxClient && cell.right > cell.left) {
            const bool selectedCell = bSelected && (!m_bCellMode || i == m_nCurColumn);
            const CListRowColours& colours = selectedCell ? own : plain;
            DrawCell(pDC, cell, selectedCell, colours.text, colours.background, nRow, i, c.m_nFlags);
        }
        pDC->FillSolidRect(cell.right, rect.top, 1, height, face);
        if (c.m_nRightPad == 2)
            pDC->FillSolidRect(cell.right + 1, rect.top, 1, height, shadow);
    }
}

// The cell's content comes from the parent, which draws it on the given DC in answer to
// LWN_DRAWCELL. The structure lives on the stack, which is enough because SendMessage returns only
// after the parent has handled it; the parent must not keep the pointer.
void CColumnListWnd::DrawCell(CDC* pDC, const CRect& rect, BOOL bSelected, COLORREF crText, COLORREF crBackground,
                              int nRow, int nColumn, int nFlags)
{
    if (m_bQuiet || !GetSafeHwnd() || !GetParent())
        return;
    NMLISTWNDDRAWCELL nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = LWN_DRAWCELL;
    nm.hDC = pDC->GetSafeHdc();
    nm.rect = rect;
    nm.bSelected = bSelected;
    nm.crText = crText;
    nm.crBackground = crBackground;
    nm.nRow = nRow;
    nm.nColumn = nColumn;
    nm.nFlags = nFlags;
    GetParent()->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&nm));
}

void CColumnListWnd::DrawFocus(CDC* pDC, const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (m_bCellMode && i != m_nCurColumn)
            continue;
        CRect cell = rect;
        GetColumnExtent(i, cell);
        // DrawFocusRect inverts pixels, so drawing the same rectangle a second time removes it.
        if (cell.right > cell.left)
            pDC->DrawFocusRect(&cell);
    }
}

void CColumnListWnd::EraseBelowRows(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, GetToolkitSysColor(COLOR_3DFACE));
    const COLORREF shadow = GetToolkitSysColor(COLOR_BTNSHADOW);
    const int height = rect.Height();
    for (int i = 0; i < GetColumnCount(); ++i) {
        const CColumnListWndElt& c = *m_columns[size_t(i)];
        CRect cell = rect;
        // Column positions count from the scrolled start of a row and not from the given rect, so
        // the lines continue those of the rows above.
        cell.left = -m_nHorzOffset;
        cell.right = m_cxClient;
        GetColumnExtent(i, cell);
        DrawLeftEdge(pDC, c, cell.left, rect.top, height);
        if (i == GetColumnCount() - 1 && c.m_nRightPad == 2)
            pDC->FillSolidRect(m_cxClient - 1, rect.top, 1, height, shadow);
    }
}

void CColumnListWnd::DrawCellText(CDC* pDC, const CRect& rect, COLORREF crText, COLORREF crBackground, LPCTSTR lpszText)
{
    const int w = rect.Width() - 2;
    if (w <= 0)
        return;
    if (m_cxEllipsis == 0)
        MeasureEllipsis();
    const COLORREF oldText = pDC->SetTextColor(crText);
    const COLORREF oldBk = pDC->SetBkColor(crBackground);
    const CString text = lpszText ? lpszText : "";
    const int chars = Utf8CharCount(text);
    // Assumes at least one pixel per character, so no more than w characters are worth measuring.
    // A text of 5000 characters in a cell 80 pixels wide is measured over 80 of them, and since
    // count then differs from chars it is shortened in any case.
    const int count = std::min(w, chars);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int y = rect.top + (rect.Height() - int(tm.tmHeight)) / 2;
    const int x = rect.left + 2;
    // Measured again because the DC may hold another font than the one MeasureEllipsis used.
    const int ellipsis = int(pDC->GetTextExtent(m_strEllipsis).cx);
    auto draw = [&](const CString& s) {
        // The opaque flag fills the whole cell with the background colour, so even an empty text
        // wipes out what was there before.
        pDC->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &rect, s, UINT(s.GetLength()), nullptr);
    };
    if (w < ellipsis + 1) {
        draw(m_strEllipsis);
    } else if (TextWidth(pDC, text, PrefixBytes(text, count)) <= w && count == chars) {
        draw(text);
    } else {
        const int avgChar = std::max(1, int(tm.tmAveCharWidth));
        // A first guess from the average width, which the loops below correct one character at a
        // time. With w = 61, an average of 6 and 200 characters it is 60 / 6 = 10. Empty text was
        // drawn above, so at least one character exists here.
        int n = std::max(1, (count - 1) / avgChar);
        n = std::min(n, chars);
        if (TextWidth(pDC, text, PrefixBytes(text, n)) + ellipsis < w) {
            while (n < chars && TextWidth(pDC, text, PrefixBytes(text, n + 1)) + ellipsis < w)
                ++n;
        } else {
            // Ends at n = 0 at the latest, which leaves the dots alone; they fit because narrower
            // cells were dealt with first.
            while (n > 0 && TextWidth(pDC, text, PrefixBytes(text, n)) + ellipsis >= w)
                --n;
        }
        draw(text.Left(PrefixBytes(text, n)) + m_strEllipsis);
    }
    // The DC belongs to the caller, so its colours are put back.
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
}

// ---- Cell mode and keys -------------------------------------------------------------------

void CColumnListWnd::OnRowClicked(int x, int y, int nRow)
{
    if (!m_bCellMode) {
        CListWnd::OnRowClicked(x, y, nRow);
        return;
    }
    const int column = ColumnAtX(x + m_nHorzOffset);
    // A click on the cell that is already current asks for editing; a click on another cell only
    // makes its column current.
    if (nRow == m_nSel && column == m_nCurColumn && column >= 0) {
        OnEditRequest();
        return;
    }
    if (column >= 0) {
        m_nCurColumn = column;
        RepaintRow(nRow);
    }
}

void CColumnListWnd::OnHorzKey(UINT nVirtKey)
{
    const int n = GetColumnCount();
    int column = m_nCurColumn;
    if (nVirtKey == VK_LEFT) {
        // Without a current column there is nothing to the left of it.
        if (column <= 0)
            return;
        --column;
    } else if (nVirtKey == VK_RIGHT) {
        // From no current column (-1) the right key goes to column 0. In a list without columns n
        // - 1 is -1, so this returns before m_columns is indexed.
        if (column >= n - 1)
            return;
        ++column;
    } else {
        return;
    }
    m_nCurColumn = column;
    const CColumnListWndElt& c = *m_columns[size_t(column)];
    const int left = c.m_nLeft - c.m_nLeftPad - m_nHorzOffset;
    const int right = c.m_nLeft + c.m_nWidth + c.m_nRightPad - m_nHorzOffset;
    // Scrolls only if part of the column, pads included, is out of view. The last column scrolls
    // to the far end, the others so that their left edge meets the window's.
    if (left < 0 || right > m_cxClient)
        ScrollTo(column == n - 1 ? m_nHorzMax : c.m_nLeft - c.m_nLeftPad, m_nTopRow);
    RepaintRow(m_nSel);
}

void CColumnListWnd::OnEditRequest()
{
    if (m_bQuiet || m_nSel < 0 || m_nSel > m_nLastRow || m_nCurColumn < 0 || m_nCurColumn >= GetColumnCount())
        return;
    const CColumnListWndElt& c = *m_columns[size_t(m_nCurColumn)];
    CRect r = GetRowRect(m_nSel);
    GetColumnExtent(m_nCurColumn, r);
    // The pads are added back so that the rectangle covers the whole cell with its edge lines:
    // content from 34 to 106 with pads of 2 and 1 becomes 32 to 107.
    r.left -= c.m_nLeftPad;
    r.right += c.m_nRightPad;
    NMLISTWNDEDITCELL nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = LWN_EDITCELL;
    nm.rect = r;
    nm.nRow = m_nSel;
    nm.nColumn = m_nCurColumn;
    nm.nFlags = c.m_nFlags;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&nm));
}

void CColumnListWnd::OnRightClick(UINT nKeyFlags, int nRow, int x, int y)
{
    // A position of -1, -1 names no place in the list, so no column is looked up and the handler
    // gets column -1.
    if (x == -1 && y == -1) {
        OnCellRightClick(nKeyFlags, nRow, -1, x, y);
        return;
    }
    const int column = ColumnAtX(x + m_nHorzOffset);
    // A click to the right of the last column's own width belongs to no cell and is dropped.
    if (column >= 0)
        OnCellRightClick(nKeyFlags, nRow, column, x, y);
}

void CColumnListWnd::OnCellRightClick(UINT, int, int, int, int) {}

void CColumnListWnd::ScrollTo(int nHorzOffset, int nTopRow)
{
    // The header captions and column lines are drawn at the scroll offset, so they must be painted
    // again along with the cells.
    InvalidateAll(FALSE);
    CListWnd::ScrollTo(nHorzOffset, nTopRow);
}

// ---- Resizing a column --------------------------------------------------------------------

void CColumnListWnd::InvertGuide(int x)
{
    CClientDC dc(this);
    // Inverting the same strip twice restores the picture, so each guide drawn must be inverted
    // again at the same x before the column positions or the scroll offset change. The strip is 3
    // pixels wide, centred on x, which is given without scrolling.
    const CRect r(x - m_nHorzOffset - 1, m_nHeaderHeight, x - m_nHorzOffset + 2, m_nRowsBottom);
    dc.InvertRect(&r);
}

void CColumnListWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int column = ColumnEdgeAt(point);
    if (column < 0) {
        CListWnd::OnLButtonDown(nFlags, point);
        return;
    }
    const CColumnListWndElt& c = *m_columns[size_t(column)];
    m_xDragMin = c.m_nLeft + 4;
    m_xDragMax = m_cxClient + m_nHorzOffset;
    // A column whose edge has no room to move does not start a drag, and the click goes no
    // further. The test also keeps the lower limit below the upper one, as std::clamp requires.
    if (m_xDragMax - m_xDragMin <= 3)
        return;
    // With the capture the moves and the button's release arrive even when the mouse leaves the
    // window.
    SetCapture();
    m_nResizeColumn = column;
    m_xDragStart = std::clamp(int(point.x) + m_nHorzOffset, m_xDragMin, m_xDragMax);
    m_xGuide = m_xDragStart;
    InvertGuide(m_xGuide);
    ::SetCursor(LoadToolkitCursor(IDC_TOOLKIT_SIZE_COLUMN));
}

void CColumnListWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nResizeColumn < 0) {
        CListWnd::OnMouseMove(nFlags, point);
        return;
    }
    const int x = std::clamp(int(point.x) + m_nHorzOffset, m_xDragMin, m_xDragMax);
    if (x == m_xGuide)
        return;
    // The old guide is removed before m_xGuide changes, since its position is known only from
    // there.
    InvertGuide(m_xGuide);
    m_xGuide = x;
    InvertGuide(m_xGuide);
}

void CColumnListWnd::EndResize(BOOL bApply, int xEnd)
{
    const int column = m_nResizeColumn;
    // The guide goes first, while the layout it was drawn on still stands.
    InvertGuide(m_xGuide);
    // Reset before ReleaseCapture, which sends WM_CAPTURECHANGED, so that a handler running then
    // sees the drag as finished.
    m_nResizeColumn = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    if (!bApply || column < 0)
        return;
    CColumnListWndElt& c = *m_columns[size_t(column)];
    // Counted from where the button went down, not from the edge itself, so a grab 2 pixels off
    // does not change the width. Pressed at 126 and released at 146, a column of 60 becomes 80.
    const int delta = xEnd - m_xDragStart;
    const int width = delta + c.m_nWidth;
    // A column narrower than 4 pixels is not made by dragging.
    if (width <= 3)
        return;
    c.m_nWidth = width;
    // From now on RecalcColumnWidths takes this width as it is and gives the column no spare room.
    // The key is not empty, because ColumnEdgeAt skips columns without one.
    SetListWindowExtent(c.m_strKey, width);
    // The columns to the right keep their widths and only shift, and so the total width changes by
    // the same delta.
    for (int i = column + 1; i < GetColumnCount(); ++i)
        m_columns[size_t(i)]->m_nLeft += delta;
    const CColumnListWndElt& last = *m_columns.back();
    SetExtents(last.m_nLeft + last.m_nWidth + last.m_nRightPad, std::max(m_cyRowHeight, 15));
    InvalidateAll();
}

void CColumnListWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nResizeColumn < 0) {
        CListWnd::OnLButtonUp(nFlags, point);
        return;
    }
    EndResize(TRUE, std::clamp(int(point.x) + m_nHorzOffset, m_xDragMin, m_xDragMax));
}

void CColumnListWnd::OnCancelMode()
{
    CListWnd::OnCancelMode();
    // With bApply FALSE the end position is not used: the guide disappears and the column keeps
    // its width.
    if (m_nResizeColumn >= 0)
        EndResize(FALSE, m_xGuide);
}

BOOL CColumnListWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        // GetCursorPos reports screen coordinates, while ColumnEdgeAt expects client ones.
        ScreenToClient(&pt);
        // During a drag the sizing cursor stays even when the mouse is away from an edge.
        // Returning TRUE keeps the base class from replacing it.
        if (m_nResizeColumn >= 0 || ColumnEdgeAt(pt) >= 0) {
            ::SetCursor(LoadToolkitCursor(IDC_TOOLKIT_SIZE_COLUMN));
            return TRUE;
        }
    }
    return CListWnd::OnSetCursor(pWnd, nHitTest, message);
}

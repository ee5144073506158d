/*
 * Shows a block of tabbed text in a scrollable window, with columns lined up paragraph by
 * paragraph. Setting a text only marks it as unmeasured; the layout pass then measures it once,
 * decides which scroll bars are needed and works out the rectangle the text may use. Painting and
 * scrolling rely on the sizes that pass leaves behind, so it has to run after a new text, new
 * margins or a new window size. Measuring and drawing walk the paragraphs, lines and cells in the
 * same way, and their gaps, fonts and rule heights must stay equal.
 */
#include "population/window/PopTabbedTextWnd.h"

#include "platform/gdi/DC.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowDC.h"

#include "foundation/ColourText.h"
#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include "ui/lists/ListWndPrefs.h"

#include "population/PopResultExport.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPopTabbedTextWnd, CWnd)

BEGIN_MESSAGE_MAP(CPopTabbedTextWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CPopTabbedTextWnd::CPopTabbedTextWnd() : m_pFont(GetToolkitFont()), m_pBoldFont(GetToolkitBoldFont())
{
    const TEXTMETRIC& tm = GetToolkitTextMetrics();
    // The metrics are kept at 1 or more, since they serve as line height, scroll step and the base
    // of the gaps. The line height is that of the taller font, so a bold first cell fits in any
    // line.
    m_cyFont = std::max(1, int(tm.tmHeight));
    m_cxAvgChar = std::max(1, int(tm.tmAveCharWidth));
    m_cyFont = std::max(m_cyFont, int(GetToolkitBoldTextMetrics().tmHeight));
    m_nMarginLeft = m_nMarginTop = m_nMarginRight = m_nMarginBottom = m_cxAvgChar / 2;
}

CPopTabbedTextWnd::~CPopTabbedTextWnd() = default;

int CPopTabbedTextWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    m_cxClient = client.Width();
    m_cyClient = client.Height();
    return 0;
}

// The scroll position goes back to the top left because the old one belongs to another extent.
// With bRedraw false nothing is measured yet: until the next layout pass, for instance from a
// resize, a repaint shows only the background.
void CPopTabbedTextWnd::SetText(CPopTabbedText& text, BOOL bRedraw)
{
    m_text.Clear();
    m_text.TakeFrom(text);
    m_bMeasured = FALSE;
    m_nScrollX = m_nScrollY = 0;
    if (bRedraw) {
        RecalcLayout();
        if (m_hWnd)
            Invalidate();
    }
}

void CPopTabbedTextWnd::SetMargins(int left, int top, int right, int bottom, BOOL bRelayout)
{
    // Negative margins count as 0.
    m_nMarginLeft = std::max(0, left);
    m_nMarginTop = std::max(0, top);
    m_nMarginRight = std::max(0, right);
    m_nMarginBottom = std::max(0, bottom);
    if (bRelayout)
        RecalcLayout();
}

// Fills one layout entry per paragraph and the total extent, which Draw() later reads by the same
// indices. The fonts are selected into pDC, so the caller has to put its own font back.
void CPopTabbedTextWnd::Measure(CDC* pDC)
{
    // A paragraph's columns are as wide as its widest cells; spanning lines only widen the
    // paragraph, so one long heading does not push every column apart.
    const int gap = 3 * m_cxAvgChar;
    const int rule = std::max(1, m_cyFont / 10);
    m_layout.assign(static_cast<size_t>(m_text.GetParaCount()), CParaLayout());
    m_extent = CSize(0, 0);
    for (int p = 0; p < m_text.GetParaCount(); ++p) {
        const CPopTabbedText::CPara& para = m_text.GetPara(p);
        CParaLayout& lay = m_layout[static_cast<size_t>(p)];
        int spanning = 0;
        for (int i = 0; i < para.m_nLineCount; ++i) {
            const CPopTabbedText::CLine& line = m_text.GetLine(para.m_nFirstLine + i);
            for (int c = 0; c < line.m_cells.GetSize(); ++c) {
                // Only the first cell of a bold line is bold. Draw() chooses the same way;
                // otherwise text would be wider or narrower than its column.
                pDC->SelectObject(c == 0 && (line.m_nStyle & CPopTabbedText::styleBold) ? m_pBoldFont : m_pFont);
                const int cx = pDC->GetTextExtent(line.m_cells[c]).cx;
                // Only the first cell of a spanning line counts, and it never touches the column
                // widths.
                if (line.m_nStyle & CPopTabbedText::styleSpanning) {
                    if (c == 0)
                        spanning = std::max(spanning, cx);
                    break;
                }
                // Lines of a paragraph may have different numbers of cells; the longest one sets
                // the number of columns.
                if (lay.m_columnWidths.size() <= static_cast<size_t>(c))
                    lay.m_columnWidths.resize(static_cast<size_t>(c) + 1, 0);
                lay.m_columnWidths[static_cast<size_t>(c)] = std::max(lay.m_columnWidths[static_cast<size_t>(c)], cx);
            }
            lay.m_lineHeights.push_back(m_cyFont);
            lay.m_nHeight += m_cyFont;
        }
        int width = 0;
        // Gaps lie between columns only: widths 40 and 60 with an average character of 6 give 40 +
        // 18 + 60 = 118.
        for (size_t c = 0; c < lay.m_columnWidths.size(); ++c)
            width += lay.m_columnWidths[c] + (c ? gap : 0);
        if (para.m_nFlags & CPopTabbedText::paraIndent)
            width += gap;
        lay.m_nWidth = std::max(width, spanning);
        if (para.m_nFlags & CPopTabbedText::paraRule)
            lay.m_nHeight += rule;
        m_extent.cx = std::max(m_extent.cx, lay.m_nWidth);
        // A blank line separates paragraphs: two of three lines each at height 13 take 39 + 13 +
        // 39 = 91, without rules.
        m_extent.cy += lay.m_nHeight + (p ? m_cyFont : 0);
    }
    pDC->SelectObject(m_pFont);
    m_bMeasured = TRUE;
}

void CPopTabbedTextWnd::RecalcLayout()
{
    // Showing or hiding a scroll bar resizes the client area, which sends WM_SIZE and comes back
    // here through OnSize(). The flag stops that nested call, so each way out below has to clear
    // it.
    if (!m_hWnd || m_bInLayout)
        return;
    m_bInLayout = TRUE;
    // Text sizes don't depend on the window size, so a resize reuses the earlier measurement.
    if (!m_bMeasured) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(m_pFont);
        Measure(&dc);
        dc.SelectObject(old);
    }
    m_bNoText = m_text.GetLineCount() == 0;
    if (m_bNoText) {
        ShowScrollBar(SB_BOTH, FALSE);
        m_nScrollX = m_nScrollY = 0;
        m_bInLayout = FALSE;
        return;
    }
    // A scroll bar that is needed takes room from the other direction.
    const CSize client = GetTrueClientSize(this);
    const CSize bars = GetScrollBarSizes(this);
    const int margX = m_nMarginLeft + m_nMarginRight, margY = m_nMarginTop + m_nMarginBottom;
    bool vert = m_extent.cy > client.cy - margY;
    bool horz = m_extent.cx > client.cx - margX - (vert ? bars.cx : 0);
    // The vertical bar is checked again once the horizontal one takes height. With no margins,
    // bars of 16 and a client of 200 x 100, a text of 210 x 90 needs the horizontal bar; that
    // leaves 84, so it needs the vertical one too.
    if (horz && !vert)
        vert = m_extent.cy > client.cy - margY - bars.cy;
    const int roomX = std::max(0, client.cx - margX - (vert ? bars.cx : 0));
    const int roomY = std::max(0, client.cy - margY - (horz ? bars.cy : 0));
    // When a bar is needed the extent is at least the room, so the upper limit is not negative, as
    // std::clamp requires. A position past the end after the window grows is pulled back.
    m_nScrollX = horz ? std::clamp(m_nScrollX, 0, m_extent.cx - roomX) : 0;
    m_nScrollY = vert ? std::clamp(m_nScrollY, 0, m_extent.cy - roomY) : 0;
    ShowScrollBar(SB_VERT, vert);
    ShowScrollBar(SB_HORZ, horz);
    for (int bar : {SB_HORZ, SB_VERT}) {
        const bool shown = bar == SB_HORZ ? horz : vert;
        if (!shown)
            continue;
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // The range is inclusive, so Windows lets the thumb reach nMax - nPage + 1. An extent of
        // 500 with room for 200 gives 499 - 200 + 1 = 300, the same limit as the clamp above.
        si.nMax = bar == SB_HORZ ? m_extent.cx - 1 : m_extent.cy - 1;
        si.nPage = UINT(bar == SB_HORZ ? roomX : roomY);
        si.nPos = bar == SB_HORZ ? m_nScrollX : m_nScrollY;
        SetScrollInfo(bar, &si, TRUE);
    }
    // The room the text does not need goes to the right and bottom margins unless fixed.
    m_rectText.left = m_nMarginLeft;
    m_rectText.top = m_nMarginTop;
    // While a direction scrolls, this size equals the room, and the scroll handlers use it as
    // their page.
    m_rectText.right = m_nMarginLeft + (m_bFixedRightMargin ? roomX : std::min(roomX, int(m_extent.cx)));
    m_rectText.bottom = m_nMarginTop + (m_bFixedBottomMargin ? roomY : std::min(roomY, int(m_extent.cy)));
    m_bInLayout = FALSE;
}

BOOL CPopTabbedTextWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint fills everything
}

void CPopTabbedTextWnd::OnPaint()
{
    CPaintDC dc(this);
    const CListWndPreferences& prefs = GetListWndPreferences();
    const COLORREF back = prefs.background == CLR_AUTOMATIC ? GetToolkitSysColor(COLOR_3DFACE) : prefs.background;
    const COLORREF fore = prefs.text == CLR_AUTOMATIC ? GetToolkitSysColor(COLOR_BTNTEXT) : prefs.text;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, back);
    // An unmeasured text must not be drawn, as m_layout would still describe the previous one.
    if (m_bNoText || m_text.GetLineCount() == 0 || !m_bMeasured)
        return;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(fore);
    CFont* oldFont = dc.SelectObject(m_pFont);
    dc.SaveDC();
    // Clipping keeps scrolled text out of the margins; RestoreDC() lifts it again.
    dc.IntersectClipRect(&m_rectText);
    Draw(&dc, CPoint(m_rectText.left - m_nScrollX, m_rectText.top - m_nScrollY));
    dc.RestoreDC(-1);
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

// The origin is where the top left of the whole text falls, so it lies left of or above the text
// rectangle once scrolled.
void CPopTabbedTextWnd::Draw(CDC* pDC, CPoint origin)
{
    const int gap = 3 * m_cxAvgChar;
    const int rule = std::max(1, m_cyFont / 10);
    int y = origin.y;
    for (int p = 0; p < m_text.GetParaCount() && static_cast<size_t>(p) < m_layout.size(); ++p) {
        const CPopTabbedText::CPara& para = m_text.GetPara(p);
        const CParaLayout& lay = m_layout[static_cast<size_t>(p)];
        if (p)
            y += m_cyFont;
        if (para.m_nFlags & CPopTabbedText::paraRule) {
            // The rule runs across the widest paragraph's width, not just its own, and adds the
            // height that Measure() counted.
            pDC->FillSolidRect(origin.x, y, std::max(lay.m_nWidth, int(m_extent.cx)), rule, pDC->GetTextColor());
            y += rule;
        }
        for (int i = 0; i < para.m_nLineCount; ++i) {
            const CPopTabbedText::CLine& line = m_text.GetLine(para.m_nFirstLine + i);
            const int height = lay.m_lineHeights[static_cast<size_t>(i)];
            // The indent is a hanging one: the first line starts at the left edge, the following
            // ones a gap further in.
            int x = origin.x + (i > 0 && (para.m_nFlags & CPopTabbedText::paraIndent) ? gap : 0);
            for (int c = 0; c < line.m_cells.GetSize(); ++c) {
                const bool spanning = (line.m_nStyle & CPopTabbedText::styleSpanning) != 0;
                // A spanning line gets the whole paragraph width, which Measure() made at least as
                // wide as its text.
                const int width = spanning ? lay.m_nWidth : lay.m_columnWidths[static_cast<size_t>(c)];
                pDC->SelectObject(c == 0 && (line.m_nStyle & CPopTabbedText::styleBold) ? m_pBoldFont : m_pFont);
                CRect cell(x, y, x + width, y + height);
                pDC->DrawText(line.m_cells[c], &cell, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
                if (spanning)
                    break;
                x += width + gap;
            }
            y += height;
        }
    }
    pDC->SelectObject(m_pFont);
}

void CPopTabbedTextWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_cxClient = cx;
    m_cyClient = cy;
    RecalcLayout();
}

// Only works out the new position; the caller stores it, moves the thumb and repaints. nPage is
// the visible size in pixels, so the furthest position is the extent less one page, or 0 when
// everything fits.
int CPopTabbedTextWnd::ScrollBy(int nBar, UINT nSBCode, int nPage, int nLine)
{
    // The tracking position from the bar: the message's 16 bits would cut a long text short.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    GetScrollInfo(nBar, &si, SIF_TRACKPOS);
    const int current = nBar == SB_HORZ ? m_nScrollX : m_nScrollY;
    const int max = std::max(0, (nBar == SB_HORZ ? int(m_extent.cx) : int(m_extent.cy)) - nPage);
    return PopTabbedTextScrollTarget(int(nSBCode), current, nLine, nPage, max, si.nTrackPos);
}

void CPopTabbedTextWnd::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    const int pos = ScrollBy(SB_HORZ, nSBCode, std::max(1, int(m_rectText.Width())), m_cxAvgChar);
    // No repaint when the position stays the same, as when scrolling on at either end.
    if (pos != m_nScrollX) {
        m_nScrollX = pos;
        SetScrollPos(SB_HORZ, pos);
        Invalidate();
    }
}

void CPopTabbedTextWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    // A line step is one text line here, against one average character width for the horizontal
    // bar.
    const int pos = ScrollBy(SB_VERT, nSBCode, std::max(1, int(m_rectText.Height())), m_cyFont);
    if (pos != m_nScrollY) {
        m_nScrollY = pos;
        SetScrollPos(SB_VERT, pos);
        Invalidate();
    }
}

/*
 * Hands out positions for rectangles one at a time and tracks the edges they reach. A Place call
 * first makes the break asked for, which moves the cursor (m_x, m_y), then returns the cursor and
 * steps it past the rectangle and one gap. ColumnBreak and LineBreak start from the right-most and
 * lowest edges so far; across, a column break includes a line break, and down it is the other way
 * round. Direction, margins and gaps should be set before the first Place, which starts from them.
 */
#include "ui/rundlg/ControlLayout.h"

#include <algorithm>

// Margins and gaps keep their values here.
void CControlLayout::Reset()
{
    m_nDirection = across;
    m_bNothingPlaced = TRUE;
    m_x = m_y = m_cxExtent = m_cyExtent = 0;
    m_nLineBottom = m_nBandTop = m_nRightMost = m_nColumnLeft = 0;
    m_nSeparatorGap = 2;
    m_vertSeparators.clear();
    m_horzSeparators.clear();
}

void CControlLayout::SetMargins(int left, int top, int right, int bottom)
{
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
}

void CControlLayout::SetGaps(int gapX, int gapY)
{
    m_nGapX = gapX;
    m_nGapY = gapY;
}

// Across: a column break opens a column right of everything, from the top margin, and then a
// line break. Down: a column break opens a column right of the band's columns, at its top.
void CControlLayout::ColumnBreak(BOOL bSeparator, BOOL bPartOfBandBreak)
{
    if (m_nDirection == across) {
        // One gap above the top margin, so that the gap LineBreak adds puts the first line exactly
        // on the margin.
        m_nLineBottom = m_nTop - m_nGapY;
        m_nRightMost += m_nGapX;
        if (bSeparator) {
            m_vertSeparators.push_back(m_nRightMost);
            m_nRightMost += m_nSeparatorGap + m_nGapX;
        }
        m_nColumnLeft = m_nRightMost;
        LineBreak(bSeparator, TRUE);
        return;
    }
    m_nRightMost += m_nGapX;
    // A band break has already recorded its horizontal separator and gets no vertical one.
    if (bSeparator && !bPartOfBandBreak) {
        m_vertSeparators.push_back(m_nRightMost);
        m_nRightMost += m_nSeparatorGap + m_nGapX;
    }
    m_x = m_nRightMost;
    m_y = m_nBandTop;
}

// Across: a line break opens a line below within the column. Down: a band break opens a band
// below everything placed, and then a column break.
void CControlLayout::LineBreak(BOOL bSeparator, BOOL bPartOfColumnBreak)
{
    if (m_nDirection == across) {
        // With a line bottom of 17 and a gap of 4 the next line starts at 21. With a separator,
        // that stands at 21 and the line starts at 21 + 2 + 4 = 27.
        m_nLineBottom += m_nGapY;
        if (bSeparator && !bPartOfColumnBreak) {
            m_horzSeparators.push_back(m_nLineBottom);
            m_nLineBottom += m_nSeparatorGap + m_nGapY;
        }
        m_x = m_nColumnLeft;
        m_y = m_nLineBottom;
        return;
    }
    m_nRightMost = m_nLeft - m_nGapX;
    m_nLineBottom += m_nGapY;
    if (bSeparator) {
        m_horzSeparators.push_back(m_nLineBottom);
        m_nLineBottom += m_nSeparatorGap + m_nGapY;
    }
    m_nBandTop = m_nLineBottom;
    ColumnBreak(bSeparator, TRUE);
}

CPoint CControlLayout::Place(int cx, int cy, BOOL bLineBreak, BOOL bColumnBreak, BOOL bSeparator)
{
    // A negative size counts as 0, so the cursor never steps back over earlier rectangles.
    cx = std::max(0, cx);
    cy = std::max(0, cy);
    if (m_nDirection == across) {
        if (m_bNothingPlaced) {
            m_bNothingPlaced = FALSE;
            m_cxExtent = m_cyExtent = 0;
            m_nRightMost = m_nLeft - m_nGapX;
            bColumnBreak = TRUE;
        }
        if (bColumnBreak)
            ColumnBreak(bSeparator, FALSE);
        else if (bLineBreak)
            LineBreak(bSeparator, FALSE);
        const CPoint at(m_x, m_y);
        m_nLineBottom = std::max(m_nLineBottom, m_y + cy);
        m_cyExtent = std::max(m_cyExtent, m_y + cy);
        m_x += cx;
        m_nRightMost = std::max(m_nRightMost, m_x);
        m_cxExtent = std::max(m_cxExtent, m_x);
        m_x += m_nGapX;
        return at;
    }
    if (m_bNothingPlaced) {
        m_bNothingPlaced = FALSE;
        m_cxExtent = m_cyExtent = 0;
        m_nLineBottom = m_nTop - m_nGapY;
        bLineBreak = TRUE;
    }
    // When both breaks are asked for, the one that includes the other wins: the line break here,
    // the column break across.
    if (bLineBreak)
        LineBreak(bSeparator, FALSE);
    else if (bColumnBreak)
        ColumnBreak(bSeparator, FALSE);
    const CPoint at(m_x, m_y);
    m_nRightMost = std::max(m_nRightMost, m_x + cx);
    m_cxExtent = std::max(m_cxExtent, m_x + cx);
    m_y += cy;
    m_nLineBottom = std::max(m_nLineBottom, m_y);
    m_cyExtent = std::max(m_cyExtent, m_y);
    m_y += m_nGapY;
    return at;
}

CSize CControlLayout::GetExtent() const
{
    if (m_bNothingPlaced)
        return CSize(0, 0);
    // The extents are edges measured from 0, so the left and top margins are already in them.
    return CSize(m_cxExtent + m_nRight, m_cyExtent + m_nBottom);
}

// Places rectangles one after another, in lines across or in columns down, with line, column
// and band breaks and separators in the gaps of the breaks that ask for them. Run-time
// dialogs lay their items out with it.
#pragma once

#include "platform/base/Types.h"

#include <vector>

class CControlLayout {
public:
    enum EDirection { down = 0, across = 1 };

    CControlLayout() { Reset(); }

    // Across, no margins or gaps, nothing placed, no separators.
    void Reset();
    void SetMargins(int left, int top, int right, int bottom);
    void SetGaps(int gapX, int gapY);
    void SetDirection(int direction) { m_nDirection = direction; }
    int GetDirection() const { return m_nDirection; }
    // Across: a line break starts a line below within the column, a column break a column to
    // the right from the top margin. Down: a column break starts a column to the right from
    // the band's top, a line (band) break a band below everything placed. The first
    // placement counts as a break.
    CPoint Place(int cx, int cy, BOOL bLineBreak, BOOL bColumnBreak, BOOL bSeparator);
    // (0, 0) when nothing was placed; else the extent with the right and bottom margins.
    CSize GetExtent() const;

    const std::vector<int>& GetVertSeparators() const { return m_vertSeparators; }
    const std::vector<int>& GetHorzSeparators() const { return m_horzSeparators; }

private:
    void ColumnBreak(BOOL bSeparator, BOOL bPartOfBandBreak);
    void LineBreak(BOOL bSeparator, BOOL bPartOfColumnBreak);

    int m_nDirection = across;
    int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;
    int m_nGapX = 0, m_nGapY = 0;
    BOOL m_bNothingPlaced = TRUE;
    int m_x = 0, m_y = 0;
    int m_cxExtent = 0, m_cyExtent = 0;
    int m_nLineBottom = 0;
    int m_nBandTop = 0;
    int m_nRightMost = 0;
    int m_nColumnLeft = 0;
    int m_nSeparatorGap = 2;
    std::vector<int> m_vertSeparators;
    std::vector<int> m_horzSeparators;
};

#pragma once
// The settings of a rectangular ancestor chart: the shared per-generation settings and colours,
// and the chart's own grid style, sideways columns, line thickness and colour and the spacing
// between a cell's edge and its text; with their stored text.
#include "forms/GenSizesAndStyles.h"

enum ERectAncGridStyle : int {
    rag_boxes = 0,
    rag_table = 1,
    rag_variable_table = 2,
    rag_bracketed = 3,
};

// The chart has tables for 3 to 8 generations only.
constexpr int RECTANC_MIN_GENERATIONS = 3;
constexpr int RECTANC_MAX_GENERATIONS = 8;
// One cell per ancestor of the parents' generation to the last: 2^(n+1) - 2.
constexpr int RectAncCellCount(int n)
{
    return (1 << (n + 1)) - 2;
}
static_assert(RectAncCellCount(RECTANC_MAX_GENERATIONS) == 510);

class CRectAncBoxData : public CAncFormCmnData {
public:
    CRectAncBoxData() { ResetOwn(); }
    CRectAncBoxData(const CRectAncBoxData&) = default;
    CRectAncBoxData& operator=(const CRectAncBoxData&) = default;

    // Three generations, Table, nothing sideways, lines 0.005 inch in the automatic colour,
    // spacing 0.0025 inch, and the default widths.
    void ResetOwn();
    // The default widths of the generation count (nothing outside 3 to 8).
    void ResetWidths();
    // Every part: the common settings, then the own ones.
    void ResetAll();
    BOOL IsEqual(const CRectAncBoxData& other) const;

    // "c", the common part, the grid letter, sideways columns, thickness, spacing, line colour.
    CString ToString() const;
    // Resets the own part, then reads "a" (3 items), "b" (4) or "c" (7). A generation count
    // outside 3 to 8 is refused: the chart has no tables for it.
    BOOL FromString(LPCTSTR text);

    int GetGenerations() const { return m_nGenerations; }
    double GetWidthPercent(int g) const { return m_widths[size_t(g)].ToDouble(); }

    int m_nGridStyle = rag_table;
    int m_nSideways = 0;
    CDecimal m_thickness{CDecimal::GENERIC_PLACES};  // inches
    COLORREF m_crLine = 0xff000000;
    CDecimal m_spacing{CDecimal::GENERIC_PLACES};  // inches
};

#pragma once
// The settings of a circular ancestor chart: the shared per-generation sizes (ring widths in
// percent of the chart radius), styles and colours, and the chart's own centre style, line
// thickness and line colour; with their stored text.
#include "forms/GenSizesAndStyles.h"

// Default style names and sizes exist for 3 to 8 generations only.
constexpr int CIRCANC_MIN_GENERATIONS = 3;
constexpr int CIRCANC_MAX_GENERATIONS = 8;
// One sector per ancestor of the parents' generation to the last: 2^(n+1) - 2.
constexpr int CircAncSectorCount(int n)
{
    return (1 << (n + 1)) - 2;
}
static_assert(CircAncSectorCount(CIRCANC_MAX_GENERATIONS) == 510);

// The text style of generation g (1..n) of an n-generation chart; "Circular - Middle" for
// g = 0; empty outside the table.
CString GetCircAncStyleName(int g, int n);

class CCircAncBoxData : public CAncFormCmnData {
public:
    // A chart of its defaults: a form made without a box's own settings draws its lines too.
    CCircAncBoxData() { SetDefaults(); }
    CCircAncBoxData(const CCircAncBoxData&) = default;
    CCircAncBoxData& operator=(const CCircAncBoxData&) = default;

    // The default whole-percent sizes of the generation count; the centre completes them to
    // 100. Nothing outside 3 to 8.
    void ResetSizes();
    // The generation styles for the count and the centre's animal style, from compact flags.
    void ApplyDefaultStyles(int flags);
    // Three generations, their sizes, a cleared centre style, 0.005 inch automatic lines.
    void SetDefaults();
    BOOL IsEqual(const CCircAncBoxData& other) const;
    void CopyFrom(const CCircAncBoxData& other) { *this = other; }

    // "e", the common part, the centre style, the line thickness, the line colour.
    CString ToString() const;
    // Defaults first, then "a" to "e". A generation count outside 3 to 8 is refused: there
    // are no default styles for it and the sector count grows as 2^n.
    BOOL FromString(LPCTSTR text);

    int GetGenerations() const { return m_nGenerations; }
    double GetSizePercent(int g) const { return m_widths[size_t(g - 1)].ToDouble(); }

    CStyleSpec m_centreStyle;
    CDecimal m_thickness{CDecimal::GENERIC_PLACES};  // inches
    COLORREF m_crLine = 0xff000000;
};

/*
 * Holds the chart's settings, supplies their defaults and converts them to and from a packed text.
 * The common part, such as the generation count, is handled by CAncFormCmnData, and its text is
 * nested as one item. ToString writes the newest of three layouts, while FromString accepts all
 * three and fills what the shorter ones lack from ResetOwn. The generation count must be set
 * before ResetWidths, which picks its row by it.
 */
#include "forms/RectAncBoxData.h"

#include "foundation/ColourText.h"
#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

namespace {

// Default widths in percent of the chart, one row per generation count 3 to 8.
constexpr int kDefaultWidths[6][8] = {
    {20, 30, 50},
    {21, 22, 25, 32},
    {15, 15, 20, 25, 25},
    {13, 15, 17, 17, 18, 20},
    {12, 13, 14, 15, 15, 15, 16},
    {10, 11, 12, 13, 13, 13, 14, 14},
};

// The index is the grid style and the letter is its stored form, so reordering them would change
// the meaning of saved charts.
constexpr char kGridLetters[] = {'b', 'f', 'v', 'k'};

CDecimal Inches(DWORD fraction)  // in 1/10000 inch
{
    // 50 becomes 500000 hundred-millionths, which is 0.005 inch.
    return CDecimal(0, fraction * 10000, FALSE, CDecimal::GENERIC_PLACES);
}

BOOL ReadLength(const CString& text, CDecimal& d)
{
    CDecimal v(CDecimal::GENERIC_PLACES);
    if (!ParseMeasurement(text, v))
        return FALSE;
    // The target is written only after a successful parse, so bad text leaves its former value.
    d = v;
    return TRUE;
}

}  // namespace

void CRectAncBoxData::ResetOwn()
{
    m_nGenerations = 3;
    m_nGridStyle = rag_table;
    m_nSideways = 0;
    m_thickness = Inches(50);  // 0.005 inch
    m_crLine = CLR_AUTOMATIC;
    m_spacing = Inches(25);  // 0.0025 inch
    ResetWidths();
}

void CRectAncBoxData::ResetWidths()
{
    const int n = m_nGenerations;
    if (n < RECTANC_MIN_GENERATIONS || n > RECTANC_MAX_GENERATIONS)
        return;
    for (int i = 0; i < n; ++i) {
        CDecimal w(CDecimal::PERCENT_PLACES);
        // Five generations use row 5 - 3 = 2: 15, 15, 20, 25 and 25, together 100.
        w.SetFromDouble(kDefaultWidths[n - RECTANC_MIN_GENERATIONS][i]);
        m_widths[size_t(i)] = w;
    }
}

void CRectAncBoxData::ResetAll()
{
    Reset();
    ResetCommon();
    ResetOwn();
}

BOOL CRectAncBoxData::IsEqual(const CRectAncBoxData& o) const
{
    return CAncFormCmnData::IsEqual(o) && m_nGridStyle == o.m_nGridStyle && m_nSideways == o.m_nSideways &&
           m_thickness == o.m_thickness && m_crLine == o.m_crLine && m_spacing == o.m_spacing;
}

CString CRectAncBoxData::ToString() const
{
    CStringArray items;
    items.Add("c");
    items.Add(CAncFormCmnData::SaveToString());
    // A style outside the letter table is stored as the plain table, which keeps the index in
    // range.
    const int grid = (m_nGridStyle >= 0 && m_nGridStyle <= 3) ? m_nGridStyle : rag_table;
    items.Add(CString(kGridLetters[grid]));
    CString s;
    s.Format("%d", m_nSideways);
    items.Add(s);
    items.Add(MeasurementToText(m_thickness));
    items.Add(MeasurementToText(m_spacing));
    items.Add(ColourToStr(m_crLine));
    return PackStringArray(items);
}

BOOL CRectAncBoxData::FromString(LPCTSTR text)
{
    ResetOwn();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 1)
        return FALSE;
    const CString& v = items[0];
    const int count = items.GetSize();
    // "b" adds the sideways count to "a", and "c" adds thickness, spacing and line colour. The
    // exact item count makes the fixed indexes below valid.
    if (!((v == "a" && count == 3) || (v == "b" && count == 4) || (v == "c" && count == 7)))
        return FALSE;
    if (!CAncFormCmnData::LoadFromString(items[1]))
        return FALSE;
    if (m_nGenerations < RECTANC_MIN_GENERATIONS || m_nGenerations > RECTANC_MAX_GENERATIONS)
        return FALSE;
    int grid = -1;
    for (int i = 0; i < 4; ++i)
        if (items[2] == CString(kGridLetters[i]))
            grid = i;
    if (grid < 0)
        return FALSE;
    m_nGridStyle = grid;
    if (v != "a") {
        int sideways = 0;
        if (!ParseIntValue(items[3], sideways))
            return FALSE;
        m_nSideways = sideways;
    }
    if (v == "c")
        return ReadLength(items[4], m_thickness) && ReadLength(items[5], m_spacing) && StrToColour(items[6], m_crLine);
    return TRUE;
}

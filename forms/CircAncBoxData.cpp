/*
 * Fills in a circular chart's default sizes and styles, compares its settings, and converts them
 * to packed text and back. The generation count drives the rest: ResetSizes and ApplyDefaultStyles
 * both read it, so it must be set before either is called. The ring sizes and the centre's share
 * are kept together so that they add up to 100. FromString starts from SetDefaults, so a stored
 * form with fewer fields leaves the others at their defaults.
 */
#include "forms/CircAncBoxData.h"

#include "foundation/ColourText.h"
#include "foundation/Measurement.h"
#include "foundation/PackedArray.h"

#include "typeset/StyleConfig.h"

namespace {

// Default ring sizes in percent of the chart radius, one row per generation count 3 to 8.
constexpr int kDefaultSizes[6][8] = {
    {25, 16, 12},           {18, 16, 16, 12},          {16, 15, 13, 11, 9},
    {14, 13, 12, 10, 9, 7}, {13, 12, 11, 10, 9, 7, 6}, {12, 11, 11, 10, 9, 7, 6, 6},
};

constexpr const char* kRingWords[8] = {"Parents", "G-Parents", "GG-P",     "GGG-P",
                                       "GGGG-P",  "GGGGG-P",   "GGGGGG-P", "GGGGGGG-P"};

CDecimal Percent(int v)
{
    CDecimal d(CDecimal::PERCENT_PLACES);
    d.SetFromDouble(v);
    return d;
}

}  // namespace

// For example, g = 2 and n = 4 give "Circular - 4G G-Parents". The centre's name doesn't depend on
// n, so g = 0 is answered before n is checked.
CString GetCircAncStyleName(int g, int n)
{
    if (g == 0)
        return "Circular - Middle";
    if (n < CIRCANC_MIN_GENERATIONS || n > CIRCANC_MAX_GENERATIONS || g < 1 || g > n)
        return "";
    CString s;
    s.Format("Circular - %dG %s", n, kRingWords[g - 1]);
    return s;
}

// With three generations the rings take 25 + 16 + 12 = 53, which leaves 47 for the centre. A count
// outside the table returns early, because it would index past the rows; the old sizes then stay.
void CCircAncBoxData::ResetSizes()
{
    const int n = m_nGenerations;
    if (n < CIRCANC_MIN_GENERATIONS || n > CIRCANC_MAX_GENERATIONS)
        return;
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        m_widths[size_t(i)] = Percent(kDefaultSizes[n - CIRCANC_MIN_GENERATIONS][i]);
        sum += kDefaultSizes[n - CIRCANC_MIN_GENERATIONS][i];
    }
    // The centre's share is kept in the extra width of the shared settings.
    m_extraWidth = Percent(100 - sum);
}

void CCircAncBoxData::ApplyDefaultStyles(int flags)
{
    for (int g = 0; g < m_nGenerations && g < GEN_STYLE_SLOTS; ++g)
        InitAncestorStyleConfigForGeneration(flags, g, m_nGenerations, m_styles[size_t(g)]);
    InitStyleConfigForKind(2, flags, m_centreStyle);
}

void CCircAncBoxData::SetDefaults()
{
    // The count comes first because ResetSizes picks its table row by it.
    m_nGenerations = 3;
    ResetSizes();
    m_centreStyle.Clear();
    m_thickness = CDecimal(CDecimal::GENERIC_PLACES);
    m_thickness.SetFromDouble(0.005);
    m_crLine = CLR_AUTOMATIC;
}

BOOL CCircAncBoxData::IsEqual(const CCircAncBoxData& o) const
{
    return CAncFormCmnData::IsEqual(o) && m_centreStyle == o.m_centreStyle && m_thickness == o.m_thickness &&
           m_crLine == o.m_crLine;
}

CString CCircAncBoxData::ToString() const
{
    CStringArray items;
    items.Add("e");
    items.Add(CAncFormCmnData::SaveToString());
    items.Add(m_centreStyle.ToString());
    items.Add(MeasurementToText(m_thickness));
    items.Add(ColourToStr(m_crLine));
    return PackStringArray(items);
}

// FALSE doesn't bring back the earlier settings: the defaults, or whatever was read before the
// failure, remain in the object.
BOOL CCircAncBoxData::FromString(LPCTSTR text)
{
    SetDefaults();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 1)
        return FALSE;
    const CString& v = items[0];
    const int count = items.GetSize();
    // The version letter and the item count must agree, so the fixed indexes used below exist.
    const bool threeItems = (v == "a" || v == "b" || v == "d") && count == 3;
    if (!threeItems && !(v == "c" && count == 6) && !(v == "e" && count == 5))
        return FALSE;
    if (!CAncFormCmnData::LoadFromString(items[1]))
        return FALSE;
    if (m_nGenerations < CIRCANC_MIN_GENERATIONS || m_nGenerations > CIRCANC_MAX_GENERATIONS)
        return FALSE;
    if (v == "a")
        return m_centreStyle.FromOptionWordText(items[2]);
    if (v == "b")
        return m_centreStyle.FromOptionWordHex(items[2]);
    if (v == "c") {
        const CString words[STYLE_WORDS] = {items[2], items[3], items[4], items[5]};
        return m_centreStyle.FromOptionWordsHex(words);
    }
    if (!m_centreStyle.FromString(items[2]))
        return FALSE;
    if (v == "d")
        return TRUE;
    // Parsed into a local, so that a failure in either field leaves the default thickness in
    // place.
    CDecimal thickness(CDecimal::GENERIC_PLACES);
    if (!ParseMeasurement(items[3], thickness) || !StrToColour(items[4], m_crLine))
        return FALSE;
    m_thickness = thickness;
    return TRUE;
}

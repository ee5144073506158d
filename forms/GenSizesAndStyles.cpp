/*
 * Keeps the widths and detail styles of the generations of an ancestor chart together with its
 * cell and title colours, and turns both into packed texts and back. Saving writes one form, while
 * loading also takes others, told apart by their first item. The common part stores the whole text
 * of the sizes and styles as one of its own items, so that inner text carries its own version
 * letter. Loading stops at the first item that does not read and leaves what was read until then
 * in place.
 */
#include "forms/GenSizesAndStyles.h"

#include "foundation/ColourText.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "typeset/StyleConfig.h"

namespace {

// Percent texts as the widths are written: the shortest decimal text and "%".
CString PercentText(const CDecimal& d)
{
    return d.ToString() + "%";
}

// Parses into a local value, so that d keeps its old value and places when the text does not read.
BOOL ReadPercent(const CString& text, CDecimal& d)
{
    CDecimal v(CDecimal::PERCENT_PLACES);
    if (!v.SetFromText(text))
        return FALSE;
    d = v;
    return TRUE;
}

// One generation's style in the form of the version: the current text, the two older
// one-word forms, or four option words.
BOOL ReadStyle(char version, const CString* items, CStyleSpec& style)
{
    // The letter has been checked by LoadFromString, so the default branch stands for "c", whose
    // style takes the four items from items[0] to items[3]; the other forms read one.
    switch (version) {
    case 'd':
        return style.FromString(items[0]);
    case 'a':
        return style.FromOptionWordText(items[0]);
    case 'b':
        return style.FromOptionWordHex(items[0]);
    default:
        return style.FromOptionWordsHex(items);
    }
}

}  // namespace

// ---- sizes and styles -----------------------------------------------------------------------

CGenSizesAndStylesData::CGenSizesAndStylesData()
{
    // The widths get their percent places here, since Reset keeps whatever places a width has and
    // only zeroes the value.
    m_widths.fill(CDecimal(CDecimal::PERCENT_PLACES));
    Reset();
}

CGenSizesAndStylesData::CGenSizesAndStylesData(const CGenSizesAndStylesData& other)
{
    m_widths.fill(CDecimal(CDecimal::PERCENT_PLACES));
    CopyFrom(other);
}

void CGenSizesAndStylesData::Reset()
{
    // The count is set before ApplyToAll, which styles just the generations below it: slots 0 to 3
    // here.
    m_nGenerations = 4;
    ApplyToAll(DEFAULT_OVERALL_STYLE);
    m_extraWidth = CDecimal(m_extraWidth.GetPlaces());
    for (CDecimal& w : m_widths)
        w = CDecimal(w.GetPlaces());
}

void CGenSizesAndStylesData::ApplyToAll(int overallStyle)
{
    // The second bound protects the array, as m_nGenerations is a public member that can be set
    // above 32.
    for (int i = 0; i < m_nGenerations && i < GEN_STYLE_SLOTS; ++i)
        InitAncestorStyleConfigForGeneration(overallStyle, i, m_nGenerations, m_styles[size_t(i)]);
}

void CGenSizesAndStylesData::CopyFrom(const CGenSizesAndStylesData& other)
{
    m_nGenerations = other.m_nGenerations;
    m_styles = other.m_styles;
    m_extraWidth = other.m_extraWidth;
    m_widths = other.m_widths;
}

BOOL CGenSizesAndStylesData::IsEqual(const CGenSizesAndStylesData& other) const
{
    if (m_nGenerations != other.m_nGenerations || m_styles != other.m_styles || !(m_extraWidth == other.m_extraWidth))
        return FALSE;
    for (size_t i = 0; i < m_widths.size(); ++i)
        if (!(m_widths[i] == other.m_widths[i]))
            return FALSE;
    return TRUE;
}

CString CGenSizesAndStylesData::SaveToString() const
{
    CStringArray items;
    items.Add("d");
    CString n;
    n.Format("%d", m_nGenerations);
    items.Add(n);
    // Slots from the count on are not written. With two generations the items are "d", "2", width,
    // style, width, style, extra width: seven, the 2n + 3 that LoadFromString checks.
    for (int i = 0; i < m_nGenerations && i < GEN_STYLE_SLOTS; ++i) {
        items.Add(PercentText(m_widths[size_t(i)]));
        items.Add(m_styles[size_t(i)].ToString());
    }
    items.Add(PercentText(m_extraWidth));
    return PackStringArray(items);
}

BOOL CGenSizesAndStylesData::LoadFromString(LPCTSTR text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 2)
        return FALSE;
    const CString& v = items[0];
    if (v != "a" && v != "b" && v != "c" && v != "d")
        return FALSE;
    int n = 0;
    if (!ParseIntValue(items[1], n) || n < 0 || n > GEN_STYLE_SLOTS)
        return FALSE;
    const char version = v[0];
    const int perStyle = version == 'c' ? 4 : 1;
    // Tag, count and extra width make the 3. Four generations need 11 items in the one-item forms
    // and 23 in form "c"; once this holds, each index used below is inside the array.
    if (items.GetSize() != int(n) * (1 + perStyle) + 3)
        return FALSE;
    m_nGenerations = int(n);
    int k = 2;
    for (int i = 0; i < m_nGenerations; ++i) {
        if (!ReadPercent(items[k++], m_widths[size_t(i)]))
            return FALSE;
        if (!ReadStyle(version, &items[k], m_styles[size_t(i)]))
            return FALSE;
        k += perStyle;
    }
    return ReadPercent(items[k], m_extraWidth);
}

// ---- the common part ------------------------------------------------------------------------

void CAncFormCmnData::ResetCommon()
{
    m_nGenderCoded = 0;
    m_crMale = RGB(125, 158, 192);
    m_crFemale = RGB(255, 192, 203);
    m_crUniform = CLR_AUTOMATIC;
    m_nShowTitles = 1;
    m_crTitleBack = CLR_AUTOMATIC;
    m_crTitleText = CLR_AUTOMATIC;
}

void CAncFormCmnData::CopyCommonFrom(const CAncFormCmnData& other)
{
    m_nGenderCoded = other.m_nGenderCoded;
    m_crMale = other.m_crMale;
    m_crFemale = other.m_crFemale;
    m_crUniform = other.m_crUniform;
    m_nShowTitles = other.m_nShowTitles;
    m_crTitleBack = other.m_crTitleBack;
    m_crTitleText = other.m_crTitleText;
}

BOOL CAncFormCmnData::IsEqual(const CAncFormCmnData& other) const
{
    // The two three-state flags are compared as zero against non-zero, so two different non-zero
    // states count as equal.
    return CGenSizesAndStylesData::IsEqual(other) && !m_nGenderCoded == !other.m_nGenderCoded &&
           m_crMale == other.m_crMale && m_crFemale == other.m_crFemale && m_crUniform == other.m_crUniform &&
           !m_nShowTitles == !other.m_nShowTitles && m_crTitleBack == other.m_crTitleBack &&
           m_crTitleText == other.m_crTitleText;
}

CString CAncFormCmnData::SaveToString() const
{
    CStringArray items;
    items.Add("b");
    items.Add(CGenSizesAndStylesData::SaveToString());
    items.Add(Bool3ToStr(m_nShowTitles));
    items.Add(ColourToStr(m_crTitleBack));
    items.Add(Bool3ToStr(m_nGenderCoded));
    items.Add(ColourToStr(m_crMale));
    items.Add(ColourToStr(m_crFemale));
    items.Add(ColourToStr(m_crUniform));
    items.Add(ColourToStr(m_crTitleText));
    return PackStringArray(items);
}

BOOL CAncFormCmnData::LoadFromString(LPCTSTR text)
{
    ResetCommon();
    CStringArray items;
    if (!UnpackStringArray(text, items))
        return FALSE;
    // Form "a" has no title text colour; ResetCommon has already made it automatic, and the last
    // test below is passed over for it.
    const bool a = items.GetSize() == 8 && items[0] == "a";
    const bool b = items.GetSize() == 9 && items[0] == "b";
    if (!a && !b)
        return FALSE;
    return CGenSizesAndStylesData::LoadFromString(items[1]) && StrToBool3(items[2], m_nShowTitles) &&
           StrToColour(items[3], m_crTitleBack) && StrToBool3(items[4], m_nGenderCoded) &&
           StrToColour(items[5], m_crMale) && StrToColour(items[6], m_crFemale) && StrToColour(items[7], m_crUniform) &&
           (a || StrToColour(items[8], m_crTitleText));
}

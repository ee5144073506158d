#include "forms/GenSizesAndStyles.h"

#include "foundation/ColourText.h"
#include "foundation/LayoutText.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include <cerrno>
#include <cstdlib>

namespace {

constexpr int STYLE_TEXT_ITEMS = 7;  // "a", four option words, the field list, the alignment

BOOL ReadHex64(const CString& text, unsigned long long& value)
{
    if (text.IsEmpty())
        return FALSE;
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 16);
    return errno == 0 && end && *end == 0;
}

CGenStyle StyleFromWords(const unsigned long long (&words)[4], int alignment = 0)
{
    CStringArray items;
    items.Add("a");
    for (unsigned long long w : words) {
        CString s;
        s.Format("%llX", w);
        items.Add(s);
    }
    items.Add(PackStringArray(CStringArray()));
    items.Add(GravityToStr(alignment));
    CGenStyle style;
    style.m_text = PackStringArray(items);
    return style;
}

CAncStyleServices g_standIn;
const CAncStyleServices* g_pServices = &g_standIn;

// Percent texts as the widths are written: the shortest decimal text and "%".
CString PercentText(const CDecimal& d)
{
    return d.ToString() + "%";
}

BOOL ReadPercent(const CString& text, CDecimal& d)
{
    CDecimal v(CDecimal::PERCENT_PLACES);
    if (!v.SetFromText(text))
        return FALSE;
    d = v;
    return TRUE;
}

}  // namespace

// ---- the stand-in for the details-style code ------------------------------------------------

BOOL CAncStyleServices::ReadStyle(char version, const CString* items, CGenStyle& style) const
{
    unsigned long long words[4] = {0, 0, 0, 0};
    switch (version) {
    case 'd': {
        CStringArray parts;
        if (!UnpackStringArray(items[0], parts) || parts.GetSize() != STYLE_TEXT_ITEMS || parts[0] != "a")
            return FALSE;
        style.m_text = items[0];
        return TRUE;
    }
    case 'a': {
        UINT v = 0;
        if (!ParseUnsignedValue(items[0], v))
            return FALSE;
        words[0] = v;
        break;
    }
    case 'b':
        if (!ReadHex64(items[0], words[0]))
            return FALSE;
        break;
    case 'c':
        for (int i = 0; i < 4; ++i)
            if (!ReadHex64(items[i], words[i]))
                return FALSE;
        break;
    default:
        return FALSE;
    }
    style = StyleFromWords(words);
    return TRUE;
}

CGenStyle CAncStyleServices::ClearedStyle() const
{
    static const unsigned long long kNone[4] = {0, 0, 0, 0};
    return StyleFromWords(kNone, 8);
}

CGenStyle CAncStyleServices::InitAncestorStyle(int, int, int) const
{
    static const unsigned long long kNone[4] = {0, 0, 0, 0};
    return StyleFromWords(kNone);
}

CString CAncStyleServices::BuildNameMarkup(const CGenStyle&) const
{
    return "<Name>";
}

CString CAncStyleServices::BuildDetailsMarkup(const CGenStyle&, int, BOOL) const
{
    return CString();
}

BOOL CAncStyleServices::ExcludesGenderLabel(const CGenStyle&) const
{
    return FALSE;
}

CString CAncStyleServices::Describe(const CGenStyle&) const
{
    return "Name";
}

const CAncStyleServices& GetAncStyleServices()
{
    return *g_pServices;
}

void SetAncStyleServices(const CAncStyleServices* pServices)
{
    g_pServices = pServices ? pServices : &g_standIn;
}

// ---- sizes and styles -----------------------------------------------------------------------

CGenSizesAndStylesData::CGenSizesAndStylesData()
{
    m_styles.fill(GetAncStyleServices().ClearedStyle());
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
    m_nGenerations = 4;
    ApplyToAll(DEFAULT_OVERALL_STYLE);
    m_extraWidth = CDecimal(m_extraWidth.GetPlaces());
    for (CDecimal& w : m_widths)
        w = CDecimal(w.GetPlaces());
}

void CGenSizesAndStylesData::ApplyToAll(int overallStyle)
{
    for (int i = 0; i < m_nGenerations && i < GEN_STYLE_SLOTS; ++i)
        m_styles[size_t(i)] = GetAncStyleServices().InitAncestorStyle(overallStyle, i, m_nGenerations);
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
    for (int i = 0; i < m_nGenerations && i < GEN_STYLE_SLOTS; ++i) {
        items.Add(PercentText(m_widths[size_t(i)]));
        items.Add(m_styles[size_t(i)].m_text);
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
    if (items.GetSize() != int(n) * (1 + perStyle) + 3)
        return FALSE;
    m_nGenerations = int(n);
    int k = 2;
    for (int i = 0; i < m_nGenerations; ++i) {
        if (!ReadPercent(items[k++], m_widths[size_t(i)]))
            return FALSE;
        CGenStyle style;
        if (!GetAncStyleServices().ReadStyle(version, &items[k], style))
            return FALSE;
        m_styles[size_t(i)] = style;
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
    const bool a = items.GetSize() == 8 && items[0] == "a";
    const bool b = items.GetSize() == 9 && items[0] == "b";
    if (!a && !b)
        return FALSE;
    return CGenSizesAndStylesData::LoadFromString(items[1]) && StrToBool3(items[2], m_nShowTitles) &&
           StrToColour(items[3], m_crTitleBack) && StrToBool3(items[4], m_nGenderCoded) &&
           StrToColour(items[5], m_crMale) && StrToColour(items[6], m_crFemale) && StrToColour(items[7], m_crUniform) &&
           (a || StrToColour(items[8], m_crTitleText));
}

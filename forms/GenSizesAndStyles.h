#pragma once
// The per-generation settings that every ancestor chart and pedigree template shares: how many
// generations it shows, each generation's column width (or ring size) and details style, and
// the colours of its cells and generation titles; with their stored text forms.
//
// A generation's details style is kept in its stored text. What a style means (its defaults,
// its older text forms, the markup it builds for an ancestor) belongs to the details-style
// code, which answers through CAncStyleServices; until it is installed, a plain stand-in keeps
// stored styles as they are and builds a name-only text.
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Decimal.h"

#include <array>

// The style code of the default overall details style.
constexpr int DEFAULT_OVERALL_STYLE = 2;
constexpr int GEN_STYLE_SLOTS = 32;

// One generation's details style in its stored text form.
class CGenStyle {
public:
    CString m_text;
    bool operator==(const CGenStyle& o) const { return m_text == o.m_text; }
    bool operator!=(const CGenStyle& o) const { return !(*this == o); }
};

class CAncStyleServices {
public:
    virtual ~CAncStyleServices() = default;
    // The style's stored text read from one generation's items of a sizes-and-styles text:
    // version 'd' one item in the current form, 'a' and 'b' one item in the two older forms,
    // 'c' four items (the four option words). FALSE when they do not read.
    virtual BOOL ReadStyle(char version, const CString* items, CGenStyle& style) const;
    // A style with no details, aligned south-west: what every generation holds before it
    // has a style of its own.
    virtual CGenStyle ClearedStyle() const;
    // The default style of the generation (0 = parents) of a chart of count generations for the
    // overall style code.
    virtual CGenStyle InitAncestorStyle(int overallStyle, int generation, int count) const;
    // The typesetter markup of the ancestor's name, and of the details the style anchors at
    // the compass position (inline: joined into one line).
    virtual CString BuildNameMarkup(const CGenStyle& style) const;
    virtual CString BuildDetailsMarkup(const CGenStyle& style, int anchor, BOOL bInline) const;
    // Whether the style asks for no "Father"/"Mother" label.
    virtual BOOL ExcludesGenderLabel(const CGenStyle& style) const;
    // A short description for the style buttons of the generation rows.
    virtual CString Describe(const CGenStyle& style) const;
};
const CAncStyleServices& GetAncStyleServices();
// The caller keeps the services alive; null puts the stand-in back.
void SetAncStyleServices(const CAncStyleServices* pServices);

class CGenSizesAndStylesData {
public:
    CGenSizesAndStylesData();
    CGenSizesAndStylesData(const CGenSizesAndStylesData& other);
    CGenSizesAndStylesData& operator=(const CGenSizesAndStylesData& other)
    {
        CopyFrom(other);
        return *this;
    }
    virtual ~CGenSizesAndStylesData() = default;

    // Four generations, the default styles, every width 0.
    void Reset();
    // The default styles of the overall style for the generations below the count.
    void ApplyToAll(int overallStyle);
    void CopyFrom(const CGenSizesAndStylesData& other);
    // All 32 styles and widths compared, not only the shown ones.
    BOOL IsEqual(const CGenSizesAndStylesData& other) const;

    // "d", n, per generation the width with "%" and the style, the extra width.
    CString SaveToString() const;
    // Resets, then reads "a", "b", "d" (2n + 3 items) or "c" (5n + 3) with 0 <= n <= 32;
    // FALSE for anything else (what was read before stays).
    BOOL LoadFromString(LPCTSTR text);

    int m_nGenerations = 4;
    std::array<CGenStyle, GEN_STYLE_SLOTS> m_styles;
    CDecimal m_extraWidth{CDecimal::PERCENT_PLACES};
    std::array<CDecimal, GEN_STYLE_SLOTS> m_widths;
};

class CAncFormCmnData : public CGenSizesAndStylesData {
public:
    CAncFormCmnData() { ResetCommon(); }
    CAncFormCmnData(const CAncFormCmnData&) = default;
    CAncFormCmnData& operator=(const CAncFormCmnData& other)
    {
        CopyFrom(other);
        CopyCommonFrom(other);
        return *this;
    }

    void ResetCommon();
    void CopyCommonFrom(const CAncFormCmnData& other);
    BOOL IsEqual(const CAncFormCmnData& other) const;
    // "b", the sizes and styles, titles shown, title background, gender-coded, male, female,
    // single colour, title text colour.
    CString SaveToString() const;
    // Resets the common part, then reads "a" (8 items) or "b" (9); FALSE otherwise.
    BOOL LoadFromString(LPCTSTR text);

    int m_nGenderCoded = 0;  // three-state
    COLORREF m_crMale = RGB(125, 158, 192);
    COLORREF m_crFemale = RGB(255, 192, 203);
    COLORREF m_crUniform = 0xff000000;
    int m_nShowTitles = 1;  // three-state
    COLORREF m_crTitleBack = 0xff000000;
    COLORREF m_crTitleText = 0xff000000;
};

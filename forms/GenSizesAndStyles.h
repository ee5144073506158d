#pragma once
// The per-generation settings that every ancestor chart and pedigree template shares: how many
// generations it shows, each generation's column width (or ring size) and details style, and
// the colours of its cells and generation titles; with their stored text forms.
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Decimal.h"
#include "foundation/StyleSpec.h"

#include <array>

constexpr int GEN_STYLE_SLOTS = 32;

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

    // The style code of the default overall details style.
    static constexpr int DEFAULT_OVERALL_STYLE = 2;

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
    std::array<CStyleSpec, GEN_STYLE_SLOTS> m_styles;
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

#include "forms/DocFormData.h"

#include "foundation/ColourText.h"
#include "foundation/LayoutText.h"
#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include <climits>

namespace {

const char* const TILING_CODES[] = {"n", "w", "t"};
const char* const DEPTH_CODES[] = {"1", "4", "8", "f", "d", "a"};

template <size_t N> BOOL FindCode(const char* const (&codes)[N], const CString& text, int& value)
{
    for (size_t i = 0; i < N; ++i) {
        if (text.CompareNoCase(codes[i]) == 0) {
            value = int(i);
            return TRUE;
        }
    }
    return FALSE;
}

template <size_t N> CString CodeOf(const char* const (&codes)[N], int value, int fallback)
{
    return codes[value >= 0 && size_t(value) < N ? value : fallback];
}

// Decimal digits with spaces around them.
BOOL ParseUnsigned(CString s, UINT& value)
{
    s.Trim();
    if (s.IsEmpty())
        return FALSE;
    unsigned long long n = 0;
    for (int i = 0; i < s.GetLength(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return FALSE;
        n = n * 10 + unsigned(s[i] - '0');
        if (n > UINT_MAX)
            return FALSE;
    }
    value = UINT(n);
    return TRUE;
}

BOOL ParsePercent(const CString& s, CDecimal& d)
{
    CDecimal v(d.GetPlaces());
    if (!v.SetFromText(s))
        return FALSE;
    d = v;
    return TRUE;
}

int ItemCountOf(char version)
{
    switch (version) {
    case 'a':
        return 2;
    case 'b':
        return 5;
    case 'c':
        return 6;
    case 'd':
        return 23;
    case 'e':
        return 24;
    case 'f':
        return 25;
    case 'g':
        return 27;
    case 'h':
        return 28;
    default:
        return -1;
    }
}

constexpr int FORM_DATA_ITEMS = 28;

}  // namespace

CString TilingToStr(int tiling)
{
    return CodeOf(TILING_CODES, tiling, 0);
}

BOOL StrToTiling(const CString& text, int& tiling)
{
    return FindCode(TILING_CODES, text, tiling);
}

CString ColourDepthToStr(int depth)
{
    return CodeOf(DEPTH_CODES, depth, 5);
}

BOOL StrToColourDepth(const CString& text, int& depth)
{
    return FindCode(DEPTH_CODES, text, depth);
}

void CDocFormData::Reset()
{
    m_printerConfig.Empty();
    m_wmSource = 1;
    m_wmFile.Empty();
    m_wmFieldCode.Empty();
    m_printerFlags = 0;
    m_wmAlign = 0;
    m_wmTiling = 0;
    m_wmStretch = 1;
    m_printDepth = 5;
    m_printColourOption = 0;
    m_screenDepth = 5;
    m_screenColourOption = 1;
    m_screenAsPrint = 0;
    m_wmMagnification = CDecimal::Constant(100);
    m_keptText = "1-";
    m_wmShiftX = CDecimal(CDecimal::GENERIC_PLACES);
    m_wmShiftY = CDecimal(CDecimal::GENERIC_PLACES);
    m_wmBleed = 0;
    m_helpText.Empty();
    m_helpKey.Empty();
    m_pageBorder.Clear();
    m_wmDPI = 72;
    m_wmFade = CDecimal(CDecimal::PERCENT_PLACES);
    m_wmColour = 0xff000000;
    m_wmTransparent = 0;
}

BOOL CDocFormData::IsEqual(const CDocFormData& o) const
{
    auto truth = [](int a, int b) { return (a != 0) == (b != 0); };
    return m_printerConfig == o.m_printerConfig && truth(m_wmSource, o.m_wmSource) && m_wmFile == o.m_wmFile &&
           m_wmFieldCode == o.m_wmFieldCode && m_wmAlign == o.m_wmAlign && m_wmTiling == o.m_wmTiling &&
           truth(m_wmStretch, o.m_wmStretch) && m_printDepth == o.m_printDepth &&
           truth(m_printColourOption, o.m_printColourOption) && m_screenDepth == o.m_screenDepth &&
           truth(m_screenColourOption, o.m_screenColourOption) && truth(m_screenAsPrint, o.m_screenAsPrint) &&
           m_printerFlags == o.m_printerFlags && m_wmMagnification.Compare(o.m_wmMagnification) == 0 &&
           m_wmDPI == o.m_wmDPI && m_keptText == o.m_keptText && m_wmShiftX.Compare(o.m_wmShiftX) == 0 &&
           m_wmShiftY.Compare(o.m_wmShiftY) == 0 && truth(m_wmBleed, o.m_wmBleed) && m_helpText == o.m_helpText &&
           m_helpKey == o.m_helpKey && m_pageBorder.IsEqual(o.m_pageBorder) && m_wmFade.Compare(o.m_wmFade) == 0 &&
           m_wmColour == o.m_wmColour && truth(m_wmTransparent, o.m_wmTransparent);
}

CString CDocFormData::SaveToString() const
{
    CString flags, dpi;
    flags.Format("%u", m_printerFlags);
    dpi.Format("%d", m_wmDPI);
    const CString items[FORM_DATA_ITEMS] = {"h",
                                            m_printerConfig,
                                            Bool3ToStr(m_wmSource),
                                            m_wmFile,
                                            m_wmFieldCode,
                                            flags,
                                            GravityToStr(m_wmAlign),
                                            TilingToStr(m_wmTiling),
                                            Bool3ToStr(m_wmStretch),
                                            CString(),
                                            ColourDepthToStr(m_printDepth),
                                            Bool3ToStr(m_printColourOption),
                                            CString(),
                                            ColourDepthToStr(m_screenDepth),
                                            Bool3ToStr(m_screenColourOption),
                                            Bool3ToStr(m_screenAsPrint),
                                            m_wmMagnification.ToString() + "%",
                                            m_keptText,
                                            MeasurementToText(m_wmShiftX),
                                            MeasurementToText(m_wmShiftY),
                                            Bool3ToStr(m_wmBleed),
                                            m_helpText,
                                            m_helpKey,
                                            m_pageBorder.SaveToString(),
                                            dpi,
                                            m_wmFade.ToString() + "%",
                                            ColourToStr(m_wmColour),
                                            Bool3ToStr(m_wmTransparent)};
    CStringArray a;
    for (const CString& item : items)
        a.Add(item);
    return PackStringArray(a);
}

BOOL CDocFormData::LoadFromString(const CString& text)
{
    Reset();
    CStringArray a;
    if (!UnpackStringArray(text, a) || a.GetSize() == 0)
        return FALSE;
    if (a[0].GetLength() != 1 || ItemCountOf(a[0][0]) != int(a.GetSize()))
        return FALSE;
    const int n = int(a.GetSize());
    m_printerConfig = a[1];
    if (n == 2)
        return TRUE;
    if (!StrToBool3(a[2], m_wmSource))
        return FALSE;
    m_wmFile = a[3];
    m_wmFieldCode = a[4];
    if (n == 5)
        return TRUE;
    if (!ParseUnsigned(a[5], m_printerFlags))
        return FALSE;
    if (n == 6)
        return TRUE;
    // Items 9 and 12 are kept empty and never read.
    if (!StrToGravity(a[6], m_wmAlign) || !StrToTiling(a[7], m_wmTiling) || !StrToBool3(a[8], m_wmStretch) ||
        !StrToColourDepth(a[10], m_printDepth) || !StrToBool3(a[11], m_printColourOption) ||
        !StrToColourDepth(a[13], m_screenDepth) || !StrToBool3(a[14], m_screenColourOption) ||
        !StrToBool3(a[15], m_screenAsPrint) || !ParsePercent(a[16], m_wmMagnification))
        return FALSE;
    m_keptText = a[17];
    if (!ParseMeasurement(a[18], m_wmShiftX) || !ParseMeasurement(a[19], m_wmShiftY) || !StrToBool3(a[20], m_wmBleed))
        return FALSE;
    m_helpText = a[21];
    m_helpKey = a[22];
    if (n == 23)
        return TRUE;
    if (!m_pageBorder.LoadFromString(a[23]))
        return FALSE;
    if (n == 24)
        return TRUE;
    if (!ParseIntValue(a[24], m_wmDPI))
        return FALSE;
    // A resolution below 1 would size pictures by a division by zero; it reads as 72.
    if (m_wmDPI < 1)
        m_wmDPI = 72;
    if (n == 25)
        return TRUE;
    if (!ParsePercent(a[25], m_wmFade) || !StrToColour(a[26], m_wmColour))
        return FALSE;
    if (n == 27)
        return TRUE;
    return StrToBool3(a[27], m_wmTransparent);
}

#pragma once
// The page settings of a document form: printer/paper configuration, watermark, colour
// depths, page border and help text, with their stored list (versions "a" to "h").
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Decimal.h"

#include "forms/Frame.h"

// Tiling and colour-depth codes of the stored lists (compass codes: foundation/LayoutText.h).
CString TilingToStr(int tiling);
BOOL StrToTiling(const CString& text, int& tiling);
CString ColourDepthToStr(int depth);
BOOL StrToColourDepth(const CString& text, int& depth);

class CDocFormData {
public:
    CDocFormData() { Reset(); }
    CDocFormData(const CDocFormData& other) = default;
    CDocFormData& operator=(const CDocFormData& other) = default;
    virtual ~CDocFormData() = default;

    void Reset();
    void CopyFrom(const CDocFormData& other) { *this = other; }
    BOOL IsEqual(const CDocFormData& other) const;
    CString SaveToString() const;
    BOOL LoadFromString(const CString& text);

    void SetPrinterConfigName(LPCTSTR name) { m_printerConfig = name ? name : ""; }
    void SetHelpText(LPCTSTR text) { m_helpText = text ? text : ""; }
    void SetHelpKey(LPCTSTR key) { m_helpKey = key ? key : ""; }

    CString m_printerConfig;
    int m_wmSource = 1;
    CString m_wmFile;
    CString m_wmFieldCode;
    UINT m_printerFlags = 0;
    int m_wmAlign = 0;
    int m_wmTiling = 0;
    int m_wmStretch = 1;
    int m_printDepth = 5;
    int m_printColourOption = 0;
    int m_screenDepth = 5;
    int m_screenColourOption = 1;
    int m_screenAsPrint = 0;
    CDecimal m_wmMagnification{CDecimal::PERCENT_PLACES};
    CString m_keptText;
    CDecimal m_wmShiftX{CDecimal::GENERIC_PLACES};
    CDecimal m_wmShiftY{CDecimal::GENERIC_PLACES};
    int m_wmBleed = 0;
    CString m_helpText;
    CString m_helpKey;
    CFrame m_pageBorder;
    int m_wmDPI = 72;
    CDecimal m_wmFade{CDecimal::PERCENT_PLACES};
    COLORREF m_wmColour = 0xff000000;
    int m_wmTransparent = 0;
};

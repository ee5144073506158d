// A background highlight: a fill colour with an optional diagonal hatch of lines in a second
// colour. The ancestor boxes of printed forms mark ancestors with them. Its text form (a
// packed string array "a", fill, hatch, line) and its stored form.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CArchive;

class CBackgroundHighlight {
public:
    enum EHatch { hatchNone = 0, hatchForward = 1, hatchReverse = 2 };
    static constexpr COLORREF DEFAULT_FILL = 0xEEEEAF;
    static constexpr COLORREF DEFAULT_LINE = 0x7F7F7F;

    COLORREF m_crFill = DEFAULT_FILL;
    int m_nHatch = hatchNone;
    COLORREF m_crLine = DEFAULT_LINE;

    CBackgroundHighlight() = default;
    CBackgroundHighlight(COLORREF crFill, int nHatch, COLORREF crLine) { Set(crFill, nHatch, crLine); }

    void SetDefaults() { *this = CBackgroundHighlight(); }
    // A hatch above 2 is taken as 2.
    void Set(COLORREF crFill, int nHatch, COLORREF crLine);
    bool operator==(const CBackgroundHighlight&) const = default;

    CString ToText() const;
    // Only the form ToText writes; anything else leaves the defaults and gives FALSE.
    BOOL FromText(LPCTSTR lpszText);
    // WORD version 0, DWORD fill, DWORD hatch, DWORD line. Another version is refused with
    // "Corrupt file (unsupported background highlight format)"; a failed read leaves the
    // defaults before the error goes on.
    void Serialize(CArchive& ar);
};

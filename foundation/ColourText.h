#pragma once
// Colours as text: "#rrggbb" or the name of the automatic colour.
#include "platform/base/String.h"
#include "platform/base/Types.h"

// The automatic (or "none") colour of every colour setting.
constexpr COLORREF CLR_AUTOMATIC = 0xFF000000;
// The name of the automatic colour: "Default".
extern const char* const AutoColourName;

CString ColourToStr(COLORREF colour);
// "#rrggbb" (exactly seven characters, hexadecimal digits of either case) or the
// automatic colour's name in any case; FALSE (colour unchanged) otherwise.
BOOL StrToColour(LPCTSTR text, COLORREF& colour);
// Six upper-case hexadecimal digits of red, green and blue; the automatic colour counts as
// "000000" and -1 as "FFFFFF".
CString ColourToHexDigits(COLORREF colour);

// The 16 custom colours of the colour dialog, one set for the whole program (white until the
// user changes them), and their stored form: the packed list "a" and the 16 colours as "#rrggbb"
// (the "Colours" preference).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

constexpr int CUSTOM_COLOUR_COUNT = 16;

COLORREF* GetCustomColours();
void ResetCustomColours();
CString SaveCustomColours(const COLORREF* colours);
// Resets the colours first; TRUE only when all 16 read.
BOOL LoadCustomColours(COLORREF* colours, LPCTSTR text);

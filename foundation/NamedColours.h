// The program's 49 named colours, shared by the colour popup and the text styles.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

constexpr int NAMED_COLOUR_COUNT = 49;

COLORREF GetNamedColour(int index);
// The name as stored, with ~terms~.
LPCTSTR GetNamedColourRawName(int index);
// The expanded name of the first entry with that value; otherwise the colour text
// ("#rrggbb", or the automatic colour's name).
CString GetColourNameOrText(COLORREF colour);
// FALSE for an empty text; a name (letter case ignored, terms expanded) or a colour text.
BOOL ParseColourName(const CString& text, COLORREF& colour);

// Hue in degrees (0 to under 360), lightness and saturation (0 to 1), and back.
void RgbToHsl(COLORREF colour, double& hue, double& lightness, double& saturation);
COLORREF HslToRgb(double hue, double lightness, double saturation);

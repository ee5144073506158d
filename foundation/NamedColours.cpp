/*
 * Looks up a fixed table of colours by index, value or name, and converts between RGB and hue,
 * lightness and saturation. Names are stored with ~term~ markup and expanded at each lookup, so
 * they follow the current terminology. Where the table has no match, both lookups fall back on the
 * general colour text functions. The conversions stand apart from the table and share no state
 * with it.
 */
#include "foundation/NamedColours.h"

#include "foundation/ColourText.h"
#include "foundation/Terms.h"

#include <algorithm>

namespace {
struct SNamedColour {
    COLORREF colour;
    const char* name;
};

// Order matters: callers address entries by index, and a search by value returns the first match.
// RGB(128, 0, 128) occurs twice, so it is reported as "Dark magenta", while the name "Violet"
// still parses to it.
const SNamedColour s_colours[NAMED_COLOUR_COUNT] = {
    {RGB(162, 244, 162), "Light Green"},
    {RGB(255, 193, 193), "Light Red"},
    {RGB(132, 62, 0), "Dark Orange"},
    {RGB(209, 255, 254), "Light Cyan"},
    {RGB(205, 154, 206), "Light Magenta"},
    {RGB(255, 0, 255), "Magenta"},
    {RGB(128, 0, 128), "Dark magenta"},
    {RGB(0, 255, 255), "Cyan"},
    {RGB(0, 128, 128), "Dark cyan"},
    {RGB(139, 0, 0), "Dark red"},
    {RGB(255, 104, 32), "Orange"},
    {RGB(139, 139, 0), "Dark yellow"},
    {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-~grey~"},
    {RGB(102, 102, 102), "~Grey~ - 40"},
    {RGB(0, 0, 0), "Black"},
    {RGB(165, 42, 0), "Brown"},
    {RGB(0, 64, 64), "Dark olive green"},
    {RGB(0, 85, 0), "Dark green"},
    {RGB(0, 0, 94), "Dark teal"},
    {RGB(0, 0, 139), "Dark blue"},
    {RGB(75, 0, 130), "Indigo"},
    {RGB(40, 40, 40), "Dark ~grey~"},
    {RGB(255, 192, 203), "Pink"},
    {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright green"},
    {RGB(64, 224, 208), "Turquoise"},
    {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},
    {RGB(192, 192, 192), "Light ~grey~"},
    {RGB(255, 0, 0), "Red"},
    {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},
    {RGB(60, 179, 113), "Sea green"},
    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light blue"},
    {RGB(128, 0, 128), "Violet"},
    {RGB(127, 127, 127), "~Grey~ - 50"},
    {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 224), "Light yellow"},
    {RGB(152, 251, 152), "Pale green "},
    {RGB(175, 238, 238), "Pale turquoise"},
    {RGB(104, 131, 139), "Pale blue"},
    {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
};

CString Expanded(const char* name)
{
    return ExpandTerms(name);
}
}  // namespace

COLORREF GetNamedColour(int index)
{
    // The result for a bad index has its top byte set, which RGB() never does, so it cannot be
    // confused with a table colour.
    return index >= 0 && index < NAMED_COLOUR_COUNT ? s_colours[index].colour : 0xFF000000u;
}

LPCTSTR GetNamedColourRawName(int index)
{
    return index >= 0 && index < NAMED_COLOUR_COUNT ? s_colours[index].name : "";
}

CString GetColourNameOrText(COLORREF colour)
{
    for (const auto& c : s_colours) {
        if (c.colour == colour)
            return Expanded(c.name);
    }
    return ColourToStr(colour);
}

BOOL ParseColourName(const CString& text, COLORREF& colour)
{
    if (text.IsEmpty())
        return FALSE;
    // Both sides are expanded, so the stored form with ~terms~ and the form shown to the user both
    // match.
    const CString wanted = Expanded(text.GetString());
    for (const auto& c : s_colours) {
        if (wanted.CompareNoCase(Expanded(c.name)) == 0) {
            colour = c.colour;
            return TRUE;
        }
    }
    return StrToColour(text, colour);
}

void RgbToHsl(COLORREF colour, double& hue, double& lightness, double& saturation)
{
    const double r = GetRValue(colour) / 255.0, g = GetGValue(colour) / 255.0, b = GetBValue(colour) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    lightness = (mx + mn) / 2;
    // Greys have no hue. Leaving here also keeps the divisions below from dividing by zero, for
    // black and white included.
    if (mx == mn) {
        hue = saturation = 0;
        return;
    }
    const double d = mx - mn;
    saturation = mx + mn > 1 ? d / (2 - mx - mn) : d / (mx + mn);
    // The strongest channel picks the 120 degree sector and the other two shift the hue within it.
    // For RGB(255, 104, 32) red leads, so the hue is 60 * 72 / 223, about 19.4.
    if (mx == r)
        hue = 60 * ((g - b) / d);
    else if (mx == g)
        hue = 60 * ((b - r) / d + 2);
    else
        hue = 60 * ((r - g) / d + 4);
    // Red with more blue than green gives a negative angle: RGB(255, 192, 203) yields about -10.5,
    // which becomes 349.5.
    if (hue < 0)
        hue += 360;
}

namespace {
double HueChannel(double m1, double m2, double h)
{
    // One turn is enough, as HslToRgb shifts the hue by at most 120 degrees and hues run from 0 to
    // 360.
    if (h < 0)
        h += 360;
    else if (h > 360)
        h -= 360;
    double v;
    // Rises from m1 to m2 over 60 degrees, holds m2 up to 180, falls back by 240 and then stays at
    // m1.
    if (h < 60)
        v = m1 + (m2 - m1) * h / 60;
    else if (h < 180)
        v = m2;
    else if (h < 240)
        v = m1 + (m2 - m1) * (240 - h) / 60;
    else
        v = m1;
    return v * 255;
}

BYTE Channel(double v)
{
    // The clamp keeps the cast in range; fractions are cut off, so 127.5 becomes 127.
    return static_cast<BYTE>(std::clamp(v, 0.0, 255.0));
}
}  // namespace

COLORREF HslToRgb(double hue, double lightness, double saturation)
{
    if (saturation <= 0) {
        const BYTE grey = Channel(lightness * 255);
        return RGB(grey, grey, grey);
    }
    // m2 is the strongest channel and m1 the weakest. Hue 120, lightness 0.5 and saturation 1 give
    // m2 = 1 and m1 = 0; red is read at 240, green at 120 and blue at 0, which makes RGB(0, 255,
    // 0).
    const double m2 = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double m1 = 2 * lightness - m2;
    return RGB(Channel(HueChannel(m1, m2, hue + 120)), Channel(HueChannel(m1, m2, hue)),
               Channel(HueChannel(m1, m2, hue - 120)));
}

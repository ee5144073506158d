// Map: clearing and comparing; the stored text; insets; drawing (sides, lines, corners,
// shapes); the built-in table and the style names.
#include "forms/Frame.h"

#include "platform/gdi/DC.h"

#include "foundation/ColourText.h"
#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The top byte is set, which no plain RGB colour has, so this value never compares equal to black.
constexpr COLORREF AUTO_COLOUR = 0xff000000;
constexpr int STORED_FULL_COUNT = 129;  // "d", "2" and the 127 items of version "c"

// Gives table values the same number of places as the fields that Clear sets up.
CDecimal Inches(double v)
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

CDecimal Percent(double v)
{
    CDecimal d(CDecimal::PERCENT_PLACES);
    d.SetFromDouble(v);
    return d;
}

int ToUnits(const CDecimal& inches, double units)
{
    return int(inches.ToDouble() * units + 0.5);
}

// The flags are ints, so comparing them directly would make 1 and another non-zero value differ
// although both mean set.
BOOL Truth(int v)
{
    return v != 0;
}

// ---- value texts -------------------------------------------------------------------------

CString TilingToStr(int tiling)
{
    // Any value other than 1 or 2 is written as "n" and therefore reads back as 0.
    return tiling == 1 ? "w" : tiling == 2 ? "t" : "n";
}

// Accepts either case, while saving writes lower case. The target is left alone when the text is
// refused.
BOOL StrToTiling(const CString& s, int& tiling)
{
    if (s.GetLength() != 1)
        return FALSE;
    switch (s[0]) {
    case 'n':
    case 'N':
        tiling = 0;
        return TRUE;
    case 'w':
    case 'W':
        tiling = 1;
        return TRUE;
    case 't':
    case 'T':
        tiling = 2;
        return TRUE;
    default:
        return FALSE;
    }
}

CString PercentToStr(const CDecimal& d)
{
    return d.ToString() + "%";
}

BOOL StrToPercent(const CString& s, CDecimal& d)
{
    // Parses into a copy with the target's number of places, so that a text that fails does not
    // disturb the old value.
    CDecimal v(d.GetPlaces());
    if (!v.SetFromText(s))
        return FALSE;
    d = v;
    return TRUE;
}

BOOL StrToLength(const CString& s, CDecimal& d)
{
    return ParseMeasurement(s, d);
}

// Reads the items of one version ("a" 5/7, "b" 8/9, "c" 9/10 items per line/corner) from
// item 1 on.
BOOL ReadItems(CFrame& f, const CStringArray& items, int first, int version)
{
    // The index starts at 1 for the older versions and at 2 for "d", whose second item tells the
    // form of the text. Values go straight into the frame, so a failure leaves it partly filled.
    int i = first;
    // There is no bounds check here: the caller must have matched the item count to the version
    // first. The calls below are joined by || and so run strictly from left to right, which keeps
    // the items in order.
    auto next = [&]() -> const CString& { return items[i++]; };
    if (!StrToBool3(next(), f.m_top) || !StrToBool3(next(), f.m_right) || !StrToBool3(next(), f.m_bottom) ||
        !StrToBool3(next(), f.m_left))
        return FALSE;
    if (!StrToLength(next(), f.m_padX) || !StrToLength(next(), f.m_padY))
        return FALSE;
    for (auto& line : f.m_lines) {
        if (!StrToLength(next(), line.width) || !StrToTiling(next(), line.tiling) || !StrToColour(next(), line.colour))
            return FALSE;
        line.style = next();
        if (!StrToBool3(next(), line.stretch))
            return FALSE;
        // Version "a" has none of these three items, so its lines keep the values that Clear gave
        // them, such as a magnification of 100.
        if (version >= 'b') {
            if (!StrToPercent(next(), line.magnification) || !ParseIntValue(next(), line.dpi) ||
                !StrToPercent(next(), line.fade))
                return FALSE;
            // Pictures are sized by a division by the resolution; below 1 it reads as 72.
            if (line.dpi < 1)
                line.dpi = 72;
        }
        if (version >= 'c' && !StrToBool3(next(), line.transparent))
            return FALSE;
    }
    // A corner starts with its style, whereas a line has it in fourth place; SaveToString writes
    // the same order.
    for (auto& c : f.m_corners) {
        c.style = next();
        if (!StrToLength(next(), c.size) || !StrToColour(next(), c.colour) || !StrToLength(next(), c.gapX) ||
            !StrToLength(next(), c.gapY) || !StrToLength(next(), c.padX) || !StrToLength(next(), c.padY))
            return FALSE;
        // Corners have no resolution item, so version "b" adds two values here against three for a
        // line.
        if (version >= 'b') {
            if (!StrToPercent(next(), c.magnification) || !StrToPercent(next(), c.fade))
                return FALSE;
        }
        if (version >= 'c' && !StrToBool3(next(), c.transparent))
            return FALSE;
    }
    return TRUE;
}

// Counts the version letter, the four sides and the two pads, then the lines and corners. A
// further stored item has to be added here, in ReadItems, in SaveToString and in STORED_FULL_COUNT
// together, or saved texts are refused on loading.
int ItemCount(int version)
{
    int perLine = version == 'a' ? 5 : version == 'b' ? 8 : 9;
    int perCorner = version == 'a' ? 7 : version == 'b' ? 9 : 10;
    return 1 + 4 + 2 + CFrame::LINE_COUNT * perLine + CFrame::CORNER_COUNT * perCorner;
}

static_assert(1 + 4 + 2 + 9 * 5 + 4 * 7 == 80 && 1 + 4 + 2 + 9 * 8 + 4 * 9 == 115 && 1 + 4 + 2 + 9 * 9 + 4 * 10 == 128,
              "item counts of the stored frame versions");

// ---- the built-in table ------------------------------------------------------------------

struct CBuiltIns {
    // The two vectors run in parallel: the same index gives a frame and its name.
    std::vector<CFrame> frames;
    std::vector<CString> names;
    // This frame and the next are the ones that the stored text abbreviates to "0" and "1".
    CFrame cleared;
    CFrame single;
};

// Serves both row 1 of the table and the stored short form "1", so a frame picked from that row is
// saved in two items.
CFrame SingleLine()
{
    CFrame f;
    f.SetPlainBorder(Inches(0.005), Inches(0.02), 0x000000);
    return f;
}

void SetSides(CFrame& f, int which)  // 0 all, 1 above, 2 below, 3 left, 4 right, 5 top+bottom, 6 left+right
{
    // All four flags are written, so a call replaces whatever sides were set before. For example,
    // 5 turns top and bottom on and left and right off.
    f.m_top = which == 0 || which == 1 || which == 5;
    f.m_bottom = which == 0 || which == 2 || which == 5;
    f.m_left = which == 0 || which == 3 || which == 6;
    f.m_right = which == 0 || which == 4 || which == 6;
}

// One line of a built-in frame, with the width in inches and the fade in percent. Tiling uses the
// numbers of StrToTiling. Magnification, resolution and transparency are not part of it and stay
// at the frame's defaults.
struct LineSpec {
    double width;
    COLORREF colour;
    const char* style;
    int tiling;
    int stretch;
    double fade;
};

// D is not the same as B although its lower three bytes are also zero. The plain colours in this
// table are white, black and greys, whose bytes are all equal, so the blue-green-red order of a
// COLORREF makes no difference to them.
constexpr COLORREF W = 0xffffff, B = 0x000000, D = AUTO_COLOUR;

// Fills the frame's lines from index 0 and leaves the rest untouched. The list must not be longer
// than LINE_COUNT, since the index is not checked; the longest one used below has five lines.
void SetLines(CFrame& f, std::initializer_list<LineSpec> lines)
{
    int i = 0;
    for (const auto& l : lines) {
        auto& line = f.m_lines[i++];
        line.width = Inches(l.width);
        line.colour = l.colour;
        line.style = l.style;
        line.tiling = l.tiling;
        line.stretch = l.stretch;
        line.fade = Percent(l.fade);
    }
}

void SetCorner(CFrame& f, int c, const char* style, double size, double gapX, double gapY, double padX, double padY)
{
    auto& k = f.m_corners[c];
    k.style = style;
    k.size = Inches(size);
    k.gapX = Inches(gapX);
    k.gapY = Inches(gapY);
    k.padX = Inches(padX);
    k.padY = Inches(padY);
}

// One gap and one pad serve both directions. Every corner is overwritten, so corners that differ
// must be set after this call.
void SetAllCorners(CFrame& f, const char* style, double size, double gap, double pad)
{
    for (int c = 0; c < 4; ++c)
        SetCorner(f, c, style, size, gap, gap, pad, pad);
}

void SetPads(CFrame& f, double x, double y)
{
    f.m_padX = Inches(x);
    f.m_padY = Inches(y);
}

// Separator rows come in fours: above, below, to the left, to the right; pads follow the
// side (across it for above and below, along x for left and right).
void SeparatorPads(CFrame& f, int which, double pad)
{
    // Above and below take the pad in y because GetInsets adds m_padY to the top and bottom, and
    // m_padX to the left and right.
    if (which <= 2)
        SetPads(f, 0, pad);
    else
        SetPads(f, pad, 0);
}

const LineSpec L_SINGLE = {0.005, B, "Solid", 2, 1, 0};
// A macro, because it stands for several elements inside the braces of a SetLines call, which one
// constant could not supply. The three lines together are 0.02 + 0.05 + 0.02 = 0.09 inch thick.
#define L_DOUBLE                                                                                                       \
    {0.02, D, "Solid", 2, 1, 0}, {0.05, W, "Solid", 2, 1, 0},                                                          \
    {                                                                                                                  \
        0.02, D, "Solid", 2, 1, 0                                                                                      \
    }
// Five lines of 0.02 make a thickness of 0.1 inch.
#define L_TRIPLE                                                                                                       \
    {0.02, D, "Solid", 2, 1, 0}, {0.02, W, "Solid", 2, 1, 0}, {0.02, D, "Solid", 2, 1, 0},                             \
        {0.02, W, "Solid", 2, 1, 0},                                                                                   \
    {                                                                                                                  \
        0.02, D, "Solid", 2, 1, 0                                                                                      \
    }
#define L_RIBBON                                                                                                       \
    {0.01, D, "Solid", 2, 1, 0}, {0.3, D, "Std-Ribbon", 1, 1, 0},                                                      \
    {                                                                                                                  \
        0.01, D, "Solid", 2, 1, 0                                                                                      \
    }
#define L_SWIRL                                                                                                        \
    {0.03, W, "Solid", 1, 0, 0}, {0.3, D, "Std-Swirl", 1, 1, 0},                                                       \
    {                                                                                                                  \
        0.01, D, "Solid", 2, 1, 0                                                                                      \
    }
#define L_MITRE1                                                                                                       \
    {0.02, 0xc0c0c0, "Solid", 2, 1, 0}, {0.03, 0x7f7f7f, "Solid", 2, 1, 0},                                            \
    {                                                                                                                  \
        0.01, 0xc0c0c0, "Solid", 2, 1, 0                                                                               \
    }
// Each line is twice as wide as in L_MITRE1, which takes the thickness from 0.06 to 0.12 inch.
#define L_MITRE2                                                                                                       \
    {0.04, 0xc0c0c0, "Solid", 2, 1, 0}, {0.06, 0x7f7f7f, "Solid", 2, 1, 0},                                            \
    {                                                                                                                  \
        0.02, 0xc0c0c0, "Solid", 2, 1, 0                                                                               \
    }
// The wide white line keeps a distance of 0.13 inch beside the thin one, for a thickness of 0.14.
#define L_CUT                                                                                                          \
    {0.13, W, "Solid", 2, 1, 0},                                                                                       \
    {                                                                                                                  \
        0.01, D, "Solid", 2, 1, 0                                                                                      \
    }
#define L_RADU                                                                                                         \
    {                                                                                                                  \
        0.4, D, "Std-Radu", 1, 1, 60                                                                                   \
    }

// The position in this list is the row number that MakeBuiltIn switches on, and FindBuiltInFrame
// searches these texts. Inserting or moving a name therefore shifts the designs of the rows after
// it, and rewording one changes what a search by name finds.
const char* const BuiltInNames[] = {
    "No Frame Or Separator",
    "Frame - Single Line",
    "Separator Above - Single Line",
    "Separator Below - Single Line",
    "Separator To The Left - Single Line",
    "Separator To The Right - Single Line",
    "Frame - Double Line",
    "Frame - Double Line With Hollow Corners",
    "Frame - Triple Line",
    "Frame - Triple Line With Hollow Corners",
    "Frame - Triple Line With Fancy Corners",
    "Frame - Single Line With Curly Corners",
    "Frame - Double Line With Curly Corners",
    "Frame - Single Line With Floral Corners",
    "Frame - Double Line With Leaves",
    "Frame - Ribbons Top And Bottom",
    "Frame - Ribbons Left And Right",
    "Frame - Swirl Top And Bottom",
    "Frame - Swirl Left And Right",
    "Frame - Tiny Paws Walking",
    "Frame - Red Paws Walking Top + Bottom",
    "Frame - Mitred Style 1",
    "Frame - Mitred Style 2",
    "Separator Above - Ribbons",
    "Separator Below - Ribbons",
    "Separator To The Left - Ribbons",
    "Separator To The Right - Ribbons",
    "Separator Above - Swirl",
    "Separator Below - Swirl",
    "Separator To The Left - Swirl",
    "Separator To The Right - Swirl",
    "Separator Above - Mitred Style 1",
    "Separator Below - Mitred Style 1",
    "Separator To The Left - Mitred Style 1",
    "Separator To The Right - Mitred Style 1",
    "Separator Above - Mitred Style 2",
    "Separator Below - Mitred Style 2",
    "Separator To The Left - Mitred Style 2",
    "Separator To The Right - Mitred Style 2",
    "Separator Above - Cut Line, Scissors Left",
    "Separator Above - Cut Line, Scissors Right",
    "Separator Below - Cut Line, Scissors Left",
    "Separator Below - Cut Line, Scissors Right",
    "Separator To The Left - Cut Line, Scissors Top",
    "Separator To The Left - Cut Line, Scissors Bottom",
    "Separator To The Right - Cut Line, Scissors Top",
    "Separator To The Right - Cut Line, Scissors Bottom",
    "Separator Above - Triple Line With Hollow Corners",
    "Separator Below - Triple Line With Hollow Corners",
    "Separator To The Left - Triple Line With Hollow Corners",
    "Separator To The Right - Triple Line With Hollow Corners",
    "Separator Above - Single Line With Decorative Stops",
    "Separator Below - Single Line With Decorative Stops",
    "Separator To The Left - Single Line With Decorative Stops",
    "Separator To The Right - Single Line With Decorative Stops",
    "Frame - Radu",
    "Separator Above - Radu",
    "Separator Below - Radu",
    "Separator To The Left - Radu",
    "Separator To The Right - Radu",
};
// BuiltIns runs over the same 60 rows, so its bound has to change together with this number.
static_assert(sizeof(BuiltInNames) / sizeof(BuiltInNames[0]) == 60, "sixty built-in frames");

// Expects a row from 0 to 59. Single designs are picked by the switch and groups by ranges after
// it; the last block has no test of its own and takes whatever is left, so a new range must be
// handled before it.
CFrame MakeBuiltIn(int row)
{
    CFrame f;
    if (row == 0)
        return f;
    if (row == 1)
        return SingleLine();
    if (row <= 5) {
        // Rows 2 to 5 become sides 1 to 4, so row 3 gives 2, the separator below.
        SetSides(f, row - 1);
        SetPads(f, 0.02, 0.02);
        SetLines(f, {L_SINGLE});
        return f;
    }
    switch (row) {
    case 6:
    case 7:
        SetSides(f, 0);
        SetPads(f, 0.04, 0.04);
        SetLines(f, {L_DOUBLE});
        // Row 7 has corner pieces of 0.09 inch, exactly the thickness of the double line; row 6
        // has them at size zero.
        if (row == 6)
            SetAllCorners(f, "Rectangle", 0, 0, 0);
        else
            SetAllCorners(f, "Rectangle", 0.09, 0.05, 0);
        return f;
    case 8:
    case 9:
    case 10:
        SetSides(f, 0);
        // Row 10 needs no pad of its own, because its corner pad of 0.3 exceeds the 0.1 inch of
        // lines and so decides the inset.
        SetPads(f, row == 10 ? 0 : 0.03, row == 10 ? 0 : 0.03);
        SetLines(f, {L_TRIPLE});
        if (row == 8)
            SetAllCorners(f, "Rectangle", 0, 0, 0);
        else if (row == 9)
            SetAllCorners(f, "Rectangle", 0.1, 0.05, 0);
        else
            SetAllCorners(f, "Std-Corner-Fancy", 0.4, 0.1, 0.3);
        return f;
    case 11:
    case 12:
    case 13:
        SetSides(f, 0);
        // Row 12 differs from row 11 by a second dark line and the white line between the two; row
        // 13 has the lines of row 11 with another corner picture.
        if (row == 12)
            SetLines(f, {{0.06, W, "Solid", 2, 1, 0},
                         {0.01, D, "Solid", 2, 1, 0},
                         {0.02, W, "Solid", 2, 1, 0},
                         {0.01, D, "Solid", 2, 1, 0}});
        else
            SetLines(f, {{0.06, W, "Solid", 2, 1, 0}, {0.01, D, "Solid", 2, 1, 0}});
        if (row == 13)
            SetAllCorners(f, "Std-Corner-Floral", 0.7, 0.1, 0.45);
        else
            SetAllCorners(f, "Std-Corner-Curly", 0.7, 0.1, 0.5);
        return f;
    case 14:
        SetSides(f, 0);
        SetLines(f, {{0.035, W, "Solid", 2, 1, 0},
                     {0.0035, D, "Solid", 2, 1, 0},
                     {0.02, W, "Solid", 2, 1, 0},
                     {0.0035, D, "Solid", 2, 1, 0}});
        SetAllCorners(f, "Std-Corner-Leaves", 0.9, 0.1, 0.4);
        return f;
    case 15:
    case 16:
        // The odd row of each pair has top and bottom with its pad in y, the even one left and
        // right with its pad in x. Rows 17 and 18 follow the same scheme.
        SetSides(f, row == 15 ? 5 : 6);
        SetPads(f, row == 15 ? 0 : 0.1, row == 15 ? 0.1 : 0);
        SetLines(f, {L_RIBBON});
        return f;
    case 17:
    case 18:
        SetSides(f, row == 17 ? 5 : 6);
        SetPads(f, row == 17 ? 0 : 0.1, row == 17 ? 0.1 : 0);
        SetLines(f, {L_SWIRL});
        return f;
    case 19:
        SetSides(f, 0);
        SetPads(f, 0.08, 0.08);
        SetLines(f, {{0.15, D, "Std-TinyPawsWalking", 1, 1, 0}});
        return f;
    case 20:
        SetSides(f, 5);
        // The x pad has no effect on the insets here, since left and right are off and GetInsets
        // adds a pad only to a side that is on.
        SetPads(f, 0.1, 0.1);
        SetLines(f, {{0.02, W, "Solid", 2, 1, 0},
                     {0.02, D, "Solid", 2, 1, 0},
                     {0.4, D, "Std-RedPaw", 2, 1, 0},
                     {0.02, D, "Solid", 2, 1, 0},
                     {0.02, W, "Solid", 2, 1, 0}});
        return f;
    case 21:
        SetSides(f, 0);
        SetPads(f, 0.03, 0.03);
        SetLines(f, {L_MITRE1});
        return f;
    case 22:
        SetSides(f, 0);
        SetPads(f, 0.04, 0.04);
        SetLines(f, {L_MITRE2});
        return f;
    case 55:
        SetSides(f, 0);
        SetPads(f, 0.1, 0.1);
        SetLines(f, {L_RADU});
        // The gap equals the 0.4 inch width of the one line in L_RADU.
        for (auto& c : f.m_corners)
            c.gapX = c.gapY = Inches(0.4);
        return f;
    default:
        break;
    }
    // The separator groups of four: above, below, to the left, to the right.
    if (row >= 23 && row <= 38) {
        // The remainder picks the side and the ranges below pick the design. Row 29 gives (29 -
        // 23) % 4 + 1 = 3, to the left, and falls in the range up to 30, the swirl.
        int which = (row - 23) % 4 + 1;
        SetSides(f, which);
        if (row <= 26) {
            SeparatorPads(f, which, 0.1);
            SetLines(f, {L_RIBBON});
        } else if (row <= 30) {
            SeparatorPads(f, which, 0.1);
            SetLines(f, {L_SWIRL});
        } else if (row <= 34) {
            SeparatorPads(f, which, 0.03);
            SetLines(f, {L_MITRE1});
        } else {
            SeparatorPads(f, which, 0.04);
            SetLines(f, {L_MITRE2});
        }
        return f;
    }
    if (row >= 39 && row <= 46) {
        // The three arrays are read with the same index. Row 44 gives k = 5: the left side, the
        // south-west corner and scissors pointing up, which matches the name with the scissors at
        // the bottom.
        static const int sides[] = {1, 1, 2, 2, 3, 3, 4, 4};
        static const int corners[] = {CFrame::cornerNW, CFrame::cornerNE, CFrame::cornerSW, CFrame::cornerSE,
                                      CFrame::cornerNW, CFrame::cornerSW, CFrame::cornerNE, CFrame::cornerSE};
        static const char* const styles[] = {"Std-ScissorsPointingRight", "Std-ScissorsPointingLeft",
                                             "Std-ScissorsPointingRight", "Std-ScissorsPointingLeft",
                                             "Std-ScissorsPointingDown",  "Std-ScissorsPointingUp",
                                             "Std-ScissorsPointingDown",  "Std-ScissorsPointingUp"};
        int k = row - 39;
        SetSides(f, sides[k]);
        SetLines(f, {L_CUT});
        // The first four rows lie above or below, so their corner pad goes in y, and the others
        // take it in x. At 0.3 inch it exceeds the 0.14 of the lines and sets the inset, which
        // leaves room for the scissors.
        if (k < 4)
            SetCorner(f, corners[k], styles[k], 0.4, 0, 0, 0, 0.3);
        else
            SetCorner(f, corners[k], styles[k], 0.4, 0, 0, 0.3, 0);
        return f;
    }
    if (row >= 47 && row <= 50) {
        int which = row - 46;
        SetSides(f, which);
        SeparatorPads(f, which, 0.05);
        SetLines(f, {L_TRIPLE});
        // Must come before the loop, which then gives a size to the two corners at the ends of the
        // separator; in the other order those would be reset to zero.
        SetAllCorners(f, "Rectangle", 0, 0, 0);
        static const int ends[4][2] = {{CFrame::cornerNW, CFrame::cornerNE},
                                       {CFrame::cornerSW, CFrame::cornerSE},
                                       {CFrame::cornerNW, CFrame::cornerSW},
                                       {CFrame::cornerNE, CFrame::cornerSE}};
        for (int c : ends[which - 1])
            SetCorner(f, c, "Rectangle", 0.1, 0.05, 0.05, 0, 0);
        return f;
    }
    if (row >= 51 && row <= 54) {
        int which = row - 50;
        SetSides(f, which);
        SetLines(f, {{0.0525, W, "Solid", 2, 1, 0}, {0.018, D, "Solid", 2, 1, 0}});
        // The gap of 0.05 runs along the line and the pad of 0.18 across it. The pad is larger
        // than the 0.0705 inch of the lines, so it becomes the inset.
        if (which <= 2) {
            int west = which == 1 ? CFrame::cornerNW : CFrame::cornerSW;
            int east = which == 1 ? CFrame::cornerNE : CFrame::cornerSE;
            SetCorner(f, west, "Std-LineStop1Left", 1, 0.05, 0, 0, 0.18);
            SetCorner(f, east, "Std-LineStop1Right", 1, 0.05, 0, 0, 0.18);
        } else {
            int north = which == 3 ? CFrame::cornerNW : CFrame::cornerNE;
            int south = which == 3 ? CFrame::cornerSW : CFrame::cornerSE;
            SetCorner(f, north, "Std-LineStop1Top", 1, 0, 0.05, 0.18, 0);
            SetCorner(f, south, "Std-LineStop1Bottom", 1, 0, 0.05, 0.18, 0);
        }
        return f;
    }
    // 56-59: the Radu separators; their pads lie along the side.
    int which = row - 55;
    SetSides(f, which);
    // This is the reverse of SeparatorPads: a separator above or below gets its pad in x, so the
    // inset on its own side is the 0.4 inch of the line alone.
    if (which <= 2)
        SetPads(f, 0.1, 0);
    else
        SetPads(f, 0, 0.1);
    SetLines(f, {L_RADU});
    return f;
}

CBuiltIns& BuiltIns()
{
    // Built once, on the first call, and shared by all later ones. C++ guarantees that the
    // initialisation of a local static runs only once even when threads arrive together.
    static CBuiltIns table = [] {
        CBuiltIns t;
        for (int row = 0; row < 60; ++row) {
            // Frame and name are added in the same step, which keeps the two vectors aligned.
            t.frames.push_back(MakeBuiltIn(row));
            t.names.push_back(BuiltInNames[row]);
        }
        t.single = SingleLine();
        return t;
    }();
    return table;
}

}  // namespace

// Gives an index into m_corners. Any gravity not named here yields 0, so the result always lies
// between 0 and 3.
int CornerIndexOfGravity(int gravity)
{
    switch (gravity) {
    case gravNorthEast:
        return 1;
    case gravSouthEast:
        return 3;
    case gravSouthWest:
        return 2;
    default:
        return 0;
    }
}

// ---- clearing and comparing --------------------------------------------------------------

void CFrame::Clear()
{
    m_top = m_right = m_bottom = m_left = 0;
    m_padX = CDecimal(CDecimal::GENERIC_PLACES);
    m_padY = CDecimal(CDecimal::GENERIC_PLACES);
    for (auto& l : m_lines) {
        // The whole line is replaced first, so that nothing of an earlier frame survives, and the
        // two values that differ from a new line are set afterwards. Loading and SetPlainBorder
        // both build on this state.
        l = CLine();
        l.style = "Solid";
        l.magnification = CDecimal::Constant(100);
    }
    for (auto& c : m_corners) {
        c = CCorner();
        c.style = "Solid";
        c.magnification = CDecimal::Constant(100);
    }
}

// A width of zero or less gives a frame without sides. The pads are stored all the same, but
// GetInsets ignores them while the sides are off.
void CFrame::SetPlainBorder(const CDecimal& width, const CDecimal& pad, COLORREF colour)
{
    Clear();
    if (!width.IsZero() && !width.IsNegative()) {
        m_top = m_right = m_bottom = m_left = 1;
        // Going through a double brings the width to the generic number of places, whatever the
        // caller's value had.
        m_lines[0].width = Inches(width.ToDouble());
        m_lines[0].colour = colour;
        m_lines[0].style = "Solid";
    }
    m_padX = Inches(pad.ToDouble());
    m_padY = m_padX;
}

// SaveToString uses this to decide whether a short form will do. A field left out of the
// comparison would be lost on saving whenever the rest of the frame matched, so each new field has
// to be added here.
BOOL CFrame::IsEqual(const CFrame& o) const
{
    if (Truth(m_top) != Truth(o.m_top) || Truth(m_right) != Truth(o.m_right) || Truth(m_bottom) != Truth(o.m_bottom) ||
        Truth(m_left) != Truth(o.m_left))
        return FALSE;
    if (m_padX.Compare(o.m_padX) != 0 || m_padY.Compare(o.m_padY) != 0)
        return FALSE;
    for (int i = 0; i < LINE_COUNT; ++i) {
        const CLine& a = m_lines[i];
        const CLine& b = o.m_lines[i];
        // Styles must match in case as well, unlike the names in FindBuiltInFrame.
        if (a.width.Compare(b.width) != 0 || a.tiling != b.tiling || a.colour != b.colour || a.style != b.style ||
            Truth(a.stretch) != Truth(b.stretch) || a.magnification.Compare(b.magnification) != 0 || a.dpi != b.dpi ||
            a.fade.Compare(b.fade) != 0 || Truth(a.transparent) != Truth(b.transparent))
            return FALSE;
    }
    for (int i = 0; i < CORNER_COUNT; ++i) {
        const CCorner& a = m_corners[i];
        const CCorner& b = o.m_corners[i];
        if (a.style != b.style || a.size.Compare(b.size) != 0 || a.colour != b.colour || a.gapX.Compare(b.gapX) != 0 ||
            a.gapY.Compare(b.gapY) != 0 || a.padX.Compare(b.padX) != 0 || a.padY.Compare(b.padY) != 0 ||
            a.magnification.Compare(b.magnification) != 0 || a.fade.Compare(b.fade) != 0 ||
            Truth(a.transparent) != Truth(b.transparent))
            return FALSE;
    }
    return TRUE;
}

// ---- the stored text ---------------------------------------------------------------------

CString CFrame::SaveToString() const
{
    CStringArray items;
    items.Add("d");
    const CBuiltIns& b = BuiltIns();
    // A short form stores only a reference to a built-in frame, so a change to SingleLine would
    // also change how texts already saved with "1" load.
    if (IsEqual(b.cleared)) {
        items.Add("0");
        return PackStringArray(items);
    }
    if (IsEqual(b.single)) {
        items.Add("1");
        return PackStringArray(items);
    }
    // From here on the items must follow the order in which ReadItems takes them. Their number has
    // to come to STORED_FULL_COUNT, because LoadFromString refuses any other count.
    items.Add("2");
    for (int side : {m_top, m_right, m_bottom, m_left})
        items.Add(Bool3ToStr(side));
    items.Add(MeasurementToText(m_padX));
    items.Add(MeasurementToText(m_padY));
    for (const auto& l : m_lines) {
        items.Add(MeasurementToText(l.width));
        items.Add(TilingToStr(l.tiling));
        items.Add(ColourToStr(l.colour));
        items.Add(l.style);
        items.Add(Bool3ToStr(l.stretch));
        items.Add(PercentToStr(l.magnification));
        CString dpi;
        dpi.Format("%d", l.dpi);
        items.Add(dpi);
        items.Add(PercentToStr(l.fade));
        items.Add(Bool3ToStr(l.transparent));
    }
    for (const auto& c : m_corners) {
        items.Add(c.style);
        items.Add(MeasurementToText(c.size));
        items.Add(ColourToStr(c.colour));
        items.Add(MeasurementToText(c.gapX));
        items.Add(MeasurementToText(c.gapY));
        items.Add(MeasurementToText(c.padX));
        items.Add(MeasurementToText(c.padY));
        items.Add(PercentToStr(c.magnification));
        items.Add(PercentToStr(c.fade));
        items.Add(Bool3ToStr(c.transparent));
    }
    return PackStringArray(items);
}

BOOL CFrame::LoadFromString(LPCTSTR text)
{
    // Supplies the values that older versions do not store. It also means that the previous frame
    // is gone even when loading fails: the result is then a cleared frame or one filled up to the
    // bad item.
    Clear();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    const CString& v = items[0];
    int n = int(items.GetSize());
    if (v == "d") {
        if (n < 2)
            return FALSE;
        const CBuiltIns& b = BuiltIns();
        // The count is checked too, so a short form with anything after it is refused.
        if (items[1] == "0" && n == 2) {
            *this = b.cleared;
            return TRUE;
        }
        if (items[1] == "1" && n == 2) {
            *this = b.single;
            return TRUE;
        }
        // The full form has the layout of version "c" moved along by one item, hence the start at
        // 2.
        if (items[1] == "2" && n == STORED_FULL_COUNT)
            return ReadItems(*this, items, 2, 'c');
        return FALSE;
    }
    // The count is compared before reading because ReadItems does not check its index. The text is
    // known to be one letter here, so its first character identifies the version.
    if ((v == "a" || v == "b" || v == "c") && n == ItemCount(v[0]))
        return ReadItems(*this, items, 1, v[0]);
    return FALSE;
}

// ---- insets ------------------------------------------------------------------------------

RECT CFrame::GetInsets(int dpiX, int dpiY) const
{
    // All sides share the same lines, so their total thickness is worked out once.
    CDecimal lines(CDecimal::GENERIC_PLACES);
    for (const auto& l : m_lines)
        lines += l.width;
    // Takes the largest of the side's own thickness and the pads of its two corners, not their
    // sum. In built-in row 10 the lines give 0.1 and the corners 0.3, so the inset is 0.3 inch, or
    // 29 pixels at 96 dpi. A side that is off starts at zero but can still be pushed in by a
    // corner.
    auto side = [&](int on, const CDecimal& pad, const CDecimal& c1, const CDecimal& c2) {
        CDecimal v(CDecimal::GENERIC_PLACES);
        if (on) {
            v = lines;
            v += pad;
        }
        if (v < c1)
            v = c1;
        if (v < c2)
            v = c2;
        return v;
    };
    RECT r;
    // Rounding happens once, after the lengths are added. Row 6 has 0.09 of lines and 0.04 of pad,
    // and 0.13 inch at 96 dpi gives 12; rounding each part would give 2 + 5 + 2 + 4 = 13.
    r.top = ToUnits(side(m_top, m_padY, m_corners[cornerNW].padY, m_corners[cornerNE].padY), dpiY);
    r.bottom = ToUnits(side(m_bottom, m_padY, m_corners[cornerSW].padY, m_corners[cornerSE].padY), dpiY);
    // Left and right use the horizontal resolution and the x pads, which may differ from the
    // vertical ones.
    r.left = ToUnits(side(m_left, m_padX, m_corners[cornerNW].padX, m_corners[cornerSW].padX), dpiX);
    r.right = ToUnits(side(m_right, m_padX, m_corners[cornerNE].padX, m_corners[cornerSE].padX), dpiX);
    return r;
}

// ---- the built-in table ------------------------------------------------------------------

int GetBuiltInFrameCount()
{
    return int(BuiltIns().frames.size());
}

// An index outside the table gives the cleared frame, so callers need no check of their own. The
// reference points into the static table and outlives the call.
const CFrame& GetBuiltInFrame(int index)
{
    const CBuiltIns& b = BuiltIns();
    if (index < 0 || index >= int(b.frames.size()))
        return b.cleared;
    return b.frames[size_t(index)];
}

// An index outside the table gives an empty text.
CString GetBuiltInFrameName(int index)
{
    const CBuiltIns& b = BuiltIns();
    if (index < 0 || index >= int(b.names.size()))
        return CString();
    return b.names[size_t(index)];
}

// Compares without regard to case and returns the row, or -1 when no name matches. The result can
// be passed to GetBuiltInFrame unchecked, since -1 yields the cleared frame there.
int FindBuiltInFrame(LPCTSTR name)
{
    const CBuiltIns& b = BuiltIns();
    for (size_t i = 0; i < b.names.size(); ++i)
        if (b.names[i].CompareNoCase(name ? name : "") == 0)
            return int(i);
    return -1;
}

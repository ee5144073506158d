/*
 * Holds the program's one set of custom colours and turns a set into packed text and back; saving
 * and loading work on the array the caller passes, which need not be the shared one.
 */
#include "foundation/CustomColours.h"

#include "platform/base/Array.h"

#include "foundation/ColourText.h"
#include "foundation/PackedArray.h"

#include <algorithm>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

COLORREF* GetCustomColours()
{
    // Every entry is listed, as those left out would start as 0, which is black.
    static COLORREF colours[CUSTOM_COLOUR_COUNT] = {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite,
                                                    kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite};
    return colours;
}

void ResetCustomColours()
{
    std::fill(GetCustomColours(), GetCustomColours() + CUSTOM_COLOUR_COUNT, kWhite);
}

CString SaveCustomColours(const COLORREF* colours)
{
    CStringArray items;
    items.Add("a");
    for (int i = 0; i < CUSTOM_COLOUR_COUNT; ++i)
        items.Add(ColourToStr(colours ? colours[i] : kWhite));
    return PackStringArray(items);
}

// A bad colour part-way fails the load but keeps the colours read before it; those after it stay
// white.
BOOL LoadCustomColours(COLORREF* colours, LPCTSTR text)
{
    if (!colours)
        return FALSE;
    std::fill(colours, colours + CUSTOM_COLOUR_COUNT, kWhite);
    CStringArray items;
    if (!UnpackStringArray(text ? text : "", items) || items.GetSize() != CUSTOM_COLOUR_COUNT + 1 || items[0] != "a")
        return FALSE;
    for (int i = 0; i < CUSTOM_COLOUR_COUNT; ++i)
        if (!StrToColour(items[i + 1], colours[i]))
            return FALSE;
    return TRUE;
}

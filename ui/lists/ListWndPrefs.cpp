/*
 * Keeps one process-wide copy of the list preferences. Loading fills a fresh structure and passes
 * it to the setter, which replaces the copy whole and marks it loaded. A set made before the first
 * read therefore stands, and that read does not go to the profile.
 */
#include "ui/lists/ListWndPrefs.h"

#include "foundation/ColourText.h"
#include "foundation/ProfileExchange.h"

namespace {

struct Loaded {
    BOOL loaded = FALSE;
    CListWndPreferences prefs;
};

Loaded& current()
{
    static Loaded l;
    return l;
}

}  // namespace

const CListWndPreferences& GetListWndPreferences()
{
    if (!current().loaded)
        LoadListWndPreferences();
    // Refers to the static copy, so a reference kept by a caller shows later loads and sets.
    return current().prefs;
}

void LoadListWndPreferences()
{
    CListWndPreferences p;
    ExchangeProfileColour("Preferences", "EntColour", 0, p.text, TRUE);
    ExchangeProfileColour("Preferences", "EntBg", CLR_AUTOMATIC, p.background, TRUE);
    ExchangeProfileColour("Preferences", "EntBgAlternate", CLR_AUTOMATIC, p.alternateBackground, TRUE);
    ExchangeProfileColour("Preferences", "EntBgSelected", CLR_AUTOMATIC, p.selectedBackground, TRUE);
    int alternating = 1, multiline = 1;
    ExchangeProfileInt("Preferences", "AlternatingIndexBackgroundColours", 1, alternating, TRUE);
    ExchangeProfileInt("Preferences", "MultilineColumnHeadings", 1, multiline, TRUE);
    p.alternating = alternating != 0;
    p.multilineHeadings = multiline != 0;
    SetListWndPreferences(p);
}

void SetListWndPreferences(const CListWndPreferences& prefs)
{
    current().prefs = prefs;
    current().loaded = TRUE;
}

// The list preferences that list windows draw with (section "Preferences"): the row text and
// background colours (the automatic colour CLR_AUTOMATIC stands for the system's), shaded
// even rows, and wrapped column headings. Loaded on first use; the preferences dialog loads
// them again after a change.
#pragma once

#include "platform/base/Types.h"

struct CListWndPreferences {
    COLORREF text = 0;                          // "EntColour"
    COLORREF background = 0xFF000000;           // "EntBg"
    COLORREF alternateBackground = 0xFF000000;  // "EntBgAlternate"
    COLORREF selectedBackground = 0xFF000000;   // "EntBgSelected"
    BOOL alternating = TRUE;                    // "AlternatingIndexBackgroundColours"
    BOOL multilineHeadings = TRUE;              // "MultilineColumnHeadings"
};

const CListWndPreferences& GetListWndPreferences();
// Reads them again from the settings.
void LoadListWndPreferences();
// Sets them for this run (the preferences dialog, tests) without writing them.
void SetListWndPreferences(const CListWndPreferences& prefs);

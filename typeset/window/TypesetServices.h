// What the typesetter gives the windows: the text styles' dialog and list window, and the
// rich captions of the toolkit's ellipsis buttons drawn through the typesetter.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

class CDC;

// Draws the markup in the style (a style string or name) on one line centred in the
// rectangle, ending in "..." where it does not fit. TRUE.
BOOL DrawRichCaption(CDC* pDC, const RECT& rect, LPCTSTR markup, LPCTSTR styleSpec);

// Installs the text style windows and the rich caption drawer; called once at start-up.
void InstallTypesetWindows();

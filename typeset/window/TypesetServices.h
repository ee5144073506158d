// What the typesetter gives the windows: the text styles' dialog and list window, and the
// rich captions of the toolkit's ellipsis buttons drawn through the typesetter.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <functional>

class CDC;
class CRegDoc;

// Draws the markup in the style (a style string or name) on one line centred in the
// rectangle, ending in "..." where it does not fit. Style names, the caption's own and those
// of {f} codes, are the open database's text styles, as the user set them; without a database
// they are the built-in styles. TRUE.
BOOL DrawRichCaption(CDC* pDC, const RECT& rect, LPCTSTR markup, LPCTSTR styleSpec);

// The database whose text styles the captions use (the program gives its open database; null
// when none is open).
void SetRichCaptionDocument(std::function<const CRegDoc*()> document);

// Installs the text style windows and the rich caption drawer; called once at start-up.
void InstallTypesetWindows();

// Small drawing helpers shared by the toolkit's controls and by the drawing of forms and
// reports: text placed in rectangles, colours that read on a background, brightening, recorded
// paths, placeholder shapes, and hiding dialog controls with their labels.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiTypes.h"

#include "ui/Image.h"

class CDC;
class CFont;
class CBrush;
class CWnd;

// ---- Rectangles --------------------------------------------------------------------------------
// The largest square centred in the rectangle.
RECT CentredSquareInRect(const RECT& rect);

// ---- Colours -----------------------------------------------------------------------------------
// GetAutoTextColour and its preference are drawing helpers of platform/gdi/DrawHelpers.h.
// The window text colour on light backgrounds (lightness above 0.6), else the window colour.
COLORREF GetContrastTextColour(COLORREF background);
// Each channel c becomes c + percent x c / 100, at most 255.
COLORREF AdjustColourBrightness(COLORREF colour, int percent);
inline COLORREF LightenColour(COLORREF colour)
{
    return AdjustColourBrightness(colour, 50);
}
// Replaces the brush by a solid brush of the colour, or by a hollow brush for -1.
void SetBrushColour(CBrush& brush, COLORREF colour);

// ---- Text --------------------------------------------------------------------------------------
// Alignment bits of DrawTextInRect's flags; the other bits are DrawText flags.
enum : UINT {
    DTIR_CENTRE = 0x1,
    DTIR_RIGHT = 0x2,
    DTIR_VCENTRE = 0x4,
    DTIR_BOTTOM = 0x8,
    DTIR_ALIGNMASK = 0xF,
};
// Draws the text as one block aligned inside the rectangle less the margins (cut with an
// ellipsis where it does not fit), with the font when one is given.
void DrawTextInRect(CDC* pDC, const RECT& rect, int leftMargin, int rightMargin, LPCTSTR text, UINT flags,
                    CFont* pFont = nullptr);
// Draws the text as one block placed in the rectangle by the compass code (a block larger
// than the rectangle is cut to it).
void DrawTextAtPosition(CDC* pDC, const RECT& rect, LPCTSTR text, int nPosition, UINT flags);
inline void DrawTextCentred(CDC* pDC, const RECT& rect, LPCTSTR text, UINT flags)
{
    DrawTextAtPosition(pDC, rect, text, 0, flags);
}

// ---- Shapes ------------------------------------------------------------------------------------
// Replays a path recorded with GetPath (move, line and Bézier points; other types skip their
// point): outlined with the current pen, or filled in the colour without an outline.
void DrawRecordedPath(CDC* pDC, const POINT* points, const BYTE* types, int count, BOOL bOutlineOnly, COLORREF colour);
// ---- Dialog controls ---------------------------------------------------------------------------
void HideDlgItem(CWnd* pDialog, int nID);
// Hides the control and the window before it (its label).
void HideDlgItemAndLabel(CWnd* pDialog, int nID);

// Drawing helpers shared by the toolkit and by the headless typesetter and forms: rectangles
// placed by compass codes, sizes scaled between devices or fitted to boxes, marker shapes, and
// the automatic text colour of a device.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

class CDC;

// Compass codes: 0 centre, 1 north, 2 south, 3 east, 4 west, 5 north-east, 6 north-west,
// 7 south-east, 8 south-west; any other value centres. The size is cut to the bounds less the
// margins; centring takes half of the free room, rounded down.
RECT PositionRectInRect(int width, int height, int left, int top, int right, int bottom, int marginX, int marginY,
                        int nPosition);
inline RECT PositionRectInRect(int width, int height, const RECT& bounds, int marginX, int marginY, int nPosition)
{
    return PositionRectInRect(width, height, bounds.left, bounds.top, bounds.right, bounds.bottom, marginX, marginY,
                              nPosition);
}

// The size scaled x by numX / denomX and y by numY / denomY, each rounded (MulDiv); a zero
// denominator leaves that axis as it is.
SIZE MulDivSize(SIZE size, int numX, int denomX, int numY, int denomY);

// The largest size in device pixels that fits the box and keeps the physical proportions
// (millimetres) on the device; the box itself when either physical side is about 0.
SIZE FitSizeToBox(CDC* pDC, int boxWidth, int boxHeight, double physWidth, double physHeight);

// A shape filling the rectangle in the colour, without an outline: 0 rectangle, 1 ellipse,
// 2 triangle with its apex at the top middle; other codes draw nothing.
void DrawMarkerShape(CDC* pDC, const RECT& rect, int nShape, COLORREF colour);

// The text colour preference (automatic, 0xFF000000, unless the user chose one); the
// application sets it when the preferences are loaded.
COLORREF GetAutoTextColourSetting();
void SetAutoTextColourSetting(COLORREF colour);
// The preference when it is a colour; when automatic, the window text colour on a display
// context and black on every other device (printers, bitmaps) or without one.
COLORREF GetAutoTextColour(CDC* pDC);

// A hatched rectangle or ellipse outlined in the colour, with an optional caption in bold
// Arial at the point size (smaller once when it does not fit), drawn haloed in the outline
// colour and then in the text colour (the shape's colour when automatic, 0xFF000000).
void DrawPlaceholderShape(CDC* pDC, const RECT& rect, LPCTSTR caption, int pointSize, BOOL bEllipse, COLORREF colour,
                          COLORREF outlineColour, COLORREF textColour);

// Count colours from the start to the end: lightness and saturation step evenly from the
// start's to the end's while every entry takes the end's hue (so a ramp from white keeps one
// hue throughout). One colour is the start; none for a count below 1.
void BuildColourGradient(COLORREF start, COLORREF end, int count, COLORREF* table);

// One closed figure of the points (PT_ types, as GetPath gives them) filled in the colour with
// the winding rule and no outline, or outlined in the colour with a one-unit pen when bStroke.
void FillPathFigure(CDC* pDC, const POINT* points, const BYTE* types, int count, BOOL bStroke, COLORREF colour);

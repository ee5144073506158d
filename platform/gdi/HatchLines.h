// Diagonal hatch lines across a rectangle, as background highlights and ancestor charts draw
// them on screen and on the page.
#pragma once

#include "platform/base/Types.h"

class CDC;

// Lines of the width and colour, a gap apart, rising from bottom left to top right; with
// bMirror they fall from top left to bottom right.
void DrawHatchLines(CDC* pDC, COLORREF crLine, const RECT& rect, int nWidth, int nGap, BOOL bMirror);

// Clips the segment to the rectangle (Cohen-Sutherland); FALSE when nothing of it is inside.
BOOL ClipLineToRect(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                    double bottom);

#include "platform/gdi/HatchLines.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include <cmath>

namespace {

enum : int { kInside = 0, kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8 };

int OutCode(double x, double y, double left, double top, double right, double bottom)
{
    int code = kInside;
    if (x < left)
        code |= kLeft;
    else if (x > right)
        code |= kRight;
    if (y < top)
        code |= kAbove;
    else if (y > bottom)
        code |= kBelow;
    return code;
}

}  // namespace

BOOL ClipLineToRect(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                    double bottom)
{
    int c0 = OutCode(x0, y0, left, top, right, bottom);
    int c1 = OutCode(x1, y1, left, top, right, bottom);
    for (;;) {
        if (!(c0 | c1))
            return TRUE;
        if (c0 & c1)
            return FALSE;
        const int out = c0 ? c0 : c1;
        double x = 0, y = 0;
        if (out & kBelow) {
            x = x0 + (x1 - x0) * (bottom - y0) / (y1 - y0);
            y = bottom;
        } else if (out & kAbove) {
            x = x0 + (x1 - x0) * (top - y0) / (y1 - y0);
            y = top;
        } else if (out & kRight) {
            y = y0 + (y1 - y0) * (right - x0) / (x1 - x0);
            x = right;
        } else {
            y = y0 + (y1 - y0) * (left - x0) / (x1 - x0);
            x = left;
        }
        if (out == c0) {
            x0 = x;
            y0 = y;
            c0 = OutCode(x0, y0, left, top, right, bottom);
        } else {
            x1 = x;
            y1 = y;
            c1 = OutCode(x1, y1, left, top, right, bottom);
        }
    }
}

void DrawHatchLines(CDC* pDC, COLORREF crLine, const RECT& rect, int nWidth, int nGap, BOOL bMirror)
{
    if (!pDC || nWidth < 0 || nGap < 0 || (nWidth == 0 && nGap == 0))
        return;
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, nWidth, crLine))
        return;
    CPen* old = pDC->SelectObject(&pen);
    const int width = (rect.right - rect.left) - nWidth;
    const int height = (rect.bottom - rect.top) - nWidth;
    for (int d = nGap; d < width + height; d += nWidth + nGap) {
        double x0 = 0, y0 = d, x1 = d, y1 = 0;
        if (!ClipLineToRect(x0, y0, x1, y1, 0, 0, width, height))
            continue;
        // Mirrored, y counts from the area's bottom: the lines fall instead of rising.
        auto toY = [&](double y) {
            return bMirror ? rect.top + height - int(std::lround(y)) : rect.top + int(std::lround(y));
        };
        pDC->MoveTo(rect.left + int(std::lround(x0)), toY(y0));
        pDC->LineTo(rect.left + int(std::lround(x1)), toY(y1));
    }
    pDC->SelectObject(old);
}

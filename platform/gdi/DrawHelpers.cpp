/*
 * Works out rectangles, sizes and colour ramps, and paints small figures on a device context that
 * the caller supplies. The painting functions put the context's drawing state back before they
 * return, either by reselecting the old objects or with SaveDC and RestoreDC. Lengths in points or
 * millimetres become pixels through the layout resolution of the context. Gradients go from RGB to
 * hue, lightness and saturation, are stepped there and converted back. The only state kept between
 * calls is the automatic text colour, a plain variable without locking.
 */
#include "platform/gdi/DrawHelpers.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// RGB leaves the high byte zero, so this marker for automatic cannot be confused with black or any
// other chosen colour.
COLORREF g_crAutoTextColour = 0xFF000000u;
}  // namespace

// Each margin is taken off once, on the side the shape is placed against, or at the left and top
// when centring. A width of 40 between 0 and 100 with a margin of 10 leaves 50 free: x is 10 for
// west, 50 for east and 10 + 25 = 35 for centre.
RECT PositionRectInRect(int width, int height, int left, int top, int right, int bottom, int marginX, int marginY,
                        int nPosition)
{
    int availW = right - left - marginX;
    int availH = bottom - top - marginY;
    width = std::min(width, availW);
    height = std::min(height, availH);
    int freeW = std::max(0, availW - width);
    int freeH = std::max(0, availH - height);
    int x, y;
    // Each switch settles one axis, so a code such as 1 (north) falls to the default here and is
    // centred across.
    switch (nPosition) {
    case 4:
    case 6:
    case 8:
        x = left + marginX;
        break;
    case 3:
    case 5:
    case 7:
        x = right - marginX - width;
        break;
    default:
        x = left + marginX + freeW / 2;
        break;
    }
    switch (nPosition) {
    case 1:
    case 5:
    case 6:
        y = top + marginY;
        break;
    case 2:
    case 7:
    case 8:
        y = bottom - marginY - height;
        break;
    default:
        y = top + marginY + freeH / 2;
        break;
    }
    return RECT{x, y, x + width, y + height};
}

SIZE MulDivSize(SIZE size, int numX, int denomX, int numY, int denomY)
{
    // Starting from the input leaves an axis with a zero denominator unchanged. MulDiv rounds to
    // nearest, so 5 scaled by 3 / 2 gives 8.
    SIZE out = size;
    if (denomX != 0)
        out.cx = MulDiv(size.cx, numX, denomX);
    if (denomY != 0)
        out.cy = MulDiv(size.cy, numY, denomY);
    return out;
}

// The physical size is turned into pixels per axis, then one scale serves both. For a 100 by 100
// mm picture in a 200 by 100 box, at 20 pixels per mm across and 10 down, the scale is 0.1 and the
// result about 200 by 100 pixels, which is square on the device.
SIZE FitSizeToBox(CDC* pDC, int boxWidth, int boxHeight, double physWidth, double physHeight)
{
    SIZE box{boxWidth, boxHeight};
    if (std::fabs(physWidth) < 1e-6 || std::fabs(physHeight) < 1e-6 || boxWidth <= 0 || boxHeight <= 0)
        return box;
    // Pixels per millimetre of the device (a context that carries its own resolution counts
    // by it), so that a picture keeps its shape on devices with unequal axes.
    const double pxPerMMX = GetLayoutPPIX(pDC) / 25.4;
    const double pxPerMMY = GetLayoutPPIY(pDC) / 25.4;
    const double w = physWidth * pxPerMMX, h = physHeight * pxPerMMY;
    const double scale = std::min(boxWidth / w, boxHeight / h);
    // The clamp keeps each side between 0 and the box, even where a negative physical size turns
    // the product negative.
    box.cx = std::clamp(int(w * scale), 0, boxWidth);
    box.cy = std::clamp(int(h * scale), 0, boxHeight);
    return box;
}

void DrawMarkerShape(CDC* pDC, const RECT& rect, int nShape, COLORREF colour)
{
    if (!pDC || nShape < 0 || nShape > 2)
        return;
    CBrush brush(colour);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    // A null pen leaves the right and bottom edges out; one more pixel fills the rectangle.
    switch (nShape) {
    case 0:
        pDC->Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        break;
    case 1:
        pDC->Ellipse(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        break;
    default: {
        POINT pts[3] = {{(rect.left + rect.right) / 2, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
        pDC->Polygon(pts, 3);
        break;
    }
    }
    // The old objects go back before the local brush is destroyed, since a brush must not be
    // deleted while it is selected into a context.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

COLORREF GetAutoTextColourSetting()
{
    return g_crAutoTextColour;
}

void SetAutoTextColourSetting(COLORREF colour)
{
    g_crAutoTextColour = colour;
}

COLORREF GetAutoTextColour(CDC* pDC)
{
    if (g_crAutoTextColour != 0xFF000000u)
        return g_crAutoTextColour;
    // A CDC without a handle counts as no context, so GetDeviceCaps is not asked and black is
    // returned.
    if (pDC && pDC->GetSafeHdc() && pDC->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY)
        return ::GetSysColor(COLOR_WINDOWTEXT);
    return RGB(0, 0, 0);
}

namespace {
// The same marker as in the text colour setting, but here it selects the shape's own colour and
// not the result of GetAutoTextColour.
constexpr COLORREF AUTOMATIC_COLOUR = 0xFF000000;
}

void DrawPlaceholderShape(CDC* pDC, const RECT& rect, LPCTSTR caption, int pointSize, BOOL bEllipse, COLORREF colour,
                          COLORREF outlineColour, COLORREF textColour)
{
    if (!pDC)
        return;
    const int saved = pDC->SaveDC();
    CBrush hatch;
    hatch.CreateHatchBrush(HS_BDIAGONAL, colour);
    CPen pen(PS_SOLID, 1, colour);
    pDC->SelectObject(&hatch);
    pDC->SelectObject(&pen);
    // Leaves the gaps between the hatch lines unpainted and draws the caption without a background
    // box.
    pDC->SetBkMode(TRANSPARENT);
    if (bEllipse)
        pDC->Ellipse(&rect);
    else
        pDC->Rectangle(&rect);

    if (caption && *caption) {
        const CRect area(rect);
        const UINT format = DT_WORDBREAK | DT_CENTER | DT_NOPREFIX;
        CFont font;
        CRect measured;
        // The second attempt uses four fifths of the size in whole points, 9 for 12, and is kept
        // whether it fits or not.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int size = attempt == 0 ? pointSize : pointSize * 8 / 10;
            LOGFONT lf{};
            // A negative height asks for the character height without internal leading: 12 points
            // at 96 pixels per inch give -16.
            lf.lfHeight = -MulDiv(size, GetLayoutPPIY(pDC), 72);
            lf.lfWeight = FW_BOLD;
            std::strcpy(lf.lfFaceName, "Arial");
            font.DeleteObject();
            font.CreateFontIndirect(&lf);
            pDC->SelectObject(&font);
            // DT_CALCRECT wraps at this width and extends the height; a single word that is too
            // long widens the rectangle, hence the test of both sides.
            measured = CRect(area.left, area.top, area.right, area.top);
            pDC->DrawText(caption, -1, &measured, format | DT_CALCRECT);
            if (measured.Width() <= area.Width() && measured.Height() <= area.Height())
                break;
        }
        // DT_CENTER centres only across, so the height is centred here. A caption that is too tall
        // sticks out evenly above and below.
        const int top = area.top + (area.Height() - measured.Height()) / 2;
        CRect text(area.left, top, area.right, top + measured.Height());
        // A halo in the outline colour keeps the caption readable over the hatching.
        static const POINT kHalo[] = {{-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {0, 1}};
        pDC->SetTextColor(outlineColour);
        for (const POINT& d : kHalo) {
            CRect r(text);
            r.OffsetRect(d.x, d.y);
            pDC->DrawText(caption, -1, &r, format);
        }
        pDC->SetTextColor(textColour == AUTOMATIC_COLOUR ? colour : textColour);
        pDC->DrawText(caption, -1, &text, format);
    }
    pDC->RestoreDC(saved);
}

namespace {

struct Hls {
    double h = 0, l = 0, s = 0;  // hue in degrees, lightness and saturation 0 to 1
};

Hls ToHls(COLORREF c)
{
    const double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Hls out;
    out.l = (hi + lo) / 2;
    const double d = hi - lo;
    // Greys have no hue, and leaving here also avoids dividing by a zero difference below.
    if (d <= 0)
        return out;
    out.s = out.l <= 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
    // The hue is found in sixths of the circle, starting from the strongest channel. Adding 6
    // keeps it from going negative: magenta gives (0 - 1) / 1 + 6 = 5, or 300 degrees.
    if (hi == r)
        out.h = std::fmod((g - b) / d + 6, 6);
    else if (hi == g)
        out.h = (b - r) / d + 2;
    else
        out.h = (r - g) / d + 4;
    out.h *= 60;
    return out;
}

// The channel rises from p to q over the first 60 degrees, stays at q up to 180, falls back to p
// by 240 and remains there. Callers pass hues shifted by 120 either way, so the angle is first
// brought into 0 to 360.
double HueToChannel(double p, double q, double h)
{
    h = std::fmod(h + 360, 360);
    if (h < 60)
        return p + (q - p) * h / 60;
    if (h < 180)
        return q;
    if (h < 240)
        return p + (q - p) * (240 - h) / 60;
    return p;
}

COLORREF FromHls(const Hls& c)
{
    auto byte = [](double v) { return BYTE(std::clamp(std::lround(v * 255), 0L, 255L)); };
    if (c.s <= 0)
        return RGB(byte(c.l), byte(c.l), byte(c.l));
    // q is the level of the strongest channel and p that of the weakest. Pure red has q = 1 and p
    // = 0, and its shifted hues 120, 0 and 240 give 255, 0, 0.
    const double q = c.l <= 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2 * c.l - q;
    return RGB(byte(HueToChannel(p, q, c.h + 120)), byte(HueToChannel(p, q, c.h)), byte(HueToChannel(p, q, c.h - 120)));
}

}  // namespace

// The table must have room for count entries. From white to pure red in three steps, the middle
// one has lightness 0.75 and saturation 0.5, which gives RGB(223, 159, 159).
void BuildColourGradient(COLORREF start, COLORREF end, int count, COLORREF* table)
{
    if (count < 1 || !table)
        return;
    table[0] = start;
    // A single entry must return here, because the step below divides by count - 1.
    if (count == 1)
        return;
    const Hls a = ToHls(start), b = ToHls(end);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / (count - 1);
        Hls c;
        c.h = b.h;
        c.l = a.l + (b.l - a.l) * t;
        c.s = a.s + (b.s - a.s) * t;
        table[i] = FromHls(c);
    }
}

void FillPathFigure(CDC* pDC, const POINT* points, const BYTE* types, int count, BOOL bStroke, COLORREF colour)
{
    if (!pDC || !points || !types || count < 2)
        return;
    const int saved = pDC->SaveDC();
    CPen pen;
    CBrush brush;
    if (bStroke) {
        pen.CreatePen(PS_SOLID, 1, colour);
        pDC->SelectObject(&pen);
        pDC->SelectStockObject(NULL_BRUSH);
    } else {
        brush.CreateSolidBrush(colour);
        pDC->SelectStockObject(NULL_PEN);
        pDC->SelectObject(&brush);
        // With the winding rule, parts of a figure that overlap in the same direction stay filled
        // instead of leaving holes.
        pDC->SetPolyFillMode(WINDING);
    }
    pDC->BeginPath();
    pDC->PolyDraw(points, types, count);
    // Joins the last point to the start of the figure, so that the stroked outline has no gap. It
    // must come before EndPath, while the path is still open.
    pDC->CloseFigure();
    pDC->EndPath();
    if (bStroke)
        pDC->StrokePath();
    else
        pDC->FillPath();
    // Deselects the local pen or brush before either is destroyed, and brings back the old fill
    // mode.
    pDC->RestoreDC(saved);
}

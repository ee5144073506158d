// Drawing a frame: the four sides into their bands, the edge lines, the corner decorations
// and the shapes that tile them. Picture styles go through the installed picture drawer.
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiObject.h"

#include "forms/Frame.h"
#include "forms/FramePictures.h"

#include <algorithm>

namespace {

// Shared by all frames and read again for each picture, so replacing it through
// SetFramePictureDrawer also changes later draws of existing frames.
FramePictureDrawer g_pictureDrawer = &DrawFramePicture;

int Units(const CDecimal& inches, double units)
{
    // Adding 0.5 before the cast rounds a non-negative length to the nearest unit: 0.03 inch at 96
    // units per inch is 2.88, becomes 3.38 and gives 3. Very thin lengths can round to 0, so
    // callers that need something visible raise the result to 1.
    return int(inches.ToDouble() * units + 0.5);
}

// The state one CFrame::Draw call hands to its helpers. The clip, and the rectangles passed beside
// this struct, are still in the caller's coordinates; origin is subtracted just before output, in
// DrawShape and DrawPicture, so a helper in between must not shift them as well. ux and uy are
// device units per inch across and down, and may differ.
struct CDrawCtx {
    CDC* pDC;
    RECT clip;
    POINT origin;
    double ux, uy;
};

RECT Shift(const RECT& r, POINT o)
{
    return RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
}

// Right and bottom edges are exclusive: spans of 0 to 10 and 10 to 20 only touch, which gives
// FALSE and an all-zero out.
BOOL Intersect(RECT& out, const RECT& a, const RECT& b)
{
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    if (out.left >= out.right || out.top >= out.bottom) {
        out = RECT{};
        return FALSE;
    }
    return TRUE;
}

COLORREF ResolveColour(CDC* pDC, COLORREF c)
{
    // 0xff000000 is the default colour of lines and corners and means automatic, so the real
    // colour is looked up for the DC at draw time.
    return c == 0xff000000 ? GetAutoTextColour(pDC) : c;
}

// The shape number is the style's index in GetFrameShapeNames: 0 is a plain fill, 1 an outline, 2
// a filled ellipse and 3 a hollow one. The anchor places a first tile of tileW by tileH in rect,
// and copies spread outwards from it.
void DrawShape(const CDrawCtx& ctx, const RECT& rect, COLORREF colour, int shape, int tileW, int tileH, int tiling,
               BOOL stretch, int anchor)
{
    // A side squeezed between wide corners can arrive with its right edge before its left; its
    // tile size is then negative and drawing ends here. COLORREF(-1) means no drawing at all.
    if (colour == COLORREF(-1) || tileW <= 0 || tileH <= 0)
        return;
    CDC* pDC = ctx.pDC;
    // A plain fill needs no tiles, so tiling, stretch and anchor are ignored. It is clipped by
    // arithmetic and leaves the DC's clip region alone.
    if (shape == 0) {
        RECT r;
        if (Intersect(r, rect, ctx.clip)) {
            r = Shift(r, ctx.origin);
            pDC->FillSolidRect(&r, colour);
        }
        return;
    }
    RECT area = Shift(rect, ctx.origin);
    RECT clip = Shift(ctx.clip, ctx.origin);
    // IntersectClipRect can only narrow the clip region, so the caller's region has to come back
    // through RestoreDC at the end.
    int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&clip);
    CBrush brush(colour);
    CBrush* pOldBrush = nullptr;
    CGdiObject* pOldStock = nullptr;
    if (shape == 3)
        pOldStock = pDC->SelectStockObject(HOLLOW_BRUSH);
    else
        pOldBrush = pDC->SelectObject(&brush);
    if (stretch) {
        SIZE s = FitSizeToBox(pDC, area.right - area.left, area.bottom - area.top, tileW, tileH);
        // The floor of 1 keeps a fitted tile from vanishing in a very small area.
        tileW = std::max(1, int(s.cx));
        tileH = std::max(1, int(s.cy));
    }
    RECT first = PositionRectInRect(tileW, tileH, area, 0, 0, anchor);
    int w = first.right - first.left, h = first.bottom - first.top;
    if (w > 0 && h > 0) {
        int left = 0, right = 0, up = 0, down = 0;
        // Counts the further tiles on each side of the first, rounded up so that a partly fitting
        // one is included. With an area from 0 to 100 and a first tile from 0 to 30, right is (70
        // + 29) / 30 = 3 and the last tile spans 90 to 120. With tileNone the counts stay 0 and
        // the loops run once.
        if (tiling != CFrame::tileNone) {
            left = std::max(0, int((first.left - area.left + w - 1) / w));
            right = std::max(0, int((area.right - first.right + w - 1) / w));
            up = std::max(0, int((first.top - area.top + h - 1) / h));
            down = std::max(0, int((area.bottom - first.bottom + h - 1) / h));
        }
        // The outline is 0.02 inch thick but at least one unit; at 96 units per inch, 1.92 + 0.5
        // gives 2.
        int t = std::max(1, int(ctx.ux * 0.02 + 0.5));
        for (int j = -up; j <= down; ++j) {
            for (int i = -left; i <= right; ++i) {
                RECT tile{first.left + i * w, first.top + j * h, first.left + (i + 1) * w, first.top + (j + 1) * h};
                // tileWhole drops a tile that crosses the area's edge, such as one from 90 to 120
                // in an area ending at 100. The first tile is tested too, so an area smaller than
                // one tile stays empty.
                if (tiling == CFrame::tileWhole && (tile.left < area.left || tile.top < area.top ||
                                                    tile.right > area.right || tile.bottom > area.bottom))
                    continue;
                if (shape == 1) {
                    // An outline of four bands: top and bottom across the tile, the sides between.
                    const RECT& full = tile;
                    // The min here and the max below keep both bands inside a tile that is lower
                    // than t.
                    RECT topBand{full.left, full.top, full.right, std::min(full.bottom, full.top + t)};
                    RECT bottom{full.left, std::max(full.top, full.bottom - t), full.right, full.bottom};
                    RECT l{full.left, full.top + t, std::min(full.right, full.left + t), full.bottom - t};
                    RECT r{std::max(full.left, full.right - t), full.top + t, full.right, full.bottom - t};
                    pDC->FillRect(&topBand, &brush);
                    pDC->FillRect(&bottom, &brush);
                    // In a tile no taller than 2 * t the top and bottom bands already cover
                    // everything, and the side bands would have no height.
                    if (l.bottom > l.top) {
                        pDC->FillRect(&l, &brush);
                        pDC->FillRect(&r, &brush);
                    }
                } else {
                    pDC->Ellipse(&tile);
                }
            }
        }
    }
    // The local brush must be out of the DC before it is destroyed at the end of the function.
    // Only the pointer for the kind of object selected above can be set.
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);
    if (pOldStock)
        pDC->SelectObject(pOldStock);
    pDC->RestoreDC(saved);
}

// The request for a line's or a corner's style picture at the position: its magnification and
// fade as fractions.
template <class TDecoration>
CFramePictureRequest PictureRequest(const TDecoration& d, int position, const RECT& rect, COLORREF colour)
{
    CFramePictureRequest req;
    req.style = d.style;
    req.gravity = position;
    req.rect = rect;
    req.colour = colour;
    // Both values are stored as percentages: a magnification of 150 becomes 1.5 and a fade of 25
    // becomes 0.25. The fields not set here keep their defaults, which corners use as they are and
    // DrawEdgeLine overrides.
    req.scale = d.magnification.ToDouble() / 100.0;
    req.fade = d.fade.ToDouble() / 100.0;
    req.transparent = d.transparent;
    return req;
}

// Takes the request by value, so that shifting the rectangle to device coordinates changes only
// this copy.
BOOL DrawPicture(const CDrawCtx& ctx, CFramePictureRequest req)
{
    if (!g_pictureDrawer)
        return FALSE;
    req.rect = Shift(req.rect, ctx.origin);
    req.unitsX = ctx.ux;
    req.unitsY = ctx.uy;
    // GDI paints monochrome bitmaps in the DC's text and background colours, so both are set while
    // the drawer runs and put back afterwards for the caller.
    COLORREF oldText = ctx.pDC->SetTextColor(req.colour);
    COLORREF oldBk = ctx.pDC->SetBkColor(0xffffff);
    BOOL drew = g_pictureDrawer(ctx.pDC, req);
    ctx.pDC->SetTextColor(oldText);
    ctx.pDC->SetBkColor(oldBk);
    return drew;
}

void DrawEdgeLine(const CDrawCtx& ctx, const CFrame::CLine& line, const RECT& rect, int position)
{
    COLORREF colour = ResolveColour(ctx.pDC, line.colour);
    int anchor = gravCentre;
    // A fully tiled pattern starts at the corner where a clockwise walk enters the side: north at
    // north-west, east at north-east, south at south-east, west at south-west. With whole tiles
    // the side's own gravity is the anchor, and an untiled line is centred.
    if (line.tiling == 2)
        anchor = position == gravNorth   ? gravNorthWest
                 : position == gravSouth ? gravSouthEast
                 : position == gravEast  ? gravNorthEast
                                         : gravSouthWest;
    else if (line.tiling == 1)
        anchor = position;
    int shape = 0;
    if (IsFrameShapeStyle(line.style, &shape)) {
        // Tests the stored colour, not the resolved one, so an automatic colour that turns out
        // white is still drawn.
        if (line.colour == 0xffffff && line.transparent)
            return;
        // Tiles are squares with the line's thickness as their side: a line of 300 by 4 units is
        // tiled with 4 by 4 shapes.
        int s = std::min(rect.right - rect.left, rect.bottom - rect.top);
        DrawShape(ctx, rect, colour, shape, s, s, line.tiling, line.stretch, anchor);
        return;
    }
    CFramePictureRequest req = PictureRequest(line, position, rect, colour);
    req.dpi = line.dpi;
    req.tiling = line.tiling;
    req.stretch = line.stretch;
    req.anchor = anchor;
    DrawPicture(ctx, req);
}

void DrawCorner(const CDrawCtx& ctx, const CFrame::CCorner& corner, const RECT& box, int position)
{
    COLORREF colour = ResolveColour(ctx.pDC, corner.colour);
    int shape = 0;
    if (IsFrameShapeStyle(corner.style, &shape)) {
        DrawShape(ctx, box, colour, shape, box.right - box.left, box.bottom - box.top, CFrame::tileNone, FALSE,
                  gravCentre);
        return;
    }
    CFramePictureRequest req = PictureRequest(corner, position, box, colour);
    req.corner = TRUE;
    DrawPicture(ctx, req);
}

// The gravity of each corner index (north-west, north-east, south-west, south-east).
constexpr int kCornerGravities[CFrame::CORNER_COUNT] = {gravNorthWest, gravNorthEast, gravSouthWest, gravSouthEast};

// The corner's decoration box and gaps in device units; a corner without size has a 0 by
// 0 box. A picture is fitted into the square keeping its proportions, and the box is what it
// takes.
void GetCornerSize(const CDrawCtx& ctx, const CFrame& f, int corner, SIZE& box, SIZE& gap)
{
    const CFrame::CCorner& c = f.m_corners[corner];
    box = SIZE{0, 0};
    if (c.size.Compare(CDecimal(0)) > 0) {
        box.cx = std::max(1, Units(c.size, ctx.ux));
        box.cy = std::max(1, Units(c.size, ctx.uy));
        double aspect = 0;
        // Shapes, and styles whose picture cannot be measured, keep the full box. On success the
        // aspect is width over height and above zero, so the divisions below are defined.
        if (!IsFrameShapeStyle(c.style) && GetCornerPictureAspect(c.style, kCornerGravities[corner], aspect)) {
            // In a box of 96 by 96, an aspect of 2 needs a height of 48, which fits, so the height
            // shrinks to 48. An aspect of 0.5 would need a height of 192, so the width shrinks to
            // 48 instead.
            if (box.cx / aspect <= box.cy)
                box.cy = std::max(1, int(box.cx / aspect + 0.5));
            else
                box.cx = std::max(1, int(box.cy * aspect + 0.5));
        }
    }
    // Gaps are filled in even for a corner without size, because a gap alone can hold the lines
    // back from the corner.
    gap.cx = Units(c.gapX, ctx.ux);
    gap.cy = Units(c.gapY, ctx.uy);
}

bool HasSize(const CFrame::CCorner& c)
{
    return c.size.Compare(CDecimal(0)) > 0;
}
bool HasGapX(const CFrame::CCorner& c)
{
    return c.gapX.Compare(CDecimal(0)) > 0;
}
bool HasGapY(const CFrame::CCorner& c)
{
    return c.gapY.Compare(CDecimal(0)) > 0;
}

// Start is the left end and end the right one. A decor flag reserves room for the corner's box and
// gap; a join flag says the lines meet a vertical side there. Draw sets at most one of the two for
// each end.
void DrawHorizontalSide(const CDrawCtx& ctx, const CFrame& f, const RECT& band, bool top, int startCorner,
                        int endCorner, bool startDecor, bool endDecor, bool startJoin, bool endJoin, bool sideOn)
{
    SIZE sBox{0, 0}, sGap{0, 0}, eBox{0, 0}, eGap{0, 0};
    if (startDecor)
        GetCornerSize(ctx, f, startCorner, sBox, sGap);
    if (endDecor)
        GetCornerSize(ctx, f, endCorner, eBox, eGap);
    int x0 = band.left + sBox.cx + sGap.cx;
    int x1 = band.right - eBox.cx - eGap.cx;
    // Corner decorations are drawn here and not in DrawVerticalSide, which only leaves room for
    // them; otherwise they would be painted twice.
    if (sBox.cx > 0 && sBox.cy > 0) {
        RECT box = top ? RECT{band.left, band.top, band.left + sBox.cx, band.top + sBox.cy}
                       : RECT{band.left, band.bottom - sBox.cy, band.left + sBox.cx, band.bottom};
        DrawCorner(ctx, f.m_corners[startCorner], box, top ? gravNorthWest : gravSouthWest);
    }
    if (eBox.cx > 0 && eBox.cy > 0) {
        RECT box = top ? RECT{band.right - eBox.cx, band.top, band.right, band.top + eBox.cy}
                       : RECT{band.right - eBox.cx, band.bottom - eBox.cy, band.right, band.bottom};
        DrawCorner(ctx, f.m_corners[endCorner], box, top ? gravNorthEast : gravSouthEast);
    }
    // Draw also comes here for a sized corner whose side is off, so this test has to follow the
    // corner drawing.
    if (!sideOn)
        return;
    int offset = 0;
    for (const auto& line : f.m_lines) {
        // A line without width is skipped and takes no space, so the lines after it move outwards.
        if (line.width.Compare(CDecimal(0)) <= 0)
            continue;
        int ty = std::max(1, Units(line.width, ctx.uy));
        int tx = std::max(1, Units(line.width, ctx.ux));
        RECT r = top ? RECT{x0, band.top + offset, x1, band.top + offset + ty}
                     : RECT{x0, band.bottom - offset - ty, x1, band.bottom - offset};
        DrawEdgeLine(ctx, line, r, top ? gravNorth : gravSouth);
        offset += ty;
        if (startJoin)
            x0 += tx;
        if (endJoin)
            x1 -= tx;
    }
}

// The vertical counterpart of DrawHorizontalSide, where start is the top end and lines stack
// inwards by tx while their ends draw in by ty.
void DrawVerticalSide(const CDrawCtx& ctx, const CFrame& f, const RECT& band, bool left, int startCorner, int endCorner,
                      bool startDecor, bool endDecor, bool startJoin, bool endJoin)
{
    SIZE sBox{0, 0}, sGap{0, 0}, eBox{0, 0}, eGap{0, 0};
    if (startDecor)
        GetCornerSize(ctx, f, startCorner, sBox, sGap);
    if (endDecor)
        GetCornerSize(ctx, f, endCorner, eBox, eGap);
    int y0 = band.top + sBox.cy + sGap.cy;
    int y1 = band.bottom - eBox.cy - eGap.cy;
    int offset = 0;
    for (const auto& line : f.m_lines) {
        if (line.width.Compare(CDecimal(0)) <= 0)
            continue;
        int ty = std::max(1, Units(line.width, ctx.uy));
        int tx = std::max(1, Units(line.width, ctx.ux));
        RECT r = left ? RECT{band.left + offset, y0, band.left + offset + tx, y1}
                      : RECT{band.right - offset - tx, y0, band.right - offset, y1};
        DrawEdgeLine(ctx, line, r, left ? gravWest : gravEast);
        offset += tx;
        if (startJoin)
            y0 += ty;
        if (endJoin)
            y1 -= ty;
    }
}

}  // namespace

void SetFramePictureDrawer(FramePictureDrawer drawer)
{
    g_pictureDrawer = drawer;
}

// Draws the horizontal sides with the corners first, then the vertical ones. Where two sides join,
// their outermost lines cover the same corner square, and the vertical line, drawn later, ends up
// on top.
void CFrame::Draw(CDC* pDC, const RECT& outer, const RECT& clip, POINT origin, const RECT& insets, double unitsX,
                  double unitsY) const
{
    if (!pDC)
        return;
    CDrawCtx ctx{pDC, clip, origin, unitsX, unitsY};
    const CCorner& nw = m_corners[cornerNW];
    const CCorner& ne = m_corners[cornerNE];
    const CCorner& sw = m_corners[cornerSW];
    const CCorner& se = m_corners[cornerSE];
    bool top = m_top != 0, bottom = m_bottom != 0, left = m_left != 0, right = m_right != 0;
    if (top || HasSize(nw) || HasSize(ne)) {
        // Horizontal sides look at gapX and vertical ones at gapY, so a corner with only a
        // horizontal gap holds back the top line while the left line still joins at full height.
        bool sd = HasSize(nw) || HasGapX(nw), ed = HasSize(ne) || HasGapX(ne);
        RECT band{outer.left, outer.top, outer.right, outer.top + insets.top};
        DrawHorizontalSide(ctx, *this, band, true, cornerNW, cornerNE, sd, ed, !sd && top && left, !ed && top && right,
                           top);
    }
    if (bottom || HasSize(sw) || HasSize(se)) {
        bool sd = HasSize(sw) || HasGapX(sw), ed = HasSize(se) || HasGapX(se);
        RECT band{outer.left, outer.bottom - insets.bottom, outer.right, outer.bottom};
        DrawHorizontalSide(ctx, *this, band, false, cornerSW, cornerSE, sd, ed, !sd && bottom && left,
                           !ed && bottom && right, bottom);
    }
    // No test for corner sizes is needed here, since the horizontal calls have already drawn the
    // decorations.
    if (left) {
        bool sd = HasSize(nw) || HasGapY(nw), ed = HasSize(sw) || HasGapY(sw);
        RECT band{outer.left, outer.top, outer.left + insets.left, outer.bottom};
        DrawVerticalSide(ctx, *this, band, true, cornerNW, cornerSW, sd, ed, !sd && top, !ed && bottom);
    }
    if (right) {
        bool sd = HasSize(ne) || HasGapY(ne), ed = HasSize(se) || HasGapY(se);
        RECT band{outer.right - insets.right, outer.top, outer.right, outer.bottom};
        DrawVerticalSide(ctx, *this, band, false, cornerNE, cornerSE, sd, ed, !sd && top, !ed && bottom);
    }
}

const CStringArray& GetFrameShapeNames()
{
    static const CStringArray names = [] {
        CStringArray a;
        // DrawShape and DrawEdgeLine work with the index in this list, so the order must stay in
        // step with the shape numbers there.
        for (const char* n : {"Solid", "Rectangle", "Ellipse", "Hollow Ellipse"})
            a.Add(n);
        return a;
    }();
    return names;
}

// Writes pIndex only on a match; after FALSE the caller's value is unchanged.
BOOL IsFrameShapeStyle(LPCTSTR style, int* pIndex)
{
    const CStringArray& names = GetFrameShapeNames();
    for (int i = 0; i < int(names.GetSize()); ++i) {
        if (names[i].CompareNoCase(style ? style : "") == 0) {
            if (pIndex)
                *pIndex = i;
            return TRUE;
        }
    }
    return FALSE;
}

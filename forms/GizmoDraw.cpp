// Placing and drawing the items of a merge-field box, with the designer's aids in design
// mode, and the inverse placement the designer uses when an item is dragged or drawn.
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiObject.h"

#include "forms/GizmoBox.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns the stored measures of a box's items into device rectangles and paints them.
// CGizmoBox::Draw refreshes the scale and origin, gives each item a rectangle relative to the box
// and one on the page, and hands the page rectangle to the item's own Draw. The item paints its
// background and frame first, then the design-mode tint with its Id, then its value; the selection
// frames come last, over all items. DeviceRectToItemMeasures runs the same scale backwards, so it
// depends on what the last UpdateScale left in m_scale and m_origin.
const COLORREF PLACEHOLDER_COLOUR = RGB(255, 192, 203);
const COLORREF HIDDEN_TINT = RGB(255, 192, 203);
const COLORREF ITEM_TINT = RGB(255, 255, 224);
const COLORREF OUTLINE_COLOUR = RGB(0, 128, 128);
const COLORREF MONO_OUTLINE_COLOUR = RGB(192, 192, 192);
const COLORREF TRACKER_COLOUR = RGB(0, 0, 139);
constexpr DWORD ROP_DEST_AND_PATTERN = 0xA000C9;
constexpr UINT DRAW_SCREEN = 0x4;
constexpr UINT DRAW_PRINT = 0x8;

// v + 0.5 truncated toward zero, as every placement rounds.
int T(double v)
{
    // 2.4 gives 2 and 2.5 gives 3. Below zero the cut goes toward zero as well, so -1.2 becomes
    // -0.7 and then 0.
    return int(v + 0.5);
}

RECT Offset(const RECT& r, POINT by)
{
    // The offset is subtracted: a left edge at 300 on the page with an offset of 200 is drawn at
    // 100.
    return RECT{r.left - by.x, r.top - by.y, r.right - by.x, r.bottom - by.y};
}

bool Intersect(const RECT& a, const RECT& b, RECT& out)
{
    // The result is written even when there is no overlap, and may then be inverted, so callers go
    // by the return value. Rectangles that only share an edge do not count as overlapping.
    out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

void FillSolid(CDC* pDC, const RECT& r, COLORREF colour)
{
    // Thin items can produce empty or inverted strips, for instance once a frame has used up their
    // width; those are skipped.
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    CBrush brush(colour);
    pDC->FillRect(&r, &brush);
}

// The designer's frame of a selected item: a dark-blue outline one pixel outside the item and
// square handles at its corners and edge middles, filled for the current item.
void DrawSelectionFrame(CDC* pDC, const RECT& r, bool current)
{
    const int ppi = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
    // The handles grow with the resolution but stay at least 4 pixels: 96 pixels per inch gives 96
    // / 18 = 5, and 300 gives 16.
    const int handle = std::max(ppi / 18, 4);
    CBrush edge(TRACKER_COLOUR);
    RECT outline{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    pDC->FrameRect(&outline, &edge);
    // Handle positions are left edges, so the handles lie inside the item. For an item from 0 to
    // 100 and a handle of 5 they start at 0, 47 and 95.
    const int xs[3] = {r.left, (r.left + r.right - handle) / 2, r.right - handle};
    const int ys[3] = {r.top, (r.top + r.bottom - handle) / 2, r.bottom - handle};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The middle of the 3 by 3 grid is the item's centre, which gets no handle.
            if (i == 1 && j == 1)
                continue;
            RECT h{xs[i], ys[j], xs[i] + handle, ys[j] + handle};
            FillSolid(pDC, h, current ? TRACKER_COLOUR : RGB(255, 255, 255));
            pDC->FrameRect(&h, &edge);
        }
}

}  // namespace

// Must run before m_scale or m_origin is used, since both are derived from the box's resolution,
// size and target rectangle. A value that is zero or negative is replaced by 1, because the
// scale's members serve as divisors in the placement and in its inverse.
void CGizmoBox::UpdateScale()
{
    m_scale.unitsX = m_ppiX > 0 ? m_ppiX : 1;
    m_scale.unitsY = m_ppiY > 0 ? m_ppiY : 1;
    m_scale.zoomNumX = m_targetWidth > 0 ? m_targetWidth : 1;
    m_scale.zoomNumY = m_targetHeight > 0 ? m_targetHeight : 1;
    m_scale.zoomDenomX = m_width > 0 ? m_width : 1;
    m_scale.zoomDenomY = m_height > 0 ? m_height : 1;
    m_origin = POINT{m_targetLeft, m_targetTop};
}

void CGizmoBox::Draw(void*, CDC* pDC, int offsetX, int offsetY, const RECT& content, const RECT& clip, UINT flags,
                     LPARAM, LPARAM)
{
    RECT visible{};
    // With nothing visible the items keep the rectangles of the previous drawing, as they are only
    // computed further down.
    if (!pDC || !Intersect(clip, content, visible))
        return;
    UpdateScale();
    const POINT offset{offsetX, offsetY};
    const CGizmoScale& s = m_scale;
    // Two colour values stand for a box without a fill. For any other colour the items get flag
    // 0x100, which suppresses their design-mode tint and Id.
    const bool transparent = m_fillColour == COLORREF(-1) || m_fillColour == 0xff000000;
    for (int i = 0; i < m_itemData.GetCount(); ++i) {
        CGizmoBoxItem* item = m_itemData.GetItem(i);
        // Position and size are rounded separately and then added, so items of equal width come
        // out equally wide wherever they stand. Rounding the right edge itself could make them
        // differ by a pixel.
        const int left = T(s.ToDeviceX(item->m_x.ToDouble()));
        const int top = T(s.ToDeviceY(item->m_y.ToDouble()));
        item->m_layoutRect = RECT{left, top, left + T(s.ToDeviceX(item->m_width.ToDouble())),
                                  top + T(s.ToDeviceY(item->m_height.ToDouble()))};
        // The layout rectangle starts at the box's own corner, the page rectangle adds the origin.
        // Both are set for items outside the clip too, as the selection frames below read
        // m_pageRect whether or not the item was painted.
        item->m_pageRect = RECT{item->m_layoutRect.left + m_origin.x, item->m_layoutRect.top + m_origin.y,
                                item->m_layoutRect.right + m_origin.x, item->m_layoutRect.bottom + m_origin.y};
        RECT itemClip{};
        if (Intersect(item->m_pageRect, visible, itemClip))
            item->Draw(pDC, offset, item->m_pageRect, itemClip, flags | (transparent ? 0 : 0x100), s);
    }
    // Done after the loop so that no later item paints over a frame. Ids that no longer match an
    // item are passed over.
    if (IsFormDesignMode() && (flags & DRAW_SCREEN)) {
        if (const CGizmoBoxItem* current = m_itemData.FindItem(m_itemData.m_currentId))
            DrawSelectionFrame(pDC, Offset(current->m_pageRect, offset), true);
        for (int i = 0; i < int(m_itemData.m_selectedIds.GetSize()); ++i)
            if (const CGizmoBoxItem* item = m_itemData.FindItem(m_itemData.m_selectedIds[i]))
                DrawSelectionFrame(pDC, Offset(item->m_pageRect, offset), false);
    }
}

// The inverse of the placement in Draw, without its rounding: the results keep their fractions. It
// takes page coordinates and needs m_scale and m_origin from an earlier UpdateScale.
void CGizmoBox::DeviceRectToItemMeasures(const RECT& rect, double& x, double& y, double& width, double& height) const
{
    const CGizmoScale& s = m_scale;
    const double left = rect.left - m_origin.x, top = rect.top - m_origin.y;
    const double right = rect.right - m_origin.x, bottom = rect.bottom - m_origin.y;
    // With an origin of 100, 96 units and equal zoom terms, a left edge at 196 gives (196 - 100) /
    // 96 = 1.0.
    x = s.zoomDenomX * left / (s.unitsX * s.zoomNumX);
    y = s.zoomDenomY * top / (s.unitsY * s.zoomNumY);
    // The origin cancels out in the difference, so a size does not depend on where the box stands.
    width = (right - left) * s.zoomDenomX / (s.unitsX * s.zoomNumX);
    height = (bottom - top) * s.zoomDenomY / (s.unitsY * s.zoomNumY);
}

void CGizmoBoxItem::Draw(CDC* pDC, POINT offset, const RECT& pageRect, const RECT& clip, UINT flags,
                         const CGizmoScale& scale)
{
    (void)clip;
    RECT r = Offset(pageRect, offset);
    // 0xff000000 means no colour of its own; the text colour is then chosen for the device
    // context.
    const COLORREF colour = m_styleColour == 0xff000000 ? GetAutoTextColour(pDC) : m_styleColour;
    // A hidden item shows neither background, frame nor value, but design mode still tints and
    // labels it so that it can be found and selected.
    const bool hidden = (m_options & GIZMOITEM_HIDDEN) != 0;
    if (!hidden) {
        if (m_options & GIZMOITEM_OPAQUE)
            FillSolid(pDC, r, RGB(255, 255, 255));
        if (m_options & GIZMOITEM_FRAMED) {
            // A frame of 1/60 inch inside the rectangle; the value goes inside it.
            const int tx = T(scale.unitsX * scale.zoomNumX / (scale.zoomDenomX * 60));
            const int ty = T(scale.unitsY * scale.zoomNumY / (scale.zoomDenomY * 60));
            const COLORREF black = RGB(0, 0, 0);
            FillSolid(pDC, RECT{r.left, r.top, r.right, r.top + ty}, black);
            FillSolid(pDC, RECT{r.left, r.bottom - ty, r.right, r.bottom}, black);
            FillSolid(pDC, RECT{r.left, r.top, r.left + tx, r.bottom}, black);
            FillSolid(pDC, RECT{r.right - tx, r.top, r.right, r.bottom}, black);
            // From here on r is the inner rectangle, so the tint, the design outline and the value
            // all stay off the frame.
            r = RECT{r.left + tx, r.top + ty, r.right - tx, r.bottom - ty};
        }
    }
    if (IsFormDesignMode() && !(flags & 0x100)) {
        CBrush tint(hidden ? HIDDEN_TINT : ITEM_TINT);
        CBrush* pOld = pDC->SelectObject(&tint);
        // The tint is ANDed with what is already there: white turns into the tint while black
        // stays black, so content under the item remains readable.
        pDC->PatBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, ROP_DEST_AND_PATTERN);
        if (pOld)
            pDC->SelectObject(pOld);
        // The grey outline is only for one-bit devices other than the screen; everything else gets
        // the teal one. The Id below is written in the same colour.
        const bool mono = pDC->GetDeviceCaps(BITSPIXEL) * pDC->GetDeviceCaps(PLANES) == 1;
        const COLORREF outline = !(flags & DRAW_SCREEN) && mono ? MONO_OUTLINE_COLOUR : OUTLINE_COLOUR;
        CBrush edge(outline);
        pDC->FrameRect(&r, &edge);
        LOGFONT lf{};
        // Eight points in device pixels, at least 6: 96 pixels per inch gives 96 * 8 / 72 = 10.
        // The minus sign asks for character height instead of cell height.
        lf.lfHeight = -std::max(6, pDC->GetDeviceCaps(LOGPIXELSY) * 8 / 72);
        lf.lfWeight = 700;
        strcpy(lf.lfFaceName, "Arial");
        CFont idFont;
        idFont.CreateFontIndirect(&lf);
        CFont* pOldFont = pDC->SelectObject(&idFont);
        const COLORREF oldColour = pDC->SetTextColor(outline);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        DrawTextAnchored(pDC, r, m_id, 5, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        // Mode, colour and font are put back before idFont goes out of scope, as a font must not
        // be destroyed while it is selected.
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldColour);
        if (pOldFont)
            pDC->SelectObject(pOldFont);
    }
    if (hidden)
        return;
    const CGizmoBoxItemElt_Data* source = GetDataEltInForce();
    // On the screen an item of the asking kinds shows a question mark in place of its value. Items
    // whose source in force asks something do so only while DRAW_PRINT is absent, so with both
    // flags set they show the value.
    const bool placeholder =
        (flags & DRAW_SCREEN) && ((m_sourceKind >= GIZMOSRC_ASK_FLAG && m_sourceKind <= GIZMOSRC_ASK_COUNT) ||
                                  (!(flags & DRAW_PRINT) && (source->IsAsked() || source->AsksForRecord())));
    switch (m_renditionKind) {
    case GIZMOREN_FLAG:
        m_renditionBOOL.Draw(m_valueState, pDC, r, colour, placeholder ? 1 : 3);
        if (placeholder)
            DrawTextLines("?", m_font, m_position, pDC, r, scale, PLACEHOLDER_COLOUR, 0, 0, FALSE);
        break;
    case GIZMOREN_TEXT:
    case GIZMOREN_TEXT_MULTI:
        // Single-line and multi-line texts share this path; the rendition in force makes the
        // difference.
        GetTextRenditionInForce()->Draw(placeholder ? CString("?") : m_valueText, m_font, m_position, pDC, r, scale,
                                        placeholder ? PLACEHOLDER_COLOUR : colour);
        break;
    default:
        break;
    }
}

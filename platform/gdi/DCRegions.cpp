// Clipping and regions on a context: the clip region in device pixels, combined with regions,
// rectangles and the recorded path, the clip box and visibility tests, and regions filled,
// framed, inverted and painted. Region objects themselves are in GdiObject.cpp.
#include "platform/gdi/DCPrivate.h"

#include <algorithm>
#include <cmath>

namespace pvgdi {

namespace {

// Gives the result code for calls that change or report the clip. A context with no clip counts as
// SIMPLEREGION, like a clip of one rectangle; an empty clip gives NULLREGION, and two or more
// rectangles give COMPLEXREGION.
int ClipComplexity(const Dc* dc)
{
    if (!dc->st.clipped)
        return SIMPLEREGION;
    return dc->st.clip.isEmpty() ? NULLREGION : dc->st.clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Takes the place of the clip wherever none is set. Width and height are raised to at least 1, so
// the region is never empty, even for a context of no size.
QRegion WholeDevice(const Dc* dc)
{
    return QRegion(0, 0, std::max(dc->width, 1), std::max(dc->height, 1));
}

}  // namespace

int CombineClip(Dc* dc, const QRegion& region, int mode)
{
    // The modes work on a copy, so an unknown mode can return ERROR with the old clip still in
    // force.
    QRegion current = dc->st.clipped ? dc->st.clip : WholeDevice(dc);
    switch (mode) {
    case RGN_COPY:
        current = region;
        break;
    case RGN_AND:
        current = current.intersected(region);
        break;
    case RGN_OR:
        // With no clip set the whole device is already open, so adding a region changes nothing,
        // and parts of it beyond the device are not taken in.
        current = dc->st.clipped ? current.united(region) : current;
        break;
    case RGN_XOR:
        current = current.xored(region);
        break;
    case RGN_DIFF:
        current = current.subtracted(region);
        break;
    default:
        return ERROR;
    }
    dc->st.clip = current;
    // From here on the context counts as clipped, even if the result covers the whole device; only
    // a null region selected later clears the flag.
    dc->st.clipped = true;
    return ClipComplexity(dc);
}

}  // namespace pvgdi

using namespace pvgdi;

int SelectClipRgn(HDC hdc, HRGN hrgn)
{
    Dc* dc = D(hdc);
    if (!dc)
        return ERROR;
    // A null handle removes the clip. That differs from selecting an empty region, which leaves
    // the clip on and lets nothing through.
    if (!hrgn) {
        dc->st.clipped = false;
        dc->st.clip = QRegion();
        return SIMPLEREGION;
    }
    const QRegion* r = RegionOf(hrgn);
    if (!r)
        return ERROR;
    // Region coordinates are device pixels.
    dc->st.clip = *r;
    dc->st.clipped = true;
    return ClipComplexity(dc);
}

int GetClipBox(HDC hdc, RECT* lprect)
{
    Dc* dc = D(hdc);
    if (!dc || !lprect)
        return ERROR;
    // A clip may reach past the device, so its box is cut to the device before it is reported.
    QRect box = dc->st.clipped ? dc->st.clip.boundingRect().intersected(WholeDevice(dc).boundingRect())
                               : WholeDevice(dc).boundingRect();
    if (dc->st.clipped && dc->st.clip.isEmpty())
        box = QRect();
    // The far corner is left plus width, because QRect::right() is the last pixel inside. A box at
    // 0 with width 100 gives the edges 0 and 100, as a RECT expects.
    QPointF a = ToLog(dc, box.left(), box.top()), b = ToLog(dc, box.left() + box.width(), box.top() + box.height());
    QRectF lr = QRectF(a, b).normalized();
    *lprect = RECT{LONG(std::lround(lr.left())), LONG(std::lround(lr.top())), LONG(std::lround(lr.right())),
                   LONG(std::lround(lr.bottom()))};
    if (box.isEmpty())
        return NULLREGION;
    return ClipComplexity(dc);
}

// Returns -1 on a bad context or region, 0 without a clip, leaving the region as it was, and 1
// when the clip has been copied into it.
int GetClipRgn(HDC hdc, HRGN hrgn)
{
    Dc* dc = D(hdc);
    QRegion* r = MutableRegionOf(hrgn);
    if (!dc || !r)
        return -1;
    if (!dc->st.clipped)
        return 0;
    *r = dc->st.clip;
    return 1;
}

// ---- Clipping ----
int CDC::GetClipBox(RECT* lpRect) const
{
    return ::GetClipBox(m_hDC, lpRect);
}
int CDC::SelectClipRgn(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return ERROR;
    // Without a region only RGN_COPY has a meaning, namely to remove the clip; the other modes
    // need an operand.
    if (!pRgn) {
        if (nMode != RGN_COPY)
            return ERROR;
        return SelectClipRgn(nullptr);
    }
    const QRegion* r = RegionOf(static_cast<HRGN>(pRgn->m_hObject));
    if (!r)
        return ERROR;
    return CombineClip(dc, *r, nMode);
}
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return ERROR;
    // The corners are logical, while the clip is held in device pixels, so the rectangle is mapped
    // before it is combined.
    return CombineClip(dc, QRegion(DevRectI(dc, x1, y1, x2, y2)), RGN_DIFF);
}
int CDC::ExcludeClipRect(const RECT* lpRect)
{
    return lpRect ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return ERROR;
    return CombineClip(dc, QRegion(DevRectI(dc, x1, y1, x2, y2)), RGN_AND);
}
int CDC::IntersectClipRect(const RECT* lpRect)
{
    return lpRect ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}
int CDC::OffsetClipRgn(int x, int y)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return ERROR;
    if (dc->st.clipped) {
        SIZE s{x, y};
        LPtoDP(&s);
        // Only the size of the converted offset is used; the direction comes from the sign of the
        // argument, so a negative x moves the clip left on the device.
        dc->st.clip.translate(x < 0 ? -std::abs(s.cx) : std::abs(s.cx), y < 0 ? -std::abs(s.cy) : std::abs(s.cy));
    }
    return ClipComplexity(dc);
}
BOOL CDC::PtVisible(int x, int y) const
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    QPoint d = DevPixel(ToDev(dc, x, y));
    if (!dc->st.clipped)
        return WholeDevice(dc).contains(d);
    return dc->st.clip.contains(d);
}
BOOL CDC::RectVisible(const RECT* lpRect) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpRect)
        return FALSE;
    QRect r = DevRectI(dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (r.isEmpty())
        return FALSE;
    return (dc->st.clipped ? dc->st.clip : WholeDevice(dc)).intersects(r);
}
BOOL CDC::SelectClipPath(int nMode)
{
    Dc* dc = D(m_hDC);
    if (!dc || dc->pathState != Dc::Closed)
        return FALSE;
    QPainterPath path = DevPath(dc, dc->path);
    // The figures are flattened to one polygon with whole-pixel corners, since a region holds no
    // curves. The path's own fill rule decides which enclosed parts belong to it.
    QRegion region(path.toFillPolygon().toPolygon(), path.fillRule());
    // Selecting uses up the path: another call returns FALSE until a new path has been recorded
    // and closed.
    dc->path.clear();
    dc->pathState = Dc::NoPath;
    return CombineClip(dc, region, nMode) != ERROR;
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    Dc* dc = D(m_hDC);
    const QRegion* r = pRgn ? RegionOf(static_cast<HRGN>(pRgn->m_hObject)) : nullptr;
    if (!dc || !r || !pBrush)
        return FALSE;
    QPainterPath path;
    // A region is already in device pixels, so it goes to the device path without any mapping.
    path.addRegion(*r);
    FillDevPath(dc, path, BrushFromObj(dc, ObjFromHandle(pBrush->m_hObject)));
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    Dc* dc = D(m_hDC);
    const QRegion* r = pRgn ? RegionOf(static_cast<HRGN>(pRgn->m_hObject)) : nullptr;
    if (!dc || !r || !pBrush || nWidth < 0 || nHeight < 0)
        return FALSE;
    // The frame is the region less the region shrunk by the frame's width and height.
    QRegion inner = *r;
    // A pixel stays in the inner part only if the pixels nWidth to its left and right are in the
    // region too. For columns 0 to 9 and a width of 2, the shifted copies cover 2 to 11 and -2 to
    // 7, so 2 to 7 remain and the frame is 0, 1, 8 and 9.
    inner = inner.intersected(r->translated(nWidth, 0)).intersected(r->translated(-nWidth, 0));
    inner = inner.intersected(r->translated(0, nHeight)).intersected(r->translated(0, -nHeight));
    QPainterPath path;
    path.addRegion(r->subtracted(inner));
    FillDevPath(dc, path, BrushFromObj(dc, ObjFromHandle(pBrush->m_hObject)));
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    Dc* dc = D(m_hDC);
    const QRegion* r = pRgn ? RegionOf(static_cast<HRGN>(pRgn->m_hObject)) : nullptr;
    if (!dc || !r)
        return FALSE;
    QPainter* p = Painter(dc);
    if (!p || !IsRaster(dc))
        return FALSE;
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    // The rectangles of a QRegion do not overlap, so each pixel is inverted just once; a second
    // pass would turn it back.
    for (const QRect& rect : *r)
        p->fillRect(rect, Qt::black);
    RestoreOpaque(dc, r->boundingRect());
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    Dc* dc = D(m_hDC);
    const QRegion* r = pRgn ? RegionOf(static_cast<HRGN>(pRgn->m_hObject)) : nullptr;
    if (!dc || !r)
        return FALSE;
    QPainterPath path;
    path.addRegion(*r);
    FillDevPath(dc, path, CurrentBrush(dc));
    return TRUE;
}

// Bitmaps on a context: BitBlt and StretchBlt with their raster operations, transparent and
// alpha blending, MaskBlt and PlgBlt, DrawState (pictures and text drawn disabled or in one
// colour), device-independent bitmaps drawn and read through handles, and images drawn for the
// other layers. Bitmap objects themselves are in GdiObject.cpp, DIB headers in Dib.cpp.
#include "platform/gdi/DCPrivate.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace pvgdi {

// Blits funnel into one path: the source is cut out and recoloured by SourcePixels, mirrored if
// its direction differs from the target's, then combined with the destination by DrawBlit, which
// chooses a painter mode from the raster code. DIB drawing joins that path at DrawBlit once the
// bits have been decoded to an image. The masked, transparent, alpha and disabled forms compute
// their own pixels and draw them directly. Raster destinations can be combined bit by bit, while
// others get source-only substitutes or a failure. Painter settings and context state belong to
// the context and outlast a call, so methods set what they need or put it back.
bool DrawImageOnDC(HDC hdc, const QImage& image, const RECT& target)
{
    Dc* dc = D(hdc);
    if (!dc)
        return false;
    QPainter* p = Painter(dc);
    if (!p)
        return false;
    // The image is scaled to fill the target, which is given in logical units and converted here.
    p->drawImage(DevRect(dc, target.left, target.top, target.right, target.bottom), image);
    return true;
}

}  // namespace pvgdi

using namespace pvgdi;

namespace {

// True only for a memory context whose selected bitmap is recorded as one bit deep. The depth
// comes from the bitmap object, not from the pixel format of its image, and it decides which
// colour conversion SourcePixels applies.
bool IsMonoDc(const Dc* dc)
{
    if (dc->kind != DcKind::Memory)
        return false;
    GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap));
    return bm && bm->bitsPerPixel == 1;
}

// The source pixels of a blit, converted for the destination: a two-colour source takes
// the destination's text and background colours, a colour source written into a
// two-colour destination becomes white where it has the source's background colour.
bool SourcePixels(Dc* src, Dc* dst, const QRect& r, QImage& out)
{
    // Contexts without an image of their own cannot be read back, so they fail here as a blit
    // source.
    if (!src || !src->image)
        return false;
    FirstUse(src);
    out = src->image->copy(r);
    if (out.isNull())
        return false;
    // The loops below treat each row as an array of 32-bit QRgb values, so any other layout has to
    // be converted first. Premultiplied images stay as they are, which keeps their alpha for the
    // blit.
    if (out.format() != QImage::Format_ARGB32_Premultiplied)
        out = out.convertToFormat(QImage::Format_RGB32);
    bool srcMono = IsMonoDc(src), dstMono = IsMonoDc(dst);
    if (srcMono && !dstMono) {
        // Both colours come from the destination. With red text on a white background, black
        // source pixels arrive red and white ones arrive white.
        QRgb fg = ToQColor(dst->st.text).rgb(), bg = ToQColor(dst->st.bk).rgb();
        for (int y = 0; y < out.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                row[x] = qGray(row[x]) >= 128 ? bg : fg;
        }
    } else if (!srcMono && dstMono) {
        // Here the colour comes from the source context, so a caller building a mask sets the
        // background colour on the source before the blit. The top byte is cut off on both sides
        // because only red, green and blue are to be compared.
        QRgb bk = ToQColor(src->st.bk).rgb() & 0xFFFFFF;
        for (int y = 0; y < out.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                row[x] = (row[x] & 0xFFFFFF) == bk ? 0xFFFFFFFFu : 0xFF000000u;
        }
    } else {
        // Pixels outside the source come back transparent; a blit copies them as black.
        for (int y = 0; y < out.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            // Only the RGB32 case is filled in. A premultiplied source keeps its transparent
            // pixels, since there a zero alpha may be real content.
            for (int x = 0; x < out.width(); ++x)
                if (qAlpha(row[x]) == 0 && out.format() == QImage::Format_RGB32)
                    row[x] = 0xFF000000u;
        }
    }
    return true;
}

// Makes every pixel of one colour transparent (printers cannot combine with what is
// already on the page, so mask operations are done on the source alone there).
QImage WithTransparent(const QImage& img, QRgb key)
{
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                row[x] = 0;
    }
    return out;
}

// Shared last step of StretchBlt and StretchDIBits. The image arrives already recoloured and
// mirrored, the target is a normalized device rectangle, and img is taken by value because several
// codes rewrite it before drawing. A false result means the raster code cannot be carried out on
// this destination.
bool DrawBlit(Dc* dst, const QRectF& target, QImage img, DWORD rop)
{
    QPainter* p = Painter(dst);
    if (!p)
        return false;
    bool raster = IsRaster(dst);
    // The hint is set in both directions because PlgBlt and AlphaBlend change it on the context's
    // painter too, and an earlier choice must not carry over.
    if (dst->st.stretch == HALFTONE)
        p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    else
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop) {
    case SRCCOPY:
        // Source replaces the destination pixels outright, alpha included, where SourceOver would
        // blend a source that has transparent parts.
        mode = raster ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver;
        break;
    case NOTSRCCOPY:
        img.invertPixels();
        break;
    // Black is neutral for OR, so on a page the black pixels are dropped and whatever is already
    // there stays visible. The remaining pixels simply cover it.
    case SRCPAINT:
        if (raster)
            mode = QPainter::RasterOp_SourceOrDestination;
        else
            img = WithTransparent(img, 0x000000);
        break;
    // The counterpart of SRCPAINT: white is neutral for AND, so white is the colour left out on a
    // page.
    case SRCAND:
        if (raster)
            mode = QPainter::RasterOp_SourceAndDestination;
        else
            img = WithTransparent(img, 0xFFFFFF);
        break;
    // This code and the three after it need the destination's present pixels and have no
    // source-only substitute, so on anything but a raster destination they fail before anything is
    // drawn.
    case SRCINVERT:
        if (!raster)
            return false;
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case SRCERASE:
        if (!raster)
            return false;
        mode = QPainter::RasterOp_SourceAndNotDestination;
        break;
    case NOTSRCERASE:
        if (!raster)
            return false;
        mode = QPainter::RasterOp_NotSourceAndNotDestination;
        break;
    case MERGEPAINT:
        if (!raster)
            return false;
        mode = QPainter::RasterOp_NotSourceOrDestination;
        break;
    case MERGECOPY: {
        // Source AND brush: the brush is laid over a copy of the source first.
        BrushInfo bi = CurrentBrush(dst);
        // With a null brush there is nothing to AND with, and the source is drawn unchanged.
        if (!bi.null) {
            QImage pattern(img.size(), QImage::Format_RGB32);
            QPainter pp(&pattern);
            pp.fillRect(pattern.rect(), bi.brush);
            pp.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            pp.drawImage(0, 0, img);
            // The painter has to let go of the pattern before the image is assigned to img.
            pp.end();
            img = pattern;
        }
        break;
    }
    case 0x00B8074A: {
        // (S AND D) OR (NOT S AND P): the brush where the source is black, the destination
        // where it is white (the embossed look of a disabled picture drawn through its
        // one-bit copy).
        BrushInfo bi = CurrentBrush(dst);
        QImage pat(img.size(), QImage::Format_RGB32);
        // Black is the starting value because it adds nothing in the OR below. With a null brush
        // it stays black, so the dark parts of the source come out black.
        pat.fill(Qt::black);
        if (!bi.null) {
            QPainter pp(&pat);
            pp.fillRect(pat.rect(), bi.brush);
            // This leaves the brush only where the source is black: pat = P AND NOT S.
            pp.setCompositionMode(QPainter::RasterOp_NotSourceAndDestination);
            pp.drawImage(0, 0, img);
        }
        // Two passes build the result. For a source bit of 1, D AND 1 keeps D and pat contributes
        // 0; for a source bit of 0, the first pass clears D and the second puts P there. The order
        // matters, since the AND would otherwise wipe out the brush just laid down.
        if (raster) {
            p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p->drawImage(target, img);
            p->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            p->drawImage(target, pat);
            // This branch returns early and so skips the shared ending. It therefore resets the
            // mode and calls RestoreOpaque itself.
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
            RestoreOpaque(dst, InDeviceRange(target).toAlignedRect());
            return true;
        }
        // Pages cannot be combined with: the brush is laid where the source is dark.
        QImage out = pat.convertToFormat(QImage::Format_ARGB32);
        const QImage src = img.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < out.height(); ++y) {
            const auto* sr = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
            // Light source pixels become fully transparent so that the page shows through, and the
            // dark ones keep the brush already in pat.
            for (int x = 0; x < out.width(); ++x)
                if (qGray(sr[x]) >= 128)
                    o[x] = 0;
        }
        img = out;
        break;
    }
    // Unknown codes are refused rather than drawn as a plain copy, so the caller sees the failure.
    default:
        return false;
    }
    p->setCompositionMode(mode);
    p->drawImage(target, img);
    // Only the bitwise modes need this. The rectangle is widened to whole pixels so that partly
    // covered edge pixels are included.
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        RestoreOpaque(dst, InDeviceRange(target).toAlignedRect());
    return true;
}

// The source pixels of a blit: positions and extents of a recorded picture may lie anywhere, so
// they are summed as doubles and the rectangle kept within the device range.
QRect BlitSource(const Dc* src, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight)
{
    return InDeviceRange(DevRect(src, xSrc, ySrc, double(xSrc) + nSrcWidth, double(ySrc) + nSrcHeight)).toRect();
}

// Codes whose result does not depend on a source. BitBlt and StretchBlt hand them to PatBlt before
// looking at the source context, which is why a null source is accepted for them.
bool IsPatternRop(DWORD rop)
{
    return rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (IsPatternRop(dwRop))
        return PatBlt(x, y, nWidth, nHeight, dwRop);
    return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

// Both rectangles are converted to device units corner by corner, so a negative extent or a
// flipped mapping shows up as swapped corners. Mirroring is worked out from those corners before
// they are normalized, because normalizing loses the direction.
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    Dc* dst = D(m_hDC);
    if (!dst)
        return FALSE;
    if (IsPatternRop(dwRop))
        return PatBlt(x, y, nWidth, nHeight, dwRop);
    Dc* src = pSrcDC ? D(pSrcDC->m_hDC) : nullptr;
    if (!src)
        return FALSE;
    // Positions and extents of a recorded picture may lie anywhere: no int sums of them.
    QPointF s1 = ToDev(src, xSrc, ySrc), s2 = ToDev(src, double(xSrc) + nSrcWidth, double(ySrc) + nSrcHeight);
    QPointF d1 = ToDev(dst, x, y), d2 = ToDev(dst, double(x) + nWidth, double(y) + nHeight);
    // A negative extent runs from x back to x + width + 1, so (w - 1, -w) mirrors a bitmap
    // of width w in place.
    if (d2.x() < d1.x())
        d1.rx() += 1, d2.rx() += 1;
    if (d2.y() < d1.y())
        d1.ry() += 1, d2.ry() += 1;
    // The image is flipped only if source and target run in opposite directions. When both are
    // reversed the two flips cancel out.
    bool mirrorX = (s2.x() < s1.x()) != (d2.x() < d1.x());
    bool mirrorY = (s2.y() < s1.y()) != (d2.y() < d1.y());
    QRect srcRect = InDeviceRange(QRectF(s1, s2).normalized()).toRect();
    QRectF target = QRectF(d1, d2).normalized();
    // An empty rectangle counts as success with nothing drawn, and it must be caught here because
    // SourcePixels fails on an empty copy.
    if (srcRect.isEmpty() || target.isEmpty())
        return TRUE;
    QImage img;
    if (!SourcePixels(src, dst, srcRect, img))
        return FALSE;
    if (mirrorX || mirrorY)
        img = img.mirrored(mirrorX, mirrorY);
    return DrawBlit(dst, target, img, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    Dc* dst = D(m_hDC);
    Dc* src = pSrcDC ? D(pSrcDC->m_hDC) : nullptr;
    // Unlike StretchBlt, negative extents are refused here, so no mirroring has to be handled.
    if (!dst || !src || nDestWidth < 0 || nDestHeight < 0 || nSrcWidth < 0 || nSrcHeight < 0)
        return FALSE;
    const QRect srcRect = BlitSource(src, xSrc, ySrc, nSrcWidth, nSrcHeight);
    const QRectF target = DevRect(dst, xDest, yDest, double(xDest) + nDestWidth, double(yDest) + nDestHeight);
    QImage img;
    if (!SourcePixels(src, dst, srcRect, img))
        return FALSE;
    QPainter* p = Painter(dst);
    if (!p)
        return FALSE;
    // The key is compared after SourcePixels has run. For a two-colour source drawn on a colour
    // destination it must therefore match the destination's text or background colour, not the
    // black or white stored in the bitmap.
    p->drawImage(target, WithTransparent(img, ToQColor(clrTransparent).rgb()));
    return TRUE;
}

// Reads the source image directly instead of through SourcePixels, so no two-colour conversion
// takes place and per-pixel alpha survives.
BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    Dc* dst = D(m_hDC);
    Dc* src = pSrcDC ? D(pSrcDC->m_hDC) : nullptr;
    if (!dst || !src || !src->image || blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    FirstUse(src);
    const QRect srcRect = BlitSource(src, xSrc, ySrc, nSrcWidth, nSrcHeight);
    const QRectF target = DevRect(dst, xDest, yDest, double(xDest) + nDestWidth, double(yDest) + nDestHeight);
    // A source rectangle reaching outside the bitmap fails the whole call, where the other blits
    // fill the missing part.
    if (!src->image->rect().contains(srcRect))
        return FALSE;
    QImage img = src->image->copy(srcRect);
    // Without per-pixel alpha every pixel is opaque; with it the bits are premultiplied.
    img = (blend.AlphaFormat & AC_SRC_ALPHA) ? img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                             : img.convertToFormat(QImage::Format_RGB32);
    QPainter* p = Painter(dst);
    if (!p)
        return FALSE;
    // The constant alpha multiplies any per-pixel alpha: 128 gives an opacity of about 0.5, so a
    // pixel of half alpha ends up at about a quarter. It is set back to 1.0 after the draw, or
    // later drawing on this context would be faded as well.
    p->setOpacity(blend.SourceConstantAlpha / 255.0);
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(target, img);
    p->setOpacity(1.0);
    return TRUE;
}

namespace {

// Result of a ternary raster code for one pixel (the codes blits with masks use).
QRgb Ternary(BYTE code, QRgb s, QRgb d, QRgb pat)
{
    switch (code) {
    case 0xCC:
        return s;
    case 0xAA:
        return d;
    case 0x00:
        return 0xFF000000u;
    case 0xFF:
        return 0xFFFFFFFFu;
    case 0xF0:
        return pat;
    case 0x33:
        return ~s | 0xFF000000u;
    case 0x55:
        return ~d | 0xFF000000u;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0x66:
        return (s ^ d) | 0xFF000000u;
    default:
        return s;
    }
}

}  // namespace

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                  int xMask, int yMask, DWORD dwRop)
{
    Dc* dst = D(m_hDC);
    GdiObj* mask = BitmapObj(static_cast<HBITMAP>(maskBitmap.m_hObject));
    if (!dst || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    // Two raster codes are packed into one value: bits 16 to 23 apply where the mask is white,
    // bits 24 to 31 where it is black. For 0xAACC0020 this gives fore = 0xCC and back = 0xAA, so
    // the source is copied under white and the destination is kept under black.
    BYTE fore = BYTE((dwRop >> 16) & 0xFF), back = BYTE((dwRop >> 24) & 0xFF);
    // Without a mask the foreground operation covers everything. The top byte is removed so that
    // the rest matches an ordinary raster code.
    if (!mask)
        return BitBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, dwRop & 0xFFFFFF);
    Dc* src = pSrcDC ? D(pSrcDC->m_hDC) : nullptr;
    QRect srcRect(DevPoint(ToDev(src ? src : dst, xSrc, ySrc)), QSize(nWidth, nHeight));
    QImage s(nWidth, nHeight, QImage::Format_RGB32);
    // Codes that use no source may come with a null source context. The black image then stands
    // in, so the loops need no special case.
    s.fill(Qt::black);
    if (src && !SourcePixels(src, dst, srcRect, s))
        return FALSE;
    QImage m = mask->image->copy(xMask, yMask, nWidth, nHeight);
    QRect target = DevRectI(dst, x, y, double(x) + nWidth, double(y) + nHeight);
    QPainter* p = Painter(dst);
    if (!p)
        return FALSE;
    // Only a solid brush can be expressed as one colour per pixel. A null or patterned brush is
    // treated as black.
    QRgb pat = 0xFF000000u;
    BrushInfo bi = CurrentBrush(dst);
    if (!bi.null && bi.brush.style() == Qt::SolidPattern)
        pat = bi.brush.color().rgb();
    if (IsRaster(dst)) {
        // The destination is read, combined in memory and written back in Source mode, so the
        // computed pixels replace the old ones without being combined a second time.
        QImage d = dst->image->copy(target).convertToFormat(QImage::Format_RGB32);
        for (int yy = 0; yy < nHeight; ++yy)
            for (int xx = 0; xx < nWidth; ++xx) {
                bool white = qGray(m.pixel(xx, yy)) >= 128;
                d.setPixel(xx, yy, Ternary(white ? fore : back, s.pixel(xx, yy), d.pixel(xx, yy), pat));
            }
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->drawImage(target.topLeft(), d);
    } else {
        // Without access to the page: draw the foreground operation where the mask is set.
        QImage out(nWidth, nHeight, QImage::Format_ARGB32);
        for (int yy = 0; yy < nHeight; ++yy)
            for (int xx = 0; xx < nWidth; ++xx) {
                bool white = qGray(m.pixel(xx, yy)) >= 128;
                BYTE code = white ? fore : back;
                // The page is taken to be white wherever a code asks for the destination. 0xAA,
                // which keeps the destination, becomes a transparent pixel instead, so earlier
                // drawing is not painted over with white.
                out.setPixel(xx, yy, code == 0xAA ? 0 : Ternary(code, s.pixel(xx, yy), 0xFFFFFFFFu, pat));
            }
        p->drawImage(target.topLeft(), out);
    }
    return TRUE;
}

BOOL CDC::PlgBlt(POINT* lpPoint, CDC* pSrcDC, int xSrc, int ySrc, int nWidth, int nHeight, CBitmap& maskBitmap,
                 int xMask, int yMask)
{
    Dc* dst = D(m_hDC);
    Dc* src = pSrcDC ? D(pSrcDC->m_hDC) : nullptr;
    if (!dst || !src || !lpPoint || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    QImage img;
    QRect srcRect(DevPoint(ToDev(src, xSrc, ySrc)), QSize(nWidth, nHeight));
    if (!SourcePixels(src, dst, srcRect, img))
        return FALSE;
    // An alpha channel is needed so that pixels the mask excludes can be set to 0 and leave the
    // destination untouched.
    img = img.convertToFormat(QImage::Format_ARGB32);
    // Where a mask is given, only its white pixels are copied.
    if (GdiObj* mask = BitmapObj(static_cast<HBITMAP>(maskBitmap.m_hObject))) {
        QImage m = mask->image->copy(xMask, yMask, nWidth, nHeight);
        for (int y = 0; y < nHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < nWidth; ++x)
                if (qGray(m.pixel(x, y)) < 128)
                    row[x] = 0;
        }
    }
    QPointF a = ToDev(dst, lpPoint[0].x, lpPoint[0].y), b = ToDev(dst, lpPoint[1].x, lpPoint[1].y),
            c = ToDev(dst, lpPoint[2].x, lpPoint[2].y);
    // Maps (0,0) to a, (w,0) to b and (0,h) to c.
    QTransform t((b.x() - a.x()) / nWidth, (b.y() - a.y()) / nWidth, (c.x() - a.x()) / nHeight,
                 (c.y() - a.y()) / nHeight, a.x(), a.y());
    QPainter* p = Painter(dst);
    if (!p)
        return FALSE;
    // The points are mapped by t first and then by the context's base transform. The base
    // transform is put back after the draw because later drawing relies on it.
    p->setWorldTransform(t * dst->baseTransform);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->drawImage(QPointF(0, 0), img);
    p->setWorldTransform(dst->baseTransform);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// DrawState

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    Dc* dc = D(m_hDC);
    GdiObj* bm = BitmapObj(hBitmap);
    if (!dc || !bm)
        return FALSE;
    QPainter* p = Painter(dc);
    if (!p)
        return FALSE;
    QImage img = bm->image->copy();
    // A missing extent falls back to the bitmap's own size, separately for each direction. The
    // copy that follows crops or extends the picture from its top left corner and does not stretch
    // it.
    int cx = size.cx > 0 ? size.cx : img.width(), cy = size.cy > 0 ? size.cy : img.height();
    img = img.copy(0, 0, cx, cy);
    QRectF target = DevRect(dc, pt.x, pt.y, double(pt.x) + cx, double(pt.y) + cy);
    // Disabled is tested before the one-colour state, so it wins when both flags are set and the
    // brush is then ignored.
    if (nFlags & DSS_DISABLED) {
        // Embossed: the dark pixels in the highlight colour one pixel down and right, then in
        // the shadow colour.
        QImage shape(img.size(), QImage::Format_ARGB32);
        for (QRgb colour :
             {ToQColor(::GetSysColor(COLOR_3DHILIGHT)).rgb(), ToQColor(::GetSysColor(COLOR_3DSHADOW)).rgb()}) {
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    shape.setPixel(x, y, qGray(img.pixel(x, y)) < 192 && qAlpha(img.pixel(x, y)) > 0 ? colour : 0);
            bool first = colour == ToQColor(::GetSysColor(COLOR_3DHILIGHT)).rgb();
            p->drawImage(target.translated(first ? 1 : 0, first ? 1 : 0), shape);
        }
        return TRUE;
    }
    if ((nFlags & DSS_MONO) && hBrush) {
        COLORREF c = 0;
        BrushColor(hBrush, &c);
        QImage shape(img.size(), QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                shape.setPixel(x, y, qGray(img.pixel(x, y)) < 128 ? ToQColor(c).rgb() : 0);
        p->drawImage(target, shape);
        return TRUE;
    }
    p->drawImage(target, img);
    return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    return pBitmap && DrawState(pt, size, static_cast<HBITMAP>(pBitmap->m_hObject), nFlags,
                                pBrush ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}

// Draws through DrawText with the context's text colour and background mode changed for the
// duration. Both are restored before returning, so an early return added between the change and
// the end would leave them altered.
BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen, HBRUSH hBrush)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpszText)
        return FALSE;
    // A length of zero or less means the whole null-terminated string.
    int len = nTextLen > 0 ? nTextLen : int(std::strlen(lpszText));
    UINT kind = nFlags & 0x000F;
    bool prefix = bPrefixText || kind == DST_PREFIXTEXT;
    UINT fmt = DT_SINGLELINE | DT_NOCLIP | (prefix ? 0u : UINT(DT_NOPREFIX)) |
               ((nFlags & DSS_HIDEPREFIX) ? UINT(DT_HIDEPREFIX) : 0u);
    CSize extent = size;
    // If either extent is missing, both are replaced by the measured size. The same format flags
    // are used as for drawing, so that prefix handling gives the same width.
    if (extent.cx <= 0 || extent.cy <= 0) {
        CRect calc(0, 0, 0, 0);
        DrawText(lpszText, len, &calc, fmt | DT_CALCRECT);
        extent = calc.Size();
    }
    COLORREF oldText = dc->st.text;
    int oldMode = dc->st.bkMode;
    // With an opaque background, the second pass of disabled text would paint over the highlight
    // left by the first.
    dc->st.bkMode = TRANSPARENT;
    // The right and bottom edges are summed in 64 bits and then clamped, so a position near the
    // integer limit cannot wrap round.
    CRect r(ClampToDevice(pt.x), ClampToDevice(pt.y), ClampToDevice(LONGLONG(pt.x) + extent.cx),
            ClampToDevice(LONGLONG(pt.y) + extent.cy));
    if (nFlags & DSS_DISABLED) {
        // Only the highlight is drawn in this branch, one unit right and down. The shadow colour
        // set afterwards is used by the common DrawText below, which must come second to lie on
        // top.
        dc->st.text = ::GetSysColor(COLOR_3DHILIGHT);
        CRect shifted = r;
        shifted.OffsetRect(1, 1);
        DrawText(lpszText, len, &shifted, fmt);
        dc->st.text = ::GetSysColor(COLOR_3DSHADOW);
    } else if ((nFlags & DSS_MONO) && hBrush) {
        // The current text colour is the starting value, so it remains in use if BrushColor sets
        // nothing.
        COLORREF c = oldText;
        BrushColor(hBrush, &c);
        dc->st.text = c;
    }
    DrawText(lpszText, len, &r, fmt);
    dc->st.text = oldText;
    dc->st.bkMode = oldMode;
    return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    CBrush* pBrush)
{
    return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen,
                     pBrush ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}

BOOL CDC::DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags, HBRUSH hBrush)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpDrawProc || size.cx <= 0 || size.cy <= 0)
        return FALSE;
    // The callback draws into a bitmap of the given size, which is then drawn in state.
    CDC mem;
    if (!mem.CreateCompatibleDC(this))
        return FALSE;
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(size.cx, size.cy, 1, 32, nullptr));
    CBitmap* old = mem.SelectObject(&bitmap);
    // Pixels the callback leaves alone must be light: the disabled and one-colour states then
    // treat them as background. In the normal state they are drawn as white.
    mem.PatBlt(0, 0, size.cx, size.cy, WHITENESS);
    BOOL ok = lpDrawProc(mem.m_hDC, lData, 0, size.cx, size.cy);
    // The bitmap is taken out of the memory context before it is drawn from and before both
    // objects are destroyed.
    mem.SelectObject(old);
    if (ok)
        DrawState(pt, size, static_cast<HBITMAP>(bitmap.m_hObject), nFlags, hBrush);
    // The result is the callback's own. When it reports failure, nothing reaches the destination.
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Device-independent bitmaps on handles

int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT, DWORD rop)
{
    Dc* dc = D(hdc);
    QImage img;
    if (!dc || !DibToImage(lpbmi, lpBits, SIZE_MAX, &img))
        return 0;
    // Source coordinates count from the bottom row for bottom-up bitmaps.
    int ys = lpbmi->bmiHeader.biHeight > 0 ? img.height() - ySrc - SrcHeight : ySrc;
    QImage part = img.copy(QRect(xSrc, ys, SrcWidth, SrcHeight).normalized());
    QRectF target = QRectF(ToDev(dc, xDest, yDest), ToDev(dc, xDest + DestWidth, yDest + DestHeight));
    // A negative target width or height shows that the corners are reversed. The image is flipped
    // to match, since DrawBlit receives the normalized rectangle.
    bool mx = target.width() < 0, my = target.height() < 0;
    if (mx || my)
        part = part.mirrored(mx, my);
    if (!DrawBlit(dc, target.normalized(), part.convertToFormat(QImage::Format_RGB32), rop))
        return 0;
    return SrcHeight;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT, UINT cLines,
                      const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse)
{
    (void)cLines;
    // Source and destination get the same extents, and the return value is the height h on success
    // or 0 on failure.
    return StretchDIBits(hdc, xDest, yDest, int(w), int(h), xSrc, ySrc, int(w), int(h), lpvBits, lpbmi, ColorUse,
                         SRCCOPY);
}

// Works in two modes. Without a buffer it fills in the header and returns the height; with one it
// copies rows and returns how many were written. The header produced by the first mode passes the
// checks of the second unchanged.
int GetDIBits(HDC, HBITMAP hbm, UINT start, UINT cLines, void* lpvBits, BITMAPINFO* lpbmi, UINT)
{
    GdiObj* bm = BitmapObj(hbm);
    if (!bm || !lpbmi)
        return 0;
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    const QImage& img = *bm->image;
    if (!lpvBits) {
        // The sign of the incoming height is the caller's choice of row order, so it is read
        // before the field is overwritten and then kept.
        bool topDown = h.biHeight < 0;
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = img.width();
        h.biHeight = topDown ? -img.height() : img.height();
        h.biPlanes = 1;
        if (h.biBitCount != 24 && h.biBitCount != 32)
            h.biBitCount = 32;
        h.biCompression = BI_RGB;
        // Computed last, because DibImageSize works from the header fields set above.
        h.biSizeImage = DWORD(DibImageSize(h));
        return img.height();
    }
    // There is no scaling or depth conversion: the header has to describe the bitmap exactly, in
    // 24 or 32 bits, or nothing is copied.
    if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth != img.width() ||
        std::abs(h.biHeight) != img.height() || h.biCompression != BI_RGB)
        return 0;
    bool topDown = h.biHeight < 0;
    // Rows are padded to four bytes. A width of 3 at 24 bits is 72 bits, and (72 + 31) / 32 = 3
    // whole units give 12 bytes, of which 9 hold pixels.
    size_t stride = ((size_t(img.width()) * h.biBitCount + 31) / 32) * 4;
    auto* out = static_cast<BYTE*>(lpvBits);
    UINT done = 0;
    for (UINT line = start; line < start + cLines && int(line) < img.height(); ++line, ++done) {
        // Line 0 is the bottom row of a bottom-up bitmap.
        int y = topDown ? int(line) : img.height() - 1 - int(line);
        const auto* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        BYTE* row = out + size_t(line - start) * stride;
        // Clears the padding bytes too, which the pixel loop does not reach.
        std::memset(row, 0, stride);
        for (int x = 0; x < img.width(); ++x) {
            BYTE* px = row + size_t(x) * (h.biBitCount / 8);
            px[0] = BYTE(qBlue(in[x]));
            px[1] = BYTE(qGreen(in[x]));
            px[2] = BYTE(qRed(in[x]));
            if (h.biBitCount == 32)
                px[3] = BYTE(qAlpha(in[x]));
        }
    }
    return int(done);
}

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits, const BITMAPINFO* pbmi,
                       UINT)
{
    if (!pbmih)
        return nullptr;
    // Initial pixels are used only if the flag, the bits and their header are all present.
    // Otherwise the result is a bitmap of the requested size, created without bits. Both ways it
    // is 32 bits deep.
    if ((flInit & CBM_INIT) && pjBits && pbmi) {
        QImage img;
        if (!DibToImage(pbmi, pjBits, SIZE_MAX, &img))
            return nullptr;
        return NewBitmap(img, 32);
    }
    return CreateBitmap(pbmih->biWidth, std::abs(pbmih->biHeight), 1, 32, nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT, void** ppvBits, void*, DWORD)
{
    // Cleared before any check, so a caller never sees a stale pointer after a failure.
    if (ppvBits)
        *ppvBits = nullptr;
    if (!pbmi)
        return nullptr;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    // Top-down 32-bit rows map straight onto the bitmap's own pixels.
    if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biHeight >= 0 || h.biWidth <= 0 || h.biWidth > 32767 ||
        -h.biHeight > 32767)
        return nullptr;
    QImage img(h.biWidth, -h.biHeight, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return nullptr;
    // A new QImage has undefined contents, so it is cleared before the caller can read it.
    img.fill(0);
    HBITMAP hbm = NewBitmap(img, 32);
    GdiObj* bm = BitmapObj(hbm);
    if (!bm)
        return nullptr;
    // The format must be settled before the address is taken, since a conversion replaces the
    // pixel buffer.
    if (bm->image->format() != QImage::Format_ARGB32_Premultiplied)
        *bm->image = bm->image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (ppvBits)
        *ppvBits = bm->image->bits();
    return hbm;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    CDC* dc = CDC::FromHandle(hdc);
    // A null source is passed on as it is, because pattern codes need none and StretchBlt rejects
    // it for the others.
    return dc && dc->BitBlt(x, y, cx, cy, CDC::FromHandle(hdcSrc), x1, y1, rop);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop)
{
    CDC* dc = CDC::FromHandle(hdcDest);
    return dc && dc->StretchBlt(xDest, yDest, wDest, hDest, CDC::FromHandle(hdcSrc), xSrc, ySrc, wSrc, hSrc, rop);
}

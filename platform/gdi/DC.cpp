// Device contexts over QPainter.
//
// All geometry is mapped to device pixels here and drawn with the painter's own transform
// left at the device's, so that the classic pixel rules (right and bottom edges excluded,
// one-pixel cosmetic pens, last point of a line left out) hold whatever the mapping mode.
#include "platform/gdi/DC.h"

#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiPrivate.h"

#include "platform/base/HandleSet.h"

#include <QBitmap>
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPrinter>
#include <QRawFont>
#include <QRegion>
#include <QScreen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

HBITMAP DefaultMonoBitmap();

namespace pedivar::gdi {

enum class DcKind { Memory, Painter, Image, Display, Printer, Metafile };

struct DcState {
    HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr, palette = nullptr;
    COLORREF text = RGB(0, 0, 0), bk = RGB(255, 255, 255);
    int bkMode = OPAQUE, rop2 = R2_COPYPEN, polyFill = ALTERNATE, stretch = BLACKONWHITE;
    UINT align = TA_LEFT | TA_TOP;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    POINT wOrg{0, 0}, vOrg{0, 0};
    SIZE wExt{1, 1}, vExt{1, 1};
    POINT cur{0, 0};
    POINT brushOrg{0, 0};
    int arcDir = AD_COUNTERCLOCKWISE;
    int graphicsMode = GM_COMPATIBLE;
    bool clipped = false;
    QRegion clip;  // device pixels
    COLORREF dcBrush = RGB(255, 255, 255), dcPen = RGB(0, 0, 0);
};

struct PathPoint {
    QPointF p;  // logical units
    BYTE type;
};

struct MetaPicture {
    QPicture picture;
    QRectF frame;  // device pixels of the recording
    int ppiX = 96, ppiY = 96;  // resolution of the recording
};

struct Dc {
    DcKind kind = DcKind::Memory;
    DcState st;
    std::vector<DcState> saved;
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    QImage* image = nullptr;  // raster target, when there is one
    std::unique_ptr<QImage> ownImage;
    QTransform baseTransform;
    bool baseClipped = false;
    QRegion baseClip;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<MetaPicture> meta;
    bool metaHasFrame = false;
    int width = 1, height = 1;
    int ppiX = 96, ppiY = 96;
    bool infoOnly = false;
    // Paths
    enum { NoPath, Open, Closed } pathState = NoPath;
    std::vector<PathPoint> path;
    // Printing
    bool inDoc = false, inPage = false;
    int pagesStarted = 0;
    ABORTPROC abortProc = nullptr;
    QString outputFile;
    CDC* owner = nullptr;
    std::unique_ptr<CDC> temp;
    // Runs once before the first drawing or reading of pixels (see SetFirstUseHook).
    std::function<void(QPainter*)> firstUse;
};

namespace {

// Never destroyed, so that contexts owned by static objects are still found when those are
// destroyed at exit.
CHandleSet<Dc>& LiveDCs()
{
    static auto* live = new CHandleSet<Dc>;
    return *live;
}

Dc* D(HDC h)
{
    auto* dc = reinterpret_cast<Dc*>(h);
    return h && LiveDCs().count(dc) ? dc : nullptr;
}

HDC H(Dc* dc) { return reinterpret_cast<HDC>(dc); }

void Retain(DcState& s)
{
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap, s.palette})
        AddRef(h);
}

void Drop(DcState& s)
{
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap, s.palette})
        Release(h);
}

void InitState(Dc* dc)
{
    dc->st.pen = GetStockObject(BLACK_PEN);
    dc->st.brush = GetStockObject(WHITE_BRUSH);
    dc->st.font = GetStockObject(SYSTEM_FONT);
    dc->st.palette = GetStockObject(DEFAULT_PALETTE);
    dc->st.bitmap = dc->kind == DcKind::Memory ? static_cast<HGDIOBJ>(DefaultMonoBitmap()) : nullptr;
    Retain(dc->st);
}

Dc* NewDc(DcKind kind)
{
    EnsureGuiApplication();
    auto* dc = new Dc;
    dc->kind = kind;
    dc->ppiX = dc->ppiY = ScreenPPI();
    InitState(dc);
    LiveDCs().insert(dc);
    return dc;
}

void EndPainter(Dc* dc)
{
    if (dc->ownPainter && dc->ownPainter->isActive())
        dc->ownPainter->end();
    if (dc->ownPainter)
        dc->painter = nullptr;
}

// Memory contexts paint on their selected bitmap.
void BeginOnBitmap(Dc* dc)
{
    EndPainter(dc);
    GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap));
    dc->image = bm ? bm->image.get() : nullptr;
    dc->width = dc->height = 1;
    // The shared initial bitmap is never painted on: contexts would fight over it.
    if (!dc->image || bm->stock) {
        dc->image = nullptr;
        return;
    }
    dc->width = dc->image->width();
    dc->height = dc->image->height();
    if (!dc->ownPainter)
        dc->ownPainter = std::make_unique<QPainter>();
    if (dc->ownPainter->begin(dc->image))
        dc->painter = dc->ownPainter.get();
}

void FreeDc(Dc* dc)
{
    LiveDCs().erase(dc);
    if (dc->printer && dc->inDoc)
        dc->printer->abort();
    EndPainter(dc);
    if (dc->kind == DcKind::Painter && dc->painter)
        dc->painter->restore();
    if (GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap)); bm && dc->kind == DcKind::Memory)
        --bm->selectedIn;
    Drop(dc->st);
    for (auto& s : dc->saved)
        Drop(s);
    if (dc->temp)
        dc->temp->m_hDC = dc->temp->m_hAttribDC = nullptr;
    if (dc->owner)
        dc->owner->m_hDC = dc->owner->m_hAttribDC = nullptr;
    delete dc;
}

// ---- Mapping ----
double ScaleX(const Dc* dc) { return double(dc->st.vExt.cx) / dc->st.wExt.cx; }
double ScaleY(const Dc* dc) { return double(dc->st.vExt.cy) / dc->st.wExt.cy; }
bool IsIdentityScale(const Dc* dc) { return dc->st.vExt.cx == dc->st.wExt.cx && dc->st.vExt.cy == dc->st.wExt.cy; }

QPointF ToDev(const Dc* dc, double x, double y)
{
    return QPointF((x - dc->st.wOrg.x) * ScaleX(dc) + dc->st.vOrg.x, (y - dc->st.wOrg.y) * ScaleY(dc) + dc->st.vOrg.y);
}
QPointF ToDev(const Dc* dc, QPointF p) { return ToDev(dc, p.x(), p.y()); }
QPointF ToLog(const Dc* dc, double x, double y)
{
    return QPointF((x - dc->st.vOrg.x) / ScaleX(dc) + dc->st.wOrg.x, (y - dc->st.vOrg.y) / ScaleY(dc) + dc->st.wOrg.y);
}

// A logical rectangle as device pixels, normalised.
QRectF DevRect(const Dc* dc, double l, double t, double r, double b)
{
    return QRectF(ToDev(dc, l, t), ToDev(dc, r, b)).normalized();
}

QRect DevRectI(const Dc* dc, double l, double t, double r, double b)
{
    QRectF f = DevRect(dc, l, t, r, b);
    int x1 = int(std::lround(f.left())), y1 = int(std::lround(f.top()));
    int x2 = int(std::lround(f.right())), y2 = int(std::lround(f.bottom()));
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

void FixedModeExtents(Dc* dc)
{
    int unitsPerInch = 0;
    switch (dc->st.mapMode) {
    case MM_LOMETRIC: unitsPerInch = 254; break;
    case MM_HIMETRIC: unitsPerInch = 2540; break;
    case MM_LOENGLISH: unitsPerInch = 100; break;
    case MM_HIENGLISH: unitsPerInch = 1000; break;
    case MM_TWIPS: unitsPerInch = 1440; break;
    default: break;
    }
    if (dc->st.mapMode == MM_TEXT) {
        dc->st.wExt = SIZE{1, 1};
        dc->st.vExt = SIZE{1, 1};
    } else if (unitsPerInch) {
        dc->st.wExt = SIZE{unitsPerInch, unitsPerInch};
        dc->st.vExt = SIZE{dc->ppiX, -dc->ppiY};
    }
}

void FixIsotropic(Dc* dc)
{
    if (dc->st.mapMode != MM_ISOTROPIC)
        return;
    double sx = std::abs(ScaleX(dc)), sy = std::abs(ScaleY(dc));
    if (sx == sy || sx == 0 || sy == 0)
        return;
    // The larger scale shrinks to the smaller one, keeping the signs.
    if (sx > sy)
        dc->st.vExt.cx = LONG(std::lround(dc->st.vExt.cx * sy / sx));
    else
        dc->st.vExt.cy = LONG(std::lround(dc->st.vExt.cy * sx / sy));
    if (dc->st.vExt.cx == 0)
        dc->st.vExt.cx = 1;
    if (dc->st.vExt.cy == 0)
        dc->st.vExt.cy = 1;
}

// The drawing modes change alike: the old mode is given back, or 0 without a context or for
// a mode that is not valid (nothing changes then).
int ExchangeMode(Dc* dc, int DcState::*mode, int value, bool valid)
{
    if (!dc || !valid)
        return 0;
    int old = dc->st.*mode;
    dc->st.*mode = value;
    return old;
}

// The viewport, window and brush origins change alike: the old origin is given back.
CPoint ExchangeOrigin(Dc* dc, POINT DcState::*origin, int x, int y)
{
    if (!dc)
        return CPoint(0, 0);
    CPoint old((dc->st.*origin).x, (dc->st.*origin).y);
    dc->st.*origin = POINT{x, y};
    return old;
}

// The viewport and window extents change alike, and only in the isotropic and anisotropic
// modes and to non-zero sizes: the old extent is given back.
CSize ExchangeExtent(Dc* dc, SIZE DcState::*extent, int cx, int cy)
{
    if (!dc)
        return CSize(0, 0);
    CSize old((dc->st.*extent).cx, (dc->st.*extent).cy);
    if ((dc->st.mapMode == MM_ISOTROPIC || dc->st.mapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        dc->st.*extent = SIZE{cx, cy};
        FixIsotropic(dc);
    }
    return old;
}

// ---- Painter set-up ----
void FirstUse(Dc* dc)
{
    if (!dc || !dc->firstUse)
        return;
    auto hook = std::move(dc->firstUse);
    dc->firstUse = nullptr;
    if (dc->painter && dc->painter->isActive())
        hook(dc->painter);
}

QPainter* Painter(Dc* dc)
{
    FirstUse(dc);
    if (!dc->painter || !dc->painter->isActive())
        return nullptr;
    QPainter* p = dc->painter;
    p->setWorldTransform(dc->baseTransform);
    if (dc->st.clipped && dc->baseClipped)
        p->setClipRegion(dc->st.clip.intersected(dc->baseClip));
    else if (dc->st.clipped)
        p->setClipRegion(dc->st.clip);
    else if (dc->baseClipped)
        p->setClipRegion(dc->baseClip);
    else
        p->setClipping(false);
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setOpacity(1.0);
    return p;
}

bool IsRaster(const Dc* dc) { return dc->image && dc->painter && dc->painter->paintEngine() &&
                                      dc->painter->paintEngine()->type() == QPaintEngine::Raster; }

// Applies the mix mode; false when nothing should be drawn at all.
bool ApplyRop2(Dc* dc, QPainter* p, QColor& colour)
{
    int rop = dc->st.rop2;
    if (rop == R2_NOP)
        return false;
    if (rop == R2_BLACK) {
        colour = Qt::black;
        return true;
    }
    if (rop == R2_WHITE) {
        colour = Qt::white;
        return true;
    }
    if (rop == R2_COPYPEN || !IsRaster(dc))
        return rop != R2_NOT || IsRaster(dc);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop) {
    case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
    case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; break;
    case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    default: break;
    }
    p->setCompositionMode(mode);
    return true;
}

// Raster operations leave the alpha byte of opaque images alone; keep it opaque.
void RestoreOpaque(Dc* dc, const QRect& area)
{
    if (!dc->image || dc->image->format() != QImage::Format_RGB32)
        return;
    QRect r = area.intersected(dc->image->rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(dc->image->scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            row[x] |= 0xFF000000u;
    }
}

// The painter of a raster target and lpRect in device pixels; null without a rectangle or
// for any other target.
QPainter* RasterPainterFor(Dc* dc, const RECT* lpRect, QRect& devRect)
{
    if (!dc || !lpRect)
        return nullptr;
    QPainter* p = Painter(dc);
    if (!p || !IsRaster(dc))
        return nullptr;
    devRect = DevRectI(dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    return p;
}

struct PenInfo {
    bool null = true;
    QPen pen;
    QColor colour;
    bool cosmetic = true;
    bool styled = false;
    bool insideFrame = false;
    double width = 1;  // device pixels
};

PenInfo CurrentPen(const Dc* dc)
{
    PenInfo pi;
    GdiObj* obj = ObjFromHandle(dc->st.pen);
    if (!obj || obj->kind != ObjKind::Pen)
        return pi;
    const LOGPEN& lp = obj->pen;
    UINT style = lp.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL)
        return pi;
    pi.null = false;
    pi.colour = ToQColor(dc->st.pen == GetStockObject(DC_PEN) ? dc->st.dcPen : lp.lopnColor);
    // Widths from damaged pictures are kept within what a page can show.
    double w = std::min(lp.lopnWidth.x * std::abs(ScaleX(dc)), 32000.0);
    pi.cosmetic = lp.lopnWidth.x <= 1 || w <= 1.0;
    pi.width = pi.cosmetic ? 1 : w;
    pi.insideFrame = style == PS_INSIDEFRAME;
    QPen pen(pi.colour);
    if (pi.cosmetic) {
        pen.setWidth(1);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        QList<qreal> dashes;
        switch (style) {
        case PS_DASH: dashes = {18, 6}; break;
        case PS_DOT: dashes = {3, 3}; break;
        case PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
        case PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
        default: break;
        }
        if (!dashes.isEmpty()) {
            pen.setDashPattern(dashes);
            pi.styled = true;
        }
    } else {
        pen.setWidthF(w);
        UINT cap = lp.lopnStyle & PS_ENDCAP_MASK, join = lp.lopnStyle & PS_JOIN_MASK;
        pen.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
    }
    pi.pen = pen;
    return pi;
}

struct BrushInfo {
    bool null = true;
    QBrush brush;
    bool hatched = false;
};

QImage PatternImage(const Dc* dc, GdiObj* bm)
{
    QImage img = bm->image->copy();
    if (bm->bitsPerPixel == 1) {
        // Two-colour patterns draw their black pixels in the text colour and their white
        // ones in the background colour.
        QRgb fg = ToQColor(dc->st.text).rgb(), bg = ToQColor(dc->st.bk).rgb();
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                row[x] = qGray(row[x]) >= 128 ? bg : fg;
        }
    }
    return img;
}

BrushInfo BrushFromObj(const Dc* dc, GdiObj* obj)
{
    BrushInfo bi;
    if (!obj || obj->kind != ObjKind::Brush)
        return bi;
    const LOGBRUSH& lb = obj->brush;
    switch (lb.lbStyle) {
    case BS_SOLID:
        bi.null = false;
        bi.brush = QBrush(ToQColor(static_cast<HGDIOBJ>(obj) == GetStockObject(DC_BRUSH) ? dc->st.dcBrush : lb.lbColor));
        break;
    case BS_HATCHED: {
        static const Qt::BrushStyle styles[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        bi.null = false;
        bi.hatched = true;
        bi.brush = QBrush(ToQColor(lb.lbColor), styles[std::min<UINT_PTR>(lb.lbHatch, 5)]);
        break;
    }
    case BS_PATTERN:
        if (GdiObj* bm = BitmapObj(obj->patternBitmap)) {
            bi.null = false;
            bi.brush = QBrush(PatternImage(dc, bm));
        }
        break;
    default:
        break;
    }
    if (!bi.null && (dc->st.brushOrg.x || dc->st.brushOrg.y))
        bi.brush.setTransform(QTransform::fromTranslate(dc->st.brushOrg.x, dc->st.brushOrg.y));
    return bi;
}

BrushInfo CurrentBrush(const Dc* dc) { return BrushFromObj(dc, ObjFromHandle(dc->st.brush)); }

// Fills a device-space path with a brush, honouring the mix mode and, for hatches, an
// opaque background.
void FillDevPath(Dc* dc, const QPainterPath& path, const BrushInfo& bi)
{
    if (bi.null)
        return;
    QPainter* p = Painter(dc);
    if (!p)
        return;
    QBrush brush = bi.brush;
    QColor colour = brush.color();
    if (!ApplyRop2(dc, p, colour))
        return;
    if (brush.style() == Qt::SolidPattern || bi.hatched)
        brush.setColor(colour);
    if (bi.hatched && dc->st.bkMode == OPAQUE) {
        QPainter::CompositionMode mode = p->compositionMode();
        p->fillPath(path, ToQColor(dc->st.bk));
        p->setCompositionMode(mode);
    }
    p->fillPath(path, brush);
    if (p->compositionMode() != QPainter::CompositionMode_SourceOver)
        RestoreOpaque(dc, path.boundingRect().toAlignedRect());
}

void StrokeDevPath(Dc* dc, const QPainterPath& path, const PenInfo& pi)
{
    if (pi.null)
        return;
    QPainter* p = Painter(dc);
    if (!p)
        return;
    QColor colour = pi.colour;
    if (!ApplyRop2(dc, p, colour))
        return;
    QPen pen = pi.pen;
    pen.setColor(colour);
    if (pi.styled && dc->st.bkMode == OPAQUE) {
        QPen gap = pen;
        gap.setStyle(Qt::SolidLine);
        gap.setColor(ToQColor(dc->st.bk));
        p->strokePath(path, gap);
    }
    p->strokePath(path, pen);
    if (p->compositionMode() != QPainter::CompositionMode_SourceOver)
        RestoreOpaque(dc, path.boundingRect().toAlignedRect().adjusted(-int(pi.width) - 1, -int(pi.width) - 1,
                                                                         int(pi.width) + 1, int(pi.width) + 1));
}

// ---- Paths ----
bool Recording(const Dc* dc) { return dc->pathState == Dc::Open; }

void PathMoveTo(Dc* dc, QPointF p) { dc->path.push_back({p, PT_MOVETO}); }
void PathLineTo(Dc* dc, QPointF p)
{
    if (dc->path.empty())
        dc->path.push_back({QPointF(dc->st.cur.x, dc->st.cur.y), PT_MOVETO});
    dc->path.push_back({p, PT_LINETO});
}
void PathClose(Dc* dc)
{
    if (!dc->path.empty() && dc->path.back().type != PT_MOVETO)
        dc->path.back().type |= PT_CLOSEFIGURE;
}
// Records the points as one figure of straight lines.
void PathPolyline(Dc* dc, const POINT* pts, int n)
{
    PathMoveTo(dc, QPointF(pts[0].x, pts[0].y));
    for (int i = 1; i < n; ++i)
        PathLineTo(dc, QPointF(pts[i].x, pts[i].y));
}
// Records an arc in logical units after its first point (the caller has drawn the line to it).
void PathArcTail(Dc* dc, const QPainterPath& arc)
{
    for (int i = 1; i < arc.elementCount(); ++i) {
        const auto& e = arc.elementAt(i);
        dc->path.push_back({QPointF(e.x, e.y), e.type == QPainterPath::LineToElement ? PT_LINETO : PT_BEZIERTO});
    }
}

// Appends a path built in logical units (from Qt's elements) as figures.
void PathAppend(Dc* dc, const QPainterPath& qp, bool closeFigures)
{
    int n = qp.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = qp.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (closeFigures && i > 0)
                PathClose(dc);
            dc->path.push_back({QPointF(e.x, e.y), PT_MOVETO});
            break;
        case QPainterPath::LineToElement:
            dc->path.push_back({QPointF(e.x, e.y), PT_LINETO});
            break;
        case QPainterPath::CurveToElement:
            dc->path.push_back({QPointF(e.x, e.y), PT_BEZIERTO});
            break;
        case QPainterPath::CurveToDataElement:
            dc->path.push_back({QPointF(e.x, e.y), PT_BEZIERTO});
            break;
        }
    }
    if (closeFigures && n > 0)
        PathClose(dc);
}

// The recorded path in device pixels.
QPainterPath DevPath(const Dc* dc, const std::vector<PathPoint>& pts)
{
    QPainterPath out;
    QPointF start;
    for (size_t i = 0; i < pts.size(); ++i) {
        BYTE type = pts[i].type & ~PT_CLOSEFIGURE;
        QPointF p = ToDev(dc, pts[i].p);
        if (type == PT_MOVETO) {
            out.moveTo(p);
            start = p;
        } else if (type == PT_LINETO) {
            out.lineTo(p);
        } else if (type == PT_BEZIERTO && i + 2 < pts.size()) {
            out.cubicTo(p, ToDev(dc, pts[i + 1].p), ToDev(dc, pts[i + 2].p));
            i += 2;
        }
        if (pts[i].type & PT_CLOSEFIGURE)
            out.closeSubpath();
    }
    out.setFillRule(dc->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return out;
}

// ---- Shapes ----
// Open strokes run along the integer coordinates: a one-pixel flat-capped line then covers
// its first point and leaves out its last, as the classic rules have it.
double StrokeInset(const PenInfo&) { return 0.0; }
// Outlines of boxes and ellipses run through the pixel centres just inside the box.
double BoxInset(const PenInfo& pi) { return pi.cosmetic ? 0.5 : 0.0; }

void DrawClosedShape(Dc* dc, const QPainterPath& fillPath, const QPainterPath& strokePath)
{
    FillDevPath(dc, fillPath, CurrentBrush(dc));
    StrokeDevPath(dc, strokePath, CurrentPen(dc));
}

enum class ArcKind { Arc, Chord, Pie };

double ParamAngle(const QRectF& r, QPointF p)
{
    QPointF c = r.center();
    double rx = r.width() / 2, ry = r.height() / 2;
    if (rx <= 0 || ry <= 0)
        return 0;
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / M_PI;
}

QPainterPath ArcPath(const Dc* dc, const QRectF& r, QPointF startDev, QPointF endDev, ArcKind kind, bool* startOut = nullptr)
{
    double a1 = ParamAngle(r, startDev), a2 = ParamAngle(r, endDev);
    // The mapping may mirror an axis; the direction is the one seen on the device.
    bool clockwise = dc->st.arcDir == AD_CLOCKWISE;
    if ((ScaleX(dc) < 0) != (ScaleY(dc) < 0))
        clockwise = !clockwise;
    double sweep = a2 - a1;
    if (!clockwise) {
        while (sweep <= 0)
            sweep += 360;
        while (sweep > 360)
            sweep -= 360;
    } else {
        while (sweep >= 0)
            sweep -= 360;
        while (sweep < -360)
            sweep += 360;
    }
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        path.moveTo(r.center());
        path.arcTo(r, a1, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, a1);
        path.arcTo(r, a1, sweep);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    if (startOut)
        *startOut = true;
    return path;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entry points for the window layer and the printing code.

HDC CreatePainterDC(QPainter* painter, int width, int height)
{
    if (!painter || !painter->isActive())
        return nullptr;
    Dc* dc = NewDc(DcKind::Painter);
    dc->painter = painter;
    painter->save();
    dc->baseTransform = painter->worldTransform();
    dc->baseClipped = painter->hasClipping();
    if (dc->baseClipped)
        dc->baseClip = painter->clipRegion();
    dc->width = std::max(1, width);
    dc->height = std::max(1, height);
    QPaintDevice* dev = painter->device();
    if (dev && dev->devType() == QInternal::Image)
        dc->image = static_cast<QImage*>(dev);
    return H(dc);
}

void SetFirstUseHook(HDC hdc, std::function<void(QPainter*)> hook)
{
    if (Dc* dc = D(hdc))
        dc->firstUse = std::move(hook);
}

HDC CreateImageDC(QImage* image)
{
    if (!image || image->isNull())
        return nullptr;
    Dc* dc = NewDc(DcKind::Image);
    dc->image = image;
    dc->width = image->width();
    dc->height = image->height();
    dc->ownPainter = std::make_unique<QPainter>();
    if (dc->ownPainter->begin(image))
        dc->painter = dc->ownPainter.get();
    return H(dc);
}

void ReleasePainterDC(HDC hdc)
{
    if (Dc* dc = D(hdc))
        FreeDc(dc);
}

HDC MakePrinterDC(std::unique_ptr<QPrinter> printer, bool informationOnly)
{
    if (!printer)
        return nullptr;
    Dc* dc = NewDc(DcKind::Printer);
    dc->printer = std::move(printer);
    dc->infoOnly = informationOnly;
    dc->ppiX = dc->ppiY = dc->printer->resolution();
    QRectF page = dc->printer->pageRect(QPrinter::DevicePixel);
    dc->width = int(std::lround(page.width()));
    dc->height = int(std::lround(page.height()));
    dc->ownPainter = std::make_unique<QPainter>();
    return H(dc);
}

QPrinter* PrinterOfDC(HDC hdc)
{
    Dc* dc = D(hdc);
    return dc ? dc->printer.get() : nullptr;
}

}  // namespace pedivar::gdi

using namespace pedivar::gdi;

// ---------------------------------------------------------------------------------------------
// Creation

HDC CreateDC(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR, const DEVMODE* lpInitData)
{
    bool display = (lpszDriver && std::strcmp(lpszDriver, "DISPLAY") == 0) ||
                   (!lpszDevice && lpszDriver == nullptr);
    if (display) {
        Dc* dc = NewDc(DcKind::Display);
        dc->ownImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        dc->ownImage->fill(Qt::white);
        dc->image = dc->ownImage.get();
        dc->ownPainter = std::make_unique<QPainter>();
        if (dc->ownPainter->begin(dc->image))
            dc->painter = dc->ownPainter.get();
        // The screen's size, for callers that ask it of a display context.
        QScreen* screen = QGuiApplication::primaryScreen();
        dc->width = screen ? std::max(1, screen->size().width()) : 1920;
        dc->height = screen ? std::max(1, screen->size().height()) : 1080;
        return H(dc);
    }
    EnsureGuiApplication();
    return MakePrinterDC(CreatePrinterForDevice(lpszDevice, lpInitData), false);
}

HDC CreateIC(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszOutput, const DEVMODE* lpInitData)
{
    HDC h = CreateDC(lpszDriver, lpszDevice, lpszOutput, lpInitData);
    if (Dc* dc = D(h))
        dc->infoOnly = true;
    return h;
}

HDC CreateCompatibleDC(HDC hdc)
{
    Dc* dc = NewDc(DcKind::Memory);
    if (Dc* ref = D(hdc)) {
        dc->ppiX = ref->ppiX;
        dc->ppiY = ref->ppiY;
    }
    if (GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap)))
        ++bm->selectedIn;
    BeginOnBitmap(dc);
    return H(dc);
}

BOOL DeleteDC(HDC hdc)
{
    Dc* dc = D(hdc);
    if (!dc)
        return FALSE;
    FreeDc(dc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject)
{
    Dc* dc = D(hdc);
    GdiObj* obj = ObjFromHandle(hObject);
    if (!dc || !obj)
        return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (obj->kind) {
    case ObjKind::Pen: slot = &dc->st.pen; break;
    case ObjKind::Brush: slot = &dc->st.brush; break;
    case ObjKind::Font: slot = &dc->st.font; break;
    case ObjKind::Palette: slot = &dc->st.palette; break;
    case ObjKind::Region: {
        int r = SelectClipRgn(hdc, static_cast<HRGN>(hObject));
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    case ObjKind::Bitmap: {
        if (dc->kind != DcKind::Memory)
            return nullptr;
        if (hObject == dc->st.bitmap)
            return hObject;
        // A bitmap can be selected into one memory context at a time.
        if (obj->selectedIn > 0 && !obj->stock)
            return nullptr;
        HGDIOBJ old = dc->st.bitmap;
        EndPainter(dc);
        if (GdiObj* oldObj = BitmapObj(static_cast<HBITMAP>(old)))
            --oldObj->selectedIn;
        ++obj->selectedIn;
        AddRef(hObject);
        dc->st.bitmap = hObject;
        BeginOnBitmap(dc);
        Release(old);
        return old;
    }
    }
    HGDIOBJ old = *slot;
    AddRef(hObject);
    *slot = hObject;
    Release(old);
    return ObjFromHandle(old) ? old : nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT uObjectType)
{
    Dc* dc = D(hdc);
    if (!dc)
        return nullptr;
    switch (uObjectType) {
    case OBJ_PEN: return dc->st.pen;
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_FONT: return dc->st.font;
    case OBJ_BITMAP: return dc->st.bitmap;
    case OBJ_PAL: return dc->st.palette;
    default: return nullptr;
    }
}

int GetDeviceCaps(HDC hdc, int nIndex)
{
    Dc* dc = D(hdc);
    if (!dc)
        return 0;
    bool printer = dc->kind == DcKind::Printer;
    QRectF paper, page;
    if (printer) {
        paper = dc->printer->paperRect(QPrinter::DevicePixel);
        page = dc->printer->pageRect(QPrinter::DevicePixel);
    }
    switch (nIndex) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY:
        return printer ? DT_RASPRINTER : dc->kind == DcKind::Metafile ? DT_METAFILE : DT_RASDISPLAY;
    case HORZRES: return printer ? int(std::lround(page.width())) : dc->width;
    case VERTRES: return printer ? int(std::lround(page.height())) : dc->height;
    case HORZSIZE: return int(std::lround((printer ? page.width() : dc->width) * 25.4 / dc->ppiX));
    case VERTSIZE: return int(std::lround((printer ? page.height() : dc->height) * 25.4 / dc->ppiY));
    case LOGPIXELSX: return dc->ppiX;
    case LOGPIXELSY: return dc->ppiY;
    case BITSPIXEL: {
        if (printer)
            return dc->printer->colorMode() == QPrinter::Color ? 24 : 1;
        GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap));
        return bm && bm->bitsPerPixel == 1 ? 1 : 32;
    }
    case PLANES: return 1;
    case NUMBRUSHES: case NUMPENS: case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case ASPECTX: case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case SIZEPALETTE: case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case CURVECAPS: case LINECAPS: case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7FFF;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (printer ? 0 : RC_FLOODFILL);
    case PHYSICALWIDTH: return printer ? int(std::lround(paper.width())) : 0;
    case PHYSICALHEIGHT: return printer ? int(std::lround(paper.height())) : 0;
    case PHYSICALOFFSETX: return printer ? int(std::lround(page.left() - paper.left())) : 0;
    case PHYSICALOFFSETY: return printer ? int(std::lround(page.top() - paper.top())) : 0;
    case SCALINGFACTORX: case SCALINGFACTORY: return 0;
    default: return 0;
    }
}

int SaveDC(HDC hdc)
{
    Dc* dc = D(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->st);
    Retain(dc->saved.back());
    // The selected bitmap stays where it is; restoring never swaps it.
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    Dc* dc = D(hdc);
    if (!dc || dc->saved.empty())
        return FALSE;
    int n = int(dc->saved.size());
    int target = nSavedDC < 0 ? n + nSavedDC + 1 : nSavedDC;
    if (target < 1 || target > n)
        return FALSE;
    DcState restored = dc->saved[size_t(target - 1)];
    restored.bitmap = dc->st.bitmap;
    for (int i = n; i >= target; --i) {
        DcState& s = dc->saved[size_t(i - 1)];
        Drop(s);
    }
    dc->saved.resize(size_t(target - 1));
    Retain(restored);
    Drop(dc->st);
    dc->st = restored;
    return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF crColor)
{
    Dc* dc = D(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->st.text;
    dc->st.text = crColor & 0xFFFFFF;
    return old;
}

COLORREF SetBkColor(HDC hdc, COLORREF crColor)
{
    Dc* dc = D(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->st.bk;
    dc->st.bk = crColor & 0xFFFFFF;
    return old;
}

int SetBkMode(HDC hdc, int nBkMode)
{
    Dc* dc = D(hdc);
    if (!dc || (nBkMode != OPAQUE && nBkMode != TRANSPARENT))
        return 0;
    int old = dc->st.bkMode;
    dc->st.bkMode = nBkMode;
    return old;
}

// ---- Clipping ----
namespace {

int ClipComplexity(const Dc* dc)
{
    if (!dc->st.clipped)
        return SIMPLEREGION;
    return dc->st.clip.isEmpty() ? NULLREGION : dc->st.clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRegion WholeDevice(const Dc* dc) { return QRegion(0, 0, std::max(dc->width, 1), std::max(dc->height, 1)); }

int CombineClip(Dc* dc, const QRegion& region, int mode)
{
    QRegion current = dc->st.clipped ? dc->st.clip : WholeDevice(dc);
    switch (mode) {
    case RGN_COPY: current = region; break;
    case RGN_AND: current = current.intersected(region); break;
    case RGN_OR: current = dc->st.clipped ? current.united(region) : current; break;
    case RGN_XOR: current = current.xored(region); break;
    case RGN_DIFF: current = current.subtracted(region); break;
    default: return ERROR;
    }
    dc->st.clip = current;
    dc->st.clipped = true;
    return ClipComplexity(dc);
}

}  // namespace

int SelectClipRgn(HDC hdc, HRGN hrgn)
{
    Dc* dc = D(hdc);
    if (!dc)
        return ERROR;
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
    QRect box = dc->st.clipped ? dc->st.clip.boundingRect().intersected(WholeDevice(dc).boundingRect())
                               : WholeDevice(dc).boundingRect();
    if (dc->st.clipped && dc->st.clip.isEmpty())
        box = QRect();
    QPointF a = ToLog(dc, box.left(), box.top()), b = ToLog(dc, box.left() + box.width(), box.top() + box.height());
    QRectF lr = QRectF(a, b).normalized();
    *lprect = RECT{LONG(std::lround(lr.left())), LONG(std::lround(lr.top())), LONG(std::lround(lr.right())),
                   LONG(std::lround(lr.bottom()))};
    if (box.isEmpty())
        return NULLREGION;
    return ClipComplexity(dc);
}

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

// ---------------------------------------------------------------------------------------------
// CDC

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CDCWithPPIOverride, CDC)
IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

CDC::~CDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC)
{
    Dc* dc = D(hDC);
    if (!dc)
        return nullptr;
    if (dc->owner)
        return dc->owner;
    if (!dc->temp) {
        dc->temp = std::make_unique<CDC>();
        dc->temp->m_hDC = dc->temp->m_hAttribDC = hDC;
        dc->temp->m_bPrinting = dc->kind == DcKind::Printer;
    }
    return dc->temp.get();
}

BOOL CDC::Attach(HDC hDC)
{
    Dc* dc = D(hDC);
    if (!dc || m_hDC)
        return FALSE;
    if (dc->temp) {
        dc->temp->m_hDC = dc->temp->m_hAttribDC = nullptr;
        dc->temp.reset();
    }
    dc->owner = this;
    m_hDC = m_hAttribDC = hDC;
    if (dc->kind == DcKind::Printer)
        m_bPrinting = TRUE;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (Dc* dc = D(h); dc && dc->owner == this)
        dc->owner = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

CPen* CDC::SelectObject(CPen* pPen)
{
    return pPen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen->m_hObject))) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->m_hObject))) : nullptr;
}
CFont* CDC::SelectObject(CFont* pFont)
{
    return pFont ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->m_hObject))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return pBitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->m_hObject))) : nullptr;
}
int CDC::SelectObject(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return pObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject)) : nullptr;
}
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ stock = ::GetStockObject(nIndex);
    return stock ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}
CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL)
{
    return pPalette ? CPalette::FromHandle(static_cast<HPALETTE>(::SelectObject(m_hDC, pPalette->m_hObject))) : nullptr;
}
// True-colour devices have nothing to realise.
UINT CDC::RealizePalette() { return 0; }

COLORREF CDC::GetBkColor() const { Dc* dc = D(m_hDC); return dc ? dc->st.bk : CLR_INVALID; }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
int CDC::GetBkMode() const { Dc* dc = D(m_hDC); return dc ? dc->st.bkMode : 0; }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
COLORREF CDC::GetTextColor() const { Dc* dc = D(m_hDC); return dc ? dc->st.text : CLR_INVALID; }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
int CDC::GetROP2() const { Dc* dc = D(m_hDC); return dc ? dc->st.rop2 : 0; }
int CDC::SetROP2(int nDrawMode)
{
    return ExchangeMode(D(m_hDC), &DcState::rop2, nDrawMode, nDrawMode >= R2_BLACK && nDrawMode <= R2_WHITE);
}
int CDC::GetPolyFillMode() const { Dc* dc = D(m_hDC); return dc ? dc->st.polyFill : 0; }
int CDC::SetPolyFillMode(int nPolyFillMode)
{
    return ExchangeMode(D(m_hDC), &DcState::polyFill, nPolyFillMode,
                        nPolyFillMode == ALTERNATE || nPolyFillMode == WINDING);
}
int CDC::GetStretchBltMode() const { Dc* dc = D(m_hDC); return dc ? dc->st.stretch : 0; }
int CDC::SetStretchBltMode(int nStretchMode)
{
    return ExchangeMode(D(m_hDC), &DcState::stretch, nStretchMode,
                        nStretchMode >= BLACKONWHITE && nStretchMode <= HALFTONE);
}
UINT CDC::GetTextAlign() const { Dc* dc = D(m_hDC); return dc ? dc->st.align : GDI_ERROR; }
UINT CDC::SetTextAlign(UINT nFlags)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return GDI_ERROR;
    UINT old = dc->st.align;
    dc->st.align = nFlags & TA_MASK;
    return old;
}
int CDC::GetTextCharacterExtra() const { Dc* dc = D(m_hDC); return dc ? dc->st.charExtra : 0; }
int CDC::SetTextCharacterExtra(int nCharExtra)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return 0x80000000;
    int old = dc->st.charExtra;
    dc->st.charExtra = nCharExtra;
    return old;
}
COLORREF CDC::SetDCBrushColor(COLORREF crColor)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->st.dcBrush;
    dc->st.dcBrush = crColor;
    return old;
}
COLORREF CDC::SetDCPenColor(COLORREF crColor)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->st.dcPen;
    dc->st.dcPen = crColor;
    return old;
}
COLORREF CDC::GetNearestColor(COLORREF crColor) const
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return CLR_INVALID;
    GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap));
    if (dc->kind == DcKind::Memory && bm && bm->bitsPerPixel == 1)
        return qGray(ToQColor(crColor).rgb()) >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return crColor & 0xFFFFFF;
}
CPoint CDC::GetBrushOrg() const { Dc* dc = D(m_hDC); return dc ? CPoint(dc->st.brushOrg.x, dc->st.brushOrg.y) : CPoint(0, 0); }
CPoint CDC::SetBrushOrg(int x, int y) { return ExchangeOrigin(D(m_hDC), &DcState::brushOrg, x, y); }
int CDC::GetArcDirection() const { Dc* dc = D(m_hDC); return dc ? dc->st.arcDir : 0; }
int CDC::SetArcDirection(int nArcDirection)
{
    return ExchangeMode(D(m_hDC), &DcState::arcDir, nArcDirection,
                        nArcDirection == AD_CLOCKWISE || nArcDirection == AD_COUNTERCLOCKWISE);
}
int CDC::GetGraphicsMode() const { Dc* dc = D(m_hDC); return dc ? dc->st.graphicsMode : 0; }
int CDC::SetGraphicsMode(int iMode)
{
    return ExchangeMode(D(m_hDC), &DcState::graphicsMode, iMode, iMode == GM_COMPATIBLE || iMode == GM_ADVANCED);
}

// ---- Mapping ----
int CDC::GetMapMode() const { Dc* dc = D(m_hDC); return dc ? dc->st.mapMode : 0; }
int CDC::SetMapMode(int nMapMode)
{
    Dc* dc = D(m_hDC);
    if (!dc || nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC)
        return 0;
    int old = dc->st.mapMode;
    dc->st.mapMode = nMapMode;
    // Switching to an isotropic or anisotropic mode keeps the extents of the previous mode.
    if (nMapMode != MM_ISOTROPIC && nMapMode != MM_ANISOTROPIC)
        FixedModeExtents(dc);
    FixIsotropic(dc);
    return old;
}
CPoint CDC::GetViewportOrg() const { Dc* dc = D(m_hDC); return dc ? CPoint(dc->st.vOrg.x, dc->st.vOrg.y) : CPoint(0, 0); }
CPoint CDC::SetViewportOrg(int x, int y) { return ExchangeOrigin(D(m_hDC), &DcState::vOrg, x, y); }
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    CPoint old = GetViewportOrg();
    SetViewportOrg(old.x + nWidth, old.y + nHeight);
    return old;
}
CSize CDC::GetViewportExt() const { Dc* dc = D(m_hDC); return dc ? CSize(dc->st.vExt.cx, dc->st.vExt.cy) : CSize(0, 0); }
CSize CDC::SetViewportExt(int cx, int cy) { return ExchangeExtent(D(m_hDC), &DcState::vExt, cx, cy); }
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize old = GetViewportExt();
    if (xDenom && yDenom)
        SetViewportExt(MulDiv(old.cx, xNum, xDenom), MulDiv(old.cy, yNum, yDenom));
    return old;
}
CPoint CDC::GetWindowOrg() const { Dc* dc = D(m_hDC); return dc ? CPoint(dc->st.wOrg.x, dc->st.wOrg.y) : CPoint(0, 0); }
CPoint CDC::SetWindowOrg(int x, int y) { return ExchangeOrigin(D(m_hDC), &DcState::wOrg, x, y); }
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    CPoint old = GetWindowOrg();
    SetWindowOrg(old.x + nWidth, old.y + nHeight);
    return old;
}
CSize CDC::GetWindowExt() const { Dc* dc = D(m_hDC); return dc ? CSize(dc->st.wExt.cx, dc->st.wExt.cy) : CSize(0, 0); }
CSize CDC::SetWindowExt(int cx, int cy) { return ExchangeExtent(D(m_hDC), &DcState::wExt, cx, cy); }
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize old = GetWindowExt();
    if (xDenom && yDenom)
        SetWindowExt(MulDiv(old.cx, xNum, xDenom), MulDiv(old.cy, yNum, yDenom));
    return old;
}

void CDC::LPtoDP(POINT* lpPoints, int nCount) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints)
        return;
    for (int i = 0; i < nCount; ++i) {
        QPointF p = ToDev(dc, lpPoints[i].x, lpPoints[i].y);
        lpPoints[i] = POINT{LONG(std::lround(p.x())), LONG(std::lround(p.y()))};
    }
}
void CDC::LPtoDP(RECT* lpRect) const { LPtoDP(reinterpret_cast<POINT*>(lpRect), 2); }
void CDC::LPtoDP(SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpSize)
        return;
    lpSize->cx = LONG(std::lround(lpSize->cx * std::abs(ScaleX(dc))));
    lpSize->cy = LONG(std::lround(lpSize->cy * std::abs(ScaleY(dc))));
}
void CDC::DPtoLP(POINT* lpPoints, int nCount) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints)
        return;
    for (int i = 0; i < nCount; ++i) {
        QPointF p = ToLog(dc, lpPoints[i].x, lpPoints[i].y);
        lpPoints[i] = POINT{LONG(std::lround(p.x())), LONG(std::lround(p.y()))};
    }
}
void CDC::DPtoLP(RECT* lpRect) const { DPtoLP(reinterpret_cast<POINT*>(lpRect), 2); }
void CDC::DPtoLP(SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpSize)
        return;
    lpSize->cx = LONG(std::lround(lpSize->cx / std::abs(ScaleX(dc))));
    lpSize->cy = LONG(std::lround(lpSize->cy / std::abs(ScaleY(dc))));
}
void CDC::DPtoHIMETRIC(SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpSize)
        return;
    lpSize->cx = MulDiv(lpSize->cx, 2540, dc->ppiX);
    lpSize->cy = MulDiv(lpSize->cy, 2540, dc->ppiY);
}
void CDC::HIMETRICtoDP(SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpSize)
        return;
    lpSize->cx = MulDiv(lpSize->cx, dc->ppiX, 2540);
    lpSize->cy = MulDiv(lpSize->cy, dc->ppiY, 2540);
}
void CDC::LPtoHIMETRIC(SIZE* lpSize) const
{
    LPtoDP(lpSize);
    DPtoHIMETRIC(lpSize);
}
void CDC::HIMETRICtoLP(SIZE* lpSize) const
{
    HIMETRICtoDP(lpSize);
    DPtoLP(lpSize);
}

// ---- Clipping ----
int CDC::GetClipBox(RECT* lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr); }
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return ERROR;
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
        dc->st.clip.translate(x < 0 ? -std::abs(s.cx) : std::abs(s.cx), y < 0 ? -std::abs(s.cy) : std::abs(s.cy));
    }
    return ClipComplexity(dc);
}
BOOL CDC::PtVisible(int x, int y) const
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    QPointF p = ToDev(dc, x, y);
    QPoint d(int(std::floor(p.x())), int(std::floor(p.y())));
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
    QRegion region(path.toFillPolygon().toPolygon(), path.fillRule());
    dc->path.clear();
    dc->pathState = Dc::NoPath;
    return CombineClip(dc, region, nMode) != ERROR;
}

// ---- Lines and curves ----
CPoint CDC::GetCurrentPosition() const { Dc* dc = D(m_hDC); return dc ? CPoint(dc->st.cur.x, dc->st.cur.y) : CPoint(0, 0); }

CPoint CDC::MoveTo(int x, int y)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return CPoint(0, 0);
    CPoint old(dc->st.cur.x, dc->st.cur.y);
    dc->st.cur = POINT{x, y};
    if (Recording(dc))
        PathMoveTo(dc, QPointF(x, y));
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    POINT from = dc->st.cur;
    dc->st.cur = POINT{x, y};
    if (Recording(dc)) {
        PathLineTo(dc, QPointF(x, y));
        return TRUE;
    }
    PenInfo pi = CurrentPen(dc);
    double o = StrokeInset(pi);
    QPainterPath path;
    path.moveTo(ToDev(dc, from.x, from.y) + QPointF(o, o));
    path.lineTo(ToDev(dc, x, y) + QPointF(o, o));
    StrokeDevPath(dc, path, pi);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints || nCount < 2)
        return FALSE;
    if (Recording(dc)) {
        PathPolyline(dc, lpPoints, nCount);
        return TRUE;
    }
    PenInfo pi = CurrentPen(dc);
    double o = StrokeInset(pi);
    QPainterPath path;
    path.moveTo(ToDev(dc, lpPoints[0].x, lpPoints[0].y) + QPointF(o, o));
    for (int i = 1; i < nCount; ++i)
        path.lineTo(ToDev(dc, lpPoints[i].x, lpPoints[i].y) + QPointF(o, o));
    StrokeDevPath(dc, path, pi);
    return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
{
    if (!lpPoints || !lpPolyPoints || nCount < 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        Polyline(lpPoints, int(lpPolyPoints[i]));
        lpPoints += lpPolyPoints[i];
    }
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount)
{
    if (!lpPoints || nCount < 1)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        LineTo(lpPoints[i].x, lpPoints[i].y);
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints || nCount < 4 || (nCount - 1) % 3 != 0)
        return FALSE;
    if (Recording(dc)) {
        PathMoveTo(dc, QPointF(lpPoints[0].x, lpPoints[0].y));
        for (int i = 1; i < nCount; ++i)
            dc->path.push_back({QPointF(lpPoints[i].x, lpPoints[i].y), PT_BEZIERTO});
        return TRUE;
    }
    PenInfo pi = CurrentPen(dc);
    double o = StrokeInset(pi);
    QPointF off(o, o);
    QPainterPath path;
    path.moveTo(ToDev(dc, lpPoints[0].x, lpPoints[0].y) + off);
    for (int i = 1; i + 2 < nCount; i += 3)
        path.cubicTo(ToDev(dc, lpPoints[i].x, lpPoints[i].y) + off, ToDev(dc, lpPoints[i + 1].x, lpPoints[i + 1].y) + off,
                     ToDev(dc, lpPoints[i + 2].x, lpPoints[i + 2].y) + off);
    StrokeDevPath(dc, path, pi);
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints || nCount < 3 || nCount % 3 != 0)
        return FALSE;
    std::vector<POINT> pts;
    pts.push_back(dc->st.cur);
    pts.insert(pts.end(), lpPoints, lpPoints + nCount);
    if (Recording(dc)) {
        if (dc->path.empty())
            PathMoveTo(dc, QPointF(dc->st.cur.x, dc->st.cur.y));
        for (int i = 0; i < nCount; ++i)
            dc->path.push_back({QPointF(lpPoints[i].x, lpPoints[i].y), PT_BEZIERTO});
    } else {
        PenInfo pi = CurrentPen(dc);
        double o = StrokeInset(pi);
        QPointF off(o, o);
        QPainterPath path;
        path.moveTo(ToDev(dc, pts[0].x, pts[0].y) + off);
        for (size_t i = 1; i + 2 < pts.size(); i += 3)
            path.cubicTo(ToDev(dc, pts[i].x, pts[i].y) + off, ToDev(dc, pts[i + 1].x, pts[i + 1].y) + off,
                         ToDev(dc, pts[i + 2].x, pts[i + 2].y) + off);
        StrokeDevPath(dc, path, pi);
    }
    dc->st.cur = lpPoints[nCount - 1];
    return TRUE;
}

BOOL CDC::PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints || !lpTypes || nCount < 0)
        return FALSE;
    // Checked first: a bezier needs three points and the types must be known ones.
    for (int i = 0; i < nCount; ++i) {
        BYTE t = lpTypes[i] & ~PT_CLOSEFIGURE;
        if (t == PT_BEZIERTO) {
            if (i + 2 >= nCount || (lpTypes[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (lpTypes[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return FALSE;
            i += 2;
        } else if (t != PT_MOVETO && t != PT_LINETO) {
            return FALSE;
        }
    }
    std::vector<PathPoint> pts;
    if (!Recording(dc) || dc->path.empty())
        pts.push_back({QPointF(dc->st.cur.x, dc->st.cur.y), PT_MOVETO});
    QPointF figureStart(dc->st.cur.x, dc->st.cur.y);
    for (int i = 0; i < nCount; ++i) {
        BYTE t = lpTypes[i];
        QPointF p(lpPoints[i].x, lpPoints[i].y);
        if ((t & ~PT_CLOSEFIGURE) == PT_MOVETO)
            figureStart = p;
        pts.push_back({p, t});
        if ((t & PT_CLOSEFIGURE) && (t & ~PT_CLOSEFIGURE) != PT_MOVETO) {
            dc->st.cur = POINT{LONG(figureStart.x()), LONG(figureStart.y())};
        } else {
            dc->st.cur = lpPoints[i];
        }
    }
    if (Recording(dc)) {
        dc->path.insert(dc->path.end(), pts.begin(), pts.end());
        return TRUE;
    }
    PenInfo pi = CurrentPen(dc);
    QPainterPath path = DevPath(dc, pts);
    double o = StrokeInset(pi);
    path.translate(o, o);
    StrokeDevPath(dc, path, pi);
    return TRUE;
}

namespace {

// Records or draws the arc of the box from the ray through (x3, y3) to the ray through
// (x4, y4): an open arc is stroked, a chord or pie filled and outlined.
BOOL ArcShape(Dc* dc, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!dc)
        return FALSE;
    const bool closed = kind != ArcKind::Arc;
    if (Recording(dc)) {
        QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
        PathAppend(dc, ArcPath(dc, r, QPointF(x3, y3), QPointF(x4, y4), kind), closed);
        return TRUE;
    }
    PenInfo pi = CurrentPen(dc);
    double o = BoxInset(pi);
    QRectF r = DevRect(dc, x1, y1, x2, y2).adjusted(o, o, -o, -o);
    QPainterPath path = ArcPath(dc, r, ToDev(dc, x3, y3), ToDev(dc, x4, y4), kind);
    if (closed)
        DrawClosedShape(dc, path, path);
    else
        StrokeDevPath(dc, path, pi);
    return TRUE;
}

}  // namespace

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcShape(D(m_hDC), ArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Arc(const RECT* lpRect, POINT ptStart, POINT ptEnd)
{
    return lpRect && Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}
BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    QPainterPath arc = ArcPath(dc, r, QPointF(x3, y3), QPointF(x4, y4), ArcKind::Arc);
    QPointF start = arc.elementCount() ? QPointF(arc.elementAt(0).x, arc.elementAt(0).y) : QPointF();
    LineTo(int(std::lround(start.x())), int(std::lround(start.y())));
    if (Recording(dc)) {
        PathArcTail(dc, arc);
    } else {
        Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    }
    QPointF end = arc.currentPosition();
    dc->st.cur = POINT{LONG(std::lround(end.x())), LONG(std::lround(end.y()))};
    return TRUE;
}
BOOL CDC::ArcTo(const RECT* lpRect, POINT ptStart, POINT ptEnd)
{
    return lpRect && ArcTo(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}
BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
{
    Dc* dc = D(m_hDC);
    if (!dc || nRadius < 0)
        return FALSE;
    QRectF r(x - nRadius, y - nRadius, 2.0 * nRadius, 2.0 * nRadius);
    QPainterPath arc;
    arc.arcMoveTo(r, fStartAngle);
    QPointF start = arc.currentPosition();
    arc.arcTo(r, fStartAngle, fSweepAngle);
    LineTo(int(std::lround(start.x())), int(std::lround(start.y())));
    if (Recording(dc)) {
        PathArcTail(dc, arc);
    } else {
        PenInfo pi = CurrentPen(dc);
        QPainterPath dev;
        for (int i = 0; i < arc.elementCount(); ++i) {
            const auto& e = arc.elementAt(i);
            QPointF p = ToDev(dc, e.x, e.y);
            if (e.type == QPainterPath::MoveToElement)
                dev.moveTo(p);
            else if (e.type == QPainterPath::LineToElement)
                dev.lineTo(p);
            else if (e.type == QPainterPath::CurveToElement && i + 2 < arc.elementCount()) {
                dev.cubicTo(p, ToDev(dc, arc.elementAt(i + 1).x, arc.elementAt(i + 1).y),
                            ToDev(dc, arc.elementAt(i + 2).x, arc.elementAt(i + 2).y));
                i += 2;
            }
        }
        StrokeDevPath(dc, dev, pi);
    }
    QPointF end = arc.currentPosition();
    dc->st.cur = POINT{LONG(std::lround(end.x())), LONG(std::lround(end.y()))};
    return TRUE;
}

// ---- Filled shapes ----
void CDC::FillRect(const RECT* lpRect, CBrush* pBrush)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpRect || !pBrush)
        return;
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FrameRect(const RECT* lpRect, CBrush* pBrush)
{
    if (lpRect && pBrush)
        ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::InvertRect(const RECT* lpRect)
{
    Dc* dc = D(m_hDC);
    QRect r;
    QPainter* p = RasterPainterFor(dc, lpRect, r);
    if (!p)
        return;
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    p->fillRect(r, Qt::black);
    RestoreOpaque(dc, r);
}

void CDC::DrawFocusRect(const RECT* lpRect)
{
    Dc* dc = D(m_hDC);
    QRect r;
    QPainter* p = RasterPainterFor(dc, lpRect, r);
    if (!p)
        return;
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // A dotted frame drawn by inverting every other pixel, so drawing it twice removes it.
    QPolygon dots;
    int x2 = r.left() + r.width() - 1, y2 = r.top() + r.height() - 1;
    for (int x = r.left(); x <= x2; x += 2) {
        dots << QPoint(x, r.top());
        if (y2 != r.top() && ((x - r.left() + y2 - r.top()) % 2 == 0))
            dots << QPoint(x, y2);
    }
    for (int x = r.left() + 1; x <= x2; x += 2)
        if (y2 != r.top() && ((x - r.left() + y2 - r.top()) % 2 == 0))
            dots << QPoint(x, y2);
    for (int y = r.top() + 1; y < y2; ++y) {
        if ((y - r.top()) % 2 == 0)
            dots << QPoint(r.left(), y);
        if (x2 != r.left() && ((x2 - r.left() + y - r.top()) % 2 == 0))
            dots << QPoint(x2, y);
    }
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(QPen(QColor(255, 255, 255), 0));
    p->drawPoints(dots);
    RestoreOpaque(dc, r);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcShape(D(m_hDC), ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Chord(const RECT* lpRect, POINT ptStart, POINT ptEnd)
{
    return lpRect && Chord(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcShape(D(m_hDC), ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Pie(const RECT* lpRect, POINT ptStart, POINT ptEnd)
{
    return lpRect && Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

namespace {

// The outline and fill rectangles of a box shape in device pixels: with a one-pixel pen
// the outline covers the left and top edges and the pixels just inside the right and
// bottom ones; an inside-frame pen stays within the box.
void BoxGeometry(const Dc* dc, const PenInfo& pi, int x1, int y1, int x2, int y2, QRectF& strokeRect, QRectF& fillRect)
{
    QRectF r = DevRect(dc, x1, y1, x2, y2);
    if (pi.null) {
        // Without a pen the filled area is one pixel smaller, as the classic calls draw it.
        fillRect = r.adjusted(0, 0, -1, -1);
        strokeRect = fillRect;
        return;
    }
    if (pi.cosmetic) {
        strokeRect = r.adjusted(0.5, 0.5, -0.5, -0.5);
        fillRect = r.adjusted(0, 0, -1, -1);
        return;
    }
    double w = pi.width;
    strokeRect = pi.insideFrame ? r.adjusted(w / 2, w / 2, -w / 2, -w / 2) : r.adjusted(0, 0, -1, -1);
    fillRect = strokeRect;
}

// Draws a box shape: add puts the shape for a device rectangle into a path. With
// bCosmeticFillsOutline the fill of a one-pixel pen takes the outline's rectangle.
template <class AddShape>
void DrawBoxShape(Dc* dc, int x1, int y1, int x2, int y2, bool bCosmeticFillsOutline, AddShape add)
{
    PenInfo pi = CurrentPen(dc);
    QRectF sr, fr;
    BoxGeometry(dc, pi, x1, y1, x2, y2, sr, fr);
    QPainterPath stroke, fill;
    add(stroke, sr);
    add(fill, bCosmeticFillsOutline && pi.cosmetic && !pi.null ? sr : fr);
    DrawClosedShape(dc, fill, stroke);
}

// Adds one polygon to the fill path and, moved by the pen's inset, to the outline path.
void AddPolygonPaths(const Dc* dc, const POINT* lpPoints, int nCount, double inset, QPainterPath& fill,
                     QPainterPath& stroke)
{
    QPolygonF poly, strokePoly;
    for (int i = 0; i < nCount; ++i) {
        QPointF p = ToDev(dc, lpPoints[i].x, lpPoints[i].y);
        poly << p;
        strokePoly << p + QPointF(inset, inset);
    }
    fill.addPolygon(poly);
    fill.closeSubpath();
    stroke.addPolygon(strokePoly);
    stroke.closeSubpath();
}

}  // namespace

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    if (Recording(dc)) {
        QPainterPath p;
        p.addEllipse(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
        PathAppend(dc, p, true);
        return TRUE;
    }
    DrawBoxShape(dc, x1, y1, x2, y2, true, [](QPainterPath& path, const QRectF& r) { path.addEllipse(r); });
    return TRUE;
}
BOOL CDC::Ellipse(const RECT* lpRect) { return lpRect && Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints || nCount < 2)
        return FALSE;
    if (Recording(dc)) {
        PathPolyline(dc, lpPoints, nCount);
        PathClose(dc);
        return TRUE;
    }
    QPainterPath fill, stroke;
    AddPolygonPaths(dc, lpPoints, nCount, StrokeInset(CurrentPen(dc)), fill, stroke);
    fill.setFillRule(dc->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    DrawClosedShape(dc, fill, stroke);
    return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* lpPoints, const int* lpPolyCounts, int nCount)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints || !lpPolyCounts || nCount < 1)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        if (lpPolyCounts[i] < 2)
            return FALSE;
    if (Recording(dc)) {
        for (int i = 0; i < nCount; ++i) {
            Polygon(lpPoints, lpPolyCounts[i]);
            lpPoints += lpPolyCounts[i];
        }
        return TRUE;
    }
    const double o = StrokeInset(CurrentPen(dc));
    QPainterPath fill, stroke;
    for (int i = 0; i < nCount; ++i) {
        AddPolygonPaths(dc, lpPoints, lpPolyCounts[i], o, fill, stroke);
        lpPoints += lpPolyCounts[i];
    }
    fill.setFillRule(dc->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    DrawClosedShape(dc, fill, stroke);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    if (Recording(dc)) {
        PathMoveTo(dc, QPointF(x1, y1));
        PathLineTo(dc, QPointF(x2, y1));
        PathLineTo(dc, QPointF(x2, y2));
        PathLineTo(dc, QPointF(x1, y2));
        PathClose(dc);
        return TRUE;
    }
    DrawBoxShape(dc, x1, y1, x2, y2, false, [](QPainterPath& path, const QRectF& r) { path.addRect(r); });
    return TRUE;
}
BOOL CDC::Rectangle(const RECT* lpRect) { return lpRect && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    if (Recording(dc)) {
        QPainterPath p;
        p.addRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), x3 / 2.0, y3 / 2.0);
        PathAppend(dc, p, true);
        return TRUE;
    }
    double rx = std::abs(x3 * ScaleX(dc)) / 2, ry = std::abs(y3 * ScaleY(dc)) / 2;
    DrawBoxShape(dc, x1, y1, x2, y2, true,
                 [rx, ry](QPainterPath& path, const QRectF& r) { path.addRoundedRect(r, rx, ry); });
    return TRUE;
}
BOOL CDC::RoundRect(const RECT* lpRect, POINT point)
{
    return lpRect && RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    QPainter* p = Painter(dc);
    if (!p)
        return FALSE;
    QRect r = DevRectI(dc, x, y, x + nWidth, y + nHeight);
    if (r.isEmpty())
        return TRUE;
    switch (dwRop) {
    case BLACKNESS: p->fillRect(r, Qt::black); return TRUE;
    case WHITENESS: p->fillRect(r, Qt::white); return TRUE;
    case DSTINVERT:
        if (!IsRaster(dc))
            return FALSE;
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(r, Qt::black);
        RestoreOpaque(dc, r);
        return TRUE;
    case PATCOPY:
    case PATINVERT: {
        BrushInfo bi = CurrentBrush(dc);
        if (bi.null)
            return TRUE;
        if (dwRop == PATINVERT) {
            if (!IsRaster(dc))
                return FALSE;
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        }
        if (bi.hatched) {
            p->fillRect(r, ToQColor(dc->st.bk));
        }
        p->fillRect(r, bi.brush);
        if (dwRop == PATINVERT)
            RestoreOpaque(dc, r);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CDC::FillSolidRect(const RECT* lpRect, COLORREF clr)
{
    if (!lpRect)
        return;
    FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return;
    // The fill colour stays the background colour afterwards, as code written for the
    // classic library expects.
    dc->st.bk = clr & 0xFFFFFF;
    QPainter* p = Painter(dc);
    if (!p)
        return;
    p->fillRect(DevRectI(dc, x, y, x + cx, y + cy), ToQColor(clr));
}

void CDC::Draw3dRect(const RECT* lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
                   clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

namespace {

void EdgeLines(CDC* dc, CRect& r, UINT sides, COLORREF tl, COLORREF br)
{
    if (sides & BF_TOP)
        dc->FillSolidRect(r.left, r.top, r.Width(), 1, tl);
    if (sides & BF_LEFT)
        dc->FillSolidRect(r.left, r.top, 1, r.Height(), tl);
    if (sides & BF_BOTTOM)
        dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
    if (sides & BF_RIGHT)
        dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
    if (sides & BF_LEFT)
        ++r.left;
    if (sides & BF_TOP)
        ++r.top;
    if (sides & BF_RIGHT)
        --r.right;
    if (sides & BF_BOTTOM)
        --r.bottom;
}

}  // namespace

BOOL CDC::DrawEdge(RECT* lpRect, UINT nEdge, UINT nFlags)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpRect)
        return FALSE;
    COLORREF bk = dc->st.bk;
    CRect r(*lpRect);
    COLORREF light = ::GetSysColor(COLOR_3DLIGHT), hilight = ::GetSysColor(COLOR_3DHILIGHT),
             shadow = ::GetSysColor(COLOR_3DSHADOW), dark = ::GetSysColor(COLOR_3DDKSHADOW);
    if (nFlags & BF_MONO) {
        light = hilight = shadow = dark = ::GetSysColor(COLOR_WINDOWFRAME);
    } else if (nFlags & BF_FLAT) {
        light = hilight = shadow = dark = ::GetSysColor(COLOR_3DSHADOW);
    }
    UINT sides = nFlags & BF_RECT;
    // Outer ring, then inner ring.
    if (nEdge & BDR_RAISEDOUTER)
        EdgeLines(this, r, sides, (nFlags & BF_SOFT) ? hilight : light, dark);
    else if (nEdge & BDR_SUNKENOUTER)
        EdgeLines(this, r, sides, shadow, hilight);
    if (nEdge & BDR_RAISEDINNER)
        EdgeLines(this, r, sides, (nFlags & BF_SOFT) ? light : hilight, shadow);
    else if (nEdge & BDR_SUNKENINNER)
        EdgeLines(this, r, sides, dark, light);
    if (nFlags & BF_MIDDLE)
        FillSolidRect(&r, ::GetSysColor((nFlags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    if (nFlags & BF_ADJUST)
        *lpRect = r;
    dc->st.bk = bk;
    return TRUE;
}

BOOL CDC::DrawFrameControl(RECT* lpRect, UINT nType, UINT nState)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpRect)
        return FALSE;
    COLORREF bk = dc->st.bk;
    CRect r(*lpRect);
    bool inactive = (nState & DFCS_INACTIVE) != 0;
    COLORREF ink = ::GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    auto arrow = [&](const CRect& box, int dir) {
        // A solid triangle centred in the box: 0 up, 1 down, 2 left, 3 right.
        int size = std::max(2, std::min(box.Width(), box.Height()) / 3);
        CPoint c = box.CenterPoint();
        POINT pts[3];
        switch (dir) {
        case 0: pts[0] = {c.x - size, c.y + size / 2}; pts[1] = {c.x + size, c.y + size / 2}; pts[2] = {c.x, c.y - size / 2}; break;
        case 1: pts[0] = {c.x - size, c.y - size / 2}; pts[1] = {c.x + size, c.y - size / 2}; pts[2] = {c.x, c.y + size / 2}; break;
        case 2: pts[0] = {c.x + size / 2, c.y - size}; pts[1] = {c.x + size / 2, c.y + size}; pts[2] = {c.x - size / 2, c.y}; break;
        default: pts[0] = {c.x - size / 2, c.y - size}; pts[1] = {c.x - size / 2, c.y + size}; pts[2] = {c.x + size / 2, c.y}; break;
        }
        CPen pen(PS_SOLID, 1, ink);
        CBrush brush(ink);
        CPen* oldPen = SelectObject(&pen);
        CBrush* oldBrush = SelectObject(&brush);
        Polygon(pts, 3);
        SelectObject(oldPen);
        SelectObject(oldBrush);
    };
    if (nType == DFC_BUTTON) {
        UINT kind = nState & 0x1F;
        if (kind == DFCS_BUTTONPUSH) {
            bool pushed = (nState & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
            CRect e = r;
            if (nState & DFCS_FLAT)
                DrawEdge(&e, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST | BF_MIDDLE);
            else
                DrawEdge(&e, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
            if (nState & DFCS_ADJUSTRECT)
                *lpRect = e;
        } else if (kind == DFCS_BUTTONRADIO || kind == DFCS_BUTTONRADIOIMAGE || kind == DFCS_BUTTONRADIOMASK) {
            int side = std::min(r.Width(), r.Height());
            CRect box(r.left, r.top, r.left + side, r.top + side);
            CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
            CBrush brush(::GetSysColor(inactive || (nState & DFCS_PUSHED) ? COLOR_3DFACE : COLOR_WINDOW));
            CPen* oldPen = SelectObject(&pen);
            CBrush* oldBrush = SelectObject(&brush);
            Ellipse(&box);
            if (nState & DFCS_CHECKED) {
                CBrush dot(ink);
                CPen dotPen(PS_SOLID, 1, ink);
                SelectObject(&dot);
                SelectObject(&dotPen);
                CRect inner = box;
                inner.DeflateRect(side / 3, side / 3);
                Ellipse(&inner);
                SelectObject(&pen);
                SelectObject(&brush);
            }
            SelectObject(oldPen);
            SelectObject(oldBrush);
        } else {
            // Check boxes, two and three states.
            int side = std::min(r.Width(), r.Height());
            CRect box(r.left, r.top, r.left + side, r.top + side);
            CRect e = box;
            DrawEdge(&e, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            bool indeterminate = (nState & DFCS_BUTTON3STATE) && (nState & DFCS_CHECKED);
            FillSolidRect(&e, ::GetSysColor(inactive || (nState & DFCS_PUSHED) || indeterminate ? COLOR_3DFACE : COLOR_WINDOW));
            if (nState & DFCS_CHECKED) {
                CPen pen(PS_SOLID, std::max(1, side / 8), indeterminate ? ::GetSysColor(COLOR_GRAYTEXT) : ink);
                CPen* oldPen = SelectObject(&pen);
                int w = e.Width(), h = e.Height();
                MoveTo(e.left + w / 5, e.top + h / 2);
                LineTo(e.left + w * 2 / 5, e.top + h * 7 / 10);
                LineTo(e.left + w * 4 / 5, e.top + h / 4);
                SelectObject(oldPen);
            }
        }
    } else if (nType == DFC_SCROLL) {
        CRect e = r;
        bool pushed = (nState & DFCS_PUSHED) != 0;
        DrawEdge(&e, pushed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE | (pushed ? UINT(BF_FLAT) : 0u));
        UINT kind = nState & 0x1F;
        int dir = kind == DFCS_SCROLLUP ? 0 : kind == DFCS_SCROLLLEFT ? 2 : kind == DFCS_SCROLLRIGHT ? 3 : 1;
        arrow(e, dir);
    } else if (nType == DFC_MENU || nType == DFC_CAPTION) {
        CRect e = r;
        if (nType == DFC_CAPTION)
            DrawEdge(&e, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
        arrow(e, 3);
    } else {
        return FALSE;
    }
    dc->st.bk = bk;
    return TRUE;
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    Dc* dc = D(m_hDC);
    const QRegion* r = pRgn ? RegionOf(static_cast<HRGN>(pRgn->m_hObject)) : nullptr;
    if (!dc || !r || !pBrush)
        return FALSE;
    QPainterPath path;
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

BOOL CDC::FloodFill(int x, int y, COLORREF crColor)
{
    Dc* dc = D(m_hDC);
    if (!dc || !IsRaster(dc))
        return FALSE;
    FirstUse(dc);
    QPointF d = ToDev(dc, x, y);
    QPoint start(int(std::floor(d.x())), int(std::floor(d.y())));
    QImage& img = *dc->image;
    if (!img.rect().contains(start))
        return FALSE;
    // Fills the area around the point bounded by the colour, scanline by scanline.
    QRgb border = ToQColor(crColor).rgb() | 0xFF000000u;
    std::vector<bool> done(size_t(img.width()) * size_t(img.height()), false);
    std::vector<QPoint> stack{start};
    std::vector<QRect> spans;
    auto inside = [&](int px, int py) {
        return (img.pixel(px, py) | 0xFF000000u) != border && !done[size_t(py) * size_t(img.width()) + size_t(px)];
    };
    if (!inside(start.x(), start.y()))
        return FALSE;
    while (!stack.empty()) {
        QPoint pt = stack.back();
        stack.pop_back();
        int px = pt.x(), py = pt.y();
        if (!inside(px, py))
            continue;
        int lx = px;
        while (lx > 0 && inside(lx - 1, py))
            --lx;
        int rx = px;
        while (rx < img.width() - 1 && inside(rx + 1, py))
            ++rx;
        spans.push_back(QRect(lx, py, rx - lx + 1, 1));
        for (int i = lx; i <= rx; ++i) {
            done[size_t(py) * size_t(img.width()) + size_t(i)] = true;
            if (py > 0 && inside(i, py - 1))
                stack.push_back(QPoint(i, py - 1));
            if (py < img.height() - 1 && inside(i, py + 1))
                stack.push_back(QPoint(i, py + 1));
        }
    }
    std::sort(spans.begin(), spans.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    QRegion area;
    area.setRects(spans.data(), int(spans.size()));
    QPainterPath path;
    path.addRegion(area);
    FillDevPath(dc, path, CurrentBrush(dc));
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->image)
        return CLR_INVALID;
    FirstUse(dc);
    QPointF d = ToDev(dc, x, y);
    QPoint pt(int(std::floor(d.x())), int(std::floor(d.y())));
    if (!dc->image->rect().contains(pt))
        return CLR_INVALID;
    if (dc->st.clipped && !dc->st.clip.contains(pt))
        return CLR_INVALID;
    QRgb px = dc->image->pixel(pt);
    GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap));
    if (dc->kind == DcKind::Memory && bm && bm->bitsPerPixel == 1)
        return qGray(px) >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return RGB(BYTE(qRed(px)), BYTE(qGreen(px)), BYTE(qBlue(px)));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    if (!SetPixelV(x, y, crColor))
        return CLR_INVALID;
    return GetNearestColor(crColor);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    QPainter* p = Painter(dc);
    if (!p)
        return FALSE;
    QPointF d = ToDev(dc, x, y);
    QPoint pt(int(std::floor(d.x())), int(std::floor(d.y())));
    if (dc->image && !dc->image->rect().contains(pt))
        return FALSE;
    p->fillRect(QRect(pt, QSize(1, 1)), ToQColor(crColor));
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Bitmaps

namespace {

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
    if (!src || !src->image)
        return false;
    FirstUse(src);
    out = src->image->copy(r);
    if (out.isNull())
        return false;
    if (out.format() != QImage::Format_ARGB32_Premultiplied)
        out = out.convertToFormat(QImage::Format_RGB32);
    bool srcMono = IsMonoDc(src), dstMono = IsMonoDc(dst);
    if (srcMono && !dstMono) {
        QRgb fg = ToQColor(dst->st.text).rgb(), bg = ToQColor(dst->st.bk).rgb();
        for (int y = 0; y < out.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                row[x] = qGray(row[x]) >= 128 ? bg : fg;
        }
    } else if (!srcMono && dstMono) {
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

bool DrawBlit(Dc* dst, const QRectF& target, QImage img, DWORD rop)
{
    QPainter* p = Painter(dst);
    if (!p)
        return false;
    bool raster = IsRaster(dst);
    if (dst->st.stretch == HALFTONE)
        p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    else
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop) {
    case SRCCOPY: mode = raster ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver; break;
    case NOTSRCCOPY:
        img.invertPixels();
        break;
    case SRCPAINT:
        if (raster)
            mode = QPainter::RasterOp_SourceOrDestination;
        else
            img = WithTransparent(img, 0x000000);
        break;
    case SRCAND:
        if (raster)
            mode = QPainter::RasterOp_SourceAndDestination;
        else
            img = WithTransparent(img, 0xFFFFFF);
        break;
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
        if (!bi.null) {
            QImage pattern(img.size(), QImage::Format_RGB32);
            QPainter pp(&pattern);
            pp.fillRect(pattern.rect(), bi.brush);
            pp.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            pp.drawImage(0, 0, img);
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
        pat.fill(Qt::black);
        if (!bi.null) {
            QPainter pp(&pat);
            pp.fillRect(pat.rect(), bi.brush);
            pp.setCompositionMode(QPainter::RasterOp_NotSourceAndDestination);
            pp.drawImage(0, 0, img);
        }
        if (raster) {
            p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p->drawImage(target, img);
            p->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            p->drawImage(target, pat);
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
            RestoreOpaque(dst, target.toAlignedRect());
            return true;
        }
        // Pages cannot be combined with: the brush is laid where the source is dark.
        QImage out = pat.convertToFormat(QImage::Format_ARGB32);
        const QImage src = img.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < out.height(); ++y) {
            const auto* sr = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                if (qGray(sr[x]) >= 128)
                    o[x] = 0;
        }
        img = out;
        break;
    }
    default:
        return false;
    }
    p->setCompositionMode(mode);
    p->drawImage(target, img);
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        RestoreOpaque(dst, target.toAlignedRect());
    return true;
}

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
    QPointF s1 = ToDev(src, xSrc, ySrc), s2 = ToDev(src, xSrc + nSrcWidth, ySrc + nSrcHeight);
    QPointF d1 = ToDev(dst, x, y), d2 = ToDev(dst, x + nWidth, y + nHeight);
    // A negative extent runs from x back to x + width + 1, so (w - 1, -w) mirrors a bitmap
    // of width w in place.
    if (d2.x() < d1.x())
        d1.rx() += 1, d2.rx() += 1;
    if (d2.y() < d1.y())
        d1.ry() += 1, d2.ry() += 1;
    bool mirrorX = (s2.x() < s1.x()) != (d2.x() < d1.x());
    bool mirrorY = (s2.y() < s1.y()) != (d2.y() < d1.y());
    QRect srcRect = QRectF(s1, s2).normalized().toRect();
    QRectF target = QRectF(d1, d2).normalized();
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
    if (!dst || !src || nDestWidth < 0 || nDestHeight < 0 || nSrcWidth < 0 || nSrcHeight < 0)
        return FALSE;
    QRect srcRect = QRectF(ToDev(src, xSrc, ySrc), ToDev(src, xSrc + nSrcWidth, ySrc + nSrcHeight)).normalized().toRect();
    QRectF target = QRectF(ToDev(dst, xDest, yDest), ToDev(dst, xDest + nDestWidth, yDest + nDestHeight)).normalized();
    QImage img;
    if (!SourcePixels(src, dst, srcRect, img))
        return FALSE;
    QPainter* p = Painter(dst);
    if (!p)
        return FALSE;
    p->drawImage(target, WithTransparent(img, ToQColor(clrTransparent).rgb()));
    return TRUE;
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    Dc* dst = D(m_hDC);
    Dc* src = pSrcDC ? D(pSrcDC->m_hDC) : nullptr;
    if (!dst || !src || !src->image || blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    FirstUse(src);
    QRect srcRect = QRectF(ToDev(src, xSrc, ySrc), ToDev(src, xSrc + nSrcWidth, ySrc + nSrcHeight)).normalized().toRect();
    QRectF target = QRectF(ToDev(dst, xDest, yDest), ToDev(dst, xDest + nDestWidth, yDest + nDestHeight)).normalized();
    if (!src->image->rect().contains(srcRect))
        return FALSE;
    QImage img = src->image->copy(srcRect);
    // Without per-pixel alpha every pixel is opaque; with it the bits are premultiplied.
    img = (blend.AlphaFormat & AC_SRC_ALPHA) ? img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                             : img.convertToFormat(QImage::Format_RGB32);
    QPainter* p = Painter(dst);
    if (!p)
        return FALSE;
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
    case 0xCC: return s;
    case 0xAA: return d;
    case 0x00: return 0xFF000000u;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xF0: return pat;
    case 0x33: return ~s | 0xFF000000u;
    case 0x55: return ~d | 0xFF000000u;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return (s ^ d) | 0xFF000000u;
    default: return s;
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
    BYTE fore = BYTE((dwRop >> 16) & 0xFF), back = BYTE((dwRop >> 24) & 0xFF);
    if (!mask)
        return BitBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, dwRop & 0xFFFFFF);
    Dc* src = pSrcDC ? D(pSrcDC->m_hDC) : nullptr;
    QRect srcRect(QPointF(ToDev(src ? src : dst, xSrc, ySrc)).toPoint(), QSize(nWidth, nHeight));
    QImage s(nWidth, nHeight, QImage::Format_RGB32);
    s.fill(Qt::black);
    if (src && !SourcePixels(src, dst, srcRect, s))
        return FALSE;
    QImage m = mask->image->copy(xMask, yMask, nWidth, nHeight);
    QRect target = DevRectI(dst, x, y, x + nWidth, y + nHeight);
    QPainter* p = Painter(dst);
    if (!p)
        return FALSE;
    QRgb pat = 0xFF000000u;
    BrushInfo bi = CurrentBrush(dst);
    if (!bi.null && bi.brush.style() == Qt::SolidPattern)
        pat = bi.brush.color().rgb();
    if (IsRaster(dst)) {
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
    QRect srcRect(QPointF(ToDev(src, xSrc, ySrc)).toPoint(), QSize(nWidth, nHeight));
    if (!SourcePixels(src, dst, srcRect, img))
        return FALSE;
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
    QTransform t((b.x() - a.x()) / nWidth, (b.y() - a.y()) / nWidth, (c.x() - a.x()) / nHeight, (c.y() - a.y()) / nHeight,
                 a.x(), a.y());
    QPainter* p = Painter(dst);
    if (!p)
        return FALSE;
    p->setWorldTransform(t * dst->baseTransform);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->drawImage(QPointF(0, 0), img);
    p->setWorldTransform(dst->baseTransform);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Text

namespace {

LOGFONT SelectedLogFont(const Dc* dc)
{
    GdiObj* f = ObjFromHandle(dc->st.font);
    if (f && f->kind == ObjKind::Font)
        return f->font;
    return ObjFromHandle(GetStockObject(SYSTEM_FONT))->font;
}

// The selected font at device size (logical font heights are logical units).
const FontInfo* DevFont(const Dc* dc)
{
    LOGFONT lf = SelectedLogFont(dc);
    if (!IsIdentityScale(dc)) {
        lf.lfHeight = LONG(std::lround(lf.lfHeight * std::abs(ScaleY(dc))));
        if (lf.lfHeight == 0 && SelectedLogFont(dc).lfHeight != 0)
            lf.lfHeight = SelectedLogFont(dc).lfHeight < 0 ? -1 : 1;
        lf.lfWidth = LONG(std::lround(lf.lfWidth * std::abs(ScaleX(dc))));
    }
    return GetFontInfo(lf);
}

int ToLogX(const Dc* dc, double dev) { return int(std::lround(dev / std::abs(ScaleX(dc)))); }
int ToLogY(const Dc* dc, double dev) { return int(std::lround(dev / std::abs(ScaleY(dc)))); }

struct Laid {
    std::vector<ShapedGlyph> glyphs;
    std::vector<int> adv;  // device pixels
    int width = 0;
};

// Advances per character: the font's, plus the character extra, or the caller's own
// (logical units, one per character).
Laid LayOut(const Dc* dc, const FontInfo* fi, const std::u32string& text, const int* dx)
{
    Laid l;
    ShapeText(fi, text, l.glyphs);
    l.adv.reserve(l.glyphs.size());
    int extra = int(std::lround(dc->st.charExtra * std::abs(ScaleX(dc))));
    for (const ShapedGlyph& g : l.glyphs) {
        int a = dx ? int(std::lround(dx[g.charIndex] * std::abs(ScaleX(dc)))) : g.advance + extra;
        l.adv.push_back(a);
        l.width += a;
    }
    return l;
}

// Glyph runs of laid-out text: consecutive glyphs of one face share a run.
void DrawLaidGlyphs(QPainter* p, const FontInfo* fi, const Laid& l, QPointF origin)
{
    size_t i = 0;
    double x = 0;
    while (i < l.glyphs.size()) {
        int face = l.glyphs[i].face;
        QList<quint32> indexes;
        QList<QPointF> positions;
        while (i < l.glyphs.size() && l.glyphs[i].face == face) {
            indexes << l.glyphs[i].glyph;
            positions << QPointF(x, 0);
            x += l.adv[i];
            ++i;
        }
        QGlyphRun run;
        run.setRawFont(FontFace(fi, face));
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        p->drawGlyphRun(origin, run);
    }
}

QPainterPath GlyphOutlines(const FontInfo* fi, const Laid& l)
{
    QPainterPath path;
    double x = 0;
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        QPainterPath g = FontFace(fi, l.glyphs[i].face).pathForGlyph(l.glyphs[i].glyph);
        g.translate(x, 0);
        path.addPath(g);
        x += l.adv[i];
    }
    return path;
}

struct TextPlacement {
    QPointF baseline;  // device point where the baseline starts
    double angle;      // degrees, counter-clockwise
    QPointF dir, down;
};

TextPlacement PlaceText(const Dc* dc, const FontInfo* fi, QPointF refDev, int width, UINT align)
{
    TextPlacement tp;
    tp.angle = FontEscapement(fi) / 10.0;
    double rad = tp.angle * M_PI / 180.0;
    tp.dir = QPointF(std::cos(rad), -std::sin(rad));
    tp.down = QPointF(std::sin(rad), std::cos(rad));
    const TEXTMETRIC& tm = FontMetrics(fi);
    double h = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        h = width / 2.0;
    else if (align & TA_RIGHT)
        h = width;
    double v = tm.tmAscent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        v = 0;
    else if (align & TA_BOTTOM)
        v = -tm.tmDescent;
    tp.baseline = refDev - tp.dir * h + tp.down * v;
    (void)dc;
    return tp;
}

// Draws text at a device reference point with the context's colours; returns the width.
int TextOutDev(Dc* dc, QPointF refDev, UINT align, UINT options, const QRectF* rectDev, const std::u32string& text,
               const int* dx, int underlineChar = -1)
{
    const FontInfo* fi = DevFont(dc);
    const TEXTMETRIC& tm = FontMetrics(fi);
    Laid l = LayOut(dc, fi, text, dx);
    TextPlacement tp = PlaceText(dc, fi, refDev, l.width, align);
    if (Recording(dc)) {
        QPainterPath outline = GlyphOutlines(fi, l);
        QTransform t;
        t.translate(tp.baseline.x(), tp.baseline.y());
        t.rotate(-tp.angle);
        outline = t.map(outline);
        // Back to logical units for the recorded path.
        QTransform toLog = QTransform(1 / ScaleX(dc), 0, 0, 1 / ScaleY(dc), 0, 0);
        QPointF o = ToLog(dc, 0, 0);
        toLog *= QTransform::fromTranslate(o.x(), o.y());
        PathAppend(dc, toLog.map(outline), true);
        return l.width;
    }
    QPainter* p = Painter(dc);
    if (!p)
        return l.width;
    if ((options & ETO_CLIPPED) && rectDev)
        p->setClipRect(*rectDev, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if ((options & ETO_OPAQUE) && rectDev)
        p->fillRect(*rectDev, ToQColor(dc->st.bk));
    p->translate(tp.baseline);
    p->rotate(-tp.angle);
    if (dc->st.bkMode == OPAQUE && l.width > 0)
        p->fillRect(QRectF(0, -tm.tmAscent, l.width, tm.tmHeight), ToQColor(dc->st.bk));
    QColor colour = ToQColor(dc->st.text);
    p->setPen(colour);
    DrawLaidGlyphs(p, fi, l, QPointF(0, 0));
    double thick = FontLineThickness(fi);
    LOGFONT lf = SelectedLogFont(dc);
    if (lf.lfUnderline)
        p->fillRect(QRectF(0, FontUnderlinePosition(fi) - thick / 2, l.width, thick), colour);
    if (lf.lfStrikeOut) {
        double xh = FontFace(fi, 0).xHeight();
        p->fillRect(QRectF(0, -xh / 2 - thick / 2, l.width, thick), colour);
    }
    if (underlineChar >= 0 && size_t(underlineChar) < l.glyphs.size()) {
        double x = 0;
        for (int i = 0; i < underlineChar; ++i)
            x += l.adv[size_t(i)];
        p->fillRect(QRectF(x, FontUnderlinePosition(fi) - thick / 2, l.adv[size_t(underlineChar)], thick), colour);
    }
    return l.width;
}

std::u32string Text32(LPCTSTR s, int n)
{
    if (!s)
        return {};
    size_t len = n < 0 ? std::strlen(s) : size_t(n);
    return DecodeUtf8(s, len);
}

std::string Utf8(const std::u32string& s)
{
    std::string out;
    char bytes[4];
    for (char32_t c : s)
        out.append(bytes, size_t(Utf8Encode(c, bytes)));
    return out;
}

int DevWidth(const Dc* dc, const FontInfo* fi, const std::u32string& text)
{
    std::vector<ShapedGlyph> glyphs;
    ShapeText(fi, text, glyphs);
    int extra = int(std::lround(dc->st.charExtra * std::abs(ScaleX(dc))));
    int w = 0;
    for (const auto& g : glyphs)
        w += g.advance + extra;
    return w;
}

// Tab stops in device pixels for tabbed text.
struct TabStops {
    std::vector<int> stops;
    int every = 0;
    int origin = 0;
    int Next(int x) const
    {
        int rel = x - origin;
        for (int s : stops)
            if (s > rel)
                return origin + s;
        if (every > 0)
            return origin + (rel / every + 1) * every;
        return x;
    }
};

TabStops MakeTabStops(const Dc* dc, const FontInfo* fi, int nTabPositions, const int* lpnTabStopPositions, int originDev)
{
    TabStops ts;
    ts.origin = originDev;
    double sx = std::abs(ScaleX(dc));
    if (nTabPositions <= 0 || !lpnTabStopPositions)
        ts.every = 8 * std::max<LONG>(1, FontMetrics(fi).tmAveCharWidth);
    else if (nTabPositions == 1)
        ts.every = std::max(1, int(std::lround(std::abs(lpnTabStopPositions[0]) * sx)));
    else
        for (int i = 0; i < nTabPositions; ++i)
            ts.stops.push_back(int(std::lround(std::abs(lpnTabStopPositions[i]) * sx)));
    return ts;
}

// Draws (when draw is set) or measures text split at tabs; the width in device pixels.
int TabbedDev(Dc* dc, QPointF refDev, const std::u32string& text, const TabStops& ts, bool draw)
{
    const FontInfo* fi = DevFont(dc);
    int x = int(std::lround(refDev.x()));
    int start = x;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t tab = text.find(U'\t', pos);
        std::u32string piece = text.substr(pos, tab == std::u32string::npos ? std::u32string::npos : tab - pos);
        int w = DevWidth(dc, fi, piece);
        if (draw && !piece.empty())
            TextOutDev(dc, QPointF(x, refDev.y()), TA_LEFT | TA_TOP, 0, nullptr, piece, nullptr);
        x += w;
        if (tab == std::u32string::npos)
            break;
        int next = ts.Next(x);
        x = next > x ? next : x + CharAdvance(fi, U' ');
        pos = tab + 1;
    }
    return x - start;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ExtTextOut(x, y, 0, nullptr, lpszString, nCount < 0 ? 0 : UINT(nCount), nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, const RECT* lpRect, LPCTSTR lpszString, UINT nCount,
                     const int* lpDxWidths)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    std::u32string text = Text32(lpszString, lpszString ? int(nCount) : 0);
    bool cp = (dc->st.align & TA_UPDATECP) != 0;
    QPointF ref = cp ? ToDev(dc, dc->st.cur.x, dc->st.cur.y) : ToDev(dc, x, y);
    QRectF rectDev;
    if (lpRect)
        rectDev = DevRect(dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    int w = TextOutDev(dc, ref, dc->st.align, nOptions, lpRect ? &rectDev : nullptr, text, lpDxWidths);
    if (cp) {
        // The current position moves along the baseline, by the text's width.
        const FontInfo* fi = DevFont(dc);
        double rad = FontEscapement(fi) / 10.0 * M_PI / 180.0;
        UINT h = dc->st.align & TA_CENTER;
        if (h != TA_CENTER) {
            double sign = (h & TA_RIGHT) ? -1 : 1;
            QPointF end = ref + QPointF(std::cos(rad), -std::sin(rad)) * (w * sign);
            QPointF l = ToLog(dc, end.x(), end.y());
            dc->st.cur = POINT{LONG(std::lround(l.x())), LONG(std::lround(l.y()))};
        }
    }
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, const RECT* lpRect, const CString& str, const int* lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), UINT(str.GetLength()), lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
                         const int* lpnTabStopPositions, int nTabOrigin)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return CSize(0, 0);
    const FontInfo* fi = DevFont(dc);
    QPointF ref = ToDev(dc, x, y);
    TabStops ts = MakeTabStops(dc, fi, nTabPositions, lpnTabStopPositions, int(std::lround(ToDev(dc, nTabOrigin, 0).x())));
    int w = TabbedDev(dc, ref, Text32(lpszString, nCount), ts, true);
    return CSize(ToLogX(dc, w), ToLogY(dc, FontMetrics(fi).tmHeight));
}

CSize CDC::TabbedTextOut(int x, int y, const CString& str, int nTabPositions, const int* lpnTabStopPositions, int nTabOrigin)
{
    return TabbedTextOut(x, y, str.GetString(), str.GetLength(), nTabPositions, lpnTabStopPositions, nTabOrigin);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return CSize(0, 0);
    const FontInfo* fi = DevFont(dc);
    int w = DevWidth(dc, fi, Text32(lpszString, std::max(nCount, 0)));
    return CSize(ToLogX(dc, w), ToLogY(dc, FontMetrics(fi).tmHeight));
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, const int* lpnTabStopPositions) const
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return CSize(0, 0);
    const FontInfo* fi = DevFont(dc);
    TabStops ts = MakeTabStops(dc, fi, nTabPositions, lpnTabStopPositions, 0);
    int w = TabbedDev(dc, QPointF(0, 0), Text32(lpszString, std::max(nCount, 0)), ts, false);
    return CSize(ToLogX(dc, w), ToLogY(dc, FontMetrics(fi).tmHeight));
}

CSize CDC::GetTabbedTextExtent(const CString& str, int nTabPositions, const int* lpnTabStopPositions) const
{
    return GetTabbedTextExtent(str.GetString(), str.GetLength(), nTabPositions, lpnTabStopPositions);
}

BOOL CDC::GetTextExtentExPoint(LPCTSTR lpszString, int nCount, int nMaxExtent, int* lpnFit, int* alpDx, SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || nCount < 0)
        return FALSE;
    const FontInfo* fi = DevFont(dc);
    std::u32string text = Text32(lpszString, nCount);
    Laid l = LayOut(dc, fi, text, nullptr);
    int x = 0, fit = 0;
    double maxDev = nMaxExtent * std::abs(ScaleX(dc));
    for (size_t i = 0; i < l.adv.size(); ++i) {
        x += l.adv[i];
        if (alpDx)
            alpDx[i] = ToLogX(dc, x);
        if (x <= maxDev)
            fit = int(i) + 1;
    }
    if (lpnFit)
        *lpnFit = fit;
    if (lpSize)
        *lpSize = SIZE{ToLogX(dc, l.width), ToLogY(dc, FontMetrics(fi).tmHeight)};
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* lpMetrics) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpMetrics)
        return FALSE;
    *lpMetrics = FontMetrics(DevFont(dc));
    if (!IsIdentityScale(dc)) {
        for (LONG* v : {&lpMetrics->tmHeight, &lpMetrics->tmAscent, &lpMetrics->tmDescent, &lpMetrics->tmInternalLeading,
                        &lpMetrics->tmExternalLeading})
            *v = ToLogY(dc, *v);
        lpMetrics->tmAveCharWidth = ToLogX(dc, lpMetrics->tmAveCharWidth);
        lpMetrics->tmMaxCharWidth = ToLogX(dc, lpMetrics->tmMaxCharWidth);
    }
    return TRUE;
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
    CString face;
    GetTextFace(face);
    if (!lpszFacename)
        return face.GetLength() + 1;
    if (nCount <= 0)
        return 0;
    int n = std::min(nCount - 1, face.GetLength());
    std::memcpy(lpszFacename, face.GetString(), size_t(n));
    lpszFacename[n] = 0;
    return n;
}

int CDC::GetTextFace(CString& rString) const
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return 0;
    LOGFONT lf = SelectedLogFont(dc);
    rString = GetSubstituteFaceName(lf.lfFaceName);
    return rString.GetLength();
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, int* lpBuffer) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpBuffer || nLastChar < nFirstChar || nLastChar > 0x10FFFF)
        return FALSE;
    const FontInfo* fi = DevFont(dc);
    for (UINT c = nFirstChar; c <= nLastChar; ++c)
        *lpBuffer++ = ToLogX(dc, CharAdvance(fi, char32_t(c)));
    return TRUE;
}

BOOL CDC::GetCharABCWidths(UINT nFirstChar, UINT nLastChar, ABC* lpabc) const
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpabc || nLastChar < nFirstChar || nLastChar > 0x10FFFF)
        return FALSE;
    const FontInfo* fi = DevFont(dc);
    for (UINT c = nFirstChar; c <= nLastChar; ++c) {
        ABC abc = CharABC(fi, char32_t(c));
        if (!IsIdentityScale(dc)) {
            int total = ToLogX(dc, abc.abcA + int(abc.abcB) + abc.abcC);
            abc.abcA = ToLogX(dc, abc.abcA);
            abc.abcB = UINT(std::max(0, ToLogX(dc, abc.abcB)));
            abc.abcC = total - abc.abcA - int(abc.abcB);
        }
        *lpabc++ = abc;
    }
    return TRUE;
}

DWORD CDC::GetCharacterPlacement(LPCTSTR lpString, int nCount, int nMaxExtent, GCP_RESULTS* lpResults, DWORD) const
{
    Dc* dc = D(m_hDC);
    if (!dc || nCount < 0)
        return 0;
    const FontInfo* fi = DevFont(dc);
    std::u32string text = Text32(lpString, nCount);
    Laid l = LayOut(dc, fi, text, nullptr);
    int x = 0, fit = 0;
    for (size_t i = 0; i < l.adv.size(); ++i) {
        if (lpResults && lpResults->lpDx && i < lpResults->nGlyphs)
            lpResults->lpDx[i] = ToLogX(dc, l.adv[i]);
        if (lpResults && lpResults->lpCaretPos && i < lpResults->nGlyphs)
            lpResults->lpCaretPos[i] = ToLogX(dc, x);
        if (lpResults && lpResults->lpOrder && i < lpResults->nGlyphs)
            lpResults->lpOrder[i] = UINT(i);
        x += l.adv[i];
        if (nMaxExtent < 0 || ToLogX(dc, x) <= nMaxExtent)
            fit = int(i) + 1;
    }
    if (lpResults) {
        lpResults->nGlyphs = UINT(std::min<size_t>(lpResults->nGlyphs, l.adv.size()));
        lpResults->nMaxFit = fit;
    }
    int w = ToLogX(dc, l.width), h = ToLogY(dc, FontMetrics(fi).tmHeight);
    return DWORD((w & 0xFFFF) | (h << 16));
}

// ---- DrawText ----
namespace {

struct DtLine {
    std::u32string text;
    int width = 0;
    int prefix = -1;  // character to underline
};

// Removes the prefix characters: "&x" underlines x, "&&" is one ampersand.
std::u32string StripPrefix(const std::u32string& s, int* underline)
{
    std::u32string out;
    *underline = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != U'&')
                *underline = int(out.size());
        } else if (s[i] == U'&') {
            continue;
        }
        out += s[i];
    }
    return out;
}

std::u32string ExpandTabs(Dc* dc, const FontInfo* fi, const std::u32string& s, int tabWidth)
{
    if (s.find(U'\t') == std::u32string::npos)
        return s;
    // Tabs become spaces up to the next stop, measured in spaces of the font.
    std::u32string out;
    int space = std::max(1, CharAdvance(fi, U' '));
    int x = 0;
    for (char32_t c : s) {
        if (c == U'\t') {
            int next = tabWidth > 0 ? (x / tabWidth + 1) * tabWidth : x + space;
            do {
                out += U' ';
                x += space;
            } while (x < next);
        } else {
            out += c;
            x += CharAdvance(fi, c) + dc->st.charExtra;
        }
    }
    return out;
}

std::u32string Ellipsize(Dc* dc, const FontInfo* fi, const std::u32string& s, int avail, UINT fmt)
{
    if (DevWidth(dc, fi, s) <= avail)
        return s;
    const std::u32string dots = U"...";
    int dotsW = DevWidth(dc, fi, dots);
    if (fmt & DT_PATH_ELLIPSIS) {
        size_t sep = s.find_last_of(U"\\/");
        if (sep != std::u32string::npos && sep > 0) {
            std::u32string head = s.substr(0, sep), tail = s.substr(sep);
            while (!head.empty() && DevWidth(dc, fi, head + dots + tail) > avail)
                head.pop_back();
            std::u32string r = head + dots + tail;
            if (DevWidth(dc, fi, r) <= avail)
                return r;
            s.substr(sep);
        }
    }
    std::u32string t = s;
    while (!t.empty() && DevWidth(dc, fi, t) + dotsW > avail)
        t.pop_back();
    return t + dots;
}

// Splits a paragraph into lines no wider than avail, breaking after spaces; a single word
// wider than the line stays whole (it is cut by the clip or an ellipsis).
void WrapParagraph(Dc* dc, const FontInfo* fi, const std::u32string& para, int avail, std::vector<std::u32string>& out)
{
    size_t start = 0;
    while (start < para.size()) {
        size_t lineEnd = start;  // end of the last whole word that fits
        size_t pos = start;
        while (true) {
            size_t wordEnd = para.find(U' ', pos);
            if (wordEnd == std::u32string::npos)
                wordEnd = para.size();
            std::u32string candidate = para.substr(start, wordEnd - start);
            if (DevWidth(dc, fi, candidate) > avail && lineEnd > start)
                break;
            lineEnd = wordEnd;
            if (wordEnd >= para.size() || DevWidth(dc, fi, candidate) > avail)
                break;
            pos = wordEnd + 1;
        }
        std::u32string line = para.substr(start, lineEnd - start);
        while (!line.empty() && line.back() == U' ')
            line.pop_back();
        out.push_back(line);
        start = lineEnd;
        while (start < para.size() && para[start] == U' ')
            ++start;
    }
    if (para.empty())
        out.push_back(std::u32string());
}

}  // namespace

int CDC::DrawText(LPCTSTR lpszString, int nCount, RECT* lpRect, UINT nFormat)
{
    return DrawTextEx(const_cast<LPTSTR>(lpszString), nCount, lpRect, nFormat & ~DT_MODIFYSTRING, nullptr);
}

int CDC::DrawText(const CString& str, RECT* lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

int CDC::DrawTextEx(const CString& str, RECT* lpRect, UINT nFormat, DRAWTEXTPARAMS* lpDTParams)
{
    return DrawTextEx(const_cast<LPTSTR>(str.GetString()), str.GetLength(), lpRect, nFormat & ~DT_MODIFYSTRING, lpDTParams);
}

int CDC::DrawTextEx(LPTSTR lpszString, int nCount, RECT* lpRect, UINT nFormat, DRAWTEXTPARAMS* lpDTParams)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpRect)
        return 0;
    size_t byteLen = lpszString ? (nCount < 0 ? std::strlen(lpszString) : size_t(nCount)) : 0;
    std::u32string text = lpszString ? DecodeUtf8(lpszString, byteLen) : std::u32string();
    // With DT_TABSTOP the second byte holds the tab width in characters, so the flags that
    // share it mean nothing.
    int tabChars = 8;
    if (nFormat & DT_TABSTOP) {
        tabChars = int((nFormat >> 8) & 0xFF);
        nFormat &= ~0xFF00u;
        nFormat |= DT_TABSTOP;
    }
    if (lpDTParams && lpDTParams->iTabLength > 0)
        tabChars = lpDTParams->iTabLength;
    const FontInfo* fi = DevFont(dc);
    const TEXTMETRIC& tm = FontMetrics(fi);
    QRectF rd = DevRect(dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    double sx = std::abs(ScaleX(dc));
    int leftMargin = lpDTParams ? int(std::lround(lpDTParams->iLeftMargin * sx)) : 0;
    int rightMargin = lpDTParams ? int(std::lround(lpDTParams->iRightMargin * sx)) : 0;
    int left = int(std::lround(rd.left())) + leftMargin;
    int avail = std::max(0, int(std::lround(rd.width())) - leftMargin - rightMargin);
    int lineHeight = tm.tmHeight + ((nFormat & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    bool calc = (nFormat & DT_CALCRECT) != 0;
    bool ellipsis = (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;

    // Paragraphs, then lines.
    std::vector<std::u32string> paragraphs;
    if (nFormat & DT_SINGLELINE) {
        std::u32string one;
        for (char32_t c : text)
            if (c != U'\r' && c != U'\n')
                one += c;
        paragraphs.push_back(one);
    } else {
        std::u32string cur;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == U'\r' || text[i] == U'\n') {
                paragraphs.push_back(cur);
                cur.clear();
                if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                    ++i;
            } else {
                cur += text[i];
            }
        }
        paragraphs.push_back(cur);
    }
    std::vector<DtLine> lines;
    std::u32string modified;
    for (std::u32string& para : paragraphs) {
        int underline = -1;
        if (!(nFormat & DT_NOPREFIX))
            para = StripPrefix(para, &underline);
        if (nFormat & DT_HIDEPREFIX)
            underline = -1;
        if (nFormat & DT_EXPANDTABS)
            para = ExpandTabs(dc, fi, para, tabChars * std::max<LONG>(1, tm.tmAveCharWidth));
        std::vector<std::u32string> wrapped;
        if ((nFormat & DT_WORDBREAK) && !(nFormat & DT_SINGLELINE) && !calc)
            WrapParagraph(dc, fi, para, avail, wrapped);
        else if ((nFormat & DT_WORDBREAK) && !(nFormat & DT_SINGLELINE))
            WrapParagraph(dc, fi, para, avail, wrapped);
        else
            wrapped.push_back(para);
        size_t consumed = 0;
        for (std::u32string& w : wrapped) {
            DtLine line;
            line.text = w;
            if (ellipsis && !calc)
                line.text = Ellipsize(dc, fi, w, avail, nFormat);
            else if (ellipsis && calc && (nFormat & DT_SINGLELINE))
                line.text = Ellipsize(dc, fi, w, avail, nFormat);
            line.width = DevWidth(dc, fi, line.text);
            if (underline >= 0 && size_t(underline) >= consumed && size_t(underline) < consumed + w.size() &&
                line.text == w)
                line.prefix = underline - int(consumed);
            consumed += w.size() + 1;
            if (!modified.empty())
                modified += U'\n';
            modified += line.text;
            lines.push_back(line);
        }
    }
    int total = int(lines.size()) * lineHeight;
    int maxWidth = 0;
    for (const DtLine& l : lines)
        maxWidth = std::max(maxWidth, l.width);

    if (calc) {
        QPointF end = ToLog(dc, left + maxWidth + rightMargin, rd.top() + total);
        lpRect->right = LONG(std::lround(end.x()));
        lpRect->bottom = LONG(std::lround(end.y()));
        if (lpDTParams)
            lpDTParams->uiLengthDrawn = UINT(byteLen);
        return ToLogY(dc, total);
    }

    int top = int(std::lround(rd.top()));
    int height = int(std::lround(rd.height()));
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_BOTTOM)
            top = top + height - lineHeight;
        else if (nFormat & DT_VCENTER)
            top = top + (height - lineHeight) / 2;
    }
    int saved = 0;
    if (!(nFormat & DT_NOCLIP)) {
        saved = ::SaveDC(m_hDC);
        CombineClip(dc, QRegion(rd.toAlignedRect()), RGN_AND);
    }
    int y = top;
    for (const DtLine& l : lines) {
        int x = left;
        if (nFormat & DT_CENTER)
            x = left + (avail - l.width) / 2;
        else if (nFormat & DT_RIGHT)
            x = left + avail - l.width;
        if (!(nFormat & DT_PREFIXONLY))
            TextOutDev(dc, QPointF(x, y), TA_LEFT | TA_TOP, 0, nullptr, l.text, nullptr, l.prefix);
        y += lineHeight;
    }
    if (saved)
        ::RestoreDC(m_hDC, saved);
    if ((nFormat & DT_MODIFYSTRING) && lpszString) {
        // Only written back when it fits where the caller's text was.
        std::string bytes = Utf8(modified);
        if (bytes.size() < byteLen || (bytes.size() == byteLen && nCount < 0)) {
            std::memcpy(lpszString, bytes.data(), bytes.size());
            lpszString[bytes.size()] = 0;
        }
    }
    if (lpDTParams)
        lpDTParams->uiLengthDrawn = UINT(byteLen);
    if (nFormat & DT_SINGLELINE && (nFormat & (DT_VCENTER | DT_BOTTOM)))
        return ToLogY(dc, top + lineHeight - int(std::lround(rd.top())));
    return ToLogY(dc, total);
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
    int cx = size.cx > 0 ? size.cx : img.width(), cy = size.cy > 0 ? size.cy : img.height();
    img = img.copy(0, 0, cx, cy);
    QRectF target = DevRect(dc, pt.x, pt.y, pt.x + cx, pt.y + cy);
    if (nFlags & DSS_DISABLED) {
        // Embossed: the dark pixels in the highlight colour one pixel down and right, then in
        // the shadow colour.
        QImage shape(img.size(), QImage::Format_ARGB32);
        for (QRgb colour : {ToQColor(::GetSysColor(COLOR_3DHILIGHT)).rgb(), ToQColor(::GetSysColor(COLOR_3DSHADOW)).rgb()}) {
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

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen, HBRUSH hBrush)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpszText)
        return FALSE;
    int len = nTextLen > 0 ? nTextLen : int(std::strlen(lpszText));
    UINT kind = nFlags & 0x000F;
    bool prefix = bPrefixText || kind == DST_PREFIXTEXT;
    UINT fmt = DT_SINGLELINE | DT_NOCLIP | (prefix ? 0u : UINT(DT_NOPREFIX)) | ((nFlags & DSS_HIDEPREFIX) ? UINT(DT_HIDEPREFIX) : 0u);
    CSize extent = size;
    if (extent.cx <= 0 || extent.cy <= 0) {
        CRect calc(0, 0, 0, 0);
        DrawText(lpszText, len, &calc, fmt | DT_CALCRECT);
        extent = calc.Size();
    }
    COLORREF oldText = dc->st.text;
    int oldMode = dc->st.bkMode;
    dc->st.bkMode = TRANSPARENT;
    CRect r(pt.x, pt.y, pt.x + extent.cx, pt.y + extent.cy);
    if (nFlags & DSS_DISABLED) {
        dc->st.text = ::GetSysColor(COLOR_3DHILIGHT);
        CRect shifted = r;
        shifted.OffsetRect(1, 1);
        DrawText(lpszText, len, &shifted, fmt);
        dc->st.text = ::GetSysColor(COLOR_3DSHADOW);
    } else if ((nFlags & DSS_MONO) && hBrush) {
        COLORREF c = oldText;
        BrushColor(hBrush, &c);
        dc->st.text = c;
    }
    DrawText(lpszText, len, &r, fmt);
    dc->st.text = oldText;
    dc->st.bkMode = oldMode;
    return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen, CBrush* pBrush)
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
    mem.PatBlt(0, 0, size.cx, size.cy, WHITENESS);
    BOOL ok = lpDrawProc(mem.m_hDC, lData, 0, size.cx, size.cy);
    mem.SelectObject(old);
    if (ok)
        DrawState(pt, size, static_cast<HBITMAP>(bitmap.m_hObject), nFlags, hBrush);
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Paths

BOOL CDC::BeginPath()
{
    // Any path still held is discarded first.
    if (!AbortPath())
        return FALSE;
    D(m_hDC)->pathState = Dc::Open;
    return TRUE;
}

BOOL CDC::EndPath()
{
    Dc* dc = D(m_hDC);
    if (!dc || dc->pathState != Dc::Open)
        return FALSE;
    dc->pathState = Dc::Closed;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    dc->path.clear();
    dc->pathState = Dc::NoPath;
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    Dc* dc = D(m_hDC);
    if (!dc || dc->pathState != Dc::Open)
        return FALSE;
    PathClose(dc);
    return TRUE;
}

namespace {

bool TakePath(Dc* dc, QPainterPath& out)
{
    if (dc->pathState != Dc::Closed)
        return false;
    out = DevPath(dc, dc->path);
    dc->path.clear();
    dc->pathState = Dc::NoPath;
    return true;
}

// Strokes a taken path with the current pen, moved by the pen's inset.
void StrokeTakenPath(Dc* dc, QPainterPath path)
{
    PenInfo pi = CurrentPen(dc);
    double o = StrokeInset(pi);
    path.translate(o, o);
    StrokeDevPath(dc, path, pi);
}

}  // namespace

BOOL CDC::FillPath()
{
    Dc* dc = D(m_hDC);
    QPainterPath path;
    if (!dc || !TakePath(dc, path))
        return FALSE;
    // Open figures are closed for filling.
    FillDevPath(dc, path, CurrentBrush(dc));
    return TRUE;
}

BOOL CDC::StrokePath()
{
    Dc* dc = D(m_hDC);
    QPainterPath path;
    if (!dc || !TakePath(dc, path))
        return FALSE;
    StrokeTakenPath(dc, path);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    Dc* dc = D(m_hDC);
    QPainterPath path;
    if (!dc || !TakePath(dc, path))
        return FALSE;
    FillDevPath(dc, path, CurrentBrush(dc));
    QPainterPath closed;
    // Stroked as filled: every figure closed.
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        closed.addPolygon(poly);
        closed.closeSubpath();
    }
    StrokeTakenPath(dc, closed);
    return TRUE;
}

BOOL CDC::FlattenPath()
{
    Dc* dc = D(m_hDC);
    if (!dc || dc->pathState != Dc::Closed)
        return FALSE;
    std::vector<PathPoint> flat;
    for (size_t i = 0; i < dc->path.size(); ++i) {
        BYTE type = dc->path[i].type & ~PT_CLOSEFIGURE;
        if (type == PT_BEZIERTO && i + 2 < dc->path.size() && !flat.empty()) {
            QPainterPath seg;
            seg.moveTo(flat.back().p);
            seg.cubicTo(dc->path[i].p, dc->path[i + 1].p, dc->path[i + 2].p);
            QPolygonF poly = seg.toSubpathPolygons().value(0);
            for (int k = 1; k < poly.size(); ++k)
                flat.push_back({poly[k], PT_LINETO});
            if (dc->path[i + 2].type & PT_CLOSEFIGURE)
                flat.back().type |= PT_CLOSEFIGURE;
            i += 2;
        } else {
            flat.push_back(dc->path[i]);
        }
    }
    dc->path = std::move(flat);
    return TRUE;
}

BOOL CDC::WidenPath()
{
    Dc* dc = D(m_hDC);
    QPainterPath path;
    if (!dc || dc->pathState != Dc::Closed)
        return FALSE;
    PenInfo pi = CurrentPen(dc);
    QPainterPathStroker stroker;
    stroker.setWidth(pi.null ? 1 : pi.width / std::abs(ScaleX(dc)));
    QPainterPath logical;
    for (size_t i = 0; i < dc->path.size(); ++i) {
        BYTE type = dc->path[i].type & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO)
            logical.moveTo(dc->path[i].p);
        else if (type == PT_LINETO)
            logical.lineTo(dc->path[i].p);
        else if (i + 2 < dc->path.size()) {
            logical.cubicTo(dc->path[i].p, dc->path[i + 1].p, dc->path[i + 2].p);
            i += 2;
        }
        if (dc->path[i].type & PT_CLOSEFIGURE)
            logical.closeSubpath();
    }
    QPainterPath wide = stroker.createStroke(logical).simplified();
    dc->path.clear();
    PathAppend(dc, wide, true);
    return TRUE;
}

int CDC::GetPath(POINT* lpPoints, BYTE* lpTypes, int nCount) const
{
    Dc* dc = D(m_hDC);
    if (!dc || dc->pathState != Dc::Closed)
        return -1;
    int n = int(dc->path.size());
    if (nCount == 0)
        return n;
    if (nCount < n || !lpPoints || !lpTypes)
        return -1;
    for (int i = 0; i < n; ++i) {
        lpPoints[i] = POINT{LONG(std::lround(dc->path[size_t(i)].p.x())), LONG(std::lround(dc->path[size_t(i)].p.y()))};
        lpTypes[i] = dc->path[size_t(i)].type;
    }
    return n;
}

HRGN PathToRegion(HDC hdc)
{
    Dc* dc = D(hdc);
    QPainterPath path;
    if (!dc || !TakePath(dc, path))
        return nullptr;
    return NewRegion(QRegion(path.toFillPolygon().toPolygon(), path.fillRule()));
}

// ---------------------------------------------------------------------------------------------
// Printing

int CDC::StartDoc(DOCINFO* lpDocInfo)
{
    Dc* dc = D(m_hDC);
    if (!dc || dc->kind != DcKind::Printer || dc->infoOnly || dc->inDoc)
        return SP_ERROR;
    QPrinter* printer = dc->printer.get();
    if (lpDocInfo && lpDocInfo->lpszDocName)
        printer->setDocName(QString::fromUtf8(lpDocInfo->lpszDocName));
    if (lpDocInfo && lpDocInfo->lpszOutput && *lpDocInfo->lpszOutput) {
        // Printing into a file: PDF, whatever the printer.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromUtf8(lpDocInfo->lpszOutput));
    }
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty())
        return SP_ERROR;
    dc->outputFile = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
    if (!dc->ownPainter->begin(printer))
        return SP_ERROR;
    dc->painter = dc->ownPainter.get();
    dc->inDoc = true;
    dc->pagesStarted = 0;
    m_bPrinting = TRUE;
    static int jobs = 0;
    return ++jobs;
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO di{};
    di.cbSize = sizeof(DOCINFO);
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}

int CDC::StartPage()
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->inDoc || dc->inPage)
        return SP_ERROR;
    if (dc->pagesStarted > 0 && !dc->printer->newPage())
        return SP_ERROR;
    ++dc->pagesStarted;
    dc->inPage = true;
    return 1;
}

int CDC::EndPage()
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->inDoc || !dc->inPage)
        return SP_ERROR;
    dc->inPage = false;
    if (QueryAbort())
        return 1;
    AbortDoc();
    return SP_APPABORT;
}

int CDC::EndDoc()
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->inDoc)
        return SP_ERROR;
    dc->inDoc = dc->inPage = false;
    bool ok = dc->ownPainter->end();
    dc->painter = nullptr;
    return ok ? 1 : SP_ERROR;
}

int CDC::AbortDoc()
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->inDoc)
        return SP_ERROR;
    dc->inDoc = dc->inPage = false;
    dc->printer->abort();
    if (dc->ownPainter->isActive())
        dc->ownPainter->end();
    dc->painter = nullptr;
    // An abandoned document leaves no half-written file behind.
    if (!dc->outputFile.isEmpty())
        QFile::remove(dc->outputFile);
    return 1;
}

int CDC::SetAbortProc(ABORTPROC lpfn)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return SP_ERROR;
    dc->abortProc = lpfn;
    return 1;
}

BOOL CDC::QueryAbort() const
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->abortProc)
        return TRUE;
    return dc->abortProc(m_hDC, 0);
}

// ---------------------------------------------------------------------------------------------
// Recorded pictures

namespace {

CHandleSet<MetaPicture>& LivePictures()
{
    static auto* live = new CHandleSet<MetaPicture>;  // never destroyed, as LiveDCs
    return *live;
}

MetaPicture* PictureOf(const void* h)
{
    auto* m = static_cast<MetaPicture*>(const_cast<void*>(h));
    return h && LivePictures().count(m) ? m : nullptr;
}

void* ClosePicture(CDC* cdc)
{
    Dc* dc = D(cdc->m_hDC);
    if (!dc || dc->kind != DcKind::Metafile || !dc->meta)
        return nullptr;
    dc->ownPainter->end();
    dc->painter = nullptr;
    std::unique_ptr<MetaPicture> meta = std::move(dc->meta);
    if (!dc->metaHasFrame)
        meta->frame = meta->picture.boundingRect();
    meta->ppiX = dc->ppiX;
    meta->ppiY = dc->ppiY;
    cdc->DeleteDC();
    MetaPicture* raw = meta.release();
    LivePictures().insert(raw);
    return raw;
}

bool PlayPicture(Dc* dc, MetaPicture* m, const QRectF& target)
{
    QPainter* p = Painter(dc);
    if (!p || !m)
        return false;
    QRectF frame = m->frame;
    if (frame.width() <= 0 || frame.height() <= 0)
        return true;
    p->save();
    p->translate(target.left(), target.top());
    p->scale(target.width() / frame.width(), target.height() / frame.height());
    p->translate(-frame.left(), -frame.top());
    p->drawPicture(0, 0, m->picture);
    p->restore();
    return true;
}

}  // namespace

CMetaFileDC::~CMetaFileDC()
{
    if (Dc* dc = D(m_hDC); dc && dc->painter)
        dc->ownPainter->end();
}

BOOL CMetaFileDC::Create(LPCTSTR lpszFilename) { return CreateEnhanced(nullptr, lpszFilename, nullptr, nullptr); }

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCTSTR, const RECT* lpBounds, LPCTSTR)
{
    if (m_hDC)
        return FALSE;
    Dc* dc = NewDc(DcKind::Metafile);
    if (Dc* ref = pDCRef ? D(pDCRef->m_hDC) : nullptr) {
        dc->ppiX = ref->ppiX;
        dc->ppiY = ref->ppiY;
    }
    dc->meta = std::make_unique<MetaPicture>();
    if (lpBounds) {
        // The frame is in hundredths of a millimetre of the reference device.
        dc->metaHasFrame = true;
        double px = dc->ppiX / 2540.0, py = dc->ppiY / 2540.0;
        dc->meta->frame = QRectF(QPointF(lpBounds->left * px, lpBounds->top * py),
                                 QPointF(lpBounds->right * px, lpBounds->bottom * py))
                              .normalized();
        dc->width = int(std::clamp(std::ceil(dc->meta->frame.right()), 1.0, double(1 << 24)));
        dc->height = int(std::clamp(std::ceil(dc->meta->frame.bottom()), 1.0, double(1 << 24)));
    } else {
        dc->width = dc->height = 32767;
    }
    dc->ownPainter = std::make_unique<QPainter>();
    if (!dc->ownPainter->begin(&dc->meta->picture)) {
        FreeDc(dc);
        return FALSE;
    }
    dc->painter = dc->ownPainter.get();
    return Attach(H(dc));
}

HMETAFILE CMetaFileDC::Close() { return static_cast<HMETAFILE>(ClosePicture(this)); }
HENHMETAFILE CMetaFileDC::CloseEnhanced() { return static_cast<HENHMETAFILE>(ClosePicture(this)); }

BOOL CDC::PlayMetaFile(HMETAFILE hMF)
{
    Dc* dc = D(m_hDC);
    MetaPicture* m = PictureOf(hMF);
    if (!dc || !m)
        return FALSE;
    // A plain recorded picture plays in the context's current logical units.
    QRectF frame = m->frame;
    QRectF target = DevRect(dc, frame.left(), frame.top(), frame.right(), frame.bottom());
    return PlayPicture(dc, m, target);
}

BOOL CDC::PlayMetaFile(HENHMETAFILE hEnhMetaFile, const RECT* lpBounds)
{
    Dc* dc = D(m_hDC);
    MetaPicture* m = PictureOf(hEnhMetaFile);
    if (!dc || !m || !lpBounds)
        return FALSE;
    return PlayPicture(dc, m, DevRect(dc, lpBounds->left, lpBounds->top, lpBounds->right, lpBounds->bottom));
}

BOOL DeleteMetaFile(HMETAFILE hmf)
{
    MetaPicture* m = PictureOf(hmf);
    if (!m)
        return FALSE;
    LivePictures().erase(m);
    delete m;
    return TRUE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE hemf) { return DeleteMetaFile(reinterpret_cast<HMETAFILE>(hemf)); }

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE hemf, LPCTSTR)
{
    MetaPicture* m = PictureOf(hemf);
    if (!m)
        return nullptr;
    auto* copy = new MetaPicture(*m);
    LivePictures().insert(copy);
    return reinterpret_cast<HENHMETAFILE>(copy);
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hemf, const RECT* lprect)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc && dc->PlayMetaFile(hemf, lprect);
}

BOOL GetEnhMetaFileFrame(HENHMETAFILE hemf, RECT* lpFrame)
{
    MetaPicture* m = PictureOf(hemf);
    if (!m || !lpFrame)
        return FALSE;
    lpFrame->left = LONG(std::lround(m->frame.left() * 2540.0 / m->ppiX));
    lpFrame->top = LONG(std::lround(m->frame.top() * 2540.0 / m->ppiY));
    lpFrame->right = LONG(std::lround(m->frame.right() * 2540.0 / m->ppiX));
    lpFrame->bottom = LONG(std::lround(m->frame.bottom() * 2540.0 / m->ppiY));
    return TRUE;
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
    return StretchDIBits(hdc, xDest, yDest, int(w), int(h), xSrc, ySrc, int(w), int(h), lpvBits, lpbmi, ColorUse, SRCCOPY);
}

int GetDIBits(HDC, HBITMAP hbm, UINT start, UINT cLines, void* lpvBits, BITMAPINFO* lpbmi, UINT)
{
    GdiObj* bm = BitmapObj(hbm);
    if (!bm || !lpbmi)
        return 0;
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    const QImage& img = *bm->image;
    if (!lpvBits) {
        bool topDown = h.biHeight < 0;
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = img.width();
        h.biHeight = topDown ? -img.height() : img.height();
        h.biPlanes = 1;
        if (h.biBitCount != 24 && h.biBitCount != 32)
            h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(DibImageSize(h));
        return img.height();
    }
    if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth != img.width() ||
        std::abs(h.biHeight) != img.height() || h.biCompression != BI_RGB)
        return 0;
    bool topDown = h.biHeight < 0;
    size_t stride = ((size_t(img.width()) * h.biBitCount + 31) / 32) * 4;
    auto* out = static_cast<BYTE*>(lpvBits);
    UINT done = 0;
    for (UINT line = start; line < start + cLines && int(line) < img.height(); ++line, ++done) {
        // Line 0 is the bottom row of a bottom-up bitmap.
        int y = topDown ? int(line) : img.height() - 1 - int(line);
        const auto* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        BYTE* row = out + size_t(line - start) * stride;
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

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits, const BITMAPINFO* pbmi, UINT)
{
    if (!pbmih)
        return nullptr;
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
    img.fill(0);
    HBITMAP hbm = NewBitmap(img, 32);
    GdiObj* bm = BitmapObj(hbm);
    if (!bm)
        return nullptr;
    if (bm->image->format() != QImage::Format_ARGB32_Premultiplied)
        *bm->image = bm->image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (ppvBits)
        *ppvBits = bm->image->bits();
    return hbm;
}

// ---------------------------------------------------------------------------------------------
// Handle wrappers

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc && dc->GetTextMetrics(lptm);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR lpString, int c, SIZE* psizl)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !psizl)
        return FALSE;
    *psizl = dc->GetTextExtent(lpString, c);
    return TRUE;
}

int DrawText(HDC hdc, LPCTSTR lpchText, int cchText, RECT* lprc, UINT format)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->DrawText(lpchText, cchText, lprc, format) : 0;
}

BOOL TextOut(HDC hdc, int x, int y, LPCTSTR lpString, int c)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc && dc->TextOut(x, y, lpString, c);
}

int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    Dc* dc = D(hdc);
    if (!dc || !lprc)
        return 0;
    // A brush handle may also be a system colour index plus one, as window classes use.
    GdiObj* obj = ObjFromHandle(hbr);
    BrushInfo bi;
    if (!obj && reinterpret_cast<UINT_PTR>(hbr) >= 1 && reinterpret_cast<UINT_PTR>(hbr) <= COLOR_MENUBAR + 1)
        bi = BrushFromObj(dc, ObjFromHandle(GetSysColorBrush(int(reinterpret_cast<UINT_PTR>(hbr) - 1))));
    else
        bi = BrushFromObj(dc, obj);
    if (bi.null)
        return 0;
    QPainter* p = Painter(dc);
    if (!p)
        return 0;
    QRect r = DevRectI(dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (bi.hatched)
        p->fillRect(r, ToQColor(dc->st.bk));
    p->fillRect(r, bi.brush);
    return 1;
}

int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    if (!lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top)
        return 0;
    RECT sides[4] = {{lprc->left, lprc->top, lprc->right, lprc->top + 1},
                     {lprc->left, lprc->bottom - 1, lprc->right, lprc->bottom},
                     {lprc->left, lprc->top, lprc->left + 1, lprc->bottom},
                     {lprc->right - 1, lprc->top, lprc->right, lprc->bottom}};
    for (const RECT& r : sides)
        FillRect(hdc, &r, hbr);
    return 1;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc && dc->BitBlt(x, y, cx, cy, CDC::FromHandle(hdcSrc), x1, y1, rop);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop)
{
    CDC* dc = CDC::FromHandle(hdcDest);
    return dc && dc->StretchBlt(xDest, yDest, wDest, hDest, CDC::FromHandle(hdcSrc), xSrc, ySrc, wSrc, hSrc, rop);
}

int GetLayoutPPIX(const CDC* pDC)
{
    if (!pDC)
        return ScreenPPI();
    if (auto* o = dynamic_cast<const CDCWithPPIOverride*>(pDC))
        return o->m_nPPIX;
    return pDC->GetDeviceCaps(LOGPIXELSX);
}

int GetLayoutPPIY(const CDC* pDC)
{
    if (!pDC)
        return ScreenPPI();
    if (auto* o = dynamic_cast<const CDCWithPPIOverride*>(pDC))
        return o->m_nPPIY;
    return pDC->GetDeviceCaps(LOGPIXELSY);
}

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    long long v = static_cast<long long>(nNumber) * nNumerator;
    // Rounded half away from zero, as the classic call does.
    long long half = std::llabs(static_cast<long long>(nDenominator)) / 2;
    long long r = ((v < 0) != (nDenominator < 0)) ? (v - (v < 0 ? half : -half)) / nDenominator
                                                   : (v + (v < 0 ? -half : half)) / nDenominator;
    if (r > INT_MAX || r < INT_MIN)
        return -1;
    return int(r);
}

namespace pedivar::gdi {

bool DrawImageOnDC(HDC hdc, const QImage& image, const RECT& target)
{
    Dc* dc = D(hdc);
    if (!dc)
        return false;
    QPainter* p = Painter(dc);
    if (!p)
        return false;
    p->drawImage(DevRect(dc, target.left, target.top, target.right, target.bottom), image);
    return true;
}

}  // namespace pedivar::gdi

namespace pedivar::gdi {

void SetDcResolution(HDC hdc, int ppiX, int ppiY)
{
    if (Dc* dc = D(hdc); dc && ppiX > 0 && ppiY > 0) {
        dc->ppiX = ppiX;
        dc->ppiY = ppiY;
    }
}

}  // namespace pedivar::gdi

// Inside of the device contexts, shared by the DC*.cpp sources only: the record behind a
// context handle and the helpers that they all draw with.
//
// All geometry is mapped to device pixels and drawn with the painter's own transform left at
// the device's, so that the classic pixel rules (right and bottom edges excluded, one-pixel
// cosmetic pens, last point of a line left out) hold whatever the mapping mode.
//
// DC.cpp holds the contexts, their painter, pens and brushes, creation and attributes;
// DCMapping.cpp mapping modes; DCRegions.cpp clipping and painted regions; DCShapes.cpp lines,
// curves, shapes and pixels; DCBitmaps.cpp blits, DIBs and DrawState; DCText.cpp text and
// DrawText; DCPaths.cpp paths; DCPrinting.cpp documents and pages; MetaFileDC.cpp recorded
// pictures.
#pragma once

#include "platform/base/TempFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiPrivate.h"

#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QRegion>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>

namespace pvgdi {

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
    QRectF frame;              // device pixels of the recording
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
    // Printing into a file: the file named, the new file beside it that the document is
    // written into and that takes its place when the document ends, and why the last start or
    // end failed.
    CString outputTarget;
    std::unique_ptr<CSaveTempFile> outputFile;
    CString docError;
    CDC* owner = nullptr;
    std::unique_ptr<CDC> temp;
    // Runs once before the first drawing or reading of pixels (see SetFirstUseHook).
    std::function<void(QPainter*)> firstUse;
};

// ---- Contexts (DC.cpp) ----
// The context of a handle; null for anything that is not a live context.
Dc* D(HDC h);
inline HDC H(Dc* dc)
{
    return reinterpret_cast<HDC>(dc);
}
void Retain(DcState& s);
void Drop(DcState& s);
Dc* NewDc(DcKind kind);
void EndPainter(Dc* dc);
// Memory contexts paint on their selected bitmap.
void BeginOnBitmap(Dc* dc);
void FreeDc(Dc* dc);

// ---- Mapping (DCMapping.cpp) ----
inline double ScaleX(const Dc* dc)
{
    return double(dc->st.vExt.cx) / dc->st.wExt.cx;
}
inline double ScaleY(const Dc* dc)
{
    return double(dc->st.vExt.cy) / dc->st.wExt.cy;
}
inline bool IsIdentityScale(const Dc* dc)
{
    return dc->st.vExt.cx == dc->st.wExt.cx && dc->st.vExt.cy == dc->st.wExt.cy;
}

inline QPointF ToDev(const Dc* dc, double x, double y)
{
    return QPointF((x - dc->st.wOrg.x) * ScaleX(dc) + dc->st.vOrg.x, (y - dc->st.wOrg.y) * ScaleY(dc) + dc->st.vOrg.y);
}
inline QPointF ToDev(const Dc* dc, QPointF p)
{
    return ToDev(dc, p.x(), p.y());
}
inline QPointF ToLog(const Dc* dc, double x, double y)
{
    return QPointF((x - dc->st.vOrg.x) / ScaleX(dc) + dc->st.wOrg.x, (y - dc->st.vOrg.y) / ScaleY(dc) + dc->st.wOrg.y);
}

// Device points a recorded picture may put anywhere become ints only within the drawing range
// (kDeviceLimit): the pixel that holds the point, the point rounded, and a rectangle cut to the
// range (whose toRect and toAlignedRect are then ints as they are).
inline QPoint DevPixel(QPointF d)
{
    return QPoint(FloorToDevice(d.x()), FloorToDevice(d.y()));
}
inline QPoint DevPoint(QPointF d)
{
    return QPoint(RoundToDevice(d.x()), RoundToDevice(d.y()));
}
inline QRectF InDeviceRange(const QRectF& r)
{
    constexpr double l = double(kDeviceLimit);
    return r.intersected(QRectF(-l, -l, 2 * l, 2 * l));
}

// A logical rectangle as device pixels, normalised.
inline QRectF DevRect(const Dc* dc, double l, double t, double r, double b)
{
    return QRectF(ToDev(dc, l, t), ToDev(dc, r, b)).normalized();
}

QRect DevRectI(const Dc* dc, double l, double t, double r, double b);
// The viewport, window and brush origins change alike: the old origin is given back.
CPoint ExchangeOrigin(Dc* dc, POINT DcState::*origin, int x, int y);

// ---- Painter set-up (DC.cpp) ----
void FirstUse(Dc* dc);
QPainter* Painter(Dc* dc);
bool IsRaster(const Dc* dc);
// Raster operations leave the alpha byte of opaque images alone; keep it opaque.
void RestoreOpaque(Dc* dc, const QRect& area);

// ---- Pens and brushes (DC.cpp) ----
struct PenInfo {
    bool null = true;
    QPen pen;
    QColor colour;
    bool cosmetic = true;
    bool styled = false;
    bool insideFrame = false;
    double width = 1;  // device pixels
};

PenInfo CurrentPen(const Dc* dc);

struct BrushInfo {
    bool null = true;
    QBrush brush;
    bool hatched = false;
};

BrushInfo BrushFromObj(const Dc* dc, GdiObj* obj);
BrushInfo CurrentBrush(const Dc* dc);
// Fills a device-space path with a brush, honouring the mix mode and, for hatches, an
// opaque background.
void FillDevPath(Dc* dc, const QPainterPath& path, const BrushInfo& bi);
void StrokeDevPath(Dc* dc, const QPainterPath& path, const PenInfo& pi);
// Open strokes run along the integer coordinates: a one-pixel flat-capped line then covers
// its first point and leaves out its last, as the classic rules have it.
inline double StrokeInset(const PenInfo&)
{
    return 0.0;
}

// ---- Paths being recorded (DCPaths.cpp) ----
inline bool Recording(const Dc* dc)
{
    return dc->pathState == Dc::Open;
}
void PathMoveTo(Dc* dc, QPointF p);
void PathLineTo(Dc* dc, QPointF p);
void PathClose(Dc* dc);
// Records the points as one figure of straight lines.
void PathPolyline(Dc* dc, const POINT* pts, int n);
// Appends a path built in logical units (from Qt's elements) as figures.
void PathAppend(Dc* dc, const QPainterPath& qp, bool closeFigures);
// The recorded path in device pixels.
QPainterPath DevPath(const Dc* dc, const std::vector<PathPoint>& pts);

// ---- Clipping (DCRegions.cpp) ----
int CombineClip(Dc* dc, const QRegion& region, int mode);

}  // namespace pvgdi

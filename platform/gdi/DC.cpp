// Device contexts over QPainter: the record behind each handle and its lifetime, the painter
// it draws with (set up afresh for every call), the current pen and brush as Qt's, the
// contexts that the window layer and the printing code make, creation, selection and saved
// states, and CDC's object and attribute members. The drawing calls are in the other DC*.cpp
// files (see DCPrivate.h for the map).
#include "platform/base/HandleSet.h"
#include "platform/gdi/DCPrivate.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>

// Gives the shared bitmap that InitState puts into every new memory context.
HBITMAP DefaultMonoBitmap();

namespace pvgdi {

namespace {

// Never destroyed, so that contexts owned by static objects are still found when those are
// destroyed at exit.
CHandleSet<Dc>& LiveDCs()
{
    // Created on the first call, so the set is ready even for a context made while other static
    // objects are still being constructed.
    static auto* live = new CHandleSet<Dc>;
    return *live;
}

// Gives a new context its stock objects. The kind must be set beforehand, since it decides whether
// there is a bitmap: only memory contexts have one. The closing Retain takes the references that
// FreeDc gives back through Drop.
void InitState(Dc* dc)
{
    dc->st.pen = GetStockObject(BLACK_PEN);
    dc->st.brush = GetStockObject(WHITE_BRUSH);
    dc->st.font = GetStockObject(SYSTEM_FONT);
    dc->st.palette = GetStockObject(DEFAULT_PALETTE);
    dc->st.bitmap = dc->kind == DcKind::Memory ? static_cast<HGDIOBJ>(DefaultMonoBitmap()) : nullptr;
    Retain(dc->st);
}

// The drawing modes change alike: the old mode is given back, or 0 without a context or for
// a mode that is not valid (nothing changes then).
int ExchangeMode(Dc* dc, int DcState::*mode, int value, bool valid)
{
    // The caller names the field through a member pointer and works out whether the value is
    // valid; this check comes before any write.
    if (!dc || !valid)
        return 0;
    int old = dc->st.*mode;
    dc->st.*mode = value;
    return old;
}

// Applies the mix mode; false when nothing should be drawn at all.
bool ApplyRop2(Dc* dc, QPainter* p, QColor& colour)
{
    // Call this after Painter(), which has just reset the composition mode to SourceOver. The
    // black and white modes only replace the colour, while the boolean ones change the painter's
    // mode.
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
    // Qt's raster operations need the raster engine. On other devices a boolean mode falls back to
    // plain drawing in the given colour, except R2_NOT: it depends on the destination alone, has
    // no colour to fall back on, and so draws nothing.
    if (rop == R2_COPYPEN || !IsRaster(dc))
        return rop != R2_NOT || IsRaster(dc);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // Each case pairs a mode with the same boolean function of pen (source) and destination. With
    // R2_XORPEN, for instance, drawing the same shape twice brings the old colours back.
    switch (rop) {
    case R2_NOTMERGEPEN:
        mode = QPainter::RasterOp_NotSourceAndNotDestination;
        break;
    case R2_MASKNOTPEN:
        mode = QPainter::RasterOp_NotSourceAndDestination;
        break;
    case R2_NOTCOPYPEN:
        mode = QPainter::RasterOp_NotSource;
        break;
    case R2_MASKPENNOT:
        mode = QPainter::RasterOp_SourceAndNotDestination;
        break;
    case R2_NOT:
        mode = QPainter::RasterOp_NotDestination;
        break;
    case R2_XORPEN:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case R2_NOTMASKPEN:
        mode = QPainter::RasterOp_NotSourceOrNotDestination;
        break;
    case R2_MASKPEN:
        mode = QPainter::RasterOp_SourceAndDestination;
        break;
    case R2_NOTXORPEN:
        mode = QPainter::RasterOp_NotSourceXorDestination;
        break;
    case R2_MERGENOTPEN:
        mode = QPainter::RasterOp_NotSourceOrDestination;
        break;
    case R2_MERGEPENNOT:
        mode = QPainter::RasterOp_SourceOrNotDestination;
        break;
    case R2_MERGEPEN:
        mode = QPainter::RasterOp_SourceOrDestination;
        break;
    // An unlisted value leaves SourceOver in place, so the shape is drawn plainly.
    default:
        break;
    }
    // The mode stays on the painter until the next Painter() call resets it. FillDevPath and
    // StrokeDevPath read it back to see whether the alpha bytes need repair.
    p->setCompositionMode(mode);
    return true;
}

QImage PatternImage(const Dc* dc, GdiObj* bm)
{
    // A deep copy, so the recolouring below leaves the pixels of the bitmap itself alone and can
    // differ from one context to the next.
    QImage img = bm->image->copy();
    if (bm->bitsPerPixel == 1) {
        // Two-colour patterns draw their black pixels in the text colour and their white
        // ones in the background colour.
        QRgb fg = ToQColor(dc->st.text).rgb(), bg = ToQColor(dc->st.bk).rgb();
        for (int y = 0; y < img.height(); ++y) {
            // The row is read as 32-bit pixels, so the image must be held in such a format even
            // when the bitmap counts as having one bit per pixel.
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            // The grey level decides, with the limit at 128: a pixel of grey 200 takes the
            // background colour, one of grey 90 the text colour.
            for (int x = 0; x < img.width(); ++x)
                row[x] = qGray(row[x]) >= 128 ? bg : fg;
        }
    }
    return img;
}

}  // namespace

// Turns a handle into its record. The handle is the record's address, but it is looked up in the
// set of live contexts before anything reads through it, so null or the handle of a deleted
// context gives nullptr.
Dc* D(HDC h)
{
    auto* dc = reinterpret_cast<Dc*>(h);
    return h && LiveDCs().count(dc) ? dc : nullptr;
}

void Retain(DcState& s)
{
    // Each DcState, current or saved, holds its own reference to each of its objects. Every Retain
    // therefore needs one matching Drop.
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap, s.palette})
        AddRef(h);
}

void Drop(DcState& s)
{
    // The handles stay in the structure, though the references are gone; the state must then be
    // overwritten or discarded, not dropped a second time.
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap, s.palette})
        Release(h);
}

Dc* NewDc(DcKind kind)
{
    // Comes first because the screen's resolution and the stock objects asked for below rely on
    // Qt's application object.
    EnsureGuiApplication();
    auto* dc = new Dc;
    // Must be set before InitState, which chooses the initial bitmap by it.
    dc->kind = kind;
    dc->ppiX = dc->ppiY = ScreenPPI();
    InitState(dc);
    // From here on D() accepts the handle. The caller still has to supply what the kind needs:
    // painter, image, printer or size.
    LiveDCs().insert(dc);
    return dc;
}

void EndPainter(Dc* dc)
{
    // Ends only a painter that the context owns. A borrowed one, as in a Painter context, is
    // neither ended nor forgotten, so FreeDc can still restore it.
    if (dc->ownPainter && dc->ownPainter->isActive())
        dc->ownPainter->end();
    if (dc->ownPainter)
        dc->painter = nullptr;
}

// Memory contexts paint on their selected bitmap.
void BeginOnBitmap(Dc* dc)
{
    // The painter must let go of the former image first; an active QPainter cannot begin on
    // another device.
    EndPainter(dc);
    GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap));
    dc->image = bm ? bm->image.get() : nullptr;
    // The size reported while there is nothing to paint on, as for a context that still has its
    // initial bitmap.
    dc->width = dc->height = 1;
    // The shared initial bitmap is never painted on: contexts would fight over it.
    if (!dc->image || bm->stock) {
        // With neither image nor painter, Painter() returns null and drawing calls do nothing.
        dc->image = nullptr;
        return;
    }
    dc->width = dc->image->width();
    dc->height = dc->image->height();
    if (!dc->ownPainter)
        dc->ownPainter = std::make_unique<QPainter>();
    // If begin fails, dc->painter stays null and drawing is skipped in the same way.
    if (dc->ownPainter->begin(dc->image))
        dc->painter = dc->ownPainter.get();
}

void FreeDc(Dc* dc)
{
    // Taken out of the set first, so that D() no longer finds this context while it is being
    // dismantled.
    LiveDCs().erase(dc);
    // A document still open is cancelled before the painter ends, because ending the painter would
    // complete the print job.
    if (dc->printer && dc->inDoc)
        dc->printer->abort();
    EndPainter(dc);
    // Pairs with the save() in CreatePainterDC: the lender gets its painter back with its own
    // transform, clip and pens.
    if (dc->kind == DcKind::Painter && dc->painter)
        dc->painter->restore();
    // Done while the state still holds its reference to the bitmap, so before Drop. Only memory
    // contexts count their selection, and once the count is back at zero another one can select
    // the bitmap.
    if (GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap)); bm && dc->kind == DcKind::Memory)
        --bm->selectedIn;
    Drop(dc->st);
    // Levels saved and never restored hold references of their own.
    for (auto& s : dc->saved)
        Drop(s);
    // The temporary CDC is destroyed along with the record. Its handle is cleared first so that
    // its destructor does not try to delete the context again.
    if (dc->temp)
        dc->temp->m_hDC = dc->temp->m_hAttribDC = nullptr;
    // An attached CDC lives on after its context; with its handle null, its later calls find no
    // context.
    if (dc->owner)
        dc->owner->m_hDC = dc->owner->m_hAttribDC = nullptr;
    delete dc;
}

void FirstUse(Dc* dc)
{
    if (!dc || !dc->firstUse)
        return;
    // The hook is moved out and cleared before it runs, so it fires once at most. It may also draw
    // through this context without being entered again from Painter(). If the painter is not
    // active, the hook is dropped without being called.
    auto hook = std::move(dc->firstUse);
    dc->firstUse = nullptr;
    if (dc->painter && dc->painter->isActive())
        hook(dc->painter);
}

QPainter* Painter(Dc* dc)
{
    // Gives the painter ready for one drawing call, or null when there is nothing to draw on. The
    // hook runs before the set-up, so whatever it changes on the painter is overridden below. dc
    // must not be null.
    FirstUse(dc);
    if (!dc->painter || !dc->painter->isActive())
        return nullptr;
    QPainter* p = dc->painter;
    // Set before the clip, since QPainter reads a clip region in the coordinates of the current
    // transform. Only the base transform is used here, so the paths drawn must already be in
    // device units.
    p->setWorldTransform(dc->baseTransform);
    // The clip selected by the program can only narrow the one the painter came with, never widen
    // it. With neither present, clipping is switched off, which also removes one left by an
    // earlier call.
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
    // Clears the mix mode that ApplyRop2 may have left behind in the previous drawing call.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setOpacity(1.0);
    return p;
}

bool IsRaster(const Dc* dc)
{
    // True only for painting on a known image with Qt's raster engine, the one case in which the
    // boolean mix modes are used.
    return dc->image && dc->painter && dc->painter->paintEngine() &&
           dc->painter->paintEngine()->type() == QPaintEngine::Raster;
}

// Raster operations leave the alpha byte of opaque images alone; keep it opaque.
void RestoreOpaque(Dc* dc, const QRect& area)
{
    // Images in other formats are left alone, as their alpha byte may hold real transparency.
    if (!dc->image || dc->image->format() != QImage::Format_RGB32)
        return;
    // Cut to the image, so scanLine is never asked for a row outside it. An empty area has its
    // bottom above its top, and the loops do not run.
    QRect r = area.intersected(dc->image->rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(dc->image->scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            row[x] |= 0xFF000000u;
    }
}

PenInfo CurrentPen(const Dc* dc)
{
    // Returned as it is when there is no pen, the object is of another kind or the style is
    // PS_NULL; StrokeDevPath skips a pen still marked null.
    PenInfo pi;
    GdiObj* obj = ObjFromHandle(dc->st.pen);
    if (!obj || obj->kind != ObjKind::Pen)
        return pi;
    const LOGPEN& lp = obj->pen;
    UINT style = lp.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL)
        return pi;
    pi.null = false;
    // The stock DC_PEN takes its colour from the context, as set by SetDCPenColor, instead of from
    // the pen itself.
    pi.colour = ToQColor(dc->st.pen == GetStockObject(DC_PEN) ? dc->st.dcPen : lp.lopnColor);
    // Widths from damaged pictures are kept within what a page can show.
    double w = std::min(lp.lopnWidth.x * std::abs(ScaleX(dc)), 32000.0);
    // A logical width of 0 or 1 is one pixel at any scale. Others are scaled: width 3 at scale 2
    // gives 6 pixels, while width 5 at scale 0.1 gives 0.5 and so counts as one pixel too.
    pi.cosmetic = lp.lopnWidth.x <= 1 || w <= 1.0;
    pi.width = pi.cosmetic ? 1 : w;
    pi.insideFrame = style == PS_INSIDEFRAME;
    QPen pen(pi.colour);
    if (pi.cosmetic) {
        pen.setWidth(1);
        // Keeps the line one pixel wide even if the base transform scales.
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        // Lengths in turn of dash and gap, in units of the pen's width, here one pixel. They come
        // out exactly only with the flat caps set above, since other caps would lengthen each dash
        // into the gap.
        QList<qreal> dashes;
        switch (style) {
        case PS_DASH:
            dashes = {18, 6};
            break;
        case PS_DOT:
            dashes = {3, 3};
            break;
        case PS_DASHDOT:
            dashes = {9, 6, 3, 6};
            break;
        case PS_DASHDOTDOT:
            dashes = {9, 3, 3, 3, 3, 3};
            break;
        default:
            break;
        }
        // The styled flag tells StrokeDevPath that there are gaps to paint in opaque mode. It is
        // set only for thin pens; wider ones are drawn solid whatever their dash style.
        if (!dashes.isEmpty()) {
            pen.setDashPattern(dashes);
            pi.styled = true;
        }
    } else {
        pen.setWidthF(w);
        // Caps and joins are read for wide pens alone; any value other than the ones tested gives
        // round.
        UINT cap = lp.lopnStyle & PS_ENDCAP_MASK, join = lp.lopnStyle & PS_JOIN_MASK;
        pen.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
    }
    pi.pen = pen;
    return pi;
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
        // As with DC_PEN, the stock DC_BRUSH stands for a colour kept in the context's state.
        bi.brush =
            QBrush(ToQColor(static_cast<HGDIOBJ>(obj) == GetStockObject(DC_BRUSH) ? dc->st.dcBrush : lb.lbColor));
        break;
    case BS_HATCHED: {
        static const Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        bi.null = false;
        bi.hatched = true;
        // The hatch number indexes the table above and is held to its last entry, so 5 and
        // anything larger give the diagonal cross.
        bi.brush = QBrush(ToQColor(lb.lbColor), styles[std::min<UINT_PTR>(lb.lbHatch, 5)]);
        break;
    }
    case BS_PATTERN:
        // Without a bitmap behind it the brush stays null and nothing is filled. The image is
        // built on each call, so a two-colour pattern follows the text and background colours in
        // force now.
        if (GdiObj* bm = BitmapObj(obj->patternBitmap)) {
            bi.null = false;
            bi.brush = QBrush(PatternImage(dc, bm));
        }
        break;
    default:
        break;
    }
    // Shifts where the pattern starts: with an origin of (3, 0) each tile or hatch line lies 3
    // pixels further right.
    if (!bi.null && (dc->st.brushOrg.x || dc->st.brushOrg.y))
        bi.brush.setTransform(QTransform::fromTranslate(dc->st.brushOrg.x, dc->st.brushOrg.y));
    return bi;
}

BrushInfo CurrentBrush(const Dc* dc)
{
    return BrushFromObj(dc, ObjFromHandle(dc->st.brush));
}

// Fills a device-space path with a brush, honouring the mix mode and, for hatches, an
// opaque background.
void FillDevPath(Dc* dc, const QPainterPath& path, const BrushInfo& bi)
{
    if (bi.null)
        return;
    // The painter comes first and the mix mode after it, since Painter() resets the composition
    // mode.
    QPainter* p = Painter(dc);
    if (!p)
        return;
    QBrush brush = bi.brush;
    QColor colour = brush.color();
    if (!ApplyRop2(dc, p, colour))
        return;
    // Only solid and hatched brushes have a colour that the mix mode can replace; a bitmap pattern
    // keeps its own pixels.
    if (brush.style() == Qt::SolidPattern || bi.hatched)
        brush.setColor(colour);
    // Qt leaves the space between hatch lines untouched, so in opaque mode the whole path is first
    // filled with the background colour.
    if (bi.hatched && dc->st.bkMode == OPAQUE) {
        QPainter::CompositionMode mode = p->compositionMode();
        p->fillPath(path, ToQColor(dc->st.bk));
        p->setCompositionMode(mode);
    }
    p->fillPath(path, brush);
    // SourceOver keeps an opaque image opaque, so the pixels are gone over only after a boolean
    // mode.
    if (p->compositionMode() != QPainter::CompositionMode_SourceOver)
        RestoreOpaque(dc, InDeviceRange(path.boundingRect()).toAlignedRect());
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
    // In opaque mode a solid line in the background colour goes under the dashed one and shows
    // through its gaps. It copies the pen, so both lines have the same width.
    if (pi.styled && dc->st.bkMode == OPAQUE) {
        QPen gap = pen;
        gap.setStyle(Qt::SolidLine);
        gap.setColor(ToQColor(dc->st.bk));
        p->strokePath(path, gap);
    }
    p->strokePath(path, pen);
    if (p->compositionMode() != QPainter::CompositionMode_SourceOver) {
        // A stroke reaches beyond the path's own bounds by about half the pen's width, so the area
        // is widened: a width of 6 adds 7 pixels on each side.
        const int margin = RoundToDevice(pi.width) + 1;
        RestoreOpaque(dc,
                      InDeviceRange(path.boundingRect()).toAlignedRect().adjusted(-margin, -margin, margin, margin));
    }
}

// ---------------------------------------------------------------------------------------------
// Entry points for the window layer and the printing code.

HDC CreatePainterDC(QPainter* painter, int width, int height)
{
    // The painter is borrowed and must already be active. The context never ends it, so the lender
    // has to release the context before ending the painter.
    if (!painter || !painter->isActive())
        return nullptr;
    Dc* dc = NewDc(DcKind::Painter);
    dc->painter = painter;
    // Undone by the restore() in FreeDc. The transform and clip read next are the base that
    // Painter() sets again before every drawing call.
    painter->save();
    dc->baseTransform = painter->worldTransform();
    dc->baseClipped = painter->hasClipping();
    if (dc->baseClipped)
        dc->baseClip = painter->clipRegion();
    dc->width = std::max(1, width);
    dc->height = std::max(1, height);
    QPaintDevice* dev = painter->device();
    // The device type makes the cast valid. Knowing the image is what allows the boolean mix modes
    // on a borrowed painter.
    if (dev && dev->devType() == QInternal::Image)
        dc->image = static_cast<QImage*>(dev);
    return H(dc);
}

void SetFirstUseHook(HDC hdc, std::function<void(QPainter*)> hook)
{
    // Replaces a hook set earlier. It runs just before the first drawing, so a context that is
    // never drawn on never calls it.
    if (Dc* dc = D(hdc))
        dc->firstUse = std::move(hook);
}

HDC CreateImageDC(QImage* image)
{
    if (!image || image->isNull())
        return nullptr;
    Dc* dc = NewDc(DcKind::Image);
    // Only the pointer is kept: the image belongs to the caller and must outlive the context.
    dc->image = image;
    dc->width = image->width();
    dc->height = image->height();
    dc->ownPainter = std::make_unique<QPainter>();
    // If the painter cannot begin, the handle is still returned and answers questions about size,
    // but draws nothing.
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
    // CreateDC passes its new printer straight in, so a null one becomes a null handle there as
    // well.
    if (!printer)
        return nullptr;
    Dc* dc = NewDc(DcKind::Printer);
    dc->printer = std::move(printer);
    dc->infoOnly = informationOnly;
    // Replaces the screen's resolution that NewDc filled in; sizes in millimetres are worked out
    // from it.
    dc->ppiX = dc->ppiY = dc->printer->resolution();
    QRectF page = dc->printer->pageRect(QPrinter::DevicePixel);
    dc->width = int(std::lround(page.width()));
    dc->height = int(std::lround(page.height()));
    // The painter is made but not begun, and dc->painter stays unset. Until printing starts it,
    // Painter() gives null.
    dc->ownPainter = std::make_unique<QPainter>();
    return H(dc);
}

QPrinter* PrinterOfDC(HDC hdc)
{
    // The context keeps the printer; the pointer is valid only while the context lives. Other
    // kinds of context have no printer and give null.
    Dc* dc = D(hdc);
    return dc ? dc->printer.get() : nullptr;
}

void SetDcResolution(HDC hdc, int ppiX, int ppiY)
{
    // Zero or negative values are ignored, because GetDeviceCaps divides by the resolution.
    if (Dc* dc = D(hdc); dc && ppiX > 0 && ppiY > 0) {
        dc->ppiX = ppiX;
        dc->ppiY = ppiY;
    }
}

}  // namespace pvgdi

using namespace pvgdi;

// ---------------------------------------------------------------------------------------------
// Creation

HDC CreateDC(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR, const DEVMODE* lpInitData)
{
    // A display context is asked for either by the driver name "DISPLAY" or by giving neither
    // driver nor device; anything else is taken as a printer.
    bool display = (lpszDriver && std::strcmp(lpszDriver, "DISPLAY") == 0) || (!lpszDevice && lpszDriver == nullptr);
    if (display) {
        Dc* dc = NewDc(DcKind::Display);
        // A single pixel is enough to have an active painter behind the context, while the width
        // and height below report the whole screen.
        dc->ownImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        dc->ownImage->fill(Qt::white);
        dc->image = dc->ownImage.get();
        dc->ownPainter = std::make_unique<QPainter>();
        if (dc->ownPainter->begin(dc->image))
            dc->painter = dc->ownPainter.get();
        // The screen's size, for callers that ask it of a display context.
        QScreen* screen = QGuiApplication::primaryScreen();
        // Without a screen, 1920 by 1080 is reported, so callers that divide by the size never
        // meet zero.
        dc->width = screen ? std::max(1, screen->size().width()) : 1920;
        dc->height = screen ? std::max(1, screen->size().height()) : 1080;
        return H(dc);
    }
    // Needed here because the printer is made before MakePrinterDC reaches NewDc, which would
    // otherwise be the first to do it.
    EnsureGuiApplication();
    return MakePrinterDC(CreatePrinterForDevice(lpszDevice, lpInitData), false);
}

HDC CreateIC(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszOutput, const DEVMODE* lpInitData)
{
    HDC h = CreateDC(lpszDriver, lpszDevice, lpszOutput, lpInitData);
    // A failed creation gives a null handle, which D() turns away, and null is then returned.
    if (Dc* dc = D(h))
        dc->infoOnly = true;
    return h;
}

HDC CreateCompatibleDC(HDC hdc)
{
    // A null or dead hdc is no error: the new context then keeps the screen's resolution.
    Dc* dc = NewDc(DcKind::Memory);
    if (Dc* ref = D(hdc)) {
        dc->ppiX = ref->ppiX;
        dc->ppiY = ref->ppiY;
    }
    // InitState took a reference to the initial bitmap but did not count the selection. Counting
    // it here balances the decrement in SelectObject or FreeDc.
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
    case ObjKind::Pen:
        slot = &dc->st.pen;
        break;
    case ObjKind::Brush:
        slot = &dc->st.brush;
        break;
    case ObjKind::Font:
        slot = &dc->st.font;
        break;
    case ObjKind::Palette:
        slot = &dc->st.palette;
        break;
    case ObjKind::Region: {
        // A region becomes the clip and takes no slot. What comes back is SelectClipRgn's result
        // code cast to a handle, so it must not be selected again or deleted.
        int r = SelectClipRgn(hdc, static_cast<HRGN>(hObject));
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    case ObjKind::Bitmap: {
        if (dc->kind != DcKind::Memory)
            return nullptr;
        // Without this early return, the next test would refuse the bitmap, since this context's
        // own selection already counts.
        if (hObject == dc->st.bitmap)
            return hObject;
        // A bitmap can be selected into one memory context at a time.
        if (obj->selectedIn > 0 && !obj->stock)
            return nullptr;
        // Stock bitmaps are exempt from the test above, because the initial one is selected in
        // many memory contexts at once.
        HGDIOBJ old = dc->st.bitmap;
        // The painter must stop before the old bitmap is released, as that may free the image it
        // is painting on.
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
    // The new object is held before the old one is released. In the other order, selecting the
    // object that is already selected could destroy it in between.
    AddRef(hObject);
    *slot = hObject;
    Release(old);
    // The context may have held the last reference to the old object. The lookup then fails, and
    // null is returned instead of a dead handle.
    return ObjFromHandle(old) ? old : nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT uObjectType)
{
    // The handle given back is borrowed: no reference is added for the caller. Asking for the
    // bitmap gives null for contexts other than memory ones.
    Dc* dc = D(hdc);
    if (!dc)
        return nullptr;
    switch (uObjectType) {
    case OBJ_PEN:
        return dc->st.pen;
    case OBJ_BRUSH:
        return dc->st.brush;
    case OBJ_FONT:
        return dc->st.font;
    case OBJ_BITMAP:
        return dc->st.bitmap;
    case OBJ_PAL:
        return dc->st.palette;
    default:
        return nullptr;
    }
}

int GetDeviceCaps(HDC hdc, int nIndex)
{
    Dc* dc = D(hdc);
    if (!dc)
        return 0;
    bool printer = dc->kind == DcKind::Printer;
    QRectF paper, page;
    // A Printer context always has a printer, as MakePrinterDC refuses a null one. For other kinds
    // the two rectangles stay empty and unused.
    if (printer) {
        paper = dc->printer->paperRect(QPrinter::DevicePixel);
        page = dc->printer->pageRect(QPrinter::DevicePixel);
    }
    switch (nIndex) {
    case DRIVERVERSION:
        return 0x400;
    case TECHNOLOGY:
        return printer ? DT_RASPRINTER : dc->kind == DcKind::Metafile ? DT_METAFILE : DT_RASDISPLAY;
    case HORZRES:
        // The printer is asked afresh, so a changed page layout shows at once; for the others, the
        // size stored in the context counts.
        return printer ? int(std::lround(page.width())) : dc->width;
    case VERTRES:
        return printer ? int(std::lround(page.height())) : dc->height;
    case HORZSIZE:
        // Pixels to millimetres, at 25.4 mm to the inch: 1920 pixels at 96 per inch give 508.
        return int(std::lround((printer ? page.width() : dc->width) * 25.4 / dc->ppiX));
    case VERTSIZE:
        return int(std::lround((printer ? page.height() : dc->height) * 25.4 / dc->ppiY));
    case LOGPIXELSX:
        return dc->ppiX;
    case LOGPIXELSY:
        return dc->ppiY;
    case BITSPIXEL: {
        // For a printer the depth follows its colour mode. Elsewhere it is 32, unless a one-bit
        // bitmap is selected.
        if (printer)
            return dc->printer->colorMode() == QPrinter::Color ? 24 : 1;
        GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap));
        return bm && bm->bitsPerPixel == 1 ? 1 : 32;
    }
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        return -1;
    case NUMFONTS:
        return 0;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        // The diagonal of the two aspects above: 36 times the square root of 2, rounded.
        return 51;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS:
        return 0xFF;
    case TEXTCAPS:
        return 0x7FFF;
    case CLIPCAPS:
        return 1;
    case RASTERCAPS:
        // Flood filling is offered on all but printers.
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (printer ? 0 : RC_FLOODFILL);
    case PHYSICALWIDTH:
        return printer ? int(std::lround(paper.width())) : 0;
    case PHYSICALHEIGHT:
        return printer ? int(std::lround(paper.height())) : 0;
    case PHYSICALOFFSETX:
        // The distance from the paper's edge to the printable area: with paper starting at 0 and
        // the page at 100, the offset is 100. Contexts that are not printers have no paper and
        // give 0.
        return printer ? int(std::lround(page.left() - paper.left())) : 0;
    case PHYSICALOFFSETY:
        return printer ? int(std::lround(page.top() - paper.top())) : 0;
    case SCALINGFACTORX:
    case SCALINGFACTORY:
        return 0;
    default:
        return 0;
    }
}

int SaveDC(HDC hdc)
{
    Dc* dc = D(hdc);
    if (!dc)
        return 0;
    // The whole state is copied, and the copy takes references of its own, so the objects in it
    // stay alive even if others are selected later. The value returned is the level's number,
    // counted from 1; 0 means failure.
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
    // Negative numbers count back from the newest level: with 3 saved, -1 means level 3 and -3
    // level 1. -4 gives 0 and is refused below.
    int target = nSavedDC < 0 ? n + nSavedDC + 1 : nSavedDC;
    if (target < 1 || target > n)
        return FALSE;
    DcState restored = dc->saved[size_t(target - 1)];
    // Keeps the bitmap that is selected now, so the active painter and the selection counts still
    // match the state.
    restored.bitmap = dc->st.bitmap;
    for (int i = n; i >= target; --i) {
        DcState& s = dc->saved[size_t(i - 1)];
        Drop(s);
    }
    // The level restored goes as well as all newer ones: restoring level 1 of 3 leaves nothing
    // saved.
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
    // Only the 24 colour bits are kept, so a stored colour can never be mistaken for CLR_INVALID.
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
    // A value other than the two modes changes nothing, and 0 is returned as it is without a
    // context.
    if (!dc || (nBkMode != OPAQUE && nBkMode != TRANSPARENT))
        return 0;
    int old = dc->st.bkMode;
    dc->st.bkMode = nBkMode;
    return old;
}

// ---------------------------------------------------------------------------------------------
// CDC

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CDCWithPPIOverride, CDC)
IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

CDC::~CDC()
{
    // A CDC deletes the context it holds. Detach clears the link from the record first, so FreeDc
    // does not write back into the object being destroyed.
    if (m_hDC)
        ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC)
{
    Dc* dc = D(hDC);
    if (!dc)
        return nullptr;
    // An attached CDC comes first. Otherwise one temporary wrapper is made and kept in the record,
    // so repeated calls give the same pointer. The context owns the wrapper, and callers must
    // neither delete it nor keep it beyond the context or a later Attach.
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
    // Refused for a dead handle, and when this object already holds a context, which would
    // otherwise be lost.
    if (!dc || m_hDC)
        return FALSE;
    // The temporary wrapper is emptied before it goes, or its destructor would delete the very
    // context being attached. Pointers got earlier from FromHandle are invalid afterwards.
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
    // The link is cleared only if it points here; a temporary wrapper is not the owner and must
    // not cut off the one that is.
    if (Dc* dc = D(h); dc && dc->owner == this)
        dc->owner = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    // When creation fails the handle is null, which Attach refuses, so the caller gets FALSE.
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // Without a context to match, null is passed on and the new one takes the screen's resolution.
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detached first, as in the destructor, so this object is already free for another Attach when
    // the context goes.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int nSavedDC)
{
    return ::RestoreDC(m_hDC, nSavedDC);
}
int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(m_hDC, nIndex);
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // A null argument changes nothing and gives null. Otherwise the pen selected before comes back
    // in a wrapper, for the caller to select again when done.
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
int CDC::SelectObject(CRgn* pRgn)
{
    // Null is passed on here and not caught as in the other overloads. The result is the clip's
    // region code, not the former region.
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return pObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject)) : nullptr;
}
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    return ::SelectObject(m_hDC, hObject);
}
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ stock = ::GetStockObject(nIndex);
    // An unknown stock number gives null and leaves the selection alone.
    return stock ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}
CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}
CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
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
    // The second argument is ignored; a palette is selected like any other object.
    return pPalette ? CPalette::FromHandle(static_cast<HPALETTE>(::SelectObject(m_hDC, pPalette->m_hObject))) : nullptr;
}
// True-colour devices have nothing to realise.
UINT CDC::RealizePalette()
{
    return 0;
}

COLORREF CDC::GetBkColor() const
{
    Dc* dc = D(m_hDC);
    // CLR_INVALID marks a missing context, since 0 is the valid colour black.
    return dc ? dc->st.bk : CLR_INVALID;
}
COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return ::SetBkColor(m_hDC, crColor);
}
int CDC::GetBkMode() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->st.bkMode : 0;
}
int CDC::SetBkMode(int nBkMode)
{
    return ::SetBkMode(m_hDC, nBkMode);
}
COLORREF CDC::GetTextColor() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->st.text : CLR_INVALID;
}
COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ::SetTextColor(m_hDC, crColor);
}
int CDC::GetROP2() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->st.rop2 : 0;
}
int CDC::SetROP2(int nDrawMode)
{
    // The mix modes are consecutive numbers from R2_BLACK to R2_WHITE, so a range test covers them
    // all.
    return ExchangeMode(D(m_hDC), &DcState::rop2, nDrawMode, nDrawMode >= R2_BLACK && nDrawMode <= R2_WHITE);
}
int CDC::GetPolyFillMode() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->st.polyFill : 0;
}
int CDC::SetPolyFillMode(int nPolyFillMode)
{
    return ExchangeMode(D(m_hDC), &DcState::polyFill, nPolyFillMode,
                        nPolyFillMode == ALTERNATE || nPolyFillMode == WINDING);
}
int CDC::GetStretchBltMode() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->st.stretch : 0;
}
int CDC::SetStretchBltMode(int nStretchMode)
{
    return ExchangeMode(D(m_hDC), &DcState::stretch, nStretchMode,
                        nStretchMode >= BLACKONWHITE && nStretchMode <= HALFTONE);
}
UINT CDC::GetTextAlign() const
{
    Dc* dc = D(m_hDC);
    // The failure value is GDI_ERROR, as 0 is a valid alignment: left and top.
    return dc ? dc->st.align : GDI_ERROR;
}
UINT CDC::SetTextAlign(UINT nFlags)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return GDI_ERROR;
    UINT old = dc->st.align;
    // Bits outside the alignment flags are dropped, so the value read back can differ from the one
    // passed in.
    dc->st.align = nFlags & TA_MASK;
    return old;
}
int CDC::GetTextCharacterExtra() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->st.charExtra : 0;
}
int CDC::SetTextCharacterExtra(int nCharExtra)
{
    Dc* dc = D(m_hDC);
    // The smallest int serves as the failure mark here, since 0 is the ordinary value for no extra
    // spacing.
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
    // Takes effect with the next fill while DC_BRUSH is selected, as BrushFromObj reads it each
    // time; no reselection is needed.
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
    // A two-colour bitmap can hold only black and white, and the same limit of 128 decides as in
    // PatternImage: pure red has a grey level of 87 and becomes black.
    if (dc->kind == DcKind::Memory && bm && bm->bitsPerPixel == 1)
        return qGray(ToQColor(crColor).rgb()) >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return crColor & 0xFFFFFF;
}
CPoint CDC::GetBrushOrg() const
{
    Dc* dc = D(m_hDC);
    return dc ? CPoint(dc->st.brushOrg.x, dc->st.brushOrg.y) : CPoint(0, 0);
}
CPoint CDC::SetBrushOrg(int x, int y)
{
    return ExchangeOrigin(D(m_hDC), &DcState::brushOrg, x, y);
}
int CDC::GetArcDirection() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->st.arcDir : 0;
}
int CDC::SetArcDirection(int nArcDirection)
{
    // Without a context, or for any other value, the direction stays as it was and 0 is returned.
    return ExchangeMode(D(m_hDC), &DcState::arcDir, nArcDirection,
                        nArcDirection == AD_CLOCKWISE || nArcDirection == AD_COUNTERCLOCKWISE);
}
int CDC::GetGraphicsMode() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->st.graphicsMode : 0;
}
int CDC::SetGraphicsMode(int iMode)
{
    return ExchangeMode(D(m_hDC), &DcState::graphicsMode, iMode, iMode == GM_COMPATIBLE || iMode == GM_ADVANCED);
}

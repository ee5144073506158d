// Drawing objects and their handles.
#include "platform/gdi/GdiObject.h"

#include "platform/base/HandleSet.h"
#include "platform/base/ResourceBytes.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiPrivate.h"

#include <QBuffer>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QPalette>
#include <QPolygon>
#include <QRegion>
#include <cstring>
#include <map>
#include <unordered_set>

namespace pvgdi {

namespace {

// Every live object. Never destroyed: drawing objects held by other static objects are let go
// after this file's statics would be gone, and must still be found to be freed.
CHandleSet<GdiObj>& LiveObjects()
{
    // Created on the first call, so a drawing object made while other statics are still being
    // initialised already finds a working set.
    static auto* live = new CHandleSet<GdiObj>;
    return *live;
}

}  // namespace

GdiObj::GdiObj(ObjKind k) : kind(k) {}
GdiObj::~GdiObj() = default;

// Turns a handle back into its object, or null. The cast by itself reads no memory; membership in
// the live set is what permits a dereference, so every handle coming from a caller should pass
// through here before its fields are touched.
GdiObj* ObjFromHandle(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    auto* obj = static_cast<GdiObj*>(h);
    if (!LiveObjects().count(obj))
        return nullptr;
    return obj;
}

// A handle is simply the address of its object, which is why ObjFromHandle can cast straight back.
// A null object gives a null handle.
HGDIOBJ HandleOf(GdiObj* obj)
{
    return obj;
}

// Moves ownership from the unique_ptr to the live set. From here on the object is freed through
// Release, so creation functions must finish every check that can fail before calling this; until
// then an early return frees the object by itself.
HGDIOBJ NewObject(std::unique_ptr<GdiObj> obj)
{
    GdiObj* raw = obj.release();
    LiveObjects().insert(raw);
    return raw;
}

// Counts one more user of the object, to be balanced by a later Release. Null and unknown handles
// are ignored. Stock objects are counted up too, but Release leaves before counting them down, so
// their count has no effect.
void AddRef(HGDIOBJ h)
{
    auto* obj = static_cast<GdiObj*>(h);
    if (h && LiveObjects().count(obj))
        ++obj->refs;
}

namespace {

// Frees an object whose last reference has gone. It leaves the live set first, so that any lookup
// made during the teardown already reports the handle as unknown.
void Destroy(GdiObj* obj)
{
    LiveObjects().erase(obj);
    // The temporary wrapper belongs to the object and dies with it. Its destructor calls
    // DeleteObject, so its handle must be cleared first or the teardown would start a second
    // deletion of the same object.
    if (obj->temp)
        obj->temp->m_hObject = nullptr;
    // The owning wrapper outlives the object, so it is left empty rather than holding a dangling
    // handle.
    if (obj->owner)
        obj->owner->m_hObject = nullptr;
    // Read out before the delete, because the brush's private pattern bitmap is released only
    // after the brush itself is gone.
    HBITMAP pattern = obj->patternBitmap;
    delete obj;
    if (pattern)
        Release(pattern);
}

}  // namespace

// Gives back one reference and destroys the object when none is left. With two references, say the
// creator's and one from a context, the first call leaves the object alive and the second frees
// it. Stock objects return before the count is touched, so unbalanced calls cannot free them.
void Release(HGDIOBJ h)
{
    auto* obj = static_cast<GdiObj*>(h);
    if (!h || !LiveObjects().count(obj) || obj->stock)
        return;
    if (--obj->refs <= 0)
        Destroy(obj);
}

// The lookup for code that needs pixels: a valid handle of another kind, such as a pen, gives null
// just like an unknown one.
GdiObj* BitmapObj(HBITMAP h)
{
    GdiObj* obj = ObjFromHandle(h);
    return obj && obj->kind == ObjKind::Bitmap ? obj : nullptr;
}

// Forces each pixel to opaque black or opaque white in place. The row is read as QRgb, so the
// image must have 32 bits per pixel. qGray weighs the channels, so light grey 192 becomes white,
// while pure red has a grey value of 87 and becomes black.
void ThresholdToMono(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qGray(row[x]) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
    }
}

// The common end of all bitmap creation. Pixels are kept in a 32-bit format whatever depth is
// asked for; bitsPerPixel records the depth reported to callers and used to lay out raw bits.
// Alpha survives only when the depth is 32 and the source has an alpha channel.
HBITMAP NewBitmap(const QImage& image, int bitsPerPixel)
{
    auto obj = std::make_unique<GdiObj>(ObjKind::Bitmap);
    QImage::Format format =
        bitsPerPixel == 32 && image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    obj->image = std::make_unique<QImage>(image.convertToFormat(format));
    // A null result from a source that was not null means the conversion could not get its memory.
    // A source that is itself null passes and gives a bitmap of size 0 by 0.
    if (obj->image->isNull() && !image.isNull())
        return nullptr;
    obj->bitsPerPixel = bitsPerPixel;
    // A two-colour bitmap must hold nothing but black and white. Writing through scanLine detaches
    // the QImage from data it shares, so the caller's image keeps its own pixels.
    if (bitsPerPixel == 1)
        ThresholdToMono(*obj->image);
    return static_cast<HBITMAP>(NewObject(std::move(obj)));
}

HRGN NewRegion(const QRegion& region)
{
    auto obj = std::make_unique<GdiObj>(ObjKind::Region);
    obj->region = std::make_unique<QRegion>(region);
    return static_cast<HRGN>(NewObject(std::move(obj)));
}

// The pointer refers to the region inside the object, not to a copy. It follows later changes made
// through the same handle and is valid only while the object lives.
const QRegion* RegionOf(HRGN h)
{
    GdiObj* obj = ObjFromHandle(h);
    return obj && obj->kind == ObjKind::Region ? obj->region.get() : nullptr;
}

QRegion* MutableRegionOf(HRGN h)
{
    GdiObj* obj = ObjFromHandle(h);
    return obj && obj->kind == ObjKind::Region ? obj->region.get() : nullptr;
}

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQColor(const QColor& c)
{
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

// Succeeds for solid brushes only; null, hatched and pattern brushes have no single colour to
// report. With a null out pointer it serves as a plain test for a solid brush.
bool BrushColor(HBRUSH hBrush, COLORREF* out)
{
    GdiObj* obj = ObjFromHandle(hBrush);
    if (!obj || obj->kind != ObjKind::Brush || obj->brush.lbStyle != BS_SOLID)
        return false;
    if (out)
        *out = obj->brush.lbColor;
    return true;
}

const QImage* BitmapImage(HBITMAP hBitmap)
{
    GdiObj* obj = BitmapObj(hBitmap);
    return obj ? obj->image.get() : nullptr;
}

// The source's alpha channel decides the recorded depth: 32 with alpha, 24 without. NewBitmap
// keeps the alpha channel only for depth 32.
HBITMAP BitmapFromImage(const QImage& image)
{
    return NewBitmap(image, image.hasAlphaChannel() ? 32 : 24);
}

}  // namespace pvgdi

using namespace pvgdi;

namespace {

// Registers an object with the stock flag set, which makes Release and DeleteObject leave it
// alone. The raw pointer is taken before the move because the unique_ptr is empty afterwards;
// callers fill in the fields through it.
GdiObj* MakeStock(ObjKind kind)
{
    auto obj = std::make_unique<GdiObj>(kind);
    obj->stock = true;
    GdiObj* raw = obj.get();
    NewObject(std::move(obj));
    return raw;
}

// Describes the stock fonts. In a LOGFONT a positive height is the height of the character cell
// and a negative one the height of the characters without internal leading, so 16 and -13 are
// measured differently.
LOGFONT StockLogFont(int index)
{
    LOGFONT lf{};
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfWeight = FW_NORMAL;
    const char* face = "MS Sans Serif";
    switch (index) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        lf.lfHeight = -13;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        face = "Courier New";
        break;
    default:  // DEFAULT_GUI_FONT, ANSI_VAR_FONT
        lf.lfHeight = -11;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        break;
    }
    Utf8CopyCut(lf.lfFaceName, LF_FACESIZE, face, std::strlen(face));
    return lf;
}

// Stock objects live as long as the program; the tables that hold them are never destroyed,
// so the objects stay reachable to the end (the same goes for the system colour brushes).
std::map<int, GdiObj*>& StockObjects()
{
    static auto* stock = new std::map<int, GdiObj*>;
    return *stock;
}

std::map<int, GdiObj*>& SysColorBrushes()
{
    static auto* brushes = new std::map<int, GdiObj*>;
    return *brushes;
}

// Maps a system colour index to a role of the current Qt palette, read anew on each call so that a
// theme change shows up at once. The application object has to exist before the palette is
// queried. Several indexes share a role, and an index with no case gives 0, which is black.
COLORREF SysColorFromPalette(int index)
{
    EnsureGuiApplication();
    QPalette pal = QGuiApplication::palette();
    // Takes role before group, the reverse of QPalette::color, so that the group can default to
    // Active and most cases need to name just the role.
    auto c = [&](QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
        return FromQColor(pal.color(group, role));
    };
    switch (index) {
    case COLOR_SCROLLBAR:
        return c(QPalette::Midlight);
    case COLOR_BACKGROUND:
        return c(QPalette::Dark);
    case COLOR_ACTIVECAPTION:
        return c(QPalette::Highlight);
    case COLOR_INACTIVECAPTION:
        return c(QPalette::Highlight, QPalette::Inactive);
    case COLOR_MENU:
        return c(QPalette::Window);
    case COLOR_WINDOW:
        return c(QPalette::Base);
    case COLOR_WINDOWFRAME:
        return c(QPalette::Shadow);
    case COLOR_MENUTEXT:
        return c(QPalette::WindowText);
    case COLOR_WINDOWTEXT:
        return c(QPalette::Text);
    case COLOR_CAPTIONTEXT:
        return c(QPalette::HighlightedText);
    case COLOR_ACTIVEBORDER:
        return c(QPalette::Button);
    case COLOR_INACTIVEBORDER:
        return c(QPalette::Button, QPalette::Inactive);
    case COLOR_APPWORKSPACE:
        return c(QPalette::Dark);
    case COLOR_HIGHLIGHT:
        return c(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT:
        return c(QPalette::HighlightedText);
    case COLOR_BTNFACE:
        return c(QPalette::Button);
    case COLOR_BTNSHADOW:
        return c(QPalette::Dark);
    case COLOR_GRAYTEXT:
        return c(QPalette::Text, QPalette::Disabled);
    case COLOR_BTNTEXT:
        return c(QPalette::ButtonText);
    case COLOR_INACTIVECAPTIONTEXT:
        return c(QPalette::HighlightedText, QPalette::Inactive);
    case COLOR_BTNHIGHLIGHT:
        return c(QPalette::Light);
    case COLOR_3DDKSHADOW:
        return c(QPalette::Shadow);
    case COLOR_3DLIGHT:
        return c(QPalette::Midlight);
    case COLOR_INFOTEXT:
        return c(QPalette::ToolTipText);
    case COLOR_INFOBK:
        return c(QPalette::ToolTipBase);
    case 25:
        return RGB(0, 0, 0);
    case COLOR_HOTLIGHT:
        return c(QPalette::Link);
    case COLOR_GRADIENTACTIVECAPTION:
        // lighter(150) raises the brightness of the highlight colour by half, which supplies the
        // second colour of a caption gradient; Qt has no palette role for it.
        return FromQColor(pal.color(QPalette::Highlight).lighter(150));
    case COLOR_GRADIENTINACTIVECAPTION:
        return FromQColor(pal.color(QPalette::Inactive, QPalette::Highlight).lighter(150));
    case COLOR_MENUHILIGHT:
        return c(QPalette::Highlight);
    case COLOR_MENUBAR:
        return c(QPalette::Window);
    default:
        return 0;
    }
}

// Creates an empty wrapper whose C++ class matches the object's kind, so that a pointer from
// FromHandle can be cast to CPen, CBrush and so on. A new kind needs a case here, or its handles
// get a plain CGdiObject.
std::unique_ptr<CGdiObject> MakeWrapper(ObjKind kind)
{
    switch (kind) {
    case ObjKind::Pen:
        return std::make_unique<CPen>();
    case ObjKind::Brush:
        return std::make_unique<CBrush>();
    case ObjKind::Font:
        return std::make_unique<CFont>();
    case ObjKind::Bitmap:
        return std::make_unique<CBitmap>();
    case ObjKind::Region:
        return std::make_unique<CRgn>();
    case ObjKind::Palette:
        return std::make_unique<CPalette>();
    }
    return std::make_unique<CGdiObject>();
}

// Picture files still in encoded form, keyed by resource number. RegisterBitmapResource fills the
// table, and CBitmap::LoadBitmap decodes an entry afresh for each bitmap it makes.
std::map<UINT, QByteArray>& BitmapResources()
{
    static std::map<UINT, QByteArray> resources;
    return resources;
}

// Builds a filled region from n points; with n of 0 the region is empty. WINDING selects the
// winding rule, and any other mode value falls back to the odd-even rule.
QRegion RegionFromPolygon(const POINT* pts, int n, int mode)
{
    QPolygon poly;
    for (int i = 0; i < n; ++i)
        poly << QPoint(pts[i].x, pts[i].y);
    return QRegion(poly, mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

// The curve is flattened to a polygon and its points are rounded to whole pixels, so the edge is
// an approximation of the ellipse.
QRegion EllipseRegion(int x1, int y1, int x2, int y2)
{
    QPainterPath path;
    path.addEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
    return QRegion(path.toFillPolygon().toPolygon());
}

// Gives the result code that the region functions return. A region counts as simple when a single
// rectangle describes it, so an L-shape, which needs two, is complex.
int RegionComplexity(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
HGDIOBJ GetStockObject(int nIndex)
{
    // Each stock object is made on first request and then shared, so repeated calls with one index
    // return the same handle.
    auto& stock = StockObjects();
    auto it = stock.find(nIndex);
    if (it != stock.end())
        return it->second;
    GdiObj* obj = nullptr;
    switch (nIndex) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case DC_BRUSH: {
        static const COLORREF colours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                           RGB(0, 0, 0)};
        obj = MakeStock(ObjKind::Brush);
        obj->brush.lbStyle = BS_SOLID;
        // WHITE_BRUSH to BLACK_BRUSH are the indexes 0 to 4, so they address the table directly:
        // GRAY_BRUSH is 2 and gives 128 grey. DC_BRUSH lies outside the table and must be tested
        // before the lookup.
        obj->brush.lbColor = nIndex == DC_BRUSH ? RGB(255, 255, 255) : colours[nIndex];
        break;
    }
    case NULL_BRUSH:
        obj = MakeStock(ObjKind::Brush);
        obj->brush.lbStyle = BS_NULL;
        break;
    case WHITE_PEN:
    case BLACK_PEN:
    case DC_PEN:
        obj = MakeStock(ObjKind::Pen);
        obj->pen.lopnStyle = PS_SOLID;
        obj->pen.lopnWidth.x = 1;
        // BLACK_PEN and DC_PEN both come out black; only WHITE_PEN differs.
        obj->pen.lopnColor = nIndex == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
        break;
    case NULL_PEN:
        obj = MakeStock(ObjKind::Pen);
        obj->pen.lopnStyle = PS_NULL;
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT:
        obj = MakeStock(ObjKind::Font);
        obj->font = StockLogFont(nIndex);
        break;
    case DEFAULT_PALETTE: {
        obj = MakeStock(ObjKind::Palette);
        static const BYTE vga[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                        {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                        {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                        {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                        {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        for (auto& e : vga)
            obj->palette.push_back(PALETTEENTRY{e[0], e[1], e[2], 0});
        break;
    }
    default:
        // Leaves before the table is written, so an unknown index adds no null entry.
        return nullptr;
    }
    stock[nIndex] = obj;
    return obj;
}

// A 1x1 two-colour bitmap that memory contexts hold before a bitmap is selected.
HBITMAP DefaultMonoBitmap()
{
    static HBITMAP bitmap = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::black);
        HBITMAP h = NewBitmap(image, 1);
        // Marked as stock because the one bitmap is shared by many contexts: selecting, releasing
        // or deleting it in one place must not free it for the others. Its depth of 1 is also what
        // CreateCompatibleBitmap looks for.
        ObjFromHandle(h)->stock = true;
        return h;
    }();
    return bitmap;
}

// Ends the creator's claim on the object: both wrappers are cut loose, then one reference is
// released. The memory goes at once if that was the last reference; otherwise the object stays
// usable for whoever still holds one. An unknown handle gives FALSE.
BOOL DeleteObject(HGDIOBJ hObject)
{
    GdiObj* obj = ObjFromHandle(hObject);
    if (!obj)
        return FALSE;
    // Reports success without doing anything, so callers may delete stock handles and shared
    // system colour brushes like their own. Wrappers stay attached in this case.
    if (obj->stock)
        return TRUE;
    // The owner's reference goes; a context that still selects the object keeps it alive.
    obj->deleted = obj->refs > 1;
    // The owner must lose its handle now, even if the object lives on in a context, because its
    // destructor would otherwise delete the same handle a second time.
    if (obj->owner) {
        obj->owner->m_hObject = nullptr;
        obj->owner = nullptr;
    }
    if (obj->temp) {
        // Cleared before the reset, since the wrapper's destructor deletes whatever handle it
        // still holds and would re-enter this function.
        obj->temp->m_hObject = nullptr;
        obj->temp.reset();
    }
    Release(hObject);
    return TRUE;
}

// Copies the description that matches the object's kind and returns the number of bytes written.
// Regions have no such description and give 0.
int GetObject(HGDIOBJ hObject, int nCount, void* lpObject)
{
    GdiObj* obj = ObjFromHandle(hObject);
    if (!obj)
        return 0;
    // With a null buffer the result is the size needed, so callers can ask first and allocate
    // afterwards. Otherwise at most nCount bytes are written, which means a short buffer receives
    // a truncated structure; a count of zero or less copies nothing.
    auto copy = [&](const void* src, int size) {
        if (!lpObject)
            return size;
        int n = std::min(size, nCount);
        if (n <= 0)
            return 0;
        std::memcpy(lpObject, src, size_t(n));
        return n;
    };
    switch (obj->kind) {
    case ObjKind::Pen:
        return copy(&obj->pen, sizeof(LOGPEN));
    case ObjKind::Brush:
        return copy(&obj->brush, sizeof(LOGBRUSH));
    case ObjKind::Font:
        return copy(&obj->font, sizeof(LOGFONT));
    case ObjKind::Bitmap: {
        // Starts zeroed, so bmBits stays null: the pixels are not reachable through this call and
        // have to be fetched with GetBitmapBits.
        BITMAP bm{};
        bm.bmWidth = obj->image->width();
        bm.bmHeight = obj->image->height();
        bm.bmPlanes = 1;
        bm.bmBitsPixel = WORD(obj->bitsPerPixel);
        // Rows are padded to a multiple of 16 bits. A two-colour row of 17 pixels gives (17 + 15)
        // / 16 = 2 words, so 4 bytes; one of 16 pixels gives 31 / 16 = 1 word, so 2 bytes.
        bm.bmWidthBytes = ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
        return copy(&bm, sizeof(BITMAP));
    }
    case ObjKind::Palette: {
        // For a palette the answer is just the number of entries as a WORD, not the entries; those
        // come from GetPaletteEntries.
        WORD count = WORD(obj->palette.size());
        return copy(&count, sizeof(WORD));
    }
    case ObjKind::Region:
        return 0;
    }
    return 0;
}

DWORD GetObjectType(HGDIOBJ hObject)
{
    GdiObj* obj = ObjFromHandle(hObject);
    if (!obj)
        return 0;
    switch (obj->kind) {
    case ObjKind::Pen:
        return OBJ_PEN;
    case ObjKind::Brush:
        return OBJ_BRUSH;
    case ObjKind::Font:
        return OBJ_FONT;
    case ObjKind::Bitmap:
        return OBJ_BITMAP;
    case ObjKind::Region:
        return OBJ_REGION;
    case ObjKind::Palette:
        return OBJ_PAL;
    }
    return 0;
}

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    LOGPEN lp{};
    lp.lopnStyle = UINT(nPenStyle);
    lp.lopnWidth.x = nWidth;
    lp.lopnColor = crColor;
    return CreatePenIndirect(&lp);
}

HPEN CreatePenIndirect(const LOGPEN* lpLogPen)
{
    if (!lpLogPen)
        return nullptr;
    // The mask strips the end-cap, join and type bits for the range check alone; the full style
    // value is what gets stored. User-defined dash styles lie above PS_INSIDEFRAME and are
    // refused.
    UINT style = lpLogPen->lopnStyle & PS_STYLE_MASK;
    if (style > PS_INSIDEFRAME)
        return nullptr;
    auto obj = std::make_unique<GdiObj>(ObjKind::Pen);
    obj->pen = *lpLogPen;
    // A negative width is treated as 0 instead of failing.
    if (obj->pen.lopnWidth.x < 0)
        obj->pen.lopnWidth.x = 0;
    return static_cast<HPEN>(NewObject(std::move(obj)));
}

// All brush creation ends here. The object is filled before the style is checked, which is
// harmless because it is not registered yet: a refused style or hatch simply lets the unique_ptr
// free it.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    if (!lpLogBrush)
        return nullptr;
    auto obj = std::make_unique<GdiObj>(ObjKind::Brush);
    obj->brush = *lpLogBrush;
    switch (lpLogBrush->lbStyle) {
    case BS_SOLID:
    case BS_NULL:
        break;
    case BS_HATCHED:
        // This check also catches negative indexes from CreateHatchBrush, since the conversion to
        // an unsigned type turns -1 into a very large value.
        if (lpLogBrush->lbHatch > HS_DIAGCROSS)
            return nullptr;
        break;
    case BS_PATTERN: {
        // The brush keeps its own copy, so the bitmap may be deleted afterwards.
        GdiObj* bm = BitmapObj(reinterpret_cast<HBITMAP>(lpLogBrush->lbHatch));
        if (!bm)
            return nullptr;
        obj->patternBitmap = NewBitmap(*bm->image, bm->bitsPerPixel);
        // The stored description now names the private copy, so GetObject reports that handle and
        // not the one the caller passed in. Destroy releases the copy together with the brush.
        obj->brush.lbHatch = reinterpret_cast<UINT_PTR>(obj->patternBitmap);
        break;
    }
    default:
        return nullptr;
    }
    return static_cast<HBRUSH>(NewObject(std::move(obj)));
}

HBRUSH CreateSolidBrush(COLORREF crColor)
{
    LOGBRUSH lb{BS_SOLID, crColor, 0};
    return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor)
{
    LOGBRUSH lb{BS_HATCHED, crColor, UINT_PTR(nIndex)};
    return CreateBrushIndirect(&lb);
}

HBRUSH CreatePatternBrush(HBITMAP hBitmap)
{
    // The bitmap handle travels in the hatch field, where CreateBrushIndirect expects it for
    // BS_PATTERN.
    LOGBRUSH lb{BS_PATTERN, 0, reinterpret_cast<UINT_PTR>(hBitmap)};
    return CreateBrushIndirect(&lb);
}

HFONT CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (!lpLogFont)
        return nullptr;
    auto obj = std::make_unique<GdiObj>(ObjKind::Font);
    obj->font = *lpLogFont;
    // The caller's structure may fill the whole name array without a terminator. Ending it here
    // lets later code treat the stored name as an ordinary string.
    obj->font.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(NewObject(std::move(obj)));
}

HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD cStrikeOut, DWORD nCharSet, DWORD nOutPrecision, DWORD nClipPrecision,
                 DWORD nQuality, DWORD nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = BYTE(bItalic);
    lf.lfUnderline = BYTE(bUnderline);
    lf.lfStrikeOut = BYTE(cStrikeOut);
    lf.lfCharSet = BYTE(nCharSet);
    lf.lfOutPrecision = BYTE(nOutPrecision);
    lf.lfClipPrecision = BYTE(nClipPrecision);
    lf.lfQuality = BYTE(nQuality);
    lf.lfPitchAndFamily = BYTE(nPitchAndFamily);
    if (lpszFacename)
        Utf8CopyCut(lf.lfFaceName, LF_FACESIZE, lpszFacename, std::strlen(lpszFacename));
    return CreateFontIndirect(&lf);
}

// Builds a bitmap from packed device bits, or a black one when lpBits is null. Besides the limit
// of 32767 per side, the area may not exceed 268,435,456 pixels: 32767 by 8192 just fits, while
// 32767 by 8193 is refused. Negative sizes give null.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    // Sizes are limited so that a damaged header can never ask for gigabytes.
    if (nWidth < 0 || nHeight < 0 || nWidth > 32767 || nHeight > 32767 || qint64(nWidth) * nHeight > (qint64(1) << 28))
        return nullptr;
    // A width or height of zero is allowed and is raised to 1, so the caller still gets a valid
    // black bitmap. The raw sizes are tested again below, so no bits are read in that case.
    int w = std::max(nWidth, 1), h = std::max(nHeight, 1);
    int bpp = int(nPlanes * nBitcount);
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::black);
    if (lpBits && nWidth > 0 && nHeight > 0) {
        const auto* bits = static_cast<const BYTE*>(lpBits);
        // Source rows are padded to 16 bits. Three pixels at 24 bits take 9 bytes, and (72 + 15) /
        // 16 * 2 gives a stride of 10, so one byte per row is skipped.
        int stride = ((nWidth * bpp + 15) / 16) * 2;
        for (int y = 0; y < nHeight; ++y) {
            const BYTE* row = bits + size_t(y) * size_t(stride);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < nWidth; ++x) {
                switch (bpp) {
                case 1:
                    // The leftmost pixel sits in the highest bit of each byte. Pixel 10 is in byte
                    // 1 under the mask 0x80 >> 2, which is 0x20. A set bit is white.
                    out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
                    break;
                case 24:
                    // Device bits are stored blue first, so the bytes are picked in reverse to
                    // build a QRgb. The 32-bit case does the same and ignores the fourth byte,
                    // which leaves every pixel opaque.
                    out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                    break;
                case 32:
                    out[x] = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
                    break;
                default:
                    break;
                }
            }
        }
    }
    return NewBitmap(image, bpp == 1 ? 1 : 32);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight)
{
    // Compatible with a memory context means compatible with its bitmap: two-colour when
    // the context still holds its initial bitmap.
    int bpp = 32;
    if (hdc) {
        HGDIOBJ current = GetCurrentObject(hdc, OBJ_BITMAP);
        GdiObj* bm = BitmapObj(static_cast<HBITMAP>(current));
        if (bm && bm->bitsPerPixel == 1)
            bpp = 1;
    }
    return CreateBitmap(nWidth, nHeight, 1, UINT(bpp), nullptr);
}

// The corners may come in any order. The right and bottom edges are exclusive, while QRect's
// corner points are inclusive, hence the -1: (0, 0, 10, 5) becomes the points (0, 0) to (9, 4),
// ten by five pixels. Equal edges give an empty region, not a failure.
HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(
        QRegion(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1))));
}

HRGN CreateRectRgnIndirect(const RECT* lpRect)
{
    return lpRect ? CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(EllipseRegion(x1, y1, x2, y2));
}

HRGN CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    // Fewer than two points, or no point array, still yields a valid empty region, so the caller
    // has a handle to combine into. Only a negative count returns null here.
    if (!lpPoints || nCount < 2)
        return nCount >= 0 ? NewRegion(QRegion()) : nullptr;
    return NewRegion(RegionFromPolygon(lpPoints, nCount, nMode));
}

HRGN CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    QPainterPath path;
    // x3 and y3 are the full width and height of the corner ellipse, whereas Qt wants radii.
    // Dividing by 2.0 keeps the half pixel: 5 gives 2.5.
    path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), x3 / 2.0, y3 / 2.0);
    return NewRegion(QRegion(path.toFillPolygon().toPolygon()));
}

// Stores the combination of two regions in an existing third one and returns its complexity. The
// destination must already be a region; it is not created here. On any ERROR return it keeps its
// former content.
int CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int nCombineMode)
{
    QRegion* dest = MutableRegionOf(hrgnDest);
    const QRegion* a = RegionOf(hrgnSrc1);
    if (!dest || !a)
        return ERROR;
    const QRegion* b = RegionOf(hrgnSrc2);
    // The result is built apart from the destination because the destination may also be one of
    // the sources, as in adding a rectangle to a region in place.
    QRegion result;
    switch (nCombineMode) {
    case RGN_COPY:
        // The copy mode needs just the first source, which is why the second is checked in each of
        // the other modes and not once at the top.
        result = *a;
        break;
    case RGN_AND:
        if (!b)
            return ERROR;
        result = a->intersected(*b);
        break;
    case RGN_OR:
        if (!b)
            return ERROR;
        result = a->united(*b);
        break;
    case RGN_XOR:
        if (!b)
            return ERROR;
        result = a->xored(*b);
        break;
    case RGN_DIFF:
        if (!b)
            return ERROR;
        result = a->subtracted(*b);
        break;
    default:
        return ERROR;
    }
    *dest = result;
    return RegionComplexity(*dest);
}

int GetRgnBox(HRGN hrgn, RECT* lpRect)
{
    const QRegion* r = RegionOf(hrgn);
    if (!r || !lpRect)
        return ERROR;
    QRect box = r->boundingRect();
    if (r->isEmpty())
        *lpRect = RECT{0, 0, 0, 0};
    else
        *lpRect = RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return RegionComplexity(*r);
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    const QRegion* r = RegionOf(hrgn);
    return r && r->contains(QPoint(x, y));
}

int OffsetRgn(HRGN hrgn, int x, int y)
{
    QRegion* r = MutableRegionOf(hrgn);
    if (!r)
        return ERROR;
    r->translate(x, y);
    return RegionComplexity(*r);
}

// Copies the entries, so the caller's structure can be freed afterwards. The limit of 4096 entries
// is the same one ResizePalette applies; keep the two together.
HPALETTE CreatePalette(const LOGPALETTE* lpLogPalette)
{
    if (!lpLogPalette || lpLogPalette->palNumEntries > 4096)
        return nullptr;
    auto obj = std::make_unique<GdiObj>(ObjKind::Palette);
    obj->palette.assign(lpLogPalette->palPalEntry, lpLogPalette->palPalEntry + lpLogPalette->palNumEntries);
    return static_cast<HPALETTE>(NewObject(std::move(obj)));
}

COLORREF GetSysColor(int nIndex)
{
    if (nIndex < 0 || nIndex > COLOR_MENUBAR)
        return 0;
    return SysColorFromPalette(nIndex);
}

HBRUSH GetSysColorBrush(int nIndex)
{
    if (nIndex < 0 || nIndex > COLOR_MENUBAR)
        return nullptr;
    // One shared brush per index, refreshed when the palette's colour changed.
    GdiObj*& obj = SysColorBrushes()[nIndex];
    if (!obj) {
        // Made as a stock object because the same handle is given to every caller asking for this
        // index; a caller that deletes it must not take it away from the others.
        obj = MakeStock(ObjKind::Brush);
        obj->brush.lbStyle = BS_SOLID;
    }
    // Updated on each call, not just at creation. Since the brush is shared, handles given out
    // earlier take on the new colour as well.
    obj->brush.lbColor = GetSysColor(nIndex);
    return static_cast<HBRUSH>(HandleOf(obj));
}

// Stores a private copy of the encoded picture, replacing an earlier one with the same number.
// Nothing is decoded here, so data that is not a picture is accepted now and makes LoadBitmap fail
// later. Empty data and data over 64 MiB are refused.
BOOL RegisterBitmapResource(UINT nIDResource, const void* data, size_t size)
{
    if (!data || size == 0 || size > (64u << 20))
        return FALSE;
    BitmapResources()[nIDResource] = QByteArray(static_cast<const char*>(data), qsizetype(size));
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// Finds the wrapper for a handle: the owning one if there is one, else a temporary wrapper that is
// created once and kept in the object. The caller does not own the result. A temporary pointer
// stops being valid when the object is deleted or when another wrapper attaches to the handle.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    GdiObj* obj = ObjFromHandle(hObject);
    if (!obj)
        return nullptr;
    if (obj->owner)
        return obj->owner;
    if (!obj->temp) {
        obj->temp = MakeWrapper(obj->kind);
        obj->temp->m_hObject = hObject;
    }
    return obj->temp.get();
}

// Makes this wrapper the owner of a handle. It fails for an unknown or null handle, so the Create
// methods can pass on a failed creation directly, and it fails when this wrapper already holds
// something; delete or detach that first.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    GdiObj* obj = ObjFromHandle(hObject);
    if (!obj || m_hObject)
        return FALSE;
    if (obj->temp) {
        // The temporary wrapper gives way to the real owner. Its handle is cleared first so that
        // its destructor does not delete the object being attached.
        obj->temp->m_hObject = nullptr;
        obj->temp.reset();
    }
    // Stock objects get no owner, because any number of wrappers may hold the same stock handle at
    // once.
    if (!obj->stock)
        obj->owner = this;
    m_hObject = hObject;
    return TRUE;
}

// Hands the handle back without deleting it; from then on the caller is responsible for it. The
// owner link is cleared only if it points here, so a temporary wrapper or a holder of a stock
// handle does not disturb another wrapper's claim.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (GdiObj* obj = ObjFromHandle(h); obj && obj->owner == this)
        obj->owner = nullptr;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detaching first leaves this wrapper empty before the object goes. The handle is kept in a
    // local because, when this is the temporary wrapper, the global function destroys it during
    // the call and no member may be read afterwards.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // The wrapper may be destroyed or deleted as usual afterwards, since deleting a stock handle
    // does nothing. An unknown index gives a null handle, which Attach refuses.
    return Attach(::GetStockObject(nIndex));
}

int CGdiObject::GetObject(int nCount, void* lpObject) const
{
    return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return ::GetObjectType(m_hObject);
}

// ---- CPen ----
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int, const DWORD*)
{
    return Attach(::CreatePen(nPenStyle, nWidth, pLogBrush ? pLogBrush->lbColor : 0));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return ::GetObject(m_hObject, sizeof(LOGPEN), pLogPen);
}

// ---- CBrush ----
CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}
CBrush::CBrush(int nIndex, COLORREF crColor)
{
    CreateHatchBrush(nIndex, crColor);
}
CBrush::CBrush(CBitmap* pBitmap)
{
    CreatePatternBrush(pBitmap);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return pBitmap && Attach(::CreatePatternBrush(reinterpret_cast<HBITMAP>(pBitmap->m_hObject)));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}
BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // Makes a separate brush with the colour of this moment. Unlike the shared brush from
    // GetSysColorBrush, it belongs to this wrapper and does not follow later palette changes.
    return CreateSolidBrush(::GetSysColor(nIndex));
}
int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return ::GetObject(m_hObject, sizeof(LOGBRUSH), pLogBrush);
}

// ---- CFont ----
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                               nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // The height field carries tenths of a point here, not pixels; CreatePointFontIndirect
    // converts it.
    lf.lfHeight = nPointSize;
    if (lpszFaceName)
        Utf8CopyCut(lf.lfFaceName, LF_FACESIZE, lpszFaceName, std::strlen(lpszFaceName));
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont)
        return FALSE;
    LOGFONT lf = *lpLogFont;
    // Tenths of a point to pixels of character height at the context's resolution.
    int ppi = pDC ? GetLayoutPPIY(pDC) : ScreenPPI();
    // 720 is 72 points per inch times ten. A size of 90, which is 9 points, at 96 pixels per inch
    // gives 90 * 96 / 720 = 12 and is stored as -12. The negative sign asks for character height
    // rather than cell height, and abs makes the sign of the input irrelevant.
    lf.lfHeight = -std::abs(MulDiv(lpLogFont->lfHeight, ppi, 720));
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont);
}

// ---- CBitmap ----
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap)
{
    return lpBitmap && Attach(::CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes,
                                             lpBitmap->bmBitsPixel, lpBitmap->bmBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->GetSafeHdc() : nullptr, nWidth, nHeight));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // Pictures registered here first, then those of the converted resource scripts.
    auto& resources = BitmapResources();
    auto it = resources.find(nIDResource);
    QImage image;
    if (it != resources.end()) {
        // A registered picture that cannot be decoded ends the search with FALSE; the resource
        // scripts are not tried as a substitute.
        if (!image.loadFromData(it->second))
            return FALSE;
    } else {
        size_t size = 0;
        const BYTE* bytes = AfxFindResourceBytes(AFX_RESOURCE_BITMAP, nIDResource, &size);
        // The same 64 MiB limit as in RegisterBitmapResource is applied before the data reaches
        // the decoder.
        if (!bytes || size > (64u << 20) || !image.loadFromData(bytes, qsizetype(size)))
            return FALSE;
    }
    return Attach(BitmapFromImage(image));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return ::GetObject(m_hObject, sizeof(BITMAP), pBitMap);
}

// Overwrites the pixels from the top row down and returns the number of bytes used. The handle
// stays the same, so a context that has the bitmap selected works with the changed object.
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    GdiObj* obj = BitmapObj(reinterpret_cast<HBITMAP>(m_hObject));
    if (!obj || !lpBits)
        return 0;
    QImage& image = *obj->image;
    int stride = ((image.width() * obj->bitsPerPixel + 15) / 16) * 2;
    const auto* bits = static_cast<const BYTE*>(lpBits);
    DWORD used = 0;
    // Only whole rows are taken. With a stride of 4 and a count of 10, two rows are read, 8 is
    // returned, and the remaining rows keep their old pixels.
    for (int y = 0; y < image.height() && used + DWORD(stride) <= dwCount; ++y, used += DWORD(stride)) {
        const BYTE* row = bits + used;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out[x] = obj->bitsPerPixel == 1 ? ((row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u)
                                            : qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    }
    return used;
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, void* lpBits) const
{
    GdiObj* obj = BitmapObj(reinterpret_cast<HBITMAP>(m_hObject));
    if (!obj || !lpBits)
        return 0;
    const QImage& image = *obj->image;
    int stride = ((image.width() * obj->bitsPerPixel + 15) / 16) * 2;
    auto* bits = static_cast<BYTE*>(lpBits);
    DWORD used = 0;
    // Stops before a row that would not fit completely, as SetBitmapBits does, so the return value
    // is a multiple of the stride.
    for (int y = 0; y < image.height() && used + DWORD(stride) <= dwCount; ++y, used += DWORD(stride)) {
        BYTE* row = bits + used;
        // The two-colour branch below only ever sets bits, so the row has to start at zero; this
        // also gives the padding at the end of the row a defined value.
        std::memset(row, 0, size_t(stride));
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (obj->bitsPerPixel == 1) {
                if (qGray(in[x]) >= 128)
                    row[x / 8] |= BYTE(0x80 >> (x % 8));
            } else {
                row[x * 4] = BYTE(qBlue(in[x]));
                row[x * 4 + 1] = BYTE(qGreen(in[x]));
                row[x * 4 + 2] = BYTE(qRed(in[x]));
                row[x * 4 + 3] = BYTE(qAlpha(in[x]));
            }
        }
    }
    return used;
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    GdiObj* obj = BitmapObj(reinterpret_cast<HBITMAP>(m_hObject));
    if (!obj)
        return CSize(0, 0);
    CSize old(obj->dimension.cx, obj->dimension.cy);
    // The dimension is a note kept for the caller. It neither resizes the image nor affects
    // GetObject, which reports the size in pixels.
    obj->dimension = SIZE{nWidth, nHeight};
    return old;
}

CSize CBitmap::GetBitmapDimension() const
{
    GdiObj* obj = BitmapObj(reinterpret_cast<HBITMAP>(m_hObject));
    return obj ? CSize(obj->dimension.cx, obj->dimension.cy) : CSize(0, 0);
}

// ---- CRgn ----
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreateRectRgnIndirect(const RECT* lpRect)
{
    return Attach(::CreateRectRgnIndirect(lpRect));
}
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreateEllipticRgnIndirect(const RECT* lpRect)
{
    return lpRect && CreateEllipticRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
// Reads several polygons laid end to end in one point array and joins them into one region. A
// negative count in the list abandons the whole call before anything is attached, while a polygon
// count of zero gives an empty region.
BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const int* lpPolyCounts, int nCount, int nPolyFillMode)
{
    if (!lpPoints || !lpPolyCounts || nCount < 0)
        return FALSE;
    QRegion all;
    for (int i = 0; i < nCount; ++i) {
        if (lpPolyCounts[i] < 0)
            return FALSE;
        all = all.united(RegionFromPolygon(lpPoints, lpPolyCounts[i], nPolyFillMode));
        // Moves on to the next polygon's first point. With counts 4 and 3, the first polygon uses
        // points 0 to 3 and the second points 4 to 6, so the counts must add up to no more than
        // the array holds.
        lpPoints += lpPolyCounts[i];
    }
    return Attach(NewRegion(all));
}
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}
BOOL CRgn::CreateFromPath(CDC* pDC)
{
    return pDC && Attach(::PathToRegion(pDC->GetSafeHdc()));
}
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    // Changes the existing region in place, so the handle stays valid for others that hold it. A
    // wrapper without a region is left as it is; use CreateRectRgn to make one. Corner order and
    // exclusive edges are handled as in that function.
    if (QRegion* r = MutableRegionOf(reinterpret_cast<HRGN>(m_hObject)))
        *r = QRegion(
            QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)));
}
void CRgn::SetRectRgn(const RECT* lpRect)
{
    if (lpRect)
        SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn(reinterpret_cast<HRGN>(m_hObject), pRgn1 ? reinterpret_cast<HRGN>(pRgn1->m_hObject) : nullptr,
                        pRgn2 ? reinterpret_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}
int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    // The missing second source is fine because RGN_COPY does not look at it. This region must
    // already exist, or the result is ERROR.
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}
BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    const QRegion* a = RegionOf(reinterpret_cast<HRGN>(m_hObject));
    const QRegion* b = pRgn ? RegionOf(reinterpret_cast<HRGN>(pRgn->m_hObject)) : nullptr;
    // Two wrappers without regions do not count as equal: both sides must hold one, and then the
    // covered areas are compared, not the handles.
    return a && b && *a == *b;
}
int CRgn::OffsetRgn(int x, int y)
{
    return ::OffsetRgn(reinterpret_cast<HRGN>(m_hObject), x, y);
}
int CRgn::GetRgnBox(RECT* lpRect) const
{
    return ::GetRgnBox(reinterpret_cast<HRGN>(m_hObject), lpRect);
}
BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(reinterpret_cast<HRGN>(m_hObject), x, y);
}
BOOL CRgn::RectInRegion(const RECT* lpRect) const
{
    const QRegion* r = RegionOf(reinterpret_cast<HRGN>(m_hObject));
    // An empty or reversed rectangle covers no pixel and so touches nothing. Unlike CreateRectRgn,
    // this does not swap the corners. The -1 below again turns exclusive edges into inclusive
    // ones.
    if (!r || !lpRect || lpRect->right <= lpRect->left || lpRect->bottom <= lpRect->top)
        return FALSE;
    return r->intersects(QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1)));
}

// ---- CPalette ----
BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette)
{
    return Attach(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC*)
{
    // A 6x6x6 colour cube: true-colour devices ignore palettes, but callers read entries.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + 216 * sizeof(PALETTEENTRY));
    // The header and its trailing entries share one byte buffer. It is temporary: CreatePalette
    // copies the entries out before the buffer goes.
    auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 216;
    int i = 0;
    // Six levels in steps of 51 run from 0 to 255. Blue varies fastest, so an entry's index is r *
    // 36 + g * 6 + b; the colour (255, 0, 51) has levels 5, 0 and 1 and lands at 181.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                lp->palPalEntry[i++] = PALETTEENTRY{BYTE(r * 51), BYTE(g * 51), BYTE(b * 51), 0};
    return CreatePalette(lp);
}

int CPalette::GetEntryCount() const
{
    GdiObj* obj = ObjFromHandle(m_hObject);
    return obj && obj->kind == ObjKind::Palette ? int(obj->palette.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const
{
    GdiObj* obj = ObjFromHandle(m_hObject);
    if (!obj || obj->kind != ObjKind::Palette || nStartIndex >= obj->palette.size())
        return 0;
    // The count is cut to what lies beyond the start: asking for 20 entries from index 250 of a
    // 256-entry palette gives 6. The check above ensures that the start is below the size, so the
    // subtraction cannot wrap.
    UINT n = std::min<UINT>(nNumEntries, UINT(obj->palette.size()) - nStartIndex);
    // With a null buffer nothing is copied, but the number of entries available from the start
    // index is still returned.
    if (lpPaletteColors)
        std::copy_n(obj->palette.begin() + nStartIndex, n, lpPaletteColors);
    return n;
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors)
{
    GdiObj* obj = ObjFromHandle(m_hObject);
    if (!obj || obj->kind != ObjKind::Palette || !lpPaletteColors || nStartIndex >= obj->palette.size())
        return 0;
    // Existing entries are overwritten and the palette does not grow; entries past its end are
    // dropped, and the return value tells how many were stored. Call ResizePalette first to make
    // room.
    UINT n = std::min<UINT>(nNumEntries, UINT(obj->palette.size()) - nStartIndex);
    std::copy_n(lpPaletteColors, n, obj->palette.begin() + nStartIndex);
    return n;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    GdiObj* obj = ObjFromHandle(m_hObject);
    if (!obj || obj->kind != ObjKind::Palette || obj->palette.empty())
        return UINT(CLR_INVALID);
    UINT best = 0;
    // A negative distance means that no entry has been examined yet, so the first one is accepted
    // whatever its distance.
    long bestDist = -1;
    for (UINT i = 0; i < obj->palette.size(); ++i) {
        const auto& e = obj->palette[i];
        long dr = long(e.peRed) - GetRValue(crColor), dg = long(e.peGreen) - GetGValue(crColor),
             db = long(e.peBlue) - GetBValue(crColor);
        // Squared distance is enough for comparing. For grey 128 in a palette of black and white,
        // black scores 3 * 128 * 128 = 49152 and white 3 * 127 * 127 = 48387, so white wins. The
        // strict comparison below keeps the lowest index on a tie.
        long d = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

BOOL CPalette::ResizePalette(UINT nNumEntries)
{
    GdiObj* obj = ObjFromHandle(m_hObject);
    if (!obj || obj->kind != ObjKind::Palette || nNumEntries > 4096)
        return FALSE;
    // Shrinking drops entries from the end. Growing keeps the present ones and adds zeroed
    // entries, which are black until SetPaletteEntries fills them.
    obj->palette.resize(nNumEntries);
    return TRUE;
}

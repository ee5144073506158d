// Player of WMF and EMF files: each record is checked against the bytes that are left and
// replayed through CDC into a recorded picture.
#include "platform/gdi/Metafile.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/DibDecode.h"
#include "platform/gdi/GdiPrivate.h"

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace pvgdi;

namespace {

// Turns the bytes of a WMF or EMF file into a recorded picture by replaying its records through a
// CMetaFileDC. LoadMetafileData picks the format; PlayEmf and PlayWmf check the header, work out
// the frame and resolution, then walk the records and hand each one, cut to its own length, to
// PlayEmfRecord or PlayWmfRecord. Pens, brushes and fonts that records create live in an
// ObjectTable, which has to be emptied before the context is closed. EMF playback also carries a
// world transform that is applied here, before coordinates reach the context.
constexpr size_t kMaxMetafileSize = size_t(256) << 20;
constexpr size_t kMaxObjects = 65535;
// Caps the counts that EMF point records state, before memory is set aside for them.
constexpr long long kMaxPoints = 4000000;

// Bounds-checked little-endian reading of one record.
struct Rec {
    const BYTE* p;
    size_t n;
    // Written with a subtraction because off + len could wrap around for large offsets from the
    // file. With n = 12, off = 10 and len = 4, the test is 4 <= 2 and fails.
    bool Has(size_t off, size_t len) const { return off <= n && len <= n - off; }
    uint32_t U32(size_t off) const
    {
        // A read past the end gives 0 instead of failing, so a short record plays with zeros in
        // its missing fields. The bytes are widened before shifting, as a byte of 128 or more
        // shifted by 24 would not fit a signed int.
        return Has(off, 4) ? uint32_t(p[off]) | uint32_t(p[off + 1]) << 8 | uint32_t(p[off + 2]) << 16 |
                                 uint32_t(p[off + 3]) << 24
                           : 0;
    }
    int32_t I32(size_t off) const { return int32_t(U32(off)); }
    uint16_t U16(size_t off) const { return Has(off, 2) ? uint16_t(p[off] | p[off + 1] << 8) : 0; }
    // The cast brings back the sign: the bytes FF FF read as -1 here and as 65535 through U16.
    int16_t I16(size_t off) const { return int16_t(U16(off)); }
};

CString Utf16ToUtf8(const Rec& r, size_t off, size_t chars)
{
    // The one length check for the loop below; text that runs past the record gives an empty
    // string.
    if (!r.Has(off, chars * 2))
        return CString();
    // Copied unit by unit because the text may start at an odd address and is little-endian in the
    // file.
    std::vector<char16_t> text(chars);
    for (size_t i = 0; i < chars; ++i)
        text[i] = char16_t(r.U16(off + i * 2));
    return CString(QString::fromUtf16(text.data(), qsizetype(chars)).toUtf8().constData());
}

CString AnsiToUtf8(const BYTE* s, size_t n)
{
    // The classic code page of Western European text.
    return CString(QString::fromLatin1(reinterpret_cast<const char*>(s), qsizetype(n)).toUtf8().constData());
}

// The objects a metafile creates, by their index in its table.
struct ObjectTable {
    std::vector<std::unique_ptr<CGdiObject>> entries;
    explicit ObjectTable(size_t n) : entries(n) {}
    // WMF: the lowest free slot; EMF names its own.
    bool Put(size_t index, std::unique_ptr<CGdiObject> obj)
    {
        if (index >= entries.size())
            return false;
        // Whatever the slot held before is destroyed by this assignment.
        entries[index] = std::move(obj);
        return true;
    }
    bool PutFirstFree(std::unique_ptr<CGdiObject> obj)
    {
        // WMF creation records carry no index, so an object's number follows from the order of
        // creation and deletion. After two creations fill slots 0 and 1 and slot 0 is deleted, the
        // next object gets 0 again.
        for (auto& s : entries)
            if (!s) {
                s = std::move(obj);
                return true;
            }
        return false;
    }
    // An index outside the table and an empty slot both give null, which callers treat as nothing
    // to do.
    CGdiObject* Get(size_t index) const { return index < entries.size() ? entries[index].get() : nullptr; }
};

void SelectFromTable(CDC& dc, const ObjectTable& table, size_t index)
{
    // A missing object leaves the current selection as it is.
    if (CGdiObject* obj = table.Get(index))
        dc.SelectObject(obj);
}

// Deleting a selected object: the context selects a stock object of the kind first, so the
// table can let go of it.
void DeleteFromTable(CDC& dc, ObjectTable& table, size_t index)
{
    CGdiObject* obj = table.Get(index);
    if (!obj)
        return;
    // The kind decides which current object to compare with; an object that is not selected needs
    // no replacement.
    UINT kind = obj->GetObjectType();
    if (kind == OBJ_PEN && dc.GetCurrentPen() == obj)
        dc.SelectStockObject(BLACK_PEN);
    else if (kind == OBJ_BRUSH && dc.GetCurrentBrush() == obj)
        dc.SelectStockObject(WHITE_BRUSH);
    else if (kind == OBJ_FONT && dc.GetCurrentFont() == obj)
        dc.SelectStockObject(SYSTEM_FONT);
    // The slot is emptied but kept, so other objects keep their indexes and PutFirstFree can use
    // it again.
    table.entries[index].reset();
}

std::unique_ptr<CPen> MakePen(UINT style, int width, COLORREF colour)
{
    auto pen = std::make_unique<CPen>();
    // Style bits outside the line style, end cap and join masks are dropped, and so is the top
    // byte of the colour. If the pen can't be made, the stock black pen takes its place, so the
    // slot is still filled.
    if (!pen->CreatePen(int(style & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK)), width, colour & 0xFFFFFF))
        pen->CreateStockObject(BLACK_PEN);
    return pen;
}

std::unique_ptr<CBrush> MakeBrush(UINT style, COLORREF colour, UINT hatch)
{
    auto brush = std::make_unique<CBrush>();
    // Solid, hatched and null styles pass through and any other becomes solid. The hatch number is
    // capped at HS_DIAGCROSS, the highest of the standard hatches.
    LOGBRUSH lb{style == BS_HATCHED || style == BS_SOLID || style == BS_NULL ? style : UINT(BS_SOLID),
                colour & 0xFFFFFF, UINT_PTR(std::min<UINT>(hatch, HS_DIAGCROSS))};
    // Pattern brushes of metafiles come as solid grey: their bitmaps are not kept.
    if (style != lb.lbStyle)
        lb.lbColor = RGB(128, 128, 128);
    // A brush that can't be made becomes the null brush, which paints nothing.
    if (!brush->CreateBrushIndirect(&lb))
        brush->CreateStockObject(NULL_BRUSH);
    return brush;
}

std::unique_ptr<CFont> MakeFont(const LOGFONT& lf)
{
    auto font = std::make_unique<CFont>();
    // As with pens, a stock object stands in, so that later records find something in the slot.
    if (!font->CreateFontIndirect(&lf))
        font->CreateStockObject(SYSTEM_FONT);
    return font;
}

template <class Object> std::unique_ptr<Object> MakeStock(int nStockId)
{
    auto object = std::make_unique<Object>();
    object->CreateStockObject(nStockId);
    return object;
}

// Objects go before the context, which lets go of them first.
void ReleaseObjects(CDC& dc, ObjectTable& table)
{
    // Selecting stock objects takes the table's own out of use; clearing the table first would
    // destroy objects that the context still has selected.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.SelectStockObject(SYSTEM_FONT);
    table.entries.clear();
}

// ---- EMF ----
enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_SETBRUSHORGEX = 13,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_OFFSETCLIPRGN = 26,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_SETARCDIRECTION = 57,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_ABORTPATH = 68,
    EMR_SELECTCLIPPATH = 67,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    // The types 85 to 89 are the 16-bit forms of 2 to 6 in the same order, and 90 and 91 those of
    // 7 and 8. PlayEmfRecord relies on this order when it compares and subtracts type numbers.
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_EXTCREATEPEN = 95
};

bool ReadPoints(const Rec& r, size_t countAt, size_t pointsAt, bool small, std::vector<POINT>& pts)
{
    uint32_t count = r.U32(countAt);
    // A point takes two 16-bit or two 32-bit numbers.
    size_t each = small ? 4 : 8;
    // Checked before the resize, so a count that the record can't hold sets no memory aside.
    if (count > kMaxPoints || !r.Has(pointsAt, size_t(count) * each))
        return false;
    pts.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        size_t at = pointsAt + i * each;
        pts[i] = small ? POINT{r.I16(at), r.I16(at + 2)} : POINT{r.I32(at), r.I32(at + 4)};
    }
    return true;
}

// Polypolygons: the number of figures, the total of points, the counts, then the points.
bool ReadPolyPoly(const Rec& r, bool small, std::vector<int>& counts, std::vector<POINT>& pts)
{
    // The offsets count from the start of the record: 8 bytes of type and size and 16 of bounds
    // come before these two numbers.
    uint32_t polys = r.U32(24), total = r.U32(28);
    if (polys > kMaxPoints || total > kMaxPoints || !r.Has(32, size_t(polys) * 4))
        return false;
    counts.resize(polys);
    long long sum = 0;
    for (uint32_t i = 0; i < polys; ++i) {
        // Capped before the cast to int, since a larger count would turn negative; the capped
        // value still goes into the sum that is compared with the total.
        counts[i] = int(std::min<uint32_t>(r.U32(32 + i * 4), uint32_t(kMaxPoints)));
        sum += counts[i];
    }
    // The drawing calls walk the points by these counts, so they have to add up to exactly the
    // points read.
    if (sum != total)
        return false;
    // Two figures of 3 and 4 points have their counts at 32 and 36 and their points from 40 on;
    // the 16-bit form then needs 7 * 4 = 28 bytes there.
    size_t pointsAt = 32 + size_t(polys) * 4, each = small ? 4 : 8;
    if (!r.Has(pointsAt, size_t(total) * each))
        return false;
    pts.resize(total);
    for (uint32_t i = 0; i < total; ++i) {
        size_t at = pointsAt + i * each;
        pts[i] = small ? POINT{r.I16(at), r.I16(at + 2)} : POINT{r.I32(at), r.I32(at + 4)};
    }
    return true;
}

void DrawDib(CDC& dc, const Rec& r, size_t offBmi, size_t cbBmi, size_t offBits, size_t cbBits, int xDest, int yDest,
             int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc, int cySrc, DWORD rop)
{
    // Offsets and sizes come straight from the record, so both blocks have to lie within it before
    // they are used.
    if (cbBmi < sizeof(BITMAPINFOHEADER) || !r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits) || cbBits == 0) {
        // Blits without a source are pattern operations.
        if (cbBmi == 0)
            dc.PatBlt(xDest, yDest, cxDest, cyDest, rop);
        // A bitmap that is described but doesn't fit is skipped; only a record with no header at
        // all counts as a pattern operation.
        return;
    }
    // The header and its colour table are copied so that reading them is aligned.
    std::vector<BYTE> bmi(r.p + offBmi, r.p + offBmi + cbBmi);
    // Padded with zeros to hold a full table of 256 colours, so a reader that expects more colours
    // than the record stored finds black entries instead of the end of the buffer.
    bmi.resize(std::max<size_t>(cbBmi, sizeof(BITMAPINFO) + 256 * sizeof(RGBQUAD)), 0);
    QImage image;
    // This decode is given the number of pixel bytes, for which StretchDIBits below has no
    // parameter; if it fails, nothing is drawn.
    if (!DibToImage(reinterpret_cast<const BITMAPINFO*>(bmi.data()), r.p + offBits, cbBits, &image))
        return;
    StretchDIBits(dc.GetSafeHdc(), xDest, yDest, cxDest, cyDest, xSrc, ySrc, cxSrc, cySrc, r.p + offBits,
                  reinterpret_cast<const BITMAPINFO*>(bmi.data()), DIB_RGB_COLORS, rop);
}

// A bitmap stored whole in a WMF record: header, colour table, then the pixels.
void DrawWmfDib(CDC& dc, const Rec& dib, int xDst, int yDst, int destW, int destH, int xSrc, int ySrc, int srcW,
                int srcH, DWORD rop)
{
    DibInfo h;
    // A WMF record gives no offsets for its bitmap, so the header itself has to tell where the
    // pixels begin.
    if (!ParseDibInfo(dib.p, dib.n, h, nullptr))
        return;
    // A 40-byte header with 16 colours of 4 bytes ends at 40 + 64 = 104, and the pixels run from
    // there to the end of the record.
    size_t cbBmi = h.headerSize + DibPaletteBytes(h);
    // Nothing is left for pixels, so there is nothing to draw.
    if (cbBmi >= dib.n)
        return;
    DrawDib(dc, dib, 0, cbBmi, cbBmi, dib.n - cbBmi, xDst, yDst, destW, destH, xSrc, ySrc, srcW, srcH, rop);
}

LOGFONT ReadLogFontW(const Rec& r, size_t at)
{
    LOGFONT lf{};
    lf.lfHeight = r.I32(at);
    lf.lfWidth = r.I32(at + 4);
    lf.lfEscapement = r.I32(at + 8);
    lf.lfOrientation = r.I32(at + 12);
    lf.lfWeight = r.I32(at + 16);
    // The style bytes are read singly, each with its own check, so a record cut off within the
    // font still gives the fields it has.
    lf.lfItalic = r.Has(at + 20, 1) ? r.p[at + 20] : 0;
    lf.lfUnderline = r.Has(at + 21, 1) ? r.p[at + 21] : 0;
    lf.lfStrikeOut = r.Has(at + 22, 1) ? r.p[at + 22] : 0;
    lf.lfCharSet = r.Has(at + 23, 1) ? r.p[at + 23] : 0;
    lf.lfPitchAndFamily = r.Has(at + 27, 1) ? r.p[at + 27] : 0;
    size_t chars = 0;
    // The name ends at the first zero, after 32 units or at the end of the record, whichever comes
    // first.
    while (chars < 32 && r.Has(at + 28 + chars * 2, 2) && r.U16(at + 28 + chars * 2) != 0)
        ++chars;
    CString face = Utf16ToUtf8(r, at + 28, chars);
    // 32 UTF-16 units can take up to 96 bytes as UTF-8, so the copy is limited to the size of the
    // field.
    Utf8CopyCut(lf.lfFaceName, LF_FACESIZE, face.GetString(), size_t(face.GetLength()));
    return lf;
}

// The world transform of an EMF (drawing programs rotate and scale with it): coordinates
// are mapped here before they reach the context; shapes given by rectangles become paths.
struct EmfState {
    explicit EmfState(size_t handles) : table(handles) {}
    ObjectTable table;
    QTransform world;
    // One transform for each SaveDC record, pushed and cut back along with the context's own saved
    // states.
    std::vector<QTransform> saved;
    // Tells DrawWorldPath whether the file has a path open, to which shapes must be added.
    bool inPath = false;
};

float F32(const Rec& r, size_t off)
{
    uint32_t bits = r.U32(off);
    float f;
    // The bit pattern is copied, not converted: the integer holds the float's bytes.
    std::memcpy(&f, &bits, sizeof f);
    // Infinities and NaN would spread through every point mapped later, so they become 0.
    return std::isfinite(f) ? f : 0.0f;
}

QTransform ReadXform(const Rec& r, size_t at)
{
    // The file's order matches the constructor's: x' = m11 * x + m21 * y + dx and y' = m12 * x +
    // m22 * y + dy. The values 0, 1, -1, 0, 10, 0 turn (5, 0) into (10, 5).
    return QTransform(F32(r, at), F32(r, at + 4), F32(r, at + 8), F32(r, at + 12), F32(r, at + 16), F32(r, at + 20));
}

POINT MapPoint(const EmfState& st, int x, int y)
{
    // Mapped in floating point and rounded once at the end, so the error stays within the rounding
    // of a single step.
    QPointF p = st.world.map(QPointF(x, y));
    return POINT{RoundToDevice(p.x()), RoundToDevice(p.y())};
}

// Draws a shape given in untransformed units through the world transform.
void DrawWorldPath(CDC& dc, const EmfState& st, const QPainterPath& shape, bool closed)
{
    QPainterPath mapped = st.world.map(shape);
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    for (int i = 0; i < mapped.elementCount(); ++i) {
        const QPainterPath::Element& e = mapped.elementAt(i);
        pts.push_back(POINT{RoundToDevice(e.x), RoundToDevice(e.y)});
        // Qt stores a curve as one curve element and two data elements; all three become
        // PT_BEZIERTO, which PolyDraw takes in groups of three.
        types.push_back(e.type == QPainterPath::MoveToElement   ? PT_MOVETO
                        : e.type == QPainterPath::LineToElement ? PT_LINETO
                                                                : PT_BEZIERTO);
    }
    if (pts.empty())
        return;
    // The flag on the last point draws the line back to the figure's start.
    if (closed)
        types.back() |= PT_CLOSEFIGURE;
    // Between the file's begin and end of a path the shape just joins that path; stroking here
    // would use the path up too early.
    if (st.inPath) {
        dc.PolyDraw(pts.data(), types.data(), int(pts.size()));
        return;
    }
    // Otherwise a path of its own is built and painted at once, filled only when the shape is
    // closed.
    dc.BeginPath();
    dc.PolyDraw(pts.data(), types.data(), int(pts.size()));
    dc.EndPath();
    if (closed)
        dc.StrokeAndFillPath();
    else
        dc.StrokePath();
}

void PlayEmfRecord(CDC& dc, EmfState& st, uint32_t type, const Rec& r)
{
    ObjectTable& table = st.table;
    std::vector<POINT> pts;
    std::vector<int> counts;
    // With the identity transform, shapes go to the context's own calls; otherwise the box shapes
    // and arcs below are turned into paths, as a rotated rectangle can't be given by two corners.
    bool world = !st.world.isIdentity();
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: {
        // Enough to tell the forms apart, because the case labels let in just 2 to 6 and 85 to 89.
        bool small = type >= EMR_POLYBEZIER16;
        // 8 bytes of type and size and 16 of bounds come first, so the count is at 24 and the
        // points start at 28.
        if (!ReadPoints(r, 24, 28, small, pts))
            return;
        if (world)
            for (POINT& p : pts)
                p = MapPoint(st, p.x, p.y);
        // Brings the 16-bit types down by 83 to their 32-bit partners, so that 86 becomes 3, a
        // polygon.
        uint32_t kind = small ? type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : type;
        int n = int(pts.size());
        if (kind == EMR_POLYBEZIER)
            dc.PolyBezier(pts.data(), n);
        else if (kind == EMR_POLYGON)
            dc.Polygon(pts.data(), n);
        else if (kind == EMR_POLYLINE)
            dc.Polyline(pts.data(), n);
        else if (kind == EMR_POLYBEZIERTO)
            dc.PolyBezierTo(pts.data(), n);
        else
            dc.PolylineTo(pts.data(), n);
        return;
    }
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: {
        bool small = type >= EMR_POLYPOLYLINE16;
        if (!ReadPolyPoly(r, small, counts, pts))
            return;
        if (world)
            for (POINT& p : pts)
                p = MapPoint(st, p.x, p.y);
        if (type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16) {
            dc.PolyPolygon(pts.data(), counts.data(), int(counts.size()));
        } else {
            // PolyPolyline takes its counts as DWORD, PolyPolygon as int, so the counts are copied
            // here.
            std::vector<DWORD> c(counts.begin(), counts.end());
            dc.PolyPolyline(pts.data(), c.data(), int(c.size()));
        }
        return;
    }
    case EMR_SETWINDOWEXTEX:
        // Window and viewport values go on unmapped: they set up the context's own mapping, which
        // comes after the world transform.
        dc.SetWindowExt(r.I32(8), r.I32(12));
        return;
    case EMR_SETWINDOWORGEX:
        dc.SetWindowOrg(r.I32(8), r.I32(12));
        return;
    case EMR_SETVIEWPORTEXTEX:
        dc.SetViewportExt(r.I32(8), r.I32(12));
        return;
    case EMR_SETVIEWPORTORGEX:
        dc.SetViewportOrg(r.I32(8), r.I32(12));
        return;
    case EMR_SETBRUSHORGEX:
        dc.SetBrushOrg(r.I32(8), r.I32(12));
        return;
    case EMR_SETPIXELV:
        dc.SetPixelV(r.I32(8), r.I32(12), r.U32(16));
        return;
    case EMR_SETMAPMODE:
        dc.SetMapMode(int(r.U32(8)));
        return;
    case EMR_SETBKMODE:
        dc.SetBkMode(int(r.U32(8)));
        return;
    case EMR_SETPOLYFILLMODE:
        dc.SetPolyFillMode(int(r.U32(8)));
        return;
    case EMR_SETROP2:
        dc.SetROP2(int(r.U32(8)));
        return;
    case EMR_SETSTRETCHBLTMODE:
        dc.SetStretchBltMode(int(r.U32(8)));
        return;
    case EMR_SETTEXTALIGN:
        dc.SetTextAlign(r.U32(8));
        return;
    case EMR_SETTEXTCOLOR:
        dc.SetTextColor(r.U32(8));
        return;
    case EMR_SETBKCOLOR:
        dc.SetBkColor(r.U32(8));
        return;
    case EMR_SETARCDIRECTION:
        dc.SetArcDirection(int(r.U32(8)));
        return;
    case EMR_OFFSETCLIPRGN:
        dc.OffsetClipRgn(r.I32(8), r.I32(12));
        return;
    case EMR_MOVETOEX:
        // The current position is kept in mapped units, to match the points that lines and curves
        // add to it.
        dc.MoveTo(MapPoint(st, r.I32(8), r.I32(12)));
        return;
    case EMR_LINETO:
        dc.LineTo(MapPoint(st, r.I32(8), r.I32(12)));
        return;
    case 35:  // SETWORLDTRANSFORM
        st.world = ReadXform(r, 8);
        return;
    case 36: {  // MODIFYWORLDTRANSFORM: identity, left or right multiply
        // The mode follows the six floats, which take bytes 8 to 31.
        uint32_t mode = r.U32(32);
        QTransform x = ReadXform(r, 8);
        if (mode == 1)
            st.world = QTransform();
        else if (mode == 2)
            st.world = x * st.world;
        else if (mode == 3)
            st.world = st.world * x;
        else if (mode == 4)
            st.world = x;
        return;
    }
    case EMR_EXCLUDECLIPRECT:
        dc.ExcludeClipRect(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
        return;
    case EMR_INTERSECTCLIPRECT:
        dc.IntersectClipRect(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
        return;
    case EMR_EXTSELECTCLIPRGN: {
        // Region data: a 32-byte header with the rectangle count, then the rectangles.
        uint32_t bytes = r.U32(8), mode = r.U32(12);
        // Without region data, RGN_COPY removes the clip region; the other modes have nothing to
        // combine and change nothing.
        if (bytes == 0) {
            if (mode == RGN_COPY)
                dc.SelectClipRgn(nullptr);
            return;
        }
        // The region data starts at 16, and its count is the third number in it.
        uint32_t count = r.U32(16 + 8);
        // The size is tested against 32 first, as the subtraction would wrap around below that.
        // Dividing instead of multiplying the count avoids an overflow: 64 bytes leave room for
        // (64 - 32) / 16 = 2 rectangles.
        if (bytes < 32 || !r.Has(16, bytes) || count > (bytes - 32) / 16)
            return;
        CRgn region;
        // Starts out empty, so that the first rectangle can be added like the others.
        region.CreateRectRgn(0, 0, 0, 0);
        for (uint32_t i = 0; i < count; ++i) {
            size_t at = 16 + 32 + size_t(i) * 16;
            CRgn part;
            part.CreateRectRgn(r.I32(at), r.I32(at + 4), r.I32(at + 8), r.I32(at + 12));
            region.CombineRgn(&region, &part, RGN_OR);
        }
        dc.SelectClipRgn(&region, int(mode));
        return;
    }
    case EMR_SAVEDC:
        dc.SaveDC();
        // The context doesn't know the world transform, so it has to be saved here beside the
        // context's state.
        st.saved.push_back(st.world);
        return;
    case EMR_RESTOREDC: {
        int k = r.I32(8);
        // The saved transforms are touched only if the context did restore, which keeps the two
        // stacks in step.
        if (dc.RestoreDC(k)) {
            // Negative numbers count back from the newest state, positive ones name a state from 1
            // up. With three saved, -1 keeps 2 and takes the third transform; 1 keeps none and
            // takes the first. The cast to long long lets the lowest int be negated without
            // overflow.
            size_t keep = k < 0 ? st.saved.size() - std::min<size_t>(st.saved.size(), size_t(-(long long)k))
                                : size_t(std::max(k - 1, 0));
            if (keep < st.saved.size()) {
                st.world = st.saved[keep];
                st.saved.resize(keep);
            }
        }
        return;
    }
    case EMR_SELECTOBJECT: {
        uint32_t index = r.U32(8);
        // The high bit marks a stock object: 0x80000007 selects stock object 7, the black pen,
        // without a look at the table.
        if (index & 0x80000000u)
            dc.SelectStockObject(int(index & 0x7FFFFFFFu));
        else
            SelectFromTable(dc, table, index);
        return;
    }
    case EMR_DELETEOBJECT:
        DeleteFromTable(dc, table, r.U32(8));
        return;
    case EMR_CREATEPEN:
        // The record stores the width as a point; its x at 16 is used and the y at 20 is passed
        // over.
        table.Put(r.U32(8), MakePen(r.U32(12), r.I32(16), r.U32(24)));
        return;
    case EMR_EXTCREATEPEN:
        // The offsets and sizes of a pattern bitmap at 12 to 27 and the brush style at 36 are not
        // read, so the pen takes its plain colour.
        table.Put(r.U32(8), MakePen(r.U32(28), int(r.U32(32)), r.U32(40)));
        return;
    case EMR_CREATEBRUSHINDIRECT:
        table.Put(r.U32(8), MakeBrush(r.U32(12), r.U32(16), r.U32(20)));
        return;
    case EMR_EXTCREATEFONTINDIRECTW:
        // The font description follows the table index, which takes bytes 8 to 11.
        table.Put(r.U32(8), MakeFont(ReadLogFontW(r, 12)));
        return;
    case EMR_ANGLEARC:
        dc.AngleArc(r.I32(8), r.I32(12), int(r.U32(16)), 0, 0);
        return;
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
    case EMR_ROUNDRECT: {
        // Corners may come in any order; normalising gives a box with positive sides for the path
        // calls.
        QRectF box = QRectF(QPointF(r.I32(8), r.I32(12)), QPointF(r.I32(16), r.I32(20))).normalized();
        // A rounded rectangle's record gives the full width and height of the corner ellipse,
        // while the path wants radii: 20 becomes 10.
        if (world) {
            QPainterPath shape;
            if (type == EMR_ELLIPSE)
                shape.addEllipse(box);
            else if (type == EMR_RECTANGLE)
                shape.addRect(box);
            else
                shape.addRoundedRect(box, r.I32(24) / 2.0, r.I32(28) / 2.0);
            DrawWorldPath(dc, st, shape, true);
        } else if (type == EMR_ELLIPSE) {
            dc.Ellipse(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
        } else if (type == EMR_RECTANGLE) {
            dc.Rectangle(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
        } else {
            dc.RoundRect(r.I32(8), r.I32(12), r.I32(16), r.I32(20), r.I32(24), r.I32(28));
        }
        return;
    }
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO: {
        if (world) {
            // Through the world transform the arc is drawn along the whole ellipse's part
            // between the two radial directions.
            QRectF box = QRectF(QPointF(r.I32(8), r.I32(12)), QPointF(r.I32(16), r.I32(20))).normalized();
            QPointF c = box.center();
            auto angle = [&](double x, double y) {
                // The lower limit keeps a flat box from dividing by zero.
                double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
                // Dividing by the half axes gives the angle on the ellipse as Qt counts it, and y
                // is negated because it grows downwards. In a box from (0, 0) to (200, 100), the
                // point (200, 50) is at 0 degrees and (100, 0) at 90.
                return std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180.0 / M_PI;
            };
            double a1 = angle(r.I32(24), r.I32(28)), a2 = angle(r.I32(32), r.I32(36));
            double sweep = a2 - a1;
            // Brings the sweep above 0 and up to 360: from 90 to 0 degrees the difference of -90
            // becomes 270, and two equal directions give the whole ellipse. Both angles lie within
            // 180 of zero, so two rounds are enough.
            while (sweep <= 0)
                sweep += 360;
            QPainterPath shape;
            if (type == EMR_PIE) {
                // Starting at the centre makes arcTo add the first radius, and closing the subpath
                // adds the second.
                shape.moveTo(c);
                shape.arcTo(box, a1, sweep);
                shape.closeSubpath();
            } else {
                // Moving to the start of the arc first keeps arcTo from drawing a line to it from
                // the origin.
                shape.arcMoveTo(box, a1);
                shape.arcTo(box, a1, sweep);
            }
            // For a chord, the closing flag is what draws the straight side.
            DrawWorldPath(dc, st, shape, type == EMR_PIE || type == EMR_CHORD);
            return;
        }
        // The box's two corners, then the two points that set the start and end directions.
        int v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = r.I32(8 + size_t(i) * 4);
        if (type == EMR_ARC)
            dc.Arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        else if (type == EMR_CHORD)
            dc.Chord(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        else if (type == EMR_PIE)
            dc.Pie(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        else
            dc.ArcTo(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        return;
    }
    case EMR_BEGINPATH:
        dc.BeginPath();
        // Kept beside the context's path so that shapes drawn through the world transform join it
        // instead of being painted.
        st.inPath = true;
        return;
    case EMR_ENDPATH:
        dc.EndPath();
        st.inPath = false;
        return;
    case EMR_CLOSEFIGURE:
        dc.CloseFigure();
        return;
    case EMR_ABORTPATH:
        dc.AbortPath();
        return;
    case EMR_FILLPATH:
        dc.FillPath();
        return;
    case EMR_STROKEPATH:
        dc.StrokePath();
        return;
    case EMR_STROKEANDFILLPATH:
        dc.StrokeAndFillPath();
        return;
    case EMR_SELECTCLIPPATH:
        dc.SelectClipPath(int(r.U32(8)));
        return;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
        // Bounds, graphics mode, scales, then the text record.
        const size_t t = 36;
        int x = r.I32(t), y = r.I32(t + 4);
        uint32_t chars = r.U32(t + 8), offString = r.U32(t + 12), options = r.U32(t + 16);
        RECT rc{r.I32(t + 20), r.I32(t + 24), r.I32(t + 28), r.I32(t + 32)};
        uint32_t offDx = r.U32(t + 36);
        size_t width = type == EMR_EXTTEXTOUTW ? 2 : 1;
        // The string's offset counts from the start of the record. The check covers both text
        // forms, and AnsiToUtf8 depends on it because it has no check of its own.
        if (chars > 65536 || !r.Has(offString, size_t(chars) * width))
            return;
        CString text = width == 2 ? Utf16ToUtf8(r, offString, chars) : AnsiToUtf8(r.p + offString, chars);
        std::vector<int> dx;
        // The advances are optional: if they are absent or don't fit, the text is drawn with the
        // font's own spacing.
        if (offDx && r.Has(offDx, size_t(chars) * 4)) {
            for (uint32_t i = 0; i < chars; ++i)
                dx.push_back(r.I32(offDx + i * 4));
            // Characters outside the basic plane take two units but one advance here.
            if (QString::fromUtf8(text.GetString()).toUcs4().size() != qsizetype(chars))
                dx.clear();
        }
        // A rectangle counts only if an option uses it and it isn't empty; otherwise null is
        // passed on.
        bool withRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) && rc.right > rc.left && rc.bottom > rc.top;
        if (world) {
            // Rotated and scaled text: the font turns and grows with the transform.
            POINT at = MapPoint(st, x, y);
            // The difference of two mapped points leaves out the translation and keeps the
            // direction of the baseline.
            QPointF along = st.world.map(QPointF(1, 0)) - st.world.map(QPointF(0, 0));
            // The determinant is the factor by which areas grow, so its root is the mean scale:
            // doubling both axes gives 4 and a scale of 2.
            double scale = std::sqrt(std::abs(st.world.determinant()));
            CFont* current = dc.GetCurrentFont();
            LOGFONT lf{};
            if (current)
                current->GetLogFont(&lf);
            // Height keeps its sign, and with it the choice between cell height and character
            // height.
            lf.lfHeight = RoundToDevice(lf.lfHeight * scale);
            lf.lfWidth = RoundToDevice(lf.lfWidth * scale);
            // Tenths of a degree, kept within a turn.
            lf.lfEscapement = LONG(
                (LONGLONG(lf.lfEscapement) + std::lround(std::atan2(-along.y(), along.x()) * 1800.0 / M_PI)) % 3600);
            CFont turned;
            turned.CreateFontIndirect(&lf);
            // The turned font lives just to the end of this block, so the former one has to be
            // selected again before that.
            CFont* before = dc.SelectObject(&turned);
            // The advances are in untransformed units and have to grow with the letters.
            for (int& d : dx)
                d = RoundToDevice(d * scale);
            dc.ExtTextOut(at.x, at.y, 0, nullptr, text.GetString(), UINT(text.GetLength()),
                          dx.empty() ? nullptr : dx.data());
            if (before)
                dc.SelectObject(before);
            return;
        }
        // Only the two rectangle options are passed on; other bits of the record are masked out.
        dc.ExtTextOut(x, y, options & (ETO_OPAQUE | ETO_CLIPPED), withRect ? &rc : nullptr, text.GetString(),
                      UINT(text.GetLength()), dx.empty() ? nullptr : dx.data());
        return;
    }
    case EMR_BITBLT: {
        int xDest = r.I32(24), yDest = r.I32(28), cx = r.I32(32), cy = r.I32(36);
        DWORD rop = r.U32(40);
        // This record has no source size, so the destination's width and height serve for both and
        // the picture is not scaled.
        DrawDib(dc, r, r.U32(84), r.U32(88), r.U32(92), r.U32(96), xDest, yDest, cx, cy, r.I32(44), r.I32(48), cx, cy,
                rop);
        return;
    }
    case EMR_STRETCHBLT: {
        int xDest = r.I32(24), yDest = r.I32(28), cx = r.I32(32), cy = r.I32(36);
        DWORD rop = r.U32(40);
        // Laid out like the plain blit, with the source's width and height added at 100 and 104.
        DrawDib(dc, r, r.U32(84), r.U32(88), r.U32(92), r.U32(96), xDest, yDest, cx, cy, r.I32(44), r.I32(48),
                r.I32(100), r.I32(104), rop);
        return;
    }
    case EMR_STRETCHDIBITS:
        // Here the destination's size comes last, at 72 and 76, after the raster operation at 68.
        DrawDib(dc, r, r.U32(48), r.U32(52), r.U32(56), r.U32(60), r.I32(24), r.I32(28), r.I32(72), r.I32(76),
                r.I32(32), r.I32(36), r.I32(40), r.I32(44), r.U32(68));
        return;
    default:
        return;  // records without drawing, or not known here
    }
}

HENHMETAFILE PlayEmf(const BYTE* p, size_t size, CString* error)
{
    Rec header{p, size};
    // The header needs its first 88 bytes; the number at 40 is the format's signature.
    if (size < 88 || header.U32(0) != EMR_HEADER || header.U32(40) != 0x464D4520u)
        return Fail(error, "not a metafile"), nullptr;
    // Headers may be longer than 88 bytes, so the first record is found by the size the header
    // states.
    uint32_t headerSize = header.U32(4);
    if (headerSize < 88 || headerSize > size || headerSize % 4)
        return Fail(error, "the metafile is damaged"), nullptr;
    RECT frame{header.I32(24), header.I32(28), header.I32(32), header.I32(36)};
    // The reference device's size, in pixels and then in millimetres.
    long devX = header.I32(72), devY = header.I32(76), mmX = header.I32(80), mmY = header.I32(84);
    // Frames beyond a hundred metres are damage, not pictures.
    auto sane = [](long v) { return v > -10000000L && v < 10000000L; };
    // The device sizes have to be positive because the resolution below divides by them.
    if (frame.right <= frame.left || frame.bottom <= frame.top || devX <= 0 || devY <= 0 || mmX <= 0 || mmY <= 0 ||
        !sane(frame.left) || !sane(frame.top) || !sane(frame.right) || !sane(frame.bottom))
        return Fail(error, "the metafile is damaged"), nullptr;
    size_t handles = std::min<size_t>(header.U16(56), kMaxObjects);
    // Pixels per inch of the reference device: 1920 pixels across 508 mm give 1920 * 25.4 / 508 =
    // 96. The limits keep odd headers from asking for extreme resolutions.
    int ppiX = int(std::clamp(std::lround(devX * 25.4 / mmX), 10L, 2400L));
    int ppiY = int(std::clamp(std::lround(devY * 25.4 / mmY), 10L, 2400L));

    // Serves to carry the resolution into CreateEnhanced; nothing is drawn on it.
    CDC ref;
    ref.CreateCompatibleDC(nullptr);
    SetDcResolution(ref.GetSafeHdc(), ppiX, ppiY);
    CMetaFileDC dc;
    if (!dc.CreateEnhanced(&ref, nullptr, &frame, nullptr))
        return Fail(error, "there is not enough memory for the picture"), nullptr;
    // Declared after the context, so that on leaving the function the table is destroyed first.
    EmfState state(handles);
    size_t pos = headerSize;
    // At least the type and size of a record have to be left. Each size is 8 or more, so the loop
    // moves forward every time.
    while (pos + 8 <= size) {
        Rec rec{p + pos, size - pos};
        uint32_t type = rec.U32(0), n = rec.U32(4);
        // A record that does not fit ends the picture: what came before is kept.
        if (n < 8 || n % 4 || n > size - pos)
            break;
        if (type == EMR_EOF)
            break;
        // Cut to n bytes, so that offsets within a record can't reach into the next one.
        PlayEmfRecord(dc, state, type, Rec{p + pos, n});
        pos += n;
    }
    // Has to come before closing, which deletes the context that the objects are selected into.
    ReleaseObjects(dc, state.table);
    return dc.CloseEnhanced();
}

// ---- WMF ----
// Parameters of a WMF record are 16-bit words after the size and function.
struct WRec {
    Rec r;
    size_t words;  // parameter words present
    // Parameter 0 starts at byte 6, after a 4-byte size and a 2-byte function. Missing parameters
    // read as 0.
    int16_t P(size_t i) const { return i < words ? r.I16(6 + i * 2) : 0; }
    uint16_t UP(size_t i) const { return i < words ? r.U16(6 + i * 2) : 0; }
    // The low word comes first: the words 0x8040 and 0x00FF give 0xFF8040, which is red 0x40,
    // green 0x80 and blue 0xFF.
    COLORREF Colour(size_t i) const { return (COLORREF(UP(i)) | COLORREF(UP(i + 1)) << 16) & 0xFFFFFF; }
};

bool WmfPoints(const WRec& w, size_t first, size_t count, std::vector<POINT>& pts)
{
    // Counts are in words, two for each point, and the test comes before the resize.
    if (first + count * 2 > w.words)
        return false;
    pts.resize(count);
    // Points in lists are stored x first, unlike the single coordinates of other records, which
    // have y first.
    for (size_t i = 0; i < count; ++i)
        pts[i] = POINT{w.P(first + i * 2), w.P(first + i * 2 + 1)};
    return true;
}

LOGFONT WmfLogFont(const WRec& w)
{
    LOGFONT lf{};
    lf.lfHeight = w.P(0);
    lf.lfWidth = w.P(1);
    lf.lfEscapement = w.P(2);
    lf.lfOrientation = w.P(3);
    lf.lfWeight = w.P(4);
    // Counts bytes from the first parameter and gives 0 past the record's end. The five words
    // above take bytes 0 to 9, so the style bytes begin at 10 and the name at 18.
    auto byteAt = [&](size_t b) -> BYTE { return w.r.Has(6 + b, 1) && b < w.words * 2 ? w.r.p[6 + b] : 0; };
    lf.lfItalic = byteAt(10);
    lf.lfUnderline = byteAt(11);
    lf.lfStrikeOut = byteAt(12);
    lf.lfCharSet = byteAt(13);
    lf.lfPitchAndFamily = byteAt(17);
    BYTE face[LF_FACESIZE] = {};
    size_t n = 0;
    // Stops one short of the array, so the name stays within it even when the file has no closing
    // zero.
    while (n < LF_FACESIZE - 1 && byteAt(18 + n) != 0) {
        face[n] = byteAt(18 + n);
        ++n;
    }
    CString utf8 = AnsiToUtf8(face, n);
    Utf8CopyCut(lf.lfFaceName, LF_FACESIZE, utf8.GetString(), size_t(utf8.GetLength()));
    return lf;
}

// Calls visit(function, rest, n) for each record from the offset on, where rest runs to the
// end of the data and n is the record's size, up to the end record or the first record
// that does not fit.
template <class Visit> void ForEachWmfRecord(const BYTE* p, size_t size, size_t at, Visit visit)
{
    for (size_t pos = at; pos + 6 <= size;) {
        Rec r{p + pos, size - pos};
        // The size is stored in 16-bit words: 5 words are 10 bytes, which is the 6-byte head and
        // two parameters.
        size_t n = size_t(r.U32(0)) * 2;
        // Anything under 6 bytes can't hold its own head, and a size of 0 would keep the loop in
        // place.
        if (n < 6 || n > size - pos)
            break;
        uint16_t fn = r.U16(4);
        if (fn == 0)
            break;
        visit(fn, r, n);
        pos += n;
    }
}

void PlayWmfRecord(CDC& dc, ObjectTable& table, uint16_t fn, const WRec& w)
{
    std::vector<POINT> pts;
    switch (fn) {
    case 0x0102:
        dc.SetBkMode(w.P(0));
        return;
    case 0x0104:
        dc.SetROP2(w.P(0));
        return;
    case 0x0106:
        dc.SetPolyFillMode(w.P(0));
        return;
    case 0x0107:
        dc.SetStretchBltMode(w.P(0));
        return;
    case 0x012E:
        dc.SetTextAlign(w.UP(0));
        return;
    case 0x0201:
        dc.SetBkColor(w.Colour(0));
        return;
    case 0x0209:
        dc.SetTextColor(w.Colour(0));
        return;
    case 0x020B:
        // Parameters are stored last argument first, so y is word 0 and x is word 1. The records
        // below follow the same order unless noted.
        dc.SetWindowOrg(w.P(1), w.P(0));
        return;
    case 0x020C:
        dc.SetWindowExt(w.P(1), w.P(0));
        return;
    case 0x020F:
        dc.OffsetWindowOrg(w.P(1), w.P(0));
        return;
    case 0x0214:
        dc.MoveTo(w.P(1), w.P(0));
        return;
    case 0x0213:
        dc.LineTo(w.P(1), w.P(0));
        return;
    case 0x041F:
        // The colour takes words 0 and 1, so y is word 2 and x word 3.
        dc.SetPixelV(w.P(3), w.P(2), w.Colour(0));
        return;
    case 0x0418:
        dc.Ellipse(w.P(3), w.P(2), w.P(1), w.P(0));
        return;
    case 0x041B:
        dc.Rectangle(w.P(3), w.P(2), w.P(1), w.P(0));
        return;
    case 0x061C:
        dc.RoundRect(w.P(5), w.P(4), w.P(3), w.P(2), w.P(1), w.P(0));
        return;
    case 0x0817:
        dc.Arc(w.P(7), w.P(6), w.P(5), w.P(4), w.P(3), w.P(2), w.P(1), w.P(0));
        return;
    case 0x081A:
        dc.Pie(w.P(7), w.P(6), w.P(5), w.P(4), w.P(3), w.P(2), w.P(1), w.P(0));
        return;
    case 0x0830:
        dc.Chord(w.P(7), w.P(6), w.P(5), w.P(4), w.P(3), w.P(2), w.P(1), w.P(0));
        return;
    case 0x0416:
        dc.IntersectClipRect(w.P(3), w.P(2), w.P(1), w.P(0));
        return;
    case 0x0415:
        dc.ExcludeClipRect(w.P(3), w.P(2), w.P(1), w.P(0));
        return;
    case 0x001E:
        dc.SaveDC();
        return;
    case 0x0127:
        dc.RestoreDC(w.P(0));
        return;
    case 0x0324:
    case 0x0325: {
        int count = w.P(0);
        // The points start right after the count, at word 1; a list that doesn't fit is skipped
        // whole.
        if (count < 0 || !WmfPoints(w, 1, size_t(count), pts))
            return;
        if (fn == 0x0324)
            dc.Polygon(pts.data(), count);
        else
            dc.Polyline(pts.data(), count);
        return;
    }
    case 0x0538: {
        int polys = w.P(0);
        // The counts have to be present before a table is made for them.
        if (polys <= 0 || size_t(polys) + 1 > w.words)
            return;
        std::vector<int> counts(static_cast<size_t>(polys));
        size_t total = 0;
        for (int i = 0; i < polys; ++i) {
            // A negative count becomes an empty figure, so the total can't shrink below the points
            // that are drawn.
            counts[size_t(i)] = std::max<int>(0, w.P(1 + size_t(i)));
            total += size_t(counts[size_t(i)]);
        }
        // With two figures of 3 and 4 points, the counts are words 1 and 2 and the points words 3
        // to 16.
        if (!WmfPoints(w, 1 + size_t(polys), total, pts))
            return;
        dc.PolyPolygon(pts.data(), counts.data(), polys);
        return;
    }
    case 0x0521: {  // text: length, characters (padded), y, x
        int len = w.P(0);
        // Text is padded to whole words: 5 characters take 3 words, so y is word 4 and x word 5.
        size_t textWords = (size_t(std::max(len, 0)) + 1) / 2;
        if (len < 0 || 1 + textWords + 2 > w.words)
            return;
        // Byte 8 is past the 6-byte head and the length word; the check above has made sure that
        // the characters are there.
        CString text = AnsiToUtf8(w.r.p + 8, size_t(len));
        dc.TextOut(w.P(1 + textWords + 1), w.P(1 + textWords), text);
        return;
    }
    case 0x0A32: {  // y, x, length, options, [rectangle], characters, [advances]
        int y = w.P(0), x = w.P(1), len = w.P(2);
        UINT options = w.UP(3);
        size_t at = 4;
        RECT rc{};
        bool withRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        // The rectangle is stored only when one of the two options is set, and it moves the text
        // from word 4 to word 8.
        if (withRect) {
            rc = RECT{w.P(4), w.P(5), w.P(6), w.P(7)};
            at = 8;
        }
        if (len < 0 || at + (size_t(len) + 1) / 2 > w.words)
            return;
        CString text = AnsiToUtf8(w.r.p + 6 + at * 2, size_t(len));
        std::vector<int> dx;
        size_t dxAt = at + (size_t(len) + 1) / 2;
        // The advances count only if there is one for each character. With 5 characters and no
        // rectangle, the text is words 4 to 6 and the advances words 7 to 11, so 12 words are
        // needed.
        if (dxAt + size_t(len) <= w.words)
            for (int i = 0; i < len; ++i)
                dx.push_back(w.P(dxAt + size_t(i)));
        dc.ExtTextOut(x, y, options & (ETO_OPAQUE | ETO_CLIPPED), withRect ? &rc : nullptr, text.GetString(),
                      UINT(text.GetLength()), dx.empty() ? nullptr : dx.data());
        return;
    }
    case 0x02FA:
        // Word 2 is the y of the width and is not used; the colour is words 3 and 4.
        table.PutFirstFree(MakePen(w.UP(0), w.P(1), w.Colour(3)));
        return;
    case 0x02FC:
        // Style, then the colour in words 1 and 2, then the hatch.
        table.PutFirstFree(MakeBrush(w.UP(0), w.Colour(1), w.UP(3)));
        return;
    case 0x02FB:
        table.PutFirstFree(MakeFont(WmfLogFont(w)));
        return;
    case 0x0142:
    case 0x01F9:
        // Pattern brushes draw as grey: their bitmaps are not kept.
        table.PutFirstFree(MakeStock<CBrush>(GRAY_BRUSH));
        return;
    case 0x00F7:
    case 0x06FF:
        // Palettes and regions still take their place in the table; selecting the stand-in
        // (a palette) changes nothing.
        table.PutFirstFree(MakeStock<CPalette>(DEFAULT_PALETTE));
        return;
    case 0x012D:
        SelectFromTable(dc, table, w.UP(0));
        return;
    case 0x01F0:
        DeleteFromTable(dc, table, w.UP(0));
        return;
    case 0x0F43: {  // stretched DIB: rop, usage, source height, width, y, x, destination the same, bitmap
        DWORD rop = DWORD(w.UP(0)) | DWORD(w.UP(1)) << 16;
        // The bitmap follows the 6-byte head and 11 parameter words, at byte 28. A record longer
        // than that holds all the parameters too.
        size_t dibAt = 6 + 11 * 2;
        if (w.r.n > dibAt)
            DrawWmfDib(dc, Rec{w.r.p + dibAt, w.r.n - dibAt}, w.P(10), w.P(9), w.P(8), w.P(7), w.P(6), w.P(5), w.P(4),
                       w.P(3), rop);
        return;
    }
    case 0x0B41: {  // stretched blit: rop, source height, width, y, x, destination the same, bitmap
        DWORD rop = DWORD(w.UP(0)) | DWORD(w.UP(1)) << 16;
        // One word less than the stretched DIB, as there is no usage word; the other parameters
        // sit one place lower.
        size_t dibAt = 6 + 10 * 2;
        if (w.r.n > dibAt && w.words >= 10)
            DrawWmfDib(dc, Rec{w.r.p + dibAt, w.r.n - dibAt}, w.P(9), w.P(8), w.P(7), w.P(6), w.P(5), w.P(4), w.P(3),
                       w.P(2), rop);
        return;
    }
    case 0x0940: {  // blit: rop, source y, x, height, width, destination y, x, bitmap
        DWORD rop = DWORD(w.UP(0)) | DWORD(w.UP(1)) << 16;
        size_t dibAt = 6 + 8 * 2;
        // The record has a single size, so words 5 and 4 are the width and height of both source
        // and destination.
        if (w.r.n > dibAt && w.words >= 8)
            DrawWmfDib(dc, Rec{w.r.p + dibAt, w.r.n - dibAt}, w.P(7), w.P(6), w.P(5), w.P(4), w.P(3), w.P(2), w.P(5),
                       w.P(4), rop);
        return;
    }
    default:
        return;
    }
}

HENHMETAFILE PlayWmf(const BYTE* p, size_t size, CString* error)
{
    Rec all{p, size};
    size_t at = 0;
    RECT bounds{0, 0, 0, 0};
    // Units per inch when the file doesn't say: 1440, so a unit is a twentieth of a point.
    int inch = 1440;
    bool placeable = all.U32(0) == 0x9AC6CDD7u;
    if (placeable) {
        // The placeable header takes 22 bytes and the standard one 18, so a shorter file can't
        // hold both.
        if (size < 22 + 18)
            return Fail(error, "the metafile is damaged"), nullptr;
        bounds = RECT{all.I16(6), all.I16(8), all.I16(10), all.I16(12)};
        inch = all.U16(14);
        at = 22;
    }
    Rec header{p + at, size - at};
    // The type has to be 1 or 2, and the header states its own size as 9 words, the 18 bytes
    // skipped below.
    if (!header.Has(0, 18) || (header.U16(0) != 1 && header.U16(0) != 2) || header.U16(2) != 9)
        return Fail(error, "not a metafile"), nullptr;
    size_t objects = std::min<size_t>(header.U16(10), kMaxObjects);
    at += 18;
    // A first pass that draws nothing; the records are played in the second pass further down.
    if (!placeable) {
        // Without the placeable header the picture's extent is the window it sets.
        ForEachWmfRecord(p, size, at, [&bounds](uint16_t fn, const Rec& r, size_t) {
            // The words are y first, so y is at byte 6 and x at byte 8. If several records set the
            // window, the later ones replace the earlier.
            if (fn == 0x020B) {
                bounds.left = r.I16(8);
                bounds.top = r.I16(6);
            } else if (fn == 0x020C) {
                bounds.right = bounds.left + r.I16(8);
                bounds.bottom = bounds.top + r.I16(6);
            }
        });
    }
    // Negative extents leave the sides reversed; swapping them gives a positive width and height.
    if (bounds.right < bounds.left)
        std::swap(bounds.left, bounds.right);
    if (bounds.bottom < bounds.top)
        std::swap(bounds.top, bounds.bottom);
    // A placeable header may state 0 units per inch, which is refused before the division below.
    if (bounds.right - bounds.left <= 0 || bounds.bottom - bounds.top <= 0 || inch <= 0)
        return Fail(error, "the metafile has no size"), nullptr;
    // The frame in hundredths of a millimetre, recorded at 600 per inch for fine detail.
    long wUnits = bounds.right - bounds.left, hUnits = bounds.bottom - bounds.top;
    // 2880 units at 1440 per inch are 2 inches, so the frame is 2880 * 2540 / 1440 = 5080 wide.
    RECT frame{0, 0, LONG(std::lround(wUnits * 2540.0 / inch)), LONG(std::lround(hUnits * 2540.0 / inch))};
    // Very small pictures can round down to an empty frame.
    if (frame.right <= 0 || frame.bottom <= 0)
        return Fail(error, "the metafile has no size"), nullptr;
    CDC ref;
    ref.CreateCompatibleDC(nullptr);
    SetDcResolution(ref.GetSafeHdc(), 600, 600);
    CMetaFileDC dc;
    if (!dc.CreateEnhanced(&ref, nullptr, &frame, nullptr))
        return Fail(error, "there is not enough memory for the picture"), nullptr;
    // The mode comes first, because window and viewport extents take effect only in the modes that
    // allow scaling.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(bounds.left, bounds.top);
    dc.SetWindowExt(int(wUnits), int(hUnits));
    // The frame in pixels at the 600 per inch set above: 5080 gives 1200. The window holds the
    // file's units, so the picture fills the frame, and a file that sets another window still
    // scales into this viewport.
    dc.SetViewportExt(int(std::lround(frame.right * 600.0 / 2540)), int(std::lround(frame.bottom * 600.0 / 2540)));
    ObjectTable table(objects);
    // Each record is cut to its n bytes, and the 6-byte head is taken off before counting its
    // parameter words.
    ForEachWmfRecord(p, size, at, [&dc, &table](uint16_t fn, const Rec& r, size_t n) {
        PlayWmfRecord(dc, table, fn, WRec{Rec{r.p, n}, (n - 6) / 2});
    });
    // The table is emptied while the context still exists, as in PlayEmf.
    ReleaseObjects(dc, table);
    return dc.CloseEnhanced();
}

}  // namespace

HENHMETAFILE LoadMetafileData(const void* data, size_t size, CString* error)
{
    // Fonts and painting in Qt need an application object, so it comes before any record is
    // played.
    EnsureGuiApplication();
    const auto* p = static_cast<const BYTE*>(data);
    if (!p || size < 18)
        return Fail(error, "not a metafile"), nullptr;
    if (size > kMaxMetafileSize)
        return Fail(error, "the metafile is too large"), nullptr;
    Rec r{p, size};
    // An EMF starts with record type 1 as a 32-bit number. A plain WMF starts with its type and
    // the header size 9 as two words, which never read as 1.
    if (r.U32(0) == EMR_HEADER)
        return PlayEmf(p, size, error);
    return PlayWmf(p, size, error);
}

HENHMETAFILE LoadMetafileFile(LPCTSTR path, CString* error)
{
    std::vector<BYTE> bytes;
    // The reader gets the same size limit as the check on data in memory, and its own message is
    // passed on.
    if (CString why; !ReadPictureFile(path, kMaxMetafileSize, bytes, "the metafile", why))
        return Fail(error, why), nullptr;
    return LoadMetafileData(bytes.data(), bytes.size(), error);
}

HENHMETAFILE GetEnhMetaFile(LPCTSTR lpszMetaFile)
{
    // Without an error string, a failure shows just as a null handle.
    return LoadMetafileFile(lpszMetaFile, nullptr);
}

HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pb)
{
    return LoadMetafileData(pb, nSize, nullptr);
}

HENHMETAFILE SetWinMetaFileBits(UINT nSize, const BYTE* lpMeta16Data, HDC, const void*)
{
    // The context and the mapping are ignored: the size comes from the data. The format is
    // detected as for any other data, so EMF bytes are accepted here too.
    return LoadMetafileData(lpMeta16Data, nSize, nullptr);
}

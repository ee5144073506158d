// Text on a context: glyphs laid out in whole pixels as the classic calls measure them,
// alignment and the current position, ExtTextOut's options, tab stops, extents, metrics and
// character widths, and DrawText with its wrapping, prefixes, tabs and ellipses. Fonts and
// shaping are in Font.cpp.
#include "platform/gdi/DCPrivate.h"

#include <QGlyphRun>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace pvgdi;

namespace {

// A handle that does not resolve to a font object falls back to the stock system font, so callers
// get a usable LOGFONT by value. Its height and width are still in logical units.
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
        // The absolute scale keeps the sign of the height, which tells cell height from character
        // height: -12 at a scale of 1.5 becomes -18. A nonzero height that rounds to 0 is put back
        // to 1 or -1 below, because a LOGFONT height of 0 asks for a default size.
        lf.lfHeight = LONG(std::lround(lf.lfHeight * std::abs(ScaleY(dc))));
        if (lf.lfHeight == 0 && SelectedLogFont(dc).lfHeight != 0)
            lf.lfHeight = SelectedLogFont(dc).lfHeight < 0 ? -1 : 1;
        lf.lfWidth = LONG(std::lround(lf.lfWidth * std::abs(ScaleX(dc))));
    }
    return GetFontInfo(lf);
}

// Converts a distance, not a position: the origin is left out and the scale's sign is dropped, so
// a width stays positive on a mirrored axis. At a scale of 1.5, 15 device pixels give 10.
// Positions go through ToLog instead.
int ToLogX(const Dc* dc, double dev)
{
    return int(std::lround(dev / std::abs(ScaleX(dc))));
}
int ToLogY(const Dc* dc, double dev)
{
    return int(std::lround(dev / std::abs(ScaleY(dc))));
}

// A shaped and measured piece of text. The two vectors run in parallel: adv[i] is how far the pen
// moves after glyphs[i].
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
    // Advances and their sum stay within the device range, whatever a recorded picture's
    // widths or character extra ask for.
    const long long extra = RoundToDevice(dc->st.charExtra * std::abs(ScaleX(dc)));
    long long width = 0;
    for (const ShapedGlyph& g : l.glyphs) {
        // The caller's widths are looked up by the glyph's character index, not by its place in
        // the glyph list, so dx must cover each character of the text. They replace both the
        // font's advance and the character extra: an entry of 10 at a scale of 1.5 moves the pen
        // 15 pixels.
        const int a = dx ? RoundToDevice(dx[g.charIndex] * std::abs(ScaleX(dc))) : ClampToDevice(g.advance + extra);
        l.adv.push_back(a);
        width = ClampToDevice(width + a);
    }
    l.width = int(width);
    return l;
}

// Glyph runs of laid-out text: consecutive glyphs of one face share a run.
void DrawLaidGlyphs(QPainter* p, const FontInfo* fi, const Laid& l, QPointF origin)
{
    // The index and the pen position both carry on from one run to the next, so all positions are
    // relative to the same origin and the runs join without gaps.
    size_t i = 0;
    double x = 0;
    while (i < l.glyphs.size()) {
        // A QGlyphRun holds a single raw font, so a change of face ends the run. Glyphs with faces
        // 0, 0, 1, 0 are drawn as three runs.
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

// Walks the pen as DrawLaidGlyphs does, but collects the shapes in one path that starts at x = 0
// on the baseline. The two must step alike, or recorded text would be spaced differently from
// painted text.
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

// Where and how a line of text sits on the device. dir and down are unit vectors along the text
// and towards its descent, in a space where y grows downwards.
struct TextPlacement {
    QPointF baseline;  // device point where the baseline starts
    double angle;      // degrees, counter-clockwise
    QPointF dir, down;
};

TextPlacement PlaceText(const Dc* dc, const FontInfo* fi, QPointF refDev, int width, UINT align)
{
    TextPlacement tp;
    // The escapement is in tenths of a degree. For 900 the angle is 90, dir is (0, -1) and down is
    // (1, 0): the text climbs the page and its descent side faces right.
    tp.angle = FontEscapement(fi) / 10.0;
    double rad = tp.angle * M_PI / 180.0;
    tp.dir = QPointF(std::cos(rad), -std::sin(rad));
    tp.down = QPointF(std::sin(rad), std::cos(rad));
    const TEXTMETRIC& tm = FontMetrics(fi);
    double h = 0;
    // TA_CENTER contains the TA_RIGHT bit, so the full value has to be compared first; testing for
    // TA_RIGHT first would treat centred text as right-aligned. TA_BASELINE and TA_BOTTOM below
    // overlap in the same way.
    if ((align & TA_CENTER) == TA_CENTER)
        h = width / 2.0;
    else if (align & TA_RIGHT)
        h = width;
    // How far the baseline lies below the reference point. With an ascent of 12, a descent of 4
    // and a reference at y = 100, unrotated top-aligned text has its baseline at 112,
    // bottom-aligned text at 96 and baseline-aligned text at 100.
    double v = tm.tmAscent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        v = 0;
    else if (align & TA_BOTTOM)
        v = -tm.tmDescent;
    // Both shifts follow the rotated axes, so alignment holds at any angle. Unrotated text 40
    // pixels wide and centred on x = 100 starts at 80.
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
    // While a path is being recorded the glyph outlines are added to it and nothing is painted.
    // The width is still returned, since ExtTextOut needs it to move the current position.
    if (Recording(dc)) {
        QPainterPath outline = GlyphOutlines(fi, l);
        QTransform t;
        t.translate(tp.baseline.x(), tp.baseline.y());
        // Qt turns clockwise for positive angles when y grows downwards, while the escapement runs
        // counter-clockwise, hence the minus. The rotation is applied to the points before the
        // translation, so the text turns about the start of its baseline.
        t.rotate(-tp.angle);
        outline = t.map(outline);
        // Back to logical units for the recorded path.
        QTransform toLog = QTransform(1 / ScaleX(dc), 0, 0, 1 / ScaleY(dc), 0, 0);
        // The logical position of the device origin supplies the offset that the scale alone
        // lacks. At a scale of 2 with that origin at logical x = -5, device x = 30 maps to 15 - 5
        // = 10.
        QPointF o = ToLog(dc, 0, 0);
        toLog *= QTransform::fromTranslate(o.x(), o.y());
        PathAppend(dc, toLog.map(outline), true);
        return l.width;
    }
    QPainter* p = Painter(dc);
    if (!p)
        return l.width;
    // The rectangle is in device coordinates, so the clip and the opaque fill come before the
    // painter is moved and turned. An existing clip is narrowed, not replaced.
    if ((options & ETO_CLIPPED) && rectDev)
        p->setClipRect(*rectDev, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if ((options & ETO_OPAQUE) && rectDev)
        p->fillRect(*rectDev, ToQColor(dc->st.bk));
    // From here on the origin is the start of the baseline and x runs along the text, so the
    // background, the glyphs and the lines below all turn together.
    p->translate(tp.baseline);
    p->rotate(-tp.angle);
    // The background mode fills just the text's own cell, from the ascent to the descent. It is
    // independent of ETO_OPAQUE, which fills the caller's rectangle.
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
        // The strike line is centred at half the x-height above the baseline. The height comes
        // from face 0, so one straight line crosses the text even where other faces supply some
        // glyphs.
        double xh = FontFace(fi, 0).xHeight();
        p->fillRect(QRectF(0, -xh / 2 - thick / 2, l.width, thick), colour);
    }
    // The advances before the marked glyph give the left edge of its underline. With advances 7, 8
    // and 6 and underlineChar 2, the line starts at 15 and is 6 wide. The default of -1 draws
    // none.
    if (underlineChar >= 0 && size_t(underlineChar) < l.glyphs.size()) {
        double x = 0;
        for (int i = 0; i < underlineChar; ++i)
            x += l.adv[size_t(i)];
        p->fillRect(QRectF(x, FontUnderlinePosition(fi) - thick / 2, l.adv[size_t(underlineChar)], thick), colour);
    }
    return l.width;
}

// The count is in bytes of UTF-8, not characters. A negative count reads up to the terminator, and
// a null pointer gives empty text.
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

// Measures without keeping the glyph positions. The extra and the clamping match LayOut without
// caller widths; if they drifted apart, wrapping and alignment would no longer agree with what is
// drawn.
int DevWidth(const Dc* dc, const FontInfo* fi, const std::u32string& text)
{
    std::vector<ShapedGlyph> glyphs;
    ShapeText(fi, text, glyphs);
    const long long extra = RoundToDevice(dc->st.charExtra * std::abs(ScaleX(dc)));
    long long w = 0;
    for (const auto& g : glyphs)
        w = ClampToDevice(w + g.advance + extra);
    return int(w);
}

// Tab stops in device pixels for tabbed text.
struct TabStops {
    // Distances from origin, searched in list order. Next takes the first one strictly beyond the
    // pen, so text that ends exactly on a stop moves on to a later one.
    std::vector<int> stops;
    // Spacing of evenly repeated stops; 0 means there are none.
    int every = 0;
    int origin = 0;
    int Next(int x) const
    {
        // With an origin of 10, a spacing of 64 and x = 80, the distance is 70, the next multiple
        // is 128 and the result is 138.
        int rel = x - origin;
        for (int s : stops)
            if (s > rel)
                return origin + s;
        if (every > 0)
            return origin + (rel / every + 1) * every;
        // An unchanged x tells the caller that no stop is left.
        return x;
    }
};

TabStops MakeTabStops(const Dc* dc, const FontInfo* fi, int nTabPositions, const int* lpnTabStopPositions,
                      int originDev)
{
    TabStops ts;
    ts.origin = originDev;
    double sx = std::abs(ScaleX(dc));
    // No positions means a stop at every eight average character widths, so 56 pixels for an
    // average of 7. A single position is repeated as a spacing of at least 1 pixel, and several
    // are taken as a plain list with nothing after the last.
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
    int x = RoundToDevice(refDev.x());
    int start = x;
    size_t pos = 0;
    // The comparison includes the end of the text, so a trailing tab is followed by one last empty
    // piece, which leaves through the break. Empty text takes the same way out with a width of 0.
    while (pos <= text.size()) {
        size_t tab = text.find(U'\t', pos);
        std::u32string piece = text.substr(pos, tab == std::u32string::npos ? std::u32string::npos : tab - pos);
        int w = DevWidth(dc, fi, piece);
        if (draw && !piece.empty())
            TextOutDev(dc, QPointF(x, refDev.y()), TA_LEFT | TA_TOP, 0, nullptr, piece, nullptr);
        x = ClampToDevice(static_cast<long long>(x) + w);
        if (tab == std::u32string::npos)
            break;
        int next = ts.Next(x);
        // Past the last stop a tab is as wide as a space, so the pieces on either side of it do
        // not run together.
        x = next > x ? next : x + CharAdvance(fi, U' ');
        pos = tab + 1;
    }
    return x - start;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    // A negative count draws no characters here; it is cut to 0 before Text32 could read it as a
    // request to go up to the terminator.
    return ExtTextOut(x, y, 0, nullptr, lpszString, nCount < 0 ? 0 : UINT(nCount), nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str.GetString(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, const RECT* lpRect, LPCTSTR lpszString, UINT nCount,
                     const int* lpDxWidths)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    // A null string becomes empty text instead of an early return, so a call with ETO_OPAQUE and a
    // rectangle still fills that rectangle.
    std::u32string text = Text32(lpszString, lpszString ? int(nCount) : 0);
    bool cp = (dc->st.align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the text starts at the current position and the x and y arguments are
    // ignored.
    QPointF ref = cp ? ToDev(dc, dc->st.cur.x, dc->st.cur.y) : ToDev(dc, x, y);
    QRectF rectDev;
    if (lpRect)
        rectDev = DevRect(dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    int w = TextOutDev(dc, ref, dc->st.align, nOptions, lpRect ? &rectDev : nullptr, text, lpDxWidths);
    if (cp) {
        // The current position moves along the baseline, by the text's width.
        const FontInfo* fi = DevFont(dc);
        double rad = FontEscapement(fi) / 10.0 * M_PI / 180.0;
        // Masking with TA_CENTER keeps the horizontal alignment bits. Centred text leaves the
        // current position where it was.
        UINT h = dc->st.align & TA_CENTER;
        if (h != TA_CENTER) {
            // Right-aligned text moves the position backwards. From device x = 100 with unrotated
            // text 40 pixels wide, left alignment ends at 140 and right alignment at 60.
            double sign = (h & TA_RIGHT) ? -1 : 1;
            QPointF end = ref + QPointF(std::cos(rad), -std::sin(rad)) * (w * sign);
            QPointF l = ToLog(dc, end.x(), end.y());
            dc->st.cur = POINT{RoundToDevice(l.x()), RoundToDevice(l.y())};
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
    // The tab origin is a logical position, so it is mapped with the context's origin as well as
    // its scale; the stops are then counted from that device x.
    TabStops ts =
        MakeTabStops(dc, fi, nTabPositions, lpnTabStopPositions, int(std::lround(ToDev(dc, nTabOrigin, 0).x())));
    int w = TabbedDev(dc, ref, Text32(lpszString, nCount), ts, true);
    return CSize(ToLogX(dc, w), ToLogY(dc, FontMetrics(fi).tmHeight));
}

CSize CDC::TabbedTextOut(int x, int y, const CString& str, int nTabPositions, const int* lpnTabStopPositions,
                         int nTabOrigin)
{
    return TabbedTextOut(x, y, str.GetString(), str.GetLength(), nTabPositions, lpnTabStopPositions, nTabOrigin);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return CSize(0, 0);
    const FontInfo* fi = DevFont(dc);
    // A negative count measures as empty text. The height is the font's line height whatever the
    // text, so an empty string gives a width of 0 and a full height.
    int w = DevWidth(dc, fi, Text32(lpszString, std::max(nCount, 0)));
    return CSize(ToLogX(dc, w), ToLogY(dc, FontMetrics(fi).tmHeight));
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, const int* lpnTabStopPositions) const
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return CSize(0, 0);
    const FontInfo* fi = DevFont(dc);
    TabStops ts = MakeTabStops(dc, fi, nTabPositions, lpnTabStopPositions, 0);
    // Runs the same tab walk as drawing, from a reference and tab origin of 0, with painting
    // switched off.
    int w = TabbedDev(dc, QPointF(0, 0), Text32(lpszString, std::max(nCount, 0)), ts, false);
    return CSize(ToLogX(dc, w), ToLogY(dc, FontMetrics(fi).tmHeight));
}

CSize CDC::GetTabbedTextExtent(const CString& str, int nTabPositions, const int* lpnTabStopPositions) const
{
    return GetTabbedTextExtent(str.GetString(), str.GetLength(), nTabPositions, lpnTabStopPositions);
}

BOOL CDC::GetTextExtentExPoint(LPCTSTR lpszString, int nCount, int nMaxExtent, int* lpnFit, int* alpDx,
                               SIZE* lpSize) const
{
    Dc* dc = D(m_hDC);
    if (!dc || nCount < 0)
        return FALSE;
    const FontInfo* fi = DevFont(dc);
    std::u32string text = Text32(lpszString, nCount);
    Laid l = LayOut(dc, fi, text, nullptr);
    // The running width stays within the device range, as the laid-out width does: each
    // advance may be as large as the range (a huge character extra).
    long long x = 0;
    int fit = 0;
    // The limit is converted to device pixels once, so the fit is judged on the unrounded logical
    // limit, not on the rounded values stored in alpDx.
    double maxDev = nMaxExtent * std::abs(ScaleX(dc));
    for (size_t i = 0; i < l.adv.size(); ++i) {
        // The array receives running totals, not single advances. At identity scale, advances of
        // 10, 12 and 9 with a limit of 25 store 10, 22 and 31 and give a fit of 2. Entries are
        // written past the limit too, so alpDx needs room for the whole text.
        x = ClampToDevice(x + l.adv[i]);
        if (alpDx)
            alpDx[i] = ToLogX(dc, x);
        if (x <= maxDev)
            fit = int(i) + 1;
    }
    if (lpnFit)
        *lpnFit = fit;
    // The size covers the whole text, not just the part that fits.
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
    // The font was measured at device size, so its vertical measures go back through the Y scale
    // and its two widths through the X scale. At identity scale the font's numbers are passed on
    // as they are.
    if (!IsIdentityScale(dc)) {
        for (LONG* v : {&lpMetrics->tmHeight, &lpMetrics->tmAscent, &lpMetrics->tmDescent,
                        &lpMetrics->tmInternalLeading, &lpMetrics->tmExternalLeading})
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
    // A null buffer asks for the size needed, terminator included.
    if (!lpszFacename)
        return face.GetLength() + 1;
    if (nCount <= 0)
        return 0;
    return Utf8CopyCut(lpszFacename, size_t(nCount), face.GetString(), size_t(face.GetLength()));
}

int CDC::GetTextFace(CString& rString) const
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return 0;
    LOGFONT lf = SelectedLogFont(dc);
    // Reports the face that stands in for the requested one, which may differ from the name in the
    // LOGFONT.
    rString = GetSubstituteFaceName(lf.lfFaceName);
    return rString.GetLength();
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, int* lpBuffer) const
{
    Dc* dc = D(m_hDC);
    // The upper limit is the last Unicode code point. It also lets the inclusive loop end: with a
    // limit of the largest UINT, c would wrap to 0 and go on. lpBuffer must hold nLastChar -
    // nFirstChar + 1 entries.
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
            // The total is rounded first and C takes the remainder, so the three parts add up to
            // the rounded full advance. At a scale of 2, widths 1, 5 and 1 give a total of 4, then
            // A = 1, B = 3 and C = 0; rounding each alone would add up to 5.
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
    long long x = 0;  // within the device range, as in GetTextExtentExPoint
    int fit = 0;
    for (size_t i = 0; i < l.adv.size(); ++i) {
        // On entry nGlyphs is the capacity of the caller's arrays. Entries beyond it are skipped,
        // while the fit and the total width still cover the whole text.
        if (lpResults && lpResults->lpDx && i < lpResults->nGlyphs)
            lpResults->lpDx[i] = ToLogX(dc, l.adv[i]);
        // Stored before the advance is added, so the caret sits at the left edge of its glyph and
        // the first one is at 0.
        if (lpResults && lpResults->lpCaretPos && i < lpResults->nGlyphs)
            lpResults->lpCaretPos[i] = ToLogX(dc, x);
        if (lpResults && lpResults->lpOrder && i < lpResults->nGlyphs)
            lpResults->lpOrder[i] = UINT(i);
        x = ClampToDevice(x + l.adv[i]);
        // A negative limit means no limit, so everything fits.
        if (nMaxExtent < 0 || ToLogX(dc, double(x)) <= nMaxExtent)
            fit = int(i) + 1;
    }
    if (lpResults) {
        // nGlyphs now changes from the capacity to the number of entries in use, so it must not be
        // updated before the loop has finished with it.
        lpResults->nGlyphs = UINT(std::min<size_t>(lpResults->nGlyphs, l.adv.size()));
        lpResults->nMaxFit = fit;
    }
    int w = ToLogX(dc, l.width), h = ToLogY(dc, FontMetrics(fi).tmHeight);
    // The width goes in the low word and the height in the high word, each cut to 16 bits: 300 by
    // 16 returns 0x0010012C.
    return DWORD(w & 0xFFFF) | (DWORD(h & 0xFFFF) << 16);
}

// ---- DrawText ----
namespace {

// One output line of DrawTextEx. The width is in device pixels and is measured after any ellipsis
// is applied; prefix counts from the start of this line, with -1 for no mark.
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
    // The index is taken from the output, so it already allows for removed ampersands, and a later
    // prefix replaces an earlier one. "&File && E&xit" becomes "File & Exit" with index 8, the x.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != U'&')
                *underline = int(out.size());
        } else if (s[i] == U'&') {
            // A lone ampersand at the end has nothing to mark and is dropped.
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
    // At least 1, because the loop below ends only when x grows with each space.
    int space = std::max(1, CharAdvance(fi, U' '));
    int x = 0;
    for (char32_t c : s) {
        if (c == U'\t') {
            // With stops every 56 pixels, a pen at 20 and a space of 4, the next stop is 56 and
            // nine spaces are added. A pen already on a stop goes on to the next one, and a tab
            // width of 0 gives a single space.
            int next = tabWidth > 0 ? (x / tabWidth + 1) * tabWidth : x + space;
            do {
                out += U' ';
                x += space;
            } while (x < next);
        } else {
            out += c;
            x = ClampToDevice(static_cast<long long>(x) + CharAdvance(fi, c) + dc->st.charExtra);
        }
    }
    return out;
}

std::u32string Ellipsize(Dc* dc, const FontInfo* fi, const std::u32string& s, int avail, UINT fmt)
{
    // Text that fits comes back unchanged; DrawTextEx compares the result with its input to decide
    // whether the prefix mark still applies.
    if (DevWidth(dc, fi, s) <= avail)
        return s;
    const std::u32string dots = U"...";
    int dotsW = DevWidth(dc, fi, dots);
    if (fmt & DT_PATH_ELLIPSIS) {
        // For a path, the last separator and what follows it are kept and characters are dropped
        // from the end of the part before it, as in "C:\di...\file.txt".
        size_t sep = s.find_last_of(U"\\/");
        if (sep != std::u32string::npos && sep > 0) {
            std::u32string head = s.substr(0, sep), tail = s.substr(sep);
            while (!head.empty() && DevWidth(dc, fi, head + dots + tail) > avail)
                head.pop_back();
            std::u32string r = head + dots + tail;
            // When even the dots and the file name are too wide, the text is shortened at its end
            // as below.
            if (DevWidth(dc, fi, r) <= avail)
                return r;
            s.substr(sep);
        }
    }
    std::u32string t = s;
    // Room for the dots is set aside while trimming. If avail is narrower than the dots, all
    // characters go and the dots alone are returned.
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
            // The check on lineEnd lets the first word through even when it is too wide. Without
            // it such a word would yield an empty line and start would not advance.
            if (DevWidth(dc, fi, candidate) > avail && lineEnd > start)
                break;
            lineEnd = wordEnd;
            // Stops at the end of the paragraph, or right after a word that is too wide by itself,
            // so nothing more is added to that line.
            if (wordEnd >= para.size() || DevWidth(dc, fi, candidate) > avail)
                break;
            pos = wordEnd + 1;
        }
        std::u32string line = para.substr(start, lineEnd - start);
        while (!line.empty() && line.back() == U' ')
            line.pop_back();
        out.push_back(line);
        start = lineEnd;
        // The spaces at a break belong to neither line: those at the end were trimmed above, and
        // the rest are skipped here so the next line starts with its word.
        while (start < para.size() && para[start] == U' ')
            ++start;
    }
    // An empty paragraph still yields one empty line, so blank lines keep their height.
    if (para.empty())
        out.push_back(std::u32string());
}

}  // namespace

int CDC::DrawText(LPCTSTR lpszString, int nCount, RECT* lpRect, UINT nFormat)
{
    // Clearing DT_MODIFYSTRING is what makes the const_cast valid: DrawTextEx writes to the text
    // only under that flag.
    return DrawTextEx(const_cast<LPTSTR>(lpszString), nCount, lpRect, nFormat & ~DT_MODIFYSTRING, nullptr);
}

int CDC::DrawText(const CString& str, RECT* lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

int CDC::DrawTextEx(const CString& str, RECT* lpRect, UINT nFormat, DRAWTEXTPARAMS* lpDTParams)
{
    return DrawTextEx(const_cast<LPTSTR>(str.GetString()), str.GetLength(), lpRect, nFormat & ~DT_MODIFYSTRING,
                      lpDTParams);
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
        // The byte must be cleared once it is read. A tab width of 4 is 0x0400, which would
        // otherwise also be taken for DT_CALCRECT, and the call would measure instead of draw.
        nFormat &= ~0xFF00u;
        nFormat |= DT_TABSTOP;
    }
    // An explicit length in the parameters wins over both the default of 8 and the width held in
    // the flags.
    if (lpDTParams && lpDTParams->iTabLength > 0)
        tabChars = lpDTParams->iTabLength;
    const FontInfo* fi = DevFont(dc);
    const TEXTMETRIC& tm = FontMetrics(fi);
    QRectF rd = DevRect(dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    double sx = std::abs(ScaleX(dc));
    // The margins are taken as logical units and scaled, since all layout from here on is in
    // device pixels.
    int leftMargin = lpDTParams ? int(std::lround(lpDTParams->iLeftMargin * sx)) : 0;
    int rightMargin = lpDTParams ? int(std::lround(lpDTParams->iRightMargin * sx)) : 0;
    int left = int(std::lround(rd.left())) + leftMargin;
    // Margins wider than the rectangle leave a width of 0, not a negative one.
    int avail = std::max(0, int(std::lround(rd.width())) - leftMargin - rightMargin);
    int lineHeight = tm.tmHeight + ((nFormat & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    bool calc = (nFormat & DT_CALCRECT) != 0;
    bool ellipsis = (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;

    // Paragraphs, then lines.
    std::vector<std::u32string> paragraphs;
    // On a single line the breaks are removed with nothing in their place, so "a\r\nb" becomes
    // "ab".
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
                // A carriage return and line feed count as one break, so "a\r\n\r\nb" gives "a",
                // an empty paragraph and "b".
                if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                    ++i;
            } else {
                cur += text[i];
            }
        }
        // The last paragraph is added even when empty, so empty text still has one line and a
        // height.
        paragraphs.push_back(cur);
    }
    std::vector<DtLine> lines;
    std::u32string modified;
    for (std::u32string& para : paragraphs) {
        int underline = -1;
        if (!(nFormat & DT_NOPREFIX))
            para = StripPrefix(para, &underline);
        // The ampersands are already stripped at this point; the flag drops just the underline.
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
        // Offset of the current wrapped line within its paragraph, counting one space for each
        // break. If "one two" is split after "one", the second line starts at 4, and an underline
        // index of 4 becomes 0 in that line.
        size_t consumed = 0;
        for (std::u32string& w : wrapped) {
            DtLine line;
            line.text = w;
            if (ellipsis && !calc)
                line.text = Ellipsize(dc, fi, w, avail, nFormat);
            else if (ellipsis && calc && (nFormat & DT_SINGLELINE))
                line.text = Ellipsize(dc, fi, w, avail, nFormat);
            line.width = DevWidth(dc, fi, line.text);
            // A line changed by an ellipsis loses its mark, because the index could now fall on
            // the dots.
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

    // Measuring ends here without painting. The right and bottom edges move to enclose the text
    // while left and top stay; left already includes the left margin, so both margins count in the
    // new width.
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
    // Vertical alignment applies to single-line text alone. In a rectangle with top 10 and height
    // 50, a line of height 16 goes to 44 with DT_BOTTOM and to 27 with DT_VCENTER.
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_BOTTOM)
            top = top + height - lineHeight;
        else if (nFormat & DT_VCENTER)
            top = top + (height - lineHeight) / 2;
    }
    int saved = 0;
    if (!(nFormat & DT_NOCLIP)) {
        // The clip is narrowed inside a save and restore pair, so it does not outlast the call.
        // With DT_NOCLIP saved stays 0 and nothing is restored.
        saved = ::SaveDC(m_hDC);
        CombineClip(dc, QRegion(rd.toAlignedRect()), RGN_AND);
    }
    int y = top;
    for (const DtLine& l : lines) {
        int x = left;
        // A line wider than avail gives a negative offset and overhangs both sides equally: 140
        // pixels in 100 start 20 pixels left of the edge.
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
        // A shorter result leaves room for the terminator within the caller's bytes. One of equal
        // length is accepted only for a negative count, where the text is known to have had a
        // terminator after it; with an explicit count of 10, at most 9 bytes are written back.
        if (bytes.size() < byteLen || (bytes.size() == byteLen && nCount < 0)) {
            std::memcpy(lpszString, bytes.data(), bytes.size());
            lpszString[bytes.size()] = 0;
        }
    }
    if (lpDTParams)
        lpDTParams->uiLengthDrawn = UINT(byteLen);
    // For lines moved down in the rectangle, the result runs from the top of the rectangle to the
    // bottom of the text: a top of 10, a line placed at 27 and a height of 16 give 33 device
    // pixels.
    if (nFormat & DT_SINGLELINE && (nFormat & (DT_VCENTER | DT_BOTTOM)))
        return ToLogY(dc, top + lineHeight - int(std::lround(rd.top())));
    return ToLogY(dc, total);
}

// This and the handle functions below find the CDC for the handle and pass the call on. If none is
// found, they return FALSE or 0 and leave the caller's output untouched.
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

// The member function's rule for counts applies here too: a negative count draws no characters.
BOOL TextOut(HDC hdc, int x, int y, LPCTSTR lpString, int c)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc && dc->TextOut(x, y, lpString, c);
}

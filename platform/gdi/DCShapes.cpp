// Drawing on a context: lines, polylines and Bézier curves, arcs, chords and pies, rectangles,
// ellipses, polygons and rounded rectangles, edges and frame controls, PatBlt, flood fill and
// single pixels, each recorded into the open path instead when one is being recorded. The
// pens and brushes they draw with are made in DC.cpp; paths are in DCPaths.cpp.
#include "platform/gdi/DCPrivate.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace pvgdi {

namespace {

// The painter of a raster target and lpRect in device pixels; null without a rectangle or
// for any other target.
QPainter* RasterPainterFor(Dc* dc, const RECT* lpRect, QRect& devRect)
{
    if (!dc || !lpRect)
        return nullptr;
    QPainter* p = Painter(dc);
    if (!p || !IsRaster(dc))
        return nullptr;
    // The rectangle is set only after the target has been accepted, so callers must test the
    // returned painter before they use it.
    devRect = DevRectI(dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    return p;
}

// Records an arc in logical units after its first point (the caller has drawn the line to it).
void PathArcTail(Dc* dc, const QPainterPath& arc)
{
    // Element 0 is the move to the arc's start, which the caller's line has already reached. Qt
    // stores a curve as three elements in a row, two control points and an end point, and each
    // becomes a PT_BEZIERTO entry, so the groups of three stay whole.
    for (int i = 1; i < arc.elementCount(); ++i) {
        const auto& e = arc.elementAt(i);
        dc->path.push_back({QPointF(e.x, e.y), e.type == QPainterPath::LineToElement ? PT_LINETO : PT_BEZIERTO});
    }
}

// Outlines of boxes and ellipses run through the pixel centres just inside the box.
double BoxInset(const PenInfo& pi)
{
    // Half a pixel takes a one-pixel line from the pixel's corner to its centre. A wider pen gets
    // no inset here.
    return pi.cosmetic ? 0.5 : 0.0;
}

// The fill goes first so that the outline covers its edge; in the other order the brush would eat
// into the line. Both paths are in device pixels.
void DrawClosedShape(Dc* dc, const QPainterPath& fillPath, const QPainterPath& strokePath)
{
    FillDevPath(dc, fillPath, CurrentBrush(dc));
    StrokeDevPath(dc, strokePath, CurrentPen(dc));
}

// Arc stays open, Chord joins the two ends directly, and Pie joins them through the centre of the
// box.
enum class ArcKind { Arc, Chord, Pie };

// Gives the angle in degrees as QPainterPath counts it, counterclockwise on screen, hence the
// negated y. Dividing by the radii treats the ellipse as a circle: in a box 200 by 100 at the
// origin, the ray through (200, 0) gives 1 and 1, so 45 degrees and not the 27 of the plain
// direction. A box without width or height gives 0 instead of a division by zero.
double ParamAngle(const QRectF& r, QPointF p)
{
    QPointF c = r.center();
    double rx = r.width() / 2, ry = r.height() / 2;
    if (rx <= 0 || ry <= 0)
        return 0;
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / M_PI;
}

// Builds the arc in whatever units the box and the points share: logical ones for recording,
// device pixels for drawing. The two points only set directions from the centre and need not lie
// on the ellipse.
QPainterPath ArcPath(const Dc* dc, const QRectF& r, QPointF startDev, QPointF endDev, ArcKind kind,
                     bool* startOut = nullptr)
{
    double a1 = ParamAngle(r, startDev), a2 = ParamAngle(r, endDev);
    // The mapping may mirror an axis; the direction is the one seen on the device.
    bool clockwise = dc->st.arcDir == AD_CLOCKWISE;
    // One mirrored axis reverses the sense of turning, while two together amount to a half turn
    // and keep it, so the test is whether the signs differ.
    if ((ScaleX(dc) < 0) != (ScaleY(dc) < 0))
        clockwise = !clockwise;
    double sweep = a2 - a1;
    // The sweep is brought into the range above 0 up to 360, or from -360 to below 0 when
    // clockwise. From 170 to -170 degrees the difference is -340, which becomes 20
    // counterclockwise and stays -340 clockwise. Equal angles give a full turn, not an empty arc.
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
        // Starting at the centre makes arcTo add the first straight side to the arc's start;
        // closing the figure adds the second.
        path.moveTo(r.center());
        path.arcTo(r, a1, sweep);
        path.closeSubpath();
    } else {
        // Moves straight to the arc's start. Without it arcTo would first draw a line from the
        // path's origin.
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

}  // namespace pvgdi

using namespace pvgdi;

// ---- Lines and curves ----
CPoint CDC::GetCurrentPosition() const
{
    Dc* dc = D(m_hDC);
    return dc ? CPoint(dc->st.cur.x, dc->st.cur.y) : CPoint(0, 0);
}

// Returns the position before the move, in logical units, so a caller can go back to it later.
// While a path is recorded the move is entered there as well.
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
    // The position moves on before the line is recorded or drawn, so both ways out leave it at the
    // new end; the old one is kept in from as the start of the line.
    dc->st.cur = POINT{x, y};
    if (Recording(dc)) {
        PathLineTo(dc, QPointF(x, y));
        return TRUE;
    }
    PenInfo pi = CurrentPen(dc);
    double o = StrokeInset(pi);
    QPainterPath path;
    // The inset is added after the mapping, so it is a distance in device pixels whatever the
    // scale of the context.
    path.moveTo(ToDev(dc, from.x, from.y) + QPointF(o, o));
    path.lineTo(ToDev(dc, x, y) + QPointF(o, o));
    StrokeDevPath(dc, path, pi);
    return TRUE;
}

// Takes its start from the first point: the current position is neither read here nor moved to the
// end, unlike in PolylineTo. Fewer than two points are refused.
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
        // A run of fewer than two points draws nothing, but the pointer still steps over its
        // points, so the runs after it stay lined up with their counts.
        Polyline(lpPoints, int(lpPolyPoints[i]));
        lpPoints += lpPolyPoints[i];
    }
    return TRUE;
}

// Goes through LineTo point by point, so it begins at the current position, leaves it at the last
// point and records itself while a path is open.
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
    // One start point and then three for each curve: 4, 7 or 10 points pass, while 5 or 6 are
    // refused before anything is drawn.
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
    // Each curve starts where the last one ended. With 7 points the loop runs for i = 1 and i = 4,
    // using points 1 to 3 and then 4 to 6.
    for (int i = 1; i + 2 < nCount; i += 3)
        path.cubicTo(ToDev(dc, lpPoints[i].x, lpPoints[i].y) + off,
                     ToDev(dc, lpPoints[i + 1].x, lpPoints[i + 1].y) + off,
                     ToDev(dc, lpPoints[i + 2].x, lpPoints[i + 2].y) + off);
    StrokeDevPath(dc, path, pi);
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
    Dc* dc = D(m_hDC);
    // The start is the current position and is not among the points, so the count must be a
    // multiple of three.
    if (!dc || !lpPoints || nCount < 3 || nCount % 3 != 0)
        return FALSE;
    std::vector<POINT> pts;
    // With the current position placed first, the points have the same layout as in PolyBezier and
    // the same loop can walk them.
    pts.push_back(dc->st.cur);
    pts.insert(pts.end(), lpPoints, lpPoints + nCount);
    if (Recording(dc)) {
        // Only an empty path needs a starting move. Otherwise the curve goes on from what is
        // already recorded.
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
    // Set last, because both branches above still need the old position as the start of the curve.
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
        // The closing flag is combined with the point type in one byte, so it is masked off before
        // types are compared.
        BYTE t = lpTypes[i] & ~PT_CLOSEFIGURE;
        if (t == PT_BEZIERTO) {
            if (i + 2 >= nCount || (lpTypes[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (lpTypes[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return FALSE;
            // Two further points are skipped here and the loop's own step passes the third, so the
            // next test starts on a new item and not inside the curve.
            i += 2;
        } else if (t != PT_MOVETO && t != PT_LINETO) {
            return FALSE;
        }
    }
    std::vector<PathPoint> pts;
    // The list needs a starting move when it is drawn at once or when the recorded path is still
    // empty; a path with points goes on from its last one.
    if (!Recording(dc) || dc->path.empty())
        pts.push_back({QPointF(dc->st.cur.x, dc->st.cur.y), PT_MOVETO});
    // A figure closed before the first move in the list goes back to the position held on entry.
    QPointF figureStart(dc->st.cur.x, dc->st.cur.y);
    for (int i = 0; i < nCount; ++i) {
        BYTE t = lpTypes[i];
        QPointF p(lpPoints[i].x, lpPoints[i].y);
        if ((t & ~PT_CLOSEFIGURE) == PT_MOVETO)
            figureStart = p;
        pts.push_back({p, t});
        // Closing a figure brings the position back to its start. After a move to (10, 10) and
        // lines to (50, 10) and (50, 50), the last one with the closing flag, the position is (10,
        // 10). On a move the flag has no such effect.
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
    // The points are mapped first and the finished path is then shifted, which keeps the pen's
    // inset in device pixels.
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
        // A recorded arc stays in logical units, and its corners may come in any order, as
        // normalizing the box sorts them.
        QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
        PathAppend(dc, ArcPath(dc, r, QPointF(x3, y3), QPointF(x4, y4), kind), closed);
        return TRUE;
    }
    PenInfo pi = CurrentPen(dc);
    double o = BoxInset(pi);
    // The box shrinks by the inset on all four sides, so a one-pixel outline stays inside it. The
    // rays are then measured from the centre of this smaller box.
    QRectF r = DevRect(dc, x1, y1, x2, y2).adjusted(o, o, -o, -o);
    QPainterPath path = ArcPath(dc, r, ToDev(dc, x3, y3), ToDev(dc, x4, y4), kind);
    // Chords and pies use one path for both fill and outline. An open arc is only stroked, so the
    // brush plays no part in it.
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
// A null rectangle returns FALSE, since the && stops before any of its members is read; the other
// overloads taking a RECT pointer and two points do likewise.
BOOL CDC::Arc(const RECT* lpRect, POINT ptStart, POINT ptEnd)
{
    return lpRect &&
           Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}
BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    // This arc is worked out in logical units even when nothing is recorded, because the joining
    // line and the new current position are logical too.
    QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    QPainterPath arc = ArcPath(dc, r, QPointF(x3, y3), QPointF(x4, y4), ArcKind::Arc);
    QPointF start = arc.elementCount() ? QPointF(arc.elementAt(0).x, arc.elementAt(0).y) : QPointF();
    // The joining line must come before the arc: when recording, the tail added next leaves out
    // the arc's first point and relies on this line having reached it.
    LineTo(RoundToDevice(start.x()), RoundToDevice(start.y()));
    if (Recording(dc)) {
        PathArcTail(dc, arc);
    } else {
        // On a direct draw the arc is built again by Arc, in device pixels and with the pen's
        // inset.
        Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // LineTo left the position at the arc's start, so it is moved on to the end, rounded to whole
    // units.
    QPointF end = arc.currentPosition();
    dc->st.cur = POINT{RoundToDevice(end.x()), RoundToDevice(end.y())};
    return TRUE;
}
BOOL CDC::ArcTo(const RECT* lpRect, POINT ptStart, POINT ptEnd)
{
    return lpRect &&
           ArcTo(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}
// Angles are in degrees, counterclockwise from the three o'clock direction, and a negative sweep
// runs clockwise. A line first joins the current position to the arc, and the position ends at the
// arc's far end.
BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
{
    Dc* dc = D(m_hDC);
    if (!dc || nRadius < 0)
        return FALSE;
    // The centre and radius of a recorded picture may lie anywhere: no int sum of them.
    QRectF r(double(x) - nRadius, double(y) - nRadius, 2.0 * nRadius, 2.0 * nRadius);
    QPainterPath arc;
    // The empty path is moved to the arc's start so that the point can be read before the arc is
    // added.
    arc.arcMoveTo(r, fStartAngle);
    QPointF start = arc.currentPosition();
    arc.arcTo(r, fStartAngle, fSweepAngle);
    LineTo(RoundToDevice(start.x()), RoundToDevice(start.y()));
    if (Recording(dc)) {
        PathArcTail(dc, arc);
    } else {
        PenInfo pi = CurrentPen(dc);
        QPainterPath dev;
        // The circle was built in logical units, so each point is mapped on its own for drawing;
        // with unequal scales on the two axes it comes out as an ellipse.
        for (int i = 0; i < arc.elementCount(); ++i) {
            const auto& e = arc.elementAt(i);
            QPointF p = ToDev(dc, e.x, e.y);
            if (e.type == QPainterPath::MoveToElement)
                dev.moveTo(p);
            else if (e.type == QPainterPath::LineToElement)
                dev.lineTo(p);
            else if (e.type == QPainterPath::CurveToElement && i + 2 < arc.elementCount()) {
                // The curve element itself holds the first control point; the second one and the
                // end point are in the two elements after it, which the loop then skips.
                dev.cubicTo(p, ToDev(dc, arc.elementAt(i + 1).x, arc.elementAt(i + 1).y),
                            ToDev(dc, arc.elementAt(i + 2).x, arc.elementAt(i + 2).y));
                i += 2;
            }
        }
        StrokeDevPath(dc, dev, pi);
    }
    QPointF end = arc.currentPosition();
    dc->st.cur = POINT{RoundToDevice(end.x()), RoundToDevice(end.y())};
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
    // This operation turns over what is already there and ignores the source, so the black has no
    // effect on the result. Inverting the same rectangle twice brings the old pixels back.
    p->fillRect(r, Qt::black);
    // Each raster operation in these drawing calls is followed by RestoreOpaque over the pixels it
    // touched; a new one should keep to that order.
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
    // The last column and row that belong to the box; the loops below treat them as inclusive.
    int x2 = r.left() + r.width() - 1, y2 = r.top() + r.height() - 1;
    // A dot is set where the distances from the left and top edges add up to an even number, so
    // the pattern runs on around the corners. In a box 6 wide and 4 high the top row has dots at
    // 0, 2 and 4 and the bottom row at 1, 3 and 5.
    for (int x = r.left(); x <= x2; x += 2) {
        dots << QPoint(x, r.top());
        // In a box one pixel high the top and bottom rows are the same. Without this test its dots
        // would be entered twice and cancel out.
        if (y2 != r.top() && ((x - r.left() + y2 - r.top()) % 2 == 0))
            dots << QPoint(x, y2);
    }
    // The loop above visits only even distances from the left edge; this one supplies the odd
    // ones, which the bottom row needs when its distance from the top is odd.
    for (int x = r.left() + 1; x <= x2; x += 2)
        if (y2 != r.top() && ((x - r.left() + y2 - r.top()) % 2 == 0))
            dots << QPoint(x, y2);
    // The sides leave out the first and last rows, whose corners are already done: a point drawn
    // twice with XOR would vanish.
    for (int y = r.top() + 1; y < y2; ++y) {
        if ((y - r.top()) % 2 == 0)
            dots << QPoint(r.left(), y);
        if (x2 != r.left() && ((x2 - r.left() + y - r.top()) % 2 == 0))
            dots << QPoint(x2, y);
    }
    // XOR with white flips all bits of each colour channel, so the dots show on most backgrounds
    // and a second call removes them.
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
    return lpRect &&
           Chord(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcShape(D(m_hDC), ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Pie(const RECT* lpRect, POINT ptStart, POINT ptEnd)
{
    return lpRect &&
           Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

namespace {

// The outline and fill rectangles of a box shape in device pixels: with a one-pixel pen
// the outline covers the left and top edges and the pixels just inside the right and
// bottom ones; an inside-frame pen stays within the box.
void BoxGeometry(const Dc* dc, const PenInfo& pi, int x1, int y1, int x2, int y2, QRectF& strokeRect, QRectF& fillRect)
{
    QRectF r = DevRect(dc, x1, y1, x2, y2);
    // Taken before the pen's width is looked at. The outline rectangle is still set, so the caller
    // always gets both rectangles filled in.
    if (pi.null) {
        // Without a pen the filled area is one pixel smaller, as the classic calls draw it.
        fillRect = r.adjusted(0, 0, -1, -1);
        strokeRect = fillRect;
        return;
    }
    if (pi.cosmetic) {
        // For a box from 0 to 10 the outline runs from 0.5 to 9.5, through the centres of pixels 0
        // and 9, and the fill covers 0 to 9.
        strokeRect = r.adjusted(0.5, 0.5, -0.5, -0.5);
        fillRect = r.adjusted(0, 0, -1, -1);
        return;
    }
    double w = pi.width;
    // An inside-frame pen 4 wide in a box from 0 to 20 runs its centre line from 2 to 18, so its
    // outer edge meets the box. Any other wide pen is centred on 0 and 19 and reaches out past the
    // box by about half its width.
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
    // Curved shapes ask for the outline's rectangle so that fill and line follow the same curve;
    // with slightly different ones the fill could show outside the line or leave a gap. Without a
    // pen there is no line to match, so the smaller fill rectangle is kept.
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
        // Only the outline gets the inset. The fill keeps the mapped corners, so its area does not
        // depend on the pen.
        strokePoly << p + QPointF(inset, inset);
    }
    fill.addPolygon(poly);
    fill.closeSubpath();
    stroke.addPolygon(strokePoly);
    // addPolygon leaves the figure open. Closing it draws the edge from the last point to the
    // first and gives a proper join there.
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
    // Passing true makes the fill follow the outline's curve when the pen is one pixel wide.
    DrawBoxShape(dc, x1, y1, x2, y2, true, [](QPainterPath& path, const QRectF& r) { path.addEllipse(r); });
    return TRUE;
}
BOOL CDC::Ellipse(const RECT* lpRect)
{
    return lpRect && Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The points need not repeat the first one at the end, as the figure is closed here. Two points
// are enough and give a line there and back.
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
    // The rule matters where edges cross. In a five-pointed star drawn in one stroke, the middle
    // is filled with WINDING and left open otherwise. Only the fill path needs it.
    fill.setFillRule(dc->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    DrawClosedShape(dc, fill, stroke);
    return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* lpPoints, const int* lpPolyCounts, int nCount)
{
    Dc* dc = D(m_hDC);
    if (!dc || !lpPoints || !lpPolyCounts || nCount < 1)
        return FALSE;
    // All counts are checked before any point is used, so one bad count leaves both the picture
    // and the recorded path unchanged.
    for (int i = 0; i < nCount; ++i)
        if (lpPolyCounts[i] < 2)
            return FALSE;
    if (Recording(dc)) {
        for (int i = 0; i < nCount; ++i) {
            // Recording is still on, so this call adds the polygon as a closed figure of its own.
            Polygon(lpPoints, lpPolyCounts[i]);
            lpPoints += lpPolyCounts[i];
        }
        return TRUE;
    }
    const double o = StrokeInset(CurrentPen(dc));
    // All polygons share one fill path, so they affect each other: with the odd-even rule a small
    // one inside a large one leaves a hole. Drawn one by one, the small one would be painted over
    // the large one.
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
        // Three lines are recorded after the move, and closing the figure supplies the fourth
        // side. The corners keep the order given, so swapped coordinates reverse the direction of
        // the outline, which counts under a winding fill.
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
BOOL CDC::Rectangle(const RECT* lpRect)
{
    return lpRect && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return FALSE;
    if (Recording(dc)) {
        QPainterPath p;
        // x3 and y3 are the full width and height of the corner ellipse, while Qt takes radii,
        // hence the halving.
        p.addRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), x3 / 2.0, y3 / 2.0);
        PathAppend(dc, p, true);
        return TRUE;
    }
    // On the device the radii must be in pixels. A mirrored axis has a negative scale, so the
    // absolute value is taken: x3 = 20 at a scale of -1.5 gives a radius of 15.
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
    // In double: a recorded picture may give any 32-bit position and extent.
    QRect r = DevRectI(dc, x, y, double(x) + nWidth, double(y) + nHeight);
    // An empty area counts as success with nothing to draw, whatever the operation code is, since
    // the code is looked at only after this.
    if (r.isEmpty())
        return TRUE;
    switch (dwRop) {
    case BLACKNESS:
        p->fillRect(r, Qt::black);
        return TRUE;
    case WHITENESS:
        p->fillRect(r, Qt::white);
        return TRUE;
    case DSTINVERT:
        // Inverting depends on the pixels already there, so a target that is not raster refuses
        // it, while plain black and white fills are accepted on any target with a painter.
        if (!IsRaster(dc))
            return FALSE;
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(r, Qt::black);
        RestoreOpaque(dc, r);
        return TRUE;
    case PATCOPY:
    case PATINVERT: {
        BrushInfo bi = CurrentBrush(dc);
        // Tested before the painter's mode is changed: a null brush paints nothing, and the call
        // still succeeds.
        if (bi.null)
            return TRUE;
        if (dwRop == PATINVERT) {
            if (!IsRaster(dc))
                return FALSE;
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        }
        // A hatched brush paints only its lines, so the spaces between them are first filled with
        // the background colour.
        if (bi.hatched) {
            p->fillRect(r, ToQColor(dc->st.bk));
        }
        p->fillRect(r, bi.brush);
        if (dwRop == PATINVERT)
            RestoreOpaque(dc, r);
        return TRUE;
    }
    case 0xA000C9: {  // destination AND pattern: tints what lies below
        if (!IsRaster(dc))
            return FALSE;
        BrushInfo bi = CurrentBrush(dc);
        if (bi.null)
            return TRUE;
        // AND keeps just the bits set in both: white in the pattern leaves the pixel as it is, and
        // black turns it black.
        p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p->fillRect(r, bi.brush);
        RestoreOpaque(dc, r);
        return TRUE;
    }
    // Other operation codes are refused, so a caller can tell that nothing was drawn.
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
    // The background colour is left as it was: text drawn opaque afterwards, on this page or
    // on the next one of a held printer, must not sit on the fill's colour.
    QPainter* p = Painter(dc);
    if (!p)
        return;
    // The far corner is summed in double, where a large position plus a large extent cannot
    // overflow as it could in int.
    p->fillRect(DevRectI(dc, x, y, double(x) + cx, double(y) + cy), ToQColor(clr));
}

void CDC::Draw3dRect(const RECT* lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
                   clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The first two lines stop one unit short, so the top right and bottom left corners belong to
    // the second colour. For a box of 10 by 10 at the origin, the top line covers 0 to 8 and the
    // right line takes all of column 9.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

namespace {

// Draws one ring, one unit thick, and shrinks r past it, so a second call with the same r draws
// the next ring inside. Bottom and right come last and so own the corners they share with the
// other sides.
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
    // Only sides that were drawn move inwards. The lines above all use the old rectangle, so the
    // shrinking has to wait until they are done.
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
    // BF_MONO wins over BF_FLAT. In either case all four colours become the same, so raised and
    // sunken edges look alike.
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
    // Each ring is optional and raised wins over sunken. With both rings on all sides, a box from
    // 0 to 20 shrinks to 1 to 19 and then to 2 to 18.
    if (nEdge & BDR_RAISEDINNER)
        EdgeLines(this, r, sides, (nFlags & BF_SOFT) ? light : hilight, shadow);
    else if (nEdge & BDR_SUNKENINNER)
        EdgeLines(this, r, sides, dark, light);
    // Fills what the rings have left, so it must come after them; earlier, r would still include
    // the edge.
    if (nFlags & BF_MIDDLE)
        FillSolidRect(&r, ::GetSysColor((nFlags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    // Hands back the area inside the edges, for a caller that goes on to draw its content there.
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
        // The triangle is about twice as long at its base as it is high. In a box of 16 by 12 the
        // size is 4: the base runs 4 units to each side of the centre, and the tip lies 2 units
        // from it.
        CPoint c = box.CenterPoint();
        POINT pts[3];
        switch (dir) {
        case 0:
            pts[0] = {c.x - size, c.y + size / 2};
            pts[1] = {c.x + size, c.y + size / 2};
            pts[2] = {c.x, c.y - size / 2};
            break;
        case 1:
            pts[0] = {c.x - size, c.y - size / 2};
            pts[1] = {c.x + size, c.y - size / 2};
            pts[2] = {c.x, c.y + size / 2};
            break;
        case 2:
            pts[0] = {c.x + size / 2, c.y - size};
            pts[1] = {c.x + size / 2, c.y + size};
            pts[2] = {c.x - size / 2, c.y};
            break;
        default:
            pts[0] = {c.x - size / 2, c.y - size};
            pts[1] = {c.x - size / 2, c.y + size};
            pts[2] = {c.x + size / 2, c.y};
            break;
        }
        CPen pen(PS_SOLID, 1, ink);
        CBrush brush(ink);
        CPen* oldPen = SelectObject(&pen);
        CBrush* oldBrush = SelectObject(&brush);
        Polygon(pts, 3);
        // The old pen and brush go back before the local ones are destroyed at the end of the
        // lambda, so the context is not left with deleted objects.
        SelectObject(oldPen);
        SelectObject(oldBrush);
    };
    if (nType == DFC_BUTTON) {
        // The low five bits name the kind of button; the state flags tested below lie above them.
        UINT kind = nState & 0x1F;
        if (kind == DFCS_BUTTONPUSH) {
            // A checked push button is drawn pressed, just like one being held down.
            bool pushed = (nState & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
            CRect e = r;
            if (nState & DFCS_FLAT)
                DrawEdge(&e, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST | BF_MIDDLE);
            else
                DrawEdge(&e, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
            if (nState & DFCS_ADJUSTRECT)
                *lpRect = e;
        } else if (kind == DFCS_BUTTONRADIO || kind == DFCS_BUTTONRADIOIMAGE || kind == DFCS_BUTTONRADIOMASK) {
            // The circle uses the largest square that fits, placed at the top left of the
            // rectangle.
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
                // Taking a third off each side leaves a dot about a third as wide as the circle:
                // with a side of 12, the inner box is 4 by 4.
                inner.DeflateRect(side / 3, side / 3);
                Ellipse(&inner);
                // The circle's pen and brush are selected again because dot and dotPen are
                // destroyed at the end of this block and must not be in use then.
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
            // A checked three-state box stands for the undecided state: its tick is grey and its
            // face has the button colour, not the window colour.
            bool indeterminate = (nState & DFCS_BUTTON3STATE) && (nState & DFCS_CHECKED);
            FillSolidRect(
                &e, ::GetSysColor(inactive || (nState & DFCS_PUSHED) || indeterminate ? COLOR_3DFACE : COLOR_WINDOW));
            if (nState & DFCS_CHECKED) {
                // The tick grows with the box but never drops below one unit: a side of 13 gives 1
                // and a side of 24 gives 3.
                CPen pen(PS_SOLID, std::max(1, side / 8), indeterminate ? ::GetSysColor(COLOR_GRAYTEXT) : ink);
                CPen* oldPen = SelectObject(&pen);
                int w = e.Width(), h = e.Height();
                // The three points are fractions of the area inside the edge. If that is 10 by 10,
                // the tick runs from (2, 5) down to (4, 7) and up to (8, 2).
                MoveTo(e.left + w / 5, e.top + h / 2);
                LineTo(e.left + w * 2 / 5, e.top + h * 7 / 10);
                LineTo(e.left + w * 4 / 5, e.top + h / 4);
                SelectObject(oldPen);
            }
        }
    } else if (nType == DFC_SCROLL) {
        CRect e = r;
        bool pushed = (nState & DFCS_PUSHED) != 0;
        // A pressed scroll button gets a single flat ring, an idle one the full raised edge.
        // BF_ADJUST shrinks e, so the arrow is centred in the face.
        DrawEdge(&e, pushed ? BDR_SUNKENOUTER : EDGE_RAISED,
                 BF_RECT | BF_ADJUST | BF_MIDDLE | (pushed ? UINT(BF_FLAT) : 0u));
        UINT kind = nState & 0x1F;
        // Up, left and right are told apart; every other kind gets the down arrow.
        int dir = kind == DFCS_SCROLLUP ? 0 : kind == DFCS_SCROLLLEFT ? 2 : kind == DFCS_SCROLLRIGHT ? 3 : 1;
        arrow(e, dir);
    } else if (nType == DFC_MENU || nType == DFC_CAPTION) {
        CRect e = r;
        if (nType == DFC_CAPTION)
            DrawEdge(&e, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
        arrow(e, 3);
    } else {
        // An unknown type returns here before anything has been drawn or changed.
        return FALSE;
    }
    dc->st.bk = bk;
    return TRUE;
}

BOOL CDC::FloodFill(int x, int y, COLORREF crColor)
{
    Dc* dc = D(m_hDC);
    if (!dc || !IsRaster(dc))
        return FALSE;
    FirstUse(dc);
    QPoint start = DevPixel(ToDev(dc, x, y));
    QImage& img = *dc->image;
    if (!img.rect().contains(start))
        return FALSE;
    // Fills the area around the point bounded by the colour, scanline by scanline.
    QRgb border = ToQColor(crColor).rgb() | 0xFF000000u;
    // One flag for each pixel, at row times width plus column. The product is formed in size_t,
    // where a large image does not overflow int.
    std::vector<bool> done(size_t(img.width()) * size_t(img.height()), false);
    std::vector<QPoint> stack{start};
    std::vector<QRect> spans;
    auto inside = [&](int px, int py) {
        // Callers must check the range first. Alpha is forced on in both colours, so only red,
        // green and blue decide what is border.
        return (img.pixel(px, py) | 0xFF000000u) != border && !done[size_t(py) * size_t(img.width()) + size_t(px)];
    };
    // A start on the border colour encloses no area, so the call reports failure.
    if (!inside(start.x(), start.y()))
        return FALSE;
    while (!stack.empty()) {
        QPoint pt = stack.back();
        stack.pop_back();
        int px = pt.x(), py = pt.y();
        // A pixel can be put on the stack more than once, from the run above and the run below,
        // before it is filled. Later copies are dropped here.
        if (!inside(px, py))
            continue;
        int lx = px;
        while (lx > 0 && inside(lx - 1, py))
            --lx;
        int rx = px;
        while (rx < img.width() - 1 && inside(rx + 1, py))
            ++rx;
        // Runs are only collected during the search and painted at the end, so the brush's colour
        // cannot be taken for the border while pixels are still being read.
        spans.push_back(QRect(lx, py, rx - lx + 1, 1));
        for (int i = lx; i <= rx; ++i) {
            done[size_t(py) * size_t(img.width()) + size_t(i)] = true;
            // Each free pixel above and below the run is a new seed. The row test comes first, as
            // reading outside the image must not happen.
            if (py > 0 && inside(i, py - 1))
                stack.push_back(QPoint(i, py - 1));
            if (py < img.height() - 1 && inside(i, py + 1))
                stack.push_back(QPoint(i, py + 1));
        }
    }
    // QRegion::setRects needs its rectangles sorted by top and then by left, without overlap and
    // with equal heights in a row. The sort gives the order, the done flags rule out overlap, and
    // each run is one pixel high.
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
    QPoint pt = DevPixel(ToDev(dc, x, y));
    if (!dc->image->rect().contains(pt))
        return CLR_INVALID;
    // A pixel inside the image but outside the clip has no readable colour and gives CLR_INVALID,
    // like one beyond the edge.
    if (dc->st.clipped && !dc->st.clip.contains(pt))
        return CLR_INVALID;
    QRgb px = dc->image->pixel(pt);
    GdiObj* bm = BitmapObj(static_cast<HBITMAP>(dc->st.bitmap));
    // A one-bit bitmap has only two colours, so the stored pixel is rounded to black or white by
    // its grey level. For example (200, 100, 50) has a grey of 126 and reads as black.
    if (dc->kind == DcKind::Memory && bm && bm->bitsPerPixel == 1)
        return qGray(px) >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // The parts are put together anew because QRgb holds red above blue, while COLORREF has red in
    // the lowest byte.
    return RGB(BYTE(qRed(px)), BYTE(qGreen(px)), BYTE(qBlue(px)));
}

// The result is the colour the context can show for the one asked for; the pixel itself is not
// read back.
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
    QPoint pt = DevPixel(ToDev(dc, x, y));
    // Bounds can be tested only where there is an image; a context without one passes the point on
    // to the painter.
    if (dc->image && !dc->image->rect().contains(pt))
        return FALSE;
    p->fillRect(QRect(pt, QSize(1, 1)), ToQColor(crColor));
    return TRUE;
}

int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    Dc* dc = D(hdc);
    if (!dc || !lprc)
        return 0;
    // A brush handle may also be a system colour index plus one, as window classes use.
    GdiObj* obj = ObjFromHandle(hbr);
    BrushInfo bi;
    // The handle is tried as an object first, and only then as a colour number. COLOR_WINDOW is 5,
    // so the value 6 stands for the window colour; 0 is left out and so cannot be mistaken for an
    // index.
    if (!obj && reinterpret_cast<UINT_PTR>(hbr) >= 1 && reinterpret_cast<UINT_PTR>(hbr) <= COLOR_MENUBAR + 1)
        bi = BrushFromObj(dc, ObjFromHandle(GetSysColorBrush(int(reinterpret_cast<UINT_PTR>(hbr) - 1))));
    else
        bi = BrushFromObj(dc, obj);
    // A null brush paints nothing, and the result is 0.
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
    // An empty or reversed rectangle has no frame; the strips below rely on right and bottom being
    // the larger edges.
    if (!lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top)
        return 0;
    // Top, bottom, left and right strips, each one logical unit thick, so a scaled context may
    // show them wider than one pixel. They overlap at the corners, which does no harm as the same
    // brush is laid there twice.
    RECT sides[4] = {{lprc->left, lprc->top, lprc->right, lprc->top + 1},
                     {lprc->left, lprc->bottom - 1, lprc->right, lprc->bottom},
                     {lprc->left, lprc->top, lprc->left + 1, lprc->bottom},
                     {lprc->right - 1, lprc->top, lprc->right, lprc->bottom}};
    for (const RECT& r : sides)
        FillRect(hdc, &r, hbr);
    return 1;
}

// Paths: the figures that drawing calls record between BeginPath and EndPath, in logical
// units, and what is done with them (filled, stroked, flattened, widened, read back, made a
// region; the clip path is in DCRegions.cpp).
#include "platform/gdi/DCPrivate.h"

#include <QPainterPathStroker>
#include <cmath>

namespace pvgdi {

void PathMoveTo(Dc* dc, QPointF p)
{
    dc->path.push_back({p, PT_MOVETO});
}
void PathLineTo(Dc* dc, QPointF p)
{
    // A line needs a starting point, so the first one in an empty path begins at the current
    // position: with that at (10, 10), a line to (50, 10) records a move and a line.
    if (dc->path.empty())
        dc->path.push_back({QPointF(dc->st.cur.x, dc->st.cur.y), PT_MOVETO});
    dc->path.push_back({p, PT_LINETO});
}
void PathClose(Dc* dc)
{
    // Closing is a flag on the figure's last point, not a point of its own. A lone move has
    // nothing to close, and closing twice changes nothing.
    if (!dc->path.empty() && dc->path.back().type != PT_MOVETO)
        dc->path.back().type |= PT_CLOSEFIGURE;
}

// Records the points as one figure of straight lines.
void PathPolyline(Dc* dc, const POINT* pts, int n)
{
    // The first point is read unchecked, so n must be at least 1.
    PathMoveTo(dc, QPointF(pts[0].x, pts[0].y));
    for (int i = 1; i < n; ++i)
        PathLineTo(dc, QPointF(pts[i].x, pts[i].y));
}

// Appends a path built in logical units (from Qt's elements) as figures.
void PathAppend(Dc* dc, const QPainterPath& qp, bool closeFigures)
{
    int n = qp.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = qp.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // A new move ends the figure before it, so that one is closed first; the last figure
            // has no move after it and is closed after the loop.
            if (closeFigures && i > 0)
                PathClose(dc);
            dc->path.push_back({QPointF(e.x, e.y), PT_MOVETO});
            break;
        case QPainterPath::LineToElement:
            dc->path.push_back({QPointF(e.x, e.y), PT_LINETO});
            break;
        case QPainterPath::CurveToElement:
            // Qt stores a curve as one CurveToElement and two data elements. They become three
            // PT_BEZIERTO points in a row, the grouping that DevPath and FlattenPath rely on.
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
        // Mapped with the origins and extents in force now, not those in force when the point was
        // recorded.
        QPointF p = ToDev(dc, pts[i].p);
        if (type == PT_MOVETO) {
            out.moveTo(p);
            start = p;
        } else if (type == PT_LINETO) {
            out.lineTo(p);
        } else if (type == PT_BEZIERTO && i + 2 < pts.size()) {
            // A curve takes three points at once. Stepping on by two leaves i at the last of them,
            // which is the one that carries the close flag tested below.
            out.cubicTo(p, ToDev(dc, pts[i + 1].p), ToDev(dc, pts[i + 2].p));
            i += 2;
        }
        if (pts[i].type & PT_CLOSEFIGURE)
            out.closeSubpath();
    }
    out.setFillRule(dc->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return out;
}

}  // namespace pvgdi

using namespace pvgdi;

BOOL CDC::BeginPath()
{
    // Any path still held is discarded first.
    if (!AbortPath())
        return FALSE;
    // The handle needs no second test, since AbortPath fails when there is no context.
    D(m_hDC)->pathState = Dc::Open;
    return TRUE;
}

BOOL CDC::EndPath()
{
    Dc* dc = D(m_hDC);
    // Only an open path can end. Filling, stroking, flattening, widening and reading back all need
    // the Closed state set here.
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

// Hands the path over once: it is mapped to device pixels, then the record is emptied and the
// state goes back to NoPath. A second FillPath or StrokePath without a new path therefore returns
// FALSE.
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
    // Open figures stay open here, unlike in StrokeAndFillPath.
    StrokeTakenPath(dc, path);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    Dc* dc = D(m_hDC);
    QPainterPath path;
    if (!dc || !TakePath(dc, path))
        return FALSE;
    // Filled first, so that the outline lies on top of the interior. Both steps use the one taken
    // path, because FillPath followed by StrokePath would find nothing left to stroke.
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
        // The curve starts at the last point already written, so there must be one, and all three
        // of its points must be present; otherwise the point is copied unchanged.
        if (type == PT_BEZIERTO && i + 2 < dc->path.size() && !flat.empty()) {
            QPainterPath seg;
            seg.moveTo(flat.back().p);
            seg.cubicTo(dc->path[i].p, dc->path[i + 1].p, dc->path[i + 2].p);
            QPolygonF poly = seg.toSubpathPolygons().value(0);
            // Starts at 1 because point 0 of the polygon is the curve's start, which is already in
            // the list.
            for (int k = 1; k < poly.size(); ++k)
                flat.push_back({poly[k], PT_LINETO});
            // The three curve points are dropped, so a close flag on the third moves to the last
            // line that replaces them.
            if (dc->path[i + 2].type & PT_CLOSEFIGURE)
                flat.back().type |= PT_CLOSEFIGURE;
            i += 2;
        } else {
            flat.push_back(dc->path[i]);
        }
    }
    // The state stays Closed, so the flattened path can still be filled, stroked or read.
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
    // The pen's width is in device pixels but the path is in logical units: 6 pixels at a
    // horizontal scale of 2 make a width of 3. A null pen widens by 1 unit.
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
    // The stroke's outline is merged where it overlaps itself and then replaces the path, so a
    // later FillPath paints the area that the widened line covers.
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
    // A count of 0 asks for the number of points, so a caller can size both arrays and call again.
    // Too small a count gives -1 and writes nothing.
    if (nCount == 0)
        return n;
    if (nCount < n || !lpPoints || !lpTypes)
        return -1;
    for (int i = 0; i < n; ++i) {
        // Points are returned in logical units, rounded to whole numbers, with the close flag left
        // in the type. The path is kept, unlike after filling or stroking.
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
    // The region is in device pixels, since TakePath has mapped the path, and takes over the fill
    // rule that DevPath set. The path is used up by this.
    return NewRegion(QRegion(path.toFillPolygon().toPolygon(), path.fillRule()));
}

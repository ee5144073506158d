/*
 * Turns ring percentages into radii, draws the rings on a device context, and bends typeset text
 * into their sectors. ComputeCircAncRadii works in layout units; DrawCircAncRings scales its radii
 * to a device square and returns the device geometry that DrawCircAncSectorText needs. The rings
 * go first, since their fills would cover the text. The outlines collected while drawing text can
 * be painted again by FillCircAncOutlines. Angles and points come from CircAncSectorStart and
 * CircAncPointAt, so fills and dividers share the same sector boundaries.
 */
#include "forms/CircAncLayout.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/ColourText.h"

#include "typeset/Typesetter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307;
constexpr double kHalfPi = 1.57079632675;

}  // namespace

// An area of 1000 x 801 gives a side of 800 and a full radius of 400. With sizes 25, 16 and 12 the
// centre gets 47 %, and the radii are 188, 288, 352 and 400.
BOOL ComputeCircAncRadii(const CCircAncBoxData& data, int W, int H, CCircAncRadii& out)
{
    out = CCircAncRadii{};
    const int n = data.GetGenerations();
    if (n < CIRCANC_MIN_GENERATIONS || n > CIRCANC_MAX_GENERATIONS)
        return FALSE;
    out.n = n;
    int D = std::max(0, std::min(W, H));
    // An even side makes the radius a whole number, so the circle fills the square exactly.
    D -= D % 2;
    out.side = D;
    const int R = D / 2;
    std::array<double, CIRCANC_MAX_GENERATIONS> t{};
    double sum = 0;
    for (int g = 1; g <= n; ++g) {
        t[size_t(g - 1)] = std::max(0.0, data.GetSizePercent(g));
        sum += t[size_t(g - 1)];
    }
    // Stored sizes are not checked when read; keep a centre rather than a negative radius.
    if (sum > 99) {
        // Scaling keeps the rings' proportions: three sizes of 60 add up to 180 and become 33
        // each, with 1 left for the centre.
        for (double& v : t)
            v *= 99 / sum;
        sum = 99;
    }
    double acc = 100 - sum;
    out.r[0] = int(std::floor(R * acc / 100 + 0.5));
    // The running total is rounded, not each ring's width, so rounding errors don't add up and the
    // last ring ends at the full radius.
    for (int g = 1; g <= n; ++g) {
        acc += t[size_t(g - 1)];
        out.r[size_t(g)] = int(std::floor(R * acc / 100 + 0.5));
    }
    return TRUE;
}

// At 144 units an inch a line of width 4 takes 2 for its half and 2 for the air, 4 in all. Below
// 72 units an inch the one-unit minimum applies.
double CircAncDividerRoom(double w, double ppi)
{
    constexpr double kPointsPerInch = 72;
    return w / 2 + std::max(1.0, ppi / kPointsPerInch);
}

// In a ring of 8, sector 0 starts at minus a quarter turn and sector 2 at 0, straight up. Passing
// j = c is valid and gives the end of the last sector.
double CircAncSectorStart(int j, int c)
{
    return j * (kTwoPi / c) - kHalfPi;
}

POINT CircAncPointAt(double cx, double cy, double a, double r)
{
    return POINT{int(cx + r * std::sin(a) + 0.5), int(cy - r * std::cos(a) + 0.5)};
}

// The returned ppi stays 0, because nothing here sets it. The caller must fill it in before
// drawing sector text, or the air beside the dividers shrinks to one unit.
CCircAncDeviceRings DrawCircAncRings(CDC* pDC, const CCircAncBoxData& data, const CCircAncRadii& radii,
                                     const RECT& square, double lineWidth, BOOL bColourOff, COLORREF autoColour)
{
    CCircAncDeviceRings dev;
    const int n = radii.n;
    int D = std::min(square.right - square.left, square.bottom - square.top);
    D -= D % 2;
    if (n < CIRCANC_MIN_GENERATIONS || D <= 0 || radii.r[size_t(n)] <= 0)
        return dev;
    dev.side = D;
    // Converts layout units to device units: an outer radius of 400 in a square of 1600 gives 2.
    // The early return above rules out a division by zero.
    dev.scale = double(D) / (2.0 * radii.r[size_t(n)]);
    dev.cx = square.left + D / 2;
    dev.cy = square.top + D / 2;
    dev.w = int(std::floor(lineWidth * dev.scale + 0.5));
    if (dev.w < 1 && lineWidth > 0)
        dev.w = 1;
    for (int i = 0; i <= n; ++i)
        dev.r[size_t(i)] = int(std::floor(radii.r[size_t(i)] * dev.scale + 0.5));

    COLORREF lineColour = data.m_crLine == CLR_AUTOMATIC ? autoColour : data.m_crLine;
    if (bColourOff)
        lineColour = RGB(0, 0, 0);
    CPen linePen;
    linePen.CreatePen(PS_INSIDEFRAME, std::max(dev.w, 1), lineColour);
    const int oldBkMode = pDC->SetBkMode(TRANSPARENT);
    CPen* oldPen = pDC->SelectObject(&linePen);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);

    const BOOL gender = data.m_nGenderCoded == 1;
    // Without gender coding, an automatic uniform colour means that the rings are outlined but not
    // filled.
    const BOOL noFill = !gender && data.m_crUniform == CLR_AUTOMATIC;
    CBrush male, female;
    if (gender) {
        if (data.m_crMale != CLR_AUTOMATIC)
            male.CreateSolidBrush(data.m_crMale);
        if (data.m_crFemale != CLR_AUTOMATIC)
            female.CreateSolidBrush(data.m_crFemale);
    } else if (!noFill) {
        male.CreateSolidBrush(data.m_crUniform);
        female.CreateSolidBrush(data.m_crUniform);
    }
    // A brush that was not created stands for an automatic colour, and the null brush takes its
    // place.
    auto selectBrush = [&](CBrush& b) {
        if (b.GetSafeHandle())
            pDC->SelectObject(&b);
        else
            pDC->SelectStockObject(NULL_BRUSH);
    };

    // Goes from the largest circle inwards. The pies reach to the centre, and the fills of the
    // smaller circles then cover their inner parts; in the other order the outer rings would hide
    // the inner ones.
    for (int i = n; i >= 0; --i) {
        const int sr = dev.r[size_t(i)];
        RECT sq{dev.cx - sr, dev.cy - sr, dev.cx + sr, dev.cy + sr};
        if (dev.w > 0) {
            pDC->SelectObject(&linePen);
            pDC->SelectStockObject(NULL_BRUSH);
            pDC->Ellipse(&sq);
            // The inside-frame pen keeps the line within the circle's rectangle, so the fill area
            // shrinks by the line width on each side and leaves the line visible.
            sq = RECT{sq.left + dev.w, sq.top + dev.w, sq.right - dev.w, sq.bottom - dev.w};
        }
        if (sq.right <= sq.left)
            continue;
        if (noFill) {
            if (dev.w > 0) {
                pDC->SelectStockObject(NULL_BRUSH);
                pDC->Ellipse(&sq);
            }
            continue;
        }
        pDC->SelectStockObject(NULL_PEN);
        if (i == 0) {
            // With gender coding the centre is white, as it belongs to neither parent's side.
            // Otherwise both brushes hold the uniform colour, so either one would do.
            if (gender)
                pDC->SelectStockObject(WHITE_BRUSH);
            else
                selectBrush(male);
            pDC->Ellipse(&sq);
            continue;
        }
        const int c = 1 << i;
        for (int j = 0; j < c; ++j) {
            // Sectors alternate within a ring: even ones take the male colour, odd ones the
            // female.
            CBrush& b = (j % 2 == 0) ? male : female;
            if (!b.GetSafeHandle())
                continue;
            selectBrush(b);
            // Pies run counter-clockwise from their start radial: start at the sector's end.
            const POINT a0 = CircAncPointAt(dev.cx, dev.cy, CircAncSectorStart(j, c), D / 2.0);
            // Pie uses these points for their direction, not their distance. Taking the chart's
            // full radius for every ring lets the boundaries of successive rings line up.
            const POINT a1 = CircAncPointAt(dev.cx, dev.cy, CircAncSectorStart(j + 1, c), D / 2.0);
            pDC->Pie(&sq, a1, a0);
        }
    }

    // Dividers come after the fills, which would otherwise paint over them. Gender-coded charts
    // have none; their alternating colours mark the sectors.
    if (dev.w >= 1 && !gender) {
        pDC->SelectObject(&linePen);
        const double outer = dev.r[size_t(n)] - dev.w / 2;
        for (int g = 1; g <= n; ++g) {
            const int c = 1 << g;
            const double inner = dev.r[size_t(g - 1)] - dev.w / 2;
            for (int j = 0; j < c; ++j) {
                const double a = CircAncSectorStart(j, c);
                pDC->MoveTo(CircAncPointAt(dev.cx, dev.cy, a, inner));
                pDC->LineTo(CircAncPointAt(dev.cx, dev.cy, a, outer));
            }
        }
    }

    // The pen and brushes are locals, so the old objects must be selected again before these are
    // destroyed.
    pDC->SelectObject(oldPen);
    if (oldBrush)
        pDC->SelectObject(oldBrush);
    pDC->SetBkMode(oldBkMode);
    return dev;
}

void DrawCircAncSectorText(CDC* pDC, CTypesetter& ts, const CCircAncDeviceRings& dev, int g, int j, UINT drawFlags,
                           std::vector<CCircAncOutline>* pOutlines)
{
    if (dev.side <= 0 || g < 1 || g > CIRCANC_MAX_GENERATIONS)
        return;
    const int c = 1 << g;
    const double step = kTwoPi / c;
    const double inner = dev.r[size_t(g - 1)];
    const double thick = dev.r[size_t(g)] - inner - dev.w;
    // The room between the dividers at the inner radius.
    const double edge = CircAncDividerRoom(dev.w, dev.ppi);
    // With an inner radius of 200, a quarter sector is about 314 long; a line of 2 at 96 units an
    // inch takes about 2.3 from each end, leaving about 309.5.
    const double arc = inner * step - 2 * edge;
    if (thick <= 0 || arc <= 0)
        return;  // no room: the scale below would be undefined
    const double F = 32000 / std::max(thick, arc);
    int W = ts.GetWidth(), H = ts.GetHeight();
    if (ts.IsRotated())
        std::swap(W, H);
    if (W <= 0 || H <= 0)
        return;
    // Text larger than the room is squeezed to it, separately in each direction; smaller text
    // keeps its scaled size.
    const double tw = std::min(arc, W * dev.scale);
    const double th = std::min(thick, H * dev.scale);
    const double ox = (arc - tw) * 0.5, oy = (thick - th) * 0.2;
    const RECT rect{0, 0, int(std::floor(tw * F + 0.5)), int(std::floor(th * F + 0.5))};
    CPathBracketList paths;
    ts.Draw(pDC, rect, rect, &paths, drawFlags);
    // A text squeezed into its room has glyphs wider than their places: its ink can reach past
    // the room's ends, and is then fitted back between them.
    double inkLeft = 0, inkRight = rect.right, inkTop = 0, inkBottom = rect.bottom;
    for (const auto& path : paths)
        for (const POINT& p : path->m_points) {
            inkLeft = std::min<double>(inkLeft, p.x), inkRight = std::max<double>(inkRight, p.x);
            inkTop = std::min<double>(inkTop, p.y), inkBottom = std::max<double>(inkBottom, p.y);
        }
    // Ink that stays within the room gives a factor of 1. Ink from -100 to 1100 in a room 1000
    // wide gives 0.83, and the shift by inkLeft below moves it to start at 0.
    const double fitX = rect.right / std::max(1.0, inkRight - inkLeft);
    const double fitY = rect.bottom / std::max(1.0, inkBottom - inkTop);

    // In a ring of 4, sector 2 runs from 90 to 180 degrees; its middle at 135 lies below the
    // horizontal, so its text is turned. Sector 0 has its middle at -45 and is not.
    const double a0 = CircAncSectorStart(j, c);
    // Below the horizontal the text is turned half round within its band: it runs from the
    // sector's end back to its start with its top towards the centre.
    const BOOL upright = std::cos(a0 + step / 2) < -1e-9;
    // With a thickness of 100 and a text height of 50, oy is 10 and this is 40. Both directions
    // then fill the band from 40 to 90 above the inner radius.
    const double bandInner = thick - oy - th;
    std::vector<POINT> mapped;
    for (const auto& path : paths) {
        const size_t count = std::min(path->m_points.size(), path->m_types.size());
        if (count == 0)
            continue;
        mapped.resize(count);
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        std::vector<double> xs(count), ys(count);
        for (size_t i = 0; i < count; ++i) {
            const double px = (path->m_points[i].x - inkLeft) * fitX, py = (path->m_points[i].y - inkTop) * fitY;
            // Dividing the distance by the inner radius gives an angle, so glyphs spread towards
            // the outside. The inner radius can't be 0 here, since the arc check has already
            // returned.
            const double along = (edge + px / F + ox) / inner;
            const double a = upright ? a0 + step - along : a0 + along;
            const double r = upright ? inner + bandInner + py / F : (1 - (py / F + oy) / thick) * thick + inner;
            xs[i] = dev.cx + r * std::sin(a);
            ys[i] = dev.cy - r * std::cos(a);
            minX = std::min(minX, xs[i]), maxX = std::max(maxX, xs[i]);
            minY = std::min(minY, ys[i]), maxY = std::max(maxY, ys[i]);
        }
        // Outlines that shrink to nothing at the device's size are left out.
        if (std::floor(minX) >= std::floor(maxX) || std::floor(minY) >= std::floor(maxY))
            continue;
        for (size_t i = 0; i < count; ++i)
            mapped[i] = POINT{int(xs[i] + 0.5), int(ys[i] + 0.5)};
        FillPathFigure(pDC, mapped.data(), path->m_types.data(), int(count), FALSE, path->m_colour);
        // Outlines are appended, so one vector can gather the sectors of a whole chart; emptying
        // it first is up to the caller.
        if (pOutlines)
            pOutlines->push_back(CCircAncOutline{
                path->m_colour, mapped, std::vector<BYTE>(path->m_types.begin(), path->m_types.begin() + long(count))});
    }
}

// The points are absolute device coordinates, so outlines kept for one square don't fit a moved or
// resized chart.
void FillCircAncOutlines(CDC* pDC, const std::vector<CCircAncOutline>& outlines)
{
    for (const CCircAncOutline& o : outlines)
        FillPathFigure(pDC, o.points.data(), o.types.data(), int(o.points.size()), FALSE, o.colour);
}

#pragma once
// The geometry of a circular ancestor chart: the ring radii for a chart square, the sectors'
// angles, points on the rings, and the drawing of the rings, their fills and dividers on a DC.
// Angle 0 points up and angles grow clockwise; sector 0 of every ring starts at 9 o'clock and
// the first half of a ring is the father's side.
#include "platform/base/Types.h"

#include "forms/CircAncBoxData.h"

#include <array>
#include <vector>

class CDC;
class CTypesetter;

struct CCircAncRadii {
    int n = 0;
    int side = 0;  // D: the chart square's side, even
    // Index 0 bounds the centre, index g is the outer radius of generation g's ring.
    std::array<int, CIRCANC_MAX_GENERATIONS + 2> r{};
};

// The radii for a content area of W x H layout units. Sizes below 0 count as 0, and sizes
// that add up to more than 99 are scaled down so the centre keeps 1 %. FALSE (and side 0)
// for a generation count outside 3 to 8.
BOOL ComputeCircAncRadii(const CCircAncBoxData& data, int W, int H, CCircAncRadii& out);

// What a divider of width w takes from each side of a sector's arc at the ring's inner radius,
// at ppi units an inch: half the line and a point of air (at least a unit), so that no text
// touches it.
double CircAncDividerRoom(double w, double ppi);
// The first angle of sector j of a ring of c sectors.
double CircAncSectorStart(int j, int c);
// The device point at angle a and radius r about (cx, cy), each coordinate rounded.
POINT CircAncPointAt(double cx, double cy, double a, double r);

// The device geometry of one drawing, for the rings and the texts along them.
struct CCircAncDeviceRings {
    int side = 0;  // 0: nothing was drawn
    double scale = 0;
    int cx = 0, cy = 0;
    int w = 0;       // the line width in device units
    double ppi = 0;  // device units an inch, for the air beside the dividers
    std::array<int, CIRCANC_MAX_GENERATIONS + 2> r{};
};

// Draws the rings, their fills and the dividers of a chart whose square is the device square
// (its smaller side is used, made even). lineWidth is the layout line width, unrounded: a thin
// line at a coarse layout resolution (0.005 in on a screen) still draws one device unit wide
// wherever it is wider than nothing; bColourOff draws the lines black; autoColour stands for the automatic line colour. A square or outer radius of
// 0 draws nothing and returns a side of 0.
CCircAncDeviceRings DrawCircAncRings(CDC* pDC, const CCircAncBoxData& data, const CCircAncRadii& radii,
                                     const RECT& square, double lineWidth, BOOL bColourOff, COLORREF autoColour);

// Draws the laid-out text of sector j of generation g along its ring: the outlines are
// collected at a resolution of 32000 units over the ring's thickness or arc, bent onto the
// ring clockwise with their top outwards, centred along the sector and a fifth of the spare
// height inside the outer line. In the lower half of the chart (a sector whose middle lies
// below 3 and 9 o'clock) the text runs anticlockwise with its top towards the centre, in the
// same band of the ring, so that it reads the right way up there too. A ring or sector of no thickness or arc draws nothing.
// pOutlines, when given, also receives the filled outlines, so that a redraw at the same
// geometry fills them again without typesetting.
struct CCircAncOutline {
    COLORREF colour = 0;
    std::vector<POINT> points;
    std::vector<BYTE> types;
};
void DrawCircAncSectorText(CDC* pDC, CTypesetter& ts, const CCircAncDeviceRings& dev, int g, int j, UINT drawFlags,
                           std::vector<CCircAncOutline>* pOutlines = nullptr);
// Fills outlines kept from DrawCircAncSectorText.
void FillCircAncOutlines(CDC* pDC, const std::vector<CCircAncOutline>& outlines);

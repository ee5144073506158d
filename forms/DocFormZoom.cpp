/*
 * Works out how document pages appear on screen: their scale, the stack of page cells to scroll
 * through, and the ruler's ticks. ComputeDocFormZoom turns a zoom choice into a CDocFormZoom,
 * whose methods then give the rectangles of page k and map form coordinates to pixels. A cell is
 * the paper plus a gap on each side, and cells are stacked downwards from the origin. Check bValid
 * before using a result, as it is set just at the successful end.
 */
#include "forms/DocFormZoom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFactors[DOCZOOM_PERCENT_COUNT] = {10, 5,   4,    3,    2.5, 2,    1.5,  1.25,
                                                    1,  0.9, 0.75, 0.65, 0.5, 0.35, 0.25, 0.1};

// Adding 0.5 before the cut rounds to the nearest pixel for lengths of zero or more.
int Scale(int length, double s)
{
    return int(length * s + 0.5);
}

// The paper size is the sum of the rounded parts, so margins and printable area meet exactly. At
// scale 0.5 a width of 101 with margins of 11 gives 6 + 51 + 6 = 63, where rounding the total of
// 123 would give 62. The gaps must be set beforehand, since the cell size includes them and they
// do not scale.
void ApplyScale(CDocFormZoom& z, const CDocFormPageGeometry& page, double sx, double sy)
{
    z.scaleX = sx;
    z.scaleY = sy;
    z.printableWidth = Scale(page.printableWidth, sx);
    z.printableHeight = Scale(page.printableHeight, sy);
    z.margins = RECT{Scale(page.margins.left, sx), Scale(page.margins.top, sy), Scale(page.margins.right, sx),
                     Scale(page.margins.bottom, sy)};
    z.deviceMarginRight = Scale(page.deviceMarginRight, sx);
    z.deviceMarginBottom = Scale(page.deviceMarginBottom, sy);
    z.paperWidth = z.margins.left + z.printableWidth + z.margins.right;
    z.paperHeight = z.margins.top + z.printableHeight + z.margins.bottom;
    z.cellWidth = z.paperWidth + 2 * z.gapX;
    z.cellHeight = z.paperHeight + 2 * z.gapY;
}

}  // namespace

LPCTSTR GetDocFormZoomChoices()
{
    return "1000%,500%,400%,300%,250%,200%,150%,125%,100%,90%,75%,65%,50%,35%,25%,10%,Page Width,Page Height,"
           "Whole Page,All Pages";
}

double GetDocFormZoomFactor(int index)
{
    // Zero marks an index with no fixed percentage, such as the page fits.
    return index >= 0 && index < DOCZOOM_PERCENT_COUNT ? kFactors[index] : 0;
}

CDocFormZoom ComputeDocFormZoom(const CDocFormPageGeometry& page, int pages, int zoomIndex,
                                const CDocFormScreen& screen)
{
    CDocFormZoom z;
    z.pages = std::max(1, pages);
    if (zoomIndex < 0 || zoomIndex >= DOCZOOM_COUNT)
        zoomIndex = DOCZOOM_PAGE_WIDTH;
    z.gapX = screen.bSamplePreview ? 0 : screen.ppiX / 4;
    z.gapY = screen.bSamplePreview ? 0 : screen.ppiY / 4;
    const int W = screen.clientWidth, H = screen.clientHeight;
    const int bw = screen.barWidth, bh = screen.barHeight;
    // Page sizes and resolutions are divided by below, so they must be positive. The window must
    // also hold a scroll bar and the gaps with room to spare, or no fit could be found.
    if (page.ppiX <= 0 || page.ppiY <= 0 || page.PaperWidth() <= 0 || page.PaperHeight() <= 0 || bw + 2 * z.gapX >= W ||
        bh + 2 * z.gapY >= H)
        return z;

    if (zoomIndex < DOCZOOM_PERCENT_COUNT) {
        const double f = kFactors[zoomIndex];
        // The resolutions convert page pixels to screen pixels: a 600 ppi page on a 96 ppi screen
        // at 200% has scale 0.16 * 2 = 0.32. Each axis has its own scale here, while the fits use
        // one for both.
        ApplyScale(z, page, double(screen.ppiX) / page.ppiX * f, double(screen.ppiY) / page.ppiY * f);
    } else {
        // The fits: the width to fill m and the height to fill r (0: not asked), in the room
        // C by U that is left once the scroll bars the result needs are taken off.
        double m = 0, r = 0;
        int C0 = W, U0 = H;
        switch (zoomIndex) {
        case DOCZOOM_PAGE_WIDTH:
            m = page.PaperWidth();
            C0 = W - 2 * z.gapX;
            break;
        case DOCZOOM_PAGE_HEIGHT:
            r = page.PaperHeight();
            U0 = H - 2 * z.gapY;
            break;
        case DOCZOOM_WHOLE_PAGE:
            m = page.PaperWidth();
            r = page.PaperHeight();
            C0 = W - 2 * z.gapX;
            U0 = H - 2 * z.gapY;
            break;
        // All pages: the height to fill is the whole stack. The gaps keep their size at any scale,
        // so they come off the room rather than being added to the pages.
        default:
            m = page.PaperWidth();
            r = double(z.pages) * page.PaperHeight();
            C0 = W - 2 * z.gapX;
            U0 = H - z.pages * 2 * z.gapY;
            break;
        }
        bool needH = false, needV = false;
        // The bars' needs settle within a few rounds; more would only flip between two states.
        for (int round = 0; round < 4; ++round) {
            // The bars cross over: a vertical bar takes width and a horizontal one takes height.
            // The first round assumes neither.
            const int C = C0 - (needV ? bw : 0);
            const int U = U0 - (needH ? bh : 0);
            if (C < 1 || U < 1)
                return CDocFormZoom{};
            // With both a width and a height to fill, the smaller scale wins so that neither
            // overflows.
            double s = m > 0 ? C / m : U / r;
            if (m > 0 && r > 0)
                s = std::min(C / m, U / r);
            ApplyScale(z, page, s, s);
            // Each length is rounded on its own, which can leave the whole a pixel or two
            // past the room; shrink until it fits.
            const int rows = zoomIndex == DOCZOOM_ALL_PAGES ? z.pages : 1;
            for (int shrink = 0; shrink < 8; ++shrink) {
                const bool overW = m > 0 && z.paperWidth > C;
                const bool overH = r > 0 && (long long)rows * z.paperHeight > U;
                if (!overW && !overH)
                    break;
                // The extra 1 in the divisor makes the step slightly larger than the bare ratio,
                // so rounding is less likely to bring the same size back. A paper 802 wide in a
                // room of 800 is scaled by 800 / 803.
                s *= overW ? double(C) / (z.paperWidth + 1) : double(U) / ((long long)rows * z.paperHeight + 1);
                ApplyScale(z, page, s, s);
            }
            const bool h = z.cellWidth > W;
            // Counts the whole stack even when one page is being fitted. With Page Width, two tall
            // pages in an 800 pixel window ask for a vertical bar in the first round; the second
            // round fits the width to what the bar leaves, finds the same needs and stops.
            const bool v = (long long)z.pages * z.cellHeight > H;
            if (h == needH && v == needV)
                break;
            needH = h;
            needV = v;
        }
    }
    z.bValid = TRUE;
    z.scrollWidth = z.cellWidth;
    z.scrollHeight = z.pages * z.cellHeight;
    return z;
}

RECT CDocFormZoom::GetCell(int k) const
{
    return RECT{0, k * cellHeight, cellWidth, (k + 1) * cellHeight};
}

// The gaps and margins are taken back off the cell, so this matches the paper size ApplyScale
// added up. GetPrintable does the same one level further in.
RECT CDocFormZoom::GetPaper(int k) const
{
    RECT c = GetCell(k);
    return RECT{c.left + gapX, c.top + gapY, c.right - gapX, c.bottom - gapY};
}

RECT CDocFormZoom::GetPrintable(int k) const
{
    RECT p = GetPaper(k);
    return RECT{p.left + margins.left, p.top + margins.top, p.right - margins.right, p.bottom - margins.bottom};
}

// Uses the ratio of the rounded printable sizes, not the scale, so the form's right edge lands
// exactly on the printable edge. The result is relative to the printable area's corner, without
// the offset of GetPrintable. The products are taken in 64 bits to avoid overflow.
RECT CDocFormZoom::FormToScreen(const RECT& form, const CDocFormPageGeometry& page) const
{
    auto sx = [&](LONG v) {
        return page.printableWidth > 0 ? LONG((long long)v * printableWidth / page.printableWidth) : LONG(0);
    };
    auto sy = [&](LONG v) {
        return page.printableHeight > 0 ? LONG((long long)v * printableHeight / page.printableHeight) : LONG(0);
    };
    return RECT{sx(form.left), sy(form.top), sx(form.right), sy(form.bottom)};
}

int CDocFormZoom::PageAt(int y) const
{
    if (cellHeight <= 0 || y < 0)
        return 0;
    // The gaps count as part of their page's cell, and a position below the stack gives the last
    // page: with 2 pages of 500, y = 1200 gives page 1.
    return std::min(pages - 1, y / cellHeight);
}

CDocFormRuler ComputeDocFormRuler(int units, double p, int textExtent)
{
    CDocFormRuler ruler;
    switch (units) {
    case 1:
        ruler.unitInches = 1 / 25.4;
        ruler.subdivisions = {10};
        break;
    case 2:
        ruler.unitInches = 1 / 2.54;
        ruler.subdivisions = {5, 10};
        break;
    case 3:
        ruler.unitInches = 1 / 72.0;
        ruler.subdivisions = {10};
        break;
    default:
        ruler.unitInches = 1;
        ruler.subdivisions = {2, 2, 2, 2};
        break;
    }
    // Ticks closer than 3 pixels would run together: drop the finest levels until they fit.
    auto product = [&]() {
        double n = 1;
        for (int d : ruler.subdivisions)
            n *= d;
        return n;
    };
    // For inches the full set makes 2 * 2 * 2 * 2 = 16 parts and needs p of at least 48. With p =
    // 40 the last level goes, leaving 8 parts that need 24. The list may end up empty, leaving no
    // subdivisions.
    while (!ruler.subdivisions.empty() && 3 * product() > p)
        ruler.subdivisions.pop_back();
    ruler.bLabels = textExtent < p;
    return ruler;
}

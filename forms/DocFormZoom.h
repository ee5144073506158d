#pragma once
// How a document form sits on screen: the zoom choices, the page cells the pages are stacked
// in (paper plus a gap all round), the scale from printer pixels to screen pixels, and the
// tick levels of the design rulers. Pure arithmetic, so that the window only draws.
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <vector>

enum : int {
    DOCZOOM_PERCENT_COUNT = 16,  // 0-15: fixed factors
    DOCZOOM_PAGE_WIDTH = 16,
    DOCZOOM_PAGE_HEIGHT = 17,
    DOCZOOM_WHOLE_PAGE = 18,
    DOCZOOM_ALL_PAGES = 19,
    DOCZOOM_COUNT = 20,
};

// "1000%,500%,...,Page Width,Page Height,Whole Page,All Pages".
LPCTSTR GetDocFormZoomChoices();
// The factor of a fixed choice (0-15); 0 for a fit.
double GetDocFormZoomFactor(int index);

// One page of the printer, in printer pixels.
struct CDocFormPageGeometry {
    int ppiX = 0, ppiY = 0;
    int printableWidth = 0, printableHeight = 0;
    RECT margins{};  // the configuration's margins; 0 when the form prints on the whole paper
    int deviceMarginRight = 0, deviceMarginBottom = 0;
    int PaperWidth() const { return margins.left + printableWidth + margins.right; }
    int PaperHeight() const { return margins.top + printableHeight + margins.bottom; }
};

// The screen side: the window's client size without scroll bars and the bars' thickness.
struct CDocFormScreen {
    int ppiX = 96, ppiY = 96;
    int clientWidth = 0, clientHeight = 0;
    int barWidth = 0, barHeight = 0;  // vertical bar's width, horizontal bar's height
    BOOL bSamplePreview = FALSE;      // no gaps round the paper
};

struct CDocFormZoom {
    BOOL bValid = FALSE;
    double scaleX = 0, scaleY = 0;
    int gapX = 0, gapY = 0;
    int printableWidth = 0, printableHeight = 0;
    RECT margins{};
    int paperWidth = 0, paperHeight = 0;
    int deviceMarginRight = 0, deviceMarginBottom = 0;
    int cellWidth = 0, cellHeight = 0;
    int scrollWidth = 1, scrollHeight = 1;
    int pages = 1;

    // Page k's rectangles in the scrolled surface's coordinates.
    RECT GetCell(int k) const;
    RECT GetPaper(int k) const;
    RECT GetPrintable(int k) const;
    // A rectangle of the laid-out form (printer pixels of the stacked page space) on screen,
    // relative to the printable area's corner of page 0.
    RECT FormToScreen(const RECT& form, const CDocFormPageGeometry& page) const;
    // The page under a surface y (clamped to the pages there are).
    int PageAt(int y) const;
};

// Zoom choice outside 0-19 counts as Page Width.
CDocFormZoom ComputeDocFormZoom(const CDocFormPageGeometry& page, int pages, int zoomIndex,
                                const CDocFormScreen& screen);

// Ruler units of the measurement preference: 0 inches, 1 millimetres, 2 centimetres, 3 points.
struct CDocFormRuler {
    double unitInches = 1;
    std::vector<int> subdivisions;  // kept subdivision levels, coarsest first
    BOOL bLabels = FALSE;
};
// p = screen pixels per unit; textExtent = the larger side of the text "12".
CDocFormRuler ComputeDocFormRuler(int units, double p, int textExtent);

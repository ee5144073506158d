/*
 * Turns the chart's settings and one size in device units into rectangles for cells, titles and
 * grid lines. Compute works in a fixed order (line thickness, separators, column widths, title
 * band, cell heights), as the later steps divide what the earlier ones leave. PlaceCells then
 * descends recursively from the father and from the mother, reading the tables and working values
 * that Compute has put in the members. The emit flag gates the line rectangles alone, so measuring
 * and drawing with the same input give the same cells. After FALSE the vectors may be partly
 * filled, so IsValid decides whether to use them.
 */
#include "forms/RectAncBoxLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// For non-negative x halves round up: 2.5 gives 3 and 2.4 gives 2.
int Rnd(double x)
{
    return int(std::trunc(x + 0.5));
}

// 0xff000000 stands for the automatic colour, so the choice falls from the chart's own colour to
// the box background and then to -1.
int FillOrNone(COLORREF colour, COLORREF boxBackground)
{
    if (colour != 0xff000000)
        return int(colour);
    if (boxBackground != 0xff000000)
        return int(boxBackground);
    return -1;
}

}  // namespace

void CRectAncBoxLayout::Clear()
{
    // Compute clears before anything else and sets the flag again only as its last step, so an
    // early FALSE leaves the layout invalid.
    m_valid = FALSE;
    m_n = 0;
    m_insetX = m_insetY = 0;
    m_totalWidth = m_totalHeight = 0;
    m_width = m_height = 0;
    m_sepX.fill(0);
    m_sepY.fill(0);
    m_colLeft.fill(0);
    m_colWidth.fill(0);
    m_cellHeight.fill(0);
    m_lineRects.clear();
    m_lineColours.clear();
    m_cellRects.clear();
    m_cellColours.clear();
    m_cellPaths.clear();
    m_titleRects.clear();
    m_titleColours.clear();
}

void CRectAncBoxLayout::AddRect(const RECT& rect, COLORREF colour)
{
    // An empty bar is dropped, which is how a zero thickness yields no lines. Both vectors grow
    // together, so one index names a bar and its colour.
    if (rect.right - rect.left > 0 && rect.bottom - rect.top > 0) {
        m_lineRects.push_back(rect);
        m_lineColours.push_back(colour);
    }
}

void CRectAncBoxLayout::AddFrame(const RECT& r, int tx, int ty, COLORREF colour)
{
    // The side bars take the full height and the other two fit between them, so the corners are
    // not covered twice.
    AddRect(RECT{r.left, r.top, r.left + tx, r.bottom}, colour);
    AddRect(RECT{r.right - tx, r.top, r.right, r.bottom}, colour);
    AddRect(RECT{r.left + tx, r.top, r.right - tx, r.top + ty}, colour);
    AddRect(RECT{r.left + tx, r.bottom - ty, r.right - tx, r.bottom}, colour);
}

BOOL CRectAncBoxLayout::Compute(BOOL emit, const CRectAncBoxData& settings, const CInput& in)
{
    Clear();
    const int n = settings.GetGenerations();
    // Stored counts are checked on reading; a count without tables is never laid out.
    if (n < RECTANC_MIN_GENERATIONS || n > RECTANC_MAX_GENERATIONS)
        return FALSE;
    m_n = n;
    const size_t cells = size_t(RectAncCellCount(n));
    // Sized before the width and height are checked, so that cell indexes of this generation count
    // stay within the vectors even when the size is refused.
    m_cellRects.assign(cells, RECT{});
    m_cellColours.assign(cells, -1);
    m_cellPaths.assign(cells, CString());
    int W = in.width, H = in.height;
    m_rect = RECT{0, 0, W, H};
    m_width = W;
    m_height = H;
    if (W <= 0 || H <= 0 || in.nominalWidth <= 0 || in.nominalHeight <= 0)
        return FALSE;
    m_emit = emit;
    m_lineColour = in.lineColour;

    const double sx = double(W) / in.nominalWidth, sy = double(H) / in.nominalHeight;
    // A zero thickness in either direction lets both scale down to nothing. Otherwise a line keeps
    // at least one unit: 3 at a scale of 0.1 rounds to 0 and is raised to 1.
    const int minLine = (in.lineX == 0 || in.lineY == 0) ? 0 : 1;
    m_LX = std::max(minLine, Rnd(std::max(in.lineX, minLine) * sx));
    m_LY = std::max(minLine, Rnd(std::max(in.lineY, minLine) * sy));

    const int grid = settings.m_nGridStyle;
    m_frameEachCell = grid == rag_boxes || grid == rag_bracketed;
    m_bracketed = grid == rag_bracketed;
    const BOOL outerFrame = grid == rag_table || grid == rag_variable_table;
    // Room for the outer frame is set aside first. Columns and cells are laid out inside it, and
    // the end of Compute puts it back around the height really used.
    if (outerFrame) {
        m_rect = RECT{m_LX, m_LY, W - m_LX, H - m_LY};
        W -= 2 * m_LX;
        H -= 2 * m_LY;
    } else if (m_bracketed) {
        m_LX *= 2;
        m_LY *= 2;
    }

    // Runs from the last generation inwards because a variable separator is compared with the one
    // at i + 1. Boxed and bracketed grids keep the zeros from Clear.
    for (int i = n - 1; i >= 0; --i) {
        if (grid == rag_table) {
            m_sepX[size_t(i)] = m_LX;
            m_sepY[size_t(i)] = m_LY;
        } else if (grid == rag_variable_table) {
            // Thickest between the parents, each at least a unit thicker than the next out.
            int x = std::max(minLine, Rnd((n - i) * m_LX * sx));
            int y = std::max(minLine, Rnd((n - i) * m_LY * sy));
            if (i < n - 1) {
                x = std::max(x, m_sepX[size_t(i + 1)] + minLine);
                y = std::max(y, m_sepY[size_t(i + 1)] + minLine);
            }
            m_sepX[size_t(i)] = x;
            m_sepY[size_t(i)] = y;
        }
    }

    int sum = 0;
    for (int j = 0; j < n - 1; ++j) {
        // A share includes the separator left of its column, which is taken off below. With W
        // 1000, shares of 40 and 35 percent, three generations and separators of 2, the widths go
        // from 400, 350, 250 to 400, 348, 248, and the columns start 0, 402 and 752 units from the
        // left edge.
        const int w = int(std::trunc(settings.GetWidthPercent(j) * W / 100.0));
        if (w <= 0)
            return FALSE;
        m_colWidth[size_t(j)] = w;
        sum += w;
    }
    m_colWidth[size_t(n - 1)] = W - sum;
    for (int k = 1; k < n; ++k) {
        m_colWidth[size_t(k)] -= m_sepX[size_t(k)];
        if (m_colWidth[size_t(k)] <= 0)
            return FALSE;
    }
    m_colLeft[0] = m_rect.left;
    for (int k = 1; k < n; ++k)
        m_colLeft[size_t(k)] = m_colLeft[size_t(k - 1)] + m_colWidth[size_t(k - 1)] + m_sepX[size_t(k)];
    // The last column takes what the truncations left, and ends at the right edge.
    m_colWidth[size_t(n - 1)] = m_rect.right - m_colLeft[size_t(n - 1)];
    if (m_colWidth[size_t(n - 1)] <= 0)
        return FALSE;

    if (m_frameEachCell) {
        // The gap shrinks as generations are added: 4 line thicknesses for 3 or 4 generations, 3
        // for 5, 2 for 6, and 1 for 7 or 8. Brackets get four times that sideways because they are
        // drawn in the gap between two columns.
        const int m = std::max(1, 8 - std::max(4, n));
        m_insetX = m * m_LX;
        m_insetY = m * m_LY;
        if (m_bracketed)
            m_insetX *= 4;
    }

    const BOOL titles = settings.m_nShowTitles != 0;
    int T = 0, T2 = 0, T3 = 0;
    if (titles) {
        const int t = Rnd(in.titleHeight * sy);
        // A quarter is added to the scaled height, so 20 becomes 25. Framed grids then add the two
        // bars of the title's frame and a gap below it, the tables a single line.
        T = t + t / 4;
        if (m_frameEachCell) {
            T += 2 * m_LY;
            T3 = m_insetY;
        } else {
            T2 = m_LY;
        }
    }
    const int headerTotal = T + T2 + T3;

    // The separator of generation k occurs 2^k times down the chart. With H 200, three
    // generations, separators of 1 and no titles, sepSum is 1 + 2 + 4 = 7, the last cells get 193
    // / 8 = 24, the inner ones 49 and 99, and 199 units are used.
    int sepSum = 0;
    for (int k = 0; k < n; ++k)
        sepSum += m_sepY[size_t(k)] << k;
    const int lastHeight = (H - sepSum - headerTotal) / (1 << n);
    if (lastHeight <= 0)
        return FALSE;
    m_cellHeight[size_t(n - 1)] = lastHeight;
    for (int k = n - 2; k >= 0; --k)
        m_cellHeight[size_t(k)] = 2 * m_cellHeight[size_t(k + 1)] + m_sepY[size_t(k + 1)];
    int usedHeight = (1 << n) * lastHeight + sepSum + headerTotal;
    // The remainder of the division stays empty below the chart: it is not stretched.
    m_rect.bottom = m_rect.top + usedHeight;

    if (emit && T2 > 0)
        AddRect(RECT{m_rect.left, m_rect.top + T3 + T, m_rect.right, m_rect.top + T3 + T + T2}, m_lineColour);
    // The column lines end at m_rect.bottom, so they must come after it has been shortened to the
    // used height.
    if (emit && !m_frameEachCell)
        for (int k = 1; k < n; ++k)
            AddRect(RECT{m_colLeft[size_t(k)] - m_sepX[size_t(k)], m_rect.top, m_colLeft[size_t(k)], m_rect.bottom},
                    m_lineColour);

    if (titles) {
        const int titleColour = FillOrNone(settings.m_crTitleBack, in.boxBackground);
        for (int k = 0; k < n; ++k) {
            RECT r{m_colLeft[size_t(k)] + (k > 0 ? m_insetX : 0), m_rect.top,
                   m_colLeft[size_t(k)] + m_colWidth[size_t(k)] - (k < n - 1 ? m_insetX : 0), m_rect.top + T};
            if (m_frameEachCell) {
                if (emit && !m_bracketed)
                    AddFrame(r, m_LX, m_LY, m_lineColour);
                r.left += m_LX;
                r.right -= m_LX;
                r.top += m_LY;
                r.bottom -= m_LY;
            }
            m_titleRects.push_back(r);
            m_titleColours.push_back(titleColour);
        }
    }

    const BOOL gender = settings.m_nGenderCoded != 0;
    m_c1 = FillOrNone(gender ? settings.m_crMale : settings.m_crUniform, in.boxBackground);
    m_c2 = FillOrNone(gender ? settings.m_crFemale : settings.m_crUniform, in.boxBackground);

    int top = m_rect.top + headerTotal;
    if (!PlaceCells(0, top, 0, in.fatherPrefix))
        return FALSE;
    top += m_cellHeight[0];
    if (emit && !m_frameEachCell)
        AddRect(RECT{m_colLeft[0], top, m_rect.right, top + m_sepY[0]}, m_lineColour);
    top += m_sepY[0];
    if (!PlaceCells(0, top, 1, in.motherPrefix))
        return FALSE;

    if (outerFrame) {
        W += 2 * m_LX;
        usedHeight += 2 * m_LY;
        m_rect = RECT{m_rect.left - m_LX, m_rect.top - m_LY, m_rect.right + m_LX, m_rect.bottom + m_LY};
        if (emit)
            AddFrame(m_rect, m_LX, m_LY, m_lineColour);
    }
    m_totalWidth = W;
    m_totalHeight = usedHeight;
    m_valid = TRUE;
    return TRUE;
}

BOOL CRectAncBoxLayout::PlaceCells(int d, int top, int j, const CString& path)
{
    const int n = m_n;
    if (d >= n)
        return TRUE;
    const size_t D = size_t(d);
    RECT cell{m_colLeft[D] + (d > 0 ? m_insetX : 0), top + m_insetY,
              m_colLeft[D] + m_colWidth[D] - (d < n - 1 ? m_insetX : 0), top + m_cellHeight[D] - m_insetY};
    // The stored cell is the area inside its frame, so the frame's bars lie outside the rectangle
    // that is kept.
    if (m_frameEachCell && !m_bracketed) {
        if (m_emit)
            AddFrame(cell, m_LX, m_LY, m_lineColour);
        cell.left += m_LX;
        cell.right -= m_LX;
        cell.top += m_LY;
        cell.bottom -= m_LY;
    }
    // A cell shrunk to exactly zero still passes; a negative size fails the whole layout.
    if (cell.right - cell.left < 0 || cell.bottom - cell.top < 0)
        return FALSE;
    // RectAncCellCount(d) is the number of cells in the generations before d: for d 1 and j 2 the
    // index is 2 + 2 = 4.
    const size_t index = size_t(RectAncCellCount(d) + j);
    m_cellRects[index] = cell;
    m_cellColours[index] = (j & 1) ? m_c2 : m_c1;
    // The path gains one step per generation: cell 1 of generation 1 gets the father's prefix
    // followed by FatherMother.
    const CString newPath = path + ((j & 1) ? "Mother" : "Father");
    m_cellPaths[index] = newPath;
    if (d + 1 >= n)
        return TRUE;

    if (!PlaceCells(d + 1, top, 2 * j, newPath))
        return FALSE;
    const int top2 = top + m_cellHeight[D + 1];
    if (m_emit) {
        if (!m_frameEachCell)
            AddRect(RECT{m_colLeft[D + 1], top2, m_rect.right, top2 + m_sepY[D + 1]}, m_lineColour);
        if (m_bracketed) {
            // The bracket keeps 15 percent of the gap free at both ends. For a gap from 100 to 200
            // and a thickness of 2, A is 115, B is 185 and M is 149: a stub runs from 115 to 149,
            // the upright bar from 149 to 151 and the two arms from 151 to 185.
            const int R = cell.right, X1 = m_colLeft[D + 1] + m_insetX;
            const int A = R + (X1 - R) * 15 / 100, B = X1 + (R - X1) * 15 / 100;
            const int M = A + (B - m_LX - A) / 2;
            const int Ym = cell.top + (cell.bottom - m_LY - cell.top) / 2;
            AddRect(RECT{A, Ym, M, Ym + m_LY}, m_lineColour);
            AddRect(RECT{M + m_LX, cell.top, B, cell.top + m_LY}, m_lineColour);
            AddRect(RECT{M + m_LX, cell.bottom - m_LY, B, cell.bottom}, m_lineColour);
            AddRect(RECT{M, cell.top, M + m_LX, cell.bottom}, m_lineColour);
        }
    }
    return PlaceCells(d + 1, top2 + m_sepY[D + 1], 2 * j + 1, newPath);
}

#pragma once
// The geometry of a rectangular ancestor chart for one size in device units: the generation
// columns, the title band, every ancestor cell with its colour and relation path, and the line
// rectangles of the grid. All divisions truncate; lengths are whole device units.
//
// Cells: generation g (0 = parents) has 2^(g+1) cells; cell j of it has index 2^(g+1) - 2 + j,
// even j a sire, odd j a dam; its parents are cells 2j and 2j + 1 of generation g + 1.
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "forms/RectAncBoxData.h"

#include <array>
#include <vector>

class CRectAncBoxLayout {
public:
    // The chart's inputs besides its settings.
    struct CInput {
        int width = 0, height = 0;                // the rectangle laid out
        int nominalWidth = 0, nominalHeight = 0;  // the size the line and title heights are for
        int lineX = 0, lineY = 0;                 // line thickness at the nominal size
        int titleHeight = 0;                      // title text with its margins, nominal size
        COLORREF lineColour = 0;
        COLORREF boxBackground = 0xff000000;
        CString fatherPrefix, motherPrefix;
    };

    // With emit the line rectangles are collected too (the drawing layout); without, only the
    // cells and titles (the measuring layout). FALSE (and invalid) when the size leaves no room
    // for a line of every generation's cells.
    BOOL Compute(BOOL emit, const CRectAncBoxData& settings, const CInput& in);
    void Clear();

    BOOL IsValid() const { return m_valid; }
    const CString& GetCellPath(int index) const { return m_cellPaths[size_t(index)]; }

    // The four bars of a frame inside the rectangle, each only when not empty.
    void AddFrame(const RECT& rect, int thicknessX, int thicknessY, COLORREF colour);
    void AddRect(const RECT& rect, COLORREF colour);

    BOOL m_valid = FALSE;
    int m_n = 0;
    int m_insetX = 0, m_insetY = 0;
    int m_totalWidth = 0, m_totalHeight = 0;
    int m_width = 0, m_height = 0;
    std::array<int, RECTANC_MAX_GENERATIONS> m_sepX{}, m_sepY{};
    std::array<int, RECTANC_MAX_GENERATIONS> m_colLeft{};
    std::array<int, RECTANC_MAX_GENERATIONS> m_colWidth{}, m_cellHeight{};
    std::vector<RECT> m_lineRects;
    std::vector<COLORREF> m_lineColours;
    std::vector<RECT> m_cellRects;
    std::vector<int> m_cellColours;  // -1: no fill
    std::vector<CString> m_cellPaths;
    std::vector<RECT> m_titleRects;
    std::vector<int> m_titleColours;  // -1: no fill

private:
    BOOL PlaceCells(int d, int top, int j, const CString& path);

    // The working values of one computation.
    BOOL m_emit = FALSE;
    BOOL m_frameEachCell = FALSE, m_bracketed = FALSE;
    int m_LX = 0, m_LY = 0;
    int m_c1 = -1, m_c2 = -1;
    COLORREF m_lineColour = 0;
    RECT m_rect{};
};

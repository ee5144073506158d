// The selection mark of a rectangle on a window: an outline, a hatched border and up to eight
// sizing handles, with the hit test of its parts. The form designer draws a selected box with
// it; dragging the handles (Track) is left to the windows that move or size items themselves.
#pragma once

#include "platform/base/Types.h"

class CDC;
class CWnd;

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker() = default;
    CRectTracker(LPCRECT lpSrcRect, UINT nStyle);

    void Draw(CDC* pDC) const;
    // The rectangle with the border and outside handles.
    void GetTrueRect(LPRECT lpTrueRect) const;
    // Which part lies under a point (hitNothing outside).
    int HitTest(POINT point) const;
    // The handles shown: bit k for handle k; the side handles go when the rectangle is too
    // small to keep them apart from the corners.
    UINT GetHandleMask() const;
    void GetHandleRect(int nHandle, RECT* pHandleRect) const;
    // The width of the hatched border and of the handles: the larger of 4 and the screen's
    // pixels per inch over 18.
    static int GetStandardHandleSize(int nScreenPPI);

    CRect m_rect;
    UINT m_nStyle = 0;
    CSize m_sizeMin{0, 0};
    int m_nHandleSize = 4;
    // The colours: the hatch's lines and background, the outline, the handles' fill and edge.
    COLORREF m_crHatch = RGB(0, 0, 0);
    COLORREF m_crHatchBack = RGB(255, 255, 255);
    COLORREF m_crOutline = RGB(0, 0, 0);
    COLORREF m_crHandle = RGB(0, 0, 0);
    COLORREF m_crHandleEdge = RGB(0, 0, 0);
};

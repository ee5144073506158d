// The selection mark of a rectangle on a window: an outline, a hatched border and up to eight
// sizing handles, with the hit test of its parts, and the mouse work that moves or sizes the
// rectangle or draws a new one (Track, TrackRubberBand). The form designer draws a selected box
// with it and moves merge-field items with it.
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
    virtual ~CRectTracker() = default;
    CRectTracker(const CRectTracker&) = default;
    CRectTracker& operator=(const CRectTracker&) = default;

    // Follows the mouse from a press at the point (client coordinates of the window) until the
    // left button is released: the part under the point moves (the middle) or sizes (a handle)
    // m_rect, whose dotted outline the window shows meanwhile. TRUE when the button was released with the rectangle changed; FALSE when the
    // point hit nothing, the button was no longer down, or Escape ended it (m_rect restored).
    // Without bAllowInvert the result is normalised.
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    // Draws a new rectangle (outlined as it grows) from the point to where the button is
    // released; TRUE when it is not empty.
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
    // Told of every change while tracking (the rectangle before it), so that a window can show
    // the rectangle as it goes.
    virtual void OnChangedRect(const CRect& rectOld);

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

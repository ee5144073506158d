#pragma once
// The geometry and keyboard rules of a grid of picture thumbnails (the decorative-text
// browser's), kept apart from the window so that they are tested without one.
#include "platform/base/Types.h"

class CThumbnailGrid {
public:
    enum EKey { keyLeft, keyRight, keyUp, keyDown, keyHome, keyEnd, keyPageUp, keyPageDown };

    // The cell size kept when no fixed column count applies (from the settings, each at
    // least 30; 120 by 120 without them).
    void SetDefaultCellSize(int cx, int cy);
    void SetContent(int count, int selected, int fixedColumns, double aspect);
    // Recomputes cells, rows, columns and the scroll range for the client size.
    void Layout(int clientWidth, int clientHeight);

    RECT GetCellRect(int index) const;
    int HitTest(int x, int y) const;
    // The selection a key moves to (ctrl: Home and End go to the first and last picture);
    // the selection itself when the key does nothing.
    int MoveByKey(EKey key, BOOL ctrl) const;
    // Makes the first visible row show the index, counting a partial row or full rows only.
    void ScrollIntoView(int index, BOOL countPartialRows);
    void SetFirstRow(int row);

    int m_nCount = 0;
    int m_nSelected = -1;
    int m_nColumns = 1;
    int m_nFixedColumns = 0;
    double m_aspect = 1.0;
    int m_cellWidth = 120, m_cellHeight = 120;
    int m_nFirstRow = 0;
    int m_nFullRows = 1;
    int m_nVisibleRows = 1;
    int m_nScrollMax = 0;
};

// The decorative-text browser's window of picture thumbnails: cells of a picture with its
// name beneath, one selected, scrolled a row at a time. The grid's geometry and key rules
// are CThumbnailGrid's; this window paints them and turns clicks, keys and the scroll bar
// into selections.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "ui/MyWnd.h"

#include "forms/ThumbnailGrid.h"

class CDC;
class CScrollBar;

class CImageThumbnailsWnd : public CMyWnd {
    DECLARE_DYNAMIC(CImageThumbnailsWnd)
public:
    // The cell size used without fixed columns comes from the settings
    // ("Preferences", "ThumbnailCellSize_x" and "_y").
    CImageThumbnailsWnd();

    // A visible child in the rectangle, with a vertical scroll bar.
    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);

    // Shows the pictures of the folder; the name to select is found without regard to case.
    // An empty folder or no names empties the window.
    void SetContent(LPCTSTR folder, const CStringArray& names, LPCTSTR selectName, int fixedColumns, double aspect);
    // The selected file name; empty when nothing is selected.
    CString GetSelectedName() const;
    // Selects a cell (-1: none) and scrolls it into view counting full rows only.
    void SetSelection(int index);

    const CThumbnailGrid& GetGrid() const { return m_grid; }
    // Paints the cells that meet the rectangle (the window's paint, and tests' bitmaps).
    void PaintCells(CDC* pDC, const RECT& paint);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void RecalcLayout();
    void UpdateScrollBar();
    void InvalidateCell(int index);
    void ClickAt(CPoint point);
    void PaintCell(CDC* pDC, int index);

    CString m_strFolder;
    CStringArray m_names;
    CThumbnailGrid m_grid;
    CString m_strSection = "Preferences";
    CString m_strValueName = "ThumbnailCellSize";
};

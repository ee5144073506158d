// The list window with columns: a header band of captions, separator lines, column widths
// taken from the captions and the window and shared over the spare room, columns the user
// widens or narrows by dragging their right edge (remembered by key from one run to the
// next, in the settings group "ListWindows"), an optional cell mode with a current column,
// and cell text drawn with "..." when it does not fit. Cells are drawn by derived windows or,
// by default, by the parent through a notification.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "ui/lists/ListWnd.h"

#include <memory>
#include <vector>

class CFont;

// One column.
class CColumnListWndElt : public CObject {
public:
    int m_nWidthSpec = 0;  // > 0: average characters, < 0: pixels, 0: none
    int m_nWidth = 0;      // of the cell area, pixels
    int m_nLeft = 0;       // of the cell area, content coordinates
    int m_nLeftPad = 2;
    int m_nRightPad = 1;
    CString m_strCaption;
    CString m_strKey;  // empty: neither remembered nor resizable
    int m_nFlags = 0;  // handed to cell drawing
    int m_nLineHeight = 0;
    int m_nCaptionHeight = 0;  // of a wrapped caption
};

// LWN_DRAWCELL: what the parent draws.
struct NMLISTWNDDRAWCELL {
    NMHDR hdr;
    HDC hDC;
    RECT rect;
    BOOL bSelected;
    COLORREF crText;
    COLORREF crBackground;
    int nRow;
    int nColumn;
    int nFlags;
};

// LWN_EDITCELL: the cell to edit (its rectangle with both pads).
struct NMLISTWNDEDITCELL {
    NMHDR hdr;
    RECT rect;
    int nRow;
    int nColumn;
    int nFlags;
};

class CColumnListWnd : public CListWnd {
    DECLARE_DYNAMIC(CColumnListWnd)
public:
    CColumnListWnd();
    ~CColumnListWnd() override;

    // A line height of 0 takes the toolkit font's.
    int AddColumn(LPCTSTR lpszCaption, int nWidthSpec, int nLineHeight = 0, LPCTSTR lpszKey = nullptr, int nFlags = 0);
    void RemoveAllColumns();
    int GetColumnCount() const { return int(m_columns.size()); }
    const CColumnListWndElt& GetColumn(int i) const { return *m_columns[size_t(i)]; }
    void RecalcColumnWidths();
    // The column's part of a row rectangle.
    void GetColumnExtent(int nColumn, CRect& rect) const;
    // The column whose cell area or pads hold the content x, -1 for none.
    int ColumnAtX(int x) const;
    // The column whose right edge the client point lies on (within 2 pixels; keyed columns
    // only), -1 for none.
    int ColumnEdgeAt(CPoint point) const;

    // The text in the rectangle, 2 pixels in, shortened with "..." when it does not fit.
    void DrawCellText(CDC* pDC, const CRect& rect, COLORREF crText, COLORREF crBackground, LPCTSTR lpszText);
    // What ends a text cut short in a cell.
    const CString& GetEllipsisText() const { return m_strEllipsis; }

    BOOL m_bCellMode = FALSE;
    int m_nCurColumn = -1;
    BOOL m_bMultiLineHeadings = FALSE;
    // The name under which a row height is remembered.
    CString m_strListKey;
    BOOL IsResizing() const { return m_nResizeColumn >= 0; }

    virtual void OnCellRightClick(UINT nKeyFlags, int nRow, int nColumn, int x, int y);
    virtual void DrawCell(CDC* pDC, const CRect& rect, BOOL bSelected, COLORREF crText, COLORREF crBackground, int nRow,
                          int nColumn, int nFlags);

    void OnBeginPaint(CDC* pDC) override;
    void OnEndPaint(CDC* pDC) override;
    void DrawRow(CDC* pDC, const CRect& rect, int nRow, BOOL bSelected) override;
    void DrawFocus(CDC* pDC, const CRect& rect) override;
    void EraseBelowRows(CDC* pDC, const CRect& rect) override;
    void OnRightClick(UINT nKeyFlags, int nRow, int x, int y) override;
    void ScrollTo(int nHorzOffset, int nTopRow) override;
    void OnRowClicked(int x, int y, int nRow) override;
    void OnHorzKey(UINT nVirtKey) override;
    void OnEditRequest() override;
    int GetHeaderHeight() override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnCancelMode();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void InvertGuide(int x);
    void EndResize(BOOL bApply, int xEnd);
    int MeasureEllipsis();

    std::vector<std::unique_ptr<CColumnListWndElt>> m_columns;
    int m_cxEllipsis = 0;
    CString m_strEllipsis;
    CFont* m_pSavedFont = nullptr;
    int m_nResizeColumn = -1;
    int m_xDragStart = 0;
    int m_xGuide = 0;
    int m_xDragMin = 0;
    int m_xDragMax = 0;
    int m_cyRowHeight = 0;
};

// The remembered widths and row heights ("Extents" of the settings group "ListWindows");
// 0 for a name not stored. Setting a different value marks the settings as changed.
int GetListWindowExtent(LPCTSTR lpszKey);
void SetListWindowExtent(LPCTSTR lpszKey, int nValue);
// Reads (bLoad) or writes the group; TRUE when a value changed. The application registers it
// with its settings.
BOOL ExchangeListWindowSettings(BOOL bLoad);

/*
 * Shows a folder's pictures as a scrolling grid of captioned cells with at most one selected. The
 * window keeps the folder and file names, while the grid object holds the count, the selection,
 * the first row and the cell sizes, so the two counts have to be set together. Clicks and keys end
 * in SetSelection, which repaints the two cells concerned, or the whole window if the grid had to
 * scroll. A change of content or size goes through RecalcLayout, which needs a window handle and
 * does nothing before Create. Pictures are fetched from the picture cache as their cells are
 * painted.
 */
#include "forms/window/ImageThumbnailsWnd.h"

#include "platform/base/Settings.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/window/WindowDC.h"

#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include "typeset/PictureCache.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CImageThumbnailsWnd, CMyWnd)

BEGIN_MESSAGE_MAP(CImageThumbnailsWnd, CMyWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_VSCROLL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {
constexpr int CELL_BORDER = 2;
constexpr int CAPTION_MARGIN = 14;  // the caption's width is the cell's less this
constexpr int CAPTION_GAP = 2;
constexpr int SELECTION_FRAME = 3;
constexpr int SMALLEST_PICTURE_AREA = 6;
// Stands for a size the settings do not hold, and reaches the grid as it is.
constexpr int NO_SIZE = -1;
}  // namespace

CImageThumbnailsWnd::CImageThumbnailsWnd()
{
    CProfile& profile = CProfile::Get();
    // The section and value name have initialisers in the class, so they are already set when this
    // body runs.
    const int cx = int(profile.GetProfileInt(m_strSection, m_strValueName + "_x", NO_SIZE));
    const int cy = int(profile.GetProfileInt(m_strSection, m_strValueName + "_y", NO_SIZE));
    m_grid.SetDefaultCellSize(cx, cy);
}

BOOL CImageThumbnailsWnd::Create(const RECT& rect, CWnd* pParent, UINT nID)
{
    CBrush* face = GetToolkitBrush(COLOR_BTNFACE);
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_SAVEBITS, LoadCursor(nullptr, IDC_ARROW),
                                      face ? HBRUSH(face->m_hObject) : nullptr);
    if (!CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, rect, pParent, nID))
        return FALSE;
    // Content set before the window existed was not laid out, as RecalcLayout returns without a
    // handle. This call makes up for it.
    RecalcLayout();
    return TRUE;
}

void CImageThumbnailsWnd::SetContent(LPCTSTR folder, const CStringArray& names, LPCTSTR selectName, int fixedColumns,
                                     double aspect)
{
    // The copy is taken before m_names is cleared, so selectName may point into one of the old
    // names.
    const CString wanted = selectName ? selectName : "";
    if (!folder || !*folder || names.GetSize() == 0) {
        m_strFolder.Empty();
        m_names.RemoveAll();
        m_grid.SetContent(0, -1, 0, 1.0);
        m_grid.SetFirstRow(0);
        RecalcLayout();
        return;
    }
    m_strFolder = folder;
    m_names.RemoveAll();
    m_names.Append(names);
    int selected = -1;
    // The search ends at the first match, so of two names that differ only in case the earlier one
    // is selected. No match, or no wanted name, leaves -1.
    for (INT_PTR i = 0; i < m_names.GetSize() && selected < 0; ++i)
        if (!wanted.IsEmpty() && m_names[i].CompareNoCase(wanted) == 0)
            selected = int(i);
    m_grid.SetContent(int(m_names.GetSize()), selected, fixedColumns, aspect);
    m_grid.SetFirstRow(0);
    // The rows must be laid out for the new count before the selection can be scrolled into view.
    // That scroll may move the first row, so the scroll bar is set once more afterwards.
    RecalcLayout();
    m_grid.ScrollIntoView(m_grid.m_nSelected, TRUE);
    UpdateScrollBar();
}

CString CImageThumbnailsWnd::GetSelectedName() const
{
    const int i = m_grid.m_nSelected;
    return i >= 0 && i < int(m_names.GetSize()) ? m_names[i] : CString();
}

void CImageThumbnailsWnd::SetSelection(int index)
{
    if (index == m_grid.m_nSelected)
        return;
    // The old cell is invalidated while the grid still has the old selection and first row, since
    // its rectangle is looked up from the grid. An index outside the grid then becomes -1, for
    // which InvalidateCell does nothing.
    InvalidateCell(m_grid.m_nSelected);
    m_grid.m_nSelected = index >= 0 && index < m_grid.m_nCount ? index : -1;
    InvalidateCell(m_grid.m_nSelected);
    const int firstRow = m_grid.m_nFirstRow;
    m_grid.ScrollIntoView(m_grid.m_nSelected, FALSE);
    // UpdateScrollBar repaints the whole window, which is needed only when the rows have moved.
    // Otherwise the two invalidated cells are enough.
    if (m_grid.m_nFirstRow != firstRow)
        UpdateScrollBar();
}

void CImageThumbnailsWnd::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // A client area without width or height still gives the grid at least one pixel each way to
    // work with.
    m_grid.Layout(std::max(1, client.Width()), std::max(1, client.Height()));
    UpdateScrollBar();
}

void CImageThumbnailsWnd::UpdateScrollBar()
{
    if (!GetSafeHwnd())
        return;
    // The bar counts rows, not pixels. Only the second call redraws it, so range and position
    // change together on screen.
    SetScrollRange(SB_VERT, 0, m_grid.m_nScrollMax, FALSE);
    SetScrollPos(SB_VERT, m_grid.m_nFirstRow, TRUE);
    Invalidate(TRUE);
}

void CImageThumbnailsWnd::InvalidateCell(int index)
{
    if (index < 0 || !GetSafeHwnd())
        return;
    const RECT r = m_grid.GetCellRect(index);
    InvalidateRect(&r, TRUE);
}

void CImageThumbnailsWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintCells(&dc, dc.m_ps.rcPaint);
}

BOOL CImageThumbnailsWnd::OnEraseBkgnd(CDC* pDC)
{
    if (!pDC)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetToolkitSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CImageThumbnailsWnd::PaintCells(CDC* pDC, const RECT& paint)
{
    const int columns = std::max(1, m_grid.m_nColumns);
    for (int row = 0; row < m_grid.m_nVisibleRows; ++row) {
        const int top = row * m_grid.m_cellHeight;
        // Edges that merely touch do not count: a cell ending at y = 100 is skipped when the paint
        // rectangle starts at 100.
        if (top >= paint.bottom || top + m_grid.m_cellHeight <= paint.top)
            continue;
        for (int column = 0; column < columns; ++column) {
            const int left = column * m_grid.m_cellWidth;
            if (left >= paint.right || left + m_grid.m_cellWidth <= paint.left)
                continue;
            // With 3 columns and first row 2, the second visible row's middle cell is (2 + 1) * 3
            // + 1 = 10. The last row may be incomplete, hence the check against the count.
            const int index = (m_grid.m_nFirstRow + row) * columns + column;
            if (index < m_grid.m_nCount)
                PaintCell(pDC, index);
        }
    }
}

// The cell rectangle shrinks as its parts are drawn: the border on all sides, the caption off the
// bottom, the selection frame, and what remains is the picture's. The order of the steps therefore
// decides the layout.
void CImageThumbnailsWnd::PaintCell(CDC* pDC, int index)
{
    CRect cell(m_grid.GetCellRect(index));
    const COLORREF face = GetToolkitSysColor(COLOR_BTNFACE);
    pDC->FillSolidRect(&cell, face);
    for (int i = 0; i < CELL_BORDER; ++i) {
        pDC->Draw3dRect(&cell, GetToolkitSysColor(i == 0 ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT),
                        GetToolkitSysColor(i == 0 ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW));
        cell.DeflateRect(1, 1);
    }

    CString caption, extension;
    if (!SplitExtension(m_names[index], &caption, &extension))
        caption = m_names[index];
    CFont* pOldFont = pDC->SelectObject(GetToolkitFont());
    const int captionWidth = cell.Width() - CAPTION_MARGIN;
    if (captionWidth > 0) {
        // Only the measured height is used, because DT_CALCRECT may widen the rectangle for a long
        // word. A cell 120 wide is 116 inside its border, which leaves 102 for the caption, 7 free
        // on either side.
        CRect measure(0, 0, captionWidth, 0);
        pDC->DrawText(caption, &measure, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        const int height = measure.Height();
        CRect text(cell.left + CAPTION_MARGIN / 2, cell.bottom - height, cell.right - CAPTION_MARGIN / 2, cell.bottom);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldColour = pDC->SetTextColor(GetToolkitSysColor(COLOR_BTNTEXT));
        pDC->DrawText(caption, &text, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        pDC->SetTextColor(oldColour);
        pDC->SetBkMode(oldMode);
        // A caption that wraps grows upwards and takes its extra lines from the picture.
        cell.bottom -= height + CAPTION_GAP;
    }
    pDC->SelectObject(pOldFont);

    // The frame below takes 3 pixels from each side, so an area of 6 or less would leave nothing
    // for a picture.
    if (cell.Width() <= SMALLEST_PICTURE_AREA || cell.Height() <= SMALLEST_PICTURE_AREA)
        return;
    // An unselected cell gets the frame too, in the face colour, so selecting it does not change
    // the picture's size.
    const BOOL selected = index == m_grid.m_nSelected;
    const COLORREF frame = GetToolkitSysColor(selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    for (int i = 0; i < SELECTION_FRAME; ++i) {
        pDC->Draw3dRect(&cell, frame, frame);
        cell.DeflateRect(1, 1);
    }

    CPictureCacheRef picture;
    if (!picture.Load(AppendPath(m_strFolder, m_names[index])) || !picture.GetImage())
        return;  // the cell keeps its caption
    const CImage& image = *picture.GetImage();
    const SIZE size = FitSizeToBox(pDC, cell.Width(), cell.Height(), image.GetWidthMM(), image.GetHeightMM());
    const RECT placed = PositionRectInRect(size.cx, size.cy, cell, 0, 0, 0);
    image.Draw(pDC, placed, &cell);
}

void CImageThumbnailsWnd::OnSize(UINT, int, int)
{
    RecalcLayout();
}

void CImageThumbnailsWnd::ClickAt(CPoint point)
{
    // Taking the focus lets the arrow keys go on from the clicked cell.
    SetFocus();
    const int hit = m_grid.HitTest(point.x, point.y);
    if (hit != m_grid.m_nSelected)
        SetSelection(hit);
}

void CImageThumbnailsWnd::OnLButtonDown(UINT, CPoint point)
{
    ClickAt(point);
}

void CImageThumbnailsWnd::OnRButtonDown(UINT, CPoint point)
{
    ClickAt(point);
}

UINT CImageThumbnailsWnd::OnGetDlgCode()
{
    // Without this the dialog would use the arrow keys to move between its controls. Enter, Escape
    // and Tab are not claimed and stay with the dialog.
    return DLGC_WANTARROWS;
}

void CImageThumbnailsWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CThumbnailGrid::EKey key;
    switch (nChar) {
    case VK_PRIOR:
        key = CThumbnailGrid::keyPageUp;
        break;
    case VK_NEXT:
        key = CThumbnailGrid::keyPageDown;
        break;
    case VK_HOME:
        key = CThumbnailGrid::keyHome;
        break;
    case VK_END:
        key = CThumbnailGrid::keyEnd;
        break;
    case VK_LEFT:
        key = CThumbnailGrid::keyLeft;
        break;
    case VK_RIGHT:
        key = CThumbnailGrid::keyRight;
        break;
    case VK_UP:
        key = CThumbnailGrid::keyUp;
        break;
    case VK_DOWN:
        key = CThumbnailGrid::keyDown;
        break;
    default:
        // Enter and Escape belong to the dialog's buttons.
        Default();
        (void)nRepCnt;
        (void)nFlags;
        return;
    }
    // Keys move an existing selection and do not start one; that takes a click or SetContent.
    if (m_grid.m_nSelected < 0)
        return;
    // GetKeyState sets the high bit while a key is down, which makes the result negative.
    const int moved = m_grid.MoveByKey(key, GetKeyState(VK_CONTROL) < 0);
    if (moved != m_grid.m_nSelected)
        SetSelection(moved);
}

void CImageThumbnailsWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_grid.m_nScrollMax <= 0)
        return;
    int row = m_grid.m_nFirstRow;
    switch (nSBCode) {
    case SB_LINEUP:
        --row;
        break;
    case SB_LINEDOWN:
        ++row;
        break;
    case SB_PAGEUP:
        // A page is the number of rows fully in view, so a row cut off at the edge does not count
        // towards it.
        row -= m_grid.m_nFullRows;
        break;
    case SB_PAGEDOWN:
        row += m_grid.m_nFullRows;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        row = int(nPos);
        break;
    case SB_TOP:
        row = 0;
        break;
    case SB_BOTTOM:
        row = m_grid.m_nScrollMax;
        break;
    default:
        return;
    }
    // The row asked for may lie outside the range, such as -1 after a line up at the top. What the
    // grid made of it is compared, not the request, so a scroll that moves nothing repaints
    // nothing.
    const int before = m_grid.m_nFirstRow;
    m_grid.SetFirstRow(row);
    if (m_grid.m_nFirstRow != before)
        UpdateScrollBar();
}

void CImageThumbnailsWnd::OnSetFocus(CWnd*)
{
    InvalidateCell(m_grid.m_nSelected);
}

void CImageThumbnailsWnd::OnKillFocus(CWnd*)
{
    InvalidateCell(m_grid.m_nSelected);
}

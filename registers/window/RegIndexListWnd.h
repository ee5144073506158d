// The record list of one index, one line of text per record in index order, and the popup
// list that drops down under a link control. Both draw each line from the index's display
// columns, find a record by the first letters of its first sort field as the user types, grey
// out records that may not be chosen and colour a line by the record's title highlight.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "database/RegIndexColItem.h"
#include "fields/EntryNo.h"
#include "registers/RegIndexRows.h"

#include "ui/PopupWnd.h"
#include "ui/lists/ListWnd.h"

#include <vector>

class CRegIndex;

class CRegIndexListWnd : public CListWnd {
    DECLARE_DYNAMIC(CRegIndexListWnd)
public:
    // Messages the window posts to itself: widen by the pending amount; redraw with the new
    // column widths.
    enum : UINT { WM_WIDEN_NOW = 0x423, WM_REDRAW_COLUMNS = 0x424 };
    enum { nMaxTabbedColumns = 10 };

    CRegIndexListWnd();
    ~CRegIndexListWnd() override;

    // Binds the index. A pick-list index of the register shows the register's popup columns
    // less the index's excluded ones. The selection is the initial record when listed and
    // allowed, else the first allowed record; TRUE when a record was selected.
    BOOL SetIndex(CRegIndex* pIndex, int nInitialEntry, const CDWordArray* pExcluded);
    CRegIndex* GetIndex() const { return m_pIndex; }
    // Rows from the index, the selected record's row current and in view, all redrawn.
    void Refresh();
    // Row width from the client, row height from the dialog font; then Refresh.
    void LayoutRows();
    // The type-ahead search: the first allowed record whose first sort field begins with the
    // text (case ignored) becomes current; a beep when none does.
    void FindText(const CString& text);
    void AppendFindChar(UINT nChar);

    int GetSelectedEnt() const { return m_nSelectedEnt; }
    const CString& GetFindText() const { return m_strFind; }
    BOOL IsExcluded(int nEntry) const;
    // The line of a row as it is drawn (tabbed or joined), with its highlight.
    void GetRowLine(int nRow, BOOL bSelected, CRegIndexRowLine& out) const;
    int GetColumnWidth(int i) const { return m_columnWidths[i]; }

    BOOL m_bDesignLock = FALSE;  // a form of the selected record is being designed
    BOOL m_bFirstColumnOnly = FALSE;
    BOOL m_bWidenToFit = FALSE;
    BOOL m_bTabbedColumns = FALSE;

    void DrawRow(CDC* pDC, const CRect& rect, int nRow, BOOL bSelected) override;
    BOOL IsRowSelectable(int nRow) override;
    BOOL CanChangeSelection(CString& strReason) override;
    int GetHeaderHeight() override { return 0; }
    void OnBeginPaint(CDC* pDC) override;
    void OnEndPaint(CDC* pDC) override;
    // After the user moved the selection: the selected record follows, then the parent hears.
    void NotifyParent() override;

    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnWidenNow(WPARAM wParam, LPARAM lParam);
    LRESULT OnRedrawColumns(WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()

    // The entry at the row, or ENTRY_NONE.
    int EntryAtRow(int nRow) const;
    int RowOfEntry(int nEntry) const;
    void SyncSelectedEnt();

    CRegIndex* m_pIndex = nullptr;
    BOOL m_bUseOwnColumns = FALSE;
    CRegIndexColItemArray m_ownColumns;
    std::vector<int> m_excluded;  // sorted
    int m_nSelectedEnt = ENTRY_NONE;
    CString m_strFind;
    CRegIndexRowFormat m_format;
    int m_nPendingWidening = 0;
    int m_columnWidths[nMaxTabbedColumns] = {};
    BOOL m_bRedrawPending = FALSE;
    CFont* m_pSavedFont = nullptr;
    // Where a top-level list was last placed (as given to CreateEx or MoveWindow, which place
    // the inside of the frame); empty for child windows.
    CRect m_rcPlaced;
};

class CRegIndexPopupWnd : public CRegIndexListWnd, public CPopupMixin {
    DECLARE_DYNAMIC(CRegIndexPopupWnd)
public:
    // Binds the index and opens the popup under the anchor (screen point, the list's width),
    // at most nMaxHeight high; a first character starts the type-ahead.
    CRegIndexPopupWnd(CWnd* pOwner, POINT ptAnchor, int nAnchorWidth, int nMaxHeight, CRegIndex* pIndex,
                      int nInitialEntry, const CDWordArray* pExcluded, UINT nFirstChar, BOOL bFirstColumnOnly);
    ~CRegIndexPopupWnd() override;

    // Accepting posts the selected record to the owner (wParam 0, lParam the entry number).
    void OnPopupAccept() override;
    void OnActivate(UINT nKeyFlags, int nRow) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();

protected:
    CWnd* GetPopupWnd() override { return this; }
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nRowAtButtonDown = -1;
};

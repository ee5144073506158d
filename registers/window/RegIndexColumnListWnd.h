// The record list with a header and columns that the record view and the records dialogs
// show: one row per record of an index (or of its tag-matched records), an optional tag column,
// one column per display column of the index, and a selection the index can remember.
#pragma once

#include "platform/base/String.h"

#include "database/RegViewSite.h"
#include "fields/EntryNo.h"

#include "ui/lists/ColumnListWnd.h"

#include <functional>

class CReg;
class CRegDoc;
class CRegIndex;

// A context click on a record's row (the right button or the context-menu key): WM_NOTIFY to
// the parent with this code, the row, the display column (-1 from the keyboard) and the record
// there (ENTRY_NONE when the row shows none); x and y as the list's right click gives them
// (-1, -1 from the keyboard).
constexpr UINT RLN_CONTEXTCLICK = 6;
struct NMREGLISTCONTEXT {
    NMLISTWND list;
    int nColumn;
    int nEntry;
};

class CRegIndexColumnListWnd : public CColumnListWnd, public CRegDocRepaintClient {
    DECLARE_DYNAMIC(CRegIndexColumnListWnd)
public:
    CRegIndexColumnListWnd();
    ~CRegIndexColumnListWnd() override;

    // Binds the index with its columns; a prefix names where the columns' widths are kept
    // (none: not kept). The row to select: the remembered record's when it is shown, else the
    // first row; -1 when there are no rows.
    int SetIndex(CRegIndex* pIndex, BOOL bTaggedOnly, LPCTSTR pszPrefix);
    int SetIndex(CRegIndex* pIndex, LPCTSTR pszPrefix) { return SetIndex(pIndex, FALSE, pszPrefix); }
    int SetTaggedIndex(CRegIndex* pIndex, LPCTSTR pszPrefix) { return SetIndex(pIndex, TRUE, pszPrefix); }
    CRegIndex* GetIndex() const { return m_pIndex; }
    BOOL IsTaggedOnly() const { return m_bTaggedOnly; }

    // The shown rows: the index's entries, or its tagged entries in tagged-only mode.
    int GetRowCount();
    int GetRowEnt(int nRow);
    // Selects the record's row; ENTRY_NONE keeps the row position (limited to the last row).
    // FALSE without an index or when the record is not shown.
    BOOL SelectEnt(int nEntry);
    // No row selected (the index forgets its record too).
    void ClearSelection();
    // The selection after the rows changed: the remembered record, else the row selected before,
    // else the first row.
    void RestoreSelection();
    // After the rows changed from nFirstChanged on: the count, the selected record's row when
    // still shown (else the first row), and those rows redrawn.
    void RefreshRows(int nFirstChanged = 0);
    void SetSettingsName(LPCTSTR pszName);
    const CString& GetSettingsName() const { return m_strSettingsName; }

    int GetSelectedEnt() const { return m_nSelectedEnt; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    // The text of a cell as it is drawn.
    CString GetCellText(int nRow, int nColumn);

    BOOL m_bRememberSelection = FALSE;  // the index keeps the selected record
    BOOL m_bDesignGuard = FALSE;        // no other record while a form is being designed
    int m_nTagColumnMode = 0;           // the register's "ShowTagColumn" (0: no tag column)

    // Nothing is drawn while the database holds its display lock: the list is drawn again
    // once the lock is released.
    void DrawCell(CDC* pDC, const CRect& rect, BOOL bSelected, COLORREF crText, COLORREF crBackground, int nRow,
                  int nColumn, int nFlags) override;
    void RepaintAfterUnlock() override;
    void NotifyParent() override;
    BOOL CanChangeSelection(CString& strReason) override;
    // The tag column's cells say nothing; the others tell the parent (RLN_CONTEXTCLICK).
    void OnCellRightClick(UINT nKeyFlags, int nRow, int nColumn, int x, int y) override;

    // What a tag cell shows; by default the labels of the record's tags.
    static std::function<CString(CReg& reg, int nEntry)>& TagCellText();

private:
    // The display column of a list column; -1 for the tag column.
    int DisplayColumn(int nColumn) const { return nColumn - (m_nTagColumnMode ? 1 : 0); }
    void Select(int nRow);
    // The running balance of the row, as the record kind shows it, and its colour's name.
    CString GetBalanceText(int nRow, CString& colourName);
    // The symbols of the record's tags, with their labels in mode 3, left to right.
    void DrawTagSymbols(CDC* pDC, const CRect& rect, COLORREF crText, CReg& reg, int nEntry);
    // The row that shows the record, -1 when none does.
    int RowOfEnt(int nEntry);

    CRegIndex* m_pIndex = nullptr;
    BOOL m_bTaggedOnly = FALSE;
    int m_nSelectedEnt = ENTRY_NONE;
    int m_nSelectedRow = -1;
    int m_nBalanceColumn = -1;  // the list column of the running balance; -1: none
    CString m_strSettingsName;
};

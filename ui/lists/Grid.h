// A thin table on the column list: rows of texts shown in named columns. CGrid binds it to a
// row type derived from CGridElt and keeps the rows; the window that hosts the list passes
// the list's cell-drawing notifications to DrawCell.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"

#include "ui/lists/ColumnListWnd.h"

#include <algorithm>
#include <vector>

// One row: its cell texts.
class CGridElt : public CObject {
public:
    CGridElt() = default;
    CGridElt(const CGridElt& other);
    CGridElt& operator=(const CGridElt& other);

    void AddCell(LPCTSTR lpszText);
    int GetCellCount() const { return int(m_cells.GetSize()); }
    // Empty beyond the last cell.
    CString GetCell(int i) const;
    // The rows' order: their first cells, byte by byte (capitals before small letters). A row
    // without cells raises the invalid-argument exception.
    BOOL IsSameFirstCell(const CGridElt& other) const;
    int CompareFirstCell(const CGridElt& other) const;

protected:
    CStringArray m_cells;
};

class CGridBase {
public:
    CGridBase() = default;
    virtual ~CGridBase();

    CColumnListWnd& GetListWnd() { return m_list; }

    // The prefix of the columns' keys; null or empty empties it.
    void SetTitle(LPCTSTR lpszTitle);
    // A column captioned with the name; with a key text, remembered under
    // "<title>_<key text>".
    void AddColumn(LPCTSTR lpszName, int nValue, int nWidth, LPCTSTR lpszKeyText);
    // The list window claims the dialog control of this id.
    BOOL RegisterWindowClass(UINT nControlID, DWORD dwStyle = 0);
    // The columns' widths again, and the rows of the grid in the list.
    void SetRowCount();
    void RemoveAllColumns();
    // Answers the list's LWN_DRAWCELL: the cell's text, shortened to fit.
    void DrawCell(NMLISTWNDDRAWCELL* pDrawCell, LRESULT* pResult);

    virtual void GetCellText(int nRow, int nColumn, CString& text) = 0;
    virtual int GetElementCount() const = 0;

    int GetRowCount() const { return m_nRowCount; }
    int GetColumnValue(int nColumn) const { return m_values[nColumn]; }
    DWORD GetStyle() const { return m_dwStyle; }

protected:
    CColumnListWnd m_list;
    CString m_strTitle;
    CStringArray m_names;
    CStringArray m_keyTexts;
    CArray<int, int> m_values;
    int m_nRowCount = 0;
    DWORD m_dwStyle = 0;
};

template <class T> class CGrid : public CGridBase {
public:
    std::vector<T> m_rows;

    void GetCellText(int nRow, int nColumn, CString& text) override
    {
        text = nRow >= 0 && size_t(nRow) < m_rows.size() ? m_rows[size_t(nRow)].GetCell(nColumn) : CString();
    }
    int GetElementCount() const override { return int(m_rows.size()); }
    // Rows in the order of their first cells.
    void SortRows()
    {
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const T& a, const T& b) { return a.CompareFirstCell(b) < 0; });
    }
};

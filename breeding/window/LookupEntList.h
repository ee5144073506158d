// The entry list of a lookup database's entries window: the rows of one index of the lookup
// register, the default entry in red and the entries the user added or changed in blue.
//
// The list is made over the window's list placeholder (control class "LISTWND"). Until the
// record list window of the registers is there to derive from, the rows are drawn by an
// owner-drawn list box of this folder (CLookupEntListBox), which tells its dialog of selection
// changes and double clicks as a list box does (LBN_SELCHANGE, LBN_DBLCLK).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/window/Controls.h"

class CLookupDoc;
class CRegIndex;

// The colour of an entry's row: red for the default entry, blue for an entry the user added or
// changed, else the list's own colour.
COLORREF GetLookupRowColour(CLookupDoc& doc, int nEntry, COLORREF crNormal);

class CLookupEntListBox : public CListBox {
public:
    explicit CLookupEntListBox(CLookupDoc& doc) : m_doc(doc) {}
    ~CLookupEntListBox() override;

    // Takes the place (and id) of the dialog's placeholder control.
    BOOL CreateOverPlaceholder(CWnd* pDialog, UINT nID);

    // Shows the index (null: none); the caption names what the rows are.
    void SetIndex(CRegIndex* pIndex, const CString& caption);
    CRegIndex* GetIndex() const { return m_pIndex; }
    const CString& GetCaption() const { return m_strCaption; }
    // Fills the rows again from the index, keeping the selected entry when it is still listed.
    void RefreshRows();
    // ENTRY_NONE when no row is selected.
    int GetSelectedEnt() const;
    // Selects the entry's row and scrolls it into view; ENTRY_NONE (or an entry not listed)
    // clears the selection. TRUE when the entry is listed.
    BOOL SelectEnt(int nEntry);
    int GetSelectedRow() const { return GetCurSel(); }
    void SelectRow(int nRow);
    int GetRowCount() const { return m_pIndex ? GetCount() : 0; }
    // The text of a row's column, as the row shows it.
    CString GetCellText(int nRow, int nColumn) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

private:
    CLookupDoc& m_doc;
    CRegIndex* m_pIndex = nullptr;
    CString m_strCaption;
};

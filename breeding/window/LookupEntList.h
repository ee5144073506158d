// The entry list of a lookup database's entries window: the record list of one index of the
// lookup register (a "LISTWND" control of the window's template), the default entry in red and
// the entries the user added or changed in blue.
#pragma once

#include "platform/base/Types.h"

#include "registers/window/RegIndexColumnListWnd.h"

class CLookupDoc;

// The colour of an entry's row: red for the default entry, blue for an entry the user added or
// changed, else the list's own colour.
COLORREF GetLookupRowColour(CLookupDoc& doc, int nEntry, COLORREF crNormal);

class CLookupDocIndexColumnListWnd : public CRegIndexColumnListWnd {
    DECLARE_DYNAMIC(CLookupDocIndexColumnListWnd)
public:
    CLookupDocIndexColumnListWnd() = default;

    void SetLookupDoc(CLookupDoc* pDoc) { m_pDoc = pDoc; }
    // Selects the row as a user's click does (the parent hears of it); -1 or a row past the
    // last keeps the selection.
    void SelectRow(int nRow);

    void DrawCell(CDC* pDC, const CRect& rect, BOOL bSelected, COLORREF crText, COLORREF crBackground, int nRow,
                  int nColumn, int nFlags) override;

private:
    CLookupDoc* m_pDoc = nullptr;
};

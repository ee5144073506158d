/*
 * Shows the records of a register index as rows under configurable columns, either all of them or
 * only the tagged ones. SetIndex builds the columns and makes the first selection; from then on
 * GetRowCount, GetRowEnt and RowOfEnt hide which of the two row sources is in use. The selection
 * is held both as a row and as an entry number, because rows shift when the index changes and
 * RefreshRows must find the same record again. DrawCell paints tags and balances itself and takes
 * other text from GetCellText.
 */
#include "registers/window/RegIndexColumnListWnd.h"

#include "platform/gdi/DC.h"

#include "foundation/Preferences.h"
#include "foundation/TextUtil.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/RegIndexRows.h"
#include "registers/window/RegTagDlgs.h"

#include "ui/Cmd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRegIndexColumnListWnd, CColumnListWnd)

CRegIndexColumnListWnd::CRegIndexColumnListWnd() = default;
CRegIndexColumnListWnd::~CRegIndexColumnListWnd() = default;

// DrawCell hands this window to the document when it has to skip painting. It does not note which
// cells were skipped, so everything is repainted.
void CRegIndexColumnListWnd::RepaintAfterUnlock()
{
    InvalidateAll(TRUE);
}

// Returns a reference to one shared function, so assigning to it changes the tag text of every
// such list. It may be set empty; GetCellText then gives an empty string.
std::function<CString(CReg& reg, int nEntry)>& CRegIndexColumnListWnd::TagCellText()
{
    static std::function<CString(CReg&, int)> fn = [](CReg& reg, int nEntry) {
        return reg.m_tagDefs.FormatTagLabels(reg.GetEntTagBits(nEntry));
    };
    return fn;
}

// Returns the selected row, or -1 when there are no rows. Without a prefix the columns are added
// with no settings key.
int CRegIndexColumnListWnd::SetIndex(CRegIndex* pIndex, BOOL bTaggedOnly, LPCTSTR pszPrefix)
{
    RemoveAllColumns();
    m_nBalanceColumn = -1;
    m_pIndex = pIndex;
    m_bTaggedOnly = bTaggedOnly;
    m_nTagColumnMode = 0;
    CReg* pReg = pIndex ? pIndex->m_pReg : nullptr;
    const CString prefix = pszPrefix ? pszPrefix : "";
    if (pReg) {
        const int mode = pReg->GetShowTagColumn();
        // A mode outside 0 to 3 counts as 0, which means no tag column.
        m_nTagColumnMode = mode >= 0 && mode <= 3 ? mode : 0;
        const CString regName = pReg->GetKindName();
        if (m_nTagColumnMode)
            AddColumn("Tags", 8, 0, prefix.IsEmpty() ? nullptr : LPCTSTR(prefix + "_" + regName + "TagsColumn"));
        for (int i = 0; i < pIndex->m_columns.GetSize(); ++i) {
            const CRegIndexColItem& item = pIndex->m_columns[i];
            const CString label = item.GetListLabel(pReg);
            // Field widths are held between 4 and 40: a field asking for 2 gets 4, one asking for
            // 60 gets 40.
            const int width = item.IsCustom() ? 16 : std::clamp(pReg->GetFieldWidth(item.m_field), 4, 40);
            // With prefix "P", kind "R", index "I" and field "F" the key is "P_RIF". A custom
            // column has no field name, so its label takes that place and a new label means a new
            // key.
            const CString key = prefix + "_" + regName + pIndex->GetName() +
                                (item.IsCustom() ? label : pReg->GetFieldInternalName(item.m_field));
            AddColumn(label, width, 0, prefix.IsEmpty() ? nullptr : LPCTSTR(key), int(item.m_field));
        }
        // Kinds that keep running balances show the index's after its own columns.
        CEnt* pKind = pReg->GetSampleEnt();
        if (pKind && pIndex->GetBalanceType() >= 0 && pIndex->m_nBalanceItemSize > 0) {
            const int type = pIndex->GetBalanceType();
            const CString key = prefix + "_" + regName + pKind->GetBalanceKey(type);
            // Read before AddColumn, so the count is the number the new column will get: after a
            // tag column and three index columns it is 4.
            m_nBalanceColumn = GetColumnCount();
            AddColumn(pKind->GetBalanceTitle(type), pKind->GetBalanceColumnWidth(type), 0,
                      prefix.IsEmpty() ? nullptr : LPCTSTR(key));
        }
        if (!prefix.IsEmpty())
            m_strListKey = regName + "cy";
    }
    // The old row and entry belong to the previous index and are cleared before the new row count
    // is set.
    m_nSelectedEnt = ENTRY_NONE;
    m_nSelectedRow = -1;
    SetCurSel(-1);
    SetItemCount(GetRowCount());
    RecalcColumnWidths();
    int row = -1;
    if (m_bRememberSelection && pIndex) {
        const int remembered = pIndex->GetRememberedEnt();
        // The remembered record may have been deleted or may not be in this index; the first row
        // is taken then.
        if (IsEntryNo(remembered) && pReg && pReg->IsEntAllocated(remembered)) {
            row = RowOfEnt(remembered);
        }
    }
    if (row < 0 && GetRowCount() > 0)
        row = 0;
    // Select does not store the remembered entry, so falling back to the first row here does not
    // overwrite it.
    Select(row);
    return row;
}

int CRegIndexColumnListWnd::GetRowCount()
{
    if (!m_pIndex)
        return 0;
    if (!m_bTaggedOnly)
        return m_pIndex->GetCount();
    // The tagged rows are built on demand, the first time they are counted after the flag was
    // cleared.
    if (!m_pIndex->m_bTaggedBuilt)
        m_pIndex->BuildTaggedVector();
    return m_pIndex->m_taggedEntries.GetCount();
}

int CRegIndexColumnListWnd::GetRowEnt(int nRow)
{
    // Rows out of range, including -1, give ENTRY_NONE. Select relies on this to clear the
    // selected entry together with the row.
    if (nRow < 0 || nRow >= GetRowCount())
        return ENTRY_NONE;
    return m_bTaggedOnly ? m_pIndex->m_taggedEntries.GetAt(nRow) : m_pIndex->GetEntryAt(nRow);
}

int CRegIndexColumnListWnd::RowOfEnt(int nEntry)
{
    if (!m_pIndex || !IsEntryNo(nEntry))
        return -1;
    if (!m_bTaggedOnly)
        return m_pIndex->FindEnt(nEntry);
    // The tagged rows are searched one by one, so the cost grows with their number.
    const int count = GetRowCount();
    for (int r = 0; r < count; ++r)
        if (GetRowEnt(r) == nEntry)
            return r;
    return -1;
}

void CRegIndexColumnListWnd::Select(int nRow)
{
    m_nSelectedRow = nRow;
    m_nSelectedEnt = GetRowEnt(nRow);
    SetCurSel(nRow);
    if (nRow >= 0 && GetSafeHwnd())
        EnsureSelVisible(FALSE);
}

// ENTRY_NONE asks for a row near the current one: with row 7 selected and five rows left, row 4 is
// taken. For a record that is not listed the result is FALSE and the selection stays.
BOOL CRegIndexColumnListWnd::SelectEnt(int nEntry)
{
    if (!m_pIndex)
        return FALSE;
    const int count = GetRowCount();
    int row = -1;
    if (nEntry == ENTRY_NONE) {
        if (count == 0) {
            Select(-1);
            return TRUE;
        }
        row = std::min(std::max(m_nSelectedRow, 0), count - 1);
    } else {
        row = RowOfEnt(nEntry);
        if (row < 0)
            return FALSE;
    }
    Select(row);
    if (m_bRememberSelection)
        m_pIndex->SetRememberedEnt(m_nSelectedEnt);
    InvalidateAll(FALSE);
    return TRUE;
}

void CRegIndexColumnListWnd::ClearSelection()
{
    Select(-1);
    // The remembered entry is cleared too, or the next SetIndex or RestoreSelection would bring
    // the old record back.
    if (m_bRememberSelection && m_pIndex)
        m_pIndex->SetRememberedEnt(ENTRY_NONE);
    if (GetSafeHwnd())
        InvalidateAll(FALSE);
}

// Tries the remembered record first, then the old row number, then the first row. Unlike
// SelectEnt, a row past the end is not moved to the last one: row 9 of six becomes row 0. With no
// rows the remembered entry is left alone.
void CRegIndexColumnListWnd::RestoreSelection()
{
    const int count = GetRowCount();
    if (!m_pIndex || count == 0) {
        Select(-1);
        return;
    }
    int row = -1;
    if (m_bRememberSelection) {
        const int remembered = m_pIndex->GetRememberedEnt();
        if (IsEntryNo(remembered) && m_pIndex->m_pReg && m_pIndex->m_pReg->IsEntAllocated(remembered))
            row = RowOfEnt(remembered);
    }
    if (row < 0 && m_nSelectedRow >= 0)
        row = m_nSelectedRow;
    if (row < 0 || row >= count)
        row = 0;
    Select(row);
    if (m_bRememberSelection)
        m_pIndex->SetRememberedEnt(m_nSelectedEnt);
}

void CRegIndexColumnListWnd::RefreshRows(int nFirstChanged)
{
    const int count = GetRowCount();
    // The count is brought up to date before Select, so that the row selected next exists in the
    // control.
    if (count != GetItemCount())
        SetItemCount(count);
    int row = -1;
    if (m_nSelectedEnt != ENTRY_NONE)
        row = RowOfEnt(m_nSelectedEnt);
    if (row >= 0) {
        Select(row);
        // Only changed rows in view are repainted. With a first change at 3, top row 10, 20
        // visible rows and 25 in all, these are rows 10 to 24.
        for (int r = std::max(nFirstChanged, GetTopRow()); r < std::min(count, GetTopRow() + GetVisibleRows()); ++r)
            RepaintRow(r);
    } else {
        // The selected record is no longer listed, or there was none, so the first row takes over
        // and the whole list is redrawn.
        Select(count > 0 ? 0 : -1);
        InvalidateAll(FALSE);
    }
}

void CRegIndexColumnListWnd::SetSettingsName(LPCTSTR pszName)
{
    m_strSettingsName = pszName ? pszName : "";
}

void CRegIndexColumnListWnd::NotifyParent()
{
    // Row and entry are updated before the base class notifies, so a parent that asks during the
    // notification gets the new record.
    m_nSelectedRow = GetCurSel();
    m_nSelectedEnt = GetRowEnt(m_nSelectedRow);
    if (m_bRememberSelection && m_pIndex)
        m_pIndex->SetRememberedEnt(m_nSelectedEnt);
    CColumnListWnd::NotifyParent();
}

CString CRegIndexColumnListWnd::GetCellText(int nRow, int nColumn)
{
    const int nEntry = GetRowEnt(nRow);
    CReg* pReg = m_pIndex ? m_pIndex->m_pReg : nullptr;
    if (!pReg || !IsEntryNo(nEntry) || !pReg->IsEntAllocated(nEntry))
        return CString();
    // Checked before DisplayColumn, because the balance column lies after the index's own columns
    // and has no item in m_columns.
    if (nColumn == m_nBalanceColumn && m_nBalanceColumn >= 0) {
        CString colourName;
        return GetBalanceText(nRow, colourName);
    }
    const int display = DisplayColumn(nColumn);
    if (display < 0)
        return TagCellText() ? TagCellText()(*pReg, nEntry) : CString();
    if (display >= m_pIndex->m_columns.GetSize())
        return CString();
    CString text = m_pIndex->m_columns[display].GetText(pReg, nEntry);
    // A cell is a single line: "a", CR, LF, "b" becomes "a b".
    text.Replace('\n', ' ');
    text.Remove('\r');
    // A damaged record's first cell carries the mark that every record list shows; asked once
    // the cell is read, since reading is what finds a record's bytes unreadable.
    if (display == 0 && pReg->IsEntUnreliable(nEntry))
        text = kUnreliableMark + text;
    return text;
}

void CRegIndexColumnListWnd::DrawCell(CDC* pDC, const CRect& rect, BOOL, COLORREF crText, COLORREF crBackground,
                                      int nRow, int nColumn, int)
{
    CReg* pReg = m_pIndex ? m_pIndex->m_pReg : nullptr;
    // Nothing is drawn while the database holds back its display, nor for a row without a record.
    if (!pReg)
        return;
    if (CRegDoc* pDoc = pReg->GetDoc(); pDoc && pDoc->GetUpdateLockCount() > 0) {
        // The document is given this window so that the skipped cells can be painted once the lock
        // is gone.
        pDoc->RepaintAfterUnlock(this);
        return;
    }
    const int nEntry = GetRowEnt(nRow);
    if (!IsEntryNo(nEntry))
        return;
    // Later rules win: the tag colour can be replaced by the kind's row colour, and the colour for
    // unreliable records overrides both.
    if (pReg->m_tagMatched.IsSet(nEntry))
        crText = Prefs().m_crTaggedEntColour;
    if (CEnt* pKind = pReg->GetSampleEnt())
        pKind->GetListRowColour(pReg, nEntry, crText);
    if (pReg->IsEntUnreliable(nEntry))
        crText = kUnreliableColour;
    // Modes 1 and 3 draw symbols. In mode 2 the tag column falls through to the text of
    // GetCellText.
    if (DisplayColumn(nColumn) < 0 && (m_nTagColumnMode == 1 || m_nTagColumnMode == 3)) {
        pDC->FillSolidRect(&rect, crBackground);
        DrawTagSymbols(pDC, rect, crText, *pReg, nEntry);
        return;
    }
    if (nColumn == m_nBalanceColumn && m_nBalanceColumn >= 0) {
        CString colourName;
        const CString text = GetBalanceText(nRow, colourName);
        // A balance with a colour name of its own uses that colour; when there is no name, or it
        // yields AUTO_COLOUR, the row colour chosen above applies.
        const COLORREF crNamed = colourName.IsEmpty() ? AUTO_COLOUR : ParseColourSuffix("#" + colourName);
        DrawCellText(pDC, rect, crNamed == AUTO_COLOUR ? crText : crNamed, crBackground, text);
        return;
    }
    DrawCellText(pDC, rect, crText, crBackground, GetCellText(nRow, nColumn));
}

CString CRegIndexColumnListWnd::GetBalanceText(int nRow, CString& colourName)
{
    colourName.Empty();
    CReg* pReg = m_pIndex ? m_pIndex->m_pReg : nullptr;
    CEnt* pKind = pReg ? pReg->GetSampleEnt() : nullptr;
    if (!pKind || nRow < 0 || nRow >= GetRowCount())
        return CString();
    // Balances are computed only as far as the requested row, and this has to happen before
    // GetBalance reads it.
    m_pIndex->ComputeBalancesUpTo(m_bTaggedOnly, nRow);
    const BYTE* pBalance = m_pIndex->GetBalance(m_bTaggedOnly, nRow);
    return pBalance ? pKind->GetBalanceCellText(m_pIndex->GetBalanceType(), pBalance, colourName) : CString();
}

void CRegIndexColumnListWnd::DrawTagSymbols(CDC* pDC, const CRect& rect, COLORREF crText, CReg& reg, int nEntry)
{
    const DWORD bits = reg.GetEntTagBits(nEntry);
    const int cy = GetRowHeight();
    // A row height of 20 gives symbols 18 wide, and the next one starts 18 + 4 = 22 further right.
    // The lower limit of 1 keeps very small rows from giving a zero or negative size.
    const int side = std::max(cy - 2, 1);
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rect);
    int x = rect.left + 2;
    for (int i = 0; i < REG_TAG_COUNT && x < rect.right; ++i) {
        const CRegTagDef& def = reg.m_tagDefs[i];
        if (!(bits & def.m_dwMask))
            continue;
        DrawTagSymbol(pDC, CRect(x, rect.top + 1, x + side, rect.bottom - 1), def.m_colour, def.m_shape);
        x += side + cy / 5;
        if (m_nTagColumnMode != 3)
            continue;
        // The label, cut short with the ellipsis when it does not fit.
        const int room = rect.right - x;
        CString label = def.m_strLabel;
        if (pDC->GetTextExtent(label).cx > room) {
            const CString& ellipsis = GetEllipsisText();
            int n = label.GetLength();
            // Utf8CutLength picks each shorter length, so that a multi-byte character is not
            // split. If nothing fits, n reaches 0 and only the ellipsis is left, clipped to the
            // cell.
            while (n > 0 && pDC->GetTextExtent(label.Left(n) + ellipsis).cx > room)
                n = Utf8CutLength(label.GetString(), label.GetLength(), n - 1);
            label = label.Left(n) + ellipsis;
        }
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(crText);
        pDC->TextOut(x, rect.top + 1, label);
        x += pDC->GetTextExtent(label).cx + cy / 3;
    }
    pDC->RestoreDC(nSaved);
}

void CRegIndexColumnListWnd::OnCellRightClick(UINT nKeyFlags, int nRow, int nColumn, int x, int y)
{
    // A right click in the tag column is dropped without telling the parent.
    if (nColumn >= 0 && m_nTagColumnMode && nColumn == 0)
        return;
    CReg* pReg = m_pIndex ? m_pIndex->m_pReg : nullptr;
    if (pReg && pReg->GetDoc() && pReg->GetDoc()->GetUpdateLockCount() > 0)
        return;  // nothing while the database is busy
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    NMREGLISTCONTEXT nm{};
    nm.list.hdr.hwndFrom = m_hWnd;
    nm.list.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.list.hdr.code = RLN_CONTEXTCLICK;
    nm.list.nRow = nRow;
    nm.list.nKeyFlags = nKeyFlags;
    nm.list.x = x;
    nm.list.y = y;
    nm.nColumn = nColumn >= 0 ? DisplayColumn(nColumn) : -1;
    const int nEntry = nRow >= 0 ? GetRowEnt(nRow) : ENTRY_NONE;
    // A row whose record is gone is still reported, but with ENTRY_NONE, so the parent has to
    // check nEntry before using it.
    nm.nEntry = pReg && IsEntryNo(nEntry) && pReg->IsEntAllocated(nEntry) ? nEntry : ENTRY_NONE;
    // SendMessage returns only after the parent has handled the notification, so the structure can
    // live on the stack; the parent must not keep its address.
    pParent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&nm));
}

BOOL CRegIndexColumnListWnd::CanChangeSelection(CString& strReason)
{
    // The guard applies only to lists that set m_bDesignGuard; the others go straight to the base
    // class's decision.
    if (m_bDesignGuard && DocFormDesignModeFlag) {
        strReason = "You need to finish designing the form before you can change the selected record";
        return FALSE;
    }
    return CColumnListWnd::CanChangeSelection(strReason);
}

/*
 * Connects a list gizmo, which holds the rows, their order and the shown columns, with a column
 * list window that only draws them. The window passes double clicks and selection changes to the
 * dialog, which changes the gizmo and then has the list rebuild its columns or repaint. Positions
 * in the list are not the gizmo's row numbers: GetRowAt and GetPositionOf convert between them,
 * and each access to a row goes through that step. The command handlers do nothing until
 * OnInitDialog has set m_bListReady.
 */
#include "population/window/PopResultListDlg.h"

#include "platform/gdi/DC.h"
#include "platform/window/Controls.h"
#include "platform/window/Messages.h"

#include "resources/population/ids/PopResults.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "ui/questions/CheckSelDlg.h"

#include "population/PopTabbedText.h"
#include "population/window/PopResultExportCmd.h"

// ---- The list window ------------------------------------------------------------------------

void CPopDisplayVectorWnd::SetGizmo(CPopDisplayVectorGizmo* pGizmo)
{
    // A null gizmo gives a list of no rows; RebuildColumns then returns at once and leaves the
    // columns as they are.
    m_pGizmo = pGizmo;
    RebuildColumns();
    SetItemCount(m_pGizmo ? m_pGizmo->GetRowCount() : 0);
}

// Lets the gizmo work out its shown columns afresh, then replaces all of the list's columns with
// them. The state key must be set before, because the keys for the column widths are put together
// here.
void CPopDisplayVectorWnd::RebuildColumns()
{
    if (!m_pGizmo)
        return;
    m_pGizmo->RebuildColumns();
    RemoveAllColumns();
    const CPopResultCatalogue catalogue(m_pGizmo->GetPop());
    for (const auto& column : m_pGizmo->GetShownColumns()) {
        const CString columnKey = catalogue.GetColumnKeyName(column.m_nId);
        CString key;
        if (!m_strStateKey.IsEmpty() && !columnKey.IsEmpty())
            key = m_strStateKey + "_" + columnKey;
        AddColumn(m_pGizmo->GetShownColumnTitle(column), GetPopColumnDefaultWidth(column.m_nId), 0,
                  key.IsEmpty() ? nullptr : static_cast<LPCTSTR>(key));
    }
    RecalcColumnWidths();
}

void CPopDisplayVectorWnd::DrawCell(CDC* pDC, const CRect& rect, BOOL, COLORREF crText, COLORREF crBackground, int nRow,
                                    int nColumn, int)
{
    // Outside the gizmo's rows or columns the text stays empty, and the cell is still drawn.
    CString text;
    if (m_pGizmo && nRow >= 0 && nRow < m_pGizmo->GetRowCount() &&
        nColumn < static_cast<int>(m_pGizmo->GetShownColumns().size()))
        text = m_pGizmo->GetCellText(m_pGizmo->GetRowAt(nRow),
                                     m_pGizmo->GetShownColumns()[static_cast<size_t>(nColumn)].m_nId, false);
    DrawCellText(pDC, rect, crText, crBackground, text);
}

void CPopDisplayVectorWnd::OnActivate(UINT, int)
{
    // Posted rather than called, so that the list finishes with the click before the row changes.
    // No row is passed on: OnToggleMark reads the selection itself.
    if (m_pOwner)
        m_pOwner->PostMessage(WM_COMMAND, ID_POP_RESULT_TOGGLE_MARK);
}

void CPopDisplayVectorWnd::NotifyParent()
{
    if (m_pOwner)
        m_pOwner->UpdateDetailsPane();
}

// ---- The dialog -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopDisplayVectorDlg, CPopDisplayDlg)
    ON_COMMAND(IDC_POP_RESULT_EXPORT, &CPopDisplayVectorDlg::OnExport)
    ON_COMMAND(ID_POP_RESULT_TOGGLE_MARK, &CPopDisplayVectorDlg::OnToggleMark)
    ON_COMMAND(IDC_POP_RESULT_COLUMNS, &CPopDisplayVectorDlg::OnColumns)
    ON_CBN_SELCHANGE(IDC_POP_RESULT_ORDER, &CPopDisplayVectorDlg::OnOrderChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPopDisplayVectorDlg::CPopDisplayVectorDlg(BOOL bWithDetails, LPCTSTR stateKey, LPCTSTR placementKey,
                                           CPopDisplayVectorGizmo& gizmo, CWnd* pParent)
    : CPopDisplayDlg(IDD_POP_RESULT_LIST, bWithDetails, gizmo.GetPop(), stateKey, placementKey, pParent), m_gizmo(gizmo)
{}

CPopDisplayVectorDlg::~CPopDisplayVectorDlg() = default;

BOOL CPopDisplayVectorDlg::OnInitDialog()
{
    // Loaded before anything else, because the sort key selected in the combo box and the columns
    // of the list come from this state. OnDestroy makes the same call with true to store it.
    m_gizmo.ExchangeState(GetGizmoKey(), false);
    CPopDisplayDlg::OnInitDialog();
    CRect initial;
    GetClientRect(&initial);
    // Taken before RestorePlacement, so the template's size is the minimum and not the size of the
    // last session.
    SetMinClientSize(initial.Width(), initial.Height());
    AddControl(IDC_POP_RESULT_EXPORT, RC_TOP_MOVE | RC_BOTTOM_MOVE);
    AddControl(IDOK, RC_MOVE_WITH_CORNER);
    AddControl(IDC_POP_RESULT_HELP, RC_MOVE_WITH_CORNER);
    AddControl(IDC_POP_RESULT_ORDER, RC_RIGHT_MOVE);

    const CPopResultCatalogue catalogue(m_gizmo.GetPop());
    const std::vector<int> keys = m_gizmo.GetListedSortKeys();
    for (int key : keys) {
        // CB_ADDSTRING returns the new item's index; the sort key is stored with that item for
        // OnOrderChanged to read back.
        const int item = static_cast<int>(SendDlgItemMessage(
            IDC_POP_RESULT_ORDER, CB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>("Order by " + catalogue.GetSortKeyTitle(key)))));
        SendDlgItemMessage(IDC_POP_RESULT_ORDER, CB_SETITEMDATA, static_cast<WPARAM>(item), key);
    }

    if (!CreateResultArea(IDC_POP_RESULT_LIST)) {
        EndDialog(IDABORT);
        return FALSE;
    }

    CWnd* pCombo = GetDlgItem(IDC_POP_RESULT_ORDER);
    // With a single key the box still tells the order but offers no choice; without keys it is
    // hidden.
    if (keys.size() < 2 && pCombo)
        pCombo->EnableWindow(FALSE);
    if (keys.empty() && pCombo)
        pCombo->ShowWindow(SW_HIDE);
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == m_gizmo.GetCurrentSortKey())
            SendDlgItemMessage(IDC_POP_RESULT_ORDER, CB_SETCURSEL, i);

    RestorePlacement();
    RepositionControls();
    m_pList->InvalidateAll();
    m_pList->SetFocus();
    m_bListReady = true;
    // FALSE tells Windows that the focus has been set already; TRUE would move it from the list to
    // the first control.
    return FALSE;
}

bool CPopDisplayVectorDlg::CreateResultWindow(CWnd* pParent, const CRect& rect, UINT nID)
{
    m_pList = std::make_unique<CPopDisplayVectorWnd>();
    if (!CreateResultWnd(*m_pList, 0, pParent, rect, nID)) {
        m_pList.reset();
        return false;
    }
    // The key has to come before SetGizmo, which builds the columns and their width keys from it.
    m_pList->SetStateKey(m_strDataWndKey);
    m_pList->SetOwner(this);
    m_pList->SetGizmo(&m_gizmo);
    return true;
}

void CPopDisplayVectorDlg::UpdateDetailsPane()
{
    if (!m_pList || !m_pList->GetSafeHwnd() || !GetDetailsWnd())
        return;
    // Without a valid selection the text stays empty and replaces the details of the row shown
    // before.
    CPopTabbedText text;
    const int sel = m_pList->GetCurSel();
    if (sel >= 0 && sel < m_gizmo.GetRowCount())
        m_gizmo.FillRowDetails(text, m_gizmo.GetRowAt(sel));
    ShowDetails(text);
}

void CPopDisplayVectorDlg::OnDestroy()
{
    m_gizmo.ExchangeState(GetGizmoKey(), true);
    m_bListReady = false;
    CPopDisplayDlg::OnDestroy();
}

// Sorts by the chosen key and keeps the same individual selected, wherever it ends up.
void CPopDisplayVectorDlg::OnOrderChanged()
{
    if (!m_bListReady)
        return;
    const int item = static_cast<int>(SendDlgItemMessage(IDC_POP_RESULT_ORDER, CB_GETCURSEL));
    const int key = item < 0 ? 0 : static_cast<int>(SendDlgItemMessage(IDC_POP_RESULT_ORDER, CB_GETITEMDATA, item));
    if (key == m_gizmo.GetCurrentSortKey())
        return;
    const int sel = m_pList->GetCurSel();
    // The gizmo's row number survives the sort, the position does not: if position 2 showed row 7
    // and row 7 is sorted to position 5, the selection moves to 5.
    const int row = sel >= 0 && sel < m_gizmo.GetRowCount() ? m_gizmo.GetRowAt(sel) : -1;
    m_gizmo.SetCurrentSortKey(key);
    m_gizmo.Sort();
    m_pList->RebuildColumns();
    if (row >= 0) {
        m_pList->SetCurSel(m_gizmo.GetPositionOf(row));
        m_pList->EnsureSelVisible(FALSE);
    }
    m_pList->InvalidateAll();
}

void CPopDisplayVectorDlg::OnColumns()
{
    if (!m_bListReady)
        return;
    // Copied entry by entry in the gizmo's order, because m_nEntry of a choice is used below as an
    // index into the gizmo's own groups.
    std::vector<CPopReport_List::CColumnGroup> groups;
    for (const auto& g : m_gizmo.GetColumnGroups())
        groups.push_back({g.m_nId, g.m_nPosition, g.m_nState});
    const std::vector<CPopColumnChoice> choices = CollectPopColumnChoices(groups);
    if (choices.empty())
        return;
    const CPopResultCatalogue catalogue(m_gizmo.GetPop());
    CCheckSelDlg dlg(IDD_CHECK_SEL, this);
    dlg.SetCaption(ExpandTerms("~Customise~ Columns"));
    dlg.SetPrompt("NOTE: some columns are fixed and cannot be hidden.");
    // Choice i owns bit i of m_dwChecked, so the fourth one (i = 3) has the value 8. The loop
    // after the dialog reads the bits in the same way.
    for (size_t i = 0; i < choices.size(); ++i) {
        dlg.AddOption(catalogue.GetColumnGroupTitle(choices[i].m_nGroupId), DWORD(1) << i);
        if (choices[i].m_bVisible)
            dlg.m_dwChecked |= DWORD(1) << i;
    }
    if (dlg.DoModal() != IDOK)
        return;
    // A reference, so the gizmo's own groups change. Only the visible bit is touched, and groups
    // that were not offered keep their state.
    auto& entries = m_gizmo.GetColumnGroups();
    for (size_t i = 0; i < choices.size(); ++i) {
        auto& state = entries[static_cast<size_t>(choices[i].m_nEntry)].m_nState;
        if (dlg.m_dwChecked & (DWORD(1) << i))
            state |= POP_COLUMN_GROUP_VISIBLE;
        else
            state &= ~POP_COLUMN_GROUP_VISIBLE;
    }
    m_pList->RebuildColumns();
    m_pList->InvalidateAll();
}

void CPopDisplayVectorDlg::OnExport()
{
    if (!m_bListReady)
        return;
    RunPopResultExport(this, m_gizmo.GetPop(), *this, GetCaption(), m_strDlgKey);
}

// Ticks or unticks the selected row in tick set 0; a gizmo without tick sets ignores the double
// click.
void CPopDisplayVectorDlg::OnToggleMark()
{
    if (!m_bListReady || m_gizmo.GetTickSetCount() == 0)
        return;
    const int sel = m_pList->GetCurSel();
    if (sel < 0 || sel >= m_gizmo.GetRowCount())
        return;
    const int row = m_gizmo.GetRowAt(sel);
    m_gizmo.SetTick(0, row, !m_gizmo.IsTicked(0, row));
    m_pList->RepaintRow(sel);
}

CString CPopDisplayVectorDlg::GetHeadingText(int column) const
{
    return m_gizmo.GetShownColumnTitle(m_gizmo.GetShownColumns()[static_cast<size_t>(column)]);
}

CString CPopDisplayVectorDlg::GetCellText(int row, int column) const
{
    // The row is a position in the displayed order, so an export follows the current sorting.
    return m_gizmo.GetCellText(m_gizmo.GetRowAt(row), m_gizmo.GetShownColumns()[static_cast<size_t>(column)].m_nId,
                               true);
}

/*
 * Shows a matrix gizmo in a grid and lets the user change its order, colour gradients, marks and
 * far headers. The window asks the gizmo for each text and colour as it draws, so a handler
 * changes the gizmo first and then invalidates the window. CPopDisplayMatrixDlg holds what both
 * kinds share; the asymmetric and symmetric dialogs add their controls through InitControls and
 * list their gradient groups in m_gradientGroups. The handlers for these controls wait for
 * m_bMatrixReady, because filling the controls already sends notifications. Layout sizes and
 * far-header flags are kept under the state keys.
 */
#include "population/window/PopResultMatrixDlg.h"

#include "platform/base/Settings.h"
#include "platform/window/Controls.h"
#include "platform/window/Messages.h"

#include "resources/population/ids/PopResults.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "population/PopDisplayStrings.h"
#include "population/PopMatrixReport.h"
#include "population/PopTabbedText.h"
#include "population/window/PopResultExportCmd.h"

#include <algorithm>

// ---- The matrix window ------------------------------------------------------------------------

namespace {

// SaveSizes and SetGizmo both use the index into this table, so their size arrays must keep the
// order cell width, cell height, row header width, column header height.
const LPCTSTR kSizeNames[] = {"_CELLWIDTH", "_CELLHEIGHT", "_HEADERWIDTH", "_HEADERHEIGHT"};

}  // namespace

CPopDisplayMatrixWnd::~CPopDisplayMatrixWnd()
{
    SaveSizes();
}

// Without a gizmo the window was never set up for a matrix, so nothing is written over the stored
// sizes.
void CPopDisplayMatrixWnd::SaveSizes()
{
    if (m_strStateKey.IsEmpty() || !m_pGizmo)
        return;
    const CSize cell = GetCellContentSize();
    const int sizes[] = {cell.cx, cell.cy, GetRowHeaderWidth(), GetColumnHeaderHeight()};
    // A size of zero or less is skipped, and the value stored earlier stays.
    for (size_t i = 0; i < 4; ++i)
        if (sizes[i] > 0)
            SetMatrixWindowExtent(m_strStateKey + kSizeNames[i], sizes[i]);
}

// Sets the sizes from the general to the particular: defaults in characters first, then the stored
// ones on top. The state key has to be set before, and the window must exist, as the font height
// is used.
void CPopDisplayMatrixWnd::SetGizmo(CPopDisplayMatrixGizmo* pGizmo)
{
    m_pGizmo = pGizmo;
    SetSymmetric(pGizmo && pGizmo->IsSymmetric(), FALSE);
    // Room for the names beside and above the cells, and for every value a cell can show
    // under its main one; the user's own sizes below replace these.
    const int lines = pGizmo && !pGizmo->IsSymmetric() ? std::max<int>(1, int(pGizmo->GetDatums().size())) : 1;
    // An asymmetric matrix with three values gets cells three lines high; a symmetric one gets a
    // single line whatever its values.
    SetCellSizeInChars(lines, 10, FALSE);
    SetRowHeaderWidthInChars(20, FALSE);
    SetColumnHeaderHeight(m_cyFont + 4, FALSE);
    if (!m_strStateKey.IsEmpty()) {
        // A cell size is taken only whole; each header size on its own.
        int sizes[4];
        for (size_t i = 0; i < 4; ++i)
            sizes[i] = GetMatrixWindowExtent(m_strStateKey + kSizeNames[i]);
        if (sizes[0] > 0 && sizes[1] > 0)
            SetCellSize(sizes[0], sizes[1], FALSE);
        if (sizes[2] > 0)
            SetRowHeaderWidth(sizes[2], FALSE);
        if (sizes[3] > 0)
            SetColumnHeaderHeight(sizes[3], FALSE);
    }
    // Without a gizmo the matrix has no rows and no columns.
    SetRowsAndColumns(pGizmo ? pGizmo->GetRowCount() : 0, pGizmo ? pGizmo->GetColumnCount() : 0);
}

// Posted rather than called, so that the matrix finishes with the event before the mark changes.
// The cell is not passed on: OnToggleMark reads the current one.
void CPopDisplayMatrixWnd::NotifyCellEvent(int, int, int)
{
    if (m_pOwner)
        m_pOwner->PostMessage(WM_COMMAND, ID_POP_RESULT_CELL_ACTIVATED);
}

void CPopDisplayMatrixWnd::NotifyChange()
{
    if (m_pOwner)
        m_pOwner->UpdateDetailsPane();
}

CString CPopDisplayMatrixWnd::GetHeaderText(BOOL bRow, int nIndex, int nStyle)
{
    // A negative index is left to the base class; one past the end gives an empty header.
    if (!m_pGizmo || nIndex < 0)
        return CMatrixWnd::GetHeaderText(bRow, nIndex, nStyle);
    if (bRow)
        return nIndex < m_pGizmo->GetRowCount() ? m_pGizmo->GetRowHeaderText(nIndex) : CString();
    return nIndex < m_pGizmo->GetColumnCount() ? m_pGizmo->GetColumnHeaderText(nIndex) : CString();
}

COLORREF CPopDisplayMatrixWnd::GetHeaderTextColour(BOOL bRow, int nIndex, COLORREF crDefault)
{
    if (!m_pGizmo || nIndex < 0 || nIndex >= (bRow ? m_pGizmo->GetRowCount() : m_pGizmo->GetColumnCount()))
        return crDefault;
    // A header that does not stand for an individual is set apart by its own colour.
    const bool individual = bRow ? m_pGizmo->IsRowIndividual(nIndex) : m_pGizmo->IsColumnIndividual(nIndex);
    return individual ? crDefault : CPopDisplayMatrixGizmo::OTHER_TEXT_COLOUR;
}

CString CPopDisplayMatrixWnd::GetFarHeaderText(BOOL bRow, int nIndex, int)
{
    // The far headers, right and bottom, carry the band texts, whereas the near ones carry the
    // names.
    return m_pGizmo ? m_pGizmo->GetBandText(bRow != FALSE, nIndex) : CString();
}

CString CPopDisplayMatrixWnd::GetCornerText(int nCorner)
{
    // Top right: the rows' band; bottom left: the columns' (one order for both when symmetric).
    if (!m_pGizmo || (nCorner != 1 && nCorner != 2))
        return CString();
    // Corner 1 asks for the rows' title and corner 2 for the columns'. In a symmetric matrix
    // corner 2 also asks for the rows' title.
    return m_pGizmo->GetBandTitle(nCorner == 1 || m_pGizmo->IsSymmetric());
}

CString CPopDisplayMatrixWnd::GetCellText(int nRow, int nColumn)
{
    if (!m_pGizmo || nRow < 0 || nColumn < 0 || nRow >= m_pGizmo->GetRowCount() ||
        nColumn >= m_pGizmo->GetColumnCount())
        return CString();
    return m_pGizmo->GetCellText(nRow, nColumn, false);
}

COLORREF CPopDisplayMatrixWnd::GetCellTextColour(int nRow, int nColumn, COLORREF crDefault)
{
    if (!m_pGizmo || nRow < 0 || nColumn < 0 || nRow >= m_pGizmo->GetRowCount() ||
        nColumn >= m_pGizmo->GetColumnCount())
        return crDefault;
    // Calls the base class's background on purpose: the gizmo is given the plain colour on white
    // and not the result of the override below.
    return m_pGizmo->GetCellTextColour(crDefault, nRow, nColumn,
                                       CMatrixWnd::GetCellBackground(nRow, nColumn, 0xFFFFFF));
}

COLORREF CPopDisplayMatrixWnd::GetCellBackground(int nRow, int nColumn, COLORREF crDefault)
{
    if (!m_pGizmo || nRow < 0 || nColumn < 0 || nRow >= m_pGizmo->GetRowCount() ||
        nColumn >= m_pGizmo->GetColumnCount())
        return crDefault;
    // The default serves both as the fallback and as the plain background, so a cell to which the
    // gizmo gives no colour of its own can keep it.
    return m_pGizmo->GetCellBackColour(crDefault, nRow, nColumn, crDefault);
}

// ---- The dialog base --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopDisplayMatrixDlg, CPopDisplayDlg)
    ON_COMMAND(IDC_POP_RESULT_EXPORT, &CPopDisplayMatrixDlg::OnExport)
    ON_COMMAND(ID_POP_RESULT_CELL_ACTIVATED, &CPopDisplayMatrixDlg::OnToggleMark)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// A three-state setting: shown only when "true"; missing or damaged, not shown.
bool ReadFlag(const CString& key)
{
    int value = 0;
    return StrToBool3(GetPopDisplayString(key), value) && value == 1;
}

}  // namespace

CPopDisplayMatrixDlg::CPopDisplayMatrixDlg(UINT nTemplate, LPCTSTR stateKey, LPCTSTR placementKey,
                                           CPopDisplayMatrixGizmo& gizmo, CWnd* pParent)
    : CPopDisplayDlg(nTemplate, TRUE, gizmo.GetPop(), stateKey, placementKey, pParent), m_gizmo(gizmo)
{
    // Read before the window exists, because InitControls ticks the check boxes from these flags
    // and OnInitDialog then shows the headers by them. Without a state key they keep their initial
    // values.
    if (m_strDlgKey.IsEmpty())
        return;
    m_bShowRight = ReadFlag(m_strDlgKey + "_SHOWRIGHTHEADER");
    m_bShowBottom = ReadFlag(m_strDlgKey + "_SHOWBOTTOMHEADER");
}

CPopDisplayMatrixDlg::~CPopDisplayMatrixDlg()
{
    if (m_strDlgKey.IsEmpty())
        return;
    // Plain members, so they can still be written once the window is gone. The destructor runs
    // however the dialog ended, so the flags are written without regard to the button that closed
    // it.
    SetPopDisplayString(m_strDlgKey + "_SHOWRIGHTHEADER", Bool3ToStr(m_bShowRight ? 1 : 0));
    SetPopDisplayString(m_strDlgKey + "_SHOWBOTTOMHEADER", Bool3ToStr(m_bShowBottom ? 1 : 0));
}

// Fills an ordering combo box with the prefix and each title, as "Order by " and "name" give
// "Order by name", and selects the current ordering. The ordering's id goes into the item data,
// where GetComboData finds it again. If no ordering has the current id, nothing is selected.
void CPopDisplayMatrixDlg::FillOrderCombo(int id, const std::vector<CPopMatrixOrdering>& orderings, int current,
                                          LPCTSTR prefix)
{
    for (const auto& o : orderings) {
        const CString text = CString(prefix) + o.m_strTitle;
        const int item = static_cast<int>(
            SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text))));
        SendDlgItemMessage(id, CB_SETITEMDATA, static_cast<WPARAM>(item), o.m_nId);
        if (o.m_nId == current)
            SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(item));
    }
    if (CWnd* pCombo = GetDlgItem(id)) {
        // One ordering is shown but cannot be changed; with none the box is hidden.
        pCombo->EnableWindow(orderings.size() >= 2);
        if (orderings.empty())
            pCombo->ShowWindow(SW_HIDE);
    }
}

int CPopDisplayMatrixDlg::GetComboData(int id)
{
    const int item = static_cast<int>(SendDlgItemMessage(id, CB_GETCURSEL));
    // With nothing selected CB_GETCURSEL gives -1, and the answer is 0.
    return item < 0 ? 0 : static_cast<int>(SendDlgItemMessage(id, CB_GETITEMDATA, static_cast<WPARAM>(item)));
}

BOOL CPopDisplayMatrixDlg::OnInitDialog()
{
    // The order of the steps matters. The gizmo's state comes first, because InitControls fills
    // the controls from it. InitControls comes before CreateResultArea, because the asymmetric
    // dialog may move the placeholder up, and the result window takes its rectangle from there.
    m_gizmo.LoadState(GetGizmoKey());
    CPopDisplayDlg::OnInitDialog();
    CRect initial;
    GetClientRect(&initial);
    // The template's size becomes the minimum; RestorePlacement may enlarge the dialog only later.
    SetMinClientSize(initial.Width(), initial.Height());
    AddControl(IDC_POP_RESULT_EXPORT, RC_TOP_MOVE | RC_BOTTOM_MOVE);
    AddControl(IDOK, RC_MOVE_WITH_CORNER);
    AddControl(IDC_POP_RESULT_HELP, RC_MOVE_WITH_CORNER);
    InitControls();

    if (!CreateResultArea(IDC_POP_RESULT_MATRIX)) {
        EndDialog(IDABORT);
        return FALSE;
    }
    m_pMatrix->ShowHeaders(TRUE, TRUE, m_bShowRight, m_bShowBottom);
    RestorePlacement();
    RepositionControls();
    m_pMatrix->Invalidate();
    m_pMatrix->SetFocus();
    // From here on the handlers answer. Until now, filling the edits and combo boxes could not
    // change the gizmo or reach a matrix window that did not exist.
    m_bMatrixReady = true;
    UpdateDetailsPane();
    // FALSE because the focus is already on the matrix; with TRUE Windows would set it to the
    // first control.
    return FALSE;
}

bool CPopDisplayMatrixDlg::CreateResultWindow(CWnd* pParent, const CRect& rect, UINT nID)
{
    m_pMatrix = std::make_unique<CPopDisplayMatrixWnd>();
    if (!CreateResultWnd(*m_pMatrix, WS_HSCROLL | WS_VSCROLL, pParent, rect, nID)) {
        // Dropped again, so that the tests of m_pMatrix elsewhere do not meet an object without a
        // window.
        m_pMatrix.reset();
        return false;
    }
    m_pMatrix->m_nSelectionMode = CMatrixWnd::selectCells;
    m_pMatrix->SetOwner(this);
    // Must come before SetGizmo, which looks up the stored sizes under this key.
    m_pMatrix->SetStateKey(m_strDataWndKey);
    m_pMatrix->SetGizmo(&m_gizmo);
    return true;
}

void CPopDisplayMatrixDlg::UpdateDetailsPane()
{
    if (!m_pMatrix || !m_pMatrix->GetSafeHwnd() || !GetDetailsWnd())
        return;
    // Without a current cell inside the matrix the text stays empty, and the pane no longer shows
    // the cell before.
    CPopTabbedText text;
    const int row = m_pMatrix->GetCurrentRow(), column = m_pMatrix->GetCurrentColumn();
    if (row >= 0 && column >= 0 && row < m_gizmo.GetRowCount() && column < m_gizmo.GetColumnCount())
        m_gizmo.FillCellDetails(text, row, column);
    ShowDetails(text);
}

void CPopDisplayMatrixDlg::OnDestroy()
{
    // Both saves come before the base class's handling: the sizes are read from the matrix while
    // its window still exists.
    if (m_pMatrix)
        m_pMatrix->SaveSizes();
    m_gizmo.SaveState(GetGizmoKey());
    m_bMatrixReady = false;
    CPopDisplayDlg::OnDestroy();
}

// Runs a sort passed in as a function and puts the current cell back on the pair it showed before.
// The sort has to happen in here and not before the call, or the old positions would already be
// lost. When it returns false, neither the current cell nor the drawing is touched.
bool CPopDisplayMatrixDlg::Reorder(const std::function<bool()>& sort)
{
    if (!m_pMatrix)
        return false;
    // The current cell stays on the same individuals: remember them before the sort.
    const int row = m_pMatrix->GetCurrentRow(), column = m_pMatrix->GetCurrentColumn();
    // Display positions change with the order, the report's numbers do not: if display row 2 shows
    // report row 7 and the sort brings that to display row 5, the current cell moves to row 5. -1
    // stands for no current row.
    const int reportRow = row >= 0 && row < m_gizmo.GetRowCount() ? m_gizmo.GetReportRow(row) : -1;
    const int reportColumn = column >= 0 && column < m_gizmo.GetColumnCount() ? m_gizmo.GetReportColumn(column) : -1;
    if (!sort())
        return false;
    // A row or column that had no number before the sort, or is not found after it, stays at -1.
    int newRow = -1, newColumn = -1;
    for (int r = 0; r < m_gizmo.GetRowCount() && reportRow > 0; ++r)
        if (m_gizmo.GetReportRow(r) == reportRow)
            newRow = r;
    for (int c = 0; c < m_gizmo.GetColumnCount() && reportColumn > 0; ++c)
        if (m_gizmo.GetReportColumn(c) == reportColumn)
            newColumn = c;
    m_pMatrix->SetCurrentCell(newRow, newColumn);
    m_pMatrix->Invalidate();
    UpdateDetailsPane();
    return true;
}

void CPopDisplayMatrixDlg::OnExport()
{
    // The dialog is itself the table that is exported: GetCellText below lays out headers, cells
    // and bands.
    if (m_bMatrixReady)
        RunPopResultExport(this, m_gizmo.GetPop(), *this, GetCaption(), m_strDlgKey);
}

// Answers the message posted by NotifyCellEvent, so it works on the cell that is current when the
// message arrives. A gizmo without marks ignores it.
void CPopDisplayMatrixDlg::OnToggleMark()
{
    if (!m_bMatrixReady || !m_gizmo.HasMarks())
        return;
    // An empty cell is no prospective mating: nothing there to choose.
    if (!m_gizmo.HasCellValue(m_pMatrix->GetCurrentRow(), m_pMatrix->GetCurrentColumn()))
        return;
    m_gizmo.ToggleCellMark(m_pMatrix->GetCurrentRow(), m_pMatrix->GetCurrentColumn());
    m_pMatrix->Invalidate();
}

void CPopDisplayMatrixDlg::OnHeaderBands()
{
    if (!m_bMatrixReady)
        return;
    // The two templates have check boxes with different ids, so the kind of matrix decides which
    // pair is read.
    const bool sym = m_gizmo.IsSymmetric();
    m_bShowRight = IsDlgButtonChecked(sym ? IDC_POP_MATRIX_SYM_RIGHT_HEADER : IDC_POP_MATRIX_RIGHT_HEADER) != 0;
    m_bShowBottom = IsDlgButtonChecked(sym ? IDC_POP_MATRIX_SYM_BOTTOM_HEADER : IDC_POP_MATRIX_BOTTOM_HEADER) != 0;
    // The near headers stay on; only the two far ones can be switched.
    m_pMatrix->ShowHeaders(TRUE, TRUE, m_bShowRight, m_bShowBottom);
    m_pMatrix->Invalidate();
}

void CPopDisplayMatrixDlg::CGradientColourButton::OnPopupAccepted(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, because OnGradientColourChanged asks the button for its colour
    // and must find the new one.
    CColourButton::OnPopupAccepted(wParam, lParam);
    if (m_pOwner)
        m_pOwner->OnGradientColourChanged(this);
}

void CPopDisplayMatrixDlg::DoDataExchange(CDataExchange* pDX)
{
    CPopDisplayDlg::DoDataExchange(pDX);
    for (CGradientGroup* group : m_gradientGroups) {
        // Tells the buttons whom to inform; without an owner OnPopupAccepted would change the
        // button's colour and leave the matrix as it was.
        group->m_fromButton.m_pOwner = group->m_toButton.m_pOwner = this;
        DDX_ColourButton(pDX, group->m_nFirstId + gcFromColour, group->m_fromButton,
                         ExpandTerms("This is the cell background ~colour~ corresponding to the 'From' value."),
                         nullptr);
        DDX_ColourButton(pDX, group->m_nFirstId + gcToColour, group->m_toButton,
                         ExpandTerms("This is the cell background ~colour~ corresponding to the 'To' value."), nullptr);
    }
}

// The ids of a group are consecutive: gcCount of them starting at m_nFirstId, each control at its
// gc offset. The resource ids must keep that order, because the handlers subtract m_nFirstId to
// learn which control was used. An id outside all groups gives null.
CPopDisplayMatrixDlg::CGradientGroup* CPopDisplayMatrixDlg::FindGradientGroup(UINT nID)
{
    for (CGradientGroup* group : m_gradientGroups)
        if (int(nID) >= group->m_nFirstId && int(nID) < group->m_nFirstId + gcCount)
            return group;
    return nullptr;
}

// Fills one group's controls from the value now shown. The group's index selects one gradient
// within that value, so the symmetric dialog can run two groups on the same datum.
void CPopDisplayMatrixDlg::LoadGradientGroup(CGradientGroup& group)
{
    const CPopMatrixDatum& datum = m_gizmo.GetShownDatum();
    const int i = group.m_nIndex, first = group.m_nFirstId;
    // Filling the edits must not read them back as typed values.
    m_bLoadingGradient = true;
    CheckDlgButton(first + gcAutoFrom, datum.m_bUseAutoFrom[i]);
    // With "Auto" ticked the edit shows the automatic limit, otherwise the value kept in the
    // gradient.
    SetDlgItemText(first + gcFrom,
                   m_gizmo.FormatGradientValue(datum.m_nId, datum.m_bUseAutoFrom[i] ? datum.m_fAutoFrom[i]
                                                                                    : datum.m_gradient[i].m_fFrom));
    CheckDlgButton(first + gcAutoTo, datum.m_bUseAutoTo[i]);
    SetDlgItemText(first + gcTo,
                   m_gizmo.FormatGradientValue(datum.m_nId,
                                               datum.m_bUseAutoTo[i] ? datum.m_fAutoTo[i] : datum.m_gradient[i].m_fTo));
    // The buttons have a window only once DoDataExchange has bound them.
    if (group.m_fromButton.GetSafeHwnd())
        group.m_fromButton.SetColour(datum.m_gradient[i].m_crFrom);
    if (group.m_toButton.GetSafeHwnd())
        group.m_toButton.SetColour(datum.m_gradient[i].m_crTo);
    // A gradient that is not offered appears unticked and disabled, while its stored m_bGradientOn
    // is left alone.
    CheckDlgButton(first + gcGradient, datum.m_bGradientOffered[i] && datum.m_bGradientOn[i]);
    if (CWnd* pCheck = GetDlgItem(first + gcGradient))
        pCheck->EnableWindow(datum.m_bGradientOffered[i]);
    m_bLoadingGradient = false;
    // Has to come last, because it reads the check boxes set above.
    UpdateGradientStates(group);
}

// Enables the controls by the check boxes, not by the datum. Without the gradient the rest of the
// group is disabled; with it, an edit is open only while its "Auto" is unticked. With the gradient
// on and only the "From" side automatic, the "From" edit is closed and the "To" edit open.
void CPopDisplayMatrixDlg::UpdateGradientStates(CGradientGroup& group)
{
    const int first = group.m_nFirstId;
    const bool on = IsDlgButtonChecked(first + gcGradient) != 0;
    // Passes over an id for which the dialog has no control.
    auto enable = [this](int id, bool bEnable) {
        if (CWnd* pWnd = GetDlgItem(id))
            pWnd->EnableWindow(bEnable);
    };
    enable(first + gcAutoFrom, on);
    enable(first + gcAutoTo, on);
    enable(first + gcToLabel, on);
    enable(first + gcFrom, on && !IsDlgButtonChecked(first + gcAutoFrom));
    enable(first + gcTo, on && !IsDlgButtonChecked(first + gcAutoTo));
    for (CGradientColourButton* button : {&group.m_fromButton, &group.m_toButton})
        if (button->GetSafeHwnd())
            button->EnableWithBuddies(on);
}

void CPopDisplayMatrixDlg::GradientChanged()
{
    // The scales must be computed before the repaint, since the gizmo supplies the cell colours.
    m_gizmo.ComputeColourScales();
    if (m_pMatrix)
        m_pMatrix->Invalidate();
}

// Receives the clicks of a whole range of ids, so the offset within the group tells which check
// box was meant. The datum is changed first, then the controls and the matrix follow it.
void CPopDisplayMatrixDlg::OnGradientClicked(UINT nID)
{
    CGradientGroup* group = m_bMatrixReady ? FindGradientGroup(nID) : nullptr;
    if (!group)
        return;
    CPopMatrixDatum& datum = m_gizmo.GetShownDatum();
    const int i = group->m_nIndex, first = group->m_nFirstId;
    const bool checked = IsDlgButtonChecked(nID) != 0;
    switch (int(nID) - first) {
    case gcGradient:
        datum.m_bGradientOn[i] = checked;
        break;
    case gcAutoFrom:
    case gcAutoTo: {
        const bool from = int(nID) - first == gcAutoFrom;
        (from ? datum.m_bUseAutoFrom : datum.m_bUseAutoTo)[i] = checked;
        // Ticking "Auto" also overwrites the typed limit. With 0.5 typed and an automatic value of
        // 0.25 both become 0.25, and unticking later goes on from 0.25 and does not bring back
        // 0.5.
        if (checked) {
            const double value = (from ? datum.m_fAutoFrom : datum.m_fAutoTo)[i];
            (from ? datum.m_gradient[i].m_fFrom : datum.m_gradient[i].m_fTo) = value;
            // Keeps the EN_CHANGE that this text causes out of OnGradientEdited.
            m_bLoadingGradient = true;
            SetDlgItemText(first + (from ? gcFrom : gcTo), m_gizmo.FormatGradientValue(datum.m_nId, value));
            m_bLoadingGradient = false;
        }
        break;
    }
    default:
        return;  // the colour buttons answer through their popups
    }
    // Follows the change of the datum, because "Auto" also decides whether the edit beside it is
    // open.
    UpdateGradientStates(*group);
    GradientChanged();
}

// EN_CHANGE comes with each change of the text, so the matrix follows the typing. Texts set by the
// program are kept out by m_bLoadingGradient.
void CPopDisplayMatrixDlg::OnGradientEdited(UINT nID)
{
    CGradientGroup* group = m_bMatrixReady && !m_bLoadingGradient ? FindGradientGroup(nID) : nullptr;
    if (!group)
        return;
    CPopMatrixDatum& datum = m_gizmo.GetShownDatum();
    const int i = group->m_nIndex;
    const bool from = int(nID) - group->m_nFirstId == gcFrom;
    // The message map covers the ids of the whole group; only its two edits have a value to read.
    if (!from && int(nID) - group->m_nFirstId != gcTo)
        return;
    // While "Auto" is ticked the edit shows the automatic value; typing there changes nothing.
    if ((from ? datum.m_bUseAutoFrom : datum.m_bUseAutoTo)[i])
        return;
    CString text;
    GetDlgItemText(int(nID), text);
    (from ? datum.m_gradient[i].m_fFrom : datum.m_gradient[i].m_fTo) = m_gizmo.ParseGradientValue(datum.m_nId, text);
    GradientChanged();
}

// Finds the button by its address in the groups and stores its colour in the matching gradient of
// the shown value. A button belongs to one group, so the search ends at the first match.
void CPopDisplayMatrixDlg::OnGradientColourChanged(CGradientColourButton* pButton)
{
    if (!m_bMatrixReady || !pButton)
        return;
    for (CGradientGroup* group : m_gradientGroups) {
        CPopGradient& gradient = m_gizmo.GetShownDatum().m_gradient[group->m_nIndex];
        if (pButton == &group->m_fromButton)
            gradient.m_crFrom = pButton->GetColour();
        else if (pButton == &group->m_toButton)
            gradient.m_crTo = pButton->GetColour();
        else
            continue;
        GradientChanged();
        return;
    }
}

// The table as exported: row 0 and column 0 hold the headers, the cells follow shifted by one, and
// the bands stand after the last row and column. With 3 rows and 2 columns, (1, 1) is the gizmo's
// cell (0, 0), row 4 is the bottom band and column 3 the right band. Their crossing at (4, 3) is
// empty.
CString CPopDisplayMatrixDlg::GetCellText(int row, int column) const
{
    const int rows = m_gizmo.GetRowCount(), columns = m_gizmo.GetColumnCount();
    const bool bandRow = row == rows + 1, bandColumn = column == columns + 1;
    if (bandRow && bandColumn)
        return CString();
    // The bands are tested before the headers, because their titles stand in column 0 and row 0.
    // Tested later, (4, 0) of that example would ask for the header of a fourth row that does not
    // exist.
    if (bandRow)
        return column == 0 ? m_gizmo.GetBandTitle(false) : m_gizmo.GetBandText(false, column - 1);
    if (bandColumn)
        return row == 0 ? m_gizmo.GetBandTitle(true) : m_gizmo.GetBandText(true, row - 1);
    if (row == 0)
        return column == 0 ? CString() : m_gizmo.GetColumnHeaderText(column - 1);
    if (column == 0)
        return m_gizmo.GetRowHeaderText(row - 1);
    return m_gizmo.GetCellText(row - 1, column - 1, true);
}

// ---- Asymmetric -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopDisplayMatrixDlg_Asymmetric, CPopDisplayMatrixDlg)
    ON_CBN_SELCHANGE(IDC_POP_MATRIX_ROW_ORDER, &CPopDisplayMatrixDlg_Asymmetric::OnRowOrderChanged)
    ON_CBN_SELCHANGE(IDC_POP_MATRIX_COLUMN_ORDER, &CPopDisplayMatrixDlg_Asymmetric::OnColumnOrderChanged)
    ON_CBN_SELCHANGE(IDC_POP_MATRIX_VALUE, &CPopDisplayMatrixDlg_Asymmetric::OnValueChanged)
    ON_BN_CLICKED(IDC_POP_MATRIX_DISPLAY_ALWAYS, &CPopDisplayMatrixDlg_Asymmetric::OnDisplayAlways)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_POP_MATRIX_GRADIENT, IDC_POP_MATRIX_TO_BUTTON,
                     &CPopDisplayMatrixDlg_Asymmetric::OnGradientClicked)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_POP_MATRIX_GRADIENT, IDC_POP_MATRIX_TO_BUTTON,
                     &CPopDisplayMatrixDlg_Asymmetric::OnGradientEdited)
    ON_BN_CLICKED(IDC_POP_MATRIX_RIGHT_HEADER, &CPopDisplayMatrixDlg_Asymmetric::OnHeaderBands)
    ON_BN_CLICKED(IDC_POP_MATRIX_BOTTOM_HEADER, &CPopDisplayMatrixDlg_Asymmetric::OnHeaderBands)
END_MESSAGE_MAP()

CPopDisplayMatrixDlg_Asymmetric::CPopDisplayMatrixDlg_Asymmetric(LPCTSTR stateKey, LPCTSTR placementKey,
                                                                 CPopDisplayMatrixGizmo_Asymmetric& gizmo,
                                                                 CWnd* pParent)
    : CPopDisplayMatrixDlg(IDD_POP_RESULT_MATRIX_ASYM, stateKey, placementKey, gizmo, pParent)
{
    m_gradient.m_nFirstId = IDC_POP_MATRIX_GRADIENT;
    // The shared gradient handlers of the base class reach the group through this list; it points
    // to a member, which lives as long as the dialog.
    m_gradientGroups = {&m_gradient};
}

// Runs before the result window exists, so it may still move the placeholder. It words the
// orderings, offers the choice of value where there is one, and says how the controls follow the
// dialog's size.
void CPopDisplayMatrixDlg_Asymmetric::InitControls()
{
    // "Order descendants by name": the report's own plural for each axis.
    const CPopReport_Matrix& report = m_gizmo.GetReport();
    // An axis whose plural is "descendants" gives "Order descendants by "; an empty plural falls
    // back to "rows" or "columns" where the prefix is built.
    CString rows = report.m_rowNouns.m_lower[CPopNounSet::PLURAL];
    CString columns = report.m_columnNouns.m_lower[CPopNounSet::PLURAL];
    // The value orderings say what they take: "maximum contribution for all cells (with the
    // given descendant)".
    const bool bSymbols = CProfile::Get().GetProfileInt("Preferences", "PopUseSymbols", 0) != 0;
    const CString cells = report.m_cellNouns.m_lower[CPopNounSet::SHORT_PLURAL];
    // Takes the orderings by value, so the new titles appear in the combo box only and the gizmo
    // keeps its own.
    auto titled = [&](std::vector<CPopMatrixOrdering> orderings, bool bRows, const CPopNounSet& axis,
                      LPCTSTR fallback) {
        const CString given =
            axis.m_lower[CPopNounSet::SHORT].IsEmpty() ? CString(fallback) : axis.m_lower[CPopNounSet::SHORT];
        for (auto& o : orderings) {
            const CPopMatrixValueOrdering* byValue = m_gizmo.FindValueOrdering(bRows, o.m_nId);
            // Not an ordering by cell values: its title stays as it is.
            if (!byValue)
                continue;
            const CPopValueDescriptor* datum = report.FindDatum(byValue->m_nDatum);
            // Empty when the report has no such datum; the title then reads "maximum for all
            // cells" and so on, without a name.
            const CString value = !datum     ? CString()
                                  : bSymbols ? datum->m_nouns.m_forms[CPopNounSet::NAME]
                                             : datum->m_nouns.m_lower[CPopNounSet::SHORT];
            // With symbols on, a value whose name form is "c" gives "max c for all cells (with the
            // given descendant)"; the short words replace only "maximum" and "minimum", not the
            // rest.
            o.m_strTitle = byValue->m_bMax ? (bSymbols ? "max" : "maximum") : (bSymbols ? "min" : "minimum");
            if (!value.IsEmpty())
                o.m_strTitle += " " + value;
            o.m_strTitle +=
                " for all " + (cells.IsEmpty() ? CString("cells") : cells) + " (with the given " + given + ")";
        }
        return orderings;
    };
    FillOrderCombo(IDC_POP_MATRIX_ROW_ORDER, titled(m_gizmo.GetRowOrderings(), true, report.m_rowNouns, "row"),
                   m_gizmo.GetRowOrdering(), "Order " + (rows.IsEmpty() ? CString("rows") : rows) + " by ");
    FillOrderCombo(IDC_POP_MATRIX_COLUMN_ORDER,
                   titled(m_gizmo.GetColumnOrderings(), false, report.m_columnNouns, "column"),
                   m_gizmo.GetColumnOrdering(), "Order " + (columns.IsEmpty() ? CString("columns") : columns) + " by ");
    AddControl(IDC_POP_MATRIX_ROW_ORDER, RC_RIGHT_SCALE);
    AddControl(IDC_POP_MATRIX_COLUMN_ORDER, RC_LEFT_SCALE | RC_RIGHT_MOVE);
    const auto& datums = m_gizmo.GetDatums();
    if (datums.size() < 2) {
        // One value: its row goes, and what lies below it moves up into its place.
        CRect value, gradient;
        // Both rectangles stay in screen coordinates, as only their distance counts: tops at 100
        // and 124 give a dy of 24.
        GetDlgItem(IDC_POP_MATRIX_VALUE)->GetWindowRect(&value);
        GetDlgItem(IDC_POP_MATRIX_GRADIENT)->GetWindowRect(&gradient);
        const int dy = gradient.top - value.top;
        GetDlgItem(IDC_POP_MATRIX_VALUE)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_POP_MATRIX_DISPLAY_ALWAYS)->ShowWindow(SW_HIDE);
        std::vector<int> moved{IDC_POP_MATRIX_RIGHT_HEADER, IDC_POP_MATRIX_BOTTOM_HEADER};
        // Relies on the gradient controls having consecutive ids, as FindGradientGroup does.
        for (int k = 0; k < gcCount; ++k)
            moved.push_back(IDC_POP_MATRIX_GRADIENT + k);
        for (int id : moved)
            if (CWnd* pWnd = GetDlgItem(id)) {
                CRect r;
                pWnd->GetWindowRect(&r);
                ScreenToClient(&r);
                r.OffsetRect(0, -dy);
                pWnd->MoveWindow(&r);
            }
        // Only the top edge moves, so the result window gains the height of the removed row.
        // CreateResultArea reads this rectangle later.
        if (CWnd* pArea = GetDlgItem(IDC_POP_RESULT_AREA)) {
            CRect r;
            pArea->GetWindowRect(&r);
            ScreenToClient(&r);
            r.top -= dy;
            pArea->MoveWindow(&r);
        }
    } else {
        AddControl(IDC_POP_MATRIX_VALUE, RC_RIGHT_SCALE);
        AddControl(IDC_POP_MATRIX_DISPLAY_ALWAYS, RC_LEFT_SCALE | RC_RIGHT_MOVE);
        // Id 1 is the main value, which is part of each choice: with the names "A" and "B" the box
        // offers "Display A" and "Display A and B".
        const CString main = m_gizmo.GetValueName(1);
        for (const auto& datum : datums) {
            const CString text =
                datum.m_nId == 1 ? "Display " + main : "Display " + main + " and " + m_gizmo.GetValueName(datum.m_nId);
            const int item = static_cast<int>(SendDlgItemMessage(IDC_POP_MATRIX_VALUE, CB_ADDSTRING, 0,
                                                                 reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text))));
            SendDlgItemMessage(IDC_POP_MATRIX_VALUE, CB_SETITEMDATA, static_cast<WPARAM>(item), datum.m_nId);
            if (datum.m_nId == m_gizmo.GetCurrentValue())
                SendDlgItemMessage(IDC_POP_MATRIX_VALUE, CB_SETCURSEL, static_cast<WPARAM>(item));
        }
    }
    // Needed in both cases, because the gradient controls stay even when the choice of value is
    // hidden.
    ShowDatumSettings();
    CheckDlgButton(IDC_POP_MATRIX_RIGHT_HEADER, m_bShowRight);
    CheckDlgButton(IDC_POP_MATRIX_BOTTOM_HEADER, m_bShowBottom);
    AddControl(IDC_POP_MATRIX_RIGHT_HEADER, RC_RIGHT_SCALE);
    AddControl(IDC_POP_MATRIX_BOTTOM_HEADER, RC_LEFT_SCALE | RC_RIGHT_MOVE);
    // Each half of the gradient row keeps its widths and follows the ordering above it: the
    // colour button ends where the combo box ends, each control before it keeps its distance.
    const DWORD follow = RC_RIGHT_REF | RC_LEFT_FOLLOWS_RIGHT;
    // Each of these calls names the control to its right as reference, back to the combo box
    // above, and that control has been added before it.
    AddControl(IDC_POP_MATRIX_FROM_BUTTON, follow, 0, 0, IDC_POP_MATRIX_ROW_ORDER);
    AddControl(IDC_POP_MATRIX_FROM_COLOUR, follow, 0, 0, IDC_POP_MATRIX_FROM_BUTTON);
    AddControl(IDC_POP_MATRIX_FROM, follow, 0, 0, IDC_POP_MATRIX_FROM_COLOUR);
    AddControl(IDC_POP_MATRIX_AUTO_FROM, follow, 0, 0, IDC_POP_MATRIX_FROM);
    AddControl(IDC_POP_MATRIX_TO_LABEL, RC_LEFT_SCALE | RC_RIGHT_SCALE);
    AddControl(IDC_POP_MATRIX_TO_BUTTON, follow, 0, 0, IDC_POP_MATRIX_COLUMN_ORDER);
    AddControl(IDC_POP_MATRIX_TO_COLOUR, follow, 0, 0, IDC_POP_MATRIX_TO_BUTTON);
    AddControl(IDC_POP_MATRIX_TO, follow, 0, 0, IDC_POP_MATRIX_TO_COLOUR);
    AddControl(IDC_POP_MATRIX_AUTO_TO, follow, 0, 0, IDC_POP_MATRIX_TO);
}

void CPopDisplayMatrixDlg_Asymmetric::ShowDatumSettings()
{
    // The main value is always displayed.
    const CPopMatrixDatum& datum = m_gizmo.GetShownDatum();
    // For the main value the box is ticked and disabled whatever m_bDisplayAlways says; the other
    // values show their own setting.
    CheckDlgButton(IDC_POP_MATRIX_DISPLAY_ALWAYS, datum.m_nId == 1 || datum.m_bDisplayAlways);
    GetDlgItem(IDC_POP_MATRIX_DISPLAY_ALWAYS)->EnableWindow(datum.m_nId != 1);
    LoadGradientGroup(m_gradient);
}

// The ordering is set inside Reorder, which has to note the current cell first. A combo box
// without a selection passes 0.
void CPopDisplayMatrixDlg_Asymmetric::OnRowOrderChanged()
{
    if (m_bMatrixReady)
        Reorder([this] { return m_gizmo.SetRowOrdering(GetComboData(IDC_POP_MATRIX_ROW_ORDER)); });
}

void CPopDisplayMatrixDlg_Asymmetric::OnColumnOrderChanged()
{
    if (m_bMatrixReady)
        Reorder([this] { return m_gizmo.SetColumnOrdering(GetComboData(IDC_POP_MATRIX_COLUMN_ORDER)); });
}

void CPopDisplayMatrixDlg_Asymmetric::OnValueChanged()
{
    // The value is switched before the controls are loaded, because ShowDatumSettings reads the
    // datum that is shown now. When the gizmo refuses the value, controls and colours stay as they
    // are.
    if (!m_bMatrixReady || !m_gizmo.SetCurrentValue(GetComboData(IDC_POP_MATRIX_VALUE)))
        return;
    ShowDatumSettings();
    m_gizmo.ComputeColourScales();
    m_pMatrix->Invalidate();
}

void CPopDisplayMatrixDlg_Asymmetric::OnDisplayAlways()
{
    if (!m_bMatrixReady)
        return;
    CPopMatrixDatum& datum = m_gizmo.GetShownDatum();
    // The main value's setting is never written, since its box does not express a choice.
    if (datum.m_nId != 1)
        datum.m_bDisplayAlways = IsDlgButtonChecked(IDC_POP_MATRIX_DISPLAY_ALWAYS) != 0;
    m_pMatrix->Invalidate();
}

// ---- Symmetric --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopDisplayMatrixDlg_Symmetric, CPopDisplayMatrixDlg)
    ON_CBN_SELCHANGE(IDC_POP_MATRIX_ORDER, &CPopDisplayMatrixDlg_Symmetric::OnOrderChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_POP_MATRIX_DIAG_GRADIENT, IDC_POP_MATRIX_OFFDIAG_TO_BUTTON,
                     &CPopDisplayMatrixDlg_Symmetric::OnGradientClicked)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_POP_MATRIX_DIAG_GRADIENT, IDC_POP_MATRIX_OFFDIAG_TO_BUTTON,
                     &CPopDisplayMatrixDlg_Symmetric::OnGradientEdited)
    ON_BN_CLICKED(IDC_POP_MATRIX_SYM_RIGHT_HEADER, &CPopDisplayMatrixDlg_Symmetric::OnHeaderBands)
    ON_BN_CLICKED(IDC_POP_MATRIX_SYM_BOTTOM_HEADER, &CPopDisplayMatrixDlg_Symmetric::OnHeaderBands)
END_MESSAGE_MAP()

CPopDisplayMatrixDlg_Symmetric::CPopDisplayMatrixDlg_Symmetric(LPCTSTR stateKey, LPCTSTR placementKey,
                                                               CPopDisplayMatrixGizmo_Symmetric& gizmo, CWnd* pParent)
    : CPopDisplayMatrixDlg(IDD_POP_RESULT_MATRIX_SYM, stateKey, placementKey, gizmo, pParent)
{
    m_diagonalGradient.m_nFirstId = IDC_POP_MATRIX_DIAG_GRADIENT;
    // Index 1 is the diagonal's gradient within a datum; the group for the other cells keeps its
    // initial index.
    m_diagonalGradient.m_nIndex = 1;
    m_offDiagonalGradient.m_nFirstId = IDC_POP_MATRIX_OFFDIAG_GRADIENT;
    // Both groups lie in the one id range of the message map, and FindGradientGroup tells them
    // apart.
    m_gradientGroups = {&m_diagonalGradient, &m_offDiagonalGradient};
}

void CPopDisplayMatrixDlg_Symmetric::InitControls()
{
    // One combo box serves both axes: the row ordering stands for the columns as well.
    FillOrderCombo(IDC_POP_MATRIX_ORDER, m_gizmo.GetRowOrderings(), m_gizmo.GetRowOrdering(), "Order by ");
    LoadGradientGroup(m_offDiagonalGradient);
    LoadGradientGroup(m_diagonalGradient);
    CheckDlgButton(IDC_POP_MATRIX_SYM_RIGHT_HEADER, m_bShowRight);
    CheckDlgButton(IDC_POP_MATRIX_SYM_BOTTOM_HEADER, m_bShowBottom);
}

// Reorder looks up row and column separately, so the current cell stays on its pair although both
// axes change together.
void CPopDisplayMatrixDlg_Symmetric::OnOrderChanged()
{
    if (m_bMatrixReady)
        Reorder([this] { return m_gizmo.SetRowOrdering(GetComboData(IDC_POP_MATRIX_ORDER)); });
}

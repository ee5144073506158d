/*
 * Lets the user choose, order and edit the display columns of a record list. InitColumnLists works
 * out the candidate fields and defaults and fills both list boxes; after that the buttons change
 * m_displayed, and FillAvailable derives m_available again from whatever is not displayed. Row i
 * of a list box stands for item i of its array, so a change to an array has to be followed by its
 * refill. m_columns is written at set-up only when it is empty, and otherwise by ExchangeColumns,
 * so cancelling keeps the host's columns.
 */
#include "registers/window/RegIndexColsEditors.h"

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "resources/storage/ids/RecordLists.h"

#include "foundation/MsgBox.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include <algorithm>

namespace {

BOOL HasField(const CFieldArray& fields, EField field)
{
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        if (fields[i] == field)
            return TRUE;
    return FALSE;
}

}  // namespace

// ---- The two lists ---------------------------------------------------------------------------------

CListBox* CRegIndexDisplayColsMixin::GetAvailableList() const
{
    return m_pHost ? static_cast<CListBox*>(m_pHost->GetDlgItem(IDC_COLS_AVAILABLE)) : nullptr;
}

CListBox* CRegIndexDisplayColsMixin::GetDisplayedList() const
{
    return m_pHost ? static_cast<CListBox*>(m_pHost->GetDlgItem(IDC_COLS_DISPLAYED)) : nullptr;
}

void CRegIndexDisplayColsMixin::InitColumnLists(CWnd* pHost)
{
    m_pHost = pHost;
    if (!m_pColsReg || !pHost)
        return;
    CReg& reg = *m_pColsReg;
    const CEntConfig& config = *reg.GetConfig();
    // 1. The column fields of the kind, those among them that are common, the two default
    // arrays and the template of a custom column.
    m_availableFields.RemoveAll();
    m_commonFields.RemoveAll();
    for (INT_PTR i = 0; i < config.m_columns.GetSize(); ++i) {
        const EField field = config.m_columns[i];
        // A field that the kind lists twice is offered once.
        if (HasField(m_availableFields, field))
            continue;
        m_availableFields.Add(field);
        // Common fields are picked from the available ones, so the short list can never offer a
        // field that the full list lacks.
        if (HasField(config.m_firstList, field))
            m_commonFields.Add(field);
    }
    reg.MakeColumnArray(m_defaultArrays[0], m_nDefaultValue, m_nDefaultMask);
    // The common set is requested with bit 0 of the value switched on: a host value of 4 asks for
    // 4 in the first array and 5 in the second.
    reg.MakeColumnArray(m_defaultArrays[1], m_nDefaultValue | 1, m_nDefaultMask);
    m_customTemplate = CRegIndexColItem::Custom("Custom", "ENTER TEXT");

    // 2. Default columns, computed when the host gave none; they are the current columns
    // when the host gave none either.
    if (m_defaultColumns.GetSize() == 0) {
        const CRegIndex* pIndex = m_strIndexName.IsEmpty() ? nullptr : reg.FindIndex(m_strIndexName);
        const BOOL bKeep =
            pIndex && pIndex->m_nSortKind == 0 && !pIndex->GetTitle().IsEmpty() && !pIndex->m_bResetColumns;
        reg.MakeDisplayColumns(m_pSortOrder, m_pSearch, pIndex, nullptr, bKeep, m_defaultColumns);
        // This copy happens only when the defaults were computed. A host that supplies defaults
        // but no current columns opens with an empty displayed list.
        if (m_columns.GetSize() == 0)
            m_columns.Copy(m_defaultColumns);
    }
    if (CWnd* pReset = pHost->GetDlgItem(IDC_COLS_RESET))
        pReset->ShowWindow(m_defaultColumns.GetSize() > 0 ? SW_SHOW : SW_HIDE);
    pHost->CheckDlgButton(IDC_COLS_COMMON_ONLY, m_bCommonOnly ? BST_CHECKED : BST_UNCHECKED);

    // 3. The displayed list: the current columns whose fields can be shown.
    m_displayed.RemoveAll();
    // Fields that the kind does not offer are left out here, and since saving copies m_displayed,
    // they also disappear from m_columns on OK.
    for (int i = 0; i < m_columns.GetSize(); ++i)
        if (m_columns[i].IsCustom() || HasField(m_availableFields, m_columns[i].m_field))
            m_displayed.Add(m_columns[i]);
    FillDisplayed(0);
    // 4. The available list.
    FillAvailable(0);
}

void CRegIndexDisplayColsMixin::FillDisplayed(int nSelect)
{
    CListBox* pList = GetDisplayedList();
    if (!pList)
        return;
    pList->ResetContent();
    for (int i = 0; i < m_displayed.GetSize(); ++i)
        pList->AddString(m_displayed[i].GetListLabel(m_pColsReg));
    // The clamp lets callers pass the row they just removed: after deleting row 2 of three, two
    // rows remain and row 1 is selected. A selection of -1 becomes row 0.
    if (m_displayed.GetSize() > 0)
        pList->SetCurSel(std::clamp(nSelect, 0, int(m_displayed.GetSize()) - 1));
}

void CRegIndexDisplayColsMixin::FillAvailable(int nSelect)
{
    m_available.RemoveAll();
    const CFieldArray& fields = m_bCommonOnly ? m_commonFields : m_availableFields;
    // Fields and default columns can overlap, so each candidate is checked against both arrays
    // before it is added.
    auto offer = [this](const CRegIndexColItem& item) {
        if (!m_displayed.Contains(item) && !m_available.Contains(item))
            m_available.Add(item);
    };
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        offer(CRegIndexColItem(fields[i]));
    const CRegIndexColItemArray& defaults = m_defaultArrays[m_bCommonOnly ? 1 : 0];
    for (int i = 0; i < defaults.GetSize(); ++i)
        offer(defaults[i]);
    // Must stay the last item and is added without the duplicate check: Add recognises the
    // template by its position at the end.
    if (m_bAllowCustom)
        m_available.Add(m_customTemplate);
    CListBox* pList = GetAvailableList();
    if (!pList)
        return;
    pList->ResetContent();
    for (int i = 0; i < m_available.GetSize(); ++i)
        pList->AddString(m_available[i].GetListLabel(m_pColsReg));
    if (m_available.GetSize() > 0)
        pList->SetCurSel(std::clamp(nSelect, 0, int(m_available.GetSize()) - 1));
}

BOOL CRegIndexDisplayColsMixin::EditColumn(CRegIndexColItem& item)
{
    CRegIndexColItemDlg dlg(m_pColsReg, item, m_pHost);
    return dlg.DoModal() == IDOK;
}

void CRegIndexDisplayColsMixin::Add()
{
    CListBox* pAvailable = GetAvailableList();
    const int sel = pAvailable ? pAvailable->GetCurSel() : -1;
    if (sel < 0 || sel >= m_available.GetSize())
        return;
    CRegIndexColItem item = m_available[sel];
    // The custom template stays offered; the user fills in a copy first.
    const BOOL bTemplate = m_bAllowCustom && sel == m_available.GetSize() - 1;
    if (bTemplate && !EditColumn(item))
        return;
    // The new column goes below the selected one: with row 1 of four selected it is inserted at 2.
    // Without a selection it goes to the end, at 4.
    const int at = GetDisplayedSel() >= 0 ? GetDisplayedSel() + 1 : int(m_displayed.GetSize());
    m_displayed.InsertAt(at, item);
    FillDisplayed(at);
    // Keeping the same row number puts the selection on the item that moved up, so repeated clicks
    // add one field after another.
    FillAvailable(sel);
}

int CRegIndexDisplayColsMixin::GetDisplayedSel() const
{
    CListBox* pDisplayed = GetDisplayedList();
    const int sel = pDisplayed ? pDisplayed->GetCurSel() : -1;
    // An empty selection comes back from the list box as -1 and passes through unchanged; a row
    // beyond the array is turned into -1 too.
    return sel < m_displayed.GetSize() ? sel : -1;
}

void CRegIndexDisplayColsMixin::Remove()
{
    const int sel = GetDisplayedSel();
    if (sel < 0)
        return;
    // A field the filter lets through goes back to the available list (without its heading);
    // custom columns and hidden fields are dropped.
    m_displayed.RemoveAt(sel);
    FillDisplayed(sel);
    // The selection is read before FillAvailable empties the list box, so the available list keeps
    // its row.
    FillAvailable(GetAvailableList() ? GetAvailableList()->GetCurSel() : 0);
}

void CRegIndexDisplayColsMixin::Move(int nBy)
{
    const int sel = GetDisplayedSel();
    const int to = sel + nBy;
    if (sel < 0 || to < 0 || to >= m_displayed.GetSize())
        return;
    const CRegIndexColItem item = m_displayed[sel];
    m_displayed.RemoveAt(sel);
    // The target index is right in both directions although the array is one shorter by now.
    // Moving B down in A, B, C leaves A, C, and inserting at 2 gives A, C, B.
    m_displayed.InsertAt(to, item);
    FillDisplayed(to);
}

void CRegIndexDisplayColsMixin::Change()
{
    const int sel = GetDisplayedSel();
    if (sel < 0)
        return;
    // A copy is edited, so cancelling the dialog leaves the displayed column as it was.
    CRegIndexColItem item = m_displayed[sel];
    if (!EditColumn(item))
        return;
    m_displayed[sel] = item;
    FillDisplayed(sel);
}

BOOL CRegIndexDisplayColsMixin::OnColumnCommand(UINT nID, UINT nCode)
{
    // Double-clicking a row acts like the Add or Remove button. Other list box notifications, such
    // as a selection change, are left to the host's base class.
    if (nCode != BN_CLICKED && !(nCode == LBN_DBLCLK && (nID == IDC_COLS_AVAILABLE || nID == IDC_COLS_DISPLAYED)))
        return FALSE;
    switch (nID) {
    case IDC_COLS_ADD:
    case IDC_COLS_AVAILABLE:
        Add();
        return TRUE;
    case IDC_COLS_REMOVE:
    case IDC_COLS_DISPLAYED:
        Remove();
        return TRUE;
    case IDC_COLS_UP:
        Move(-1);
        return TRUE;
    case IDC_COLS_DOWN:
        Move(1);
        return TRUE;
    case IDC_COLS_CHANGE:
        Change();
        return TRUE;
    case IDC_COLS_COMMON_ONLY:
        m_bCommonOnly = m_pHost && m_pHost->IsDlgButtonChecked(IDC_COLS_COMMON_ONLY) == BST_CHECKED;
        break;
    case IDC_COLS_RESET:
        m_displayed.Copy(m_defaultColumns);
        break;
    case IDC_COLS_CLEAR:
        m_displayed.RemoveAll();
        break;
    default:
        return FALSE;
    }
    // Reached by the check box, Reset and Clear, which change the filter or the whole displayed
    // set, so both lists are rebuilt from the top.
    FillDisplayed(0);
    FillAvailable(0);
    return TRUE;
}

void CRegIndexDisplayColsMixin::ExchangeColumns(CDataExchange* pDX)
{
    // The loading pass runs inside the base class's OnInitDialog, before InitColumnLists has
    // filled anything.
    if (!pDX->m_bSaveAndValidate)
        return;
    if (m_displayed.GetSize() == 0 && !m_bAllowEmpty) {
        pDX->PrepareCtrl(IDC_COLS_DISPLAYED);
        WarningMsgCaption(nullptr, "You must select at least one column");
        // Fail throws, so m_columns keeps its old content when an empty set is refused.
        pDX->Fail();
    }
    m_columns.Copy(m_displayed);
}

// ---- The hosts -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRegIndexColsDlg, CMyDialog)

CRegIndexColsDlg::CRegIndexColsDlg(UINT nIDTemplate, CWnd* pParent, const CString& caption, BOOL bAllowEmpty)
    : CRegIndexColsHost<CMyDialog>(nIDTemplate, pParent), m_strCaptionText(caption)
{
    // Assigned in the body because the member belongs to the mixin base and cannot appear in this
    // class's initialiser list.
    m_bAllowEmpty = bAllowEmpty;
}

void CRegIndexColsDlg::OnInitColumns()
{
    SetDlgItemText(IDC_COLS_CAPTION, m_strCaptionText);
}

IMPLEMENT_DYNAMIC(CRegIndexDataColsPage, CMyPropertyPage)

CRegIndexDataColsPage::CRegIndexDataColsPage(LPCTSTR lpszCaption)
    : CRegIndexColsHost<CMyPropertyPage>(IDD_SEARCH_RESULTS_COLUMNS)
{
    // Without a caption the tab shows the title of the dialog template.
    if (lpszCaption) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_strCaption = lpszCaption;
    }
}

// ---- One column ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRegIndexColItemDlg, CMyDialog)

CRegIndexColItemDlg::CRegIndexColItemDlg(CReg* pReg, CRegIndexColItem& item, CWnd* pParent)
    : CMyDialog(IDD_CUSTOMISE_COLUMN, pParent), m_pReg(pReg), m_item(item)
{}

BOOL CRegIndexColItemDlg::OnInitDialog()
{
    // The base call runs the loading pass of DoDataExchange, which fills the two edit fields.
    CMyDialog::OnInitDialog();
    CString title = "Custom Column";
    if (!m_item.IsCustom())
        title.Format("Field: %s", m_pReg ? m_pReg->GetFieldLongLabel(m_item.m_field).GetString() : "");
    SetDlgItemText(IDC_COLUMN_TITLE, title);
    // Only a custom column has an output text to edit; for a field column the box stays disabled.
    if (CWnd* pOutput = GetDlgItem(IDC_COLUMN_OUTPUT))
        pOutput->EnableWindow(m_item.IsCustom());
    return TRUE;
}

void CRegIndexColItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    const CString shortLabel = !m_item.IsCustom() && m_pReg ? m_pReg->GetFieldShortLabel(m_item.m_field) : CString();
    CString label = m_item.m_strHeading;
    CString output = m_item.IsCustom() ? m_item.m_strOutputText : CString();
    // A field column without a heading shows the field's short label. This is done only on
    // loading, so that a label the user clears stays empty on saving.
    if (!pDX->m_bSaveAndValidate && label.IsEmpty())
        label = shortLabel;
    DDX_Text(pDX, IDC_COLUMN_LABEL, label);
    DDX_Text(pDX, IDC_COLUMN_OUTPUT, output);
    if (pDX->m_bSaveAndValidate) {
        // A field column labelled as its field keeps no heading, so it follows later changes
        // of the field's labels.
        if (!m_item.IsCustom()) {
            // With the short label "Name", saving "Name" or an empty box stores no heading, while
            // "Full name" is stored as typed.
            m_item.m_strHeading = label == shortLabel ? CString() : label;
            m_item.m_strOutputText.Empty();
        } else {
            // A custom column is nothing without its text.
            if (output.IsEmpty()) {
                // The check comes before m_item is written. The item is a reference to the
                // caller's object, so a refused save leaves that object untouched.
                pDX->PrepareEditCtrl(IDC_COLUMN_OUTPUT);
                WarningMsgCaption(nullptr, "Please enter the output text of the column.");
                pDX->Fail();
            }
            m_item.m_strHeading = label;
            m_item.m_strOutputText = output;
        }
    }
}

/*
 * Runs modal dialogs over a list bound to a register index. In the records dialog a button or list
 * event becomes a command object, which checks that it is enabled and calls back into the dialog;
 * the dialog hands the work to the register and ends in AfterChange, which rebuilds the rows and
 * releases the document's update lock. The variant with a temporary index puts its index into the
 * register before the list is bound and takes it out when the window is destroyed. The picker
 * changes no records: it carries a row number into the list and back out through data exchange.
 */
#include "registers/window/EntsDlg.h"

#include "platform/window/Frame.h"

#include "resources/storage/ids/RecordLists.h"

#include "foundation/CharTables.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include <algorithm>

// ---- The records dialog ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEntsDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CEntsDlg, CMyDialog)
    ON_COMMAND(IDC_ENTS_DLG_ADD, &CEntsDlg::OnAdd)
    ON_COMMAND(IDC_ENTS_DLG_DUPLICATE, &CEntsDlg::OnDuplicate)
    ON_COMMAND(IDC_ENTS_DLG_DELETE, &CEntsDlg::OnDelete)
    ON_COMMAND(IDC_ENTS_DLG_UPDATE, &CEntsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(IDC_ENTS_DLG_ADD, &CEntsDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IDC_ENTS_DLG_DUPLICATE, &CEntsDlg::OnUpdateRequiresSelected)
    ON_UPDATE_COMMAND_UI(IDC_ENTS_DLG_DELETE, &CEntsDlg::OnUpdateRequiresSelected)
    ON_UPDATE_COMMAND_UI(IDC_ENTS_DLG_UPDATE, &CEntsDlg::OnUpdateRequiresSelected)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr char PLACEMENT_SECTION[] = "Preferences";
}

CEntsDlg::CEntsDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, CRegIndex* pIndex)
    : CMyDialog(nIDTemplate, pParent), m_pReg(pReg), m_pIndex(pIndex)
{
    m_list.RegisterWndClass(IDC_ENTS_DLG_LIST);
}

CEntsDlg::~CEntsDlg() = default;

DWORD CEntsDlg::GetPresetFieldVals(CFieldValArray& out)
{
    if (&out != &m_presetVals)
        out.CloneFrom(m_presetVals);
    return m_dwPresetFlags;
}

int CEntsDlg::GetSelectedRow()
{
    return m_list.GetSafeHwnd() ? m_list.GetCurSel() : -1;
}

int CEntsDlg::GetSelectedEnt()
{
    const int row = GetSelectedRow();
    return row >= 0 ? m_list.GetRowEnt(row) : ENTRY_NONE;
}

BOOL CEntsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    if (!m_strSettingsName.IsEmpty())
        AfxRestoreWindowPlacement(this, PLACEMENT_SECTION, m_strSettingsName);
    BindList();
    // FALSE tells the dialog manager that the focus is already set; with TRUE it would move the
    // focus BindList chose to the first control of the tab order.
    return FALSE;
}

void CEntsDlg::OnDestroy()
{
    // Saved before the base handler runs, while the window still has its position to read.
    if (!m_strSettingsName.IsEmpty())
        AfxSaveWindowPlacement(this, PLACEMENT_SECTION, m_strSettingsName);
    CMyDialog::OnDestroy();
}

void CEntsDlg::BindList()
{
    if (!m_list.GetSafeHwnd())
        return;
    m_list.SetIndex(m_pIndex, m_strSettingsName.IsEmpty() ? nullptr : m_strSettingsName.GetString());
    // The text only moves the selection. When no row matches, FindRowBeginningWith gives -1 and
    // the list keeps the selection it had.
    if (!m_strFind.IsEmpty()) {
        const int row = FindRowBeginningWith(m_list, m_strFind);
        if (row >= 0)
            m_list.SelectEnt(m_list.GetRowEnt(row));
    }
    m_list.RefreshRows(0);
    m_list.InvalidateAll();
    if (m_list.GetRowCount() > 0)
        m_list.SetFocus();
    else if (CWnd* pAdd = GetDlgItem(IDC_ENTS_DLG_ADD))
        pAdd->SetFocus();
    UpdateControlStates();
}

BOOL CEntsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A double click or Enter on a row is Update.
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->idFrom == IDC_ENTS_DLG_LIST && pHeader->code == LWN_ACTIVATE) {
        // Posted, not sent, so the list's notification has returned before the record's dialog
        // opens and the rows are rebuilt.
        PostMessage(WM_COMMAND, IDC_ENTS_DLG_UPDATE);
        *pResult = 0;
        return TRUE;
    }
    if (pHeader->idFrom == IDC_ENTS_DLG_LIST && pHeader->code == LWN_SELCHANGE)
        UpdateControlStates();
    return CMyDialog::OnNotify(wParam, lParam, pResult);
}

// Callers run the register operation first and pass its result. The lock comes by reference so
// that it ends here, after the rows are rebuilt, and not when the caller returns; an empty lock is
// allowed and releases nothing.
void CEntsDlg::AfterChange(BOOL bChanged, std::unique_ptr<CRegDocUpdateLock>& lock)
{
    if (bChanged) {
        // The selected record keeps the selection wherever it moved; when it is gone, the row
        // it was on.
        const int nEntry = m_list.GetSelectedEnt();
        const int nRow = m_list.GetSelectedRow();
        m_list.RefreshRows(0);
        // With the last of five rows deleted, nRow is 4 and four rows remain, so min(4, 3) selects
        // row 3, the new last one. The test for a row count above 0 keeps the computed row from
        // becoming -1.
        if (m_list.GetSelectedEnt() != nEntry && nRow > 0 && m_list.GetRowCount() > 0)
            m_list.SelectEnt(m_list.GetRowEnt(std::min(nRow, m_list.GetRowCount() - 1)));
    }
    lock.reset();  // repaints the main view once
    m_list.InvalidateAll();
    UpdateControlStates();
}

// A null template makes a plain new record, otherwise the new one is based on the template. The
// presets come through the virtual GetPresetFieldVals, so a subclass can work them out afresh for
// each record.
void CEntsDlg::AddRecord(CEnt* pTemplate)
{
    if (!m_pReg)
        return;
    CFieldValArray presets;
    const DWORD flags = GetPresetFieldVals(presets);
    std::unique_ptr<CRegDocUpdateLock> lock;
    int nAdded = ENTRY_NONE;
    const BOOL bAdded = m_pReg->NewEntBasedOn(pTemplate, &presets, flags, m_dwSheetFlags,
                                              reinterpret_cast<LPARAM>(this), &lock, &nAdded, m_dwChangesMode);
    // Selected before AfterChange, which reads the current selection and tries to keep it through
    // the rebuild; selecting later would leave it holding on to the old record.
    if (bAdded && IsEntryNo(nAdded))
        m_list.SelectEnt(nAdded);
    AfterChange(bAdded, lock);
}

void CEntsDlg::DeleteSelected()
{
    const int nEntry = GetSelectedEnt();
    if (!m_pReg || !IsEntryNo(nEntry))
        return;
    std::unique_ptr<CRegDocUpdateLock> lock;
    // The lock is taken here before the deletion, whereas adding and editing pass the register an
    // empty pointer to the lock. A register without a document is deleted from without one.
    if (m_pReg->GetDoc())
        lock = std::make_unique<CRegDocUpdateLock>(m_pReg->GetDoc());
    AfterChange(m_pReg->DeleteEntInteractive(nEntry), lock);
}

void CEntsDlg::UpdateSelected()
{
    const int nEntry = GetSelectedEnt();
    if (!m_pReg || !IsEntryNo(nEntry))
        return;
    std::unique_ptr<CRegDocUpdateLock> lock;
    const BOOL bChanged = m_pReg->EditEntViaDlg(nEntry, m_bReadOnly, reinterpret_cast<LPARAM>(this), &lock, nullptr,
                                                m_dwSheetFlags, m_dwChangesMode);
    AfterChange(bChanged, lock);
}

void CEntsDlg::OnAdd()
{
    // The handlers go through ExecuteIfEnabled, so a command that arrives by another way than its
    // button, such as the Update posted by OnNotify, meets the same test that greys the button.
    CEntsDlgAddCmd(this).ExecuteIfEnabled();
}

void CEntsDlg::OnDuplicate()
{
    CEntsDlgCloneCmd(this).ExecuteIfEnabled();
}

void CEntsDlg::OnDelete()
{
    CEntsDlgDeleteCmd(this).ExecuteIfEnabled();
}

void CEntsDlg::OnUpdate()
{
    CEntsDlgUpdateCmd(this).ExecuteIfEnabled();
}

void CEntsDlg::OnUpdateAdd(CCmdUI* pCmdUI)
{
    CEntsDlgAddCmd(this).UpdateCmdUI(pCmdUI);
}

void CEntsDlg::OnUpdateRequiresSelected(CCmdUI* pCmdUI)
{
    switch (pCmdUI->m_nID) {
    case IDC_ENTS_DLG_DUPLICATE:
        CEntsDlgCloneCmd(this).UpdateCmdUI(pCmdUI);
        break;
    case IDC_ENTS_DLG_DELETE:
        CEntsDlgDeleteCmd(this).UpdateCmdUI(pCmdUI);
        break;
    // The message map sends three ids here, so the default is Update. A subclass that routes a
    // further id to this handler gets the state of Update for it unless it adds a case.
    default:
        CEntsDlgUpdateCmd(this).UpdateCmdUI(pCmdUI);
        break;
    }
}

CEntsDlgCloneCmd::CEntsDlgCloneCmd(CEntsDlg* pDlg) : CEntsDlgRequiresSelectedEntCmd(pDlg, IDC_ENTS_DLG_DUPLICATE) {}

void CEntsDlgCloneCmd::Execute()
{
    const int nEntry = m_pOwner->GetSelectedEnt();
    // The selected row may have no record number, or the register may give no record for it;
    // either way nothing is added, since a null template would make AddRecord create a blank
    // record.
    CEnt* pTemplate = m_pOwner->m_pReg && IsEntryNo(nEntry) ? m_pOwner->m_pReg->GetEnt(nEntry) : nullptr;
    if (pTemplate)
        m_pOwner->AddRecord(pTemplate);
}

CEntsDlgDeleteCmd::CEntsDlgDeleteCmd(CEntsDlg* pDlg) : CEntsDlgRequiresSelectedEntCmd(pDlg, IDC_ENTS_DLG_DELETE) {}
CEntsDlgUpdateCmd::CEntsDlgUpdateCmd(CEntsDlg* pDlg) : CEntsDlgRequiresSelectedEntCmd(pDlg, IDC_ENTS_DLG_UPDATE) {}

// ---- Over an index made for the occasion --------------------------------------------------------

IMPLEMENT_DYNAMIC(CEntsWithTempIndexDlg, CEntsDlg)

BEGIN_MESSAGE_MAP(CEntsWithTempIndexDlg, CEntsDlg)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CEntsWithTempIndexDlg::OnInitDialog()
{
    int nStart = ENTRY_NONE;
    CRegIndex* pIndex = m_pReg ? CreateTempIndex(nStart) : nullptr;
    if (!pIndex) {
        // Calls the base of CEntsDlg directly, because there is no index to bind the list to. The
        // dialog then closes with result 3, as the picker does when it has nothing to list.
        CMyDialog::OnInitDialog();
        EndDialog(3);
        return FALSE;
    }
    // Added without marking the database changed and without building, then built here.
    m_pReg->AddIndex(pIndex, 1 | 2);
    // Kept as a string because OnDestroy removes the index by its name.
    m_strTempIndexName = pIndex->GetName();
    pIndex->Rebuild();
    // Must be set before CEntsDlg::OnInitDialog, whose BindList hands m_pIndex to the list; the
    // index is already built by then, so the list finds its entries.
    m_pIndex = pIndex;
    CEntsDlg::OnInitDialog();
    // Comes after the base call, so a start record from CreateTempIndex wins over one selected
    // through m_strFind.
    if (IsEntryNo(nStart))
        m_list.SelectEnt(nStart);
    return FALSE;
}

void CEntsWithTempIndexDlg::OnDestroy()
{
    if (m_pIndex && m_pReg) {
        // The list lets go of the index before the register removes it, so that it is not left
        // pointing at an index that is gone. When OnInitDialog found no index, m_pIndex is still
        // null and this block is skipped.
        m_list.SetIndex(nullptr, nullptr);
        m_pReg->RemoveIndex(m_strTempIndexName, FALSE, TRUE);
        m_pIndex = nullptr;
    }
    CEntsDlg::OnDestroy();
}

// ---- The index picker ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRegIndexDlg, CMyDialog)

CRegIndexDlg::CRegIndexDlg(UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex, int nRow)
    : CMyDialog(nIDTemplate, pParent), m_pIndex(pIndex), m_nRow(nRow)
{
    m_list.RegisterWndClass(IDC_INDEX_PICKER_LIST);
}

CRegIndexDlg::~CRegIndexDlg() = default;

int CRegIndexDlg::GetSelectedRow()
{
    // After the dialog has closed the list window is gone, so the caller gets the row
    // DoDataExchange stored.
    return m_list.GetSafeHwnd() ? m_list.GetCurSel() : m_nRow;
}

int CRegIndexDlg::GetSelectedEnt()
{
    const int row = GetSelectedRow();
    // The row is checked against the index because m_nRow can come straight from the constructor:
    // with 5 entries, rows 0 to 4 give a record and row 5 gives ENTRY_NONE.
    return row >= 0 && m_pIndex && row < m_pIndex->GetCount() ? m_pIndex->GetEntryAt(row) : ENTRY_NONE;
}

BOOL CRegIndexDlg::OnInitDialog()
{
    if (!m_pIndex || m_pIndex->GetCount() == 0 || !m_list.GetSafeHwnd()) {
        CMyDialog::OnInitDialog();
        EndDialog(3);
        return FALSE;
    }
    // The index goes in before the base call, since the data exchange that call starts selects a
    // row and needs the list to have rows by then.
    m_list.SetIndex(m_pIndex, nullptr);
    CMyDialog::OnInitDialog();  // loads the row
    if (!m_strFind.IsEmpty()) {
        const int row = FindRowBeginningWith(m_list, m_strFind);
        if (row >= 0)
            m_list.SelectEnt(m_list.GetRowEnt(row));
    }
    m_list.RefreshRows(0);
    m_list.SetFocus();
    return FALSE;
}

void CRegIndexDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!m_list.GetSafeHwnd())
        return;
    if (pDX->m_bSaveAndValidate) {
        m_nRow = m_list.GetCurSel();
    } else {
        // Without a row asked for, the first is taken: -1 in a list of 8 rows selects row 0. A row
        // past the end, such as 12, selects nothing.
        const int row = m_nRow >= 0 ? m_nRow : (m_list.GetRowCount() > 0 ? 0 : -1);
        if (row >= 0 && row < m_list.GetRowCount())
            m_list.SelectEnt(m_list.GetRowEnt(row));
    }
}

BOOL CRegIndexDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->idFrom == IDC_INDEX_PICKER_LIST && pHeader->code == LWN_ACTIVATE) {
        // Takes the same way as the OK button, so the row is stored by the data exchange before
        // the dialog closes.
        PostMessage(WM_COMMAND, IDOK);
        *pResult = 0;
        return TRUE;
    }
    return CMyDialog::OnNotify(wParam, lParam, pResult);
}

// Builds a search with a single condition, the text at the left of the first sort field, and runs
// it over what the list shows. An index without sort fields has nothing to compare with and gives
// -1.
int FindRowBeginningWith(CRegIndexColumnListWnd& list, const CString& text)
{
    CRegIndex* pIndex = list.GetIndex();
    if (!pIndex || !pIndex->m_pReg || pIndex->m_compareData.GetKeyCount() == 0 || text.IsEmpty())
        return -1;
    CEntMatchData search;
    auto* pCondition = new CTextFieldMatchData(pIndex->m_compareData.GetKey(0).GetField(), fcond_specific);
    pCondition->m_nFlags = MT_LEFT | MT_NOCASE;
    pCondition->m_strPattern = text;
    search.AddCondition(pCondition);
    if (!list.IsTaggedOnly())
        return pIndex->FindMatch(search, 0, ENTRY_NONE);
    // A list of tagged records shows only part of the index, so a position in the index would not
    // be a row of the list; here the rows themselves are tried in order.
    for (int row = 0; row < list.GetRowCount(); ++row)
        if (CEnt* pEnt = pIndex->m_pReg->GetEnt(list.GetRowEnt(row)); pEnt && search.Matches(*pEnt, nullptr))
            return row;
    return -1;
}

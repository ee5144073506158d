/*
 * Lets the user pick one record from an index. The caller sets the public members and then calls
 * DoModal; OnInitDialog hands the index, the initial record and the greyed records to the list,
 * and DoDataExchange brings the choice back into m_nSelectedEnt on OK. InstallRecordChoiceDialogs
 * hooks the dialog into the registers as the picker of a replacement record.
 */
#include "registers/window/EntNoSelectDlg.h"

#include "platform/window/WindowDC.h"

#include "resources/storage/ids/RecordLists.h"

#include "database/RegIndex.h"
#include "registers/Reg.h"

IMPLEMENT_DYNAMIC(CEntNoSelectDlg, CMyDialog)

CEntNoSelectDlg::CEntNoSelectDlg(UINT nIDTemplate, CWnd* pParent)
    : CMyDialog(nIDTemplate ? nIDTemplate : IDD_SELECT_RECORD, pParent)
{
    // Done in the constructor, so that the class is known before the dialog creates its controls.
    m_list.RegisterWndClass(IDC_SELECT_RECORD_LIST);
}

CEntNoSelectDlg::~CEntNoSelectDlg() = default;

BOOL CEntNoSelectDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    CRegIndex* pIndex = m_pIndex;
    if (pIndex && m_pOffered) {
        CRegIndexDef def;
        def.m_strName = pIndex->GetName();
        def.m_strTitle = pIndex->GetTitle();
        def.m_pCompareData = &pIndex->m_compareData;
        def.m_pMatchData = &pIndex->m_matchData;
        def.m_pColumns = &pIndex->m_columns;
        // Held by a member because the list goes on showing this index after OnInitDialog returns.
        m_pOfferedIndex = std::make_unique<CRegIndex>(pIndex->m_pReg, def);
        // Offered records that the source index does not hold are dropped: with 3, 7 and 9 offered
        // and 7 not found, the list gets 3 and 9.
        for (const int nEntry : *m_pOffered)
            if (pIndex->FindEnt(nEntry) >= 0)
                m_pOfferedIndex->InsertEnt(nEntry);
        pIndex = m_pOfferedIndex.get();
    }
    // Nothing to choose (no records, or every one greyed): the dialog ends as cancelled.
    if (!m_list.GetSafeHwnd() || !m_list.SetIndex(pIndex, m_nSelectedEnt, m_pExcluded)) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    if (!m_strMessage.IsEmpty()) {
        SetDlgItemText(IDC_SELECT_RECORD_MESSAGE, m_strMessage);
        FitMessage();
    }
    m_list.LayoutRows();
    m_list.SetFocus();
    // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
    // first control.
    return FALSE;
}

// Works by the difference in height. If the message is 20 high and its wrapped text needs 52, grow
// is 32: the controls below move down by 32, and the message and the dialog each gain 32.
void CEntNoSelectDlg::FitMessage()
{
    CWnd* pMessage = GetDlgItem(IDC_SELECT_RECORD_MESSAGE);
    if (!pMessage)
        return;
    CRect rc;
    pMessage->GetWindowRect(&rc);
    ScreenToClient(&rc);
    CRect need(0, 0, rc.Width(), 0);
    {
        CClientDC dc(pMessage);
        // A new device context has the system font, so the message's own font is selected for
        // measuring. The old one goes back before the context is released.
        CFont* pOld = dc.SelectObject(pMessage->GetFont());
        // DT_CALCRECT only measures, keeping the width and setting the height. DT_NOPREFIX counts
        // an ampersand as an ordinary character.
        dc.DrawText(m_strMessage, &need, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
        dc.SelectObject(pOld);
    }
    const int grow = need.Height() - rc.Height();
    if (grow <= 0)
        return;
    // Taken before the message grows: controls that start at or under its old bottom edge move,
    // those beside or above it stay.
    const int below = rc.bottom;
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        CRect child;
        pChild->GetWindowRect(&child);
        ScreenToClient(&child);
        if (pChild != pMessage && child.top >= below) {
            child.OffsetRect(0, grow);
            pChild->MoveWindow(&child);
        }
    }
    rc.bottom += grow;
    pMessage->MoveWindow(&rc);
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CEntNoSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Nothing is done on loading, since OnInitDialog gives the initial record to the list itself.
    if (pDX->m_bSaveAndValidate && m_list.GetSafeHwnd())
        m_nSelectedEnt = m_list.GetSelectedEnt();
}

BOOL CEntNoSelectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A double click or Enter on a record chooses it.
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->idFrom == IDC_SELECT_RECORD_LIST && pHeader->code == LWN_ACTIVATE) {
        OnOK();
        *pResult = 0;
        return TRUE;
    }
    return CMyDialog::OnNotify(wParam, lParam, pResult);
}

void InstallRecordChoiceDialogs()
{
    CReg::ReplacementPicker() = [](CReg* pReg, int nExcluded, const CString& message) {
        CRegIndex* pIndex = pReg ? pReg->FindIndex("d-uniq") : nullptr;
        if (!pIndex)
            return ENTRY_NONE;
        // The dialog keeps only a pointer to this array, which therefore has to outlive DoModal.
        CDWordArray excluded;
        excluded.Add(static_cast<DWORD>(nExcluded));
        CEntNoSelectDlg dlg;
        dlg.m_pIndex = pIndex;
        dlg.m_pExcluded = &excluded;
        dlg.SetCaption("Replace Link");
        dlg.SetMessage(message);
        // Cancelling gives ENTRY_NONE, the same answer as a register without the index, so callers
        // have one case to handle.
        return dlg.DoModal() == IDOK ? dlg.m_nSelectedEnt : ENTRY_NONE;
    };
}

#include "registers/window/EntNoSelectDlg.h"

#include "resources/storage/ids/RecordLists.h"

#include "database/RegIndex.h"
#include "registers/Reg.h"

IMPLEMENT_DYNAMIC(CEntNoSelectDlg, CMyDialog)

CEntNoSelectDlg::CEntNoSelectDlg(UINT nIDTemplate, CWnd* pParent)
    : CMyDialog(nIDTemplate ? nIDTemplate : IDD_SELECT_RECORD, pParent)
{
    m_list.RegisterWndClass(IDC_SELECT_RECORD_LIST);
}

CEntNoSelectDlg::~CEntNoSelectDlg() = default;

BOOL CEntNoSelectDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // Nothing to choose (no records, or every one greyed): the dialog ends as cancelled.
    if (!m_list.GetSafeHwnd() || !m_list.SetIndex(m_pIndex, m_nSelectedEnt, m_pExcluded)) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_list.LayoutRows();
    if (!m_strMessage.IsEmpty())
        SetDlgItemText(IDC_SELECT_RECORD_MESSAGE, m_strMessage);
    m_list.SetFocus();
    return FALSE;
}

void CEntNoSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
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
        CDWordArray excluded;
        excluded.Add(static_cast<DWORD>(nExcluded));
        CEntNoSelectDlg dlg;
        dlg.m_pIndex = pIndex;
        dlg.m_pExcluded = &excluded;
        dlg.SetCaption("Replace Link");
        dlg.SetMessage(message);
        return dlg.DoModal() == IDOK ? dlg.m_nSelectedEnt : ENTRY_NONE;
    };
}

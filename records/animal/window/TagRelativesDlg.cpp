#include "records/animal/window/TagRelativesDlg.h"

#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/TagRelativesDialogs.h"

#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "ui/ProgressWndDisplay.h"

IMPLEMENT_DYNAMIC(CTagAncestorsOrDescendentsDlg, CMyDialog)

CTagAncestorsOrDescendentsDlg::CTagAncestorsOrDescendentsDlg(BOOL bAncestors, CWnd* pParent, CReg& reg, int nSelected)
    : CMyDialog(bAncestors ? IDD_TAG_ANCESTORS : IDD_TAG_DESCENDANTS, pParent), m_bAncestors(bAncestors), m_reg(reg),
      m_nSelected(nSelected)
{}

BOOL CTagAncestorsOrDescendentsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    const CString plural = ExpandTerms(m_reg.GetConfig()->m_strPluralName);
    for (int id : {IDC_TAG_RELATIVES_WHICH, IDC_TAG_RELATIVES_HOW_MANY, IDC_TAG_RELATIVES_SHARED_BY_TWO,
                   IDC_TAG_RELATIVES_SHARED_BY_ALL}) {
        CString text, formatted;
        GetDlgItemText(id, text);
        formatted.Format(text, plural.GetString());
        SetDlgItemText(id, formatted);
    }
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_TAG_RELATIVES_SPIN)))
        pSpin->SendMessage(UDM_SETRANGE32, 1, 100);
    if (auto* pScope = static_cast<CComboBox*>(GetDlgItem(IDC_TAG_RELATIVES_SCOPE))) {
        CString choice = "The selected " + ExpandTerms(m_reg.GetConfig()->m_strSingularName);
        if (m_reg.IsEntAllocated(m_nSelected))
            choice += ": " + m_reg.GetEntName(m_nSelected);
        pScope->AddString(choice);
        pScope->SetCurSel(0);
    }
    return TRUE;
}

void CTagAncestorsOrDescendentsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TAG_RELATIVES_GENERATIONS, m_nGenerations);
    DDV_MinMaxInt(pDX, m_nGenerations, 1, 100);
    DDX_Radio(pDX, IDC_TAG_RELATIVES_SELECTION, m_nSelection);
    if (m_bAncestors)
        DDX_Radio(pDX, IDC_TAG_RELATIVES_ALL_ANCESTORS, m_nCommonOnly);
}

std::vector<int> CTagAncestorsOrDescendentsDlg::GetChosenEnts() const
{
    if (!m_reg.IsEntAllocated(m_nSelected))
        return {};
    return {m_nSelected};
}

void CTagAncestorsOrDescendentsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CRegDoc* pDoc = m_reg.GetDoc();
    const std::vector<int> starts = GetChosenEnts();
    if (!pDoc || starts.empty())
        return;
    STagRelativesOptions options;
    options.m_bAncestors = m_bAncestors;
    options.m_nGenerations = m_nGenerations;
    options.m_nSelection = m_nSelection;
    options.m_bCommonOnly = m_bAncestors && m_nCommonOnly == 1;
    CString title;
    GetWindowText(title);
    int result = trr_failed;
    {
        CProgressWndDisplay progress;
        result = CTagRelativesOp(*pDoc, options).Run(m_reg, starts, &progress, title);
    }
    // A failed walk or a tag question answered Cancel leaves the choices open to change.
    if (result == trr_tagged || result == trr_cancelled)
        EndDialog(IDOK);
}

void RunTagRelativesDlg(CReg& animals, BOOL bAncestors)
{
    CRegDoc* pDoc = animals.GetDoc();
    CString index;
    int selected = ENTRY_NONE;
    if (!pDoc || !pDoc->GetActiveViewPosition(index, selected))
        return;
    CTagAncestorsOrDescendentsDlg dlg(bAncestors, AfxGetMainWnd(), animals, selected);
    dlg.DoModal();
}

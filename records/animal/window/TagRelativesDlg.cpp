/*
 * Collects starting animals and options in a dialog built on the multiple-entry one, then passes
 * them to CTagRelativesOp. The constructor settles the scope, the data exchange fills the option
 * members, and OnOK reads both to start the walk. RunTagRelativesDlg opens it at the position of
 * the active view.
 */
#include "records/animal/window/TagRelativesDlg.h"

#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/TagRelativesDialogs.h"
#include "resources/registers/ids/BulkChangeDialogs.h"

#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include "ui/ProgressWndDisplay.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTagAncestorsOrDescendentsDlg, CMultipleEntryOpDlg)

CTagAncestorsOrDescendentsDlg::CTagAncestorsOrDescendentsDlg(BOOL bAncestors, CWnd* pParent, CReg& reg,
                                                             CRegIndex* pIndex, int nSelected)
    : CMultipleEntryOpDlg(bAncestors ? IDD_TAG_ANCESTORS : IDD_TAG_DESCENDANTS, pParent, pIndex, nSelected,
                          CMultipleEntryScope::scopeSelected),
      m_bAncestors(bAncestors), m_reg(reg)
{
    // With no index to take them from, the scope, register and document are set from reg;
    // GetChosenEnts later iterates over this scope.
    if (!pIndex) {
        m_scope = CMultipleEntryScope(&reg, nullptr, nSelected, CMultipleEntryScope::scopeSelected);
        m_pReg = &reg;
        m_pDoc = reg.GetDoc();
    }
}

BOOL CTagAncestorsOrDescendentsDlg::OnInitDialog()
{
    // The base offers the scope only with an index.
    if (!m_pIndex)
        FillScopeChoices(m_scope, this, IDC_MULTIPLE_ENTRY_SCOPE);
    // Runs after the scope list is filled, so that the first data exchange finds its choices
    // there.
    CMultipleEntryOpDlg::OnInitDialog();
    const CString plural = ExpandTerms(m_reg.GetConfig()->m_strPluralName);
    // Each of these control texts serves as a format string with the plural name as its single
    // argument, so a changed text may hold no other placeholder.
    for (int id : {IDC_TAG_RELATIVES_WHICH, IDC_TAG_RELATIVES_HOW_MANY, IDC_TAG_RELATIVES_SHARED_BY_TWO,
                   IDC_TAG_RELATIVES_SHARED_BY_ALL}) {
        CString text, formatted;
        GetDlgItemText(id, text);
        formatted.Format(text, plural.GetString());
        SetDlgItemText(id, formatted);
    }
    // The same limits as the DDV check, which also catches a number typed by hand.
    if (CWnd* pSpin = GetDlgItem(IDC_TAG_RELATIVES_SPIN))
        pSpin->SendMessage(UDM_SETRANGE32, 1, 100);
    return TRUE;
}

void CTagAncestorsOrDescendentsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMultipleEntryOpDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TAG_RELATIVES_GENERATIONS, m_nGenerations);
    DDV_MinMaxInt(pDX, m_nGenerations, 1, 100);
    DDX_Radio(pDX, IDC_TAG_RELATIVES_SELECTION, m_nSelection);
    // The descendants dialog skips this group, so m_nCommonOnly keeps its 0 there.
    if (m_bAncestors)
        DDX_Radio(pDX, IDC_TAG_RELATIVES_ALL_ANCESTORS, m_nCommonOnly);
}

std::vector<int> CTagAncestorsOrDescendentsDlg::GetChosenEnts()
{
    std::vector<int> chosen;
    CEntIterator it = m_scope.MakeIterator();
    for (int n = it.First(); n != ENTRY_NONE; n = it.Next())
        chosen.push_back(n);
    // std::unique drops only neighbouring duplicates, hence the sort first: 7, 3, 7 becomes 3, 7,
    // 7 and then 3, 7.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

void CTagAncestorsOrDescendentsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CRegDoc* pDoc = m_reg.GetDoc();
    const std::vector<int> starts = GetChosenEnts();
    // With nothing chosen the dialog simply stays open.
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
        // The inner block destroys the progress window before the dialog itself is ended.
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
    // Without an active view position no dialog appears.
    if (!pDoc || !pDoc->GetActiveViewPosition(index, selected))
        return;
    CTagAncestorsOrDescendentsDlg dlg(bAncestors, AfxGetMainWnd(), animals, animals.FindIndex(index), selected);
    dlg.DoModal();
}

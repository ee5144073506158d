/*
 * Lets the user choose how many generations to take in and keeps the answer in m_value as a kind
 * (All, None or specific) and a count. The caller sets the flags and the starting value before
 * DoModal, since OnInitDialog and the first data exchange read them. DoDataExchange carries the
 * value both ways and corrects a kind the flags forbid, while OnModeClicked only greys or enables
 * the count as the radio buttons change.
 */
#include "population/window/PopGensDlg.h"

#include "platform/window/Controls.h"

#include "resources/population/ids/PopulationDialogs.h"

BEGIN_MESSAGE_MAP(CPopGensDlg, CMyDialog)
    ON_BN_CLICKED(IDC_POP_GENS_ALL, &CPopGensDlg::OnModeClicked)
    ON_BN_CLICKED(IDC_POP_GENS_NONE, &CPopGensDlg::OnModeClicked)
    ON_BN_CLICKED(IDC_POP_GENS_SPECIFIC, &CPopGensDlg::OnModeClicked)
END_MESSAGE_MAP()

namespace {
constexpr int MAX_GENERATIONS = 1000000;
}

CPopGensDlg::CPopGensDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent) {}

BOOL CPopGensDlg::OnInitDialog()
{
    SetWindowText(m_bAncestors ? "Ancestor Generations" : "Descendant Generations");
    CMyDialog::OnInitDialog();
    CString prompt;
    prompt.Format("How many generations of %s do you want to include?", m_bAncestors ? "ancestors" : "descendants");
    SetDlgItemText(IDC_POP_GENS_PROMPT, prompt);
    m_bInitialised = TRUE;
    return TRUE;
}

void CPopGensDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        if (IsDlgButtonChecked(IDC_POP_GENS_ALL))
            m_value.m_nKind = CPopGens::kindAll;
        else if (IsDlgButtonChecked(IDC_POP_GENS_NONE))
            m_value.m_nKind = CPopGens::kindNone;
        else
            m_value.m_nKind = CPopGens::kindSpecific;
    }
    // Applied both when loading and when saving, and m_value itself is changed: a value that comes
    // in as None while None is not allowed opens as All.
    if (m_bNoneNotAllowed && m_value.m_nKind == CPopGens::kindNone)
        m_value.m_nKind = CPopGens::kindAll;
    if (m_bAllNotAllowed && m_value.m_nKind == CPopGens::kindAll)
        m_value.m_nKind = CPopGens::kindNone;
    if (!pDX->m_bSaveAndValidate) {
        GetDlgItem(IDC_POP_GENS_NONE)->EnableWindow(!m_bNoneNotAllowed);
        GetDlgItem(IDC_POP_GENS_ALL)->EnableWindow(!m_bAllNotAllowed);
        const UINT nChecked = m_value.m_nKind == CPopGens::kindAll    ? IDC_POP_GENS_ALL
                              : m_value.m_nKind == CPopGens::kindNone ? IDC_POP_GENS_NONE
                                                                      : IDC_POP_GENS_SPECIFIC;
        // Clears the buttons whose ids lie in the given range before checking one, so the id of
        // None has to lie between those of All and Specific.
        CheckRadioButton(IDC_POP_GENS_ALL, IDC_POP_GENS_SPECIFIC, nChecked);
        const BOOL bSpecific = m_value.m_nKind == CPopGens::kindSpecific;
        GetDlgItem(IDC_POP_GENS_COUNT)->EnableWindow(bSpecific);
        GetDlgItem(IDC_POP_GENS_SPIN)->EnableWindow(bSpecific);
        // UDM_SETRANGE carries 16-bit limits, so a maximum of 1000000 needs the 32-bit message.
        if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_POP_GENS_SPIN)))
            pSpin->SendMessage(UDM_SETRANGE32, 1, MAX_GENERATIONS);
    }
    // Only a specific count is checked: a count left in a greyed edit does not stop All or None.
    if (pDX->m_bSaveAndValidate && m_value.m_nKind != CPopGens::kindSpecific)
        return;
    DDX_Text(pDX, IDC_POP_GENS_COUNT, m_value.m_n);
    DDV_MinMaxInt(pDX, m_value.m_n, 1, MAX_GENERATIONS);
}

void CPopGensDlg::OnModeClicked()
{
    if (!m_bInitialised)
        return;
    const BOOL bSpecific = IsDlgButtonChecked(IDC_POP_GENS_SPECIFIC);
    GetDlgItem(IDC_POP_GENS_COUNT)->EnableWindow(bSpecific);
    GetDlgItem(IDC_POP_GENS_SPIN)->EnableWindow(bSpecific);
}

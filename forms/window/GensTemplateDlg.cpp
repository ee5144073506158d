#include "forms/window/GensTemplateDlg.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/MiscTemplateDialogs.h"

#include "ui/MyDDX.h"

CGensDocFormTemplateDlg::CGensDocFormTemplateDlg(CReg* pReg, CGensDocFormTemplate& tmpl, const CString& layout,
                                                 int nStyle, BOOL bForForm, CWnd* pParent)
    : CDocFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent), m_gens(tmpl.m_gensData), m_gensTemplate(tmpl)
{}

BOOL CGensDocFormTemplateDlg::OnInitDialog()
{
    const BOOL result = CDocFormTemplateDlg::OnInitDialog();
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_GENS_GENERATIONS_SPIN)))
        pSpin->SetRange32(m_gensTemplate.m_nMinGenerations, m_gensTemplate.m_nMaxGenerations);
    return result;
}

void CGensDocFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDocFormTemplateDlg::DoDataExchange(pDX);
    int count = int(m_gens.m_nGenerations);
    DDX_IntRange(pDX, IDC_GENS_GENERATIONS, count, m_gensTemplate.m_nMinGenerations, m_gensTemplate.m_nMaxGenerations,
                 DDXINT_REQUIRED);
    if (pDX->m_bSaveAndValidate) {
        m_gens.m_nGenerations = unsigned(count);
        if (auto* pChoice = dynamic_cast<CGensDocFormTemplateChoice*>(m_ctrls.m_pData.get()))
            pChoice->m_gens = m_gens;
    }
}

bool RunGensDocFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice)
{
    auto* pGens = dynamic_cast<CGensDocFormTemplate*>(&tmpl);
    if (!pGens)
        return RunDocFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice);
    CGensDocFormTemplateDlg dlg(pReg, *pGens, choice ? choice->m_strLayout : CString(), choice ? choice->m_nStyle : -1,
                                bForForm, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}

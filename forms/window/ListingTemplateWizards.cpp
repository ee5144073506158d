#include "forms/window/ListingTemplateWizards.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/ListingTemplateDialogs.h"
#include "resources/forms/ids/MiscTemplateDialogs.h"

#include "ui/MyDDX.h"

#include "forms/AssociatedAnimalsTemplates.h"
#include "forms/BreedingsTemplates.h"
#include "forms/DescendantsTemplates.h"
#include "forms/MatingPredictionTemplates.h"
#include "forms/PolygenicTemplates.h"
#include "forms/window/FormServices.h"

CStyledTextFormTemplateDlg::CStyledTextFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout,
                                                       int nStyle, BOOL bForForm, int nMinGenerations,
                                                       int nMaxGenerations, CWnd* pParent)
    : CTextFormTemplateDlg(pReg, tmpl, layout, bForForm, pParent, IDD_STYLED_TEXT_FORM_TEMPLATE_WIZARD, nStyle),
      m_nMinGenerations(nMinGenerations), m_nMaxGenerations(nMaxGenerations)
{}

CGensTextFormTemplateData* CStyledTextFormTemplateDlg::Generations()
{
    auto* pChoice = dynamic_cast<CGensTextFormTemplateChoice*>(m_ctrls.m_pData.get());
    return pChoice ? &pChoice->m_gens : nullptr;
}

BOOL CStyledTextFormTemplateDlg::OnInitDialog()
{
    const BOOL result = CTextFormTemplateDlg::OnInitDialog();
    const BOOL bGenerations = Generations() != nullptr;
    for (int id : {IDC_STYLED_TEXT_GENERATIONS_LABEL, IDC_GENS_GENERATIONS, IDC_GENS_GENERATIONS_SPIN})
        if (CWnd* pItem = GetDlgItem(id))
            pItem->ShowWindow(bGenerations ? SW_SHOW : SW_HIDE);
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_GENS_GENERATIONS_SPIN)))
        pSpin->SetRange32(m_nMinGenerations, m_nMaxGenerations);
    return result;
}

void CStyledTextFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CTextFormTemplateDlg::DoDataExchange(pDX);
    CGensTextFormTemplateData* pGens = Generations();
    if (!pGens)
        return;
    int count = int(pGens->m_nGenerations);
    DDX_IntRange(pDX, IDC_GENS_GENERATIONS, count, m_nMinGenerations, m_nMaxGenerations, DDXINT_REQUIRED);
    if (pDX->m_bSaveAndValidate)
        pGens->m_nGenerations = unsigned(count);
}

bool RunStyledTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                     std::unique_ptr<CFormTemplateData>& choice, int nMinGenerations,
                                     int nMaxGenerations)
{
    CStyledTextFormTemplateDlg dlg(pReg, tmpl, choice ? choice->m_strLayout : CString(), choice ? choice->m_nStyle : -1,
                                   bForForm, nMinGenerations, nMaxGenerations, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}

void InstallListingTemplateWizards()
{
    for (CRuntimeClass* pClass :
         {RUNTIME_CLASS(CBreedingsTextFormTemplate), RUNTIME_CLASS(CAssociatedAnimalsTextFormTemplate),
          RUNTIME_CLASS(CMatingPredictionsTextFormTemplate), RUNTIME_CLASS(CPolygenicFamilialAnalysisTextFormTemplate)})
        RegisterFormTemplateWizard(pClass, [](CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                              std::unique_ptr<CFormTemplateData>& choice) {
            return RunStyledTextFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice);
        });
    RegisterFormTemplateWizard(
        RUNTIME_CLASS(CDescendentsTextFormTemplate),
        [](CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm, std::unique_ptr<CFormTemplateData>& choice) {
            return RunStyledTextFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice, 1,
                                                   DESCENDANTS_MAX_GENERATIONS);
        });
}

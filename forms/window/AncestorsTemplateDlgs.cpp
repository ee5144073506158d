#include "forms/window/AncestorsTemplateDlgs.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/PedigreeTemplateDialogs.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "forms/AncestorsAnalysisTemplates.h"
#include "forms/CircPedigreeTemplate.h"
#include "forms/TextPedigreeTemplate.h"
#include "forms/window/CircPedigreeTemplatePage.h"
#include "forms/window/FormServices.h"
#include "forms/window/GensTemplateDlg.h"
#include "forms/window/TextPedigreeTemplateDlg.h"

CGensTextFormTemplateDlg::CGensTextFormTemplateDlg(CReg* pReg, CGensTextFormTemplate& tmpl, const CString& layout,
                                                   int nStyle, BOOL bForForm, int nLowest, int nHighest,
                                                   UINT nIDTemplate, CWnd* pParent)
    : CFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent, nIDTemplate), m_nLowest(nLowest),
      m_nHighest(nHighest)
{}

BOOL CGensTextFormTemplateDlg::OnInitDialog()
{
    const BOOL result = CFormTemplateDlg::OnInitDialog();
    SetWindowText(m_ctrls.m_template.GetWizardTitle(m_bForForm));
    return result;
}

void CGensTextFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormTemplateDlg::DoDataExchange(pDX);
    auto* pChoice = dynamic_cast<CGensTextFormTemplateChoice*>(m_ctrls.m_pData.get());
    if (!pChoice)
        return;
    DDX_Text(pDX, IDC_TEXT_FORM_TITLE, pChoice->m_formData.m_strTitle);
    DDV_TextLength(pDX, IDC_TEXT_FORM_TITLE, pChoice->m_formData.m_strTitle, 0, 32767);
    DDX_SetSpinRange(pDX, IDC_GSS_GENERATIONS, m_nLowest, m_nHighest);
    int count = int(pChoice->m_gens.m_nGenerations);
    DDX_IntRange(pDX, IDC_GSS_GENERATIONS, count, m_nLowest, m_nHighest, DDXINT_REQUIRED);
    if (pDX->m_bSaveAndValidate)
        pChoice->m_gens.m_nGenerations = unsigned(count);
}

bool RunAncestorsTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                        std::unique_ptr<CFormTemplateData>& choice)
{
    auto* pTemplate = dynamic_cast<CAncestorsTextFormTemplate*>(&tmpl);
    if (!pTemplate)
        return RunFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice);
    CGensTextFormTemplateDlg dlg(pReg, *pTemplate, choice ? choice->m_strLayout : CString(),
                                 choice ? choice->m_nStyle : -1, bForForm, pTemplate->m_nMinGenerations,
                                 pTemplate->m_nMaxGenerations, CAncestorsTextFormTemplate::kWizardDialog, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}

void InstallPedigreeTemplateWizards()
{
    // The document listings take the generations wizard on their own dialog.
    RegisterFormTemplateWizard(RUNTIME_CLASS(CAncestorsDocFormTemplate), &RunGensDocFormTemplateWizard);
    RegisterFormTemplateWizard(RUNTIME_CLASS(CAncestorsTextFormTemplate), &RunAncestorsTextFormTemplateWizard);
    RegisterFormTemplateWizard(RUNTIME_CLASS(CAncTextFormTemplate), &RunAncTextFormTemplateWizard);
    RegisterFormTemplateWizard(RUNTIME_CLASS(CCircAncDocFormTemplate), &RunCircAncTemplateWizard);
}

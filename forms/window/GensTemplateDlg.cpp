/*
 * Runs the wizard of a generation template and hands back the user's choice. Both entry points
 * share one function template and differ in the dialog, the template class and the wizard used
 * when the cast fails. An earlier choice supplies the starting layout and style, and it is
 * replaced only after OK.
 */
#include "forms/window/GensTemplateDlg.h"

#include "platform/window/Wnd.h"

namespace {

using RunWizard = bool (*)(CWnd*, CReg*, CFormTemplate&, BOOL, std::unique_ptr<CFormTemplateData>&);

// A generation template's wizard; a template of the form type without generations gets the
// type's own wizard.
template <class TDlg, class TTemplate>
bool RunGensWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                   std::unique_ptr<CFormTemplateData>& choice, RunWizard runPlain)
{
    auto* pGens = dynamic_cast<TTemplate*>(&tmpl);
    if (!pGens)
        return runPlain(pParent, pReg, tmpl, bForForm, choice);
    // With no earlier choice the dialog starts from an empty layout and style -1.
    TDlg dlg(pReg, *pGens, choice ? choice->m_strLayout : CString(), choice ? choice->m_nStyle : -1, bForForm, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    // The data is moved out while the dialog still exists; after a cancel the caller keeps its old
    // choice.
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}

}  // namespace

bool RunGensDocFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice)
{
    return RunGensWizard<CGensDocFormTemplateDlg, CGensDocFormTemplate>(pParent, pReg, tmpl, bForForm, choice,
                                                                        &RunDocFormTemplateWizard);
}

bool RunGensTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                   std::unique_ptr<CFormTemplateData>& choice)
{
    return RunGensWizard<CGensTextFormTemplateDlg, CGensTextFormTemplate>(pParent, pReg, tmpl, bForForm, choice,
                                                                          &RunStyledTextFormTemplateWizard);
}

/*
 * Builds new text forms from a template. The constructor stores one layout as the saved text of a
 * form, CreateChoice reads a layout back to preset the wizard's choice, and CreateForm fills the
 * form from layout and choice.
 */
#include "forms/TextFormTemplate.h"

IMPLEMENT_DYNAMIC(CTextFormTemplate, CFormTemplate)

CTextFormTemplate::CTextFormTemplate(int nNumber, LPCTSTR pszName, LPCTSTR pszTitle) : CFormTemplate(nNumber, pszName)
{
    m_strWizardTitlePattern = "%sWizard";
    CTextForm form;
    form.m_data.m_strTitle = pszTitle ? pszTitle : "";
    AddLayout("Fixed", form.SaveToString(), -1, 1, 1);
}

std::unique_ptr<CFormTemplateData> CTextFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto choice = std::make_unique<CTextFormTemplateData>();
    choice->m_strLayout = layout.IsEmpty() ? m_data.m_strLayout : layout;
    choice->m_nStyle = nStyle >= 0 ? nStyle : m_data.m_nStyle;
    // Templates that build their layouts on first use do it here.
    const_cast<CTextFormTemplate*>(this)->CallSetUpIfNoLayouts();
    CTextForm form;
    // A layout text that does not read leaves the choice with the defaults: no title and lines of
    // 80 characters.
    if (form.LoadFromString(GetLayoutText(choice->m_strLayout)))
        choice->m_formData = form.m_data;
    return choice;
}

void CTextFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                          const CString& param)
{
    if (const auto* pText = dynamic_cast<const CTextFormTemplateData*>(&choice))
        CreateForm(dwFlags, pReg, form, *pText, param);
}

void CTextFormTemplate::CreateForm(DWORD dwFlags, CReg* pReg, CForm& form, const CTextFormTemplateData& choice,
                                   const CString& param)
{
    // The layout goes first because reading it also fills m_data; in the other order it would
    // overwrite what the choice holds.
    CreateFormFromLayout(dwFlags, pReg, form, choice, param);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    if (auto* pText = dynamic_cast<CTextForm*>(&form))
        pText->m_data = choice.m_formData;
}

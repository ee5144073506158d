// The template that makes text forms: one layout, "Fixed" (a text form with the template's
// title and an empty text), and a wizard ("Configure Form") that chooses the printed title and
// the maximum line length. The record kinds' own text templates derive from it and add their
// layouts and wizards.
#pragma once

#include "forms/TextForm.h"

// The choice of a text form template's wizard: the layout, and the title, maximum line length
// and file kind the new form gets.
class CTextFormTemplateData : public CFormTemplateData {
public:
    CTextFormData m_formData;
};

class CTextFormTemplate : public CFormTemplate {
    DECLARE_DYNAMIC(CTextFormTemplate)
public:
    // The blank text form template's number.
    static constexpr int kBlankTemplateNumber = 103;

    CTextFormTemplate(int nNumber, LPCTSTR pszName, LPCTSTR pszTitle = nullptr);

    int GetFormType() const override { return FORMTYPE_TEXT; }
    std::unique_ptr<CForm> CreateFormObject() const override { return std::make_unique<CTextForm>(); }
    // Starts from the chosen layout's title, line length and file kind.
    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // A text form template's choice makes the form (CreateForm); any other leaves it alone.
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;

    // The chosen layout's text read into the form, then (unless only the number is wanted) the
    // choice's title, maximum line length and file kind.
    void CreateForm(DWORD dwFlags, CReg* pReg, CForm& form, const CTextFormTemplateData& choice, const CString& param);
};

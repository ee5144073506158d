// The base of the templates that make HTML forms: one layout, "Fixed" (an empty HTML form),
// and the plain wizard ("Configure Form", dialog 562) that only chooses a style. The HTML
// pedigree template derives from it and writes the page itself.
#pragma once

#include "forms/HtmlForm.h"

class CHtmlFormTemplate : public CFormTemplate {
    DECLARE_DYNAMIC(CHtmlFormTemplate)
public:
    static constexpr int kWizardDialog = 562;

    CHtmlFormTemplate(int nFormKindNumber, LPCTSTR pszName);

    int GetFormType() const override { return FORMTYPE_HTML; }
    std::unique_ptr<CForm> CreateFormObject() const override { return std::make_unique<CHtmlForm>(); }
};

#pragma once
// The contact kind's printed documents: the envelope and address label templates, whose new
// forms hold one "Name & Address" box filled for the chosen style, and the registration of the
// contact's form templates with its schema in the kind's order. The texts and layouts' names
// come from the kind itself (records/contact/ContactForms.h).
#include "forms/DocFormTemplate.h"

class CEntConfig;

// The base of both: the "Name & Address" box of a new form gets the style's text, centred, in
// the template's text style ("Envelope" or "Label").
class CContactAddressDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CContactAddressDocFormTemplate)
public:
    static constexpr const char* kAddressBox = "Name & Address";

    explicit CContactAddressDocFormTemplate(bool bEnvelope);
    bool IsEnvelope() const { return m_bEnvelope; }
    // A form without the box (not one of the template's layouts) is left as it is.
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;

protected:
    // Registers a layout of the given boxes on the template's printer/paper configuration.
    void AddAddressLayout(LPCTSTR pszName, bool bWithLogo);

private:
    bool m_bEnvelope;
};

class CContactEnvelopeDocFormTemplate : public CContactAddressDocFormTemplate {
    DECLARE_DYNAMIC(CContactEnvelopeDocFormTemplate)
public:
    static constexpr int kFormKindNumber = 44;
    static constexpr int kWizardDialog = 522;  // IDD_CONTACT_ENVELOPE_TEMPLATE_WIZARD
    // "Name & Address" (the whole envelope) and "Name & Address & Logo" (the logo in the top left
    // 40 % by 15 %, the address below it over the rest).
    CContactEnvelopeDocFormTemplate();
};

class CContactLabelDocFormTemplate : public CContactAddressDocFormTemplate {
    DECLARE_DYNAMIC(CContactLabelDocFormTemplate)
public:
    static constexpr int kFormKindNumber = 45;
    // "Configure Form" with style and printer/paper only, the Record Details templates' wizard.
    static constexpr int kWizardDialog = 521;
    // The one layout "Fixed": the address over the whole label.
    CContactLabelDocFormTemplate();
};

// The contact kind's form templates and sample forms, in the kind's order: Record Details,
// label, envelope, letter, Custom Form, merge, the blank text template and the associated
// animals, with the sample forms' shown titles.
void RegisterContactFormTemplates(CEntConfig& config);
// The label and envelope templates with their sample forms and the titles "Sample Label" and
// "Sample Envelope".
void RegisterContactLabelTemplate(CEntConfig& config);
void RegisterContactEnvelopeTemplate(CEntConfig& config);

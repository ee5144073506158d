#pragma once
// The base of every template that makes document forms: the empty form, the wizard's choice
// (layout, style, the template's own settings and the form data the new form gets), making the
// form from that choice with the help text of label and envelope forms, and the one-box text
// layout that letters, labels and envelopes start from. The wizard dialog with its sample
// lives in forms/window/.
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/FormTemplate.h"

#include "forms/DocForm.h"
#include "forms/DocFormData.h"

#include <memory>

class CEntConfig;

// The wizard's choice of a document template: the layout and style of the base, the
// template's own settings and the page settings the new form receives.
class CDocFormTemplateChoice : public CFormTemplateData {
public:
    CDocFormData m_formData;
    // Null: the template's own settings.
    std::shared_ptr<CDocFormTemplateData> m_templateData;
};

// The wizard's dialog script (519: layout, style, printer/paper and a sample).
constexpr int DOC_FORM_TEMPLATE_WIZARD_DIALOG = 519;

class CDocFormTemplate : public CFormTemplate {
    DECLARE_DYNAMIC(CDocFormTemplate)
public:
    CDocFormTemplate() { InitWizard(); }
    CDocFormTemplate(int nFormKindNumber, LPCTSTR pszName) : CFormTemplate(nFormKindNumber, pszName) { InitWizard(); }

    int GetFormType() const override { return FORMTYPE_DOCUMENT; }
    std::unique_ptr<CForm> CreateFormObject() const override { return std::make_unique<CDocForm>(); }
    // The choice starts with the form data of the chosen layout.
    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // Makes the form from a document choice (CreateForm); a plain choice makes it from the
    // layout alone.
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;

    // The wizard's dialog script, title pattern and reserved value; run by every constructor.
    void InitWizard();
    // The chosen layout loaded into the form, then (unless only the number is wanted) the
    // wizard's form data, with the labels or envelope help where the configuration asks for
    // it, and the template's reserved value.
    void CreateForm(DWORD dwFlags, CReg* pReg, CDocForm& form, const CFormTemplateData& layoutChoice,
                    const CDocFormTemplateData& templateData, const CDocFormData& formData, const CString& param);
    // Registers a layout of one simple text box "Text" filling the printable page, spanning
    // pages and stretching; the name and markup have their terms expanded.
    void AddSimpleTextLayout(LPCTSTR pszLayoutName, LPCTSTR pszMarkup, LPCTSTR pszStyle, int nNumber,
                             LPCTSTR pszPrinterConfig);

    // The form data of a layout: those of its definition, or a reset form's when the name is
    // unknown or its text does not load.
    CDocFormData GetLayoutFormData(const CString& layoutName);
    // Adds the template to the record kind with one style per option set: a set offers the
    // listed layouts with a listing value when it is basic, else only the sample entries'
    // layouts; then gives each sample entry its shown name.
    void RegisterSampleForms(CEntConfig& config, const CArray<int, int>& optionSets, const CStringArray& optionNames,
                             const CArray<int, int>& basicMarks, const CArray<int, int>& sampleOptionSets,
                             const CStringArray& sampleLayouts, const CStringArray& sampleNames,
                             const CArray<int, int>& sampleTitleFlags);
    // What the wizard's sample shows: the layout's definition with the printer/paper
    // configuration replaced.
    CString BuildSampleDefinition(const CString& layoutName, const CString& printerConfig);

    CDocFormTemplateData m_templateData;
    int m_nWizardDialog = DOC_FORM_TEMPLATE_WIZARD_DIALOG;
    int m_reserved = 0;  // three-state, copied into every form made
};

// The help shown with forms made for the "Default-Labels" and "Default-Envelope"
// configurations (terms not yet expanded).
extern const char* const kLabelsFormHelp;
extern const char* const kEnvelopeFormHelp;

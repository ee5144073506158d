// The wizard of document form templates (dialog 519): the layout and style of every template,
// the printer/paper configuration the new form prints with, and a sample of the chosen layout
// on that paper. The sample window belongs to the form window (installed through
// DocFormSampleFactory); until it is installed the dialog says that the sample is not there.
#pragma once

#include "forms/DocFormTemplate.h"
#include "forms/window/FormTemplateDlgs.h"

#include <functional>
#include <memory>

class CRegDoc;

// A window that shows a form from its definition, without a record.
class CDocFormSample {
public:
    virtual ~CDocFormSample() = default;
    virtual void ShowDefinition(const CString& definition) = 0;
};
// Makes the sample in the rectangle of the dialog, with its id and the control that
// describes it; null when there is none.
using DocFormSampleFactoryFn =
    std::function<std::unique_ptr<CDocFormSample>(CWnd* pParent, const RECT& rect, UINT nId, CWnd* pDescription)>;
DocFormSampleFactoryFn& DocFormSampleFactory();

class CDocFormTemplateDlg : public CFormTemplateDlg {
public:
    CDocFormTemplateDlg(CReg* pReg, CDocFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                        CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The form data the new form receives (the choice's).
    CDocFormData& FormData();
    // The layout's form data become the wizard's, its configuration the combo's choice.
    void OnLayoutChanged();
    void RefreshSample();
    void FillPrinterConfigs(const CString& selected);
    CString GetSelectedPrinterConfig() const;
    // "Printer/Paper Configurations...": the list, then the combo refilled with its choice.
    void OnPrinterConfigs();

    CDocFormTemplate& m_docTemplate;
    CRegDoc* m_pDoc;
    BOOL m_bUpdating = FALSE;
    std::unique_ptr<CDocFormSample> m_pSample;
};

// Runs the wizard over the choice: TRUE after OK with the choice (a CDocFormTemplateChoice)
// filled.
bool RunDocFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                              std::unique_ptr<CFormTemplateData>& choice);

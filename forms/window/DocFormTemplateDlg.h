// The wizard of document form templates (dialog 519): the layout and style of every template,
// the printer/paper configuration the new form prints with, and a sample of the chosen layout
// on that paper; the same controls as a page, for templates whose wizard is a sheet. The
// sample is a form window in sample display, without a record; a test may put another in its
// place through DocFormSampleFactory.
#pragma once

#include "ui/MyPropertySheet.h"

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
// describes it; null when there is none. Empty: the form window's sample.
using DocFormSampleFactoryFn =
    std::function<std::unique_ptr<CDocFormSample>(CWnd* pParent, const RECT& rect, UINT nId, CWnd* pDescription)>;
DocFormSampleFactoryFn& DocFormSampleFactory();
// The form window's sample for the register's forms: the whole page scaled into the rectangle.
std::unique_ptr<CDocFormSample> CreateDocFormWndSample(CReg* pReg, CWnd* pParent, const RECT& rect, UINT nId,
                                                       CWnd* pDescription);

// The document controls of the wizard: printer/paper, its list and the sample, beside the
// layout and style controls of every template.
class CDocFormTemplateCtrls {
public:
    CDocFormTemplateCtrls(CFormTemplateCtrls& base, CDocFormTemplate& tmpl, CReg* pReg);

    // Before the owner's initialisation, and after it (the sample, drawn once).
    void BeforeInit(CWnd* pOwner);
    void AfterInit();
    void DoDataExchange(CDataExchange* pDX);
    // TRUE when the command was the controls'.
    BOOL OnCommand(UINT nId, UINT nCode);

    // The form data the new form receives (the choice's).
    CDocFormData& FormData();
    // The layout's form data become the wizard's, its configuration the combo's choice.
    void OnLayoutChanged();
    void RefreshSample();
    void FillPrinterConfigs(const CString& selected);
    CString GetSelectedPrinterConfig() const;
    // "Printer/Paper Configurations...": the list, then the combo refilled with its choice.
    void OnPrinterConfigs();

    CFormTemplateCtrls& m_base;
    CDocFormTemplate& m_template;
    CReg* m_pReg;
    CRegDoc* m_pDoc;
    CWnd* m_pOwner = nullptr;
    BOOL m_bUpdating = FALSE;
    std::unique_ptr<CDocFormSample> m_pSample;
};

class CDocFormTemplateDlg : public CFormTemplateDlg {
public:
    CDocFormTemplateDlg(CReg* pReg, CDocFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                        CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CDocFormTemplateCtrls m_docCtrls;
};

// The same controls as a page of a wizard sheet; the page's script holds them with the ids of
// dialog 519.
class CDocFormTemplatePage : public CMyPropertyPage {
public:
    CDocFormTemplatePage(UINT nIDTemplate, CReg* pReg, CDocFormTemplate& tmpl, const CString& layout, int nStyle,
                         BOOL bForForm);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    BOOL m_bForForm;
    CFormTemplateCtrls m_ctrls;
    CDocFormTemplateCtrls m_docCtrls;
};

// A wizard sheet that remembers its template page, whose choice makes the form.
class CDocFormTemplateSheet : public CMyPropertySheet {
public:
    CDocFormTemplateSheet(LPCTSTR caption, CWnd* pParent = nullptr) : CMyPropertySheet(nullptr, caption, pParent) {}
    void AddTemplatePage(CDocFormTemplatePage* pPage)
    {
        m_pTemplatePage = pPage;
        AddPage(pPage);
    }
    CDocFormTemplatePage* GetTemplatePage() const { return m_pTemplatePage; }

private:
    CDocFormTemplatePage* m_pTemplatePage = nullptr;
};

// Runs the wizard over the choice: TRUE after OK with the choice (a CDocFormTemplateChoice)
// filled.
bool RunDocFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                              std::unique_ptr<CFormTemplateData>& choice);

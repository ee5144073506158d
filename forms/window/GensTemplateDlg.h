#pragma once
// The wizard of generation-based document templates: the document templates' wizard with the
// number of generations, which the choice carries into the form's generations text.
#include "forms/MiscFormTemplates.h"
#include "forms/window/DocFormTemplateDlg.h"

class CGensDocFormTemplateDlg : public CDocFormTemplateDlg {
public:
    CGensDocFormTemplateDlg(CReg* pReg, CGensDocFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                            CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The wizard's copy of the template's generations data.
    CGensDocFormTemplateData m_gens;

private:
    CGensDocFormTemplate& m_gensTemplate;
};

bool RunGensDocFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice);

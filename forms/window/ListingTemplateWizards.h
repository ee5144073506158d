#pragma once
// The text wizard of the field-code templates (dialog 945): the text templates' wizard with the
// overall style and the printed title. The generation templates' wizard (GensTemplateDlg.h) adds
// the number of generations and its rows on the same dialog; without them the dialog closes up
// over their room. InstallListingTemplateWizards registers them for the templates' text classes;
// their document templates use the document templates' wizards.
#include "forms/MiscFormTemplates.h"
#include "forms/window/TextFormDlgs.h"

class CStyledTextFormTemplateDlg : public CTextFormTemplateDlg {
public:
    CStyledTextFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                               CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    // The generation templates' dialog shows the generations block; this one hides it.
    virtual BOOL HasGenerations() const { return FALSE; }
};

bool RunStyledTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                     std::unique_ptr<CFormTemplateData>& choice);

// The wizards for the text templates of breedings, associated animals, mating predictions and
// polygenic analyses, and of the generation templates (ancestors, descendants).
void InstallListingTemplateWizards();

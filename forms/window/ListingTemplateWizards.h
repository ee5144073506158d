#pragma once
// The text wizard of the field-code templates (dialog 945): the text templates' wizard with the
// overall style and, for generation templates, the number of generations, which the choice
// carries into the form's field code. InstallListingTemplateWizards registers it for the
// templates' text classes; their document templates use the document templates' wizards.
#include "forms/MiscFormTemplates.h"
#include "forms/window/TextFormDlgs.h"

class CStyledTextFormTemplateDlg : public CTextFormTemplateDlg {
public:
    // The generations range applies to a generation template's choice; others hide the row.
    CStyledTextFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                               int nMinGenerations, int nMaxGenerations, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The generation count of a generation template's choice; null for other templates.
    CGensTextFormTemplateData* Generations();

private:
    int m_nMinGenerations;
    int m_nMaxGenerations;
};

bool RunStyledTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                     std::unique_ptr<CFormTemplateData>& choice, int nMinGenerations = 1,
                                     int nMaxGenerations = 30);

// The wizard for the text templates of breedings, descendants (1-30 generations), associated
// animals, mating predictions and polygenic analyses.
void InstallListingTemplateWizards();

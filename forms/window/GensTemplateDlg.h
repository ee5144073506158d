#pragma once
// The wizards of the generation templates (the ancestor and descendant listings): the document
// templates' wizard, and the styled text templates' wizard, each with the generations block
// (the count in the template's range and the rows of the generations it takes in), whose count
// the choice carries into the form's generations text.
#include "forms/MiscFormTemplates.h"
#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/GenerationsCtrls.h"
#include "forms/window/ListingTemplateWizards.h"

class CGensDocFormTemplateDlg : public CDocFormTemplateDlg {
public:
    CGensDocFormTemplateDlg(CReg* pReg, CGensDocFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                            CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The wizard's copy of the template's generations data.
    CGensDocFormTemplateData m_gens;
    CGenerationsCtrls m_generations;
};

class CGensTextFormTemplateDlg : public CStyledTextFormTemplateDlg {
public:
    CGensTextFormTemplateDlg(CReg* pReg, CGensTextFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                             CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CGensTextFormTemplateData m_gens;
    CGenerationsCtrls m_generations;

protected:
    BOOL HasGenerations() const override { return TRUE; }
};

bool RunGensDocFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice);
bool RunGensTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                   std::unique_ptr<CFormTemplateData>& choice);

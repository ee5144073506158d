#pragma once
// The text pedigree template's wizard ("Configure Form", dialog 908): the overall style, the
// printed title, the number of generations, compact or importable, and the details of the
// heading and of each generation. After OK on an importable layout it offers to create the
// matching decoding format under a name the user gives.
#include "ui/controls/EllipsisTextButton.h"

#include "forms/TextPedigreeTemplate.h"
#include "forms/window/FormTemplateDlgs.h"
#include "forms/window/GenSizesAndStylesCtrls.h"

class CRegDoc;

class CAncTextFormTemplateDlg : public CFormTemplateDlg {
public:
    CAncTextFormTemplateDlg(CReg* pReg, CAncTextFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                            CWnd* pParent = nullptr);

    // The wizard, then (OK with "Importable") the decoding format's name; the wizard's result
    // whatever became of the format.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Reset Styles and a new overall style: the count typed (when valid) and the styles of
    // the overall style chosen.
    void ResetStyles();
    BOOL CanResetStyles() const;

    CAncTextFormTemplateData m_data;

private:
    int ChosenStyle() const;
    void ShowHeading();
    void UpdateCommands();

    CAncTextFormTemplate& m_template;
    CGenSizesAndStylesCtrls m_rows;
    CEllipsisTextButton m_heading;
};

// Asks for the name of the decoding format of an importable layout until the name is new or
// the user cancels, and stores the format in the database's text pedigree formats; TRUE when
// one was stored.
BOOL CreateTextPedigreeDecodingFormat(CWnd* pParent, CRegDoc* pDoc, const CAncTextFormTemplateData& data);

bool RunAncTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice);

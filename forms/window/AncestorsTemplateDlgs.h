#pragma once
// The wizard of generation-based text templates ("Configure Form": the overall style, the
// printed title and the number of generations), which the ancestor listings as text forms use;
// the listings as document forms take the generations wizard of document templates on their
// own dialog (944).
#include "forms/MiscFormTemplates.h"
#include "forms/window/FormTemplateDlgs.h"

class CGensTextFormTemplateDlg : public CFormTemplateDlg {
public:
    CGensTextFormTemplateDlg(CReg* pReg, CGensTextFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                             int nLowest, int nHighest, UINT nIDTemplate, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nLowest, m_nHighest;
};

// The text listings' wizard: TRUE after OK with the choice filled.
bool RunAncestorsTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                        std::unique_ptr<CFormTemplateData>& choice);

// The wizards of the listing, text pedigree and circular pedigree templates, for the form
// framework (InstallFormWindows calls it).
void InstallPedigreeTemplateWizards();

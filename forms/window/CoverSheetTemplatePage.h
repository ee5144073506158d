#pragma once
// The Pedigree Cover Sheet template's "Details" wizard page: the description of the details
// style the cover prints, "Change" to pick its options and "Reset" back to the overall style's
// defaults.
#include "ui/MyPropertySheet.h"
#include "ui/controls/EllipsisTextButton.h"

#include "forms/CoverSheetTemplate.h"

// The document templates' wizard (layout, style, printer/paper), then the Details page for the
// chosen style; the choice carries the details style into the form made. TRUE after OK on both.
bool RunCoverSheetTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                 std::unique_ptr<CFormTemplateData>& choice);

class CCoverSheetDocFormTemplatePage;
// How the Details page runs (modally in a sheet of the wizard's title); tests replace it.
extern INT_PTR (*g_runCoverSheetDetailsPage)(CCoverSheetDocFormTemplatePage& page, CWnd* pParent, const CString& title);

class CCoverSheetDocFormTemplatePage : public CMyPropertyPage {
public:
    // A copy of the template's data, its style reset for the overall style.
    CCoverSheetDocFormTemplatePage(const CCoverSheetDocFormTemplate& tmpl, int nStyle);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Another overall style: the details start again from its defaults.
    void SetStyleNumber(int nStyle);
    void ResetStyle();

    CCoverSheetDocFormTemplateData m_data;
    int m_nStyle;

private:
    void ShowDescription();

    const CCoverSheetDocFormTemplate& m_template;
    CEllipsisTextButton m_description;
};

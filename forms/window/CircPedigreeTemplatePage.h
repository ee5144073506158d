#pragma once
// The circular pedigree template's "Details" wizard page (dialog 933): the chart's generations,
// ring and centre sizes, styles, background colours and lines, and the heading's details
// style, with Reset Sizes and Reset Styles; and the template's wizard: the document templates'
// wizard, then this page.
#include "ui/MyPropertySheet.h"
#include "ui/controls/ColourButton.h"
#include "ui/controls/EllipsisTextButton.h"

#include "forms/CircPedigreeTemplate.h"
#include "forms/window/GenSizesAndStylesCtrls.h"

// TRUE after OK on both steps, with the choice carrying the page's settings.
bool RunCircAncTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                              std::unique_ptr<CFormTemplateData>& choice);

class CCircAncDocFormTemplatePage;
// How the Details page runs (modally in a sheet of the wizard's title); tests replace it.
extern INT_PTR (*g_runCircAncDetailsPage)(CCircAncDocFormTemplatePage& page, CWnd* pParent, const CString& title);

class CCircAncDocFormTemplatePage : public CMyPropertyPage {
public:
    // A copy of the template's settings, the styles reset for the overall style.
    CCircAncDocFormTemplatePage(const CCircAncDocFormTemplate& tmpl, int nStyle);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Another overall style on the first step: the styles start again from its defaults.
    void SetStyleNumber(int nStyle);
    // The count typed when it is 3 to 8, else the one held.
    void ResetSizes();
    void ResetStyles();

    CCircAncDocFormTemplateData m_data;
    int m_nStyle;
    CGenSizesAndStylesCtrls m_ctrls;

private:
    void ShowHeading();
    void ShowCentre();

    const CCircAncDocFormTemplate& m_template;
    CEllipsisTextButton m_heading;
    CEllipsisTextButton m_centre;
    CColourButton m_lineColour;
};

#pragma once
// The rectangular pedigree template's "Details" wizard page: the chart's generations, widths,
// styles, colours and lines as on the box's page (without a generation's own text), the style
// of the form's main details ("Heading Details:"), and Reset Widths and Reset Styles for the
// overall style the wizard's first page chose.
#include "ui/MyPropertySheet.h"
#include "ui/controls/ColourButton.h"
#include "ui/controls/EllipsisTextButton.h"
#include "ui/controls/MyListBox.h"

#include "forms/RectAncDocFormTemplate.h"
#include "forms/window/GenSizesAndStylesCtrls.h"

class CRectAncDocFormTemplatePage;

// The wizard of rectangular pedigree templates: the document templates' wizard (layout, style,
// printer/paper), then the "Details" page for the chosen style; the choice carries the
// details into the form made. TRUE after OK on both.
bool RunRectAncTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                              std::unique_ptr<CFormTemplateData>& choice);
// How the Details page runs (modally in a sheet of the wizard's title); tests replace it.
extern INT_PTR (*g_runRectAncDetailsPage)(CRectAncDocFormTemplatePage& page, CWnd* pParent, const CString& title);

class CRectAncDocFormTemplatePage : public CMyPropertyPage {
public:
    // A copy of the template's settings, its styles reset for the overall style.
    CRectAncDocFormTemplatePage(const CRectAncDocFormTemplate& tmpl, int nOverallStyle);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The first page chose another overall style: every style follows it.
    void SetOverallStyle(int nOverallStyle);
    BOOL CanReset() const;
    void ResetStyles();
    void ResetWidths();

    CRectAncDocFormTemplateData m_data;
    int m_nOverallStyle;
    CGenSizesAndStylesCtrls m_ctrls;

private:
    void ShowHeading();
    void UpdateCommands();

    const CRectAncDocFormTemplate& m_template;
    CMyComboBox m_grid;
    CColourButton m_lineColour;
    CEllipsisTextButton m_heading;
};

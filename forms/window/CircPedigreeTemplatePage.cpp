/*
 * Runs the circular pedigree template's wizard in two steps and implements the page shown as the
 * second. The page works on its own copy of the template's data: DoDataExchange moves that copy to
 * and from the controls, OnCommand sends button clicks to the style editor or the resets, and the
 * Show functions renew a description after a change. The wizard copies the data into the choice
 * after OK, so cancelling the page leaves the choice's details as they were. The page refers back
 * to the template for its defaults, so the template must outlive it.
 */
#include "forms/window/CircPedigreeTemplatePage.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/PedigreeTemplateDialogs.h"

#include "foundation/ColourText.h"
#include "foundation/Terms.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "forms/window/DocFormTemplateDlg.h"

namespace {

constexpr LPCTSTR kHeadingHint = "These are the details that are shown in the ~centre~ of the pedigree - i.e. for the "
                                 "~animal~ whose pedigree this is.";

INT_PTR RunDetailsPageModal(CCircAncDocFormTemplatePage& page, CWnd* pParent, const CString& title)
{
    CMyPropertySheet sheet(pParent, title);
    sheet.AddPage(&page);
    return sheet.DoModal();
}

}  // namespace

INT_PTR(*g_runCircAncDetailsPage)
(CCircAncDocFormTemplatePage& page, CWnd* pParent, const CString& title) = &RunDetailsPageModal;

bool RunCircAncTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                              std::unique_ptr<CFormTemplateData>& choice)
{
    // The page needs the style picked in this step, so the order is fixed. False can also be
    // returned after this step has succeeded, so callers must go by the result and not by whether
    // choice is set.
    if (!RunDocFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice))
        return false;
    auto* pTemplate = dynamic_cast<CCircAncDocFormTemplate*>(&tmpl);
    auto* pChoice = dynamic_cast<CCircAncDocFormTemplateChoice*>(choice.get());
    // A template or choice of another kind has no circular details to ask for; the first step's OK
    // then stands as the result.
    if (!pTemplate || !pChoice)
        return true;
    // A negative style means none was picked: -1 becomes DEFAULT_OVERALL_STYLE, while 0 and above
    // pass through unchanged.
    const int style = pChoice->m_nStyle >= 0 ? pChoice->m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE;
    CCircAncDocFormTemplatePage page(*pTemplate, style);
    if (g_runCircAncDetailsPage(page, pParent, tmpl.GetWizardTitle(bForForm)) != IDOK)
        return false;
    pChoice->m_details = page.m_data;
    return true;
}

CCircAncDocFormTemplatePage::CCircAncDocFormTemplatePage(const CCircAncDocFormTemplate& tmpl, int nStyle)
    : CMyPropertyPage(IDD_CIRC_ANC_TEMPLATE_DETAILS), m_data(tmpl.m_circData), m_nStyle(nStyle),
      m_ctrls(CGenSizesAndStylesCtrls::GSS_GENDER | CGenSizesAndStylesCtrls::GSS_EXTRA_WIDTH, CIRCANC_MIN_GENERATIONS,
              CIRCANC_MAX_GENERATIONS, "size", "sizes"),
      m_template(tmpl)
{
    // The styles are set here too, so that m_data can be used before the page has a window.
    m_template.ResetStyles(m_data, 0, m_nStyle);
}

BOOL CCircAncDocFormTemplatePage::OnInitDialog()
{
    // m_nStyle is public and may have changed since construction, so the styles are set again from
    // its present value.
    m_template.ResetStyles(m_data, 0, m_nStyle);
    // The base call runs the first DoDataExchange, which already uses m_ctrls, so BeginInit has to
    // come before it and EndInit after the controls are filled.
    m_ctrls.BeginInit(this);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    m_ctrls.EndInit();
    return result;
}

void CCircAncDocFormTemplatePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    CCircAncBoxData& settings = m_data.m_settings;
    m_ctrls.ExchangeColours(pDX, settings);
    // DoDataExchange runs on each load and save, but a button may be attached to its control just
    // once; its window handle tells whether that has happened.
    for (auto [id, button] :
         {std::pair{IDC_CIRC_ANC_TEMPLATE_HEADING_TEXT, &m_heading}, std::pair{IDC_CIRC_ANC_CENTRE_STYLE, &m_centre}})
        if (!button->GetSafeHwnd()) {
            DDX_MyControl(pDX, id, *button);
            button->SetTextFormat(0x8820);  // left, one line, centred, ellipsis
            button->SetShowFocus(FALSE);
        }
    DDX_ColourButton(pDX, IDC_CIRC_ANC_LINE_COLOUR, m_lineColour,
                     ExpandTerms("This is the ~colour~ of the lines within the ancestors."), AutoColourName);
    DDX_Colour(pDX, IDC_CIRC_ANC_LINE_COLOUR, settings.m_crLine);
    DDX_Measurement(pDX, IDC_CIRC_ANC_THICKNESS, settings.m_thickness, DDXMEAS_STRICT | DDXMEAS_NONNEGATIVE);
    if (!pDX->m_bSaveAndValidate) {
        ShowHeading();
        ShowCentre();
        for (int id : {IDC_CIRC_ANC_TEMPLATE_HEADING, IDC_CIRC_ANC_CENTRE_CHANGE})
            if (CWnd* pChange = GetDlgItem(id))
                pChange->EnableWindow(HasGenStyleEditor());
    }
}

BOOL CCircAncDocFormTemplatePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // The generation controls see each command first, and what they handle goes no further.
    if (m_ctrls.OnCommand(id, code))
        return TRUE;
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_CIRC_ANC_TEMPLATE_HEADING:
            if (EditGenStyle(this, m_data.m_heading, m_template.GetStyleKind(), ExpandTerms(kHeadingHint)))
                ShowHeading();
            return TRUE;
        case IDC_CIRC_ANC_CENTRE_CHANGE:
            if (EditGenStyle(this, m_data.m_settings.m_centreStyle, 2, ExpandTerms(kHeadingHint)))
                ShowCentre();
            return TRUE;
        case IDC_CIRC_ANC_TEMPLATE_RESET_SIZES:
            ResetSizes();
            return TRUE;
        case IDC_CIRC_ANC_TEMPLATE_RESET_STYLES:
            ResetStyles();
            return TRUE;
        default:
            break;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

void CCircAncDocFormTemplatePage::SetStyleNumber(int nStyle)
{
    // The number is stored first because ResetStyles reads it.
    m_nStyle = nStyle;
    ResetStyles();
}

void CCircAncDocFormTemplatePage::ResetSizes()
{
    // With 6 typed the sizes are reset for 6 generations; with 12 typed, outside 3 to 8, for the
    // number held in the settings. The data is reset even when there is no window to show it.
    CCircAncDocFormTemplate::ResetSizes(m_data, m_ctrls.GenerationsOr(m_data.m_settings.GetGenerations()));
    if (!GetSafeHwnd())
        return;
    m_ctrls.ShowWidths(m_data.m_settings);
    if (CWnd* pCentre = GetDlgItem(IDC_CIRC_ANC_CENTRE_SIZE))
        pCentre->SetWindowText(m_data.m_settings.m_extraWidth.ToString());
}

void CCircAncDocFormTemplatePage::ResetStyles()
{
    // Without a window there is no typed count to read, so 0 is passed, as in the constructor.
    const int n = GetSafeHwnd() ? m_ctrls.GenerationsOr(m_data.m_settings.GetGenerations()) : 0;
    m_template.ResetStyles(m_data, n, m_nStyle);
    if (!GetSafeHwnd())
        return;
    m_ctrls.ShowStyles(m_data.m_settings);
    ShowHeading();
    ShowCentre();
}

void CCircAncDocFormTemplatePage::ShowHeading()
{
    // Before the first DoDataExchange the button has no window and the call does nothing; that
    // exchange then shows the text.
    if (m_heading.GetSafeHwnd()) {
        m_heading.SetWindowText(DescribeGenStyle(m_data.m_heading, m_template.GetStyleKind()));
        m_heading.Invalidate();
    }
}

void CCircAncDocFormTemplatePage::ShowCentre()
{
    if (m_centre.GetSafeHwnd()) {
        // The 2 must match the style kind given to EditGenStyle for the centre, or the description
        // would be made for another kind than the one edited.
        m_centre.SetWindowText(DescribeGenStyle(m_data.m_settings.m_centreStyle, 2));
        m_centre.Invalidate();
    }
}

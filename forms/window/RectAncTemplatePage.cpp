/*
 * Runs the document template wizard and then, for a rectangular pedigree template, one more page
 * for the chart's details. The page works on its own copy of the template's data, with styles
 * reset for the overall style chosen in the first wizard. Its commands change that copy and then
 * refresh the controls. On OK the copy is stored in the choice, from which the form is made; the
 * template is only read by the page.
 */
#include "forms/window/RectAncTemplatePage.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/AncestorCharts.h"

#include "foundation/Terms.h"

#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"

#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/RectAncBoxPage.h"

namespace {

// The sheet lives only for this call, but the page belongs to the caller, so its m_data can still
// be read after the sheet has closed.
INT_PTR RunDetailsPageModal(CRectAncDocFormTemplatePage& page, CWnd* pParent, const CString& title)
{
    CMyPropertySheet sheet(pParent, title);
    sheet.AddPage(&page);
    return sheet.DoModal();
}

}  // namespace

// A replacement must return IDOK for the page's data to be taken; any other result makes the
// wizard return false.
INT_PTR(*g_runRectAncDetailsPage)
(CRectAncDocFormTemplatePage& page, CWnd* pParent, const CString& title) = &RunDetailsPageModal;

bool RunRectAncTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                              std::unique_ptr<CFormTemplateData>& choice)
{
    if (!RunDocFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice))
        return false;
    auto* pTemplate = dynamic_cast<CRectAncDocFormTemplate*>(&tmpl);
    auto* pChoice = dynamic_cast<CRectAncDocFormTemplateChoice*>(choice.get());
    // For a template or choice of another type there are no details to ask for, so the first
    // wizard's result stands.
    if (!pTemplate || !pChoice)
        return true;
    // A negative style means that none was chosen, so -1 leads to the default overall style.
    const int style = pChoice->m_nStyle >= 0 ? pChoice->m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE;
    CRectAncDocFormTemplatePage page(*pTemplate, style);
    if (g_runRectAncDetailsPage(page, pParent, tmpl.GetWizardTitle(bForForm)) != IDOK)
        return false;
    pChoice->m_details = page.m_data;
    return true;
}

// m_template is a reference, so the template must outlive the page. m_data is a copy, which the
// resets and controls can change freely.
CRectAncDocFormTemplatePage::CRectAncDocFormTemplatePage(const CRectAncDocFormTemplate& tmpl, int nOverallStyle)
    : CMyPropertyPage(IDD_RECT_ANC_TEMPLATE_DETAILS), m_data(tmpl.m_ancData), m_nOverallStyle(nOverallStyle),
      m_ctrls(CGenSizesAndStylesCtrls::GSS_GENDER | CGenSizesAndStylesCtrls::GSS_TITLES, RECTANC_MIN_GENERATIONS,
              RECTANC_MAX_GENERATIONS, "width", "widths"),
      m_template(tmpl)
{
    m_template.ResetStyles(m_data, m_nOverallStyle);
}

BOOL CRectAncDocFormTemplatePage::OnInitDialog()
{
    m_template.ResetStyles(m_data, m_nOverallStyle);
    // The base class's OnInitDialog loads the controls, so it runs between BeginInit and EndInit.
    // UpdateCommands comes last because it parses the generations from the filled controls.
    m_ctrls.BeginInit(this);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    m_ctrls.EndInit();
    UpdateCommands();
    return result;
}

void CRectAncDocFormTemplatePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_ctrls.ExchangeColours(pDX, m_data.m_settings);
    ExchangeRectAncChartCtrls(pDX, m_data.m_settings, m_grid, m_lineColour);
    // The exchange runs on every load and save, but a control can be attached to its window object
    // only once.
    if (!m_heading.GetSafeHwnd()) {
        DDX_MyControl(pDX, IDC_RECT_ANC_HEADING_TEXT, m_heading);
        m_heading.SetTextFormat(0x8820);
        m_heading.SetShowFocus(FALSE);
    }
    if (!pDX->m_bSaveAndValidate) {
        ShowHeading();
        if (CWnd* change = GetDlgItem(IDC_RECT_ANC_HEADING))
            change->EnableWindow(HasGenStyleEditor());
    }
}

void CRectAncDocFormTemplatePage::ShowHeading()
{
    if (m_heading.GetSafeHwnd()) {
        m_heading.SetWindowText(DescribeGenStyle(m_data.m_mainDetails, m_template.GetTemplateType()));
        m_heading.Invalidate();
    }
}

BOOL CRectAncDocFormTemplatePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // The generation controls see each command first. When the generations field changes, the
    // reset buttons are updated too, since they depend on whether its content can be parsed.
    if (m_ctrls.OnCommand(id, code)) {
        if (id == IDC_GSS_GENERATIONS)
            UpdateCommands();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (id == IDC_RECT_ANC_HEADING) {
            if (EditGenStyle(this, m_data.m_mainDetails, m_template.GetTemplateType(),
                             "These are the main details that will be displayed."))
                ShowHeading();
            return TRUE;
        }
        if (id == IDC_RECT_ANC_TEMPLATE_RESET_STYLES && CanReset()) {
            ResetStyles();
            return TRUE;
        }
        if (id == IDC_RECT_ANC_TEMPLATE_RESET_WIDTHS && CanReset()) {
            ResetWidths();
            return TRUE;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

// Every style is reset, including ones the user changed one by one. Before the window exists only
// the data changes, and OnInitDialog shows it later.
void CRectAncDocFormTemplatePage::SetOverallStyle(int nOverallStyle)
{
    m_nOverallStyle = nOverallStyle;
    m_template.ResetStyles(m_data, m_nOverallStyle);
    if (GetSafeHwnd()) {
        m_ctrls.ShowStyles(m_data.m_settings);
        ShowHeading();
    }
}

BOOL CRectAncDocFormTemplatePage::CanReset() const
{
    // Only the success of the parse matters here; the number itself is thrown away.
    int n = 0;
    return m_ctrls.ParseGenerations(n);
}

void CRectAncDocFormTemplatePage::UpdateCommands()
{
    const BOOL on = CanReset();
    for (int id : {IDC_RECT_ANC_TEMPLATE_RESET_STYLES, IDC_RECT_ANC_TEMPLATE_RESET_WIDTHS})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(on);
}

void CRectAncDocFormTemplatePage::ResetStyles()
{
    // Uses the number typed in the field, which may not have reached m_data yet. If 4 is stored
    // and 6 typed, 6 is stored before the styles are reset. The heading is refreshed too, as its
    // style belongs to the same data.
    int n = m_data.m_settings.GetGenerations();
    m_ctrls.ParseGenerations(n);
    m_data.m_settings.m_nGenerations = n;
    m_template.ResetStyles(m_data, m_nOverallStyle);
    m_ctrls.ShowStyles(m_data.m_settings);
    ShowHeading();
}

void CRectAncDocFormTemplatePage::ResetWidths()
{
    // Takes the typed count in the same way, but changes only widths, so the heading needs no
    // refresh.
    int n = m_data.m_settings.GetGenerations();
    m_ctrls.ParseGenerations(n);
    m_data.m_settings.m_nGenerations = n;
    m_data.m_settings.ResetWidths();
    m_ctrls.ShowWidths(m_data.m_settings);
}

/*
 * Asks for the settings of a cover sheet form in two steps: the shared document template wizard,
 * then one page for the style of the printed details. The page edits a copy of the template's
 * data; a change from the style editor or a reset goes into that copy first and is then shown by
 * ShowDescription. OK copies the data into the choice. The template is held by reference and
 * supplies the defaults and the style kind, so it must live as long as the page.
 */
#include "forms/window/CoverSheetTemplatePage.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/OtherTemplateDialogs.h"

#include "foundation/Terms.h"

#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"

#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/GenSizesAndStylesCtrls.h"

namespace {

INT_PTR RunDetailsPageModal(CCoverSheetDocFormTemplatePage& page, CWnd* pParent, const CString& title)
{
    CMyPropertySheet sheet(pParent, title);
    sheet.AddPage(&page);
    return sheet.DoModal();
}

}  // namespace

INT_PTR(*g_runCoverSheetDetailsPage)
(CCoverSheetDocFormTemplatePage& page, CWnd* pParent, const CString& title) = &RunDetailsPageModal;

bool RunCoverSheetTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                 std::unique_ptr<CFormTemplateData>& choice)
{
    // Cancelling here ends the wizard before the page is built, since the page starts from the
    // style chosen in this step.
    if (!RunDocFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice))
        return false;
    auto* pTemplate = dynamic_cast<CCoverSheetDocFormTemplate*>(&tmpl);
    auto* pChoice = dynamic_cast<CCoverSheetDocFormTemplateChoice*>(choice.get());
    // Both casts must succeed for the second step; otherwise the first step alone decides the
    // result.
    if (!pTemplate || !pChoice)
        return true;
    // Any negative number counts as no choice and gives kDefaultStyle; style 0 is a real choice
    // and is kept.
    const int style = pChoice->m_nStyle >= 0 ? pChoice->m_nStyle : CCoverSheetDocFormTemplate::kDefaultStyle;
    CCoverSheetDocFormTemplatePage page(*pTemplate, style);
    if (g_runCoverSheetDetailsPage(page, pParent, tmpl.GetWizardTitle(bForForm)) != IDOK)
        return false;
    pChoice->m_details = page.m_data;
    return true;
}

CCoverSheetDocFormTemplatePage::CCoverSheetDocFormTemplatePage(const CCoverSheetDocFormTemplate& tmpl, int nStyle)
    : CMyPropertyPage(IDD_COVER_SHEET_TEMPLATE_DETAILS), m_data(tmpl.m_coverData), m_nStyle(nStyle), m_template(tmpl)
{
    m_template.ResetStyle(m_data.m_style, m_nStyle);
}

BOOL CCoverSheetDocFormTemplatePage::OnInitDialog()
{
    // Repeats the constructor's reset, because m_nStyle can be changed from outside before the
    // page opens.
    m_template.ResetStyle(m_data.m_style, m_nStyle);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    return result;
}

void CCoverSheetDocFormTemplatePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // The control is attached on the first exchange only; later loads and saves find the handle
    // set and skip this.
    if (!m_description.GetSafeHwnd()) {
        DDX_MyControl(pDX, IDC_COVER_SHEET_DETAILS_TEXT, m_description);
        m_description.SetTextFormat(0x8820);  // word break, end ellipsis, no prefix
        m_description.SetShowFocus(FALSE);
    }
    if (!pDX->m_bSaveAndValidate) {
        ShowDescription();
        if (CWnd* change = GetDlgItem(IDC_COVER_SHEET_DETAILS_CHANGE))
            change->EnableWindow(HasGenStyleEditor());
    }
}

BOOL CCoverSheetDocFormTemplatePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Both buttons return TRUE, Change even when the editor was cancelled, so the base page does
    // not see these clicks.
    if (code == BN_CLICKED) {
        if (id == IDC_COVER_SHEET_DETAILS_CHANGE) {
            if (EditGenStyle(this, m_data.m_style, m_template.GetStyleKind(),
                             "These are the details that are shown on the pedigree cover sheet."))
                ShowDescription();
            return TRUE;
        }
        if (id == IDC_COVER_SHEET_RESET) {
            ResetStyle();
            return TRUE;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

void CCoverSheetDocFormTemplatePage::SetStyleNumber(int nStyle)
{
    // ResetStyle reads m_nStyle, so the new number has to be in place before the call.
    m_nStyle = nStyle;
    ResetStyle();
}

void CCoverSheetDocFormTemplatePage::ResetStyle()
{
    // Works with or without a window: the data is reset either way, and ShowDescription skips a
    // control that is not attached yet.
    m_template.ResetStyle(m_data.m_style, m_nStyle);
    ShowDescription();
}

void CCoverSheetDocFormTemplatePage::ShowDescription()
{
    if (m_description.GetSafeHwnd()) {
        m_description.SetWindowText(DescribeGenStyle(m_data.m_style, m_template.GetStyleKind()));
        m_description.Invalidate();
    }
}

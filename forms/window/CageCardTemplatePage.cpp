/*
 * Lets the user choose a cage card form template and then, on a second sheet, the style of the
 * details the card shows. The wizard runs the general template dialog first and opens the details
 * page only when template and choice are both of the cage card kind. The page edits its own copy
 * of the template's data, which goes into the choice after OK.
 */
#include "forms/window/CageCardTemplatePage.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/CageCardDialogs.h"

#include "foundation/Terms.h"

#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"

#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/GenSizesAndStylesCtrls.h"

namespace {

INT_PTR RunDetailsPageModal(CCageCardDocFormTemplatePage& page, CWnd* pParent, const CString& title)
{
    CMyPropertySheet sheet(pParent, title);
    sheet.AddPage(&page);
    return sheet.DoModal();
}

}  // namespace

// The wizard calls the details step through this pointer, so another function can stand in for the
// sheet. Whatever runs must return IDOK for the page's data to be taken.
INT_PTR(*g_runCageCardDetailsPage)
(CCageCardDocFormTemplatePage& page, CWnd* pParent, const CString& title) = &RunDetailsPageModal;

// False means that one of the two steps was cancelled. Cancelling the second does not clear
// choice, so callers must go by the result.
bool RunCageCardTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                               std::unique_ptr<CFormTemplateData>& choice)
{
    if (!RunDocFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice))
        return false;
    auto* pTemplate = dynamic_cast<CCageCardDocFormTemplate*>(&tmpl);
    auto* pChoice = dynamic_cast<CCageCardDocFormTemplateChoice*>(choice.get());
    // A null choice also ends here, as dynamic_cast passes null through; the first dialog's result
    // then stands alone.
    if (!pTemplate || !pChoice)
        return true;
    // A negative number falls back to the default: -1 gives kDefaultStyle, while 0 stays 0.
    const int style = pChoice->m_nStyle >= 0 ? pChoice->m_nStyle : CCageCardDocFormTemplate::kDefaultStyle;
    CCageCardDocFormTemplatePage page(*pTemplate, style);
    if (g_runCageCardDetailsPage(page, pParent, tmpl.GetWizardTitle(bForForm)) != IDOK)
        return false;
    pChoice->m_details = page.m_data;
    return true;
}

CCageCardDocFormTemplatePage::CCageCardDocFormTemplatePage(const CCageCardDocFormTemplate& tmpl, int nStyle)
    : CMyPropertyPage(IDD_CAGE_CARD_TEMPLATE_DETAILS), m_data(tmpl.m_cageData), m_nStyle(nStyle), m_template(tmpl)
{
    m_template.ResetStyle(m_data.m_style, m_nStyle);
}

BOOL CCageCardDocFormTemplatePage::OnInitDialog()
{
    // Comes before the base call, whose data exchange already shows the description made from this
    // style.
    m_template.ResetStyle(m_data.m_style, m_nStyle);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    return result;
}

void CCageCardDocFormTemplatePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // The exchange runs again with every UpdateData, but the control may be attached only once.
    if (!m_description.GetSafeHwnd()) {
        DDX_MyControl(pDX, IDC_CAGE_CARD_DETAILS_TEXT, m_description);
        m_description.SetTextFormat(0x8820);  // word break, end ellipsis, no prefix
        m_description.SetShowFocus(FALSE);
    }
    if (!pDX->m_bSaveAndValidate) {
        ShowDescription();
        if (CWnd* change = GetDlgItem(IDC_CAGE_CARD_DETAILS_CHANGE))
            change->EnableWindow(HasGenStyleEditor());
    }
}

BOOL CCageCardDocFormTemplatePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        if (id == IDC_CAGE_CARD_DETAILS_CHANGE) {
            if (EditGenStyle(this, m_data.m_style, m_template.GetStyleKind(),
                             "These are the details that will be displayed."))
                ShowDescription();
            return TRUE;
        }
        if (id == IDC_CAGE_CARD_RESET) {
            ResetStyle();
            return TRUE;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

// A style edited by hand is lost here, since the reset starts again from the number.
void CCageCardDocFormTemplatePage::SetStyleNumber(int nStyle)
{
    m_nStyle = nStyle;
    ResetStyle();
}

void CCageCardDocFormTemplatePage::ResetStyle()
{
    m_template.ResetStyle(m_data.m_style, m_nStyle);
    ShowDescription();
}

void CCageCardDocFormTemplatePage::ShowDescription()
{
    // Without a window there is nothing to update; the first loading exchange shows the text
    // later.
    if (m_description.GetSafeHwnd()) {
        m_description.SetWindowText(DescribeGenStyle(m_data.m_style, m_template.GetStyleKind()));
        m_description.Invalidate();
    }
}

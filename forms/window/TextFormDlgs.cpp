/*
 * Backs the dialogs that edit a text form's title, text and maximum line length, and registers two
 * callbacks through which the rest of the program opens them. Values move between the controls and
 * a form or template data object in DoDataExchange, and the callbacks hand the result back only
 * when the dialog ends with IDOK. The wizard, as a dialog or as a sheet's page, edits the form
 * data inside the choice object that m_ctrls holds, so moving that object out takes the edits
 * along.
 */
#include "forms/window/TextFormDlgs.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/FormsDialogs.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "foundation/TextUtil.h"

#include "ui/MyDDX.h"

#include "forms/window/FormServices.h"

namespace {
// The maximum line length with its spin button, 0 to 1024.
void ExchangeMaxLineLength(CWnd* pDlg, CDataExchange* pDX, int& value)
{
    // A dialog template without this field skips the exchange, and the value stays as it was.
    if (!pDlg->GetDlgItem(IDC_TEXT_FORM_MAX_LINE))
        return;
    // The range is set only while the controls are being filled. The spin button may be absent
    // even where the field exists.
    if (!pDX->m_bSaveAndValidate)
        if (auto* pSpin = static_cast<CSpinButtonCtrl*>(pDlg->GetDlgItem(IDC_TEXT_FORM_MAX_LINE_SPIN)))
            pSpin->SetRange32(0, CTextFormData::kMaxLineLengthLimit);
    DDX_IntRange(pDX, IDC_TEXT_FORM_MAX_LINE, value, 0, CTextFormData::kMaxLineLengthLimit, DDXINT_REQUIRED);
}
// The longest title the dialogs accept.
constexpr int kMaxTitleLength = 32767;
}  // namespace

// ---- Properties ---------------------------------------------------------------------------------

CTextFormPropertiesDlg::CTextFormPropertiesDlg(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm,
                                               const CTextForm& form)
    : CFormPropertiesDlg(pReg, &m_form, IDD_TEXT_FORM_PROPERTIES, pParent, bForForm), m_form(form),
      m_strCaption(caption)
{
    m_textEdit.m_lpszEditorTitle = "Edit Text";
}

BOOL CTextFormPropertiesDlg::OnInitDialog()
{
    const BOOL bResult = CFormPropertiesDlg::OnInitDialog();
    // With no caption given, the title stays as the base class left it.
    if (!m_strCaption.IsEmpty()) {
        CString caption;
        caption.Format("%s", LPCTSTR(m_strCaption));
        SetWindowText(caption);
    }
    // The text lines up as it will on paper.
    m_fixedFont.CreatePointFont(90, "Courier New");
    // The edit control does not own its font, so m_fixedFont is a member and lives as long as the
    // dialog. 90 is in tenths of a point, which makes 9 points.
    m_textEdit.SetFont(&m_fixedFont);
    // This limits what the user can type or paste. Text put in by the program is not cut to it.
    m_textEdit.SetLimitText(UINT(GetMaxEditTextLength()));
    return bResult;
}

void CTextFormPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormPropertiesDlg::DoDataExchange(pDX);
    // The first exchange attaches m_textEdit, which OnInitDialog then uses once the base call has
    // returned.
    DDX_Control(pDX, IDC_TEXT_FORM_TEXT, m_textEdit);
    DDX_Text(pDX, IDC_TEXT_FORM_TITLE, m_form.m_data.m_strTitle);
    // The check directly follows its own field's exchange, because a failed check returns the
    // focus to the control exchanged last.
    DDV_TextLength(pDX, IDC_TEXT_FORM_TITLE, m_form.m_data.m_strTitle, 0, kMaxTitleLength);
    DDX_Text(pDX, IDC_TEXT_FORM_TEXT, m_form.m_strText);
    ExchangeMaxLineLength(this, pDX, m_form.m_data.m_nMaxLineLength);
}

// ---- Template wizard ------------------------------------------------------------------------------

CTextFormTemplateDlg::CTextFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout, BOOL bForForm,
                                           CWnd* pParent, UINT nIDTemplate, int nStyle)
    : CFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent, nIDTemplate ? nIDTemplate : IDD_TEXT_FORM_WIZARD)
{
    SetCaption(tmpl.GetWizardTitle(bForForm));
}

CTextFormData& CTextFormTemplateDlg::FormData()
{
    // The cast gives null both for missing data and for data of another type. The controls then
    // exchange with m_fallback, which is not part of the choice that is handed over.
    auto* pData = dynamic_cast<CTextFormTemplateData*>(m_ctrls.m_pData.get());
    return pData ? pData->m_formData : m_fallback;
}

BOOL CTextFormTemplateDlg::OnInitDialog()
{
    const BOOL bResult = CFormTemplateDlg::OnInitDialog();
    // Set after the base initialisation, so this title is the one that stays.
    SetWindowText(m_ctrls.m_template.GetWizardTitle(m_bForForm));
    return bResult;
}

void CTextFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormTemplateDlg::DoDataExchange(pDX);
    CTextFormData& data = FormData();
    DDX_Text(pDX, IDC_TEXT_FORM_TITLE, data.m_strTitle);
    DDV_TextLength(pDX, IDC_TEXT_FORM_TITLE, data.m_strTitle, 0, kMaxTitleLength);
    ExchangeMaxLineLength(this, pDX, data.m_nMaxLineLength);
}

// ---- Template wizard as a sheet --------------------------------------------------------------------

CTextFormTemplatePage::CTextFormTemplatePage(CReg* pReg, CFormTemplate& tmpl, const CString& layout, BOOL bForForm,
                                             UINT nIDTemplate)
    : CMyPropertyPage(nIDTemplate), m_bForForm(bForForm), m_ctrls(pReg, tmpl, layout, -1, bForForm)
{}

CTextFormData& CTextFormTemplatePage::FormData()
{
    auto* pData = dynamic_cast<CTextFormTemplateData*>(m_ctrls.m_pData.get());
    return pData ? pData->m_formData : m_fallback;
}

BOOL CTextFormTemplatePage::OnInitDialog()
{
    // The base OnInitDialog runs a data exchange, which reaches m_ctrls through DoDataExchange, so
    // the controls block must be attached first. InitControls follows once that exchange is done.
    m_ctrls.Attach(this);
    const BOOL bResult = CMyPropertyPage::OnInitDialog();
    m_ctrls.InitControls(this);
    return bResult;
}

void CTextFormTemplatePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_ctrls.DoDataExchange(pDX);
    CTextFormData& data = FormData();
    DDX_Text(pDX, IDC_TEXT_FORM_TITLE, data.m_strTitle);
    DDV_TextLength(pDX, IDC_TEXT_FORM_TITLE, data.m_strTitle, 0, kMaxTitleLength);
    ExchangeMaxLineLength(this, pDX, data.m_nMaxLineLength);
}

std::unique_ptr<CFormTemplateData> CTextFormTemplateSheet::TakeChoice()
{
    // Ownership moves to the caller, so a second call returns null. The page is held by a plain
    // pointer and must still exist here.
    return m_pTemplatePage ? std::move(m_pTemplatePage->m_ctrls.m_pData) : nullptr;
}

// ---- Installation ---------------------------------------------------------------------------------

void InstallTextFormDialogs()
{
    CTextForm::PropertiesDialog() = [](CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm,
                                       CTextForm& form) -> BOOL {
        // The dialog edits its own copy of the form, so leaving without OK changes nothing in the
        // caller's.
        CTextFormPropertiesDlg dlg(pParent, caption, pReg, bForForm, form);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        form = dlg.m_form;
        return TRUE;
    };
    RegisterFormTemplateWizard(
        RUNTIME_CLASS(CTextFormTemplate),
        [](CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm, std::unique_ptr<CFormTemplateData>& choice) {
            // Of an earlier choice only the layout is passed to the new dialog.
            CTextFormTemplateDlg dlg(pReg, tmpl, choice ? choice->m_strLayout : CString(), bForForm, pParent);
            if (dlg.DoModal() != IDOK)
                return false;
            // The earlier choice is released and replaced here. On Cancel it is still the
            // caller's, unchanged.
            choice = std::move(dlg.m_ctrls.m_pData);
            return true;
        });
}

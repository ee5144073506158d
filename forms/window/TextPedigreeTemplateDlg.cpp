/*
 * Runs the wizard that configures a text pedigree and, for an importable layout, stores a matching
 * decoding mask in the document. The dialog edits a working copy, m_data: the constructor fills it
 * from the pending choice or the template, the controls and the row helper write to it, and a
 * saving exchange copies it back into the choice. RunAncTextFormTemplateWizard hands that choice
 * to its caller after OK. The name of the decoding format is asked for only once the wizard has
 * closed, so the mask is built from the final settings.
 */
#include "forms/window/TextPedigreeTemplateDlg.h"

#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"

#include "resources/forms/ids/FormsDialogs.h"
#include "resources/forms/ids/PedigreeTemplateDialogs.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "fields/TextFieldMask.h"
#include "registers/Reg.h"

#include "ui/GetTextDlg.h"
#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"

// The template is held by reference, so it must outlive the dialog.
CAncTextFormTemplateDlg::CAncTextFormTemplateDlg(CReg* pReg, CAncTextFormTemplate& tmpl, const CString& layout,
                                                 int nStyle, BOOL bForForm, CWnd* pParent)
    : CFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent, CAncTextFormTemplate::kWizardDialog),
      m_template(tmpl), m_rows(CGenSizesAndStylesCtrls::GSS_STYLES_ONLY, TEXTPED_MIN_GENERATIONS,
                               TEXTPED_MAX_GENERATIONS, "unused", "unused")
{
    // A pending choice of the ancestor text kind supplies the starting settings; with another
    // kind, or none, the cast gives null and the template's own settings are copied.
    if (auto* pChoice = dynamic_cast<CAncTextFormTemplateChoice*>(m_ctrls.m_pData.get()))
        m_data = pChoice->m_anc;
    else
        m_data = tmpl.m_ancData;
}

INT_PTR CAncTextFormTemplateDlg::DoModal()
{
    const INT_PTR result = CFormTemplateDlg::DoModal();
    // The outcome of the name prompt is ignored: cancelling it still returns IDOK, because the
    // wizard's choices stand without a format.
    if (result == IDOK && m_data.m_nImportable && m_template.CanBeImportable())
        CreateTextPedigreeDecodingFormat(GetParent(), m_ctrls.m_pReg ? m_ctrls.m_pReg->GetDoc() : nullptr, m_data);
    return result;
}

BOOL CAncTextFormTemplateDlg::OnInitDialog()
{
    m_rows.BeginInit(this);
    const BOOL result = CFormTemplateDlg::OnInitDialog();
    ExpandWindowTerms(this);
    if (CWnd* pImportable = GetDlgItem(IDC_ANC_TEXT_IMPORTABLE))
        pImportable->EnableWindow(m_template.CanBeImportable());
    m_rows.EndInit();
    // Comes last because it parses the generation count, which has to be in its control by then.
    UpdateCommands();
    return result;
}

void CAncTextFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormTemplateDlg::DoDataExchange(pDX);
    auto* pChoice = dynamic_cast<CAncTextFormTemplateChoice*>(m_ctrls.m_pData.get());
    // The printed title lives in the choice, not in m_data, so it is exchanged only when the
    // choice is of this kind.
    if (pChoice) {
        DDX_Text(pDX, IDC_TEXT_FORM_TITLE, pChoice->m_formData.m_strTitle);
        // A length check has to follow the exchange of its own control directly, because it
        // reports on the control exchanged last.
        DDV_TextLength(pDX, IDC_TEXT_FORM_TITLE, pChoice->m_formData.m_strTitle, 0, 32767);
    }
    m_rows.ExchangeColours(pDX, m_data);
    DDX_Check(pDX, IDC_ANC_TEXT_COMPACT, m_data.m_nCompact);
    // The exchange runs again on later loads and saves, but a control can be attached to its
    // object just once, so the heading is bound only while it has no window.
    if (!m_heading.GetSafeHwnd()) {
        DDX_MyControl(pDX, IDC_ANC_TEXT_HEADING_TEXT, m_heading);
        m_heading.SetTextFormat(0x8820);  // left, one line, centred, ellipsis
        m_heading.SetShowFocus(FALSE);
    }
    DDX_Check(pDX, IDC_ANC_TEXT_IMPORTABLE, m_data.m_nImportable);
    if (pDX->m_bSaveAndValidate) {
        // An importable layout is always compact; litters and trial matings cannot be one.
        if (!m_template.CanBeImportable())
            m_data.m_nImportable = 0;
        if (m_data.m_nImportable)
            m_data.m_nCompact = 1;
        // Copied after the corrections above, so the choice never receives importable without
        // compact.
        if (pChoice)
            pChoice->m_anc = m_data;
    } else {
        ShowHeading();
        if (CWnd* pChange = GetDlgItem(IDC_ANC_TEXT_HEADING))
            pChange->EnableWindow(HasGenStyleEditor());
    }
}

BOOL CAncTextFormTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // The row helper sees each command first. A change to the generation count may make it valid
    // or invalid, so the reset button is updated with it.
    if (m_rows.OnCommand(id, code)) {
        if (id == IDC_GSS_GENERATIONS)
            UpdateCommands();
        return TRUE;
    }
    // Choosing another overall style replaces the styles at once, including those edited one by
    // one.
    if (id == IDC_FORM_TEMPLATE_STYLE && code == CBN_SELCHANGE) {
        ResetStyles();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (id == IDC_ANC_TEXT_RESET_STYLES) {
            if (CanResetStyles())
                ResetStyles();
            return TRUE;
        }
        if (id == IDC_ANC_TEXT_HEADING) {
            if (EditGenStyle(this, m_data.m_headingStyle, m_template.GetStyleKind(),
                             "These are the details shown under the title of the pedigree."))
                ShowHeading();
            return TRUE;
        }
    }
    return CFormTemplateDlg::OnCommand(wParam, lParam);
}

int CAncTextFormTemplateDlg::ChosenStyle() const
{
    // A negative value means that no style is chosen; the default overall style then stands in.
    const int style = m_ctrls.GetChosenStyle();
    return style >= 0 ? style : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE;
}

BOOL CAncTextFormTemplateDlg::CanResetStyles() const
{
    // The parsed number is dropped; only whether the typed count can be read matters here.
    int n = 0;
    return m_rows.ParseGenerations(n);
}

void CAncTextFormTemplateDlg::ResetStyles()
{
    // The count is settled before the styles are reset. When the rows give no usable count, the
    // present one is passed as the fallback and stays. The rows and the heading are redrawn
    // afterwards because both show m_data.
    m_data.m_nGenerations = m_rows.GenerationsOr(m_data.m_nGenerations);
    m_data.ResetStyles(ChosenStyle(), m_template.GetStyleKind());
    m_rows.ShowStyles(m_data);
    ShowHeading();
}

void CAncTextFormTemplateDlg::ShowHeading()
{
    if (m_heading.GetSafeHwnd()) {
        m_heading.SetWindowText(DescribeGenStyle(m_data.m_headingStyle, m_template.GetStyleKind()));
        m_heading.Invalidate();
    }
}

void CAncTextFormTemplateDlg::UpdateCommands()
{
    if (CWnd* pReset = GetDlgItem(IDC_ANC_TEXT_RESET_STYLES))
        pReset->EnableWindow(CanResetStyles());
}

// ---- The decoding format ---------------------------------------------------------------------

BOOL CreateTextPedigreeDecodingFormat(CWnd* pParent, CRegDoc* pDoc, const CAncTextFormTemplateData& data)
{
    // A null document or one of another kind gives a null cast and ends here without a prompt.
    auto* pPvDoc = dynamic_cast<CPvDoc*>(pDoc);
    CRegDocConfigObjectMapMgr* pFormats = pPvDoc ? pPvDoc->GetPvList(pvlist_textpedformats) : nullptr;
    if (!pFormats)
        return FALSE;
    // Each round opens a new prompt. A name already in use brings a message and another round;
    // cancelling is the only way out without a stored format.
    for (;;) {
        CGetTextDlg dlg(IDD_GET_TEXT, pParent);
        dlg.SetCaption("Importable Text Pedigree");
        dlg.SetPrompt(
            "You have chosen to create an importable text pedigree layout.\n\nIf you expect to import text pedigrees "
            "defined by this layout, you will need a decoding format that is compatible with this layout.\n\nIf you "
            "would like Pedivar to automatically create such a format, enter a name for it below:");
        dlg.SetInitialText("FORMAT NAME");
        dlg.SetAllowedChars("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.");
        dlg.SetAllowEmpty(FALSE);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        const CString name = dlg.GetText();
        CString existing;
        if (pFormats->m_definitions.Lookup(name, existing)) {
            CString message;
            message.Format("There is already a text pedigree decoding format with the name '%s'.\n\nPlease choose a "
                           "different name.",
                           name.GetString());
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        CTextFieldMask mask;
        mask.m_strDefinition = BuildDecodingMask(data);
        mask.m_bDefault = TRUE;
        // Both maps are keyed by the name and have to be filled together; the manager is told of
        // the change only when both entries exist.
        pFormats->m_definitions.SetAt(name, mask.ToString());
        pFormats->m_ids.SetAt(name, mask.m_nId);
        pFormats->OnChanged(pDoc);
        return TRUE;
    }
}

bool RunAncTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice)
{
    auto* pTemplate = dynamic_cast<CAncTextFormTemplate*>(&tmpl);
    if (!pTemplate)
        return RunFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice);
    // Without an earlier choice the dialog starts with an empty layout name and style -1.
    CAncTextFormTemplateDlg dlg(pReg, *pTemplate, choice ? choice->m_strLayout : CString(),
                                choice ? choice->m_nStyle : -1, bForForm, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    // Ownership moves to the caller only after OK, so a cancelled wizard leaves the caller's
    // earlier choice as it was.
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}

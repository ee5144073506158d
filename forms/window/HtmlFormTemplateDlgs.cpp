// Map: the plain wizard, the HTML pedigree wizard (exchange, commands, resets), the
// installation.
#include "forms/window/HtmlFormTemplateDlgs.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/AncestorCharts.h"
#include "resources/forms/ids/FormsDialogs.h"
#include "resources/forms/ids/HtmlFormDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "ui/Cmd.h"
#include "ui/MyDDX.h"
#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"

#include "forms/window/FormServices.h"
#include "typeset/StyleConfig.h"

// ==== CHtmlFormTemplateDlg ========================================================================

CHtmlFormTemplateDlg::CHtmlFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout, int nStyle,
                                           BOOL bForForm, CWnd* pParent, UINT nIDTemplate)
    : CFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent,
                       nIDTemplate ? nIDTemplate : IDD_HTML_FORM_TEMPLATE_WIZARD)
{}

// ==== CAncHtmlFormTemplateDlg =====================================================================

namespace {

constexpr int kMaxTextLength = 32767;
// A row in the picture combo is an index into this array, while the settings store the field
// itself. Rows have to be added in this order and stay in it.
constexpr EField kPictureFields[] = {a_strpath_picture1, a_strpath_picture2, a_strpath_picture3, a_strpath_picture4};

// Ties the reset button's enabled state and its action together: UpdateControls asks IsEnabled for
// the greying, and OnCommand runs the command through ExecuteIfEnabled, so both follow CanReset.
class CAncHtmlFormTemplateResetStylesCmd : public CCmd<CAncHtmlFormTemplateDlg> {
public:
    using CCmd::CCmd;
    BOOL IsEnabled() override { return m_pOwner->CanReset(); }
    void Execute() override { m_pOwner->ResetStyles(); }
};

class CAncHtmlFormTemplateResetWidthsCmd : public CCmd<CAncHtmlFormTemplateDlg> {
public:
    using CCmd::CCmd;
    BOOL IsEnabled() override { return m_pOwner->CanReset(); }
    void Execute() override { m_pOwner->ResetWidths(); }
};

// A font face (1 to 32767 characters, trimmed) and its HTML size (1 to 7).
void ExchangeFont(CDataExchange* pDX, int faceId, CString& face, int sizeId, int& size)
{
    if (pDX->m_bSaveAndValidate) {
        // On a save the face is trimmed before its length is checked, so the check is handed the
        // trimmed text. If it fails, the size below is not exchanged.
        DDX_Text(pDX, faceId, face);
        face.Trim();
        DDV_TextLength(pDX, faceId, face, 1, kMaxTextLength);
    } else {
        DDX_Text(pDX, faceId, face);
        DDX_SetSpinRange(pDX, sizeId, 1, 7);
    }
    DDX_IntRange(pDX, sizeId, size, 1, 7, DDXINT_REQUIRED);
}

// A picture size in pixels, 0 to 1000.
void ExchangePictureSize(CDataExchange* pDX, int id, int& value)
{
    // The spin range is set only on loading. The spin control and the range check take their upper
    // limit from the same constant, so they cannot drift apart.
    if (!pDX->m_bSaveAndValidate)
        DDX_SetSpinRange(pDX, id, 0, CAncHtmlFormTemplateData::kMaxPictureSize);
    DDX_IntRange(pDX, id, value, 0, CAncHtmlFormTemplateData::kMaxPictureSize, DDXINT_REQUIRED);
}

void ExchangeColour(CDataExchange* pDX, int id, CColourButton& button, LPCTSTR hint, COLORREF& colour)
{
    // The hint holds terms between tildes, such as ~colour~, so it goes through ExpandTerms before
    // it reaches the button.
    DDX_ColourButton(pDX, id, button, ExpandTerms(hint), nullptr);
    DDX_Colour(pDX, id, colour);
}

}  // namespace

// The generation limits handed to m_gss come from the settings class, so a change of range belongs
// there. They also bound what CanReset accepts, since it parses through m_gss.
CAncHtmlFormTemplateDlg::CAncHtmlFormTemplateDlg(CReg* pReg, CAncHtmlFormTemplate& tmpl, const CString& layout,
                                                 int nStyle, BOOL bForForm, CWnd* pParent)
    : CHtmlFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent, IDD_ANC_HTML_FORM_TEMPLATE),
      m_gss(CGenSizesAndStylesCtrls::GSS_GENDER | CGenSizesAndStylesCtrls::GSS_TITLES |
                CGenSizesAndStylesCtrls::GSS_NO_TRANSPARENT,
            CAncHtmlFormTemplateData::kMinGenerations, CAncHtmlFormTemplateData::kMaxGenerations, "width", "widths"),
      m_ancTemplate(tmpl)
{}

CAncHtmlFormTemplateData& CAncHtmlFormTemplateDlg::Settings()
{
    // The cast gives null both when there is no data and when the data is of another class.
    // Callers then get m_fallback, so they need no null check, but changes made to it are not part
    // of the choice the wizard returns. The reference holds only while m_pData keeps the same
    // object, so methods ask for it afresh.
    auto* pChoice = dynamic_cast<CAncHtmlFormTemplateChoice*>(m_ctrls.m_pData.get());
    return pChoice ? pChoice->m_settings : m_fallback;
}

int CAncHtmlFormTemplateDlg::GetOverallStyle() const
{
    // A negative number means no style is chosen, and the default overall style is used.
    const int style = m_ctrls.GetChosenStyle();
    return style >= 0 ? style : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE;
}

BOOL CAncHtmlFormTemplateDlg::OnInitDialog()
{
    // BeginInit must come before the base call, because that call loads the controls through
    // DoDataExchange, which already uses m_gss. The heading is set up here too, before it has a
    // window.
    m_gss.BeginInit(this);
    m_heading.SetTextFormat(0x8820);
    m_heading.SetShowFocus(FALSE);
    const BOOL result = CHtmlFormTemplateDlg::OnInitDialog();
    ExpandWindowTerms(this);
    m_gss.EndInit();
    // Comes last because it reads the check boxes and the generation control, which are filled by
    // then.
    UpdateControls();
    return result;
}

void CAncHtmlFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CHtmlFormTemplateDlg::DoDataExchange(pDX);
    // Fetched after the base exchange, so it refers to the data that exchange leaves in m_ctrls.
    CAncHtmlFormTemplateData& s = Settings();
    m_gss.ExchangeColours(pDX, s);

    DDX_Check(pDX, IDC_ANC_HTML_USE_URL_PREFIX, s.m_nUseUrlPrefix);
    DDX_Text(pDX, IDC_ANC_HTML_URL_PREFIX, s.m_strUrlPrefix);
    if (pDX->m_bSaveAndValidate) {
        s.m_strUrlPrefix.Trim();
        DDV_TextLength(pDX, IDC_ANC_HTML_URL_PREFIX, s.m_strUrlPrefix, 0, kMaxTextLength);
        // Only a web address or a relative one may stand before a picture's name in a page.
        CString safe;
        // The address is checked only while the box is ticked; otherwise the length limit is the
        // only rule. Fail throws, so none of the exchanges below run, while the values above have
        // already been written to the settings.
        if (s.m_nUseUrlPrefix && !MakeSafeHtmlUrlPrefix(s.m_strUrlPrefix, safe)) {
            WarningMsg(nullptr, 0, "The URL prefix must be an http:// or https:// address, or a relative one.");
            pDX->PrepareEditCtrl(IDC_ANC_HTML_URL_PREFIX);
            pDX->Fail();
        }
    }

    // The exchange runs for every load and save, but the control may be attached only once, hence
    // the test for a window.
    if (!m_heading.GetSafeHwnd())
        DDX_MyControl(pDX, IDC_ANC_HTML_HEADING_STYLE, m_heading);
    if (!pDX->m_bSaveAndValidate) {
        // The heading style is only described here. There is nothing to read back on a save,
        // because the Change button edits the style in the settings directly.
        ShowHeading();
        if (CWnd* change = GetDlgItem(IDC_ANC_HTML_HEADING_CHANGE))
            change->EnableWindow(HasGenStyleEditor());
    }

    ExchangeColour(pDX, IDC_ANC_HTML_HEADING_TEXT, m_headingText,
                   "This is the ~colour~ of the text in the pedigree title.", s.m_crHeadingText);
    ExchangeColour(pDX, IDC_ANC_HTML_HEADING_BACK, m_headingBack,
                   "This is the background ~colour~ of the pedigree title.", s.m_crHeadingBack);
    ExchangeFont(pDX, IDC_ANC_HTML_HEADING_FACE, s.m_strHeadingFace, IDC_ANC_HTML_HEADING_SIZE, s.m_nHeadingSize);
    DDX_Check(pDX, IDC_ANC_HTML_HEADING_BOLD, s.m_nHeadingBold);
    DDX_Check(pDX, IDC_ANC_HTML_HEADING_ITALIC, s.m_nHeadingItalic);

    ExchangeColour(pDX, IDC_ANC_HTML_MAIN_TEXT, m_mainText,
                   "This is the ~colour~ of the text in the top part of the pedigree (i.e. the main details).",
                   s.m_crMainText);
    ExchangeColour(pDX, IDC_ANC_HTML_MAIN_BACK, m_mainBack,
                   "This is the background ~colour~ of the top part of the pedigree (i.e. the main details).",
                   s.m_crMainBack);
    DDX_Check(pDX, IDC_ANC_HTML_MAIN_PICTURE, s.m_nMainPicture);
    if (auto* pFields = static_cast<CComboBox*>(GetDlgItem(IDC_ANC_HTML_MAIN_PICTURE_FIELD))) {
        if (pDX->m_bSaveAndValidate) {
            // With no row selected, sel is -1 and the stored field is kept.
            const int sel = pFields->GetCurSel();
            if (sel >= 0 && sel < int(std::size(kPictureFields)))
                s.m_mainPictureField = kPictureFields[sel];
        } else {
            // Rows are added only to an empty combo, so a second load does not double them.
            if (pFields->GetCount() == 0)
                for (size_t i = 0; i < std::size(kPictureFields); ++i) {
                    CString name =
                        m_ctrls.m_pReg ? GetFieldDefinitionLine(*m_ctrls.m_pReg, kPictureFields[i], 0) : CString();
                    // A picture field without a definition line still needs a row, or the rows
                    // would no longer match the array. It is numbered from 1, so index 0 ends in 1
                    // and index 3 in 4.
                    if (name.IsEmpty())
                        name.Format("%s %d", ExpandTerms("~Picture~").GetString(), int(i) + 1);
                    pFields->AddString(name);
                }
            // A stored field that is not in the array shows as row 0, and the next save then
            // stores the first picture field.
            int sel = 0;
            for (size_t i = 0; i < std::size(kPictureFields); ++i)
                if (kPictureFields[i] == s.m_mainPictureField)
                    sel = int(i);
            pFields->SetCurSel(sel);
        }
    }
    ExchangePictureSize(pDX, IDC_ANC_HTML_MAIN_WIDTH, s.m_nMainPictureWidth);
    ExchangePictureSize(pDX, IDC_ANC_HTML_MAIN_HEIGHT, s.m_nMainPictureHeight);
    ExchangeFont(pDX, IDC_ANC_HTML_MAIN_FACE, s.m_strMainFace, IDC_ANC_HTML_MAIN_SIZE, s.m_nMainSize);
    DDX_Check(pDX, IDC_ANC_HTML_MAIN_BOLD, s.m_nMainBold);
    DDX_Check(pDX, IDC_ANC_HTML_MAIN_ITALIC, s.m_nMainItalic);

    ExchangeColour(pDX, IDC_ANC_HTML_ANC_TEXT, m_ancText,
                   "This is the default ~colour~ of the ancestors, prior to any ~animaltitle~ highlighting that may "
                   "be applied.",
                   s.m_crAncText);
    ExchangePictureSize(pDX, IDC_ANC_HTML_ANC_WIDTH, s.m_nAncPictureWidth);
    ExchangePictureSize(pDX, IDC_ANC_HTML_ANC_HEIGHT, s.m_nAncPictureHeight);
    ExchangeFont(pDX, IDC_ANC_HTML_ANC_FACE, s.m_strAncFace, IDC_ANC_HTML_ANC_SIZE, s.m_nAncSize);
    DDX_Check(pDX, IDC_ANC_HTML_ANC_BOLD, s.m_nAncBold);
    DDX_Check(pDX, IDC_ANC_HTML_ANC_ITALIC, s.m_nAncItalic);
    DDX_Check(pDX, IDC_ANC_HTML_REDUCE_SIZE, s.m_nReduceSize);
    DDX_Check(pDX, IDC_ANC_HTML_TITLE_HIGHLIGHT, s.m_nTitleHighlight);
}

BOOL CAncHtmlFormTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // The generation controls get the first look at each command. A change of the generation count
    // can make it valid or invalid, so the reset buttons are regreyed for it.
    if (m_gss.OnCommand(id, code)) {
        if (id == IDC_GSS_GENERATIONS)
            UpdateControls();
        return TRUE;
    }
    if (id == IDC_FORM_TEMPLATE_STYLE && code == CBN_SELCHANGE) {
        // While the controls are being set up, a change of selection is not the user's, and a
        // reset would overwrite the styles loaded from the settings.
        if (!m_ctrls.m_bInitialising)
            ResetStyles();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_ANC_HTML_MAIN_PICTURE:
        case IDC_ANC_HTML_USE_URL_PREFIX:
            UpdateControls();
            return TRUE;
        case IDC_ANC_HTML_HEADING_CHANGE:
            // The style is passed by reference from the settings, so an accepted edit is already
            // in place and only the description needs refreshing.
            if (EditGenStyle(this, Settings().m_headingStyle, m_ancTemplate.GetStyleKind(),
                             "This is the style of the top part of the pedigree - i.e. this selects the information "
                             "that is displayed in the main details."))
                ShowHeading();
            return TRUE;
        case IDC_ANC_HTML_RESET_STYLES: {
            // ExecuteIfEnabled tests CanReset again at the moment of the click, so the reset does
            // not depend on the greying being up to date.
            CAncHtmlFormTemplateResetStylesCmd cmd(this, id);
            cmd.ExecuteIfEnabled();
            return TRUE;
        }
        case IDC_ANC_HTML_RESET_WIDTHS: {
            CAncHtmlFormTemplateResetWidthsCmd cmd(this, id);
            cmd.ExecuteIfEnabled();
            return TRUE;
        }
        default:
            break;
        }
    }
    return CHtmlFormTemplateDlg::OnCommand(wParam, lParam);
}

BOOL CAncHtmlFormTemplateDlg::CanReset() const
{
    // The parsed number is not used; what counts is whether the control holds a valid number of
    // generations.
    int n = 0;
    return m_gss.ParseGenerations(n);
}

void CAncHtmlFormTemplateDlg::ResetStyles()
{
    CAncHtmlFormTemplateData& s = Settings();
    // The number on screen may not have been saved yet, so it is taken over first and the reset
    // works on the generations the user sees. An unreadable number leaves the stored one. That
    // matters when the overall style changes, since that path does not ask CanReset.
    s.m_nGenerations = m_gss.GenerationsOr(s.m_nGenerations);
    s.ResetStyles(GetOverallStyle(), m_ancTemplate.GetStyleKind());
    m_gss.ShowStyles(s);
    ShowHeading();
}

void CAncHtmlFormTemplateDlg::ResetWidths()
{
    CAncHtmlFormTemplateData& s = Settings();
    // As in ResetStyles, the shown number of generations must be taken over before the widths are
    // worked out. The styles and the heading are left alone.
    s.m_nGenerations = m_gss.GenerationsOr(s.m_nGenerations);
    s.ResetHtmlWidths();
    m_gss.ShowWidths(s);
}

void CAncHtmlFormTemplateDlg::ShowHeading()
{
    // There is no window to write to until the first exchange has attached one.
    if (m_heading.GetSafeHwnd()) {
        m_heading.SetWindowText(DescribeGenStyle(Settings().m_headingStyle, m_ancTemplate.GetStyleKind()));
        m_heading.Invalidate();
    }
}

void CAncHtmlFormTemplateDlg::UpdateControls()
{
    // Reads the boxes and not the settings, which keep their old values until the next save.
    const BOOL picture = IsDlgButtonChecked(IDC_ANC_HTML_MAIN_PICTURE) != 0;
    for (int id : {IDC_ANC_HTML_MAIN_PICTURE_FIELD, IDC_ANC_HTML_MAIN_WIDTH_LABEL, IDC_ANC_HTML_MAIN_WIDTH,
                   IDC_ANC_HTML_MAIN_WIDTH_SPIN, IDC_ANC_HTML_MAIN_HEIGHT_LABEL, IDC_ANC_HTML_MAIN_HEIGHT,
                   IDC_ANC_HTML_MAIN_HEIGHT_SPIN})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(picture);
    if (CWnd* w = GetDlgItem(IDC_ANC_HTML_URL_PREFIX))
        w->EnableWindow(IsDlgButtonChecked(IDC_ANC_HTML_USE_URL_PREFIX) != 0);
    // These commands are built only to ask whether they are enabled; nothing is executed here.
    CAncHtmlFormTemplateResetStylesCmd styles(this, IDC_ANC_HTML_RESET_STYLES);
    CAncHtmlFormTemplateResetWidthsCmd widths(this, IDC_ANC_HTML_RESET_WIDTHS);
    if (CWnd* w = GetDlgItem(IDC_ANC_HTML_RESET_STYLES))
        w->EnableWindow(styles.IsEnabled());
    if (CWnd* w = GetDlgItem(IDC_ANC_HTML_RESET_WIDTHS))
        w->EnableWindow(widths.IsEnabled());
}

bool RunAncHtmlFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                  std::unique_ptr<CFormTemplateData>& choice)
{
    // A template of another class is passed on to the general wizard.
    auto* pTemplate = dynamic_cast<CAncHtmlFormTemplate*>(&tmpl);
    if (!pTemplate)
        return RunFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice);
    // Without an earlier choice the dialog starts with an empty layout and style -1.
    CAncHtmlFormTemplateDlg dlg(pReg, *pTemplate, choice ? choice->m_strLayout : CString(),
                                choice ? choice->m_nStyle : -1, bForForm, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    // Ownership of the data passes from the dialog to the caller. On a cancel the function has
    // already returned, so the caller's earlier choice is untouched.
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}

void InstallHtmlFormTemplateWizards()
{
    // The lambda captures nothing and gets all it needs as parameters, with the same signature as
    // RunAncHtmlFormTemplateWizard below. It keeps the same contract: choice changes only on OK.
    RegisterFormTemplateWizard(
        RUNTIME_CLASS(CHtmlFormTemplate),
        [](CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm, std::unique_ptr<CFormTemplateData>& choice) {
            CHtmlFormTemplateDlg dlg(pReg, tmpl, choice ? choice->m_strLayout : CString(),
                                     choice ? choice->m_nStyle : -1, bForForm, pParent);
            if (dlg.DoModal() != IDOK)
                return false;
            choice = std::move(dlg.m_ctrls.m_pData);
            return true;
        });
    // The pedigree template has its own entry, so that it gets the dialog with the generation,
    // colour and picture settings. This installation has to run before either wizard is looked up.
    RegisterFormTemplateWizard(RUNTIME_CLASS(CAncHtmlFormTemplate), &RunAncHtmlFormTemplateWizard);
}

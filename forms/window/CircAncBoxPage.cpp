/*
 * Edits the settings of a circular ancestor box, where row 0 is the centre and the later rows are
 * generations, each drawn in a style or with custom text. LoadFromBox copies the box into the
 * page, the controls and dialogs change those copies, and ApplyToBox writes them back and reports
 * whether anything changed. The centre style has a working copy of its own, which reaches the
 * settings only on a saving exchange. A small dialog asks for a custom text together with its text
 * style.
 */
#include "forms/window/CircAncBoxPage.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/CircAncCharts.h"

#include "foundation/ColourText.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include <algorithm>

namespace {

// The words between tildes are terms, so the string has to go through ExpandTerms before it is
// shown.
constexpr LPCTSTR kCentreHint = "These are the details that are shown in the ~centre~ of the pedigree - i.e. for the "
                                "~animal~ whose pedigree this is.";

}  // namespace

CCircAncBoxCustomGenDlg::CCircAncBoxCustomGenDlg(CWnd* pParent, CRegDoc* pDoc)
    : CMyDialog(IDD_CIRC_ANC_CUSTOM_TEXT, pParent), m_pDoc(pDoc), m_styleCtrls(pDoc)
{}

BOOL CCircAncBoxCustomGenDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    CRegDocConfigObjectMapMgr* styles = m_pDoc ? m_pDoc->GetConfigObjectMapMgr(CRegDoc::configTextStyles) : nullptr;
    // The same test as in DoDataExchange: without a list of styles the style is typed as plain
    // text, and the pick button has nothing to offer.
    if (!styles || !styles->m_listOptions.pObjectClass)
        if (CWnd* pick = GetDlgItem(IDC_CIRC_ANC_TEXT_STYLE_PICK))
            pick->EnableWindow(FALSE);
    return result;
}

void CCircAncBoxCustomGenDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CIRC_ANC_TEXT, m_text);
    // Must directly follow the exchange of the same control, because MFC applies the limit, and
    // the focus after a failure, to the control exchanged last.
    DDV_MaxChars(pDX, m_text, 32767);
    CRegDocConfigObjectMapMgr* styles = m_pDoc ? m_pDoc->GetConfigObjectMapMgr(CRegDoc::configTextStyles) : nullptr;
    if (styles && styles->m_listOptions.pObjectClass) {
        CStringArray fixed;
        styles->GetFixedNames(fixed);
        // An unknown or missing style selects nothing; OK then asks for one.
        m_styleCtrls.Setup(styles->m_listOptions.pObjectClass, fixed, pDX, IDC_CIRC_ANC_TEXT_STYLE,
                           IDC_CIRC_ANC_TEXT_STYLE_PICK, m_style, styles->m_strKindName, "", styles->m_pfnAdd,
                           styles->m_pfnEdit, &styles->m_definitions, &styles->m_ids, styles->m_pfnDefaultDefinition,
                           m_pDoc, 0, corf_allowempty);
        // Setup has dealt with m_style by now; going on would exchange the same control a second
        // time as plain text.
        return;
    }
    DDX_Text(pDX, IDC_CIRC_ANC_TEXT_STYLE, m_style);
    // A style typed as blanks becomes empty, which EditCustomText then treats as missing.
    if (pDX->m_bSaveAndValidate)
        m_style.Trim();
}

CCircAncBoxPage::CCircAncBoxPage(CRegDoc* pDoc)
    : CAncCustomTextPage(IDD_CIRC_ANC_BOX_PAGE, pDoc,
                         {.gssFlags = CGenSizesAndStylesCtrls::GSS_GENDER | CGenSizesAndStylesCtrls::GSS_EXTRA_WIDTH,
                          .lowest = CIRCANC_MIN_GENERATIONS,
                          .highest = CIRCANC_MAX_GENERATIONS,
                          .singular = "size",
                          .plural = "sizes",
                          .rows = CIRCANC_TEXT_SLOTS,
                          .firstGenRow = 1,
                          .checkId = &AdvancedId,
                          .resetSizesId = IDC_CIRC_ANC_RESET_SIZES,
                          .resetStylesId = IDC_CIRC_ANC_RESET_STYLES})
{}

void CCircAncBoxPage::LoadFromBox(const CCircAncBox& box)
{
    m_settings = box.m_settings;
    m_nCustomMask = box.m_nCustomMask;
    m_customTexts = box.m_customTexts;
    m_customStyles = box.m_customStyles;
}

// Writes every slot back, whether custom or not, so the box ends up with the page's texts even
// when the result is FALSE. Each slot is compared before it is assigned; the other way round no
// difference would ever be found.
BOOL CCircAncBoxPage::ApplyToBox(CCircAncBox& box) const
{
    BOOL changed = ApplySettingsAndMask(m_settings, box.m_settings, box.m_nCustomMask);
    for (int i = 0; i < CIRCANC_TEXT_SLOTS; ++i) {
        // Texts of rows that are not custom are kept but do not count as a change.
        if (IsCustom(i) && (m_customTexts[size_t(i)] != box.m_customTexts[size_t(i)] ||
                            m_customStyles[size_t(i)] != box.m_customStyles[size_t(i)]))
            changed = TRUE;
        box.m_customTexts[size_t(i)] = m_customTexts[size_t(i)];
        box.m_customStyles[size_t(i)] = m_customStyles[size_t(i)];
    }
    return changed;
}

void CCircAncBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_ctrls.ExchangeColours(pDX, m_settings);
    // Attached once, and before RefreshCentre below, which does nothing while the control has no
    // window.
    if (!m_centreText.GetSafeHwnd()) {
        DDX_MyControl(pDX, IDC_CIRC_ANC_CENTRE_STYLE, m_centreText);
        m_centreText.SetTextFormat(0x8820);  // left, one line, centred, ellipsis
        m_centreText.SetShowFocus(FALSE);
    }
    if (pDX->m_bSaveAndValidate) {
        m_settings.m_centreStyle = m_centreStyle;
    } else {
        // A loading exchange replaces the working copy, so a centre style edited since the last
        // saving exchange is lost.
        m_centreStyle = m_settings.m_centreStyle;
        RefreshCentre();
    }
    DDX_ColourButton(pDX, IDC_CIRC_ANC_LINE_COLOUR, m_lineColour,
                     ExpandTerms("This is the ~colour~ of the lines within the ancestors."), AutoColourName);
    DDX_Colour(pDX, IDC_CIRC_ANC_LINE_COLOUR, m_settings.m_crLine);
    DDX_Measurement(pDX, IDC_CIRC_ANC_THICKNESS, m_settings.m_thickness, DDXMEAS_STRICT | DDXMEAS_NONNEGATIVE);
    // All nine bits, also of rows not shown.
    m_checks.Exchange(pDX);
}

BOOL CCircAncBoxPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CIRC_ANC_CENTRE_CHANGE && HIWORD(wParam) == BN_CLICKED) {
        // No refresh is needed after editing the custom text, as the centre reads "Custom"
        // whatever the text is.
        if (IsCustom(0))
            EditCustomText(0);
        else if (EditGenStyle(this, m_centreStyle, 2, ExpandTerms(kCentreHint)))
            RefreshCentre();
        return TRUE;
    }
    return CAncCustomTextPage::OnCommand(wParam, lParam);
}

void CCircAncBoxPage::RefreshCentre()
{
    if (!m_centreText.GetSafeHwnd())
        return;
    // The 2 has to match the one given to EditGenStyle, so that the description fits what was
    // edited.
    m_centreText.SetWindowText(IsCustom(0) ? CString("Custom") : DescribeGenStyle(m_centreStyle, 2));
    m_centreText.Invalidate();
}

// Row 0 has its own text control outside the generation rows, so it cannot go through the base
// class.
void CCircAncBoxPage::RefreshRow(int i)
{
    if (i == 0)
        RefreshCentre();
    else
        CAncCustomTextPage::RefreshRow(i);
}

// Overwrites whatever text and style the slot held before.
void CCircAncBoxPage::StartCustomText(int i)
{
    // The row's own text starts as the text its current style would give.
    const int n = CurrentCount(CIRCANC_MIN_GENERATIONS);
    // The generation styles have no entry for the centre, so they lie one lower than the rows: row
    // 1 uses entry 0 and row 3 entry 2.
    const CStyleSpec& spec = i == 0 ? m_centreStyle : m_ctrls.m_rowStyles[size_t(i - 1)];
    CCircAncBox::BuildDefaultGenerationText(&m_customTexts[size_t(i)], &m_customStyles[size_t(i)], i, n, spec);
}

// Asks until both text and style are given or the user cancels, which leaves the stored pair as it
// was. Each round starts from the stored pair, not from the refused input: a text entered without
// a style is gone when the dialog opens again.
void CCircAncBoxPage::EditCustomText(int i)
{
    for (;;) {
        CString text = m_customTexts[size_t(i)], style = m_customStyles[size_t(i)];
        if (!AskCustomText(text, style))
            return;
        if (!text.IsEmpty() && !style.IsEmpty()) {
            m_customTexts[size_t(i)] = text;
            m_customStyles[size_t(i)] = style;
            return;
        }
        WarningMsg(nullptr, 0, "You have not given any custom text or the text style.\n\nThis does not make sense!");
    }
}

// The arguments are written only on OK, so the caller's strings survive a cancel.
BOOL CCircAncBoxPage::AskCustomText(CString& text, CString& style)
{
    CCircAncBoxCustomGenDlg dlg(this, m_pDoc);
    dlg.m_text = text;
    dlg.m_style = style;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    text = dlg.m_text;
    style = dlg.m_style;
    return TRUE;
}

void CCircAncBoxPage::ResetSizes()
{
    // ResetSizes takes no count, so the page's current one has to be in the settings before the
    // call.
    m_settings.m_nGenerations = CurrentCount(m_settings.GetGenerations());
    m_settings.ResetSizes();
    m_ctrls.ShowWidths(m_settings);
    // The centre size is not among the widths shown above. Only the size controls are set here,
    // because a full loading exchange would also discard an unsaved centre style.
    if (CWnd* edit = GetDlgItem(IDC_CIRC_ANC_CENTRE_SIZE))
        edit->SetWindowText(m_settings.m_extraWidth.ToString());
}

void CCircAncBoxPage::ResetStyles()
{
    // Cleared before the rows are updated, so that they show their styles again instead of
    // "Custom". The custom texts themselves are not erased.
    m_checks.Clear();
    m_settings.m_nGenerations = CurrentCount(m_settings.GetGenerations());
    m_settings.ApplyDefaultStyles(2);
    m_ctrls.ShowStyles(m_settings);
    // RefreshCentre reads the working copy, which would otherwise still hold the old style and
    // bring it back on the next saving exchange.
    m_centreStyle = m_settings.m_centreStyle;
    UpdateAllRows();
}

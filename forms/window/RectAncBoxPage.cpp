/*
 * Edits a copy of a rectangular ancestor box's settings, custom-text mask and custom texts.
 * LoadFromBox fills the copy, the data exchange moves it to and from the controls, and ApplyToBox
 * writes it back and reports whether anything changed. The base page is given the row layout and
 * control ids, and the overrides here supply what is particular to this chart: the default text of
 * a generation, its editor and the two resets.
 */
#include "forms/window/RectAncBoxPage.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/AncestorCharts.h"

#include "foundation/ColourText.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "ui/MyDDX.h"
#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"

#include "typeset/window/TextAreaDlg.h"

namespace {

// The position of a label is the stored grid style, 0 for "Boxes" to 3 for "Bracketed", so the
// order must not change. A further label also needs the upper limit 3 raised in the exchange and
// in StartCustomText.
constexpr LPCTSTR kGridLabels = "Boxes,Table,Variable Table,Bracketed";

}  // namespace

void ExchangeRectAncChartCtrls(CDataExchange* pDX, CRectAncBoxData& settings, CMyComboBox& grid,
                               CColourButton& lineColour)
{
    DDX_MyComboBox(pDX, IDC_RECT_ANC_GRID, grid);
    DDX_ComboListValue(pDX, IDC_RECT_ANC_GRID, 0, 3, settings.m_nGridStyle, kGridLabels);
    DDX_SetSpinRange(pDX, IDC_RECT_ANC_SIDEWAYS, 0, RECTANC_MAX_GENERATIONS);
    // The upper limit is the current number of generations, not the spin button's fixed maximum:
    // with 4 generations the range is 0 to 4. It is read from the settings at this moment, so both
    // pages exchange their generation controls before calling this.
    DDX_IntRange(pDX, IDC_RECT_ANC_SIDEWAYS, settings.m_nSideways, 0, settings.GetGenerations(), DDXINT_REQUIRED);
    DDX_ColourButton(pDX, IDC_RECT_ANC_LINE_COLOUR, lineColour,
                     ExpandTerms("This is the ~colour~ of the lines within the ancestors table."), AutoColourName);
    DDX_Colour(pDX, IDC_RECT_ANC_LINE_COLOUR, settings.m_crLine);
    DDX_Measurement(pDX, IDC_RECT_ANC_THICKNESS, settings.m_thickness, DDXMEAS_STRICT | DDXMEAS_NONNEGATIVE);
    DDX_Measurement(pDX, IDC_RECT_ANC_SPACING, settings.m_spacing, DDXMEAS_STRICT | DDXMEAS_NONNEGATIVE);
}

// Row g's check box is found as IDC_RECT_ANC_ADVANCED + g, so those ids must stay consecutive for
// all RECTANC_MAX_GENERATIONS rows.
CRectAncBoxPage::CRectAncBoxPage(CRegDoc* pDoc)
    : CAncCustomTextPage(IDD_RECT_ANC_BOX_PAGE, pDoc,
                         {.gssFlags = CGenSizesAndStylesCtrls::GSS_GENDER | CGenSizesAndStylesCtrls::GSS_TITLES,
                          .lowest = RECTANC_MIN_GENERATIONS,
                          .highest = RECTANC_MAX_GENERATIONS,
                          .singular = "width",
                          .plural = "widths",
                          .rows = RECTANC_MAX_GENERATIONS,
                          .firstGenRow = 0,
                          .checkId = [](int g) { return IDC_RECT_ANC_ADVANCED + g; },
                          .resetSizesId = IDC_RECT_ANC_RESET_WIDTHS,
                          .resetStylesId = IDC_RECT_ANC_RESET_STYLES})
{}

void CRectAncBoxPage::LoadFromBox(const CRectAncBox& box)
{
    m_settings = box.m_settings;
    m_nCustomMask = box.m_nCustomMask;
    m_customTexts = box.m_customTexts;
}

BOOL CRectAncBoxPage::ApplyToBox(CRectAncBox& box) const
{
    BOOL changed = ApplySettingsAndMask(m_settings, box.m_settings, box.m_nCustomMask);
    // Only generations in use are written back: with 5, texts 0 to 4 are copied and the box keeps
    // its later ones. The clamp keeps the index inside the arrays.
    const int n = std::clamp(m_settings.GetGenerations(), 0, RECTANC_MAX_GENERATIONS);
    for (int g = 0; g < n; ++g) {
        // A differing text counts as a change only where the generation uses its own text, but it
        // is copied in either case.
        if (m_checks.IsCustom(g) && !m_customTexts[size_t(g)].IsEqual(box.m_customTexts[size_t(g)]))
            changed = TRUE;
        box.m_customTexts[size_t(g)] = m_customTexts[size_t(g)];
    }
    return changed;
}

void CRectAncBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_ctrls.ExchangeColours(pDX, m_settings);
    ExchangeRectAncChartCtrls(pDX, m_settings, m_grid, m_lineColour);
    m_checks.Exchange(pDX);
}

void CRectAncBoxPage::StartCustomText(int g)
{
    // The generation's own text starts as the text its style would give.
    const int n = CurrentCount(RECTANC_MIN_GENERATIONS);
    int grid = 0;
    // The grid comes from the combo box because m_settings may not have the latest choice yet.
    // With nothing selected GetCurSel gives -1, which the clamp turns into 0.
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RECT_ANC_GRID)))
        grid = std::clamp(combo->GetCurSel(), 0, 3);
    BuildRectAncDefaultText(m_customTexts[size_t(g)], g, n, m_ctrls.m_rowStyles[size_t(g)], grid);
}

void CRectAncBoxPage::EditCustomText(int g)
{
    for (;;) {
        // Each pass makes a new dialog from the stored text, so an emptied text is dropped and the
        // user starts again from the last one kept. Cancel leaves the stored text as it was.
        CTextAreaDlg dlg(m_pDoc, this);
        dlg.m_area = m_customTexts[size_t(g)];
        if (dlg.DoModal() != IDOK)
            return;
        if (!dlg.m_area.IsEmpty()) {
            m_customTexts[size_t(g)] = dlg.m_area;
            return;
        }
        WarningMsg(nullptr, 0, "You have not given any data for this generation.\n\nThis does not make sense!");
    }
}

void CRectAncBoxPage::ResetStyles()
{
    // The custom texts are switched off first, as the default style is to apply to every
    // generation. The rows are updated last, when both checks and styles are final.
    m_checks.Clear();
    const int n = CurrentCount(m_settings.GetGenerations());
    m_settings.m_nGenerations = n;
    m_settings.ApplyToAll(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
    m_ctrls.ShowStyles(m_settings);
    UpdateAllRows();
}

void CRectAncBoxPage::ResetSizes()
{
    // The count in force is stored before the widths are reset and shown. Styles and custom texts
    // are left alone.
    const int n = CurrentCount(m_settings.GetGenerations());
    m_settings.m_nGenerations = n;
    m_settings.ResetWidths();
    m_ctrls.ShowWidths(m_settings);
}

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

constexpr LPCTSTR kGridLabels = "Boxes,Table,Variable Table,Bracketed";

}  // namespace

void ExchangeRectAncChartCtrls(CDataExchange* pDX, CRectAncBoxData& settings, CMyComboBox& grid,
                               CColourButton& lineColour)
{
    DDX_MyComboBox(pDX, IDC_RECT_ANC_GRID, grid);
    DDX_ComboListValue(pDX, IDC_RECT_ANC_GRID, 0, 3, settings.m_nGridStyle, kGridLabels);
    DDX_SetSpinRange(pDX, IDC_RECT_ANC_SIDEWAYS, 0, RECTANC_MAX_GENERATIONS);
    DDX_IntRange(pDX, IDC_RECT_ANC_SIDEWAYS, settings.m_nSideways, 0, settings.GetGenerations(), DDXINT_REQUIRED);
    DDX_ColourButton(pDX, IDC_RECT_ANC_LINE_COLOUR, lineColour,
                     ExpandTerms("This is the ~colour~ of the lines within the ancestors table."), AutoColourName);
    DDX_Colour(pDX, IDC_RECT_ANC_LINE_COLOUR, settings.m_crLine);
    DDX_Measurement(pDX, IDC_RECT_ANC_THICKNESS, settings.m_thickness, DDXMEAS_STRICT | DDXMEAS_NONNEGATIVE);
    DDX_Measurement(pDX, IDC_RECT_ANC_SPACING, settings.m_spacing, DDXMEAS_STRICT | DDXMEAS_NONNEGATIVE);
}

CRectAncBoxPage::CRectAncBoxPage(CRegDoc* pDoc)
    : CMyPropertyPage(IDD_RECT_ANC_BOX_PAGE),
      m_ctrls(CGenSizesAndStylesCtrls::GSS_GENDER | CGenSizesAndStylesCtrls::GSS_TITLES, RECTANC_MIN_GENERATIONS,
              RECTANC_MAX_GENERATIONS, "width", "widths"),
      m_pDoc(pDoc), m_checks(m_nCustomMask, RECTANC_MAX_GENERATIONS, [](int g) { return IDC_RECT_ANC_ADVANCED + g; })
{
    for (int g = 0; g < RECTANC_MAX_GENERATIONS; ++g)
        m_ctrls.AddRowControl(g, IDC_RECT_ANC_ADVANCED + g);
    m_ctrls.m_rowCaption = [this](int g) { return m_checks.IsCustom(g) ? CString("Custom") : CString(); };
    m_ctrls.m_rowChange = [this](int g) {
        if (!m_checks.IsCustom(g))
            return FALSE;
        EditCustomText(g);
        return TRUE;
    };
}

void CRectAncBoxPage::LoadFromBox(const CRectAncBox& box)
{
    m_settings = box.m_settings;
    m_nCustomMask = box.m_nCustomMask;
    m_customTexts = box.m_customTexts;
}

BOOL CRectAncBoxPage::ApplyToBox(CRectAncBox& box) const
{
    BOOL changed = FALSE;
    if (!m_settings.IsEqual(box.m_settings)) {
        box.m_settings = m_settings;
        changed = TRUE;
    }
    if (m_nCustomMask != box.m_nCustomMask) {
        box.m_nCustomMask = m_nCustomMask;
        changed = TRUE;
    }
    const int n = std::clamp(m_settings.GetGenerations(), 0, RECTANC_MAX_GENERATIONS);
    for (int g = 0; g < n; ++g) {
        if (m_checks.IsCustom(g) && !m_customTexts[size_t(g)].IsEqual(box.m_customTexts[size_t(g)]))
            changed = TRUE;
        box.m_customTexts[size_t(g)] = m_customTexts[size_t(g)];
    }
    return changed;
}

BOOL CRectAncBoxPage::OnInitDialog()
{
    m_ctrls.BeginInit(this);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    m_ctrls.EndInit();
    for (int g = 0; g < RECTANC_MAX_GENERATIONS; ++g)
        UpdateCustomButton(g);
    UpdateCommands();
    return result;
}

void CRectAncBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_ctrls.ExchangeColours(pDX, m_settings);
    ExchangeRectAncChartCtrls(pDX, m_settings, m_grid, m_lineColour);
    m_checks.Exchange(pDX);
}

BOOL CRectAncBoxPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_ctrls.OnCommand(id, code)) {
        if (id == IDC_GSS_GENERATIONS)
            UpdateCommands();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (const int g = m_checks.SlotOfId(id); g >= 0) {
            OnAdvanced(g);
            return TRUE;
        }
        if (id == IDC_RECT_ANC_RESET_STYLES && CanReset()) {
            ResetStyles();
            return TRUE;
        }
        if (id == IDC_RECT_ANC_RESET_WIDTHS && CanReset()) {
            ResetWidths();
            return TRUE;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

int CRectAncBoxPage::CurrentCount(int fallback) const
{
    return m_ctrls.GenerationsOr(fallback);
}

BOOL CRectAncBoxPage::CanReset() const
{
    return m_ctrls.GenerationsOr(0) != 0;
}

void CRectAncBoxPage::UpdateCommands()
{
    const BOOL on = CanReset();
    for (int id : {IDC_RECT_ANC_RESET_STYLES, IDC_RECT_ANC_RESET_WIDTHS})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(on);
}

void CRectAncBoxPage::UpdateCustomButton(int g)
{
    m_ctrls.RefreshRow(g);
    m_checks.ShowCheck(this, g);
    int n = 0;
    if (m_ctrls.ParseGenerations(n))
        m_ctrls.EnableRows(n);
}

void CRectAncBoxPage::OnAdvanced(int g)
{
    if (m_checks.OnClicked(this, g)) {
        // The generation's own text starts as the text its style would give.
        const int n = CurrentCount(RECTANC_MIN_GENERATIONS);
        int grid = 0;
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RECT_ANC_GRID)))
            grid = std::clamp(combo->GetCurSel(), 0, 3);
        BuildRectAncDefaultText(m_customTexts[size_t(g)], g, n, m_ctrls.m_rowStyles[size_t(g)], grid);
    }
    UpdateCustomButton(g);
}

void CRectAncBoxPage::EditCustomText(int g)
{
    for (;;) {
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
    m_checks.Clear();
    const int n = CurrentCount(m_settings.GetGenerations());
    m_settings.m_nGenerations = n;
    m_settings.ApplyToAll(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
    m_ctrls.ShowStyles(m_settings);
    for (int g = 0; g < RECTANC_MAX_GENERATIONS; ++g)
        UpdateCustomButton(g);
}

void CRectAncBoxPage::ResetWidths()
{
    const int n = CurrentCount(m_settings.GetGenerations());
    m_settings.m_nGenerations = n;
    m_settings.ResetWidths();
    m_ctrls.ShowWidths(m_settings);
}

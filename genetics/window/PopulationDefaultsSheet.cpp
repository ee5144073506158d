// Map: the list page both pages share (rows, drawing, the controls below the list) · the
// allele distributions · the polygene defaults · the sheet and its run.
#include "genetics/window/PopulationDefaultsSheet.h"

#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/window/Controls.h"

#include "resources/genetics/ids/PopulationDefaultsDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/ScopedCount.h"
#include "foundation/Terms.h"

#include "ui/MyDialog.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"

namespace {

constexpr COLORREF kOverriddenColour = 0xFF0000;  // blue, as 0x00BBGGRR
constexpr int kPercentWidth = 7;
// A percentage this far outside 0 to 100 is refused (stored as 0).
constexpr double kPercentSlack = 0.000005;

CString WithDescription(const CString& name, const CString& description)
{
    return description.IsEmpty() ? name : name + " - " + description;
}

}  // namespace

// Takes a fraction, so 0.5 is written as 50 with a percent sign. Shorter texts are padded with
// trailing blanks to seven characters and longer ones are not cut; UpdateRowControls trims the
// padding again for the button text.
CString FormatAllelePercentage(double fraction)
{
    CString text = DoubleToStr(fraction * 100, 2) + "%";
    while (text.GetLength() < kPercentWidth)
        text += ' ';
    return text;
}

// ---- The list page -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGeneticsPopulationDefaultsBasePage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CGeneticsPopulationDefaultsValueListBasePage, CGeneticsPopulationDefaultsBasePage)

BEGIN_MESSAGE_MAP(CGeneticsPopulationDefaultsValueListBasePage, CGeneticsPopulationDefaultsBasePage)
    ON_BN_CLICKED(IDC_POPULATION_USE_DEFAULT, &CGeneticsPopulationDefaultsValueListBasePage::OnUseDefault)
    ON_BN_CLICKED(IDC_POPULATION_USE_OVERRIDE, &CGeneticsPopulationDefaultsValueListBasePage::OnUseOverride)
    ON_EN_CHANGE(IDC_POPULATION_OVERRIDE, &CGeneticsPopulationDefaultsValueListBasePage::OnOverrideChange)
END_MESSAGE_MAP()

CGeneticsPopulationDefaultsValueListBasePage::CGeneticsPopulationDefaultsValueListBasePage(
    UINT nIDTemplate, UINT nListId, CGeneticsPopulationDefaultsData& defaults, const CGenome& genes)
    : CGeneticsPopulationDefaultsBasePage(nIDTemplate), data(defaults), section(genes), m_nListId(nListId)
{
    // Registered in the constructor, before the page's window and its controls are created.
    itemList.RegisterWndClass(nListId);
}

BOOL CGeneticsPopulationDefaultsValueListBasePage::OnInitDialog()
{
    // The columns are supplied by the derived page through a virtual call, which would not reach
    // it from this class's constructor. They must exist before the widths are calculated below.
    AddColumns();
    // Both counts stay raised until the function returns, so control messages caused by the set-up
    // are not taken for input by the handlers.
    const CScopedCount radios(radioBusy), edits(editBusy);
    const BOOL bResult = CGeneticsPopulationDefaultsBasePage::OnInitDialog();
    ExpandWindowTerms(this);
    itemList.RecalcColumnWidths();
    itemList.SetItemCount(GetRowCount());
    // Set before SetCurSel, so a selection message for row 0 finds no change of row. The controls
    // are then filled by the explicit call below, which also disables them when the list is empty.
    currentRow = 0;
    if (GetRowCount() > 0)
        itemList.SetCurSel(0);
    UpdateRowControls();
    return bResult;
}

// Gives -1 when the list has no window yet, nothing is selected or the index is beyond the rows,
// so callers need to test only for a negative row.
int CGeneticsPopulationDefaultsValueListBasePage::GetSelectedRow() const
{
    const int row = itemList.GetSafeHwnd() ? itemList.GetCurSel() : -1;
    return row >= 0 && row < GetRowCount() ? row : -1;
}

// Fills the controls below the list from the stored data of the selected row. It only displays:
// nothing is written to the data here.
void CGeneticsPopulationDefaultsValueListBasePage::UpdateRowControls()
{
    const int row = GetSelectedRow();
    CWnd* pDefault = GetDlgItem(IDC_POPULATION_USE_DEFAULT);
    CWnd* pOverride = GetDlgItem(IDC_POPULATION_USE_OVERRIDE);
    CWnd* pEdit = GetDlgItem(IDC_POPULATION_OVERRIDE);
    if (!pDefault || !pOverride || !pEdit)
        return;
    // Setting the edit's text sends EN_CHANGE. At that moment the radio buttons still show the
    // previous row, so without the raised count, moving from an overridden row to one on its
    // default could store an override for the new row.
    const CScopedCount radios(radioBusy), edits(editBusy);
    if (row < 0) {
        pDefault->SetWindowText("Use default");
        pDefault->EnableWindow(FALSE);
        pOverride->EnableWindow(FALSE);
        pEdit->SetWindowText("");
        pEdit->EnableWindow(FALSE);
        SetDlgItemText(IDC_POPULATION_INFO, "");
        return;
    }
    CString defaultText, overrideText, infoText;
    BOOL overridden = FALSE;
    GetRowTexts(row, defaultText, overrideText, infoText, overridden);
    // The texts can carry the padding that lines up the list column; it would show inside the
    // brackets of the button text.
    defaultText.Trim();
    overrideText.Trim();
    pDefault->SetWindowText("Use default (" + defaultText + ")");
    pDefault->EnableWindow(TRUE);
    pOverride->EnableWindow(TRUE);
    // The edit holds text only for an overridden row; for the others it is emptied and disabled,
    // and the default appears in the button text.
    pEdit->SetWindowText(overridden ? overrideText : CString());
    pEdit->EnableWindow(overridden);
    CheckDlgButton(IDC_POPULATION_USE_DEFAULT, overridden ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_POPULATION_USE_OVERRIDE, overridden ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_POPULATION_INFO, infoText);
}

// Messages from the list end here. The rest must reach the base class, which handles the property
// sheet's own notifications, such as those for activation and OK.
BOOL CGeneticsPopulationDefaultsValueListBasePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader && pHeader->idFrom == m_nListId) {
        OnListNotify(pHeader, pResult);
        return TRUE;
    }
    return CGeneticsPopulationDefaultsBasePage::OnNotify(wParam, lParam, pResult);
}

void CGeneticsPopulationDefaultsValueListBasePage::OnListNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pResult)
        *pResult = 0;
    // A repeated message for the same row is ignored, which keeps the edit from being refilled
    // while the user works in it.
    if (pNMHDR->code == LWN_SELCHANGE) {
        const int row = GetSelectedRow();
        if (row != currentRow) {
            currentRow = row;
            UpdateRowControls();
        }
        return;
    }
    if (pNMHDR->code != LWN_DRAWCELL)
        return;
    // The list stores no texts: each cell is fetched from the page when it is drawn. That is why
    // repainting the row is enough after an override changes.
    auto* pDraw = reinterpret_cast<NMLISTWNDDRAWCELL*>(pNMHDR);
    CString text;
    BOOL overridden = FALSE;
    GetCellText(pDraw->nRow, pDraw->nColumn, text, overridden);
    CDC dc;
    // The device context belongs to the sender of the message. It must be detached before dc goes
    // out of scope, because the CDC destructor would delete it.
    dc.Attach(pDraw->hDC);
    itemList.DrawCellText(&dc, pDraw->rect, overridden ? kOverriddenColour : pDraw->crText, pDraw->crBackground, text);
    dc.Detach();
}

// Removes the stored override but leaves the text in the disabled edit, so switching back to the
// override on the same row picks that text up again.
void CGeneticsPopulationDefaultsValueListBasePage::OnUseDefault()
{
    const int row = GetSelectedRow();
    if (radioBusy > 0 || row < 0 || IsDlgButtonChecked(IDC_POPULATION_USE_DEFAULT) != BST_CHECKED)
        return;
    if (CWnd* pEdit = GetDlgItem(IDC_POPULATION_OVERRIDE))
        pEdit->EnableWindow(FALSE);
    ClearOverride(row);
    itemList.RepaintRow(row);
}

// Enables the edit and stores its present content at once, even when it is empty, so the row
// counts as overridden before anything is typed.
void CGeneticsPopulationDefaultsValueListBasePage::OnUseOverride()
{
    if (radioBusy > 0 || GetSelectedRow() < 0 || IsDlgButtonChecked(IDC_POPULATION_USE_OVERRIDE) != BST_CHECKED)
        return;
    if (CWnd* pEdit = GetDlgItem(IDC_POPULATION_OVERRIDE))
        pEdit->EnableWindow(TRUE);
    OnOverrideChange();
}

// Runs with each change of the text, so half-typed values are stored too and replaced by the next
// keystroke. They go into the sheet's data object; saving waits for OK.
void CGeneticsPopulationDefaultsValueListBasePage::OnOverrideChange()
{
    const int row = GetSelectedRow();
    if (editBusy > 0 || row < 0 || IsDlgButtonChecked(IDC_POPULATION_USE_OVERRIDE) != BST_CHECKED)
        return;
    CString text;
    GetDlgItemText(IDC_POPULATION_OVERRIDE, text);
    text.Trim();
    SetOverride(row, text);
    itemList.RepaintRow(row);
}

// ---- Allele distributions ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGeneticsPopulationDefaultsAlleleDistributionsPage, CGeneticsPopulationDefaultsValueListBasePage)

CGeneticsPopulationDefaultsAlleleDistributionsPage::CGeneticsPopulationDefaultsAlleleDistributionsPage(
    CGeneticsPopulationDefaultsData& defaults, const CGenome& genes)
    : CGeneticsPopulationDefaultsValueListBasePage(IDD_POPULATION_ALLELE_DISTRIBUTIONS, IDC_POPULATION_ALLELE_LIST,
                                                   defaults, genes)
{
    // Genes are numbered from 1. Each row is one symbol code of a gene that is not polygenic, in
    // gene order, so the alleles of one gene stand together.
    for (int g = 1; g <= section.GetGeneCount(); ++g)
        if (const CGene* pGene = section.GetGene(g); pGene && !pGene->IsPolygenic())
            rows.insert(rows.end(), pGene->symbols.begin(), pGene->symbols.end());
}

void CGeneticsPopulationDefaultsAlleleDistributionsPage::AddColumns()
{
    itemList.RemoveAllColumns();
    itemList.AddColumn("Allele", 15, 0, "AlleleDistributionsAlleleColumn");
    itemList.AddColumn("Dist%", 8, 0, "AlleleDistributionsDistColumn");
}

void CGeneticsPopulationDefaultsAlleleDistributionsPage::GetCellText(int row, int column, CString& text,
                                                                     BOOL& overridden)
{
    const int code = rows[static_cast<size_t>(row)];
    double fraction = 0;
    // Looked up for either column, so an overridden row is drawn in the override colour across its
    // whole width, name included.
    overridden = data.GetAlleleFrequency(code, fraction);
    if (column == 0)
        text = WithDescription(section.GetSymbolText(code, FALSE), section.GetSymbolDescription(code));
    else
        text = FormatAllelePercentage(overridden ? fraction : section.m_symbolDefaultFrequency[size_t(code)]);
}

void CGeneticsPopulationDefaultsAlleleDistributionsPage::SetOverride(int row, const CString& text)
{
    double percent = 0;
    // Unreadable or out-of-range input is stored as an override of 0, not ignored: "25" gives 0.25
    // and "120" gives 0. The small slack lets a value such as 100.000001 pass.
    if (!StrToDouble(text, percent) || percent <= -kPercentSlack || percent >= 100 + kPercentSlack)
        percent = 0;
    data.SetAlleleFrequency(rows[static_cast<size_t>(row)], percent / 100);
}

void CGeneticsPopulationDefaultsAlleleDistributionsPage::ClearOverride(int row)
{
    // With the entry gone, GetAlleleFrequency reports no override and the section's default
    // frequency is shown again.
    data.RemoveAlleleFrequency(rows[static_cast<size_t>(row)]);
}

void CGeneticsPopulationDefaultsAlleleDistributionsPage::GetRowTexts(int row, CString& defaultText,
                                                                     CString& overrideText, CString& infoText,
                                                                     BOOL& overridden)
{
    const int code = rows[static_cast<size_t>(row)];
    double fraction = 0;
    overridden = data.GetAlleleFrequency(code, fraction);
    defaultText = FormatAllelePercentage(section.m_symbolDefaultFrequency[size_t(code)]);
    overrideText = overridden ? DoubleToStr(fraction * 100, 0) : CString();
    // The row knows only the symbol code; the gene to describe below the list comes from the
    // section's table of symbols to genes.
    const int gene = section.m_symbolGene[size_t(code)];
    infoText.Format("Gene %s\r\n%s", LPCTSTR(section.GetGeneName(gene)), LPCTSTR(section.GetGeneDescription(gene)));
}

// ---- Polygene defaults ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGeneticsPopulationDefaultsPolygeneDefaultsPage, CGeneticsPopulationDefaultsValueListBasePage)

CGeneticsPopulationDefaultsPolygeneDefaultsPage::CGeneticsPopulationDefaultsPolygeneDefaultsPage(
    CGeneticsPopulationDefaultsData& defaults, const CGenome& genes)
    : CGeneticsPopulationDefaultsValueListBasePage(IDD_POPULATION_POLYGENE_DEFAULTS, IDC_POPULATION_POLYGENE_LIST,
                                                   defaults, genes)
{
    // Here a row holds a gene number, not a symbol code as on the allele page, since a polygenic
    // gene has a single default value.
    for (int g = 1; g <= section.GetGeneCount(); ++g)
        if (const CGene* pGene = section.GetGene(g); pGene && pGene->IsPolygenic())
            rows.push_back(g);
}

void CGeneticsPopulationDefaultsPolygeneDefaultsPage::AddColumns()
{
    itemList.RemoveAllColumns();
    itemList.AddColumn("Gene", 15, 0, "PolyGeneDefaultsGeneColumn");
    itemList.AddColumn("Value", 8, 0, "PolyGeneDefaultsDefaultColumn");
}

void CGeneticsPopulationDefaultsPolygeneDefaultsPage::GetCellText(int row, int column, CString& text, BOOL& overridden)
{
    const int gene = rows[static_cast<size_t>(row)];
    double value = 0;
    // When there is an override, value receives it; otherwise the text comes from the gene's own
    // default. Values are shown as they are, without a percentage.
    overridden = data.GetPolygeneDefault(gene, value);
    if (column == 0)
        text = WithDescription(section.GetGeneName(gene), section.GetGeneDescription(gene));
    else
        text = DoubleToStr(overridden ? value : section.GetGene(gene)->defaultValue, 0);
}

void CGeneticsPopulationDefaultsPolygeneDefaultsPage::SetOverride(int row, const CString& text)
{
    double value = 0;
    // Unreadable text counts as 0, and unlike the allele percentages no range is applied.
    if (!StrToDouble(text, value))
        value = 0;
    data.SetPolygeneDefault(rows[static_cast<size_t>(row)], value);
}

void CGeneticsPopulationDefaultsPolygeneDefaultsPage::ClearOverride(int row)
{
    data.RemovePolygeneDefault(rows[static_cast<size_t>(row)]);
}

void CGeneticsPopulationDefaultsPolygeneDefaultsPage::GetRowTexts(int row, CString& defaultText, CString& overrideText,
                                                                  CString& infoText, BOOL& overridden)
{
    const int gene = rows[static_cast<size_t>(row)];
    double value = 0;
    overridden = data.GetPolygeneDefault(gene, value);
    defaultText = DoubleToStr(section.GetGene(gene)->defaultValue, 0);
    overrideText = overridden ? DoubleToStr(value, 0) : CString();
    // This page has no further information for a row, so the text is cleared explicitly.
    infoText.Empty();
}

// ---- The sheet ---------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGeneticsPopulationDefaultsSheet, CMyPropertySheet)

CGeneticsPopulationDefaultsSheet::CGeneticsPopulationDefaultsSheet(const CGenome& section, CWnd* pParent)
    : CMyPropertySheet(nullptr, "Population Defaults", pParent), allelePage(data, section), polygenePage(data, section)
{
    // Both pages are members of the sheet and edit its one data object. They also keep a reference
    // to the section, which must outlive the sheet.
    AddPage(&allelePage);
    AddPage(&polygenePage);
}

// Works on the first genome of the current configuration and returns FALSE when there is none or
// the user cancels. Edits stay in the sheet's data until OK, so a cancel leaves the configuration
// as it was.
BOOL RunPopulationDefaultsSheet(CWnd* pParent)
{
    CGenomeSet* pSet = GetCurrentGeneConfigurationForUpdate();
    const CGenome* pSection = pSet && pSet->GetGenomeCount() > 0 ? pSet->GetGenome(0) : nullptr;
    if (!pSection)
        return FALSE;
    CGeneticsPopulationDefaultsSheet sheet(*pSection, pParent);
    // The rows were already built from the section by the constructor; the overrides have to be
    // loaded before DoModal, when the list first asks for them.
    LoadPopulationDefaults(sheet.data, *pSet);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    CString error;
    // A failed save is reported but does not end the run: the values are still applied to the
    // loaded configuration, and the function returns TRUE.
    if (!SavePopulationDefaults(sheet.data, *pSet, &error))
        WarningMsg(nullptr, 0, "%s", error);
    ApplyPopulationDefaults(sheet.data, *pSet);
    return TRUE;
}

/*
 * Edits one export layout, which is either a text expansion or a list of columns with delimiter
 * and quotation. The dialog works on its own copy, m_layout, and EditExportTextFileLayout copies
 * it back only on OK. The column lists live in m_columns, which gets the layout's fields before
 * they are shown, sees commands ahead of the dialog and returns the chosen fields once all checks
 * have passed. OnEnabling greys the controls of the shape not in use, and DoDataExchange relaxes
 * the checks on them in the same way.
 */
#include "exchange/window/ExportTextFileLayoutDlg.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/reports/ids/ReportDialogs.h"

#include "registers/Reg.h"

#include "ui/MyDDX.h"

IMPLEMENT_DYNAMIC(CExportTextFileLayoutDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CExportTextFileLayoutDlg, CMyDialog)
    ON_BN_CLICKED(IDC_XLAYOUT_BY_EXPANSION, &CExportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_XLAYOUT_BY_COLUMNS, &CExportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_XLAYOUT_DELIM_TAB, &CExportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_XLAYOUT_DELIM_COMMA, &CExportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_XLAYOUT_DELIM_OTHER, &CExportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_XLAYOUT_QUOTE_NONE, &CExportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_XLAYOUT_QUOTE_SINGLE, &CExportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_XLAYOUT_QUOTE_DOUBLE, &CExportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_XLAYOUT_QUOTE_OTHER, &CExportTextFileLayoutDlg::OnEnabling)
END_MESSAGE_MAP()

CExportTextFileLayoutDlg::CExportTextFileLayoutDlg(CReg& reg, const CExportTextFileLayout& layout,
                                                   const CString& caption, CWnd* pParent)
    : CMyDialog(IDD_EXPORT_LAYOUT, pParent), m_layout(layout), m_strCaption(caption)
{
    // A pointer to the caller's register is kept here, so the register must outlive the dialog.
    m_columns.m_pReg = &reg;
    m_columns.m_pFieldClass = RUNTIME_CLASS(CAdornedOutputField);
    // A text expansion needs no columns; the columns shape checks its list itself.
    m_columns.m_bList1MayBeEmpty = TRUE;
}

BOOL CExportTextFileLayoutDlg::OnInitDialog()
{
    m_bInitialising = TRUE;
    // Setup comes before the base call, because the base's OnInitDialog runs the first
    // DoDataExchange, which already uses m_columns.
    m_columns.Setup(this);
    CMyDialog::OnInitDialog();
    // An empty caption leaves the one from the dialog resource.
    if (!m_strCaption.IsEmpty())
        SetCaption(m_strCaption);
    m_columns.UpdateButtons();
    m_bInitialising = FALSE;
    OnEnabling();
    return TRUE;
}

BOOL CExportTextFileLayoutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // What m_columns handles goes no further, so a message map entry here for one of its commands
    // would not be reached.
    if (m_columns.OnCommand(wParam, lParam))
        return TRUE;
    return CMyDialog::OnCommand(wParam, lParam);
}

void CExportTextFileLayoutDlg::OnEnabling()
{
    if (m_bInitialising)
        return;
    const BOOL bExpansion = IsDlgButtonChecked(IDC_XLAYOUT_BY_EXPANSION);
    GetDlgItem(IDC_XLAYOUT_EXPANSION)->EnableWindow(bExpansion);
    for (int id : {IDC_XLAYOUT_AVAILABLE_LABEL, IDC_OUTFIELD_LEFT, IDC_OUTFIELD_COMMON_ONLY, IDC_OUTFIELD_ADD,
                   IDC_OUTFIELD_REMOVE, IDC_XLAYOUT_CURRENT_LABEL, IDC_OUTFIELD_RIGHT, IDC_OUTFIELD_UP,
                   IDC_OUTFIELD_DOWN, IDC_XLAYOUT_HEADINGS, IDC_XLAYOUT_DELIM_LABEL, IDC_XLAYOUT_DELIM_TAB,
                   IDC_XLAYOUT_DELIM_COMMA, IDC_XLAYOUT_DELIM_OTHER, IDC_XLAYOUT_QUOTE_LABEL, IDC_XLAYOUT_QUOTE_NONE,
                   IDC_XLAYOUT_QUOTE_SINGLE, IDC_XLAYOUT_QUOTE_DOUBLE, IDC_XLAYOUT_QUOTE_OTHER})
        GetDlgItem(id)->EnableWindow(!bExpansion);
    // Back in the columns shape, the list buttons follow the lists again.
    if (!bExpansion)
        m_columns.UpdateButtons();
    // The text box needs both conditions: with "other" still checked but the text expansion
    // chosen, it stays disabled.
    GetDlgItem(IDC_XLAYOUT_DELIM_OTHER_TEXT)->EnableWindow(!bExpansion && IsDlgButtonChecked(IDC_XLAYOUT_DELIM_OTHER));
    GetDlgItem(IDC_XLAYOUT_QUOTE_OTHER_TEXT)->EnableWindow(!bExpansion && IsDlgButtonChecked(IDC_XLAYOUT_QUOTE_OTHER));
}

void CExportTextFileLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Button 0 is the expansion and button 1 the columns, the reverse of the flag's own value.
    int nShape = m_layout.m_bUseTextExpansion ? 0 : 1;
    DDX_Radio(pDX, IDC_XLAYOUT_BY_EXPANSION, nShape);
    // Taken after the radio exchange, so when saving, the limits below follow the shape now on
    // screen, not the stored one.
    const BOOL bExpansion = nShape == 0;
    // The edits read trimmed; their lengths are checked when saving.
    DDV_TextLength(pDX, IDC_XLAYOUT_EXPANSION, m_layout.m_strTextExpansion, bExpansion ? 1 : 0, 32767);
    // Only on the way to the screen. When saving, m_columns holds the user's choice, which this
    // copy would overwrite with the old list.
    if (!pDX->m_bSaveAndValidate)
        m_columns.m_chosen1.Copy(m_layout.m_outputFields);
    // Set before ExchangeData, which needs it to decide whether an empty list may pass: allowed
    // for an expansion, refused for columns.
    m_columns.m_bList1MayBeEmpty = bExpansion;
    m_columns.ExchangeData(pDX);
    // The order is tab 0, comma 1, other 2; a stored kind outside it, such as 5, becomes comma.
    int nDelimiter = m_layout.m_nDelimiterKind >= 0 && m_layout.m_nDelimiterKind <= 2 ? m_layout.m_nDelimiterKind : 1;
    DDX_Radio(pDX, IDC_XLAYOUT_DELIM_TAB, nDelimiter);
    // An own delimiter in use must be exactly one character. Otherwise 0 to 32767 are accepted, so
    // text left in the disabled box does not block OK.
    const BOOL bOneDelimiter = !bExpansion && nDelimiter == 2;
    DDV_TextLength(pDX, IDC_XLAYOUT_DELIM_OTHER_TEXT, m_layout.m_strOtherDelimiter, bOneDelimiter ? 1 : 0,
                   bOneDelimiter ? 1 : 32767);
    // The order is none 0, single 1, double 2, other 3; anything else becomes none. The own
    // quotation mark follows the same length rule as the delimiter.
    int nQuote = m_layout.m_nQuoteKind >= 0 && m_layout.m_nQuoteKind <= 3 ? m_layout.m_nQuoteKind : 0;
    DDX_Radio(pDX, IDC_XLAYOUT_QUOTE_NONE, nQuote);
    const BOOL bOneQuote = !bExpansion && nQuote == 3;
    DDV_TextLength(pDX, IDC_XLAYOUT_QUOTE_OTHER_TEXT, m_layout.m_strOtherQuote, bOneQuote ? 1 : 0,
                   bOneQuote ? 1 : 32767);
    DDX_Check(pDX, IDC_XLAYOUT_HEADINGS, m_layout.m_bIncludeHeadings);
    DDX_Check(pDX, IDC_XLAYOUT_DIACRITICS, m_layout.m_bRemoveDiacritics);
    DDX_Check(pDX, IDC_XLAYOUT_BOM, m_layout.m_bWriteBom);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Reached only when no check has failed, since Fail() throws. The shape, the two kinds and the
    // columns thus change together.
    m_layout.m_bUseTextExpansion = bExpansion ? 1 : 0;
    m_layout.m_nDelimiterKind = nDelimiter;
    m_layout.m_nQuoteKind = nQuote;
    m_layout.m_outputFields.Copy(m_columns.m_chosen1);
}

BOOL EditExportTextFileLayout(CExportTextFileLayout& layout, CReg& reg, const CString& caption, CWnd* pParent)
{
    CExportTextFileLayoutDlg dlg(reg, layout, caption, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    layout = dlg.m_layout;
    return TRUE;
}

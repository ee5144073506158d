#include "exchange/window/ExportTextFileLayoutDlg.h"

#include "platform/base/MessageBox.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "ui/GetTextDlg.h"
#include "ui/MyDDX.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CExportTextFileLayoutDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CExportTextFileLayoutDlg, CMyDialog)
    ON_BN_CLICKED(IDC_XLAYOUT_ADD, &CExportTextFileLayoutDlg::OnAdd)
    ON_BN_CLICKED(IDC_XLAYOUT_REMOVE, &CExportTextFileLayoutDlg::OnRemove)
    ON_BN_CLICKED(IDC_XLAYOUT_UP, &CExportTextFileLayoutDlg::OnUp)
    ON_BN_CLICKED(IDC_XLAYOUT_DOWN, &CExportTextFileLayoutDlg::OnDown)
    ON_BN_CLICKED(IDC_XLAYOUT_EDIT, &CExportTextFileLayoutDlg::OnEdit)
    ON_LBN_DBLCLK(IDC_XLAYOUT_AVAILABLE, &CExportTextFileLayoutDlg::OnAdd)
    ON_LBN_DBLCLK(IDC_XLAYOUT_CURRENT, &CExportTextFileLayoutDlg::OnEdit)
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

namespace {
// A column as the list shows it: its field code, and its caption when it has one.
CString Describe(const CExportColumn& column)
{
    CString text = column.m_strName;
    if (!column.m_strCaption.IsEmpty())
        text += " (" + column.m_strCaption + ")";
    return text;
}
}  // namespace

CExportTextFileLayoutDlg::CExportTextFileLayoutDlg(CReg& reg, const CExportTextFileLayout& layout,
                                                   const CString& caption, CWnd* pParent)
    : CMyDialog(IDD_EXPORT_LAYOUT, pParent), m_layout(layout), m_reg(reg), m_strCaption(caption)
{
    // A stored column that does not read is left out, and from the layout once it is saved.
    for (INT_PTR i = 0; i < m_layout.m_outputFields.GetSize(); ++i) {
        CExportColumn column;
        if (column.FromString(m_layout.m_outputFields[i]))
            m_current.push_back(column);
    }
    std::vector<CString> codes;
    if (const CEntConfig* pConfig = reg.GetConfig()) {
        POSITION pos = pConfig->m_tokens.GetStartPosition();
        while (pos) {
            CString key, label;
            pConfig->m_tokens.GetNextAssoc(pos, key, label);
            codes.push_back(key);
        }
    }
    std::sort(codes.begin(), codes.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& code : codes)
        m_available.Add(code);
}

BOOL CExportTextFileLayoutDlg::OnInitDialog()
{
    m_bInitialising = TRUE;
    CMyDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetCaption(m_strCaption);
    for (INT_PTR i = 0; i < m_available.GetSize(); ++i)
        SendDlgItemMessage(IDC_XLAYOUT_AVAILABLE, LB_ADDSTRING, 0, LPARAM(m_available[i].GetString()));
    SendDlgItemMessage(IDC_XLAYOUT_AVAILABLE, LB_SETCURSEL, 0);
    FillCurrent(0);
    m_bInitialising = FALSE;
    OnEnabling();
    return TRUE;
}

void CExportTextFileLayoutDlg::FillCurrent(int nSelect)
{
    SendDlgItemMessage(IDC_XLAYOUT_CURRENT, LB_RESETCONTENT);
    for (const CExportColumn& column : m_current)
        SendDlgItemMessage(IDC_XLAYOUT_CURRENT, LB_ADDSTRING, 0, LPARAM(Describe(column).GetString()));
    if (!m_current.empty())
        SendDlgItemMessage(IDC_XLAYOUT_CURRENT, LB_SETCURSEL,
                           WPARAM(std::clamp(nSelect, 0, static_cast<int>(m_current.size()) - 1)));
}

void CExportTextFileLayoutDlg::OnAdd()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_XLAYOUT_AVAILABLE, LB_GETCURSEL));
    if (n < 0 || n >= m_available.GetSize())
        return;
    // A field may be written in more than one column (with other options), so it stays offered.
    CExportColumn column;
    column.m_strName = m_available[n];
    const int at = static_cast<int>(SendDlgItemMessage(IDC_XLAYOUT_CURRENT, LB_GETCURSEL));
    const int pos = at < 0 ? static_cast<int>(m_current.size()) : at + 1;
    m_current.insert(m_current.begin() + pos, column);
    FillCurrent(pos);
}

void CExportTextFileLayoutDlg::OnRemove()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_XLAYOUT_CURRENT, LB_GETCURSEL));
    if (n < 0 || n >= static_cast<int>(m_current.size()))
        return;
    m_current.erase(m_current.begin() + n);
    FillCurrent(n);
}

void CExportTextFileLayoutDlg::OnUp()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_XLAYOUT_CURRENT, LB_GETCURSEL));
    if (n <= 0 || n >= static_cast<int>(m_current.size()))
        return;
    std::swap(m_current[n], m_current[n - 1]);
    FillCurrent(n - 1);
}

void CExportTextFileLayoutDlg::OnDown()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_XLAYOUT_CURRENT, LB_GETCURSEL));
    if (n < 0 || n + 1 >= static_cast<int>(m_current.size()))
        return;
    std::swap(m_current[n], m_current[n + 1]);
    FillCurrent(n + 1);
}

// The column's caption, written in the heading line.
void CExportTextFileLayoutDlg::OnEdit()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_XLAYOUT_CURRENT, LB_GETCURSEL));
    if (n < 0 || n >= static_cast<int>(m_current.size()))
        return;
    CGetTextDlg dlg(IDD_GET_TEXT, this);
    dlg.SetPrompt("Column heading for '" + m_current[n].m_strName + "':");
    dlg.SetInitialText(m_current[n].m_strCaption);
    dlg.SetAllowEmpty(TRUE);
    if (dlg.DoModal() != IDOK)
        return;
    m_current[n].m_strCaption = dlg.GetText();
    FillCurrent(n);
}

void CExportTextFileLayoutDlg::OnEnabling()
{
    if (m_bInitialising)
        return;
    const BOOL bExpansion = IsDlgButtonChecked(IDC_XLAYOUT_BY_EXPANSION);
    GetDlgItem(IDC_XLAYOUT_EXPANSION)->EnableWindow(bExpansion);
    for (int id : {IDC_XLAYOUT_AVAILABLE_LABEL, IDC_XLAYOUT_AVAILABLE, IDC_XLAYOUT_ADD, IDC_XLAYOUT_REMOVE,
                   IDC_XLAYOUT_CURRENT_LABEL, IDC_XLAYOUT_CURRENT, IDC_XLAYOUT_UP, IDC_XLAYOUT_DOWN,
                   IDC_XLAYOUT_HEADINGS, IDC_XLAYOUT_DELIM_LABEL, IDC_XLAYOUT_DELIM_TAB, IDC_XLAYOUT_DELIM_COMMA,
                   IDC_XLAYOUT_DELIM_OTHER, IDC_XLAYOUT_QUOTE_LABEL, IDC_XLAYOUT_QUOTE_NONE, IDC_XLAYOUT_QUOTE_SINGLE,
                   IDC_XLAYOUT_QUOTE_DOUBLE, IDC_XLAYOUT_QUOTE_OTHER})
        GetDlgItem(id)->EnableWindow(!bExpansion);
    GetDlgItem(IDC_XLAYOUT_DELIM_OTHER_TEXT)->EnableWindow(!bExpansion && IsDlgButtonChecked(IDC_XLAYOUT_DELIM_OTHER));
    GetDlgItem(IDC_XLAYOUT_QUOTE_OTHER_TEXT)->EnableWindow(!bExpansion && IsDlgButtonChecked(IDC_XLAYOUT_QUOTE_OTHER));
}

void CExportTextFileLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    int nShape = m_layout.m_bUseTextExpansion ? 0 : 1;
    DDX_Radio(pDX, IDC_XLAYOUT_BY_EXPANSION, nShape);
    const BOOL bExpansion = nShape == 0;
    // The edits read trimmed; their lengths are checked when saving.
    DDV_TextLength(pDX, IDC_XLAYOUT_EXPANSION, m_layout.m_strTextExpansion, bExpansion ? 1 : 0, 32767);
    if (pDX->m_bSaveAndValidate) {
        if (!bExpansion && m_current.empty()) {
            AfxMessageBox("Please choose at least one column.", MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
    int nDelimiter = m_layout.m_nDelimiterKind >= 0 && m_layout.m_nDelimiterKind <= 2 ? m_layout.m_nDelimiterKind : 1;
    DDX_Radio(pDX, IDC_XLAYOUT_DELIM_TAB, nDelimiter);
    const BOOL bOneDelimiter = !bExpansion && nDelimiter == 2;
    DDV_TextLength(pDX, IDC_XLAYOUT_DELIM_OTHER_TEXT, m_layout.m_strOtherDelimiter, bOneDelimiter ? 1 : 0,
                   bOneDelimiter ? 1 : 32767);
    int nQuote = m_layout.m_nQuoteKind >= 0 && m_layout.m_nQuoteKind <= 3 ? m_layout.m_nQuoteKind : 0;
    DDX_Radio(pDX, IDC_XLAYOUT_QUOTE_NONE, nQuote);
    const BOOL bOneQuote = !bExpansion && nQuote == 3;
    DDV_TextLength(pDX, IDC_XLAYOUT_QUOTE_OTHER_TEXT, m_layout.m_strOtherQuote, bOneQuote ? 1 : 0,
                   bOneQuote ? 1 : 32767);
    DDX_Check(pDX, IDC_XLAYOUT_HEADINGS, m_layout.m_bIncludeHeadings);
    DDX_Check(pDX, IDC_XLAYOUT_DIACRITICS, m_layout.m_bRemoveDiacritics);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_layout.m_bUseTextExpansion = bExpansion ? 1 : 0;
    m_layout.m_nDelimiterKind = nDelimiter;
    m_layout.m_nQuoteKind = nQuote;
    m_layout.m_outputFields.RemoveAll();
    for (const CExportColumn& column : m_current)
        m_layout.m_outputFields.Add(column.ToString());
}

BOOL EditExportTextFileLayout(CExportTextFileLayout& layout, CReg& reg, const CString& caption, CWnd* pParent)
{
    CExportTextFileLayoutDlg dlg(reg, layout, caption, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    layout = dlg.m_layout;
    return TRUE;
}

/*
 * Moves the accounts setup and single VAT codes between their records and two dialogs. Both
 * dialogs work on a copy held in a member, which DoDataExchange fills and checks, and the record
 * itself changes after OK. EditAcctConfig is called directly with the document, while the VAT code
 * dialog is reached through a hook that InstallVATCodeDialog sets on CVATCode.
 */
#include "breeding/document/window/AcctDialogs.h"

#include "platform/window/Dialog.h"

#include "resources/acct/ids/AcctDialogs.h"

#include "foundation/Decimal.h"

#include "ui/MyDDX.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocHost.h"

// ---- Configure Accounts ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CAcctConfigDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CAcctConfigDlg, CMyDialog)
    ON_BN_CLICKED(IDC_ACCT_CONFIG_AUTO_NUMBERS, &CAcctConfigDlg::OnCheckChanged)
    ON_BN_CLICKED(IDC_ACCT_CONFIG_VAT_ENABLE, &CAcctConfigDlg::OnCheckChanged)
END_MESSAGE_MAP()

CAcctConfigDlg::CAcctConfigDlg(CWnd* pParent) : CMyDialog(IDD_ACCT_CONFIG, pParent) {}

BOOL CAcctConfigDlg::OnInitDialog()
{
    // The base class loads the check boxes first; OnCheckChanged reads them to enable the edits.
    const BOOL bResult = CMyDialog::OnInitDialog();
    OnCheckChanged();
    return bResult;
}

void CAcctConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    const BOOL bSave = pDX->m_bSaveAndValidate;
    int autoNumbers = m_config.m_bAutoInvoiceNumbers ? 1 : 0;
    DDX_Check(pDX, IDC_ACCT_CONFIG_AUTO_NUMBERS, autoNumbers);
    m_config.m_bAutoInvoiceNumbers = autoNumbers != 0;
    // On loading, the number is shown whatever the check box says. On saving, autoNumbers already
    // holds the new state: with 1050 stored and the box cleared, the edit is skipped and 1050
    // stays.
    if (!bSave || autoNumbers) {
        UINT next = m_config.m_dwNextInvoiceNumber;
        DDX_Text(pDX, IDC_ACCT_CONFIG_NEXT_NUMBER, next);
        m_config.m_dwNextInvoiceNumber = next;
    }
    int vat = m_config.m_bVATEnabled ? 1 : 0;
    DDX_Check(pDX, IDC_ACCT_CONFIG_VAT_ENABLE, vat);
    m_config.m_bVATEnabled = vat != 0;
    if (!bSave || vat) {
        CString number = m_config.m_strVATNumber;
        DDX_Text(pDX, IDC_ACCT_CONFIG_VAT_NUMBER, number);
        // Trimmed before the length check, so surrounding blanks do not count. A minimum of 0 lets
        // the number stay empty while VAT is on.
        number.Trim();
        DDV_TextLength(pDX, IDC_ACCT_CONFIG_VAT_NUMBER, number, 0, 32767);
        m_config.m_strVATNumber = number;
    }
}

void CAcctConfigDlg::OnCheckChanged()
{
    GetDlgItem(IDC_ACCT_CONFIG_NEXT_NUMBER)->EnableWindow(IsDlgButtonChecked(IDC_ACCT_CONFIG_AUTO_NUMBERS) != 0);
    GetDlgItem(IDC_ACCT_CONFIG_VAT_NUMBER)->EnableWindow(IsDlgButtonChecked(IDC_ACCT_CONFIG_VAT_ENABLE) != 0);
}

BOOL EditAcctConfig(CPvDoc& doc, CWnd* pParent)
{
    CAcctConfigDlg dlg(pParent);
    dlg.m_config = doc.m_acctConfig;
    // OK without an edit is treated like Cancel, so the database is not marked as changed for
    // nothing.
    if (dlg.DoModal() != IDOK || dlg.m_config == doc.m_acctConfig)
        return FALSE;
    doc.m_acctConfig = dlg.m_config;
    doc.SetModifiedFlag(TRUE);
    doc.UpdateAllViews();
    return TRUE;
}

// ---- One VAT code ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CVATCodeDlg, CMyDialog)

CVATCodeDlg::CVATCodeDlg(CWnd* pParent) : CMyDialog(IDD_VAT_CODE, pParent) {}

void CVATCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    CString code = m_code.m_strCode;
    DDX_Text(pDX, IDC_VAT_CODE_CODE, code);
    code.Trim();
    DDV_TextLength(pDX, IDC_VAT_CODE_CODE, code, 1, 32767);
    m_code.m_strCode = code;
    DDX_Percentage(pDX, IDC_VAT_CODE_RATE, m_code.m_rate, 1);
    // Checked on saving only, once DDX_Percentage has read the new rate; both limits are allowed.
    if (pDX->m_bSaveAndValidate)
        DDV_PercentageRange(pDX, m_code.m_rate, CDecimal::Constant(0), CDecimal::Constant(100));
}

void InstallVATCodeDialog()
{
    // The hook lets CVATCode open a dialog without knowing its class. Only the code and the rate
    // are copied in and out, so other members of the caller's object are left alone, and Cancel
    // changes nothing.
    CVATCode::SetEditHook([](CVATCode& code, CWnd* pParent, const CString& caption) -> BOOL {
        CVATCodeDlg dlg(pParent);
        dlg.m_code.m_strCode = code.m_strCode;
        dlg.m_code.m_rate = code.m_rate;
        // An empty caption keeps the title of the dialog template.
        if (!caption.IsEmpty())
            dlg.SetCaption(caption);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        code.m_strCode = dlg.m_code.m_strCode;
        code.m_rate = dlg.m_code.m_rate;
        return TRUE;
    });
}

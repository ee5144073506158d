// The accounts' dialogs of the breeding database: the accounts setup ("Configure Accounts",
// on the Configure menu) and the dialog of one VAT code, which the VAT code list opens.
#pragma once

#include "ui/MyDialog.h"

#include "records/acct/AcctConfig.h"
#include "records/acct/VATCode.h"

class CPvDoc;

class CAcctConfigDlg : public CMyDialog {
    DECLARE_DYNAMIC(CAcctConfigDlg)

public:
    explicit CAcctConfigDlg(CWnd* pParent = nullptr);

    // The working copy: filled by the caller, taken back on OK.
    CAcctConfig m_config;

protected:
    BOOL OnInitDialog() override;
    // The next number is read only while numbering is on, the VAT number only while VAT is on:
    // turning one off keeps what was stored.
    void DoDataExchange(CDataExchange* pDX) override;
    // Each edit is usable exactly while its check box is checked.
    void OnCheckChanged();
    DECLARE_MESSAGE_MAP()
};

// The Setup command: the dialog over a copy of the database's configuration; a changed copy
// goes back, marks the database changed and updates its views. TRUE when something changed.
BOOL EditAcctConfig(CPvDoc& doc, CWnd* pParent);

class CVATCodeDlg : public CMyDialog {
    DECLARE_DYNAMIC(CVATCodeDlg)

public:
    explicit CVATCodeDlg(CWnd* pParent = nullptr);

    CVATCode m_code;

protected:
    // The code, trimmed, 1 to 32767 characters; the rate a percentage from 0 to 100.
    void DoDataExchange(CDataExchange* pDX) override;
};

// Lets VAT codes open their dialog (CVATCode::EditProperties); run once at start-up.
void InstallVATCodeDialog();

// The user list of one drop-down field of a lookup database, edited beside the values that
// the database's entries already hold (shown, not edited).
#pragma once

#include "ui/questions/StringArrayEditDlg.h"

class CLookupDocDropDownValuesDlg : public CStringArrayEditDlg {
    DECLARE_DYNAMIC(CLookupDocDropDownValuesDlg)
public:
    explicit CLookupDocDropDownValuesDlg(CWnd* pParent = nullptr);

    // The caller sets these, the caption and the user list (m_entries) before DoModal, and
    // reads m_entries back after OK.
    CStringArray m_entryValues;
    // The database's name in the label: its title-case singular.
    CString m_strDatabaseName;
    CString m_strCaption;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CMyListBox m_values;
};

// Makes the dialog the entries window's editor of drop-down values.
void InstallLookupDropDownValuesDlg();

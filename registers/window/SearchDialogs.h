// The record view's simple word search and the per-field text settings of a record kind.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "registers/TextFieldSettings.h"
#include "registers/window/EntCriteriaEditors.h"

#include "ui/MyDialog.h"

class CReg;

// "Search": the words of a simple search, checked as a query on OK; the note tells which
// fields they are searched against, and Configure changes those fields.
class CRegSimpleSearchDlg : public CMyDialog {
public:
    CRegSimpleSearchDlg(CReg& reg, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CString m_strWords;

private:
    void ShowNote();
    CReg& m_reg;
    CDWordArray m_fieldPairs;  // the register's, copied when made and after Configure
};

// "Configure Text Field Settings": per text field, duplicate detection and the initial value
// set on adding, updating or importing records, optionally with an auto-number. The settings
// of every field are edited in a working copy; a field's entries are checked when another
// field is chosen and on OK, which hands all of them to the register.
class CTextFieldSettingsDlg : public CMyDialog {
public:
    CTextFieldSettingsDlg(CReg& reg, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    BOOL m_bCommonOnly = TRUE;
    EField m_field = FIELD_NONE;  // the field shown
    BOOL m_bChanged = FALSE;      // set on OK when any field's settings changed

private:
    const CFieldArray& Offered() const { return m_bCommonOnly ? m_common : m_all; }
    int IndexOf(EField field) const;
    // The shown field's controls into its settings (checked) or back from them.
    BOOL ExchangeSettings(BOOL bSave);
    void UpdateEnables();
    void OnFieldChosen();
    void OnCommonOnly();

    CReg& m_reg;
    CFieldArray m_all, m_common;
    CTextFieldSettingsWorkingCopy m_settings;
    BOOL m_bSetUp = FALSE;
};

// "Advanced Find": the match conditions of a search the record view runs, and whether it
// starts at the top of the list or after the current record.
class CPowerFindDlg : public CEntCriteriaHost<CMyDialog, CEntMatchCtrls, CEntMatchData> {
public:
    CPowerFindDlg(CReg* pReg, CEntMatchData& match, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL m_bStartAtTop = TRUE;
    CString m_strNote;  // shown above the buttons
};

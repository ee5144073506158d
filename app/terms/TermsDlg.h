// The Terminology dialog: the editable terms, each with its label, its value, its default and
// its comment. It works on copies of the term lists; the command that opens it takes the values
// back after OK.
#pragma once

#include "platform/base/Array.h"

#include "foundation/NamedMaps.h"

#include "ui/MyDialog.h"

class CTermsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTermsDlg)
public:
    explicit CTermsDlg(CWnd* pParent = nullptr);

    // Copies of the editable terms and of the defaults.
    CStringArray m_keys, m_labels, m_comments, m_values;
    CUIntArray m_caseFlags;
    CNamedStringMap m_defaults;
    BOOL m_bSaveWithDatabase = FALSE;

    // The default of a key: its entry in the defaults, else the key itself.
    CString GetDefault(int i) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelChange();
    void OnValueChanged();
    void OnResetTerm();
    void OnResetAll();

protected:
    // Fills the list again and selects the line.
    void FillList(int nSelect);
    // The value of the selected term; the edit too when bSetEdit.
    void SetTerm(LPCTSTR text, BOOL bSetEdit);
    CString LineOf(int i) const;
    int SelectedTerm() const;
    int m_nBusy = 0;
    DECLARE_MESSAGE_MAP()
};

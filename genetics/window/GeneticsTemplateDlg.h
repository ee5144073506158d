// "Select Standard Gene Configuration": the standard configurations that load, with the
// description and version of the chosen one, and installing it as the configuration in use.
#pragma once

#include "platform/base/Array.h"

#include "ui/MyDialog.h"

class CRegDoc;

class CGeneticsTemplateDlg : public CMyDialog {
    DECLARE_DYNAMIC(CGeneticsTemplateDlg)
public:
    // What DoModal gives when the chooser ended by itself (none to offer, or the only one
    // installed at once).
    static constexpr INT_PTR kEndedByItself = 3;

    CGeneticsTemplateDlg(CRegDoc* pDoc, CWnd* pParent = nullptr);

    INT_PTR DoModal() override;
    BOOL InstallStandardConfiguration(const CString& fileName, const CString& notes);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChanged();
    LRESULT OnShowErrors(WPARAM, LPARAM);

    CString m_strFolder;
    CStringArray m_fileNames;
    CStringArray m_descriptions;
    CStringArray m_notes;
    CStringArray m_versions;
    CStringArray m_errors;
    BOOL m_bFromGeneticsDialog = FALSE;
    int m_nBusy = 0;
    CRegDoc* m_pDoc;

protected:
    DECLARE_MESSAGE_MAP()
};

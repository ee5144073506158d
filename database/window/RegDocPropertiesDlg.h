// The database properties dialog: the database's name, its file size and record counts, and
// the folder where the program keeps its data. It only shows them.
#pragma once

#include "ui/MyDialog.h"
#include "ui/controls/MyEdit.h"

class CRegDoc;

class CRegDocPropertiesDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRegDocPropertiesDlg)
public:
    CRegDocPropertiesDlg(CRegDoc* pDoc, UINT nIDTemplate = 0, CWnd* pParent = nullptr);

    // Shown as the name of a database that has no file yet.
    CString m_strTitle;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CRegDoc* m_pDoc;
    CMyStatic m_name;
    CMyStatic m_details;
    CMyStatic m_folder;
};

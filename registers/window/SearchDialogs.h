// The record view's simple word search and the per-field text settings of a record kind.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "registers/TextFieldSettings.h"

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

// "Text File Export Layout": one export layout of a register, either a text expansion with
// field codes or columns chosen from the register's fields, with the delimiter, quotation,
// headings and removal of diacritical marks.
#pragma once

#include "ui/MyDialog.h"

#include "exchange/text/TextLayouts.h"

#include <vector>

class CReg;

class CExportTextFileLayoutDlg : public CMyDialog {
    DECLARE_DYNAMIC(CExportTextFileLayoutDlg)

public:
    CExportTextFileLayoutDlg(CReg& reg, const CExportTextFileLayout& layout, const CString& caption, CWnd* pParent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CExportTextFileLayout m_layout;

protected:
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnEdit();
    void OnEnabling();
    DECLARE_MESSAGE_MAP()

private:
    void FillCurrent(int nSelect);

    CReg& m_reg;
    CString m_strCaption;
    CStringArray m_available;  // the register's field codes, sorted
    std::vector<CExportColumn> m_current;
    BOOL m_bInitialising = TRUE;
};

// The export layout's dialog for a register on a copy of the layout, copied back on OK (the
// layout kind's editor, SetExportLayoutEditor).
BOOL EditExportTextFileLayout(CExportTextFileLayout& layout, CReg& reg, const CString& caption, CWnd* pParent);

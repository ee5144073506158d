// "Text File Export Layout": one export layout of a register, either a text expansion with
// field codes or columns chosen from the register's output fields (each with a heading of its
// own, or a custom column with a fixed text), with the delimiter, quotation, headings, removal
// of diacritical marks and an optional byte-order mark.
#pragma once

#include "ui/MyDialog.h"

#include "exchange/layouts/TextLayouts.h"
#include "forms/window/AdornedOutputFieldCtrls.h"

class CReg;

class CExportTextFileLayoutDlg : public CMyDialog {
    DECLARE_DYNAMIC(CExportTextFileLayoutDlg)

public:
    CExportTextFileLayoutDlg(CReg& reg, const CExportTextFileLayout& layout, const CString& caption, CWnd* pParent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CExportTextFileLayout m_layout;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnEnabling();
    DECLARE_MESSAGE_MAP()

private:
    CAdornedOutputFieldCtrls m_columns;
    CString m_strCaption;
    BOOL m_bInitialising = TRUE;
};

// The export layout's dialog for a register on a copy of the layout, copied back on OK (the
// layout kind's editor, SetExportLayoutEditor).
BOOL EditExportTextFileLayout(CExportTextFileLayout& layout, CReg& reg, const CString& caption, CWnd* pParent);

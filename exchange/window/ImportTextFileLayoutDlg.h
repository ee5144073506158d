// "Text File Import Layout": the columns of an import layout of one register (chosen from the
// register's importable fields, a linked record's fields for a link field, and "Ignore Field"),
// fixed width or delimited, the delimiter, the quotation and the header line.
#pragma once

#include "ui/MyDialog.h"

#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/ImportTextItem.h"

class CReg;

// Edits a column: the field kind's column dialog (with column and width for fixed-width text).
// TRUE when accepted.
BOOL EditImportTextItem(CImportTextItem& item, BOOL bFixedWidth, CWnd* pParent);

class CImportTextFileLayoutDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportTextFileLayoutDlg)

public:
    CImportTextFileLayoutDlg(CReg& reg, const CImportTextFileLayout& layout, const CString& caption, CWnd* pParent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CImportTextFileLayout m_layout;

protected:
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnEdit();
    void OnShape();
    void OnCommonOnly();
    void OnEnabling();
    DECLARE_MESSAGE_MAP()

private:
    void FillAvailable();
    void FillCurrent(int nSelect);
    BOOL IsFixedWidth();

    CReg& m_reg;
    CString m_strCaption;
    CImportTextItems m_current;
    CImportTextItems m_available;
    int m_bCommonOnly = TRUE;
    int m_nShape = 1;  // 0 fixed width, 1 delimited
    BOOL m_bInitialising = TRUE;
};

// The import layout's dialog for a register on a copy of the layout, copied back on OK (the
// layout kind's editor, SetImportLayoutEditor).
BOOL EditImportTextFileLayout(CImportTextFileLayout& layout, CReg& reg, const CString& caption, CWnd* pParent);

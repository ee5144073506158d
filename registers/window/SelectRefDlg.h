// Dialogs that only pick a record through link groups, and the general "Select %s" dialog
// (template 648: a label, a link group and OK, Cancel and Help) that the record commands use
// to set or change a record's link.
#pragma once

#include "platform/base/Array.h"

#include "fields/EntryNo.h"

#include "ui/MyDialog.h"

#include <memory>

class CFieldValArray;
class CReg;
class CRefCtrls;

class CRefCtrlsBaseDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRefCtrlsBaseDlg)
public:
    using CMyDialog::CMyDialog;

    CString GetToolTipText(UINT nID) override;
    void UpdateControlStates() override;
    void OnPaint();
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);

    CArray<CRefCtrls*, CRefCtrls*> m_refCtrls;  // the groups the dialog hosts (not owned)

protected:
    DECLARE_MESSAGE_MAP()
};

class CSelectRefDlg : public CRefCtrlsBaseDlg {
    DECLARE_DYNAMIC(CSelectRefDlg)
public:
    enum { IDC_SELECT = 40064 };

    // pszName: what is chosen ("breeder", "~father~"), for the caption, label and messages.
    CSelectRefDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, LPCTSTR pszName, DWORD dwStyle,
                  const CFieldValArray* pPreset, DWORD dwDialogFlags, LPCTSTR pszPlaceholder, LPCTSTR pszListIndex,
                  LPCTSTR pszPreferredIndex);
    ~CSelectRefDlg() override;

    BOOL OnInitDialog() override;
    // "You must specify the %s." when nothing is chosen on OK.
    void DoDataExchange(CDataExchange* pDX) override;

    CRefCtrls& GetRefCtrls() { return *m_pRefCtrls; }

    // The record chosen (preselect it before DoModal); ENTRY_NONE for none.
    int m_nSelected = ENTRY_NONE;

protected:
    std::unique_ptr<CRefCtrls> m_pRefCtrls;
    CReg* m_pReg;
    CString m_strName;
    DWORD m_dwStyle;
    const CFieldValArray* m_pPreset;
    DWORD m_dwDialogFlags;
    CString m_strPlaceholder;
    CString m_strListIndex;
    CString m_strPreferredIndex;
};

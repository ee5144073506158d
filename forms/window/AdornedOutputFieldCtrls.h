// Picking and ordering output fields in a layout dialog: the record kind's available fields on
// the left, the chosen ones on the right (and, for reports, the grouping fields in a second
// right-hand list), with Add, Remove, Up, Down and Edit; and the dialogs that customise one
// field ("~Customise~ Field", "~Customise~ Report Column", "~Customise~ Report Grouping").
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/window/Controls.h"

#include "foundation/NamedMaps.h"

#include "ui/MyDialog.h"

#include "forms/output/AdornedOutputField.h"

#include <memory>
#include <vector>

class CDataExchange;
class CReg;
struct CRuntimeClass;

class CAdornedOutputFieldCtrls {
public:
    CAdornedOutputFieldCtrls();
    ~CAdornedOutputFieldCtrls();

    // While the owner's dialog initialises.
    void Setup(CDialog* pDlg);
    // The owner's data exchange: loading fills the lists from the chosen texts, saving takes
    // them back (an empty list that may not be empty fails the exchange).
    void ExchangeData(CDataExchange* pDX, BOOL bValidate = TRUE);
    // The owner's dialog offers its commands first; TRUE when they were the lists'.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void FillLeftList();
    void UpdateButtons();

    CStringArray m_chosen1;  // stored texts of the right-hand list
    CStringArray m_chosen2;  // and of the second
    CReg* m_pReg = nullptr;
    CRuntimeClass* m_pFieldClass;
    BOOL m_bSecondList = FALSE;
    BOOL m_bList1MayBeEmpty = FALSE;
    BOOL m_bList2MayBeEmpty = TRUE;
    CString m_strList1Name = "right hand";
    CString m_strList2Name = "right hand(2)";
    int m_nCommonOnly = 1;  // "Show common columns only"

    CListBox m_left, m_right1, m_right2;
    CButton m_commonOnly;

private:
    BOOL Has(int nID) const;
    CAdornedOutputField* Make();
    CAdornedOutputField* Keep(CAdornedOutputField* pField);
    void Drop(CAdornedOutputField* pField);
    CAdornedOutputField* ItemOf(CListBox& list, int nIndex) const;
    CString TextOf(const CAdornedOutputField& field, int nList) const;
    // offered: the kind's named values not yet placed; unlisted: the names placed that the
    // kind's table does not list.
    void LoadList(CListBox& list, const CStringArray& texts, int nList, CNamedStringMap& offered,
                  CNamedStringMap& unlisted);
    void Add(int nList);
    void Remove(int nList);
    void Move(int nList, int nDelta);
    void Edit(int nList);
    // The named values the left list may show now.
    const CNamedStringMap* Offered(BOOL bCommon) const;

    CDialog* m_pDlg = nullptr;
    BOOL m_bAttached = FALSE;
    std::vector<std::unique_ptr<CAdornedOutputField>> m_fields;
};

// Edits one output field (a copy); the report's column and grouping dialogs add the width.
class CAdornedOutputFieldDlg : public CMyDialog {
    DECLARE_DYNAMIC(CAdornedOutputFieldDlg)
public:
    CAdornedOutputFieldDlg(CAdornedOutputField& field, CReg& reg, CWnd* pParent, UINT nIDTemplate = 0);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CAdornedOutputField& m_field;
    CReg& m_reg;

protected:
    void OnLabelChoice();
    DECLARE_MESSAGE_MAP()
};

class CReportLayoutOutputFieldDlg : public CAdornedOutputFieldDlg {
    DECLARE_DYNAMIC(CReportLayoutOutputFieldDlg)
public:
    // A grouping field has no width.
    CReportLayoutOutputFieldDlg(CAdornedOutputField& field, CReg& reg, CWnd* pParent, BOOL bGrouping);
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL m_bGrouping;
};

// The editor of output fields that CAdornedOutputField::Edit opens.
void InstallOutputFieldEditor();

// The report windows: "Report Layout" (a layout's columns, grouping fields, printer/paper and
// spacing) and "Print Report" (which records, which layout, a title, copies and bands).
#pragma once

#include "registers/window/BulkChangeDlgs.h"

#include "ui/config/RegConfigObjectDlgs.h"

#include "forms/ReportLayout.h"
#include "forms/ReportPrint.h"
#include "forms/window/AdornedOutputFieldCtrls.h"

class CRegView;

class CReportLayoutDlg : public CRegConfigObjectDlg {
    DECLARE_DYNAMIC(CReportLayoutDlg)
public:
    CReportLayoutDlg(CReg& reg, CWnd* pParent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CReportLayout m_layout;
    CAdornedOutputFieldCtrls m_ctrls;
    CConfigObjectRefCtrls m_printerRefs;
    // The record kind keeps a running balance: its column's controls are shown.
    BOOL m_bBalance = FALSE;

private:
    void OnPrinterConfigs();
};

class CReportDlg : public CMultipleEntryOpDlg {
    DECLARE_DYNAMIC(CReportDlg)
public:
    CReportDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    CReportSettings m_settings;
    int m_nCopies = 1;
    CRegConfigObjectRefCtrls m_layoutRefs;

private:
    CConfigObjectMapMgr* Layouts() const;
    void OnReportLayouts();
};

// The record view's "Print Report..." for its register, index and selected record.
void RunReportDlg(CRegView& view);
// Puts the report's windows in their places: the record view's Print Report and Configure
// entries, the layout's and the output fields' dialogs, and the registers' layout lists.
void InstallReportWindows();

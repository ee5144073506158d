// "Export Web Database": the animals to export, the .DBW file, the options and the field
// templates of the web database file set (exchange/web/VelquaExport.h). The settings are kept
// with the database before the export runs, so that a failed export keeps them.
#pragma once

#include "registers/window/BulkChangeDlgs.h"

#include "ui/BrowseFile.h"

#include "exchange/web/VelquaExport.h"

class CExportVelquaDlg : public CMultipleEntryOpDlg {
    DECLARE_DYNAMIC(CExportVelquaDlg)

public:
    CExportVelquaDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, CString& storedSettings);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CExportVelquaSettings m_settings;
    // What the last export said, for the caller and the tests.
    CString m_strLastReport;

protected:
    void OnOptionChanged();
    DECLARE_MESSAGE_MAP()

private:
    CString& m_strStored;
    CBrowseFileButton m_browse;
    BOOL m_bInitialising = TRUE;
};

// Runs "Export Web Database" over the animals of the index; TRUE when the dialog ended with
// the export run.
BOOL RunExportVelquaDlg(CRegIndex* pIndex, int nSelected, CString& storedSettings, CWnd* pParent);

// The XML exchange file's windows: "Export To Lineovo" (the chosen animals and, when asked,
// their breeders' and owners' contacts to a file), "Import From Lineovo" and its options. The
// work itself is headless (exchange/xml/); these dialogs gather the settings, which are kept
// with the database, and show the report.
#pragma once

#include "registers/window/BulkChangeDlgs.h"

#include "ui/BrowseFile.h"
#include "ui/MyDialog.h"

#include "exchange/xml/OPSXExport.h"
#include "exchange/xml/OPSXImport.h"

class CRegDoc;
class CRegIndex;

class CExportOPSXDlg : public CMultipleEntryOpDlg {
    DECLARE_DYNAMIC(CExportOPSXDlg)

public:
    // storedSettings: the settings string kept with the database; read here, written back when
    // the export runs.
    CExportOPSXDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, CString& storedSettings);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CExportOPSXSettings m_settings;
    // What the last export said, for the caller and the tests.
    CString m_strLastReport;

private:
    CString& m_strStored;
    CBrowseFileButton m_browse;
};

class CImportOPSXOptionsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportOPSXOptionsDlg)

public:
    CImportOPSXOptionsDlg(const CImportOPSXSettings& settings, CWnd* pParent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CImportOPSXSettings m_settings;
};

class CImportOPSXDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportOPSXDlg)

public:
    CImportOPSXDlg(CRegDoc& doc, CString& storedSettings, CWnd* pParent);
    // The reminder of the right to use imported data comes first, once a run.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CImportOPSXSettings m_settings;
    int m_nMode = 0;  // 0 automatic, 1 manual
    CString m_strLastReport;

protected:
    void OnOptions();
    DECLARE_MESSAGE_MAP()

private:
    CRegDoc& m_doc;
    CString& m_strStored;
    CBrowseFileButton m_browse;
};

// Runs "Export To Lineovo" over the animals of the index (the selected one first offered);
// TRUE when a file was written.
BOOL RunExportOPSXDlg(CRegIndex* pIndex, int nSelected, CString& storedSettings, CWnd* pParent);
// Runs "Import From Lineovo"; TRUE when records were imported.
BOOL RunImportOPSXDlg(CRegDoc& doc, CString& storedSettings, CWnd* pParent);

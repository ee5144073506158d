// "Import ~AppName~ Database": another database of this program, the kinds of record to take
// from it, automatic or manual mode, and its options (tagged records only). The source is opened
// as an import source in a document the caller's factory makes; the import itself is headless
// (exchange/owndb/OwnDbImport.h).
#pragma once

#include "ui/BrowseFile.h"
#include "ui/MyDialog.h"

#include "exchange/owndb/OwnDbImport.h"

#include <functional>
#include <memory>

class CRegDoc;

// Makes an empty document of this program's database kind, to open the source in.
using ImportPvSourceFactory = std::function<std::unique_ptr<CRegDoc>()>;

class CImportPvOptionsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportPvOptionsDlg)

public:
    CImportPvOptionsDlg(const CImportPvSettings& settings, CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;

    CImportPvSettings m_settings;
};

class CImportPvDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportPvDlg)

public:
    CImportPvDlg(CRegDoc& doc, CString& storedSettings, ImportPvSourceFactory makeSource, CWnd* pParent);
    // The reminder of the right to use imported data comes first, once a run.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CImportPvSettings m_settings;
    int m_nMode = 1;  // 0 automatic, 1 manual
    CString m_strLastReport;

protected:
    void OnOptions();
    DECLARE_MESSAGE_MAP()

private:
    CRegDoc& m_doc;
    CString& m_strStored;
    ImportPvSourceFactory m_makeSource;
    CBrowseFileButton m_browse;
};

// Runs the dialog, with the file name given when the database locator offers one; TRUE when
// records were imported.
BOOL RunImportPvDlg(CRegDoc& doc, CString& storedSettings, const ImportPvSourceFactory& makeSource, CWnd* pParent,
                    LPCTSTR pszFileName = nullptr);
// The tag choice of a pass: the register's tags with their record counts; FALSE unless OK.
BOOL ChooseImportPvTags(CReg& source, DWORD& dwTags, CWnd* pParent);

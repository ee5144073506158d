// "Import ~AppName~ Database": another database of this program, the kinds of record to take
// from it (a check box per record kind, made from the kinds' descriptors), automatic or manual
// mode, and its options (tagged records only). The source is opened
// as an import source in a document the caller's factory makes; the import itself is headless
// (exchange/owndb/OwnDbImport.h).
#pragma once

#include "ui/BrowseFile.h"
#include "ui/MyDialog.h"
#include "ui/controls/MyButton.h"

#include "exchange/owndb/OwnDbImport.h"

#include <functional>
#include <memory>
#include <vector>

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
    // The kinds' check boxes beside the template's first, which moves what lies below them down
    // when they need more than its three rows.
    void MakeKindBoxes();

    CRegDoc& m_doc;
    CString& m_strStored;
    ImportPvSourceFactory m_makeSource;
    CBrowseFileButton m_browse;
    std::vector<std::unique_ptr<CMyButton>> m_kindBoxes;
};

// The check box of the record kind in the register: IDC_PV_IMPORT_KIND_FIRST and its place; 0 for
// a register without a kind.
UINT GetImportPvKindCheckId(int nRegNo);
// Where the check box of a place stands among those of nCount kinds: three rows to a column, or
// as many as three columns need.
void GetImportPvKindCell(int nPlace, int nCount, int& nColumn, int& nRow);

// Runs the dialog, with the file name given when the database locator offers one; TRUE when
// records were imported.
BOOL RunImportPvDlg(CRegDoc& doc, CString& storedSettings, const ImportPvSourceFactory& makeSource, CWnd* pParent,
                    LPCTSTR pszFileName = nullptr);
// The tag choice of a pass: the register's tags with their record counts; FALSE unless OK.
BOOL ChooseImportPvTags(CReg& source, DWORD& dwTags, CWnd* pParent);

// "Import GEDCOM": the file, the fields mapped to GEDCOM tag paths beside the built-in name,
// sex and parents, whether names carry titles, and automatic or manual mode. The import itself
// is the headless one (exchange/gedcom/GedcomImport.h); this dialog gathers its settings and
// answers the engine's questions in windows.
#pragma once

#include "ui/BrowseFile.h"
#include "ui/MyDialog.h"

#include "exchange/gedcom/GedcomImport.h"
#include "exchange/text/ImportTextItem.h"
#include "exchange/window/TextImportOptionsDlg.h"

class CRegDoc;
class CReg;

// Edits a GEDCOM column in its field kind's column dialog, with the tag path in place of the
// column and width. TRUE when accepted.
BOOL EditGedcomImportItem(CImportTextItem& item, CWnd* pParent);

// "Import GEDCOM Options": the common import options, every one of which applies to animals.
class CImportGedcomOptionsDlg : public CTextImportOptionsDlg {
    DECLARE_DYNAMIC(CImportGedcomOptionsDlg)

public:
    CImportGedcomOptionsDlg(const CImportSettings& settings, CWnd* pParent);
};

class CImportGedcomDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportGedcomDlg)

public:
    // storedSettings: the settings string kept with the database; read here, written back
    // when the import runs.
    CImportGedcomDlg(CRegDoc& doc, CString& storedSettings, CWnd* pParent);
    // The reminder of the right to use imported data comes first, once a run.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CImportGedcomSettings m_settings;
    int m_nMode = 0;  // 0 automatic, 1 manual
    // What the last import did, for the caller and the tests.
    CString m_strLastReport;

protected:
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnEdit();
    void OnCommonOnly();
    void OnOptions();
    DECLARE_MESSAGE_MAP()

private:
    void FillAvailable();
    void FillCurrent(int nSelect);
    int CurrentSelection();

    CRegDoc& m_doc;
    CReg* m_pReg;
    CString& m_strStored;
    CImportTextItems m_current;
    CImportTextItems m_available;
    int m_bCommonOnly = TRUE;
    CBrowseFileButton m_browse;
};

// Runs "Import GEDCOM" on the animals of the database; TRUE when records were imported.
BOOL RunImportGedcomDlg(CRegDoc& doc, CString& storedSettings, CWnd* pParent);

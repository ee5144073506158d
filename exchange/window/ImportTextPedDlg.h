#pragma once
// "Import Text Pedigree": the source (clipboard or file), automatic decoding for a number of
// generations or one of the database's text pedigree formats, the date format and the names
// that mean a missing ancestor; then "Verify Pedigree", the decoded pedigree drawn again for
// the user to confirm, and the import itself (exchange/textped/TextPedigreeImport.h).
#include "platform/gdi/GdiObject.h"

#include "ui/MyDialog.h"

#include "exchange/textped/TextPedigreeImport.h"

class CPvDoc;

// The decoded pedigree in a read-only fixed-pitch text; Continue (IDOK) or Cancel.
class CVerifyTextPedigreeDlg : public CMyDialog {
    DECLARE_DYNAMIC(CVerifyTextPedigreeDlg)
public:
    CVerifyTextPedigreeDlg(const CString& text, CWnd* pParent);
    BOOL OnInitDialog() override;

    CString m_strText;

private:
    CFont m_fixedFont;
};

class CImportTextPedDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportTextPedDlg)
public:
    // Reads the settings kept with the database ("MRUTextPedMask").
    CImportTextPedDlg(CPvDoc& doc, CWnd* pParent);
    // The reminder of the right to use imported data comes first, once a run.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // Reads, decodes, has the user verify and imports; the message of what stopped it, empty
    // when the records were kept.
    CString RunImport();

    CImportTextPedSettings m_settings;
    int m_nMode = 0;  // 0 automatic, 1 manual
    CString m_strLastReport;

protected:
    void OnSourceClicked();
    void OnDecodeChoice();
    void OnBrowse();
    void OnFormats();
    void OnOptions();
    DECLARE_MESSAGE_MAP()

private:
    void FillFormats(const CString& select);

    CPvDoc& m_doc;
    int m_nSource = 0;
    int m_nDecode = 0;
    CString m_strIgnore;
    CString m_strFormatDefinition;
    BOOL m_bInitialising = TRUE;
};

// Runs "Import Text Pedigree" on the animals of the database; TRUE when records were imported.
BOOL RunImportTextPedDlg(CPvDoc& doc, CWnd* pParent);

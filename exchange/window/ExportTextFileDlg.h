// "Export %s": the listed records of a register to a text file or the clipboard, by one of the
// register's export layouts. The settings are kept per register in the document's settings.
#pragma once

#include "registers/window/BulkChangeDlgs.h"

#include "exchange/layouts/TextLayouts.h"

class CRegView;

class CExportTextFileDlg : public CMultipleEntryOpDlg {
    DECLARE_DYNAMIC(CExportTextFileDlg)

public:
    CExportTextFileDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CExportTextFileSettings m_settings;
    // The text put on the clipboard by the last export (for the tests).
    CString m_strClipboardText;

protected:
    void OnDestinationClicked();
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInitialising = TRUE;
};

// The record view's "export to a text file" for its register, index and selected record.
void RunExportTextFileDlg(CRegView& view);
// Puts the text exchange's windows in their places in the program: the record view's export,
// the layouts' dialogs and their lists in the record view's Configure menu.
void InstallTextExchangeWindows();

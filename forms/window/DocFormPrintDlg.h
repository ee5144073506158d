// Printing a document form for the records the user chooses, copies and all, through the
// print-job engine; and saving it as picture files, one per page, through the image-file
// device. The form is read afresh from its definition for every record, bound, laid out for
// the printable page and drawn page by page.
#pragma once

#include "platform/base/String.h"

#include "ui/BrowseFile.h"
#include "ui/controls/ColourButton.h"

#include "forms/DocForm.h"
#include "forms/DocFormWatermark.h"
#include "forms/window/FormDialogs.h"

class CPrinterData;
class CReg;
class CRegIndex;

class CDocFormPrintDlg : public CFormPrintDlg {
public:
    CDocFormPrintDlg(UINT nIDTemplate, CReg* pReg, CWnd* pParent, const CString& formName, const CString& definition,
                     CRegIndex* pIndex, int nEntry, int nRequest);
    ~CDocFormPrintDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Reads the definition into the form; FALSE (with the warning for a bad one) when it
    // gives none.
    BOOL LoadFormDefinition();
    // The form and its printer: FALSE when the dialog cannot go on (warned).
    BOOL LoadFormAndPrinter();
    void ShowPrinterDetails();
    // Prints (or saves) every chosen record; TRUE when the job ran to its end.
    BOOL RunJob();
    BOOL PrintCopy() override;
    // The charts' highlight remembered for the record kind, unless the form view gave one.
    void ApplyRememberedViewOption();
    // The window the merge fields' questions show over: the job's status window, else the
    // dialog's parent, else the main window.
    CWnd* GetQuestionParent() const;
    // Puts the form at the front of the register's recently printed forms.
    void RememberPrinted();

    CReg* m_pFormReg;
    CDocForm m_form;
    CDocFormWatermark m_watermark;
    CPrinterData* m_pPrinterData = nullptr;
    CWnd* m_pJobParent = nullptr;
    BOOL m_bSaveMode = FALSE;
    CString m_strFile;
    int m_nSizePreset = 1;
    int m_nMargin = 4;
    int m_bPaperEdge = TRUE;
    COLORREF m_background = RGB(255, 255, 255);
    // The view option chosen in the form view (the charts' highlight); none when empty.
    CString m_strViewOption;
    int m_nViewOption = 0;
};

class CDocFormSaveDlg : public CDocFormPrintDlg {
public:
    CDocFormSaveDlg(UINT nIDTemplate, CReg* pReg, CWnd* pParent, const CString& formName, const CString& definition,
                    CRegIndex* pIndex, int nEntry, int nRequest);
    void DoDataExchange(CDataExchange* pDX) override;

    CBrowseFileButton m_browse;
    CColourButton m_backgroundButton;
};

// "Print Form - %s": prints a text form for the records chosen, each record's text from a new
// page or label with the record's expanded title in the page header. The text form view's
// print button drop-down uses the same object without showing it.
#pragma once

#include "ui/config/RegDocConfigObjectDlgs.h"
#include "ui/print/TextPrintJob.h"

class CPrinterData;

#include "forms/TextForm.h"
#include "forms/window/FormDialogs.h"

class CTextFormPrintDlg : public CFormPrintDlg {
public:
    // Records are trimmed from memory after every so many printed.
    static constexpr int kTrimEvery = 100;

    CTextFormPrintDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nRequest,
                      const CString& formName, const CString& formText);
    ~CTextFormPrintDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // The form text read into m_form; FALSE when it does not read.
    BOOL CheckFormData();
    // Readies the chosen configuration's printer; "&Print..." follows. FALSE when not ready.
    BOOL SetUpPrinter();
    // Prints the form for every chosen record, in as many copies as asked.
    BOOL PrintForms();
    // The form goes to the front of the register's recently used text forms.
    void AddToRecentForms();
    // One copy: every chosen record's title and text.
    BOOL PrintCopy() override;
    BOOL PrintCopy(CTextPrintTarget& target);
    // The record being printed names the page.
    CString GetHeaderLeftText() override { return m_strRecordTitle; }

    CReg* GetReg() const { return m_pRegister; }

    CTextFormPrintSettings m_settings;
    CTextForm m_form;
    CRegDocConfigObjectRefCtrls m_configCtrls;
    CString m_strRecordTitle;
    CTextPrinterInfo m_printerInfo;
    BOOL m_bInitialising = TRUE;
    BOOL m_bPrinterReady = FALSE;
    // The too-long question is asked once a job.
    BOOL m_bLongLinesAccepted = FALSE;
    // How often the register was asked to page records out (for the curious: tests).
    int m_nTrims = 0;
    // The form's name as the register lists it.
    CString m_strFormKey;

private:
    void ReleasePrinter();

    CReg* m_pRegister;
    CPrinterData* m_pHeldPrinterData = nullptr;
};

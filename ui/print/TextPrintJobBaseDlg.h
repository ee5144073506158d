// The base of dialogs that print a text of their own: the printer/paper configuration and its
// description, copies, page numbers and date/time (each only where the dialog's template has
// the control), and a print button enabled while the printer is ready. Print runs a job whose
// copies print GetTextToPrint line by line, wrapped to the page width.
#pragma once

#include "ui/MyDialog.h"
#include "ui/config/RegDocConfigObjectDlgs.h"
#include "ui/print/TextPrintJob.h"

class CRegDoc;

class CTextPrintJobBaseDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTextPrintJobBaseDlg)
public:
    // The optional controls.
    static constexpr int kCopiesId = 40015;
    static constexpr int kPageNumbersId = 40016;
    static constexpr int kDateTimeId = 40017;
    static constexpr int kConfigButtonId = 40197;
    static constexpr int kConfigId = 40198;
    static constexpr int kPrinterId = 40196;
    static constexpr int kPaperBinId = 40193;
    static constexpr int kPaperSizeId = 40194;
    static constexpr int kPaperTypeId = 40195;
    // Posted once the dialog shows: the printer is set up then.
    static constexpr UINT WM_SET_UP_PRINTER = WM_USER + 28;
    static constexpr const char* kDefaultPrinterConfig = "Default-Portrait";

    CTextPrintJobBaseDlg(CRegDoc* pDoc, UINT nIDTemplate, CWnd* pParent = nullptr);

    CRegDoc* GetDocument() const { return m_pDoc; }

    // Added to the job's title after the application's name and " - ".
    virtual CString GetJobTitle() { return m_strExtraTitle; }
    virtual CString GetPrintHeaderLeft() { return CString(); }
    virtual CString GetPrintHeaderCentre() { return CString(); }
    virtual CString GetPrintHeaderRight() { return CString(); }
    virtual CString GetPrintFooter() { return CString(); }
    virtual CString GetTextToPrint() = 0;
    // Whether the print button may be pressed besides a ready printer.
    virtual BOOL HasSomethingToPrint() { return TRUE; }

    // The job's document name: the application's name, and " - " and the job title when there
    // is one.
    CString GetDocName();
    // Runs the print job; FALSE when it was cancelled or failed. Without a database the job
    // prints on the default configuration.
    BOOL Print();
    // One copy of GetTextToPrint.
    virtual BOOL PrintCopy(CTextPrintTarget& target);

    // Reads the configuration and readies its printer; the print button follows.
    void SetUpPrinter();
    // Enables or disables the option controls and the print button.
    void EnableControls(BOOL bEnable);
    BOOL IsPrinterReady() const { return m_bPrinterReady; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nCopies = 1;
    BOOL m_bPageNumbers = TRUE;
    BOOL m_bDateTime = TRUE;
    CString m_strPrinterConfig = kDefaultPrinterConfig;
    CString m_strExtraTitle;
    UINT m_nPrintButtonId = IDOK;
    DWORD m_dwJobFlags = TEXTPRINT_LABELS_ALLOWED;
    BOOL m_bControlsEnabled = TRUE;
    CTextPrinterInfo m_printerInfo;

protected:
    BOOL Has(int nID) const;
    void UpdatePrintButton();

    CRegDoc* m_pDoc;
    CRegDocConfigObjectRefCtrls m_configCtrls;
    BOOL m_bInitialising = TRUE;
    BOOL m_bPrinterReady = FALSE;
    // Which optional controls the template has, by id.
    CArray<int, int> m_present;
};

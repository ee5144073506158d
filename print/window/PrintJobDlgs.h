// The windows of print jobs: the status window with Cancel ("Printing"), the first-label
// question of a partly used label sheet ("Starting Row and Column"), and the file the PDF
// printer writes.
#pragma once

#include "ui/MyDialog.h"

#include "print/PrintJob.h"

class CDataExchange;

class CPrintJobStatusDialog : public CMyDialog {
public:
    // Made and shown at once over the parent; bProgress picks the template with the bar.
    CPrintJobStatusDialog(BOOL bProgress, CWnd* pParent);
    ~CPrintJobStatusDialog() override;

    // The status window that shows now, null when none does.
    static CPrintJobStatusDialog* GetCurrent();

    BOOL OnInitDialog() override;
    // Only asks the job to stop; the job closes the window.
    void OnCancel() override;

    void SetSheetCount(int count);
    void SetLabelCount(int count);
    void SetProgress(const CString& text, int position, int total);
    void SetStatusText(const CString& text);
    // "2 page(s), 14 label(s) output".
    CString GetCountsText() const;

    BOOL m_bProgress;
    BOOL m_bLabelMode = FALSE;
    int m_nSheets = 0;
    int m_nLabels = 0;

private:
    void ShowCounts();
    int m_nUpper = 1;
};

class CLabelStartRowColDlg : public CMyDialog {
public:
    CLabelStartRowColDlg(int maxRows, int maxColumns, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nRow = 0;  // 0-based
    int m_nColumn = 0;
    int m_nMaxRows;
    int m_nMaxColumns;
};

// Makes these the windows of every print job and the PDF printer's file question.
void InstallPrintJobWindows();

// The tutorial chooser: the tutorials by title, each shown as a PDF or as a help page.
#pragma once

#include "platform/base/Array.h"

#include "ui/MyDialog.h"

class CTutorialDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTutorialDlg)
public:
    explicit CTutorialDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnSelChange();
    void OnDisplayFirst();
    void OnDisplaySecond();
    void OnDoubleClick();
    void OnOnlineHelp();

    // One entry per title; the numbers are positions in the tutorial list (from 1), 0 for none.
    CStringArray m_titles;
    CUIntArray m_pdfNumbers;
    CUIntArray m_helpNumbers;
    int m_nPdfCount = 0;
    int m_nHelpCount = 0;
    BOOL m_bInitialised = FALSE;

protected:
    void UpdateButtons();
    // Opens tutorial number n (posted to the main window) and closes; a beep for 0.
    void Display(UINT nNumber);
    int Selected() const;
    DECLARE_MESSAGE_MAP()
};

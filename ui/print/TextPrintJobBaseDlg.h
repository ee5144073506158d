// The base of dialogs that print a text of their own (the errors-and-warnings list): their
// print button runs a print job of the text they supply, under the application's name.
#pragma once

#include "ui/MyDialog.h"

class CRegDoc;

class CTextPrintJobBaseDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTextPrintJobBaseDlg)
public:
    CTextPrintJobBaseDlg(CRegDoc* pDoc, UINT nIDTemplate, CWnd* pParent = nullptr);

    CRegDoc* GetDocument() const { return m_pDoc; }
    // The button that prints.
    UINT m_nPrintCommand = 0;
    // Added to the job's title after the application's name and " - ".
    CString m_strExtraTitle;

    // The job's title: the application's name, and " - " and the extra title when there is one.
    CString GetJobTitle() const;
    // The texts printed: a heading (the caption) and the body.
    virtual CString GetPrintHeading();
    virtual CString GetPrintBody() = 0;
    // Runs the print job; FALSE when it was cancelled or failed.
    BOOL Print();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CRegDoc* m_pDoc;
};

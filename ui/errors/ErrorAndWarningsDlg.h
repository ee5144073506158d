// The list of errors and warnings that checks and repairs produce: a line starting with "E" is
// an error, one starting with "W" a warning. The dialog counts them, lists them, copies and
// prints them, and, where the caller asks, asks whether to continue.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/Controls.h"

#include "ui/controls/MyListBox.h"
#include "ui/print/TextPrintJobBaseDlg.h"

class CRegDoc;

// The caller's flags.
enum : UINT {
    EWF_ENTER_IS_YES = 0x1,  // the question: Enter answers Yes
    EWF_DEFAULT_YES = 0x2,   // the question: Yes is the default (and Enter answers Yes without errors)
    EWF_PLAIN = 0x4,         // always the plain list with OK
    EWF_QUESTION = 0x8,      // the question even with errors (unless EWF_PLAIN)
    EWF_TALL = 0x10,         // the tall list
};

// Counts the lines that start with "E" (errors) and "W" (warnings); lines of any other kind
// are counted as neither, as the dialog counts them. Either count may be left out.
void CountErrorsAndWarnings(const CStringArray& lines, int* pErrors, int* pWarnings);
int CountErrors(const CStringArray& lines);
// The template for the flags and the number of errors.
UINT SelectErrorsDialogTemplate(UINT nFlags, int nErrors);

// Shows the lines with their counts; TRUE exactly when the user answered Yes. No dialog (and
// FALSE) when there is no line of an error or a warning.
BOOL ShowErrorsAndWarnings(CRegDoc* pDoc, LPCTSTR lpszCaption, UINT nHelpId, const CStringArray& lines, UINT nFlags,
                           LPCTSTR lpszText, CWnd* pParent = nullptr);
// The question "Do you wish to continue?" after the text.
BOOL AskContinueAfterErrorsAndWarnings(CRegDoc* pDoc, LPCTSTR lpszCaption, UINT nHelpId, const CStringArray& lines,
                                       UINT nFlags, LPCTSTR lpszText, CWnd* pParent = nullptr);
// The question with the caller's text as it is.
BOOL AskAboutErrorsAndWarnings(CRegDoc* pDoc, LPCTSTR lpszCaption, UINT nHelpId, const CStringArray& lines, UINT nFlags,
                               LPCTSTR lpszText, CWnd* pParent = nullptr);

// Makes the database repair show its report in the tall list, "Database Repairs" (CRegDoc::
// RepairMessagesWindow), so that however many lines it has the window fits the screen and
// scrolls. Called once at start-up.
void InstallRepairMessagesWindow();

class CErrorAndWarningsDlg : public CTextPrintJobBaseDlg {
    DECLARE_DYNAMIC(CErrorAndWarningsDlg)
public:
    // lines: prepared ("Error:\t..." and "Warning:\t...").
    CErrorAndWarningsDlg(CRegDoc* pDoc, int nErrors, int nWarnings, const CStringArray& lines, UINT nFlags,
                         LPCTSTR lpszText, CWnd* pParent = nullptr);

    BOOL IsQuestion() const;
    // The answer Enter gives.
    int GetEnterResult() const;
    // The lines as copied and printed: the kind padded to 11 characters, then the message.
    CString GetLinesText() const;
    CString GetSummary() const;
    CMyListBox& GetList() { return m_list; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    CString GetTextToPrint() override { return GetLinesText(); }
    CString GetPrintHeaderLeft() override { return GetCaption(); }
    void OnYes();
    void OnNo();
    void OnCopy();

protected:
    DECLARE_MESSAGE_MAP()

private:
    int m_nErrors;
    int m_nWarnings;
    CStringArray m_lines;
    UINT m_nFlags;
    CString m_strText;
    CMyListBox m_list;
};

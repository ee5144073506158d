/*
 * Turns lines tagged by their first character into a modal list of errors and warnings, with or
 * without a Yes/No question. The asking functions only adjust flags and text and end in
 * ShowErrorsAndWarnings, which counts and rewrites the lines before it builds the dialog. Flags
 * and error count pick the template, and the dialog repeats that same choice to learn whether it
 * is a question. The list, the clipboard and the printout all draw on one set of prepared lines.
 */
#include "ui/errors/ErrorAndWarningsDlg.h"

#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/NumberText.h"
#include "foundation/window/ShellOpen.h"

#include "database/RegDoc.h"

#include "ui/controls/ControlDDX.h"

namespace {

// The kind of a line: 'E', 'W', or another character; 0 for an empty line.
char KindOf(const CString& line)
{
    return line.IsEmpty() ? 0 : line[0];
}

}  // namespace

void CountErrorsAndWarnings(const CStringArray& lines, int* pErrors, int* pWarnings)
{
    int errors = 0, warnings = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const char kind = KindOf(lines[i]);
        // Each comparison adds 0 or 1, so a line raises at most one of the counts.
        errors += kind == 'E';
        warnings += kind == 'W';
    }
    if (pErrors)
        *pErrors = errors;
    if (pWarnings)
        *pWarnings = warnings;
}

int CountErrors(const CStringArray& lines)
{
    int errors = 0;
    CountErrorsAndWarnings(lines, &errors, nullptr);
    return errors;
}

UINT SelectErrorsDialogTemplate(UINT nFlags, int nErrors)
{
    UINT id = IDD_ERRORS;
    // Without flags, 0 errors gives the question and 3 errors the plain list. EWF_PLAIN is tested
    // first and so wins over EWF_QUESTION.
    if (!(nFlags & EWF_PLAIN) && ((nFlags & EWF_QUESTION) || nErrors == 0))
        id = IDD_ERRORS_QUESTION;
    // This relies on each tall template's id being one above that of its normal counterpart.
    return id + ((nFlags & EWF_TALL) ? 1 : 0);
}

BOOL ShowErrorsAndWarnings(CRegDoc* pDoc, LPCTSTR lpszCaption, UINT nHelpId, const CStringArray& lines, UINT nFlags,
                           LPCTSTR lpszText, CWnd* pParent)
{
    if (lines.GetSize() == 0)
        return FALSE;
    CStringArray prepared;
    int errors = 0, warnings = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        const char kind = KindOf(line);
        if (!kind)
            continue;
        const CString rest = line.Mid(1);
        if (kind == 'E') {
            prepared.Add("Error:\t" + rest);
            ++errors;
        } else if (kind == 'W') {
            prepared.Add("Warning:\t" + rest);
            ++warnings;
        } else {
            // Other kinds keep their character as the first column but raise no count: "Inote"
            // becomes "I", a tab and "note".
            prepared.Add(CString(kind) + "\t" + rest);
        }
    }
    if (errors == 0 && warnings == 0)
        return FALSE;
    CErrorAndWarningsDlg dlg(pDoc, errors, warnings, prepared, nFlags, lpszText, pParent);
    if (lpszCaption && *lpszCaption)
        dlg.SetCaption(lpszCaption);
    if (nHelpId)
        dlg.m_nHelpId = nHelpId;
    // Every result but IDYES gives FALSE, so closing the dialog counts as No.
    return dlg.DoModal() == IDYES;
}

BOOL AskContinueAfterErrorsAndWarnings(CRegDoc* pDoc, LPCTSTR lpszCaption, UINT nHelpId, const CStringArray& lines,
                                       UINT nFlags, LPCTSTR lpszText, CWnd* pParent)
{
    CString text = lpszText ? lpszText : "";
    // The blank line is added only when there is a text for it to set apart from the question.
    if (!text.IsEmpty())
        text += "\n\n";
    text += "Do you wish to continue?";
    // EWF_PLAIN has to be cleared, as it would override EWF_QUESTION. The tall, default and Enter
    // flags pass through unchanged.
    return ShowErrorsAndWarnings(pDoc, lpszCaption, nHelpId, lines,
                                 (nFlags & ~(EWF_PLAIN | EWF_QUESTION)) | EWF_QUESTION, text, pParent);
}

BOOL AskAboutErrorsAndWarnings(CRegDoc* pDoc, LPCTSTR lpszCaption, UINT nHelpId, const CStringArray& lines, UINT nFlags,
                               LPCTSTR lpszText, CWnd* pParent)
{
    return ShowErrorsAndWarnings(pDoc, lpszCaption, nHelpId, lines,
                                 (nFlags & ~(EWF_PLAIN | EWF_QUESTION)) | EWF_QUESTION, lpszText, pParent);
}

void InstallRepairMessagesWindow()
{
    CRegDoc::RepairMessagesWindow() = [](CRegDoc& doc, const CStringArray& lines) {
        constexpr UINT kRepairsHelpId = 717;
        // Without EWF_PLAIN a report holding only warnings would open as a question, and its
        // answer is not used here.
        ShowErrorsAndWarnings(&doc, "Database Repairs", kRepairsHelpId, lines, EWF_PLAIN | EWF_TALL, nullptr,
                              AfxGetMainWnd());
    };
}

// ---- The dialog ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CErrorAndWarningsDlg, CTextPrintJobBaseDlg)

BEGIN_MESSAGE_MAP(CErrorAndWarningsDlg, CTextPrintJobBaseDlg)
    ON_BN_CLICKED(IDC_ERRORS_YES, &CErrorAndWarningsDlg::OnYes)
    ON_BN_CLICKED(IDC_ERRORS_NO, &CErrorAndWarningsDlg::OnNo)
    ON_BN_CLICKED(IDC_ERRORS_COPY, &CErrorAndWarningsDlg::OnCopy)
END_MESSAGE_MAP()

CErrorAndWarningsDlg::CErrorAndWarningsDlg(CRegDoc* pDoc, int nErrors, int nWarnings, const CStringArray& lines,
                                           UINT nFlags, LPCTSTR lpszText, CWnd* pParent)
    : CTextPrintJobBaseDlg(pDoc, SelectErrorsDialogTemplate(nFlags, nErrors), pParent), m_nErrors(nErrors),
      m_nWarnings(nWarnings), m_nFlags(nFlags), m_strText(lpszText ? lpszText : "")
{
    m_lines.Copy(lines);
    const UINT id = SelectErrorsDialogTemplate(nFlags, nErrors);
    // The tall and normal forms share one help id. ShowErrorsAndWarnings replaces it afterwards
    // when its caller passes a nonzero one.
    m_nHelpId = id == IDD_ERRORS || id == IDD_ERRORS_TALL ? IDD_ERRORS : IDD_ERRORS_QUESTION;
    m_nPrintButtonId = IDC_ERRORS_PRINT;
}

// Works the template out again from the stored flags and error count, so both must keep the values
// the constructor used for the base class.
BOOL CErrorAndWarningsDlg::IsQuestion() const
{
    const UINT id = SelectErrorsDialogTemplate(m_nFlags, m_nErrors);
    return id == IDD_ERRORS_QUESTION || id == IDD_ERRORS_QUESTION_TALL;
}

// Decides for Enter pressed away from a button, and for OK. EWF_ENTER_IS_YES holds whatever the
// errors; with EWF_DEFAULT_YES alone, 0 errors gives Yes and 2 errors give No. The plain list
// always yields IDNO.
int CErrorAndWarningsDlg::GetEnterResult() const
{
    if (!IsQuestion())
        return IDNO;
    if ((m_nFlags & EWF_ENTER_IS_YES) || (m_nErrors == 0 && (m_nFlags & EWF_DEFAULT_YES)))
        return IDYES;
    return IDNO;
}

CString CErrorAndWarningsDlg::GetSummary() const
{
    CString summary;
    // A zero count is left out altogether, so the comma appears only when there are both errors
    // and warnings.
    if (m_nErrors > 0)
        summary = FormatQuantity(1, "error", "errors", m_nErrors);
    if (m_nWarnings > 0) {
        if (!summary.IsEmpty())
            summary += ", ";
        summary += FormatQuantity(1, "warning", "warnings", m_nWarnings);
    }
    if (!summary.IsEmpty())
        summary += ".";
    if (!m_strText.IsEmpty())
        summary += "\n\n" + m_strText;
    return summary;
}

CString CErrorAndWarningsDlg::GetLinesText() const
{
    CString text;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        CString line = m_lines[i];
        const int tab = line.Find('\t');
        // Padding replaces the tab: "Error:" has 6 characters and gets 5 spaces, "Warning:" has 8
        // and gets 3, so the messages line up without tab stops. A line whose first tab lies
        // beyond index 10 stays as it is.
        if (tab >= 0 && tab <= 10) {
            CString kind = line.Left(tab);
            while (kind.GetLength() < 11)
                kind += ' ';
            line = kind + line.Mid(tab + 1);
        }
        if (i > 0)
            text += "\r\n";
        text += line;
    }
    return text;
}

void CErrorAndWarningsDlg::DoDataExchange(CDataExchange* pDX)
{
    CTextPrintJobBaseDlg::DoDataExchange(pDX);
    DDX_MyControlWithFont(pDX, IDC_ERRORS_LIST, m_list);
}

BOOL CErrorAndWarningsDlg::OnInitDialog()
{
    CTextPrintJobBaseDlg::OnInitDialog();
    // The kinds form one column: the tab stops fit the widest text of each column.
    CFillItemsDescriptor items;
    items.pStrings = &m_lines;
    items.pFont = m_list.GetFont();
    // The list must be filled before the tab stops are set, since they are fitted to its texts.
    m_list.FillItems(items);
    m_list.AutoSetTabStops();
    SetDlgItemText(IDC_ERRORS_SUMMARY, GetSummary());

    if (!IsQuestion())
        return TRUE;
    // A question is answered with Yes or No, so OK is hidden. Enter still reaches OnOK through
    // PreTranslateMessage.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->ShowWindow(SW_HIDE);
    const UINT def = (m_nFlags & EWF_DEFAULT_YES) ? IDC_ERRORS_YES : IDC_ERRORS_NO;
    SendMessage(DM_SETDEFID, def);
    if (CWnd* w = GetDlgItem(int(def)))
        w->SetFocus();
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
    // focus to its own choice.
    return FALSE;
}

BOOL CErrorAndWarningsDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter on a button presses it; anywhere else it gives the answer Enter stands for.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && GetSafeHwnd()) {
        CWnd* focus = GetFocus();
        // IsChild limits this to buttons inside this dialog.
        const bool onButton = focus && focus->GetClassName().CompareNoCase("BUTTON") == 0 && IsChild(focus);
        if (!onButton) {
            OnOK();
            // The key is used up here, so it cannot also press the default button.
            return TRUE;
        }
    }
    return CTextPrintJobBaseDlg::PreTranslateMessage(pMsg);
}

void CErrorAndWarningsDlg::OnOK()
{
    EndDialog(GetEnterResult());
}

void CErrorAndWarningsDlg::OnCancel()
{
    // Reports IDNO rather than IDCANCEL, so Esc gives the same result as the No button.
    EndDialog(IDNO);
}

void CErrorAndWarningsDlg::OnYes()
{
    EndDialog(IDYES);
}

void CErrorAndWarningsDlg::OnNo()
{
    EndDialog(IDNO);
}

void CErrorAndWarningsDlg::OnCopy()
{
    CopyTextToClipboard(this, GetLinesText());
}

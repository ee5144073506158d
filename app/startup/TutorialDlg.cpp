/*
 * Lets the user pick a tutorial by title and has the main window display it. At start-up the
 * dialog folds the file list into one row per title, with a PDF number and a help number kept in
 * arrays that run parallel to the titles. The selected row then decides which buttons are enabled
 * and which number goes out as a command. Whether PDFs exist at all settles what the first button
 * means.
 */
#include "app/startup/TutorialDlg.h"

#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/AppDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/window/WindowUtil.h"

#include "app/startup/HelpFiles.h"

IMPLEMENT_DYNAMIC(CTutorialDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CTutorialDlg, CMyDialog)
    ON_LBN_SELCHANGE(IDC_TUTORIAL_LIST, &CTutorialDlg::OnSelChange)
    ON_LBN_DBLCLK(IDC_TUTORIAL_LIST, &CTutorialDlg::OnDoubleClick)
    ON_BN_CLICKED(IDC_TUTORIAL_DISPLAY1, &CTutorialDlg::OnDisplayFirst)
    ON_BN_CLICKED(IDC_TUTORIAL_DISPLAY2, &CTutorialDlg::OnDisplaySecond)
    ON_BN_CLICKED(IDC_TUTORIAL_ONLINE, &CTutorialDlg::OnOnlineHelp)
END_MESSAGE_MAP()

CTutorialDlg::CTutorialDlg(CWnd* pParent) : CMyDialog(IDD_TUTORIALS, pParent) {}

BOOL CTutorialDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    const CStringArray& files = HelpFiles().m_tutorials;
    for (int i = 0; i < files.GetSize(); ++i) {
        CString title;
        BOOL bPdf = FALSE;
        // A name that does not split is skipped but still uses up its position, so the numbers
        // stay those of the full list.
        if (!SplitTutorialName(files[i], title, bPdf))
            continue;
        int t = -1;
        // Case is ignored, so two files whose titles differ only in case share a row. A new title
        // starts with 0 in both number arrays, which keeps the three arrays equally long.
        for (int j = 0; j < m_titles.GetSize(); ++j)
            if (m_titles[j].CompareNoCase(title) == 0)
                t = j;
        if (t < 0) {
            t = int(m_titles.Add(title));
            m_pdfNumbers.Add(0);
            m_helpNumbers.Add(0);
        }
        if (bPdf) {
            // With a PDF of title A first, a help file of A second and a help file of B third, A
            // gets 1 and 2, and B gets 0 and 3.
            m_pdfNumbers[t] = UINT(i + 1);
            ++m_nPdfCount;
        } else {
            m_helpNumbers[t] = UINT(i + 1);
            ++m_nHelpCount;
        }
    }
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TUTORIAL_LIST));
    for (int j = 0; j < m_titles.GetSize(); ++j)
        list->AddString(m_titles[j]);
    list->SetCurSel(0);
    list->SetFocus();
    if (m_nPdfCount && m_nHelpCount) {
        SetDlgItemText(IDC_TUTORIAL_DISPLAY1, "Display As PDF");
        SetDlgItemText(IDC_TUTORIAL_DISPLAY2, "Display As Help File");
    } else {
        SetDlgItemText(IDC_TUTORIAL_DISPLAY1, "Display Tutorial");
        GetDlgItem(IDC_TUTORIAL_DISPLAY2)->ShowWindow(SW_HIDE);
    }
    UpdateButtons();
    m_bInitialised = TRUE;
    return FALSE;  // the focus is on the list
}

// The row serves directly as the index into m_titles, so the list box must keep the order in which
// the titles were added.
int CTutorialDlg::Selected() const
{
    const int sel = static_cast<CListBox*>(GetDlgItem(IDC_TUTORIAL_LIST))->GetCurSel();
    return sel >= 0 && sel < m_titles.GetSize() ? sel : -1;
}

void CTutorialDlg::UpdateButtons()
{
    const int i = Selected();
    BOOL first = FALSE, second = FALSE;
    if (i >= 0) {
        // The first button stands for PDFs as soon as the list has one, otherwise for help files.
        // In a mixed list, a title with only a help file therefore enables just the second button.
        first = m_nPdfCount ? m_pdfNumbers[i] > 0 : m_helpNumbers[i] > 0;
        second = m_nPdfCount && m_nHelpCount && m_helpNumbers[i] > 0;
    }
    GetDlgItem(IDC_TUTORIAL_DISPLAY1)->EnableWindow(first);
    GetDlgItem(IDC_TUTORIAL_DISPLAY2)->EnableWindow(second);
}

void CTutorialDlg::OnSelChange()
{
    if (m_bInitialised)
        UpdateButtons();
}

void CTutorialDlg::Display(UINT nNumber)
{
    if (nNumber < 1) {
        DefaultBeep();
        return;
    }
    // Posted, so the command does not run inside this call; tutorial 3 goes out as
    // ID_HELP_TUTORIAL + 3.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_HELP_TUTORIAL + nNumber);
    EndDialog(IDOK);
}

void CTutorialDlg::OnDisplayFirst()
{
    const int i = Selected();
    if (i >= 0)
        Display(m_nPdfCount ? m_pdfNumbers[i] : m_helpNumbers[i]);
}

void CTutorialDlg::OnDisplaySecond()
{
    const int i = Selected();
    if (i >= 0)
        Display(m_helpNumbers[i]);
}

void CTutorialDlg::OnDoubleClick()
{
    const int i = Selected();
    if (i < 0)
        return;
    // The question comes up only when the title has both formats; otherwise the one that exists is
    // taken.
    UINT n = m_pdfNumbers[i] ? m_pdfNumbers[i] : m_helpNumbers[i];
    if (m_pdfNumbers[i] && m_helpNumbers[i])
        n = YesNoMsg("ShowPDFTutorialFile", 0,
                     "This tutorial is available in both PDF and Help file formats.\n\nWould you like to display "
                     "the PDF version?\n\nClick 'Yes' for the PDF, or 'No' to display as a Help file.")
                ? m_pdfNumbers[i]
                : m_helpNumbers[i];
    Display(n);
}

void CTutorialDlg::OnOnlineHelp()
{
    // Sent rather than posted: the command has been handled before the dialog starts to close.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, ID_HELP_HELP_WEBSITE);
    EndDialog(IDOK);
}

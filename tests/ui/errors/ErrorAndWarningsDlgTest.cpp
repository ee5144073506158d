// The errors-and-warnings list: what it lists and counts, which form it takes, the answers,
// and its text copied and printed (to PDF).
#include "platform/base/Settings.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Printing.h"
#include "platform/window/Clipboard.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "database/RegDoc.h"

#include "ui/errors/ErrorAndWarningsDlg.h"
#include "ui/print/TextPrintJob.h"

#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Opens the errors-and-warnings list through its public functions, with steps queued beforehand
// that inspect and answer each dialog while the call is still waiting in it. What a step reads
// goes into locals of the test, which are compared after the call returns. The tests follow the
// lines from their coded form to the list, the summary, the clipboard and a printed PDF, and check
// which template and answer the flags lead to.
CStringArray Lines(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(s);
    return a;
}

std::vector<std::string> ListOf(CErrorAndWarningsDlg& d)
{
    std::vector<std::string> out;
    for (int i = 0; i < d.GetList().GetCount(); ++i) {
        CString s;
        d.GetList().GetText(i, s);
        out.push_back(LPCTSTR(s));
    }
    return out;
}

// The first character is the line's kind and the rest its text: E for an error, W for a warning,
// anything else a note that is listed but not counted. The empty line is not listed at all.
const CStringArray kMixed =
    Lines({"EThe sire is younger than the animal", "WNo date of birth", "", "XA note of another kind"});

TEST(ErrorAndWarningsTest, ListsEveryLineAndCountsOnlyErrorsAndWarnings)
{
    CDialogSteps steps;
    std::vector<std::string> shown;
    CString summary, caption;
    UINT templateId = 0;
    // The step must be queued before the call below, which does not return until the dialog is
    // closed.
    steps.Add([&](CMyDialog& d) {
        auto& dlg = dynamic_cast<CErrorAndWarningsDlg&>(d);
        shown = ListOf(dlg);
        dlg.GetDlgItemText(IDC_ERRORS_SUMMARY, summary);
        dlg.GetWindowText(caption);
        // The template is named by number, so the pointer holds the id itself and not the address
        // of a string.
        templateId = UINT(reinterpret_cast<UINT_PTR>(dlg.m_lpszTemplateName));
        dlg.SendMessage(WM_COMMAND, IDOK);  // Enter in the plain list
    });
    // The plain list asks nothing, so the answer is FALSE even when it is closed with IDOK.
    EXPECT_FALSE(ShowErrorsAndWarnings(nullptr, "Check Animal", 0, kMixed, 0, "Please correct the record."));
    EXPECT_EQ(shown, (std::vector<std::string>{"Error:\tThe sire is younger than the animal",
                                               "Warning:\tNo date of birth", "X\tA note of another kind"}));
    EXPECT_EQ(summary, "1 error, 1 warning.\n\nPlease correct the record.");
    EXPECT_EQ(caption, "Check Animal");
    EXPECT_EQ(templateId, UINT(IDD_ERRORS));
    // The counter agrees with the dialog: the X line is neither.
    int errors = -1, warnings = -1;
    CountErrorsAndWarnings(kMixed, &errors, &warnings);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(CountErrors(kMixed), 1);
    // Lines of other kinds only: no dialog.
    EXPECT_FALSE(ShowErrorsAndWarnings(nullptr, "", 0, Lines({"XNothing", "", "Zzz"}), 0, ""));
    EXPECT_FALSE(ShowErrorsAndWarnings(nullptr, "", 0, CStringArray(), 0, ""));
    // One step done and no extra dialog: the two calls above opened nothing.
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_EQ(steps.GetExtraCount(), 0u);
}

TEST(ErrorAndWarningsTest, TheFormsAndTheirAnswers)
{
    EXPECT_EQ(SelectErrorsDialogTemplate(0, 2), UINT(IDD_ERRORS));
    // With no errors the question form is chosen even without a flag; with errors it takes
    // EWF_QUESTION. EWF_PLAIN wins over both.
    EXPECT_EQ(SelectErrorsDialogTemplate(0, 0), UINT(IDD_ERRORS_QUESTION));
    EXPECT_EQ(SelectErrorsDialogTemplate(EWF_QUESTION, 2), UINT(IDD_ERRORS_QUESTION));
    EXPECT_EQ(SelectErrorsDialogTemplate(EWF_PLAIN | EWF_QUESTION, 0), UINT(IDD_ERRORS));
    EXPECT_EQ(SelectErrorsDialogTemplate(EWF_QUESTION | EWF_TALL, 2), UINT(IDD_ERRORS_QUESTION_TALL));

    // Asked to continue after errors: the question, its text after the summary; Yes is TRUE.
    for (UINT tall : {0u, UINT(EWF_TALL)}) {
        CDialogSteps steps;
        CString summary;
        bool okHidden = false, noDefault = false;
        steps.Add([&](CMyDialog& d) {
            d.GetDlgItemText(IDC_ERRORS_SUMMARY, summary);
            okHidden = !d.GetDlgItem(IDOK)->IsWindowVisible();
            // DM_GETDEFID returns the default button's id in the low word and a marker in the high
            // word, so only the low word is compared.
            noDefault = LOWORD(d.SendMessage(DM_GETDEFID)) == IDC_ERRORS_NO;
            AfxSimulateClick(d.GetDlgItem(IDC_ERRORS_YES)->m_hWnd);
        });
        // EWF_PLAIN does not turn the question off here: the Yes button is there to be clicked and
        // OK is hidden.
        EXPECT_TRUE(AskContinueAfterErrorsAndWarnings(nullptr, "", 0, kMixed, tall | EWF_PLAIN, "Saving anyway"));
        EXPECT_EQ(summary, "1 error, 1 warning.\n\nSaving anyway\n\nDo you wish to continue?");
        EXPECT_TRUE(okHidden);
        EXPECT_TRUE(noDefault);
    }
    // Enter away from the buttons: No unless the flags make it Yes; Esc is No.
    struct Case {
        UINT flags;
        CStringArray lines;
        BOOL answer;
    };
    // EWF_ENTER_IS_YES holds even with an error in the list. EWF_DEFAULT_YES gives Yes for the
    // lone warning but No for the mixed lines, which contain an error.
    const Case cases[] = {{EWF_QUESTION, kMixed, FALSE},
                          {EWF_QUESTION | EWF_ENTER_IS_YES, kMixed, TRUE},
                          {EWF_DEFAULT_YES, Lines({"WJust a warning"}), TRUE},
                          {EWF_QUESTION | EWF_DEFAULT_YES, kMixed, FALSE}};
    for (const Case& c : cases) {
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) {
            auto& dlg = dynamic_cast<CErrorAndWarningsDlg&>(d);
            // With the focus in the list, Enter is not taken by a button that happens to have it.
            dlg.GetList().SetFocus();
            AfxSimulateKey(dlg.GetList().m_hWnd, VK_RETURN);
        });
        EXPECT_EQ(ShowErrorsAndWarnings(nullptr, "", 0, c.lines, c.flags, ""), c.answer) << c.flags;
    }
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) { AfxSimulateKey(d.m_hWnd, VK_ESCAPE); });
    EXPECT_FALSE(AskAboutErrorsAndWarnings(nullptr, "", 0, kMixed, 0, ""));
}

TEST(ErrorAndWarningsTest, CopiesItsLinesWithTheKindsPadded)
{
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        AfxSimulateClick(d.GetDlgItem(IDC_ERRORS_COPY)->m_hWnd);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    ShowErrorsAndWarnings(nullptr, "", 0, kMixed, 0, "");
    CString text;
    ASSERT_TRUE(AfxGetClipboardText(text));
    // Each kind is padded to 11 columns: "Error:" takes 5 spaces, "Warning:" 3 and "X" 10. Line
    // ends stand between the lines, with none after the last.
    EXPECT_EQ(text, "Error:     The sire is younger than the animal\r\nWarning:   No date of birth\r\n"
                    "X          A note of another kind");
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Printed with the database it checked; without a database the list has no Print button.
TEST(ErrorAndWarningsTest, PrintsItsLinesToAPdfFile)
{
    {
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) {
            EXPECT_EQ(d.GetDlgItem(IDC_ERRORS_PRINT), nullptr);
            EXPECT_NE(d.GetDlgItem(IDC_ERRORS_COPY), nullptr);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        ShowErrorsAndWarnings(nullptr, "Check Database", 0, kMixed, 0, "");
    }
    CRegDoc doc;
    const std::string path = std::string(std::getenv("TMPDIR")) + "/errors.pdf";
    // The stored device is the one the print dialog is expected to start with; the hook only reads
    // its name and does not choose it.
    CProfile::Get().WriteProfileString("Preferences", "TextPrintDevice", PdfPrinterName());
    std::vector<CDialogDriver::Kind> asked;
    CString printer;
    // The hook answers the system's print and save dialogs, while the queued step answers the list
    // itself. Both are needed, because the click on Print opens the former from within the latter.
    AfxDialogDriverHook before = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        asked.push_back(d.GetKind());
        if (d.GetKind() == CDialogDriver::Print)
            printer = d.GetPrinterName();
        if (d.GetKind() == CDialogDriver::FileSave)
            d.SetFileName(path.c_str());
        d.Click(IDOK);
    });
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        AfxSimulateClick(d.GetDlgItem(IDC_ERRORS_PRINT)->m_hWnd);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    CStringArray many;
    for (int i = 0; i < 150; ++i) {
        CString line;
        line.Format("WAnimal %d has no date of birth", i + 1);
        many.Add(line);
    }
    ShowErrorsAndWarnings(&doc, "Check Database", 0, many, 0, "");
    // Put back before the assertions: a failing ASSERT leaves the test at once, and the hook
    // refers to locals that would then be gone.
    AfxSetDialogDriverHook(before);
    ASSERT_EQ(asked, (std::vector<CDialogDriver::Kind>{CDialogDriver::Print, CDialogDriver::FileSave}));
    EXPECT_EQ(printer, PdfPrinterName());
    const std::string pdf = ReadAll(path);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // file's signature.
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    // 150 lines do not fit on one page.
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
}

}  // namespace

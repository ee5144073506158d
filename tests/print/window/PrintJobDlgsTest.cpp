// Print jobs with their windows, as a user works them: the first label of a partly used sheet
// chosen in "Starting Row and Column", the "Printing" window counting pages and labels, and
// Cancel pressed while the job runs.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "resources/print/ids/PrintDialogs.h"

#include "print/window/LabelSheetTypeDlg.h"
#include "print/window/PrintJobDlgs.h"

#include "tests/print/PrintTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Notes what the status window shows, and presses its Cancel after a number of labels.
class CWatchedJob : public CLinesJob {
public:
    // Looks for the status window before the base class prints, so the flag tells whether the
    // window was already up when the copy began.
    BOOL PrintCopy() override
    {
        m_bHadWindow = CPrintJobStatusDialog::GetCurrent() != nullptr;
        return CLinesJob::PrintCopy();
    }
    // The job asks for its footer while it prints, which makes this a convenient moment to read
    // the status window. Each call overwrites the noted texts, so after the job they hold what the
    // last footer saw.
    CString GetFooterText() override
    {
        if (CPrintJobStatusDialog* pStatus = CPrintJobStatusDialog::GetCurrent()) {
            m_strCounts = pStatus->GetCountsText();
            CString shown;
            pStatus->GetDlgItemText(IDC_PRINT_STATUS_COUNTS, shown);
            m_strShownCounts = shown;
            pStatus->GetDlgItemText(IDC_PRINT_STATUS_DOCUMENT, m_strShownDocument);
            // Compared for equality, so Cancel is clicked at that one count and not again at later
            // ones.
            if (m_nCancelAtLabel > 0 && GetLabelsStarted() == m_nCancelAtLabel)
                AfxSimulateClick(pStatus->GetDlgItem(IDCANCEL)->GetSafeHwnd());
        }
        return CLinesJob::GetFooterText();
    }
    BOOL m_bHadWindow = FALSE;
    // 0 leaves Cancel alone.
    int m_nCancelAtLabel = 0;
    // The first is what the window reports through its accessor, the second what its control
    // displays; comparing them shows that the display keeps up.
    CString m_strCounts, m_strShownCounts, m_strShownDocument;
};

class PrintJobDlgsTest : public testing::Test {
protected:
    void SetUp() override { InstallPrintJobWindows(); }
    // These hooks are set through free functions and would outlive the fixture, so they are
    // cleared for the tests that follow.
    void TearDown() override
    {
        SetPrintJobWindows(nullptr);
        SetPdfOutputFileAsker(nullptr);
    }
};

TEST_F(PrintJobDlgsTest, FirstLabelChosenInTheDialogAndCountsShown)
{
    CLabelDoc doc;
    CPrinterDataScope data(&doc.doc, PdfConfig("Avery L7160"));
    // Has to stop the test here, since the lines below go through the printer data.
    ASSERT_TRUE(data.data) << data.error.GetString();
    const std::string pdf = TempPath("window-labels.pdf");
    data->SetOutputFile(pdf.c_str());
    CMessageBoxScript boxes;
    CDialogSteps steps;
    steps.Add([](CMyDialog& start) {
        CString row, column;
        start.GetDlgItemText(IDC_LABEL_START_ROW_LABEL, row);
        start.GetDlgItemText(IDC_LABEL_START_COLUMN_LABEL, column);
        // The ranges come from the chosen sheet, 7 rows by 3 columns; '&' marks the access key.
        EXPECT_EQ(row, "Starting &row (1..7):");
        EXPECT_EQ(column, "Starting &column (1..3):");
        CString shown;
        start.GetDlgItemText(IDC_LABEL_START_ROW, shown);
        EXPECT_EQ(shown, "1");
        // Row 8 does not exist: refused, and the dialog stays.
        TypeInto(start, IDC_LABEL_START_ROW, "8");
        start.OnOK();
        EXPECT_TRUE(start.m_nFlags & CWnd::WF_CONTINUEMODAL);
        TypeInto(start, IDC_LABEL_START_ROW, "3");
        TypeInto(start, IDC_LABEL_START_COLUMN, "2");
        start.OnOK();
    });
    CWatchedJob job;
    job.m_lines = Lines(25, "Record");
    job.m_bOnePerLabel = TRUE;
    ASSERT_TRUE(job.RunPrintJob(nullptr, nullptr, data.data, 1, "Cage Cards", nullptr, nullptr, nullptr, nullptr,
                                PRINTJOB_LABELS_ALLOWED, 25));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    // The one box is the refusal of row 8.
    EXPECT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_TRUE(job.m_bHadWindow);
    EXPECT_EQ(job.m_strShownDocument, "Cage Cards");
    ASSERT_FALSE(job.m_labels.empty());
    // Cells are numbered from 0 along each row: row 3, column 2 is (3 - 1) * 3 + (2 - 1) = 7.
    EXPECT_EQ(job.m_labels[0], CRect(data->m_cellRects[7]));
    // The counts of the last label, as the window showed them.
    EXPECT_EQ(job.m_strCounts, "2 page(s), 25 label(s) output");
    EXPECT_EQ(job.m_strShownCounts, job.m_strCounts);
    EXPECT_EQ(CPrintJobStatusDialog::GetCurrent(), nullptr);
    // The first sheet has 21 - 7 = 14 cells left and the other 11 labels go on a second.
    EXPECT_EQ(PdfPageCount(pdf), 2);
}

TEST_F(PrintJobDlgsTest, CancelInThePrintingWindowStopsTheJobAndLeavesNoFile)
{
    CPrinterDataScope data(nullptr, PdfConfig());
    ASSERT_TRUE(data.data);
    const std::string pdf = TempPath("window-cancelled.pdf");
    // Removes a file left by an earlier run, which would otherwise be taken for output of this
    // one.
    std::remove(pdf.c_str());
    data->SetOutputFile(pdf.c_str());
    CMessageBoxScript boxes;
    CWatchedJob job;
    job.m_lines = Lines(500);
    // On plain paper the count follows pages, as the "2 page(s) output" below shows, so Cancel
    // falls on page 2.
    job.m_nCancelAtLabel = 2;
    EXPECT_FALSE(job.RunPrintJob(nullptr, nullptr, data.data, 2, "Long List", nullptr, nullptr, nullptr, nullptr,
                                 PRINTJOB_PAGE_NUMBERS, 500));
    // Two copies were asked for; the cancelled first one is counted and the second is not.
    EXPECT_EQ(job.m_nCopiesPrinted, 1);
    EXPECT_EQ(job.m_strCounts, "2 page(s) output");
    EXPECT_FALSE(FileExists(pdf));
    // Cancelling is the user's own choice, so no message box follows it.
    EXPECT_TRUE(boxes.GetAsked().empty());
}

TEST_F(PrintJobDlgsTest, CancellingTheStartQuestionPrintsNothing)
{
    CLabelDoc doc;
    CPrinterDataScope data(&doc.doc, PdfConfig("Avery L7160"));
    ASSERT_TRUE(data.data);
    const std::string pdf = TempPath("window-none.pdf");
    std::remove(pdf.c_str());
    data->SetOutputFile(pdf.c_str());
    CDialogSteps steps;
    // Cancels before any label is placed: the job returns FALSE with no copy counted and no file
    // written.
    steps.Add([](CMyDialog& start) { start.OnCancel(); });
    CWatchedJob job;
    job.m_lines = Lines(3);
    EXPECT_FALSE(job.RunPrintJob(nullptr, nullptr, data.data, 1, "Labels", nullptr, nullptr, nullptr, nullptr,
                                 PRINTJOB_LABELS_ALLOWED, 0));
    EXPECT_EQ(job.m_nCopiesPrinted, 0);
    EXPECT_FALSE(FileExists(pdf));
}

}  // namespace

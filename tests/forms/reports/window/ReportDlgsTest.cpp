// The report windows driven as a user would: Print Report to a PDF for a grouped layout, and
// the Report Layout dialog with its lists and the customise dialog of one column.
#include "platform/base/MessageBox.h"
#include "platform/window/Messages.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/reports/ids/ReportDialogs.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "database/RegDocBatch.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"
#include "registers/window/RegViewConfigureCmds.h"
#include "registers/window/RegViewTools.h"

#include "breeding/document/PvDoc.h"
#include "forms/window/AdornedOutputFieldCtrls.h"
#include "forms/window/ReportDlgs.h"
#include "print/PrinterData.h"
#include "print/window/PrintJobDlgs.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/forms/reports/ReportPdf.h"
#include "tests/ui/DialogScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Runs real dialogs without a user: a CScripted dialog carries out its script while it is open,
// and CDialogSteps does the same for dialogs that open on top of it. Each test has its own empty
// database, but the installed windows and askers are global and have to be put back.
class ReportDlgsTest : public ::testing::Test {
protected:
    // Before the database is made, which makes the registers' lists.
    static void SetUpTestSuite() { InstallReportWindows(); }
    void SetUp() override
    {
        // Installed again for each test, because TearDown removes them.
        InstallPrintJobWindows();
        MakeEmptyDatabase(m_doc, m_host);
    }
    void TearDown() override
    {
        // Both settings outlive the fixture; left in place they would reach whichever test runs
        // next.
        SetPrintJobWindows(nullptr);
        SetPdfOutputFileAsker(nullptr);
    }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }
    // Unlike the helper in the printing tests, this one writes the breed even when it is empty.
    int Add(const CString& name, const CString& breed)
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, name);
        e->SetTextFieldVal(a_str_breeddb_full, breed);
        const int n = e->GetEntryNo();
        Animals().AddNewEnt(e);
        batch.Commit();
        return n;
    }
    // Builds a standard layout's name from the program's own term: only the expanded term is
    // lowered, as it stands in the middle of the name.
    CString GroupedBy(LPCTSTR layout, LPCTSTR term)
    {
        CString label = ExpandTerms(term);
        label.MakeLower();
        return CString(layout) + ", grouped by " + label;
    }
    static CString Output()
    {
        const char* dir = std::getenv("PEDIVAR_TEST_PICTURES");
        if (!dir)
            dir = std::getenv("TMPDIR");
        return CString(dir ? dir : "/tmp") + "/print-report.pdf";
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
};

}  // namespace

TEST_F(ReportDlgsTest, PrintReportPrintsTheChosenGroupedLayoutToPdf)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
    EXPECT_TRUE(RegLayoutListInstalled(ERegLayoutList::reports));
    EXPECT_TRUE(RegViewToolServices().printReport != nullptr);
    // Records 1 to 9 are "Crested" and 10 to 12 "Himalayan", which gives the counts 9 and 3
    // checked below.
    for (int i = 1; i <= 12; ++i)
        Add("Cavy " + IntToStr(i), i <= 9 ? "Crested" : "Himalayan");
    const CString pdf = Output();
    // Takes the place of the file dialog: it fills in the path, and TRUE means that a file was
    // chosen.
    SetPdfOutputFileAsker([&](const CString&, CString& path) {
        path = pdf;
        return TRUE;
    });
    const CString layout = GroupedBy("Main Details", "~Breed~");
    CScripted<CReportDlg> dlg(nullptr, Animals().GetIndex(0), ENTRY_NONE);
    // Runs while the dialog is open, so it has to end the dialog itself; the click on OK at its
    // end lets DoModal return.
    dlg.script = [&](CScripted<CReportDlg>& d) {
        EXPECT_EQ(d.GetCaption().Find("Print Report - "), 0);
        // Checks what the dialog offers before anything is touched: one copy, with page numbers
        // on.
        EXPECT_EQ(d.ItemText(IDC_REPORT_COPIES), "1");
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_REPORT_PAGE_NUMBERS));
        d.m_layoutRefs.SelectName(layout);
        EXPECT_EQ(d.m_layoutRefs.GetSelectedName(), layout);
        TypeInto(d, IDC_REPORT_TITLE, "Stud [book] {i+}");
        // A click toggles the box. The date and time are on by default, so this turns them off,
        // and the remembered settings must show it.
        d.ClickItem(IDC_REPORT_DATE_TIME);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);

    // Checked first, since the text can only be read if the file was written. Twelve short rows in
    // two groups fit on one page.
    ASSERT_EQ(PdfPageCount(pdf.GetString()), 1);
    const std::string text = PdfText(pdf.GetString());
    EXPECT_NE(text.find("Stud [book] {i+}"), std::string::npos) << text;
    EXPECT_LT(text.find("=Crested"), text.find("=Himalayan"));
    EXPECT_EQ(CountOf(text, "9 records"), 1);
    EXPECT_EQ(CountOf(text, "3 records"), 1);
    EXPECT_NE(text.find("Cavy 12"), std::string::npos);
    // Remembered for the register: the layout, the title and the options.
    CReportSettings kept;
    // The dialog keeps its settings as one string for each register, so they are read back through
    // the document and not from the dialog.
    kept.FromString(m_doc.GetSettings()->GetReportData(breg_animals));
    EXPECT_EQ(kept.m_strLayoutName, layout);
    EXPECT_EQ(kept.m_strTitle, "Stud [book] {i+}");
    EXPECT_FALSE(kept.m_bDateTime);
}

TEST_F(ReportDlgsTest, ReportLayoutDialogAddsACustomisedColumnAndChecksItsGaps)
{
    CReportLayout layout;
    CString text;
    ASSERT_TRUE(Animals().GetListManager(CReg::listReportLayouts)->m_definitions.Lookup("Notes", text));
    ASSERT_TRUE(layout.LoadFromString(text));
    // The lists show labels, not column names, so items are looked up by the label.
    const CString sexLabel = GetOutputFieldLabel("Sex", Animals());

    // Has no answers to give; it is here to catch the message about the gap.
    CMessageBoxScript boxes;
    // Each Add serves one customise dialog, in order: the first press of the add button meets the
    // cancel, the second the changes.
    CDialogSteps steps;
    // "~Customise~ Report Column" for the column moved across: Cancel first, then a label of
    // its own and a width.
    steps.Add([](CMyDialog& customise) { customise.OnCancel(); });
    steps.Add([&](CMyDialog& customise) {
        CString shown;
        customise.GetDlgItemText(IDC_OUTFIELD_USE_DEFAULT, shown);
        EXPECT_EQ(shown, "Use default label: \"" + sexLabel + "\"");
        // The default label is chosen at first, so the boxes for the other choices are disabled
        // until their button is clicked.
        EXPECT_FALSE(customise.GetDlgItem(IDC_OUTFIELD_OUTPUT_TEXT)->IsWindowEnabled());
        EXPECT_FALSE(customise.GetDlgItem(IDC_OUTFIELD_ALT_LABEL)->IsWindowEnabled());
        AfxSimulateClick(::GetDlgItem(customise.m_hWnd, IDC_OUTFIELD_USE_ALT));
        EXPECT_TRUE(customise.GetDlgItem(IDC_OUTFIELD_ALT_LABEL)->IsWindowEnabled());
        TypeInto(customise, IDC_OUTFIELD_ALT_LABEL, "Gender");
        TypeInto(customise, IDC_OUTFIELD_WIDTH, "0.6 in");
        customise.OnOK();
    });

    CScripted<CReportLayoutDlg> dlg(Animals(), nullptr);
    // The dialog fills its lists from m_layout when it opens, so the layout must be set before
    // DoModal.
    dlg.m_layout.CopyFrom(layout);
    dlg.script = [&](CScripted<CReportLayoutDlg>& d) {
        CListBox& left = d.m_ctrls.m_left;
        CListBox& right = d.m_ctrls.m_right1;
        // An ASSERT in here leaves the script only; the test goes on after DoModal.
        ASSERT_EQ(right.GetCount(), 2);
        const int sex = left.FindStringExact(-1, sexLabel);
        ASSERT_GE(sex, 0);
        left.SetCurSel(sex);
        d.ClickItem(IDC_OUTFIELD_ADD);  // cancelled: stays on the left
        // Cancelling the customise dialog must undo the whole move: nothing is added on the right,
        // and the item keeps its place on the left.
        EXPECT_EQ(right.GetCount(), 2);
        EXPECT_EQ(left.FindStringExact(-1, sexLabel), sex);
        left.SetCurSel(sex);
        d.ClickItem(IDC_OUTFIELD_ADD);
        ASSERT_EQ(right.GetCount(), 3);
        CString added;
        right.GetText(2, added);
        // The new column goes to the end, at index 2 after the two it started with, and shows its
        // own label and its width.
        EXPECT_EQ(added, sexLabel + " ('Gender'), 0.6 in");
        // An ordinary column leaves the left list once it is used, so it can't be added twice.
        EXPECT_EQ(left.FindStringExact(-1, sexLabel), -1);
        // Up moves it before the notes.
        d.ClickItem(IDC_OUTFIELD_UP);
        right.GetText(1, added);
        EXPECT_EQ(added.Find(sexLabel), 0);

        // A gap below 0.02 in is refused and the dialog stays.
        TypeInto(d, IDC_REPORT_LAYOUT_GAP_X, "0.019 in");
        d.OnOK();
        // The flag stays set as long as the modal loop is to go on, so it shows that OnOK did not
        // close the dialog.
        EXPECT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL);
        ASSERT_FALSE(boxes.GetAsked().empty());
        EXPECT_NE(boxes.GetAsked().back().text.Find("measurement between 0.02 in and 4 in"), -1)
            << boxes.GetAsked().back().text;
        TypeInto(d, IDC_REPORT_LAYOUT_GAP_X, "0.02 in");
        d.OnOK();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Both customise dialogs opened, the cancelled one included.
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    ASSERT_EQ(dlg.m_layout.m_outputFields.GetSize(), 3);
    CReportLayoutOutputField column;
    // Index 1, because the column was moved up from 2 in front of the notes. The packed string
    // keeps the column's name next to the label that replaces it.
    ASSERT_TRUE(column.LoadFromString(dlg.m_layout.m_outputFields[1]));
    EXPECT_EQ(column.m_strName, "Sex");
    EXPECT_EQ(column.m_strAltLabel, "Gender");
    EXPECT_DOUBLE_EQ(column.m_width.ToDouble(), 0.6);
    EXPECT_DOUBLE_EQ(dlg.m_layout.m_gapX.ToDouble(), 0.02);
}

TEST_F(ReportDlgsTest, AnEmptyOutputListIsRefusedAndCustomColumnsComeAndGo)
{
    CMessageBoxScript boxes;
    CDialogSteps steps;
    // The custom column's text, given twice.
    for (int i = 0; i < 2; ++i)
        steps.Add([i](CMyDialog& customise) {
            // Runs long after the loop has ended, which is why i is captured by value.
            TypeInto(customise, IDC_OUTFIELD_OUTPUT_TEXT, i == 0 ? "Born <DateOfBirth>" : "Pen");
            customise.OnOK();
        });
    CScripted<CReportLayoutDlg> dlg(Animals(), nullptr);
    const CReportLayout::SFieldEntry table[] = {{"ShortTitledName", 2}};
    // A single column, so that removing it leaves the output list empty.
    dlg.m_layout.SetFields(table, 1, nullptr);
    dlg.script = [&](CScripted<CReportLayoutDlg>& d) {
        CListBox& left = d.m_ctrls.m_left;
        CListBox& right = d.m_ctrls.m_right1;
        right.SetCurSel(0);
        d.ClickItem(IDC_OUTFIELD_REMOVE);
        EXPECT_EQ(right.GetCount(), 0);
        d.OnOK();
        // Still open after OK, and the one message tells why.
        EXPECT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL);
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_EQ(boxes.GetAsked()[0].text.Find("You must set up at least one field in the output field list"), 0);
        // "Custom" is the last item on the left and stays there for the next one.
        const int custom = left.GetCount() - 1;
        for (int i = 0; i < 2; ++i) {
            left.SetCurSel(custom);
            d.ClickItem(IDC_OUTFIELD_ADD);
        }
        EXPECT_EQ(right.GetCount(), 2);
        // Two columns were added from this item and the list is as long as before, so it wasn't
        // used up as an ordinary column would be.
        EXPECT_EQ(left.GetCount(), custom + 1);
        // Removing a custom column deletes it.
        right.SetCurSel(1);
        // Removes the second one, "Pen". An ordinary column would go back to the left list, but
        // here the count there must not grow.
        d.ClickItem(IDC_OUTFIELD_REMOVE);
        EXPECT_EQ(left.GetCount(), custom + 1);
        d.OnOK();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Only "Born <DateOfBirth>" is left, and it is saved with the field name still in brackets,
    // not filled in.
    ASSERT_EQ(dlg.m_layout.m_outputFields.GetSize(), 1);
    CReportLayoutOutputField column;
    ASSERT_TRUE(column.LoadFromString(dlg.m_layout.m_outputFields[0]));
    EXPECT_TRUE(column.IsCustom());
    EXPECT_EQ(column.m_strOutputText, "Born <DateOfBirth>");
}

TEST_F(ReportDlgsTest, TheRegistersLayoutListShowsTheStandardLayoutsAsInternal)
{
    // This factory is not among the things TearDown resets, so the test takes it out itself at the
    // end.
    InstallConfigObjectListDialogs();
    CDialogSteps steps;
    steps.Add([](CMyDialog& list) {
        // A step gets the dialog as its base class; the cast also proves that the right kind of
        // dialog was opened.
        auto* pList = dynamic_cast<CConfigObjectsDlg*>(&list);
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(list.GetCaption(), "Configure Report Layouts");
        // The number of standard layouts, so adding or dropping one means changing this too.
        EXPECT_EQ(pList->GetRowCount(), 30);
        EXPECT_TRUE(pList->IsUndeletable("Notes"));
        // The name passed to ShowListDialog is the row selected on opening.
        EXPECT_EQ(pList->GetSelectedName(), "Notes");
        list.OnCancel();
    });
    Animals().GetListManager(CReg::listReportLayouts)->ShowListDialog(&Animals(), nullptr, "Notes");
    // Had no dialog opened, the checks in the step would have been passed over without a word;
    // this catches it.
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    SetConfigObjectListDlgFactory(nullptr);
}

// Each report dialog's Help button asks the program's help for that dialog.
TEST_F(ReportDlgsTest, HelpOfEachReportDialogAsksForItsOwnTopic)
{
    class CHelpApp : public CWinApp {
    public:
        // Notes down each request in place of showing help.
        void WinHelp(DWORD_PTR dwData, UINT nCmd) override { asked.emplace_back(DWORD(dwData), nCmd); }
        std::vector<std::pair<DWORD, UINT>> asked;
    } app;
    // Presses Help as a user would, then closes the dialog, so that DoModal returns and the next
    // one can run.
    auto pressHelp = [](CMyDialog& d) {
        CWnd* pHelp = d.GetDlgItem(ID_HELP);
        ASSERT_TRUE(pHelp && pHelp->IsWindowEnabled());
        AfxSimulateClick(pHelp->m_hWnd);
        d.EndDialog(IDCANCEL);
    };
    CReportLayoutOutputField column;
    column.m_strName = "Sex";
    // Pairs each template with a function that opens its dialog. The dialogs are made only when
    // the function runs, so one is open at a time.
    const std::vector<std::pair<UINT, std::function<void()>>> dialogs = {
        {IDD_PRINT_REPORT,
         [&] {
             CScripted<CReportDlg> d(nullptr, Animals().GetIndex(0), ENTRY_NONE);
             d.script = pressHelp;
             d.DoModal();
         }},
        {IDD_REPORT_LAYOUT,
         [&] {
             CScripted<CReportLayoutDlg> d(Animals(), nullptr);
             d.script = pressHelp;
             d.DoModal();
         }},
        {IDD_CUSTOMISE_OUTPUT_FIELD,
         [&] {
             CScripted<CAdornedOutputFieldDlg> d(column, Animals(), nullptr);
             d.script = pressHelp;
             d.DoModal();
         }},
        {IDD_CUSTOMISE_REPORT_COLUMN,
         [&] {
             CScripted<CReportLayoutOutputFieldDlg> d(column, Animals(), nullptr, FALSE);
             d.script = pressHelp;
             d.DoModal();
         }},
        {IDD_CUSTOMISE_REPORT_GROUPING,
         [&] {
             // The same class as the entry before it; the last argument alone makes it the
             // grouping dialog, with another template and so another help topic.
             CScripted<CReportLayoutOutputFieldDlg> d(column, Animals(), nullptr, TRUE);
             d.script = pressHelp;
             d.DoModal();
         }},
    };
    for (const auto& [templateId, run] : dialogs) {
        SCOPED_TRACE(templateId);
        // Emptied before each run, so that the comparison also fails when a dialog asks twice or
        // not at all.
        app.asked.clear();
        run();
        // A dialog's topic is its template's number added to the base for resources.
        EXPECT_EQ(app.asked, (std::vector<std::pair<DWORD, UINT>>{{HID_BASE_RESOURCE + templateId, HELP_CONTEXT}}));
    }
}

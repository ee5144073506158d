// Reports printed to a real PDF and read back with poppler: grouped reports, the records of
// each group gathered in one pass, values printed as written, columns spanning pages, Cancel.
#include "platform/base/MessageBox.h"

#include "foundation/Currency.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "forms/ReportLayout.h"
#include "forms/ReportPrint.h"
#include "forms/ReportPrinter.h"
#include "forms/output/AdornedOutputField.h"
#include "print/PrinterData.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/forms/reports/ReportPdf.h"
#include "tests/print/PrintTestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, so a test sees only the records it adds itself.
// The helpers add records and fetch layouts; a test then hands both to a CReportPrinter, or to
// PrintReport by the layout's name.
class ReportPrintTest : public ::testing::Test {
protected:
    // Before the database is made, which makes the registers' lists.
    static void SetUpTestSuite() { InstallReportLayouts(); }
    void SetUp() override { MakeEmptyDatabase(m_doc, m_host); }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }
    // Gives the record a batch of its own and returns its entry number, which is what the printer
    // takes as its scope. An empty breed or notes is not written at all, so the field stays as
    // NewEnt left it.
    int Add(const CString& name, const CString& breed = CString(), const CString& notes = CString())
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, name);
        if (!breed.IsEmpty())
            e->SetTextFieldVal(a_str_breeddb_full, breed);
        if (!notes.IsEmpty())
            e->SetTextFieldVal(g_strmulti_notes, notes);
        // Taken before AddNewEnt; once the record is handed over, the pointer is not used again
        // here.
        const int n = e->GetEntryNo();
        Animals().AddNewEnt(e);
        batch.Commit();
        return n;
    }
    // Names count from 1 and the result keeps the order of adding: AddMany(3, "Wide ") makes "Wide
    // 1", "Wide 2" and "Wide 3".
    std::vector<int> AddMany(int count, const CString& prefix)
    {
        std::vector<int> entries;
        for (int i = 1; i <= count; ++i)
            entries.push_back(Add(prefix + IntToStr(i)));
        return entries;
    }
    // Reads the register's own definition of the layout and unpacks it into a copy, which a test
    // may change without touching the list. A name that isn't there fails the test with that name
    // but doesn't stop it.
    CReportLayout Standard(const CString& name)
    {
        CString text;
        EXPECT_TRUE(Animals().GetListManager(CReg::listReportLayouts)->m_definitions.Lookup(name, text)) << name;
        CReportLayout layout;
        EXPECT_TRUE(layout.LoadFromString(text));
        return layout;
    }
    // Asks the program for the label, so the tests don't depend on its wording.
    CString Heading(LPCTSTR name) { return GetOutputFieldLabel(name, Animals()); }
    // The map belongs to m_doc, so a job that uses it must not outlive the fixture.
    const CMapStringToString* Styles()
    {
        return &m_doc.GetConfigObjectMapMgr(CRegDoc::configTextStyles)->m_definitions;
    }
    // The PDFs stay in the folder PEDIVAR_TEST_PICTURES names, to look at them.
    static std::string Path(const char* name)
    {
        const char* dir = std::getenv("PEDIVAR_TEST_PICTURES");
        if (!dir)
            dir = std::getenv("TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/" + name;
    }

    // Declared before the document, so the host is built first and destroyed last.
    CPvTestHost m_host;
    CPvDoc m_doc;
};

}  // namespace

TEST_F(ReportPrintTest, GroupedReportPrintsEachGroupOnceWithItsCount)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
    // The scope's order is the order added; groups come out sorted, records without a breed last.
    const struct {
        LPCTSTR breed;
        int count;
    } breeds[] = {{"Texel", 5}, {"", 2}, {"abyssinian", 40}, {"Peruvian", 3}};
    // Names are the first three letters of the breed and a number, such as "Tex-1" and "aby-40";
    // the two without a breed are "Plain-1" and "Plain-2".
    std::vector<int> entries;
    for (const auto& b : breeds)
        for (int i = 1; i <= b.count; ++i)
            entries.push_back(
                Add((*b.breed ? CString(b.breed).Left(3) : CString("Plain")) + "-" + IntToStr(i), b.breed));

    const std::string pdf = Path("grouped.pdf");
    CReportLayout layout = Standard("Main Details");
    // A layout keeps its grouping columns as packed strings, hence the SaveToString. Grouping on
    // "Type" gathers the records by breed, and each group header shows as "=" and the breed.
    CReportLayoutOutputField group;
    group.m_strName = "Type";
    layout.m_groupFields.Add(group.SaveToString());
    CReportPrinter printer(Animals(), layout, entries, 0, FALSE);
    CPdfReportJob job(pdf, Styles());
    ASSERT_TRUE(printer.PrintCopy(job));
    // The status counts records over the whole report: 5 + 2 + 40 + 3 = 50. The last one printed
    // is "Plain-2", because the group without a breed comes last although it was added second.
    EXPECT_EQ(job.m_nStatus, 50);
    EXPECT_EQ(job.m_lastStatus, "Printing Plain-2");
    // The PDF is read back only after Finish.
    ASSERT_TRUE(job.Finish());
    // One pass over the records serves all four groups; a pass for each group would make this 4.
    EXPECT_EQ(printer.GetKeyPasses(), 1);

    const std::string text = PdfText(pdf);
    const size_t aby = text.find("=abyssinian"), per = text.find("=Peruvian"), tex = text.find("=Texel"),
                 none = text.find(" unspecified");
    ASSERT_NE(aby, std::string::npos) << text;
    ASSERT_NE(per, std::string::npos);
    ASSERT_NE(tex, std::string::npos);
    ASSERT_NE(none, std::string::npos);
    // The sort ignores case. By character codes "Peruvian" would come before "abyssinian", since
    // capitals sort ahead of small letters.
    EXPECT_LT(aby, per);
    EXPECT_LT(per, tex);
    EXPECT_LT(tex, none);
    // Each group header once, before the group's first block only.
    for (const char* count : {"40 records", "3 records", "5 records", "2 records"})
        EXPECT_EQ(CountOf(text, count), 1) << count;
    // This group runs over a page end, and its header must not be repeated there.
    EXPECT_EQ(CountOf(text, "=abyssinian"), 1);
    EXPECT_NE(text.find("aby-40"), std::string::npos);
    // 40 rows take more than one landscape page; the headings repeat at the top of each block.
    const int pages = PdfPageCount(pdf);
    // The job's own page count has to agree with what pdfinfo finds in the file.
    EXPECT_EQ(pages, job.m_nPages);
    EXPECT_GE(pages, 2);
    // Four groups give four sets of headings, and the page break inside the group of 40 gives at
    // least one more: 4 + 1 = 5.
    EXPECT_GE(CountOf(text, std::string(Heading("DateOfBirth").GetString())), 5);
}

TEST_F(ReportPrintTest, RecordValuesPrintAsWritten)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
    // Braces, brackets and a backslash in a record are data and must not be taken for formatting.
    // The doubled backslash is C++ escaping: the notes hold a single one, and the check below
    // looks for the same text.
    const std::vector<int> entries = {Add("{b+}Star_[1+1]", "", "back\\{slash} and [x]")};
    const std::string pdf = Path("escaped.pdf");
    CReportPrinter printer(Animals(), Standard("Notes"), entries, 0, FALSE);
    CPdfReportJob job(pdf, Styles());
    ASSERT_TRUE(printer.PrintCopy(job));
    ASSERT_TRUE(job.Finish());
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("{b+}Star_[1+1]"), std::string::npos) << text;
    EXPECT_NE(text.find("back\\{slash} and [x]"), std::string::npos) << text;
}

TEST_F(ReportPrintTest, ColumnsSpanningPagesAreAskedAboutOnce)
{
    // Portrait letter leaves 7.5 in of body: six columns of 2 in need two column pages.
    const CReportLayout::SFieldEntry wide[] = {{"ShortTitledName", 2}, {"Sex", 2},   {"DateOfBirth", 2},
                                               {"Notes", 2},           {"User1", 2}, {"User2", 2}};
    CReportLayout layout;
    // The last argument groups by "Sex". The three records differ only in name, so they make one
    // group.
    layout.SetFields(wide, 6, "Sex");
    const std::vector<int> entries = AddMany(3, "Wide ");
    {
        // The block ends this script before the next one starts, so each printer meets its own
        // answer and its own list of questions.
        CMessageBoxScript script({IDNO});
        CReportPrinter printer(Animals(), layout, entries, 0, FALSE);
        CPdfReportJob job(Path("declined.pdf"), Styles(), FALSE);
        // Answering No makes PrintCopy return FALSE before a page is started. An empty scope, by
        // contrast, returns TRUE with no pages.
        EXPECT_FALSE(printer.PrintCopy(job));
        EXPECT_EQ(job.m_nPages, 0);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("span multiple pages 'horizontally'"), -1);
        EXPECT_NE(script.GetAsked()[0].text.Find("forcing a new page between each group"), -1);
    }
    CMessageBoxScript script({IDYES});
    // A new printer, since the answer is kept in the printer: both copies below have to come from
    // this one object to be asked about only once.
    CReportPrinter printer(Animals(), layout, entries, 0, FALSE);
    CPdfReportJob job(Path("spanned.pdf"), Styles(), FALSE);
    ASSERT_TRUE(printer.PrintCopy(job));
    ASSERT_TRUE(printer.PrintCopy(job));  // a second copy keeps the columns and asks nothing
    EXPECT_EQ(script.GetAsked().size(), 1u);
    // Three columns take 6 in of the 7.5 in, and a fourth would need 8 in, so the second column
    // page starts at index 3.
    EXPECT_EQ(printer.GetColumnPageStarts(), (std::vector<int>{0, 3}));
    // Saying Yes also accepts the new page between groups that the question announces, and it
    // shows in the printer's layout.
    EXPECT_TRUE(printer.GetLayout().m_bGroupNewPage);
    // One group of three rows: two column pages per copy.
    EXPECT_EQ(job.m_nPages, 4);
}

TEST_F(ReportPrintTest, GapsAndInsetsFollowTheGrid)
{
    const std::vector<int> entries = AddMany(1, "Gap ");
    CReportLayout layout = Standard("Notes");
    // At 600 dots per inch 0.01 in is 6 dots, less than the grid lines need. The printer has to
    // raise both gaps to 18, which is what the checks below look for.
    layout.m_gapX.SetFromDouble(0.01);
    layout.m_gapY.SetFromDouble(0.01);
    {
        CReportPrinter printer(Animals(), layout, entries, 0, FALSE);
        CPdfReportJob job(Path("grid.pdf"), Styles(), TRUE, 600);
        ASSERT_TRUE(printer.PrintCopy(job));
        // Three line widths of 6 units at 600 dots per inch.
        EXPECT_EQ(printer.GetGapX(), 18);
        EXPECT_EQ(printer.GetGapY(), 18);
    }
    // Without grid lines the minimum gap no longer matters here; what is checked is where the
    // first column starts.
    layout.m_bGridLines = FALSE;
    CReportPrinter printer(Animals(), layout, entries, 0, FALSE);
    CPdfReportJob job(Path("nogrid.pdf"), Styles(), TRUE, 600);
    ASSERT_TRUE(printer.PrintCopy(job));
    // The column begins one inset to the left of the body, so that its text, not its cell edge,
    // lines up with the body's left edge.
    EXPECT_EQ(printer.GetColumnPositions()[0] + printer.GetCellInsetX(), job.GetBodyRect().left);
}

TEST_F(ReportPrintTest, CancelStopsAtTheNextBlockAndAnEmptyScopePrintsNothing)
{
    const std::vector<int> entries = AddMany(120, "Many ");
    CReportPrinter printer(Animals(), Standard("Main Details"), entries, 0, FALSE);
    CPdfReportJob job(Path("cancelled.pdf"), Styles());
    // Makes the job report a cancel once the first page is done. With 120 records there is still
    // plenty left to print, so stopping can be told from finishing.
    job.m_nStopAfter = 1;
    printer.PrintCopy(job);
    // Only a range is checked, because the number of rows on a page depends on the fonts and the
    // row heights. At least one record was reached, and not all 120.
    EXPECT_GT(job.m_nStatus, 0);
    EXPECT_LT(job.m_nStatus, 120);
    EXPECT_EQ(job.m_nPages, 1);

    // No records is not a failure: PrintCopy succeeds, and the job must not be left with a blank
    // page.
    CReportPrinter empty(Animals(), Standard("Main Details"), {}, 0, FALSE);
    CPdfReportJob none(Path("empty.pdf"), Styles());
    EXPECT_TRUE(empty.PrintCopy(none));
    EXPECT_EQ(none.m_nPages, 0);
}

TEST_F(ReportPrintTest, ALayoutWhoseColumnsDoNotReadIsInvalid)
{
    CReportLayout layout = Standard("Main Details");
    EXPECT_TRUE(CReportPrinter::IsLayoutValid(layout));
    // Not a packed column, so it can't be read; one bad grouping column is enough to make the
    // whole layout invalid, though its output columns are still good.
    layout.m_groupFields.Add("damaged");
    EXPECT_FALSE(CReportPrinter::IsLayoutValid(layout));
    // Takes the damaged entry out again, so that the second refusal can only come from the empty
    // list of output columns.
    layout.m_groupFields.RemoveAll();
    layout.m_outputFields.RemoveAll();
    EXPECT_FALSE(CReportPrinter::IsLayoutValid(layout));
}

TEST_F(ReportPrintTest, ThePrintRunPrintsTheGroupedReportThroughTheJob)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
    std::vector<int> entries;
    // Every third record is "Satin": of 30 records 10 are multiples of 3, which leaves 20 for
    // "Rex".
    for (int i = 1; i <= 30; ++i)
        entries.push_back(Add("Rex " + IntToStr(i), i % 3 ? "Rex" : "Satin"));
    const std::string pdf = Path("run.pdf");
    // PrintReport makes its own job, so the output file can't be passed in. The answer is set up
    // beforehand and taken away after the run, so that it doesn't reach later tests.
    printtest::AnswerPdfOutputWith(pdf);
    CReportSettings settings;
    // Standard layout names contain the program's word for a breed, in small letters. Only that
    // word is lowered; the rest of the name must match as it is written.
    CString breed = ExpandTerms("~Breed~");
    breed.MakeLower();
    settings.m_strLayoutName = "Breeder & Owner, grouped by " + breed;
    settings.m_strTitle = "Herd {b+}book";
    EXPECT_TRUE(PrintReport(Animals(), settings, 2, entries, 0, nullptr));
    SetPdfOutputFileAsker(nullptr);

    // Two copies of the same pages, the title (as written) in the band of each.
    const int pages = PdfPageCount(pdf);
    // The two copies have the same pages, so the total must be even.
    EXPECT_EQ(pages % 2, 0);
    EXPECT_GE(pages, 2);
    const std::string text = PdfText(pdf);
    EXPECT_EQ(CountOf(text, "Herd {b+}book"), pages) << text;
    // Once in each copy, so 2 in all; the record counts below follow the same rule.
    EXPECT_EQ(CountOf(text, "=Rex"), 2);
    EXPECT_EQ(CountOf(text, "20 records"), 2);
    EXPECT_EQ(CountOf(text, "10 records"), 2);
}

TEST_F(ReportPrintTest, AMissingLayoutOrPrinterIsSaid)
{
    // Records are present, so the refusals below come from the layout and the printer and not from
    // an empty scope.
    const std::vector<int> entries = AddMany(2, "Said ");
    CReportSettings settings;
    settings.m_strLayoutName = "No such layout";
    {
        // Ends with its block, so that the second failure is answered and counted by a script of
        // its own.
        CMessageBoxScript script({IDOK});
        EXPECT_FALSE(PrintReport(Animals(), settings, 1, entries, 0, nullptr));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text.Find("Invalid report layout 'No such layout'"), 0);
    }
    CReportLayout layout = Standard("Notes");
    layout.m_strPrinterConfig = "Gone";
    // PrintReport finds layouts by name in the register's list, so the changed copy has to be
    // stored there first. It reads well and fails only because of the printer it names.
    Animals().GetListManager(CReg::listReportLayouts)->m_definitions.SetAt("Mine", layout.SaveToString());
    settings.m_strLayoutName = "Mine";
    CMessageBoxScript script({IDOK});
    EXPECT_FALSE(PrintReport(Animals(), settings, 1, entries, 0, nullptr));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text.Find("Invalid printer 'Gone'"), 0);
}

// Settings travel as one string, so this needs no database.
TEST(ReportSettingsTest, RememberedSettingsReadBackOrReset)
{
    CReportSettings s;
    s.m_strLayoutName = "Notes";
    s.m_strTitle = "Title";
    s.m_bDateTime = FALSE;
    CReportSettings back;
    back.FromString(s.ToString());
    EXPECT_EQ(back.m_strLayoutName, "Notes");
    EXPECT_EQ(back.m_strTitle, "Title");
    // Never set above, so this is the default surviving the trip; the date option shows that a
    // changed value survives too.
    EXPECT_TRUE(back.m_bPageNumbers);
    EXPECT_FALSE(back.m_bDateTime);
    // Nothing, text that isn't packed, and a packed array without items. The first of them meets
    // settings that still hold "Notes" and no date, so a failed read has to put back the defaults
    // and not leave the old values.
    for (const CString& bad : {CString(), CString("junk"), PackStringArray(CStringArray())}) {
        back.FromString(bad);
        EXPECT_TRUE(back.m_strLayoutName.IsEmpty());
        EXPECT_TRUE(back.m_bDateTime);
    }
}

TEST_F(ReportPrintTest, TheRunningBalanceRunsOverThePrintedRowsAndStartsAgainInEachGroup)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
    CReg& accts = *m_doc.GetReg(breg_accts);
    std::vector<int> entries;
    // The two categories alternate, so grouping changes the order of the rows and with it every
    // balance after the first.
    const struct {
        double net;
        LPCTSTR category;
    } records[] = {{10, "Feed"}, {20, "Stud"}, {30, "Feed"}, {45, "Stud"}};
    for (const auto& r : records) {
        CRegDocBatch batch(&m_doc);
        auto* e = static_cast<CAcctEnt*>(accts.NewEnt());
        e->SetDateFieldVal(ac_date_acct, 2026, 3, 14);
        e->SetTextFieldVal(ac_str_category, r.category);
        e->SetCurrencyFieldVal(ac_currency_incomenet, CurrencyAmountFromDouble(r.net), 1);
        // Called once the net amount is set and before the record is added.
        e->CompleteAmounts(0);
        entries.push_back(e->GetEntryNo());
        accts.AddNewEnt(e);
        batch.Commit();
    }
    // Two columns and the balance column, which the layout includes by default.
    const CReportLayout::SFieldEntry columns[] = {{"Date", 0.75}, {"Ctgory", 1}};
    CReportLayout layout;
    layout.SetFields(columns, 2, nullptr);
    // Picks the amount to add up. The same number goes to the printer and to the heading's title,
    // which must agree.
    const int nNet = 1;
    const CString heading = accts.GetSampleEnt()->GetBalanceTitle(nNet);
    {
        const std::string pdf = Path("balance.pdf");
        CReportPrinter printer(accts, layout, entries, nNet, FALSE);
        CPdfReportJob job(pdf, Styles());
        ASSERT_TRUE(printer.PrintCopy(job));
        ASSERT_TRUE(job.Finish());
        const std::string shown = PdfText(pdf);
        EXPECT_NE(shown.find(heading.GetString()), std::string::npos) << shown;
        // Balances in the order added: 10, 10 + 20 = 30, 30 + 30 = 60, 60 + 45 = 105.
        for (const char* total : {"10.00", "30.00", "60.00", "105.00"})
            EXPECT_NE(shown.find(total), std::string::npos) << total;
    }
    // Grouped by category: Feed 10, 40; Stud 20, 65.
    CReportLayoutOutputField group;
    group.m_strName = "Ctgory";
    layout.m_groupFields.Add(group.SaveToString());
    const std::string pdf = Path("balance-grouped.pdf");
    CReportPrinter printer(accts, layout, entries, nNet, FALSE);
    CPdfReportJob job(pdf, Styles());
    ASSERT_TRUE(printer.PrintCopy(job));
    ASSERT_TRUE(job.Finish());
    const std::string shown = PdfText(pdf);
    // Neither figure occurs in the ungrouped run, so each shows that a group adds up only its own
    // rows.
    for (const char* total : {"40.00", "65.00"})
        EXPECT_NE(shown.find(total), std::string::npos) << total;
    // The total of all four records would appear only if the balance ran on from Feed into Stud.
    EXPECT_EQ(shown.find("105.00"), std::string::npos);
}

TEST_F(ReportPrintTest, TheBandsShowOnThePagesOfTheFirstColumnsOnly)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
    const std::vector<int> entries = AddMany(3, "Band ");
    const CReportLayout::SFieldEntry wide[] = {{"ShortTitledName", 3}, {"Sex", 3},   {"DateOfBirth", 3},
                                               {"Notes", 3},           {"User1", 3}, {"User2", 3}};
    CReportLayout layout;
    layout.SetFields(wide, 6, nullptr);
    // PrintReport builds the job itself, so the page's orientation has to come from the layout.
    layout.m_strPrinterConfig = "Default-Portrait";
    Animals().GetListManager(CReg::listReportLayouts)->m_definitions.SetAt("Wide", layout.SaveToString());
    const std::string pdf = Path("bands.pdf");
    printtest::AnswerPdfOutputWith(pdf);
    CReportSettings settings;
    settings.m_strLayoutName = "Wide";
    settings.m_strTitle = "Wide herd";
    // Answers the question about columns that span pages, which is asked once; without a Yes
    // nothing would print.
    CMessageBoxScript script({IDYES});
    EXPECT_TRUE(PrintReport(Animals(), settings, 1, entries, 0, nullptr));
    SetPdfOutputFileAsker(nullptr);
    EXPECT_EQ(script.GetAsked().size(), 1u);
    // Two columns to a page: three column pages, the title on the first only.
    EXPECT_EQ(PdfPageCount(pdf), 3);
    // A title on each column page would give 3 here.
    EXPECT_EQ(CountOf(PdfText(pdf), "Wide herd"), 1);
}

// Print jobs on the PDF printer and on page files: copies, bands, page numbers, the date and
// time, the first label of a partly used sheet, Cancel, and the refusals, read back with
// poppler's pdfinfo and pdftotext.
#include "platform/base/MessageBox.h"
#include "platform/gdi/Picture.h"

#include "foundation/DateTimeText.h"
#include "foundation/FileKinds.h"

#include "PrintTestSupport.h"

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Runs whole print jobs and checks them from two sides: what the job and the scripted windows
// noted, and what the written file holds. A test usually takes printer data for a configuration,
// names the output file, gives a job its lines and calls RunPrintJob, which calls the job's
// PrintCopy for the copies. Printer data comes from a cache and may be shared, while the job
// windows and the PDF file asker are global hooks, so scopes or explicit calls put them back. Old
// output is removed first where a test checks that no file is left.
struct PrintJobTest : ::testing::Test {
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the page file tests, which read no
        // PDF, are skipped along with the rest.
        if (!HavePoppler())
            GTEST_SKIP() << "poppler's pdfinfo and pdftotext are not installed";
    }
};

TEST_F(PrintJobTest, LinesToPdfWithBandsCopiesAndPageNumbers)
{
    CWindowsScope windows;
    CPrinterDataScope data(nullptr, PdfConfig());
    ASSERT_TRUE(data.data) << data.error.GetString();
    const std::string pdf = TempPath("lines.pdf");
    // Removes the file of an earlier run, so that the pages counted below can only come from this
    // job.
    std::remove(pdf.c_str());
    data->SetOutputFile(pdf.c_str());
    CLinesJob job;
    job.m_lines = Lines(150);
    CMessageBoxScript boxes;
    ASSERT_TRUE(job.RunPrintJob(nullptr, nullptr, data.data, 2, "Line List", "Left Head", "Centre Head", "Right Head",
                                "Foot Text", PRINTJOB_PAGE_NUMBERS | PRINTJOB_DATE_TIME, 150));
    EXPECT_TRUE(boxes.GetAsked().empty());
    EXPECT_EQ(job.m_nCopiesPrinted, 2);
    EXPECT_EQ(job.GetDocumentName(), "Line List");
    EXPECT_EQ(windows->m_strDocName, "Line List");
    EXPECT_TRUE(windows->m_bProgress);
    EXPECT_FALSE(windows->m_bLabelMode);
    // The owner is disabled once and enabled once although two copies are printed, so this is done
    // per job and not per copy.
    ASSERT_EQ(windows->m_enables.size(), 2u);
    EXPECT_FALSE(windows->m_enables[0]);
    EXPECT_TRUE(windows->m_enables[1]);

    KeepForViewing(pdf, "PrintJobLines.pdf");
    const int sheets = job.GetSheetsStarted();
    // Each copy must fill at least two sheets, or the restart of the page numbers would not show.
    // Both copies hold the same lines, so an odd count would mean that they were divided
    // differently. With 6 sheets, the second copy starts on page 4 of the file and its last page
    // carries the number 3.
    ASSERT_GE(sheets, 4);
    ASSERT_EQ(sheets % 2, 0);
    EXPECT_EQ(PdfPageCount(pdf), sheets);
    const std::string first = PdfPageText(pdf, 1);
    for (const char* text : {"Left Head", "Centre Head", "Right Head", "Foot Text", "Line 1"})
        EXPECT_NE(first.find(text), std::string::npos) << text;
    // The stamp's date part (the time may have moved on since).
    const CString today = FormatCurrentDateTime(DATETIME_MONTH | DATETIME_DAY | DATETIME_YEAR);
    EXPECT_NE(first.find(today.GetString()), std::string::npos) << first;
    // The second copy starts on a new page numbered 1 again.
    const std::string copy2 = PdfPageText(pdf, sheets / 2 + 1);
    EXPECT_NE(copy2.find("Line 1\n"), std::string::npos);
    EXPECT_NE(copy2.find(" 1\n"), std::string::npos);
    const std::string last = PdfPageText(pdf, sheets);
    EXPECT_NE(last.find("Line 150"), std::string::npos);
    char lastNumber[16];
    std::snprintf(lastNumber, sizeof lastNumber, " %d\n", sheets / 2);
    EXPECT_NE(last.find(lastNumber), std::string::npos);
}

TEST_F(PrintJobTest, BandsAreReservedOnlyWhereAskedAndCopiesAtLeastOne)
{
    CPrinterDataScope data(nullptr, PdfConfig());
    ASSERT_TRUE(data.data);
    const std::string pdf = TempPath("bands.pdf");
    struct Case {
        const char* header;
        const char* footer;
        DWORD flags;
        bool headerBand, footerBand;
    } cases[] = {
        {"", "", 0, false, false},
        {"H", "", 0, true, false},
        {"", "", PRINTJOB_PAGE_NUMBERS, false, true},
        {"", "", PRINTJOB_DATE_TIME, false, true},
        {"", "F", 0, false, true},
    };
    for (const Case& c : cases) {
        data->SetOutputFile(pdf.c_str());
        CLinesJob job;
        job.m_lines = Lines(1);
        // The job is asked for 0 copies and must still print one.
        ASSERT_TRUE(
            job.RunPrintJob(nullptr, nullptr, data.data, 0, "Bands", c.header, nullptr, nullptr, c.footer, c.flags, 0));
        ASSERT_EQ(job.m_bodies.size(), 1u);
        EXPECT_EQ(job.m_nCopiesPrinted, 1);
        // A band shows only as a gap between the printable area and the body the job drew in. Each
        // comparison is matched against the expected value, so a band reserved without need fails
        // just as a missing one does.
        const CRect print = data->m_contentRect;
        EXPECT_EQ(job.m_bodies[0].top > print.top, c.headerBand) << c.header << c.flags;
        EXPECT_EQ(job.m_bodies[0].bottom < print.bottom, c.footerBand) << c.footer << c.flags;
    }
}

TEST_F(PrintJobTest, FirstLabelOfAPartlyUsedSheetAndOneRecordPerLabel)
{
    CLabelDoc doc;
    CWindowsScope windows;
    // Counted from 0: the third row and the second column.
    windows->m_nStartRow = 2;
    windows->m_nStartColumn = 1;
    // The configuration carries only the sheet's name; the definitions are in the document passed
    // with it.
    CPrinterDataScope data(&doc.doc, PdfConfig("Avery L7160"));
    ASSERT_TRUE(data.data) << data.error.GetString();
    const std::string pdf = TempPath("labels.pdf");
    data->SetOutputFile(pdf.c_str());
    CLinesJob job;
    job.m_lines = Lines(25, "Record");
    // The job then moves to the bottom of the body before each record, so that every record has to
    // ask for a new label.
    job.m_bOnePerLabel = TRUE;
    ASSERT_TRUE(job.RunPrintJob(nullptr, nullptr, data.data, 1, "Labels", nullptr, nullptr, nullptr, nullptr,
                                PRINTJOB_LABELS_ALLOWED, 25));
    // The start label is asked for once, although the job runs on to a second sheet.
    EXPECT_EQ(windows->m_nLabelQuestions, 1);
    EXPECT_EQ(windows->m_nMaxRows, 7);
    EXPECT_EQ(windows->m_nMaxColumns, 3);
    EXPECT_TRUE(windows->m_bLabelMode);
    ASSERT_EQ(job.m_labels.size(), 25u);
    // Row 3, column 2 (shown 1-based) of 3 columns is label 7; the next sheet starts at 0.
    EXPECT_EQ(job.m_labels[0], CRect(data->m_cellRects[7]));
    // Records 1 to 14 take labels 7 to 20 of the first sheet, which has 3 x 7 = 21. Record 15, at
    // index 14, opens the second sheet, and the other ten follow it there.
    EXPECT_EQ(job.m_labels[13], CRect(data->m_cellRects[20]));
    EXPECT_EQ(job.m_labels[14], CRect(data->m_cellRects[0]));
    EXPECT_EQ(job.GetSheetsStarted(), 2);
    EXPECT_EQ(job.GetLabelsStarted(), 25);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_NE(PdfPageText(pdf, 2).find("Record 25"), std::string::npos);

    // Twenty-five records from the first label of a new sheet also take two sheets.
    windows->m_nStartRow = windows->m_nStartColumn = 0;
    data->SetOutputFile(pdf.c_str());
    CLinesJob fresh;
    fresh.m_lines = Lines(25, "Record");
    fresh.m_bOnePerLabel = TRUE;
    ASSERT_TRUE(fresh.RunPrintJob(nullptr, nullptr, data.data, 1, "Labels", nullptr, nullptr, nullptr, nullptr,
                                  PRINTJOB_LABELS_ALLOWED, 25));
    // 21 records fill the first sheet and 4 go onto the second.
    EXPECT_EQ(fresh.GetSheetsStarted(), 2);
    EXPECT_EQ(fresh.m_labels[0], CRect(data->m_cellRects[0]));
}

TEST_F(PrintJobTest, LabelPrinterRefusedOrStartQuestionCancelled)
{
    CLabelDoc doc;
    CWindowsScope windows;
    CPrinterDataScope data(&doc.doc, PdfConfig("Avery L7160"));
    ASSERT_TRUE(data.data);
    const std::string pdf = TempPath("refused.pdf");
    std::remove(pdf.c_str());
    data->SetOutputFile(pdf.c_str());
    {
        CMessageBoxScript boxes;
        CLinesJob job;
        job.m_lines = Lines(3);
        // Without PRINTJOB_LABELS_ALLOWED a label configuration is refused with one message,
        // before the start label is asked for and before PrintCopy is called.
        EXPECT_FALSE(
            job.RunPrintJob(nullptr, nullptr, data.data, 1, "Plain", nullptr, nullptr, nullptr, nullptr, 0, 0));
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_NE(boxes.GetAsked()[0].text.Find("is configured for use with label printing"), -1);
        EXPECT_EQ(job.m_nCopiesPrinted, 0);
        EXPECT_EQ(windows->m_nLabelQuestions, 0);
    }
    {
        CMessageBoxScript boxes;
        // Cancelling the question is the user's own choice, so the job ends without a message,
        // unlike the refusal above.
        windows->m_bAnswerOk = FALSE;
        CLinesJob job;
        job.m_lines = Lines(3);
        EXPECT_FALSE(job.RunPrintJob(nullptr, nullptr, data.data, 1, "Labels", nullptr, nullptr, nullptr, nullptr,
                                     PRINTJOB_LABELS_ALLOWED, 0));
        EXPECT_TRUE(boxes.GetAsked().empty());
        EXPECT_EQ(job.m_nCopiesPrinted, 0);
    }
    // Neither attempt may create the file, which was removed at the start so that an old one
    // cannot be mistaken for it.
    EXPECT_FALSE(FileExists(pdf));
}

TEST_F(PrintJobTest, CancelAbortsAndLeavesNoFile)
{
    CWindowsScope windows;
    // The scripted status asks for the cancel once it has counted two labels; on plain paper a
    // sheet counts as one, which the sheet count below confirms.
    windows->m_nCancelAtLabel = 2;
    CPrinterDataScope data(nullptr, PdfConfig());
    ASSERT_TRUE(data.data);
    const std::string pdf = TempPath("cancelled.pdf");
    std::remove(pdf.c_str());
    data->SetOutputFile(pdf.c_str());
    CMessageBoxScript boxes;
    CLinesJob job;
    job.m_lines = Lines(400);
    EXPECT_FALSE(
        job.RunPrintJob(nullptr, nullptr, data.data, 3, "Cancelled", nullptr, nullptr, nullptr, nullptr, 0, 400));
    // CLinesJob counts a copy as it begins it, so 1 means that the first copy was started and the
    // other two were never reached.
    EXPECT_EQ(job.m_nCopiesPrinted, 1);
    EXPECT_EQ(job.GetSheetsStarted(), 2);
    EXPECT_FALSE(FileExists(pdf));
    EXPECT_TRUE(boxes.GetAsked().empty());
    // The status object lives only as long as the job, so a pointer left behind here would point
    // at a destroyed object.
    EXPECT_EQ(GetCurrentPrintJobStatus(), nullptr);
}

TEST_F(PrintJobTest, PdfPrinterAsksForItsFileWhenTheJobStarts)
{
    CPrinterDataScope data(nullptr, PdfConfig());
    ASSERT_TRUE(data.data);
    const std::string pdf = TempPath("asked.pdf");
    std::remove(pdf.c_str());
    CString askedFor;
    // This asker refers to local variables of the test and is installed globally, so the one it
    // replaces is kept and set back at the end.
    PdfOutputFileAsker previous = SetPdfOutputFileAsker([&](const CString& docName, CString& path) {
        askedFor = docName;
        path = pdf.c_str();
        return TRUE;
    });
    CLinesJob job;
    job.m_lines = Lines(2);
    // The test names no output file, so the job turns to the asker and passes it the document
    // name.
    EXPECT_TRUE(job.RunPrintJob(nullptr, nullptr, data.data, 1, "Asked", nullptr, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_EQ(askedFor, "Asked");
    EXPECT_EQ(PdfPageCount(pdf), 1);

    // Declining the file ends the job quietly.
    SetPdfOutputFileAsker([](const CString&, CString&) { return FALSE; });
    CMessageBoxScript boxes;
    CLinesJob declined;
    declined.m_lines = Lines(2);
    EXPECT_FALSE(
        declined.RunPrintJob(nullptr, nullptr, data.data, 1, "Asked", nullptr, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_TRUE(boxes.GetAsked().empty());
    EXPECT_EQ(declined.m_nCopiesPrinted, 0);

    // Nobody to ask: printing cannot start.
    SetPdfOutputFileAsker(nullptr);
    CLinesJob unasked;
    unasked.m_lines = Lines(2);
    EXPECT_FALSE(
        unasked.RunPrintJob(nullptr, nullptr, data.data, 1, "Asked", nullptr, nullptr, nullptr, nullptr, 0, 0));
    // Later tests must find the asker that was there before, not the null set above.
    SetPdfOutputFileAsker(previous);
}

TEST_F(PrintJobTest, AJobThatAsksForNoSpaceStartsNoSheet)
{
    CWindowsScope windows;
    CPrinterDataScope data(nullptr, PdfConfig());
    ASSERT_TRUE(data.data);
    data->SetOutputFile(TempPath("empty.pdf").c_str());
    CLinesJob job;
    // Without lines PrintCopy never asks for space, and a header alone does not start a sheet. The
    // job still succeeds, and both copies count as printed.
    EXPECT_TRUE(job.RunPrintJob(nullptr, nullptr, data.data, 2, "Empty", "H", nullptr, nullptr, nullptr, 0, 0));
    EXPECT_EQ(job.GetSheetsStarted(), 0);
    EXPECT_EQ(job.m_nCopiesPrinted, 2);
}

// A job that leaves the printer's context as it drew: a brown fill and brown behind its text,
// white text, a red brush, a thick blue pen, a large font, measures in tenths of millimetres and
// a clip around its corner.
class CUntidyJob : public CPrintJobMixin {
public:
    BOOL PrintCopy() override
    {
        CDC* pDC = GetPrinterDC();
        const int y = GetCurrentY();
        const CRect body = GetBodyRect();
        pDC->FillSolidRect(body.left, y, body.Width(), body.Height() / 4, kBrown);
        pDC->SetBkColor(kBrown);
        pDC->SetBkMode(OPAQUE);
        pDC->SetTextColor(RGB(255, 255, 255));
        // The size is in tenths of a point, so this is 48 points.
        m_font.CreatePointFont(480, "Arial", pDC);
        pDC->SelectObject(&m_font);
        pDC->SelectObject(&m_brush);
        pDC->SelectObject(&m_pen);
        pDC->TextOut(body.left, y, "Untidy");
        // The mapping mode changes only after the drawing, whose coordinates are in the earlier
        // units. From here on a unit is a tenth of a millimetre and y grows upwards, so the clip
        // below is a square of 10 mm reaching down from the origin.
        pDC->SetMapMode(MM_LOMETRIC);
        pDC->IntersectClipRect(0, 0, 100, -100);
        return TRUE;
    }
    static constexpr COLORREF kBrown = RGB(0x40, 0x30, 0x20);
    // These are members and not locals because they stay selected in the context when PrintCopy
    // returns; locals would be destroyed while still in use.
    CFont m_font;
    CBrush m_brush{RGB(255, 0, 0)};
    CPen m_pen{PS_SOLID, 40, RGB(0, 0, 255)};
};

// What a context draws with unless told otherwise.
struct SContextState {
    // Handles are compared, not sizes or colours: a new context holds stock objects, which are
    // shared, so an object left selected by a job shows up as a different handle.
    HGDIOBJ pen, brush, font;
    COLORREF text, background;
    int backgroundMode, mapMode, mix;
    UINT align;
    CRect clip;
    // The defaulted comparison takes in every member, so a field added here is compared without
    // further code, provided StateOf fills it.
    bool operator==(const SContextState&) const = default;
};
SContextState StateOf(CDC& dc)
{
    SContextState s{dc.GetCurrentPen()->m_hObject,
                    dc.GetCurrentBrush()->m_hObject,
                    dc.GetCurrentFont()->m_hObject,
                    dc.GetTextColor(),
                    dc.GetBkColor(),
                    dc.GetBkMode(),
                    dc.GetMapMode(),
                    dc.GetROP2(),
                    dc.GetTextAlign(),
                    CRect()};
    // The clip box is given in logical units, so it also differs when a mapping mode or origin is
    // left changed.
    dc.GetClipBox(&s.clip);
    return s;
}

// The lines, then a box in the context's own pen and brush; the context as the job found it.
class CLinesAndBoxJob : public CLinesJob {
public:
    BOOL PrintCopy() override
    {
        // Noted before the lines are printed, because CLinesJob selects a font of its own.
        m_start = StateOf(*GetPrinterDC());
        const BOOL done = CLinesJob::PrintCopy();
        const int y = GetCurrentY();
        // No pen or brush is selected for the box, so one left over from an earlier job would show
        // in it. At 600 dots per inch the box is one inch square.
        GetPrinterDC()->Rectangle(GetBodyRect().left, y, GetBodyRect().left + 600, y + 600);
        return done;
    }
    SContextState m_start{};
};

// The printer's context is kept between jobs; each job starts from a context as clean as a new
// one. After a job that left it untidy, the lines, the header and a box in the context's pen
// and brush print black on white where they are meant to.
TEST_F(PrintJobTest, EveryJobStartsFromACleanContext)
{
    CWindowsScope windows;
    CPrinterDataScope data(nullptr, PdfConfig());
    ASSERT_TRUE(data.data);
    CUntidyJob untidy;
    data->SetOutputFile(TempPath("untidy.pdf").c_str());
    ASSERT_TRUE(untidy.RunPrintJob(nullptr, nullptr, data.data, 1, "Untidy", nullptr, nullptr, nullptr, nullptr, 0, 0));

    CPrinterDataScope again(nullptr, PdfConfig());
    // The test depends on getting the same printer data for the same configuration while the first
    // scope still holds it; with other data, the job below would not draw in the context that was
    // left untidy.
    ASSERT_EQ(again.data, data.data);
    const std::string pdf = TempPath("after-untidy.pdf");
    data->SetOutputFile(pdf.c_str());
    CLinesAndBoxJob job;
    job.m_lines = Lines(3);
    ASSERT_TRUE(job.RunPrintJob(nullptr, nullptr, data.data, 1, "Lines", "Left Head", nullptr, nullptr, nullptr, 0, 3));
    // The expected state is read from a new context with the same printer and settings, so no
    // default values need to be written into the test.
    CDC fresh;
    ASSERT_TRUE(fresh.CreateDC(nullptr, PdfPrinterName(), nullptr, PdfSettings().data()));
    EXPECT_TRUE(job.m_start == StateOf(fresh));

    KeepForViewing(pdf, "PrintJobAfterUntidy.pdf");
    const std::string text = PdfPageText(pdf, 1);
    for (const char* shown : {"Left Head", "Line 1", "Line 3"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // At 36 dots per inch the box is still 36 pixels wide, enough for a wrong fill to be counted.
    const std::vector<CColourPage> pages = RenderPagesInColour(pdf, 36);
    ASSERT_EQ(pages.size(), 1u);
    const CColourPage& page = pages[0];
    // The brown of the untidy job, 64, 48, 32, would pass as dark here too, so this count has
    // meaning only together with the next one: there red exceeds blue by 32, over the limit of 20,
    // while greys have equal parts and do not count.
    EXPECT_GT(page.Count([](int r, int g, int b) { return r < 80 && g < 80 && b < 80; }), 100);
    // Nothing brown, red or blue.
    EXPECT_EQ(page.Count([](int r, int, int b) { return r - b > 20 && r < 120; }), 0);
    EXPECT_EQ(page.Count([](int r, int g, int b) { return r > 150 && g < 90 && b < 90; }), 0);
    EXPECT_EQ(page.Count([](int r, int g, int b) { return b > 150 && r < 90 && g < 90; }), 0);
}

TEST_F(PrintJobTest, PageFilesAreWrittenOnceAndReadBack)
{
    CPrinterDataScope ref(nullptr, PdfConfig());
    ASSERT_TRUE(ref.data);
    const std::string base = TempPath("page.png");
    CPrinterData image;
    // An empty text means success. The page files get printer data of their own, set up from that
    // of the PDF printer and not taken from the cache.
    ASSERT_EQ(image.InitForImageFile(*ref.data, base.c_str(), FILEKIND_PNG, 1, 4, TRUE, 0xFFFFFF), "");
    // The title goes between the file's base name and the page number, so page.png gives
    // page_3_1.png, page_3_2.png and so on.
    image.SetOutputTitle("_3");
    CLinesJob job;
    job.m_lines = Lines(120);
    ASSERT_TRUE(job.RunPrintJob(nullptr, nullptr, &image, 3, "Pages", nullptr, nullptr, nullptr, nullptr,
                                PRINTJOB_PAGE_NUMBERS, 0));
    // Three copies are asked for, but page files are made once, since further copies would only
    // repeat the same pages.
    EXPECT_EQ(job.m_nCopiesPrinted, 1);
    const int pages = job.GetSheetsStarted();
    ASSERT_GE(pages, 2);
    // Once there is a second page, each file has a number, and none may be left under the plain
    // name.
    EXPECT_FALSE(FileExists(TempPath("page_3.png")));
    for (int n = 1; n <= pages; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "page_3_%d.png", n);
        const std::string file = TempPath(name);
        CDib picture;
        CString error;
        ASSERT_TRUE(LoadPictureFile(file.c_str(), picture, &error)) << file << " " << error.GetString();
        // The picture is two pixels larger each way than the page rectangle, which leaves room for
        // the edge: pixel 0, 0 lies on it and 2, 2 is already paper.
        EXPECT_EQ(picture.GetWidth(), image.m_pageRect.right + 2);
        EXPECT_EQ(picture.GetHeight(), image.m_pageRect.bottom + 2);
        // The paper's edge is black, the paper white.
        EXPECT_EQ(picture.GetPixel(0, 0), RGB(0, 0, 0));
        EXPECT_EQ(picture.GetPixel(2, 2), RGB(255, 255, 255));
    }

    // One page keeps the name without a number.
    CPrinterData single;
    ASSERT_EQ(single.InitForImageFile(*ref.data, base.c_str(), FILEKIND_BMP, 0, 0, FALSE, 0xFFFFFF), "");
    single.SetOutputTitle("_one");
    CLinesJob one;
    one.m_lines = Lines(3);
    ASSERT_TRUE(one.RunPrintJob(nullptr, nullptr, &single, 1, "Pages", nullptr, nullptr, nullptr, nullptr, 0, 0));
    // The extension comes from the name given, not from the kind: a BMP is asked for and the file
    // is still page_one.png.
    EXPECT_TRUE(FileExists(TempPath("page_one.png").c_str()));
}

TEST_F(PrintJobTest, CancelledPageFilesAreRemoved)
{
    CWindowsScope windows;
    windows->m_nCancelAtLabel = 3;
    CPrinterDataScope ref(nullptr, PdfConfig());
    ASSERT_TRUE(ref.data);
    const std::string base = TempPath("gone.png");
    CPrinterData image;
    ASSERT_EQ(image.InitForImageFile(*ref.data, base.c_str(), FILEKIND_PNG, 0, 0, FALSE, 0xFFFFFF), "");
    CLinesJob job;
    job.m_lines = Lines(300);
    EXPECT_FALSE(job.RunPrintJob(nullptr, nullptr, &image, 1, "Pages", nullptr, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_EQ(job.GetSheetsStarted(), 3);
    // Pages 1 and 2 were begun before the cancel on the third sheet, so files of earlier pages
    // must go as well as the current one. The plain name is checked too, as a single page would be
    // kept under it.
    for (const char* name : {"gone.png", "gone_1.png", "gone_2.png", "gone_3.png"})
        EXPECT_FALSE(FileExists(TempPath(name))) << name;
}

TEST_F(PrintJobTest, APageFileThatCannotBeWrittenStopsTheJob)
{
    CPrinterDataScope ref(nullptr, PdfConfig());
    ASSERT_TRUE(ref.data);
    const std::string path = TempPath("no-such-folder/page.jpg");
    CPrinterData image;
    // The folder that does not exist is no obstacle here; the failure comes only when the first
    // page is written.
    ASSERT_EQ(image.InitForImageFile(*ref.data, path.c_str(), FILEKIND_JPEG, 0, 0, FALSE, 0xFFFFFF), "");
    CMessageBoxScript boxes;
    CLinesJob job;
    job.m_lines = Lines(200);
    EXPECT_FALSE(job.RunPrintJob(nullptr, nullptr, &image, 1, "Pages", nullptr, nullptr, nullptr, nullptr, 0, 0));
    // The lines need more than one sheet, so a count of 1 shows that the job stopped at the first
    // failed page, and the single message below that the user is not told again for the others.
    EXPECT_EQ(job.GetSheetsStarted(), 1);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    // The first letter is left out so that the text is found with a capital or a small c.
    EXPECT_NE(boxes.GetAsked()[0].text.Find("annot write '"), -1) << boxes.GetAsked()[0].text.GetString();
}

TEST(PrintJobStamp, DateAndTimeParts)
{
    // The fields are filled by hand, the weekday included, as nothing here works it out from the
    // date. Years count from 1900, months from 0 and weekdays from Sunday as 0, so 11 is December
    // and 2 is Tuesday.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 8;
    t.tm_wday = 2;
    t.tm_hour = 9;
    t.tm_min = 5;
    // A day below 10 is padded with a blank, hours and minutes with a zero, and asking for no
    // parts gives an empty text.
    struct Case {
        DWORD parts;
        const char* text;
    } cases[] = {
        {DATETIME_MONTH | DATETIME_DAY | DATETIME_YEAR | DATETIME_TIME, "Dec  8 2026, 09:05"},
        {DATETIME_WEEKDAY | DATETIME_SHORTYEAR, "Tue 26"},
        {DATETIME_TIME, "09:05"},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(t, c.parts), c.text) << c.parts;
}

}  // namespace

// Printer data: the page and its labels from a configuration, the shared cache, and the
// image-file device with its page files.
#include "platform/base/MessageBox.h"
#include "platform/gdi/Picture.h"

#include "foundation/FileKinds.h"

#include "PrintTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Turns configurations into printer data and checks the geometry in device pixels, mostly at 600
// dots per inch. Data comes from a shared cache, through CPrinterDataScope or through
// GetForConfig, where a use obtained by hand has to be given back with Unregister. Image-file data
// is different: a local object is set up by InitForImageFile from the data of a reference printer
// and takes its page proportions from there. The last tests go back to configurations, for the
// smallest margins a printer allows and for the check made when a document is opened.
CDecimal In(const char* text)
{
    CDecimal d;
    d.SetFromText(text);
    return d;
}

TEST(PrinterData, PlainPaperPageMarginsAndFullPage)
{
    CPrinterConfig config = PdfConfig();
    config.m_left = In("1");
    config.m_top = In("0.5");
    CPrinterDataScope data(nullptr, config);
    ASSERT_TRUE(data.data) << data.error.GetString();
    EXPECT_EQ(data->m_nResX, 600);
    EXPECT_EQ(data->m_strPaperType, "Plain paper");
    EXPECT_EQ(data->m_strPaperSize.Right(10), ", portrait");
    EXPECT_EQ(data->m_nRows, 1);
    EXPECT_EQ(data->m_nColumns, 1);
    const CRect page = data->m_pageRect, content = data->m_contentRect;
    // Margins in inches become pixels through the resolution: 1 inch is 600 and 0.5 inch is 300.
    // The right margin was not set, so its 300 pixels come from the default of half an inch.
    EXPECT_EQ(content.left - page.left, 600);
    EXPECT_EQ(content.top - page.top, 300);
    EXPECT_EQ(page.right - content.right, 300);
    ASSERT_EQ(data->m_contentRects.size(), 1u);
    EXPECT_EQ(CRect(data->m_contentRects[0]), content);
    EXPECT_EQ(CRect(data->m_cellRects[0]), page);

    // The first data is still held here, so a cache that ignored the flags would hand out the same
    // object, with margins, for a full page.
    CPrinterDataScope full(nullptr, config, PRINTERDATA_FULL_PAGE);
    ASSERT_TRUE(full.data);
    EXPECT_NE(full.data, data.data);
    EXPECT_EQ(full->m_contentRect, full->m_pageRect);
}

TEST(PrinterData, LabelSheetGivesOneRectanglePerLabelWithMarginsInside)
{
    CLabelDoc doc;
    CPrinterConfig config = PdfConfig("Avery L7160");
    // With a label sheet the margins apply inside every label, not at the edge of the paper.
    config.m_left = config.m_top = config.m_right = config.m_bottom = In("0.2");
    CPrinterDataScope data(&doc.doc, config);
    ASSERT_TRUE(data.data) << data.error.GetString();
    EXPECT_EQ(data->m_nRows, 7);
    EXPECT_EQ(data->m_nColumns, 3);
    // Seven rows of three labels give 21 cells, and the two lists run in parallel: index i is the
    // same label in both.
    ASSERT_EQ(data->m_contentRects.size(), 21u);
    ASSERT_EQ(data->m_cellRects.size(), 21u);
    EXPECT_EQ(data->m_strPaperType.Left(21), "Labels: Avery L7160, ");
    // Row 0 first: label 1 is to the right of label 0, label 3 below it.
    EXPECT_GT(data->m_cellRects[1].left, data->m_cellRects[0].left);
    EXPECT_EQ(data->m_cellRects[1].top, data->m_cellRects[0].top);
    EXPECT_GT(data->m_cellRects[3].top, data->m_cellRects[0].top);
    for (size_t i = 0; i < 21; ++i) {
        const CRect& cell = data->m_cellRects[i];
        const CRect& content = data->m_contentRects[i];
        // 0.2 inch at 600 dots per inch on every side, give or take the rounding of each edge.
        EXPECT_NEAR(content.left - cell.left, 120, 1) << i;
        EXPECT_NEAR(content.top - cell.top, 120, 1) << i;
        EXPECT_NEAR(cell.right - content.right, 120, 1) << i;
        EXPECT_NEAR(cell.bottom - content.bottom, 120, 1) << i;
    }

    CString error;
    CPrinterConfig unknown = PdfConfig("No Such Sheet");
    // An unknown sheet is an error only when there is a document to look it up in. The same
    // configuration works below without one and gives a single label per sheet.
    EXPECT_EQ(CPrinterData::GetForConfig(&doc.doc, unknown, 0, error), nullptr);
    EXPECT_EQ(error, "invalid/unknown label sheet type 'No Such Sheet'");
    // Without a document the paper is plain.
    CPrinterDataScope plain(nullptr, unknown);
    ASSERT_TRUE(plain.data);
    EXPECT_EQ(plain->GetLabelsPerSheet(), 1);
}

TEST(PrinterData, CacheSharesEqualConfigurationsByFlagsAndLabelSheet)
{
    CLabelDoc doc;
    // Entries that earlier tests left idle are dropped first, so that before counts only those
    // still in use and the sizes compared at the end hold in any order of tests.
    CPrinterData::PurgeIdle();
    const int before = CPrinterData::GetCacheSize();
    CPrinterConfig config = PdfConfig("Avery L7160");
    CString error;
    CPrinterData* a = CPrinterData::GetForConfig(&doc.doc, config, 0, error);
    CPrinterData* b = CPrinterData::GetForConfig(&doc.doc, config, 0, error);
    CPrinterData* c = CPrinterData::GetForConfig(&doc.doc, config, PRINTERDATA_FULL_PAGE, error);
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a, b);
    // The second request returned the same object and added a use, so this pointer needs two
    // Unregister calls, one through a and one through b.
    EXPECT_EQ(CPrinterData::GetUseCount(a), 2);
    EXPECT_NE(a, c);

    // The same configuration on a sheet whose definition changed is laid out again.
    CLabelSheetType sheet;
    CString definition;
    ASSERT_TRUE(doc.Sheets().m_definitions.Lookup("Avery L7160", definition));
    ASSERT_TRUE(sheet.LoadFromString(definition));
    sheet.m_nRows = 5;
    // The configuration only names the sheet and is unchanged. The cache must therefore compare
    // the sheet's definition too, or the new request would still get seven rows.
    doc.Sheets().m_definitions.SetAt("Avery L7160", sheet.SaveToString());
    CPrinterData* d = CPrinterData::GetForConfig(&doc.doc, config, 0, error);
    ASSERT_TRUE(d);
    EXPECT_NE(d, a);
    EXPECT_EQ(d->m_nRows, 5);

    // Giving back a use does not end an entry that has others. After this call a is still held
    // through b, so the purge may remove c and d but must leave a valid.
    CPrinterData::Unregister(a);
    CPrinterData::Unregister(c);
    CPrinterData::Unregister(d);
    CPrinterData::PurgeIdle();
    // a is still used once; the others went.
    EXPECT_EQ(CPrinterData::GetCacheSize(), before + 1);
    EXPECT_EQ(CPrinterData::GetUseCount(a), 1);
    CPrinterData::Unregister(b);
    CPrinterData::PurgeIdle();
    EXPECT_EQ(CPrinterData::GetCacheSize(), before);
}

TEST(PrinterData, UnusableStoredSettingsPrintWithThePrintersDefaults)
{
    CPrinterConfig config = PdfConfig();
    std::vector<BYTE> shortBlock = PdfSettings();
    // Twenty bytes are too few for a settings block. Damaged settings fall back to the printer's
    // defaults, whereas a printer that does not exist, as below, is an error with a message.
    shortBlock.resize(20);
    config.SetDevMode(shortBlock);
    CPrinterDataScope data(nullptr, config);
    ASSERT_TRUE(data.data) << data.error.GetString();
    EXPECT_EQ(data->m_nResX, 600);

    CPrinterConfig gone = PdfConfig();
    gone.SetDeviceName("No such printer here");
    CString error;
    EXPECT_EQ(CPrinterData::GetForConfig(nullptr, gone, 0, error), nullptr);
    EXPECT_FALSE(error.IsEmpty());
}

TEST(PrinterData, ImageFileGeometry)
{
    CPrinterDataScope ref(nullptr, PdfConfig());
    ASSERT_TRUE(ref.data);
    const std::string path = TempPath("geometry.png");
    // An empty error text means success. The format argument decides, not the file name: the text
    // format is refused although the path ends in .png. A margin of 239 on both sides takes 478 of
    // the 480 pixels of height, which leaves too little for a page.
    struct Case {
        int format, preset, margin;
        BOOL edge;
        const char* error;
    } cases[] = {
        {FILEKIND_PNG, 0, 0, FALSE, ""},
        {FILEKIND_PNG, 0, 239, TRUE, "margins too large"},
        {FILEKIND_PNG, 4, 599, FALSE, "margins too large"},
        {FILEKIND_TEXT, 0, 0, FALSE, "unsupported bitmap file extension"},
        {FILEKIND_JPEG, 7, 10, TRUE, ""},
    };
    for (const Case& c : cases) {
        CPrinterData image;
        const CString error =
            image.InitForImageFile(*ref.data, path.c_str(), c.format, c.preset, c.margin, c.edge, 0xFFFFFF);
        EXPECT_EQ(error, c.error) << c.preset << " " << c.margin;
    }

    // Fit within 640 x 480: a portrait page keeps its proportions and its height just fits.
    CPrinterData fit;
    ASSERT_EQ(fit.InitForImageFile(*ref.data, path.c_str(), FILEKIND_PNG, 0, 0, FALSE, 0xFFFFFF), "");
    EXPECT_LE(fit.m_pageRect.Height(), 480);
    EXPECT_GE(fit.m_pageRect.Height(), 478);
    EXPECT_LT(fit.m_pageRect.Width(), 640);
    // The page is first measured in whole 600ths of an inch, then scaled by the tighter of the two
    // limits, and the resolution follows from that scale. A page of 8.5 x 11 inches would be 5100
    // x 6600, so the scale is 480 / 6600, about 0.0727, and the resolution 43.6, rounded to 44.
    const double pw = std::trunc(ref->m_pageRect.Width() * 600.0 / ref->m_nResX);
    const double ph = std::trunc(ref->m_pageRect.Height() * 600.0 / ref->m_nResY);
    const double s = std::min(640 / pw, 480 / ph);
    EXPECT_EQ(fit.m_nResX, int(s * 600 + 0.5));
    EXPECT_EQ(fit.m_strDevice, "PNG printer");

    // At 300 dots per inch with a margin of 10 pixels and the paper's edge.
    CPrinterData fixed;
    ASSERT_EQ(fixed.InitForImageFile(*ref.data, path.c_str(), FILEKIND_JPEG, 7, 10, TRUE, 0xFFFFFF), "");
    EXPECT_EQ(fixed.m_nResX, 300);
    // The paper's edge takes pixel 0, so the page starts at 1 and the content at 1 + 10 = 11.
    EXPECT_EQ(fixed.m_pageRect.left, 1);
    EXPECT_EQ(fixed.m_contentRect.left, 11);
    // At a fixed resolution the margin is added around the paper and does not cut into it: the
    // content keeps the full paper width, 2550 pixels for 8.5 inches.
    EXPECT_EQ(fixed.m_contentRect.Width(), int(300 * ref->m_paperWidth.ToDouble() + 0.5));
}

TEST(PrinterData, PageFileNamesCarryTheTitleAndNumbers)
{
    CPrinterDataScope ref(nullptr, PdfConfig());
    ASSERT_TRUE(ref.data);
    CPrinterData image;
    ASSERT_EQ(image.InitForImageFile(*ref.data, "/x/form.png", FILEKIND_PNG, 0, 0, FALSE, 0xFFFFFF), "");
    // The title goes between the file's name and its extension, and the page number after the
    // title. Number 0 stands for a file without a page number.
    image.SetOutputTitle("_3");
    EXPECT_EQ(image.GetPageFileName(0), "/x/form_3.png");
    EXPECT_EQ(image.GetPageFileName(1), "/x/form_3_1.png");
    EXPECT_EQ(image.GetPageFileName(2), "/x/form_3_2.png");
}

}  // namespace

namespace {

TEST(PrinterData, SmallestMarginsOnPlainPaperAndInsideLabels)
{
    CLabelDoc doc;
    CPrinterConfig config = PdfConfig();
    config.m_bCalibrated = TRUE;
    // On plain paper the smallest margin is the printer's own unprintable gap, here half an inch
    // on each side.
    config.m_gapLeft = config.m_gapTop = config.m_gapRight = config.m_gapBottom = In("0.5");
    CDecimal left, top, right, bottom;
    CString message;
    ASSERT_TRUE(GetSmallestMargins(&doc.doc, config, left, top, right, bottom, message)) << message.GetString();
    EXPECT_NEAR(left.ToDouble(), 0.5, 1e-6);
    EXPECT_NEAR(bottom.ToDouble(), 0.5, 1e-6);

    // On "Avery L7160" (A4, left margin 0.72 cm, top 1.52 cm) a label's edge is already that far
    // inside the paper.
    config.SetLabelSheetTypeName("Avery L7160");
    ASSERT_TRUE(GetSmallestMargins(&doc.doc, config, left, top, right, bottom, message)) << message.GetString();
    // 0.72 cm is about 0.283 inch, so of the 0.5 inch gap only about 0.217 reaches into the label.
    // At the top the label starts 1.52 cm, about 0.598 inch, inside the paper. That is more than
    // the gap, and the result stops at zero instead of going negative.
    EXPECT_NEAR(left.ToDouble(), 0.5 - 0.72 / 2.54, 1e-4);
    EXPECT_NEAR(top.ToDouble(), 0.0, 1e-6);

    config.SetLabelSheetTypeName("No Such Sheet");
    EXPECT_FALSE(GetSmallestMargins(&doc.doc, config, left, top, right, bottom, message));
    EXPECT_EQ(message, "Unable to determine printer information: invalid/unknown label sheet type 'No Such Sheet'");
}

TEST(PrinterData, OpeningResetsOnlyConfigurationsThisComputerCannotPrintWith)
{
    CPrinterConfig usable = PdfConfig();
    CString definition = usable.SaveToString();
    // The check may rewrite the text it is given, so a copy is needed to show that a usable
    // definition comes back unchanged.
    const CString kept = definition;
    EXPECT_FALSE(CheckPrinterConfigOnOpen("Mine", definition));
    EXPECT_EQ(definition, kept);

    CPrinterConfig gone = PdfConfig("Avery L7160");
    gone.SetDeviceName("Office Laser");
    gone.m_bLandscape = 1;
    gone.m_top = In("1.25");
    gone.m_bCalibrated = TRUE;
    gone.m_gapTop = In("0.2");
    definition = gone.SaveToString();
    // TRUE reports that the definition was replaced. What belongs to the absent printer goes, its
    // name and calibration, while the user's choices for the page stay: orientation, label sheet
    // and margins.
    EXPECT_TRUE(CheckPrinterConfigOnOpen("Old", definition));
    CPrinterConfig reset;
    ASSERT_TRUE(reset.LoadFromString(definition));
    EXPECT_TRUE(reset.UsesDefaultPrinter());
    EXPECT_TRUE(reset.m_strDevice.IsEmpty());
    EXPECT_FALSE(reset.m_bCalibrated);
    EXPECT_EQ(reset.m_bLandscape, 1);
    EXPECT_EQ(reset.m_strLabelSheetType, "Avery L7160");
    EXPECT_TRUE(reset.m_top == In("1.25"));

    // A definition that does not read is left to the list's own repair.
    definition = "damaged";
    EXPECT_FALSE(CheckPrinterConfigOnOpen("Bad", definition));
}

}  // namespace

// A circular pedigree printed to PDF and looked at as a page rendered at 150 dots per inch: the
// lines between the rings and between the sectors are there, and the name at the bottom of the
// circle (the dam's) reads the right way up.
#include "platform/gdi/Printing.h"

#include "resources/docforms/ids/DocForms.h"

#include "database/RegIndex.h"

#include "forms/CircAncBox.h"
#include "forms/DocForm.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class CircularPedigreePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFormWindows();
        MakeEmptyDatabase(m_doc, m_host);
        m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Portrait", printtest::PdfConfig().SaveToString());
        // The dam is named T: the bar of a T the right way up is at its top.
        const int father = AddTestAnimal(m_doc, "Sire", 1);
        const int mother = AddTestAnimal(m_doc, "T", 0);
        m_pup = AddTestAnimal(m_doc, "Pup", 0, father, mother);
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
    int m_pup = ENTRY_NONE;
};

TEST_F(CircularPedigreePrintTest, RingAndSectorLinesAreDrawnAndTheDamsNameIsUpright)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext, pdfinfo and pdftoppm are not installed";
    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Portrait");
    auto circle = std::make_unique<CCircAncBox>();
    circle->m_data.m_name = "Circle";
    ASSERT_TRUE(circle->m_data.m_width.FromString("aa6 in"));
    ASSERT_TRUE(circle->m_data.m_height.FromString("aa6 in"));
    form.AddBox(std::move(circle));
    const CString definition = form.SaveToString();

    const std::string pdf = printtest::TempPath("Circular.pdf");
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    CReg& animals = *m_doc.GetReg(breg_animals);
    CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &animals, nullptr, "Circular", definition, animals.FindIndex(""), m_pup, 2);
    const BOOL printed = dlg.LoadFormAndPrinter() && dlg.RunJob();
    SetPdfOutputFileAsker(previous);
    ASSERT_TRUE(printed);
    printtest::KeepForViewing(pdf, "Circular.pdf");
    EXPECT_EQ(printtest::PdfPageCount(pdf), 1);
    const printtest::CGreyPage page = printtest::RenderFirstPage(pdf, 150);
    ASSERT_GT(page.width, 0);

    // The outer circle bounds the ink: its box gives the centre and the chart's radius.
    int left = page.width, right = -1, top = page.height, bottom = -1;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.Dark(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GT(right, left);
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, R = (right - left) / 2.0;
    // About 6 in at 150 dpi less the box's margins.
    EXPECT_GT(R, 380);
    EXPECT_NEAR(bottom - top, right - left, 4);
    auto at = [&](double degrees, double fraction) {
        const double a = degrees * 3.1415926535 / 180;
        return page.DarkNear(int(cx + fraction * R * std::sin(a) + 0.5), int(cy - fraction * R * std::cos(a) + 0.5), 2);
    };
    // Three generations of 25, 16 and 12 per cent around a centre of 47: every ring's outer line
    // is there in an empty stretch of the ring, and nothing between the lines.
    for (double degrees : {20.0, 110.0, 200.0, 290.0}) {
        for (double line : {0.47, 0.72, 0.88, 0.995})
            EXPECT_TRUE(at(degrees, line)) << degrees << " degrees, radius " << line;
        EXPECT_FALSE(at(degrees, 0.80)) << degrees;
    }
    // The dividers: the father's and mother's halves meet at 3 and at 9 o'clock in every ring,
    // the grandparents' quarters at 12 and 6 o'clock.
    for (double fraction : {0.60, 0.80, 0.94}) {
        EXPECT_TRUE(at(90, fraction)) << fraction;
        EXPECT_TRUE(at(270, fraction)) << fraction;
    }
    for (double fraction : {0.80, 0.94}) {
        EXPECT_TRUE(at(0, fraction)) << fraction;
        EXPECT_TRUE(at(180, fraction)) << fraction;
    }

    // The dam's name in the parents' ring below the centre reads the right way up.
    // Narrow enough to keep the ring's curved lines out.
    const int y0 = int(cy + 0.47 * R) + 4, y1 = int(cy + 0.70 * R);
    const int x0 = int(cx - 0.12 * R), x1 = int(cx + 0.12 * R);
    int inkTop = y1, inkBottom = y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (page.Dark(x, y))
                inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
    ASSERT_GT(inkBottom, inkTop) << "no name below the centre";
    // The widest row of ink is the T's bar: in the upper half when the T stands upright.
    int widestRow = inkTop, widest = 0;
    for (int y = inkTop; y <= inkBottom; ++y) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            count += page.Dark(x, y) ? 1 : 0;
        if (count > widest)
            widest = count, widestRow = y;
    }
    EXPECT_LT(widestRow, (inkTop + inkBottom) / 2) << "ink from " << inkTop << " to " << inkBottom;
}

}  // namespace

// A 5-generation pedigree of real animals in the document form view: every ancestor shown, a
// double click on a great-great-great-grandparent going to that animal; and the pedigree of
// three animals printed in two copies, six pages whose text lists each animal's ancestors.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Printing.h"
#include "platform/window/Simulate.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/Terms.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegIndex.h"
#include "database/RegViewSite.h"
#include "database/SmartEntNoArray.h"
#include "registers/CurrentForm.h"

#include "ui/lists/ToolkitCursors.h"

#include "forms/DocForm.h"
#include "forms/RectAncBox.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/DocFormView.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"

#include "FormWindowFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Breeds a complete pedigree into an empty database, stores a form holding one ancestor chart, and
// checks that form on screen and on paper. SetUp pairs 32 founders down to a single subject, so an
// animal's number tells which founders it descends from, and both tests rely on that numbering.
// The first test shows the form in a real window, finds a founder's cell in the drawn layout and
// double-clicks it. The second sends the print dialog's job to a PDF and searches the text of its
// pages.
constexpr int kGenerations = 5;

class PedigreeFormViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFormWindows();
        MakeEmptyDatabase(m_doc, m_host);
        m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Landscape", printtest::PdfConfig().SaveToString());
        m_doc.SetRegViewSource(&m_site);
        // Generation 5 first: 32 founders, then each generation's children of neighbours.
        std::vector<int> generation;
        for (int i = 0; i < (1 << kGenerations); ++i) {
            CString name;
            name.Format("Founder%02d", i);
            // Even numbers get sex 1 and odd numbers 0, so each neighbouring pair is a male
            // followed by a female, the order in which AddTestAnimal takes the parents below.
            generation.push_back(AddTestAnimal(m_doc, name, i % 2 ? 0 : 1));
        }
        // Each pass halves the row: 32 founders give 16, 8, 4, 2 and at last 1 animal. The name
        // holds generation and place, so G4N15 is the child of Founder30 and Founder31, and G1N01
        // descends from Founder16 to Founder31.
        for (int g = kGenerations - 1; g >= 0; --g) {
            std::vector<int> children;
            for (size_t i = 0; i + 1 < generation.size(); i += 2) {
                CString name;
                name.Format("G%dN%02d", g, int(i / 2));
                children.push_back(AddTestAnimal(m_doc, name, (i / 2) % 2 ? 0 : 1, generation[i], generation[i + 1]));
            }
            if (g == 1) {
                m_father = children[0];
                m_mother = children[1];
            }
            generation = children;
        }
        m_subject = generation.front();

        CDocForm form;
        form.m_data.SetPrinterConfigName("Default-Landscape");
        auto chart = std::make_unique<CRectAncBox>();
        chart->m_data.m_name = "Ancestors";
        chart->m_data.m_width = StandardBoxAmount(100);
        chart->m_data.m_height = StandardBoxAmount(100);
        chart->m_settings.m_nGenerations = kGenerations;
        chart->m_settings.ResetWidths();
        chart->m_settings.m_nGenderCoded = 1;
        form.AddBox(std::move(chart));
        m_definition = form.SaveToString();
        Animals().GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.SetAt("Five Generations", m_definition);
        SetCurrentFormName(Animals(), FORMTYPE_DOCUMENT, "Five Generations");
    }
    // m_site is declared after m_doc and so is destroyed before it; the document has to drop its
    // pointer first.
    void TearDown() override { m_doc.SetRegViewSource(nullptr); }

    CReg& Animals() { return *m_doc.GetReg(breg_animals); }

    CPvTestHost m_host;
    CPvDoc m_doc;
    CRecordingSite m_site;  // the animals' view
    int m_subject = ENTRY_NONE, m_father = ENTRY_NONE, m_mother = ENTRY_NONE;
    CString m_definition;
};

}  // namespace

TEST_F(PedigreeFormViewTest, FiveGenerationsShowAndADoubleClickedAncestorIsGoneTo)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 1000, 800), nullptr, 0));
    auto* view = new CDocFormView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 760), &frame, 1));
    view->SetRecord(&Animals(), &Animals(), m_subject);
    view->RecalcLayout();
    CDocFormWnd& wnd = view->GetFormWnd();
    ASSERT_TRUE(wnd.EnsureLaidOut());
    EXPECT_EQ(view->GetDisplayedFormName(), "Five Generations");
    view->GetZoomCombo().SetCurSel(DOCZOOM_WHOLE_PAGE);
    // SetCurSel called from code sends the parent no selection-change notice, so the handler is
    // called by hand.
    wnd.OnZoomChanged();
    // The chart is drawn: ink in the box as the window shows it.
    const CDrawnFormPages pages(wnd);
    const CRect& client = pages.GetClient();
    const CRect area = wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Ancestors"));
    EXPECT_GT(pages.CountInk(area, 2), 1000);

    // The drawing layout is the one the window drew.
    const auto& box = dynamic_cast<const CRectAncBox&>(*wnd.GetForm().FindBox("Ancestors"));
    const CRectAncBoxLayout& drawn = box.GetDrawingLayout();
    ASSERT_TRUE(drawn.IsValid());
    // Five generations of ancestors make 2 + 4 + 8 + 16 + 32 = 62 cells.
    ASSERT_EQ(drawn.m_cellRects.size(), 62u);
    // Every cell holds its ancestor.
    for (size_t i = 0; i < drawn.m_cellRects.size(); ++i)
        EXPECT_NE(box.GetCellEntry(int(i)), ENTRY_NONE) << i;

    // The last cell of the fifth generation: the dam's line's last founder.
    size_t far = drawn.m_cellRects.size();
    for (size_t i = 0; i < drawn.m_cellRects.size(); ++i)
        if (box.GetCellEntry(int(i)) != ENTRY_NONE && Animals().GetEntName(box.GetCellEntry(int(i))) == "Founder31")
            far = i;
    ASSERT_LT(far, drawn.m_cellRects.size());
    const int founder = box.GetCellEntry(int(far));
    // Replace changes the string it counts in, so it works on a copy. Founder31 is the odd, female
    // partner's line at each of five steps, hence five replacements.
    CString path = drawn.m_cellPaths[far];
    EXPECT_EQ(path.Replace("Mother", ""), 5) << (LPCTSTR)drawn.m_cellPaths[far];
    const CRect r(drawn.m_cellRects[far]);
    // Turns the cell's centre into a window point: the box's corner, its inset scaled from form
    // units to the drawn size, half the room the cells leave over in the layout, and the centre
    // within the cells. With an inset of 20 in a box 1000 wide drawn 500 wide, a layout of 480 and
    // cells totalling 460, the cells start 10 + 10 = 20 from the left edge.
    const CPoint point(area.left + MulDiv(box.m_insets.left, box.m_targetWidth, box.m_width) +
                           (drawn.m_width - drawn.m_totalWidth) / 2 + r.CenterPoint().x,
                       area.top + MulDiv(box.m_insets.top, box.m_targetHeight, box.m_height) +
                           (drawn.m_height - drawn.m_totalHeight) / 2 + r.CenterPoint().y);
    ASSERT_TRUE(client.PtInRect(point));
    EXPECT_EQ(wnd.GetDragCursor(point.x, point.y, 0), UINT(IDC_TOOLKIT_LINK_HAND));
    AfxSimulateClick(wnd.GetSafeHwnd(), point, FALSE, TRUE);
    EXPECT_TRUE(m_site.m_bActive);
    ASSERT_TRUE(Animals().FindIndex(""));
    EXPECT_EQ(Animals().FindIndex("")->GetRememberedEnt(), founder);
    frame.DestroyWindow();
}

TEST_F(PedigreeFormViewTest, ThreeAnimalsInTwoCopiesPrintSixPagesListingTheirAncestors)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const std::string pdf = printtest::TempPath("five-generations.pdf");
    // A PDF left by an earlier run must not pass for this job's output.
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    CSmartEntNoArray list;
    for (int r : {m_subject, m_father, m_mother})
        list.Add(r);
    CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &Animals(), nullptr, "Five Generations", m_definition,
                         Animals().FindIndex(""), m_subject, 2);
    dlg.m_scope.SetList(&list);
    dlg.m_nCopies = 2;
    // The job runs without showing the dialog, and only if form and printer load. The result is
    // asserted further down, once the previous asker is back, because a failed ASSERT leaves the
    // test at once.
    const BOOL printed = dlg.LoadFormAndPrinter() && dlg.RunJob();
    const CString title = ExpandTerms("~AppName~") + " - Five Generations";
    EXPECT_EQ(dlg.GetDocumentName(), title);
    // While forms are designed, the job says so in its name.
    {
        CDocFormPrintDlg design(IDD_DOCFORM_PRINT, &Animals(), nullptr, "Five Generations", m_definition,
                                Animals().FindIndex(""), m_subject, 2);
        DocFormDesignModeFlag = TRUE;
        const std::string other = printtest::TempPath("designed.pdf");
        // The second job gets its own file, so the PDF examined below is still the first job's.
        // The lambda refers to a local of this block and is replaced right after it.
        SetPdfOutputFileAsker([&](const CString&, CString& path) {
            path = other.c_str();
            return TRUE;
        });
        EXPECT_TRUE(design.LoadFormAndPrinter() && design.RunJob());
        DocFormDesignModeFlag = FALSE;
        EXPECT_EQ(design.GetDocumentName(), title + " (design mode)");
    }
    SetPdfOutputFileAsker(previous);
    ASSERT_TRUE(printed);
    ASSERT_EQ(printtest::PdfPageCount(pdf), 6);
    printtest::KeepForViewing(pdf, "five-generations.pdf");
    // Each animal's page lists its parents and its farthest ancestors; the copies repeat them.
    struct Page {
        const char* parents[2];
        const char* farthest[2];
        const char* notShown;
    } const pages[3] = {
        {{"G1N00", "G1N01"}, {"Founder00", "Founder31"}, nullptr},
        {{"G2N00", "G2N01"}, {"Founder00", "Founder15"}, "Founder16"},
        {{"G2N02", "G2N03"}, {"Founder16", "Founder31"}, "Founder15"},
    };
    for (int page = 1; page <= 6; ++page) {
        const std::string text = printtest::PdfPageText(pdf, page);
        // The copies come as whole sets: pages 1 to 3 are the subject, father and mother, and 4 to
        // 6 repeat them. Page 5 gives (5 - 1) % 3 = 1, the father.
        const Page& p = pages[(page - 1) % 3];
        for (const char* name : {p.parents[0], p.parents[1], p.farthest[0], p.farthest[1]})
            EXPECT_NE(text.find(name), std::string::npos) << "page " << page << ": " << name << "\n" << text;
        // The subject descends from all 32 founders, so it has no name to rule out and its pointer
        // is null.
        if (p.notShown) {  // an ancestor of the other parent's line
            EXPECT_EQ(text.find(p.notShown), std::string::npos) << "page " << page << ": " << p.notShown;
        }
    }
}

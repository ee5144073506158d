// The details pane of the result dialogs and what a result dialog brings back when it is shown
// again: the current row's or cell's details beside the result window, the splitter's width,
// the dialog's size and position, the list's column widths and the matrix's cell sizes.
#include "platform/gdi/Picture.h"
#include "platform/window/Messages.h"
#include "platform/window/Simulate.h"

#include "resources/population/ids/PopResults.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/layout/SplitterWndForDlg.h"

#include "population/PopDisplayStrings.h"
#include "population/PopMatrixReport.h"
#include "population/PopReportIndividuals.h"
#include "population/window/PopAnalysisDlg.h"
#include "population/window/PopResultDisplay.h"
#include "population/window/PopResultListDlg.h"
#include "population/window/PopResultMatrixDlg.h"
#include "population/window/PopTabbedTextWnd.h"

#include "tests/population/PopTestRecords.h"
#include "tests/population/PopTestTexts.h"
#include "tests/support/window/RunWhenUp.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Each test gets its own copy of this pedigree, since gtest builds a new fixture per test. Birch
// (1) sired both offspring: Kit (4) by Cora (2) and Pip (5) by Dot (3). That gives one animal with
// two litters and two dams with one each, which the detail checks below rely on.
struct PopResultDetailsTest : ::testing::Test {
    CTestRecords r;
    void SetUp() override
    {
        r.Animal(1, "Birch", 1, ENTRY_NONE, ENTRY_NONE, 2016);
        r.Animal(2, "Cora", 0, ENTRY_NONE, ENTRY_NONE, 2016);
        r.Animal(3, "Dot", 0, ENTRY_NONE, ENTRY_NONE, 2017);
        r.Animal(4, "Kit", 0, 1, 2, 2020);
        r.Animal(5, "Pip", 1, 1, 3, 2020);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use r.pop
        // from a failed build.
        ASSERT_EQ("", r.Build());
    }
    // Matches text anywhere inside a line, not whole lines. Find gives 0 for a hit at the very
    // start, so only -1 means absent.
    static bool Has(const std::vector<CString>& lines, LPCTSTR text)
    {
        for (const CString& line : lines)
            if (line.Find(text) != -1)
                return true;
        return false;
    }
    // Pixels of the window that differ from its top-left corner (the background).
    static int InkedPixels(CWnd& wnd)
    {
        // Paints what is still pending before the picture is taken, so that a text set just before
        // is counted. The -1 returned on failure makes a check such as "more than 20" fail rather
        // than pass by accident.
        wnd.UpdateWindow();
        HBITMAP shot = wnd.RenderToBitmap();
        CDib dib;
        if (!shot || !dib.FromBitmap(shot))
            return -1;
        ::DeleteObject(shot);
        CRect client;
        wnd.GetClientRect(&client);
        // The reference colour is taken one pixel in from the corner, at (1, 1), and the count
        // covers the client area only.
        const COLORREF back = dib.GetPixel(1, 1);
        int inked = 0;
        for (int y = 0; y < client.Height(); y += 1)
            for (int x = 0; x < client.Width(); x += 1)
                inked += dib.GetPixel(x, y) != back;
        return inked;
    }
};

}  // namespace

// Shows the same dialog twice under one name. The first showing checks the details and then
// changes the sizes; the second changes nothing and compares what it finds with the values kept in
// placed, splitWidth and nameWidth.
TEST_F(PopResultDetailsTest, ListShowsTheCurrentRowsDetailsAndComesBackAsLeft)
{
    CPopReport_KeyMetrics report;
    const int f = report.AddColumn(CPopReport_KeyMetrics::colF, CPopReport_List::kindFloat);
    // One row per animal with multiples of 1/32, from 0.03125 for animal 1 to 0.15625 for animal
    // 5, which a float holds exactly.
    for (int e = 1; e <= 5; ++e)
        report.SetRowValue(report.AddIndividualRow(r.pop->FindAnimal(e)), f, 0.03125f * float(e));
    // Each showing gets a new gizmo, so sizes seen in the second one cannot have been carried over
    // by the first one's gizmo.
    auto makeGizmo = [&] {
        auto g = std::make_unique<CPopDisplayVectorGizmo_IndividualsReport>(*r.pop, 6);
        g->SetIndividualsReport(report);
        return g;
    };
    // Clears the width stored for the first column under this dialog's name, so the first showing
    // does not start from one set earlier.
    SetListWindowExtent("PDD_TEST_DETAILS_LIST_DATAWND_C0", 0);
    auto gizmo = makeGizmo();
    CRect placed;
    int splitWidth = 0, nameWidth = 0;
    bool ran = false;
    {
        // The inner block destroys the first dialog before the second is made under the same name.
        CRunWhenUp<CPopDisplayVectorDlg> dlg(TRUE, "PDD_TEST_DETAILS_LIST", "PopTestDetailsListDlg", *gizmo);
        dlg.SetSummaryText("5 animals");
        dlg.body = [&](CPopDisplayVectorDlg& d) {
            // Set before any check, so it tells only that the body was entered. A failing ASSERT
            // inside the lambda leaves just the lambda, and the test function carries on after
            // DoModal.
            ran = true;
            CPopDisplayVectorWnd* list = d.GetListWnd();
            CPopTabbedTextWnd* details = d.GetDetailsWnd();
            CSplitterWndForDlg* split = d.GetSplitter();
            ASSERT_TRUE(list && details && split);
            EXPECT_TRUE(details->IsWindowVisible());
            EXPECT_EQ(split->GetPane(0, 0), static_cast<CWnd*>(list));
            EXPECT_EQ(split->GetPane(0, 1), static_cast<CWnd*>(details));
            // The first row (ordered by name: Birch) is current: his details and his offspring
            // by dam, each litter under its heading.
            ASSERT_EQ(0, list->GetCurSel());
            std::vector<CString> lines = PopTabbedTextLines(details->GetText());
            EXPECT_TRUE(Has(lines, "Birch"));
            // The leading space asks for the name inside a line, after other text, rather than at
            // its start.
            EXPECT_TRUE(Has(lines, " Cora"));
            EXPECT_TRUE(Has(lines, " Dot"));
            // The number after the slash covers both of Birch's litters: Kit and Pip have
            // different dams, yet both lines read "/2". The number before the slash is left open,
            // so the order of the two is not fixed here. The bar stands between the tabbed
            // columns.
            EXPECT_TRUE(Has(lines, "/2|Kit"));
            EXPECT_TRUE(Has(lines, "/2|Pip"));
            EXPECT_GT(InkedPixels(*details), 20);
            // Runs only when the environment variable is set. It saves a picture to look at and
            // checks nothing.
            if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
                d.RenderToPng(CString(folder) + "/PopResultList.png");

            // Down: Cora, a dam with one litter.
            list->SetFocus();
            AfxSimulateKey(list->m_hWnd, VK_DOWN);
            ASSERT_EQ(1, list->GetCurSel());
            lines = PopTabbedTextLines(details->GetText());
            EXPECT_TRUE(Has(lines, "Cora"));
            EXPECT_TRUE(Has(lines, "1/1|Kit"));
            // Pip is Dot's offspring, not Cora's. His absence shows that the pane's text was
            // replaced and not added to.
            EXPECT_FALSE(Has(lines, "Pip"));

            // The user widens the list, the first column and the dialog.
            split->SetColumnInfo(0, 300, 20);
            // SetColumnInfo only records the wanted width; the panes move when the layout is
            // recalculated.
            split->RecalcLayout();
            CRect edge;
            list->GetColumnExtent(0, edge);
            const int y = edge.top + 3;
            const int before = list->GetColumn(0).m_nWidth;
            // Starts exactly on the column's right edge, three pixels below its top, and drags 30
            // pixels to the right. The column must grow by the same 30.
            AfxSimulateDrag(list->m_hWnd, CPoint(edge.right, y), CPoint(edge.right + 30, y));
            nameWidth = list->GetColumn(0).m_nWidth;
            EXPECT_EQ(before + 30, nameWidth);
            d.MoveWindow(30, 20, 820, 560);
            // Keeps the rectangle the window really got, not the numbers asked for, so the later
            // comparison holds even if the system adjusts them.
            d.GetWindowRect(&placed);
            int min = 0;
            // Read after the dialog was resized, so the 300 expected below also shows that the
            // list's pane keeps its width when the dialog grows.
            split->GetColumnInfo(0, splitWidth, min);
        };
        dlg.DoModal();
    }
    ASSERT_TRUE(ran);
    EXPECT_EQ(300, splitWidth);

    auto again = makeGizmo();
    ran = false;
    CRunWhenUp<CPopDisplayVectorDlg> dlg(TRUE, "PDD_TEST_DETAILS_LIST", "PopTestDetailsListDlg", *again);
    dlg.body = [&](CPopDisplayVectorDlg& d) {
        ran = true;
        CRect rect;
        d.GetWindowRect(&rect);
        EXPECT_EQ(placed, rect);
        int width = 0, min = 0;
        d.GetSplitter()->GetColumnInfo(0, width, min);
        EXPECT_EQ(splitWidth, width);
        EXPECT_EQ(nameWidth, d.GetListWnd()->GetColumn(0).m_nWidth);
        EXPECT_LT(0, d.GetDetailsWnd()->GetText().GetLineCount());
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// Without details the list fills the placeholder alone; no splitter, no pane.
TEST_F(PopResultDetailsTest, BareListHasNoDetailsPane)
{
    CPopDisplayVectorGizmo_BarePIDs gizmo(*r.pop);
    gizmo.AddIndividualColumnGroups(0);
    gizmo.AddIndividualSortKeys(0);
    gizmo.SetIndividuals({r.pop->FindAnimal(1), r.pop->FindAnimal(2)});
    bool ran = false;
    // With FALSE here, where the test above passes TRUE, there is neither pane nor splitter. Both
    // getters then return null, so callers must check them.
    CRunWhenUp<CPopDisplayVectorDlg> dlg(FALSE, "PDD_I_PIDS_LIST", "PopTestPIDSDlg", gizmo);
    dlg.body = [&](CPopDisplayVectorDlg& d) {
        ran = true;
        EXPECT_EQ(nullptr, d.GetDetailsWnd());
        EXPECT_EQ(nullptr, d.GetSplitter());
        ASSERT_TRUE(d.GetListWnd());
        EXPECT_EQ(static_cast<CWnd*>(&d), d.GetListWnd()->GetParent());
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// Same two-showing pattern as for the list, with the cell size, row header width and column order
// added to what must come back.
TEST_F(PopResultDetailsTest, MatrixShowsTheCurrentCellsDetailsAndComesBackAsLeft)
{
    CPopReport_FounderContributionsMatrix report;
    // The report gets a plain pointer; the fixture still owns the population and outlives the
    // report.
    report.m_pPop = r.pop.get();
    const int rows[] = {r.pop->FindAnimal(4), r.pop->FindAnimal(5)};
    const int columns[] = {r.pop->FindAnimal(1), r.pop->FindAnimal(2), r.pop->FindAnimal(3)};
    ASSERT_TRUE(report.SetUpSinglevaluedMatrix(1, 1, rows, 2, columns, 3));
    // Rows and columns count from 1 here. Kit (row 1) has half from Birch (column 1) and half from
    // Cora (column 2); Pip (row 2) has half from Birch and half from Dot (column 3).
    report.SetCellValue(1, 1, 1, 0.5);
    report.SetCellValue(1, 2, 1, 0.5);
    report.SetCellValue(2, 1, 1, 0.5);
    report.SetCellValue(2, 3, 1, 0.5);
    CRect placed;
    int splitWidth = 0;
    bool ran = false;
    {
        CPopDisplayMatrixGizmo_Asymmetric gizmo(*r.pop, report);
        CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_DETAILS_MATRIX", "PopTestDetailsMatrixDlg", gizmo);
        dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
            ran = true;
            CPopDisplayMatrixWnd* wnd = d.GetMatrixWnd();
            ASSERT_TRUE(wnd && d.GetDetailsWnd() && d.GetSplitter());
            // The grid starts on its first cell: Kit by Birch.
            std::vector<CString> lines = PopTabbedTextLines(d.GetDetailsWnd()->GetText());
            EXPECT_TRUE(Has(lines, "Kit"));
            EXPECT_TRUE(Has(lines, "Birch"));
            // Right to Pip by Dot... on the second row, third column.
            wnd->SetFocus();
            AfxSimulateKey(wnd->m_hWnd, VK_DOWN);
            AfxSimulateKey(wnd->m_hWnd, VK_RIGHT);
            AfxSimulateKey(wnd->m_hWnd, VK_RIGHT);
            // The window counts from 0, unlike SetCellValue: one step down and two to the right
            // lead from (0, 0) to (1, 2), the cell set above as (2, 3).
            EXPECT_EQ(1, wnd->GetCurrentRow());
            EXPECT_EQ(2, wnd->GetCurrentColumn());
            lines = PopTabbedTextLines(d.GetDetailsWnd()->GetText());
            EXPECT_TRUE(Has(lines, "Pip"));
            EXPECT_TRUE(Has(lines, "Dot"));
            EXPECT_FALSE(Has(lines, "Kit"));

            // Order the columns by name, widen the cells, the list and the dialog.
            const int n = static_cast<int>(d.SendDlgItemMessage(IDC_POP_MATRIX_COLUMN_ORDER, CB_GETCOUNT));
            // Finds the entry by its item data, so the test does not depend on its position or
            // wording in the combo box.
            for (int i = 0; i < n; ++i)
                if (d.SendDlgItemMessage(IDC_POP_MATRIX_COLUMN_ORDER, CB_GETITEMDATA, i) ==
                    CPopDisplayMatrixGizmo_Asymmetric::ORDER_NAME)
                    d.SendDlgItemMessage(IDC_POP_MATRIX_COLUMN_ORDER, CB_SETCURSEL, i);
            // CB_SETCURSEL sends no CBN_SELCHANGE to the parent. Without this message the dialog
            // would not learn of the new choice.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_MATRIX_COLUMN_ORDER, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_POP_MATRIX_COLUMN_ORDER)->m_hWnd));
            wnd->SetCellSize(90, 40);
            wnd->SetRowHeaderWidth(120);
            d.GetSplitter()->SetColumnInfo(0, 320, 20);
            d.GetSplitter()->RecalcLayout();
            d.MoveWindow(50, 40, 900, 600);
            d.GetWindowRect(&placed);
            int min = 0;
            d.GetSplitter()->GetColumnInfo(0, splitWidth, min);
        };
        dlg.DoModal();
    }
    ASSERT_TRUE(ran);
    EXPECT_EQ(320, splitWidth);
    // The stored width can be read by the dialog's name plus a suffix, after the dialog itself is
    // gone.
    EXPECT_EQ(90, GetMatrixWindowExtent("PDD_TEST_DETAILS_MATRIX_DATAWND_CELLWIDTH"));

    CPopDisplayMatrixGizmo_Asymmetric again(*r.pop, report);
    ran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_DETAILS_MATRIX", "PopTestDetailsMatrixDlg", again);
    dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
        ran = true;
        CRect rect;
        d.GetWindowRect(&rect);
        EXPECT_EQ(placed, rect);
        int width = 0, min = 0;
        d.GetSplitter()->GetColumnInfo(0, width, min);
        EXPECT_EQ(splitWidth, width);
        EXPECT_EQ(CSize(90, 40), d.GetMatrixWnd()->GetCellContentSize());
        EXPECT_EQ(120, d.GetMatrixWnd()->GetRowHeaderWidth());
        // The test never sets an order on this new gizmo, so the dialog must have handed it the
        // one chosen in the first showing.
        EXPECT_EQ(CPopDisplayMatrixGizmo_Asymmetric::ORDER_NAME, again.GetColumnOrdering());
        EXPECT_EQ("Birch", again.GetColumnHeaderText(0));
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// The analysis dialogs' View button, as the program installs it: the chosen individuals in the
// list result dialog without details, the sex offered when asked for, a stale number left out.
TEST_F(PopResultDetailsTest, TheViewListShowsTheChosenIndividuals)
{
    // Fills the hook that PopIndividualsListWindow() returns by reference; the test then calls
    // through it as the View button does.
    InstallPopulationResultWindows();
    ASSERT_TRUE(PopIndividualsListWindow());
    size_t groups[2] = {0, 0};
    for (int nOptions = 0; nOptions < 2; ++nOptions) {
        // The step must be in place before the call below brings up the dialog. It makes its
        // checks and then sends IDOK to end it. The cast to a reference throws if some other kind
        // of window appears.
        CDialogSteps steps({[&](CWnd& w) {
            auto& d = dynamic_cast<CPopDisplayVectorDlg&>(w);
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ("Breeding Pool", caption);
            EXPECT_EQ(nullptr, d.GetDetailsWnd());
            ASSERT_TRUE(d.GetListWnd());
            // Four numbers are passed in; 999 belongs to no animal, which leaves Pip, Birch and
            // Kit.
            EXPECT_EQ(3, d.GetListWnd()->GetItemCount());
            CPopDisplayVectorGizmo* gizmo = d.GetListWnd()->GetGizmo();
            ASSERT_TRUE(gizmo);
            groups[nOptions] = gizmo->GetColumnGroups().size();
            EXPECT_EQ("Birch", gizmo->GetCellText(gizmo->GetRowAt(0), 3, false));  // by name
            d.SendMessage(WM_COMMAND, IDOK);
        }});
        PopIndividualsListWindow()(nullptr, "Breeding Pool", *r.pop,
                                   {r.pop->FindAnimal(5), r.pop->FindAnimal(1), r.pop->FindAnimal(4), 999}, nOptions);
        // Shows that the dialog came up and its step ran; otherwise the checks inside could be
        // skipped unnoticed.
        EXPECT_EQ(1u, steps.GetDone());
    }
    // Option 1 must bring more column groups than option 0.
    EXPECT_LT(groups[0], groups[1]);
    // The hook outlives this test, so it is emptied again for those that run later in the same
    // process.
    PopIndividualsListWindow() = nullptr;
}

// The details pane on its own: a spanning heading widens the text, a long text scrolls by
// pages to its end and no further, and with the list colours at their defaults the pane is
// drawn in the system's button colour.
TEST(PopTabbedTextWndTest, MeasuresScrollsAndPaints)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 400, 300), nullptr, 0));
    CPopTabbedTextWnd pane;
    ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 220, 120), &frame, 1));
    CPopTabbedText narrow;
    narrow.AddLine("a\tb", 0);
    pane.SetText(narrow);
    EXPECT_EQ(0, narrow.GetLineCount());  // taken over
    // The extent of a single short line is the measure for the two-line text that follows.
    const CSize small = pane.GetExtent();
    EXPECT_GT(small.cx, 0);
    CPopTabbedText wide;
    wide.AddLine("A heading far wider than both of the columns below it", 3);
    wide.AddLine("a\tb", 0);
    pane.SetText(wide);
    EXPECT_GT(pane.GetExtent().cx, 3 * small.cx);
    // Two lines take exactly twice the height of one, so the wide heading is neither wrapped nor
    // given extra space.
    EXPECT_EQ(2 * small.cy, pane.GetExtent().cy);

    CPopTabbedText tall;
    // Sixty lines are far more than a pane 120 pixels high can show, so there is something to
    // scroll.
    for (int i = 0; i < 60; ++i) {
        CString line;
        line.Format("Line %d\tvalue %d", i, i);
        tall.AddLine(line, 2);
    }
    pane.SetText(tall);
    const int height = pane.GetExtent().cy;
    EXPECT_EQ(0, pane.GetScrollPosition().y);
    pane.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    const int page = pane.GetScrollPosition().y;
    EXPECT_GT(page, 0);
    // A page is less than the pane's height of 120, so some of the text stays in view from one
    // page to the next.
    EXPECT_LT(page, 120);
    pane.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    const int bottom = pane.GetScrollPosition().y;
    EXPECT_GT(bottom, page);
    // The last position falls short of the full text height, because the end of the text still
    // fills part of the pane.
    EXPECT_LT(bottom, height);
    pane.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    // Paging down at the end must leave the position unchanged; the line up that follows shows
    // that scrolling still works from there.
    EXPECT_EQ(bottom, pane.GetScrollPosition().y);
    pane.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_LT(pane.GetScrollPosition().y, bottom);
    pane.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(0, pane.GetScrollPosition().y);

    CPopTabbedText none;
    // With an empty text nothing covers the background at the two points sampled below, one near
    // the corner and one near the middle.
    pane.SetText(none);
    pane.UpdateWindow();
    HBITMAP shot = pane.RenderToBitmap();
    CDib dib;
    ASSERT_TRUE(shot && dib.FromBitmap(shot));
    ::DeleteObject(shot);
    EXPECT_EQ(GetToolkitSysColor(COLOR_3DFACE), dib.GetPixel(5, 5));
    EXPECT_EQ(GetToolkitSysColor(COLOR_3DFACE), dib.GetPixel(100, 60));
    // Destroying the frame also destroys the pane's window, as its child, while both C++ objects
    // still exist.
    frame.DestroyWindow();
}

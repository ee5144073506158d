// The list result dialog worked offscreen as a user would: order, columns, ticks, export,
// and what comes back when the same result is shown again.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Messages.h"
#include "platform/window/Simulate.h"

#include "resources/population/ids/PopResults.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "ui/layout/SplitterWndForDlg.h"

#include "population/PopDisplayStrings.h"
#include "population/PopMatrixReport.h"
#include "population/PopReportPairings.h"
#include "population/window/PopResultListDlg.h"
#include "population/window/PopResultMatrixDlg.h"

#include "tests/population/PopTestRecords.h"
#include "tests/population/PopTestTexts.h"
#include "tests/population/window/PopResultTestSupport.h"
#include "tests/support/window/RunWhenUp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct PopResultListDlgTest : ::testing::Test {
    CTestRecords r;
    std::vector<int> pids;
    void SetUp() override
    {
        r.Animal(1, "Birch", 1, ENTRY_NONE, ENTRY_NONE, 2020);
        r.Animal(2, "Ash, \"Red\"", 1, ENTRY_NONE, ENTRY_NONE, 2018);
        r.Animal(3, "Cora", 0, 2, ENTRY_NONE, 2019);
        r.Animal(4, "Dot", 0, 1, ENTRY_NONE);
        r.Animal(5, "Kit", 0, 1, 3, 2022);
        ASSERT_EQ("", r.Build());
        for (int e = 1; e <= 5; ++e)
            pids.push_back(r.pop->FindAnimal(e));
    }
    std::unique_ptr<CPopDisplayVectorGizmo_BarePIDs> MakeGizmo()
    {
        auto g = std::make_unique<CPopDisplayVectorGizmo_BarePIDs>(*r.pop);
        g->AddIndividualColumnGroups(6);
        g->AddIndividualSortKeys(6);
        g->SetIndividuals(pids);
        g->SetTickSetCount(1);
        g->m_strTickMarker = " *";
        return g;
    }
    static int ComboIndexOf(CWnd& dlg, int key)
    {
        const int n = static_cast<int>(dlg.SendDlgItemMessage(IDC_POP_RESULT_ORDER, CB_GETCOUNT));
        for (int i = 0; i < n; ++i)
            if (static_cast<int>(dlg.SendDlgItemMessage(IDC_POP_RESULT_ORDER, CB_GETITEMDATA, i)) == key)
                return i;
        return -1;
    }
};

}  // namespace

TEST_F(PopResultListDlgTest, OrderColumnsTicksExportAndReopen)
{
    const std::string exportPath = std::string(getenv("PEDIVAR_TEST_ROOT")) + "/list.csv";
    auto gizmo = MakeGizmo();
    bool ran = false;
    CRect placed;
    {
        CRunWhenUp<CPopDisplayVectorDlg> dlg(FALSE, "PDD_TEST_LIST", "PopTestListDlg", *gizmo);
        dlg.SetCaption("Individuals - Results");
        dlg.SetSummaryText("5 animals");
        dlg.body = [&](CPopDisplayVectorDlg& d) {
            ran = true;
            CPopDisplayVectorWnd* list = d.GetListWnd();
            ASSERT_TRUE(list);
            EXPECT_EQ(5, list->GetItemCount());
            EXPECT_EQ(gizmo->GetListedSortKeys().size(),
                      static_cast<size_t>(d.SendDlgItemMessage(IDC_POP_RESULT_ORDER, CB_GETCOUNT)));
            EXPECT_FALSE(d.GetDlgItem(IDC_POP_RESULT_NOTES)->IsWindowVisible());
            EXPECT_TRUE(d.GetDlgItem(IDC_POP_RESULT_SUMMARY)->IsWindowVisible());

            // Select Kit, order by the number of offspring: Kit stays selected.
            const int kit = 4;
            list->SetCurSel(gizmo->GetPositionOf(kit));
            ChoosePopComboItem(d, IDC_POP_RESULT_ORDER, 21);
            EXPECT_EQ(21, gizmo->GetCurrentSortKey());
            EXPECT_EQ(gizmo->GetPositionOf(kit), list->GetCurSel());
            EXPECT_EQ(kit, gizmo->GetRowAt(list->GetCurSel()));

            // Tick Kit with a double click (the activation posts the toggle).
            d.SendMessage(WM_COMMAND, ID_POP_RESULT_TOGGLE_MARK);
            EXPECT_TRUE(gizmo->IsTicked(0, kit));

            // Columns...: the date of death (offered last, at position 2) switched on.
            const int before = list->GetColumnCount();
            CDialogSteps steps({[](CWnd& w) {
                auto& check = dynamic_cast<CDialog&>(w);
                check.CheckDlgButton(IDC_CHECK_SEL_FIRST + 4, BST_CHECKED);
                AfxSimulateClick(check.GetDlgItem(IDOK)->m_hWnd);
            }});
            AfxSimulateClick(d.GetDlgItem(IDC_POP_RESULT_COLUMNS)->m_hWnd);
            EXPECT_EQ(1u, steps.GetDone());
            EXPECT_EQ(before + 1, list->GetColumnCount());

            // Export...: the shown columns in the shown order, names intact.
            EXPECT_EQ(0, ExportPopResult(d, exportPath).Find("5 rows saved"));

            d.MoveWindow(40, 30, 700, 520);
            d.GetWindowRect(&placed);
        };
        dlg.DoModal();
    }
    ASSERT_TRUE(ran);
    const std::string csv = ReadPopTestFile(exportPath);
    EXPECT_EQ(0u, csv.find("\"#Offspring\",\"Name\""));  // the order's column first
    EXPECT_NE(std::string::npos, csv.find("\"Ash, \"\"Red\"\"\""));
    EXPECT_NE(std::string::npos, csv.find("\"0\""));  // no offspring: "0" in a file

    // Shown again: the order, the columns and the placement come back.
    EXPECT_EQ("A5", GetPopDisplayString("PDD_TEST_LIST_DLG_GIZ_SORTBY"));
    auto again = MakeGizmo();
    ran = false;
    CRunWhenUp<CPopDisplayVectorDlg> dlg(FALSE, "PDD_TEST_LIST", "PopTestListDlg", *again);
    dlg.body = [&](CPopDisplayVectorDlg& d) {
        ran = true;
        EXPECT_EQ(21, again->GetCurrentSortKey());
        EXPECT_EQ(ComboIndexOf(d, 21), static_cast<int>(d.SendDlgItemMessage(IDC_POP_RESULT_ORDER, CB_GETCURSEL)));
        EXPECT_EQ(gizmo->GetChosenGroupsText(), again->GetChosenGroupsText());
        CRect rect;
        d.GetWindowRect(&rect);
        EXPECT_EQ(placed.Width(), rect.Width());
        EXPECT_EQ(placed.Height(), rect.Height());
        // Both texts empty: the list reaches down to where the notes end.
        EXPECT_FALSE(d.GetDlgItem(IDC_POP_RESULT_SUMMARY)->IsWindowVisible());
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// Where the summary and the notes go, and how far down the list reaches, for each of the four
// ways the texts can be set.
TEST_F(PopResultListDlgTest, SummaryAndNotesLayouts)
{
    const struct {
        LPCTSTR summary, notes;
    } cases[] = {{"", ""}, {"", "1 mating ignored"}, {"5 animals", ""}, {"5 animals", "1 mating ignored"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.summary) + " | " + c.notes);
        auto gizmo = MakeGizmo();
        bool ran = false;
        CRunWhenUp<CPopDisplayVectorDlg> dlg(FALSE, "", "", *gizmo);
        dlg.SetSummaryText(c.summary);
        dlg.SetNotesText(c.notes);
        dlg.body = [&](CPopDisplayVectorDlg& d) {
            ran = true;
            auto rect = [&](CWnd* w) {
                CRect rc;
                w->GetWindowRect(&rc);
                d.ScreenToClient(&rc);
                return rc;
            };
            // The template's places, in pixels as this dialog has them.
            auto place = [&](int x, int y, int cx, int cy) {
                CRect rc(x, y, x + cx, y + cy);
                d.MapDialogRect(&rc);
                return rc;
            };
            const CRect area = place(5, 21, 345, 154), summary = place(5, 175, 345, 16), notes = place(5, 193, 345, 35);
            CWnd* pSummary = d.GetDlgItem(IDC_POP_RESULT_SUMMARY);
            CWnd* pNotes = d.GetDlgItem(IDC_POP_RESULT_NOTES);
            const bool hasSummary = *c.summary != 0, hasNotes = *c.notes != 0;
            EXPECT_EQ(hasSummary, pSummary->IsWindowVisible() != FALSE);
            EXPECT_EQ(hasNotes, pNotes->IsWindowVisible() != FALSE);
            const int bottom = rect(d.GetListWnd()).bottom;
            if (!hasSummary && !hasNotes)
                EXPECT_EQ(notes.bottom, bottom);
            else if (!hasSummary)
                EXPECT_EQ(summary.bottom, bottom);
            else if (!hasNotes) {
                // The summary takes the notes' bottom; the list grows by as much.
                EXPECT_EQ(notes.bottom, rect(pSummary).bottom);
                EXPECT_EQ(area.bottom + notes.bottom - summary.bottom, bottom);
            } else {
                EXPECT_EQ(area.bottom, bottom);
                EXPECT_EQ(summary.bottom, rect(pSummary).bottom);
            }
            CString text;
            pSummary->GetWindowText(text);
            EXPECT_EQ(CString(c.summary), text);
        };
        dlg.DoModal();
        EXPECT_TRUE(ran);
    }
}

namespace {

struct PopPairingsListTest : CPopTestPairings {};

}  // namespace

// A pairings list worked as the user works it: the row kept through a new order, a pairing
// ticked, a column group added, the list exported to CSV and text and read back, and after the
// settings went through the store, the order, the columns, their widths, the size and the
// splitter as left.
TEST_F(PopPairingsListTest, OrderTickColumnsExportAndSettingsReadBack)
{
    const std::string root = getenv("PEDIVAR_TEST_ROOT");
    const std::string csvPath = root + "/pairings.csv", txtPath = root + "/pairings.txt";
    std::vector<std::vector<std::string>> shown;
    CRect placed;
    int nameWidth = 0;
    bool ran = false;
    {
        CPopDisplayVectorGizmo_PairingsReport gizmo(*r.pop);
        gizmo.SetPairingsReport(report);
        CRunWhenUp<CPopDisplayVectorDlg> dlg(TRUE, "PDD_TEST_PAIRINGS_LIST", "PopTestMatingListDlg", gizmo);
        dlg.SetCaption("Prospective Matings - Results");
        dlg.SetSummaryText("4 prospective matings");
        dlg.body = [&](CPopDisplayVectorDlg& d) {
            ran = true;
            CPopDisplayVectorWnd* list = d.GetListWnd();
            ASSERT_TRUE(list && d.GetDetailsWnd());
            ASSERT_EQ(4, list->GetItemCount());
            EXPECT_EQ(54, gizmo.GetCurrentSortKey());  // fathers, then mothers
            // Birch x Cora (rank 3) selected, then the order by F and the mothers: still it.
            int row = -1;
            for (int i = 0; i < 4; ++i)
                if (gizmo.GetFather(i) == r.pop->FindAnimal(2) && gizmo.GetMother(i) == r.pop->FindAnimal(3))
                    row = i;
            ASSERT_GE(row, 0);
            list->SetCurSel(gizmo.GetPositionOf(row));
            ChoosePopComboItem(d, IDC_POP_RESULT_ORDER, 146);
            EXPECT_EQ(146, gizmo.GetCurrentSortKey());
            EXPECT_EQ(row, gizmo.GetRowAt(list->GetCurSel()));
            EXPECT_EQ(112, gizmo.GetShownColumns()[0].m_nId);  // the order's columns first

            // Activating the row ticks it: its rank carries the marker.
            d.SendMessage(WM_COMMAND, ID_POP_RESULT_TOGGLE_MARK);
            EXPECT_TRUE(gizmo.IsTicked(0, row));
            EXPECT_EQ("3 *", gizmo.GetCellText(row, 2, false));

            // Columns...: the fixed groups are not offered; AF is, and is switched on.
            const size_t before = gizmo.GetShownColumns().size();
            CDialogSteps steps({[](CWnd& w) {
                auto& check = dynamic_cast<CDialog&>(w);
                std::vector<CString> offered;
                for (int i = 0; check.GetDlgItem(IDC_CHECK_SEL_FIRST + i); ++i) {
                    CString text;
                    check.GetDlgItemText(IDC_CHECK_SEL_FIRST + i, text);
                    if (text.IsEmpty() || !check.GetDlgItem(IDC_CHECK_SEL_FIRST + i)->IsWindowVisible())
                        break;
                    offered.push_back(text);
                    if (text == "Ancestral Inbreeding")
                        check.CheckDlgButton(IDC_CHECK_SEL_FIRST + i, BST_CHECKED);
                }
                EXPECT_NE(offered.end(), std::find(offered.begin(), offered.end(), CString("Ancestral Inbreeding")));
                EXPECT_EQ(offered.end(), std::find(offered.begin(), offered.end(), CString("Inbreeding")));
                AfxSimulateClick(check.GetDlgItem(IDOK)->m_hWnd);
            }});
            AfxSimulateClick(d.GetDlgItem(IDC_POP_RESULT_COLUMNS)->m_hWnd);
            EXPECT_EQ(1u, steps.GetDone());
            ASSERT_EQ(before + 1, gizmo.GetShownColumns().size());
            EXPECT_EQ(before + 1, static_cast<size_t>(list->GetColumnCount()));

            // The father's column widened by a drag of its edge.
            int father = -1;
            for (int c = 0; c < list->GetColumnCount(); ++c)
                if (gizmo.GetShownColumns()[static_cast<size_t>(c)].m_nId == 56)
                    father = c;
            ASSERT_GE(father, 0);
            CRect edge;
            list->GetColumnExtent(father, edge);
            const int widthBefore = list->GetColumn(father).m_nWidth;
            AfxSimulateDrag(list->m_hWnd, CPoint(edge.right, edge.top + 3), CPoint(edge.right + 25, edge.top + 3));
            nameWidth = list->GetColumn(father).m_nWidth;
            EXPECT_EQ(widthBefore + 25, nameWidth);
            d.GetSplitter()->SetColumnInfo(0, 345, 20);
            d.GetSplitter()->RecalcLayout();
            d.MoveWindow(60, 50, 760, 540);
            d.GetWindowRect(&placed);

            for (int i = 0; i < d.GetRowCount(); ++i) {
                std::vector<std::string>& line = shown.emplace_back();
                for (int c = 0; c < d.GetColumnCount(); ++c)
                    line.push_back(std::string(d.GetCellText(i, c)));
            }
            ExportPopResult(d, csvPath);
            ExportPopResult(d, txtPath);
        };
        dlg.DoModal();
    }
    ASSERT_TRUE(ran);

    // The CSV file: the headings, then every shown cell, names with their quotes, commas and
    // tabs intact.
    const auto csv = ParsePopCsv(ReadPopTestFile(csvPath));
    ASSERT_EQ(5u, csv.size());
    EXPECT_EQ("Inbreeding", csv[0][0]);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], csv[i + 1]);
    bool foundDot = false, foundBirch = false;
    for (const auto& line : csv) {
        foundDot |= std::find(line.begin(), line.end(), "Dot \"D\", of\tElm") != line.end();
        foundBirch |= std::find(line.begin(), line.end(), "Birch\tof Elm") != line.end();
    }
    EXPECT_TRUE(foundDot && foundBirch);
    // The text file: each row one line of as many fields, the tabs in names turned to blanks.
    const auto txt = ParsePopTabbedText(ReadPopTestFile(txtPath));
    ASSERT_EQ(5u, txt.size());
    for (size_t i = 0; i < txt.size(); ++i)
        EXPECT_EQ(csv[i].size(), txt[i].size()) << i;
    EXPECT_NE(std::string::npos, ReadPopTestFile(txtPath).find("Dot \"D\", of Elm\t"));

    // The next run of the program: what was kept is read back from the settings' text.
    const std::string stored = ReadPopSettingsBack([] {
        SetPopDisplayString("PDD_TEST_PAIRINGS_LIST_DLG_GIZ_SORTBY", "E0");
        SetPopDisplayString("PDD_TEST_PAIRINGS_LIST_DLG_GIZ_COLGROUPS", "");
        SetListWindowExtent("PDD_TEST_PAIRINGS_LIST_DATAWND_Pairing_SireName", 1);
    });
    EXPECT_NE(std::string::npos, stored.find("\"Strings\"="));
    EXPECT_NE(std::string::npos, stored.find("PopTestMatingListDlg_SplitPos"));
    CPopDisplayVectorGizmo_PairingsReport again(*r.pop);
    again.SetPairingsReport(report);
    ran = false;
    CRunWhenUp<CPopDisplayVectorDlg> dlg(TRUE, "PDD_TEST_PAIRINGS_LIST", "PopTestMatingListDlg", again);
    dlg.body = [&](CPopDisplayVectorDlg& d) {
        ran = true;
        EXPECT_EQ(146, again.GetCurrentSortKey());
        ASSERT_EQ(shown[0].size(), again.GetShownColumns().size());
        CPopDisplayVectorWnd* list = d.GetListWnd();
        int father = -1;
        for (int c = 0; c < list->GetColumnCount(); ++c)
            if (again.GetShownColumns()[static_cast<size_t>(c)].m_nId == 56)
                father = c;
        ASSERT_GE(father, 0);
        EXPECT_EQ(nameWidth, list->GetColumn(father).m_nWidth);
        CRect rect;
        d.GetWindowRect(&rect);
        EXPECT_EQ(placed, rect);
        int width = 0, min = 0;
        d.GetSplitter()->GetColumnInfo(0, width, min);
        EXPECT_EQ(345, width);
        EXPECT_EQ(0, again.GetTickedCount(0));  // ticks belong to one showing of a result
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

namespace {

// A result window that cannot be made, as when the system refuses a window.
class CNoWindowListDlg : public CPopDisplayVectorDlg {
public:
    using CPopDisplayVectorDlg::CPopDisplayVectorDlg;

protected:
    bool CreateResultWindow(CWnd*, const CRect&, UINT) override { return false; }
};

class CNoWindowMatrixDlg : public CPopDisplayMatrixDlg_Asymmetric {
public:
    using CPopDisplayMatrixDlg_Asymmetric::CPopDisplayMatrixDlg_Asymmetric;

protected:
    bool CreateResultWindow(CWnd*, const CRect&, UINT) override { return false; }
};

}  // namespace

// A result window that cannot be made is said so, then the dialog ends with IDABORT, with the
// details pane (in its splitter) or without.
TEST_F(PopResultListDlgTest, AResultWindowThatCannotBeMadeIsSaidSo)
{
    for (const BOOL bDetails : {FALSE, TRUE}) {
        auto gizmo = MakeGizmo();
        CMessageBoxScript script({IDOK});
        CNoWindowListDlg dlg(bDetails, "PDD_TEST_NO_WINDOW", "", *gizmo);
        dlg.SetCaption("Individuals - Results");
        EXPECT_EQ(IDABORT, dlg.DoModal());
        ASSERT_EQ(1u, script.GetAsked().size());
        EXPECT_NE(-1, script.GetAsked()[0].text.Find("could not be made"));
    }
    CPopReport_FounderContributionsMatrix report;
    report.m_pPop = r.pop.get();
    const int ids[] = {pids[0], pids[1]};
    ASSERT_TRUE(report.SetUpSinglevaluedMatrix(1, 1, ids, 2, ids, 2));
    CPopDisplayMatrixGizmo_Asymmetric matrix(*r.pop, report);
    CMessageBoxScript script({IDOK});
    CNoWindowMatrixDlg dlg("PDD_TEST_NO_WINDOW_MATRIX", "", matrix);
    EXPECT_EQ(IDABORT, dlg.DoModal());
    EXPECT_EQ(1u, script.GetAsked().size());
}

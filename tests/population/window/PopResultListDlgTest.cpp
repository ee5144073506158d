// The list result dialog worked offscreen as a user would: order, columns, ticks, export,
// and what comes back when the same result is shown again.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Messages.h"
#include "platform/window/Simulate.h"

#include "resources/population/ids/PopResults.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "population/PopDisplayStrings.h"
#include "population/window/PopResultListDlg.h"

#include "tests/population/PopTestRecords.h"
#include "tests/support/window/RunWhenUp.h"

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
    static void ChooseOrder(CWnd& dlg, int key)
    {
        dlg.SendDlgItemMessage(IDC_POP_RESULT_ORDER, CB_SETCURSEL, ComboIndexOf(dlg, key));
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_RESULT_ORDER, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_POP_RESULT_ORDER)->m_hWnd));
    }
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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
            ChooseOrder(d, 21);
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
            AfxDialogDriverHook previous = AfxSetDialogDriverHook([&](CDialogDriver& driver) {
                if (driver.GetKind() == CDialogDriver::FileSave) {
                    driver.SetFileName(exportPath.c_str());
                    driver.Click(IDOK);
                }
            });
            CMessageBoxScript script({IDOK});
            AfxSimulateClick(d.GetDlgItem(IDC_POP_RESULT_EXPORT)->m_hWnd);
            AfxSetDialogDriverHook(previous);
            ASSERT_EQ(1u, script.GetAsked().size());
            EXPECT_NE(-1, script.GetAsked()[0].text.Find("5 rows saved"));

            d.MoveWindow(40, 30, 700, 520);
            d.GetWindowRect(&placed);
        };
        dlg.DoModal();
    }
    ASSERT_TRUE(ran);
    const std::string csv = ReadAll(exportPath);
    EXPECT_EQ(0u, csv.find("\"#Offspring\",\"Name\""));  // the order's column first
    EXPECT_NE(std::string::npos, csv.find("\"Ash, \"\"Red\"\"\""));
    EXPECT_NE(std::string::npos, csv.find("\"0\""));  // no offspring: "0" in a file

    // Shown again: the order, the columns and the placement come back.
    EXPECT_EQ("A5", GetPopDisplayState("PDD_TEST_LIST_DLG_GIZ_SORTBY"));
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

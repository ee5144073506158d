// The matrix result dialogs worked offscreen as a user would: header bands, ordering with the
// current cell kept, a cell ticked, the value's gradient seen in the window's pixels, the
// export of what is shown, and the settings back on the next showing.
#include "platform/base/MessageBox.h"
#include "platform/gdi/Picture.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Messages.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/population/ids/PopResults.h"

#include "foundation/Terms.h"

#include "ui/layout/SplitterWndForDlg.h"

#include "population/PopDisplayStrings.h"
#include "population/PopMatrixReport.h"
#include "population/PopResponsiveness.h"
#include "population/window/PopResultMatrixDlg.h"
#include "population/window/PopTabbedTextWnd.h"

#include "tests/population/PopTestMatrix.h"
#include "tests/population/PopTestRecords.h"
#include "tests/population/PopTestTexts.h"
#include "tests/population/window/PopResultTestSupport.h"
#include "tests/support/window/RunWhenUp.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct PopResultMatrixDlgTest : ::testing::Test {
    CTestRecords r;
    CPopReport_FounderContributionsMatrix report;
    void SetUp() override
    {
        r.Animal(1, "Cora", 0, ENTRY_NONE, ENTRY_NONE, 2020);
        r.Animal(2, "Ash, \"Red\"", 1, ENTRY_NONE, ENTRY_NONE, 2018);
        r.Animal(3, "Birch", 1, ENTRY_NONE, ENTRY_NONE, 2019);
        r.Animal(4, "Dot", 0, ENTRY_NONE, ENTRY_NONE, 2017);
        ASSERT_EQ("", r.Build());
        report.m_pPop = r.pop.get();
        const int rows[] = {r.pop->FindAnimal(1), r.pop->FindAnimal(2), r.pop->FindAnimal(3)};
        const int columns[] = {r.pop->FindAnimal(4), r.pop->FindAnimal(1)};
        ASSERT_TRUE(report.SetUpSinglevaluedMatrix(1, 1, rows, 3, columns, 2));
        report.SetCellValue(1, 1, 1, 0.25);
        report.SetCellValue(2, 1, 1, 0.75);
        report.SetCellValue(3, 2, 1, 0.5);
    }
};

}  // namespace

TEST_F(PopResultMatrixDlgTest, BandsOrderingTicksColoursExportAndReopen)
{
    const std::string exportPath = std::string(getenv("PEDIVAR_TEST_ROOT")) + "/matrix.csv";
    bool ran = false;
    {
        CPopDisplayMatrixGizmo_Asymmetric gizmo(*r.pop, report);
        gizmo.EnableMarks(" *");
        CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_MATRIX", "PopTestMatrixDlg", gizmo);
        dlg.SetCaption("Founder Contributions - Results");
        dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
            ran = true;
            CPopDisplayMatrixWnd* wnd = d.GetMatrixWnd();
            ASSERT_TRUE(wnd);
            EXPECT_EQ(3, wnd->GetRows());
            EXPECT_EQ(2, wnd->GetColumns());
            EXPECT_FALSE(d.GetDlgItem(IDC_POP_MATRIX_VALUE)->IsWindowVisible());  // one value only
            CString item;
            d.GetDlgItem(IDC_POP_MATRIX_ROW_ORDER)->GetWindowText(item);
            EXPECT_EQ(0, item.Find("Order ")) << item;
            EXPECT_NE(-1, item.Find(" by ancestry")) << item;

            // The right header band follows its check box.
            d.CheckDlgButton(IDC_POP_MATRIX_RIGHT_HEADER, BST_CHECKED);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_MATRIX_RIGHT_HEADER, BN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_POP_MATRIX_RIGHT_HEADER)->m_hWnd));

            // Birch / Cora current; order the rows by name: the current cell stays on them.
            wnd->SetCurrentCell(2, 1);
            ChoosePopComboItem(d, IDC_POP_MATRIX_ROW_ORDER, CPopDisplayMatrixGizmo_Asymmetric::ORDER_NAME);
            EXPECT_EQ(CPopDisplayMatrixGizmo_Asymmetric::ORDER_NAME, gizmo.GetRowOrdering());
            EXPECT_EQ("Ash, \"Red\"", gizmo.GetRowHeaderText(0));
            EXPECT_EQ("Birch", gizmo.GetRowHeaderText(wnd->GetCurrentRow()));
            EXPECT_EQ("Cora", gizmo.GetColumnHeaderText(wnd->GetCurrentColumn()));

            // A double click (the activation command) ticks the cell; again unticks it.
            d.SendMessage(WM_COMMAND, ID_POP_RESULT_CELL_ACTIVATED);
            EXPECT_TRUE(gizmo.GetCellMark(wnd->GetCurrentRow(), wnd->GetCurrentColumn()));

            // The gradient shows in the window: Ash / Dot (0.75, the top of the data) darkest.
            CPopMatrixDatum& datum = gizmo.GetShownDatum();
            datum.m_bUseAutoFrom[0] = datum.m_bUseAutoTo[0] = false;
            datum.m_gradient[0] = CPopGradient{0.0, 0.75, RGB(255, 255, 255), RGB(0, 0, 255), 20};
            d.CheckDlgButton(IDC_POP_MATRIX_GRADIENT, BST_CHECKED);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_MATRIX_GRADIENT, BN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_POP_MATRIX_GRADIENT)->m_hWnd));
            wnd->SetCurrentCell(-1, -1);
            wnd->UpdateWindow();
            HBITMAP shot = wnd->RenderToBitmap();
            ASSERT_NE(shot, nullptr);
            CDib dib;
            ASSERT_TRUE(dib.FromBitmap(shot));
            ::DeleteObject(shot);
            const CRect ash = wnd->GetCellRect(0, 0);
            ASSERT_FALSE(ash.IsRectEmpty());
            EXPECT_EQ(RGB(0, 0, 255), dib.GetPixel(ash.left + 2, ash.bottom - 3));
            // Gradient off: the cell goes back to the grid's own background.
            d.CheckDlgButton(IDC_POP_MATRIX_GRADIENT, BST_UNCHECKED);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_MATRIX_GRADIENT, BN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_POP_MATRIX_GRADIENT)->m_hWnd));
            wnd->UpdateWindow();
            shot = wnd->RenderToBitmap();
            ASSERT_TRUE(dib.FromBitmap(shot));
            ::DeleteObject(shot);
            EXPECT_NE(RGB(0, 0, 255), dib.GetPixel(ash.left + 2, ash.bottom - 3));

            // Export...: the header row and column and the shown order, names intact.
            ExportPopResult(d, exportPath);
        };
        dlg.DoModal();
    }
    ASSERT_TRUE(ran);
    const std::string csv = ReadPopTestFile(exportPath);
    EXPECT_EQ(0u, csv.find("\"\",\"Dot\",\"Cora\""));
    EXPECT_NE(std::string::npos, csv.find("\"Ash, \"\"Red\"\"\",\""));
    EXPECT_NE(std::string::npos, csv.find(" *\""));  // the ticked cell keeps its marker
    EXPECT_LT(csv.find("Ash"), csv.find("Birch"));

    // Shown again: the header band and the row ordering come back.
    EXPECT_EQ("t", GetPopDisplayString("PDD_TEST_MATRIX_DLG_SHOWRIGHTHEADER"));
    CPopDisplayMatrixGizmo_Asymmetric again(*r.pop, report);
    bool reran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_MATRIX", "PopTestMatrixDlg", again);
    dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
        reran = true;
        EXPECT_EQ(CPopDisplayMatrixGizmo_Asymmetric::ORDER_NAME, again.GetRowOrdering());
        EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_RIGHT_HEADER));
    };
    dlg.DoModal();
    EXPECT_TRUE(reran);
}

TEST_F(PopResultMatrixDlgTest, SymmetricDialogShowsTheRelationshipMatrix)
{
    CPopReport_RelationshipMatrix sym;
    ASSERT_TRUE(SetUpRelationshipMatrix(sym, r, {1, 2}));
    sym.SetCellValue(1, 2, 1, 0.5);
    CPopDisplayMatrixGizmo_Symmetric gizmo(*r.pop, sym);
    bool ran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Symmetric> dlg("PDD_TEST_SYM", "", gizmo);
    dlg.body = [&](CPopDisplayMatrixDlg_Symmetric& d) {
        ran = true;
        ASSERT_TRUE(d.GetMatrixWnd());
        EXPECT_EQ(2, d.GetMatrixWnd()->GetRows());
        // Ancestry, name, the birth, death, sex and offspring (no extra fields here).
        EXPECT_EQ(6, static_cast<int>(d.SendDlgItemMessage(IDC_POP_MATRIX_ORDER, CB_GETCOUNT)));
        // Cora / Ash current; by name both axes turn round and the cell stays on the two.
        CPopDisplayMatrixWnd* wnd = d.GetMatrixWnd();
        wnd->SetCurrentCell(0, 1);
        ASSERT_EQ("Cora", gizmo.GetRowHeaderText(0));
        ChoosePopComboItem(d, IDC_POP_MATRIX_ORDER, CPopDisplayMatrixGizmo_Symmetric::ORDER_NAME);
        EXPECT_EQ(gizmo.GetRowHeaderText(0), gizmo.GetColumnHeaderText(0));
        EXPECT_EQ("Cora", gizmo.GetRowHeaderText(wnd->GetCurrentRow()));
        EXPECT_EQ("Ash, \"Red\"", gizmo.GetColumnHeaderText(wnd->GetCurrentColumn()));
        EXPECT_EQ(1, wnd->GetCurrentRow());
        EXPECT_EQ(d.GetCellText(1, 2), d.GetCellText(2, 1));  // symmetric in the export too
        EXPECT_NE("", d.GetCellText(1, 2));
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// The gradient row of the asymmetric dialog: "Auto" shows the report's ends and ignores
// typing, a typed end and a chosen colour change the cells at once, the switch greys the
// row, and the next showing brings the gradient back.
TEST_F(PopResultMatrixDlgTest, GradientEndsAutoAndColours)
{
    report.m_datums.assign(1, CPopValueDescriptor());
    CPopValueDescriptor& desc = report.m_datums[0];
    desc.m_nId = 1;
    desc.m_nFormat = 2;  // a percentage
    desc.m_nDecimals = 3;
    desc.m_bRange[0] = true;
    desc.m_range[0][0] = 0.25;
    desc.m_range[0][1] = 0.75;
    auto text = [](CWnd& d, int id) {
        CString s;
        d.GetDlgItemText(id, s);
        return s;
    };
    auto click = [](CWnd& d, int id) { AfxSimulateClick(d.GetDlgItem(id)->m_hWnd); };
    auto enabled = [](CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
    bool ran = false;
    {
        CPopDisplayMatrixGizmo_Asymmetric gizmo(*r.pop, report);
        CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_GRADIENT", "", gizmo);
        dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
            ran = true;
            CPopMatrixDatum& datum = gizmo.GetShownDatum();
            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_GRADIENT));
            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_AUTO_FROM));
            EXPECT_EQ("25%", text(d, IDC_POP_MATRIX_FROM));
            EXPECT_EQ("75%", text(d, IDC_POP_MATRIX_TO));
            EXPECT_FALSE(enabled(d, IDC_POP_MATRIX_FROM));
            EXPECT_TRUE(enabled(d, IDC_POP_MATRIX_FROM_BUTTON));

            // "Auto" off: the edit opens and what is typed becomes the end.
            click(d, IDC_POP_MATRIX_AUTO_TO);
            EXPECT_FALSE(datum.m_bUseAutoTo[0]);
            EXPECT_TRUE(enabled(d, IDC_POP_MATRIX_TO));
            d.SetDlgItemText(IDC_POP_MATRIX_TO, "60%");
            EXPECT_DOUBLE_EQ(0.6, datum.m_gradient[0].m_fTo);
            d.SetDlgItemText(IDC_POP_MATRIX_TO, "lots");
            EXPECT_DOUBLE_EQ(0.0, datum.m_gradient[0].m_fTo);
            d.SetDlgItemText(IDC_POP_MATRIX_TO, "60%");
            // Typing while "Auto" is ticked changes nothing.
            d.SetDlgItemText(IDC_POP_MATRIX_FROM, "10%");
            EXPECT_DOUBLE_EQ(0.25, datum.m_gradient[0].m_fFrom);

            // A colour chosen for the "to" end: the top cell (Ash / Dot, 0.75) turns gold.
            CPopDisplayMatrixDlg::CGradientColourButton* to =
                dynamic_cast<CPopDisplayMatrixDlg::CGradientColourButton*>(
                    CWnd::FromHandlePermanent(d.GetDlgItem(IDC_POP_MATRIX_TO_BUTTON)->m_hWnd));
            ASSERT_TRUE(to);
            AfxSimulateClick(to->m_hWnd);
            ASSERT_TRUE(to->GetOpenPopup());
            AfxSimulateClick(to->GetOpenPopup()->m_hWnd, to->GetOpenPopup()->GetEntryRect(26).CenterPoint());
            AfxPumpMessages();
            EXPECT_EQ(RGB(255, 215, 0), datum.m_gradient[0].m_crTo);
            EXPECT_EQ("Gold", text(d, IDC_POP_MATRIX_TO_COLOUR));
            CPopDisplayMatrixWnd* wnd = d.GetMatrixWnd();
            wnd->SetCurrentCell(-1, -1);
            wnd->UpdateWindow();
            HBITMAP shot = wnd->RenderToBitmap();
            CDib dib;
            ASSERT_TRUE(shot && dib.FromBitmap(shot));
            ::DeleteObject(shot);
            const CRect ash = wnd->GetCellRect(1, 0);
            EXPECT_EQ(RGB(255, 215, 0), dib.GetPixel(ash.left + 2, ash.bottom - 3));

            // The gradient off greys its row.
            click(d, IDC_POP_MATRIX_GRADIENT);
            EXPECT_FALSE(datum.m_bGradientOn[0]);
            for (int id : {IDC_POP_MATRIX_AUTO_FROM, IDC_POP_MATRIX_AUTO_TO, IDC_POP_MATRIX_TO, IDC_POP_MATRIX_TO_LABEL,
                           IDC_POP_MATRIX_FROM_BUTTON, IDC_POP_MATRIX_TO_COLOUR})
                EXPECT_FALSE(enabled(d, id)) << id;
            click(d, IDC_POP_MATRIX_GRADIENT);
        };
        dlg.DoModal();
    }
    ASSERT_TRUE(ran);

    CPopDisplayMatrixGizmo_Asymmetric again(*r.pop, report);
    ran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_GRADIENT", "", again);
    dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
        ran = true;
        EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_AUTO_TO));
        EXPECT_EQ("60%", text(d, IDC_POP_MATRIX_TO));
        EXPECT_EQ("Gold", text(d, IDC_POP_MATRIX_TO_COLOUR));
        EXPECT_TRUE(enabled(d, IDC_POP_MATRIX_TO));
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// The symmetric dialog's two gradient rows edit their own gradients.
TEST_F(PopResultMatrixDlgTest, SymmetricDiagonalAndOffDiagonalGradientsApart)
{
    CPopReport_RelationshipMatrix sym;
    ASSERT_TRUE(SetUpRelationshipMatrix(sym, r, {1, 2}));
    sym.SetCellValue(1, 2, 1, 0.5);
    CPopDisplayMatrixGizmo_Symmetric gizmo(*r.pop, sym);
    bool ran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Symmetric> dlg("PDD_TEST_SYM_GRADIENT", "", gizmo);
    dlg.body = [&](CPopDisplayMatrixDlg_Symmetric& d) {
        ran = true;
        CPopMatrixDatum& datum = gizmo.GetShownDatum();
        AfxSimulateClick(d.GetDlgItem(IDC_POP_MATRIX_DIAG_AUTO_FROM)->m_hWnd);
        EXPECT_FALSE(datum.m_bUseAutoFrom[1]);
        EXPECT_TRUE(datum.m_bUseAutoFrom[0]);
        d.SetDlgItemText(IDC_POP_MATRIX_DIAG_FROM, "0.125");
        EXPECT_DOUBLE_EQ(0.125, datum.m_gradient[1].m_fFrom);
        const double offFrom = datum.m_gradient[0].m_fFrom;
        d.SetDlgItemText(IDC_POP_MATRIX_OFFDIAG_FROM, "0.375");  // its "Auto" still ticked
        EXPECT_DOUBLE_EQ(offFrom, datum.m_gradient[0].m_fFrom);
        AfxSimulateClick(d.GetDlgItem(IDC_POP_MATRIX_OFFDIAG_GRADIENT)->m_hWnd);
        EXPECT_FALSE(datum.m_bGradientOn[0]);
        EXPECT_TRUE(datum.m_bGradientOn[1]);
        EXPECT_FALSE(d.GetDlgItem(IDC_POP_MATRIX_OFFDIAG_AUTO_TO)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_POP_MATRIX_DIAG_AUTO_TO)->IsWindowEnabled());
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// The extra bands show what each axis is ordered by, and the export writes them as a last
// column and row whether they are shown or not.
TEST_F(PopResultMatrixDlgTest, ExtraBandsShowAndExportWhatTheAxesAreOrderedBy)
{
    CPopDisplayMatrixGizmo_Asymmetric gizmo(*r.pop, report);
    bool ran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_BANDS", "", gizmo);
    dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
        ran = true;
        auto rect = [&](int id) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            d.ScreenToClient(&r);
            return r;
        };
        // One value: the gradient row takes the hidden value row's place.
        EXPECT_FALSE(d.GetDlgItem(IDC_POP_MATRIX_VALUE)->IsWindowVisible());
        EXPECT_EQ(rect(IDC_POP_MATRIX_VALUE).top, rect(IDC_POP_MATRIX_GRADIENT).top);
        // Wider: each half of the gradient row follows its ordering box.
        CRect window;
        d.GetWindowRect(&window);
        d.MoveWindow(window.left, window.top, window.Width() + 240, window.Height());
        EXPECT_EQ(rect(IDC_POP_MATRIX_ROW_ORDER).right, rect(IDC_POP_MATRIX_FROM_BUTTON).right);
        EXPECT_EQ(rect(IDC_POP_MATRIX_COLUMN_ORDER).right, rect(IDC_POP_MATRIX_TO_BUTTON).right);
        EXPECT_LT(rect(IDC_POP_MATRIX_TO_COLOUR).right, rect(IDC_POP_MATRIX_TO_BUTTON).left + 1);
        EXPECT_GT(rect(IDC_POP_MATRIX_TO_LABEL).left, rect(IDC_POP_MATRIX_FROM_BUTTON).right);
        EXPECT_LT(rect(IDC_POP_MATRIX_TO_LABEL).right, rect(IDC_POP_MATRIX_AUTO_TO).left);
        // The value orderings say what they take.
        bool found = false;
        const int n = static_cast<int>(d.SendDlgItemMessage(IDC_POP_MATRIX_ROW_ORDER, CB_GETCOUNT));
        for (int i = 0; i < n; ++i)
            if (d.SendDlgItemMessage(IDC_POP_MATRIX_ROW_ORDER, CB_GETITEMDATA, i) ==
                CPopDisplayMatrixGizmo_Asymmetric::ORDER_VALUE_MAX) {
                CString item;
                static_cast<CComboBox*>(d.GetDlgItem(IDC_POP_MATRIX_ROW_ORDER))->GetLBText(i, item);
                EXPECT_NE(-1, item.Find(" by maximum")) << item;
                EXPECT_NE(-1, item.Find(" for all ")) << item;
                EXPECT_NE(-1, item.Find("(with the given ")) << item;
                found = true;
            }
        EXPECT_TRUE(found);
        EXPECT_EQ(4, d.GetRowCount());  // ancestry on both axes: no bands
        EXPECT_EQ(3, d.GetColumnCount());
        ChoosePopComboItem(d, IDC_POP_MATRIX_ROW_ORDER, CPopDisplayMatrixGizmo_Asymmetric::ORDER_BIRTH);
        ASSERT_EQ(4, d.GetColumnCount());
        EXPECT_EQ("Ash, \"Red\"", d.GetCellText(1, 0));
        EXPECT_NE(-1, d.GetCellText(1, 3).Find("2018"));
        EXPECT_EQ(gizmo.GetBandTitle(true), d.GetCellText(0, 3));
        EXPECT_FALSE(d.GetCellText(0, 3).IsEmpty());
        ChoosePopComboItem(d, IDC_POP_MATRIX_COLUMN_ORDER, CPopDisplayMatrixGizmo_Asymmetric::ORDER_VALUE_MAX);
        ASSERT_EQ(5, d.GetRowCount());
        EXPECT_EQ("Maximum", d.GetCellText(4, 0));
        EXPECT_EQ("", d.GetCellText(4, 3));
        EXPECT_FALSE(d.GetCellText(4, 1).IsEmpty());
        // Shown: the right band takes its place beside the cells.
        d.CheckDlgButton(IDC_POP_MATRIX_RIGHT_HEADER, BST_CHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_MATRIX_RIGHT_HEADER, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_POP_MATRIX_RIGHT_HEADER)->m_hWnd));
        CPopDisplayMatrixWnd* w = d.GetMatrixWnd();
        // Names have room on both sides, and the band its own.
        EXPECT_GT(w->GetRowHeaderWidth(), 60);
        EXPECT_GT(w->GetColumnHeaderHeight(), 8);
        EXPECT_FALSE(w->GetRowHeaderRect(w->GetFirstVisibleRow(), TRUE).IsRectEmpty());
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/PopResultMatrix.png");
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// The relationship matrix shown again: its ordering, header bands, diagonal gradient and
// splitter width come back.
TEST_F(PopResultMatrixDlgTest, SymmetricComesBackAsLeft)
{
    CPopReport_RelationshipMatrix sym;
    ASSERT_TRUE(SetUpRelationshipMatrix(sym, r, {1, 2, 3}));
    sym.SetCellValue(1, 2, 1, 0.5);
    sym.SetCellValue(1, 1, 1, 1.0);
    int split = 0;
    {
        CPopDisplayMatrixGizmo_Symmetric gizmo(*r.pop, sym);
        CRunWhenUp<CPopDisplayMatrixDlg_Symmetric> dlg("PDD_TEST_SYM_AGAIN", "PopTestSymDlg", gizmo);
        dlg.body = [&](CPopDisplayMatrixDlg_Symmetric& d) {
            ChoosePopComboItem(d, IDC_POP_MATRIX_ORDER, CPopDisplayMatrixGizmo_Symmetric::ORDER_BIRTH);
            AfxSimulateClick(d.GetDlgItem(IDC_POP_MATRIX_SYM_BOTTOM_HEADER)->m_hWnd);
            AfxSimulateClick(d.GetDlgItem(IDC_POP_MATRIX_DIAG_AUTO_TO)->m_hWnd);
            d.SetDlgItemText(IDC_POP_MATRIX_DIAG_TO, "1.5");
            d.GetSplitter()->SetColumnInfo(0, 333, 20);
            d.GetSplitter()->RecalcLayout();
            int min = 0;
            d.GetSplitter()->GetColumnInfo(0, split, min);
        };
        dlg.DoModal();
    }
    EXPECT_EQ(333, split);
    CPopDisplayMatrixGizmo_Symmetric again(*r.pop, sym);
    bool ran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Symmetric> dlg("PDD_TEST_SYM_AGAIN", "PopTestSymDlg", again);
    dlg.body = [&](CPopDisplayMatrixDlg_Symmetric& d) {
        ran = true;
        EXPECT_EQ(CPopDisplayMatrixGizmo_Symmetric::ORDER_BIRTH, again.GetRowOrdering());
        EXPECT_EQ("Ash, \"Red\"", again.GetRowHeaderText(0));
        EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_SYM_BOTTOM_HEADER));
        EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_SYM_RIGHT_HEADER));
        EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_DIAG_AUTO_TO));
        CString to;
        d.GetDlgItemText(IDC_POP_MATRIX_DIAG_TO, to);
        EXPECT_EQ(1.5, atof(to));
        int width = 0, min = 0;
        d.GetSplitter()->GetColumnInfo(0, width, min);
        EXPECT_EQ(333, width);
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// Activating an empty cell marks nothing: there is no value, so nothing to choose there.
TEST_F(PopResultMatrixDlgTest, AnEmptyCellIsNotMarked)
{
    CPopDisplayMatrixGizmo_Asymmetric gizmo(*r.pop, report);
    gizmo.EnableMarks(" *");
    bool ran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_EMPTY_MARK", "", gizmo);
    dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
        ran = true;
        CPopDisplayMatrixWnd* wnd = d.GetMatrixWnd();
        wnd->SetCurrentCell(0, 1);  // Cora / Cora: empty
        ASSERT_FALSE(gizmo.HasCellValue(0, 1));
        d.SendMessage(WM_COMMAND, ID_POP_RESULT_CELL_ACTIVATED);
        EXPECT_FALSE(gizmo.GetCellMark(0, 1));
        wnd->SetCurrentCell(0, 0);  // Cora / Dot: 0.25
        d.SendMessage(WM_COMMAND, ID_POP_RESULT_CELL_ACTIVATED);
        EXPECT_TRUE(gizmo.GetCellMark(0, 0));
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

// A summary line ("Unknown Founders") is named in blue in its header; an individual's name in
// the window's text colour.
TEST_F(PopResultMatrixDlgTest, SummaryLinesAreNamedInBlue)
{
    CPopReport_FounderContributionsMatrix summary;
    summary.m_pPop = r.pop.get();
    const int rows[] = {r.pop->FindAnimal(1), -1};
    const int columns[] = {r.pop->FindAnimal(4)};
    ASSERT_TRUE(summary.SetUpSinglevaluedMatrix(1, 1, rows, 2, columns, 1));
    summary.m_rowLabels[-1] = "Unknown Founders";
    summary.SetCellValue(1, 1, 1, 0.5);
    summary.SetCellValue(2, 1, 1, 0.5);
    CPopDisplayMatrixGizmo_Asymmetric gizmo(*r.pop, summary);
    bool ran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("", "", gizmo);
    dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
        ran = true;
        CPopDisplayMatrixWnd* wnd = d.GetMatrixWnd();
        ASSERT_TRUE(wnd);
        wnd->SetCurrentCell(-1, -1);
        wnd->UpdateWindow();
        HBITMAP shot = wnd->RenderToBitmap();
        ASSERT_NE(shot, nullptr);
        CDib dib;
        ASSERT_TRUE(dib.FromBitmap(shot));
        ::DeleteObject(shot);
        auto blue = [&](const CRect& rc) {
            int n = 0;
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x) {
                    const COLORREF c = dib.GetPixel(x, y);
                    n += GetBValue(c) > 150 && GetRValue(c) < 100 && GetGValue(c) < 100;
                }
            return n;
        };
        EXPECT_EQ(0, blue(wnd->GetRowHeaderRect(0)));
        EXPECT_GT(blue(wnd->GetRowHeaderRect(1)), 5);
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

namespace {

struct PopPairingsMatrixTest : CPopTestPairings {
    CPopReport_PairingsMatrix matrix;
    void SetUp() override
    {
        CPopTestPairings::SetUp();
        CPopQuietHandler quiet;
        ComputePairingsMatrix(matrix, quiet, *r.pop, report);
        ASSERT_FALSE(matrix.HasError());
    }
};

}  // namespace

// The prospective matings matrix worked as the user works it: another value shown under the
// ranking value, a gradient and a header band, a pairing marked, the matrix exported and read
// back, and after the settings went through the store, the value, the orderings, the bands,
// the cell sizes, the size and the splitter as left.
TEST_F(PopPairingsMatrixTest, ValueBandsMarkExportAndSettingsReadBack)
{
    const std::string csvPath = std::string(getenv("PEDIVAR_TEST_ROOT")) + "/pairings-matrix.csv";
    std::vector<std::vector<std::string>> shown;
    CRect placed;
    bool ran = false;
    {
        CPopDisplayMatrixGizmo_PairingsMatrixReport gizmo(*r.pop, matrix);
        CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_PAIRINGS_MATRIX", "PopTestMatingMatrixDlg", gizmo);
        dlg.SetCaption("Prospective Matings - Results");
        dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
            ran = true;
            CPopDisplayMatrixWnd* wnd = d.GetMatrixWnd();
            ASSERT_TRUE(wnd);
            ASSERT_EQ(2, wnd->GetRows());  // the mothers
            ASSERT_EQ(2, wnd->GetColumns());
            // The ranking value, F and AF: one item each, the main value's "Display always"
            // ticked and greyed.
            CWnd* value = d.GetDlgItem(IDC_POP_MATRIX_VALUE);
            ASSERT_TRUE(value->IsWindowVisible());
            ASSERT_EQ(3, static_cast<int>(d.SendDlgItemMessage(IDC_POP_MATRIX_VALUE, CB_GETCOUNT)));
            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_DISPLAY_ALWAYS));
            EXPECT_FALSE(d.GetDlgItem(IDC_POP_MATRIX_DISPLAY_ALWAYS)->IsWindowEnabled());

            // F shown: "Display always" opens, and each cell of an individual has an F line.
            ChoosePopComboItem(d, IDC_POP_MATRIX_VALUE, 2);
            EXPECT_EQ(2, gizmo.GetCurrentValue());
            EXPECT_TRUE(d.GetDlgItem(IDC_POP_MATRIX_DISPLAY_ALWAYS)->IsWindowEnabled());
            const CString f = gizmo.GetValueName(2);
            EXPECT_NE(-1, gizmo.GetCellText(0, 0, false).Find("\r\n" + f + "=")) << gizmo.GetCellText(0, 0, false);
            EXPECT_EQ(-1, gizmo.GetCellText(0, 0, true).Find("\r\n"));  // the export: the main value only
            // AF is not shown once "Display always" is off for it.
            ChoosePopComboItem(d, IDC_POP_MATRIX_VALUE, 4);
            d.CheckDlgButton(IDC_POP_MATRIX_DISPLAY_ALWAYS, BST_UNCHECKED);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_MATRIX_DISPLAY_ALWAYS, BN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_POP_MATRIX_DISPLAY_ALWAYS)->m_hWnd));
            ChoosePopComboItem(d, IDC_POP_MATRIX_VALUE, 2);
            EXPECT_EQ(-1, gizmo.GetCellText(0, 0, false).Find(gizmo.GetValueName(4) + "="));

            // F's gradient, from white to red over 0 to 25%: the 25% cell is red.
            CPopMatrixDatum& datum = gizmo.GetShownDatum();
            ASSERT_EQ(2, datum.m_nId);
            AfxSimulateClick(d.GetDlgItem(IDC_POP_MATRIX_AUTO_FROM)->m_hWnd);
            AfxSimulateClick(d.GetDlgItem(IDC_POP_MATRIX_AUTO_TO)->m_hWnd);
            d.SetDlgItemText(IDC_POP_MATRIX_FROM, "0%");
            d.SetDlgItemText(IDC_POP_MATRIX_TO, "25%");
            datum.m_gradient[0].m_crFrom = RGB(255, 255, 255);
            datum.m_gradient[0].m_crTo = RGB(255, 0, 0);
            gizmo.ComputeColourScales();
            int top = -1;  // the display row and column of Ash x Cora (F 25%)
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 2; ++column)
                    if (gizmo.GetReport().GetCellValue(gizmo.GetReportRow(row), gizmo.GetReportColumn(column), 2) ==
                        0.25)
                        top = row * 2 + column;
            ASSERT_GE(top, 0);
            wnd->SetCurrentCell(-1, -1);
            wnd->Invalidate();
            wnd->UpdateWindow();
            HBITMAP shot = wnd->RenderToBitmap();
            CDib dib;
            ASSERT_TRUE(shot && dib.FromBitmap(shot));
            ::DeleteObject(shot);
            const CRect cell = wnd->GetCellRect(top / 2, top % 2);
            EXPECT_EQ(RGB(255, 0, 0), dib.GetPixel(cell.left + 2, cell.bottom - 3));

            // The bottom band, the columns ordered by their largest F.
            AfxSimulateClick(d.GetDlgItem(IDC_POP_MATRIX_BOTTOM_HEADER)->m_hWnd);
            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_BOTTOM_HEADER));
            int byF = 0;
            for (const auto& o : gizmo.GetColumnOrderings())
                if (const CPopMatrixValueOrdering* v = gizmo.FindValueOrdering(false, o.m_nId))
                    if (v->m_nDatum == 2 && v->m_bMax)
                        byF = o.m_nId;
            ASSERT_NE(0, byF);
            ChoosePopComboItem(d, IDC_POP_MATRIX_COLUMN_ORDER, byF);
            EXPECT_EQ(byF, gizmo.GetColumnOrdering());
            EXPECT_EQ("Ash, \"Red\"", gizmo.GetColumnHeaderText(0));  // 25% beats 12.5%
            EXPECT_FALSE(wnd->GetColumnHeaderRect(0, TRUE).IsRectEmpty());

            // Birch x Dot clicked and marked with a double click; its cell shows the marker.
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 2; ++column)
                    if (gizmo.GetRowHeaderText(row).Find("Dot") == 0 &&
                        gizmo.GetColumnHeaderText(column).Find("Birch") == 0)
                        AfxSimulateClick(wnd->m_hWnd, wnd->GetCellRect(row, column).CenterPoint());
            ASSERT_EQ(0, gizmo.GetRowHeaderText(wnd->GetCurrentRow()).Find("Dot"));
            d.SendMessage(WM_COMMAND, ID_POP_RESULT_CELL_ACTIVATED);
            EXPECT_TRUE(gizmo.GetCellMark(wnd->GetCurrentRow(), wnd->GetCurrentColumn()));
            // Its details: the parents, the pairing's rank (the lowest ranking value: 4th) and F.
            const CPopTabbedText& details = d.GetDetailsWnd()->GetText();
            const std::vector<CString> lines = PopTabbedTextLines(details);
            auto has = [&](const CString& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
            EXPECT_TRUE(has("Rank|4"));
            EXPECT_TRUE(has(f + "|6.2%"));
            EXPECT_TRUE(has(ExpandTerms("~Father~") + "|Birch of Elm"));  // the tab kept out

            wnd->SetCellSize(110, 44);
            d.GetSplitter()->SetColumnInfo(0, 350, 20);
            d.GetSplitter()->RecalcLayout();
            d.MoveWindow(70, 40, 820, 560);
            d.GetWindowRect(&placed);
            for (int row = 0; row < d.GetRowCount(); ++row) {
                std::vector<std::string>& line = shown.emplace_back();
                for (int column = 0; column < d.GetColumnCount(); ++column)
                    line.push_back(std::string(d.GetCellText(row, column)));
            }
            ExportPopResult(d, csvPath);
        };
        dlg.DoModal();
    }
    ASSERT_TRUE(ran);

    // The CSV file: the names across the top and down the side with their quotes, commas and
    // tabs, the cells, the marker, and the band of the columns' order at the bottom.
    const auto csv = ParsePopCsv(ReadPopTestFile(csvPath));
    ASSERT_EQ(shown, csv);
    ASSERT_EQ(4u, csv.size());  // the header row, two mothers, the band
    EXPECT_EQ((std::vector<std::string>{"", "Ash, \"Red\"", "Birch\tof Elm"}), csv[0]);
    EXPECT_EQ("Dot \"D\", of\tElm", csv[2][0]);
    EXPECT_NE(std::string::npos, csv[2][2].find(" *"));
    EXPECT_EQ(0u, csv[3][0].find("Maximum")) << csv[3][0];
    EXPECT_EQ("25%", csv[3][1]);

    // The next run of the program: what was kept is read back from the settings' text.
    const std::string stored = ReadPopSettingsBack([] {
        SetPopDisplayString("PDD_TEST_PAIRINGS_MATRIX_DLG_GIZ_CURRENTDATUM", "V");
        SetPopDisplayString("PDD_TEST_PAIRINGS_MATRIX_DLG_GIZ_FILESORTBY", "A4");
        SetPopDisplayString("PDD_TEST_PAIRINGS_MATRIX_DLG_SHOWBOTTOMHEADER", "f");
        SetMatrixWindowExtent("PDD_TEST_PAIRINGS_MATRIX_DATAWND_CELLWIDTH", 3);
    });
    EXPECT_NE(std::string::npos, stored.find("PopTestMatingMatrixDlg_SplitPos"));
    CPopDisplayMatrixGizmo_PairingsMatrixReport again(*r.pop, matrix);
    int byF = 0;
    for (const auto& o : again.GetColumnOrderings())
        if (const CPopMatrixValueOrdering* v = again.FindValueOrdering(false, o.m_nId))
            if (v->m_nDatum == 2 && v->m_bMax)
                byF = o.m_nId;
    ran = false;
    CRunWhenUp<CPopDisplayMatrixDlg_Asymmetric> dlg("PDD_TEST_PAIRINGS_MATRIX", "PopTestMatingMatrixDlg", again);
    dlg.body = [&](CPopDisplayMatrixDlg_Asymmetric& d) {
        ran = true;
        EXPECT_EQ(2, again.GetCurrentValue());
        const int item = static_cast<int>(d.SendDlgItemMessage(IDC_POP_MATRIX_VALUE, CB_GETCURSEL));
        EXPECT_EQ(2, static_cast<int>(d.SendDlgItemMessage(IDC_POP_MATRIX_VALUE, CB_GETITEMDATA, item)));
        EXPECT_EQ(byF, again.GetColumnOrdering());
        EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_BOTTOM_HEADER));
        EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(IDC_POP_MATRIX_AUTO_TO));
        CString to;
        d.GetDlgItemText(IDC_POP_MATRIX_TO, to);
        EXPECT_EQ(0, to.Find("25")) << to;
        EXPECT_EQ(RGB(255, 0, 0), again.GetShownDatum().m_gradient[0].m_crTo);
        EXPECT_FALSE(again.FindDatum(4)->m_bDisplayAlways);
        EXPECT_EQ(CSize(110, 44), d.GetMatrixWnd()->GetCellContentSize());
        CRect rect;
        d.GetWindowRect(&rect);
        EXPECT_EQ(placed, rect);
        int width = 0, min = 0;
        d.GetSplitter()->GetColumnInfo(0, width, min);
        EXPECT_EQ(350, width);
    };
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

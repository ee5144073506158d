// The grid: rows of texts in named columns over a column list hosted by a dialog.
#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"

#include "ui/lists/Grid.h"

#include "tests/ui/lists/ListWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// A row type for the grid. Cells are appended in column order, so the name becomes cell 0, the one
// that sorting compares.
class CFoundFile : public CGridElt {
public:
    CFoundFile(LPCTSTR name, LPCTSTR folder)
    {
        AddCell(name);
        AddCell(folder);
    }
};

class CHostDlg : public CDialog {
public:
    // Not owned. It has to be set before the dialog is created, because the notification handler
    // draws through it.
    CGrid<CFoundFile>* grid = nullptr;
    int cellsDrawn = 0;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* nm = reinterpret_cast<NMLISTWNDDRAWCELL*>(lParam);
        // Other notifications are reported as not handled and leave *pResult untouched.
        if (nm->hdr.code != LWN_DRAWCELL)
            return FALSE;
        ++cellsDrawn;
        grid->DrawCell(nm, pResult);
        return TRUE;
    }
};

TEST(GridTest, RowsSortByTheirFirstCellInByteOrder)
{
    CGrid<CFoundFile> grid;
    // Put in unsorted. By first byte 'A' is 65, 'R' is 82 and 'c' is 99, so the lower-case name
    // ends up last.
    grid.m_rows = {CFoundFile("cavies.pdv", "/home/a"), CFoundFile("Rex.pdv", "/home/b"),
                   CFoundFile("Abyssinian.pdv", "/media/c")};
    grid.SortRows();
    CString first, last;
    grid.GetCellText(0, 0, first);
    grid.GetCellText(2, 0, last);
    EXPECT_EQ(first, "Abyssinian.pdv");
    EXPECT_EQ(last, "cavies.pdv");  // capitals before small letters
    // The folders differ, yet the rows count as the same: only the first cell is compared.
    EXPECT_TRUE(grid.m_rows[0].IsSameFirstCell(CFoundFile("Abyssinian.pdv", "")));
    // A row without cells has nothing to compare, and that is reported by an exception.
    CGridElt empty;
    EXPECT_THROW(empty.CompareFirstCell(grid.m_rows[0]), CInvalidArgException);
}

TEST(GridTest, ColumnsAreKeyedByTheTitleAndTheHostDrawsTheCells)
{
    CGrid<CFoundFile> grid;
    // The title is set before the columns because it becomes the front part of their keys.
    grid.SetTitle("LocateDatabase");
    grid.AddColumn("File", 1, 20, "File");
    grid.AddColumn("Folder", 2, 30, "");
    EXPECT_EQ(grid.GetListWnd().GetColumn(0).m_strKey, "LocateDatabase_File");
    // An empty key stays empty and does not become the title alone, so the column is not
    // remembered.
    EXPECT_TRUE(grid.GetListWnd().GetColumn(1).m_strKey.IsEmpty());
    EXPECT_EQ(grid.GetColumnValue(1), 2);
    for (int i = 0; i < 100; ++i) {
        CString name;
        // Three digits with leading zeros make byte order and number order the same.
        name.Format("Database %03d.pdv", i);
        grid.m_rows.emplace_back(name, "/home/breeder/Documents/a long folder name that does not fit");
    }

    CDialogTemplateData t("Locate", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 260, 120);
    t.AddItem(CListWnd::CLASS_NAME, "", 300, 7, 7, 246, 106, WS_VISIBLE | WS_TABSTOP);
    // Must come before the dialog is created, with the id of the template's item: that is how the
    // grid's list gets attached to the control.
    ASSERT_TRUE(grid.RegisterWindowClass(300));
    CHostDlg dlg;
    dlg.grid = &grid;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    ASSERT_NE(grid.GetListWnd().GetSafeHwnd(), nullptr);
    // The list does not watch m_rows; it learns the number of rows from this call.
    grid.SetRowCount();
    EXPECT_EQ(grid.GetListWnd().GetItemCount(), 100);
    dlg.ShowWindow(SW_SHOW);
    const CString png = CString(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/grid.png";
    ASSERT_TRUE(dlg.RenderToPng(png));
    EXPECT_GT(dlg.cellsDrawn, 0);
    // The first row is selected: its first cell is drawn in the selection colour.
    CColumnListWnd& list = grid.GetListWnd();
    const CRect cell(list.GetColumn(0).m_nLeft, list.GetHeaderTop(), list.GetColumn(0).m_nLeft + 3,
                     list.GetHeaderTop() + 3);
    // A spot close to the cell's corner is read, away from the text that would disturb the colour.
    EXPECT_EQ(WindowPixel(list, cell.left + 1, cell.top + 1), list.GetRowColours(0, TRUE).background);
    dlg.DestroyWindow();
}

}  // namespace

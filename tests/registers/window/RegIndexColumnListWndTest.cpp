// The record list with columns: its columns, tagged-only rows, and how the selection is kept
// and restored when the rows change.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "database/RegDocSettings.h"
#include "registers/RegTags.h"
#include "registers/window/RegIndexColumnListWnd.h"

#include "ui/Cmd.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/controls/Pixels.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class ColumnListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_doc.SetSettings(new CRegDocSettings);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 500, 300), nullptr, 0));
        ASSERT_TRUE(m_list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                                    CRect(0, 0, 480, 280), &m_parent, 9));
        m_entries = m_doc.AddNames({"Tom", "Smith", "Anna", "Bert"});
        m_pIndex = &m_doc.AddNameIndex("byname", {TK_NAME, TK_COUNT});
        m_list.m_bRememberSelection = TRUE;
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    CNamedRecordsDoc m_doc;
    std::vector<int> m_entries;  // Tom, Smith, Anna, Bert; by name: Anna, Bert, Smith, Tom
    CRegIndex* m_pIndex = nullptr;
    CSelChangeCounter m_parent;
    CRegIndexColumnListWnd m_list;
};

}  // namespace

TEST_F(ColumnListTest, ColumnsFromTheIndexWithTheTagColumnFirst)
{
    m_doc.GetSettings()->SetShowTagColumn(0, 2);
    m_doc.Reg().UpdateEntTagBits(m_entries[2], 1, tagop_set, TRUE);
    EXPECT_EQ(m_list.SetIndex(m_pIndex, "regview"), 0);
    ASSERT_EQ(m_list.GetColumnCount(), 3);
    EXPECT_EQ(m_list.GetColumn(0).m_strCaption, CString("Tags"));
    EXPECT_EQ(m_list.GetColumn(1).m_strCaption, m_doc.Reg().GetFieldShortLabel(TK_NAME));
    EXPECT_EQ(m_list.GetCellText(0, 1), CString("Anna"));
    EXPECT_EQ(m_list.GetCellText(0, 2), CString("2"));
    EXPECT_FALSE(m_list.GetCellText(0, 0).IsEmpty());  // Anna's tag
    EXPECT_TRUE(m_list.GetCellText(1, 0).IsEmpty());
    // A setting out of range counts as no tag column.
    m_doc.GetSettings()->SetShowTagColumn(0, 7);
    m_list.SetIndex(m_pIndex, nullptr);
    EXPECT_EQ(m_list.GetColumnCount(), 2);
}

TEST_F(ColumnListTest, TaggedOnlyWithNothingTaggedHasNoRowsAndNoSelection)
{
    m_doc.Reg().SetTagMatchPattern(1, 0);
    EXPECT_EQ(m_list.SetTaggedIndex(m_pIndex, nullptr), -1);
    EXPECT_EQ(m_list.GetRowCount(), 0);
    EXPECT_EQ(m_list.GetSelectedEnt(), ENTRY_NONE);
    EXPECT_TRUE(m_list.SelectEnt(ENTRY_NONE));
    EXPECT_EQ(m_list.GetSelectedRow(), -1);
}

TEST_F(ColumnListTest, SelectionIsRememberedAndRestored)
{
    m_pIndex->SetRememberedEnt(m_entries[1]);  // Smith, row 2
    EXPECT_EQ(m_list.SetIndex(m_pIndex, nullptr), 2);
    EXPECT_EQ(m_list.GetSelectedEnt(), m_entries[1]);
    // The user moves down: the index remembers Tom.
    m_list.SetFocus();
    AfxSimulateKey(m_list.m_hWnd, VK_DOWN);
    EXPECT_EQ(m_pIndex->GetRememberedEnt(), m_entries[0]);
    EXPECT_FALSE(m_list.SelectEnt(ENTRY_MAX));
    // "No record" keeps the row position.
    EXPECT_TRUE(m_list.SelectEnt(ENTRY_NONE));
    EXPECT_EQ(m_list.GetSelectedRow(), 3);

    // Tom leaves the index: the previous row number is kept while it exists, else row 0.
    m_pIndex->RemoveEnt(m_entries[0]);
    m_list.RestoreSelection();
    EXPECT_EQ(m_list.GetSelectedRow(), 0);
    EXPECT_TRUE(m_list.SelectEnt(m_entries[1]));  // Smith, row 2
    m_pIndex->RemoveEnt(m_entries[1]);
    m_list.RestoreSelection();
    EXPECT_EQ(m_list.GetSelectedRow(), 0);  // the remembered Smith is gone, row 2 too
    EXPECT_EQ(m_pIndex->GetRememberedEnt(), m_entries[2]);

    // RefreshRows keeps a record that is still shown, wherever it moved.
    EXPECT_TRUE(m_list.SelectEnt(m_entries[3]));  // Bert, row 1
    CEnt* e = m_doc.Reg().NewEnt();
    e->SetTextOrNull(TK_NAME, "Abe");
    m_doc.Reg().AddNewEnt(e);  // filed in the index too
    m_list.RefreshRows(0);
    EXPECT_EQ(m_list.GetItemCount(), 3);
    EXPECT_EQ(m_list.GetSelectedRow(), 2);
    EXPECT_EQ(m_list.GetSelectedEnt(), m_entries[3]);
}

TEST_F(ColumnListTest, TagSymbolsAreDrawnInTheTagColumnAndNothingUnderTheUpdateLock)
{
    CRegTagDef& tag = m_doc.Reg().m_tagDefs[0];
    tag.m_colour = RGB(255, 0, 0);
    tag.m_shape = rts_square;
    m_doc.Reg().UpdateEntTagBits(m_entries[2], tag.m_dwMask, tagop_set, TRUE);  // Anna, row 0
    m_list.SetIndex(m_pIndex, nullptr);
    const int cy = m_list.GetRowHeight();
    ASSERT_GT(cy, 2);
    const CRect cell(0, 0, 120, cy);
    const COLORREF white = RGB(255, 255, 255);
    for (int mode : {1, 3}) {
        m_doc.GetSettings()->SetShowTagColumn(0, mode);
        m_list.SetIndex(m_pIndex, nullptr);
        CCanvas canvas(120, cy);
        m_list.DrawCell(canvas.DC(), cell, FALSE, 0, white, 0, 0, 0);
        // The square starts 2 pixels in and is the row height less 2 wide.
        EXPECT_EQ(canvas.Pixel(2 + (cy - 2) / 2, cy / 2), RGB(255, 0, 0)) << mode;
        EXPECT_EQ(canvas.Pixel(1, cy / 2), white);
        // Mode 3 writes the label after the symbol.
        const CRect after(2 + (cy - 2) + cy / 5, 0, 120, cy);
        EXPECT_EQ(canvas.CountOther(after, white) > 0, mode == 3) << mode;
    }
    // While the database holds back its display nothing is drawn.
    m_doc.LockUpdates();
    CCanvas locked(120, cy);
    m_list.DrawCell(locked.DC(), cell, FALSE, 0, white, 0, 0, 0);
    EXPECT_EQ(locked.CountOther(cell, white), 0);
    m_doc.UnlockUpdates();
    // Without a tag column, column 0 is the first index column.
    m_doc.GetSettings()->SetShowTagColumn(0, 0);
    m_list.SetIndex(m_pIndex, nullptr);
    CCanvas plain(120, cy);
    m_list.DrawCell(plain.DC(), cell, FALSE, 0, white, 0, 0, 0);
    EXPECT_EQ(plain.Count(cell, RGB(255, 0, 0)), 0);
    EXPECT_GT(plain.CountOther(cell, white), 0);
}

// A list drawn while the database holds back its display shows none of its records; at the
// release of the outermost lock it is drawn again on its own, as the records are then, though it
// belongs to no record view (a list in a dialog). A list gone before the release is not asked.
TEST_F(ColumnListTest, AListDrawnUnderTheUpdateLockIsDrawnAgainWhenTheLockIsReleased)
{
    m_list.SetIndex(m_pIndex, nullptr);
    AfxPumpFor(20);
    CRect client;
    m_list.GetClientRect(&client);
    // Pixels where the list as the screen shows it differs from the list drawn now.
    auto stale = [&] {
        const CShot shown(m_list, CShot::asShown), fresh(m_list);
        EXPECT_TRUE(shown.IsValid() && fresh.IsValid());
        int n = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                n += shown.Pixel(x, y) != fresh.Pixel(x, y);
        return n;
    };
    ASSERT_EQ(stale(), 0);
    {
        CRegDocUpdateLock outer(&m_doc);
        auto other = std::make_unique<CRegIndexColumnListWnd>();
        {
            CRegDocUpdateLock inner(&m_doc);
            m_list.Invalidate();
            m_list.UpdateWindow();
            ASSERT_TRUE(other->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100),
                                        &m_parent, 10));
            other->SetIndex(m_pIndex, nullptr);
            other->UpdateWindow();
        }
        other->DestroyWindow();
        other.reset();
        AfxPumpFor(20);
        m_doc.Reg().GetEnt(m_entries[2])->SetTextFieldVal(TK_NAME, "Annabel");
    }
    // The screen still shows the rows drawn without their records; the release has them drawn.
    EXPECT_GT(stale(), 0);
    AfxPumpFor(20);
    EXPECT_EQ(stale(), 0);
    EXPECT_EQ(m_list.GetCellText(0, 0), CString("Annabel"));
}

TEST_F(ColumnListTest, NoOtherRecordWhileAFormIsDesigned)
{
    m_list.SetIndex(m_pIndex, nullptr);
    CString reason;
    DocFormDesignModeFlag = TRUE;
    EXPECT_TRUE(m_list.CanChangeSelection(reason));  // unguarded lists go on
    m_list.m_bDesignGuard = TRUE;
    EXPECT_FALSE(m_list.CanChangeSelection(reason));
    EXPECT_EQ(reason, "You need to finish designing the form before you can change the selected record");
    DocFormDesignModeFlag = FALSE;
    EXPECT_TRUE(m_list.CanChangeSelection(reason));
}

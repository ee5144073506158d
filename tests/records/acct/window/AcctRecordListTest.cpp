// The accounting records in a record list: the running balance after the index's columns, and
// a negative balance in the colour its currency pattern names.
#include "platform/window/WinApp.h"

#include "resources/acct/ids/AcctCommands.h"

#include "foundation/CurrencyText.h"

#include "database/RegIndex.h"
#include "registers/window/RegIndexColumnListWnd.h"

#include "records/acct/window/AcctCmdTable.h"

#include "tests/records/acct/AcctTestDoc.h"
#include "tests/ui/controls/Pixels.h"

#include <gtest/gtest.h>

namespace {
// Shows accounting records in a real list window and checks the running balance column, both as
// cell text and as drawn pixels. SetUp fixes the global list patterns before any cell is
// formatted, then creates a frame with the list as its child; TearDown undoes both. Each list test
// adds its records first and then calls SetIndex, which decides the columns and which balance is
// run. The last test needs no window and asks the command tables directly which commands are
// enabled.
class AcctRecordListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = GetCurrencySettings();
        GetCurrencySettings().m_strPositive[currencyList] = "X.Y";
        // The negative pattern carries a colour after the number format, so -4.00 is shown as
        // "(4.00)" and drawn in red.
        GetCurrencySettings().m_strNegative[currencyList] = "(X.Y)#red";
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 700, 300), nullptr, 0));
        ASSERT_TRUE(m_list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                                    CRect(0, 0, 680, 280), &m_parent, 9));
    }
    void TearDown() override
    {
        // Destroying the frame destroys its child window too, so the list needs no call of its
        // own.
        m_parent.DestroyWindow();
        GetCurrencySettings() = m_saved;
    }

    CCurrencySettings m_saved;
    CAcctTestDoc m_t;
    CWnd m_parent;
    CRegIndexColumnListWnd m_list;
};

TEST_F(AcctRecordListTest, TheBalanceColumnRunsDownTheList)
{
    // Income adds to the balance and expense takes from it: 10.00, then 10.00 - 4.00 = 6.00, then
    // 6.00 + 1.50 = 7.50.
    m_t.AddCompleted(10.00, TRUE);
    m_t.AddCompleted(4.00, FALSE);
    m_t.AddCompleted(1.50, TRUE);
    CRegIndex& gross = *m_t.Accts().FindIndex("");
    m_list.SetIndex(&gross, "regview");
    const int last = m_list.GetColumnCount() - 1;
    // The list has one column more than the index, and the balance is that last one.
    ASSERT_EQ(last, gross.m_columns.GetSize());
    EXPECT_STREQ(m_list.GetColumn(last).m_strCaption, ExpandTerms("~Gross~ ~Balance~"));
    EXPECT_STREQ(m_list.GetCellText(0, last), "10.00");
    EXPECT_STREQ(m_list.GetCellText(1, last), "6.00");
    EXPECT_STREQ(m_list.GetCellText(2, last), "7.50");

    // The net index runs the net balance; the animals' list has no balance column.
    m_list.SetIndex(m_t.Accts().FindIndex("bydatenet"), "regview");
    EXPECT_STREQ(m_list.GetColumn(m_list.GetColumnCount() - 1).m_strCaption, ExpandTerms("~Net~ ~Balance~"));
    CRegIndex& animals = *m_t.m_doc.GetReg(breg_animals)->FindIndex("");
    m_list.SetIndex(&animals, "regview");
    EXPECT_EQ(m_list.GetColumnCount(), animals.m_columns.GetSize());
}

TEST_F(AcctRecordListTest, ANegativeBalanceIsDrawnInItsPatternsColour)
{
    // The expense comes first so that the balance starts below zero: -4.00, then -4.00 + 9.00 =
    // 5.00.
    m_t.AddCompleted(4.00, FALSE);
    m_t.AddCompleted(9.00, TRUE);
    m_list.SetIndex(m_t.Accts().FindIndex(""), "regview");
    const int col = m_list.GetColumnCount() - 1;
    EXPECT_STREQ(m_list.GetCellText(0, col), "(4.00)");
    EXPECT_STREQ(m_list.GetCellText(1, col), "5.00");
    const COLORREF red = RGB(255, 0, 0), black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    for (int row : {0, 1}) {
        // Each row gets a fresh white canvas, so the pixels counted belong to that row alone.
        CCanvas canvas(120, 20, white);
        const CRect cell(0, 0, 120, 20);
        m_list.DrawCell(canvas.DC(), cell, FALSE, black, white, row, col, 0);
        if (row == 0) {
            EXPECT_GT(canvas.Count(cell, red), 0);
            // Black is passed as the text colour, so finding none of it shows that the pattern's
            // colour replaced it.
            EXPECT_EQ(canvas.Count(cell, black), 0);
        } else {
            EXPECT_EQ(canvas.Count(cell, red), 0);
            // Without this check a cell left blank would also pass as having no red.
            EXPECT_GT(canvas.CountOther(cell, white), 0);
        }
    }
}
}  // namespace

namespace {
TEST(AcctRecordCmds, SameAnimalCommandsNeedAnAnimalWithOtherRecords)
{
    CAcctTestDoc t;
    const int animal = AddTestAnimal(t.m_doc, "Oakridge Bramble", 1);
    // This record and the fourth one share an animal, so each has another record to find.
    const int a = t.AddCompleted(10, TRUE, 0, animal);
    const int alone = t.AddCompleted(5, FALSE, 0, AddTestAnimal(t.m_doc, "Oakridge Clover", 0));
    const int none = t.AddCompleted(3, FALSE);
    t.AddCompleted(2, FALSE, 0, animal);
    auto enabled = [&](int n, UINT id) {
        std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables<CEnt>(GetAcctEntCmds(), &t.Ent(n), id);
        // An id that the tables do not offer for the record counts as disabled.
        return pCmd && pCmd->IsEnabled();
    };
    for (UINT id : {ID_ACCT_SEARCH_SAME_ANIMAL, ID_ACCT_TAG_SAME_ANIMAL}) {
        EXPECT_TRUE(enabled(a, id)) << id;
        EXPECT_FALSE(enabled(alone, id)) << id;  // no other record of that animal
        EXPECT_FALSE(enabled(none, id)) << id;   // no animal
    }
    // No payee: the same-contact commands are disabled.
    EXPECT_FALSE(enabled(a, ID_ACCT_SEARCH_SAME_CONTACT));
    EXPECT_FALSE(enabled(a, ID_ACCT_TAG_SAME_CONTACT));
}
}  // namespace

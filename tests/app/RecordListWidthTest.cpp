// The record list of the main window scrolls its last column wholly into view: with the sample
// database open and the animals' list narrower than its columns, the user scrolls right to the
// end with the horizontal bar's arrow, whether the rows fit (no vertical bar) or not.
#include "platform/base/FileSystem.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "database/window/RegDocViewManager.h"
#include "registers/window/RegView.h"

#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include "app/frame/MainFrame.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(StartupTest, TheLastColumnOfARecordListScrollsWhollyIntoView)
{
    CRegView* view = StartOnSampleRecords("list-width.vdb", breg_animals);
    ASSERT_NE(view, nullptr);
    CRegIndexColumnListWnd& list = view->GetList();
    CWnd* frame = m_app->m_pMainWnd;

    const struct {
        const char* name;
        int frameHeight;
        bool rowsFit;
    } cases[] = {{"every row fits", 800, true}, {"the rows scroll too", 300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->MoveWindow(0, 0, 800, c.frameHeight, TRUE);
        for (int i = 0; i < 5; ++i)
            AfxPumpMessages();
        ASSERT_GE(list.GetColumnCount(), 2);
        CRect client, window;
        list.GetClientRect(&client);
        list.GetWindowRect(&window);
        // The sample's animals fill the list or not; no vertical bar takes room it does not need.
        const CRect firstRow = list.GetRowRect(0);
        ASSERT_EQ(c.rowsFit, list.GetRowCount() * firstRow.Height() <= client.bottom - firstRow.top);
        if (c.rowsFit) {
            EXPECT_EQ(client.Width(), window.Width());
        }
        // The last column's cell area, in the list's client coordinates as it is scrolled now.
        auto lastColumn = [&list] {
            const CColumnListWndElt& col = list.GetColumn(list.GetColumnCount() - 1);
            const int left = list.GetRowRect(0).left + col.m_nLeft;
            return CRect(left, 0, left + col.m_nWidth, 1);
        };
        CRect last = lastColumn();
        ASSERT_GT(last.right, client.right);  // the columns are wider than the list

        // The horizontal bar's right arrow, clicked until the list moves no further.
        const CPoint arrow(client.right - 4, client.bottom + 4);
        int before = -1;
        for (int i = 0; i < 2000 && list.GetScrollPos(SB_HORZ) != before; ++i) {
            before = list.GetScrollPos(SB_HORZ);
            AfxSimulateClick(list.GetSafeHwnd(), arrow);
        }
        ASSERT_GT(list.GetScrollPos(SB_HORZ), 0);
        last = lastColumn();
        EXPECT_GE(last.left, client.left);
        EXPECT_LE(last.right, client.right)
            << "the last column ends at " << last.right << " in a client area of " << client.Width();
        list.SendMessage(WM_HSCROLL, SB_TOP, 0);
    }
}

}  // namespace

// The column list: widths from captions, specs and the spare room, cell text with "...",
// columns resized by dragging and remembered by key, cell mode, and the cells the parent
// draws.
#include "platform/base/Settings.h"
#include "platform/gdi/DC.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/ProfileExchange.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/lists/ColumnListWnd.h"

#include "tests/ui/lists/ListWindowFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A memory context that keeps what is written on it.
class CTextRecorderDC : public CDC {
public:
    // One entry per ExtTextOut call, in call order, so a test can index the calls it made. Each
    // entry is a copy, bounded by the count passed in rather than by a terminator.
    std::vector<std::string> written;
    // The call is passed on with its arguments unchanged after recording, so the recorder alters
    // nothing that is drawn.
    BOOL ExtTextOut(int x, int y, UINT nOptions, const RECT* lpRect, LPCTSTR lpszString, UINT nCount,
                    const int* lpDxWidths) override
    {
        written.emplace_back(lpszString, nCount);
        return CDC::ExtTextOut(x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
};

// Stands in for the list's owner. It reads the code from the NMHDR at the front of the
// notification first, and casts to the larger struct only once the code tells which one was sent.
class CCellParent : public CWnd {
public:
    // Copies, because a notification's struct belongs to the sender and need not outlive the call.
    std::vector<NMLISTWNDDRAWCELL> drawn;
    std::vector<NMLISTWNDEDITCELL> edits;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->code == LWN_DRAWCELL)
            drawn.push_back(*reinterpret_cast<const NMLISTWNDDRAWCELL*>(lParam));
        else if (hdr->code == LWN_EDITCELL)
            edits.push_back(*reinterpret_cast<const NMLISTWNDEDITCELL*>(lParam));
        *pResult = 0;
        // TRUE goes back for every code, also for those that are not stored.
        return TRUE;
    }
};

class ColumnListTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can rely on both windows
    // existing. No columns are added, as each test needs its own set.
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 700, 500), nullptr, 0));
        ASSERT_TRUE(m_list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE,
                                    CRect(0, 0, 600, 300), &m_parent, 7));
    }
    // Destroying the frame destroys its child list too, so m_list needs no call of its own.
    void TearDown() override { m_parent.DestroyWindow(); }
    int ClientWidth()
    {
        CRect r;
        m_list.GetClientRect(&r);
        return r.Width();
    }
    // The x where a column's right edge can be grabbed. m_nLeft already lies past the left pad, so
    // only the right pad is added: left 1, width 100 and right pad 2 give 103.
    int EdgeOf(int i)
    {
        const CColumnListWndElt& c = m_list.GetColumn(i);
        return c.m_nLeft + c.m_nWidth + c.m_nRightPad;
    }
    CCellParent m_parent;
    CColumnListWnd m_list;
};

TEST_F(ColumnListTest, OneColumnFillsTheRowUpToTwoPixelsFromTheEdge)
{
    m_list.AddColumn("Name", 5);
    m_list.SetItemCount(3);
    m_list.RecalcColumnWidths();
    const CColumnListWndElt& c = m_list.GetColumn(0);
    EXPECT_EQ(c.m_nLeftPad, 1);
    EXPECT_EQ(c.m_nRightPad, 2);
    // Its cell reaches to two pixels before the edge, whatever rounding left of the spare room.
    CRect cell = m_list.GetRowRect(0);
    // The rectangle goes in as the whole row and comes back with the column's horizontal extent.
    m_list.GetColumnExtent(0, cell);
    EXPECT_EQ(cell.right, ClientWidth() - 2);
    // The width itself may fall a few pixels short through rounding. In a client area 600 wide the
    // cell must end at 598 exactly, the column's width only at 593 or beyond.
    EXPECT_GE(c.m_nLeft + c.m_nWidth, ClientWidth() - 2 - 5);
    EXPECT_FALSE(m_list.GetStyle() & WS_HSCROLL);
    EXPECT_GE(m_list.GetRowHeight(), 15);  // never lower
}

TEST_F(ColumnListTest, SpareRoomGoesByTheSpecsAndAColumnWithoutOneTakesTheAverage)
{
    m_list.AddColumn("A", 10);
    m_list.AddColumn("B", 0);
    m_list.RecalcColumnWidths();
    // Before the spare room: B had its caption's width plus 10, A its spec.
    const int avg = int(GetToolkitTextMetrics().tmAveCharWidth);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Captions are measured in the bold font, so it has to be selected before B's caption is.
    CFont* old = dc.SelectObject(GetToolkitBoldFont());
    const int captionB = int(dc.GetTextExtent("B").cx) + 10;
    dc.SelectObject(old);
    // A's spec counts average characters: with an average width of 6, a spec of 10 stands for 60
    // pixels before any spare room is shared out.
    const int gainA = m_list.GetColumn(0).m_nWidth - std::max(int(dc.GetTextExtent("A").cx) + 10, 10 * avg);
    const int gainB = m_list.GetColumn(1).m_nWidth - captionB;
    // Without this check the equality below would also hold if neither column had gained anything.
    EXPECT_GT(gainA, 0);
    EXPECT_EQ(gainA, gainB);  // 10 : 10
    // Columns join without a gap: A's right pad of 2 and B's left pad of 1 lie between A's width
    // and B's left.
    EXPECT_EQ(m_list.GetColumn(1).m_nLeft, m_list.GetColumn(0).m_nLeft + m_list.GetColumn(0).m_nWidth + 1 + 2);
}

TEST_F(ColumnListTest, CellTextIsShortenedWithAnEllipsis)
{
    CTextRecorderDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* old = dc.SelectObject(GetToolkitFont());
    const int full = int(dc.GetTextExtent("ABCDEFGHIJ").cx);
    const int dots = int(dc.GetTextExtent("...").cx);
    struct Case {
        int width;
        std::string drawn;
    };
    // The 2 extra pixels in these widths are margin, not room for text, as the last call shows: a
    // cell 2 wide draws nothing.
    m_list.DrawCellText(&dc, CRect(0, 0, full + 2, 16), 0, 0xFFFFFF, "ABCDEFGHIJ");
    m_list.DrawCellText(&dc, CRect(0, 0, full / 2 + 2, 16), 0, 0xFFFFFF, "ABCDEFGHIJ");
    m_list.DrawCellText(&dc, CRect(0, 0, dots + 2, 16), 0, 0xFFFFFF, "ABCDEFGHIJ");
    m_list.DrawCellText(&dc, CRect(0, 0, 2, 16), 0, 0xFFFFFF, "ABCDEFGHIJ");  // no room at all
    dc.SelectObject(old);
    // Four calls but three writes. It must be an ASSERT, since the lines below index the entries.
    ASSERT_EQ(dc.written.size(), 3u);
    EXPECT_EQ(dc.written[0], "ABCDEFGHIJ");
    const std::string& shortened = dc.written[1];
    ASSERT_GT(shortened.size(), 3u);
    EXPECT_EQ(shortened.substr(shortened.size() - 3), "...");
    // rfind with position 0 tries only the start of the string, so this checks that what precedes
    // the dots is a prefix of the full text.
    EXPECT_EQ(std::string("ABCDEFGHIJ").rfind(shortened.substr(0, shortened.size() - 3), 0), 0u);
    // Fewer than 13 characters means that at least one of the ten letters was dropped, as in
    // "ABCD...", which has 7.
    EXPECT_LT(int(shortened.size()), 10 + 3);
    EXPECT_EQ(dc.written[2], "...");
}

TEST_F(ColumnListTest, KeyedColumnsResizeByDraggingAndAreRemembered)
{
    m_list.AddColumn("Breed", 10, 0, "Test_Breed");
    m_list.AddColumn("Colour", 10);  // no key: fixed
    m_list.AddColumn("Notes", 10, 0, "Test_Notes");
    m_list.SetItemCount(5);
    m_list.RecalcColumnWidths();
    const int width0 = m_list.GetColumn(0).m_nWidth;
    const int left1 = m_list.GetColumn(1).m_nLeft;
    const int header = m_list.GetHeaderTop();
    // Both end points are worked out before the drag starts, so the second EdgeOf(0) still sees
    // the old width and the distance is exactly 30.
    AfxSimulateDrag(m_list.m_hWnd, CPoint(EdgeOf(0), header + 5), CPoint(EdgeOf(0) + 30, header + 5));
    EXPECT_EQ(m_list.GetColumn(0).m_nWidth, width0 + 30);
    // The columns to the right move along by the same amount and keep their own widths.
    EXPECT_EQ(m_list.GetColumn(1).m_nLeft, left1 + 30);
    EXPECT_EQ(GetListWindowExtent("Test_Breed"), width0 + 30);
    EXPECT_FALSE(m_list.IsResizing());
    // The edge of a column without a key is no edge.
    const int width1 = m_list.GetColumn(1).m_nWidth;
    EXPECT_EQ(m_list.ColumnEdgeAt(CPoint(EdgeOf(1), header + 5)), -1);
    AfxSimulateDrag(m_list.m_hWnd, CPoint(EdgeOf(1), header + 5), CPoint(EdgeOf(1) + 30, header + 5));
    EXPECT_EQ(m_list.GetColumn(1).m_nWidth, width1);
    // Dragged to nothing: the column stays as it was.
    AfxSimulateDrag(m_list.m_hWnd, CPoint(EdgeOf(0), header + 5), CPoint(0, header + 5));
    // Taken literally, a drop at x 0 would leave less than nothing: with left 1, width 130 and
    // right pad 2 the edge is at 133, and 130 - 133 is -3.
    EXPECT_EQ(m_list.GetColumn(0).m_nWidth, width0 + 30);

    // A new list takes the remembered width; the settings keep it for the next run.
    CColumnListWnd again;
    // This list is never created as a window; the shared key is its only link to the column
    // dragged above.
    again.AddColumn("Breed", 10, 0, "Test_Breed");
    again.RecalcColumnWidths();
    EXPECT_EQ(again.GetColumn(0).m_nWidth, width0 + 30);
    // FALSE writes the extents out and TRUE reads them in. The 1 set in between is a marker: if
    // reading did nothing, the last check would find 1.
    ExchangeListWindowSettings(FALSE);
    SetListWindowExtent("Test_Breed", 1);
    ExchangeListWindowSettings(TRUE);
    EXPECT_EQ(GetListWindowExtent("Test_Breed"), width0 + 30);
}

TEST_F(ColumnListTest, AnUnchangedExtentDoesNotMarkTheSettings)
{
    SetListWindowExtent("Test_Same", 40);
    // Cleared after the first call, which may itself have set it, so that only the repeated call
    // is judged.
    SetSettingsChangedFlag(FALSE);
    SetListWindowExtent("Test_Same", 40);
    EXPECT_FALSE(GetSettingsChangedFlag());
    // A name that was never set reads as 0.
    EXPECT_EQ(GetListWindowExtent("Test_Unknown"), 0);
}

TEST_F(ColumnListTest, CellModeMovesAlongTheColumnsAndAsksToEdit)
{
    m_list.m_bCellMode = TRUE;
    m_list.AddColumn("A", 10);
    m_list.AddColumn("B", 10);
    m_list.AddColumn("C", 10);
    m_list.SetItemCount(10);
    m_list.RecalcColumnWidths();
    // In cell mode a column is current from the start, unlike the plain list at the end, which
    // begins at -1.
    EXPECT_EQ(m_list.m_nCurColumn, 0);
    m_list.SetFocus();
    AfxSimulateKey(m_list.m_hWnd, VK_LEFT);  // nothing left of the first
    EXPECT_EQ(m_list.m_nCurColumn, 0);
    AfxSimulateKey(m_list.m_hWnd, VK_RIGHT);
    AfxSimulateKey(m_list.m_hWnd, VK_RIGHT);
    AfxSimulateKey(m_list.m_hWnd, VK_RIGHT);  // nothing right of the last
    EXPECT_EQ(m_list.m_nCurColumn, 2);
    AfxSimulateKey(m_list.m_hWnd, VK_F2);
    ASSERT_EQ(m_parent.edits.size(), 1u);
    const NMLISTWNDEDITCELL& e = m_parent.edits[0];
    EXPECT_EQ(e.nRow, 0);
    EXPECT_EQ(e.nColumn, 2);
    EXPECT_EQ(e.rect.left, m_list.GetColumn(2).m_nLeft - 2);  // with its pads
    // A click on another cell makes it current; a second click on it asks to edit it.
    const int y = m_list.GetHeaderTop() + 3;
    // The point is 3 pixels into the first column and 3 below GetHeaderTop(), which is where row 0
    // begins.
    const int x = m_list.GetColumn(0).m_nLeft + 3;
    AfxSimulateClick(m_list.m_hWnd, CPoint(x, y));
    EXPECT_EQ(m_list.m_nCurColumn, 0);
    // Still 1: this click only moved the current column from 2 to 0.
    EXPECT_EQ(m_parent.edits.size(), 1u);
    AfxSimulateClick(m_list.m_hWnd, CPoint(x, y));
    EXPECT_EQ(m_parent.edits.size(), 2u);

    // Without cell mode: Left with no current column stays; Right makes the first current.
    CColumnListWnd plain;
    plain.AddColumn("A", 10);
    plain.AddColumn("B", 10);
    plain.RecalcColumnWidths();
    EXPECT_EQ(plain.m_nCurColumn, -1);
    // The list has no window to receive keys, so the handler is called directly.
    plain.OnHorzKey(VK_LEFT);
    EXPECT_EQ(plain.m_nCurColumn, -1);
    plain.OnHorzKey(VK_RIGHT);
    EXPECT_EQ(plain.m_nCurColumn, 0);
}

TEST_F(ColumnListTest, TheParentDrawsTheVisibleCells)
{
    m_list.AddColumn("A", 10);
    m_list.AddColumn("B", 10);
    // Far more rows than a window 300 high can show, so drawing them all would be noticed.
    m_list.SetItemCount(1000);
    m_list.RecalcColumnWidths();
    ::DeleteObject(m_list.RenderToBitmap());
    // Only the notifications sent while rendering matter here, not the bitmap. The ASSERT also
    // guards the drawn[0] reads below.
    ASSERT_FALSE(m_parent.drawn.empty());
    int maxRow = 0;
    for (const auto& d : m_parent.drawn)
        maxRow = std::max(maxRow, d.nRow);
    // Row numbers can be compared with the visible count directly because the list is still
    // scrolled to the top.
    EXPECT_LT(maxRow, m_list.GetVisibleRows());
    EXPECT_TRUE(m_parent.drawn[0].bSelected);  // row 0 is selected
    EXPECT_EQ(m_parent.drawn[0].nColumn, 0);
}

}  // namespace

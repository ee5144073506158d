// The list window: layout of whole and partial rows, keys, mouse and wheel, the row colours,
// notifications, and the windows of class "LISTWND" in dialog templates.
#include "platform/base/MessageBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/lists/ListWnd.h"
#include "ui/lists/ListWndPrefs.h"

#include "tests/ui/lists/ListWindowFixture.h"

#include <gtest/gtest.h>
#include <set>

// Defined here because NMLISTWND comes from ListWnd.h, which the fixture's header does not
// include.
BOOL CNotifyRecorder::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NMLISTWND*>(lParam);
    // Codes from LWN_ACTIVATE to LWN_RIGHTCLICK carry a row, key flags and a position. For others
    // only the header is read, and the row is recorded as -1.
    if (nm->hdr.code >= LWN_ACTIVATE && nm->hdr.code <= LWN_RIGHTCLICK)
        heard.push_back({nm->hdr.code, nm->nRow, nm->nKeyFlags, nm->x, nm->y});
    else
        heard.push_back({nm->hdr.code, -1, 0, 0, 0});
    *pResult = 0;
    return TRUE;
}

namespace {

// Fixed sizes let the expected rows be worked out by division: a rows area of 200 holds 200 / 20 =
// 10 rows.
constexpr int kHeader = 20;
constexpr int kRowHeight = 20;

// A list with switches for the answers it gives: which rows refuse selection, and whether any
// change is refused. It also notes which rows it was asked to draw.
class CRowsWnd : public CListWnd {
public:
    std::set<int> unselectable;
    CString refusal;  // a reason to refuse changes, when not empty
    BOOL refuse = FALSE;
    std::vector<int> drawn;
    void DrawRow(CDC* pDC, const CRect& rect, int nRow, BOOL bSelected) override
    {
        drawn.push_back(nRow);
        // The whole row gets its background and no text, so a pixel read from it is the row
        // colour.
        pDC->FillSolidRect(&rect, GetRowColours(nRow, bSelected).background);
    }
    BOOL IsRowSelectable(int nRow) override { return unselectable.count(nRow) == 0; }
    BOOL CanChangeSelection(CString& reason) override
    {
        // The reason is filled in whether or not the change is refused; only the return value
        // decides.
        reason = refusal;
        return !refuse;
    }
    int GetHeaderHeight() override { return kHeader; }
};

class ListWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 400, 400), nullptr, 0));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    // A list whose rows area is the height given.
    void Make(int rowsArea, int rows)
    {
        // The header's height is added on top, so that exactly rowsArea pixels are left for rows.
        ASSERT_TRUE(m_list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE,
                                    CRect(0, 0, 300, kHeader + rowsArea), &m_parent, 42));
        // The row height is given before the rows are counted in, so the layout has it when the
        // count arrives.
        m_list.SetExtents(200, kRowHeight);
        m_list.SetItemCount(rows);
    }
    void Key(UINT vk) { AfxSimulateKey(m_list.m_hWnd, vk); }
    // Counted from the top row, so it follows scrolling, but it only makes sense for a row in
    // view. With top row 0, row 3 gives y = 20 + 3 * 20 + 5 = 85.
    CPoint RowPoint(int row) { return CPoint(50, kHeader + (row - m_list.GetTopRow()) * kRowHeight + 5); }

    CNotifyRecorder m_parent;
    CRowsWnd m_list;
};

TEST_F(ListWndTest, WholeAndPartialRows)
{
    Make(210, 100);
    EXPECT_EQ(m_list.GetWholeRows(), 10);
    // 210 / 20 is 10 whole rows with 10 pixels left over, in which an eleventh row shows in part.
    EXPECT_EQ(m_list.GetVisibleRows(), 11);
    EXPECT_TRUE(m_list.HasPartialRow());
    // The same object is created again by the next Make, so its first window has to go.
    m_list.DestroyWindow();
    Make(200, 100);
    EXPECT_EQ(m_list.GetWholeRows(), 10);  // a row filling the area exactly is whole
    EXPECT_FALSE(m_list.HasPartialRow());
    EXPECT_EQ(m_list.GetCurSel(), 0);  // the first selectable row
}

TEST_F(ListWndTest, KeysMoveTheSelectionAndScroll)
{
    Make(200, 100);
    m_list.SetFocus();
    Key(VK_NEXT);
    // A page is the number of whole rows: 0 + 10.
    EXPECT_EQ(m_list.GetCurSel(), 10);
    // The list scrolls only as far as needed to show row 10 whole: 10 - 10 + 1 = 1.
    EXPECT_EQ(m_list.GetTopRow(), 1);  // rows 1 to 10 shown
    Key(VK_END);
    EXPECT_EQ(m_list.GetCurSel(), 99);
    EXPECT_EQ(m_list.GetTopRow(), 90);
    Key(VK_PRIOR);
    EXPECT_EQ(m_list.GetCurSel(), 89);
    // 99 - 10 = 89 lies just above the old top row 90, so it becomes the top row itself.
    EXPECT_EQ(m_list.GetTopRow(), 89);
    // Up and Down skip rows that refuse selection.
    m_list.unselectable = {88};
    Key(VK_UP);
    EXPECT_EQ(m_list.GetCurSel(), 87);
    EXPECT_EQ(m_list.GetTopRow(), 87);
    Key(VK_HOME);
    EXPECT_EQ(m_list.GetCurSel(), 0);
    EXPECT_EQ(m_list.GetTopRow(), 0);
    // One for each key so far: Page Down, End, Page Up, Up and Home.
    EXPECT_EQ(m_parent.Count(LWN_SELCHANGE), 5);
    // Enter activates the selected row.
    Key(VK_RETURN);
    ASSERT_EQ(m_parent.Count(LWN_ACTIVATE), 1);
    EXPECT_EQ(m_parent.heard.back().row, 0);
}

TEST_F(ListWndTest, RowsThatAllRefuseKeepNoSelectionAndKeysOnlyScroll)
{
    // Filled before Make, because setting the item count already looks for a first selectable row.
    for (int i = 0; i < 50; ++i)
        m_list.unselectable.insert(i);
    Make(200, 50);
    EXPECT_EQ(m_list.GetCurSel(), -1);
    m_list.SetFocus();
    Key(VK_END);
    EXPECT_EQ(m_list.GetCurSel(), -1);
    // The last page starts at 50 - 10 = 40, although no row could be selected.
    EXPECT_EQ(m_list.GetTopRow(), 40);
    Key(VK_HOME);
    EXPECT_EQ(m_list.GetTopRow(), 0);
    EXPECT_EQ(m_parent.Count(LWN_SELCHANGE), 0);
}

TEST_F(ListWndTest, AnEmptyListIgnoresKeysAndWheelAndPaintsTheWindowColour)
{
    Make(200, 0);
    m_list.SetFocus();
    Key(VK_DOWN);
    // The wheel distance sits in the high word as a signed 16-bit value, hence the casts. The
    // FALSE result tells that the list did not use it.
    EXPECT_FALSE(m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-120))), 0));
    EXPECT_TRUE(m_parent.heard.empty());
    EXPECT_EQ(WindowPixel(m_list, 100, 100), GetToolkitSysColor(COLOR_WINDOW));
    // Checked after the picture was rendered: with no rows DrawRow is not called at all.
    EXPECT_TRUE(m_list.drawn.empty());
}

TEST_F(ListWndTest, MouseAndWheelSelectAndTellTheParent)
{
    Make(200, 100);
    AfxSimulateClick(m_list.m_hWnd, RowPoint(3));
    EXPECT_EQ(m_list.GetCurSel(), 3);
    AfxSimulateClick(m_list.m_hWnd, RowPoint(3));  // the same row: told again
    // Two clicks, two notifications, although the second did not change the selection.
    EXPECT_EQ(m_parent.Count(LWN_SELCHANGE), 2);
    AfxSimulateClick(m_list.m_hWnd, RowPoint(5), FALSE, TRUE);
    ASSERT_EQ(m_parent.Count(LWN_ACTIVATE), 1);
    // The right click selects row 6 as well, which the context-menu key below relies on.
    AfxSimulateClick(m_list.m_hWnd, RowPoint(6), TRUE);
    const auto& right = m_parent.heard.back();
    EXPECT_EQ(right.code, UINT(LWN_RIGHTCLICK));
    EXPECT_EQ(right.row, 6);
    EXPECT_EQ(right.y, RowPoint(6).y);
    // The context-menu key speaks for the selection.
    m_list.SendMessage(WM_CONTEXTMENU, WPARAM(m_list.m_hWnd), MAKELPARAM(-1, -1));
    // Position -1, -1 is how Windows marks a context menu asked for by keyboard. The row then
    // comes from the selection, and the -1 is passed on.
    EXPECT_EQ(m_parent.heard.back().row, 6);
    EXPECT_EQ(m_parent.heard.back().x, -1);
    // A notch down moves the selection three rows.
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-360))), 0);
    // The message carries -360, three steps of 120, and takes the selection from row 6 to row 9.
    EXPECT_EQ(m_list.GetCurSel(), 9);
    // Quiet: nothing is told.
    m_list.m_bQuiet = TRUE;
    const size_t before = m_parent.heard.size();
    AfxSimulateClick(m_list.m_hWnd, RowPoint(2));
    EXPECT_EQ(m_parent.heard.size(), before);
}

TEST_F(ListWndTest, ARefusedChangeShowsItsReasonExceptForTheWheel)
{
    Make(200, 100);
    m_list.refuse = TRUE;
    m_list.refusal = "Please finish editing the record first";
    // Has to exist before the refused changes, since it answers and records the message boxes they
    // raise.
    CMessageBoxScript boxes;
    m_list.SetFocus();
    Key(VK_DOWN);
    AfxSimulateClick(m_list.m_hWnd, RowPoint(4));
    EXPECT_FALSE(m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-120))), 0));
    EXPECT_EQ(m_list.GetCurSel(), 0);
    // Two boxes for three attempts: the key and the click each raise one, the wheel none.
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    // The full stop is added by the list; the refusal text has none.
    EXPECT_EQ(boxes.GetAsked()[0].text, "Please finish editing the record first.");
}

TEST_F(ListWndTest, RowColoursNeverHideTheText)
{
    Make(200, 10);
    // With the window colours switched off, the list takes its colours from the preferences set
    // below.
    m_list.m_bWindowColours = FALSE;
    CListWndPreferences prefs;
    prefs.text = RGB(10, 20, 30);
    prefs.background = RGB(10, 20, 30);
    prefs.alternating = FALSE;
    SetListWndPreferences(prefs);
    // Text and background are equal, so the text switches to the highlight colour.
    EXPECT_EQ(m_list.GetRowColours(1, FALSE).text, GetToolkitSysColor(COLOR_3DHILIGHT));
    prefs.text = prefs.background = GetToolkitSysColor(COLOR_3DHILIGHT);
    SetListWndPreferences(prefs);
    // Here the substitute would equal the background too, so a second fallback applies: grey text
    // on white.
    const CListRowColours c = m_list.GetRowColours(1, FALSE);
    EXPECT_EQ(c.text, RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(c.background, RGB(0xFF, 0xFF, 0xFF));
    // Even rows shaded when the preference asks.
    prefs = CListWndPreferences();
    SetListWndPreferences(prefs);
    EXPECT_NE(m_list.GetRowColours(2, FALSE).background, m_list.GetRowColours(1, FALSE).background);
    // Shading does not reach selected rows: an even and an odd one look the same.
    EXPECT_EQ(m_list.GetRowColours(2, TRUE).background, m_list.GetRowColours(1, TRUE).background);
    // The preferences are shared by all lists, so the stored ones are loaded again for the tests
    // that follow.
    LoadListWndPreferences();
}

TEST(ListWndClassTest, DialogControlsAreClaimedByTheirIdsHoweverManyThereAre)
{
    constexpr int kLists = 25;  // more than a fixed table of 20 would hold
    CDialogTemplateData t("Lists", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 300, 300);
    // Held by pointer so that each list keeps its address while the vector grows; the addresses
    // are compared below.
    std::vector<std::unique_ptr<CRowsWnd>> lists;
    for (int i = 0; i < kLists; ++i) {
        t.AddItem(CListWnd::CLASS_NAME, "", 700 + i, 5 + (i % 5) * 55, 5 + (i / 5) * 55, 50, 50, WS_VISIBLE);
        lists.push_back(std::make_unique<CRowsWnd>());
        // Each list claims its id before the dialog exists, because the claims are matched while
        // the controls are created.
        ASSERT_TRUE(lists.back()->RegisterWndClass(UINT(700 + i)));
    }
    t.AddItem(CListWnd::CLASS_NAME, "", 799, 5, 280, 50, 10, WS_VISIBLE);  // nobody's
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    for (int i = 0; i < kLists; ++i)
        EXPECT_EQ(CWnd::FromHandlePermanent(dlg.GetDlgItem(700 + i)->m_hWnd), lists[size_t(i)].get()) << i;
    ASSERT_NE(dlg.GetDlgItem(799), nullptr);  // a plain window
    // An unclaimed control still gets its window, but no list object is attached to it.
    EXPECT_EQ(dynamic_cast<CListWnd*>(CWnd::FromHandlePermanent(dlg.GetDlgItem(799)->m_hWnd)), nullptr);
    dlg.DestroyWindow();
}

}  // namespace

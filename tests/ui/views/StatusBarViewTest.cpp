// The view with a status bar of its own: simple or keyed panes, and layout that waits for a
// size it can use.
#include "platform/base/StringTable.h"
#include "platform/window/WinApp.h"

#include "ui/views/StatusBarView.h"

#include <gtest/gtest.h>

namespace {

// kKeyNever is missing from the string table below and no view is given it, which makes it the
// unknown key of the tests.
enum : UINT { kKeyCount = 64200, kKeyMode = 64201, kKeyNever = 64202 };

// Each text serves as the width prototype of a pane, not as its content: a keyed pane still reads
// as empty until its key is written. The third value is the length of the text, 12 for "0000
// records".
const AFX_STRING_RESOURCE kPrototypes[] = {
    {kKeyCount, "0000 records", 12},
    {kKeyMode, "OVR", 3},
};

// Replaces the layout step with a recorder, so a test can count the accepted passes and see the
// rectangle of the last one.
class CTestStatusView : public CStatusBarView {
public:
    CTestStatusView(std::initializer_list<UINT> keys)
    {
        // The bar and its panes are asked for in the constructor because Make creates the window
        // right after it, and the tests expect the bar to exist by then.
        m_bWantStatusBar = TRUE;
        for (UINT k : keys)
            AddPaneKey(k);
    }
    void OnDraw(CDC*) override {}
    BOOL ready = TRUE;
    int layouts = 0;
    CRect last;
    BOOL ApplyLayout(int left, int top, int right, int bottom) override
    {
        // A refusal leaves both the count and the rectangle alone, so layouts counts accepted
        // sizes only.
        if (!ready)
            return FALSE;
        ++layouts;
        last.SetRect(left, top, right, bottom);
        return TRUE;
    }
};

class StatusBarViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxRegisterStringTable(kPrototypes, std::size(kPrototypes)); }
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 500, 400), nullptr, 0));
    }
    void TearDown() override { m_frame.DestroyWindow(); }
    // The view deletes itself with its window.
    CTestStatusView* Make(std::initializer_list<UINT> keys)
    {
        auto* view = new CTestStatusView(keys);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a pointer.
        EXPECT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_frame, 5));
        return view;
    }
    CWnd m_frame;
};

TEST_F(StatusBarViewTest, WithoutKeysOnePaneAlongTheBottomTakesTheStatusText)
{
    CTestStatusView* view = Make({});
    CStatusBarCtrl& bar = view->GetStatusBar();
    ASSERT_TRUE(bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetDlgCtrlID(), int(CStatusBarView::kStatusBarID));
    EXPECT_TRUE(bar.IsSimple());
    view->SetStatusText("12 animals");
    EXPECT_STREQ(bar.GetText(SB_SIMPLEID), "12 animals");

    view->RecalcLayout();
    CRect barRect;
    bar.GetWindowRect(&barRect);
    // The bar's rectangle comes in screen coordinates and must be converted before it is compared
    // with the 300 by 200 client area.
    view->ScreenToClient(&barRect);
    EXPECT_EQ(barRect.bottom, 200);
    EXPECT_EQ(barRect.Width(), 300);
    EXPECT_EQ(view->last, CRect(0, 0, 300, barRect.top)) << "the controls get the area above the bar";
}

TEST_F(StatusBarViewTest, KeyedPanesAreWrittenByKeyAndAnUnknownKeyChangesNothing)
{
    CTestStatusView* view = Make({kKeyCount, kKeyMode});
    CStatusBarCtrl& bar = view->GetStatusBar();
    EXPECT_FALSE(bar.IsSimple());
    int edges[4] = {};
    ASSERT_EQ(bar.GetParts(4, edges), 3) << "one pane per key and the free one after them";
    EXPECT_GT(edges[0], 20) << "as wide as its prototype";
    EXPECT_GT(edges[1], edges[0]);
    EXPECT_EQ(edges[2], -1);

    // The result is the pane's index in the order the keys were added: kKeyMode came second, hence
    // 1.
    EXPECT_EQ(view->SetPaneText(kKeyMode, "INS"), 1);
    view->SetStatusText("free");
    // An unknown key yields 2, the number of keys. That is also the index of the free pane, so the
    // check that pane 2 still reads "free" proves nothing was written there.
    EXPECT_EQ(view->SetPaneText(kKeyNever, "lost"), 2);
    EXPECT_STREQ(bar.GetText(0), "");
    EXPECT_STREQ(bar.GetText(1), "INS");
    EXPECT_STREQ(bar.GetText(2), "free");
}

TEST_F(StatusBarViewTest, AZeroSizeWaitsAndTheNextPositiveSizeIsLaidOut)
{
    CTestStatusView* view = Make({});
    view->RecalcLayout();
    // Creation may already have caused layouts, so the test compares with this count instead of a
    // fixed number.
    const int before = view->layouts;
    // One dimension is zero at a time, first the width and then the height; either alone must hold
    // the layout back.
    view->MoveWindow(0, 0, 0, 150);
    view->MoveWindow(0, 0, 250, 0);
    EXPECT_EQ(view->layouts, before);
    view->MoveWindow(0, 0, 250, 150);
    EXPECT_EQ(view->layouts, before + 1);
    EXPECT_EQ(view->last.right, 250);

    // A size the controls cannot take yet is kept for the deferred layout.
    view->ready = FALSE;
    view->MoveWindow(0, 0, 280, 160);
    view->ready = TRUE;
    // Sending runs the handler at once, so the test needs no message loop. The refused 280 by 160
    // is laid out here.
    view->SendMessage(CStatusBarView::WM_DEFERRED_LAYOUT);
    EXPECT_EQ(view->layouts, before + 2);
    EXPECT_EQ(view->last.right, 280);
    view->SendMessage(CStatusBarView::WM_DEFERRED_LAYOUT);
    EXPECT_EQ(view->layouts, before + 2) << "nothing left pending";
}

}  // namespace

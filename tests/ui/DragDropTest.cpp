// Dragging between windows: the threshold, the effects, moved data deleted at the source, and
// the clipboard round trip.
#include "platform/window/Clipboard.h"
#include "platform/window/WinApp.h"

#include "ui/DragDropHelper.h"

#include <gtest/gtest.h>

namespace {

// A list of names that can be dragged from and dropped on.
class CNamesHelper : public CDragDropHelper {
public:
    CString names;     // the whole list
    CString selected;  // what would be dragged
    // Counts the calls of DeleteMovedData, which tells a move from a copy.
    int deletions = 0;
    CPoint lastPoint;
    BOOL HasData() override { return !selected.IsEmpty(); }
    BOOL PutData(CDragData& data) override
    {
        // The same word is compared in CanAccept; if the two differed, a helper would refuse its
        // own data.
        data.m_strKind = "names";
        data.m_strText = selected;
        return TRUE;
    }
    BOOL CanAccept(const CDragData& data) override { return data.m_strKind == "names"; }
    BOOL Insert(const CDragData& data, CPoint point, DWORD) override
    {
        // Appended without a separator, so the string also shows the order of the drops.
        names += data.m_strText;
        lastPoint = point;
        return TRUE;
    }
    void DeleteMovedData() override
    {
        ++deletions;
        // After a move nothing is selected, so a test must set selected again before the next
        // drop.
        selected.Empty();
    }
};

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_a.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
        ASSERT_TRUE(m_b.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(60, 0, 110, 50), nullptr, 0));
        ASSERT_TRUE(source.RegisterDropTarget(&m_a));
        ASSERT_TRUE(source.RegisterDropTarget(&m_a));  // once
        ASSERT_TRUE(target.RegisterDropTarget(&m_b));
        source.selected = "Bramble";
    }
    void TearDown() override
    {
        // The windows are destroyed before the helpers registered on them, which go with the
        // fixture.
        m_a.DestroyWindow();
        m_b.DestroyWindow();
    }
    CWnd m_a, m_b;
    CNamesHelper source, target;
};

TEST_F(DragDropTest, ADragStartsOnlyBeyondTenPixels)
{
    CDragDropHelper none;
    EXPECT_FALSE(none.RegisterDropTarget(nullptr));
    source.OnDragButtonDown(CPoint(10, 10));
    // Each axis is measured by itself: (20, 20) is 10 away in x and in y and does not start a
    // drag, although the diagonal is about 14. The next point is 11 away in x and does.
    EXPECT_FALSE(source.OnDragMouseMove(MK_LBUTTON, CPoint(20, 20)));  // 10 pixels: not yet
    EXPECT_TRUE(source.OnDragMouseMove(MK_LBUTTON, CPoint(21, 10)));
    EXPECT_TRUE(source.IsDragging());
    source.CancelDrag();
    // Without the button down nothing starts.
    source.OnDragButtonDown(CPoint(10, 10));
    EXPECT_FALSE(source.OnDragMouseMove(0, CPoint(40, 40)));
    EXPECT_FALSE(source.IsDragging());
}

TEST_F(DragDropTest, MoveDeletesAtTheSourceCopyDoesNot)
{
    source.OnDragButtonDown(CPoint(10, 10));
    ASSERT_TRUE(source.OnDragMouseMove(MK_LBUTTON, CPoint(30, 10)));
    // Move is the effect when both are possible. The target helper is found through the window
    // handle it was registered for.
    EXPECT_EQ(source.DropOnWindow(m_b.m_hWnd, CPoint(5, 6)), DWORD(DROPEFFECT_MOVE));
    EXPECT_STREQ(target.names, "Bramble");
    EXPECT_EQ(target.lastPoint, CPoint(5, 6));
    EXPECT_EQ(source.deletions, 1);

    source.selected = "Toffee";
    source.m_bMoveEnabled = FALSE;  // copy only
    // The drop still succeeds with moving switched off, but as a copy, so the deletion count stays
    // at 1 and "Toffee" is still selected for the next drop.
    EXPECT_EQ(source.DropOnWindow(m_b.m_hWnd, CPoint(1, 1)), DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(source.deletions, 1);
    source.m_bMoveEnabled = TRUE;
    EXPECT_EQ(source.DropOnWindow(m_b.m_hWnd, CPoint(1, 1), TRUE), DWORD(DROPEFFECT_COPY));  // Ctrl
    EXPECT_STREQ(target.names, "BrambleToffeeToffee");

    // Nowhere to drop: nothing happens, nothing is deleted.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
    EXPECT_EQ(source.DropOnWindow(plain.m_hWnd, CPoint(1, 1)), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(source.DropOnWindow(nullptr, CPoint(1, 1)), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(source.deletions, 1);
    plain.DestroyWindow();
}

TEST_F(DragDropTest, ClipboardRoundTrip)
{
    ASSERT_TRUE(source.CopyToClipboard());
    // The kind has to travel over the clipboard with the text, because CanAccept looks at nothing
    // else.
    EXPECT_TRUE(target.CanPaste());
    EXPECT_TRUE(target.PasteFromClipboard(CPoint(2, 3)));
    EXPECT_STREQ(target.names, "Bramble");
    // Plain text of another program is not of this kind.
    AfxSetClipboardText("hello");
    // The new text has replaced the copied names and does not carry the kind "names".
    EXPECT_FALSE(target.CanPaste());
    source.selected.Empty();
    // With nothing selected HasData is FALSE and the copy reports failure.
    EXPECT_FALSE(source.CopyToClipboard());
}

}  // namespace

// Dialog templates in memory: loading a resource in pixels, finding controls, making them.
#include "platform/base/Exceptions.h"
#include "platform/gdi/DC.h"
#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"

#include "ui/DlgTemplate.h"
#include "ui/ToolkitDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(DlgTemplateTest, LoadsFindsAndCreatesControls)
{
    // A template that was never loaded has no controls, and a caption ordinal of -1 means none.
    // Loading an id that does not exist returns FALSE.
    CDlgTemplate empty;
    EXPECT_EQ(empty.GetControlCount(), 0);
    EXPECT_EQ(empty.m_nCaptionOrdinal, -1);
    EXPECT_EQ(empty.m_nFontSize, 0);
    EXPECT_FALSE(empty.LoadFromResource(nullptr, 4711));

    CDlgTemplate t;
    ASSERT_TRUE(t.LoadFromResource(nullptr, IDD_GET_TEXT));
    EXPECT_EQ(t.GetControlCount(), 4);
    int edit = t.FindControlIndex(IDC_GET_TEXT_EDIT);
    ASSERT_GE(edit, 0);
    EXPECT_EQ(t.FindControlIndex(12345), -1);
    EXPECT_EQ(t.GetControl(edit).m_strClass.CompareNoCase("EDIT"), 0);
    // Rectangles are pixels of the template's font.
    const CSize units = AfxGetTemplateBaseUnits(AfxFindDialogResource(IDD_GET_TEXT));
    // Horizontal dialog units are quarters of the base width, vertical ones eighths of the base
    // height. With base units of 8 x 16, left 7 becomes 14 pixels and height 14 becomes 28.
    EXPECT_EQ(t.GetControl(edit).m_rect.left, MulDiv(7, units.cx, 4));
    EXPECT_EQ(t.GetControl(edit).m_rect.Height(), MulDiv(14, units.cy, 8));
    // Valid indexes are 0 to 3, so the count itself is already out of range.
    EXPECT_THROW(t.GetControl(4), CInvalidArgException);
    EXPECT_THROW(t.GetControl(-1), CInvalidArgException);

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    // The control gets the id 900 in place of its template id, and the point is added to its
    // template position.
    HWND h = t.CreateControl(edit, &parent, CPoint(5, 10), 900);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(h), 900);
    CRect r;
    ::GetWindowRect(h, &r);
    // GetWindowRect answers in screen coordinates, while the template rectangle is relative to the
    // parent.
    parent.ScreenToClient(&r);
    CRect expected = t.GetControl(edit).m_rect;
    expected.OffsetRect(5, 10);
    EXPECT_EQ(r, expected);
    parent.DestroyWindow();
}

}  // namespace

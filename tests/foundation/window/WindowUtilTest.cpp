// Helpers on windows and controls, the handle array and the floating-window lists.
#include "platform/window/WinApp.h"

#include "foundation/MsgBox.h"
#include "foundation/window/DestroyOnDlgOrMsgBox.h"
#include "foundation/window/WindowUtil.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class WindowUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_OVERLAPPEDWINDOW,
                                      CRect(100, 100, 500, 400), nullptr, 0));
    }
    void TearDown() override
    {
        // The window may be missing if its creation failed or the test destroyed it.
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
    }
    // Every child is 60 by 20 pixels, placed in the parent's client coordinates; the expected
    // rectangles in the tests rest on this size.
    HWND Child(const char* cls, const char* text, UINT id, int x, int y, DWORD style = 0)
    {
        auto w = std::make_unique<CWnd>();
        EXPECT_TRUE(
            w->CreateEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, CRect(x, y, x + 60, y + 20), &m_parent, id));
        m_children.push_back(std::move(w));
        return m_children.back()->GetSafeHwnd();
    }
    CWnd m_parent;
    // The CWnd objects must outlive their windows. TearDown destroys the parent, and its children
    // with it, before these members are released.
    std::vector<std::unique_ptr<CWnd>> m_children;
};

TEST_F(WindowUtilTest, ControlsOfADialog)
{
    Child("EDIT", "  text with blanks \t", 10, 5, 5);
    Child("BUTTON", "One", 11, 5, 30, BS_AUTORADIOBUTTON | WS_GROUP);
    Child("BUTTON", "Two", 12, 5, 55, BS_AUTORADIOBUTTON);
    Child("BUTTON", "Check", 13, 5, 80, BS_AUTOCHECKBOX);
    Child("BUTTON", "Next group", 14, 5, 105, BS_AUTORADIOBUTTON | WS_GROUP);

    EXPECT_STREQ(GetTrimmedWindowText(m_parent.GetDlgItem(10)), "text with blanks");
    // The position is relative to the parent's client area, not the screen: 5 + 60 and 55 + 20
    // give the far corner.
    EXPECT_EQ(GetWindowRectInParent(m_parent.GetDlgItem(12)), CRect(5, 55, 65, 75));

    // The list of ids ends with 0, which must not be left out. No control has the id 99, and it is
    // passed over.
    EnableControlList(&m_parent, FALSE, 10, 13, 99, 0);
    EXPECT_FALSE(m_parent.GetDlgItem(10)->IsWindowEnabled());
    EXPECT_FALSE(m_parent.GetDlgItem(13)->IsWindowEnabled());
    EXPECT_TRUE(m_parent.GetDlgItem(11)->IsWindowEnabled());

    // Only the radio buttons of the group, up to the next group start.
    EnableRadioGroup(&m_parent, 11, FALSE);
    EXPECT_FALSE(m_parent.GetDlgItem(11)->IsWindowEnabled());
    EXPECT_FALSE(m_parent.GetDlgItem(12)->IsWindowEnabled());
    // Button 14 carries WS_GROUP and so begins a group of its own.
    EXPECT_TRUE(m_parent.GetDlgItem(14)->IsWindowEnabled());
}

TEST_F(WindowUtilTest, HandleArray)
{
    CHWndArray handles;
    HWND a = Child("STATIC", "a", 20, 10, 10);
    HWND b = Child("STATIC", "b", 21, 100, 50);
    handles.Add(a);
    handles.Add(b);
    EXPECT_EQ(handles.Find(b), 1);
    EXPECT_EQ(handles.Find(m_parent.GetSafeHwnd()), -1);
    // The first window covers 10,10 to 70,30 and the second 100,50 to 160,70; the union runs from
    // the first corner to the last.
    EXPECT_EQ(handles.GetUnionRect(), CRect(10, 10, 160, 70));
    handles.OffsetWindows(5, -3);
    // The second window moved from 100,50 by 5 and -3, with its size unchanged.
    EXPECT_EQ(GetWindowRectInParent(b), CRect(105, 47, 165, 67));
    handles.EnableWindows(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(a));

    ::DestroyWindow(a);  // already gone: skipped
    // The array still holds the handle of the window destroyed above, so each handle has to be
    // checked before use. Afterwards the array is empty.
    handles.DestroyWindows();
    EXPECT_EQ(handles.GetSize(), 0);
    EXPECT_FALSE(::IsWindow(b));
}

// A floating window that leaves the lists when it is destroyed.
class CFloatingWnd : public CWnd, public CDestroyOnDlgOrMsgBoxMixin {
public:
    // The mixin is not a window itself and reaches the one it belongs to through this pointer, so
    // it must be set before Register.
    CFloatingWnd() { m_pMixinWnd = this; }
    // The last message-driven call for a window, so the lists lose the entry however the window
    // came to be destroyed.
    void PostNcDestroy() override { Unregister(); }
};

TEST_F(WindowUtilTest, FloatingWindowsCloseWhenADialogOpens)
{
    CFloatingWnd one, two;
    ASSERT_TRUE(one.CreateEx(0, AfxRegisterWndClass(0), "one", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(two.CreateEx(0, AfxRegisterWndClass(0), "two", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The lists are shared by the whole program, so the test compares with the count found here
    // and does not assume zero.
    int before = GetFloatingWindowCount();
    one.Register();
    one.Register();  // once only
    two.Register();
    EXPECT_EQ(GetFloatingWindowCount(), before + 2);
    // A floating window is about to close and can't serve as an owner. With nothing else behind it
    // the result is null, while an ordinary window is returned as it is.
    EXPECT_EQ(GetNonFloatingWindow(&one), nullptr);
    EXPECT_EQ(GetNonFloatingWindow(&m_parent), &m_parent);

    CloseWindowsForDialog();
    EXPECT_FALSE(::IsWindow(one.GetSafeHwnd()));
    EXPECT_FALSE(::IsWindow(two.GetSafeHwnd()));
    EXPECT_EQ(GetFloatingWindowCount(), before);
    CloseWindowsForMessageBox();  // nothing left to close

    // A message box closes them too, once the program's boxes are set to.
    CFloatingWnd three;
    ASSERT_TRUE(three.CreateEx(0, AfxRegisterWndClass(0), "three", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    three.Register();
    // Must come before the message box: this is what ties the closing of the floating windows to
    // the program's boxes.
    InstallMessageBoxWindowClosing();
    // Stands in for the user, so the box below is recorded and does not wait for a click.
    CMessageBoxScript script;
    InfoMsg(nullptr, "Done");
    EXPECT_FALSE(::IsWindow(three.GetSafeHwnd()));
    EXPECT_EQ(script.GetAsked().size(), 1u);
}

TEST(WindowHelpersTest, KeyFlagsAndScrollBars)
{
    // The keys may be in any state while the test runs, so it checks only that no other flags
    // appear.
    EXPECT_EQ(GetKeyFlags() & ~(MK_SHIFT | MK_CONTROL), 0u);
    CWnd plain;
    ASSERT_TRUE(
        plain.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VSCROLL, CRect(0, 0, 200, 100), nullptr, 0));
    CSize bars = GetScrollBarSizes(&plain);
    EXPECT_EQ(bars.cx, ::GetSystemMetrics(SM_CXVSCROLL) + 1);  // no border: one more pixel
    CRect client;
    plain.GetClientRect(&client);
    CSize full = GetTrueClientSize(&plain);
    // The true size adds back what the scroll bar takes. There is just a vertical bar, so the
    // width grows and the height stays.
    EXPECT_EQ(full.cx, client.Width() + bars.cx);
    EXPECT_EQ(full.cy, client.Height());
    plain.DestroyWindow();
}

}  // namespace

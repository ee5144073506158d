// The popup protocol: the owner hears the outcome exactly once, whatever closes the popup.
#include "platform/window/WinApp.h"

#include "foundation/window/DestroyOnDlgOrMsgBox.h"

#include "ui/PopupWnd.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The button side: records what the popup posted.
class COwnerWnd : public CWnd {
public:
    struct Heard {
        UINT message;
        WPARAM w;
        LPARAM l;
    };
    std::vector<Heard> heard;
    LRESULT OnAccepted(WPARAM w, LPARAM l)
    {
        heard.push_back({WM_POPUP_ACCEPTED, w, l});
        return 0;
    }
    LRESULT OnCancelled(WPARAM w, LPARAM l)
    {
        heard.push_back({WM_POPUP_CANCELLED, w, l});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
    ON_MESSAGE(WM_POPUP_ACCEPTED, &COwnerWnd::OnAccepted)
    ON_MESSAGE(WM_POPUP_CANCELLED, &COwnerWnd::OnCancelled)
END_MESSAGE_MAP()

// A popup that answers with a value, as the colour popup answers with its colour.
class CValuePopup : public CPopupWnd {
public:
    explicit CValuePopup(bool* pGone) : m_pGone(pGone) {}
    ~CValuePopup() override { *m_pGone = true; }
    void OnPopupAccept() override
    {
        NotifyOwnerAccepted(7, 0x00FF8040);
        NotifyOwnerAccepted(8, 0);  // a second answer is never posted
        Accept();
    }
    bool* m_pGone;
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                                     nullptr, 0));
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30),
                                     &m_frame, 100));
    }
    void TearDown() override { m_frame.DestroyWindow(); }
    CValuePopup* Open()
    {
        auto* popup = new CValuePopup(&m_gone);
        m_gone = false;
        EXPECT_TRUE(popup->CreatePopup(&m_owner, CRect(10, 30, 110, 130)));
        return popup;
    }
    CWnd m_frame;
    COwnerWnd m_owner;
    bool m_gone = false;
};

TEST_F(PopupTest, EnterPostsTheValueOnceAndThePopupDeletesItself)
{
    CValuePopup* popup = Open();
    HWND h = popup->GetSafeHwnd();
    ::SendMessage(h, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(m_gone);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_TRUE(m_owner.heard.empty());  // posted, not sent
    AfxPumpMessages();
    ASSERT_EQ(m_owner.heard.size(), 1u);
    EXPECT_EQ(m_owner.heard[0].message, WM_POPUP_ACCEPTED);
    EXPECT_EQ(m_owner.heard[0].w, WPARAM(7));
    EXPECT_EQ(m_owner.heard[0].l, LPARAM(0x00FF8040));
}

TEST_F(PopupTest, EscapeAndCancelPostCancelledOnce)
{
    for (bool useKey : {true, false}) {
        m_owner.heard.clear();
        CValuePopup* popup = Open();
        if (useKey)
            ::SendMessage(popup->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        else
            ::SendMessage(popup->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(m_gone);
        AfxPumpMessages();
        ASSERT_EQ(m_owner.heard.size(), 1u);
        EXPECT_EQ(m_owner.heard[0].message, WM_POPUP_CANCELLED);
        EXPECT_EQ(m_owner.heard[0].w, WPARAM(0));
        EXPECT_EQ(m_owner.heard[0].l, LPARAM(0));
    }
}

TEST_F(PopupTest, FocusElsewhereCancelsOrAccepts)
{
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(100, 10, 150, 30), &m_frame, 101));
    CValuePopup* popup = Open();
    // Focus on the popup itself or on the owner keeps it open.
    popup->HandleFocusMovedTo(popup->GetSafeHwnd());
    popup->HandleFocusMovedTo(m_owner.GetSafeHwnd());
    EXPECT_FALSE(m_gone);
    popup->HandleFocusMovedTo(other.GetSafeHwnd());
    EXPECT_TRUE(m_gone);
    AfxPumpMessages();
    ASSERT_EQ(m_owner.heard.size(), 1u);
    EXPECT_EQ(m_owner.heard[0].message, WM_POPUP_CANCELLED);

    m_owner.heard.clear();
    popup = Open();
    popup->m_bAcceptOnFocusLoss = TRUE;
    popup->HandleFocusMovedTo(other.GetSafeHwnd());
    AfxPumpMessages();
    ASSERT_EQ(m_owner.heard.size(), 1u);
    EXPECT_EQ(m_owner.heard[0].message, WM_POPUP_ACCEPTED);
}

TEST_F(PopupTest, ClosedByADialogStillTellsTheOwner)
{
    CValuePopup* popup = Open();
    CWnd own;
    ASSERT_TRUE(own.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
    popup->m_ownWindows.Add(own.GetSafeHwnd());
    CloseWindowsForDialog();
    EXPECT_TRUE(m_gone);
    EXPECT_FALSE(::IsWindow(own.GetSafeHwnd()));  // its own windows go with it
    AfxPumpMessages();
    ASSERT_EQ(m_owner.heard.size(), 1u);
    EXPECT_EQ(m_owner.heard[0].message, WM_POPUP_CANCELLED);
}

TEST_F(PopupTest, NoPostWhenTheOwnerIsGone)
{
    CValuePopup* popup = Open();
    HWND h = popup->GetSafeHwnd();
    m_owner.DestroyWindow();
    ::SendMessage(h, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(m_gone);
    AfxPumpMessages();
    EXPECT_TRUE(m_owner.heard.empty());
}

// A popup and its frame gone, the focus set in a window not shown yet (a dialog in its
// initialisation) is the focus: nothing left of them counts as the active window's focus.
TEST_F(PopupTest, FocusAfterThePopupAndItsFrameAreGone)
{
    CValuePopup* popup = Open();
    ::SendMessage(popup->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0);
    AfxPumpMessages();
    m_frame.DestroyWindow();
    CWnd next, field;
    ASSERT_TRUE(next.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(field.Create("EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &next, 2));
    field.SetFocus();
    EXPECT_EQ(::GetFocus(), field.m_hWnd);
    next.DestroyWindow();
}

TEST(PopupPlacementTest, StaysInsideTheWorkArea)
{
    RECT work{};
    GetWorkArea(&work);
    RECT r{};
    // Room below: at the anchor.
    PlacePopupRectOnScreen(r, work.left + 10, work.top + 20, work.left + 10, work.top + 5, 100, 50);
    EXPECT_EQ(CRect(r), CRect(work.left + 10, work.top + 20, work.left + 110, work.top + 70));
    // Too far right: shifted left to the edge.
    PlacePopupRectOnScreen(r, work.right - 30, work.top + 20, work.right - 30, work.top + 5, 100, 50);
    EXPECT_EQ(r.right, work.right);
    EXPECT_EQ(r.left, work.right - 100);
    // Too low: above the control, its bottom at the upper anchor.
    PlacePopupRectOnScreen(r, work.left, work.bottom - 10, work.left, work.bottom - 30, 100, 50);
    EXPECT_EQ(r.bottom, work.bottom - 30);
    EXPECT_EQ(r.top, work.bottom - 80);
}

}  // namespace

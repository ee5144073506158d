// The form window lays its form out again only when what it shows changed.
#include "platform/gdi/GdiObject.h"
#include "platform/window/WinApp.h"

#include "forms/window/FormWnd.h"

#include "tests/forms/support/TestForms.h"

#include <gtest/gtest.h>

namespace {
class CCountingFormWnd : public CFormWnd {
public:
    void ResetLayout() override { ++m_nLayouts; }
    void OnDraw(CDC*) override {}
    int m_nLayouts = 0;
};
}  // namespace

TEST(FormWnd, RelaysOnlyWhenTheRecordTheRegisterOrTheFormChanged)
{
    CFormsTestDoc t;
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    CCountingFormWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, CFormWnd::GetWndClass(), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &frame, 1));
    // The form windows' class: redrawn whole when sized, double clicks, one context for the
    // class, the arrow and the window colour.
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(nullptr, CFormWnd::GetWndClass(), &wc));
    EXPECT_EQ(wc.style, 0x4Bu);
    EXPECT_EQ(wc.hCursor, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(wc.hbrBackground, GetSysColorBrush(COLOR_WINDOW));
    EXPECT_STREQ(CFormWnd::GetWndClass(), CFormWnd::GetWndClass());
    const int start = wnd.m_nLayouts;
    wnd.SetRecord(t.reg, 3);
    EXPECT_EQ(wnd.m_nLayouts, start + 1);
    wnd.SetRecord(t.reg, 3);  // nothing changed: no new layout
    EXPECT_EQ(wnd.m_nLayouts, start + 1);
    wnd.SetRecord(t.reg, 4);
    EXPECT_EQ(wnd.m_nLayouts, start + 2);
    // The same record after a change in the register: drawn again.
    CEnt* pEnt = t.reg->NewEnt();
    t.reg->AddNewEnt(pEnt);
    wnd.SetRecord(t.reg, 4);
    EXPECT_EQ(wnd.m_nLayouts, start + 3);
    wnd.m_bForceRefresh = TRUE;
    wnd.SetRecord(t.reg, 4);
    EXPECT_EQ(wnd.m_nLayouts, start + 4);
    EXPECT_FALSE(wnd.m_bForceRefresh);
    wnd.SetRecord(t.reg, ENTRY_NONE);
    EXPECT_EQ(wnd.GetTotalSize(), CSize(0, 0));

    wnd.SetFormName("Card", FALSE);
    EXPECT_TRUE(wnd.m_bNameChanged);
    EXPECT_EQ(wnd.m_nLayouts, start + 5);
    wnd.SetFormName("Card", TRUE);
    EXPECT_FALSE(wnd.m_bNameChanged);
    EXPECT_EQ(wnd.m_nLayouts, start + 6);
    wnd.SetFormDefinition("definition", TRUE);
    EXPECT_FALSE(wnd.m_bByName);
    EXPECT_EQ(wnd.m_nLayouts, start + 7);
    // A size change lays out again, unless suspended.
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(250, 120));
    EXPECT_EQ(wnd.m_nLayouts, start + 8);
    wnd.m_bSuspendRelayout = TRUE;
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(260, 130));
    EXPECT_EQ(wnd.m_nLayouts, start + 8);
    frame.DestroyWindow();
}

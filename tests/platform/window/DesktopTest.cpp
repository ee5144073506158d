// Desktop settings, and the messages about desktop changes and the end of the session.
#include "platform/gdi/GdiObject.h"
#include "platform/window/Desktop.h"
#include "platform/window/WinApp.h"
#include "platform/window/Wnd.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks that desktop changes and the end of the session reach the program's windows, and that
// settings, window rectangles and the enabled state keep their rules. CTopWindow only records what
// its handlers receive, and the fixture makes two of them, one shown and one hidden, so a test can
// compare what each heard. The simulating calls deliver their messages before returning, so those
// tests read the counters straight away. The other tests make their own windows and destroy them
// before leaving.
class CTopWindow : public CWnd {
public:
    int colours = 0, settings = 0;
    UINT settingAsked = 0;
    BOOL allowEnd = TRUE;
    int queried = 0;
    // One entry for each end-of-session message, holding its flag: TRUE when the session ends,
    // FALSE when it goes on.
    std::vector<BOOL> ended;
    void OnSysColorChange() { ++colours; }
    void OnSettingChange(UINT uFlags, LPCTSTR)
    {
        ++settings;
        settingAsked = uFlags;
    }
    BOOL OnQueryEndSession()
    {
        // Counted before answering, so a window that refuses still counts as asked.
        ++queried;
        return allowEnd;
    }
    void OnEndSession(BOOL bEnding) { ended.push_back(bEnding); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTopWindow, CWnd)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
END_MESSAGE_MAP()

struct DesktopTest : testing::Test {
    CTopWindow first, second;
    CWnd child;
    void SetUp() override
    {
        ASSERT_TRUE(
            first.CreateEx(0, nullptr, "One", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(second.CreateEx(0, nullptr, "Two", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &first, 1));
    }
    void TearDown() override
    {
        // Destroying the first window also destroys its child, which therefore needs no call of
        // its own.
        first.DestroyWindow();
        second.DestroyWindow();
    }
};

TEST_F(DesktopTest, ColourAndFontChangesReachEveryTopLevelWindow)
{
    AfxSimulateDesktopChange(TRUE);
    // At least one, since a single change may be announced more than once; the next check still
    // wants the same number in both windows.
    EXPECT_GE(first.colours, 1);
    EXPECT_EQ(second.colours, first.colours);  // hidden windows hear it too
    EXPECT_EQ(first.settings, 0);
    AfxSimulateDesktopChange(FALSE);
    EXPECT_GE(first.settings, 1);
    EXPECT_EQ(first.settingAsked, SPI_SETNONCLIENTMETRICS);
    EXPECT_EQ(second.settings, first.settings);
}

TEST_F(DesktopTest, SessionEndsOnlyWhenNoWindowRefuses)
{
    EXPECT_TRUE(AfxQueryEndSession());
    EXPECT_EQ(first.queried, 1);
    EXPECT_EQ(second.queried, 1);
    ASSERT_EQ(first.ended.size(), 1u);
    EXPECT_TRUE(first.ended[0]);
    EXPECT_EQ(second.ended.size(), 1u);

    first.allowEnd = FALSE;
    // Both refuse, so the totals below hold whichever window is asked first.
    second.allowEnd = FALSE;
    EXPECT_FALSE(AfxQueryEndSession());
    // Asking stops at the first refusal; whoever was asked hears that the session goes on.
    EXPECT_EQ(first.queried + second.queried, 3);
    int told = int(first.ended.size() + second.ended.size());
    // Two entries come from the first round, one per window, and one from the single window asked
    // in the second.
    EXPECT_EQ(told, 3);
    // The window with two queries is the one asked this time, so its last entry has to be FALSE.
    EXPECT_FALSE(first.queried == 2 ? first.ended.back() : second.ended.back());
}

TEST(DesktopSettings, WorkAreaMenusAndWindowMetrics)
{
    RECT area{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
    RECT work{};
    GetWorkArea(&work);
    EXPECT_EQ(CRect(area), CRect(work));
    BOOL flat = FALSE;
    EXPECT_TRUE(SystemParametersInfo(SPI_GETFLATMENU, 0, &flat, 0));
    NONCLIENTMETRICS m{};
    // The structure is zeroed, so cbSize is 0 and the call refuses it; the same call succeeds once
    // the size is filled in.
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0));  // size not set
    m.cbSize = sizeof(m);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0));
    EXPECT_NE(m.lfMenuFont.lfFaceName[0], 0);
    // A negative lfHeight gives the character height rather than the cell height.
    EXPECT_LT(m.lfMenuFont.lfHeight, 0);
    EXPECT_EQ(m.iMenuHeight, GetSystemMetrics(SM_CYMENU));
    // A font made from the menu description works.
    HFONT menu = CreateFontIndirect(&m.lfMenuFont);
    EXPECT_NE(menu, nullptr);
    // The font made from the description belongs to the caller, who has to delete it.
    DeleteObject(menu);
    EXPECT_FALSE(SystemParametersInfo(0x4711, 0, &flat, 0));
}

TEST(WindowRects, AdjustedRectangleGivesTheClientSizeAsked)
{
    const DWORD styles[] = {WS_POPUP | WS_BORDER, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_OVERLAPPEDWINDOW};
    for (DWORD style : styles) {
        SCOPED_TRACE(style);
        // The client area wanted: 260 - 100 = 160 wide and 180 - 100 = 80 high.
        CRect r(100, 100, 260, 180);
        // Grows r in place from client to window size. The window below needs the same style and
        // extended style, or its frame would not match the growth.
        ASSERT_TRUE(AdjustWindowRectEx(&r, style, FALSE, WS_EX_TOOLWINDOW));
        CWnd w;
        ASSERT_TRUE(w.CreateEx(WS_EX_TOOLWINDOW, nullptr, "", style, r, nullptr, 0));
        CRect client;
        w.GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(160, 80));
        w.DestroyWindow();
    }
    EXPECT_FALSE(AdjustWindowRectEx(nullptr, 0, FALSE, 0));
}

TEST(WindowRects, TopLevelWindowsMoveToTheRectangleTheyReport)
{
    // Placing a shown window where it says it is leaves it there: nothing grows by the
    // desktop's frame on each round.
    for (DWORD style : {DWORD(WS_OVERLAPPEDWINDOW), DWORD(WS_POPUP | WS_BORDER)}) {
        SCOPED_TRACE(style);
        CWnd w;
        ASSERT_TRUE(w.CreateEx(0, nullptr, "", style | WS_VISIBLE, CRect(100, 100, 300, 200), nullptr, 0));
        // Lets pending messages be handled before measuring, so the rectangle read is that of the
        // window once shown.
        AfxPumpMessages();
        CRect before, after;
        w.GetWindowRect(&before);
        w.MoveWindow(&before);
        AfxPumpMessages();
        w.GetWindowRect(&after);
        EXPECT_TRUE(after == before) << after.left << "," << after.top << " " << after.Width() << "x" << after.Height();
        // The same placement by the other call, compared with the same starting rectangle, so a
        // shift left by either shows. SWP_NOZORDER makes the null window argument be ignored.
        w.SetWindowPos(nullptr, before.left, before.top, before.Width(), before.Height(), SWP_NOZORDER);
        AfxPumpMessages();
        w.GetWindowRect(&after);
        EXPECT_TRUE(after == before) << after.left << "," << after.top << " " << after.Width() << "x" << after.Height();
        w.DestroyWindow();
    }
}

class CTracker : public CWnd {
public:
    int cancelled = 0;
    void OnCancelMode()
    {
        ++cancelled;
        // The base handler still runs, so counting adds to the usual handling instead of replacing
        // it.
        CWnd::OnCancelMode();
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTracker, CWnd)
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

TEST(WindowState, DisablingAWindowCancelsWhatItTracksWithTheMouse)
{
    CTracker w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    w.SetCapture();
    ASSERT_EQ(CWnd::GetCapture(), &w);
    // EnableWindow returns whether the window was disabled before the call: FALSE here, then TRUE
    // for the repeated disabling, and TRUE again when it is enabled.
    EXPECT_FALSE(w.EnableWindow(FALSE));
    EXPECT_EQ(w.cancelled, 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(w.EnableWindow(FALSE));  // already disabled: nothing more
    EXPECT_TRUE(w.EnableWindow(TRUE));
    // Still 1: neither the repeated disabling nor the enabling sends another cancel.
    EXPECT_EQ(w.cancelled, 1);
    EXPECT_TRUE(w.IsWindowEnabled());
    w.DestroyWindow();
}

}  // namespace

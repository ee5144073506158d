// Windows and messages: handles, message maps, reflection, posted messages and timers.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Drives windows through messages and checks which handler ran, in what order and with what
// result. The fixture creates one top-level probe window before each test that uses it, and the
// probe's handlers append text to a log that the tests compare. Sent messages have done their work
// when SendMessage returns, while posted messages and timer ticks show up only after the test
// pumps the queue. Child windows, a child that reflects notifications and a parent that answers
// help are created in the tests that need them.
constexpr UINT WM_PRIVATE = WM_USER + 7;
// The number is known only at run time, so the message map takes it through ON_REGISTERED_MESSAGE
// instead of as a compile-time constant. Registering the same string again gives the same number.
const UINT g_registered = RegisterWindowMessage("PedivarTestMessage");

// A window that records what reached its handlers.
class CProbeWnd : public CWnd {
public:
    std::vector<CString> log;
    int created = 0;
    bool destroyed = false;
    bool postNcDestroyed = false;
    CString lastText;

    int OnCreate(LPCREATESTRUCT cs)
    {
        ++created;
        lastText = cs->lpszName;
        // The base result must be passed on, since -1 from WM_CREATE would cancel the creation.
        return CWnd::OnCreate(cs);
    }
    void OnDestroy()
    {
        destroyed = true;
        CWnd::OnDestroy();
    }
    LRESULT OnPrivate(WPARAM w, LPARAM l)
    {
        CString s;
        s.Format("private %d %d", int(w), int(l));
        log.push_back(s);
        // The sum travels back as the result of SendMessage: 3 and 4 give 7. A message nobody
        // handles gives 0, so a nonzero sum also proves that the handler ran.
        return LRESULT(w + l);
    }
    LRESULT OnRegistered(WPARAM w, LPARAM)
    {
        log.push_back("registered");
        return LRESULT(w * 2);
    }
    void OnTimer(UINT_PTR id)
    {
        CString s;
        s.Format("timer %d", int(id));
        log.push_back(s);
    }
    void OnCommandRange(UINT id)
    {
        CString s;
        s.Format("range %u", id);
        log.push_back(s);
    }
    // Enables every id of the range but 502. The command route asks this before running a command,
    // so 502 never gets to OnCommandRange.
    void OnUpdateRange(CCmdUI* ui) { ui->Enable(ui->m_nID != 502); }
    void OnChildClicked() { log.push_back("parent clicked"); }
    // What is stored through result becomes the return value of the sender's WM_NOTIFY, so code
    // -777 from control 42 gives 5.
    void OnChildNotify(NMHDR* hdr, LRESULT* result)
    {
        log.push_back("parent notify");
        *result = LRESULT(hdr->code == UINT(-777) ? 5 : 0);
    }
    void OnLButtonDown(UINT flags, CPoint pt)
    {
        CString s;
        s.Format("lbutton %d,%d %s", int(pt.x), int(pt.y), (flags & MK_LBUTTON) ? "L" : "-");
        log.push_back(s);
    }
    void OnKeyDown(UINT vk, UINT, UINT)
    {
        CString s;
        s.Format("key %u", vk);
        log.push_back(s);
    }
    // Only sets a flag. Probes are fixture members or locals, so the object must not delete itself
    // here as a heap-allocated window might.
    void PostNcDestroy() override { postNcDestroyed = true; }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_PRIVATE, &CProbeWnd::OnPrivate)
    ON_REGISTERED_MESSAGE(g_registered, &CProbeWnd::OnRegistered)
    ON_COMMAND_RANGE(500, 509, &CProbeWnd::OnCommandRange)
    ON_UPDATE_COMMAND_UI_RANGE(500, 509, &CProbeWnd::OnUpdateRange)
    ON_BN_CLICKED(42, &CProbeWnd::OnChildClicked)
    ON_NOTIFY(UINT(-777), 42, &CProbeWnd::OnChildNotify)
END_MESSAGE_MAP()

// A child that handles its own click notification (reflection) and lets one through.
class CSelfClickWnd : public CWnd {
public:
    // Answer of the click handler: true ends the routing at the child, false lets the parent's
    // ON_BN_CLICKED entry see the same click.
    bool eat = true;
    int reflected = 0;
    BOOL OnReflectedClick()
    {
        ++reflected;
        return eat ? TRUE : FALSE;
    }
    // Unlike the _EX form above, this handler has no return value with which to decline, so a
    // handled notification stops here and the sender gets 9.
    void OnReflectedNotify(NMHDR*, LRESULT* result)
    {
        ++reflected;
        *result = 9;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickWnd, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CSelfClickWnd::OnReflectedClick)
    ON_NOTIFY_REFLECT(UINT(-778), &CSelfClickWnd::OnReflectedNotify)
END_MESSAGE_MAP()

struct MessageTest : testing::Test {
    CProbeWnd top;
    // A failed assertion here skips the test body, but TearDown still runs and must cope with a
    // window that was never created.
    void SetUp() override
    {
        ASSERT_TRUE(top.CreateEx(0, nullptr, "Probe", WS_OVERLAPPEDWINDOW, CRect(10, 10, 310, 210), nullptr, 0));
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves, so it is destroyed here only if it still
        // exists.
        if (top.IsWindow())
            top.DestroyWindow();
    }
};

TEST_F(MessageTest, CreationSendsCreateAndDestructionEndsWithPostNcDestroy)
{
    // WM_CREATE is sent from inside CreateEx, so the count is already 1 without any pumping.
    EXPECT_EQ(top.created, 1);
    EXPECT_EQ(top.lastText, "Probe");
    // Keep the handle in a local: DestroyWindow clears m_hWnd, and the checks after it need the
    // old value.
    HWND h = top.m_hWnd;
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandle(h), &top);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), &top);
    top.DestroyWindow();
    EXPECT_TRUE(top.destroyed);
    EXPECT_TRUE(top.postNcDestroyed);
    EXPECT_EQ(top.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
}

TEST_F(MessageTest, SentMessagesReachTheMapAndTheRestTheDefault)
{
    EXPECT_EQ(top.SendMessage(WM_PRIVATE, 3, 4), 7);
    EXPECT_EQ(top.SendMessage(g_registered, 21), 42);
    EXPECT_EQ(g_registered, RegisterWindowMessage("PedivarTestMessage"));
    EXPECT_NE(g_registered, RegisterWindowMessage("PedivarOtherMessage"));
    // Text goes through WM_SETTEXT/WM_GETTEXT, which nobody handles here.
    top.SetWindowText("Grüße");
    CString s;
    top.GetWindowText(s);
    EXPECT_EQ(s, "Grüße");
    char small[4];
    // The size of 4 includes the terminator. In UTF-8 "G" and "r" take one byte each and "ü" two,
    // so "Grü" would need five bytes; the copy stops after 2 rather than splitting the character.
    EXPECT_EQ(top.GetWindowText(small, 4), 2);  // "Gr": the "ü" would not fit whole
    EXPECT_STREQ(small, "Gr");
}

TEST_F(MessageTest, PostedMessagesArriveLaterInOrder)
{
    top.PostMessage(WM_PRIVATE, 1, 0);
    top.PostMessage(WM_PRIVATE, 2, 0);
    // PostMessage only queues, so nothing is logged until AfxPumpMessages dispatches.
    EXPECT_TRUE(top.log.empty());
    AfxPumpMessages();
    // An ASSERT, because the lines below index the log and would read past its end if messages
    // were missing.
    ASSERT_EQ(top.log.size(), 2u);
    EXPECT_EQ(top.log[0], "private 1 0");
    EXPECT_EQ(top.log[1], "private 2 0");
    // Posting to a window that is gone fails instead of crashing later.
    HWND h = top.m_hWnd;
    top.DestroyWindow();
    EXPECT_FALSE(PostMessage(h, WM_PRIVATE, 0, 0));
}

TEST_F(MessageTest, TimersFireUntilKilled)
{
    EXPECT_EQ(top.SetTimer(7, 10), 7u);
    // Two ticks at least; a busy machine may take longer than their period to deliver them.
    for (int waited = 0; waited < 5000 && std::count(top.log.begin(), top.log.end(), CString("timer 7")) < 2;
         waited += 20)
        AfxPumpFor(20);
    // The loop above stops as soon as two ticks are logged and gives up after 250 pumps of 20 ms,
    // so a timer that never fires fails here instead of hanging.
    EXPECT_GE(std::count(top.log.begin(), top.log.end(), CString("timer 7")), 2);
    EXPECT_TRUE(top.KillTimer(7));
    // KillTimer reports whether there was a timer to remove; the second call finds none.
    EXPECT_FALSE(top.KillTimer(7));
    top.log.clear();
    // Four periods of the 10 ms timer, long enough for a tick to show if the timer were still
    // running.
    AfxPumpFor(40);
    EXPECT_TRUE(top.log.empty());
}

TEST_F(MessageTest, CommandRangesAndDisabledCommandsAreNotRun)
{
    // The low word is the command id; a high word of 0 and no control handle make it look like a
    // menu command.
    top.SendMessage(WM_COMMAND, MAKEWPARAM(503, 0), 0);
    top.SendMessage(WM_COMMAND, MAKEWPARAM(502, 0), 0);  // its update handler disables it
    top.SendMessage(WM_COMMAND, MAKEWPARAM(510, 0), 0);  // outside the range
    ASSERT_EQ(top.log.size(), 1u);
    EXPECT_EQ(top.log[0], "range 503");

    CCmdUIState state;
    state.m_nID = 502;
    // TRUE means that an update handler was found, not that the command is enabled. The handler's
    // verdict is in the state object.
    EXPECT_TRUE(top.OnCmdMsg(502, int(CN_UPDATE_COMMAND_UI), &state, nullptr));
    EXPECT_FALSE(state.m_bEnabled);
    // Without an update handler, a command without a handler is disabled when asked.
    CCmdUIState none;
    none.m_nID = 600;
    // 600 lies outside 500 to 509, so no entry matches; the TRUE argument asks for the command to
    // be disabled in that case.
    EXPECT_FALSE(none.DoUpdate(&top, TRUE));
    EXPECT_FALSE(none.m_bEnabled);
}

TEST_F(MessageTest, NotificationsAreOfferedToTheChildFirst)
{
    CSelfClickWnd child;
    // The id 42 ties the child to the parent's ON_BN_CLICKED and ON_NOTIFY entries, so both
    // windows could answer the same notification.
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 20, 20), &top, 42));
    top.SendMessage(WM_COMMAND, MAKEWPARAM(42, BN_CLICKED), LPARAM(child.m_hWnd));
    EXPECT_EQ(child.reflected, 1);
    EXPECT_TRUE(top.log.empty());
    child.eat = false;  // the _EX handler declines: the parent gets it too
    top.SendMessage(WM_COMMAND, MAKEWPARAM(42, BN_CLICKED), LPARAM(child.m_hWnd));
    EXPECT_EQ(child.reflected, 2);
    ASSERT_EQ(top.log.size(), 1u);
    EXPECT_EQ(top.log[0], "parent clicked");

    // Only the child has an entry for -778, so the 9 must come from its reflected handler.
    NMHDR hdr{child.m_hWnd, 42, UINT(-778)};
    EXPECT_EQ(top.SendMessage(WM_NOTIFY, 42, LPARAM(&hdr)), 9);
    // The child has no entry for -777, so this one passes on to the parent, which answers 5.
    NMHDR other{child.m_hWnd, 42, UINT(-777)};
    EXPECT_EQ(top.SendMessage(WM_NOTIFY, 42, LPARAM(&other)), 5);
    EXPECT_EQ(top.log.back(), "parent notify");
}

TEST_F(MessageTest, ChildrenKeepCreationOrderAndAreFoundById)
{
    CWnd a, b, c;
    ASSERT_TRUE(a.Create(nullptr, "a", WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1));
    ASSERT_TRUE(b.Create(nullptr, "b", WS_VISIBLE, CRect(0, 0, 10, 10), &top, 2));
    ASSERT_TRUE(c.Create(nullptr, "c", WS_VISIBLE, CRect(0, 0, 10, 10), &top, 3));
    // A new child goes behind its earlier siblings, so walking on from GW_CHILD gives a, b, c.
    EXPECT_EQ(top.GetWindow(GW_CHILD), &a);
    EXPECT_EQ(a.GetWindow(GW_HWNDNEXT), &b);
    EXPECT_EQ(c.GetWindow(GW_HWNDPREV), &b);
    EXPECT_EQ(c.GetWindow(GW_HWNDNEXT), nullptr);
    EXPECT_EQ(top.GetDlgItem(2), &b);
    EXPECT_EQ(b.GetDlgCtrlID(), 2);
    EXPECT_EQ(b.GetParent(), &top);
    EXPECT_EQ(b.GetTopLevelParent(), &top);
    // Insert-after moves a window in the order.
    b.SetWindowPos(&c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The order is now a, c, b. Both SWP flags are needed, or the zeros would be taken as a new
    // position and size.
    EXPECT_EQ(c.GetWindow(GW_HWNDNEXT), &b);
    b.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // HWND_TOP
    EXPECT_EQ(top.GetWindow(GW_CHILD), &b);
    // Destroying the parent destroys the children and leaves their objects without a window.
    top.DestroyWindow();
    EXPECT_EQ(a.m_hWnd, nullptr);
    EXPECT_EQ(c.m_hWnd, nullptr);
}

TEST_F(MessageTest, AttachDetachAndSubclassChangeWhoGetsMessages)
{
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &top, 9));
    // Detach parts the object from the window without destroying it: the window lives on, but no
    // permanent object maps to its handle.
    HWND h = plain.Detach();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    CProbeWnd probe;
    // Finds the existing window by its id 9 and puts the probe in front of its procedure, so a
    // message sent to the bare handle runs the probe's map and returns 1 + 1.
    ASSERT_TRUE(probe.SubclassDlgItem(9, &top));
    EXPECT_EQ(probe.m_hWnd, h);
    EXPECT_EQ(SendMessage(h, WM_PRIVATE, 1, 1), 2);
    // The probe gives the handle back. From here the same message falls to the default, which
    // answers 0, and the log stays at one entry.
    EXPECT_EQ(probe.UnsubclassWindow(), h);
    EXPECT_EQ(SendMessage(h, WM_PRIVATE, 1, 1), 0);
    EXPECT_EQ(probe.log.size(), 1u);
}

TEST_F(MessageTest, InputEventsArriveAsMessages)
{
    top.ShowWindow(SW_SHOW);
    AfxSimulateClick(top.m_hWnd, POINT{12, 34});
    ASSERT_FALSE(top.log.empty());
    EXPECT_EQ(top.log[0], "lbutton 12,34 L");
    top.SetFocus();
    AfxSimulateKey(top.m_hWnd, VK_F5);
    // VK_F5 is 0x74, which is 116 in decimal.
    EXPECT_EQ(top.log.back(), "key 116");
}

TEST_F(MessageTest, StylesAndGeometry)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE | WS_TABSTOP, CRect(5, 6, 45, 26), &top, 4));
    CRect rc;
    child.GetClientRect(&rc);
    // Client coordinates start at 0,0, so only the size is left: 45 - 5 = 40 wide and 26 - 6 = 20
    // high, with no border to subtract.
    EXPECT_EQ(rc, CRect(0, 0, 40, 20));
    EXPECT_TRUE(child.GetStyle() & WS_TABSTOP);
    // The first argument lists the bits to remove, the second the bits to add.
    child.ModifyStyle(WS_TABSTOP, WS_GROUP);
    EXPECT_FALSE(child.GetStyle() & WS_TABSTOP);
    EXPECT_TRUE(child.GetStyle() & WS_GROUP);
    child.EnableWindow(FALSE);
    EXPECT_FALSE(child.IsWindowEnabled());
    EXPECT_TRUE(child.GetStyle() & WS_DISABLED);
    child.MoveWindow(1, 2, 30, 40);
    CRect inParent;
    // GetWindowRect answers in screen coordinates, hence the conversion to the parent's.
    // MoveWindow took a width and height, so the right edge is 1 + 30 = 31 and the bottom 2 + 40 =
    // 42.
    child.GetWindowRect(&inParent);
    top.ScreenToClient(&inParent);
    EXPECT_EQ(inParent, CRect(1, 2, 31, 42));
    CPoint p(0, 0);
    child.MapWindowPoints(&top, &p, 1);
    EXPECT_EQ(p, CPoint(1, 2));
}

}  // namespace

namespace {

class CHelpParent : public CWnd {
public:
    int helpFor = 0;
    // Returning TRUE marks the help request as answered. The stored id is that of the control
    // where F1 was pressed, not of this window.
    BOOL OnHelpInfo(HELPINFO* hi)
    {
        helpFor = hi->iCtrlId;
        return TRUE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpParent, CWnd)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

TEST(Help, F1GoesUpToTheFirstWindowThatAnswers)
{
    CHelpParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 33));
    parent.ShowWindow(SW_SHOW);
    child.SetFocus();
    // The child is a plain CWnd without a help handler, so the request moves up to the parent,
    // still carrying the child's id 33.
    AfxSimulateKey(child.m_hWnd, VK_F1);
    EXPECT_EQ(parent.helpFor, 33);
    parent.DestroyWindow();
}

}  // namespace

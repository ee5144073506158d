// The application loop: idle processing, quitting, modal loops and the pump of long work.
#include "platform/window/WinApp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr UINT WM_STEP = WM_APP + 1;

class CCountingApp : public CWinApp {
public:
    std::vector<LONG> idleCalls;
    int exitCode = -1;
    BOOL OnIdle(LONG lCount) override
    {
        idleCalls.push_back(lCount);
        CWinApp::OnIdle(lCount);
        return lCount < 2;
    }
    int ExitInstance() override
    {
        exitCode = CWinApp::ExitInstance();
        return exitCode + 100;
    }
};

// A window that ends its modal loop from a posted message, and quits on another.
class CModalWnd : public CWnd {
public:
    int steps = 0;
    CModalWnd* nested = nullptr;
    CModalWnd* endAlso = nullptr;
    int nestedResult = 0;
    LRESULT OnStep(WPARAM w, LPARAM)
    {
        ++steps;
        if (w == 1)
            EndModalLoop(IDRETRY);
        if (w == 3) {
            nested->PostMessage(WM_STEP, 4, 0);
            nestedResult = nested->RunModalLoop();
        }
        if (w == 4) {
            EndModalLoop(IDYES);
            endAlso->EndModalLoop(IDNO);
        }
        return 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalWnd, CWnd)
    ON_MESSAGE(WM_STEP, &CModalWnd::OnStep)
END_MESSAGE_MAP()

TEST(AppTest, IdleCountsUpUntilFalseAndRestartsAfterAMessage)
{
    CCountingApp app;
    CModalWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    AfxPumpFor(30);
    ASSERT_GE(app.idleCalls.size(), 3u);
    EXPECT_EQ(app.idleCalls[0], 0);
    EXPECT_EQ(app.idleCalls[1], 1);
    EXPECT_EQ(app.idleCalls[2], 2);
    size_t before = app.idleCalls.size();
    AfxPumpFor(20);
    EXPECT_EQ(app.idleCalls.size(), before);  // nothing happened: no more idle calls
    w.PostMessage(WM_STEP, 0, 0);
    AfxPumpFor(30);
    ASSERT_GT(app.idleCalls.size(), before);
    EXPECT_EQ(app.idleCalls[before], 0);
    w.DestroyWindow();
}

TEST(AppTest, ModalLoopEndsWithTheResultGivenToEndModalLoop)
{
    CModalWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    w.PostMessage(WM_STEP, 0, 0);
    w.PostMessage(WM_STEP, 1, 0);
    EXPECT_EQ(w.RunModalLoop(), IDRETRY);
    EXPECT_EQ(w.steps, 2);
    EXPECT_FALSE(w.ContinueModal());
    w.DestroyWindow();
}

TEST(AppTest, NestedModalLoopsEndInsideOut)
{
    CModalWnd outer, inner;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(inner.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The outer loop runs the inner one; the inner's step ends both loops.
    outer.nested = &inner;
    inner.endAlso = &outer;
    outer.PostMessage(WM_STEP, 3, 0);
    EXPECT_EQ(outer.RunModalLoop(), IDNO);
    EXPECT_EQ(outer.nestedResult, IDYES);
    outer.DestroyWindow();
    inner.DestroyWindow();
}

TEST(AppTest, PumpKeepsWindowsAliveDuringLongWork)
{
    CModalWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    w.PostMessage(WM_STEP, 0, 0);
    // A long operation pumps between its steps; the posted message (a Cancel, say) gets in.
    int stepsDone = 0;
    for (int i = 0; i < 5 && w.steps == 0; ++i) {
        ++stepsDone;
        ASSERT_TRUE(AfxPumpMessages());
    }
    EXPECT_EQ(w.steps, 1);
    EXPECT_EQ(stepsDone, 1);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    w.DestroyWindow();
}

}  // namespace

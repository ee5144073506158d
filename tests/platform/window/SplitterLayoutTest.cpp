// Splitters in dialogs and frames (dragging the bars, commands from the panes), the frame's
// layout of its children (WM_SIZEPARENT) and F1 help through the focus window's parents.
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/DocView.h"
#include "platform/window/Frame.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// ---- Splitter in a dialog -------------------------------------------------------------------

// Made by the splitter from its class, it goes with its window as views do.
class CPaneWnd : public CWnd {
    DECLARE_DYNCREATE(CPaneWnd)

protected:
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CPaneWnd, CWnd)

class CTrackSplitter : public CSplitterWnd {
public:
    std::vector<int> started;
    void StartTracking(int ht) override
    {
        started.push_back(ht);
        CSplitterWnd::StartTracking(ht);
    }
    // Lets the test start a drag as a press would.
    void PressAt(CPoint pt) { SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
};

enum : UINT { IDC_SPLIT = 300 };

class CSplitDlg : public CDialog {
public:
    CTrackSplitter split;
    std::vector<UINT> commands;
    LRESULT notifyAnswer = 7;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM, LPARAM, LRESULT* pResult) override
    {
        *pResult = notifyAnswer;
        return TRUE;
    }
};

struct DialogSplitter : testing::Test {
    CDialogTemplateData tmpl{"Split", WS_POPUP | WS_CAPTION, 0, 0, 300, 150};
    CSplitDlg dlg;
    CWnd left;
    CFrameWnd* owner = nullptr;

    // Left pane made by the dialog and attached by its id, right pane by CreateView.
    void Make(CWnd* pOwner)
    {
        ASSERT_TRUE(dlg.CreateIndirect(tmpl.Get(), pOwner));
        dlg.ShowWindow(SW_SHOW);
        CTrackSplitter& s = dlg.split;
        ASSERT_TRUE(s.CreateStatic(&dlg, 1, 2, WS_CHILD | WS_VISIBLE, IDC_SPLIT));
        s.MoveWindow(0, 0, 400, 200);
        ASSERT_TRUE(
            left.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &s, UINT(s.IdFromRowCol(0, 0))));
        ASSERT_TRUE(s.CreateView(0, 1, RUNTIME_CLASS(CPaneWnd), CSize(50, 50), nullptr));
        s.SetColumnInfo(0, 100, 20);
        s.RecalcLayout();
    }
    void TearDown() override
    {
        if (dlg.IsWindow())
            dlg.DestroyWindow();
        if (owner && owner->IsWindow())
            owner->DestroyWindow();
    }
    int Column0() const
    {
        int cur = 0, min = 0;
        dlg.split.GetColumnInfo(0, cur, min);
        return cur;
    }
};

TEST_F(DialogSplitter, PanesOfAnyKindAreLaidOutWithoutAFrame)
{
    Make(nullptr);
    CTrackSplitter& s = dlg.split;
    EXPECT_EQ(s.GetParentFrame(), nullptr);
    EXPECT_EQ(s.GetPane(0, 0), &left);
    auto* right = dynamic_cast<CPaneWnd*>(s.GetPane(0, 1));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(s.GetPane(0, 2), nullptr);
    CRect l, r;
    left.GetWindowRect(&l);
    right->GetWindowRect(&r);
    s.ScreenToClient(&l);
    s.ScreenToClient(&r);
    EXPECT_EQ(l, CRect(0, 0, 100, 200));
    EXPECT_EQ(r.left, 106);   // after the bar
    EXPECT_EQ(r.right, 400);  // the last column takes the rest
    // Growing the splitter grows the last column only.
    s.MoveWindow(0, 0, 500, 200);
    right->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 500 - 106);
    EXPECT_EQ(Column0(), 100);
    // The active pane follows the focus; making one active focuses it.
    dlg.GetDlgItem(IDC_SPLIT)->SetFocus();
    EXPECT_EQ(s.GetActivePane(), nullptr);
    s.SetActivePane(0, 1);
    int row = -1, col = -1;
    EXPECT_EQ(s.GetActivePane(&row, &col), right);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);
}

TEST_F(DialogSplitter, DraggingTheBarSetsTheFirstColumnWithinTheMinimums)
{
    Make(nullptr);
    CTrackSplitter& s = dlg.split;
    s.SetColumnInfo(1, 0, 30);
    struct Case {
        int toX;
        int expected;
    } cases[] = {
        {163, 160},           // pressed 3 pixels into the bar: the bar's left edge lands at 160
        {5, 20},              // not below the first column's minimum
        {395, 400 - 6 - 30},  // the second column keeps its minimum
        {103, 100},
    };
    for (const Case& c : cases) {
        int before = int(s.started.size());
        int x = Column0() + 3;
        AfxSimulateDrag(s.m_hWnd, POINT{x, 50}, POINT{c.toX, 60});
        ASSERT_EQ(int(s.started.size()), before + 1);
        EXPECT_EQ(s.started.back(), int(CSplitterWnd::hSplitterBar1));
        EXPECT_EQ(Column0(), c.expected) << "drag to " << c.toX;
        EXPECT_FALSE(s.IsTracking());
        EXPECT_EQ(::GetCapture(), nullptr);
        CRect l;
        left.GetWindowRect(&l);
        EXPECT_EQ(l.Width(), c.expected);
    }
    // A press on a pane (not on the bar) starts nothing.
    AfxSimulateDrag(s.m_hWnd, POINT{50, 50}, POINT{150, 50});
    EXPECT_EQ(s.started.size(), 4u);
    EXPECT_EQ(Column0(), 100);
}

TEST_F(DialogSplitter, EscapeOrLosingTheMouseCancelsTheDrag)
{
    Make(nullptr);
    CTrackSplitter& s = dlg.split;
    s.PressAt(CPoint(102, 40));
    ASSERT_TRUE(s.IsTracking());
    EXPECT_EQ(::GetCapture(), s.m_hWnd);
    EXPECT_EQ(::GetFocus(), s.m_hWnd);
    s.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 40));
    s.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(s.IsTracking());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Column0(), 100);

    s.PressAt(CPoint(102, 40));
    s.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 40));
    left.SetCapture();
    EXPECT_FALSE(s.IsTracking());
    ReleaseCapture();
    EXPECT_EQ(Column0(), 100);
}

TEST_F(DialogSplitter, UnhandledCommandsAndNotificationsOfPanesReachTheDialog)
{
    // The dialog belongs to a frame, which the splitter must not take for its own.
    owner = new CFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, "Owner"));
    Make(owner);
    CTrackSplitter& s = dlg.split;
    EXPECT_EQ(s.GetParentFrame(), owner);
    // A pane's own notification goes to the splitter, which has no handler for it.
    s.SendMessage(WM_COMMAND, MAKEWPARAM(s.IdFromRowCol(0, 1), BN_CLICKED),
                  reinterpret_cast<LPARAM>(s.GetPane(0, 1)->m_hWnd));
    ASSERT_EQ(dlg.commands.size(), 1u);
    EXPECT_EQ(dlg.commands[0], UINT(s.IdFromRowCol(0, 1)));
    NMHDR nm{s.GetPane(0, 1)->m_hWnd, UINT_PTR(s.IdFromRowCol(0, 1)), NM_CLICK};
    EXPECT_EQ(s.SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm)), 7);
    // A button made straight in the splitter: its click goes on to the dialog.
    CButton direct;
    ASSERT_TRUE(direct.Create("Go", WS_CHILD | WS_VISIBLE, CRect(150, 0, 190, 20), &s, 42));
    AfxSimulateClick(direct.m_hWnd);
    ASSERT_EQ(dlg.commands.size(), 2u);
    EXPECT_EQ(dlg.commands[1], 42u);
}

// ---- Splitter of rows and columns ----------------------------------------------------------

TEST(GridSplitter, HitCodesAndDraggingACrossingMovesBothBars)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    host.ShowWindow(SW_SHOW);
    CTrackSplitter s;
    ASSERT_TRUE(s.CreateStatic(&host, 2, 2));
    s.MoveWindow(0, 0, 400, 300);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            ASSERT_TRUE(s.CreateView(r, c, RUNTIME_CLASS(CPaneWnd), CSize(100, 80), nullptr));
    s.RecalcLayout();
    struct {
        CPoint pt;
        int ht;
    } hits[] = {
        {{50, 40}, CSplitterWnd::noHit},         {{102, 40}, CSplitterWnd::hSplitterBar1},
        {{50, 83}, CSplitterWnd::vSplitterBar1}, {{103, 83}, CSplitterWnd::splitterIntersection1},
        {{300, 200}, CSplitterWnd::noHit},       {{-1, 83}, CSplitterWnd::noHit},
    };
    for (const auto& h : hits)
        EXPECT_EQ(s.HitTest(h.pt), h.ht) << h.pt.x << "," << h.pt.y;
    AfxSimulateDrag(s.m_hWnd, POINT{103, 83}, POINT{153, 123});
    ASSERT_EQ(s.started.size(), 1u);
    EXPECT_EQ(s.started[0], int(CSplitterWnd::splitterIntersection1));
    int cx = 0, cy = 0, min = 0;
    s.GetColumnInfo(0, cx, min);
    s.GetRowInfo(0, cy, min);
    EXPECT_EQ(cx, 150);
    EXPECT_EQ(cy, 120);
    CRect pane;
    s.GetPane(1, 1)->GetWindowRect(&pane);
    s.ScreenToClient(&pane);
    EXPECT_EQ(pane, CRect(156, 126, 400, 300));
    host.DestroyWindow();
}

// ---- Splitter in the main window's shape -----------------------------------------------------

class CSideView : public CView {
    DECLARE_DYNCREATE(CSideView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSideView, CView)

enum : UINT { ID_FRAME_ONLY = 41000 };

class CSplitMainFrame : public CFrameWnd {
public:
    CTrackSplitter split;
    int frameCommands = 0;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override
    {
        CCreateContext ctx;
        ctx.m_pCurrentFrame = this;
        if (!split.CreateStatic(this, 1, 2) || !split.CreateView(0, 0, RUNTIME_CLASS(CSideView), CSize(20, 130), &ctx))
            return FALSE;
        split.SetColumnInfo(0, 180, 20);
        return split.CreateView(0, 1, RUNTIME_CLASS(CSideView), CSize(0, 0), &ctx);
    }
    void OnFrameOnly() { ++frameCommands; }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSplitMainFrame, CFrameWnd)
    ON_COMMAND(ID_FRAME_ONLY, &CSplitMainFrame::OnFrameOnly)
END_MESSAGE_MAP()

TEST(FrameSplitter, LeftWidthActiveViewAndCommandsInAFrame)
{
    auto* frame = new CSplitMainFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    CTrackSplitter& s = frame->split;
    // The width asked for can be read back while the window has no size to lay out in.
    s.MoveWindow(0, 0, 0, 0);
    s.RecalcLayout();
    int cur = 0, min = 0;
    s.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 180);
    EXPECT_EQ(min, 20);
    frame->ShowWindow(SW_SHOW);
    AfxPumpFor(20);
    CRect client, split;
    frame->GetClientRect(&client);
    s.GetWindowRect(&split);
    EXPECT_EQ(split.Size(), client.Size()) << client.Width();
    EXPECT_GT(client.Width(), 300);
    s.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 180);
    // The first view made is the frame's active view and so the active pane.
    int col = -1;
    EXPECT_EQ(frame->GetActiveView(), s.GetPane(0, 0));
    EXPECT_EQ(s.GetActivePane(nullptr, &col), s.GetPane(0, 0));
    EXPECT_EQ(col, 0);
    s.SetActivePane(0, 1);
    EXPECT_EQ(frame->GetActiveView(), s.GetPane(0, 1));
    EXPECT_EQ(s.GetActivePane(nullptr, &col), s.GetPane(0, 1));
    EXPECT_EQ(col, 1);
    // A command the splitter does not handle reaches the frame.
    s.SendMessage(WM_COMMAND, ID_FRAME_ONLY, 0);
    EXPECT_EQ(frame->frameCommands, 1);
    frame->DestroyWindow();
}

// ---- The frame's layout --------------------------------------------------------------------

// A bar of the program's own at the top of the client area, and a window that only listens.
class CTopBar : public CWnd {
public:
    std::vector<CRect> offered;
    LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        auto* p = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        offered.push_back(p->rect);
        MoveWindow(p->rect.left, p->rect.top, p->rect.right - p->rect.left, 20);
        p->rect.top += 20;
        p->sizeTotal.cy += 20;
        return 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTopBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CTopBar::OnSizeParent)
END_MESSAGE_MAP()

TEST(FrameLayout, ChildrenTakeTheirShareAndTheViewFillsTheRest)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Layout", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    frame->ShowWindow(SW_SHOW);
    CTopBar bar, listener;
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), frame, 0xE828));
    ASSERT_TRUE(listener.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), frame, 0x100));
    CWnd view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_PANE_FIRST));
    frame->RecalcLayout();
    CRect client;
    frame->GetClientRect(&client);
    ASSERT_FALSE(bar.offered.empty());
    ASSERT_FALSE(listener.offered.empty());
    EXPECT_EQ(bar.offered.back(), client);
    EXPECT_EQ(listener.offered.back(), CRect(0, 20, client.right, client.bottom));  // what the bar left
    CRect v;
    view.GetWindowRect(&v);
    frame->ScreenToClient(&v);
    EXPECT_EQ(v, CRect(0, 40, client.right, client.bottom));
    // A query measures without moving the view.
    CRect rest, total;
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest, CRect(0, 0, 300, 100));
    EXPECT_EQ(rest, CRect(0, 40, 300, 100));
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &total, CRect(0, 0, 300, 100), FALSE);
    EXPECT_EQ(total, CRect(0, 0, 0, 40));
    view.GetWindowRect(&v);
    frame->ScreenToClient(&v);
    EXPECT_EQ(v.top, 40);
    EXPECT_EQ(v.bottom, client.bottom);
    // Resizing the frame lays it out again.
    size_t before = bar.offered.size();
    frame->MoveWindow(0, 0, 600, 450);
    AfxPumpFor(10);
    EXPECT_GT(bar.offered.size(), before);
    frame->GetClientRect(&client);
    view.GetWindowRect(&v);
    frame->ScreenToClient(&v);
    EXPECT_EQ(v, CRect(0, 40, client.right, client.bottom));
    frame->DestroyWindow();
}

// ---- F1 help --------------------------------------------------------------------------------

std::vector<CString> g_help;

class CHelpWnd : public CWnd {
public:
    CString name;
    BOOL answer = FALSE;
    LRESULT OnCommandHelp(WPARAM, LPARAM)
    {
        g_help.push_back(name);
        return answer;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpWnd, CWnd)
    ON_MESSAGE(WM_COMMANDHELP, &CHelpWnd::OnCommandHelp)
END_MESSAGE_MAP()

class CHelpFrame : public CFrameWnd {
public:
    LRESULT OnCommandHelp(WPARAM, LPARAM)
    {
        g_help.push_back("frame");
        return FALSE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpFrame, CFrameWnd)
    ON_MESSAGE(WM_COMMANDHELP, &CHelpFrame::OnCommandHelp)
    ON_COMMAND(ID_HELP, &CFrameWnd::OnHelp)
    ON_COMMAND(ID_HELP_FINDER, &CFrameWnd::OnHelpFinder)
END_MESSAGE_MAP()

class CHelpApp : public CWinApp {
public:
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override
    {
        CString s;
        s.Format("app %#x %u", unsigned(dwData), nCmd);
        g_help.push_back(s);
    }
};

TEST(FrameHelp, F1AsksTheFocusWindowAndItsParentsThenTheApplication)
{
    CHelpApp app;
    struct Case {
        bool accelerator;   // F1 is an accelerator of the frame, or reaches it as WM_HELP
        BOOL panelAnswers;  // the focus window's parent answers the question
        std::vector<CString> expected;
    } cases[] = {
        {false, TRUE, {"field", "panel"}},
        {true, TRUE, {"field", "panel"}},
        {false, FALSE, {"field", "panel", "frame", "app 0x20065 1"}},
        {true, FALSE, {"field", "panel", "frame", "app 0x20065 1"}},
    };
    for (const Case& c : cases) {
        g_help.clear();
        auto* frame = new CHelpFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Help", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        frame->m_nIDHelp = 101;
        if (c.accelerator) {
            ACCEL f1{FVIRTKEY, VK_F1, WORD(ID_HELP)};
            frame->m_hAccelTable = CreateAcceleratorTable(&f1, 1);
        }
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        CHelpWnd panel, field;
        panel.name = "panel";
        panel.answer = c.panelAnswers;
        field.name = "field";
        ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), frame, 1));
        ASSERT_TRUE(field.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &panel, 2));
        field.SetFocus();
        ASSERT_EQ(::GetFocus(), field.m_hWnd);
        AfxSimulateKey(field.m_hWnd, VK_F1);
        EXPECT_EQ(g_help, c.expected) << "accelerator " << c.accelerator << ", panel " << c.panelAnswers;
        frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }
    // The help contents need no focus window.
    g_help.clear();
    auto* frame = new CHelpFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Help"));
    frame->SendMessage(WM_COMMAND, ID_HELP_FINDER, 0);
    EXPECT_EQ(g_help, std::vector<CString>{"app 0 11"});
    frame->DestroyWindow();
}

// Without a handler for ID_HELP the frame leaves F1 to the controls' own help.
TEST(FrameHelp, FrameWithoutHelpCommandAsksNobody)
{
    g_help.clear();
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Plain"));
    frame->ShowWindow(SW_SHOW);
    CHelpWnd field;
    field.name = "field";
    ASSERT_TRUE(field.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), frame, 2));
    field.SetFocus();
    AfxSimulateKey(field.m_hWnd, VK_F1);
    EXPECT_TRUE(g_help.empty());
    frame->DestroyWindow();
}

}  // namespace

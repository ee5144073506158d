// The main frame with its bars, the document and view, and command routing with command UI.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/gdi/DC.h"
#include "platform/window/DocView.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Values count up from 40001, so ID_RADIO_A is 40007 and ID_RADIO_B is 40008. These two must stay
// adjacent and in this order, because the view's range entry covers them as one span.
// ID_NOBODY_CMD has no entry in the message maps below; it stands for a command without a handler.
enum : UINT {
    ID_VIEW_CMD = 40001,
    ID_DOC_CMD,
    ID_FRAME_CMD,
    ID_APP_CMD,
    ID_EXTRA_CMD,
    ID_NOBODY_CMD,
    ID_RADIO_A,
    ID_RADIO_B
};

// Handlers append here in the order they run, so a comparison checks both who answered and when.
// It outlives a single test, which is why SetUp empties it.
std::vector<CString> g_log;

// A command target that is neither window nor document. It gets commands after a frame has been
// told of it with AddToCommandRoute.
class CRouteTarget : public CCmdTarget {
public:
    void OnExtra() { g_log.push_back("extra"); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRouteTarget, CCmdTarget)
    ON_COMMAND(ID_EXTRA_CMD, &CRouteTarget::OnExtra)
END_MESSAGE_MAP()

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    void OnDocCmd() { g_log.push_back("doc"); }
    void OnUpdateDocCmd(CCmdUI* ui) { ui->SetCheck(1); }
    BOOL OnNewDocument() override
    {
        // Logged before the base class does its work. After the fixture's SetUp the log therefore
        // starts with "new", and expected lists have to include it.
        g_log.push_back("new");
        return CDocument::OnNewDocument();
    }

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_DOC_CMD, &CTestDoc::OnDocCmd)
    ON_UPDATE_COMMAND_UI(ID_DOC_CMD, &CTestDoc::OnUpdateDocCmd)
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    // Counts OnUpdate calls, so a test can tell whether a view was notified or skipped.
    int updates = 0;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }
    void OnViewCmd() { g_log.push_back("view"); }
    void OnDocCmdToo() { g_log.push_back("view first"); }
    // One FALSE here shows in three places: the menu item is greyed, the tool-bar button is
    // disabled, and a sent WM_COMMAND does not reach OnViewCmd although the map has an entry for
    // it.
    void OnUpdateViewCmd(CCmdUI* ui) { ui->Enable(FALSE); }
    // Serves both radio ids and picks the chosen one by comparing. For 40007 it passes FALSE, for
    // 40008 TRUE, so exactly one of the pair carries the dot.
    void OnUpdateRadio(CCmdUI* ui) { ui->SetRadio(ui->m_nID == ID_RADIO_B); }

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_VIEW_CMD, &CTestView::OnViewCmd)
    ON_UPDATE_COMMAND_UI(ID_VIEW_CMD, &CTestView::OnUpdateViewCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RADIO_A, ID_RADIO_B, &CTestView::OnUpdateRadio)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    CToolBar bar;
    CStatusBar status;
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base class creates the client area first. Returning -1 from WM_CREATE makes the
        // window's creation fail, so a failure here or in the bars below leaves no half-built
        // frame.
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // Both are locals that would destroy their menus on leaving the function. Detach hands the
        // handles on: the popup to the menu that contains it, and that menu to m_menu, which lives
        // as long as the frame.
        CMenu menu, popup;
        menu.CreateMenu();
        popup.CreatePopupMenu();
        // ID_EXTRA_CMD is left out, as its test sends it directly and needs no menu item.
        for (UINT id : {ID_VIEW_CMD, ID_DOC_CMD, ID_FRAME_CMD, ID_APP_CMD, ID_NOBODY_CMD, ID_RADIO_A, ID_RADIO_B})
            popup.AppendMenu(MF_STRING, id, "item");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "&Test");
        m_menu.Attach(menu.Detach());
        SetMenu(&m_menu);
        // The position in this array is the button's index: 0 view, 1 separator, 2 frame, 3
        // nobody. The separator counts as a button, which is why the count passed below is 4.
        static const UINT buttons[] = {ID_VIEW_CMD, ID_SEPARATOR, ID_FRAME_CMD, ID_NOBODY_CMD};
        // Pane 0 is the separator pane, where message text appears. The pane for ID_DOC_CMD is
        // pane 1.
        static const UINT panes[] = {ID_SEPARATOR, ID_DOC_CMD};
        if (!bar.CreateEx(this) || !bar.SetButtons(buttons, 4) || !status.Create(this) ||
            !status.SetIndicators(panes, 2))
            return -1;
        return 0;
    }
    void OnFrameCmd() { g_log.push_back("frame"); }
    void OnUpdateDocPane(CCmdUI* ui) { ui->SetText("pane text"); }

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_FRAME_CMD, &CTestFrame::OnFrameCmd)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    void OnAppCmd() { g_log.push_back("app"); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_CMD, &CTestApp::OnAppCmd)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

struct FrameTest : testing::Test {
    CTestApp app;
    // Borrowed, not owned. The template creates the frame through its runtime class and the frame
    // object goes away with its window, so the pointer must not be used after the window is
    // destroyed.
    CTestFrame* frame = nullptr;
    void SetUp() override
    {
        g_log.clear();
        // The application takes over the template, so the test does not delete it.
        app.AddDocTemplate(
            new CSingleDocTemplate(0, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView)));
        app.OnFileNew();
        // The cast gives null both when no main window was made and when it is of another class.
        // The assertion then keeps the test body from running on a null frame.
        frame = dynamic_cast<CTestFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        // Null when the test has closed the frame itself, as the closing test does; there is
        // nothing left to destroy then.
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        // The end of the main window posted WM_QUIT; take it out of the queue.
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    }
};

TEST_F(FrameTest, NewDocumentMakesTheFrameWithViewAndBars)
{
    // A single entry shows that the document was initialised once and that no command ran while
    // the frame was built.
    EXPECT_EQ(g_log, std::vector<CString>{"new"});
    EXPECT_TRUE(frame->IsWindowVisible());
    auto* view = dynamic_cast<CTestView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), frame->GetActiveDocument());
    EXPECT_EQ(view->updates, 1);  // the initial update
    // The view is a child window with the id of the first pane. Comparing pointers works because
    // the lookup returns the object attached to that window, not a temporary wrapper.
    EXPECT_EQ(frame->GetDlgItem(int(AFX_IDW_PANE_FIRST)), view);
    view->GetDocument()->UpdateAllViews(nullptr);
    EXPECT_EQ(view->updates, 2);
    view->GetDocument()->UpdateAllViews(view);  // the sender is left out
    EXPECT_EQ(view->updates, 2);
    // The view fills the client area, which leaves out the bars.
    CRect client, pane;
    frame->GetClientRect(&client);
    view->GetClientRect(&pane);
    EXPECT_EQ(pane.Size(), client.Size());
}

TEST_F(FrameTest, CommandsRouteThroughViewDocumentExtrasFrameAndApplication)
{
    CRouteTarget extra;
    // Lives on the stack while the frame lives until TearDown, so it has to leave the route again
    // before this test returns.
    frame->AddToCommandRoute(&extra);
    // The order of the ids is the order of the expected log. Six commands are sent but four
    // entries are added: the view's is disabled and the last has no handler.
    for (UINT id : {ID_DOC_CMD, ID_FRAME_CMD, ID_APP_CMD, ID_EXTRA_CMD, ID_VIEW_CMD, ID_NOBODY_CMD})
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // The view's command is disabled by its update handler, so it does not run.
    std::vector<CString> want{"new", "doc", "frame", "app", "extra"};
    EXPECT_EQ(g_log, want);
    frame->RemoveFromCommandRoute(&extra);
    g_log.clear();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EXTRA_CMD, 0), 0);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(FrameTest, OpeningAPopupUpdatesItsItems)
{
    CMenu* popup = frame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // Runs the update that opening the popup would cause, without showing it. Index 0 is the
    // popup's place in the menu bar.
    AfxInitMenuPopup(frame->m_hWnd, popup->m_hMenu, 0);
    auto state = [&](UINT id) { return popup->GetMenuState(id, MF_BYCOMMAND); };
    EXPECT_TRUE(state(ID_VIEW_CMD) & MF_GRAYED);    // disabled by its handler
    EXPECT_TRUE(state(ID_DOC_CMD) & MF_CHECKED);    // checked by the document
    EXPECT_FALSE(state(ID_FRAME_CMD) & MF_GRAYED);  // has a handler
    EXPECT_TRUE(state(ID_NOBODY_CMD) & MF_GRAYED);  // nobody handles it
    EXPECT_FALSE(state(ID_RADIO_A) & MF_CHECKED);
    // Both bits have to be set. A plain truth test of the masked value would also pass with one of
    // them, hence the comparison with the full mask.
    EXPECT_EQ(state(ID_RADIO_B) & (MF_CHECKED | MF_RADIOCHECK), MF_CHECKED | MF_RADIOCHECK);
    // A chosen menu command runs only while enabled.
    EXPECT_TRUE(AfxChooseMenuCommand(frame->m_hWnd, ID_FRAME_CMD));
    EXPECT_FALSE(AfxChooseMenuCommand(frame->m_hWnd, ID_VIEW_CMD));
    // The refused view command came after the frame's, so "frame" still being last also proves
    // that OnViewCmd did not run.
    EXPECT_EQ(g_log.back(), "frame");
}

TEST_F(FrameTest, IdleUpdatesBarsAndButtonsSendCommands)
{
    // A message starts idle time, whatever earlier tests left behind.
    frame->PostMessage(WM_NULL);
    // Lets the message loop run until it is idle, which is when the bars ask for the state of
    // their buttons. Reading the styles before that could show them as they were created.
    AfxPumpFor(30);
    int viewIndex = frame->bar.CommandToIndex(ID_VIEW_CMD);
    int frameIndex = frame->bar.CommandToIndex(ID_FRAME_CMD);
    int nobodyIndex = frame->bar.CommandToIndex(ID_NOBODY_CMD);
    EXPECT_EQ(viewIndex, 0);
    EXPECT_EQ(frame->bar.GetItemID(1), UINT(ID_SEPARATOR));
    EXPECT_TRUE(frame->bar.GetButtonStyle(viewIndex) & TBBS_DISABLED);
    EXPECT_FALSE(frame->bar.GetButtonStyle(frameIndex) & TBBS_DISABLED);
    EXPECT_TRUE(frame->bar.GetButtonStyle(nobodyIndex) & TBBS_DISABLED);
    // Pressing a disabled button reports FALSE and sends nothing. The press after it is the one
    // that logs "frame".
    EXPECT_FALSE(frame->bar.PressButton(ID_VIEW_CMD));
    EXPECT_TRUE(frame->bar.PressButton(ID_FRAME_CMD));
    EXPECT_EQ(g_log.back(), "frame");
    frame->SetMessageText("Working");
    EXPECT_EQ(frame->status.GetPaneText(0), "Working");
    // The bar's visibility toggles with its command, and is saved and restored.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TOOLBAR, 0), 0);
    EXPECT_FALSE(frame->bar.IsWindowVisible());
    // Saved while the bar is hidden and then shown again, so that loading has a visible change to
    // make. Without the second toggle the last check would pass even if loading did nothing.
    frame->SaveBarState("Bars");
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TOOLBAR, 0), 0);
    EXPECT_TRUE(frame->bar.IsWindowVisible());
    frame->LoadBarState("Bars");
    EXPECT_FALSE(frame->bar.IsWindowVisible());
}

TEST_F(FrameTest, ToolBarSwitchesBetweenSmallAndLargePictures)
{
    CToolBar& bar = frame->bar;
    frame->ShowWindow(SW_SHOW);
    // Strips of three cells each: a small set (16 x 15) and a large one (32 x 32).
    auto strip = [](CBitmap& bm, int cx, int cy) {
        // One DWORD per pixel at 32 bits, three cells side by side: 48 x 15 = 720 values for the
        // small strip and 96 x 32 = 3072 for the large one.
        std::vector<DWORD> bits(size_t(cx * 3 * cy), 0xFF336699);
        return bm.CreateBitmap(cx * 3, cy, 1, 32, bits.data());
    };
    CBitmap small, large;
    ASSERT_TRUE(strip(small, 16, 15));
    ASSERT_TRUE(strip(large, 32, 32));
    int nobody = bar.CommandToIndex(ID_NOBODY_CMD);
    // Style, text and drop-down are set once, before the pictures change, so that the loop can
    // show that changing sizes and bitmaps does not lose them.
    bar.SetButtonStyle(nobody, TBBS_CHECKBOX | TBBS_CHECKED);
    bar.SetButtonText(nobody, "Nobody");
    bar.SetDropDown(ID_FRAME_CMD);

    struct Case {
        CBitmap* strip;
        SIZE button, image;
    };
    // Small, large, then small again. The third pass must come back to the first pass's size,
    // which catches a bar that grows but does not shrink. Buttons are 7 wider and 6 or 7 taller
    // than their pictures to leave room for the edges.
    const Case cases[] = {{&small, {23, 22}, {16, 15}}, {&large, {39, 38}, {32, 32}}, {&small, {23, 22}, {16, 15}}};
    // Empty until the first small pass fills it. The large case compares against it, so a small
    // case has to come first in the table.
    CRect smallRect;
    for (const Case& c : cases) {
        // Adds the picture width to failure messages, as the same checks run in each pass.
        SCOPED_TRACE(c.image.cx);
        bar.SetSizes(c.button, c.image);
        ASSERT_TRUE(bar.SetBitmap(static_cast<HBITMAP>(c.strip->GetSafeHandle())));
        AfxPumpFor(20);  // the frame lays its bars out; the idle update leaves unhandled checks alone
        CRect first;
        bar.GetItemRect(0, &first);
        // A button is at least as large as asked, and grows with its pictures.
        EXPECT_GE(first.Width(), c.button.cx);
        EXPECT_GE(first.Height(), c.button.cy);
        if (c.image.cx == 16) {
            if (!smallRect.IsRectEmpty()) {
                EXPECT_EQ(first.Size(), smallRect.Size());
            }
            smallRect = first;
        } else {
            EXPECT_GT(first.Width(), smallRect.Width());
            EXPECT_GT(first.Height(), smallRect.Height());
        }
        // The buttons keep what they were: ids, styles, texts, drop-downs.
        EXPECT_EQ(bar.GetCount(), 4);
        EXPECT_EQ(bar.GetItemID(1), UINT(ID_SEPARATOR));
        EXPECT_EQ(bar.CommandToIndex(ID_NOBODY_CMD), nobody);
        EXPECT_TRUE(bar.GetButtonStyle(nobody) & TBBS_CHECKED);
        EXPECT_EQ(bar.GetButtonText(nobody), "Nobody");
        EXPECT_TRUE(bar.GetButtonStyle(bar.CommandToIndex(ID_FRAME_CMD)) & TBBS_DROPDOWN);
        EXPECT_TRUE(bar.PressButton(ID_FRAME_CMD));
    }
}

TEST_F(FrameTest, ClosingAsksAboutChangesAndEndsTheLoop)
{
    CDocument* doc = frame->GetActiveDocument();
    // Marks the document as changed; this is what makes closing ask a question.
    doc->SetModifiedFlag(TRUE);
    {
        // Supplies the reply to the message box and records what was asked. The braces end this
        // script before the next one, with another answer, begins.
        CMessageBoxScript answers({IDCANCEL});
        frame->SendMessage(WM_CLOSE);
        // Must be an assertion that stops the test, since the next line reads element 0.
        ASSERT_EQ(answers.GetAsked().size(), 1u);
        EXPECT_EQ(answers.GetAsked()[0].text, "Save changes to Untitled?");
    }
    EXPECT_TRUE(frame->IsWindow());  // Cancel keeps it open
    {
        CMessageBoxScript answers({IDNO});
        frame->SendMessage(WM_CLOSE);
    }
    // From here the frame is gone and the pointer in the fixture is stale. TearDown sees the null
    // main window and skips destroying it.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG msg;
    // Takes the quit message out of the queue, so the last check can show that no second one is
    // pending.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_FALSE(AfxIsQuitPending());
}

TEST(RecentFiles, ListKeepsTheNewestFirstWithoutDoubles)
{
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 3);
    // With room for three, the list goes a; b a; a b; c a b; d c a. Adding /a.pvd again moves it
    // to the front instead of repeating it, and /b.pvd, by then the oldest, drops off the end.
    for (LPCTSTR f : {"/a.pvd", "/b.pvd", "/a.pvd", "/c.pvd", "/d.pvd"})
        list.Add(f);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list[0], "/d.pvd");
    EXPECT_EQ(list[1], "/c.pvd");
    EXPECT_EQ(list[2], "/a.pvd");
    list.WriteList();
    // A second object with the same section and entry format starts empty, so what it holds after
    // reading comes from the stored settings.
    CRecentFileList again(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 3);
    again.ReadList();
    EXPECT_EQ(again.GetCount(), 3);
    EXPECT_EQ(again[2], "/a.pvd");

    // The same file named another way is one entry, kept under its plain name.
    CRecentFileList same(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
    for (LPCTSTR f : {"/home/u/herd.vdb", "/home/u//herd.vdb", "/home/u/./herd.vdb", "/home/u/x/../herd.vdb"})
        same.Add(f);
    ASSERT_EQ(same.GetCount(), 1);
    EXPECT_EQ(same[0], "/home/u/herd.vdb");
}

TEST(WindowPlacement, SavedAndRestoredOntoTheDesktop)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(30, 40, 330, 240), nullptr, 0));
    ASSERT_TRUE(AfxSaveWindowPlacement(&w, "Test", "Place"));
    // Moves away from the saved size, so the 300 x 200 checked below (330 - 30 by 240 - 40) can
    // come only from the restore.
    w.MoveWindow(0, 0, 100, 100);
    ASSERT_TRUE(AfxRestoreWindowPlacement(&w, "Test", "Place", SW_HIDE));
    CRect r;
    w.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 300);
    EXPECT_EQ(r.Height(), 200);
    // Damaged values are refused.
    CProfile::Get().WriteProfileString("Test", "Place", "1,2,x");
    EXPECT_FALSE(AfxRestoreWindowPlacement(&w, "Test", "Place"));
    w.DestroyWindow();
}

}  // namespace

namespace {

// A menu whose items draw themselves green.
class CGreenMenu : public CMenu {
public:
    int measured = 0, drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        ++measured;
        mis->itemWidth = 120;
        mis->itemHeight = 24;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        ++drawn;
        EXPECT_EQ(dis->CtlType, UINT(ODT_MENU));
        EXPECT_EQ(dis->itemData, 77u);
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 200, 0));
    }
};

TEST(OwnerDrawnMenu, ItemsAreMeasuredAndDrawnByTheirMenu)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    CGreenMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // For an owner-drawn item the text argument carries the item's data. The 77 is not a pointer
    // to text; it comes back as itemData.
    menu.AppendMenu(MF_OWNERDRAW, 500, reinterpret_cast<LPCTSTR>(77));
    HBITMAP picture = AfxRenderPopupMenu(menu.m_hMenu, owner.m_hWnd);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(menu.measured, 1);
    EXPECT_GE(menu.drawn, 1);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, picture);
    // The item is 120 x 24, so this point lies well inside it even if a thin border shifts the
    // item.
    EXPECT_EQ(CDC::FromHandle(mem)->GetPixel(60, 14), RGB(0, 200, 0));
    // The bitmap has to leave the device context before it can be deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
    EXPECT_EQ(menu.GetMenuItemData(0, TRUE), 77u);
    owner.DestroyWindow();
}

}  // namespace

namespace {

class CPaneView : public CScrollView {
    DECLARE_DYNCREATE(CPaneView)
public:
    std::vector<CString> log;
};
IMPLEMENT_DYNCREATE(CPaneView, CScrollView)

class CSplitFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSplitFrame)
public:
    CSplitterWnd splitter;
    // Fills the client area with two panes instead of one view. The grid must exist before views
    // are put into it, and && stops at the first failure, whose FALSE makes the frame's creation
    // fail. Both views get the same context and so share one document.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        return splitter.CreateStatic(this, 1, 2) &&
               splitter.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(120, 100), pContext) &&
               splitter.CreateView(0, 1, RUNTIME_CLASS(CPaneView), CSize(200, 100), pContext);
    }
};
IMPLEMENT_DYNCREATE(CSplitFrame, CFrameWnd)

TEST(Splitter, OneRowTwoPanesWithScrollingViews)
{
    CTestApp app;
    app.AddDocTemplate(
        new CSingleDocTemplate(0, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CSplitFrame), RUNTIME_CLASS(CPaneView)));
    app.OnFileNew();
    auto* frame = dynamic_cast<CSplitFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(0, 0, 600, 400);
    AfxPumpFor(20);
    CSplitterWnd& s = frame->splitter;
    EXPECT_EQ(s.GetColumnCount(), 2);
    auto* left = dynamic_cast<CPaneView*>(s.GetPane(0, 0));
    auto* right = dynamic_cast<CPaneView*>(s.GetPane(0, 1));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetDocument(), right->GetDocument());
    EXPECT_EQ(left->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    // New column widths are stored first and take effect with the RecalcLayout that follows.
    s.SetColumnInfo(0, 150, 50);
    s.RecalcLayout();
    int cur = 0, min = 0;
    s.GetColumnInfo(0, cur, min);
    EXPECT_NEAR(cur, 150, 2);  // the splitter's handle takes its share
    EXPECT_EQ(min, 50);
    // The scrolling view keeps its position within its sizes.
    right->SetScrollSizes(MM_TEXT_SCROLL, CSize(2000, 3000));
    // 5000 is beyond the 3000 high content, so y is limited to 3000 less the visible height; 100
    // is within the width of 2000 and stays.
    right->ScrollToPosition(CPoint(100, 5000));
    CRect client;
    right->GetClientRect(&client);
    EXPECT_EQ(right->GetScrollPosition().x, 100);
    EXPECT_EQ(right->GetScrollPosition().y, 3000 - client.Height());
    right->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(right->GetScrollPosition().y, 0);
    // Closing the document takes the frame with both its views (the list of views is read
    // again after the frame went, not walked as it was).
    HWND hFrame = frame->m_hWnd;
    left->GetDocument()->OnCloseDocument();
    EXPECT_FALSE(::IsWindow(hFrame));
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
}

}  // namespace

// A start whose first document cannot be opened (its file is gone) goes on with a new one: the
// frame made for the failed open was the main window only for that attempt, so its end leaves
// no quit behind that would end the program's loop as soon as it runs.
TEST(SingleDocument, AFailedOpenOfTheFirstDocumentLeavesTheProgramRunning)
{
    g_log.clear();
    CTestApp app;
    app.AddDocTemplate(
        new CSingleDocTemplate(0, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView)));
    {
        CMessageBoxScript script;
        EXPECT_EQ(app.OpenDocumentFile("/no/such/folder/herd.vdb"), nullptr);
    }
    // The failed attempt must leave no main window behind; OnFileNew below then makes a fresh one.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(AfxIsQuitPending());
    app.OnFileNew();
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
    EXPECT_FALSE(AfxIsQuitPending());
    app.m_pMainWnd->DestroyWindow();
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
}

// Windows still open when the program ends go with it, each once.
TEST(WindowTableDeathTest, WindowsLeftOpenWhenTheProgramEndsGoWithoutFault)
{
    // In this style the child process starts the test program anew and runs just this test, so it
    // does not inherit windows or threads from tests that ran before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto* pFrame = new CTestFrame;
            pFrame->CreateEx(0, AfxRegisterWndClass(0), "Left open", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                             CRect(0, 0, 300, 200), nullptr, 0);
            // Its own bars are windows of the layer that no program object stands for.
            pFrame->SetScrollRange(SB_VERT, 0, 100, FALSE);
            pFrame->ShowScrollBar(SB_BOTH, TRUE);
            std::exit(pFrame->GetSafeHwnd() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

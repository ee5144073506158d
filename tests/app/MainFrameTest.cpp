// The main frame: its placement and splitter widths come back after a restart, queued
// messages are shown one after the other, and the clock pane's text.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Desktop.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalCommands.h"
#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/MainFrame.h"

#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "database/window/RegDocViewManager.h"
#include "registers/Reg.h"
#include "registers/window/RegView.h"

#include "ui/controls/MyMenu.h"

#include "breeding/document/window/PvDocument.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"
#include "records/RegisterNumbers.h"

#include "app/frame/MainFrame.h"
#include "app/startup/HelpFiles.h"
#include "app/startup/ShellServices.h"

#include "StartupFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

CMainFrame* Frame(CPvApp& app)
{
    return dynamic_cast<CMainFrame*>(app.m_pMainWnd);
}

CRect NormalRect(CWnd* pWnd)
{
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    pWnd->GetWindowPlacement(&wp);
    return CRect(wp.rcNormalPosition);
}

UINT ShowCmd(CWnd* pWnd)
{
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    pWnd->GetWindowPlacement(&wp);
    return wp.showCmd;
}

int LeftWidth(CMainFrame* frame)
{
    int cur = 0, cxMin = 0;
    frame->GetSplitter().GetColumnInfo(0, cur, cxMin);
    return cur;
}

TEST_F(StartupTest, FirstStartOpensMaximisedOverTheFirstRectangleWithTwoPanes)
{
    NoTip();
    ASSERT_TRUE(Start({"-disablecheck"}));
    CMainFrame* frame = Frame(*m_app);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ShowCmd(frame), UINT(SW_SHOWMAXIMIZED));
    // Not maximised it still shows the list and the form pane: most of the work area.
    CRect work, normal = NormalRect(frame);
    ASSERT_TRUE(GetWorkArea(&work));
    EXPECT_GE(normal.Width(), work.Width() * 3 / 4);
    EXPECT_GE(normal.Height(), work.Height() * 3 / 4);
    EXPECT_TRUE(CRect().IntersectRect(normal, work) && normal.left >= work.left && normal.bottom <= work.bottom);
    // The frame lays out its bars round the panes (its own window class is still a frame).
    CRect bar, panes;
    frame->m_wndStatusBar.GetWindowRect(&bar);
    frame->GetSplitter().GetWindowRect(&panes);
    EXPECT_GT(bar.Height(), 0);
    EXPECT_LE(panes.bottom, bar.top);
    ASSERT_NE(frame->GetRegViewManager(), nullptr);
    EXPECT_NE(frame->GetSplitter().GetPane(0, 1), nullptr);
    // The left pane follows the record kind's default share of the placed window until a
    // width is stored.
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(LeftWidth(frame), ResolveSplitterWidth(-1, client.Width(), ShellServices().GetDefaultSplitterShare(0)));
    frame->RestoreSplitterPosition(0);
    EXPECT_EQ(LeftWidth(frame), ResolveSplitterWidth(-1, client.Width(), ShellServices().GetDefaultSplitterShare(0)));
}

TEST_F(StartupTest, PlacementAndSplitterWidthsComeBackAfterARestart)
{
    NoTip();
    ASSERT_TRUE(Start({"-disablecheck"}));
    CMainFrame* frame = Frame(*m_app);
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(CRect(100, 80, 900, 680));
    const CRect placed = NormalRect(frame);
    // Each record kind keeps its own width.
    frame->GetSplitter().SetColumnInfo(0, 123, 20);
    frame->GetSplitter().RecalcLayout();
    frame->SaveSplitterPosition(3);
    frame->GetSplitter().SetColumnInfo(0, 210, 20);
    frame->GetSplitter().RecalcLayout();
    frame->SaveSplitterPosition(1);
    Stop();
    ResetAll();  // the settings file stays; what is in memory goes, as at a new start

    ASSERT_TRUE(Start({"-disablecheck"}));
    frame = Frame(*m_app);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ShowCmd(frame), UINT(SW_SHOWNORMAL));
    EXPECT_EQ(NormalRect(frame), placed) << NormalRect(frame).left << " " << NormalRect(frame).top << " "
                                         << NormalRect(frame).right << " " << NormalRect(frame).bottom;
    frame->RestoreSplitterPosition(3);
    EXPECT_EQ(LeftWidth(frame), 123);
    frame->RestoreSplitterPosition(1);
    EXPECT_EQ(LeftWidth(frame), 210);
}

TEST_F(StartupTest, ForceMainWindowSizeIgnoresTheStoredPlacement)
{
    NoTip();
    Store(MAIN_FRAME_STATE_SECTION, "Rect", "5 5 300 200");
    Store(MAIN_FRAME_STATE_SECTION, "Maximized", DWORD(1));
    ASSERT_TRUE(Start({"-forcemainwinsize", "-disablecheck"}));
    CMainFrame* frame = Frame(*m_app);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ShowCmd(frame), UINT(SW_SHOWNORMAL));
    // Centred, so only the size is fixed.
    EXPECT_EQ(NormalRect(frame).Size(), CSize(1296, 728));
}

TEST_F(StartupTest, QueuedMessagesAppearOneAfterAnotherInQueueOrder)
{
    NoTip();
    ASSERT_TRUE(Start({"-disablecheck"}));
    CMainFrame* frame = Frame(*m_app);
    ASSERT_NE(frame, nullptr);
    CMessageBoxScript script;
    frame->QueueDeferredMessage("First", "One");
    frame->QueueDeferredMessage(nullptr, "");  // an empty text shows nothing
    frame->QueueDeferredMessage(nullptr, "Two");
    frame->QueueDeferredMessage("Third", "Three");
    EXPECT_TRUE(script.GetAsked().empty());  // nothing until the loop runs
    for (int i = 0; i < 10 && frame->GetDeferredMessageCount() > 0; ++i)
        AfxPumpMessages();
    ASSERT_EQ(script.GetAsked().size(), 3u);
    EXPECT_EQ(script.GetAsked()[0].text, "One");
    EXPECT_EQ(script.GetAsked()[1].text, "Two");
    EXPECT_EQ(script.GetAsked()[2].text, "Three");
    EXPECT_EQ(frame->GetDeferredMessageCount(), 0);
}

TEST_F(StartupTest, ADropDownsItemsAreEnabledOnlyWhileItIsOpenAndNothingChosenGivesMinusOne)
{
    NoTip();
    ASSERT_TRUE(Start({"-disablecheck"}));
    CMainFrame* frame = Frame(*m_app);
    ASSERT_NE(frame, nullptr);
    constexpr UINT kFirst = 34700;  // ids that no handler of the frame knows
    CMyPopupMenu menu;
    for (UINT i = 0; i < 3; ++i)
        menu.AppendItem(MF_STRING, kFirst + i, 0, "Item");
    frame->InitDropDownMenu(menu);
    EXPECT_FALSE(OfferedEnabled(frame, kFirst + 1));

    UINT answer = kFirst + 2;
    BOOL enabledWhileOpen = FALSE;
    AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu*) {
        enabledWhileOpen = OfferedEnabled(frame, kFirst) && OfferedEnabled(frame, kFirst + 2);
        return answer;
    });
    EXPECT_EQ(frame->TrackDropDownMenu(menu), 2);
    EXPECT_TRUE(enabledWhileOpen);
    EXPECT_FALSE(OfferedEnabled(frame, kFirst + 2));
    answer = 0;  // the menu closed without a choice
    EXPECT_EQ(frame->TrackDropDownMenu(menu), -1);
    CMyPopupMenu empty;
    frame->InitDropDownMenu(empty);
    EXPECT_EQ(frame->TrackDropDownMenu(empty), -1);
    AfxSetPopupMenuHook(before);
}

TEST_F(StartupTest, TheDebugMenuShowsOnlyWhenTheSettingsAskForIt)
{
    NoTip();
    auto debugItems = [this]() {
        CMenu* bar = CMenu::FromHandle(::GetMenu(m_app->m_pMainWnd->m_hWnd));
        CMenu* database = bar->GetSubMenu(0);
        int found = 0;
        for (int i = 0; i < database->GetMenuItemCount(); ++i) {
            CString text;
            database->GetMenuString(UINT(i), text, MF_BYPOSITION);
            if (text == "&Debug" && database->GetSubMenu(i)->GetMenuItemID(0) == ID_DEBUG_TEST)
                ++found;
        }
        return found;
    };
    ASSERT_TRUE(Start({"-disablecheck"}));
    EXPECT_EQ(debugItems(), 0);
    Stop();
    ResetAll();
    Store("Config", "EnableDebugMenu", DWORD(1));
    ASSERT_TRUE(Start({"-disablecheck"}));
    EXPECT_EQ(debugItems(), 1);  // once, though the menu is built more than once
    CCmdUIState test;            // the command has its handler, so the item is not greyed
    test.m_nID = ID_DEBUG_TEST;
    test.DoUpdate(m_app->m_pMainWnd, TRUE);
    EXPECT_TRUE(test.m_bEnabled);
}

// The Help menu's documentation entries before "Tip Of The Day...", by the documents found.
TEST_F(StartupTest, TheHelpMenuListsTheDocumentsFound)
{
    NoTip();
    ASSERT_TRUE(Start({"-disablecheck"}));
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    const CString pdf = JoinPath(getenv("TMPDIR"), "reference.pdf");
    std::ofstream(pdf.GetString(), std::ios::binary) << "%PDF";
    struct {
        int nTutorials;
        BOOL bGuide, bPdf;
        const char* entries;  // the items before the tip, "|"-separated; the reference's last
    } cases[] = {
        {0, FALSE, FALSE, "Frequently Asked Questions...|Reference|Glossary..."},
        {1, TRUE, FALSE, "Tutorial...|User Guide...|Frequently Asked Questions...|Reference|Glossary..."},
        {3, FALSE, TRUE, "Tutorials...|Frequently Asked Questions...|Reference|PDF Reference..."},
    };
    for (const auto& c : cases) {
        CHelpFiles& files = HelpFiles();
        files.m_tutorials.RemoveAll();
        for (int i = 0; i < c.nTutorials; ++i)
            files.m_tutorials.Add("tutorial.html");
        files.m_strUserGuideHelp = c.bGuide ? "guide.html" : "";
        files.m_strUserGuidePdf.Empty();
        files.m_strHelpPdfPath = c.bPdf ? pdf : JoinPath(getenv("TMPDIR"), "missing.pdf");
        frame->RefreshTermTexts();
        CMenu* bar = CMenu::FromHandle(::GetMenu(frame->m_hWnd));
        CMenu* help = bar->GetSubMenu(bar->GetMenuItemCount() - 1);
        CString entries, text;
        for (int i = 0; help->GetMenuItemID(i) != ID_HELP_TIP_OF_THE_DAY && i < help->GetMenuItemCount(); ++i) {
            help->GetMenuString(UINT(i), text, MF_BYPOSITION);
            entries += (entries.IsEmpty() ? "" : "|") + text;
            if (CMenu* reference = help->GetSubMenu(i)) {
                EXPECT_EQ(reference->GetMenuItemID(0), UINT(ID_HELP_FINDER));
                reference->GetMenuString(UINT(reference->GetMenuItemCount() - 1), text, MF_BYPOSITION);
                entries += "|" + text;
            }
        }
        EXPECT_EQ(entries, c.entries) << c.nTutorials;
    }
    // The index has its handler: the item is not greyed.
    CCmdUIState index;
    index.m_nID = ID_HELP_FINDER;
    index.DoUpdate(frame, TRUE);
    EXPECT_TRUE(index.m_bEnabled);
}

TEST(MainFrameRules, ClockTextAndSplitterWidth)
{
    struct {
        int minutes;
        BOOL b24;
        const char* text;
    } clocks[] = {{5, FALSE, "12:05am"},         {5, TRUE, "00:05"},
                  {12 * 60, FALSE, "12:00pm"},   {13 * 60 + 9, FALSE, "1:09pm"},
                  {23 * 60 + 59, TRUE, "23:59"}, {11 * 60 + 59, FALSE, "11:59am"}};
    for (const auto& c : clocks)
        EXPECT_EQ(FormatClockText(c.minutes, c.b24), c.text) << c.minutes;

    struct {
        int stored, client, share, width;
    } widths[] = {{150, 800, 33, 150},                       // a stored width is kept
                  {0, 800, 33, 264},                         // none stored: the kind's share
                  {-1, 800, 25, 200},  {900, 800, 33, 400},  // wider than the window: half
                  {800, 800, 33, 400}, {0, 800, 0, 400}};    // a share of nothing: half
    for (const auto& w : widths)
        EXPECT_EQ(ResolveSplitterWidth(w.stored, w.client, w.share), w.width) << w.stored << " " << w.share;
}

}  // namespace

TEST_F(StartupTest, AnOpenDatabaseShowsARecordViewPerRegisterInTheLeftPane)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), "herd.vdb");
    MakeDatabaseFile(path);
    CMessageBoxScript script;
    ASSERT_TRUE(Start({path, "-disablecheck"}));
    auto* pane = dynamic_cast<CRegDocViewManager*>(Frame(*m_app)->GetRegViewManager());
    ASSERT_NE(pane, nullptr);
    CPvDoc& doc = GetOpenPvDocument()->GetPvDoc();
    ASSERT_GE(doc.GetRegCount(), 2);
    ASSERT_EQ(pane->GetCount(), doc.GetRegCount());
    for (int n = 0; n < doc.GetRegCount(); ++n) {
        EXPECT_EQ(pane->GetItem(n)->m_strLabel, doc.GetReg(n)->GetTitle());
        ASSERT_NE(pane->GetRegView(n), nullptr);
        EXPECT_EQ(doc.FindRegView(n), static_cast<CRegViewSite*>(pane->GetRegView(n)));
    }
    ASSERT_NE(pane->GetPlaceholder(), nullptr);
    EXPECT_FALSE(pane->GetPlaceholder()->IsWindowVisible());
    EXPECT_TRUE(pane->GetViewWnd(0)->IsWindowVisible());

    // The database switches registers and goes to a record through the views.
    ASSERT_TRUE(doc.ActivateRegView(1));
    EXPECT_EQ(pane->GetCurrentIndex(), 1);
    EXPECT_EQ(pane->GetCombo().GetCurSel(), 1);
    CReg* pReg = doc.GetReg(0);
    CEnt* pEnt = pReg->NewEnt();
    const int entry = pEnt->GetEntryNo();
    pReg->AddNewEnt(pEnt);
    // A new database's register has no index yet: the view shows the main index once made.
    if (!pReg->FindIndex("")) {
        auto* pMain = new CRegIndex(pReg);
        pMain->m_matchData.m_nMode = 1;
        pReg->AddIndex(pMain, 1);
        pMain->Rebuild();
    }
    ASSERT_TRUE(doc.GotoEnt(pReg, nullptr, entry));
    EXPECT_EQ(pane->GetCurrentIndex(), 0);
    auto* view = dynamic_cast<CRegView*>(pane->GetViewWnd(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetList().GetSelectedEnt(), entry);
}

// The desktop's settings changed (printers may have come or gone): printer data nobody uses is
// dropped, printer data in use stays.
TEST_F(StartupTest, ASettingsChangeDropsIdlePrinterData)
{
    NoTip();
    ASSERT_TRUE(Start({"-disablecheck"}));
    ASSERT_NE(Frame(*m_app), nullptr);
    CPrinterData::PurgeIdle();  // what earlier tests left behind
    CString error;
    CPrinterData* idle = CPrinterData::GetForConfig(nullptr, CPrinterConfig(), 0, error);
    ASSERT_NE(idle, nullptr) << error;
    CPrinterData::Unregister(idle);
    CPrinterData* held = CPrinterData::GetForConfig(nullptr, CPrinterConfig(), 1, error);
    ASSERT_NE(held, nullptr) << error;
    const int before = CPrinterData::GetCacheSize();
    AfxSimulateDesktopChange(FALSE);
    EXPECT_EQ(CPrinterData::GetCacheSize(), before - 1);
    EXPECT_EQ(CPrinterData::GetUseCount(held), 1);
    CPrinterData::Unregister(held);
}

// Record Purchase stays greyed until the own users are named; lit in the Tools menu it says so on
// the status bar, in the program's terms.
TEST_F(StartupTest, AGreyedToolsCommandSaysOnTheStatusBarWhyItIsGreyed)
{
    ASSERT_NE(StartOnSampleRecords("greyed.vdb", breg_animals), nullptr);
    CMainFrame* frame = Frame(*m_app);
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    AfxPumpFor(20);
    CMenu* bar = CMenu::FromHandle(::GetMenu(frame->m_hWnd));
    ASSERT_NE(bar, nullptr);
    int tools = -1;
    for (int i = 0; i < bar->GetMenuItemCount() && tools < 0; ++i) {
        CString text;
        bar->GetMenuString(i, text, MF_BYPOSITION);
        text.Remove('&');
        if (text == "Tools")
            tools = i;
    }
    ASSERT_GE(tools, 0);
    RECT r;
    ASSERT_TRUE(GetMenuItemRect(frame->m_hWnd, bar->m_hMenu, UINT(tools), &r));
    CRect wr;
    frame->GetWindowRect(&wr);
    AfxSimulateClick(frame->m_hWnd, POINT{(r.left + r.right) / 2 - wr.left, (r.top + r.bottom) / 2 - wr.top});
    AfxPumpFor(20);
    CMenu* menu = bar->GetSubMenu(tools);
    ASSERT_NE(menu, nullptr);
    int at = -1;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        if (menu->GetMenuItemID(i) == ID_ANIMAL_RECORD_PURCHASE)
            at = i;
    ASSERT_GE(at, 0);
    EXPECT_TRUE(menu->GetMenuState(UINT(at), MF_BYPOSITION) & MF_GRAYED);
    ASSERT_TRUE(GetMenuItemRect(frame->m_hWnd, menu->m_hMenu, UINT(at), &r));
    AfxSimulateHover(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    AfxPumpFor(10);
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0),
              ExpandTerms("Record the purchase of the selected ~animal~ by one of the own users, from an owner who "
                          "is not one of them (the own users are named under Configure, Advanced, Own Users...)"));
    for (int i = 0; i < 3; ++i)
        AfxSimulateKey(frame->m_hWnd, VK_ESCAPE);
    AfxPumpFor(20);
}

// The status bar's clock tells the time as soon as the main window is up, and keeps telling it
// while the program waits, never the pattern its pane was sized by.
TEST_F(StartupTest, TheClockShowsTheTimeFromTheFirstStart)
{
    NoTip();
    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame(*m_app);
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    const int clock = frame->m_wndStatusBar.CommandToIndex(ID_INDICATOR_CLOCK);
    ASSERT_GE(clock, 0);
    auto now = [] {
        const CTime t = CTime::GetCurrentTime();
        return FormatClockText(t.GetHour() * 60 + t.GetMinute(), Prefs().m_nUse24HourClock != 0);
    };
    // Read twice where the minute may turn between the reading and the time.
    auto showsNow = [&] {
        const CString before = now(), shown = frame->m_wndStatusBar.GetPaneText(clock);
        return shown == before || shown == now();
    };
    EXPECT_TRUE(showsNow()) << frame->m_wndStatusBar.GetPaneText(clock).GetString();
    // A second of waiting, as the program's loop waits.
    AfxPumpFor(1100);
    EXPECT_TRUE(showsNow()) << frame->m_wndStatusBar.GetPaneText(clock).GetString();
}

// The customisable tool bar driven through its customisation dialog: the buttons it offers with
// their menu captions, resetting, tidy separators, floating, and the kept arrangement.
#include "platform/base/Settings.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Frame.h"
#include "platform/window/ResourceData.h"
#include "platform/window/WinApp.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/MyMenu.h"
#include "ui/controls/MyToolBar.h"

#include "tests/ui/controls/TestResources.h"

#include <gtest/gtest.h>

namespace {

// The ids after ID_NEW count up from it, so ID_OPEN is 39812 and ID_HIDDEN is 39815.
enum : UINT {
    IDR_BAR = 39793,
    IDR_BAR_MENU = 39794,
    ID_NEW = 39811,
    ID_OPEN,
    ID_PRINT,
    ID_FIND,
    ID_HIDDEN,
};

// The dialog shows these texts without the ampersand and without the shortcut after the tab:
// "&New\tCtrl+N" becomes "New", while "&Open..." keeps its dots.
const AFX_MENUITEM_RES kItems[] = {
    {0, MF_POPUP, 0, "&Database"},      {1, 0, ID_NEW, "&New\tCtrl+N"}, {1, 0, ID_OPEN, "&Open..."},
    {1, 0, ID_PRINT, "&Print\tCtrl+P"}, {1, 0, ID_FIND, "F&ind"},       {1, 0, ID_HIDDEN, "&Hidden one"},
};
const AFX_MENU_RES kMenu{IDR_BAR_MENU, kItems, int(std::size(kItems))};

// A row holds the command, the style and a value, and command 0 is a separator. This is the full
// set; the bar itself starts with only New, Open, a separator and Print, so Find and the hidden
// command are left for the dialog to offer.
const MYTOOLBARBUTTON kAll[] = {
    {int(ID_NEW), 0, 0}, {int(ID_OPEN), 0, 0}, {0, 0, 0}, {int(ID_PRINT), TBSTYLE_DROPDOWN, 33165},
    {0, 0, 0},           {int(ID_FIND), 0, 0}, {0, 0, 0}, {int(ID_HIDDEN), 0, 0},
};

class MyToolBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AfxRegisterMenuResource(&kMenu);
        RegisterTestToolBar(IDR_BAR, {WORD(ID_NEW), WORD(ID_OPEN), 0, WORD(ID_PRINT)},
                            {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)});
    }
    void SetUp() override
    {
        InitToolkitGlobals();
        ASSERT_TRUE(LoadMenuCommandTexts(IDR_BAR_MENU));
        m_frame = new CFrameWnd;  // frames delete themselves
        ASSERT_TRUE(m_frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 320)));
        m_bar = new CMyToolBar;
        ASSERT_TRUE(m_bar->CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        ASSERT_TRUE(m_bar->LoadToolBar(IDR_BAR));
        // This follows LoadToolBar because it also passes the style and value from the table to
        // buttons already on the bar, as the first test checks for Print.
        m_bar->SetAllButtons(kAll, int(std::size(kAll)));
        // The 0 is counted in the 2 passed below but is not kept as a command: the reset test
        // finds a single hidden command.
        const UINT hidden[] = {ID_HIDDEN, 0};
        m_bar->SetHiddenCommands(hidden, 2);
        m_frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The frame deletes its own object when its window is destroyed, so it is never deleted
        // here. That also destroys the bar's window, but the bar object belongs to the test and is
        // deleted afterwards.
        if (m_frame && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        delete m_bar;
        // A hook may hold references to locals of the test that set it, so it must not outlive
        // that test.
        AfxSetDialogDriverHook(nullptr);
        ResetMenuCommandTables();
    }
    // Lists the command ids in bar order, with 0 for each separator.
    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < m_bar->GetCount(); ++i)
            ids.push_back(m_bar->GetItemID(i));
        return ids;
    }
    CFrameWnd* m_frame = nullptr;
    CMyToolBar* m_bar = nullptr;
};

TEST_F(MyToolBarTest, TheDialogOffersEveryButtonWithItsMenuCaption)
{
    using Texts = std::vector<CString>;
    // The drop-down already on the bar took its style and value from the table.
    TBBUTTONINFO info{sizeof info, TBIF_STYLE | TBIF_LPARAM, 0, 0, 0, 0, 0, 0, nullptr, 0};
    ASSERT_GE(m_bar->GetToolBarCtrl().GetButtonInfo(ID_PRINT, &info), 0);
    EXPECT_TRUE(info.fsStyle & TBSTYLE_DROPDOWN);
    EXPECT_EQ(info.lParam, DWORD_PTR(33165));

    // The checks inside the hook run only if the dialog opens. The counter makes the test fail if
    // it never does.
    int driven = 0;
    AfxSetDialogDriverHook([&](CDialogDriver& d) {
        ++driven;
        EXPECT_EQ(d.GetCurrentButtons(), (Texts{"New", "Open...", "Separator", "Print"}));
        EXPECT_EQ(d.GetAvailableButtons(), (Texts{"Separator", "Find", "Hidden one"}));
        // Two separators in a row and one at the start are tidied when the dialog closes.
        ASSERT_TRUE(d.SelectCurrent(0));
        EXPECT_TRUE(d.Click(AFX_ID_CUSTOMIZE_REMOVE));
        EXPECT_TRUE(d.Click(AFX_ID_CUSTOMIZE_REMOVE));
        ASSERT_TRUE(d.SelectAvailable(0));
        ASSERT_TRUE(d.SelectCurrent(0));
        EXPECT_TRUE(d.Click(AFX_ID_CUSTOMIZE_ADD));
        EXPECT_EQ(d.GetCurrentButtons(), (Texts{"Separator", "Separator", "Print"}));
        d.Click(IDCLOSE);
    });
    m_bar->GetToolBarCtrl().Customize();
    EXPECT_EQ(driven, 1);
    EXPECT_EQ(Ids(), (std::vector<UINT>{ID_PRINT}));
}

TEST_F(MyToolBarTest, ResetBringsBackTheFullSetLessTheHiddenCommands)
{
    EXPECT_EQ(m_bar->GetHiddenCommands().GetSize(), 1);
    // Reset rebuilds the bar from kAll, not from the four entries it was loaded with, and skips
    // ID_HIDDEN. The eight rows become seven entries.
    AfxSetDialogDriverHook([](CDialogDriver& d) {
        EXPECT_TRUE(d.Click(AFX_ID_CUSTOMIZE_RESET));
        d.Click(IDCLOSE);
    });
    m_bar->GetToolBarCtrl().Customize();
    // Find, then the separator before the hidden command is left at the end.
    EXPECT_EQ(Ids(), (std::vector<UINT>{ID_NEW, ID_OPEN, 0, ID_PRINT, 0, ID_FIND, 0}));
    for (size_t i = 1; i < Ids().size(); ++i)
        EXPECT_FALSE(Ids()[i] == 0 && Ids()[i - 1] == 0);
}

TEST_F(MyToolBarTest, AFloatingBarKeepsItsButtons)
{
    NMTOOLBAR nm{};
    // A true result allows the insertion. The same notification is sent while the bar is docked
    // and again while it floats, and only the first is allowed.
    nm.hdr.code = TBN_QUERYINSERT;
    LRESULT result = 0;
    m_bar->OnQueryChange(&nm.hdr, &result);
    EXPECT_TRUE(result);
    // Docking is enabled on both the frame and the bar before the bar is floated.
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    m_bar->EnableDocking(CBRS_ALIGN_ANY);
    m_frame->FloatControlBar(m_bar, CPoint(200, 200));
    ASSERT_TRUE(m_bar->IsFloating());
    m_bar->OnQueryChange(&nm.hdr, &result);
    EXPECT_FALSE(result);
}

TEST_F(MyToolBarTest, TheArrangementIsKeptOnlyWithAKey)
{
    m_bar->GetToolBarCtrl().DeleteButton(0);
    m_frame->DestroyWindow();  // no key: nothing kept
    EXPECT_FALSE(CSettingsStore::Get().QueryValue("Toolbars\\Main", "Layout", nullptr, nullptr));

    // The first frame has deleted itself, so the pointer is replaced; TearDown then destroys this
    // one. The old bar object is still in m_bar and is deleted there too.
    m_frame = new CFrameWnd;
    ASSERT_TRUE(m_frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 320)));
    CMyToolBar second;
    ASSERT_TRUE(second.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(second.LoadToolBar(IDR_BAR));
    // The key must be set before the window is destroyed, because that is when the arrangement is
    // written. Deleting button 1 removes Open and leaves New, a separator and Print.
    second.SetStateKey("Toolbars\\Main", "Layout");
    second.GetToolBarCtrl().DeleteButton(1);
    second.DestroyWindow();

    CMyToolBar third;
    ASSERT_TRUE(third.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(third.LoadToolBar(IDR_BAR));
    third.SetStateKey("Toolbars\\Main", "Layout");
    // Loading gave this bar all four entries again. Restoring brings back the stored three, with
    // the separator at position 1 where Open was.
    third.RestoreState();
    EXPECT_EQ(third.GetCount(), 3);
    EXPECT_EQ(third.GetItemID(1), 0u);
}

}  // namespace

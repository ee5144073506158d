// The main frame's tool bars: what a first run shows, a user's layout kept across a restart,
// the drop-down buttons, when customising is offered, and the pictures drawn for both sizes.
#include "platform/gdi/Picture.h"
#include "platform/window/Frame.h"

#include "resources/app/ids/MainFrame.h"
#include "resources/app/ids/RecordViewCommands.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/window/ToolkitGlobals.h"

#include "app/frame/MainFrame.h"
#include "app/frame/MainToolBars.h"

#include "StartupFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::vector<UINT> Commands(CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (bar.GetItemID(i))
            ids.push_back(bar.GetItemID(i));
    return ids;
}

BOOL Contains(const std::vector<UINT>& ids, UINT id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST_F(StartupTest, AFirstRunShowsTheLargeBarWithoutItsFirstRunButtons)
{
    NoTip();
    ASSERT_TRUE(Start({"-disablecheck"}));
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    for (const SMainToolBar* table : {&GetLargeToolBar(), &GetSmallToolBar()}) {
        CMyToolBar& bar = table == &GetLargeToolBar() ? frame->m_wndToolBar : frame->m_wndToolBar2;
        const std::vector<UINT> shown = Commands(bar);
        for (int i = 0; i < table->nFirstRunRemovals; ++i)
            EXPECT_FALSE(Contains(shown, table->pFirstRunRemovals[i])) << table->pFirstRunRemovals[i];
        int kept = 0;
        for (int i = 0; i < table->nButtons; ++i) {
            const UINT id = UINT(table->pButtons[i].nCommand);
            const BOOL removed =
                std::count(table->pFirstRunRemovals, table->pFirstRunRemovals + table->nFirstRunRemovals, id) > 0;
            if (id && !removed) {
                EXPECT_TRUE(Contains(shown, id)) << id;
                ++kept;
            }
        }
        EXPECT_EQ(int(shown.size()), kept);
        // The customise set is the whole table.
        EXPECT_EQ(bar.GetAllButtonCount(), table->nButtons);
    }
    EXPECT_TRUE(frame->m_wndToolBar.IsVisible());
    EXPECT_FALSE(frame->m_wndToolBar2.IsVisible());
    // Customising is offered for a shown, docked bar only; showing the small bar offers it.
    EXPECT_TRUE(OfferedEnabled(frame, ID_CUSTOMISE_LARGE_TOOLBAR));
    EXPECT_FALSE(OfferedEnabled(frame, ID_CUSTOMISE_SMALL_TOOLBAR));
    frame->SendMessage(WM_COMMAND, ID_SMALL_TOOLBAR);
    EXPECT_TRUE(frame->m_wndToolBar2.IsVisible());
    EXPECT_TRUE(OfferedEnabled(frame, ID_CUSTOMISE_SMALL_TOOLBAR));
    // A drop-down button names the command that builds its menu.
    TBBUTTONINFO info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_LPARAM | TBIF_STYLE;
    ASSERT_GE(frame->m_wndToolBar.GetToolBarCtrl().GetButtonInfo(ID_REGDOC_RECORD_BACK, &info), 0);
    EXPECT_EQ(info.lParam, DWORD_PTR(ID_REGDOC_RECORD_BACK_DROP_DOWN));
    EXPECT_TRUE(info.fsStyle & TBSTYLE_DROPDOWN);
}

TEST_F(StartupTest, AUsersToolBarLayoutComesBackAfterARestart)
{
    NoTip();
    ASSERT_TRUE(Start({"-disablecheck"}));
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    CMyToolBar& bar = frame->m_wndToolBar;
    // The user takes Open off and puts Save (a first-run removal) on.
    bar.GetToolBarCtrl().DeleteButton(bar.CommandToIndex(ID_FILE_OPEN));
    TBBUTTON save{};
    save.idCommand = ID_FILE_SAVE;
    save.fsState = TBSTATE_ENABLED;
    save.iBitmap = 1;  // its cell in the strip: the second picture
    save.iString = -1;
    ASSERT_TRUE(bar.GetToolBarCtrl().InsertButton(0, &save));
    const std::vector<UINT> arranged = Commands(bar);
    Stop();
    ResetAll();

    ASSERT_TRUE(Start({"-disablecheck"}));
    frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Commands(frame->m_wndToolBar), arranged);
}

TEST(MainToolBarPictures, EveryButtonHasACellOfItsSizeAndThemePicturesAreDrawn)
{
    InitToolkitGlobals();
    for (const SMainToolBar* table : {&GetLargeToolBar(), &GetSmallToolBar()}) {
        int buttons = 0;
        for (int i = 0; i < table->nButtons; ++i)
            buttons += table->pButtons[i].nCommand ? 1 : 0;
        CDib strip;
        ASSERT_TRUE(ComposeToolBarPictures(*table, strip));
        EXPECT_EQ(strip.GetWidth(), buttons * table->nPictureSize);
        EXPECT_EQ(strip.GetHeight(), table->nPictureSize);
        // The first button (a theme picture) is drawn: some pixel is not the mask.
        CDib open;
        if (!LoadThemePicture("actions/document-open", table->nPictureSize, open))
            continue;  // no icon theme installed
        BOOL drawn = FALSE;
        for (int y = 0; y < table->nPictureSize && !drawn; ++y)
            for (int x = 0; x < table->nPictureSize && !drawn; ++x)
                drawn = (strip.GetRow(y)[x] & 0xFFFFFFu) != 0xFF00FFu;
        EXPECT_TRUE(drawn) << table->nPictureSize;
    }
}

}  // namespace

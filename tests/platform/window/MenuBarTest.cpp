// A frame's menu bar with owner-drawn items, characters typed into menus, menus replaced at
// run time and popups kept clear of a rectangle.
#include "platform/gdi/DC.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct DrawCall {
    ULONG_PTR data;
    UINT id;
    UINT state;
    CRect rc;
};
std::vector<ULONG_PTR> g_measured;
std::vector<DrawCall> g_drawn;

LPCTSTR Data(UINT_PTR n)
{
    return reinterpret_cast<LPCTSTR>(n);
}

template <typename... Args> CString Fmt(LPCTSTR format, const Args&... args)
{
    CString s;
    s.Format(format, args...);
    return s;
}

COLORREF ColourOf(ULONG_PTR data)
{
    return RGB(int(40 * (data % 6)), int(200 - 10 * (data % 10)), 90);
}

// Items measure 40 + 10 x (data mod 10) by 22 pixels and fill themselves with their colour.
class CPaintedMenu : public CMenu {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        EXPECT_EQ(mis->CtlType, UINT(ODT_MENU));
        g_measured.push_back(mis->itemData);
        mis->itemWidth = 40 + 10 * UINT(mis->itemData % 10);
        mis->itemHeight = 22;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        EXPECT_EQ(dis->CtlType, UINT(ODT_MENU));
        EXPECT_EQ(reinterpret_cast<HMENU>(dis->hwndItem), m_hMenu);
        g_drawn.push_back({dis->itemData, dis->itemID, dis->itemState, CRect(dis->rcItem)});
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, ColourOf(dis->itemData));
    }
};

class CBarFrame : public CFrameWnd {
public:
    std::vector<CString> log;
    LRESULT menuCharAnswer = 0;
    HMENU menuCharMenu = nullptr;

    void OnInitMenu(CMenu* pMenu) { log.push_back(Fmt("init %d", pMenu == GetMenu())); }
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
    {
        log.push_back(Fmt("popup %u", nIndex));
        CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    }
    LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
    {
        log.push_back(Fmt("char %c %u", char(nChar), nFlags));
        menuCharMenu = pMenu ? pMenu->m_hMenu : nullptr;
        return menuCharAnswer;
    }
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu)
    {
        if (nFlags == 0xFFFF && !hMenu)
            log.push_back("select end");
        else
            log.push_back(Fmt("select %u %#x", nItemID, nFlags));
        CFrameWnd::OnMenuSelect(nItemID, nFlags, hMenu);
    }
    void OnCmd(UINT nID) { log.push_back(Fmt("cmd %u", nID)); }
    // Posted before a popup is tracked: types into it, then makes sure it closes.
    LRESULT OnTypeInMenu(WPARAM, LPARAM)
    {
        AfxSimulateTyping(m_hWnd, "k");
        return 0;
    }
    // Lets an open menu paint, then closes it.
    LRESULT OnShowThenCloseMenu(WPARAM, LPARAM)
    {
        AfxPumpFor(20);
        AfxSimulateKey(m_hWnd, VK_ESCAPE);
        return 0;
    }
    LRESULT OnCloseMenu(WPARAM, LPARAM)
    {
        AfxSimulateKey(m_hWnd, VK_ESCAPE);
        return 0;
    }
    bool Logged(const char* entry) const { return std::find(log.begin(), log.end(), CString(entry)) != log.end(); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_INITMENU()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUCHAR()
    ON_WM_MENUSELECT()
    ON_COMMAND_RANGE(700, 799, &CBarFrame::OnCmd)
    ON_MESSAGE(WM_APP + 1, &CBarFrame::OnTypeInMenu)
    ON_MESSAGE(WM_APP + 2, &CBarFrame::OnCloseMenu)
    ON_MESSAGE(WM_APP + 3, &CBarFrame::OnShowThenCloseMenu)
END_MESSAGE_MAP()

const DrawCall* LastDrawOf(ULONG_PTR data)
{
    for (auto it = g_drawn.rbegin(); it != g_drawn.rend(); ++it)
        if (it->data == data)
            return &*it;
    return nullptr;
}

COLORREF PixelOf(HBITMAP picture, CPoint pt)
{
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, picture);
    COLORREF c = CDC::FromHandle(mem)->GetPixel(pt.x, pt.y);
    SelectObject(mem, old);
    DeleteDC(mem);
    return c;
}

// A frame whose bar holds two owner-drawn popups (the second greyed) and an owner-drawn command.
struct MenuBarTest : testing::Test {
    CBarFrame* frame = nullptr;
    CPaintedMenu bar, popupA, popupB;

    void SetUp() override
    {
        g_measured.clear();
        g_drawn.clear();
        frame = new CBarFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Menus", WS_OVERLAPPEDWINDOW, CRect(40, 40, 560, 360)));
        frame->m_bAutoMenuEnable = FALSE;
        ASSERT_TRUE(bar.CreateMenu() && popupA.CreatePopupMenu() && popupB.CreatePopupMenu());
        popupA.AppendMenu(MF_OWNERDRAW, 701, Data(21));
        popupA.AppendMenu(MF_OWNERDRAW | MF_CHECKED, 702, Data(22));
        popupA.AppendMenu(MF_OWNERDRAW | MF_SEPARATOR, 0, Data(23));
        popupA.AppendMenu(MF_OWNERDRAW | MF_GRAYED, 703, Data(24));
        popupB.AppendMenu(MF_STRING, 704, "&Plain");
        bar.AppendMenu(MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(popupA.m_hMenu), Data(11));
        bar.AppendMenu(MF_POPUP | MF_OWNERDRAW | MF_GRAYED, reinterpret_cast<UINT_PTR>(popupB.m_hMenu), Data(12));
        bar.AppendMenu(MF_OWNERDRAW, 705, Data(13));
        ASSERT_TRUE(frame->SetMenu(&bar));
        frame->ShowWindow(SW_SHOW);
        AfxPumpFor(20);
    }
    void TearDown() override
    {
        for (int i = 0; i < 4; ++i)
            AfxSimulateKey(frame->m_hWnd, VK_ESCAPE);
        AfxPumpFor(10);
        frame->DestroyWindow();
        AfxPumpFor(10);
    }
    // A click on an item of the bar.
    void ClickBarItem(UINT pos)
    {
        RECT r;
        ASSERT_TRUE(GetMenuItemRect(frame->m_hWnd, bar.m_hMenu, pos, &r));
        CRect wr;
        frame->GetWindowRect(&wr);
        AfxSimulateClick(frame->m_hWnd, POINT{(r.left + r.right) / 2 - wr.left, (r.top + r.bottom) / 2 - wr.top});
        AfxPumpFor(20);
    }
    bool PopupOpen(HMENU menu)
    {
        RECT r;
        return GetMenuItemRect(frame->m_hWnd, menu, 0, &r) != FALSE;
    }
};

TEST_F(MenuBarTest, OwnerDrawnBarItemsAreMeasuredAndDrawnByTheirMenu)
{
    HBITMAP picture = AfxRenderMenuBar(frame->m_hWnd);
    ASSERT_NE(picture, nullptr);
    // Each item is measured once, as long as it does not change.
    for (ULONG_PTR data : {11u, 12u, 13u})
        EXPECT_EQ(std::count(g_measured.begin(), g_measured.end(), data), 1) << data;
    const DrawCall* a = LastDrawOf(11);
    const DrawCall* b = LastDrawOf(12);
    const DrawCall* c = LastDrawOf(13);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->id, UINT(reinterpret_cast<UINT_PTR>(popupA.m_hMenu)));  // a popup reports its menu
    EXPECT_EQ(c->id, 705u);
    EXPECT_EQ(a->state & (ODS_SELECTED | ODS_GRAYED | ODS_DISABLED), 0u);
    EXPECT_EQ(b->state & (ODS_GRAYED | ODS_DISABLED), ODS_GRAYED | ODS_DISABLED);
    EXPECT_TRUE(a->state & ODS_NOACCEL);  // the keyboard is not on the bar
    // The bar lays the items out at their measured widths, left to right, and shows their pixels.
    EXPECT_EQ(a->rc.Width(), 50);
    EXPECT_EQ(b->rc.Width(), 60);
    EXPECT_EQ(c->rc.Width(), 70);
    EXPECT_GE(a->rc.Height(), 22);
    EXPECT_LE(a->rc.right, b->rc.left);
    EXPECT_LE(b->rc.right, c->rc.left);
    for (const DrawCall* d : {a, b, c})
        EXPECT_EQ(PixelOf(picture, d->rc.CenterPoint()), ColourOf(d->data)) << d->data;
    DeleteObject(picture);
}

TEST_F(MenuBarTest, ItemsThatDoNotFitAreDrawnInTheOverflowMenu)
{
    for (UINT i = 0; i < 6; ++i)
        bar.AppendMenu(MF_OWNERDRAW, 720 + i, Data(19));
    frame->DrawMenuBar();
    frame->MoveWindow(40, 40, 300, 200);
    AfxPumpFor(20);
    RECT first;
    ASSERT_TRUE(GetMenuItemRect(frame->m_hWnd, bar.m_hMenu, 0, &first));
    CRect wr;
    frame->GetWindowRect(&wr);
    g_drawn.clear();
    // The overflow button sits at the bar's right end.
    frame->PostMessage(WM_APP + 3);
    AfxSimulateClick(frame->m_hWnd, POINT{wr.Width() - 6, (first.top + first.bottom) / 2 - wr.top});
    AfxPumpFor(10);
    const DrawCall* d = LastDrawOf(19);
    ASSERT_NE(d, nullptr);
    EXPECT_GE(d->id, 720u);
    EXPECT_EQ(d->rc.Width(), 130);
    EXPECT_EQ(d->rc.Height(), 22);
}

TEST_F(MenuBarTest, ClickOpensThePopupAndACharacterGoesToTheOwner)
{
    ClickBarItem(0);
    ASSERT_TRUE(PopupOpen(popupA.m_hMenu));
    EXPECT_TRUE(frame->Logged("init 1"));
    EXPECT_TRUE(frame->Logged("popup 0"));
    // The open item is drawn selected, not merely lit.
    g_drawn.clear();
    HBITMAP picture = AfxRenderMenuBar(frame->m_hWnd);
    ASSERT_NE(LastDrawOf(11), nullptr);
    EXPECT_EQ(LastDrawOf(11)->state & (ODS_SELECTED | ODS_HOTLIGHT), ODS_SELECTED);
    DeleteObject(picture);
    // The popup's items come with their states; its owner-drawn separator is drawn too.
    g_drawn.clear();
    picture = AfxRenderPopupMenu(popupA.m_hMenu, frame->m_hWnd);
    ASSERT_TRUE(LastDrawOf(21) && LastDrawOf(22) && LastDrawOf(23) && LastDrawOf(24));
    EXPECT_EQ(LastDrawOf(21)->state & ODS_CHECKED, 0u);
    EXPECT_TRUE(LastDrawOf(22)->state & ODS_CHECKED);
    EXPECT_TRUE(LastDrawOf(24)->state & ODS_GRAYED);
    DeleteObject(picture);
    // Highlighting an item tells the owner (status-bar help).
    AfxSimulateKey(frame->m_hWnd, VK_DOWN);
    EXPECT_TRUE(frame->Logged("select 701 0x180"));  // MF_HILITE | MF_OWNERDRAW
    // A character no item text knows: the owner's answer picks the second item.
    frame->menuCharAnswer = MAKELRESULT(1, MNC_EXECUTE);
    AfxSimulateTyping(frame->m_hWnd, "k");
    AfxPumpFor(20);
    EXPECT_TRUE(frame->Logged("char k 16"));  // MF_POPUP
    EXPECT_EQ(frame->menuCharMenu, popupA.m_hMenu);
    EXPECT_TRUE(frame->Logged("cmd 702"));
    EXPECT_FALSE(PopupOpen(popupA.m_hMenu));
    EXPECT_EQ(frame->log.back(), CString("cmd 702"));
    EXPECT_TRUE(frame->Logged("select end"));
}

TEST_F(MenuBarTest, AltWithACharacterAsksTheOwnerAboutTheBar)
{
    struct Case {
        LRESULT answer;
        bool opensA;
        const char* command;
    } cases[] = {
        {MAKELRESULT(0, MNC_EXECUTE), true, nullptr},    {MAKELRESULT(0, MNC_SELECT), true, nullptr},
        {MAKELRESULT(1, MNC_EXECUTE), false, nullptr},  // the greyed popup stays shut
        {MAKELRESULT(2, MNC_EXECUTE), false, "cmd 705"}, {MAKELRESULT(0, MNC_IGNORE), false, nullptr},
        {MAKELRESULT(9, MNC_EXECUTE), false, nullptr},  // no such item
    };
    for (const Case& c : cases) {
        frame->log.clear();
        frame->menuCharAnswer = c.answer;
        AfxSimulateKey(frame->m_hWnd, 'K', FALSE, FALSE, TRUE);
        AfxPumpFor(20);
        EXPECT_TRUE(frame->Logged("char k 0")) << c.answer;
        EXPECT_EQ(frame->menuCharMenu, bar.m_hMenu);
        EXPECT_EQ(PopupOpen(popupA.m_hMenu), c.opensA) << c.answer;
        EXPECT_EQ(frame->Logged("popup 0"), c.opensA) << c.answer;
        EXPECT_EQ(PopupOpen(popupB.m_hMenu), false);
        if (c.command) {
            EXPECT_TRUE(frame->Logged(c.command));
        }
        AfxSimulateKey(frame->m_hWnd, VK_ESCAPE);
        AfxPumpFor(10);
        EXPECT_FALSE(PopupOpen(popupA.m_hMenu));
    }
}

TEST_F(MenuBarTest, TheStatusBarShowsTheHighlightedCommandsPrompt)
{
    PedivarRegisterResources();  // the prompt texts
    CStatusBar status;
    static const UINT panes[] = {ID_SEPARATOR};
    ASSERT_TRUE(status.Create(frame) && status.SetIndicators(panes, 1));
    popupA.AppendMenu(MF_STRING, ID_FILE_NEW, "&New");
    ClickBarItem(0);
    ASSERT_TRUE(PopupOpen(popupA.m_hMenu));
    AfxSimulateKey(frame->m_hWnd, VK_UP);  // up with nothing lit lights the last item
    EXPECT_EQ(status.GetPaneText(0), CString("Create a new database"));
    AfxSimulateKey(frame->m_hWnd, VK_ESCAPE);
    AfxSimulateKey(frame->m_hWnd, VK_ESCAPE);
    AfxPumpFor(20);
    EXPECT_TRUE(frame->Logged("select end"));
    EXPECT_EQ(status.GetPaneText(0), CString("Ready"));
}

// A greyed command says on the status bar why it is greyed, or what it would do, when the mouse
// or the keyboard lights it, as one that can be chosen does.
TEST_F(MenuBarTest, AGreyedCommandShowsItsPromptWhenLit)
{
    PedivarRegisterResources();  // the prompt texts
    CStatusBar status;
    static const UINT panes[] = {ID_SEPARATOR};
    ASSERT_TRUE(status.Create(frame) && status.SetIndicators(panes, 1));
    popupA.AppendMenu(MF_STRING | MF_GRAYED, ID_FILE_OPEN, "&Open...");
    popupA.AppendMenu(MF_STRING, ID_FILE_NEW, "&New");
    ClickBarItem(0);
    ASSERT_TRUE(PopupOpen(popupA.m_hMenu));
    RECT item;
    ASSERT_TRUE(GetMenuItemRect(frame->m_hWnd, popupA.m_hMenu, 4, &item));
    AfxSimulateHover(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    AfxPumpFor(10);
    EXPECT_EQ(status.GetPaneText(0), CString("Open an existing database"));
    AfxSimulateKey(frame->m_hWnd, VK_DOWN);  // the next, which can be chosen
    EXPECT_EQ(status.GetPaneText(0), CString("Create a new database"));
    AfxSimulateKey(frame->m_hWnd, VK_UP);  // back to the greyed one
    EXPECT_EQ(status.GetPaneText(0), CString("Open an existing database"));
    AfxSimulateKey(frame->m_hWnd, VK_ESCAPE);
    AfxSimulateKey(frame->m_hWnd, VK_ESCAPE);
    AfxPumpFor(20);
}

TEST_F(MenuBarTest, AltAloneGivesTheBarTheKeyboard)
{
    AfxSimulateKey(frame->m_hWnd, VK_MENU, FALSE, FALSE, TRUE);
    AfxPumpFor(10);
    // The first item is lit, with its mnemonic shown, and no popup is open yet.
    g_drawn.clear();
    HBITMAP picture = AfxRenderMenuBar(frame->m_hWnd);
    ASSERT_NE(LastDrawOf(11), nullptr);
    EXPECT_EQ(LastDrawOf(11)->state & (ODS_SELECTED | ODS_HOTLIGHT | ODS_NOACCEL), ODS_SELECTED | ODS_HOTLIGHT);
    DeleteObject(picture);
    EXPECT_FALSE(PopupOpen(popupA.m_hMenu));
    // A character then goes to the owner for the bar.
    frame->menuCharAnswer = MAKELRESULT(0, MNC_EXECUTE);
    AfxSimulateTyping(frame->m_hWnd, "q");
    AfxPumpFor(20);
    EXPECT_TRUE(frame->Logged("char q 0"));
    EXPECT_EQ(frame->menuCharMenu, bar.m_hMenu);
    EXPECT_TRUE(PopupOpen(popupA.m_hMenu));
}

TEST_F(MenuBarTest, SetMenuReplacesTheBarAndLeavesTheOldMenuAlone)
{
    CPaintedMenu second;
    ASSERT_TRUE(second.CreateMenu());
    second.AppendMenu(MF_OWNERDRAW, 706, Data(31));
    second.AppendMenu(MF_STRING, 707, "&Text");
    ASSERT_TRUE(frame->SetMenu(&second));
    frame->DrawMenuBar();
    EXPECT_EQ(frame->GetMenu(), &second);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), second.m_hMenu);
    g_drawn.clear();
    HBITMAP picture = AfxRenderMenuBar(frame->m_hWnd);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(LastDrawOf(31), nullptr);
    EXPECT_EQ(LastDrawOf(11), nullptr);
    EXPECT_EQ(PixelOf(picture, LastDrawOf(31)->rc.CenterPoint()), ColourOf(31));
    DeleteObject(picture);
    RECT r;
    EXPECT_TRUE(GetMenuItemRect(frame->m_hWnd, second.m_hMenu, 1, &r));
    EXPECT_FALSE(GetMenuItemRect(frame->m_hWnd, bar.m_hMenu, 0, &r));
    // The old menu keeps its items and their data for its owner.
    EXPECT_TRUE(IsMenu(bar.m_hMenu));
    EXPECT_EQ(bar.GetMenuItemData(0, TRUE), 11u);

    // A shown menu that is destroyed leaves an empty bar; nobody is asked about its items.
    second.DestroyMenu();
    g_drawn.clear();
    EXPECT_EQ(AfxRenderMenuBar(frame->m_hWnd), nullptr);
    EXPECT_TRUE(g_drawn.empty());

    // Back to the first menu; a changed item is measured again after DrawMenuBar.
    ASSERT_TRUE(::SetMenu(frame->m_hWnd, bar.m_hMenu));
    ASSERT_TRUE(bar.ModifyMenu(2, MF_BYPOSITION | MF_OWNERDRAW, 705, Data(15)));
    g_measured.clear();
    ASSERT_TRUE(::DrawMenuBar(frame->m_hWnd));
    picture = AfxRenderMenuBar(frame->m_hWnd);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(g_measured, std::vector<ULONG_PTR>{15});
    ASSERT_NE(LastDrawOf(15), nullptr);
    EXPECT_EQ(LastDrawOf(15)->rc.Width(), 90);
    DeleteObject(picture);
}

TEST_F(MenuBarTest, RadioItemsCarryTheDotAndCheckMarksReachTheOwner)
{
    CCmdUI ui;
    ui.m_pMenu = &popupA;
    ui.m_nIndex = 0;
    ui.m_nID = 701;
    ui.SetRadio(TRUE);
    MENUITEMINFO mii;
    mii.fMask = MIIM_CHECKMARKS | MIIM_STATE | MIIM_FTYPE | MIIM_DATA | MIIM_ID;
    ASSERT_TRUE(popupA.GetMenuItemInfo(701, &mii));
    EXPECT_NE(mii.hbmpChecked, nullptr);
    EXPECT_TRUE(mii.fState & MFS_CHECKED);
    EXPECT_TRUE(mii.fType & MFT_OWNERDRAW);
    EXPECT_EQ(mii.dwItemData, 21u);
    EXPECT_EQ(mii.wID, 701u);
    // A plain check has no bitmap; a checked radio range has the radio type.
    MENUITEMINFO plain;
    plain.fMask = MIIM_CHECKMARKS | MIIM_FTYPE;
    ASSERT_TRUE(popupA.GetMenuItemInfo(1, &plain, TRUE));
    EXPECT_EQ(plain.hbmpChecked, nullptr);
    EXPECT_FALSE(popupA.GetMenuItemInfo(4711, &plain));
    ASSERT_TRUE(popupA.CheckMenuRadioItem(702, 702, 702, MF_BYCOMMAND));
    ASSERT_TRUE(popupA.GetMenuItemInfo(702, &plain));
    EXPECT_TRUE(plain.fType & MFT_RADIOCHECK);

    g_drawn.clear();
    HBITMAP picture = AfxRenderPopupMenu(popupA.m_hMenu, frame->m_hWnd);
    ASSERT_NE(LastDrawOf(21), nullptr);
    EXPECT_TRUE(LastDrawOf(21)->state & ODS_CHECKED);
    DeleteObject(picture);
}

TEST_F(MenuBarTest, TrackPopupMenuExKeepsClearOfTheExcludedRectangle)
{
    AfxPopupMenuHook old = AfxSetPopupMenuHook([](CMenu*) { return 0u; });
    CPaintedMenu pop;
    ASSERT_TRUE(pop.CreatePopupMenu());
    pop.AppendMenu(MF_OWNERDRAW, 781, Data(41));
    pop.AppendMenu(MF_OWNERDRAW, 782, Data(42));
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        UINT flags;
        CPoint at;
        CRect exclude;
        int left, top, bottom;  // expected edges; -1 = not checked
    } cases[] = {
        // A tool-bar button's drop-down: below the button.
        {TPM_VERTICAL, {100, 110}, {100, 100, 180, 130}, 100, 130, -1},
        // Beside it when the menu goes horizontally.
        {TPM_HORIZONTAL, {100, 110}, {100, 100, 180, 130}, 180, 110, -1},
        // No room below at the bottom of the screen: above the button.
        {TPM_VERTICAL, {100, cy - 20}, {100, cy - 30, 180, cy}, 100, -1, cy - 30},
        // Right-aligned at the point, clear of a rectangle it does not touch.
        {TPM_RIGHTALIGN | TPM_VERTICAL, {300, 200}, {0, 0, 10, 10}, -1, 200, -1},
    };
    for (const Case& c : cases) {
        TPMPARAMS tpm;
        tpm.rcExclude = c.exclude;
        EXPECT_EQ(pop.TrackPopupMenuEx(c.flags | TPM_RETURNCMD | TPM_RIGHTBUTTON, c.at.x, c.at.y, frame, &tpm), 0);
        CRect r;
        ASSERT_TRUE(AfxGetLastPopupMenuRect(&r));
        EXPECT_GE(r.Width(), 50);
        EXPECT_GE(r.Height(), 2 * 22);
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(&r, &c.exclude)) << c.flags;
        if (c.left >= 0) {
            EXPECT_EQ(r.left, c.left) << c.flags;
        }
        if (c.top >= 0) {
            EXPECT_EQ(r.top, c.top) << c.flags;
        }
        if (c.bottom >= 0) {
            EXPECT_EQ(r.bottom, c.bottom) << c.flags;
        }
        if (c.flags & TPM_RIGHTALIGN) {
            EXPECT_EQ(r.right, c.at.x);
        }
    }
    EXPECT_TRUE(frame->Logged("popup 0"));
    EXPECT_TRUE(frame->Logged("select end"));
    // TPM_NONOTIFY: the owner hears nothing but measuring and drawing.
    frame->log.clear();
    pop.TrackPopupMenuEx(TPM_NONOTIFY | TPM_RETURNCMD, 100, 110, frame, nullptr);
    EXPECT_TRUE(frame->log.empty());
    AfxSetPopupMenuHook(old);

    // Shown for real: it opens where it was placed, and a character answered by the owner
    // chooses the second command.
    frame->log.clear();
    frame->menuCharAnswer = MAKELRESULT(1, MNC_EXECUTE);
    frame->PostMessage(WM_APP + 1);
    frame->PostMessage(WM_APP + 2);
    TPMPARAMS tpm;
    tpm.rcExclude = CRect(100, 100, 180, 130);
    EXPECT_EQ(pop.TrackPopupMenuEx(TPM_VERTICAL | TPM_RETURNCMD, 100, 110, frame, &tpm), 782);
    CRect r;
    ASSERT_TRUE(AfxGetLastPopupMenuRect(&r));
    EXPECT_EQ(r.TopLeft(), CPoint(100, 130));
    EXPECT_TRUE(frame->Logged("char k 16"));
    EXPECT_EQ(frame->menuCharMenu, pop.m_hMenu);
    // Without TPM_RETURNCMD the command is posted to the owner.
    frame->log.clear();
    frame->PostMessage(WM_APP + 1);
    frame->PostMessage(WM_APP + 2);
    EXPECT_TRUE(pop.TrackPopupMenu(TPM_RIGHTBUTTON, 100, 110, frame));
    AfxPumpFor(10);
    EXPECT_TRUE(frame->Logged("cmd 782"));
}

}  // namespace

// The program's menus: texts by command id, pictures from the tool bars, checked and greyed
// items as they draw, menu characters, loading with submenu pictures, commands with their
// update state, and popup menus.
#include "platform/base/ResourceBytes.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/ResourceData.h"

#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/MyMenu.h"

#include "tests/ui/controls/Pixels.h"
#include "tests/ui/controls/TestResources.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The ids are spread so that each picture case has a command: ID_OPEN is on bar 1 only, ID_DEEP on
// bar 2 only, ID_SAVE on both and ID_NO_PICTURE on neither.
enum : UINT {
    IDR_TEST_MENU = 39790,
    IDR_TEST_BAR1 = 39791,
    IDR_TEST_BAR2 = 39792,
    ID_OPEN = 39801,
    ID_SAVE = 39802,
    ID_DEEP = 39803,
    ID_NO_PICTURE = 39804,
};

// The first number of a row is its depth, and a popup row owns the deeper rows that follow it. The
// top level therefore has two items, File and Save, while File has three: Open, the separator and
// More. The tests count on these numbers and positions.
const AFX_MENUITEM_RES kMenuItems[] = {
    {0, MF_POPUP, 0, "&File"}, {1, 0, ID_OPEN, "&Open ~animals~\tCtrl+O"},
    {1, MF_SEPARATOR, 0, ""},  {1, MF_POPUP, 0, "&More"},
    {2, 0, ID_DEEP, "&Deep"},  {2, 0, ID_NO_PICTURE, "Plain"},
    {0, 0, ID_SAVE, "Sa&ve"},
};
const AFX_MENU_RES kMenu{IDR_TEST_MENU, kMenuItems, int(std::size(kMenuItems))};

const COLORREF kRed = RGB(220, 0, 0), kBlue = RGB(0, 0, 220), kGreen = RGB(0, 160, 0);

class MyMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AfxRegisterMenuResource(&kMenu);
        // A 0 in the command list is a separator and uses up no colour, so on bar 1 Open is red
        // and Save is green. On bar 2 Save is blue and Deep is green. Save has a different colour
        // on each bar, which lets a test tell from the pixels which bar supplied the picture.
        RegisterTestToolBar(IDR_TEST_BAR1, {ID_OPEN, 0, ID_SAVE}, {kRed, kGreen});
        RegisterTestToolBar(IDR_TEST_BAR2, {ID_SAVE, ID_DEEP}, {kBlue, kGreen});
    }
    void SetUp() override
    {
        InitToolkitGlobals();
        // Tests register bars and aliases of their own, and the picture tests depend on the order
        // of registration. The tables are therefore reset before each test and again in TearDown,
        // so that nothing carries over.
        ResetMenuCommandTables();
        // The term has to be known before a test loads or sets a text with ~animals~ in it,
        // because the tests expect "cavies" in its place.
        AddTerm("animals", "cavies");
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "Menus", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                                     nullptr, 0));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        RemoveTerm("animals");
        ResetMenuCommandTables();
    }
    // Draws the item at the position into a canvas as the menu would.
    void Draw(CMyMenu& menu, int pos, UINT state, CCanvas& canvas)
    {
        // The fields are filled in order. For a menu, Windows passes the menu handle in the window
        // field, hence the cast, and the item data here is the pointer to the item itself. The
        // rectangle of 200 by 22 matches the canvases the tests create.
        DRAWITEMSTRUCT dis{ODT_MENU,
                           0,
                           UINT(menu.GetItem(pos)->m_nID),
                           ODA_DRAWENTIRE,
                           state,
                           reinterpret_cast<HWND>(menu.m_hMenu),
                           canvas.DC()->m_hDC,
                           RECT{0, 0, 200, 22},
                           ULONG_PTR(menu.GetItem(pos))};
        menu.DrawItem(&dis);
    }
    CWnd m_owner;
};

TEST_F(MyMenuTest, ItemsTakeTheirTextFromTheMenuResources)
{
    ASSERT_TRUE(LoadMenuCommandTexts(IDR_TEST_MENU));
    CString text;
    ASSERT_TRUE(LookupMenuCommandText(ID_OPEN, text));
    EXPECT_STREQ(text, "&Open cavies\tCtrl+O");
    EXPECT_FALSE(LookupMenuCommandText(12345, text));

    CMyPopupMenu menu;
    // No text is passed, so the item takes the one that LoadMenuCommandTexts stored for ID_OPEN
    // above.
    ASSERT_TRUE(menu.AppendItem(0, ID_OPEN));
    ASSERT_TRUE(menu.AppendItem(0, ID_NO_PICTURE, ID_SAVE));  // the text of another command
    menu.GetItemText(0, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Open cavies\tCtrl+O");
    menu.GetItemText(ID_NO_PICTURE, text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Sa&ve");
    EXPECT_EQ(menu.GetItem(1)->m_nImageCommand, int(ID_SAVE));
    // Items by id: insertion before, removal, and ids that are not there.
    ASSERT_TRUE(menu.InsertItem(ID_NO_PICTURE, MF_BYCOMMAND, ID_DEEP, "Deep"));
    EXPECT_EQ(menu.FindItemPosition(ID_DEEP), 1);
    EXPECT_FALSE(menu.InsertItem(99, MF_BYCOMMAND, ID_DEEP, "x"));
    EXPECT_FALSE(menu.RemoveItem(99, MF_BYCOMMAND, TRUE));
    EXPECT_TRUE(menu.DeleteItem(ID_DEEP, MF_BYCOMMAND));
    // The menu's own item list and the CMenu count must stay in step. Two items were appended, one
    // inserted and one deleted, and the failed calls changed nothing, so both give 2.
    EXPECT_EQ(menu.GetItemCount(), 2);
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
}

TEST_F(MyMenuTest, EmptySubmenusAreGreyedAndItemsAreFoundByMnemonic)
{
    CMyPopupMenu menu;
    CMyMenu* empty = menu.NewSubMenu();
    // The flags are 0, so the greying checked next comes from the submenu having no items.
    ASSERT_TRUE(menu.AppendPopup(0, empty, "&Recent"));
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_EQ(empty->GetParentMenu(), &menu);
    menu.AppendItem(0, ID_OPEN, 0, "&Open");
    menu.AppendItem(0, ID_SAVE, 0, "Sa&ve");
    // The result has the form WM_MENUCHAR wants: the item's position in the low word and the
    // action in the high word. Save is the third item, so 'v' gives 2. The mnemonic is the letter
    // after the ampersand, not the first letter of the text.
    EXPECT_EQ(MenuCharToCommand('v', &menu), MAKELRESULT(2, MNC_EXECUTE));
    EXPECT_EQ(MenuCharToCommand('O', &menu), MAKELRESULT(1, MNC_EXECUTE));
    EXPECT_EQ(MenuCharToCommand('x', &menu), 0);
    // This menu is not a CMyMenu and was never created, so it has no items to search; the answer
    // must still be 0.
    CMenu plain;
    EXPECT_EQ(MenuCharToCommand('o', &plain), 0);
}

TEST_F(MyMenuTest, PicturesComeFromTheFirstToolBarThatHasTheCommand)
{
    RegisterCommandMenu(IDR_TEST_BAR1);
    RegisterCommandMenu(IDR_TEST_BAR2);
    RegisterCommandMenu(IDR_TEST_BAR1);  // once only
    // ID_NO_PICTURE is on neither bar. Through the alias it uses the picture of ID_DEEP, which
    // only bar 2 has.
    RegisterCommandImageAlias(ID_NO_PICTURE, ID_DEEP);
    CMyPopupMenu menu;
    menu.AppendItem(0, ID_SAVE, 0, "Save");
    menu.AppendItem(0, ID_NO_PICTURE, 0, "Aliased");
    // The last argument ties the item to bar 2. ID_OPEN is only on bar 1, and although that bar is
    // registered the search does not fall back to it, so the image index stays -1 and the picture
    // column is plain background.
    menu.AppendItem(0, ID_OPEN, 0, "Own tool bar", IDR_TEST_BAR2);  // not on that bar
    CCanvas save(200, 22), aliased(200, 22), none(200, 22);
    Draw(menu, 0, 0, save);
    Draw(menu, 1, 0, aliased);
    Draw(menu, 2, 0, none);
    // Both bars hold Save: the first registered (green in cell 1 of bar 1) wins over bar 2.
    EXPECT_GT(save.Count(CRect(0, 0, 24, 22), kGreen), 50);
    EXPECT_EQ(save.Count(CRect(0, 0, 24, 22), kBlue), 0);
    // The alias shows Deep's picture (green on bar 2).
    EXPECT_GT(aliased.Count(CRect(0, 0, 24, 22), kGreen), 50);
    EXPECT_EQ(menu.GetItem(2)->m_nImageIndex, -1);
    EXPECT_EQ(none.CountOther(CRect(0, 0, 24, 22), GetToolkitSysColor(COLOR_MENU)), 0);
}

TEST_F(MyMenuTest, CheckedItemsShowASunkenPictureOrATick)
{
    RegisterCommandMenu(IDR_TEST_BAR1);
    CMyPopupMenu menu;
    menu.AppendItem(MF_CHECKED, ID_OPEN, 0, "Open");
    menu.AppendItem(MF_CHECKED, ID_NO_PICTURE, 0, "Ticked");
    // Each drawing gets its own canvas, because the pixel counts would otherwise include what an
    // earlier drawing left behind.
    CCanvas picture(200, 22), tick(200, 22), selected(200, 22), grey(200, 22);
    Draw(menu, 0, ODS_CHECKED, picture);
    Draw(menu, 1, ODS_CHECKED, tick);
    // The picture in a box of the 3-D light colour, no tick.
    EXPECT_GT(picture.Count(CRect(0, 0, 24, 22), kRed), 50);
    EXPECT_GT(picture.Count(CRect(0, 0, 24, 22), GetToolkitSysColor(COLOR_3DLIGHT)), 0);
    // The tick: 9 + 12 pixels of the menu text colour.
    EXPECT_EQ(tick.Count(CRect(0, 0, 20, 22), GetToolkitSysColor(COLOR_MENUTEXT)), 21);
    // A selected item: its text part on the highlight.
    Draw(menu, 1, ODS_CHECKED | ODS_SELECTED, selected);
    // The point lies near the right edge at half height, so it tests the background of the text
    // part and not the picture column.
    EXPECT_EQ(selected.Pixel(190, 11), GetToolkitSysColor(COLOR_HIGHLIGHT));
    // A greyed picture is embossed: none of its colour is left.
    Draw(menu, 0, ODS_GRAYED, grey);
    EXPECT_EQ(grey.Count(CRect(0, 0, 24, 22), kRed), 0);
    EXPECT_GT(grey.CountOther(CRect(0, 0, 24, 22), GetToolkitSysColor(COLOR_MENU)), 10);
}

TEST_F(MyMenuTest, LoadingTakesSubmenuPicturesFromTheirFirstCommand)
{
    // The first command in More is ID_DEEP, so this alias makes the submenu item use the picture
    // of ID_SAVE. It is registered before LoadMenu because the image command is already expected
    // on the item once loading is done.
    RegisterSubmenuImageAlias(ID_DEEP, ID_SAVE);
    CMyMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    ASSERT_EQ(menu.GetItemCount(), 2);
    // For an item that opens a submenu, m_nID holds the submenu's handle and not a command id.
    // FromHandle leads from that handle back to the CMyMenu object.
    CMyMenu* file = CMyMenu::FromHandle(reinterpret_cast<HMENU>(menu.GetItem(0)->m_nID));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetItemCount(), 3);
    EXPECT_TRUE(file->GetItem(1)->IsSeparator());
    EXPECT_STREQ(file->GetItem(2)->m_strText, "&More");
    EXPECT_EQ(file->GetItem(2)->m_nImageCommand, int(ID_SAVE));
    EXPECT_EQ(menu.GetItem(0)->m_nImageCommand, -1);  // the top level keeps none
    EXPECT_FALSE(menu.LoadMenu(1));
}

// A window whose update handlers answer for two commands.
class CCommandWindow : public CWnd {
public:
    void OnUpdateOpen(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
        // The handler's text replaces the one the item was appended with, and terms in it are
        // replaced too: "Open" ends up as "Open the cavies".
        pCmdUI->SetText("Open the ~animals~");
    }
    void OnUpdateSave(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);
        // A radio mark also counts as a check, so the test finds Save both greyed and checked.
        pCmdUI->SetRadio(TRUE);
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandWindow, CWnd)
    ON_UPDATE_COMMAND_UI(ID_OPEN, &CCommandWindow::OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(ID_SAVE, &CCommandWindow::OnUpdateSave)
END_MESSAGE_MAP()

TEST_F(MyMenuTest, CommandsTakeTheStateTheirUpdateHandlersGive)
{
    CCommandWindow target;
    ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10), nullptr, 0));
    CMyPopupMenu menu;
    EXPECT_TRUE(CMyMenu::AppendCommand(&menu, ID_OPEN, -1, -1, &target, "Open"));
    EXPECT_TRUE(CMyMenu::AppendCommand(&menu, ID_SAVE, -1, -1, &target, "Save"));
    EXPECT_TRUE(CMyMenu::AppendCommandF(&menu, ID_DEEP, -1, -1, &target, "Deep %d", 3));
    // kMenu has a text for this command, but this test never loads those texts. The call adds
    // nothing, which is why the count below is 3.
    EXPECT_FALSE(CMyMenu::AppendCommand(&menu, ID_NO_PICTURE, -1, -1, &target, ""));  // no text anywhere
    ASSERT_EQ(menu.GetItemCount(), 3);
    CString text;
    menu.GetItemText(0, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Open the cavies");
    EXPECT_TRUE(menu.GetMenuState(ID_OPEN, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(menu.GetMenuState(ID_OPEN, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(ID_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(ID_SAVE, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(ID_DEEP, MF_BYCOMMAND) & MF_GRAYED);  // no handler: greyed
    menu.GetItemText(ID_DEEP, text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Deep 3");

    // Updating a whole menu: texts and enabled states.
    CMyPopupMenu later;
    later.AppendItem(0, ID_OPEN, 0, "old text");
    later.AppendItem(0, ID_SAVE, 0, "Save");
    // The items already exist here, so the same handlers now change them in place: Open loses its
    // old text and Save is greyed.
    CMyMenu::UpdateMenuItems(&later, &target);
    later.GetItemText(0, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Open the cavies");
    EXPECT_TRUE(later.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);
    target.DestroyWindow();
}

TEST_F(MyMenuTest, PopupMenusAreTrackedForTheirOwner)
{
    CMyPopupMenu empty;
    empty.SetPosition(&m_owner, 10, 10);
    EXPECT_EQ(empty.Track(), 0u);

    RegisterCommandMenu(IDR_TEST_BAR1);
    CMyPopupMenu menu;
    menu.AppendItem(0, ID_OPEN, 0, "Open");
    menu.AppendItem(0, ID_SAVE, 0, "Save");
    // The position is relative to the top left corner of the owner's window and is stored in
    // screen coordinates, as the sums below show.
    menu.SetPosition(&m_owner, 10, 20);
    CRect r;
    m_owner.GetWindowRect(&r);
    EXPECT_EQ(menu.m_x, r.left + 10);
    EXPECT_EQ(menu.m_y, r.top + 20);
    // The hook answers in place of a user and picks the second item, so Track returns ID_SAVE. It
    // is shared by the whole program, so the previous hook is put back afterwards.
    AfxPopupMenuHook old = AfxSetPopupMenuHook([](CMenu* m) { return m->GetMenuItemID(1); });
    EXPECT_EQ(menu.Track(), UINT(ID_SAVE));
    AfxSetPopupMenuHook(old);

    // As it shows: the owner draws the items through the menu.
    HBITMAP shot = AfxRenderPopupMenu(menu.m_hMenu, m_owner.m_hWnd);
    ASSERT_NE(shot, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ was = SelectObject(dc.m_hDC, shot);
    BITMAP bm{};
    GetObject(shot, sizeof(bm), &bm);
    int red = 0;
    // Only Open has a red picture, so red pixels in the first 30 columns show that the owner
    // window passed the drawing on to the menu.
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < 30 && x < bm.bmWidth; ++x)
            red += dc.GetPixel(x, y) == kRed;
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc.m_hDC, was);
    DeleteObject(shot);
    EXPECT_GT(red, 50);
}

}  // namespace

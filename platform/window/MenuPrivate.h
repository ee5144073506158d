// Private to the menu sources: the table of menu handles and what the toolkit's menus share.
// Menu.cpp keeps the table, CMenu and the functions on handles; MenuPopup.cpp shows menus as
// the toolkit's popups (owner-drawn items, mnemonics, WM_MENUSELECT, TrackPopupMenuEx);
// MenuBar.cpp shows a frame's menu bar; CmdUI.cpp updates menu items and controls.
#pragma once

#include "platform/window/Menu.h"
#include "platform/window/WindowInternal.h"

#include <QMenu>
#include <memory>
#include <unordered_map>
#include <vector>

class QKeyEvent;
class QStyleOptionMenuItem;

namespace pvwin {

struct MenuItem {
    UINT flags = 0;
    UINT_PTR id = 0;
    CString text;
    HMENU sub = nullptr;
    ULONG_PTR data = 0;
    HBITMAP checkBitmap = nullptr;  // SetMenuItemBitmaps (a radio item's dot)
    HBITMAP uncheckBitmap = nullptr;
    HBITMAP picture = nullptr;  // MIIM_BITMAP, not owned
    bool measured = false;      // owner-drawn size asked (WM_MEASUREITEM)
    int cx = 0, cy = 0;
};

struct MenuData {
    std::vector<MenuItem> items;
    bool popup = false;
    CMenu* owner = nullptr;          // the CMenu that made owner-drawn items
    std::unique_ptr<CMenu> standIn;  // FromHandle when nobody attached one
    UINT defaultItem = UINT(-1);
};

struct MenuTable {
    std::unordered_map<HMENU, std::unique_ptr<MenuData>> menus;
    std::unordered_map<HMENU, CMenu*> attached;
    UINT_PTR next = 0x20000;
    AfxPopupMenuHook hook;
};

MenuTable& menus();
MenuData* menuData(HMENU h);
HMENU newMenu(bool popup);
void destroyMenu(HMENU h);
// The item addressed by position or command id; for ids, searches sub-menus too.
MenuItem* findItem(HMENU h, UINT nItem, UINT flags, HMENU* pOwner = nullptr, int* pPos = nullptr);
MenuItem makeItem(UINT nFlags, UINT_PTR nID, LPCTSTR text);
MenuItem* itemAt(HMENU h, int pos);

// Shared by popups and the menu bar (MenuPopup.cpp).

QString menuText(const CString& s);
// Actions of owner-drawn items remember where their item lives; the item itself is read again
// whenever it is measured or drawn, so a changed or removed item never shows stale data.
void markOwnerDrawn(QAction* a, HMENU menu, int pos, HWND owner);
void useMenuStyle(QWidget* w);
// The position of an item with "&" + the character in its text (case ignored), or -1.
int textMnemonic(HMENU h, QChar c);
// A typed character that can be a menu's mnemonic.
bool isMenuChar(const QKeyEvent* e);
// Sends WM_MENUSELECT for a highlighted item (or the end of the menu when menu is null).
void sendMenuSelect(HWND owner, HMENU menu, int pos);
// The window whose menu is open: WM_INITMENU starts its menu, and the end is told once, with
// WM_MENUSELECT (0xFFFF, no menu).
extern HWND g_menuLoopOwner;
void beginMenuLoop(HWND owner, HMENU menu);
void endMenuLoop(HWND owner);
void connectCommand(QAction* a, UINT id, HWND owner, bool returnCmd, UINT* chosen);
void fillQMenu(QMenu* qm, HMENU h, HWND owner, bool returnCmd, UINT* chosen);

// A popup menu of the layer: its items are the menu's items in order (one action each), it
// asks the owner about characters that match no item text (WM_MENUCHAR) and tells it which
// item is highlighted (WM_MENUSELECT).
class PvMenu : public QMenu {
public:
    PvMenu(QWidget* parent, HMENU menu, HWND owner);
    // TPM_NONOTIFY: the owner only measures and draws.
    void setQuiet(bool quiet) { m_quiet = quiet; }
    HMENU hmenu() const { return m_menu; }
    HWND owner() const { return m_owner; }

    // Fills the menu again (WM_INITMENUPOPUP may have changed its items).
    void refill(bool returnCmd, UINT* chosen);
    // Carries out a WM_MENUCHAR answer; false when the answer leaves the key alone.
    bool menuCharAnswer(LRESULT answer);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    HMENU m_menu;
    HWND m_owner;
    bool m_quiet = false;
};

// The menu was destroyed: the bars that show it forget it (MenuBar.cpp).
void forgetMenuBars(HMENU h);

}  // namespace pvwin

// Menus: menu bars and popup menus, built in code or loaded from the resource scripts.
//
// A menu handle (HMENU) names a list of items kept by the layer; a menu bar shows it on a
// frame window, TrackPopupMenu shows a popup. Items are addressed by command id or, with
// MF_BYPOSITION, by position.
//
// Owner-drawn items (MF_OWNERDRAW, in popups and in the bar alike) are measured once with
// WM_MEASUREITEM and drawn with WM_DRAWITEM (ODT_MENU, the menu's handle in hwndItem), both
// sent to the menu's owner window. While a menu is open its owner hears WM_INITMENU,
// WM_INITMENUPOPUP, WM_MENUSELECT for the highlighted item (and 0xFFFF with no menu at the
// end), and WM_MENUCHAR for a typed character that no item text has as its mnemonic; the
// answer (MNC_EXECUTE, MNC_SELECT, MNC_CLOSE, MNC_IGNORE) is carried out.
#pragma once

#include "platform/window/Wnd.h"

#include <functional>

constexpr UINT MF_INSERT = 0x0, MF_CHANGE = 0x80, MF_APPEND = 0x100, MF_DELETE = 0x200, MF_REMOVE = 0x1000,
               MF_BYCOMMAND = 0x0, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800, MF_ENABLED = 0x0, MF_GRAYED = 0x1,
               MF_DISABLED = 0x2, MF_UNCHECKED = 0x0, MF_CHECKED = 0x8, MF_USECHECKBITMAPS = 0x200, MF_STRING = 0x0,
               MF_BITMAP = 0x4, MF_OWNERDRAW = 0x100, MF_POPUP = 0x10, MF_MENUBARBREAK = 0x20, MF_MENUBREAK = 0x40,
               MF_UNHILITE = 0x0, MF_HILITE = 0x80, MF_DEFAULT = 0x1000, MF_RIGHTJUSTIFY = 0x4000,
               MF_RADIOCHECK = 0x200, MF_END = 0x80;
constexpr UINT TPM_LEFTBUTTON = 0x0, TPM_RIGHTBUTTON = 0x2, TPM_LEFTALIGN = 0x0, TPM_CENTERALIGN = 0x4,
               TPM_RIGHTALIGN = 0x8, TPM_TOPALIGN = 0x0, TPM_VCENTERALIGN = 0x10, TPM_BOTTOMALIGN = 0x20,
               TPM_HORIZONTAL = 0x0, TPM_VERTICAL = 0x40, TPM_NONOTIFY = 0x80, TPM_RETURNCMD = 0x100;
constexpr UINT MIIM_STATE = 0x1, MIIM_ID = 0x2, MIIM_SUBMENU = 0x4, MIIM_CHECKMARKS = 0x8, MIIM_TYPE = 0x10,
               MIIM_DATA = 0x20, MIIM_STRING = 0x40, MIIM_BITMAP = 0x80, MIIM_FTYPE = 0x100;
constexpr UINT MFT_STRING = 0x0, MFT_BITMAP = 0x4, MFT_MENUBARBREAK = 0x20, MFT_MENUBREAK = 0x40, MFT_OWNERDRAW = 0x100,
               MFT_RADIOCHECK = 0x200, MFT_SEPARATOR = 0x800, MFT_RIGHTJUSTIFY = 0x4000;
constexpr UINT MFS_ENABLED = 0x0, MFS_GRAYED = 0x3, MFS_DISABLED = 0x3, MFS_CHECKED = 0x8, MFS_UNCHECKED = 0x0,
               MFS_HILITE = 0x80, MFS_DEFAULT = 0x1000;
// WM_MENUCHAR: HIWORD(wParam) says which menu is open; the answer's HIWORD says what to do
// with the item whose position is in its LOWORD.
constexpr UINT MF_MOUSESELECT = 0x8000, MF_SYSMENU = 0x2000;
constexpr UINT MNC_IGNORE = 0, MNC_CLOSE = 1, MNC_EXECUTE = 2, MNC_SELECT = 3;

struct MENUITEMINFO {
    UINT cbSize = sizeof(MENUITEMINFO);
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
    ULONG_PTR dwItemData = 0;
    LPTSTR dwTypeData = nullptr;  // text buffer (MIIM_STRING/MIIM_TYPE)
    UINT cch = 0;                 // its size in, the text's length out
    HBITMAP hbmpItem = nullptr;
};
using LPMENUITEMINFO = MENUITEMINFO*;
using LPCMENUITEMINFO = const MENUITEMINFO*;

// TrackPopupMenuEx: the menu keeps clear of rcExclude (screen coordinates).
struct TPMPARAMS {
    UINT cbSize = sizeof(TPMPARAMS);
    RECT rcExclude{0, 0, 0, 0};
};
using LPTPMPARAMS = TPMPARAMS*;

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu();
    ~CMenu() override;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const;

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // A menu of the resource scripts (MENU blocks) by id.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    static CMenu* FromHandle(HMENU hMenu);

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    // Item data of owner-drawn items (the text argument of MF_OWNERDRAW items).
    ULONG_PTR GetMenuItemData(UINT nItem, BOOL fByPos) const;

    // Shows the menu as a popup at the screen point. With TPM_RETURNCMD the chosen command
    // is returned (0 for none) and not sent; otherwise it goes to pWnd as WM_COMMAND.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
    // The same, keeping the menu clear of lptpm->rcExclude: with TPM_VERTICAL it goes above
    // or below the rectangle, otherwise beside it.
    BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);

    // Type, state, id, submenu, check-mark bitmaps, data and text of an item.
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    // The bitmaps an item shows unchecked and checked (null: the standard mark).
    BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, HBITMAP hBmpUnchecked, HBITMAP hBmpChecked);

    // Owner-drawn items: the owner window's WM_MEASUREITEM/WM_DRAWITEM reach these when the
    // menu object is the one that made the item.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

private:
    bool m_bOwnsHandle = false;
};

// Menu handles without CMenu.
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
BOOL GetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, LPMENUITEMINFO lpmii);
// Takes MIIM_ID (a submenu's item may carry a command id too) and MIIM_BITMAP (a picture shown
// beside the text; the caller keeps the bitmap alive while the menu shows it).
BOOL SetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, LPCMENUITEMINFO lpmii);
BOOL SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked, HBITMAP hBitmapChecked);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
// The window's menu bar: the menu it shows, a new one (the old one stays with its owner),
// and showing it again after its items changed.
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);
// The screen rectangle of an item of the window's menu bar (or of an open popup of it).
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
HMENU LoadMenu(HINSTANCE hInstance, UINT nIDResource);
HACCEL LoadAccelerators(HINSTANCE hInstance, UINT nIDResource);

// Tests choose a popup menu's command instead of a user: while the hook is set,
// TrackPopupMenu calls it with the menu (after WM_INITMENUPOPUP ran) and takes its answer
// (0 = dismissed) without showing anything. Returns the previous hook.
using AfxPopupMenuHook = std::function<UINT(CMenu* pMenu)>;
AfxPopupMenuHook AfxSetPopupMenuHook(AfxPopupMenuHook hook);

// The popup as it shows (owner-drawn items measured and drawn by the owner), as a bitmap to
// delete with DeleteObject; for tests and layout checks.
HBITMAP AfxRenderPopupMenu(HMENU hMenu, HWND hOwner);
// The window's menu bar as it shows, likewise (null without a menu bar).
HBITMAP AfxRenderMenuBar(HWND hWnd);
// The screen rectangle of the popup menu tracked last (also while the test hook answers);
// FALSE before the first.
BOOL AfxGetLastPopupMenuRect(LPRECT lpRect);

// Sends WM_INITMENUPOPUP for a popup to its owner, as opening it does (command UI updates).
void AfxInitMenuPopup(HWND hOwner, HMENU hPopup, UINT nIndex);
// Chooses a command of a window's menu bar as a click on it does (tests and keyboard code):
// runs the update handlers of its popup first and sends WM_COMMAND when the item is enabled.
BOOL AfxChooseMenuCommand(HWND hWnd, UINT nID);

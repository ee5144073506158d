// Menus: menu bars and popup menus, built in code or loaded from the resource scripts.
//
// A menu handle (HMENU) names a list of items kept by the layer; a menu bar shows it on a
// frame window, TrackPopupMenu shows a popup. Items are addressed by command id or, with
// MF_BYPOSITION, by position.
#pragma once

#include "platform/window/Wnd.h"

#include <functional>

constexpr UINT MF_INSERT = 0x0, MF_CHANGE = 0x80, MF_APPEND = 0x100, MF_DELETE = 0x200,
               MF_REMOVE = 0x1000, MF_BYCOMMAND = 0x0, MF_BYPOSITION = 0x400,
               MF_SEPARATOR = 0x800, MF_ENABLED = 0x0, MF_GRAYED = 0x1, MF_DISABLED = 0x2,
               MF_UNCHECKED = 0x0, MF_CHECKED = 0x8, MF_USECHECKBITMAPS = 0x200,
               MF_STRING = 0x0, MF_BITMAP = 0x4, MF_OWNERDRAW = 0x100, MF_POPUP = 0x10,
               MF_MENUBARBREAK = 0x20, MF_MENUBREAK = 0x40, MF_UNHILITE = 0x0,
               MF_HILITE = 0x80, MF_DEFAULT = 0x1000, MF_RIGHTJUSTIFY = 0x4000,
               MF_RADIOCHECK = 0x200, MF_END = 0x80;
constexpr UINT TPM_LEFTBUTTON = 0x0, TPM_RIGHTBUTTON = 0x2, TPM_LEFTALIGN = 0x0,
               TPM_CENTERALIGN = 0x4, TPM_RIGHTALIGN = 0x8, TPM_TOPALIGN = 0x0,
               TPM_VCENTERALIGN = 0x10, TPM_BOTTOMALIGN = 0x20, TPM_HORIZONTAL = 0x0,
               TPM_VERTICAL = 0x40, TPM_NONOTIFY = 0x80, TPM_RETURNCMD = 0x100;
constexpr UINT MIIM_STATE = 0x1, MIIM_ID = 0x2, MIIM_SUBMENU = 0x4, MIIM_DATA = 0x20,
               MIIM_STRING = 0x40, MIIM_FTYPE = 0x100;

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

// Sends WM_INITMENUPOPUP for a popup to its owner, as opening it does (command UI updates).
void AfxInitMenuPopup(HWND hOwner, HMENU hPopup, UINT nIndex);
// Chooses a command of a window's menu bar as a click on it does (tests and keyboard code):
// runs the update handlers of its popup first and sends WM_COMMAND when the item is enabled.
BOOL AfxChooseMenuCommand(HWND hWnd, UINT nID);

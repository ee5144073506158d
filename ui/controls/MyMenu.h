// The program's menus: owner-drawn menus whose items keep their own records (text with an
// accelerator part, flags, and the picture the command has on the tool bars), popup menus
// tracked at a point for an owner, the command-update route asked about one command, and the
// program-wide map of the texts that command ids have in the menu resources.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/Menu.h"

#include "foundation/OwningArray.h"

#include <memory>
#include <vector>

class CImageList;
class CMyMenu;

// One item of a CMyMenu, owned by that menu.
class CMyMenuItem : public CObject {
public:
    UINT m_nFlags = 0;         // as inserted, always with MF_OWNERDRAW
    UINT_PTR m_nID = 0;        // command id; the submenu's handle for a submenu; 0 for a separator
    CString m_strText;         // terms expanded; a tab goes before the accelerator text
    int m_nImageSource = -1;   // tool bar whose picture the item shows; -1: search them all
    int m_nImageCommand = -1;  // command whose picture the item shows; -1: its own
    CMyMenu* m_pMenu = nullptr;
    int m_bImageResolved = 0;
    // 0: no picture; n > 0: the root menu's n-th picture list; ~k: the program's k-th.
    int m_nImageList = 0;
    int m_nImageIndex = -1;

    BOOL IsSeparator() const { return (m_nFlags & MF_SEPARATOR) != 0; }
    BOOL IsPopup() const { return (m_nFlags & MF_POPUP) != 0; }
};

class CMyMenu : public CMenu {
    DECLARE_DYNCREATE(CMyMenu)
public:
    CMyMenu();
    ~CMyMenu() override;

    // ---- Building (positions are by-position positions, ids command ids) ----
    // Without MF_BYPOSITION the first argument is a command id, found with FindItemPosition.
    // An id of 0 makes a separator; with MF_POPUP the id is a submenu's handle.
    virtual BOOL InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR text, int nImageSource = -1,
                            int nImageCommand = -1);
    // Appends an item; an empty text comes from the command-text map (under nTextCommand, or
    // the id), and the picture of a command is that of nTextCommand (or the id).
    virtual BOOL AppendItem(UINT nFlags, UINT_PTR nID, UINT nTextCommand = 0, LPCTSTR text = nullptr,
                            int nImageSource = -1, int nImageCommand = -1);
    BOOL AppendSeparator();
    BOOL InsertSeparator(UINT nPosition, UINT nFlags);
    // A popup item for the submenu, greyed when the submenu is empty.
    BOOL AppendPopup(UINT nFlags, CMyMenu* pSubMenu, LPCTSTR text, int nImageSource = -1, int nImageCommand = -1);
    // Fills the submenu with the commands (0: a separator) and appends it as a popup.
    BOOL AppendPopupOfCommands(UINT nFlags, CMyMenu* pSubMenu, LPCTSTR text, int nImageSource, int nImageCommand,
                               std::initializer_list<int> commands);
    BOOL ModifyItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR text, int nImageSource = -1,
                    int nImageCommand = -1);
    // Removes the item (its submenu deleted with it, or only let go of).
    BOOL RemoveItem(UINT nPosition, UINT nFlags, BOOL bDeleteSubMenu);
    BOOL DeleteItem(UINT nPosition, UINT nFlags) { return RemoveItem(nPosition, nFlags, TRUE); }
    BOOL DetachItem(UINT nPosition, UINT nFlags) { return RemoveItem(nPosition, nFlags, FALSE); }
    int FindItemPosition(UINT_PTR nID) const;
    int GetItemText(UINT nPosition, CString& text, UINT nFlags) const;
    // A new picture command; an item already drawn keeps the picture it found.
    BOOL SetItemImageCommand(UINT nPosition, UINT nFlags, int nImageCommand);
    // A new empty submenu of this kind.
    virtual CMyMenu* NewSubMenu();
    // Deletes the submenus, items, owned check pictures and the menu handle.
    virtual void DestroyItems();
    // Builds the whole menu from a menu resource; FALSE without one.
    BOOL LoadMenu(UINT nIDResource);

    // ---- Commands with their state ----
    // Asks the target's command route about the command; appends it with the text the route
    // gave (else the text), greyed or checked as told. FALSE (nothing appended) without text.
    static BOOL AppendCommand(CMyMenu* pMenu, UINT nID, int nImageSource, int nImageCommand, CWnd* pTarget,
                              LPCTSTR text);
    template <typename... A>
    static BOOL AppendCommandF(CMyMenu* pMenu, UINT nID, int nImageSource, int nImageCommand, CWnd* pTarget,
                               LPCTSTR format, const A&... args)
    {
        CString text;
        if (format)
            text.Format(format, args...);
        return AppendCommand(pMenu, nID, nImageSource, nImageCommand, pTarget, text);
    }
    // Texts and enabled states of every command (submenus included) from the target's route.
    static void UpdateMenuItems(CMyMenu* pMenu, CWnd* pTarget);

    static CMyMenu* FromHandle(HMENU hMenu);
    int GetItemCount() const { return int(m_items.GetSize()); }
    CMyMenuItem* GetItem(int nPosition) const;
    CMyMenu* GetParentMenu() const { return m_pParent; }
    CMyMenu* GetRootMenu();
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    CImageList* m_pCheckImages = nullptr;  // 0 normal, 1 highlighted
    int m_bOwnsCheckImages = 1;
    int m_bCheckImageWhenHighlighted = 0;
    int m_bCheckImageAlways = 0;
    int m_bMenuBar = 0;

protected:
    // The position of the item named by position or id; -1 when there is none.
    int ResolvePosition(UINT nPosition, UINT nFlags) const;
    void AdoptSubMenu(CMyMenu* pSubMenu);
    // Takes the submenu out of the submenus (deleting it or letting go).
    void ReleaseSubMenu(HMENU hSubMenu, BOOL bDelete);
    // Looks up the item's picture (the first time it is drawn).
    void ResolveItemImage(CMyMenuItem& item);
    // This root menu's picture lists: loads the tool bar's pictures; 1-based number, 0 on failure.
    int LoadOwnImageSource(UINT nSource);
    CImageList* GetImageList(int nList);
    const CUIntArray* GetImageIds(int nList);

    COwningObArray m_items;
    COwningObArray m_submenus;
    CUIntArray m_imageSources;
    std::vector<CUIntArray> m_imageIds;
    std::vector<std::unique_ptr<CImageList>> m_imageLists;
    CMyMenu* m_pParent = nullptr;

    friend class CMyPopupMenu;
};

class CMyPopupMenu : public CMyMenu {
    DECLARE_DYNCREATE(CMyPopupMenu)
public:
    // Makes an empty popup menu.
    CMyPopupMenu();

    // The owner (unless one is set) and the screen point: relative to the window's rectangle
    // unless told otherwise.
    void SetPosition(CWnd* pWnd, int x, int y, UINT nFlags = 0);
    // The chosen command (0: none, or an empty menu); the caller sends it.
    UINT Track(UINT nFlags = 0);
    UINT TrackEx(UINT nFlags, LPTPMPARAMS lpParams);

    CMyMenu* NewSubMenu() override;
    BOOL InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR text, int nImageSource = -1,
                    int nImageCommand = -1) override;
    BOOL AppendItem(UINT nFlags, UINT_PTR nID, UINT nTextCommand = 0, LPCTSTR text = nullptr, int nImageSource = -1,
                    int nImageCommand = -1) override;

    CWnd* m_pOwner = nullptr;
    int m_bRelativePosition = 1;
    UINT m_nPositionFlags = 0;  // bits 2 and 3 of SetPosition's flags
    int m_x = 0;
    int m_y = 0;
    CMyPopupMenu* m_pRoot;
};

// Collects what a command's update handler says about it; a command that no handler answers
// stays disabled.
class CPopupMenuCmdUI : public CCmdUIState {
public:
    explicit CPopupMenuCmdUI(UINT nID)
    {
        m_nID = nID;
        m_bEnabled = FALSE;
    }
};

// ---- Command texts and pictures of the program ----
// Keeps the text (terms expanded) of every command of the menu resource; a later menu
// overwrites an earlier text.
BOOL LoadMenuCommandTexts(UINT nIDMenu);
// The same for a command of a menu the program builds itself (the text as the menu shows it).
void RegisterMenuCommandText(UINT nID, const CString& text);
BOOL LookupMenuCommandText(UINT nID, CString& text);
// A tool bar whose pictures menus show for its commands; once each.
void RegisterCommandMenu(UINT nIDToolBar);
// A command shows the picture of another command.
void RegisterCommandImageAlias(UINT nCommand, UINT nImageCommand);
// A submenu whose first such command is in it shows the picture of the other command.
void RegisterSubmenuImageAlias(UINT nCommand, UINT nImageCommand);
// A tool bar whose pictures the program makes rather than reads from a resource: the reader
// gives its command ids (no separators) and their pictures in that order; FALSE on failure.
using MenuImageSourceReader = BOOL (*)(CUIntArray& ids, std::unique_ptr<CImageList>& list);
void RegisterCommandMenuReader(UINT nIDToolBar, MenuImageSourceReader reader);
// The picture menus show for the command (its own from the first registered tool bar that
// has it, else its alias's), as a bitmap the program keeps; null when there is none.
HBITMAP GetCommandMenuPicture(UINT nCommand);
// Gives each command of a plain menu (submenus included) the picture of its command, and a
// submenu's item the picture its first command with a submenu alias names. Items that have a
// picture keep it.
void SetMenuPictures(CMenu* pMenu);
// Empties the program-wide maps and picture lists (tests).
void ResetMenuCommandTables();

// WM_MENUCHAR of a CMyMenu: the first item whose text holds "&" and the character (either
// case) is chosen and run; 0 (default handling) when none does.
LRESULT MenuCharToCommand(UINT nChar, CMenu* pMenu);

// Menus: the table of menu handles, CMenu, the functions on handles and menus loaded from
// the resources. Menus shown as the toolkit's popups (owner-drawn items, mnemonics,
// WM_MENUSELECT, TrackPopupMenuEx) are in MenuPopup.cpp, a frame's menu bar in MenuBar.cpp,
// the update of menu items and controls (CCmdUI) in CmdUI.cpp; MenuPrivate.h is what they share.
#include "platform/window/Menu.h"

#include "platform/window/MenuPrivate.h"
#include "platform/window/ResourceData.h"
#include "platform/window/WinApp.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace pvwin {

MenuTable& menus()
{
    // Built on first use, so static objects in other translation units can create menus before
    // main without depending on initialisation order.
    static MenuTable t;
    return t;
}

// Null means the handle names no live menu, which is how the functions here detect a destroyed or
// foreign handle. Each MenuData is held by a smart pointer, so its address stays the same while
// other menus are added; it ends with destroyMenu.
MenuData* menuData(HMENU h)
{
    auto& m = menus().menus;
    auto it = m.find(h);
    return it == m.end() ? nullptr : it->second.get();
}

HMENU newMenu(bool popup)
{
    MenuTable& t = menus();
    // Handles are counter values four apart, not addresses. The counter only moves forward here,
    // so a handle kept after its menu was destroyed fails the lookup instead of naming a newer
    // menu.
    HMENU h = reinterpret_cast<HMENU>(t.next);
    t.next += 4;
    auto d = std::make_unique<MenuData>();
    d->popup = popup;
    t.menus.emplace(h, std::move(d));
    return h;
}

// Destroys the menu and the whole tree of submenus below it. An unknown handle is ignored, so a
// second call for the same menu does nothing.
void destroyMenu(HMENU h)
{
    MenuData* d = menuData(h);
    if (!d)
        return;
    // The submenu handles are copied first because erasing the table entry frees the item list.
    // Erasing before the recursion also ends it when a menu is reached twice: the second lookup
    // finds nothing.
    std::vector<HMENU> subs;
    for (auto& it : d->items)
        if (it.sub)
            subs.push_back(it.sub);
    menus().menus.erase(h);
    menus().attached.erase(h);
    forgetMenuBars(h);
    for (HMENU s : subs)
        destroyMenu(s);
}

// The item addressed by position or command id; for ids, searches sub-menus too.
MenuItem* findItem(HMENU h, UINT nItem, UINT flags, HMENU* pOwner, int* pPos)
{
    // The returned pointer points into the menu's item vector and is good only until items are
    // inserted or erased there. On failure pOwner and pPos keep what the caller put in them.
    MenuData* d = menuData(h);
    if (!d)
        return nullptr;
    // A position counts only within this menu; submenus are never entered.
    if (flags & MF_BYPOSITION) {
        if (nItem >= d->items.size())
            return nullptr;
        if (pOwner)
            *pOwner = h;
        if (pPos)
            *pPos = int(nItem);
        return &d->items[nItem];
    }
    // Depth-first, first match wins. With a popup holding command 10 at its start, a search for 10
    // from the bar gives the popup as *pOwner and 0 as *pPos. Separators and items that open a
    // popup never match by id, since a popup item's id is -1 or one set later through
    // SetMenuItemInfo.
    for (size_t i = 0; i < d->items.size(); ++i) {
        MenuItem& it = d->items[i];
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == nItem) {
            if (pOwner)
                *pOwner = h;
            if (pPos)
                *pPos = int(i);
            return &it;
        }
        if (it.sub)
            if (MenuItem* found = findItem(it.sub, nItem, flags, pOwner, pPos))
                return found;
    }
    return nullptr;
}

// Builds an item without putting it in a menu. What nID and text mean depends on the flags: nID is
// a menu handle with MF_POPUP, and text is a plain value, never read as a string, with
// MF_OWNERDRAW.
MenuItem makeItem(UINT nFlags, UINT_PTR nID, LPCTSTR text)
{
    MenuItem it;
    // (The old MF_APPEND/MF_CHANGE/MF_DELETE/MF_REMOVE share their bits with item flags such
    // as MF_OWNERDRAW and are not removed.)
    it.flags = nFlags & ~MF_BYPOSITION;
    if (nFlags & MF_POPUP) {
        it.sub = reinterpret_cast<HMENU>(nID);
        it.id = UINT_PTR(-1);
        // A menu made as a bar becomes a popup once it hangs under an item.
        if (MenuData* sd = menuData(it.sub))
            sd->popup = true;
    } else {
        it.id = nID;
    }
    if (nFlags & MF_OWNERDRAW)
        it.data = reinterpret_cast<ULONG_PTR>(text);
    else if (!(nFlags & MF_SEPARATOR) && !(nFlags & MF_BITMAP))
        it.text = text ? text : "";
    return it;
}

// Bounds-checked access by position; the pointer has the same short life as the one from findItem.
MenuItem* itemAt(HMENU h, int pos)
{
    MenuData* d = menuData(h);
    if (!d || pos < 0 || size_t(pos) >= d->items.size())
        return nullptr;
    return &d->items[size_t(pos)];
}

}  // namespace pvwin

using namespace pvwin;

// ==== CMenu ====================================================================================

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::CMenu() = default;

// Destroys the menu only if this object owns it; a handle that was merely attached lives on.
CMenu::~CMenu()
{
    if (m_hMenu) {
        // Another CMenu may have attached the same handle since, so the entry goes only if it
        // still names this object. The count test comes first because operator[] would add an
        // entry for a missing handle.
        if (menus().attached.count(m_hMenu) && menus().attached[m_hMenu] == this)
            menus().attached.erase(m_hMenu);
        if (m_bOwnsHandle)
            destroyMenu(m_hMenu);
    }
}

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* self = this;
    return self ? m_hMenu : nullptr;
}

BOOL CMenu::CreateMenu()
{
    // Attach does not touch ownership, so it is claimed here after success. The object must not
    // hold a menu yet, as Attach refuses a second handle.
    return Attach(newMenu(false)) ? (m_bOwnsHandle = true, TRUE) : FALSE;
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(newMenu(true)) ? (m_bOwnsHandle = true, TRUE) : FALSE;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    HMENU h = ::LoadMenu(nullptr, nIDResource);
    if (!h)
        return FALSE;
    // Attach fails when this object already holds a menu. The freshly loaded tree is known to
    // nobody else, so it is destroyed here.
    if (!Attach(h)) {
        destroyMenu(h);
        return FALSE;
    }
    m_bOwnsHandle = true;
    return TRUE;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // Takes an integer id packed into the pointer, as MAKEINTRESOURCE does; a real name string is
    // not looked up and gives FALSE.
    if (IS_INTRESOURCE(lpszResourceName))
        return LoadMenu(UINT(reinterpret_cast<UINT_PTR>(lpszResourceName)));
    return FALSE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach clears the handle, the ownership flag and the table entry before the menu goes, so
    // the destructor has nothing left to free. The menu is destroyed even if it was only attached.
    HMENU h = Detach();
    destroyMenu(h);
    return TRUE;
}

// Binds the object to an existing menu without taking ownership. If two objects attach the same
// handle, the later one replaces the earlier in the table and is what FromHandle returns.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu || !menuData(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    menus().attached[hMenu] = this;
    menuData(hMenu)->owner = this;
    return TRUE;
}

// Gives the handle back to the caller, who from then on must destroy it if this object owned it.
// Table entries that name another CMenu are left alone.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h) {
        auto& att = menus().attached;
        if (att.count(h) && att[h] == this)
            att.erase(h);
        if (MenuData* d = menuData(h); d && d->owner == this)
            d->owner = nullptr;
    }
    m_hMenu = nullptr;
    m_bOwnsHandle = false;
    return h;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    MenuData* d = menuData(hMenu);
    if (!d)
        return nullptr;
    auto& att = menus().attached;
    auto it = att.find(hMenu);
    if (it != att.end())
        return it->second;
    // No object is attached, so one is made and kept inside the menu's data. Repeated calls return
    // the same pointer, and it dies with the menu, so callers must neither delete it nor keep it
    // longer.
    if (!d->standIn) {
        d->standIn = std::make_unique<CMenu>();
        // The handle is set directly rather than through Attach: the object stays out of the
        // attached table and owns nothing, so its destructor does not call destroyMenu while the
        // menu is being freed.
        d->standIn->m_hMenu = hMenu;
    }
    return d->standIn.get();
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuData* d = menuData(m_hMenu);
    if (!d)
        return FALSE;
    MenuItem it = makeItem(nFlags, nIDNewItem, lpszNewItem);
    if (nFlags & MF_BYPOSITION) {
        // A position past the end is cut to the end: 5 in a menu of 3 items inserts at 3, the same
        // as -1.
        size_t pos = nPosition == UINT(-1) ? d->items.size() : std::min<size_t>(nPosition, d->items.size());
        d->items.insert(d->items.begin() + long(pos), it);
        return TRUE;
    }
    HMENU owner = nullptr;
    int pos = -1;
    // By command, the new item goes before the one found, in whichever submenu holds it. If the id
    // is not found, the item is added at the end of this menu and the call still succeeds.
    if (!findItem(m_hMenu, nPosition, MF_BYCOMMAND, &owner, &pos)) {
        d->items.push_back(it);
        return TRUE;
    }
    MenuData* od = menuData(owner);
    od->items.insert(od->items.begin() + pos, it);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuItem* it = findItem(m_hMenu, nPosition, nFlags);
    if (!it)
        return FALSE;
    // The whole item is replaced, so its check state, bitmaps and data are lost unless nFlags and
    // the new arguments supply them. Its old submenu is destroyed too, except when the new item
    // names the same one.
    HMENU oldSub = it->sub;
    MenuItem now = makeItem(nFlags, nIDNewItem, lpszNewItem);
    if (oldSub && oldSub != now.sub)
        destroyMenu(oldSub);
    *it = now;
    return TRUE;
}

// Takes the item out but leaves its submenu alive, so the popup can be hung elsewhere; whoever
// holds its handle must destroy it. DeleteMenu destroys it as well.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    HMENU owner = nullptr;
    int pos = -1;
    if (!findItem(m_hMenu, nPosition, nFlags, &owner, &pos))
        return FALSE;
    MenuData* d = menuData(owner);
    d->items.erase(d->items.begin() + pos);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    HMENU owner = nullptr;
    int pos = -1;
    MenuItem* it = findItem(m_hMenu, nPosition, nFlags, &owner, &pos);
    if (!it)
        return FALSE;
    // Read before the erase, after which the item pointer is no longer valid.
    HMENU sub = it->sub;
    MenuData* d = menuData(owner);
    d->items.erase(d->items.begin() + pos);
    if (sub)
        destroyMenu(sub);
    return TRUE;
}

// nEnable carries both the addressing mode and the new state. MF_ENABLED is 0, so enabling simply
// means that neither bit is given: a grayed item (1) set to 0 returns 1 and ends with both bits
// clear. -1 means no such item.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    MenuItem* it = findItem(m_hMenu, nIDEnableItem, nEnable);
    if (!it)
        return UINT(-1);
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    MenuItem* it = findItem(m_hMenu, nIDCheckItem, nCheck);
    if (!it)
        return UINT(-1);
    UINT old = it->flags & MF_CHECKED;
    // The radio mark is cleared as well, so an item marked by CheckMenuRadioItem turns into a
    // plain checked or unchecked one.
    it->flags = (it->flags & ~(MF_CHECKED | MF_RADIOCHECK)) | (nCheck & MF_CHECKED);
    return old;
}

// Marks one item of a range and clears the others. For ids 100 to 103 with 102 chosen, 102 gets
// 0x208 (checked plus radio) and the rest lose both bits. The others are cleared even when the
// chosen item is missing and the result is FALSE.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    MenuData* d = menuData(m_hMenu);
    if (!d)
        return FALSE;
    bool found = false;
    if (nFlags & MF_BYPOSITION) {
        for (UINT i = nIDFirst; i <= nIDLast && i < d->items.size(); ++i) {
            MenuItem& it = d->items[i];
            it.flags &= ~(MF_CHECKED | MF_RADIOCHECK);
            if (i == nIDItem) {
                it.flags |= MF_CHECKED | MF_RADIOCHECK;
                found = true;
            }
        }
        return found;
    }
    for (UINT id = nIDFirst; id <= nIDLast; ++id) {
        // Each id is searched through the submenus too, and gaps in the numbering are skipped.
        MenuItem* it = findItem(m_hMenu, id, MF_BYCOMMAND);
        if (!it)
            continue;
        it->flags &= ~(MF_CHECKED | MF_RADIOCHECK);
        if (id == nIDItem) {
            it->flags |= MF_CHECKED | MF_RADIOCHECK;
            found = true;
        }
    }
    return found;
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    MenuData* d = menuData(m_hMenu);
    if (!d)
        return FALSE;
    // Cleared before the lookup, so -1 just removes the default, and an item that is not found
    // also leaves this menu without one.
    for (auto& it : d->items)
        it.flags &= ~MF_DEFAULT;
    if (uItem == UINT(-1))
        return TRUE;
    MenuItem* it = findItem(m_hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it)
        return FALSE;
    it->flags |= MF_DEFAULT;
    return TRUE;
}

// Looks only at this menu's own items and ignores the first argument.
UINT CMenu::GetDefaultItem(UINT, BOOL fByPos)
{
    MenuData* d = menuData(m_hMenu);
    if (!d)
        return UINT(-1);
    for (size_t i = 0; i < d->items.size(); ++i)
        if (d->items[i].flags & MF_DEFAULT)
            return fByPos ? UINT(i) : UINT(d->items[i].id);
    return UINT(-1);
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    MenuItem* it = findItem(m_hMenu, nID, nFlags);
    if (!it)
        return UINT(-1);
    UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_OWNERDRAW |
                              MF_DEFAULT | MF_RADIOCHECK | MF_MENUBARBREAK | MF_MENUBREAK);
    // For a popup item the low byte keeps the flags and the next byte holds the submenu's item
    // count. A grayed popup with 3 items gives 0x11 | 0x300 = 0x311. Flags above 0xFF are masked
    // off first so they cannot mix with the count.
    if (it->sub)
        state = (state & 0xFF) | (UINT(::GetMenuItemCount(it->sub)) << 8);
    return state;
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    MenuItem* it = findItem(m_hMenu, nIDItem, nFlags);
    if (!it) {
        if (lpString && nMaxCount > 0)
            *lpString = 0;
        return 0;
    }
    // Without a usable buffer the full text length is returned, so a caller can size one first.
    if (!lpString || nMaxCount <= 0)
        return it->text.GetLength();
    return Utf8CopyCut(lpString, size_t(nMaxCount), it->text.GetString(), size_t(it->text.GetLength()));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    MenuItem* it = findItem(m_hMenu, nIDItem, nFlags);
    // A missing item empties the string, so the result 0 does not tell it from an item without
    // text.
    rString = it ? it->text : CString();
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

ULONG_PTR CMenu::GetMenuItemData(UINT nItem, BOOL fByPos) const
{
    MenuItem* it = findItem(m_hMenu, nItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
    return it ? it->data : 0;
}

// The rectangle argument is ignored. A null window is passed on as a null handle.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    return ::TrackPopupMenuEx(m_hMenu, nFlags, x, y, pWnd ? pWnd->m_hWnd : nullptr, nullptr);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd ? pWnd->m_hWnd : nullptr, lptpm);
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, HBITMAP hBmpUnchecked, HBITMAP hBmpChecked)
{
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, hBmpUnchecked, hBmpChecked);
}

// Empty by default; a derived menu class overrides this and MeasureItem to draw its own items.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

// ==== Handles ==================================================================================

HMENU CreateMenu()
{
    return newMenu(false);
}

HMENU CreatePopupMenu()
{
    return newMenu(true);
}

BOOL DestroyMenu(HMENU hMenu)
{
    if (!menuData(hMenu))
        return FALSE;
    destroyMenu(hMenu);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    return menuData(hMenu) != nullptr;
}

int GetMenuItemCount(HMENU hMenu)
{
    MenuData* d = menuData(hMenu);
    return d ? int(d->items.size()) : -1;
}

// -1 stands for a bad handle, a bad position or an item that opens a submenu, even if
// SetMenuItemInfo gave that item an id. A separator gives 0.
UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    MenuData* d = menuData(hMenu);
    if (!d || nPos < 0 || size_t(nPos) >= d->items.size())
        return UINT(-1);
    const MenuItem& it = d->items[size_t(nPos)];
    if (it.sub)
        return UINT(-1);
    if (it.flags & MF_SEPARATOR)
        return 0;
    return UINT(it.id);
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    MenuData* d = menuData(hMenu);
    if (!d || nPos < 0 || size_t(nPos) >= d->items.size())
        return nullptr;
    return d->items[size_t(nPos)].sub;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    MenuData* d = menuData(hMenu);
    if (!d)
        return FALSE;
    // A popup item must name a live menu; otherwise nothing is added.
    if ((uFlags & MF_POPUP) && !menuData(reinterpret_cast<HMENU>(uIDNewItem)))
        return FALSE;
    d->items.push_back(makeItem(uFlags, uIDNewItem, lpNewItem));
    return TRUE;
}

BOOL GetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, LPMENUITEMINFO lpmii)
{
    if (!lpmii)
        return FALSE;
    MenuItem* it = findItem(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it)
        return FALSE;
    // Only the fields selected by fMask are written; the rest of the caller's structure stays as
    // it was.
    const UINT mask = lpmii->fMask;
    if (mask & (MIIM_FTYPE | MIIM_TYPE))
        lpmii->fType = it->flags & (MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_RADIOCHECK |
                                    MFT_SEPARATOR | MFT_RIGHTJUSTIFY);
    // MFS_GRAYED is 3 and covers both MF_GRAYED and MF_DISABLED, so an item that is only disabled
    // reports 2.
    if (mask & MIIM_STATE)
        lpmii->fState = it->flags & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT);
    if (mask & MIIM_ID)
        lpmii->wID = it->sub && it->id == UINT_PTR(-1) ? UINT(reinterpret_cast<UINT_PTR>(it->sub)) : UINT(it->id);
    if (mask & MIIM_BITMAP)
        lpmii->hbmpItem = it->picture;
    if (mask & MIIM_SUBMENU)
        lpmii->hSubMenu = it->sub;
    if (mask & MIIM_CHECKMARKS) {
        lpmii->hbmpChecked = it->checkBitmap;
        lpmii->hbmpUnchecked = it->uncheckBitmap;
    }
    if (mask & MIIM_DATA)
        lpmii->dwItemData = it->data;
    if ((mask & (MIIM_STRING | MIIM_TYPE)) && !(it->flags & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP))) {
        const int len = it->text.GetLength();
        // cch is the buffer size going in and a length coming out. With no buffer it receives the
        // full length, which allows one call to measure and a second to fetch. Owner-drawn,
        // separator and bitmap items leave it unchanged.
        if (lpmii->dwTypeData && lpmii->cch > 0) {
            lpmii->cch = UINT(Utf8CopyCut(lpmii->dwTypeData, lpmii->cch, it->text.GetString(), size_t(len)));
        } else {
            lpmii->cch = UINT(len);
        }
    }
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, LPCMENUITEMINFO lpmii)
{
    MenuItem* it = lpmii ? findItem(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
    if (!it)
        return FALSE;
    // Other mask bits are ignored and the call still returns TRUE. An id given to a popup item
    // does not make findItem match it by command.
    if (lpmii->fMask & MIIM_ID)
        it->id = lpmii->wID;
    if (lpmii->fMask & MIIM_BITMAP)
        it->picture = lpmii->hbmpItem;
    return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked, HBITMAP hBitmapChecked)
{
    MenuItem* it = findItem(hMenu, uPosition, uFlags);
    if (!it)
        return FALSE;
    // Only the handles are stored and nothing here deletes them, so the caller keeps the bitmaps
    // alive while the item uses them.
    it->uncheckBitmap = hBitmapUnchecked;
    it->checkBitmap = hBitmapChecked;
    return TRUE;
}

// Rebuilds the menu tree from a flat table in which each entry carries its nesting depth. The
// caller receives the root and must destroy it, which also destroys the popups.
HMENU LoadMenu(HINSTANCE, UINT nIDResource)
{
    const AFX_MENU_RES* res = AfxFindMenuResource(nIDResource);
    if (!res)
        return nullptr;
    HMENU root = newMenu(false);
    // stack[d] is the menu that takes items of depth d, and the root always stays at the bottom. A
    // depth 0 popup leaves [root, popup]; a depth 1 entry then goes into that popup, and the next
    // depth 0 entry shrinks the stack back to [root].
    std::vector<HMENU> stack{root};
    for (int i = 0; i < res->count; ++i) {
        const AFX_MENUITEM_RES& r = res->items[i];
        size_t depth = r.depth;
        // With two menus on the stack, a depth of 3 is treated as 1.
        if (depth + 1 > stack.size())
            depth = stack.size() - 1;  // a damaged table cannot go deeper than its popups
        stack.resize(depth + 1);
        HMENU into = stack.back();
        if (r.flags & MF_POPUP) {
            HMENU sub = newMenu(true);
            AppendMenu(into, r.flags, reinterpret_cast<UINT_PTR>(sub), r.text);
            stack.push_back(sub);
        } else {
            AppendMenu(into, r.flags, r.id, r.text);
        }
    }
    return root;
}

HACCEL LoadAccelerators(HINSTANCE, UINT nIDResource)
{
    const AFX_ACCEL_RES* res = AfxFindAcceleratorResource(nIDResource);
    if (!res)
        return nullptr;
    return CreateAcceleratorTable(res->entries, res->count);
}

AfxPopupMenuHook AfxSetPopupMenuHook(AfxPopupMenuHook hook)
{
    // The old hook is moved out before it is overwritten, so the caller can put it back later.
    // Passing an empty function switches the hook off.
    AfxPopupMenuHook old = std::move(menus().hook);
    menus().hook = std::move(hook);
    return old;
}

BOOL AfxChooseMenuCommand(HWND hWnd, UINT nID)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    CMenu* bar = w ? w->GetMenu() : nullptr;
    if (!bar)
        return FALSE;
    HMENU owner = nullptr;
    if (!findItem(bar->m_hMenu, nID, MF_BYCOMMAND, &owner))
        return FALSE;
    // The update handlers may enable or gray the command, so they run before its state is read. An
    // item directly on the bar has no popup to open, so this is skipped.
    if (owner != bar->m_hMenu)
        AfxInitMenuPopup(hWnd, owner, 0);
    // Looked up again because the handlers may have added or removed items, which would leave an
    // earlier pointer dangling or the command gone.
    MenuItem* it = findItem(bar->m_hMenu, nID, MF_BYCOMMAND);
    if (!it || (it->flags & (MF_GRAYED | MF_DISABLED)))
        return FALSE;
    // The command is handled before SendMessage returns. TRUE says that it was sent, not that a
    // handler acted on it.
    SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    return TRUE;
}

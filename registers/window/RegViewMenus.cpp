/*
 * Cuts a menu back to its fixed part so that the changing items can be added again. Separators
 * mark where the fixed part ends, in the menu and in its last submenu.
 */
#include "registers/window/RegViewMenus.h"

#include "platform/window/Menu.h"

namespace {

// The position of the menu's separator number n, -1 when it has none.
int FindSeparator(const CMenu& menu, int n)
{
    const int count = menu.GetMenuItemCount();
    // The count goes down on separators alone: with n = 1 the first separator makes it 0 and the
    // second is returned.
    for (int i = 0; i < count; ++i)
        if ((menu.GetMenuState(UINT(i), MF_BYPOSITION) & MF_SEPARATOR) && n-- == 0)
            return i;
    return -1;
}

}  // namespace

CMenu* TrimMenuAfterSeparator(CMenu* pMenu, int n, int m)
{
    if (!pMenu)
        return nullptr;
    const int sep = FindSeparator(*pMenu, n);
    // Deletes from the end so that the positions still to come stay valid.
    if (sep >= 0)
        for (int i = pMenu->GetMenuItemCount() - 2; i > sep; --i)
            pMenu->DeleteMenu(UINT(i), MF_BYPOSITION);
    const int last = pMenu->GetMenuItemCount() - 1;
    if (last < 0)
        return nullptr;
    if (m < 0) {
        pMenu->DeleteMenu(UINT(last), MF_BYPOSITION);
        return nullptr;
    }
    CMenu* pSub = pMenu->GetSubMenu(last);
    // Taken before RemoveMenu, which detaches the item without destroying its submenu.
    const HMENU hSub = pSub ? pSub->m_hMenu : nullptr;
    pMenu->RemoveMenu(UINT(last), MF_BYPOSITION);
    if (!hSub)
        return nullptr;
    CMenu* pSubMenu = CMenu::FromHandle(hSub);
    const int subSep = FindSeparator(*pSubMenu, m);
    if (subSep >= 0)
        for (int i = pSubMenu->GetMenuItemCount() - 1; i >= subSep; --i)
            pSubMenu->DeleteMenu(UINT(i), MF_BYPOSITION);
    return pSubMenu;
}

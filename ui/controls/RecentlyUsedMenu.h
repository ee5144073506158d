// Recently-used items as numbered menu items.
#pragma once

#include "platform/base/Types.h"

class CMyMenu;
class CRecentlyUsedItems;

enum : UINT {
    RECENT_NUMBERED = 1,  // "&1 " ... before the texts, the digits as mnemonics
};

// Puts the items into the menu with the ids nFirstId onwards: after the item nAfterId (and a
// separator; at the end when no item has that id), or from the top without one. Paths lose
// the folder in front of them.
void AppendRecentlyUsedToMenu(const CRecentlyUsedItems& items, CMyMenu* pMenu, UINT nFlags, UINT nAfterId,
                              UINT nFirstId, LPCTSTR lpszFolder);

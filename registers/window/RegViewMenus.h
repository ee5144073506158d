// Trimming the record view's dynamic submenus before they are filled again.
#pragma once

class CMenu;

// Removes every item after the menu's separator number n (counting from 0) except its last
// item (nothing when it has no such separator). With m below 0 the last item goes too and the
// result is null; otherwise the last item's submenu is taken out of the menu (kept, not
// destroyed), loses its separator number m and everything after it, and is returned.
CMenu* TrimMenuAfterSeparator(CMenu* pMenu, int n, int m);

/*
 * Inserts recently used items into a menu as one block with consecutive ids, shortening and
 * escaping their text on the way.
 */
#include "ui/controls/RecentlyUsedMenu.h"

#include "foundation/RecentlyUsedItems.h"
#include "foundation/StringUtil.h"

#include "ui/controls/MyMenu.h"

void AppendRecentlyUsedToMenu(const CRecentlyUsedItems& items, CMyMenu* pMenu, UINT nFlags, UINT nAfterId,
                              UINT nFirstId, LPCTSTR lpszFolder)
{
    if (!pMenu || items.GetCount() == 0)
        return;
    int position = 0;
    if (nAfterId && pMenu->GetItemCount() > 0) {
        int after = pMenu->FindItemPosition(nAfterId);
        if (after < 0)
            after = pMenu->GetItemCount() - 1;
        pMenu->InsertSeparator(UINT(after + 1), MF_BYPOSITION);
        // With the found item at position 4, the separator goes to 5 and the first entry to 6.
        position = after + 2;
    }
    const CString folder = NormalizePath(lpszFolder ? lpszFolder : "");
    for (int i = 0; i < items.GetCount(); ++i) {
        CString text = items.GetAt(i);
        // A text equal to the folder stays whole, so stripping cannot leave an empty entry.
        if (items.m_nMode != 0 && text.GetLength() > folder.GetLength() && !folder.IsEmpty() &&
            text.Left(folder.GetLength()) == folder)
            text = text.Mid(folder.GetLength());
        // Doubled ampersands show as one. This must precede the numbering, whose single & marks
        // the mnemonic.
        text.Replace("&", "&&");
        if (nFlags & RECENT_NUMBERED) {
            CString numbered;
            numbered.Format("&%d %s", i + 1, text.GetString());
            text = numbered;
        }
        pMenu->InsertItem(UINT(position + i), MF_BYPOSITION, nFirstId + UINT(i), text, -1, -1);
    }
}

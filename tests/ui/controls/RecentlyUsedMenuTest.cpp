// Recently-used items in a menu: numbered, after a given item with a separator, paths without
// their folder.
#include "foundation/RecentlyUsedItems.h"

#include "ui/controls/MyMenu.h"
#include "ui/controls/RecentlyUsedMenu.h"

#include <gtest/gtest.h>

namespace {

// Fills popup menus from lists of recently used items and reads the result back by position
// through the helper below. The tests cover texts, command ids, the place of insertion and the
// shortening of paths.
CString TextAt(CMyMenu& menu, int pos)
{
    CString text;
    menu.GetItemText(UINT(pos), text, MF_BYPOSITION);
    return text;
}

TEST(RecentlyUsedMenu, NumberedItemsAfterTheirPlace)
{
    CRecentlyUsedItems items;
    items.Add("C");
    items.Add("A&B");
    CMyPopupMenu menu;
    AppendRecentlyUsedToMenu(items, &menu, RECENT_NUMBERED, 0, 700, nullptr);
    ASSERT_EQ(menu.GetItemCount(), 2);
    // The item added last comes first. Its own "&" is doubled so that it shows, while the one
    // before the digit makes the digit the access key.
    EXPECT_STREQ(TextAt(menu, 0), "&1 A&&B");
    EXPECT_STREQ(TextAt(menu, 1), "&2 C");
    EXPECT_EQ(menu.GetItem(0)->m_nID, 700u);
    EXPECT_EQ(menu.GetItem(1)->m_nID, 701u);

    // After an item, with a separator; an id that is not there puts them at the end.
    CMyPopupMenu print;
    print.AppendItem(0, 10, 0, "Print");
    print.AppendItem(0, 11, 0, "Preview");
    AppendRecentlyUsedToMenu(items, &print, 0, 10, 800, nullptr);
    // Print, separator, A&B, C, Preview: five items.
    ASSERT_EQ(print.GetItemCount(), 5);
    EXPECT_TRUE(print.GetItem(1)->IsSeparator());
    EXPECT_STREQ(TextAt(print, 2), "A&&B");
    EXPECT_STREQ(TextAt(print, 4), "Preview");
    AppendRecentlyUsedToMenu(items, &print, 0, 99, 900, nullptr);
    // No item has id 99, so the separator goes to position 5 and C to 7.
    EXPECT_TRUE(print.GetItem(5)->IsSeparator());
    EXPECT_EQ(print.GetItem(7)->m_nID, 901u);

    CRecentlyUsedItems none;
    AppendRecentlyUsedToMenu(none, &print, 0, 10, 1000, nullptr);
    // An empty list adds nothing, not even a separator.
    EXPECT_EQ(print.GetItemCount(), 8);
}

TEST(RecentlyUsedMenu, PathsLoseTheirFolder)
{
    CRecentlyUsedItems paths;
    paths.m_nMode = 1;
    paths.Add("/home/breeder/data/Cavies.pdv");
    paths.Add("/elsewhere/Other.pdv");
    CMyPopupMenu menu;
    AppendRecentlyUsedToMenu(paths, &menu, 0, 0, 1, "/home/breeder/data/");
    EXPECT_STREQ(TextAt(menu, 0), "/elsewhere/Other.pdv");
    // The folder goes but a slash stays in front.
    EXPECT_STREQ(TextAt(menu, 1), "/Cavies.pdv");
}

}  // namespace

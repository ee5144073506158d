// Trimming a dynamic submenu after one of its separators.
#include "platform/window/Menu.h"

#include "registers/window/RegViewMenus.h"

#include <gtest/gtest.h>

namespace {

// A, -, B, C, -, D, Last (a submenu X, -, Y).
void MakeMenu(CMenu& menu)
{
    menu.CreatePopupMenu();
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 11, "X");
    sub.AppendMenu(MF_SEPARATOR);
    sub.AppendMenu(MF_STRING, 12, "Y");
    menu.AppendMenu(MF_STRING, 1, "A");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 2, "B");
    menu.AppendMenu(MF_STRING, 3, "C");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 4, "D");
    menu.AppendMenu(MF_POPUP, UINT_PTR(sub.Detach()), "Last");
}

CString Item(CMenu& menu, int i)
{
    CString text;
    menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
    return text;
}

}  // namespace

TEST(TrimMenuAfterSeparator, KeepsTheFirstSeparatorAndTheLastItemAndCutsTheSubmenu)
{
    CMenu menu;
    MakeMenu(menu);
    CMenu* pSub = TrimMenuAfterSeparator(&menu, 0, 0);
    ASSERT_EQ(menu.GetMenuItemCount(), 2);  // A and the separator; the last item left with its submenu
    EXPECT_EQ(Item(menu, 0), CString("A"));
    ASSERT_NE(pSub, nullptr);
    ASSERT_EQ(pSub->GetMenuItemCount(), 1);
    EXPECT_EQ(Item(*pSub, 0), CString("X"));
    pSub->DestroyMenu();

    CMenu other;
    MakeMenu(other);
    EXPECT_EQ(TrimMenuAfterSeparator(&other, 1, -1), nullptr);
    ASSERT_EQ(other.GetMenuItemCount(), 5);  // A - B C -
    EXPECT_EQ(Item(other, 3), CString("C"));
    // No separator number 5: only the last item rules apply.
    CMenu third;
    MakeMenu(third);
    CMenu* pThirdSub = TrimMenuAfterSeparator(&third, 5, 3);
    EXPECT_EQ(third.GetMenuItemCount(), 6);
    ASSERT_NE(pThirdSub, nullptr);
    EXPECT_EQ(pThirdSub->GetMenuItemCount(), 3);
    pThirdSub->DestroyMenu();
}

// Radio groups by position, the work area and enclosed texts.
#include "platform/window/Controls.h"

#include "ui/controls/RadioGroups.h"

#include <gtest/gtest.h>

namespace {

// Five sibling buttons on a bare parent window show that a radio button's index counts radio
// buttons alone, starting at the first one of its group. The other test asks for a work area that
// is not empty and for texts put between two characters.
TEST(RadioGroups, CountOnlyTheRadioButtonsOfTheGroup)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
    CButton first, label, second, third, nextGroup;
    const DWORD radio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    // WS_GROUP on A opens the group and the one on D closes it. The check box in between takes no
    // index, so index 2 is C, the fourth button made.
    first.Create("A", radio | WS_GROUP, CRect(0, 0, 50, 20), &parent, 1);
    label.Create("not a radio", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 20, 50, 40), &parent, 2);
    second.Create("B", radio, CRect(0, 40, 50, 60), &parent, 3);
    third.Create("C", radio, CRect(0, 60, 50, 80), &parent, 4);
    nextGroup.Create("D", radio | WS_GROUP, CRect(0, 80, 50, 100), &parent, 5);

    EXPECT_EQ(GetCheckedRadioIndex(&first), -1);
    CheckRadioByIndex(&first, 2);
    EXPECT_EQ(third.GetCheck(), BST_CHECKED);
    EXPECT_EQ(GetCheckedRadioIndex(&first), 2);
    nextGroup.SetCheck(BST_CHECKED);  // another group does not count
    CheckRadioByIndex(&first, 0);
    EXPECT_EQ(GetCheckedRadioIndex(&first), 0);
    EXPECT_EQ(third.GetCheck(), BST_UNCHECKED);
    // Index -1 clears A to C and leaves D checked.
    CheckRadioByIndex(&first, -1);
    EXPECT_EQ(GetCheckedRadioIndex(&first), -1);
    EXPECT_EQ(nextGroup.GetCheck(), BST_CHECKED);
    EXPECT_EQ(GetCheckedRadioIndex(nullptr), -1);
    parent.DestroyWindow();
}

TEST(RadioGroups, WorkAreaAndEnclosedTexts)
{
    CRect area(GetWorkArea());
    EXPECT_GT(area.Width(), 0);
    EXPECT_GT(area.Height(), 0);
    EXPECT_STREQ(EncloseText('(', "tagged", ')'), "(tagged)");
    // A zero character adds nothing on its side, and a null text counts as empty.
    EXPECT_STREQ(EncloseText(0, "bare", '"'), "bare\"");
    EXPECT_STREQ(EncloseText('[', nullptr, 0), "[");
}

}  // namespace

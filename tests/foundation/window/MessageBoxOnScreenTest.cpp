// The program's message boxes shown as the window layer's real boxes: the text as prepared,
// the icon and buttons, and the "don't show again" answer stored under the prompt key.
#include "platform/window/DialogDriver.h"
#include "platform/window/SystemMessageBox.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(MessageBoxOnScreenTest, StoredAnswersThroughTheRealBox)
{
    AfxInstallSystemDialogs();
    ResetMessageBoxSettings();
    AddTerm("animal", "cavy");
    struct Seen {
        CString text;
        UINT icon;
        std::vector<int> buttons;
        int defaultButton;
        BOOL checkBox;
    };
    std::vector<Seen> seen;
    AfxDialogDriverHook old = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        ASSERT_EQ(d.GetKind(), CDialogDriver::MessageBox);
        seen.push_back({d.GetText(), d.GetIcon(), d.GetButtons(), d.GetDefaultButton(), d.HasCheckBox()});
        if (d.HasCheckBox())
            d.SetCheck(TRUE);
        d.Click(IDNO);
    });

    EXPECT_FALSE(YesNoMsg("DeleteAnimalPrompt", 0, "delete this ~animal~?"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_STREQ(seen[0].text, "Delete this cavy?");
    EXPECT_EQ(seen[0].icon, MB_ICONQUESTION);
    EXPECT_EQ(seen[0].buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(seen[0].defaultButton, IDYES);
    EXPECT_TRUE(seen[0].checkBox);

    // Switched off: the stored No comes back without a box.
    EXPECT_FALSE(YesNoMsg("DeleteAnimalPrompt", 0, "delete this ~animal~?"));
    EXPECT_EQ(seen.size(), 1u);
    int answer = 0;
    EXPECT_FALSE(GetMessageBoxSetting("DeleteAnimalPrompt", &answer));
    EXPECT_EQ(answer, IDNO);

    // Without a key there is no check box and nothing is stored.
    EXPECT_FALSE(YesNoMsgDefaultNo(nullptr, 0, "Really?"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].checkBox);
    EXPECT_EQ(seen[1].defaultButton, IDNO);

    AfxSetDialogDriverHook(old);
    ResetMessageBoxSettings();
    RemoveAllTerms();
}

}  // namespace

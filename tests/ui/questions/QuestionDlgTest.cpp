// Question dialogs: options to tick in one or two columns with exclusions, and one answer of
// several radio buttons with disabled answers and filled-in texts.
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/window/WindowUtil.h"

#include "ui/questions/CheckSelDlg.h"
#include "ui/questions/RadioQuestionDlg.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

using CCheckSel = CScripted<CCheckSelDlg>;

// Checks the two question dialogs: boxes to tick, whose answers are bits of a DWORD, and radio
// buttons, whose answer is an index. The tick-box tests compare window positions to prove the
// column layout, and clicks to prove exclusions and disabled options. The radio tests share a
// fixture that builds its own template in memory and runs the dialog through one helper, which
// returns the final selection. The filling in of placeholders is also tested directly, without a
// window.
CRect ItemRect(CWnd& dlg, int id)
{
    return GetWindowRectInParent(dlg.GetDlgItem(id));
}

TEST(CheckSelDlgTest, OneOptionShowsOnlyTheTemplateBox)
{
    CCheckSel dlg(IDD_CHECK_SEL);
    dlg.AddOption("Check the indexes", 1);
    CRect okBefore;
    dlg.script = [&](CCheckSel& d) {
        EXPECT_EQ(d.ItemText(IDC_CHECK_SEL_FIRST), "Check the indexes");
        // The template brings one box; with a single option there is no second one to find.
        EXPECT_EQ(d.GetDlgItem(IDC_CHECK_SEL_SECOND), nullptr);
        // SetPrompt was not called, so this is the text shown by default.
        EXPECT_EQ(d.ItemText(IDC_CHECK_SEL_PROMPT), "Select the option(s) you require:");
        d.ClickItem(IDC_CHECK_SEL_FIRST);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The result is the bit given to AddOption, not the index of the box.
    EXPECT_EQ(dlg.m_dwChecked, 1u);
}

TEST(CheckSelDlgTest, TwoColumnsFromTheThresholdAndTheDialogGrows)
{
    // The same five options in one column and then in two.
    CRect oneColumnOk, twoColumnOk;
    // A threshold of 0 keeps one column however many options there are; with 4, five options are
    // enough for two.
    for (int threshold : {0, 4}) {
        CCheckSel dlg(IDD_CHECK_SEL);
        dlg.SetPrompt("Which checks do you want to carry out?");
        for (int i = 0; i < 5; ++i)
            dlg.AddOption(CString("Option ") + char('A' + i), DWORD(1) << i);
        dlg.m_nTwoColumnThreshold = threshold;
        dlg.script = [&](CCheckSel& d) {
            EXPECT_EQ(d.ItemText(IDC_CHECK_SEL_PROMPT), "Which checks do you want to carry out?");
            // The boxes have consecutive ids from IDC_CHECK_SEL_FIRST, so option i is found at
            // first + i.
            const CRect first = ItemRect(d, IDC_CHECK_SEL_FIRST);
            // The second box gives the height of row 1, against which the second box of the right
            // column is compared.
            const CRect pitch = ItemRect(d, IDC_CHECK_SEL_FIRST + 1);
            if (threshold == 0) {
                for (int i = 1; i < 5; ++i)
                    EXPECT_EQ(ItemRect(d, IDC_CHECK_SEL_FIRST + i).left, first.left);
                // Kept outside the script, because the two positions come from two separate
                // dialogs and can only be compared after the loop.
                oneColumnOk = ItemRect(d, IDOK);
            } else {
                // Rows 0-2 on the left, 3-4 on the right, the right column level with the first.
                EXPECT_EQ(ItemRect(d, IDC_CHECK_SEL_FIRST + 2).left, first.left);
                const CRect right = ItemRect(d, IDC_CHECK_SEL_FIRST + 3);
                EXPECT_GT(right.left, first.right);
                EXPECT_EQ(right.top, first.top);
                EXPECT_EQ(ItemRect(d, IDC_CHECK_SEL_FIRST + 4).top, pitch.top);
                twoColumnOk = ItemRect(d, IDOK);
            }
            // The last box of the first column stays above OK.
            const int lastLeft = threshold == 0 ? 4 : 2;
            // Five options split into 3 and 2, so the lowest box is option 4 in one column and
            // option 2 in two.
            EXPECT_LT(ItemRect(d, IDC_CHECK_SEL_FIRST + lastLeft).bottom, ItemRect(d, IDOK).top);
        };
        dlg.DoModal();
    }
    // Five rows push OK further down than three rows do.
    EXPECT_GT(oneColumnOk.top, twoColumnOk.top);
}

TEST(CheckSelDlgTest, ExclusionsAndDisabledOptions)
{
    CCheckSel dlg(IDD_CHECK_SEL_PROMPT_BELOW);
    dlg.AddOption("Fast", 1);
    dlg.AddOption("Thorough", 2);
    dlg.AddOption("Repair", 4);
    dlg.AddOption("Locked", 8);
    // A mask joins the bits that may not be ticked together, here 1 | 2 = 3 for "Fast" and
    // "Thorough".
    dlg.m_exclusionMasks.Add(1 | 2);
    // Starts at 1 | 8 = 9, with "Locked" both ticked and disabled: its bit must come through
    // unchanged.
    dlg.m_dwChecked = 1 | 8;
    dlg.m_dwDisabled = 8;
    dlg.script = [&](CCheckSel& d) {
        // The prompt below the boxes moved down with them.
        EXPECT_GT(ItemRect(d, IDC_CHECK_SEL_PROMPT).top, ItemRect(d, IDC_CHECK_SEL_FIRST + 3).bottom);
        EXPECT_FALSE(d.GetDlgItem(IDC_CHECK_SEL_FIRST + 3)->IsWindowEnabled());
        // The value goes from 9 to 10 here, to 14 when "Repair" is ticked, back to 10 when it is
        // unticked, and stays 10 after the click on the disabled box.
        d.ClickItem(IDC_CHECK_SEL_FIRST + 1);  // Thorough unticks Fast
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_CHECK_SEL_FIRST), UINT(BST_UNCHECKED));
        d.ClickItem(IDC_CHECK_SEL_FIRST + 2);  // not in the mask: nothing else changes
        d.ClickItem(IDC_CHECK_SEL_FIRST + 2);  // unticking never changes others
        d.ClickItem(IDC_CHECK_SEL_FIRST + 3);  // disabled: no change
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_dwChecked, DWORD(2 | 8));
}

TEST(CheckSelDlgTest, AtMostThirtyTwoOptions)
{
    // The dialog is never shown, so no script is needed: options are held before there is a
    // window.
    CCheckSelDlg dlg(IDD_CHECK_SEL);
    // One bit of a DWORD for each option makes 32 the limit.
    for (int i = 0; i < 32; ++i)
        EXPECT_TRUE(dlg.AddOption("x", DWORD(1) << i));
    // Beyond the limit the option is refused by the return value and the count stays at 32, while
    // a bad index, as in GetOptionText(32), throws.
    EXPECT_FALSE(dlg.AddOption("one too many", 0));
    EXPECT_EQ(dlg.GetOptionCount(), 32);
    EXPECT_THROW(dlg.GetOptionText(32), CInvalidArgException);
}

// ---- One answer of several ----------------------------------------------------------------

class RadioQuestionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tmpl.SetHeader("Question", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 200, 110);
        m_tmpl.AddItem("STATIC", "", IDC_RADIO_QUESTION_MESSAGE, 7, 7, 186, 16, WS_VISIBLE);
        m_tmpl.AddItem("BUTTON", "OK", IDOK, 143, 89, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
        // WS_GROUP stands on the first radio button only, which makes the four one group in which
        // a click clears the others. They are answers 0 to 3 in this order.
        m_tmpl.AddItem("BUTTON", "Start with the sample %s", IDC_RADIO_QUESTION_FIRST, 7, 28, 186, 10,
                       WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON);
        m_tmpl.AddItem("BUTTON", "Start an empty %s in %s", 40031, 7, 40, 186, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
        // The "% o" must not be mistaken for a placeholder.
        m_tmpl.AddItem("BUTTON", "Open 100% of the file", 40032, 7, 52, 186, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
        m_tmpl.AddItem("BUTTON", "Cancel", 40033, 7, 64, 186, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
    }
    // Shows the dialog with the given selection and disabled bits, lets the caller check it, then
    // presses OK and returns the selection. The checks run before OK, while the controls exist, so
    // a click made in them counts in the result.
    int Run(int selection, DWORD disabled, std::function<void(CScripted<CRadioQuestionDlg>&)> check)
    {
        CScripted<CRadioQuestionDlg> dlg(0);
        dlg.InitModalIndirect(m_tmpl.Get());
        dlg.m_nSelection = selection;
        dlg.m_dwDisabled = disabled;
        dlg.m_strMessage = "How would you like to start?";
        // Texts are given by answer index, one for the single placeholder of answer 0 and two for
        // answer 1.
        dlg.SetFillIns(0, "database");
        dlg.SetFillIns(1, "database", "this folder");
        dlg.script = [&](CScripted<CRadioQuestionDlg>& d) {
            check(d);
            d.ClickItem(IDOK);
        };
        // An ASSERT would not compile here, since it returns without a value and Run returns int.
        EXPECT_EQ(dlg.DoModal(), IDOK);
        return dlg.m_nSelection;
    }
    CDialogTemplateData m_tmpl;
};

TEST_F(RadioQuestionTest, FillsTheTextsAndShowsTheMessage)
{
    EXPECT_EQ(Run(1, 0,
                  [](CScripted<CRadioQuestionDlg>& d) {
                      EXPECT_EQ(d.ItemText(IDC_RADIO_QUESTION_MESSAGE), "How would you like to start?");
                      EXPECT_EQ(d.ItemText(IDC_RADIO_QUESTION_FIRST), "Start with the sample database");
                      EXPECT_EQ(d.ItemText(40031), "Start an empty database in this folder");
                      EXPECT_EQ(d.ItemText(40032), "Open 100% of the file");  // no placeholder: unchanged
                      EXPECT_EQ(d.IsDlgButtonChecked(40031), UINT(BST_CHECKED));
                      EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(40031));
                  }),
              1);
}

// Bit i of the mask disables answer i. 0x2 disables answer 1, so the selection moves from 1 to 2.
// 0xD is binary 1101 and leaves only answer 1: starting from 2, neither 2 nor 3 is free, so the
// search goes back to the start and finds 1.
TEST_F(RadioQuestionTest, TheSelectionMovesOffDisabledAnswers)
{
    // The selected answer disabled: the next one.
    EXPECT_EQ(Run(1, 0x2, [](auto& d) { EXPECT_FALSE(d.GetDlgItem(40031)->IsWindowEnabled()); }), 2);
    // Disabled from the selection to the last: the first enabled answer.
    EXPECT_EQ(Run(2, 0xD, [](auto&) {}), 1);
    // A click on another answer is what comes back.
    EXPECT_EQ(Run(0, 0, [](auto& d) { d.ClickItem(40033); }), 3);
}

TEST(FillInPlaceholdersTest, OnlyTheTwoTextsAreTakenIn)
{
    // There are only two texts to give, so the third placeholder stays as it stands.
    EXPECT_EQ(FillInPlaceholders("%s and %s and %s", "a", "b"), "a and b and %s");
    // "%%" becomes a single percent sign, "%d" is not touched, and a null second text does no harm
    // when no second "%s" asks for it.
    EXPECT_EQ(FillInPlaceholders("100%% of %d %s", "x", nullptr), "100% of %d x");
    EXPECT_EQ(FillInPlaceholders("plain", "a", "b"), "plain");
}

}  // namespace

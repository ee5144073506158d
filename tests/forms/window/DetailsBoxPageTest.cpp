// The details box's page worked in a sheet as a user works it: the style's description and
// "Change", switching to custom texts and back, the refusal of empty custom texts, "Reset".
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/DetailsBoxDialogs.h"

#include "ui/MyPropertySheet.h"

#include "forms/window/DetailsBoxPage.h"
#include "typeset/StyleConfig.h"
#include "typeset/window/TextAreaDlg.h"

#include "tests/support/window/ScriptedPage.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A page that works through its script once it is shown, then presses OK.
using CScriptedDetailsPage = CScriptedSheetPage<CDetailsBoxPage>;

// Returns what the sheet ended with, IDOK when the page's script ran through to the OK that
// follows it.
INT_PTR RunInSheet(CScriptedDetailsPage& page)
{
    return RunScriptedPage(page, "Details Box Properties");
}

// The data of a fresh box of this kind with the default style filled in. The custom texts and the
// custom flag stay as the constructor made them.
CDetailsBoxData KindWithDefaults(int kind)
{
    CDetailsBoxData data(kind);
    InitStyleConfigForKind(kind, DefaultStyleCode(), data.m_style);
    return data;
}

// Ticking "custom" for the first time must fill the custom texts from the current style, so the
// user edits from what the box already shows.
TEST(DetailsBoxPage, CustomStyleStartsFromTheGeneratedTexts)
{
    const CDetailsBoxData data = KindWithDefaults(2);
    CTextArea generated;
    // Built here from the same kind and style as the page's, to compare with what the page makes
    // for itself.
    BuildDefaultDetailsTexts(generated, 2, data.m_style);
    CScriptedDetailsPage page(nullptr, data);
    page.script = [&](CScriptedDetailsPage& p) {
        EXPECT_EQ(p.Text(IDC_DETAILS_BOX_DESCRIPTION), DescribeStyleSpec(data.m_style, GetAnimalStyleConfigInfo()));
        EXPECT_TRUE(p.m_button.m_bAllowPositions);
        p.Click(IDC_DETAILS_BOX_USE_CUSTOM);
        EXPECT_EQ(p.Text(IDC_DETAILS_BOX_DESCRIPTION), "Custom");
        EXPECT_TRUE(p.m_data.m_customTexts.IsEqual(generated));
        // The second click on the same button switches custom off again, and the description goes
        // back to the style's.
        p.Click(IDC_DETAILS_BOX_USE_CUSTOM);
        EXPECT_NE(p.Text(IDC_DETAILS_BOX_DESCRIPTION), "Custom");
    };
    ASSERT_EQ(RunInSheet(page), IDOK);
    // Switched back without editing: the custom texts stay filled, the flag decides.
    EXPECT_EQ(page.m_data.m_nUseCustomStyle, 0);
    EXPECT_TRUE(page.m_data.m_customTexts.IsEqual(generated));
    EXPECT_TRUE(page.m_data.m_style == data.m_style);

    // The page ends with the box's own style and flag but with custom texts filled in, and that
    // difference makes the first call report a change. The second finds the box already equal to
    // the page and reports none, so applying twice is harmless.
    CDetailsBox box(2);
    box.m_details = data;
    EXPECT_TRUE(ApplyDetailsBoxPage(box, page));
    EXPECT_FALSE(ApplyDetailsBoxPage(box, page));
}

TEST(DetailsBoxPage, ChangeOpensTheStyleSheetAndResetRestoresTheDefaults)
{
    // The function that runs the style sheet is a static shared by all the buttons, so the old one
    // is kept and put back at the end.
    auto* before = CStyleConfigButton::s_runSheet;
    CStyleConfigButton::s_runSheet = [](CStyleConfigSheet& sheet) -> INT_PTR {
        EXPECT_FALSE(sheet.m_bAllowPositions);  // kind 7 places its fields itself
        // Clearing first leaves 115 as the one selected field, which is why the description below
        // is the single word "Diet".
        sheet.m_spec.Clear();
        sheet.m_spec.Select(115);  // the mating's diet
        return IDOK;
    };
    CScriptedDetailsPage page(nullptr, KindWithDefaults(7));
    page.script = [](CScriptedDetailsPage& p) {
        p.Click(IDC_DETAILS_BOX_CHANGE);
        EXPECT_EQ(p.Text(IDC_DETAILS_BOX_DESCRIPTION), "Diet");
    };
    ASSERT_EQ(RunInSheet(page), IDOK);
    EXPECT_TRUE(page.m_data.m_style.IsSelected(115));
    EXPECT_FALSE(page.m_data.m_style.IsSelected(31));

    // The second page starts from the first one's edited data, so Reset has a changed style to
    // undo. It must bring back the defaults of kind 7 and leave the kind itself alone.
    CScriptedDetailsPage reset(nullptr, page.m_data);
    reset.script = [](CScriptedDetailsPage& p) { p.Click(IDC_DETAILS_BOX_RESET); };
    ASSERT_EQ(RunInSheet(reset), IDOK);
    EXPECT_TRUE(reset.m_data.m_style == KindWithDefaults(7).m_style);
    EXPECT_EQ(reset.m_data.m_nKind, 7);
    CStyleConfigButton::s_runSheet = before;
}

// Emptied custom texts bring up a message and the text dialog again, filled with the texts from
// before the emptying.
TEST(DetailsBoxPage, EmptyCustomTextsAreRefused)
{
    CDetailsBoxData data = KindWithDefaults(4);
    // The box is custom from the start, so "Change" opens the text dialog and not the style sheet.
    data.m_nUseCustomStyle = 1;
    data.m_customTexts.SetEntry(0, "Normal", "<Name>");
    int runs = 0;
    // The replacement below is stored as a plain function pointer and cannot capture, so it
    // reaches the local counter through this static.
    static int* s_runs;
    s_runs = &runs;
    auto* before = CDetailsBoxPage::s_runTextAreaDlg;
    CDetailsBoxPage::s_runTextAreaDlg = [](CDialog& dlg) -> INT_PTR {
        auto& area = static_cast<CTextAreaDlg&>(dlg).m_area;
        if (++*s_runs == 1) {
            EXPECT_EQ(area.m_texts[0], "<Name>");
            area.Reset();  // everything emptied: refused, asked again
            return IDOK;
        }
        // The emptied texts of the first run must not have reached the page's data; otherwise this
        // entry would be blank here.
        EXPECT_EQ(area.m_texts[0], "<Name>");  // the unchanged custom texts again
        area.SetEntry(2, "Normal", "<Tattoo>");
        return IDOK;
    };
    CMessageBoxScript boxes;
    CScriptedDetailsPage page(nullptr, data);
    page.script = [](CScriptedDetailsPage& p) {
        EXPECT_EQ(p.Text(IDC_DETAILS_BOX_DESCRIPTION), "Custom");
        p.Click(IDC_DETAILS_BOX_CHANGE);
    };
    ASSERT_EQ(RunInSheet(page), IDOK);
    CDetailsBoxPage::s_runTextAreaDlg = before;
    // One refusal and one acceptance: two runs of the dialog but a single message.
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "You have not entered any custom data.\n\nThis does not make sense!");
    // The edit of the second run went into entry 2 and was kept.
    EXPECT_EQ(page.m_data.m_customTexts.m_texts[2], "<Tattoo>");
    EXPECT_EQ(page.m_data.m_nUseCustomStyle, 1);
}

}  // namespace

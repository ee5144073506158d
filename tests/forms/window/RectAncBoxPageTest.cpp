// The rectangular ancestor box's "Ancestors" page, worked in a sheet as a user works it.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/AncestorCharts.h"

#include "database/RegDoc.h"

#include "ui/MyPropertySheet.h"

#include "forms/window/RectAncBoxPage.h"

#include "tests/support/window/ScriptedPage.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

using CScriptedPage = CScriptedSheetPage<CRectAncBoxPage>;

// Runs the ancestor box's property page in a sheet and checks which controls are enabled, what
// input is refused and what ends up in the box. Each test loads a box into the page, gives it a
// script that works the controls while the sheet is open, and starts it with RunPage. Edits are
// read afterwards from the page's own members, and ApplyToBox carries them over to a box.
INT_PTR RunPage(CScriptedPage& page)
{
    return RunScriptedPage(page, "Ancestors Box Properties");
}

// ResetWidths has to follow the generation count, since the widths depend on it: for five
// generations they are 15, 15, 20, 25 and 25.
CRectAncBox FiveGenerationBox()
{
    CRectAncBox box;
    box.m_settings.m_nGenerations = 5;
    box.m_settings.ResetWidths();
    box.m_settings.ApplyToAll(2);
    box.m_settings.m_nGridStyle = rag_variable_table;
    return box;
}

}  // namespace

TEST(RectAncBoxPageTest, ShowsTheBoxAndStoresTheEdits)
{
    CRegDoc doc;
    CRectAncBox box = FiveGenerationBox();
    CScriptedPage page(&doc);
    page.LoadFromBox(box);
    page.script = [](CScriptedPage& p) {
        // For a person to look at: the page as the box fills it.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            p.GetParentSheet()->RenderToPng(CString(folder) + "/RectAncBoxPage.png");
        EXPECT_EQ(p.Text(IDC_GSS_GENERATIONS), "5");
        EXPECT_EQ(p.Text(CGenSizesAndStylesCtrls::WidthId(4)), "25");
        EXPECT_TRUE(p.Enabled(CGenSizesAndStylesCtrls::WidthId(4)));
        EXPECT_FALSE(p.Enabled(CGenSizesAndStylesCtrls::WidthId(5)));
        EXPECT_FALSE(p.Enabled(IDC_RECT_ANC_ADVANCED + 5));
        auto* grid = static_cast<CComboBox*>(p.GetDlgItem(IDC_RECT_ANC_GRID));
        EXPECT_EQ(grid->GetCurSel(), rag_variable_table);
        // Gender colours are off: only the uniform colour can be chosen.
        EXPECT_FALSE(p.Enabled(IDC_GSS_MALE_COLOUR));
        EXPECT_TRUE(p.Enabled(IDC_GSS_UNIFORM_COLOUR));
        p.Click(IDC_GSS_GENDER_CODED);
        EXPECT_TRUE(p.Enabled(IDC_GSS_MALE_COLOUR));
        EXPECT_FALSE(p.Enabled(IDC_GSS_UNIFORM_COLOUR));

        // Four generations: the fifth row goes out of use; the widths must add up again.
        p.Type(IDC_GSS_GENERATIONS, "4");
        EXPECT_FALSE(p.Enabled(CGenSizesAndStylesCtrls::WidthId(4)));
        // The four rows left hold 15 + 15 + 20 + 25 = 75, so the fourth is raised to 50 to bring
        // the sum back to 100; otherwise OK would be refused.
        p.Type(CGenSizesAndStylesCtrls::WidthId(3), "50");
        grid->SetCurSel(rag_boxes);
        p.Type(IDC_RECT_ANC_SIDEWAYS, "2");
    };
    ASSERT_EQ(RunPage(page), IDOK);
    EXPECT_EQ(page.m_settings.GetGenerations(), 4);
    EXPECT_EQ(page.m_settings.m_widths[3].ToString(), "50");
    EXPECT_EQ(page.m_settings.m_nGridStyle, rag_boxes);
    EXPECT_EQ(page.m_settings.m_nSideways, 2);
    EXPECT_EQ(page.m_settings.m_nGenderCoded, 1);
    // ApplyToBox tells whether it changed the box: the first call stores the edits, the second
    // finds the same values and returns false.
    EXPECT_TRUE(page.ApplyToBox(box));
    EXPECT_EQ(box.m_settings.GetGenerations(), 4);
    EXPECT_FALSE(page.ApplyToBox(box));
}

TEST(RectAncBoxPageTest, WidthsMustAddUpAndCountsStayInRange)
{
    CRegDoc doc;
    CScriptedPage page(&doc);
    page.LoadFromBox(CRectAncBox());
    CMessageBoxScript answers;
    page.script = [](CScriptedPage& p) {
        // 20 + 30 + 49 is only 99. 0 + 50 + 50 does add up to 100, but a width of 0 is refused all
        // the same. 4 sideways columns are more than 3 generations, and counts of 2 and 9 are out
        // of range.
        struct Case {
            const char* what;
            const char* generations;
            const char* widths[3];
            const char* sideways;
            bool ok;
        } cases[] = {
            {"20/30/50", "3", {"20", "30", "50"}, "0", true},
            {"20/30/49", "3", {"20", "30", "49"}, "0", false},
            {"a width of 0", "3", {"0", "50", "50"}, "0", false},
            {"more sideways columns than generations", "3", {"20", "30", "50"}, "4", false},
            {"two generations", "2", {"20", "30", "50"}, "0", false},
            {"nine generations", "9", {"20", "30", "50"}, "0", false},
        };
        for (const Case& c : cases) {
            p.Type(IDC_GSS_GENERATIONS, c.generations);
            for (int i = 0; i < 3; ++i)
                p.Type(CGenSizesAndStylesCtrls::WidthId(i), c.widths[i]);
            p.Type(IDC_RECT_ANC_SIDEWAYS, c.sideways);
            // UpdateData(TRUE) reads and validates the controls and returns zero when a check
            // fails; the comparison turns its BOOL into a bool.
            EXPECT_EQ(p.UpdateData(TRUE) != FALSE, c.ok) << c.what;
        }
        // The last case leaves 9 generations, which OK would refuse, so valid values go back in: 3
        // generations at 20, 30 and 50, the 30 still standing from that case.
        p.Type(IDC_GSS_GENERATIONS, "3");
        p.Type(IDC_RECT_ANC_SIDEWAYS, "0");
        p.Type(CGenSizesAndStylesCtrls::WidthId(2), "50");
        p.Type(CGenSizesAndStylesCtrls::WidthId(0), "20");
    };
    ASSERT_EQ(RunPage(page), IDOK);
    bool addUp = false;
    // Several cases bring up messages, so the wanted text is looked for in all of them and not at
    // a fixed place.
    for (const auto& asked : answers.GetAsked())
        addUp = addUp || asked.text.Find("The widths given here must add up to 100.") >= 0;
    EXPECT_TRUE(addUp);
}

TEST(RectAncBoxPageTest, ResetCommandsNeedAValidCount)
{
    CRegDoc doc;
    CScriptedPage page(&doc);
    page.LoadFromBox(FiveGenerationBox());
    page.script = [](CScriptedPage& p) {
        for (const char* count : {"2", "9", ""}) {
            p.Type(IDC_GSS_GENERATIONS, count);
            EXPECT_FALSE(p.Enabled(IDC_RECT_ANC_RESET_WIDTHS)) << count;
            EXPECT_FALSE(p.Enabled(IDC_RECT_ANC_RESET_STYLES)) << count;
        }
        p.Type(IDC_GSS_GENERATIONS, "5");
        EXPECT_TRUE(p.Enabled(IDC_RECT_ANC_RESET_WIDTHS));
        // 40 + 10 + 20 + 25 + 25 is 120, so the expected widths can only come from the reset.
        p.Type(CGenSizesAndStylesCtrls::WidthId(0), "40");
        p.Type(CGenSizesAndStylesCtrls::WidthId(1), "10");
        p.Click(IDC_RECT_ANC_RESET_WIDTHS);
        const char* expected[] = {"15", "15", "20", "25", "25"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(p.Text(CGenSizesAndStylesCtrls::WidthId(i)), expected[i]) << i;
    };
    ASSERT_EQ(RunPage(page), IDOK);
}

TEST(RectAncBoxPageTest, AdvancedGivesAGenerationItsOwnText)
{
    CRegDoc doc;
    CRectAncBox box = FiveGenerationBox();
    CScriptedPage page(&doc);
    page.LoadFromBox(box);
    page.script = [](CScriptedPage& p) {
        p.Click(IDC_RECT_ANC_ADVANCED + 1);
        // The grandparents' text starts as their style gives it, and the row says so.
        CTextArea expected;
        BuildRectAncDefaultText(expected, 1, 5, p.m_settings.m_styles[1], rag_variable_table);
        EXPECT_TRUE(p.m_customTexts[1].IsEqual(expected));
        EXPECT_EQ(p.Text(CGenSizesAndStylesCtrls::StyleId(1)), "Custom");
        EXPECT_TRUE(p.Enabled(CGenSizesAndStylesCtrls::ChangeId(1)));
        // Unticked, the text is kept (and ignored) and the style shows again.
        p.Click(IDC_RECT_ANC_ADVANCED + 1);
        EXPECT_NE(p.Text(CGenSizesAndStylesCtrls::StyleId(1)), "Custom");
        EXPECT_FALSE(p.m_customTexts[1].IsEmpty());
        p.Click(IDC_RECT_ANC_ADVANCED + 1);
        p.Click(IDC_RECT_ANC_ADVANCED + 3);
    };
    ASSERT_EQ(RunPage(page), IDOK);
    // Each ticked generation is one bit, counted from 0: row 1 was clicked three times and ends
    // ticked, row 3 once, so the mask is 2 + 8 = 0xA.
    EXPECT_EQ(page.m_nCustomMask, 0xAu);
    ASSERT_TRUE(page.ApplyToBox(box));
    EXPECT_EQ(box.m_nCustomMask, 0xAu);

    // Reset Styles clears every generation's own text.
    CScriptedPage again(&doc);
    // Loading a second page from the box shows that the mask went through ApplyToBox and comes
    // back as ticks.
    again.LoadFromBox(box);
    again.script = [](CScriptedPage& p) {
        EXPECT_EQ(static_cast<CButton*>(p.GetDlgItem(IDC_RECT_ANC_ADVANCED + 3))->GetCheck(), BST_CHECKED);
        p.Click(IDC_RECT_ANC_RESET_STYLES);
        EXPECT_EQ(static_cast<CButton*>(p.GetDlgItem(IDC_RECT_ANC_ADVANCED + 3))->GetCheck(), BST_UNCHECKED);
    };
    ASSERT_EQ(RunPage(again), IDOK);
    EXPECT_EQ(again.m_nCustomMask, 0u);
}

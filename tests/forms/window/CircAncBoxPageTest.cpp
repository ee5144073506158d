// The circular ancestor box's "Ancestors" page, worked in a sheet as a user works it.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/CircAncCharts.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include "ui/Cmd.h"
#include "ui/MyPropertySheet.h"
#include "ui/controls/MyListBox.h"

#include "forms/window/CircAncBoxPage.h"
#include "typeset/TextStyle.h"

#include "tests/support/window/ScriptedPage.h"
#include "tests/ui/DialogScript.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using CScriptedPage = CScriptedSheetPage<CCircAncBoxPage>;

// A run ends with the result the sheet closed with. The scripts passed in press no OK themselves,
// yet the tests expect IDOK, so a script has to leave the page holding values that the closing OK
// accepts.
INT_PTR RunPage(CScriptedPage& page)
{
    return RunScriptedPage(page, "Circular Ancestors Box Properties");
}

// The count goes in before the defaults are applied, since they are made for the number of
// generations the box has at that moment. The result passes the page's check as it stands, so a
// test can press OK without touching the sizes.
CCircAncBox FiveGenerationBox()
{
    CCircAncBox box;
    box.m_settings.m_nGenerations = 5;
    box.ApplyGenerationDefaults();
    return box;
}

// Generations are counted from 1 in these tests and the size edits from 0: SizeId(6) is
// WidthId(5).
int SizeId(int g)
{
    return CGenSizesAndStylesCtrls::WidthId(g - 1);
}

}  // namespace

// Follows the values round: LoadFromBox fills the page, the script edits the controls, OK brings
// them into m_settings, and ApplyToBox alone writes them to the box.
TEST(CircAncBoxPageTest, ShowsTheBoxAndStoresTheEdits)
{
    CRegDoc doc;
    CCircAncBox box = FiveGenerationBox();
    CScriptedPage page(&doc);
    page.LoadFromBox(box);
    page.script = [](CScriptedPage& p) {
        // Renders a picture only when the variable names a folder; without it the test checks the
        // same things and writes nothing.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            p.GetParentSheet()->RenderToPng(CString(folder) + "/CircAncBoxPage.png");
        EXPECT_EQ(p.Text(IDC_GSS_GENERATIONS), "5");
        EXPECT_TRUE(p.Enabled(SizeId(5)));
        EXPECT_FALSE(p.Enabled(SizeId(6)));
        // The Advanced boxes are numbered by the generation itself, so + 6 is the sixth, unlike
        // the size edits that start at 0.
        EXPECT_FALSE(p.Enabled(IDC_CIRC_ANC_ADVANCED_GEN + 6));
        // Single colour is chosen: only its colour can be picked, until gender-coded is.
        EXPECT_TRUE(p.IsDlgButtonChecked(IDC_GSS_GENDER_CODED_RADIO));
        EXPECT_FALSE(p.Enabled(IDC_GSS_MALE_COLOUR));
        EXPECT_TRUE(p.Enabled(IDC_GSS_UNIFORM_COLOUR));
        // This button is the gender-coded choice. The one tested above as
        // IDC_GSS_GENDER_CODED_RADIO stands for the single colour, whatever its name says. The
        // click is what makes m_nGenderCoded 1 after OK.
        p.Click(IDC_GSS_GENDER_CODED);
        EXPECT_TRUE(p.Enabled(IDC_GSS_MALE_COLOUR));
        EXPECT_FALSE(p.Enabled(IDC_GSS_UNIFORM_COLOUR));

        // Six generations with sizes that add up to 100 with the centre.
        p.Type(IDC_GSS_GENERATIONS, "6");
        EXPECT_TRUE(p.Enabled(SizeId(6)));
        // The rings take 14 + 13 + 12 + 10 + 9 + 7 = 65, and the centre typed below takes the
        // remaining 35. Any other total would be refused on OK.
        const char* sizes[] = {"14", "13", "12", "10", "9", "7"};
        for (int g = 1; g <= 6; ++g)
            p.Type(SizeId(g), sizes[g - 1]);
        p.Type(IDC_CIRC_ANC_CENTRE_SIZE, "35");
        // Zero is a valid thickness, not a missing one: OK accepts it and the box receives 0.0.
        p.Type(IDC_CIRC_ANC_THICKNESS, "0");
    };
    ASSERT_EQ(RunPage(page), IDOK);
    EXPECT_EQ(page.m_settings.GetGenerations(), 6);
    // The widths are indexed from 0, so [5] is the sixth generation's 7.
    EXPECT_EQ(page.m_settings.m_widths[5].ToString(), "7");
    EXPECT_EQ(page.m_settings.m_extraWidth.ToString(), "35");
    EXPECT_EQ(page.m_settings.m_nGenderCoded, 1);
    EXPECT_TRUE(page.ApplyToBox(box));
    EXPECT_EQ(box.m_settings.GetGenerations(), 6);
    EXPECT_EQ(box.m_settings.m_thickness.ToDouble(), 0.0);
    // The return value tells whether the box changed. The first call stored the edits, so the
    // second finds nothing different and returns false.
    EXPECT_FALSE(page.ApplyToBox(box));
}

TEST(CircAncBoxPageTest, SizesMustAddUpWithTheCentre)
{
    CRegDoc doc;
    CScriptedPage page(&doc);
    page.LoadFromBox(FiveGenerationBox());
    // Takes the message boxes that the refused cases raise, and keeps their texts for the search
    // after the run.
    CMessageBoxScript answers;
    page.script = [](CScriptedPage& p) {
        // A null centre stands for the one the page showed at the start, so such a case varies
        // only the count or the thickness.
        struct Case {
            const char* what;
            const char* generations;
            const char* centre;
            const char* thickness;
            bool ok;
        } cases[] = {
            {"the defaults", "5", nullptr, "0.005", true},
            {"centre one too many", "5", "100", "0.005", false},
            {"two generations", "2", nullptr, "0.005", false},
            {"nine generations", "9", nullptr, "0.005", false},
            {"a thickness that is no measurement", "5", nullptr, "thick", false},
        };
        // Read before the loop, because the cases overwrite the edit and later ones need the
        // default again.
        const CString centre = p.Text(IDC_CIRC_ANC_CENTRE_SIZE);
        for (const Case& c : cases) {
            p.Type(IDC_GSS_GENERATIONS, c.generations);
            p.Type(IDC_CIRC_ANC_CENTRE_SIZE, c.centre ? CString(c.centre) : centre);
            p.Type(IDC_CIRC_ANC_THICKNESS, c.thickness);
            // UpdateData(TRUE) runs the same check as OK but leaves the sheet open, so one run can
            // go through both accepted and refused values.
            EXPECT_EQ(p.UpdateData(TRUE) != FALSE, c.ok) << c.what;
        }
        // The last case leaves "thick" in the thickness edit, which would make the closing OK
        // fail. All three edits go back to accepted values.
        p.Type(IDC_GSS_GENERATIONS, "5");
        p.Type(IDC_CIRC_ANC_CENTRE_SIZE, centre);
        p.Type(IDC_CIRC_ANC_THICKNESS, "0.005");
    };
    ASSERT_EQ(RunPage(page), IDOK);
    // The other refusals have messages of their own, so every text is searched. Find gives -1 when
    // the words are absent and 0 when they come first, hence the >= 0.
    bool addUp = false;
    for (const auto& asked : answers.GetAsked())
        addUp = addUp || asked.text.Find("The sizes given here must add up to 100.") >= 0;
    EXPECT_TRUE(addUp);
}

TEST(CircAncBoxPageTest, ResetCommandsFollowTheCountEdit)
{
    CRegDoc doc;
    CScriptedPage page(&doc);
    page.LoadFromBox(FiveGenerationBox());
    page.script = [](CScriptedPage& p) {
        // Too few, too many and no number at all: each must turn both resets off as soon as it is
        // typed, without waiting for OK.
        for (const char* count : {"2", "9", ""}) {
            p.Type(IDC_GSS_GENERATIONS, count);
            EXPECT_FALSE(p.Enabled(IDC_CIRC_ANC_RESET_SIZES)) << count;
            EXPECT_FALSE(p.Enabled(IDC_CIRC_ANC_RESET_STYLES)) << count;
        }
        p.Type(IDC_GSS_GENERATIONS, "6");
        p.Click(IDC_CIRC_ANC_RESET_SIZES);
        const char* expected[] = {"14", "13", "12", "10", "9", "7"};
        for (int g = 1; g <= 6; ++g)
            EXPECT_EQ(p.Text(SizeId(g)), expected[g - 1]) << g;
        EXPECT_EQ(p.Text(IDC_CIRC_ANC_CENTRE_SIZE), "35");

        // Advanced on generation 4 fills its text from its style; Reset Styles clears every bit.
        p.Type(IDC_GSS_GENERATIONS, "5");
        // Generation 4 has check box + 4 and slot 4 of the custom texts and styles, but style
        // control 3, since the controls count from 0.
        p.Click(IDC_CIRC_ANC_ADVANCED_GEN + 4);
        EXPECT_EQ(p.Text(CGenSizesAndStylesCtrls::StyleId(3)), "Custom");
        EXPECT_EQ(p.m_customStyles[4], "Circular - 5G GGG-P");
        EXPECT_FALSE(p.m_customTexts[4].IsEmpty());
        p.Click(IDC_CIRC_ANC_ADVANCED_CENTRE);
        EXPECT_EQ(p.Text(IDC_CIRC_ANC_CENTRE_STYLE), "Custom");
        p.Click(IDC_CIRC_ANC_RESET_STYLES);
        EXPECT_EQ(p.m_nCustomMask, 0u);
        EXPECT_FALSE(p.IsDlgButtonChecked(IDC_CIRC_ANC_ADVANCED_GEN + 4));
        EXPECT_NE(p.Text(CGenSizesAndStylesCtrls::StyleId(3)), "Custom");
        // The texts stay stored.
        EXPECT_EQ(p.m_customStyles[4], "Circular - 5G GGG-P");
        // A bit of a row no longer shown is kept.
        p.Click(IDC_CIRC_ANC_ADVANCED_GEN + 5);
        // Row 5 goes out of sight with its Advanced box still checked. The reset that follows
        // gives the four remaining rings sizes that make 100 with the centre again; without it the
        // fifth ring's share would be missing and OK would refuse.
        p.Type(IDC_GSS_GENERATIONS, "4");
        p.Click(IDC_CIRC_ANC_RESET_SIZES);
    };
    ASSERT_EQ(RunPage(page), IDOK);
    // Bit 5 alone is left, a mask of 32: neither the smaller count nor Reset Sizes clears it.
    EXPECT_EQ(page.m_nCustomMask, 1u << 5);
}

// The resets are command objects: the command-UI manager that knows their ids decides with the
// count, for the button's enabling and for a click alike, and the page answers their updates.
TEST(CircAncBoxPageTest, TheResetsAreCommandsThatTheCommandUIManagerCanTurnOff)
{
    // Says no to every id it is asked about. It is given only the id of Reset Sizes, so Reset
    // Styles still depends on the count alone.
    class COff : public CMultiCmdUIManager {
    public:
        BOOL IsEnabled(UINT) override { return FALSE; }
    } off;
    off.AddCommandId(IDC_CIRC_ANC_RESET_SIZES);
    ASSERT_TRUE(off.Register());
    CRegDoc doc;
    CScriptedPage page(&doc);
    page.LoadFromBox(FiveGenerationBox());
    page.script = [](CScriptedPage& p) {
        // Six is a count that normally turns both resets on, so a disabled Reset Sizes can only
        // come from the manager.
        p.Type(IDC_GSS_GENERATIONS, "6");
        EXPECT_FALSE(p.Enabled(IDC_CIRC_ANC_RESET_SIZES));
        EXPECT_TRUE(p.Enabled(IDC_CIRC_ANC_RESET_STYLES));
        const CString before = p.Text(SizeId(1));
        p.Click(IDC_CIRC_ANC_RESET_SIZES);
        EXPECT_EQ(p.Text(SizeId(1)), before);
        CCmdUIState sizes, styles;
        // TRUE means that the page answered the update, not that the command is on: Reset Sizes is
        // answered too, with m_bEnabled false.
        EXPECT_TRUE(p.OnCmdMsg(IDC_CIRC_ANC_RESET_SIZES, int(CN_UPDATE_COMMAND_UI), &sizes, nullptr));
        EXPECT_TRUE(p.OnCmdMsg(IDC_CIRC_ANC_RESET_STYLES, int(CN_UPDATE_COMMAND_UI), &styles, nullptr));
        EXPECT_FALSE(sizes.m_bEnabled);
        EXPECT_TRUE(styles.m_bEnabled);
        p.Type(IDC_GSS_GENERATIONS, "9");
        // The state still holds TRUE from the update before, so the page has to write FALSE into
        // it for a count of 9.
        EXPECT_TRUE(p.OnCmdMsg(IDC_CIRC_ANC_RESET_STYLES, int(CN_UPDATE_COMMAND_UI), &styles, nullptr));
        EXPECT_FALSE(styles.m_bEnabled);
        p.Type(IDC_GSS_GENERATIONS, "5");
    };
    // EXPECT lets the test carry on to Unregister even when the result is wrong; an ASSERT would
    // return with the manager still registered.
    EXPECT_EQ(RunPage(page), IDOK);
    off.Unregister();
}

TEST(CircAncBoxPageTest, ChangeOnACustomRowAsksForTheTextUntilBothAreGiven)
{
    // The user's answers to "Custom Text": first an empty text, then a text.
    class CAnsweringPage : public CScriptedPage {
    public:
        using CScriptedPage::CScriptedPage;
        std::vector<CString> shown;
        // Takes the place of the dialog. The text offered is recorded before it is overwritten, so
        // the size is 1 during the first call, which answers with an empty text, and 2 during the
        // second. TRUE is the user's OK both times.
        BOOL AskCustomText(CString& text, CString& style) override
        {
            shown.push_back(text);
            text = shown.size() == 1 ? "" : "[:e:, :n:]";
            (void)style;
            return TRUE;
        }
    };
    CRegDoc doc;
    CCircAncBox box = FiveGenerationBox();
    // Bit 2 and slot 2 belong to generation 2, whose Change button is ChangeId(1).
    box.m_nCustomMask = 1u << 2;
    box.m_customTexts[2] = "[:e:]";
    box.m_customStyles[2] = "Circular - 5G G-P";
    CAnsweringPage page(&doc);
    page.LoadFromBox(box);
    CMessageBoxScript answers;
    // One click covers both rounds: the page refuses the empty answer and asks again before the
    // click is done.
    page.script = [](CScriptedPage& p) { p.Click(CGenSizesAndStylesCtrls::ChangeId(1)); };
    ASSERT_EQ(RunPage(page), IDOK);
    // The dialog opens again with the stored values after the refusal.
    ASSERT_EQ(page.shown.size(), 2u);
    EXPECT_EQ(page.shown[0], "[:e:]");
    EXPECT_EQ(page.shown[1], "[:e:]");
    EXPECT_EQ(page.m_customTexts[2], "[:e:, :n:]");
    ASSERT_FALSE(answers.GetAsked().empty());
    EXPECT_GE(answers.GetAsked()[0].text.Find("You have not given any custom text"), 0);
}

TEST(CircAncBoxPageTest, CustomTextChoosesItsStyleFromTheDatabasesTextStyles)
{
    CRegDoc doc;
    // The dialog lists the styles of this manager, so it is in place, with both names, before the
    // page runs.
    doc.ReplaceConfigObjectMapMgr(CRegDoc::configTextStyles, new CTextStyleMapMgr);
    CRegDocConfigObjectMapMgr& styles = *doc.GetConfigObjectMapMgr(CRegDoc::configTextStyles);
    styles.m_definitions.SetAt("Ring Text", CTextStyle().SaveToString());
    styles.m_definitions.SetAt("Bold Ring", CTextStyle().SaveToString());
    CCircAncBox box = FiveGenerationBox();
    box.m_nCustomMask = 1u << 2;
    box.m_customTexts[2] = "[:e:]";
    box.m_customStyles[2] = "Ring Text";
    CScriptedPage page(&doc);
    page.LoadFromBox(box);
    std::vector<CString> listed;
    CString preselected;
    BOOL pickEnabled = FALSE;
    // The click on Change does not return until the dialog closes, so the step that works the
    // dialog is queued beforehand. The done count of 1 shows that the dialog did open.
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        auto* combo = dynamic_cast<CMyComboBox*>(d.GetDlgItem(IDC_CIRC_ANC_TEXT_STYLE));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            listed.push_back(text);
        }
        // GetCurSel is -1 when nothing is selected. preselected then stays empty and the
        // comparison with "Ring Text" fails.
        if (combo->GetCurSel() >= 0)
            combo->GetLBText(combo->GetCurSel(), preselected);
        pickEnabled = d.GetDlgItem(IDC_CIRC_ANC_TEXT_STYLE_PICK)->IsWindowEnabled();
        combo->SetCurSel(combo->FindStringExact(-1, "Bold Ring"));
        // Comes last, as OK ends the dialog; the list, the selection and the button have been read
        // by then.
        d.SendMessage(WM_COMMAND, IDOK);
    });
    page.script = [](CScriptedPage& p) { p.Click(CGenSizesAndStylesCtrls::ChangeId(1)); };
    ASSERT_EQ(RunPage(page), IDOK);
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_NE(std::find(listed.begin(), listed.end(), CString("Ring Text")), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), CString("Bold Ring")), listed.end());
    EXPECT_EQ(preselected, "Ring Text");
    EXPECT_TRUE(pickEnabled);
    EXPECT_EQ(page.m_customStyles[2], "Bold Ring");
    // Only the style was changed in the dialog, so the text must come back as it was stored.
    EXPECT_EQ(page.m_customTexts[2], "[:e:]");
}

// The population analyses started from an animal's popup menu: greyed as the animal and the
// database allow, Founder Metrics run on the twenty-animal data, and the inputs kept only after
// Close.
#include "platform/base/MessageBox.h"
#include "platform/window/Menu.h"

#include "resources/population/ids/PopulationCommands.h"
#include "resources/population/ids/PopulationDialogs.h"

#include "foundation/Terms.h"

#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "population/window/PopAnalysisDlg.h"
#include "population/window/PopPairingsDlg.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalCmdTable.h"
#include "records/animal/window/AnimalPopCmds.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {

// Builds the population commands through NewAnimalEntCmd for one animal of the analysis test data
// and checks when they are greyed, what their dialogs show and what they save. The fixture picks
// the animal and puts SShown::Show in place of the result window, so a run leaves a count and a
// caption behind. Dialogs are worked by CDialogSteps, which must exist before Execute, as its step
// runs while Execute has the dialog open. To see whether inputs were kept, a test plants "marker"
// in a setting and reads it back afterwards.
const UINT kAll[] = {ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING, ID_POP_ANIMAL_PAIRINGS_BY_INFLUENCE,
                     ID_POP_ANIMAL_PAIRINGS_BY_GENE_DIVERSITY_METRICS, ID_POP_ANIMAL_FOUNDER_METRICS,
                     ID_POP_ANIMAL_RELATIONSHIP_MATRIX};

// Show is installed by its address and has no object to write to, so what it sees goes into
// statics. These outlive a test: SetUp sets the count back to 0 but leaves the caption, which
// means something only once s_nRuns has risen.
struct SShown {
    static inline int s_nRuns = 0;
    static inline CString s_caption;
    static void Show(CWnd*, const CString& caption, const CPop&, CPopReport&, const CString&, const CString&)
    {
        ++s_nRuns;
        s_caption = caption;
    }
};

class AnimalPopCmdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        m_doc.AddAnalysisTestData();
        m_pAnimals = m_doc.GetReg(breg_animals);
        // An animal of known sex with a father, so that its founder metrics have founders.
        CRegIndex* pIndex = m_pAnimals->FindIndex("");
        // Stops at the first animal that fits. The index yields entry numbers, so each position
        // goes through GetEntryAt before the register can give the record.
        for (int i = 0; i < pIndex->GetCount() && !m_pAnimal; ++i) {
            auto* pEnt = dynamic_cast<CAnimalEnt*>(m_pAnimals->GetEnt(pIndex->GetEntryAt(i)));
            if (pEnt && pEnt->GetSex() != sex_unknown &&
                pEnt->GetRefOrDefault(a_refanimal_father, ENTRY_NONE) != ENTRY_NONE)
                m_pAnimal = pEnt;
        }
        // A fatal failure here makes GoogleTest skip the test body, which uses m_pAnimal
        // unchecked; TearDown still runs.
        ASSERT_NE(m_pAnimal, nullptr);
        SShown::s_nRuns = 0;
        PopResultWindow() = &SShown::Show;
    }
    // The hook outlives the fixture, so it is cleared for the tests that follow.
    void TearDown() override { PopResultWindow() = nullptr; }
    // Makes a new command at each call, so the answer reflects the record as it is now. The id
    // must be one NewAnimalEntCmd knows, because the result is used without a null check.
    bool Enabled(CAnimalEnt* pEnt, UINT nID) { return NewAnimalEntCmd(pEnt, nID)->IsEnabled() != FALSE; }
    // A missing setting reads "(none)", which keeps it apart from both "marker" and a saved empty
    // text.
    CString Saved(int nReg, LPCTSTR name) { return m_doc.GetSettings()->GetRegString(nReg, name, "(none)"); }

    CPvDoc m_doc;
    CPvTestHost m_host;
    CReg* m_pAnimals = nullptr;
    CAnimalEnt* m_pAnimal = nullptr;
};

}  // namespace

TEST_F(AnimalPopCmdsTest, GreyedAsTheAnimalAndTheCandidateIndexAllow)
{
    // The starting point for the rest: only because all five are enabled here do the greyed
    // results below say anything about the one thing changed.
    for (UINT nID : kAll)
        EXPECT_TRUE(Enabled(m_pAnimal, nID)) << nID;

    // The register's blank prototype record never runs an analysis.
    auto* pSample = dynamic_cast<CAnimalEnt*>(m_pAnimals->GetSampleEnt());
    ASSERT_NE(pSample, nullptr);
    for (UINT nID : kAll)
        EXPECT_FALSE(Enabled(pSample, nID)) << nID;

    // No sex, or a locked inbreeding: all five greyed.
    const int sex = m_pAnimal->GetSex();
    // Any value but the two sexes will do; the line after it confirms that the animal no longer
    // qualifies.
    m_pAnimal->SetBOOLOrNull(a_flag_male, 2);
    EXPECT_FALSE(m_pAnimal->CanJoinPopulationAnalysis());
    for (UINT nID : kAll)
        EXPECT_FALSE(Enabled(m_pAnimal, nID)) << nID;
    // The sex goes back before the lock is set. Otherwise the commands would still be greyed for
    // want of a sex and the lock would go untested.
    m_pAnimal->SetBOOLOrNull(a_flag_male, sex);
    m_pAnimal->SetBOOLOrNull(a_flag_inbreedinglock, TRUE);
    for (UINT nID : kAll)
        EXPECT_FALSE(Enabled(m_pAnimal, nID)) << nID;
    m_pAnimal->SetBOOLOrNull(a_flag_inbreedinglock, FALSE);
    // Both changes are undone by now, so what is greyed below comes from the index name alone.
    EXPECT_TRUE(m_pAnimal->CanJoinPopulationAnalysis());

    // Without the candidate index only the prospective matings are greyed.
    const CString index = m_pAnimals->GetDocSettingsString();
    // The register's settings string names the candidate index. Founder metrics and the
    // relationship matrix stay enabled without it, so they must not be made to depend on it.
    m_pAnimals->SetDocSettingsString("no such index");
    EXPECT_FALSE(Enabled(m_pAnimal, ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING));
    EXPECT_FALSE(Enabled(m_pAnimal, ID_POP_ANIMAL_PAIRINGS_BY_INFLUENCE));
    EXPECT_FALSE(Enabled(m_pAnimal, ID_POP_ANIMAL_PAIRINGS_BY_GENE_DIVERSITY_METRICS));
    EXPECT_TRUE(Enabled(m_pAnimal, ID_POP_ANIMAL_FOUNDER_METRICS));
    EXPECT_TRUE(Enabled(m_pAnimal, ID_POP_ANIMAL_RELATIONSHIP_MATRIX));
    m_pAnimals->SetDocSettingsString(index);
}

TEST_F(AnimalPopCmdsTest, FounderMetricsForTheAnimalRunAndKeepTheirInputsOnlyAfterClose)
{
    CMessageBoxScript boxes({IDOK, IDOK, IDOK});
    // Planted once for both runs: the cancelled one must leave it, the closed one must replace it.
    m_doc.GetSettings()->SetRegString(1, "pop_ancgens", "marker");
    CString caption;
    CDialogSteps cancelled({[&](CWnd& d) {
        // Kept for the second run too, where the result window's title is expected to be this
        // caption with " - Results" added.
        d.GetWindowText(caption);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    }});
    NewAnimalEntCmd(m_pAnimal, ID_POP_ANIMAL_FOUNDER_METRICS)->Execute();
    ASSERT_EQ(cancelled.GetDone(), 1u);
    EXPECT_EQ(caption.Find("Founder Metrics - "), 0) << caption;  // then the animal
    EXPECT_STREQ(Saved(1, "pop_ancgens"), "marker") << "Cancel saves nothing";

    CDialogSteps run({[&](CWnd& d) {
        auto& dlg = dynamic_cast<CPopAnalysisDlg&>(d);
        EXPECT_EQ(dlg.GetBasePopulation().size(), 1u);  // the animal alone
        // The display button runs the analysis while the dialog stays open; IDOK then closes it. A
        // count of 1 afterwards shows that closing does not run it a second time.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    NewAnimalEntCmd(m_pAnimal, ID_POP_ANIMAL_FOUNDER_METRICS)->Execute();
    ASSERT_EQ(run.GetDone(), 1u);
    EXPECT_EQ(SShown::s_nRuns, 1);
    EXPECT_STREQ(SShown::s_caption, caption + " - Results");
    EXPECT_STRNE(Saved(1, "pop_ancgens"), "marker") << "Close saves the ancestor generations";
}

// Each prospective matings command opens its dialog for the animal over the candidate index;
// Close keeps the parents' restrictions, Cancel keeps nothing.
TEST_F(AnimalPopCmdsTest, ProspectiveMatingsOpenTheirDialogForTheAnimal)
{
    // No answers are prepared, since no message box is expected in any of the three cases; the
    // check after the loop covers them all.
    CMessageBoxScript boxes;
    const struct {
        UINT nID;
        LPCTSTR caption;
    } cases[] = {
        {ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING, "Prospective Matings ~Prioritised~ By Inbreeding"},
        {ID_POP_ANIMAL_PAIRINGS_BY_INFLUENCE, "Prospective Matings ~Prioritised~ By Influence"},
        {ID_POP_ANIMAL_PAIRINGS_BY_GENE_DIVERSITY_METRICS,
         "Prospective Matings ~Prioritised~ By Gene Diversity Metrics"},
    };
    const CString name = m_pAnimals->GetEntName(m_pAnimal->GetEntryNo());
    for (const auto& c : cases) {
        // Planted anew for each case, because Close in the case before has overwritten it.
        m_doc.GetSettings()->SetRegString(1, "pop_parentfilter", "marker");
        CString caption;
        CDialogSteps cancelled({[&](CWnd& d) {
            d.GetWindowText(caption);
            auto& dlg = dynamic_cast<CPopPairingsAnalysisDlg&>(d);
            EXPECT_TRUE(dlg.HasFocus());
            // The animal is the only parent of its side.
            const auto& own = m_pAnimal->GetSex() == sex_male ? dlg.GetParents().m_fathers : dlg.GetParents().m_mothers;
            // Only the animal's own side is counted; the size of the other depends on the
            // candidates in the index.
            EXPECT_EQ(own.size(), 1u);
            d.SendMessage(WM_COMMAND, IDCANCEL);
        }});
        NewAnimalEntCmd(m_pAnimal, c.nID)->Execute();
        ASSERT_EQ(cancelled.GetDone(), 1u) << c.caption;
        // The expected caption goes through ExpandTerms as well, so the test holds whatever words
        // the terms between tildes stand for.
        EXPECT_STREQ(caption, ExpandTerms(c.caption) + " - " + name);
        EXPECT_STREQ(Saved(1, "pop_parentfilter"), "marker") << "Cancel saves nothing";

        CDialogSteps closed({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); }});
        NewAnimalEntCmd(m_pAnimal, c.nID)->Execute();
        ASSERT_EQ(closed.GetDone(), 1u);
        EXPECT_STRNE(Saved(1, "pop_parentfilter"), "marker") << "Close saves the parents' restrictions";
    }
    // GoogleTest evaluates the streamed text only on failure, so front() is never called on an
    // empty list.
    EXPECT_TRUE(boxes.GetAsked().empty()) << boxes.GetAsked().front().text;
}

TEST(AnimalPopMenusTest, PopupSubmenusForThisAnimal)
{
    CMenu menu;
    menu.CreatePopupMenu();
    // With one item already there, the positions become 0 "Other", 1 the separator, 2 and 3 the
    // two submenus, which makes the count of 4.
    menu.AppendMenu(MF_STRING, 1, "Other");
    AppendAnimalPopulationAnalysisMenus(menu);
    ASSERT_EQ(menu.GetMenuItemCount(), 4);  // a separator after the existing item
    CString title;
    menu.GetMenuString(2, title, MF_BYPOSITION);
    EXPECT_EQ(title, "Prospective Matings");
    menu.GetMenuString(3, title, MF_BYPOSITION);
    EXPECT_EQ(title, "Population Analysis");
    // Three matings here and two analyses in the other submenu make up the five commands of kAll.
    ASSERT_EQ(menu.GetSubMenu(2)->GetMenuItemCount(), 3);
    EXPECT_EQ(menu.GetSubMenu(2)->GetMenuItemID(0), UINT(ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING));
    EXPECT_EQ(menu.GetSubMenu(2)->GetMenuItemID(2), UINT(ID_POP_ANIMAL_PAIRINGS_BY_GENE_DIVERSITY_METRICS));
    ASSERT_EQ(menu.GetSubMenu(3)->GetMenuItemCount(), 2);
    EXPECT_EQ(menu.GetSubMenu(3)->GetMenuItemID(0), UINT(ID_POP_ANIMAL_FOUNDER_METRICS));
    EXPECT_EQ(menu.GetSubMenu(3)->GetMenuItemID(1), UINT(ID_POP_ANIMAL_RELATIONSHIP_MATRIX));
    CString text;
    menu.GetSubMenu(3)->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, ExpandTerms("Founder Metrics For This ~Animal~..."));
}

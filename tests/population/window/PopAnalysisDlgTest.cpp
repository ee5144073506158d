// The analysis dialogs driven as a user would, over the twenty-animal test data: the scope
// changes the base population and its summary, Display runs the analysis and hands its
// summary and notes to the result window, and Close remembers the inputs for the next run.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"

#include "resources/population/ids/PopResults.h"
#include "resources/population/ids/PopulationCommands.h"
#include "resources/population/ids/PopulationDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDocBatch.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/window/RegDocViewManager.h"
#include "registers/BulkChange.h"
#include "registers/window/RegView.h"

#include "breeding/document/AnalysisPopulation.h"
#include "population/PopDisplayStrings.h"
#include "population/PopInputSections.h"
#include "population/PopReport.h"
#include "population/window/PopAnalysisCmds.h"
#include "population/window/PopAnalysisDlg.h"
#include "population/window/PopResultDisplay.h"
#include "population/window/PopResultListDlg.h"
#include "population/window/PopResultMatrixDlg.h"
#include "population/window/PopTabbedTextWnd.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/population/PopTestTexts.h"
#include "tests/population/window/PopDialogTestSupport.h"
#include "tests/registers/window/RecordViewCmdFixture.h"
#include "tests/support/window/RunWhenUp.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

// The result window as the analyses hand it their results.
struct SShown {
    // The results are kept in statics because Show is installed by its address, with no object
    // behind it. They therefore outlive a test: SetUp sets the count back to 0 but leaves the
    // three texts, so a text says something about the current test once the count has gone up or a
    // new caption is seen.
    static inline int s_nRuns = 0;
    static inline CString s_caption, s_summary, s_notes;
    // Has the same shape as ShowPopAnalysisResult, which later tests put into the same slot. It
    // copies the texts and opens no window, so a click on Display returns at once and the script
    // needs no step for a result dialog.
    static void Show(CWnd*, const CString& caption, const CPop&, CPopReport&, const CString& summary,
                     const CString& notes)
    {
        ++s_nRuns;
        s_caption = caption;
        s_summary = summary;
        s_notes = notes;
    }
};

// Gives each test its own database with the twenty animals, shown in a register pane with one
// animal selected. A test prepares its message box answers and dialog steps first, then calls Run,
// which blocks in the modal dialog while the steps work on it; afterwards the test reads SShown
// and the saved settings. The frame is destroyed in TearDown, while m_doc, a member, is still
// alive.
class PopAnalysisDlgTest : public ::testing::Test {
protected:
    // Resources and commands are registered once for the suite. The dialog maker is not among
    // them, since TearDown takes it out again after each test.
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        InstallPopulationAnalysisCmds();
    }
    void SetUp() override
    {
        // Needed before every test because TearDown clears the maker; with an empty slot the
        // command builds the population and opens no dialog, so the steps would never run.
        InstallPopulationAnalysisDialogs();
        MakeEmptyDatabase(m_doc, m_host);
        m_doc.AddAnalysisTestData();
        MakeRegisterPane(m_doc, m_frame, m_manager);
        CRegView& view = Animals();
        view.Refresh();
        // The commands are greyed without a selected record. Taking the first entry of the main
        // index makes the choice repeatable, and the tests that use scopeSelected depend on it:
        // they expect a pool of exactly this one animal.
        view.GetList().SelectEnt(m_doc.GetReg(breg_animals)->FindIndex("")->GetEntryAt(0));
        SShown::s_nRuns = 0;
        PopResultWindow() = &SShown::Show;
    }
    void TearDown() override
    {
        PopResultWindow() = nullptr;
        PopAnalysisDialogs() = nullptr;
        // DestroyWindow is called on a frame that still has its window; a test may already have
        // closed it.
        if (::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
    }
    CRegView& Animals() { return *dynamic_cast<CRegView*>(m_manager->GetViewWnd(breg_animals)); }
    // Runs a command as the record view would and returns when its modal dialog has closed. A
    // failed assertion leaves this helper and not the calling test, which is why the tests also
    // check GetDone to prove that the dialog really came up.
    void Run(UINT nID)
    {
        std::unique_ptr<CCmdBase> pCmd = NewRegViewCmd(Animals(), nID);
        // The pointer is tested first, so an id without a command fails here instead of being
        // dereferenced.
        ASSERT_TRUE(pCmd && pCmd->IsEnabled());
        pCmd->Execute();
    }
    // The default "(none)" tells a setting that was never written from one saved as an empty text.
    CString Saved(int nReg, LPCTSTR name) { return m_doc.GetSettings()->GetRegString(nReg, name, "(none)"); }

    CPvDoc m_doc;
    CPvTestHost m_host;
    CFrameWnd* m_frame = nullptr;
    CRegDocViewManager* m_manager = nullptr;
};

}  // namespace

TEST_F(PopAnalysisDlgTest, EffectiveAncestorsFollowTheScopeDisplayAndRememberTheScope)
{
    // Answers for the message boxes, which would otherwise wait for a user. The script has to
    // exist before Run, as the boxes come up inside it.
    CMessageBoxScript boxes({IDOK, IDOK, IDOK});
    CString opened;
    int nWhole = 0;
    // A step is called with the dialog once it is up, from inside the modal loop that Run is
    // waiting in. What the test needs after closing, such as the caption, is copied to variables
    // outside the step because the window is gone by then.
    CDialogSteps steps({[&](CWnd& d) {
        Picture(d, "EffectiveAncestors.png");
        d.GetWindowText(opened);
        EXPECT_STREQ(Text(d, IDC_POP_SCOPE_LABEL), "Select the breeding pool:");
        EXPECT_STREQ(Text(d, IDC_POP_ANCGENS), "All");  // a saved None shows as All
        EXPECT_STREQ(Text(d, IDC_POP_REFDATE_LABEL), "Reference date (e.g. today):");
        const CString summary = Text(d, IDC_POP_SUMMARY);
        // Find giving 0 means that the summary begins with this sentence; the checks below accept
        // their text at any position.
        EXPECT_EQ(summary.Find("Animals in the breeding pool must not be recorded as dead, not neutered.\r\n\r\n"), 0)
            << summary;
        EXPECT_GE(summary.Find("selected in the breeding pool."), 0) << summary;
        EXPECT_GE(summary.Find("20 animals in base population."), 0) << summary;
        auto& dlg = dynamic_cast<CPopAnalysisDlg&>(d);
        // Kept for the second run, which must come back to the same number when the scope is set
        // to all again.
        nWhole = static_cast<int>(dlg.GetBasePopulation().size());
        EXPECT_GT(nWhole, 1);
        EXPECT_TRUE(d.GetDlgItem(IDC_POP_DISPLAY)->IsWindowEnabled());

        // Display: the results with the summary line and the memory note.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
        // SendMessage returns after the click has been handled, so the analysis is finished and
        // its result recorded by this line.
        EXPECT_EQ(SShown::s_nRuns, 1);
        EXPECT_STREQ(SShown::s_caption, "Effective Ancestors - Results");
        EXPECT_GE(SShown::s_notes.Find("Memory usage: "), 0) << SShown::s_notes;

        // The selected animal alone, a founder: the engine's message, and no result.
        ChooseScope(d, CMultipleEntryScope::scopeSelected);
        EXPECT_EQ(dlg.GetBasePopulation().size(), 1u);
        EXPECT_GE(Text(d, IDC_POP_SUMMARY).Find("1 animal selected in the breeding pool."), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
        // Still 1 from the first Display: the second click ended in a message box and did not
        // reach the result window.
        EXPECT_EQ(SShown::s_nRuns, 1);
        // Guards the call to back, which is undefined on an empty list. Inside a step a failed
        // ASSERT leaves the step alone, and the test goes on after Run.
        ASSERT_FALSE(boxes.GetAsked().empty());
        EXPECT_STREQ(boxes.GetAsked().back().text, "No founders located.");
        EXPECT_TRUE(::IsWindow(d.m_hWnd));  // the dialog stays for further runs
        // Close sends IDOK, which ends the modal loop and saves the inputs.
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    Run(ID_POP_EFFECTIVE_ANCESTORS);
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_STREQ(opened, "Effective Ancestors");
    // The scope chosen last is what gets saved, here scopeSelected, although the dialog was opened
    // with a different one and had already displayed a result for it.
    EXPECT_STREQ(Saved(breg_animals, "pop_inputselect"), "2");
    EXPECT_STREQ(Saved(1, "pop_ancgens"), "a3,3:1,aA1") << "closing with Close saves the inputs";

    // The next run starts on the selected animal; closing any other way saves nothing.
    m_doc.GetSettings()->SetRegString(1, "pop_ancgens", "marker");
    // The saved ancestors were just overwritten with "marker", so a save in this run would show up
    // as a changed text. The step sends neither IDOK nor IDCANCEL itself, and the scope it picks
    // must be forgotten: pop_inputselect stays at "2".
    CDialogSteps again({[&](CWnd& d) {
        // One animal at the start shows that the scope saved by the first run was read back.
        EXPECT_EQ(dynamic_cast<CPopAnalysisDlg&>(d).GetBasePopulation().size(), 1u);
        ChooseScope(d, CMultipleEntryScope::scopeAll);
        EXPECT_EQ(static_cast<int>(dynamic_cast<CPopAnalysisDlg&>(d).GetBasePopulation().size()), nWhole);
    }});
    Run(ID_POP_EFFECTIVE_ANCESTORS);
    EXPECT_EQ(again.GetDone(), 1u);
    EXPECT_STREQ(Saved(breg_animals, "pop_inputselect"), "2");
    EXPECT_STREQ(Saved(1, "pop_ancgens"), "marker");
}

TEST_F(PopAnalysisDlgTest, FounderMetricsUseTheAnimalWordingAndOpenThePopulationPreferences)
{
    CMessageBoxScript boxes({IDOK, IDOK, IDOK});
    CDialogSteps steps({[&](CWnd& d) {
        EXPECT_STREQ(Text(d, IDC_POP_SCOPE_LABEL), "Select the animals to be included:");
        // The same default filter as for the effective ancestors, but the sentence says "Animals"
        // where that dialog says "Animals in the breeding pool".
        EXPECT_EQ(Text(d, IDC_POP_SUMMARY).Find("Animals must not be recorded as dead, not neutered.\r\n\r\n"), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
        EXPECT_EQ(SShown::s_nRuns, 1);
        EXPECT_STREQ(SShown::s_caption, "Founder Metrics - Results");
        // Preferences: the population page for the animal register.
        static CReg* s_pShownFor = nullptr;
        // The slot takes the place of the preferences window. The lambda captures nothing, which
        // is why the register it was given is kept in a static variable.
        PopPreferencesSheet() = [](CWnd*, CReg* pAnimals) { s_pShownFor = pAnimals; };
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_PREFERENCES, BN_CLICKED), 0);
        // Emptied as soon as the click has been handled, since TearDown does not clear this slot.
        PopPreferencesSheet() = nullptr;
        EXPECT_EQ(s_pShownFor, m_doc.GetReg(breg_animals));
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    Run(ID_POP_FOUNDER_METRICS);
    EXPECT_EQ(steps.GetDone(), 1u);
}

// Each of the record view's ten analysis commands opens its own analysis dialog, made by the
// maker the program installs.
TEST_F(PopAnalysisDlgTest, EveryAnalysisCommandOpensItsOwnDialog)
{
    // No answers are prepared, because opening and cancelling a dialog must not ask anything; the
    // last line of the test checks that.
    CMessageBoxScript boxes;
    // A set keeps equal captions once. If two commands opened the same dialog, the ten runs would
    // leave fewer than ten entries.
    std::set<CString> captions;
    for (UINT nID :
         {ID_POP_EFFECTIVE_ANCESTORS, ID_POP_FOUNDER_CONTRIBUTIONS, ID_POP_GENE_DIVERSITY_METRICS,
          ID_POP_FOUNDER_GENOME_UNIQUENESSES, ID_POP_FOUNDER_METRICS, ID_POP_KEY_METRICS, ID_POP_RELATIONSHIP_MATRIX,
          ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS, ID_POP_PAIRINGS_BY_INBREEDING, ID_POP_PAIRINGS_BY_INFLUENCE}) {
        // Names the command id in a failure message, as the same checks run for ten commands.
        SCOPED_TRACE(nID);
        CString caption;
        CDialogSteps steps({[&](CWnd& d) {
            // The commands know their dialog through this interface alone, so whatever the maker
            // returns must be both a window and a CPopAnalysisDlgHost.
            EXPECT_NE(dynamic_cast<CPopAnalysisDlgHost*>(&d), nullptr);
            d.GetWindowText(caption);
            d.SendMessage(WM_COMMAND, IDCANCEL);
        }});
        Run(nID);
        EXPECT_EQ(steps.GetDone(), 1u);
        EXPECT_FALSE(caption.IsEmpty());
        captions.insert(caption);
    }
    EXPECT_EQ(captions.size(), 10u);
    EXPECT_TRUE(boxes.GetAsked().empty());
}

namespace {
// A progress window whose user presses Cancel at once.
struct CCancellingDisplay : CProgressDisplay {
    // The overrides that show something do nothing; the cancelling is done by PumpMessages alone.
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override {}
    void SetRange(int, int) override {}
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR) override {}
    // TRUE reports a pressed Cancel, so the analysis stops at its first look at the messages and
    // the dialog answers with "Operation cancelled.".
    BOOL PumpMessages() override { return TRUE; }
};
}  // namespace

TEST_F(PopAnalysisDlgTest, CancelInTheProgressWindowKeepsTheDialogAndShowsNoResult)
{
    CMessageBoxScript boxes({IDOK, IDOK});
    // The factory is replaced for the whole process. The previous one is kept so that it can be
    // put back after Run, whatever the expectations in the step found.
    ProgressDisplayFactory previous =
        SetProgressDisplayFactory([] { return std::unique_ptr<CProgressDisplay>(new CCancellingDisplay); });
    CDialogSteps steps({[&](CWnd& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
        // SetUp has set the count to 0, so this shows that the cancelled run handed over no
        // partial result.
        EXPECT_EQ(SShown::s_nRuns, 0);
        ASSERT_FALSE(boxes.GetAsked().empty());
        EXPECT_STREQ(boxes.GetAsked().back().text, "Operation cancelled.");
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    Run(ID_POP_EFFECTIVE_ANCESTORS);
    SetProgressDisplayFactory(previous);
    EXPECT_EQ(steps.GetDone(), 1u);
}

// Every individuals analysis of the animal register built so far: its caption, its wording and its result.
TEST_F(PopAnalysisDlgTest, EachIndividualsAnalysisRunsOnTheWholeRegister)
{
    // Pairs each command with its caption and its scope label. Four of the analyses speak of the
    // breeding pool; Founder Metrics and Key Metrics speak of the animals to be included.
    const struct {
        UINT id;
        const char *caption, *label;
    } cases[] = {
        {ID_POP_EFFECTIVE_ANCESTORS, "Effective Ancestors", "Select the breeding pool:"},
        {ID_POP_FOUNDER_METRICS, "Founder Metrics", "Select the animals to be included:"},
        {ID_POP_FOUNDER_CONTRIBUTIONS, "Founder Contributions", "Select the breeding pool:"},
        {ID_POP_FOUNDER_GENOME_UNIQUENESSES, "Founder Genome Uniquenesses", "Select the breeding pool:"},
        {ID_POP_GENE_DIVERSITY_METRICS, "Gene Diversity Metrics", "Select the breeding pool:"},
        {ID_POP_KEY_METRICS, "Key Metrics", "Select the animals to be included:"},
    };
    CMessageBoxScript boxes;
    for (const auto& c : cases) {
        // Reset for each case, so the count of 1 after Run belongs to this analysis and not to the
        // one before.
        SShown::s_nRuns = 0;
        CDialogSteps steps({[&](CWnd& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_STREQ(caption, c.caption);
            EXPECT_STREQ(Text(d, IDC_POP_SCOPE_LABEL), c.label);
            // Chosen explicitly because each pass closes with IDOK, which saves the scope; the
            // test should not depend on what an earlier pass or the default left behind.
            ChooseScope(d, CMultipleEntryScope::scopeAll);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
            d.SendMessage(WM_COMMAND, IDOK);
        }});
        Run(c.id);
        EXPECT_EQ(SShown::s_nRuns, 1) << c.caption;
        EXPECT_STREQ(SShown::s_caption, CString(c.caption) + " - Results");
    }
    // The text after << is evaluated when the expectation fails, that is when a box was asked, so
    // front is not called on an empty list.
    EXPECT_TRUE(boxes.GetAsked().empty()) << boxes.GetAsked().front().text;
}

TEST_F(PopAnalysisDlgTest, ANewReferenceDateIsShownAndAnEmptyOneChangesNothing)
{
    CMessageBoxScript boxes;
    // The date dialogs open from inside this step and are driven by their own inner scripts. The
    // two empty steps at the end do nothing to a dialog they are given, so they cannot interfere
    // with those.
    CDialogSteps steps({[&](CWnd& d) {
                            const CString before = Text(d, IDC_POP_REFDATE);
                            // The date dialog: cleared, then OK: nothing changes.
                            CDialogSteps empty({[](CWnd& date) {
                                date.SetDlgItemText(IDC_DATE_EDIT, "");
                                date.SendMessage(WM_COMMAND, IDOK);
                            }});
                            // The click opens the date dialog modally, so the call returns after
                            // the inner script has closed it and the text can be compared on the
                            // next line.
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_REFDATE_CHANGE, BN_CLICKED), 0);
                            EXPECT_STREQ(Text(d, IDC_POP_REFDATE), before);
                            CDialogSteps date({[](CWnd& date) {
                                CString caption;
                                date.GetWindowText(caption);
                                EXPECT_STREQ(caption, "Change Reference Date");
                                // Day first: 01/06/2020 is 1 June, as the saved form "2020_6_1" at
                                // the end of the test shows.
                                date.SetDlgItemText(IDC_DATE_EDIT, "01/06/2020");
                                date.SendMessage(WM_COMMAND, IDOK);
                            }});
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_REFDATE_CHANGE, BN_CLICKED), 0);
                            EXPECT_STREQ(Text(d, IDC_POP_REFDATE), "01/06/2020");
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [](CWnd&) {}, [](CWnd&) {}});
    Run(ID_POP_EFFECTIVE_ANCESTORS);
    // The setting holds year, month and day without leading zeros, independent of how the dialog
    // writes the date.
    EXPECT_STREQ(Saved(1, "pop_refdate"), "2020_6_1");
}

namespace {
// Stands in for the window that lists individuals, recording its arguments as SShown does for
// results. The options start at -1, a value that tells "never called" from the 1 expected below.
struct SListed {
    static inline CString s_caption;
    static inline std::vector<int> s_list;
    static inline int s_nOptions = -1;
    static void List(CWnd*, const CString& caption, CPop&, const std::vector<int>& list, int nOptions)
    {
        s_caption = caption;
        s_list = list;
        s_nOptions = nOptions;
    }
};
}  // namespace

TEST_F(PopAnalysisDlgTest, ViewListsTheBreedingPoolAloneOrWithItsAncestors)
{
    CMessageBoxScript boxes;
    // This slot is not cleared by the fixture, so the test empties it itself after Run.
    PopIndividualsListWindow() = &SListed::List;
    std::vector<CString> offered;
    // Captured by reference in the hook, so a step sets it before clicking View; 0 stands for a
    // menu closed without a choice.
    UINT nPick = 0;
    // Replaces the popup menu, which would wait for the mouse. The hook copies the item texts by
    // position and returns the id to be treated as picked. Clearing the list first means that it
    // describes the latest menu and not the sum of both.
    AfxPopupMenuHook previous = AfxSetPopupMenuHook([&](CMenu* pMenu) {
        offered.clear();
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
            CString text;
            pMenu->GetMenuString(i, text, MF_BYPOSITION);
            offered.push_back(text);
        }
        return nPick;
    });
    CDialogSteps steps({[&](CWnd& d) {
        ChooseScope(d, CMultipleEntryScope::scopeSelected);
        // The menu ids count up from ID_POP_VIEW_FIRST: the first is the breeding pool alone, the
        // next one, used further down, the pool with its ancestors.
        nPick = ID_POP_VIEW_FIRST;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_VIEW, BN_CLICKED), 0);
        // An ASSERT because the next lines index both items.
        ASSERT_EQ(offered.size(), 2u);
        EXPECT_STREQ(offered[0], "Breeding Pool (1)...");
        EXPECT_STREQ(offered[1], "Breeding Pool + Ancestors...");
        EXPECT_STREQ(SListed::s_caption, "Breeding Pool");
        EXPECT_EQ(SListed::s_list, dynamic_cast<CPopAnalysisDlg&>(d).GetBasePopulation());
        EXPECT_EQ(SListed::s_nOptions, 1);

        ChooseScope(d, CMultipleEntryScope::scopeAll);
        nPick = ID_POP_VIEW_FIRST + 1;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_VIEW, BN_CLICKED), 0);
        EXPECT_STREQ(offered[0], "Breeding Pool (20)...");
        EXPECT_STREQ(SListed::s_caption, "Breeding Pool + Ancestors");
        // Ancestors can only add to the pool. With the whole register chosen they may already be
        // in it, so an equal size is right too.
        EXPECT_GE(SListed::s_list.size(), dynamic_cast<CPopAnalysisDlg&>(d).GetBasePopulation().size());
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    Run(ID_POP_EFFECTIVE_ANCESTORS);
    // The hook refers to local variables of this test and must be gone before they are.
    AfxSetPopupMenuHook(previous);
    PopIndividualsListWindow() = nullptr;
    EXPECT_EQ(steps.GetDone(), 1u);
}

// The ancestor generations: None is not offered, a count out of range keeps the dialog open,
// and the chosen count is shown and saved.
TEST_F(PopAnalysisDlgTest, AncestorGenerationsAreChangedThroughTheGenerationsDialog)
{
    // One answer, for the message that refuses the count of 0.
    CMessageBoxScript boxes({IDOK});
    CDialogSteps steps({[&](CWnd& d) {
                            // Runs while the outer step waits in its click on Change. The dialog
                            // is opened with All chosen, so the count starts disabled and becomes
                            // available once Specific is clicked.
                            CDialogSteps gens({[](CWnd& g) {
                                CString caption;
                                g.GetWindowText(caption);
                                EXPECT_STREQ(caption, "Ancestor Generations");
                                EXPECT_STREQ(Text(g, IDC_POP_GENS_PROMPT),
                                             "How many generations of ancestors do you want to include?");
                                EXPECT_FALSE(g.GetDlgItem(IDC_POP_GENS_NONE)->IsWindowEnabled());
                                EXPECT_EQ(g.IsDlgButtonChecked(IDC_POP_GENS_ALL), BST_CHECKED);
                                EXPECT_FALSE(g.GetDlgItem(IDC_POP_GENS_COUNT)->IsWindowEnabled());
                                // A simulated click and not CheckDlgButton, which would set the
                                // mark without the BN_CLICKED notification that makes the dialog
                                // enable the count.
                                AfxSimulateClick(::GetDlgItem(g.m_hWnd, IDC_POP_GENS_SPECIFIC));
                                EXPECT_TRUE(g.GetDlgItem(IDC_POP_GENS_COUNT)->IsWindowEnabled());
                                g.SetDlgItemText(IDC_POP_GENS_COUNT, "0");
                                g.SendMessage(WM_COMMAND, IDOK);
                                // ContinueModal is asked as well because a dialog that has
                                // accepted OK can still have its window until its modal loop
                                // unwinds; IsWindow alone would not prove the refusal.
                                EXPECT_TRUE(::IsWindow(g.m_hWnd) && g.ContinueModal()) << "0 is refused";
                                g.SetDlgItemText(IDC_POP_GENS_COUNT, "4");
                                g.SendMessage(WM_COMMAND, IDOK);
                            }});
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_ANCGENS_CHANGE, BN_CLICKED), 0);
                            EXPECT_STREQ(Text(d, IDC_POP_ANCGENS), "4");
                            // Cancel keeps the value.
                            CDialogSteps cancel({[](CWnd& g) { g.SendMessage(WM_COMMAND, IDCANCEL); }});
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_ANCGENS_CHANGE, BN_CLICKED), 0);
                            EXPECT_STREQ(Text(d, IDC_POP_ANCGENS), "4");
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [](CWnd&) {}, [](CWnd&) {}});
    Run(ID_POP_EFFECTIVE_ANCESTORS);
    CPopGens saved;
    // The saved text is parsed back and its parts compared, so the test does not depend on how
    // generations are written. The ASSERT keeps the checks below from reading values that were
    // never filled in.
    ASSERT_TRUE(ParsePopGens(saved, Saved(1, "pop_ancgens")));
    EXPECT_EQ(saved.m_nKind, CPopGens::kindSpecific);
    EXPECT_EQ(saved.m_n, 4);
}

// The input filter: its heading and caption, a count of 0 refused, and an age limit that
// changes the summary and the base population.
TEST_F(PopAnalysisDlgTest, TheInputFilterChangesTheSummaryAndTheBreedingPool)
{
    CMessageBoxScript boxes({IDOK});
    CDialogSteps steps(
        {[&](CWnd& d) {
             auto& dlg = dynamic_cast<CPopAnalysisDlg&>(d);
             // Taken with the default filter, for comparison with the pool after the age limit is
             // added.
             const size_t before = dlg.GetBasePopulation().size();
             CDialogSteps filter({[](CWnd& f) {
                 CString caption;
                 f.GetWindowText(caption);
                 EXPECT_STREQ(caption, "Filter Breeding Pool");
                 EXPECT_STREQ(Text(f, IDC_POP_FILTER_HEADING), "Restrict the breeding pool as follows:");
                 EXPECT_EQ(f.IsDlgButtonChecked(IDC_POP_FILTER_NOT_DEAD), BST_CHECKED);
                 EXPECT_FALSE(f.GetDlgItem(IDC_POP_FILTER_MAX_COUNT)->IsWindowEnabled());
                 // Clicked, as a user would, so that the dialog enables the count belonging to "no
                 // older than".
                 AfxSimulateClick(::GetDlgItem(f.m_hWnd, IDC_POP_FILTER_MAX_AGE));
                 EXPECT_TRUE(f.GetDlgItem(IDC_POP_FILTER_MAX_COUNT)->IsWindowEnabled());
                 // The limit is chosen but no valid count is entered yet. OK brings up the message
                 // checked at the end of the test and the filter dialog stays open for the second
                 // try.
                 f.SendMessage(WM_COMMAND, IDOK);
                 EXPECT_TRUE(f.ContinueModal()) << "an age of 0 is refused";
                 f.SetDlgItemText(IDC_POP_FILTER_MAX_COUNT, "48");  // months, the unit of an empty limit
                 f.SendMessage(WM_COMMAND, IDOK);
             }});
             d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_FILTER, BN_CLICKED), 0);
             const CString summary = Text(d, IDC_POP_SUMMARY);
             // The age limit comes first in the sentence, and the default conditions stay in force
             // behind it.
             EXPECT_EQ(
                 summary.Find("Animals in the breeding pool must be no older than 48 months, not recorded as dead, "
                              "not neutered.\r\n\r\n"),
                 0)
                 << summary;
             // Both bounds matter: the limit has to remove some animals, but a pool emptied
             // altogether would also be smaller than before.
             EXPECT_LT(dlg.GetBasePopulation().size(), before);
             EXPECT_GT(dlg.GetBasePopulation().size(), 0u);
             d.SendMessage(WM_COMMAND, IDOK);
         },
         [](CWnd&) {}, [](CWnd&) {}});
    Run(ID_POP_EFFECTIVE_ANCESTORS);
    ASSERT_FALSE(boxes.GetAsked().empty());
    EXPECT_STREQ(boxes.GetAsked().front().text, "You need to enter a valid duration when selecting 'no older than'.");
    CPopFilterSpec saved;
    ASSERT_TRUE(saved.ParseAnimal(Saved(1, "pop_animalinputfilter")));
    // The age flag is added to the defaults and replaces none of them, in agreement with the
    // sentence in the summary.
    EXPECT_EQ(saved.m_nFlags, CPopFilterSpec::ANIMAL_DEFAULT_FLAGS | CPopFilterSpec::AnimalMaxAge);
    // The count and its unit are saved together: 48 entered as months becomes "48m".
    EXPECT_STREQ(saved.m_strMax, "48m");
}

// The relationship matrix: its two Display buttons name their result, the descendant
// generations are asked for with all three modes, and the check box is remembered.
TEST_F(PopAnalysisDlgTest, RelationshipMatrixDisplaysEitherMatrixAndKeepsItsExtraInputs)
{
    CMessageBoxScript boxes;
    CDialogSteps steps({[&](CWnd& d) {
                            EXPECT_STREQ(Text(d, IDC_POP_SCOPE_LABEL), "Select the animals to be included:");
                            EXPECT_STREQ(Text(d, IDC_POP_DESCGENS), "None");
                            EXPECT_EQ(d.IsDlgButtonChecked(IDC_POP_INCLUDE_ANCESTORS), BST_CHECKED);
                            // This button has its own id beside the usual Display. The caption
                            // handed to the result window is what tells the two matrices apart.
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY_KINSHIP, BN_CLICKED), 0);
                            EXPECT_STREQ(SShown::s_caption, "Kinship Matrix - Results");
                            // The same generations dialog as for the ancestors, with another
                            // caption and with None enabled, since no descendants is a valid
                            // choice and the one the analysis starts with.
                            CDialogSteps gens({[](CWnd& g) {
                                CString caption;
                                g.GetWindowText(caption);
                                EXPECT_STREQ(caption, "Descendant Generations");
                                EXPECT_TRUE(g.GetDlgItem(IDC_POP_GENS_NONE)->IsWindowEnabled());
                                AfxSimulateClick(::GetDlgItem(g.m_hWnd, IDC_POP_GENS_ALL));
                                g.SendMessage(WM_COMMAND, IDOK);
                            }});
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DESCGENS_CHANGE, BN_CLICKED), 0);
                            EXPECT_STREQ(Text(d, IDC_POP_DESCGENS), "All");
                            // Sets the box without a click notification, so the value saved in the
                            // end shows that the dialog reads the box itself and does not count on
                            // having been told of a change.
                            d.CheckDlgButton(IDC_POP_INCLUDE_ANCESTORS, BST_UNCHECKED);
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
                            EXPECT_STREQ(SShown::s_caption, "Relationship Matrix - Results");
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [](CWnd&) {}});
    Run(ID_POP_RELATIONSHIP_MATRIX);
    // Two results, one for each matrix. If one is missing, the last message box asked is printed
    // as the likely reason; the empty case is handled because back needs an element.
    EXPECT_EQ(SShown::s_nRuns, 2) << (boxes.GetAsked().empty() ? CString() : boxes.GetAsked().back().text);
    EXPECT_STREQ(Saved(1, "pop_includeanc"), "f");  // the flag as stored: off
    CPopGens descendants;
    ASSERT_TRUE(ParsePopGens(descendants, Saved(1, "pop_descgens")));
    EXPECT_EQ(descendants.m_nKind, CPopGens::kindAll);
}

// Year mode: the reference is a year, asked for as a number from 1 to 2999.
TEST_F(PopAnalysisDlgTest, InYearModeTheReferenceIsAYear)
{
    // Written before Run so that the dialog finds it when it opens. The profile is shared by the
    // whole program, so the mode is switched off again below.
    CProfile::Get().WriteProfileInt("Preferences", "PopYearMode", 1);
    CMessageBoxScript boxes({IDOK});
    CDialogSteps steps({[&](CWnd& d) {
                            EXPECT_STREQ(Text(d, IDC_POP_REFDATE_LABEL), "Reference year:");
                            // 3000 is the first year beyond the range, so it is refused with a
                            // message and the reference shown in the analysis dialog must not
                            // move.
                            CDialogSteps tooLate({[](CWnd& y) {
                                CString caption;
                                y.GetWindowText(caption);
                                EXPECT_STREQ(caption, "Change Reference Year");
                                EXPECT_STREQ(Text(y, IDC_GET_TEXT_PROMPT), "Enter year:");
                                y.SetDlgItemText(IDC_GET_TEXT_EDIT, "3000");
                                y.SendMessage(WM_COMMAND, IDOK);
                            }});
                            const CString before = Text(d, IDC_POP_REFDATE);
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_REFDATE_CHANGE, BN_CLICKED), 0);
                            EXPECT_STREQ(Text(d, IDC_POP_REFDATE), before);
                            CDialogSteps year({[](CWnd& y) {
                                y.SetDlgItemText(IDC_GET_TEXT_EDIT, "2005");
                                y.SendMessage(WM_COMMAND, IDOK);
                            }});
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_REFDATE_CHANGE, BN_CLICKED), 0);
                            EXPECT_STREQ(Text(d, IDC_POP_REFDATE), "2005");
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [](CWnd&) {}, [](CWnd&) {}});
    Run(ID_POP_EFFECTIVE_ANCESTORS);
    // A year is saved in the same three-part form as a date, with 0 for month and day: 2005
    // becomes "2005_0_0", where 1 June 2020 gives "2020_6_1".
    EXPECT_STREQ(Saved(1, "pop_refdate"), "2005_0_0");
    CPopReferenceDate saved;
    EXPECT_TRUE(saved.Parse(Saved(1, "pop_refdate")));
    EXPECT_EQ(saved.GetReferencePoint(), 2005);  // year 2005 gives point 2005
    // Comes before the ASSERT below, so a failure there cannot leave the year mode on for later
    // tests.
    CProfile::Get().WriteProfileInt("Preferences", "PopYearMode", 0);
    ASSERT_FALSE(boxes.GetAsked().empty());
    EXPECT_STREQ(boxes.GetAsked().front().text, "Please enter a year between 1 and 2999.");
}

// Record level: the one animal, named in the caption, without a scope, a filter sentence or a
// selected count.
TEST_F(PopAnalysisDlgTest, RecordLevelFounderMetricsAnalyseTheOneAnimal)
{
    CReg& animals = *m_doc.GetReg(breg_animals);
    CRegIndex& byName = *animals.FindIndex("");
    // The last animal of the index, not the first one that SetUp selects, so that a dialog using
    // the view's selection by mistake would name the wrong animal.
    const int nEntry = byName.GetEntryAt(byName.GetCount() - 1);
    CString buildText;
    CPop* pPop = GetPvDocPop(m_doc, buildText);
    ASSERT_NE(pPop, nullptr);
    CMessageBoxScript boxes;
    // Made directly instead of through a command. The test therefore does the command's part
    // itself: it gets the document's population and hands it over with SetPopulation before
    // DoModal.
    CPopFounderMetricsDlg dlg(nullptr, &animals, nEntry);
    // SetPopulation returns an error text; an empty one means that the population was accepted and
    // the dialog can be shown.
    ASSERT_STREQ(dlg.SetPopulation(pPop, buildText, m_doc.GetExclusionReport()), "");
    CDialogSteps steps({[&](CWnd& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_STREQ(caption, "Founder Metrics - " + animals.GetEntName(nEntry));
        EXPECT_EQ(d.GetDlgItem(IDC_POP_SCOPE), nullptr);
        const CString summary = Text(d, IDC_POP_SUMMARY);
        EXPECT_EQ(summary.Find("selected"), -1) << summary;
        // Position 0 shows that no filter sentence comes before it. The base population of the
        // summary is still all twenty animals, though one is analysed.
        EXPECT_EQ(summary.Find("20 animals in base population."), 0) << summary;
        // The dialog holds positions in the population and not register entry numbers, so
        // FindAnimal translates the entry before the comparison.
        EXPECT_EQ(dlg.GetBasePopulation(), std::vector<int>{pPop->FindAnimal(nEntry)});
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_EQ(SShown::s_nRuns, 1);
    EXPECT_STREQ(SShown::s_caption, "Founder Metrics - " + animals.GetEntName(nEntry) + " - Results");
}

// The details of an animal in a result list end with its breeder and its owner, as its record
// names them.
TEST_F(PopAnalysisDlgTest, TheDetailsNameTheBreederAndTheOwner)
{
    CReg& animals = *m_doc.GetReg(breg_animals);
    CReg& contacts = *m_doc.GetReg(breg_contacts);
    const int entry = animals.FindIndex("")->GetEntryAt(0);
    {
        // The contacts and the animal are changed in one batch. The contacts come first because
        // the animal's references need their entry numbers, and Commit precedes the reading of the
        // names below.
        CRegDocBatch batch(&m_doc, changes_bulk);
        int people[2];
        // The tab inside the second surname is deliberate: the details pane is tabbed text, where
        // a tab left in a name would start another cell.
        const LPCTSTR surnames[] = {"Hollis", "Marsh\tEnd"};
        for (int i = 0; i < 2; ++i) {
            CEnt* c = contacts.NewEnt();
            c->SetTextFieldVal(c_str_surname, surnames[i]);
            people[i] = c->GetEntryNo();
            contacts.AddNewEnt(c);
        }
        // Edited through BeginEditEnt and handed back with StoreEditedEnt; the two references are
        // set in between.
        CEnt* a = animals.BeginEditEnt(entry);
        a->SetRefFieldVal(a_refcontact_breeder, people[0]);
        a->SetRefFieldVal(a_refcontact_owner, people[1]);
        animals.StoreEditedEnt(a);
        batch.Commit();
    }
    const CString breeder = animals.ExpandFieldTokens(entry, "<BreederFullName>");
    // Makes sure that the token really gave the new name, otherwise the later comparison could
    // succeed with an empty breeder.
    ASSERT_NE(-1, breeder.Find("Hollis"));
    PopResultWindow() = &ShowPopAnalysisResult;
    std::vector<CString> lines;
    // Two steps for two nested dialogs. The result opens modally inside the first step's click on
    // Display, so the second step runs and closes it before the first goes on to send IDOK.
    CDialogSteps steps({[&](CWnd& d) {
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [&](CWnd& r) {
                            auto& result = dynamic_cast<CPopDisplayVectorDlg&>(r);
                            CPopDisplayVectorWnd* list = result.GetListWnd();
                            CPopDisplayVectorGizmo* gizmo = list->GetGizmo();
                            // Finds the edited animal by the name in column 3. GetRowAt turns a
                            // position in the list into a row of the results, while SetCurSel
                            // wants the position itself.
                            for (int i = 0; i < list->GetItemCount(); ++i)
                                if (gizmo->GetCellText(gizmo->GetRowAt(i), 3, false) == animals.GetEntName(entry))
                                    list->SetCurSel(i);
                            // Called explicitly so that the pane describes the row just selected
                            // before its text is read. The lines are copied out because the dialog
                            // closes with this step.
                            result.UpdateDetailsPane();
                            lines = PopTabbedTextLines(result.GetDetailsWnd()->GetText());
                            r.SendMessage(WM_COMMAND, IDCANCEL);
                        }});
    Run(ID_POP_KEY_METRICS);
    ASSERT_EQ(steps.GetDone(), 2u);
    auto has = [&](const CString& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // A line of the details reads label, bar, value. The label goes through ExpandTerms so that
    // the test follows the wording in use for a breeder.
    EXPECT_TRUE(has(ExpandTerms("~Breeder~") + "|" + breeder));
    CString owner = animals.ExpandFieldTokens(entry, "<OwnerFullName>");
    owner.Replace('\t', ' ');  // one cell, however the name is written
    EXPECT_NE(-1, owner.Find("Marsh End"));
    EXPECT_TRUE(has(ExpandTerms("~Owner~") + "|" + owner));
}

TEST_F(PopAnalysisDlgTest, DisplayShowsTheListResultsInTheListResultDialog)
{
    // The state key is the prefix under which a result list keeps its display settings; the sort
    // order is looked up with it after the dialog has closed.
    struct SCase {
        UINT nID;
        LPCTSTR caption;
        LPCTSTR stateKey;
    };
    const SCase cases[] = {
        {ID_POP_EFFECTIVE_ANCESTORS, "Effective Ancestors - Results", "PDD_IEA_LIST"},
        {ID_POP_FOUNDER_METRICS, "Founder Metrics - Results", "PDD_IFM_LIST"},
        {ID_POP_GENE_DIVERSITY_METRICS, "Gene Diversity Metrics - Results", "PDD_IGDM_LIST"},
        {ID_POP_KEY_METRICS, "Key Metrics - Results", "PDD_IKM_LIST"},
    };
    // The real result dialogs from here on, so each run needs a second step and a GetDone of 2.
    PopResultWindow() = &ShowPopAnalysisResult;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.caption);
        // Stays -1 if the result step never runs or the dialog has no list, which a failure then
        // shows apart from a list with 0 rows.
        int nRows = -1;
        CString caption, summary, notes;
        CDialogSteps steps({[&](CWnd& d) {
                                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
                                EXPECT_TRUE(::IsWindow(d.m_hWnd));  // the analysis stays for another run
                                d.SendMessage(WM_COMMAND, IDOK);
                            },
                            [&](CWnd& r) {
                                auto& result = dynamic_cast<CPopDisplayVectorDlg&>(r);
                                r.GetWindowText(caption);
                                nRows = result.GetListWnd() ? result.GetListWnd()->GetItemCount() : -1;
                                summary = Text(r, IDC_POP_RESULT_SUMMARY);
                                notes = Text(r, IDC_POP_RESULT_NOTES);
                                r.SendMessage(WM_COMMAND, IDCANCEL);
                            }});
        Run(c.nID);
        // Without the second dialog the texts below would be empty, so the test stops here with
        // the clearer failure.
        ASSERT_EQ(steps.GetDone(), 2u);
        EXPECT_STREQ(caption, c.caption);
        EXPECT_GT(nRows, 0);
        EXPECT_FALSE(summary.IsEmpty());
        EXPECT_GE(notes.Find("Memory usage: "), 0) << notes;
        // The list's order is kept under the analysis's own key for the next showing.
        EXPECT_FALSE(GetPopDisplayString(CString(c.stateKey) + "_DLG_GIZ_SORTBY").IsEmpty());
    }

    // A matrix result opens in the matrix result dialog. Closed, it leaves the analysis dialog
    // in front, enabled and active again, with the main window behind it still disabled.
    CWinApp app("Analyses");
    // Makes the frame the application's main window, so that the test can see it disabled behind
    // the modal dialogs and enabled again after them.
    app.m_pMainWnd = m_frame;
    int nMatrixRows = -1;
    // These start as the opposite of what is expected, so a step that does not run cannot pass the
    // checks.
    BOOL bEnabledAfter = FALSE, bMainEnabledAfter = TRUE;
    bool bActiveAfter = false;
    CDialogSteps matrix({[&](CWnd& d) {
                             d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
                             // Read directly after the click returns, when the matrix dialog is
                             // closed and the analysis dialog still open.
                             bEnabledAfter = d.IsWindowEnabled();
                             bMainEnabledAfter = m_frame->IsWindowEnabled();
                             // Activation may need messages to be processed, so they are pumped
                             // for up to 50 times 20 ms, about a second, and the loop ends early
                             // once the dialog is active.
                             for (int i = 0; i < 50 && ::GetActiveWindow() != d.m_hWnd; ++i)
                                 AfxPumpFor(20);
                             bActiveAfter = ::GetActiveWindow() == d.m_hWnd;
                             d.SendMessage(WM_COMMAND, IDOK);
                         },
                         [&](CWnd& m) {
                             // A cast to a reference throws if another kind of dialog opened, so
                             // this also checks that the founder contributions get the asymmetric
                             // matrix.
                             auto& result = dynamic_cast<CPopDisplayMatrixDlg_Asymmetric&>(m);
                             nMatrixRows = result.GetMatrixWnd() ? result.GetMatrixWnd()->GetRows() : -1;
                             m.SendMessage(WM_COMMAND, IDCANCEL);
                         }});
    Run(ID_POP_FOUNDER_CONTRIBUTIONS);
    ASSERT_EQ(matrix.GetDone(), 2u);
    EXPECT_GT(nMatrixRows, 0);
    EXPECT_TRUE(bEnabledAfter);
    EXPECT_TRUE(bActiveAfter);
    EXPECT_FALSE(bMainEnabledAfter);
    // After Run the analysis dialog has closed too, and the main window must be usable again.
    EXPECT_TRUE(m_frame->IsWindowEnabled());
    // Taken back before TearDown destroys the frame, so the application object does not keep a
    // pointer to it.
    app.m_pMainWnd = nullptr;

    // The other matrices have their result dialog too: every analysis's result is shown.
    for (UINT nID : {ID_POP_FOUNDER_GENOME_UNIQUENESSES, ID_POP_RELATIONSHIP_MATRIX}) {
        SCOPED_TRACE(nID);
        CString caption;
        int nRows = -1;
        CDialogSteps other({[&](CWnd& d) {
                                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
                                d.SendMessage(WM_COMMAND, IDOK);
                            },
                            [&](CWnd& m) {
                                m.GetWindowText(caption);
                                // Cast to the common matrix dialog by pointer, since the two
                                // analyses may use different kinds of it; a dialog of another type
                                // leaves -1 rows and fails the count below.
                                auto* pResult = dynamic_cast<CPopDisplayMatrixDlg*>(&m);
                                nRows = pResult && pResult->GetMatrixWnd() ? pResult->GetMatrixWnd()->GetRows() : -1;
                                m.SendMessage(WM_COMMAND, IDCANCEL);
                            }});
        Run(nID);
        ASSERT_EQ(other.GetDone(), 2u);
        EXPECT_GE(caption.Find(" - Results"), 0) << caption;
        EXPECT_GT(nRows, 0);
    }
}

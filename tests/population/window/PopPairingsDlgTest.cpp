// The prospective matings dialogs driven as a user would, over the twenty-animal test data: the
// parents drawn from the register and restricted, the influence animals chosen from an index,
// the ranked pairings shown as a list with ticks or as a matrix, and the ticked pairings turned
// into matings and trial matings in one batch, or into a CSV file. And the input filters of
// matings and trial matings.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"

#include "resources/population/ids/PopPairingsDialogs.h"
#include "resources/population/ids/PopResults.h"
#include "resources/population/ids/PopulationCommands.h"
#include "resources/population/ids/PopulationDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/window/RegDocViewManager.h"
#include "registers/BulkChange.h"
#include "registers/EntIterator.h"
#include "registers/RegTags.h"
#include "registers/window/RegView.h"

#include "breeding/document/AnalysisPopulation.h"
#include "population/PopDisplayStrings.h"
#include "population/PopInputSections.h"
#include "population/PopMatrixReport.h"
#include "population/window/PopAnalysisCmds.h"
#include "population/window/PopAnalysisDlg.h"
#include "population/window/PopPairingsDlg.h"
#include "population/window/PopResultListDlg.h"
#include "population/window/PopResultMatrixDlg.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/population/PopTestTexts.h"
#include "tests/population/window/PopDialogTestSupport.h"
#include "tests/population/window/PopResultTestSupport.h"
#include "tests/registers/window/RecordViewCmdFixture.h"
#include "tests/support/window/RunWhenUp.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

CString Caption(CWnd& d)
{
    CString text;
    d.GetWindowText(text);
    return text;
}

// Ticks the first n rows shown in a list result as the user does: select, then activate. Gives
// the ranks of the pairings ticked, ascending.
std::vector<int> TickRows(CWnd& r, int n)
{
    // The cast is to a reference, so a step handed a window that is not a list result throws
    // std::bad_cast here instead of working on the wrong dialog.
    auto& result = dynamic_cast<CPopDisplayVectorDlg&>(r);
    std::vector<int> ranks;
    // Too few rows is recorded as a test failure and an empty vector comes back. ADD_FAILURE does
    // not leave the function, so the return is needed to keep the loop off rows that do not exist.
    if (!result.GetListWnd() || result.GetListWnd()->GetItemCount() < n) {
        ADD_FAILURE() << "too few rows to tick";
        return ranks;
    }
    for (int i = 0; i < n; ++i) {
        result.GetListWnd()->SetCurSel(i);
        // The command toggles the mark of the selected row, so the selection has to be set first,
        // and a row that already carries a tick would lose it. Call this on a list without ticks.
        r.SendMessage(WM_COMMAND, ID_POP_RESULT_TOGGLE_MARK);
        // The rank comes from the row behind the shown position, not from the position itself,
        // because the list may show its rows in another order. Rows count from 0 and ranks from 1:
        // shown row 0 standing for row 4 gives rank 5.
        ranks.push_back(result.GetListWnd()->GetGizmo()->GetRowAt(i) + 1);
    }
    // Sorted because the rows were ticked in display order, while the export test compares these
    // ranks with the lines of a file written in rank order.
    std::sort(ranks.begin(), ranks.end());
    return ranks;
}

// The follow-up question answered with the options' boxes (0 matings, 1 trial matings, 2 export).
std::function<void(CWnd&)> Answer(std::vector<int> boxes, CString* prompt = nullptr)
{
    // The boxes are copied into the returned function, which runs long after Answer has returned.
    // The prompt is kept as a bare pointer, so the string it points to must outlive the steps that
    // use it.
    return [boxes, prompt](CWnd& q) {
        EXPECT_STREQ(Caption(q), "Prospective Matings Follow Up Actions");
        if (prompt)
            *prompt = Text(q, IDC_CHECK_SEL_PROMPT);
        // The boxes have consecutive ids from IDC_CHECK_SEL_FIRST, so {0, 1} checks the first two.
        // A box that is not listed is left in the state the dialog gave it.
        for (int i : boxes)
            q.CheckDlgButton(IDC_CHECK_SEL_FIRST + i, BST_CHECKED);
        AfxSimulateClick(q.GetDlgItem(IDOK)->m_hWnd);
    };
}

// A progress window whose user presses Cancel at its n-th look (0: never).
struct CCancelAt : CProgressDisplay {
    // Static because the code under test makes the progress windows through a factory, and a test
    // never holds one of them. The value outlasts a test, so whoever sets it has to put it back to
    // 0.
    static inline int s_nAt = 0;
    int m_nLooks = 0;
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override {}
    void SetRange(int, int) override {}
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR) override {}
    // The looks are counted per window and only while s_nAt is above 0. With s_nAt at 2 the first
    // look gives 1 >= 2, so the work goes on; the second gives 2 >= 2 and reports Cancel, as does
    // every later look while s_nAt stays at 2.
    BOOL PumpMessages() override { return s_nAt > 0 && ++m_nLooks >= s_nAt; }
};

// Gives each test a document with the analysis data, a register pane over it and the analysis
// dialogs installed. A test first sets up its scripts for dialogs and message boxes, then starts a
// command with Run, which comes back once the dialogs are closed, and last checks what the scripts
// noted and what the registers and settings now hold.
class PopPairingsDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        InstallPopulationAnalysisCmds();
    }
    void SetUp() override
    {
        // Done for each test and not once for the suite, because TearDown clears the hooks for the
        // dialogs and the result window again.
        InstallPopulationAnalysisDialogs();
        // Thresholds that let the founders' offspring through, as a user sets them in the
        // preferences: the test data's pedigrees are shallow.
        CProfile::Get().WriteProfileInt("Preferences", "PopLimitPCI", 0);
        CProfile::Get().WriteProfileInt("Preferences", "PopLimitF", 100);
        // The order matters from here on: the pane is made over a document that already has its
        // data, and the view is refreshed before a record in it is selected.
        MakeEmptyDatabase(m_doc, m_host);
        m_doc.AddAnalysisTestData();
        MakeRegisterPane(m_doc, m_frame, m_manager);
        CRegView& view = Animals();
        view.Refresh();
        // Selects the first animal in the order of the index named "", so that the view has a
        // current record when a test runs a command from it.
        view.GetList().SelectEnt(m_doc.GetReg(breg_animals)->FindIndex("")->GetEntryAt(0));
    }
    void TearDown() override
    {
        // The profile is shared through CProfile::Get() and outlives the fixture, so the loosened
        // thresholds are replaced by 80 and 30 before another test reads them.
        CProfile::Get().WriteProfileInt("Preferences", "PopLimitPCI", 80);
        CProfile::Get().WriteProfileInt("Preferences", "PopLimitF", 30);
        PopAnalysisDialogs() = nullptr;
        PopResultWindow() = nullptr;
        // A test may have closed the frame already, so it is destroyed only while its window still
        // exists.
        if (::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
    }
    CRegView& Animals() { return *dynamic_cast<CRegView*>(m_manager->GetViewWnd(breg_animals)); }
    CRegView& View(int nReg) { return *dynamic_cast<CRegView*>(m_manager->GetViewWnd(nReg)); }
    void Run(UINT nID, CRegView* pView = nullptr)
    {
        // Without a view the command is made for the animals' register. The scripts must be in
        // place before this call, since Execute brings up the dialogs and returns after they have
        // closed.
        std::unique_ptr<CCmdBase> pCmd = NewRegViewCmd(pView ? *pView : Animals(), nID);
        // A failed ASSERT leaves Run but not the test that called it. The tests therefore check
        // the number of steps done afterwards, which stays 0 if the command never ran.
        ASSERT_TRUE(pCmd && pCmd->IsEnabled());
        pCmd->Execute();
    }
    // A setting that was never stored comes back as "(none)" and not as an empty text, so a
    // failing check shows that nothing was saved.
    CString Saved(int nReg, LPCTSTR name) { return m_doc.GetSettings()->GetRegString(nReg, name, "(none)"); }
    // The records of a register: (father, mother) of each.
    std::vector<std::pair<int, int>> Parents(int nReg, EField father, EField mother)
    {
        // The pairs follow the order of the iterator, and tests compare two such lists directly,
        // so the order counts as well as the contents. Numbers without a record are skipped, and a
        // record without a parent gives ENTRY_NONE in that place.
        std::vector<std::pair<int, int>> out;
        CReg* pReg = m_doc.GetReg(nReg);
        CEntIterator all = CEntIterator::All(pReg);
        for (int n = all.First(); n != ENTRY_NONE; n = all.Next())
            if (CEnt* pEnt = pReg->GetEnt(n))
                out.emplace_back(pEnt->GetRefOrDefault(father, ENTRY_NONE), pEnt->GetRefOrDefault(mother, ENTRY_NONE));
        return out;
    }

    CPvDoc m_doc;
    CPvTestHost m_host;
    // MakeRegisterPane fills in both pointers. The fixture ends the frame through DestroyWindow in
    // TearDown and deletes neither of them itself.
    CFrameWnd* m_frame = nullptr;
    CRegDocViewManager* m_manager = nullptr;
};

}  // namespace

// Everything happens inside the first step, while the analysis dialog is open: the scope is
// chosen, the summary and the View texts are read, and the parents are restricted from a nested
// dialog. The settings are read after Run, when closing the dialog with OK has stored them.
TEST_F(PopPairingsDlgTest, ByInbreedingDrawsTheParentsFromTheRegisterAndRestrictsThem)
{
    CMessageBoxScript boxes({IDOK, IDOK});
    size_t nFathers = 0;
    CDialogSteps steps(
        {[&](CWnd& d) {
             Picture(d, "PairingsByInbreeding.png");
             EXPECT_STREQ(Caption(d), ExpandTerms("Prospective Matings ~Prioritised~ By Inbreeding"));
             EXPECT_STREQ(Text(d, IDC_POP_SCOPE_LABEL), "Select the prospective parents from:");
             EXPECT_EQ(d.GetDlgItem(IDC_POP_FILTER), nullptr);
             ChooseScope(d, CMultipleEntryScope::scopeAll);
             auto& dlg = dynamic_cast<CPopPairingsAnalysisDlg&>(d);
             nFathers = dlg.GetParents().m_fathers.size();
             const size_t nMothers = dlg.GetParents().m_mothers.size();
             ASSERT_GT(nFathers, 0u);
             ASSERT_GT(nMothers, 0u);
             // The list of all parents has to be exactly as long as the two lists together, so an
             // animal counted twice or dropped would show here.
             EXPECT_EQ(dlg.GetParents().m_all.size(), nFathers + nMothers);
             const CString summary = Text(d, IDC_POP_SUMMARY);
             // Find must give 0 and not merely a hit: the sentences about the restrictions open
             // the summary, and the counts follow after a blank line.
             EXPECT_EQ(summary.Find(ExpandTerms("~Fathers~ must not be recorded as dead, not neutered. ~Mothers~ must "
                                                "not be recorded as dead, not neutered.\r\n\r\n")),
                       0)
                 << summary;
             CString counts;
             counts.Format("%d %s and %d %s selected.", int(nFathers), ExpandTerms("~fathers~").GetString(),
                           int(nMothers), ExpandTerms("~mothers~").GetString());
             EXPECT_GE(summary.Find(counts), 0) << summary;
             EXPECT_EQ(summary.Find("breeding pool"), -1) << summary;
             EXPECT_TRUE(d.GetDlgItem(IDC_POP_PAIRINGS_DISPLAY_LIST)->IsWindowEnabled());
             EXPECT_TRUE(d.GetDlgItem(IDC_POP_PAIRINGS_DISPLAY_MATRIX)->IsWindowEnabled());

             // View: the fathers, the mothers and all parents, each alone and with ancestors.
             std::vector<CString> offered;
             for (const CPopInputSection& s : dlg.GetViewLists())
                 offered.push_back(GetPopViewMenuText(s));
             ASSERT_EQ(offered.size(), 6u);
             EXPECT_STREQ(offered[0], ExpandTerms("Prospective ~Fathers~") + " (" +
                                          CString(std::to_string(nFathers).c_str()) + ")...");
             EXPECT_STREQ(offered[5], "All Prospective Parents + Ancestors...");

             // While this inner script exists it answers the dialogs opened from within the outer
             // step. The outer script is not advanced by them, which is why it still counts one
             // step at the end of the test.
             CDialogSteps restrict({[&](CWnd& r) {
                 Picture(r, "RestrictParents.png");
                 EXPECT_STREQ(Caption(r), "Restrict Parents");
                 EXPECT_STREQ(Text(r, IDC_POP_RESTRICT_HEADER), "Restrict the prospective parents as follows:");
                 EXPECT_EQ(r.IsDlgButtonChecked(IDC_POP_FATHERS_NOT_DEAD), BST_CHECKED);
                 EXPECT_EQ(r.IsDlgButtonChecked(IDC_POP_FATHERS_MAX_AGE), BST_UNCHECKED);
                 EXPECT_STREQ(Text(r, IDC_POP_FATHERS_MAX_COUNT), "10");  // filled in, not switched on
                 EXPECT_STREQ(Text(r, IDC_POP_MOTHERS_MAX_COUNT), "5");
                 EXPECT_EQ(static_cast<CComboBox*>(r.GetDlgItem(IDC_POP_FATHERS_MAX_UNIT))->GetCurSel(), 0);  // years
                 EXPECT_STREQ(Text(r, IDC_POP_FATHERS_MAX_UNIT), "Years");
                 EXPECT_TRUE(r.GetDlgItem(IDC_POP_FATHERS_TAGGED)->IsWindowEnabled());
                 EXPECT_FALSE(r.GetDlgItem(IDC_POP_FATHERS_MAX_COUNT)->IsWindowEnabled());
                 // The simulated click reaches the dialog as a user's would, so it can enable the
                 // count field that belongs to the box. Setting the check state alone would not
                 // send that notice.
                 AfxSimulateClick(r.GetDlgItem(IDC_POP_FATHERS_MAX_AGE)->m_hWnd);
                 EXPECT_TRUE(r.GetDlgItem(IDC_POP_FATHERS_MAX_COUNT)->IsWindowEnabled());
                 r.SetDlgItemText(IDC_POP_FATHERS_MAX_COUNT, "0");
                 // OK with a count of 0 brings up the message that the script answers, and the
                 // dialog stays open. The same dialog then takes 2 and closes on the second OK.
                 r.SendMessage(WM_COMMAND, IDOK);
                 EXPECT_TRUE(r.ContinueModal()) << "an age of 0 is refused";
                 r.SetDlgItemText(IDC_POP_FATHERS_MAX_COUNT, "2");
                 AfxSimulateClick(r.GetDlgItem(IDC_POP_FATHERS_ACTIVE)->m_hWnd);
                 r.SendMessage(WM_COMMAND, IDOK);
             }});
             Click(d, IDC_POP_PAIRINGS_RESTRICT);
             ASSERT_EQ(restrict.GetDone(), 1u);
             EXPECT_EQ(Text(d, IDC_POP_SUMMARY)
                           .Find(ExpandTerms("~Fathers~ must be active breeding stock, no older than 2 years, not "
                                             "recorded as dead, not neutered.")),
                       0)
                 << Text(d, IDC_POP_SUMMARY);
             // No test animal is marked as active breeding stock: no father is left.
             EXPECT_TRUE(dlg.GetParents().m_fathers.empty());
             // With no father left there is nothing to pair, so the display button goes grey as
             // soon as the restriction is accepted, without reopening the analysis.
             EXPECT_FALSE(d.GetDlgItem(IDC_POP_PAIRINGS_DISPLAY_LIST)->IsWindowEnabled());
             EXPECT_GE(Text(d, IDC_POP_SUMMARY).Find("0 " + ExpandTerms("~fathers~") + " and"), 0);
             d.SendMessage(WM_COMMAND, IDOK);
         },
         [](CWnd&) {}, [](CWnd&) {}});
    Run(ID_POP_PAIRINGS_BY_INBREEDING);
    // The two empty steps are spare. Had a further dialog come up after the analysis, one of them
    // would have answered it and the count would be above 1.
    EXPECT_EQ(steps.GetDone(), 1u);
    ASSERT_FALSE(boxes.GetAsked().empty());
    EXPECT_STREQ(boxes.GetAsked().front().text,
                 "You need to enter a valid duration when selecting '" + ExpandTerms("~father~") + " no older than'.");
    CPopParentFilterSpec saved;
    ASSERT_TRUE(saved.Parse(Saved(1, "pop_parentfilter")));
    // The mothers' boxes were not touched, and their flags are 0x18. The fathers' flags must hold
    // that same value plus the two boxes that were clicked, and nothing else.
    EXPECT_EQ(saved.m_sire.m_nFlags, 0x18 | CPopFilterSpec::AnimalActive | CPopFilterSpec::AnimalMaxAge);
    // The limit is stored as the count followed by a letter for the unit: 2 with Years gives "2y".
    EXPECT_STREQ(saved.m_sire.m_strMax, "2y");
    EXPECT_EQ(saved.m_dam.m_nFlags, 0x18);
}

// With the tag matched records as scope, tag matching is implied: its boxes are checked and fixed,
// and the stored restriction keeps its own value.
TEST_F(PopPairingsDlgTest, ATaggedScopeImpliesTagMatchedParents)
{
    CReg& animals = *m_doc.GetReg(breg_animals);
    CRegIndex& byName = *animals.FindIndex("");
    // Six animals are tagged before the command runs, so that the dialog has tagged records to
    // offer as a scope when it opens.
    for (int i = 0; i < 6; ++i)
        animals.UpdateEntTagBits(byName.GetEntryAt(i), 1, tagop_set, TRUE);
    CMessageBoxScript boxes;
    bool bOffered = false;
    CDialogSteps steps({[&](CWnd& d) {
                            auto& combo = *static_cast<CComboBox*>(d.GetDlgItem(IDC_POP_SCOPE));
                            // ChooseScope changes nothing when no entry has the code asked for and
                            // gives no error, so the test looks for the entry itself. Otherwise
                            // the checks below would run under another scope.
                            for (int i = 0; i < combo.GetCount(); ++i)
                                bOffered = bOffered || combo.GetItemData(i) == CMultipleEntryScope::scopeTagged;
                            ChooseScope(d, CMultipleEntryScope::scopeTagged);
                            CDialogSteps restrict({[](CWnd& r) {
                                for (UINT id : {IDC_POP_FATHERS_TAGGED, IDC_POP_MOTHERS_TAGGED}) {
                                    EXPECT_EQ(r.IsDlgButtonChecked(id), BST_CHECKED);
                                    EXPECT_FALSE(r.GetDlgItem(id)->IsWindowEnabled());
                                }
                                r.SendMessage(WM_COMMAND, IDOK);
                            }});
                            Click(d, IDC_POP_PAIRINGS_RESTRICT);
                            EXPECT_EQ(restrict.GetDone(), 1u);
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [](CWnd&) {}});
    Run(ID_POP_PAIRINGS_BY_INBREEDING);
    ASSERT_TRUE(bOffered);
    CPopParentFilterSpec saved;
    ASSERT_TRUE(saved.Parse(Saved(1, "pop_parentfilter")));
    // The restriction was confirmed with OK while both boxes showed a check, yet the flag must be
    // missing from what is stored. The check comes from the scope, and storing it would leave the
    // restriction switched on under other scopes.
    EXPECT_EQ(saved.m_sire.m_nFlags & CPopFilterSpec::ParentTagged, 0);
    EXPECT_EQ(saved.m_dam.m_nFlags & CPopFilterSpec::ParentTagged, 0);
}

// Follows one run through its three dialogs: the analysis opens the result list, OK there brings
// up the question, and the answer adds the records. The texts are copied to local variables in the
// steps, because the windows are gone when they are checked.
TEST_F(PopPairingsDlgTest, ThreeTickedPairingsBecomeThreeMatingsAndThreeTrialMatingsInOneBatch)
{
    CMessageBoxScript boxes({IDOK, IDOK});
    CString resultCaption, notes, prompt;
    int nRows = 0;
    CDialogSteps steps({[&](CWnd& d) {
                            ChooseScope(d, CMultipleEntryScope::scopeAll);
                            Click(d, IDC_POP_PAIRINGS_DISPLAY_LIST);
                            // By the time Click returns, the result list and the question are
                            // finished. The window is tested first, so a dialog that is already
                            // destroyed is not asked whether it is still modal.
                            EXPECT_FALSE(::IsWindow(d.m_hWnd) && d.ContinueModal())
                                << "adding the records closes the analysis";
                        },
                        [&](CWnd& r) {
                            resultCaption = Caption(r);
                            notes = Text(r, IDC_POP_RESULT_NOTES);
                            nRows = dynamic_cast<CPopDisplayVectorDlg&>(r).GetListWnd()->GetItemCount();
                            TickRows(r, 3);
                            r.SendMessage(WM_COMMAND, IDOK);
                        },
                        Answer({0, 1}, &prompt)});
    Run(ID_POP_PAIRINGS_BY_INBREEDING);
    ASSERT_EQ(steps.GetDone(), 3u);
    EXPECT_STREQ(resultCaption, ExpandTerms("Prospective Matings ~Prioritised~ By Inbreeding - Results"));
    EXPECT_GT(nRows, 3);
    EXPECT_GE(notes.Find("Memory usage: "), 0) << notes;
    EXPECT_STREQ(prompt, "You chose 3 prospective matings. Would you like to:");
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    // Three ticked pairings with two boxes checked make 3 + 3 = 6 records, reported in one message
    // and not one for each register.
    EXPECT_STREQ(boxes.GetAsked()[0].text, "6 records added.");

    const auto matings = Parents(breg_matings, m_refanimal_father, m_refanimal_mother);
    const auto trials = Parents(breg_trialmatings, tm_refanimal_father, tm_refanimal_mother);
    ASSERT_EQ(matings.size(), 3u);
    // Both lists are in the order of their registers, so equality means that the same three pairs
    // were added to both registers in the same sequence.
    EXPECT_EQ(trials, matings);
    CReg& animals = *m_doc.GetReg(breg_animals);
    for (const auto& [father, mother] : matings) {
        ASSERT_NE(father, ENTRY_NONE);
        ASSERT_NE(mother, ENTRY_NONE);
        // The sex of both animals is checked because a swap of father and mother would still give
        // three matching pairs in both registers.
        EXPECT_TRUE(animals.GetEnt(father)->GetBOOLFieldVal(a_flag_male));
        EXPECT_FALSE(animals.GetEnt(mother)->GetBOOLFieldVal(a_flag_male));
    }
    // The matings start today.
    CReg& reg = *m_doc.GetReg(breg_matings);
    CEntIterator all = CEntIterator::All(&reg);
    int y = 0, m = 0, dd = 0;
    reg.GetEnt(all.First())->GetDateFieldVal(m_date_start, y, m, dd);
    EXPECT_EQ(CDateYMD(y, m, dd), CDateYMD::Today());
}

// Two ways of backing out in one run. Cancelling the question brings back the results with their
// ticks; then the question is accepted and the progress window reports Cancel while the records
// are being added. After both, neither register may hold a record.
TEST_F(PopPairingsDlgTest, CancelWhileAddingAddsNothingAndCancellingTheQuestionShowsTheResultsAgain)
{
    CMessageBoxScript boxes;
    CCancelAt::s_nAt = 2;
    // Replaces the maker of progress windows and keeps the former one, which has to be put back
    // after the run because the setting is not part of the fixture.
    ProgressDisplayFactory previous =
        SetProgressDisplayFactory([] { return std::unique_ptr<CProgressDisplay>(new CCancelAt); });
    int nShown = 0;
    // The same function stands twice in the script. It counts through a reference to nShown, so
    // both copies share the count and the second showing checks the ticks instead of toggling
    // them, which would clear them.
    auto result = [&](CWnd& r) {
        ++nShown;
        if (nShown == 1)
            TickRows(r, 3);
        else  // the same ticks, kept for the second showing
            EXPECT_EQ(dynamic_cast<CPopDisplayVectorDlg&>(r).GetListWnd()->GetGizmo()->GetTickedCount(0), 3);
        r.SendMessage(WM_COMMAND, IDOK);
    };
    CDialogSteps steps({[&](CWnd& d) {
                            ChooseScope(d, CMultipleEntryScope::scopeAll);
                            CCancelAt::s_nAt = 0;  // the ranking runs to its end
                            Click(d, IDC_POP_PAIRINGS_DISPLAY_LIST);
                        },
                        result, [](CWnd& q) { q.SendMessage(WM_COMMAND, IDCANCEL); }, result,
                        [](CWnd& q) {
                            CCancelAt::s_nAt = 2;  // Cancel at the second pairing
                            // Answer only builds a function, so it is called at once with this
                            // dialog. The limit has to be set before that, because the click on OK
                            // inside it starts the adding.
                            Answer({0, 1})(q);
                        }});
    Run(ID_POP_PAIRINGS_BY_INBREEDING);
    SetProgressDisplayFactory(previous);
    CCancelAt::s_nAt = 0;
    EXPECT_EQ(steps.GetDone(), 5u);
    EXPECT_EQ(nShown, 2);
    // The Cancel comes at the second look, when work has already begun, so empty registers show
    // that a cancelled batch leaves no partial result behind.
    EXPECT_TRUE(Parents(breg_matings, m_refanimal_father, m_refanimal_mother).empty());
    EXPECT_TRUE(Parents(breg_trialmatings, tm_refanimal_father, tm_refanimal_mother).empty());
    EXPECT_TRUE(boxes.GetAsked().empty()) << boxes.GetAsked().front().text;
}

// The export goes through a simulated file dialog to a real file, which is then read back and
// compared with the ranks that were ticked. The matings register is checked too, since exporting
// alone must not add records.
TEST_F(PopPairingsDlgTest, TheTickedPairingsAreExportedToACsvFile)
{
    // Needs PEDIVAR_TEST_ROOT to name a folder that can be written to. A file left by an earlier
    // run is removed first, so the rows read below must come from this one.
    const std::string path = std::string(std::getenv("PEDIVAR_TEST_ROOT")) + "/chosen.csv";
    std::remove(path.c_str());
    CMessageBoxScript boxes({IDOK});
    CString title;
    // The hook answers only the dialog for saving a file and leaves other kinds alone. It stays in
    // force until the former hook is put back after the run.
    AfxDialogDriverHook previous = AfxSetDialogDriverHook([&](CDialogDriver& driver) {
        if (driver.GetKind() != CDialogDriver::FileSave)
            return;
        title = driver.GetTitle();
        driver.SetFileName(path.c_str());
        driver.Click(IDOK);
    });
    std::vector<int> ranks;
    CDialogSteps steps({[&](CWnd& d) {
                            ChooseScope(d, CMultipleEntryScope::scopeAll);
                            Click(d, IDC_POP_PAIRINGS_DISPLAY_LIST);
                        },
                        [&](CWnd& r) {
                            ranks = TickRows(r, 2);
                            r.SendMessage(WM_COMMAND, IDOK);
                        },
                        Answer({2})});
    Run(ID_POP_PAIRINGS_BY_INBREEDING);
    AfxSetDialogDriverHook(previous);
    ASSERT_EQ(steps.GetDone(), 3u);
    EXPECT_STREQ(title, "Export Chosen Prospective Matings");
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    // The message counts pairings and not lines: the file has three lines with its header, and the
    // message says 2.
    EXPECT_STREQ(boxes.GetAsked()[0].text, "2 rows saved to '" + CString(path.c_str()) + "'.");
    EXPECT_TRUE(Parents(breg_matings, m_refanimal_father, m_refanimal_mother).empty()) << "an export adds nothing";

    const auto rows = ParsePopCsv(ReadPopTestFile(path));
    ASSERT_EQ(rows.size(), 3u);  // the header and the two pairings
    ASSERT_GE(rows[0].size(), 5u);
    EXPECT_EQ(rows[0][0], "Rank");
    EXPECT_EQ(rows[0][1], std::string(ExpandTerms("~Father~")));
    EXPECT_EQ(rows[0][2], std::string(ExpandTerms("~Mother~")));
    for (size_t r = 1; r < rows.size(); ++r) {
        // Each line must have as many fields as the header, so that an empty value still takes its
        // place and does not shift the columns after it.
        EXPECT_EQ(rows[r].size(), rows[0].size());
        EXPECT_FALSE(rows[r][1].empty());
    }
    // In rank order.
    ASSERT_EQ(ranks.size(), 2u);
    // The ranks were sorted when they were ticked, so the first data line must carry the lower one
    // and the second the higher one, whatever order the list was showing.
    EXPECT_EQ(rows[1][0], std::to_string(ranks[0]));
    EXPECT_EQ(rows[2][0], std::to_string(ranks[1]));
    bool bBreeder = false;
    // The heading is searched for along the whole header, so the test does not depend on the
    // position of this column.
    for (const std::string& heading : rows[0])
        bBreeder = bBreeder || heading == std::string(ExpandTerms("~Father~ ~Breeder~"));
    EXPECT_TRUE(bBreeder);
    // The path picked in the dialog is kept as a display string after the export.
    EXPECT_STREQ(GetPopDisplayString("ChosenPairings_ExportPath"), path.c_str());
}

// The matrix: mothers by fathers; a marked cell is a chosen pairing, and its mating is added.
TEST_F(PopPairingsDlgTest, AMarkedMatrixCellBecomesAMating)
{
    CMessageBoxScript boxes({IDOK});
    int nRows = -1, nColumns = -1;
    std::pair<int, int> marked;
    CDialogSteps steps({[&](CWnd& d) {
                            ChooseScope(d, CMultipleEntryScope::scopeAll);
                            Click(d, IDC_POP_PAIRINGS_DISPLAY_MATRIX);
                        },
                        [&](CWnd& m) {
                            auto& result = dynamic_cast<CPopDisplayMatrixDlg_Asymmetric&>(m);
                            CPopDisplayMatrixGizmo& gizmo = result.GetGizmo();
                            nRows = gizmo.GetRowCount();
                            nColumns = gizmo.GetColumnCount();
                            ASSERT_TRUE(gizmo.HasMarks());
                            // Row 0 and column 0 must stand for individuals, because both are
                            // looked up as animals of the population a few lines on.
                            ASSERT_TRUE(gizmo.IsRowIndividual(0) && gizmo.IsColumnIndividual(0));
                            gizmo.ToggleCellMark(0, 0);
                            const CPopReport_Matrix& cells = gizmo.GetReport();
                            const CPop& pop = gizmo.GetPop();
                            // A shown position is turned into an entry number in four steps: the
                            // position in the matrix gives the one in the report, that gives an
                            // id, the id gives the individual, and the individual gives its
                            // m_nEntry. The column is the father and the row the mother, in the
                            // order that Parents uses.
                            marked = {pop.GetIndi(cells.GetColumnId(gizmo.GetReportColumn(0)))->m_nEntry,
                                      pop.GetIndi(cells.GetRowId(gizmo.GetReportRow(0)))->m_nEntry};
                            m.SendMessage(WM_COMMAND, IDOK);
                        },
                        Answer({0})});
    Run(ID_POP_PAIRINGS_BY_INBREEDING);
    ASSERT_EQ(steps.GetDone(), 3u);
    EXPECT_GT(nRows, 1);
    EXPECT_GT(nColumns, 1);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_STREQ(boxes.GetAsked()[0].text, "1 record added.");
    // Compares the whole list and not just its first pair, so a second mating added by mistake
    // would fail the test as well.
    EXPECT_EQ(Parents(breg_matings, m_refanimal_father, m_refanimal_mother),
              (std::vector<std::pair<int, int>>{marked}));
}

// Each ranking runs from the register and shows its pairings; without influence animals the
// influence ranking still runs.
TEST_F(PopPairingsDlgTest, EachRankingShowsItsPairings)
{
    const struct {
        UINT nID;
        LPCTSTR label;
    } cases[] = {
        {ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS, "Select the breeding pool and prospective parents:"},
        {ID_POP_PAIRINGS_BY_INBREEDING, "Select the prospective parents from:"},
        {ID_POP_PAIRINGS_BY_INFLUENCE, "Select the prospective parents from:"},
    };
    // No answers are prepared, since none of the rankings should ask anything. An unexpected
    // message is reported by its text at the end.
    CMessageBoxScript boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        int nRows = -1;
        CString summary;
        // Made anew for each ranking, so every case starts at its first step and the count of 2
        // belongs to that case alone.
        CDialogSteps steps({[&](CWnd& d) {
                                EXPECT_STREQ(Text(d, IDC_POP_SCOPE_LABEL), c.label);
                                ChooseScope(d, CMultipleEntryScope::scopeAll);
                                Click(d, IDC_POP_PAIRINGS_DISPLAY_LIST);
                                // Cancelling the results returns to the analysis, which is still
                                // open and needs its own OK. This differs from adding records,
                                // which closes it.
                                EXPECT_TRUE(::IsWindow(d.m_hWnd));
                                d.SendMessage(WM_COMMAND, IDOK);
                            },
                            [&](CWnd& r) {
                                nRows = dynamic_cast<CPopDisplayVectorDlg&>(r).GetListWnd()->GetItemCount();
                                summary = Text(r, IDC_POP_RESULT_SUMMARY);
                                r.SendMessage(WM_COMMAND, IDCANCEL);
                            }});
        Run(c.nID);
        ASSERT_EQ(steps.GetDone(), 2u);
        EXPECT_GT(nRows, 0);
        EXPECT_GE(summary.Find(" prospective matings, "), 0) << summary;
    }
    EXPECT_TRUE(boxes.GetAsked().empty()) << boxes.GetAsked().front().text;
}

// The influence animals: chosen from an index, restricted, described; "None" clears them and
// says so in both lines.
TEST_F(PopPairingsDlgTest, InfluenceAnimalsAreTakenFromAnIndexAndDescribed)
{
    CMessageBoxScript boxes;
    const CString animals = ExpandTerms("~Animals~");
    // MakeLower changes the string in place, so a copy is made. The dialog writes the word with
    // its capital at the start of a sentence and in lower case within one, and both forms are
    // looked for below.
    CString lower = animals;
    lower.MakeLower();
    CDialogSteps steps(
        {[&](CWnd& d) {
             Picture(d, "PairingsByInfluence.png");
             const CString first = Text(d, IDC_POP_SUMMARY);
             EXPECT_GE(
                 first.Find("No conditions for selecting " + lower + " with desired influence have been defined."), 0)
                 << first;
             EXPECT_GE(first.Find("0 " + lower + " with unwanted influence."), 0) << first;
             CDialogSteps choose({[&](CWnd& i) {
                 Picture(i, "InfluenceAnimals.png");
                 EXPECT_STREQ(Caption(i), "Specify " + animals + " With Desired Influence");
                 EXPECT_STREQ(Text(i, IDC_POP_INFLUENCE_INDEX_LABEL),
                              "Select " + lower + " with desired influence from index:");
                 EXPECT_FALSE(i.GetDlgItem(IDC_POP_INFLUENCE_TAGGED)->IsWindowEnabled()) << "None chosen";
                 auto& combo = *static_cast<CComboBox*>(i.GetDlgItem(IDC_POP_INFLUENCE_INDEX));
                 // The search from -1 covers the whole list and wants the full text, not a
                 // beginning. A missing entry gives a negative number, which the ASSERT stops
                 // before it is used as a selection.
                 const int item = combo.FindStringExact(-1, "Influence Desired");
                 ASSERT_GE(item, 0);
                 combo.SetCurSel(item);
                 // Selecting an entry from code sends no notice to the dialog, so the change is
                 // sent by hand. Without it the boxes that depend on the index would stay
                 // disabled.
                 i.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_INFLUENCE_INDEX, CBN_SELCHANGE), LPARAM(combo.m_hWnd));
                 EXPECT_TRUE(i.GetDlgItem(IDC_POP_INFLUENCE_TAGGED)->IsWindowEnabled());
                 i.SendMessage(WM_COMMAND, IDOK);
             }});
             Click(d, IDC_POP_PAIRINGS_DESIRED);
             auto& dlg = dynamic_cast<CPopPairingsAnalysisDlg&>(d);
             // The argument true asks for the animals with desired influence. The set is read from
             // the dialog while it is open, after the choice was confirmed.
             const size_t nDesired = dlg.GetInfluenceAnimals(true).size();
             EXPECT_GT(nDesired, 0u);
             const CString summary = Text(d, IDC_POP_SUMMARY);
             EXPECT_GE(
                 summary.Find(animals + " with desired influence are selected from the 'Influence Desired' index."), 0)
                 << summary;
             EXPECT_GE(summary.Find(CString(std::to_string(nDesired).c_str()) + " "), 0);

             // "None": the set is empty and both lines say so again.
             CDialogSteps none({[&](CWnd& i) {
                 auto& combo = *static_cast<CComboBox*>(i.GetDlgItem(IDC_POP_INFLUENCE_INDEX));
                 // "None" is the last entry of the box. No change notice is sent this time, so the
                 // empty set afterwards shows that OK reads the selection itself.
                 combo.SetCurSel(combo.GetCount() - 1);
                 i.SendMessage(WM_COMMAND, IDOK);
             }});
             Click(d, IDC_POP_PAIRINGS_DESIRED);
             EXPECT_TRUE(dlg.GetInfluenceAnimals(true).empty());
             EXPECT_GE(Text(d, IDC_POP_SUMMARY)
                           .Find("No conditions for selecting " + lower + " with desired influence have been defined."),
                       0);
             EXPECT_GE(Text(d, IDC_POP_SUMMARY).Find("0 " + lower + " with desired influence."), 0);
             d.SendMessage(WM_COMMAND, IDOK);
         },
         [](CWnd&) {}, [](CWnd&) {}});
    Run(ID_POP_PAIRINGS_BY_INFLUENCE);
    EXPECT_EQ(steps.GetDone(), 1u);
    CPopInfluenceFilterSpec saved;
    ASSERT_TRUE(saved.Parse(Saved(1, "pop_desiredinfluence")));
    // The earlier choice of an index must not survive in the settings. Choosing "None" stores a
    // text that can still be read, with an empty index name in it.
    EXPECT_TRUE(saved.m_strIndex.IsEmpty());
}

// For one animal: its mates only, the matrix button gone, and its name in the caption.
TEST_F(PopPairingsDlgTest, ForAFocusAnimalOnlyItsMatesAreSought)
{
    // The dialog is built directly here, so the test can choose the focus animal and give it the
    // population itself. It has to be accepted by SetPopulation before DoModal, and an empty text
    // means that it was.
    CReg& animals = *m_doc.GetReg(breg_animals);
    CRegIndex& byName = *animals.FindIndex("");
    int nMale = ENTRY_NONE;
    // Stops at the first male in the order of the index. If there is none, nMale is still
    // ENTRY_NONE and the test ends at the ASSERT.
    for (int i = 0; i < byName.GetCount() && nMale == ENTRY_NONE; ++i)
        if (animals.GetEnt(byName.GetEntryAt(i))->GetBOOLFieldVal(a_flag_male))
            nMale = byName.GetEntryAt(i);
    ASSERT_NE(nMale, ENTRY_NONE);
    CString buildText;
    CPop* pPop = GetPvDocPop(m_doc, buildText);
    ASSERT_NE(pPop, nullptr);
    CMessageBoxScript boxes({IDOK});
    CPopPairingsByInbreedingDlg dlg(nullptr, &animals, nMale, &byName, CMultipleEntryScope::scopeAll);
    ASSERT_STREQ(dlg.SetPopulation(pPop, buildText, m_doc.GetExclusionReport()), "");
    CDialogSteps steps({[&](CWnd& d) {
                            EXPECT_STREQ(Caption(d), ExpandTerms("Prospective Matings ~Prioritised~ By Inbreeding") +
                                                         " - " + animals.GetEntName(nMale));
                            EXPECT_STREQ(Text(d, IDC_POP_PAIRINGS_RESTRICT), ExpandTerms("Restrict ~Mothers~..."));
                            EXPECT_STREQ(Text(d, IDC_POP_PAIRINGS_DISPLAY_LIST), "Display Matings...");
                            // The button is still part of the dialog but hidden, so it can be
                            // fetched and asked. In the restriction dialog the fathers' controls
                            // do not exist at all, and there the check is for a null pointer.
                            EXPECT_FALSE(d.GetDlgItem(IDC_POP_PAIRINGS_DISPLAY_MATRIX)->IsWindowVisible());
                            // The parents are held as positions in the population and not as entry
                            // numbers of the register, so nMale goes through FindAnimal before it
                            // is compared.
                            EXPECT_EQ(dlg.GetParents().m_fathers, std::vector<int>{pPop->FindAnimal(nMale)});
                            const CString summary = Text(d, IDC_POP_SUMMARY);
                            CString mothers;
                            mothers.Format("%d %s selected.", int(dlg.GetParents().m_mothers.size()),
                                           ExpandTerms("~mothers~").GetString());
                            EXPECT_GE(summary.Find(mothers), 0) << summary;
                            EXPECT_EQ(summary.Find(ExpandTerms("~Fathers~ must")), -1) << summary;
                            {
                                // The block ends this inner script before the list is opened. The
                                // result list and the question that follow then go to the outer
                                // script, which has the steps for them.
                                CDialogSteps restrict({[](CWnd& r) {
                                    EXPECT_STREQ(Caption(r), ExpandTerms("Restrict ~Mothers~"));
                                    EXPECT_EQ(r.GetDlgItem(IDC_POP_FATHERS_ACTIVE), nullptr);
                                    r.SendMessage(WM_COMMAND, IDCANCEL);
                                }});
                                Click(d, IDC_POP_PAIRINGS_RESTRICT);
                                EXPECT_EQ(restrict.GetDone(), 1u);
                            }
                            // Three of its matings, each as a mating and a trial mating.
                            Click(d, IDC_POP_PAIRINGS_DISPLAY_LIST);
                        },
                        [](CWnd& r) {
                            TickRows(r, 3);
                            r.SendMessage(WM_COMMAND, IDOK);
                        },
                        Answer({0, 1})});
    // No step sends OK to the analysis itself. It ends with IDOK because the records were added
    // from its results.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(steps.GetDone(), 3u);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_STREQ(boxes.GetAsked()[0].text, "6 records added.");
    const auto matings = Parents(breg_matings, m_refanimal_father, m_refanimal_mother);
    ASSERT_EQ(matings.size(), 3u);
    for (const auto& pair : matings)
        EXPECT_EQ(pair.first, nMale);
    EXPECT_EQ(Parents(breg_trialmatings, tm_refanimal_father, tm_refanimal_mother), matings);

    // An animal the population does not hold is refused with its name.
    const int nOutside = AddTestAnimal(m_doc, "Nameless Stray");
    // The animal exists in the register but not in the population, so SetPopulation gives back a
    // text that names it, and the dialog is never shown.
    CPopPairingsByInbreedingDlg stray(nullptr, &animals, nOutside, &byName, CMultipleEntryScope::scopeAll);
    const CString refused = stray.SetPopulation(GetPvDocPop(m_doc, buildText), buildText, CString());
    EXPECT_GE(refused.Find("'Nameless Stray' is not part of the population"), 0) << refused;
}

// The filters of matings and trial matings, from their registers' analyses.
TEST_F(PopPairingsDlgTest, MatingsAndTrialMatingsHaveTheirOwnInputFilters)
{
    for (int nReg : {breg_matings, breg_trialmatings}) {
        // Each register gets one blank record, so its view has something to select. The entry
        // number is noted before the record is handed to the register, and the batch is committed
        // before the index is rebuilt.
        CRegDocBatch batch(&m_doc);
        CReg& reg = *m_doc.GetReg(nReg);
        CEnt* e = reg.NewEnt();
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        batch.Commit();
        // A register may have no index named "" yet, and the view needs one to list its records.
        // The new index is handed over to the register and not deleted here.
        if (!reg.FindIndex("")) {
            auto* pMain = new CRegIndex(&reg);
            pMain->m_matchData.m_nMode = 1;
            reg.AddIndex(pMain, 1);
        }
        // The rebuild puts the new record into the index, the refresh brings it into the view, and
        // only then can it be selected by its number.
        reg.FindIndex("")->Rebuild();
        View(nReg).Refresh();
        View(nReg).GetList().SelectEnt(n);
    }
    CMessageBoxScript boxes({IDOK});
    CDialogSteps matings(
        {[&](CWnd& d) {
             CDialogSteps filter({[](CWnd& f) {
                 Picture(f, "MatingFilter.png");
                 EXPECT_STREQ(Caption(f), "Filter Matings");
                 EXPECT_STREQ(Text(f, IDC_POP_MFILTER_HEADING), "Restrict the matings as follows:");
                 EXPECT_FALSE(f.GetDlgItem(IDC_POP_MFILTER_MAX_COUNT)->IsWindowEnabled());
                 AfxSimulateClick(f.GetDlgItem(IDC_POP_MFILTER_MAX_AGE)->m_hWnd);
                 f.SendMessage(WM_COMMAND, IDOK);
                 EXPECT_TRUE(f.ContinueModal()) << "an age of 0 is refused";
                 EXPECT_STREQ(Text(f, IDC_POP_MFILTER_MAX_UNIT), "Months");  // a limit never set
                 // Entry 2 of the units is weeks, as the summary and the stored "6w" confirm. The
                 // unit is changed along with the count, because a limit that was never set starts
                 // at months.
                 static_cast<CComboBox*>(f.GetDlgItem(IDC_POP_MFILTER_MAX_UNIT))->SetCurSel(2);
                 f.SetDlgItemText(IDC_POP_MFILTER_MAX_COUNT, "6");
                 f.SendMessage(WM_COMMAND, IDOK);
             }});
             Click(d, IDC_POP_FILTER);
             EXPECT_EQ(filter.GetDone(), 1u);
             EXPECT_GE(Text(d, IDC_POP_SUMMARY).Find("offspring must be born no more than 6 weeks ago"), 0)
                 << Text(d, IDC_POP_SUMMARY);
             d.SendMessage(WM_COMMAND, IDOK);
         },
         [](CWnd&) {}});
    Run(ID_POP_EFFECTIVE_ANCESTORS, &View(breg_matings));
    EXPECT_EQ(matings.GetDone(), 1u);
    ASSERT_FALSE(boxes.GetAsked().empty());
    EXPECT_STREQ(boxes.GetAsked().front().text,
                 "You need to enter a valid duration when selecting the maximum age of offspring.");
    CPopFilterSpec saved;
    ASSERT_TRUE(saved.ParseMating(Saved(1, "pop_matinginputfilter")));
    // The flags must equal this one value, so opening and confirming the dialog may not switch on
    // any other restriction.
    EXPECT_EQ(saved.m_nFlags, CPopFilterSpec::MatingMaxPeriod);
    EXPECT_STREQ(saved.m_strMax, "6w");

    // The script for the matings still exists with one step unused. This newer one takes the
    // dialogs of the second run, as its own count at the end shows.
    CDialogSteps trials({[&](CWnd& d) {
                             CDialogSteps filter({[](CWnd& f) {
                                 EXPECT_STREQ(Caption(f), "Filter Trial Matings");
                                 EXPECT_STREQ(Text(f, IDC_POP_TFILTER_CONDITIONS_TEXT), "(no conditions set)");
                                 EXPECT_FALSE(f.GetDlgItem(IDC_POP_TFILTER_CONDITIONS_EDIT)->IsWindowEnabled());
                                 // Checked with no conditions: they are asked for at once; none
                                 // given, the box is cleared again.
                                 CDialogSteps conditions({[](CWnd& c) {
                                     EXPECT_STREQ(Caption(c), "Specify conditions to filter the trial matings.");
                                     c.SendMessage(WM_COMMAND, IDOK);
                                 }});
                                 // The click opens the dialog for the conditions and returns after
                                 // that has closed, so the step count and the cleared box can be
                                 // checked straight away.
                                 AfxSimulateClick(f.GetDlgItem(IDC_POP_TFILTER_CONDITIONS)->m_hWnd);
                                 EXPECT_EQ(conditions.GetDone(), 1u);
                                 EXPECT_EQ(f.IsDlgButtonChecked(IDC_POP_TFILTER_CONDITIONS), BST_UNCHECKED);
                                 f.SendMessage(WM_COMMAND, IDOK);
                             }});
                             Click(d, IDC_POP_FILTER);
                             EXPECT_EQ(filter.GetDone(), 1u);
                             d.SendMessage(WM_COMMAND, IDOK);
                         },
                         [](CWnd&) {}, [](CWnd&) {}});
    Run(ID_POP_EFFECTIVE_ANCESTORS, &View(breg_trialmatings));
    EXPECT_EQ(trials.GetDone(), 1u);
}

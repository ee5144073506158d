// The show record's window, driven as a user would: the two styles' tabs by the preference, the
// locks of a class-entries window (0xFFFFF), the sex radios and the awards, the record menus and
// the show check of "Detect Database Inconsistencies", the animal's associated show records.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/window/ToolkitGlobals.h"

#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"
#include "registers/window/RegViewTools.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyMenu.h"
#include "ui/controls/MyToolTipCtrl.h"
#include "ui/errors/ErrorAndWarningsDlg.h"
#include "ui/questions/CheckSelDlg.h"

#include "records/animal/AnimalCommands.h"
#include "records/animal/window/AnimalCmdTable.h"
#include "records/showing/window/ShowingCmds.h"
#include "records/showing/window/ShowingEntMenus.h"
#include "records/showing/window/ShowingEntSheet.h"
#include "records/showing/window/ShowingKindWindows.h"

#include "tests/records/showing/ShowingTestDoc.h"
#include "tests/support/window/IconTheme.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Googletest builds a new fixture for each test, so the document, with one animal and one show
// record, starts afresh. The preference lives in the profile outside the document and has to be
// put back separately.
class ShowingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEntKindWindows(GetShowingKindWindows());
        InstallEntDlgRunner();
        // The animal comes first because the show record is made with its number.
        amber = doc.AddAnimal("Amber", FALSE);
        entry = AddShowEntry(doc, {"County Show", 2026, 5, 2, "Open", amber});
    }
    // Writes 1 whatever the test did. A test that ends with the preference at 0 would otherwise
    // leave the full style behind for later windows opened without a style flag.
    void TearDown() override { CProfile::Get().WriteProfileInt("Preferences", "UseSimplifiedShowingEntSheet", 1); }
    static void Prefer(BOOL bSimplified)
    {
        CProfile::Get().WriteProfileInt("Preferences", "UseSimplifiedShowingEntSheet", bSimplified);
    }
    // Opens the record's window with the given flags, reads the tab texts from left to right
    // without activating the pages, and cancels. EditEntViaDlg returns after the step has closed
    // the window, so the vector is filled by then.
    std::vector<CString> Tabs(DWORD dwFlags)
    {
        std::vector<CString> tabs;
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                tabs.push_back(static_cast<CEntPage*>(sheet.GetPage(i))->GetTabText());
            sheet.PressButton(PSBTN_CANCEL);
        }});
        doc.Shows().EditEntViaDlg(entry, FALSE, 0, nullptr, nullptr, dwFlags);
        return tabs;
    }
    CShowingTestDoc doc;
    int amber = ENTRY_NONE;
    int entry = ENTRY_NONE;
};

// The kind's command menu gives its commands' texts, the handler's too though no menu shows
// them, and menus a picture for each subset command and the data entry tool.
TEST_F(ShowingWindowTest, TheCommandMenuGivesTextsAndPictures)
{
    CString text;
    ASSERT_TRUE(LookupMenuCommandText(ID_SHOWING_TAG_SHOWCLASS, text));
    EXPECT_EQ(text, "Show Records Of The Same Show And Class");
    EXPECT_TRUE(LookupMenuCommandText(ID_SHOWING_SEARCH_HANDLER, text));
    ASSERT_TRUE(LookupMenuCommandText(35302, text));
    EXPECT_EQ(text, "Show Records Data Entry Tool...");
    // The texts above need no icons and are checked first. The skip leaves the test at this point,
    // so the picture checks, including the one that expects none, do not run without a theme.
    if (!HaveIconTheme())
        GTEST_SKIP() << "no icon theme installed";
    // The element type is spelled out because a bare braced list must have one type throughout,
    // and 35302u is unsigned while the other ids may not be.
    for (UINT id : std::initializer_list<UINT>{
             ID_SHOWING_SEARCH_ANIMAL, ID_SHOWING_SEARCH_JUDGE, ID_SHOWING_SEARCH_ANIMALJUDGE, ID_SHOWING_SEARCH_SHOW,
             ID_SHOWING_SEARCH_SHOWCLASS, ID_SHOWING_TAG_ANIMAL, ID_SHOWING_TAG_JUDGE, ID_SHOWING_TAG_ANIMALJUDGE,
             ID_SHOWING_TAG_SHOW, ID_SHOWING_TAG_SHOWCLASS, 35302u})
        EXPECT_NE(GetCommandMenuPicture(id), nullptr) << id;
    // The handler's search has a text, checked above, but no picture.
    EXPECT_EQ(GetCommandMenuPicture(ID_SHOWING_SEARCH_HANDLER), nullptr);
}

TEST_F(ShowingWindowTest, ThePreferenceChoosesTheSheetUnlessTheCallerDoes)
{
    // The two styles differ at the front: General stands where the full style has Entry, Show and
    // Class, which makes five tabs against seven. The last four are the same.
    const std::vector<CString> simplified = {"General", "Results", "Notes", "User Fields", "Admin"};
    const std::vector<CString> full = {"Entry", "Show", "Class", "Results", "Notes", "User Fields", "Admin"};
    // With the simplified style preferred, flags of 0 follow the preference, while either full
    // flag overrides it. The second half turns this round: 0 now gives the full tabs and
    // ssf_simplified overrides.
    Prefer(TRUE);
    EXPECT_EQ(Tabs(0), simplified);
    EXPECT_EQ(Tabs(ssf_full), full);
    EXPECT_EQ(Tabs(ssf_full2), full);
    Prefer(FALSE);
    EXPECT_EQ(Tabs(0), full);
    EXPECT_EQ(Tabs(ssf_simplified), simplified);
}

TEST_F(ShowingWindowTest, TheClassEntriesLocksLeaveOnlyTheAnimalEntryAndResults)
{
    // One page's expectations: nPage is the zero-based position in the full style's tabs, so 0 is
    // Entry, 1 Show, 2 Class and 3 Results. Controls in locked must be disabled, those in open
    // enabled.
    struct SPageCheck {
        int nPage;
        std::vector<int> locked;
        std::vector<int> open;
    };
    // Kind and status stay open on the Show page although the other controls listed for it are
    // locked. On the Class page everything listed is locked, and on Entry and Results nothing is.
    const std::vector<SPageCheck> checks = {
        {0, {}, {IDC_SHOWING_ANIMAL, IDC_SHOWING_ENTRYFEE, IDC_SHOWING_ENTEREDDATE, IDC_SHOWING_CATALOGNUMBER}},
        {1,
         {IDC_SHOWING_SHOWNAME, IDC_SHOWING_SHOWDATE, IDC_SHOWING_SHOWDATE_CALENDAR, IDC_SHOWING_LOCATION,
          IDC_SHOWING_CLOSINGDATE, IDC_SHOWING_CLOSINGDATE_CALENDAR, IDC_SHOWING_MANAGER, IDC_SHOWING_ORGANISINGBODY,
          IDC_SHOWING_BISJUDGE},
         {IDC_SHOWING_KIND, IDC_SHOWING_STATUS}},
        {2,
         {IDC_SHOWING_CLASSNAME, IDC_SHOWING_CLASSNUMBER, IDC_SHOWING_NUMENTERED, IDC_SHOWING_NUMSHOWN,
          IDC_SHOWING_SPONSOR, IDC_SHOWING_JUDGE, IDC_SHOWING_BOBJUDGE, IDC_SHOWING_SEX, IDC_SHOWING_SEX_MALE,
          IDC_SHOWING_SEX_EITHER, IDC_SHOWING_TYPE},
         {}},
        {3, {}, {IDC_SHOWING_PLACING, IDC_SHOWING_CC, IDC_SHOWING_RBIS, IDC_SHOWING_POINTS, IDC_SHOWING_PRIZEMONEY}},
    };
    // An ASSERT inside the step leaves the lambda, not the test, so controls after a failed one go
    // unchecked. The count shows whether the whole table was walked.
    int nChecked = 0;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
        for (const SPageCheck& c : checks) {
            // The page has to be the active one before GetActivePage is asked for it, and the
            // short pump lets the change of page settle before the controls are read.
            sheet.SetActivePage(c.nPage);
            AfxPumpFor(5);
            CWnd& page = *sheet.GetActivePage();
            for (int id : c.locked) {
                // The control's existence is asserted first because the next line dereferences it;
                // the id is printed to show which one is missing.
                ASSERT_NE(page.GetDlgItem(id), nullptr) << id;
                EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << c.nPage << " " << id;
                ++nChecked;
            }
            for (int id : c.open) {
                ASSERT_NE(page.GetDlgItem(id), nullptr) << id;
                EXPECT_TRUE(page.GetDlgItem(id)->IsWindowEnabled()) << c.nPage << " " << id;
                ++nChecked;
            }
        }
        sheet.PressButton(PSBTN_CANCEL);
    }});
    // ssf_full is given along with the lock so that the page numbers in the table hold whatever
    // the preference says.
    doc.Shows().EditEntViaDlg(entry, FALSE, 0, nullptr, nullptr, ssf_full | ssf_lockshowandclass);
    // 4 controls on Entry, 9 + 2 on Show, 11 on Class and 5 on Results make 31. A control added to
    // the table changes this number too.
    EXPECT_EQ(nChecked, 31);
}

TEST_F(ShowingWindowTest, TheAnimalLockOnTheGeneralPageLocksTheAnimalOnly)
{
    // Each starts at the opposite of what is expected, so a step that did not run fails all three
    // checks.
    bool bAnimal = true, bDate = false, bName = false;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
        CWnd& page = *sheet.GetActivePage();
        bAnimal = page.GetDlgItem(IDC_SHOWING_ANIMAL)->IsWindowEnabled();
        bDate = page.GetDlgItem(IDC_SHOWING_SHOWDATE)->IsWindowEnabled();
        bName = page.GetDlgItem(IDC_SHOWING_SHOWNAME)->IsWindowEnabled();
        sheet.PressButton(PSBTN_CANCEL);
    }});
    doc.Shows().EditEntViaDlg(entry, FALSE, 0, nullptr, nullptr, ssf_simplified | ssf_lockanimal);
    EXPECT_FALSE(bAnimal);
    EXPECT_TRUE(bDate);
    EXPECT_TRUE(bName);
}

// The record starts with the either-sex radio ticked. The test then changes the sex, an award and
// the placing in one window, presses OK and reads the stored record.
TEST_F(ShowingWindowTest, EitherSexShowsEiAndChoosingFStoresFalseAndAwardsAreStored)
{
    bool bEither = false;
    CMessageBoxScript boxes;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
        CWnd& general = *sheet.GetActivePage();
        bEither = general.IsDlgButtonChecked(IDC_SHOWING_SEX_EITHER) == BST_CHECKED;
        // The sex is chosen by a simulated click, as a user would do it. The award below is set
        // with CheckDlgButton, which changes the tick without sending a click.
        AfxSimulateClick(general.GetDlgItem(IDC_SHOWING_SEX)->GetSafeHwnd());
        sheet.SetActivePage(1);
        AfxPumpFor(5);
        CWnd& results = *sheet.GetActivePage();
        results.CheckDlgButton(IDC_SHOWING_BIS, BST_CHECKED);
        // A placing typed that no list holds is stored as typed.
        CMyComboBox& placing = *sheet.m_results.m_combos[0];
        // Selecting -1 clears the edit text as well as the selection, so it has to come before
        // SetWindowText; the other way round the typed words would be wiped.
        placing.SetCurSel(-1);
        placing.SetWindowText("Highly Commended");
        // OK, where the other window tests cancel, because this one checks what is stored.
        sheet.PressButton(PSBTN_OK);
    }});
    doc.Shows().EditEntViaDlg(entry, FALSE, 0, nullptr, nullptr, ssf_simplified);
    EXPECT_TRUE(bEither);
    // No question is expected on the way out, so any message box asked is reported as a failure
    // with its text.
    for (const auto& a : boxes.GetAsked())
        ADD_FAILURE() << a.text.GetString();
    CShowingEnt& e = doc.Show(entry);
    // An empty field and a stored false are different things here: the check for emptiness shows
    // that the FALSE read next was really stored.
    ASSERT_FALSE(e.IsFieldEmpty(s_flag_male));
    EXPECT_FALSE(e.GetBOOLFieldVal(s_flag_male));
    EXPECT_TRUE(e.GetBOOLOrDefault(s_flag_bis, FALSE));
    EXPECT_EQ(e.GetTextOrDefault(s_str_placing, ""), "Highly Commended");
}
}  // namespace

namespace {
TEST_F(ShowingWindowTest, TheSameShowCommandsAreEnabledWhereTheShowHasOtherRecords)
{
    // Same show as the fixture's record, since the date is equal and the name differs in case
    // alone, but another class: Adult against Open. This enables the same-show commands and leaves
    // the same-show-and-class one disabled.
    const int other = AddShowEntry(doc, {"COUNTY SHOW", 2026, 5, 2, "Adult", amber});
    const int alone = AddShowEntry(doc, {"Spring Fair", 2026, 4, 1, "Open", amber});
    (void)other;
    // Tries the kind's command tables in turn and asks the first command made for the id. An id in
    // no table is reported as a failure, so an EXPECT_FALSE cannot pass just because the command
    // is missing.
    auto enabled = [&](int n, UINT nID) {
        for (const CCmdTable<CEnt>& table : GetShowingEntCmds())
            if (auto pCmd = NewCmdFromTable(table, &doc.Show(n), nID))
                return pCmd->IsEnabled() != FALSE;
        ADD_FAILURE() << "no command " << nID;
        return false;
    };
    EXPECT_TRUE(enabled(entry, ID_SHOWING_SEARCH_SHOW));
    EXPECT_TRUE(enabled(entry, ID_SHOWING_TAG_SHOW));
    EXPECT_FALSE(enabled(entry, ID_SHOWING_SEARCH_SHOWCLASS));  // the other record is in another class
    // No other record is for Spring Fair, so there is nothing further to find for that show.
    EXPECT_FALSE(enabled(alone, ID_SHOWING_SEARCH_SHOW));
    EXPECT_TRUE(enabled(alone, ID_SHOWING_SEARCH_ANIMAL));
    EXPECT_FALSE(enabled(alone, ID_SHOWING_SEARCH_JUDGE));  // no judge
}
}  // namespace

namespace {
TEST_F(ShowingWindowTest, TheRecordMenuOffersTheToolTheSubsetsAndTheAdvancedWindowWhileSimplified)
{
    // Sets the preference before the menus are filled, because the builder's result depends on it.
    // Returns the text of the record menu's first item and gives the number of data entry items
    // through nDataEntry.
    auto build = [&](BOOL bSimplified, int& nDataEntry) {
        Prefer(bSimplified);
        CShowingEntMenuBuilder builder;
        CMenu record, dataEntry;
        record.CreatePopupMenu();
        dataEntry.CreatePopupMenu();
        builder.FillRecordMenu(doc.Show(entry), record, &dataEntry, nullptr);
        nDataEntry = dataEntry.GetMenuItemCount();
        CString first;
        record.GetMenuString(0, first, MF_BYPOSITION);
        return first;
    };
    int nDataEntry = 0;
    EXPECT_EQ(build(TRUE, nDataEntry), "Show Records Data Entry Tool...");
    EXPECT_EQ(nDataEntry, 4);
    // Just the count matters here: with the full style preferred the data entry menu stays empty,
    // against four items with the simplified one.
    build(FALSE, nDataEntry);
    EXPECT_EQ(nDataEntry, 0);
    const std::vector<CEntMenuEntry> tags = GetShowingSubsetMenuEntries(TRUE);
    // Asserted, not expected, because the lines below index up to entry 4.
    ASSERT_EQ(tags.size(), 5u);
    EXPECT_EQ(tags[1].nID, UINT(ID_SHOWING_TAG_JUDGE));
    EXPECT_EQ(tags[4].text, "Show Records Of The Same Show And Class");
}
}  // namespace

namespace {
// "Detect Database Inconsistencies" offers the show check beside the others; ticked, it lists
// the show whose records disagree, and only that show.
TEST_F(ShowingWindowTest, DetectDatabaseInconsistenciesOffersAndRunsTheShowCheck)
{
    InitToolkitGlobals();
    // A second record of the fixture's show and class. Changing the location of this one alone,
    // below, makes the two disagree, while Spring Fair has a single record and so nothing to
    // disagree with.
    const int other = AddShowEntry(doc, {"County Show", 2026, 5, 2, "Open", amber});
    AddShowEntry(doc, {"Spring Fair", 2026, 4, 1, "Open", amber});
    {
        CRegDocBatch batch(&doc, changes_bulk);
        // The change goes through BeginEditEnt and StoreEditedEnt inside a batch, and is committed
        // before the check is run on the document.
        CEnt* e = doc.Shows().BeginEditEnt(other);
        e->SetTextFieldVal(s_strmulti_location, "Town Hall");
        doc.Shows().StoreEditedEnt(e);
        batch.Commit();
    }
    CString listed;
    bool bOffered = false;
    // Two windows come up one after the other and the steps follow that order: first the choice of
    // checks, then the list of what was found.
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CCheckSelDlg&>(wnd);
                            for (int i = 0; i < dlg.GetOptionCount(); ++i)
                                if (dlg.GetOptionText(i) == "Inconsistencies in show records") {
                                    bOffered = true;
                                    // The option is found by its text, so its place among the
                                    // checks may change. The button ids run on from the first: the
                                    // option at index 2 has the id IDC_CHECK_SEL_FIRST + 2.
                                    AfxSimulateClick(dlg.GetDlgItem(IDC_CHECK_SEL_FIRST + i)->GetSafeHwnd());
                                }
                            // OK is pressed even if the option was not found; bOffered then stays
                            // false and tells that case apart from a check that found nothing.
                            AfxSimulateClick(dlg.GetDlgItem(IDOK)->GetSafeHwnd());
                        },
                        [&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CErrorAndWarningsDlg&>(wnd);
                            listed = dlg.GetLinesText();
                            dlg.EndDialog(IDOK);
                        }});
    CMessageBoxScript boxes({IDNO});
    DetectDatabaseInconsistencies(doc, nullptr);
    ASSERT_EQ(steps.GetDone(), 2u);
    EXPECT_TRUE(bOffered);
    // The text looked for stops after the comma that follows the name, so the test does not depend
    // on how the date is written.
    EXPECT_NE(listed.Find("one or more show records for the show 'County Show, "), -1) << listed;
    EXPECT_EQ(listed.Find("Spring Fair"), -1) << listed;
    EXPECT_EQ(listed.Find("class"), -1) << listed;  // a show reported is not checked class by class
}
}  // namespace

namespace {
// The animal's "Associated Records" command for show records is offered once the animal has one,
// and lists the animal's show records, the latest show first, as the show records' search results.
TEST_F(ShowingWindowTest, TheAnimalsAssociatedRecordsListItsShows)
{
    // Bruno is entered at County Show too, so a list made by show and not by animal would wrongly
    // include his record.
    const int bruno = doc.AddAnimal("Bruno", TRUE);
    const int spring = AddShowEntry(doc, {"Spring Fair", 2025, 4, 1, "Open", amber});
    AddShowEntry(doc, {"County Show", 2026, 5, 2, "Adult", bruno});
    // The id is taken from the animal's subset definition, which ties the test to the subset and
    // not to a fixed number.
    const UINT nID = GetSubsetCommand(CAnimalEnt::subset_showings).nSearchId;
    auto command = [&](int nAnimal) {
        // Keeps the first command made. Without the test for null, a later table that does not
        // know the id would overwrite it with null.
        std::unique_ptr<CCmdBase> pCmd;
        for (const CCmdTable<CEnt>& table : GetAnimalEntCmds())
            if (!pCmd)
                pCmd = NewCmdFromTable(table, doc.Animals().GetEnt(nAnimal), nID);
        return pCmd;
    };
    // An animal without show records still gets the command, but disabled.
    const int lonely = doc.AddAnimal("Lonely", FALSE);
    auto pLonely = command(lonely);
    ASSERT_NE(pLonely, nullptr);
    EXPECT_FALSE(pLonely->IsEnabled());
    auto pAmber = command(amber);
    ASSERT_TRUE(pAmber->IsEnabled());
    pAmber->Execute();
    // The command leaves its result in the show register's index named "subset", which is read
    // here in index order.
    CRegIndex* pResults = doc.Shows().FindIndex("subset");
    ASSERT_NE(pResults, nullptr);
    std::vector<int> listed;
    for (int i = 0; i < pResults->GetCount(); ++i)
        listed.push_back(pResults->GetEntryAt(i));
    // The record of 2 May 2026 comes before the one of 1 April 2025, and Bruno's is left out.
    EXPECT_EQ(listed, (std::vector<int>{entry, spring}));
    EXPECT_EQ(pResults->m_strDescription, "Search Results - Show records concerning Amber");
}
}  // namespace

namespace {
// The list buttons say which list they open, and the show's fields carry their own tips, their
// words expanded.
TEST_F(ShowingWindowTest, TheListButtonsAndTheShowsFieldsHaveTheirTips)
{
    // Filled in the order the ids are visited: 0 to 2 are the kinds button, the types button and
    // the show name on General, 3 is the placings button on Results.
    std::vector<CString> tips;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
        for (int page : {0, 1}) {
            sheet.SetActivePage(page);
            AfxPumpFor(5);
            CWnd& shown = *sheet.GetActivePage();
            // The tip control is fetched anew for each page, once that page is active, because it
            // belongs to the page and not to the sheet.
            CMyToolTipCtrl* pTips = GetDialogToolTip(&shown);
            ASSERT_NE(pTips, nullptr);
            const std::vector<int> ids =
                page == 0 ? std::vector<int>{IDC_SHOWING_KINDS, IDC_SHOWING_TYPES, IDC_SHOWING_SHOWNAME}
                          : std::vector<int>{IDC_SHOWING_PLACINGS};
            for (int id : ids)
                tips.push_back(pTips->GetTipText(shown.GetDlgItem(id)));
        }
        sheet.PressButton(PSBTN_CANCEL);
    }});
    doc.Shows().EditEntViaDlg(entry, FALSE, 0, nullptr, nullptr, ssf_simplified);
    ASSERT_EQ(tips.size(), 4u);
    // The expected text goes through ExpandTerms as well, since the word between the tildes is
    // replaced before the tip is shown; comparing with the raw text would fail.
    EXPECT_EQ(tips[0], ExpandTerms("Click here to ~customise~ the list of choices available for the Kind of Show."));
    EXPECT_EQ(tips[1], ExpandTerms("Click here to ~customise~ the list of choices available for the class/ring Type."));
    // Find giving 0 means that the tip begins with these words; what follows them is left open.
    EXPECT_EQ(tips[2].Find("This should be the name of the show"), 0) << tips[2];
    EXPECT_EQ(tips[3], ExpandTerms("Click here to ~customise~ the list of choices available for the Placing."));
    // A tilde left in a help text would mean that a marked word was not expanded, so none may be
    // found.
    for (EField f : {s_str_points, s_str_showkind, s_str_catalognumber, s_str_otheraward})
        EXPECT_EQ(GetFieldHelpText(f).Find('~'), -1) << GetFieldHelpText(f).GetString();
}
}  // namespace

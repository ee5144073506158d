// The database document's commands and the record view's Database and Tools commands, driven
// through the real record views: going back and forward through the records shown and the
// drop-down lists of places, the Go to entries, the jump to the Find box, clearing history
// fields, the repair, the properties and the detection of inconsistencies with its tagging.
#include "platform/base/MessageBox.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Messages.h"
#include "platform/window/Simulate.h"

#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/storage/ids/DatabaseDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/Preferences.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDocSettings.h"
#include "database/window/RegDocCmds.h"
#include "database/window/RegDocViewManager.h"
#include "registers/RegTransientState.h"
#include "registers/TextFieldSettings.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"
#include "registers/window/RegViewTools.h"

#include "ui/controls/MyMenu.h"
#include "ui/questions/CheckSelDlg.h"

#include "tests/registers/window/RecordViewCmdFixture.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

class RegDocCmdsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The Go to entries as the breeding database gives them: register 0 is the contacts',
        // 1 the animals', 2 the matings'.
        RegisterRegDocGotoCmd(ID_PVDOC_GOTO_CONTACTS, 0);
        RegisterRegDocGotoCmd(ID_PVDOC_GOTO_ANIMALS, 1);
        RegisterRegDocGotoCmd(ID_PVDOC_GOTO_MATINGS, 2);
    }
    void SetUp() override
    {
        // Tom, Smith, Anna, Bert; by name: Anna, Bert, Smith, Tom
        m_entries = m_doc.AddNames({"Tom", "Smith", "Anna", "Bert"});
        m_doc.AddNameIndex("", {TK_NAME}).m_strTitle = "By Name";
        MakeRegisterPane(m_doc, m_frame, m_manager);
        m_doc.ResetHistory();
        m_doc.RecordHistory();
    }
    void TearDown() override
    {
        RegDocDropDownMenuTracker() = nullptr;
        if (::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
    }
    CRegView& View(int n) { return *dynamic_cast<CRegView*>(m_manager->GetViewWnd(n)); }
    // The user moves the selection down the list by one row.
    void Down() { AfxSimulateKey(View(0).GetList().m_hWnd, VK_DOWN); }
    int Selected() { return View(0).GetList().GetSelectedEnt(); }
    // As after a save: nothing changed.
    void MarkSaved()
    {
        m_doc.SetModifiedFlag(FALSE);
        for (int r = 0; r < m_doc.GetRegCount(); ++r)
            m_doc.GetReg(r)->SetModified(FALSE);
    }

    // A document command sent as its menu entry or key would send it; FALSE when disabled.
    BOOL Send(UINT nID) { return NewRegDocCmd(m_doc, nID)->ExecuteIfEnabled(); }
    BOOL IsEnabled(UINT nID) { return NewRegDocCmd(m_doc, nID)->IsEnabled(); }
    BOOL SendView(UINT nID) { return NewRegViewCmd(View(0), nID)->ExecuteIfEnabled(); }

    // Register 1 holds records with the standard fields (the history among them).
    CTwoRegistersDoc m_doc{GetTestSheetKindConfig()};
    std::vector<int> m_entries;
    CFrameWnd* m_frame = nullptr;
    CRegDocViewManager* m_manager = nullptr;
};

}  // namespace

TEST_F(RegDocCmdsTest, BackAndForwardWalkTheRecordsShownAndAreGreyedAtTheEnds)
{
    ASSERT_EQ(Selected(), m_entries[2]);  // Anna, the first row
    EXPECT_FALSE(IsEnabled(ID_REGDOC_RECORD_BACK));
    EXPECT_FALSE(IsEnabled(ID_REGDOC_RECORD_BACK_DROP_DOWN));
    Down();  // Bert
    Down();  // Smith
    ASSERT_EQ(Selected(), m_entries[1]);
    EXPECT_TRUE(IsEnabled(ID_REGDOC_RECORD_BACK));
    EXPECT_FALSE(IsEnabled(ID_REGDOC_RECORD_FORWARD));

    // Back twice and Forward once: the place before the second Back.
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_BACK));
    EXPECT_EQ(Selected(), m_entries[3]);
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_BACK));
    EXPECT_EQ(Selected(), m_entries[2]);
    EXPECT_FALSE(IsEnabled(ID_REGDOC_RECORD_BACK));
    EXPECT_FALSE(Send(ID_REGDOC_RECORD_BACK));  // greyed: nothing happens
    EXPECT_EQ(Selected(), m_entries[2]);
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_FORWARD));
    EXPECT_EQ(Selected(), m_entries[3]);
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_FORWARD));
    EXPECT_EQ(Selected(), m_entries[1]);
    EXPECT_FALSE(IsEnabled(ID_REGDOC_RECORD_FORWARD));
    EXPECT_FALSE(IsEnabled(ID_REGDOC_RECORD_FORWARD_DROP_DOWN));

    // A new place after Back drops the places ahead.
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_BACK));
    EXPECT_EQ(Selected(), m_entries[3]);
    Down();
    Down();  // Tom
    EXPECT_FALSE(IsEnabled(ID_REGDOC_RECORD_FORWARD));
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_BACK));
    EXPECT_EQ(Selected(), m_entries[1]);  // Smith, passed on the way to Tom
}

TEST_F(RegDocCmdsTest, BackFromANewPlaceAfterGoingForwardToTheEndReturnsToTheLastPlace)
{
    Down();  // Bert
    Down();  // Smith
    Send(ID_REGDOC_RECORD_BACK);
    Send(ID_REGDOC_RECORD_FORWARD);
    ASSERT_EQ(Selected(), m_entries[1]);
    Down();  // Tom
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_BACK));
    EXPECT_EQ(Selected(), m_entries[1]);  // Smith, not the place before it
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_FORWARD));
    EXPECT_EQ(Selected(), m_entries[0]);
}

TEST_F(RegDocCmdsTest, TheDropDownsListThePlacesNearestFirstAndGoToTheOneChosen)
{
    Down();
    Down();
    Down();  // Anna, Bert, Smith left; Tom shown
    CString offered;
    UINT answer = ID_REGDOC_HISTORY_MENU_FIRST + 1;  // the second entry
    AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* pMenu) {
        offered.Empty();
        auto* pMyMenu = dynamic_cast<CMyMenu*>(pMenu);
        for (int i = 0; pMyMenu && i < pMyMenu->GetItemCount(); ++i) {
            CString text;
            pMyMenu->GetItemText(UINT(i), text, MF_BYPOSITION);
            EXPECT_EQ(pMenu->GetMenuItemID(i), ID_REGDOC_HISTORY_MENU_FIRST + UINT(i));
            // The picture of the register's Go to entry (register 0: the contacts').
            EXPECT_EQ(pMyMenu->GetItem(i)->m_nImageCommand, int(ID_PVDOC_GOTO_CONTACTS));
            offered += text + ";";
        }
        return answer;
    });
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_BACK_DROP_DOWN));
    EXPECT_EQ(offered, CString("Smith;Bert;Anna;"));
    EXPECT_EQ(Selected(), m_entries[3]);  // Bert
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_FORWARD_DROP_DOWN));
    EXPECT_EQ(offered, CString("Smith;Tom;"));
    EXPECT_EQ(Selected(), m_entries[0]);  // Tom
    EXPECT_FALSE(IsEnabled(ID_REGDOC_RECORD_FORWARD));
    // Closing the menu without a choice goes nowhere.
    answer = 0;
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_BACK_DROP_DOWN));
    EXPECT_EQ(Selected(), m_entries[0]);
    AfxSetPopupMenuHook(before);

    // A place without a record shows its index by its display name, "&" doubled.
    m_doc.GetReg(0)->FindIndex("")->m_strTitle = "Name & Number";
    m_doc.ResetHistory();
    m_doc.AddHistoryElt(CRegDocHistoryElt(0, "", ENTRY_NONE));
    m_doc.AddHistoryElt(CRegDocHistoryElt(0, "", m_entries[1]));
    CStringArray texts;
    m_doc.GetHistoryMenuTexts(FALSE, texts);
    ASSERT_EQ(texts.GetSize(), 2);
    EXPECT_EQ(texts[0], CString("Smith"));
    EXPECT_EQ(texts[1], CString("'Name && Number' index - empty"));
}

TEST_F(RegDocCmdsTest, GoToEntriesSwitchTheRegisterWithTheRightCheckAndAreRemembered)
{
    auto checked = [&](UINT nID) {
        CCmdUIState state;
        state.m_nID = nID;
        NewRegDocCmd(m_doc, nID)->UpdateCmdUI(&state);
        return state.m_nCheck == 1;
    };
    // Register 0 is the contacts' entry, register 1 the animals'.
    EXPECT_TRUE(checked(ID_PVDOC_GOTO_CONTACTS));
    EXPECT_FALSE(checked(ID_PVDOC_GOTO_ANIMALS));
    EXPECT_FALSE(IsEnabled(ID_PVDOC_GOTO_MATINGS));  // no such register
    ASSERT_TRUE(Send(ID_PVDOC_GOTO_ANIMALS));
    EXPECT_TRUE(View(1).IsActiveTab());
    EXPECT_TRUE(checked(ID_PVDOC_GOTO_ANIMALS));
    EXPECT_FALSE(checked(ID_PVDOC_GOTO_CONTACTS));
    // The switch is a move: Back shows the record of the other register again.
    ASSERT_TRUE(Send(ID_REGDOC_RECORD_BACK));
    EXPECT_TRUE(View(0).IsActiveTab());
    EXPECT_TRUE(checked(ID_PVDOC_GOTO_CONTACTS));
    EXPECT_EQ(Selected(), m_entries[2]);
}

TEST_F(RegDocCmdsTest, GoingBackToAPlaceOfARegisterThatIsGoneBeeps)
{
    m_doc.AddHistoryElt(CRegDocHistoryElt(7, "", 1));
    CBeepCounter beeps;
    m_doc.GoToHistory(0);
    EXPECT_EQ(beeps.beeps, 1);
}

TEST_F(RegDocCmdsTest, F10EmptiesTheFindBoxAndGivesItTheFocus)
{
    View(0).GetFindBox().SetWindowText("Sm");
    View(0).GetList().SetFocus();
    ASSERT_TRUE(Send(ID_REGDOC_JUMP_TO_FIND_BOX));
    CString text;
    View(0).GetFindBox().GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&View(0).GetFindBox()));
    EXPECT_EQ(Selected(), m_entries[2]);  // emptying it searched nothing
}

TEST_F(RegDocCmdsTest, ClearHistoryFieldsAsksAndClearsEveryRecord)
{
    CReg& reg = *m_doc.GetReg(1);
    std::vector<int> entries;
    for (const char* name : {"Clover", "Dandelion"}) {
        CEnt* pEnt = reg.NewEnt();
        pEnt->SetTextOrNull(TK_NAME, name);
        pEnt->SetTextOrNull(g_strmulti_history, "moved cage");
        entries.push_back(pEnt->GetEntryNo());
        reg.AddNewEnt(pEnt);
    }
    for (int answer : {IDNO, IDYES}) {
        CMessageBoxScript script({answer});
        ASSERT_TRUE(Send(ID_REGDOC_CLEAR_HISTORY_FIELDS));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("clear the history field for every record"), -1);
        for (int n : entries)
            EXPECT_EQ(reg.GetEnt(n)->IsFieldEmpty(g_strmulti_history, CEnt::modeCurrent), answer == IDYES);
    }
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RegDocCmdsTest, RepairAsksThenRepairsAndMarksTheDatabaseChanged)
{
    MarkSaved();
    {
        CMessageBoxScript script({IDNO});
        ASSERT_TRUE(SendView(ID_REGVIEW_DETECT_DATABASE_REPAIR));
        EXPECT_EQ(script.GetAsked().size(), 1u);
        EXPECT_FALSE(m_doc.IsModified());
    }
    CMessageBoxScript script({IDYES, IDOK});
    ASSERT_TRUE(SendView(ID_REGVIEW_DETECT_DATABASE_REPAIR));
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_EQ(script.GetAsked()[1].text, CString("No errors found. Indexes rebuilt."));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(View(0).GetList().GetRowCount(), 4);
}

TEST_F(RegDocCmdsTest, DatabasePropertiesOpensItsDialog)
{
    CString details;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Database Properties"));
        d.GetDlgItemText(IDC_REGDOC_PROPERTIES_DETAILS, details);
        d.EndDialog(IDOK);
    });
    ASSERT_TRUE(Send(ID_REGDOC_DETECT_DATABASE_PROPERTIES));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_EQ(details, CString(" 4 Cavies\r\n 0 Cavies\r\n"));  // never saved: no size line
}

TEST_F(RegDocCmdsTest, AutocompletionTermsFollowThePreferenceAndKeepTheEditedList)
{
    const int before = Prefs().m_nEnableAutoCompletion;
    Prefs().m_nEnableAutoCompletion = 0;
    EXPECT_FALSE(IsEnabled(ID_REGDOC_EDIT_AUTO_COMPLETE_DATA));
    Prefs().m_nEnableAutoCompletion = 1;
    m_doc.GetAutocompleteData().AddWord("Himalayan");
    m_doc.GetAutocompleteData().AddWord("Abyssinian");
    for (UINT button : {UINT(IDCANCEL), UINT(IDOK)}) {
        MarkSaved();
        CString caption;
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            d.GetWindowText(caption);
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_STRING_ARRAY_DELETE_ALL));
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, button));
        });
        CMessageBoxScript script({IDYES});
        ASSERT_TRUE(Send(ID_REGDOC_EDIT_AUTO_COMPLETE_DATA));
        EXPECT_EQ(caption, CString("Configure Autocompletion Terms"));
        EXPECT_EQ(m_doc.GetAutocompleteData().GetSize(), button == IDOK ? 0 : 2);
        EXPECT_EQ(m_doc.IsModified(), button == IDOK);
    }
    Prefs().m_nEnableAutoCompletion = before;
}

// The export and the report are installed at start (the start checks them); without them the
// commands tell of no missing part.
TEST_F(RegDocCmdsTest, ExportAndPrintReportRunTheirServices)
{
    for (UINT id : {ID_REGVIEW_EXPORT, ID_REGVIEW_PRINT_REPORT}) {
        CMessageBoxScript script;
        ASSERT_TRUE(SendView(id));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    int exported = 0;
    RegViewToolServices().exportTextFile = [&](CRegView&) { ++exported; };
    SendView(ID_REGVIEW_EXPORT);
    RegViewToolServices().exportTextFile = nullptr;
    EXPECT_EQ(exported, 1);
}

// ---- Detect Database Inconsistencies ----------------------------------------------------------

TEST(RegDocInconsistencies, StoredCircularityDepthsKeepOnlyTheDeepest)
{
    EXPECT_EQ(ReduceStoredChecks(0x180), 0x100u);
    EXPECT_EQ(ReduceStoredChecks(0x381), 0x201u);
    EXPECT_EQ(ReduceStoredChecks(0x880), 0x880u);
}

TEST(RegDocInconsistencies, TheWarningDependsOnWorkAnimalsAndTheSimilarNamesCheck)
{
    CNamedRecordsDoc doc;
    auto* pAnimals = new CReg;
    pAnimals->Init(&doc, &GetTestKindConfig());
    // In the order of the animals' count, which only grows.
    const struct {
        int animals;
        DWORD checks;
        int work;
        LPCTSTR expected;
    } cases[] = {
        {9999, regcheck_similarnames, 90000, "quite large (9,999 records total)"},
        {50000, regcheck_similarnames, 90000, "a long time, as your database is quite large (50,000 cavies)"},
        {60000, regcheck_similarnames, 20000, ""},
        {60000, regcheck_similarnames, 20001, "an extremely long time, as your database is very large (60,000 cavies)"},
        {60000, CRegTransientState::checkDuplicates, 90000, "quite large (60,000 records total)"},
    };
    for (const auto& c : cases) {
        while (pAnimals->GetEntCount() < c.animals)
            pAnimals->AddNewEnt(pAnimals->NewEnt());
        const CString warning = GetInconsistencyWarning(doc, c.checks, c.work);
        if (!*c.expected)
            EXPECT_TRUE(warning.IsEmpty()) << c.work;
        else
            EXPECT_NE(warning.Find(c.expected), -1) << warning.GetString();
    }
}

namespace {
// Duplicate names in register 0, found by its duplicate-detection index of the name.
class CDuplicatesDoc : public CTwoRegistersDoc {
public:
    CDuplicatesDoc()
    {
        entries = AddNames({"Tom", "Anna", "tom", "Bert"});
        AddNameIndex(GetDupDetectIndexName(TK_NAME), {TK_NAME});
        AddNameIndex("", {TK_NAME});
    }
    std::vector<int> entries;
};

// Ticks the duplicate check (the last option) and presses OK.
void TickDuplicatesAndOk(CMyDialog& d)
{
    auto& dlg = dynamic_cast<CCheckSelDlg&>(d);
    const int last = dlg.GetOptionCount() - 1;
    EXPECT_EQ(dlg.GetOptionText(last), CString("Duplicate text field values"));
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_CHECK_SEL_FIRST + last));
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
}
}  // namespace

TEST(RegDocInconsistencies, FoundRecordsAreListedAndTaggedOnlyWhenTheUserAgrees)
{
    InitToolkitGlobals();
    for (int answer : {IDNO, IDYES}) {
        CDuplicatesDoc doc;
        CReg& reg = *doc.GetReg(0);
        CDialogSteps steps;
        CString listed;
        steps.Add(TickDuplicatesAndOk);
        steps.Add([&](CMyDialog& d) {
            d.GetWindowText(listed);
            d.EndDialog(IDOK);
        });
        // The tag question; then the tags to set (Yes: the active ones).
        CMessageBoxScript script({answer});
        if (answer == IDYES)
            script.Answer(IDYES);
        DetectDatabaseInconsistencies(doc, nullptr);
        EXPECT_EQ(steps.GetDoneCount(), 2u);
        EXPECT_EQ(listed, CString("Database Inconsistencies"));
        ASSERT_GE(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text, CString("Would you like to tag the record(s) with issues?"));
        const BOOL bTagged = answer == IDYES;
        if (bTagged) {
            ASSERT_EQ(script.GetAsked().size(), 2u);
            EXPECT_NE(script.GetAsked()[1].text.Find("will be set in 2 cavies"), -1);
        }
        EXPECT_EQ(reg.GetEntTagBits(doc.entries[0]) != 0, bTagged);
        EXPECT_EQ(reg.GetEntTagBits(doc.entries[2]) != 0, bTagged);
        EXPECT_EQ(reg.GetEntTagBits(doc.entries[1]), 0u);
        EXPECT_EQ(doc.GetSettings()->m_dwInconsistencyChecks, DWORD(CRegTransientState::checkDuplicates));
    }
}

TEST(RegDocInconsistencies, NothingFoundSaysSo)
{
    InitToolkitGlobals();
    CTwoRegistersDoc doc;
    doc.AddNames({"Tom", "Anna"});
    CDialogSteps steps;
    steps.Add(TickDuplicatesAndOk);
    CMessageBoxScript script;
    DetectDatabaseInconsistencies(doc, nullptr);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text, CString("No database inconsistencies were found."));
}

// The trial mating's window and its "Add Mating With Same Parents..." driven as a user would.
#include "platform/base/MessageBox.h"
#include "platform/gdi/Picture.h"
#include "platform/window/WinApp.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "ui/controls/MyMenu.h"

#include "population/window/PopAnalysisDlg.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/mating/window/MatingEntSheet.h"
#include "records/mating/window/MatingKindWindows.h"
#include "records/mating/window/MatingPopCmds.h"
#include "records/mating/window/PairAnalysisCmds.h"
#include "records/trialmating/TrialMatingEnt.h"
#include "records/trialmating/window/TrialMatingCmds.h"
#include "records/trialmating/window/TrialMatingEntMenus.h"
#include "records/trialmating/window/TrialMatingEntSheet.h"
#include "records/trialmating/window/TrialMatingKindWindows.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/records/mating/window/MatingWindowFixture.h"
#include "tests/support/window/IconTheme.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {

// The tests here open the trial mating's windows, commands and menus against a document that
// already holds a sire and a dam. The document, both animals and Matings() come from the base
// fixture, and this class adds the second kind's windows and its register.
class TrialMatingWindowTest : public CMatingWindowFixture {
protected:
    // Both kinds are needed, because the trial mating's command to add a mating opens the mating
    // kind's window.
    void RegisterKindWindows() override
    {
        RegisterEntKindWindows(GetMatingKindWindows());
        RegisterEntKindWindows(GetTrialMatingKindWindows());
    }
    CReg& Trials() { return *doc.GetReg(breg_trialmatings); }
};

// The kind's command menu gives its commands' texts, and menus a picture for Add Mating and each
// related-record command (the matings' pictures when both kinds are in use).
TEST_F(TrialMatingWindowTest, TheCommandMenuGivesTextsAndPictures)
{
    CString text;
    ASSERT_TRUE(LookupMenuCommandText(ID_TRIALMATING_NEW_MATING, text));
    EXPECT_EQ(text, "Add Mating With Same Parents...");
    ASSERT_TRUE(LookupMenuCommandText(ID_TRIALMATING_POP_FOUNDER_METRICS, text));
    EXPECT_EQ(text, "Founder Metrics For This Trial Mating...");
    // The texts above need no icons and are checked first. Only the picture checks below are
    // skipped where no theme is installed.
    if (!HaveIconTheme())
        GTEST_SKIP() << "no icon theme installed";
    // The loop relies on the command ids running without a gap from the new mating command to the
    // last tag command. An id put between them needs a picture as well.
    for (UINT id = ID_TRIALMATING_NEW_MATING; id <= ID_TRIALMATING_TAG_LAST; ++id)
        EXPECT_NE(GetCommandMenuPicture(id), nullptr) << id;
    // The population commands lie outside that range and are expected to have no picture.
    EXPECT_EQ(GetCommandMenuPicture(ID_TRIALMATING_POP_FOUNDER_METRICS), nullptr);
}

TEST_F(TrialMatingWindowTest, ATrialMatingEnteredThenMatedForReal)
{
    CMessageBoxScript script;
    int trial = ENTRY_NONE;
    {
        // The steps must be in place before NewEntBasedOn, which opens the window and returns only
        // when it has closed. The step then acts as the user: it picks both parents and presses
        // OK.
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& sheet = dynamic_cast<CTrialMatingEntSheet&>(wnd);
            ASSERT_EQ(sheet.GetPageCount(), 4);
            sheet.m_general.m_father.OnPopupChosen(sire);
            sheet.m_general.m_mother.OnPopupChosen(dam);
            sheet.PressButton(PSBTN_OK);
        }});
        // NewEntBasedOn hands back a lock and the new entry number. The block ends before the
        // mating is made, so the lock and these steps are gone by the time the second window
        // opens.
        std::unique_ptr<CRegDocUpdateLock> lock;
        ASSERT_TRUE(Trials().NewEntBasedOn(nullptr, nullptr, 0, 0, 0, &lock, &trial));
        // One finished step shows that the window did come up. If it had not, the checks inside
        // the step would never have run.
        EXPECT_EQ(steps.GetDone(), 1u);
    }
    ASSERT_NE(trial, ENTRY_NONE);
    EXPECT_EQ(Trials().GetEnt(trial)->GetRefFieldVal(tm_refanimal_father), sire);

    // "Add Mating With Same Parents...": the mating window opens with both parents.
    int shownFather = ENTRY_NONE, shownMother = ENTRY_NONE;
    // The step copies what the window shows into outer variables, since the sheet cannot be asked
    // once Execute has returned. The parents are read before OK is pressed, so they are what the
    // command filled in and not something entered here.
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CMatingEntSheet&>(wnd);
        shownFather = sheet.m_general.m_father.m_nEntry;
        shownMother = sheet.m_general.m_mother.m_nEntry;
        sheet.PressButton(PSBTN_OK);
    }});
    auto* pTrial = Trials().GetEnt(trial);
    // The command is looked up by id in the trial mating's own tables and made for this one
    // record. The pointer is tested together with IsEnabled below, as an id not found there gives
    // no command.
    std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables<CEnt>(GetTrialMatingEntCmds(), pTrial, ID_TRIALMATING_NEW_MATING);
    ASSERT_TRUE(pCmd && pCmd->IsEnabled());
    pCmd->Execute();
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_EQ(shownFather, sire);
    EXPECT_EQ(shownMother, dam);
    // Pressing OK must have stored exactly one mating. The check also has to stop the test if it
    // fails, because the next line takes the first entry.
    ASSERT_EQ(Matings().FindIndex("")->GetCount(), 1);
    CEnt* pMating = Matings().GetEnt(Matings().FindIndex("")->GetEntryAt(0));
    EXPECT_EQ(pMating->GetRefFieldVal(m_refanimal_father), sire);
    EXPECT_EQ(pMating->GetRefFieldVal(m_refanimal_mother), dam);
    // The trial mating stays, and now finds its actual mating.
    EXPECT_TRUE(Trials().IsEntAllocated(trial));
    // The record is fetched again instead of using pTrial, which dates from before the command
    // changed the database.
    std::unique_ptr<CCmdBase> pSearch =
        NewCmdFromTables<CEnt>(GetTrialMatingEntCmds(), Trials().GetEnt(trial), ID_TRIALMATING_SEARCH_FIRST);
    ASSERT_TRUE(pSearch);
    EXPECT_TRUE(pSearch->IsEnabled());
}

// A trial mating with only a mother: its father's details and go to are disabled, and its menus
// carry the parents, the associated records and "Add Mating With Same Parents...".
TEST_F(TrialMatingWindowTest, TheMenusAndParentShortcutsOfATrialMatingWithOnlyAMother)
{
    int trial = ENTRY_NONE;
    {
        // The record is stored directly, without its window, as only the menus and commands are of
        // interest here.
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Trials().NewEnt();
        e->SetRefFieldVal(tm_refanimal_mother, dam);
        trial = e->GetEntryNo();
        Trials().AddNewEnt(e);
        batch.End(1, 0, 0);
    }
    CEnt& ent = *Trials().GetEnt(trial);
    // The two ids expected to be disabled need a linked father, which this record lacks. The other
    // four have to work without one.
    struct {
        UINT nID;
        bool bEnabled;
    } const cases[] = {
        {35318, true}, {35319, false}, {35320, false}, {35321, true}, {35322, true}, {35323, true},
    };
    for (const auto& c : cases) {
        // A command that cannot be used now must still exist. A null pointer would mean that the
        // tables lack the id, which is a different failure from a disabled command.
        std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables<CEnt>(GetTrialMatingEntCmds(), &ent, c.nID);
        ASSERT_NE(pCmd, nullptr) << c.nID;
        EXPECT_EQ(bool(pCmd->IsEnabled()), c.bEnabled) << c.nID;
    }

    // The builder fills one popup in two calls, the kind's own items first and then the relations.
    // It also remembers which record each item belongs to, so it has to live until FindBinding
    // below.
    CTrialMatingEntMenuBuilder builder;
    CMenu popup;
    popup.CreatePopupMenu();
    builder.AddKindPopupItems(ent, popup);
    builder.AddRelationMenus(ent, popup);
    // The submenus are fetched by position further down, and the empty text takes a position too:
    // Population Analysis is 1, Mother 4, Associated Records 5, Tag Associated Records 6 and
    // Linked Records 7. A new item shifts those after it.
    const std::vector<CString> expected = {
        "Add Mating With Same Parents...", "Population Analysis", "", "Father", "Mother", "Associated Records",
        "Tag Associated Records",          "Linked Records"};
    EXPECT_EQ(MenuTexts(popup), expected);
    // The binding leads from a menu and a command id back to the record, so that a chosen item
    // acts on this trial mating.
    const CEntMenuBinding* pBinding = builder.FindBinding(popup.m_hMenu, ID_TRIALMATING_NEW_MATING);
    ASSERT_NE(pBinding, nullptr);
    EXPECT_EQ(pBinding->nEntry, trial);
    CMenu* pMother = popup.GetSubMenu(4);
    ASSERT_NE(pMother, nullptr);
    // The tab divides an item's text from the shortcut shown at the right of the menu.
    const std::vector<CString> motherItems = {"Set/Change...\tF3", "Details...\tCtrl+F3", "Go To...\tShift+F3"};
    EXPECT_EQ(MenuTexts(*pMother), motherItems);
    // The matings, a separator, the trial matings.
    CMenu* pAssociated = popup.GetSubMenu(5);
    ASSERT_NE(pAssociated, nullptr);
    // Six items are five commands and the separator, so the first command is at position 0 and the
    // last at position 5.
    ASSERT_EQ(pAssociated->GetMenuItemCount(), 6);
    EXPECT_EQ(pAssociated->GetMenuItemID(0), UINT(ID_TRIALMATING_SEARCH_FIRST));
    EXPECT_EQ(pAssociated->GetMenuItemID(5), UINT(ID_TRIALMATING_SEARCH_LAST));
    CMenu* pTag = popup.GetSubMenu(6);
    ASSERT_NE(pTag, nullptr);
    EXPECT_EQ(pTag->GetMenuItemID(5), UINT(ID_TRIALMATING_TAG_LAST));
    // Only the mother is linked.
    CMenu* pLinked = popup.GetSubMenu(7);
    ASSERT_NE(pLinked, nullptr);
    EXPECT_EQ(pLinked->GetMenuItemCount(), 1);
    CMenu* pPop = popup.GetSubMenu(1);
    ASSERT_NE(pPop, nullptr);
    const std::vector<CString> popItems = {"Founder Metrics For This Trial Mating...",
                                           "Relationship/Kinship Matrix For This Trial Mating..."};
    EXPECT_EQ(MenuTexts(*pPop), popItems);
    // Only a mother: nothing to analyse yet.
    for (UINT nID : {ID_TRIALMATING_POP_FOUNDER_METRICS, ID_TRIALMATING_POP_RELATIONSHIP_MATRIX})
        EXPECT_FALSE(NewCmdFromTables<CEnt>(GetTrialMatingEntCmds(), &ent, nID)->IsEnabled()) << nID;
    // The Tools menu: the register's analyses and the pair's genetics, without a first item;
    // the tag and genetics commands are the trial mating's own.
    CMenu tools;
    tools.CreatePopupMenu();
    builder.FillToolsMenu(ent, tools, nullptr);
    const std::vector<CString> toolItems = {"Population Analysis", "Mendelian Genetics", ""};
    EXPECT_EQ(MenuTexts(tools), toolItems);
    // These ids only have to be present in the trial mating's tables. Whether they are enabled is
    // not asked, since the record still has only a mother.
    for (UINT nID : {ID_PAIR_TAG_ANCESTORS, ID_PAIR_TAG_DESCENDANTS, ID_PAIR_GENE_PROBABILITY})
        EXPECT_NE(NewCmdFromTables<CEnt>(GetTrialMatingEntCmds(), &ent, nID), nullptr) << nID;
}

TEST_F(TrialMatingWindowTest, TheRelationshipMatrixOfATrialMatingOpensItsOwnDialog)
{
    int trial = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Trials().NewEnt();
        e->SetRefFieldVal(tm_refanimal_father, sire);
        e->SetRefFieldVal(tm_refanimal_mother, dam);
        trial = e->GetEntryNo();
        Trials().AddNewEnt(e);
        batch.End(1, 0, 0);
    }
    std::unique_ptr<CCmdBase> pCmd =
        NewCmdFromTables<CEnt>(GetTrialMatingEntCmds(), Trials().GetEnt(trial), ID_TRIALMATING_POP_RELATIONSHIP_MATRIX);
    ASSERT_NE(pCmd, nullptr);
    // With both parents set, the command that was disabled for a lone mother is enabled.
    ASSERT_TRUE(pCmd->IsEnabled());
    CMessageBoxScript script;
    bool bMatrixDlg = false;
    CDialogSteps steps({[&](CWnd& wnd) {
        // The pointer form of the cast gives null for any other window instead of throwing. The
        // flag then stays false, and the dialog can still be closed by the next line.
        bMatrixDlg = dynamic_cast<CPopRelationshipMatrixDlg*>(&wnd) != nullptr;
        // The dialog is modal, so Execute returns only after it has been ended. Cancelling does
        // that without choosing anything in it.
        dynamic_cast<CDialog&>(wnd).EndDialog(IDCANCEL);
    }});
    pCmd->Execute();
    // The count shows that a window opened, and the flag that it was the matrix dialog and not
    // another.
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_TRUE(bMatrixDlg);
}

}  // namespace

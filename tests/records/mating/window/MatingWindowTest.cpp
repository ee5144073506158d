// The mating's window driven as a user would: opened from an animal's "Mating..." with the
// parent preset, a new mating starting today, the date checks, the "Ready after" check and the
// parents a caller fixes.
#include "platform/base/MessageBox.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Controls.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/genetics/ids/GeneticAnalysisDialogs.h"
#include "resources/registers/ids/BulkChangeDialogs.h"

#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDocBatch.h"
#include "database/RegViewSite.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "ui/controls/MyMenu.h"
#include "ui/print/TextPrintDlg.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "population/window/PopAnalysisDlg.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/animal/window/AnimalRelatedRecords.h"
#include "records/mating/MatingEnt.h"
#include "records/mating/window/MatingCmds.h"
#include "records/mating/window/MatingEntMenus.h"
#include "records/mating/window/MatingEntSheet.h"
#include "records/mating/window/MatingKindWindows.h"
#include "records/mating/window/MatingPopCmds.h"
#include "records/mating/window/PairAnalysisCmds.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/records/SelectedRecordView.h"
#include "tests/records/mating/window/MatingWindowFixture.h"
#include "tests/registers/RegTestDoc.h"
#include "tests/support/window/IconTheme.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fixture, so it starts with the sire and the dam as the animals it may
// rely on and with whatever matings it adds itself. The entry counts checked below depend on that.
class MatingWindowTest : public CMatingWindowFixture {
protected:
    // Builds the text the start box is compared with: day first, two digits for day and month,
    // four for the year, so DateText(2027, 3, 1) gives "01/03/2027".
    static CString DateText(int y, int m, int d)
    {
        CString s;
        s.Format("%02d/%02d/%04d", d, m, y);
        return s;
    }
};

// The kind's command menu gives its commands' texts to the program, and menus a picture for
// each related-record command, the searches' other than the tags'.
TEST_F(MatingWindowTest, TheCommandMenuGivesTextsAndRelatedRecordPictures)
{
    // The texts are checked before the icon theme is asked for, so a machine without a theme still
    // tests them and skips only the pictures.
    CString text;
    ASSERT_TRUE(LookupMenuCommandText(ID_MATING_SEARCH_SAME_PARENTS, text));
    EXPECT_EQ(text, "Matings With The Same Parents");
    ASSERT_TRUE(LookupMenuCommandText(ID_MATING_POP_RELATIONSHIP_MATRIX, text));
    EXPECT_EQ(text, "Relationship/Kinship Matrix For This Mating...");
    if (!HaveIconTheme())
        GTEST_SKIP() << "no icon theme installed";
    // The loop walks the numeric range between the two ids, so it relies on the search and tag
    // commands being numbered without gaps. A command put inside this range needs a picture too.
    for (UINT id = ID_MATING_SEARCH_CHILDREN; id <= ID_MATING_TAG_TRIALS_SAME_MOTHER; ++id)
        EXPECT_NE(GetCommandMenuPicture(id), nullptr) << id;
    // Searching and tagging the same records must be told apart by picture, so two non-null
    // pictures are not enough here.
    EXPECT_NE(GetCommandMenuPicture(ID_MATING_SEARCH_SAME_FATHER), GetCommandMenuPicture(ID_MATING_TAG_SAME_FATHER));
    // Commands off the tool bar have a text but no picture.
    EXPECT_EQ(GetCommandMenuPicture(ID_MATING_LITTER_MATES), nullptr);
}

TEST_F(MatingWindowTest, MatingFromAMaleHasHimAsFatherAndStartsToday)
{
    CMessageBoxScript script;
    // The step is set up before the command runs, because the window opens inside Execute and is
    // filled in and closed there. The checks after Execute see only what the sheet stored.
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CMatingEntSheet&>(wnd);
        ASSERT_EQ(sheet.GetPageCount(), 4);  // General, Notes, User Fields, Admin
        CMatingEntGeneralPage& page = sheet.m_general;
        EXPECT_EQ(page.m_father.m_nEntry, sire);
        // The command starts from one animal and presets the parent its sex allows. The other
        // parent stays empty until the step chooses it.
        EXPECT_EQ(page.m_mother.m_nEntry, ENTRY_NONE);
        CString start, ready;
        page.GetDlgItemText(IDC_MATING_START, start);
        page.GetDlgItemText(IDC_MATING_READY_IN, ready);
        const CDateYMD today = CDateYMD::Today();
        EXPECT_EQ(start, DateText(today.m_year, today.m_month, today.m_day));
        EXPECT_EQ(ready, "0");
        // Choosing the dam through the control's own popup handler takes the path of a user's
        // pick, where setting m_nEntry directly would bypass it.
        page.m_mother.OnPopupChosen(dam);
        sheet.PressButton(PSBTN_OK);
    }});
    auto* pSire = dynamic_cast<CAnimalEnt*>(Animals().GetEnt(sire));
    CAnimalEntCreateRecordCmd cmd(pSire, ID_ANIMAL_NEW_MATING);
    ASSERT_TRUE(cmd.IsEnabled());
    cmd.Execute();
    // Without this count a window that never opened would leave the checks inside the step unrun,
    // and they could not fail.
    EXPECT_EQ(steps.GetDone(), 1u);
    ASSERT_EQ(Matings().GetEntCount(), 1);
    CRegIndex* pIndex = Matings().FindIndex("");
    ASSERT_EQ(pIndex->GetCount(), 1);
    CEnt* pMating = Matings().GetEnt(pIndex->GetEntryAt(0));
    EXPECT_EQ(pMating->GetRefFieldVal(m_refanimal_father), sire);
    EXPECT_EQ(pMating->GetRefFieldVal(m_refanimal_mother), dam);
    EXPECT_EQ(pMating->GetTextFieldVal(m_str_readywhen), "0");
    // No message box at all: a new mating with its default dates and a ready period of 0 is
    // accepted without a question.
    EXPECT_TRUE(script.GetAsked().empty());
}

// Enters each row in a new mating's sheet and presses OK. A refused row must raise its warning,
// keep the sheet open and add no mating; an accepted one must close the sheet and add exactly one.
TEST_F(MatingWindowTest, DatesOutOfOrderAndBadReadyPeriodsAreRefused)
{
    struct SCase {
        const char* start;
        const char* end;
        const char* born;
        const char* ready;
        const char* warning;  // null: accepted
    };
    // The rows sit on the limits. Start and end on the same day pass, while an end one day earlier
    // is refused. A birth on 4 March falls after the start of 1 March but before the end of 5
    // March, and is refused for the end. A start of only "2027" passes with an end in March of
    // that year. The ready period may be 1000 but not 1001, and may not be empty.
    const SCase cases[] = {
        {"01/03/2027", "01/03/2027", "", "0", nullptr},
        {"02/03/2027", "01/03/2027", "", "0", "The end date cannot be earlier than the start date!"},
        {"02/05/2027", "", "01/05/2027", "0", "cannot be earlier than the start date!"},
        {"01/03/2027", "05/03/2027", "04/03/2027", "0", "cannot be earlier than the end date!"},
        {"2027", "05/03/2027", "", "0", nullptr},
        {"01/03/2027", "", "", "", "Please enter an integer"},
        {"01/03/2027", "", "", "1001", "Please enter an integer between 0 and 1000."},
        {"01/03/2027", "", "", "1000", nullptr},
    };
    for (const SCase& c : cases) {
        // A new script for each row keeps the boxes of earlier rows out of GetAsked(), so its
        // first entry belongs to this row.
        CMessageBoxScript script;
        bool bStayed = false;
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& sheet = dynamic_cast<CMatingEntSheet&>(wnd);
            CMatingEntGeneralPage& page = sheet.m_general;
            page.m_father.OnPopupChosen(sire);
            page.m_mother.OnPopupChosen(dam);
            page.SetDlgItemText(IDC_MATING_START, c.start);
            page.SetDlgItemText(IDC_MATING_END, c.end);
            page.SetDlgItemText(IDC_MATING_DOB, c.born);
            page.SetDlgItemText(IDC_MATING_READY_IN, c.ready);
            sheet.PressButton(PSBTN_OK);
            // OK closes the sheet only when the values are accepted. A sheet that still has its
            // window and goes on running modally has refused them, and must be cancelled here so
            // that NewEntBasedOn can return.
            bStayed = sheet.GetSafeHwnd() && sheet.ContinueModal();
            if (bStayed)
                sheet.PressButton(PSBTN_CANCEL);
        }});
        // Accepted rows leave their mating in the register, so the count is taken anew for each
        // row. The last row, for example, starts with 2 matings and ends with 3.
        const int before = Matings().GetEntCount();
        // Declared inside the loop, so a lock handed back through the pointer is given up before
        // the next row begins.
        std::unique_ptr<CRegDocUpdateLock> lock;
        Matings().NewEntBasedOn(nullptr, nullptr, 0, 0, 0, &lock, nullptr);
        EXPECT_EQ(steps.GetDone(), 1u) << c.start;
        if (c.warning) {
            EXPECT_TRUE(bStayed) << c.start << " " << c.end << " " << c.born << " " << c.ready;
            ASSERT_FALSE(script.GetAsked().empty()) << c.warning;
            // The warning is searched for as a part of the box's text, which lets the table hold
            // just the end of a sentence. Find gives -1 when the part is missing.
            EXPECT_NE(script.GetAsked()[0].text.Find(c.warning), -1) << script.GetAsked()[0].text;
            EXPECT_EQ(Matings().GetEntCount(), before);
        } else {
            EXPECT_FALSE(bStayed) << c.start << " " << c.end << " " << c.ready;
            EXPECT_EQ(Matings().GetEntCount(), before + 1);
        }
    }
}

// Opens a new mating with the father fixed by flag and checks that this disables the father's
// control alone. The sheet is cancelled, so the register must stay empty.
TEST_F(MatingWindowTest, AFixedFatherCannotBeChangedWhileTheMotherCan)
{
    CMessageBoxScript script;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CMatingEntSheet&>(wnd);
        EXPECT_FALSE(sheet.m_general.m_father.m_bEnabled);
        EXPECT_TRUE(sheet.m_general.m_mother.m_bEnabled);
        sheet.PressButton(PSBTN_CANCEL);
    }});
    std::unique_ptr<CRegDocUpdateLock> lock;
    Matings().NewEntBasedOn(nullptr, nullptr, 0, mwf_father_fixed, 0, &lock, nullptr);
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_EQ(Matings().GetEntCount(), 0);
}

TEST_F(MatingWindowTest, AssociatedRecordCommandsNeedARecordBesidesTheMating)
{
    // Adds a mating in a batch of its own and returns its entry number, which is read before the
    // record is handed to the register. The start day tells the matings apart, and the birth date
    // of 8 May 2027 is the one the pup gets further down.
    auto add = [&](int father, int mother, int day, bool bBorn) {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Matings().NewEnt();
        e->SetRefFieldVal(m_refanimal_father, father);
        e->SetRefFieldVal(m_refanimal_mother, mother);
        e->SetDateFieldVal(m_date_start, 2027, 3, day);
        if (bBorn)
            e->SetDateFieldVal(m_date_birth, 2027, 5, 8);
        const int n = e->GetEntryNo();
        Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    };
    // Builds the command anew on every call, so the answer reflects the register as it is at that
    // moment. A null command counts as disabled.
    auto enabled = [&](int mating, UINT nID) {
        std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables<CEnt>(GetMatingEntCmds(), Matings().GetEnt(mating), nID);
        return pCmd && pCmd->IsEnabled();
    };
    const int first = add(sire, dam, 1, false);
    EXPECT_FALSE(enabled(first, ID_MATING_SEARCH_CHILDREN));
    EXPECT_FALSE(enabled(first, ID_MATING_SEARCH_SAME_FATHER));  // only itself
    EXPECT_FALSE(enabled(first, ID_MATING_TAG_SAME_FATHER));
    // This mating shares the father with the first but has no mother. That is enough to enable the
    // father's commands on both matings, while the same-parents search stays disabled on this one.
    const int second = add(sire, ENTRY_NONE, 2, true);
    EXPECT_TRUE(enabled(first, ID_MATING_SEARCH_SAME_FATHER));
    EXPECT_TRUE(enabled(second, ID_MATING_TAG_SAME_FATHER));
    EXPECT_FALSE(enabled(second, ID_MATING_SEARCH_SAME_PARENTS));
    // Born, but no pup entered yet: no children to show.
    EXPECT_FALSE(enabled(second, ID_MATING_SEARCH_CHILDREN));
    {
        // The pup has the sire and the dam as parents and is born on 8 May 2027, the birth date
        // that the third mating is about to get.
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, "Pup");
        e->SetRefFieldVal(a_refanimal_father, sire);
        e->SetRefFieldVal(a_refanimal_mother, dam);
        e->SetDateFieldVal(a_date_birth, 2027, 5, 8);
        Animals().AddNewEnt(e);
        batch.End(1, 0, 0);
    }
    // The third mating matches the pup in father, mother and birth date, so it has a child to
    // show. It also has the same two parents as the first mating, which gives the same-parents
    // search another record to find.
    const int third = add(sire, dam, 3, true);
    EXPECT_TRUE(enabled(third, ID_MATING_SEARCH_CHILDREN));
    EXPECT_TRUE(enabled(third, ID_MATING_TAG_CHILDREN));
    EXPECT_TRUE(enabled(third, ID_MATING_SEARCH_SAME_PARENTS));
    // No trial matings in this database yet.
    EXPECT_FALSE(enabled(third, ID_MATING_SEARCH_TRIALS_SAME_MOTHER));
}

// Uses a mating with a father and no mother, so that the same three shortcuts can be compared with
// and without a parent behind them.
TEST_F(MatingWindowTest, TheParentShortcutsNeedTheParentAndDetailsOpenIt)
{
    int mating = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Matings().NewEnt();
        e->SetRefFieldVal(m_refanimal_father, sire);
        // The number is kept because the record is fetched again through GetEnt for every command,
        // rather than used through this pointer after it has been added.
        mating = e->GetEntryNo();
        Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
    }
    auto cmd = [&](CEnt* pOwner, UINT nID) { return NewCmdFromTables<CEnt>(GetMatingEntCmds(), pOwner, nID); };
    // Setting a parent is possible whether or not there is one already, while Details and Go To
    // need an animal to open or jump to. Only those two are therefore disabled for the missing
    // mother.
    struct {
        UINT nID;
        bool bEnabled;
    } const cases[] = {
        {ID_MATING_FATHER_SET, true}, {ID_MATING_FATHER_DETAILS, true},  {ID_MATING_FATHER_GOTO, true},
        {ID_MATING_MOTHER_SET, true}, {ID_MATING_MOTHER_DETAILS, false}, {ID_MATING_MOTHER_GOTO, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CCmdBase> pCmd = cmd(Matings().GetEnt(mating), c.nID);
        ASSERT_NE(pCmd, nullptr) << c.nID;
        // The conversion makes both sides bool, so that any nonzero answer compares equal to true.
        EXPECT_EQ(bool(pCmd->IsEnabled()), c.bEnabled) << c.nID;
        // Nothing to change on the register's sample record.
        EXPECT_FALSE(cmd(Matings().GetSampleEnt(), c.nID)->IsEnabled()) << c.nID;
    }

    // Ctrl+F2: the father's own window.
    CMessageBoxScript script;
    CString title;
    bool bAnimalSheet = false;
    // The title and the kind of window are copied out while the window is up, since it is closed
    // by the time they are checked.
    CDialogSteps steps({[&](CWnd& wnd) {
        wnd.GetWindowText(title);
        bAnimalSheet = dynamic_cast<CAnimalEntSheet*>(&wnd) != nullptr;
        dynamic_cast<CPropertySheet&>(wnd).PressButton(PSBTN_CANCEL);
    }});
    cmd(Matings().GetEnt(mating), ID_MATING_FATHER_DETAILS)->ExecuteIfEnabled();
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_TRUE(bAnimalSheet);
    EXPECT_NE(title.Find("Father"), -1) << title;
}

// Compares the popup's items with those of the main window's Record and Tag menus for one mating,
// and checks that submenu commands can be traced back to that mating.
TEST_F(MatingWindowTest, PopupAndRecordMenusCarryTheMatingsCommands)
{
    int mating = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Matings().NewEnt();
        e->SetRefFieldVal(m_refanimal_father, sire);
        e->SetRefFieldVal(m_refanimal_mother, dam);
        mating = e->GetEntryNo();
        Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
    }
    CEnt& ent = *Matings().GetEnt(mating);

    CMatingEntMenuBuilder builder;
    CMenu popup;
    popup.CreatePopupMenu();
    // The order of these two calls sets the order of the items: the kind's own commands come
    // first, then the submenus for parents and related records.
    builder.AddKindPopupItems(ent, popup);
    builder.AddRelationMenus(ent, popup);
    const std::vector<CString> items = MenuTexts(popup);
    // The empty text is the separator, and it takes a position like any other item. The submenus
    // are fetched by position further down: 1 is Population Analysis, 3 Father, 5 Associated
    // Records, 6 its tagging twin and 7 Linked Records. A new item in this list shifts those
    // numbers.
    const std::vector<CString> expected = {
        "Litter Mates...",        "Population Analysis", "", "Father", "Mother", "Associated Records",
        "Tag Associated Records", "Linked Records"};
    EXPECT_EQ(items, expected);
    // A binding is found by menu handle and command id together, so a command inside a submenu has
    // to be looked up with the submenu's own handle.
    const CEntMenuBinding* pBinding = builder.FindBinding(popup.m_hMenu, ID_MATING_LITTER_MATES);
    ASSERT_NE(pBinding, nullptr);
    EXPECT_EQ(pBinding->nEntry, mating);

    // The father's submenu: the F2 keys, bound to this mating.
    CMenu* pFather = popup.GetSubMenu(3);
    ASSERT_NE(pFather, nullptr);
    // The part after the tab is the shortcut shown at the right of the item. It belongs to the
    // item's text and so to the comparison.
    const std::vector<CString> fatherItems = {"Set/Change...\tF2", "Details...\tCtrl+F2", "Go To...\tShift+F2"};
    EXPECT_EQ(MenuTexts(*pFather), fatherItems);
    EXPECT_EQ(pFather->GetMenuItemID(2), UINT(ID_MATING_FATHER_GOTO));
    ASSERT_NE(builder.FindBinding(pFather->m_hMenu, ID_MATING_FATHER_GOTO), nullptr);

    // Associated records: the children, the matings, then the trial matings.
    CMenu* pAssociated = popup.GetSubMenu(5);
    ASSERT_NE(pAssociated, nullptr);
    ASSERT_EQ(pAssociated->GetMenuItemCount(), 8);
    EXPECT_EQ(pAssociated->GetMenuItemID(0), UINT(ID_MATING_SEARCH_CHILDREN));
    EXPECT_EQ(pAssociated->GetMenuItemID(7), UINT(ID_MATING_SEARCH_TRIALS_SAME_MOTHER));
    CMenu* pTag = popup.GetSubMenu(6);
    ASSERT_NE(pTag, nullptr);
    EXPECT_EQ(pTag->GetMenuItemID(2), UINT(ID_MATING_TAG_SAME_FATHER));
    // Both parents are set and have no breeder or owner: one linked record each.
    CMenu* pLinked = popup.GetSubMenu(7);
    ASSERT_NE(pLinked, nullptr);
    EXPECT_EQ(pLinked->GetMenuItemCount(), 3);  // the father, a separator, the mother

    // The main window's Record and Tag menus.
    CMatingEntMenuBuilder menus;
    CMenu record, tag;
    record.CreatePopupMenu();
    tag.CreatePopupMenu();
    menus.FillRecordMenu(ent, record, nullptr, nullptr);
    menus.FillTagMenu(ent, tag, nullptr);
    // Compared with the popup, the tagging submenu is missing here because it goes to the Tag
    // menu. Both main menus end in a separator.
    const std::vector<CString> recordItems = {"Litter Mates...",    "Population Analysis", "", "Father", "Mother",
                                              "Associated Records", "Linked Records",      ""};
    EXPECT_EQ(MenuTexts(record), recordItems);
    const std::vector<CString> tagItems = {"Tag Associated Records", ""};
    EXPECT_EQ(MenuTexts(tag), tagItems);

    // "Population Analysis": the two analyses of this mating, bound to it.
    CMenu* pPop = popup.GetSubMenu(1);
    ASSERT_NE(pPop, nullptr);
    const std::vector<CString> popItems = {"Founder Metrics For This Mating...",
                                           "Relationship/Kinship Matrix For This Mating..."};
    EXPECT_EQ(MenuTexts(*pPop), popItems);
    EXPECT_EQ(pPop->GetMenuItemID(1), UINT(ID_MATING_POP_RELATIONSHIP_MATRIX));
    ASSERT_NE(builder.FindBinding(pPop->m_hMenu, ID_MATING_POP_FOUNDER_METRICS), nullptr);
}

TEST_F(MatingWindowTest, PopulationCommandsNeedTwoUnlockedParentsOfTheRightSex)
{
    // This sire has the right sex, so that the inbreeding lock set below is the only thing that
    // can disable the commands for him.
    const int locked = AddAnimal("Locked Sire", TRUE);
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* pCopy = Animals().BeginEditEnt(locked);
        pCopy->SetBOOLFieldVal(a_flag_inbreedinglock, TRUE);
        Animals().EndEditEnt(pCopy, TRUE);
        batch.End(1, 0, 0);
    }
    // AddAnimal makes either a male or a female. The field is cleared afterwards because storing
    // FALSE would make a female, not an animal without a sex.
    const int unsexed = AddAnimal("Unknown", TRUE);
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* pCopy = Animals().BeginEditEnt(unsexed);
        pCopy->ClearFieldVal(a_flag_male);
        Animals().EndEditEnt(pCopy, TRUE);
        batch.End(1, 0, 0);
    }
    // An absent parent is never written, which leaves its field as it is in a new mating instead
    // of storing ENTRY_NONE in it.
    auto addMating = [&](int father, int mother) {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Matings().NewEnt();
        if (father != ENTRY_NONE)
            e->SetRefFieldVal(m_refanimal_father, father);
        if (mother != ENTRY_NONE)
            e->SetRefFieldVal(m_refanimal_mother, mother);
        const int n = e->GetEntryNo();
        Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    };
    // The first row is the one that works. The others spoil it by one missing, unsexed or locked
    // parent, or by swapping the two, so a failing row points to the condition that was not
    // applied.
    struct {
        const char* what;
        int father, mother;
        bool bEnabled;
    } const cases[] = {
        {"both parents", sire, dam, true},
        {"no father", ENTRY_NONE, dam, false},
        {"no mother", sire, ENTRY_NONE, false},
        {"sexes swapped", dam, sire, false},
        {"father without a sex", unsexed, dam, false},
        {"father locked out of inbreeding", locked, dam, false},
    };
    for (const auto& c : cases) {
        const int mating = addMating(c.father, c.mother);
        for (UINT nID : {ID_MATING_POP_FOUNDER_METRICS, ID_MATING_POP_RELATIONSHIP_MATRIX}) {
            std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables<CEnt>(GetMatingEntCmds(), Matings().GetEnt(mating), nID);
            ASSERT_NE(pCmd, nullptr);
            EXPECT_EQ(bool(pCmd->IsEnabled()), c.bEnabled) << c.what << " " << nID;
        }
    }
    EXPECT_FALSE(NewCmdFromTables<CEnt>(GetMatingEntCmds(), Matings().GetSampleEnt(), ID_MATING_POP_FOUNDER_METRICS)
                     ->IsEnabled());

    // The founder metrics of the first mating open its own dialog; Cancel keeps the inputs.
    const int mating = addMating(sire, dam);
    CMessageBoxScript script;
    bool bFounderDlg = false;
    CDialogSteps steps({[&](CWnd& wnd) {
        // The kind of dialog is noted in a flag because the dialog is gone when the flag is
        // checked.
        bFounderDlg = dynamic_cast<CPopFounderMetricsDlg*>(&wnd) != nullptr;
        dynamic_cast<CDialog&>(wnd).EndDialog(IDCANCEL);
    }});
    NewCmdFromTables<CEnt>(GetMatingEntCmds(), Matings().GetEnt(mating), ID_MATING_POP_FOUNDER_METRICS)
        ->ExecuteIfEnabled();
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_TRUE(bFounderDlg);
}

}  // namespace

// The expected offspring of each chosen mating ranked by the chance that it carries an allele:
// greyed without gene rules or a selected mating, the sex choice left out, the rules taken from
// the father, and the Tools and Tag menus carrying the pair's analyses.
TEST_F(MatingWindowTest, GeneProbabilityRanksTheOffspringOfTheChosenMatings)
{
    // Edits an animal through the copy that BeginEditEnt returns. EndEditEnt with TRUE puts the
    // copy in place, and the batch encloses the whole change.
    auto setGenotype = [&](int animal, const char* genotype) {
        CRegDocBatch batch(&doc, 1);
        CEnt* pCopy = Animals().BeginEditEnt(animal);
        pCopy->SetTextFieldVal(a_str_breeddb_othergenotype, genotype);
        Animals().EndEditEnt(pCopy, TRUE);
        batch.End(1, 0, 0);
    };
    const int carrierSire = AddAnimal("Carrier", TRUE);
    // With these genotypes the results are certain. AA with aa gives only Aa, so each pup carries
    // A and the first mating scores 100%. With aa on both sides no pup can carry A, so the other
    // scores 0%.
    setGenotype(sire, "AA");
    setGenotype(carrierSire, "aa");
    setGenotype(dam, "aa");
    auto addMating = [&](int father) {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Matings().NewEnt();
        e->SetRefFieldVal(m_refanimal_father, father);
        e->SetRefFieldVal(m_refanimal_mother, dam);
        const int n = e->GetEntryNo();
        Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    };
    const int sure = addMating(sire);
    const int never = addMating(carrierSire);
    CSelectedRecordView views;  // the matings' view
    views.m_nRegNo = Matings().GetRegNo();
    doc.SetRegViewSource(&views);
    // The command's owner stays the same mating throughout, so a change in the answer comes from
    // the gene rules or from the view's selection.
    auto enabled = [&] {
        return bool(
            NewCmdFromTables<CEnt>(GetMatingEntCmds(), Matings().GetEnt(sure), ID_PAIR_GENE_PROBABILITY)->IsEnabled());
    };

    views.m_nSelected = sure;
    // The current gene rules are shared by the whole program and not held by the document, so they
    // are removed first to make sure that none are loaded.
    DeleteCurrentGeneConfiguration();
    EXPECT_FALSE(enabled());  // no gene rules loaded
    CString error;
    auto set = LoadGeneConfigurationText("[genes G]\nusefor all\ngene A A:50, a:50\n", error);
    ASSERT_TRUE(set) << error;
    SetCurrentGeneConfiguration(std::move(set));
    EXPECT_TRUE(enabled());
    // With the rules now loaded, taking away the selection must be enough to disable the command.
    views.m_nSelected = ENTRY_NONE;
    EXPECT_FALSE(enabled());
    views.m_nSelected = sure;

    // Every mating of the view, allele A present.
    BOOL bSexChoice = TRUE;
    // The flag starts as TRUE and is changed only if the sex control exists, so the check below
    // passes only when the control was found and was disabled.
    CDialogSteps steps({[&](CWnd& d) {
        if (CWnd* pSex = d.GetDlgItem(IDC_GENETIC_ANALYSIS_SEX))
            bSexChoice = pSex->IsWindowEnabled();
        auto* pScope = static_cast<CComboBox*>(d.GetDlgItem(IDC_MULTIPLE_ENTRY_SCOPE));
        ASSERT_NE(pScope, nullptr);
        pScope->SetCurSel(pScope->GetCount() - 1);  // every mating in the database
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    CString report;
    const SPairKindNouns kind{m_refanimal_father, m_refanimal_mother, "~mating~", "~matings~"};
    ASSERT_TRUE(RunPairGeneProbabilityAnalysis(*Matings().GetEnt(sure), kind, report));
    EXPECT_FALSE(bSexChoice);
    // "100.00% " itself ends in "0.00% ", so the mating's name behind the figure is what keeps the
    // second search from hitting the first line.
    const int first = report.Find("100.00% " + Matings().GetEntName(sure));
    const int second = report.Find("0.00% " + Matings().GetEntName(never));
    EXPECT_GE(first, 0) << report.GetString();
    // Being beyond the first hit proves both that the second line was found and that it ranks
    // lower, as a failed search gives -1.
    EXPECT_GT(second, first) << report.GetString();
    EXPECT_GE(report.Find("2 matings"), 0) << report.GetString();

    // The command itself, the dialog and then the report, on a register that keeps hardly any
    // record unpacked, as on a large database.
    Matings().SetResidentLimit(2, 1);
    Matings().TrimResidentEnts(TRUE);
    CString shown;
    {
        // The steps are taken in order, one for each window: the first answers the analysis
        // dialog, the second reads the text of the report and closes it. The text has to be copied
        // there, while the report's window exists.
        CDialogSteps run({[&](CWnd& d) {
                              auto* pScope = static_cast<CComboBox*>(d.GetDlgItem(IDC_MULTIPLE_ENTRY_SCOPE));
                              ASSERT_NE(pScope, nullptr);
                              pScope->SetCurSel(pScope->GetCount() - 1);
                              d.SendMessage(WM_COMMAND, IDOK);
                          },
                          [&](CWnd& d) {
                              shown = dynamic_cast<CTextPrintDlg&>(d).GetText();
                              d.SendMessage(WM_COMMAND, IDOK);
                          }});
        NewCmdFromTables<CEnt>(GetMatingEntCmds(), Matings().GetEnt(sure), ID_PAIR_GENE_PROBABILITY)->Execute();
        // Both windows must have come up. A command that stopped after the first dialog would
        // leave one step undone.
        EXPECT_EQ(run.GetDone(), 2u);
    }
    EXPECT_GE(shown.Find("2 matings"), 0) << shown.GetString();

    // The Tools menu: the litter mates, the register's analyses, the pair's genetics.
    CMatingEntMenuBuilder menus;
    CMenu tools, tag, advanced;
    tools.CreatePopupMenu();
    tag.CreatePopupMenu();
    advanced.CreatePopupMenu();
    menus.FillToolsMenu(*Matings().GetEnt(sure), tools, nullptr);
    ASSERT_EQ(tools.GetMenuItemCount(), 4);
    CString text;
    tools.GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Mendelian Genetics");
    EXPECT_EQ(tools.GetSubMenu(2)->GetMenuItemID(0), UINT(ID_PAIR_GENE_PROBABILITY));
    EXPECT_EQ(tools.GetSubMenu(1)->GetMenuItemCount(), 6);
    // This time the Tag menu gets a second menu for its advanced items, and the pair's ancestors
    // and descendants are expected there.
    menus.FillTagMenu(*Matings().GetEnt(sure), tag, &advanced);
    ASSERT_EQ(advanced.GetMenuItemCount(), 3);
    EXPECT_EQ(advanced.GetMenuItemID(1), UINT(ID_PAIR_TAG_ANCESTORS));
    EXPECT_EQ(advanced.GetMenuItemID(2), UINT(ID_PAIR_TAG_DESCENDANTS));
    // The view is a local of this test while the document belongs to the fixture and outlives it,
    // so the document must let go of the view first.
    doc.SetRegViewSource(nullptr);
    // Removes the shared gene rules so that they do not carry over into tests that run later in
    // the same process.
    DeleteCurrentGeneConfiguration();
}

// The parents' cluster of a saved copy damaged: the pair's gene probability report heads its
// text with the warning that names the damaged animals it read; the sound copy's has none.
TEST_F(MatingWindowTest, GeneProbabilityOfADamagedDatabaseWarnsAndNamesTheParentsItRead)
{
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Matings().NewEnt();
        e->SetRefFieldVal(m_refanimal_father, sire);
        e->SetRefFieldVal(m_refanimal_mother, dam);
        Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
    }
    CString error;
    // The rules are set once and serve both passes below, because they do not belong to the
    // document that is opened.
    auto set = LoadGeneConfigurationText("[genes G]\nusefor all\ngene A A:50, a:50\n", error);
    ASSERT_TRUE(set) << error;
    SetCurrentGeneConfiguration(std::move(set));
    const CString folder = TempFolder("pair-gene-report");
    ASSERT_TRUE(SaveSoundAndDamagedCopies(doc, breg_animals, folder + "/good.pdb", folder + "/damaged.pdb"));
    const SPairKindNouns kind{m_refanimal_father, m_refanimal_mother, "~mating~", "~matings~"};
    // The sound copy runs through the same steps as the damaged one, which shows that the warning
    // comes from the damage and not from the analysis.
    for (const bool bDamaged : {false, true}) {
        SCOPED_TRACE(bDamaged ? "damaged" : "sound");
        CPvDoc back;
        back.SetHost(&host);
        {
            // Any box raised while the file opens is answered with No. The script covers the
            // opening alone and has ended before the analysis starts.
            CMessageBoxScript answers({IDNO});
            ASSERT_TRUE(back.OnOpenDocument(folder + (bDamaged ? "/damaged.pdb" : "/good.pdb")));
        }
        CReg& animals = *back.GetReg(breg_animals);
        CReg& matings = *back.GetReg(breg_matings);
        // Confirms the setup before the report is judged: the sire is unreliable in the damaged
        // copy only, and the mating, entry 0 of its register, can be relied on in both.
        ASSERT_EQ(animals.IsEntUnreliable(sire), bDamaged);
        ASSERT_FALSE(matings.IsEntUnreliable(0));
        CSelectedRecordView view;
        view.m_nRegNo = matings.GetRegNo();
        view.m_nSelected = 0;
        back.SetRegViewSource(&view);
        // The scope is left as the dialog offers it. The database holds a single mating, which the
        // report is expected to count.
        CDialogSteps steps({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); }});
        CString report;
        EXPECT_TRUE(RunPairGeneProbabilityAnalysis(*matings.GetEnt(0), kind, report));
        // The view is declared after the document and so is destroyed before it. Taking it away
        // here keeps the document from holding a pointer to a view that no longer exists.
        back.SetRegViewSource(nullptr);
        EXPECT_NE(report.Find("1 mating"), -1) << report.GetString();
        if (!bDamaged) {
            EXPECT_EQ(report.Find("Warning"), -1) << report.GetString();
            continue;
        }
        // Position 0 means that the warning opens the report. Finding it further down would not
        // do.
        EXPECT_EQ(report.Find("Warning: "), 0) << report.GetString();
        // The warning lists the damaged records behind the register's title, each with entry
        // number and name. The sire and the dam were added first, which makes them 0 and 1.
        EXPECT_NE(report.Find(animals.GetTitle() + ": 0 (Sire), 1 (Dam)"), -1) << report.GetString();
    }
    DeleteCurrentGeneConfiguration();
}

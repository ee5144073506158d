// The animal's Record and Tag menus and the commands that add a related record.
#include "platform/base/MessageBox.h"
#include "platform/window/Menu.h"

#include "resources/animal/ids/AnimalCommands.h"
#include "resources/animal/ids/AnimalGeneticsPage.h"
#include "resources/population/ids/PopulationCommands.h"

#include "records/animal/window/AnimalCmdTable.h"
#include "records/animal/window/AnimalEntCmds.h"
#include "records/animal/window/AnimalGeneticsCmds.h"
#include "records/animal/window/AnimalPopCmds.h"
#include "records/animal/window/AnimalRelatedRecords.h"
#include "records/animal/window/AnimalTradeDlgs.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Makes commands and menus for a family of three and checks which commands are enabled, which
// class stands behind a command id and which items the menus get. Two tests hold NewAnimalEntCmd
// against the menu entries, the command tables and the functions that recognise an id, so these
// have to be changed together. The last one has CAnimalEntRecordMenus fill empty menus and finds
// the submenus by title. Each test builds its own SFamily, so no records are shared between them.
CString ItemText(CMenu& menu, int nPos)
{
    CString text;
    menu.GetMenuString(nPos, text, MF_BYPOSITION);
    return text;
}

// Looks at the top level only and takes the first item with that title. The result is null when no
// title matches, and also when the matching item has no submenu. The submenu belongs to the menu
// passed in and must not be used after it.
CMenu* FindSubmenu(CMenu& menu, LPCTSTR title)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (ItemText(menu, i) == title)
            return menu.GetSubMenu(i);
    return nullptr;
}

// A parent is given as minus its place in the list counted from 1, so the pup's -1 makes "Sire"
// its father. "Dam" is not linked to the pup, which therefore has no mother. The entry numbers
// come in list order: e[0] sire, e[1] pup, e[2] dam.
struct SFamily {
    CAnimalViewDoc doc;
    std::vector<int> e;
    SFamily() { e = AddAnimals(doc, {{"Sire", sex_male}, {"Pup", sex_unknown, -1}, {"Dam", sex_female}}); }
};

TEST(AnimalRelatedRecordsTest, CreateCommandsNeedARealRecordAndMatingsASex)
{
    SFamily f;
    for (UINT id : {ID_ANIMAL_NEW_MATING, ID_ANIMAL_NEW_TRIAL_MATING})
        EXPECT_FALSE(CAnimalEntCreateRecordCmd(&f.doc.Ent(f.e[1]), id).IsEnabled()) << id;
    // The same pup is accepted for the other five kinds, so it is the unknown sex that rules out
    // the matings above.
    for (UINT id : {ID_ANIMAL_NEW_VACCINATION, ID_ANIMAL_NEW_VETREC, ID_ANIMAL_NEW_APPT, ID_ANIMAL_NEW_ACCT,
                    ID_ANIMAL_NEW_SHOWING})
        EXPECT_TRUE(CAnimalEntCreateRecordCmd(&f.doc.Ent(f.e[1]), id).IsEnabled()) << id;
    EXPECT_TRUE(CAnimalEntCreateRecordCmd(&f.doc.Ent(f.e[0]), ID_ANIMAL_NEW_MATING).IsEnabled());
    auto* pSample = static_cast<CAnimalEnt*>(f.doc.Animals().GetSampleEnt());
    // A register may have no prototype record; the check is then left out.
    if (pSample) {
        // An appointment was allowed for the pup, so the refusal here is due to the prototype
        // record.
        EXPECT_FALSE(CAnimalEntCreateRecordCmd(pSample, ID_ANIMAL_NEW_APPT).IsEnabled());
    }
    // A kind without its record window (the program installs every one at start) adds nothing
    // and tells of no missing feature.
    CMessageBoxScript script;
    // This command is enabled, as checked above, so the silence comes from Execute itself.
    CAnimalEntCreateRecordCmd(&f.doc.Ent(f.e[0]), ID_ANIMAL_NEW_MATING).Execute();
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_EQ(CAnimalEntCreateRecordCmd(&f.doc.Ent(f.e[0]), ID_ANIMAL_NEW_VETREC).GetStatusText(),
              "Add a vet record for this animal");
}

TEST(AnimalRelatedRecordsTest, EveryMenuCommandHasItsCommandObject)
{
    SFamily f;
    CAnimalEnt& pup = f.doc.Ent(f.e[1]);
    // The cast gives null for a missing command as well as for one of another class, so one check
    // covers both. The temporary owner lives until the comparison is done.
    EXPECT_NE(dynamic_cast<CAnimalEntCreateRecordCmd*>(NewAnimalEntCmd(&pup, ID_ANIMAL_NEW_VETREC).get()), nullptr);
    EXPECT_NE(dynamic_cast<CAnimalEntRefShortcutCmd*>(NewAnimalEntCmd(&pup, 35318).get()), nullptr);
    EXPECT_NE(dynamic_cast<CAnimalEntTagRelativesCmd*>(NewAnimalEntCmd(&pup, 35261).get()), nullptr);
    for (const CEntMenuEntry& entry : GetSubsetMenuEntries(TRUE)) {
        // Entries with id 0 have no command behind them.
        if (entry.nID) {
            EXPECT_NE(dynamic_cast<CAnimalSubsetCmd*>(NewAnimalEntCmd(&pup, entry.nID).get()), nullptr) << entry.nID;
        }
    }
    // An unknown id gives null, not a disabled command, so a caller has to test for it.
    EXPECT_EQ(NewAnimalEntCmd(&pup, 1), nullptr);
}

// The tables hold every command the kind knows, each once, and a row builds the command class
// of its id: a missing or doubled row, or a row with the wrong class, shows here.
TEST(AnimalRelatedRecordsTest, TheCommandTablesCarryEveryCommandOfTheKindOnce)
{
    SFamily f;
    CAnimalEnt& pup = f.doc.Ent(f.e[1]);
    std::set<UINT> rows;
    for (CCmdTable<CEnt> table : GetAnimalEntCmds())
        for (const SCmdRow<CEnt>& row : table)
            EXPECT_TRUE(rows.insert(row.nID).second) << row.nID << " has two rows";
    // Goes through all 3000 ids from 33000 to 35999, including those without a command. A command
    // with an id beyond these bounds is covered only once they are moved.
    for (UINT id = 33000; id < 36000; ++id) {
        const std::unique_ptr<CCmdBase> pCmd = NewAnimalEntCmd(&pup, id);
        // The result is a position, so 0 is a hit and only a negative value means not found.
        const BOOL bSubset = FindSubsetCommand(id) >= 0;
        const BOOL bShortcut = FindRefShortcut(id) != nullptr;
        const BOOL bCreate = CAnimalEntCreateRecordCmd::IsCreateCommand(id);
        const BOOL bRelatives = id == ID_ANIMAL_TAG_ANCESTORS || id == ID_ANIMAL_TAG_DESCENDANTS_GENS;
        const BOOL bGenetics = id == ID_ANIMAL_COVARIANCE_RELATIVES || id == ID_ANIMAL_COVARIANCE_TRAITS ||
                               id == ID_ANIMAL_GENE_FREQ_ANALYSIS || id == ID_ANIMAL_GENE_PROB_ANALYSIS;
        // Takes the population ids as one unbroken run: whatever id lies between the first and the
        // last must be a population command.
        const BOOL bPopulation = id >= ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING && id <= ID_POP_ANIMAL_RELATIONSHIP_MATRIX;
        const BOOL bTrade = id == ID_ANIMAL_RECORD_PURCHASE || id == ID_ANIMAL_RECORD_SALE;
        // Works in both directions: a row without a known kind fails, and so does a known command
        // without a row. A new kind of command needs its own flag here.
        EXPECT_EQ(rows.count(id) != 0,
                  bSubset || bShortcut || bCreate || bRelatives || bGenetics || bPopulation || bTrade)
            << id;
        // From here each class is compared with its flag for every id, so a class turning up under
        // a foreign id fails too.
        EXPECT_EQ(dynamic_cast<CAnimalEntPopCmd*>(pCmd.get()) != nullptr, bool(bPopulation)) << id;
        EXPECT_EQ(dynamic_cast<CAnimalEntGeneticAnalysisCmd*>(pCmd.get()) != nullptr, bool(bGenetics)) << id;
        EXPECT_EQ(pCmd != nullptr, rows.count(id) != 0) << id;
        EXPECT_EQ(dynamic_cast<CAnimalSubsetCmd*>(pCmd.get()) != nullptr, bool(bSubset)) << id;
        // Purchase and sale share bTrade above but have a class each, so they are compared by id.
        EXPECT_EQ(dynamic_cast<CAnimalEntBuyCmd*>(pCmd.get()) != nullptr, id == ID_ANIMAL_RECORD_PURCHASE) << id;
        EXPECT_EQ(dynamic_cast<CAnimalEntSellCmd*>(pCmd.get()) != nullptr, id == ID_ANIMAL_RECORD_SALE) << id;
        EXPECT_EQ(dynamic_cast<CAnimalEntRefShortcutCmd*>(pCmd.get()) != nullptr, bool(bShortcut)) << id;
        EXPECT_EQ(dynamic_cast<CAnimalEntCreateRecordCmd*>(pCmd.get()) != nullptr, bool(bCreate)) << id;
        EXPECT_EQ(dynamic_cast<CAnimalEntTagRelativesCmd*>(pCmd.get()) != nullptr, bool(bRelatives)) << id;
    }
}

TEST(AnimalRelatedRecordsTest, TheRecordMenuListsOnlyTheLinksThatAreSet)
{
    SFamily f;
    for (int simplified : {0, 1}) {
        CScopedPref pref("UseSimplifiedAnimalEntSheet", simplified);
        // New menus for each turn; reused ones would add up, giving 4 and then 12 data entry
        // items.
        CMenu record, dataEntry;
        record.CreatePopupMenu();
        dataEntry.CreatePopupMenu();
        CAnimalEntRecordMenus menus;
        menus.FillRecordMenu(f.doc.Ent(f.e[1]), record, &dataEntry);
        // Quick entry always; advanced entry only while the simplified sheet is in use.
        EXPECT_EQ(dataEntry.GetMenuItemCount(), simplified ? 8 : 4);
        for (LPCTSTR title :
             {"Father", "Mother", "Breeder", "Owner", "Associated Records", "Add Associated Record", "Linked Records"})
            EXPECT_NE(FindSubmenu(record, title), nullptr) << title;
        CMenu* pAdd = FindSubmenu(record, "Add Associated Record");
        // The two matings and the five other kinds of the first test make seven, with a mating
        // first and the showing last.
        ASSERT_EQ(pAdd->GetMenuItemCount(), 7);
        EXPECT_EQ(pAdd->GetMenuItemID(0), ID_ANIMAL_NEW_MATING);
        EXPECT_EQ(pAdd->GetMenuItemID(6), ID_ANIMAL_NEW_SHOWING);
        // The pup has a father only: one linked record, no father's breeder or owner, no mother.
        CMenu* pLinked = FindSubmenu(record, "Linked Records");
        ASSERT_NE(pLinked, nullptr);
        EXPECT_EQ(pLinked->GetMenuItemCount(), 1) << simplified;
    }
    CMenu tag, sub;
    tag.CreatePopupMenu();
    sub.CreatePopupMenu();
    CAnimalEntRecordMenus menus;
    menus.FillTagMenu(f.doc.Ent(f.e[1]), tag, &sub);
    EXPECT_NE(FindSubmenu(tag, "Tag Associated Records"), nullptr);
    // Positions count from 0, so the two titles checked next are the second and third items.
    ASSERT_EQ(sub.GetMenuItemCount(), 3);
    EXPECT_EQ(ItemText(sub, 1), "Tag Ancestors...");
    EXPECT_EQ(ItemText(sub, 2), "Tag Descendants...");
}

}  // namespace

// The animal kind's record commands and menus, driven as the record view drives them: enabled
// state, then Execute, with the questions answered by script.
#include "platform/base/MessageBox.h"

#include "resources/animal/ids/AnimalCommands.h"

#include "database/RegIndex.h"
#include "registers/window/EntCmdRouting.h"

#include "records/animal/window/AnimalCmdTable.h"
#include "records/animal/window/AnimalEntCmds.h"
#include "records/animal/window/AnimalEntMenus.h"
#include "records/animal/window/AnimalKindWindows.h"
#include "records/animal/window/AnimalRelatedRecords.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Builds commands for a record and a command number, asks whether they are enabled, runs them and
// checks the effect on the document. Searches fill the "subset" index and are shown through the
// view document, which records the requests in m_shown. Commands that need a dialog reach it
// through CAnimalCmdHooks, so the tests put lambdas there and restore the hooks afterwards. The
// menu test checks that the same command numbers sit in the right submenus and are bound to the
// right animal.
struct SFamily {
    CAnimalViewDoc doc;
    std::vector<int> e;
    SFamily()
    {
        e = AddAnimals(doc, {{"Sire", sex_male},
                             {"Dam", sex_female},
                             {"Ann", sex_female, -1, -2, 2021, 4, 1},
                             {"Bob", sex_male, -1, -2, 2021, 4, 1},
                             {"Cal", sex_male, -1, -2, 2022, 5, 2},
                             {"Stud", sex_male}});
    }
    // Takes a position in the list above, not an entry number: 2 is Ann and 5 is Stud.
    CAnimalEnt& Ent(int i) { return doc.Ent(e[size_t(i)]); }
};

// Hooks installed for one test and taken away again.
struct CScopedHooks {
    // Copies the whole set of hooks, so a test may replace or clear any of them. It has to be
    // declared before the first change.
    CScopedHooks() : m_saved(CAnimalCmdHooks::Get()) {}
    ~CScopedHooks() { CAnimalCmdHooks::Get() = m_saved; }
    CAnimalCmdHooks m_saved;
};

TEST(AnimalEntCmdsTest, SubsetSearchShowsTheResultsAndTagTagsThem)
{
    SFamily f;
    CAnimalSubsetCmd search(&f.Ent(2), ID_ANIMAL_SEARCH_FULLSIBS);
    ASSERT_TRUE(search.IsEnabled());
    // Cal has the same parents as Ann and Bob but was born in 2022 instead of 2021, so he has no
    // litter mates to search for.
    EXPECT_FALSE(CAnimalSubsetCmd(&f.Ent(4), ID_ANIMAL_SEARCH_LITTERSIBS).IsEnabled());
    // Stud has no offspring, and a search that could find nothing is not offered.
    EXPECT_FALSE(CAnimalSubsetCmd(&f.Ent(5), ID_ANIMAL_SEARCH_DESCENDANTS).IsEnabled());
    search.Execute();
    const CRegIndex* pSubset = f.doc.Animals().FindIndex("subset");
    // The count of 3 is Ann, Bob and Cal: the animal searched from is part of her own full sibs
    // result.
    ASSERT_EQ(pSubset->GetCount(), 3);
    EXPECT_EQ(pSubset->m_strDescription, CString("Search Results - Full sibs of Ann"));
    EXPECT_NE(pSubset->m_columns.FindField(a_date_birth), -1);
    ASSERT_EQ(f.doc.m_shown.size(), 1u);
    EXPECT_EQ(f.doc.m_shown[0].m_strIndex, CString("subset"));

    // Yes lets the tags be set and OK closes the report, which is why the number is looked for in
    // the second box.
    CMessageBoxScript script({IDYES, IDOK});
    CAnimalSubsetCmd tag(&f.Ent(0), ID_ANIMAL_TAG_DESCENDANTS);
    ASSERT_TRUE(tag.IsEnabled());
    EXPECT_TRUE(tag.ExecuteIfEnabled());
    EXPECT_EQ(f.doc.Animals().CountTagged(f.doc.Animals().m_dwActiveTags), 3);
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[1].text.Find("3"), -1);
}

TEST(AnimalEntCmdsTest, ShortcutsSetDetailsAndGoTo)
{
    CScopedHooks hooks;
    SFamily f;
    CAnimalEnt* pAnn = &f.Ent(2);
    CAnimalCmdHooks::Get().pickRecord = nullptr;
    // Setting a link needs a way to choose the record, so without the hook the command is
    // disabled.
    EXPECT_FALSE(CAnimalEntRefShortcutCmd(pAnn, ID_ANIMAL_FATHER_SET).IsEnabled());
    // Picking Stud as Ann's father.
    int offered = -2;
    CString index;
    // Takes the place of the choice dialog. It notes the current link and the list it was offered,
    // writes its choice to the last argument, and returns TRUE to accept it.
    CAnimalCmdHooks::Get().pickRecord = [&](CReg&, const SRefShortcut& s, int current, const CDWordArray&,
                                            int& chosen) {
        offered = current;
        index = s.pszIndex;
        chosen = f.e[5];
        return TRUE;
    };
    CAnimalEntRefShortcutCmd set(pAnn, ID_ANIMAL_FATHER_SET);
    ASSERT_TRUE(set.IsEnabled());
    set.Execute();
    EXPECT_EQ(offered, f.e[0]);
    EXPECT_EQ(index, CString("d-a-male-byname"));
    EXPECT_EQ(f.doc.State().GetSire(f.e[2]), f.e[5]);
    // The change runs as a batch on the document. It must be closed when Execute returns, or later
    // changes would fall into it.
    EXPECT_FALSE(f.doc.IsChangesInProgress());

    // Cancel in the choice leaves the link and rolls the batch back.
    CAnimalCmdHooks::Get().pickRecord = [](CReg&, const SRefShortcut&, int, const CDWordArray&, int&) { return FALSE; };
    CAnimalEntRefShortcutCmd(&f.Ent(2), ID_ANIMAL_FATHER_SET).Execute();
    EXPECT_EQ(f.doc.State().GetSire(f.e[2]), f.e[5]);
    EXPECT_FALSE(f.doc.IsChangesInProgress());

    // Details open the father's sheet titled after the relation.
    CString title;
    CReg::EntSheetRunner saved = CReg::SheetRunner();
    // The sheet runner is shared and is not covered by CScopedHooks, so it is saved here and put
    // back by hand right after the command. This one edits the record and reports the change with
    // IDOK, as a user would.
    CReg::SheetRunner() = [&](CEnt* pEnt, BOOL, DWORD, const CString& t, LPARAM, BOOL, BOOL* pModified) {
        title = t;
        pEnt->SetTextFieldVal(a_str_tattoo, "T1");
        *pModified = TRUE;
        return IDOK;
    };
    CAnimalEntRefShortcutCmd details(&f.Ent(2), ID_ANIMAL_FATHER_DETAILS);
    ASSERT_TRUE(details.IsEnabled());
    details.Execute();
    CReg::SheetRunner() = saved;
    // The record dialog title-cases its subtitle.
    EXPECT_NE(title.Find("Father Of Ann"), -1) << title;
    // Ann's father is Stud since the first step, so the tattoo must arrive in his record and not
    // in Sire's.
    EXPECT_EQ(f.Ent(5).GetTextOrDefault(a_str_tattoo, ""), CString("T1"));

    // Go to shows the mother; without a mother it is not offered.
    CAnimalEntRefShortcutCmd gotoMother(&f.Ent(2), ID_ANIMAL_MOTHER_GOTO);
    ASSERT_TRUE(gotoMother.IsEnabled());
    gotoMother.Execute();
    ASSERT_EQ(f.doc.m_shown.size(), 1u);
    EXPECT_EQ(f.doc.m_shown[0].m_nEntry, f.e[1]);
    EXPECT_FALSE(CAnimalEntRefShortcutCmd(&f.Ent(5), ID_ANIMAL_MOTHER_GOTO).IsEnabled());
    // The contact shortcuts need a contacts register, here the tests' own kind.
    EXPECT_TRUE(CAnimalEntRefShortcutCmd(&f.Ent(2), ID_ANIMAL_BREEDER_SET).IsEnabled());
    // Ann has no breeder, so one can be set but there is no record to go to.
    EXPECT_FALSE(CAnimalEntRefShortcutCmd(&f.Ent(2), ID_ANIMAL_BREEDER_GOTO).IsEnabled());
}

TEST(AnimalEntCmdsTest, SetParentLeavesOutTheAnimalAndItsDescendantsAndRefusesALoop)
{
    CScopedHooks hooks;
    CAnimalViewDoc doc;
    // Sire x Dam give Ann; Stud x Ann give Gus; Gus x Ann give Hal, reached twice from Ann.
    const std::vector<int> e = AddAnimals(doc, {{"Sire", sex_male},
                                                {"Dam", sex_female},
                                                {"Ann", sex_female, -1, -2},
                                                {"Stud", sex_male},
                                                {"Gus", sex_male, -4, -3},
                                                {"Hal", sex_male, -5, -3}});
    const int ann = e[2];
    std::vector<int> leftOut;
    int pick = ENTRY_NONE;
    // Hands back the prepared pick even when it is on the list of excluded records. This gets past
    // the filter of the choice, so the command's own loop check is put to the test.
    CAnimalCmdHooks::Get().pickRecord = [&](CReg&, const SRefShortcut&, int, const CDWordArray& excluded, int& chosen) {
        leftOut.clear();
        for (INT_PTR i = 0; i < excluded.GetSize(); ++i)
            leftOut.push_back(int(excluded[i]));
        // The order of the excluded records does not matter, so they are sorted. Duplicates are
        // kept, so Hal appearing twice would fail the comparison.
        std::sort(leftOut.begin(), leftOut.end());
        chosen = pick;
        return TRUE;
    };
    struct {
        const char* what;
        UINT nID;
        int chosen;
        bool refused;
    } cases[] = {
        {"herself as mother", ID_ANIMAL_MOTHER_SET, ann, true},
        {"her son as father", ID_ANIMAL_FATHER_SET, e[4], true},
        {"her grandson as father", ID_ANIMAL_FATHER_SET, e[5], true},
        {"an unrelated male as father", ID_ANIMAL_FATHER_SET, e[3], false},
    };
    // The refused cases come first and must change nothing. The last one replaces Sire with Stud.
    for (const auto& c : cases) {
        const int sireBefore = doc.State().GetSire(ann), damBefore = doc.State().GetDam(ann);
        pick = c.chosen;
        // Fresh for each case, so the number of boxes belongs to this attempt alone.
        CMessageBoxScript script;
        CAnimalEntRefShortcutCmd(&doc.Ent(ann), c.nID).Execute();
        // Ann, Gus and Hal are left out whether a father or a mother is being chosen, although Ann
        // could not be a father anyway.
        EXPECT_EQ(leftOut, (std::vector<int>{e[2], e[4], e[5]})) << c.what;
        // A refusal must close the batch too, not only a successful change.
        EXPECT_FALSE(doc.IsChangesInProgress()) << c.what;
        if (c.refused) {
            ASSERT_EQ(script.GetAsked().size(), 1u) << c.what;
            EXPECT_NE(script.GetAsked()[0].text.Find("loop"), -1) << script.GetAsked()[0].text;
            EXPECT_EQ(doc.State().GetSire(ann), sireBefore) << c.what;
            EXPECT_EQ(doc.State().GetDam(ann), damBefore) << c.what;
        } else {
            EXPECT_TRUE(script.GetAsked().empty()) << c.what;
            // Stud is the father of Ann's son Gus but no descendant of hers, so taking him as her
            // father makes no loop.
            EXPECT_EQ(doc.State().GetSire(ann), c.chosen) << c.what;
        }
    }
}

TEST(AnimalEntCmdsTest, TagRelativesNeedsASelectionAndTheDialog)
{
    CScopedHooks hooks;
    SFamily f;
    int runs = 0;
    BOOL bAncestors = FALSE;
    CAnimalCmdHooks::Get().tagRelativesDialog = [&](CAnimalEnt&, BOOL b) {
        ++runs;
        bAncestors = b;
    };
    CAnimalEntTagRelativesCmd tag(&f.Ent(2), ID_ANIMAL_TAG_ANCESTORS);
    // The command was made for Ann, but it also needs an animal selected in the view, and none is
    // yet.
    EXPECT_FALSE(tag.IsEnabled());
    f.doc.m_nSelected = f.e[2];
    EXPECT_TRUE(tag.ExecuteIfEnabled());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(bAncestors);
    EXPECT_TRUE(NewAnimalEntCmd(&f.Ent(2), ID_ANIMAL_TAG_DESCENDANTS_GENS) != nullptr);
    // A number that belongs to no animal command gives null instead of a command object.
    EXPECT_TRUE(NewAnimalEntCmd(&f.Ent(2), 40000) == nullptr);
    CAnimalCmdHooks::Get().tagRelativesDialog = nullptr;
    // The same command object turns disabled once the hook is gone, so the hook is looked up at
    // each call and not kept from construction.
    EXPECT_FALSE(tag.IsEnabled());
}

TEST(AnimalEntMenusTest, RelationSubmenusAndShortcutMenus)
{
    SFamily f;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The record popup of an animal takes the kind's builder.
    RegisterEntKindWindows(GetAnimalKindWindows());
    const std::unique_ptr<CEntMenuBuilder> pPopup = NewEntMenuBuilder(&GetAnimalEntConfig());
    // Throws when the builder is not the animal kind's own, which is what would happen without the
    // registration above.
    auto& builder = dynamic_cast<CAnimalEntMenuBuilder&>(*pPopup);
    builder.AddRelationMenus(f.Ent(2), menu);
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    CString text;
    const char* const titles[] = {"Associated Records", "Add Associated Record", "Tag Associated Records",
                                  "Linked Records"};
    for (UINT i = 0; i < 4; ++i) {
        menu.GetMenuString(i, text, MF_BYPOSITION);
        EXPECT_EQ(text, CString(titles[i]));
    }
    CMenu* pSearches = menu.GetSubMenu(0);
    ASSERT_TRUE(pSearches);
    // Fourteen items have positions 0 to 13, so the two checks below look at the first and the
    // last.
    ASSERT_EQ(pSearches->GetMenuItemCount(), 14);
    EXPECT_EQ(pSearches->GetMenuItemID(0), UINT(ID_ANIMAL_SEARCH_DESCENDANTS));
    EXPECT_EQ(pSearches->GetMenuItemID(13), UINT(ID_ANIMAL_SEARCH_SHOWINGS));
    EXPECT_EQ(menu.GetSubMenu(2)->GetMenuItemID(2), UINT(ID_ANIMAL_TAG_FATHERSIBS));
    // A binding is found by submenu handle and command number together. It carries the entry that
    // the command is to act on, here Ann.
    const CEntMenuBinding* pBound = builder.FindBinding(pSearches->m_hMenu, ID_ANIMAL_SEARCH_FULLSIBS);
    ASSERT_TRUE(pBound);
    EXPECT_EQ(pBound->nEntry, f.e[2]);

    CMenu record;
    record.CreatePopupMenu();
    // These menus are built without any animal; they hold the command numbers alone.
    AppendRefShortcutMenus(record);
    ASSERT_EQ(record.GetMenuItemCount(), 4);
    record.GetSubMenu(3)->GetMenuString(2, text, MF_BYPOSITION);
    // The tab separates the item's text from its shortcut key, which Windows draws in a column of
    // its own.
    EXPECT_EQ(text, CString("Go To...\tShift+F5"));
    EXPECT_EQ(record.GetSubMenu(1)->GetMenuItemID(1), UINT(ID_ANIMAL_MOTHER_DETAILS));
}

}  // namespace

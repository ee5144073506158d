// Records related to an animal: its subsets (descendants, siblings), the shortcuts to its
// parents, breeder and owner, tagging ancestors and descendants, the descendant walks and the
// breedings list.
#include "platform/base/MessageBox.h"

#include "foundation/ProgressDisplay.h"
#include "foundation/UserFeedback.h"

#include "database/EntMatchData.h"
#include "database/RegIndex.h"

#include "records/animal/AnimalCommands.h"
#include "records/animal/Breedings.h"
#include "records/animal/Descendants.h"
#include "records/animal/TagRelatives.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Sire and Dam with three young born on two dates, Half by another dam, Lone without parents.
struct SFamily {
    CAnimalTestDoc doc;
    // Entry numbers in the order of the list below, so e[0] is Sire and e[7] is Lone.
    std::vector<int> e;
    SFamily()
    {
        // Father comes before mother in each row: -1, -2 means Sire and Dam, and -1, -3 means Sire
        // and Other.
        e = AddAnimals(doc, {{"Sire", sex_male},
                             {"Dam", sex_female},
                             {"Other", sex_female},
                             {"Ann", sex_female, -1, -2, 2021, 4, 1},
                             {"Bob", sex_male, -1, -2, 2021, 4, 1},
                             {"Cal", sex_male, -1, -2, 2022, 5, 2},
                             {"Half", sex_male, -1, -3, 2021, 4, 1},
                             {"Lone", sex_unknown}});
    }
    // Takes a position in the list, not an entry number.
    CAnimalEnt& Ent(int i) { return doc.Ent(e[size_t(i)]); }
};

// Returns the sorted entry numbers of a subset. GetRelatedSubset supplies both an index to walk
// and the conditions to test, and a record counts only if it is in the index and matches. The
// result {-1} means the subset is not offered for this animal, which differs from an empty one.
std::vector<int> Matching(CAnimalEnt& ent, int subset, CString* pTitle = nullptr)
{
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    std::vector<int> out;
    if (!ent.GetRelatedSubset(subset, search, pIndex, pTitle))
        return {-1};
    for (int i = 0; i < pIndex->GetCount(); ++i)
        if (ent.GetReg()->GetEnt(pIndex->GetEntryAt(i))->Matches(search))
            out.push_back(pIndex->GetEntryAt(i));
    // The index has an order of its own; sorting by entry number lets the tests compare with plain
    // lists.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SubsetsTest, DescendantsAndSiblingsWithTheirIndexesTitlesAndColumns)
{
    SFamily f;
    using A = CAnimalEnt;
    CString title;
    EXPECT_EQ(Matching(f.Ent(0), A::subset_descendants, &title), (std::vector<int>{f.e[3], f.e[4], f.e[5], f.e[6]}));
    EXPECT_EQ(title, CString("Direct descendants of Sire"));
    EXPECT_EQ(Matching(f.Ent(1), A::subset_descendants), (std::vector<int>{f.e[3], f.e[4], f.e[5]}));
    // A sibling subset contains the animal it was asked for: Ann, e[3], is among her own siblings.
    EXPECT_EQ(Matching(f.Ent(3), A::subset_fathersibs), (std::vector<int>{f.e[3], f.e[4], f.e[5], f.e[6]}));
    EXPECT_EQ(Matching(f.Ent(3), A::subset_mothersibs), (std::vector<int>{f.e[3], f.e[4], f.e[5]}));
    EXPECT_EQ(Matching(f.Ent(3), A::subset_fullsibs, &title), (std::vector<int>{f.e[3], f.e[4], f.e[5]}));
    EXPECT_EQ(title, CString("Full sibs of Ann"));
    // Litter mates share both parents and the birth date. Cal was born a year later, and Half has
    // the right date but another dam.
    EXPECT_EQ(Matching(f.Ent(3), A::subset_littersibs), (std::vector<int>{f.e[3], f.e[4]}));
    // No sex, no parents: only the subsets that need neither are there (and the other kinds'
    // registers do not exist here).
    for (int s = 0; s < A::nSubsets; ++s)
        EXPECT_EQ(Matching(f.Ent(7), s), std::vector<int>{-1}) << s;

    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    ASSERT_TRUE(f.Ent(1).GetRelatedSubset(A::subset_descendants, search, pIndex, nullptr));
    // For a female the descendants are walked through the index by mother.
    EXPECT_EQ(pIndex->GetName(), CString("s-a-all-bymother"));
    CRegIndexColItemArray columns;
    f.Ent(1).GetSubsetColumns(columns, A::subset_descendants);
    ASSERT_EQ(columns.GetSize(), 2);
    // The first column is the other parent: the father in a dam's list, the mother in a sire's.
    EXPECT_EQ(columns[0].m_field, a_refanimal_father);
    EXPECT_EQ(columns[1].m_field, a_date_birth);
    f.Ent(0).GetSubsetColumns(columns, A::subset_descendants);
    EXPECT_EQ(columns[0].m_field, a_refanimal_mother);
    // The array still holds the columns of the call before; for an animal of unknown sex it is
    // emptied, not left as it was.
    f.Ent(7).GetSubsetColumns(columns, A::subset_descendants);
    EXPECT_EQ(columns.GetSize(), 0);
}

TEST(SubsetsTest, CommandsNeedAnotherMatchingRecord)
{
    SFamily f;
    using A = CAnimalEnt;
    // Subsets include the animal itself, so one match is not enough: here Bob and Cal are the
    // others.
    EXPECT_TRUE(HasRelatedRecords(f.Ent(3), A::subset_fullsibs));
    EXPECT_TRUE(HasRelatedRecords(f.Ent(3), A::subset_littersibs));
    // Cal has full siblings but no litter mate; Half has no full sibling.
    EXPECT_FALSE(HasRelatedRecords(f.Ent(5), A::subset_littersibs));
    EXPECT_FALSE(HasRelatedRecords(f.Ent(6), A::subset_fullsibs));
    EXPECT_TRUE(HasRelatedRecords(f.Ent(6), A::subset_fathersibs));
    // Half is the only child of Other, so his siblings by the mother are just himself.
    EXPECT_FALSE(HasRelatedRecords(f.Ent(6), A::subset_mothersibs));
    EXPECT_FALSE(HasRelatedRecords(f.Ent(2), A::subset_littersibs));
    BOOL bTag = FALSE;
    // The command number decides two things: which subset is meant, and, through the flag, whether
    // its records are to be tagged. The second lookup must write FALSE over the TRUE of the first.
    EXPECT_EQ(FindSubsetCommand(35028, &bTag), int(A::subset_littersibs));
    EXPECT_TRUE(bTag);
    EXPECT_EQ(FindSubsetCommand(33001, &bTag), int(A::subset_appts));
    EXPECT_FALSE(bTag);
}

TEST(ShortcutsTest, EnabledByTheLinkAndStoringSaysWhenTheAnimalLeavesTheList)
{
    CAnimalViewDoc doc;
    const auto e = AddAnimals(doc, {{"Sire", sex_male}, {"Pup", sex_male, -1}});
    const SRefShortcut* set = FindRefShortcut(35318);
    const SRefShortcut* details = FindRefShortcut(35319);
    const SRefShortcut* gotoMother = FindRefShortcut(35323);
    ASSERT_TRUE(set && details && gotoMother);
    EXPECT_STREQ(set->pszIndex, "d-a-male-byname");
    EXPECT_EQ(FindRefShortcut(35324)->pszAltIndex, CString("d-c-breeders"));
    EXPECT_EQ(FindRefShortcut(35327)->pszAltIndex, CString(""));
    EXPECT_EQ(FindRefShortcut(35300), nullptr);
    CAnimalEnt& pup = doc.Ent(e[1]);
    // Setting a sire needs no existing link, and the sire's details are available because Pup has
    // one. Going to the mother is off, as he has none.
    EXPECT_TRUE(IsRefShortcutEnabled(pup, *set));
    EXPECT_TRUE(IsRefShortcutEnabled(pup, *details));
    EXPECT_FALSE(IsRefShortcutEnabled(pup, *gotoMother));
    // The register's sample record cannot be given a parent, although the same shortcut is enabled
    // for Pup.
    EXPECT_FALSE(IsRefShortcutEnabled(*static_cast<CAnimalEnt*>(doc.Animals().GetSampleEnt()), *set));

    // The list shows the males: Pup stays in it as long as he is male.
    doc.m_strIndex = "d-a-male-byname";
    {
        // No answers are scripted, because a record that still belongs to the list must not bring
        // up a message.
        CMessageBoxScript script;
        CRegDocBatch batch(&doc);
        StoreAnimalLink(doc.Animals(), e[1], a_refanimal_father, ENTRY_NONE);
        batch.End(1, 0, 1);
        EXPECT_TRUE(CheckChangedRecordShown(doc.Animals(), e[1]));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    EXPECT_EQ(doc.State().GetSire(e[1]), ENTRY_NONE);
    EXPECT_FALSE(doc.Ent(e[1]).IsFieldEmpty(g_date_updated));
    // Without the male flag Pup drops out of the index the document shows, so the same check now
    // returns FALSE after a single message.
    EditAnimal(doc, e[1], [](CEnt& ent) { ent.SetBOOLFieldVal(a_flag_male, FALSE); });
    CMessageBoxScript script({IDOK});
    EXPECT_FALSE(CheckChangedRecordShown(doc.Animals(), e[1]));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    // The text names the index by its title, not by the internal name set in m_strIndex.
    EXPECT_NE(script.GetAsked()[0].text.Find("no longer meets the match conditions for the current index('fathers')"),
              -1);
}

TEST(DescendantsTest, WalksStopAtUnknownSexAndCountEveryLine)
{
    CAnimalTestDoc doc;
    // A male founder; two children by one dam; a grandchild of both (an inbred line); a child of
    // unknown sex whose own child is not reached.
    const auto e = AddAnimals(doc, {{"F", sex_male},
                                    {"D", sex_female},
                                    {"S", sex_male, -1, -2},
                                    {"T", sex_female, -1, -2},
                                    {"G", sex_female, -3, -4},
                                    {"U", sex_unknown, -1},
                                    {"V", sex_male, ENTRY_NONE, ENTRY_NONE}});
    // U has a child, but U's sex is unknown, so the walk does not go on to V.
    EditAnimal(doc, e[6], [&](CEnt& ent) { ent.SetRefFieldVal(a_refanimal_father, e[5]); });
    CRegMap tags;
    // One generation deep: S, T and U.
    CollectDescendantsIntoMap(doc.Animals(), e[0], 0, 1, tags);
    EXPECT_EQ(tags.GetCount(), 3);
    // The map is added to, not cleared: ten generations deep, G joins the three already there. The
    // founder himself is not set.
    CollectDescendantsIntoMap(doc.Animals(), e[0], 0, 10, tags);
    EXPECT_EQ(tags.GetCount(), 4);
    EXPECT_TRUE(tags.IsSet(e[4]));
    EXPECT_FALSE(tags.IsSet(e[6]));
    EXPECT_FALSE(tags.IsSet(e[0]));

    CDescendentList list;
    CollectDescendantsWithCounts(doc.Animals(), e[0], 1, 10, list);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetAt(0).m_nEntry, e[2]);
    // G comes directly after S and before T, so a child is listed before the walk returns to its
    // parent's siblings.
    EXPECT_EQ(list.GetAt(1).m_nEntry, e[4]);
    const CDescendent& g = *list.Find(e[4]);
    // G is reached twice, through S and through T, both times in generation 2. She has one item in
    // the list, and its counts record both lines.
    EXPECT_EQ(g.m_nTotal, 2);
    EXPECT_EQ(g.m_nLowestGeneration, 2);
    EXPECT_EQ(g.m_counts[2], 2);

    // A long inbred line: every generation the two children of the pair before mate again.
    CAnimalTestDoc deep(false);
    std::vector<SAnimal> line{{"M0", sex_male}, {"F0", sex_female}};
    for (int g2 = 1; g2 <= 60; ++g2) {
        // The last two animals of the list are the pair to mate. With two in it, the father is -1
        // (M0) and the mother -2 (F0); with four, they are -3 (M1) and -4 (F1).
        const int father = -int(line.size() - 1), mother = -int(line.size());
        line.push_back({"", sex_male, father, mother});
        line.back().name.Format("M%d", g2);
        line.push_back({"", sex_female, father, mother});
        line.back().name.Format("F%d", g2);
    }
    const auto d = AddAnimals(deep, line);
    CRegMap all;
    CollectDescendantsIntoMap(deep.Animals(), d[0], 0, 100, all);
    // Two animals in each of 60 generations; F0 is no descendant of M0. Since the number of lines
    // doubles with each generation, the walk cannot afford to follow every one to its end.
    EXPECT_EQ(all.GetCount(), 120);
    CDescendentList counted;
    CollectDescendantsWithCounts(deep.Animals(), d[0], 1, 40, counted);
    // Position 60 is M30. M1 is reached by one line, and each later animal by the lines of both
    // its parents, so generation g has 2^(g-1) lines: 2^29 for generation 30.
    EXPECT_EQ(counted.Find(d[2 * 30])->m_counts[30], 1 << 29);
}

// The return value is the change in size of the output array, which the function does not clear
// first; the test empties it between calls where the count must start at zero.
TEST(DescendantsTest, ChildrenOfAPairByMode)
{
    SFamily f;
    CReg& reg = f.doc.Animals();
    const int sire = f.e[0], dam = f.e[1];
    CDWordArray out;
    EXPECT_EQ(FindChildrenOfPair(out, reg, sire, dam, nullptr, cop_both), 3);
    const CDateYMD born(2021, 4, 1);
    out.RemoveAll();
    // With a date given, only the young born on it count: Ann and Bob, but not Cal.
    EXPECT_EQ(FindChildrenOfPair(out, reg, sire, dam, &born, cop_both), 2);
    out.RemoveAll();
    // Four children of Sire and three of Dam make 7, so Ann, Bob and Cal are counted once for each
    // parent.
    EXPECT_EQ(FindChildrenOfPair(out, reg, sire, dam, nullptr, cop_all), 7);
    // The array held 7 items and holds 1 afterwards, so the result is -6. Only Half, who has just
    // one of the two parents, is left.
    EXPECT_EQ(FindChildrenOfPair(out, reg, sire, dam, nullptr, cop_half), 1 - 7);
    EXPECT_EQ(out.GetSize(), 1);
    EXPECT_EQ(int(out[0]), f.e[6]);
    out.RemoveAll();
    // Dam plays no part in this mode: Ann, Bob and Half are the children of Sire born on that
    // date.
    EXPECT_EQ(FindChildrenOfPair(out, reg, sire, dam, &born, cop_fathers), 3);
    EXPECT_EQ(FindChildrenOfPair(out, reg, ENTRY_NONE, f.e[7], nullptr, cop_both), 0);
}

TEST(TagRelativesTest, SelectionModesAndTheReport)
{
    // Three chosen animals: X and Y share the grandsire G, Y and Z share the sire S2; every one
    // has a dam of its own.
    CAnimalViewDoc doc;
    // X is by S1 out of D1, Y by S2 out of D2 and Z by S2 out of D3; S1 and S2 are both sons of G.
    const auto e = AddAnimals(doc, {{"G", sex_male},
                                    {"S1", sex_male, -1},
                                    {"S2", sex_male, -1},
                                    {"D1", sex_female},
                                    {"D2", sex_female},
                                    {"D3", sex_female},
                                    {"X", sex_male, -2, -4},
                                    {"Y", sex_male, -3, -5},
                                    {"Z", sex_female, -3, -6}});
    CReg& reg = doc.Animals();
    const std::vector<int> starts{e[6], e[7], e[8]};
    struct Case {
        int selection;
        std::vector<int> tagged;
    } cases[] = {{0, {e[0], e[1], e[2], e[3], e[4], e[5]}}, {1, {e[0], e[2]}}, {2, {e[0]}}};
    // Selection 0 takes all ancestors, 1 those shared by at least two of the chosen animals, and 2
    // those shared by all. S2 is behind Y and Z only, so 1 includes him and 2 does not.
    for (const Case& c : cases) {
        STagRelativesOptions options;
        options.m_nSelection = c.selection;
        CTagRelativesOp op(doc, options);
        // Walk only collects; the records are tagged by Run. That is why only G, tagged by hand
        // further down, counts as tagged before.
        ASSERT_EQ(op.Walk(reg, starts, nullptr), int(trr_tagged));
        std::vector<int> got;
        // Entries come in ascending order, and a result of ENTRY_NONE or above ends the search.
        for (int n = op.GetResult().FindNextEnt(0); n < ENTRY_NONE; n = op.GetResult().FindNextEnt(n + 1))
            got.push_back(n);
        EXPECT_EQ(got, c.tagged) << c.selection;
    }
    // One chosen animal: shared by all is all.
    STagRelativesOptions all;
    all.m_nSelection = 2;
    CTagRelativesOp single(doc, all);
    single.Walk(reg, {e[6]}, nullptr);
    CRegMap result = single.GetResult();
    EXPECT_EQ(result.GetCount(), 3);

    // Tagging: one ancestor already tagged counts without being set again.
    reg.UpdateEntTagBits(e[0], reg.m_dwActiveTags, tagop_set, TRUE);
    // Adding and tagging may have set the flag already; it is cleared so that the check below
    // speaks for Run alone.
    doc.SetModifiedFlag(FALSE);
    // Answers are used in order: the first question, the question about the tags already there,
    // and the report. Answering No to the second leaves G's tag in place, so he counts as already
    // tagged.
    CMessageBoxScript script({IDYES, IDNO, IDOK});
    CTagRelativesOp op(doc, STagRelativesOptions());
    EXPECT_EQ(op.Run(reg, starts, nullptr, "Tag Ancestors"), int(trr_tagged));
    EXPECT_EQ(op.GetAlreadyTagged(), 1);
    EXPECT_EQ(op.GetNewlyTagged(), 5);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(script.GetAsked().size(), 3u);
    EXPECT_NE(script.GetAsked()[2].text.Find("6 animals tagged. (1 were already tagged; 5 new)."), -1)
        << script.GetAsked()[2].text;
    EXPECT_EQ(doc.m_checked.size(), 1u);
}

TEST(TagRelativesTest, MoreThanAThousandToTagShowTheWaitCursor)
{
    for (int children : {1000, 1001}) {
        CAnimalViewDoc doc;
        std::vector<SAnimal> litter{{"Sire", sex_male}};
        for (int i = 0; i < children; ++i)
            litter.push_back({"Pup", sex_female, -1});
        const auto e = AddAnimals(doc, litter);
        int waits = 0;
        const CUserFeedbackHooks before = SetUserFeedbackHooks({[&] { ++waits; }, [] {}, nullptr});
        // Nothing is tagged beforehand, so the question about old tags does not come up, and two
        // answers are enough.
        CMessageBoxScript script({IDYES, IDOK});
        STagRelativesOptions descendants;
        descendants.m_bAncestors = FALSE;
        CTagRelativesOp op(doc, descendants);
        EXPECT_EQ(op.Run(doc.Animals(), {e[0]}, nullptr, "Tag Descendants"), int(trr_tagged));
        // The hooks are global and the lambda refers to a local counter, so the former ones go
        // back before that counter ends.
        SetUserFeedbackHooks(before);
        EXPECT_EQ(op.GetNewlyTagged(), children);
        // The limit itself is still without a wait cursor: 1000 gives none, 1001 gives one.
        EXPECT_EQ(waits, children > 1000 ? 1 : 0) << children;
    }
}

TEST(TagRelativesTest, ErrorOrCancelLeavesTagsAndDocumentAlone)
{
    CAnimalViewDoc doc;
    const auto e = AddAnimals(doc, {{"G", sex_male}, {"F", sex_male, -1}, {"S", sex_male, -2}, {"T", sex_male}});
    // G's father becomes S, who is G's grandson, so the line of fathers runs G, S, F and back to
    // G.
    EditAnimal(doc, e[0], [&](CEnt& ent) { ent.SetRefFieldVal(a_refanimal_father, e[2]); });
    CReg& reg = doc.Animals();
    // T is tagged so that any change to existing tags would show at the end.
    reg.UpdateEntTagBits(e[3], reg.m_dwActiveTags, tagop_set, TRUE);
    doc.SetModifiedFlag(FALSE);
    // The registers have modified flags of their own, which are cleared along with the document's.
    for (int r = 0; r < doc.GetRegCount(); ++r)
        doc.GetReg(r)->SetModified(FALSE);
    {
        // A loop in S's ancestry: the error is shown and nothing is asked or changed.
        CMessageBoxScript script({IDOK});
        CTagRelativesOp op(doc, STagRelativesOptions());
        // T, the first start, has no ancestors and no error. The loop is found at the second
        // start, and the whole run fails.
        EXPECT_EQ(op.Run(reg, {e[3], e[2]}, nullptr, "Tag Ancestors"), int(trr_failed));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("Error(s) detected in the ancestors for S."), -1)
            << script.GetAsked()[0].text;
    }
    {
        CMessageBoxScript script;
        CScriptedProgress cancel(0);
        STagRelativesOptions descendants;
        descendants.m_bAncestors = FALSE;
        CTagRelativesOp op(doc, descendants);
        // The cancel comes during the walk, before the first question, so no message is shown.
        EXPECT_EQ(op.Run(reg, {e[1]}, &cancel, "Tag Descendants"), int(trr_cancelled));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    {
        // Cancel at the question about the old tags.
        CMessageBoxScript script({IDYES, IDCANCEL});
        STagRelativesOptions descendants;
        descendants.m_bAncestors = FALSE;
        CTagRelativesOp op(doc, descendants);
        // The same loop is no error when walking down: the walk from F ends and the run gets as
        // far as its questions. Yes to the first one does not yet change a tag.
        EXPECT_EQ(op.Run(reg, {e[1]}, nullptr, "Tag Descendants"), int(trr_declined));
    }
    EXPECT_TRUE(reg.GetEntTagBits(e[3]) & reg.m_dwActiveTags);
    EXPECT_EQ(reg.CountTagged(reg.m_dwActiveTags), 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST(BreedingsTest, LittersAreJoinedByParentsAndDate)
{
    SFamily f;
    CReg& reg = f.doc.Animals();
    CBreedingsList list;
    for (int i = 0; i < 8; ++i) {
        CAnimalEnt& ent = f.Ent(i);
        // An animal without a birth date gives 0, 0, 0, which is passed on as an empty date.
        int y = 0, m = 0, d = 0;
        ent.GetDateOrDefault(a_date_birth, y, m, d, 0, 0, 0);
        list.Add(&reg, f.e[size_t(i)], f.doc.State().GetSire(f.e[size_t(i)]), f.doc.State().GetDam(f.e[size_t(i)]),
                 CDateYMD(y, m, d));
    }
    // New breedings may wait in pending lists, so m_master is read only after Flush.
    list.Flush();
    // Ann and Bob form one breeding, Cal another because of his date, and Half a third because of
    // his dam. The four animals without parents add none.
    ASSERT_EQ(list.m_master.size(), 3u);
    const CBreeding& first = *list.m_master[0];
    EXPECT_EQ(first.m_strFatherName, CString("Sire"));
    EXPECT_EQ(first.m_offspringNames.GetSize(), 2);
    EXPECT_EQ(first.m_offspringNames[0], CString("Ann"));
    EXPECT_EQ(first.m_offspringNames[1], CString("Bob"));

    // Undated young of one pair are one breeding; a father without a name sorts last.
    CBreeding a, b;
    a.SetFather(1, "");
    b.SetFather(2, "Zed");
    // By name, the empty one goes last although its entry number is lower; compared by number, 1
    // comes before 2.
    EXPECT_GT(CompareBreedings(a, b, bo_fathername_mothername_date), 0);
    EXPECT_LT(CompareBreedings(a, b, bo_father_mother_date), 0);
    b.m_date = CDateYMD(2020, 0, 0);
    // The date decides here, since father 1 would put a first: a has no date yet and sorts after
    // one with only a year.
    EXPECT_GT(CompareBreedings(a, b, bo_date_father_mother), 0);
    a.m_date = CDateYMD(2020, 3, 0);
    EXPECT_EQ(CompareBreedings(a, b, bo_date_fathername_mothername), 1);
    CBreedingsList undated;
    // Without a register there are no names to look up, and the parents' entry numbers alone tell
    // breedings apart.
    undated.Add(nullptr, 5, 1, 2, CDateYMD());
    undated.Add(nullptr, 6, 1, 2, CDateYMD());
    undated.Add(nullptr, 7, ENTRY_NONE, ENTRY_NONE, CDateYMD());
    undated.Flush();
    ASSERT_EQ(undated.m_master.size(), 1u);
    EXPECT_EQ(undated.m_master[0]->m_offspring.GetSize(), 2);
}

TEST(BreedingsTest, TenThousandAndFirstBreedingMergesAndLaterYoungJoinDirectly)
{
    CBreedingsList list;
    // Each of the 10001 young has another father, so each makes a breeding of its own. The last
    // one passes the limit, and the pending breedings are merged into the sorted list.
    for (int i = 0; i <= 10000; ++i)
        list.Add(nullptr, 100000 + i, i, ENTRY_NONE, CDateYMD(2020, 1, 1));
    EXPECT_EQ(list.m_fatherPending.size(), 0u);
    EXPECT_EQ(list.m_fatherSorted.size(), 10001u);
    // Father 17 already has a breeding of this date in the sorted list, so the new animal joins it
    // and nothing becomes pending.
    list.Add(nullptr, 7, 17, ENTRY_NONE, CDateYMD(2020, 1, 1));
    EXPECT_EQ(list.m_fatherPending.size(), 0u);
    // Fathers run from 0 without a gap, so position 17 of the sorted list is the breeding of
    // father 17, now with the offspring 100017 and 7.
    const int at = FindBreeding(*list.m_fatherSorted[17], list.m_fatherSorted, bo_father_mother_date);
    EXPECT_EQ(list.m_fatherSorted[size_t(at)]->m_offspring.GetSize(), 2);
    list.Flush();
    EXPECT_EQ(list.m_master.size(), 10001u);
}

}  // namespace

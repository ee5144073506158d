// The mating register's standard indexes and the records related to a mating.
#include "database/EntMatchData.h"
#include "database/RegIndex.h"

#include "tests/records/mating/MatingTestDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(MatingIndexesTest, StandardIndexesOnceAndKeptOnASecondRun)
{
    CMatingTestDoc doc;
    CReg& reg = doc.Matings();
    // The order is checked too, starting with the index whose name is empty. A new standard index
    // has to be entered here at its own position.
    const char* const keys[] = {"",
                                "allfields",
                                "userfields",
                                "subset",
                                "bymother",
                                "byduedate",
                                "s-m-all-byfather",
                                "s-m-all-bymother",
                                "bycreationdate",
                                "byupdatedate",
                                "bydateplusinbreeding"};
    // Asserted before the loop, which uses the register's count to step through the keys.
    ASSERT_EQ(reg.GetIndexCount(), int(std::size(keys)));
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        EXPECT_EQ(reg.GetIndex(i)->GetName(), CString(keys[i])) << i;
    EXPECT_EQ(reg.m_defaultSortKeys.GetKeyCount(), 3);
    EXPECT_EQ(reg.FindIndex("bydateplusinbreeding")->m_fixedColumns.GetSize(), 8);
    // Runs the set-up of the kinds a second time; indexes that are already there must be found and
    // not added again.
    doc.NotifyEntKinds();
    EXPECT_EQ(reg.GetIndexCount(), int(std::size(keys)));
}

TEST(MatingIndexesTest, RelatedSubsetsFindTheirRecords)
{
    CMatingTestDoc doc;
    const int sire = doc.AddAnimal("Sire", sex_male);
    const int sire2 = doc.AddAnimal("Second Sire", sex_male);
    const int dam = doc.AddAnimal("Dam", sex_female);
    const int pup = doc.AddAnimal("Pup", sex_female, sire, dam, 2027, 5, 8);
    doc.AddAnimal("Pup of another day", sex_female, sire, dam, 2027, 9, 8);
    const int first =
        doc.AddMating(sire, dam, 2027, 3, 1, [](CEnt& e) { e.SetDateFieldVal(m_date_birth, 2027, 5, 8); });
    const int second = doc.AddMating(sire, dam, 2027, 7, 1);
    const int third = doc.AddMating(sire2, dam, 2027, 8, 1);

    // Gets the search for a subset and tries it on each record of the index that comes with it.
    // The result is empty both when there is no such subset and when nothing matches.
    auto matches = [&](int mating, int subset) {
        std::vector<int> out;
        CEntMatchData search;
        CRegIndex* pIndex = nullptr;
        CString title;
        if (!doc.Mating(mating).GetRelatedSubset(subset, search, pIndex, &title))
            return out;
        EXPECT_FALSE(title.IsEmpty());
        // Taken from the index because the records may belong to another register: a litter
        // consists of animals, the other subsets of matings.
        CReg* pReg = pIndex->m_pReg;
        for (int i = 0; i < pIndex->GetCount(); ++i)
            if (pReg->GetEnt(pIndex->GetEntryAt(i))->Matches(search))
                out.push_back(pIndex->GetEntryAt(i));
        // The index has its own order, so the entries are sorted to compare with lists in the
        // order of adding.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The other pup has the same parents but was born on 8 September, so the birth date keeps it
    // out.
    EXPECT_EQ(matches(first, CMatingEnt::subset_litter), std::vector<int>{pup});
    EXPECT_EQ(matches(first, CMatingEnt::subset_samefather), (std::vector<int>{first, second}));
    EXPECT_EQ(matches(third, CMatingEnt::subset_samemother), (std::vector<int>{first, second, third}));
    EXPECT_EQ(matches(second, CMatingEnt::subset_sameparents), (std::vector<int>{first, second}));
    // The second sire sets this mating apart, although it shares its dam with the other two.
    EXPECT_EQ(matches(third, CMatingEnt::subset_sameparents), std::vector<int>{third});
    // No trial mating register in this database; an unknown subset is none.
    EXPECT_TRUE(matches(first, CMatingEnt::subset_trialsamefather).empty());
    EXPECT_TRUE(matches(first, 99).empty());
}

}  // namespace

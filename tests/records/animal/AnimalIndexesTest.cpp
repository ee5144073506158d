// The animal register's standard indexes: made on a new database, refreshed on a loaded one,
// and what the date and parent pick-list indexes hold.
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Compares the animal register's standard indexes with a list of keys whose order counts, since
// index i must carry key i. Constructing CAnimalTestDoc already runs NotifyEntKinds, which creates
// the indexes, so a second call stands for a database that has them. The tests then look at the
// settings of single indexes, at what a repeated run keeps or resets, and at the entries the
// indexes list for a few animals. An index that is added, removed or moved needs the same change
// in the list.
const char* const kKeys[] = {"",
                             "allfields",
                             "userfields",
                             "d-uniq",
                             "subset",
                             "breed",
                             "regno",
                             "bydob",
                             "brandmark",
                             "title",
                             "father",
                             "mother",
                             "breeder",
                             "owner",
                             "d-a-male-byname",
                             "d-a-female-byname",
                             "s-a-all-byname",
                             "s-a-all-byfather",
                             "s-a-all-bymother",
                             "s-a-all-bybreeder",
                             "s-a-all-byowner",
                             "s-a-all-bypurchasedfrom",
                             "s-a-all-bysoldto",
                             "bycreationdate",
                             "byupdatedate",
                             "s-a-all-byrighttoleftname",
                             "bynameplusinbreeding"};

// Copies the entry numbers in index order, so that one comparison checks membership, order and
// duplicates together.
std::vector<int> Entries(const CRegIndex& index)
{
    std::vector<int> out;
    for (int i = 0; i < index.GetCount(); ++i)
        out.push_back(index.GetEntryAt(i));
    return out;
}

TEST(AnimalIndexesTest, NewDatabaseHasEveryIndexInOrder)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    // The loop below reads the key list by index number, so a different count has to stop the test
    // here.
    ASSERT_EQ(reg.GetIndexCount(), int(std::size(kKeys)));
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        EXPECT_EQ(reg.GetIndex(i)->GetName(), CString(kKeys[i])) << i;
    EXPECT_EQ(reg.FindIndex("")->GetTitle(), CString("By name"));
    EXPECT_TRUE(reg.FindIndex("")->m_nFlag & 1);
    EXPECT_FALSE(reg.FindIndex("s-a-all-bymother")->m_nFlag & 1);
    EXPECT_FALSE(reg.FindIndex("d-a-male-byname")->m_nFlag & 1);
    // The pick lists follow every stored record at once.
    EXPECT_EQ(reg.FindIndex("d-a-male-byname")->m_nSortKind, int(sortkind_immediate));
    ASSERT_EQ(reg.m_popupIndexNames.GetSize(), 3);
    EXPECT_EQ(reg.m_popupIndexNames[0], CString("d-uniq"));
    EXPECT_EQ(reg.m_popupIndexNames[2], CString("d-a-female-byname"));
    EXPECT_EQ(reg.m_typicalColumns.GetSize(), 5);
    EXPECT_EQ(reg.m_popupColumns.GetSize(), 3);
    EXPECT_EQ(reg.m_defaultSortKeys.GetKeyCount(), 1);
    // This index keeps the birth date out of its columns but still allows the name.
    EXPECT_TRUE(reg.FindIndex("bynameplusinbreeding")->m_excludedColumns.Contains(CRegIndexColItem(a_date_birth)));
    EXPECT_FALSE(reg.FindIndex("bynameplusinbreeding")->m_excludedColumns.Contains(CRegIndexColItem(a_str_name)));
}

TEST(AnimalIndexesTest, SecondRunCreatesNothingKeepsUserChangesAndResetsExtraColumns)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    // The pointer is kept to show later that the second run leaves the index object in place and
    // does not replace it by a new one.
    CRegIndex* pBreed = reg.FindIndex("breed");
    CEntCompareData order;
    order.AddKey(new CTextFieldCompareData(a_str_regno, FALSE));
    pBreed->SetSortOrder(order);
    // Three things are changed before the second run, and they fare differently: the sort order
    // and the typical columns are the user's and stay, while the emptied fixed columns are filled
    // again with their four.
    pBreed->m_fixedColumns.RemoveAll();
    CRegIndexColItemArray mine;
    mine.AppendFields(a_str_tattoo, 0);
    reg.SetTypicalColumns(mine);
    const int count = reg.GetIndexCount();

    doc.NotifyEntKinds();
    EXPECT_EQ(reg.GetIndexCount(), count);
    EXPECT_EQ(pBreed, reg.FindIndex("breed"));
    EXPECT_EQ(pBreed->m_compareData.GetKey(0).GetField(), a_str_regno);
    EXPECT_EQ(pBreed->m_fixedColumns.GetSize(), 4);
    EXPECT_TRUE(reg.m_typicalColumns.IsEqual(mine));
    // The register keeps its default columns apart from the chosen ones, so they are still five
    // although the user now shows a single column.
    EXPECT_EQ(reg.m_defaultTypicalColumns.GetSize(), 5);
    // Still three and not six: the second run must not append the pop-up names again.
    EXPECT_EQ(reg.m_popupIndexNames.GetSize(), 3);
}

TEST(AnimalIndexesTest, DateIndexListsTheYoungestFirstAndPickListsHoldOneSex)
{
    CAnimalTestDoc doc;
    // Cleo and Amos share a birth date, so the name decides between them. Bert, born in 2021,
    // comes first, then Amos, Cleo, and last Dora, who has no date.
    const auto e = AddAnimals(doc, {{"Cleo", sex_female, ENTRY_NONE, ENTRY_NONE, 2019, 5, 1},
                                    {"Bert", sex_male, ENTRY_NONE, ENTRY_NONE, 2021, 1, 1},
                                    {"Amos", sex_male, ENTRY_NONE, ENTRY_NONE, 2019, 5, 1},
                                    {"Dora"}});
    CReg& reg = doc.Animals();
    EXPECT_EQ(Entries(*reg.FindIndex("bydob")), (std::vector<int>{e[1], e[2], e[0], e[3]}));
    // Dora has no sex and so appears in neither pick list, though the index by name below still
    // holds her.
    EXPECT_EQ(Entries(*reg.FindIndex("d-a-male-byname")), (std::vector<int>{e[2], e[1]}));
    EXPECT_EQ(Entries(*reg.FindIndex("d-a-female-byname")), (std::vector<int>{e[0]}));
    EXPECT_EQ(Entries(*reg.FindIndex("")), (std::vector<int>{e[2], e[1], e[0], e[3]}));
}

}  // namespace

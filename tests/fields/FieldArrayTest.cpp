/*
 * Checks the ordered list of field ids, with its optional lookup table, and the bit set of field
 * ids. The list can be searched with or without the table, and each change that could make the
 * table wrong must drop it, or keep it right as AddMissingFields does. The stored form also
 * carries whether a table was there, and damaged bytes leave an empty list.
 */
#include "fields/FieldArray.h"

#include "tests/foundation/ArchiveFixture.h"

#include <gtest/gtest.h>

using namespace testing_archive;

namespace {
EField F(int n)
{
    return static_cast<EField>(n);
}
}  // namespace

TEST(FieldArray, ListsAndTableAgree)
{
    // The 0 ends the argument list and is not stored, so four ids remain and 17 stands at places 1
    // and 3.
    CFieldArray list(15, 17, 30, 17, 0);
    ASSERT_EQ(list.GetSize(), 4);
    // Without the table the first place is found; with it the last place of a repeated id.
    EXPECT_EQ(list.Find(17), 1);
    list.BuildIndex();
    EXPECT_TRUE(list.IsIndexed());
    EXPECT_EQ(list.Find(17), 3);
    EXPECT_EQ(list.Find(30), 2);
    EXPECT_EQ(list.Find(99), -1);
    EXPECT_EQ(list.Find(481), -1);
    EXPECT_EQ(list.Find(-1), -1);

    // Every change drops the table; copies carry the ids only.
    CFieldArray copy(list);
    EXPECT_FALSE(copy.IsIndexed());
    list.Add(F(40));
    EXPECT_FALSE(list.IsIndexed());
    list.BuildIndex();
    // With 15 gone, 40 moves from place 4 to place 3. A table left over from before would still
    // answer 4.
    list.RemoveAt(0);
    EXPECT_FALSE(list.IsIndexed());
    EXPECT_EQ(list.Find(40), 3);
    list.BuildIndex();
    list = copy;
    EXPECT_FALSE(list.IsIndexed());
    EXPECT_EQ(list.GetSize(), 4);
}

TEST(FieldArray, AddRemoveAndMissing)
{
    CFieldArray list;
    list.SetFields(2, 3, 0);
    list.AddFields(4, 0);
    const int more[] = {5, 0};
    list.AddFields(more);
    EXPECT_EQ(list.GetSize(), 4);

    list.BuildIndex();
    CFieldArray other(3, 6, 7, 6, 0);
    // The result 4 is the place where the first new id lands, not the number of ids added, which
    // is two.
    EXPECT_EQ(list.AddMissingFields(other), 4);
    // 6 is added once even though the other list names it twice; the table stays usable.
    ASSERT_EQ(list.GetSize(), 6);
    EXPECT_EQ(list[4], 6);
    EXPECT_EQ(list[5], 7);
    EXPECT_EQ(list.Find(7), 5);

    EXPECT_EQ(list.RemoveField(F(6)), 1);
    EXPECT_EQ(list.RemoveField(F(6)), 0);
    // 99 is not in the list and does not count, so two are removed and 3, 4, 5 remain.
    EXPECT_EQ(list.RemoveFields(CFieldArray(2, 7, 99, 0)), 2);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0], 3);
    EXPECT_EQ(list[2], 5);

    list.SetFields(9, 0);
    EXPECT_EQ(list.GetSize(), 1);
}

TEST(FieldArray, StoredFormKeepsTheTableState)
{
    CFieldArray list(15, 300, 0);
    list.BuildIndex();
    const Bytes withTable = Store([&](CArchive& ar) { list.Serialize(ar); });
    // Version 1, the count 2, then the ids in two bytes each, low byte first (0x2C, 1 is 300), and
    // last the table state as 1, 0.
    EXPECT_EQ(withTable, (Bytes{1, 2, 0, 15, 0, 0x2C, 1, 1, 0}));

    CFieldArray read;
    Load(withTable, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_TRUE(read.IsIndexed());
    EXPECT_EQ(read.Find(300), 1);

    list.Add(F(16));
    const Bytes withoutTable = Store([&](CArchive& ar) { list.Serialize(ar); });
    // The target still has the table of the first load, which must go when the stored list comes
    // without one.
    Load(withoutTable, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_FALSE(read.IsIndexed());
    EXPECT_EQ(read.GetSize(), 3);
}

TEST(FieldArray, DamagedStoredFormLeavesAnEmptyList)
{
    CFieldArray read(2, 3, 0);
    // Version 2 is refused; a count beyond the bytes fails before anything is taken.
    for (const Bytes& bytes : {Bytes{2, 0, 0, 0, 0}, Bytes{1, 0xFF, 0xFF, 1, 0}, Bytes{1, 2, 0, 15, 0}}) {
        // Filled again on each pass, so that an empty list afterwards is the work of the failed
        // load.
        read.SetFields(2, 3, 0);
        EXPECT_THROW(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
        EXPECT_EQ(read.GetSize(), 0);
        EXPECT_FALSE(read.IsIndexed());
    }
}

TEST(FieldBitSet, CountsNewMembers)
{
    CFieldBitSet set;
    // Only ids new to the set are counted: 32 is given twice and counts once, and the closing 0 is
    // no member.
    EXPECT_EQ(set.SetFields(1, 32, 33, 480, 32, 0), 4);
    EXPECT_EQ(set.GetCount(), 4);
    EXPECT_TRUE(set.Contains(33));
    EXPECT_FALSE(set.Contains(34));
    EXPECT_FALSE(set.Contains(0));
    EXPECT_EQ(set.SetFields(33, 34, 0), 1);
    EXPECT_TRUE(set.ClearField(1));
    // Four members, plus 34, less 1, make four again.
    EXPECT_EQ(set.GetCount(), 4);
}

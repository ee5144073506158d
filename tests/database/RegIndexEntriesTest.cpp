// The chunked entries of an index: every change against a plain vector, and the stored form,
// which must stay that of a vector of 4-byte items.
#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/ItemVector.h"

#include "database/EntNoArray.h"
#include "database/RegIndexEntries.h"
#include "fields/EntryNo.h"

#include "tests/foundation/ArchiveFixture.h"

#include <gtest/gtest.h>
#include <random>

using namespace testing_archive;

namespace {
void ExpectSame(const CRegIndexEntries& entries, const std::vector<int>& model)
{
    ASSERT_EQ(entries.GetCount(), static_cast<int>(model.size()));
    EXPECT_EQ(entries.ToVector(), model);
    // Positions asked for out of order find their chunks too.
    for (size_t i = model.size(); i-- > 0;)
        ASSERT_EQ(entries.GetAt(static_cast<int>(i)), model[i]) << i;
}
}  // namespace

TEST(RegIndexEntries, InsertsAndRemovalsAnywhereMatchAPlainVector)
{
    std::mt19937 rng(7);
    CRegIndexEntries entries;
    std::vector<int> model;
    // Grows well past several chunks, then shrinks back to nothing, so that chunks are
    // split, joined and dropped on the way.
    for (int step = 0; step < 30000; ++step) {
        const bool grow = step < 18000 ? rng() % 4 != 0 : rng() % 4 == 0;
        const int count = static_cast<int>(model.size());
        if (grow || count == 0) {
            const int pos = static_cast<int>(rng() % static_cast<unsigned>(count + 1));
            const int value = static_cast<int>(rng() % 0xFFFFF);
            entries.InsertAt(pos, value);
            model.insert(model.begin() + pos, value);
        } else {
            const int pos = static_cast<int>(rng() % static_cast<unsigned>(count));
            entries.RemoveAt(pos);
            model.erase(model.begin() + pos);
        }
        if (step % 5000 == 0)
            ExpectSame(entries, model);
    }
    ExpectSame(entries, model);
    while (!model.empty()) {
        entries.RemoveAt(0);
        model.erase(model.begin());
    }
    ExpectSame(entries, model);

    // Searching by a predicate that turns true once.
    std::vector<int> sorted;
    for (int i = 0; i < 5000; ++i)
        sorted.push_back(i * 3);
    entries.Assign(sorted);
    for (int v : {-1, 0, 1, 3, 2999, 3000, 14997, 14998, 20000})
        EXPECT_EQ(entries.FindFirst([&](int e) { return e >= v; }),
                  static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin()))
            << v;
    // The same onward from a position before the place (a range's end searched from its start),
    // within its chunk, in a later one, or past the last.
    for (int from : {0, 1, 1100, 1535, 1536, 2000, 4999})
        for (int v : {0, 3000, 3301, 4608, 4609, 6000, 14997, 20000}) {
            const int expected = static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
            if (expected < from)
                continue;
            EXPECT_EQ(entries.FindFirstFrom(from, [&](int e) { return e >= v; }), expected) << from << " " << v;
        }
    EXPECT_EQ(entries.FindValue(2997), 999);
    EXPECT_EQ(entries.FindValue(2998), -1);
    // Every change is seen by what is kept beside the entries.
    const unsigned before = entries.GetGeneration();
    entries.SetAt(0, 1);
    EXPECT_NE(entries.GetGeneration(), before);
}

TEST(RegIndexEntries, StoredAsAVectorOfFourByteItems)
{
    for (int count : {0, 1, 1024, 1025, 5000}) {
        CSignedDWordVector plain;
        CRegIndexEntries entries;
        for (int i = 0; i < count; ++i) {
            plain.Add((i * 7919) % 100000);
            // Built out of order, so that the chunks are not the item vector's blocks.
            entries.InsertAt(i / 2, 0);
        }
        for (int i = 0; i < count; ++i)
            entries.SetAt(i, (i * 7919) % 100000);
        const Bytes expected = Store([&](CArchive& ar) { SerializeEntNos(ar, plain); });
        const Bytes bytes = Store([&](CArchive& ar) { entries.Serialize(ar); });
        EXPECT_EQ(bytes, expected) << count;

        CRegIndexEntries back;
        back.Add(99);
        Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_EQ(back.ToVector(), entries.ToVector()) << count;
    }
    // Damage is refused as for any vector of entry numbers, leaving nothing behind: a number
    // past the last entry number, alone or deep in a later block.
    const struct {
        int count, at;
        DWORD value;
    } damaged[] = {{1, 0, DWORD(ENTRY_NONE)}, {5000, 3070, DWORD(ENTRY_NONE)}, {5000, 4999, 0xFFFFFFFFu}};
    for (const auto& d : damaged) {
        CSignedDWordVector bad;
        for (int i = 0; i < d.count; ++i)
            bad.Add(i == d.at ? int(d.value) : i);
        const Bytes bytes = Store([&](CArchive& ar) { SerializeEntNos(ar, bad); });
        CRegIndexEntries back;
        back.Add(1);
        EXPECT_EQ(PromptError([&] { Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }); }),
                  std::make_pair(UINT(IDS_LOADERR_ENTNO_ARRAY_RANGE), 3))
            << d.at;
        EXPECT_EQ(back.GetCount(), 0) << d.at;
    }
}

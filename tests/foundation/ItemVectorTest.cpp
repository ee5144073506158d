// Item vectors: geometry, growth, moving items across blocks, and the stored block with its
// refusals of damaged data.
#include "foundation/ItemVector.h"

#include "ArchiveFixture.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace testing_archive;

namespace {

// Items per block, index of the last block, items in that block, and number of blocks. With count
// items, e is count / d and f is count % d, and n is e plus one if f is not 0. When the last block
// is exactly full, e therefore lies one past it and f is 0: 1024 items at 1024 per block give
// {1024, 1, 0, 1}.
struct Geometry {
    int d, e, f, n;
};

Geometry GeometryOf(const CItemVector& v)
{
    return {v.GetItemsPerBlock(), v.GetLastBlockIndex(), v.GetItemsInLastBlock(), v.GetBlockCount()};
}

bool operator==(const Geometry& a, const Geometry& b)
{
    return a.d == b.d && a.e == b.e && a.f == b.f && a.n == b.n;
}

// Gives each item a value that depends on its index, so that an item in the wrong place shows up.
void Fill(CItemVector& v, DWORD base)
{
    for (int i = 0; i < v.GetCount(); ++i)
        v.SetDWordAt(i, base + DWORD(i));
}

// The stored form of a vector from its header numbers and raw item bytes.
Bytes StoredVector(DWORD d, DWORD s, DWORD count, DWORD B, DWORD e, DWORD f, DWORD n, const Bytes& items,
                   int crcDelta = 0)
{
    CBytesBuilder b;
    // The checksum restarts after the magic and version words, so these two lie outside it. It
    // covers the flag, the seven header numbers and the items; a crcDelta other than 0 spoils the
    // checksum word on purpose.
    b.Word(0xFD01).Word(0).ResetCrc();
    b.Word(0).Dword(d).Dword(s).Dword(count).Dword(B).Dword(e).Dword(f).Dword(n).Raw(items).CrcWord(crcDelta);
    return b.bytes;
}

// Item i holds i * 7 + 1, so five items are 1, 8, 15, 22 and 29. The bytes are written lowest
// first, as in the stored file.
Bytes DwordItems(int count)
{
    Bytes bytes;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
            bytes.push_back(BYTE(DWORD(i * 7 + 1) >> (8 * k)));
    return bytes;
}

}  // namespace

TEST(ItemVector, GeometryOfFullAndPartBlocks)
{
    CItemVector v;
    // 4096 bytes hold 1024 items of 4 bytes, so 1024 items fill one block exactly and one more
    // item opens a second block.
    v.SetSize(4, 1024, 4096, TRUE);
    EXPECT_TRUE(GeometryOf(v) == (Geometry{1024, 1, 0, 1}));
    v.SetSize(4, 1025, 4096, TRUE);
    EXPECT_TRUE(GeometryOf(v) == (Geometry{1024, 1, 1, 2}));
    // A block size below the item size gives one item per block.
    v.SetSize(8, 3, 4, TRUE);
    // The block size is raised from the requested 4 to the 8 bytes of one item.
    EXPECT_EQ(v.GetBlockSize(), 8);
    EXPECT_TRUE(GeometryOf(v) == (Geometry{1, 3, 0, 3}));
}

TEST(ItemVector, ShrinkAndZeroFilledGrowth)
{
    CItemVector v;
    v.SetSize(4, 2000, 4096, TRUE);
    Fill(v, 100);
    v.Resize(1000);
    EXPECT_EQ(v.GetBlockCount(), 1);
    v.SetSize(4, 2000, 4096, TRUE);
    // Items 1000 to 1023 lie in the block that survived the shrink and held 1100 to 1123 before.
    // Growth must clear such leftovers as well as new blocks.
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(v.GetDWordAt(i), i < 1000 ? DWORD(100 + i) : 0u) << i;
    v.SetSize(4, 0, 4096, TRUE);
    EXPECT_EQ(v.GetCount(), 0);
    EXPECT_EQ(v.GetItemsPerBlock(), 1024);  // the geometry stays
}

TEST(ItemVector, ChangingTheItemSizeKeepsTheLowBytes)
{
    CItemVector v;
    v.SetSize(4, 3000, 4096, TRUE);
    // The high half is a fixed pattern and the low half is the index: item 5 is 0xABCD0005,
    // becomes 0x0005 at two bytes, and 0x00000005 after widening. Items per block go from 1024 to
    // 2048 and back, so items also change blocks.
    for (int i = 0; i < 3000; ++i)
        v.SetDWordAt(i, 0xABCD0000u + DWORD(i));
    v.SetItemSize(2);
    EXPECT_EQ(v.GetItemsPerBlock(), 2048);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(*reinterpret_cast<WORD*>(v.GetItemPtr(i)), WORD(i));
    v.SetItemSize(4);  // widening zeroes the new high bytes
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(v.GetDWordAt(i), DWORD(i));
}

TEST(ItemVector, InsertAndRemoveAcrossBlocksMatchAPlainArray)
{
    // Runs the same random inserts and removals on the vector and on a std::vector, then compares
    // the two item by item.
    CSignedDWordVector v;
    v.SetSize(4, 0, 16, TRUE);  // 4 items per block, so every move crosses blocks
    std::vector<int> model;
    // The fixed seed repeats the same sequence in every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (int step = 0; step < 2000; ++step) {
        int r = int(rng() % 10);
        // Six draws in ten insert and the others remove, so the vector tends to grow, by about 400
        // items over the 2000 steps. An empty model forces an insert, as there is nothing to
        // remove.
        if (r < 6 || model.empty()) {
            // The position may equal the size, which makes the insert an append.
            int pos = int(rng() % (model.size() + 1));
            v.InsertValueAt(pos, step);
            model.insert(model.begin() + pos, step);
        } else {
            int pos = int(rng() % model.size());
            v.RemoveAt(pos);
            model.erase(model.begin() + pos);
        }
        ASSERT_EQ(v.GetCount(), int(model.size()));
    }
    for (size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(v.GetAt(int(i)), model[i]) << i;
    // The copy must own its items: writing -5 to the source leaves the copy's first item as it
    // was. The model holds step numbers from 0 up, so -5 cannot match by chance.
    CSignedDWordVector copy(v);
    v.SetAt(0, -5);
    EXPECT_EQ(copy.GetAt(0), model[0]);
    EXPECT_EQ(copy.GetCount(), v.GetCount());
}

TEST(ItemVector, NoItemsWithoutAnItemSize)
{
    // Without SetSize there is no item size to work with. Growing and inserting throw, while
    // AppendContiguous reports the same condition by returning null.
    CItemVector v;
    EXPECT_THROW(v.GrowByOne(), CInvalidArgException);
    EXPECT_THROW(v.InsertAt(0), CInvalidArgException);
    EXPECT_EQ(v.AppendContiguous(1), nullptr);
    EXPECT_EQ(v.GetCount(), 0);
}

TEST(ItemVector, AppendContiguousStaysInOneBlock)
{
    CItemVector v;
    v.SetSize(4, 0, 64, TRUE);  // 16 units per block
    EXPECT_EQ(v.AppendContiguous(0), nullptr);
    // A run has to fit in one block, so 17 units can never be placed where a block holds 16.
    EXPECT_EQ(v.AppendContiguous(17), nullptr);
    ASSERT_NE(v.AppendContiguous(10), nullptr);
    DWORD src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Items 0 to 9 are taken, and a run of 8 does not fit in places 10 to 15. It starts at 16 in
    // the next block, and the count becomes 24 because the six skipped places are counted too.
    BYTE* p = v.AppendContiguous(8, src);  // 6 places left: skipped
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(v.GetCount(), 24);
    EXPECT_EQ(p, v.GetItemPtr(16));
    EXPECT_EQ(v.GetDWordAt(23), 8u);

    CItemVector full;
    full.SetSize(4, 64990, 4096, TRUE);
    // 64990 plus 9 gives 64999 items, the highest count accepted here; one more would reach 65000
    // and is refused.
    BYTE* pLast = full.AppendContiguous(9);
    EXPECT_EQ(pLast, full.GetItemPtr(64990));
    EXPECT_FALSE(full.CanAppendContiguous(1));
    EXPECT_EQ(full.AppendContiguous(1), nullptr);  // 65000 items
    EXPECT_TRUE(v.CanAppendContiguous(8));
    EXPECT_FALSE(v.CanAppendContiguous(0));
}

TEST(ItemVectorDeathTest, AnItemAtOrPastTheCountFires)
{
    // The index check exists only in builds with assertions on, so without them there is no abort
    // to expect.
    if (!PV_ASSERTS_ON)
        GTEST_SKIP() << "built without PEDIVAR_ASSERTS";
    CItemVector v;
    v.SetSize(4, 3, 64, TRUE);
    v.SetDWordAt(2, 7);
    EXPECT_EQ(v.GetDWordAt(2), 7u);
    // Index 3 equals the count and is the first one out of range.
    EXPECT_DEATH(v.GetDWordAt(3), "assertion failed: i >= 0 && i < m_nCount");
    EXPECT_DEATH(v.SetDWordAt(-1, 0), "assertion failed: i >= 0 && i < m_nCount");
}

TEST(ItemVector, UniqueAndFind)
{
    CItemVector v;
    v.SetSize(4, 5, 4096, TRUE);
    // 0xFFFFF stands at 1 and 3, and 3 stands at 2 and 4. CheckUnique reports the earliest
    // position that repeats a former value, here 3, while FindValue returns the first match, here
    // 2 for the value 3.
    const DWORD values[] = {9, 0xFFFFF, 3, 0xFFFFF, 3};
    for (int i = 0; i < 5; ++i)
        v.SetDWordAt(i, values[i]);
    int at = -1;
    EXPECT_FALSE(v.CheckUnique(at));
    EXPECT_EQ(at, 3);
    EXPECT_EQ(v.FindValue(3), 2);
    EXPECT_EQ(v.FindValue(4), -1);
    // The new pair stands at 0 and 3, ahead of the repeat at 4. The sorting path must still report
    // the earliest repeat in item order, not in order of value.
    v.SetDWordAt(0, 0xF0000000u);  // large values take the sorting path
    v.SetDWordAt(3, 0xF0000000u);
    EXPECT_FALSE(v.CheckUnique(at));
    EXPECT_EQ(at, 3);
    v.Resize(3);
    EXPECT_TRUE(v.CheckUnique(at));
}

TEST(ItemVectorArchive, EmptyVectorBytes)
{
    CSignedDWordVector v;
    Bytes bytes = Store([&](CArchive& ar) { v.Serialize(ar); });
    EXPECT_EQ(bytes, StoredVector(1024, 4, 0, 4096, 0, 0, 0, {}));
    // Spelled out once, as it lies in the file.
    Bytes head{0x01, 0xFD, 0x00, 0x00,                          // magic, version
               0x00, 0x00,                                      // flag
               0x00, 0x04, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,  // d = 1024, s = 4
               0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,  // count 0, B = 4096
               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // e, f
               0x00, 0x00, 0x00, 0x00};                         // n
    ASSERT_EQ(bytes.size(), head.size() + 2);
    // The last two bytes are the checksum and are left out of the literal comparison.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end() - 2), head);
}

TEST(ItemVectorArchive, RoundTripOverSeveralBlocks)
{
    CItemVector v;
    v.SetSize(4, 2500, 4096, TRUE);
    Fill(v, 77);
    Bytes bytes = Store([&](CArchive& ar) { v.Serialize(ar); });
    // 4 bytes of magic and version, 2 of flag, seven header DWORDs, the items, and 2 of checksum.
    // The part block is stored without padding: 2500 items are written, not three blocks of 1024.
    EXPECT_EQ(bytes.size(), 4u + 2 + 28 + 2500 * 4 + 2);

    CItemVector back;
    back.SetSize(2, 10, 4096, TRUE);  // loading replaces whatever was there
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    // 2500 is 2 * 1024 + 452, so the third block holds 452 items.
    EXPECT_TRUE(GeometryOf(back) == (Geometry{1024, 2, 452, 3}));
    ASSERT_EQ(back.GetCount(), 2500);
    for (int i = 0; i < 2500; ++i)
        ASSERT_EQ(back.GetDWordAt(i), DWORD(77 + i));
    // A loaded vector keeps growing in its geometry.
    back.SetCount(3000);
    EXPECT_EQ(back.GetDWordAt(2999), 0u);
}

TEST(ItemVectorArchive, DamagedVectorsAreRefused)
{
    const Bytes items5 = DwordItems(5);
    // The sound form of five items is d 4, s 4, B 16, e 1, f 1, n 2. The header cases break one
    // relation and keep the others consistent: with d 3, e 1 and f 2 still add up to 5 items, so
    // it is 16 / 4 not being 3 that gets the vector refused.
    const struct {
        const char* what;
        Bytes bytes;
        UINT id;
        int code;
    } cases[] = {
        {"magic",
         [] {
             // Byte 0 is the low byte of the magic word, so 0xFD01 turns into 0xFD02.
             Bytes b = StoredVector(4, 4, 0, 16, 0, 0, 0, {});
             b[0] = 0x02;
             return b;
         }(),
         8051, 1},
        {"version",
         [] {
             Bytes b = StoredVector(4, 4, 0, 16, 0, 0, 0, {});
             b[2] = 1;
             return b;
         }(),
         8094, 2},
        {"block size / item size", StoredVector(3, 4, 5, 16, 1, 2, 2, items5), 8014, 3},
        {"last block index", StoredVector(4, 4, 5, 16, 0, 1, 2, items5), 8014, 3},
        {"items in the last block", StoredVector(4, 4, 5, 16, 1, 5, 2, items5), 8014, 3},
        {"block count with a part block", StoredVector(4, 4, 5, 16, 1, 1, 1, items5), 8014, 3},
        {"block count of full blocks", StoredVector(4, 4, 8, 16, 2, 0, 3, DwordItems(8)), 8014, 3},
        {"item size 0 with items", StoredVector(4, 0, 5, 16, 1, 1, 2, items5), 8014, 3},
        {"empty vector with blocks", StoredVector(4, 4, 0, 16, 0, 0, 1, {}), 8014, 3},
        {"huge block size", StoredVector(0x20000000, 4, 1, 0x80000000, 0, 1, 1, DwordItems(1)), 8014, 3},
        {"count beyond the file", StoredVector(1024, 4, 0x10000000, 4096, 0x40000, 0, 0x40000, items5), 8014, 6},
        {"cut-off items",
         [&] {
             // The six bytes removed are the checksum word and the whole last item.
             Bytes b = StoredVector(4, 4, 5, 16, 1, 1, 2, items5);
             b.resize(b.size() - 6);
             return b;
         }(),
         8014, 6},
        {"checksum", StoredVector(4, 4, 5, 16, 1, 1, 2, items5, 1), 8014, 5},
    };
    for (const auto& c : cases) {
        CItemVector v;
        // The vector starts with three items, so a count of 0 afterwards shows that a refused load
        // empties it and keeps neither old nor half-read items.
        v.SetSize(4, 3, 16, TRUE);
        std::pair<UINT, int> err{0, 0};
        Load(c.bytes, [&](CArchive& ar) { err = PromptError([&] { v.Serialize(ar); }); });
        EXPECT_EQ(err, std::make_pair(c.id, c.code)) << c.what;
        EXPECT_EQ(v.GetCount(), 0) << c.what;
    }
    // The good form of the same data loads.
    CItemVector v;
    Load(StoredVector(4, 4, 5, 16, 1, 1, 2, items5), [&](CArchive& ar) { v.Serialize(ar); });
    ASSERT_EQ(v.GetCount(), 5);
    EXPECT_EQ(v.GetDWordAt(4), 29u);
}

TEST(ItemVectorArchive, SignedVectorsCheckTheirWidth)
{
    CSignedWordVector words;
    // A negative value tests the sign: -2 is 0xFFFE in two bytes and must not come back as 65534.
    words.Add(-2);
    words.Add(300);
    Bytes bytes = Store([&](CArchive& ar) { words.Serialize(ar); });

    CSignedWordVector wordsBack;
    Load(bytes, [&](CArchive& ar) { wordsBack.Serialize(ar); });
    ASSERT_EQ(wordsBack.GetCount(), 2);
    EXPECT_EQ(wordsBack.GetAt(0), -2);
    EXPECT_EQ(wordsBack.GetAt(1), 300);

    CSignedDWordVector dwords;
    std::pair<UINT, int> err;
    // The bytes are sound but hold two-byte items. The four-byte vector refuses them and returns
    // to its own width, empty, so that later items are not stored at the wrong size.
    Load(bytes, [&](CArchive& ar) { err = PromptError([&] { dwords.Serialize(ar); }); });
    EXPECT_EQ(err, std::make_pair(8021u, 1));
    EXPECT_EQ(dwords.GetCount(), 0);
    EXPECT_EQ(dwords.GetItemSize(), 4);
}

#include "resources/Resources.h"

TEST(ItemVectorArchive, LoadErrorsTellWhatIsDamaged)
{
    // The resources are registered first because the message text is looked up there.
    PedivarRegisterResources();
    CItemVector v;
    CBytesBuilder b;
    // The header claims 3 items per block where 16 / 4 gives 4. The geometry is checked before
    // items are read, so the stream can end here.
    b.Word(0xFD01).Word(0).ResetCrc().Word(0).Dword(3).Dword(4).Dword(5).Dword(16).Dword(1).Dword(2).Dword(2);
    try {
        Load(b.bytes, [&](CArchive& ar) { v.Serialize(ar); });
        FAIL() << "no error";
    } catch (CPromptException& e) {
        EXPECT_STREQ(e.what(), "Corrupt file (invalid item vector data) (3)");
    }
}

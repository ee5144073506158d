/*
 * Tests a map that holds one bit per entry number in 32-bit words, through allocation, combining,
 * validity checks and its stored form. Beside the bits it tracks a count, the place of the next
 * search, the last word index and the highest entry, and these precede the words in the stored
 * form. Combining maps makes the cached count stale, so a later count or store has to work it out
 * from the bits. The storage tests build bytes by hand, then compare them with what Serialize
 * writes or load them through it.
 */
#include "resources/storage/ids/RegLoadErrors.h"

#include "database/RegMap.h"

#include "tests/foundation/ArchiveFixture.h"

#include <gtest/gtest.h>

using namespace testing_archive;

TEST(RegMap, AllocationWrapsAndStopsWhenFull)
{
    CRegMap map;
    EXPECT_EQ(map.AllocateEntry(), 0);
    EXPECT_EQ(map.AllocateEntry(), 1);
    EXPECT_EQ(map.GetCapacity(), 2047);  // grows by 2048 words at a time
    // Frees 0 but leaves 1 taken, so the two Set calls below bring the count to 3: entries 1,
    // 0xFFFFE and ENTRY_MAX.
    map.Reset(0);

    // After ENTRY_MAX the search wraps round to the lowest free number.
    map.Set(0xFFFFE);
    map.Set(ENTRY_MAX);
    CRegMap copy(map);
    EXPECT_EQ(copy.GetCapacity(), CRegMap::MAX_WORD_INDEX);
    EXPECT_EQ(copy.GetCount(), 3);
    // Fills the gap from 2 to 0xFFFFD, which leaves 0 as the one free number for the allocation to
    // find.
    for (int e = 2; e < 0xFFFFE; ++e)
        EXPECT_TRUE(copy.Set(e)) << e;
    EXPECT_EQ(copy.AllocateEntry(), 0);
    // ENTRY_NONE is also the count of a full map: 0x8000 words of 32 bits hold 0x100000 numbers, 0
    // to ENTRY_MAX.
    EXPECT_EQ(copy.GetCount(), ENTRY_NONE);

    // A full map gives -1 and changes nothing.
    EXPECT_EQ(copy.AllocateEntry(), -1);
    EXPECT_EQ(copy.GetCount(), ENTRY_NONE);
    EXPECT_EQ(copy.GetHighestEntry(), ENTRY_MAX);
    // Growing a map that holds every word does nothing.
    copy.Grow(0x8000);
    EXPECT_EQ(copy.GetCapacity(), CRegMap::MAX_WORD_INDEX);
    EXPECT_THROW(copy.Set(ENTRY_NONE), CInvalidArgException);
}

TEST(RegMap, CombiningKeepsHighWaterMarksAndStalesTheCount)
{
    CRegMap a, b;
    a.Set(3);
    a.Set(100);
    b.Set(3);
    b.Set(5000);
    CRegMap both(a);
    both.AndWith(b);
    EXPECT_TRUE(both.IsSet(3));
    EXPECT_FALSE(both.IsSet(100));
    EXPECT_FALSE(both.IsSet(5000));
    EXPECT_EQ(both.GetCachedCount(), -1);
    // The mark comes from b although bit 5000 is clear in the result, so after AndWith it is an
    // upper bound and not proof that the entry is set.
    EXPECT_EQ(both.GetHighestEntry(), 5000);
    EXPECT_EQ(both.GetCount(), 1);

    CRegMap either(a);
    either.OrWith(b);
    // Entries 3, 100 and 5000: the 3 that both maps hold counts once.
    EXPECT_EQ(either.GetCount(), 3);
    EXPECT_EQ(either.GetNextSearch(), 0);
    // Combining with itself changes nothing.
    either.OrWith(either);
    EXPECT_EQ(either.GetCount(), 3);
}

TEST(RegMap, Validity)
{
    CRegMap map;
    map.Set(40);
    EXPECT_TRUE(map.IsValid());
    map.AndWith(CRegMap());  // stale count: valid whatever the bits
    EXPECT_TRUE(map.IsValid());
}

TEST(RegMap, EmptyMapStoredForm)
{
    CRegMap map;
    CBytesBuilder expected;
    // With no words, the count and next search are 0 while the last word index and highest entry
    // are -1. The CRC starts after the marker and version bytes.
    expected.Byte(0x8E).Byte(0).ResetCrc().Dword(0).Dword(0).Dword(0xFFFFFFFF).Dword(0xFFFFFFFF).CrcWord();
    EXPECT_EQ(Store([&](CArchive& ar) { map.Serialize(ar); }), expected.bytes);
}

TEST(RegMap, StoredFormRoundTripAndStaleCountIsCounted)
{
    CRegMap map;
    map.Set(1);
    map.Set(70);
    map.OrWith(CRegMap());  // the count is stale; the writer counts first
    const Bytes bytes = Store([&](CArchive& ar) { map.Serialize(ar); });
    CBytesBuilder expected;
    // Entry 1 is bit 1 of word 0, stored as 2. Entry 70 is 2 * 32 + 6, so bit 6 of word 2, stored
    // as 0x40. The last word index is 2, so word 1 is written too, as zeros.
    expected.Byte(0x8E)
        .Byte(0)
        .ResetCrc()
        .Dword(2)
        .Dword(0)
        .Dword(2)
        .Dword(70)
        .Raw({2, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0})
        .CrcWord();
    EXPECT_EQ(bytes, expected.bytes);

    CRegMap back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCount(), 2);
    EXPECT_TRUE(back.IsSet(70));
    // Loading makes room for words 0 to 2 and no more, unlike the 2048 words that a first
    // allocation takes.
    EXPECT_EQ(back.GetCapacity(), 2);
    // Allocation grows the loaded words as needed.
    back.Set(5000);
    EXPECT_TRUE(back.IsSet(70));
}

TEST(RegMap, DamagedStoredForms)
{
    // The CRC is right for whatever values are passed unless crcDelta shifts it, so a case fails
    // on the field it damages and not on the checksum.
    auto build = [](BYTE marker, BYTE version, DWORD count, DWORD next, DWORD last, DWORD highest,
                    std::initializer_list<DWORD> words, int crcDelta = 0) {
        CBytesBuilder b;
        b.Byte(marker).Byte(version).ResetCrc().Dword(count).Dword(next).Dword(last).Dword(highest);
        for (DWORD w : words)  // the words are a raw block, folded in stored order
            b.Raw({BYTE(w), BYTE(w >> 8), BYTE(w >> 16), BYTE(w >> 24)});
        b.CrcWord(crcDelta);
        return b.bytes;
    };
    // The code tells apart checks that share a message id. Case 9 is sound but for its CRC; case
    // 10 claims two entries while its one word has a single bit set.
    struct Case {
        Bytes bytes;
        UINT id;
        int code;
    } cases[] = {
        {build(0x8D, 0, 0, 0, DWORD(-1), DWORD(-1), {}), IDS_LOADERR_REGMAP_EXPECTED, 1},
        {build(0x8E, 1, 0, 0, DWORD(-1), DWORD(-1), {}), IDS_LOADERR_REGMAP_FORMAT, 2},
        {build(0x8E, 0, DWORD(-1), 0, DWORD(-1), DWORD(-1), {}), IDS_LOADERR_REGMAP_RANGE, 3},
        {build(0x8E, 0, 0, ENTRY_NONE, DWORD(-1), DWORD(-1), {}), IDS_LOADERR_REGMAP_RANGE, 4},
        {build(0x8E, 0, 0, 0, DWORD(-2), DWORD(-1), {}), IDS_LOADERR_REGMAP_PARAMS, 5},
        {build(0x8E, 0, 0, 0, 0x8000, DWORD(-1), {}), IDS_LOADERR_REGMAP_RANGE, 6},
        {build(0x8E, 0, 0, 0, DWORD(-1), DWORD(-2), {}), IDS_LOADERR_REGMAP_PARAMS, 7},
        {build(0x8E, 0, 0, 0, DWORD(-1), ENTRY_NONE, {}), IDS_LOADERR_REGMAP_RANGE, 8},
        {build(0x8E, 0, 1, 0, 0, 0, {1}, 1), IDS_LOADERR_REGMAP_PARAMS, 9},
        {build(0x8E, 0, 2, 0, 0, 0, {1}), IDS_LOADERR_REGMAP_PARAMS, 10},
    };
    for (const Case& c : cases) {
        CRegMap map;
        // An entry set beforehand shows that the failed load emptied the map.
        map.Set(9);
        auto err = PromptError([&] { Load(c.bytes, [&](CArchive& ar) { map.Serialize(ar); }); });
        EXPECT_EQ(err.first, c.id) << c.code;
        EXPECT_EQ(err.second, c.code);
        // A failed load leaves the map empty.
        EXPECT_EQ(map.GetCount(), 0);
        EXPECT_EQ(map.GetCapacity(), -1);
    }
    // A map cut short in its words ends with the archive's end-of-file error, still empty.
    Bytes cut = build(0x8E, 0, 1, 0, 0x7FFF, 0, {1});
    // The header promises words 0 to 0x7FFF and one follows, so the read runs out of data.
    CRegMap map;
    EXPECT_THROW(Load(cut, [&](CArchive& ar) { map.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(map.GetCapacity(), -1);
}

TEST(RegMap, TheLastEntryNumberUsesTheLastOfTheWords)
{
    CRegMap map;
    map.Set(ENTRY_MAX);
    EXPECT_EQ(map.GetLastWordIndex(), 0x7FFF);
    const Bytes bytes = Store([&](CArchive& ar) { map.Serialize(ar); });
    // Marker and version, four header values of 4 bytes, 0x8000 words and a 2-byte CRC: 131092
    // bytes.
    EXPECT_EQ(bytes.size(), 2u + 16u + 0x8000u * 4u + 2u);
    CRegMap back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsSet(ENTRY_MAX));
    EXPECT_EQ(back.GetCount(), 1);
}

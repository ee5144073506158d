// Stored forms of entry-number arrays, sort orders, searches, display columns, indexes and
// saved searches.
#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/PackedArray.h"

#include "database/EntNoArray.h"
#include "database/RegIndex.h"
#include "database/SavedSearch.h"
#include "fields/FieldArray.h"
#include "fields/RefFieldVal.h"

#include "tests/foundation/ArchiveFixture.h"
#include "tests/support/TestKind.h"

#include <gtest/gtest.h>

using namespace testing_archive;

namespace {
// The object is taken by non-const reference because the same Serialize member both writes and
// reads, depending on the archive's direction.
template <class T> Bytes StoreObject(T& obj)
{
    return Store([&](CArchive& ar) { obj.Serialize(ar); });
}

// Returns the message id and code of the error that loading raises. The object keeps the state the
// failed load left it in, so callers can check afterwards that it was emptied.
template <class T> std::pair<UINT, int> LoadError(T& obj, const Bytes& bytes)
{
    return PromptError([&] { Load(bytes, [&](CArchive& ar) { obj.Serialize(ar); }); });
}

// Two conditions on the same field, one with an entry number and one without, plus a nonzero mode,
// so that a round trip which loses any of these shows up in IsEqual.
void FillSearch(CEntMatchData& m)
{
    m.AddCondition(new CDynRefFieldMatchData(TK_PARENT, fcond_specific, 12));
    m.AddCondition(new CDynRefFieldMatchData(TK_PARENT, fcond_notset));
    m.m_nMode = 1;
}

// The second key wraps a nested key on TK_NAME, so storing and comparing the order has to descend
// into nested keys as well.
void FillOrder(CEntCompareData& c)
{
    c.AddKey(new CDynRefFieldCompareData(TK_PARENT, FALSE));
    c.AddKey(new CRefFieldCompareData(TK_PARENT, TRUE, new CDynRefFieldCompareData(TK_NAME)));
}
}  // namespace

TEST(EntNoArray, StoredFormAndItsChecks)
{
    CSignedDWordVector v;
    v.Add(7);
    // ENTRY_MAX is the largest entry number that loads; it sits at the limit on purpose, and
    // ENTRY_NONE below falls outside it.
    v.Add(ENTRY_MAX);
    Bytes bytes = Store([&](CArchive& ar) { SerializeEntNos(ar, v); });
    ASSERT_GE(bytes.size(), 4u);
    // The array opens with the marker word 0xFD09, low byte first, followed by the version word at
    // offset 2.
    EXPECT_EQ(bytes[0], 0x09);
    EXPECT_EQ(bytes[1], 0xFD);
    CSignedDWordVector back;
    Load(bytes, [&](CArchive& ar) { SerializeEntNos(ar, back); });
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetAt(1), ENTRY_MAX);

    v.Add(ENTRY_NONE);
    // Writing does not check the range: the bad number is stored without complaint and refused
    // only on loading.
    Bytes tooBig = Store([&](CArchive& ar) { SerializeEntNos(ar, v); });
    auto err = PromptError([&] { Load(tooBig, [&](CArchive& ar) { SerializeEntNos(ar, back); }); });
    EXPECT_EQ(err, std::make_pair(UINT(IDS_LOADERR_ENTNO_ARRAY_RANGE), 3));
    // The target held two entries from the earlier load. A failed load must leave it empty rather
    // than with old or partly read numbers.
    EXPECT_EQ(back.GetCount(), 0);

    // Each copy is damaged in one place only, so the two errors can be told apart: the marker is
    // reported with code 1, the version with code 2.
    Bytes badMagic = bytes, badVersion = bytes;
    badMagic[0] = 0x08;
    badVersion[2] = 1;
    err = PromptError([&] { Load(badMagic, [&](CArchive& ar) { SerializeEntNos(ar, back); }); });
    EXPECT_EQ(err, std::make_pair(UINT(IDS_LOADERR_ENTNO_ARRAY_EXPECTED), 1));
    err = PromptError([&] { Load(badVersion, [&](CArchive& ar) { SerializeEntNos(ar, back); }); });
    EXPECT_EQ(err, std::make_pair(UINT(IDS_LOADERR_ENTNO_ARRAY_FORMAT), 2));
}

TEST(EntCriteria, StoredFormsRoundTripAndRefuseDamage)
{
    CEntMatchData search;
    FillSearch(search);
    search.m_nMode = 0x102;  // only the low byte is stored
    Bytes bytes = StoreObject(search);
    ASSERT_GE(bytes.size(), 8u);
    // Marker word 0xFD12 and version word 0 come first. The mode comes last, as four bytes of
    // which only the lowest carries a value: 0x102 is stored as 2.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x12, 0xFD, 0, 0}));
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{2, 0, 0, 0}));
    CEntMatchData searchBack;
    Load(bytes, [&](CArchive& ar) { searchBack.Serialize(ar); });
    EXPECT_EQ(searchBack.m_nMode, 2);
    // The mode takes part in the comparison, and the loaded 2 differs from the original 0x102, so
    // it is evened out before the rest is compared.
    searchBack.m_nMode = search.m_nMode;
    EXPECT_TRUE(searchBack.IsEqual(search));

    CEntCompareData order;
    FillOrder(order);
    bytes = StoreObject(order);
    CEntCompareData orderBack;
    Load(bytes, [&](CArchive& ar) { orderBack.Serialize(ar); });
    EXPECT_TRUE(orderBack.IsEqual(order));

    struct Case {
        int offset;
        BYTE value;
        UINT id;
        int code;
    };
    // Offset 0 hits the marker and offset 2 the version. In the first round searchBack still holds
    // the conditions loaded above, which shows that a refused load clears them.
    for (const Case& c :
         {Case{0, 0x13, IDS_LOADERR_ENT_MATCH_EXPECTED, 1}, Case{2, 1, IDS_LOADERR_ENT_MATCH_FORMAT, 2}}) {
        Bytes damaged = StoreObject(search);
        damaged[size_t(c.offset)] = c.value;
        EXPECT_EQ(LoadError(searchBack, damaged), std::make_pair(c.id, c.code));
        EXPECT_EQ(searchBack.GetConditionCount(), 0);
    }
    // The wrong marker byte used here, 0x12, is the one a stored search begins with, so a search
    // found in the place of a sort order is refused.
    for (const Case& c :
         {Case{0, 0x12, IDS_LOADERR_ENT_COMPARE_EXPECTED, 1}, Case{2, 1, IDS_LOADERR_ENT_COMPARE_FORMAT, 2}}) {
        Bytes damaged = bytes;
        damaged[size_t(c.offset)] = c.value;
        EXPECT_EQ(LoadError(orderBack, damaged), std::make_pair(c.id, c.code));
        EXPECT_EQ(orderBack.GetKeyCount(), 0);
    }
    // A damaged key inside empties the whole order.
    Bytes damagedKey = bytes;
    damagedKey[damagedKey.size() - 1] = 0x55;
    // The error is raised by the code that reads the key and not by the order itself, so the test
    // asks only for some message id.
    EXPECT_NE(LoadError(orderBack, damagedKey).first, 0u);
    EXPECT_EQ(orderBack.GetKeyCount(), 0);
}

TEST(RegIndexColItem, StoredAndTextForms)
{
    CRegIndexColItemArray cols;
    cols.Add(CRegIndexColItem(a_str_name));
    // A custom column has a heading and an output text instead of a field number; storing both
    // sorts together checks that each keeps its own shape.
    cols.Add(CRegIndexColItem::Custom("Custom", "<Name>"));
    Bytes bytes = Store([&](CArchive& ar) { cols.SerializeItems(ar); });
    CRegIndexColItemArray back;
    Load(bytes, [&](CArchive& ar) { back.SerializeItems(ar); });
    EXPECT_TRUE(back.IsEqual(cols));

    CRegIndexColItem item(a_str_name);
    Bytes one = StoreObject(item);
    struct Case {
        int offset;
        BYTE value;
        UINT id;
        int code;
    } cases[] = {{0, 0x18, IDS_LOADERR_INDEX_COLUMN_EXPECTED, 1},
                 {2, 1, IDS_LOADERR_INDEX_COLUMN_FORMAT, 2},
                 {4, 0xE1, IDS_LOADERR_INDEX_COLUMN_CORRUPT, 2}};  // field 0x1E1 = 481
    for (const Case& c : cases) {
        Bytes damaged = one;
        damaged[size_t(c.offset)] = c.value;
        // The field number is stored low byte first from offset 4, so 0xE1 there needs 1 at offset
        // 5 to make 0x1E1. That is one past the last field id, 480.
        if (c.offset == 4)
            damaged[5] = 1;
        // The item starts with a field and a heading so that the checks below prove a failed load
        // resets both.
        CRegIndexColItem got(g_str_u2, "x");
        EXPECT_EQ(LoadError(got, damaged), std::make_pair(c.id, c.code));
        EXPECT_EQ(got.m_field, FIELD_NONE);
        EXPECT_TRUE(got.m_strHeading.IsEmpty());
    }

    // Text forms: a field column of field 15 without heading packs "a", "15", "", "".
    CStringArray four;
    for (const char* s : {"a", "15", "", ""})
        four.Add(s);
    EXPECT_EQ(item.ToString(), PackStringArray(four));
    // A column list packs as "a", the number of items, and then the packed text of each item, so
    // packed strings are nested inside a packed string.
    CStringArray pair;
    for (const char* s : {"a", "2"})
        pair.Add(s);
    pair.Add(item.ToString());
    pair.Add(item.ToString());
    CRegIndexColItemArray two;
    two.Add(item);
    two.Add(item);
    EXPECT_EQ(two.ToString(), PackStringArray(pair));
    CRegIndexColItemArray twoBack;
    EXPECT_TRUE(twoBack.FromString(two.ToString()));
    EXPECT_TRUE(twoBack.IsEqual(two));

    // A custom column without output text is invalid and refused; so is a count beyond the
    // items given.
    CRegIndexColItem custom = CRegIndexColItem::Custom("Custom", "");
    CRegIndexColItem got;
    EXPECT_FALSE(got.FromString(custom.ToString()));
    // The count now claims three items while two follow. The list held two columns from the
    // earlier call and is emptied when the text is refused.
    pair.SetAt(1, "3");
    EXPECT_FALSE(twoBack.FromString(PackStringArray(pair)));
    EXPECT_EQ(twoBack.GetSize(), 0);
}

TEST(RegIndexColItemArray, MatchingIgnoresHeadings)
{
    CRegIndexColItemArray a, b;
    a.Add(CRegIndexColItem(TK_NAME, "Called"));
    a.Add(CRegIndexColItem::Custom("One", "<Name>"));
    b.Add(CRegIndexColItem(TK_NAME));
    b.Add(CRegIndexColItem::Custom("Two", "<Name>"));
    b.Add(CRegIndexColItem(TK_DATE));
    // Custom columns match by their output text: "<Name>" is found at index 1 although the
    // headings are "One" and "Two".
    EXPECT_EQ(a.FindItem(b[1]), 1);
    EXPECT_EQ(b.FindField(TK_DATE), 2);
    // FIELD_NONE finds nothing, even though the list contains a custom column.
    EXPECT_EQ(b.FindField(FIELD_NONE), -1);
    EXPECT_FALSE(a.IsEqual(b));
    // Two of the three columns in b already have a match in a, so only TK_DATE is added: 2 + 1 =
    // 3. The columns already present keep their own headings.
    a.AppendMissing(b);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0].m_strHeading, "Called");
    a.RemoveItems(b);
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(RegIndex, FromDefinition)
{
    CEntCompareData order;
    order.AddKey(new CDynRefFieldCompareData(TK_PARENT));
    struct Case {
        const char* name;
        const char* title;
        int flag;
    } cases[] = {{"byParent", "By ~Father~", 1}, {"SUBSET", "Results", 0}, {"byParent", "", 0}, {"", "Title", 0}};
    // The flag is 1 only for the case that has both a name and a title and is not named "SUBSET";
    // lacking either text, or using that name, gives 0.
    for (const Case& c : cases) {
        CRegIndexDef def;
        def.m_strName = c.name;
        def.m_strTitle = c.title;
        def.m_nSortKind = sortkind_immediate;
        def.m_nIndexId = 17;
        // The definition holds only a pointer to the order, so the order is declared outside the
        // loop and outlives each definition that refers to it.
        def.m_pCompareData = &order;
        CRegIndex index(nullptr, def);
        EXPECT_EQ(index.m_nFlag, c.flag) << c.name << "/" << c.title;
        EXPECT_EQ(index.m_nIndexId, 17);
        EXPECT_FALSE(index.m_bTagCachesEnabled);
        // Without columns of its own the index shows one column per sort key.
        ASSERT_EQ(index.m_columns.GetSize(), 1);
        EXPECT_EQ(index.m_columns[0].m_field, TK_PARENT);
        EXPECT_TRUE(index.m_defaultColumns.IsEqual(index.m_columns));
    }
}

TEST(RegIndex, StoredFormRoundTrip)
{
    CRegIndex index(nullptr);
    // The last argument is the size of one balance item. It has to agree with the stored size for
    // balances to survive a load.
    index.Init(nullptr, 0, 8);
    index.m_strName = "byParent";
    index.m_strTitle = "By Father";
    index.m_strDescription = "Fathers first";
    index.m_nSortKind = sortkind_immediate;
    index.m_nIndexId = 5;
    index.m_nPicture1 = 3;
    index.m_bTagCachesEnabled = TRUE;
    FillOrder(index.m_compareData);
    FillSearch(index.m_matchData);
    index.m_columns.Add(CRegIndexColItem(TK_NAME, "Who"));
    for (int e : {4, 2, 9})
        index.m_entries.Add(e);
    // Items of 8 bytes, three of them, one for each entry. Only two count as valid, which checks
    // that the valid count is stored separately from the item count.
    index.m_balances.SetSize(8, 3);
    index.m_nValidBalances = 2;
    const Bytes bytes = StoreObject(index);
    // Marker byte 0x8D and version 4 lead the stored index, ahead of the entry numbers.
    EXPECT_EQ(bytes[0], 0x8D);
    EXPECT_EQ(bytes[1], 4);

    CRegIndex back(nullptr);
    back.Init(nullptr, 0, 8);
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetEntryAt(2), 9);
    EXPECT_EQ(back.m_strName, "byParent");
    EXPECT_EQ(back.m_strDescription, "Fathers first");
    EXPECT_EQ(back.m_nSortKind, sortkind_immediate);
    EXPECT_EQ(back.m_nIndexId, 5);
    EXPECT_EQ(back.m_nPicture1, 3);
    // This picture was not set above, so the value shows that -1 survives the round trip.
    EXPECT_EQ(back.m_nPicture2, -1);
    EXPECT_TRUE(back.m_bTagCachesEnabled);
    EXPECT_FALSE(back.m_bTaggedBuilt);
    EXPECT_TRUE(back.m_compareData.IsEqual(index.m_compareData));
    EXPECT_TRUE(back.m_matchData.IsEqual(index.m_matchData));
    EXPECT_TRUE(back.m_columns.IsEqual(index.m_columns));
    EXPECT_EQ(back.m_balances.GetCount(), 3);
    EXPECT_EQ(back.m_nValidBalances, 2);
    // Storing the loaded index again must give identical bytes, which also covers stored members
    // that have no check of their own above.
    EXPECT_EQ(StoreObject(back), bytes);

    // A kind that now needs balances of another size gets them rebuilt at its size.
    CRegIndex resized(nullptr);
    resized.Init(nullptr, 0, 12);
    Load(bytes, [&](CArchive& ar) { resized.Serialize(ar); });
    // The stored items are 8 bytes and this index wants 12, so the old contents cannot be used:
    // the count of three stays, one per entry, while the valid count drops to 0.
    EXPECT_EQ(resized.m_balances.GetItemSize(), 12);
    EXPECT_EQ(resized.m_balances.GetCount(), 3);
    EXPECT_EQ(resized.m_nValidBalances, 0);

    // Damage: a flipped byte inside the checksummed body, a newer version, a wrong marker.
    Bytes flipped = bytes;
    flipped[bytes.size() - 6] ^= 0x01;
    EXPECT_THROW(Load(flipped, [&](CArchive& ar) { back.Serialize(ar); }), CException);
    // The index held three entries from the first load; a failed load leaves none behind.
    EXPECT_EQ(back.GetCount(), 0);
    Bytes newer = bytes;
    // One above the current version 4: newer data is refused instead of being read with the wrong
    // layout.
    newer[1] = 5;
    EXPECT_EQ(LoadError(back, newer), std::make_pair(UINT(IDS_LOADERR_INDEX_FORMAT), 2));
    Bytes wrong = bytes;
    wrong[0] = 0x8E;
    EXPECT_EQ(LoadError(back, wrong), std::make_pair(UINT(IDS_LOADERR_INDEX_EXPECTED), 1));
}

// Old versions written field by field as their writers did.
TEST(RegIndex, OlderVersions)
{
    // Builds the stored bytes of an index for versions 0 to 3. The order of writes is the format
    // itself, so moving a line here produces data that no reader expects.
    auto old = [](BYTE version, BOOL bTagCaches) {
        return Store([&](CArchive& ar) {
            CSignedDWordVector entries;
            entries.Add(3);
            ar << BYTE(0x8D) << version;
            // The entry numbers are written before the checksum block opens, so the checksum at
            // the end does not cover them.
            SerializeEntNos(ar, entries);
            ar.BeginCrcBlock();
            ar << WORD(0);
            CEntCompareData order;
            CEntMatchData search;
            order.Serialize(ar);
            search.Serialize(ar);
            ar << CString("old") << CString("Old");
            if (version >= 1)
                ar << CString("described");
            // Versions 0 to 2 stored a plain field list. Version 3 stores columns, here just a
            // count of zero.
            if (version < 3) {
                CFieldArray fields;
                fields.AddField(TK_NAME);
                fields.AddField(TK_DATE);
                fields.Serialize(ar);
            } else {
                ar << DWORD(0);
            }
            ar << DWORD(-1) << DWORD(-1) << WORD(bTagCaches ? 1 : 0);
            if (bTagCaches) {
                // A dword and the old list: BYTE 1, [DWORD count of words, DWORD growth step,
                // the words], WORD checksum; readers skip it.
                ar << DWORD(0) << BYTE(1);
                // This checksum block lies inside the outer one: the inner checksum is written
                // first, and its bytes then count towards the outer checksum.
                ar.BeginCrcBlock();
                ar << DWORD(3) << DWORD(128);
                const BYTE words[12] = {0xFF, 0xFF, 0, 0, 0xFF, 0, 0, 0, 1, 2, 3, 4};
                // Three words of four bytes each, matching the count of 3 written before them. A
                // reader that skipped a different length would misread what follows.
                ar.Write(words, 12);
                const WORD crc = ar.EndCrcBlock();
                ar << crc;
            }
            ar << WORD(0xFFFF) << WORD(0) << DWORD(0) << WORD(1);
            // The index id exists from version 2 on, so earlier versions load with -1.
            if (version >= 2)
                ar << DWORD(44);
            const WORD crc = ar.EndCrcBlock();
            ar << crc;
        });
    };
    // Covers each old version once, and version 3 both with and without the tag cache data, since
    // that part changes the length of the stored form.
    for (auto [version, bTagCaches] : {std::pair<BYTE, BOOL>{0, TRUE}, {1, FALSE}, {2, TRUE}, {3, TRUE}, {3, FALSE}}) {
        CRegIndex index(nullptr);
        Load(old(version, bTagCaches), [&](CArchive& ar) { index.Serialize(ar); });
        EXPECT_EQ(index.m_bTagCachesEnabled, bTagCaches);
        EXPECT_EQ(index.m_strDescription, version >= 1 ? "described" : "");
        EXPECT_EQ(index.m_nIndexId, version >= 2 ? 44 : -1);
        // The old field list becomes columns in the same order, with empty headings because a
        // field list had none to give.
        if (version < 3) {
            ASSERT_EQ(index.m_columns.GetSize(), 2);
            EXPECT_EQ(index.m_columns[1].m_field, TK_DATE);
            EXPECT_TRUE(index.m_columns[1].m_strHeading.IsEmpty());
        }
        EXPECT_EQ(index.GetEntryAt(0), 3);
    }
}

TEST(SavedSearch, CopyEqualityAndStoredForms)
{
    CSavedSearch fresh;
    EXPECT_TRUE(fresh.m_strName.IsEmpty());
    EXPECT_EQ(fresh.m_matchData.GetConditionCount(), 0);
    EXPECT_EQ(fresh.m_compareData.GetKeyCount(), 0);
    EXPECT_EQ(fresh.m_columns.GetSize(), 0);

    CSavedSearch search;
    search.m_strName = "Fathers";
    FillSearch(search.m_matchData);
    FillOrder(search.m_compareData);
    search.m_columns.Add(CRegIndexColItem(TK_NAME));
    // Clone hands over a raw pointer that the caller has to delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<CSavedSearch> clone(search.Clone());
    EXPECT_TRUE(clone->IsEqual(search));
    // Changing the original while the clone stays as it was shows two things: the search
    // conditions were copied, not shared, and the mode counts in the comparison.
    search.m_matchData.m_nMode = 0;
    EXPECT_FALSE(clone->IsEqual(search));
    search.m_matchData.m_nMode = 1;
    // Names are compared with regard to case: "fathers" differs from "Fathers".
    clone->m_strName = "fathers";
    EXPECT_FALSE(clone->IsEqual(search));

    // Conditions come before the sort order.
    const Bytes bytes = StoreObject(search);
    // The version word 1 opens the stored form, low byte first; there is no marker before it,
    // unlike the search and the order inside.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2), (Bytes{1, 0}));
    CSavedSearch back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsEqual(search));

    Bytes newer = bytes;
    newer[0] = 2;
    EXPECT_EQ(LoadError(back, newer), std::make_pair(UINT(IDS_LOADERR_SAVED_SEARCH_FORMAT), 1));
    // The name loaded just before is cleared when the newer version is refused.
    EXPECT_TRUE(back.m_strName.IsEmpty());

    // Version 0 kept its columns as a field list.
    const Bytes v0 = Store([&](CArchive& ar) {
        ar << WORD(0) << CString("Old");
        search.m_matchData.Serialize(ar);
        // Conditions and sort order are written by their current Serialize, so version 0 differs
        // here only in its version word and in how the columns are kept.
        search.m_compareData.Serialize(ar);
        CFieldArray fields;
        fields.AddField(TK_DATE);
        fields.Serialize(ar);
    });
    Load(v0, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.m_columns.GetSize(), 1);
    EXPECT_EQ(back.m_columns[0].m_field, TK_DATE);
}

TEST(StoredForms, ExactBytesOfAColumnAndAnEmptySavedSearch)
{
    CRegIndexColItem item(a_str_name, "Who");
    // Marker 0xFD17, version 0, field 15 as four bytes, the heading with its length 3 in front,
    // and a final 0 as the length of the empty output text.
    EXPECT_EQ(StoreObject(item), (Bytes{0x17, 0xFD, 0, 0, 15, 0, 0, 0, 3, 'W', 'h', 'o', 0}));

    // Version, name, the conditions (then the mode), the sort order, the column count.
    CSavedSearch search;
    // After version 1 and the empty name's length byte come the search and the order, each with
    // marker and version. Behind 0x8C, three zero bytes finish the empty condition list and four
    // hold the mode. Behind 0x87, three finish the empty key list and four hold the column count.
    // A change in any nested format shows up here.
    EXPECT_EQ(StoreObject(search), (Bytes{1, 0,    0,    0x12, 0xFD, 0,    0, 0x8C, 0, 0, 0, 0, 0, 0,
                                          0, 0x11, 0xFD, 0,    0,    0x87, 0, 0,    0, 0, 0, 0, 0}));
}

/*
 * Checks the common base of sort keys and match conditions: their stored bytes, the pointer and
 * array forms that name a class, the string forms, and the narrowing of a sorted index. The
 * damaged inputs are tables of bytes with the error id and location each must report, and the
 * objects must be back at their defaults afterwards. Narrow runs the search over plain numbers, so
 * the expected positions can be counted by hand.
 */
#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/PackedArray.h"

#include "tests/fields/TestKind.h"
#include "tests/foundation/ArchiveFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace testing_archive;

namespace {
constexpr int kField = 147;

EField F(int n)
{
    return static_cast<EField>(n);
}
}  // namespace

TEST(FieldCriteria, BaseStoredForms)
{
    CFieldCompareData key(F(300), FALSE);
    // The mark 0x83, version 0, the field 300 low byte first (0x2C + 256) and the direction, 0 for
    // descending.
    EXPECT_EQ(Store([&](CArchive& ar) { key.Serialize(ar); }), (Bytes{0x83, 0, 0x2C, 1, 0}));
    CFieldCompareData readKey;
    Load(Bytes{0x83, 0, 0x2C, 1, 2}, [&](CArchive& ar) { readKey.Serialize(ar); });
    EXPECT_EQ(readKey.GetField(), 300);
    EXPECT_EQ(readKey.m_bAscending, 2);  // taken as the byte's value
    // The order is the same although the fields differ (300 and 1) and the direction bytes too (2
    // and 1): only ascending or not is compared.
    EXPECT_TRUE(readKey.HasSameOrder(CFieldCompareData(F(1), TRUE)));

    CFieldMatchData cond(F(15), fcond_any);
    EXPECT_EQ(Store([&](CArchive& ar) { cond.Serialize(ar); }), (Bytes{0x88, 1, 15, 0, 1}));

    struct Case {
        Bytes bytes;
        int condition;
    };
    // Version 0 knew only "not set" (nonzero) and the specific condition; a version-1
    // condition beyond 2 reads as the specific one.
    const Case cases[] = {{{0x88, 0, 15, 0, 7}, fcond_notset},
                          {{0x88, 0, 15, 0, 0}, fcond_specific},
                          {{0x88, 1, 15, 0, 3}, fcond_specific},
                          {{0x88, 1, 15, 0, 2}, fcond_notset}};
    for (const Case& c : cases) {
        CFieldMatchData read;
        Load(c.bytes, [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_EQ(read.GetField(), 15);
        EXPECT_EQ(read.m_nCondition, c.condition);
    }
}

TEST(FieldCriteria, DamagedBasePartsResetAndReport)
{
    struct Case {
        Bytes bytes;
        bool compare;
        UINT id;
        int location;
    };
    const Case cases[] = {
        {{0x84, 0, 1, 0, 1}, true, IDS_LOADERR_FIELD_COMPARE_EXPECTED, 1},
        {{0x83, 1, 1, 0, 1}, true, IDS_LOADERR_FIELD_COMPARE_FORMAT, 2},
        {{0x89, 1, 1, 0, 1}, false, IDS_LOADERR_FIELD_MATCH_EXPECTED, 1},
        {{0x88, 2, 1, 0, 1}, false, IDS_LOADERR_FIELD_MATCH_FORMAT, 2},
    };
    for (const Case& c : cases) {
        // Both objects start with values unlike the defaults, so the checks below can tell a reset
        // from an object that was never touched.
        CFieldCompareData key(F(9), FALSE);
        CFieldMatchData cond(F(9), fcond_specific);
        const auto error = PromptError([&] {
            Load(c.bytes, [&](CArchive& ar) {
                if (c.compare)
                    key.Serialize(ar);
                else
                    cond.Serialize(ar);
            });
        });
        EXPECT_EQ(error.first, c.id);
        EXPECT_EQ(error.second, c.location);
        if (c.compare) {
            EXPECT_EQ(key.GetField(), 0);
            EXPECT_TRUE(key.IsAscending());
        } else {
            EXPECT_EQ(cond.GetField(), 0);
            EXPECT_EQ(cond.m_nCondition, fcond_notset);
        }
    }
}

TEST(FieldCriteria, PointerAndArrayFormsRefuseBadClasses)
{
    // Shared by all cases: after each failure both arrays must be empty, and they must take the
    // next load as if new.
    CFieldMatchDataArray conditions;
    CFieldCompareDataArray keys;
    struct Case {
        Bytes bytes;
        bool match;
        UINT id;
        int location;
    };
    // In the longer rows the array's mark, version and two-byte count come first, then the prefix
    // of one element: mark, version, class. Class 9 is unknown. Class 0, an empty pointer, is
    // refused inside an array, though the pointer form below may allow it.
    const Case cases[] = {
        {{0x8C, 0, 1, 0, 0x8F, 0, 9}, true, IDS_LOADERR_FIELD_MATCH_PREFIX_CLASS, 2},
        {{0x8C, 0, 1, 0, 0x8F, 0, 0}, true, IDS_LOADERR_FIELD_MATCH_PREFIX_CLASS, 2},
        {{0x8C, 0, 1, 0, 0x8E, 0, 1}, true, IDS_LOADERR_FIELD_MATCH_PREFIX_EXPECTED, 1},
        {{0x8C, 0, 1, 0, 0x8F, 1, 1}, true, IDS_LOADERR_FIELD_MATCH_PREFIX_FORMAT, 2},
        {{0x8D, 0, 0, 0}, true, IDS_LOADERR_FIELD_MATCH_ARRAY_EXPECTED, 1},
        {{0x8C, 1, 0, 0}, true, IDS_LOADERR_FIELD_MATCH_ARRAY_FORMAT, 2},
        {{0x87, 0, 1, 0, 0x90, 0, 9}, false, IDS_LOADERR_FIELD_COMPARE_PREFIX_CLASS, 2},
        {{0x87, 0, 1, 0, 0x90, 0, 0}, false, IDS_LOADERR_FIELD_COMPARE_PREFIX_CLASS, 1},
        {{0x87, 0, 1, 0, 0x91, 0, 1}, false, IDS_LOADERR_FIELD_COMPARE_PREFIX_EXPECTED, 1},
        {{0x87, 1, 0, 0}, false, IDS_LOADERR_FIELD_COMPARE_ARRAY_FORMAT, 2},
        {{0x86, 0, 0, 0}, false, IDS_LOADERR_FIELD_COMPARE_ARRAY_EXPECTED, 1},
    };
    for (const Case& c : cases) {
        const auto error = PromptError([&] {
            Load(c.bytes, [&](CArchive& ar) {
                if (c.match)
                    conditions.Serialize(ar);
                else
                    keys.Serialize(ar);
            });
        });
        EXPECT_EQ(error.first, c.id);
        EXPECT_EQ(error.second, c.location);
        EXPECT_EQ(conditions.GetSize(), 0);
        EXPECT_EQ(keys.GetSize(), 0);
    }

    // An empty pointer is accepted where the holder allows it.
    CFieldMatchData* p = nullptr;
    // The TRUE argument permits the empty pointer. The same three bytes come back when it is
    // stored.
    Load(Bytes{0x8F, 0, 0}, [&](CArchive& ar) { SerializeMatchDataPtr(ar, p, TRUE); });
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(Store([&](CArchive& ar) { SerializeMatchDataPtr(ar, p, TRUE); }), (Bytes{0x8F, 0, 0}));
    // After all the failed loads the array still stores as a plain empty one with count 0.
    EXPECT_EQ(Store([&](CArchive& ar) { conditions.Serialize(ar); }), (Bytes{0x8C, 0, 0, 0}));
}

TEST(FieldCriteria, BaseStringForm)
{
    CFieldMatchData cond(F(147), fcond_specific);
    const CString text = cond.SaveToString();
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(text, items));
    ASSERT_EQ(items.GetSize(), 3);
    EXPECT_EQ(items[0], "a");
    EXPECT_EQ(items[1], "147");
    EXPECT_EQ(items[2], "0");

    CFieldMatchData read;
    EXPECT_TRUE(read.LoadFromString(text));
    EXPECT_TRUE(read.IsEqual(cond));

    auto pack = [](std::vector<const char*> parts) {
        CStringArray a;
        for (const char* s : parts)
            a.Add(CString(s));
        return PackStringArray(a);
    };
    // Each malformed text leaves the condition reset.
    for (const CString& bad : {pack({"b", "147", "0"}), pack({"a", "147"}), pack({"a", "481", "0"}),
                               pack({"a", "0", "0"}), pack({"a", "147", "x"}), CString("garbage")}) {
        // Set anew for each text, since the one before has already reset the condition.
        read.m_field = F(9);
        read.m_nCondition = fcond_specific;
        EXPECT_FALSE(read.LoadFromString(bad));
        EXPECT_EQ(read.GetField(), 0);
        EXPECT_EQ(read.m_nCondition, fcond_notset);
    }

    // Kind strings wrap the base part and the kind's own items.
    CStringArray kindItems;
    kindItems.Add(CString("0"));
    kindItems.Add(CString("5"));
    // The result has four items: a letter, the packed base part as one item, and the two items of
    // the kind.
    const CString kindText = SaveMatchDataKindString(cond, kindItems);
    ASSERT_TRUE(UnpackStringArray(kindText, items));
    ASSERT_EQ(items.GetSize(), 4);
    EXPECT_EQ(items[1], text);
    CStringArray back;
    EXPECT_TRUE(LoadMatchDataKindString(read, kindText, 2, back));
    EXPECT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1], "5");
    // The caller states how many items its kind has, and a text with another number of them is
    // refused.
    EXPECT_FALSE(LoadMatchDataKindString(read, kindText, 3, back));
}

// The answer is a null pointer and not an exception, so a caller has to test the result before
// using it.
TEST(FieldCriteria, TypedStringsOfUnknownLettersGiveNothing)
{
    for (const char* text : {"", "H", "Hxyz", "A", "a", "J", "zz"})
        EXPECT_EQ(NewMatchDataFromString(CString(text)), nullptr) << text;
}

namespace {
class CVectorSource : public CIndexValueSource {
public:
    // -1 stands for a record whose field is not set.
    explicit CVectorSource(const std::vector<int>& numbers)
    {
        for (int n : numbers)
            m_values.push_back(n < 0 ? CTestNumVal(F(kField)) : CTestNumVal::Set(kField, n));
    }
    int GetCount() const override { return static_cast<int>(m_values.size()); }
    // The pointer leads into the vector, which does not change after the constructor and so keeps
    // it valid while the source lives.
    const CFieldVal* GetValueAt(int nPos) override { return &m_values[nPos]; }

private:
    std::vector<CTestNumVal> m_values;
};

// The numbers must already be sorted in the given direction with the unset ones last, as nothing
// is sorted here. The pair -99, -99 means that the search refused the condition, which differs
// from a range that is merely empty.
std::pair<int, int> Narrow(const std::vector<int>& index, BOOL bAscending, int op, int value)
{
    CVectorSource source(index);
    CTestNumMatchData cond(F(kField));
    cond.m_nCondition = fcond_specific;
    cond.m_nOperator = op;
    cond.m_nValue = value;
    CTestNumCompareData key(F(kField), bAscending);
    int first = -99;
    int last = -99;
    if (!NarrowIndexRange(cond, key, source, nullptr, nullptr, first, last))
        return {-99, -99};
    return {first, last};
}
}  // namespace

TEST(FieldCriteria, NarrowingFindsEveryMatchWithNullsAtTheEnd)
{
    // Null values come last in both directions, so a halving search sees one order.
    const std::vector<int> asc = {1, 3, 3, 3, 7, 9, -1, -1};
    const std::vector<int> desc = {9, 7, 3, 3, 3, 1, -1, -1};
    EXPECT_EQ(Narrow(asc, TRUE, fcmp_equal, 3), (std::pair<int, int>{1, 3}));
    EXPECT_EQ(Narrow(desc, FALSE, fcmp_equal, 3), (std::pair<int, int>{2, 4}));
    EXPECT_EQ(Narrow(asc, TRUE, fcmp_notgreater, 3), (std::pair<int, int>{0, 3}));
    EXPECT_EQ(Narrow(desc, FALSE, fcmp_notless, 7), (std::pair<int, int>{0, 1}));
    // The matches are at 2 to 5, yet the range is 1 to 7: it also takes in the 7 itself and the
    // two unset values at the end. A narrowed range may hold values that do not match, so each
    // still has to be checked.
    EXPECT_EQ(Narrow(desc, FALSE, fcmp_less, 7), (std::pair<int, int>{1, 7}));
    // No 4 is in the index, so the search succeeds with first beyond last, which is an empty
    // range.
    const auto none = Narrow(asc, TRUE, fcmp_equal, 4);
    EXPECT_GT(none.first, none.second);
    // The values other than 3 lie on both sides of the run of 3s. One range cannot leave out the
    // middle, so the search declines.
    EXPECT_EQ(Narrow(asc, TRUE, fcmp_notequal, 3), (std::pair<int, int>{-99, -99}));
}

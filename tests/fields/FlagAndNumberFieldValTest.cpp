/*
 * Checks yes/no values and whole-number values: their texts, import, conditions, replacing, sort
 * keys and stored forms. The flag tests take their wording from schema tables that are shared by
 * the whole program, so a fixture fills them before each test and resets them afterwards. The
 * number tests set up no schema. Stored forms are compared byte by byte or item by item, so a
 * change of format shows up here.
 */
#include "foundation/PackedArray.h"

#include "fields/BOOLFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/IntFieldVal.h"

#include "tests/foundation/ArchiveFixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace testing_archive;

namespace {

const EField kSex = static_cast<EField>(17);
const EField kCount = static_cast<EField>(147);

class FlagFields : public testing::Test {
protected:
    void SetUp() override
    {
        CFlagFieldTexts t;
        // The order of the entries carries the meaning: 0 is false, 1 is true and 2 is not set.
        // Patterns and pictures follow the same order. The "&" does not appear in the texts the
        // tests expect.
        t.m_texts.Add("&Male");
        t.m_texts.Add("&Female");
        t.m_texts.Add("Not known");
        t.m_patterns.Add("m");
        t.m_patterns.Add("f");
        t.m_patterns.Add("?");
        t.m_pictures[0] = 0xE00;
        t.m_pictures[1] = 0xF00;
        t.m_pictures[2] = 0x1000;
        SetFlagFieldTexts(kSex, t);
    }
    // Without the reset, flags or texts changed by one test would still hold in the next.
    void TearDown() override { ResetFieldSchemaTables(); }

    static CBOOLFieldVal Flag(int v)  // 2: not set
    {
        CBOOLFieldVal f(kSex);
        // For 2 no value is set, which leaves the null the constructor made.
        if (v != 2)
            f.SetBOOL(v);
        return f;
    }
};

// The base part of a condition's string form.
CString Base(int field, int condition)
{
    // Base(17, 0) packs "a", "17" and "0"; a condition's full string holds this as one nested
    // item.
    CStringArray items;
    CString f, c;
    f.Format("%d", field);
    c.Format("%d", condition);
    items.Add("a");
    items.Add(f);
    items.Add(c);
    return PackStringArray(items);
}

}  // namespace

TEST_F(FlagFields, TextsComeFromTheSchema)
{
    EXPECT_EQ(Flag(1).GetText(nullptr), "Female");
    EXPECT_EQ(Flag(0).GetText(nullptr), "Male");
    // A field that is not set shows no text, although the schema has "Not known" for it, but it
    // does have a picture.
    EXPECT_EQ(Flag(2).GetText(nullptr), "");
    EXPECT_EQ(Flag(1).GetPictureNumber(nullptr), 0xF00);
    EXPECT_EQ(Flag(2).GetPictureNumber(nullptr), 0x1000);

    // A field that shows nothing for false still gives its text to merge fields.
    SetFieldSchemaFlags(kSex, fvf_falseblank);
    EXPECT_EQ(Flag(0).GetText(nullptr), "");
    EXPECT_EQ(Flag(0).GetValueText(nullptr), "Male");
    CStringArray none, two;
    // With no texts passed in, the schema's are used. With two, the value picks one: true takes
    // the second, "sow".
    EXPECT_EQ(Flag(0).FormatForOutput(nullptr, 0, none, nullptr), "Male");
    two.Add("boar");
    two.Add("sow");
    EXPECT_EQ(Flag(1).FormatForOutput(nullptr, 0, two, nullptr), "sow");
    EXPECT_EQ(Flag(1).GetCanonicalText(), "t");
    CString attributes;
    EXPECT_EQ(Flag(1).GetExchangeTypeName(attributes), "bool");
    EXPECT_EQ(Flag(0).GetExchangeValue(nullptr, attributes), "0");

    CBOOLFieldMatchData cond(kSex, fcond_specific);
    cond.m_nValue = 1;
    // The description uses the schema's text in lower case.
    EXPECT_EQ(cond.Describe(nullptr), "female");
}

TEST_F(FlagFields, ImportWordsAndTheirDescription)
{
    CFieldValArray out;
    const struct {
        const char* text;
        int count;
        int value;  // 2: not set
    } cases[] = {{"YES", 1, 1}, {"no", 1, 0}, {"", 1, 2}, {"maybe", 0, 0}};
    for (const auto& c : cases) {
        // The colon parts the words for false from those for true, and commas part the
        // alternatives. "YES" matches "yes", so case does not count. Empty text succeeds with one
        // null value, while an unknown word gives 0, and then out must not be read.
        EXPECT_EQ(Flag(2).ImportFromText(nullptr, c.text, "n, no:y, yes", out), c.count) << c.text;
        if (c.count) {
            const auto* v = static_cast<CBOOLFieldVal*>(out[0]);
            EXPECT_EQ(v->IsNull() ? 2 : int(v->m_bValue), c.value) << c.text;
        }
    }
    // A third part names the text that imports as "not set".
    EXPECT_EQ(Flag(2).ImportFromText(nullptr, "?", "m:f:?", out), 1);
    EXPECT_TRUE(out[0]->IsNull());
    EXPECT_EQ(Flag(2).GetDefaultImportParams(nullptr), "m:f:?");

    CFlagFieldTexts t;
    t.m_texts.Add("No");
    t.m_texts.Add("Yes");
    t.m_texts.Add("Not known");
    // No third pattern is given, so "Not known" has an empty one when the parameters are empty and
    // the schema's patterns are used.
    t.m_patterns.Add("n");
    t.m_patterns.Add("y");
    SetFlagFieldTexts(kSex, t);
    EXPECT_EQ(Flag(2).DescribeImportParams("n:y:?", nullptr), "No='n', Yes='y', Not known='?'");
    EXPECT_EQ(Flag(2).DescribeImportParams("", nullptr), "No='n', Yes='y', Not known=''");

    CString a, b, c;
    // An empty word for false voids the whole string: even the "y" is dropped.
    SplitBOOLImportParams(":y", a, b, c);
    EXPECT_TRUE(a.IsEmpty() && b.IsEmpty() && c.IsEmpty());
    // An empty last part is left out together with its colon.
    EXPECT_EQ(JoinBOOLImportParams("n", "y", ""), "n:y");
}

TEST_F(FlagFields, ConditionsAndReplacing)
{
    // A condition for false does not match a field that is not set...
    CBOOLFieldMatchData isFalse(kSex, fcond_specific);
    EXPECT_FALSE(Flag(2).Matches(nullptr, isFalse, nullptr));
    EXPECT_TRUE(Flag(0).Matches(nullptr, isFalse, nullptr));
    // ...but find-and-replace of false does replace it.
    CBOOLFieldReplaceData r(kSex);
    r.m_nFindCondition = fcond_specific;
    r.m_bFind = FALSE;
    r.m_bReplacement = TRUE;
    CBOOLFieldVal v = Flag(2);
    EXPECT_TRUE(v.ApplyReplace(r));
    EXPECT_TRUE(v.m_bValue && !v.IsNull());
    EXPECT_FALSE(v.ApplyReplace(r));  // now true: not found
    // Now the find part does match, but the value is already TRUE, so no change is reported.
    r.m_bFind = TRUE;
    EXPECT_FALSE(v.ApplyReplace(r));  // already the replacement

    // String form: ["a", ["a", "17", "0"], "t"].
    CBOOLFieldMatchData isTrue(kSex, fcond_specific);
    isTrue.m_nValue = 1;
    CStringArray items;
    items.Add("a");
    items.Add(Base(17, 0));
    items.Add("t");
    EXPECT_EQ(isTrue.SaveToString(), PackStringArray(items));
    CBOOLFieldMatchData read;
    EXPECT_TRUE(read.LoadFromString(PackStringArray(items)));
    EXPECT_TRUE(read.IsEqual(isTrue));
    // "x" is no flag value. The failed load also clears the 1 read before, so the old condition
    // does not linger.
    items.SetAt(2, "x");
    EXPECT_FALSE(read.LoadFromString(PackStringArray(items)));
    EXPECT_EQ(read.m_nValue, 0);

    // The field number takes two bytes, low byte first: 17, 0. The last byte is the value looked
    // for.
    EXPECT_EQ(Store([&](CArchive& ar) { isTrue.Serialize(ar); }), (Bytes{0x88, 1, 17, 0, 0, 0x8B, 0, 1}));

    // Not set may be searched for only on fields with that state and not required.
    EXPECT_FALSE(CBOOLFieldReplaceData::MayBeNotSet(nullptr, kSex));
    SetFieldSchemaFlags(kSex, fvf_threestate);
    EXPECT_TRUE(CBOOLFieldReplaceData::MayBeNotSet(nullptr, kSex));
    SetFieldSchemaFlags(kSex, fvf_threestate | fvf_required);
    EXPECT_FALSE(CBOOLFieldReplaceData::MayBeNotSet(nullptr, kSex));
}

TEST_F(FlagFields, SortKeys)
{
    CBOOLFieldCompareData key(kSex, FALSE);
    void* cache = nullptr;
    // Room for three keys is made first, then filled by index. Slot 1 stays unfilled, so it must
    // not be compared.
    key.AllocSortKeys(cache, 3, nullptr);
    key.FillSortKey(cache, 0, Flag(0), nullptr);
    key.FillSortKey(cache, 2, Flag(1), nullptr);
    EXPECT_EQ(key.CompareSortKeys(cache, 0, 2, nullptr), 1);  // descending: true first
    EXPECT_EQ(key.CompareSortKeys(cache, 2, 2, nullptr), 0);
    // Freeing also sets the caller's pointer to null.
    key.FreeSortKeys(cache);
    EXPECT_EQ(cache, nullptr);
}

TEST(IntFieldVal, TextsImportAndRanges)
{
    CIntFieldVal v(kCount);
    v.SetInt(-1234567);
    // Only the display text groups the digits; the other forms stay plain.
    EXPECT_EQ(v.GetText(nullptr), "-1,234,567");
    EXPECT_EQ(v.GetValueText(nullptr), "-1234567");
    EXPECT_EQ(v.GetCanonicalText(), "-1234567");
    CString attributes;
    EXPECT_EQ(v.GetExchangeValue(nullptr, attributes), "-1234567");

    CFieldValArray out;
    // The usable range ends at 999999999 on both sides. A number beyond it, even one too large for
    // an int such as 99999999999, imports as one null value and is not refused. "12a" is refused
    // with a count of 0. A leading blank is accepted.
    const struct {
        const char* text;
        int count;
        bool null;
        int value;
    } cases[] = {{"1000000000", 1, true, 0},
                 {"-1000000000", 1, true, 0},
                 {"99999999999", 1, true, 0},
                 {"12a", 0, false, 0},
                 {"", 1, true, 0},
                 {" 42", 1, false, 42},
                 {"-999999999", 1, false, -999999999}};
    for (const auto& c : cases) {
        EXPECT_EQ(v.ImportFromText(nullptr, c.text, "", out), c.count) << c.text;
        if (c.count) {
            EXPECT_EQ(out[0]->IsNull() != 0, c.null) << c.text;
            if (!c.null) {
                EXPECT_EQ(static_cast<CIntFieldVal*>(out[0])->m_nValue, c.value);
            }
        }
    }

    CIntFieldMatchData cond(kCount, fcond_specific);
    cond.m_nOperator = fcmp_notgreater;
    cond.m_nValue = 10;
    EXPECT_EQ(cond.Describe(nullptr), "no greater than 10");
    CFieldCompareData* pOrder = nullptr;
    CFieldVal* pLow = nullptr;
    CFieldVal* pHigh = nullptr;
    // "No greater than 10" has an upper bound of 10 and no lower one, so pLow stays null. The
    // caller owns the key and bounds handed back.
    ASSERT_TRUE(cond.GetRange(pOrder, pLow, pHigh));
    std::unique_ptr<CFieldCompareData> order(pOrder);
    std::unique_ptr<CFieldVal> high(pHigh);
    EXPECT_EQ(pLow, nullptr);
    EXPECT_EQ(static_cast<CIntFieldVal*>(pHigh)->m_nValue, 10);
    cond.m_nOperator = fcmp_notequal;
    // "Not equal" leaves values on both sides of 10, which one range cannot express.
    EXPECT_FALSE(cond.GetRange(pOrder, pLow, pHigh));
    EXPECT_TRUE(cond.IsAnyValue());

    // Stored form: operator byte and the 32-bit value, least significant byte first.
    cond.m_nOperator = fcmp_equal;
    cond.m_nValue = -2;
    // -2 is 0xFFFFFFFE, hence FE FF FF FF at the end. The 0 before it is the operator, "equal".
    EXPECT_EQ(Store([&](CArchive& ar) { cond.Serialize(ar); }),
              (Bytes{0x88, 1, 147, 0, 0, 0xA3, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    CStringArray items;
    items.Add("a");
    items.Add(Base(147, 0));
    items.Add("0");
    items.Add("5");
    cond.m_nValue = 5;
    EXPECT_EQ(cond.SaveToString(), PackStringArray(items));
    EXPECT_EQ(MatchDataToString(cond)[0], 'I');
}

TEST(IntFieldVal, ReplacingKeepsEqualValuesAndRefusesOutOfRange)
{
    CIntFieldReplaceData r(kCount);
    r.m_nFindCondition = fcond_specific;
    r.m_nOperator = fcmp_greater;
    r.m_nFind = 5;
    r.m_nReplacement = 7;
    CIntFieldVal seven(kCount), nine(kCount), three(kCount), none(kCount);
    seven.SetInt(7);
    nine.SetInt(9);
    three.SetInt(3);
    // 7 is greater than 5 and so is found, but it equals the replacement: no change. 9 becomes 7,
    // while 3 and the null are not found.
    EXPECT_FALSE(seven.ApplyReplace(r));
    EXPECT_TRUE(nine.ApplyReplace(r));
    EXPECT_EQ(nine.m_nValue, 7);
    EXPECT_FALSE(three.ApplyReplace(r));
    EXPECT_FALSE(none.ApplyReplace(r));
    r.m_nReplacement = INTFIELD_EMPTY;  // beyond the usable range: not set
    EXPECT_TRUE(seven.ApplyReplace(r));
    EXPECT_TRUE(seven.IsNull());
}

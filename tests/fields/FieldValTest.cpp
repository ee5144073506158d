/*
 * Puts the common behaviour of field values to the test through a small number kind: ordering,
 * equality, copying, matching, replacing and arrays of values. A value makes its own conditions
 * and replace data, which are then applied to values again, so several tests run that whole
 * circle. Null values get special care, as they follow rules of their own in sorting and matching.
 */
#include "tests/fields/TestKind.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
constexpr int kField = 147;

CTestNumVal Null()
{
    return CTestNumVal(static_cast<EField>(kField));
}

// Sorts values by CompareValues and returns them as numbers, -1 for a null value.
std::vector<int> SortedBy(std::vector<CTestNumVal> values, BOOL bAscending)
{
    CTestNumCompareData order(static_cast<EField>(kField));
    order.SetAscending(bAscending);
    // A negative result means "a before b". The direction is in the key, so the sort itself is the
    // same for both orders.
    std::stable_sort(values.begin(), values.end(), [&](const CTestNumVal& a, const CTestNumVal& b) {
        return a.CompareValues(b, nullptr, order, nullptr) < 0;
    });
    std::vector<int> out;
    for (const auto& v : values)
        out.push_back(v.IsNull() ? -1 : v.m_nValue);
    return out;
}
}  // namespace

TEST(FieldVal, NullValuesSortAfterSetValuesInBothDirections)
{
    const std::vector<CTestNumVal> values = {CTestNumVal::Set(kField, 5), Null(), CTestNumVal::Set(kField, 2)};
    EXPECT_EQ(SortedBy(values, TRUE), (std::vector<int>{2, 5, -1}));
    EXPECT_EQ(SortedBy(values, FALSE), (std::vector<int>{5, 2, -1}));

    CTestNumCompareData descending(static_cast<EField>(kField), FALSE);
    // Direction turns round just the order of set values: against 1 a null gives 1 even when
    // descending. Two nulls are equal.
    EXPECT_EQ(Null().CompareValues(Null(), nullptr, descending, nullptr), 0);
    EXPECT_EQ(Null().CompareValues(CTestNumVal::Set(kField, 1), nullptr, descending, nullptr), 1);
    EXPECT_EQ(CTestNumVal::Set(kField, 1).Compare(Null(), nullptr, descending, nullptr), -1);
}

TEST(FieldVal, EqualityCloneAndCopy)
{
    EXPECT_TRUE(Null().IsEqual(Null()));
    // Zero is a set value, so it differs from null whichever side is asked.
    EXPECT_FALSE(Null().IsEqual(CTestNumVal::Set(kField, 0)));
    EXPECT_FALSE(CTestNumVal::Set(kField, 0).IsEqual(Null()));
    EXPECT_TRUE(CTestNumVal::Set(kField, 3).IsEqual(CTestNumVal::Set(kField, 3)));

    const CTestNumVal seven = CTestNumVal::Set(kField, 7);
    // Clone returns a new object that belongs to the caller.
    std::unique_ptr<CFieldVal> clone(seven.Clone());
    EXPECT_EQ(clone->GetField(), kField);
    EXPECT_TRUE(clone->IsEqual(seven));

    CTestNumVal target;
    target.CopyFrom(seven);
    // Copying a value onto itself must leave its number and field as they were.
    target.CopyFrom(target);
    EXPECT_TRUE(target.IsEqual(seven));
    EXPECT_EQ(target.GetField(), kField);

    CFieldArray fields;
    seven.GetFields(fields);
    ASSERT_EQ(fields.GetSize(), 1);
    EXPECT_EQ(fields[0], kField);
}

TEST(FieldVal, MatchingFollowsTheConditionFirst)
{
    CTestNumMatchData cond(static_cast<EField>(kField));
    const CTestNumVal five = CTestNumVal::Set(kField, 5);
    struct Case {
        int condition;
        int op;
        int value;
        BOOL nullMatches;
        BOOL fiveMatches;
    };
    // The condition is looked at before the operator. With fcond_any, 5 matches although the row
    // says "equal 9"; with fcond_notset just the null matches. A null fails each fcond_specific
    // row, "not equal 5" included. Operator 6 and condition 3 are not known values and match
    // nothing.
    const Case cases[] = {
        {fcond_notset, fcmp_equal, 5, TRUE, FALSE},
        {fcond_any, fcmp_equal, 9, FALSE, TRUE},
        {fcond_specific, fcmp_equal, 5, FALSE, TRUE},
        {fcond_specific, fcmp_notequal, 5, FALSE, FALSE},
        {fcond_specific, fcmp_less, 6, FALSE, TRUE},
        {fcond_specific, fcmp_notgreater, 5, FALSE, TRUE},
        {fcond_specific, fcmp_greater, 5, FALSE, FALSE},
        {fcond_specific, fcmp_notless, 5, FALSE, TRUE},
        {fcond_specific, 6, 5, FALSE, FALSE},
        {3, fcmp_equal, 5, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        cond.m_nCondition = c.condition;
        cond.m_nOperator = c.op;
        cond.m_nValue = c.value;
        EXPECT_EQ(Null().Matches(nullptr, cond, nullptr), c.nullMatches) << c.condition << "/" << c.op;
        EXPECT_EQ(five.Matches(nullptr, cond, nullptr), c.fiveMatches) << c.condition << "/" << c.op;
    }
}

TEST(FieldVal, ConditionForAValueMatchesExactlyThatValue)
{
    CFieldMatchDataArray conditions;
    // Each call appends one condition, so the array holds them in the order of the calls. A null
    // value adds a "not set" condition instead of being left out.
    CTestNumVal::Set(kField, 4).AddMatchDataForValue(conditions, nullptr);
    Null().AddMatchDataForValue(conditions, nullptr);
    ASSERT_EQ(conditions.GetSize(), 2);
    EXPECT_EQ(conditions[0]->m_nCondition, fcond_specific);
    EXPECT_EQ(conditions[0]->GetField(), kField);
    EXPECT_TRUE(CTestNumVal::Set(kField, 4).Matches(nullptr, *conditions[0], nullptr));
    EXPECT_FALSE(CTestNumVal::Set(kField, 3).Matches(nullptr, *conditions[0], nullptr));
    EXPECT_TRUE(conditions[1]->IsNotSet());
}

TEST(FieldVal, ReplaceReportsOnlyRealChanges)
{
    CTestNumVal value = CTestNumVal::Set(kField, 4);
    // The find part is filled from the value, here "equals 4", so only the replacement has to be
    // set below.
    std::unique_ptr<CFieldReplaceData> replaceRaw(value.NewReplaceData(value.GetField(), nullptr, nullptr));
    auto& replace = static_cast<CTestNumReplaceData&>(*replaceRaw);
    replace.m_nReplacement = 4;
    EXPECT_FALSE(value.ApplyReplace(replace));  // the same value put back
    replace.m_nReplacement = 8;
    EXPECT_TRUE(value.ApplyReplace(replace));
    EXPECT_EQ(value.m_nValue, 8);
    EXPECT_FALSE(value.ApplyReplace(replace));  // 8 no longer meets the find part

    // "Any" finds the 8 and clears it. The second call changes nothing, because a null does not
    // meet "any".
    replace.m_nFindCondition = fcond_any;
    replace.m_bReplaceWithNothing = TRUE;
    EXPECT_TRUE(value.ApplyReplace(replace));
    EXPECT_TRUE(value.IsNull());
    EXPECT_FALSE(value.ApplyReplace(replace));

    // Only "not set" finds the null now. The replacement is still 8 from above, and turning a null
    // into 8 counts as a change.
    replace.m_nFindCondition = fcond_notset;
    replace.m_bReplaceWithNothing = FALSE;
    EXPECT_TRUE(value.ApplyReplace(replace));
    EXPECT_EQ(value.m_nValue, 8);
}

TEST(FieldValArray, FindsByFieldAndOwnsItsValues)
{
    // The array takes over the clones, so the test deletes none of them. A null pointer is a
    // permitted element and keeps its position.
    CFieldValArray values;
    values.Add(CTestNumVal::Set(10, 1).Clone());
    values.Add(nullptr);
    values.Add(CTestNumVal::Set(11, 2).Clone());
    values.Add(CTestNumVal::Set(10, 3).Clone());

    // The search begins at pos, not at the front: from 1 it goes past the null and field 11 to the
    // second value of field 10, at 3. The position found is written back to pos, or -1 if there is
    // none.
    int pos = 1;
    CFieldVal* p = values.FindField(static_cast<EField>(10), pos);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pos, 3);
    pos = 0;
    EXPECT_EQ(values.FindField(static_cast<EField>(12), pos), nullptr);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(values.FindFieldPos(static_cast<EField>(11)), 2);

    CFieldValArray copy;
    copy.CloneFrom(values);
    ASSERT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(copy[1], nullptr);
    // Another pointer but an equal value: the elements are cloned, not shared, so each array can
    // free its own.
    EXPECT_NE(copy[0], values[0]);
    EXPECT_TRUE(copy[3]->IsEqual(*values[3]));

    // Cloned again over values of its own, shorter and then longer: the old ones go.
    CFieldValArray two;
    two.Add(nullptr);
    two.Add(CTestNumVal::Set(12, 4).Clone());
    copy.CloneFrom(two);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy[0], nullptr);
    EXPECT_TRUE(copy[1]->IsEqual(*two[1]));
    copy.CloneFrom(values);
    ASSERT_EQ(copy.GetSize(), 4);
    EXPECT_TRUE(copy[0]->IsEqual(*values[0]));
    EXPECT_EQ(copy[1], nullptr);
}

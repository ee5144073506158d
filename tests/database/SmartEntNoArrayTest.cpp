/*
 * Tests an array of entry numbers kept in two parts: a main part that Sort can put in order, and a
 * pending part that takes entries added after that. Positions run through the main part and on
 * into the pending part, and Find, GetAt and AddAll share that numbering. Sort merges the pending
 * part once it has grown past a limit.
 */
#include "database/SmartEntNoArray.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

TEST(SmartEntNoArray, ShortListsStayUnsorted)
{
    // These sizes lie on either side of the threshold: 128 entries stay as added, 129 are sorted.
    // Values go in from n down to 1, so 1 is last until a sort moves it to position 0.
    for (int n : {128, 129}) {
        CSmartEntNoArray a;
        for (int i = 0; i < n; ++i)
            a.Add(n - i);
        a.Sort(FALSE);
        EXPECT_EQ(a.IsSorted(), n == 129) << n;
        EXPECT_EQ(a.GetCount(), n);
        EXPECT_EQ(a.Find(1), n == 129 ? 0 : n - 1);
    }
}

TEST(SmartEntNoArray, SortedFindGivesTheFirstOfEqualEntries)
{
    CSmartEntNoArray a;
    std::vector<int> entries;
    for (int i = 0; i < 300; ++i)
        entries.push_back(i * 2);
    entries.push_back(7);
    entries.push_back(7);
    entries.push_back(7);
    std::mt19937 rng(5);
    std::shuffle(entries.begin(), entries.end(), rng);
    for (int e : entries)
        a.Add(e);
    a.Sort(TRUE);
    ASSERT_TRUE(a.IsSorted());
    for (int i = 1; i < a.GetCount(); ++i)
        ASSERT_LE(a.GetAt(i - 1), a.GetAt(i));
    // The smaller entries are 0, 2, 4 and 6, so the three 7s stand at positions 4 to 6 and Find
    // gives 4.
    const int pos = a.Find(7);
    EXPECT_EQ(a.GetAt(pos), 7);
    EXPECT_NE(a.GetAt(pos - 1), 7);
    EXPECT_EQ(a.GetAt(pos + 2), 7);
    EXPECT_EQ(a.Find(5), -1);

    // A later entry waits in the pending part and is removed from there.
    a.Add(5);
    EXPECT_EQ(a.GetPendingCount(), 1);
    EXPECT_EQ(a.Find(5), a.GetMainCount());
    EXPECT_TRUE(a.Remove(5));
    EXPECT_EQ(a.Find(5), -1);
    EXPECT_EQ(a.GetCount(), 303);
    // One of the three equal entries goes, not all of them.
    EXPECT_TRUE(a.Remove(7));
    EXPECT_EQ(a.GetCount(), 302);
    EXPECT_FALSE(a.Remove(1001));
}

TEST(SmartEntNoArray, PendingPartMergesOnlyBeyondItsLimit)
{
    CSmartEntNoArray a;
    for (int i = 0; i < 200; ++i)
        a.Add(i);
    a.Sort(FALSE);
    ASSERT_TRUE(a.IsSorted());
    for (int i = 0; i < CSmartEntNoArray::PENDING_LIMIT; ++i)
        a.Add(100000 - i);
    a.Sort(FALSE);
    EXPECT_EQ(a.GetPendingCount(), CSmartEntNoArray::PENDING_LIMIT);
    // One entry beyond the limit makes the next Sort merge; exactly at the limit it did not.
    a.Add(5);
    a.Sort(FALSE);
    EXPECT_EQ(a.GetPendingCount(), 0);
    EXPECT_EQ(a.GetMainCount(), 200 + CSmartEntNoArray::PENDING_LIMIT + 1);
    EXPECT_EQ(a.Find(5), 5);  // the first of the two 5s

    CSmartEntNoArray b;
    b.Add(3);
    // AddAll returns the position of the first entry it added, here 1 because b already held one.
    EXPECT_EQ(b.AddAll(a), 1);
    EXPECT_EQ(b.GetCount(), a.GetCount() + 1);
    EXPECT_EQ(b.GetAt(1), a.GetAt(0));
}

TEST(SmartEntNoArray, AddAllUsesThePendingPartOnceSortedAndCopiesKeepBothParts)
{
    CSmartEntNoArray sorted;
    for (int e = 200; e > 0; --e)
        sorted.Add(e);
    sorted.Sort(TRUE);
    ASSERT_TRUE(sorted.IsSorted());
    CSmartEntNoArray other;
    other.Add(500);
    other.Add(3);
    // A sorted array takes new entries into its pending part, in the other's order.
    EXPECT_EQ(sorted.AddAll(other), 200);
    EXPECT_EQ(sorted.GetMainCount(), 200);
    EXPECT_EQ(sorted.GetPendingCount(), 2);
    EXPECT_EQ(sorted.GetAt(200), 500);
    EXPECT_EQ(sorted.Find(500), 200);

    // An unsorted array with pending entries keeps adding to them.
    CSmartEntNoArray copy(sorted);
    EXPECT_EQ(copy.GetCount(), 202);
    EXPECT_TRUE(copy.IsSorted());
    EXPECT_EQ(copy.GetPendingCount(), 2);
    // Assigning an array to itself must keep the entries of both parts.
    copy = copy;
    EXPECT_EQ(copy.GetCount(), 202);
    EXPECT_TRUE(copy.Remove(500));
    EXPECT_EQ(sorted.Find(500), 200);  // the copy is separate
}

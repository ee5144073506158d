// The sort keys an index keeps: sorting many records by them gives the order of comparing
// the records one pair at a time, whatever the keys' forms and directions.
#include "database/Ent.h"
#include "database/IndexKeyTable.h"
#include "fields/FieldValKinds.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {
std::unique_ptr<CEnt> Record(int n)
{
    auto e = std::make_unique<CEnt>();
    e->SetConfig(&GetTestKindConfig());
    e->ResetFieldCache();
    e->m_nEntryNo = n;
    return e;
}
}  // namespace

TEST(IndexKeyTable, SortingGivesTheOrderOfComparingPairs)
{
    // Texts that share long starts, are starts of one another, differ in case and accents
    // only, or are not set; counts with many equal; dates not set on some.
    std::mt19937 rng(3);
    const char* const starts[] = {"Apricot of line ", "apricot of line ", "Apr", "\xc3\x84pricot of line ", ""};
    std::vector<std::unique_ptr<CEnt>> records;
    for (int n = 0; n < 3000; ++n) {
        auto e = Record(n);
        const int s = static_cast<int>(rng() % 6);
        if (s < 5) {
            CString name = starts[s];
            if (rng() % 3)
                name.AppendFormat("%u", rng() % 50);
            if (!name.IsEmpty())
                e->SetTextFieldVal(TK_NAME, name);
        }
        if (rng() % 5)
            e->SetIntFieldVal(TK_COUNT, static_cast<int>(rng() % 7) - 3);
        if (rng() % 4)
            e->SetDateFieldVal(TK_DATE, 2000 + static_cast<int>(rng() % 3), 1, 1);
        records.push_back(std::move(e));
    }
    struct CCase {
        std::vector<std::pair<EField, BOOL>> keys;
    };
    const std::vector<CCase> cases = {
        {{{TK_NAME, TRUE}}},
        {{{TK_NAME, FALSE}}},
        {{{TK_NAME, TRUE}, {TK_COUNT, FALSE}}},
        {{{TK_COUNT, TRUE}, {TK_NAME, FALSE}}},
        {{{TK_DATE, FALSE}, {TK_COUNT, TRUE}, {TK_NAME, TRUE}}},
    };
    for (const CCase& c : cases) {
        CEntCompareData order;
        for (const auto& k : c.keys) {
            std::unique_ptr<CFieldVal> sample(GetTestKindConfig().NewFieldVal(k.first));
            CFieldCompareData* pKey = sample->NewCompareData(k.first, nullptr, 0);
            pKey->SetAscending(k.second);
            order.AddKey(pKey);
        }
        CIndexKeyTable table(nullptr, order, nullptr);
        std::vector<int> inOrder;
        for (const auto& e : records) {
            table.Fill(e->GetEntryNo(), *e, CEnt::modeCurrent);
            inOrder.push_back(e->GetEntryNo());
        }
        std::vector<int> expected = inOrder;
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return records[size_t(a)]->CompareFields(*records[size_t(b)], order) < 0;
        });
        // Shuffled, and in entry order (as a batch hands its records over: number keys are then
        // sorted by their digits).
        for (const bool bShuffled : {true, false}) {
            std::vector<int> entries = inOrder;
            if (bShuffled)
                std::shuffle(entries.begin(), entries.end(), rng);
            table.Sort(entries);
            EXPECT_EQ(entries, expected) << c.keys.size() << " keys, first ascending " << c.keys[0].second
                                         << (bShuffled ? ", shuffled" : ", in entry order");
            // Each pair compares as the sorted order has it.
            for (size_t i = 1; i < entries.size(); ++i)
                ASSERT_LT(table.Compare(entries[i - 1], entries[i]), 0);
        }
    }
}

// Keys read again as records change (the old bytes left behind until the table compacts them)
// keep telling records apart as their values do, and a search's bound compares with the kept
// keys as with the values, for long texts that share their first bytes as well.
TEST(IndexKeyTable, KeysReadAgainAndBoundsCompareAsTheValues)
{
    std::mt19937 rng(5);
    const char* const starts[] = {"Apricot of line ", "apricot of line ", "Apr", "Apricot"};
    std::vector<std::unique_ptr<CEnt>> records;
    const auto rename = [&](CEnt& e) {
        CString name = starts[rng() % 4];
        name.AppendFormat("%u", rng() % 400);
        e.SetTextFieldVal(TK_NAME, name);
    };
    for (int n = 0; n < 3000; ++n) {
        records.push_back(Record(n));
        if (n % 10)
            rename(*records.back());
    }
    CEntCompareData order;
    std::unique_ptr<CFieldVal> sample(GetTestKindConfig().NewFieldVal(TK_NAME));
    order.AddKey(sample->NewCompareData(TK_NAME, nullptr, 0));
    CIndexKeyTable table(nullptr, order, nullptr);
    for (const auto& e : records)
        table.Fill(e->GetEntryNo(), *e, CEnt::modeCurrent);
    // Enough rounds of new names, each record read again when renamed as a batch reads it, that
    // the bytes written over are compacted away.
    for (int round = 0; round < 30; ++round)
        for (const auto& e : records) {
            if (rng() % 3 != 0)
                continue;
            rename(*e);
            table.Refill(e->GetEntryNo(), *e, CEnt::modeCurrent);
        }
    for (const auto& e : records)
        ASSERT_TRUE(table.HoldsKeysOf(e->GetEntryNo(), *e, CEnt::modeCurrent)) << e->GetEntryNo();
    std::vector<int> entries(records.size());
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = static_cast<int>(i);
    std::vector<int> expected = entries;
    std::shuffle(entries.begin(), entries.end(), rng);
    table.Sort(entries);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return records[size_t(a)]->CompareFields(*records[size_t(b)], order) < 0; });
    EXPECT_EQ(entries, expected);

    const CFieldCompareData& key = order.GetKey(0);
    for (const char* text : {"Apricot of line 12", "Apr", "apricot of line 399", "Apricot", "B", ""}) {
        SCOPED_TRACE(text);
        CTextFieldVal bound(TK_NAME);
        bound.m_strText = text;
        bound.m_bNull = 0;
        ASSERT_TRUE(table.PrepareBound(bound, key));
        for (const auto& e : records) {
            const CFieldVal* pValue = e->PeekFieldVal(TK_NAME, CEnt::modeCurrent);
            if (!pValue || pValue->IsNull())
                continue;
            int r = 0;
            ASSERT_TRUE(table.CompareWithBound(e->GetEntryNo(), r));
            const int c = pValue->Compare(bound, nullptr, key, nullptr);
            ASSERT_EQ(r, c < 0 ? -1 : (c > 0 ? 1 : 0)) << e->GetTextFieldVal(TK_NAME).GetString();
        }
    }
}

// The accounting register's standard indexes, running balances and related subsets.
#include "foundation/CurrencyText.h"

#include "database/RegIndex.h"

#include "tests/records/acct/AcctTestDoc.h"

#include <gtest/gtest.h>

namespace {
// The running balance at a row as text, or "?" when the index holds none for it. It computes
// nothing itself, so ComputeBalancesUpTo has to run first.
CString BalanceAt(CRegIndex& index, int nPos)
{
    const BYTE* p = index.GetBalance(FALSE, nPos);
    if (!p)
        return "?";
    CCurrencyAmount value;
    // The balance comes as raw bytes; copying them into a value avoids relying on their alignment.
    memcpy(&value, p, sizeof value);
    CString text;
    // The sign is written apart because units and hundredths are printed unsigned: minus five
    // gives "-", 5 and 00. Two digits for the hundredths keep 7.05 from reading 7.5.
    text.Format("%s%u.%02u", IsNegativeCurrencyAmount(value.m_dwAmount) ? "-" : "",
                unsigned(CurrencyUnits(value.m_dwAmount)), unsigned(CurrencyHundredths(value.m_dwAmount)));
    return text;
}

// Changes one net amount in a batch of its own. CompleteAmounts has to run between the change and
// the store, or the gross and VAT would still belong to the old net and the balances built on them
// would be wrong.
void ChangeNet(CAcctTestDoc& t, int n, EField field, double amount)
{
    CRegDocBatch batch(&t.m_doc);
    auto* e = static_cast<CAcctEnt*>(t.Accts().BeginEditEnt(n));
    e->SetCurrencyFieldVal(field, Money(amount), 1);
    e->CompleteAmounts(acf_nonumber);
    t.Accts().StoreEditedEnt(e);
    batch.Commit();
}

// Checks the indexes a new database starts with, then that CreateStandardIndexes only fills gaps
// when it is called again.
TEST(AcctIndexes, ANewDatabaseHasTheFourteenIndexesWithTheirBalances)
{
    CAcctTestDoc t;
    const struct {
        const char* key;
        int balance;
        bool bListed;
    } expected[] = {
        {"", acctbal_gross, true},
        {"allfields", acctbal_gross, true},
        {"userfields", acctbal_gross, true},
        {"bydatenet", acctbal_net, true},
        {"bydatevat", acctbal_vat, true},
        {"bypaiddatevat", acctbal_vat, true},
        {"byanimal", acctbal_net, true},
        {"bypayee", acctbal_net, true},
        {"bycategory", acctbal_net, true},
        {"subset", acctbal_gross, false},
        {"s-ac-all-byanimal", acctbal_gross, false},
        {"s-ac-all-bypayee", acctbal_gross, false},
        {"bycreationdate", acctbal_net, true},
        {"byupdatedate", acctbal_net, true},
    };
    EXPECT_EQ(t.Accts().GetIndexCount(), 14);
    for (const auto& x : expected) {
        CRegIndex* pIndex = t.Accts().FindIndex(x.key);
        // Stops at a missing key, since the checks after it read through the pointer.
        ASSERT_NE(pIndex, nullptr) << x.key;
        EXPECT_EQ(pIndex->GetBalanceType(), x.balance) << x.key;
        // Bit 0 of the flag tells whether the index is listed; in this table it is clear for
        // "subset" and the two "s-ac-all-" indexes.
        EXPECT_EQ((pIndex->m_nFlag & 1) != 0, x.bListed) << x.key;
    }
    EXPECT_STREQ(t.Accts().FindIndex("bydatevat")->GetTitle(), ExpandTerms("~VAT~ by date"));

    // A database that lacks an index gets it back; a user's change of another is kept.
    CRegIndex* pVat = t.Accts().FindIndex("bydatevat");
    // One index is changed and another removed before the call, so both outcomes show: the count
    // is back at 14, and "bydatevat" is the same object with its changed balance type.
    pVat->SetBalanceType(acctbal_gross);
    t.Accts().RemoveIndex("bycategory", FALSE);
    t.Accts().GetSampleEnt()->CreateStandardIndexes(&t.Accts());
    EXPECT_EQ(t.Accts().GetIndexCount(), 14);
    EXPECT_EQ(t.Accts().FindIndex("bydatevat"), pVat);
    EXPECT_EQ(pVat->GetBalanceType(), acctbal_gross);
}

// Incomes add and expenses subtract, row by row: 10.00, less 4.00 is 6.00, plus 1.50 is 7.50, and
// the record without amounts repeats 7.50.
TEST(AcctBalances, RunDownTheListInWholeHundredths)
{
    CAcctTestDoc t;
    t.AddCompleted(10.00, TRUE);
    t.AddCompleted(4.00, FALSE);
    t.AddCompleted(1.50, TRUE);
    CEnt* none = t.Accts().NewEnt();  // neither amount: adds nothing
    // The rows checked below expect this record last, so its date must not sort it before the
    // others.
    none->SetDateFieldVal(ac_date_acct, 2026, 3, 14);
    t.Add(none);
    CRegIndex& gross = *t.Accts().FindIndex("");
    // Row 99 lies past the end of the four rows; the computation stops at the last one.
    gross.ComputeBalancesUpTo(FALSE, 99);
    EXPECT_STREQ(BalanceAt(gross, 0), "10.00");
    EXPECT_STREQ(BalanceAt(gross, 1), "6.00");
    EXPECT_STREQ(BalanceAt(gross, 2), "7.50");
    EXPECT_STREQ(BalanceAt(gross, 3), "7.50");
    // With VAT off no record has VAT: the VAT balance stays 0.00.
    CRegIndex& vat = *t.Accts().FindIndex("bydatevat");
    vat.ComputeBalancesUpTo(FALSE, 99);
    EXPECT_STREQ(BalanceAt(vat, 3), "0.00");
    EXPECT_STREQ(t.Accts().GetSampleEnt()->GetBalanceTitle(acctbal_vat), ExpandTerms("~VAT~ ~Balance~"));
    EXPECT_STREQ(t.Accts().GetSampleEnt()->GetBalanceKey(acctbal_net), "NetBalance");
    // A balance type no kind knows (a damaged file's) adds nothing.
    CRegIndex& odd = *t.Accts().FindIndex("bycategory");
    odd.SetBalanceType(7);
    // The return value counts the rows computed. An unknown type still gives each of the four rows
    // a balance, which stays at zero.
    EXPECT_EQ(odd.ComputeBalancesUpTo(FALSE, 99), 4);
    EXPECT_STREQ(BalanceAt(odd, 3), "0.00");
    // Other kinds keep no balances.
    EXPECT_EQ(t.m_doc.GetReg(breg_animals)->FindIndex("")->GetBalanceType(), -1);
}

// Balances are kept per row, and a change drops them only from the first row it touches. The
// return value of ComputeBalancesUpTo shows how far each change reached: 0 when nothing was
// dropped, 3 for a change in row 3 of six, 6 when a record moves to row 0.
TEST(AcctBalances, AChangedRecordRecomputesFromItsRowEvenWhenItKeepsItsPlace)
{
    CAcctTestDoc t;
    std::vector<int> entries;
    for (int i = 0; i < 6; ++i)
        entries.push_back(t.AddCompleted(10.0, TRUE));
    // One index runs on the gross and one on the net; with VAT off both give the same figures.
    for (const char* key : {"", "bydatenet"}) {
        SCOPED_TRACE(key);
        CRegIndex& index = *t.Accts().FindIndex(key);
        EXPECT_EQ(index.ComputeBalancesUpTo(FALSE, 99), 6);
        EXPECT_EQ(index.ComputeBalancesUpTo(FALSE, 99), 0);  // kept
    }
    // The fourth record's amount changes; its date does not, so it stays in its row.
    ChangeNet(t, entries[3], ac_currency_incomenet, 25.0);
    for (const char* key : {"", "bydatenet"}) {
        SCOPED_TRACE(key);
        CRegIndex& index = *t.Accts().FindIndex(key);
        // The record has to be in row 3 still, or the counts and sums after it would mean
        // something else.
        ASSERT_EQ(index.FindEnt(entries[3]), 3);
        EXPECT_EQ(index.ComputeBalancesUpTo(FALSE, 99), 3);  // rows 3 to 5 only
        EXPECT_STREQ(BalanceAt(index, 2), "30.00");
        // 30.00 from the three rows before, plus the new 25.00; the two records of 10.00 after it
        // bring row 5 to 75.00.
        EXPECT_STREQ(BalanceAt(index, 3), "55.00");
        EXPECT_STREQ(BalanceAt(index, 5), "75.00");
    }
    // A record that moves up recomputes from its new row.
    {
        CRegDocBatch batch(&t.m_doc);
        CEnt* e = t.Accts().BeginEditEnt(entries[5]);
        // Earlier than the other records, so it moves from the last row to the first.
        e->SetDateFieldVal(ac_date_acct, 2020, 1, 1);
        // The income is cleared before the expense is set, so the record counts on one side only
        // and adds -5.00.
        e->ClearFieldVal(ac_currency_incomenet);
        e->SetCurrencyFieldVal(ac_currency_expensenet, Money(5), 1);
        static_cast<CAcctEnt*>(e)->CompleteAmounts(0);
        t.Accts().StoreEditedEnt(e);
        batch.Commit();
    }
    CRegIndex& gross = *t.Accts().FindIndex("");
    EXPECT_EQ(gross.GetEntryAt(0), entries[5]);
    EXPECT_EQ(gross.ComputeBalancesUpTo(FALSE, 99), 6);
    EXPECT_STREQ(BalanceAt(gross, 0), "-5.00");
    // -5.00, then 10.00 three times, 25.00 and 10.00 make 60.00.
    EXPECT_STREQ(BalanceAt(gross, 5), "60.00");
    // And a removed record drops the rows from its own on.
    ASSERT_EQ(gross.FindEnt(entries[1]), 2);
    {
        CRegDocBatch batch(&t.m_doc);
        t.Accts().DeleteEntNo(entries[1]);
        batch.Commit();
    }
    // Rows 0 and 1 lie before the removed one and are kept, leaving three of the five remaining
    // rows to compute. The last balance falls by the removed 10.00, from 60.00 to 50.00.
    EXPECT_EQ(gross.ComputeBalancesUpTo(FALSE, 99), 3);
    EXPECT_STREQ(BalanceAt(gross, 1), "5.00");
    EXPECT_STREQ(BalanceAt(gross, 4), "50.00");
}

// The part of a pattern after "#" is the colour: "(X.Y)#red" gives the text "(4.50)" and the
// colour "red".
TEST(AcctBalances, ANegativeBalanceTakesTheNegativePatternAndItsColour)
{
    // A reference to settings shared with other tests, hence the copy put back at the end. The
    // checks between are EXPECTs, which do not leave the function on failure and so cannot skip
    // that.
    CCurrencySettings& settings = GetCurrencySettings();
    const CCurrencySettings saved = settings;
    settings.m_strPositive[currencyList] = "X.Y";
    settings.m_strNegative[currencyList] = "(X.Y)#red";
    CString colour = "?";
    EXPECT_STREQ(BalanceCellText(CCurrencyAmount(MakeCurrencyAmount(4, 50, true), 1), &colour), "(4.50)");
    EXPECT_STREQ(colour, "red");
    // The same variable still holds "red" from the call before, so the positive pattern, which
    // names no colour, has to empty it.
    EXPECT_STREQ(BalanceCellText(CCurrencyAmount(MakeCurrencyAmount(4, 50, false), 1), &colour), "4.50");
    EXPECT_TRUE(colour.IsEmpty());
    settings = saved;
}

// GetRelatedSubset does not list the records itself: it gives an index to walk and the search data
// that each record in it is matched against.
TEST(AcctSubsets, SameAnimalListsItsRecordsUnderItsName)
{
    CAcctTestDoc t;
    const int animal = AddTestAnimal(t.m_doc, "Oakridge Bramble", 1);
    const int other = AddTestAnimal(t.m_doc, "Oakridge Clover", 0);
    const int a = t.AddCompleted(10, TRUE, 0, animal);
    t.AddCompleted(10, TRUE, 0, other);
    const int b = t.AddCompleted(3, FALSE, 0, animal);
    const int none = t.AddCompleted(3, FALSE);

    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    CString title;
    ASSERT_TRUE(t.Ent(a).GetRelatedSubset(CAcctEnt::subset_sameanimal, search, pIndex, &title));
    EXPECT_STREQ(pIndex->GetName(), "s-ac-all-byanimal");
    EXPECT_EQ(title.Find("Accounting records concerning "), 0);
    EXPECT_GE(title.Find("Oakridge Bramble"), 0);
    // The comparison below is by order too: `a` has to come before `b`, and the record of the
    // other animal must not appear.
    std::vector<int> found;
    for (int p = 0; p < pIndex->GetCount(); ++p)
        if (t.Ent(pIndex->GetEntryAt(p)).Matches(search))
            found.push_back(pIndex->GetEntryAt(p));
    EXPECT_EQ(found, (std::vector<int>{a, b}));
    // No animal, no subset (the command is disabled); no contact likewise.
    EXPECT_FALSE(t.Ent(none).GetRelatedSubset(CAcctEnt::subset_sameanimal, search, pIndex, &title));
    // The title still held the text of the successful call, so a refusal has to empty it.
    EXPECT_TRUE(title.IsEmpty());
    // This record has an animal but no contact, so the refusal depends on the link asked for and
    // not on the record as a whole.
    EXPECT_FALSE(t.Ent(a).GetRelatedSubset(CAcctEnt::subset_samecontact, search, pIndex, &title));
}
}  // namespace

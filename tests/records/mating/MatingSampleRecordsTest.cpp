// The sample matings and trial matings of a new database with sample data: the pairings of the
// sample animals, linked to them by name, with the dates, fee, costs and tag of each; without the
// sample animals there are none (their names would make bare animals).
#include "platform/base/MessageBox.h"

#include "foundation/Currency.h"
#include "foundation/NamedMaps.h"
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "registers/EntIterator.h"

#include "breeding/document/PvDocLookups.h"
#include "breeding/document/SampleData.h"
#include "records/RecordKinds.h"
#include "records/trialmating/TrialMatingEnt.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

// Each test gets a new database with sample data, plus the same sample values by name, so that it
// can find the animals without fixed entry numbers.
class MatingSampleRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PedivarRegisterResources();
        MakeEmptyDatabase(doc, host);
        doc.AddSampleData();
        CStringArray names, texts, added;
        GetPvDocLookupSampleValues(names, texts, added);
        AddSampleValues(values, names, texts);
    }
    // The entry of sample animal n, found by its name.
    int Animal(int n)
    {
        CString term;
        term.Format("~animal%dname~", n);
        // Expanded twice, so that a term contained in the first result is resolved as well. For n
        // = 11 the start is "~animal11name~".
        const CString name = ExpandTerms(ExpandTerms(term, &values), &values);
        CReg& animals = *doc.GetReg(breg_animals);
        CEntIterator it = CEntIterator::All(&animals);
        for (int e = it.First(); e != ENTRY_NONE; e = it.Next())
            if (animals.GetEnt(e)->GetTextFieldVal(a_str_name) == name)
                return e;
        // A name that is not found gives ENTRY_NONE, the same value that the tests use for an
        // empty link, so two failures would compare as equal; the tests check for that separately.
        return ENTRY_NONE;
    }
    // Makes a number from month and day that sorts in calendar order, such as 317 for 17 March.
    // The year is dropped, and 0 stands for an empty date.
    static int DateKey(CEnt& e, EField field)
    {
        if (e.IsFieldEmpty(field))
            return 0;
        int y = 0, m = 0, d = 0;
        e.GetDateFieldVal(field, y, m, d);
        return m * 100 + d;
    }
    // An empty amount counts as 0, so a caller cannot tell it from a stored zero.
    static LONGLONG Hundredths(CEnt& e, EField field)
    {
        if (e.IsFieldEmpty(field))
            return 0;
        DWORD amount = 0, present = 0;
        e.GetCurrencyFieldVal(field, amount, present);
        return CurrencyAmountToHundredths(amount);
    }

    CPvTestHost host;
    CPvDoc doc;
    CNamedStringMap values;
};

TEST_F(MatingSampleRecordsTest, ThreeMatingsOfTheSampleAnimalsWithTheirDatesFeeAndCosts)
{
    CReg& matings = *doc.GetReg(breg_matings);
    // Asserted because the checks below go straight to elements 0 to 2.
    ASSERT_EQ(matings.GetEntCount(), 3);
    struct SSeen {
        int father, mother, start, birth;
        LONGLONG fee, costs;
        CString reason, tag;
    };
    std::vector<SSeen> seen;
    CRegIndex* pList = matings.FindIndex("");
    ASSERT_NE(pList, nullptr);
    for (int i = 0; i < pList->GetCount(); ++i) {
        CEnt& e = *matings.GetEnt(pList->GetEntryAt(i));
        seen.push_back({e.GetRefOrDefault(m_refanimal_father, ENTRY_NONE),
                        e.GetRefOrDefault(m_refanimal_mother, ENTRY_NONE), DateKey(e, m_date_start),
                        DateKey(e, m_date_birth), Hundredths(e, m_currency_fee), Hundredths(e, m_currency_costs),
                        e.GetTextFieldVal(m_str_costsreason), e.GetTextFieldVal(m_str_tag)});
    }
    // Sorted by start date, so that the checks do not depend on the order of the index: 101, 110,
    // 201.
    std::sort(seen.begin(), seen.end(), [](const SSeen& a, const SSeen& b) { return a.start < b.start; });
    // Without this, a missing animal 11 would match matings that have no father.
    ASSERT_NE(Animal(11), ENTRY_NONE);
    for (const SSeen& s : seen)
        EXPECT_EQ(s.father, Animal(11));
    // 1 January and 1 February with animal 8, 10 January with animal 21.
    EXPECT_EQ(seen[0].start, 101);
    EXPECT_EQ(seen[0].mother, Animal(8));
    EXPECT_EQ(seen[0].birth, 0);
    // Zero for the sum means that this mating has neither a fee nor costs.
    EXPECT_EQ(seen[0].fee + seen[0].costs, 0);
    EXPECT_EQ(seen[1].start, 110);
    EXPECT_EQ(seen[1].mother, Animal(21));
    EXPECT_EQ(seen[1].birth, 317);
    // Needed for the next check, which two amounts of zero would also pass.
    EXPECT_GT(seen[1].costs, 0);
    EXPECT_EQ(seen[1].fee, 12 * seen[1].costs);  // 120 and 10 at the same price multiplier
    EXPECT_EQ(seen[1].reason, "Boarding");
    EXPECT_EQ(seen[2].start, 201);
    EXPECT_EQ(seen[2].mother, Animal(8));
    EXPECT_EQ(seen[2].birth, 407);
    EXPECT_EQ(seen[2].tag, "2nd mating");
}

TEST_F(MatingSampleRecordsTest, FiveTrialMatingsPairTheSampleAnimals)
{
    CReg& trials = *doc.GetReg(breg_trialmatings);
    ASSERT_EQ(trials.GetEntCount(), 5);
    // A multiset ignores the order of the records but keeps repeats. The pair of animals 11 and 8
    // occurs twice, which a plain set would hide.
    std::multiset<std::pair<int, int>> pairs;
    CEntIterator it = CEntIterator::All(&trials);
    for (int e = it.First(); e != ENTRY_NONE; e = it.Next()) {
        CEnt& t = *trials.GetEnt(e);
        pairs.emplace(t.GetRefOrDefault(tm_refanimal_father, ENTRY_NONE),
                      t.GetRefOrDefault(tm_refanimal_mother, ENTRY_NONE));
    }
    const std::multiset<std::pair<int, int>> expected = {{Animal(11), Animal(8)},
                                                         {Animal(11), Animal(8)},
                                                         {Animal(22), Animal(8)},
                                                         {Animal(15), Animal(10)},
                                                         {Animal(11), Animal(10)}};
    EXPECT_EQ(pairs, expected);
    // Guards the comparison above: had no animal been found, both sides could consist of empty
    // pairs and still be equal.
    EXPECT_EQ(pairs.count({ENTRY_NONE, ENTRY_NONE}), 0u);
}

TEST(MatingSampleRecordsWithoutAnimals, AddNothing)
{
    PedivarRegisterResources();
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    // Left empty, and AddSampleData is not called, so the sample animals exist neither as records
    // nor as names.
    CNamedStringMap values;
    for (const SRecordKind* pKind : {&GetMatingRecordKind(), &GetTrialMatingRecordKind()}) {
        CRegDocBatch batch(&doc);
        // Called directly for each kind, in a batch of its own, so that a failure points to the
        // kind that added something.
        pKind->pfnAddSampleRecords(doc, *doc.GetReg(pKind->nRegNo), values);
        batch.Commit();
        EXPECT_EQ(doc.GetReg(pKind->nRegNo)->GetEntCount(), 0);
    }
    // Linking by name could have made animals on the way, so their register must be empty too.
    EXPECT_EQ(doc.GetReg(breg_animals)->GetEntCount(), 0);
}

}  // namespace

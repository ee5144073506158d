#include "population/PopFounderResults.h"
#include "population/PopReportIndividuals.h"
#include "population/PopReportPairings.h"
#include "population/PopSortStates.h"

#include "tests/population/PopTestRecords.h"

#include <gtest/gtest.h>

namespace {

// Two fathers and three mothers (one unnamed, one born unknown), Birch and Cora dead, and a
// mating proxy.
struct PopSortStatesTest : ::testing::Test {
    CTestRecords r;
    int ash, birch, cora, dot, blank, proxy;
    void SetUp() override
    {
        r.Animal(1, "Birch", 1, ENTRY_NONE, ENTRY_NONE, 2020);
        r.Animal(2, "ash", 1, ENTRY_NONE, ENTRY_NONE, 2021);
        r.Animal(3, "Cora", 0, 1, ENTRY_NONE, 2019);
        r.Animal(4, "Dot", 0, 2, ENTRY_NONE);
        r.Animal(5, "", 0, 1, 3, 2022);
        r.Pair(popMating, 1, 1, 3);
        r.source->animals[1].m_death = CDateYMD(2024, 5, 1);
        r.source->animals[3].m_death = CDateYMD(2023, 2, 1);
        ASSERT_EQ("", r.Build());
        const CPop& pop = *r.pop;
        birch = pop.FindAnimal(1);
        ash = pop.FindAnimal(2);
        cora = pop.FindAnimal(3);
        dot = pop.FindAnimal(4);
        blank = pop.FindAnimal(5);
        proxy = pop.FindMating(1);
        ASSERT_NE(0, proxy);
    }
};

}  // namespace

TEST_F(PopSortStatesTest, ComparisonsOverThePopulation)
{
    const CPop& pop = *r.pop;
    EXPECT_LT(ComparePopIndividuals(pop, ash, birch), 0);   // case does not count
    EXPECT_LT(ComparePopIndividuals(pop, cora, blank), 0);  // no name last
    EXPECT_LT(ComparePopIndividuals(pop, dot, proxy), 0);   // an animal before a proxy, whatever the name
    EXPECT_GT(ComparePopIndividuals(pop, proxy, dot), 0);
    EXPECT_LT(ComparePopIndividuals(pop, proxy, 0), 0);  // no individual last
    EXPECT_EQ(0, ComparePopIndividuals(pop, 0, 0));
    EXPECT_LT(ComparePopOffspringCounts(pop, birch, ash), 0);  // Birch has two offspring
    EXPECT_EQ(0, ComparePopOffspringCounts(pop, proxy, proxy));
    EXPECT_LT(ComparePopBirthKeys(pop, cora, birch), 0);
    EXPECT_GT(ComparePopBirthKeys(pop, dot, birch), 0);           // no date last
    EXPECT_EQ(0, ComparePopExtraFieldTexts(pop, ash, birch, 0));  // no extra fields here
    EXPECT_LT(ComparePopDeathKeys(pop, cora, birch), 0);
    EXPECT_GT(ComparePopDeathKeys(pop, ash, birch), 0);  // alive (no date) last
    EXPECT_EQ(0, ComparePopDeathKeys(pop, ash, dot));
    EXPECT_LT(ComparePopDeathKeys(pop, ash, proxy), 0);
    EXPECT_EQ(0, ComparePopDeathKeys(pop, proxy, proxy));
    EXPECT_LT(ComparePopSexes(pop, birch, cora), 0);  // males first
    EXPECT_GT(ComparePopSexes(pop, dot, ash), 0);
    EXPECT_EQ(0, ComparePopSexes(pop, ash, birch));
    EXPECT_LT(ComparePopSexes(pop, dot, proxy), 0);  // an animal before a proxy, whatever its sex
    EXPECT_EQ(0, ComparePopSexes(pop, proxy, proxy));
}

// Key 54 orders by fathers and then by mothers; key 58's text step ties, so rank decides;
// a key the report lacks a column for goes on to the next step.
TEST_F(PopSortStatesTest, PairingsKeys)
{
    const CPop& pop = *r.pop;
    CPopReport_Pairings report;
    const int fCol = report.AddColumn(112, CPopReport_List::kindFloat);
    report.BeginPairings(pop, 112, true, 0);
    bool isNew;
    const int sBirch = report.FindOrAddSire(birch, isNew), sAsh = report.FindOrAddSire(ash, isNew);
    const int dCora = report.FindOrAddDam(cora, isNew), dDot = report.FindOrAddDam(dot, isNew);
    const int rows[] = {report.AddPairing(sBirch, dDot), report.AddPairing(sBirch, dCora),
                        report.AddPairing(sAsh, dDot)};
    report.SetRowValue(rows[0], fCol, 0.1f);
    report.SetRowValue(rows[1], fCol, 0.3f);
    report.SetRowValue(rows[2], fCol, 0.2f);
    report.EndPairings(pop);
    ASSERT_EQ("", report.GetErrorText());
    // Ranked by F: Birch x Dot (1), Ash x Dot (2), Birch x Cora (3).
    auto rowOf = [&](int sire, int dam) {
        for (int row = 0; row < report.GetRowCount(); ++row)
            if (report.m_sires.GetIndividual(report.GetSireSlot(row)) == sire &&
                report.m_dams.GetIndividual(report.GetDamSlot(row)) == dam)
                return row;
        return -1;
    };
    const int bd = rowOf(birch, dot), bc = rowOf(birch, cora), ad = rowOf(ash, dot);

    auto s54 = report.CreateSortState(54);
    ASSERT_TRUE(s54);
    EXPECT_LT(s54->Compare(pop, ad, bc), 0);  // ash before Birch
    EXPECT_LT(s54->Compare(pop, bc, bd), 0);  // same father: Cora before Dot
    auto s58 = report.CreateSortState(58);
    EXPECT_LT(s58->Compare(pop, bd, bc), 0);  // ties on the text: rank 1 before 3
    auto s146 = report.CreateSortState(146);  // F smaller first, then mothers, fathers
    EXPECT_LT(s146->Compare(pop, bd, ad), 0);
    EXPECT_GT(s146->Compare(pop, bc, ad), 0);
    auto s148 = report.CreateSortState(148);  // no PCI column: fathers, then mothers decide
    EXPECT_GT(s148->Compare(pop, bc, ad), 0);
    EXPECT_LT(s148->Compare(pop, bc, bd), 0);
    auto s149 = report.CreateSortState(149);  // mothers, then fathers
    EXPECT_LT(s149->Compare(pop, bc, ad), 0);
    EXPECT_LT(s149->Compare(pop, ad, bd), 0);
    auto s209 = report.CreateSortState(209);  // no parent column: fathers, rank
    EXPECT_LT(s209->Compare(pop, bd, bc), 0);
    EXPECT_EQ(nullptr, report.CreateSortState(53));
    EXPECT_EQ(nullptr, report.CreateSortState(231));

    std::vector<int> cols;
    EXPECT_EQ(1, report.GetSortKeyColumns(206, cols));
    EXPECT_EQ((std::vector<int>{57, 66, 2}), cols);
    std::vector<CPopRankedColumn> groups;
    EXPECT_EQ(0, report.GetGroupColumns(38, groups));
    EXPECT_EQ(1, report.GetGroupColumns(60, groups));
    EXPECT_EQ((std::vector<CPopRankedColumn>{{112, 0}}), groups);
}

// Individuals reports accept only their own keys: smaller or larger first, then the names.
TEST_F(PopSortStatesTest, IndividualsKeys)
{
    const CPop& pop = *r.pop;
    CPopReport_KeyMetrics report;
    const int f = report.AddColumn(CPopReport_KeyMetrics::colF, CPopReport_List::kindFloat);
    const int gu = report.AddColumn(CPopReport_KeyMetrics::colGU, CPopReport_List::kindFloat);
    const int a = report.AddIndividualRow(ash), b = report.AddIndividualRow(birch), c = report.AddIndividualRow(cora);
    ASSERT_GE(c, 0);
    report.SetRowValue(a, f, 0.25f);
    report.SetRowValue(b, f, 0.125f);
    report.SetRowValue(c, f, 0.125f);
    report.SetRowValue(a, gu, 0.5f);
    report.SetRowValue(b, gu, 0.25f);
    report.SetRowValue(c, gu, 0.5f);
    auto byF = report.CreateSortState(26);  // smaller first
    ASSERT_TRUE(byF);
    EXPECT_LT(byF->Compare(pop, b, a), 0);
    EXPECT_LT(byF->Compare(pop, b, c), 0);   // equal F: Birch before Cora by name
    auto byGU = report.CreateSortState(28);  // larger first
    EXPECT_LT(byGU->Compare(pop, a, b), 0);
    EXPECT_LT(byGU->Compare(pop, a, c), 0);  // equal: ash before Cora
    EXPECT_EQ(nullptr, report.CreateSortState(25));
    EXPECT_EQ(nullptr, report.CreateSortState(40));

    CPopReport_FounderMetrics founders;
    EXPECT_EQ(nullptr, founders.CreateSortState(26));
    std::vector<int> cols;
    EXPECT_EQ(1, founders.GetSortKeyColumns(41, cols));
    EXPECT_EQ((std::vector<int>{42, 3}), cols);
    CPopReport_Individuals plain;
    EXPECT_EQ(nullptr, plain.CreateSortState(26));
}

#include "platform/base/Settings.h"

#include "foundation/TextUtil.h"

#include "population/PopDisplayStrings.h"
#include "population/PopListGizmo.h"
#include "population/PopReportIndividuals.h"
#include "population/PopReportPairings.h"

#include "tests/population/PopTestRecords.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(PopListGizmoTest, CellFormats)
{
    SetInbreedingPrecision(2);
    // On screen as the column shows it; in a file the number itself.
    struct {
        int id;
        double value;
        const char* shown;
        const char* exported;
    } reals[] = {
        {55, 0.5, "50", "0.5"},            // ranking value: times 100, no sign
        {110, 0.5, "50%", "0.5"},          // gene diversity delta: a percentage
        {112, 0.0325, "3.25%", "0.0325"},  // inbreeding style
        {112, 0, "0%", "0"},               // inbreeding shows its zero
        {38, 2.5, "2.5", "2.5"},           // decimals
        {38, 0, "0", "0"},                 // flag 1: zero shown
        {0, 0, "", "0"},                   // no flags: zero left empty
    };
    for (const auto& c : reals) {
        EXPECT_EQ(c.shown, FormatPopRealCell(CPopColumnDesc(c.id, PCF_DEFAULT), c.value, false)) << c.id;
        EXPECT_EQ(c.exported, FormatPopRealCell(CPopColumnDesc(c.id, PCF_DEFAULT), c.value, true)) << c.id;
    }
    CProfile::Get().WriteProfileInt("Preferences", "PopShowZeroProbabilityAsDash", 1);
    EXPECT_EQ("-", FormatPopRealCell(CPopColumnDesc(112, PCF_DEFAULT), 0, false));
    CProfile::Get().WriteProfileInt("Preferences", "PopShowZeroProbabilityAsDash", 0);

    CPopColumnDesc count(30, PCF_DEFAULT);
    EXPECT_EQ("", FormatPopIntCell(count, 0, false));
    EXPECT_EQ("1234", FormatPopIntCell(count, 1234, false));
    EXPECT_EQ("1234", FormatPopIntCell(count, 1234, true));
    count.m_strZero = "none";
    count.m_strNonZero = "yes";
    EXPECT_EQ("none", FormatPopIntCell(count, 0, false));
    EXPECT_EQ("yes", FormatPopIntCell(count, 7, false));
    SetInbreedingPrecision(1);
}

namespace {

struct PopListGizmoFixture : ::testing::Test {
    CTestRecords r;
    int birch, ash, cora, dot, kit, proxy;
    void SetUp() override
    {
        r.Animal(1, "Birch", 1, ENTRY_NONE, ENTRY_NONE, 2020);
        r.Animal(2, "Ash", 1, ENTRY_NONE, ENTRY_NONE, 2018);
        r.Animal(3, "Cora", 0, 2, ENTRY_NONE, 2019);
        r.Animal(4, "Dot", 0, 1, ENTRY_NONE);
        r.Animal(5, "Kit", 0, 1, 3, 2022);
        r.Pair(popMating, 1, 2, 3);
        ASSERT_EQ("", r.Build());
        birch = r.pop->FindAnimal(1);
        ash = r.pop->FindAnimal(2);
        cora = r.pop->FindAnimal(3);
        dot = r.pop->FindAnimal(4);
        kit = r.pop->FindAnimal(5);
        proxy = r.pop->FindMating(1);
    }
    std::vector<CString> Names(const CPopDisplayVectorGizmo& g)
    {
        std::vector<CString> names;
        for (int i = 0; i < g.GetRowCount(); ++i)
            names.push_back(g.GetCellText(g.GetRowAt(i), 3, false));
        return names;
    }
};

}  // namespace

// Offspring counts first (ties by name), proxies after the animals; the father's birth with
// unknown fathers last; the offspring cell empty on screen and "0" in a file.
TEST_F(PopListGizmoFixture, BareListOrdersAndCells)
{
    CPopDisplayVectorGizmo_BarePIDs g(*r.pop);
    g.AddIndividualColumnGroups(6);
    g.AddIndividualSortKeys(6);
    g.SetIndividuals({proxy, kit, dot, cora, ash, birch});
    g.SetCurrentSortKey(21);
    g.Sort();
    const CString proxyName = r.pop->GetName(proxy);
    EXPECT_EQ((std::vector<CString>{"Birch", "Ash", "Cora", "Dot", "Kit", proxyName}), Names(g));
    EXPECT_EQ("", g.GetCellText(g.GetRowAt(3), 22, false));
    EXPECT_EQ("0", g.GetCellText(g.GetRowAt(3), 22, true));
    EXPECT_EQ("2", g.GetCellText(g.GetRowAt(0), 22, false));  // Dot and Kit
    EXPECT_EQ("", g.GetCellText(g.GetRowAt(5), 22, true));    // a proxy has no count

    g.SetCurrentSortKey(24);  // fathers born 2018 (Ash), 2020 (Birch), then none; animals first
    g.Sort();
    EXPECT_EQ((std::vector<CString>{"Cora", proxyName, "Dot", "Kit", "Ash", "Birch"}), Names(g));
    for (int row = 0; row < g.GetRowCount(); ++row)
        EXPECT_EQ(row, g.GetRowAt(g.GetPositionOf(row)));

    // The columns: the sort key's first, then the shown groups by rank, each once.
    g.RebuildColumns();
    std::vector<int> ids;
    for (const auto& c : g.GetShownColumns())
        ids.push_back(c.m_nId);
    EXPECT_EQ((std::vector<int>{25, 23, 3, 24}), ids);  // no sex group without option 1
}

// The chosen groups and the order go to the display strings and come back; unknown codes are
// skipped, an unknown order falls back to the default.
TEST_F(PopListGizmoFixture, StateRoundTrip)
{
    {
        CPopDisplayVectorGizmo_BarePIDs g(*r.pop);
        g.AddIndividualColumnGroups(6);
        g.AddIndividualSortKeys(6);
        g.SetIndividuals({kit, dot, cora});
        EXPECT_EQ("A2", g.GetChosenGroupsText());
        for (auto& group : g.GetColumnGroups())
            if (group.m_nId == 21)
                group.m_nState |= POP_COLUMN_GROUP_VISIBLE;
        g.SetCurrentSortKey(19);
        g.ExchangeState("PDD_TEST_LIST", true);
    }
    EXPECT_EQ("A5,A2", GetPopDisplayString("PDD_TEST_LIST_COLGROUPS"));
    EXPECT_EQ("A3", GetPopDisplayString("PDD_TEST_LIST_SORTBY"));

    CPopDisplayVectorGizmo_BarePIDs g(*r.pop);
    g.AddIndividualColumnGroups(6);
    g.AddIndividualSortKeys(6);
    g.SetIndividuals({kit, dot, cora});
    g.ExchangeState("PDD_TEST_LIST", false);
    EXPECT_EQ(19, g.GetCurrentSortKey());
    EXPECT_EQ("A5,A2", g.GetChosenGroupsText());

    SetPopDisplayString("PDD_TEST_LIST_COLGROUPS", "A4,ZZ");
    SetPopDisplayString("PDD_TEST_LIST_SORTBY", "Q9");
    g.ExchangeState("PDD_TEST_LIST", false);
    EXPECT_EQ("A4", g.GetChosenGroupsText());
    EXPECT_EQ(2, g.GetCurrentSortKey());
    EXPECT_EQ((std::vector<CString>{"Cora", "Dot", "Kit"}), Names(g));
}

// The pairings list: the parents' cells, the rank with the tick marker, the tick column only
// when asked for, the fixed group first and no sex in the details.
TEST_F(PopListGizmoFixture, PairingsList)
{
    const CPop& pop = *r.pop;
    CPopReport_Pairings report;
    const int fCol = report.AddColumn(112, CPopReport_List::kindFloat);
    report.AddColumnGroup(60, 0, POP_COLUMN_GROUP_VISIBLE);
    report.AddSortKey(145, 0);
    report.m_sires.AddColumn(106, CPopReport_List::kindFloat);
    report.BeginPairings(pop, 112, true, 0);
    bool isNew;
    const int sBirch = report.FindOrAddSire(birch, isNew), sAsh = report.FindOrAddSire(ash, isNew);
    const int dCora = report.FindOrAddDam(cora, isNew), dDot = report.FindOrAddDam(dot, isNew);
    report.SetRowValue(report.AddPairing(sBirch, dCora), fCol, 0.25f);
    report.SetRowValue(report.AddPairing(sAsh, dDot), fCol, 0.0f);
    report.SetSireValue(sBirch, 0, 0.125f);
    report.EndPairings(pop);
    ASSERT_EQ("", report.GetErrorText());

    CPopDisplayVectorGizmo_PairingsReport g(pop);
    EXPECT_FALSE(g.m_bDetailsShowSex);
    g.SetPairingsReport(report);
    EXPECT_EQ(1, g.GetTickSetCount());  // bound with its tick set and marker
    EXPECT_EQ(" *", g.m_strTickMarker);
    g.ExchangeState("", false);
    g.RebuildColumns();
    std::vector<int> ids;
    for (const auto& c : g.GetShownColumns())
        ids.push_back(c.m_nId);
    EXPECT_EQ((std::vector<int>{56, 65, 112}), ids);  // key 54, then the report's group

    const int first = g.GetRowAt(0);  // Ash x Dot by the fathers' names
    EXPECT_EQ("Ash", g.GetCellText(first, 56, false));
    EXPECT_EQ("Dot", g.GetCellText(first, 65, false));
    const int second = g.GetRowAt(1);
    g.SetTick(0, second, true);
    EXPECT_EQ(1, g.GetTickedCount(0));
    EXPECT_EQ("2 *", g.GetCellText(second, 2, false));
    EXPECT_EQ("1", g.GetCellText(first, 2, false));
    EXPECT_EQ("12.5%", g.GetCellText(second, 60, false));
    EXPECT_EQ("25%", g.GetCellText(second, 112, false));

    g.m_nTickColumnFlags = 1;
    g.m_strTicked = "Y";
    g.RebuildColumns();
    ASSERT_FALSE(g.GetShownColumns().empty());
    EXPECT_EQ(1, g.GetShownColumns()[0].m_nId);
    EXPECT_EQ("Y", g.GetCellText(second, 1, false));

    // Reordering keeps each row's position in step with the order.
    g.SetCurrentSortKey(147);  // F, then rank
    g.Sort();
    EXPECT_EQ(first, g.GetRowAt(0));
    EXPECT_EQ(1, g.GetPositionOf(second));
}

// A long list sorted by a report column reads each row's value once; the order is the one the
// report's comparison alone gives, ties (by name, then as they stood) included, both ways up.
TEST_F(PopListGizmoFixture, ColumnOrderIsTheComparisonsOrder)
{
    const CPop& pop = *r.pop;
    CPopReport_KeyMetrics report;
    const int f = report.AddColumn(CPopReport_KeyMetrics::colF, CPopReport_List::kindFloat);
    const int sibs = report.AddColumn(CPopReport_KeyMetrics::colFullSibs, CPopReport_List::kindInt);
    const int pids[] = {birch, ash, cora, dot, kit};
    for (int i = 0; i < 300; ++i) {
        const int row = report.AddIndividualRow(pids[(i * 7) % 5]);
        report.SetRowValue(row, f, float((i * 37) % 11) / 8.0f);  // many equal values
        report.SetRowInteger(row, sibs, (i * 13) % 5 - 2);
    }
    for (const int key : {26, 29}) {  // F smaller first; full sibs larger first
        SCOPED_TRACE(key);
        CPopDisplayVectorGizmo_IndividualsReport g(pop, 6);
        g.SetIndividualsReport(report);
        g.SetCurrentSortKey(key);
        g.Sort();
        std::vector<int> expected(static_cast<size_t>(report.GetRowCount()));
        for (int i = 0; i < report.GetRowCount(); ++i)
            expected[static_cast<size_t>(i)] = i;
        const auto state = report.CreateSortState(key);
        ASSERT_TRUE(state && state->HasLeadingValue());
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return state->Compare(pop, a, b) < 0; });
        for (int i = 0; i < report.GetRowCount(); ++i)
            ASSERT_EQ(expected[static_cast<size_t>(i)], g.GetRowAt(i)) << i;
    }
    // Keys of a pairings list: by F when the list has it; by the fathers' names never.
    CPopReport_Pairings pairings;
    EXPECT_FALSE(pairings.CreateSortState(145)->HasLeadingValue());  // no F column yet
    pairings.AddColumn(112, CPopReport_List::kindFloat);
    EXPECT_TRUE(pairings.CreateSortState(145)->HasLeadingValue());
    EXPECT_FALSE(pairings.CreateSortState(54)->HasLeadingValue());
}

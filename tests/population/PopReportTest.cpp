#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "population/PopFounderResults.h"
#include "population/PopKeyMetrics.h"
#include "population/PopReportIndividuals.h"
#include "population/PopReportPairings.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include "tests/population/PopTestRecords.h"

#include <gtest/gtest.h>

namespace {

CPopQuietHandler g_quiet;

// A list report ranked by one float column, larger first, names from the population.
struct CValueReport : CPopReport_Individuals {
    int column;
    CValueReport(int limit = 0)
    {
        column = AddColumn(1, kindFloat);
        BeginRanking(0, 1, false, limit);
    }
    int Add(int pop, float value)
    {
        const int row = AddIndividualRow(pop);
        SetRowValue(row, column, value);
        return row;
    }
};

}  // namespace

TEST(PopReportTest, ErrorTextAndNoResults)
{
    CTestRecords r;
    CValueReport report;
    report.SetNoResultsText();
    EXPECT_EQ("No results found.", report.GetErrorText());
    report.SetErrorText("");
    EXPECT_FALSE(report.HasError());
    report.SetErrorText("Insufficient memory [X-1].");
    report.SetNoResultsText();
    EXPECT_EQ("Insufficient memory [X-1].", report.GetErrorText());
    // Cells are not written into a report that has an error.
    report.SetErrorText(nullptr);
    const int row = report.Add(1, 0.5f);
    report.SetErrorText("failed");
    report.SetRowValue(row, report.column, 0.75f);
    EXPECT_EQ(0.5f, report.GetRowValue(row, report.column));
    report.SetErrorText("");
    report.SetNoResultsText();  // a valid report with rows stays valid
    EXPECT_FALSE(report.HasError());
}

TEST(PopReportTest, Description)
{
    CValueReport report;
    report.m_description.Add(CString("all cavies"));
    report.m_description.Add(CString(""));
    report.m_description.Add(CString("Memory usage: 1Kb"));
    CString text;
    JoinPopReportDescription(report, text);
    EXPECT_EQ("all cavies, Memory usage: 1Kb", text);
}

TEST(PopReportTest, RowStorage)
{
    CValueReport report;
    for (int i = 0; i < 1000; ++i)
        report.Add(1, float(i));
    EXPECT_EQ(1000, report.GetRowCapacity());
    report.Add(1, 1000.0f);
    EXPECT_EQ(3000, report.GetRowCapacity());  // not 2000
    // Freeing the storage keeps the row count; the count's room can be had again.
    EXPECT_TRUE(report.ReserveRows(0));
    EXPECT_EQ(0, report.GetRowCapacity());
    EXPECT_EQ(1001, report.GetRowCount());
    EXPECT_TRUE(report.ReserveRows(1001));
    EXPECT_EQ(1001, report.GetRowCount());
}

TEST(PopReportTest, RankingAndRowLimit)
{
    CTestRecords r;
    r.Animal(1, "bella", 0);
    r.Animal(2, "Alfie", 1);
    r.Animal(3, "", 1);
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    CValueReport report(10000);
    for (int i = 0; i < 25000; ++i) {
        report.Add(1 + i % 3, float(i % 7));
        report.PruneRows(pop);
        EXPECT_LE(report.GetRowCount(), 20000);
    }
    report.FinishRows(pop);
    EXPECT_EQ(10000, report.GetRowCount());
    EXPECT_EQ(15000, report.GetDroppedRows());
    EXPECT_EQ(10000, report.GetRowCapacity());
    for (int i = 0; i < report.GetRowCount(); ++i)
        ASSERT_EQ(i + 1, report.GetRank(i));
    // Larger first; equal values by name regardless of case, an empty name last.
    EXPECT_EQ(6.0f, report.GetRowValue(0, report.column));
    const int alfie = pop.FindAnimal(2), bella = pop.FindAnimal(1), unnamed = pop.FindAnimal(3);
    CValueReport tie;
    tie.Add(unnamed, 1);
    tie.Add(bella, 1);
    tie.Add(alfie, 1);
    tie.FinishRows(pop);
    EXPECT_EQ(alfie, tie.GetRowIndividual(0));
    EXPECT_EQ(bella, tie.GetRowIndividual(1));
    EXPECT_EQ(unnamed, tie.GetRowIndividual(2));
    // Normalising equal values gives 1 everywhere; otherwise the best 1 and the worst 0.
    tie.NormaliseRankingValues();
    EXPECT_EQ(1.0f, tie.GetRowValue(2, tie.column));
    CValueReport spread;
    spread.Add(1, 2);
    spread.Add(2, 6);
    spread.Add(3, 4);
    spread.NormaliseRankingValues();
    EXPECT_EQ(0.0f, spread.GetRowValue(0, spread.column));
    EXPECT_EQ(1.0f, spread.GetRowValue(1, spread.column));
    EXPECT_EQ(0.5f, spread.GetRowValue(2, spread.column));
}

TEST(PopReportTest, MatrixAxis)
{
    CPopMatrixAxis axis;
    axis.SetIdentifiers({40, -1, 7, -2, 19});
    axis.SortIdentifierPairs();
    EXPECT_EQ(1, axis.FindPosition(40));
    EXPECT_EQ(4, axis.FindPosition(-2));
    EXPECT_EQ(3, axis.FindPosition(7));
    EXPECT_EQ(0, axis.FindPosition(8));
}

TEST(PopReportTest, PairingsTables)
{
    CTestRecords r;
    r.Animal(1, "Rex", 1);
    r.Animal(2, "Ace", 1);
    r.Animal(3, "Tess", 0);
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    CPopReport_Pairings report;
    const int value = report.AddColumn(110, CPopReport_List::kindFloat);
    const int sireF = report.m_sires.AddColumn(109, CPopReport_List::kindFloat);
    report.m_dams.AddColumn(109, CPopReport_List::kindFloat);
    report.BeginPairings(pop, 110, false, 10000);
    bool bNew;
    const int rex = report.FindOrAddSire(pop.FindAnimal(1), bNew);
    EXPECT_TRUE(bNew);
    report.SetSireValue(rex, sireF, 0.25f);
    EXPECT_EQ(rex, report.FindOrAddSire(pop.FindAnimal(1), bNew));
    EXPECT_FALSE(bNew);
    const int ace = report.FindOrAddSire(pop.FindAnimal(2), bNew);
    const int tess = report.FindOrAddDam(pop.FindAnimal(3), bNew);
    report.SetDamValue(tess, 0, 0.5f);
    report.SetRowValue(report.AddPairing(rex, tess), value, 0.5f);
    report.SetRowValue(report.AddPairing(ace, tess), value, 0.5f);
    report.EndPairings(pop);
    ASSERT_FALSE(report.HasError());
    EXPECT_EQ(ace, report.GetSireSlot(0));  // equal values: the sires by name
    EXPECT_EQ(0.25f, report.GetSireValue(rex, report.FindSireColumn(109)));
    EXPECT_EQ(-1, report.FindSireColumn(1));
    report.NoteInbreedingLimit(1, 30);
    report.NotePCIThreshold(0, 80);
    report.NoteZeroReproductiveValue(5);
    ASSERT_EQ(2, report.m_notes.GetSize());
    EXPECT_EQ("1 mating ignored as the inbreeding limit (30%) was exceeded", report.m_notes[0]);
    EXPECT_EQ("5 matings ignored because one or both parents had zero reproductive value", report.m_notes[1]);
}

// The count line of the pairings: what the row limit dropped shows as kept/found.
TEST(PopReportTest, PairingsCountLine)
{
    CTestRecords r;
    r.Animal(1, "Rex", 1);
    r.Animal(2, "Tess", 0);
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    for (const int found : {25000, 7}) {
        CPopReport_Pairings report;
        const int value = report.AddColumn(110, CPopReport_List::kindFloat);
        report.BeginPairings(pop, 110, false, 10000);
        bool bNew;
        const int sire = report.FindOrAddSire(pop.FindAnimal(1), bNew);
        const int dam = report.FindOrAddDam(pop.FindAnimal(2), bNew);
        for (int i = 0; i < found; ++i) {
            report.SetRowValue(report.AddPairing(sire, dam), value, float(i % 97));
            report.TrimPairings(pop);
        }
        report.EndPairings(pop);
        ASSERT_FALSE(report.HasError());
        CStringArray lines;
        report.AppendSummaryLines(lines);
        ASSERT_EQ(3, lines.GetSize());
        EXPECT_EQ(found > 10000 ? "10000/25000 prospective matings" : "7 prospective matings", lines[0]);
        EXPECT_EQ(ExpandTerms("1 ~father~"), lines[1]);  // one slot, however many pairings
    }
}

// The founder analysis's lines: decimals to the inbreeding precision without trailing zeros,
// in words or symbols; a key metrics report has neither founders nor equivalents.
TEST(PopReportTest, FounderSummaryLines)
{
    CProfile::Get().WriteProfileInt("Preferences", "InbreedingPrecision", 2);
    CPopReport_FounderMetrics report;
    report.m_nChosen = 1;
    report.m_nAnalysed = 1;
    report.m_nFounders = 3;
    report.m_fFounderEquivalents = 4.5;
    report.m_fFounderGenomeEquivalents = 2.126;
    report.m_fEffectiveAncestors = 3;
    for (const bool bSymbols : {true, false}) {
        CProfile::Get().WriteProfileInt("Preferences", "PopUseSymbols", bSymbols);
        CStringArray lines;
        report.AppendSummaryLines(lines);
        ASSERT_EQ(5, lines.GetSize());
        EXPECT_EQ(ExpandTerms("1 ~animal~"), lines[0]);  // one chosen: the singular, no analysed line
        EXPECT_EQ("3 founders", lines[1]);
        EXPECT_EQ(bSymbols ? "fe=4.5" : "founder equivalents=4.5", lines[2]);
        EXPECT_EQ(bSymbols ? "fg=2.13" : "founder genome equivalents=2.13", lines[3]);
        EXPECT_EQ(bSymbols ? "fa=3" : "#effective ancestors=3", lines[4]);
    }
    report.m_bShowChosen = false;  // run for one particular record
    CStringArray lines;
    report.AppendSummaryLines(lines);
    EXPECT_EQ("3 founders", lines[0]);
    CPopReport_KeyMetrics key;
    key.m_nChosen = key.m_nAnalysed = 2;
    lines.RemoveAll();
    key.AppendSummaryLines(lines);
    ASSERT_EQ(5, lines.GetSize());  // the count and the four means
    EXPECT_EQ(0, lines[1].Find("mean "));
    CProfile::Get().WriteProfileInt("Preferences", "PopUseSymbols", 0);
    CProfile::Get().WriteProfileString("Preferences", "InbreedingPrecision", nullptr);
}

// A family: founders Rex (1) and Tess (2) with two litters, Bob (3) and Ann (4) born on one
// day, Cal (5) later; Rex with a second mate Kim (6) and her son Dan (7); Eve (8) with only
// a dam (Tess); and Pip (9) of Bob and Ann.
TEST(PopReportTest, KeyMetrics)
{
    AddTerm("animal", "cavy");
    AddTerm("animals", "cavies");
    CTestRecords r;
    r.Animal(1, "Rex", 1, ENTRY_NONE, ENTRY_NONE, 2018);
    r.Animal(2, "Tess", 0, ENTRY_NONE, ENTRY_NONE, 2018);
    r.Animal(3, "Bob", 1, 1, 2, 2020, 3, 1);
    r.Animal(4, "Ann", 0, 1, 2, 2020, 3, 1);
    r.Animal(5, "Cal", 1, 1, 2, 2021, 5, 1);
    r.Animal(6, "Kim", 0, ENTRY_NONE, ENTRY_NONE, 2018);
    r.Animal(7, "Dan", 1, 1, 6, 2020, 6, 1);
    r.Animal(8, "Eve", 0, ENTRY_NONE, 2, 2021, 1, 1);
    r.Animal(9, "Pip", 1, 3, 4, 2022, 1, 1);
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    std::vector<int> chosen;
    for (int e : {3, 5, 8, 9})
        chosen.push_back(pop.FindAnimal(e));
    CPopIndividualsRequest request;
    request.m_pChosen = chosen.data();
    request.m_nChosen = int(chosen.size());
    request.m_geneDrop = {200, 1};
    CPopReport_KeyMetrics report;
    ComputeKeyMetrics(report, g_quiet, pop, request, 5);
    ASSERT_EQ("", report.GetErrorText());
    ASSERT_EQ(4, report.GetRowCount());
    auto row = [&](int entry) {
        for (int i = 0; i < report.GetRowCount(); ++i)
            if (report.GetRowIndividual(i) == pop.FindAnimal(entry))
                return i;
        return -1;
    };
    auto get = [&](int entry, int column) { return report.GetRowInteger(row(entry), report.FindValueColumn(column)); };
    using R = CPopReport_KeyMetrics;
    // Bob: Ann full and litter sib, Cal full sib of another date, Dan half (sire) sib, Eve
    // half (dam) sib.
    EXPECT_EQ(2, get(3, R::colFullSibs));
    EXPECT_EQ(1, get(3, R::colLitterSibs));
    EXPECT_EQ(2, get(3, R::colHalfSibs));
    EXPECT_EQ(3, get(3, R::colSireSibs));
    EXPECT_EQ(3, get(3, R::colDamSibs));
    EXPECT_EQ(4, get(3, R::colAllSibs));
    // Eve has no sire: her dam's other offspring are half and dam sibs only.
    EXPECT_EQ(0, get(8, R::colFullSibs));
    EXPECT_EQ(3, get(8, R::colHalfSibs));
    EXPECT_EQ(3, get(8, R::colDamSibs));
    EXPECT_EQ(0, get(8, R::colSireSibs));
    // Pip: F = 0.25, two complete generations.
    EXPECT_EQ(0.25f, report.GetRowValue(row(9), report.FindValueColumn(R::colF)));
    EXPECT_EQ(2, get(9, R::colFullGens));
    EXPECT_EQ(0.25 / 4, report.m_fMeanF);
    CStringArray lines;
    report.AppendSummaryLines(lines);
    ASSERT_EQ(6, lines.GetSize());
    EXPECT_EQ("4 cavies", lines[0]);
    EXPECT_EQ("7 cavies analysed in total", lines[1]);  // with the ancestors
    EXPECT_EQ("mean inbreeding=6.25%", lines[2]);
    EXPECT_EQ("mean ancestral inbreeding=0.00%", lines[3]);
    CProfile::Get().WriteProfileInt("Preferences", "PopUseSymbols", 1);
    lines.RemoveAll();
    report.AppendSummaryLines(lines);
    EXPECT_EQ("mean F=6.25%", lines[2]);
    CProfile::Get().WriteProfileInt("Preferences", "PopUseSymbols", 0);

    // One chosen individual: the means are its own values; a founder's genome uniqueness
    // without a gene-drop value is the default 100%.
    const int pip = pop.FindAnimal(9);
    request.m_pChosen = &pip;
    request.m_nChosen = 1;
    CPopReport_KeyMetrics single;
    ComputeKeyMetrics(single, g_quiet, pop, request, 5);
    ASSERT_EQ("", single.GetErrorText());
    EXPECT_EQ(0.25, single.m_fMeanF);
    EXPECT_DOUBLE_EQ(single.GetRowValue(0, single.FindValueColumn(R::colGU)), single.m_fMeanGU);
    RemoveTerm("animal");
    RemoveTerm("animals");
}

// A value an analysis leaves unset reads as 0, and so does the rank, whatever the memory held
// before (the first round leaves its values behind in the freed rows).
TEST(PopReportTest, NewRowsStartAtZero)
{
    for (int round = 0; round < 2; ++round) {
        CPopReport_KeyMetrics report;
        const int f = report.AddColumn(CPopReport_KeyMetrics::colF, CPopReport_List::kindFloat);
        for (int i = 0; i < 500; ++i) {
            const int row = report.AddIndividualRow(i + 1);
            if (round == 0) {
                report.SetRowValue(row, f, 123.0f);
                continue;
            }
            ASSERT_EQ(0.0f, report.GetRowValue(row, f)) << row;
            ASSERT_EQ(0, report.GetRank(row)) << row;
        }
    }
}

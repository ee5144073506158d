// The matrix reports: the relationship (kinship) matrix against the tabular method, the
// pairings list as dams by sires, and the founder matrices and lists.
#include "platform/base/MessageBox.h"

#include "population/PopFounderResults.h"
#include "population/PopMatrixReport.h"
#include "population/PopMetrics.h"
#include "population/PopPairings.h"
#include "population/PopResponsiveness.h"
#include "population/PopTracking.h"

#include "tests/population/PopTestPedigree.h"
#include "tests/population/PopTestPopulation.h"
#include "tests/population/PopTestRecords.h"

#include <gtest/gtest.h>

namespace {

CPopQuietHandler g_quiet;

int Entry(const CPop& pop, int nPop)
{
    return pop.GetIndi(nPop)->m_nEntry;
}

}  // namespace

TEST(MatrixReportTest, Cells)
{
    CPopRectMatrix dense, sparse;
    ASSERT_TRUE(dense.Allocate(3, 40));
    sparse.AllocateSparse(3, 40);
    for (CPopRectMatrix* m : {&dense, &sparse}) {
        EXPECT_FALSE(m->IsPresent(2, 33));
        EXPECT_EQ(0.0f, m->Get(2, 33));
        m->Set(2, 33, 0.0f);  // a cell set to 0 is not empty
        EXPECT_TRUE(m->IsPresent(2, 33));
        m->Set(3, 40, 0.5f);
        EXPECT_EQ(0.5f, m->Get(3, 40));
        EXPECT_FALSE(m->IsPresent(3, 39));
        EXPECT_FALSE(m->IsPresent(4, 1));  // outside: absent, never read
    }
    // 4 rows x 33 columns: 8 + 4 x 132 + 4 x 4 x 2 bytes.
    EXPECT_EQ(8 + 528 + 32, CPopRectMatrix::BlockBytes(4, 33));
    CPopRectMatrix huge;
    EXPECT_FALSE(huge.Allocate(30000, 30000));  // 3.6 GB: refused before allocating

    CPopReport_FounderContributionsMatrix report;
    const int rows[] = {5, -1, 9}, columns[] = {7, 3};
    ASSERT_TRUE(report.SetUpSinglevaluedMatrix(1, 1, rows, 3, columns, 2));
    EXPECT_EQ(2, report.FindRow(-1));
    EXPECT_EQ(0, report.FindRow(4));
    EXPECT_EQ(2, report.FindColumn(3));
    double lo, hi;
    EXPECT_FALSE(report.GetValueRange(1, 3, 1, 2, 1, lo, hi));
    report.SetCellValue(3, 1, 1, 0.25);
    report.SetCellValue(1, 2, 1, -0.5);
    EXPECT_TRUE(report.GetValueRange(1, 3, 1, 2, 1, lo, hi));
    EXPECT_EQ(-0.5, lo);
    EXPECT_EQ(0.25, hi);
    EXPECT_FALSE(report.GetValueRange(2, 2, 1, 2, 1, lo, hi));
}

// Every cell against the tabular method; kinship mode halves them all, the diagonal included.
TEST(MatrixReportTest, RelationshipMatrix)
{
    const CTestPedigree ped = GenerationTestPedigree(200, 4, 6);
    const CReferenceMatrix A(ped, true);
    CTestRecords r;
    BuildFrom(r, ped);
    const CPop& pop = *r.pop;
    std::vector<int> chosen;
    for (int e : {200, 199, 170, 150, 120})
        chosen.push_back(pop.FindAnimal(e));
    CPopRelationshipRequest request;
    request.m_pChosen = chosen.data();
    request.m_nChosen = int(chosen.size());
    for (const bool bKinship : {false, true}) {
        CPopReport_RelationshipMatrix report;
        report.m_bKinship = bKinship;
        ComputeRelationshipMatrixReport(report, g_quiet, pop, request, nullptr, 0);
        ASSERT_EQ("", report.GetErrorText());
        const int n = report.GetRowCount();
        ASSERT_GT(n, int(chosen.size()));  // the ancestors come in
        const double scale = bKinship ? 0.5 : 1;
        double offLo = 9, offHi = -9;
        for (int i = 1; i <= n; ++i) {
            ASSERT_EQ(i, report.FindRow(report.GetRowId(i)));
            if (i > 1) {
                ASSERT_LT(report.GetRowId(i - 1), report.GetRowId(i));  // ancestors first
            }
            for (int j = 1; j <= n; ++j) {
                const double expected = scale * A(Entry(pop, report.GetRowId(i)), Entry(pop, report.GetColumnId(j)));
                ASSERT_NEAR(expected, report.GetCellValue(i, j, 1), 1e-6) << i << ", " << j;
                ASSERT_EQ(report.GetCellValue(i, j, 1), report.GetCellValue(j, i, 1));
                if (i != j) {
                    offLo = std::min(offLo, expected);
                    offHi = std::max(offHi, expected);
                }
            }
        }
        const CPopValueDescriptor* datum = report.FindDatum(1);
        ASSERT_TRUE(datum);
        EXPECT_NEAR(offLo, datum->m_range[0][0], 1e-6);
        EXPECT_NEAR(offHi, datum->m_range[0][1], 1e-6);
        EXPECT_EQ("V", datum->m_strPersistentName);
        EXPECT_EQ("Coefficients", datum->m_nouns.m_forms[CPopNounSet::PLURAL]);
    }

    // A selection shows only the chosen ones that were collected; one that matches nobody gives
    // an empty matrix and no error.
    const int outside = pop.FindAnimal(198);
    std::vector<int> selection = {chosen[1], chosen[3], outside};
    CPopReport_RelationshipMatrix selected;
    ComputeRelationshipMatrixReport(selected, g_quiet, pop, request, selection.data(), int(selection.size()));
    ASSERT_EQ("", selected.GetErrorText());
    ASSERT_EQ(2, selected.GetRowCount());
    EXPECT_EQ(0, selected.FindRow(outside));
    const int a = selected.FindRow(chosen[1]), b = selected.FindRow(chosen[3]);
    EXPECT_NEAR(A(199, 150), selected.GetCellValue(a, b, 1), 1e-6);
    EXPECT_NEAR(A(150, 150), selected.GetCellValue(b, b, 1), 1e-6);
    CPopReport_RelationshipMatrix none;
    ComputeRelationshipMatrixReport(none, g_quiet, pop, request, &outside, 1);
    EXPECT_EQ("", none.GetErrorText());
    EXPECT_EQ(0, none.GetRowCount());
}

TEST(MatrixReportTest, UnrelatedFounders)
{
    CTestRecords r;
    r.Animal(1, "Rex", 1);
    r.Animal(2, "Tess", 0);
    CMessageBoxScript script;
    ASSERT_EQ("", r.Build());
    std::vector<int> both = {1, 2};
    CPopRelationshipRequest request;
    request.m_pChosen = both.data();
    request.m_nChosen = 2;
    CPopReport_RelationshipMatrix report;
    ComputeRelationshipMatrixReport(report, g_quiet, *r.pop, request, nullptr, 0);
    ASSERT_EQ("", report.GetErrorText());
    EXPECT_EQ(0.0, report.GetCellValue(1, 2, 1));
    EXPECT_FALSE(report.IsCellEmpty(1, 2));
    EXPECT_EQ(1.0, report.GetCellValue(2, 2, 1));
    const CPopValueDescriptor& datum = report.m_datums[0];
    EXPECT_EQ(0.0, datum.m_range[0][0]);
    EXPECT_EQ(0.0, datum.m_range[0][1]);
    EXPECT_EQ(1.0, datum.m_range[1][0]);
    EXPECT_EQ(1.0, datum.m_range[1][1]);
    EXPECT_EQ("Rex", report.GetRowIdText(r.pop->FindAnimal(1)));
}

// The pairings list as dams by sires: one plane per value, the mark plane naming the list
// row, the pairs the thresholds dropped empty; dense and sparse planes alike.
TEST(MatrixReportTest, PairingsMatrix)
{
    const CTestPedigree ped = GenerationTestPedigree(300, 8, 6);
    CTestRecords r;
    BuildFrom(r, ped);
    const CPop& pop = *r.pop;
    CPopPairingRequest request;
    for (int k = 300; k > 260; --k)
        (k % 2 ? request.m_sires : request.m_dams).push_back(pop.FindAnimal(k));
    for (int n = 1; n <= pop.GetCount(); ++n)
        request.m_analysisSet.push_back(n);
    CPopPairingSettings settings;
    settings.m_nLimitPCI = 0;
    settings.m_nLimitF = 3;  // some pairs go
    CPopReport_PairingsByInbreeding list;
    int K = 5;
    CPopReproductiveValueWeights weights;
    FindProspectiveMatingsByInbreeding(list, g_quiet, pop, request, K, weights, 0, settings);
    ASSERT_EQ("", list.GetErrorText());
    ASSERT_GT(list.GetRowCount(), 0);
    ASSERT_LT(list.GetRowCount(), 400);
    for (const long long limit : {CPopReport_PairingsMatrix::DENSE_LIMIT_BYTES, 0LL}) {
        CPopReport_PairingsMatrix matrix;
        matrix.m_nDenseLimit = limit;
        ComputePairingsMatrix(matrix, g_quiet, pop, list);
        ASSERT_EQ("", matrix.GetErrorText());
        EXPECT_EQ(list.m_dams.GetCount(), matrix.GetRowCount());
        EXPECT_EQ(list.m_sires.GetCount(), matrix.GetColumnCount());
        // Datum 1 (the ranking value), then F (2), PCI (3) and AF (4); no influence values.
        ASSERT_EQ(4, matrix.GetValueKindCount());
        EXPECT_EQ(1, matrix.GetValueKindId(0));
        EXPECT_EQ(4, matrix.GetValueKindId(3));
        EXPECT_EQ(nullptr, matrix.FindDatum(5));
        int present = 0;
        for (int d = 1; d <= matrix.GetRowCount(); ++d)
            for (int s = 1; s <= matrix.GetColumnCount(); ++s)
                present += !matrix.IsCellEmpty(d, s);
        EXPECT_EQ(list.GetRowCount(), present);
        for (int row = 0; row < list.GetRowCount(); ++row) {
            const int d = matrix.FindRow(list.m_dams.GetIndividual(list.GetDamSlot(row)));
            const int s = matrix.FindColumn(list.m_sires.GetIndividual(list.GetSireSlot(row)));
            ASSERT_EQ(list.GetRowValue(row, list.FindValueColumn(Pairing_F)), matrix.GetCellValue(d, s, 2));
            ASSERT_EQ(list.GetRowValue(row, list.FindValueColumn(Pairing_RankingValue)), matrix.GetCellValue(d, s, 1));
            ASSERT_EQ(row + 1, matrix.m_marks.Get(d, s));
            // A value the matrix lacks (influence) reads as 0; the next it has still answers.
            ASSERT_EQ(0.0, matrix.GetCellValue(d, s, 5));
            ASSERT_EQ(list.GetRowValue(row, list.FindValueColumn(Pairing_F)), matrix.GetCellValue(d, s, 2));
        }
        ASSERT_EQ(2u, matrix.m_rowInfo.size());  // the dams' F and PCI
        EXPECT_EQ(24, matrix.m_rowInfo[0].m_nId);
        EXPECT_EQ(size_t(list.m_dams.GetCount()), matrix.m_rowInfo[0].m_values.size());
    }

    // A list with an error passes it on.
    CPopReport_PairingsByInbreeding failed;
    failed.SetErrorText("No prospective matings found.");
    CPopReport_PairingsMatrix matrix;
    ComputePairingsMatrix(matrix, g_quiet, pop, failed);
    EXPECT_EQ("No prospective matings found.", matrix.GetErrorText());
}

// How far the dense planes go: a matrix of 6,000 dams by 6,000 sires with the ranking value
// and F would take 4 bytes a cell in each plane and the mark plane (432 MB), past the 256 MB
// the planes may take in all, so only the pairings the list holds are kept, at a few bytes
// each; a small one keeps its planes dense. Either reads the same.
TEST(MatrixReportTest, PairingsMatrixPlanesPastTheirBoundKeepOnlyThePairings)
{
    constexpr int kEach = 6000;
    CTestRecords r;
    for (int k = 1; k <= 2 * kEach; ++k)
        r.Animal(k, "X", k <= kEach ? 1 : 0);
    CMessageBoxScript script;
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    for (const int n : {kEach, 40}) {
        SCOPED_TRACE(n);
        CPopReport_PairingsByInbreeding list;
        const int colValue = list.DeclareRankingValue(Pairing_RankingValue);
        const int colF = list.DeclarePairingValue(Pairing_F, 60, 0, {145, 146}, 0);
        list.BeginPairings(pop, Pairing_RankingValue, false, 0);
        bool bNew = false;
        for (int i = 0; i < n; ++i) {
            list.FindOrAddSire(pop.FindAnimal(1 + i), bNew);
            list.FindOrAddDam(pop.FindAnimal(kEach + 1 + i), bNew);
        }
        // Three pairings: the first sire with the first dam, the last with the last, one between.
        for (const int k : {0, n / 2, n - 1}) {
            const int row = list.AddPairing(k, k);
            ASSERT_GE(row, 0);
            list.SetRowValue(row, colValue, 1.0f - float(k) / float(n));
            list.SetRowValue(row, colF, float(k) / float(n));
        }
        list.EndPairings(pop);
        ASSERT_EQ("", list.GetErrorText());
        ASSERT_EQ(3, list.GetRowCount());
        CPopTrackerScope memory;
        CPopReport_PairingsMatrix matrix;
        ComputePairingsMatrix(matrix, g_quiet, pop, list);
        ASSERT_EQ("", matrix.GetErrorText());
        ASSERT_EQ(n, matrix.GetRowCount());
        ASSERT_EQ(n, matrix.GetColumnCount());
        const bool bSparse = (2LL + 1) * n * n * 4 > CPopReport_PairingsMatrix::DENSE_LIMIT_BYTES;
        EXPECT_EQ(bSparse, n == kEach);
        ASSERT_EQ(2u, matrix.m_planes.size());
        for (const auto& plane : matrix.m_planes)
            EXPECT_EQ(plane->IsSparse(), bSparse);
        EXPECT_EQ(matrix.m_marks.IsSparse(), bSparse);
        if (bSparse) {
            EXPECT_LT(memory.GetPeak(), 4LL * 1024 * 1024);  // the axes and three cells, not 432 MB
        }
        int present = 0;
        for (const int d : {1, n / 2 + 1, n})
            for (const int s : {1, n / 2 + 1, n})
                present += !matrix.IsCellEmpty(d, s);
        EXPECT_EQ(3, present);
        for (int row = 0; row < 3; ++row) {
            const int d = matrix.FindRow(list.m_dams.GetIndividual(list.GetDamSlot(row)));
            const int s = matrix.FindColumn(list.m_sires.GetIndividual(list.GetSireSlot(row)));
            EXPECT_EQ(list.GetRowValue(row, list.FindValueColumn(Pairing_F)), matrix.GetCellValue(d, s, 2));
            EXPECT_EQ(row + 1, matrix.m_marks.Get(d, s));
        }
    }
}

// 1 x 2 -> 3 and 4; 5 has only a sire (3): a phantom dam stands in, so the contributions
// matrix has the "Unknown Founders" column, whose overall contribution is what the real
// founders leave.
TEST(MatrixReportTest, FounderContributions)
{
    CTestRecords r;
    r.Animal(1, "Rex", 1);
    r.Animal(2, "Tess", 0);
    r.Animal(3, "Bob", 1, 1, 2);
    r.Animal(4, "Ann", 0, 1, 2);
    r.Animal(5, "Cal", 1, 3);
    CMessageBoxScript script;
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    std::vector<int> all;
    for (int n = 1; n <= pop.GetCount(); ++n)
        all.push_back(n);
    std::vector<int> group = {pop.FindAnimal(3), pop.FindAnimal(4), pop.FindAnimal(5)};
    CPopReferenceGroups groups;
    groups.m_groups.Add(group.data(), 3);
    groups.m_pMembers = all.data();
    groups.m_nMembers = int(all.size());
    CPopReport_FounderContributionsMatrix report;
    report.Generate(g_quiet, pop, groups, {500, 1});
    ASSERT_EQ("", report.GetErrorText());
    EXPECT_EQ("Overall Contribution", report.GetRowIdText(-1));
    EXPECT_EQ("Alleles Retained", report.GetRowIdText(-2));
    ASSERT_EQ(3, report.GetColumnCount());
    EXPECT_EQ("Unknown Founders", report.GetColumnIdText(-2));
    const int unknown = report.FindColumn(-2);
    double real = 0;
    for (int c = 1; c <= report.GetColumnCount(); ++c)
        if (c != unknown)
            real += report.GetCellValue(1, c, 1);
    EXPECT_NEAR(1 - real, report.GetCellValue(1, unknown, 1), 1e-6);
    EXPECT_NEAR(0.5 / 3, report.GetCellValue(1, unknown, 1), 1e-6);
    // Rex gives Cal a quarter.
    EXPECT_NEAR(0.25, report.GetCellValue(report.FindRow(pop.FindAnimal(5)), report.FindColumn(pop.FindAnimal(1)), 1),
                0.1);
    EXPECT_EQ(3, report.m_summary.m_nDescendants);

    // Complete parents: no phantom, no "Unknown Founders" column.
    group = {pop.FindAnimal(3), pop.FindAnimal(4)};
    CPopReferenceGroups complete;
    complete.m_groups.Add(group.data(), 2);
    std::vector<int> members = {pop.FindAnimal(1), pop.FindAnimal(2), pop.FindAnimal(3), pop.FindAnimal(4)};
    complete.m_pMembers = members.data();
    complete.m_nMembers = 4;
    CPopReport_FounderContributionsMatrix plain;
    plain.Generate(g_quiet, pop, complete, {500, 1});
    ASSERT_EQ("", plain.GetErrorText());
    EXPECT_EQ(2, plain.GetColumnCount());
    EXPECT_EQ(0, plain.FindColumn(-2));

    CPopReport_FounderMetrics metrics;
    metrics.Generate(g_quiet, pop, complete, {500, 1});
    ASSERT_EQ("", metrics.GetErrorText());
    ASSERT_EQ(2, metrics.GetRowCount());
    EXPECT_NEAR(
        0.5, metrics.GetRowValue(0, metrics.FindValueColumn(CPopReport_FounderMetrics::colExpectedContribution)), 1e-6);
}

// The gene diversity metrics of a pool: each member's mean kinship, F and the pool's gene
// diversity against the tabular method.
TEST(MatrixReportTest, GeneDiversityMetrics)
{
    const CTestPedigree ped = GenerationTestPedigree(240, 6, 6);
    const CReferenceMatrix A(ped, true);
    CTestRecords r;
    BuildFrom(r, ped);
    const CPop& pop = *r.pop;
    std::vector<int> pool;
    for (int k = 201; k <= 240; ++k)
        pool.push_back(pop.FindAnimal(k));
    CPopAncestry ancestry;
    ASSERT_EQ("", CollectIndividualsAncestry(g_quiet, pop, pool.data(), int(pool.size()), CPopGens(), ancestry));
    CPopReferenceGroups groups;
    groups.m_groups.Add(pool.data(), int(pool.size()));
    groups.m_pMembers = ancestry.GetList();
    groups.m_nMembers = ancestry.GetCount();
    CPopReport_GeneDiversityMetrics report;
    int K = 5;
    CPopReproductiveValueWeights weights;
    report.Generate(g_quiet, pop, groups, {200, 1}, K, weights, 0);
    ASSERT_EQ("", report.GetErrorText());
    ASSERT_EQ(int(pool.size()), report.GetRowCount());
    double total = 0;
    for (int i : pool)
        for (int j : pool)
            total += A(Entry(pop, i), Entry(pop, j)) / 2;
    const double m = double(pool.size());
    EXPECT_NEAR(1 - total / (m * m), report.m_fGeneDiversity, 1e-6);
    using R = CPopReport_GeneDiversityMetrics;
    for (int row = 0; row < report.GetRowCount(); ++row) {
        const int x = Entry(pop, report.GetRowIndividual(row));
        double mk = 0;
        for (int j : pool)
            mk += A(x, Entry(pop, j)) / 2;
        ASSERT_NEAR(mk / m, report.GetRowValue(row, report.FindValueColumn(R::colMeanKinship)), 1e-6);
        ASSERT_NEAR(A.F(x), report.GetRowValue(row, report.FindValueColumn(R::colF)), 1e-6);
    }
    CStringArray lines;
    report.AppendSummaryLines(lines);
    EXPECT_NE(-1, lines[lines.GetSize() - 5].Find(GetPopMetricName(13, PMN_LOWER)));
}

// A full matrix past what one block may hold is refused before any cell is computed, with the
// dimension in the insufficient-memory text.
TEST(MatrixReportTest, FullMatrixTooLarge)
{
    CTestRecords r;
    const int n = 31800;  // the triangle with its bits passes 2 GB from 31,788 rows
    for (int k = 1; k <= n; ++k)
        r.Animal(k, "", k % 2);
    CMessageBoxScript script;
    ASSERT_EQ("", r.Build());
    std::vector<int> all(n);
    for (int k = 0; k < n; ++k)
        all[size_t(k)] = k + 1;
    CPopRelationshipRequest request;
    request.m_pChosen = all.data();
    request.m_nChosen = n;
    CPopReport_RelationshipMatrix report;
    ComputeRelationshipMatrixReport(report, g_quiet, *r.pop, request, nullptr, 0);
    EXPECT_EQ(0, report.GetErrorText().Find("Insufficient memory [A matrix dimension 31800]."))
        << report.GetErrorText().GetString();
    EXPECT_EQ(0, report.GetRowCount());
}

namespace {
// The relationship matrix names its rows and columns as every matrix does: both hold the same
// individuals, which the headers name; the founder matrices name theirs.
TEST(MatrixReportNouns, TheRelationshipMatrixKeepsRowAndColumn)
{
    CPopReport_RelationshipMatrix relationship;
    EXPECT_EQ(relationship.m_rowNouns.m_forms[CPopNounSet::HEADING], "Row");
    EXPECT_EQ(relationship.m_rowNouns.m_forms[CPopNounSet::PLURAL], "Rows");
    EXPECT_EQ(relationship.m_columnNouns.m_forms[CPopNounSet::HEADING], "Column");
    EXPECT_EQ(relationship.m_columnNouns.m_forms[CPopNounSet::SHORT], "Col");
    CPopReport_FounderContributionsMatrix founders;
    EXPECT_EQ(founders.m_columnNouns.m_forms[CPopNounSet::HEADING], "Founder");
}
}  // namespace

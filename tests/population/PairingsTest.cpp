// The rankings of prospective matings, checked against the tabular method written out plainly
// (PopTestPedigree.h) on random pedigrees, and their thresholds, limits and texts on small ones.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "population/PopInbreeding.h"
#include "population/PopKinship.h"
#include "population/PopMetrics.h"
#include "population/PopPairings.h"
#include "population/PopResponsiveness.h"

#include "tests/population/PopTestPedigree.h"
#include "tests/population/PopTestPopulation.h"
#include "tests/population/PopTestRecords.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace {

CPopQuietHandler g_quiet;
// One default-built set goes into each ranking call below; tests that need particular reproductive
// values set them on the individuals instead.
CPopReproductiveValueWeights g_weights;

// The last males and females of the pedigree as sires and dams, every individual analysed.
CPopPairingRequest LastParents(const CTestRecords& r, const CTestPedigree& ped, int nSires, int nDams)
{
    CPopPairingRequest request;
    // Walking down from the highest entry puts the youngest parents first. For 400 entries with 12
    // sires and 20 dams, the sires are 399, 397 down to 377 and the dams 400, 398 down to 362. The
    // loop runs on to entry 1 after both lists are full, adding nothing more.
    for (int k = ped.Count(); k >= 1; --k) {
        // Odd entries are taken as males and even ones as females, so this only suits pedigrees
        // numbered that way.
        std::vector<int>& list = k % 2 ? request.m_sires : request.m_dams;
        if (static_cast<int>(list.size()) < (k % 2 ? nSires : nDams))
            list.push_back(r.pop->FindAnimal(k));
    }
    // Population numbers start at 1 and are not the entry numbers, which is why the parents above
    // go through FindAnimal while this loop can push n directly.
    for (int n = 1; n <= r.pop->GetCount(); ++n)
        request.m_analysisSet.push_back(n);
    return request;
}

// Every pair kept: no thresholds, no row limit in reach.
CPopPairingSettings NoThresholds()
{
    // Both limits are whole percentages. An F equal to the limit is kept, so 100 admits even F =
    // 1, and no completeness index lies below 0. The weights keep their defaults, which several
    // expected descriptions depend on.
    CPopPairingSettings settings;
    settings.m_nLimitF = 100;
    settings.m_nLimitPCI = 0;
    return settings;
}

// The reverse of FindAnimal. Requests and reports hold population numbers, while the reference
// matrix is indexed by pedigree entry, so each comparison with the matrix has to convert first.
int Entry(const CPop& pop, int nPop)
{
    return pop.GetIndi(nPop)->m_nEntry;
}

}  // namespace

TEST(PairingsTest, PairCounts)
{
    // The terms are global state, replaced here to prove that the messages use the configured
    // words for the parents and not fixed ones.
    AddTerm("father", "boar");
    AddTerm("fathers", "boars");
    AddTerm("mother", "sow");
    AddTerm("mothers", "sows");
    struct {
        int S, D;
        const char* text;
    } cases[] = {
        {0, 5, "No boars specified."},
        {5, 0, "No sows specified."},
        {4000, 3000,
         "Too many prospective matings to consider (4000 boars and 3000 sows would generate 12000000 prospective "
         "matings). The limit is 10000000."},
        {1, 1, ""},
        {4000, 2500, ""},  // exactly the limit
    };
    // The check returns true exactly when no error text is set, so an empty expected text also
    // stands for success. 4000 x 3000 = 12,000,000 exceeds the limit of 10,000,000, while 4000 x
    // 2500 reaches it and passes.
    for (const auto& c : cases) {
        CPopReport_PairingsByInbreeding report;
        EXPECT_EQ(!*c.text, report.CheckPairingCounts(c.S, c.D, POP_MAX_PAIRINGS));
        EXPECT_EQ(c.text, report.GetErrorText()) << c.S << " x " << c.D;
    }
    // Terms left behind would change the wording seen by later tests. The checks above are EXPECT
    // and not ASSERT, so a failing case does not return early and skip this removal.
    for (const char* term : {"father", "fathers", "mother", "mothers"})
        RemoveTerm(term);
}

// The offspring's F from the one inbreeding run over the pairing pedigree is half its
// parents' relationship, to 1e-12; the ranking stores it (and ranks by it) in single precision.
TEST(PairingsTest, ByInbreedingMatchesTabularMethod)
{
    const CTestPedigree ped = RandomTestPedigree(400, 7);
    const CReferenceMatrix A(ped);
    CTestRecords r;
    BuildFrom(r, ped);
    const CPop& pop = *r.pop;
    const CPopPairingRequest request = LastParents(r, ped, 12, 20);
    // These must equal the counts given to LastParents, since they drive both the pedigree layout
    // and the expected number of rows.
    const int S = 12, D = 20;

    CPopPedigreeSpec spec;
    spec.Init(static_cast<int>(request.m_analysisSet.size()), S, D);
    // Entries are numbered from 1, so the array needs one element more than the total. The members
    // come first, followed by one prospective offspring for each pair.
    std::vector<CPopParentPair> pairs(static_cast<size_t>(spec.m_nTotal) + 1);
    // These functions return an error text, empty on success. ASSERT stops the test here, because
    // the inbreeding run below would otherwise work on an incomplete pedigree.
    ASSERT_EQ("", pop.FillAnalysisPedigree(g_quiet, pairs.data(), spec, request.m_analysisSet.data(),
                                           request.m_sires.data(), request.m_dams.data()));
    std::vector<double> F(pairs.size());
    ASSERT_EQ("", ComputeInbreeding(g_quiet, pairs.data(), spec.m_nTotal, F.data()));
    for (int j = 0; j < D; ++j)
        for (int i = 0; i < S; ++i) {
            const int s = Entry(pop, request.m_sires[i]), d = Entry(pop, request.m_dams[j]);
            // The sire index runs fastest within each dam's block. With 400 members and 12 sires,
            // the first pair is at 401 and the last (i = 11, j = 19) at 400 + 1 + 11 + 228 = 640.
            // An individual's F is its parents' kinship, half their relationship: full sibs of
            // unrelated founders have 0.5, so their offspring has 0.25.
            ASSERT_NEAR(0.5 * A(s, d), F[spec.m_nMembers + 1 + i + j * S], 1e-12) << s << " x " << d;
        }

    CPopReport_PairingsByInbreeding report;
    int K = 5;
    FindProspectiveMatingsByInbreeding(report, g_quiet, pop, request, K, g_weights, 0, NoThresholds());
    ASSERT_EQ("", report.GetErrorText());
    // Without thresholds all 240 pairs must appear, well below the 10,000 rows a report keeps.
    ASSERT_EQ(S * D, report.GetRowCount());
    EXPECT_EQ("weighted by " + GetPopMetricName(7, PMN_LOWER) + "=1", report.m_strDescription);
    const int colF = report.FindValueColumn(Pairing_F), colValue = report.FindValueColumn(Pairing_RankingValue);
    // Starting at the opposite ends of F's range lets the first row set both extremes.
    double lo = 1, hi = 0;
    for (int row = 0; row < report.GetRowCount(); ++row) {
        // A row stores slots in the report's own sire and dam tables, so the way back to the
        // matrix goes from slot to individual to entry.
        const int s = Entry(pop, report.m_sires.GetIndividual(report.GetSireSlot(row)));
        const int d = Entry(pop, report.m_dams.GetIndividual(report.GetDamSlot(row)));
        const double f = 0.5 * A(s, d);
        ASSERT_NEAR(f, report.GetRowValue(row, colF), 1e-6);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        // Ranks run on without gaps or sharing, so pairs of equal value still get different ranks.
        ASSERT_EQ(row + 1, report.GetRank(row));
        if (row > 0) {
            // Equal neighbours are allowed, as different pairs can have the same F.
            ASSERT_LE(report.GetRowValue(row, colValue), report.GetRowValue(row - 1, colValue));
        }
    }
    // The normalised scale needs a spread: if all pairs had the same F, the first row could not be
    // 1 while the last is 0.
    ASSERT_LT(lo, hi);
    // Normalised: the least inbred offspring 1, the most 0.
    EXPECT_EQ(1.0f, report.GetRowValue(0, colValue));
    // The ends of the scale are compared exactly, because normalising must give precisely 1 and 0
    // and not values close to them.
    EXPECT_EQ(0.0f, report.GetRowValue(report.GetRowCount() - 1, colValue));
    EXPECT_NEAR(lo, report.GetRowValue(0, colF), 1e-6);
}

// Thresholds on a small family: Rex x Tess (founders) gave Bob and Ann and, with Kim, Dan.
TEST(PairingsTest, ByInbreedingThresholds)
{
    CTestRecords r;
    // The arguments are entry, name, sex (1 for male), then sire and dam entries; founders leave
    // the parents out. Kim is unrelated to Rex and Tess, which makes Bob x Kim the one pair with F
    // = 0.
    r.Animal(1, "Rex", 1);
    r.Animal(2, "Tess", 0);
    r.Animal(3, "Bob", 1, 1, 2);
    r.Animal(4, "Ann", 0, 1, 2);
    r.Animal(5, "Kim", 0);
    r.Animal(6, "Dan", 1, 1, 5);
    r.Animal(7, "Eve", 0, 1, 2);
    CMessageBoxScript script;
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    auto P = [&](int e) { return pop.FindAnimal(e); };
    // Offspring F: Bob x Ann and Bob x Eve 0.25 (full sibs), Dan x Ann 0.125 (half sibs),
    // Dan x Kim 0.25 (son and dam); PCI: 0 where a parent is a founder, else above 0.
    CPopPairingRequest request;
    // Two sires and three dams give six pairs, few enough to follow each through the thresholds by
    // hand.
    request.m_sires = {P(3), P(6)};
    request.m_dams = {P(4), P(5), P(7)};
    for (int n = 1; n <= pop.GetCount(); ++n)
        request.m_analysisSet.push_back(n);
    // Offspring: Bob x Kim F 0, PCI 0.27; Dan x Ann and Dan x Eve F 0.125, PCI 0.4; Bob x Ann
    // and Bob x Eve F 0.25, PCI 0.4; Dan x Kim F 0.25, PCI 0.27.
    const char* pciNote = "matings ignored as the minimum pedigree completeness index (PCI) threshold";
    // The 0.27 and 0.4 agree with the harmonic mean of the two parents' sides over five
    // generations. A parent whose own parents are known covers 2 of 5, or 0.4, and the founder Kim
    // 1 of 5, or 0.2. Bob x Ann gives 0.4, and Bob x Kim gives 2 x 0.4 x 0.2 / 0.6 = 0.267.
    struct {
        int limitF, limitPCI;
        int rows;
        std::vector<CString> notes;
    } cases[] = {
        // F equal to the limit is kept, and so is a PCI equal to the threshold.
        {25, 0, 6, {}},
        {100, 40, 4, {CString("2 ") + pciNote + " (40%) was not reached"}},
        {12, 0, 1, {"5 matings ignored as the inbreeding limit (12%) was exceeded"}},
        // Dan x Kim is under the threshold and over the limit: counted once, under PCI.
        {20,
         30,
         2,
         {CString("2 ") + pciNote + " (30%) was not reached",
          "2 matings ignored as the inbreeding limit (20%) was exceeded"}},
    };
    // At 12% the 0.125 pairs are already over the limit, so only Bob x Kim is left. At 20% and 30%
    // the two Kim pairs fall to completeness and the two pairs with F 0.25 and index 0.4 to
    // inbreeding, leaving Dan x Ann and Dan x Eve. The notes list the completeness count before
    // the inbreeding count.
    for (const auto& c : cases) {
        CPopPairingSettings settings;
        settings.m_nLimitF = c.limitF;
        settings.m_nLimitPCI = c.limitPCI;
        CPopReport_PairingsByInbreeding report;
        int K = 5;
        FindProspectiveMatingsByInbreeding(report, g_quiet, pop, request, K, g_weights, 0, settings);
        ASSERT_EQ("", report.GetErrorText()) << c.limitF;
        EXPECT_EQ(c.rows, report.GetRowCount()) << c.limitF;
        // The number of notes is asserted before the loop below indexes them, so a missing note
        // ends the test instead of reading past the array.
        ASSERT_EQ(int(c.notes.size()), report.m_notes.GetSize()) << c.limitF;
        for (size_t i = 0; i < c.notes.size(); ++i)
            EXPECT_EQ(c.notes[i], report.m_notes[INT_PTR(i)]);
    }

    // Every pair left out: the text that asks to adjust the thresholds, and no notes.
    CPopPairingSettings settings;
    // No pair's completeness index is above 0.4, so the 50% threshold alone removes all six.
    settings.m_nLimitF = 10;
    settings.m_nLimitPCI = 50;
    CPopReport_PairingsByInbreeding report;
    int K = 5;
    FindProspectiveMatingsByInbreeding(report, g_quiet, pop, request, K, g_weights, 0, settings);
    EXPECT_EQ("No prospective matings found that meet the threshold limits and/or have parents with non-zero "
              "reproductive values.\n\nTo adjust the limits, click 'Preferences' and change the 'Prospective Mating "
              "Thresholds'.",
              report.GetErrorText());
    // With nothing left to rank, the error text replaces the per-threshold counts.
    EXPECT_EQ(0, report.m_notes.GetSize());
}

// 25,000 qualifying pairs: the best 10,000 stay, ranked 1..10,000 and normalised 1 to 0.
TEST(PairingsTest, ByInbreedingRowLimit)
{
    const CTestPedigree ped = GenerationTestPedigree(1200, 3, 6);
    CTestRecords r;
    BuildFrom(r, ped);
    // 125 sires and 200 dams make the 25,000 pairs. None is lost to a threshold, so whatever is
    // missing from the report was cut by the row limit.
    const CPopPairingRequest request = LastParents(r, ped, 125, 200);
    CPopReport_PairingsByInbreeding report;
    int K = 5;
    // The parents' completeness spreads the values of the pairs kept.
    CPopPairingSettings settings = NoThresholds();
    // Both weights are needed for a sire's and a dam's completeness to count towards the ranking
    // value, which lets the exact 1 and 0 at the two ends be checked on a real spread.
    settings.m_fIWeightSirePCI = settings.m_fIWeightDamPCI = 1;
    FindProspectiveMatingsByInbreeding(report, g_quiet, *r.pop, request, K, g_weights, 0, settings);
    ASSERT_EQ("", report.GetErrorText());
    EXPECT_EQ(10000, report.GetRowCount());
    // 25,000 - 10,000. The rows cut are counted here and not in the notes, which stay empty.
    EXPECT_EQ(15000, report.GetDroppedRows());
    EXPECT_EQ(1, report.GetRank(0));
    EXPECT_EQ(10000, report.GetRank(9999));
    const int col = report.FindValueColumn(Pairing_RankingValue);
    EXPECT_EQ(1.0f, report.GetRowValue(0, col));
    // The last kept row is exactly 0 although 15,000 pairs rank no better, so the scale spans the
    // rows kept and not all pairs considered.
    EXPECT_EQ(0.0f, report.GetRowValue(9999, col));
    EXPECT_EQ(0, report.m_notes.GetSize());
}

// Desired and unwanted influence are the means of the offspring's kinship with the animals:
// a quarter of its parents' relationships with each.
TEST(PairingsTest, ByInfluenceMatchesTabularMethod)
{
    const CTestPedigree ped = RandomTestPedigree(300, 11);
    const CReferenceMatrix A(ped, true);
    CTestRecords r;
    BuildFrom(r, ped);
    const CPop& pop = *r.pop;
    CPopPairingRequest request = LastParents(r, ped, 8, 10);
    // These are entry numbers; the loops below turn them into the population numbers that the
    // request holds.
    const std::vector<int> desired = {41, 77, 120}, unwanted = {23, 260};
    for (int e : desired)
        request.m_desired.push_back(pop.FindAnimal(e));
    for (int e : unwanted)
        request.m_unwanted.push_back(pop.FindAnimal(e));
    // This makes one desired animal a parent of some of the pairs, so the diagonal of the
    // relationship matrix enters the mean as well.
    request.m_desired.push_back(request.m_sires[0]);  // the sire itself: a(s, s) = 1 + F
    CPopReport_PairingsByInfluence report;
    int K = 5;
    FindProspectiveMatingsByInfluence(report, g_quiet, pop, request, K, g_weights, 0, NoThresholds());
    ASSERT_EQ("", report.GetErrorText());
    ASSERT_EQ(80, report.GetRowCount());
    // By default only the two influences are weighted. The offspring's F still gets a column,
    // which the loop below checks.
    EXPECT_EQ("weighted by " + GetPopMetricName(11, PMN_LOWER) + "=1, " + GetPopMetricName(12, PMN_LOWER) + "=1",
              report.m_strDescription);
    const int colDI = report.FindValueColumn(Pairing_DI), colUI = report.FindValueColumn(Pairing_UI),
              colF = report.FindValueColumn(Pairing_F);
    // A missing column is reported as -1, which must not reach GetRowValue as an index.
    ASSERT_GE(colDI, 0);
    ASSERT_GE(colUI, 0);
    // The offspring's kinship with k is the mean of its parents' kinships with k, each half a
    // relationship, hence the division by 4. If k is the sire itself, not inbred and unrelated to
    // the dam, this gives (1 + 0) / 4 = 0.25. The list must not be empty, as its size is the
    // divisor.
    auto mean = [&](int s, int d, const std::vector<int>& list) {
        double sum = 0;
        for (int k : list)
            sum += (A(s, Entry(pop, k)) + A(d, Entry(pop, k))) / 4;
        return sum / double(list.size());
    };
    for (int row = 0; row < report.GetRowCount(); ++row) {
        const int sire = report.m_sires.GetIndividual(report.GetSireSlot(row));
        const int dam = report.m_dams.GetIndividual(report.GetDamSlot(row));
        const int s = Entry(pop, sire), d = Entry(pop, dam);
        ASSERT_NEAR(mean(s, d, request.m_desired), report.GetRowValue(row, colDI), 1e-6);
        ASSERT_NEAR(mean(s, d, request.m_unwanted), report.GetRowValue(row, colUI), 1e-6);
        ASSERT_NEAR(0.5 * A(s, d), report.GetRowValue(row, colF), 1e-6);
    }

    // Without influence animals the offspring's inbreeding ranks alone, thresholds applied.
    CPopPairingRequest plain = LastParents(r, ped, 8, 10);
    CPopReport_PairingsByInfluence byF;
    FindProspectiveMatingsByInfluence(byF, g_quiet, pop, plain, K, g_weights, 0, NoThresholds());
    ASSERT_EQ("", byF.GetErrorText());
    EXPECT_EQ("weighted by " + GetPopMetricName(7, PMN_LOWER) + "=1", byF.m_strDescription);
    // The influence columns are left out altogether instead of being filled with zeros.
    EXPECT_EQ(-1, byF.FindValueColumn(Pairing_DI));
    for (int row = 0; row < byF.GetRowCount(); ++row) {
        const int s = Entry(pop, byF.m_sires.GetIndividual(byF.GetSireSlot(row)));
        const int d = Entry(pop, byF.m_dams.GetIndividual(byF.GetDamSlot(row)));
        ASSERT_NEAR(0.5 * A(s, d), byF.GetRowValue(row, byF.FindValueColumn(Pairing_F)), 1e-6);
    }
}

// The pool's gene diversity with a prospective offspring equals the diversity recomputed over
// the pool with the offspring added to the pedigree.
TEST(PairingsTest, GeneDiversityWithOffspring)
{
    CTestPedigree ped = GenerationTestPedigree(240, 5, 6);
    const int n = ped.Count();
    std::vector<int> pool;
    // Both ends are included, so the pool has 61 members.
    for (int k = n - 60; k <= n; ++k)
        pool.push_back(k);
    // Entries n - 101 and n - 150 lie outside the pool, so the formulas are also tested on parents
    // that do not themselves count towards its diversity.
    const std::vector<int> sires = {n - 1, n - 3, n - 101}, dams = {n, n - 2, n - 150};
    CPopPedigreeSpec spec;
    spec.Init(n, 0, 0);
    CPopKinship kinship;
    // The sires and dams are passed beside the pool because the kinships of parents outside it are
    // needed too. The pedigree specification has no offspring of its own: their effect must follow
    // from the parents' kinships alone.
    ASSERT_EQ("", kinship.ComputeKinship(g_quiet, int(pool.size()), pool.data(), spec, ped.Get(),
                                         {int(sires.size()), sires.data()}, {int(dams.size()), dams.data()}));
    for (int s : sires)
        for (int d : dams) {
            // A fresh copy for each pair keeps the offspring of earlier pairs out of the pedigree
            // and the pool.
            CTestPedigree with = ped;
            const int o = with.Add(s, d);
            const CReferenceMatrix A(with);
            std::vector<int> members = pool;
            members.push_back(o);
            double total = 0, offspring = 0;
            // The sum runs over ordered pairs, so each kinship between two members counts twice
            // and each member's kinship with itself once. Gene diversity is 1 minus the mean,
            // total / m², with m = 62 including the offspring.
            for (int i : members)
                for (int j : members)
                    total += A(i, j) / 2;
            // The offspring is itself a member, so its mean kinship includes its kinship with
            // itself.
            for (int j : members)
                offspring += A(o, j) / 2;
            const double m = double(members.size());
            EXPECT_NEAR(1 - total / (m * m), kinship.GetGeneDiversityWithOffspring(s, d, 1), 1e-6) << s << " x " << d;
            EXPECT_NEAR(offspring / m, kinship.GetOffspringMeanKinship(s, d, 1), 1e-6);
            EXPECT_NEAR(A(s, d) / 2, kinship.GetMatrix().GetKinship(s, d), 1e-7);
        }
}

// The defaults weigh the offspring's inbreeding and the gene-diversity change 7 each, W = 14:
// before normalisation a pair scores (7 (1 - f) + 7 t) / 14, t the change rescaled to 0..1.
TEST(PairingsTest, ByGeneDiversityDefaults)
{
    const CTestPedigree ped = GenerationTestPedigree(300, 9, 6);
    const CReferenceMatrix A(ped, true);
    CTestRecords r;
    BuildFrom(r, ped);
    const CPop& pop = *r.pop;
    CPopPairingRequest request;
    // The last 60 entries form the pool, in ascending order, with 30 males and 30 females among
    // them.
    for (int k = ped.Count() - 59; k <= ped.Count(); ++k) {
        request.m_pool.push_back(pop.FindAnimal(k));
        if (k % 2)
            request.m_sires.push_back(pop.FindAnimal(k));
        else
            request.m_dams.push_back(pop.FindAnimal(k));
    }
    // Resizing keeps the oldest 6 males and 9 females, which gives 54 pairs; the pool still holds
    // all 60 animals.
    request.m_sires.resize(6);
    request.m_dams.resize(9);
    CPopAncestry ancestry;
    // The ancestry of the pool has to be collected before the ranking, which receives it through
    // the request.
    ASSERT_EQ("", CollectIndividualsAncestry(g_quiet, pop, request.m_pool.data(), int(request.m_pool.size()),
                                             CPopGens(), ancestry));
    request.m_poolAncestry.assign(ancestry.GetList(), ancestry.GetList() + ancestry.GetCount());
    CPopReport_PairingsByGeneDiversityMetrics report;
    int K = 5;
    FindProspectiveMatingsByGeneDiversity(report, g_quiet, pop, request, {200, 1}, K, g_weights, 0, NoThresholds());
    ASSERT_EQ("", report.GetErrorText());
    ASSERT_EQ(54, report.GetRowCount());
    EXPECT_EQ("ranked by " + GetPopMetricName(7, PMN_LOWER) + "=7, " + GetPopMetricName(1, PMN_LOWER) + "=7",
              report.m_strDescription);
    EXPECT_TRUE(report.m_bKinshipComputed);
    CStringArray lines;
    report.AppendSummaryLines(lines);
    // Guards the access to the first and last lines below.
    ASSERT_GE(lines.GetSize(), 5);
    EXPECT_EQ("60 animals in the breeding pool", lines[0]);
    EXPECT_NE(-1, lines[lines.GetSize() - 1].Find("ranked by"));

    // The yardstick: the pool's diversity with and without each offspring.
    std::vector<int> pool;
    for (int p : request.m_pool)
        pool.push_back(Entry(pop, p));
    const double m = double(pool.size());
    auto kin = [&](int i, int j) { return A(i, j) / 2; };
    double total = 0;
    for (int i : pool)
        for (int j : pool)
            total += kin(i, j);
    // The diversity before any mating, from which each pair's change is measured. It is also the
    // figure the report must show for the pool.
    const double GD0 = 1 - total / (m * m);
    EXPECT_NEAR(GD0, report.m_fGeneDiversity, 1e-6);
    // Adding one offspring extends the kinship table by a row and a column, hence twice its sum
    // over the pool, plus its kinship with itself, (1 + F) / 2. For a pool of two unrelated,
    // non-inbred parents, total = 1 and GD0 = 0.75; their offspring adds 2 x 0.5 + 0.5, giving 1 -
    // 2.5 / 9 = 0.722, a change of -0.028.
    auto deltaGD = [&](int s, int d) {
        double parents = 0;
        for (int j : pool)
            parents += (A(s, j) + A(d, j)) / 4;
        const double self = (1 + A(s, d) / 2) / 2;
        return 1 - (total + 2 * parents + self) / ((m + 1) * (m + 1)) - GD0;
    };
    // The range of changes over all pairs must be known before the first score, since each change
    // is rescaled by it. The change can be negative, so the starting values lie far outside any
    // possible result.
    double lo = 1e9, hi = -1e9;
    for (int s : request.m_sires)
        for (int d : request.m_dams) {
            lo = std::min(lo, deltaGD(Entry(pop, s), Entry(pop, d)));
            hi = std::max(hi, deltaGD(Entry(pop, s), Entry(pop, d)));
        }
    std::vector<double> scores;
    for (int row = 0; row < report.GetRowCount(); ++row) {
        const int s = Entry(pop, report.m_sires.GetIndividual(report.GetSireSlot(row)));
        const int d = Entry(pop, report.m_dams.GetIndividual(report.GetDamSlot(row)));
        const double f = A(s, d) / 2, delta = deltaGD(s, d);
        ASSERT_NEAR(f, report.GetRowValue(row, report.FindValueColumn(Pairing_F)), 1e-6);
        ASSERT_NEAR(delta, report.GetRowValue(row, report.FindValueColumn(Pairing_DeltaGD)), 1e-6);
        // For f = 0.25 and a change halfway through the range, the score is (7 x 0.75 + 7 x 0.5) /
        // 14 = 0.625. Scores are collected in row order so that they can be matched to the rows
        // again below.
        scores.push_back((7 * (1 - f) + 7 * (delta - lo) / (hi - lo)) / 14);
    }
    const double best = *std::max_element(scores.begin(), scores.end());
    const double worst = *std::min_element(scores.begin(), scores.end());
    // The scores are normalised a second time, as a whole, so the best pair shows 1 and the worst
    // 0 whatever the weights. The tolerance is wider than for the metrics because dividing by a
    // small range magnifies rounding.
    for (int row = 0; row < report.GetRowCount(); ++row)
        ASSERT_NEAR((scores[row] - worst) / (best - worst),
                    report.GetRowValue(row, report.FindValueColumn(Pairing_RankingValue)), 2e-5);

    // A female among the sires is an internal error; nothing is ranked.
    CPopPairingRequest wrong = request;
    wrong.m_sires[0] = request.m_dams[0];
    CPopReport_PairingsByGeneDiversityMetrics refused;
    FindProspectiveMatingsByGeneDiversity(refused, g_quiet, pop, wrong, {200, 1}, K, g_weights, 0, NoThresholds());
    // Find returns 0 only if the text begins with this message, so anything may follow it.
    EXPECT_EQ(0, refused.GetErrorText().Find("Sire PID is not male [R-PBYGDM-S-4]."));
    EXPECT_EQ(0, refused.GetRowCount());
}

// With the reproductive weighting the score is scaled by 1 + ((1 - r_d) + (1 - r_s)) / 2, as
// the preference has always scored: two parents of value 0 double the score of two of value 1.
TEST(PairingsTest, ByGeneDiversityReproductiveWeighting)
{
    CTestRecords r;
    r.Animal(1, "A", 1);
    r.Animal(2, "B", 1);
    r.Animal(3, "C", 0);
    r.Animal(4, "D", 0);
    r.Animal(5, "Kid", 0, 1, 3);
    CMessageBoxScript script;
    ASSERT_EQ("", r.Build());
    CPop& pop = *r.pop;
    auto P = [&](int e) { return pop.FindAnimal(e); };
    // A and C get value 0, B and D value 1. The flag is set together with the value, also where
    // the value is 0. Kid has neither, being a pool member but no parent.
    for (int e : {1, 2, 3, 4}) {
        pop.GetIndi(P(e))->m_nFlags |= CPop::IndiHasReproductiveWeight;
        pop.GetIndi(P(e))->m_fReproductiveWeight = e == 1 || e == 3 ? 0.0f : 1.0f;
    }
    CPopPairingRequest request;
    request.m_sires = {P(1), P(2)};
    request.m_dams = {P(3), P(4)};
    request.m_pool = {P(1), P(2), P(3), P(4), P(5)};
    // The pool already contains its own ancestry, as Kid's parents A and C are in it, so nothing
    // has to be collected.
    request.m_poolAncestry = request.m_pool;
    CPopPairingSettings settings = NoThresholds();
    // With F as the only weight and unrelated founders as parents, each pair scores 1 before the
    // reproductive factor. Zero values are not excluded by these settings, so all four pairs stay.
    settings.m_fGDMF = 1;
    settings.m_fGDMDeltaGD = 0;
    settings.m_bGDMUseReproductiveWeights = 1;
    CPopReport_PairingsByGeneDiversityMetrics report;
    int K = 5;
    FindProspectiveMatingsByGeneDiversity(report, g_quiet, pop, request, {100, 1}, K, g_weights, 0, settings);
    ASSERT_EQ("", report.GetErrorText());
    ASSERT_EQ(4, report.GetRowCount());
    // Unrelated parents, F 0: the scores are R alone, 2, 1.5, 1.5 and 1, normalised.
    const int col = report.FindValueColumn(Pairing_RankingValue);
    EXPECT_EQ(P(1), report.m_sires.GetIndividual(report.GetSireSlot(0)));
    EXPECT_EQ(P(3), report.m_dams.GetIndividual(report.GetDamSlot(0)));
    EXPECT_EQ(1.0f, report.GetRowValue(0, col));
    // A x D and B x C both score 1.5, and (1.5 - 1) / (2 - 1) = 0.5. Their order is left open;
    // only the first and last pairs are identified.
    EXPECT_EQ(0.5f, report.GetRowValue(1, col));
    EXPECT_EQ(0.5f, report.GetRowValue(2, col));
    EXPECT_EQ(0.0f, report.GetRowValue(3, col));
    EXPECT_EQ(P(2), report.m_sires.GetIndividual(report.GetSireSlot(3)));
    // B's own reproductive value also has to appear in the table of sires.
    EXPECT_EQ(1.0f, report.m_sires.GetValue(report.GetSireSlot(3), report.m_sires.FindColumn(Pairing_ParentVx)));
}

namespace {

// A small pedigree with overlapping generations: its last 24 animals the pool, 4 sires and 4
// dams among them. Every animal has reproductive value 1 but the first sire, whose value 0
// leaves its pairs out, and the others of the parents.
struct CSmallPairings {
    CSmallPairings()
    {
        BuildFrom(r, ped);
        CPop& pop = *r.pop;
        // With 60 entries the pool is 37 to 60. The sires are 37, 39, 41 and 43 and the dams 38,
        // 40, 42 and 44, in the order of the value arrays below.
        for (int k = ped.Count() - 23; k <= ped.Count(); ++k) {
            request.m_pool.push_back(pop.FindAnimal(k));
            std::vector<int>& parents = k % 2 ? request.m_sires : request.m_dams;
            if (parents.size() < 4)
                parents.push_back(pop.FindAnimal(k));
        }
        for (int n = 1; n <= pop.GetCount(); ++n)
            request.m_analysisSet.push_back(n);
        const float sireValues[] = {0.0f, 1.0f, 0.5f, 0.75f}, damValues[] = {1.0f, 0.5f, 0.75f, 0.25f};
        // Everyone is set to 1 first and the parents afterwards; the other way round, this loop
        // would overwrite the parents' values.
        for (int n = 1; n <= pop.GetCount(); ++n) {
            pop.GetIndi(n)->m_nFlags |= CPop::IndiHasReproductiveWeight;
            pop.GetIndi(n)->m_fReproductiveWeight = 1.0f;
        }
        for (size_t i = 0; i < 4; ++i) {
            pop.GetIndi(request.m_sires[i])->m_fReproductiveWeight = sireValues[i];
            pop.GetIndi(request.m_dams[i])->m_fReproductiveWeight = damValues[i];
        }
        // Of the 16 pairs, the 4 of sire 37 fall to the zero value, 1 to completeness and 4 to
        // inbreeding, each counted once. That leaves the 7 rows both tests expect.
        settings.m_bExcludeZeroReproductiveWeight = 1;
        settings.m_nLimitF = 10;
        settings.m_nLimitPCI = 30;
    }

    // Members are initialised in the order of declaration and before the constructor's body, so
    // the pedigree is complete when BuildFrom reads it.
    const CTestPedigree ped = GenerationTestPedigree(60, 3, 5);
    CTestRecords r;
    CPopPairingRequest request;
    CPopPairingSettings settings;
};

// The report as text: the column ids, each row's pair and values, the parents' values of the
// columns, the notes and the description.
std::string PairingsDump(const CPopReport_Pairings& report, const CPop& pop, std::initializer_list<int> parentColumns)
{
    std::string dump;
    // Each call formats one piece and appends it. A piece longer than 199 characters would be cut
    // off, which is why notes and the description are appended directly.
    auto add = [&](const char* format, auto... values) {
        char buffer[200];
        std::snprintf(buffer, sizeof buffer, format, values...);
        dump += buffer;
    };
    for (const auto& column : report.GetColumns())
        add(" %d", column.m_nId);
    dump += "\n";
    for (int row = 0; row < report.GetRowCount(); ++row) {
        add("%s x %s", pop.GetName(report.m_sires.GetIndividual(report.GetSireSlot(row))),
            pop.GetName(report.m_dams.GetIndividual(report.GetDamSlot(row))));
        for (size_t column = 0; column < report.GetColumns().size(); ++column)
            add(" %.5f", report.GetRowValue(row, int(column)));
        dump += "\n";
    }
    // Sires come before dams, in slot order and not entry order: the dams of the test below appear
    // as 38, 40, 44, 42. Parents without a kept pair, such as sire 37, have no line there. An
    // empty list of columns skips this part entirely.
    for (const CPopReport_Pairings::CParentTable* table : {&report.m_sires, &report.m_dams})
        for (int slot = 0; slot < table->GetCount() && parentColumns.size() > 0; ++slot) {
            add("%s", pop.GetName(table->GetIndividual(slot)));
            for (int id : parentColumns)
                add(" %.5f", table->GetValue(slot, table->FindColumn(id)));
            dump += "\n";
        }
    for (INT_PTR i = 0; i < report.m_notes.GetSize(); ++i)
        dump += std::string(report.m_notes[i].GetString()) + "\n";
    // No newline follows the description, so a caller joining several dumps adds its own.
    dump += report.m_strDescription.GetString();
    return dump;
}

}  // namespace

// Every weight, the reproductive weighting and all three thresholds at once: the rows, their
// values, the parents' own figures and the notes stay as they are.
TEST(PairingsTest, ByGeneDiversityEveryWeightAndThreshold)
{
    CSmallPairings f;
    CPop& pop = *f.r.pop;
    CPopPairingRequest& request = f.request;
    CPopAncestry ancestry;
    ASSERT_EQ("", CollectIndividualsAncestry(g_quiet, pop, request.m_pool.data(), int(request.m_pool.size()),
                                             CPopGens(), ancestry));
    request.m_poolAncestry.assign(ancestry.GetList(), ancestry.GetList() + ancestry.GetCount());
    CPopPairingSettings& settings = f.settings;
    settings.m_fGDMF = 3;
    settings.m_fGDMDeltaGD = 2;
    settings.m_fGDMMK = 1;
    settings.m_fGDMMeanParentalMK = 1;
    settings.m_fGDMDeltaParentalMK = 0.5;
    settings.m_fGDMMinParentalMK = 0.5;
    settings.m_fGDMMeanParentalGU = 1;
    settings.m_fGDMMaxParentalGU = 0.5;
    // The factor favours parents of low value: A00039 x A00044, with values 1 and 0.25, is scaled
    // by 1 + (0 + 0.75) / 2 = 1.375, while A00039 x A00038, both of value 1, is scaled by 1.
    settings.m_bGDMUseReproductiveWeights = 1;
    CPopReport_PairingsByGeneDiversityMetrics report;
    int K = 5;
    FindProspectiveMatingsByGeneDiversity(report, g_quiet, pop, request, {200, 1}, K, g_weights, 0, settings);
    ASSERT_EQ("", report.GetErrorText());
    const std::string dump = PairingsDump(report, pop, {Pairing_ParentMK, Pairing_ParentVx, Pairing_ParentGU});
    // The last five columns follow from the parents' lines. In the first row, mean kinships
    // 0.02083 and 0.13411 give the difference 0.11328, mean 0.07747 and minimum 0.02083;
    // uniqueness 1 and 0.1275 gives mean 0.56375 and maximum 1. The text is compared whole, so a
    // change in tie order, column order or the fifth decimal fails here.
    EXPECT_EQ(dump,
              " 55 105 112 114 110 115 116 117 118 119\n"
              "A00039 x A00044 1.00000 0.09437 0.00000 0.30000 0.00129 0.11328 0.07747 0.02083 0.56375 1.00000\n"
              "A00039 x A00040 0.76855 0.09469 0.00000 0.30588 0.00126 0.11393 0.07780 0.02083 0.56750 1.00000\n"
              "A00041 x A00042 0.67555 0.10813 0.06250 0.40000 0.00024 0.01693 0.09049 0.08203 0.52375 0.54500\n"
              "A00041 x A00044 0.50176 0.13375 0.09375 0.48000 -0.00179 0.03516 0.11654 0.09896 0.31500 0.50250\n"
              "A00041 x A00040 0.34302 0.13406 0.09375 0.49524 -0.00181 0.03581 0.11686 0.09896 0.31875 0.50250\n"
              "A00043 x A00042 0.32820 0.11500 0.06250 0.44444 -0.00031 0.03125 0.09766 0.08203 0.32375 0.54500\n"
              "A00039 x A00038 0.00000 0.12125 0.00000 0.31111 -0.00086 0.16927 0.10547 0.02083 0.50500 1.00000\n"
              "A00039 0.02083 1.00000 1.00000\n"
              "A00041 0.09896 0.50000 0.50250\n"
              "A00043 0.11328 0.75000 0.10250\n"
              "A00038 0.19010 1.00000 0.01000\n"
              "A00040 0.13477 0.50000 0.13500\n"
              "A00044 0.13411 0.25000 0.12750\n"
              "A00042 0.08203 0.75000 0.54500\n"
              "1 mating ignored as the minimum pedigree completeness index (PCI) threshold (30%) was not reached\n"
              "4 matings ignored as the inbreeding limit (10%) was exceeded\n"
              "4 matings ignored because one or both parents had zero reproductive value\n"
              "ranked by inbreeding=3, gene diversity delta=2, mean kinship=1, mean parental mean kinship=1, parental "
              "mean kinship delta=0.5, minimum parental mean kinship=0.5, mean parental genome uniqueness=1, maximum "
              "parental genome uniqueness=0.5");
}

// The influence ranking under the thresholds, with influence animals (the offspring's
// inbreeding weighed beside both influences) and without (its inbreeding alone): the rows,
// their values and the notes stay as they are.
TEST(PairingsTest, ByInfluenceWithThresholds)
{
    CSmallPairings f;
    CPop& pop = *f.r.pop;
    // A copy, so that the fixture's own request stays without influence animals for the second
    // pass.
    CPopPairingRequest influenced = f.request;
    for (int k : {27, 33, 34})
        influenced.m_desired.push_back(pop.FindAnimal(k));
    for (int k : {8, 21})
        influenced.m_unwanted.push_back(pop.FindAnimal(k));
    // The score is 2 (1 - F) + DI + 0.5 (1 - UI), normalised over the rows. A00039 x A00038 has 2
    // + 0.13021 + 0.46875 = 2.59896, A00039 x A00040 has 2.56250 and the lowest pairs 2.42187, so
    // the second row shows 0.14063 / 0.17709 = 0.794.
    f.settings.m_fINWeightF = 2;
    f.settings.m_fINWeightDI = 1;
    f.settings.m_fINWeightUI = 0.5;
    std::string dump;
    // The thresholds remove the same pairs in both passes. In the second, F alone decides: 0.0625
    // between 0 and 0.09375 gives 1 - 0.0625 / 0.09375 = 0.33333. Tied pairs appear in the
    // request's order of sires and then dams, and the expected text fixes that order.
    for (const CPopPairingRequest* request : {&influenced, &f.request}) {
        CPopReport_PairingsByInfluence report;
        int K = 5;
        FindProspectiveMatingsByInfluence(report, g_quiet, pop, *request, K, g_weights, 0, f.settings);
        ASSERT_EQ("", report.GetErrorText());
        dump += PairingsDump(report, pop, {}) + "\n";
    }
    EXPECT_EQ(dump,
              " 55 112 114 103 104\n"
              "A00039 x A00038 1.00000 0.00000 0.31111 0.13021 0.06250\n"
              "A00039 x A00040 0.79412 0.00000 0.30588 0.07812 0.03125\n"
              "A00039 x A00044 0.79412 0.00000 0.30000 0.07812 0.03125\n"
              "A00041 x A00042 0.20588 0.06250 0.40000 0.11458 0.06250\n"
              "A00043 x A00042 0.20588 0.06250 0.44444 0.11458 0.06250\n"
              "A00041 x A00040 0.00000 0.09375 0.49524 0.14062 0.06250\n"
              "A00041 x A00044 0.00000 0.09375 0.48000 0.14062 0.06250\n"
              "1 mating ignored as the minimum pedigree completeness index (PCI) threshold (30%) was not reached\n"
              "4 matings ignored as the inbreeding limit (10%) was exceeded\n"
              "4 matings ignored because one or both parents had zero reproductive value\n"
              "weighted by inbreeding=2, desired influence=1, unwanted influence=0.5\n"
              " 55 112 114\n"
              "A00039 x A00038 1.00000 0.00000 0.31111\n"
              "A00039 x A00040 1.00000 0.00000 0.30588\n"
              "A00039 x A00044 1.00000 0.00000 0.30000\n"
              "A00041 x A00042 0.33333 0.06250 0.40000\n"
              "A00043 x A00042 0.33333 0.06250 0.44444\n"
              "A00041 x A00040 0.00000 0.09375 0.49524\n"
              "A00041 x A00044 0.00000 0.09375 0.48000\n"
              "1 mating ignored as the minimum pedigree completeness index (PCI) threshold (30%) was not reached\n"
              "4 matings ignored as the inbreeding limit (10%) was exceeded\n"
              "4 matings ignored because one or both parents had zero reproductive value\n"
              "weighted by inbreeding=2\n");
}

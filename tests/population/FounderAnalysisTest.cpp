#include "platform/base/MessageBox.h"

#include "population/PopFounderAnalysis.h"
#include "population/PopResponsiveness.h"

#include "tests/population/PopTestPedigree.h"
#include "tests/population/PopTestPopulation.h"
#include "tests/population/PopTestRecords.h"

#include "bench/PopPlainGeneDrop.h"

#include <gtest/gtest.h>

namespace {

CPopQuietHandler g_quiet;

struct CRun {
    std::vector<int> all, reference;
    CPopReferenceGroups groups;
    CPopFounderAnalysis fa;
    CString text;
};

// Every individual of the population analysed, the reference group the given numbers (all
// when none).
void Analyse(CRun& run, const CPop& pop, unsigned request, int nDrops = 2000, std::vector<int> reference = {})
{
    for (int n = 1; n <= pop.GetCount(); ++n)
        run.all.push_back(n);
    run.reference = reference.empty() ? run.all : reference;
    run.groups.m_groups.Add(run.reference.data(), int(run.reference.size()));
    run.groups.m_pMembers = run.all.data();
    run.groups.m_nMembers = int(run.all.size());
    run.text = run.fa.RunFounderAnalysis(g_quiet, pop, run.groups, request, {nDrops, 1});
}

}  // namespace

TEST(FounderAnalysisTest, RandomBits)
{
    CPopRandomBits bits;
    CString first16;
    for (int i = 0; i < 16; ++i)
        first16 += NextRandomBit(bits) ? '1' : '0';
    EXPECT_EQ("0111101111010000", first16);
}

TEST(FounderAnalysisTest, ThresholdOfUniqueness)
{
    EXPECT_EQ(3, CPopFounderAnalysis::GeneDropThreshold(-50, 7));
    EXPECT_EQ(7, CPopFounderAnalysis::GeneDropThreshold(-150, 7));
    EXPECT_EQ(1, CPopFounderAnalysis::GeneDropThreshold(0, 7));
    EXPECT_EQ(2, CPopFounderAnalysis::GeneDropThreshold(2, 7));
}

TEST(FounderAnalysisTest, PhantomParents)
{
    // 1 x 2 -> 3 and 4; 5 has only a sire (3): it gets a phantom dam just below it.
    CTestPedigree p;
    p.Add(0, 0);
    p.Add(0, 0);
    p.Add(1, 2);
    p.Add(1, 2);
    p.Add(3, 0);
    CTestRecords r;
    BuildFrom(r, p, false);
    CRun run;
    Analyse(run, *r.pop, 0xFFF);
    ASSERT_EQ("", run.text);
    const CPopFounderAnalysis& fa = run.fa;
    EXPECT_EQ(1, fa.m_nPhantoms);
    EXPECT_EQ(6, fa.GetWorkingSize());
    const int five = 6;  // moved up by its phantom dam at 5
    EXPECT_EQ(5, fa.m_parents[five].m_dam);
    EXPECT_EQ(0, fa.m_identities[5].m_nKey);
    EXPECT_EQ(-five, fa.m_identities[5].m_nValue);
    EXPECT_EQ(3, fa.m_nFounders);  // 1, 2 and the phantom
    EXPECT_EQ(2, fa.m_nRealFounders);
    // Descendants 3, 4, 5: founder 1 gives 1/2, 1/2, 1/4; the phantom 1/2 of 5's.
    const int phantomFounder = fa.m_phantomToFounder[0];
    EXPECT_DOUBLE_EQ(0.5 / 3, fa.m_expected[phantomFounder]);
    EXPECT_DOUBLE_EQ((0.5 + 0.5 + 0.25) / 3, fa.m_expected[0]);
    double sum = 0;
    for (int i = 0; i < fa.m_nFounders; ++i)
        sum += fa.m_expected[i];
    EXPECT_DOUBLE_EQ(1.0, sum);
    for (int i = 0; i < fa.m_nAncestors; ++i)
        EXPECT_NE(5, fa.m_ancestors[i].m_nNumber);
    EXPECT_EQ(5, fa.m_popIndex[0]);  // the phantom wrote into entry 0
    EXPECT_EQ(five, fa.m_popIndex[r.pop->FindAnimal(5)]);
}

TEST(FounderAnalysisTest, NoPhantomsWhenParentsComplete)
{
    // Every animal with both parents known or neither.
    CTestPedigree p = GenerationTestPedigree(300, 5);
    for (CPopParentPair& pair : p.pairs)
        if (!pair.m_sire || !pair.m_dam)
            pair = CPopParentPair();
    CTestRecords r;
    BuildFrom(r, p, false);
    CRun run;
    Analyse(run, *r.pop, 0x040);
    ASSERT_EQ("", run.text);
    EXPECT_EQ(0, run.fa.m_nPhantoms);
    EXPECT_EQ(run.fa.m_nRealFounders, run.fa.m_nFounders);
}

// An isolated member outside the reference group still joins the reference list, which is
// sized from what it holds rather than from the reference group.
TEST(FounderAnalysisTest, ReferenceListOfIsolatedMembers)
{
    CTestPedigree p;
    p.Add(0, 0);
    p.Add(0, 0);
    p.Add(1, 2);
    p.Add(0, 0);  // neither parents nor offspring
    CTestRecords r;
    BuildFrom(r, p, false);
    CRun run;
    Analyse(run, *r.pop, 0x40, 1, {r.pop->FindAnimal(3)});
    ASSERT_EQ("", run.text);
    EXPECT_EQ(1, run.fa.m_nDescendants);
    EXPECT_EQ(1, run.fa.m_nIsolated);
    ASSERT_EQ(2, run.fa.m_nReference);
    EXPECT_EQ(r.pop->FindAnimal(4), run.fa.m_identities[run.fa.m_reference[1]].m_nKey);
}

TEST(FounderAnalysisTest, Texts)
{
    CTestPedigree p;
    p.Add(0, 0);
    p.Add(0, 0);
    p.Add(1, 2);
    CTestRecords r;
    BuildFrom(r, p, false);
    CRun onlyFounders;
    Analyse(onlyFounders, *r.pop, 0x40, 10, {1, 2});
    EXPECT_EQ("No descendants identified.", onlyFounders.text);
    CPopFounderAnalysis fa;
    EXPECT_EQ("No animals specified for analysis.", fa.RunFounderAnalysis(g_quiet, *r.pop, {}, 0x40, {}));
    CTestPedigree lone;
    lone.Add(0, 0);
    CTestRecords single;
    BuildFrom(single, lone, false);
    CRun none;
    Analyse(none, *single.pop, 0x40);
    EXPECT_EQ("No founders located.", none.text);
    CRun noDrops;
    Analyse(noDrops, *r.pop, 0x4, 0);
    EXPECT_EQ("The gene drop needs at least one drop.", noDrops.text);
}

// Over many drops the share of each founder's alleles in the descendants approaches its
// expected contribution; two runs give the same results; a single drop gives what a plain
// sequential drop gives.
TEST(FounderAnalysisTest, GeneDrop)
{
    CTestRecords r;
    BuildFrom(r, GenerationTestPedigree(400, 9, 6));
    CRun run;
    Analyse(run, *r.pop, 0x07F, 4000);
    ASSERT_EQ("", run.text);
    const CPopFounderAnalysis& fa = run.fa;
    const int D = fa.m_nDescendants, F = fa.m_nFounders;
    for (int i = 0; i < F; ++i) {
        double share = 0;
        for (int j = 0; j < D; ++j)
            share += fa.m_contributionMatrix[size_t(j) * F + i] / D;
        EXPECT_NEAR(fa.m_expected[i], share, 0.01) << i;
        EXPECT_LE(fa.m_allelesRetained[i], 1.0);
        EXPECT_GE(fa.m_carrierFraction[i], 0.0);
    }
    CRun again;
    Analyse(again, *r.pop, 0x07F, 4000);
    for (int j = 0; j < D; ++j)
        ASSERT_EQ(fa.m_genomeUniqueness[j], again.fa.m_genomeUniqueness[j]);

    // A few drops against the plain drop of the benchmark, which steps the generator itself,
    // with the threshold of 1 and of 2, with and without the uniqueness matrix; drops that
    // run side by side in part of the lanes or in more than one turn; a reference group of
    // every third animal, so that many animals with parents are not tallied. The alleles
    // retained alone take drops of their own, which must be the same drops.
    std::vector<int> third;
    for (int n = 1; n <= r.pop->GetCount(); n += 3)
        third.push_back(n);
    const struct {
        unsigned request;
        int threshold, drops;
        bool bThird;
    } cases[] = {{0x00F, 1, 5, false},  {0x00F, 2, 5, false}, {0x01F, 1, 5, false}, {0x00F, 1, 19, false},
                 {0x00F, 3, 19, false}, {0x00F, 1, 11, true}, {0x002, 1, 5, false}, {0x002, 1, 16, false},
                 {0x002, 1, 37, false}, {0x002, 1, 37, true}};
    for (const auto& c : cases) {
        CRun few;
        Analyse(few, *r.pop, 0x040, c.drops, c.bThird ? third : std::vector<int>{});
        CPopFounderAnalysis& g = few.fa;
        const int D = g.m_nDescendants, F = g.m_nFounders;
        g.m_nRequest = c.request;
        ASSERT_EQ("", g.RunGeneDrop(g_quiet, c.drops, c.threshold));
        CPlainGeneDropResult plain;
        PlainGeneDrop(g, c.drops, c.threshold, plain);
        const bool bAll = c.request != 0x002;
        for (int j = 0; j < D && bAll; ++j)
            ASSERT_EQ(plain.genomeUniqueness[j], g.m_genomeUniqueness[j]) << j << " threshold " << c.threshold;
        for (int i = 0; i < F; ++i) {
            ASSERT_EQ(plain.allelesRetained[i], g.m_allelesRetained[i]) << i << " drops " << c.drops;
            if (bAll) {
                ASSERT_EQ(plain.carrierFraction[i], g.m_carrierFraction[i]) << i;
                ASSERT_EQ(plain.uniqueAlleleRate[i], g.m_uniqueAlleleRate[i]) << i;
            }
        }
    }
}

TEST(FounderAnalysisTest, FounderGenomeEquivalentsSkipLostFounders)
{
    CPopFounderAnalysis fa;
    ASSERT_TRUE(fa.m_expected.Allocate(3));
    ASSERT_TRUE(fa.m_allelesRetained.Allocate(3));
    fa.m_nFounders = 3;
    const double p[] = {0.5, 0.5, 0.0}, r[] = {0.5, 1.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        fa.m_expected[i] = p[i];
        fa.m_allelesRetained[i] = r[i];
    }
    ASSERT_EQ("", fa.ComputeFounderGenomeEquivalents(g_quiet));
    EXPECT_DOUBLE_EQ(1 / (0.25 / 0.5 + 0.25 / 1.0), fa.m_fFounderGenomeEquivalents);
    fa.m_expected[0] = fa.m_expected[1] = 0;
    ASSERT_EQ("", fa.ComputeFounderGenomeEquivalents(g_quiet));
    EXPECT_EQ(0, fa.m_fFounderGenomeEquivalents);
    ASSERT_EQ("", fa.ComputeEffectiveFounders(g_quiet));
    EXPECT_EQ(0, fa.m_fEffectiveFounders);
}

TEST(FounderAnalysisTest, EffectiveAncestorsPreferFounders)
{
    // 1 x 2 -> 3 (male); 3 x 4 -> 5, 6, 7. Founder 1 and its son 3 give the same to the
    // descendants below 3 ... the founder is chosen first on a tie.
    CTestPedigree p;
    p.Add(0, 0);  // 1
    p.Add(0, 0);  // 2
    p.Add(1, 2);  // 3
    p.Add(0, 0);  // 4
    p.Add(3, 4);
    p.Add(3, 4);
    CTestRecords r;
    BuildFrom(r, p, false);
    CRun run;
    Analyse(run, *r.pop, 0x400, 1, {5, 6});
    ASSERT_EQ("", run.text);
    ASSERT_GE(run.fa.m_nAncestors, 2);
    // 3 and 4 each give 1/2 to the descendants 5 and 6; 4 is a founder of the population.
    const int first = run.fa.m_ancestors[0].m_nNumber;
    EXPECT_EQ(r.pop->FindAnimal(4), run.fa.m_identities[first].m_nKey);
    EXPECT_DOUBLE_EQ(0.5, run.fa.m_ancestors[0].m_fContribution);
    EXPECT_GT(run.fa.m_fEffectiveAncestors, 0);
}

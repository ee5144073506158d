#include "platform/base/MessageBox.h"

#include "population/Pop.h"
#include "population/PopInbreeding.h"
#include "population/PopRelationship.h"
#include "population/PopResponsiveness.h"
#include "population/PopSparseIndex.h"
#include "population/PopText.h"

#include "tests/population/PopTestPedigree.h"
#include "tests/population/PopTestRecords.h"

#include <gtest/gtest.h>
#include <random>

namespace {

CPopQuietHandler g_quiet;

CPopGens Gens(int kind, int n = 1, int aboveStart = 1)
{
    CPopGens g;
    g.m_nKind = kind;
    g.m_n = n;
    g.m_bAboveStart = aboveStart;
    return g;
}

// Animal 1 with complete ancestry over four generations (entries 1..15: the parents of k
// are 2k and 2k + 1), and an offspring 16 of animal 1.
void FourGenerations(CTestRecords& r)
{
    for (int k = 15; k >= 1; --k)
        r.Animal(k, "", k % 2 == 0 ? 1 : 0, k < 8 ? 2 * k : ENTRY_NONE, k < 8 ? 2 * k + 1 : ENTRY_NONE);
    r.source->animals[1].m_nSex = 0;
    r.Animal(16, "", 1, 2, 1);
}

std::vector<int> Collect(const CPop& pop, std::vector<int> start, CPopGens a, CPopGens d)
{
    std::vector<int> out(pop.GetCount());
    int n = 0;
    EXPECT_EQ("", pop.CollectAncestryOfList(g_quiet, start.data(), int(start.size()), a, d, out.data(), n));
    out.resize(n);
    return out;
}

}  // namespace

TEST(PopAncestryTest, Generations)
{
    CTestRecords r;
    FourGenerations(r);
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    const int one = pop.FindAnimal(1);
    // Specific 2 with the above-start flag: the animal, 2 parents and 4 grandparents.
    std::vector<int> got = Collect(pop, {one}, Gens(CPopGens::kindSpecific, 2), Gens(CPopGens::kindNone));
    ASSERT_EQ(7u, got.size());
    EXPECT_EQ(one, got[0]);
    // Without the flag, one generation fewer.
    EXPECT_EQ(3u, Collect(pop, {one}, Gens(CPopGens::kindSpecific, 2, 0), Gens(CPopGens::kindNone)).size());
    // All: the whole recorded ancestry; two start individuals sharing ancestors give each once.
    EXPECT_EQ(15u, Collect(pop, {one}, Gens(CPopGens::kindAll), Gens(CPopGens::kindNone)).size());
    got = Collect(pop, {pop.FindAnimal(2), one}, Gens(CPopGens::kindAll), Gens(CPopGens::kindNone));
    EXPECT_EQ(15u, got.size());
    EXPECT_EQ(pop.FindAnimal(2), got[0]);
    // Descendants: None collects none even for an animal with offspring; All collects them.
    EXPECT_EQ(1u, Collect(pop, {one}, Gens(CPopGens::kindSpecific, 0, 0), Gens(CPopGens::kindNone)).size());
    got = Collect(pop, {pop.FindAnimal(4)}, Gens(CPopGens::kindSpecific, 0, 0), Gens(CPopGens::kindAll));
    EXPECT_EQ(4u, got.size());  // 4, its offspring 2, 2's offspring 1 and 16
    got = Collect(pop, {pop.FindAnimal(4)}, Gens(CPopGens::kindSpecific, 0, 0), Gens(CPopGens::kindSpecific, 1));
    EXPECT_EQ(2u, got.size());

    CPopAncestry ancestry;
    CPopNumberChunks start;
    start.Add(&one, 1);
    ASSERT_EQ("", ancestry.Build(g_quiet, pop, start, Gens(CPopGens::kindAll), Gens(CPopGens::kindNone)));
    EXPECT_EQ(15, ancestry.GetCount());
}

// A start set of a whole population, every animal with all its ancestors: each ancestor is
// walked once, not once for each of its descendants in the set, and an animal first reached as
// a descendant still has its ancestry collected when it is a start individual itself.
TEST(PopAncestryTest, WholePopulationWalkedOnce)
{
    // Counts the walk's polls for Cancel, one to every thousand individuals it takes up.
    struct CCountingHandler : CPopQuietHandler {
        int nPolls = 0;
        void CheckCancel(CString& text) override
        {
            ++nPolls;
            text.Empty();
        }
    };
    // A line of 5000 animals, each the offspring of the one before and an unknown dam.
    CTestRecords r;
    const int N = 5000;
    for (int k = 1; k <= N; ++k)
        r.Animal(k, "", 1, k > 1 ? k - 1 : ENTRY_NONE);
    ASSERT_EQ("", r.Build());
    std::vector<int> all;
    for (int k = N; k >= 1; --k)
        all.push_back(r.pop->FindAnimal(k));
    CCountingHandler counting;
    std::vector<int> out(N);
    int n = 0;
    ASSERT_EQ("", r.pop->CollectAncestryOfList(counting, all.data(), N, Gens(CPopGens::kindAll),
                                               Gens(CPopGens::kindNone), out.data(), n));
    EXPECT_EQ(N, n);
    EXPECT_LE(counting.nPolls, 2 * N / 1000 + 2);  // walked once each, not 12.5 million times

    CTestRecords four;
    FourGenerations(four);
    ASSERT_EQ("", four.Build());
    const CPop& pop = *four.pop;
    // 4 brings in its descendants 2, 1 and 16; 16 as a start then brings in 1's ancestry.
    std::vector<int> got =
        Collect(pop, {pop.FindAnimal(4), pop.FindAnimal(16)}, Gens(CPopGens::kindAll), Gens(CPopGens::kindAll));
    EXPECT_EQ(16u, got.size());
}

TEST(PopAncestryTest, FillAnalysisPedigree)
{
    CTestRecords r;
    FourGenerations(r);
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    // Members 1, its sire 2 (whose parents are outside) and dam 3 (whose father 6 is a
    // member); prospective sires 2 and 6, dams 3 and 1 ... in list positions.
    const int a = pop.FindAnimal(1), s = pop.FindAnimal(2), d = pop.FindAnimal(3), g = pop.FindAnimal(6);
    std::vector<int> members{a, s, d, g};
    std::sort(members.begin(), members.end());
    const int sires[] = {s, g};
    const int dams[] = {d, a};
    CPopPedigreeSpec spec;
    spec.Init(4, 2, 2);
    ASSERT_EQ(8, spec.m_nTotal);
    std::vector<CPopParentPair> ped(spec.m_nTotal + 1);
    ASSERT_EQ("", pop.FillAnalysisPedigree(g_quiet, ped.data(), spec, members.data(), sires, dams));
    auto number = [&](int popNumber) {
        return int(std::find(members.begin(), members.end(), popNumber) - members.begin()) + 1;
    };
    EXPECT_EQ(number(s), ped[number(a)].m_sire);
    EXPECT_EQ(number(d), ped[number(a)].m_dam);
    EXPECT_EQ(0, ped[number(s)].m_sire);  // parents outside the members
    EXPECT_EQ(number(g), ped[number(d)].m_sire);
    EXPECT_EQ(0, ped[number(d)].m_dam);
    // Entry n + 1 + i + j x S holds sire i and dam j.
    EXPECT_EQ(number(s), ped[5].m_sire);
    EXPECT_EQ(number(d), ped[5].m_dam);
    EXPECT_EQ(number(g), ped[6].m_sire);
    EXPECT_EQ(number(d), ped[6].m_dam);
    EXPECT_EQ(number(s), ped[7].m_sire);
    EXPECT_EQ(number(a), ped[7].m_dam);
    EXPECT_EQ(number(g), ped[8].m_sire);
    // With the strict flag, a member with one parent outside loses both.
    spec.Init(4, 0, 0, 1);
    ASSERT_EQ("", pop.FillAnalysisPedigree(g_quiet, ped.data(), spec, members.data(), nullptr, nullptr));
    EXPECT_EQ(0, ped[number(d)].m_sire);
    EXPECT_EQ(number(s), ped[number(a)].m_sire);

    // MakeAnalysisPedigree sorts the members first and reports their places in the list.
    std::vector<int> unsorted{g, a, d, s};
    std::vector<CPopNumberPair> pairs(5);
    spec.Init(4, 0, 0);
    ASSERT_EQ("", pop.MakeAnalysisPedigree(g_quiet, ped.data(), pairs.data(), spec, unsorted.data(), nullptr, nullptr));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(members[k - 1], pairs[k].m_nKey);
        EXPECT_EQ(unsorted[pairs[k].m_nValue], pairs[k].m_nKey);
    }
}

TEST(PopAncestryTest, SparseIndexWindows)
{
    CPopSparseIndex index;
    ASSERT_TRUE(index.Allocate(100000));
    EXPECT_EQ(0, index.Add(0));
    EXPECT_EQ(1, index.Add(50000));
    EXPECT_EQ(2, index.Add(49000));
    EXPECT_EQ(3, index.Add(99999));
    EXPECT_EQ(1, index.Get(50000));
    EXPECT_EQ(3, index.Get(99999));
    EXPECT_EQ(-1, index.Get(50001));  // inside a window, not held
    EXPECT_EQ(-1, index.Get(70000));  // between windows: reads as not held all the same
    EXPECT_EQ(-1, index.Get(100000));
}

// The whole road on random records: loops in the records are broken, a random subset with
// its ancestry becomes an analysis pedigree, and its F, Fa and relationship matrix agree with
// the tabular method on that pedigree to 1e-12.
TEST(PopAncestryTest, RecordsToAnalysisPedigreeAgreeWithTabularMethod)
{
    std::mt19937 rng(77);
    CTestRecords r;
    const CTestPedigree ped = GenerationTestPedigree(4000, 78);
    // Entry numbers shuffled; a few animals made their own ancestors' parents.
    std::vector<int> entry(ped.Count() + 1);
    for (int k = 1; k <= ped.Count(); ++k)
        entry[k] = k;
    std::shuffle(entry.begin() + 1, entry.end(), rng);
    for (int k = 1; k <= ped.Count(); ++k) {
        const CPopParentPair p = ped.pairs[k];
        r.Animal(entry[k], "", k % 2, p.m_sire ? entry[p.m_sire] : ENTRY_NONE, p.m_dam ? entry[p.m_dam] : ENTRY_NONE,
                 2000 + (k - 1) / 400, 1 + k % 12);
    }
    // Loops: a young animal made a parent of its own ancestor three generations back.
    for (int young = ped.Count(), loops = 0; loops < 5; young -= 7) {
        int old = young, steps = 0;
        for (; steps < 3; ++steps) {
            const int next = ped.pairs[old].m_sire ? ped.pairs[old].m_sire : ped.pairs[old].m_dam;
            if (!next)
                break;
            old = next;
        }
        if (steps < 3)
            continue;
        CPopAnimalRecord& a = r.source->animals[entry[old]];
        (young % 2 ? a.m_nFather : a.m_nMother) = entry[young];
        ++loops;
    }
    {
        CMessageBoxScript script{IDYES};
        ASSERT_EQ("", r.Build());
        ASSERT_FALSE(script.GetAsked().empty());  // the loops were there
    }
    const CPop& pop = *r.pop;
    std::vector<int> chosen;
    for (int k = 0; k < 1600; ++k)
        chosen.push_back(1 + int(rng() % unsigned(pop.GetCount())));
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    CPopAncestry ancestry;
    ASSERT_EQ("", CollectIndividualsAncestry(g_quiet, pop, chosen.data(), int(chosen.size()), Gens(CPopGens::kindAll),
                                             ancestry));
    CPopPedigreeSpec spec;
    spec.Init(ancestry.GetCount(), 0, 0);
    CTestPedigree analysis;
    analysis.pairs.resize(spec.m_nTotal + 1);
    std::vector<CPopNumberPair> sorted(spec.m_nTotal + 1);
    ASSERT_EQ("", pop.MakeAnalysisPedigree(g_quiet, analysis.pairs.data(), sorted.data(), spec, ancestry.GetList(),
                                           nullptr, nullptr));
    ASSERT_GT(analysis.Count(), 2000);
    const CReferenceMatrix a(analysis);
    std::vector<double> F(analysis.Count() + 1), Fa(analysis.Count() + 1);
    ASSERT_EQ("", ComputeInbreeding(g_quiet, analysis.Get(), analysis.Count(), F.data()));
    ASSERT_EQ("", ComputeAncestralInbreeding(g_quiet, analysis.Get(), analysis.Count(), F.data(), Fa.data()));
    CPopRelationshipMatrix A;
    ASSERT_EQ("", A.ComputeRelationshipMatrix(g_quiet, analysis.Get(), analysis.Count()));
    std::vector<double> fa(analysis.Count() + 1, 0);
    double worstF = 0, worstA = 0, sumF = 0;
    for (int i = 1; i <= analysis.Count(); ++i) {
        const int s = analysis.pairs[i].m_sire, d = analysis.pairs[i].m_dam;
        ASSERT_TRUE(s < i && d < i);
        fa[i] = 0.5 * ((s ? fa[s] + (1 - fa[s]) * a.F(s) : 0) + (d ? fa[d] + (1 - fa[d]) * a.F(d) : 0));
        worstF = std::max({worstF, std::fabs(a.F(i) - F[i]), std::fabs(fa[i] - Fa[i])});
        sumF += F[i];
        for (int j = 1; j <= i; ++j)
            worstA = std::max(worstA, std::fabs(a(i, j) - A.Get(i, j)));
    }
    EXPECT_LE(worstF, 1e-12);
    EXPECT_LE(worstA, 1e-12);
    EXPECT_GT(sumF, 0);  // relatives were mated
}

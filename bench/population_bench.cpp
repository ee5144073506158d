// Times the numeric routines of the population analyses, single-threaded, on random
// pedigrees of realistic structure, each beside a plain implementation of the same method
// kept here as the yardstick, and prints the ratio (engine time / yardstick time; the goal
// is 0.5 or less). Each figure is the median of three runs, in the thread's processor time
// (its own work and the kernel's for it), so that other programs busy on a shared machine
// do not count.
//   population_bench [--million] [--only inbreeding|matrix|completeness|kinship|genedrop|pairings[-part]]
// With --million the inbreeding is also timed on 1,000,000 animals (its yardsticks take
// minutes there); --only runs one of the six benchmarks. The pairings benchmark times the
// three rankings of prospective matings and the relationship matrix analysis on a population
// built from the 100,000-animal pedigree. The ranking by gene diversity runs in turns with its
// yardstick, five pairs, and its ratio is the median of the pairs' ratios.
#include "platform/base/MessageBox.h"

#include "population/PopCompleteness.h"
#include "population/PopFounderAnalysis.h"
#include "population/PopInbreeding.h"
#include "population/PopKinship.h"
#include "population/PopMatrixReport.h"
#include "population/PopMetrics.h"
#include "population/PopPairings.h"
#include "population/PopRelationship.h"
#include "population/PopResponsiveness.h"
#include "population/PopTracking.h"

#include "tests/population/PopTestRecords.h"

#include "bench/BenchFigures.h"
#include "bench/PopBenchPedigree.h"
#include "bench/PopPlainGeneDrop.h"
#include "bench/PopPlainInbreeding.h"
#include "bench/PopPlainMatrix.h"
#include "bench/PopPlainPairings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {
double ThreadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median3(const std::function<void()>& run)
{
    double t[3];
    for (double& x : t) {
        const double start = ThreadSeconds();
        run();
        x = ThreadSeconds() - start;
    }
    std::sort(t, t + 3);
    return t[1];
}

double LoadAverage()
{
    return benchfigures::ReadLoadAverage().d1;
}

// The yardsticks are plain implementations of the same methods, giving the same figures.
void Report(const char* what, double engine, double plain, const char* plainName, long long peak)
{
    const double ratio = engine / plain;
    printf("  %-52s %8.3f s   %s %8.3f s   ratio %.2f (goal <= 0.5) %s   peak work memory %.1f MB\n", what, engine,
           plainName, plain, ratio, benchfigures::GoalMark(ratio <= 0.5), peak / 1048576.0);
}

// The engine and its yardstick in turns, the first of each pair alternating, so that a busy
// spell of a shared machine weighs on both sides of a ratio alike: each side's median and the
// median of the pairs' ratios, with their spread.
struct SPaired {
    double engine = 0, plain = 0, ratio = 0, lowest = 0, highest = 0;
};

SPaired MedianOfPairs(const std::function<void()>& engine, const std::function<void()>& plain, int nPairs)
{
    auto timed = [](const std::function<void()>& run) {
        const double start = ThreadSeconds();
        run();
        return ThreadSeconds() - start;
    };
    std::vector<double> e, p, r;
    for (int i = 0; i < nPairs; ++i) {
        double te = 0, tp = 0;
        if (i % 2 == 0) {
            te = timed(engine);
            tp = timed(plain);
        } else {
            tp = timed(plain);
            te = timed(engine);
        }
        e.push_back(te);
        p.push_back(tp);
        r.push_back(te / tp);
    }
    for (std::vector<double>* v : {&e, &p, &r})
        std::sort(v->begin(), v->end());
    const size_t m = static_cast<size_t>(nPairs) / 2;
    return {e[m], p[m], r[m], r.front(), r.back()};
}

void ReportPairs(const char* what, const SPaired& f, const char* plainName, long long peak)
{
    printf("  %-52s %8.3f s   %s %8.3f s   ratio %.2f (goal <= 0.5) %s   peak work memory %.1f MB\n", what, f.engine,
           plainName, f.plain, f.ratio, benchfigures::GoalMark(f.ratio <= 0.5), peak / 1048576.0);
    printf("    medians of five pairs run in turns; the pairs' ratios %.2f-%.2f\n", f.lowest, f.highest);
}

void BenchInbreeding(const CBenchPedigree& ped)
{
    std::vector<double> F(ped.N + 1), Fp(ped.N + 1), Fm(ped.N + 1);
    CPopQuietHandler h;
    long long peak = 0;
    const double engine = Median3([&] {
        CPopTrackerScope scope;
        if (!ComputeInbreeding(h, ped.pairs.data(), ped.N, F.data()).IsEmpty())
            printf("  inbreeding failed\n");
        peak = scope.GetPeak();
    });
    const double plain = Median3([&] { PlainInbreeding(ped.pairs.data(), ped.N, Fp.data()); });
    const double ml = Median3([&] { PlainMeuwissenLuo(ped.pairs.data(), ped.N, Fm.data()); });
    double diff = 0, meanF = 0;
    for (int i = 1; i <= ped.N; ++i) {
        diff = std::max({diff, std::fabs(F[i] - Fp[i]), std::fabs(F[i] - Fm[i])});
        meanF += F[i] / ped.N;
    }
    char what[100];
    snprintf(what, sizeof what, "F of %d animals (sum of extents %lld)", ped.N, SumOfSireExtents(ped));
    Report(what, engine, plain, "plain", peak);
    Report("  the same against Meuwissen-Luo", engine, ml, "M-L  ", peak);
    printf("    mean F %.4f, largest difference between the three %.1e\n", meanF, diff);
}
// The relationship matrix of the first 10,000 animals of the pedigree's last generations:
// the youngest 10,000 with their ancestry would be most of the pedigree, so the matrix is
// taken over the pedigree of the youngest 10,000 animals alone, their parents outside it
// counting as unknown, as an analysis of those animals without ancestors makes it.
void BenchRelationshipMatrix(const CBenchPedigree& ped)
{
    const int n = 10000;
    const int first = ped.N - n;  // analysis number k is animal first + k
    std::vector<CPopParentPair> sub(n + 1);
    for (int k = 1; k <= n; ++k) {
        const CPopParentPair p = ped.pairs[first + k];
        sub[k] = {p.m_sire > first ? p.m_sire - first : 0, p.m_dam > first ? p.m_dam - first : 0};
    }
    CPopQuietHandler h;
    long long peak = 0;
    const double engine = Median3([&] {
        CPopTrackerScope scope;
        CPopRelationshipMatrix a;
        if (!a.ComputeRelationshipMatrix(h, sub.data(), n).IsEmpty())
            printf("  relationship matrix failed\n");
        peak = scope.GetPeak();
    });
    CPlainTriangle plainA;
    const double plain = Median3([&] { PlainRelationshipMatrix(sub.data(), n, plainA); });
    CPopRelationshipMatrix a;
    a.ComputeRelationshipMatrix(h, sub.data(), n);
    double diff = 0;
    for (int i = 1; i <= n; i += 7)
        for (int j = 1; j <= i; ++j)
            diff = std::max(diff, double(std::fabs(a.Get(i, j) - plainA.Get(i, j))));
    Report("relationship matrix of 10000 animals", engine, plain, "plain", peak);
    printf("    largest difference from the yardstick %.1e\n", diff);
}

// Pedigree completeness of every animal (10 generations, as the preference's default).
void BenchCompleteness(const CBenchPedigree& ped)
{
    CPopPedigreeSpec layout;
    layout.Init(ped.N, 0, 0);
    CPopQuietHandler h;
    long long peak = 0;
    std::vector<int> all(ped.N);
    for (int k = 0; k < ped.N; ++k)
        all[k] = k + 1;
    CPopAnalysedSet analysed;
    analysed.SelectFirst(ped.N);
    int K = 10;
    CPopPedigreeCompleteness c;
    const double engineC = Median3([&] {
        CPopTrackerScope scope;
        if (!c.ComputePedigreeCompleteness(h, K, analysed, layout, ped.pairs.data()).IsEmpty())
            printf("  completeness failed\n");
        peak = scope.GetPeak();
    });
    CPlainCompleteness pc;
    const double plainC = Median3([&] { PlainPedigreeCompleteness(ped.pairs.data(), ped.N, K, all, pc); });
    double diff = 0;
    for (int k = 1; k <= ped.N; ++k)
        diff = std::max({diff, std::fabs(c.GetIndex(k) - pc.pci[k]), std::fabs(c.GetCompleteness(k) - pc.pc[k]),
                         std::fabs(c.GetEquivalentGenerations(k) - pc.ecg[k])});
    char what[100];
    snprintf(what, sizeof what, "pedigree completeness of %d animals", ped.N);
    Report(what, engineC, plainC, "plain", peak);
    printf("    largest difference %.1e\n", diff);
}

// Kinship sums of the last generation over the whole pedigree.
void BenchKinship(const CBenchPedigree& ped)
{
    const int perGeneration = ped.N / 25;
    std::vector<int> set;
    for (int k = ped.N - perGeneration + 1; k <= ped.N; ++k)
        set.push_back(k);
    CPopPedigreeSpec layout;
    layout.Init(ped.N, 0, 0);
    CPopQuietHandler h;
    long long peak = 0;
    std::vector<double> sums(set.size());
    const double engine = Median3([&] {
        CPopTrackerScope scope;
        CPopKinship k;
        if (!k.ComputeKinship(h, int(set.size()), set.data(), layout, ped.pairs.data()).IsEmpty())
            printf("  kinship failed\n");
        for (size_t i = 0; i < set.size(); ++i)
            sums[i] = k.GetSum(int(i));
        peak = scope.GetPeak();
    });
    std::vector<double> plainSums;
    long long plainPeak = 0;
    const double plain = Median3([&] { PlainKinship(ped.pairs.data(), ped.N, set, plainSums, plainPeak); });
    double diff = 0;
    for (size_t i = 0; i < set.size(); ++i)
        diff = std::max(diff, std::fabs(sums[i] - plainSums[i]) / plainSums[i]);
    char what[100];
    snprintf(what, sizeof what, "kinship sums of %zu animals in %d", set.size(), ped.N);
    Report(what, engine, plain, "plain", peak);
    printf("    yardstick's rows held at most %.1f MB; largest relative difference %.1e\n", plainPeak / 1048576.0,
           diff);
}
// 10,000 gene drops over a population of 10,000 animals, every animal in the reference
// group: the founders' alleles retained and carried, their unique-allele rates and the genome
// uniqueness of every animal with parents.
void BenchGeneDrop()
{
    const CBenchPedigree ped = MakeBenchPedigree(10000, 99);
    CTestRecords r;
    for (int k = 1; k <= ped.N; ++k) {
        const CPopParentPair p = ped.pairs[k];
        r.Animal(k, "", ped.male[k], p.m_sire ? p.m_sire : ENTRY_NONE, p.m_dam ? p.m_dam : ENTRY_NONE);
    }
    {
        CMessageBoxScript script;
        if (!r.Build().IsEmpty())
            printf("  building the population failed\n");
    }
    std::vector<int> all(r.pop->GetCount());
    for (int k = 0; k < r.pop->GetCount(); ++k)
        all[k] = k + 1;
    CPopReferenceGroups groups;
    groups.m_groups.Add(all.data(), int(all.size()));
    groups.m_pMembers = all.data();
    groups.m_nMembers = int(all.size());
    const int drops = 10000;
    CPopQuietHandler h;
    CPopFounderAnalysis fa;
    if (!fa.RunFounderAnalysis(h, *r.pop, groups, 0, {drops, 1}).IsEmpty())
        printf("  preparing the founder analysis failed\n");
    fa.m_nRequest = 0x0F;
    long long peak = 0;
    const double engine = Median3([&] {
        CPopTrackerScope scope;
        if (!fa.RunGeneDrop(h, drops, 1).IsEmpty())
            printf("  gene drop failed\n");
        peak = scope.GetPeak();
    });
    CPlainGeneDropResult plainResult;
    const double plain = Median3([&] { PlainGeneDrop(fa, drops, 1, plainResult); });
    double diff = 0;
    for (int j = 0; j < fa.m_nDescendants; ++j)
        diff = std::max(diff, std::fabs(fa.m_genomeUniqueness[j] - plainResult.genomeUniqueness[j]));
    for (int i = 0; i < fa.m_nFounders; ++i)
        diff = std::max({diff, std::fabs(fa.m_allelesRetained[i] - plainResult.allelesRetained[i]),
                         std::fabs(fa.m_carrierFraction[i] - plainResult.carrierFraction[i]),
                         std::fabs(fa.m_uniqueAlleleRate[i] - plainResult.uniqueAlleleRate[i])});
    char what[120];
    snprintf(what, sizeof what, "10000 gene drops over %d animals", fa.GetWorkingSize() - fa.m_nPhantoms);
    Report(what, engine, plain, "plain", peak);
    printf("    %d founders (%d for unknown parents), %d animals with parents; largest difference %.1e\n",
           fa.m_nFounders, fa.m_nPhantoms, fa.m_nDescendants, diff);
}
// The population of a bench pedigree (animal k is entry k) and the analysis pedigree of a set
// of its members, with the members' analysis numbers.
struct CBenchPopulation {
    CTestRecords r;
    explicit CBenchPopulation(const CBenchPedigree& ped)
    {
        for (int k = 1; k <= ped.N; ++k) {
            const CPopParentPair p = ped.pairs[k];
            r.Animal(k, "", ped.male[k], p.m_sire ? p.m_sire : ENTRY_NONE, p.m_dam ? p.m_dam : ENTRY_NONE);
        }
        CMessageBoxScript script;
        if (!r.Build().IsEmpty())
            printf("  building the population failed\n");
    }
    const CPop& Pop() const { return *r.pop; }
    // The youngest animals of one sex, as population numbers.
    std::vector<int> Youngest(const CBenchPedigree& ped, int count, bool bMale, int skip = 0) const
    {
        std::vector<int> out;
        for (int k = ped.N; k >= 1 && int(out.size()) < count; --k)
            if (bool(ped.male[k]) == bMale && skip-- <= 0)
                out.push_back(r.pop->FindAnimal(k));
        return out;
    }
    // The members with their ancestors, ascending; their pedigree on analysis numbers.
    void Analysis(const std::vector<int>& members, std::vector<int>& set, std::vector<CPopParentPair>& pairs) const
    {
        CPopQuietHandler h;
        CPopAncestry ancestry;
        CollectIndividualsAncestry(h, *r.pop, members.data(), int(members.size()), CPopGens(), ancestry);
        ancestry.SortList();
        set.assign(ancestry.GetList(), ancestry.GetList() + ancestry.GetCount());
        CPopPedigreeSpec spec;
        spec.Init(int(set.size()), 0, 0);
        pairs.assign(set.size() + 1, CPopParentPair());
        r.pop->FillAnalysisPedigree(h, pairs.data(), spec, set.data(), nullptr, nullptr);
    }
    static std::vector<int> ToAnalysis(const std::vector<int>& set, const std::vector<int>& list)
    {
        std::vector<int> out;
        for (int p : list)
            out.push_back(int(std::lower_bound(set.begin(), set.end(), p) - set.begin()) + 1);
        return out;
    }
};

std::vector<int> Joined(std::initializer_list<const std::vector<int>*> lists)
{
    std::vector<int> out;
    for (const std::vector<int>* l : lists)
        out.insert(out.end(), l->begin(), l->end());
    return out;
}

void BenchPairings(const CBenchPedigree& ped, const char* only)
{
    auto part = [&](const char* name) { return !*only || !strcmp(only, "pairings") || !strcmp(only, name); };
    const CBenchPopulation bp(ped);
    const CPop& pop = bp.Pop();
    CPopQuietHandler h;
    CPopReproductiveValueWeights weights;
    const CPopPairingSettings settings;  // the preferences' defaults
    char what[160];

    // By inbreeding, 300 sires x 3000 dams.
    if (part("pairings-inbreeding")) {
        CPopPairingRequest request;
        request.m_sires = bp.Youngest(ped, 300, true);
        request.m_dams = bp.Youngest(ped, 3000, false);
        std::vector<CPopParentPair> pairs;
        bp.Analysis(Joined({&request.m_sires, &request.m_dams}), request.m_analysisSet, pairs);
        long long peak = 0;
        int rows = 0;
        const double engine = Median3([&] {
            CPopTrackerScope scope;
            CPopReport_PairingsByInbreeding report;
            int K = 10;
            FindProspectiveMatingsByInbreeding(report, h, pop, request, K, weights, 0, settings);
            if (report.HasError())
                printf("  %s\n", report.GetErrorText().GetString());
            rows = report.GetRowCount();
            peak = scope.GetPeak();
        });
        std::vector<CPlainPairing> plainRows;
        const double plain = Median3([&] {
            PlainPairingsByInbreeding(pairs.data(), int(request.m_analysisSet.size()),
                                      CBenchPopulation::ToAnalysis(request.m_analysisSet, request.m_sires),
                                      CBenchPopulation::ToAnalysis(request.m_analysisSet, request.m_dams), 0.3, 0.8,
                                      plainRows);
        });
        snprintf(what, sizeof what, "matings by inbreeding, 300 x 3000 over %zu animals", request.m_analysisSet.size());
        Report(what, engine, plain, "plain", peak);
        printf("    rows kept %d, yardstick %zu\n", rows, plainRows.size());
    }
    // By inbreeding, 10,000,000 pairs: the engine alone (the yardstick's completeness of ten
    // million offspring would not fit); the memory goal is below 1 GB.
    if (part("pairings-inbreeding10m")) {
        CPopPairingRequest request;
        request.m_sires = bp.Youngest(ped, 2500, true);
        request.m_dams = bp.Youngest(ped, 4000, false);
        std::vector<CPopParentPair> pairs;
        bp.Analysis(Joined({&request.m_sires, &request.m_dams}), request.m_analysisSet, pairs);
        long long peak = 0;
        int rows = 0, dropped = 0;
        const double engine = Median3([&] {
            CPopTrackerScope scope;
            CPopReport_PairingsByInbreeding report;
            int K = 10;
            FindProspectiveMatingsByInbreeding(report, h, pop, request, K, weights, 0, settings);
            if (report.HasError())
                printf("  %s\n", report.GetErrorText().GetString());
            rows = report.GetRowCount();
            dropped = report.GetDroppedRows();
            peak = scope.GetPeak();
        });
        printf("  %-52s %8.3f s   %-27s peak work memory %.1f MB (goal below 1024, no peer) %s\n",
               "matings by inbreeding, 2500 x 4000 (10,000,000)", engine, "", peak / 1048576.0,
               benchfigures::GoalMark(peak < 1024.0 * 1048576.0));
        printf("    rows kept %d, dropped by trimming %d\n", rows, dropped);
    }
    // By influence, 300 x 3000 with 20 desired and 20 unwanted animals of earlier generations.
    if (part("pairings-influence")) {
        CPopPairingRequest request;
        request.m_sires = bp.Youngest(ped, 300, true);
        request.m_dams = bp.Youngest(ped, 3000, false);
        const int perGeneration = ped.N / 25;
        for (int i = 0; i < 20; ++i) {
            request.m_desired.push_back(pop.FindAnimal(ped.N - 3 * perGeneration - 37 * i));
            request.m_unwanted.push_back(pop.FindAnimal(ped.N - 5 * perGeneration - 41 * i));
        }
        std::vector<CPopParentPair> pairs;
        bp.Analysis(Joined({&request.m_sires, &request.m_dams, &request.m_desired, &request.m_unwanted}),
                    request.m_analysisSet, pairs);
        long long peak = 0;
        int rows = 0;
        const double engine = Median3([&] {
            CPopTrackerScope scope;
            CPopReport_PairingsByInfluence report;
            int K = 10;
            FindProspectiveMatingsByInfluence(report, h, pop, request, K, weights, 0, settings);
            if (report.HasError())
                printf("  %s\n", report.GetErrorText().GetString());
            rows = report.GetRowCount();
            peak = scope.GetPeak();
        });
        std::vector<CPlainPairing> plainRows;
        const auto& set = request.m_analysisSet;
        const double plain = Median3([&] {
            PlainPairingsByInfluence(pairs.data(), int(set.size()), CBenchPopulation::ToAnalysis(set, request.m_sires),
                                     CBenchPopulation::ToAnalysis(set, request.m_dams),
                                     CBenchPopulation::ToAnalysis(set, request.m_desired),
                                     CBenchPopulation::ToAnalysis(set, request.m_unwanted), plainRows);
        });
        snprintf(what, sizeof what, "matings by influence, 300 x 3000, 20 + 20 animals");
        Report(what, engine, plain, "plain", peak);
        printf("    rows kept %d, yardstick %zu\n", rows, plainRows.size());
    }
    // By gene diversity: the last generation's 4000 as the pool, 100 sires x 1000 dams of it.
    if (part("pairings-genediversity")) {
        CPopPairingRequest request;
        const int perGeneration = ped.N / 25;
        for (int k = ped.N - perGeneration + 1; k <= ped.N; ++k)
            request.m_pool.push_back(pop.FindAnimal(k));
        for (int p : request.m_pool) {
            std::vector<int>& list = pop.GetIndi(p)->IsMale() ? request.m_sires : request.m_dams;
            if (list.size() < (&list == &request.m_sires ? 100u : 1000u))
                list.push_back(p);
        }
        std::vector<CPopParentPair> pairs;
        bp.Analysis(request.m_pool, request.m_poolAncestry, pairs);
        long long peak = 0;
        int rows = 0;
        auto engine = [&] {
            CPopTrackerScope scope;
            CPopReport_PairingsByGeneDiversityMetrics report;
            int K = 10;
            FindProspectiveMatingsByGeneDiversity(report, h, pop, request, {10000, 1}, K, weights, 0, settings);
            if (report.HasError())
                printf("  %s\n", report.GetErrorText().GetString());
            rows = report.GetRowCount();
            peak = scope.GetPeak();
        };
        // The pool's founder analysis alone; its gene drop (for the founder genome equivalents)
        // is most of it, and the yardstick runs the plain gene drop on the same founders.
        CPopReferenceGroups groups;
        groups.m_groups.Add(request.m_pool.data(), int(request.m_pool.size()));
        groups.m_pMembers = request.m_poolAncestry.data();
        groups.m_nMembers = int(request.m_poolAncestry.size());
        const double founders = Median3([&] {
            CPopFounderAnalysis fa;
            fa.RunFounderAnalysis(h, pop, groups, 0xB80, {10000, 1});
        });
        CPopFounderAnalysis prepared;
        prepared.RunFounderAnalysis(h, pop, groups, 0, {10000, 1});
        CPlainGeneDropResult dropped;
        std::vector<CPlainPairing> plainRows;
        const auto& set = request.m_poolAncestry;
        auto plain = [&] {
            PlainPairingsByGeneDiversity(pairs.data(), int(set.size()),
                                         CBenchPopulation::ToAnalysis(set, request.m_pool),
                                         CBenchPopulation::ToAnalysis(set, request.m_sires),
                                         CBenchPopulation::ToAnalysis(set, request.m_dams), 0.3, 0.8, plainRows);
            PlainGeneDrop(prepared, 10000, 1, dropped);
        };
        const SPaired figures = MedianOfPairs(engine, plain, 5);
        snprintf(what, sizeof what, "matings by gene diversity, pool %zu, %zu x %zu", request.m_pool.size(),
                 request.m_sires.size(), request.m_dams.size());
        ReportPairs(what, figures, "plain", peak);
        printf("    rows kept %d, yardstick %zu (with a plain gene drop); the founder analysis takes %.3f s of the "
               "engine's time\n",
               rows, plainRows.size(), founders);
    }
    // The relationship (kinship) matrix analysis of the youngest 10,000 animals, without their
    // ancestors.
    if (part("pairings-kinshipmatrix")) {
        const int n = 10000;
        std::vector<int> chosen;
        for (int k = ped.N - n + 1; k <= ped.N; ++k)
            chosen.push_back(pop.FindAnimal(k));
        const CPopGens none{0, CPopGens::kindSpecific, 1};  // no generation above the chosen
        CPopRelationshipRequest request;
        request.m_pChosen = chosen.data();
        request.m_nChosen = n;
        request.m_pAncestors = &none;
        long long peak = 0;
        const double engine = Median3([&] {
            CPopTrackerScope scope;
            CPopReport_RelationshipMatrix report;
            report.m_bKinship = true;
            ComputeRelationshipMatrixReport(report, h, pop, request, nullptr, 0);
            if (report.HasError())
                printf("  %s\n", report.GetErrorText().GetString());
            peak = scope.GetPeak();
        });
        const int first = ped.N - n;
        std::vector<CPopParentPair> sub(n + 1);
        for (int k = 1; k <= n; ++k) {
            const CPopParentPair p = ped.pairs[first + k];
            sub[k] = {p.m_sire > first ? p.m_sire - first : 0, p.m_dam > first ? p.m_dam - first : 0};
        }
        CPlainTriangle plainA;
        const double plain = Median3([&] { PlainRelationshipMatrix(sub.data(), n, plainA); });
        Report("kinship matrix analysis of 10000 animals", engine, plain, "plain", peak);
        CPopReport_RelationshipMatrix check;
        ComputeRelationshipMatrixReport(check, h, pop, request, nullptr, 0);
        double diff = 0;
        for (int i = 1; i <= n; i += 7)
            for (int j = 1; j <= i; ++j)
                diff = std::max(diff, std::fabs(check.GetCellValue(i, j, 1) - plainA.Get(i, j)));
        printf("    %d animals shown; largest difference from the yardstick %.1e\n", check.GetRowCount(), diff);
    }
}
}  // namespace

int main(int argc, char** argv)
{
    bool million = false;
    const char* only = "";
    for (int i = 1; i < argc; ++i) {
        million |= strcmp(argv[i], "--million") == 0;
        if (strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
    }
    // "pairings-influence" and the like run one part of the pairings benchmark.
    auto wanted = [&](const char* name) {
        return !*only || strcmp(only, name) == 0 || (strcmp(name, "pairings") == 0 && !strncmp(only, "pairings-", 9));
    };
    printf("population benchmark, single-threaded, medians of 3 runs in processor time; load average %.2f at "
           "start\n",
           LoadAverage());
    for (int N : {100000, 1000000}) {
        if ((N == 1000000 && !million) ||
            !(wanted("inbreeding") ||
              (N == 100000 && (wanted("matrix") || wanted("completeness") || wanted("kinship") || wanted("pairings")))))
            continue;
        const CBenchPedigree ped = MakeBenchPedigree(N, 2024);
        printf("pedigree of %d animals over 25 generations\n", N);
        if (wanted("inbreeding"))
            BenchInbreeding(ped);
        if (N == 100000 && wanted("matrix"))
            BenchRelationshipMatrix(ped);
        if (N == 100000 && wanted("completeness"))
            BenchCompleteness(ped);
        if (N == 100000 && wanted("kinship"))
            BenchKinship(ped);
        if (N == 100000 && wanted("pairings"))
            BenchPairings(ped, only);
    }
    if (wanted("genedrop"))
        BenchGeneDrop();
    printf("load average %.2f at the end\n", LoadAverage());
    return 0;
}

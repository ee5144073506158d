// Times the numeric routines of the population analyses, single-threaded, on random
// pedigrees of realistic structure, each beside a plain implementation of the same method
// kept here as the yardstick, and prints the ratio (engine time / yardstick time; the goal
// is 0.5 or less). Each figure is the median of three runs.
//   population_bench [--million]    with --million also the 1,000,000-animal pedigree
#include "population/PopCompleteness.h"
#include "population/PopInbreeding.h"
#include "population/PopKinship.h"
#include "population/PopRelationship.h"
#include "population/PopResponsiveness.h"
#include "population/PopTracking.h"

#include "bench/PopBenchPedigree.h"
#include "bench/PopPlainInbreeding.h"
#include "bench/PopPlainMatrix.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Median3(const std::function<void()>& run)
{
    double t[3];
    for (double& x : t) {
        const Clock::time_point start = Clock::now();
        run();
        x = std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::sort(t, t + 3);
    return t[1];
}

double LoadAverage()
{
    double load = -1;
    if (FILE* f = fopen("/proc/loadavg", "r")) {
        if (fscanf(f, "%lf", &load) != 1)
            load = -1;
        fclose(f);
    }
    return load;
}

void Report(const char* what, double engine, double plain, const char* plainName, long long peak)
{
    printf("  %-44s %8.3f s   %s %8.3f s   ratio %.2f   peak work memory %.1f MB\n", what, engine, plainName, plain,
           engine / plain, peak / 1048576.0);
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

// Kinship sums of the last generation over the whole pedigree, and pedigree completeness
// of every animal (10 generations, as the preference's default).
void BenchKinshipAndCompleteness(const CBenchPedigree& ped)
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
    diff = 0;
    for (int k = 1; k <= ped.N; ++k)
        diff = std::max({diff, std::fabs(c.GetIndex(k) - pc.pci[k]), std::fabs(c.GetCompleteness(k) - pc.pc[k]),
                         std::fabs(c.GetEquivalentGenerations(k) - pc.ecg[k])});
    snprintf(what, sizeof what, "pedigree completeness of %d animals", ped.N);
    Report(what, engineC, plainC, "plain", peak);
    printf("    largest difference %.1e\n", diff);
}
}  // namespace

int main(int argc, char** argv)
{
    bool million = false;
    for (int i = 1; i < argc; ++i)
        million |= strcmp(argv[i], "--million") == 0;
    printf("population benchmark, single-threaded, medians of 3 runs; load average %.2f at start\n", LoadAverage());
    for (int N : {100000, 1000000}) {
        if (N == 1000000 && !million)
            continue;
        const CBenchPedigree ped = MakeBenchPedigree(N, 2024);
        printf("pedigree of %d animals over 25 generations\n", N);
        BenchInbreeding(ped);
        if (N == 100000) {
            BenchRelationshipMatrix(ped);
            BenchKinshipAndCompleteness(ped);
        }
    }
    printf("load average %.2f at the end\n", LoadAverage());
    return 0;
}

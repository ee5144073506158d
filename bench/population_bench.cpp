// Times the numeric routines of the population analyses, single-threaded, on random
// pedigrees of realistic structure, each beside a plain implementation of the same method
// kept here as the yardstick, and prints the ratio (engine time / yardstick time; the goal
// is 0.5 or less). Each figure is the median of three runs.
//   population_bench [--million]    with --million also the 1,000,000-animal pedigree
#include "population/PopInbreeding.h"
#include "population/PopResponsiveness.h"
#include "population/PopTracking.h"

#include "bench/PopBenchPedigree.h"
#include "bench/PopPlainInbreeding.h"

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
    }
    printf("load average %.2f at the end\n", LoadAverage());
    return 0;
}

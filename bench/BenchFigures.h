// What a benchmark prints beside its figures on a shared machine: each figure the median of a
// few runs of the same work, the build it was measured in (with or without the PV_ASSERT
// checks) and the load average of the machine while it ran.
#pragma once

#include "platform/base/Assert.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace benchfigures {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The middle value; of an even count, the mean of the two middle values.
inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median of nRuns runs; run(i) does the work of run i and returns the milliseconds it took
// for the part that is measured.
template <class Run> double MedianMs(int nRuns, Run run)
{
    std::vector<double> times;
    for (int i = 0; i < nRuns; ++i)
        times.push_back(run(i));
    return Median(times);
}

// The median time of nRounds rounds of the work, in seconds.
template <class Work> double MedianSeconds(int nRounds, Work work)
{
    std::vector<double> times;
    for (int r = 0; r < nRounds; ++r) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(times);
}

// The 1, 5 and 15 minute load averages; zeros where the system does not tell them.
struct SLoad {
    double d1 = 0, d5 = 0, d15 = 0;
};

inline SLoad ReadLoadAverage()
{
    SLoad load;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load.d1, &load.d5, &load.d15) != 3)
            load = SLoad();
        std::fclose(f);
    }
    return load;
}

// "load average 1.23 0.98 0.87 (at the end)".
inline void PrintLoadAverage(const char* when)
{
    const SLoad load = ReadLoadAverage();
    std::printf("load average %.2f %.2f %.2f (%s)\n", load.d1, load.d5, load.d15, when);
}

// The mark printed beside a figure and its goal: a check when the goal is met, else MISSED.
inline const char* GoalMark(bool bMet)
{
    return bMet ? "\u2713" : "MISSED";
}

inline const char* BuildText()
{
    return PV_ASSERTS_ON ? "test build (PV_ASSERT checks on)" : "release build (PV_ASSERT checks off)";
}

inline void PrintBuild(int nRuns)
{
    std::printf("%s; each figure the median of %d runs\n", BuildText(), nRuns);
}

}  // namespace benchfigures

// The same lines headed by the benchmark's name, for benchmarks that print several sections.
inline double BenchMedian(std::vector<double> values)
{
    return benchfigures::Median(std::move(values));
}

// "name: test build (PV_ASSERT checks on)" or the release build's line: which build was measured.
inline void BenchPrintBuild(const char* pszName)
{
    std::printf("%s: %s\n", pszName, benchfigures::BuildText());
}

// "name: machine load <when> 1.00 2.00 3.00" (the one-, five- and fifteen-minute averages).
inline void BenchPrintLoad(const char* pszName, const char* pszWhen)
{
    const benchfigures::SLoad load = benchfigures::ReadLoadAverage();
    std::printf("%s: machine load %s %.2f %.2f %.2f\n", pszName, pszWhen, load.d1, load.d5, load.d15);
}

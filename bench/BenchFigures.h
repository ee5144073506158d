// What a benchmark prints beside its figures on a shared machine: each figure the median of a
// few runs of the same work, the build it was measured in (with or without the PV_ASSERT
// checks) and the load average of the machine while it ran.
#pragma once

#include "platform/base/Assert.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace benchfigures {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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

// "load average 1.23 0.98 0.87 (at the end)": the 1, 5 and 15 minute figures.
inline void PrintLoadAverage(const char* when)
{
    double load[3] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = 0;
        std::fclose(f);
    }
    std::printf("load average %.2f %.2f %.2f (%s)\n", load[0], load[1], load[2], when);
}

inline void PrintBuild(int nRuns)
{
    std::printf("%s; each figure the median of %d runs\n",
                PV_ASSERTS_ON ? "test build (PV_ASSERT checks compiled in)" : "build without the PV_ASSERT checks",
                nRuns);
}

}  // namespace benchfigures

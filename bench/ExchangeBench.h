// What the import and export benchmarks share: the clock, the median of a figure's rounds, and
// the lines that say on what the figures were measured (the machine's load before and after,
// and whether the PV_ASSERT checks were built in).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace exchangebench {

constexpr int kRounds = 3;  // every figure is the median of this many rounds

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The three load averages of /proc/loadavg, with what they were measured beside.
inline void PrintLoad(const char* when)
{
    double load[3] = {0, 0, 0};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = 0;
        std::fclose(f);
    }
    std::printf("load average %s: %.2f %.2f %.2f (1, 5, 15 min)\n", when, load[0], load[1], load[2]);
}

inline void PrintBuild()
{
#ifdef PEDIVAR_ASSERTS
    std::printf("build: PV_ASSERT checks on (test build)\n");
#else
    std::printf("build: without PV_ASSERT checks (release)\n");
#endif
}

}  // namespace exchangebench

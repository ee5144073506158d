// What the form benchmarks print beside their figures: the machine's load (the machine is
// shared, so every figure moves with it) and the median of a few rounds of the same work.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

inline void PrintLoad(const char* when)
{
    double load[3] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = 0;
        std::fclose(f);
    }
    std::printf("machine load %s: %.2f %.2f %.2f (figures move with it)\n", when, load[0], load[1], load[2]);
}

// The median time of the rounds of the work, in seconds.
template <class Work> double MedianSeconds(int nRounds, Work work)
{
    std::vector<double> times;
    for (int r = 0; r < nRounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

}  // namespace bench

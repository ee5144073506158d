// What the benchmarks print beside their figures: the machine's load (the machine is shared,
// and the figures move with it) and the median of repeated rounds.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

inline void PrintMachineLoad(const char* when = "")
{
    double load[3] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = 0;
        std::fclose(f);
    }
    std::printf("machine load%s%s %.2f %.2f %.2f (figures move with it)\n", *when ? " " : "", when, load[0], load[1],
                load[2]);
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

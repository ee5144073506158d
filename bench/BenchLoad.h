// The machine's load average, printed beside a benchmark's figures: on a shared machine the
// figures move with it.
#pragma once

#include <cstdio>

inline void PrintLoadAverage(const char* when)
{
    double load[3] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = 0;
        std::fclose(f);
    }
    std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

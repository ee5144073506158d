// What the benchmarks print beside their timings: the build measured, the median of repeated runs,
// and the machine's load average, without which a figure from a shared machine says little.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

inline double BenchMedian(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// "name: test build (PV_ASSERT checks on)" or the release build's line: which build was measured.
inline void BenchPrintBuild(const char* pszName)
{
#ifdef PEDIVAR_ASSERTS
    std::printf("%s: test build (PV_ASSERT checks on)\n", pszName);
#else
    std::printf("%s: release build (PV_ASSERT checks off)\n", pszName);
#endif
}

// "name: machine load <when> 1.00 2.00 3.00" (the one-, five- and fifteen-minute averages).
inline void BenchPrintLoad(const char* pszName, const char* pszWhen)
{
    double load[3] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = 0;
        std::fclose(f);
    }
    std::printf("%s: machine load %s %.2f %.2f %.2f\n", pszName, pszWhen, load[0], load[1], load[2]);
}

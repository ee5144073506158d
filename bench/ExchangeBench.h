// What the import and export benchmarks share: the clock, the median of a figure's rounds, and
// the lines that say on what the figures were measured (the machine's load before and after,
// and whether the PV_ASSERT checks were built in).
#pragma once

#include "bench/BenchFigures.h"

#include <chrono>
#include <cstdio>

namespace exchangebench {

constexpr int kRounds = 3;  // every figure is the median of this many rounds

using Clock = benchfigures::Clock;
using benchfigures::Median;

inline double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

inline void PrintLoad(const char* when)
{
    benchfigures::PrintLoadAverage(when);
}

inline void PrintBuild()
{
    std::printf("build: %s\n", benchfigures::BuildText());
}

}  // namespace exchangebench

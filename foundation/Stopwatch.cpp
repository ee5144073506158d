/*
 * Measures time as the difference of two clock readings in nanoseconds, less the overhead found at
 * construction.
 */
#include "foundation/Stopwatch.h"

#include <chrono>
#include <thread>

namespace {

int64_t ReadCounter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

CStopwatch::CStopwatch() : m_frequency(1000000000)
{
    // Yields first, which makes a thread switch between the two readings less likely.
    std::this_thread::yield();
    m_start = ReadCounter();
    m_stop = ReadCounter();
    m_overhead = m_stop - m_start;
}

void CStopwatch::Start()
{
    m_start = ReadCounter();
}

void CStopwatch::Stop()
{
    m_stop = ReadCounter();
}

double CStopwatch::GetElapsedSeconds() const
{
    const int64_t ticks = m_stop - m_start - m_overhead;
    return ticks > 0 ? double(ticks) / double(m_frequency) : 0.0;
}

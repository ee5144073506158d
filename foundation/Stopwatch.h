// A stopwatch on the system's monotonic clock, for timing steps of long operations.
#pragma once

#include <cstdint>

class CStopwatch {
public:
    // Takes two readings in a row so that the cost of a reading can be left out of a measure.
    CStopwatch();

    void Start();
    void Stop();
    // Seconds from Start to Stop, less the cost of one reading (never below 0).
    double GetElapsedSeconds() const;

    int64_t m_start = 0;
    int64_t m_stop = 0;
    int64_t m_frequency = 0;  // counts per second
    int64_t m_overhead = 0;
};

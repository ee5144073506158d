// What the storage comparison (storage_table_bench and sqlite_table_bench) measures on both
// engines: the same records of the tests' record kind (200,000, or 1,000,000 with --million),
// the same changes, the rounds and the way a round's times are summed up, the process's peak
// memory, and the lines through which the second program hands its columns to the first.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace storagetable {

constexpr int kDefaultRecords = 200000;
constexpr int kMillionRecords = 1000000;  // --million: the large scale, left out of the default run
constexpr int kRounds = 3;                // every figure is the median of this many rounds
constexpr int kFewEvery = 500;            // 0.2%: every 500th record, 400 of 200,000
constexpr int kTenthEvery = 10;           // 10%: every 10th record, 20,000 of 200,000
constexpr int kManyBatches = 100;         // the run of small batches, counted as one total
constexpr int kLookupEvery = 10;          // the records looked up by name: every 10th

// The number of records of this run: both programs set it from --million before they begin.
inline int& RecordCount()
{
    static int nRecords = kDefaultRecords;
    return nRecords;
}

// Whether the arguments ask for the large scale.
inline bool AskedForMillion(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--million") == 0)
            return true;
    return false;
}

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The processor time of the whole process so far, its own and the system's work for it.
inline double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline const char* FirstName(int i)
{
    static const char* const names[] = {"Apricot", "Bramble", "Clover", "Dandelion", "Elderflower", "Fudge",
                                        "Ginger",  "Hazel",   "Inky",   "Jasper",    "Kiwi",        "Lupin"};
    return names[i % 12];
}

// Names in an order unlike the entry numbers; round 0 is the name a record is made with.
inline std::string NameOf(int i, int round)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s of line %d #%d.%d", FirstName(i * 7 + round), (i * 31) % 997, i, round);
    return buf;
}

// The record as made: a date that about 476 records share, a count, a time, a price, a flag,
// notes on every tenth record and, from the third record on, a parent (i / 2).
struct CRecordData {
    std::string name;
    bool hasNotes;
    bool male;
    int year, month, day;
    int minutes;
    unsigned price;
    int count;
    int parent;  // -1: none
};

inline CRecordData RecordOf(int i)
{
    return {NameOf(i, 0),        i % 10 == 0,        i % 2 == 1, 1990 + i % 35,
            1 + i % 12,          1 + i % 28,         i % 1440,   unsigned(1500 + i % 5000),
            (i * 7919) % 100000, i >= 2 ? i / 2 : -1};
}

inline const char* Notes()
{
    return "Good temperament, shown twice";
}

// A change of round r to record n: a new name and a new date.
struct CChange {
    std::string name;
    int year, month, day;
};

inline CChange ChangeOf(int n, int round)
{
    return {NameOf(n, round), 1980 + (n + round) % 40, 1 + n % 12, 1 + n % 28};
}

// The records a batch of round r changes: every nEvery-th, starting at r % nEvery.
template <class F> void ForChanged(int round, int nEvery, F f)
{
    for (int n = round % nEvery; n < RecordCount(); n += nEvery)
        f(n);
}

// Turns with the other program, when the two run at once on one processor (--turns IN OUT,
// two pipes): a program works only while it holds the turn, and hands it over between one
// figure and the next (between rounds, in the change batches), so that both sides meet the same
// spells of the machine (on a virtual machine a processor can run at two-thirds of its speed
// for a second or so). The program holds the turn from its start to the first PassTurn. When
// the other program has ended, its end of the pipe closes and this one goes on alone. Without
// --turns both calls do nothing.
struct CTurns {
    int in = -1, out = -1;
};

inline CTurns& Turns()
{
    static CTurns turns;
    return turns;
}

// Waits for the turn. When the other side has ended, this one goes on alone.
inline void WaitForTurn()
{
    CTurns& t = Turns();
    if (t.in < 0)
        return;
    char token;
    ssize_t n;
    while ((n = read(t.in, &token, 1)) < 0 && errno == EINTR) {}
    if (n != 1) {
        close(t.in);
        t.in = -1;
    }
}

// A pipe end given on the command line: a number above the standard streams, else -1.
inline int TurnPipeEnd(const char* arg)
{
    char* end = nullptr;
    const long fd = std::strtol(arg, &end, 10);
    return end != arg && *end == '\0' && fd > 2 && fd < 1024 ? static_cast<int>(fd) : -1;
}

// Takes --turns IN OUT from the arguments and waits for the first turn. Ends that are not pipe
// numbers leave this side without turns: it measures alone, as without --turns.
inline void StartTurns(int argc, char** argv)
{
    for (int i = 1; i + 2 < argc; ++i)
        if (std::strcmp(argv[i], "--turns") == 0) {
            const int in = TurnPipeEnd(argv[i + 1]), out = TurnPipeEnd(argv[i + 2]);
            if (in < 0 || out < 0) {
                std::fprintf(stderr, "--turns takes two pipe numbers above 2; measuring without turns\n");
                continue;
            }
            Turns().in = in;
            Turns().out = out;
            // A write to the pipe of a side that has ended fails instead of ending this one.
            std::signal(SIGPIPE, SIG_IGN);
        }
    WaitForTurn();
}

// Hands the turn to the other side and waits until it comes back.
inline void PassTurn()
{
    CTurns& t = Turns();
    if (t.out >= 0) {
        const char token = 1;
        ssize_t n;
        while ((n = write(t.out, &token, 1)) < 0 && errno == EINTR) {}
        if (n != 1) {
            close(t.out);
            t.out = -1;
        }
    }
    if (t.out >= 0)
        WaitForTurn();
}

// The times of every round of each figure, by its key.
using CRounds = std::map<std::string, std::vector<double>>;

// The peak memory of the process (VmHWM) is set back to what it holds now, so that the next
// reading is the peak of the work in between. False where the system cannot do it.
inline bool ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// A line of the process's status in megabytes ("VmHWM:" the peak, "VmRSS:" now), or -1.
inline double StatusMB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, length, key) == 0)
            return std::atof(line.c_str() + length) / 1024.0;  // kB
    return -1;
}

inline double PeakMemoryMB()
{
    return StatusMB("VmHWM:");
}

// The change batches: the rounds of 0.2%, then those of 10% (with their commits alone, in wall
// and in processor time, and the peak memory of the first, in MB), each round changing the
// records anew; then a run of many small batches, counted as one total so that a periodic cost
// (a checkpoint, a trim) counts fully. changeBatch(round, nEvery, pCommit, pCommitCpu) gives a
// batch's time. Returns the next round.
template <class F> int RunChangeRounds(CRounds& rounds, F changeBatch)
{
    int round = 1;
    // The turn passes after each round of a batch here, not only after the figure: a round of
    // 10% at a million records takes seconds on SQLite's side, longer than a spell lasts.
    for (int r = 0; r < kRounds; ++r) {
        rounds["few"].push_back(changeBatch(round++, kFewEvery, nullptr, nullptr));
        PassTurn();
    }
    for (int r = 0; r < kRounds; ++r) {
        double commit = 0, commitCpu = 0;
        const bool peak = r == 0 && ResetPeakMemory();
        if (peak)
            rounds["held_before_tenth"].push_back(StatusMB("VmRSS:"));
        rounds["tenth"].push_back(changeBatch(round++, kTenthEvery, &commit, &commitCpu));
        if (peak)
            rounds["peak_tenth"].push_back(PeakMemoryMB());
        rounds["tenth_commit"].push_back(commit);
        rounds["tenth_commit_cpu"].push_back(commitCpu);
        PassTurn();
    }
    double total = 0;
    for (int b = 0; b < kManyBatches; ++b)
        total += changeBatch(round++, kFewEvery, nullptr, nullptr);
    rounds["many_few"].push_back(total);
    PassTurn();
    return round;
}

// The figures, by the keys both programs print as "key value" lines (seconds, or megabytes
// for the memory figures). SQLite's in-memory run prints its lines with "mem_" before the key.
struct CFigure {
    const char* key;
    const char* work;
    const char* goal;  // the ratio Pedivar / SQLite aimed at; empty: no SQLite figure
    double maxRatio;   // 0: keep (no goal beyond staying ahead)
    // The SQLite figure it is set against, when not its own key's.
    const char* against = nullptr;
    // A figure in megabytes, held to an absolute limit instead of a ratio (0: none).
    double maxMB = 0;
};

inline bool IsMemoryFigure(const CFigure& f)
{
    return std::strncmp(f.key, "peak_", 5) == 0;
}

inline std::vector<CFigure> Figures()
{
    const bool million = RecordCount() >= kMillionRecords;
    return {
        {"few", "change 0.2% in one batch, indexes kept (median)", "<= 0.5x", 0.5},
        {"many_few", "100 batches of 0.2%, total", "<= 0.5x", 0.5},
        {"many_few_saved", "  the same with a save after each batch (SQLite: its commits)", "-", 0, "many_few"},
        {"tenth", "change 10% in one batch", "<= 0.3x", 0.3},
        {"tenth_commit", "  of which the commit", "<= 0.7x", 0.7},
        // Not the same work on the two sides: SQLite keeps its indexes as each change is made,
        // Pedivar at the commit; the whole batch in processor time is held to the goal in the
        // runs as a user meets them.
        {"tenth_commit_cpu",
         "  the commit in processor time (SQLite's wall time also waits on its log; its index upkeep is in its "
         "changes)",
         "-", 0},
        {"rollback_few", "change 10% and roll it back, then change 0.2%", "keep", 0},
        {"rebuild", "rebuild the three indexes", "<= 0.5x", 0.5},
        {"column", "read one field of every record (a column scan)", "<= 1x", 1.0},
        {"lookup", "find every 10th record by its name through the name index", "-", 0},
        // Held to its goal at 200,000 records; at a million it is shown beside SQLite's.
        {"unpack", "open and read every field of every record (one figure)",
         million ? "- (<= 0.5x at 200,000)" : "<= 0.5x", million ? 0 : 0.5},
        {"unpack_resident", "  the same, every record handed out and kept resident", "-", 0, "unpack"},
        {"save", "save the file", "keep", 0},
        {"open", "open the file (SQLite opens lazily: see the line above)", "-", 0},
        {"peak_tenth", "peak memory while changing 10% in one batch (MB)", million ? "<= 250 MB" : "<= 60 MB", 0,
         nullptr, million ? 250.0 : 60.0},
    };
}

}  // namespace storagetable

// What the storage comparison (storage_table_bench and sqlite_table_bench) measures on both
// engines: the same 200,000 records of the tests' record kind, the same changes, the rounds
// and the way a round's times are summed up, and the lines through which the second program
// hands its column to the first.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace storagetable {

constexpr int kRecords = 200000;
constexpr int kRounds = 3;       // every figure is the median of this many rounds
constexpr int kFewEvery = 500;   // 0.2%: every 500th record, 400 records
constexpr int kTenthEvery = 10;  // 10%: every 10th record, 20,000 records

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
    for (int n = round % nEvery; n < kRecords; n += nEvery)
        f(n);
}

// The times of every round of each figure, by its key.
using CRounds = std::map<std::string, std::vector<double>>;

// The change batches: the rounds of 0.2%, then those of 10% (with their commits alone), each
// round changing the records anew. changeBatch(round, nEvery, pCommit) gives a batch's time.
template <class F> void RunChangeRounds(CRounds& rounds, F changeBatch)
{
    int round = 1;
    for (int r = 0; r < kRounds; ++r)
        rounds["few"].push_back(changeBatch(round++, kFewEvery, nullptr));
    for (int r = 0; r < kRounds; ++r) {
        double commit = 0;
        rounds["tenth"].push_back(changeBatch(round++, kTenthEvery, &commit));
        rounds["tenth_commit"].push_back(commit);
    }
}

// The figures, by the keys both programs print as "key seconds" lines.
struct CFigure {
    const char* key;
    const char* work;
    const char* goal;  // the ratio Pedivar / SQLite aimed at; empty: no SQLite figure
    double maxRatio;   // 0: keep (no goal beyond staying ahead)
    // The SQLite figure it is set against, when not its own key's.
    const char* against = nullptr;
};

inline const std::vector<CFigure>& Figures()
{
    static const std::vector<CFigure> figures = {
        {"few", "change 0.2% (400 records) in one batch, indexes kept", "<= 0.5x", 0.5},
        {"tenth", "change 10% in one batch", "<= 0.3x", 0.3},
        {"tenth_commit", "  of which the commit", "-", 0},
        {"rebuild", "rebuild the three indexes", "<= 0.5x", 0.5},
        {"unpack", "open and unpack every record (a scan, as index builds read them)", "<= 0.5x", 0.5},
        {"unpack_resident", "  the same, every record handed out and kept resident", "-", 0, "unpack"},
        {"save", "save the file", "keep", 0},
        {"open", "open the file", "keep", 0},
    };
    return figures;
}

}  // namespace storagetable

// SQLite's column of the storage comparison (see storage_table_bench.cpp): the same records,
// changes and rounds through SQLite's C API. The table holds the record kind's fields, with
// three indexes like Pedivar's (name without case, date descending, count). Change batches
// run in WAL mode with synchronous=NORMAL; saving and opening use the defaults: saving writes
// the whole database to a new file (VACUUM INTO), opening reads every row of it back (SQLite
// opens lazily, so open and read are one figure). With --memory the same work runs on an
// in-memory database, a yardstick of the processor's work alone (nothing saved or opened).
// With --values the medians are printed as "key value" lines for storage_table_bench;
// --million makes 1,000,000 records.
#include "bench/StorageTable.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

using namespace storagetable;

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what)
{
    std::fprintf(stderr, "sqlite: %s: %s\n", what, db ? sqlite3_errmsg(db) : "no database");
    std::exit(1);
}

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s: %s\n", sql, error ? error : "?");
        sqlite3_free(error);
        std::exit(1);
    }
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        Fail(db, sql);
    return st;
}

void StepDone(sqlite3* db, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        Fail(db, "step");
    sqlite3_reset(st);
}

int DateKey(int y, int m, int d)
{
    return (y * 100 + m) * 100 + d;
}

void Fill(sqlite3* db, bool inMemory)
{
    if (!inMemory) {
        Exec(db, "PRAGMA journal_mode=WAL");
        Exec(db, "PRAGMA synchronous=NORMAL");
    }
    Exec(db, "CREATE TABLE cavy(id INTEGER PRIMARY KEY, name TEXT, notes TEXT, male INTEGER, born INTEGER, "
             "time INTEGER, price INTEGER, count INTEGER, father INTEGER)");
    Exec(db, "CREATE INDEX byname ON cavy(name COLLATE NOCASE)");
    Exec(db, "CREATE INDEX bydate ON cavy(born DESC)");
    Exec(db, "CREATE INDEX bycount ON cavy(count)");
    Exec(db, "BEGIN");
    sqlite3_stmt* st = Prepare(db, "INSERT INTO cavy VALUES(?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < RecordCount(); ++i) {
        const CRecordData r = RecordOf(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, r.name.c_str(), int(r.name.size()), SQLITE_TRANSIENT);
        if (r.hasNotes)
            sqlite3_bind_text(st, 3, Notes(), -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 3);
        sqlite3_bind_int(st, 4, r.male ? 1 : 0);
        sqlite3_bind_int(st, 5, DateKey(r.year, r.month, r.day));
        sqlite3_bind_int(st, 6, r.minutes);
        sqlite3_bind_int64(st, 7, r.price);
        sqlite3_bind_int(st, 8, r.count);
        if (r.parent >= 0)
            sqlite3_bind_int(st, 9, r.parent);
        else
            sqlite3_bind_null(st, 9);
        StepDone(db, st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
}

double ChangeBatch(sqlite3* db, int round, int nEvery, double* pCommit, bool rollback = false,
                   double* pCommitCpu = nullptr)
{
    sqlite3_stmt* st = Prepare(db, "UPDATE cavy SET name=?, born=? WHERE id=?");
    const auto start = Clock::now();
    Exec(db, "BEGIN");
    ForChanged(round, nEvery, [&](int n) {
        const CChange c = ChangeOf(n, round);
        sqlite3_bind_text(st, 1, c.name.c_str(), int(c.name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, DateKey(c.year, c.month, c.day));
        sqlite3_bind_int(st, 3, n);
        StepDone(db, st);
    });
    const auto commitStart = Clock::now();
    const double commitCpuStart = CpuSeconds();
    Exec(db, rollback ? "ROLLBACK" : "COMMIT");
    const double total = Seconds(start);
    if (pCommit)
        *pCommit = Seconds(commitStart);
    if (pCommitCpu)
        *pCommitCpu = CpuSeconds() - commitCpuStart;
    sqlite3_finalize(st);
    return total;
}

// Reads every column of every row of the open database.
void ReadRows(sqlite3* db, long long& checksum)
{
    sqlite3_stmt* st = Prepare(db, "SELECT id, name, notes, male, born, time, price, count, father FROM cavy");
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        checksum += sqlite3_column_int(st, 7);
        for (int c = 0; c < 9; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                checksum += sqlite3_column_bytes(st, c) > 0 ? sqlite3_column_text(st, c)[0] : 0;
            else
                checksum += sqlite3_column_int64(st, c) & 1;
        }
    }
    if (rc != SQLITE_DONE)
        Fail(db, "read");
    sqlite3_finalize(st);
}

// Opens the file with the defaults and reads every column of every row. Kept out of line, as is
// ReadColumn, so that a profiler can count it alone.
[[gnu::noinline]] double ReadAll(const std::string& path, long long& checksum)
{
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        Fail(db, "open");
    ReadRows(db, checksum);
    sqlite3_close(db);
    return Seconds(start);
}

// Reads one column of every row: the count, as Pedivar's column scan reads it.
[[gnu::noinline]] double ReadColumn(sqlite3* db, long long& checksum)
{
    const auto start = Clock::now();
    sqlite3_stmt* st = Prepare(db, "SELECT count FROM cavy");
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        checksum += sqlite3_column_int(st, 0);
    if (rc != SQLITE_DONE)
        Fail(db, "read");
    sqlite3_finalize(st);
    return Seconds(start);
}

// Every kLookupEvery-th record found by its name, case ignored, through the index by name: the sum
// of the ids found, as storage_table_bench sums the entries it finds.
double LookUpByName(sqlite3* db, long long& checksum)
{
    sqlite3_stmt* st = Prepare(db, "SELECT id FROM cavy WHERE name = ? COLLATE NOCASE LIMIT 1");
    const auto start = Clock::now();
    for (int i = 0; i < RecordCount(); i += kLookupEvery) {
        const std::string name = NameOf(i, 0);
        sqlite3_bind_text(st, 1, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
        checksum += sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_reset(st);
    }
    const double t = Seconds(start);
    sqlite3_finalize(st);
    return t;
}

// One piece of work as a user meets it, in this process started for it alone (--user STEP
// PATH), as storage_table_bench's RunAsUser does it: "make" makes the records in the file
// (compacted, without its log); "column" opens it and reads one column of every row; "every"
// every column; "edit" opens it, changes 10% in one transaction (in WAL mode, as the change
// batches run) and checkpoints the log into the file; "run" makes the records in a new file,
// changes 10% three times and rebuilds the indexes three times. The same "key value" lines.
int RunAsUser(const std::string& step, const std::string& path)
{
    const double cpuStart = CpuSeconds();
    const auto start = Clock::now();
    long long checksum = 0;
    double commitCpu = -1, batchCpu = -1;
    sqlite3* db = nullptr;
    if (step == "make" || step == "run") {
        std::remove(path.c_str());
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
            Fail(db, "open");
        Fill(db, false);
        if (step == "make") {
            Exec(db, "PRAGMA journal_mode=DELETE");
            Exec(db, "VACUUM");
        } else {
            for (int r = 1; r <= 3; ++r)
                ChangeBatch(db, r, kTenthEvery, nullptr);
            for (int r = 0; r < 3; ++r)
                Exec(db, "REINDEX");
        }
    } else {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
            Fail(db, "open");
        if (step == "column") {
            ReadColumn(db, checksum);
        } else if (step == "every") {
            ReadRows(db, checksum);
        } else if (step == "edit") {
            Exec(db, "PRAGMA journal_mode=WAL");
            Exec(db, "PRAGMA synchronous=NORMAL");
            const double batchStart = CpuSeconds();
            ChangeBatch(db, 1, kTenthEvery, nullptr, false, &commitCpu);
            batchCpu = CpuSeconds() - batchStart;
            Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        } else {
            return 2;
        }
    }
    sqlite3_close(db);
    const double cpu = CpuSeconds() - cpuStart, wall = Seconds(start);
    if (step == "run")
        for (const char* end : {"", "-wal", "-shm"})
            std::remove((path + end).c_str());
    std::printf("cpu %.6f\nwall %.6f\npeak %.6f\nchecksum %lld\n", cpu, wall, PeakMemoryMB(), checksum);
    if (commitCpu >= 0)
        std::printf("commit_cpu %.6f\n", commitCpu);
    if (batchCpu >= 0)
        std::printf("batch_cpu %.6f\n", batchCpu);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    bool values = false, inMemory = false;
    for (int i = 1; i < argc; ++i) {
        values = values || std::strcmp(argv[i], "--values") == 0;
        inMemory = inMemory || std::strcmp(argv[i], "--memory") == 0;
    }
    if (AskedForMillion(argc, argv))
        RecordCount() = kMillionRecords;
    for (int i = 1; i + 2 < argc; ++i)
        if (std::strcmp(argv[i], "--user") == 0)
            return RunAsUser(argv[i + 1], argv[i + 2]);
    const char* dir = std::getenv("TMPDIR");
    const std::string base = std::string(dir ? dir : "/tmp") + "/pedivar_sqlite_table_" + std::to_string(getpid());
    const std::string path = inMemory ? std::string(":memory:") : base + ".db";
    const std::string saved = base + "-saved.db";
    const auto removeFiles = [&] {
        for (const std::string& p : {base + ".db", base + ".db-wal", base + ".db-shm", saved})
            std::remove(p.c_str());
    };
    removeFiles();

    StartTurns(argc, argv);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        Fail(db, "open");
    Fill(db, inMemory);

    CRounds rounds;
    int round = RunChangeRounds(rounds, [&](int r, int nEvery, double* pCommit, double* pCommitCpu) {
        return ChangeBatch(db, r, nEvery, pCommit, false, pCommitCpu);
    });
    // The turns follow Pedivar's figures one for one, this side passing at once where it has
    // no such figure, so that the two sides of each figure are measured one after the other.
    PassTurn();  // Pedivar's batches with a save after each
    for (int r = 0; r < kRounds; ++r) {
        const auto start = Clock::now();
        ChangeBatch(db, round++, kTenthEvery, nullptr, true);
        ChangeBatch(db, round++, kFewEvery, nullptr);
        rounds["rollback_few"].push_back(Seconds(start));
    }
    PassTurn();
    for (int r = 0; r < kRounds; ++r) {
        const auto start = Clock::now();
        Exec(db, "REINDEX");
        rounds["rebuild"].push_back(Seconds(start));
    }
    PassTurn();
    PassTurn();  // Pedivar's rebuilds of one index alone
    long long checksum = 0;
    if (inMemory) {
        for (int r = 0; r < kRounds; ++r) {
            rounds["column"].push_back(ReadColumn(db, checksum));
            rounds["lookup"].push_back(LookUpByName(db, checksum));
            const auto start = Clock::now();
            ReadRows(db, checksum);
            rounds["unpack"].push_back(Seconds(start));
        }
        sqlite3_close(db);
    } else {
        Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        for (int r = 0; r < kRounds; ++r) {
            std::remove(saved.c_str());
            // The file name is bound as a value, never spliced into the statement.
            sqlite3_stmt* st = Prepare(db, "VACUUM INTO ?");
            sqlite3_bind_text(st, 1, saved.c_str(), -1, SQLITE_STATIC);
            const auto start = Clock::now();
            StepDone(db, st);
            rounds["save"].push_back(Seconds(start));
            sqlite3_finalize(st);
        }
        PassTurn();
        sqlite3_close(db);
        for (int r = 0; r < kRounds; ++r) {
            const double t = ReadAll(saved, checksum);
            rounds["open"].push_back(t);
            rounds["unpack"].push_back(t);
        }
        PassTurn();
        PassTurn();  // Pedivar's records kept resident
        sqlite3* back = nullptr;
        if (sqlite3_open(saved.c_str(), &back) != SQLITE_OK)
            Fail(back, "open");
        for (int r = 0; r < kRounds; ++r) {
            rounds["column"].push_back(ReadColumn(back, checksum));
            rounds["lookup"].push_back(LookUpByName(back, checksum));
        }
        PassTurn();
        PassTurn();  // Pedivar takes the column scans and the lookups in two turns
        sqlite3_close(back);
    }
    removeFiles();

    if (values && !inMemory && rounds.count("held_before_tenth"))
        std::printf("held_before_tenth %.6f\n", Median(rounds["held_before_tenth"]));
    const char* prefix = inMemory ? "mem_" : "";
    for (const CFigure& f : Figures()) {
        if (rounds.find(f.key) == rounds.end())
            continue;
        if (values)
            std::printf("%s%s %.6f\n", prefix, f.key, Median(rounds[f.key]));
        else
            std::printf("%-60s %.3f %s\n", f.work, Median(rounds[f.key]), IsMemoryFigure(f) ? "MB" : "s");
    }
    if (!values)
        std::printf("SQLite %s%s, checksum %lld\n", sqlite3_libversion(), inMemory ? " in memory" : "", checksum);
    return 0;
}

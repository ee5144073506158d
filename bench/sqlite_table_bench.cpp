// SQLite's column of the storage comparison (see storage_table_bench.cpp): the same records,
// changes and rounds through SQLite's C API. The table holds the record kind's fields, with
// three indexes like Pedivar's (name without case, date descending, count). Change batches
// run in WAL mode with synchronous=NORMAL; saving and opening use the defaults: saving writes
// the whole database to a new file (VACUUM INTO), opening reads every row of it back. With
// --values the medians are printed as "key seconds" lines for storage_table_bench.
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

void Fill(sqlite3* db)
{
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, "CREATE TABLE cavy(id INTEGER PRIMARY KEY, name TEXT, notes TEXT, male INTEGER, born INTEGER, "
             "time INTEGER, price INTEGER, count INTEGER, father INTEGER)");
    Exec(db, "CREATE INDEX byname ON cavy(name COLLATE NOCASE)");
    Exec(db, "CREATE INDEX bydate ON cavy(born DESC)");
    Exec(db, "CREATE INDEX bycount ON cavy(count)");
    Exec(db, "BEGIN");
    sqlite3_stmt* st = Prepare(db, "INSERT INTO cavy VALUES(?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < kRecords; ++i) {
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

double ChangeBatch(sqlite3* db, int round, int nEvery, double* pCommit)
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
    Exec(db, "COMMIT");
    const double total = Seconds(start);
    if (pCommit)
        *pCommit = Seconds(commitStart);
    sqlite3_finalize(st);
    return total;
}

// Opens the file with the defaults and reads every column of every row.
double ReadAll(const std::string& path, long long& checksum)
{
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        Fail(db, "open");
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
    sqlite3_close(db);
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool values = argc > 1 && std::strcmp(argv[1], "--values") == 0;
    const char* dir = std::getenv("TMPDIR");
    const std::string base = std::string(dir ? dir : "/tmp") + "/pedivar_sqlite_table_" + std::to_string(getpid());
    const std::string path = base + ".db";
    const std::string saved = base + "-saved.db";
    for (const std::string& p : {path, path + "-wal", path + "-shm", saved})
        std::remove(p.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        Fail(db, "open");
    Fill(db);

    CRounds rounds;
    RunChangeRounds(rounds,
                    [&](int round, int nEvery, double* pCommit) { return ChangeBatch(db, round, nEvery, pCommit); });
    for (int r = 0; r < kRounds; ++r) {
        const auto start = Clock::now();
        Exec(db, "REINDEX");
        rounds["rebuild"].push_back(Seconds(start));
    }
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
    sqlite3_close(db);
    long long checksum = 0;
    for (int r = 0; r < kRounds; ++r) {
        const double t = ReadAll(saved, checksum);
        rounds["open"].push_back(t);
        rounds["unpack"].push_back(t);
    }
    for (const std::string& p : {path, path + "-wal", path + "-shm", saved})
        std::remove(p.c_str());

    for (const CFigure& f : Figures()) {
        if (values)
            std::printf("%s %.6f\n", f.key, Median(rounds[f.key]));
        else
            std::printf("%-60s %.3f s\n", f.work, Median(rounds[f.key]));
    }
    if (!values)
        std::printf("SQLite %s, checksum %lld\n", sqlite3_libversion(), checksum);
    return 0;
}

// Pedivar's storage against an embedded SQL engine, side by side in one run: 200,000 records
// (1,000,000 with --million) of the tests' record kind with three indexes (by name, by date
// descending, by count), the median of three rounds of each piece of work, totals over a run
// of many small batches, and the peak memory of each side. This program measures Pedivar's
// column in processes of its own (itself, with --values); when sqlite_table_bench was built
// beside it (only where the SQLite development files are installed) the two run in pairs of
// processes, three pairs by default, the two of a pair at once on one processor taking turns
// figure by figure, and SQLite runs once more in memory (a yardstick of the processor's work
// alone); the table gives the columns with the ratio and the goal.
// scripts/bench-storage.sh builds both with the asserts off and runs this.
#include "platform/base/File.h"
#include "platform/base/FileImage.h"

#include "foundation/CharTables.h"

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include "bench/BenchDoc.h"
#include "bench/BenchFigures.h"
#include "bench/StorageTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace storagetable;

namespace {

CRegIndex* NewIndex(CReg& reg, const char* name, EField field, BOOL bAscending, int nOption = 1)
{
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = name;
    pIndex->m_strTitle = name;
    pIndex->m_nSortKind = sortkind_deferred;
    pIndex->m_matchData.m_nMode = 1;  // no conditions: every record
    pIndex->m_bTagCachesEnabled = TRUE;
    CFieldCompareData* pKey = reg.NewFieldCompareData(field, nOption);
    pKey->SetAscending(bAscending);
    pIndex->m_compareData.AddKey(pKey);
    return pIndex;
}

void Fill(CBenchDoc& doc)
{
    CReg& reg = doc.Reg();
    reg.AddIndex(NewIndex(reg, "byname", TK_NAME, TRUE), 0);
    reg.AddIndex(NewIndex(reg, "bydate", TK_DATE, FALSE), 0);
    reg.AddIndex(NewIndex(reg, "bycount", TK_COUNT, TRUE), 0);
    CRegDocBatch adding(&doc, changes_bulk);
    for (int i = 0; i < RecordCount(); ++i) {
        const CRecordData r = RecordOf(i);
        CEnt* e = reg.NewEnt();
        e->SetTextFieldVal(TK_NAME, r.name.c_str());
        if (r.hasNotes)
            e->SetTextFieldVal(TK_NOTES, Notes());
        e->SetBOOLFieldVal(TK_FLAG, r.male);
        e->SetDateFieldVal(TK_DATE, r.year, r.month, r.day);
        e->SetTimeOfDayFieldVal(TK_TIME, r.minutes);
        e->SetCurrencyFieldVal(TK_AMOUNT, r.price, 1);
        e->SetIntFieldVal(TK_COUNT, r.count);
        if (r.parent >= 0)
            e->SetRefFieldVal(TK_PARENT, r.parent);
        reg.AddNewEnt(e);
    }
    adding.Commit();
}

// One batch of round r over every nEvery-th record; the time of the commit alone goes to
// pCommit. With bRollback the batch is undone instead of kept.
double ChangeBatch(CBenchDoc& doc, int round, int nEvery, double* pCommit, bool bRollback = false,
                   double* pCommitCpu = nullptr)
{
    CReg& reg = doc.Reg();
    const auto start = Clock::now();
    CRegDocBatch batch(&doc);
    ForChanged(round, nEvery, [&](int n) {
        const CChange c = ChangeOf(n, round);
        CEnt* e = reg.BeginEditEnt(n);
        e->SetTextFieldVal(TK_NAME, c.name.c_str());
        e->SetDateFieldVal(TK_DATE, c.year, c.month, c.day);
        reg.StoreEditedEnt(e);
    });
    const auto commitStart = Clock::now();
    const double commitCpuStart = CpuSeconds();
    if (bRollback)
        batch.Rollback();
    else
        batch.Commit();
    if (pCommit)
        *pCommit = Seconds(commitStart);
    if (pCommitCpu)
        *pCommitCpu = CpuSeconds() - commitCpuStart;
    return Seconds(start);
}

// The 10% batch of --edits, kept out of line so that a profiler can count it alone.
[[gnu::noinline]] double ChangeTenthAlone(CBenchDoc& doc, double* pCommit)
{
    return ChangeBatch(doc, 1, kTenthEvery, pCommit);
}

std::vector<CRegIndex*> AllIndexes(CReg& reg)
{
    std::vector<CRegIndex*> all;
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        all.push_back(reg.GetIndex(i));
    return all;
}

// Whether every index holds the order a fresh build gives it.
bool OrdersAreFresh(CReg& reg)
{
    for (CRegIndex* pIndex : AllIndexes(reg)) {
        CRegIndex fresh(&reg);
        fresh.m_matchData.m_nMode = pIndex->m_matchData.m_nMode;
        fresh.m_compareData.CopyFrom(pIndex->m_compareData);
        std::vector<CRegIndex*> one{&fresh};
        reg.BuildIndexesWithTempFiles(one, nullptr, nullptr, FALSE);
        if (fresh.GetCount() != pIndex->GetCount())
            return false;
        for (int i = 0; i < fresh.GetCount(); ++i)
            if (fresh.GetEntryAt(i) != pIndex->GetEntryAt(i))
                return false;
    }
    return true;
}

// Rebuilds one index of the register that is not one of its own, sorted by the field.
double RebuildOne(CReg& reg, EField field, int nOption)
{
    std::unique_ptr<CRegIndex> pIndex(NewIndex(reg, "one", field, TRUE, nOption));
    std::vector<CRegIndex*> one{pIndex.get()};
    const auto start = Clock::now();
    reg.BuildIndexesWithTempFiles(one, nullptr, nullptr, FALSE);
    return Seconds(start);
}

// Reads every field of the record as sqlite_table_bench reads every column of a row: the entry
// number, a text's first byte and each number's lowest bit (the count whole).
long long ReadEveryField(CEnt& e)
{
    long long sum = e.GetEntryNo() & 1;
    for (EField field : {TK_NAME, TK_NOTES}) {
        const auto* pText = static_cast<const CTextFieldVal*>(e.PeekFieldVal(field, CEnt::modeCurrent));
        sum += pText && !pText->IsNull() && !pText->m_strText.IsEmpty() ? pText->m_strText[0] : 0;
    }
    sum += e.GetBOOLFieldVal(TK_FLAG) & 1;
    int year = 0, month = 0, day = 0;
    e.GetDateFieldVal(TK_DATE, year, month, day);
    sum += day & 1;
    sum += e.GetTimeOfDayFieldVal(TK_TIME) & 1;
    DWORD amount = 0, present = 0;
    e.GetCurrencyFieldVal(TK_AMOUNT, amount, present);
    sum += amount & 1;
    const int count = e.GetIntFieldVal(TK_COUNT);
    sum += count + (count & 1);
    sum += e.GetRefFieldVal(TK_PARENT) & 1;
    return sum;
}

// Every kLookupEvery-th record found by its name (as an import finds the records its links
// name): a search for the exact name, case ignored, through the index by name; the sum of the
// entries found.
long long LookUpByName(CReg& reg)
{
    CRegIndex* pIndex = reg.FindIndex("byname");
    long long sum = 0;
    for (int i = 0; i < RecordCount(); i += kLookupEvery) {
        CEntMatchData search;
        auto* pName = new CTextFieldMatchData(TK_NAME, fcond_specific);
        pName->m_nFlags = MT_EXACT | MT_NOCASE;
        pName->m_strPattern = NameOf(i, 0).c_str();
        search.AddCondition(pName);
        const int pos = pIndex ? pIndex->FindMatch(search, 0, ENTRY_NONE) : -1;
        sum += pos >= 0 ? pIndex->GetEntryAt(pos) : -1;
    }
    return sum;
}

// One field of every record, read as list columns and searches read it (a column scan). Kept out
// of line, as is OpenAndReadRounds, so that a profiler can count it alone.
[[gnu::noinline]] long long ReadColumn(CReg& reg)
{
    long long sum = 0;
    CEntFieldValPtr holder;
    for (int i = 0; i < RecordCount(); ++i) {
        reg.GetEntFieldVal(holder, i, TK_COUNT);
        sum += holder.GetInt(0);
    }
    return sum;
}

// Rounds of opening the saved file and reading every field of every record, into the "open" and
// "unpack" figures.
[[gnu::noinline]] bool OpenAndReadRounds(const CString& path, CRounds& rounds, long long& checksum)
{
    for (int r = 0; r < kRounds; ++r) {
        CBenchDoc back;
        const auto start = Clock::now();
        if (!back.OnOpenDocument(path))
            return false;
        rounds["open"].push_back(Seconds(start));
        CReg& reg = back.Reg();
        // The scan every whole-register reader uses: each record unpacked into one scratch
        // record, as SQLite's cursor reads each row into its own.
        std::unique_ptr<CEnt> pScratch;
        for (int i = 0; i < RecordCount(); ++i)
            checksum += ReadEveryField(*reg.PeekEnt(i, pScratch));
        rounds["unpack"].push_back(Seconds(start));
    }
    return true;
}

// The rounds of OpenAndReadRounds, then those of the "unpack_resident" figure; then rounds of a
// column scan of the file opened once.
bool OpenAndUnpack(const CString& path, CRounds& rounds, long long& checksum)
{
    if (!OpenAndReadRounds(path, rounds, checksum))
        return false;
    PassTurn();
    // Records handed out to be kept (GetEnt), the resident ones trimmed as the program does.
    for (int r = 0; r < kRounds; ++r) {
        CBenchDoc back;
        const auto start = Clock::now();
        if (!back.OnOpenDocument(path))
            return false;
        CReg& reg = back.Reg();
        long long sum = 0;
        for (int i = 0; i < RecordCount(); ++i) {
            sum += ReadEveryField(*reg.GetEnt(i));
            if (i % 1000 == 999)
                reg.TrimResidentEnts(FALSE);
        }
        rounds["unpack_resident"].push_back(Seconds(start));
        if (r == 0 && sum * kRounds != checksum)
            return false;  // both ways must read the same values
    }
    PassTurn();
    CBenchDoc back;
    if (!back.OnOpenDocument(path))
        return false;
    for (int r = 0; r < kRounds; ++r) {
        const auto start = Clock::now();
        checksum += ReadColumn(back.Reg());
        rounds["column"].push_back(Seconds(start));
    }
    PassTurn();
    for (int r = 0; r < kRounds; ++r) {
        const auto start = Clock::now();
        checksum += LookUpByName(back.Reg());
        rounds["lookup"].push_back(Seconds(start));
    }
    PassTurn();
    // The user's case: a file opened and 10% of it changed in one batch; what the process holds
    // before counts the document the changes were measured on as well, so its growth matters.
    if (ResetPeakMemory()) {
        rounds["held_before_opened"].push_back(StatusMB("VmRSS:"));
        ChangeBatch(back, 1, kTenthEvery, nullptr);
        rounds["peak_tenth_opened"].push_back(PeakMemoryMB());
    }
    return true;
}

// One piece of work as a user meets it, in this process started for it alone (--user STEP
// PATH): "make" makes the records and saves them to the file; "column" opens it and reads one
// field of every record; "every" opens it and reads every field; "edit" opens it, changes 10%
// in one batch and saves it beside it; "run" makes the records, changes 10% three times and
// rebuilds the indexes three times, without a file. Prints "key value" lines: the processor
// time from the open on ("cpu", as SQLite's side counts from its open), the same in wall time,
// the process's peak memory from its start ("peak", MB), the commit's processor time and a
// checksum of what was read, which SQLite's side gives alike.
int RunAsUser(const char* step, const CString& path)
{
    const double cpuStart = CpuSeconds();
    const auto start = Clock::now();
    long long checksum = 0;
    double commitCpu = -1, batchCpu = -1;
    const std::string what = step;
    CBenchDoc doc;
    if (what == "make" || what == "run") {
        Fill(doc);
        if (what == "make" && !doc.OnSaveDocument(path))
            return 1;
        if (what == "run") {
            for (int r = 1; r <= 3; ++r) {
                ChangeBatch(doc, r, kTenthEvery, nullptr);
            }
            for (int r = 0; r < 3; ++r) {
                std::vector<CRegIndex*> all = AllIndexes(doc.Reg());
                doc.Reg().BuildIndexesWithTempFiles(all, nullptr, nullptr, FALSE);
            }
        }
    } else {
        if (!doc.OnOpenDocument(path))
            return 1;
        CReg& reg = doc.Reg();
        if (what == "open") {
            // Nothing more: the open alone.
        } else if (what == "column") {
            checksum = ReadColumn(reg);
        } else if (what == "every") {
            std::unique_ptr<CEnt> pScratch;
            for (int i = 0; i < RecordCount(); ++i)
                checksum += ReadEveryField(*reg.PeekEnt(i, pScratch));
        } else if (what == "edit") {
            double commit = 0;
            const double batchStart = CpuSeconds();
            ChangeBatch(doc, 1, kTenthEvery, &commit, false, &commitCpu);
            batchCpu = CpuSeconds() - batchStart;
            const CString saved = path + ".saved";
            const bool ok = doc.OnSaveDocument(saved);
            CFile::Remove(saved);
            if (!ok)
                return 1;
        } else {
            return 2;
        }
    }
    const double cpu = CpuSeconds() - cpuStart, wall = Seconds(start);
    std::printf("cpu %.6f\nwall %.6f\npeak %.6f\nchecksum %lld\n", cpu, wall, PeakMemoryMB(), checksum);
    // What an open paid for its copy of the file in fresh memory (FileImage.h).
    if (const auto& pImage = doc.Reg().GetFileImage())
        std::printf("fill %.6f\n", pImage->GetFillCost().seconds);
    if (commitCpu >= 0)
        std::printf("commit_cpu %.6f\n", commitCpu);
    if (batchCpu >= 0)
        std::printf("batch_cpu %.6f\n", batchCpu);
    return 0;
}

// A process of one of the two programs started with --values (and --million, and the extra
// arguments), its standard output read through a pipe; pid -1 when it did not start.
struct CColumnProcess {
    pid_t pid = -1;
    int out = -1;
};

// The two ends of the turn pipes in a program started to take turns (see PassTurn).
constexpr int kTurnIn = 60, kTurnOut = 61;

// Starts the program beside this one. With turnIn and turnOut (pipe ends of this process,
// opened close-on-exec) it takes turns through them, as kTurnIn and kTurnOut.
CColumnProcess StartColumn(const std::string& self, const char* program, std::vector<const char*> extra,
                           int turnIn = -1, int turnOut = -1)
{
    CColumnProcess child;
    const size_t slash = self.rfind('/');
    const std::string path = (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/" + program;
    if (access(path.c_str(), X_OK) != 0)
        return child;
    int fds[2];
    // Close-on-exec, so that a process started beside this one does not hold it open too.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    std::vector<std::string> args{program, "--values"};
    if (RecordCount() >= kMillionRecords)
        args.push_back("--million");
    for (const char* arg : extra)
        args.push_back(arg);
    if (turnIn >= 0) {
        posix_spawn_file_actions_adddup2(&actions, turnIn, kTurnIn);
        posix_spawn_file_actions_adddup2(&actions, turnOut, kTurnOut);
        args.insert(args.end(), {"--turns", std::to_string(kTurnIn), std::to_string(kTurnOut)});
    }
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&child.pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return CColumnProcess();
    }
    child.out = fds[0];
    return child;
}

// The "key value" lines of a started process, once it has ended; empty when it did not start
// or failed. Its output is a few lines, well within a pipe's room, so that a process whose
// output is read after another's never waits to write.
std::map<std::string, double> FinishColumn(CColumnProcess child)
{
    std::map<std::string, double> column;
    if (child.pid < 0)
        return column;
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(child.out, buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    close(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return column;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos)
            end = out.size();
        const std::string line = out.substr(start, end - start);
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            column[line.substr(0, space)] = std::atof(line.c_str() + space + 1);
        start = end + 1;
    }
    return column;
}

std::map<std::string, double> RunColumn(const std::string& self, const char* program, std::vector<const char*> extra)
{
    return FinishColumn(StartColumn(self, program, std::move(extra)));
}

// A process of each program at once, both held to processor nCpu and taking turns figure by
// figure (the first turn goes to Pedivar when bPedivarFirst), so that the two sides of a figure
// run one after the other on the same processor. SQLite's column is empty when that program is
// not there or failed.
void RunPair(const std::string& self, int nCpu, bool bPedivarFirst, std::map<std::string, double>& mine,
             std::map<std::string, double>& theirs)
{
    cpu_set_t before, one;
    const bool bPinned = nCpu >= 0 && sched_getaffinity(0, sizeof before, &before) == 0;
    if (bPinned) {
        CPU_ZERO(&one);
        CPU_SET(nCpu, &one);
        sched_setaffinity(0, sizeof one, &one);  // the processes started now keep it
    }
    // toPedivar carries the turn to Pedivar's process, toSqlite to SQLite's.
    int toPedivar[2] = {-1, -1}, toSqlite[2] = {-1, -1};
    const bool bTurns = pipe2(toPedivar, O_CLOEXEC) == 0 && pipe2(toSqlite, O_CLOEXEC) == 0;
    if (!bTurns)
        for (int fd : {toPedivar[0], toPedivar[1], toSqlite[0], toSqlite[1]})
            if (fd >= 0)
                close(fd);
    CColumnProcess ours, sqlite;
    if (bTurns) {
        const char token = 1;
        if (write(bPedivarFirst ? toPedivar[1] : toSqlite[1], &token, 1) != 1)
            std::printf("(the first turn could not be given)\n");
        ours = StartColumn(self, "storage_table_bench", {}, toPedivar[0], toSqlite[1]);
        sqlite = StartColumn(self, "sqlite_table_bench", {}, toSqlite[0], toPedivar[1]);
        // Only the two processes hold the pipes now: when one ends, the other goes on alone.
        for (int fd : {toPedivar[0], toPedivar[1], toSqlite[0], toSqlite[1]})
            close(fd);
    } else {
        std::printf("(no pipes for the turns: the two programs run one after the other)\n");
        ours = StartColumn(self, "storage_table_bench", {});
        mine = FinishColumn(ours);
        ours = CColumnProcess();
        sqlite = StartColumn(self, "sqlite_table_bench", {});
    }
    if (ours.pid >= 0)
        mine = FinishColumn(ours);
    theirs = FinishColumn(sqlite);
    if (bPinned)
        sched_setaffinity(0, sizeof before, &before);
}

// Every key's median over the runs that gave it.
std::map<std::string, double> MedianOfRuns(const std::vector<std::map<std::string, double>>& runs)
{
    std::map<std::string, std::vector<double>> byKey;
    for (const auto& run : runs)
        for (const auto& [key, value] : run)
            byKey[key].push_back(value);
    std::map<std::string, double> medians;
    for (const auto& [key, values] : byKey)
        medians[key] = Median(values);
    return medians;
}

void PrintLoad(const char* when)
{
    double load[3] = {-1, -1, -1};
    getloadavg(load, 3);
    std::printf("load average %s: %.2f %.2f %.2f on %ld processors\n", when, load[0], load[1], load[2],
                sysconf(_SC_NPROCESSORS_ONLN));
}

// A figure as printed: seconds, or megabytes for the memory figures.
std::string Shown(const CFigure& f, double value)
{
    char buf[32];
    if (IsMemoryFigure(f))
        std::snprintf(buf, sizeof buf, "%.0f MB", value);
    else
        std::snprintf(buf, sizeof buf, "%.3f s", value);
    return buf;
}

// Pedivar's column: the change rounds on the document just made, the saves, rebuilds, the file
// opened and read. False when a check fails (an index not in the order of a fresh build, a
// record lost, the two ways of reading giving different values).
bool MeasurePedivar(CBenchDoc& doc, const CString& path, CRounds& rounds, long long& checksum)
{
    CReg& reg = doc.Reg();
    auto start = Clock::now();
    int round = RunChangeRounds(rounds, [&](int r, int nEvery, double* pCommit, double* pCommitCpu) {
        return ChangeBatch(doc, r, nEvery, pCommit, false, pCommitCpu);
    });
    // Pedivar keeps a batch's changes in memory until the file is saved, where SQLite writes its
    // log at each commit: the same run of small batches, each followed by a save.
    double savedTotal = 0;
    for (int b = 0; b < kManyBatches; ++b) {
        start = Clock::now();
        ChangeBatch(doc, round++, kFewEvery, nullptr);
        if (!doc.OnSaveDocument(path))
            return false;
        savedTotal += Seconds(start);
    }
    rounds["many_few_saved"].push_back(savedTotal);
    PassTurn();
    for (int r = 0; r < kRounds; ++r) {
        start = Clock::now();
        ChangeBatch(doc, round++, kTenthEvery, nullptr, true);
        ChangeBatch(doc, round++, kFewEvery, nullptr);
        rounds["rollback_few"].push_back(Seconds(start));
    }
    PassTurn();
    for (int r = 0; r < kRounds; ++r) {
        std::vector<CRegIndex*> all = AllIndexes(reg);
        start = Clock::now();
        reg.BuildIndexesWithTempFiles(all, nullptr, nullptr, FALSE);
        rounds["rebuild"].push_back(Seconds(start));
    }
    PassTurn();
    for (int r = 0; r < kRounds; ++r) {
        rounds["rebuild_plain"].push_back(RebuildOne(reg, TK_NAME, 1));
        rounds["rebuild_linked"].push_back(RebuildOne(reg, TK_PARENT, 0));  // by the parent's name
    }
    if (!OrdersAreFresh(reg))
        return false;
    PassTurn();

    for (int r = 0; r < kRounds; ++r) {
        start = Clock::now();
        if (!doc.OnSaveDocument(path))
            return false;
        rounds["save"].push_back(Seconds(start));
    }
    PassTurn();
    if (!OpenAndUnpack(path, rounds, checksum))
        return false;
    return reg.GetEntCount() == RecordCount();
}

// ---- As a user meets it ----------------------------------------------------------------------
// Each piece of work in a process started for it alone (RunAsUser), not held to a processor, on
// files made once beforehand: Pedivar's process and SQLite's one right after the other, which one
// first alternating from pair to pair, so that each ratio is that of a pair.

struct CUserFigure {
    const char* step;  // the --user step that measures it
    const char* key;   // its line in the step's output
    const char* work;
    const char* goal;
    double maxRatio;  // 0: no goal as a ratio
    double maxMB;     // an absolute goal in megabytes (0: none)
    bool bSqlite;     // whether SQLite's side has the figure
};

std::vector<CUserFigure> UserFigures()
{
    const bool million = RecordCount() >= kMillionRecords;
    std::vector<CUserFigure> figures = {
        {"column", "cpu", "open a file and read one field of every record (processor time)",
         million ? "<= 1.2x" : "<= 1x", million ? 1.2 : 1.0, 0, true},
        {"column", "wall", "  the same, wall time", "-", 0, 0, true},
        {"column after write", "cpu",
         "  the same in a process started right after the one that wrote the file (processor time)", "-", 0, 0, true},
        {"open", "cpu", "  the open alone (processor time; SQLite opens lazily)", "-", 0, 0, false},
        {"column", "fill", "  of which the copy of the file into fresh memory (wall time)", "-", 0, 0, false},
        {"every", "cpu", "open and read every field of every record (processor time)", "<= 0.5x", 0.5, 0, true},
        {"every", "wall", "  the same, wall time", "-", 0, 0, true},
        {"every after write", "cpu",
         "  the same in a process started right after the one that wrote the file (processor time)", "<= 0.5x", 0.5, 0,
         true},
        {"edit", "peak", "open a file, change 10% in one batch, save: peak memory of the process",
         million ? "<= 200 MB" : "<= 40 MB", 0, million ? 200.0 : 40.0, true},
        // The commit alone is not the same work on the two sides: SQLite keeps its indexes as
        // each change is made, Pedivar at the commit. The whole batch is, and holds the goal.
        {"edit", "commit_cpu", "  the commit of that batch alone (processor time; not the same work, see below)", "-",
         0, 0, true},
        {"edit", "batch_cpu",
         "  the whole batch, its changes and its commit (processor time; SQLite keeps its indexes as each change "
         "is made, Pedivar at the commit)",
         million ? "<= 0.6x" : "- (<= 0.6x at 1,000,000)", million ? 0.6 : 0, 0, true},
    };
    if (!million)
        figures.push_back({"run", "peak",
                           "an editing run: make the records, change 10% three times, rebuild the indexes three "
                           "times: peak memory of the process",
                           "<= 60 MB", 0, 60.0, true});
    return figures;
}

// The rows as a user meets them, nPairs pairs of processes; the number of goals missed, -1 when
// Pedivar's side failed.
int CompareAsUser(const std::string& self, int nPairs)
{
    std::printf("\nAs a user meets it: %d records; each piece of work in a process of its own, not held to a "
                "processor, Pedivar's and SQLite's one right after the other (which first alternating), %d pairs; "
                "each side's figure the median of its processes', each ratio the median of the pairs' ratios; "
                "peak memory is the whole process's (VmHWM)\n",
                RecordCount(), nPairs);
    PrintLoad("at the start");
    std::fflush(stdout);
    const char* dir = std::getenv("TMPDIR");
    const std::string base =
        std::string(dir ? dir : "/tmp") + "/pedivar_user_" + std::to_string(static_cast<int>(getpid()));
    const std::string ours = base + ".pdb", theirs = base + ".db", work = base + "-work.db", run = base + "-run.db";
    const std::string oursWritten = base + "-written.pdb", theirsWritten = base + "-written.db";
    const auto removeFiles = [&] {
        for (const std::string& p : {ours, theirs, work, work + "-wal", work + "-shm", run, run + "-wal", run + "-shm",
                                     oursWritten, theirsWritten})
            std::remove(p.c_str());
    };
    // A step named "... after write" runs its step on a file that a process made right before.
    const std::string kAfterWrite = " after write";
    const auto afterWrite = [&](const std::string& step, std::string& measured) {
        const bool bAfter = step.size() > kAfterWrite.size() &&
                            step.compare(step.size() - kAfterWrite.size(), kAfterWrite.size(), kAfterWrite) == 0;
        measured = bAfter ? step.substr(0, step.size() - kAfterWrite.size()) : step;
        return bAfter;
    };
    const std::map<std::string, double> madeOurs =
        RunColumn(self, "storage_table_bench", {"--user", "make", ours.c_str()});
    const std::map<std::string, double> madeTheirs =
        RunColumn(self, "sqlite_table_bench", {"--user", "make", theirs.c_str()});
    if (madeOurs.empty()) {
        std::printf("Pedivar's file could not be made\n");
        removeFiles();
        return -1;
    }
    const bool sqliteThere = !madeTheirs.empty();
    const auto fileMB = [](const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? double(st.st_size) / (1024.0 * 1024.0) : 0.0;
    };
    std::printf("the files: Pedivar's %.1f MB, SQLite's %.1f MB\n", fileMB(ours), sqliteThere ? fileMB(theirs) : 0.0);
    std::vector<std::string> steps;
    for (const CUserFigure& f : UserFigures())
        if (std::find(steps.begin(), steps.end(), f.step) == steps.end())
            steps.push_back(f.step);
    const auto sqliteStep = [](const std::string& step) {
        for (const CUserFigure& f : UserFigures())
            if (step == f.step && f.bSqlite)
                return true;
        return false;
    };
    // The results of each step, pair by pair.
    std::map<std::string, std::vector<std::map<std::string, double>>> mine, sqlite;
    for (int p = 0; p < nPairs; ++p) {
        for (const std::string& step : steps) {
            std::string measured;
            const bool bAfterWrite = afterWrite(step, measured);
            const auto runOurs = [&] {
                if (bAfterWrite) {
                    RunColumn(self, "storage_table_bench", {"--user", "make", oursWritten.c_str()});
                    return RunColumn(self, "storage_table_bench", {"--user", measured.c_str(), oursWritten.c_str()});
                }
                return RunColumn(self, "storage_table_bench", {"--user", step.c_str(), ours.c_str()});
            };
            const auto runTheirs = [&] {
                if (!sqliteThere || !sqliteStep(step))
                    return std::map<std::string, double>();
                if (bAfterWrite) {
                    std::remove(theirsWritten.c_str());
                    RunColumn(self, "sqlite_table_bench", {"--user", "make", theirsWritten.c_str()});
                    return RunColumn(self, "sqlite_table_bench", {"--user", measured.c_str(), theirsWritten.c_str()});
                }
                // A change works on a copy, so that every pair reads the file as made.
                std::string path = theirs;
                if (step == "edit") {
                    std::error_code error;
                    std::filesystem::copy_file(theirs, work, std::filesystem::copy_options::overwrite_existing, error);
                    path = work;
                } else if (step == "run") {
                    path = run;
                }
                return RunColumn(self, "sqlite_table_bench", {"--user", step.c_str(), path.c_str()});
            };
            std::map<std::string, double> a, b;
            if (p % 2 == 0) {
                a = runOurs();
                b = runTheirs();
            } else {
                b = runTheirs();
                a = runOurs();
            }
            if (a.empty()) {
                std::printf("Pedivar's process for \"%s\" failed\n", step.c_str());
                removeFiles();
                return -1;
            }
            mine[step].push_back(std::move(a));
            sqlite[step].push_back(std::move(b));
        }
        char when[48];
        std::snprintf(when, sizeof when, "after the pair %d", p + 1);
        PrintLoad(when);
        std::fflush(stdout);
    }
    removeFiles();

    const auto valueOf = [](const std::map<std::string, double>& run, const std::string& key) {
        auto it = run.find(key);
        return it == run.end() ? 0.0 : it->second;
    };
    std::printf("\n| work, as a user meets it | Pedivar | SQLite | ratio | goal | met | the pairs (spread) |\n"
                "|---|---|---|---|---|---|---|\n");
    int missed = 0;
    for (const CUserFigure& f : UserFigures()) {
        const bool memory = std::strcmp(f.key, "peak") == 0;
        std::vector<double> ours, theirsValues, ratios;
        for (size_t i = 0; i < mine[f.step].size(); ++i) {
            const double a = valueOf(mine[f.step][i], f.key), b = valueOf(sqlite[f.step][i], f.key);
            ours.push_back(a);
            if (b > 0) {
                theirsValues.push_back(b);
                ratios.push_back(a / b);
            }
        }
        const double value = Median(ours), theirValue = Median(theirsValues);
        const bool hasRatio = f.bSqlite && !ratios.empty() && !memory;
        const double ratio = hasRatio ? Median(ratios) : 0;
        std::string pairs;
        const std::vector<double>& shown = memory ? ours : ratios;
        for (double v : shown) {
            char buf[32];
            std::snprintf(buf, sizeof buf, memory ? "%s%.0f MB" : "%s%.2fx", pairs.empty() ? "" : ", ", v);
            pairs += buf;
        }
        if (!shown.empty()) {
            char buf[48];
            const auto [lo, hi] = std::minmax_element(shown.begin(), shown.end());
            std::snprintf(buf, sizeof buf, memory ? " (%.0f-%.0f MB)" : " (%.2f-%.2fx)", *lo, *hi);
            pairs += buf;
        }
        const auto shownValue = [&](double v) {
            char buf[32];
            std::snprintf(buf, sizeof buf, memory ? "%.0f MB" : "%.3f s", v);
            return std::string(buf);
        };
        const char* met = "-";
        if (f.maxMB > 0)
            met = benchfigures::GoalMark(value <= f.maxMB);
        else if (f.maxRatio > 0)
            met = !hasRatio ? "- (no SQLite)" : benchfigures::GoalMark(ratio <= f.maxRatio);
        missed += std::strcmp(met, "MISSED") == 0 ? 1 : 0;
        char ratioText[32] = "-";
        if (hasRatio)
            std::snprintf(ratioText, sizeof ratioText, "%.2fx", ratio);
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", f.work, shownValue(value).c_str(),
                    theirsValues.empty() ? "-" : shownValue(theirValue).c_str(), ratioText, f.goal, met,
                    pairs.empty() ? "-" : pairs.c_str());
    }
    const double sum = valueOf(mine["column"].front(), "checksum"),
                 theirSum = valueOf(sqlite["column"].front(), "checksum");
    const double every = valueOf(mine["every"].front(), "checksum"),
                 theirEvery = valueOf(sqlite["every"].front(), "checksum");
    if (sqliteThere)
        std::printf("\nchecksums of what both sides read: one field %s, every field %s\n",
                    sum == theirSum ? "equal" : "DIFFERENT", every == theirEvery ? "equal" : "DIFFERENT");
    if (sqliteThere && (sum != theirSum || every != theirEvery))
        ++missed;
    return missed;
}

// The run as the script starts it: nProcesses pairs of processes, one of each program, one pair
// after the other; the two of a pair run at once on one processor and take turns figure by
// figure (which goes first alternating from pair to pair), so that a slow spell of the machine
// falls on both sides of a figure alike. Each side's figure is the median of its processes'
// medians, and each ratio the median of the pairs' ratios, so that both sides of a ratio come
// from one pair. Then SQLite once in memory, and the table.
int CompareInTurns(const std::string& self, int nProcesses, int nUserPairs)
{
    std::printf("Storage against an embedded SQL engine: %d records of the tests' record kind, 3 indexes; "
                "%d pairs of processes, one of each program, taking turns figure by figure (round by round in the "
                "change batches); each process's figure the median of %d rounds (totals of %d batches), each side's "
                "the median of its processes', each ratio the median of the pairs' ratios\n",
                RecordCount(), nProcesses, kRounds, kManyBatches);
    std::printf("measured with PV_ASSERT %s\n",
                PV_ASSERTS_ON ? "ON (a test build: the checks are in the figures)" : "off");
    PrintLoad("at the start");
    std::vector<std::map<std::string, double>> mine, sqlite;
    bool sqliteThere = true;
    for (int p = 0; p < nProcesses; ++p) {
        const bool bPedivarFirst = p % 2 == 0;
        const int nCpu = sched_getcpu();
        std::printf("Pedivar and SQLite, pair of processes %d of %d, taking turns on processor %d (%s first)...\n",
                    p + 1, nProcesses, nCpu, bPedivarFirst ? "Pedivar" : "SQLite");
        std::fflush(stdout);
        std::map<std::string, double> ours, theirs;
        RunPair(self, nCpu, bPedivarFirst, ours, theirs);
        if (ours.empty()) {
            std::printf("Pedivar's process %d failed: an index not in the order of a fresh build, a record "
                        "lost, or the two ways of reading gave different values (run this program with "
                        "--values to see it alone)\n",
                        p + 1);
            return 1;
        }
        mine.push_back(std::move(ours));
        if (theirs.empty())
            sqliteThere = false;
        else
            sqlite.push_back(std::move(theirs));
        char when[48];
        std::snprintf(when, sizeof when, "after the pair %d", p + 1);
        PrintLoad(when);
    }
    if (!sqliteThere)
        sqlite.clear();
    std::printf("SQLite in memory...\n");
    std::fflush(stdout);
    const std::map<std::string, double> inMemory =
        sqliteThere ? RunColumn(self, "sqlite_table_bench", {"--memory"}) : std::map<std::string, double>();
    PrintLoad("at the end");

    const std::map<std::string, double> ours = MedianOfRuns(mine), theirs = MedianOfRuns(sqlite);
    const auto valueOf = [](const std::map<std::string, double>& run, const std::string& key) {
        auto it = run.find(key);
        return it == run.end() ? 0.0 : it->second;
    };
    std::printf("\n| work | Pedivar | SQLite | ratio | goal | met | ratio in each pair of processes (spread) | SQLite "
                "in memory |\n"
                "|---|---|---|---|---|---|---|---|\n");
    int over = 0;
    for (const CFigure& f : Figures()) {
        const double value = valueOf(ours, f.key);
        const std::string against = f.against ? f.against : f.key;
        auto mem = inMemory.find("mem_" + against);
        const std::string memShown = mem == inMemory.end() ? "-" : Shown(f, mem->second);
        const double theirValue = valueOf(theirs, against);
        const bool hasSqlite = theirValue > 0;
        std::string pairs;
        std::vector<double> pairRatios;
        for (size_t i = 0; i < mine.size(); ++i) {
            char buf[32];
            if (IsMemoryFigure(f)) {
                std::snprintf(buf, sizeof buf, "%s%.0f MB", pairs.empty() ? "" : ", ", valueOf(mine[i], f.key));
            } else if (i < sqlite.size() && valueOf(sqlite[i], against) > 0) {
                pairRatios.push_back(valueOf(mine[i], f.key) / valueOf(sqlite[i], against));
                std::snprintf(buf, sizeof buf, "%s%.2fx", pairs.empty() ? "" : ", ", pairRatios.back());
            } else {
                continue;
            }
            pairs += buf;
        }
        if (pairRatios.size() > 1) {
            char buf[40];
            const auto [lo, hi] = std::minmax_element(pairRatios.begin(), pairRatios.end());
            std::snprintf(buf, sizeof buf, " (%.2f-%.2fx)", *lo, *hi);
            pairs += buf;
        }
        // The two sides of a pair met the same spells; the medians of each side alone may come
        // from different pairs.
        const double ratio = pairRatios.empty() ? (hasSqlite ? value / theirValue : 0) : Median(pairRatios);
        bool missed = false;
        bool hasGoal = f.maxMB > 0;
        if (f.maxMB > 0)
            missed = value > f.maxMB;
        else if (hasSqlite) {
            hasGoal = f.maxRatio > 0 || f.goal[0] == 'k';
            missed = f.maxRatio > 0 ? ratio > f.maxRatio : (f.goal[0] == 'k' && ratio > 1);
        }
        over += missed ? 1 : 0;
        const char* met = hasGoal || missed ? benchfigures::GoalMark(!missed) : "-";
        if (!hasSqlite) {
            std::printf("| %s | %s | - | - | %s | %s | %s | %s |\n", f.work, Shown(f, value).c_str(), f.goal, met,
                        pairs.empty() ? "-" : pairs.c_str(), memShown.c_str());
            continue;
        }
        std::printf("| %s | %s | %s | %.2fx | %s | %s | %s | %s |\n", f.work, Shown(f, value).c_str(),
                    Shown(f, theirValue).c_str(), ratio, f.goal, met, pairs.c_str(), memShown.c_str());
    }
    // Each process rebuilds by the two keys in turns: its own ratio is that of a pair as well.
    const double linked = valueOf(ours, "rebuild_linked"), plain = valueOf(ours, "rebuild_plain");
    std::string linkedPairs;
    std::vector<double> linkedRatios;
    for (const auto& run : mine) {
        char buf[24];
        const double r =
            valueOf(run, "rebuild_plain") > 0 ? valueOf(run, "rebuild_linked") / valueOf(run, "rebuild_plain") : 0;
        if (r > 0)
            linkedRatios.push_back(r);
        std::snprintf(buf, sizeof buf, "%sx%.2f", linkedPairs.empty() ? "" : ", ", r);
        linkedPairs += buf;
    }
    const double linkedRatio = Median(linkedRatios);
    const bool linkedMissed = linkedRatio > 1.3;
    over += linkedMissed ? 1 : 0;
    std::printf("| a linked sort key (parent's name) vs a plain key, rebuild one index | %.3f s vs %.3f s | - | x%.2f "
                "slower | <= x1.3 | %s | %s (Pedivar's processes) | - |\n",
                linked, plain, linkedRatio, benchfigures::GoalMark(!linkedMissed), linkedPairs.c_str());
    std::printf("\npeak memory while changing 10%%: Pedivar %.0f MB, of which %.0f MB held before the batch",
                valueOf(ours, "peak_tenth"), valueOf(ours, "held_before_tenth"));
    if (theirs.count("held_before_tenth"))
        std::printf("; SQLite %.0f MB, of which %.0f MB held before", valueOf(theirs, "peak_tenth"),
                    valueOf(theirs, "held_before_tenth"));
    if (ours.count("peak_tenth_opened"))
        std::printf("\nthe same on a file just opened (Pedivar): peak %.0f MB, %.0f MB held before (grown by %.0f MB)",
                    valueOf(ours, "peak_tenth_opened"), valueOf(ours, "held_before_opened"),
                    valueOf(ours, "peak_tenth_opened") - valueOf(ours, "held_before_opened"));
    std::printf("\n");
    if (sqlite.empty())
        std::printf("\n(no SQLite column: sqlite_table_bench was not built beside this program, or it failed)\n");
    std::printf("\nfigures taken on a machine with the load average printed above; "
                "on a shared machine they move with it\n");
    std::printf("indexes after the changes in the order of a fresh build, in every process: yes; checksum %.0f\n",
                valueOf(mine.front(), "checksum"));
    const int userMissed = CompareAsUser(self, nUserPairs);
    if (userMissed < 0)
        return 1;
    over += userMissed;
    std::printf("\n%s\n", over > 0 ? (std::to_string(over) + " goal(s) MISSED").c_str() : "every goal met");
    return 0;
}

}  // namespace

// Without arguments (or with --million, --processes N and --user-pairs N) the comparison runs as
// above, then the rows as a user meets them (CompareAsUser); --as-user runs those alone. With
// --values this program measures its own column alone and prints each figure's median as a
// "key value" line, as sqlite_table_bench does; with --user STEP PATH it runs one piece of work as
// a user meets it (RunAsUser). With --unpack only the records are made, saved once, opened and
// read, a column scanned and records looked up by name (for a profiler); with --edits only the
// records are made and, after a small batch, the 10% batches, the rollback and the rebuild are run
// once each (for a profiler). --million makes 1,000,000 records instead of 200,000.
int main(int argc, char** argv)
{
    bool unpackOnly = false, editsOnly = false, values = false, userOnly = false;
    int nProcesses = 3, nUserPairs = 5;
    for (int i = 1; i < argc; ++i) {
        unpackOnly = unpackOnly || std::strcmp(argv[i], "--unpack") == 0;
        editsOnly = editsOnly || std::strcmp(argv[i], "--edits") == 0;
        values = values || std::strcmp(argv[i], "--values") == 0;
        userOnly = userOnly || std::strcmp(argv[i], "--as-user") == 0;
        if (std::strcmp(argv[i], "--user-pairs") == 0) {
            nUserPairs = i + 1 < argc ? std::atoi(argv[++i]) : 0;
            if (nUserPairs < 1 || nUserPairs > 25) {
                std::fprintf(stderr, "--user-pairs takes a number from 1 to 25\n");
                return 2;
            }
        }
        if (std::strcmp(argv[i], "--processes") == 0) {
            nProcesses = i + 1 < argc ? std::atoi(argv[++i]) : 0;
            if (nProcesses < 1 || nProcesses > 15) {
                std::fprintf(stderr, "--processes takes a number from 1 to 15\n");
                return 2;
            }
        }
    }
    if (AskedForMillion(argc, argv))
        RecordCount() = kMillionRecords;
    for (int i = 1; i + 2 < argc; ++i)
        if (std::strcmp(argv[i], "--user") == 0)
            return RunAsUser(argv[i + 1], argv[i + 2]);
    if (userOnly) {
        const int missed = CompareAsUser(argv[0], nUserPairs);
        if (missed >= 0)
            std::printf("\n%s\n", missed > 0 ? (std::to_string(missed) + " goal(s) MISSED").c_str() : "every goal met");
        return missed < 0 ? 1 : 0;
    }
    if (!unpackOnly && !editsOnly && !values)
        return CompareInTurns(argv[0], nProcesses, nUserPairs);
    StartTurns(argc, argv);
    if (!values) {
        std::printf("Storage, %d records of the tests' record kind, 3 indexes\n", RecordCount());
        PrintLoad("at the start");
        std::fflush(stdout);
    }

    CBenchDoc doc;
    auto start = Clock::now();
    Fill(doc);
    CReg& reg = doc.Reg();
    const double made = Seconds(start);
    if (!values)
        std::printf("made %d records in one batch: %.3f s\n", RecordCount(), made);
    std::fflush(stdout);
    const char* dir = std::getenv("TMPDIR");
    CString path;
    path.Format("%s/pedivar_storage_table_%d.pdb", dir ? dir : "/tmp", static_cast<int>(getpid()));
    if (unpackOnly) {
        CRounds rounds;
        long long checksum = 0;
        const bool ok = doc.OnSaveDocument(path) && OpenAndUnpack(path, rounds, checksum);
        CFile::Remove(path);
        std::printf("open and unpack every record: %.3f s (open %.3f s; kept resident %.3f s); column scan %.3f s; "
                    "lookups by name %.3f s; checksum %lld\n",
                    Median(rounds["unpack"]), Median(rounds["open"]), Median(rounds["unpack_resident"]),
                    Median(rounds["column"]), Median(rounds["lookup"]), checksum);
        return ok ? 0 : 1;
    }

    if (editsOnly) {
        // A small batch first, as in the comparison: the first commit after the records are
        // made packs them all, which is not the work of a 10% batch.
        ChangeBatch(doc, 4, kFewEvery, nullptr);
        double commit = 0;
        const double tenth = ChangeTenthAlone(doc, &commit);
        std::printf("change 10%%: %.3f s (commit %.3f s)\n", tenth, commit);
        start = Clock::now();
        ChangeBatch(doc, 2, kTenthEvery, nullptr, true);
        const double rolledBack = Seconds(start);
        ChangeBatch(doc, 3, kFewEvery, nullptr);
        std::printf("change 10%% and roll it back: %.3f s, then change 0.2%%: %.3f s\n", rolledBack,
                    Seconds(start) - rolledBack);
        std::vector<CRegIndex*> all = AllIndexes(reg);
        start = Clock::now();
        reg.BuildIndexesWithTempFiles(all, nullptr, nullptr, FALSE);
        std::printf("rebuild the three indexes: %.3f s\n", Seconds(start));
        return OrdersAreFresh(reg) ? 0 : 1;
    }

    CRounds rounds;
    long long checksum = 0;
    const bool ok = MeasurePedivar(doc, path, rounds, checksum);
    CFile::Remove(path);
    if (!ok)
        return 1;
    std::printf("make %.6f\nchecksum %lld\n", made, checksum);
    for (auto& [key, times] : rounds)
        std::printf("%s %.6f\n", key.c_str(), Median(times));
    return 0;
}

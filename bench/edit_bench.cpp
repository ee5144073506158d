// Change batches on a register of 200,000 records of the tests' record kind with three
// indexes: adding them all in one batch, changing 10% of them, rolling such a change back,
// and rebuilding all indexes; also a small batch whose indexes are updated record by record.
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include "bench/BenchDoc.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {
// The loops below use 0 to kRecords - 1 both as counter and as entry number, so records must be
// numbered from 0 in the order they are added.
constexpr int kRecords = 200000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs while the register is still empty, so the batches that follow bear the cost of keeping the
// index up to date. The index is handed over by pointer and read back later with GetIndex, so it
// is not deleted here.
void AddIndex(CReg& reg, const char* name, EField field, BOOL bAscending)
{
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = name;
    pIndex->m_strTitle = name;
    pIndex->m_nSortKind = sortkind_deferred;
    pIndex->m_matchData.m_nMode = 1;
    pIndex->m_bTagCachesEnabled = TRUE;
    CFieldCompareData* pKey = reg.NewFieldCompareData(field, 1);
    pKey->SetAscending(bAscending);
    pIndex->m_compareData.AddKey(pKey);
    reg.AddIndex(pIndex);
}

CString NameOf(int i, int round)
{
    CString name;
    name.Format("%s of line %d #%d.%d", BenchGivenName(i * 7 + round), (i * 31) % 997, i, round);
    return name;
}

// Changes the name and date of every nEvery-th record in the caller's batch.
void ChangeTenth(CReg& reg, int round, int nEvery)
{
    // The round shifts the starting record, so the rounds touch different records: round 1 with
    // step 10 takes 1, 11, 21 and so on (20,000 records), round 3 with step 500 takes 3, 503 and
    // so on (400).
    for (int n = round % nEvery; n < kRecords; n += nEvery) {
        CEnt* e = reg.BeginEditEnt(n);
        e->SetTextFieldVal(TK_NAME, NameOf(n, round));
        // Days stop at 28, so the date is valid in every month. Month and day come out as they
        // were when the record was added; only the year can move, for n = 11 in round 1 from 2001
        // to 1992.
        e->SetDateFieldVal(TK_DATE, 1980 + (n + round) % 40, 1 + n % 12, 1 + n % 28);
        reg.StoreEditedEnt(e);
    }
}

// Compares entry counts only; the order within an index is not looked at.
BOOL Sorted(CReg& reg)
{
    // Every index lists every record once.
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        if (reg.GetIndex(i)->GetCount() != reg.GetEntCount())
            return FALSE;
    return TRUE;
}
}  // namespace

int main()
{
    CRegDoc doc;
    auto* pReg = new CReg;
    pReg->Init(&doc, &GetTestKindConfig());
    CReg& reg = *pReg;
    AddIndex(reg, "byname", TK_NAME, TRUE);
    AddIndex(reg, "bydate", TK_DATE, FALSE);
    AddIndex(reg, "bycount", TK_COUNT, TRUE);
    std::printf("%d records, 3 indexes, resident limit %d\n", kRecords, reg.GetResidentLimit());

    auto start = std::chrono::steady_clock::now();
    CRegDocBatch adding(&doc, changes_bulk);
    for (int i = 0; i < kRecords; ++i) {
        CEnt* e = reg.NewEnt();
        e->SetTextFieldVal(TK_NAME, NameOf(i, 0));
        e->SetDateFieldVal(TK_DATE, 1990 + i % 35, 1 + i % 12, 1 + i % 28);
        // The largest product, 199999 * 7919, is about 1.58 billion and still fits an int. As 7919
        // shares no factor with 100000, each count from 0 to 99999 occurs exactly twice, which
        // gives the index equal keys.
        e->SetIntFieldVal(TK_COUNT, (i * 7919) % 100000);
        // A parent must already exist: i / 2 is below i, so records 4 and 5 link to record 2.
        // Records 0 and 1 get none.
        if (i >= 2)
            e->SetRefFieldVal(TK_PARENT, i / 2);
        reg.AddNewEnt(e);
    }
    adding.Commit();
    std::printf("add %d records in one batch: %.3f s\n", kRecords, Seconds(start));

    start = std::chrono::steady_clock::now();
    CRegDocBatch changing(&doc);
    ChangeTenth(reg, 1, 10);
    // Taken before Commit, so the commit's share is the total less this.
    const double stored = Seconds(start);
    changing.Commit();
    std::printf("change 10%% (%d records) in one batch: %.3f s (storing %.3f s, commit %.3f s)\n", kRecords / 10,
                Seconds(start), stored, Seconds(start) - stored);

    start = std::chrono::steady_clock::now();
    CRegDocBatch undone(&doc);
    ChangeTenth(reg, 2, 10);
    // A second clock, because start also covers the storing that precedes the rollback.
    const auto rollbackStart = std::chrono::steady_clock::now();
    undone.Rollback();
    std::printf("roll back a change of 10%%: %.3f s (storing %.3f s, rollback %.3f s)\n", Seconds(start),
                Seconds(start) - Seconds(rollbackStart), Seconds(rollbackStart));

    start = std::chrono::steady_clock::now();
    CRegDocBatch few(&doc);
    ChangeTenth(reg, 3, 500);
    few.Commit();
    std::printf("change 0.2%% (%d records), indexes updated record by record: %.3f s\n", kRecords / 500,
                Seconds(start));

    std::vector<CRegIndex*> all;
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        all.push_back(reg.GetIndex(i));
    start = std::chrono::steady_clock::now();
    reg.BuildIndexesWithTempFiles(all, nullptr, nullptr, FALSE);
    std::printf("rebuild all 3 indexes: %.3f s\n", Seconds(start));
    // The exit code tells a calling script whether the index counts still match after all the
    // batches and the rebuild.
    return Sorted(reg) ? 0 : 1;
}

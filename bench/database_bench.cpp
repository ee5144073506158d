// Saving and opening a database of 200,000 records of the tests' record kind with three
// indexes: the time of each and the file's size per record.
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/FieldVal.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include "bench/BenchDoc.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kRecords = 200000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Takes the entries in the order the caller gives and does no sorting, so building an index costs
// little beyond the copy. The field value made here serves only to supply the compare data for its
// field, and is freed on return.
void AddIndex(CReg& reg, const char* name, EField field, std::vector<int> order)
{
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = name;
    pIndex->m_strTitle = name;
    std::unique_ptr<CFieldVal> sample(GetTestKindConfig().NewFieldVal(field));
    pIndex->m_compareData.AddKey(sample->NewCompareData(field, &reg, 0));
    for (int n : order)
        pIndex->m_entries.Add(n);
    reg.AddIndex(pIndex);
}
}  // namespace

int main()
{
    CBenchDoc doc;
    CReg& reg = *doc.GetReg(0);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRecords; ++i) {
        CEnt* e = reg.NewEnt();
        CString name;
        name = BenchRecordName(i);
        e->SetTextFieldVal(TK_NAME, name);
        // One record in ten carries notes, 20,000 in all, which counts towards the bytes per
        // record printed at the end.
        if (i % 10 == 0)
            e->SetTextFieldVal(TK_NOTES, "Good temperament, shown twice");
        e->SetBOOLFieldVal(TK_FLAG, i % 2);
        // Days stop at 28 so that the date exists in every month, February included. Record 40
        // gets year 1995, month 5, day 13.
        e->SetDateFieldVal(TK_DATE, 1990 + i % 35, 1 + i % 12, 1 + i % 28);
        e->SetTimeOfDayFieldVal(TK_TIME, i % 1440);
        e->SetCurrencyFieldVal(TK_AMOUNT, static_cast<DWORD>(1500 + i % 5000), 1);
        e->SetIntFieldVal(TK_COUNT, i % 9);
        // Records 0 and 1 have no parent. For the others i / 2 is below i, so the reference always
        // names a record already added: 2 and 3 both point to 1.
        if (i >= 2)
            e->SetRefFieldVal(TK_PARENT, i / 2);
        reg.AddNewEnt(e);
        // Trimming after every thousandth record keeps the build from holding all the records
        // resident at once.
        if (i % 1000 == 999)
            reg.TrimResidentEnts(FALSE);
    }
    std::printf("built %d records: %.2f s\n", kRecords, Seconds(start));

    std::vector<int> order(kRecords);
    std::iota(order.begin(), order.end(), 0);
    AddIndex(reg, "byentry", TK_COUNT, order);
    std::reverse(order.begin(), order.end());
    AddIndex(reg, "byname", TK_NAME, order);
    // The partition is stable, so each half keeps the descending order: 199998 down to 0, then
    // 199999 down to 1. Even records come first, which are those with the flag at 0.
    std::stable_partition(order.begin(), order.end(), [](int n) { return n % 2 == 0; });
    AddIndex(reg, "bysex", TK_FLAG, order);

    const char* dir = std::getenv("TMPDIR");
    CString path;
    // The process number keeps two benches running at the same time from writing to the same file.
    path.Format("%s/pedivar_bench_%d.pdb", dir ? dir : "/tmp", static_cast<int>(getpid()));

    start = std::chrono::steady_clock::now();
    if (!doc.OnSaveDocument(path))
        return 1;
    const double save = Seconds(start);
    CFileStatus status;
    CFile::GetStatus(path, status);
    const double size = static_cast<double>(status.m_size);

    // A second document is opened from the file, so the reads below cannot be served by the
    // records built above.
    CBenchDoc back;
    start = std::chrono::steady_clock::now();
    if (!back.OnOpenDocument(path))
        return 1;
    const double open = Seconds(start);

    start = std::chrono::steady_clock::now();
    // Printing the sum makes the reads count for something. With i % 9 in each record it should be
    // 799993: 22,222 full cycles of 36, plus 0 and 1 from the last two records.
    long long total = 0;
    CReg& backReg = *back.GetReg(0);
    // Opening is timed apart from this loop, which fetches each record by its number, 0 to
    // kRecords - 1, and trims as the build did.
    for (int i = 0; i < kRecords; ++i) {
        total += backReg.GetEnt(i)->GetIntFieldVal(TK_COUNT);
        if (i % 1000 == 999)
            backReg.TrimResidentEnts(FALSE);
    }
    const double unpack = Seconds(start);

    std::printf("save: %.3f s\n", save);
    std::printf("open: %.3f s\n", open);
    std::printf("unpack every record after opening: %.3f s (checksum %lld)\n", unpack, total);
    std::printf("file: %.0f bytes, %.1f bytes per record\n", size, size / kRecords);
    CFile::Remove(path);
    // The exit code checks only the number of records read back, not the checksum or the times.
    return back.GetReg(0)->GetEntCount() == kRecords ? 0 : 1;
}

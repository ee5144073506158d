// Times packing, unpacking and comparing one million records of a test kind that has one
// field of each value kind: flag, text, date, time of day, currency amount, link and count.
#include "foundation/ByteBuffer.h"
#include "foundation/CharTables.h"

#include "database/Ent.h"
#include "database/EntCompareData.h"
#include "database/EntConfig.h"
#include "fields/FieldValKinds.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int kRecords = 1000000;
constexpr int kPool = 4096;  // distinct record objects, reused round the million

const EField kFlag = static_cast<EField>(383);
const EField kText = static_cast<EField>(2);
const EField kDate = static_cast<EField>(378);
const EField kTime = static_cast<EField>(437);
const EField kMoney = static_cast<EField>(388);
const EField kLink = static_cast<EField>(24);
const EField kCount = static_cast<EField>(393);
}  // namespace

int main()
{
    CEntConfig cfg;
    cfg.m_kindCodeByte = 0x41;
    cfg.m_wKindAttributes = MAKEWORD(2, 1);
    cfg.AddBOOLField(kFlag, 0, "Flag\nFlag\nFlag\nflag\n4", "", "", 0, 0, 0);
    cfg.AddTextField(kText, 0, "Text\nText\nText\ntext\n20", nullptr);
    cfg.AddDateField(kDate, 0, "Date\nDate\nDate\ndate\n10");
    cfg.AddTimeField(kTime, 0, "Time\nTime\nTime\ntime\n5");
    cfg.AddCurrencyField(kMoney, 0, "Money\nMoney\nMoney\nmoney\n8");
    cfg.AddRefField(kLink, 0, "Link\nLink\nLink\nlink\n8", 0, static_cast<ERef>(4), "", 0, 0, 0);
    cfg.AddCountField(kCount, 0, "Count\nCount\nCount\ncount\n6");
    cfg.BuildIndexes();

    std::mt19937 rng(1);
    const char* names[] = {"Rosie of Hazelmere", "Bramble",   "Silver Moon Cavies", "Peppercorn",
                           "Tilly-Mae",          "Hazel 2nd", "Ch\xc3\xa9rie",      "Nutmeg"};
    std::vector<std::unique_ptr<CEnt>> pool;
    for (int i = 0; i < kPool; ++i) {
        auto e = std::make_unique<CEnt>();
        e->SetConfig(&cfg);
        e->ResetFieldCache();
        if (rng() % 10)
            e->SetBOOLFieldVal(kFlag, rng() % 2);
        e->SetTextFieldVal(kText, names[rng() % 8]);
        e->SetDateFieldVal(kDate, 2000 + int(rng() % 25), 1 + int(rng() % 12), 1 + int(rng() % 28));
        if (rng() % 4)
            e->SetTimeOfDayFieldVal(kTime, int(rng() % 1440));
        e->SetCurrencyFieldVal(kMoney, DWORD(rng() % 5000), 1);
        e->SetRefFieldVal(kLink, int(rng() % ENTRY_NONE));
        e->SetIntFieldVal(kCount, int(rng() % 20000) - 10000);
        pool.push_back(std::move(e));
    }

    // Pack: each record into a small buffer, as a register packs a cluster slot, and the bytes
    // kept one after the other.
    std::vector<int> offsets(kRecords + 1);
    std::vector<BYTE> packed;
    packed.reserve(size_t(kRecords) * 48);
    CByteBuffer one;
    auto start = Clock::now();
    for (int i = 0; i < kRecords; ++i) {
        offsets[size_t(i)] = int(packed.size());
        one.Empty();
        pool[size_t(i % kPool)]->PackFields(nullptr, one);
        packed.insert(packed.end(), one.GetData(), one.GetData() + one.GetSize());
    }
    offsets[kRecords] = int(packed.size());
    const double packTime = Seconds(start);

    // Unpack: each packed record into a record of the pool.
    start = Clock::now();
    int failures = 0;
    for (int i = 0; i < kRecords; ++i) {
        const int off = offsets[size_t(i)];
        if (!pool[size_t(i % kPool)]->UnpackFields(nullptr, packed.data(), off, offsets[size_t(i) + 1] - off))
            ++failures;
    }
    const double unpackTime = Seconds(start);

    // One field without unpacking the record.
    start = Clock::now();
    long long sum = 0;
    for (int i = 0; i < kRecords; ++i) {
        const int off = offsets[size_t(i)];
        std::unique_ptr<CFieldVal> v(
            pool[0]->UnpackField(nullptr, packed.data(), off, offsets[size_t(i) + 1] - off, kCount));
        if (v && !v->IsNull())
            sum += static_cast<CIntFieldVal*>(v.get())->m_nValue;
    }
    const double oneFieldTime = Seconds(start);

    // Compare: a sort order over all seven fields, half of the keys descending.
    CEntCompareData order;
    const EField keys[] = {kFlag, kText, kDate, kTime, kMoney, kLink, kCount};
    for (int k = 0; k < 7; ++k)
        order.AddKey(new CFieldCompareData(keys[k], k % 2 == 0));
    start = Clock::now();
    long long balance = 0;
    for (int i = 0; i < kRecords; ++i)
        balance += pool[size_t(i % kPool)]->CompareFields(*pool[size_t((i * 7 + 1) % kPool)], order);
    const double compareTime = Seconds(start);

    std::printf("packed records: %d, %.1f bytes each on average\n", kRecords, double(packed.size()) / kRecords);
    std::printf("pack %d records:               %.3f s\n", kRecords, packTime);
    std::printf("unpack %d records:             %.3f s (%d failed)\n", kRecords, unpackTime, failures);
    std::printf("read one field of %d records:  %.3f s (checksum %lld)\n", kRecords, oneFieldTime, sum);
    std::printf("compare %d pairs by 7 keys:    %.3f s (balance %lld)\n", kRecords, compareTime, balance);

    // Sort keys: each kind's key cache filled with a million values and a million pairs
    // compared, as a register sorts by one field.
    for (int k = 0; k < 7; ++k) {
        if (keys[k] == kLink)
            continue;  // links sort by the linked record's field
        std::unique_ptr<CFieldCompareData> key;
        for (int i = 0; i < kPool && !key; ++i) {
            if (const CFieldVal* v = pool[size_t(i)]->PeekFieldVal(keys[k]))
                key.reset(v->NewCompareData(keys[k], nullptr, 0));
        }
        if (!key)
            continue;
        void* cache = nullptr;
        start = Clock::now();
        key->AllocSortKeys(cache, kRecords, nullptr);
        int filled = 0;
        for (int i = 0; i < kRecords; ++i) {
            const CFieldVal* v = pool[size_t(i % kPool)]->PeekFieldVal(keys[k]);
            if (v && !v->IsNull()) {
                key->FillSortKey(cache, i, *v, nullptr);
                ++filled;
            }
        }
        key->PrepareSortKeys(cache, kRecords, nullptr);
        const double fillTime = Seconds(start);
        start = Clock::now();
        long long keyBalance = 0;
        for (int i = 0; i < kRecords; ++i)
            keyBalance += key->CompareSortKeys(cache, i, int((i * 7919LL + 13) % kRecords), nullptr);
        const double keyCompareTime = Seconds(start);
        key->FreeSortKeys(cache);
        std::printf("sort keys of field %3d: fill %d in %.3f s, compare %d pairs in %.3f s (balance %lld)\n",
                    int(keys[k]), filled, fillTime, kRecords, keyCompareTime, keyBalance);
    }
    // The byte keys an index keeps of a text (folded without case, as a name index sorts).
    {
        std::string textKey;
        size_t keyBytes = 0;
        start = Clock::now();
        for (int i = 0; i < kRecords; ++i) {
            const auto* v = dynamic_cast<const CTextFieldVal*>(pool[size_t(i % kPool)]->PeekFieldVal(kText));
            if (!v)
                continue;
            textKey.clear();
            keyBytes += AppendTextSortKey(v->m_strText.GetString(), v->m_strText.GetLength(), CT_NOCASE, textKey);
        }
        std::printf("index keys of %d texts:        %.3f s (%zu bytes)\n", kRecords, Seconds(start), keyBytes);
    }
    return failures == 0 ? 0 : 1;
}

// Running balances of 100,000 accounting records with VAT in a breeding database: the first
// computation of the gross balances of "Gross by date", the computation again after one record
// in the middle changed its amount (only the rows from it on are computed; goal 50 ms), and the
// VAT report over "~VAT~ by date" (each row's balance accumulated in one buffer and formatted as
// a report prints it; goal 1 s), whose last balance must equal a plain sum in whole hundredths.
// A change in the first row is the full recomputation the one in the middle is set beside. Each
// figure is the median of five runs.
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/Currency.h"

#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"

#include "bench/BenchFigures.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {
constexpr int kRecords = 100000;
constexpr int kRuns = 5;
using benchfigures::Clock;
using benchfigures::MedianMs;
using benchfigures::Ms;

LONGLONG Hundredths(const BYTE* p)
{
    CCurrencyAmount value;
    std::memcpy(&value, p, sizeof value);
    return CurrencyAmountToHundredths(value.m_dwAmount);
}

std::vector<int> AddRecords(CPvDoc& doc)
{
    std::mt19937 rng(46);
    CReg& reg = *doc.GetReg(breg_accts);
    std::vector<int> entries;
    CRegDocBatch batch(&doc);
    for (int i = 0; i < kRecords; ++i) {
        auto* e = static_cast<CAcctEnt*>(reg.NewEnt());
        e->SetDateFieldVal(ac_date_acct, 2000 + i / 4000, 1 + (i / 300) % 12, 1 + (i / 10) % 28);
        const BOOL bIncome = rng() % 3 == 0;
        e->SetTextFieldVal(ac_str_category, bIncome ? "Misc Income" : "Misc Expense");
        const DWORD net = MakeCurrencyAmount(rng() % 500, rng() % 100, false);
        e->SetCurrencyFieldVal(bIncome ? ac_currency_incomenet : ac_currency_expensenet, net, 1);
        if (rng() % 2)
            e->SetDateFieldVal(ac_date_paid, 2000 + i / 4000, 1 + (i / 300) % 12, 1 + (i / 10) % 28);
        e->CompleteAmounts(acf_nonumber);
        entries.push_back(e->GetEntryNo());
        reg.AddNewEnt(e);
    }
    batch.Commit();
    reg.TrimResidentEnts(FALSE);
    return entries;
}
}  // namespace

// Gives the record a new net amount on its side, its date and place in the list kept.
void ChangeAmount(CPvDoc& doc, CReg& reg, int entry, int units)
{
    CRegDocBatch batch(&doc);
    auto* e = static_cast<CAcctEnt*>(reg.BeginEditEnt(entry));
    const BOOL bIncome = !e->IsExpense();
    e->SetCurrencyFieldVal(bIncome ? ac_currency_incomenet : ac_currency_expensenet,
                           MakeCurrencyAmount(DWORD(units), 56, false), 1);
    e->CompleteAmounts(acf_nonumber);
    reg.StoreEditedEnt(e);
    batch.Commit();
}

int main()
{
    PedivarRegisterResources();
    benchfigures::PrintBuild(kRuns);
    benchfigures::PrintLoadAverage("at the start");
    CMessageBoxScript script;
    CPvDoc doc;
    doc.OnNewDocument();
    doc.m_acctConfig.m_bVATEnabled = TRUE;
    CReg& reg = *doc.GetReg(breg_accts);

    auto t0 = Clock::now();
    AddRecords(doc);
    std::printf("  %d records with VAT added in one batch: %.0f ms\n", reg.GetEntCount(), Ms(t0));

    CRegIndex& gross = *reg.FindIndex("");
    t0 = Clock::now();
    const int nFirst = gross.ComputeBalancesUpTo(FALSE, kRecords - 1);
    std::printf("  gross balances, first computation: %d rows, %.1f ms\n", nFirst, Ms(t0));

    // One record changes its amount but not its date, then the balances are asked for again:
    // in the first row (every row recomputed), in the middle (only the rows from it on).
    auto afterChangeAt = [&](int row, int& nRows, double& storeMs) {
        const int entry = gross.GetEntryAt(row);
        std::vector<double> stores;
        const double ms = MedianMs(kRuns, [&](int run) {
            auto t = Clock::now();
            ChangeAmount(doc, reg, entry, 1000 + run);
            stores.push_back(Ms(t));
            t = Clock::now();
            nRows = gross.ComputeBalancesUpTo(FALSE, kRecords - 1);
            return Ms(t);
        });
        storeMs = benchfigures::Median(stores);
        return ms;
    };
    int nFull = 0, nAgain = 0;
    double storeFirst = 0, storeMiddle = 0;
    const double full = afterChangeAt(0, nFull, storeFirst);
    std::printf("  one record changed in row 0 (store %.1f ms); balances again: %d rows, %.1f ms\n", storeFirst, nFull,
                full);
    const double again = afterChangeAt(kRecords / 2, nAgain, storeMiddle);
    std::printf("  one record changed in row %d (store %.1f ms); balances again: %d rows, %.1f ms "
                "(goal <= 50 ms, no peer) %s, %.2f of the full recomputation\n",
                kRecords / 2, storeMiddle, nAgain, again, benchfigures::GoalMark(again <= 50),
                full > 0 ? again / full : 0.0);

    // The VAT report: every row's balance in one buffer, formatted as printed.
    CRegIndex& vatIndex = *reg.FindIndex("bydatevat");
    CEnt& kind = *reg.GetSampleEnt();
    BYTE balance[sizeof(CCurrencyAmount)] = {};
    size_t printed = 0;
    const double report = MedianMs(kRuns, [&](int) {
        printed = 0;
        const auto t = Clock::now();
        for (int p = 0; p < vatIndex.GetCount(); ++p) {
            if (p == 0)
                kind.ComputeFirstBalance(acctbal_vat, balance, &reg, vatIndex.GetEntryAt(p));
            else
                kind.ComputeNextBalance(acctbal_vat, balance, balance, &reg, vatIndex.GetEntryAt(p));
            printed += size_t(kind.FormatBalance(acctbal_vat, balance, &reg).GetLength());
        }
        return Ms(t);
    });

    // The same total as a plain sum of the records' VAT in whole hundredths.
    LONGLONG sum = 0;
    const double plain = MedianMs(kRuns, [&](int) {
        sum = 0;
        const auto t = Clock::now();
        std::unique_ptr<CEnt> pScratch;
        for (int p = 0; p < vatIndex.GetCount(); ++p) {
            CEnt* e = reg.PeekEnt(vatIndex.GetEntryAt(p), pScratch);
            sum += CAcctEnt::SignedAmount(*e, acctbal_vat);
        }
        return Ms(t);
    });
    const LONGLONG last = Hundredths(balance);
    std::printf("  \"%s\" report: %d rows, %.0f ms (goal <= 1000 ms, no peer) %s, %zu characters; a plain sum of "
                "the amounts %.0f ms (for scale and the check below)\n",
                vatIndex.GetTitle().GetString(), vatIndex.GetCount(), report, benchfigures::GoalMark(report <= 1000),
                printed, plain);
    std::printf("  last VAT balance %lld hundredths, plain sum %lld: %s\n", static_cast<long long>(last),
                static_cast<long long>(sum), last == sum ? "equal" : "DIFFERENT");
    benchfigures::PrintLoadAverage("at the end");
    return last == sum && nAgain < nFull && nFull == kRecords ? 0 : 1;
}

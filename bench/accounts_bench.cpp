// Running balances of 100,000 accounting records with VAT in a breeding database: the first
// computation of the gross balances of "Gross by date", the computation again after one record
// in the middle changed its amount (only the rows from it on are computed; goal 50 ms), and the
// VAT report over "~VAT~ by date" (each row's balance accumulated in one buffer and formatted as
// a report prints it; goal 1 s), whose last balance must equal a plain sum in whole hundredths.
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/Currency.h"

#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {
constexpr int kRecords = 100000;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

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

int main()
{
    PedivarRegisterResources();
    CMessageBoxScript script;
    CPvDoc doc;
    doc.OnNewDocument();
    doc.m_acctConfig.m_bVATEnabled = TRUE;
    CReg& reg = *doc.GetReg(breg_accts);

    auto t0 = Clock::now();
    AddRecords(doc);
    std::printf("accounts_bench (the test build: PV_ASSERT checks compiled in)\n");
    std::printf("  %d records with VAT added in one batch: %.0f ms\n", reg.GetEntCount(), Ms(t0));

    CRegIndex& gross = *reg.FindIndex("");
    t0 = Clock::now();
    const int nFull = gross.ComputeBalancesUpTo(FALSE, kRecords - 1);
    const double full = Ms(t0);
    std::printf("  gross balances, first computation: %d rows, %.1f ms\n", nFull, full);

    // One record in the middle of the list changes its amount but not its date.
    const int middle = gross.GetEntryAt(kRecords / 2);
    t0 = Clock::now();
    {
        CRegDocBatch batch(&doc);
        auto* e = static_cast<CAcctEnt*>(reg.BeginEditEnt(middle));
        const BOOL bIncome = !e->IsExpense();
        e->SetCurrencyFieldVal(bIncome ? ac_currency_incomenet : ac_currency_expensenet,
                               MakeCurrencyAmount(1234, 56, false), 1);
        e->CompleteAmounts(acf_nonumber);
        reg.StoreEditedEnt(e);
        batch.Commit();
    }
    const double store = Ms(t0);
    t0 = Clock::now();
    const int nAgain = gross.ComputeBalancesUpTo(FALSE, kRecords - 1);
    const double again = Ms(t0);
    std::printf("  one record changed in row %d (store %.1f ms); balances again: %d rows, %.1f ms "
                "(goal <= 50 ms), %.2f of the first computation\n",
                gross.FindEnt(middle), store, nAgain, again, full > 0 ? again / full : 0.0);

    // The VAT report: every row's balance in one buffer, formatted as printed.
    CRegIndex& vatIndex = *reg.FindIndex("bydatevat");
    CEnt& kind = *reg.GetSampleEnt();
    BYTE balance[sizeof(CCurrencyAmount)] = {};
    size_t printed = 0;
    t0 = Clock::now();
    for (int p = 0; p < vatIndex.GetCount(); ++p) {
        if (p == 0)
            kind.ComputeFirstBalance(acctbal_vat, balance, &reg, vatIndex.GetEntryAt(p));
        else
            kind.ComputeNextBalance(acctbal_vat, balance, balance, &reg, vatIndex.GetEntryAt(p));
        printed += size_t(kind.FormatBalance(acctbal_vat, balance, &reg).GetLength());
    }
    const double report = Ms(t0);

    // The same total as a plain sum of the records' VAT in whole hundredths.
    t0 = Clock::now();
    LONGLONG sum = 0;
    std::unique_ptr<CEnt> pScratch;
    for (int p = 0; p < vatIndex.GetCount(); ++p) {
        CEnt* e = reg.PeekEnt(vatIndex.GetEntryAt(p), pScratch);
        sum += CAcctEnt::SignedAmount(*e, acctbal_vat);
    }
    const double plain = Ms(t0);
    const LONGLONG last = Hundredths(balance);
    std::printf("  \"%s\" report: %d rows, %.0f ms (goal <= 1000 ms), %zu characters; plain sum %.0f ms, "
                "ratio %.2f\n",
                vatIndex.GetTitle().GetString(), vatIndex.GetCount(), report, printed, plain,
                plain > 0 ? report / plain : 0.0);
    std::printf("  last VAT balance %lld hundredths, plain sum %lld: %s\n", static_cast<long long>(last),
                static_cast<long long>(sum), last == sum ? "equal" : "DIFFERENT");
    return last == sum && nAgain < nFull ? 0 : 1;
}

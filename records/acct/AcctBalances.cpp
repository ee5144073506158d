// Running balances of accounting records: per row of a list the income minus the expense
// amounts of that row and every row above it, gross, net or VAT. Sums are whole hundredths.
#include "foundation/CurrencyText.h"
#include "foundation/Terms.h"

#include "registers/Reg.h"

#include "records/acct/AcctEnt.h"

#include <cstring>
#include <memory>

namespace {
struct SBalanceFields {
    EField income, expense;
    const char* title;
    const char* key;
};
// BalanceFields uses the balance type as the index into this table, so the rows must stay in the
// order of the acctbal_ values, from acctbal_gross to acctbal_vat.
const SBalanceFields s_balances[] = {
    {ac_currency_incomegross, ac_currency_expensegross, "~Gross~ ~Balance~", "GrossBalance"},
    {ac_currency_incomenet, ac_currency_expensenet, "~Net~ ~Balance~", "NetBalance"},
    {ac_currency_incomevat, ac_currency_expensevat, "~VAT~ ~Balance~", "VATBalance"},
};
// Null for a type outside gross to VAT. The callers turn that into a zero amount, an empty text or
// a width of 0, so an unknown type never indexes the table.
const SBalanceFields* BalanceFields(int nType)
{
    return nType >= acctbal_gross && nType <= acctbal_vat ? &s_balances[nType] : nullptr;
}

// An empty or absent amount counts as 0, so a record with only an expense still gives a
// difference.
LONGLONG Hundredths(CEnt& ent, EField field)
{
    if (ent.IsFieldEmpty(field))
        return 0;
    DWORD amount = 0, present = 0;
    ent.GetCurrencyFieldVal(field, amount, present);
    return present ? CurrencyAmountToHundredths(amount) : 0;
}

// The entry's amount, read without keeping the record resident.
LONGLONG EntryAmount(int nType, CReg* pReg, int nEntry)
{
    if (!pReg)
        return 0;
    // Declared outside the call so that an entry handed over in it lives until the amount has been
    // read.
    std::unique_ptr<CEnt> pScratch;
    CEnt* pEnt = pReg->PeekEnt(nEntry, pScratch);
    return pEnt ? CAcctEnt::SignedAmount(*pEnt, nType) : 0;
}

// The balance arrives as raw bytes with no promise of alignment, so it is copied out and not read
// through a cast pointer; Write does the same the other way.
CCurrencyAmount Read(const BYTE* p)
{
    CCurrencyAmount value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

void Write(BYTE* p, LONGLONG hundredths)
{
    const CCurrencyAmount value(CurrencyAmountFromHundredths(hundredths), 1);
    std::memcpy(p, &value, sizeof value);
}
}  // namespace

LONGLONG CAcctEnt::SignedAmount(CEnt& ent, int nType)
{
    const SBalanceFields* f = BalanceFields(nType);
    return f ? Hundredths(ent, f->income) - Hundredths(ent, f->expense) : 0;
}

void CAcctEnt::ComputeFirstBalance(int nType, BYTE* pBalance, CReg* pReg, int nEntry)
{
    Write(pBalance, EntryAmount(nType, pReg, nEntry));
}

// Builds only on the balance of the row above, so rows must be computed from the top down,
// starting with ComputeFirstBalance. With 50.00 income and 20.00 expense the first row holds 5000
// - 2000 = 3000 hundredths; a next row with only 45.00 expense gives 3000 - 4500 = -1500.
void CAcctEnt::ComputeNextBalance(int nType, const BYTE* pPrevious, BYTE* pBalance, CReg* pReg, int nEntry)
{
    const CCurrencyAmount previous = Read(pPrevious);
    const LONGLONG before = previous.IsSet() ? CurrencyAmountToHundredths(previous.m_dwAmount) : 0;
    Write(pBalance, before + EntryAmount(nType, pReg, nEntry));
}

CString CAcctEnt::GetBalanceTitle(int nType) const
{
    const SBalanceFields* f = BalanceFields(nType);
    return f ? ExpandTerms(f->title) : CString();
}

CString CAcctEnt::GetBalanceKey(int nType) const
{
    const SBalanceFields* f = BalanceFields(nType);
    return f ? CString(f->key) : CString();
}

int CAcctEnt::GetBalanceColumnWidth(int nType) const
{
    return BalanceFields(nType) ? 8 : 0;
}

CString CAcctEnt::FormatBalance(int nType, const BYTE* pBalance, CReg*) const
{
    if (!BalanceFields(nType) || !pBalance)
        return CString();
    return FormatCurrencyAmount(Read(pBalance), currencyList);
}

CString CAcctEnt::GetBalanceCellText(int nType, const BYTE* pBalance, CString& colourName) const
{
    colourName.Empty();
    if (!BalanceFields(nType) || !pBalance)
        return CString();
    return BalanceCellText(Read(pBalance), &colourName);
}

CString BalanceCellText(const CCurrencyAmount& value, CString* pColourName)
{
    const CCurrencySettings& settings = GetCurrencySettings();
    // A zero amount that carries a negative sign takes the positive pattern, as does a value that
    // is not set.
    const bool negative =
        value.IsSet() && IsNegativeCurrencyAmount(value.m_dwAmount) && CurrencyMagnitude(value.m_dwAmount) != 0;
    const CString& pattern = negative ? settings.m_strNegative[currencyList] : settings.m_strPositive[currencyList];
    if (pColourName) {
        // The text after the first '#' of the pattern is the colour's name; without a '#' the name
        // is empty.
        const int hash = pattern.Find('#');
        *pColourName = hash >= 0 ? pattern.Mid(hash + 1) : CString();
        pColourName->Trim();
    }
    // The sign has already chosen the pattern, so it is passed for both cases.
    return FormatCurrencyAmount(value, pattern, pattern);
}

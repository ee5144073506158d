// Money amounts in the packed 32-bit form kept in records and files:
// bit 31 the sign, bits 24-30 the hundredths, bits 0-23 the whole units.
#pragma once

#include "platform/base/Types.h"

constexpr DWORD CURRENCY_SIGN_BIT = 0x80000000u;
constexpr DWORD CURRENCY_MAX_UNITS = 9999999u;  // the most an amount made from a number holds

inline DWORD CurrencyUnits(DWORD amount)
{
    return amount & 0x00FFFFFFu;
}
inline DWORD CurrencyHundredths(DWORD amount)
{
    return (amount >> 24) & 0x7Fu;
}
inline bool IsNegativeCurrencyAmount(DWORD amount)
{
    return (amount & CURRENCY_SIGN_BIT) != 0;
}
inline DWORD MakeCurrencyAmount(DWORD units, DWORD hundredths, bool negative)
{
    return (negative ? CURRENCY_SIGN_BIT : 0u) | ((hundredths & 0x7Fu) << 24) | (units & 0x00FFFFFFu);
}

// The magnitude in hundredths. Older data may hold 100 hundredths in the hundredths field:
// that counts as one more unit everywhere an amount is read.
inline ULONGLONG CurrencyMagnitude(DWORD amount)
{
    return ULONGLONG(CurrencyUnits(amount)) * 100u + CurrencyHundredths(amount);
}

// -1 when a sorts before b, 0 when they are the same amount, 1 otherwise.
int CompareCurrencyAmounts(DWORD a, DWORD b);

double CurrencyAmountToDouble(DWORD amount);

// Rounds to whole hundredths (carrying 100 hundredths into the units). Beyond 9,999,999 units
// the amount is limited; use CurrencyAmountFromDoubleChecked wherever a user enters an amount.
DWORD CurrencyAmountFromDouble(double value);

// As above, but an amount that does not fit (or a value that is no number) is refused.
bool CurrencyAmountFromDoubleChecked(double value, DWORD& amount);

// The amount in signed hundredths, and back. Sums and differences are formed in whole
// hundredths, so that no amount picks up a rounding error on the way; a result beyond
// 9,999,999 units is limited to the most units, its hundredths kept, and zero is never signed.
LONGLONG CurrencyAmountToHundredths(DWORD amount);
DWORD CurrencyAmountFromHundredths(LONGLONG hundredths);

void AddToCurrencyAmount(DWORD& amount, DWORD b);
DWORD AddCurrencyAmounts(DWORD a, DWORD b);
DWORD SubtractCurrencyAmounts(DWORD a, DWORD b);

// A currency value of a record or a setting: the packed amount and whether one is present.
struct CCurrencyAmount {
    DWORD m_dwAmount = 0;
    DWORD m_dwPresent = 0;  // 0: no amount

    CCurrencyAmount() = default;
    CCurrencyAmount(DWORD amount, DWORD present) : m_dwAmount(amount), m_dwPresent(present) {}
    bool IsSet() const { return m_dwPresent != 0; }
    bool operator==(const CCurrencyAmount&) const = default;
};

#include "foundation/Currency.h"

#include <cmath>

namespace {

constexpr ULONGLONG kMaxMagnitude = ULONGLONG(CURRENCY_MAX_UNITS) * 100u + 99u;

DWORD FromMagnitude(ULONGLONG hundredths, bool negative)
{
    if (hundredths == 0)
        return 0;  // never a signed zero
    return MakeCurrencyAmount(DWORD(hundredths / 100u), DWORD(hundredths % 100u), negative);
}

// Splits a finite value into its sign and its magnitude rounded to hundredths. Returns false
// when the magnitude is beyond what the packed form holds; units and fraction are then
// those of the limit the caller may fall back to.
bool RoundToHundredths(double value, bool& negative, ULONGLONG& magnitude, ULONGLONG& fraction)
{
    negative = value < 0;
    double m = std::fabs(value);
    fraction = 0;
    magnitude = 0;
    if (m <= 0.005)
        return true;
    if (m >= 1e12) {  // far beyond the limit; keeps the conversions below in range
        magnitude = kMaxMagnitude + 1;
        return false;
    }
    double units = std::floor(m);
    fraction = ULONGLONG((m - units + 0.005) * 100.0);  // 0 to 100
    if (fraction > 100)
        fraction = 100;
    magnitude = ULONGLONG(units) * 100u + fraction;  // 100 hundredths carry into the units
    return magnitude <= kMaxMagnitude;
}

}  // namespace

int CompareCurrencyAmounts(DWORD a, DWORD b)
{
    if (a == b)
        return 0;
    bool negA = IsNegativeCurrencyAmount(a), negB = IsNegativeCurrencyAmount(b);
    if (negA != negB)
        return negA ? -1 : 1;
    ULONGLONG ma = CurrencyMagnitude(a), mb = CurrencyMagnitude(b);
    if (ma == mb)
        return 0;
    bool less = ma < mb;
    if (negA)
        less = !less;
    return less ? -1 : 1;
}

double CurrencyAmountToDouble(DWORD amount)
{
    double v = double(CurrencyUnits(amount)) + double(CurrencyHundredths(amount)) / 100.0;
    return IsNegativeCurrencyAmount(amount) ? -v : v;
}

DWORD CurrencyAmountFromDouble(double value)
{
    if (std::isnan(value))
        return 0;
    bool negative;
    ULONGLONG magnitude, fraction;
    if (!RoundToHundredths(value, negative, magnitude, fraction)) {
        // Limited to the most units; the hundredths stay what the number had.
        magnitude = ULONGLONG(CURRENCY_MAX_UNITS) * 100u + (fraction > 99 ? 99 : fraction);
    }
    return FromMagnitude(magnitude, negative);
}

bool CurrencyAmountFromDoubleChecked(double value, DWORD& amount)
{
    if (!std::isfinite(value))
        return false;
    bool negative;
    ULONGLONG magnitude, fraction;
    if (!RoundToHundredths(value, negative, magnitude, fraction))
        return false;
    amount = FromMagnitude(magnitude, negative);
    return true;
}

void AddToCurrencyAmount(DWORD& amount, DWORD b)
{
    amount = AddCurrencyAmounts(amount, b);
}

LONGLONG CurrencyAmountToHundredths(DWORD amount)
{
    const auto m = LONGLONG(CurrencyMagnitude(amount));
    return IsNegativeCurrencyAmount(amount) ? -m : m;
}

DWORD CurrencyAmountFromHundredths(LONGLONG hundredths)
{
    const bool negative = hundredths < 0;
    // Magnitudes of packed amounts are far below the range, so negating cannot overflow.
    ULONGLONG m = ULONGLONG(negative ? -hundredths : hundredths);
    if (m > kMaxMagnitude)
        m = ULONGLONG(CURRENCY_MAX_UNITS) * 100u + m % 100u;
    return FromMagnitude(m, negative);
}

DWORD AddCurrencyAmounts(DWORD a, DWORD b)
{
    return CurrencyAmountFromHundredths(CurrencyAmountToHundredths(a) + CurrencyAmountToHundredths(b));
}

DWORD SubtractCurrencyAmounts(DWORD a, DWORD b)
{
    return CurrencyAmountFromHundredths(CurrencyAmountToHundredths(a) - CurrencyAmountToHundredths(b));
}

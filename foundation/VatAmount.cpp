#include "foundation/VatAmount.h"

#include "foundation/Currency.h"
#include "foundation/Decimal.h"

DWORD ComputeVATOnAmount(DWORD net, const CDecimal& rate)
{
    using u128 = unsigned __int128;
    int places = rate.GetPlaces();
    if (places < 0 || places > CDecimal::MAX_PLACES)
        places = CDecimal::MAX_PLACES;
    u128 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10u;
    // The rate in units of its last place; the net in hundredths.
    const u128 r = u128(rate.GetWhole()) * scale + rate.GetFraction();
    const u128 m = CurrencyMagnitude(net);
    // m * r / (100 * scale), rounded half up.
    const u128 d = 100u * scale;
    u128 vat = (m * r * 2u + d) / (2u * d);
    const u128 limit = u128(CURRENCY_MAX_UNITS) * 100u + 99u;
    if (vat > limit)
        vat = limit;
    const bool negative = IsNegativeCurrencyAmount(net) != (rate.IsNegative() != FALSE);
    const auto h = LONGLONG(vat);
    return CurrencyAmountFromHundredths(negative ? -h : h);
}

// The VAT on a money amount at a percentage rate, worked in whole hundredths: the records'
// automatic VAT and every creator of accounting records use it, so an amount never depends
// on how a binary fraction happened to round.
#pragma once

#include "platform/base/Types.h"

class CDecimal;

// |net| x rate / 100 rounded half up to the hundredth, with the sign of the net (turned by a
// negative rate); limited as sums are (Currency.h) and never a signed zero. 10.00 at 17.5
// gives 1.75, 2.47 at 20 gives 0.49, 1.25 at 10 gives 0.13.
DWORD ComputeVATOnAmount(DWORD net, const CDecimal& rate);

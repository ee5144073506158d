// The litter: the animals with the same father, mother and date of birth. There is no litter
// record; its index is made for the window that lists it and dropped with that window.
#pragma once

#include "foundation/DateYMD.h"

class CReg;
class CRegIndex;

// A new index "s-a-littermates" of the animal register (the caller owns it until it adds it to
// the register): the litter's animals in the default index's order, with its columns less those
// that are the same for every litter mate or of no use there. The base index it is filled from
// is "s-a-all-bymother". Null when the father or the mother is none or the date is not complete.
CRegIndex* CreateLitterMatesIndex(CReg& animals, CRegIndex*& pBaseIndex, int nFather, int nMother,
                                  const CDateYMD& born);

// Creation of the kinds' keys and conditions by their stored class numbers.
#include "fields/FieldCriteria.h"
#include "fields/FieldValKinds.h"

// Turns a stored class number into a new, default-constructed sort key or condition through two
// parallel switches that share no state. The caller owns the result.
CFieldCompareData* NewFieldCompareDataOfClass(int nClass)
{
    switch (nClass) {
    case fcc_text:
        return new CTextFieldCompareData;
    case fcc_bool:
        return new CBOOLFieldCompareData;
    case fcc_currency:
        return new CCurrencyFieldCompareData;
    case fcc_date:
        return new CDateFieldCompareData;
    case fcc_timeofday:
        return new CTimeOfDayFieldCompareData;
    case fcc_int:
        return new CIntFieldCompareData;
    case fcc_ref:
        return new CRefFieldCompareData;
    case fcc_dynref:
        return new CDynRefFieldCompareData;
    // Class number 0 (fcc_none) ends here just as an unknown 9 does, so a caller that accepts
    // empty pointers must tell the two apart itself.
    default:
        return nullptr;
    }
}

// Uses the same numbering as the sort keys: 5 gives a date condition here and a date key there, so
// a new kind needs its case in both switches.
CFieldMatchData* NewFieldMatchDataOfClass(int nClass)
{
    switch (nClass) {
    case fcc_text:
        return new CTextFieldMatchData;
    case fcc_bool:
        return new CBOOLFieldMatchData;
    case fcc_currency:
        return new CCurrencyFieldMatchData;
    case fcc_date:
        return new CDateFieldMatchData;
    case fcc_timeofday:
        return new CTimeOfDayFieldMatchData;
    case fcc_int:
        return new CIntFieldMatchData;
    case fcc_ref:
        return new CRefFieldMatchData;
    case fcc_dynref:
        return new CDynRefFieldMatchData;
    default:
        return nullptr;
    }
}

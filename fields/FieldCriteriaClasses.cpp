// Creation of the kinds' keys and conditions by their stored class numbers.
#include "fields/FieldCriteria.h"

CFieldCompareData* NewFieldCompareDataOfClass(int nClass)
{
    switch (nClass) {
    default:
        return nullptr;
    }
}

CFieldMatchData* NewFieldMatchDataOfClass(int nClass)
{
    switch (nClass) {
    default:
        return nullptr;
    }
}

/*
 * Reduces the sex and the entire flag to a number from 0 to 3 that picks the caller's text or the
 * built-in one.
 */
#include "records/animal/SexAndStatus.h"

#include "database/FieldIds.h"

#include "records/animal/AnimalEnt.h"

CString FormatSexAndStatus(CAnimalEnt& animal, const CStringArray& params)
{
    const int sex = animal.GetSex();
    if (sex == sex_unknown)
        return CString();
    const bool entire = animal.IsFieldEmpty(a_flag_entire) || animal.GetBOOLFieldVal(a_flag_entire);
    static const char* const kDefaults[] = {"M", "MN", "F", "FN"};
    // A female that is not entire gives 2 + 1 = 3; with only two parameters that falls back to
    // "FN".
    const int which = (sex == sex_male ? 0 : 2) + (entire ? 0 : 1);
    return which < params.GetSize() ? params[which] : CString(kDefaults[which]);
}

// The user-defined fields every record kind has, in the order the kinds list them: the five
// texts, then the user dates, flags, amounts and counts (fields 378 to 397).
#pragma once

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "database/RegIndexColItem.h"

inline constexpr int kUserDefinedFields[] = {g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5, 378, 379, 380, 381,
                                             382,      383,      384,      385,      386,      387, 388, 389, 390,
                                             391,      392,      393,      394,      395,      396, 397, 0};

// The columns of a kind's "User defined fields" index.
inline CRegIndexColItemArray UserDefinedFieldColumns()
{
    return CRegIndexColItemArray(kUserDefinedFields);
}

// The user fields the stored layout that brought them gave a kind of value, in their stored order:
// the flags, dates, amounts and counts 1 to 5 and the texts 4 and 5 (texts 1 to 3 are older);
// none for times of day and links. Appended to the kind's own fields of an older layout.
inline void AddUserFieldsOfKind(EPackedValueKind kind, CFieldArray& fields)
{
    static_assert(g_str_u5 == g_str_u4 + 1 && g_flag_u5 == g_flag_u1 + 4 && g_date_u5 == g_date_u1 + 4 &&
                      g_currency_u5 == g_currency_u1 + 4 && g_int_u5 == g_int_u1 + 4,
                  "each kind's user fields are a run of ids");
    int first = 0, last = -1;
    switch (kind) {
    case pk_bool:
        first = g_flag_u1, last = g_flag_u5;
        break;
    case pk_text:
        first = g_str_u4, last = g_str_u5;
        break;
    case pk_date:
        first = g_date_u1, last = g_date_u5;
        break;
    case pk_currency:
        first = g_currency_u1, last = g_currency_u5;
        break;
    case pk_int:
        first = g_int_u1, last = g_int_u5;
        break;
    default:
        break;
    }
    for (int f = first; f <= last; ++f)
        fields.Add(static_cast<EField>(f));
}

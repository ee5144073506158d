// The user-defined fields every record kind has, in the order the kinds list them: the five
// texts, then the user dates, flags, amounts and counts (fields 378 to 397).
#pragma once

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

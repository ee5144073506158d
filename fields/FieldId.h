// The field id type as the value kinds see it. The ids themselves, with their keys and help
// texts, are listed with the record schema (database/FieldIds.h); the values only carry them.
#pragma once

enum EField : int;

// Ids run from 0 to 480; every per-field table has this many entries.
constexpr int FIELD_ID_COUNT = 481;
// The id that ends a list of ids, and the id of no field.
constexpr EField FIELD_NONE = static_cast<EField>(0);

inline bool IsFieldIdInRange(int field)
{
    return field >= 0 && field < FIELD_ID_COUNT;
}

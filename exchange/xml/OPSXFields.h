// The numbered fields of a register's table in the exchange file: the animal kind's map, or
// what any other kind lists through CEnt::GetFieldChoices.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Types.h"

#include "fields/FieldArray.h"

class CReg;

// Fills the five parallel lists: exchange id, field, linked field (0 for none), opens a group,
// closes a group; the user-defined fields first when asked.
void GetOPSXFieldChoices(CReg& reg, CDWordArray& codes, CFieldArray& fields, CDWordArray& subFields, CDWordArray& opens,
                         CDWordArray& closes, BOOL bWithUserFields);

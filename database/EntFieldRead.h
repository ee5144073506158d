// One field read from a packed record into a value the caller already holds, for scans that
// read one field of many records (CReg::GetEntFieldVal): no value is made per record.
#pragma once

#include "database/Ent.h"

// As CEnt::UnpackField for a record of sample's kind. pReuse, a value the caller owns, is
// filled and returned instead of a new one where it is of the field's class (a text too, read
// through a register of the kind; otherwise a text is made afresh); it stays the caller's
// either way.
CFieldVal* UnpackEntFieldInto(const CEnt& sample, CReg* pReg, const BYTE* pBytes, int nOffset, int nLength,
                              EField field, CFieldVal* pReuse);

// The sample accounting records of a new database (records/RecordKind.h).
#pragma once

#include "platform/base/Array.h"

#include "fields/FieldArray.h"

class CNamedStringMap;
class CPvDoc;
class CReg;

// The fields every sample record sets and the texts of all 20, record by record.
void GetAcctSampleRecordTexts(CFieldArray& fields, CStringArray& texts);
void AddAcctSampleRecords(CPvDoc& doc, CReg& reg, const CNamedStringMap& values);

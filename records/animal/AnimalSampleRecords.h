// The sample animals of a new database (records/RecordKind.h).
#pragma once

#include "platform/base/Array.h"

#include "fields/FieldArray.h"

class CNamedStringMap;
class CPvDoc;
class CReg;

// The fields every sample animal sets and the texts of all 30, record by record.
void GetAnimalSampleRecordTexts(CFieldArray& fields, CStringArray& texts);
void AddAnimalSampleRecords(CPvDoc& doc, CReg& reg, const CNamedStringMap& values);

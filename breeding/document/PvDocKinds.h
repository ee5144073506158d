// The record kinds of a breeding database, by register number (records/RegisterNumbers.h). A
// kind joins with its row in records/RecordKindRows.h once it is built; until then its register
// holds a reserved kind: no fields and no records, so that every register keeps its number and
// the file its layout, and the kind's own register block takes its place later.
#pragma once

#include "platform/base/String.h"

#include "records/RecordKind.h"
#include "records/RegisterNumbers.h"

class CEntConfig;

constexpr int PVDOC_REG_COUNT = breg_count;

// The kind of the register; a reserved kind when none has joined yet.
const SRecordKind& GetPvDocRecordKind(int nRegNo);
// TRUE when the register's kind is built (not a reserved one).
BOOL IsPvDocRecordKindBuilt(int nRegNo);

// What the forms add to a kind's schema before a database uses it: its form templates and
// sample forms. The forms install it (forms/KindFormTemplates.h); the document runs it on each
// kind's schema once, when the first database after the installation is made.
using PvDocKindFormsHook = void (*)(int nRegNo, CEntConfig& config);
void SetPvDocKindFormsHook(PvDocKindFormsHook pfnHook);
// The kind's schema, the forms hook run on it first when it has not been yet.
CEntConfig& PreparePvDocKindConfig(int nRegNo);

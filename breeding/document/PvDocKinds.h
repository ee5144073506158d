// The record kinds of a breeding database, by register number (records/animal/
// RegisterNumbers.h). A kind joins the list in PvDocKinds.cpp once it is built; until then its
// register holds a reserved kind: no fields and no records, so that every register keeps its
// number and the file its layout, and the kind's own register block takes its place later.
#pragma once

#include "platform/base/String.h"

class CEntConfig;
class CNamedStringMap;
class CPvDoc;
class CReg;

constexpr int PVDOC_REG_COUNT = 9;

struct SPvDocRecordKind {
    int nRegNo;
    CEntConfig& (*pfnConfig)();
    // The kind's sample records of a new database, from the sample values; null while the kind
    // has none.
    void (*pfnAddSampleRecords)(CPvDoc& doc, CReg& reg, const CNamedStringMap& values);
};

// The kind of the register; a reserved kind when none has joined yet.
const SPvDocRecordKind& GetPvDocRecordKind(int nRegNo);
// TRUE when the register's kind is built (not a reserved one).
BOOL IsPvDocRecordKindBuilt(int nRegNo);

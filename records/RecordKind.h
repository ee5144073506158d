// What a record kind gives the breeding database: the register it fills, its schema, its sample
// records and its standard report layouts. Each kind defines one (records/<kind>/<Kind>Kind.cpp),
// named in records/RecordKinds.h.
#pragma once

class CEntConfig;
class CNamedStringMap;
class CPvDoc;
class CReg;
struct SKindReportLayouts;

struct SRecordKind {
    int nRegNo;  // EBreedingRegister (records/RegisterNumbers.h)
    // The kind's schema, filled on first use.
    CEntConfig& (*pfnConfig)();
    // The kind's sample records of a new database, from the sample values; null while the kind
    // has none.
    void (*pfnAddSampleRecords)(CPvDoc& doc, CReg& reg, const CNamedStringMap& values);
    // The kind's standard report layouts (records/KindReportLayouts.h); null: none.
    SKindReportLayouts (*pfnReportLayouts)() = nullptr;
};

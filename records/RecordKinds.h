// The record kinds of a breeding database that are built, from their rows
// (records/RecordKindRows.h). From a kind's row the breeding document finds the kind (Get<Name>RecordKind(), defined in
// records/<kind>/), the forms its form templates (Get<Name>KindForms(), records/<kind>/forms/)
// and the program's start-up its windows (Get<Name>KindWindows(), records/<kind>/window/); CMake
// links the kind's three libraries by itself (records/README.md).
#pragma once

#include "records/RecordKind.h"
#include "records/RecordKindRows.h"

#include <span>
#include <vector>

#define PEDIVAR_DECLARE_RECORD_KIND(Name, ...) const SRecordKind& Get##Name##RecordKind();
PEDIVAR_RECORD_KINDS(PEDIVAR_DECLARE_RECORD_KIND)
#undef PEDIVAR_DECLARE_RECORD_KIND

// Every kind's descriptor, in the order of the rows. The files that list every kind go over
// these; a program that calls this links every kind (PEDIVAR_RECORD_KIND_LIBRARIES).
inline std::span<const SRecordKind* const> GetRecordKinds()
{
#define PEDIVAR_RECORD_KIND_ROW(Name, ...) &Get##Name##RecordKind(),
    static const SRecordKind* const kinds[] = {PEDIVAR_RECORD_KINDS(PEDIVAR_RECORD_KIND_ROW)};
#undef PEDIVAR_RECORD_KIND_ROW
    return kinds;
}

// The kinds in the order of one of their places (SRecordKindPlaces), as a list of every kind that
// keeps an order of its own shows them.
inline std::vector<const SRecordKind*> GetRecordKindsInPlaceOrder(int SRecordKindPlaces::*place)
{
    std::vector<const SRecordKind*> kinds;
    for (const SRecordKind* pKind : GetRecordKinds()) {
        auto at = kinds.begin();
        while (at != kinds.end() && (*at)->places.*place <= pKind->places.*place)
            ++at;
        kinds.insert(at, pKind);
    }
    return kinds;
}

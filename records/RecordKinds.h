// The record kinds of a breeding database that are built: one row per kind, its name. From
// the row the breeding document finds the kind (Get<Name>RecordKind(), defined in
// records/<kind>/) and the program's start-up its windows (Get<Name>KindWindows(), defined in
// records/<kind>/window/); CMake links the kind's two libraries by itself (records/README.md).
#pragma once

#include "records/RecordKind.h"

// PEDIVAR_RECORD_KINDS(ROW) expands ROW(Name) once per kind.
// clang-format off
#define PEDIVAR_RECORD_KINDS(ROW) \
    ROW(Animal) \
    ROW(Contact) \
    ROW(Mating) \
    ROW(TrialMating) \
    ROW(Appt) \
    ROW(JabRec) \
    ROW(VetRec) \
    ROW(Acct) \
    ROW(Showing)
// clang-format on

#define PEDIVAR_DECLARE_RECORD_KIND(Name) const SRecordKind& Get##Name##RecordKind();
PEDIVAR_RECORD_KINDS(PEDIVAR_DECLARE_RECORD_KIND)
#undef PEDIVAR_DECLARE_RECORD_KIND

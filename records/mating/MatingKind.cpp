// The mating kind as the breeding database lists it (records/RecordKinds.h). Its sample matings
// name the sample animals, which are not there yet: until they are, a new database has none
// (made from bare names they would add animals without their pedigrees).
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/mating/MatingEnt.h"

const SRecordKind& GetMatingRecordKind()
{
    static const SRecordKind kind = {breg_matings, &GetMatingEntConfig, nullptr};
    return kind;
}

// The animal kind as the breeding database lists it (records/RecordKinds.h).
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalSampleRecords.h"

const SRecordKind& GetAnimalRecordKind()
{
    static const SRecordKind kind = {breg_animals, &GetAnimalEntConfig, &AddAnimalSampleRecords};
    return kind;
}

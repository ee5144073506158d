// The vet record kind as the breeding database lists it (records/RecordKinds.h).
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/vetrec/VetRecEnt.h"

const SRecordKind& GetVetRecRecordKind()
{
    static const SRecordKind kind = {breg_vetrecs, &GetVetRecEntConfig, &AddVetRecSampleRecords};
    return kind;
}

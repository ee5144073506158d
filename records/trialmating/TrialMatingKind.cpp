// The trial mating kind as the breeding database lists it (records/RecordKinds.h). Its sample
// trial matings name the sample animals, which are not there yet: until they are, a new
// database has none.
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/trialmating/TrialMatingEnt.h"

const SRecordKind& GetTrialMatingRecordKind()
{
    static const SRecordKind kind = {breg_trialmatings, &GetTrialMatingEntConfig, nullptr};
    return kind;
}

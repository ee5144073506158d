// The vaccination record kind as the breeding database lists it (records/RecordKinds.h).
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/jabrec/JabRecEnt.h"

const SRecordKind& GetJabRecRecordKind()
{
    static const SRecordKind kind = {breg_vaccinations, &GetJabRecEntConfig, &AddJabRecSampleRecords};
    return kind;
}

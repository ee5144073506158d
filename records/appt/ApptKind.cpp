// The appointment kind as the breeding database lists it (records/RecordKinds.h).
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/appt/ApptEnt.h"

const SRecordKind& GetApptRecordKind()
{
    static const SRecordKind kind = {breg_appts, &GetApptEntConfig, &AddApptSampleRecords};
    return kind;
}

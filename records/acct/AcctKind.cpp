// The accounting kind as the breeding database lists it (records/RecordKinds.h).
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"
#include "records/acct/AcctSampleRecords.h"

const SRecordKind& GetAcctRecordKind()
{
    static const SRecordKind kind = {breg_accts, &GetAcctEntConfig, &AddAcctSampleRecords};
    return kind;
}

// The appointment kind as the breeding database lists it (records/RecordKinds.h).
#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/appt/ApptEnt.h"

namespace {
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts ApptReportLayouts()
{
    return {
        {{"Main Details",
          FALSE,
          {{"Date", 0.75},
           {"Time", 0.75},
           {"RaduShortTitledName", 1.5},
           {"ContactFullName", 1.2},
           {"Description", 2.5}}},
         {"Notes",
          TRUE,
          {{"Date", 0.75}, {"Time", 0.75}, {"RaduShortTitledName", 1.5}, {"ContactFullName", 1.2}, {"Notes", 4.75}}},
         {"User Fields",
          TRUE,
          {{"Date", 0.75},
           {"Time", 0.75},
           {"RaduShortTitledName", 1.5},
           {"ContactFullName", 1.2},
           {"User1", 1.5},
           {"User2", 1.5},
           {"User3", 1.5}}}},
        {{"Date", "Date"}, {"Radu", "RaduShortTitledName"}, {"Contact", "ContactFullName"}}};
}
}  // namespace

const SRecordKind& GetApptRecordKind()
{
    static const SRecordKind kind = {breg_appts, &GetApptEntConfig, &AddApptSampleRecords, &ApptReportLayouts};
    return kind;
}

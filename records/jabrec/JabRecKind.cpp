// The vaccination record kind as the breeding database lists it (records/RecordKinds.h).
#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/jabrec/JabRecEnt.h"

namespace {
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts JabRecReportLayouts()
{
    return {{{"Main Details",
              FALSE,
              {{"RaduShortTitledName", 1.5}, {"VetFullName", 1.2}, {"Date", 0.75}, {"Summary", 2.7}}},
             {"Notes", TRUE, {{"RaduShortTitledName", 1.5}, {"Date", 0.75}, {"Summary", 2.5}, {"Notes", 3.75}}},
             {"User Fields",
              TRUE,
              {{"RaduShortTitledName", 1.5},
               {"Date", 0.75},
               {"Summary", 2.5},
               {"User1", 1.1},
               {"User2", 1.1},
               {"User3", 1.1}}}},
            {{"Radu", "RaduShortTitledName"}, {"Vet", "VetFullName"}, {"Date", "Date"}, {"Summary", "Summary"}}};
}
}  // namespace

const SRecordKind& GetJabRecRecordKind()
{
    static const SRecordKind kind = {breg_vaccinations, &GetJabRecEntConfig, &AddJabRecSampleRecords,
                                     &JabRecReportLayouts};
    return kind;
}

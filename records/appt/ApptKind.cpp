// The appointment kind as the breeding database lists it (records/RecordKinds.h).
#include "resources/appt/ids/ApptDatabaseCommands.h"
#include "resources/breeding/ids/BreedingCommands.h"

#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/appt/ApptEnt.h"

namespace {
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts ApptReportLayouts()
{
    // Each layout is a name, a flag and its columns as field name and width; the pairs at the end
    // give a label and the field it stands for. All three layouts start with the same four
    // columns, 4.2 wide together, so the totals are 6.7, 8.95 and 8.7. The field names are plain
    // strings, so the compiler does not catch a misspelt one.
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

// Returns the one shared description, built on the first call and kept until the program ends, so
// a caller may hold on to the reference.
const SRecordKind& GetApptRecordKind()
{
    // The designated initialisers must keep the member order of SRecordKind, or this does not
    // compile. The configuration, samples and layouts are given as functions, so none of them is
    // built here.
    static const SRecordKind kind = {
        .nRegNo = breg_appts,
        .pfnConfig = &GetApptEntConfig,
        .pfnAddSampleRecords = &AddApptSampleRecords,
        .pfnReportLayouts = &ApptReportLayouts,
        .pszMenuName = "Appointments/Tasks",
        .nImportTextCmd = ID_PVDOC_IMPORT_TEXT_APPTS,
        .config = {"Appointment/Task Record", "Appointment/Task", "appointment/task", ID_CONFIG_IMPORT_APPTS_FIRST,
                   ID_CONFIG_RESET_APPTS_FIRST, FALSE},
        .goTo = {ID_PVDOC_GOTO_APPTS, "A&ppointments/Tasks", "apps/office-calendar"},
        .places = {.nConfigBlock = 1,
                   .nConfigGroup = 1,
                   .nConfigMenu = 6,
                   .nImportPass = 5,
                   .nImportChoice = 8,
                   .nGotoMenu = 7,
                   .nGotoButton = 6},
    };
    return kind;
}

// The vet record kind as the breeding database lists it (records/RecordKinds.h).
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/vetrec/ids/VetRecDatabaseCommands.h"

#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/vetrec/VetRecEnt.h"

namespace {
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts VetRecReportLayouts()
{
    // Each layout is a title, a flag and its columns, a column being a field name with a number.
    // The Main Details numbers add up to 6.25, the Notes ones to 8.5. The closing list pairs short
    // labels with field names that the layouts use as well.
    return {{{"Main Details",
              FALSE,
              {{"RaduShortTitledName", 1.5}, {"VetFullName", 1.5}, {"VisitDate", 0.75}, {"Summary", 2}, {"Fee", 0.5}}},
             {"Notes", TRUE, {{"RaduShortTitledName", 1.5}, {"VisitDate", 0.75}, {"Notes", 6.25}}},
             {"User Fields",
              FALSE,
              {{"RaduShortTitledName", 1.5}, {"VisitDate", 0.75}, {"User1", 1.5}, {"User2", 1.5}, {"User3", 1.5}}}},
            {{"Radu", "RaduShortTitledName"}, {"Vet", "VetFullName"}, {"Date", "VisitDate"}}};
}
}  // namespace

// The description is built on the first call and the same object is returned from then on, so a
// caller may keep the reference. It holds addresses of functions and calls none of them.
const SRecordKind& GetVetRecRecordKind()
{
    // Designated initialisers must follow the order in which the members are declared, so a new
    // entry goes in at its member's place, not simply at the end.
    static const SRecordKind kind = {
        .nRegNo = breg_vetrecs,
        .pfnConfig = &GetVetRecEntConfig,
        .pfnAddSampleRecords = &AddVetRecSampleRecords,
        .pfnReportLayouts = &VetRecReportLayouts,
        .pszMenuName = "Vet Records",
        .nImportTextCmd = ID_PVDOC_IMPORT_TEXT_VETRECS,
        .config = {"Vet Record", "Vet Record", "vet record", ID_CONFIG_IMPORT_VETRECS_FIRST,
                   ID_CONFIG_RESET_VETRECS_FIRST, FALSE},
        .goTo = {ID_PVDOC_GOTO_VETRECS, "&Vet Records", "apps/preferences-desktop-accessibility"},
        .places = {.nConfigBlock = 5,
                   .nConfigGroup = 6,
                   .nConfigMenu = 4,
                   .nImportPass = 7,
                   .nImportChoice = 3,
                   .nGotoMenu = 5,
                   .nGotoButton = 5},
    };
    return kind;
}

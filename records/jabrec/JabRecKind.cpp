// The vaccination record kind as the breeding database lists it (records/RecordKinds.h).
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/jabrec/ids/JabRecDatabaseCommands.h"

#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/jabrec/JabRecEnt.h"

namespace {
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts JabRecReportLayouts()
{
    // First the three layouts, each with a name, a flag and its columns, then a separate list of
    // name and token pairs. Columns refer to the record's data by token, so a token renamed in the
    // schema has to be renamed in each layout that shows it.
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
    // Built on the first call and then the same object for every caller, so a reference to it
    // stays good while the program runs. The functions are stored as pointers, and building the
    // entry calls none of them. The designated members must keep the order in which the structures
    // declare them, or this does not compile. The places are set list by list, so moving the kind
    // in one menu leaves its position in the others alone.
    static const SRecordKind kind = {
        .nRegNo = breg_vaccinations,
        .pfnConfig = &GetJabRecEntConfig,
        .pfnAddSampleRecords = &AddJabRecSampleRecords,
        .pfnReportLayouts = &JabRecReportLayouts,
        .pszMenuName = "Vaccination Records",
        .nImportTextCmd = ID_PVDOC_IMPORT_TEXT_JABRECS,
        .config = {"Vaccination Record", "Vaccination Record", "vaccination record", ID_CONFIG_IMPORT_JABRECS_FIRST,
                   ID_CONFIG_RESET_JABRECS_FIRST, FALSE},
        .goTo = {ID_PVDOC_GOTO_JABRECS, "Va&ccination Records", "apps/utilities-system-monitor"},
        .places = {.nConfigBlock = 6,
                   .nConfigGroup = 5,
                   .nConfigMenu = 3,
                   .nImportPass = 6,
                   .nImportChoice = 5,
                   .nGotoMenu = 4,
                   .nGotoButton = 4},
    };
    return kind;
}

// The animal kind as the breeding database lists it (records/RecordKinds.h).
#include "resources/animal/ids/AnimalDatabaseCommands.h"
#include "resources/breeding/ids/BreedingCommands.h"

#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalSampleRecords.h"

namespace {
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts AnimalReportLayouts()
{
    // Fields are named by text, so a misspelt name still compiles. The last three layouts leave
    // out the closing value, which then takes its default. Counts passes its own six columns to
    // ReportColumns together with those from LinkedRecordCountColumns. The second list pairs a
    // label with a field name, such as Cause of Death with CauseOfDeath.
    return {{{"Main Details",
              TRUE,
              {{"ShortTitledName", 2},
               {"Sex", 0.5},
               {"DateOfBirth", 0.75},
               {"FatherShortTitledName", 1.5},
               {"MotherShortTitledName", 1.5}},
              TRUE},
             {"Breeder & Owner",
              TRUE,
              {{"ShortTitledName", 2}, {"Sex", 0.5}, {"BreederFullName", 2}, {"OwnerFullName", 2}},
              TRUE},
             {"Counts", TRUE,
              ReportColumns({{"ShortTitledName", 2},
                             {"Sex", 0.5},
                             {"OffspringCount", 0.75},
                             {"MatingCount", 0.75},
                             {"TrialMatingCount", 0.75},
                             {"ShowRecordCount", 0.75}},
                            LinkedRecordCountColumns())},
             {"Notes", TRUE, {{"ShortTitledName", 1.5}, {"Notes", 7.5}}},
             {"User Fields", FALSE, {{"ShortTitledName", 1.5}, {"User1", 1.5}, {"User2", 1.5}, {"User3", 1.5}}}},
            {{"~AnimalTitle~", "ShortTitle"},
             {"~Breed~", "Type"},
             {"Cause of Death", "CauseOfDeath"},
             {"Country Exported To", "ExportToCountry"},
             {"Country Imported From", "ImportFromCountry"}}};
}
}  // namespace

// Hands out one shared description; since it is a local static, callers may keep the reference for
// as long as the program runs normally.
const SRecordKind& GetAnimalRecordKind()
{
    // Filled on the first call only. The functions are stored as pointers and not run here, so the
    // report layouts are not built until someone calls pfnReportLayouts. The initializers must
    // stay in the order in which SRecordKind declares its members, or the code does not compile.
    static const SRecordKind kind = {
        .nRegNo = breg_animals,
        .pfnConfig = &GetAnimalEntConfig,
        .pfnAddSampleRecords = &AddAnimalSampleRecords,
        .pfnReportLayouts = &AnimalReportLayouts,
        .pszMenuName = "~Animals~",
        .nImportTextCmd = ID_PVDOC_IMPORT_TEXT_ANIMALS,
        .config = {"~Animal~ Record", "~Animal~", "~animal~", ID_CONFIG_IMPORT_ANIMALS_FIRST,
                   ID_CONFIG_RESET_ANIMALS_FIRST, TRUE},
        .goTo = {ID_PVDOC_GOTO_ANIMALS, "&~Animals~\tCtrl+A", "apps/system-users"},
        .places = {.nConfigBlock = 2,
                   .nConfigGroup = 2,
                   .nConfigMenu = 0,
                   .nImportPass = 1,
                   .nImportChoice = 0,
                   .nGotoMenu = 0,
                   .nGotoButton = 0},
    };
    return kind;
}

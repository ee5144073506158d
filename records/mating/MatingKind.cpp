// The mating kind as the breeding database lists it (records/RecordKinds.h), with the three
// sample matings of a new database: two of animal 11 with animal 8 (the second with its litter
// born and a tag) and one with animal 21, charged a fee and boarding costs. The parents are the
// sample animals, named by their terms and linked by name.
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/mating/ids/MatingDatabaseCommands.h"

#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/SampleRecordRows.h"
#include "records/mating/MatingEnt.h"

#include <iterator>

namespace {
const EField s_fields[] = {m_refanimal_father, m_refanimal_mother, m_date_start,      m_currency_fee,
                           m_date_birth,       m_currency_costs,   m_str_costsreason, m_str_tag};
// clang-format off
const char* const s_samples[][std::size(s_fields)] = {
    {"~animal11name~", "~animal8name~", "01/01/~Y1~", "", "", "", "", ""},
    {"~animal11name~", "~animal8name~", "01/02/~Y1~", "", "07/04/~Y1~", "", "", "2nd mating"},
    {"~animal11name~", "~animal21name~", "10/01/~Y1~", "120~pricemultiplier~", "17/03/~Y1~", "10~pricemultiplier~",
     "Boarding", ""},
};
// clang-format on

void AddSampleMatings(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    if (HasSampleAnimals(reg))
        AddSampleRows(reg, values, s_fields, s_samples);
}
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts MatingReportLayouts()
{
    return {{{"Main Details",
              FALSE,
              {{"FatherShortTitledName", 2},
               {"MotherShortTitledName", 2},
               {"StartDate", 0.75},
               {"Fee", 0.5},
               {"DateOfBirth", 0.75},
               {"NumberLive", 0.5}}},
             {"Notes",
              TRUE,
              {{"FatherShortTitledName", 2}, {"MotherShortTitledName", 2}, {"StartDate", 0.75}, {"Notes", 3.75}}},
             {"User Fields",
              TRUE,
              {{"FatherShortTitledName", 2},
               {"MotherShortTitledName", 2},
               {"StartDate", 0.75},
               {"User1", 1.5},
               {"User2", 1.5},
               {"User3", 1.5}}}},
            {{"Sire", "FatherShortTitledName"}, {"Dam", "MotherShortTitledName"}, {"Fee", "Fee"}}};
}
}  // namespace

const SRecordKind& GetMatingRecordKind()
{
    static const SRecordKind kind = {
        .nRegNo = breg_matings,
        .pfnConfig = &GetMatingEntConfig,
        .pfnAddSampleRecords = &AddSampleMatings,
        .pfnReportLayouts = &MatingReportLayouts,
        .pszMenuName = "Matings",
        .nImportTextCmd = ID_PVDOC_IMPORT_TEXT_MATINGS,
        .config = {"Mating Record", "Mating", "mating", ID_CONFIG_IMPORT_MATINGS_FIRST, ID_CONFIG_RESET_MATINGS_FIRST,
                   TRUE},
        .goTo = {ID_PVDOC_GOTO_MATINGS, "&Matings", "emblems/emblem-favorite"},
        .places = {.nConfigBlock = 4,
                   .nConfigGroup = 4,
                   .nConfigMenu = 2,
                   .nImportPass = 2,
                   .nImportChoice = 2,
                   .nGotoMenu = 2,
                   .nGotoButton = 2},
    };
    return kind;
}

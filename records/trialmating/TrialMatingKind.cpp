// The trial mating kind as the breeding database lists it (records/RecordKinds.h), with the five
// sample trial matings of a new database: pairings of the sample animals, named by their terms
// and linked by name (the first two pair the same animals).
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/trialmating/ids/TrialMatingDatabaseCommands.h"

#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/SampleRecordRows.h"
#include "records/trialmating/TrialMatingEnt.h"

#include <iterator>

namespace {
// The columns of s_samples follow this order, and the size of this list sets their number: a
// sample row with a third value would not compile.
const EField s_fields[] = {tm_refanimal_father, tm_refanimal_mother};
// Father first, then mother. The third row, for instance, pairs ~animal22name~ as father with
// ~animal8name~ as mother.
const char* const s_samples[][std::size(s_fields)] = {
    {"~animal11name~", "~animal8name~"},  {"~animal11name~", "~animal8name~"},  {"~animal22name~", "~animal8name~"},
    {"~animal15name~", "~animal10name~"}, {"~animal11name~", "~animal10name~"},
};

void AddSampleTrialMatings(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    // The rows link to the sample animals by name, so in a database without those animals there is
    // nothing to link to and no row is added.
    if (HasSampleAnimals(reg))
        AddSampleRows(reg, values, s_fields, s_samples);
}
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts TrialMatingReportLayouts()
{
    // Each column is a field code with its width. The widths of "Main Details" add up to 6.75 (3 +
    // 3 + 0.75), those of the two layouts marked TRUE to 9.25 each (for "Notes", 2 + 2 + 0.75 +
    // 4.5). The closing pairs tie the names "Sire" and "Dam" to the codes of the father and the
    // mother.
    return {{{"Main Details",
              FALSE,
              {{"FatherShortTitledName", 3}, {"MotherShortTitledName", 3}, {"InbreedingCoefficient", 0.75}}},
             {"Notes",
              TRUE,
              {{"FatherShortTitledName", 2},
               {"MotherShortTitledName", 2},
               {"InbreedingCoefficient", 0.75},
               {"Notes", 4.5}}},
             {"User Fields",
              TRUE,
              {{"FatherShortTitledName", 2},
               {"MotherShortTitledName", 2},
               {"InbreedingCoefficient", 0.75},
               {"User1", 1.5},
               {"User2", 1.5},
               {"User3", 1.5}}}},
            {{"Sire", "FatherShortTitledName"}, {"Dam", "MotherShortTitledName"}}};
}
}  // namespace

const SRecordKind& GetTrialMatingRecordKind()
{
    // Built on the first call and kept, so every caller gets a reference to the same object. The
    // functions are stored by address, which means that listing the kind does not yet build its
    // schema or add samples. Named initialisers must keep the order in which SRecordKind declares
    // its members.
    static const SRecordKind kind = {
        .nRegNo = breg_trialmatings,
        .pfnConfig = &GetTrialMatingEntConfig,
        .pfnAddSampleRecords = &AddSampleTrialMatings,
        .pfnReportLayouts = &TrialMatingReportLayouts,
        .pszMenuName = "Trial Matings",
        .nImportTextCmd = ID_PVDOC_IMPORT_TEXT_TRIALMATINGS,
        .config = {"Trial Mating Record", "Trial Mating", "trial mating", ID_CONFIG_IMPORT_TRIALMATINGS_FIRST,
                   ID_CONFIG_RESET_TRIALMATINGS_FIRST, TRUE},
        .goTo = {ID_PVDOC_GOTO_TRIALMATINGS, "&Trial Matings", "mimetypes/x-office-drawing"},
        .places = {.nConfigBlock = 7,
                   .nConfigGroup = 7,
                   .nConfigMenu = 5,
                   .nImportPass = 3,
                   .nImportChoice = 6,
                   .nGotoMenu = 3,
                   .nGotoButton = 3},
    };
    return kind;
}

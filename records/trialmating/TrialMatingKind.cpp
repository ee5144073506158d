// The trial mating kind as the breeding database lists it (records/RecordKinds.h), with the five
// sample trial matings of a new database: pairings of the sample animals, named by their terms
// and linked by name (the first two pair the same animals).
#include "foundation/NamedMaps.h"

#include "registers/Reg.h"

#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/trialmating/TrialMatingEnt.h"

#include <iterator>

namespace {
const char* const s_samples[][2] = {
    {"~animal11name~", "~animal8name~"},  {"~animal11name~", "~animal8name~"},  {"~animal22name~", "~animal8name~"},
    {"~animal15name~", "~animal10name~"}, {"~animal11name~", "~animal10name~"},
};

void AddSampleTrialMatings(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    CFieldArray fields;
    fields.Add(tm_refanimal_father);
    fields.Add(tm_refanimal_mother);
    CStringArray texts;
    for (const auto& pair : s_samples)
        for (const char* name : pair)
            texts.Add(name);
    reg.AddSampleRecords(&values, fields, texts, static_cast<int>(std::size(s_samples)), nullptr);
}
}  // namespace

const SRecordKind& GetTrialMatingRecordKind()
{
    static const SRecordKind kind = {breg_trialmatings, &GetTrialMatingEntConfig, &AddSampleTrialMatings};
    return kind;
}

// The trial mating kind's forms share as the program registers it (forms/KindFormTemplates.h).
// The pairing kinds share their templates' parts and stock tables in records/mating/forms/.
#include "forms/KindFormTemplates.h"
#include "records/RegisterNumbers.h"
#include "records/trialmating/forms/TrialMatingFormTemplates.h"

const SKindForms& GetTrialMatingKindForms()
{
    static const SKindForms kind = {breg_trialmatings, &RegisterTrialMatingFormTemplates, nullptr};
    return kind;
}

// The mating kind's forms share as the program registers it (forms/KindFormTemplates.h).
#include "forms/KindFormTemplates.h"
#include "records/RegisterNumbers.h"
#include "records/mating/forms/MatingFormTemplates.h"

const SKindForms& GetMatingKindForms()
{
    static const SKindForms kind = {breg_matings, &RegisterMatingFormTemplates, nullptr};
    return kind;
}

// The animal kind's forms share as the program registers it (forms/KindFormTemplates.h).
#include "forms/KindFormTemplates.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalDetailsLayouts.h"
#include "records/animal/forms/AnimalFormTemplates.h"

namespace {
// The animal's Record Details markup comes from its templates' layout builder.
void InstallAnimalForms()
{
    AnimalDetailsSpecHook() = &BuildAnimalDetailsFormSpec;
}
}  // namespace

const SKindForms& GetAnimalKindForms()
{
    static const SKindForms kind = {breg_animals, &RegisterAnimalFormTemplates, &InstallAnimalForms};
    return kind;
}

// The vet record kind's forms share as the program registers it (forms/KindFormTemplates.h).
#include "forms/KindFormTemplates.h"
#include "records/RegisterNumbers.h"
#include "records/vetrec/forms/VetRecFormTemplates.h"

const SKindForms& GetVetRecKindForms()
{
    static const SKindForms kind = {breg_vetrecs, &RegisterVetRecFormTemplates, nullptr};
    return kind;
}

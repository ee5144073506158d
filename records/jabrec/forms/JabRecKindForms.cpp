// The vaccination record kind's forms share as the program registers it (forms/KindFormTemplates.h).
#include "forms/KindFormTemplates.h"
#include "records/RegisterNumbers.h"
#include "records/jabrec/forms/JabRecFormTemplates.h"

const SKindForms& GetJabRecKindForms()
{
    static const SKindForms kind = {breg_vaccinations, &RegisterJabRecFormTemplates, nullptr};
    return kind;
}

// The show record kind's forms share as the program registers it (forms/KindFormTemplates.h).
#include "forms/KindFormTemplates.h"
#include "records/RegisterNumbers.h"
#include "records/showing/forms/ShowingFormTemplates.h"

const SKindForms& GetShowingKindForms()
{
    static const SKindForms kind = {breg_showings, &RegisterShowingFormTemplates, nullptr};
    return kind;
}

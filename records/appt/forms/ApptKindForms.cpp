// The appointment/task kind's forms share as the program registers it (forms/KindFormTemplates.h).
#include "forms/KindFormTemplates.h"
#include "records/RegisterNumbers.h"
#include "records/appt/forms/ApptFormTemplates.h"

const SKindForms& GetApptKindForms()
{
    static const SKindForms kind = {breg_appts, &RegisterApptFormTemplates, nullptr};
    return kind;
}

// The contact kind's forms share as the program registers it (forms/KindFormTemplates.h).
#include "forms/KindFormTemplates.h"
#include "records/RegisterNumbers.h"
#include "records/contact/forms/ContactFormTemplates.h"

const SKindForms& GetContactKindForms()
{
    static const SKindForms kind = {breg_contacts, &RegisterContactFormTemplates, nullptr};
    return kind;
}

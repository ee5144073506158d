// The accounting kind's forms share as the program registers it (forms/KindFormTemplates.h).
#include "forms/KindFormTemplates.h"
#include "records/RegisterNumbers.h"
#include "records/acct/forms/AcctFormTemplates.h"

const SKindForms& GetAcctKindForms()
{
    static const SKindForms kind = {breg_accts, &RegisterAcctFormTemplates, nullptr};
    return kind;
}

/*
 * Gives the shared care templates a heading of visit date, then animal.
 */
#include "records/vetrec/forms/VetRecFormTemplates.h"

#include "forms/CareFormTemplates.h"

void RegisterVetRecFormTemplates(CEntConfig& config)
{
    RegisterCareFormTemplates(config, "<VisitDate>, <RaduShortTitledName>");
}

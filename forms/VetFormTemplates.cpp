/*
 * Registers the shared care form templates with a visit date and name pattern.
 */
#include "forms/VetFormTemplates.h"

#include "forms/CareFormTemplates.h"

void RegisterVetFormTemplates(CEntConfig& config)
{
    RegisterCareFormTemplates(config, "<VisitDate>, <RaduShortTitledName>");
}

/*
 * Registers the shared care form templates with a date, name and type pattern.
 */
#include "forms/VaccinationFormTemplates.h"

#include "forms/CareFormTemplates.h"

void RegisterVaccinationFormTemplates(CEntConfig& config)
{
    RegisterCareFormTemplates(config, "<Date>, <RaduShortTitledName>, <Type>");
}

/*
 * Registers the shared care templates with this kind's record heading.
 */
#include "records/jabrec/forms/JabRecFormTemplates.h"

#include "forms/CareFormTemplates.h"

void RegisterJabRecFormTemplates(CEntConfig& config)
{
    RegisterCareFormTemplates(config, "<Date>, <RaduShortTitledName>, <Type>");
}
